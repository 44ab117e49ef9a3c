// The sound library's start-up, preferences and shut-down, its timer service
// (the vector 8 handler, rates, cores), the driver call, the vector routines
// and the retrace wait.
#include "tests/translated/sound_fixture.h"

#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "tests/translated/port_seam.h"

#include <cstdio>

#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace sound_test {
namespace {

constexpr uint32_t kDefaults[18] = {200, 1, 32768, 100, 16, 100, 655, 0, 0, 1, 120, 8, 127, 1, 0, 2, 1, 1};

class SoundStartupTest : public SoundTest {
 protected:
  void startup() {
    for (uint32_t n = 0; n < 18; ++n) harness_plant32(SOUND_PREFERENCES + 4 * n, 0xDEAD0000u + n);
    for (uint32_t i = 0; i < 16; ++i) harness_plant32(snd::SOUND_DRIVER_SLOTS + 4 * i, 0x00601111u);
    harness_plant8(SOUND_ERROR_TEXT, 'x');
    harness_plant32(snd::TIMER_TICK_US, 54925);  // the rate set-up asks for: set again all the same
    harness_plant32(snd::TIMER_INTERRUPT_DEPTH, 0x10001);
    harness_plant32(snd::TIMER_PERIOD + 8, 0x77);
    harness_plant32(snd::TIMER_STATUS, 0x10002);  // slot 0 left running, with a long period and calls pending
    harness_plant32(snd::TIMER_PERIOD, 0x12345);
    harness_plant32(snd::TIMER_PENDING, 0x10001);
    harness_plant32(snd::TIMER_ELAPSED, 0x10000);
    harness_plant16(snd::TIMER_DATA_SELECTOR, 0xFFFF);
    harness_plant16(snd::TIMER_OLD_HANDLER_SELECTOR, 0xFFFF);
    harness_plant32(snd::TIMER_PENDING + 8, 0x77);
    harness_plant32(8 * 4, 0x12345678u);  // the real-mode timer vector, unlike its neighbours
    harness_plant32(snd::PIT_DIVISOR, 777);
    harness_plant32(snd::TIMER_LOCK_COUNT, 0x50005);
    harness_plant32(snd::IRQ_HOOK_NUMBER, 3);
    harness_plant32(snd::TIMER_STATUS + 20, 2);
    call(snd::SND_STARTUP, {});
  }
};

TEST_F(SoundStartupTest, StartupSetsDefaultsThroughThePublicEntryAndInstallsTheService) {
  // Every slot left with contents; the user values are not set-up's.
  for (uint32_t array : {snd::TIMER_STATUS, snd::TIMER_ELAPSED, snd::TIMER_PERIOD, snd::TIMER_PENDING})
    for (uint32_t h = 0; h < 64; h += 4) harness_plant32(array + h, 0x01010101u);
  harness_plant32(snd::TIMER_USER, 0x55);
  std::vector<std::pair<uint32_t, uint32_t>> seen;
  harness_stub(snd::PUBLIC_SET_PREFERENCE, [&] { seen.push_back({argument(0), argument(1)}); });
  harness_set_reg(ESI, 0x5151);
  harness_set_reg(EDI, 0xD1D1);
  harness_set_flags(0x0602);
  startup();
  ASSERT_EQ(seen.size(), 18u);
  for (uint32_t n = 0; n < 18; ++n) EXPECT_EQ(seen[n], std::make_pair(n, kDefaults[n])) << n;
  // ESI and EDI come back; EBX does not, as the preference entry leaves its
  // new value there.
  EXPECT_EQ(harness_reg(ESI), 0x5151u);
  EXPECT_EQ(harness_reg(EDI), 0xD1D1u);
  EXPECT_EQ(harness_flags() & 0x200, 0x200u);  // the caller's IF back
  EXPECT_EQ(g_pm_vectors[8].offset, snd::SND_TIMER_INTERRUPT);
  EXPECT_EQ(mem_read32(snd::TIMER_OLD_HANDLER_OFFSET), OLD_HANDLER);
  EXPECT_EQ(mem_read16(snd::TIMER_OLD_HANDLER_SELECTOR), CODE_SELECTOR);
  EXPECT_EQ(mem_read32(snd::TIMER_OLD_REAL_VECTOR), 0x12345678u);
  EXPECT_EQ(mem_read32(8 * 4), 0x12345678u);  // read, not changed
  EXPECT_EQ(mem_read32(snd::TIMER_INTERRUPT_DEPTH), 0u);
  EXPECT_EQ(slot(snd::TIMER_PERIOD, 8), 0u);
  EXPECT_EQ(slot(snd::TIMER_PENDING, 8), 0u);
  EXPECT_EQ(slot(snd::TIMER_STATUS, 0), 0u);
  EXPECT_EQ(slot(snd::TIMER_PERIOD, 0), 0u);
  EXPECT_EQ(slot(snd::TIMER_PENDING, 0), 0u);
  EXPECT_EQ(slot(snd::TIMER_ELAPSED, 0), 0u);
  EXPECT_EQ(mem_read32(snd::TIMER_TICK_US), 54925u);
  EXPECT_EQ(mem_read32(snd::PIT_DIVISOR), 0u);
  EXPECT_EQ(g_pit.divisor, 0x10000u);
  EXPECT_EQ(mem_read32(snd::TIMER_LOCK_COUNT), 0u);
  EXPECT_EQ(mem_read32(snd::IRQ_HOOK_NUMBER), 0xFFFFFFFFu);
  EXPECT_EQ(slot(snd::TIMER_STATUS, 20), 0u);
  EXPECT_EQ(slot(snd::TIMER_STATUS, 60), 2u);
  EXPECT_EQ(slot(snd::TIMER_PERIOD, 60), 54925u);
  for (uint32_t h = 0; h < 60; h += 4) {
    EXPECT_EQ(slot(snd::TIMER_STATUS, h), 0u) << h;
    EXPECT_EQ(slot(snd::TIMER_PERIOD, h), 0u) << h;
    EXPECT_EQ(slot(snd::TIMER_PENDING, h), 0u) << h;
  }
  EXPECT_EQ(slot(snd::TIMER_PENDING, 60), 0u);
  EXPECT_EQ(slot(snd::TIMER_USER, 0), 0x55u);
  EXPECT_EQ(mem_read16(snd::TIMER_DATA_SELECTOR), DATA_SELECTOR);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS + 4 * i), 0u);
  EXPECT_EQ(mem_read8(SOUND_ERROR_TEXT), 0);
  // The module and the timer service locked, the module once.
  const std::vector<LockCall> expected = {
      {snd::LOCK_LINEAR_RANGE, 0x0042E15Cu, 0x0042EA2Du}, {snd::LOCK_REGION, 0x0055A8A8u, 64},
      {snd::LOCK_REGION, 0x0055A9E8u, 72},                {snd::LOCK_REGION, 0x0055A8E8u, 256},
      {snd::LOCK_REGION, 0x0055AA30u, 24},                {snd::LOCK_REGION, 0x00545280u, 4},
      {snd::LOCK_REGION, 0x0055AA48u, 4},                 {snd::LOCK_LINEAR_RANGE, 0x005446D0u, 0x00545280u},
      {snd::LOCK_LINEAR_RANGE, 0x0042D704u, 0x0042E0D6u}};
  EXPECT_EQ(locks, expected);
  // The timer service locks itself with interrupts disabled and DF clear,
  // although the caller had both flags set.
  ASSERT_EQ(lock_flags.size(), expected.size());
  EXPECT_EQ(lock_flags[7], 0u);
  EXPECT_EQ(lock_flags[8], 0u);
  EXPECT_EQ(mem_read32(snd::SOUND_MODULE_LOCKED), 1u);
  locks.clear();
  harness_set_flags(0x0002);  // the caller's IF clear stays clear
  call(snd::SND_STARTUP, {});
  ASSERT_EQ(locks.size(), 2u);  // only the timer service again
  EXPECT_EQ(g_cpu.if_flag, 0u);
}

TEST_F(SoundStartupTest, PreferencesAndDepthThroughThePublicEntry) {
  startup();
  for (uint32_t n = 0; n < 18; ++n) EXPECT_EQ(mem_read32(SOUND_PREFERENCES + 4 * n), kDefaults[n]) << n;
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  EXPECT_EQ(call(snd::PUBLIC_SET_PREFERENCE, {5, 80}), 100u);
  EXPECT_EQ(call(snd::PUBLIC_SET_PREFERENCE, {5, 80}), 80u);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  EXPECT_TRUE(lines.empty());
}

TEST_F(SoundStartupTest, ShutdownUnloadsFromTheTopReleasesTimersAndRestoresTheVector) {
  startup();
  EXPECT_EQ(call(snd::PUBLIC_REGISTER_TIMER, {CALLBACK_A}), 0u);
  EXPECT_EQ(call(snd::PUBLIC_REGISTER_TIMER, {CALLBACK_B}), 4u);
  // A registered timer counts with its period (0 after set-up) until one is set.
  call(snd::PUBLIC_SET_TIMER_FREQUENCY, {4, 60});
  EXPECT_EQ(mem_read32(snd::TIMER_TICK_US), 0u);
  call(snd::PUBLIC_SET_TIMER_FREQUENCY, {0, 100});
  EXPECT_EQ(mem_read32(snd::PIT_DIVISOR), 11933u);
  for (uint32_t s : {0u, 9u, 15u}) harness_plant32(snd::SOUND_DRIVER_SLOTS + 4 * s, 0x00600000u + s);
  harness_set_flags(0x0202);
  call(snd::PUBLIC_SHUTDOWN, {});
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(unloaded, (std::vector<uint32_t>{0x0060000Fu, 0x00600009u, 0x00600000u}));
  for (uint32_t h = 0; h < 60; h += 4) EXPECT_EQ(slot(snd::TIMER_STATUS, h), 0u) << h;
  EXPECT_EQ(slot(snd::TIMER_STATUS, 60), 2u);
  EXPECT_EQ(slot(snd::TIMER_CALLBACK, 4), CALLBACK_B);  // released slots keep their contents
  EXPECT_EQ(g_pm_vectors[8].offset, OLD_HANDLER);
  EXPECT_EQ(g_pm_vectors[8].selector, CODE_SELECTOR);
  EXPECT_EQ(mem_read32(snd::PIT_DIVISOR), 0u);
  EXPECT_EQ(g_pit.divisor, 0x10000u);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
}

// A fatal exit early in the game's start-up shuts the library down before it
// was ever started: set-up saved no handler, so vector 8 stays as it is
// instead of pointing at 0000h:00000000h for the next tick.
TEST_F(SoundStartupTest, ShutdownBeforeStartupLeavesVector8Alone) {
  const PmVector before = g_pm_vectors[8];
  ASSERT_NE(before.offset, 0u);
  harness_plant32(snd::TIMER_OLD_REAL_VECTOR, 0xF000FF53u);  // only the selector beside it tells
  harness_set_flags(0x0202);
  call(snd::PUBLIC_SHUTDOWN, {});
  EXPECT_EQ(g_pm_vectors[8].offset, before.offset);
  EXPECT_EQ(g_pm_vectors[8].selector, before.selector);
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(g_pit.divisor, 0x10000u);
}

TEST_F(SoundStartupTest, ReleaseAllGoesFromHandle56DownThroughThePublicEntry) {
  startup();
  std::vector<uint32_t> handles;
  harness_stub(snd::PUBLIC_RELEASE_TIMER, [&] { handles.push_back(argument(0)); });
  call(snd::PUBLIC_RELEASE_ALL_TIMERS, {});
  std::vector<uint32_t> expected;
  for (int h = 56; h >= 0; h -= 4) expected.push_back(static_cast<uint32_t>(h));
  EXPECT_EQ(handles, expected);
  EXPECT_EQ(mem_read32(snd::TIMER_LOCK_COUNT), 0u);  // locked over the walk, then given back
}

TEST_F(SoundStartupTest, LockModuleKeepsEbxEcxEdxWhenItLocksAndWhenItFindsItselfLocked) {
  harness_plant32(snd::SOUND_MODULE_LOCKED, 0);
  for (int pass = 0; pass < 2; ++pass) {
    harness_set_reg(EBX, 0xB0B0B0B0u + pass);
    harness_set_reg(ECX, 0xC0C0C0C0u + pass);
    harness_set_reg(EDX, 0xD0D0D0D0u + pass);
    const uint32_t esp = harness_reg(ESP);
    call(snd::SND_LOCK_MODULE, {});
    EXPECT_EQ(harness_reg(EBX), 0xB0B0B0B0u + pass) << pass;
    EXPECT_EQ(harness_reg(ECX), 0xC0C0C0C0u + pass) << pass;
    EXPECT_EQ(harness_reg(EDX), 0xD0D0D0D0u + pass) << pass;
    EXPECT_EQ(harness_reg(ESP), esp) << pass;
    EXPECT_EQ(mem_read32(snd::SOUND_MODULE_LOCKED), 1u) << pass;
    EXPECT_EQ(locks.size(), 7u) << pass;  // the code and six regions, the first time only
  }
}

TEST_F(SoundStartupTest, UnlockModuleReleasesTheSameRanges) {
  startup();
  locks.clear();
  call(snd::SND_UNLOCK_MODULE, {});
  // The code range and the six data ranges of the lock, in the same order.
  const std::vector<LockCall> expected = {
      {snd::UNLOCK_LINEAR_RANGE, 0x0042E15Cu, 0x0042EA2Du}, {snd::UNLOCK_REGION, 0x0055A8A8u, 64},
      {snd::UNLOCK_REGION, 0x0055A9E8u, 72},                {snd::UNLOCK_REGION, 0x0055A8E8u, 256},
      {snd::UNLOCK_REGION, 0x0055AA30u, 24},                {snd::UNLOCK_REGION, 0x00545280u, 4},
      {snd::UNLOCK_REGION, 0x0055AA48u, 4}};
  EXPECT_EQ(locks, expected);
  EXPECT_EQ(mem_read32(snd::SOUND_MODULE_LOCKED), 0u);
  locks.clear();
  call(snd::SND_UNLOCK_MODULE, {});
  EXPECT_TRUE(locks.empty());
}

// ---- the timer multiplexer ------------------------------------------------------

// Host model of the handler: per tick the accounting of every running slot,
// then the callbacks (unless locked) and at most one pass to the old handler.
struct TimerModel {
  std::array<uint32_t, 16> status{}, elapsed{}, period{}, pending{};
  std::array<int, 16> calls{};
  int passes = 0;
  void tick(uint32_t tick_us, bool locked) {
    for (int s = 0; s < 16; ++s) {
      if (status[s] != 2) continue;
      const uint32_t t = elapsed[s] + tick_us;
      if (t < period[s]) {
        elapsed[s] = t;
      } else {
        elapsed[s] = t - period[s];
        pending[s] += 1;
      }
    }
    if (!locked)
      for (int s = 0; s < 15; ++s) {
        calls[s] += static_cast<int>(pending[s]);
        pending[s] = 0;
      }
    if (pending[15]) {
      pending[15] -= 1;
      ++passes;
    }
  }
};

class SoundTimerTest : public SoundStartupTest {
 protected:
  void SetUp() override {
    SoundStartupTest::SetUp();
    startup();
  }
  void TearDown() override {
    set_port_read_handler({});
    SoundStartupTest::TearDown();
  }
  uint32_t start_timer(uint32_t callback, uint32_t hz, uint32_t user) {
    const uint32_t h = call(snd::PUBLIC_REGISTER_TIMER, {callback});
    call(snd::PUBLIC_SET_TIMER_USER, {h, user});
    call(snd::PUBLIC_SET_TIMER_FREQUENCY, {h, hz});
    call(snd::PUBLIC_START_TIMER, {h});
    return h;
  }
};

TEST_F(SoundTimerTest, RatesFollowTheSmallestPeriod) {
  for (uint32_t h = 0; h < 64; h += 4) harness_plant32(snd::TIMER_ELAPSED + h, 0x3333);
  std::vector<std::array<uint32_t, 3>> writes;
  set_port_write_watcher([&](uint32_t port, uint32_t value, uint32_t size) { writes.push_back({port, value, size}); });
  const uint32_t a = start_timer(CALLBACK_A, 60, 0xA0);
  set_port_write_watcher({});
  EXPECT_EQ(a, 0u);
  // Mode 36h, then the divisor's low and high byte, each a byte write.
  EXPECT_EQ(writes, (std::vector<std::array<uint32_t, 3>>{{0x43, 0x36, 1}, {0x40, 0xAF, 1}, {0x40, 0x4D, 1}}));
  for (uint32_t h = 0; h < 64; h += 4) EXPECT_EQ(slot(snd::TIMER_ELAPSED, h), 0u) << h;  // a new rate
  EXPECT_EQ(slot(snd::TIMER_PERIOD, a), 16666u);
  EXPECT_EQ(mem_read32(snd::TIMER_TICK_US), 16666u);
  EXPECT_EQ(mem_read32(snd::PIT_DIVISOR), 19887u);
  EXPECT_EQ(g_pit.divisor, 19887u);
  const uint32_t b = start_timer(CALLBACK_B, 200, 0xB0);
  EXPECT_EQ(b, 4u);
  EXPECT_EQ(mem_read32(snd::TIMER_TICK_US), 5000u);
  EXPECT_EQ(mem_read32(snd::PIT_DIVISOR), 5966u);
  // A period above 54924 for the smallest slot: divisor 0 with that tick.
  call(snd::PUBLIC_SET_TIMER_PERIOD, {a, 60000});
  call(snd::PUBLIC_SET_TIMER_PERIOD, {b, 70000});
  EXPECT_EQ(mem_read32(snd::TIMER_TICK_US), 54925u);
  call(snd::PUBLIC_SET_TIMER_PERIOD, {60, 80000});
  EXPECT_EQ(mem_read32(snd::TIMER_TICK_US), 60000u);
  EXPECT_EQ(mem_read32(snd::PIT_DIVISOR), 0u);
  // 3 Hz: 333333 microseconds.
  call(snd::PUBLIC_SET_TIMER_FREQUENCY, {b, 3});
  EXPECT_EQ(slot(snd::TIMER_PERIOD, b), 333333u);
  // 54924 is still converted: 65541, of which the PIT takes the low word.
  call(snd::PUBLIC_SET_TIMER_PERIOD, {a, 54924});
  EXPECT_EQ(mem_read32(snd::TIMER_TICK_US), 54924u);
  EXPECT_EQ(mem_read32(snd::PIT_DIVISOR), 65541u);
  EXPECT_EQ(g_pit.divisor, 5u);
  // 40000 microseconds: divisor 47732 (BA74h), a high byte with its top bit set.
  call(snd::PUBLIC_SET_TIMER_PERIOD, {a, 40000});
  EXPECT_EQ(mem_read32(snd::PIT_DIVISOR), 47732u);
  EXPECT_EQ(g_pit.divisor, 47732u);
}

TEST_F(SoundTimerTest, CallbacksAndPassesOnFollowTheModelOverManyTicks) {
  TimerModel model;
  model.status[15] = 2;
  model.period[15] = 54925;
  start_timer(CALLBACK_A, 60, 0xA0);
  model.status[0] = 2;
  model.period[0] = 16666;
  // Slot 15 alone with the 60 Hz timer: the fourth tick passes on first.
  for (int i = 0; i < 4; ++i) {
    tick();
    model.tick(16666, false);
    EXPECT_EQ(g_units.old_handler, i == 3 ? 1 : 0) << i;
  }
  EXPECT_EQ(slot(snd::TIMER_ELAPSED, 60), 11739u);
  start_timer(CALLBACK_B, 200, 0xB0);
  model.status[1] = 2;
  model.period[1] = 5000;
  model.elapsed = {};  // a new rate restarts every elapsed time
  // A period one above three ticks: its elapsed time meets the period less one.
  const uint32_t c = call(snd::PUBLIC_REGISTER_TIMER, {CALLBACK_B});
  ASSERT_EQ(c, 8u);
  call(snd::PUBLIC_SET_TIMER_PERIOD, {c, 15001});
  call(snd::PUBLIC_START_TIMER, {c});
  model.status[2] = 2;
  model.period[2] = 15001;
  for (int i = 0; i < 97; ++i) {
    tick();
    model.tick(5000, false);
    ASSERT_EQ(g_units.count_b, model.calls[1] + model.calls[2]) << i;
  }
  EXPECT_EQ(g_units.count_a, model.calls[0]);
  EXPECT_EQ(g_units.count_b, model.calls[1] + model.calls[2]);
  EXPECT_EQ(g_units.old_handler, model.passes);
  EXPECT_GT(model.passes, 5);
  for (uint32_t s = 0; s < 16; ++s) {
    EXPECT_EQ(slot(snd::TIMER_ELAPSED, 4 * s), model.elapsed[s]) << s;
    EXPECT_EQ(slot(snd::TIMER_PENDING, 4 * s), model.pending[s]) << s;
  }
  for (uint32_t arg : g_units.arguments_a) ASSERT_EQ(arg, 0xA0u);
  EXPECT_EQ(mem_read32(snd::TIMER_INTERRUPT_DEPTH), 0u);
  // Setting the same smallest period again keeps the elapsed times.
  const uint32_t before = slot(snd::TIMER_ELAPSED, 60);
  call(snd::PUBLIC_SET_TIMER_PERIOD, {4, 5000});
  EXPECT_EQ(slot(snd::TIMER_ELAPSED, 60), before);
}

TEST_F(SoundTimerTest, LockHoldsCallbacksBackAndTheNextTickMakesThemAll) {
  start_timer(CALLBACK_A, 200, 0xA0);
  harness_plant32(snd::TIMER_LOCK_COUNT, 1);
  for (int i = 0; i < 9; ++i) tick();
  EXPECT_EQ(g_units.count_a, 0);
  EXPECT_EQ(slot(snd::TIMER_PENDING, 0), 9u);
  harness_plant32(snd::TIMER_LOCK_COUNT, 0);
  tick();
  EXPECT_EQ(g_units.count_a, 10);
  EXPECT_EQ(slot(snd::TIMER_PENDING, 0), 0u);
  // The count is signed: below 0 holds nothing back.
  harness_plant32(snd::TIMER_LOCK_COUNT, 0xFFFFFFFFu);
  tick();
  EXPECT_EQ(g_units.count_a, 11);
}

TEST_F(SoundTimerTest, ATickDuringACallbackIsOnlyAcknowledged) {
  start_timer(CALLBACK_NESTED, 200, 0);
  g_units.nested_tick = true;
  const uint32_t elapsed_before = slot(snd::TIMER_ELAPSED, 60);
  std::vector<std::array<uint32_t, 3>> writes;
  set_port_write_watcher([&](uint32_t port, uint32_t value, uint32_t size) { writes.push_back({port, value, size}); });
  tick();
  set_port_write_watcher({});
  // Each tick ends its interrupt with the byte 20h to port 20h, and nothing else.
  EXPECT_EQ(writes, (std::vector<std::array<uint32_t, 3>>{{0x20, 0x20, 1}, {0x20, 0x20, 1}}));
  EXPECT_EQ(g_units.count_nested, 1);
  EXPECT_EQ(g_units.nested_depth_seen, 1u);
  // One tick counted, not two.
  EXPECT_EQ(slot(snd::TIMER_ELAPSED, 60), elapsed_before + 5000);
  EXPECT_EQ(slot(snd::TIMER_PENDING, 0), 0u);
  EXPECT_EQ(mem_read32(snd::TIMER_INTERRUPT_DEPTH), 0u);
  EXPECT_EQ(g_pic.isr, 0);
  tick();
  EXPECT_EQ(g_units.count_nested, 2);
}

TEST_F(SoundTimerTest, HandlerKeepsTheInterruptedRegistersAndStack) {
  start_timer(CALLBACK_A, 200, 0xA0);
  const uint32_t values[8] = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u, 0, 0x66666666u, 0x77777777u, 0x88888888u};
  for (int r = 0; r < 8; ++r)
    if (r != ESP) harness_set_reg(static_cast<GuestReg>(r), values[r]);
  const uint32_t esp = harness_reg(ESP);
  const uint16_t ss = g_cpu.seg_sel[SEG_SS];
  load_segment(SEG_DS, PSP_SELECTOR);  // the interrupted code's own data segment
  load_segment(SEG_ES, PSP_SELECTOR);
  harness_plant32(snd::SOUND_SERVICE_BUSY, 0);  // the driver service's flag behind the saved stack
  for (int i = 0; i < 12; ++i) {  // some of them pass on to the old handler
    g_cpu.df = 1;  // the interrupted code's direction flag
    tick();
    ASSERT_EQ(g_cpu.df, 1u) << i;
    for (int r = 0; r < 8; ++r) {
      if (r != ESP) {
        ASSERT_EQ(harness_reg(static_cast<GuestReg>(r)), values[r]) << r << " tick " << i;
      }
    }
    ASSERT_EQ(harness_reg(ESP), esp);
    ASSERT_EQ(g_cpu.seg_sel[SEG_SS], ss);
    ASSERT_EQ(g_cpu.seg_sel[SEG_DS], PSP_SELECTOR);
    ASSERT_EQ(g_cpu.seg_sel[SEG_ES], PSP_SELECTOR);
  }
  // The callbacks ran with the library's data selector in DS and ES.
  EXPECT_GT(g_units.count_a, 0);
  EXPECT_EQ(g_units.data_selectors_a, std::vector<uint16_t>(2 * g_units.count_a, DATA_SELECTOR));
  // ... with DF clear and interrupts enabled.
  EXPECT_EQ(g_units.flags_a, std::vector<uint32_t>(g_units.count_a, 0x200u));
  EXPECT_EQ(g_units.old_handler, 1);
  EXPECT_EQ(g_units.old_handler_cs, CODE_SELECTOR);
  EXPECT_EQ(mem_read32(snd::SOUND_SERVICE_BUSY), 0u);  // entered through the saved selector
}

// The handler goes back to the stack whose SS it saved on this tick. A stale
// word in the save slot (and in the bytes before the saved ESP) is a selector
// with a base of its own, under which lies a copy of the interrupted stack
// with another EBX: loading it instead would pop that EBX.
TEST_F(SoundTimerTest, HandlerReturnsThroughTheSsItSavedOnThisTick) {
  // The runtime delivers the tick on its locked stack, selector 0017h; the
  // stale selector differs from it only in its high byte. Two callbacks a
  // tick take it as their argument: pushed on the handler's own stack below
  // the save slot, it must not land there.
  constexpr uint16_t kStale = 0x0100 | LOCKED_STACK_SELECTOR;
  start_timer(CALLBACK_A, 200, kStale);
  start_timer(CALLBACK_B, 200, kStale);
  const uint32_t values[8] = {0x1234ABCDu, 0x2345BCDEu, 0x3456CDEFu, 0x4567DEF0u, 0, 0x6789F012u, 0x789A0123u, 0x89AB1234u};
  for (int r = 0; r < 8; ++r)
    if (r != ESP) harness_set_reg(static_cast<GuestReg>(r), values[r]);
  const uint32_t esp = harness_reg(ESP);
  tick();  // the frame the handler pushes on the locked stack stays there afterwards
  constexpr uint32_t kBase = 0x00100000u;
  g_descriptors[kStale >> 3] = SegmentDescriptor{kBase, 0xFFFFFFFFu, 1};
  for (uint32_t a = LOCKED_STACK_TOP - 256; a < LOCKED_STACK_TOP + 4; a += 4) {
    const uint32_t v = mem_read32(a);
    mem_write32(kBase + a, v == values[EBX] ? 0x0BADF00Du : v);
  }
  for (int i = 0; i < 12; ++i) {  // some of them pass on to the old handler
    harness_plant16(snd::TIMER_SAVED_SS, kStale);
    harness_plant16(snd::TIMER_SAVED_SS + 2, kStale);
    tick();
    for (int r = 0; r < 8; ++r) {
      if (r != ESP) {
        ASSERT_EQ(harness_reg(static_cast<GuestReg>(r)), values[r]) << r << " tick " << i;
      }
    }
    ASSERT_EQ(harness_reg(ESP), esp) << i;
  }
  EXPECT_GT(g_units.count_a, 1);
  EXPECT_EQ(g_units.count_b, g_units.count_a);
  EXPECT_EQ(g_units.old_handler, 1);
}

TEST_F(SoundTimerTest, RegisterTakesFreeSlotsUpTo14ThenFails) {
  for (uint32_t h = 0; h < 60; h += 4) ASSERT_EQ(call(snd::PUBLIC_REGISTER_TIMER, {CALLBACK_B}), h);
  EXPECT_EQ(call(snd::PUBLIC_REGISTER_TIMER, {CALLBACK_B}), 0xFFFFFFFFu);
  call(snd::PUBLIC_RELEASE_TIMER, {24});
  call(snd::PUBLIC_START_TIMER, {24});  // a free slot is not started
  EXPECT_EQ(slot(snd::TIMER_STATUS, 24), 0u);
  EXPECT_EQ(call(snd::PUBLIC_REGISTER_TIMER, {CALLBACK_A}), 24u);
  // Releasing handle -1 stores nothing: all six slot arrays stay as they were
  // (slot 15's callback, which a dword at status - 1 would reach, planted
  // with a non-zero top byte), every registered slot still at 1.
  harness_plant32(snd::TIMER_CALLBACK + 60, 0x7F380090u);
  const auto slot_arrays = [] {
    std::vector<uint32_t> words;
    for (uint32_t a = snd::TIMER_CALLBACK; a < snd::TIMER_CALLBACK + 6 * 64; a += 4) words.push_back(mem_read32(a));
    return words;
  };
  const std::vector<uint32_t> before = slot_arrays();
  call(snd::CORE_RELEASE_TIMER, {0xFFFFFFFFu});
  EXPECT_EQ(slot_arrays(), before);
  for (uint32_t h = 0; h < 60; h += 4) EXPECT_EQ(slot(snd::TIMER_STATUS, h), 1u) << h;
  // User value: the previous one back; handle -1 stores nothing.
  EXPECT_EQ(call(snd::PUBLIC_SET_TIMER_USER, {8, 0x00601234u}), 0u);
  EXPECT_EQ(call(snd::PUBLIC_SET_TIMER_USER, {8, 0x5678}), 0x00601234u);
  harness_set_reg(EAX, 0xCAFE);
  EXPECT_EQ(call(snd::CORE_SET_TIMER_USER, {0xFFFFFFFFu, 9}), 0xCAFEu);
  // Start moves 1 to 2 only.
  call(snd::PUBLIC_START_TIMER, {8});
  EXPECT_EQ(slot(snd::TIMER_STATUS, 8), 2u);
  harness_plant32(snd::TIMER_STATUS + 12, 0);
  call(snd::PUBLIC_START_TIMER, {12});
  EXPECT_EQ(slot(snd::TIMER_STATUS, 12), 0u);
  // A new period restarts the slot's count, also where the rate stays (the
  // smallest period, 0 of the other registered slots, is the rate already).
  call(snd::PUBLIC_SET_TIMER_PERIOD, {8, 50000});
  harness_plant32(snd::TIMER_ELAPSED + 8, 999);
  call(snd::PUBLIC_SET_TIMER_PERIOD, {8, 60000});
  EXPECT_EQ(slot(snd::TIMER_PERIOD, 8), 60000u);
  EXPECT_EQ(slot(snd::TIMER_ELAPSED, 8), 0u);
  // Every core took the timer lock and gave it back: ticks still call back.
  EXPECT_EQ(mem_read32(snd::TIMER_LOCK_COUNT), 0u);
}

// The frequency's core hands the period on through the traced public entry,
// which need not keep EBX; the core keeps it all the same.
TEST_F(SoundTimerTest, FrequencyGoesThroughThePublicSetPeriodAndKeepsEbx) {
  std::vector<std::pair<uint32_t, uint32_t>> periods;
  harness_stub(snd::PUBLIC_SET_TIMER_PERIOD, [&] { periods.push_back({argument(0), argument(1)}); });
  harness_set_reg(EBX, 0xB0B0B0B0u);
  call(snd::CORE_SET_TIMER_FREQUENCY, {8, 60});
  call(snd::CORE_SET_TIMER_FREQUENCY, {4, 1});
  EXPECT_EQ(periods, (std::vector<std::pair<uint32_t, uint32_t>>{{8, 16666}, {4, 1000000}}));
  EXPECT_EQ(harness_reg(EBX), 0xB0B0B0B0u);
  EXPECT_EQ(mem_read32(snd::TIMER_LOCK_COUNT), 0u);
}

TEST_F(SoundTimerTest, FrequencyZeroIsTheDivisionFault) {
  EXPECT_EXIT(call(snd::CORE_SET_TIMER_FREQUENCY, {0, 0}), testing::ExitedWithCode(1), "trap at 0042E070: div0");
}

// ---- driver call, vectors, retrace wait ----------------------------------------------

class SoundDriverCallTest : public SoundTest {
 protected:
  struct RealModeCall {
    uint32_t ax, bx, cx, dx, si, di, flags, es, ds, sp, ss;
    uint32_t bl, ecx;
  };
  std::vector<RealModeCall> calls;
  uint16_t answer[6] = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666};  // AX BX CX DX SI DI

  void SetUp() override {
    SoundTest::SetUp();
    set_interrupt_handler([this](uint32_t vector, uint32_t) {
      ASSERT_EQ(vector, 0x31u);
      ASSERT_EQ(g_cpu.regs[EAX] & 0xFFFF, 0x0300u);
      const uint32_t s = linear(SEG_ES, g_cpu.regs[EDI]);
      calls.push_back({mem_read16(s + 0x1C), mem_read16(s + 0x10), mem_read16(s + 0x18), mem_read16(s + 0x14),
                       mem_read16(s + 0x04), mem_read16(s + 0x00), mem_read16(s + 0x20), mem_read16(s + 0x22),
                       mem_read16(s + 0x24), mem_read16(s + 0x2E), mem_read16(s + 0x30),
                       g_cpu.regs[EBX] & 0xFFFF, g_cpu.regs[ECX]});
      const uint32_t offsets[6] = {0x1C, 0x10, 0x18, 0x14, 0x04, 0x00};
      for (int i = 0; i < 6; ++i) mem_write16(s + offsets[i], answer[i]);
    });
    harness_plant32(DRIVER + 8, IMAGE);
    harness_plant16(IMAGE + 50, 0x0007);
  }
  static constexpr uint32_t DRIVER = 0x00600000u, IMAGE = 0x00610000u, IN = 0x00620000u, OUT = 0x00620100u;
};

TEST_F(SoundDriverCallTest, RegistersInAndOut) {
  const uint16_t input[6] = {0xAAAA, 0xBBBB, 0x0C0C, 0x0D0D, 0x0E0E, 0x0F0F};
  for (int i = 0; i < 6; ++i) harness_plant16(IN + 2 * i, input[i]);
  for (int i = 0; i < 6; ++i) harness_plant16(OUT + 2 * i, 0x9999);
  harness_set_flags(0x0202);
  harness_set_reg(EBX, 0xB1);
  harness_set_reg(ESI, 0x51);
  harness_set_reg(EDI, 0xD1);
  // The register record is built on the stack: what the stack held counts for none of it.
  for (uint32_t k = 1; k <= 0x200; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 0x5A);
  EXPECT_EQ(call(snd::PUBLIC_CALL_DRIVER, {DRIVER, 0x10401, IN, OUT}), 0x1111u);
  ASSERT_EQ(calls.size(), 1u);
  const RealModeCall& c = calls[0];
  EXPECT_EQ(c.ax, 0x0401u);
  EXPECT_EQ(c.bx, 0x0007u);
  EXPECT_EQ(c.cx, 0x0C0Cu);
  EXPECT_EQ(c.dx, 0x0D0Du);
  EXPECT_EQ(c.si, 0x0E0Eu);
  EXPECT_EQ(c.di, 0x0F0Fu);
  EXPECT_EQ(c.flags & 0x0602, 0x0202u);
  EXPECT_EQ(c.es, 0u);
  EXPECT_EQ(c.ds, 0u);
  EXPECT_EQ(c.sp, 0u);
  EXPECT_EQ(c.ss, 0u);
  EXPECT_EQ(c.bl, 0x66u);
  EXPECT_EQ(c.ecx, 0u);
  const uint16_t expected_out[6] = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(mem_read16(OUT + 2 * i), expected_out[i]) << i;
  EXPECT_EQ(mem_read32(snd::TIMER_LOCK_COUNT), 0u);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
}

TEST_F(SoundDriverCallTest, NoRecordsAndASignExtendedResult) {
  answer[0] = 0xFFFF;
  harness_set_flags(0x0002);
  const uint16_t es = g_cpu.seg_sel[SEG_ES];
  for (uint32_t k = 1; k <= 0x200; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 0x5A);
  for (uint32_t a = 0; a < 16; a += 4) harness_plant32(a, 0x5A5A5A5Au);  // no record: nothing written at 0
  EXPECT_EQ(call(snd::PUBLIC_CALL_DRIVER, {DRIVER, 0x0300, 0, 0}), 0xFFFFFFFFu);
  for (uint32_t a = 0; a < 16; a += 4) EXPECT_EQ(mem_read32(a), 0x5A5A5A5Au) << a;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].ax, 0x0300u);
  EXPECT_EQ(calls[0].bx, 7u);
  EXPECT_EQ(calls[0].cx | calls[0].dx | calls[0].si | calls[0].di, 0u);
  EXPECT_EQ(calls[0].es | calls[0].ds | calls[0].sp | calls[0].ss, 0u);
  EXPECT_EQ(calls[0].flags & 0x0200, 0u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_ES], es);
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], DATA_SELECTOR);
}

TEST_F(SoundTest, RealModeVectorsAndTheIrqRestore) {
  std::vector<std::vector<uint32_t>> dpmi;
  set_interrupt_handler([&](uint32_t vector, uint32_t address) {
    dpmi.push_back({vector, address, g_cpu.regs[EAX] & 0xFFFF, g_cpu.regs[EBX] & 0xFF, g_cpu.regs[ECX] & 0xFFFF,
                    g_cpu.regs[EDX]});
    if (vector == 0x31 && (g_cpu.regs[EAX] & 0xFFFF) == 0x0200) {
      set_low16(ECX, 0xC802);
      g_cpu.regs[EDX] = 0x00018123u;  // DX answers; the high word is not part of it
    }
    if (vector == 0x21) {
      g_cpu.regs[EBX] = 0x999;
      load_segment(SEG_ES, 0x0017);
    }
  });
  harness_set_reg(EBX, 0x0B0B0B0Bu);
  EXPECT_EQ(call(snd::PUBLIC_GET_REAL_MODE_VECTOR, {0x66}), 0xC8028123u);
  EXPECT_EQ(harness_reg(EBX), 0x0B0B0B0Bu);
  ASSERT_EQ(dpmi.size(), 2u);
  EXPECT_EQ(dpmi[0], (std::vector<uint32_t>{0x31, 0x0042DA46u, 0x0200, 0x66, dpmi[0][4], dpmi[0][5]}));
  EXPECT_EQ(dpmi[1][0], 0x21u);
  EXPECT_EQ(dpmi[1][2], 0x3566u);
  dpmi.clear();
  call(snd::PUBLIC_SET_REAL_MODE_VECTOR, {0x66, 0x1234D679u});
  ASSERT_EQ(dpmi.size(), 1u);
  EXPECT_EQ(dpmi[0], (std::vector<uint32_t>{0x31, 0x0042DA81u, 0x0201, 0x66, 0x1234, 0xD679}));
  // Nothing hooked: nothing happens, whatever the IRQ.
  dpmi.clear();
  harness_plant32(snd::IRQ_HOOK_NUMBER, 0xFFFFFFFFu);
  call(snd::PUBLIC_RESTORE_IRQ_VECTOR, {9});
  call(snd::PUBLIC_RESTORE_IRQ_VECTOR, {0xFFFFFFFFu});
  EXPECT_TRUE(dpmi.empty());
  // IRQ 9 hooked: vector 71h back; another IRQ leaves it.
  harness_plant32(snd::IRQ_HOOK_NUMBER, 9);
  harness_plant16(snd::IRQ_HOOK_OLD_SELECTOR, 0x0027);
  harness_plant32(snd::IRQ_HOOK_OLD_OFFSET, 0x00401234u);
  call(snd::PUBLIC_RESTORE_IRQ_VECTOR, {5});
  EXPECT_TRUE(dpmi.empty());
  call(snd::PUBLIC_RESTORE_IRQ_VECTOR, {9});
  ASSERT_EQ(dpmi.size(), 1u);
  EXPECT_EQ(dpmi[0], (std::vector<uint32_t>{0x31, 0x0042DD26u, 0x0205, 0x71, 0x0027, 0x00401234u}));
  EXPECT_EQ(mem_read32(snd::IRQ_HOOK_NUMBER), 0xFFFFFFFFu);
  // The first and the second controller on each side of their border.
  for (const auto& [irq, vector] : {std::pair{3u, 0x0Bu}, std::pair{7u, 0x0Fu}, std::pair{8u, 0x70u},
                                    std::pair{0u, 0x08u}, std::pair{15u, 0x77u}}) {
    dpmi.clear();
    harness_plant32(snd::IRQ_HOOK_NUMBER, irq);
    call(snd::PUBLIC_RESTORE_IRQ_VECTOR, {irq});
    ASSERT_EQ(dpmi.size(), 1u) << irq;
    EXPECT_EQ(dpmi[0][3], vector) << irq;
  }
}

TEST_F(SoundTest, InterruptFlagPairAndUntracedEntries) {
  harness_set_flags(0x0202);
  const uint32_t saved = call(snd::PUBLIC_DISABLE_INTERRUPTS, {});
  EXPECT_EQ(saved & 0x200, 0x200u);
  EXPECT_EQ(g_cpu.if_flag, 0u);
  harness_set_reg(EAX, 0x4321);
  call(snd::PUBLIC_RESTORE_INTERRUPTS, {saved | 0x400});
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(g_cpu.df, 1u);
  EXPECT_EQ(harness_reg(EAX), 0x4321u);
  g_cpu.df = 0;
  // The lock pair keeps the carry and every register.
  harness_plant32(snd::TIMER_LOCK_COUNT, 0);
  harness_set_flags(0x0203);
  call(snd::PUBLIC_TIMER_LOCK, {});
  EXPECT_EQ(mem_read32(snd::TIMER_LOCK_COUNT), 1u);
  EXPECT_EQ(harness_flags() & 1, 1u);
  call(snd::PUBLIC_TIMER_UNLOCK, {});
  EXPECT_EQ(mem_read32(snd::TIMER_LOCK_COUNT), 0u);
  EXPECT_EQ(harness_flags() & 1, 1u);
  harness_plant32(snd::TIMER_INTERRUPT_DEPTH, 3);
  EXPECT_EQ(call(snd::PUBLIC_IN_TIMER_INTERRUPT, {}), 3u);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
}

// The input status port answered from a script (the CRT controller at 3B4h,
// so 3BAh), one status byte a read; the timer ticks when the script says so,
// at reads after which the wait idles, so that the tick reaches the handler
// before the next read. The clock makes neither ticks nor frames.
TEST_F(SoundTimerTest, WaitRetracesEndsAfterTwoWithCallbacksMeanwhile) {
  start_timer(CALLBACK_A, 200, 0xA0);
  g_pit.next_tick_ms = 1e12;
  next_frame_ms = 1e12;
  g_pit.pending_ticks = 0;
  harness_plant16(0x0463, 0x03B4);
  harness_plant16(0x0465, 0x2929);  // only the low word names the port
  struct Read {
    uint8_t status;
    bool tick;
  };
  // Bit 3 is the retrace; the other bits differ from it both ways. Retrace
  // ends at reads 5 and 8; after them come a third retrace and its end.
  constexpr Read kScript[] = {{0xF7, true}, {0x01, false}, {0x09, false}, {0x08, true},
                              {0xFF, false}, {0x00, false}, {0x30, true}, {0x0F, false},
                              {0x77, false}, {0x08, false}, {0x00, false}};
  std::vector<uint32_t> ports;
  std::vector<int> counts_seen;  // count_a at each read
  set_port_read_handler([&](uint32_t port, uint32_t size) -> std::optional<uint32_t> {
    EXPECT_EQ(size, 1u);
    const size_t n = ports.size();
    ports.push_back(port);
    counts_seen.push_back(g_units.count_a);
    if (n >= std::size(kScript)) return 0x08;  // a wait past the script never ends
    if (kScript[n].tick) g_pit.pending_ticks += 1;
    return kScript[n].status;
  });
  harness_set_flags(0x0202);
  // A count of 0 returns at once.
  call(snd::PUBLIC_WAIT_RETRACES, {0}, 40);
  EXPECT_TRUE(ports.empty());
  const int b = g_units.count_a;
  call(snd::PUBLIC_WAIT_RETRACES, {2}, 2000);
  EXPECT_EQ(ports, std::vector<uint32_t>(9, 0x3BAu));
  // One callback a tick (a 5 ms timer at a 5 ms rate), each before the next read.
  EXPECT_EQ(counts_seen, (std::vector<int>{b, b + 1, b + 1, b + 1, b + 2, b + 2, b + 2, b + 3, b + 3}));
  EXPECT_EQ(g_units.count_a, b + 3);
  EXPECT_EQ(g_pit.pending_ticks, 0);
  EXPECT_EQ(g_pic.isr, 0);
  EXPECT_EQ(mem_read32(snd::TIMER_INTERRUPT_DEPTH), 0u);
}

TEST_F(SoundTest, InterruptRequestStubEntriesTrap) {
  for (uint32_t a : {0x0042DA88u, 0x0042DA8Fu, 0x0042DA9Eu, 0x0042DAA4u, 0x0042DABAu, 0x0042DAC4u, 0x0042DACBu}) {
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "trap at %08X", a);
    EXPECT_EXIT(harness_call(a), testing::ExitedWithCode(1), pattern) << std::hex << a;
  }
}

}  // namespace
}  // namespace sound_test
