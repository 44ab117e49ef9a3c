/*
 * Works out guest flags on demand and carries out the segment loads, carry rotates and stack pops
 * that act on the shared g_cpu. Arithmetic leaves a LazyFlags record, from which flag bits are
 * derived only when asked for. The rotates read CF from that record and replace it with a stored
 * EFLAGS value, so later queries see their result. Guest memory must be allocated before
 * guest_pop32 runs.
 */
#include "runtime/cpu.h"

#include "runtime/log.h"

#include <cstdlib>

GuestCpuState g_cpu;
SegmentDescriptor g_descriptors[DESCRIPTOR_COUNT];
PmVector g_pm_vectors[256];
uint32_t real_mode;

namespace {

constexpr uint32_t CF_BIT = 0x0001;
constexpr uint32_t PF_BIT = 0x0004;
constexpr uint32_t AF_BIT = 0x0010;
constexpr uint32_t ZF_BIT = 0x0040;
constexpr uint32_t SF_BIT = 0x0080;
constexpr uint32_t OF_BIT = 0x0800;

// Bits of a stored value that survive: CF PF AF ZF SF OF.
constexpr uint32_t STORED_ARITH_MASK = 0x08D5;

// PF covers only the low byte, whatever the operand size. The shifts fold its bits into bit 0: 03h
// ends as 2, bit 0 clear, so PF is set.
uint32_t parity_flag(uint32_t r) {
  uint32_t x = r & 0xFF;
  x ^= x >> 4;
  x ^= x >> 2;
  x ^= x >> 1;
  return (~x & 1) ? PF_BIT : 0;
}

}  // namespace

uint32_t lazy_cf(const LazyFlags& f) {
  const uint32_t m = mask_by_size[f.size];
  const uint32_t ma = f.op1 & m, mb = f.op2 & m, mr = f.result & m;
  switch (f.kind) {
    case LAZY_ADD: return mr < ma;
    // With a carry in, a result equal to op1 has also wrapped: for bytes, 10h + FFh + 1 leaves 10h
    // and carries.
    case LAZY_ADC: return f.carry ? mr <= ma : mr < ma;
    case LAZY_SUB: return ma < mb;
    // With a borrow in, equal operands borrow too: 5 - 5 - 1 goes below zero.
    case LAZY_SBB: return f.carry ? ma <= mb : ma < mb;
    case LAZY_LOGIC: return 0;
    // INC and DEC leave CF alone on x86, so their records must bring the earlier CF in carry.
    case LAZY_INC:
    case LAZY_DEC:
    case LAZY_SHIFT: return f.carry;
    default: return f.eflags & 1;
  }
}

uint32_t lazy_of(const LazyFlags& f) {
  const uint32_t s = sign_bit_by_size[f.size];
  const uint32_t m = mask_by_size[f.size];
  const uint32_t r = f.result;
  switch (f.kind) {
    case LAZY_ADD:
    case LAZY_ADC: return ((f.op1 ^ r) & (f.op2 ^ r) & s) != 0;
    case LAZY_SUB:
    case LAZY_SBB: return ((f.op1 ^ f.op2) & (f.op1 ^ r) & s) != 0;
    case LAZY_LOGIC: return 0;
    case LAZY_INC: return (r & m) == s;
    case LAZY_DEC: return (r & m) == s - 1;
    case LAZY_SHIFT: return f.overflow;
    default: return (f.eflags >> 11) & 1;
  }
}

uint32_t eflags_from_lazy(const LazyFlags& f, uint32_t df, uint32_t if_flag) {
  // Bit 1 is always set in EFLAGS. IF and DF come from the arguments even for a stored record,
  // whose own copies the mask drops.
  const uint32_t fixed = 0x2 | (if_flag << 9) | (df << 10);
  if (f.kind >= LAZY_STORED) return (f.eflags & STORED_ARITH_MASK) | fixed;

  const uint32_t m = mask_by_size[f.size];
  const uint32_t s = sign_bit_by_size[f.size];
  const uint32_t r = f.result;

  uint32_t flags = fixed | parity_flag(r);
  if ((r & m) == 0) flags |= ZF_BIT;
  if (r & s) flags |= SF_BIT;
  switch (f.kind) {
    case LAZY_ADD:
    case LAZY_ADC:
    case LAZY_SUB:
    // Bit 4 of the xor is the carry or borrow between nibbles: 0Fh + 01h = 10h gives 1Eh, so AF is
    // set.
    case LAZY_SBB: flags |= (f.op1 ^ f.op2 ^ r) & AF_BIT; break;
    case LAZY_INC: if ((r & 0x0F) == 0) flags |= AF_BIT; break;
    case LAZY_DEC: if ((r & 0x0F) == 0x0F) flags |= AF_BIT; break;
    default: break;
  }
  if (lazy_cf(f)) flags |= CF_BIT;
  if (lazy_of(f)) flags |= OF_BIT;
  return flags;
}

void load_segment(int index, uint16_t selector) {
  g_cpu.seg_sel[index] = selector;
  if (real_mode) {
    g_cpu.seg_base[index] = static_cast<uint32_t>(selector) * 16;
    return;
  }
  // Drops the table and privilege bits: selector 0017h picks descriptor 2. Index 0, an
  // out-of-range index or an absent descriptor gives base 0.
  const uint32_t i = selector >> 3;
  if (i >= 1 && i < DESCRIPTOR_COUNT && g_descriptors[i].present)
    g_cpu.seg_base[index] = g_descriptors[i].base;
  else
    g_cpu.seg_base[index] = 0;
}

uint32_t segment_limit(uint32_t selector) {
  const uint32_t i = (selector >> 3) & 0x1FFF;
  if (i >= 1 && i < DESCRIPTOR_COUNT && g_descriptors[i].present) return g_descriptors[i].limit;
  return 0xFFFFFFFFu;
}

namespace {

void store_rotate_flags(uint32_t cf, uint32_t of) {
  // Materialising first keeps PF, AF, ZF and SF, which would be lost once set_eflags makes the
  // record a stored one.
  set_eflags((materialize_eflags() & ~0x0801u) | cf | (of << 11));
}

uint32_t rotate_size(uint32_t size) { return size >= 4 ? 4 : (size == 2 ? 2 : 1); }

}  // namespace

uint32_t guest_rcl(uint32_t value, uint32_t count, uint32_t size) {
  size = rotate_size(size);
  const uint32_t bits = 8 * size;
  const uint32_t m = mask_by_size[size];
  uint32_t cf = lazy_cf(g_cpu.lazy);
  uint32_t v = value & m;
  // The carry is one more bit in the ring, so a byte returns to its start after 9 steps, not 8.
  const uint32_t n = count % (bits + 1);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t out = (v >> (bits - 1)) & 1;
    v = ((v << 1) | cf) & m;
    cf = out;
  }
  const uint32_t of = cf ^ ((v >> (bits - 1)) & 1);
  store_rotate_flags(cf, of);
  return v;
}

uint32_t guest_rcr(uint32_t value, uint32_t count, uint32_t size) {
  size = rotate_size(size);
  const uint32_t bits = 8 * size;
  const uint32_t m = mask_by_size[size];
  uint32_t cf = lazy_cf(g_cpu.lazy);
  uint32_t v = value & m;
  const uint32_t n = count % (bits + 1);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t out = v & 1;
    v = (v >> 1) | (cf << (bits - 1));
    cf = out;
  }
  const uint32_t of = ((v >> (bits - 1)) ^ (v >> (bits - 2))) & 1;
  store_rotate_flags(cf, of);
  return v;
}

uint32_t guest_pop32() {
  const uint32_t value = mem_read32(g_cpu.seg_base[SEG_SS] + g_cpu.regs[ESP]);
  g_cpu.regs[ESP] += 4;
  return value;
}

namespace {

// The registers and the top of the guest stack under a fatal error's line.
void log_guest_state() {
  const uint32_t* r = g_cpu.regs;
  log_message("  EAX=%08X EBX=%08X ECX=%08X EDX=%08X ESI=%08X EDI=%08X EBP=%08X ESP=%08X\n",
              r[EAX], r[EBX], r[ECX], r[EDX], r[ESI], r[EDI], r[EBP], r[ESP]);
  if (g_cpu.mem) {
    for (uint32_t offset = 0; offset < 0x30; offset += 4)
      log_message("  [esp+%02X] %08X\n", offset, mem_read32(r[ESP] + offset));
  }
}

// Installed during static initialisation, so that a fatal error at any time
// in a program with a guest processor shows its state.
[[maybe_unused]] const bool guest_state_logged = (log_set_fatal_state_writer(log_guest_state), true);

}  // namespace

void guest_trap(uint32_t address, const char* text) {
  fatal_error("trap at %08X: %s", address, text);
}

bool guest_memory_allocate() {
  if (g_cpu.mem) return true;
  // The spare bytes take accesses that straddle the end, since only the start address is masked: a
  // 4-byte read at 03FFFFFFh runs three bytes past the 64 MiB.
  g_cpu.mem = static_cast<uint8_t*>(std::calloc(1, GUEST_MEMORY_SIZE + GUEST_MEMORY_SPARE));
  return g_cpu.mem != nullptr;
}
