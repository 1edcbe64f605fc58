/*
 * Runs the whole program on a fake clock through ProgramFixture to check how a contest format (赛程)
 * loads its segments into the turn, moves between them with Next, Previous and Choose, writes each
 * run to a record file, and survives reloads, edits and restarts, all as the timer window and the
 * stage view show them. ContestLinkTest writes a three-segment format and a stored options file
 * before Start, then puts that format in use. RunSeconds moves the clock in quarter seconds and
 * ticks only running timers. ModalCloser and DialogAnswers poll with zero-interval timers, so a
 * dialog opened by a click is answered or closed instead of blocking the test. Other tests cover
 * the format editor, the record dialog's print and clear, preparation pools and points of
 * information.
 */
#include "app/contest_link.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "english_interface.h"
#include "program_fixture.h"
#include "spreadsheet_reader.h"
#include "ui/contest_window.h"
#include "ui/format_editor.h"
#include "ui/record_dialog.h"

namespace {

using namespace Qt::StringLiterals;

// Three short segments: a cue at one second, the time-up at three.
const char kThree[] = R"({"name": "三段", "segments": [
  {"name": "甲", "speaker": "张三", "standard": 3, "cues": [{"after": 1, "text": "一秒", "colour": "green"}]},
  {"name": "乙", "standard": 4},
  {"name": "丙", "standard": 5, "count": "up"}]})";

// Every test starts with 三段 in use. The stored options give the single turn the 7 * 60 second end
// and the 30 second warning that the tests check after Use(-1).
class ContestLinkTest : public ProgramFixture {
 protected:
  ContestLinkTest() {
    // The formats folder has to exist before a format file can be put into it.
    QDir().mkpath(dir.filePath(u"formats"_s));
    Put("formats/three.json", kThree);
    // CRLF line ends let the tests compare the file byte for byte later, showing that a segment
    // never rewrites the stored options.
    Put("vantorel.ini", "[info]\r\nbzm=7\r\nbjs=30\r\n");
    Start();
    // Index looks the format up by name, so the test does not depend on where the shipped formats
    // sort in the library.
    contest().Use(Index(u"三段"_s));
  }
  ContestLink& contest() { return program->Contest(); }
  // Returns -1 when no format has that name; Use(-1) is how the tests go back to the single stored
  // turn.
  int Index(const QString& name) {
    const auto& formats = contest().Library().formats;
    for (size_t i = 0; i < formats.size(); ++i)
      if (formats[i].format.name == name) return static_cast<int>(i);
    return -1;
  }
  // Four 250 ms steps make one second. The clock always moves before the tick, so a paused timer
  // sees the time pass but adds none of it.
  void RunSeconds(int seconds) {
    for (int i = 0; i < seconds * 4; ++i) {
      clock.Advance(250);
      // As the ticker does: only a running timer is woken.
      for (TdxfTimer* t : {timer().dxfTimer1, timer().dxfTimer2, timer().SideTimers[0], timer().SideTimers[1]})
        if (t->Running()) t->Tick();
    }
  }
  // Empty while no segment is current, as when no 赛程 is in use.
  QString Segment() { return contest().Current() ? contest().Current()->name : QString(); }
  // A command as the command line sends it, answered once it has run.
  QString Run(const QString& name) {
    // The reply callback fills `answered`. Events are pumped at most 1000 times, and "no answer"
    // comes back if the command never replied, so a lost command fails the comparison instead of
    // hanging the test.
    std::optional<QString> answered;
    program->Queue(name, [&answered](bool, const QString& text) { answered = text; });
    for (int i = 0; i < 1000 && !answered; ++i) QCoreApplication::processEvents();
    return answered.value_or(u"no answer"_s);
  }
  // The shipped 华语辩论赛 at its 自由辩论.
  void UseFreeDebate() {
    // UseFreeDebate relies on the shipped format's name matching exactly, since Index returns -1
    // otherwise.
    contest().Use(Index(u"华语辩论赛 4 对 4"_s));
    contest().Choose(FreeDebate());
  }
  const std::vector<contest::RecordEntry>& Entries() { return contest().Record().Entries(); }
  // The segment of the format in use that has two sides.
  int FreeDebate() {
    const auto& segments =
        contest().Library().formats[static_cast<size_t>(Index(u"华语辩论赛 4 对 4"_s))].format.segments;
    // Walks the shipped format's segments up to the first one whose sides are set.
    int free = 0;
    while (!segments[static_cast<size_t>(free)].sides) ++free;
    return free;
  }
};

// An entry's times alone, without what the newer columns add.
contest::RecordEntry Timed(contest::RecordEntry e) {
  // Clears order, start time, reached text and speech count to the values an entry built from only
  // its first six fields has, so the brace-built expectations below compare equal.
  e.order = 0;
  e.started = {};
  e.reached.clear();
  e.speeches = -1;
  return e;
}

// Every modal window that opens while it lives is noted and closed (a
// message box by its `answer` button), so a test of a path that must not
// open one fails instead of waiting.
class ModalCloser {
 public:
  // The default NoButton is a button no box has, so with no answer given every box is simply
  // closed.
  explicit ModalCloser(QMessageBox::StandardButton answer = QMessageBox::NoButton) {
    // A zero-interval QTimer also fires inside the nested event loop a modal dialog runs, which is
    // how a dialog opened by a click gets closed while that click is still running.
    QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      auto* box = qobject_cast<QMessageBox*>(modal);
      // A message box is noted by its text and any other dialog by its object name, so tests can
      // assert exactly what opened.
      opened << (box ? box->text() : modal->objectName());
      if (box && box->button(answer))
        box->button(answer)->click();
      else
        modal->close();
    });
    // The timer belongs to the closer, so dialogs are handled only while the closer is in scope.
    timer_.start(0);
  }
  QStringList opened;

 private:
  QTimer timer_;
};

// The visible error boxes, closed as they are taken.
QStringList TakeBoxes() {
  QStringList texts;
  // Error boxes in these tests must be non-modal so the keys stay with the timer; each visible box
  // is checked for that, then closed.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
      EXPECT_EQ(box->windowModality(), Qt::NonModal);
      texts << box->text();
      box->close();
    }
  return texts;
}

TEST_F(ContestLinkTest, a_segment_loads_into_the_turn_without_touching_the_stored_options) {
  ASSERT_EQ(Segment(), u"甲"_s);
  // The first segment's standard of 3 seconds becomes the turn's end.
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 3);
  EXPECT_EQ(timer().SegmentLabel->text(), u"甲 · 张三"_s);
  EXPECT_TRUE(timer().SegmentLabel->isVisible());
  // Putting a segment into the turn must leave the stored options file byte for byte as it was
  // written.
  EXPECT_EQ(Get("vantorel.ini"), QByteArray("[info]\r\nbzm=7\r\nbjs=30\r\n"));

  contest().Choose(2);
  // The third segment's "count": "up" turns the main timer to counting forward.
  EXPECT_EQ(timer().dxfTimer1->IncrementStyle(), isForward);  // counts up

  contest().Use(-1);  // the single turn as stored comes back
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 7 * 60);
  EXPECT_EQ(setup().Options().AlarmTotal(), 30);
  EXPECT_FALSE(timer().SegmentLabel->isVisible());
  EXPECT_EQ(Get("vantorel.ini"), QByteArray("[info]\r\nbzm=7\r\nbjs=30\r\n"));
}

// The phases are walked in order: idle, running, paused, past time-up and last. Each state depends
// on the one left before it.
TEST_F(ContestLinkTest, next_and_previous_work_at_every_phase_and_record_each_segment_that_ran) {
  EXPECT_FALSE(contest().Previous());  // at the first
  // Next from an idle segment succeeds and records nothing, because nothing ran.
  EXPECT_TRUE(contest().Next());       // idle: nothing ran, nothing recorded
  EXPECT_TRUE(contest().Previous());
  EXPECT_TRUE(contest().Record().Entries().empty());

  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  // The cue at one second shows its text in the prompt and its colour on the stage view.
  EXPECT_EQ(timer().AALabel1->text(), u"一秒"_s);
  EXPECT_EQ(program->Stage().Current().cueColour, u"green"_s);
  // Next while running stops the timer and clears the cue colour for the new segment.
  EXPECT_TRUE(contest().Next());  // running
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(Segment(), u"乙"_s);
  EXPECT_EQ(program->Stage().Current().cueColour, QString());

  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bpause);
  // 乙 has counted two seconds, so Previous goes back to 甲 as a fresh run rather than taking the
  // earlier one up again.
  EXPECT_TRUE(contest().Previous());  // paused
  EXPECT_EQ(Segment(), u"甲"_s);

  panel().Press(PanelButtons::Bstart);
  RunSeconds(4);  // past its time-up
  EXPECT_TRUE(contest().Next());
  contest().Choose(2);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  // Next at the last segment returns false.
  EXPECT_FALSE(contest().Next());  // the last

  const auto& entries = contest().Record().Entries();
  ASSERT_EQ(entries.size(), 3u);
  // The expectations list segment, speaker, planned, actual, overtime and the time-up flag. The
  // third row is 甲 run anew: four seconds on the clock give an actual time of 3 with time-up set,
  // because without overtime the run ends at its end.
  EXPECT_EQ(Timed(entries[0]), (contest::RecordEntry{u"甲"_s, u"张三"_s, 3, 1, 0, false}));
  EXPECT_EQ(Timed(entries[1]), (contest::RecordEntry{u"乙"_s, {}, 4, 2, 0, false}));
  EXPECT_EQ(Timed(entries[2]), (contest::RecordEntry{u"甲"_s, u"张三"_s, 3, 3, 0, true}));
  // Saved as it grew: a program started now reads the same.
  contest::Record again(contest().Record().Path());
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Entries(), entries);
}

TEST_F(ContestLinkTest, a_run_is_recorded_when_its_turn_ends_updated_while_it_goes_on_and_at_exit) {
  Put("formats/overtime.json", R"({"name": "加时", "segments": [
    {"name": "甲", "standard": 3, "overtime": true}, {"name": "乙", "standard": 3}]})");
  // Reload reads the new file; the index of 三段 is looked up again afterwards because the list may
  // have changed.
  contest().Reload();
  contest().Use(Index(u"三段"_s));

  // Stopped: in the record at once; a reset before 下一环节 keeps it.
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bstop);
  // Stop writes the row at once, with the 2 seconds counted.
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Timed(Entries()[0]), (contest::RecordEntry{u"甲"_s, u"张三"_s, 3, 2, 0, false}));
  panel().Press(PanelButtons::Breset);
  EXPECT_TRUE(contest().Next());
  // The reset and Next after the stop add no second row for the same run.
  EXPECT_EQ(Entries().size(), 1u);

  // The time-up without overtime ends it.
  panel().Press(PanelButtons::Bstart);
  RunSeconds(5);
  ASSERT_EQ(Entries().size(), 2u);
  // Five seconds on the clock give planned 4 and actual 4: the run ends at its time-up.
  EXPECT_EQ(Timed(Entries()[1]), (contest::RecordEntry{u"乙"_s, {}, 4, 4, 0, true}));

  // With overtime: recorded at the time-up, its row updated as it goes on.
  // Another format is another contest, in a file of its own.
  const QString first = contest().Record().Path();
  contest().Use(Index(u"加时"_s));
  // Using another format starts another record file.
  EXPECT_NE(contest().Record().Path(), first);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(3);
  ASSERT_EQ(Entries().size(), 1u);
  // With overtime the row is written at time-up with overtime 0. The same row then grows to
  // overtime 2 after two more seconds and the reset.
  EXPECT_EQ(Timed(Entries()[0]), (contest::RecordEntry{u"甲"_s, {}, 3, 3, 0, true}));
  RunSeconds(2);
  panel().Press(PanelButtons::Breset);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Timed(Entries()[0]), (contest::RecordEntry{u"甲"_s, {}, 3, 3, 2, true}));
  EXPECT_EQ(Entries()[0].reached, u"时间到"_s);

  // The contest's last segment, paused and left there at exit.
  contest().Choose(1);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  panel().Press(PanelButtons::Bpause);
  EXPECT_EQ(Entries().size(), 1u);
  // Closing the panel writes the paused run, so the entry count goes from 1 to 2.
  panel().close();
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_EQ(Timed(Entries()[1]), (contest::RecordEntry{u"乙"_s, {}, 3, 1, 0, false}));
  // The first contest's file still holds its own two rows.
  contest::Record earlier(first);
  ASSERT_TRUE(earlier.Load());
  EXPECT_EQ(earlier.Entries().size(), 2u);
  contest::Record again(contest().Record().Path());
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Entries(), Entries());
}

TEST_F(ContestLinkTest, previous_right_after_a_stray_next_takes_the_speech_up_again_as_it_was) {
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  // Two seconds into 甲's speech, Next moves to 乙 before 乙 has counted anything.
  EXPECT_TRUE(contest().Next());  // by mistake, mid-speech
  EXPECT_EQ(Segment(), u"乙"_s);
  RunSeconds(3);  // the speaker goes on while the timekeeper finds the button
  EXPECT_TRUE(contest().Previous());

  EXPECT_EQ(Segment(), u"甲"_s);
  // Previous restores 甲's two seconds, paused, with the pause button offering to continue and the
  // cue shown again.
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 2);
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::Bpause)->text(), TurnController::ContinueCaption());
  EXPECT_EQ(timer().AALabel1->text(), u"一秒"_s);
  EXPECT_EQ(program->Stage().Current().cueColour, u"green"_s);
  panel().Press(PanelButtons::Bpause);  // continues
  RunSeconds(1);
  // One more second reaches 甲's 3 second end.
  EXPECT_EQ(timer().AALabel1->text(), u"时间到了！"_s);
  ASSERT_EQ(Entries().size(), 1u) << "one row for the one speech";
  // The row for 甲 is the one speech's row, updated to actual 3 with time-up set.
  EXPECT_EQ(Timed(Entries()[0]), (contest::RecordEntry{u"甲"_s, u"张三"_s, 3, 3, 0, true}));

  // Once the segment moved to has counted, 上一环节 is a fresh segment.
  EXPECT_TRUE(contest().Next());
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  EXPECT_TRUE(contest().Previous());
  // 乙 counted a second, so 甲 starts fresh at 0 and 乙's run becomes a second row.
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 0);
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(ContestLinkTest, previous_right_after_a_stray_next_takes_a_free_debate_up_again_as_it_was) {
  contest().Use(Index(u"华语辩论赛 4 对 4"_s));
  contest().Choose(FreeDebate());
  panel().Press(PanelButtons::Bstart);
  RunSeconds(3);
  // The V key switches the speaking side: 正方 used 3 seconds, then 反方 speaks for 2.
  QTest::keyClick(&timer(), Qt::Key_V);
  RunSeconds(2);
  EXPECT_TRUE(contest().Next());
  // Next writes one row per side.
  EXPECT_EQ(Entries().size(), 2u);
  EXPECT_TRUE(contest().Previous());

  const TwoSideTurn& sides = contest().Sides();
  EXPECT_EQ(sides.Used(0), 3);
  EXPECT_EQ(sides.Used(1), 2);
  EXPECT_EQ(sides.Current(), 1);
  EXPECT_TRUE(timer().SideTimers[0]->isVisible());
  panel().Press(PanelButtons::Bpause);  // the same speech goes on
  RunSeconds(1);
  // 反方's time goes from 2 to 3 while its speech count stays 1, and the entry count stays 2, so the
  // same row is updated rather than a new one added.
  EXPECT_EQ(sides.Used(1), 3);
  EXPECT_EQ(sides.Speeches(1), 1);
  panel().Press(PanelButtons::Bstop);
  ASSERT_EQ(Entries().size(), 2u);
  // 240 is the side's budget, planned in its row.
  EXPECT_EQ(Timed(Entries()[1]), (contest::RecordEntry{u"自由辩论"_s, u"反方"_s, 240, 3, 0, false}));
}

// Each list row reads marker, name, speaker in brackets, standard, and the time used once the
// segment ran. ▶ marks the current segment, ✓ a finished one, and three spaces one not reached.
TEST_F(ContestLinkTest, the_window_marks_finished_segments_with_their_times_and_offers_a_switch_only_in_a_free_debate) {
  contest().Use(-1);
  contest().OpenWindow();
  ContestWindow& w = *contest().Window();
  EXPECT_FALSE(w.switchButton->isEnabled());  // no 赛程
  contest().Use(Index(u"三段"_s));
  EXPECT_FALSE(w.switchButton->isEnabled());

  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bstop);
  // Stopped but not left yet, 甲 keeps its ▶ and shows the time it used.
  EXPECT_EQ(w.segments->item(0)->text(), u"▶ 甲（张三）  0:03  用时 0:02"_s);
  w.nextButton->click();
  EXPECT_EQ(w.segments->item(0)->text(), u"✓ 甲（张三）  0:03  用时 0:02"_s);
  EXPECT_EQ(w.segments->item(1)->text(), u"▶ 乙  0:04"_s);
  EXPECT_EQ(w.segments->item(2)->text(), u"   丙  0:05"_s);

  contest().Use(Index(u"华语辩论赛 4 对 4"_s));
  // Rows of another format carry no used time from the earlier contest.
  EXPECT_FALSE(w.segments->item(0)->text().contains(u"用时"_s));  // another contest
  contest().Choose(FreeDebate());
  EXPECT_TRUE(w.switchButton->isEnabled());
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bstop);
  // A free debate's row gives each side's use, here 正方 0:02 and 反方 0:00.
  EXPECT_TRUE(w.segments->item(FreeDebate())->text().endsWith(u"用时 正方 0:02 · 反方 0:00"_s))
      << w.segments->item(FreeDebate())->text().toStdString();
  contest().Use(-1);
  EXPECT_FALSE(w.switchButton->isEnabled());
}

TEST_F(ContestLinkTest, a_failing_side_sound_is_told_once_in_a_box_that_leaves_the_keys_to_the_timer) {
  Put("formats/refuse.json", R"({"name": "拒绝", "segments": [{"name": "自由辩论",
    "sides": {"budget": 2, "endSound": "", "refusalSound": "sound/missing.wav"}}]})");
  contest().Reload();
  contest().Use(Index(u"拒绝"_s));
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);  // 正方 out, 反方 speaks
  error_box::SetHandler({});
  ModalCloser modals;
  // With 正方's budget used up, each of the three switches is refused and tries to play the missing
  // sound.
  for (int i = 0; i < 3; ++i) QTest::keyClick(&timer(), Qt::Key_V);  // refused each time
  QCoreApplication::processEvents();
  EXPECT_EQ(modals.opened, QStringList());
  const QStringList boxes = TakeBoxes();
  // One box for the three refusals, naming the missing file.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(u"missing.wav"_s)) << boxes[0].toStdString();
}

TEST_F(ContestLinkTest, the_stage_view_names_the_segment_and_the_next_one) {
  StageState s = program->Stage().Current();
  EXPECT_EQ(s.segment, u"甲 · 张三"_s);
  EXPECT_EQ(s.nextSegment, u"乙"_s);
  // The stage view's JSON carries the next segment under "nextSegment".
  EXPECT_TRUE(s.ToJson().contains("\"nextSegment\":\"乙\""));
  contest().Choose(2);
  EXPECT_EQ(program->Stage().Current().nextSegment, QString());  // the last
  contest().Use(-1);
  EXPECT_EQ(program->Stage().Current().segment, QString());
}

TEST_F(ContestLinkTest, the_stage_views_warning_mark_is_the_first_cue_before_the_end_and_none_without) {
  // The warning mark is the standard minus the first cue's time: 3 − 1 = 2 for 甲. The single turn
  // uses its stored 30.
  EXPECT_EQ(program->Stage().Current().warningAt, 2);  // 甲: 3 s, its cue at 1 s
  contest().Next();
  EXPECT_EQ(program->Stage().Current().warningAt, 0);  // 乙: no cue, no warning
  contest().Use(-1);
  EXPECT_EQ(program->Stage().Current().warningAt, 30);  // the single turn's warning
}

TEST_F(ContestLinkTest, the_stage_view_lists_the_commands_the_program_would_carry_out_now) {
  // Commands are joined by spaces in a fixed order, so each step compares one string.
  const auto commands = [this] { return program->Stage().Current().commands.join(u' ').toStdString(); };
  const struct {
    const char* what;
    std::function<void()> act;
    std::string commands;
  } steps[] = {
      {"the first segment", [] {}, "start next"},
      {"running", [this] { panel().Press(PanelButtons::Bstart); }, "pause stop next"},
      {"paused", [this] { panel().Press(PanelButtons::Bpause); }, "pause stop next"},
      {"stopped", [this] { panel().Press(PanelButtons::Bstop); }, "reset next"},
      {"the middle segment", [this] { contest().Next(); }, "start next previous"},
      {"the last segment", [this] { contest().Next(); }, "start previous"},
      {"back in the middle", [this] { contest().Previous(); }, "start next previous"},
      {"running again", [this] { panel().Press(PanelButtons::Bstart); }, "pause stop next previous"},
      {"the next while it runs", [this] { contest().Next(); }, "start previous"},
  };
  // Each step acts on the state the step before left, so the table's order matters. A stopped turn
  // offers reset but no start, and the last segment offers no next.
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(commands(), step.commands) << step.what;
  }

  // 自由辩论: a switch, while the other side has time.
  UseFreeDebate();
  // Only a two-sided segment lists switch, and only while the other side still has time.
  EXPECT_EQ(commands(), "start next previous switch");
}

TEST_F(ContestLinkTest, a_sides_cue_and_its_end_reach_the_stage_views_prompt) {
  UseFreeDebate();
  panel().Press(PanelButtons::Bstart);

  // 210 of 正方's 240 seconds leave the 30 that its cue announces.
  RunSeconds(210);  // 正方 at 0:30 left
  StageState s = program->Stage().Current();
  EXPECT_EQ(s.prompt, u"正方：还剩三十秒"_s);
  EXPECT_TRUE(s.promptVisible);
  RunSeconds(30);
  s = program->Stage().Current();
  // Thirty seconds more use up 正方's budget, and the prompt says its time is up.
  EXPECT_EQ(s.prompt, u"正方时间到"_s);
  EXPECT_TRUE(s.promptVisible);
  EXPECT_FALSE(program->Available(RemoteCommand::Switch));  // to a side with no time
  EXPECT_FALSE(s.commands.contains(u"switch"_s));
}

TEST_F(ContestLinkTest, names_that_could_turn_the_words_around_are_isolated_where_the_stage_view_joins_them) {
  // A right-to-left override in the segment's and a side's name, and a Hebrew speaker.
  Put("formats/marks.json", R"({"name": "标记", "segments": [
    {"name": "\u202e甲段", "speaker": "דנה", "standard": 60},
    {"name": "自由辩论", "sides": {"names": ["\u202e正方", "反方"], "budget": "0:20",
     "cues": [{"before": "0:10", "text": "还剩十秒"}]}}]})");
  contest().Reload();
  contest().Use(Index(u"标记"_s));
  // U+2068 (first strong isolate) and U+2069 (pop directional isolate) wrap each name where the
  // stage view joins it to other text, so the override inside a name cannot reverse the separator
  // or the words after it.
  const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
  EXPECT_EQ(program->Stage().Current().segment, fsi + u"\u202e甲段"_s + pdi + u" · "_s + fsi + u"דנה"_s + pdi);

  contest().Next();
  panel().Press(PanelButtons::Bstart);
  RunSeconds(10);
  // The side's name in a cue's prompt is isolated in the same way.
  EXPECT_EQ(program->Stage().Current().prompt, fsi + u"\u202e正方"_s + pdi + u"：还剩十秒"_s);
  EXPECT_EQ(program->Stage().Current().segment, u"自由辩论"_s);  // plain text as it is
}

// Each name in the format may be a plain string or an object with zh and en texts.
TEST_F(ContestLinkTest, the_stage_view_gives_the_formats_names_in_the_interfaces_language_where_it_has_them) {
  Put("formats/both.json", R"({"name": {"zh": "双语", "en": "Both"}, "segments": [
    {"name": {"zh": "首相", "en": "Prime Minister"}, "speaker": {"zh": "张三", "en": "Zhang San"}, "standard": 60},
    {"name": {"zh": "反对党领袖", "en": "Leader of the Opposition"}, "standard": 60},
    {"name": "只有中文", "standard": 60}]})");
  contest().Reload();
  contest().Use(Index(u"双语"_s));
  const struct {
    InterfaceLanguage language;
    int segment;
    QString format, name, speaker, next;
  } cases[] = {
      {InterfaceLanguage::Chinese, 0, u"双语"_s, u"首相 · 张三"_s, u"张三"_s, u"反对党领袖"_s},
      {InterfaceLanguage::English, 0, u"Both"_s, u"Prime Minister · Zhang San"_s, u"Zhang San"_s,
       u"Leader of the Opposition"_s},
      {InterfaceLanguage::English, 1, u"Both"_s, u"Leader of the Opposition"_s, u""_s, u"只有中文"_s},
      {InterfaceLanguage::English, 2, u"Both"_s, u"只有中文"_s, u""_s, u""_s},  // as the format gives it
      {InterfaceLanguage::Chinese, 1, u"双语"_s, u"反对党领袖"_s, u""_s, u"只有中文"_s},
  };
  // Language and segment are set before each read. In English, a name that has only Chinese is
  // shown as written, and a segment without a speaker gives an empty speaker.
  for (const auto& c : cases) {
    program->Stage().SetLanguage(c.language);
    contest().Choose(c.segment);
    const StageState s = program->Stage().Current();
    const std::string where = (c.language == InterfaceLanguage::English ? "English, segment " : "Chinese, segment ") +
                              std::to_string(c.segment);
    EXPECT_EQ(s.format, c.format) << where;
    EXPECT_EQ(s.segment, c.name) << where;
    EXPECT_EQ(s.speaker, c.speaker) << where;
    EXPECT_EQ(s.nextSegment, c.next) << where;
  }
}

// In English the turn gives the shipped formats' English: a 自由辩论's sides,
// their cue and their end, and the preparation pools; the record keeps the
// names as the format shows them in Chinese, as it keeps its segments'.
TEST_F(ContestLinkTest, in_english_the_timer_and_the_stage_view_give_the_sides_and_the_pools_in_english) {
  const EnglishInterface english;
  ASSERT_TRUE(english.Loaded());
  // The program is rebuilt with the English interface, so the words the turn itself gives come in
  // English.
  program.reset();
  program = std::make_unique<Program>(dir.path(), &clock, InterfaceLanguage::English);
  program->Run();

  UseFreeDebate();
  EXPECT_EQ(timer().SegmentLabel->text(), u"Free debate"_s);
  EXPECT_EQ(timer().SideNames[0]->text(), u"▶ Affirmative"_s);
  EXPECT_EQ(timer().SideNames[1]->text(), u"Negative"_s);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(210);
  // The side's cue and its time-up come in English while the format's side names are translated
  // too.
  EXPECT_EQ(timer().AALabel1->text(), u"Affirmative: 30 seconds left"_s);
  RunSeconds(30);
  EXPECT_EQ(timer().AALabel1->text(), u"Affirmative: time is up"_s);
  const StageState debate = program->Stage().Current();
  ASSERT_EQ(debate.sides.size(), 2u);
  EXPECT_EQ(debate.sides[0].name, u"Affirmative"_s);
  EXPECT_EQ(debate.sides[1].name, u"Negative"_s);
  panel().Press(PanelButtons::Bstop);
  panel().Press(PanelButtons::Breset);
  ASSERT_EQ(Entries().size(), 2u);
  // New rows take the names as the interface showed them.
  EXPECT_EQ(Entries()[0].speaker, u"Affirmative"_s);  // new rows as the interface showed them

  contest().Use(Index(u"林肯-道格拉斯"_s));
  contest().Choose(2);  // the negative's first preparation
  // A preparation segment's label lists what is left of each team's pool.
  EXPECT_EQ(timer().SegmentLabel->text(), u"Negative prep · Prep left: Negative 4:00, Affirmative 4:00"_s);
  const StageState prep = program->Stage().Current();
  ASSERT_EQ(prep.pools.size(), 2u);
  EXPECT_EQ(prep.pools[0].name, u"Negative"_s);  // in the order of the keys
  EXPECT_EQ(prep.pools[1].name, u"Affirmative"_s);
}

TEST_F(ContestLinkTest, the_window_lists_the_segments_with_the_current_one_marked) {
  contest().OpenWindow();
  ContestWindow& w = *contest().Window();
  EXPECT_EQ(w.formats->currentText(), u"三段"_s);
  ASSERT_EQ(w.segments->count(), 3);
  EXPECT_TRUE(w.segments->item(0)->text().startsWith(u"▶ 甲（张三）"_s));
  EXPECT_EQ(w.nextLabel->text(), u"下一环节：乙  0:04"_s);
  w.nextButton->click();
  // The current segment's row is set in bold.
  EXPECT_TRUE(w.segments->item(1)->font().bold());
  w.startAtOnce->setChecked(true);
  w.nextButton->click();
  // With startAtOnce checked, Next also starts the new segment's timer.
  EXPECT_TRUE(timer().dxfTimer1->Running());  // the option starts it
  // At the last segment, the next button is disabled.
  EXPECT_FALSE(w.nextButton->isEnabled());
  // Index 0 of the combo box is "no 赛程"; choosing it leaves the list empty.
  w.formats->setCurrentIndex(0);  // no 赛程
  EXPECT_FALSE(contest().InUse());
  EXPECT_EQ(w.segments->count(), 0);
}

TEST_F(ContestLinkTest, a_free_debate_shows_both_clocks_switches_by_key_and_records_each_side) {
  contest().Use(Index(u"华语辩论赛 4 对 4"_s));
  const auto& segments =
      contest().Library().formats[static_cast<size_t>(Index(u"华语辩论赛 4 对 4"_s))].format.segments;
  int free = 0;
  while (!segments[static_cast<size_t>(free)].sides) ++free;
  contest().Choose(free);
  EXPECT_TRUE(timer().SideTimers[0]->isVisible());
  EXPECT_TRUE(timer().SideTimers[1]->isVisible());
  EXPECT_FALSE(timer().dxfTimer1->isVisible());
  EXPECT_EQ(timer().SideNames[0]->text(), u"▶ 正方"_s);
  // Both side clocks show and the main one hides. The main timer's end is 480 while each side's
  // row plans 240.
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 480);

  panel().Press(PanelButtons::Bstart);
  RunSeconds(3);
  QTest::keyClick(&timer(), Qt::Key_V);
  EXPECT_EQ(timer().SideNames[1]->text(), u"▶ 反方"_s);
  RunSeconds(2);
  const StageState s = program->Stage().Current();
  ASSERT_EQ(s.sides.size(), 2u);
  // Left times: 240 − 3 = 237 for 正方 and 240 − 2 = 238 for 反方.
  EXPECT_EQ(s.sides[0].left, 237);
  EXPECT_EQ(s.sides[1].left, 238);
  EXPECT_EQ(s.currentSide, 1);
  EXPECT_TRUE(s.sideRuns);
  panel().Press(PanelButtons::Bpause);  // both freeze
  RunSeconds(3);
  // The pause freezes both sides: three seconds later 反方 still has 238.
  EXPECT_EQ(program->Stage().Current().sides[1].left, 238);

  // Next hides the side clocks, brings back the main one, and writes one row per side, each with
  // one speech.
  EXPECT_TRUE(contest().Next());
  EXPECT_FALSE(timer().SideTimers[0]->isVisible());
  EXPECT_TRUE(timer().dxfTimer1->isVisible());
  const auto& entries = contest().Record().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(Timed(entries[0]), (contest::RecordEntry{u"自由辩论"_s, u"正方"_s, 240, 3, 0, false}));
  EXPECT_EQ(Timed(entries[1]), (contest::RecordEntry{u"自由辩论"_s, u"反方"_s, 240, 2, 0, false}));
  EXPECT_EQ(entries[0].speeches, 1);
  EXPECT_EQ(entries[1].speeches, 1);
}

TEST_F(ContestLinkTest, command_line_commands_act_as_their_keys_and_say_why_when_they_cannot) {
  contest().Use(-1);
  // An empty answer means the command ran; otherwise the answer gives the reason it was refused.
  EXPECT_EQ(Run(u"start"_s), QString());
  EXPECT_TRUE(timer().dxfTimer1->Running());
  EXPECT_TRUE(Run(u"start"_s).contains(u"不能开始"_s));
  EXPECT_EQ(Run(u"pause"_s), QString());
  EXPECT_FALSE(timer().dxfTimer1->Running());
  // Pause on a paused turn continues it.
  EXPECT_EQ(Run(u"pause"_s), QString());  // continues
  EXPECT_TRUE(timer().dxfTimer1->Running());
  // Reset is refused while the turn still runs; it works after stop.
  EXPECT_TRUE(Run(u"reset"_s).contains(u"不能复位"_s));
  EXPECT_EQ(Run(u"stop"_s), QString());
  EXPECT_EQ(Run(u"reset"_s), QString());
  // One key for a clicker: starts, then pauses and continues.
  EXPECT_EQ(Run(u"start-pause"_s), QString());
  EXPECT_TRUE(timer().dxfTimer1->Running());
  EXPECT_EQ(Run(u"start-pause"_s), QString());
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(Run(u"start-pause"_s), QString());
  EXPECT_TRUE(timer().dxfTimer1->Running());
  EXPECT_EQ(Run(u"stop"_s), QString());
  // After a stop, start-pause is refused until a reset.
  EXPECT_TRUE(Run(u"start-pause"_s).contains(u"现在不能开始"_s));
  EXPECT_EQ(Run(u"reset"_s), QString());
  // Without a 赛程 there is no next segment and no switch.
  EXPECT_TRUE(Run(u"next"_s).contains(u"没有下一环节"_s));
  EXPECT_TRUE(Run(u"switch"_s).contains(u"不能换边"_s));
  // fullscreen toggles the panel's full screen on and off.
  EXPECT_EQ(Run(u"fullscreen"_s), QString());
  EXPECT_TRUE(panel().FullScreen());
  EXPECT_EQ(Run(u"fullscreen"_s), QString());
  EXPECT_FALSE(panel().FullScreen());
  EXPECT_TRUE(Run(u"explode"_s).contains(u"未知的命令"_s));
  contest().Use(Index(u"三段"_s));
  // With a format in use, next and previous run and move the segment.
  EXPECT_EQ(Run(u"next"_s), QString());
  EXPECT_EQ(Segment(), u"乙"_s);
  EXPECT_EQ(Run(u"previous"_s), QString());
}

TEST(FormatEditorTest, ok_takes_only_a_format_and_says_where_the_fault_is) {
  // A format with a name but no segments is refused on accept, and the fault names what is
  // missing.
  FormatEditor editor("{\"name\": \"x\"}", u"x.json"_s);
  editor.accept();
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  EXPECT_TRUE(editor.fault->text().contains(u"没有环节"_s));
  editor.text->setPlainText(u"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": \"1:00\"}]}"_s);
  editor.accept();
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  ASSERT_TRUE(editor.Result());
  // A standard written as "1:00" reads as 60 seconds.
  EXPECT_EQ(editor.Result()->segments[0].standard, 60);
}

// ContestStartTest starts nothing itself, so each test can lay its files before Start.
class ContestStartTest : public ProgramFixture {};

TEST_F(ContestStartTest, an_unreadable_record_is_kept_aside_and_damaged_formats_are_told_once_without_a_box_to_close) {
  // A record file with a header the program cannot read as a record.
  const QByteArray resaved = "Segment;Speaker\r\n甲;张三\r\n";
  Put("用时记录.csv", resaved);
  QDir().mkpath(dir.filePath(u"formats"_s));
  Put("formats/broken.json", "{");
  error_box::SetHandler({});
  ModalCloser modals;
  Start();
  QCoreApplication::processEvents();

  // Starting with both faults must open no modal dialog.
  EXPECT_EQ(modals.opened, QStringList());
  const QStringList boxes = TakeBoxes();
  // One box reports both faults: the broken format file and the record renamed aside.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(u"broken.json"_s)) << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains(u"改名保留为"_s)) << boxes[0].toStdString();
  const QStringList kept = QDir(dir.path()).entryList({u"用时记录-无法读取-*.csv"_s});
  ASSERT_EQ(kept.size(), 1);
  // The renamed copy holds the record's bytes unchanged.
  EXPECT_EQ(Get(kept[0].toUtf8().constData()), resaved);

  program->Contest().OpenWindow();
  const QLabel* errors = program->Contest().Window()->errorsLabel;
  EXPECT_TRUE(errors->isVisible());
  // The 赛程 window lists the format errors as well.
  EXPECT_TRUE(errors->text().contains(u"broken.json"_s));
}

TEST_F(ContestStartTest, the_single_record_of_earlier_versions_stays_as_a_contest_of_its_own_in_the_history) {
  // The record in its older layout, with a BOM and one row.
  const QByteArray older = "\xEF\xBB\xBF环节,发言人,计划用时,实际用时,超时,到时\r\n正方一辩,张三,3:00,3:00,0:05,是\r\n";
  Put("用时记录.csv", older);
  Start();
  ContestLink& contest = program->Contest();
  // The older record is read as the contest that goes on, with its one row.
  ASSERT_EQ(contest.Record().Entries().size(), 1u);  // the latest contest goes on
  contest.Use(0);
  // Using a format then starts a file of its own and leaves the old file byte for byte as it was.
  EXPECT_NE(contest.Record().Path(), dir.filePath(u"用时记录.csv"_s));
  panel().Press(PanelButtons::Bstart);
  // Two seconds on the clock and a single tick are enough to count the run.
  clock.Advance(2000);
  timer().dxfTimer1->Tick();
  panel().Press(PanelButtons::Bstop);
  ASSERT_EQ(contest.Record().Entries().size(), 1u);
  EXPECT_EQ(Get("用时记录.csv"), older);

  RecordDialog dialog(contest.Record());
  // The dialog lists both contests, the older file second.
  ASSERT_EQ(dialog.contests->count(), 2);
  EXPECT_TRUE(dialog.contests->itemText(1).contains(u"用时记录.csv"_s));
  dialog.contests->setCurrentIndex(1);
  ASSERT_EQ(dialog.table->rowCount(), 1);
  EXPECT_EQ(dialog.table->item(0, 1)->text(), u"正方一辩"_s);
  // Column 5 adds the overtime to the actual time: 3:00 plus 0:05 gives 0:03:05.
  EXPECT_EQ(dialog.table->item(0, 5)->text(), u"0:03:05"_s);
  // An earlier contest in the dialog cannot be cleared.
  EXPECT_FALSE(dialog.clearButton->isEnabled());

  // A program started again goes on with the latest contest.
  program.reset();
  Start();
  // After a restart, the latest contest is the one just run on format 0.
  EXPECT_EQ(program->Contest().Record().Heading().format, program->Contest().Library().formats[0].format.name);
}

// Whole contests of the shipped formats, each segment run on the fake clock
// (the short ones past their time), then the record as an adjudicator gets it.
TEST_F(ContestLinkTest, a_whole_contest_is_recorded_for_the_adjudicator_and_read_back_by_a_spreadsheet) {
  // Each case names a shipped format, the record file name expected for it, and the row of a run
  // past its time with what that row reached.
  struct Case {
    QString format, file;  // the file's name
    size_t row;            // a run past its time
    QString reached;       // and what it reached
  };
  const Case cases[] = {
      {u"华语辩论赛 4 对 4"_s, u"2026-12-13 华语辩论赛 4 对 4 19-30.csv"_s, 2, u"时间到"_s},
      {u"Toastmasters"_s, u"2026-12-13 Toastmasters 19-30.csv"_s, 1, u"红牌：已达最长时间"_s},
  };
  for (const Case& c : cases) {
    // The clock is set to the same time for each case, so the file names and the start times are
    // known.
    clock.Set(19, 30, 0);
    contest().Use(Index(c.format));
    const auto& segments = contest().Library().formats[static_cast<size_t>(Index(c.format))].format.segments;
    size_t rows = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
      if (i > 0) {
        // Next must succeed between every two segments of the format.
        ASSERT_TRUE(contest().Next());
      }
      panel().Press(PanelButtons::Bstart);
      // A two-sided segment runs 5 seconds for one side and 4 for the other after the switch, so
      // it adds two rows.
      if (segments[i].sides) {
        RunSeconds(5);
        QTest::keyClick(&timer(), Qt::Key_V);
        RunSeconds(4);
        rows += 2;
      } else {
        // Other segments run 5 seconds past their standard, capped at 130. A 60 second segment
        // runs 65 and goes past, while a 180 second one stops at 130, short of its end.
        RunSeconds(static_cast<int>(std::min<long long>(segments[i].standard + 5, 130)));
        ++rows;
      }
      panel().Press(PanelButtons::Bstop);
      // Ten idle seconds between speakers make each row's start later than the one before.
      RunSeconds(10);  // between speakers
    }
    const std::vector<contest::RecordEntry> entries = Entries();
    ASSERT_EQ(entries.size(), rows) << c.format.toStdString();
    EXPECT_EQ(entries[0].order, 1);
    // Order numbers go from 1 to the number of segments; a two-sided segment's rows share one
    // number.
    EXPECT_EQ(entries.back().order, static_cast<int>(segments.size()));
    EXPECT_EQ(entries[0].started, QTime(19, 30, 0));
    EXPECT_GT(entries[1].started, entries[0].started);
    EXPECT_EQ(entries[c.row].reached, c.reached);
    // The run past its time has actual plus overtime at least its planned time.
    EXPECT_GE(entries[c.row].actual + entries[c.row].overtime, entries[c.row].planned);
    const QString path = contest().Record().Path();
    EXPECT_EQ(QFileInfo(path).fileName(), c.file);

    // Read by Python's csv module: the heading, then rows whose times a
    // spreadsheet takes as durations and whose seconds agree with them.
    const QJsonArray read = ReadBySpreadsheet(path,
                                              uR"([rows[0], rows[1], rows[2], rows[3], len(rows) - 4,
        [r for r in rows[4:] if len(r) != 16
         or not all(re.fullmatch(r'-?\d+:\d\d:\d\d', t) for t in r[4:8])
         or not re.fullmatch(r'\d\d:\d\d:\d\d', r[3])
         or any((-1 if t[0] == '-' else 1) * sum(int(x) * 60 ** (2 - i) for i, x in enumerate(t.lstrip('-').split(':')))
                != int(s) for t, s in ((r[4], r[10]), (r[5], r[11]), (r[7], r[12])))],
        [r[9] for r in rows[4:] if r[9]]])"_s);
    // The script returns seven values: three heading rows, the column names, the number of data
    // rows, the rows a spreadsheet would misread, and the non-empty speeches column. A row is
    // misread if it lacks 16 columns, if columns 4 to 7 are not [-]H:MM:SS, if column 3 is not
    // HH:MM:SS, or if columns 4, 5 and 7 disagree with the seconds in 10, 11 and 12. For example,
    // "-0:01:05" must equal -65.
    ASSERT_EQ(read.size(), 7) << c.format.toStdString();
    EXPECT_EQ(read[0].toArray(), (QJsonArray{u"赛程"_s, c.format}));
    EXPECT_EQ(read[1].toArray(), (QJsonArray{u"日期"_s, u"2026-12-13"_s}));
    EXPECT_EQ(read[2].toArray(), (QJsonArray{u"开始"_s, u"19:30:00"_s}));
    // The column names row has as many cells as Record::Columns lists.
    EXPECT_EQ(read[3].toArray().size(), contest::Record::Columns().size());
    EXPECT_EQ(read[4].toInt(), static_cast<int>(rows));
    EXPECT_EQ(read[5].toArray(), QJsonArray()) << "rows a spreadsheet would misread";
    // The 自由辩论 sides' speeches in their own column.
    EXPECT_EQ(read[6].toArray().size(), c.format.startsWith(u"华语"_s) ? 2 : 0);

    contest::Record again(path);
    ASSERT_TRUE(again.Load());
    // Loading the file again gives the same entries the contest kept.
    EXPECT_EQ(again.Entries(), entries);
  }
  // Both contests are in the history, the later first.
  const auto history = contest::RecordHistory(contest().Record().Folder(), QString());
  // The second case's format is the later contest, so it comes first in the history.
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].heading.format, u"Toastmasters"_s);
  RecordDialog dialog(contest().Record());
  ASSERT_EQ(dialog.contests->count(), 2);
  dialog.contests->setCurrentIndex(1);
  EXPECT_EQ(dialog.Shown().Heading().format, u"华语辩论赛 4 对 4"_s);
  EXPECT_FALSE(dialog.clearButton->isEnabled());  // an earlier contest is only looked at
}

TEST(RecordDialogTest, the_print_has_the_contest_and_date_for_a_title_and_a_line_to_sign) {
  QTemporaryDir dir;
  contest::Record record(dir.filePath(u"r.csv"_s));
  // A format name with a slash shows how the PDF's file name and its title treat it differently.
  record.Begin(u"华语/辩论赛"_s, QDateTime(QDate(2026, 12, 13), QTime(19, 30)));
  ASSERT_TRUE(record.Add({u"正方一辩"_s, u"张三"_s, 180, 180, 12, true, 1, QTime(19, 30, 5), u"时间到"_s}));
  // The slash becomes an underscore in the PDF's file name, while the title keeps it.
  EXPECT_EQ(RecordDialog::PdfName(record), u"华语_辩论赛 2026-12-13.pdf"_s);
  const QString pdf = dir.filePath(RecordDialog::PdfName(record));
  QString error;
  ASSERT_TRUE(RecordDialog::SavePdf(record, pdf, error)) << error.toStdString();
  QProcess text;
  text.start(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, u"-"_s});
  // The page text is read by an external tool; without it, the test is skipped rather than failed.
  if (!text.waitForFinished(20000) || text.exitCode() != 0) GTEST_SKIP() << "no pdftotext (poppler-utils)";
  const QString page = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(page.contains(u"华语/辩论赛 2026-12-13"_s)) << page.toStdString();
  EXPECT_TRUE(page.contains(u"裁判签名"_s)) << page.toStdString();
  // The total is actual plus overtime: 180 + 12 = 192 seconds, printed as 0:03:12.
  EXPECT_TRUE(page.contains(u"0:03:12"_s)) << page.toStdString();
}

TEST(FormatEditorTest, a_format_written_in_the_form_reads_back_as_it_was_with_after_kept) {
  // Every shipped format, 自由辩论 included, through the form unchanged.
  for (const contest::LoadedFormat& loaded : contest::LoadLibrary(QString()).formats) {
    FormatEditor editor(contest::WriteFormat(loaded.format), u"t.json"_s);
    EXPECT_EQ(editor.tabs->currentIndex(), 0);  // a format that reads opens in the form
    // Each segment row is made current once before accept, and the result must still equal the
    // loaded format.
    for (int row = 0; row < editor.segments->rowCount(); ++row) editor.segments->setCurrentCell(row, 0);
    editor.accept();
    ASSERT_TRUE(editor.Result()) << editor.fault->text().toStdString();
    EXPECT_EQ(*editor.Result(), loaded.format) << loaded.file.toStdString();
  }
  // A shipped format is read from the resources and then changed through the form.
  const contest::ReadResult shipped = contest::ReadFormatFile(u":/formats/toastmasters.json"_s);
  ASSERT_TRUE(shipped.format);
  FormatEditor editor(contest::WriteFormat(*shipped.format), u"t.json"_s);
  editor.name->setText(u"我的赛程"_s);
  // A cue is added to the second segment at ten seconds, and a new segment at the end.
  editor.segments->setCurrentCell(1, 0);
  editor.addCue->click();
  const int row = editor.cues->rowCount() - 1;
  editor.cues->item(row, FormatEditor::kTime)->setText(u"0:10"_s);
  editor.cues->item(row, FormatEditor::kText)->setText(u"十秒"_s);
  editor.addSegment->click();
  editor.tabs->setCurrentIndex(1);  // the form as text
  const QString json = editor.text->toPlainText();
  // The cue is written with "after" as entered in the form, and no sound appears that the user did
  // not pick.
  EXPECT_TRUE(json.contains(u"\"after\": \"0:10\""_s)) << json.toStdString();
  EXPECT_FALSE(json.contains(u"tada"_s)) << "no sound the user did not choose";
  // A trailing brace breaks the JSON, so going back to the form is refused and the fault is shown.
  editor.text->setPlainText(json + u"}"_s);
  editor.tabs->setCurrentIndex(0);
  EXPECT_EQ(editor.tabs->currentIndex(), 1) << "a text that does not read stays, its fault shown";
  EXPECT_FALSE(editor.fault->text().isEmpty());
  editor.text->setPlainText(json);
  editor.tabs->setCurrentIndex(0);
  editor.accept();
  ASSERT_TRUE(editor.Result());
  const contest::Format& made = *editor.Result();
  EXPECT_EQ(made.name, u"我的赛程"_s);
  EXPECT_EQ(made.segments.size(), shipped.format->segments.size() + 1);
  // The new cue comes back at 10 seconds with its text, and the format survives a write and a
  // parse unchanged.
  EXPECT_EQ(made.segments[1].cues[0], (TurnCue{10, u"十秒"_s, {}, false, {}, true}));
  EXPECT_EQ(contest::ParseFormat(contest::WriteFormat(made), u"t.json"_s).format, made);
}

TEST(FormatEditorTest, a_shipped_format_cannot_be_deleted) {
  contest::Library library = contest::LoadLibrary(QString());
  // Passing the library entry tells the editor which file the format came from, and that a shipped
  // one cannot be deleted.
  FormatEditor editor(contest::WriteFormat(library.formats[0].format), u"x.json"_s, library.formats[0]);
  editor.deleteButton->click();
  EXPECT_TRUE(editor.fault->text().contains(u"不能删除"_s)) << editor.fault->text().toStdString();
  EXPECT_FALSE(editor.Deleted());
}

TEST(RecordDialogTest, the_record_prints_to_a_pdf_and_shows_as_a_table) {
  QTemporaryDir dir;
  contest::Record record(dir.filePath(u"r.csv"_s));
  // Markup in a segment's name checks the escaping in the HTML.
  ASSERT_TRUE(record.Add({u"<甲>"_s, {}, 60, 65, 5, true}));
  RecordDialog dialog(record);
  EXPECT_EQ(dialog.table->rowCount(), 1);
  // Column 5 shows actual plus overtime: 65 + 5 = 70 seconds, printed as 0:01:10.
  EXPECT_EQ(dialog.table->item(0, 5)->text(), u"0:01:10"_s);
  EXPECT_TRUE(RecordDialog::Html(record).contains(u"&lt;甲&gt;"_s));

  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(u"r.pdf"_s));
  RecordDialog::Print(record, printer);
  QFile pdf(dir.filePath(u"r.pdf"_s));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // A PDF file begins with the bytes %PDF.
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));

  // Enter closes the window, never clears it.
  EXPECT_TRUE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->isDefault());
  // Every other button has autoDefault off, so Enter can only reach Close and never triggers
  // clear.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    EXPECT_TRUE(button->isDefault() || !button->autoDefault()) << button->text().toStdString();

  // 清空 asks first, and keeps the old file beside the new one.
  auto clearAnswering = [&](QMessageBox::StandardButton answer) {
    // The closer answers the confirmation box; each click must ask exactly one question.
    const ModalCloser answering(answer);
    dialog.clearButton->click();
    EXPECT_EQ(answering.opened.size(), 1);
  };
  // Answering No keeps the row.
  clearAnswering(QMessageBox::No);
  EXPECT_EQ(dialog.table->rowCount(), 1);
  const QByteArray before = record.Csv();
  // Answering Yes empties the record and keeps the old file under a -清空前- name, byte for byte,
  // named in the dialog's note.
  clearAnswering(QMessageBox::Yes);
  EXPECT_EQ(dialog.table->rowCount(), 0);
  EXPECT_TRUE(record.Entries().empty());
  const QStringList kept = QDir(dir.path()).entryList({u"r-清空前-*.csv"_s});
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(dialog.note->text().contains(kept[0]));
  QFile old(dir.filePath(kept[0]));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), before);
}

TEST_F(ContestLinkTest, a_cleared_record_does_not_get_the_run_on_the_clock_back_unless_it_goes_on) {
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  panel().Press(PanelButtons::Bstop);
  ASSERT_EQ(Entries().size(), 1u);
  QString keptAs;
  // Clear empties the stopped run's row; the reset after it must not bring the row back.
  ASSERT_TRUE(contest().Record().Clear(keptAs));

  panel().Press(PanelButtons::Breset);
  EXPECT_TRUE(Entries().empty());

  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bstop);
  // A new run after the clear is recorded as usual.
  EXPECT_EQ(Entries().size(), 1u);  // a new run is recorded as ever
}

TEST_F(ContestLinkTest, reading_the_formats_again_keeps_the_one_in_use_and_its_run_in_the_record) {
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  panel().Press(PanelButtons::Bpause);
  // Sorted before ours: the place in the list that was ours names it now.
  Put("formats/a.json", R"({"name": "甲乙", "segments": [{"name": "别的", "standard": 9}]})");

  contest().Reload();
  // The pause key continues the paused run after the reload.
  panel().Press(PanelButtons::Bpause);
  RunSeconds(1);
  panel().Press(PanelButtons::Bstop);

  EXPECT_EQ(Segment(), u"甲"_s);
  // After the reload, the run's single row still belongs to 甲 of 三段.
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].segment, u"甲"_s);
}

TEST_F(ContestLinkTest, setup_cancel_keeps_the_segment_and_its_running_turn_and_ok_stores_only_the_single_turn) {
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  setup().show();
  // The setup dialog says a 赛程 is in use.
  EXPECT_TRUE(setup().AAText1->text().contains(u"赛程「三段」"_s)) << setup().AAText1->text().toStdString();

  setup().FlatButton1Click();  // mid-speech

  // Cancel mid-speech keeps the segment's end of 3, the countdown, and the running timer.
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 3);
  EXPECT_EQ(timer().dxfTimer1->IncrementStyle(), isBack);
  EXPECT_TRUE(timer().dxfTimer1->Running());
  // The options in effect carry the segment's warning of 0, not the stored 30.
  EXPECT_EQ(setup().Options().AlarmTotal(), 0);

  setup().show();
  setup().tmd->SetValue(150);
  setup().button1Click();

  const IniFile stored(dir.filePath(u"vantorel.ini"_s));
  // OK writes the stored single turn's values and the dialog's own option, not the running
  // segment's, and the running segment keeps its end of 3.
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"bzm"_s, -1), 7);
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"bzs"_s, -1), 0);
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"bjs"_s, -1), 30);
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"tmd"_s, -1), 150);  // the dialog's own options are stored
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 3);

  contest().Use(-1);
  EXPECT_FALSE(setup().AAText1->text().contains(u"赛程"_s));
  // Leaving the 赛程 brings back the stored 7 minutes and drops the note from the setup dialog.
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 7 * 60);
}

// The 赛程 window's buttons with what a user would do in the dialogs they
// open: the editor's text replaced and taken, and a question answered.
class DialogAnswers {
 public:
  // When the editor opens, its JSON is replaced and accepted; when a message box asks, the given
  // answer is clicked and the question noted. Any other dialog is closed.
  DialogAnswers(std::optional<QByteArray> edited, QMessageBox::StandardButton answer) {
    QObject::connect(&timer_, &QTimer::timeout, [this, edited, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* editor = qobject_cast<FormatEditor*>(modal); editor && edited) {
        editor->tabs->setCurrentIndex(1);  // the JSON view
        editor->text->setPlainText(QString::fromUtf8(*edited));
        editor->accept();
      } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(answer)) {
        asked << box->text();
        box->button(answer)->click();
      } else if (modal) {
        modal->close();
      }
    });
    timer_.start(0);
  }
  QStringList asked;

 private:
  QTimer timer_;
};

// Renamed and shortened: what the file of the format in use may become
// while a segment runs.
const char kRenamed[] =
    R"({"name": "三段", "segments": [{"name": "子", "standard": 9}, {"name": "丑", "standard": 9}]})";

TEST_F(ContestLinkTest, reading_the_formats_again_mid_segment_keeps_the_segment_its_name_and_its_place) {
  // Each case starts at a segment and changes the format's file while that segment runs: renamed,
  // cut short below the segment, or removed.
  const struct {
    const char* what;
    int segment;
    QByteArray file;  // the format's file as the reload finds it
  } cases[] = {
      {"renamed", 0, kRenamed},
      {"shortened below the segment", 2, kRenamed},
      {"removed", 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case puts the original file back and picks the format again, so the cases do not depend
    // on one another.
    Put("formats/three.json", kThree);
    contest().Reload();
    contest().Use(Index(u"三段"_s));
    contest().Choose(c.segment);
    const QString name = Segment();
    const size_t before = Entries().size();
    panel().Press(PanelButtons::Bstart);
    RunSeconds(1);
    if (c.file.isEmpty())
      QFile::remove(dir.filePath(u"formats/three.json"_s));
    else
      Put("formats/three.json", c.file);

    contest().Reload();
    RunSeconds(1);
    panel().Press(PanelButtons::Bstop);

    // In every case the running segment keeps its name and its 2 seconds, writes one new row under
    // that name, and keeps its place in the list.
    EXPECT_EQ(Segment(), name);
    EXPECT_EQ(timer().dxfTimer1->Elapsed(), 2);
    ASSERT_EQ(Entries().size(), before + 1);
    EXPECT_EQ(Entries().back().segment, name);
    EXPECT_EQ(contest().HasPrevious(), c.segment > 0);
    panel().Press(PanelButtons::Breset);
  }
}

TEST_F(ContestLinkTest, editing_the_format_in_use_mid_speech_asks_when_and_never_starts_the_contest_over) {
  contest().OpenWindow();
  // 乙 runs for two seconds before the format is edited.
  contest().Next();
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  const QByteArray edited =
      R"({"name": "三段", "segments": [{"name": "甲", "standard": 3}, {"name": "乙二", "standard": 6}, {"name": "丁", "standard": 7}]})";
  {
    // Answering No applies the edit only after the current segment ends.
    DialogAnswers after(edited, QMessageBox::No);  // 本环节结束后应用
    contest().Window()->editButton->click();
    EXPECT_EQ(after.asked.size(), 1);
  }
  EXPECT_EQ(Segment(), u"乙"_s);
  EXPECT_TRUE(timer().dxfTimer1->Running());
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 4);
  // 乙 keeps its end of 4 and keeps running, but the next segment is already the edited format's
  // third.
  EXPECT_EQ(contest().Following()->name, u"丁"_s);  // the edited format's next
  RunSeconds(1);
  EXPECT_TRUE(contest().Next());
  EXPECT_EQ(Segment(), u"丁"_s);
  // Leaving 乙 writes its row as planned 4, actual 3.
  EXPECT_EQ(Timed(Entries().back()), (contest::RecordEntry{u"乙"_s, {}, 4, 3, 0, false}));

  contest().Choose(1);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  {
    DialogAnswers now(
        R"({"name": "三段", "segments": [{"name": "甲", "standard": 3}, {"name": "乙三", "standard": 8}]})",
        QMessageBox::Yes);  // 现在应用
    // Answering Yes applies the edit now: the segment takes its edited name and end of 8 at once,
    // keeping the 2 seconds used and pausing.
    contest().Window()->editButton->click();
    EXPECT_EQ(now.asked.size(), 1);
  }
  EXPECT_EQ(Segment(), u"乙三"_s);
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 8);
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 2);  // the time so far kept, paused
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::Bpause)->text(), TurnController::ContinueCaption());
}

class ContestRestartTest : public ContestLinkTest {
 protected:
  // The program ends without a word, as when killed, and starts again.
  void Restart() {
    // Pumping events first lets the last second's save run before the program is torn down.
    QCoreApplication::processEvents();  // the second's save
    program.reset();
    Start();
    QCoreApplication::processEvents();
  }
};

TEST_F(ContestRestartTest, a_contest_comes_back_after_a_restart_at_its_segment_with_the_time_used_paused) {
  contest().Next();
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);  // 乙, two seconds into the speech

  Restart();

  // After the restart 乙 comes back with its 2 seconds, paused, and the prompt says what was
  // resumed.
  EXPECT_EQ(Segment(), u"乙"_s);
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 2);
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::Bpause)->text(), TurnController::ContinueCaption());
  EXPECT_EQ(timer().AALabel1->text(), u"已恢复：第2环节「乙」，已用 0:02，已暂停，按继续接着计时"_s);
  panel().Press(PanelButtons::Bpause);  // 继续
  // Continuing hides the resume prompt.
  EXPECT_FALSE(timer().AALabel1->isVisible());
  RunSeconds(2);
  EXPECT_EQ(timer().AALabel1->text(), u"时间到了！"_s);
  ASSERT_EQ(Entries().size(), 1u) << "the speech's row taken up again";
  // Two more seconds reach 乙's end of 4, and the speech's row is the one taken up again.
  EXPECT_EQ(Timed(Entries()[0]), (contest::RecordEntry{u"乙"_s, {}, 4, 4, 0, true}));

  contest().Use(-1);  // no 赛程: nothing to come back
  Restart();
  // With no 赛程 in use before the restart, nothing is restored.
  EXPECT_FALSE(contest().InUse());
}

// In English the prompt line, the marks and the refusals the program writes
// are English; the names from the contest's format stay as written.
TEST_F(ContestRestartTest, in_english_the_turn_taken_up_again_and_the_refusals_are_told_in_english) {
  const EnglishInterface english;
  ASSERT_TRUE(english.Loaded());
  contest().Next();
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);

  Restart();

  // The resume prompt is in English while the segment's name stays as the format wrote it.
  EXPECT_EQ(timer().AALabel1->text(), u"Resumed #2 “乙”, 0:02 used; paused: press Continue"_s);
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::Bpause)->text(), u"&Continue"_s);
  const struct {
    const char* command;
    const char* says;
  } refusals[] = {
      {"explode", "Unknown command: explode"},
      {"start", "Cannot start now: the turn is running, or waits for a reset."},
      {"reset", "Cannot reset now: the turn is still going."},
      {"switch", "Cannot switch now: not a free debate, or the other side has no time left."},
      {"poi", "No point of information now: no speech under way that takes one."},
  };
  // Each refusal must equal the English text exactly.
  for (const auto& r : refusals) EXPECT_EQ(Run(QString::fromLatin1(r.command)), QString::fromUtf8(r.says));
}

TEST_F(ContestLinkTest, in_english_the_point_of_information_is_refused_and_marked_in_english) {
  const EnglishInterface english;
  ASSERT_TRUE(english.Loaded());
  contest().Use(Index(u"英国议会制"_s));
  panel().Press(PanelButtons::Bstart);
  // The first minute of the speech is protected, so a point of information is refused.
  EXPECT_EQ(Run(u"poi"_s), u"Protected time: no point of information now."_s);
  RunSeconds(60);
  EXPECT_EQ(Run(u"poi"_s), QString());
  RunSeconds(5);
  auto* label = timer().findChild<QLabel*>(u"PoiLabel"_s);
  ASSERT_NE(label, nullptr);
  // Five seconds into a 15 second point, the label shows it open with 0:10 left.
  EXPECT_EQ(label->text(), u"□ POI open  POI 0:10"_s);
}

TEST_F(ContestRestartTest, a_contest_killed_before_its_first_row_goes_on_in_its_own_record) {
  panel().Press(PanelButtons::Bstart);
  // 甲 reaches its 3 second end, so the contest in use has one row on file.
  RunSeconds(3);  // an earlier contest, its one speech on file
  const QString earlier = contest().Record().Path();
  // A minute on the clock before Use gives the next contest a later start than the earlier one.
  clock.Advance(60'000);
  contest().Use(Index(u"三段"_s));
  const QString path = contest().Record().Path();
  const contest::RecordHeading heading = contest().Record().Heading();
  panel().Press(PanelButtons::Bstart);
  // One second into the new contest's first speech there is no row yet when the program stops.
  RunSeconds(1);

  Restart();

  // The restart goes on in the new contest's file, with the same heading.
  EXPECT_EQ(contest().Record().Path(), path);
  EXPECT_EQ(contest().Record().Heading(), heading);
  panel().Press(PanelButtons::Bpause);  // 继续
  RunSeconds(2);
  ASSERT_EQ(Entries().size(), 1u);
  // Two more seconds after continuing give the one row of 甲, with actual 3 and time-up set.
  EXPECT_EQ(Timed(Entries()[0]), (contest::RecordEntry{u"甲"_s, u"张三"_s, 3, 3, 0, true}));
  contest::Record other(earlier);
  ASSERT_TRUE(other.Load());
  EXPECT_EQ(other.Entries().size(), 1u) << "the earlier contest's file is left as it was";
}

TEST_F(ContestRestartTest, a_speech_taken_up_again_keeps_the_time_of_day_it_began) {
  panel().Press(PanelButtons::Bstart);
  const ClockSample now = clock.Now();
  const QTime began(now.wall.hour, now.wall.minute, now.wall.second);
  RunSeconds(1);
  panel().Press(PanelButtons::Bpause);
  // Ninety seconds of pause pass before the stop.
  clock.Advance(90'000);  // a long pause, then the program stops

  Restart();

  panel().Press(PanelButtons::Bpause);  // 继续
  RunSeconds(2);
  ASSERT_EQ(Entries().size(), 1u);
  // The row's start time is when the speech began, not when it was continued.
  EXPECT_EQ(Entries()[0].started.toString().toStdString(), began.toString().toStdString());
}

TEST_F(ContestRestartTest, a_free_debate_comes_back_with_each_sides_time) {
  UseFreeDebate();
  panel().Press(PanelButtons::Bstart);
  RunSeconds(3);
  QTest::keyClick(&timer(), Qt::Key_V);
  RunSeconds(2);

  Restart();

  const TwoSideTurn& sides = contest().Sides();
  EXPECT_EQ(contest().Current()->name, u"自由辩论"_s);
  // Each side's used time and the speaking side come back with the debate.
  EXPECT_EQ(sides.Used(0), 3);
  EXPECT_EQ(sides.Used(1), 2);
  EXPECT_EQ(sides.Current(), 1);
  EXPECT_TRUE(timer().SideTimers[1]->isVisible());
  panel().Press(PanelButtons::Bpause);
  RunSeconds(1);
  // Continuing adds the second to the side that was speaking.
  EXPECT_EQ(sides.Used(1), 3);
}

TEST_F(ContestRestartTest, a_run_file_that_cannot_be_read_is_kept_aside_and_told_once) {
  program.reset();
  // A run file cut off in the middle of its JSON.
  Put("赛程进度.json", "{\"version\": 1, \"format\": ");
  error_box::SetHandler({});
  ModalCloser modals;
  Start();
  QCoreApplication::processEvents();

  EXPECT_EQ(modals.opened, QStringList());
  const QStringList boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(u"赛程进度"_s)) << boxes[0].toStdString();
  // The file is kept aside under a -无法读取- name with its bytes unchanged, told in one box, and no
  // 赛程 is in use afterwards.
  const QStringList kept = QDir(dir.path()).entryList({u"赛程进度-无法读取-*.json"_s});
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(Get(kept[0].toUtf8().constData()), QByteArray("{\"version\": 1, \"format\": "));
  EXPECT_FALSE(contest().InUse());
}

}  // namespace

namespace {

// Each pool's seconds left as the stage view has them.
std::map<QString, long long> PoolsOnStage(Program& program) {
  // Pools are keyed by name, so the comparison does not depend on their order on the stage view.
  std::map<QString, long long> pools;
  for (const StageState::Pool& pool : program.Stage().Current().pools) pools[pool.name] = pool.left;
  return pools;
}

TEST_F(ContestRestartTest, a_teams_preparation_runs_from_its_pool_across_segments_pauses_resets_and_a_restart) {
  contest().Use(Index(u"林肯-道格拉斯"_s));
  contest().Choose(2);  // the negative's first preparation
  ASSERT_EQ(contest().Current()->prep, u"反方"_s);
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 240);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(30);
  panel().Press(PanelButtons::Bpause);
  RunSeconds(10);  // the wall clock runs on, the pool does not
  panel().Press(PanelButtons::Bpause);
  RunSeconds(20);
  // 30 + 20 running seconds take 50 from the negative's 240, leaving 190; the 10 paused seconds
  // count nothing.
  EXPECT_EQ(PoolsOnStage(*program), (std::map<QString, long long>{{u"正方"_s, 240}, {u"反方"_s, 190}}));
  EXPECT_TRUE(timer().SegmentLabel->text().contains(u"反方 3:10"_s)) << timer().SegmentLabel->text().toStdString();
  panel().Press(PanelButtons::Bstop);  // the team stops
  contest().Next();
  // Outside a preparation segment, the stage view lists no pools.
  EXPECT_TRUE(PoolsOnStage(*program).empty()) << "shown only while a preparation is on";
  contest().OpenWindow();
  // Row 7 of the list shows what is left of the pool, 3:10.
  EXPECT_TRUE(contest().Window()->segments->item(7)->text().contains(u"  3:10"_s))
      << "the 赛程 list shows what is left of the pool: "
      << contest().Window()->segments->item(7)->text().toStdString();

  // The affirmative's preparation starts from its own whole pool of 240.
  contest().Choose(5);  // the affirmative's: its own pool, whole
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 240);
  contest().Choose(7);  // the negative's next: what is left
  // The negative's next preparation starts from what is left, 190.
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 190);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(10);

  Restart();  // the pool's use is the contest's: it comes back with it

  // The restart brings back the 10 seconds used and the end of 190.
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 10);
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 190);
  panel().Press(PanelButtons::Bpause);  // 继续
  RunSeconds(5);
  panel().Press(PanelButtons::Bstop);
  panel().Press(PanelButtons::Breset);
  // 15 seconds were used in all, so the reset leaves 190 − 15 = 175.
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 175) << "a reset keeps what was used";
  EXPECT_EQ(PoolsOnStage(*program), (std::map<QString, long long>{{u"正方"_s, 240}, {u"反方"_s, 175}}));

  // The record keeps each preparation's use, planned as what was left.
  std::vector<std::pair<long long, long long>> preps;
  // Rows with prep set are preparations, paired here as planned time and time taken from the pool.
  for (const contest::RecordEntry& e : Entries())
    if (e.prep >= 0) preps.emplace_back(e.planned, e.prep);
  // First preparation: planned 240, used 50. Second: planned 190, used 15.
  EXPECT_EQ(preps, (std::vector<std::pair<long long, long long>>{{240, 50}, {190, 15}}));
}

TEST_F(ContestLinkTest, a_pool_runs_out_with_its_time_up_and_previous_takes_the_preparation_up_once) {
  contest().Use(Index(u"公共论坛"_s));
  contest().Choose(3);  // 正方准备, 3:00
  panel().Press(PanelButtons::Bstart);
  RunSeconds(20);
  contest().Next();
  contest().Previous();  // a stray next: the same preparation, counted once
  // After the stray Next and Previous the same preparation comes back with its 20 seconds, against
  // an end of 180.
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 20);
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 180);
  panel().Press(PanelButtons::Bpause);
  RunSeconds(170);
  // 20 + 170 go past the 180 in the pool, so the timer stops at the empty pool and says so.
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(timer().AALabel1->text(), u"准备时间用完"_s);
  contest().Choose(8);  // 正方准备 again: nothing left
  // 正方's next preparation finds nothing left, while 反方 still has its whole 180.
  EXPECT_EQ(PoolsOnStage(*program), (std::map<QString, long long>{{u"正方"_s, 0}, {u"反方"_s, 180}}));
}

TEST_F(ContestLinkTest, a_point_of_information_is_refused_in_protected_time_and_runs_fifteen_seconds_after) {
  contest().Use(Index(u"英国议会制"_s));
  auto stage = [this] { return program->Stage().Current(); };
  EXPECT_EQ(stage().poiState, u"protected"_s);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(59);
  EXPECT_EQ(stage().poiState, u"protected"_s);
  // At 59 seconds a point of information is still refused.
  EXPECT_EQ(Run(u"poi"_s), u"现在是受保护时间，不能提问。"_s);
  EXPECT_EQ(stage().poi, -1);
  RunSeconds(1);  // 1:00: open
  EXPECT_EQ(stage().poiState, u"open"_s);
  auto* label = timer().findChild<QLabel*>(u"PoiLabel"_s);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), u"□ 可以提问"_s);
  EXPECT_EQ(Run(u"poi"_s), QString());
  // At one minute a point can be offered, and it starts with 15 seconds.
  EXPECT_EQ(stage().poi, 15);
  RunSeconds(5);
  EXPECT_EQ(label->text(), u"□ 可以提问  提问 0:10"_s);
  QTest::keyClick(&timer(), Qt::Key_O);  // the key ends it
  QCoreApplication::processEvents();
  // The O key ends the running point at once, and a second press starts a new one.
  EXPECT_EQ(stage().poi, -1);
  QTest::keyClick(&timer(), Qt::Key_O);
  QCoreApplication::processEvents();
  RunSeconds(14);
  // After 14 of the new point's 15 seconds, 1 is left.
  EXPECT_EQ(stage().poi, 1);
  RunSeconds(1);  // fifteen seconds: over
  EXPECT_EQ(stage().poi, -1);
  EXPECT_EQ(label->text(), u"□ 可以提问"_s);
  // The speech has run 60 + 5 + 14 + 1 = 80 seconds, so 360 − 80 more bring it to 6:00, where the
  // time is protected again.
  RunSeconds(360 - 80);  // 6:00: protected again
  EXPECT_EQ(stage().poiState, u"protected"_s);
  RunSeconds(60);  // the speech's time is over: no state to show
  EXPECT_EQ(stage().poiState, QString());
  // Once the speech's time is over, there is no state to show and a point is no longer available.
  EXPECT_FALSE(program->Available(RemoteCommand::Poi));
}

}  // namespace

// Bilingual, as the shipped formats are written; the second segment leaves
// its time-up to the program.
const char kBilingual[] = R"({"name": {"zh": "双语", "en": "Both"}, "segments": [
  {"name": {"zh": "首相", "en": "Prime Minister"}, "speaker": {"zh": "张三", "en": "Zhang San"}, "standard": 3,
   "timeUpText": {"zh": "红牌：已达最长时间", "en": "Red: maximum reached"},
   "cues": [{"after": 1, "text": {"zh": "绿牌：已达最短时间", "en": "Green: minimum reached"}, "colour": "green"}]},
  {"name": {"zh": "反对党领袖", "en": "Leader of the Opposition"}, "standard": 4,
   "cues": [{"after": 1, "text": {"zh": "可以提问", "en": "Points open"}}]}]})";

// In English the format's own English is what the timer window, the stage
// view and new rows of the record get; the record's own words stay stored.
TEST_F(ContestLinkTest, in_english_a_formats_names_cues_and_time_up_are_shown_and_recorded_in_english) {
  const EnglishInterface english;
  ASSERT_TRUE(english.Loaded());
  Put("formats/both.json", kBilingual);
  program.reset();
  // The program starts in English with the bilingual format in place.
  Start(InterfaceLanguage::English);
  contest().Use(Index(u"双语"_s));
  EXPECT_EQ(timer().SegmentLabel->text(), u"Prime Minister · Zhang San"_s);
  // The record's heading takes the format's English name.
  EXPECT_EQ(contest().Record().Heading().format, u"Both"_s);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  // The cue at one second gives its English text to the prompt and to the stage view alike.
  EXPECT_EQ(timer().AALabel1->text(), u"Green: minimum reached"_s);
  EXPECT_EQ(program->Stage().Current().prompt, u"Green: minimum reached"_s);
  RunSeconds(2);
  // At 3 seconds the format's own time-up text, in English, shows.
  EXPECT_EQ(timer().AALabel1->text(), u"Red: maximum reached"_s);
  EXPECT_EQ(program->Stage().Current().prompt, u"Red: maximum reached"_s);

  ASSERT_TRUE(contest().Next());
  EXPECT_EQ(timer().SegmentLabel->text(), u"Leader of the Opposition"_s);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bstop);
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_EQ(Entries()[0].segment, u"Prime Minister"_s);
  EXPECT_EQ(Entries()[0].speaker, u"Zhang San"_s);
  EXPECT_EQ(Entries()[0].reached, u"时间到"_s);  // the record's own word, shown in English by the record
  EXPECT_EQ(Entries()[1].segment, u"Leader of the Opposition"_s);
  // 乙 stopped after 2 seconds, past its cue at 1 second, so its row's reached text is that cue's
  // English text.
  EXPECT_EQ(Entries()[1].reached, u"Points open"_s);
  panel().Press(PanelButtons::Breset);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(4);
  // The second segment has no time-up text of its own, so at its 4 second end the program's own
  // words show, in English.
  EXPECT_EQ(timer().AALabel1->text(), u"Time is up!"_s);  // the program's own, in English too

  panel().Press(PanelButtons::Breset);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  QCoreApplication::processEvents();  // the second's save
  program.reset();
  Start(InterfaceLanguage::English);
  // After the restart, the resume prompt and the segment label use the format's English name.
  EXPECT_EQ(timer().AALabel1->text(), u"Resumed #2 “Leader of the Opposition”, 0:02 used; paused: press Continue"_s);
  EXPECT_EQ(timer().SegmentLabel->text(), u"Leader of the Opposition"_s);
}

// A British Parliamentary speech taken up past its protected first minute
// says at once that points may be offered, as before the restart.
TEST_F(ContestLinkTest, a_speech_taken_up_after_a_restart_says_at_once_whether_points_may_be_offered) {
  contest().Use(Index(u"英国议会制"_s));
  panel().Press(PanelButtons::Bstart);
  // Ninety seconds is past the protected first minute, so points are open.
  RunSeconds(90);
  EXPECT_EQ(timer().PoiLabel->text(), u"□ 可以提问"_s);
  panel().Press(PanelButtons::Bpause);
  QCoreApplication::processEvents();  // the pause's save
  program.reset();
  Start();
  // The restart shows points as open at once, without waiting for a tick.
  EXPECT_EQ(timer().PoiLabel->text(), u"□ 可以提问"_s);
}

// Policy's negative preparation, part used: every row of its pool says what
// is left as soon as the clock pauses or stops, as the timer window does.
TEST_F(ContestLinkTest, the_lists_preparation_rows_show_what_is_left_of_their_pool_at_a_pause_and_a_stop) {
  contest().Use(Index(u"政策性辩论"_s));
  contest().OpenWindow();
  QListWidget& list = *contest().Window()->segments;
  // Steps through the segments until the current one is the negative's preparation.
  int prep = 0;
  while (contest().Current()->prep != u"反方"_s) contest().Choose(++prep);
  const auto rows = [&list] {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
      if (list.item(i)->text().contains(u"反方准备"_s)) texts << list.item(i)->text();
    return texts;
  };
  const auto allSay = [&rows](const QString& left) {
    const QStringList texts = rows();
    for (const QString& text : texts)
      if (!text.contains(u"反方准备  "_s + left)) return texts.join(u" | "_s).toStdString();
    return std::string();
  };
  // The negative has at least two preparation rows, so every row of the pool is checked, not just
  // one.
  ASSERT_GE(rows().size(), 2);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(5);
  panel().Press(PanelButtons::Bpause);
  // 5 seconds taken from 8:00 leave 7:55 on every row at the pause.
  EXPECT_EQ(allSay(u"7:55"_s), "") << "paused";
  panel().Press(PanelButtons::Bpause);  // 继续
  RunSeconds(17);
  panel().Press(PanelButtons::Bstop);
  // 5 + 17 = 22 seconds leave 7:38 at the stop.
  EXPECT_EQ(allSay(u"7:38"_s), "") << "stopped";
  EXPECT_TRUE(contest().Next());
  // Leaving the segment keeps the same remainder on every row.
  EXPECT_EQ(allSay(u"7:38"_s), "") << "left";
}

// Another format chosen in the list mid-contest is asked about first, and
// no by default keeps the contest and its speech as they were.
TEST_F(ContestLinkTest, choosing_another_format_mid_contest_asks_first_and_cancel_keeps_the_contest) {
  contest().OpenWindow();
  QComboBox& formats = *contest().Window()->formats;
  contest().Next();
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bpause);
  // Combo index 0 is "no 赛程", so a format's combo index is its library index + 1.
  const int policy = Index(u"政策性辩论"_s) + 1;  // after （不用赛程）
  {
    ModalCloser cancel(QMessageBox::Cancel);
    formats.setCurrentIndex(policy);
    // Cancel keeps the contest, its paused speech, and the combo box's choice of 三段.
    EXPECT_EQ(cancel.opened, QStringList{u"结束当前赛程「三段」并改用「政策性辩论」？"_s});
  }
  EXPECT_EQ(contest().RunUnderWay().InUse().name, u"三段"_s);
  EXPECT_EQ(Segment(), u"乙"_s);
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 2);
  EXPECT_EQ(formats.currentText(), u"三段"_s);
  {
    // Yes to the question puts the new format in use.
    ModalCloser change(QMessageBox::Yes);  // 改用
    formats.setCurrentIndex(policy);
    EXPECT_EQ(change.opened.size(), 1);
  }
  EXPECT_EQ(contest().RunUnderWay().InUse().name, u"政策性辩论"_s);
  {
    // Nothing has counted yet in the new format, so going to no 赛程 asks no question.
    ModalCloser none;  // nothing of it has counted yet: nothing to ask
    formats.setCurrentIndex(0);
    EXPECT_EQ(none.opened, QStringList());
  }
  EXPECT_FALSE(contest().InUse());
}

// The format editor's 新建 starts from a format in the interface's language.
TEST_F(ContestLinkTest, in_english_a_new_format_starts_with_english_names) {
  const EnglishInterface english;
  ASSERT_TRUE(english.Loaded());
  contest().OpenWindow();
  QString offered;
  QTimer look;
  // The editor's JSON is read once as offered, then again after two sides are turned on so the
  // sides' names show too, and the editor is rejected so nothing is saved.
  QObject::connect(&look, &QTimer::timeout, [&offered] {
    if (auto* editor = qobject_cast<FormatEditor*>(QApplication::activeModalWidget())) {
      editor->tabs->setCurrentIndex(1);
      offered = editor->text->toPlainText();
      editor->tabs->setCurrentIndex(0);
      editor->sides->setChecked(true);  // made a 自由辩论: its sides are named too
      editor->tabs->setCurrentIndex(1);
      offered += editor->text->toPlainText();
      editor->reject();
    }
  });
  look.start(0);
  contest().Window()->newButton->click();
  ASSERT_FALSE(offered.isEmpty());
  // No Chinese may appear in what the new format offers, and its usual names must be in English.
  EXPECT_FALSE(HoldsChinese(offered)) << offered.toStdString();
  for (const QString& text : {u"New format"_s, u"First segment"_s, u"30 seconds left"_s, u"Affirmative"_s})
    EXPECT_TRUE(offered.contains(text)) << text.toStdString();
}
