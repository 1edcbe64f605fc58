// The contest's and the tournament's windows, and the printed record, with
// the English interface: no Chinese left in what they show, and a shipped
// format's English names in the 赛程 window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <algorithm>

#include "contest/contest_format.h"
#include "contest/contest_library.h"
#include "contest/contest_record.h"
#include "control/commands.h"
#include "control/operator_message.h"
#include "halls/director.h"
#include "program_fixture.h"
#include "ui/contest_window.h"
#include "ui/format_editor.h"
#include "ui/message_dialog.h"
#include "ui/osc_dialog.h"
#include "ui/overview_window.h"
#include "ui/record_dialog.h"
#include "ui/remote_dialog.h"
#include "ui/shortcut_dialog.h"

using namespace Qt::StringLiterals;

namespace {

// Matches one character from the CJK symbols and punctuation block, CJK extension A, the CJK
// unified ideographs, or the half- and full-width forms, so full-width punctuation such as （
// counts as Chinese as well as the ideographs.
const QRegularExpression kChinese(u"[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]"_s);

// Every text a window shows or says of itself: titles, captions, tooltips,
// names for screen readers, items, headers, placeholders. What the user
// typed or stored (a line's text, a table's cells) is theirs, not counted.
QStringList Texts(const QWidget& window) {
  // The window itself comes first, then every descendant found recursively, so the window's own
  // title and tooltip are checked along with its children's.
  QList<const QWidget*> widgets{&window};
  for (const QWidget* w : window.findChildren<QWidget*>()) widgets << w;
  QStringList texts;
  for (const QWidget* w : widgets) {
    // Every widget gives its title, tooltip and both accessible texts, even children whose title
    // is empty; the empty ones are dropped at the end.
    texts << w->windowTitle() << w->toolTip() << w->accessibleName() << w->accessibleDescription();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) texts << b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w)) texts << l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) texts << g->title();
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) texts << e->placeholderText();
    if (const auto* s = qobject_cast<const QSpinBox*>(w)) texts << s->suffix() << s->specialValueText();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
    if (const auto* t = qobject_cast<const QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
    if (const auto* l = qobject_cast<const QListWidget*>(w))
      for (int i = 0; i < l->count(); ++i) texts << l->item(i)->text();
    // Only horizontal header items are taken, and a column with no header item is skipped; the
    // cells are left out because they hold the record's data.
    if (const auto* t = qobject_cast<const QTableWidget*>(w))
      for (int i = 0; i < t->columnCount(); ++i)
        if (const QTableWidgetItem* h = t->horizontalHeaderItem(i)) texts << h->text();
  }
  // An empty string can never match kChinese, so dropping them only shortens the list that a
  // failure prints.
  texts.removeAll(QString());
  return texts;
}

// The texts that hold Chinese, less those of `allowed`.
QStringList Chinese(const QStringList& texts, QStringList allowed = {}) {
  // The longest first: a name may hold a shorter one.
  std::sort(allowed.begin(), allowed.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  QStringList found;
  for (QString text : texts) {
    // Every occurrence of each allowed name is cut from this copy, so a text made only of allowed
    // names, or of allowed names and English, is not reported; what is reported is the remainder,
    // not the original text.
    for (const QString& a : allowed) text.remove(a);
    if (text.contains(kChinese)) found << text;
  }
  return found;
}

// The English interface, as the program installs it, for the test's length:
// the program's English, and none of Qt's Chinese the test runner installs.
class EnglishTest : public ProgramFixture {
 protected:
  // The list holds every translator found among the application's children, searched recursively;
  // each one is removed before the English file is loaded, so lookups fall to the English
  // translation or to the source strings. A failed load is reported, but the test still runs.
  EnglishTest() : chinese(qApp->findChildren<QTranslator*>()) {
    for (QTranslator* t : chinese) QCoreApplication::removeTranslator(t);
    EXPECT_TRUE(english.load(u":/i18n/jsq_en.qm"_s));
    QCoreApplication::installTranslator(&english);
  }
  ~EnglishTest() override {
    QCoreApplication::removeTranslator(&english);
    // Removing before installing again leaves exactly one copy of each Chinese translator, whether
    // or not the test body already put it back.
    for (QTranslator* t : chinese) {
      QCoreApplication::removeTranslator(t);  // the Chinese interface's test has it back already
      QCoreApplication::installTranslator(t);
    }
  }

  void StartIn(InterfaceLanguage language) {
    // The new Program replaces any program the fixture already made, so the translators must be in
    // place before this call for the windows to be built in the chosen language.
    program = std::make_unique<Program>(dir.path(), &clock, language);
    program->Run();
  }

  // These pointers are not owned here; the same list taken in the constructor is restored in the
  // destructor.
  const QList<QTranslator*> chinese;
  // Owned by the fixture, so the destructor removes it before it is destroyed.
  QTranslator english;
};

TEST_F(EnglishTest, the_contest_window_shows_the_formats_and_segments_english_names) {
  StartIn(InterfaceLanguage::English);
  ContestLink& contest = program->Contest();
  contest.OpenWindow();
  const auto& formats = contest.Library().formats;
  // Stays -1 when no file matches, and the assertion then stops the test before Use gets -1; if
  // several files match, the last one wins.
  int asian = -1;
  for (size_t i = 0; i < formats.size(); ++i)
    if (formats[i].file.endsWith(u"asian-parliamentary.json"_s)) asian = static_cast<int>(i);
  ASSERT_GE(asian, 0);
  contest.Use(asian);
  ContestWindow& window = *contest.Window();

  // No allowed list: every visible text, including the format names in the combo box and the
  // segment items, must be free of Chinese.
  EXPECT_EQ(Chinese(Texts(window)), QStringList());
  EXPECT_EQ(window.windowTitle(), u"Contest"_s);
  EXPECT_EQ(window.formats->currentText(), u"Asian Parliamentary"_s);
  // Only the first segment is checked, and by substring, because its line can hold more than the
  // speaker's name.
  EXPECT_TRUE(window.segments->item(0)->text().contains(u"Prime Minister"_s))
      << window.segments->item(0)->text().toStdString();
  EXPECT_TRUE(window.nextLabel->text().startsWith(u"Next segment: "_s)) << window.nextLabel->text().toStdString();
}

TEST_F(EnglishTest, the_contest_window_shows_each_segments_line_whole) {
  StartIn(InterfaceLanguage::English);
  ContestLink& contest = program->Contest();
  contest.OpenWindow();
  const auto& formats = contest.Library().formats;
  for (size_t i = 0; i < formats.size(); ++i)
    if (formats[i].file.endsWith(u"policy.json"_s)) contest.Use(static_cast<int>(i));
  ContestWindow& window = *contest.Window();
  window.show();
  // Processing events after show lays the list out at its real size; a horizontal maximum of 0
  // means no line is wider than the viewport.
  QCoreApplication::processEvents();
  EXPECT_EQ(window.segments->horizontalScrollBar()->maximum(), 0) << "the longest line needs sideways scrolling";
}

TEST_F(EnglishTest, the_chinese_interface_keeps_the_chinese_names_with_the_english_translator_absent) {
  // This undoes the fixture's setup: English out and the Chinese translators back before the
  // program is built, so the window takes its texts from them.
  QCoreApplication::removeTranslator(&english);
  for (QTranslator* t : chinese) QCoreApplication::installTranslator(t);
  StartIn(InterfaceLanguage::Chinese);
  ContestLink& contest = program->Contest();
  contest.OpenWindow();
  const auto& formats = contest.Library().formats;
  for (size_t i = 0; i < formats.size(); ++i)
    if (formats[i].file.endsWith(u"asian-parliamentary.json"_s)) contest.Use(static_cast<int>(i));
  EXPECT_EQ(contest.Window()->formats->currentText(), u"亚洲议会制"_s);
  EXPECT_EQ(contest.Window()->windowTitle(), u"赛程"_s);
}

TEST_F(EnglishTest, the_contest_and_tournament_dialogs_hold_no_chinese) {
  // Called with an empty path, it must still return at least one format, and the editor is given
  // the first one.
  contest::Library library = contest::LoadLibrary(QString());
  ASSERT_FALSE(library.formats.empty());
  const contest::LoadedFormat& shipped = library.formats.front();
  // The editor gets the first format written out by WriteFormat, a made-up file name and the
  // loaded format itself.
  FormatEditor editor(contest::WriteFormat(shipped.format), u"t.json"_s, shipped);
  QTemporaryDir folder;
  contest::Record record(folder.filePath(u"r.csv"_s));
  RecordDialog records(record);
  // Both the director and the overview take a clock that always returns 0.
  Director director([] { return 0LL; });
  // Adding one address gives Refresh an entry to fill the overview with.
  director.Model().Add(u"10.0.0.1:8380"_s);
  OverviewWindow overview(
      director, [] { return 0LL; }, nullptr);
  overview.Refresh();
  RemoteDialog remote({}, nullptr);
  MessageDialog message({{u"Please wrap up"_s}, 0, false, {}}, std::nullopt, nullptr);
  OscDialog osc({}, nullptr);
  ShortcutDialog shortcuts({}, u"X11"_s, {}, nullptr);
  // The commands' names and the messages offered are the commands' own
  // texts, not these dialogs'.
  QStringList commands;
  // The label of each remote command becomes an allowed text for the shortcut dialog, which lists
  // these labels.
  for (const RemoteCommandEntry& c : kRemoteCommands) commands << RemoteCommandLabel(c.command);

  const std::pair<const char*, QWidget*> windows[] = {
      {"format editor", &editor}, {"record", &records}, {"overview", &overview}, {"remote", &remote}, {"osc", &osc}};
  // The name is streamed on failure so the window that holds Chinese can be told apart.
  for (const auto& [name, window] : windows) EXPECT_EQ(Chinese(Texts(*window)), QStringList()) << name;
  EXPECT_EQ(Chinese(Texts(shortcuts), commands), QStringList());
  // The preset messages are allowed, as they are the messages' own texts.
  EXPECT_EQ(Chinese(Texts(message), kMessagePresets), QStringList());
}

TEST_F(EnglishTest, the_record_is_shown_and_printed_in_english_and_kept_in_chinese) {
  QTemporaryDir folder;
  contest::Record record(folder.filePath(u"r.csv"_s));
  record.Begin(u"Toastmasters"_s, QDateTime(QDate(2026, 12, 13), QTime(19, 30)));
  // The entry carries stored Chinese words, so the dialog must translate them on display.
  contest::RecordEntry speech{u"Speaker"_s, u"Ann"_s, 420, 400, 0, false, 1, QTime(19, 30, 5), u"红牌"_s};
  speech.qualified = u"不合格"_s;
  speech.reason = u"不足 5:00（差 0:20）"_s;
  contest::RecordEntry second{u"Evaluator"_s, u"Bo"_s, 180, 180, 3, true, 2, QTime(19, 40), QString()};
  second.qualified = u"合格"_s;
  // Both adds must succeed, or the dialog and the file would have nothing to show.
  ASSERT_TRUE(record.Add(speech));
  ASSERT_TRUE(record.Add(second));

  RecordDialog dialog(record);
  EXPECT_EQ(Chinese(Texts(dialog)), QStringList());
  QStringList cells;
  for (int row = 0; row < dialog.table->rowCount(); ++row)
    for (int column = 0; column < dialog.table->columnCount(); ++column)
      cells << dialog.table->item(row, column)->text();
  // Unlike Texts, the cells are checked here because the dialog builds them from the record's
  // stored words.
  EXPECT_EQ(Chinese(cells), QStringList());
  // The stored qualification and reason come back as one composed English sentence.
  EXPECT_TRUE(cells.contains(u"Not qualified: under 5:00 (short by 0:20)"_s)) << cells.join(u'|').toStdString();
  EXPECT_TRUE(cells.contains(u"Time up"_s)) << cells.join(u'|').toStdString();
  // The file others read keeps its Chinese columns and words.
  const QByteArray csv = record.Csv();
  // The CSV bytes are matched against UTF-8 literals, so the file's column title and reason must
  // stay in Chinese.
  EXPECT_TRUE(csv.contains("资格说明")) << csv.toStdString();
  EXPECT_TRUE(csv.contains("不足 5:00（差 0:20）")) << csv.toStdString();

  const QString pdf = folder.filePath(u"r.pdf"_s);
  QString error;
  ASSERT_TRUE(RecordDialog::SavePdf(record, pdf, error)) << error.toStdString();
  QProcess text;
  // With -layout, pdftotext writes the page text to standard output ("-").
  text.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
  // A tool that fails to start, takes more than 20 s or exits with an error skips the test rather
  // than failing it.
  if (!text.waitForFinished(20000) || text.exitCode() != 0) GTEST_SKIP() << "no pdftotext (poppler-utils)";
  const QString page = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_FALSE(page.contains(kChinese)) << page.toStdString();
  // Each phrase is found by substring, and some of them are only prefixes, such as "Not quali".
  for (const QString& said : {u"Adjudicator's signature"_s, u"Not quali"_s, u"under 5:00"_s, u"Time up"_s,
                              u"Red card"_s, u"Began at 19:30"_s, u"Toastmasters 2026-12-13"_s})
    EXPECT_TRUE(page.contains(said)) << said.toStdString() << "\n" << page.toStdString();
}

}  // namespace
