#include "timing/two_side_turn.h"

#include <gtest/gtest.h>

#include <random>

#include "fakes.h"
#include "timing/cue_sounds.h"

namespace {

using namespace Qt::StringLiterals;

// Two side clocks and a main one on a fake clock, fired together as the
// ticker fires them; the main stands for the turn's own count.
class TwoSideTurnTest : public testing::Test {
 protected:
  TwoSideTurnTest() {
    for (int i = 0; i < 3; ++i) {
      auto p = std::make_unique<FakePeriodicTimer>();
      periodic[i] = p.get();
      clocks[i] = std::make_unique<TdxfTimer>(nullptr, &clock, std::move(p));
    }
    // The main clock stands for the overtime's too: only the prompt line is used.
    controller = std::make_unique<TurnController>(*clocks[2], *clocks[2], options, view, sound);
    turn = std::make_unique<TwoSideTurn>(std::array<TdxfTimer*, 2>{clocks[0].get(), clocks[1].get()}, *controller);
    sides.budgets = {60, 50};
    sides.cues = {{10, u"十秒"_s, u"sound/bell.wav"_s, false, {}}};
    turn->Load(sides);
    clock.Set(9, 0, 0, 0);
  }
  void Advance(int ms) {
    for (int step = 0; step < ms; step += 50) {
      clock.Advance(std::min(50, ms - step));
      for (FakePeriodicTimer* p : periodic) p->Fire();
    }
  }
  void Start() {
    clocks[2]->Start();
    turn->TurnRuns(true, Main());
  }
  // As the time-up does: the main count takes the boundaries passed, then stops.
  void Pause() {
    clocks[2]->Tick();
    clocks[2]->Stop();
    turn->TurnRuns(false, Main());
  }
  // The sides loaded again and the main count back at zero.
  void Reload() {
    turn->Load(sides);
    clocks[2]->Stop();
    clocks[2]->Reset();
  }
  // Runs second by second and notes "second:entry" for each hold, release
  // and play of the sound channel.
  std::vector<std::string> DeviceAndSoundsOver(int seconds) {
    std::vector<std::string> seen;
    for (int n = 1; n <= seconds; ++n) {
      const size_t before = log.size();
      Advance(1000);
      for (size_t k = before; k < log.size(); ++k)
        if (log[k] == "hold" || log[k] == "release" || log[k].starts_with("play:"))
          seen.push_back(std::to_string(n) + ":" + log[k]);
    }
    return seen;
  }
  long long Main() const { return clocks[2]->ElapsedAsTime().Total(); }
  int Plays(const std::string& sound) const { return static_cast<int>(std::count(log.begin(), log.end(), sound)); }

  FakeClock clock;
  std::array<FakePeriodicTimer*, 3> periodic{};
  std::array<std::unique_ptr<TdxfTimer>, 3> clocks;
  RecordingView view;
  std::vector<std::string>& log = view.log;
  RecordingSound sound{view.log};
  TwoSides sides;
  TimingOptions options;
  std::unique_ptr<TurnController> controller;
  std::unique_ptr<TwoSideTurn> turn;
};

TEST_F(TwoSideTurnTest, before_the_start_a_switch_chooses_the_side_that_starts) {
  EXPECT_EQ(turn->Current(), 0);
  EXPECT_TRUE(turn->Switch());
  EXPECT_EQ(turn->Current(), 1);
  Start();
  Advance(3000);
  EXPECT_EQ(turn->Used(1), 3);
  EXPECT_EQ(turn->Used(0), 0);
  EXPECT_EQ(turn->Speeches(1), 1);
  EXPECT_EQ(turn->Speeches(0), 0);
}

TEST_F(TwoSideTurnTest, a_switch_passes_the_clock_at_once_and_a_pause_freezes_both) {
  Start();
  Advance(2500);  // 9:00:02.500
  EXPECT_TRUE(turn->Switch());
  EXPECT_EQ(turn->Current(), 1);
  Advance(1700);  // the boundaries at 3 and 4 go to side 1
  EXPECT_EQ(turn->Used(0), 2);
  EXPECT_EQ(turn->Used(1), 2);
  Pause();
  Advance(5000);
  EXPECT_EQ(turn->Used(0) + turn->Used(1), 4);
  EXPECT_TRUE(turn->Switch());  // paused: side 0 speaks next
  Start();
  Advance(1000);
  EXPECT_EQ(turn->Used(0), 3);
  EXPECT_EQ(turn->Speeches(0), 2);
  EXPECT_EQ(turn->Speeches(1), 1);
  EXPECT_EQ(turn->Used(0) + turn->Used(1), Main());
}

TEST_F(TwoSideTurnTest, a_side_out_of_time_ends_with_its_sound_and_the_other_goes_on_alone_then_refuses_a_switch) {
  sides.budgets = {3, 5};
  turn->Load(sides);
  Start();
  Advance(3000);
  EXPECT_EQ(turn->Left(0), 0);
  EXPECT_EQ(view.promptText, u"正方时间到"_s);
  EXPECT_EQ(Plays("play:sound/tada.wav"), 1);
  EXPECT_EQ(turn->Current(), 1);  // handed over
  Advance(2000);
  EXPECT_FALSE(turn->Switch());  // to a side with no time: refused
  EXPECT_EQ(Plays("play:sound/close.wav"), 1);
  EXPECT_EQ(turn->Current(), 1);  // nothing changed
  Advance(3000);
  EXPECT_EQ(turn->Left(1), 0);
  EXPECT_EQ(view.promptText, u"正方、反方时间到"_s);  // the last side out ends it for both
  EXPECT_FALSE(turn->Switch());                       // both out
  EXPECT_EQ(turn->Used(0) + turn->Used(1), 8);
}

TEST_F(TwoSideTurnTest, stopped_the_sides_have_counted_what_the_turn_counted) {
  // A boundary passed since the last firing: the time-up counts it before
  // the turn stops, Pause and Stop stop without it.
  for (const bool mainCounts : {true, false}) {
    Reload();
    clock.Set(9, 0, 0, 0);
    Start();
    Advance(2950);
    clock.Advance(100);  // 9:00:03.050, not yet fired
    if (mainCounts) clocks[2]->Tick();
    clocks[2]->Stop();
    turn->TurnRuns(false, Main());
    EXPECT_EQ(Main(), mainCounts ? 3 : 2);
    EXPECT_EQ(turn->Used(0) + turn->Used(1), Main()) << mainCounts;
  }
}

TEST_F(TwoSideTurnTest, a_speech_counts_when_its_clock_runs_not_when_its_side_is_chosen_while_paused) {
  struct Case {
    int switches;  // while paused
    int current;
    std::array<int, 2> speeches;
  };
  const Case cases[] = {{0, 0, {1, 0}}, {1, 1, {1, 1}}, {2, 0, {1, 0}}, {3, 1, {1, 1}}};
  for (const Case& c : cases) {
    Reload();
    Start();
    Advance(2000);
    Pause();
    for (int i = 0; i < c.switches; ++i) ASSERT_TRUE(turn->Switch());
    Start();
    Advance(1000);
    EXPECT_EQ(turn->Current(), c.current) << c.switches;
    EXPECT_EQ(turn->Speeches(0), c.speeches[0]) << c.switches;
    EXPECT_EQ(turn->Speeches(1), c.speeches[1]) << c.switches;
  }
}

TEST_F(TwoSideTurnTest, the_device_is_held_from_two_seconds_before_a_side_cue_until_after_it) {
  sides.budgets = {15, 30};
  turn->Load(sides);
  Start();

  const std::vector<std::string> seen = DeviceAndSoundsOver(16);

  // Side 0's cue at 10 s left, its end at 15 s; then side 1's cue is 20 s away.
  EXPECT_EQ(seen, (std::vector<std::string>{"3:hold", "5:play:sound/bell.wav", "5:release", "13:hold",
                                            "15:play:sound/tada.wav", "15:release"}));
}

TEST_F(TwoSideTurnTest, a_sound_failure_is_told_once_until_a_sound_plays_again) {
  sides.budgets = {3, 30};
  sides.refusalSound = u"sound/missing.wav"_s;
  sound.broken = {"sound/missing.wav"};
  turn->Load(sides);
  Start();
  Advance(3000);  // side 0 out, side 1 on
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(turn->Switch());
  EXPECT_EQ(view.errors, std::vector<std::string>{"Couldn't open 'sound/missing.wav'"});

  sound.deviceFails = true;
  Advance(30000);  // side 1's cue and its end fail on the device
  EXPECT_EQ(view.errors.size(), 2u);
  EXPECT_EQ(view.errors.back(), "no sound device");
  sound.deviceFails = false;
  EXPECT_FALSE(turn->Switch());
  EXPECT_EQ(view.errors.size(), 2u) << "the missing file was told already";
}

TEST_F(TwoSideTurnTest, each_side_gets_its_cues_and_a_capped_speech_passes_on_by_itself) {
  sides.budgets = {15, 15};
  sides.cap = 4;
  turn->Load(sides);
  Start();
  Advance(4000);
  EXPECT_EQ(turn->Current(), 1);  // the cap handed over
  EXPECT_EQ(turn->Used(0), 4);
  Advance(4000);
  EXPECT_EQ(turn->Current(), 0);
  Advance(1000);  // side 0 at 10 s left
  EXPECT_EQ(view.promptText, u"正方：十秒"_s);
  EXPECT_EQ(Plays("play:sound/bell.wav"), 1);
  EXPECT_EQ(turn->Used(0) + turn->Used(1), 9);
}

TEST_F(TwoSideTurnTest, two_hundred_switches_at_any_moment_of_a_second_add_up_exactly) {
  sides.budgets = {3000, 3000};
  turn->Load(sides);
  std::mt19937 random(7);
  Start();
  for (int i = 0; i < 200; ++i) {
    Advance(static_cast<int>(random() % 2900) + 100);
    // The command may come before the ticker has woken for a boundary just passed.
    clock.Advance(static_cast<int>(random() % 50));
    ASSERT_TRUE(turn->Switch());
  }
  Pause();
  EXPECT_EQ(turn->Used(0) + turn->Used(1), Main());
  EXPECT_EQ(turn->Speeches(0) + turn->Speeches(1), 201);
}

TEST_F(TwoSideTurnTest, reset_gives_both_their_budgets_back) {
  Start();
  Advance(3000);
  turn->Switch();
  turn->Reset();
  EXPECT_EQ(turn->Left(0), 60);
  EXPECT_EQ(turn->Left(1), 50);
  EXPECT_EQ(turn->Current(), 0);
  EXPECT_EQ(turn->Speeches(0), 0);
  EXPECT_FALSE(turn->Runs());
}

}  // namespace
