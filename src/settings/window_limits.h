#pragma once

// The largest coordinate or size a window system can place; stored values
// beyond it (a damaged settings or layout file) are not applied.
inline constexpr int kCoordinateLimit = 32767;
