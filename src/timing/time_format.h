#pragma once

#include <QString>

// Formats a time of day with the "hh:nn:ss" family of patterns: hh, nn (or
// mm) and ss are two-digit fields, h, n (or m) and s unpadded ones, anything
// else is literal.
QString FormatTime(const QString& pattern, int hours, int minutes, int seconds);
