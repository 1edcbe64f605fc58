#include "ui/error_box.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

namespace error_box {
namespace {

std::function<void(const QString&)>& Handler() {
  static std::function<void(const QString&)> handler;
  return handler;
}

Gathered*& Innermost() {
  static Gathered* gathered = nullptr;
  return gathered;
}

}  // namespace

Gathered::Gathered() : outer_(Innermost()) { Innermost() = this; }

Gathered::~Gathered() { Innermost() = outer_; }

void Show(QWidget* parent, const QString& text) {
  if (Gathered* gathered = Innermost()) {
    gathered->texts_ << text;
    return;
  }
  if (Handler()) {
    Handler()(text);
    return;
  }
  std::unique_ptr<QMessageBox> box = Make(parent, text);
  box->exec();
}

void ShowModeless(QWidget* parent, const QString& text) {
  if (Gathered* gathered = Innermost()) {
    gathered->texts_ << text;
    return;
  }
  if (Handler()) {
    Handler()(text);
    return;
  }
  QMessageBox* box = Make(parent, text).release();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

std::unique_ptr<QMessageBox> Make(QWidget* parent, const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("岚拓计时软件"), text, QMessageBox::Ok,
                                           parent);
  // A user can select the text, or copy all of it with Ctrl+C, for a report.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* copy = new QAction(box.get());
  copy->setShortcut(QKeySequence::Copy);
  QObject::connect(copy, &QAction::triggered, box.get(), [text] { QGuiApplication::clipboard()->setText(text); });
  box->addAction(copy);
  return box;
}

void SetHandler(std::function<void(const QString&)> handler) { Handler() = std::move(handler); }

}  // namespace error_box
