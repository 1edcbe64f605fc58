/*
 * Estimates a hall's clock offset from request/reply timings, keeping the last kSamples samples
 * and trusting the one with the shortest round trip.
 */
#include "tournament/clock_offset.h"

#include <algorithm>

namespace tournament {

void ClockOffset::Add(qint64 sentMs, qint64 hallMs, qint64 receivedMs) {
  if (receivedMs < sentMs) return;
  // The midpoint, rounded toward the earlier half.
  const qint64 middle = sentMs + (receivedMs - sentMs) / 2;
  samples_.push_back({receivedMs - sentMs, hallMs - middle});
  if (samples_.size() > kSamples) samples_.pop_front();
}

const ClockOffset::Sample* ClockOffset::Best() const {
  if (samples_.empty()) return nullptr;
  // On equal round trips, min_element returns the first, which is the oldest kept sample.
  return &*std::min_element(samples_.begin(), samples_.end(),
                            [](const Sample& a, const Sample& b) { return a.roundTrip < b.roundTrip; });
}

std::optional<qint64> ClockOffset::Offset() const {
  if (const Sample* best = Best()) return best->offset;
  return std::nullopt;
}

std::optional<qint64> ClockOffset::RoundTrip() const {
  if (const Sample* best = Best()) return best->roundTrip;
  return std::nullopt;
}

}  // namespace tournament
