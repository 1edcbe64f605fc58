#pragma once

#include <QByteArray>
#include <QString>

// What the stage view shows of the turn, as the program shows it.
struct StageState {
  QString readout, overtime, prompt, clock, date;
  bool overtimeVisible = false, promptVisible = false;
  // One of idle, running, paused, warning, timeup, overtime, overtimeEnd.
  QString phase;

  QByteArray ToJson() const;
};
