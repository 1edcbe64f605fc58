/*
 * Tests FontDialog. With nothing changed, Choice returns the family name and size it was given,
 * even when Qt draws that face with a substitute. The embedded QFontDialog preselects the face
 * actually drawn, and a new size keeps both that face and the given name. The standard buttons and
 * labels speak the Chinese the tests run with, and the colour combo holds kColourCount entries
 * with a listed colour selected. The sample shows Chinese and digits, and the dialog opens over
 * its owner inside the screen.
 */
#include "ui/font_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "app/fonts.h"

namespace {

TEST(FontDialogTest, confirming_without_a_change_keeps_a_substituted_face_its_name) {
  const char16_t* faces[] = {u"Tahoma", u"宋体", u"楷体_GB2312", u"MS Sans Serif"};
  for (const char16_t* face : faces) {
    QFont font(QString::fromUtf16(face));
    font.setPointSize(12);
    FontDialog dialog({font, QColor(0xA6, 0xCA, 0xF0)}, nullptr);
    // Choice with nothing changed must give back the family name exactly as it was passed,
    // whatever face Qt draws it with.
    const FontChoice choice = dialog.Choice();
    EXPECT_EQ(choice.font.family(), QString::fromUtf16(face));
    EXPECT_EQ(choice.font.pointSize(), 12);
    EXPECT_EQ(choice.colour, QColor(0xA6, 0xCA, 0xF0));  // a colour off the list is offered as it is
  }
}

TEST(FontDialogTest, its_standard_parts_speak_chinese) {
  FontDialog dialog({QFont(QStringLiteral("Tahoma")), QColor(Qt::black)}, nullptr);
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  // remove('&') strips the mnemonic marker before comparing.
  EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text().remove(u'&'), QStringLiteral("确定"));
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("取消"));
  QStringList captions;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) captions << label->text().remove(u'&');
  // Either caption is accepted, with or without the mnemonic in brackets.
  EXPECT_TRUE(captions.contains(QStringLiteral("字体(F)")) || captions.contains(QStringLiteral("字体")))
      << captions.join(u'|').toStdString();
}

TEST(FontDialogTest, the_sixteen_colours_are_offered_and_a_listed_colour_is_selected) {
  FontDialog dialog({QFont(QStringLiteral("Tahoma")), QColor(0xFF, 0x00, 0x00)}, nullptr);
  // The combo is found by its object name, so renaming it breaks this lookup.
  auto* colours = dialog.findChild<QComboBox*>(QStringLiteral("colours"));
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(colours->count(), FontDialog::kColourCount);
  EXPECT_EQ(colours->currentText(), QStringLiteral("红色"));
  colours->setCurrentIndex(0);
  // Index 0 of the list must be black.
  EXPECT_EQ(dialog.Choice().colour, QColor(Qt::black));
}

TEST(FontDialogTest, the_face_the_element_is_drawn_with_is_preselected_and_a_new_size_keeps_it) {
  // The substitutions are installed first, so QFontInfo resolves each family through them.
  InstallFontSubstitutions();
  for (const char16_t* face : {u"宋体", u"楷体_GB2312", u"Tahoma"}) {
    QFont font(QString::fromUtf16(face));
    font.setPointSize(9);
    FontDialog dialog({font, QColor(Qt::black)}, nullptr);
    auto* chooser = dialog.findChild<QFontDialog*>();
    ASSERT_NE(chooser, nullptr);
    // The preselected face is compared with the resolved family from QFontInfo, not with the
    // requested name.
    EXPECT_EQ(chooser->currentFont().family(), QFontInfo(font).family()) << QString::fromUtf16(face).toStdString();

    QFont larger = chooser->currentFont();
    larger.setPointSize(20);
    chooser->setCurrentFont(larger);
    const FontChoice choice = dialog.Choice();
    EXPECT_EQ(choice.font.family(), QString::fromUtf16(face));
    // After only the size changes, Choice still names the requested family, and that family still
    // resolves to the same face.
    EXPECT_EQ(QFontInfo(choice.font).family(), QFontInfo(font).family()) << "the face drawn stays";
    EXPECT_EQ(choice.font.pointSize(), 20);
  }
}

TEST(FontDialogTest, the_sample_shows_chinese_and_digits) {
  FontDialog dialog({QFont(QStringLiteral("宋体")), QColor(Qt::black)}, nullptr);
  // The sample is found by the object name QFontDialog gives its sample field.
  auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
  ASSERT_NE(sample, nullptr);
  EXPECT_TRUE(sample->text().contains(QStringLiteral("计时")) && sample->text().contains(QStringLiteral("12:34")));
}

TEST(FontDialogTest, it_opens_over_the_window_it_belongs_to_within_the_screen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner;
  // The owner's right edge lies at screen.right() - 51 and its centre near screen.right() - 150,
  // so a wider dialog centred over it would cross the screen's right edge.
  owner.setGeometry(QRect(screen.right() - 250, screen.top() + 40, 200, 300));
  owner.show();
  FontDialog dialog({QFont(QStringLiteral("宋体")), QColor(Qt::black)}, &owner);
  dialog.show();

  const QRect placed = dialog.frameGeometry();
  // Going past the screen is allowed only for a dialog wider than the screen itself.
  EXPECT_TRUE(screen.contains(placed) || placed.width() > screen.width()) << "within the screen";
  EXPECT_TRUE(placed.contains(owner.geometry().center())) << "over the window";
  if (placed.width() <= screen.width()) {
    // When it fits, the dialog is moved left only until its right edge meets the screen's right
    // edge.
    EXPECT_EQ(placed.right(), screen.right()) << "pushed in from the right edge only as far as needed";
  }
  dialog.hide();
}

}  // namespace
