/*
 * Reads the boot-time clock, which keeps counting through suspend, and the local wall time into
 * one sample.
 */
#include "timing/clock_source.h"

#include <ctime>

ClockSample SystemClockSource::Now() const {
  timespec steady{};
  clock_gettime(CLOCK_BOOTTIME, &steady);
  timespec real{};
  clock_gettime(CLOCK_REALTIME, &real);
  tm local{};
  localtime_r(&real.tv_sec, &local);
  ClockSample sample;
  // Milliseconds are truncated: 987654321 ns gives 987.
  sample.wall = {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(real.tv_nsec / 1000000)};
  sample.steadyMs = static_cast<int64_t>(steady.tv_sec) * 1000 + steady.tv_nsec / 1000000;
  // tm counts years from 1900 and months from 0.
  sample.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  return sample;
}

const SystemClockSource& SystemClockSource::Instance() {
  static const SystemClockSource source;
  return source;
}
