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
constexpr uint32_t OPEN_HEADER_FORMAT = 0x00522C27u;  // the header line trace_open writes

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
  // The stack as trace_open leaves it: saved ESI, EDI, EBP and one local dword,
  // under the two arguments of the header line it has just written.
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
  guest_push32(OPEN_HEADER_FORMAT);
  guest_push32(TRACE_STREAM);
  const uint32_t esp = harness_reg(ESP) + 28;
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

// Every traced public entry with the trace on at depth 1: the time-stamped
// call line with the entry's own format and all its arguments in order, the
// core reached one depth deeper with the same arguments, then for an entry
// with a result format 14 pad texts and the result line with the core's
// result, else no further line; EAX is the core's EAX either way and the depth
// is back. With the trace off, the same core call and EAX and no line at all.
// The lines are seen at rtl_vfprintf, behind rtl_fprintf, for the entries of
// both units alike.
TEST_F(SoundTraceTest, EveryTracedEntryWritesItsLinesAroundItsCore) {
  struct Row {
    const char* name;
    uint32_t entry;
    std::vector<uint32_t> args;
    uint32_t call_format, core, result_format;  // result_format 0: no result line
  };
  constexpr uint32_t A = 0x00522D60u, B = 0x00522D86u, C = 0x00522E8Bu, NONE = 0;
  const Row rows[] = {
      {"snd_set_preference", 0x00427F0Fu, {3, 0x41}, 0x00522D45u, 0x0042E59Du, A},
      {"snd_get_real_mode_vector", 0x00428013u, {0x0B}, 0x00522D6Du, 0x0042DA35u, B},
      {"snd_set_real_mode_vector", 0x004280FEu, {0x0B, 0x12345678u}, 0x00522D95u, 0x0042DA61u, NONE},
      {"snd_restore_irq_vector", 0x00428201u, {7}, 0x00522DD2u, 0x0042DCF3u, NONE},
      {"snd_call_driver", 0x00428288u, {0x00601000u, 0x301, 0x00601100u, 0x00601200u}, 0x00522DEDu, 0x0042DDA3u, A},
      {"snd_wait_retraces", 0x0042839Eu, {5}, 0x00522E13u, 0x0042DE7Du, NONE},
      {"snd_register_timer", 0x00428769u, {0x00380000u}, 0x00522E98u, 0x0042DEC6u, C},
      {"snd_set_timer_user", 0x00428854u, {8, 0x99}, 0x00522EB2u, 0x0042DF0Du, C},
      {"snd_set_timer_period", 0x00428947u, {8, 16667}, 0x00522ECDu, 0x0042E028u, NONE},
      {"snd_set_timer_frequency", 0x004289BDu, {8, 60}, 0x00522EEAu, 0x0042E058u, NONE},
      {"snd_start_timer", 0x00428B87u, {12}, 0x00522F41u, 0x0042DF80u, NONE},
      {"snd_release_timer", 0x00428D25u, {12}, 0x00522F99u, 0x0042DF35u, NONE},
      {"snd_release_all_timers", 0x00428D92u, {}, 0x00522FB7u, 0x0042DF5Cu, NONE},
      {"snd_get_environment_io_params", 0x00428DF4u, {0x00602000u}, 0x00522FD1u, 0x0042E889u, B},
      {"snd_load_driver", 0x00428ED9u, {0x00620000u, 0x1A2B}, 0x00522FEFu, 0x0042E5B6u, B},
      {"snd_unload_driver", 0x00428FCCu, {0x00602000u}, 0x0052300Cu, 0x0042E7E6u, NONE},
      {"snd_install_driver_from_ini", 0x00429039u, {}, 0x00523028u, 0x00430370u, B},
      {"snd_install_driver", 0x00429117u, {0x00612400u, 0x00612500u}, 0x0052303Fu, 0x004302B0u, B},
      {"snd_allocate_sample", 0x00429271u, {0x00602000u}, 0x00523085u, 0x00430410u, B},
      {"snd_allocate_file_sample", 0x00429356u, {0x00602000u, 0x00640000u, 3}, 0x005230A7u, 0x00430EA3u, B},
      {"snd_release_sample", 0x0042944Fu, {0x00603000u}, 0x005230CFu, 0x00430480u, NONE},
      {"snd_init_sample", 0x004294BCu, {0x00603000u}, 0x005230F0u, 0x00430490u, NONE},
      {"snd_set_sample_address", 0x0042962Fu, {0x00603000u, 0x00650000u, 0x8000}, 0x0052312Au, 0x00430550u, NONE},
      {"snd_set_sample_type", 0x004296B1u, {0x00603000u, 1, 0x10}, 0x00523150u, 0x00430580u, NONE},
      {"snd_start_sample", 0x00429733u, {0x00603000u}, 0x00523171u, 0x004306A0u, NONE},
      {"snd_stop_sample", 0x004297A0u, {0x00603000u}, 0x00523189u, 0x00430720u, NONE},
      {"snd_end_sample", 0x0042987Au, {0x00603000u}, 0x005231B9u, 0x00430760u, NONE},
      {"snd_set_sample_rate", 0x004298E7u, {0x00603000u, 22050}, 0x005231CFu, 0x004305C0u, NONE},
      {"snd_set_sample_volume", 0x0042995Du, {0x00603000u, 100}, 0x005231F6u, 0x004305E0u, NONE},
      {"snd_set_sample_pan", 0x004299D3u, {0x00603000u, 32}, 0x00523216u, 0x00430610u, NONE},
      {"snd_set_sample_loop_count", 0x00429A49u, {0x00603000u, 2}, 0x00523233u, 0x00430690u, NONE},
      {"snd_sample_status", 0x00429ABFu, {0x00603000u}, 0x00523257u, 0x00430540u, C},
      {"snd_set_sample_end_callback", 0x0042A5DFu, {0x00603000u, 0x00380010u}, 0x00523405u, 0x004307F0u, B},
      {"snd_stop_sequence", 0x0042AEF7u, {0x00604000u}, 0x00523594u, 0x00433780u, NONE},
      {"snd_end_sequence", 0x0042AFD1u, {0x00604000u}, 0x005235C8u, 0x004338E0u, NONE},
      {"snd_branch_index", 0x0042BD7Bu, {0x00604000u, 6}, 0x00523822u, 0x00433D30u, NONE},
      {"snd_lock_channel", 0x0042C477u, {0x00605000u}, 0x00523978u, 0x00433EB0u, A},
      {"snd_release_channel", 0x0042C55Cu, {0x00605000u, 9}, 0x00523990u, 0x00434050u, NONE},
      {"snd_map_sequence_channel", 0x0042C5D2u, {0x00604000u, 2, 11}, 0x005239AEu, 0x00434180u, NONE},
  };
  // rtl_fprintf runs (for the entries of unit 33 it lies in their own unit);
  // its stand-in is rtl_vfprintf's: EAX stream, EDX format, EBX the address of
  // the argument pointer. The call line takes the entry's arguments, the
  // result line one value, the pad texts none.
  harness_unstub(snd::RTL_FPRINTF);
  harness_unstub(snd::PUBLIC_UNLOAD_DRIVER);
  const Row* current = nullptr;
  harness_stub(0x00435477u, [&] {
    EXPECT_EQ(g_cpu.regs[EAX], TRACE_STREAM);
    const uint32_t format = g_cpu.regs[EDX];
    const uint32_t values = mem_read32(linear(SEG_SS, g_cpu.regs[EBX]));
    const size_t count = format == current->call_format ? current->args.size()
                         : format == current->result_format ? 1
                                                              : 0;
    Line line = {format};
    for (size_t k = 0; k < count; ++k) line.push_back(mem_read32(linear(SEG_SS, values + 4 * static_cast<uint32_t>(k))));
    lines.push_back(line);
    g_cpu.regs[EAX] = 0x77;
  });
  uint32_t n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    current = &r;
    const uint32_t result = 0x5E5E0000u + ++n;
    std::vector<std::vector<uint32_t>> cores;  // each call: the depth, then the arguments
    // Every core hands back EAX here: an entry without a result format
    // returns it all the same.
    StubContract contract = harness_routine_contract(r.core);
    contract.returns |= stub_regs({EAX});
    harness_stub(r.core, [&] {
      std::vector<uint32_t> c = {mem_read32(TRACE_DEPTH)};
      for (uint32_t k = 0; k < r.args.size(); ++k) c.push_back(argument(k));
      cores.push_back(c);
      g_cpu.regs[EAX] = result;
    }, contract);
    lines.clear();
    harness_plant32(TRACE_DEPTH, 0);
    std::vector<uint32_t> args(r.args);
    for (size_t k = args.size(); k-- > 0;) guest_push32(args[k]);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(harness_call(r.entry, 200000));
    EXPECT_EQ(harness_reg(ESP), esp);  // a near return, the arguments left to the caller
    g_cpu.regs[ESP] += static_cast<uint32_t>(4 * args.size());
    EXPECT_EQ(harness_reg(EAX), result);
    std::vector<uint32_t> core_call = {1};
    core_call.insert(core_call.end(), r.args.begin(), r.args.end());
    EXPECT_EQ(cores, std::vector<std::vector<uint32_t>>{core_call});
    Line call_line = {r.call_format};
    call_line.insert(call_line.end(), r.args.begin(), r.args.end());
    std::vector<Line> expected = {{PREFIX, 1}, call_line};
    if (r.result_format != NONE) {
      add_prefix(expected, 1);
      expected.push_back({r.result_format, result});
    }
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
    // Trace off: the same core call and result, and not a line.
    harness_plant32(TRACE_ENABLED, 0);
    lines.clear();
    cores.clear();
    for (size_t k = args.size(); k-- > 0;) guest_push32(args[k]);
    ASSERT_TRUE(harness_call(r.entry, 200000));
    g_cpu.regs[ESP] += static_cast<uint32_t>(4 * args.size());
    EXPECT_EQ(harness_reg(EAX), result);
    EXPECT_EQ(cores, std::vector<std::vector<uint32_t>>{core_call});
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
    harness_plant32(TRACE_ENABLED, 1);
    harness_unstub(r.core);
  }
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
  // Trace off: neither the call line nor a field or result line.
  lines.clear();
  result = 1;
  harness_plant32(TRACE_ENABLED, 0);
  EXPECT_EQ(call(snd::PUBLIC_READ_INI, {RECORD, NAME}), 1u);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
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
