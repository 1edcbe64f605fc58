#include <benchmark/benchmark.h>

#include "fakes.h"
#include "timing/dxf_timer.h"

namespace {

struct Rig {
  Rig() {
    auto p = std::make_unique<FakePeriodicTimer>();
    timer = std::make_unique<TdxfTimer>(nullptr, &clock, std::move(p));
    timer->SetOnSecondChange([](TdxfTimer*) {});
    clock.Set(9, 0, 0, 0);
    timer->Start();
  }
  FakeClock clock;
  std::unique_ptr<TdxfTimer> timer;
};

// A firing inside the same second: a late or early wake-up of the tick.
void BM_TickWithoutChange(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) rig.timer->Tick();
}
BENCHMARK(BM_TickWithoutChange);

// A firing that counts a second, raises the event and asks for a repaint.
void BM_TickCountingASecond(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    rig.clock.Advance(1000);
    rig.timer->Tick();
  }
}
BENCHMARK(BM_TickCountingASecond);

void BM_ReadoutText(benchmark::State& state) {
  Rig rig;
  rig.timer->SetEndMin(5);
  rig.timer->SetIncrementStyle(isBack);
  for (auto _ : state) benchmark::DoNotOptimize(rig.timer->ReadoutText());
}
BENCHMARK(BM_ReadoutText);

}  // namespace
