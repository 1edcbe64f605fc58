#pragma once

#include <QFont>
#include <QLabel>
#include <QString>
#include <optional>

// What a line of text shows: the font, made smaller when the text is wider
// than the line (down to kLeastScale of its size), and the text, cut with
// "…" after whole characters when even that is too wide.
struct FittedText {
  static constexpr qreal kLeastScale = 0.6;
  QFont font;
  QString text;
};
FittedText FitToWidth(const QString& text, const QFont& font, int width);

// A one-line label (the prompt line, the date line) whose text always fits:
// never clipped in the middle of a character. text() stays the whole text,
// and a text cut short shows whole as the label's tooltip.
class FittingLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // A colour drawn in place of the palette's text colour while set; the
  // palette keeps the chosen one.
  void SetShownColor(std::optional<QColor> colour) {
    shownColor_ = colour;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  std::optional<QColor> shownColor_;
};
