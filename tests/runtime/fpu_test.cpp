// The emulated x87 unit checked against the x87 of the processor running the
// tests. Every hardware helper starts from FNINIT (round to nearest, extended
// precision, all exceptions masked) and puts the host's control word back.
#include "runtime/cpu.h"
#include "runtime/fpu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if !defined(__x86_64__) && !defined(__i386__)
#error "the x87 tests need an x86 processor"
#endif

namespace {

// ---- The host's x87 -------------------------------------------------------------

struct Bytes10 {
  uint8_t b[10];
};

Bytes10 to_bytes(Fpu80 v) {
  Bytes10 r;
  std::memcpy(r.b, &v.significand, 8);
  std::memcpy(r.b + 8, &v.sign_exponent, 2);
  return r;
}

Fpu80 from_bytes(const Bytes10& r) {
  Fpu80 v;
  std::memcpy(&v.significand, r.b, 8);
  std::memcpy(&v.sign_exponent, r.b + 8, 2);
  return v;
}

Fpu80 hw_load32(uint32_t bits) {
  Bytes10 out;
  uint16_t cw;
  asm volatile("fnstcw %[cw]\n\tfninit\n\tflds %[in]\n\tfstpt %[out]\n\tfldcw %[cw]"
               : [out] "=m"(out), [cw] "+m"(cw) : [in] "m"(bits));
  return from_bytes(out);
}

Fpu80 hw_load64(uint64_t bits) {
  Bytes10 out;
  uint16_t cw;
  asm volatile("fnstcw %[cw]\n\tfninit\n\tfldl %[in]\n\tfstpt %[out]\n\tfldcw %[cw]"
               : [out] "=m"(out), [cw] "+m"(cw) : [in] "m"(bits));
  return from_bytes(out);
}

uint32_t hw_store32(Fpu80 v) {
  const Bytes10 in = to_bytes(v);
  uint32_t out;
  uint16_t cw;
  asm volatile("fnstcw %[cw]\n\tfninit\n\tfldt %[in]\n\tfstps %[out]\n\tfldcw %[cw]"
               : [out] "=m"(out), [cw] "+m"(cw) : [in] "m"(in));
  return out;
}

uint64_t hw_store64(Fpu80 v) {
  const Bytes10 in = to_bytes(v);
  uint64_t out;
  uint16_t cw;
  asm volatile("fnstcw %[cw]\n\tfninit\n\tfldt %[in]\n\tfstpl %[out]\n\tfldcw %[cw]"
               : [out] "=m"(out), [cw] "+m"(cw) : [in] "m"(in));
  return out;
}

// a / b. The divide is spelled as machine code (D8 F1: FDIV ST(0), ST(1)) so
// the assembler's operand order for x87 divides plays no part.
Fpu80 hw_divide(Fpu80 a, Fpu80 b) {
  const Bytes10 ia = to_bytes(a), ib = to_bytes(b);
  Bytes10 out;
  uint16_t cw;
  asm volatile(
      "fnstcw %[cw]\n\tfninit\n\tfldt %[b]\n\tfldt %[a]\n\t.byte 0xD8, 0xF1\n\t"
      "fstpt %[out]\n\tfstp %%st(0)\n\tfldcw %[cw]"
      : [out] "=m"(out), [cw] "+m"(cw) : [a] "m"(ia), [b] "m"(ib));
  return from_bytes(out);
}

// FCOMPP with ST(0) = a, ST(1) = b; the C3/C2/C0 bits of the status word.
uint16_t hw_compare(Fpu80 a, Fpu80 b) {
  const Bytes10 ia = to_bytes(a), ib = to_bytes(b);
  uint16_t sw;
  uint16_t cw;
  asm volatile("fnstcw %[cw]\n\tfninit\n\tfldt %[b]\n\tfldt %[a]\n\tfcompp\n\tfnstsw %%ax\n\tfldcw %[cw]"
               : "=a"(sw), [cw] "+m"(cw) : [a] "m"(ia), [b] "m"(ib));
  return sw & 0x4500;
}

uint16_t hw_test(Fpu80 a) {
  const Bytes10 ia = to_bytes(a);
  uint16_t sw;
  uint16_t cw;
  asm volatile("fnstcw %[cw]\n\tfninit\n\tfldt %[a]\n\tftst\n\tfnstsw %%ax\n\tfstp %%st(0)\n\tfldcw %[cw]"
               : "=a"(sw), [cw] "+m"(cw) : [a] "m"(ia));
  return sw & 0x4500;
}

// The run-time library's coprocessor test: FNINIT; FLD1; FLDZ; FDIVP ST(1),ST
// (DE F9); FLD ST(0); FCHS; FCOMPP; FNSTSW AX.
uint16_t hw_detection() {
  uint16_t sw;
  uint16_t cw;
  asm volatile(
      "fnstcw %[cw]\n\tfninit\n\tfld1\n\tfldz\n\t.byte 0xDE, 0xF9\n\tfld %%st(0)\n\tfchs\n\t"
      "fcompp\n\tfnstsw %%ax\n\tfldcw %[cw]"
      : "=a"(sw), [cw] "+m"(cw));
  return sw;
}

struct Area28 {
  uint8_t b[28];
};
struct Area108 {
  uint8_t b[108];
};

// FLDCW control; FLD1 (top 7); ST(0) compared with 0 by FTST (C3 clear, C0 clear); FNSTENV.
Area28 hw_environment(uint16_t control) {
  Area28 area;
  uint16_t cw;
  asm volatile("fnstcw %[cw]\n\tfninit\n\tfldcw %[c]\n\tfld1\n\tfchs\n\tftst\n\tfnstenv %[area]\n\tfninit\n\tfldcw %[cw]"
               : [area] "=m"(area), [cw] "+m"(cw) : [c] "m"(control));
  return area;
}

// FLDCW control; pushes v0, v1, v2 (so ST(0) = v2); FNSAVE.
Area108 hw_save(uint16_t control, Fpu80 v0, Fpu80 v1, Fpu80 v2) {
  const Bytes10 a = to_bytes(v0), b = to_bytes(v1), c = to_bytes(v2);
  Area108 area;
  uint16_t cw;
  asm volatile("fnstcw %[cw]\n\tfninit\n\tfldcw %[c]\n\tfldt %[a0]\n\tfldt %[a1]\n\tfldt %[a2]\n\tfnsave %[area]\n\tfldcw %[cw]"
               : [area] "=m"(area), [cw] "+m"(cw)
               : [c] "m"(control), [a0] "m"(a), [a1] "m"(b), [a2] "m"(c));
  return area;
}

uint16_t word_at(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// ---- Values -----------------------------------------------------------------------

constexpr uint64_t I = 1ull << 63;  // integer bit
constexpr Fpu80 ONE = {I, 0x3FFF};
constexpr Fpu80 TWO = {I, 0x4000};
constexpr Fpu80 THREE = {I | (1ull << 62), 0x4000};
constexpr Fpu80 ZERO = {0, 0};
constexpr Fpu80 NEG_ZERO = {0, 0x8000};
constexpr Fpu80 INF = {I, 0x7FFF};
constexpr Fpu80 NEG_INF = {I, 0xFFFF};
constexpr Fpu80 QUIET_NAN = {I | (1ull << 62) | 0x1234, 0x7FFF};
constexpr Fpu80 QUIET_NAN_BIG = {I | (3ull << 61), 0xFFFF};
constexpr Fpu80 SIGNALLING_NAN = {I | 0x5678, 0x7FFF};
constexpr Fpu80 SIGNALLING_NAN_BIG = {I | (1ull << 61), 0x7FFF};
constexpr Fpu80 DENORMAL = {0x0000000012345678ull, 0x0000};
constexpr Fpu80 PSEUDO_DENORMAL = {I | 5, 0x8000};
constexpr Fpu80 UNNORMAL = {0x4000000000000000ull, 0x3FFF};
constexpr Fpu80 PSEUDO_INF = {0, 0x7FFF};
constexpr Fpu80 PSEUDO_NAN = {0x4000000000000001ull, 0x7FFF};
constexpr Fpu80 MAX_EXT = {~0ull, 0x7FFE};
constexpr Fpu80 MIN_NORMAL_EXT = {I, 0x0001};

std::string show(Fpu80 v) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", v.sign_exponent, (unsigned long long)v.significand);
  return text;
}

// Values spread over the ranges where narrowing rounds, overflows and
// underflows; a quarter of them sit exactly halfway between two results.
std::vector<Fpu80> spread_values(uint32_t count, uint32_t seed) {
  std::mt19937_64 random(seed);
  const int centres[] = {16383, 16383 - 126, 16383 + 127, 16383 - 149, 16383 - 1022, 16383 + 1023, 16383 - 1074};
  std::vector<Fpu80> values;
  for (uint32_t n = 0; n < count; ++n) {
    const int centre = centres[random() % std::size(centres)];
    const int biased = centre + int(random() % 9) - 4;
    uint64_t significand = random() | I;
    switch (random() % 8) {
      case 0: significand = (significand & ~((1ull << 40) - 1)) | (1ull << 39); break;  // single tie
      case 1: significand = (significand & ~((1ull << 11) - 1)) | (1ull << 10); break;  // double tie
      case 2: significand |= (1ull << 40) - 1; break;                                   // carries
      default: break;
    }
    values.push_back({significand, uint16_t(biased | ((random() & 1) << 15))});
  }
  return values;
}

// ---- Fixture ------------------------------------------------------------------------

class FpuTest : public ::testing::Test {
 protected:
  static constexpr uint32_t A = 0x00100000;  // operand
  static constexpr uint32_t B = 0x00100100;  // second operand / result

  void SetUp() override {
    ASSERT_TRUE(guest_memory_allocate());
    std::memset(g_cpu.mem, 0, GUEST_MEMORY_SIZE + GUEST_MEMORY_SPARE);
    g_fpu = FpuState{{}, 0, 0, FPU_CONTROL_INITIAL};
  }

  void put80(uint32_t a, Fpu80 v) {
    std::memcpy(guest_ptr(a), &v.significand, 8);
    std::memcpy(guest_ptr(a) + 8, &v.sign_exponent, 2);
  }
  Fpu80 get80(uint32_t a) {
    Fpu80 v;
    std::memcpy(&v.significand, guest_ptr(a), 8);
    std::memcpy(&v.sign_exponent, guest_ptr(a) + 8, 2);
    return v;
  }
  uint64_t get64(uint32_t a) {
    uint64_t v;
    std::memcpy(&v, guest_ptr(a), 8);
    return v;
  }
  void push80(Fpu80 v) {
    put80(A, v);
    fpu_op(110, A, 0);
  }
  Fpu80 pop80() {
    fpu_op(310, B, 0);
    return get80(B);
  }
};

// ---- Loads and stores ------------------------------------------------------------------

TEST_F(FpuTest, LoadsWidenExactlyLikeTheProcessor) {
  const uint32_t singles[] = {
      0x3F800000, 0x80000000, 0x00000000, 0x00000001, 0x807FFFFF, 0x00400000, 0x7F7FFFFF,
      0x7F800000, 0xFF800000, 0x7FC00001, 0xFFA12345, 0x7F800001, 0x3DCCCCCD, 0x4B800001,
      0xCEEB79A3, 0x4F000000, 0x33800000};
  for (uint32_t bits : singles) {
    mem_write32(A, bits);
    fpu_op(104, A, 0);
    EXPECT_EQ(show(pop80()), show(hw_load32(bits))) << std::hex << bits;
    EXPECT_EQ(show(fpu80_from_float32(bits)), show(hw_load32(bits)));
  }
  const uint64_t doubles[] = {
      0x3FF0000000000000, 0x8000000000000000, 0x0000000000000001, 0x800FFFFFFFFFFFFF,
      0x7FEFFFFFFFFFFFFF, 0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000001,
      0x7FF0000000000001, 0xFFF4000000ABCDEF, 0x3FB999999999999A, 0x4340000000000001,
      0xC1D26580B4800000, 0x0010000000000000};
  for (uint64_t bits : doubles) {
    std::memcpy(guest_ptr(A), &bits, 8);
    fpu_op(108, A, 0);
    EXPECT_EQ(show(pop80()), show(hw_load64(bits))) << std::hex << bits;
  }
  EXPECT_EQ(g_fpu.top, 0u);
}

TEST_F(FpuTest, NarrowingRoundsToNearestLikeTheProcessor) {
  std::vector<Fpu80> values = {
      ONE, NEG_ZERO, INF, NEG_INF, QUIET_NAN, QUIET_NAN_BIG, SIGNALLING_NAN, DENORMAL, PSEUDO_DENORMAL, UNNORMAL,
      PSEUDO_INF, PSEUDO_NAN, MAX_EXT, MIN_NORMAL_EXT,
      {0x8000008000000000ull, 0x3FFF},  // 1 + 2^-24: tie, stays at 1 (even)
      {0x8000018000000000ull, 0x3FFF},  // 1 + 3 * 2^-24: tie, rounds up to even
      {0x8000008000000001ull, 0x3FFF},  // just above the tie: up
      {0x8000000000000400ull, 0x3FFF},  // double tie, stays
      {0xFFFFFFFFFFFFFFFFull, 0x407E},  // rounds up past the largest single: infinity
      {0xFFFFFF0000000000ull, 0x407E},  // largest single exactly
      {0xFFFFFF7FFFFFFFFFull, 0x407E},  // just below the overflow tie
      {I, 0x3FFF - 150},                // half the smallest single denormal: tie to zero
      {I | 1, 0x3FFF - 150},            // just above: smallest denormal
      {0xFFFFFFFFFFFFFFFFull, 0x3FFF - 127},  // denormal rounding up to the smallest normal
      {I, 0x3FFF - 1075},               // half the smallest double denormal
      {0xC000000000000000ull, 0x3FFF - 1075},
      {0x8000010000000000ull, 0x4017},  // 2^24 + 1 as an integer: 2^24 in single
      {0x8000000000000400ull, 0x4034},  // 2^53 + 1: 2^53 in double
      {0xC000000000000000ull, 0xC01E},  // -3 * 2^30
  };
  for (Fpu80 v : spread_values(4000, 1)) values.push_back(v);
  for (Fpu80 v : values) {
    ASSERT_EQ(fpu80_to_float32(v), hw_store32(v)) << show(v);
    ASSERT_EQ(fpu80_to_float64(v), hw_store64(v)) << show(v);
  }
  // The same path through the operation codes: FST keeps, FSTP pops.
  push80({0x8000018000000000ull, 0xBFFF});
  fpu_op(204, B, 0);
  EXPECT_EQ(mem_read32(B), 0xBF800002u);
  fpu_op(208, B, 0);
  EXPECT_EQ(get64(B), 0xBFF0000030000000ull);
  EXPECT_EQ(g_fpu.top, 7u);
  fpu_op(304, B, 0);
  EXPECT_EQ(g_fpu.top, 0u);
  push80(ONE);
  fpu_op(308, B, 0);
  EXPECT_EQ(get64(B), 0x3FF0000000000000ull);
  EXPECT_EQ(g_fpu.top, 0u);
}

TEST_F(FpuTest, ExtendedValuesMoveUnchanged) {
  for (Fpu80 v : {SIGNALLING_NAN, PSEUDO_NAN, UNNORMAL, PSEUDO_DENORMAL, DENORMAL, MAX_EXT, NEG_ZERO}) {
    push80(v);
    EXPECT_EQ(show(pop80()), show(v));
  }
  // An operand at the end of guest memory runs on into the spare bytes.
  put80(0x03FFFFFC, THREE);
  fpu_op(110, 0x03FFFFFC, 0);
  fpu_op(310, 0x07FFFFFA, 0);  // the start address wraps at 64 MiB
  EXPECT_EQ(show(get80(0x03FFFFFA)), show(THREE));
}

// ---- Arithmetic -----------------------------------------------------------------------

TEST_F(FpuTest, DivisionMatchesTheProcessor) {
  const Fpu80 specials[] = {ONE,      TWO,    THREE,    ZERO,    NEG_ZERO,        INF,       NEG_INF,
                            QUIET_NAN,     QUIET_NAN_BIG, SIGNALLING_NAN,   SIGNALLING_NAN_BIG, DENORMAL,       PSEUDO_DENORMAL,
                            UNNORMAL, PSEUDO_INF, PSEUDO_NAN, MAX_EXT, MIN_NORMAL_EXT,
                            {0xAAAAAAAAAAAAAAABull, 0x3FFE}, {QUIET_NAN.significand, 0xFFFF}};
  std::vector<std::pair<Fpu80, Fpu80>> cases;
  for (Fpu80 a : specials)
    for (Fpu80 b : specials) cases.push_back({a, b});
  std::mt19937_64 random(7);
  for (int n = 0; n < 3000; ++n) {
    auto value = [&] {
      const int ranges[] = {16383, 1, 32766, 16383 + 8000, 16383 - 8000};
      const int biased = std::clamp(ranges[random() % 5] + int(random() % 128) - 64, 1, 32766);
      return Fpu80{random() | I, uint16_t(biased | ((random() & 1) << 15))};
    };
    cases.push_back({value(), value()});
  }
  for (auto [a, b] : cases) {
    ASSERT_EQ(show(fpu80_divide(a, b)), show(hw_divide(a, b))) << show(a) << " / " << show(b);
  }
  // FDIVP ST(1), ST: ST(1) = ST(1) / ST(0), then pop.
  push80(ONE);
  push80(THREE);
  fpu_op(10, 0, 1);
  EXPECT_EQ(g_fpu.top, 7u);
  EXPECT_EQ(show(pop80()), show(hw_divide(ONE, THREE)));
}

TEST_F(FpuTest, StackOperations) {
  fpu_op(3, 0, 0);  // FLD1
  fpu_op(4, 0, 0);  // FLDZ
  fpu_op(5, 0, 0);  // FCHS: -0
  EXPECT_EQ(show(g_fpu.registers[6]), show(NEG_ZERO));
  fpu_op(100, 0, 1);  // FLD ST(1): copy of 1.0
  EXPECT_EQ(g_fpu.top, 5u);
  EXPECT_EQ(show(g_fpu.registers[5]), show(ONE));
  push80(THREE);
  fpu_op(200, 0, 2);  // FST ST(2): overwrites the -0
  EXPECT_EQ(show(g_fpu.registers[6]), show(THREE));
  fpu_op(300, 0, 1);  // FSTP ST(1)
  EXPECT_EQ(g_fpu.top, 5u);
  EXPECT_EQ(show(g_fpu.registers[5]), show(THREE));
  fpu_op(300, 0, 0);  // FSTP ST(0) only pops
  EXPECT_EQ(g_fpu.top, 6u);
  fpu_op(8, 0, 0);  // FINCSTP
  EXPECT_EQ(g_fpu.top, 7u);
  fpu_op(8, 0, 0);
  EXPECT_EQ(g_fpu.top, 0u);
  fpu_op(9, 0, 0);  // FDECSTP
  EXPECT_EQ(g_fpu.top, 7u);
  EXPECT_EQ(show(g_fpu.registers[7]), show(ONE));  // values never move
  fpu_op(5, 0, 0);  // FCHS flips only the sign, also of a NaN
  EXPECT_EQ(show(g_fpu.registers[7]), show({I, 0xBFFF}));
  g_fpu.registers[7] = SIGNALLING_NAN;
  fpu_op(5, 0, 0);
  EXPECT_EQ(show(g_fpu.registers[7]), show({SIGNALLING_NAN.significand, 0xFFFF}));
}

// ---- Comparisons and the status word ------------------------------------------------------

TEST_F(FpuTest, ComparisonsSetConditionBitsLikeTheProcessor) {
  const Fpu80 values[] = {ONE,     TWO,        ZERO,      NEG_ZERO,   INF,      NEG_INF,  QUIET_NAN, SIGNALLING_NAN,
                          DENORMAL, PSEUDO_DENORMAL, UNNORMAL, PSEUDO_NAN, MAX_EXT, {I, 0xBFFF},
                          {DENORMAL.significand, 0x8000}};
  for (Fpu80 a : values) {
    EXPECT_EQ(fpu80_compare(a, ZERO), hw_test(a)) << show(a);
    for (Fpu80 b : values) {
      g_fpu.status = 0x00FF;  // other bits stay
      push80(b);
      push80(a);
      fpu_op(6, 0, 0);  // FCOMPP
      EXPECT_EQ(g_fpu.top, 0u);
      EXPECT_EQ(fpu_status_word(), 0x00FF | hw_compare(a, b)) << show(a) << " vs " << show(b);
    }
  }
  // FTST: -0.0 equals 0.0, leaves the stack alone and clears earlier bits.
  g_fpu.status = FPU_C0 | FPU_C2;
  push80(NEG_ZERO);
  fpu_op(7, 0, 0);
  EXPECT_EQ(fpu_status_word(), 0x4000 | 0x3800);
  push80(QUIET_NAN);
  fpu_op(7, 0, 0);
  EXPECT_EQ(fpu_status_word(), 0x4500 | 0x3000);
}

TEST_F(FpuTest, StatusWordCarriesTop) {
  g_fpu.status = 0xFFFF;
  g_fpu.top = 3;
  fpu_op(1, 0, 0);  // FNINIT
  EXPECT_EQ(fpu_status_word(), 0x0000);
  EXPECT_EQ(g_fpu.control, 0x037F);
  fpu_op(3, 0, 0);
  EXPECT_EQ(fpu_status_word(), 0x3800);
  fpu_op(300, 0, 0);
  EXPECT_EQ(fpu_status_word(), 0x0000);
  // FNCLEX clears the exception and busy bits, keeps condition bits and top.
  g_fpu.status = 0xFFFF;
  g_fpu.top = 2;
  fpu_op(2, 0, 0);
  EXPECT_EQ(fpu_status_word(), 0x5700);
  // FLDCW / FNSTCW.
  mem_write16(A, 0x0C7F);
  fpu_op(20, A, 0);
  fpu_op(21, B, 0);
  EXPECT_EQ(mem_read16(B), 0x0C7F);
}

TEST_F(FpuTest, CoprocessorDetectionFindsAffineInfinities) {
  g_fpu.top = 5;
  g_fpu.control = 0x0000;
  for (auto [code, index] : {std::pair{1, 0}, {3, 0}, {4, 0}, {10, 1}, {100, 0}, {5, 0}, {6, 0}})
    fpu_op(code, 0, index);
  EXPECT_EQ(g_fpu.top, 0u);
  EXPECT_EQ(fpu_status_word(), 0x0100);
  EXPECT_EQ(fpu_status_word() & 0x4500, hw_detection() & 0x4500);
  EXPECT_EQ(g_fpu.control, 0x037F);  // high byte 03h: an FPU answers
}

// ---- Environment and saved state -------------------------------------------------------------

TEST_F(FpuTest, EnvironmentLayout) {
  const uint16_t control = 0x0B7F;
  const Area28 hw = hw_environment(control);

  std::memset(guest_ptr(B), 0xEE, 40);
  mem_write16(A, control);
  fpu_op(20, A, 0);
  fpu_op(3, 0, 0);
  fpu_op(5, 0, 0);
  fpu_op(7, 0, 0);
  fpu_op(22, B, 0);
  EXPECT_EQ(mem_read16(B + 0), word_at(hw.b + 0));
  EXPECT_EQ(mem_read16(B + 4), word_at(hw.b + 4));
  EXPECT_EQ(mem_read16(B + 4), 0x3900);  // top 7, C0: -1 < 0
  EXPECT_EQ(mem_read16(B + 8), 0xFFFF);
  for (uint32_t k = 0; k < 28; ++k) {
    if (k == 0 || k == 1 || k == 4 || k == 5 || k == 8 || k == 9) continue;
    EXPECT_EQ(mem_read8(B + k), 0) << k;
  }
  EXPECT_EQ(mem_read8(B + 28), 0xEE);
  EXPECT_EQ(g_fpu.top, 7u);  // FNSTENV changes nothing

  // An area that starts near the end of memory runs on into the spare bytes.
  std::memset(g_cpu.mem + GUEST_MEMORY_SIZE, 0xEE, GUEST_MEMORY_SPARE);
  mem_write8(0, 0xEE);
  fpu_op(22, 0x03FFFFF0, 0);
  EXPECT_EQ(mem_read16(0x03FFFFF0), control);
  EXPECT_EQ(mem_read16(0x03FFFFF8), 0xFFFF);
  EXPECT_EQ(g_cpu.mem[GUEST_MEMORY_SIZE + 11], 0);
  EXPECT_EQ(g_cpu.mem[GUEST_MEMORY_SIZE + 12], 0xEE);
  EXPECT_EQ(mem_read8(0), 0xEE);
}

TEST_F(FpuTest, SaveLayoutMatchesTheProcessor) {
  const uint16_t control = 0x077F;
  const Fpu80 v0 = THREE, v1 = {0xAAAAAAAAAAAAAAABull, 0xBFFE}, v2 = QUIET_NAN;
  const Area108 hw = hw_save(control, v0, v1, v2);

  mem_write16(A, control);
  fpu_op(20, A, 0);
  push80(v0);
  push80(v1);
  push80(v2);
  std::memset(guest_ptr(B), 0xEE, 120);
  fpu_op(23, B, 0);
  EXPECT_EQ(mem_read16(B + 0), word_at(hw.b + 0));
  EXPECT_EQ(mem_read16(B + 4), word_at(hw.b + 4));
  EXPECT_EQ(mem_read16(B + 8), 0xFFFF);
  for (uint32_t k = 12; k < 28; ++k) EXPECT_EQ(mem_read8(B + k), 0) << k;
  // ST(0)..ST(2) in their 80-bit form, as the processor writes them.
  EXPECT_EQ(0, std::memcmp(guest_ptr(B + 28), hw.b + 28, 30));
  EXPECT_EQ(mem_read8(B + 108), 0xEE);
  // FNSAVE leaves the unit initialised.
  EXPECT_EQ(g_fpu.control, 0x037F);
  EXPECT_EQ(g_fpu.top, 0u);
  EXPECT_EQ(fpu_status_word(), 0x0000);

  // FRSTOR of the processor's own area brings its stack back.
  std::memcpy(guest_ptr(A), hw.b, 108);
  fpu_op(24, A, 0);
  EXPECT_EQ(g_fpu.control, control);
  EXPECT_EQ(g_fpu.top, 5u);
  EXPECT_EQ(show(pop80()), show(v2));
  EXPECT_EQ(show(pop80()), show(v1));
  EXPECT_EQ(show(pop80()), show(v0));
}

TEST_F(FpuTest, SaveAndRestoreKeepTheWholeStack) {
  // The run-time library saves the unit around code that uses it and
  // restores it afterwards: nothing on the stack may be lost.
  mem_write16(A, 0x0F7F);
  fpu_op(20, A, 0);
  for (int n = 0; n < 8; ++n) push80({I | uint64_t(n), uint16_t(0x3FFF + n)});
  fpu_op(8, 0, 0);  // top 1: ST(7) is physical register 0
  push80(TWO);
  push80(ONE);
  fpu_op(6, 0, 0);  // C0 set, top back to 1
  const FpuState before = g_fpu;
  const uint16_t status_before = fpu_status_word();

  fpu_op(23, B, 0);
  fpu_op(3, 0, 0);
  fpu_op(3, 0, 0);
  mem_write16(A, 0x027F);
  fpu_op(20, A, 0);
  fpu_op(24, B, 0);

  EXPECT_EQ(g_fpu.top, before.top);
  EXPECT_EQ(g_fpu.control, 0x0F7F);
  EXPECT_EQ(fpu_status_word(), status_before);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(show(g_fpu.registers[r]), show(before.registers[r])) << r;

  // A save area longer than the spare bytes at the end of memory wraps to
  // its start (ST(0) lands at 0000000Ch) and still restores.
  const Fpu80 st0 = g_fpu.registers[g_fpu.top];
  fpu_op(23, 0x03FFFFF0, 0);
  EXPECT_EQ(mem_read16(0x03FFFFF0), 0x0F7F);
  EXPECT_EQ(show(get80(0x0000000C)), show(st0));
  g_fpu.registers[3] = ZERO;
  fpu_op(24, 0x03FFFFF0, 0);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(show(g_fpu.registers[r]), show(before.registers[r])) << r;
}

// ---- Unknown operations -------------------------------------------------------------------

TEST_F(FpuTest, UnknownOperationIsFatal) {
  EXPECT_EXIT(fpu_op(999, 0, 0), ::testing::ExitedWithCode(1), "fpu op 999");
  EXPECT_EXIT(fpu_op(11, 0, 0), ::testing::ExitedWithCode(1), "fpu op 11");
  EXPECT_EXIT(fpu_op(-1, 0, 0), ::testing::ExitedWithCode(1), "fpu op -1");
}

}  // namespace
