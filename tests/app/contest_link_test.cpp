#include "app/contest_link.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "program_fixture.h"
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

class ContestLinkTest : public ProgramFixture {
 protected:
  ContestLinkTest() {
    QDir().mkpath(dir.filePath(u"formats"_s));
    Put("formats/three.json", kThree);
    Put("vantorel.ini", "[info]\r\nbzm=7\r\nbjs=30\r\n");
    Start();
    contest().Use(Index(u"三段"_s));
  }
  ContestLink& contest() { return program->Contest(); }
  int Index(const QString& name) {
    const auto& formats = contest().Library().formats;
    for (size_t i = 0; i < formats.size(); ++i)
      if (formats[i].format.name == name) return static_cast<int>(i);
    return -1;
  }
  void RunSeconds(int seconds) {
    for (int i = 0; i < seconds * 4; ++i) {
      clock.Advance(250);
      // As the ticker does: only a running timer is woken.
      for (TdxfTimer* t : {timer().dxfTimer1, timer().dxfTimer2, timer().SideTimers[0], timer().SideTimers[1]})
        if (t->Running()) t->Tick();
    }
  }
  QString Segment() { return contest().Current() ? contest().Current()->name : QString(); }
  // A command as the command line sends it, answered once it has run.
  QString Run(const QString& name) {
    std::optional<QString> answered;
    program->Queue(name, [&answered](bool, const QString& text) { answered = text; });
    for (int i = 0; i < 1000 && !answered; ++i) QCoreApplication::processEvents();
    return answered.value_or(u"no answer"_s);
  }
  // The shipped 华语辩论赛 at its 自由辩论.
  void UseFreeDebate() {
    contest().Use(Index(u"华语辩论赛 4 对 4"_s));
    contest().Choose(FreeDebate());
  }
  const std::vector<contest::RecordEntry>& Entries() { return contest().Record().Entries(); }
  // The segment of the format in use that has two sides.
  int FreeDebate() {
    const auto& segments =
        contest().Library().formats[static_cast<size_t>(Index(u"华语辩论赛 4 对 4"_s))].format.segments;
    int free = 0;
    while (!segments[static_cast<size_t>(free)].sides) ++free;
    return free;
  }
};

// Every modal window that opens while it lives is noted and closed (a
// message box by its `answer` button), so a test of a path that must not
// open one fails instead of waiting.
class ModalCloser {
 public:
  explicit ModalCloser(QMessageBox::StandardButton answer = QMessageBox::NoButton) {
    QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      auto* box = qobject_cast<QMessageBox*>(modal);
      opened << (box ? box->text() : modal->objectName());
      if (box && box->button(answer))
        box->button(answer)->click();
      else
        modal->close();
    });
    timer_.start(0);
  }
  QStringList opened;

 private:
  QTimer timer_;
};

// The visible error boxes, closed as they are taken.
QStringList TakeBoxes() {
  QStringList texts;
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
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 3);
  EXPECT_EQ(timer().SegmentLabel->text(), u"甲 · 张三"_s);
  EXPECT_TRUE(timer().SegmentLabel->isVisible());
  EXPECT_EQ(Get("vantorel.ini"), QByteArray("[info]\r\nbzm=7\r\nbjs=30\r\n"));

  contest().Choose(2);
  EXPECT_EQ(timer().dxfTimer1->IncrementStyle(), isForward);  // counts up

  contest().Use(-1);  // the single turn as stored comes back
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 7 * 60);
  EXPECT_EQ(setup().Options().AlarmTotal(), 30);
  EXPECT_FALSE(timer().SegmentLabel->isVisible());
  EXPECT_EQ(Get("vantorel.ini"), QByteArray("[info]\r\nbzm=7\r\nbjs=30\r\n"));
}

TEST_F(ContestLinkTest, next_and_previous_work_at_every_phase_and_record_each_segment_that_ran) {
  EXPECT_FALSE(contest().Previous());  // at the first
  EXPECT_TRUE(contest().Next());       // idle: nothing ran, nothing recorded
  EXPECT_TRUE(contest().Previous());
  EXPECT_TRUE(contest().Record().Entries().empty());

  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  EXPECT_EQ(timer().AALabel1->text(), u"一秒"_s);
  EXPECT_EQ(program->Stage().Current().cueColour, u"green"_s);
  EXPECT_TRUE(contest().Next());  // running
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(Segment(), u"乙"_s);
  EXPECT_EQ(program->Stage().Current().cueColour, QString());

  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bpause);
  EXPECT_TRUE(contest().Previous());  // paused
  EXPECT_EQ(Segment(), u"甲"_s);

  panel().Press(PanelButtons::Bstart);
  RunSeconds(4);  // past its time-up
  EXPECT_TRUE(contest().Next());
  contest().Choose(2);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  EXPECT_FALSE(contest().Next());  // the last

  const auto& entries = contest().Record().Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], (contest::RecordEntry{u"甲"_s, u"张三"_s, 3, 1, 0, false}));
  EXPECT_EQ(entries[1], (contest::RecordEntry{u"乙"_s, {}, 4, 2, 0, false}));
  EXPECT_EQ(entries[2], (contest::RecordEntry{u"甲"_s, u"张三"_s, 3, 3, 0, true}));
  // Saved as it grew: a program started now reads the same.
  contest::Record again(dir.filePath(u"用时记录.csv"_s));
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Entries(), entries);
}

TEST_F(ContestLinkTest, a_run_is_recorded_when_its_turn_ends_updated_while_it_goes_on_and_at_exit) {
  Put("formats/overtime.json", R"({"name": "加时", "segments": [
    {"name": "甲", "standard": 3, "overtime": true}, {"name": "乙", "standard": 3}]})");
  contest().Reload();
  contest().Use(Index(u"三段"_s));

  // Stopped: in the record at once; a reset before 下一环节 keeps it.
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bstop);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0], (contest::RecordEntry{u"甲"_s, u"张三"_s, 3, 2, 0, false}));
  panel().Press(PanelButtons::Breset);
  EXPECT_TRUE(contest().Next());
  EXPECT_EQ(Entries().size(), 1u);

  // The time-up without overtime ends it.
  panel().Press(PanelButtons::Bstart);
  RunSeconds(5);
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_EQ(Entries()[1], (contest::RecordEntry{u"乙"_s, {}, 4, 4, 0, true}));

  // With overtime: recorded at the time-up, its row updated as it goes on.
  contest().Use(Index(u"加时"_s));
  panel().Press(PanelButtons::Bstart);
  RunSeconds(3);
  ASSERT_EQ(Entries().size(), 3u);
  EXPECT_EQ(Entries()[2], (contest::RecordEntry{u"甲"_s, {}, 3, 3, 0, true}));
  RunSeconds(2);
  panel().Press(PanelButtons::Breset);
  ASSERT_EQ(Entries().size(), 3u);
  EXPECT_EQ(Entries()[2], (contest::RecordEntry{u"甲"_s, {}, 3, 3, 2, true}));

  // The contest's last segment, paused and left there at exit.
  contest().Choose(1);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  panel().Press(PanelButtons::Bpause);
  EXPECT_EQ(Entries().size(), 3u);
  panel().close();
  ASSERT_EQ(Entries().size(), 4u);
  EXPECT_EQ(Entries()[3], (contest::RecordEntry{u"乙"_s, {}, 3, 1, 0, false}));
  contest::Record again(dir.filePath(u"用时记录.csv"_s));
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Entries(), Entries());
}

TEST_F(ContestLinkTest, previous_right_after_a_stray_next_takes_the_speech_up_again_as_it_was) {
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  EXPECT_TRUE(contest().Next());  // by mistake, mid-speech
  EXPECT_EQ(Segment(), u"乙"_s);
  RunSeconds(3);  // the speaker goes on while the timekeeper finds the button
  EXPECT_TRUE(contest().Previous());

  EXPECT_EQ(Segment(), u"甲"_s);
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 2);
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::Bpause)->text(), TurnController::kContinueCaption);
  EXPECT_EQ(timer().AALabel1->text(), u"一秒"_s);
  EXPECT_EQ(program->Stage().Current().cueColour, u"green"_s);
  panel().Press(PanelButtons::Bpause);  // continues
  RunSeconds(1);
  EXPECT_EQ(timer().AALabel1->text(), u"时间到了！"_s);
  ASSERT_EQ(Entries().size(), 1u) << "one row for the one speech";
  EXPECT_EQ(Entries()[0], (contest::RecordEntry{u"甲"_s, u"张三"_s, 3, 3, 0, true}));

  // Once the segment moved to has counted, 上一环节 is a fresh segment.
  EXPECT_TRUE(contest().Next());
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  EXPECT_TRUE(contest().Previous());
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 0);
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(ContestLinkTest, previous_right_after_a_stray_next_takes_a_free_debate_up_again_as_it_was) {
  contest().Use(Index(u"华语辩论赛 4 对 4"_s));
  contest().Choose(FreeDebate());
  panel().Press(PanelButtons::Bstart);
  RunSeconds(3);
  QTest::keyClick(&timer(), Qt::Key_V);
  RunSeconds(2);
  EXPECT_TRUE(contest().Next());
  EXPECT_EQ(Entries().size(), 2u);
  EXPECT_TRUE(contest().Previous());

  const TwoSideTurn& sides = contest().Sides();
  EXPECT_EQ(sides.Used(0), 3);
  EXPECT_EQ(sides.Used(1), 2);
  EXPECT_EQ(sides.Current(), 1);
  EXPECT_TRUE(timer().SideTimers[0]->isVisible());
  panel().Press(PanelButtons::Bpause);  // the same speech goes on
  RunSeconds(1);
  EXPECT_EQ(sides.Used(1), 3);
  EXPECT_EQ(sides.Speeches(1), 1);
  panel().Press(PanelButtons::Bstop);
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_EQ(Entries()[1], (contest::RecordEntry{u"自由辩论 · 反方"_s, u"1 次发言"_s, 240, 3, 0, false}));
}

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
  EXPECT_EQ(w.segments->item(0)->text(), u"▶ 甲（张三）  0:03  用时 0:02"_s);
  w.nextButton->click();
  EXPECT_EQ(w.segments->item(0)->text(), u"✓ 甲（张三）  0:03  用时 0:02"_s);
  EXPECT_EQ(w.segments->item(1)->text(), u"▶ 乙  0:04"_s);
  EXPECT_EQ(w.segments->item(2)->text(), u"   丙  0:05"_s);

  contest().Use(Index(u"华语辩论赛 4 对 4"_s));
  EXPECT_FALSE(w.segments->item(0)->text().contains(u"用时"_s));  // another contest
  contest().Choose(FreeDebate());
  EXPECT_TRUE(w.switchButton->isEnabled());
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bstop);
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
  for (int i = 0; i < 3; ++i) QTest::keyClick(&timer(), Qt::Key_V);  // refused each time
  QCoreApplication::processEvents();
  EXPECT_EQ(modals.opened, QStringList());
  const QStringList boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(u"missing.wav"_s)) << boxes[0].toStdString();
}

TEST_F(ContestLinkTest, the_stage_view_names_the_segment_and_the_next_one) {
  StageState s = program->Stage().Current();
  EXPECT_EQ(s.segment, u"甲 · 张三"_s);
  EXPECT_EQ(s.nextSegment, u"乙"_s);
  EXPECT_TRUE(s.ToJson().contains("\"nextSegment\":\"乙\""));
  contest().Choose(2);
  EXPECT_EQ(program->Stage().Current().nextSegment, QString());  // the last
  contest().Use(-1);
  EXPECT_EQ(program->Stage().Current().segment, QString());
}

TEST_F(ContestLinkTest, the_stage_views_warning_mark_is_the_first_cue_before_the_end_and_none_without) {
  EXPECT_EQ(program->Stage().Current().warningAt, 2);  // 甲: 3 s, its cue at 1 s
  contest().Next();
  EXPECT_EQ(program->Stage().Current().warningAt, 0);  // 乙: no cue, no warning
  contest().Use(-1);
  EXPECT_EQ(program->Stage().Current().warningAt, 30);  // the single turn's warning
}

TEST_F(ContestLinkTest, the_stage_view_lists_the_commands_the_program_would_carry_out_now) {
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
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(commands(), step.commands) << step.what;
  }

  // 自由辩论: a switch, while the other side has time.
  UseFreeDebate();
  EXPECT_EQ(commands(), "start next previous switch");
}

TEST_F(ContestLinkTest, a_sides_cue_and_its_end_reach_the_stage_views_prompt) {
  UseFreeDebate();
  panel().Press(PanelButtons::Bstart);

  RunSeconds(210);  // 正方 at 0:30 left
  StageState s = program->Stage().Current();
  EXPECT_EQ(s.prompt, u"正方：还剩三十秒"_s);
  EXPECT_TRUE(s.promptVisible);
  RunSeconds(30);
  s = program->Stage().Current();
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
  const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
  EXPECT_EQ(program->Stage().Current().segment, fsi + u"\u202e甲段"_s + pdi + u" · "_s + fsi + u"דנה"_s + pdi);

  contest().Next();
  panel().Press(PanelButtons::Bstart);
  RunSeconds(10);
  EXPECT_EQ(program->Stage().Current().prompt, fsi + u"\u202e正方"_s + pdi + u"：还剩十秒"_s);
  EXPECT_EQ(program->Stage().Current().segment, u"自由辩论"_s);  // plain text as it is
}

TEST_F(ContestLinkTest, the_window_lists_the_segments_with_the_current_one_marked) {
  contest().OpenWindow();
  ContestWindow& w = *contest().Window();
  EXPECT_EQ(w.formats->currentText(), u"三段"_s);
  ASSERT_EQ(w.segments->count(), 3);
  EXPECT_TRUE(w.segments->item(0)->text().startsWith(u"▶ 甲（张三）"_s));
  EXPECT_EQ(w.nextLabel->text(), u"下一环节：乙  0:04"_s);
  w.nextButton->click();
  EXPECT_TRUE(w.segments->item(1)->font().bold());
  w.startAtOnce->setChecked(true);
  w.nextButton->click();
  EXPECT_TRUE(timer().dxfTimer1->Running());  // the option starts it
  EXPECT_FALSE(w.nextButton->isEnabled());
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
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 480);

  panel().Press(PanelButtons::Bstart);
  RunSeconds(3);
  QTest::keyClick(&timer(), Qt::Key_V);
  EXPECT_EQ(timer().SideNames[1]->text(), u"▶ 反方"_s);
  RunSeconds(2);
  const StageState s = program->Stage().Current();
  ASSERT_EQ(s.sides.size(), 2u);
  EXPECT_EQ(s.sides[0].left, 237);
  EXPECT_EQ(s.sides[1].left, 238);
  EXPECT_EQ(s.currentSide, 1);
  EXPECT_TRUE(s.sideRuns);
  panel().Press(PanelButtons::Bpause);  // both freeze
  RunSeconds(3);
  EXPECT_EQ(program->Stage().Current().sides[1].left, 238);

  EXPECT_TRUE(contest().Next());
  EXPECT_FALSE(timer().SideTimers[0]->isVisible());
  EXPECT_TRUE(timer().dxfTimer1->isVisible());
  const auto& entries = contest().Record().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (contest::RecordEntry{u"自由辩论 · 正方"_s, u"1 次发言"_s, 240, 3, 0, false}));
  EXPECT_EQ(entries[1], (contest::RecordEntry{u"自由辩论 · 反方"_s, u"1 次发言"_s, 240, 2, 0, false}));
}

TEST_F(ContestLinkTest, command_line_commands_act_as_their_keys_and_say_why_when_they_cannot) {
  contest().Use(-1);
  EXPECT_EQ(Run(u"start"_s), QString());
  EXPECT_TRUE(timer().dxfTimer1->Running());
  EXPECT_TRUE(Run(u"start"_s).contains(u"不能开始"_s));
  EXPECT_EQ(Run(u"pause"_s), QString());
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(Run(u"pause"_s), QString());  // continues
  EXPECT_TRUE(timer().dxfTimer1->Running());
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
  EXPECT_TRUE(Run(u"start-pause"_s).contains(u"现在不能开始"_s));
  EXPECT_EQ(Run(u"reset"_s), QString());
  EXPECT_TRUE(Run(u"next"_s).contains(u"没有下一环节"_s));
  EXPECT_TRUE(Run(u"switch"_s).contains(u"不能换边"_s));
  EXPECT_EQ(Run(u"fullscreen"_s), QString());
  EXPECT_TRUE(panel().FullScreen());
  EXPECT_EQ(Run(u"fullscreen"_s), QString());
  EXPECT_FALSE(panel().FullScreen());
  EXPECT_TRUE(Run(u"explode"_s).contains(u"未知的命令"_s));
  contest().Use(Index(u"三段"_s));
  EXPECT_EQ(Run(u"next"_s), QString());
  EXPECT_EQ(Segment(), u"乙"_s);
  EXPECT_EQ(Run(u"previous"_s), QString());
}

TEST(FormatEditorTest, ok_takes_only_a_format_and_says_where_the_fault_is) {
  FormatEditor editor("{\"name\": \"x\"}", u"x.json"_s);
  editor.accept();
  EXPECT_EQ(editor.result(), QDialog::Rejected);
  EXPECT_TRUE(editor.fault->text().contains(u"没有环节"_s));
  editor.text->setPlainText(u"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": \"1:00\"}]}"_s);
  editor.accept();
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  ASSERT_TRUE(editor.Result());
  EXPECT_EQ(editor.Result()->segments[0].standard, 60);
}

class ContestStartTest : public ProgramFixture {};

TEST_F(ContestStartTest, an_unreadable_record_is_kept_aside_and_damaged_formats_are_told_once_without_a_box_to_close) {
  const QByteArray resaved = "Segment;Speaker\r\n甲;张三\r\n";
  Put("用时记录.csv", resaved);
  QDir().mkpath(dir.filePath(u"formats"_s));
  Put("formats/broken.json", "{");
  error_box::SetHandler({});
  ModalCloser modals;
  Start();
  QCoreApplication::processEvents();

  EXPECT_EQ(modals.opened, QStringList());
  const QStringList boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(u"broken.json"_s)) << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains(u"改名保留为"_s)) << boxes[0].toStdString();
  const QStringList kept = QDir(dir.path()).entryList({u"用时记录-无法读取-*.csv"_s});
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(Get(kept[0].toUtf8().constData()), resaved);

  program->Contest().OpenWindow();
  const QLabel* errors = program->Contest().Window()->errorsLabel;
  EXPECT_TRUE(errors->isVisible());
  EXPECT_TRUE(errors->text().contains(u"broken.json"_s));
}

TEST(RecordDialogTest, the_record_prints_to_a_pdf_and_shows_as_a_table) {
  QTemporaryDir dir;
  contest::Record record(dir.filePath(u"r.csv"_s));
  ASSERT_TRUE(record.Add({u"<甲>"_s, {}, 60, 65, 5, true}));
  RecordDialog dialog(record);
  EXPECT_EQ(dialog.table->rowCount(), 1);
  EXPECT_EQ(dialog.table->item(0, 3)->text(), u"1:05"_s);
  EXPECT_TRUE(RecordDialog::Html(record).contains(u"&lt;甲&gt;"_s));

  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(u"r.pdf"_s));
  RecordDialog::Print(record, printer);
  QFile pdf(dir.filePath(u"r.pdf"_s));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));

  // Enter closes the window, never clears it.
  EXPECT_TRUE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->isDefault());
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    EXPECT_TRUE(button->isDefault() || !button->autoDefault()) << button->text().toStdString();

  // 清空 asks first, and keeps the old file beside the new one.
  auto clearAnswering = [&](QMessageBox::StandardButton answer) {
    const ModalCloser answering(answer);
    dialog.clearButton->click();
    EXPECT_EQ(answering.opened.size(), 1);
  };
  clearAnswering(QMessageBox::No);
  EXPECT_EQ(dialog.table->rowCount(), 1);
  const QByteArray before = record.Csv();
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
  ASSERT_TRUE(contest().Record().Clear(keptAs));

  panel().Press(PanelButtons::Breset);
  EXPECT_TRUE(Entries().empty());

  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  panel().Press(PanelButtons::Bstop);
  EXPECT_EQ(Entries().size(), 1u);  // a new run is recorded as ever
}

TEST_F(ContestLinkTest, reading_the_formats_again_keeps_the_one_in_use_and_its_run_in_the_record) {
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  panel().Press(PanelButtons::Bpause);
  // Sorted before ours: the place in the list that was ours names it now.
  Put("formats/a.json", R"({"name": "甲乙", "segments": [{"name": "别的", "standard": 9}]})");

  contest().Reload();
  panel().Press(PanelButtons::Bpause);
  RunSeconds(1);
  panel().Press(PanelButtons::Bstop);

  EXPECT_EQ(Segment(), u"甲"_s);
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].segment, u"甲"_s);
}

TEST_F(ContestLinkTest, setup_cancel_keeps_the_segment_and_its_running_turn_and_ok_stores_only_the_single_turn) {
  panel().Press(PanelButtons::Bstart);
  RunSeconds(1);
  setup().show();
  EXPECT_TRUE(setup().AAText1->text().contains(u"赛程「三段」"_s)) << setup().AAText1->text().toStdString();

  setup().FlatButton1Click();  // mid-speech

  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 3);
  EXPECT_EQ(timer().dxfTimer1->IncrementStyle(), isBack);
  EXPECT_TRUE(timer().dxfTimer1->Running());
  EXPECT_EQ(setup().Options().AlarmTotal(), 0);

  setup().show();
  setup().tmd->SetValue(150);
  setup().button1Click();

  const IniFile stored(dir.filePath(u"vantorel.ini"_s));
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"bzm"_s, -1), 7);
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"bzs"_s, -1), 0);
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"bjs"_s, -1), 30);
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"tmd"_s, -1), 150);  // the dialog's own options are stored
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 3);

  contest().Use(-1);
  EXPECT_FALSE(setup().AAText1->text().contains(u"赛程"_s));
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 7 * 60);
}

// The 赛程 window's buttons with what a user would do in the dialogs they
// open: the editor's text replaced and taken, and a question answered.
class DialogAnswers {
 public:
  DialogAnswers(std::optional<QByteArray> edited, QMessageBox::StandardButton answer) {
    QObject::connect(&timer_, &QTimer::timeout, [this, edited, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* editor = qobject_cast<FormatEditor*>(modal); editor && edited) {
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
  contest().Next();
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  const QByteArray edited =
      R"({"name": "三段", "segments": [{"name": "甲", "standard": 3}, {"name": "乙二", "standard": 6}, {"name": "丁", "standard": 7}]})";
  {
    DialogAnswers after(edited, QMessageBox::No);  // 本环节结束后应用
    contest().Window()->editButton->click();
    EXPECT_EQ(after.asked.size(), 1);
  }
  EXPECT_EQ(Segment(), u"乙"_s);
  EXPECT_TRUE(timer().dxfTimer1->Running());
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 4);
  EXPECT_EQ(contest().Following()->name, u"丁"_s);  // the edited format's next
  RunSeconds(1);
  EXPECT_TRUE(contest().Next());
  EXPECT_EQ(Segment(), u"丁"_s);
  EXPECT_EQ(Entries().back(), (contest::RecordEntry{u"乙"_s, {}, 4, 3, 0, false}));

  contest().Choose(1);
  panel().Press(PanelButtons::Bstart);
  RunSeconds(2);
  {
    DialogAnswers now(
        R"({"name": "三段", "segments": [{"name": "甲", "standard": 3}, {"name": "乙三", "standard": 8}]})",
        QMessageBox::Yes);  // 现在应用
    contest().Window()->editButton->click();
    EXPECT_EQ(now.asked.size(), 1);
  }
  EXPECT_EQ(Segment(), u"乙三"_s);
  EXPECT_EQ(timer().dxfTimer1->EndTotal(), 8);
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 2);  // the time so far kept, paused
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::Bpause)->text(), TurnController::kContinueCaption);
}

class ContestRestartTest : public ContestLinkTest {
 protected:
  // The program ends without a word, as when killed, and starts again.
  void Restart() {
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

  EXPECT_EQ(Segment(), u"乙"_s);
  EXPECT_EQ(timer().dxfTimer1->Elapsed(), 2);
  EXPECT_FALSE(timer().dxfTimer1->Running());
  EXPECT_EQ(panel().cxGroupBox1->Button(PanelButtons::Bpause)->text(), TurnController::kContinueCaption);
  EXPECT_EQ(timer().AALabel1->text(), u"已恢复：第2环节「乙」，已用 0:02，已暂停，按继续接着计时"_s);
  panel().Press(PanelButtons::Bpause);  // 继续
  EXPECT_FALSE(timer().AALabel1->isVisible());
  RunSeconds(2);
  EXPECT_EQ(timer().AALabel1->text(), u"时间到了！"_s);
  ASSERT_EQ(Entries().size(), 1u) << "the speech's row taken up again";
  EXPECT_EQ(Entries()[0], (contest::RecordEntry{u"乙"_s, {}, 4, 4, 0, true}));

  contest().Use(-1);  // no 赛程: nothing to come back
  Restart();
  EXPECT_FALSE(contest().InUse());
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
  EXPECT_EQ(sides.Used(0), 3);
  EXPECT_EQ(sides.Used(1), 2);
  EXPECT_EQ(sides.Current(), 1);
  EXPECT_TRUE(timer().SideTimers[1]->isVisible());
  panel().Press(PanelButtons::Bpause);
  RunSeconds(1);
  EXPECT_EQ(sides.Used(1), 3);
}

TEST_F(ContestRestartTest, a_run_file_that_cannot_be_read_is_kept_aside_and_told_once) {
  program.reset();
  Put("赛程进度.json", "{\"version\": 1, \"format\": ");
  error_box::SetHandler({});
  ModalCloser modals;
  Start();
  QCoreApplication::processEvents();

  EXPECT_EQ(modals.opened, QStringList());
  const QStringList boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(u"赛程进度"_s)) << boxes[0].toStdString();
  const QStringList kept = QDir(dir.path()).entryList({u"赛程进度-无法读取-*.json"_s});
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(Get(kept[0].toUtf8().constData()), QByteArray("{\"version\": 1, \"format\": "));
  EXPECT_FALSE(contest().InUse());
}

}  // namespace
