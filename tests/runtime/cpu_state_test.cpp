// Segments, guest memory addressing and the fatal-error path.
#include "runtime/cpu.h"
#include "runtime/log.h"
#include "runtime/machine.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Gives each test zeroed guest memory with a freshly built machine in it. The order matters: the
// memory must exist before it is cleared, and clearing it after build_guest_machine() would wipe
// what that plants, such as the real-mode vector at address 0. TearDown puts real_mode back to 0,
// because it is a global that would change how later tests load segments.
class CpuStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guest_memory_allocate());
    std::memset(g_cpu.mem, 0, GUEST_MEMORY_SIZE + GUEST_MEMORY_SPARE);
    build_guest_machine({}, 0x0055D140u);
  }
  void TearDown() override { real_mode = 0; }
};

TEST_F(CpuStateTest, LoadSegmentAndLimit) {
  // The table index is the selector shifted right by 3, so 003Bh reaches entry 7 and 0040h entry
  // 8. Selector 1000h gives 512, one past the last entry.
  g_descriptors[7] = SegmentDescriptor{0x00123000u, 0x0000FFFFu, 1};
  g_descriptors[8] = SegmentDescriptor{0x00456000u, 0x0000FFFFu, 0};  // not present
  struct Case {
    uint32_t real;
    uint16_t selector;
    uint32_t base;
    uint32_t limit;
  } cases[] = {
      {0, 0x0000, 0, 0xFFFFFFFFu},          // index 0 names nothing
      {0, 0x0007, 0, 0xFFFFFFFFu},          // index 0 with table and privilege bits
      {0, 0x0017, 0, 0xFFFFFFFFu},          // flat data
      {0, 0x001F, 0x0008F000u, 0x000000FFu},  // PSP
      {0, 0x0027, 0x0008E000u, 0x00000FFFu},  // environment
      {0, 0x003B, 0x00123000u, 0x0000FFFFu},  // index 7, RPL 3
      {0, 0x0040, 0, 0xFFFFFFFFu},          // not present
      {0, 0x1000, 0, 0xFFFFFFFFu},          // index 512, past the table
      {1, 0x1234, 0x00012340u, 0xFFFFFFFFu},  // real mode: selector x 16
      {1, 0xFFFF, 0x000FFFF0u, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    real_mode = c.real;
    load_segment(SEG_FS, c.selector);
    // The selector is stored as given even when it names no usable descriptor; only the base falls
    // back to 0, and the limit to FFFFFFFFh.
    EXPECT_EQ(g_cpu.seg_sel[SEG_FS], c.selector);
    EXPECT_EQ(g_cpu.seg_base[SEG_FS], c.base) << std::hex << c.selector;
    if (!c.real) {
      EXPECT_EQ(segment_limit(c.selector), c.limit) << std::hex << c.selector;
    }
  }
}

TEST_F(CpuStateTest, AddressesWrapAt64MiBAndUseTheSpareBytes) {
  // Only the start address is wrapped, not each byte: a doubleword at 03FFFFFEh runs two bytes
  // past 64 MiB into the spare area. An access that starts at 04000000h goes to byte 0.
  mem_write32(0x03FFFFFEu, 0xAABBCCDDu);
  EXPECT_EQ(g_cpu.mem[0x03FFFFFE], 0xDD);
  EXPECT_EQ(g_cpu.mem[0x03FFFFFF], 0xCC);
  EXPECT_EQ(g_cpu.mem[0x04000000], 0xBB);  // spare bytes, not byte 0
  EXPECT_EQ(g_cpu.mem[0x04000001], 0xAA);
  EXPECT_EQ(g_cpu.mem[0], 0x53);           // real-mode vector 0 untouched
  mem_write8(0x04000000u, 0x77);           // wraps to byte 0
  EXPECT_EQ(g_cpu.mem[0], 0x77);
  // FC000000h is 63 times 64 MiB, so it wraps to byte 0 too.
  EXPECT_EQ(mem_read8(0xFC000000u), 0x77);
}

TEST_F(CpuStateTest, PopReadsAtStackSegmentBase) {
  // Selector 0048h is entry 9. The pop must read at base 00200000h + ESP 100h, while ESP itself
  // stays an offset and moves by 4.
  g_descriptors[9] = SegmentDescriptor{0x00200000u, 0xFFFFu, 1};
  load_segment(SEG_SS, 0x0048);
  g_cpu.regs[ESP] = 0x100;
  mem_write32(0x00200100u, 0x11223344u);
  EXPECT_EQ(guest_pop32(), 0x11223344u);
  EXPECT_EQ(g_cpu.regs[ESP], 0x104u);
}

TEST(FormatText, CutsAndReportsFullLength) {
  // Filled with a nonzero letter so that a missing terminator would show. Four bytes hold "abc"
  // and the zero, yet the return value is the uncut length, 6.
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(format_text(buffer, sizeof buffer, "%s", "abcdef"), 6);
  EXPECT_STREQ(buffer, "abc");
  // A size of 0 must write nothing, not even a terminator, and still report the length.
  EXPECT_EQ(format_text(buffer, 0, "%s", "zz"), 2);
  EXPECT_STREQ(buffer, "abc");
}

// The log is written by the child that ends, and read by the test. Windows
// death tests start the child as a new run of the test program, which makes
// its own temporary folders, so the log has a fixed path of this build and
// test, emptied first.
class FatalDeathTest : public CpuStateTest {
 protected:
  // Call this before EXPECT_EXIT and only once in a test: it deletes the file, so a call after the
  // child has ended would lose the log to be read.
  std::string fatal_log_path() {
    const std::string path = test_output_folder() + "/fatal-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    std::filesystem::remove(path);
    return path;
  }
};

// The block inside EXPECT_EXIT runs in the child, so its register and memory changes never reach
// this process; stderr and the log file carry the results back.
TEST_F(FatalDeathTest, LogsRegistersAndStackThenExitsWithOne) {
  const std::string log_path = fatal_log_path();
  EXPECT_EXIT(
      {
        log_open(log_path.c_str());
        g_cpu.regs[EAX] = 0x11111111u;
        g_cpu.regs[ESP] = 0x0055D140u;
        for (uint32_t i = 0; i < 13; ++i) mem_write32(0x0055D140u + 4 * i, 0xC0DE0000u + i);
        guest_trap(0x0043B2C9u, "div0");
      },
      ::testing::ExitedWithCode(1), "FATAL: trap at 0043B2C9: div0");
  const std::string log = read_log_file(log_path);
  EXPECT_NE(log.find("FATAL: trap at 0043B2C9: div0\n  EAX=11111111 EBX=00000000 ECX=00000000 EDX=00000000 "
                     "ESI=00000000 EDI=00000000 EBP=00000000 ESP=0055D140\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("  [esp+00] C0DE0000\n"), std::string::npos);
  // The dump is twelve doublewords, offsets 00h to 2Ch. The child plants a thirteenth at +30h so
  // that a dump running too far would be caught.
  EXPECT_NE(log.find("  [esp+2C] C0DE000B\n"), std::string::npos);
  EXPECT_EQ(log.find("[esp+30]"), std::string::npos);
}

// With no guest memory the stack cannot be read, so the fatal path must leave out the dump and
// still write the registers and exit with 1.
TEST_F(FatalDeathTest, WithoutGuestMemoryOnlyTheRegisterLine) {
  const std::string log_path = fatal_log_path();
  EXPECT_EXIT(
      {
        log_open(log_path.c_str());
        g_cpu.mem = nullptr;
        for (uint32_t& r : g_cpu.regs) r = 0;
        fatal_error("out of memory");
      },
      ::testing::ExitedWithCode(1), "FATAL: out of memory");
  const std::string log = read_log_file(log_path);
  EXPECT_NE(log.find("EAX=00000000"), std::string::npos);
  EXPECT_EQ(log.find("[esp+"), std::string::npos);
}

TEST_F(FatalDeathTest, LongMessagesAreCut) {
  const std::string log_path = fatal_log_path();
  // 600 letters are cut to 511. The newline right after them in the expected text fixes the exact
  // length, and the empty pattern leaves stderr unchecked.
  const std::string long_text(600, 'm');
  EXPECT_EXIT(
      {
        log_open(log_path.c_str());
        fatal_error("%s", long_text.c_str());
      },
      ::testing::ExitedWithCode(1), "");
  const std::string log = read_log_file(log_path);
  EXPECT_NE(log.find("FATAL: " + std::string(511, 'm') + "\n"), std::string::npos);
}

}  // namespace
