#pragma once

#include <optional>

// A point of information's clock: 15 seconds of the speech, counted in the
// turn's own seconds, so a pause holds it too. Ended by the key again, or
// by running out (the caller sounds a soft cue then).
class PoiClock {
 public:
  static constexpr long long kSeconds = 15;

  // Starts one at `elapsed` seconds of the turn, or ends the one running.
  void Toggle(long long elapsed);
  void Stop() { startedAt_.reset(); }
  // The turn has counted `elapsed` seconds: true when the clock ran out
  // with this second (it is then stopped).
  bool Second(long long elapsed);
  // Seconds left at `elapsed` while one runs.
  std::optional<long long> Left(long long elapsed) const;

 private:
  std::optional<long long> startedAt_;
};
