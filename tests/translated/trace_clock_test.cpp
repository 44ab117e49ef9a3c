// The sound library's trace clock and trace lines in unit 31: the clock's
// carries and its stop, the locks made once, the start of a trace line at
// each nesting depth through a recording rtl_fprintf, and trace_open's three
// ways (no variable, a failing open, a file).
#include "tests/translated/engine_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::EngineTest;

constexpr uint32_t TRACE_CLOCK_INSTALL = 0x00427B46u;
constexpr uint32_t TRACE_CLOCK_TICK = 0x00427BEEu;
constexpr uint32_t TRACE_LINE_PREFIX = 0x00427C5Au;
constexpr uint32_t TRACE_OPEN = 0x00427D00u;
constexpr uint32_t TRACE_OPEN_GOES_ON = 0x00427DB0u;  // unit 32
constexpr uint32_t TRACE_OPEN_END = 0x00427E75u;      // unit 32

constexpr uint32_t INSTALLED = 0x00544498u;
constexpr uint32_t HOURS = 0x0055A85Cu, MINUTES = 0x0055A86Cu, SECONDS = 0x0055A868u, HUNDREDTHS = 0x0055A870u;
constexpr uint32_t TIMER_HANDLE = 0x0055A860u, DEPTH = 0x0055A864u, FILE_ = 0x0055A874u;
constexpr uint32_t ENABLED = 0x0055A878u, ALL_LEVELS = 0x0055A87Cu, START_TEXT = 0x0055A880u;

constexpr uint32_t LOCK_LINEAR_RANGE = 0x00403A93u, LOCK_REGION = 0x00403B21u;
constexpr uint32_t RTL_FPRINTF = 0x0042CAA1u;
constexpr uint32_t SND_TIMER_LOCK = 0x0042D704u, SND_TIMER_UNLOCK = 0x0042D711u;
constexpr uint32_t RTL_GETENV = 0x0042E0FBu, SND_STARTUP = 0x0042E8FAu, RTL_FOPEN = 0x0042EC82u;
constexpr uint32_t RTL_ISATTY = 0x0042ED36u, RTL_SETBUF = 0x0042ED5Du, RTL_TIME = 0x0042ED7Au;
constexpr uint32_t RTL_LOCALTIME = 0x0042EDFAu, RTL_ASCTIME = 0x0042EF45u, RTL_STRCPY = 0x0042EF52u;
constexpr uint32_t REGISTER_TIMER = 0x0042DEC6u, START_TIMER = 0x0042DF80u, SET_TIMER_FREQUENCY = 0x0042E058u;

constexpr uint32_t STAMP_FORMAT = 0x00522BECu, FILLER = 0x00522C07u, INDENT = 0x00522C09u;
constexpr uint32_t FILE_VARIABLE = 0x00522C0Bu, LEVELS_VARIABLE = 0x00522C15u, FILE_MODE = 0x00522C23u;
constexpr uint32_t HEADER_FORMAT = 0x00522C27u;
constexpr uint32_t STREAM = 0x00680000u;
constexpr uint32_t FILE_NAME = 0x00690000u;  // low word 0: the whole address counts
constexpr uint32_t DATE_TEXT = 0x00682000u;

using Clock = std::array<uint32_t, 4>;  // hours, minutes, seconds, hundredths

class TraceTest : public EngineTest {
 protected:
  std::vector<std::string> calls;
  std::vector<std::vector<uint32_t>> prints;  // stream, format, values
  uint32_t timer_locks = 0;

  static void plant_clock(const Clock& c) {
    harness_plant32(HOURS, c[0]);
    harness_plant32(MINUTES, c[1]);
    harness_plant32(SECONDS, c[2]);
    harness_plant32(HUNDREDTHS, c[3]);
  }
  static Clock clock() { return {mem_read32(HOURS), mem_read32(MINUTES), mem_read32(SECONDS), mem_read32(HUNDREDTHS)}; }

  void stub_printf() {
    harness_stub(RTL_FPRINTF, [this] {
      const uint32_t format = stack_read32(8);
      std::vector<uint32_t> record = {stack_read32(4), format};
      if (format == STAMP_FORMAT)
        for (uint32_t i = 0; i < 4; ++i) record.push_back(stack_read32(12 + 4 * i));
      prints.push_back(record);
      set(EAX, 0x77);
    });
  }
};

TEST_F(TraceTest, TickCarriesAndStopsAt99Hours) {
  const std::array<std::pair<Clock, Clock>, 9> cases = {{
      {{0, 59, 59, 99}, {1, 0, 0, 0}},
      {{99, 59, 59, 99}, {99, 59, 59, 99}},
      {{99, 59, 59, 98}, {99, 59, 59, 99}},
      {{99, 59, 58, 99}, {99, 59, 59, 0}},
      {{5, 10, 59, 99}, {5, 11, 0, 0}},
      {{0, 0, 0, 5}, {0, 0, 0, 6}},
      {{98, 59, 59, 99}, {99, 0, 0, 0}},
      // Only 99:59:59.99 stops: seconds equal to the minutes and hundredths equal to the hours do not.
      {{3, 59, 59, 3}, {3, 59, 59, 4}},
      {{99, 10, 10, 99}, {99, 10, 11, 0}},
  }};
  for (const auto& [from, to] : cases) {
    plant_clock(from);
    call(TRACE_CLOCK_TICK);
    EXPECT_EQ(clock(), to) << from[0] << ":" << from[1] << ":" << from[2] << "." << from[3];
  }
  // A run of ticks over a minute's end.
  plant_clock({0, 0, 59, 97});
  for (int i = 0; i < 4; ++i) call(TRACE_CLOCK_TICK);
  EXPECT_EQ(clock(), (Clock{0, 1, 0, 1}));
}

TEST_F(TraceTest, InstallLocksCodeAndDwordsOnce) {
  std::vector<std::pair<uint32_t, uint32_t>> locks;
  harness_stub(LOCK_LINEAR_RANGE, [&] { locks.push_back({stack_read32(4), stack_read32(8)}); });
  harness_stub(LOCK_REGION, [&] { locks.push_back({stack_read32(4), stack_read32(8)}); });
  set(EBX, 0xB0B0B0B0u);
  set(ECX, 0xC0C0C0C0u);
  set(EDX, 0xD0D0D0D0u);
  const uint32_t esp = r(ESP);
  call(TRACE_CLOCK_INSTALL);
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {0x00427B46u, 0x0042C9C5u}, {ENABLED, 4}, {ALL_LEVELS, 4}, {FILE_, 4}, {HOURS, 4},
      {MINUTES, 4}, {SECONDS, 4}, {HUNDREDTHS, 4}, {TIMER_HANDLE, 4}};
  EXPECT_EQ(locks, expected);
  EXPECT_EQ(mem_read32(INSTALLED), 1u);
  EXPECT_EQ(r(ESP), esp);
  EXPECT_EQ(r(EBX), 0xB0B0B0B0u);
  EXPECT_EQ(r(ECX), 0xC0C0C0C0u);
  EXPECT_EQ(r(EDX), 0xD0D0D0D0u);
  call(TRACE_CLOCK_INSTALL);
  EXPECT_EQ(locks.size(), expected.size());
}

TEST_F(TraceTest, LinePrefixByDepth) {
  stub_printf();
  std::vector<std::string> order;
  // A tick lands just before the lock and another just after the unlock: the
  // line shows the values read in between.
  harness_stub(SND_TIMER_LOCK, [&] { order.push_back("lock"); plant_clock({1, 2, 3, 4}); });
  harness_stub(SND_TIMER_UNLOCK, [&] { order.push_back("unlock"); plant_clock({1, 2, 3, 5}); });
  harness_plant32(FILE_, STREAM);

  const std::vector<uint32_t> stamp = {STREAM, STAMP_FORMAT, 1, 2, 3, 4};
  const std::vector<uint32_t> filler = {STREAM, FILLER};
  const std::vector<uint32_t> indent = {STREAM, INDENT};
  struct Row { uint32_t depth; std::vector<std::vector<uint32_t>> lines; };
  std::vector<Row> rows;
  rows.push_back({1, {stamp}});
  rows.push_back({0, std::vector<std::vector<uint32_t>>(14, filler)});
  std::vector<std::vector<uint32_t>> three(14, filler);
  three.push_back(indent);
  three.push_back(indent);
  rows.push_back({3, three});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.depth);
    prints.clear();
    order.clear();
    harness_plant32(DEPTH, row.depth);
    const uint32_t values[] = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u, 0x55555555u, 0x66666666u, 0x12345678u};
    set(EBX, values[0]);
    set(ECX, values[1]);
    set(EDX, values[2]);
    set(ESI, values[3]);
    set(EDI, values[4]);
    set(EBP, values[5]);
    set(EAX, values[6]);
    const uint32_t esp = r(ESP);
    call(TRACE_LINE_PREFIX);
    EXPECT_EQ(prints, row.lines);
    EXPECT_EQ(order, (std::vector<std::string>{"lock", "unlock"}));
    EXPECT_EQ(r(EAX), 1u);
    EXPECT_EQ(r(EBX), values[0]);
    EXPECT_EQ(r(ECX), values[1]);
    EXPECT_EQ(r(EDX), values[2]);
    EXPECT_EQ(r(ESI), values[3]);
    EXPECT_EQ(r(EDI), values[4]);
    EXPECT_EQ(r(EBP), values[5]);
    EXPECT_EQ(r(ESP), esp);
  }
}

class TraceOpenTest : public TraceTest {
 protected:
  uint32_t file_variable = 0, levels_variable = 0, open_result = STREAM, tty = 0;
  std::vector<uint32_t> setbuf_args;

  void SetUp() override {
    TraceTest::SetUp();
    stub_printf();
    harness_stub(LOCK_LINEAR_RANGE, [this] { calls.push_back("lock"); });
    harness_stub(LOCK_REGION, [] {});
    harness_stub(RTL_GETENV, [this] {
      set(EAX, r(EAX) == FILE_VARIABLE ? file_variable : r(EAX) == LEVELS_VARIABLE ? levels_variable : 0xBAD);
    });
    harness_stub(SND_STARTUP, [this] {
      calls.push_back("startup");
      set(EAX, 0x5Au);
    });
    harness_stub(RTL_FOPEN, [this] {
      calls.push_back("fopen");
      EXPECT_EQ(r(EAX), FILE_NAME);
      EXPECT_EQ(r(EDX), FILE_MODE);
      set(EAX, open_result);
    });
    harness_stub(RTL_ISATTY, [this] { EXPECT_EQ(r(EAX), 5u); set(EAX, tty); });
    harness_stub(RTL_SETBUF, [this] { setbuf_args = {r(EAX), r(EDX)}; });
    harness_stub(RTL_TIME, [this] { calls.push_back("time"); mem_write32(r(EAX), 12345); });
    harness_stub(RTL_LOCALTIME, [this] { EXPECT_EQ(mem_read32(r(EAX)), 12345u); set(EAX, 0x00683000u); });
    harness_stub(RTL_ASCTIME, [this] { EXPECT_EQ(r(EAX), 0x00683000u); set(EAX, DATE_TEXT); });
    harness_stub(RTL_STRCPY, [this] {
      for (uint32_t i = 0;; ++i) {
        mem_write8(r(EAX) + i, mem_read8(r(EDX) + i));
        if (mem_read8(r(EDX) + i) == 0) break;
      }
    });
    harness_plant32(STREAM + 0x10, 5);  // the stream's handle
    harness_plant32(ENABLED, 1);
    harness_plant32(ALL_LEVELS, 1);
    const char* date = "Sun Dec 13 18:00:00 1993\n";
    for (uint32_t i = 0; i <= std::strlen(date); ++i) harness_plant8(DATE_TEXT + i, static_cast<uint8_t>(date[i]));
  }
};

TEST_F(TraceOpenTest, WithoutTheVariableNoTrace) {
  ASSERT_TRUE(harness_run(TRACE_OPEN, TRACE_OPEN_END));
  EXPECT_EQ(calls, (std::vector<std::string>{"lock", "startup"}));
  EXPECT_EQ(mem_read32(ENABLED), 0u);
  EXPECT_EQ(mem_read32(ALL_LEVELS), 0u);
  EXPECT_TRUE(prints.empty());
}

TEST_F(TraceOpenTest, FailingOpenNoTrace) {
  file_variable = FILE_NAME;
  levels_variable = 0x00681100u;
  open_result = 0;
  ASSERT_TRUE(harness_run(TRACE_OPEN, TRACE_OPEN_END));
  EXPECT_EQ(calls, (std::vector<std::string>{"lock", "fopen", "startup"}));
  EXPECT_EQ(mem_read32(ENABLED), 0u);
  EXPECT_EQ(mem_read32(FILE_), 0u);
  EXPECT_TRUE(prints.empty());
}

TEST_F(TraceOpenTest, FileGetsTheHeaderAndTheStartText) {
  file_variable = FILE_NAME;
  // Without the second variable nested calls stay untraced; a terminal is not
  // made unbuffered unless isatty says so.
  ASSERT_TRUE(harness_run(TRACE_OPEN, TRACE_OPEN_GOES_ON));
  EXPECT_EQ(calls, (std::vector<std::string>{"lock", "fopen", "time"}));
  EXPECT_EQ(mem_read32(FILE_), STREAM);
  EXPECT_EQ(mem_read32(ALL_LEVELS), 0u);
  EXPECT_TRUE(setbuf_args.empty());
  EXPECT_EQ(prints, (std::vector<std::vector<uint32_t>>{{STREAM, HEADER_FORMAT}}));
  std::string text;
  for (uint32_t i = 0; i < 30 && mem_read8(START_TEXT + i) != 0; ++i) text += static_cast<char>(mem_read8(START_TEXT + i));
  EXPECT_EQ(text, "Sun Dec 13 18:00:00 1993");  // cut before the newline

  // Both variables and a character device: all levels, unbuffered; the locks
  // are not made again.
  harness_plant32(INSTALLED, 1);
  calls.clear();
  prints.clear();
  levels_variable = 0x006A0000u;  // present, though its low word is 0
  tty = 1;
  ASSERT_TRUE(harness_run(TRACE_OPEN, TRACE_OPEN_GOES_ON));
  EXPECT_EQ(calls, (std::vector<std::string>{"fopen", "time"}));
  EXPECT_EQ(mem_read32(ALL_LEVELS), 1u);
  EXPECT_EQ(setbuf_args, (std::vector<uint32_t>{STREAM, 0}));
}

// Both ways out keep the frame that the common end at 00427E75h takes down:
// the local dword, then the saved EBP, EDI and ESI above it. The way with a
// trace reaches 00427DB0h with the header line's two arguments still on top
// (the caller removes them) and comes to the common end through the rest of
// the start-up, whose last call is the start line's rtl_fprintf; the common
// end hands back the caller's ESI, EDI and EBP, and EAX as the last call left
// it.
TEST_F(TraceOpenTest, FrameAtBothExits) {
  struct Way {
    const char* what;
    uint32_t file_variable, open_result, exit;
    std::vector<uint32_t> arguments;  // still on the stack at the exit
    uint32_t result;
  };
  const Way ways[] = {{"no variable", 0, STREAM, TRACE_OPEN_END, {}, 0x5Au},
                      {"open fails", FILE_NAME, 0, TRACE_OPEN_END, {}, 0x5Au},
                      {"file", FILE_NAME, STREAM, TRACE_OPEN_GOES_ON, {STREAM, HEADER_FORMAT}, 0x77u}};
  const uint32_t saved_esi = 0x5151A5A5u, saved_edi = 0xD1D15A5Au, saved_ebp = 0xEBEB0F0Fu;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    SetUp();
    file_variable = way.file_variable;
    open_result = way.open_result;
    guest_push32(HARNESS_SENTINEL_EIP);
    const uint32_t esp = r(ESP);
    // The local dword lies local_at bytes above ESP; the saved registers and
    // the return address above it.
    auto expect_frame = [&](uint32_t local_at) {
      EXPECT_EQ(r(ESP) + local_at, esp - 16);
      std::vector<uint32_t> above_local;
      for (uint32_t i = 1; i <= 4; ++i) above_local.push_back(stack_read32(local_at + 4 * i));
      EXPECT_EQ(above_local, (std::vector<uint32_t>{saved_ebp, saved_edi, saved_esi, HARNESS_SENTINEL_EIP}));
    };
    // What the rest of the start-up after 00427DB0h calls; at its last call
    // the frame must be as the common end takes it down.
    constexpr uint32_t START_LINE = 0x00522D26u;
    bool last_call = false;
    harness_stub(RTL_FPRINTF, [&] {
      if (stack_read32(8) == START_LINE) {
        last_call = true;
        expect_frame(12);  // its return address and two arguments on top
      }
      set(EAX, 0x77);
    });
    harness_stub(SND_TIMER_LOCK, [] {});
    harness_stub(SND_TIMER_UNLOCK, [] {});
    harness_stub(REGISTER_TIMER, [this] { set(EAX, 3); });
    harness_stub(SET_TIMER_FREQUENCY, [] {});
    harness_stub(START_TIMER, [] {});
    set(ESI, saved_esi);
    set(EDI, saved_edi);
    set(EBP, saved_ebp);

    ASSERT_TRUE(harness_run(TRACE_OPEN, way.exit));
    const uint32_t count = static_cast<uint32_t>(way.arguments.size());
    expect_frame(4 * count);
    std::vector<uint32_t> on_top;
    for (uint32_t i = 0; i < count; ++i) on_top.push_back(stack_read32(4 * i));
    EXPECT_EQ(on_top, way.arguments);
    if (count != 0) {
      EXPECT_EQ(stack_read32(4 * count), 12345u);  // the time went into the local dword
    }

    ASSERT_TRUE(harness_run(way.exit, HARNESS_SENTINEL_EIP));
    EXPECT_EQ(last_call, way.exit == TRACE_OPEN_GOES_ON);
    EXPECT_EQ(r(ESP), esp + 4);
    EXPECT_EQ(r(ESI), saved_esi);
    EXPECT_EQ(r(EDI), saved_edi);
    EXPECT_EQ(r(EBP), saved_ebp);
    EXPECT_EQ(r(EAX), way.result);
  }
}

}  // namespace
