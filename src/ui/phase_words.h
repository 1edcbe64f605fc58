#pragma once

#include <QCoreApplication>
#include <QString>

#include "ui/presentation.h"

// The words that say what the turn's colours say, so that no one needs the
// colour: on the screen beside it and to a screen reader.
namespace phase_words {

inline QString Warning() { return QCoreApplication::translate("phase_words", "即将结束"); }
inline QString TimeUp() { return QCoreApplication::translate("phase_words", "时间到"); }
inline QString Overtime() { return QCoreApplication::translate("phase_words", "超时"); }

// A 赛程 cue's colour without a text of its own, said as the card it stands for.
inline QString OfCueColour(const QString& colour) {
  if (colour == QLatin1String("green")) return QCoreApplication::translate("phase_words", "绿牌");
  if (colour == QLatin1String("amber")) return QCoreApplication::translate("phase_words", "黄牌");
  if (colour == QLatin1String("red")) return QCoreApplication::translate("phase_words", "红牌");
  return QCoreApplication::translate("phase_words", "提示");
}

// None while the turn runs as usual; a 赛程 cue's own text where one is shown.
inline QString Of(presentation::Tint tint, bool overtimeShown, const QString& cueText = {}) {
  if (!cueText.isEmpty() && tint != presentation::Tint::TimeUp) return cueText;
  switch (tint) {
    case presentation::Tint::Normal:
      return {};
    case presentation::Tint::Warning:
      return Warning();
    case presentation::Tint::TimeUp:
      return overtimeShown ? Overtime() : TimeUp();
  }
  return {};
}

}  // namespace phase_words
