#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// The application's error box: a failed command shows its error's text and
// the program goes on.
namespace error_box {

void Show(QWidget* parent, const QString& text);
// Shows the box and goes on at once, leaving the keyboard where it was: for
// errors of a command from outside the windows, which must not wait in a loop
// of their own, and errors that come while a turn runs, which must not take
// its keys away.
void ShowModeless(QWidget* parent, const QString& text);
// The box Show shows, not yet shown.
std::unique_ptr<QMessageBox> Make(QWidget* parent, const QString& text);

// Where a modeless box goes, set when it is made: the program keeps it off
// the read-out an audience watches. None: the window system's place.
void SetPlacement(std::function<void(QWidget& box)> place);

// Puts a handler in place of the box (tests record the errors instead);
// an empty handler brings the box back.
void SetHandler(std::function<void(const QString&)> handler);

// While one is alive, Show and ShowModeless gather the errors into it instead of showing them:
// the command that raised them answers its caller with them.
class Gathered {
 public:
  Gathered();
  ~Gathered();
  Gathered(const Gathered&) = delete;
  Gathered& operator=(const Gathered&) = delete;
  const QStringList& Texts() const { return texts_; }
  // Adds `text` to the innermost alive, if any.
  static bool Take(const QString& text);

 private:
  Gathered* outer_;
  QStringList texts_;
};

}  // namespace error_box
