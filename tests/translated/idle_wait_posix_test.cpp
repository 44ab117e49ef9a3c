// The guest's pure waits sleep instead of spinning: the frame wait
// (wait_tick), the retrace wait of vblank_colour_service and the jumps to
// themselves where the guest stops for good, under the real dispatch loop,
// with the program's 1 ms stop timer running. The guest must still see every
// timer tick on time, keys as soon as they come, and every retrace. Linux
// only: the timing bounds assume its sub-millisecond sleeps.
#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/input.h"
#include "runtime/ports.h"
#include "runtime/vga.h"
#include "support/guest_harness.h"
#include "translated/guest_data.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t WAIT_TICK = 0x0041688Fu;
constexpr uint32_t VBLANK_COLOUR_SERVICE = 0x0041D73Du;
constexpr uint32_t HANDLERS = 0x00300000u;  // test handlers, below every unit
constexpr uint32_t TICK_HANDLER = HANDLERS;
constexpr uint32_t KEY_HANDLER = HANDLERS + 0x10;
constexpr uint16_t DIVISOR_60HZ = 0x4DAE;

struct Observed {
  std::vector<double> tick_due_ms;       // the due time of each tick delivered
  std::vector<double> tick_lateness_ms;  // handler entry - the tick's due time
  double tick_period_ms = 0.0;
  uint64_t stops = 0;                    // stop-time work runs (the audio hook counts them)
  uint64_t polls = 0;                    // host event polls (when the pump hook counts them)
  uint64_t key_taken_at_stop = 0;        // the stop whose event poll put the key in the ring
  uint64_t key_handler_at_stop = 0;      // the stop after which the IRQ 1 handler ran
  std::vector<uint8_t> key_codes;
  double key_handler_ms = 0.0;
} observed;

uint32_t iretd() {
  const uint32_t eip = guest_pop32();
  load_segment(SEG_CS, static_cast<uint16_t>(guest_pop32()));
  set_eflags(guest_pop32());
  return eip;
}

// IRQ 0 as the game's timer callback sees it: the tick count rises by one.
// IRQ 1: the scan code from port 60h.
TRANSLATED_UNIT(idle_test_handlers, HANDLERS, HANDLERS + 0x20)
  case TICK_HANDLER:
    // The tick just delivered was due one period before the next one, or
    // earlier by the ticks still pending behind it.
    observed.tick_due_ms.push_back(g_pit.next_tick_ms - observed.tick_period_ms * (g_pit.pending_ticks + 1));
    observed.tick_lateness_ms.push_back(runtime_ms() - observed.tick_due_ms.back());
    mem_write32(TICK_COUNT, mem_read32(TICK_COUNT) + 1);
    port_out(0x20, 0x20, 1);
    return iretd();
  case KEY_HANDLER:
    observed.key_codes.push_back(static_cast<uint8_t>(port_in(0x60, 1)));
    observed.key_handler_at_stop = observed.stops;
    observed.key_handler_ms = runtime_ms();
    port_out(0x20, 0x20, 1);
    return iretd();
TRANSLATED_UNIT_END

double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// The program's "timer" thread for the length of a test: every millisecond
// the stop flag.
class StopTimer {
 public:
  StopTimer() : thread_([this] {
      while (running_.load()) {
        SDL_Delay(1);
        g_cpu.stop_flag.store(1, std::memory_order_relaxed);
      }
    }) {}
  ~StopTimer() {
    running_.store(false);
    thread_.join();
  }

 private:
  std::atomic<bool> running_{true};
  std::thread thread_;
};

class IdleWaitTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }

  void SetUp() override {
    harness_reset();
    observed = Observed{};
    harness_add_unit(HANDLERS, HANDLERS + 0x20, idle_test_handlers);
    g_pm_vectors[0x08] = {g_cpu.seg_sel[SEG_CS], TICK_HANDLER};
    stress_mode = STRESS_OFF;
    g_runtime_hooks.audio_pump = [] { ++observed.stops; };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { harness_reset(); }

  void program_timer(uint16_t divisor) {
    port_out(0x43, 0x36, 1);
    port_out(0x40, divisor & 0xFF, 1);
    port_out(0x40, divisor >> 8, 1);
    observed.tick_period_ms = timer_period_ms(g_pit.divisor, false);
  }
};

TEST_F(IdleWaitTest, WaitTickSleepsYetTakesEveryTickOnTimeAndReturnsAfterTheFirst) {
  program_timer(DIVISOR_60HZ);
  StopTimer timer;
  ASSERT_TRUE(harness_call(WAIT_TICK, 100000));  // first run: code pages come in
  observed.tick_lateness_ms.clear();
  constexpr int kWaits = 12;  // 200 ms
  observed.tick_due_ms.clear();
  const double wall_start = runtime_ms();
  const double cpu_start = thread_cpu_ms();
  for (int i = 0; i < kWaits; ++i) {
    harness_plant32(TICK_COUNT, 0);
    ASSERT_TRUE(harness_call(WAIT_TICK, 100000)) << i;
    // Returned after the first tick of this wait, and cleared it.
    EXPECT_EQ(observed.tick_lateness_ms.size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(mem_read32(TICK_COUNT), 0u);
  }
  const double wall = runtime_ms() - wall_start;
  const double cpu = thread_cpu_ms() - cpu_start;

  // Each tick reached the guest at the first stop after it was due: the
  // loop slept up to it, not past it to a later event poll or frame.
  // (The median: a busy host may deschedule the test now and then.)
  std::vector<double> lateness = observed.tick_lateness_ms;
  for (double late : lateness) EXPECT_GE(late, 0.0);
  std::sort(lateness.begin(), lateness.end());
  EXPECT_LT(lateness[lateness.size() / 2], 1.5) << "median lateness of the ticks";
  // Every tick of the 60 Hz schedule reached the guest, one after the other.
  for (size_t i = 1; i < observed.tick_due_ms.size(); ++i)
    EXPECT_NEAR(observed.tick_due_ms[i] - observed.tick_due_ms[i - 1], observed.tick_period_ms, 1e-6) << i;
  // The main thread slept through the waits instead of spinning.
  EXPECT_LT(cpu, wall * 0.3) << cpu << " ms CPU in " << wall << " ms";
}

TEST_F(IdleWaitTest, KeyDuringTheWaitReachesTheKeyboardInterruptAtTheNextStop) {
  g_pm_vectors[0x09] = {g_cpu.seg_sel[SEG_CS], KEY_HANDLER};
  program_timer(0);  // 65,536: ticks every 55 ms, the first 200 ms on
  g_pit.next_tick_ms = runtime_ms() + 200.0;
  g_runtime_hooks.pump_events = [] {
    const bool empty = key_ring_empty(g_key_ring);
    pump_events();
    if (empty && !key_ring_empty(g_key_ring)) observed.key_taken_at_stop = observed.stops + 1;
  };
  StopTimer timer;
  std::atomic<double> pressed_ms{0.0};
  std::thread presser([&pressed_ms] {
    SDL_Delay(10);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    down.key.keysym.sym = SDLK_ESCAPE;
    pressed_ms.store(runtime_ms());
    SDL_PushEvent(&down);
  });
  // Frame waits until the key has come (a busy host may delay the presser).
  const double start = runtime_ms();
  bool returned = true;
  do {
    harness_plant32(TICK_COUNT, 0);
    const size_t ticks = observed.tick_lateness_ms.size();
    returned = harness_call(WAIT_TICK, 100000);
    EXPECT_EQ(observed.tick_lateness_ms.size(), ticks + 1);  // each wait still ends at its tick
  } while (returned && observed.key_codes.empty() && runtime_ms() - start < 2000.0);
  presser.join();
  ASSERT_TRUE(returned);

  ASSERT_EQ(observed.key_codes, (std::vector<uint8_t>{0x01}));
  ASSERT_NE(observed.key_taken_at_stop, 0u);
  // The stop that took the key from the host ran the handler (the stop
  // counter rises at each stop's audio top-up, before the interrupt checks).
  EXPECT_EQ(observed.key_handler_at_stop, observed.key_taken_at_stop);
  // By the next event poll after the press (with room for a busy host),
  // not at the next tick.
  EXPECT_LT(observed.key_handler_ms - pressed_ms.load(), EVENT_POLL_PERIOD_MS + 16.0);
}

TEST_F(IdleWaitTest, RetraceWaitSleepsAndStillCatchesEveryRetrace) {
  StopTimer timer;
  ASSERT_TRUE(harness_call(VBLANK_COLOUR_SERVICE, 100000));  // first run: code pages come in
  constexpr int kWaits = 10;
  int caught = 0;
  const double wall_start = runtime_ms();
  const double cpu_start = thread_cpu_ms();
  for (int i = 0; i < kWaits; ++i) {
    // Wait for the retrace after the current one ends, from mid-refresh.
    const double start = runtime_ms();
    const double phase = start - std::trunc(start / VGA_REFRESH_MS) * VGA_REFRESH_MS;
    if (phase < VGA_RETRACE_MS + 0.5) SDL_Delay(3);
    const double from = runtime_ms();
    harness_plant16(BACKDROP_COLOUR, 0x0123);  // bit 15 clear: wait, then write the backdrop
    ASSERT_TRUE(harness_call(VBLANK_COLOUR_SERVICE, 100000)) << i;
    EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0x8123u);
    // The first retrace after the call was the one taken.
    const double next_retrace = (std::trunc(from / VGA_REFRESH_MS) + 1) * VGA_REFRESH_MS;
    if (runtime_ms() < next_retrace + VGA_RETRACE_MS + 1.0) ++caught;
  }
  const double wall = runtime_ms() - wall_start;
  const double cpu = thread_cpu_ms() - cpu_start;
  // A busy host may deschedule the test past a retrace now and then; a
  // sleep past the retrace would miss every one.
  EXPECT_GE(caught, kWaits / 2);
  EXPECT_LT(cpu, wall * 0.3) << cpu << " ms CPU in " << wall << " ms";
}

// Where the guest stops for good (decode_lzw_image's destination outside the
// screen buffers at 00400579h; a slot number outside 0-8 at 00401C9Eh,
// 00401CA9h and 00401DDEh), it sits in a jump to itself until the user ends
// the program. The loop sleeps there, yet every tick of the 60 Hz schedule
// reaches the guest, whose handler returns into the self-jump, and host
// events are still polled.
TEST_F(IdleWaitTest, StopInASelfJumpSleepsYetTakesEveryTickAndPollsEvents) {
  for (uint32_t site : {0x00400579u, 0x00401C9Eu, 0x00401CA9u, 0x00401DDEu}) {
    SCOPED_TRACE(testing::Message() << std::hex << site);
    SetUp();
    program_timer(DIVISOR_60HZ);
    g_runtime_hooks.pump_events = [] { ++observed.polls; };
    g_cpu.if_flag = 1;
    StopTimer timer;
    constexpr double kRunMs = 200.0;
    uint32_t eip = site;
    bool stayed = true;
    const double wall_start = runtime_ms();
    const double cpu_start = thread_cpu_ms();
    while (runtime_ms() - wall_start < kRunMs) {
      eip = dispatch_step(eip);
      stayed = stayed && (eip == site || eip == TICK_HANDLER || eip == LOCKED_STACK_RETURN_EIP);
    }
    const double wall = runtime_ms() - wall_start;
    const double cpu = thread_cpu_ms() - cpu_start;

    EXPECT_TRUE(stayed) << "the guest left its self-jump";
    // Every tick of the schedule, one after the other.
    EXPECT_GE(observed.tick_due_ms.size(), static_cast<size_t>(wall / observed.tick_period_ms) - 1);
    for (size_t i = 1; i < observed.tick_due_ms.size(); ++i)
      EXPECT_NEAR(observed.tick_due_ms[i] - observed.tick_due_ms[i - 1], observed.tick_period_ms, 1e-6) << i;
    // The window keeps answering: events polled about every poll period.
    EXPECT_GE(observed.polls, static_cast<uint64_t>(wall / EVENT_POLL_PERIOD_MS / 2));
    EXPECT_LT(cpu, wall * 0.3) << cpu << " ms CPU in " << wall << " ms";
  }
}

}  // namespace
