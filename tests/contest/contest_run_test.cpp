/*
 * Tests contest::Run, which holds a contest under way: its format and format file, the segment
 * chosen, the turn state, a row and marks. It also covers the run file it is saved to and read
 * from. Runs are checked against changes to the formats folder at each phase a turn can be in,
 * against Replace with an edited format applied now or after the segment, and against run files
 * that are damaged. kThree is a three-segment format whose middle segment is two-sided. The
 * fixture makes a temporary settings folder whose formats folder holds three.json, and Restarted
 * reads the run file as a new start would, expecting no error.
 */
#include "contest/contest_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "contest/contest_library.h"

namespace {

using namespace Qt::StringLiterals;
using Phase = TurnController::Phase;

// 甲 has a 3:00 standard with a cue one minute before the end; 自由辩论 gives each side a 4:00 budget;
// 丙 runs into overtime.
const char kThree[] = R"({"name": "三段", "segments": [
  {"name": "甲", "standard": "3:00", "cues": [{"before": "1:00", "text": "还剩一分钟", "colour": "amber"}]},
  {"name": "自由辩论", "sides": {"budget": "4:00", "cues": [{"before": "0:30", "text": "还剩三十秒"}]}},
  {"name": "丙", "standard": "2:00", "overtime": true}]})";

// The parse is taken to succeed, and its format is dereferenced directly.
contest::Format Three() { return *contest::ParseFormat(kThree, u"three.json"_s).format; }

// Builds a format named 改过 with one 60-second segment per name.
contest::Format Named(std::initializer_list<const char16_t*> names) {
  contest::Format format{u"改过"_s, {}};
  for (const char16_t* name : names) {
    contest::Segment segment;
    segment.name = QString::fromUtf16(name);
    segment.standard = 60;
    format.segments.push_back(segment);
  }
  return format;
}

// A settings folder with its formats folder, the format in use among them.
class ContestUnderWay : public testing::Test {
 protected:
  ContestUnderWay() {
    QDir().mkpath(Formats());
    Write(Formats() + u"/three.json"_s, kThree);
  }
  QString Formats() const { return dir.filePath(u"formats"_s); }
  QString RunFile() const { return dir.filePath(QString::fromUtf16(contest::kRunFileName)); }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The run as a program started now would find it.
  contest::Run Restarted() const {
    const contest::LoadedRun loaded = contest::ReadRunFile(RunFile());
    EXPECT_EQ(loaded.error, QString());
    return loaded.run;
  }

  QTemporaryDir dir;
};

// Where a segment's turn may stand when the formats change or the program
// ends.
struct PhaseCase {
  const char* what;
  int segment;
  contest::Run::Turn turn;
};

std::vector<PhaseCase> Phases() {
  // elapsed 125 and reached 1 are the values the damaged-file test searches for in the saved JSON.
  TurnController::Snapshot running{Phase::Running, 125, 0, 1, false, u"还剩一分钟"_s, true, false};
  TurnController::Snapshot paused = running;
  paused.phase = Phase::Paused;
  TurnController::Snapshot stopped{Phase::Idle, 131, 0, 1, false, {}, false, false};
  TurnController::Snapshot overtime{Phase::Overtime, 120, 12, 0, true, u"时间到了！"_s, true, true};
  TwoSideTurn::Snapshot midSide{1, 1, {{95, 20}}, {{1, 1}}, {{0, 0}}, 20};
  // Each phase sits on a segment that allows it: overtime on 丙, the only segment with overtime,
  // and the two-sided turn on 自由辩论.
  return {
      {"idle", 0, {}},
      {"running", 0, {running, {}}},
      {"paused", 0, {paused, {}}},
      {"stopped", 0, {stopped, {}}},
      {"overtime", 2, {overtime, {}}},
      {"自由辩论 mid-side", 1, {{Phase::Running, 115, 0, 0, false, {}, false, false}, midSide}},
  };
}

TEST_F(ContestUnderWay, changes_to_the_formats_leave_the_run_as_it_is_at_every_phase_and_a_restart_takes_it_up) {
  const contest::Library library = contest::LoadLibrary(Formats());
  const contest::LoadedFormat* three = nullptr;
  for (const contest::LoadedFormat& f : library.formats)
    if (f.format.name == u"三段"_s) three = &f;
  ASSERT_TRUE(three);
  // Written outside the formats folder, so that importing copies it in.
  Write(dir.filePath(u"outside.json"_s), R"({"name": "外来", "segments": [{"name": "一", "standard": 60}]})");
  const struct {
    const char* what;
    std::function<void()> act;
  } changes[] = {
      {"read again", [&] { contest::LoadLibrary(Formats()); }},
      {"the format in use edited",
       [&] {
         QString error;
         ASSERT_TRUE(contest::SaveFormatFile(three->file, Named({u"子"}), error)) << error.toStdString();
       }},
      {"one imported",
       [&] {
         QString path, error;
         ASSERT_TRUE(contest::ImportFormatFile(dir.filePath(u"outside.json"_s), Formats(), path, error));
       }},
      {"a new one",
       [&] {
         QString error;
         ASSERT_TRUE(contest::SaveFormatFile(Formats() + u"/format.json"_s, Named({u"新"}), error));
       }},
      {"the format in use removed", [&] { QFile::remove(three->file); }},
  };

  for (const PhaseCase& phase : Phases()) {
    SCOPED_TRACE(phase.what);
    // Earlier changes edit or remove three.json, so each phase starts from the original file.
    Write(three->file, kThree);
    contest::Run run(three->format, three->file);
    ASSERT_TRUE(run.Choose(phase.segment));
    run.SetTurn(phase.turn);
    run.SetRow(4);
    run.Mark(0, u"2:55"_s);
    const contest::Run before = run;
    QString error;
    // The run is saved before any change, so Restarted reads the file as it stood then.
    ASSERT_TRUE(contest::SaveRunFile(RunFile(), run, error)) << error.toStdString();

    for (const auto& change : changes) {
      SCOPED_TRACE(change.what);
      // Reloading the library after each change must not reach the run in memory or the saved one.
      change.act();
      contest::LoadLibrary(Formats());

      EXPECT_EQ(run, before);
      EXPECT_EQ(Restarted(), before);
    }
    // Both the in-memory and the restarted run still match before even after three.json has been
    // edited and then removed, so neither depends on the file still being there.
    EXPECT_EQ(Restarted().Current()->name, before.Current()->name);
  }
}

TEST_F(ContestUnderWay, an_edited_format_takes_effect_now_or_when_the_segment_is_left_at_the_same_place) {
  const struct {
    const char* what;
    contest::Run::Apply when;
    contest::Format edited;
    const char16_t *current, *following;
    const char16_t* afterNext;  // the segment 下一环节 comes to; none when refused
  } cases[] = {
      {"now, as long", contest::Run::Apply::Now, Named({u"子", u"丑", u"寅"}), u"丑", u"寅", u"寅"},
      {"now, shorter", contest::Run::Apply::Now, Named({u"子"}), u"子", nullptr, nullptr},
      {"after, as long", contest::Run::Apply::AfterSegment, Named({u"子", u"丑", u"寅"}), u"自由辩论", u"寅", u"寅"},
      {"after, shorter", contest::Run::Apply::AfterSegment, Named({u"子"}), u"自由辩论", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    contest::Run run(Three(), u"three.json"_s);
    run.Choose(1);
    // The sixth phase is the two-sided turn on 自由辩论, segment 1.
    const contest::Run::Turn turn = Phases()[5].turn;
    run.SetTurn(turn);

    run.Replace(c.edited, u"edited.json"_s, c.when);

    EXPECT_EQ(run.Current()->name, QString::fromUtf16(c.current));
    EXPECT_EQ(run.Following() ? run.Following()->name : QString(),
              c.following ? QString::fromUtf16(c.following) : QString());
    // Replace leaves the turn under way as it was.
    EXPECT_EQ(run.TurnState(), turn);  // the turn under way is the caller's to keep
    EXPECT_EQ(run.File(), u"edited.json"_s);
    QString error;
    EXPECT_EQ(contest::Run::FromJson(run.ToJson(), error), run);  // a waiting one is kept too
    // Moving on succeeds only when the edited format has a segment 2, and a turn in the new
    // segment starts empty.
    EXPECT_EQ(run.Choose(run.Segment() + 1), c.afterNext != nullptr);
    if (c.afterNext) {
      EXPECT_EQ(run.Current()->name, QString::fromUtf16(c.afterNext));
      EXPECT_EQ(run.TurnState(), contest::Run::Turn{});
    }
  }

  contest::Run run(Three(), u"three.json"_s);
  // A format without segments applied now ends the contest.
  run.Replace({u"空"_s, {}}, {}, contest::Run::Apply::Now);
  EXPECT_FALSE(run.Active());  // no segments, no contest
  EXPECT_EQ(run.Current(), nullptr);
}

TEST_F(ContestUnderWay, a_run_file_that_is_not_one_is_refused_with_its_fault_and_kept_aside) {
  contest::Run run(Three(), u"three.json"_s);
  // The second phase is the running turn, so its text holds elapsed 125 and reached 1.
  run.SetTurn(Phases()[1].turn);
  run.SetStarted(QTime(19, 31, 5));
  run.SetRecordAt({u"用时记录/三段.csv"_s, {u"三段"_s, QDateTime(QDate(2026, 12, 13), QTime(19, 30))}});
  const QByteArray good = run.ToJson();
  QString error;
  EXPECT_EQ(contest::Run::FromJson(good, error), run);  // the record's place too
  // Damages the good JSON by replacing one piece of its text.
  auto with = [&good](const QString& from, const QString& to) {
    return QString::fromUtf8(good).replace(from, to).toUtf8();
  };
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"cut short", good.left(good.size() / 2)},
      {"not an object", "[]"},
      {"another version", with(u"\"version\": 1"_s, u"\"version\": 9"_s)},
      {"a segment past the end", with(u"\"segment\": 0"_s, u"\"segment\": 3"_s)},
      {"a time below zero", with(u"\"elapsed\": 125"_s, u"\"elapsed\": -5"_s)},
      {"more cues reached than there are", with(u"\"reached\": 1"_s, u"\"reached\": 7"_s)},
      {"no such phase", with(u"\"running\""_s, u"\"sprinting\""_s)},
      {"a damaged format", with(u"\"standard\": \"3:00\""_s, u"\"standard\": \"x\""_s)},
      {"a record without its start", with(u"2026-12-13T19:30:00"_s, u"昨天"_s)},
      {"a turn's start that is no time", with(u"19:31:05"_s, u"25:61:05"_s)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Checks that the text replaced was really there, so each case differs from the good file.
    ASSERT_NE(c.bytes, good);
    Write(RunFile(), c.bytes);

    const contest::LoadedRun loaded = contest::ReadRunFile(RunFile());

    EXPECT_FALSE(loaded.run.Active());
    // The message names the file that could not be read.
    EXPECT_TRUE(loaded.error.contains(RunFile())) << loaded.error.toStdString();
    QString keptAs;
    // The bad file is moved aside with its bytes unchanged, and the run file's own name is left
    // free.
    ASSERT_TRUE(contest::KeepRunFileAside(RunFile(), keptAs));
    EXPECT_FALSE(QFile::exists(RunFile()));
    QFile kept(keptAs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), c.bytes);
  }
  // Each case leaves its own aside file, so their names never collide.
  EXPECT_EQ(QDir(dir.path()).entryList({u"赛程进度-无法读取-*.json"_s}).size(), std::size(cases));

  // No file: no contest, and nothing to tell.
  const contest::LoadedRun none = contest::ReadRunFile(RunFile());
  EXPECT_FALSE(none.run.Active());
  EXPECT_EQ(none.error, QString());
  // No contest any more: the file goes.
  ASSERT_TRUE(contest::SaveRunFile(RunFile(), run, error));
  ASSERT_TRUE(contest::SaveRunFile(RunFile(), contest::Run(), error));
  EXPECT_FALSE(QFile::exists(RunFile()));
}

}  // namespace
