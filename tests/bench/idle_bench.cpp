// The game program while the guest only waits, under the dispatch loop with
// the 1 ms stop timer, the host event pump and a 60 Hz timer interrupt whose
// handler raises the tick count as the game's timer callback does: the
// translated frame wait (wait_tick) called again and again for three
// seconds, and the guest stopped in decode_lzw_image's jump to itself for
// three seconds. Reports the process's CPU time as a share of one core and
// the ticks delivered per second.
#include "runtime/clock.h"
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/input.h"
#include "runtime/ports.h"
#include "support/guest_harness.h"
#include "translated/guest_data.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

constexpr uint32_t WAIT_TICK = 0x0041688Fu;
constexpr uint32_t DECODER_SELF_JUMP = 0x00400579u;
constexpr uint32_t TICK_HANDLER = 0x00300000u;  // below every unit
constexpr uint16_t DIVISOR_60HZ = 0x4DAE;       // 1,193,182 / 19,886 = 60.0 Hz
constexpr double RUN_MS = 3000.0;

uint64_t handler_entries = 0;

// IRQ 0 handler: tick count + 1, end of interrupt, IRETD.
TRANSLATED_UNIT(bench_tick_handler, TICK_HANDLER, TICK_HANDLER + 0x10)
  case TICK_HANDLER:
    ++handler_entries;
    mem_write32(TICK_COUNT, mem_read32(TICK_COUNT) + 1);
    port_out(0x20, 0x20, 1);
    eip = guest_pop32();
    load_segment(SEG_CS, static_cast<uint16_t>(guest_pop32()));
    set_eflags(guest_pop32());
    return eip;
TRANSLATED_UNIT_END

double cpu_ms(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}
double process_cpu_ms() { return cpu_ms(CLOCK_PROCESS_CPUTIME_ID); }
double thread_cpu_ms() { return cpu_ms(CLOCK_THREAD_CPUTIME_ID); }

// What one idle run measured.
struct IdleRun {
  double cpu_share = 0.0, main_share = 0.0, timer_share = 0.0, ticks_per_second = 0.0;
  uint64_t passes = 0;  // calls of `pass` that came back true
};

// On a fresh machine with the 60 Hz timer interrupt, the event pump and the
// 1 ms stop timer, runs `prepare` once, then `pass` again and again for
// RUN_MS under the dispatch loop, and measures the process's and each
// thread's CPU time. A pass that comes back false ends the run early.
template <typename Prepare, typename Pass>
IdleRun run_idle(benchmark::State& state, Prepare prepare, Pass pass) {
  IdleRun run;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    state.SkipWithError("SDL events unavailable");
    return run;
  }
  harness_reset();
  harness_add_unit(TICK_HANDLER, TICK_HANDLER + 0x10, bench_tick_handler);
  g_pm_vectors[0x08] = {g_cpu.seg_sel[SEG_CS], TICK_HANDLER};
  port_out(0x43, 0x36, 1);
  port_out(0x40, DIVISOR_60HZ & 0xFF, 1);
  port_out(0x40, DIVISOR_60HZ >> 8, 1);
  stress_mode = STRESS_OFF;
  g_runtime_hooks.pump_events = pump_events;
  prepare();

  // The program's "timer" thread, stoppable here: every millisecond the stop
  // flag. It measures its own CPU time, so the report can tell its share
  // (the floor of any idle program with a 1 ms timer) from the main thread's.
  std::atomic<bool> running{true};
  std::atomic<bool> measuring{false};
  std::atomic<double> timer_cpu_ms{0.0};
  std::thread timer([&] {
    double start = 0.0;
    bool was_measuring = false;
    while (running.load()) {
      SDL_Delay(1);
      g_cpu.stop_flag.store(1, std::memory_order_relaxed);
      const bool now_measuring = measuring.load();
      if (now_measuring && !was_measuring) start = thread_cpu_ms();
      if (!now_measuring && was_measuring) timer_cpu_ms.store(thread_cpu_ms() - start);
      was_measuring = now_measuring;
    }
  });

  double wall = 1.0;
  for (auto _ : state) {
    handler_entries = 0;
    run.passes = 0;
    measuring.store(true);
    const double wall_start = runtime_ms();
    const double cpu_start = process_cpu_ms();
    const double main_start = thread_cpu_ms();
    while (runtime_ms() - wall_start < RUN_MS) {
      if (!pass()) break;
      ++run.passes;
    }
    wall = runtime_ms() - wall_start;
    run.cpu_share = 100.0 * (process_cpu_ms() - cpu_start) / wall;
    run.main_share = 100.0 * (thread_cpu_ms() - main_start) / wall;
    measuring.store(false);
    run.ticks_per_second = handler_entries * 1000.0 / wall;
  }
  SDL_Delay(5);  // the timer thread notes its CPU time
  running.store(false);
  timer.join();
  run.timer_share = 100.0 * timer_cpu_ms.load() / wall;
  state.counters["cpu_percent"] = run.cpu_share;
  state.counters["main_thread_percent"] = run.main_share;
  state.counters["timer_thread_percent"] = run.timer_share;
  state.counters["ticks_per_s"] = run.ticks_per_second;
  harness_reset();
  return run;
}

// The frame wait: wait_tick called again and again; each call returns after
// the next tick.
void BM_GuestWaitsForTicks(benchmark::State& state) {
  const IdleRun run = run_idle(state, [] {}, [] { return harness_call(WAIT_TICK, UINT64_MAX); });
  state.counters["waits"] = static_cast<double>(run.passes);
}
BENCHMARK(BM_GuestWaitsForTicks)->Iterations(1)->Unit(benchmark::kMillisecond);

// The guest stopped for good: the jump to itself that decode_lzw_image
// enters for a destination outside the screen buffers (00400579h), where
// the program stays until the user ends it; timer interrupts still come and
// return there.
void BM_GuestStoppedInItsSelfJump(benchmark::State& state) {
  uint32_t eip = DECODER_SELF_JUMP;
  run_idle(state, [] { g_cpu.if_flag = 1; }, [&] {
    eip = dispatch_step(eip);
    if (eip == DECODER_SELF_JUMP || eip == TICK_HANDLER || eip == LOCKED_STACK_RETURN_EIP) return true;
    state.SkipWithError("the guest left its self-jump");
    return false;
  });
}
BENCHMARK(BM_GuestStoppedInItsSelfJump)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
