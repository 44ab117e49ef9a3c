// Shared by the game's start-up and system units 0-2: the guest variables of
// the main routine, the file records and the pools, the routines of other
// units they call, and the inline fatal-exit sequence that the main routine
// and the bank loaders repeat at each of their fatal sites.
#pragma once

#include "translated/contract.h"
#include "translated/guest_data.h"

#include <cstdint>

namespace system_layer {

// ---- Guest variables -------------------------------------------------------------
constexpr uint32_t INPUT_DRIVER_SELECTOR = 0x005498A8u;  // word
constexpr uint32_t SAVED_VIDEO_MODE = 0x005498AAu;       // word
constexpr uint32_t SAVED_INT23_VECTOR = 0x005498B0u;     // segment word, offset word
constexpr uint32_t SAVED_INT24_VECTOR = 0x005498B4u;
constexpr uint32_t SAVED_INT1B_VECTOR = 0x005498B8u;
constexpr uint32_t MAIN_POOL_BLOCK = 0x005498BCu;        // address, then size
constexpr uint32_t MAIN_POOL_BLOCK_SIZE = 0x005498C0u;
constexpr uint32_t LOW_POOL_BLOCK = 0x005498C4u;         // linear address, then size
constexpr uint32_t LOW_POOL_BLOCK_SIZE = 0x005498C8u;
constexpr uint32_t SAVED_LOAD_POOL_NEXT = 0x005498CCu;
constexpr uint32_t SAVED_LOAD_POOL_LEFT = 0x005498D0u;
constexpr uint32_t SAVED_LOW_POOL_NEXT = 0x005498D4u;
constexpr uint32_t SAVED_LOW_POOL_LEFT = 0x005498D8u;
constexpr uint32_t LOAD_POOL_LEFT = 0x005498E8u;
constexpr uint32_t LOAD_POOL_NEXT = 0x005498ECu;
constexpr uint32_t LOW_POOL_LEFT = 0x00549900u;
constexpr uint32_t LOW_POOL_NEXT = 0x00549904u;

constexpr uint32_t DIGITAL_DRIVER = 0x00549800u;
constexpr uint32_t TICK_TIMER = 0x00549804u;
constexpr uint32_t SAMPLE_HANDLES = 0x00549808u;  // 16 dwords
constexpr uint32_t LAST_SLOT = 0x00549848u;
constexpr uint32_t SLOT_COUNT = 0x0054984Cu;
constexpr uint32_t SOUND_ENABLED = 0x0054989Cu;
constexpr uint32_t SAMPLE_SLOTS = 16;

constexpr uint32_t BANK_TABLE = 0x00524208u;  // 62 records of 24 bytes
constexpr uint32_t BANK_COUNT = 62;
constexpr uint32_t BANK_RECORD_SIZE = 24;
constexpr uint32_t INPUT_DRIVER_RECORD = 0x005247D8u;
constexpr uint32_t BANK_SLOTS = 0x005247F0u;  // nine packed bank addresses
constexpr uint32_t FATAL_MESSAGES = 0x00524814u;
constexpr uint32_t MESSAGE_STREAM = 0x005444D0u;

// BankRecord fields and flags.
constexpr uint32_t RECORD_NAME = 0x00;
constexpr uint32_t RECORD_SIZE = 0x04;
constexpr uint32_t RECORD_FLAGS = 0x08;
constexpr uint32_t RECORD_RESERVED = 0x0C;
constexpr uint32_t RECORD_DATA = 0x10;
constexpr uint32_t RECORD_STAMP = 0x14;
constexpr uint32_t BANK_FLAG_LEVEL = 0x02;
constexpr uint32_t BANK_FLAG_LOW = 0x08;
constexpr uint32_t BANK_FLAG_MAIN = 0x10;

// InterruptRegs fields.
constexpr uint32_t REGS_EAX = 0;
constexpr uint32_t REGS_EBX = 4;
constexpr uint32_t REGS_ECX = 8;
constexpr uint32_t REGS_EDX = 12;
constexpr uint32_t REGS_ESI = 16;
constexpr uint32_t REGS_EDI = 20;
constexpr uint32_t REGS_CARRY = 24;
constexpr uint32_t REGS_SIZE = 28;

// ---- Routines of other units --------------------------------------------------------
constexpr uint32_t RTL_INTERRUPT_CALL = 0x0042C9EFu;
constexpr uint32_t RTL_MEMSET = 0x0042CA10u;
constexpr uint32_t RTL_INTERRUPT_CALL_SEGS = 0x0042CA28u;
constexpr uint32_t RTL_DOS_CLOSE = 0x0042CA42u;
constexpr uint32_t RTL_DOS_OPEN = 0x0042CA61u;
constexpr uint32_t RTL_DOS_READ = 0x0042CA70u;
constexpr uint32_t RTL_DOS_WRITE = 0x0042CA9Au;
constexpr uint32_t RTL_FPRINTF = 0x0042CAA1u;
constexpr uint32_t RTL_EXIT = 0x0042CAC3u;
constexpr uint32_t RTL_DOS_CREAT = 0x0042CAF2u;
constexpr uint32_t RTL_MALLOC = 0x0042CC14u;
constexpr uint32_t RTL_MEMCPY = 0x0042D051u;
constexpr uint32_t RTL_LSEEK = 0x0042D076u;
constexpr uint32_t RTL_READ = 0x0042D0B9u;
constexpr uint32_t RTL_OPEN = 0x0042D1B4u;
constexpr uint32_t RTL_CLOSE = 0x0042D4D1u;
constexpr uint32_t RTL_FILELENGTH = 0x0042D4F1u;
constexpr uint32_t SND_SHUTDOWN = 0x00427E7Cu;
constexpr uint32_t SND_SET_PREFERENCE = 0x00427F0Fu;
constexpr uint32_t SND_REGISTER_TIMER = 0x00428769u;
constexpr uint32_t SND_SET_TIMER_FREQUENCY = 0x004289BDu;
constexpr uint32_t SND_START_TIMER = 0x00428B87u;
constexpr uint32_t SND_INSTALL_DRIVER_FROM_INI = 0x00429039u;
constexpr uint32_t SND_STOP_SAMPLE = 0x004297A0u;
constexpr uint32_t SND_END_SAMPLE = 0x0042987Au;
constexpr uint32_t SND_SAMPLE_STATUS = 0x00429ABFu;
constexpr uint32_t SND_ALLOCATE_FILE_SAMPLE = 0x00429356u;
constexpr uint32_t SND_START_SAMPLE = 0x00429733u;
constexpr uint32_t SND_SET_SAMPLE_LOOP_COUNT = 0x00429A49u;
constexpr uint32_t TRACE_OPEN = 0x00427D00u;
constexpr uint32_t FORGET_LOADED_SOUNDS = 0x00427ABCu;
constexpr uint32_t GAME_MAIN_LOOP = 0x00416241u;
constexpr uint32_t LOAD_SETTINGS = 0x004054D9u;
constexpr uint32_t BIOS_SET_VIDEO_MODE = 0x004066F0u;
constexpr uint32_t BIOS_GET_VIDEO_MODE = 0x004066F8u;

// ---- Routines of units 0-2 that the others call --------------------------------------
constexpr uint32_t TIMER_TICK_CALLBACK = 0x004001F0u;
constexpr uint32_t APPLY_INPUT_SETTINGS = 0x0040068Cu;
constexpr uint32_t LOAD_TO_LOW_POOL = 0x00400DE0u;
constexpr uint32_t LOAD_BANK_FILE = 0x00401190u;
constexpr uint32_t RESOLVE_BANK_ADDRESS = 0x00401E04u;
constexpr uint32_t ALLOC_DOS_BLOCK_LOCKED = 0x00402494u;

// ---- The fatal-exit frame -----------------------------------------------------------
// The sequence works in the locals its routine reserved, from ESP as it stands
// at the fatal site: the register record of its DPMI requests, the selector
// record and answer buffer of the free-memory query, the code, the argument and
// the index of the next vector to restore.
constexpr uint32_t FATAL_REGS = 0;
constexpr uint32_t FATAL_SEGS = 28;
constexpr uint32_t FATAL_ANSWER = 40;
constexpr uint32_t FATAL_CODE = 88;
constexpr uint32_t FATAL_ARGUMENT = 92;
constexpr uint32_t FATAL_VECTOR = 96;
constexpr uint32_t FATAL_FRAME_SIZE = 100;

// Fatal codes.
constexpr uint32_t FATAL_NO_MEMORY = 0;
constexpr uint32_t FATAL_OPEN = 1;
constexpr uint32_t FATAL_SHORT = 2;
constexpr uint32_t FATAL_BANK_NUMBER = 3;
constexpr uint32_t FATAL_LOW_POOL = 4;
constexpr uint32_t FATAL_LOAD_POOL = 13;

// The five real-mode vectors the input driver takes over, in the order they
// are saved, hooked and restored: where the saved segment and offset words
// live (in the driver's own data for 80h and 09h, else in the game's data),
// and the driver offset each is pointed at.
struct HookedVector {
  uint8_t vector;
  bool in_driver;    // the words lie at the driver image plus the offsets below
  uint32_t segment;  // address (or image offset) of the saved segment word
  uint32_t offset;   // address (or image offset) of the saved offset word
  uint16_t entry;    // the driver offset the vector is pointed at
};
inline constexpr HookedVector HOOKED_VECTORS[5] = {
    {0x80, true, 0x0A, 0x08, 0x0000},
    {0x09, true, 0x0E, 0x0C, 0x0003},
    {0x1B, false, SAVED_INT1B_VECTOR, SAVED_INT1B_VECTOR + 2, 0x0006},
    {0x23, false, SAVED_INT23_VECTOR, SAVED_INT23_VECTOR + 2, 0x0006},
    {0x24, false, SAVED_INT24_VECTOR, SAVED_INT24_VECTOR + 2, 0x0007},
};
inline uint32_t saved_segment_address(const HookedVector& v) {
  return v.in_driver ? ds_read32(INPUT_DRIVER_IMAGE) + v.segment : v.segment;
}
inline uint32_t saved_offset_address(const HookedVector& v) {
  return v.in_driver ? ds_read32(INPUT_DRIVER_IMAGE) + v.offset : v.offset;
}

// flush_level_banks' work (also inline in load_slot_banks): both pools back
// to their state after start-up, and every level bank forgotten.
inline void rewind_pools_and_forget_level_banks() {
  ds_write32(LOAD_POOL_LEFT, ds_read32(SAVED_LOAD_POOL_LEFT));
  ds_write32(LOAD_POOL_NEXT, ds_read32(SAVED_LOAD_POOL_NEXT));
  ds_write32(LOW_POOL_LEFT, ds_read32(SAVED_LOW_POOL_LEFT));
  ds_write32(LOW_POOL_NEXT, ds_read32(SAVED_LOW_POOL_NEXT));
  for (uint32_t bank = 0; bank < BANK_COUNT; ++bank) {
    const uint32_t record = BANK_TABLE + BANK_RECORD_SIZE * bank;
    if ((ds_read8(record + RECORD_FLAGS) & BANK_FLAG_LEVEL) == 0) continue;
    ds_write32(record + RECORD_RESERVED, 0);
    ds_write32(record + RECORD_STAMP, 0);
    ds_write32(record + RECORD_DATA, 0);
  }
}

// An InterruptRegs record at ESP + at, handed to rtl_interrupt_call as input and
// output for interrupt 31h.
inline void prepare_dpmi_call(uint32_t at) {
  reg[EAX] = 0x31;
  reg[EDX] = reg[ESP] + at;
  reg[EBX] = reg[ESP] + at;
}

// The next vector to restore, from the index at ESP + FATAL_VECTOR onwards: fills
// a DPMI 0201h request at ESP + FATAL_REGS and returns true, or returns false
// when none is left. A vector whose saved segment word is 0 is skipped.
inline bool next_vector_restore() {
  uint32_t k = stack_read32(FATAL_VECTOR);
  while (k < 5) {
    const HookedVector& v = HOOKED_VECTORS[k++];
    stack_write32(FATAL_VECTOR, k);
    const uint32_t segment = ds_read16(saved_segment_address(v));
    if (segment == 0) continue;
    const uint32_t record = reg[ESP] + FATAL_REGS;
    ss_write32(record + REGS_EAX, 0x0201);
    ss_write32(record + REGS_EBX, v.vector);
    ss_write32(record + REGS_ECX, segment);
    ss_write32(record + REGS_EDX, ds_read16(saved_offset_address(v)));
    prepare_dpmi_call(FATAL_REGS);
    return true;
  }
  return false;
}

}  // namespace system_layer

// ---- game_fatal_exit, inline at a site ---------------------------------------------
// A site stores its code and argument, then enters the sequence at its first
// case. Each copy has eight cases, made-up resume points of the site's routine
// written out there: s0 the start, s1 the vector loop, s2 after a vector's
// request, s3 after the sound shut-down, s4 after the video mode, s5 after the
// memory fill, s6 after the free-memory query, s7 after the message. The
// return address after rtl_exit (s8) is never reached.
#define FATAL_SITE(code, argument, s0)                                   \
  do {                                                                   \
    stack_write32(system_layer::FATAL_CODE, (code));                     \
    stack_write32(system_layer::FATAL_ARGUMENT, (argument));             \
    GOTO_ENTRY(s0);                                                      \
  } while (0)

// s0: vector restores only while the input driver's block exists.
#define FATAL_START(s3)                                                  \
  if (ds_read32(INPUT_DRIVER_IMAGE) == 0) GOTO_ENTRY(s3);  \
  stack_write32(system_layer::FATAL_VECTOR, 0)

// s1: one conditional restore per pass, then the sound shut-down.
#define RESTORE_VECTORS(s2, s3)                                          \
  do {                                                                   \
    if (system_layer::next_vector_restore())                             \
      CALL_OUT(system_layer::RTL_INTERRUPT_CALL, s2);                    \
    CALL_OUT(system_layer::SND_SHUTDOWN, s3);                            \
  } while (0)

// s3: the video mode found at start.
#define FATAL_VIDEO(s4)                                                  \
  do {                                                                   \
    reg[EAX] = ds_read16(system_layer::SAVED_VIDEO_MODE);         \
    CALL_OUT(system_layer::BIOS_SET_VIDEO_MODE, s4);                     \
  } while (0)

// s4: the selector record cleared.
#define FATAL_CLEAR_SEGS(s5)                                             \
  do {                                                                   \
    reg[EAX] = reg[ESP] + system_layer::FATAL_SEGS;        \
    reg[EDX] = 0;                                                 \
    reg[EBX] = 12;                                                \
    CALL_OUT(system_layer::RTL_MEMSET, s5);                              \
  } while (0)

// s5: DPMI 0500h, the answer to the stack buffer; it is not looked at.
#define FATAL_QUERY_MEMORY(s6)                                           \
  do {                                                                   \
    const uint32_t segs = reg[ESP] + system_layer::FATAL_SEGS;    \
    const uint32_t record = reg[ESP] + system_layer::FATAL_REGS;  \
    mem_write16(linear(SEG_SS, segs), g_cpu.seg_sel[SEG_DS]);            \
    ss_write32(record + system_layer::REGS_EAX, 0x0500);                 \
    ss_write32(record + system_layer::REGS_EDI,                          \
               reg[ESP] + system_layer::FATAL_ANSWER);            \
    system_layer::prepare_dpmi_call(system_layer::FATAL_REGS);           \
    reg[ECX] = segs;                                              \
    CALL_OUT(system_layer::RTL_INTERRUPT_CALL_SEGS, s6);                 \
  } while (0)

// s6: the message of the code with its argument.
#define FATAL_PRINT(s7)                                                  \
  do {                                                                   \
    const uint32_t code = stack_read32(system_layer::FATAL_CODE);        \
    const uint32_t argument = stack_read32(system_layer::FATAL_ARGUMENT); \
    guest_push32(argument);                                              \
    guest_push32(ds_read32(system_layer::FATAL_MESSAGES + 4 * code));    \
    guest_push32(system_layer::MESSAGE_STREAM);                          \
    CALL_OUT(system_layer::RTL_FPRINTF, s7);                             \
  } while (0)

// s7: the program ends with the code as its status.
#define FATAL_END(s8)                                                    \
  do {                                                                   \
    reg[ESP] += 12;                                               \
    reg[EAX] = stack_read32(system_layer::FATAL_CODE);            \
    CALL_OUT(system_layer::RTL_EXIT, s8);                                \
  } while (0)
