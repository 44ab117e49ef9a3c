// The lazy flag record and the rotate-through-carry operations, checked
// against the processor running the tests.
#include "runtime/cpu.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t ARITH_FLAGS = 0x08D5;  // CF PF AF ZF SF OF
constexpr uint32_t AF = 0x10;

enum class Op { ADD, ADC, SUB, SBB, AND, OR, XOR, INC, DEC, NEG };

// Runs one instruction on the host with CF preset, returns the result and
// the flags it left. The red zone is stepped over before pushing.
#define HOST_BINARY(MN, MOD)                                                          \
  asm volatile("lea -128(%%rsp), %%rsp\n\t"                                           \
               "push %[fin]\n\tpopfq\n\t" MN " %" MOD "[s], %" MOD "[r]\n\t"          \
               "pushfq\n\tpop %[fo]\n\t"                                              \
               "lea 128(%%rsp), %%rsp"                                                \
               : [r] "+r"(r), [fo] "=&r"(fo)                                          \
               : [s] "r"(s), [fin] "r"(fin)                                           \
               : "cc", "memory")
#define HOST_UNARY(MN, MOD)                                                           \
  asm volatile("lea -128(%%rsp), %%rsp\n\t"                                           \
               "push %[fin]\n\tpopfq\n\t" MN " %" MOD "[r]\n\t"                       \
               "pushfq\n\tpop %[fo]\n\t"                                              \
               "lea 128(%%rsp), %%rsp"                                                \
               : [r] "+r"(r), [fo] "=&r"(fo)                                          \
               : [fin] "r"(fin)                                                       \
               : "cc", "memory")

#define HOST_SWITCH(MOD)                        \
  switch (op) {                                 \
    case Op::ADD: HOST_BINARY("add", MOD); break; \
    case Op::ADC: HOST_BINARY("adc", MOD); break; \
    case Op::SUB: HOST_BINARY("sub", MOD); break; \
    case Op::SBB: HOST_BINARY("sbb", MOD); break; \
    case Op::AND: HOST_BINARY("and", MOD); break; \
    case Op::OR: HOST_BINARY("or", MOD); break;   \
    case Op::XOR: HOST_BINARY("xor", MOD); break; \
    case Op::INC: HOST_UNARY("inc", MOD); break;  \
    case Op::DEC: HOST_UNARY("dec", MOD); break;  \
    case Op::NEG: HOST_UNARY("neg", MOD); break;  \
  }

struct HostResult {
  uint32_t value;
  uint32_t flags;
};

HostResult host_execute(Op op, uint32_t size, uint32_t a, uint32_t b, uint32_t cf_in) {
  uint64_t r = a, s = b, fo = 0;
  const uint64_t fin = 0x202 | cf_in;
  if (size == 1) {
    HOST_SWITCH("b")
  } else if (size == 2) {
    HOST_SWITCH("w")
  } else {
    HOST_SWITCH("k")
  }
  return HostResult{static_cast<uint32_t>(r) & mask_by_size[size], static_cast<uint32_t>(fo)};
}

// Fills the lazy record the way translated code does for the instruction.
LazyFlags lazy_for(Op op, uint32_t size, uint32_t a, uint32_t b, uint32_t cf_in, uint32_t result) {
  LazyFlags f{};
  f.size = size;
  f.result = result;
  switch (op) {
    case Op::ADD: f.kind = LAZY_ADD; f.op1 = a; f.op2 = b; break;
    case Op::ADC: f.kind = LAZY_ADC; f.op1 = a; f.op2 = b; f.carry = cf_in; break;
    case Op::SUB: f.kind = LAZY_SUB; f.op1 = a; f.op2 = b; break;
    case Op::SBB: f.kind = LAZY_SBB; f.op1 = a; f.op2 = b; f.carry = cf_in; break;
    case Op::AND:
    case Op::OR:
    case Op::XOR: f.kind = LAZY_LOGIC; break;
    case Op::INC: f.kind = LAZY_INC; f.op1 = a; f.carry = cf_in; break;
    case Op::DEC: f.kind = LAZY_DEC; f.op1 = a; f.carry = cf_in; break;
    case Op::NEG: f.kind = LAZY_SUB; f.op1 = 0; f.op2 = a; break;
  }
  return f;
}

constexpr Op kAllOps[] = {Op::ADD, Op::ADC, Op::SUB, Op::SBB, Op::AND,
                          Op::OR,  Op::XOR, Op::INC, Op::DEC, Op::NEG};

// Compares the flags for one operand pair; returns false (with a message) on a mismatch.
::testing::AssertionResult flags_agree(Op op, uint32_t size, uint32_t a, uint32_t b, uint32_t cf_in) {
  const HostResult host = host_execute(op, size, a, b, cf_in);
  const LazyFlags lazy = lazy_for(op, size, a, b, cf_in, host.value);
  const uint32_t ours = eflags_from_lazy(lazy, 0, 1);
  // AF is undefined after the logic instructions; the lazy record reports 0.
  const bool logic = op == Op::AND || op == Op::OR || op == Op::XOR;
  const uint32_t mask = logic ? ARITH_FLAGS & ~AF : ARITH_FLAGS;
  if ((ours & mask) == (host.flags & mask) && (ours & 0x0602) == 0x0202 && (!logic || !(ours & AF)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "op " << static_cast<int>(op) << " size " << size << std::hex << " a=" << a << " b=" << b
         << " cf=" << cf_in << " host=" << (host.flags & mask) << " lazy=" << (ours & mask);
}

TEST(LazyFlags, MatchProcessorExhaustivelyForBytes) {
  for (Op op : kAllOps)
    for (uint32_t cf = 0; cf < 2; ++cf)
      for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t b = 0; b < 256; ++b) {
          // Upper bits of a register beside a byte operand must not matter.
          const uint32_t noise = 0xA5C3E100u;
          ASSERT_TRUE(flags_agree(op, 1, a | noise, b | (noise >> 3 & ~0xFFu), cf));
        }
}

TEST(LazyFlags, MatchProcessorOnEdgeOperandsForWordsAndDoublewords) {
  const std::vector<uint32_t> edges = {0,          1,          2,          0x0F,       0x10,
                                       0x7F,       0x80,       0xFF,       0x100,      0x7FFF,
                                       0x8000,     0x8001,     0xFFFF,     0x10000,    0x7FFFFFFF,
                                       0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF, 0x12345678,
                                       0xF0F0F0F0, 0x0F0F0F0F, 0xDEADBEEF};
  for (uint32_t size : {2u, 4u})
    for (Op op : kAllOps)
      for (uint32_t cf = 0; cf < 2; ++cf)
        for (uint32_t a : edges)
          for (uint32_t b : edges) ASSERT_TRUE(flags_agree(op, size, a & mask_by_size[size], b & mask_by_size[size], cf));
}

TEST(LazyFlags, WorkedExamples) {
  struct Case {
    LazyFlags lazy;
    uint32_t expected;  // arithmetic flags only
  } cases[] = {
      // ADD FFh + 01h: CF ZF AF PF.
      {{LAZY_ADD, 1, 0xFF, 0x01, 0x00, 0, 0, 0}, 0x01 | 0x40 | 0x10 | 0x04},
      // ADC FFFFFFFFh + 0 + 1 = 0: CF ZF AF PF, no OF.
      {{LAZY_ADC, 4, 0xFFFFFFFF, 0, 0, 1, 0, 0}, 0x01 | 0x40 | 0x10 | 0x04},
      // SUB 80h - 01h = 7Fh: OF AF, no CF, no SF.
      {{LAZY_SUB, 1, 0x80, 0x01, 0x7F, 0, 0, 0}, 0x800 | 0x10},
      // NEG 0: ZF PF only.
      {{LAZY_SUB, 4, 0, 0, 0, 0, 0, 0}, 0x40 | 0x04},
      // INC to 80000000h keeps the stored CF: OF SF AF PF CF.
      {{LAZY_INC, 4, 0x7FFFFFFF, 0, 0x80000000, 1, 0, 0}, 0x800 | 0x80 | 0x10 | 0x04 | 0x01},
      // DEC to 7FFFh: OF AF, CF 0.
      {{LAZY_DEC, 2, 0x8000, 0, 0x7FFF, 0, 0, 0}, 0x800 | 0x10 | 0x04},
      // SHIFT takes CF and OF as given.
      {{LAZY_SHIFT, 4, 0, 0, 0x80000000, 1, 1, 0}, 0x800 | 0x80 | 0x04 | 0x01},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eflags_from_lazy(c.lazy, 0, 0) & ARITH_FLAGS, c.expected) << std::hex << c.expected;
  }
}

TEST(LazyFlags, StoredValueKeepsArithmeticBitsAndTakesIfDfFromState) {
  LazyFlags f{};
  f.kind = LAZY_STORED;
  f.eflags = 0xFFFFFFFF;
  EXPECT_EQ(eflags_from_lazy(f, 0, 0), 0x08D7u);
  EXPECT_EQ(eflags_from_lazy(f, 1, 1), 0x0ED7u);
  f.eflags = 0x0100;  // TF is dropped
  EXPECT_EQ(eflags_from_lazy(f, 0, 1), 0x0202u);

  set_eflags(0x0701);  // TF, IF, DF, CF
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(g_cpu.df, 1u);
  EXPECT_EQ(materialize_eflags(), 0x0603u);
  set_eflags(0x0202);
}

// RCL/RCR by one against the processor, every size, both carries.
TEST(RotateThroughCarry, MatchProcessorForCountOne) {
  const uint32_t values[] = {0, 1, 0x40, 0x7F, 0x80, 0xC0, 0xFF, 0x4000, 0x8000, 0xC001,
                             0xFFFF, 0x40000000, 0x80000000, 0xC0000001, 0xFFFFFFFF, 0x5A5A5A5A};
  for (uint32_t size : {1u, 2u, 4u})
    for (uint32_t cf = 0; cf < 2; ++cf)
      for (uint32_t raw : values)
        for (int left = 0; left < 2; ++left) {
          const uint32_t v = raw & mask_by_size[size];
          uint64_t r = v, fo = 0;
          const uint64_t fin = 0x202 | cf;
#define HOST_ROT(MN, MOD)                                                                      \
  asm volatile("lea -128(%%rsp), %%rsp\n\tpush %[fin]\n\tpopfq\n\t" MN " $1, %" MOD "[r]\n\t" \
               "pushfq\n\tpop %[fo]\n\tlea 128(%%rsp), %%rsp"                                  \
               : [r] "+r"(r), [fo] "=&r"(fo)                                                   \
               : [fin] "r"(fin)                                                                \
               : "cc", "memory")
          if (left) {
            if (size == 1) HOST_ROT("rcl", "b");
            else if (size == 2) HOST_ROT("rcl", "w");
            else HOST_ROT("rcl", "k");
          } else {
            if (size == 1) HOST_ROT("rcr", "b");
            else if (size == 2) HOST_ROT("rcr", "w");
            else HOST_ROT("rcr", "k");
          }
          set_eflags(0x0202 | cf);
          const uint32_t ours = left ? guest_rcl(v, 1, size) : guest_rcr(v, 1, size);
          const uint32_t flags = materialize_eflags();
          EXPECT_EQ(ours, static_cast<uint32_t>(r) & mask_by_size[size]);
          EXPECT_EQ(flags & 0x801, fo & 0x801) << "size " << size << " v " << std::hex << v << " cf " << cf
                                                << (left ? " rcl" : " rcr");
        }
  set_eflags(0x0202);
}

TEST(RotateThroughCarry, WorkedExamples) {
  set_eflags(0x0202);
  EXPECT_EQ(guest_rcl(0x80000000u, 1, 4), 0u);
  EXPECT_EQ(materialize_eflags() & 0x801, 0x801u);
  set_eflags(0x0203);
  EXPECT_EQ(guest_rcr(1, 1, 4), 0x80000000u);
  EXPECT_EQ(materialize_eflags() & 0x801, 0x801u);
  // A count of 9 on a byte is a full turn: value and CF come back.
  set_eflags(0x0203);
  EXPECT_EQ(guest_rcl(0x5A, 9, 1), 0x5Au);
  EXPECT_EQ(materialize_eflags() & 1, 1u);
  set_eflags(0x0202);
}

}  // namespace
