#include "ui/error_box.h"

#include <QMessageBox>

namespace error_box {
namespace {

std::function<void(const QString&)>& Handler() {
  static std::function<void(const QString&)> handler;
  return handler;
}

}  // namespace

void Show(QWidget* parent, const QString& text) {
  if (Handler()) {
    Handler()(text);
    return;
  }
  QMessageBox::critical(parent, QStringLiteral("岚拓计时软件"), text);
}

void SetHandler(std::function<void(const QString&)> handler) { Handler() = std::move(handler); }

}  // namespace error_box
