/*
 * Checks the about dialog's layout and behaviour. Six labels in a fixed group box sit at set tops,
 * each with a prefix and a named 9 pt font that must match the dialog's own resolved family. The
 * title is bold at 15 px. Each time the dialog is shown it is centred on the primary screen, and
 * its button hides it.
 */
#include "ui/about_box.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

TEST(AboutBoxTest, the_six_lines_are_in_song_9_pt_at_their_places) {
  TFabout about;
  const auto* box = about.findChild<QGroupBox*>(QStringLiteral("FlatGroupBox1"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->geometry(), QRect(80, 35, 241, 142));
  const QList<QLabel*> lines = box->findChildren<QLabel*>();
  ASSERT_EQ(lines.size(), 6);
  // The lines are 18 px apart, except the last, which is 24 px below the one before it.
  const int tops[] = {23, 41, 59, 77, 95, 119};
  const char16_t* prefixes[] = {u"设计:", u"电话:", u"邮箱:", u"网站:", u"日期:", u""};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(lines[i]->pos(), QPoint(32, tops[i]));
    EXPECT_TRUE(lines[i]->text().startsWith(QString::fromUtf16(prefixes[i])));
    EXPECT_EQ(lines[i]->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(lines[i]->font().pointSize(), 9);
    // The font actually matched must be the dialog's own, not a silent substitute.
    EXPECT_EQ(QFontInfo(lines[i]->font()).family(), QFontInfo(about.font()).family());
  }
  const auto* title = about.findChild<QLabel*>(QStringLiteral("Label5"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), TFabout::kTitle);
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(title->font().pixelSize(), 15);
}

TEST(AboutBoxTest, it_is_centred_each_time_and_its_button_closes_it) {
  TFabout about;
  const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
  for (int showing = 0; showing < 2; ++showing) {
    // It is moved away before each showing, so centring must happen on every show, not only the
    // first.
    about.move(5, 5);
    about.show();
    // A 1 px tolerance allows for halving an odd size.
    EXPECT_LE((about.geometry().center() - centre).manhattanLength(), 1);
    about.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    EXPECT_FALSE(about.isVisible());
  }
}

}  // namespace
