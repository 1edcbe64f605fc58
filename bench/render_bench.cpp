/*
 * Measures the paint cost of a TdxfTimer in three display styles and of an analog TdxfClock with a
 * picture face, plus a clock Tick that changes nothing. Each rig builds and sets up its widget
 * once, outside the timed loop, with a FakeClock as its time source, so each iteration times only
 * Paint or Tick.
 */
#include <benchmark/benchmark.h>

#include "clock/dxf_clock.h"
#include "fakes.h"
#include "timing/dxf_timer.h"

namespace {

// A 145×33 timer in a 12-point DejaVu Sans font, set to count back from five minutes, in the
// display style given.
struct TimerRig {
  explicit TimerRig(TdxfTimerStyle style) {
    timer.resize(145, 33);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    timer.setFont(font);
    timer.SetEndMin(5);
    timer.SetIncrementStyle(isBack);
    timer.SetDisplayStyle(style);
  }
  FakeClock clock;
  // Declared after clock, so the clock exists when the timer takes its address and is destroyed
  // after the timer.
  TdxfTimer timer{nullptr, &clock};
};

void BM_PaintIndicator(benchmark::State& state) {
  TimerRig rig(tsIndicator);
  for (auto _ : state) rig.timer.Paint();
}
BENCHMARK(BM_PaintIndicator);

void BM_PaintDrumStep(benchmark::State& state) {
  TimerRig rig(tsRevolvingDrum);
  for (auto _ : state) rig.timer.Paint();
}
BENCHMARK(BM_PaintDrumStep);

void BM_PaintHourGlass(benchmark::State& state) {
  TimerRig rig(tsHourGlass);
  // The hourglass style is timed on a tall 60×90 widget rather than the rig's 145×33 strip.
  rig.timer.resize(60, 90);
  for (auto _ : state) rig.timer.Paint();
}
BENCHMARK(BM_PaintHourGlass);

struct ClockRig {
  ClockRig() {
    auto p = std::make_unique<FakePeriodicTimer>();
    clock = std::make_unique<TdxfClock>(nullptr, &source, std::move(p));
    clock->resize(145, 145);
    clock->SetClockStyle(csAnalog);
    clock->SetHoursDisplayStyle(dsDecimalNumbers);
    clock->SetBevelInner(DxfPanel::bvNone);
    clock->SetBevelOuter(DxfPanel::bvNone);
    QImage face(145, 145, QImage::Format_RGB32);
    face.fill(QColor(0xC4, 0xDA, 0xFA));
    clock->SetClockFace(face);
    // The source gets a fixed time before the clock is made active, so every paint and tick sees
    // the same reading.
    source.Set(10, 8, 37);
    clock->SetActive(true);
  }
  FakeClock source;
  // Declared after source, so the clock is destroyed before the FakeClock it reads from.
  std::unique_ptr<TdxfClock> clock;
};

void BM_PaintAnalogClockWithFace(benchmark::State& state) {
  ClockRig rig;
  for (auto _ : state) rig.clock->Paint();
}
BENCHMARK(BM_PaintAnalogClockWithFace);

// A firing inside the same second: three of every four.
void BM_ClockTickWithoutChange(benchmark::State& state) {
  ClockRig rig;
  for (auto _ : state) rig.clock->Tick();
}
BENCHMARK(BM_ClockTickWithoutChange);

}  // namespace
