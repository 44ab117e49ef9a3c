// The entry sets of units 32-40 and 45-47: every address the run-time
// start-up, DOS layer, interrupt layer and FPU set-up name is a case of its
// unit, each case is there once, and every other address of a unit's range
// is the no-translation fault. Also the FPU detection and set-up.
#include "support/guest_harness.h"
#include "tests/translated/entry_set.h"
#include "tests/translated/interrupt_seam.h"
#include "runtime/devices.h"
#include "runtime/log.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct UnitSource {
  int unit;
  const char* path;
  uint32_t first;
  uint32_t end;
  ChunkFunction entry;
  std::set<std::string> built;  // routine groups whose listed entries the unit holds
};

const UnitSource kUnits[] = {
    {32, "translated/startup/unit_32_427db0.cpp", 0x00427DB0u, 0x004290A7u, chunk_427db0, {}},
    {33, "translated/startup/unit_33_4290a7.cpp", 0x004290A7u, 0x0042CB84u, chunk_4290a7, {"5.101", "5.110", "4.220"}},
    {34, "translated/startup/unit_34_42cb84.cpp", 0x0042CB84u, 0x0042DD38u, chunk_42cb84,
     {"5.101", "5.102", "5.103", "5.104", "5.105", "5.110", "5.160", "4.220"}},
    {35, "translated/startup/unit_35_42dd38.cpp", 0x0042DD38u, 0x0042EC2Eu, chunk_42dd38,
     {"5.104", "5.105", "5.107", "5.130"}},
    {36, "translated/startup/unit_36_42ec2e.cpp", 0x0042EC2Eu, 0x0042FBC0u, chunk_42ec2e, {"5.160", "5.130", "5.131"}},
    {37, "translated/startup/unit_37_42fbc0.cpp", 0x0042FBC0u, 0x00430D24u, chunk_42fbc0, {"5.160"}},
    {38, "translated/startup/unit_38_430d24.cpp", 0x00430D24u, 0x004320A3u, chunk_430d24, {}},
    {39, "translated/startup/unit_39_4320a3.cpp", 0x004320A3u, 0x00434614u, chunk_4320a3, {"5.160"}},
    {40, "translated/startup/unit_40_434614.cpp", 0x00434614u, 0x004353D7u, chunk_434614, {"5.120", "5.122"}},
    {45, "translated/rtl/unit_45_438806.cpp", 0x00438806u, 0x00439707u, chunk_438806, {"4.211", "4.220"}},
    {46, "translated/rtl/unit_46_439707.cpp", 0x00439707u, 0x0043A42Au, chunk_439707, {"4.230", "4.220", "4.221", "4.222", "4.223"}},
    {47, "translated/rtl/unit_47_43a42a.cpp", 0x0043A42Au, 0xFFFFFFFFu, chunk_43a42a, {"4.201", "2.102", "4.203", "4.204", "4.220"}},
};

// Layout entries that lie in routines not built yet (none at present).
const std::set<uint32_t> kNotBuiltYet = {};

TEST(RtlLayoutTest, NamedAddressesAreCasesOfTheirUnitsOnce) {
  std::map<int, std::set<uint32_t>> cases;
  for (const UnitSource& u : kUnits) {
    const std::string source = unit_source(u.path);
    ASSERT_FALSE(source.empty()) << u.path;
    std::set<uint32_t>& set = cases[u.unit];
    for (uint32_t address : case_labels(source)) {
      EXPECT_TRUE(set.insert(address).second) << "case twice: " << std::hex << address;
      EXPECT_TRUE(address >= u.first && address < u.end) << "case outside unit: " << std::hex << address;
    }
  }
  int count = 0;
  for (const UnitSource& u : kUnits) {
    for (uint32_t address : listed_entries(std::to_string(u.unit), u.built)) {
      if (kNotBuiltYet.count(address)) continue;
      EXPECT_EQ(cases[u.unit].count(address), 1u) << "unit " << u.unit << " lacks " << std::hex << address;
      ++count;
    }
  }
  EXPECT_GT(count, 280);
  // Branch targets and return points the routines' descriptions name.
  const std::pair<int, uint32_t> named[] = {
      {33, 0x0042CA75u}, {33, 0x0042CAC2u}, {34, 0x0042CB84u}, {34, 0x0042CD6Cu}, {34, 0x0042CD70u},
      {34, 0x0042CDB4u}, {34, 0x0042CDF8u}, {34, 0x0042CE2Cu}, {34, 0x0042CE3Au}, {34, 0x0042CE6Eu},
      {34, 0x0042CE85u}, {34, 0x0042CFACu}, {34, 0x0042CFCDu}, {40, 0x00435007u}, {40, 0x0043507Eu},
      {47, 0x0043ADEBu}, {47, 0x0043ADF8u}, {47, 0x0043B21Cu}, {47, 0x0043B2C8u},
      // The stream opening's seam, the jump through the floating-point hook and
      // the flag parser's seam.
      {36, 0x0042EC2Eu}, {46, 0x004398EFu}, {46, 0x00439707u}};
  for (const auto& [unit, address] : named) EXPECT_EQ(cases[unit].count(address), 1u) << std::hex << address;
  // The stub table 00h-D6h is complete in unit 40.
  for (uint32_t n = 0; n < 0xD7; ++n) EXPECT_EQ(cases[40].count(0x00435152u + 3 * n), 1u) << n;
}

TEST(RtlLayoutTest, OtherAddressesOfEachUnitAreTheNoTranslationFault) {
  harness_reset();
  for (const UnitSource& u : kUnits) {
    const std::string source = unit_source(u.path);
    const std::vector<uint32_t> labels = case_labels(source);
    const std::set<uint32_t> entries(labels.begin(), labels.end());
    std::vector<uint32_t> samples = {u.first, u.first + 1};
    const uint32_t top = u.unit == 47 ? 0x0043B400u : u.end;
    for (uint32_t a = u.first; a < top; a += 13) samples.push_back(a);
    samples.push_back(top - 1);
    for (uint32_t e : entries) samples.push_back(e + 1);
    if (u.unit == 47) {
      for (uint32_t a : {0x0043B2C9u, 0x00500000u, 0x0055D140u, 0xFFFFFFF0u, 0xFFFFFFFEu}) samples.push_back(a);
    }
    int checked = 0;
    for (uint32_t a : samples) {
      if (entries.count(a) || a < u.first || a >= u.end) continue;
      g_cpu.last_fault = 0;
      ASSERT_EQ(u.entry(a), NO_TRANSLATION) << "unit " << u.unit << " " << std::hex << a;
      ASSERT_EQ(g_cpu.last_fault, a);
      ++checked;
    }
    EXPECT_GT(checked, 0) << u.unit;
  }
}

TEST(RtlLayoutTest, DecodedDataEndsInItsTraps) {
  harness_reset();
  struct Trap {
    uint32_t entry;
    const char* message;
  };
  const Trap traps[] = {
      {0x0042F644u, "trap at 0042F654: int1 "},
      {0x00434414u, "trap at 00434510: outsb dx, byte ptr \\[esi\\]"},
      {0x00434510u, "trap at 00434510: outsb dx, byte ptr \\[esi\\]"},
      {0x00434560u, "trap at 00434590: outsd dx, dword ptr \\[esi\\]"},
      {0x0043A3B7u, "trap at 0043A3B7: undecodable"},
      {0x0042CFCDu, "trap at 0042CFCD: undecodable"},
      // Unit 37: the four-way table at 00430848h, the branch targets of the
      // buffer-size routine that nothing calls, and voice_block_table (read
      // as data, never run).
      {0x00430848u, "trap at 00430848: undecodable"},
      {0x0043084Au, "trap at 0043084A: undecodable"},
      {0x00430852u, "trap at 00430852: undecodable"},
      {0x00430874u, "trap at 00430874: undecodable"},
      {0x0043087Cu, "trap at 0043087C: undecodable"},
      {0x00430883u, "trap at 00430883: undecodable"},
      {0x0043088Au, "trap at 0043088A: undecodable"},
      {0x0043088Fu, "trap at 0043088F: undecodable"},
      {0x004308D1u, "trap at 004308D1: undecodable"},
      {0x004308DCu, "trap at 004308DC: undecodable"},
      {0x004308E7u, "trap at 004308E7: undecodable"},
      {0x004308EAu, "trap at 004308EA: undecodable"},
      {0x00430B14u, "trap at 00430B14: undecodable"},
  };
  for (const Trap& t : traps) EXPECT_EXIT(harness_call(t.entry), testing::ExitedWithCode(1), t.message) << std::hex << t.entry;
}

TEST(RtlLayoutTest, DecodedDigitTableJumps) {
  // The second table's jumps lead into unit 47 (JB, JE, JS) or to 0043A453h,
  // which is no entry there (JBE); the first table's into traps.
  harness_reset();
  harness_set_flags(0x203);
  EXPECT_EQ(chunk_439707(0x0043A3D6u), 0x0043A44Bu);
  harness_set_flags(0x242);
  EXPECT_EQ(chunk_439707(0x0043A3D6u), 0x0043A44Fu);
  harness_set_flags(0x282);
  EXPECT_EQ(chunk_439707(0x0043A3D6u), 0x0043A457u);
  harness_set_flags(0x242);
  EXPECT_EQ(chunk_439707(0x0043A3DAu), 0x0043A453u);
  harness_set_flags(0x203);
  EXPECT_EXIT(chunk_439707(0x0043A33Au), testing::ExitedWithCode(1), "trap at 0043A3AF: undecodable");
}

// Each table's letters r-z are JB, JE, JBE, JS and a JP with offset 0. With
// none of their conditions met each falls through to the next, and the last
// lands in the conversion behind the table, which converts with the very
// table it stands behind: rtl_utoa behind the first, rtl_ultoa behind the
// second. A met condition of the first table jumps into
// rtl_fixed_fatal_error's bytes (traps) or, for JS, to 0043A3BBh, which is no
// entry of the unit.
TEST(RtlLayoutTest, DigitTablesFallThroughIntoUtoaAndUltoa) {
  constexpr uint32_t BUFFER = 0x00610000u;
  const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const struct {
    uint32_t table;
    std::vector<uint32_t> entries;
  } tables[] = {{0x0043A31Fu, {0x0043A33Au, 0x0043A33Cu, 0x0043A33Eu, 0x0043A340u, 0x0043A342u}},
                {0x0043A3BBu, {0x0043A3D6u, 0x0043A3D8u, 0x0043A3DAu, 0x0043A3DCu, 0x0043A3DEu}}};
  for (const auto& t : tables) {
    for (uint32_t entry : t.entries) {
      SCOPED_TRACE(entry);
      harness_reset();
      harness_plant_bytes(t.table, std::vector<uint8_t>(digits, digits + sizeof digits));
      harness_plant_bytes(BUFFER, std::vector<uint8_t>(16, 0xCC));
      harness_set_reg(EAX, 0x0BEEF);
      harness_set_reg(EDX, BUFFER);
      harness_set_reg(EBX, 16);
      harness_set_reg(ECX, 0x5A5A5A5Au);
      harness_set_flags(0x202);  // CF, ZF and SF clear
      ASSERT_TRUE(harness_call(entry));
      EXPECT_EQ(harness_reg(EAX), BUFFER);
      EXPECT_STREQ(reinterpret_cast<const char*>(guest_ptr(BUFFER)), "beef");
      EXPECT_EQ(harness_reg(ECX), 0x5A5A5A5Au);
    }
  }
  harness_reset();
  const struct {
    uint32_t entry, flags;
    const char* trap;
  } taken[] = {{0x0043A33Cu, 0x242, "trap at 0043A3B3: undecodable"},
               {0x0043A33Eu, 0x203, "trap at 0043A3B7: undecodable"},
               {0x0043A33Eu, 0x242, "trap at 0043A3B7: undecodable"}};
  for (const auto& t : taken) {
    harness_set_flags(t.flags);
    EXPECT_EXIT(chunk_439707(t.entry), testing::ExitedWithCode(1), t.trap) << std::hex << t.entry;
  }
  harness_set_flags(0x282);
  g_cpu.last_fault = 0;
  EXPECT_EQ(chunk_439707(0x0043A340u), NO_TRANSLATION);
  EXPECT_EQ(g_cpu.last_fault, 0x0043A3BBu);
}

// ---- FPU detection and set-up ---------------------------------------------------

constexpr uint32_t RTL_FPU_INIT = 0x0043B262u;
constexpr uint32_t RTL_FPU_RESTORE_VECTOR = 0x0043AD79u;
constexpr uint32_t FPU_TYPE = 0x005457CCu;
constexpr uint32_t FPU_PRESENT = 0x005457CDu;
constexpr uint32_t FPU_CONTROL_WORD = 0x005457E0u;

class RtlFpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    fpu_op(1, 0, 0);
    harness_plant16(FPU_CONTROL_WORD, 0x0272);
  }
  void TearDown() override { set_interrupt_handler(nullptr); }
};

TEST_F(RtlFpuTest, DetectsTheAffineFpuOnceAndKeepsEdx) {
  harness_set_reg(EDX, 0x12345678u);
  ASSERT_TRUE(harness_call(RTL_FPU_INIT));
  EXPECT_EQ(mem_read8(FPU_TYPE), 3);
  EXPECT_EQ(mem_read8(FPU_PRESENT), 3);
  EXPECT_EQ(harness_reg(EDX), 0x12345678u);
  EXPECT_EQ(g_fpu.control, 0x0272);
  // The hooks are not installed by this call (the present byte was 0).
  EXPECT_EQ(mem_read32(0x005457D8u), 0u);
  // A second call does nothing.
  g_fpu.control = 0x037F;
  ASSERT_TRUE(harness_call(RTL_FPU_INIT));
  EXPECT_EQ(g_fpu.control, 0x037F);
  // rtl_fpu_setup with the FPU present installs the save and restore hooks.
  ASSERT_TRUE(harness_call(0x0043B227u));
  EXPECT_EQ(harness_reg(EAX), 3u);
  EXPECT_EQ(mem_read32(0x005457D8u), 0x0043B21Eu);
  EXPECT_EQ(mem_read32(0x005457DCu), 0x0043B223u);
}

TEST_F(RtlFpuTest, No87LeavesTheBytesAtZeroButLoadsTheControlWord) {
  harness_plant16(0x005453DCu, 1);
  harness_plant8(FPU_PRESENT, 0x5A);  // cleared before the detection
  ASSERT_TRUE(harness_call(RTL_FPU_INIT));
  EXPECT_EQ(mem_read8(FPU_TYPE), 0);
  EXPECT_EQ(mem_read8(FPU_PRESENT), 0);
  EXPECT_EQ(g_fpu.control, 0x0272);
}

TEST_F(RtlFpuTest, SaveAndRestoreState) {
  fpu_op(3, 0, 0);  // FLD1
  harness_set_reg(EAX, 0x00070000u);
  ASSERT_TRUE(harness_call(0x0043B21Eu));
  EXPECT_EQ(g_fpu.control, FPU_CONTROL_INITIAL);
  EXPECT_EQ(fpu_status_word() & 0x3800, 0);  // re-initialised
  ASSERT_TRUE(harness_call(0x0043B223u));
  EXPECT_EQ(fpu_status_word() & 0x3800, 0x3800);  // top 7 again: one value
}

// What the FPU error handler has done by the time its FDISI stops the
// program, shown by the fatal exit in place of its usual register dump: the
// master controller's in-service bits, the FPU's status word, EBP and ESP,
// and the 16 dwords from ESP (the stored environment, then the pushes).
void show_fpu_handler_state() {
  const uint32_t esp = g_cpu.regs[ESP];
  std::fprintf(stderr, "handler state: isr %02X status %04X ebp %08X esp %08X stack", g_pic.isr, fpu_status_word(),
               g_cpu.regs[EBP], esp);
  for (uint32_t offset = 0; offset < 64; offset += 4)
    std::fprintf(stderr, " %08X", mem_read32(g_cpu.seg_base[SEG_SS] + esp + offset));
  std::fprintf(stderr, "\n");
}

// Both entries push EAX, EBX, ECX, EDX, ESI, EDI, EBP, DS and ES, store the
// FPU environment (28 bytes) below them at EBP = ESP and clear the
// exceptions; the next instruction, FDISI, is an 8087 one that stops the
// program. The entry for the interrupt line first ends the interrupt at both
// controllers (the master's lowest line in service ends) and clears the
// FPU's busy latch at port F0h, and keeps EAX.
TEST_F(RtlFpuTest, ExceptionHandlersSaveTheStateAndStopAtFdisi) {
  const uint32_t marks[8] = {0xA0A0A0A0u, 0xC1C1C1C1u, 0xD2D2D2D2u, 0xB3B3B3B3u, 0, 0xE5E5E5E5u, 0x56565656u,
                             0xD7D7D7D7u};
  for (GuestReg reg : {EAX, ECX, EDX, EBX, EBP, ESI, EDI}) harness_set_reg(reg, marks[reg]);
  g_fpu.control = 0x0362;
  g_fpu.status = 0xC185;  // busy, C3, C0, error summary, zero divide, invalid operation
  const uint16_t status = fpu_status_word();
  const uint32_t esp = harness_reg(ESP) - 4 - 36 - 28;  // the return address, nine pushes, the environment
  harness_plant_bytes(esp - 16, std::vector<uint8_t>(80, 0xCC));
  g_pic.isr = 0x05;  // lines 0 and 2 in service
  auto shown = [&](uint8_t isr) {
    const uint32_t stack[16] = {0x0362u, status, 0xFFFFu, 0, 0, 0, 0, g_cpu.seg_sel[SEG_ES], g_cpu.seg_sel[SEG_DS],
                                marks[EBP], marks[EDI], marks[ESI], marks[EDX], marks[ECX], marks[EBX], marks[EAX]};
    char text[256];
    int n = std::snprintf(text, sizeof text, "handler state: isr %02X status %04X ebp %08X esp %08X stack", isr,
                          static_cast<unsigned>(status & 0x7F00), esp, esp);
    for (uint32_t v : stack) n += std::snprintf(text + n, sizeof text - n, " %08X", v);
    return std::string(text);
  };
  EXPECT_EXIT(
      {
        log_set_fatal_state_writer(show_fpu_handler_state);
        harness_call(0x0043ADEBu);
      },
      testing::ExitedWithCode(1), "out port 0F0 = 00\n.*FATAL: trap at 0043AE0E: fdisi8087_nop \n" + shown(0x04));
  EXPECT_EXIT(
      {
        log_set_fatal_state_writer(show_fpu_handler_state);
        harness_call(0x0043ADF8u);
      },
      testing::ExitedWithCode(1), "FATAL: trap at 0043AE0E: fdisi8087_nop \n" + shown(0x05));
}

TEST_F(RtlFpuTest, RestoreVectorByExtenderKind) {
  std::vector<uint32_t> calls;
  uint16_t seen_ds = 0;
  uint32_t seen_edx = 0, seen_cl = 0, seen_ebx = 0;
  set_interrupt_handler([&](uint32_t vector, uint32_t) {
    EXPECT_EQ(vector, 0x21u);
    calls.push_back(g_cpu.regs[EAX] & 0xFFFF);
    seen_ds = g_cpu.seg_sel[SEG_DS];
    seen_edx = g_cpu.regs[EDX];
    seen_cl = g_cpu.regs[ECX] & 0xFF;
    seen_ebx = g_cpu.regs[EBX];
    // 250Ch: the second controller's line 0 is interrupt 70h.
    if ((g_cpu.regs[EAX] & 0xFFFF) == 0x250C) g_cpu.regs[EAX] = (g_cpu.regs[EAX] & 0xFFFF00FFu) | 0x7000u;
  });
  // No saved selector: nothing at all, whatever the offset beside it holds.
  g_fpu.control = 0x0272;
  harness_plant32(0x005455A6u, 0x00051234u);
  ASSERT_TRUE(harness_call(RTL_FPU_RESTORE_VECTOR));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(g_fpu.control, 0x0272);
  // Kind 9: exceptions masked, no vector set. The selector's low byte is 0
  // and the offset has a high word: both are read whole.
  harness_plant16(0x005455A4u, 0x0100);
  harness_plant8(0x005453DEu, 9);
  ASSERT_TRUE(harness_call(RTL_FPU_RESTORE_VECTOR));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(g_fpu.control, 0x027F);
  // Kind 1: function 25h with the kind-1 vector number, DS:EDX the saved vector.
  harness_plant8(0x005453DEu, 1);
  harness_plant8(0x005457D0u, 0x75);
  harness_set_reg(EDX, 0x99);
  ASSERT_TRUE(harness_call(RTL_FPU_RESTORE_VECTOR));
  EXPECT_EQ(calls, std::vector<uint32_t>{0x2575});
  EXPECT_EQ(seen_ds, 0x0100);
  EXPECT_EQ(seen_edx, 0x00051234u);
  EXPECT_EQ(harness_reg(EDX), 0x99u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x0017);
  // Kind 0: the same with the kind-0 vector number.
  calls.clear();
  harness_plant8(0x005453DEu, 0);
  harness_plant8(0x005457D2u, 0x10);
  ASSERT_TRUE(harness_call(RTL_FPU_RESTORE_VECTOR));
  EXPECT_EQ(calls, std::vector<uint32_t>{0x2510});
  EXPECT_EQ(seen_ds, 0x0100);
  EXPECT_EQ(seen_edx, 0x00051234u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x0017);
  // Kind 2: the FPU's IRQ line 5 on the second controller is interrupt
  // 70h + 5 - 8; function 2507h sets both its vectors, the real-mode one
  // from EBX. EAX, EBX and EDX come back as they were.
  calls.clear();
  harness_plant8(0x005453DEu, 2);
  harness_plant8(0x005457D1u, 5);
  harness_plant32(0x005455AAu, 0xF000ABCDu);
  harness_set_reg(EAX, 0xAAAA5555u);
  harness_set_reg(EBX, 0xBB);
  harness_set_reg(ECX, 0xC1C1C1C1u);
  ASSERT_TRUE(harness_call(RTL_FPU_RESTORE_VECTOR));
  EXPECT_EQ(calls, (std::vector<uint32_t>{0x250C, 0x2507}));
  EXPECT_EQ(seen_cl, 0x6Du);
  EXPECT_EQ(seen_ebx, 0xF000ABCDu);
  EXPECT_EQ(seen_ds, 0x0100);
  EXPECT_EQ(seen_edx, 0x00051234u);
  EXPECT_EQ(harness_reg(EAX), 0xAAAA5555u);
  EXPECT_EQ(harness_reg(EBX), 0xBBu);
  EXPECT_EQ(harness_reg(EDX), 0x99u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x0017);
}

}  // namespace
