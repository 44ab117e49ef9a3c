/*
 * Answers the guest's INT 21h calls: dos_int21 switches on AH, takes arguments from the registers
 * in g_cpu and from guest memory, and returns results there, with the carry flag reporting failure
 * where a call can fail. File calls turn the guest name into a host path, then work on a slot of
 * g_dos_handles that holds a host stream, a pointer into the data pack, or the console.
 * last_was_write runs parallel to that table, so code that opens a slot or moves its stream must
 * keep both in step. A directory search keeps its progress in g_dos_find between calls and
 * delivers each match through the DTA.
 */
#include "runtime/dos.h"

#include "platform/platform.h"
#include "runtime/clock.h"
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/dos_paths.h"
#include "runtime/dpmi.h"
#include "runtime/log.h"
#include "runtime/machine.h"
#include "runtime/pack.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

DosFileHandle g_dos_handles[DOS_HANDLE_COUNT];
DosFindState g_dos_find;

namespace {

constexpr uint32_t GUEST_NAME_MAX = 511;
// 09h writes a string up to its '$'; one that has none stops after this many
// bytes (or at the end of guest memory) instead of running on without end.
constexpr uint32_t STRING_OUTPUT_MAX = 0x10000;

// DOS error codes.
constexpr uint32_t DOS_INVALID_FUNCTION = 0x01;
constexpr uint32_t DOS_FILE_NOT_FOUND = 0x02;
constexpr uint32_t DOS_PATH_NOT_FOUND = 0x03;
constexpr uint32_t DOS_TOO_MANY_OPEN_FILES = 0x04;
constexpr uint32_t DOS_ACCESS_DENIED = 0x05;
constexpr uint32_t DOS_INVALID_HANDLE = 0x06;
constexpr uint32_t DOS_INSUFFICIENT_MEMORY = 0x08;
constexpr uint32_t DOS_NO_MORE_FILES = 0x12;
constexpr uint32_t DOS_SEEK_ERROR = 0x19;
constexpr uint32_t DOS_FILE_EXISTS = 0x50;

// A read-write host stream must be repositioned between a write and a
// following read (and the other way round); this remembers the last one.
bool last_was_write[DOS_HANDLE_COUNT];

// ---- Registers and flags ----------------------------------------------------

uint32_t& reg(GuestReg r) { return g_cpu.regs[r]; }
uint8_t low8(GuestReg r) { return static_cast<uint8_t>(g_cpu.regs[r]); }
uint8_t high8(GuestReg r) { return static_cast<uint8_t>(g_cpu.regs[r] >> 8); }
uint16_t low16(GuestReg r) { return static_cast<uint16_t>(g_cpu.regs[r]); }
// The set_ helpers replace only their own part of the 32-bit register; the remaining bits keep the
// guest's value.
void set_low8(GuestReg r, uint8_t v) { g_cpu.regs[r] = (g_cpu.regs[r] & ~0xFFu) | v; }
void set_high8(GuestReg r, uint8_t v) { g_cpu.regs[r] = (g_cpu.regs[r] & ~0xFF00u) | (uint32_t(v) << 8); }
void set_low16(GuestReg r, uint16_t v) { g_cpu.regs[r] = (g_cpu.regs[r] & ~0xFFFFu) | v; }

// Reads the whole flag word, changes the one bit and writes everything back, so the guest's other
// flags survive the call.
void set_flag_bit(uint32_t bit, bool on) {
  const uint32_t flags = materialize_eflags();
  set_eflags(on ? flags | bit : flags & ~bit);
}
void carry(bool on) { set_flag_bit(0x01u, on); }
// Overwrites all of EAX with the error code, so a caller must read any argument it still needs
// from EAX first.
void fail(uint32_t code) {
  reg(EAX) = code;
  carry(true);
}

// The sum is a plain 32-bit linear address; code that needs a host pointer passes it through
// guest_offset first, as transfer_range does.
uint32_t ds_address(GuestReg r) { return g_cpu.seg_base[SEG_DS] + g_cpu.regs[r]; }

// ---- Names and paths --------------------------------------------------------

// A guest name up to its NUL, at most 511 characters.
void read_guest_name(uint32_t address, char (&out)[GUEST_NAME_MAX + 1]) {
  uint32_t n = 0;
  for (; n < GUEST_NAME_MAX; ++n) {
    const uint8_t c = mem_read8(address + n);
    if (c == 0) break;
    out[n] = static_cast<char>(c);
  }
  // The loop ends with n at 511 at the latest, so the terminator still fits in the 512-byte
  // buffer.
  out[n] = '\0';
}

// The host path of a guest name, with existing files found in any letter
// case. False (host then holds the unchecked form, for the log) when the name
// would leave the working folder.
bool host_path_of(const char* guest, std::string& host) {
  char converted[DOS_HOST_PATH_SIZE];
  dos_to_host_path(guest, converted);
  // The check must see the converted form, in which the drive is gone and all separators are '/':
  // "C:\DATA\..\X" has become "DATA/../X" and is refused for its "..".
  if (dos_path_escapes(converted)) {
    host = converted;
    return false;
  }
  host = dos_host_lookup(converted);
  return true;
}

// Folders count here too, unlike in host_file_exists, which accepts plain files only.
bool host_exists(const std::string& path) { return platform_path_kind(path.c_str()) != PATH_MISSING; }

bool host_file_exists(const std::string& path) { return platform_path_kind(path.c_str()) == PATH_FILE; }

// ---- Handles ----------------------------------------------------------------

DosFileHandle* open_handle(uint32_t handle) {
  // Slots 0-4 are never filled, so the standard handles give null here; callers that support them
  // must deal with them before or beside this test.
  if (handle >= DOS_HANDLE_COUNT || !g_dos_handles[handle].in_use) return nullptr;
  return &g_dos_handles[handle];
}

bool trace_io() { return std::getenv("VX9_TRACEIO") != nullptr; }

// Switches a read-write stream between reading and writing as C requires.
void prepare_stream(uint32_t handle, bool writing) {
  // Seeking by 0 from the current position moves nothing, but it is the positioning call C demands
  // between the two directions. The slot must hold a host stream, so callers test h->file first.
  if (last_was_write[handle] != writing) std::fseek(g_dos_handles[handle].file, 0, SEEK_CUR);
  last_was_write[handle] = writing;
}

// Copies a pack entry out to a host file for writing: through a temporary
// file in the same folder that is renamed into place once it is complete, so
// a failed or short write never leaves a truncated file that would hide the
// entry from then on.
bool copy_pack_entry_out(const std::string& host, const PackEntry& entry) {
  const std::string temporary = host + ".vx9tmp";
  FILE* file = platform_open_file(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(entry.data, 1, entry.length, file) == entry.length;
  // "&& ok" comes last so that the flush and the close run even after a failed write; a full disk
  // may show up only in one of them.
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = platform_replace_file(temporary.c_str(), host.c_str());
  if (!ok) platform_delete_file(temporary.c_str());
  return ok;
}

// 3Ch, 3Dh and 5Bh.
void open_file(uint8_t function) {
  char guest[GUEST_NAME_MAX + 1];
  read_guest_name(ds_address(EDX), guest);
  std::string host;
  const bool allowed = host_path_of(guest, host);

  // At most one of file, from_pack and console ends up set; when none is, the open fails below.
  FILE* file = nullptr;
  const uint8_t* pack_data = nullptr;
  uint32_t pack_size = 0;
  bool from_pack = false;
  bool console = false;

  if (!allowed) {
    // Leaves the working folder: not found, and never looked up in the pack.
  } else if (dos_is_console_name(host.c_str())) {
    // Decided before any host open, so creating CON does not make a host file of that name.
    console = true;
  } else if (function != 0x3D) {
    // 5Bh must create a new file and refuses an existing name; 3Ch goes straight to "w+b", which
    // empties a file that is already there.
    if (function == 0x5B && host_exists(host)) {
      log_message("open '%s' -> %s %s\n", guest, host.c_str(), "FAILED");
      fail(DOS_FILE_EXISTS);
      return;
    }
    file = platform_open_file(host.c_str(), "w+b");
  } else {
    // The low two bits of AL are the access mode: 0 reads, 1 writes, 2 does both. The last two
    // share "r+b", which needs an existing file and keeps its content.
    const uint8_t access = low8(EAX) & 3;
    file = platform_open_file(host.c_str(), access == 0 ? "rb" : "r+b");
    if (!file) {
      const int32_t index = pack_find(guest);
      // Tells a missing host file from one that exists but would not open for writing; only the
      // missing one may be created from the pack.
      const bool on_host = host_exists(host);
      if (index >= 0 && access == 0) {
        from_pack = true;
      } else if (index >= 0 && !on_host) {
        // Writing to a pack-only file: it becomes a host file first.
        if (copy_pack_entry_out(host, pack_entry(static_cast<uint32_t>(index)))) {
          file = platform_open_file(host.c_str(), "r+b");
          if (!file) file = platform_open_file(host.c_str(), "rb");
        } else {
          // The copy failed, so the guest gets the pack entry itself: reads work, and write_file
          // answers access denied because the slot has no stream.
          from_pack = true;
        }
      } else if (access != 0) {
        // A read-only host file still opens; one that cannot be read at
        // all falls back to its pack entry, never overwritten by it.
        file = platform_open_file(host.c_str(), "rb");
        if (!file && index >= 0) from_pack = true;
      }
      if (from_pack) {
        // The handle keeps this pointer and no copy of the content, so the pack's bytes must stay
        // in place while the handle is open.
        const PackEntry entry = pack_entry(static_cast<uint32_t>(index));
        pack_data = entry.data;
        pack_size = entry.length;
      }
    }
  }

  if (!file && !from_pack && !console) {
    log_message("open '%s' -> %s %s\n", guest, host.c_str(), "FAILED");
    fail(DOS_FILE_NOT_FOUND);
    return;
  }
  log_message("open '%s' -> %s %s\n", guest, from_pack ? "(pack)" : console ? "(console)" : host.c_str(), "ok");

  // Takes the lowest free slot, so the first open after dos_reset returns handle 5.
  for (uint32_t slot = DOS_FIRST_HANDLE; slot < DOS_HANDLE_COUNT; ++slot) {
    DosFileHandle& h = g_dos_handles[slot];
    if (h.in_use) continue;
    h = DosFileHandle{};
    h.in_use = 1;
    h.file = file;
    h.pack_data = pack_data;
    h.size = pack_size;
    h.console = console ? 1 : 0;
    last_was_write[slot] = false;
    reg(EAX) = slot;
    carry(false);
    return;
  }
  // The table is full and no slot owns the stream, so it has to be closed here or it would leak.
  if (file) std::fclose(file);
  fail(DOS_TOO_MANY_OPEN_FILES);
}

void close_file() {
  const uint32_t handle = low16(EBX);
  // A handle that is not open changes nothing and still reports success.
  if (DosFileHandle* h = open_handle(handle)) {
    if (h->file) std::fclose(h->file);
    *h = DosFileHandle{};
  }
  carry(false);
}

// The guest address and the count of a transfer, cut at the end of guest memory.
void transfer_range(uint32_t& address, uint32_t& count) {
  address = guest_offset(ds_address(EDX));
  count = reg(ECX);
  // The host calls work on a raw pointer from guest_ptr, so this cut keeps them inside guest
  // memory: 16 bytes before the end, a count of 100 becomes 16. Comparing with the remaining room
  // avoids address + count, which could overflow 32 bits.
  if (count > GUEST_MEMORY_SIZE - address) count = GUEST_MEMORY_SIZE - address;
}

void read_file() {
  const uint32_t handle = low16(EBX);
  uint32_t address, n;
  transfer_range(address, n);
  // Standard input reads as if at the end of the file: zero bytes, no error.
  if (handle == 0) {
    reg(EAX) = 0;
    carry(false);
    return;
  }
  DosFileHandle* h = open_handle(handle);
  if (!h) {
    fail(DOS_INVALID_HANDLE);
    return;
  }
  // Stays 0 for a console handle and for a pack position at or past the end, which the guest sees
  // as end of file.
  uint32_t got = 0;
  if (h->file) {
    prepare_stream(handle, false);
    got = static_cast<uint32_t>(std::fread(guest_ptr(address), 1, n, h->file));
  } else if (h->pack_data && h->position < h->size) {
    // A read that crosses the end is shortened: size 100, position 90 and a count of 20 give 10
    // bytes.
    got = h->size - h->position < n ? h->size - h->position : n;
    std::memcpy(guest_ptr(address), h->pack_data + h->position, got);
    h->position += got;
  }
  reg(EAX) = got;
  if (trace_io())
    log_message("read h%u %u bytes -> %08X got %u\n", handle, n, ds_address(EDX), got);
  carry(false);
}

void write_file() {
  const uint32_t handle = low16(EBX);
  uint32_t address, n;
  transfer_range(address, n);
  // Standard output and standard error have no slot, so they are served before open_handle would
  // reject them.
  if (handle == 1 || handle == 2) {
    std::fwrite(guest_ptr(address), 1, n, stdout);
    std::fflush(stdout);
    reg(EAX) = reg(ECX);
    carry(false);
    return;
  }
  DosFileHandle* h = open_handle(handle);
  if (!h) {
    fail(DOS_INVALID_HANDLE);
    return;
  }
  if (h->console) {
    std::fwrite(guest_ptr(address), 1, n, stderr);
    std::fflush(stderr);
    reg(EAX) = n;
    carry(false);
    return;
  }
  // Only a pack entry gets this far without a stream, and the pack is read-only.
  if (!h->file) {
    fail(DOS_ACCESS_DENIED);
    return;
  }
  prepare_stream(handle, true);
  if (reg(ECX) == 0) {
    std::fflush(h->file);
    reg(EAX) = 0;
  } else {
    reg(EAX) = static_cast<uint32_t>(std::fwrite(guest_ptr(address), 1, n, h->file));
  }
  carry(false);
}

void seek_file() {
  const uint32_t handle = low16(EBX);
  DosFileHandle* h = open_handle(handle);
  if (!h) {
    fail(DOS_INVALID_HANDLE);
    return;
  }
  // CX:DX form one signed 32-bit distance: CX = FFFFh with DX = FFF0h moves back 16 bytes.
  const int32_t offset = static_cast<int32_t>((uint32_t(low16(ECX)) << 16) | low16(EDX));
  const uint8_t mode = low8(EAX);
  long position = 0;
  if (h->file) {
    const int origin = mode == 0 ? SEEK_SET : mode == 1 ? SEEK_CUR : SEEK_END;
    if (std::fseek(h->file, offset, origin) != 0 || (position = std::ftell(h->file)) < 0) {
      fail(DOS_SEEK_ERROR);
      return;
    }
    // The successful fseek already allows either direction next; with false stored, a read goes
    // ahead at once and a write merely repeats a harmless seek.
    last_was_write[handle] = false;
  } else if (!h->console) {
    const uint32_t base = mode == 0 ? 0 : mode == 1 ? h->position : h->size;
    // Added as unsigned so that overflow is defined, then read as signed: position 10 with offset
    // -16 gives -6, which becomes 0. A position past the end is kept, and reads there return
    // nothing.
    int32_t moved = static_cast<int32_t>(base + static_cast<uint32_t>(offset));
    if (moved < 0) moved = 0;
    h->position = static_cast<uint32_t>(moved);
    position = moved;
  }
  if (trace_io())
    log_message("seek h%u off %ld mode %u -> %ld\n", handle, static_cast<long>(offset), mode, position);
  // The new position returns in DX:AX: 12345h gives AX = 2345h and DX = 0001h.
  reg(EAX) = static_cast<uint32_t>(position) & 0xFFFFu;
  set_low16(EDX, static_cast<uint16_t>(static_cast<uint32_t>(position >> 16)));
  carry(false);
}

// 48h: a block of BX paragraphs from extended memory, with its own selector.
void allocate_memory() {
  const uint32_t paragraphs = low16(EBX);
  // Asking for FFFFh paragraphs is the customary DOS way to query the largest block, so it never
  // allocates.
  if (paragraphs == 0xFFFF) {
    reg(EBX) = 0x0000FFFFu;
    fail(DOS_INSUFFICIENT_MEMORY);
    return;
  }
  // Rounds up to the next 16-byte paragraph: 100005h becomes 100010h, and an aligned top stays as
  // it is.
  const uint32_t base = (extended_memory_top + 15) & 0xFFFFFFF0u;
  const uint32_t bytes = paragraphs * 16;
  // A block that would pass the end of guest memory would wrap onto low
  // memory through the address mask: refuse it and offer what is left.
  const uint32_t available = base < GUEST_MEMORY_SIZE ? (GUEST_MEMORY_SIZE - base) / 16 : 0;
  if (paragraphs > available) {
    // The guest's request is a 16-bit paragraph count, so the offer is capped at FFFFh.
    reg(EBX) = available < 0xFFFF ? available : 0xFFFF;
    fail(DOS_INSUFFICIENT_MEMORY);
    return;
  }
  const uint16_t selector = allocate_descriptor(base, bytes - 1);
  // Moving the top past the block keeps the next allocation from overlapping it; 49h and 4Ah never
  // lower it again.
  extended_memory_top = base + bytes;
  reg(EAX) = selector;
  carry(false);
  log_message("int21 48h alloc %u bytes at %08X sel %04X\n", bytes, base, selector);
}

// ---- Directory search -------------------------------------------------------

void fill_dta(const char* name, uint32_t size) {
  const uint32_t dta = dos_dta_address;
  // Offsets follow the DOS find record: attribute at 15h (20h is archive), size at 1Ah, name at
  // 1Eh. The time and date at 16h-19h are left untouched.
  mem_write8(dta + 0x15, 0x20);
  mem_write32(dta + 0x1A, size);
  const size_t length = std::strlen(name);
  for (uint32_t i = 0; i < 13; ++i) {
    // The name is upper-cased and cut to 12 characters, and the rest of the 13 bytes is zeroed so
    // that nothing of a longer earlier name remains: "readme.txt" is followed by three zeros.
    const char c = i < 12 && i < length ? static_cast<char>(std::toupper(static_cast<unsigned char>(name[i]))) : '\0';
    mem_write8(dta + 0x1E + i, static_cast<uint8_t>(c));
  }
}

// size must be at least 1, because size - 1 would wrap for 0.
void copy_cut(char* out, size_t size, const char* text, size_t length) {
  if (length > size - 1) length = size - 1;
  std::memcpy(out, text, length);
  out[length] = '\0';
}

void find_first() {
  char guest[GUEST_NAME_MAX + 1];
  read_guest_name(ds_address(EDX), guest);
  std::string host;
  g_dos_find = DosFindState{};
  if (!host_path_of(guest, host)) {
    g_dos_find.pack_index = INT32_MAX;  // a later find next finds nothing either
    fail(DOS_PATH_NOT_FOUND);
    return;
  }
  const size_t slash = host.rfind('/');
  if (slash == std::string::npos) {
    copy_cut(g_dos_find.pattern, sizeof g_dos_find.pattern, host.c_str(), host.size());
  } else {
    copy_cut(g_dos_find.host_folder, sizeof g_dos_find.host_folder, host.c_str(), slash);
    copy_cut(g_dos_find.pattern, sizeof g_dos_find.pattern, host.c_str() + slash + 1, host.size() - slash - 1);
  }
  char normalized[PACK_NORMALIZED_NAME_SIZE];
  pack_normalize_name(guest, normalized);
  const char* last = std::strrchr(normalized, '/');
  // The + 1 keeps the slash, so the prefix "DATA/" cannot also match entries under "DATA2/".
  if (last) copy_cut(g_dos_find.pack_prefix, sizeof g_dos_find.pack_prefix, normalized, size_t(last - normalized) + 1);
  g_dos_find.host_match_count = 0;
  // The cleared state holds 0, which would skip the host phase; -1 makes dos_find_next begin with
  // the host folder.
  g_dos_find.pack_index = -1;
  if (dos_find_next()) carry(false);
  else fail(DOS_NO_MORE_FILES);
}

void find_next() {
  if (dos_find_next()) carry(false);
  else fail(DOS_NO_MORE_FILES);
}

// ---- Console and clock ------------------------------------------------------

void string_output() {
  const uint32_t start = guest_offset(ds_address(EDX));
  uint32_t limit = GUEST_MEMORY_SIZE - start;
  if (limit > STRING_OUTPUT_MAX) limit = STRING_OUTPUT_MAX;
  for (uint32_t i = 0; i < limit; ++i) {
    const uint8_t c = mem_read8(start + i);
    if (c == '$') break;
    std::fputc(c, stdout);
  }
  std::fflush(stdout);
}

// Both variants fill the caller's own structure instead of the C library's shared one; their
// arguments come in opposite order.
std::tm local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm result{};
#if defined(_WIN32)
  localtime_s(&result, &now);
#else
  localtime_r(&now, &result);
#endif
  return result;
}

// EAX keeps its value, so the guest sees the carry flag but no error code.
void unhandled(uint32_t address) {
  log_message("unhandled int 21h AX=%04X at %08X\n", low16(EAX), address);
  carry(true);
}

}  // namespace

// Works in two phases told apart by the sign of pack_index: first the host folder, then the pack.
// The host folder is listed afresh on each call and earlier matches are skipped by count, so the
// search relies on the listing keeping its order and content between calls.
bool dos_find_next() {
  DosFindState& find = g_dos_find;
  const std::string folder = find.host_folder[0] ? find.host_folder : ".";
  while (find.pack_index < 0) {
    std::vector<PlatformFolderItem> items;
    platform_list_folder(folder.c_str(), items);
    int32_t number = 0;
    for (const PlatformFolderItem& item : items) {
      if (item.is_folder) continue;
      if (!wildcard_match(find.pattern, item.name.c_str())) continue;
      // With host_match_count at 2, the matches numbered 0 and 1 are passed over, number 2 is
      // returned and the count becomes 3.
      if (number++ < find.host_match_count) continue;
      ++find.host_match_count;
      fill_dta(item.name.c_str(), static_cast<uint32_t>(item.size));
      return true;
    }
    // No host match is left; 0 ends this loop for good and starts the pack phase at its first
    // entry.
    find.pack_index = 0;
  }
  if (pack_current().bytes == nullptr) return false;
  const size_t prefix_length = std::strlen(find.pack_prefix);
  while (static_cast<uint32_t>(find.pack_index) < pack_entry_count()) {
    const PackEntry entry = pack_entry(static_cast<uint32_t>(find.pack_index));
    // Advanced before the tests, so that a skipped entry and a returned one both move the search
    // on.
    ++find.pack_index;
    if (std::strncmp(entry.name, find.pack_prefix, prefix_length) != 0) continue;
    const char* rest = entry.name + prefix_length;
    // A slash in the rest means the entry lies in a subfolder, which '*' alone would let through.
    if (std::strchr(rest, '/') || !wildcard_match(find.pattern, rest)) continue;
    // A file of the host folder was returned by the host phase already.
    if (host_file_exists(dos_host_lookup(folder + "/" + rest))) continue;
    fill_dta(rest, entry.length);
    return true;
  }
  return false;
}

void dos_reset() {
  for (DosFileHandle& h : g_dos_handles) {
    // The slot holds the table's only pointer to the stream, so the close must come before the
    // slot is cleared.
    if (h.file) std::fclose(h.file);
    h = DosFileHandle{};
  }
  for (bool& w : last_was_write) w = false;
  g_dos_find = DosFindState{};
}

// Cases that do not call carry or fail, directly or through a helper, leave the guest's carry flag
// as it was.
void dos_int21(uint32_t address) {
  const uint8_t function = high8(EAX);
  switch (function) {
    case 0x02:  // character output
      std::fputc(low8(EDX), stdout);
      break;
    case 0x06:  // direct console I/O: never a character waiting
      // DL = FFh asks for input, and the zero flag (40h) answers that no character is ready; other
      // values of DL are printed.
      if (low8(EDX) == 0xFF) {
        set_low8(EAX, 0);
        set_flag_bit(0x40u, true);
      } else {
        std::fputc(low8(EDX), stdout);
      }
      break;
    case 0x09:
      string_output();
      break;
    case 0x0B:  // input status
      set_low8(EAX, bios_keys_empty(g_bios_keys) ? 0x00 : 0xFF);
      break;
    case 0x0E:  // select disk: 26 drives
      set_low8(EAX, 0x1A);
      break;
    case 0x19:  // current disk: C:
      set_low8(EAX, 0x02);
      break;
    case 0x1A:
      dos_dta_address = ds_address(EDX);
      break;
    case 0x25:
      g_pm_vectors[low8(EAX)] = PmVector{g_cpu.seg_sel[SEG_DS], reg(EDX)};
      log_message("int21 set vector %02X -> %08X\n", low8(EAX), reg(EDX));
      break;
    case 0x2A: {
      const std::tm now = local_now();
      // tm_year counts from 1900 and tm_mon from 0, while DOS wants the full year and months from
      // 1. Weekdays agree, with Sunday as 0.
      set_low16(ECX, static_cast<uint16_t>(now.tm_year + 1900));
      set_high8(EDX, static_cast<uint8_t>(now.tm_mon + 1));
      set_low8(EDX, static_cast<uint8_t>(now.tm_mday));
      set_low8(EAX, static_cast<uint8_t>(now.tm_wday));
      break;
    }
    case 0x2B:  // set date and set time change nothing
    case 0x2D:
      set_low8(EAX, 0);
      break;
    case 0x2C: {
      const std::tm now = local_now();
      set_high8(ECX, static_cast<uint8_t>(now.tm_hour));
      set_low8(ECX, static_cast<uint8_t>(now.tm_min));
      set_high8(EDX, static_cast<uint8_t>(now.tm_sec));
      // Hundredths come from the run-time clock, not from the wall clock used above: 12345 ms
      // gives 1234, then 34. They need not roll over together with the seconds.
      set_low8(EDX, static_cast<uint8_t>(static_cast<uint64_t>(runtime_ms() / 10.0) % 100));
      break;
    }
    case 0x2F:
      // 1Ah stored the address with the DS base already added, so DATA_SELECTOR must have base 0
      // for ES:EBX to point at the DTA.
      load_segment(SEG_ES, DATA_SELECTOR);
      reg(EBX) = dos_dta_address;
      break;
    case 0x30:  // DOS 5.00
      reg(EAX) = 5;
      reg(EBX) = 0;
      reg(ECX) = 0;
      break;
    case 0x33:
      set_low8(EDX, 0);
      break;
    case 0x35: {
      const PmVector& vector = g_pm_vectors[low8(EAX)];
      load_segment(SEG_ES, vector.selector);
      reg(EBX) = vector.offset;
      break;
    }
    case 0x36:  // free disk space: about 1 GiB, always
      // 64 sectors per cluster, 32767 free clusters and 512 bytes per sector make 1,073,709,056
      // bytes free; EDX is the total number of clusters.
      reg(EAX) = 64;
      reg(EBX) = 32767;
      reg(ECX) = 512;
      reg(EDX) = 65535;
      break;
    case 0x3B:  // change directory: the folder never changes
    case 0x49:  // free and resize memory: blocks are never given back
    case 0x4A:
      carry(false);
      break;
    case 0x3C:
    case 0x3D:
    case 0x5B:
      open_file(function);
      break;
    case 0x3E:
      close_file();
      break;
    case 0x3F:
      read_file();
      break;
    case 0x40:
      write_file();
      break;
    case 0x41: {
      // Only a host file can be deleted. If the pack has an entry of the same name, later opens
      // for reading find that entry again.
      char guest[GUEST_NAME_MAX + 1];
      read_guest_name(ds_address(EDX), guest);
      std::string host;
      // Never a folder: the host's call refuses one.
      if (!host_path_of(guest, host) || !platform_delete_file(host.c_str()))
        fail(DOS_FILE_NOT_FOUND);
      else
        carry(false);
      break;
    }
    case 0x42:
      seek_file();
      break;
    case 0x43: {
      char guest[GUEST_NAME_MAX + 1];
      read_guest_name(ds_address(EDX), guest);
      std::string host;
      // AL is not examined, so setting attributes succeeds without storing anything, and each
      // existing name reports 20h, archive.
      if (host_path_of(guest, host) && (host_exists(host) || pack_find(guest) >= 0)) {
        reg(ECX) = 0x20;
        carry(false);
      } else {
        fail(DOS_FILE_NOT_FOUND);
      }
      break;
    }
    case 0x44: {
      const uint8_t sub = low8(EAX);
      if (sub == 0x00) {
        const uint32_t handle = low16(EBX);
        const DosFileHandle* h = open_handle(handle);
        // Bit 7 of the device word marks a character device, by which programs tell a console from
        // a disk file.
        reg(EDX) = handle < 3 || (h && h->console) ? 0x80D3u : 0x0002u;
        carry(false);
      } else if (sub == 0x08) {
        reg(EAX) = 1;  // not removable
        carry(false);
      } else {
        fail(DOS_INVALID_FUNCTION);
      }
      break;
    }
    case 0x47: {
      // The folder goes to DS:ESI in DOS form, without a drive or a leading backslash.
      const uint32_t at = g_cpu.seg_base[SEG_DS] + reg(ESI);
      const char folder[4] = {'V', 'X', '9', '\0'};
      for (uint32_t i = 0; i < 4; ++i) mem_write8(at + i, static_cast<uint8_t>(folder[i]));
      carry(false);
      break;
    }
    case 0x48:
      allocate_memory();
      break;
    case 0x4C:
      log_message("program exit code %u\n", low8(EAX));
      // Ends the whole host process with AL as its exit code; exit does not return, so no break is
      // needed.
      std::exit(low8(EAX));
    case 0x4E:
      find_first();
      break;
    case 0x4F:
      find_next();
      break;
    case 0x56: {
      char old_guest[GUEST_NAME_MAX + 1], new_guest[GUEST_NAME_MAX + 1];
      read_guest_name(ds_address(EDX), old_guest);
      read_guest_name(g_cpu.seg_base[SEG_ES] + reg(EDI), new_guest);
      std::string old_host, new_host;
      // Both names must stay inside the working folder. The pack is not consulted, so only host
      // files can be renamed.
      if (!host_path_of(old_guest, old_host) || !host_path_of(new_guest, new_host)) {
        fail(DOS_PATH_NOT_FOUND);
      } else {
        carry(!platform_replace_file(old_host.c_str(), new_host.c_str()));
      }
      break;
    }
    case 0x57:
      // Each handle reports the same fixed time and date, and a request to set them is accepted
      // without effect.
      if (low8(EAX) == 0x00) {
        reg(ECX) = 0;
        reg(EDX) = 0x2100;
      }
      carry(false);
      break;
    case 0x62:
      reg(EBX) = PSP_SELECTOR;
      break;
    case 0xFF:  // DOS/4GW presence
      // The presence answer also clears GS, selector and base together so that the two agree;
      // other values of DX count as unhandled.
      if (low16(EDX) == 0x0078) {
        reg(EAX) = 0x4734FFFFu;
        g_cpu.seg_sel[SEG_GS] = 0;
        g_cpu.seg_base[SEG_GS] = 0;
      } else {
        unhandled(address);
      }
      break;
    default:
      unhandled(address);
      break;
  }
}
