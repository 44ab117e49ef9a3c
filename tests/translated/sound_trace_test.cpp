// The sound library's trace: the end of the trace start-up, call and result
// lines of the public entries, snd_read_ini's field lines, the close at
// shut-down; and the entry set of the units' sound library routines.
#include "tests/translated/entry_set.h"
#include "tests/translated/sound_fixture.h"
#include "translated/units.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sound_test {
namespace {

constexpr uint32_t TRACE_STREAM = 0x00600100u;
constexpr uint32_t PAD = TRACE_FILLER_TEXT;
constexpr uint32_t INDENT = TRACE_INDENT_TEXT;

// The prefix texts of a result line at depth d: 14 pads, d - 1 indents.
void add_prefix(std::vector<Line>& out, uint32_t depth) {
  for (int i = 0; i < 14; ++i) out.push_back({PAD});
  for (uint32_t i = 1; i < depth; ++i) out.push_back({INDENT});
}

class SoundTraceTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    call(snd::SND_STARTUP, {});
    harness_plant32(TRACE_FILE, TRACE_STREAM);
    harness_plant32(TRACE_ENABLED, 1);
    harness_plant32(TRACE_ALL_LEVELS, 0);
    harness_plant32(TRACE_DEPTH, 0);
    lines.clear();
  }
};

TEST_F(SoundTraceTest, StartupTailWritesHeadersStartsTheLibraryAndTheClock) {
  harness_reset();
  SoundTest::SetUp();
  harness_plant32(TRACE_FILE, TRACE_STREAM);
  harness_plant32(TRACE_ENABLED, 0);
  harness_plant32(TRACE_DEPTH, 0);
  for (uint32_t a : {TRACE_CLOCK_HOURS, TRACE_CLOCK_MINUTES, TRACE_CLOCK_SECONDS, TRACE_CLOCK_HUNDREDTHS})
    harness_plant32(a, 7);
  harness_plant32(TRACE_CLOCK_TIMER, 0x55);
  // The stack as trace_open leaves it: saved ESI, EDI, EBP and one local dword.
  std::vector<uint32_t> clock_at_prefix;
  harness_stub(snd::TRACE_LINE_PREFIX, [&] {
    lines.push_back({PREFIX, mem_read32(TRACE_DEPTH)});
    clock_at_prefix = {mem_read32(TRACE_CLOCK_HOURS), mem_read32(TRACE_CLOCK_MINUTES),
                       mem_read32(TRACE_CLOCK_SECONDS), mem_read32(TRACE_CLOCK_HUNDREDTHS),
                       mem_read32(TRACE_ENABLED)};
    g_cpu.regs[EAX] = 1;
  });
  guest_push32(HARNESS_SENTINEL_EIP);
  guest_push32(0x5E5E5E5Eu);
  guest_push32(0xD1D1D1D1u);
  guest_push32(0xEBEBEBEBu);
  guest_push32(0);
  const uint32_t esp = harness_reg(ESP) + 20;
  ASSERT_TRUE(harness_run(snd::TRACE_OPEN_TAIL, HARNESS_SENTINEL_EIP, 2000000));
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(harness_reg(ESI), 0x5E5E5E5Eu);
  EXPECT_EQ(harness_reg(EDI), 0xD1D1D1D1u);
  EXPECT_EQ(harness_reg(EBP), 0xEBEBEBEBu);
  const std::vector<Line> expected = {{snd::TRACE_HEADER_FORMAT, snd::TRACE_HEADER_ARGUMENT},
                                      {snd::TRACE_DATE_FORMAT, TRACE_START_TEXT},
                                      {snd::TRACE_HEADER_LINE},
                                      {PREFIX, 1},
                                      {snd::TRACE_START_LINE}};
  EXPECT_EQ(lines, expected);
  for (const PrintCall& c : prints) EXPECT_EQ(c.stream, TRACE_STREAM);
  EXPECT_EQ(clock_at_prefix, (std::vector<uint32_t>{0, 0, 0, 0, 1}));
  // The library started (untraced), the clock timer at 100 Hz in slot 0.
  EXPECT_EQ(mem_read32(SOUND_PREFERENCES + 4 * 10), 120u);
  EXPECT_EQ(g_pm_vectors[8].offset, snd::SND_TIMER_INTERRUPT);
  EXPECT_EQ(mem_read32(TRACE_CLOCK_TIMER), 0u);
  EXPECT_EQ(slot(snd::TIMER_CALLBACK, 0), snd::TRACE_CLOCK_TICK);
  EXPECT_EQ(slot(snd::TIMER_STATUS, 0), 2u);
  EXPECT_EQ(slot(snd::TIMER_PERIOD, 0), 10000u);
  EXPECT_EQ(mem_read32(snd::TIMER_TICK_US), 10000u);
  EXPECT_EQ(mem_read32(snd::PIT_DIVISOR), 11933u);
  EXPECT_EQ(mem_read32(TRACE_ENABLED), 1u);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  EXPECT_EQ(harness_reg(EAX), 0x77u);  // the last rtl_fprintf's result
}

TEST_F(SoundTraceTest, CallAndResultLinesAtDepthOne) {
  // Registering: the callback on the call line, the handle on the result line
  // (slot 0 taken, so the handle is 4, not a value a zero would stand for).
  harness_plant32(snd::TIMER_STATUS, 1);
  prints.clear();
  EXPECT_EQ(call(snd::PUBLIC_REGISTER_TIMER, {CALLBACK_A}), 4u);
  std::vector<Line> expected = {{PREFIX, 1}, {0x00522E98u, CALLBACK_A}};
  add_prefix(expected, 1);
  expected.push_back({snd::TRACE_RESULT_C, 4});
  EXPECT_EQ(lines, expected);
  for (const PrintCall& c : prints) EXPECT_EQ(c.stream, TRACE_STREAM);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  lines.clear();
  EXPECT_EQ(call(snd::PUBLIC_SET_TIMER_USER, {0, 0x42}), 0u);
  expected = {{PREFIX, 1}, {0x00522EB2u, 0, 0x42}};
  add_prefix(expected, 1);
  expected.push_back({snd::TRACE_RESULT_C, 0});
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  // An entry without a result format: the call line only, the core's EAX back
  // (the core has no result: what its stand-in leaves there).
  lines.clear();
  harness_stub(snd::CORE_START_TIMER, [] {});
  EXPECT_EQ(call(snd::PUBLIC_START_TIMER, {0}), stub_poison(EAX));
  EXPECT_EQ(lines, (std::vector<Line>{{PREFIX, 1}, {0x00522F41u, 0}}));
  // Trace off: only the depth count.
  lines.clear();
  harness_plant32(TRACE_ENABLED, 0);
  EXPECT_EQ(call(snd::PUBLIC_SET_TIMER_USER, {0, 0x43}), 0x42u);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
}

// The allocation's handle is its core's, handed back and written on the
// result line; so is the 0 of a driver without a free record.
TEST_F(SoundTraceTest, AllocationHandsBackTheCoresHandle) {
  constexpr uint32_t DRIVER = 0x00600800u;
  // rtl_fprintf lies in unit 33 with this entry: its lines are seen at
  // rtl_vfprintf (EDX format, EBX the address of the argument pointer).
  std::vector<std::pair<uint32_t, uint32_t>> printed;  // format, first value
  harness_stub(0x00435477u, [&] {
    const uint32_t values = mem_read32(linear(SEG_SS, g_cpu.regs[EBX]));
    printed.push_back({g_cpu.regs[EDX], mem_read32(linear(SEG_SS, values))});
    g_cpu.regs[EAX] = 0x77;
  });
  for (uint32_t handle : {0x00612340u, 0u}) {
    SCOPED_TRACE(handle);
    printed.clear();
    harness_stub(snd::CORE_ALLOCATE_SAMPLE, [=] {
      EXPECT_EQ(argument(0), DRIVER);
      g_cpu.regs[EAX] = handle;
    });
    EXPECT_EQ(call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER}), handle);
    ASSERT_EQ(printed.size(), 16u);  // the call line, 14 pads, the result line
    EXPECT_EQ(printed.front(), std::make_pair(0x00523085u, DRIVER));
    EXPECT_EQ(printed.back(), std::make_pair(snd::TRACE_RESULT_B, handle));
    EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  }
}

TEST_F(SoundTraceTest, DeeperCallsOnlyWithAllLevelsAndOneIndent) {
  // The release-all core calls the traced release for each handle (depth 2).
  call(snd::PUBLIC_RELEASE_ALL_TIMERS, {});
  EXPECT_EQ(lines, (std::vector<Line>{{PREFIX, 1}, {0x00522FB7u}}));
  lines.clear();
  harness_plant32(TRACE_ALL_LEVELS, 1);
  call(snd::PUBLIC_RELEASE_ALL_TIMERS, {});
  std::vector<Line> expected = {{PREFIX, 1}, {0x00522FB7u}};
  for (int h = 56; h >= 0; h -= 4) {
    expected.push_back({PREFIX, 2});
    expected.push_back({0x00522F99u, static_cast<uint32_t>(h)});
  }
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  // A result line at depth 2 carries one indent text; without all levels none.
  lines.clear();
  harness_plant32(TRACE_DEPTH, 1);
  call(snd::PUBLIC_SET_PREFERENCE, {3, 50});
  expected = {{PREFIX, 2}, {0x00522D45u, 3, 50}};
  add_prefix(expected, 2);
  expected.push_back({snd::TRACE_RESULT_A, 100});
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 1u);
  lines.clear();
  harness_plant32(TRACE_ALL_LEVELS, 0);
  call(snd::PUBLIC_SET_PREFERENCE, {3, 60});
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 1u);
}

TEST_F(SoundTraceTest, NothingFromATimerCallback) {
  const uint32_t h = call(snd::PUBLIC_REGISTER_TIMER, {CALLBACK_PUBLIC});
  call(snd::PUBLIC_SET_TIMER_USER, {h, 10});
  call(snd::PUBLIC_SET_TIMER_FREQUENCY, {h, 200});
  call(snd::PUBLIC_START_TIMER, {h});
  harness_plant32(TRACE_ALL_LEVELS, 1);
  lines.clear();
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(g_units.count_public, 5);
  EXPECT_EQ(slot(snd::TIMER_USER, 0), 15u);  // each call raised it by one
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
}

TEST_F(SoundTraceTest, ReadIniFieldLines) {
  constexpr uint32_t RECORD = 0x00600400u, NAME = 0x00600600u;
  uint32_t result = 1;
  harness_stub(snd::CORE_READ_INI, [&] {
    EXPECT_EQ(argument(0), RECORD);
    EXPECT_EQ(argument(1), NAME);
    const uint16_t fields[4] = {0x0220, 0xFFFB, 0x0001, 0xFFFF};
    for (int i = 0; i < 4; ++i) mem_write16(RECORD + 256 + 2 * i, fields[i]);
    g_cpu.regs[EAX] = result;
  });
  EXPECT_EQ(call(snd::PUBLIC_READ_INI, {RECORD, NAME}), 1u);
  std::vector<Line> expected = {{PREFIX, 1}, {0x00522E22u, RECORD, NAME}};
  const Line fields[7] = {{0x00522E3Du, RECORD + 128}, {0x00522E4Au, RECORD},      {0x00522E57u, 0x220},
                          {0x00522E64u, 0xFFFFFFFBu},  {0x00522E71u, 1},           {0x00522E7Eu, 0xFFFFFFFFu},
                          {snd::TRACE_RESULT_C, 1}};
  for (const Line& f : fields) {
    add_prefix(expected, 1);
    expected.push_back(f);
  }
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  // Result 0: the result line alone.
  lines.clear();
  result = 0;
  EXPECT_EQ(call(snd::PUBLIC_READ_INI, {RECORD, NAME}), 0u);
  expected = {{PREFIX, 1}, {0x00522E22u, RECORD, NAME}};
  add_prefix(expected, 1);
  expected.push_back({snd::TRACE_RESULT_C, 0});
  EXPECT_EQ(lines, expected);
}

TEST_F(SoundTraceTest, ShutdownClosesTheStreamAndNothingFollows) {
  call(snd::PUBLIC_REGISTER_TIMER, {CALLBACK_A});
  lines.clear();
  // The result is rtl_fclose's (0) when the stream was closed, else the core's.
  harness_stub(snd::CORE_SHUTDOWN, [] { g_cpu.regs[EAX] = 0x5A5Au; },
               StubContract{stub_regs({EBX, ESI, EDI, EBP}), stub_regs({EAX}), 0});
  EXPECT_EQ(call(snd::PUBLIC_SHUTDOWN, {}), 0u);
  EXPECT_EQ(lines, (std::vector<Line>{{PREFIX, 1}, {0x00522D35u}, {CLOSE, TRACE_STREAM}}));
  EXPECT_EQ(mem_read32(TRACE_ENABLED), 0u);
  EXPECT_EQ(mem_read32(TRACE_FILE), 0u);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  lines.clear();
  call(snd::PUBLIC_SET_PREFERENCE, {5, 1});
  EXPECT_EQ(call(snd::PUBLIC_SHUTDOWN, {}), 0x5A5Au);
  EXPECT_TRUE(lines.empty());
}

TEST_F(SoundTraceTest, TheCallLineNeedsThePrefix) {
  // trace_line_prefix answering 0: no call line, the result line all the same.
  harness_stub(snd::TRACE_LINE_PREFIX, [&] {
    lines.push_back({PREFIX, mem_read32(TRACE_DEPTH)});
    g_cpu.regs[EAX] = 0;
  });
  call(snd::PUBLIC_SET_PREFERENCE, {7, 1});
  std::vector<Line> expected = {{PREFIX, 1}};
  add_prefix(expected, 1);
  expected.push_back({snd::TRACE_RESULT_A, 0});
  EXPECT_EQ(lines, expected);
}

// ---- entries ---------------------------------------------------------------------

TEST(SoundEntriesTest, ListedAddressesAreCasesOfTheirUnitsOnce) {
  struct U {
    std::string unit;
    const char* path;
    uint32_t first, end;
  };
  const U units[] = {{"32", "translated/startup/unit_32_427db0.cpp", 0x00427DB0u, 0x004290A7u},
                     {"34", "translated/startup/unit_34_42cb84.cpp", 0x0042CB84u, 0x0042DD38u},
                     {"35", "translated/startup/unit_35_42dd38.cpp", 0x0042DD38u, 0x0042EC2Eu}};
  const std::set<std::string> parts = {"5.104", "5.105", "5.107", "5.111"};
  int count = 0;
  for (const U& u : units) {
    std::map<uint32_t, int> cases;
    for (uint32_t a : case_labels(unit_source(u.path))) {
      cases[a] += 1;
      EXPECT_TRUE(a >= u.first && a < u.end) << std::hex << a;
    }
    for (const auto& [a, n] : cases) EXPECT_EQ(n, 1) << "case twice: " << std::hex << a;
    std::vector<uint32_t> wanted = listed_entries(u.unit, parts);
    if (u.unit == "32") {
      std::erase_if(wanted, [](uint32_t a) { return a >= 0x00428DF4u; });
      wanted.push_back(0x00427DB0u);
      wanted.push_back(0x00427E75u);
    }
    if (u.unit == "34")
      for (uint32_t a : {0x0042DA88u, 0x0042DA8Fu, 0x0042DA9Eu, 0x0042DAA4u, 0x0042DABAu, 0x0042DAC4u}) wanted.push_back(a);
    for (uint32_t a : wanted) {
      EXPECT_EQ(cases.count(a), 1u) << "unit " << u.unit << " lacks " << std::hex << a;
      ++count;
    }
  }
  EXPECT_EQ(count, 50 + 6 + 2);
}

}  // namespace
}  // namespace sound_test
