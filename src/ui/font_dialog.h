#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <optional>

class QComboBox;
class QFontDialog;

// What a font command gives an element: the face, size and style, and the
// colour of the text.
struct FontChoice {
  QFont font;
  QColor colour;
};

// The font dialog of the font commands: the platform's font chooser with a
// list of sixteen colours under it.
class FontDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kColourCount = 16;

  FontDialog(const FontChoice& current, QWidget* parent);

  // The choice as it stands. The dialog shows the face the element is drawn
  // with (for a face the system lacks, the one standing in for it); unless
  // another face was picked, the choice keeps the font it came with, its
  // name too, so a stored "Tahoma" is not renamed.
  FontChoice Choice() const;

  // Shows the dialog modally; nothing when it is cancelled.
  static std::optional<FontChoice> Ask(const FontChoice& current, QWidget* parent);

 protected:
  // Opens centred on the window the font is for, within its screen.
  void showEvent(QShowEvent* event) override;

 private:
  QFontDialog* fonts_;
  QComboBox* colours_;
  QFont cameWith_;
  QFont shownAtFirst_;
};
