// The main windows in English: every text a user or a screen reader meets,
// Qt's own parts included, holds no Chinese.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

#include "app/translations.h"
#include "program_fixture.h"
#include "settings/gbk_codec.h"
#include "ui/about_box.h"
#include "ui/control_panel.h"
#include "ui/font_dialog.h"
#include "ui/setup_dialog.h"
#include "ui/timer_window.h"

using namespace Qt::StringLiterals;

namespace {

// The program's English in place of the Chinese the tests run with, as a
// start in English installs it, for the test's duration.
class EnglishInterface {
 public:
  EnglishInterface() {
    for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly))
      if (QCoreApplication::removeTranslator(t)) chinese_.push_back(t);
    locale_ = QLocale();
    QLocale::setDefault(InterfaceLocale(InterfaceLanguage::English, QLocale(QLocale::Chinese, QLocale::China)));
    loaded_ = english_.load(u":/i18n/jsq_en.qm"_s) && QCoreApplication::installTranslator(&english_);
  }
  ~EnglishInterface() {
    QCoreApplication::removeTranslator(&english_);
    for (QTranslator* t : chinese_) QCoreApplication::installTranslator(t);
    QLocale::setDefault(locale_);
  }
  bool Loaded() const { return loaded_; }

 private:
  QTranslator english_;
  std::vector<QTranslator*> chinese_;
  QLocale locale_;
  bool loaded_ = false;
};

const QRegularExpression kChinese(u"[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]"_s);

// Every text of `window` and its children, "what: text", that holds Chinese.
// What users typed or the files hold (fields' contents) is theirs.
QStringList ChineseIn(const QWidget& window) {
  QStringList found;
  auto check = [&](const QObject* o, const char* what, const QString& text) {
    if (text.contains(kChinese)) found << u"%1 %2: %3"_s.arg(o->objectName(), QLatin1String(what), text);
  };
  QList<const QWidget*> widgets{&window};
  for (const QWidget* w : window.findChildren<QWidget*>()) widgets << w;
  for (const QWidget* w : widgets) {
    if (w->isWindow()) check(w, "title", w->windowTitle());
    check(w, "tooltip", w->toolTip());
    check(w, "name", w->accessibleName());
    check(w, "description", w->accessibleDescription());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) check(w, "caption", b->text());
    if (auto* l = qobject_cast<const QLabel*>(w)) check(w, "label", l->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) check(w, "group", g->title());
    if (auto* c = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) check(w, "item", c->itemText(i));
    for (const QAction* a : w->actions()) check(a, "action", a->text());
  }
  return found;
}

class EnglishInterfaceTest : public ProgramFixture {
 protected:
  EnglishInterfaceTest() {
    Start();
    panel().show();
  }
  ~EnglishInterfaceTest() override { program.reset(); }  // made in English, gone before Chinese is back

  EnglishInterface english_;  // before the program: its windows are made in English
};

TEST_F(EnglishInterfaceTest, the_main_windows_and_their_menus_speak_english_only) {
  ASSERT_TRUE(english_.Loaded());
  EXPECT_EQ(timer().windowTitle(), u"Timer"_s);
  EXPECT_EQ(panel().windowTitle(), u"Lantuo Timer (control panel)"_s);
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::Bstart)->text(), u"&Start"_s);
  EXPECT_EQ(timer().MenuItem3->text(), u"Enter &design mode..."_s);

  setup().show();
  EXPECT_EQ(setup().windowTitle(), u"Setup"_s);
  EXPECT_EQ(setup().button1->text(), u"OK"_s);
  program->Fabout().show();
  timer().MenuItem3Click();  // design mode shows every element, and its caption
  EXPECT_EQ(timer().windowTitle(), u"Timer (design mode)"_s);

  for (const QWidget* window :
       std::initializer_list<const QWidget*>{&timer(), &panel(), &setup(), &program->Fabout(), timer().PopupMenu2,
                                             timer().PopupMenu3, timer().PopupMenu4, timer().PopupMenu5})
    EXPECT_TRUE(ChineseIn(*window).isEmpty()) << ChineseIn(*window).join(u'\n').toStdString();
  timer().D1Click();
}

// Longer English words still fit the places the Chinese ones were given.
TEST_F(EnglishInterfaceTest, the_setup_dialogs_note_for_a_contest_shows_whole) {
  setup().SetContest(u"British Parliamentary"_s);
  const QLabel& note = *setup().AAText1;
  EXPECT_LE(note.heightForWidth(note.width()), note.height()) << note.text().toStdString();
}

TEST_F(EnglishInterfaceTest, qt_s_own_parts_speak_english_too) {
  FontDialog fonts({QFont(u"Tahoma"_s), QColor(Qt::red)}, nullptr);
  EXPECT_TRUE(ChineseIn(fonts).isEmpty()) << ChineseIn(fonts).join(u'\n').toStdString();
  auto* buttons = fonts.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Cancel"_s);
  EXPECT_EQ(fonts.findChild<QComboBox*>(u"colours"_s)->currentText(), u"Red"_s);

  const std::unique_ptr<QMessageBox> box = error_box::Make(&panel(), u"Disk full"_s);
  EXPECT_EQ(box->windowTitle(), u"Lantuo Timer"_s);
  EXPECT_EQ(box->button(QMessageBox::Ok)->text().remove(u'&'), u"OK"_s);
  EXPECT_EQ(QLocale().language(), QLocale::English);
}

// The prompts the program gives where the settings file holds none, in
// English; one the file holds, in whatever language, as it is. A default
// left as it is stays out of the file: the Chinese interface shows its own.
TEST_F(EnglishInterfaceTest, the_default_prompts_come_in_english_and_a_stored_one_as_it_is) {
  ASSERT_TRUE(english_.Loaded());
  const QByteArray timings = "[info]\r\nbzs=5\r\nbjs=2\r\ncs=1\r\ncsxz=1\r\nbjjsm=2\r\n";
  const QString warning = u"Attention, time is almost up!"_s, timeUp = u"Time is up!"_s,
                overtimeEnd = u"Maximum overtime reached!"_s, stored = u"还剩一分钟"_s;
  const struct {
    QByteArray file;
    QString warning;
  } cases[] = {{timings, warning}, {timings + "bjtsz=" + *gbk::Encode(stored) + "\r\n", stored}};
  for (const auto& c : cases) {
    program.reset();
    Put("vantorel.ini", c.file);
    Start();
    EXPECT_EQ(setup().bjtsz->text(), c.warning);
    EXPECT_EQ(setup().sjdtsz->text(), timeUp);
    EXPECT_EQ(setup().csjsz->text(), overtimeEnd);

    panel().Press(PanelButtons::Bstart);
    const std::pair<int, QString> prompts[] = {{4, c.warning}, {1, timeUp}, {2, overtimeEnd}};
    for (const auto& [seconds, prompt] : prompts) {
      for (int i = 0; i < seconds * 4; ++i) {
        clock.Advance(250);
        for (TdxfTimer* t : {timer().dxfTimer1, timer().dxfTimer2})
          if (t->Running()) t->Tick();
      }
      EXPECT_EQ(timer().AALabel1->text(), prompt);
    }

    setup().show();
    setup().button1->click();
    const QByteArray file = Get("vantorel.ini");
    EXPECT_TRUE(file.contains("tmd=")) << "written";
    EXPECT_EQ(file.contains("bjtsz="), c.warning == stored) << file.constData();
    EXPECT_FALSE(file.contains("sjdtsz=")) << file.constData();
    EXPECT_FALSE(file.contains("csjsz=")) << file.constData();
  }
  // Changed, it is the user's own and kept.
  setup().show();
  setup().sjdtsz->setText(u"Stop!"_s);
  setup().button1->click();
  EXPECT_TRUE(Get("vantorel.ini").contains("sjdtsz=Stop!"));
}

}  // namespace
