// Dispatch loop speed: transfers between units through the binary search and
// the entry call, and the cost of one stop when nothing is due.
#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "support/guest_harness.h"

#include <benchmark/benchmark.h>

namespace {

// Two units over the ranges of units 10 and 40 that jump to each other, so
// every pass searches the full 48-row table and calls an entry function.
TRANSLATED_UNIT(bench_unit_a, 0x0040DDD9u, 0x0040F427u)
  case 0x0040DDD9:
    return 0x00434614u;
TRANSLATED_UNIT_END

TRANSLATED_UNIT(bench_unit_b, 0x00434614u, 0x004353D7u)
  case 0x00434614:
    return 0x0040DDD9u;
TRANSLATED_UNIT_END

void BM_OutOfUnitTransfers(benchmark::State& state) {
  harness_reset();
  harness_add_unit(0x0040DDD9u, 0x0040F427u, bench_unit_a);
  harness_add_unit(0x00434614u, 0x004353D7u, bench_unit_b);
  constexpr uint64_t kPasses = 1 << 16;
  uint32_t eip = 0x0040DDD9u;
  for (auto _ : state) {
    uint64_t steps = 0;
    eip = dispatch_run_until(eip, HARNESS_SENTINEL_EIP, kPasses, &steps);
    benchmark::DoNotOptimize(eip);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPasses));
  harness_reset();
}
BENCHMARK(BM_OutOfUnitTransfers);

void BM_StopWithNothingDue(benchmark::State& state) {
  harness_reset();
  g_pit.next_tick_ms = 1e12;
  next_frame_ms = 1e12;
  stress_mode = STRESS_OFF;
  for (auto _ : state) {
    last_poll_ms = 1e12;  // no event poll due
    benchmark::DoNotOptimize(stop_time_work(0x0040DDD9u));
  }
  harness_reset();
}
BENCHMARK(BM_StopWithNothingDue);

}  // namespace
