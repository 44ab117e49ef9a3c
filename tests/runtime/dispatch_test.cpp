// The dispatch loop's stop-time work, interrupt delivery and locked stacks.
#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/machine.h"
#include "runtime/ports.h"
#include "support/guest_harness.h"
#include "support/sound_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t INTERRUPTED_EIP = 0x00412345u;
constexpr uint32_t MAIN_ESP = 0x0055D140u;
constexpr double FAR_FUTURE_MS = 1e12;

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    // Nothing due unless a test makes it due.
    g_pit.next_tick_ms = FAR_FUTURE_MS;
    next_frame_ms = FAR_FUTURE_MS;
    last_poll_ms = runtime_ms();
    stress_mode = STRESS_OFF;
  }
  void hook(uint32_t vector, uint32_t offset) { g_pm_vectors[vector] = PmVector{CODE_SELECTOR, offset}; }
};

TEST(TimerTicks, CountingKeepsAtMostFourAndNeverFallsBehind) {
  const double period = timer_period_ms(0x10000, false);
  EXPECT_NEAR(period, 54.925, 0.001);
  EXPECT_NEAR(timer_period_ms(0x4DAE, true), 2.0833, 0.0005);

  struct Case { double stall_ms; int32_t pending_before; int32_t pending_after; };
  const Case cases[] = {{1000.0, 0, 4}, {0.0, 0, 1}, {60.0, 0, 2}, {60.0, 3, 4}, {-1.0, 2, 2}};
  for (const Case& c : cases) {
    const double now = 5000.0;
    double next = now - c.stall_ms;
    int32_t pending = c.pending_before;
    count_timer_ticks(now, period, &next, &pending);
    EXPECT_EQ(pending, c.pending_after) << c.stall_ms;
    EXPECT_GT(next, now);
    EXPECT_LE(next, now + period);
  }
}

TEST_F(DispatchTest, StallCountsFourTicksAndIfZeroDeliversNothing) {
  g_pit.next_tick_ms = runtime_ms() - 1000.0;
  g_cpu.if_flag = 0;
  hook(0x08, 0x00390100u);
  EXPECT_EQ(stop_time_work(INTERRUPTED_EIP), INTERRUPTED_EIP);
  EXPECT_EQ(g_pit.pending_ticks, 4);
  const double now = runtime_ms();
  EXPECT_LT(g_pit.next_tick_ms - now, timer_period_ms(0x10000, false));
  EXPECT_EQ(g_cpu.regs[ESP], MAIN_ESP);
  EXPECT_EQ(g_pic.isr, 0);
}

// A busy host may hold the test between its clock readings; the timing
// checks below judge only a try whose calls came back within the period that
// decides them, and try again otherwise.
constexpr int TRIES = 50;

TEST_F(DispatchTest, StressModeIsDecidedAtTheFirstStop) {
  g_pit.divisor = 0x4DAE;
  const double stress_period = timer_period_ms(0x4DAE, true);
  double took = 0.0;
  for (int attempt = 0; attempt < TRIES; ++attempt) {
    setenv("VX9_STRESS", "1", 1);
    stress_mode = STRESS_UNDECIDED;
    const double before = runtime_ms() - 0.001;
    g_pit.next_tick_ms = before;
    g_pit.pending_ticks = 0;
    g_cpu.if_flag = 0;
    stop_time_work(INTERRUPTED_EIP);
    took = runtime_ms() - before;
    unsetenv("VX9_STRESS");
    EXPECT_EQ(stress_mode, STRESS_ON);
    if (took >= stress_period) continue;  // more than one period passed: not judged
    // One tick counted, the next one an eighth of the 60 Hz period on.
    EXPECT_EQ(g_pit.pending_ticks, 1);
    EXPECT_NEAR(g_pit.next_tick_ms - before, 2.0833, 0.0005);

    stress_mode = STRESS_UNDECIDED;
    stop_time_work(INTERRUPTED_EIP);
    EXPECT_EQ(stress_mode, STRESS_OFF);
    return;
  }
  GTEST_SKIP() << "the host held every one of " << TRIES << " stops past one " << stress_period
               << " ms timer period (the last took " << took << " ms)";
}

TEST_F(DispatchTest, UnhookedTimerCountsBiosTickThenEntersHook1C) {
  hook(0x1C, 0x00390200u);
  g_pit.pending_ticks = 2;
  harness_plant32(BIOS_TICK_COUNT_ADDRESS, 41);
  EXPECT_EQ(stop_time_work(INTERRUPTED_EIP), 0x00390200u);
  EXPECT_EQ(mem_read32(BIOS_TICK_COUNT_ADDRESS), 42u);
  EXPECT_EQ(g_pit.pending_ticks, 1);
  EXPECT_EQ(g_pic.isr, 0);  // no in-service bit for 1Ch
  EXPECT_EQ(g_cpu.if_flag, 0u);
  EXPECT_EQ(mem_read32(LOCKED_STACK_TOP), INTERRUPTED_EIP);

  // Neither vector hooked: only the BIOS count moves; the guest goes on.
  harness_reset();
  g_pit.next_tick_ms = FAR_FUTURE_MS;
  next_frame_ms = FAR_FUTURE_MS;
  g_pit.pending_ticks = 1;
  EXPECT_EQ(stop_time_work(INTERRUPTED_EIP), INTERRUPTED_EIP);
  EXPECT_EQ(mem_read32(BIOS_TICK_COUNT_ADDRESS), 1u);
  EXPECT_EQ(g_cpu.if_flag, 1u);
}

std::vector<int> real_mode_calls;
uint8_t isr_during_call;
int record_real_mode_call(int vector, int irq) {
  real_mode_calls.push_back(vector);
  real_mode_calls.push_back(irq);
  isr_during_call = g_pic.isr;
  return 1;
}

TEST_F(DispatchTest, KeyboardInRealModeThenIrq5InTheSameStop) {
  g_runtime_hooks.call_real_mode_vector = record_real_mode_call;
  real_mode_calls.clear();
  hook(0x0D, 0x00390300u);
  inject_scancode(0x1E, 1);
  g_pic.master_imr = 0;
  raise_irq(5);
  g_cpu.stop_flag.store(0);
  EXPECT_EQ(stop_time_work(INTERRUPTED_EIP), 0x00390300u);
  EXPECT_EQ(real_mode_calls, (std::vector<int>{0x09, 1}));
  EXPECT_EQ(isr_during_call, 0x02);
  EXPECT_EQ(key_latch, 0x1E);
  EXPECT_TRUE(key_ring_empty(g_key_ring));
  EXPECT_EQ(g_pic.irr & 0x20, 0);
  EXPECT_EQ(g_pic.isr, 0x20);

  // IRQ 5 with its vector unhooked goes to the real-mode handler as well.
  harness_reset();
  g_runtime_hooks.call_real_mode_vector = record_real_mode_call;
  real_mode_calls.clear();
  g_pit.next_tick_ms = next_frame_ms = FAR_FUTURE_MS;
  g_pic.master_imr = 0;
  raise_irq(5);
  EXPECT_EQ(stop_time_work(INTERRUPTED_EIP), INTERRUPTED_EIP);
  EXPECT_EQ(real_mode_calls, (std::vector<int>{0x0D, 5}));
  EXPECT_EQ(isr_during_call, 0x20);
  EXPECT_EQ(g_pic.isr, 0);
  EXPECT_EQ(g_pic.irr, 0);
}

TEST_F(DispatchTest, Irq5WaitsWhileLowerLinesAreInServiceOrMasked) {
  hook(0x0D, 0x00390300u);
  struct Case { uint8_t isr, imr; bool delivered; };
  const Case cases[] = {{0x01, 0, false}, {0x02, 0, false}, {0x04, 0, false}, {0x08, 0, false},
                        {0x10, 0, false}, {0x20, 0, false}, {0x40, 0, true},  {0x80, 0, true},
                        {0x00, 0x20, false}, {0x00, 0xB8, false}, {0x00, 0x00, true}};
  for (const Case& c : cases) {
    SetUp();
    hook(0x0D, 0x00390300u);
    g_pic.isr = c.isr;
    g_pic.master_imr = c.imr;
    g_pic.irr = 0x20;
    const uint32_t eip = stop_time_work(INTERRUPTED_EIP);
    EXPECT_EQ(eip == 0x00390300u, c.delivered) << int(c.isr) << " " << int(c.imr);
    EXPECT_EQ((g_pic.irr & 0x20) == 0, c.delivered);
  }
}

// The card's IRQ 5 at each block end of an auto-initialised transfer: taken
// by the hooked handler, acknowledged at the card and with a non-specific
// EOI on port 20h, the handler's IRETD back through the locked stack; the
// next block end is taken again, and nothing is taken in between.
TEST_F(DispatchTest, Irq5TakenEoiAndTakenAgainAtTheNextBlockEnd) {
  constexpr uint32_t handler = 0x00390300u;
  hook(0x0D, handler);
  g_sb16 = Sb16Dsp{};
  g_dma = DmaState{};
  g_pic.master_imr = 0xB8 & ~0x20;
  program_dma8(0x40000, 8, true);
  dsp_write({0x48, 0x03, 0x00, 0x1C});  // blocks of 4 frames
  for (int block = 0; block < 3; ++block) {
    SCOPED_TRACE(block);
    int16_t left = 0, right = 0;
    for (int frame = 0; frame < 3; ++frame) sb16_dma_fetch_frame(&left, &right);
    ASSERT_EQ(stop_time_work(INTERRUPTED_EIP), INTERRUPTED_EIP) << "taken before the block's end";
    EXPECT_EQ(sb16_dma_fetch_frame(&left, &right), 0);
    ASSERT_EQ(stop_time_work(INTERRUPTED_EIP), handler);
    EXPECT_EQ(g_pic.isr, 0x20);
    // The handler: acknowledge at the card, EOI, IRETD.
    sb16_port_read(0x22E);
    port_out(0x20, 0x20, 1);
    EXPECT_EQ(g_pic.isr, 0);
    const uint32_t eip = guest_pop32();
    load_segment(SEG_CS, static_cast<uint16_t>(guest_pop32()));
    set_eflags(guest_pop32());
    ASSERT_EQ(eip, LOCKED_STACK_RETURN_EIP);
    g_cpu.stop_flag.store(0);  // the return alone, no stop-time work
    EXPECT_EQ(dispatch_step(eip), INTERRUPTED_EIP);
    EXPECT_EQ(locked_stack_depth, 0);
    EXPECT_EQ(g_cpu.regs[ESP], MAIN_ESP);
    EXPECT_EQ(g_cpu.if_flag, 1u);
  }
}

TEST_F(DispatchTest, LockedStackSwitchNestingAndReturn) {
  load_segment(SEG_SS, PSP_SELECTOR);  // an interrupted stack with its own base
  g_cpu.regs[ESP] = 0x400;
  set_eflags(0x0202 | 0x0001);
  hook(0x0D, 0x00390300u);

  resume_eip = INTERRUPTED_EIP;
  deliver_pm_interrupt(0x0D, 5);
  const uint32_t t = LOCKED_STACK_TOP;
  EXPECT_EQ(locked_stack_depth, 1);
  EXPECT_EQ(g_cpu.seg_sel[SEG_SS], 0x0017);
  EXPECT_EQ(g_cpu.seg_base[SEG_SS], 0u);
  EXPECT_EQ(g_cpu.regs[ESP], t - 20);
  EXPECT_EQ(mem_read32(t), INTERRUPTED_EIP);
  EXPECT_EQ(mem_read32(t - 4), PSP_SELECTOR);
  EXPECT_EQ(mem_read32(t - 8), 0x400u);
  EXPECT_EQ(mem_read32(t - 12), 0x0203u);
  EXPECT_EQ(mem_read32(t - 16), CODE_SELECTOR);
  EXPECT_EQ(mem_read32(t - 20), LOCKED_STACK_RETURN_EIP);
  EXPECT_EQ(resume_eip, 0x00390300u);
  EXPECT_EQ(g_cpu.if_flag, 0u);
  EXPECT_EQ(g_pic.isr, 0x20);

  // A second interrupt while the handler runs there is framed on the same stack.
  resume_eip = 0x00390310u;
  deliver_pm_interrupt(0x08, 0);
  EXPECT_EQ(locked_stack_depth, 1);
  EXPECT_EQ(g_cpu.regs[ESP], t - 32);
  EXPECT_EQ(mem_read32(t - 32), 0x00390310u);
  EXPECT_EQ(mem_read32(t - 28), CODE_SELECTOR);
  EXPECT_EQ(mem_read32(t - 24) & 0x200, 0u);  // taken with interrupts off
  EXPECT_EQ(g_pic.isr, 0x21);

  // Vector 08h is not hooked: its default handler ends the interrupt (lowest
  // in-service bit) and returns into the first handler.
  EXPECT_EQ(dispatch_step(DEFAULT_VECTOR_EIP), 0x00390310u);
  EXPECT_EQ(g_pic.isr, 0x20);
  EXPECT_EQ(g_cpu.regs[ESP], t - 20);
  // The first handler's IRETD lands on 003FF010h ...
  EXPECT_EQ(dispatch_step(DEFAULT_VECTOR_EIP), LOCKED_STACK_RETURN_EIP);
  EXPECT_EQ(g_pic.isr, 0);
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(materialize_eflags() & 1, 1u);
  // ... which goes back to the interrupted stack and code.
  EXPECT_EQ(dispatch_step(LOCKED_STACK_RETURN_EIP), INTERRUPTED_EIP);
  EXPECT_EQ(locked_stack_depth, 0);
  EXPECT_EQ(g_cpu.regs[ESP], 0x400u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_SS], PSP_SELECTOR);
  EXPECT_EQ(g_cpu.seg_base[SEG_SS], PSP_ADDRESS);
}

TEST_F(DispatchTest, DeeperStacksAndTheTenStackLimit) {
  // A handler that moved to another stack gets the next locked stack.
  locked_stack_depth = 3;
  resume_eip = INTERRUPTED_EIP;
  deliver_pm_interrupt(0x08, 0);
  EXPECT_EQ(locked_stack_depth, 4);
  EXPECT_EQ(g_cpu.regs[ESP], LOCKED_STACK_TOP - 3 * 0x4000 - 20);

  // With all ten in use, the frame goes on the current stack.
  SetUp();
  locked_stack_depth = 10;
  resume_eip = INTERRUPTED_EIP;
  deliver_pm_interrupt(0x08, 0);
  EXPECT_EQ(locked_stack_depth, 10);
  EXPECT_EQ(g_cpu.regs[ESP], MAIN_ESP - 12);
  EXPECT_EQ(mem_read32(MAIN_ESP - 12), INTERRUPTED_EIP);
}

TEST_F(DispatchTest, FramePacingAndEventPolling) {
  static int presented, pumped;
  g_runtime_hooks.present_frame = [] { ++presented; };
  g_runtime_hooks.pump_events = [] { ++pumped; };
  double took = 0.0;
  for (int attempt = 0; attempt < TRIES; ++attempt) {
    presented = pumped = 0;
    next_frame_ms = 0;
    last_poll_ms = runtime_ms();
    const double start = last_poll_ms;
    stop_time_work(INTERRUPTED_EIP);
    const double first_back = runtime_ms();
    const double frame_due = next_frame_ms;
    stop_time_work(INTERRUPTED_EIP);
    took = runtime_ms() - start;
    if (took >= EVENT_POLL_PERIOD_MS) continue;  // a poll may have come due: not judged
    // A frame at the first stop and none at the second, a period not being
    // over; no poll, the last one being less than 4 ms ago.
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(pumped, 0);
    EXPECT_GE(frame_due, start + FRAME_PERIOD_MS);
    EXPECT_LE(frame_due, first_back + FRAME_PERIOD_MS);
    last_poll_ms = runtime_ms() - 5.0;
    stop_time_work(INTERRUPTED_EIP);
    EXPECT_EQ(pumped, 1);
    return;
  }
  GTEST_SKIP() << "the host held every one of " << TRIES << " pairs of stops past the " << EVENT_POLL_PERIOD_MS
               << " ms poll period (the last took " << took << " ms)";
}

TEST_F(DispatchTest, MenuHoldsTheGuestAndRestartsTheSchedule) {
  static int open_passes, pumped, presented_none;
  open_passes = 2;
  pumped = presented_none = 0;
  g_runtime_hooks.menu_is_open = [] { return open_passes-- > 0 ? 1 : 0; };
  g_runtime_hooks.pump_events = [] { ++pumped; };
  g_runtime_hooks.video_present = [](const uint32_t* frame) { presented_none += frame == nullptr; };
  g_pit.pending_ticks = 3;
  hook(0x08, 0x00390100u);
  const double start = runtime_ms();
  // No poll of its own is due, however late this thread runs: the pumps
  // counted are the menu's.
  last_poll_ms = start + 1e9;
  EXPECT_EQ(stop_time_work(INTERRUPTED_EIP), INTERRUPTED_EIP);
  // Two passes while open, each pumping, re-presenting and sleeping 10 ms.
  EXPECT_GE(runtime_ms() - start, 20.0);
  EXPECT_EQ(pumped, 2);
  EXPECT_EQ(presented_none, 2);
  EXPECT_EQ(g_pit.pending_ticks, 0);
  EXPECT_GE(g_pit.next_tick_ms, start + 20.0);  // restarted when the menu closed
  EXPECT_LE(g_pit.next_tick_ms, runtime_ms());
  EXPECT_NEAR(next_frame_ms, g_pit.next_tick_ms + FRAME_PERIOD_MS, 0.5);  // a frame came due at once
}

// The whole path through the loop: a stop delivers IRQ 0 to a hooked
// handler, whose IRETD returns through the locked stack into the guest.
TEST_F(DispatchTest, InterruptThroughTheLoop) {
  constexpr uint32_t code = 0x00390000u, handler = 0x00390100u;
  std::vector<std::string> order;
  harness_stub(code, [&order] { order.push_back("code"); });
  harness_stub(handler, [&order] {
    order.push_back(g_cpu.if_flag ? "handler if=1" : "handler if=0");
    // IRETD in place of the RET the harness performs.
    uint32_t* r = g_cpu.regs;
    const uint32_t ret = mem_read32(r[ESP]);
    load_segment(SEG_CS, static_cast<uint16_t>(mem_read32(r[ESP] + 4)));
    set_eflags(mem_read32(r[ESP] + 8));
    r[ESP] += 8;
    mem_write32(r[ESP], ret);
  });
  hook(0x08, handler);
  g_pit.pending_ticks = 1;
  guest_push32(HARNESS_SENTINEL_EIP);
  g_cpu.stop_flag.store(1);
  ASSERT_TRUE(harness_run(code, HARNESS_SENTINEL_EIP, 10));
  EXPECT_EQ(order, (std::vector<std::string>{"handler if=0", "code"}));
  EXPECT_EQ(harness_steps(), 3u);
  EXPECT_EQ(g_cpu.regs[ESP], MAIN_ESP);
  EXPECT_EQ(locked_stack_depth, 0);
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(g_pic.isr, 0x01);  // the handler sent no end of interrupt
}

}  // namespace
