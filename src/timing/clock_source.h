#pragma once

#include <cstdint>

// A wall-clock time of day. The counting rules compare hours, minutes and
// seconds only; the milliseconds are kept with a sample for finer checks.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int msec = 0;

  int SecondsOfDay() const { return hour * 3600 + minute * 60 + second; }
};

// A local calendar date; months and days count from 1.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// One reading of the clocks: the local time of day and date, and a steady
// reading in milliseconds that the user cannot set. The steady reading tells
// how much time really passed when the wall clock is stepped.
struct ClockSample {
  TimeOfDay wall;
  int64_t steadyMs = 0;
  CalendarDate date;
};

class ClockSource {
 public:
  virtual ClockSample Now() const = 0;

 protected:
  ~ClockSource() = default;
};

// The operating system's local time, and a steady clock that keeps counting
// while the machine sleeps, so a suspended laptop still counts the turn.
class SystemClockSource final : public ClockSource {
 public:
  ClockSample Now() const override;
  static const SystemClockSource& Instance();
  // The given source, or the system's when none is given.
  static const ClockSource& Or(const ClockSource* given) { return given ? *given : Instance(); }
};
