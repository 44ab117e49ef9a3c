/*
 * Loads the guest's LE executable into guest memory. le_load_vx9 takes the bytes from the pack or
 * the current folder, and le_load_image finds the header, copies the pages of both objects to
 * their fixed addresses and then applies the fixups. The pages must come first: fixups overwrite
 * dwords inside them and rely on the homes table that the page pass fills. le_load_image reports
 * problems through its result, and le_load_vx9 turns them into a fatal error.
 */
#include "runtime/le_loader.h"

#include "platform/platform.h"
#include "runtime/cpu.h"
#include "runtime/dos_paths.h"
#include "runtime/log.h"
#include "runtime/pack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

constexpr const char* kExecutableName = "VX9.EXE";

// LE header fields, as offsets from the "LE" signature.
constexpr uint32_t LE_PROCESSOR = 0x08;        // 2: 80386
constexpr uint32_t LE_TARGET_SYSTEM = 0x0A;    // 1: the extender's 32-bit flat model
constexpr uint32_t LE_PAGE_COUNT = 0x14;
constexpr uint32_t LE_PAGE_SIZE = 0x28;
constexpr uint32_t LE_LAST_PAGE_BYTES = 0x2C;
constexpr uint32_t LE_OBJECT_TABLE = 0x40;
constexpr uint32_t LE_OBJECT_COUNT_FIELD = 0x44;
constexpr uint32_t LE_OBJECT_PAGE_TABLE = 0x48;
constexpr uint32_t LE_FIXUP_PAGE_TABLE = 0x68;
constexpr uint32_t LE_FIXUP_RECORD_TABLE = 0x6C;
constexpr uint32_t LE_DATA_PAGES = 0x80;
constexpr uint32_t LE_HEADER_FIELDS_END = 0x84;

constexpr uint32_t OBJECT_ENTRY_SIZE = 24;
constexpr uint32_t OBJECT_FIRST_PAGE = 0x0C;
constexpr uint32_t OBJECT_PAGE_COUNT = 0x10;

// Fixup record bits.
constexpr uint8_t FIXUP_SOURCE_MASK = 0x0F;
constexpr uint8_t FIXUP_SOURCE_OFFSET32 = 0x07;
constexpr uint8_t FIXUP_SOURCE_LIST = 0x20;
// This bit and the next are tested in a record's second byte, the target flags; the source bits
// above belong to its first byte.
constexpr uint8_t FIXUP_OBJECT16 = 0x40;
constexpr uint8_t FIXUP_TARGET32 = 0x10;

// Indexed by object number, which starts at 1 in the file; entry 0 is a filler.
constexpr uint32_t kLoadAddress[3] = {0, LE_OBJECT1_ADDRESS, LE_OBJECT2_ADDRESS};

// Built byte by byte, so neither the host's byte order nor the alignment of the pointer matters.
uint16_t read_le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t read_le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void write_le32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// True when count bytes from offset lie inside a file of size bytes.
bool inside(uint64_t offset, uint64_t count, size_t size) {
  // Subtracting after the first test avoids offset + count, which could wrap for large values from
  // the file.
  return offset <= size && count <= size - offset;
}

// What each page (1 to 1023) belongs to, for the fixups.
struct PageHome {
  uint8_t object;   // 1 or 2; 0: no object holds the page
  uint32_t offset;  // the page's offset within its object
};

// Takes the result by value and keeps what was already found, such as header_offset, for the
// caller.
LeLoadResult fail(LeLoadResult result, LeStatus status, uint32_t detail = 0) {
  result.status = status;
  result.detail = detail;
  return result;
}

// Opens name in the current folder. DOS names carry no case: on hosts with
// case-sensitive names any spelling of the name serves, the exact one first.
FILE* open_guest_file(const char* name) {
  // On a case-sensitive host a file of any letter case is used.
  return platform_open_file(dos_host_lookup(name).c_str(), "rb");
}

void write_image_dump() {
  const char* path = platform_environment("VX9_DUMPIMG");
  if (!path) return;
  FILE* file = platform_open_file(path, "wb");
  if (!file) {
    log_message("VX9_DUMPIMG: cannot create %s\n", path);
    return;
  }
  const size_t written = std::fwrite(guest_ptr(0), 1, LE_DUMP_SIZE, file);
  // fclose is checked too, since buffered data may fail to reach the disk only at that point.
  if (std::fclose(file) != 0 || written != LE_DUMP_SIZE)
    log_message("VX9_DUMPIMG: cannot write %s\n", path);
}

}  // namespace

// The letters alone could turn up by chance in the code before the header, so the two zero bytes,
// processor and target system must match as well. 0 means not found.
uint32_t le_find_header(const uint8_t* file, size_t size) {
  if (size <= 12) return 0;
  for (size_t i = 0; i + 13 <= size; ++i) {
    const uint8_t* p = file + i;
    if (p[0] == 'L' && p[1] == 'E' && p[2] == 0 && p[3] == 0 && read_le16(p + LE_PROCESSOR) == 2 &&
        read_le16(p + LE_TARGET_SYSTEM) == 1) {
      return i <= 0xFFFFFFFFu ? uint32_t(i) : 0;
    }
  }
  return 0;
}

// Looks for the MZ header whose dword at 3Ch, added to its own position, leads to the LE header:
// an MZ at 2000h holding 500h matches a header at 2500h. The last match wins, and 0 is returned
// when there is none.
uint32_t le_find_stub_base(const uint8_t* file, size_t size, uint32_t header_offset) {
  uint32_t base = 0;
  for (uint32_t j = 0; j < header_offset && uint64_t(j) + 64 < size; ++j) {
    if (file[j] == 'M' && file[j + 1] == 'Z' &&
        uint64_t(read_le32(file + j + 0x3C)) + j == header_offset) {
      base = j;
    }
  }
  return base;
}

// Pages are copied before the fixups are checked, so a failed load can leave part of the image in
// memory.
LeLoadResult le_load_image(const uint8_t* file, size_t size, uint8_t* memory, size_t memory_size) {
  LeLoadResult result;
  const uint32_t h = le_find_header(file, size);
  if (h == 0 || !inside(h, LE_HEADER_FIELDS_END, size)) return fail(result, LE_NO_HEADER);
  result.header_offset = h;
  result.stub_base = le_find_stub_base(file, size, h);

  const uint8_t* header = file + h;
  const uint32_t object_count = read_le32(header + LE_OBJECT_COUNT_FIELD);
  if (object_count != 2) return fail(result, LE_OBJECT_COUNT, object_count);

  const uint32_t page_count = read_le32(header + LE_PAGE_COUNT);
  const uint64_t page_size = read_le32(header + LE_PAGE_SIZE);
  const uint32_t last_page_bytes = read_le32(header + LE_LAST_PAGE_BYTES);
  const uint64_t object_table = uint64_t(h) + read_le32(header + LE_OBJECT_TABLE);
  const uint64_t page_table = uint64_t(h) + read_le32(header + LE_OBJECT_PAGE_TABLE);
  const uint64_t fixup_pages = uint64_t(h) + read_le32(header + LE_FIXUP_PAGE_TABLE);
  const uint64_t fixup_records = uint64_t(h) + read_le32(header + LE_FIXUP_RECORD_TABLE);
  // The tables above are relative to the LE header, but the page data is relative to the stub's MZ
  // header. Sums are 64-bit so that two 32-bit fields cannot wrap.
  const uint64_t data_pages = uint64_t(result.stub_base) + read_le32(header + LE_DATA_PAGES);
  if (!inside(object_table, 2 * OBJECT_ENTRY_SIZE, size)) return fail(result, LE_NO_HEADER);

  // Pages, object by object; a page cut short by the end of the file loads
  // what there is.
  PageHome homes[LE_MAX_FIXUP_PAGES + 1] = {};
  for (uint8_t object = 1; object <= 2; ++object) {
    const uint8_t* entry = file + object_table + (object - 1) * OBJECT_ENTRY_SIZE;
    const uint64_t first = read_le32(entry + OBJECT_FIRST_PAGE);
    const uint64_t count = read_le32(entry + OBJECT_PAGE_COUNT);
    if (count == 0) continue;
    // Page table entries are 4 bytes each and numbered from 1, hence first - 1.
    if (first == 0 || !inside(page_table + (first - 1) * 4, count * 4, size))
      return fail(result, LE_NO_HEADER);
    for (uint64_t k = first; k < first + count; ++k) {
      const uint8_t* page_entry = file + page_table + (k - 1) * 4;
      // The page number is stored high byte first, unlike the other fields: 00 01 02 is page 258.
      // It also starts at 1, so 0 is refused before number - 1 is used.
      const uint32_t number = uint32_t(page_entry[0]) << 16 | uint32_t(page_entry[1]) << 8 | page_entry[2];
      if (number == 0) return fail(result, LE_NO_HEADER);
      const uint64_t source = data_pages + (number - 1) * page_size;
      // Only the last page of the whole file has its own length; the others are full.
      uint64_t bytes = k == page_count ? last_page_bytes : page_size;
      const uint64_t offset = (k - first) * page_size;
      const uint64_t target = kLoadAddress[object] + offset;
      if (bytes > 0) {
        if (source >= size) return fail(result, LE_NO_HEADER);
        if (bytes > size - source) bytes = size - source;
      }
      if (target > memory_size || bytes > memory_size - target) return fail(result, LE_NO_HEADER);
      if (bytes) std::memcpy(memory + target, file + source, size_t(bytes));
      // Pages beyond the limit are loaded but not recorded, because the fixup pass stops at the
      // same limit.
      if (k <= LE_MAX_FIXUP_PAGES) homes[k] = PageHome{object, uint32_t(offset)};
    }
  }

  // Fixups of pages 1 to 1023, record by record.
  const uint32_t fixup_page_count = page_count < LE_MAX_FIXUP_PAGES ? page_count : LE_MAX_FIXUP_PAGES;
  // The table has one entry more than there are pages, as each page's records end where the next
  // page's begin.
  if (fixup_page_count > 0 && !inside(fixup_pages, (uint64_t(fixup_page_count) + 1) * 4, size))
    return fail(result, LE_NO_HEADER);
  for (uint32_t page = 1; page <= fixup_page_count; ++page) {
    uint64_t at = fixup_records + read_le32(file + fixup_pages + (page - 1) * 4);
    const uint64_t end = fixup_records + read_le32(file + fixup_pages + page * 4);
    if (at > end || end > size) return fail(result, LE_NO_HEADER);
    if (at == end) continue;
    const PageHome home = homes[page];
    // A page with fixups that belongs to neither object has no address to patch.
    if (home.object == 0) return fail(result, LE_NO_HEADER);
    while (at < end) {
      const uint8_t source_type = file[at];
      if (source_type & FIXUP_SOURCE_LIST) return fail(result, LE_FIXUP_LIST);
      if ((source_type & FIXUP_SOURCE_MASK) != FIXUP_SOURCE_OFFSET32)
        return fail(result, LE_FIXUP_TYPE, source_type);
      // The length is checked in two steps, since the flags in the second byte decide it. A record
      // takes from 4 + 1 + 2 = 7 to 4 + 2 + 4 = 10 bytes.
      if (end - at < 2) return fail(result, LE_NO_HEADER);
      const uint8_t target_flags = file[at + 1];
      const uint64_t object_bytes = (target_flags & FIXUP_OBJECT16) ? 2 : 1;
      const uint64_t offset_bytes = (target_flags & FIXUP_TARGET32) ? 4 : 2;
      if (end - at < 4 + object_bytes + offset_bytes) return fail(result, LE_NO_HEADER);
      const uint8_t* record = file + at;
      // Signed, because a dword may begin on the page before. For a page at object offset 1000h,
      // FFFEh is -2 and gives position 0FFEh, so the dword crosses the page boundary.
      const int16_t source_offset = int16_t(read_le16(record + 2));
      const uint32_t target_object = object_bytes == 2 ? read_le16(record + 4) : record[4];
      const uint32_t target_offset = offset_bytes == 4 ? read_le32(record + 4 + object_bytes)
                                                       : read_le16(record + 4 + object_bytes);
      if (target_object != 1 && target_object != 2) return fail(result, LE_FIXUP_TYPE, source_type);
      // Advances before the skip below; otherwise a skipped record would be read again forever.
      // Skipped records are still counted.
      at += 4 + object_bytes + offset_bytes;
      ++result.fixup_count;

      // A negative position is the tail of a fixup that starts on the page
      // before; that page's record already wrote all four bytes.
      const int64_t position = int64_t(source_offset) + int64_t(home.offset);
      if (position < 0) continue;
      const uint64_t address = uint64_t(kLoadAddress[home.object]) + uint64_t(position);
      if (address > memory_size || 4 > memory_size - address) return fail(result, LE_NO_HEADER);
      // Replaces the dword instead of adding to it: a target of object 2, offset 1234h, stores
      // LE_OBJECT2_ADDRESS + 1234h.
      write_le32(memory + (address & GUEST_ADDRESS_MASK), kLoadAddress[target_object] + target_offset);
    }
  }
  result.status = LE_OK;
  return result;
}

// The meaning of detail depends on the status: the object count for LE_OBJECT_COUNT, the record's
// source type byte for LE_FIXUP_TYPE.
void le_failure_text(const LeLoadResult& result, char* text, size_t text_size) {
  switch (result.status) {
    case LE_OK:
      format_text(text, text_size, "%s", "");
      break;
    case LE_NO_HEADER:
      format_text(text, text_size, "%s: no LE header (not the DOS/4GW VX9.EXE?)", kExecutableName);
      break;
    case LE_OBJECT_COUNT:
      format_text(text, text_size, "unexpected object count %u - different VX9.EXE version?", result.detail);
      break;
    case LE_FIXUP_LIST:
      format_text(text, text_size, "fixup list form not supported");
      break;
    case LE_FIXUP_TYPE:
      format_text(text, text_size, "unexpected fixup type %02X", result.detail);
      break;
  }
}

void le_load_vx9() {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  // Stays null when the bytes come from the pack, whose memory is not freed here; the free at the
  // end then does nothing.
  uint8_t* owned = nullptr;
  const int32_t index = pack_find(kExecutableName);
  if (index >= 0) {
    const PackEntry entry = pack_entry(uint32_t(index));
    bytes = entry.data;
    size = entry.length;
  } else {
    FILE* file = open_guest_file(kExecutableName);
    if (!file) fatal_error("Game data not found.\n\nKeep vx9data.pak in the same folder as VX9.exe.");
    // Starting at -1 lets a failed seek and a failed ftell end in the same error.
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) fatal_error("read %s", kExecutableName);
    size = size_t(length);
    // malloc(0) may return null, so an empty file gets one byte and is reported as having no LE
    // header, not as out of memory.
    owned = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (!owned) fatal_error("out of memory");
    if (std::fread(owned, 1, size, file) != size) fatal_error("read %s", kExecutableName);
    std::fclose(file);
    bytes = owned;
  }

  const LeLoadResult result = le_load_image(bytes, size, g_cpu.mem, GUEST_MEMORY_SIZE);
  if (result.status != LE_OK) {
    char text[256];
    le_failure_text(result, text, sizeof text);
    fatal_error("%s", text);
  }
  log_message("loaded %s: LE at %X, %u fixups\n", kExecutableName, result.header_offset, result.fixup_count);
  std::free(owned);
  // Runs after the fixups, so the dump shows the image with its addresses already filled in.
  write_image_dump();
}
