// Guest processor state, guest memory, the lazy flag record and the small
// runtime operations translated code calls for flags, segments and traps.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

constexpr uint32_t GUEST_ADDRESS_MASK = 0x03FFFFFFu;
constexpr uint32_t GUEST_MEMORY_SIZE = 0x04000000u;     // 64 MiB
constexpr uint32_t GUEST_MEMORY_SPARE = 64;             // room for accesses that start at the end
constexpr uint32_t DEFAULT_VECTOR_EIP = 0x003FF000u;
constexpr uint32_t LOCKED_STACK_RETURN_EIP = 0x003FF010u;

enum GuestReg : int { EAX = 0, ECX, EDX, EBX, ESP, EBP, ESI, EDI };
enum GuestSeg : int { SEG_ES = 0, SEG_CS, SEG_SS, SEG_DS, SEG_FS, SEG_GS };

enum LazyKind : uint32_t {
  LAZY_ADD = 0,
  LAZY_ADC = 1,
  LAZY_SUB = 2,    // SUB, CMP, NEG (op1 = 0)
  LAZY_SBB = 3,
  LAZY_LOGIC = 4,  // AND, OR, XOR, TEST
  LAZY_INC = 5,
  LAZY_DEC = 6,
  LAZY_SHIFT = 7,  // shifts, MUL, IMUL: CF and OF given explicitly
  LAZY_STORED = 8, // POPF, IRETD and runtime operations: eflags holds the value
};

// The deferred arithmetic flags: what the last flag-setting instruction saw.
struct LazyFlags {
  uint32_t kind;
  uint32_t size;      // operand size in bytes: 1, 2 or 4
  uint32_t op1;
  uint32_t op2;
  uint32_t result;
  uint32_t carry;     // 0 or 1
  uint32_t overflow;  // 0 or 1
  uint32_t eflags;    // kind STORED only
};

struct GuestCpuState {
  uint32_t regs[8];       // EAX ECX EDX EBX ESP EBP ESI EDI
  uint32_t seg_base[6];   // ES CS SS DS FS GS
  uint16_t seg_sel[6];
  LazyFlags lazy;
  uint32_t df;            // direction flag, 0 or 1
  uint32_t if_flag;       // interrupt flag, 0 or 1
  std::atomic<uint32_t> stop_flag;  // set by the timer thread, IRQs and retrace reads
  uint32_t last_fault;    // guest address that had no translation
  uint32_t far_cs, far_ip, far_chain;  // far transfer out of a real-mode driver
  uint8_t* mem;           // GuestMemory, GUEST_MEMORY_SIZE + GUEST_MEMORY_SPARE bytes
};

struct SegmentDescriptor {
  uint32_t base;
  uint32_t limit;
  uint32_t present;
};

struct PmVector {
  uint16_t selector;
  uint32_t offset;
};

constexpr int DESCRIPTOR_COUNT = 512;

extern GuestCpuState g_cpu;
extern SegmentDescriptor g_descriptors[DESCRIPTOR_COUNT];
extern PmVector g_pm_vectors[256];
extern uint32_t real_mode;  // 1 while the real-mode driver bridge runs a driver

inline constexpr uint32_t sign_bit_by_size[5] = {0, 0x80u, 0x8000u, 0, 0x80000000u};
inline constexpr uint32_t mask_by_size[5] = {0, 0xFFu, 0xFFFFu, 0, 0xFFFFFFFFu};

// ---- Guest memory: one add and one mask, little-endian, unaligned ----------
//
// Every access goes through guest_offset, which masks the linear address into
// guest memory. Built with VX9_CALL_CHECK (the test programs only), it first
// hands an address near the poison that the tests' stubs leave in registers
// (DEAD0000h + 1111h x register) to the tests' check, which fails the running
// test when a stub's poison was used as an address
// (tests/support/call_check.cpp). The game program is built without it and
// pays nothing. The two builds of these accessors live in namespaces of their
// own, so a test program that links code of both kinds keeps them apart.
constexpr uint32_t POISON_WINDOW_FIRST = 0xDEAC0000u;
constexpr uint32_t POISON_WINDOW_SIZE = 0x00030000u;
#ifdef VX9_CALL_CHECK
void poison_check_access(uint32_t address);
inline namespace poison_checked_access {
inline uint32_t guest_offset(uint32_t address) {
  if (address - POISON_WINDOW_FIRST < POISON_WINDOW_SIZE) [[unlikely]] poison_check_access(address);
  return address & GUEST_ADDRESS_MASK;
}
#else
inline namespace plain_access {
inline uint32_t guest_offset(uint32_t address) { return address & GUEST_ADDRESS_MASK; }
#endif

inline uint8_t* guest_ptr(uint32_t address) { return g_cpu.mem + guest_offset(address); }

inline uint8_t mem_read8(uint32_t a) { return *guest_ptr(a); }
inline uint16_t mem_read16(uint32_t a) { uint16_t v; std::memcpy(&v, guest_ptr(a), 2); return v; }
inline uint32_t mem_read32(uint32_t a) { uint32_t v; std::memcpy(&v, guest_ptr(a), 4); return v; }
inline void mem_write8(uint32_t a, uint8_t v) { *guest_ptr(a) = v; }
inline void mem_write16(uint32_t a, uint16_t v) { std::memcpy(guest_ptr(a), &v, 2); }
inline void mem_write32(uint32_t a, uint32_t v) { std::memcpy(guest_ptr(a), &v, 4); }
}  // namespace

// ---- Flags ------------------------------------------------------------------

// EFLAGS from a lazy record: the pure computation behind materialize_eflags.
uint32_t eflags_from_lazy(const LazyFlags& lazy, uint32_t df, uint32_t if_flag);

// CF alone and OF alone, by the same rules (0 or 1).
uint32_t lazy_cf(const LazyFlags& lazy);
uint32_t lazy_of(const LazyFlags& lazy);

inline uint32_t materialize_eflags() { return eflags_from_lazy(g_cpu.lazy, g_cpu.df, g_cpu.if_flag); }

inline void set_eflags(uint32_t value) {
  g_cpu.lazy.kind = LAZY_STORED;
  g_cpu.lazy.eflags = value;
  g_cpu.if_flag = (value >> 9) & 1;
  g_cpu.df = (value >> 10) & 1;
}

// ---- Segments, rotates through carry, pop, traps ------------------------------

void load_segment(int index, uint16_t selector);
uint32_t segment_limit(uint32_t selector);
uint32_t guest_rcl(uint32_t value, uint32_t count, uint32_t size);
uint32_t guest_rcr(uint32_t value, uint32_t count, uint32_t size);
uint32_t guest_pop32();
[[noreturn]] void guest_trap(uint32_t address, const char* text);

// Allocates zero-filled guest memory once; false when there is no memory.
bool guest_memory_allocate();
