// The game's random generator (unit 31) against the same instruction
// sequence run on this processor, and the three routines built on it.
#include "support/guest_harness.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Checks the guest's random step and the three routines that scale its result: a range, a range
// around zero and a chance out of 1000. The step is compared with fixed values and, on x86-64,
// with the same arithmetic run natively. Tests of the scaling routines first take a step to learn
// the raw draw, put the old state back, then call the routine, which must consume that same draw.
// The guest state at RANDOM_STATE is shared by all these calls, so the restore has to come between
// the two.
constexpr uint32_t RANDOM_NEXT = 0x004272EFu;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t RANDOM_PLUS_MINUS = 0x00427345u;
constexpr uint32_t RANDOM_CHANCE = 0x00427353u;
constexpr uint32_t RANDOM_STATE = 0x00524BA0u;
constexpr uint32_t ENGINE_TEMP_40 = 0x00524B40u;
constexpr uint32_t SEED = 0x43211234u;

constexpr uint32_t CF = 0x001u, PF = 0x004u, ZF = 0x040u, SF = 0x080u, OF = 0x800u;

#if defined(__x86_64__)
// One step of the generator on the host processor: the guest's instructions
// between its PUSHFD and POPFD. The stack pointer steps over the red zone
// with LEA, which leaves the flags alone.
uint32_t host_random_next(uint32_t& state) {
  // The state is two words: a is the low one, b the high one.
  uint16_t a = static_cast<uint16_t>(state);
  uint16_t b = static_cast<uint16_t>(state >> 16);
  // The carry links the halves. CMC, SBB 5347h, CMC acts as an add of ACB8h with carry, and that
  // carry must survive the XOR, which clears it, to enter RCL. From 43211234h: a becomes 511Ch, b
  // becomes EFD9h and then 9346h with carry 0; the rotates give A238h and 49A3h. Operands a and b
  // may be addressed through RSP, so neither may be used between the two LEAs.
  asm volatile(
      "movw %[a], %%ax\n\t"
      "xorw %[b], %%ax\n\t"
      "addw $7, %%ax\n\t"
      "movw %%ax, %[a]\n\t"
      "movw %[b], %%ax\n\t"
      "cmc\n\t"
      "sbbw $0x5347, %%ax\n\t"
      "cmc\n\t"
      "leaq -128(%%rsp), %%rsp\n\t"
      "pushfq\n\t"
      "xorw $0x7C9F, %%ax\n\t"
      "popfq\n\t"
      "leaq 128(%%rsp), %%rsp\n\t"
      "rclw $1, %[a]\n\t"
      "rcrw $1, %%ax\n\t"
      "movw %%ax, %[b]\n\t"
      : [a] "+m"(a), [b] "+m"(b)
      :
      : "rax", "cc", "memory");
  state = (static_cast<uint32_t>(b) << 16) | a;
  return state;
}
#endif

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, then the seed, so each test starts from the same state and its
    // sequence is repeatable.
    harness_reset();
    harness_plant32(RANDOM_STATE, SEED);
  }
  static uint32_t next() {
    // EXPECT is needed here because a fatal ASSERT returns without a value, which a function
    // returning uint32_t cannot do.
    EXPECT_TRUE(harness_call(RANDOM_NEXT, 100));
    return harness_reg(EAX);
  }
};

TEST_F(RandomTest, FirstValuesFromTheStartSeed) {
  const uint32_t expected[] = {0x49A3A238u, 0xC562D744u, 0x0742245Bu, 0x67B24640u};
  for (uint32_t value : expected) {
    EXPECT_EQ(next(), value);
    // The returned value is the whole new state, not a part of it.
    EXPECT_EQ(mem_read32(RANDOM_STATE), value);
  }
}

#if defined(__x86_64__)
TEST_F(RandomTest, SequenceMatchesTheProcessorForManySteps) {
  uint32_t host = SEED;
  for (int i = 0; i < 120000; ++i) {
    const uint32_t guest = next();
    // Host and guest each carry their own state, so one difference would spoil all later steps;
    // the ASSERT stops at the first.
    ASSERT_EQ(guest, host_random_next(host)) << "step " << i;
  }
}

// Every state word pair, not only those on the sequence from the seed.
TEST_F(RandomTest, StepMatchesTheProcessorFromScatteredStates) {
  uint32_t probe = 0x9E3779B9u;
  for (int i = 0; i < 20000; ++i) {
    probe = probe * 1664525u + 1013904223u;
    // The first four states are chosen by hand: all zeros, all ones, and high words 5347h and
    // 5346h, where the subtraction is at its borrow limit. The rest come from the multiplier
    // sequence in probe.
    const uint32_t start = i < 4 ? (i == 0 ? 0u : i == 1 ? 0xFFFFFFFFu : i == 2 ? 0x5347FFF9u : 0x53460006u) : probe;
    harness_plant32(RANDOM_STATE, start);
    uint32_t host = start;
    ASSERT_EQ(next(), host_random_next(host)) << std::hex << start;
  }
}
#endif

TEST_F(RandomTest, NextKeepsTheCallersFlagsAndRegisters) {
  // The three sets differ in the arithmetic flags, and only 602h has the direction flag, bit 10,
  // set.
  for (uint32_t flags : {0x202u, 0x2C7u | OF, 0x602u | CF | ZF}) {
    harness_set_reg(EBX, 0x11111111u);
    harness_set_reg(ECX, 0x22222222u);
    harness_set_reg(EDX, 0x33333333u);
    harness_set_flags(flags);
    next();
    // Bit 1 of the x86 flags register always reads as 1.
    EXPECT_EQ(harness_flags(), flags | 0x2u);
    EXPECT_EQ(g_cpu.df, (flags >> 10) & 1);
    EXPECT_EQ(harness_reg(EBX), 0x11111111u);
    EXPECT_EQ(harness_reg(ECX), 0x22222222u);
    EXPECT_EQ(harness_reg(EDX), 0x33333333u);
  }
}

TEST_F(RandomTest, RangeIsOnePlusTheHighDwordOfTheProduct) {
  for (uint32_t n : {0u, 1u, 2u, 7u, 1000u, 0x80000000u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 50; ++i) {
      // R: the step random_range takes, from the same state.
      const uint32_t state = mem_read32(RANDOM_STATE);
      const uint32_t r = next();
      // Puts back the state that next() advanced, so the call below draws r again.
      harness_plant32(RANDOM_STATE, state);
      harness_set_reg(EAX, n);
      harness_set_reg(EBX, 0xABCD0123u);
      ASSERT_TRUE(harness_call(RANDOM_RANGE, 100));
      EXPECT_EQ(mem_read32(RANDOM_STATE), r);
      // The draw is treated as a fraction of 2^32: 49A3A238h with n = 7 has a high dword of 2, so
      // the result is 3.
      const uint32_t high = static_cast<uint32_t>((static_cast<uint64_t>(r) * n) >> 32);
      EXPECT_EQ(harness_reg(EAX), high + 1) << n;
      EXPECT_EQ(harness_reg(EDX), harness_reg(EAX) - 1);
      EXPECT_EQ(harness_reg(EBX), 0xABCD0123u);
      const uint32_t flags = harness_flags();
      // MUL sets the carry when the high dword is nonzero, and INC leaves the carry as it is, so
      // it still describes EDX rather than the final EAX.
      EXPECT_EQ((flags & CF) != 0, harness_reg(EDX) != 0) << n;
      EXPECT_EQ((flags & ZF) != 0, harness_reg(EAX) == 0);
      EXPECT_EQ((flags & SF) != 0, (harness_reg(EAX) >> 31) != 0);
      // INC sets OF from its own result: only 7FFFFFFFh + 1 overflows.
      EXPECT_EQ((flags & OF) != 0, harness_reg(EAX) == 0x80000000u);
      if (n <= 1) {
        EXPECT_EQ(harness_reg(EAX), 1u);
      }
      // A bound of 0 is left out because it yields 1, which is above the bound.
      if (n >= 1) {
        EXPECT_GE(harness_reg(EAX), 1u);
        EXPECT_LE(harness_reg(EAX), n);
      }
    }
  }
}

TEST_F(RandomTest, PlusMinusSpansOneMinusNToN) {
  bool saw_low = false, saw_high = false;
  // The range has six values for a bound of 3, so 400 draws are ample to meet both ends. The
  // result is the high dword of draw times 6, plus 1, minus 3: 49A3A238h gives 1 + 1 - 3 = -1.
  for (int i = 0; i < 400; ++i) {
    harness_set_reg(EAX, 3);
    harness_set_reg(EBX, 0x5555u);
    ASSERT_TRUE(harness_call(RANDOM_PLUS_MINUS, 100));
    const int32_t v = static_cast<int32_t>(harness_reg(EAX));
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 3);
    saw_low |= v == -2;
    saw_high |= v == 3;
    EXPECT_EQ(harness_reg(EBX), 0x5555u);
    EXPECT_EQ((harness_flags() & ZF) != 0, v == 0);
    EXPECT_EQ((harness_flags() & SF) != 0, v < 0);
  }
  EXPECT_TRUE(saw_low && saw_high);
  // With a bound of 0 the product is 0 and only the added 1 remains.
  harness_set_reg(EAX, 0);
  ASSERT_TRUE(harness_call(RANDOM_PLUS_MINUS, 100));
  EXPECT_EQ(harness_reg(EAX), 1u);
  // A bound whose double needs more than a word (the debris bursts use it).
  for (uint32_t n : {0x32000u, 0x12C00u}) {
    for (int i = 0; i < 50; ++i) {
      const uint32_t state = mem_read32(RANDOM_STATE);
      const uint32_t r = next();
      harness_plant32(RANDOM_STATE, state);
      harness_set_reg(EAX, n);
      ASSERT_TRUE(harness_call(RANDOM_PLUS_MINUS, 100));
      const uint32_t high = static_cast<uint32_t>((static_cast<uint64_t>(r) * (2 * n)) >> 32);
      // Unsigned wraparound gives the same bits as the signed result, so draws in the lower half
      // compare correctly.
      EXPECT_EQ(harness_reg(EAX), high + 1 - n) << std::hex << n << " " << r;
    }
  }
}

TEST_F(RandomTest, ChanceSetsCarryBelowTheThreshold) {
  // A marker that must still be there after every call below.
  harness_plant32(ENGINE_TEMP_40, 0xCAFEF00Du);
  int carries_at_1 = 0;
  for (uint32_t threshold : {0u, 1u, 500u, 1000u, 5000u}) {
    for (int i = 0; i < 300; ++i) {
      // R: the step random_chance takes, from the same state.
      const uint32_t state = mem_read32(RANDOM_STATE);
      const uint32_t drawn = next();
      harness_plant32(RANDOM_STATE, state);
      harness_set_reg(EAX, threshold);
      harness_set_reg(EBX, 0x77u);
      ASSERT_TRUE(harness_call(RANDOM_CHANCE, 100));
      const uint32_t r = harness_reg(EAX);
      EXPECT_LT(r, 1000u);
      // Scales the draw to 0 through 999: 49A3A238h gives 287, which sets the carry for a
      // threshold of 500 but not for 1.
      EXPECT_EQ(r, static_cast<uint32_t>((static_cast<uint64_t>(drawn) * 1000u) >> 32)) << drawn;
      EXPECT_EQ(harness_reg(EDX), r);
      EXPECT_EQ(harness_reg(EBX), 0x77u);
      EXPECT_EQ(mem_read32(ENGINE_TEMP_40), 0xCAFEF00Du);
      const uint32_t flags = harness_flags();
      // The flags are those of comparing r with the threshold, so equality sets ZF and leaves the
      // carry clear. Threshold 0 therefore never carries, and 1000 or more does every time.
      EXPECT_EQ((flags & CF) != 0, r < threshold) << threshold << " " << r;
      EXPECT_EQ((flags & ZF) != 0, r == threshold);
      if (threshold == 0) {
        EXPECT_FALSE(flags & CF);
      }
      if (threshold >= 1000) {
        EXPECT_TRUE(flags & CF);
      }
      if (threshold == 1 && (flags & CF)) ++carries_at_1;
    }
  }
  // At 1 in 1000, 300 draws should carry about 0.3 times, so 5 is a loose limit.
  EXPECT_LE(carries_at_1, 5);
}

}  // namespace
