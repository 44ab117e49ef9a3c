// Shared set-up of the sound library tests (units 32, 34 and 35): a fresh
// machine with the lock routines of unit 2, rtl_fprintf, rtl_fclose, the trace
// module's line prefix and the driver unloading stood in for; a test unit of
// guest routines (timer callbacks, an old vector 8 handler, a spot for
// interrupted code); helpers to call public entries and to deliver IRQ 0
// through the runtime.
#pragma once

#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/machine.h"
#include "support/guest_harness.h"
#include "tests/translated/interrupt_seam.h"
#include "translated/startup/sound_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace sound_test {

// The test unit's routines.
constexpr uint32_t TEST_UNIT_FIRST = 0x00380000u;
constexpr uint32_t TEST_UNIT_END = 0x00380100u;
constexpr uint32_t CALLBACK_A = 0x00380000u;       // counts, records its argument
constexpr uint32_t CALLBACK_B = 0x00380010u;       // counts
constexpr uint32_t CALLBACK_NESTED = 0x00380020u;  // counts, a tick arrives meanwhile
constexpr uint32_t CALLBACK_PUBLIC = 0x00380030u;  // calls the public snd_set_timer_user
constexpr uint32_t OLD_HANDLER = 0x00380040u;      // the vector 8 handler found at set-up
constexpr uint32_t INTERRUPTED = 0x00380080u;      // where interrupted code resumes (never run)
constexpr uint32_t RESUME_NESTED = 0x00380050u;
constexpr uint32_t RESUME_PUBLIC = 0x00380058u;

struct TestUnitState {
  int count_a = 0, count_b = 0, count_nested = 0, count_public = 0, old_handler = 0;
  uint16_t old_handler_cs = 0;  // CS when the old handler was last entered
  std::vector<uint32_t> arguments_a;
  std::vector<uint16_t> data_selectors_a;  // DS and ES as CALLBACK_A found them
  std::vector<uint32_t> flags_a;           // DF (400h) and IF (200h) as CALLBACK_A found them
  bool nested_tick = false;
  uint32_t nested_depth_seen = 0;
};
inline TestUnitState g_units;

inline uint32_t test_unit(uint32_t eip) {
  switch (eip) {
    case CALLBACK_A:
      ++g_units.count_a;
      g_units.arguments_a.push_back(mem_read32(g_cpu.seg_base[SEG_SS] + g_cpu.regs[ESP] + 4));
      g_units.data_selectors_a.push_back(g_cpu.seg_sel[SEG_DS]);
      g_units.data_selectors_a.push_back(g_cpu.seg_sel[SEG_ES]);
      g_units.flags_a.push_back(g_cpu.df * 0x400 + g_cpu.if_flag * 0x200);
      return guest_pop32();
    case CALLBACK_B:
      ++g_units.count_b;
      return guest_pop32();
    case CALLBACK_NESTED:
      ++g_units.count_nested;
      if (!g_units.nested_tick) return guest_pop32();
      g_units.nested_tick = false;
      resume_eip = RESUME_NESTED;
      deliver_pm_interrupt(0x08, 0);
      return resume_eip;
    case RESUME_NESTED:
      g_units.nested_depth_seen = mem_read32(snd::TIMER_INTERRUPT_DEPTH);
      return guest_pop32();
    case CALLBACK_PUBLIC:  // snd_set_timer_user(0, user + 1)
      ++g_units.count_public;
      guest_push32(mem_read32(g_cpu.seg_base[SEG_SS] + g_cpu.regs[ESP] + 4) + 1);
      guest_push32(0);
      guest_push32(RESUME_PUBLIC);
      return snd::PUBLIC_SET_TIMER_USER;
    case RESUME_PUBLIC:
      g_cpu.regs[ESP] += 8;
      return guest_pop32();
    case OLD_HANDLER: {  // IRETD
      ++g_units.old_handler;
      g_units.old_handler_cs = g_cpu.seg_sel[SEG_CS];
      const uint32_t target = guest_pop32();
      load_segment(SEG_CS, static_cast<uint16_t>(guest_pop32()));
      set_eflags(guest_pop32());
      return target;
    }
    default:
      g_cpu.last_fault = eip;
      return NO_TRANSLATION;
  }
}

// One rtl_fprintf call: the stream, the format and the next four dwords.
struct PrintCall {
  uint32_t stream, format;
  uint32_t values[4];
};
// A line as the tests compare it: the format and the values it takes.
using Line = std::vector<uint32_t>;
constexpr uint32_t PREFIX = 0xFFFF0001u;  // marks a trace_line_prefix call
constexpr uint32_t CLOSE = 0xFFFF0002u;   // marks an rtl_fclose call

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    set_interrupt_handler({});
    g_units = TestUnitState{};
    harness_add_unit(TEST_UNIT_FIRST, TEST_UNIT_END, test_unit);
    g_pm_vectors[8] = PmVector{CODE_SELECTOR, OLD_HANDLER};
    for (uint32_t routine : {snd::LOCK_LINEAR_RANGE, snd::UNLOCK_LINEAR_RANGE, snd::LOCK_REGION, snd::UNLOCK_REGION}) {
      harness_stub(routine, [this, routine] {
        locks.push_back({routine, argument(0), argument(1)});
        lock_flags.push_back(g_cpu.df * 0x400 + g_cpu.if_flag * 0x200);
      });
    }
    harness_stub(snd::PUBLIC_UNLOAD_DRIVER, [this] { unloaded.push_back(argument(0)); });
    harness_stub(snd::RTL_FPRINTF, [this] {
      PrintCall c{argument(0), argument(1), {argument(2), argument(3), argument(4), argument(5)}};
      prints.push_back(c);
      lines.push_back(line_of(c));
      g_cpu.regs[EAX] = 0x77;
    });
    harness_stub(snd::TRACE_LINE_PREFIX, [this] {
      lines.push_back({PREFIX, mem_read32(TRACE_DEPTH)});
      g_cpu.regs[EAX] = 1;
    });
    harness_stub(snd::RTL_FCLOSE, [this] {
      lines.push_back({CLOSE, g_cpu.regs[EAX]});
      g_cpu.regs[EAX] = 0;
    });
  }
  void TearDown() override { set_interrupt_handler({}); }

  // Stack argument i of a stubbed routine (its return address at ESP).
  static uint32_t argument(uint32_t i) { return mem_read32(g_cpu.seg_base[SEG_SS] + g_cpu.regs[ESP] + 4 + 4 * i); }

  // Values a format takes; the call formats with their argument counts.
  static Line line_of(const PrintCall& c) {
    static const std::vector<std::pair<uint32_t, int>> counts = {
        {snd::TRACE_HEADER_FORMAT, 1}, {snd::TRACE_DATE_FORMAT, 1}, {snd::TRACE_RESULT_A, 1},
        {snd::TRACE_RESULT_B, 1},      {snd::TRACE_RESULT_C, 1},    {0x00522E3Du, 1},
        {0x00522E4Au, 1},              {0x00522E57u, 1},            {0x00522E64u, 1},
        {0x00522E71u, 1},              {0x00522E7Eu, 1},            {0x00522D45u, 2},
        {0x00522EB2u, 2},              {0x00522E22u, 2},            {0x00522F99u, 1},
        {0x00522E98u, 1},              {0x00522DEDu, 4},            {0x00522ECDu, 2},
        {0x00522EEAu, 2},              {0x00522F41u, 1}};
    Line line = {c.format};
    for (const auto& [format, n] : counts)
      if (format == c.format)
        for (int i = 0; i < n; ++i) line.push_back(c.values[i]);
    return line;
  }

  // Calls a public entry or core with stack arguments (caller removes them).
  static uint32_t call(uint32_t address, std::initializer_list<uint32_t> args, uint64_t budget = 2000000) {
    std::vector<uint32_t> a(args);
    for (size_t i = a.size(); i-- > 0;) guest_push32(a[i]);
    EXPECT_TRUE(harness_call(address, budget)) << std::hex << address;
    g_cpu.regs[ESP] += static_cast<uint32_t>(4 * a.size());
    return g_cpu.regs[EAX];
  }

  // IRQ 0 through the runtime's delivery, with the handler run until the
  // interrupted code would resume.
  static void tick() {
    resume_eip = INTERRUPTED;
    g_cpu.if_flag = 1;
    deliver_pm_interrupt(0x08, 0);
    ASSERT_TRUE(harness_run(resume_eip, INTERRUPTED, 200000));
  }

  static uint32_t slot(uint32_t array, uint32_t handle) { return mem_read32(array + handle); }

  struct LockCall {
    uint32_t routine, a, b;
    bool operator==(const LockCall&) const = default;
  };
  std::vector<LockCall> locks;
  std::vector<uint32_t> lock_flags;  // DF (400h) and IF (200h) at each lock or unlock
  std::vector<uint32_t> unloaded;
  std::vector<PrintCall> prints;
  std::vector<Line> lines;
};

}  // namespace sound_test
