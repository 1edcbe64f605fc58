/*
 * Drives TdxfTimer through a fake clock and a fake periodic timer, both handed in at construction.
 * Each test sets the wall time, moves it on and fires the periodic callback by hand. The fixture
 * records the hour, minute, second and end callbacks, in order, in events. The tests cover
 * counting from clock samples, stepped wall clocks, end times and their ranges, readout text in
 * both directions, and the paints made in the drum and indicator styles.
 */
#include "timing/dxf_timer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>

#include "fakes.h"

namespace {

class DxfTimerTest : public testing::Test {
 protected:
  DxfTimerTest() {
    auto periodic = std::make_unique<FakePeriodicTimer>();
    periodic_ = periodic.get();
    // The timer takes ownership of the periodic timer; periodic_ stays valid only while timer
    // lives.
    timer = std::make_unique<TdxfTimer>(nullptr, &clock, std::move(periodic));
    timer->SetOnHourChange([this](TdxfTimer*) { events.push_back("hour"); });
    timer->SetOnMinuteChange([this](TdxfTimer*) { events.push_back("minute"); });
    timer->SetOnSecondChange([this](TdxfTimer*) { events.push_back("second"); });
    timer->SetOnEndOfTime([this](TdxfTimer*) { events.push_back("end"); });
  }

  void SetEnd(int h, int m, int s) {
    timer->SetEndHour(h);
    timer->SetEndMin(m);
    timer->SetEndSec(s);
  }
  // Moves the clocks on by ms and fires the periodic timer once.
  void FireAfter(int64_t ms) {
    clock.Advance(ms);
    periodic_->Fire();
  }
  // Runs whole seconds at the normal polling rate.
  void RunSeconds(int seconds) {
    // Four firings 250 ms apart make a second, so RunSeconds(10) fires 40 times.
    for (int i = 0; i < seconds * 4; ++i) FireAfter(250);
  }

  FakeClock clock;
  FakePeriodicTimer* periodic_ = nullptr;
  std::unique_ptr<TdxfTimer> timer;
  std::vector<std::string> events;
};

TEST_F(DxfTimerTest, counts_a_second_when_the_seconds_field_changes_not_when_time_passes) {
  struct Case {
    int startMs;
    std::vector<int> countsAfterEachFiring;
  } cases[] = {
      {900, {1, 1, 1, 1}},  // 01.150 counts at once, though only 0.25 s passed
      {100, {0, 0, 0, 1}},  // .350 .600 .850 count nothing, 01.100 counts one
  };
  for (const Case& c : cases) {
    // Reset before Start, so the second case begins from zero and not from the first case's count.
    clock.Set(10, 0, 0, c.startMs);
    timer->Reset();
    timer->Start();
    std::vector<int> counts;
    for (size_t i = 0; i < c.countsAfterEachFiring.size(); ++i) {
      FireAfter(250);
      counts.push_back(timer->Elapsed());
    }
    EXPECT_EQ(counts, c.countsAfterEachFiring) << "start at ms " << c.startMs;
  }
}

TEST_F(DxfTimerTest, a_late_firing_counts_every_passed_second_and_raises_one_event) {
  clock.Set(10, 0, 0, 500);
  timer->Start();

  // From 10:00:00.500 to 10:00:03.500 in one sample: the count takes all 3 seconds, yet only one
  // second event is raised.
  FireAfter(3000);

  EXPECT_EQ(timer->Elapsed(), 3);
  EXPECT_EQ(events, std::vector<std::string>{"second"});
}

TEST_F(DxfTimerTest, midnight_counts_one_second_and_changes_every_field) {
  clock.Set(23, 59, 59, 500);
  timer->Start();

  // 23:59:59.500 plus 600 ms is 00:00:00.100, so the hour, minute and second fields all change and
  // are reported in that order.
  FireAfter(600);

  EXPECT_EQ(timer->Elapsed(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"hour", "minute", "second"}));
}

TEST_F(DxfTimerTest, whole_minutes_between_samples_still_raise_the_second_event) {
  clock.Set(10, 0, 30, 500);
  timer->Start();

  // From 10:00:30.500 to 10:02:30.500 the seconds field reads 30 at both samples, yet 120 seconds
  // are counted and the second event is raised; the hour does not change, so there is no hour
  // event.
  FireAfter(120000);

  EXPECT_EQ(timer->Elapsed(), 120);
  EXPECT_EQ(events, (std::vector<std::string>{"minute", "second"}));
}

TEST_F(DxfTimerTest, a_firing_without_a_new_second_changes_nothing) {
  clock.Set(10, 0, 0, 0);
  timer->Start();

  FireAfter(250);
  FireAfter(250);

  EXPECT_EQ(timer->Elapsed(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(DxfTimerTest, a_stepped_wall_clock_is_not_counted) {
  struct Case {
    const char* what;
    int64_t stepMs;
    int64_t passedMs;
    int maxCount;
  } cases[] = {
      {"set back one second", -1000, 250, 1},
      {"set back an hour", -3600 * 1000, 250, 1},
      {"set forward an hour", 3600 * 1000, 250, 1},
      {"set forward a day less a second", 86399 * 1000, 1000, 2},
  };
  for (const Case& c : cases) {
    clock.Set(10, 0, 0, 400);
    // Stop, then Reset, so every case starts stopped at zero.
    timer->Stop();
    timer->Reset();
    timer->Start();
    clock.StepWall(c.stepMs);
    FireAfter(c.passedMs);
    // The bound allows only the time that truly passed, 1 for 250 ms and 2 for a full second, so
    // none of the step is counted.
    EXPECT_LE(timer->Elapsed(), c.maxCount) << c.what;
    EXPECT_TRUE(timer->Running()) << c.what;

    // Counting goes on normally from the new wall-clock time.
    const int before = timer->Elapsed();
    RunSeconds(10);
    EXPECT_EQ(timer->Elapsed() - before, 10) << c.what;
  }
}

TEST_F(DxfTimerTest, end_time_stops_the_timer_after_the_events_and_a_finished_run_restarts_from_zero) {
  SetEnd(0, 0, 10);
  clock.Set(12, 0, 0, 0);
  timer->Start();

  RunSeconds(10);

  EXPECT_FALSE(timer->Running());
  EXPECT_FALSE(periodic_->Enabled());
  EXPECT_EQ(timer->Elapsed(), 10);
  EXPECT_EQ(events.back(), "end");
  EXPECT_EQ(events[events.size() - 2], "second");

  // Start after the end was reached begins again from 0, unlike Start after Stop in the next test.
  timer->Start();
  EXPECT_EQ(timer->Elapsed(), 0);
}

TEST_F(DxfTimerTest, stop_keeps_the_count_and_start_resumes_from_it) {
  SetEnd(0, 0, 10);
  clock.Set(12, 0, 0, 0);
  timer->Start();
  RunSeconds(4);

  timer->Stop();
  // These 12 firings come while stopped and add nothing.
  RunSeconds(3);
  timer->Start();

  EXPECT_EQ(timer->Elapsed(), 4);
  RunSeconds(2);
  EXPECT_EQ(timer->Elapsed(), 6);
}

TEST_F(DxfTimerTest, end_check_sees_what_the_handlers_did) {
  SetEnd(0, 0, 2);
  clock.Set(12, 0, 0, 0);
  int stops = 0;
  // This handler replaces the fixture's second handler, so events can only get end.
  timer->SetOnSecondChange([&](TdxfTimer* t) {
    if (t->Elapsed() == 2) {
      t->Stop();  // as the time-up cue does; the end check stops once more
      ++stops;
    }
  });
  timer->Start();
  RunSeconds(3);
  // stops counts only the handler's own stop; the end check after the handlers still sees elapsed
  // 2 and raises end.
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(events, std::vector<std::string>{"end"});

  // A handler that resets the count keeps the timer from ending.
  events.clear();
  // Resetting on every second keeps elapsed below 2, so the end check never fires and the timer
  // runs on.
  timer->SetOnSecondChange([](TdxfTimer* t) { t->Reset(); });
  timer->Reset();
  timer->Start();
  RunSeconds(5);
  EXPECT_TRUE(timer->Running());
  EXPECT_TRUE(events.empty());
}

TEST_F(DxfTimerTest, no_end_time_counts_on_and_the_readout_turns_over_after_a_day) {
  clock.Set(0, 0, 0, 0);
  timer->Start();

  for (int i = 0; i < 86400; ++i) FireAfter(1000);

  EXPECT_TRUE(timer->Running());
  EXPECT_EQ(timer->Elapsed(), 86400);
  // Elapsed keeps 86400, but the readout shows it within a day, so it turns over to zero.
  EXPECT_EQ(timer->ReadoutText(), QStringLiteral("00:00:00"));
}

TEST_F(DxfTimerTest, end_time_setters_keep_the_total_in_range) {
  struct Case {
    int h, m, s;
    int expectH, expectM, expectS;
  } cases[] = {
      {24, 0, 0, 0, 0, 0},          // 86400 is refused
      {23, 59, 59, 23, 59, 59},     // the largest end time
      {0, 90, 0, 0, 90, 0},         // a part may exceed its clock range
      {-1, 0, 0, 0, 0, 0},          // negative totals are refused
      {2147483647, 0, 0, 0, 0, 0},  // absurd numbers neither overflow nor stick
  };
  for (const Case& c : cases) {
    // Starting each case from 0:0:0 makes a refused part read 0. 24:0:0 is 86400 s, one past
    // 23:59:59 = 86399, while 0:90:0 is 5400 s and stays.
    SetEnd(0, 0, 0);
    SetEnd(c.h, c.m, c.s);
    EXPECT_EQ(timer->EndHour(), c.expectH) << c.h << ":" << c.m << ":" << c.s;
    EXPECT_EQ(timer->EndMin(), c.expectM) << c.h << ":" << c.m << ":" << c.s;
    EXPECT_EQ(timer->EndSec(), c.expectS) << c.h << ":" << c.m << ":" << c.s;
  }
}

TEST_F(DxfTimerTest, no_end_time_forces_forward_counting_and_forbids_the_hourglass) {
  timer->SetIncrementStyle(isBack);
  EXPECT_EQ(timer->IncrementStyle(), isForward);
  timer->SetDisplayStyle(tsHourGlass);
  EXPECT_EQ(timer->DisplayStyle(), tsText);

  SetEnd(0, 5, 0);
  EXPECT_EQ(timer->IncrementStyle(), isForward);  // not brought back
  // With an end time set, both styles are accepted.
  timer->SetIncrementStyle(isBack);
  timer->SetDisplayStyle(tsHourGlass);
  EXPECT_EQ(timer->IncrementStyle(), isBack);
  EXPECT_EQ(timer->DisplayStyle(), tsHourGlass);

  // Clearing the end time forces forward counting and text again.
  SetEnd(0, 0, 0);
  EXPECT_EQ(timer->IncrementStyle(), isForward);
  EXPECT_EQ(timer->DisplayStyle(), tsText);
}

TEST_F(DxfTimerTest, readout_text_in_both_directions) {
  struct Case {
    TdxfIncrementStyle style;
    int end;
    int elapsedSeconds;
    const char* text;
  } cases[] = {
      {isBack, 300, 1, "00:04:59"},
      {isForward, 0, 3725, "01:02:05"},
      {isForward, 300, 300, "00:05:00"},
      {isBack, 300, 300, "00:00:00"},
  };
  for (const Case& c : cases) {
    timer->Stop();
    // Each case sets its end from zero and only then its style, since a zero end forces forward
    // counting.
    SetEnd(0, 0, 0);
    SetEnd(0, 0, c.end);
    timer->SetIncrementStyle(c.style);
    clock.Set(8, 0, 0, 0);
    timer->Reset();
    timer->Start();
    FireAfter(c.elapsedSeconds * 1000LL);
    // Counting back shows end minus elapsed, so 300 - 1 = 299 s reads 00:04:59; forward shows
    // elapsed, so 3725 s reads 1 h 2 min 5 s.
    EXPECT_EQ(timer->ReadoutText().toStdString(), c.text);
  }
}

TEST_F(DxfTimerTest, a_countdown_past_a_lowered_end_time_reads_negative) {
  SetEnd(0, 0, 10);
  timer->SetIncrementStyle(isBack);
  clock.Set(8, 0, 0, 0);
  timer->Start();
  RunSeconds(6);
  timer->Stop();

  SetEnd(0, 0, 4);

  // Counting back from the lowered end gives 4 - 6 = -2 seconds, shown with a sign.
  EXPECT_EQ(timer->ReadoutText(), QStringLiteral("-00:00:02"));
  EXPECT_EQ(timer->ElapsedAsTime().Total(), 6);
}

TEST_F(DxfTimerTest, reset_while_running_counts_on_from_zero) {
  clock.Set(8, 0, 0, 0);
  timer->Start();
  RunSeconds(5);

  timer->Reset();

  // Reset zeroes the count without stopping, so the next two seconds count from 0.
  EXPECT_EQ(timer->ReadoutText(), QStringLiteral("00:00:00"));
  EXPECT_TRUE(timer->Running());
  RunSeconds(2);
  EXPECT_EQ(timer->Elapsed(), 2);
}

// Records the drum step of every paint the timer makes.
class PaintRecorder : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The cast holds only because the filter is installed just on a TdxfTimer; returning false
    // lets the paint go on to the timer.
    if (event->type() == QEvent::Paint) steps.push_back(static_cast<TdxfTimer*>(watched)->DrumStep());
    return false;
  }
  std::vector<int> steps;
};

TEST_F(DxfTimerTest, the_drum_rolls_ten_steps_for_a_new_text_and_one_otherwise) {
  PaintRecorder recorder;
  // The widget is shown so paint events happen, without putting it on screen.
  timer->setAttribute(Qt::WA_DontShowOnScreen);
  timer->show();
  timer->installEventFilter(&recorder);
  clock.Set(8, 0, 0, 0);

  timer->SetDisplayStyle(tsRevolvingDrum);
  EXPECT_EQ(recorder.steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(timer->LastText(), QStringLiteral("00:00:00"));

  recorder.steps.clear();
  timer->Refresh();
  // Refresh with unchanged text paints once, at the last step.
  EXPECT_EQ(recorder.steps, std::vector<int>{10});

  recorder.steps.clear();
  timer->Start();   // same text: one still paint
  FireAfter(1000);  // a new second: the drum rolls
  // One still paint from Start plus ten rolling steps for 00:00:01 makes 11.
  EXPECT_EQ(recorder.steps.size(), 11u);
  EXPECT_EQ(timer->LastText(), QStringLiteral("00:00:01"));
}

TEST_F(DxfTimerTest, a_new_second_repaints_only_the_digits_that_changed_and_the_picture_stays_whole) {
  PaintRegions recorder;
  timer->SetDisplayStyle(tsIndicator);
  timer->resize(400, 100);
  timer->SetFitToBox(true);
  timer->setAttribute(Qt::WA_DontShowOnScreen);
  timer->show();
  // Pending paints run before the filter is installed, so they are not recorded.
  QApplication::processEvents();
  timer->installEventFilter(&recorder);
  clock.Set(8, 0, 0, 0);
  timer->Start();
  QApplication::processEvents();
  recorder.regions.clear();

  // The screen as the partial paints leave it: each region painted over the last picture.
  QImage screen = timer->grab().toImage();
  recorder.regions.clear();  // the grab's own paint
  auto second = [&] {
    const size_t before = recorder.regions.size();
    RunSeconds(1);
    QApplication::processEvents();
    const std::vector<QRegion> fresh(recorder.regions.begin() + static_cast<long>(before), recorder.regions.end());
    // Exactly the region each paint covered: a digit's strokes that changed, not their whole cell.
    for (const QRegion& region : fresh) timer->render(&screen, region.boundingRect().topLeft(), region);
    recorder.regions.resize(before + fresh.size());  // not the renders' own paints
  };
  second();  // 00:00:00 -> 00:00:01: the last digit
  ASSERT_EQ(recorder.regions.size(), 1u);
  const QRect last = recorder.regions[0].boundingRect();
  // Narrower than a sixth of the widget and inside its right quarter: only the last digit was
  // repainted.
  EXPECT_LT(last.width(), timer->width() / 6);
  EXPECT_GT(last.left(), timer->width() * 3 / 4);

  for (int i = 0; i < 9; ++i) second();  // ... -> 00:00:10: both digits of the seconds
  // 00:00:09 to 00:00:10 changes both seconds digits, so the region is wider and starts further
  // left than the single-digit one.
  EXPECT_GT(recorder.regions.back().boundingRect().width(), last.width() * 3 / 2);
  EXPECT_LT(recorder.regions.back().boundingRect().left(), last.left());
  EXPECT_EQ(screen, timer->grab().toImage());  // what one whole paint draws
}

}  // namespace
