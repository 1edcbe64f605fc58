/*
 * Runs whole turns of TurnController against two TdxfTimers, one for the main count and one for
 * the overtime. The fixture keeps the FakePeriodicTimers handed to the timers and fires them by
 * hand after moving the fake clock. Each timer's second-change callback calls the controller,
 * which gives its cues through the recording view and the recording sound. Every view call, sound
 * action and spoken line lands in view.log in order, so tests compare logs or count entries.
 * Options are changed on the shared TimingOptions, and a change takes effect at the next second.
 */
#include "timing/turn_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fakes.h"

namespace {

using Button = TurnView::Button;
using ButtonSet = TurnView::ButtonSet;

// A whole turn without windows: two timers on a fake clock, a recording view
// and sound, and the controller wired to the timers as the timer window does.
class TurnControllerTest : public testing::Test {
 protected:
  TurnControllerTest() {
    // The periodic timers are moved into the TdxfTimers, and their raw pointers are kept so that
    // Poll can fire them.
    auto p1 = std::make_unique<FakePeriodicTimer>();
    auto p2 = std::make_unique<FakePeriodicTimer>();
    periodic1 = p1.get();
    periodic2 = p2.get();
    dxfTimer1 = std::make_unique<TdxfTimer>(nullptr, &clock, std::move(p1));
    dxfTimer2 = std::make_unique<TdxfTimer>(nullptr, &clock, std::move(p2));
    controller = std::make_unique<TurnController>(*dxfTimer1, *dxfTimer2, options, view, sound);
    // Seconds of the main count drive the turn's cues, and seconds of the overtime count drive the
    // overtime limit.
    dxfTimer1->SetOnSecondChange([this](TdxfTimer*) { controller->MainSecondChange(); });
    dxfTimer2->SetOnSecondChange([this](TdxfTimer*) { controller->OvertimeSecondChange(); });
    options.sound1 = QStringLiteral("sound/vantorel.wav");
    options.sound2 = QStringLiteral("sound/tada.wav");
    options.sound3 = QStringLiteral("sound/close.wav");
    options.bjtsz = QStringLiteral("注意，计时即将结束！");
    options.sjdtsz = QStringLiteral("时间到了！");
    options.csjsz = QStringLiteral("已达到最长超时！");
    // Starting on a whole second at 9:00:00.000 puts every second boundary on a multiple of four
    // 250 ms polls.
    clock.Set(9, 0, 0, 0);
  }

  // Sets the end both in the options and on the main timer, so that the two agree.
  void SetStandardTime(int h, int m, int s) {
    options.bzh = h, options.bzm = m, options.bzs = s;
    dxfTimer1->SetEndHour(h);
    dxfTimer1->SetEndMin(m);
    dxfTimer1->SetEndSec(s);
  }
  void SetAlarm(int h, int m, int s) { options.bjh = h, options.bjm = m, options.bjs = s; }

  // One firing: the clock moves on and the running timers fire. Four a
  // second, so a cue is found whatever part of a second the turn started in.
  void Poll(int64_t ms = 250) {
    clock.Advance(ms);
    periodic1->Fire();
    periodic2->Fire();
  }
  void RunSeconds(int seconds) {
    for (int i = 0; i < seconds * 4; ++i) Poll();
  }
  // Runs second by second and notes the main count at each warning cue.
  std::vector<int> WarningSecondsOver(int seconds) {
    std::vector<int> at;
    for (int i = 0; i < seconds; ++i) {
      // Only entries added during this second are scanned. Each warning is noted with the main
      // count as it stands after that second.
      const size_t before = log.size();
      RunSeconds(1);
      for (size_t k = before; k < log.size(); ++k)
        if (log[k] == "play:sound/vantorel.wav") at.push_back(dxfTimer1->Elapsed());
    }
    return at;
  }
  // Ready for another turn with a clean record.
  void NextTurn() {
    controller->ResetTurn();
    sound.Close();
    log.clear();
  }
  // Runs second by second and notes "second:entry" for each hold, release
  // and play of the sound channel.
  std::vector<std::string> DeviceAndSoundsOver(int seconds) {
    std::vector<std::string> seen;
    // n counts seconds from 1, so "6:hold" means the hold came during the sixth second after the
    // start.
    for (int n = 1; n <= seconds; ++n) {
      const size_t before = log.size();
      RunSeconds(1);
      for (size_t k = before; k < log.size(); ++k)
        if (log[k] == "hold" || log[k] == "release" || log[k].starts_with("play:"))
          seen.push_back(std::to_string(n) + ":" + log[k]);
    }
    return seen;
  }
  // The log without the device's hold and release.
  std::vector<std::string> CueLog() const {
    std::vector<std::string> cues;
    std::copy_if(log.begin(), log.end(), std::back_inserter(cues),
                 [](const std::string& e) { return e != "hold" && e != "release"; });
    return cues;
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  // Both button sets must agree, and copyBeforePanel must stay unset.
  void ExpectButtons(bool start, bool pause, bool stop, bool reset) {
    for (ButtonSet set : {ButtonSet::Panel, ButtonSet::Copy}) {
      EXPECT_EQ(view.Enabled(Button::Start, set), start);
      EXPECT_EQ(view.Enabled(Button::Pause, set), pause);
      EXPECT_EQ(view.Enabled(Button::Stop, set), stop);
      EXPECT_EQ(view.Enabled(Button::Reset, set), reset);
    }
    EXPECT_FALSE(view.copyBeforePanel);
  }

  FakeClock clock;
  FakePeriodicTimer* periodic1 = nullptr;
  FakePeriodicTimer* periodic2 = nullptr;
  std::unique_ptr<TdxfTimer> dxfTimer1, dxfTimer2;
  TimingOptions options;
  RecordingView view;
  // log is declared after view and before sound, so both it and the sound bind to the log of a
  // view that already exists.
  std::vector<std::string>& log = view.log;
  RecordingSound sound{view.log};
  // Declared last, it is created in the constructor body, after the timers, the view and the
  // sound.
  std::unique_ptr<TurnController> controller;
};

TEST_F(TurnControllerTest, continuous_mode_warns_every_second_inside_the_alarm_time_then_times_up) {
  SetStandardTime(0, 5, 0);
  SetAlarm(0, 1, 0);
  // An alarm of 60 s before a 300 s end gives warnings at counts 241 to 299, 59 in all. At 300 the
  // time-up cue takes the place of a warning.
  controller->StartTurn();

  const std::vector<int> warnings = WarningSecondsOver(300);

  ASSERT_EQ(warnings.size(), 59u);
  EXPECT_EQ(warnings.front(), 241);
  EXPECT_EQ(warnings.back(), 299);
  EXPECT_EQ(view.promptText, options.sjdtsz);
  EXPECT_TRUE(view.promptVisible);
  EXPECT_EQ(Count("play:sound/tada.wav"), 1);
  EXPECT_FALSE(dxfTimer1->Running());
  ExpectButtons(false, false, false, true);
}

TEST_F(TurnControllerTest, each_change_is_told_once_with_the_prompt_and_overtime_the_turn_set) {
  using Phase = TurnController::Phase;
  SetStandardTime(0, 0, 5);
  SetAlarm(0, 0, 2);
  options.cs = true;
  std::vector<Phase> told;
  controller->SetOnChange([&] { told.push_back(controller->CurrentPhase()); });

  controller->StartTurn();
  // In a 5 s turn with a 2 s alarm there is no prompt yet after 3 s. By 6 s the warning has come
  // and the time-up has started the overtime.
  RunSeconds(3);
  EXPECT_FALSE(controller->PromptVisible());
  RunSeconds(3);

  // No "idle" between the warning and the time-up: the cue stops the turn
  // and starts the overtime as one change.
  EXPECT_EQ(told, (std::vector<Phase>{Phase::Running, Phase::Warning, Phase::Overtime}));
  EXPECT_EQ(controller->PromptText(), options.sjdtsz);
  EXPECT_TRUE(controller->PromptVisible());
  EXPECT_TRUE(controller->OvertimeVisible());
  controller->ResetTurn();
  EXPECT_FALSE(controller->PromptVisible() || controller->OvertimeVisible());
}

TEST_F(TurnControllerTest, the_device_is_held_from_two_seconds_before_a_span_of_cues_until_after_it) {
  SetStandardTime(0, 0, 10);
  SetAlarm(0, 0, 3);
  controller->StartTurn();  // the first cue is 8 s away: nothing held

  // A 3 s alarm in a 10 s turn puts warnings at 8 and 9. The hold starts at 6, two seconds
  // earlier, and is released after the time-up sound at 10.
  const std::vector<std::string> seen = DeviceAndSoundsOver(11);

  EXPECT_EQ(seen, (std::vector<std::string>{"6:hold", "8:play:sound/vantorel.wav", "9:play:sound/vantorel.wav",
                                            "10:play:sound/tada.wav", "10:release"}));
}

TEST_F(TurnControllerTest, cues_a_few_seconds_apart_share_one_hold_and_the_overtime_end_gets_its_own) {
  SetStandardTime(0, 0, 20);
  SetAlarm(0, 0, 5);
  // In once mode the single warning comes at 20 - 5 + 1 = 16. The overtime, limited to bjjsm = 10
  // s, ends at 30.
  options.jsyfs = TimingOptions::Once;
  options.cs = options.csxz = true;
  options.bjjsm = 10;
  controller->StartTurn();

  // The 4 s from 16 to 20 stay under one hold, while the overtime end 10 s later gets a hold of
  // its own at 28.
  const std::vector<std::string> seen = DeviceAndSoundsOver(31);

  EXPECT_EQ(seen, (std::vector<std::string>{"14:hold", "16:play:sound/vantorel.wav", "20:play:sound/tada.wav",
                                            "20:release", "28:hold", "30:play:sound/close.wav", "30:release"}));
}

TEST_F(TurnControllerTest, a_repeating_cue_ends_at_the_time_up_whose_sound_is_heard_whole) {
  SetStandardTime(0, 0, 20);
  options.cs = true;
  // A cue at 15 s whose fourth field is true plays every second from 15 to 19 and stops at the
  // time-up.
  controller->SetCues({{15, QStringLiteral("还剩五秒"), QStringLiteral("sound/vantorel.wav"), true, {}}});
  controller->StartTurn();

  const std::vector<std::string> seen = DeviceAndSoundsOver(26);

  EXPECT_EQ(seen, (std::vector<std::string>{"13:hold", "15:play:sound/vantorel.wav", "16:play:sound/vantorel.wav",
                                            "17:play:sound/vantorel.wav", "18:play:sound/vantorel.wav",
                                            "19:play:sound/vantorel.wav", "20:play:sound/tada.wav", "20:release"}));
  EXPECT_TRUE(dxfTimer2->Running());  // the overtime counts on, without the cue
}

// A bell given after the start with no card marks the speech (protected
// time over, say), not its end: the turn stays running; a cue before the end
// or a card warns.
TEST_F(TurnControllerTest, only_a_cue_that_warns_of_the_end_turns_the_turn_to_its_warning) {
  const struct {
    const char* what;
    TurnCue cue;
    TurnController::Phase phase;
  } cases[] = {
      {"a bell after the start", {5, QStringLiteral("可以提问"), {}, false, {}, true}, TurnController::Phase::Running},
      {"a card after the start",
       {5, QStringLiteral("绿牌"), {}, false, QStringLiteral("green"), true},
       TurnController::Phase::Warning},
      {"a cue before the end", {5, QStringLiteral("还剩五秒"), {}, false, {}, false}, TurnController::Phase::Warning},
  };
  // Each cue sits at 5 s of a 10 s turn and is checked after 6 s. The last field is true in both
  // cases given after the start.
  for (const auto& c : cases) {
    SetStandardTime(0, 0, 10);
    controller->SetCues({c.cue});
    controller->StartTurn();
    RunSeconds(6);
    EXPECT_EQ(controller->CurrentPhase(), c.phase) << c.what;
    EXPECT_EQ(view.promptText, c.cue.text) << c.what;  // shown either way
    // Stop and reset so that each case begins from ready.
    controller->StopTurn();
    controller->ResetTurn();
  }
}

// Spoken cues: a cue's own text to speak always, the prompts only with
// 朗读提示 on; each said once, after its sound has started, never the
// seconds of a continuous warning.
TEST_F(TurnControllerTest, spoken_cues_follow_their_sound_and_say_only_what_is_asked) {
  RecordingSpeaker speaker{view.log};
  struct Case {
    const char* what;
    bool prompts;
    std::vector<TurnCue> cues;
    std::vector<std::string> said;  // with the sounds, in order
  };
  // own carries a text of its own to speak, so it is said even with prompts off. plain has none,
  // so its text is spoken only with prompts on.
  const TurnCue own{5, QStringLiteral("还剩五秒"),  QStringLiteral("sound/vantorel.wav"), false, {}, false,
                    1, QStringLiteral("还剩五秒钟")};
  const TurnCue plain{7, QStringLiteral("还剩三秒"), QStringLiteral("sound/ding.wav"), false, {}, {}};
  const std::string warning = "play:sound/vantorel.wav", ding = "play:sound/ding.wav", up = "play:sound/tada.wav",
                    end = "play:sound/close.wav";
  const Case cases[] = {
      {"the single turn, spoken cues off", false, {}, {warning, up, end}},
      {"the single turn, spoken cues on",
       true,
       {},
       {warning, "say:注意，计时即将结束！", up, "say:时间到了！", end, "say:已达到最长超时！"}},
      {"a 赛程's cues, spoken cues off", false, {own, plain}, {warning, "say:还剩五秒钟", ding, up, end}},
      {"a 赛程's cues, spoken cues on",
       true,
       {own, plain},
       {warning, "say:还剩五秒钟", ding, "say:还剩三秒", up, "say:时间到了！", end, "say:已达到最长超时！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetStandardTime(0, 0, 10);
    SetAlarm(0, 0, 4);
    // Continuous warnings run from 7 to 9, the time-up comes at 10 and the overtime ends at 12, so
    // RunSeconds(14) covers them all.
    options.jsyfs = TimingOptions::Continuous;
    options.cs = options.csxz = true;
    options.bjjsm = 2;
    controller->Sounds().SetSpeaker(&speaker, c.prompts);
    controller->SetCues(c.cues);
    controller->StartTurn();

    RunSeconds(14);

    // What is said and played, a continuous warning's seconds after its first as one.
    std::vector<std::string> order;
    std::string lastPlayed;
    // A play equal to the last play is skipped even when a spoken line comes between them, so
    // repeated warning seconds appear once.
    for (const std::string& e : CueLog()) {
      if (e.starts_with("say:") || (e.starts_with("play:") && e != lastPlayed)) order.push_back(e);
      if (e.starts_with("play:")) lastPlayed = e;
    }
    EXPECT_EQ(order, c.said);
    // Resets and clears the log, so the next case's order starts empty.
    NextTurn();
  }
}

TEST_F(TurnControllerTest, a_sound_device_that_cannot_be_opened_is_reported_once_per_failure_and_tried_again) {
  SetStandardTime(0, 0, 10);
  SetAlarm(0, 0, 5);
  // The device fails from the start, so the warnings at 10 - 5 + 1 = 6 and at 7 both fail, yet
  // they give a single report.
  sound.deviceFails = true;
  controller->StartTurn();

  RunSeconds(7);  // warnings at 6 and 7 fail
  EXPECT_EQ(view.errors, std::vector<std::string>{"no sound device（报警提示音）"});
  sound.deviceFails = false;
  // Second 8 succeeds, which ends that run of failures.
  RunSeconds(1);
  EXPECT_EQ(Count("play:sound/vantorel.wav"), 1);
  sound.deviceFails = true;
  RunSeconds(3);  // the warning at 9 and the time-up at 10 fail

  // The failures at 9 and 10 form a new run, hence a second report.
  EXPECT_EQ(view.errors.size(), 2u);
  EXPECT_EQ(view.promptText, options.sjdtsz) << "the cues themselves go on";
  ExpectButtons(false, false, false, true);
}

TEST_F(TurnControllerTest, once_mode_warns_once_then_times_up) {
  SetStandardTime(0, 5, 0);
  SetAlarm(0, 1, 0);
  options.jsyfs = TimingOptions::Once;
  controller->StartTurn();

  // Once mode warns only in the first second of the 60 s alarm window, at count 241.
  EXPECT_EQ(WarningSecondsOver(300), std::vector<int>{241});
  EXPECT_EQ(Count("play:sound/tada.wav"), 1);
}

TEST_F(TurnControllerTest, alarm_time_cases) {
  struct Case {
    const char* what;
    TimingOptions::WarningSoundMode mode;
    int alarm;
    std::vector<int> warnings;
  } cases[] = {
      {"continuous, 1 s: no warning", TimingOptions::Continuous, 1, {}},
      {"once, 1 s: warning at the end", TimingOptions::Once, 1, {10}},
      {"continuous, longer than the turn", TimingOptions::Continuous, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"once, longer than the turn", TimingOptions::Once, 20, {}},
      {"once, equal to the turn", TimingOptions::Once, 10, {1}},
      {"continuous, zero", TimingOptions::Continuous, 0, {}},
  };
  // In a 10 s turn, continuous warnings run from 10 - alarm + 1 to 9, so alarms of 1 and 0 give
  // none and 20 gives 1 to 9. Once mode warns at 10 - alarm + 1 only if that is 1 or later.
  for (const Case& c : cases) {
    // Resetting first makes each case's log and counts start empty.
    NextTurn();
    SetStandardTime(0, 0, 10);
    SetAlarm(0, 0, c.alarm);
    options.jsyfs = c.mode;
    controller->StartTurn();

    EXPECT_EQ(WarningSecondsOver(12), c.warnings) << c.what;
    EXPECT_EQ(Count("play:sound/tada.wav"), 1) << c.what;
    EXPECT_EQ(view.promptText, options.sjdtsz) << c.what;
    ExpectButtons(false, false, false, true);
  }
}

TEST_F(TurnControllerTest, once_mode_with_a_one_second_alarm_replaces_the_warning_by_the_time_up_cue) {
  SetStandardTime(0, 0, 3);
  SetAlarm(0, 0, 1);
  options.jsyfs = TimingOptions::Once;
  controller->StartTurn();

  RunSeconds(3);

  const std::vector<std::string> cues = CueLog();
  // These are the last six entries: the warning's text and sound at 3 s, then the time-up text,
  // closing the warning sound, and opening and playing the time-up sound.
  const std::vector<std::string> tail(cues.end() - 6, cues.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"text:注意，计时即将结束！", "play:sound/vantorel.wav", "text:时间到了！",
                                            "close", "open:sound/tada.wav", "play:sound/tada.wav"}));
}

TEST_F(TurnControllerTest, countdown_and_count_up_give_the_same_cues) {
  std::vector<std::vector<std::string>> logs;
  for (auto direction : {TimingOptions::Countdown, TimingOptions::CountUp}) {
    NextTurn();
    options.jsfs = direction;
    SetStandardTime(0, 0, 20);
    // Both the option and the main timer's direction are switched, and the two turns' logs must
    // match entry for entry.
    dxfTimer1->SetIncrementStyle(direction == TimingOptions::Countdown ? isBack : isForward);
    SetAlarm(0, 0, 5);
    controller->StartTurn();
    RunSeconds(25);
    logs.push_back(log);
  }
  EXPECT_EQ(logs[0], logs[1]);
}

TEST_F(TurnControllerTest, a_late_firing_past_the_end_still_gives_the_time_up_cue_once) {
  SetStandardTime(0, 0, 10);
  SetAlarm(0, 0, 3);
  options.jsyfs = TimingOptions::Once;
  controller->StartTurn();
  RunSeconds(8);

  // From 8 s, a 4000 ms poll lands at 12 s.
  Poll(4000);  // the firing passes the end by two seconds
  RunSeconds(5);

  EXPECT_EQ(Count("play:sound/tada.wav"), 1);
  EXPECT_FALSE(dxfTimer1->Running());
  ExpectButtons(false, false, false, true);
}

TEST_F(TurnControllerTest, a_gap_of_whole_minutes_past_the_end_gives_the_cues_at_that_firing) {
  SetStandardTime(0, 1, 0);
  options.cs = true;
  options.csxz = true;
  // The overtime limit is 0 h 1 min 0 s, that is 60 s.
  options.bjjsh = 0, options.bjjsf = 1, options.bjjsm = 0;
  controller->StartTurn();
  RunSeconds(30);

  Poll(60000);  // a suspended laptop resumes a whole minute later
  EXPECT_EQ(Count("play:sound/tada.wav"), 1);
  EXPECT_EQ(view.promptText, options.sjdtsz);
  EXPECT_TRUE(dxfTimer2->Running());
  ExpectButtons(false, false, false, true);

  RunSeconds(30);
  Poll(60000);  // the overtime jumps 30 -> 90 past its limit of 60
  EXPECT_FALSE(dxfTimer2->Running());
  // The overtime stops at the 90 s it reached, not at 60 s, and the time-up is not given again.
  EXPECT_EQ(dxfTimer2->Elapsed(), 90);
  EXPECT_EQ(Count("play:sound/close.wav"), 1);
  EXPECT_EQ(Count("play:sound/tada.wav"), 1);
}

TEST_F(TurnControllerTest, an_end_time_lowered_below_the_count_gives_the_time_up_cue_at_the_next_second) {
  SetStandardTime(0, 1, 0);
  SetAlarm(0, 0, 10);
  controller->StartTurn();
  RunSeconds(20);

  // The end drops to 15 s at a count of 20.
  SetStandardTime(0, 0, 15);
  RunSeconds(2);

  EXPECT_EQ(Count("play:sound/tada.wav"), 1);
  ExpectButtons(false, false, false, true);
}

TEST_F(TurnControllerTest, no_standard_time_is_a_plain_stopwatch_without_cues) {
  SetAlarm(0, 0, 30);
  for (auto mode : {TimingOptions::Continuous, TimingOptions::Once}) {
    NextTurn();
    options.jsyfs = mode;
    controller->StartTurn();
    RunSeconds(100);
    EXPECT_TRUE(dxfTimer1->Running());
    EXPECT_EQ(dxfTimer1->Elapsed(), 100);
    // The only entry is the warning sound opened at the start; in 100 s no cue was given.
    EXPECT_EQ(log, std::vector<std::string>{"open:sound/vantorel.wav"});
    EXPECT_FALSE(view.promptVisible);
  }
}

TEST_F(TurnControllerTest, overtime_counts_from_time_up_and_ends_at_its_limit) {
  SetStandardTime(0, 0, 10);
  options.cs = true;
  options.csxz = true;
  // The limit is 1 min 30 s, that is 90 s of overtime, counted from the time-up at 10 s.
  options.bjjsh = 0, options.bjjsf = 1, options.bjjsm = 30;
  controller->StartTurn();
  RunSeconds(10);
  EXPECT_TRUE(view.overtimeVisible);
  EXPECT_TRUE(dxfTimer2->Running());

  RunSeconds(89);
  EXPECT_TRUE(dxfTimer2->Running());
  RunSeconds(1);

  EXPECT_FALSE(dxfTimer2->Running());
  EXPECT_EQ(dxfTimer2->Elapsed(), 90);
  EXPECT_EQ(view.promptText, options.csjsz);
  EXPECT_EQ(CueLog().back(), "play:sound/close.wav");
  // The overtime display stays shown after its end.
  EXPECT_TRUE(view.overtimeVisible);
  ExpectButtons(false, false, false, true);
}

TEST_F(TurnControllerTest, overtime_limit_cases) {
  struct Case {
    const char* what;
    bool limitOn;
    int limit;
    int64_t lateFiringMs;
    bool ends;
  } cases[] = {
      {"limit off", false, 5, 0, false},
      {"limit of zero never ends", true, 0, 0, false},
      {"a late firing jumps past the limit", true, 5, 3000, true},
  };
  for (const Case& c : cases) {
    NextTurn();
    SetStandardTime(0, 0, 2);
    options.cs = true;
    options.csxz = c.limitOn;
    options.bjjsh = 0, options.bjjsf = 0, options.bjjsm = c.limit;
    controller->StartTurn();
    // The time-up comes at 2 s, and 3 s later the overtime reads 3. A 3000 ms late poll then takes
    // it to 6, past the limit of 5.
    RunSeconds(2 + 3);
    if (c.lateFiringMs) Poll(c.lateFiringMs);
    RunSeconds(10);
    EXPECT_EQ(Count("play:sound/close.wav") == 1, c.ends) << c.what;
    EXPECT_EQ(dxfTimer2->Running(), !c.ends) << c.what;
  }
}

TEST_F(TurnControllerTest, pause_holds_the_count_and_the_warnings_until_continue) {
  // A 90 s turn with a 60 s alarm warns every second from count 31, so warnings are already
  // running at 60.
  SetStandardTime(0, 1, 30);
  SetAlarm(0, 1, 0);
  controller->StartTurn();
  RunSeconds(60);  // 30 s left
  const int warnings = Count("play:sound/vantorel.wav");

  controller->PauseOrContinue();
  // While paused, both button sets show the continue caption.
  EXPECT_EQ(view.sets[ButtonSet::Panel].pauseCaption, TurnController::ContinueCaption());
  EXPECT_EQ(view.sets[ButtonSet::Copy].pauseCaption, TurnController::ContinueCaption());
  RunSeconds(20);
  EXPECT_EQ(Count("play:sound/vantorel.wav"), warnings);
  EXPECT_EQ(dxfTimer1->Elapsed(), 60);

  controller->PauseOrContinue();
  EXPECT_EQ(view.sets[ButtonSet::Panel].pauseCaption, TurnController::PauseCaption());
  RunSeconds(1);
  EXPECT_EQ(Count("play:sound/vantorel.wav"), warnings + 1);
  ExpectButtons(false, true, true, false);
}

TEST_F(TurnControllerTest, stop_before_the_end_gives_no_cue_and_leaves_only_reset) {
  SetStandardTime(0, 0, 30);
  options.cs = true;
  controller->StartTurn();
  RunSeconds(5);

  controller->StopTurn();
  RunSeconds(60);

  EXPECT_EQ(Count("play:sound/tada.wav"), 0);
  EXPECT_FALSE(dxfTimer2->Running());
  EXPECT_FALSE(view.overtimeVisible);
  ExpectButtons(false, false, false, true);
}

TEST_F(TurnControllerTest, reset_during_overtime_returns_to_ready) {
  SetStandardTime(0, 0, 5);
  options.cs = true;
  controller->StartTurn();
  controller->PauseOrContinue();
  // Pausing and at once continuing must not upset the time-up at 5 s. By 15 s the overtime has run
  // for 10 s.
  controller->PauseOrContinue();
  RunSeconds(15);
  ASSERT_TRUE(dxfTimer2->Running());

  controller->ResetTurn();

  // Reset stops and zeroes both counts, hides both displays, restores the pause caption and leaves
  // only Start enabled.
  EXPECT_FALSE(dxfTimer1->Running());
  EXPECT_FALSE(dxfTimer2->Running());
  EXPECT_EQ(dxfTimer1->Elapsed(), 0);
  EXPECT_EQ(dxfTimer2->Elapsed(), 0);
  EXPECT_FALSE(view.overtimeVisible);
  EXPECT_FALSE(view.promptVisible);
  EXPECT_EQ(view.sets[ButtonSet::Panel].pauseCaption, TurnController::PauseCaption());
  EXPECT_EQ(view.sets[ButtonSet::Copy].pauseCaption, TurnController::PauseCaption());
  ExpectButtons(true, false, false, false);
}

TEST_F(TurnControllerTest, start_in_design_mode_leaves_it_first) {
  view.designMode = true;

  controller->StartTurn();

  EXPECT_FALSE(view.designMode);
  // Leaving design mode is the first entry in the log, before the turn starts.
  EXPECT_EQ(log.front(), "leave-design");
  EXPECT_TRUE(dxfTimer1->Running());
}

TEST_F(TurnControllerTest, a_warning_sound_that_cannot_be_opened_keeps_the_turn_from_starting) {
  // The warning sound is opened as the turn starts, so failing to open it stops the start.
  sound.broken.insert("sound/vantorel.wav");

  controller->StartTurn();

  EXPECT_FALSE(dxfTimer1->Running());
  // The error text is the message followed by the sound's label in full-width parentheses.
  EXPECT_EQ(view.errors, std::vector<std::string>{"Couldn't open 'sound/vantorel.wav'（报警提示音）"});
  ExpectButtons(true, false, false, false);
}

TEST_F(TurnControllerTest, cue_sounds_that_cannot_be_opened_are_reported_once_and_the_cues_complete) {
  sound.broken = {"sound/tada.wav", "sound/close.wav"};
  SetStandardTime(0, 0, 5);
  options.cs = true;
  options.csxz = true;
  // The overtime ends at 5 + 3 = 8 s, so RunSeconds(20) passes it.
  options.bjjsm = 3;
  controller->StartTurn();

  RunSeconds(5);
  // Each broken sound is reported once, at the cue that plays it. Prompts, the stop and the
  // overtime go on regardless.
  EXPECT_EQ(view.errors, std::vector<std::string>{"Couldn't open 'sound/tada.wav'（时间到提示音）"});
  EXPECT_EQ(view.promptText, options.sjdtsz);
  EXPECT_FALSE(dxfTimer1->Running());
  EXPECT_TRUE(dxfTimer2->Running());
  ExpectButtons(false, false, false, true);

  RunSeconds(20);
  EXPECT_EQ(view.errors, (std::vector<std::string>{"Couldn't open 'sound/tada.wav'（时间到提示音）",
                                                   "Couldn't open 'sound/close.wav'（超时结束提示音）"}));
  EXPECT_EQ(view.promptText, options.csjsz);
  EXPECT_FALSE(dxfTimer2->Running());
}

TEST_F(TurnControllerTest, options_changed_during_a_turn_take_effect_at_the_next_second) {
  SetStandardTime(0, 1, 0);
  controller->StartTurn();
  RunSeconds(10);
  EXPECT_EQ(Count("play:sound/vantorel.wav"), 0);

  // A 60 s alarm in a 60 s turn already covers count 10, so the very next second warns.
  SetAlarm(0, 1, 0);
  RunSeconds(1);

  EXPECT_EQ(Count("play:sound/vantorel.wav"), 1);
}

TEST_F(TurnControllerTest, a_day_long_turn_runs_to_its_end) {
  // 23 h 59 min 59 s is 86399 s, run as 345596 polls.
  SetStandardTime(23, 59, 59);
  SetAlarm(0, 0, 10);
  // Once mode with a 10 s alarm gives one warning, at count 86399 - 10 + 1 = 86390.
  options.jsyfs = TimingOptions::Once;
  controller->StartTurn();

  RunSeconds(86399);

  EXPECT_EQ(dxfTimer1->Elapsed(), 86399);
  EXPECT_EQ(Count("play:sound/vantorel.wav"), 1);
  EXPECT_EQ(Count("play:sound/tada.wav"), 1);
}

}  // namespace
