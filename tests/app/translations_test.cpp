/*
 * Tests how the interface language is chosen from the stored [interface] language value and the
 * system locale, which locales Qt and the voice then use, and that the English translation is
 * built in. ReadLanguageChoice turns the ini text into a settings::LanguageChoice, and
 * ChosenLanguage resolves it against a QLocale. InterfaceLocale and VoiceLocale each map an
 * InterfaceLanguage and the system locale to a concrete locale. WriteLanguageChoice must store
 * each choice so that it reads back the same.
 */
#include "app/translations.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>

#include "settings/interface_settings.h"

using namespace Qt::StringLiterals;

namespace {

// One row per case: the ini text, the system locale name, and the language expected.
struct LanguageCase {
  const char* stored;  // the settings file's text
  const char* system;  // the locale LANG names
  InterfaceLanguage expected;
};

// The stored choice wins; "system" or anything unknown follows the locale.
constexpr LanguageCase kLanguageCases[] = {
    {"", "zh_CN", InterfaceLanguage::Chinese},
    {"", "zh_TW", InterfaceLanguage::Chinese},
    {"", "en_US", InterfaceLanguage::English},
    {"", "de_DE", InterfaceLanguage::English},
    {"", "C", InterfaceLanguage::Chinese},
    {"[interface]\nlanguage=system\n", "en_GB", InterfaceLanguage::English},
    {"[interface]\nlanguage=system\n", "zh_CN", InterfaceLanguage::Chinese},
    {"[interface]\nlanguage=zh\n", "en_US", InterfaceLanguage::Chinese},
    {"[interface]\nlanguage=en\n", "zh_CN", InterfaceLanguage::English},
    {"[interface]\nlanguage=EN\n", "C", InterfaceLanguage::English},
    {"[interface]\nlanguage=fr\n", "zh_CN", InterfaceLanguage::Chinese},
    {"[interface]\nlanguage=fr\n", "en_US", InterfaceLanguage::English},
    {"[interface]\nlanguage=\n", "en_US", InterfaceLanguage::English},
    {"[info]\nlanguage=en\n", "zh_CN", InterfaceLanguage::Chinese},
};

TEST(InterfaceLanguageTest, StoredChoiceElseTheSystems) {
  for (const LanguageCase& c : kLanguageCases) {
    // The IniFile is built from bytes in memory, so no file on disk is involved.
    const IniFile ini(u"vantorel.ini"_s, QByteArray(c.stored));
    EXPECT_EQ(ChosenLanguage(settings::ReadLanguageChoice(ini), QLocale(QString::fromLatin1(c.system))), c.expected)
        << c.stored << " / " << c.system;
  }
}

TEST(InterfaceLanguageTest, ChoiceSavedReadsBack) {
  QTemporaryDir folder;
  const QString path = folder.filePath(u"vantorel.ini"_s);
  // The same path is rewritten for each choice, and System is included, so the writer must store
  // something that reads back as System and not as the locale's language.
  for (settings::LanguageChoice choice :
       {settings::LanguageChoice::English, settings::LanguageChoice::Chinese, settings::LanguageChoice::System}) {
    IniFile ini(path);
    ASSERT_TRUE(settings::WriteLanguageChoice(ini, choice));
    EXPECT_EQ(settings::ReadLanguageChoice(IniFile(path)), choice);
  }
}

// Chinese keeps a Chinese locale such as zh_TW, and C stays C; otherwise Chinese gives zh_CN.
// English keeps an English locale such as en_GB and otherwise gives en_US.
TEST(InterfaceLanguageTest, QtsDialogsAndNumbersFollowTheLanguageChosen) {
  struct {
    InterfaceLanguage language;
    const char* system;
    const char* expected;
  } const cases[] = {
      {InterfaceLanguage::Chinese, "zh_CN", "zh_CN"}, {InterfaceLanguage::Chinese, "zh_TW", "zh_TW"},
      {InterfaceLanguage::Chinese, "C", "C"},         {InterfaceLanguage::Chinese, "en_US", "zh_CN"},
      {InterfaceLanguage::Chinese, "de_DE", "zh_CN"}, {InterfaceLanguage::English, "en_GB", "en_GB"},
      {InterfaceLanguage::English, "zh_CN", "en_US"}, {InterfaceLanguage::English, "C", "en_US"},
      {InterfaceLanguage::English, "de_DE", "en_US"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InterfaceLocale(c.language, QLocale(QString::fromLatin1(c.system))).name(),
              QString::fromLatin1(c.expected))
        << c.system;
}

// Unlike InterfaceLocale, C is never passed through: Chinese with C gives zh_CN, and English with
// C gives en_US.
TEST(InterfaceLanguageTest, TheVoiceSpeaksTheLanguageNeverC) {
  struct {
    InterfaceLanguage language;
    const char* system;
    const char* expected;
  } const cases[] = {
      {InterfaceLanguage::Chinese, "C", "zh_CN"},     {InterfaceLanguage::Chinese, "zh_TW", "zh_TW"},
      {InterfaceLanguage::Chinese, "de_DE", "zh_CN"}, {InterfaceLanguage::English, "en_GB", "en_GB"},
      {InterfaceLanguage::English, "C", "en_US"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VoiceLocale(c.language, QLocale(QString::fromLatin1(c.system))).name(), QString::fromLatin1(c.expected))
        << c.system;
}

TEST(InterfaceLanguageTest, EnglishIsBuiltIn) {
  QTranslator english;
  // The translation loads from a resource path, so it is compiled into the program rather than
  // read from disk.
  ASSERT_TRUE(english.load(u":/i18n/jsq_en.qm"_s));
  // Each translate call names its context, here the class that owns the text, and the Chinese
  // source text exactly, accelerator marks included.
  EXPECT_EQ(english.translate("TFtimer", "快捷键(&K)…"), u"Shortcut &keys…"_s);
  EXPECT_EQ(english.translate("TFmain", "岚拓计时软件(控制面板)"), u"Lantuo Timer (control panel)"_s);
  EXPECT_EQ(english.translate("PanelButtons", "开始(&S)"), u"&Start"_s);
}

}  // namespace
