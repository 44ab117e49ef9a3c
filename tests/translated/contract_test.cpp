// The contract's arithmetic against the processor running the tests.
#include "support/guest_harness.h"
#include "runtime/machine.h"
#include "translated/contract.h"

#include <gtest/gtest.h>

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)

namespace {

// These are the EFLAGS bit positions, so the same masks fit the flags pushed by the host and the
// value of materialize_eflags(). AF, 0x010, has no constant of its own: it is part of ARITH, and
// the AND comparison below masks it out by its literal.
constexpr uint32_t CF = 0x001, PF = 0x004, ZF = 0x040, SF = 0x080, OF = 0x800;
// The sum is 0x001 + 0x004 + 0x010 + 0x040 + 0x080 + 0x800. Control bits such as IF and DF lie
// outside it, so a difference there between the host process and the guest does not fail a
// comparison.
constexpr uint32_t ARITH = 0x8D5;  // CF PF AF ZF SF OF

// The flags are the low half of the pushed RFLAGS, unmasked. Callers have to mask both sides with
// the flags that the instruction defines before comparing.
struct HostResult {
  uint32_t value;
  uint32_t flags;
};

// The red zone below RSP is stepped over before pushing the flags.
#define HOST_ENTER "lea -128(%%rsp), %%rsp\n\tpushq %q[fi]\n\tpopfq\n\t"
// The flags are pushed directly after the tested instruction, before anything can alter them. The
// POPQ balances that push, and LEA then undoes the 128-byte step, so RSP leaves the block as it
// entered.
#define HOST_LEAVE "\n\tpushfq\n\tpopq %q[fo]\n\tlea 128(%%rsp), %%rsp"

// value OP= cl, for each operand size.
#define HOST_CL_OP(fn, insn)                                                                        \
  HostResult fn(uint32_t v, uint32_t count, uint32_t size, uint32_t flags_in) {                     \
    uint64_t r = v, fo, fi = flags_in;                                                              \
    if (size == 1)                                                                                  \
      asm volatile(HOST_ENTER insn "b %%cl, %b[r]" HOST_LEAVE                                       \
                   : [r] "+q"(r), [fo] "=&r"(fo) : [fi] "r"(fi), "c"(count) : "cc", "memory");      \
    else if (size == 2)                                                                             \
      asm volatile(HOST_ENTER insn "w %%cl, %w[r]" HOST_LEAVE                                       \
                   : [r] "+r"(r), [fo] "=&r"(fo) : [fi] "r"(fi), "c"(count) : "cc", "memory");      \
    else                                                                                            \
      asm volatile(HOST_ENTER insn "l %%cl, %k[r]" HOST_LEAVE                                       \
                   : [r] "+r"(r), [fo] "=&r"(fo) : [fi] "r"(fi), "c"(count) : "cc", "memory");      \
    return {static_cast<uint32_t>(r) & mask_by_size[size], static_cast<uint32_t>(fo)};              \
  }

// The processor itself reduces CL to five bits, so a count of 33 shifts by 1. The 8- and 16-bit
// forms leave the upper bits of the register alone, hence the mask on the result: 12345678h
// shifted left by 1 as a byte returns F0h.
HOST_CL_OP(host_shl, "shl")
HOST_CL_OP(host_shr, "shr")
HOST_CL_OP(host_sar, "sar")
HOST_CL_OP(host_rol, "rol")
HOST_CL_OP(host_ror, "ror")

// Two-operand a OP= b, 32-bit.
#define HOST_BIN_OP(fn, insn)                                                                       \
  HostResult fn(uint32_t a, uint32_t b, uint32_t flags_in) {                                        \
    uint64_t r = a, fo, fi = flags_in;                                                              \
    asm volatile(HOST_ENTER insn "l %k[b], %k[r]" HOST_LEAVE                                        \
                 : [r] "+r"(r), [fo] "=&r"(fo) : [fi] "r"(fi), [b] "r"(b) : "cc", "memory");        \
    return {static_cast<uint32_t>(r), static_cast<uint32_t>(fo)};                                   \
  }
HOST_BIN_OP(host_add, "add")
HOST_BIN_OP(host_adc, "adc")
HOST_BIN_OP(host_sub, "sub")
HOST_BIN_OP(host_sbb, "sbb")
HOST_BIN_OP(host_and, "and")
HOST_BIN_OP(host_imul2, "imul")

HostResult host_neg(uint32_t a, uint32_t flags_in) {
  uint64_t r = a, fo, fi = flags_in;
  asm volatile(HOST_ENTER "negl %k[r]" HOST_LEAVE : [r] "+r"(r), [fo] "=&r"(fo) : [fi] "r"(fi) : "cc", "memory");
  return {static_cast<uint32_t>(r), static_cast<uint32_t>(fo)};
}
HostResult host_inc(uint32_t a, uint32_t flags_in) {
  uint64_t r = a, fo, fi = flags_in;
  // INC leaves CF as it found it, so the CF returned here is the one that came in through
  // flags_in. DEC below behaves the same way.
  asm volatile(HOST_ENTER "incl %k[r]" HOST_LEAVE : [r] "+r"(r), [fo] "=&r"(fo) : [fi] "r"(fi) : "cc", "memory");
  return {static_cast<uint32_t>(r), static_cast<uint32_t>(fo)};
}
HostResult host_dec(uint32_t a, uint32_t flags_in) {
  uint64_t r = a, fo, fi = flags_in;
  asm volatile(HOST_ENTER "decl %k[r]" HOST_LEAVE : [r] "+r"(r), [fo] "=&r"(fo) : [fi] "r"(fi) : "cc", "memory");
  return {static_cast<uint32_t>(r), static_cast<uint32_t>(fo)};
}

// Whole registers are returned, not just the part that the operand size writes. The tests can
// therefore see whether the guest routine keeps the untouched upper halves.
struct WideResult {
  uint32_t eax, edx, flags;
};

// One-operand MUL/IMUL/DIV/IDIV on EDX:EAX (32-bit) or DX:AX / AX.
#define HOST_WIDE_OP(fn, insn)                                                                      \
  WideResult fn(uint32_t eax, uint32_t edx, uint32_t src, uint32_t size) {                          \
    uint64_t a = eax, d = edx, fo, fi = 0x202;                                                      \
    if (size == 1)                                                                                  \
      asm volatile(HOST_ENTER insn "b %b[s]" HOST_LEAVE                                             \
                   : "+a"(a), "+d"(d), [fo] "=&r"(fo) : [fi] "r"(fi), [s] "q"(src) : "cc", "memory"); \
    else if (size == 2)                                                                             \
      asm volatile(HOST_ENTER insn "w %w[s]" HOST_LEAVE                                             \
                   : "+a"(a), "+d"(d), [fo] "=&r"(fo) : [fi] "r"(fi), [s] "r"(src) : "cc", "memory"); \
    else                                                                                            \
      asm volatile(HOST_ENTER insn "l %k[s]" HOST_LEAVE                                             \
                   : "+a"(a), "+d"(d), [fo] "=&r"(fo) : [fi] "r"(fi), [s] "r"(src) : "cc", "memory"); \
    return {static_cast<uint32_t>(a), static_cast<uint32_t>(d), static_cast<uint32_t>(fo)};        \
  }
// The byte forms work on AX alone and leave EDX as passed; the wider forms use the EDX:EAX or
// DX:AX pair. The divide versions raise a processor fault in the test process when the divisor is
// 0 or the quotient does not fit, so callers must check first.
HOST_WIDE_OP(host_mul, "mul")
HOST_WIDE_OP(host_imul1, "imul")
HOST_WIDE_OP(host_div, "div")
HOST_WIDE_OP(host_idiv, "idiv")

class ContractTest : public ::testing::Test {
 protected:
  // The reset has to come first, since it would otherwise undo the ES load. The string tests rely
  // on that load: they set EDI to an offset such as 2000h and read the result back at the same
  // guest address.
  void SetUp() override {
    harness_reset();
    load_segment(SEG_ES, DATA_SELECTOR);  // start-up leaves ES at the PSP
  }
};

using GuestShift = uint32_t (*)(uint32_t, uint32_t, uint32_t);
using HostShift = HostResult (*)(uint32_t, uint32_t, uint32_t, uint32_t);

// Flags before each operation: every arithmetic flag set, or none.
constexpr uint32_t kFlagsBefore[] = {0x202, 0x202 | ARITH};
// The values sit on sign and carry boundaries of the three sizes: 807Fh is negative as a word
// while its low byte is the largest positive one. C0000001h has both top bits set, so a left shift
// by 1 carries out a 1 and still gives OF 0.
constexpr uint32_t kValues[] = {0x00000000u, 0x00000001u, 0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu,
                                0x12345678u, 0x0000807Fu, 0x00008000u, 0xC0000001u};

// The counts are chosen for the five-bit masking: 32 acts as 0 and 33 as 1 for each size. The
// expression 8 * size - 1 is the last defined count of the operand, 7 for a byte, and 8 * size is
// skipped for bytes and words but masks to 0 for doublewords.
TEST_F(ContractTest, ShiftsMatchProcessor) {
  struct Op { const char* name; GuestShift guest; HostShift host; };
  const Op ops[] = {{"shl", guest_shl, host_shl}, {"shr", guest_shr, host_shr}, {"sar", guest_sar, host_sar}};
  for (const Op& op : ops)
    for (uint32_t size : {1u, 2u, 4u})
      for (uint32_t v : kValues)
        for (uint32_t count : {0u, 1u, 2u, 3u, 7u, 8u * size - 1, 8u * size, 33u, 32u})
          for (uint32_t before : kFlagsBefore) {
            // Counts at or past the operand width are undefined for 8/16 bits.
            if (size < 4 && (count & 0x1F) >= 8 * size) continue;
            // The guest takes its incoming flags from g_cpu, the host wrapper from its last
            // argument. Both must start from the same value, or the flags that an operation leaves
            // alone would differ.
            set_eflags(before);
            const uint32_t got = op.guest(v, count, size);
            const HostResult want = op.host(v, count, size, before);
            SCOPED_TRACE(testing::Message() << op.name << " size " << size << " v " << std::hex << v
                                            << " count " << std::dec << count << " before " << std::hex << before);
            EXPECT_EQ(got, want.value);
            // AF is left out because a shift by a non-zero count leaves it undefined. With count
            // 33 the masked count is 1, so OF is compared as well; with count 2 it is not.
            uint32_t compare = CF | ZF | SF | PF;
            if ((count & 0x1F) == 0) compare = ARITH;     // flags untouched, AF included
            else if ((count & 0x1F) == 1) compare |= OF;  // OF defined for 1-bit shifts only
            EXPECT_EQ(materialize_eflags() & compare, want.flags & compare);
          }
}

// No count is skipped here, because rotates are defined past the operand width: a byte rotated by
// 9 ends up rotated by 1, and by 8 it keeps its value but still updates CF. Whether OF is compared
// depends on the count masked to five bits, so the byte rotated by 9 is compared without OF.
TEST_F(ContractTest, RotatesMatchProcessorAndKeepOtherFlags) {
  struct Op { const char* name; GuestShift guest; HostShift host; };
  const Op ops[] = {{"rol", guest_rol, host_rol}, {"ror", guest_ror, host_ror}};
  for (const Op& op : ops)
    for (uint32_t size : {1u, 2u, 4u})
      for (uint32_t v : kValues)
        for (uint32_t count : {0u, 1u, 4u, 8u, 9u, 16u, 31u, 32u})
          for (uint32_t before : kFlagsBefore) {
            set_eflags(before);
            const uint32_t got = op.guest(v, count, size);
            const HostResult want = op.host(v, count, size, before);
            SCOPED_TRACE(testing::Message() << op.name << " size " << size << " v " << std::hex << v
                                            << " count " << std::dec << count);
            EXPECT_EQ(got, want.value);
            // CF always; OF for a count of 1 (or untouched at 0); the rest kept.
            const uint32_t compare = (count & 0x1F) <= 1 ? ARITH : (ARITH & ~OF);
            EXPECT_EQ(materialize_eflags() & compare, want.flags & compare);
          }
}

// Fixed expectations, independent of the host wrappers. Shifting 80000000h left by 1 moves the top
// bit into CF and leaves 0, and OF is the new top bit XOR CF, 0 ^ 1 = 1. For SHR, OF is the old
// top bit, 1; for SAR it is 0.
TEST_F(ContractTest, ContractShiftAndRotateEdges) {
  set_eflags(0x202 | ZF);
  EXPECT_EQ(guest_shl(0x80000000u, 1, 4), 0u);
  EXPECT_EQ(materialize_eflags() & (CF | OF | ZF), CF | OF | ZF);
  EXPECT_EQ(guest_shr(0x80000000u, 1, 4), 0x40000000u);
  EXPECT_EQ(materialize_eflags() & (CF | OF), OF);
  EXPECT_EQ(guest_sar(0x80000000u, 1, 4), 0xC0000000u);
  EXPECT_EQ(materialize_eflags() & (CF | OF), 0u);

  // The rotated value is 1, so a ZF computed from the result would be 0. ZF is set beforehand to
  // show that the rotate carries the earlier flag over instead of deriving a new one.
  set_eflags(0x202 | ZF);
  EXPECT_EQ(guest_rol(0x80000000u, 1, 4), 1u);
  EXPECT_EQ(materialize_eflags() & (CF | OF | ZF), CF | OF | ZF);  // ZF kept
  set_eflags(0x202);
  EXPECT_EQ(guest_ror(0x00000001u, 1, 4), 0x80000000u);
  EXPECT_EQ(materialize_eflags() & (CF | OF | ZF), CF | OF);

  // CL = 20h masks to 0: neither the value nor the lazy record changes.
  guest_sub(5, 7, 4);
  // The record is compared byte for byte, not through the flags it yields. A shift that stored the
  // same flags in another form would therefore fail too.
  const LazyFlags saved = g_cpu.lazy;
  EXPECT_EQ(guest_shl(0x12345678u, 0x20, 4), 0x12345678u);
  EXPECT_EQ(std::memcmp(&saved, &g_cpu.lazy, sizeof saved), 0);
}

// These four instructions define all six arithmetic flags, so the whole ARITH mask is compared, AF
// included. The two entries of kFlagsBefore give ADC and SBB a carry-in of 0 and of 1 for each of
// the 81 operand pairs.
TEST_F(ContractTest, BasicArithmeticMatchesProcessor) {
  struct Op { const char* name; uint32_t (*guest)(uint32_t, uint32_t, uint32_t); HostResult (*host)(uint32_t, uint32_t, uint32_t); };
  const Op ops[] = {{"add", guest_add, host_add}, {"adc", guest_adc, host_adc},
                    {"sub", guest_sub, host_sub}, {"sbb", guest_sbb, host_sbb}};
  for (const Op& op : ops)
    for (uint32_t a : kValues)
      for (uint32_t b : kValues)
        for (uint32_t before : kFlagsBefore) {
          // Needed on each pass, because the previous operation left its own result in the guest
          // flags.
          set_eflags(before);
          const uint32_t got = op.guest(a, b, 4);
          const HostResult want = op.host(a, b, before);
          SCOPED_TRACE(testing::Message() << op.name << std::hex << " a " << a << " b " << b << " before " << before);
          EXPECT_EQ(got, want.value);
          EXPECT_EQ(materialize_eflags() & ARITH, want.flags & ARITH);
        }
  for (uint32_t a : kValues)
    for (uint32_t before : kFlagsBefore) {
      SCOPED_TRACE(testing::Message() << std::hex << "a " << a << " before " << before);
      set_eflags(before);
      HostResult want = host_neg(a, before);
      EXPECT_EQ(guest_neg(a, 4), want.value);
      EXPECT_EQ(materialize_eflags() & ARITH, want.flags & ARITH);
      set_eflags(before);
      // INC and DEC have to preserve CF, so both starting flag values matter. FFFFFFFFh
      // incremented from 0x202 gives 0 with ZF set and CF still clear.
      want = host_inc(a, before);
      EXPECT_EQ(guest_inc(a, 4), want.value);
      EXPECT_EQ(materialize_eflags() & ARITH, want.flags & ARITH);
      set_eflags(before);
      want = host_dec(a, before);
      EXPECT_EQ(guest_dec(a, 4), want.value);
      EXPECT_EQ(materialize_eflags() & ARITH, want.flags & ARITH);
      set_eflags(before);
      want = host_and(a, 0x0F0F0F0Fu, before);
      // guest_logic takes the finished result, not two operands, so the AND is done in the
      // argument. The host runs a real AND on the same values to supply the expected flags.
      EXPECT_EQ(guest_logic(a & 0x0F0F0F0Fu, 4), want.value);
      EXPECT_EQ(materialize_eflags() & (ARITH & ~0x10u), want.flags & (ARITH & ~0x10u));  // AF undefined
    }
}

// Only CF and OF are compared, since a multiplication leaves the other arithmetic flags undefined.
// The factors lie around the limits of each size, where the upper half of the product starts to
// matter.
TEST_F(ContractTest, MultiplicationMatchesProcessor) {
  const uint32_t factors[] = {0u, 1u, 2u, 0x7Fu, 0x80u, 0xFFu, 0x7FFFu, 0x8000u, 0xFFFFu,
                              0x10000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x12345678u};
  for (uint32_t size : {1u, 2u, 4u})
    for (uint32_t a : factors)
      for (uint32_t b : factors) {
        SCOPED_TRACE(testing::Message() << "size " << size << std::hex << " a " << a << " b " << b);
        // A recognisable EDX shows which part of it gets written. In the word case 12345678h * 2,
        // AX becomes ACF0h and DX 0, so EAX is 1234ACF0h and EDX is DEAD0000h; in the byte case
        // EDX stays whole.
        const uint32_t edx = 0xDEADBEEFu;
        WideResult want = host_mul(a, edx, b, size);
        g_cpu.regs[EAX] = a;
        g_cpu.regs[EDX] = edx;
        guest_mul(b, size);
        EXPECT_EQ(g_cpu.regs[EAX], want.eax);
        EXPECT_EQ(g_cpu.regs[EDX], want.edx);
        EXPECT_EQ(materialize_eflags() & (CF | OF), want.flags & (CF | OF));

        want = host_imul1(a, edx, b, size);
        // Both registers are loaded again because guest_mul has just put its product there.
        g_cpu.regs[EAX] = a;
        g_cpu.regs[EDX] = edx;
        guest_imul1(b, size);
        EXPECT_EQ(g_cpu.regs[EAX], want.eax);
        EXPECT_EQ(g_cpu.regs[EDX], want.edx);
        EXPECT_EQ(materialize_eflags() & (CF | OF), want.flags & (CF | OF));

        // The two-operand host wrapper exists for 32 bits alone. The guest counterpart returns the
        // product instead of writing it to EAX and EDX.
        if (size == 4) {
          const HostResult two = host_imul2(a, b, 0x202);
          EXPECT_EQ(guest_imul(a, b, 4), two.value);
          EXPECT_EQ(materialize_eflags() & (CF | OF), two.flags & (CF | OF));
        }
      }
}

TEST_F(ContractTest, DivisionMatchesProcessorAndLeavesFlags) {
  struct Case { uint32_t eax, edx, divisor, size; };
  const Case cases[] = {
      {100, 0, 7, 4},           {0xFFFFFFFFu, 0, 0x10, 4},   {0, 1, 0x10000, 4},
      {0xFFFFFFF9u, 0xFFFFFFFFu, 2, 4},  // -7 / 2
      {7, 0, 0xFFFFFFFEu, 4},   // 7 / -2 (signed)
      {0x12345678u, 0x00000123u, 0x87654321u, 4},
      {0x1234, 0, 0x56, 1},     {0xFF9C, 0, 0x07, 1},  // AX -100 / 7
      {0x5678, 0x0012, 0x1234, 2}, {0x8000, 0xFFFF, 0x0100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.edx << ":" << c.eax << " / " << c.divisor << " size " << c.size);
    const uint32_t high = 0xABCD0000u;
    // Narrow divisions get a marked upper half that must survive. For 1234h / 56h as a byte
    // division the quotient is 36h and the remainder 10h, so EAX ends as ABCD1036h.
    const uint32_t eax = c.size == 4 ? c.eax : (high | c.eax);
    const uint32_t edx = c.size == 4 ? c.edx : (high | c.edx);
    // Only quotients that fit, so the host does not fault.
    const uint64_t unsigned_dividend = c.size == 4   ? (static_cast<uint64_t>(c.edx) << 32) | c.eax
                                       : c.size == 2 ? ((c.edx & 0xFFFF) << 16) | (c.eax & 0xFFFF)
                                                     : (c.eax & 0xFFFF);
    WideResult want;
    // The divisor is cut to the operand size first, as the instruction sees it. FF9Ch / 7 gives
    // 9348, more than FFh, so that case is left to the signed half below, where it is -100 / 7.
    if (unsigned_dividend / (c.divisor & mask_by_size[c.size]) <= mask_by_size[c.size]) {
      want = host_div(eax, edx, c.divisor, c.size);
      g_cpu.regs[EAX] = eax;
      g_cpu.regs[EDX] = edx;
      // This sets up known flags for the division to preserve. A processor leaves the flags
      // undefined after DIV, so the later comparison is against the guest's own earlier flags and
      // not want.flags.
      guest_sub(1, 2, 4);
      const uint32_t flags = materialize_eflags();
      guest_div(c.divisor, c.size, 0x00401000u);
      EXPECT_EQ(g_cpu.regs[EAX], want.eax);
      EXPECT_EQ(g_cpu.regs[EDX], want.edx);
      EXPECT_EQ(materialize_eflags(), flags);
    }

    const int64_t dividend = c.size == 4   ? static_cast<int64_t>((static_cast<uint64_t>(c.edx) << 32) | c.eax)
                             : c.size == 2 ? static_cast<int32_t>(((c.edx & 0xFFFF) << 16) | (c.eax & 0xFFFF))
                                           : static_cast<int16_t>(c.eax & 0xFFFF);
    const int64_t divisor = sign_extend(c.divisor, c.size);
    // C++ division truncates toward zero as IDIV does: -7 / 2 is -3 with remainder -1.
    const int64_t q = dividend / divisor;
    // The quotient fits when cutting it to the operand size and sign-extending it gives the same
    // number back. For a byte, 200 would become C8h and then -56, so such a case would be skipped
    // before the host could fault.
    if (q != sign_extend(static_cast<uint32_t>(q) & mask_by_size[c.size], c.size)) continue;
    want = host_idiv(eax, edx, c.divisor, c.size);
    g_cpu.regs[EAX] = eax;
    g_cpu.regs[EDX] = edx;
    guest_idiv(c.divisor, c.size, 0x00401000u);
    EXPECT_EQ(g_cpu.regs[EAX], want.eax);
    EXPECT_EQ(g_cpu.regs[EDX], want.edx);
  }
}

TEST_F(ContractTest, DivisionOverflowsStayInsideTheGuest) {
  // The one dividend the 64-bit host division cannot take: low bits written.
  g_cpu.regs[EAX] = 0;
  // EDX:EAX holds -2^63 and the divisor is -1, so the true quotient 2^63 exceeds a signed 64-bit
  // integer. Its low 32 bits are 0 and so is the remainder. A processor would fault here; the
  // guest routine is expected to return.
  g_cpu.regs[EDX] = 0x80000000u;
  guest_idiv(0xFFFFFFFFu, 4, 0x00401000u);
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(g_cpu.regs[EDX], 0u);
  // An oversized unsigned quotient keeps its low 32 bits.
  g_cpu.regs[EAX] = 0;
  // The dividend is 200000000h and the divisor 1, so the quotient needs 34 bits. Its low half is
  // 0, and EDX changes from 2 to the remainder 0.
  g_cpu.regs[EDX] = 2;
  guest_div(1, 4, 0x00401000u);
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  EXPECT_EQ(g_cpu.regs[EDX], 0u);
}

// The last argument of guest_div is the instruction address that the trap message reports, as
// eight hexadecimal digits. The division runs in a child process that must end with exit code 1,
// so the parent's g_cpu stays as it was.
TEST_F(ContractTest, DivisionByZeroTrapsWithItsAddress) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        g_cpu.regs[EAX] = 5;
        guest_div(0, 4, 0x0040ABCDu);
      },
      testing::ExitedWithCode(1), "trap at 0040ABCD: div0");
}

// ---- String instructions -----------------------------------------------------------

void fill_pattern(uint32_t address, uint32_t dwords) {
  // Each doubleword carries its own index, so a check can tell which source element arrived where.
  for (uint32_t i = 0; i < dwords; ++i) mem_write32(address + 4 * i, 0x11110000u + i);
}

TEST_F(ContractTest, RepMovsdCopiesBlockAndAdvances) {
  fill_pattern(0x1000, 8);
  g_cpu.regs[ESI] = 0x1000;
  g_cpu.regs[EDI] = 0x2000;
  g_cpu.regs[ECX] = 8;
  // The arguments are the element size in bytes and whether REP applies. Eight elements of 4 bytes
  // move both index registers by 20h.
  string_movs(4, true);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem_read32(0x2000 + 4 * i), 0x11110000u + i);
  EXPECT_EQ(g_cpu.regs[ESI], 0x1020u);
  EXPECT_EQ(g_cpu.regs[EDI], 0x2020u);
  EXPECT_EQ(g_cpu.regs[ECX], 0u);

  // ECX 0: nothing changes.
  g_cpu.regs[ECX] = 0;
  string_movs(4, true);
  EXPECT_EQ(g_cpu.regs[ESI], 0x1020u);
  EXPECT_EQ(mem_read32(0x2020), 0u);
}

TEST_F(ContractTest, RepMovsdOverlapsLikeElementLoop) {
  // Destination one doubleword above the source: the first doubleword repeats.
  fill_pattern(0x1000, 8);
  g_cpu.regs[ESI] = 0x1000;
  g_cpu.regs[EDI] = 0x1004;
  g_cpu.regs[ECX] = 7;
  string_movs(4, true);
  // Every store is read again as the next source, so the first doubleword spreads over the seven
  // that follow. A copy with memmove semantics would instead shift the pattern up by one place and
  // fail here.
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem_read32(0x1000 + 4 * i), 0x11110000u);
  EXPECT_EQ(g_cpu.regs[EDI], 0x1020u);

  // Destination below the source: a plain forward copy.
  fill_pattern(0x1000, 8);
  g_cpu.regs[ESI] = 0x1004;
  g_cpu.regs[EDI] = 0x1000;
  g_cpu.regs[ECX] = 7;
  string_movs(4, true);
  for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(mem_read32(0x1000 + 4 * i), 0x11110001u + i);

  // DF 1: downwards, element by element.
  fill_pattern(0x1000, 8);
  g_cpu.df = 1;
  // ESI and EDI point at the last elements, 3 and 5, and step down by 4. Elements 3, 2, 1, 0 land
  // in 5, 4, 3, 2, each read before it is overwritten, while 0, 1, 6 and 7 stay. After four steps
  // the registers stand one element below the block.
  g_cpu.regs[ESI] = 0x1000 + 4 * 3;
  g_cpu.regs[EDI] = 0x1000 + 4 * 5;
  g_cpu.regs[ECX] = 4;
  string_movs(4, true);
  const uint32_t want[8] = {0x11110000, 0x11110001, 0x11110000, 0x11110001,
                            0x11110002, 0x11110003, 0x11110006, 0x11110007};
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem_read32(0x1000 + 4 * i), want[i]) << i;
  EXPECT_EQ(g_cpu.regs[ESI], 0x1000u - 4);
  EXPECT_EQ(g_cpu.regs[EDI], 0x1000u + 4);
}

TEST_F(ContractTest, RepMovsdAtTheEndOfGuestMemoryWraps) {
  // A block that crosses the end of the 64 MiB runs element by element, masked.
  mem_write32(GUEST_MEMORY_SIZE - 4, 0xAAAAAAAAu);
  mem_write32(0, 0xBBBBBBBBu);
  // The first element is the last doubleword of guest memory. The next source address equals
  // GUEST_MEMORY_SIZE and has to wrap to 0, where the second marker was written.
  g_cpu.regs[ESI] = GUEST_MEMORY_SIZE - 4;
  g_cpu.regs[EDI] = 0x3000;
  g_cpu.regs[ECX] = 2;
  string_movs(4, true);
  EXPECT_EQ(mem_read32(0x3000), 0xAAAAAAAAu);
  EXPECT_EQ(mem_read32(0x3004), 0xBBBBBBBBu);
}

TEST_F(ContractTest, RepeatedCompareAndScanStopOnCondition) {
  harness_plant_bytes(0x1000, {'a', 'b', 'c', 'x'});
  harness_plant_bytes(0x2000, {'a', 'b', 'c', 'y'});
  g_cpu.regs[ESI] = 0x1000;
  g_cpu.regs[EDI] = 0x2000;
  g_cpu.regs[ECX] = 10;
  // The element that ends the loop still counts: three equal bytes and the differing fourth take
  // ECX from 10 to 6 and ESI to 1004h. The flags are those of that last comparison.
  string_cmps(1, REPEAT_WHILE_EQUAL);
  EXPECT_EQ(g_cpu.regs[ECX], 6u);
  EXPECT_EQ(g_cpu.regs[ESI], 0x1004u);
  EXPECT_EQ(materialize_eflags() & (ZF | CF), CF);  // 'x' < 'y'

  g_cpu.regs[EAX] = 'c';
  g_cpu.regs[EDI] = 0x2000;
  g_cpu.regs[ECX] = 10;
  // The search byte is the low byte of EAX. The match is at 2002h, and EDI ends one past it after
  // three steps, so ECX is 7.
  string_scas(1, REPEAT_WHILE_NOT_EQUAL);
  EXPECT_EQ(g_cpu.regs[EDI], 0x2003u);
  EXPECT_EQ(g_cpu.regs[ECX], 7u);
  EXPECT_EQ(materialize_eflags() & ZF, ZF);

  g_cpu.regs[EAX] = 0x12345678u;
  g_cpu.regs[EDI] = 0x4000;
  g_cpu.regs[ECX] = 3;
  // Three words of 5678h go to 4000h, 4002h and 4004h; the upper half of EAX is not used.
  string_stos(2, true);
  EXPECT_EQ(mem_read16(0x4000), 0x5678u);
  EXPECT_EQ(mem_read16(0x4004), 0x5678u);
  EXPECT_EQ(mem_read16(0x4006), 0u);

  // REP STOSD of 0 clears whole doublewords over what was there, and no more.
  fill_pattern(0x5000, 3);
  g_cpu.regs[EAX] = 0;
  g_cpu.regs[EDI] = 0x5000;
  g_cpu.regs[ECX] = 2;
  string_stos(4, true);
  EXPECT_EQ(mem_read32(0x5000), 0u);
  EXPECT_EQ(mem_read32(0x5004), 0u);
  EXPECT_EQ(mem_read32(0x5008), 0x11110002u);
  EXPECT_EQ(g_cpu.regs[EDI], 0x5008u);
  EXPECT_EQ(g_cpu.regs[ECX], 0u);

  // LODSW without REP: AX from the word, the high word of EAX and ECX kept.
  fill_pattern(0x6000, 1);
  g_cpu.regs[EAX] = 0xABCD0000u;
  g_cpu.regs[ESI] = 0x6000;
  g_cpu.regs[ECX] = 0;
  // Without REP, ECX is neither a count nor changed, so a value of 0 still loads one word. The two
  // calls read the doubleword 11110000h low word first: 0000h, then 1111h.
  string_lods(2, false);
  EXPECT_EQ(g_cpu.regs[EAX], 0xABCD0000u);  // the low word of 11110000h
  EXPECT_EQ(g_cpu.regs[ESI], 0x6002u);
  string_lods(2, false);
  EXPECT_EQ(g_cpu.regs[EAX], 0xABCD1111u);
  EXPECT_EQ(g_cpu.regs[ECX], 0u);
}

TEST_F(ContractTest, FlagRoutinesFollowTheLazyRecord) {
  guest_sub(0, 1, 4);  // CF 1, SF 1
  EXPECT_EQ(unit_lazy_cf(), 1u);
  EXPECT_EQ(unit_lazy_of(), 0u);
  EXPECT_EQ(unit_materialize_eflags(), materialize_eflags());
  g_cpu.df = 1;
  // As the checks below show, the first argument becomes CF and the second OF, while SF is still
  // the one from the subtraction. The record must end up as LAZY_STORED, because it no longer
  // describes that subtraction.
  EXPECT_EQ(unit_materialize_eflags_with(0, 1), 1u);
  EXPECT_EQ(g_cpu.lazy.kind, static_cast<uint32_t>(LAZY_STORED));
  EXPECT_EQ(materialize_eflags() & (CF | OF | SF), OF | SF);
  EXPECT_EQ(unit_lazy_of(), 1u);
}

// DS and SS get different non-zero bases, so an access through the wrong segment, or without its
// base, would reach another address and fail the mem_read32 checks.
TEST_F(ContractTest, SegmentOperandsAndPartialRegisters) {
  g_cpu.seg_base[SEG_DS] = 0x1000;
  g_cpu.seg_base[SEG_SS] = 0x3000;
  g_cpu.regs[ESP] = 0x100;
  ds_write32(0x10, 0x11223344u);
  ds_write16(0x14, 0xABCDEF01u);  // only the low half is stored
  ds_write8(0x16, 0x1FFu);
  EXPECT_EQ(mem_read32(0x1010), 0x11223344u);
  // The bytes from 1014h up are 01, EF, FF and an unwritten 00. This shows that the narrow writes
  // dropped the upper bits of their arguments and did not spill into the next byte.
  EXPECT_EQ(ds_read32(0x14), 0x00FFEF01u);
  EXPECT_EQ(ds_read16(0x12), 0x1122u);
  EXPECT_EQ(ds_read8(0x13), 0x11u);
  ss_write32(0x20, 0xCAFEF00Du);
  EXPECT_EQ(mem_read32(0x3020), 0xCAFEF00Du);
  EXPECT_EQ(ss_read16(0x22), 0xCAFEu);
  // The address is the SS base plus ESP plus the offset: 3000h + 100h + 8 = 3108h. The same cell
  // is reached through ss_read32 with offset 108h.
  stack_write32(8, 0x55667788u);  // [ESP+8]
  EXPECT_EQ(mem_read32(0x3108), 0x55667788u);
  EXPECT_EQ(stack_read32(8), 0x55667788u);
  EXPECT_EQ(ss_read32(0x108), 0x55667788u);

  g_cpu.regs[EBX] = 0x12345678u;
  // The three setters run on the same register in turn, and each is passed a value wider than its
  // part. The excess bits must be dropped and the rest of EBX kept.
  set_low16(EBX, 0xFFFFABCDu);
  EXPECT_EQ(g_cpu.regs[EBX], 0x1234ABCDu);
  set_low8(EBX, 0x1EFu);
  EXPECT_EQ(g_cpu.regs[EBX], 0x1234ABEFu);
  set_high8(EBX, 0x101u);
  EXPECT_EQ(g_cpu.regs[EBX], 0x123401EFu);
}

// The carry changes here while the lazy record still describes a subtraction or a logic result. ZF
// and SF must keep coming from that earlier operation after CF is replaced or flipped.
TEST_F(ContractTest, CarryInstructionsKeepTheOtherFlags) {
  guest_sub(0, 1, 4);  // CF 1, SF 1, ZF 0
  set_carry(0);        // CLC
  EXPECT_EQ(materialize_eflags() & (CF | ZF | SF), SF);
  complement_carry();  // CMC
  EXPECT_EQ(materialize_eflags() & (CF | ZF | SF), CF | SF);
  guest_logic(0, 4);   // ZF 1, CF 0
  set_carry(1);        // STC
  EXPECT_EQ(materialize_eflags() & (CF | ZF | SF), CF | ZF);
  complement_carry();
  EXPECT_EQ(materialize_eflags() & (CF | ZF | SF), ZF);
}

}  // namespace

#endif
