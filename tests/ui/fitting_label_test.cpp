/*
 * Tests FitToWidth and FittingLabel. A text wider than its width is first drawn in a smaller font,
 * never below FittedText::kLeastScale of the original size. Only when that is not enough is the
 * text cut after whole characters and given an ellipsis. The label draws a shrunk text whole
 * across its line, and it offers the full text as a tooltip only when the text has been cut.
 */
#include "ui/fitting_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>

namespace {

// If the family is not installed, Qt substitutes another font, so the widths measured here depend
// on the fonts available.
QFont Kai(int points) {
  QFont font(QStringLiteral("楷体_GB2312"));
  font.setPointSize(points);
  return font;
}

TEST(FitToWidth, a_text_wider_than_its_line_gets_smaller_then_is_cut_after_whole_characters) {
  const struct {
    const char* text;
    int width;
    bool smaller, cut;
  } cases[] = {
      {"时间到了！", 173, false, false},
      {"还剩三十秒，请发言人准备总结陈词", 173, true, false},  // about 1.3 times the line
      {"还剩三十秒，请发言人准备总结陈词，并请下一位发言人准备上场", 173, true, true},
      {"2026年12月31日", 80, true, false},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    // At 173 px the short prompt fits as it is, the second text is about 1.3 times the line and
    // fits by shrinking, and the longer third one must also be cut.
    const FittedText fitted = FitToWidth(text, Kai(12), c.width);
    EXPECT_LE(QFontMetricsF(fitted.font).horizontalAdvance(fitted.text), c.width) << c.text;
    EXPECT_EQ(fitted.font.pointSizeF() < 12, c.smaller) << c.text;
    // The 0.01 allows for floating-point rounding in the scaled size.
    EXPECT_GE(fitted.font.pointSizeF(), 12 * FittedText::kLeastScale - 0.01) << c.text;
    EXPECT_EQ(fitted.text != text, c.cut) << c.text;
    if (c.cut) {
      EXPECT_TRUE(fitted.text.endsWith(u'…')) << fitted.text.toStdString();
      // chopped(1) drops the ellipsis; what remains must be a prefix of the original text.
      EXPECT_TRUE(text.startsWith(fitted.text.chopped(1))) << "whole characters of the text";
    }
  }
}

TEST(FittingLabel, draws_the_whole_prompt_inside_its_line) {
  FittingLabel label(QStringLiteral("还剩三十秒，请发言人准备总结陈词"));
  label.setFont(Kai(12));
  label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label.resize(173, 20);
  QImage image(label.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  label.render(&image);
  int first = image.width(), last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) first = std::min(first, x), last = std::max(last, x);
  ASSERT_LT(first, last);
  // Inked from near one edge to near the other: shrunk to the line, not cut.
  EXPECT_GT(first, 0);
  EXPECT_LT(last, image.width() - 1);
  // At a width of 173, more than 129 columns must lie between the first and last ink.
  EXPECT_GT(last - first, image.width() * 3 / 4);
  // Shrinking happens only in the drawing; the label's text is unchanged.
  EXPECT_EQ(label.text(), QStringLiteral("还剩三十秒，请发言人准备总结陈词"));
}

}  // namespace

TEST(FittingLabel, a_text_cut_short_shows_whole_as_its_tooltip) {
  const QString whole = QStringLiteral("Resumed #2 “Leader of the Opposition”, 0:24 used; paused: press Continue");
  FittingLabel label(whole);
  label.setFont(Kai(12));
  label.resize(145, 16);
  label.show();
  auto hover = [&] {
    // A ToolTip help event at (5, 5) stands in for hovering; the lambda returns an empty string
    // when no tooltip is showing.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&label, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // A short text that fits must give no tooltip, before the long text checks that one appears.
  label.setText(QStringLiteral("短"));
  EXPECT_EQ(hover(), QString()) << "a text shown whole needs none";
  label.setText(whole);
  EXPECT_EQ(hover(), whole);
  QToolTip::hideText();
}
