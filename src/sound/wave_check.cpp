/*
 * Checks a whole WAVE file's bytes without decoding any sample. IsPlainWave walks the RIFF chunks
 * from offset 12, hands the single "fmt " chunk to PlainFormat, and settles the answer at the
 * first "data" chunk. Le16 and Le32 read little-endian fields at a byte offset, and the caller
 * must already know those bytes lie inside the view.
 */
#include "sound/wave_check.h"

#include <cstdint>

namespace {

uint32_t Le32(QByteArrayView b, qsizetype at) {
  auto u = [&](qsizetype i) { return static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])); };
  return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

uint16_t Le16(QByteArrayView b, qsizetype at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

bool PlainFormat(QByteArrayView fmt) {
  if (fmt.size() < 16) return false;
  const uint16_t encoding = Le16(fmt, 0), channels = Le16(fmt, 2), blockAlign = Le16(fmt, 12), bits = Le16(fmt, 14);
  const uint32_t rate = Le32(fmt, 4);
  constexpr uint16_t kPcm = 1, kFloat = 3;
  const bool pcm = encoding == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool real = encoding == kFloat && bits == 32;
  // blockAlign must equal one frame's bytes; for 16-bit stereo that is 2 * 16 / 8 = 4.
  return (pcm || real) && (channels == 1 || channels == 2) && rate >= 1000 && rate <= 192000 &&
         blockAlign == channels * bits / 8;
}

}  // namespace

bool IsPlainWave(QByteArrayView bytes) {
  if (bytes.size() < 12 || bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "WAVE") return false;
  bool format = false;
  for (qsizetype at = 12; bytes.size() - at >= 8;) {
    const QByteArrayView id = bytes.sliced(at, 4);
    const qsizetype size = Le32(bytes, at + 4);
    at += 8;
    if (size > bytes.size() - at) return false;  // cut short
    if (id == "fmt ") {
      // A second "fmt " chunk also makes the file not plain.
      if (format || !PlainFormat(bytes.sliced(at, size))) return false;
      format = true;
    } else if (id == "data") {
      // Chunks after "data" are never read. A "data" chunk that comes before any "fmt " chunk
      // gives false.
      return format && size > 0;
    }
    at += size + (size & 1);  // chunks are padded to an even length
  }
  return false;
}
