/*
 * Holds one data pack in memory and finds files in it by name. pack_read loads the bytes from disk
 * and pack_use_bytes copies them from a buffer; both hand them to install, which accepts them only
 * after pack_check has verified the directory. Lookups normalize the requested path and compare it
 * with each directory name in turn. Entries point straight into the pack's bytes, so they become
 * invalid when another pack is installed, even if that one is rejected. There is no locking around
 * the shared pack.
 */
#include "runtime/pack.h"

#include "platform/platform.h"
#include "runtime/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The program's pack: bytes owned here, kept for the whole run.
uint8_t* g_pack_bytes = nullptr;
// Describes g_pack_bytes and is changed together with it; a default view means that no pack is
// loaded.
PackView g_pack;

// Assembled byte by byte, so it needs no alignment and does not depend on the host's byte order.
uint32_t read_le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Does not check index, which must be below the pack's count.
const uint8_t* directory_entry(const PackView& pack, uint32_t index) {
  return pack.bytes + PACK_HEADER_SIZE + size_t(index) * PACK_DIR_ENTRY_SIZE;
}

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Replaces the program's pack with a checked copy; frees the old one.
bool install(uint8_t* owned, size_t size) {
  // Takes ownership of the buffer whatever the outcome: it becomes the pack or is freed here. A
  // rejected buffer still removes the previous pack.
  const PackCheck check = pack_check(owned, size);
  if (check.status == PACK_DAMAGED) log_message("data pack damaged: %s\n", check.reason);
  std::free(g_pack_bytes);
  g_pack_bytes = nullptr;
  g_pack = PackView();
  if (check.status != PACK_OK) {
    std::free(owned);
    return false;
  }
  g_pack_bytes = owned;
  g_pack.bytes = owned;
  g_pack.size = size;
  g_pack.count = check.count;
  log_message("data pack: %u files\n", check.count);
  return true;
}

}  // namespace

PackCheck pack_check(const uint8_t* bytes, size_t size) {
  PackCheck check;
  if (!bytes || size < PACK_HEADER_SIZE || std::memcmp(bytes, PACK_MAGIC, sizeof PACK_MAGIC) != 0)
    return check;
  check.count = read_le32(bytes + 8);
  // Stays damaged until every entry has passed, so each early return below reports a failure.
  check.status = PACK_DAMAGED;
  // Sizes in 64 bits: a count near 2^32 must not wrap the directory's extent.
  const uint64_t directory_end = PACK_HEADER_SIZE + uint64_t(check.count) * PACK_DIR_ENTRY_SIZE;
  if (directory_end > size) {
    format_text(check.reason, sizeof check.reason,
                "directory of %u entries reaches past the end of the file", check.count);
    return check;
  }
  const PackView view{bytes, size, check.count};
  for (uint32_t i = 0; i < check.count; ++i) {
    const uint8_t* entry = directory_entry(view, i);
    // Must precede other uses of the name: the message below prints it with %s and pack_find_in
    // compares it with strcmp, and both need the ending zero.
    if (!std::memchr(entry, 0, PACK_NAME_SIZE)) {
      format_text(check.reason, sizeof check.reason, "entry %u has an unterminated name", i);
      return check;
    }
    // Widened to 64 bits so the sum cannot wrap: offset 0xFFFFFFF0 with length 0x20 would become
    // 0x10 in 32 bits and pass the check.
    const uint64_t offset = read_le32(entry + 56);
    const uint64_t length = read_le32(entry + 60);
    if (offset + length > size) {
      format_text(check.reason, sizeof check.reason,
                  "entry %u (%s) reaches past the end of the file", i,
                  reinterpret_cast<const char*>(entry));
      return check;
    }
  }
  check.status = PACK_OK;
  return check;
}

// Copies nothing and checks nothing; it relies on an index below count and on a pack that
// pack_check has accepted.
PackEntry pack_entry_of(const PackView& pack, uint32_t index) {
  const uint8_t* entry = directory_entry(pack, index);
  return PackEntry{reinterpret_cast<const char*>(entry), pack.bytes + read_le32(entry + 56),
                   read_le32(entry + 60)};
}

// Drops a drive letter and leading separators or "./", then upper-cases and turns backslashes into
// slashes: "C:\.\data\a.bin" becomes "DATA/A.BIN". A ".." or an inner "." is kept. out must hold
// PACK_NORMALIZED_NAME_SIZE bytes; longer names are cut.
void pack_normalize_name(const char* path, char* out) {
  const char* p = path;
  if (p[0] != 0 && p[1] == ':') p += 2;  // drive letter
  for (;;) {
    if (is_separator(p[0])) {
      ++p;
    } else if (p[0] == '.' && is_separator(p[1])) {
      p += 2;
    } else {
      break;
    }
  }
  size_t n = 0;
  for (; *p && n < PACK_NORMALIZED_NAME_SIZE - 1; ++p) out[n++] = *p == '\\' ? '/' : ascii_upper(*p);
  out[n] = 0;
}

int32_t pack_find_in(const PackView& pack, const char* path) {
  if (!pack.bytes || pack.count == 0) return -1;
  char name[PACK_NORMALIZED_NAME_SIZE];
  pack_normalize_name(path, name);
  // The first match wins when names repeat. Only the request is normalized, so a directory name
  // stored in lower case or with backslashes is not found. The upper limit keeps the index within
  // int32_t.
  for (uint32_t i = 0; i < pack.count && i <= 0x7FFFFFFFu; ++i) {
    if (std::strcmp(reinterpret_cast<const char*>(directory_entry(pack, i)), name) == 0)
      return int32_t(i);
  }
  return -1;
}

bool pack_read(const char* folder) {
  char path[1100];
  // An unreadable working folder leaves the pack to the current folder.
  if (folder && *folder) {
    format_text(path, sizeof path, "%s/vx9data.pak", folder);
  } else {
    format_text(path, sizeof path, "vx9data.pak");
  }
  FILE* file = platform_open_file(path, "rb");
  // Failures up to the end of the read return without touching the current pack; only install
  // replaces it.
  if (!file) return false;
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return false;
  }
  const size_t size = size_t(length);
  // malloc(0) may return null, which would look like a lack of memory, so an empty file still gets
  // one byte and is left for pack_check to reject.
  uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (!bytes) {
    std::fclose(file);
    return false;
  }
  const size_t got = std::fread(bytes, 1, size, file);
  std::fclose(file);
  if (got != size) {
    std::free(bytes);
    return false;
  }
  return install(bytes, size);
}

bool pack_use_bytes(const uint8_t* bytes, size_t size) {
  uint8_t* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (!copy) return false;
  // The caller keeps its own buffer; the pack lives in the copy.
  if (size) std::memcpy(copy, bytes, size);
  return install(copy, size);
}

// Refers to the record that install updates in place, so a kept reference shows the new pack after
// a change.
const PackView& pack_current() { return g_pack; }

int32_t pack_find(const char* path) { return pack_find_in(g_pack, path); }

uint32_t pack_entry_count() { return g_pack.count; }

PackEntry pack_entry(uint32_t index) { return pack_entry_of(g_pack, index); }
