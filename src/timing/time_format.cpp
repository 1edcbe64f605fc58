/*
 * Walks the pattern once, swapping each field letter of either case, single or doubled, for its
 * number and copying every other character as it stands.
 */
#include "timing/time_format.h"

QString FormatTime(const QString& pattern, int hours, int minutes, int seconds) {
  QString out;
  out.reserve(pattern.size());
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i].toLower();
    int value = -1;
    if (c == u'h')
      value = hours;
    else if (c == u'n' || c == u'm')
      value = minutes;
    else if (c == u's')
      value = seconds;
    if (value < 0) {
      out += pattern[i];
      continue;
    }
    // A doubled letter is one zero-padded field and consumes both characters: "h:nn" with 9 and 5
    // gives "9:05".
    const bool twoDigits = i + 1 < pattern.size() && pattern[i + 1].toLower() == c;
    if (twoDigits) ++i;
    out += QString::number(value).rightJustified(twoDigits ? 2 : 1, u'0');
  }
  return out;
}
