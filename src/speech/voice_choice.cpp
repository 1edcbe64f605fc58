/*
 * Picks a voice by its index in the list, in up to three passes through FirstOf. The first pass
 * wants the same language and territory, the second the same language, and the third a name prefix
 * from kNamedFor. FirstOf returns the first match whose name has no '+'. Failing that, it returns
 * the first matching variant, or -1.
 */
#include "speech/voice_choice.h"

#include <array>
#include <functional>
#include <utility>

namespace {

// How espeak-ng names its voices for the interface's languages.
constexpr std::array kNamedFor{
    std::pair{QLocale::Chinese, u"Chinese (Mandarin"},
    std::pair{QLocale::English, u"English"},
};

qsizetype FirstOf(const QList<VoiceName>& voices, const std::function<bool(const VoiceName&)>& fits) {
  qsizetype variant = -1;
  for (qsizetype i = 0; i < voices.size(); ++i) {
    if (!fits(voices[i])) continue;
    // For ["English (America)+Alex", "English (America)"], both fitting, this returns 1.
    if (!voices[i].name.contains(u'+')) return i;
    if (variant < 0) variant = i;
  }
  return variant;
}

}  // namespace

qsizetype ChooseVoice(const QList<VoiceName>& voices, const QLocale& wanted) {
  const QLocale::Language language = wanted.language();
  const qsizetype byTerritory = FirstOf(voices, [&wanted](const VoiceName& v) {
    return v.locale.language() == wanted.language() && v.locale.territory() == wanted.territory();
  });
  if (byTerritory >= 0) return byTerritory;
  const qsizetype byLocale =
      FirstOf(voices, [language](const VoiceName& v) { return v.locale.language() == language; });
  if (byLocale >= 0) return byLocale;
  for (const auto& [named, prefix] : kNamedFor)
    if (named == language)
      return FirstOf(voices, [prefix](const VoiceName& v) { return v.name.startsWith(QStringView(prefix)); });
  return -1;
}
