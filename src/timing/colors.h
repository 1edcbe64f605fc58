#pragma once

#include <QColor>
#include <cstdint>

// Colours are stored as 0x00BBGGRR: red is the low byte.
inline QColor ColorFromBgr(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

inline uint32_t BgrFromColor(const QColor& colour) {
  const QRgb rgb = colour.rgb();
  return static_cast<uint32_t>(qRed(rgb)) | static_cast<uint32_t>(qGreen(rgb)) << 8 |
         static_cast<uint32_t>(qBlue(rgb)) << 16;
}
