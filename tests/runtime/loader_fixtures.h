// Small hand-built inputs for the pack reader and the LE loader: a data pack
// from a list of entries, and a bound DOS/4GW-style executable (extender MZ,
// stub MZ, LE header, tables, data pages) built from a description. Shared
// by the tests and the fuzz seed writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

inline void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b.at(at) = uint8_t(v);
  b.at(at + 1) = uint8_t(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = uint8_t(v >> (8 * i));
}
inline uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// ---- Data pack ------------------------------------------------------------------

struct PackFile {
  std::string name;  // stored as given (the setup program stores upper case)
  std::string bytes;
};

inline std::vector<uint8_t> make_pack(const std::vector<PackFile>& files) {
  std::vector<uint8_t> b(12 + 64 * files.size());
  std::memcpy(b.data(), "VX9PAK01", 8);
  put32(b, 8, uint32_t(files.size()));
  for (size_t i = 0; i < files.size(); ++i) {
    const size_t entry = 12 + 64 * i;
    std::memcpy(&b[entry], files[i].name.data(), files[i].name.size() < 55 ? files[i].name.size() : 55);
    put32(b, entry + 56, uint32_t(b.size()));
    put32(b, entry + 60, uint32_t(files[i].bytes.size()));
    b.insert(b.end(), files[i].bytes.begin(), files[i].bytes.end());
  }
  return b;
}

// ---- LE executable --------------------------------------------------------------

// The data pages' bytes: a pattern that differs from page to page, so a page
// taken from the wrong place shows.
inline uint8_t data_byte(size_t data_offset) {
  return uint8_t((uint32_t(data_offset) * 0x85EBCA77u + uint32_t(data_offset >> 6) * 0x9E3779B1u) >> 24);
}

// One fixup record; the target flags decide the widths of object and offset.
inline std::vector<uint8_t> fixup(uint8_t source_type, uint8_t target_flags, int16_t source_offset,
                                  uint16_t object, uint32_t target_offset) {
  std::vector<uint8_t> r = {source_type, target_flags, uint8_t(uint16_t(source_offset)),
                            uint8_t(uint16_t(source_offset) >> 8), uint8_t(object)};
  if (target_flags & 0x40) r.push_back(uint8_t(object >> 8));
  r.push_back(uint8_t(target_offset));
  r.push_back(uint8_t(target_offset >> 8));
  if (target_flags & 0x10) {
    r.push_back(uint8_t(target_offset >> 16));
    r.push_back(uint8_t(target_offset >> 24));
  }
  return r;
}

// Default: page size 40h; object 1 = pages 1-2 (page numbers 2 and 101h,
// the second only readable as a big-endian 24-bit number), object 2 = page 3
// (page number 1), the last page 10h bytes long; fixups of every accepted
// form, one crossing from page 1 into page 2, two with negative source offsets.
struct LeSpec {
  uint32_t page_size = 0x40;
  uint32_t page_count = 3;
  uint32_t last_page_bytes = 0x10;
  uint32_t object_count = 2;
  uint32_t first_page[2] = {1, 3};
  uint32_t object_pages[2] = {2, 1};
  std::vector<uint32_t> page_numbers = {2, 0x101, 1};
  std::vector<std::vector<uint8_t>> fixups = {
      // page 1 (object 1 at +0)
      []() {
        std::vector<uint8_t> page = fixup(0x07, 0x00, 0x0004, 2, 0x0010);   // 8-bit object, 16-bit offset
        const std::vector<uint8_t> b = fixup(0x07, 0x50, 0x003E, 1, 0x00012345);  // 16-bit object, 32-bit offset
        page.insert(page.end(), b.begin(), b.end());
        return page;
      }(),
      // page 2 (object 1 at +40h): the tail of the record that crosses in
      fixup(0x07, 0x50, -2, 1, 0x00012345),
      // page 3 (object 2 at +0): a tail with nothing before it, then one more
      []() {
        std::vector<uint8_t> page = fixup(0x07, 0x10, -2, 1, 0);
        const std::vector<uint8_t> b = fixup(0x07, 0x40, 0x0008, 2, 0x0004);
        page.insert(page.end(), b.begin(), b.end());
        return page;
      }(),
  };
  size_t data_bytes = 0x101 * 0x40;
};

// Where the parts of a built executable lie (file offsets).
struct LeFile {
  std::vector<uint8_t> bytes;
  uint32_t stub = 0;
  uint32_t le = 0;
  uint32_t object_table = 0;
  uint32_t page_table = 0;
  uint32_t fixup_pages = 0;
  uint32_t fixup_records = 0;
  uint32_t data = 0;
};

constexpr uint32_t kExtenderSize = 0x200;  // a leading extender MZ image, as in a bound executable
constexpr uint32_t kStubSize = 0x80;

inline LeFile make_le(const LeSpec& spec = LeSpec()) {
  LeFile f;
  f.stub = kExtenderSize;
  f.le = f.stub + kStubSize;
  f.object_table = f.le + 0xC4;
  f.page_table = f.object_table + 2 * 24;
  f.fixup_pages = f.page_table + uint32_t(4 * spec.page_numbers.size());
  f.fixup_records = f.fixup_pages + 4 * (spec.page_count + 1);
  size_t records = 0;
  for (const auto& page : spec.fixups) records += page.size();
  f.data = uint32_t((f.fixup_records + records + 0xFF) & ~size_t(0xFF));

  std::vector<uint8_t>& b = f.bytes;
  b.assign(f.data + spec.data_bytes, 0);
  // Extender image: an MZ header whose new-header pointer leads nowhere.
  b[0] = 'M';
  b[1] = 'Z';
  put32(b, 0x3C, 0x40);
  // Stub: an MZ header pointing at the LE header.
  b[f.stub] = 'M';
  b[f.stub + 1] = 'Z';
  put32(b, f.stub + 0x3C, f.le - f.stub);

  b[f.le] = 'L';
  b[f.le + 1] = 'E';
  put16(b, f.le + 0x08, 2);
  put16(b, f.le + 0x0A, 1);
  put32(b, f.le + 0x14, spec.page_count);
  put32(b, f.le + 0x28, spec.page_size);
  put32(b, f.le + 0x2C, spec.last_page_bytes);
  put32(b, f.le + 0x40, f.object_table - f.le);
  put32(b, f.le + 0x44, spec.object_count);
  put32(b, f.le + 0x48, f.page_table - f.le);
  put32(b, f.le + 0x68, f.fixup_pages - f.le);
  put32(b, f.le + 0x6C, f.fixup_records - f.le);
  put32(b, f.le + 0x80, f.data - f.stub);

  for (int o = 0; o < 2; ++o) {
    put32(b, f.object_table + 24 * o + 0x0C, spec.first_page[o]);
    put32(b, f.object_table + 24 * o + 0x10, spec.object_pages[o]);
  }
  for (size_t k = 0; k < spec.page_numbers.size(); ++k) {
    const uint32_t n = spec.page_numbers[k];
    b[f.page_table + 4 * k] = uint8_t(n >> 16);
    b[f.page_table + 4 * k + 1] = uint8_t(n >> 8);
    b[f.page_table + 4 * k + 2] = uint8_t(n);
  }
  uint32_t at = 0;
  for (uint32_t p = 0; p <= spec.page_count; ++p) {
    put32(b, f.fixup_pages + 4 * p, at);
    if (p < spec.fixups.size()) {
      std::memcpy(&b[f.fixup_records + at], spec.fixups[p].data(), spec.fixups[p].size());
      at += uint32_t(spec.fixups[p].size());
    }
  }
  for (size_t i = 0; i < spec.data_bytes; ++i) b[f.data + i] = data_byte(i);
  return f;
}

}  // namespace fixture
