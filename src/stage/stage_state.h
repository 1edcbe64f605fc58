#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

// What the stage view shows of the turn, as the program shows it.
struct StageState {
  QString readout, overtime, prompt, clock, date;
  bool overtimeVisible = false, promptVisible = false;
  // One of idle, running, paused, warning, timeup, overtime, overtimeEnd.
  QString phase;
  // The turn in numbers, for pages that draw it (a progress bar): seconds
  // counted, the standard time (0: none), seconds left (negative past the
  // end), how many seconds before the end the warning starts, the overtime
  // counted, whether the turn is paused and whether the read-out counts down.
  long long elapsed = 0, standard = 0, left = 0, warningAt = 0, overtimeSeconds = 0;
  bool paused = false, countdown = true;
  // With a 赛程: the segment, the next one, and the colour of the cue
  // reached ("green", "amber", "red", "#RRGGBB"); empty without.
  QString segment, nextSegment, cueColour;
  // A 自由辩论 segment: each side's name and seconds left, and the side whose
  // clock is current (-1 without two sides).
  struct Side {
    QString name;
    long long left = 0;
  };
  std::vector<Side> sides;
  int currentSide = -1;
  bool sideRuns = false;
  // A speech with protected time: "protected" or "open" (points of
  // information may be offered), empty without; the point of information's
  // seconds left (-1: none running).
  QString poiState;
  long long poi = -1;
  // A preparation segment: each pool's seconds left, and whether it is the one running.
  struct Pool {
    QString name;
    long long left = 0;
    bool running = false;
  };
  std::vector<Pool> pools;
  // The commands the program would carry out now, by their names ("start",
  // "next", …): a remote shows the others as unavailable.
  QStringList commands;
  // In a tournament: the hall's name; the 赛程's name, the segment's place
  // (1-based, 0 without one) of how many, its speaker, and the planned
  // seconds of the segments after it; this machine's wall clock in ms since
  // the epoch (the director measures the clocks' offsets by it).
  QString hall, format, speaker;
  int segmentNumber = 0, segmentCount = 0;
  long long plannedAfter = 0;
  qint64 time = 0;
  // The director's countdown (its text, seconds left, end in ms since the
  // epoch; left < 0: none) and message.
  QString countdownText, noticeMessage;
  long long countdownLeft = -1;
  qint64 countdownEnd = 0;
  // The operator's message (plain text; empty for none), who it is for
  // ("speaker" or "everyone"), whether it flashes; 演示模式's black screen.
  QString message, messageFor;
  bool messageFlash = false, blackout = false;

  QByteArray ToJson() const;

 private:
  QJsonObject NoticeJson() const;
};
