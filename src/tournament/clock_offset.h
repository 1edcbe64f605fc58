#pragma once

#include <QtGlobal>
#include <deque>
#include <optional>

namespace tournament {

// How far a hall's clock is ahead of ours, from its state requests: each
// gives the hall's time between our sending and our receiving, so the
// offset is known within half the round trip; the fastest of the last few
// is the one believed.
class ClockOffset {
 public:
  static constexpr size_t kSamples = 8;
  // Shown beside a hall from this far off.
  static constexpr qint64 kShownFromMs = 300;

  // A request sent at `sentMs` and answered at `receivedMs` (our clock)
  // with the hall's time `hallMs`. A reply before its request is dropped.
  void Add(qint64 sentMs, qint64 hallMs, qint64 receivedMs);
  // Ms the hall's clock is ahead (negative: behind), once there is a sample.
  std::optional<qint64> Offset() const;
  // The round trip of the sample believed.
  std::optional<qint64> RoundTrip() const;
  void Clear() { samples_.clear(); }

 private:
  struct Sample {
    qint64 roundTrip, offset;
  };
  const Sample* Best() const;
  std::deque<Sample> samples_;
};

}  // namespace tournament
