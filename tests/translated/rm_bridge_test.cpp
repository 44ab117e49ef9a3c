// The real-mode driver bridge with a small driver written here: frames and
// stacks, far returns and IRET, chains to stored vectors, the nested IRQ 5
// entry, the call budget, the flags merge and the protected-mode state.
#include "tests/translated/driver_fixture.h"

#include "runtime/devices.h"
#include "translated/drivers/real_mode_shape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Test driver routines (offsets in its segment). Records go to CS:0010h-001Fh,
// inside RM.DRV's unverified data area.
constexpr uint32_t RECORD_THEN_IRET = 0x0100;
constexpr uint32_t RECORD_THEN_RETF = 0x0110;
constexpr uint32_t FLAGS_THEN_RETF = 0x0200;
constexpr uint32_t CHAIN_TO_OLD_VECTOR = 0x0300;
constexpr uint32_t POLL_FOR_IRQ5 = 0x0400;
constexpr uint32_t IRQ5_HANDLER = 0x0500;
constexpr uint32_t ENDLESS = 0x0600;
constexpr uint32_t LEAVE_SEGMENT = 0x0700;
constexpr uint32_t MISSING_OFFSET = 0x0800;

constexpr uint32_t REC_SS = 0x10, REC_SP = 0x12, REC_DS = 0x14, REC_ES = 0x16, REC_REAL_MODE = 0x18;
constexpr uint32_t IRQ5_SEEN = 0x1A;

void record_state() {
  const uint32_t cs = g_cpu.seg_base[SEG_CS];
  mem_write16(cs + REC_SS, g_cpu.seg_sel[SEG_SS]);
  mem_write16(cs + REC_SP, static_cast<uint16_t>(g_cpu.regs[ESP]));
  mem_write16(cs + REC_DS, g_cpu.seg_sel[SEG_DS]);
  mem_write16(cs + REC_ES, g_cpu.seg_sel[SEG_ES]);
  mem_write16(cs + REC_REAL_MODE, static_cast<uint16_t>(real_mode));
  g_cpu.regs[EAX] = 0x0000BEEFu;
  g_cpu.regs[ESI] = 0x12345678u;
}

uint32_t far_return() {
  const uint32_t ip = guest_pop16();
  const uint32_t cs = guest_pop16();
  return rm_far_transfer(cs, ip, 0);
}

REAL_MODE_DRIVER(test_driver_entry)
  case RECORD_THEN_IRET:
    record_state();
    return rm_iret();
  case RECORD_THEN_RETF:
    record_state();
    return far_return();
  case FLAGS_THEN_RETF:
    set_eflags(0x0002 | 0x0001 | 0x0040 | 0x0400 | 0x0800);  // CF, ZF, DF, OF set; IF clear
    return far_return();
  case CHAIN_TO_OLD_VECTOR:
    return rm_far_transfer(0xF000, 0xFF53, 1);
  case POLL_FOR_IRQ5:
    if (mem_read8(g_cpu.seg_base[SEG_CS] + IRQ5_SEEN)) return rm_iret();
    RM_JUMP_BACK(POLL_FOR_IRQ5);
  case IRQ5_HANDLER:
    mem_write8(g_cpu.seg_base[SEG_CS] + IRQ5_SEEN, 1);
    return rm_iret();
  case ENDLESS:
    RM_JUMP_BACK(ENDLESS);
  case LEAVE_SEGMENT:
    return rm_far_transfer(0x2000, 0x0010, 0);
  case MISSING_OFFSET:
    RM_GOTO(MISSING_OFFSET + 1);
REAL_MODE_DRIVER_END

constexpr uint32_t SEGMENT = 0x1234;

struct ProtectedState {
  uint16_t sel[6];
  uint32_t base[6];
  uint32_t esp;
};
ProtectedState protected_state() {
  ProtectedState s;
  std::memcpy(s.sel, g_cpu.seg_sel, sizeof s.sel);
  std::memcpy(s.base, g_cpu.seg_base, sizeof s.base);
  s.esp = g_cpu.regs[ESP];
  return s;
}
void expect_same(const ProtectedState& a, const ProtectedState& b) {
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(a.sel[i], b.sel[i]) << "segment register " << i;
    EXPECT_EQ(a.base[i], b.base[i]) << "segment register " << i;
  }
  EXPECT_EQ(a.esp, b.esp);
}

class RmBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rm_drv_driver.image = image_.data();
    rm_drv_driver.entry = test_driver_entry;
    plant_image(SEGMENT, image_);
    for (uint32_t k = 0x10; k < 0x20; ++k) mem_write8(SEGMENT * 16 + k, 0);  // the records
    set_eflags(0x0202);
  }
  uint16_t rec(uint32_t offset) { return mem_read16(SEGMENT * 16 + offset); }
  uint16_t stack_word(uint32_t ss, uint32_t sp) { return mem_read16(ss * 16 + sp); }

  DriverTestGuard guard_;
  std::vector<uint8_t> image_ = synthetic_image(RM_DRV_IMAGE_LENGTH, 3);
};

TEST_F(RmBridgeTest, OwnStackWithInterruptFrameAndGivenStackWithFarCallFrame) {
  const ProtectedState before = protected_state();
  const uint16_t ds_before = g_cpu.seg_sel[SEG_DS];

  // Interrupt frame on the bridge's own stack, DS and ES set to the driver.
  ASSERT_EQ(run_real_mode_driver(SEGMENT, RECORD_THEN_IRET, 0, -1, 0, 0, 1), 1);
  EXPECT_EQ(rec(REC_SS), 0x1F00);
  EXPECT_EQ(rec(REC_SP), 0x0FF8);
  EXPECT_EQ(stack_word(0x1F00, 0x0FFC), 0x0202);  // FLAGS
  EXPECT_EQ(stack_word(0x1F00, 0x0FFA), 0xFFFF);  // CS
  EXPECT_EQ(stack_word(0x1F00, 0x0FF8), 0xFFFF);  // IP
  EXPECT_EQ(rec(REC_DS), SEGMENT);
  EXPECT_EQ(rec(REC_ES), SEGMENT);
  EXPECT_EQ(rec(REC_REAL_MODE), 1);
  EXPECT_EQ(g_cpu.regs[EAX], 0x0000BEEFu);
  EXPECT_EQ(g_cpu.regs[ESI], 0x12345678u);
  expect_same(protected_state(), before);
  EXPECT_EQ(real_mode, 0u);

  // Far-call frame on a given stack: no FLAGS word; DS and ES as the caller left them.
  mem_write16(0x2345 * 16 + 0x00FA, 0x4444);
  ASSERT_EQ(run_real_mode_driver(SEGMENT, RECORD_THEN_RETF, 1, -1, 0x2345, 0x0100, 0), 1);
  EXPECT_EQ(rec(REC_SS), 0x2345);
  EXPECT_EQ(rec(REC_SP), 0x00FC);
  EXPECT_EQ(stack_word(0x2345, 0x00FE), 0xFFFF);
  EXPECT_EQ(stack_word(0x2345, 0x00FC), 0xFFFF);
  EXPECT_EQ(stack_word(0x2345, 0x00FA), 0x4444);
  EXPECT_EQ(rec(REC_DS), ds_before);
  expect_same(protected_state(), before);
  EXPECT_EQ(real_mode, 0u);
}

TEST_F(RmBridgeTest, ArithmeticFlagsComeFromTheDriverIfAndDfFromTheCaller) {
  set_eflags(0x0202 | 0x0080);  // IF and SF
  ASSERT_EQ(run_real_mode_driver(SEGMENT, FLAGS_THEN_RETF, 1, -1, 0, 0, 1), 1);
  const uint32_t flags = materialize_eflags();
  EXPECT_EQ(flags & 0x08D5u, 0x0841u);  // CF, ZF and OF from the driver, SF cleared by it
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(g_cpu.df, 0u);
}

TEST_F(RmBridgeTest, NoDriverAtTheSegmentChangesNothing) {
  mem_write16(0x09 * 4, 0xFF53);
  mem_write16(0x09 * 4 + 2, 0xF000);  // the default vector
  const ProtectedState before = protected_state();
  const uint32_t eax = g_cpu.regs[EAX];
  EXPECT_EQ(call_real_mode_vector(0x09, 1), 0);
  EXPECT_EQ(run_real_mode_driver(0x5000, RECORD_THEN_IRET, 0, -1, 0, 0, 1), 0);  // nothing planted there
  expect_same(protected_state(), before);
  EXPECT_EQ(g_cpu.regs[EAX], eax);
  EXPECT_EQ(materialize_eflags() & 0xFFF, 0x0202u);
  EXPECT_EQ(stack_word(0x1F00, 0x0FFC), 0);
}

TEST_F(RmBridgeTest, ChainThroughStoredVectorCompletesWithoutRunningTheOldHandler) {
  mem_write16(0x09 * 4, CHAIN_TO_OLD_VECTOR);
  mem_write16(0x09 * 4 + 2, SEGMENT);
  g_pic.isr = 0x02;
  setenv("VX9_TRACERM", "1", 1);
  testing::internal::CaptureStderr();
  const int ran = call_real_mode_vector(0x09, 1);
  const std::string log = testing::internal::GetCapturedStderr();
  unsetenv("VX9_TRACERM");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(g_pic.isr, 0);
  EXPECT_EQ(g_cpu.far_chain, 0u);
  // The chain is traced; the popped frame is the bridge's own return, so nothing else runs.
  EXPECT_NE(log.find("  chain jmp to F000:FF53\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("iret to"), std::string::npos) << log;
}

TEST_F(RmBridgeTest, SoundInterruptEntersTheDriversOwnHandlerWhileItPolls) {
  mem_write16(0x0D * 4, IRQ5_HANDLER);
  mem_write16(0x0D * 4 + 2, SEGMENT);
  g_pic.master_imr = 0;
  g_pic.irr = 0x20;
  g_cpu.stop_flag.store(1);  // the poll loop returns to the bridge at its backward jump
  ASSERT_EQ(run_real_mode_driver(SEGMENT, POLL_FOR_IRQ5, 0, -1, 0, 0, 1), 1);
  g_cpu.stop_flag.store(0);
  EXPECT_EQ(rec(IRQ5_SEEN), 1);
  EXPECT_EQ(g_pic.irr & 0x20, 0);
  EXPECT_EQ(g_pic.isr & 0x20, 0x20);  // the handler gave no end of interrupt
  EXPECT_EQ(g_cpu.if_flag, 1u);
  // Handler frame below the bridge's: FLAGS with IF, CS = the driver, IP = the poll.
  EXPECT_EQ(stack_word(0x1F00, 0x0FF6) & 0x0200, 0x0200);
  EXPECT_EQ(stack_word(0x1F00, 0x0FF4), SEGMENT);
  EXPECT_EQ(stack_word(0x1F00, 0x0FF2), POLL_FOR_IRQ5);
}

TEST_F(RmBridgeTest, BudgetEndsADriverThatNeverReturnsAndIsLoggedOncePerDriver) {
  const ProtectedState before = protected_state();
  g_cpu.stop_flag.store(1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_real_mode_driver(SEGMENT, ENDLESS, 0, -1, 0, 0, 1), 1);
  EXPECT_EQ(run_real_mode_driver(SEGMENT, ENDLESS, 0, -1, 0, 0, 1), 1);
  const std::string log = testing::internal::GetCapturedStderr();
  g_cpu.stop_flag.store(0);
  EXPECT_EQ(log, "RM.DRV code verified at 1234:0000\nreal-mode driver RM.DRV did not return\n");
  expect_same(protected_state(), before);
  EXPECT_EQ(real_mode, 0u);
}

using RmBridgeDeathTest = RmBridgeTest;

TEST_F(RmBridgeDeathTest, MissingTranslationAndLeavingTheSegmentAreFatal) {
  EXPECT_EXIT(run_real_mode_driver(SEGMENT, MISSING_OFFSET, 0, -1, 0, 0, 1), ::testing::ExitedWithCode(1),
              "FATAL: RM.DRV: no recompiled code at 1234:0801");
  EXPECT_EXIT(run_real_mode_driver(SEGMENT, LEAVE_SEGMENT, 0, -1, 0, 0, 1), ::testing::ExitedWithCode(1),
              "FATAL: RM.DRV left its segment: 2000:0010");
}

}  // namespace
