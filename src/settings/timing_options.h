#pragma once

#include <QString>

// The live option values of the setup dialog. The turn controller reads them
// each time it acts, so a change takes effect at the next second or command.
struct TimingOptions {
  enum ReadoutFormat { LiquidCrystal, PlainText };
  enum CountDirection { Countdown, CountUp };
  enum WarningSoundMode { Continuous, Once };

  int bzh = 0, bzm = 0, bzs = 0;  // standard time
  int bjh = 0, bjm = 0, bjs = 0;  // alarm time
  ReadoutFormat timeformat = LiquidCrystal;
  CountDirection jsfs = Countdown;
  WarningSoundMode jsyfs = Continuous;
  bool cs = false;                      // overtime counting on
  bool csxz = false;                    // overtime limit on
  int bjjsh = 0, bjjsf = 0, bjjsm = 0;  // overtime limit
  QString sound1, sound2, sound3;       // warning, time-up, overtime-end sounds
  QString bjtsz, sjdtsz, csjsz;         // warning, time-up, overtime-end texts
  int tmd = 0;                          // opacity of the timer window, 0..255
  bool bk = true;                       // timer window with a frame
  bool bcbj = false;                    // keep the layout at shutdown

  // Totals are formed in 64 bits: the hour fields have no bounds.
  long long AlarmTotal() const { return bjh * 3600LL + bjm * 60LL + bjs; }
  long long OvertimeLimitTotal() const { return bjjsh * 3600LL + bjjsf * 60LL + bjjsm; }
};
