/*
 * Checks the debate fields of a contest format from reading to writing. ParseFormat turns JSON
 * into a contest::Format, or into an error naming the fault. InLanguage picks a text by language
 * code. WriteFormat, and a Run's ToJson and FromJson, must give back a value equal to the one
 * written. Protected and Qualify are checked at the seconds on each edge of their spans. The
 * Record CSV is written, reloaded and compared, and a file in the older thirteen-column layout is
 * read with the new fields left empty. PoiClock is stepped through a fifteen-second turn that runs
 * out, and through one ended by the key.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "contest/contest_format.h"
#include "contest/contest_library.h"
#include "contest/contest_record.h"
#include "contest/contest_run.h"
#include "timing/poi_clock.h"

namespace {

using namespace Qt::StringLiterals;

// A format with every new field: texts in two languages, pools, a
// preparation, protected time, a qualification window and a double bell.
const char kDebate[] = R"({"name": {"zh": "辩论", "en": "Debate"}, "note": "规则第 3 条",
  "pools": {"正方": "3:00", "反方": "2:30"},
  "segments": [
    {"name": {"zh": "首相", "en": "Prime Minister"}, "standard": "7:00", "overtime": true,
     "protected": ["0:00-1:00", "6:00-7:00"], "qualify": ["4:30", "7:30"],
     "cues": [{"after": "7:00", "text": {"zh": "时间到", "en": "Time"}, "sound": "sound/vantorel.wav", "bells": 2}]},
    {"name": {"en": "Aff prep", "zh": "正方准备"}, "prep": "正方"}]})";

TEST(DebateFormat, languages_pools_protected_time_qualification_and_bells_read_and_write_back_as_they_were) {
  // ParseFormat takes the raw bytes and a file name. On failure format is empty and error holds
  // the message, which the ASSERT prints.
  const contest::ReadResult read = contest::ParseFormat(kDebate, u"d.json"_s);
  ASSERT_TRUE(read.format) << read.error.toStdString();
  const contest::Format& f = *read.format;
  EXPECT_EQ(f.name, u"辩论"_s);  // the Chinese is shown
  // The name was given with both zh and en, so asking for "en" returns Debate while the format
  // itself shows the Chinese.
  EXPECT_EQ(contest::InLanguage(f, f.name, u"en"_s), u"Debate"_s);
  EXPECT_EQ(contest::InLanguage(f, f.segments[1].name, u"en"_s), u"Aff prep"_s);
  EXPECT_EQ(contest::InLanguage(f, f.segments[0].cues[0].text, u"en"_s), u"Time"_s);
  EXPECT_EQ(contest::InLanguage(f, f.note, u"en"_s), u"规则第 3 条"_s);  // given in one language only
  // A code that the text lacks, here fr, falls back to the Chinese that is shown.
  EXPECT_EQ(contest::InLanguage(f, f.name, u"fr"_s), u"辩论"_s);
  // Pool times written as m:ss are kept in seconds: 3:00 gives 180 and 2:30 gives 150.
  EXPECT_EQ(f.pools, (std::map<QString, long long>{{u"正方"_s, 180}, {u"反方"_s, 150}}));
  EXPECT_EQ(f.segments[1].prep, u"正方"_s);
  // The prep segment gave no standard, so it takes the 180 seconds of the 正方 pool.
  EXPECT_EQ(f.segments[1].standard, 180);  // planned as the whole pool
  // Each "a-b" span becomes a pair of seconds, so 6:00-7:00 gives {360, 420}.
  EXPECT_EQ(f.segments[0].protectedSpans, (std::vector<std::pair<long long, long long>>{{0, 60}, {360, 420}}));
  // The two qualify times 4:30 and 7:30 give the window {270, 450}.
  EXPECT_EQ(f.segments[0].qualify, (std::pair<long long, long long>{270, 450}));
  EXPECT_EQ(f.segments[0].cues[0].bells, 2);

  // Written and read again, through a contest's run file too: nothing lost.
  const contest::ReadResult again = contest::ParseFormat(contest::WriteFormat(f), u"again.json"_s);
  ASSERT_TRUE(again.format) << again.error.toStdString();
  // Format compares by value, so equality after writing and reading again shows that no field was
  // dropped or changed.
  EXPECT_EQ(*again.format, f);
  contest::Run run(f, u"d.json"_s);
  // UsePrep spends 70 of the 180 pool seconds. After ToJson and FromJson, PrepLeft must still give
  // 110.
  run.UsePrep(u"正方"_s, 70);
  QString error;
  // FromJson reports failure by returning an empty optional and filling error.
  const std::optional<contest::Run> back = contest::Run::FromJson(run.ToJson(), error);
  ASSERT_TRUE(back) << error.toStdString();
  EXPECT_EQ(*back, run);
  EXPECT_EQ(back->PrepLeft(u"正方"_s), 110);
  // InUse gives the format held inside the restored run, so its English texts must survive the run
  // file too.
  EXPECT_EQ(contest::InLanguage(back->InUse(), back->InUse().name, u"en"_s), u"Debate"_s);

  // A format without the new fields writes none of them.
  const QByteArray plain = contest::WriteFormat({u"x"_s, {f.segments[1]}});
  for (const char* key : {"pools", "note", "protected", "qualify", "bells", "\"en\""})
    EXPECT_FALSE(plain.contains(key)) << key;
}

TEST(DebateFormat, a_faulty_new_field_is_refused_and_named) {
  struct Case {
    const char* segment;
    const char* says;
  };
  // Each segment is spliced into a format that declares only the 正方 pool. So a prep naming 丙方 must
  // fail, and a prep naming 正方 may not also set standard.
  const Case cases[] = {
      {R"({"name": "a", "prep": "丙方"})", "不在“pools”中"},
      {R"({"name": "a", "prep": "正方", "standard": "1:00"})", "不应有 standard"},
      {R"({"name": "a", "standard": "7:00", "protected": ["1:00"]})", "不是一个时段"},
      {R"({"name": "a", "standard": "7:00", "protected": ["2:00-1:00"]})", "不是一个时段"},
      {R"({"name": "a", "standard": "7:00", "protected": "0:00-1:00"})", "应是一列时段"},
      {R"({"name": "a", "standard": "7:00", "qualify": ["7:30", "4:30"]})", "“qualify”应是两个时间"},
      {R"({"name": "a", "standard": "7:00", "qualify": ["4:30"]})", "“qualify”应是两个时间"},
      {R"({"name": "a", "standard": "7:00", "cues": [{"after": 1, "bells": 0}]})", "“bells”应是 1 到 10"},
      {R"({"name": "a", "standard": "7:00", "cues": [{"after": 1, "bells": 2.5}]})", "“bells”应是 1 到 10"},
      {R"({"name": {"zh": 1}, "standard": "7:00"})", "应是文字"},
      {R"({"name": {}, "standard": "7:00"})", "没有文字"},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = QByteArray(R"({"name": "x", "pools": {"正方": "3:00"}, "segments": [)") + c.segment + "]}";
    const contest::ReadResult read = contest::ParseFormat(bytes, u"bad.json"_s);
    EXPECT_FALSE(read.format) << c.segment;
    // Only a part of the message is checked, so the wording around it may change freely.
    EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.says))) << read.error.toStdString();
  }
  // This case is kept outside the table because the bad value is a pool time, not a segment field;
  // it alone must refuse the whole format.
  EXPECT_FALSE(contest::ParseFormat(R"({"name": "x", "pools": {"正方": "3:0x"}, "segments": [{"name": "a",
      "standard": 1}]})",
                                    u"bad.json"_s)
                   .format);
}

TEST(DebateFormat, protected_time_holds_from_the_first_second_of_a_span_to_the_one_before_its_end) {
  contest::Segment speech;
  speech.standard = 420;
  speech.protectedSpans = {{0, 60}, {360, 420}};
  // Spans are half-open, [start, end). Second 60 is the first free second after 0-60, 360 opens
  // the second span and 420 closes it.
  const std::pair<long long, bool> seconds[] = {{0, true},    {59, true},  {60, false}, {61, false},
                                                {359, false}, {360, true}, {419, true}, {420, false}};
  for (const auto& [at, closed] : seconds) EXPECT_EQ(contest::Protected(speech, at), closed) << at;
  EXPECT_FALSE(contest::Protected(contest::Segment{}, 0));  // none given: never protected
}

TEST(DebateFormat, a_speech_qualifies_inside_its_window_edges_included) {
  contest::Segment speech;
  // qualify is optional. Here it holds the window {270, 450}, that is 4:30 to 7:30.
  speech.qualify = {{270, 450}};
  struct Case {
    long long used;
    contest::Qualification expected;
  };
  // The reason gives the broken edge in m:ss and the gap: 269 is one second short of 270, and 451
  // is one over 450. Inside the window the reason is empty.
  const Case cases[] = {
      {269, {u"不合格"_s, u"不足 4:30（差 0:01）"_s}},
      {270, {u"合格"_s, {}}},
      {450, {u"合格"_s, {}}},
      {451, {u"不合格"_s, u"超过 7:30（多 0:01）"_s}},
  };
  for (const Case& c : cases) EXPECT_EQ(contest::Qualify(speech, c.used), c.expected) << c.used;
  // Without a window, Qualify returns an empty Qualification however long the speech is.
  EXPECT_EQ(contest::Qualify(contest::Segment{}, 9999), contest::Qualification{});
}

TEST(DebateFormat, the_record_keeps_preparation_and_qualification_and_still_reads_a_file_without_them) {
  QTemporaryDir dir;
  // The CSV lives in the temporary folder, which is removed together with dir.
  contest::Record record(dir.filePath(u"r.csv"_s));
  contest::RecordEntry speech{u"首相"_s, {}, 420, 271, 0, false, 1};
  speech.qualified = u"合格"_s;
  contest::RecordEntry late{u"首相"_s, {}, 420, 420, 31, true, 2};
  late.qualified = u"不合格"_s;
  late.reason = u"超过 7:30（多 0:01）"_s;
  contest::RecordEntry prep{u"正方准备"_s, {}, 180, 70, 0, false, 3};
  // prep holds the seconds of preparation used. The older file below gives -1 for an entry without
  // it.
  prep.prep = 70;
  record.Begin(u"辩论"_s, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  for (const auto& e : {speech, late, prep}) ASSERT_TRUE(record.Add(e));
  // A second Record on the same path reads the file with Load, so the comparison covers what was
  // written to disk, not what is held in memory.
  contest::Record again(record.Path());
  ASSERT_TRUE(again.Load()) << again.Error().toStdString();
  EXPECT_EQ(again.Entries(), record.Entries());

  // A file of the version before: thirteen columns, read without the new ones.
  QFile older(dir.filePath(u"older.csv"_s));
  ASSERT_TRUE(older.open(QIODevice::WriteOnly));
  // The older layout: a UTF-8 BOM, three heading rows for name, date and start, then thirteen
  // columns ending in planned, actual and over seconds, with CRLF line ends.
  older.write(
      "\xEF\xBB\xBF赛程,辩论\r\n日期,2026-12-13\r\n开始,09:00:00\r\n"
      "序号,环节,发言人,开始时刻,计划用时,实际用时,其中超时,超出(-为不足),到达提示,发言次数,计划秒数,实际秒数,"
      "超出秒数\r\n"
      "1,甲,,09:00:00,0:05:00,0:05:10,0:00:10,0:00:10,时间到,,300,310,10\r\n");
  older.close();
  contest::Record earlier(older.fileName());
  ASSERT_TRUE(earlier.Load()) << earlier.Error().toStdString();
  ASSERT_EQ(earlier.Entries().size(), 1u);
  // Without the new columns, prep reads as -1 and qualified reads as empty.
  EXPECT_EQ(earlier.Entries()[0].prep, -1);
  EXPECT_TRUE(earlier.Entries()[0].qualified.isEmpty());
}

TEST(PoiClockTest, fifteen_seconds_of_the_turn_ended_by_the_key_or_by_running_out) {
  PoiClock poi;
  // Before any Toggle there is no turn, so Left returns an empty optional.
  EXPECT_FALSE(poi.Left(70));
  poi.Toggle(70);  // offered at 1:10
  struct Step {
    long long elapsed;
    std::optional<long long> left;
    bool ranOut;
  };
  // Left counts down from 15 starting at the second of the Toggle: 70 gives 15, 84 gives 1 and 85
  // gives 0. Second is true only at 85, when the turn runs out, and by 86 the turn is over.
  const Step steps[] = {{70, 15, false}, {71, 14, false}, {84, 1, false}, {85, 0, true}, {86, std::nullopt, false}};
  for (const Step& s : steps) {
    EXPECT_EQ(poi.Left(s.elapsed), s.left) << s.elapsed;
    EXPECT_EQ(poi.Second(s.elapsed), s.ranOut) << s.elapsed;
  }
  poi.Toggle(100);
  // A new turn starts at 100, so 5 seconds later 10 remain.
  EXPECT_EQ(poi.Left(105), 10);
  poi.Toggle(105);  // the key again ends it, with no cue to come
  EXPECT_FALSE(poi.Left(105));
  // A turn ended by the key never reports running out, even at 115, when its fifteen seconds would
  // have passed.
  EXPECT_FALSE(poi.Second(115));
  poi.Toggle(200);
  // Asked at 0, before the turn begun at 200, Left gives the full 15 rather than a count above it.
  EXPECT_EQ(poi.Left(0), 15) << "a turn set back leaves no negative clock";
}

}  // namespace
