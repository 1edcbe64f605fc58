/*
 * Checks that ChooseVoice(voices, wanted) returns the index of the voice to speak the wanted
 * language, or -1 when none fits. It matches by locale where a voice carries one, and by name
 * where its locale is the C locale. A plain name is taken before its "+" variants, and a voice of
 * the wanted territory before the language's first. The kEspeak list gives indexes the cases name:
 * 0 another language, 1 Cantonese, 2 and 3 Mandarin with the C locale, 4 to 6 English.
 */
#include "speech/voice_choice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Some of espeak-ng's voices as Qt lists them through speech-dispatcher:
// the Mandarin ones ("cmn") with the C locale, the first of the list a voice
// of another language.
const QList<VoiceName> kEspeak{
    {u"Bishnupriya Manipuri"_s, QLocale(QLocale::C)},
    {u"Chinese (Cantonese)"_s, QLocale(QLocale::Cantonese)},
    {u"Chinese (Mandarin, latin as English)+Alex"_s, QLocale(QLocale::C)},
    {u"Chinese (Mandarin, latin as English)"_s, QLocale(QLocale::C)},
    {u"English (America)+Alex"_s, QLocale(QLocale::English, QLocale::UnitedStates)},
    {u"English (America)"_s, QLocale(QLocale::English, QLocale::UnitedStates)},
    {u"English (Great Britain)"_s, QLocale(QLocale::English, QLocale::UnitedKingdom)},
};

// Cantonese (1) never counts as Chinese; Mandarin goes to 3, the plain name, rather than the
// variant 2.
TEST(ChooseVoice, takes_a_plain_voice_of_the_language_by_locale_else_by_name) {
  const struct {
    const char* what;
    QList<VoiceName> voices;
    QLocale wanted;
    qsizetype chosen;
  } cases[] = {
      {"Mandarin, whose locale Qt cannot read: by name", kEspeak, QLocale::Chinese, 3},
      {"English by its locale, the plain voice before its variant", kEspeak, QLocale::English, 5},
      {"the system's territory before the first English voice listed", kEspeak,
       QLocale(QLocale::English, QLocale::UnitedKingdom), 6},
      {"no voice of the territory: the language's", kEspeak, QLocale(QLocale::English, QLocale::India), 5},
      {"a service whose Chinese voice carries its locale",
       {{u"Bishnupriya Manipuri"_s, QLocale(QLocale::C)}, {u"Xiaoyi"_s, QLocale(QLocale::Chinese, QLocale::China)}},
       QLocale::Chinese,
       1},
      {"only variants: the first of them", {kEspeak[2], kEspeak[4]}, QLocale::Chinese, 0},
      {"no Chinese voice at all", {kEspeak[0], kEspeak[1], kEspeak[5]}, QLocale::Chinese, -1},
      {"a language named nowhere", kEspeak, QLocale::French, -1},
      {"no voices", {}, QLocale::English, -1},
  };
  // English alone gives 5, the plain United States voice before its variant 4; English in the
  // United Kingdom gives 6; English in India has no voice of its own and falls back to 5.
  for (const auto& c : cases) EXPECT_EQ(ChooseVoice(c.voices, c.wanted), c.chosen) << c.what;
}

}  // namespace
