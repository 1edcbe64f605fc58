#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "settings/timing_options.h"
#include "timing/turn_controller.h"
#include "timing/two_side_turn.h"

// A 赛程: a contest's ordered segments, each a turn with its own standard
// time, direction, overtime, time-up and cues. Kept as a UTF-8 JSON file:
//
//   {"name": "演讲比赛", "segments": [
//     {"name": "1号选手", "speaker": "", "standard": "5:00", "count": "down",
//      "overtime": true, "overtimeLimit": "1:00", "timeUpText": "时间到了！",
//      "cues": [{"before": "1:00", "text": "还剩一分钟", "sound": "sound/vantorel.wav",
//                "repeat": false, "colour": "amber"}]}]}
//
// A 自由辩论 segment has "sides" in place of "standard":
//
//   {"name": "自由辩论", "sides": {"names": ["正方", "反方"], "budget": "4:00",
//    "first": 0, "cap": "0:40", "cues": [{"before": "0:30", "sound": "…"}],
//    "endText": "%1时间到", "endSound": "sound/tada.wav"}}
//
// ("budget" may give each side its own: ["4:00", "3:30"].)
// Times are "m:ss", "h:mm:ss" or whole seconds. A cue comes "before" the end
// or "after" the start (past the standard time: in the overtime, which is
// then counted); "bells": 2 plays its sound that many times, one a second.
//
// Any text (the name, "note", a segment's name, speaker, texts, a cue's
// text) may be given in several languages, {"zh": "…", "en": "…"}; the
// Chinese one is shown (the first given without it), the others are kept
// through every read and write, and InLanguage picks one by its code.
//
// Preparation time drawn from a pool across the round: "pools" names each
// team's (or debater's) whole time, and a segment with "prep" in place of
// "standard" runs from that pool: it lasts what is left, and what it leaves
// is there for the team's next preparation.
//
//   {"name": "…", "note": "…", "pools": {"正方": "3:00", "反方": "3:00"},
//    "segments": [{"name": "正方准备", "prep": "正方"}, …]}
//
// "protected": ["0:00-1:00", "6:00-7:00"] gives the spans of a speech (from
// its start) in which no point of information may be offered; bells at the
// changes are the segment's cues. "qualify": ["4:30", "7:30"] is the window
// a speech must end in to qualify.
namespace contest {

// A text in several languages by code; empty when the file gave a plain one.
using Languages = std::map<QString, QString>;

struct Segment {
  QString name, speaker;
  long long standard = 0;  // seconds
  bool countUp = false;
  bool overtime = false;
  long long overtimeLimit = 0;  // seconds; 0 for none
  QString timeUpText = QStringLiteral("时间到了！");
  QString timeUpSound = QStringLiteral("sound/tada.wav");
  QString overtimeEndText = QStringLiteral("已达到最长超时！");
  QString overtimeEndSound = QStringLiteral("sound/close.wav");
  std::vector<TurnCue> cues;  // at seconds from the start, in order
  // A 自由辩论 segment: two sides with their budgets; the standard time is
  // their sum, and the segment ends when both are used up.
  std::optional<TwoSides> sides;
  // A preparation segment: the pool it runs from; empty for any other.
  QString prep{};
  // Spans of seconds from the start, [from, to), closed to points of information.
  std::vector<std::pair<long long, long long>> protectedSpans{};
  // The first and last second a speech may end at and qualify.
  std::optional<std::pair<long long, long long>> qualify{};
  bool operator==(const Segment&) const = default;
};

struct Format {
  QString name;
  std::vector<Segment> segments;
  QString note{};  // where the timings come from
  // Each preparation pool's whole time in seconds, by name.
  std::map<QString, long long> pools{};
  // The languages of each text given in several, by the text shown.
  std::map<QString, Languages> languages{};
  bool operator==(const Format&) const = default;
};

// `text` of `format` in the language `code` ("zh", "en"); as shown when it
// was not given in that language.
QString InLanguage(const Format& format, const QString& text, const QString& code);
// `segment` of `format` as the turn shows and says it in the language
// `code`: its names, its end's texts and its cues' (the program's own
// defaults in the interface's language). Its pool and times stay.
Segment InLanguage(const Format& format, const Segment& segment, const QString& code);

// Whether `seconds` from the start of `segment` are in its protected time.
bool Protected(const Segment& segment, long long seconds);

// The format in `bytes`, or an error naming `fileName` and the place of the
// fault (line and column, or the segment and the field).
struct ReadResult {
  std::optional<Format> format;
  QString error;
};
ReadResult ParseFormat(const QByteArray& bytes, const QString& fileName);
QByteArray WriteFormat(const Format& format);

// The segment as the options of a single turn: its standard time, direction,
// overtime and time-up; no warning of their own (the cues replace it). The
// display options are left as they are.
void ApplyToOptions(const Segment& segment, TimingOptions& options);
// The options a segment sets, taken from `from` into `to`; the rest of `to`
// stays. Keeps a segment's values out of the stored single-turn options.
void CopySegmentOptions(const TimingOptions& from, TimingOptions& to);

// "m:ss" below an hour, "h:mm:ss" from one; and back, or none when malformed
// or outside a day.
QString TimeText(long long seconds);
std::optional<long long> ParseTime(const QString& text);

}  // namespace contest
