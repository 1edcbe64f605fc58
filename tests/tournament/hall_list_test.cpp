/*
 * Tests two parsers and two derived values. ParseHallList reads a whole text into the valid hall
 * addresses, in input order, plus one message for each refused line. ParseHallState returns an
 * optional state, or nothing with the reason written into the error string. RemainingSeconds and
 * SegmentsDone work on a HallState, either parsed or built by hand.
 */
#include "tournament/hall_list.h"

#include <gtest/gtest.h>

#include "tournament/hall_state.h"

using namespace Qt::StringLiterals;
using tournament::ParseHallList;

TEST(HallList, reads_addresses_and_names_each_bad_line_with_its_reason) {
  const tournament::HallList list = ParseHallList(
      u"# 一楼\n"
      "192.168.1.20:8380\n"
      "  Hall-B.local:8381  \n"
      "\n"
      "[::1]:8382\n"
      "192.168.1.20:8380\n"   // again
      "192.168.1.300:8380\n"  // not an address
      "192.168.1.21\n"        // no port
      "192.168.1.22:0\n"      // port out of range
      "192.168.1.23:99999\n"  // port out of range
      "hall b:8380\n"         // a blank in the name
      "::1:8380\n"            // IPv6 without brackets
      "[fe80::zz]:8380\n"     // not IPv6
      "<b>x</b>:80\n"_s);

  // Only three lines become halls: the comment line, the blank line and every refused line add
  // none.
  ASSERT_EQ(list.halls.size(), 3u);
  EXPECT_EQ(list.halls[0].Text(), u"192.168.1.20:8380"_s);
  // Surrounding blanks are trimmed and the host name is lowercased, so "  Hall-B.local:8381  "
  // becomes "hall-b.local:8381".
  EXPECT_EQ(list.halls[1].Text(), u"hall-b.local:8381"_s);
  EXPECT_EQ(list.halls[2].Text(), u"[::1]:8382"_s);
  const QStringList expected = {
      u"第 6 行：192.168.1.20:8380 已在列表中"_s, u"第 7 行：“192.168.1.300”不是有效的 IPv4 地址"_s,
      u"第 8 行：缺少端口（应写作 地址:端口）"_s, u"第 9 行：端口“0”应为 1–65535"_s,
      u"第 10 行：端口“99999”应为 1–65535"_s,     u"第 11 行：“hall b”不是有效的主机名"_s,
      u"第 12 行：IPv6 地址应写作 [地址]:端口"_s, u"第 13 行：“fe80::zz”不是 IPv6 地址"_s,
      u"第 14 行：“<b>x</b>”不是有效的主机名"_s};
  EXPECT_EQ(list.errors, expected);
}

TEST(HallState, refuses_what_is_not_a_hall_state_with_the_reason) {
  const struct {
    const char* json;
    const char16_t* reason;
  } cases[] = {
      {"", u"应答不是状态（JSON 对象）"},
      {"<html>hello</html>", u"应答不是状态（JSON 对象）"},
      {"[1,2]", u"应答不是状态（JSON 对象）"},
      {R"({"readout":"1:00"})", u"状态缺少时间"},
      {R"({"time":"now"})", u"字段 time 无效"},
      {R"({"time":1,"hall":7})", u"字段 hall 无效"},
      {R"({"time":1,"left":1e300})", u"字段 left 无效"},
      {R"({"time":1,"paused":"yes"})", u"字段 paused 无效"},
      {R"({"time":1,"segmentNumber":3,"segmentCount":2})", u"环节序号超出环节数"},
      {R"({"time":1,"sides":[{},{},{}]})", u"字段 sides 无效"},
      {R"({"time":1,"sides":[1]})", u"字段 sides 无效"},
      {R"({"time":1,"sides":[{"name":"正方","left":"x"}]})", u"字段 left 无效"},
  };
  // Each case gets a fresh error string, so a reason left over from an earlier case cannot make a
  // check pass.
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(tournament::ParseHallState(c.json, error)) << c.json;
    EXPECT_EQ(error, QString::fromUtf16(c.reason)) << c.json;
  }
}

TEST(HallState, keeps_texts_as_plain_text_without_control_characters_and_cut_short) {
  QString error;
  // The hall name mixes markup with a bell character and a newline, and the segment text is 500
  // characters long.
  const QByteArray json =
      R"({"time":5,"hall":"<img src=x onerror=alert(1)>\u0007\n厅","segment":")" + QByteArray(500, 'x') + R"("})";

  const std::optional<tournament::HallState> state = tournament::ParseHallState(json, error);

  ASSERT_TRUE(state) << error.toStdString();
  EXPECT_EQ(state->hall, u"<img src=x onerror=alert(1)>厅"_s);
  // The segment is cut to exactly kMaxText characters.
  EXPECT_EQ(state->segment.size(), tournament::kMaxText);
}

TEST(HallState, the_round_ends_after_the_turn_and_the_segments_still_to_come) {
  tournament::HallState turn{.left = 90, .plannedAfter = 600};
  tournament::HallState pastEnd{.left = -30, .plannedAfter = 600};
  tournament::HallState sides{.left = 400, .plannedAfter = 240, .sides = {{u"正方"_s, 100}, {u"反方"_s, -5}}};

  // The turn's 90 s plus the 600 s planned after it give 690.
  EXPECT_EQ(RemainingSeconds(turn), 690);
  // A negative left counts as zero, so only the 600 planned after remain.
  EXPECT_EQ(RemainingSeconds(pastEnd), 600);
  // When sides are given, the turn's own 400 is not used: 100 + 0 (the -5 is clamped) + 240 = 340.
  EXPECT_EQ(RemainingSeconds(sides), 340);
}

TEST(HallState, a_segment_counts_as_done_once_its_time_is_up) {
  // Segments before the current one, 3 - 1 = 2, count as done; timeup and overtime also count the
  // current segment.
  for (const auto& [phase, done] : std::initializer_list<std::pair<QString, int>>{
           {u"idle"_s, 2}, {u"running"_s, 2}, {u"warning"_s, 2}, {u"timeup"_s, 3}, {u"overtime"_s, 3}}) {
    tournament::HallState s{.phase = phase, .segmentNumber = 3, .segmentCount = 8};
    EXPECT_EQ(SegmentsDone(s), done) << phase.toStdString();
  }
  // A default-built timeup state counts no segments done.
  EXPECT_EQ(SegmentsDone(tournament::HallState{.phase = u"timeup"_s}), 0);
}
