/*
 * Drives a whole Program through Queue to check the message and blackout commands at each phase of
 * a turn. They are checked against the stage state and the timer window, including design mode,
 * presentation mode and what the saved layout holds. Fresh rebuilds the program with a 5 s turn.
 * Run queues one command and pumps the event loop until its callback answers. Seconds moves the
 * fake clock and ticks the running timers by hand, and MessageSecond is likewise called directly
 * whenever a time-out must be checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "control/operator_message.h"
#include "program_fixture.h"
#include "settings/console_settings.h"
#include "settings/ini_file.h"
#include "ui/setup_dialog.h"
#include "ui/timer_window.h"

namespace {

using namespace Qt::StringLiterals;

// The operator's message and 演示模式's black screen, sent the way every
// caller sends a command, at each point of a turn.
class MessageCommandTest : public ProgramFixture {
 public:
  // Each test starts from Fresh, and the table test calls it again before every point.
  MessageCommandTest() { Fresh(); }
  // A program just started, with a turn of 5 s that warns 3 s before its end and counts the overtime.
  void Fresh() {
    // Dropping the old program first means each call starts from a newly started one, not the
    // previous turn.
    program.reset();
    Start();
    setup().bzs->setText(u"5"_s);
    setup().bjs->setText(u"3"_s);
    setup().cs->setChecked(true);
  }
  struct Outcome {
    bool carriedOut = false;
    QString text;
  };
  // answered is captured by reference, so the callback has to fire within the loop below. After
  // 1000 event passes with no answer, Run returns a refusal with the text "no answer" rather than
  // waiting forever.
  Outcome Run(const QString& name, const QString& argument = {}) {
    std::optional<Outcome> answered;
    program->Queue(
        name,
        [&answered](bool carriedOut, const QString& text) {
          answered = Outcome{carriedOut, text};
        },
        argument);
    for (int i = 0; i < 1000 && !answered; ++i) QCoreApplication::processEvents();
    return answered.value_or(Outcome{false, u"no answer"_s});
  }
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      // Each second advances the clock by 1000 ms and then ticks only the timers that are running,
      // so a paused turn does not move.
      clock.Advance(1000);
      for (TdxfTimer* t : {timer().dxfTimer1, timer().dxfTimer2})
        if (t->Running()) t->Tick();
    }
  }
  StageState State() { return program->Stage().Current(); }
  // The banner and the read-out, in the window's coordinates.
  bool BannerClearOfTheTime() {
    // The read-out's origin is mapped into the timer window, so both rectangles are compared in
    // the same coordinates.
    const QRect readout(timer().dxfTimer1->mapTo(&timer(), QPoint()), timer().dxfTimer1->size());
    return !timer().MessageBanner->geometry().intersects(readout);
  }
};

TEST_F(MessageCommandTest, a_message_and_the_black_screen_at_every_point_of_a_turn) {
  const struct {
    const char* where;
    std::function<void(MessageCommandTest&)> reach;
    const char* phase;
  } points[] = {
      {"idle", [](MessageCommandTest&) {}, "idle"},
      {"running", [](MessageCommandTest& t) { t.Run(u"start"_s); }, "running"},
      {"paused",
       [](MessageCommandTest& t) {
         t.Run(u"start"_s);
         t.Run(u"pause"_s);
       },
       "paused"},
      {"in the warning",
       [](MessageCommandTest& t) {
         t.Run(u"start"_s);
         // With a 5 s turn that warns 3 s before its end, 3 s in leaves 2 s, which is inside the
         // warning.
         t.Seconds(3);
       },
       "warning"},
      {"in the overtime",
       [](MessageCommandTest& t) {
         t.Run(u"start"_s);
         // 7 s into a 5 s turn is 2 s past its end, and overtime is counted because cs is checked.
         t.Seconds(7);
       },
       "overtime"},
  };
  // The everyone message carries markup, flashes and has time-out 0. Later the banner must be
  // plain text, so the tags show literally.
  const OperatorMessage everyone{u"<i>请结束发言</i>"_s, OperatorMessage::Audience::Everyone, true, 0};
  const OperatorMessage speaker{u"请靠近话筒"_s, OperatorMessage::Audience::Speaker, false, 0};
  for (const auto& point : points) {
    SCOPED_TRACE(point.where);
    Fresh();
    point.reach(*this);
    ASSERT_EQ(State().phase, QString::fromLatin1(point.phase));
    // left is kept so the checks can show that sending a message does not move the turn's clock.
    const long long left = State().left;

    const Outcome toAll = Run(u"message"_s, everyone.ToArgument());
    EXPECT_TRUE(toAll.carriedOut) << toAll.text.toStdString();
    EXPECT_EQ(State().message, everyone.text);
    EXPECT_EQ(State().messageFor, u"everyone"_s);
    EXPECT_EQ(timer().MessageText(), everyone.text);
    EXPECT_EQ(timer().MessageBanner->textFormat(), Qt::PlainText);
    EXPECT_TRUE(timer().MessageFlashes());
    EXPECT_TRUE(BannerClearOfTheTime());
    // The turn goes on as it was.
    EXPECT_EQ(State().phase, QString::fromLatin1(point.phase));
    EXPECT_EQ(State().left, left);

    EXPECT_TRUE(Run(u"message"_s, speaker.ToArgument()).carriedOut);
    EXPECT_EQ(State().message, speaker.text);
    EXPECT_EQ(State().messageFor, u"speaker"_s);
    // The speaker's message replaces the everyone message in the stage state but clears the timer
    // window's banner.
    EXPECT_TRUE(timer().MessageText().isEmpty());  // the speaker's is on the stage page only

    // Outside 演示模式 the black screen is refused and says why.
    const Outcome refused = Run(u"blackout"_s);
    EXPECT_FALSE(refused.carriedOut);
    EXPECT_TRUE(refused.text.contains(u"演示模式"_s));
    EXPECT_FALSE(State().blackout);

    timer().SetPresenting(true);
    EXPECT_TRUE(Run(u"message"_s, everyone.ToArgument()).carriedOut);
    EXPECT_TRUE(BannerClearOfTheTime());
    EXPECT_TRUE(Run(u"blackout"_s).carriedOut);
    EXPECT_TRUE(State().blackout);
    EXPECT_TRUE(timer().BlackedOut());
    EXPECT_EQ(State().phase, QString::fromLatin1(point.phase));
    // Argument 1 sets black whatever the current state, a call with no argument toggles, and any
    // other argument such as dark is refused.
    EXPECT_TRUE(Run(u"blackout"_s, u"1"_s).carriedOut);  // already black: stays
    EXPECT_TRUE(State().blackout);
    EXPECT_TRUE(Run(u"blackout"_s).carriedOut);  // turned over: back
    EXPECT_FALSE(timer().BlackedOut());
    EXPECT_FALSE(Run(u"blackout"_s, u"dark"_s).carriedOut);

    EXPECT_TRUE(Run(u"message"_s).carriedOut);  // no argument clears
    EXPECT_TRUE(State().message.isEmpty());
    EXPECT_TRUE(timer().MessageText().isEmpty());
  }
}

TEST_F(MessageCommandTest, bad_messages_and_design_mode_are_refused_with_a_reason_and_change_nothing) {
  // One good message is set first, so each bad case can be shown to leave it unchanged.
  ASSERT_TRUE(Run(u"message"_s, OperatorMessage{u"还有一分钟"_s}.ToArgument()).carriedOut);
  const struct {
    const char* what;
    QString argument;
  } cases[] = {
      {"control characters", OperatorMessage{u"a\u001bb"_s}.ToArgument()},
      {"too long", OperatorMessage{QString(201, u'字')}.ToArgument()},
      {"not JSON", u"请结束发言"_s},
  };
  for (const auto& c : cases) {
    const Outcome o = Run(u"message"_s, c.argument);
    EXPECT_FALSE(o.carriedOut) << c.what;
    EXPECT_FALSE(o.text.isEmpty()) << c.what;
    EXPECT_EQ(State().message, u"还有一分钟"_s) << c.what;
  }
  EXPECT_FALSE(Run(u"start"_s, u"now"_s).carriedOut);  // the turn's commands take no argument

  // MenuItem3Click enters design mode and D1Click at the end leaves it, as the banner test below
  // shows the message returning after D1Click.
  timer().MenuItem3Click();  // design mode
  const Outcome designing = Run(u"message"_s, OperatorMessage{u"请保持安静"_s}.ToArgument());
  EXPECT_FALSE(designing.carriedOut);
  EXPECT_TRUE(designing.text.contains(u"设计模式"_s));
  EXPECT_EQ(State().message, u"还有一分钟"_s);
  // Clearing succeeds even in design mode, while setting a message there is refused.
  EXPECT_TRUE(Run(u"message"_s).carriedOut);  // clearing is always possible
  timer().D1Click();
}

TEST_F(MessageCommandTest, the_key_b_turns_the_black_screen_over_in_presentation) {
  timer().SetPresenting(true);

  QTest::keyClick(&timer(), Qt::Key_B);
  // The key press is handled through events, so the loop pumps up to 100 passes until the cover
  // appears.
  for (int i = 0; i < 100 && !timer().BlackedOut(); ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(timer().BlackedOut());
  // The cover fills the whole window rect.
  EXPECT_EQ(timer().BlackoutCover->geometry(), timer().rect());
  QTest::keyClick(&timer(), Qt::Key_B);
  for (int i = 0; i < 100 && timer().BlackedOut(); ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(timer().BlackedOut());

  // Leaving 演示模式 brings the window back.
  EXPECT_TRUE(Run(u"blackout"_s, u"1"_s).carriedOut);
  timer().SetPresenting(false);
  // Leaving presentation removes both the on-screen cover and the blackout flag in the stage
  // state.
  EXPECT_FALSE(timer().BlackedOut());
  EXPECT_FALSE(State().blackout);
}

}  // namespace

namespace {

TEST_F(MessageCommandTest, the_banner_is_no_part_of_the_layout_and_design_mode_shows_the_elements_bare) {
  // The ini is written before Fresh so the rebuilt program reads it at start.
  Put("vantorel.ini", "[info]\r\nbcbj=1\r\n");
  Fresh();
  timer().SetPresenting(true);
  ASSERT_TRUE(
      Run(u"message"_s, OperatorMessage{u"请结束发言"_s, OperatorMessage::Audience::Everyone}.ToArgument()).carriedOut);
  ASSERT_TRUE(Run(u"blackout"_s, u"1"_s).carriedOut);

  // In design mode both the banner text and the cover are hidden, and D1Click brings both back.
  timer().MenuItem3Click();
  EXPECT_TRUE(timer().MessageText().isEmpty());
  EXPECT_TRUE(timer().BlackoutCover->isHidden());
  timer().D1Click();
  EXPECT_EQ(timer().MessageText(), u"请结束发言"_s);
  EXPECT_FALSE(timer().BlackoutCover->isHidden());

  // FormClose saves the layout to postini.ini, which is expected to hold dxfTimer1 but neither the
  // banner nor the cover.
  ASSERT_TRUE(program->FormClose());
  const QByteArray layout = Get("postini.ini");
  EXPECT_TRUE(layout.contains("dxfTimer1.Left"));
  EXPECT_FALSE(layout.contains("MessageBanner"));
  EXPECT_FALSE(layout.contains("BlackoutCover"));
}

}  // namespace

namespace {

TEST_F(MessageCommandTest, a_message_with_a_time_out_clears_itself_everywhere_when_it_passes) {
  ASSERT_TRUE(
      Run(u"message"_s, OperatorMessage{u"还有一分钟"_s, OperatorMessage::Audience::Everyone, false, 5}.ToArgument())
          .carriedOut);

  // With a 5 s time-out, 4999 ms is one short, so the message stays. The next 1 ms reaches 5000
  // and MessageSecond clears it.
  clock.Advance(4999);
  program->MessageSecond();
  EXPECT_EQ(State().message, u"还有一分钟"_s);
  EXPECT_EQ(timer().MessageText(), u"还有一分钟"_s);
  clock.Advance(1);
  program->MessageSecond();

  EXPECT_TRUE(State().message.isEmpty());
  EXPECT_TRUE(timer().MessageText().isEmpty());
}

// OSC and the command line send a text alone: the operator's stored flash
// and time-out apply; a message that says its own keeps them.
TEST_F(MessageCommandTest, a_text_alone_takes_the_stored_flash_and_time_out_and_a_whole_message_its_own) {
  {
    // The block ends this IniFile before any command runs, with flash on and a 5 s time-out
    // stored.
    IniFile ini(dir.filePath(settings::kFileName));
    settings::MessageSettings stored = settings::ReadMessage(ini);
    stored.flash = true;
    stored.timeoutSeconds = 5;
    ASSERT_TRUE(settings::WriteMessage(ini, stored));
  }
  const OperatorMessage toAll{u"请结束发言"_s, OperatorMessage::Audience::Everyone, false, 0};

  // ToTextArgument sends only the text, so the stored flash and 5 s time-out apply even though
  // toAll has flash off and time-out 0.
  ASSERT_TRUE(Run(u"message"_s, toAll.ToTextArgument()).carriedOut);
  EXPECT_TRUE(State().messageFlash);
  clock.Advance(5000);
  program->MessageSecond();
  EXPECT_TRUE(State().message.isEmpty());

  // The whole message keeps its own flash off and time-out 0, and it is still shown 60 s later.
  ASSERT_TRUE(Run(u"message"_s, toAll.ToArgument()).carriedOut);
  EXPECT_FALSE(State().messageFlash);
  clock.Advance(60'000);
  program->MessageSecond();
  EXPECT_EQ(State().message, u"请结束发言"_s);
}

}  // namespace
