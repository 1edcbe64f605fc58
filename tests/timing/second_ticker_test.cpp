/*
 * Checks SecondTicker, which asks for one underlying firing through the callback given at
 * construction. On Fire it serves the enabled timers made by NewTimer and then arms again. The
 * fixture records each requested delay in arms, and -1 is recorded once no timer is enabled.
 */
#include "timing/second_ticker.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace {

TEST(SecondTickerTest, the_next_firing_is_just_after_the_next_second_boundary) {
  // The delay lands 1 ms past the next whole second, 1000 - msec + 1: 500 gives 501 and 996 gives
  // 5. msec outside 0..999 is held to that range, so -5 acts as 0 and 1500 acts as 999.
  const std::pair<int, int> cases[] = {{0, 1001}, {1, 1000}, {500, 501}, {996, 5}, {999, 2}, {-5, 1001}, {1500, 2}};
  for (auto [msec, delay] : cases) EXPECT_EQ(SecondTicker::DelayToNextSecond(msec), delay) << msec;
}

class SecondTickerFanOut : public testing::Test {
 protected:
  // Starting at 10:00:00.900, the first delay is 1000 - 900 + 1 = 101.
  SecondTickerFanOut() : ticker(clock, [this](int ms) { arms.push_back(ms); }) { clock.Set(10, 0, 0, 900); }

  std::unique_ptr<PeriodicTimer> Make(const std::string& name) {
    auto timer = ticker.NewTimer();
    timer->SetCallback([this, name] { fired.push_back(name); });
    return timer;
  }

  FakeClock clock;
  std::vector<int> arms;
  std::vector<std::string> fired;
  SecondTicker ticker;
};

TEST_F(SecondTickerFanOut, one_firing_serves_every_enabled_timer_in_order_and_is_armed_only_while_needed) {
  auto clockTimer = Make("clock"), main = Make("main"), overtime = Make("overtime");
  EXPECT_TRUE(arms.empty());

  clockTimer->SetEnabled(true);
  main->SetEnabled(true);
  EXPECT_EQ(arms, std::vector<int>{101});  // armed once, for 10:00:01.001

  clock.Advance(101);
  ticker.Fire();
  EXPECT_EQ(fired, (std::vector<std::string>{"clock", "main"}));
  EXPECT_EQ(arms, (std::vector<int>{101, 1000}));

  // 10:00:01.001 plus 1040 ms reads 10:00:02.041, so the next delay is worked out from 41 ms.
  clock.Advance(1040);  // late: re-armed from the milliseconds found
  ticker.Fire();
  EXPECT_EQ(arms.back(), SecondTicker::DelayToNextSecond(41));

  clockTimer->SetEnabled(false);
  main->SetEnabled(false);
  EXPECT_EQ(arms.back(), -1);
}

TEST_F(SecondTickerFanOut, callbacks_may_start_stop_and_drop_timers_during_a_firing) {
  auto main = Make("main");
  std::unique_ptr<PeriodicTimer> overtime = Make("overtime");
  auto clockTimer = ticker.NewTimer();
  // The clock timer is made last, so it is served after main and overtime, even though it drops
  // one of them and disables the other.
  clockTimer->SetCallback([&] {
    fired.push_back("clock");
    overtime.reset();  // dropped
    main->SetEnabled(false);
  });
  main->SetCallback([&] { fired.push_back("main"); });
  clockTimer->SetEnabled(true);
  main->SetEnabled(true);
  overtime->SetEnabled(true);
  arms.clear();

  ticker.Fire();  // the clock comes third, after main and overtime were served
  ticker.Fire();

  EXPECT_EQ(fired, (std::vector<std::string>{"main", "overtime", "clock", "clock"}));
  EXPECT_EQ(arms.size(), 2u);  // once after each firing, never inside one
}

}  // namespace
