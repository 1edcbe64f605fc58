/*
 * Tests OverviewModel, which keeps one tile per hall address. Heard parses a reply into that
 * tile's state at a given millisecond. Check marks tiles silent once 2.5 s pass without a good
 * reply, and Failed records that a stream ended. TakeChanged returns the set of keys to repaint
 * and empties it. Sorted, LatestEnd and Progress summarise the round across halls. ClockOffset
 * estimates a hall's clock offset from timed round trips, and ToJson exports an offset only when
 * it is more than 300 ms.
 */
#include "tournament/overview_model.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using tournament::OverviewModel;

namespace {

const QString kA = u"10.0.0.1:8380"_s, kB = u"10.0.0.2:8380"_s, kC = u"10.0.0.3:8380"_s;

// Builds the compact JSON a hall would answer, always at segment 2 of 5.
QByteArray State(const QString& hall, long long left, long long plannedAfter, qint64 time = 1000,
                 const QString& phase = u"running"_s) {
  return QJsonDocument(QJsonObject{{u"hall"_s, hall},
                                   {u"left"_s, left},
                                   {u"plannedAfter"_s, plannedAfter},
                                   {u"phase"_s, phase},
                                   {u"segmentNumber"_s, 2},
                                   {u"segmentCount"_s, 5},
                                   {u"time"_s, time}})
      .toJson(QJsonDocument::Compact);
}

class OverviewModelTest : public ::testing::Test {
 protected:
  OverviewModelTest() {
    for (const QString& key : {kA, kB, kC}) model.Add(key);
    // Empties the change set, so each test starts with no keys to repaint.
    model.TakeChanged();
  }
  QStringList Order() const {
    QStringList order;
    for (const OverviewModel::Tile* tile : model.Sorted()) order << tile->key;
    return order;
  }
  OverviewModel model;
};

}  // namespace

TEST_F(OverviewModelTest, a_hall_appears_with_its_state_and_goes_silent_after_two_and_a_half_seconds) {
  EXPECT_TRUE(model.Find(kA)->silent);

  model.Heard(kA, State(u"A 厅"_s, 60, 0), 10'000);
  // Exactly 2.5 s after the reply, the hall is not silent yet.
  model.Check(12'500);

  EXPECT_FALSE(model.Find(kA)->silent);
  EXPECT_EQ(model.Find(kA)->state->hall, u"A 厅"_s);
  // The first state counts as a change.
  EXPECT_EQ(model.TakeChanged(), std::set<QString>{kA});

  // One millisecond past 2.5 s makes the hall silent.
  model.Check(12'501);

  EXPECT_TRUE(model.Find(kA)->silent);
  EXPECT_EQ(model.Find(kA)->problem, u"连接中断"_s);
  // Going silent is itself a change to repaint.
  EXPECT_EQ(model.TakeChanged(), std::set<QString>{kA});
  // Its last state stays to be seen, marked.
  EXPECT_EQ(model.Find(kA)->state->hall, u"A 厅"_s);

  // A good reply clears both the silence and the problem.
  model.Heard(kA, State(u"A 厅"_s, 55, 0), 20'000);

  EXPECT_FALSE(model.Find(kA)->silent);
  EXPECT_TRUE(model.Find(kA)->problem.isEmpty());
}

TEST_F(OverviewModelTest, garbage_is_not_hearing_from_a_hall_and_never_lands_on_another) {
  model.Heard(kA, State(u"A 厅"_s, 60, 0), 10'000);
  model.TakeChanged();

  // Garbage does not count as hearing from the hall: the last good reply came at 10,000, so by
  // 12,600 the hall is silent and its last good state is kept.
  model.Heard(kA, "<html>", 11'000);
  // A bad reply stores the parser's reason as the problem, with no state.
  model.Heard(kB, "{\"time\":\"x\"}", 11'000);
  model.Check(12'600);

  EXPECT_TRUE(model.Find(kA)->silent);
  EXPECT_EQ(model.Find(kA)->state->left, 60);
  EXPECT_EQ(model.Find(kB)->problem, u"字段 time 无效"_s);
  EXPECT_FALSE(model.Find(kB)->state);
  EXPECT_FALSE(model.Find(kC)->state);
  // C got nothing, so it is neither changed nor given a state.
  EXPECT_EQ(model.TakeChanged(), (std::set<QString>{kA, kB}));
}

TEST_F(OverviewModelTest, a_device_answering_garbage_keeps_its_reason_when_its_stream_ends) {
  model.Heard(kA, "<b>not json", 10'000);
  model.Failed(kA, u"连接中断"_s);
  // Failed after a garbage reply keeps the parse reason and does not replace it with the
  // stream-end text.
  model.Check(20'000);

  EXPECT_TRUE(model.Find(kA)->silent);
  EXPECT_EQ(model.Find(kA)->problem, u"应答不是状态（JSON 对象）"_s);

  model.Heard(kA, State(u"A"_s, 10, 0), 21'000);
  // After a good reply, Failed sets its own text.
  model.Failed(kA, u"连接中断"_s);

  EXPECT_EQ(model.Find(kA)->problem, u"连接中断"_s);
}

TEST_F(OverviewModelTest, only_halls_that_changed_are_to_be_repainted) {
  model.Heard(kA, State(u"A 厅"_s, 60, 0), 10'000);
  model.Heard(kB, State(u"B 厅"_s, 60, 0), 10'000);
  model.TakeChanged();

  // An identical reply heard later is not a change.
  model.Heard(kA, State(u"A 厅"_s, 60, 0), 10'900);  // the same
  model.Heard(kB, State(u"B 厅"_s, 59, 0), 10'900);

  EXPECT_EQ(model.TakeChanged(), std::set<QString>{kB});
  // TakeChanged emptied the set, so asking again gives nothing.
  EXPECT_TRUE(model.TakeChanged().empty());
}

TEST_F(OverviewModelTest, the_round_ends_with_the_latest_hall_and_the_latest_comes_first) {
  // The end is the time heard plus (left + planned after) seconds: 10,000 + 360,000 = 370,000 ms.
  // For B: 12,000 + 800,000 = 812,000.
  model.Heard(kA, State(u"A"_s, 60, 300), 10'000);                      // ends at 370 s
  model.Heard(kB, State(u"B"_s, 200, 600), 12'000);                     // ends at 812 s
  // With negative left and nothing planned after, the end is the moment it was heard, 11,000.
  model.Heard(kC, State(u"C"_s, -40, 0, 1000, u"overtime"_s), 11'000);  // ends now

  EXPECT_EQ(OverviewModel::EstimatedEnd(*model.Find(kA)), 370'000);
  EXPECT_EQ(OverviewModel::EstimatedEnd(*model.Find(kC)), 11'000);
  EXPECT_EQ(model.LatestEnd(), 812'000);
  EXPECT_EQ(Order(), (QStringList{kB, kA, kC}));
  // A and B are running segment 2, so each has 1 segment done; C is in overtime, so its current
  // segment counts, giving 2. That makes 4 of 3 × 5 = 15.
  EXPECT_EQ(model.Progress(), std::make_pair(1 + 1 + 2, 15));

  // A's end moves to 13,000 + 900,000 = 913,000, ahead of B's.
  model.Heard(kA, State(u"A"_s, 600, 300), 13'000);

  EXPECT_EQ(Order(), (QStringList{kA, kB, kC}));
}

TEST_F(OverviewModelTest, a_hall_never_heard_goes_last_and_a_removed_one_is_gone) {
  model.Heard(kB, State(u"B"_s, 10, 0), 10'000);

  // A heard hall sorts ahead of the halls never heard.
  EXPECT_EQ(Order().front(), kB);
  EXPECT_TRUE(model.Remove(kB));
  EXPECT_FALSE(model.Find(kB));
  // Adding a key that is already there returns false, and the size stays at 2 once B is removed.
  EXPECT_FALSE(model.Add(kA));
  EXPECT_EQ(model.Size(), 2u);
}

TEST_F(OverviewModelTest, a_clock_off_by_more_than_300_ms_is_shown_from_the_fastest_round_trip) {
  // Reading the arguments as sent, hall time, received: the round trip is 400 ms and the offset is
  // 1900 - 1200 = 700. The next sample has a round trip of 20 and an offset of 2510 - 2010 = 500.
  // B's offset is 3100 - 3005 = 95.
  model.Timed(kA, 1000, 1900, 1400);  // slow: the offset could be anything within 200 ms
  model.Timed(kA, 2000, 2510, 2020);  // fast: 500 ms ahead
  model.Timed(kB, 3000, 3100, 3010);  // 95 ms: not shown

  const QJsonArray halls = QJsonDocument::fromJson(model.ToJson(5000)).object()[u"halls"_s].toArray();

  // The fastest round trip, 20 ms, supplies the offset.
  EXPECT_EQ(model.Find(kA)->clock.Offset(), 500);
  for (const QJsonValue& hall : halls) {
    const QString address = hall[u"address"_s].toString();
    // Only A exceeds 300 ms, so only A's entry carries offsetMs.
    EXPECT_EQ(hall.toObject().contains(u"offsetMs"_s), address == kA) << address.toStdString();
    if (address == kA) {
      EXPECT_EQ(hall[u"offsetMs"_s].toInteger(), 500);
    }
  }
}

TEST(ClockOffset, believes_the_fastest_of_the_last_samples_and_drops_impossible_ones) {
  tournament::ClockOffset clock;
  // The offset is 150 - (0 + 100) / 2 = 100.
  clock.Add(0, 150, 100);      // offset 100, round trip 100
  // Received 10 ms before it was sent, this gives a negative round trip and is not kept.
  clock.Add(1000, 1000, 990);  // answered before asked: dropped

  EXPECT_EQ(clock.Offset(), 100);
  EXPECT_EQ(clock.RoundTrip(), 100);

  // Each sample has offset (i·1000 - 175) - (i·1000 + 25) = -200 and a round trip of 50, faster
  // than the first sample's 100.
  for (int i = 1; i <= static_cast<int>(tournament::ClockOffset::kSamples); ++i)
    clock.Add(i * 1000, i * 1000 - 200 + 25, i * 1000 + 50);  // -200 ms, round trip 50

  EXPECT_EQ(clock.Offset(), -200);
  EXPECT_EQ(clock.RoundTrip(), 50);
}
