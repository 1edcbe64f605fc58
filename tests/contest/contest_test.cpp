/*
 * Tests the contest code end to end: ParseFormat and WriteFormat for timing format files, the
 * library of shipped and user formats, a TurnController running a segment's cues on a fake clock,
 * and Record, which saves used times to CSV. Format tests feed JSON bytes, then compare either the
 * parsed Segment fields or the error text. The ContestRun fixture loads one segment at a time into
 * two timers and the controller, steps the clock in quarter seconds and logs what the
 * RecordingView shows and the RecordingSound plays. Record tests write into temporary folders or a
 * full tmpfs, then reread the files through Record and through the ReadBySpreadsheet helper.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "contest/contest_format.h"
#include "contest/contest_library.h"
#include "contest/contest_record.h"
#include "english_interface.h"
#include "fakes.h"
#include "full_disk.h"
#include "spreadsheet_reader.h"
#include "timing/turn_controller.h"

namespace {

using namespace Qt::StringLiterals;

// Each case pairs broken bytes with a fragment the error must contain. Every error must also begin
// with a prefix naming the file, here bad.json, so one check covers both the place of the fault
// and the file it came from.
TEST(ContestFormat, a_damaged_file_names_itself_and_the_place_of_the_fault) {
  struct Case {
    const char* bytes;
    const char* says;
  };
  // The cases run from plain JSON syntax faults, where the message carries a line and column,
  // through a wrong top-level type and missing name or segments, to bad field values. Bad values
  // include a time with a letter, 60 in the seconds place, 24 hours, an unknown count direction, a
  // cue with neither before nor after, a before longer than the segment, an unknown colour, a
  // non-boolean overtime and a non-text speak.
  const Case cases[] = {
      {"{", "第 1 行第 2 列"},
      {"{\n  \"name\": \"x\",\n  \"segments\": [\n    {\"name\": \"a\" \"standard\": \"1:00\"}]}", "第 4 行"},
      {"[]", "应是一个对象"},
      {"{\"name\": \"x\"}", "没有环节"},
      {"{\"name\": \"x\", \"segments\": []}", "没有环节"},
      {"{\"segments\": [{\"name\": \"a\", \"standard\": \"1:00\"}]}", "没有名称"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\"}]}", "第 1 个环节（a）没有标准时间"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": \"5:7x\"}]}", "“standard”不是一个时间"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": \"5:60\"}]}", "“standard”不是一个时间"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": \"24:00:00\"}]}", "不是一个时间"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": \"1:00\", \"count\": \"sideways\"}]}",
       "down 或 up"},
      {"{\"name\": \"x\", \"segments\": [1]}", "第 1 个环节应是一个对象"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": \"1:00\", \"cues\": [{\"text\": \"t\"}]}]}",
       "第 1 个提示应有 before 或 after 中的一个"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": \"1:00\", \"cues\": [{\"before\": "
       "\"2:00\"}]}]}",
       "在开始之前"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": 60, \"cues\": [{\"after\": 5, "
       "\"colour\": \"purple\"}]}]}",
       "颜色"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": \"1:00\", \"overtime\": \"yes\"}]}",
       "true 或 false"},
      {"{\"name\": \"x\", \"segments\": [{\"name\": \"a\", \"standard\": 60, \"cues\": [{\"after\": 5, "
       "\"speak\": 3}]}]}",
       "“speak”应是要朗读的文字或 true"},
  };
  // Each case is streamed with its bytes, so a failure shows which input broke.
  for (const Case& c : cases) {
    const contest::ReadResult read = contest::ParseFormat(QByteArray(c.bytes), u"bad.json"_s);
    EXPECT_FALSE(read.format) << c.bytes;
    EXPECT_TRUE(read.error.startsWith(u"赛程文件 bad.json："_s)) << read.error.toStdString();
    EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.says))) << read.error.toStdString();
  }
  // An endless file is refused without being parsed.
  const contest::ReadResult huge = contest::ParseFormat(QByteArray(5 * 1024 * 1024, ' '), u"huge.json"_s);
  // The input is 5 MiB of spaces, which is whitespace only and would never hold a format; the
  // parser must refuse it on size alone.
  EXPECT_FALSE(huge.format);
}

// Times may be written as m:ss, h:mm:ss or plain seconds. Cue positions given as before or after
// are turned into seconds from the start and sorted by time.
TEST(ContestFormat, times_cues_and_defaults_read_as_written) {
  const contest::ReadResult read = contest::ParseFormat(R"({"name": "t", "segments": [
      {"name": "a", "standard": "5:00", "cues": [
        {"after": "7:30", "text": "over"}, {"before": "1:00", "text": "one", "colour": "amber", "repeat": true},
        {"before": 0, "text": "end"}]},
      {"name": "b", "speaker": "张三", "standard": "1:02:03", "count": "up", "overtimeLimit": "30"}]})",
                                                        u"t.json"_s);
  ASSERT_TRUE(read.format) << read.error.toStdString();
  const contest::Segment& a = read.format->segments[0];
  // "5:00" is 5*60 = 300 seconds.
  EXPECT_EQ(a.standard, 300);
  ASSERT_EQ(a.cues.size(), 3u);
  // before 1:00 on a 300-second segment becomes at = 300 - 60 = 240, and sorting puts it first.
  // The fields compared are at, text, sound (empty), repeat and colour, in that order.
  EXPECT_EQ(a.cues[0], (TurnCue{240, u"one"_s, {}, true, u"amber"_s}));  // in order of time
  EXPECT_EQ(a.cues[1].at, 300);
  // after 7:30 is 450 seconds, past the standard of 300, and "before": 0 lands at 300 itself.
  EXPECT_EQ(a.cues[2].at, 450);
  // No overtime flag was written; the cue at 450 lies after the end of the segment, and that alone
  // turns overtime on.
  EXPECT_TRUE(a.overtime);  // a cue past the end counts the overtime
  // With no time-up text given, the default message is filled in.
  EXPECT_EQ(a.timeUpText, u"时间到了！"_s);
  const contest::Segment& b = read.format->segments[1];
  // "1:02:03" is 3600 + 2*60 + 3 = 3723 seconds.
  EXPECT_EQ(b.standard, 3723);
  EXPECT_TRUE(b.countUp);
  EXPECT_EQ(b.speaker, u"张三"_s);
  // overtimeLimit is given as the string "30" and still reads as the number 30.
  EXPECT_EQ(b.overtimeLimit, 30);

  // What is written reads back the same.
  EXPECT_EQ(contest::ParseFormat(contest::WriteFormat(*read.format), u"t.json"_s).format, read.format);
}

// A cue may speak: a text of its own, or with true its prompt; a side's cue too.
TEST(ContestFormat, a_cue_speaks_its_own_text_or_its_prompt_and_writes_back_as_given) {
  // speak may be a string, true, false or absent. true copies the cue's own text into speak, while
  // false and absent both leave speak empty.
  const contest::ReadResult read = contest::ParseFormat(R"({"name": "t", "segments": [
      {"name": "a", "standard": "5:00", "cues": [
        {"before": "3:00", "text": "三分钟", "speak": "还剩三分钟"}, {"before": "2:00", "text": "两分钟", "speak": true},
        {"before": "1:00", "text": "一分钟", "speak": false}, {"before": "0:30", "text": "半分钟"}]},
      {"name": "b", "sides": {"budget": "1:00", "cues": [{"before": "0:10", "text": "十秒", "speak": true}]}}]})",
                                                        u"t.json"_s);
  ASSERT_TRUE(read.format) << read.error.toStdString();
  const std::vector<TurnCue>& cues = read.format->segments[0].cues;
  ASSERT_EQ(cues.size(), 4u);
  EXPECT_EQ(cues[0].speak, u"还剩三分钟"_s);
  EXPECT_EQ(cues[1].speak, u"两分钟"_s);
  EXPECT_EQ(cues[2].speak, QString());
  EXPECT_EQ(cues[3].speak, QString());
  // A segment with sides carries cues of its own under sides, and speak: true resolves the same
  // way there.
  EXPECT_EQ(read.format->segments[1].sides->cues.at(0).speak, u"十秒"_s);

  const QByteArray written = contest::WriteFormat(*read.format);
  EXPECT_TRUE(written.contains(R"("speak": "还剩三分钟")")) << written.toStdString();
  // speak equal to the cue text is written back as true rather than as the copied string. Cue 1
  // and the side's cue both qualify, giving a count of 2, while the explicit string on cue 0 is
  // kept as written.
  EXPECT_EQ(written.count(R"("speak": true)"), 2) << written.toStdString();
  EXPECT_EQ(contest::ParseFormat(written, u"t.json"_s).format, read.format);
}

// A segment as the turn shows and says it: in English its own English, a
// cue that speaks its text speaks the English, and the program's defaults
// in English; in Chinese exactly as read.
TEST(ContestFormat, a_segment_in_a_language_shows_and_speaks_its_texts_in_it) {
  // Texts may be objects with zh and en members; the speaker here is a plain string. Only the zh
  // form is used when the language is zh.
  const contest::ReadResult read = contest::ParseFormat(R"({"name": "双语", "segments": [
    {"name": {"zh": "首相", "en": "Prime Minister"}, "speaker": "张三", "standard": 60, "overtimeLimit": 30, "cues": [
      {"after": 10, "text": {"zh": "可以提问", "en": "Points open"}, "speak": true},
      {"after": 20, "text": {"zh": "黄牌", "en": "Amber"}, "speak": "请注意"}]}]})",
                                                        u"both.json"_s);
  ASSERT_TRUE(read.format) << read.error.toStdString();
  const contest::Segment& segment = read.format->segments[0];
  // Asking for zh returns the segment unchanged, field for field.
  EXPECT_EQ(contest::InLanguage(*read.format, segment, u"zh"_s), segment);
  const EnglishInterface english;
  // The English defaults for time-up and overtime-end texts come from the loaded EnglishInterface,
  // so the test stops if it did not load.
  ASSERT_TRUE(english.Loaded());
  const contest::Segment shown = contest::InLanguage(*read.format, segment, u"en"_s);
  EXPECT_EQ(shown.name, u"Prime Minister"_s);
  EXPECT_EQ(shown.speaker, u"张三"_s);  // given in Chinese only
  EXPECT_EQ(shown.timeUpText, u"Time is up!"_s);
  EXPECT_EQ(shown.overtimeEndText, u"Maximum overtime reached!"_s);
  ASSERT_EQ(shown.cues.size(), 2u);
  EXPECT_EQ(shown.cues[0].text, u"Points open"_s);
  // speak: true follows the shown text, so in English it speaks the English text.
  EXPECT_EQ(shown.cues[0].speak, u"Points open"_s);
  EXPECT_EQ(shown.cues[1].text, u"Amber"_s);
  EXPECT_EQ(shown.cues[1].speak, u"请注意"_s);  // the user's own words to say
  EXPECT_EQ(shown.standard, segment.standard);
  // Only texts change with the language; times and cue positions stay as read.
  EXPECT_EQ(shown.cues[1].at, segment.cues[1].at);
}

// bad.json is written straight into the user folder, so LoadLibrary meets it as a damaged user
// file; it is also imported explicitly to check the import error.
TEST(ContestLibrary, the_shipped_formats_load_and_a_damaged_user_file_is_left_out_with_its_message) {
  QTemporaryDir dir;
  QFile bad(dir.filePath(u"bad.json"_s));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("{\"name\": ");
  bad.close();
  QString imported, error;
  ASSERT_TRUE(contest::ImportFormatFile(u":/formats/speech.json"_s, dir.path(), imported, error));
  // The same shipped file is imported twice with no list of existing formats passed, so no
  // duplicate check applies. The second copy gets a numbered name instead of replacing the first.
  ASSERT_TRUE(contest::ImportFormatFile(u":/formats/speech.json"_s, dir.path(), imported, error));
  EXPECT_TRUE(imported.endsWith(u"speech-2.json"_s));  // never over another
  // Import parses the source first and fails with a message naming the file.
  EXPECT_FALSE(contest::ImportFormatFile(bad.fileName(), dir.path(), imported, error));
  EXPECT_TRUE(error.contains(u"bad.json"_s));

  const contest::Library library = contest::LoadLibrary(dir.path());
  QStringList names;
  for (const contest::LoadedFormat& f : library.formats) names << f.format.name;
  // Shipped formats come first in their fixed order, then the user folder's files. There are two
  // imported copies of the speech format, so its name appears three times, while the damaged file
  // is absent.
  EXPECT_EQ(names, (QStringList{u"华语辩论赛 4 对 4"_s, u"演讲比赛"_s, u"Toastmasters"_s, u"World Schools"_s,
                                u"英国议会制"_s, u"亚洲议会制"_s, u"澳亚赛制"_s, u"林肯-道格拉斯"_s, u"公共论坛"_s,
                                u"政策性辩论"_s, u"演讲比赛"_s, u"演讲比赛"_s}));
  // Each shipped one in both languages, with the source of its timings.
  for (const contest::LoadedFormat& f : library.formats) {
    // Only shipped formats must carry English texts; user imports are not checked.
    if (!f.shipped) continue;
    EXPECT_NE(contest::InLanguage(f.format, f.format.name, u"en"_s), QString()) << f.file.toStdString();
    EXPECT_FALSE(contest::InLanguage(f.format, f.format.note, u"en"_s).isEmpty()) << f.file.toStdString();
    // The English note must exist and differ from the Chinese one, so a fallback to the Chinese
    // text fails the check.
    EXPECT_NE(contest::InLanguage(f.format, f.format.note, u"en"_s), f.format.note) << f.file.toStdString();
    // Segments with sides are skipped for the name check; only segments without sides must carry
    // an English name.
    for (const contest::Segment& s : f.format.segments)
      if (!s.sides) {
        EXPECT_NE(contest::InLanguage(f.format, s.name, u"en"_s), s.name) << s.name.toStdString();
      }
  }
  // Exactly one load error is expected, and it must name the damaged file.
  ASSERT_EQ(library.errors.size(), 1);
  EXPECT_TRUE(library.errors[0].contains(u"bad.json"_s));
}

// Each shipped format's segments run through the turn controller on a fake clock.
class ContestRun : public testing::Test {
 protected:
  // Ownership of each fake periodic timer moves into its TdxfTimer, and raw pointers are kept so
  // Second() can fire them. The controller is created before the second-change callbacks are set,
  // because those callbacks call into it.
  ContestRun() {
    auto p1 = std::make_unique<FakePeriodicTimer>();
    auto p2 = std::make_unique<FakePeriodicTimer>();
    periodic1 = p1.get();
    periodic2 = p2.get();
    main = std::make_unique<TdxfTimer>(nullptr, &clock, std::move(p1));
    overtime = std::make_unique<TdxfTimer>(nullptr, &clock, std::move(p2));
    controller = std::make_unique<TurnController>(*main, *overtime, options, view, sound);
    main->SetOnSecondChange([this](TdxfTimer*) { controller->MainSecondChange(); });
    overtime->SetOnSecondChange([this](TdxfTimer*) { controller->OvertimeSecondChange(); });
    options.sound1 = u"sound/vantorel.wav"_s;
    // A fixed start of 9:00:00.000 makes every elapsed time start from the same point.
    clock.Set(9, 0, 0, 0);
  }
  // Prepares a segment as the program would. The turn is reset, the segment is applied to the
  // options, the end time is copied from options.bzh, bzm and bzs into the main timer, and the
  // count direction is chosen. Clearing the log afterwards means later sound checks only see plays
  // from this segment.
  void Load(const contest::Segment& segment) {
    controller->ResetTurn();
    contest::ApplyToOptions(segment, options);
    main->SetEndHour(options.bzh);
    main->SetEndMin(options.bzm);
    main->SetEndSec(options.bzs);
    main->SetIncrementStyle(segment.countUp ? isForward : isBack);
    controller->SetCues(segment.cues);
    log.clear();
  }
  // One second of the turn, fired four times as the ticker does.
  void Second() {
    // 4 steps of 250 ms advance the fake clock by exactly 1000 ms. Both periodic timers fire on
    // each step, so main and overtime both see every quarter.
    for (int i = 0; i < 4; ++i) {
      clock.Advance(250);
      periodic1->Fire();
      periodic2->Fire();
    }
  }
  // Seconds from the start, main and overtime together.
  long long Seconds() const { return main->ElapsedAsTime().Total() + overtime->ElapsedAsTime().Total(); }

  // Members are built in declaration order. view exists before log and sound take its log, and
  // controller is declared last, so it is destroyed first, while the timers, options, view and
  // sound it refers to still exist.
  FakeClock clock;
  FakePeriodicTimer *periodic1 = nullptr, *periodic2 = nullptr;
  std::unique_ptr<TdxfTimer> main, overtime;
  TimingOptions options;
  RecordingView view;
  std::vector<std::string>& log = view.log;
  RecordingSound sound{view.log};
  std::unique_ptr<TurnController> controller;
};

TEST_F(ContestRun, every_shipped_format_runs_its_cues_at_their_seconds_with_their_sounds_and_colours) {
  // An empty folder path leaves only the shipped formats, which number ten.
  const contest::Library library = contest::LoadLibrary(QString());
  ASSERT_EQ(library.formats.size(), 10u);
  // The list begins as it always has: the contests held in Chinese.
  QStringList first;
  for (size_t i = 0; i < 5; ++i) first << QFileInfo(library.formats[i].file).fileName();
  EXPECT_EQ(first, (QStringList{u"debate.json"_s, u"speech.json"_s, u"toastmasters.json"_s, u"world-schools.json"_s,
                                u"british-parliamentary.json"_s}));
  // Every segment of every shipped format is run from a fresh Load, so cues and state from one
  // segment cannot leak into the next.
  for (const contest::LoadedFormat& loaded : library.formats) {
    for (const contest::Segment& segment : loaded.format.segments) {
      Load(segment);
      controller->StartTurn();
      // The run has to reach whichever comes later, the standard time or the last cue. For
      // example, a 300-second segment with a cue at 450 needs 450 seconds.
      const long long last =
          segment.cues.empty() ? segment.standard : std::max(segment.standard, segment.cues.back().at);
      std::vector<std::string> seen;
      // Starting from the prompt left by the previous segment means only changes made during this
      // run are recorded.
      QString shown = view.promptText;  // the last segment's, hidden
      // To the last cue, or the time-up where nothing counts on after it.
      for (int second = 0; second <= last + 1 && Seconds() <= last; ++second) {
        Second();
        if (view.promptText != shown) {
          shown = view.promptText;
          seen.push_back(std::to_string(Seconds()) + ":" + shown.toStdString());
        }
      }
      // Each cue's text at its second; at the standard time the time-up's,
      // or that of a cue at the end itself.
      std::vector<std::pair<long long, std::string>> wanted;
      QString endText = segment.timeUpText;
      for (const TurnCue& cue : segment.cues) {
        // A cue placed exactly at the standard time replaces the time-up text, unless its own text
        // is empty. Such a cue is not listed separately, because the prompt changes only once at
        // that second.
        if (cue.at == segment.standard && !cue.text.isEmpty()) endText = cue.text;
        if (cue.at != segment.standard) wanted.emplace_back(cue.at, cue.text.toStdString());
      }
      wanted.emplace_back(segment.standard, endText.toStdString());
      // stable_sort keeps the standard-time entry after cues already listed for that same second.
      std::stable_sort(wanted.begin(), wanted.end(), [](auto& a, auto& b) { return a.first < b.first; });
      std::vector<std::string> wantedText;
      for (const auto& [at, text] : wanted) wantedText.push_back(std::to_string(at) + ":" + text);
      EXPECT_EQ(seen, wantedText) << segment.name.toStdString();
      for (const TurnCue& cue : segment.cues) {
        // Each cue with a sound must have played it at least once; repeats and bells may play it
        // more than once.
        if (!cue.sound.isEmpty()) {
          EXPECT_GE(std::count(log.begin(), log.end(), "play:" + cue.sound.toStdString()), 1)
              << segment.name.toStdString();
        }
      }
      if (!segment.cues.empty()) {
        // Cues are sorted by time, so at the end of the run the active cue is the last one and
        // shows its colour.
        EXPECT_EQ(controller->ActiveCue()->colour, segment.cues.back().colour);
      }
    }
  }
}

// With a standard of 10 seconds, the cue at 3 has a sound and a colour, and the cue at 6 repeats.
// The same checks run counting down and counting up, so both directions place cues by elapsed
// time.
TEST_F(ContestRun, a_pause_across_a_cue_holds_it_back_and_a_count_up_segment_cues_the_same) {
  contest::Segment segment;
  segment.standard = 10;
  segment.cues = {{3, u"three"_s, u"sound/a.wav"_s, false, u"green"_s}, {6, u"six"_s, {}, true, {}}};
  for (bool countUp : {false, true}) {
    segment.countUp = countUp;
    Load(segment);
    controller->StartTurn();
    Second();
    Second();
    controller->PauseOrContinue();
    // The wall clock moves on 5 seconds while paused, but elapsed time stays at 2, so the cue at 3
    // has not fired.
    for (int i = 0; i < 5; ++i) Second();  // the wall clock runs on, the turn does not
    EXPECT_EQ(controller->ActiveCue(), nullptr);
    controller->PauseOrContinue();
    Second();
    EXPECT_EQ(view.promptText, u"three"_s);
    // After resuming, one more second brings elapsed time to 2 + 1 = 3, exactly the cue's second.
    // The 5 paused seconds are not counted.
    EXPECT_EQ(main->ElapsedAsTime().Total(), 3);
    EXPECT_EQ(controller->ActiveCue()->colour, u"green"_s);
    // The cue's sound has played exactly once, so pausing before the cue neither skips it nor
    // doubles it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "play:sound/a.wav"), 1);
    for (int i = 0; i < 3; ++i) Second();
    // Three more seconds take elapsed time from 3 to 6, where the second cue takes over the
    // prompt.
    EXPECT_EQ(view.promptText, u"six"_s);
  }
}

TEST_F(ContestRun, a_cue_with_bells_rings_that_many_times_one_a_second_also_at_the_time_up) {
  // A cue's bells count how many times its sound rings, one ring per second. The time-up has its
  // own sound file, which the count below leaves out.
  const contest::ReadResult read = contest::ParseFormat(R"({"name": "b", "segments": [{"name": "s",
      "standard": 5, "overtime": true, "timeUpSound": "sound/t.wav", "cues": [
        {"after": 2, "text": "two", "sound": "sound/b.wav", "bells": 2},
        {"after": 5, "text": "end", "sound": "sound/b.wav", "bells": 3}]}]})",
                                                        u"b.json"_s);
  ASSERT_TRUE(read.format) << read.error.toStdString();
  Load(read.format->segments[0]);
  controller->StartTurn();
  std::vector<long long> rung;
  // The number of b.wav plays is counted before and after each second, so several plays within one
  // second still count as one ring at that second.
  for (int second = 1; second <= 10; ++second) {
    const auto before = std::count(log.begin(), log.end(), "play:sound/b.wav");
    Second();
    if (std::count(log.begin(), log.end(), "play:sound/b.wav") > before) rung.push_back(Seconds());
  }
  // The cue at 2 with 2 bells rings at 2 and 3. The cue at 5 with 3 bells rings at 5, 6 and 7, and
  // overtime keeps the turn counting past the standard of 5 so those later rings happen.
  EXPECT_EQ(rung, (std::vector<long long>{2, 3, 5, 6, 7}));
}

TEST_F(ContestRun, reset_and_a_new_segment_start_the_cues_again) {
  contest::Segment segment;
  segment.standard = 5;
  segment.cues = {{1, u"one"_s, {}, false, {}}};
  Load(segment);
  controller->StartTurn();
  Second();
  ASSERT_NE(controller->ActiveCue(), nullptr);
  // ResetTurn clears the active cue, so a new start fires the cue at 1 again instead of treating
  // it as already passed.
  controller->ResetTurn();
  EXPECT_EQ(controller->ActiveCue(), nullptr);
  controller->StartTurn();
  Second();
  EXPECT_EQ(controller->ActiveCue()->text, u"one"_s);
  // Setting an empty cue list drops the active cue at once.
  controller->SetCues({});  // back to the single warning of the options
  EXPECT_EQ(controller->ActiveCue(), nullptr);
}

// FullDisk needs a mountable tmpfs; where none can be mounted, the test is skipped instead of
// failing.
TEST(ContestRecord, on_a_full_disk_a_save_fails_and_says_so_and_the_file_stays_as_it_was) {
  FullDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const QString path = disk.FilePath(u"用时记录.csv"_s);
  contest::Record record(path);
  ASSERT_TRUE(record.Load());
  // Entry fields in order: segment, speaker, standard seconds, actual seconds, overtime seconds,
  // and whether time was up.
  ASSERT_TRUE(record.Add({u"正方一辩"_s, u"张三"_s, 180, 185, 5, true}));
  const QByteArray before = record.Csv();
  disk.Fill();

  // With the disk full, the save fails. The file keeps its earlier bytes, and the entry stays in
  // memory.
  EXPECT_FALSE(record.Add({u"反方一辩"_s, u"李四"_s, 180, 170, 0, false}));

  EXPECT_TRUE(record.Error().contains(u"无法保存用时记录"_s)) << record.Error().toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  EXPECT_EQ(record.Entries().size(), 2u);  // kept for the next save

  // Room again: the same entry put again is saved, not taken as saved.
  disk.Free();
  // Put at index 1 rewrites the entry that failed to save, now that there is room. Reading the
  // file again then shows both entries on disk.
  EXPECT_TRUE(record.Put(1, {record.Entries()[1]}));
  contest::Record again(path);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Entries().size(), 2u);
}

// Each Add writes the file at once. The record lives in a block so it is gone before the file is
// read again, and the folder records/ does not exist yet, so saving must create it.
TEST(ContestRecord, entries_are_saved_as_they_come_and_read_back_by_a_spreadsheet_reader) {
  QTemporaryDir dir;
  const QString path = dir.filePath(u"records/用时记录.csv"_s);
  {
    contest::Record record(path);
    ASSERT_TRUE(record.Load());
    ASSERT_TRUE(record.Add({u"正方一辩 开篇立论"_s, u"张三"_s, 180, 185, 5, true}));
    // A name with a comma, quotes and a newline tests CSV quoting, both when written and when read
    // back.
    ASSERT_TRUE(record.Add({u"a, \"quoted\"\nname"_s, {}, 90, 60, 0, false}));
    // No destructor, no flush at exit: what was added is on disk already.
  }
  contest::Record again(path);
  ASSERT_TRUE(again.Load());
  ASSERT_EQ(again.Entries().size(), 2u);
  EXPECT_EQ(again.Entries()[1].segment, u"a, \"quoted\"\nname"_s);
  EXPECT_TRUE(again.Entries()[0].timeUp);

  const QJsonArray rows = ReadBySpreadsheet(path, u"rows"_s);
  // The file has a heading row plus one row for each of the two entries.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].toArray()[1].toString(), u"环节"_s);
  // Used time is actual plus overtime: 185 + 5 = 190 seconds, which is 0:03:10. Over is 190 - 180
  // = 10 seconds.
  EXPECT_EQ(rows[1].toArray()[5].toString(), u"0:03:10"_s);   // used: the time and its overtime
  EXPECT_EQ(rows[1].toArray()[7].toString(), u"0:00:10"_s);   // over
  // 60 used against a standard of 90 gives 60 - 90 = -30, which is written as -0:00:30. Column 12
  // holds the same value as a plain number.
  EXPECT_EQ(rows[2].toArray()[7].toString(), u"-0:00:30"_s);  // under
  EXPECT_EQ(rows[2].toArray()[12].toString(), u"-30"_s);
  EXPECT_EQ(rows[2].toArray()[1].toString(), u"a, \"quoted\"\nname"_s);

  // A file that is not a record is refused, and not taken for an empty one.
  QFile other(dir.filePath(u"other.csv"_s));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("x,y\n1,2\n");
  other.close();
  // A CSV with other columns must fail to load with an error, so it is never taken for an empty
  // record and saved over.
  contest::Record wrong(other.fileName());
  EXPECT_FALSE(wrong.Load());
  EXPECT_TRUE(wrong.Error().contains(u"不是用时记录"_s));
}

TEST(ContestRecord, a_name_a_spreadsheet_would_run_as_a_formula_is_written_as_text_and_read_back_as_it_was) {
  QTemporaryDir dir;
  const QString path = dir.filePath(u"用时记录.csv"_s);
  // The names start with =, +, - and @, already start with an apostrophe, or hold = only inside.
  // Segment and speaker get the same name in each entry.
  const QStringList names = {
      u"=HYPERLINK(\"http://x\",\"甲\")"_s, u"+1"_s, u"-2+3"_s, u"@SUM(A1)"_s, u"'=quoted"_s, u"'plain"_s, u"a=b"_s};
  contest::Record record(path);
  for (const QString& name : names) ASSERT_TRUE(record.Add({name, name, 60, 60, 0, true}));

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // A cell starting with a formula sign is written quoted, with an apostrophe in front and its
  // inner quotes doubled. Each such row starts with 0 for an entry added with no order.
  EXPECT_TRUE(text.contains(u"\r\n0,\"'=HYPERLINK(\"\"http://x\"\",\"\"甲\"\")\","_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u"\r\n0,\"'+1\","_s));
  EXPECT_TRUE(text.contains(u"\r\n0,\"'-2+3\","_s));
  EXPECT_TRUE(text.contains(u"\r\n0,\"'@SUM(A1)\","_s));
  // = inside a name does not make a formula, so that cell is written as it is.
  EXPECT_TRUE(text.contains(u"\r\n0,a=b,a=b,"_s));

  // No cell a spreadsheet reads begins with a formula's sign.
  for (const QJsonValue cell : ReadBySpreadsheet(path, u"[c for r in rows for c in r[1:3]]"_s))
    EXPECT_FALSE(cell.toString().isEmpty() || QStringLiteral("=+-@").contains(cell.toString().front()))
        << cell.toString().toStdString();

  contest::Record again(path);
  ASSERT_TRUE(again.Load());
  ASSERT_EQ(again.Entries().size(), static_cast<size_t>(names.size()));
  for (qsizetype i = 0; i < names.size(); ++i) {
    // Loading removes the apostrophe added on writing, so each name reads back exactly as given,
    // even the names that began with an apostrophe themselves.
    EXPECT_EQ(again.Entries()[static_cast<size_t>(i)].segment, names[i]);
    EXPECT_EQ(again.Entries()[static_cast<size_t>(i)].speaker, names[i]);
  }
}

// The files of a folder with their bytes.
std::map<QString, QByteArray> Files(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
    QFile f(info.filePath());
    if (f.open(QIODevice::ReadOnly)) files[info.fileName()] = f.readAll();
  }
  return files;
}

TEST(ContestRecord, a_file_that_cannot_be_read_is_kept_aside_and_never_saved_over) {
  // Semicolon-separated and with other headings, these bytes cannot be loaded as a record.
  const QByteArray resaved = "Segment;Speaker\n甲;张三\n";  // a spreadsheet's own save
  QTemporaryDir dir;
  const QString path = dir.filePath(u"用时记录.csv"_s);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(resaved);
  file.close();

  contest::Record record(path);
  ASSERT_FALSE(record.Load());
  // The load failed, so Add must refuse to write. The folder must still hold only the original
  // file with its original bytes.
  EXPECT_FALSE(record.Add({u"乙"_s, {}, 60, 61, 1, true})) << "not over a file that was not read";
  EXPECT_EQ(Files(dir.path()), (std::map<QString, QByteArray>{{u"用时记录.csv"_s, resaved}}));

  QString keptAs;
  // KeepAside renames the unreadable file with a marked prefix. After that, the usual name is free
  // for a new record.
  ASSERT_TRUE(record.KeepAside(keptAs));
  EXPECT_TRUE(QFileInfo(keptAs).fileName().startsWith(u"用时记录-无法读取-"_s)) << keptAs.toStdString();
  ASSERT_TRUE(record.Add({u"丙"_s, {}, 60, 61, 1, true}));
  const auto files = Files(dir.path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at(QFileInfo(keptAs).fileName()), resaved);
  contest::Record again(path);
  ASSERT_TRUE(again.Load());
  // In memory the record still holds the entry that was refused, so the saved file holds it as
  // well as the new one.
  EXPECT_EQ(again.Entries(), record.Entries()) << "the entry refused before is not lost";
}

TEST(ContestRecord, clearing_keeps_the_old_file_beside_it_and_updating_a_row_rewrites_only_it) {
  QTemporaryDir dir;
  const QString path = dir.filePath(u"用时记录.csv"_s);
  contest::Record record(path);
  ASSERT_TRUE(record.Add({u"甲"_s, {}, 60, 30, 0, false}));
  // Put at index 1 on a one-entry record appends a second entry. Putting at 1 again replaces that
  // entry instead of adding a third, as with a turn that was saved and then went on.
  ASSERT_TRUE(record.Put(1, {{u"乙"_s, {}, 60, 10, 0, false}}));
  ASSERT_TRUE(record.Put(1, {{u"乙"_s, {}, 60, 65, 5, true}}));  // the same run went on
  ASSERT_EQ(record.Entries().size(), 2u);
  EXPECT_EQ(record.Entries()[1].actual, 65);
  const QByteArray before = record.Csv();

  QString keptAs;
  // Clear moves the current file aside under a marked prefix and empties the entries. Reloading
  // the usual path then reads an empty record.
  ASSERT_TRUE(record.Clear(keptAs));
  EXPECT_TRUE(record.Entries().empty());
  EXPECT_TRUE(QFileInfo(keptAs).fileName().startsWith(u"用时记录-清空前-"_s)) << keptAs.toStdString();
  EXPECT_EQ(Files(dir.path()).at(QFileInfo(keptAs).fileName()), before);
  contest::Record again(path);
  ASSERT_TRUE(again.Load());
  EXPECT_TRUE(again.Entries().empty());
}

TEST(ContestRecord, a_record_of_the_earlier_kind_still_reads_as_a_contest_of_its_own) {
  QTemporaryDir dir;
  const QString older = dir.filePath(u"用时记录.csv"_s);
  QFile file(older);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The older layout starts with a UTF-8 byte order mark and has six columns, with times in m:ss
  // and time-up as a yes or no word. It has no heading rows.
  file.write(
      "\xEF\xBB\xBF环节,发言人,计划用时,实际用时,超时,到时\r\n正方一辩,张三,3:00,3:00,0:05,是\r\n"
      "\"'=甲\",,1:00,0:40,0:00,否\r\n");
  file.close();
  contest::Record record(older);
  ASSERT_TRUE(record.Load()) << record.Error().toStdString();
  // "3:00" reads as 180 seconds and "0:05" as 5. The quoted "'=…" cell loses its leading
  // apostrophe on reading.
  EXPECT_EQ(record.Entries(), (std::vector<contest::RecordEntry>{{u"正方一辩"_s, u"张三"_s, 180, 180, 5, true},
                                                                 {u"=甲"_s, {}, 60, 40, 0, false}}));
  // An older file has no heading, so its heading compares equal to an empty one.
  EXPECT_EQ(record.Heading(), contest::RecordHeading{});

  // New contests go to files of their own beside it; the history lists all, newest first.
  for (const auto& [format, minute] : {std::pair{u"华语辩论赛"_s, 30}, std::pair{u"A/B\x01"_s, 45}}) {
    // Begin starts a new file for each contest in the same folder. The second format name holds a
    // slash and a control character.
    record.Begin(format, QDateTime(QDate(2026, 12, 13), QTime(19, minute, 7)));
    ASSERT_TRUE(record.Add({u"甲"_s, {}, 60, 60, 3, true, 1, QTime(19, minute, 8), u"时间到"_s}));
  }
  // The file name is built from the date, the format name and the start time as hour-minute. The
  // slash and the control character in the format name each become an underscore.
  EXPECT_EQ(QFileInfo(record.Path()).fileName(), u"2026-12-13 A_B_ 19-45.csv"_s);
  // The history includes the older file passed in, and lists contests newest first. That puts the
  // one begun at 19:45 first and the older file, which has no heading, last.
  const std::vector<contest::PastContest> history = contest::RecordHistory(record.Folder(), older);
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].heading.format, u"A/B\x01"_s);
  EXPECT_EQ(history[1].heading,
            (contest::RecordHeading{u"华语辩论赛"_s, QDateTime(QDate(2026, 12, 13), QTime(19, 30, 7))}));
  EXPECT_EQ(history[2].path, older);
  contest::Record again(history[1].path);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Entries(),
            (std::vector<contest::RecordEntry>{{u"甲"_s, {}, 60, 60, 3, true, 1, QTime(19, 30, 8), u"时间到"_s}}));
  // A new-kind file opens with three heading rows, for format, date and start time, and then the
  // column row.
  const QJsonArray rows = ReadBySpreadsheet(history[1].path, u"rows[:4]"_s);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].toArray(), (QJsonArray{u"赛程"_s, u"华语辩论赛"_s}));
  EXPECT_EQ(rows[1].toArray(), (QJsonArray{u"日期"_s, u"2026-12-13"_s}));
  EXPECT_EQ(rows[2].toArray(), (QJsonArray{u"开始"_s, u"19:30:07"_s}));
  EXPECT_EQ(rows[3].toArray()[0].toString(), u"序号"_s);
}

TEST(ContestRecord, a_damaged_row_is_refused_and_names_its_line) {
  const QByteArray head =
      "赛程,t\r\n日期,2026-12-13\r\n开始,19:30:00\r\n序号,环节,发言人,开始时刻,计划用时,实际用时,其中超时,"
      "超出(-为不足),到达提示,发言次数,计划秒数,实际秒数,超出秒数\r\n";
  const char* rows[] = {
      "1,甲,,19:30:00,0:01:00,0:01:00,0:00:00,0:00:00,,,60,60",        // a column short
      "x,甲,,19:30:00,0:01:00,0:01:00,0:00:00,0:00:00,,,60,60,0",      // no order
      "1,甲,,7 pm,0:01:00,0:01:00,0:00:00,0:00:00,,,60,60,0",          // no time of day
      "1,甲,,19:30:00,0:01:00,0:01:00,0:02:00,0:00:00,,,60,60,0",      // more overtime than used
      "1,甲,,19:30:00,0:01:00,-0:00:05,0:00:00,-0:01:05,,,60,-5,-65",  // less than nothing used
      "1,甲,,19:30:00,0:01:00,0:01:00,0:00:00,0:00:00,,two,60,60,0",   // no number of speeches
  };
  QTemporaryDir dir;
  for (const char* row : rows) {
    QFile file(dir.filePath(u"r.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(head + row + "\r\n");
    file.close();
    contest::Record record(file.fileName());
    EXPECT_FALSE(record.Load()) << row;
    EXPECT_TRUE(record.Error().contains(u"第 5 行已损坏"_s)) << record.Error().toStdString();
    EXPECT_TRUE(record.Entries().empty());
  }
}

TEST(ContestFormat, what_is_written_keeps_after_as_after_and_adds_no_sound_the_file_left_out) {
  const QByteArray bytes = R"({"name": "t", "segments": [
      {"name": "a", "standard": "5:00", "cues": [{"after": "1:00", "text": "one"}, {"before": "0:30"}]},
      {"name": "b", "sides": {"budget": "1:00"}}]})";
  const contest::ReadResult read = contest::ParseFormat(bytes, u"t.json"_s);
  ASSERT_TRUE(read.format) << read.error.toStdString();
  const QByteArray written = contest::WriteFormat(*read.format);
  // A cue read as after is written back as after, and the same holds for before, instead of both
  // being turned into the other form.
  EXPECT_TRUE(written.contains("\"after\": \"1:00\"")) << written.constData();
  EXPECT_TRUE(written.contains("\"before\": \"0:30\"")) << written.constData();
  // No sound key is written for cues or segments that had none, even though the segments gain a
  // default time-up sound when read.
  EXPECT_FALSE(written.contains("sound")) << written.constData();
  EXPECT_EQ(contest::ParseFormat(written, u"t.json"_s).format, read.format);
  // The defaults still hold for a file that leaves them out.
  EXPECT_EQ(read.format->segments[0].timeUpSound, u"sound/tada.wav"_s);
  // Every file under :/formats must read back as the same format after being written and parsed
  // again.
  for (const QString& shipped : QDir(u":/formats"_s).entryList()) {
    const contest::ReadResult format = contest::ReadFormatFile(u":/formats/"_s + shipped);
    ASSERT_TRUE(format.format) << shipped.toStdString();
    EXPECT_EQ(contest::ParseFormat(contest::WriteFormat(*format.format), shipped).format, format.format);
  }
}

TEST(ContestLibrary, a_format_the_same_as_one_there_is_not_imported_again_and_a_shipped_one_is_not_deleted) {
  QTemporaryDir dir;
  contest::Library library = contest::LoadLibrary(dir.path());
  QString path, error;
  // Passing the loaded formats turns on the duplicate check. An import equal to an existing format
  // is refused, its error names that format, and nothing is written to the folder.
  EXPECT_FALSE(contest::ImportFormatFile(u":/formats/speech.json"_s, dir.path(), path, error, library.formats));
  EXPECT_TRUE(error.contains(u"与已有的赛程“演讲比赛”"_s)) << error.toStdString();
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  ASSERT_FALSE(library.formats.empty());
  // Formats in the library are listed shipped ones first, so index 0 is shipped; deleting it must
  // fail and leave its file in place.
  EXPECT_FALSE(contest::DeleteFormat(library.formats[0], error));
  EXPECT_TRUE(error.contains(u"不能删除"_s));
  EXPECT_TRUE(QFile::exists(library.formats[0].file));

  const QString own = contest::NewFormatPath(dir.path(), u"我的/赛程"_s);
  // The slash in the name becomes an underscore, and .json is added.
  EXPECT_EQ(QFileInfo(own).fileName(), u"我的_赛程.json"_s);
  ASSERT_TRUE(contest::SaveFormatFile(own, library.formats[0].format, error));
  library = contest::LoadLibrary(dir.path());
  // User files load after the shipped ones, so the saved copy is the last entry. Deleting it
  // removes its file.
  ASSERT_TRUE(library.formats.back().file == own);
  EXPECT_TRUE(contest::DeleteFormat(library.formats.back(), error));
  EXPECT_FALSE(QFile::exists(own));
}

}  // namespace
