#include "ui/error_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

namespace error_box {
namespace {

std::function<void(const QString&)>& Handler() {
  static std::function<void(const QString&)> handler;
  return handler;
}

std::function<void(QWidget&)>& Placement() {
  static std::function<void(QWidget&)> place;
  return place;
}

Gathered*& Innermost() {
  static Gathered* gathered = nullptr;
  return gathered;
}

}  // namespace

Gathered::Gathered() : outer_(Innermost()) { Innermost() = this; }

Gathered::~Gathered() { Innermost() = outer_; }

bool Gathered::Take(const QString& text) {
  if (!Innermost()) return false;
  Innermost()->texts_ << text;
  return true;
}

namespace {

// Gathered for a command, or given to the handler in place of a box.
bool Diverted(const QString& text) {
  if (Gathered::Take(text)) return true;
  if (!Handler()) return false;
  Handler()(text);
  return true;
}

}  // namespace

void Show(QWidget* parent, const QString& text) {
  if (Diverted(text)) return;
  std::unique_ptr<QMessageBox> box = Make(parent, text);
  box->exec();
}

void ShowModeless(QWidget* parent, const QString& text) {
  if (Diverted(text)) return;
  // The same error again (each failed save of a full disk) raises the box
  // that says it, instead of piling another one over the read-out.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<QMessageBox*>(w); open && open->isVisible() && open->text() == text)
      return open->raise();
  QMessageBox* box = Make(parent, text).release();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->setWindowModality(Qt::NonModal);
  if (Placement()) Placement()(*box);
  box->show();
}

std::unique_ptr<QMessageBox> Make(QWidget* parent, const QString& text) {
  auto box = std::make_unique<QMessageBox>(
      QMessageBox::Critical, QCoreApplication::translate("error_box", "岚拓计时软件"), text, QMessageBox::Ok, parent);
  // A user can select the text, or copy all of it with Ctrl+C, for a report.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* copy = new QAction(box.get());
  copy->setShortcut(QKeySequence::Copy);
  QObject::connect(copy, &QAction::triggered, box.get(), [text] { QGuiApplication::clipboard()->setText(text); });
  box->addAction(copy);
  return box;
}

void SetPlacement(std::function<void(QWidget& box)> place) { Placement() = std::move(place); }

void SetHandler(std::function<void(const QString&)> handler) { Handler() = std::move(handler); }

}  // namespace error_box
