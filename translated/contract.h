// What every translated unit is built on: the entry-function shape, the stack,
// the string instructions, multiplication and division, shifts and rotates,
// and the flag routines over the lazy record of runtime/cpu.h.
//
// Translated code keeps all guest state in g_cpu and guest memory. Values may
// live in locals inside a case, but are written back before any runtime call.
#pragma once

#include "runtime/cpu.h"
#include "runtime/fpu.h"
#include "runtime/idle.h"
#include "runtime/interrupts.h"
#include "runtime/ports.h"

#include <cstdint>
#include <cstring>

// The guest's general registers, indexed by GuestReg: reg[EAX] ... reg[EDI].
// The one spelling of a register in translated code.
inline constexpr uint32_t* reg = g_cpu.regs;

// Entry-function results that are no guest address.
constexpr uint32_t NO_TRANSLATION = 0xFFFFFFFFu;  // last_fault holds the address
constexpr uint32_t FAR_TRANSFER = 0xFFFFFFFEu;    // real-mode drivers: far_cs:far_ip

// A unit's entry function: takes the guest EIP, returns the next one.
using ChunkFunction = uint32_t (*)(uint32_t eip);

// ---- The test programs' register check ----------------------------------------
//
// Built with VX9_CALL_CHECK (the test programs only), every call reports its
// target once its return address is on a stack (the guest stack, or the EBP
// stack of ebp_stack.h), and every pass of a unit's loop reports the EIP it is
// about to run, so that the tests can check each routine, whenever it comes
// back to its return address, against what it keeps
// (tests/support/call_check.cpp). The game program is built without it and
// pays nothing.
enum CallStack { CALL_ON_ESP = 0, CALL_ON_EBP = 1 };
void call_check_call(uint32_t target, CallStack stack);
void call_check_transfer(uint32_t eip);
#ifdef VX9_CALL_CHECK
#define CALL_CHECK_CALL(target, stack) call_check_call((target), (stack))
#define CALL_CHECK_TRANSFER(eip) call_check_transfer(eip)
#else
#define CALL_CHECK_CALL(target, stack) ((void)0)
#define CALL_CHECK_TRANSFER(eip) ((void)0)
#endif

// ---- The stop flag --------------------------------------------------------------
//
// Translated code tests the stop flag at the top of each pass of a unit's loop
// and inside routines, where a backward jump stays in the routine's own loop
// (and at a real-mode driver's backward jumps and calls). Built with
// VX9_CALL_CHECK, each test first reports itself, so that a test can raise
// the flag at the check it chooses, as the timer would just before it
// (tests/support/stop_seam.h); the game program reads the flag alone.
enum StopCheck { STOP_AT_UNIT_PASS = 0, STOP_IN_ROUTINE = 1 };
void call_check_stop_check(StopCheck where);
#ifdef VX9_CALL_CHECK
#define CALL_CHECK_STOP_CHECK(where) call_check_stop_check(where)
#else
#define CALL_CHECK_STOP_CHECK(where) ((void)0)
#endif
inline bool stop_requested(StopCheck where = STOP_IN_ROUTINE) {
  CALL_CHECK_STOP_CHECK(where);
  return g_cpu.stop_flag.load(std::memory_order_relaxed) != 0;
}

// ---- Shape of a protected-mode unit ------------------------------------------
//
//   TRANSLATED_UNIT(chunk_400003, 0x00400003u, 0x00401401u)
//     case 0x00400003: ... GOTO_ENTRY(0x00400010u);
//   TRANSLATED_UNIT_END
//
// Each pass of the loop tests the stop flag first, then selects the code of
// the entry. An address without a case returns unchanged when it lies outside
// [first, end) and ends in NO_TRANSLATION (with last_fault) when it lies inside.
#define TRANSLATED_UNIT(name, first, end)                 \
  uint32_t name(uint32_t eip) {                           \
    constexpr uint32_t unit_first = (first);              \
    constexpr uint32_t unit_end = (end);                  \
    for (;;) {                                            \
      CALL_CHECK_TRANSFER(eip);                           \
      if (stop_requested(STOP_AT_UNIT_PASS)) return eip;  \
      switch (eip) {

#define TRANSLATED_UNIT_END                               \
        default:                                          \
          if (eip - unit_first >= unit_end - unit_first)  \
            return eip;                                   \
          g_cpu.last_fault = eip;                         \
          return NO_TRANSLATION;                          \
      }                                                   \
    next_entry: __attribute__((unused));                  \
    }                                                     \
  }

// Continue at an entry of this unit through the loop top (stop test first):
// backward jumps and calls, returns, indirect transfers.
#define GOTO_ENTRY(target) do { eip = (target); goto next_entry; } while (0)
// RET / RET n: pop EIP, release n bytes, back to the loop top.
#define GUEST_RET(n) do { eip = guest_pop32(); reg[ESP] += (n); goto next_entry; } while (0)
// A call: push_return puts the return address on its stack, the target is
// read after it (as the processor reads CALL [ESP+n]) and reported to the
// tests' check, and `transfer` goes there: GOTO_ENTRY within the unit, or
// LEAVE_UNIT for the dispatch loop. The target is a plain variable, not a
// const one: a const's constant initialiser is evaluated as a constant
// expression, where the test build's planted slips never take effect.
#define LEAVE_UNIT(target) return (target)
#define GUEST_CALL(push_return, target, stack, transfer) \
  do {                                                   \
    push_return;                                         \
    uint32_t call_target_ = (target);                    \
    CALL_CHECK_CALL(call_target_, stack);                \
    transfer(call_target_);                              \
  } while (0)
// CALL to an entry of this unit (through the loop top).
#define CALL_ENTRY(target, return_eip) GUEST_CALL(guest_push32(return_eip), target, CALL_ON_ESP, GOTO_ENTRY)
// CALL into another unit: the dispatch loop continues at the target.
#define CALL_OUT(target, return_eip) GUEST_CALL(guest_push32(return_eip), target, CALL_ON_ESP, LEAVE_UNIT)

// ---- Addresses and the stack -----------------------------------------------

// Linear address of an operand: segment base plus offset, 32-bit wrap-around.
inline uint32_t linear(int seg, uint32_t offset) { return g_cpu.seg_base[seg] + offset; }

inline void guest_push32(uint32_t value) {
  reg[ESP] -= 4;
  mem_write32(g_cpu.seg_base[SEG_SS] + reg[ESP], value);
}
inline void guest_push16(uint16_t value) {
  reg[ESP] -= 2;
  mem_write16(g_cpu.seg_base[SEG_SS] + reg[ESP], value);
}
inline uint16_t guest_pop16() {
  const uint16_t value = mem_read16(g_cpu.seg_base[SEG_SS] + reg[ESP]);
  reg[ESP] += 2;
  return value;
}
// guest_pop32 is in runtime/cpu.h.

// PUSHAD / POPAD in the processor's order.
inline void guest_pushad() {
  const uint32_t esp = reg[ESP];
  for (GuestReg which : {EAX, ECX, EDX, EBX}) guest_push32(reg[which]);
  guest_push32(esp);
  for (GuestReg which : {EBP, ESI, EDI}) guest_push32(reg[which]);
}

inline void guest_popad() {
  for (GuestReg which : {EDI, ESI, EBP}) reg[which] = guest_pop32();
  guest_pop32();  // the saved ESP is skipped
  for (GuestReg which : {EBX, EDX, ECX, EAX}) reg[which] = guest_pop32();
}

// The slot of a register in the frame that guest_pushad left at ESP.
inline uint32_t pushad_slot(GuestReg which) { return 28u - 4u * static_cast<uint32_t>(which); }

// Operands addressed through DS or SS: `offset` is the effective address the
// instruction forms (a guest variable, or EBP/ESP plus a displacement).
inline uint8_t ds_read8(uint32_t offset) { return mem_read8(linear(SEG_DS, offset)); }
inline uint16_t ds_read16(uint32_t offset) { return mem_read16(linear(SEG_DS, offset)); }
inline uint32_t ds_read32(uint32_t offset) { return mem_read32(linear(SEG_DS, offset)); }
inline void ds_write8(uint32_t offset, uint32_t value) { mem_write8(linear(SEG_DS, offset), static_cast<uint8_t>(value)); }
inline void ds_write16(uint32_t offset, uint32_t value) { mem_write16(linear(SEG_DS, offset), static_cast<uint16_t>(value)); }
inline void ds_write32(uint32_t offset, uint32_t value) { mem_write32(linear(SEG_DS, offset), value); }
inline uint16_t ss_read16(uint32_t offset) { return mem_read16(linear(SEG_SS, offset)); }
inline uint32_t ss_read32(uint32_t offset) { return mem_read32(linear(SEG_SS, offset)); }
inline void ss_write32(uint32_t offset, uint32_t value) { mem_write32(linear(SEG_SS, offset), value); }
// [ESP + displacement]: arguments and saved values above the stack top.
inline uint32_t stack_read32(uint32_t displacement) { return ss_read32(reg[ESP] + displacement); }
inline void stack_write32(uint32_t displacement, uint32_t value) { ss_write32(reg[ESP] + displacement, value); }

// ---- Partial registers ----------------------------------------------------------
// Writes to AX/AL/AH and their kind leave the other bits of the register as
// they are.
inline void set_low16(int which, uint32_t value) { reg[which] = (reg[which] & 0xFFFF0000u) | (value & 0xFFFFu); }
inline void set_low8(int which, uint32_t value) { reg[which] = (reg[which] & 0xFFFFFF00u) | (value & 0xFFu); }
inline void set_high8(int which, uint32_t value) { reg[which] = (reg[which] & 0xFFFF00FFu) | ((value & 0xFFu) << 8); }

// ---- Flag routines -------------------------------------------------------------
// One shared implementation for every unit, over runtime/cpu.h.

inline uint32_t unit_materialize_eflags() { return materialize_eflags(); }

// Flags with CF and OF replaced, bit 1 set, stored as kind STORED; returns DF.
inline uint32_t unit_materialize_eflags_with(uint32_t cf, uint32_t of) {
  const uint32_t value = (materialize_eflags() & ~0x0801u) | 0x2u | (cf & 1) | ((of & 1) << 11);
  set_eflags(value);
  return g_cpu.df;
}

inline uint32_t unit_lazy_cf() { return lazy_cf(g_cpu.lazy); }
inline uint32_t unit_lazy_of() { return lazy_of(g_cpu.lazy); }

// CLC/STC (cf 0 or 1) and CMC: the flags made whole, CF replaced or turned
// over, stored.
inline void set_carry(uint32_t cf) { set_eflags((unit_materialize_eflags() & ~1u) | (cf & 1u)); }
inline void complement_carry() { set_eflags(unit_materialize_eflags() ^ 1u); }

inline void set_lazy(uint32_t kind, uint32_t size, uint32_t op1, uint32_t op2, uint32_t result,
                     uint32_t carry = 0, uint32_t overflow = 0) {
  LazyFlags& f = g_cpu.lazy;
  f.kind = kind;
  f.size = size;
  f.op1 = op1;
  f.op2 = op2;
  f.result = result;
  f.carry = carry;
  f.overflow = overflow;
}

// ---- Arithmetic with lazy flags ------------------------------------------------
// Each returns the result truncated to size (1, 2 or 4 bytes).

inline uint32_t guest_add(uint32_t a, uint32_t b, uint32_t size) {
  const uint32_t r = (a + b) & mask_by_size[size];
  set_lazy(LAZY_ADD, size, a & mask_by_size[size], b & mask_by_size[size], r);
  return r;
}
inline uint32_t guest_adc(uint32_t a, uint32_t b, uint32_t size) {
  const uint32_t c = unit_lazy_cf();
  const uint32_t r = (a + b + c) & mask_by_size[size];
  set_lazy(LAZY_ADC, size, a & mask_by_size[size], b & mask_by_size[size], r, c);
  return r;
}
inline uint32_t guest_sub(uint32_t a, uint32_t b, uint32_t size) {  // also CMP
  const uint32_t r = (a - b) & mask_by_size[size];
  set_lazy(LAZY_SUB, size, a & mask_by_size[size], b & mask_by_size[size], r);
  return r;
}
inline uint32_t guest_sbb(uint32_t a, uint32_t b, uint32_t size) {
  const uint32_t c = unit_lazy_cf();
  const uint32_t r = (a - b - c) & mask_by_size[size];
  set_lazy(LAZY_SBB, size, a & mask_by_size[size], b & mask_by_size[size], r, c);
  return r;
}
inline uint32_t guest_neg(uint32_t a, uint32_t size) { return guest_sub(0, a, size); }
// AND, OR, XOR, TEST: the caller computes the value.
inline uint32_t guest_logic(uint32_t value, uint32_t size) {
  const uint32_t r = value & mask_by_size[size];
  set_lazy(LAZY_LOGIC, size, 0, 0, r);
  return r;
}
inline uint32_t guest_inc(uint32_t a, uint32_t size) {
  const uint32_t c = unit_lazy_cf();
  const uint32_t r = (a + 1) & mask_by_size[size];
  set_lazy(LAZY_INC, size, a & mask_by_size[size], 1, r, c);
  return r;
}
inline uint32_t guest_dec(uint32_t a, uint32_t size) {
  const uint32_t c = unit_lazy_cf();
  const uint32_t r = (a - 1) & mask_by_size[size];
  set_lazy(LAZY_DEC, size, a & mask_by_size[size], 1, r, c);
  return r;
}

// ---- Shifts and rotates ---------------------------------------------------------
// count is CL or the immediate; it is masked to 5 bits, and a masked count of 0
// changes neither the value nor the flags. Counts reaching the operand width
// are defined for 32-bit operands only, as on the processor.

inline uint32_t guest_shl(uint32_t value, uint32_t count, uint32_t size) {
  count &= 0x1F;
  const uint32_t m = mask_by_size[size];
  if (count == 0) return value & m;
  const uint64_t wide = static_cast<uint64_t>(value & m) << count;
  const uint32_t r = static_cast<uint32_t>(wide) & m;
  const uint32_t cf = static_cast<uint32_t>(wide >> (8 * size)) & 1;
  const uint32_t of = cf ^ ((r & sign_bit_by_size[size]) != 0);
  set_lazy(LAZY_SHIFT, size, 0, 0, r, cf, of);
  return r;
}
inline uint32_t guest_shr(uint32_t value, uint32_t count, uint32_t size) {
  count &= 0x1F;
  const uint32_t m = mask_by_size[size];
  const uint32_t v = value & m;
  if (count == 0) return v;
  const uint32_t r = static_cast<uint32_t>(static_cast<uint64_t>(v) >> count);
  const uint32_t cf = (v >> (count - 1)) & 1;
  const uint32_t of = (v & sign_bit_by_size[size]) != 0;
  set_lazy(LAZY_SHIFT, size, 0, 0, r, cf, of);
  return r;
}
inline uint32_t guest_sar(uint32_t value, uint32_t count, uint32_t size) {
  count &= 0x1F;
  const uint32_t m = mask_by_size[size];
  if (count == 0) return value & m;
  const uint32_t bits = 8 * size;
  const int64_t v = static_cast<int64_t>(static_cast<uint64_t>(value & m) << (64 - bits)) >> (64 - bits);
  const uint32_t r = static_cast<uint32_t>(v >> count) & m;
  const uint32_t cf = static_cast<uint32_t>(v >> (count - 1)) & 1;
  set_lazy(LAZY_SHIFT, size, 0, 0, r, cf, 0);
  return r;
}
// ROL/ROR keep the other flags: materialize, replace CF and OF, store.
inline uint32_t guest_rol(uint32_t value, uint32_t count, uint32_t size) {
  count &= 0x1F;
  const uint32_t m = mask_by_size[size];
  const uint32_t v = value & m;
  if (count == 0) return v;
  const uint32_t bits = 8 * size;
  const uint32_t k = count % bits;
  const uint32_t r = k ? ((v << k) | (v >> (bits - k))) & m : v;
  const uint32_t cf = r & 1;
  unit_materialize_eflags_with(cf, ((r >> (bits - 1)) & 1) ^ cf);
  return r;
}
inline uint32_t guest_ror(uint32_t value, uint32_t count, uint32_t size) {
  count &= 0x1F;
  const uint32_t m = mask_by_size[size];
  const uint32_t v = value & m;
  if (count == 0) return v;
  const uint32_t bits = 8 * size;
  const uint32_t k = count % bits;
  const uint32_t r = k ? ((v >> k) | (v << (bits - k))) & m : v;
  const uint32_t cf = (r >> (bits - 1)) & 1;
  unit_materialize_eflags_with(cf, ((r >> (bits - 1)) ^ (r >> (bits - 2))) & 1);
  return r;
}

// ---- Multiplication -------------------------------------------------------------

// One-operand MUL: AL/AX/EAX times the source into AX, DX:AX or EDX:EAX.
inline void guest_mul(uint32_t source, uint32_t size) {
  const uint32_t m = mask_by_size[size];
  const uint64_t product = static_cast<uint64_t>(reg[EAX] & m) * (source & m);
  const uint32_t low = static_cast<uint32_t>(product) & m;
  const uint32_t high = static_cast<uint32_t>(product >> (8 * size)) & m;
  if (size == 1) {
    reg[EAX] = (reg[EAX] & 0xFFFF0000u) | static_cast<uint32_t>(product & 0xFFFF);
  } else {
    reg[EAX] = (reg[EAX] & ~m) | low;
    reg[EDX] = (reg[EDX] & ~m) | high;
  }
  const uint32_t c = high != 0;
  set_lazy(LAZY_SHIFT, size, 0, 0, low, c, c);
}

inline int64_t sign_extend(uint32_t value, uint32_t size) {
  const uint32_t bits = 8 * size;
  return static_cast<int64_t>(static_cast<uint64_t>(value) << (64 - bits)) >> (64 - bits);
}

// One-operand IMUL.
inline void guest_imul1(uint32_t source, uint32_t size) {
  const uint32_t m = mask_by_size[size];
  const int64_t product = sign_extend(reg[EAX] & m, size) * sign_extend(source & m, size);
  const uint32_t low = static_cast<uint32_t>(product) & m;
  const uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(product) >> (8 * size)) & m;
  if (size == 1) {
    reg[EAX] = (reg[EAX] & 0xFFFF0000u) | static_cast<uint32_t>(product & 0xFFFF);
  } else {
    reg[EAX] = (reg[EAX] & ~m) | low;
    reg[EDX] = (reg[EDX] & ~m) | high;
  }
  const uint32_t c = product != sign_extend(low, size);
  set_lazy(LAZY_SHIFT, size, 0, 0, low, c, c);
}

// Two- and three-operand IMUL: the truncated product.
inline uint32_t guest_imul(uint32_t a, uint32_t b, uint32_t size) {
  const uint32_t m = mask_by_size[size];
  const int64_t product = sign_extend(a & m, size) * sign_extend(b & m, size);
  const uint32_t low = static_cast<uint32_t>(product) & m;
  const uint32_t c = product != sign_extend(low, size);
  set_lazy(LAZY_SHIFT, size, 0, 0, low, c, c);
  return low;
}

// ---- Division ------------------------------------------------------------------
// Dividend AX, DX:AX or EDX:EAX; quotient and remainder truncated to the operand
// size (an oversized quotient is not detected). A divisor of 0 traps with
// "div0" at the division's address. The flags are left alone.

inline void store_quotient(uint32_t quotient, uint32_t remainder, uint32_t size) {
  if (size == 1) {
    reg[EAX] = (reg[EAX] & 0xFFFF0000u) | (quotient & 0xFF) | ((remainder & 0xFF) << 8);
    return;
  }
  const uint32_t m = mask_by_size[size];
  reg[EAX] = (reg[EAX] & ~m) | (quotient & m);
  reg[EDX] = (reg[EDX] & ~m) | (remainder & m);
}

inline uint64_t division_dividend(uint32_t size) {
  if (size == 1) return reg[EAX] & 0xFFFF;
  if (size == 2) return ((reg[EDX] & 0xFFFF) << 16) | (reg[EAX] & 0xFFFF);
  return (static_cast<uint64_t>(reg[EDX]) << 32) | reg[EAX];
}

inline void guest_div(uint32_t divisor, uint32_t size, uint32_t address) {
  divisor &= mask_by_size[size];
  if (divisor == 0) guest_trap(address, "div0");
  const uint64_t dividend = division_dividend(size);
  store_quotient(static_cast<uint32_t>(dividend / divisor), static_cast<uint32_t>(dividend % divisor), size);
}

inline void guest_idiv(uint32_t divisor, uint32_t size, uint32_t address) {
  divisor &= mask_by_size[size];
  if (divisor == 0) guest_trap(address, "div0");
  const uint32_t dividend_size = size == 4 ? 8 : 2 * size;
  const uint64_t raw = division_dividend(size);
  const int64_t dividend = dividend_size == 8 ? static_cast<int64_t>(raw)
                                              : sign_extend(static_cast<uint32_t>(raw), dividend_size);
  const int64_t d = sign_extend(divisor, size);
  // The one quotient the host division cannot form: its low bits are 0.
  if (d == -1 && dividend == INT64_MIN) {
    store_quotient(0, 0, size);
    return;
  }
  store_quotient(static_cast<uint32_t>(dividend / d), static_cast<uint32_t>(dividend % d), size);
}

// ---- String instructions ---------------------------------------------------------
// 32-bit addressing: ESI/EDI step by the element size (down when DF is 1), and
// with rep ECX counts down to 0. The source segment may be overridden; the
// destination is always ES. No stop test runs inside a REP loop.

inline uint32_t string_step(uint32_t size) { return g_cpu.df ? 0u - size : size; }

inline uint32_t string_read(uint32_t address, uint32_t size) {
  return size == 1 ? mem_read8(address) : size == 2 ? mem_read16(address) : mem_read32(address);
}
inline void string_write(uint32_t address, uint32_t value, uint32_t size) {
  if (size == 1) mem_write8(address, static_cast<uint8_t>(value));
  else if (size == 2) mem_write16(address, static_cast<uint16_t>(value));
  else mem_write32(address, value);
}

// REP MOVSD as one block copy: DF 0, ECX not 0, the destination not starting
// inside the source block, and neither block crossing the end of guest memory.
// Returns false when the element loop has to run instead.
inline bool rep_movsd_fast(int source_seg) {
  if (g_cpu.df || reg[ECX] == 0) return false;
  const uint64_t bytes = static_cast<uint64_t>(reg[ECX]) * 4;
  const uint64_t source = guest_offset(linear(source_seg, reg[ESI]));
  const uint64_t destination = guest_offset(linear(SEG_ES, reg[EDI]));
  if (source < destination && destination < source + bytes) return false;
  if (source + bytes > GUEST_MEMORY_SIZE || destination + bytes > GUEST_MEMORY_SIZE) return false;
  std::memmove(g_cpu.mem + destination, g_cpu.mem + source, bytes);
  reg[ESI] += static_cast<uint32_t>(bytes);
  reg[EDI] += static_cast<uint32_t>(bytes);
  reg[ECX] = 0;
  return true;
}

inline void string_movs(uint32_t size, bool rep, int source_seg = SEG_DS) {
  if (rep && size == 4 && rep_movsd_fast(source_seg)) return;
  const uint32_t step = string_step(size);
  do {
    if (rep && reg[ECX] == 0) return;
    string_write(linear(SEG_ES, reg[EDI]), string_read(linear(source_seg, reg[ESI]), size), size);
    reg[ESI] += step;
    reg[EDI] += step;
  } while (rep && --reg[ECX] != 0);
}

inline void string_stos(uint32_t size, bool rep) {
  const uint32_t step = string_step(size);
  do {
    if (rep && reg[ECX] == 0) return;
    string_write(linear(SEG_ES, reg[EDI]), reg[EAX], size);
    reg[EDI] += step;
  } while (rep && --reg[ECX] != 0);
}

inline void string_lods(uint32_t size, bool rep, int source_seg = SEG_DS) {
  const uint32_t step = string_step(size);
  const uint32_t m = mask_by_size[size];
  do {
    if (rep && reg[ECX] == 0) return;
    reg[EAX] = (reg[EAX] & ~m) | string_read(linear(source_seg, reg[ESI]), size);
    reg[ESI] += step;
  } while (rep && --reg[ECX] != 0);
}

// Repeat conditions of CMPS and SCAS.
enum StringRepeat { REPEAT_NONE = 0, REPEAT_WHILE_EQUAL = 1, REPEAT_WHILE_NOT_EQUAL = 2 };

inline bool repeat_goes_on(StringRepeat repeat) {
  const bool zero = (g_cpu.lazy.result & mask_by_size[g_cpu.lazy.size]) == 0;
  return repeat == REPEAT_WHILE_EQUAL ? zero : !zero;
}

// CMPS: compares [source] with ES:[EDI] (source minus destination).
inline void string_cmps(uint32_t size, StringRepeat repeat, int source_seg = SEG_DS) {
  const uint32_t step = string_step(size);
  for (;;) {
    if (repeat != REPEAT_NONE && reg[ECX] == 0) return;
    guest_sub(string_read(linear(source_seg, reg[ESI]), size), string_read(linear(SEG_ES, reg[EDI]), size), size);
    reg[ESI] += step;
    reg[EDI] += step;
    if (repeat == REPEAT_NONE) return;
    if (--reg[ECX] == 0 || !repeat_goes_on(repeat)) return;
  }
}

// SCAS: compares AL/AX/EAX with ES:[EDI].
inline void string_scas(uint32_t size, StringRepeat repeat) {
  const uint32_t step = string_step(size);
  for (;;) {
    if (repeat != REPEAT_NONE && reg[ECX] == 0) return;
    guest_sub(reg[EAX], string_read(linear(SEG_ES, reg[EDI]), size), size);
    reg[EDI] += step;
    if (repeat == REPEAT_NONE) return;
    if (--reg[ECX] == 0 || !repeat_goes_on(repeat)) return;
  }
}
