// The guest's pure waits sleep instead of spinning: the frame wait
// (wait_tick), the retrace wait of vblank_colour_service and the jumps to
// themselves where the guest stops for good, under the real dispatch loop,
// with the program's 1 ms stop timer running. The guest must still see every
// timer tick on time, keys as soon as they come, and every retrace. Linux
// only: the timing bounds assume its sub-millisecond sleeps. Every bound
// leaves out the time the host held the loop's thread (its HostHold, read
// at each idle sleep and each of the loop's events: see idle_sleep_seam.h),
// and the runs last until enough has happened and the loop has had a set
// time to itself, not for a set time: a busy host only spaces the events
// further apart. The stops that deliver the ticks and keys come from the
// guest's own wait (guest_idle raises the stop flag on the loop's thread), so
// only that thread's hold counts; the timer thread's stops come on top, as
// in the program.
#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/input.h"
#include "runtime/ports.h"
#include "runtime/vga.h"
#include "support/guest_harness.h"
#include "support/test_env.h"
#include "tests/translated/idle_sleep_seam.h"
#include "translated/guest_data.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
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

// A wall-clock cap for the runs that last until enough has happened: only a
// host that lets the loop run for a small fraction of this reaches it.
constexpr double STARVED_MS = 20000.0;

// The loop's thread at one moment, from one reading of its HostHold (see
// idle_sleep_seam.h), counted from the test's start.
struct Moment {
  double ms = 0.0;         // the clock
  double held_ms = 0.0;    // the host's hold of the loop's thread so far
  double waited_ms = 0.0;  // the same without the time its sleeps ended late
  // The loop's own processor time so far: the thread's, less the test's
  // readings of the host's counters at its sleeps, ticks, key and event
  // polls; the readings at each stop count as the loop's.
  double cpu_ms = 0.0;
  // The thread's processor time so far, the test's readings included.
  double ran_ms = 0.0;
};

// The time the loop had to itself from one moment to another: the time that
// passed less the host's hold of its thread.
double own_ms(const Moment& from, const Moment& to) { return to.ms - from.ms - (to.held_ms - from.held_ms); }

struct Tick {
  double due_ms;   // when the tick was due
  Moment handler;  // when its handler ran
  uint64_t stop;   // the stop that delivered it
};

struct Observed {
  HostHold::Reading start = idle_thread_hold().read();
  double measuring_at_start_ms = idle_measuring_cpu_ms();
  std::vector<Tick> ticks;
  double tick_period_ms = 0.0;
  uint64_t stops = 0;                      // stop-time work runs (the audio hook counts them)
  std::vector<Moment> stop_at;             // each stop
  std::vector<bool> stop_interrupts_on;    // the guest's interrupt flag at each stop
  std::vector<double> stop_oldest_due_ms;  // the due time of the oldest tick pending at each stop
  std::vector<Moment> polls;               // host event polls (when the pump hook records them)
  uint64_t key_taken_at_stop = 0;          // the stop whose event poll put the key in the ring
  uint64_t key_delivered_at_stop = 0;      // the stop that delivered IRQ 1 to its handler
  // Stops that found line 0 or 1 in service since its last handler ran: a
  // unit entered with the stop flag raised again hands back before running
  // anything, so a handler may run a stop or more after the one that
  // delivered it.
  uint64_t tick_in_service_stops = 0;
  uint64_t key_in_service_stops = 0;
  std::vector<uint8_t> key_codes;
  Moment key_handler;
} observed;

Moment moment() {
  const HostHold::Reading now = idle_thread_hold().read();
  const HostHold::Reading& start = observed.start;
  return {now.clock_ms, now.held_ms - start.held_ms,
          now.held_ms - now.overslept_ms - (start.held_ms - start.overslept_ms),
          now.cpu_ms - start.cpu_ms - (idle_measuring_cpu_ms() - observed.measuring_at_start_ms),
          now.cpu_ms - start.cpu_ms};
}

// A moment paced by the clock (a tick, a wait's end): its reading of the
// host's counters is not the loop's work.
Moment measured_moment() {
  const MeasuringCpu measuring;
  return moment();
}

void count_stop() {
  ++observed.stops;
  if (g_pic.isr & 0x01) ++observed.tick_in_service_stops;
  if (g_pic.isr & 0x02) ++observed.key_in_service_stops;
  observed.stop_at.push_back(moment());
  observed.stop_interrupts_on.push_back(g_cpu.if_flag != 0);
  // The stop has counted its ticks: a tick it delivers is the oldest pending.
  observed.stop_oldest_due_ms.push_back(g_pit.next_tick_ms - observed.tick_period_ms * g_pit.pending_ticks);
}

void record_poll() { observed.polls.push_back(measured_moment()); }

// The loop's moment at the stop before the given one (or the start). A stop
// counts its ticks before it reads the moment, so a hold at the stop itself
// lies in the interval before.
Moment at_stop_before(uint64_t stop) {
  return stop >= 2 ? observed.stop_at[stop - 2] : Moment{observed.start.clock_ms, 0.0, 0.0, 0.0, 0.0};
}

// The time from one moment to another in which the loop had no chance to
// reach a stop: the host held its thread, or the thread was running, on the
// loop's work or on the test's readings, which lie in its path (where a
// virtual machine's host stalls a running thread, the machine charges the
// stall to that thread as processor time). A loop that sleeps past its time
// is neither.
double kept_from_stops_ms(const Moment& from, const Moment& to) {
  return to.held_ms - from.held_ms + (to.ran_ms - from.ran_ms);
}

// A wait returns after the first tick it sees: ticks delivered within the
// same wait after the first one were already pending when it came (the host
// had held the loop past their time), or came due while the loop was kept
// from its next stop on its way out of the wait: the host held its thread,
// or it ran (from the stop before the first tick, as in
// expect_ticks_in_sequence). A wait that sleeps on to a later tick is
// neither.
void expect_wait_ended_at_its_first_tick(size_t first) {
  ASSERT_GT(observed.ticks.size(), first) << "the wait returned without a tick";
  const Tick& first_tick = observed.ticks[first];
  const Moment stop_before = at_stop_before(first_tick.stop);
  for (size_t t = first + 1; t < observed.ticks.size(); ++t)
    EXPECT_LE(observed.ticks[t].due_ms,
              first_tick.handler.ms + kept_from_stops_ms(stop_before, observed.ticks[t].handler))
        << "tick " << t << " was not pending";
}

// Every tick of the schedule reached the guest, one after the other. The loop
// keeps four ticks at most, so ticks are lost only where it had no stop for
// longer than a period: accepted where the host held its thread, or it ran,
// for half a period or more from the stop before the one that delivered the
// tick before (the stop that lost them came after that) to the handler of
// the next.
void expect_ticks_in_sequence() {
  const std::vector<Tick>& ticks = observed.ticks;
  for (size_t i = 1; i < ticks.size(); ++i) {
    const double step = ticks[i].due_ms - ticks[i - 1].due_ms;
    if (std::fabs(step - observed.tick_period_ms) < 1e-6) continue;
    EXPECT_GT(step, observed.tick_period_ms) << i;
    EXPECT_GE(kept_from_stops_ms(at_stop_before(ticks[i - 1].stop), ticks[i].handler), observed.tick_period_ms / 2)
        << "tick " << i << " came " << step << " ms after the one before";
  }
}

// How late the loop came back for each tick it slept up to, less the host's
// hold of its thread from the stop before to the tick's handler, but not the
// time by which its sleeps ended late, which is what this measures (ticks
// that were already due at that stop waited behind another interrupt, not
// behind a sleep).
std::vector<double> sleep_lateness_ms() {
  std::vector<double> lateness;
  for (const Tick& tick : observed.ticks) {
    if (tick.stop < 2) continue;
    const Moment stop_before = at_stop_before(tick.stop);
    if (tick.due_ms <= stop_before.ms) continue;
    lateness.push_back(tick.handler.ms - tick.due_ms - (tick.handler.waited_ms - stop_before.waited_ms));
  }
  return lateness;
}

// How often the calling thread gave up its processor of its own accord (to
// sleep, mostly) since it started.
long thread_sleeps() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// The loop slept instead of spinning. Its processor time is the work of its
// wake-ups, which does not grow with the time it waited: under 0.2 ms a
// wake-up on a quiet host, but a millisecond or two under the sanitizers on
// a busy one, and more where the host held the loop past several ticks,
// which the next wake-up delivers at once. So 3 ms for each time the thread
// slept, and a tenth of the time the host let it run: a loop that never
// sleeps gets only that tenth, and uses most of that time at any load.
// Where the host held the loop past most of its events, it woke to work
// already due and slept little, and that work may fill much of the time the
// host let it run; it still slept through a quarter of that time, where a
// loop that never sleeps is running whenever the host lets it.
void expect_slept_instead_of_spinning(double cpu, double wall, double held, double sleeps) {
  const double own = wall - held;
  const double allowance = std::max(0.1 * own + 3.0 * sleeps, 0.75 * own);
  EXPECT_LT(cpu, allowance) << cpu << " ms CPU in " << wall << " ms, " << held << " ms held by the host, " << sleeps
                            << " sleeps";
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
  case TICK_HANDLER: {
    const uint64_t stop = observed.stops - observed.tick_in_service_stops;
    observed.ticks.push_back({observed.stop_oldest_due_ms[stop - 1], measured_moment(), stop});
    observed.tick_in_service_stops = 0;
    mem_write32(TICK_COUNT, mem_read32(TICK_COUNT) + 1);
    port_out(0x20, 0x20, 1);
    return iretd();
  }
  case KEY_HANDLER: {
    observed.key_codes.push_back(static_cast<uint8_t>(port_in(0x60, 1)));
    observed.key_delivered_at_stop = observed.stops - observed.key_in_service_stops;
    observed.key_in_service_stops = 0;
    observed.key_handler = measured_moment();
    port_out(0x20, 0x20, 1);
    return iretd();
  }
TRANSLATED_UNIT_END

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

// The processor-time verdicts judge once the loop has had this much time to
// itself (the time that passed less the host's hold of its thread), as a
// loop's sleeps show only in the time the host lets it run.
constexpr double kOwnMs = 200.0;

// The cause of a skip: what the host left the loop.
std::string starved(const Moment& from, const Moment& to) {
  return "the host let the loop run for " + std::to_string(own_ms(from, to)) + " ms of " +
         std::to_string(to.ms - from.ms) + " ms";
}

TEST_F(IdleWaitTest, WaitTickSleepsYetTakesEveryTickOnTimeAndReturnsAfterTheFirst) {
  program_timer(DIVISOR_60HZ);
  StopTimer timer;
  ASSERT_TRUE(harness_call(WAIT_TICK, 100000));  // first run: code pages come in
  observed.ticks.clear();
  constexpr int kWaits = 12;  // 200 ms
  const Moment start = measured_moment();
  const long sleeps_start = thread_sleeps();
  Moment end = start;
  int waits = 0;
  while (waits < kWaits || own_ms(start, end) < kOwnMs) {
    if (end.ms - start.ms >= STARVED_MS) GTEST_SKIP() << starved(start, end) << ", " << waits << " waits";
    harness_plant32(TICK_COUNT, 0);
    const size_t first = observed.ticks.size();
    ASSERT_TRUE(harness_call(WAIT_TICK, 100000)) << waits;
    end = measured_moment();
    ++waits;
    // Returned after the first tick of this wait, and cleared it.
    expect_wait_ended_at_its_first_tick(first);
    EXPECT_EQ(mem_read32(TICK_COUNT), 0u);
  }
  const double sleeps = static_cast<double>(thread_sleeps() - sleeps_start);

  // Each tick reached the guest at the first stop after it was due: the
  // loop slept up to it, not past it to a later event poll or frame. (Less
  // the time the host held the loop's thread after it woke; the median, as
  // the host's wake-up itself may come late now and then.)
  for (const Tick& tick : observed.ticks) EXPECT_GE(tick.handler.ms - tick.due_ms, 0.0);
  std::vector<double> lateness = sleep_lateness_ms();
  ASSERT_FALSE(lateness.empty());
  std::sort(lateness.begin(), lateness.end());
  EXPECT_LT(lateness[lateness.size() / 2], 1.5) << "median lateness of the ticks slept up to";
  expect_ticks_in_sequence();
  expect_slept_instead_of_spinning(end.cpu_ms - start.cpu_ms, end.ms - start.ms, end.held_ms - start.held_ms, sleeps);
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
  const Moment start = moment();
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
  // Frame waits until the key has come: the host may run the presser late.
  // A loop that never takes the key ends once it has had 2 s to itself after
  // the press (its own time since the start, less the time before the press).
  const auto had_two_seconds_after_the_press = [&](const Moment& now) {
    const double pressed = pressed_ms.load();
    return pressed != 0.0 && own_ms(start, now) - (pressed - start.ms) >= 2000.0;
  };
  bool returned = true;
  Moment now = start;
  do {
    harness_plant32(TICK_COUNT, 0);
    const size_t first = observed.ticks.size();
    returned = harness_call(WAIT_TICK, 100000);
    now = measured_moment();
    if (returned) expect_wait_ended_at_its_first_tick(first);  // each wait still ends at its tick
  } while (returned && observed.key_codes.empty() && !had_two_seconds_after_the_press(now) &&
           now.ms - start.ms < STARVED_MS);
  presser.join();
  ASSERT_TRUE(returned);
  if (observed.key_codes.empty() && !had_two_seconds_after_the_press(now))
    GTEST_SKIP() << starved(start, now) << " of " << STARVED_MS << " ms, the key pressed at "
                 << pressed_ms.load() - start.ms << " ms";

  ASSERT_EQ(observed.key_codes, (std::vector<uint8_t>{0x01}));
  ASSERT_NE(observed.key_taken_at_stop, 0u);
  // The stop that took the key from the host delivered it (the stop counter
  // rises at each stop's audio top-up, before the interrupt checks), unless
  // the guest had its interrupts off there (a tick's handler had not run
  // yet) or the timer's interrupt, which comes first, was delivered there:
  // then the first stop after it with interrupts on that delivered no tick.
  const auto delivered_a_tick = [](uint64_t stop) {
    for (const Tick& tick : observed.ticks)
      if (tick.stop == stop) return true;
    return false;
  };
  uint64_t due_at = observed.key_taken_at_stop;
  while (due_at < observed.stops && (!observed.stop_interrupts_on[due_at - 1] || delivered_a_tick(due_at))) ++due_at;
  std::string tick_stops;
  for (const Tick& tick : observed.ticks) tick_stops += " " + std::to_string(tick.stop);
  EXPECT_EQ(observed.key_delivered_at_stop, due_at)
      << "the key was taken at stop " << observed.key_taken_at_stop << "; ticks at stops" << tick_stops;
  // By the next event poll after the press (with room for a busy host's
  // wake-ups, and the time the loop was kept from its stops from its last
  // stop before the press, or from the start, to the key's handler: the
  // host held its thread, or it ran), not at the next tick.
  const double pressed = pressed_ms.load();
  Moment from = start;
  uint64_t last_stop_before = 0;
  while (last_stop_before < observed.stops && observed.stop_at[last_stop_before].ms <= pressed)
    from = observed.stop_at[last_stop_before++];
  const double kept = kept_from_stops_ms(from, observed.key_handler);
  EXPECT_LT(observed.key_handler.ms - pressed, EVENT_POLL_PERIOD_MS + 16.0 + kept)
      << kept << " ms held by the host or run by the loop (" << observed.key_handler.held_ms - from.held_ms
      << " ms held) from stop " << last_stop_before << " (0: the start) to the key's handler";
}

TEST_F(IdleWaitTest, RetraceWaitSleepsAndStillCatchesEveryRetrace) {
  StopTimer timer;
  ASSERT_TRUE(harness_call(VBLANK_COLOUR_SERVICE, 100000));  // first run: code pages come in
  // At least this many waits, and on until the loop has had kOwnMs to itself
  // within them.
  constexpr int kWaits = 10;
  int waits = 0, caught = 0, excused = 0;
  double wall = 0.0, cpu = 0.0, held = 0.0, sleeps = 0.0;  // within the waits
  const Moment start = measured_moment();
  while (waits < kWaits || wall - held < kOwnMs) {
    // Wait for the retrace after the current one ends, from mid-refresh.
    const double now = runtime_ms();
    if (now - start.ms >= STARVED_MS)
      GTEST_SKIP() << "the host let the loop run for " << wall - held << " ms of the " << wall << " ms of its "
                   << waits << " waits";
    const double phase = now - std::trunc(now / VGA_REFRESH_MS) * VGA_REFRESH_MS;
    if (phase < VGA_RETRACE_MS + 0.5) SDL_Delay(3);
    const long sleeps_before = thread_sleeps();
    const Moment from = measured_moment();
    harness_plant16(BACKDROP_COLOUR, 0x0123);  // bit 15 clear: wait, then write the backdrop
    ASSERT_TRUE(harness_call(VBLANK_COLOUR_SERVICE, 100000)) << waits;
    const Moment back = measured_moment();
    ++waits;
    wall += back.ms - from.ms;
    cpu += back.cpu_ms - from.cpu_ms;
    held += back.held_ms - from.held_ms;
    sleeps += static_cast<double>(thread_sleeps() - sleeps_before);
    EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0x8123u);
    // The first retrace after the call was the one taken, unless the host
    // held the thread for half the retrace's length meanwhile.
    const double next_retrace = (std::trunc(from.ms / VGA_REFRESH_MS) + 1) * VGA_REFRESH_MS;
    if (back.ms < next_retrace + VGA_RETRACE_MS + 1.0) ++caught;
    else if (back.held_ms - from.held_ms >= VGA_RETRACE_MS / 2) ++excused;
  }
  // The host's wake-up may come late now and then; a sleep past the
  // retrace would miss every one.
  EXPECT_GE(caught, (waits - excused) / 2) << excused << " of " << waits << " waits held up by the host";
  expect_slept_instead_of_spinning(cpu, wall, held, sleeps);
}

// Where the guest stops for good (decode_lzw_image's destination outside the
// screen buffers at 00400579h; a slot number outside 0-8 at 00401C9Eh,
// 00401CA9h and 00401DDEh), it sits in a jump to itself until the user ends
// the program. The loop sleeps there, yet every tick of the 60 Hz schedule
// reaches the guest, whose handler returns into the self-jump, and host
// events are still polled.
TEST_F(IdleWaitTest, StopInASelfJumpSleepsYetTakesEveryTickAndPollsEvents) {
  // On until the loop has had kOwnMs to itself and has polled events and
  // taken ticks 12 times each (a busy host only spaces them further apart),
  // to the end of a tick's handler.
  constexpr size_t kTicks = 12, kPolls = 12;
  for (uint32_t site : {0x00400579u, 0x00401C9Eu, 0x00401CA9u, 0x00401DDEu}) {
    SCOPED_TRACE(testing::Message() << std::hex << site);
    SetUp();
    for (int i = 0; i < 4; ++i) dispatch_step(site);  // first run, no timer: code pages come in
    SetUp();
    program_timer(DIVISOR_60HZ);  // the first tick due now
    const Moment programmed = moment();
    g_runtime_hooks.pump_events = record_poll;
    g_cpu.if_flag = 1;
    StopTimer timer;
    uint32_t eip = site;
    bool stayed = true;
    const Moment start = measured_moment();
    const long sleeps_start = thread_sleeps();
    for (;;) {
      const size_t ticks_before = observed.ticks.size();
      eip = dispatch_step(eip);
      stayed = stayed && (eip == site || eip == TICK_HANDLER || eip == LOCKED_STACK_RETURN_EIP);
      if (observed.ticks.size() > ticks_before && observed.ticks.size() >= kTicks &&
          observed.polls.size() >= kPolls && own_ms(start, observed.ticks.back().handler) >= kOwnMs)
        break;
      if (runtime_ms() - start.ms >= STARVED_MS) {
        const Moment end = measured_moment();
        GTEST_SKIP() << starved(start, end) << ": " << observed.ticks.size() << " ticks, "
                     << observed.polls.size() << " event polls";
      }
    }
    const Moment end = measured_moment();
    const double sleeps = static_cast<double>(thread_sleeps() - sleeps_start);

    EXPECT_TRUE(stayed) << "the guest left its self-jump";
    // Every tick of the schedule, one after the other, from the one due when
    // the timer was programmed (ticks lost where the host held the loop or
    // it ran for half a period before it reached its first stop are
    // accepted as such) to the end of the run, which came with a tick.
    ASSERT_FALSE(observed.ticks.empty());
    const double period = observed.tick_period_ms;
    const double before_first = std::round((observed.ticks.front().due_ms - programmed.ms) / period);
    if (before_first > 0.0) {
      EXPECT_GE(kept_from_stops_ms(programmed, observed.ticks.front().handler), period / 2)
          << before_first << " ticks lost before the first one";
    }
    expect_ticks_in_sequence();
    // The window keeps answering: after each event poll the loop slept up to
    // the next one, which the stop it woke for (or the one after a tick)
    // took. A gap between two polls is on time where, less the host's hold
    // of the loop's thread and the loop's own work, it lasted no longer than
    // the poll period and 2 ms for the host's wake-up. Most gaps, not every
    // one: the host may end a sleep late now and then, unseen by the
    // machine's scheduler; a loop that slept past its polls to the next tick
    // would have hardly one gap on time.
    const std::vector<Moment>& polls = observed.polls;
    size_t on_time = 0;
    for (size_t i = 1; i < polls.size(); ++i) {
      if (polls[i].ms - polls[i - 1].ms - kept_from_stops_ms(polls[i - 1], polls[i]) <= EVENT_POLL_PERIOD_MS + 2.0)
        ++on_time;
    }
    EXPECT_GE(on_time * 4, (polls.size() - 1) * 3) << on_time << " of " << polls.size() - 1 << " gaps on time";
    expect_slept_instead_of_spinning(end.cpu_ms - start.cpu_ms, end.ms - start.ms, end.held_ms - start.held_ms,
                                     sleeps);
  }
}

}  // namespace
