#include "runtime/fpu.h"

#include "runtime/cpu.h"
#include "runtime/log.h"

#include <cstring>

FpuState g_fpu = {{}, 0, 0, FPU_CONTROL_INITIAL};

namespace {

using u128 = unsigned __int128;

constexpr int EXTENDED_BIAS = 16383;
constexpr uint64_t INTEGER_BIT = 1ull << 63;
constexpr uint64_t QUIET_BIT = 1ull << 62;
constexpr Fpu80 FPU_ONE = {INTEGER_BIT, 0x3FFF};
constexpr Fpu80 FPU_ZERO = {0, 0};
// The x87's default NaN ("real indefinite") for invalid operations.
constexpr Fpu80 FPU_INDEFINITE = {INTEGER_BIT | QUIET_BIT, 0xFFFF};

// ---- Classification ---------------------------------------------------------

enum class Kind { Zero, Finite, Infinity, Nan, Unsupported };

// A value taken apart. Finite values are normalised:
// value = significand * 2^(exponent - 63) with bit 63 of significand set.
struct Unpacked {
  Kind kind;
  uint32_t sign;
  int32_t exponent;
  uint64_t significand;
};

Unpacked unpack(Fpu80 v) {
  Unpacked u{Kind::Finite, uint32_t(v.sign_exponent >> 15), 0, v.significand};
  const int32_t biased = v.sign_exponent & 0x7FFF;
  const bool integer_bit = (v.significand & INTEGER_BIT) != 0;
  if (biased == 0x7FFF) {
    // Pseudo-infinities and pseudo-NaNs (integer bit clear) are not valid operands.
    if (!integer_bit) u.kind = Kind::Unsupported;
    else u.kind = (v.significand << 1) == 0 ? Kind::Infinity : Kind::Nan;
  } else if (biased == 0) {
    if (v.significand == 0) {
      u.kind = Kind::Zero;
    } else {
      // Denormals and pseudo-denormals share the smallest exponent.
      const int shift = __builtin_clzll(v.significand);
      u.significand <<= shift;
      u.exponent = 1 - EXTENDED_BIAS - shift;
    }
  } else if (!integer_bit) {
    u.kind = Kind::Unsupported;  // unnormal
  } else {
    u.exponent = biased - EXTENDED_BIAS;
  }
  return u;
}

// ---- Rounding into a binary format --------------------------------------------

struct Format {
  int precision;  // significand bits including the integer bit
  int emin;       // smallest normal exponent (unbiased)
  int emax;       // largest finite exponent (unbiased)
  int bias;
};

constexpr Format SINGLE = {24, -126, 127, 127};
constexpr Format DOUBLE = {53, -1022, 1023, 1023};
constexpr Format EXTENDED = {64, -16382, 16383, EXTENDED_BIAS};

struct Rounded {
  bool infinity;
  uint32_t biased;      // 0 for denormals and zero
  uint64_t significand; // including the integer bit (set unless denormal or zero)
};

// Rounds the exact value x * 2^(exponent - 127), bit 127 of x set, to the
// format with round-to-nearest-even. Too large gives infinity; too small
// is denormalised and rounded once (the masked-underflow result).
Rounded round_to_format(int32_t exponent, u128 x, const Format& f) {
  int keep = f.precision;
  if (exponent < f.emin) keep -= f.emin - exponent;
  const int drop = 128 - keep;
  u128 q;
  bool round_bit, sticky;
  if (drop > 128) {
    q = 0;
    round_bit = false;
    sticky = true;
  } else if (drop == 128) {
    q = 0;
    round_bit = (x >> 127) != 0;
    sticky = (x << 1) != 0;
  } else {
    q = x >> drop;
    round_bit = ((x >> (drop - 1)) & 1) != 0;
    sticky = (x & ((u128(1) << (drop - 1)) - 1)) != 0;
  }
  if (round_bit && (sticky || (q & 1))) q++;

  Rounded r{false, 0, 0};
  if (exponent >= f.emin) {
    if (q >> f.precision) {  // rounding carried into a new leading bit
      q >>= 1;
      exponent++;
    }
    if (exponent > f.emax) {
      r.infinity = true;
      return r;
    }
    r.biased = uint32_t(exponent + f.bias);
  } else {
    // A denormal that rounded up to the smallest normal gets exponent 1.
    r.biased = (q >> (f.precision - 1)) ? 1 : 0;
  }
  r.significand = uint64_t(q);
  return r;
}

Fpu80 pack_extended(uint32_t sign, const Rounded& r) {
  if (r.infinity) return {INTEGER_BIT, uint16_t((sign << 15) | 0x7FFF)};
  return {r.significand, uint16_t((sign << 15) | r.biased)};
}

Fpu80 exact_extended(uint32_t sign, int32_t exponent, uint64_t normalised) {
  return pack_extended(sign, round_to_format(exponent, u128(normalised) << 64, EXTENDED));
}

// Narrowing to single or double: the common part of FST m32 and FST m64.
uint64_t narrow(Fpu80 value, const Format& f) {
  const int fraction_bits = f.precision - 1;
  const uint64_t fraction_mask = (1ull << fraction_bits) - 1;
  const int exponent_bits = f.precision == SINGLE.precision ? 8 : 11;
  const uint64_t exponent_all_ones = (1ull << exponent_bits) - 1;
  const Unpacked u = unpack(value);
  const uint64_t sign = uint64_t(u.sign) << (fraction_bits + exponent_bits);
  const uint64_t infinity = exponent_all_ones << fraction_bits;
  const uint64_t quiet = 1ull << (fraction_bits - 1);
  switch (u.kind) {
    case Kind::Zero:
      return sign;
    case Kind::Infinity:
      return sign | infinity;
    case Kind::Nan:  // keeps the upper payload bits, always quiet
      return sign | infinity | quiet | ((u.significand >> (63 - fraction_bits)) & fraction_mask);
    case Kind::Unsupported:  // invalid operation: the destination's indefinite
      return (1ull << (fraction_bits + exponent_bits)) | infinity | quiet;
    case Kind::Finite:
      break;
  }
  const Rounded r = round_to_format(u.exponent, u128(u.significand) << 64, f);
  if (r.infinity) return sign | infinity;
  return sign | (uint64_t(r.biased) << fraction_bits) | (r.significand & fraction_mask);
}

// Exact widening of a single or double value.
Fpu80 widen(uint64_t bits, const Format& f) {
  const int fraction_bits = f.precision - 1;
  const int exponent_bits = f.precision == SINGLE.precision ? 8 : 11;
  const uint64_t fraction = bits & ((1ull << fraction_bits) - 1);
  const uint32_t biased = uint32_t((bits >> fraction_bits) & ((1ull << exponent_bits) - 1));
  const uint32_t sign = uint32_t(bits >> (fraction_bits + exponent_bits)) & 1;
  const uint16_t sign_field = uint16_t(sign << 15);
  if (biased == (1u << exponent_bits) - 1) {
    if (fraction == 0) return {INTEGER_BIT, uint16_t(sign_field | 0x7FFF)};
    // NaN: payload moves to the top, a signalling NaN becomes quiet.
    return {INTEGER_BIT | QUIET_BIT | (fraction << (63 - fraction_bits)), uint16_t(sign_field | 0x7FFF)};
  }
  if (biased == 0) {
    if (fraction == 0) return {0, sign_field};
    const int leading = 63 - __builtin_clzll(fraction);
    const int32_t exponent = f.emin - fraction_bits + leading;
    return exact_extended(sign, exponent, fraction << (63 - leading));
  }
  const uint64_t significand = (fraction | (1ull << fraction_bits)) << (63 - fraction_bits);
  return exact_extended(sign, int32_t(biased) - f.bias, significand);
}

Fpu80 quieted(Fpu80 v) {
  v.significand |= QUIET_BIT;
  return v;
}

// The x87's choice of NaN when an operand is one: a quiet NaN before a
// signalling one, else the larger significand; the result is always quiet.
Fpu80 propagate_nan(Fpu80 a, const Unpacked& ua, Fpu80 b, const Unpacked& ub) {
  if (ua.kind == Kind::Nan && ub.kind == Kind::Nan) {
    const bool a_quiet = (a.significand & QUIET_BIT) != 0;
    const bool b_quiet = (b.significand & QUIET_BIT) != 0;
    if (a_quiet != b_quiet) return quieted(a_quiet ? a : b);
    if (a.significand != b.significand) return quieted(a.significand > b.significand ? a : b);
    return quieted(a.sign_exponent < b.sign_exponent ? a : b);
  }
  return quieted(ua.kind == Kind::Nan ? a : b);
}

int compare_magnitude(const Unpacked& a, const Unpacked& b) {
  auto rank = [](Kind k) { return k == Kind::Zero ? 0 : k == Kind::Finite ? 1 : 2; };
  if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind) ? -1 : 1;
  if (a.kind != Kind::Finite) return 0;
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  if (a.significand != b.significand) return a.significand < b.significand ? -1 : 1;
  return 0;
}

// ---- Register stack ------------------------------------------------------------

Fpu80& st(uint32_t i) { return g_fpu.registers[(g_fpu.top + i) & 7]; }

void push(Fpu80 value) {
  g_fpu.top = (g_fpu.top - 1) & 7;
  g_fpu.registers[g_fpu.top] = value;
}

void pop() { g_fpu.top = (g_fpu.top + 1) & 7; }

void set_condition(uint16_t bits) {
  g_fpu.status = uint16_t((g_fpu.status & ~(FPU_C3 | FPU_C2 | FPU_C0)) | bits);
}

void initialise() {
  g_fpu.top = 0;
  g_fpu.control = FPU_CONTROL_INITIAL;
  g_fpu.status = 0;
}

// ---- Guest memory operands -------------------------------------------------------
// An operand's first byte is at the masked address and the rest follow it into
// the spare bytes. The 28- and 108-byte areas are longer than the spare bytes:
// one that would run past them wraps byte by byte instead.

Fpu80 read80(uint32_t a) {
  Fpu80 v;
  std::memcpy(&v.significand, guest_ptr(a), 8);
  std::memcpy(&v.sign_exponent, guest_ptr(a) + 8, 2);
  return v;
}

void write80(uint8_t* p, Fpu80 v) {
  std::memcpy(p, &v.significand, 8);
  std::memcpy(p + 8, &v.sign_exponent, 2);
}

uint64_t read64(uint32_t a) {
  uint64_t v;
  std::memcpy(&v, guest_ptr(a), 8);
  return v;
}

void write64(uint32_t a, uint64_t v) { std::memcpy(guest_ptr(a), &v, 8); }

void write_area(uint32_t a, const uint8_t* bytes, uint32_t size) {
  const uint32_t start = guest_offset(a);
  if (start + size <= GUEST_MEMORY_SIZE + GUEST_MEMORY_SPARE) {
    std::memcpy(g_cpu.mem + start, bytes, size);
  } else {
    for (uint32_t k = 0; k < size; ++k) g_cpu.mem[(a + k) & GUEST_ADDRESS_MASK] = bytes[k];
  }
}

void read_area(uint32_t a, uint8_t* bytes, uint32_t size) {
  const uint32_t start = guest_offset(a);
  if (start + size <= GUEST_MEMORY_SIZE + GUEST_MEMORY_SPARE) {
    std::memcpy(bytes, g_cpu.mem + start, size);
  } else {
    for (uint32_t k = 0; k < size; ++k) bytes[k] = g_cpu.mem[(a + k) & GUEST_ADDRESS_MASK];
  }
}

void put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
uint16_t get16(const uint8_t* p) { uint16_t v; std::memcpy(&v, p, 2); return v; }

// The 32-bit protected-mode environment: control word at +0, status word at
// +4, tag word at +8 (all empty: the unit keeps no tags), pointers left zero.
void fill_environment(uint8_t* area) {
  put16(area + 0, g_fpu.control);
  put16(area + 4, fpu_status_word());
  put16(area + 8, 0xFFFF);
}

// FNSAVE: the environment, then ST(0)..ST(7) as 80-bit values at +28 + 10 i.
void save_state(uint32_t a) {
  uint8_t area[FPU_SAVE_SIZE] = {};
  fill_environment(area);
  for (uint32_t i = 0; i < 8; ++i) write80(area + FPU_ENVIRONMENT_SIZE + 10 * i, st(i));
  write_area(a, area, FPU_SAVE_SIZE);
  initialise();
}

// FRSTOR: control and status words, top from the status word, then the
// registers relative to the restored top, so a saved stack comes back whole.
void restore_state(uint32_t a) {
  uint8_t area[FPU_SAVE_SIZE];
  read_area(a, area, FPU_SAVE_SIZE);
  g_fpu.control = get16(area + 0);
  g_fpu.status = get16(area + 4);
  g_fpu.top = (g_fpu.status >> 11) & 7;
  for (uint32_t i = 0; i < 8; ++i) {
    const uint8_t* p = area + FPU_ENVIRONMENT_SIZE + 10 * i;
    Fpu80& r = st(i);
    std::memcpy(&r.significand, p, 8);
    std::memcpy(&r.sign_exponent, p + 8, 2);
  }
}

}  // namespace

// ---- Pure arithmetic --------------------------------------------------------------

Fpu80 fpu80_from_float32(uint32_t bits) { return widen(bits, SINGLE); }
Fpu80 fpu80_from_float64(uint64_t bits) { return widen(bits, DOUBLE); }
uint32_t fpu80_to_float32(Fpu80 value) { return uint32_t(narrow(value, SINGLE)); }
uint64_t fpu80_to_float64(Fpu80 value) { return narrow(value, DOUBLE); }

Fpu80 fpu80_divide(Fpu80 dividend, Fpu80 divisor) {
  const Unpacked a = unpack(dividend);
  const Unpacked b = unpack(divisor);
  const uint32_t sign = a.sign ^ b.sign;
  if (a.kind == Kind::Unsupported || b.kind == Kind::Unsupported) return FPU_INDEFINITE;
  if (a.kind == Kind::Nan || b.kind == Kind::Nan) return propagate_nan(dividend, a, divisor, b);
  if ((a.kind == Kind::Infinity && b.kind == Kind::Infinity) || (a.kind == Kind::Zero && b.kind == Kind::Zero))
    return FPU_INDEFINITE;
  if (a.kind == Kind::Infinity || b.kind == Kind::Zero) return {INTEGER_BIT, uint16_t((sign << 15) | 0x7FFF)};
  if (a.kind == Kind::Zero || b.kind == Kind::Infinity) return {0, uint16_t(sign << 15)};

  // Quotient of the significands to 64 or 65 bits, one more bit, and a sticky bit.
  const u128 numerator = u128(a.significand) << 64;
  const u128 quotient = numerator / b.significand;
  u128 remainder = (numerator % b.significand) << 1;
  const uint64_t extra = remainder >= b.significand ? 1 : 0;
  if (extra) remainder -= b.significand;
  u128 bits = (quotient << 1) | extra;
  const int leading = (bits >> 64) ? 64 + (63 - __builtin_clzll(uint64_t(bits >> 64)))
                                   : 63 - __builtin_clzll(uint64_t(bits));
  bits <<= 127 - leading;
  if (remainder != 0) bits |= 1;  // far below the rounding position
  const int32_t exponent = a.exponent - b.exponent + (leading - 65);
  return pack_extended(sign, round_to_format(exponent, bits, EXTENDED));
}

uint16_t fpu80_compare(Fpu80 a, Fpu80 b) {
  const Unpacked ua = unpack(a);
  const Unpacked ub = unpack(b);
  auto unordered = [](Kind k) { return k == Kind::Nan || k == Kind::Unsupported; };
  if (unordered(ua.kind) || unordered(ub.kind)) return FPU_C3 | FPU_C2 | FPU_C0;
  // Zeros compare equal whatever their signs.
  const uint32_t sign_a = ua.kind == Kind::Zero ? 0 : ua.sign;
  const uint32_t sign_b = ub.kind == Kind::Zero ? 0 : ub.sign;
  int order;
  if (sign_a != sign_b) order = sign_a ? -1 : 1;
  else order = sign_a ? -compare_magnitude(ua, ub) : compare_magnitude(ua, ub);
  return order < 0 ? FPU_C0 : order == 0 ? FPU_C3 : 0;
}

// ---- Operations ------------------------------------------------------------------

uint16_t fpu_status_word() {
  return uint16_t((g_fpu.status & 0xC7FF) | (g_fpu.top << 11));
}

void fpu_op(int32_t code, uint32_t address, uint32_t index) {
  const uint32_t a = address;
  const uint32_t i = index & 7;
  switch (code) {
    case 1: initialise(); break;                                      // FNINIT
    case 2: g_fpu.status &= 0x7F00; break;                            // FNCLEX
    case 3: push(FPU_ONE); break;                                     // FLD1
    case 4: push(FPU_ZERO); break;                                    // FLDZ
    case 5: st(0).sign_exponent ^= 0x8000; break;                     // FCHS
    case 6: set_condition(fpu80_compare(st(0), st(1))); pop(); pop(); break;  // FCOMPP
    case 7: set_condition(fpu80_compare(st(0), FPU_ZERO)); break;     // FTST
    case 8: g_fpu.top = (g_fpu.top + 1) & 7; break;                   // FINCSTP
    case 9: g_fpu.top = (g_fpu.top - 1) & 7; break;                   // FDECSTP
    case 10: st(i) = fpu80_divide(st(i), st(0)); pop(); break;        // FDIVP ST(i), ST
    case 20: g_fpu.control = mem_read16(a); break;                    // FLDCW
    case 21: mem_write16(a, g_fpu.control); break;                    // FNSTCW
    case 22: {                                                        // FNSTENV
      uint8_t area[FPU_ENVIRONMENT_SIZE] = {};
      fill_environment(area);
      write_area(a, area, FPU_ENVIRONMENT_SIZE);
      break;
    }
    case 23: save_state(a); break;                                    // FNSAVE
    case 24: restore_state(a); break;                                 // FRSTOR
    case 100: push(st(i)); break;                                     // FLD ST(i)
    case 104: push(fpu80_from_float32(mem_read32(a))); break;         // FLD m32
    case 108: push(fpu80_from_float64(read64(a))); break;             // FLD m64
    case 110: push(read80(a)); break;                                 // FLD m80
    case 200: st(i) = st(0); break;                                   // FST ST(i)
    case 204: mem_write32(a, fpu80_to_float32(st(0))); break;         // FST m32
    case 208: write64(a, fpu80_to_float64(st(0))); break;             // FST m64
    case 300: st(i) = st(0); pop(); break;                            // FSTP ST(i)
    case 304: mem_write32(a, fpu80_to_float32(st(0))); pop(); break;  // FSTP m32
    case 308: write64(a, fpu80_to_float64(st(0))); pop(); break;      // FSTP m64
    case 310: write80(guest_ptr(a), st(0)); pop(); break;             // FSTP m80
    default: fatal_error("fpu op %d", code);
  }
}
