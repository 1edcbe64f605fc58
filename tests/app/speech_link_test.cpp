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
  SpeechLink link{sounds, [this](double rate, double volume) -> std::shared_ptr<Speaker> {
                    made.emplace_back(rate, volume);
                    return std::make_shared<RecordingSpeaker>(log);
                  }};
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
  ASSERT_EQ(made, (std::vector<std::pair<double, double>>{{0.5, 0.8}}));
  sounds.SpeakPrompt(u"时间到了！"_s);
  EXPECT_EQ(log, std::vector<std::string>{"say:时间到了！"});
}

TEST_F(SpeechLinkTest, off_no_voice_is_made_until_a_turn_has_a_cue_that_speaks_and_prompts_stay_silent) {
  link.Read(IniFile(Settings("[speech]\r\nrate=30\r\nvolume=-1\r\n")));  // out of range: the defaults
  EXPECT_TRUE(made.empty());
  link.PrepareFor({TurnCue{5, u"五秒"_s, {}, false, {}}});
  EXPECT_TRUE(made.empty());

  const TurnCue speaking{5, u"五秒"_s, {}, false, {}, false, 1, u"还剩五秒"_s};
  link.PrepareFor({speaking});
  link.PrepareFor({speaking});
  ASSERT_EQ(made, (std::vector<std::pair<double, double>>{{0.0, 1.0}}));
  sounds.SpeakPrompt(u"时间到了！"_s);
  sounds.Speak(speaking);
  EXPECT_EQ(log, std::vector<std::string>{"say:还剩五秒"});
}

TEST_F(SpeechLinkTest, turning_it_on_keeps_it_in_the_settings_with_the_rest) {
  const QString path = Settings("[info]\r\nbzs=5\r\n");
  link.Read(IniFile(path));
  ASSERT_TRUE(link.SetOn(true, path));
  EXPECT_EQ(made.size(), 1u);
  const IniFile stored(path);
  EXPECT_EQ(stored.ReadInteger(SpeechLink::kSection, u"on"_s, 0), 1);
  EXPECT_EQ(stored.ReadInteger(u"info"_s, u"bzs"_s, 0), 5);
  ASSERT_TRUE(link.SetOn(false, path));
  sounds.SpeakPrompt(u"时间到了！"_s);
  EXPECT_TRUE(log.empty());
}

}  // namespace
