#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tournament {

// What the overview shows of a hall, read from one state of its stage view.
struct HallState {
  QString hall{}, format{}, segment{}, speaker{}, readout{}, overtime{}, phase{}, cueColour{};
  int segmentNumber = 0, segmentCount = 0;  // 1-based; 0 without a 赛程
  long long left = 0;                       // seconds of the turn (negative past its end)
  long long plannedAfter = 0;               // planned seconds of the segments after this one
  bool paused = false, overtimeVisible = false;
  struct Side {
    QString name;
    long long left = 0;
    bool operator==(const Side&) const = default;
  };
  std::vector<Side> sides{};  // a 自由辩论's two clocks
  int currentSide = -1;
  qint64 time = 0;  // the hall's wall clock, ms since the epoch
  bool operator==(const HallState&) const = default;
};

// Longest text kept of any field: a hall cannot flood the overview.
inline constexpr qsizetype kMaxText = 120;

// The state in `json`, or none with the reason: not JSON, not an object, a
// field of the wrong type, no time. Texts lose control characters and are
// cut at kMaxText; they are shown as plain text, never as markup.
std::optional<HallState> ParseHallState(const QByteArray& json, QString& error);

// Seconds until the hall's round ends as planned: what is left of the turn
// (both sides' clocks in 自由辩论) and the planned time of the segments after it.
long long RemainingSeconds(const HallState& state);
// Segments done of the round: those before this one, and this one once its time is up.
int SegmentsDone(const HallState& state);

}  // namespace tournament
