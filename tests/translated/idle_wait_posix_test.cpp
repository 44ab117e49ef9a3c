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
#include "support/test_env.h"
#include "translated/guest_data.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t WAIT_TICK = 0x0041688Fu;
constexpr uint32_t VBLANK_COLOUR_SERVICE = 0x0041D73Du;
constexpr uint32_t HANDLERS = 0x00300000u;  // test handlers, below every unit
constexpr uint32_t TICK_HANDLER = HANDLERS;
constexpr uint32_t KEY_HANDLER = HANDLERS + 0x10;
constexpr uint16_t DIVISOR_60HZ = 0x4DAE;

struct Tick {
  double due_ms;        // when the tick was due
  double delivered_ms;  // when its handler ran
  uint64_t stop;        // the stop that delivered it
};

struct Observed {
  std::vector<Tick> ticks;
  double tick_period_ms = 0.0;
  uint64_t stops = 0;                    // stop-time work runs (the audio hook counts them)
  std::vector<double> stop_ms;           // the clock at each stop
  std::vector<double> stop_hold_ms;      // the host's hold of the loop's thread so far, at each stop
  uint64_t polls = 0;                    // host event polls (when the pump hook counts them)
  uint64_t key_taken_at_stop = 0;        // the stop whose event poll put the key in the ring
  uint64_t key_delivered_at_stop = 0;    // the stop that delivered IRQ 1 to its handler
  // Stops that found line 0 or 1 in service since its last handler ran: a
  // unit entered with the stop flag raised again hands back before running
  // anything, so a handler may run a stop or more after the one that
  // delivered it.
  uint64_t tick_in_service_stops = 0;
  uint64_t key_in_service_stops = 0;
  std::vector<uint8_t> key_codes;
  double key_handler_ms = 0.0;
} observed;

void count_stop() {
  ++observed.stops;
  if (g_pic.isr & 0x01) ++observed.tick_in_service_stops;
  if (g_pic.isr & 0x02) ++observed.key_in_service_stops;
  observed.stop_ms.push_back(runtime_ms());
  observed.stop_hold_ms.push_back(thread_ready_wait_ms());
}

// How long the host held the loop's thread ready but off the processor
// between stops a and b (numbered from 1).
double held_between(uint64_t a, uint64_t b) {
  if (a == 0 || b == 0) return 0.0;
  return observed.stop_hold_ms[b - 1] - observed.stop_hold_ms[a - 1];
}

// A wait returns after the first tick it sees: ticks delivered within the
// same wait after the first one were already pending when it came (the host
// had held the loop past their time).
void expect_wait_ended_at_its_first_tick(size_t first) {
  ASSERT_GT(observed.ticks.size(), first) << "the wait returned without a tick";
  for (size_t t = first + 1; t < observed.ticks.size(); ++t)
    EXPECT_LE(observed.ticks[t].due_ms, observed.ticks[first].delivered_ms) << "tick " << t << " was not pending";
}

// Every tick of the schedule reached the guest, one after the other. The loop
// keeps four ticks at most, so ticks are lost only where it had no stop for
// longer than a period: accepted where the host held its thread for half a
// period or more between the two deliveries.
void expect_ticks_in_sequence() {
  const std::vector<Tick>& ticks = observed.ticks;
  for (size_t i = 1; i < ticks.size(); ++i) {
    const double step = ticks[i].due_ms - ticks[i - 1].due_ms;
    if (std::fabs(step - observed.tick_period_ms) < 1e-6) continue;
    EXPECT_GT(step, observed.tick_period_ms) << i;
    EXPECT_GE(held_between(ticks[i - 1].stop, ticks[i].stop), observed.tick_period_ms / 2)
        << "tick " << i << " came " << step << " ms after the one before";
  }
}

// Ticks lost (as above) between the first and the last delivery.
double ticks_lost() {
  const std::vector<Tick>& ticks = observed.ticks;
  if (ticks.size() < 2) return 0.0;
  return std::round((ticks.back().due_ms - ticks.front().due_ms) / observed.tick_period_ms) -
         static_cast<double>(ticks.size() - 1);
}

// How late the loop came back for each tick it slept up to, less the host's
// hold of its thread since the stop before (ticks that were already due at
// that stop waited behind another interrupt, not behind a sleep).
std::vector<double> sleep_lateness_ms() {
  std::vector<double> lateness;
  for (const Tick& tick : observed.ticks) {
    if (tick.stop < 2 || tick.due_ms <= observed.stop_ms[tick.stop - 2]) continue;
    lateness.push_back(tick.delivered_ms - tick.due_ms - held_between(tick.stop - 1, tick.stop));
  }
  return lateness;
}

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
    observed.ticks.push_back({g_pit.next_tick_ms - observed.tick_period_ms * (g_pit.pending_ticks + 1), runtime_ms(),
                              observed.stops - observed.tick_in_service_stops});
    observed.tick_in_service_stops = 0;
    mem_write32(TICK_COUNT, mem_read32(TICK_COUNT) + 1);
    port_out(0x20, 0x20, 1);
    return iretd();
  case KEY_HANDLER:
    observed.key_codes.push_back(static_cast<uint8_t>(port_in(0x60, 1)));
    observed.key_delivered_at_stop = observed.stops - observed.key_in_service_stops;
    observed.key_in_service_stops = 0;
    observed.key_handler_ms = runtime_ms();
    port_out(0x20, 0x20, 1);
    return iretd();
TRANSLATED_UNIT_END

double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// How often the calling thread gave up its processor of its own accord (to
// sleep, mostly) since it started.
long thread_sleeps() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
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
    g_runtime_hooks.audio_pump = count_stop;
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
  observed.ticks.clear();
  constexpr int kWaits = 12;  // 200 ms
  const double wall_start = runtime_ms();
  const double cpu_start = thread_cpu_ms();
  const HostHold hold;
  for (int i = 0; i < kWaits; ++i) {
    harness_plant32(TICK_COUNT, 0);
    const size_t first = observed.ticks.size();
    ASSERT_TRUE(harness_call(WAIT_TICK, 100000)) << i;
    // Returned after the first tick of this wait, and cleared it.
    expect_wait_ended_at_its_first_tick(first);
    EXPECT_EQ(mem_read32(TICK_COUNT), 0u);
  }
  const double wall = runtime_ms() - wall_start;
  const double cpu = thread_cpu_ms() - cpu_start;
  const double held = hold.held_ms();

  // Each tick reached the guest at the first stop after it was due: the
  // loop slept up to it, not past it to a later event poll or frame. (Less
  // the time the host held the loop's thread after it woke; the median, as
  // the host's wake-up itself may come late now and then.)
  for (const Tick& tick : observed.ticks) EXPECT_GE(tick.delivered_ms - tick.due_ms, 0.0);
  std::vector<double> lateness = sleep_lateness_ms();
  ASSERT_FALSE(lateness.empty());
  std::sort(lateness.begin(), lateness.end());
  EXPECT_LT(lateness[lateness.size() / 2], 1.5) << "median lateness of the ticks slept up to";
  expect_ticks_in_sequence();
  // The main thread slept through the waits instead of spinning: a small
  // share of the time the host let it run.
  EXPECT_LT(cpu, (wall - held) * 0.3) << cpu << " ms CPU in " << wall << " ms, " << held << " ms held by the host";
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
    SDL_PushEvent(&down);
    pressed_ms.store(runtime_ms());
  });
  // Frame waits until the key has come (a busy host may delay the presser).
  const double start = runtime_ms();
  bool returned = true;
  do {
    harness_plant32(TICK_COUNT, 0);
    const size_t first = observed.ticks.size();
    returned = harness_call(WAIT_TICK, 100000);
    if (returned) expect_wait_ended_at_its_first_tick(first);  // each wait still ends at its tick
  } while (returned && observed.key_codes.empty() && runtime_ms() - start < 2000.0);
  presser.join();
  ASSERT_TRUE(returned);

  ASSERT_EQ(observed.key_codes, (std::vector<uint8_t>{0x01}));
  ASSERT_NE(observed.key_taken_at_stop, 0u);
  // The stop that took the key from the host delivered it (the stop counter
  // rises at each stop's audio top-up, before the interrupt checks), unless
  // the timer's interrupt, which comes first, was delivered there: then the
  // first stop after it that delivered no tick.
  uint64_t due_at = observed.key_taken_at_stop;
  for (const Tick& tick : observed.ticks)
    if (tick.stop == due_at) ++due_at;
  std::string tick_stops;
  for (const Tick& tick : observed.ticks) tick_stops += " " + std::to_string(tick.stop);
  EXPECT_EQ(observed.key_delivered_at_stop, due_at)
      << "the key was taken at stop " << observed.key_taken_at_stop << "; ticks at stops" << tick_stops;
  // By the next event poll after the press (with room for a busy host's
  // wake-ups, and the time it held the loop's thread meanwhile), not at the
  // next tick.
  uint64_t before_press = 1;
  while (before_press < observed.stop_ms.size() && observed.stop_ms[before_press] <= pressed_ms.load()) ++before_press;
  const double held = held_between(before_press, observed.key_delivered_at_stop);
  EXPECT_LT(observed.key_handler_ms - pressed_ms.load(), EVENT_POLL_PERIOD_MS + 16.0 + held)
      << held << " ms held by the host between stops " << before_press << " and " << observed.key_delivered_at_stop;
}

TEST_F(IdleWaitTest, RetraceWaitSleepsAndStillCatchesEveryRetrace) {
  StopTimer timer;
  ASSERT_TRUE(harness_call(VBLANK_COLOUR_SERVICE, 100000));  // first run: code pages come in
  constexpr int kWaits = 10;
  int caught = 0;
  const double wall_start = runtime_ms();
  const double cpu_start = thread_cpu_ms();
  const HostHold hold;
  int excused = 0;
  for (int i = 0; i < kWaits; ++i) {
    // Wait for the retrace after the current one ends, from mid-refresh.
    const double start = runtime_ms();
    const double phase = start - std::trunc(start / VGA_REFRESH_MS) * VGA_REFRESH_MS;
    if (phase < VGA_RETRACE_MS + 0.5) SDL_Delay(3);
    const double from = runtime_ms();
    const HostHold call_hold;
    harness_plant16(BACKDROP_COLOUR, 0x0123);  // bit 15 clear: wait, then write the backdrop
    ASSERT_TRUE(harness_call(VBLANK_COLOUR_SERVICE, 100000)) << i;
    EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0x8123u);
    // The first retrace after the call was the one taken, unless the host
    // held the thread for half the retrace's length meanwhile.
    const double next_retrace = (std::trunc(from / VGA_REFRESH_MS) + 1) * VGA_REFRESH_MS;
    if (runtime_ms() < next_retrace + VGA_RETRACE_MS + 1.0) ++caught;
    else if (call_hold.held_ms() >= VGA_RETRACE_MS / 2) ++excused;
  }
  const double wall = runtime_ms() - wall_start;
  const double cpu = thread_cpu_ms() - cpu_start;
  const double held = hold.held_ms();
  // The host's wake-up may come late now and then; a sleep past the
  // retrace would miss every one.
  EXPECT_GE(caught, (kWaits - excused) / 2) << excused << " waits held up by the host";
  EXPECT_LT(cpu, (wall - held) * 0.3) << cpu << " ms CPU in " << wall << " ms, " << held << " ms held by the host";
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
    const long sleeps_start = thread_sleeps();
    const HostHold hold;
    // kRunMs of the time the host let the loop run (at most five times that in all).
    while (runtime_ms() - wall_start - hold.held_ms() < kRunMs && runtime_ms() - wall_start < 5 * kRunMs) {
      eip = dispatch_step(eip);
      stayed = stayed && (eip == site || eip == TICK_HANDLER || eip == LOCKED_STACK_RETURN_EIP);
    }
    const double wall = runtime_ms() - wall_start;
    const double cpu = thread_cpu_ms() - cpu_start;
    const double held = hold.held_ms();
    const double sleeps = static_cast<double>(thread_sleeps() - sleeps_start);

    EXPECT_TRUE(stayed) << "the guest left its self-jump";
    // Every tick of the schedule up to the last stop, one after the other
    // (ticks the host's hold cost are counted as such; those still pending
    // at the end were not delivered yet).
    ASSERT_FALSE(observed.ticks.empty());
    const double period = observed.tick_period_ms;
    const double scheduled = (observed.stop_ms.back() - wall_start) / period;
    double lost = ticks_lost();
    const double before_first = std::floor((observed.ticks.front().due_ms - wall_start) / period);
    if (before_first > 0.0 && held_between(1, observed.ticks.front().stop) >= period / 2) lost += before_first;
    EXPECT_GE(static_cast<double>(observed.ticks.size()) + lost + g_pit.pending_ticks, scheduled - 1.0);
    expect_ticks_in_sequence();
    // The window keeps answering: events polled about every poll period of
    // the time the host let the loop run.
    EXPECT_GE(observed.polls, static_cast<uint64_t>((wall - held) / EVENT_POLL_PERIOD_MS / 2)) << held << " ms held";
    // The loop slept instead of spinning. Its processor time is the work of
    // its wake-ups, which does not grow with the time it waited: under
    // 0.2 ms a wake-up on a quiet host, but a millisecond or two under the
    // sanitizers on a busy one, even where the host hardly held the thread.
    // So 3 ms for each time the thread slept, and a tenth of the time the
    // host let it run: a loop that never sleeps gets only that tenth, and
    // uses most of that time at any load.
    const double allowance = 0.1 * (wall - held) + 3.0 * sleeps;
    EXPECT_LT(cpu, allowance) << cpu << " ms CPU in " << wall << " ms, " << held << " ms held by the host, "
                              << sleeps << " sleeps";
  }
}

}  // namespace
