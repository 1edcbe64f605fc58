#pragma once

#include <QGroupBox>
#include <QToolButton>
#include <QWidget>
#include <optional>

// The light, flat look of the Office 2003 era that the windows share: a
// soft blue background that fills the window, framed group boxes and flat
// buttons that light up under the mouse.
namespace office_look {

// A plain background; the windows align it to fill them and place their
// elements on it. It keeps the name the layout file knows it by.
class Background : public QWidget {
 public:
  Background(const QString& name, QWidget* parent);
  // One flat colour in place of the gradient while set.
  void SetFlatColor(std::optional<QColor> colour);
  std::optional<QColor> FlatColor() const { return flat_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> flat_;
};

// The colours of captions on a ground of another colour than the light
// look's: enabled and disabled.
struct Ink {
  QColor enabled, disabled;
  bool operator==(const Ink&) const = default;
};

// A large flat button with its picture above its caption, lit up under the
// mouse and when pressed.
class FlatButton : public QToolButton {
 public:
  explicit FlatButton(QWidget* parent);
  // The caption in these colours while set (but lit, on the light highlight).
  void SetInk(std::optional<Ink> ink);
  QColor CaptionColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<Ink> ink_;
};

// A group box with a thin blue frame and its caption on the frame. It is
// painted here rather than by a style sheet: a style sheet would give every
// control inside the application's font instead of the window's.
class GroupBox : public QGroupBox {
 public:
  GroupBox(const QString& caption, QWidget* parent);
  // The caption and the frame in this colour while set.
  void SetInk(std::optional<QColor> ink);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> ink_;
};

// A fixed-size dialog window with a close box: its name, caption, client
// size and the font its controls inherit.
void MakeFixedDialog(QWidget* window, const QString& name, const QString& caption, QSize client, const QString& face,
                     int points);

}  // namespace office_look
