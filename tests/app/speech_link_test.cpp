/*
 * Tests how SpeechLink reads the speech settings and when it makes the voice, and how the voice
 * then carries CueSounds' prompts and cue texts. The fixture's factory records each (rate, volume)
 * it is asked for in made. It returns a RecordingSpeaker that writes "say:" and "tune:" entries
 * into the shared log, so a test can check both when the voice came into being and what it was
 * told. Settings writes raw ini bytes into a temporary folder. Each test Reads that file before
 * calling PrepareFor, SetOn, SetVoice or Listen, and the setters write back to the same path.
 */
#include "app/speech_link.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fakes.h"

using namespace Qt::StringLiterals;

namespace {

// The voice is made when first wanted, once, with the settings' rate and
// volume; 朗读提示 decides whether the prompts are said.
class SpeechLinkTest : public testing::Test {
 protected:
  // The factory is the only place a voice is made, so the length of made counts the voices; each
  // call gets its own RecordingSpeaker, all sharing one log.
  SpeechLink link{sounds, [this](double rate, double volume) -> std::shared_ptr<Speaker> {
                    made.emplace_back(rate, volume);
                    return std::make_shared<RecordingSpeaker>(log);
                  }};
  // The text is written byte for byte, so a test chooses its own line endings and can write an
  // empty file; the returned path is both read and written back by the link.
  QString Settings(const char* text) {
    const QString path = dir.filePath(u"vantorel.ini"_s);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
  }

  QTemporaryDir dir;
  std::vector<std::string> log;
  RecordingView view;
  RecordingSound sound{log};
  CueSounds sounds{sound, view};
  std::vector<std::pair<double, double>> made;
};

TEST_F(SpeechLinkTest, with_spoken_prompts_on_the_voice_is_made_at_the_start_and_says_them) {
  link.Read(IniFile(Settings("[speech]\r\non=1\r\nrate=5\r\nvolume=80\r\n")));
  // With on=1 the voice is made during Read itself; stored rate 5 and volume 80 arrive as 0.5 and
  // 0.8, the rate divided by 10 and the volume by 100.
  ASSERT_EQ(made, (std::vector<std::pair<double, double>>{{0.5, 0.8}}));
  sounds.SpeakPrompt(u"时间到了！"_s);
  EXPECT_EQ(log, std::vector<std::string>{"say:时间到了！"});
}

TEST_F(SpeechLinkTest, off_no_voice_is_made_until_a_turn_has_a_cue_that_speaks_and_prompts_stay_silent) {
  link.Read(IniFile(Settings("[speech]\r\nrate=30\r\nvolume=-1\r\n")));  // out of range: the defaults
  EXPECT_TRUE(made.empty());
  // This cue has no spoken text, so preparing for it makes no voice.
  link.PrepareFor({TurnCue{5, u"五秒"_s, {}, false, {}}});
  EXPECT_TRUE(made.empty());

  // Unlike the cue above, this one carries 1 and the text 还剩五秒 after its first five fields, and
  // that is what makes PrepareFor build the voice.
  const TurnCue speaking{5, u"五秒"_s, {}, false, {}, false, 1, u"还剩五秒"_s};
  link.PrepareFor({speaking});
  // A second PrepareFor for the same speaking cue must reuse the voice, not make another.
  link.PrepareFor({speaking});
  // The refused rate 30 and volume -1 give 0 and 100 in stored units, which reach the voice as 0.0
  // and 1.0.
  ASSERT_EQ(made, (std::vector<std::pair<double, double>>{{0.0, 1.0}}));
  // With on absent the prompt is dropped, so only the cue's own text shows in the log.
  sounds.SpeakPrompt(u"时间到了！"_s);
  sounds.Speak(speaking);
  EXPECT_EQ(log, std::vector<std::string>{"say:还剩五秒"});
}

TEST_F(SpeechLinkTest, turning_it_on_keeps_it_in_the_settings_with_the_rest) {
  const QString path = Settings("[info]\r\nbzs=5\r\n");
  link.Read(IniFile(path));
  // on was never stored, so no voice exists yet; switching it on makes the voice at once.
  ASSERT_TRUE(link.SetOn(true, path));
  EXPECT_EQ(made.size(), 1u);
  const IniFile stored(path);
  // Writing on rewrites the file but keeps the [info] section's values.
  EXPECT_EQ(stored.ReadInteger(SpeechLink::kSection, u"on"_s, 0), 1);
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"bzs"_s, 0), 5);
  // Once switched off, prompts are silent again, and SetOn itself neither tunes nor speaks, so the
  // log stays empty.
  ASSERT_TRUE(link.SetOn(false, path));
  sounds.SpeakPrompt(u"时间到了！"_s);
  EXPECT_TRUE(log.empty());
}

// 朗读设置: OK's values reach the voice and the settings file; 试听 says its
// text at the values being tried and keeps nothing.
TEST_F(SpeechLinkTest, the_rate_and_volume_chosen_reach_the_voice_and_are_stored) {
  const QString path = Settings("[speech]\r\non=1\r\n[info]\r\nbzs=5\r\n");
  link.Read(IniFile(path));

  // A voice already exists, so new values tune it instead of making another: -4 and 60 become -0.4
  // and 0.6.
  ASSERT_TRUE(link.SetVoice(-4, 60, path));

  EXPECT_EQ(log, std::vector<std::string>{"tune:-0.4,0.6"});
  const IniFile stored(path);
  EXPECT_EQ(stored.ReadInteger(SpeechLink::kSection, u"rate"_s, 0), -4);
  EXPECT_EQ(stored.ReadInteger(SpeechLink::kSection, u"volume"_s, 0), 60);
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"bzs"_s, 0), 5);
  EXPECT_EQ(std::pair(link.Rate(), link.Volume()), std::pair(-4, 60));
}

TEST_F(SpeechLinkTest, a_voice_made_later_takes_the_values_chosen_and_out_of_range_ones_are_brought_in) {
  const QString path = Settings("");
  link.Read(IniFile(path));

  // 25 is brought down to 10 and -3 up to 0 before storing; no voice exists yet, so nothing is
  // tuned here.
  ASSERT_TRUE(link.SetVoice(25, -3, path));
  link.PrepareFor({TurnCue{5, u"五秒"_s, {}, false, {}, false, 1, u"还剩五秒"_s}});

  // The voice made afterwards takes the values already brought into range, 10 and 0, as 1.0 and
  // 0.0.
  EXPECT_EQ(made, (std::vector<std::pair<double, double>>{{1.0, 0.0}}));
  EXPECT_EQ(IniFile(path).ReadInteger(SpeechLink::kSection, u"rate"_s, 0), 10);
}

TEST_F(SpeechLinkTest, listening_says_the_text_at_the_values_tried_and_keeps_nothing) {
  const QString path = Settings("[speech]\r\nrate=2\r\nvolume=90\r\n");
  link.Read(IniFile(path));

  // Listen makes the voice at the stored 2 and 90 even with on absent, tunes to the values tried,
  // says the text, then tunes back.
  link.Listen(7, 40, u"注意，计时即将结束！"_s);
  sounds.SpeakPrompt(u"时间到了！"_s);  // 朗读提示 is still off

  ASSERT_EQ(made, (std::vector<std::pair<double, double>>{{0.2, 0.9}}));
  // 7 and 40 give 0.7 and 0.4 for the trial; the last tune restores 0.2 and 0.9 from the stored
  // values.
  EXPECT_EQ(log, (std::vector<std::string>{"tune:0.7,0.4", "say:注意，计时即将结束！", "tune:0.2,0.9"}));
  EXPECT_EQ(std::pair(link.Rate(), link.Volume()), std::pair(2, 90));
  QFile stored(path);
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  // The file's bytes are unchanged, so Listen writes nothing to the settings.
  EXPECT_EQ(stored.readAll(), QByteArray("[speech]\r\nrate=2\r\nvolume=90\r\n"));
}

}  // namespace
