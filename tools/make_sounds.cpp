// Writes the program's default sounds (and a small MIDI file for the tests)
// into the folder given as the only argument. Everything is synthesised here,
// so the program ships no sound it did not make itself.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Note {
  double start;      // seconds
  double length;     // seconds
  double frequency;  // Hz
  double decay;      // per second, exponential
};

std::vector<int16_t> Render(const std::vector<Note>& notes, double total) {
  std::vector<double> mix(static_cast<size_t>(total * kRate), 0.0);
  for (const Note& n : notes) {
    const size_t first = static_cast<size_t>(n.start * kRate);
    const size_t count = static_cast<size_t>(n.length * kRate);
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double attack = std::min(1.0, t / 0.005);
      const double release = std::min(1.0, (n.length - t) / 0.02);
      const double envelope = attack * release * std::exp(-n.decay * t);
      const double phase = 2 * std::numbers::pi * n.frequency * t;
      // A touch of the octave gives the tone a bell-like colour.
      mix[first + i] += envelope * (0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase));
    }
  }
  double peak = 1e-9;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<int16_t>(std::lround(mix[i] / peak * 0.7 * 32767));
  return samples;
}

void Put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>(v >> 8));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + data);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, data);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return static_cast<bool>(out);
}

// A format-0 standard MIDI file: a rising C major scale on a piano.
bool WriteMidi(const std::string& path) {
  std::vector<uint8_t> track = {0x00, 0xC0, 0x00};  // program change: piano
  const uint8_t scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
  for (uint8_t key : scale) {
    track.insert(track.end(), {0x00, 0x90, key, 0x64});        // note on
    track.insert(track.end(), {0x81, 0x70, 0x80, key, 0x40});  // 240 ticks later, off
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});  // end of track
  std::ofstream out(path, std::ios::binary);
  const uint8_t header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0};  // 480 ticks a beat
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write("MTrk", 4);
  const uint32_t size = static_cast<uint32_t>(track.size());
  for (int i = 3; i >= 0; --i) out.put(static_cast<char>((size >> (8 * i)) & 0xFF));
  out.write(reinterpret_cast<const char*>(track.data()), static_cast<std::streamsize>(track.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  // Warning: two quick bell strokes.
  const auto chime = Render({{0.0, 0.35, 1318.5, 9}, {0.18, 0.35, 1760.0, 9}}, 0.55);
  // Time-up: a rising arpeggio that ends on a held chord.
  const auto tada = Render({{0.00, 0.20, 523.25, 3},
                            {0.12, 0.20, 659.25, 3},
                            {0.24, 0.20, 783.99, 3},
                            {0.36, 0.70, 1046.5, 2.5},
                            {0.36, 0.70, 659.25, 2.5},
                            {0.36, 0.70, 783.99, 2.5}},
                           1.1);
  // Overtime end: a low, steady double tone.
  const auto close = Render({{0.0, 0.8, 440.0, 1.5}, {0.0, 0.8, 554.37, 1.5}}, 0.85);
  const bool ok = WriteWav(dir + "/vantorel.wav", chime) && WriteWav(dir + "/tada.wav", tada) &&
                  WriteWav(dir + "/close.wav", close) && WriteMidi(dir + "/scale.mid");
  if (!ok) {
    std::fprintf(stderr, "make_sounds: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
