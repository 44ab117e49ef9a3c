/*
 * Checks the memory and CPU state that build_guest_machine leaves for a program about to start.
 * The fixture allocates and zeroes guest memory, a test builds the machine over it and then reads
 * back the command tail, environment, BIOS data, interrupt vectors, descriptors or registers.
 * Guest memory and the CPU are globals shared by the tests, so the clearing has to come before the
 * build.
 */
#include "runtime/cpu.h"
#include "runtime/machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT returns from SetUp at once, so the memset never runs without memory and
    // gtest skips the test body.
    ASSERT_TRUE(guest_memory_allocate());
    std::memset(g_cpu.mem, 0, GUEST_MEMORY_SIZE + GUEST_MEMORY_SPARE);
  }
  std::string tail() {
    const uint8_t length = mem_read8(PSP_ADDRESS + 0x80);
    return std::string(reinterpret_cast<const char*>(guest_ptr(PSP_ADDRESS + 0x81)), length);
  }
};

TEST_F(MachineTest, CommandTailFromArguments) {
  build_guest_machine({}, 0x0055D140u);
  EXPECT_EQ(mem_read8(PSP_ADDRESS + 0x80), 0);
  EXPECT_EQ(mem_read8(PSP_ADDRESS + 0x81), 0x0D);

  build_guest_machine({"a", "bc"}, 0x0055D140u);
  EXPECT_EQ(tail(), " a bc");
  // The tail " a bc" is 5 characters long, so its carriage return lies at 81h + 5 = 86h.
  EXPECT_EQ(mem_read8(PSP_ADDRESS + 0x86), 0x0D);

  const std::string long_argument(200, 'x');
  build_guest_machine({long_argument}, 0x0055D140u);
  // The leading space and 125 characters make 126; the carriage return then takes FFh, the last
  // byte of the 256-byte PSP.
  EXPECT_EQ(mem_read8(PSP_ADDRESS + 0x80), 126);
  EXPECT_EQ(tail(), " " + std::string(125, 'x'));
  EXPECT_EQ(mem_read8(PSP_ADDRESS + 0x81 + 126), 0x0D);
}

TEST_F(MachineTest, PspEnvironmentAndBiosData) {
  build_guest_machine({}, 0x0055D140u);
  const uint8_t psp_start[4] = {0xCD, 0x20, 0xFF, 0x9F};
  EXPECT_EQ(std::memcmp(guest_ptr(PSP_ADDRESS), psp_start, 4), 0);
  EXPECT_EQ(mem_read16(PSP_ADDRESS + 0x2C), 0x0027);
  EXPECT_EQ(dos_dta_address, 0x0008F080u);

  // The literal is split before the path because a hex escape takes in every hex digit after it,
  // the C of "C:" included. The 63 bytes count the terminator the compiler adds.
  const char expected_env[] =
      "PATH=C:\\\0COMSPEC=C:\\COMMAND.COM\0DOS4G=QUIET\0\0\x01\x00"
      "C:\\VX9\\VX9.EXE\0";
  ASSERT_EQ(sizeof expected_env, 63u);
  EXPECT_EQ(std::memcmp(guest_ptr(ENVIRONMENT_ADDRESS), expected_env, 63), 0);
  EXPECT_EQ(mem_read8(ENVIRONMENT_ADDRESS + 63), 0);

  EXPECT_EQ(mem_read16(0x410), 0x0026);
  EXPECT_EQ(mem_read16(0x413), 0x0280);
  EXPECT_EQ(mem_read8(0x449), 0x03);
  EXPECT_EQ(mem_read16(0x463), 0x03D4);
  EXPECT_EQ(mem_read32(0x46C), 0u);
}

TEST_F(MachineTest, VectorsDescriptorsAndRegisters) {
  build_guest_machine({}, 0x0055D140u);
  for (uint32_t v = 0; v < 256; ++v) {
    EXPECT_EQ(mem_read16(v * 4), 0xFF53) << v;
    EXPECT_EQ(mem_read16(v * 4 + 2), 0xF000) << v;
    EXPECT_EQ(g_pm_vectors[v].selector, 0x000F) << v;
    EXPECT_EQ(g_pm_vectors[v].offset, DEFAULT_VECTOR_EIP) << v;
  }
  struct { int index; uint32_t base, limit; } table[] = {
      {1, 0, 0xFFFFFFFFu}, {2, 0, 0xFFFFFFFFu}, {3, 0x0008F000u, 0xFFu}, {4, 0x0008E000u, 0xFFFu},
      {8, 0x00000400u, 0xFFu}};
  for (const auto& row : table) {
    EXPECT_EQ(g_descriptors[row.index].base, row.base);
    EXPECT_EQ(g_descriptors[row.index].limit, row.limit);
    EXPECT_EQ(g_descriptors[row.index].present, 1u);
  }
  // Slots 1-4 and 8 are checked above and slot 0 below, so the three checks together cover the
  // whole table.
  for (int i = 5; i < DESCRIPTOR_COUNT; ++i) {
    if (i != 8) {
      EXPECT_EQ(g_descriptors[i].present, 0u) << i;
    }
  }
  EXPECT_EQ(g_descriptors[0].present, 0u);

  EXPECT_EQ(g_cpu.seg_sel[SEG_CS], 0x000F);
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x0017);
  EXPECT_EQ(g_cpu.seg_sel[SEG_SS], 0x0017);
  EXPECT_EQ(g_cpu.seg_sel[SEG_ES], 0x001F);
  EXPECT_EQ(g_cpu.seg_base[SEG_ES], 0x0008F000u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_FS], 0);
  EXPECT_EQ(g_cpu.seg_base[SEG_GS], 0u);
  EXPECT_EQ(g_cpu.regs[ESP], 0x0055D140u);
  for (int r : {EAX, ECX, EDX, EBX, EBP, ESI, EDI}) EXPECT_EQ(g_cpu.regs[r], 0u);
  EXPECT_EQ(materialize_eflags(), 0x0202u);
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(g_cpu.df, 0u);
  // Selector 0040h reaches the BIOS data area: 0040h:0063h is the display
  // controller's port.
  load_segment(SEG_ES, 0x0040);
  EXPECT_EQ(mem_read16(g_cpu.seg_base[SEG_ES] + 0x63), 0x03D4);
}

}  // namespace
