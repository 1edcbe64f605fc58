#pragma once

// The voice's settings as stored in [speech] and set in 朗读设置: the rate
// in steps from slow to fast, 0 as the service speaks by default, and the
// volume in percent.
namespace speech_limits {
inline constexpr int kMinRate = -10, kMaxRate = 10, kRateSteps = 10;
inline constexpr int kMaxVolume = 100;
}  // namespace speech_limits
