#include "timing/poi_clock.h"

#include <algorithm>

void PoiClock::Toggle(long long elapsed) {
  if (startedAt_)
    startedAt_.reset();
  else
    startedAt_ = elapsed;
}

bool PoiClock::Second(long long elapsed) {
  const std::optional<long long> left = Left(elapsed);
  if (!left || *left > 0) return false;
  startedAt_.reset();
  return true;
}

std::optional<long long> PoiClock::Left(long long elapsed) const {
  if (!startedAt_) return std::nullopt;
  // A turn set back (a reset) leaves no clock behind it.
  return std::clamp(kSeconds - (elapsed - *startedAt_), 0LL, kSeconds);
}
