/*
 * Answers int 31h for the guest: dpmi_interrupt clears carry, picks the service from AX, and the
 * handlers take their arguments from the guest registers and leave their results there. Descriptor
 * services work on g_descriptors, while the DOS and extended memory services hand out space by
 * moving dos_memory_top and extended_memory_top upwards. Real-mode calls borrow the guest CPU
 * state: they save it, load it from a structure in guest memory, run the driver hook, write the
 * results back to the structure and restore the caller. A handler that fails sets carry itself, so
 * any path that leaves it alone reports success.
 */
#include "runtime/dpmi.h"

#include "runtime/bios.h"
#include "runtime/dispatch.h"
#include "runtime/log.h"
#include "runtime/machine.h"

#include <cstdlib>
#include <cstring>

// Goes on counting after the log limit is reached, so it holds the total of calls that found no
// driver, not the number of messages.
int32_t no_driver_log_count = 0;

namespace {

constexpr uint32_t REAL_MODE_CALL_FLAGS_IN = 0x0CD5;   // CF PF AF ZF SF DF OF
constexpr uint32_t REAL_MODE_CALL_FLAGS_OUT = 0x08D5;  // CF PF AF ZF SF OF
// Exact complement of REAL_MODE_CALL_FLAGS_OUT within 16 bits, so each bit written back has one
// source. DF is on this side: a driver's change to DF does not reach the structure.
constexpr uint32_t STRUCTURE_FLAGS_KEPT = 0xF72A;
constexpr uint32_t CALLER_FLAGS_KEPT = 0xFFFFF600u;    // IF, DF and bits 12-31

// The shift drops the table and privilege bits, so 0028h and 002Fh both name entry 5. The pointer
// leads into the table itself, and writes through it change the live entry.
SegmentDescriptor* descriptor_of(uint32_t selector) {
  return selector_valid(selector) ? &g_descriptors[selector >> 3] : nullptr;
}

// AX keeps the function number; carry alone tells the caller that the call failed.
void log_unhandled(uint32_t address) {
  log_message("unhandled DPMI AX=%04X at %08X\n", reg16(EAX), address);
  set_carry(true);
}

// ---- Descriptors ---------------------------------------------------------------

// 0000h: CX descriptors (0 counts as 1) in one run of consecutive entries,
// so that callers can step through them by the selector increment.
void allocate_descriptors() {
  const int count = reg16(ECX) == 0 ? 1 : static_cast<int>(reg16(ECX));
  // A single descriptor goes through allocate_descriptor, where a full table is fatal; a longer
  // run that cannot be found returns an error to the guest instead.
  if (count == 1) {
    set_reg16(EAX, allocate_descriptor(0, 0xFFFFFFFFu));
    return;
  }
  const int first = find_free_descriptors(count);
  if (first < 0) {
    set_reg16(EAX, DPMI_DESCRIPTOR_UNAVAILABLE);
    set_carry(true);
    return;
  }
  // Three entries from index 5 get selectors 002Fh, 0037h and 003Fh. The caller receives the first
  // and adds the increment of 8 that function 0003h reports.
  for (int i = first; i < first + count; ++i) g_descriptors[i] = SegmentDescriptor{0, 0xFFFFFFFFu, 1};
  set_reg16(EAX, selector_of_index(first));
}

// 0007h: new base, then every segment register holding the selector is
// loaded again (whether or not the selector was valid).
void set_segment_base() {
  const uint32_t selector = reg16(EBX);
  // The table entry changes before the loop below, so a reload that consults the table meets the
  // new base.
  if (SegmentDescriptor* d = descriptor_of(selector)) d->base = (reg16(ECX) << 16) | reg16(EDX);
  for (int seg = SEG_ES; seg <= SEG_GS; ++seg)
    if (g_cpu.seg_sel[seg] == selector) load_segment(seg, static_cast<uint16_t>(selector));
}

void get_descriptor() {
  uint8_t image[8];
  if (const SegmentDescriptor* d = descriptor_of(reg16(EBX)))
    encode_descriptor_image(*d, image);
  else
    invalid_descriptor_image(image);
  const uint32_t target = seg_linear(SEG_ES, EDI);
  for (uint32_t i = 0; i < 8; ++i) mem_write8(target + i, image[i]);
}

void set_descriptor() {
  SegmentDescriptor* d = descriptor_of(reg16(EBX));
  // With a selector that is not valid, nothing is read or changed and carry stays clear.
  if (!d) return;
  uint8_t image[8];
  const uint32_t source = seg_linear(SEG_ES, EDI);
  for (uint32_t i = 0; i < 8; ++i) image[i] = mem_read8(source + i);
  decode_descriptor_image(image, &d->base, &d->limit);
}

// ---- Memory ----------------------------------------------------------------------

// 0100h: DOS memory in paragraphs, below the environment block.
void allocate_dos_memory() {
  // Real-mode segments address 16-byte paragraphs, so the base is rounded up: a top of 12345h
  // gives base 12350h and segment 1235h.
  const uint32_t base = (dos_memory_top + 15) & 0xFFFFFFF0u;
  const uint32_t need = reg16(EBX) * 16;
  if (static_cast<uint64_t>(base) + need > DOS_MEMORY_END) {
    set_reg16(EAX, DOS_INSUFFICIENT_MEMORY);
    // On failure BX tells how many paragraphs are still free, and dos_memory_top has not moved, so
    // the guest can retry with a smaller size.
    set_reg16(EBX, base < DOS_MEMORY_END ? (DOS_MEMORY_END - base) >> 4 : 0);
    set_carry(true);
    return;
  }
  dos_memory_top = base + need;
  set_reg16(EAX, base >> 4);
  // The limit is the last valid offset, one less than the size: BX=0010h gives 100h bytes and
  // limit FFh. A size of zero would wrap to FFFFFFFFh, hence the separate case.
  set_reg16(EDX, allocate_descriptor(base, need ? need - 1 : 0));
  log_message("DPMI alloc DOS mem %u bytes at %05X\n", need, base);
}

// Address (BX:CX) and handle (SI:DI) are the same number: base 00401000h gives BX=SI=0040h and
// CX=DI=1000h. resize_extended_memory relies on this when it uses the handle as the old address.
void answer_extended_block(uint32_t base) {
  set_reg16(EBX, base >> 16);
  set_reg16(ESI, base >> 16);
  set_reg16(ECX, base & 0xFFFF);
  set_reg16(EDI, base & 0xFFFF);
}

// 0501h: a zeroed block on a page boundary above extended_memory_top; the
// handle is the block's own address.
void allocate_extended_memory() {
  const uint32_t size = (reg16(EBX) << 16) | reg16(ECX);
  const uint32_t base = extended_block_base(extended_memory_top);
  if (!extended_block_fits(base, size)) {
    set_reg16(EAX, DPMI_MEMORY_UNAVAILABLE);
    set_carry(true);
    return;
  }
  // The top is moved only after the fit check, so a refused request leaves it unchanged. Function
  // 0502h does nothing, so freed blocks are not used again.
  extended_memory_top = base + size;
  std::memset(guest_ptr(base), 0, size);
  answer_extended_block(base);
  log_message("DPMI alloc %u bytes at %08X\n", size, base);
}

// 0503h: always a new block; the old one's bytes are copied over.
void resize_extended_memory() {
  const uint32_t size = (reg16(EBX) << 16) | reg16(ECX);
  const uint32_t old = (reg16(ESI) << 16) | reg16(EDI);
  const uint32_t base = extended_block_base(extended_memory_top);
  if (!extended_block_fits(base, size)) {
    set_reg16(EAX, DPMI_MEMORY_UNAVAILABLE);
    set_carry(true);
    return;
  }
  // Only the part of the old range that lies inside guest memory is copied.
  const uint32_t available = old < GUEST_MEMORY_SIZE ? GUEST_MEMORY_SIZE - old : 0;
  // No block sizes are recorded, so the new size sets the length of the copy. The ranges can
  // overlap, which is why this is memmove: growing a 1000h-byte block at X to 3000h may place the
  // new one at X+1000h, inside the source range.
  std::memmove(guest_ptr(base), guest_ptr(old), size < available ? size : available);
  extended_memory_top = base + size;
  answer_extended_block(base);
}

// 0500h: the 48-byte free memory information record at ES:EDI.
void free_memory_information() {
  const uint32_t target = seg_linear(SEG_ES, EDI);
  // Fields that are not filled in below stay at FFFFFFFFh.
  for (uint32_t i = 0; i < 48; ++i) mem_write8(target + i, 0xFF);
  const uint32_t free_bytes = EXTENDED_MEMORY_END - extended_memory_top;
  mem_write32(target + 0x00, free_bytes);        // largest free block
  mem_write32(target + 0x04, free_bytes >> 12);  // maximum unlocked pages
  mem_write32(target + 0x08, free_bytes >> 12);  // maximum locked pages
  mem_write32(target + 0x14, 0x00004000u);       // total free pages
  mem_write32(target + 0x18, free_bytes >> 12);  // total physical pages
}

// ---- Real-mode calls -----------------------------------------------------------

struct SavedState {
  uint32_t regs[8];
  uint16_t seg_sel[6];
  uint32_t seg_base[6];
  uint32_t eflags;
};

SavedState save_state() {
  SavedState s;
  std::memcpy(s.regs, g_cpu.regs, sizeof s.regs);
  std::memcpy(s.seg_sel, g_cpu.seg_sel, sizeof s.seg_sel);
  // Bases are saved beside the selectors because a real-mode segment's base does not come from the
  // descriptor table; restoring copies both back without any lookup.
  std::memcpy(s.seg_base, g_cpu.seg_base, sizeof s.seg_base);
  s.eflags = materialize_eflags();
  return s;
}

void restore_state(const SavedState& s) {
  std::memcpy(g_cpu.regs, s.regs, sizeof s.regs);
  std::memcpy(g_cpu.seg_sel, s.seg_sel, sizeof s.seg_sel);
  std::memcpy(g_cpu.seg_base, s.seg_base, sizeof s.seg_base);
  set_eflags(s.eflags);
}

// Used for loading and for writing back, so the two directions cannot drift apart. ESP is absent:
// the stack goes to the driver hook as separate SS and SP arguments.
constexpr struct { GuestReg reg; uint32_t offset; } kCallRegisters[] = {
    {EDI, RMC_EDI}, {ESI, RMC_ESI}, {EBP, RMC_EBP}, {EBX, RMC_EBX},
    {EDX, RMC_EDX}, {ECX, RMC_ECX}, {EAX, RMC_EAX},
};

// The value is a paragraph number, not a selector, so the base is computed here rather than
// through load_segment: 1235h gives 12350h.
void set_real_mode_segment(GuestSeg seg, uint16_t value) {
  g_cpu.seg_sel[seg] = value;
  g_cpu.seg_base[seg] = static_cast<uint32_t>(value) * 16;
}

// Runs the driver at segment:offset with the structure's registers; false
// (and nothing changed) when no driver sits at the segment.
bool run_with_structure(uint32_t function, uint32_t structure, uint32_t segment, uint32_t offset) {
  if (!g_runtime_hooks.run_real_mode_driver) return false;
  const SavedState saved = save_state();

  for (const auto& r : kCallRegisters) g_cpu.regs[r.reg] = mem_read32(structure + r.offset);
  const uint32_t structure_flags = mem_read16(structure + RMC_FLAGS);
  // With caller flags 00000246h and structure flags 0001h, the driver starts with 00000201h: IF
  // comes from the caller, CF from the structure, and the caller's ZF and PF are dropped.
  set_eflags((saved.eflags & CALLER_FLAGS_KEPT) | (structure_flags & REAL_MODE_CALL_FLAGS_IN));
  set_real_mode_segment(SEG_DS, mem_read16(structure + RMC_DS));
  set_real_mode_segment(SEG_ES, mem_read16(structure + RMC_ES));

  // Only 0301h passes 1: a far procedure returns without popping flags, whereas the targets of
  // 0300h and 0302h end like interrupt handlers.
  const int ran = g_runtime_hooks.run_real_mode_driver(segment, offset, function == 0x0301 ? 1 : 0, -1,
                                                       mem_read16(structure + RMC_SS),
                                                       mem_read16(structure + RMC_SP), 0);
  // The registers were already overwritten for the attempt, so they must be put back before the
  // caller handles the failure.
  if (!ran) {
    restore_state(saved);
    return false;
  }

  const uint32_t flags_after = materialize_eflags();
  // The trace runs before the write-back, while the structure still holds the input values and the
  // CPU registers hold the results.
  if (std::getenv("VX9_TRACERM")) {
    log_message("busy=%04X drvnum=%04X ", mem_read16(segment * 16 + 0x30), mem_read16(segment * 16 + 0x32));
    log_message("RM %04X %04X:%04X in AX=%04X BX=%04X CX=%04X DX=%04X DS=%04X ES=%04X -> "
                "AX=%04X BX=%04X CX=%04X DX=%04X CF=%u\n",
                function, segment, offset, mem_read16(structure + RMC_EAX), mem_read16(structure + RMC_EBX),
                mem_read16(structure + RMC_ECX), mem_read16(structure + RMC_EDX), mem_read16(structure + RMC_DS),
                mem_read16(structure + RMC_ES), reg16(EAX), reg16(EBX), reg16(ECX), reg16(EDX), flags_after & 1);
  }

  for (const auto& r : kCallRegisters) mem_write32(structure + r.offset, g_cpu.regs[r.reg]);
  // Structure flags 0200h and driver flags 0247h combine to 0245h.
  mem_write16(structure + RMC_FLAGS, static_cast<uint16_t>((structure_flags & STRUCTURE_FLAGS_KEPT) |
                                                           (flags_after & REAL_MODE_CALL_FLAGS_OUT)));
  restore_state(saved);
  // The caller's carry reports on the service itself; the driver's own carry is found in the
  // structure's flags.
  set_carry(false);
  return true;
}

// 0300h-0302h: simulate a real-mode interrupt, call a far procedure or an
// interrupt procedure, with the register structure at ES:EDI.
void real_mode_call(uint32_t function) {
  // Computed once, up front, because run_with_structure replaces both ES and EDI.
  const uint32_t structure = seg_linear(SEG_ES, EDI);
  const uint32_t vector = reg8_low(EBX);
  uint32_t segment, offset;
  if (function == 0x0300) {
    // Vectors are four bytes each, offset first: for int 33h the offset is at CCh and the segment
    // at CEh. The structure's CS:IP is not used for 0300h.
    offset = mem_read16(vector * 4);
    segment = mem_read16(vector * 4 + 2);
  } else {
    offset = mem_read16(structure + RMC_IP);
    segment = mem_read16(structure + RMC_CS);
  }
  if (run_with_structure(function, structure, segment, offset)) return;

  if (no_driver_log_count < NO_DRIVER_LOG_LIMIT)
    log_message("DPMI %04X real-mode call int %02X AX=%04X CS:IP=%04X:%04X (no driver there)\n", function, vector,
                mem_read16(structure + RMC_EAX), mem_read16(structure + RMC_CS), mem_read16(structure + RMC_IP));
  ++no_driver_log_count;

  if (function == 0x0300 && vector == 0x33) {
    mem_write32(structure + RMC_EAX, 0);  // no mouse driver
    return;
  }
  mem_write16(structure + RMC_FLAGS, mem_read16(structure + RMC_FLAGS) | 0x0001);
  // For 0300h the missing driver shows only in the structure's carry flag; 0301h and 0302h also
  // fail the service call.
  if (function != 0x0300) set_carry(true);
}

}  // namespace

// ---- Descriptor table and images -------------------------------------------------

bool selector_valid(uint32_t selector) {
  const uint32_t index = selector >> 3;
  // The range tests come first so that the table is not indexed out of bounds. Index 0 is the null
  // descriptor, which rules out selectors 0 to 7.
  return index >= 1 && index < DESCRIPTOR_COUNT && g_descriptors[index].present;
}

int find_free_descriptors(int count) {
  // A count of 0 would otherwise match at the first entry in use, where run is 0.
  if (count < 1) return -1;
  int run = 0;
  for (int i = FIRST_FREE_DESCRIPTOR; i < DESCRIPTOR_COUNT; ++i) {
    // With entry 5 free, 6 in use and 7 and 8 free, a search for 2 sees runs of 1, 0, 1, 2 and
    // returns 8 - 2 + 1 = 7.
    run = g_descriptors[i].present ? 0 : run + 1;
    if (run == count) return i - count + 1;
  }
  return -1;
}

uint16_t allocate_descriptor(uint32_t base, uint32_t limit) {
  const int index = find_free_descriptors(1);
  if (index < 0) fatal_error("out of descriptors");
  g_descriptors[index] = SegmentDescriptor{base, limit, 1};
  return selector_of_index(index);
}

void encode_descriptor_image(const SegmentDescriptor& d, uint8_t image[8]) {
  // The image has only 20 limit bits, so larger limits are stored in 4096-byte units and lose
  // their low 12 bits: 00123456h is stored as 123h and decodes to 00123FFFh.
  const bool pages = d.limit > 0xFFFFFu;
  const uint32_t raw = pages ? d.limit >> 12 : d.limit;
  image[0] = raw & 0xFF;
  image[1] = (raw >> 8) & 0xFF;
  image[2] = d.base & 0xFF;
  image[3] = (d.base >> 8) & 0xFF;
  image[4] = (d.base >> 16) & 0xFF;
  image[5] = 0xF2;  // present, privilege 3, writable data
  image[6] = static_cast<uint8_t>((pages ? 0xC0 : 0x40) | ((raw >> 16) & 0x0F));
  image[7] = (d.base >> 24) & 0xFF;
}

void invalid_descriptor_image(uint8_t image[8]) {
  static constexpr uint8_t kInvalid[8] = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0xF2, 0x4F, 0x00};
  std::memcpy(image, kInvalid, 8);
}

void decode_descriptor_image(const uint8_t image[8], uint32_t* base, uint32_t* limit) {
  *base = image[2] | (image[3] << 8) | (image[4] << 16) | (static_cast<uint32_t>(image[7]) << 24);
  // Limit bytes FFh FFh with CFh in byte 6 give raw FFFFFh; the page bit is set, so the limit
  // becomes FFFFFFFFh.
  const uint32_t raw = image[0] | (image[1] << 8) | ((image[6] & 0x0Fu) << 16);
  *limit = (image[6] & 0x80) ? (raw << 12) | 0xFFF : raw;
}

// ---- int 31h ----------------------------------------------------------------------

void dpmi_interrupt(uint32_t address) {
  set_carry(false);  // every function starts from CF clear; IF and DF stay
  const uint32_t function = reg16(EAX);
  const uint32_t bl = reg8_low(EBX);
  switch (function) {
    case 0x0000: allocate_descriptors(); break;
    case 0x0001:
      // Selectors up to 0027h (index 4) belong to the built-in entries and are left alone. Such a
      // request, like one for an entry that is not present, still reports success.
      if (reg16(EBX) > LAST_BUILT_IN_SELECTOR && selector_valid(reg16(EBX)))
        g_descriptors[reg16(EBX) >> 3].present = 0;
      break;
    case 0x0002: set_reg16(EAX, allocate_descriptor(reg16(EBX) * 16, 0xFFFF)); break;
    case 0x0003: set_reg16(EAX, 0x0008); break;
    case 0x0006: {
      const SegmentDescriptor* d = descriptor_of(reg16(EBX));
      set_reg16(ECX, d ? d->base >> 16 : 0);
      set_reg16(EDX, d ? d->base & 0xFFFF : 0);
      break;
    }
    case 0x0007: set_segment_base(); break;
    case 0x0008:
      if (SegmentDescriptor* d = descriptor_of(reg16(EBX))) d->limit = (reg16(ECX) << 16) | reg16(EDX);
      break;
    case 0x0009: break;
    case 0x000A: {
      const SegmentDescriptor* d = descriptor_of(reg16(EBX));
      // The alias copies base and limit as they are now; later changes to either descriptor do not
      // reach the other.
      set_reg16(EAX, d ? allocate_descriptor(d->base, d->limit) : allocate_descriptor(0, 0xFFFFFFFFu));
      break;
    }
    case 0x000B: get_descriptor(); break;
    case 0x000C: set_descriptor(); break;
    case 0x0100: allocate_dos_memory(); break;
    case 0x0101: case 0x0102: break;
    case 0x0200:
      set_reg16(ECX, mem_read16(bl * 4 + 2));
      set_reg16(EDX, mem_read16(bl * 4));
      break;
    case 0x0201:
      mem_write16(bl * 4, static_cast<uint16_t>(reg16(EDX)));
      mem_write16(bl * 4 + 2, static_cast<uint16_t>(reg16(ECX)));
      log_message("DPMI set real-mode vector %02X -> %04X:%04X\n", bl, reg16(ECX), reg16(EDX));
      break;
    case 0x0202:
      // The answer is the same for every exception number, since 0203h accepts a handler without
      // storing it.
      set_reg16(ECX, CODE_SELECTOR);
      g_cpu.regs[EDX] = DEFAULT_VECTOR_EIP;
      break;
    case 0x0203: break;
    case 0x0204:
      set_reg16(ECX, g_pm_vectors[bl].selector);
      g_cpu.regs[EDX] = g_pm_vectors[bl].offset;
      break;
    case 0x0205:
      g_pm_vectors[bl] = PmVector{static_cast<uint16_t>(reg16(ECX)), g_cpu.regs[EDX]};
      log_message("DPMI set pm vector %02X -> %04X:%08X\n", bl, reg16(ECX), g_cpu.regs[EDX]);
      break;
    case 0x0300: case 0x0301: case 0x0302: real_mode_call(function); break;
    case 0x0303: case 0x0305: case 0x0306: set_carry(true); break;
    case 0x0400:
      set_reg16(EAX, 0x005A);  // version 0.90
      set_reg16(EBX, 0x0005);  // 32-bit host, virtual memory
      set_reg8_low(ECX, 0x04); // 486
      set_reg16(EDX, 0x0870);  // interrupt controller bases 08h and 70h
      break;
    case 0x0500: free_memory_information(); break;
    case 0x0501: allocate_extended_memory(); break;
    case 0x0502: break;
    case 0x0503: resize_extended_memory(); break;
    case 0x0600: case 0x0601: case 0x0602: case 0x0603: case 0x0702: case 0x0703: break;
    // The address is passed in and returned in BX:CX, so leaving the registers untouched is the
    // answer.
    case 0x0800: case 0x0801: break;  // physical addresses map to themselves
    // AL gets the old state before it changes and AH still holds 09h, so the guest can restore
    // that state by issuing int 31h again with the returned AX.
    case 0x0900: set_reg8_low(EAX, g_cpu.if_flag); g_cpu.if_flag = 0; break;
    case 0x0901: set_reg8_low(EAX, g_cpu.if_flag); g_cpu.if_flag = 1; break;
    case 0x0902: set_reg8_low(EAX, g_cpu.if_flag); break;
    case 0x0A00: set_carry(true); break;
    case 0x0E00: set_reg16(EAX, 0x0045); break;
    case 0x0E01: break;
    default: log_unhandled(address); break;  // 0004h, 0005h and everything unknown
  }
}

// Resets only the counter; descriptors, memory tops and vectors keep their values.
void dpmi_reset() { no_driver_log_count = 0; }
