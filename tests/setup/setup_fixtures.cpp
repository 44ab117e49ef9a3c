/*
 * Builds the inputs of the setup tests: a synthetic executable and game folder on disk, and zip
 * archives assembled in memory. Binary headers start as zero-filled strings, and the poke helpers
 * write little-endian fields into them, so a field that is not poked stays zero. For an archive,
 * stored_part or deflated_part first fixes payload, size and CRC; build_zip then lays the parts
 * out and notes the offset of each header, which lets a test alter bytes at known places.
 */
#include "setup_fixtures.h"

#include "support/test_env.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// The string must already reach at + 1, because indexing does not grow it. The low byte goes first
// on any host: 0x0102 is stored as 02 01.
void poke16(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// The first cast drops the upper half, so the low half lands first: 0x5D140 becomes 40 D1 05 00.
void poke32(std::string& bytes, size_t at, uint32_t value) {
  poke16(bytes, at, static_cast<uint16_t>(value));
  poke16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

uint32_t peek32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // Goes from the highest byte down. The cast to uint8_t keeps bytes from 0x80 up from being
  // sign-extended over the bits already gathered.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

std::string make_release_exe(uint32_t variant, bool le_ok) {
  std::string exe(1157222, '\0');
  uint32_t x = 0x12345678u + variant * 0x9E3779B9u;
  // The filler starts at 0x200, beyond all header fields poked below, and the fixed seed gives the
  // same bytes on every run for the same variant.
  for (size_t i = 0x200; i < exe.size(); ++i) {
    x = x * 1103515245u + 12345u;
    exe[i] = static_cast<char>(x >> 24);
  }
  exe[0] = 'M', exe[1] = 'Z';
  // The MZ field at 0x3C holds the file offset of the LE header; readers follow it to 0x80.
  poke32(exe, 0x3C, 0x80);
  const size_t le = 0x80;
  exe[le] = 'L', exe[le + 1] = 'E';
  poke16(exe, le + 8, 2);
  poke16(exe, le + 10, 1);
  poke32(exe, le + 0x18, 1);
  poke32(exe, le + 0x1C, 0x2CCF8);
  poke32(exe, le + 0x20, 2);
  // With le_ok false only this stack field differs, by 4; signatures, file size and filler stay
  // the same.
  poke32(exe, le + 0x24, le_ok ? 0x5D140 : 0x5D144);
  poke32(exe, le + 0x40, 0xC4);
  poke32(exe, le + 0x44, 2);
  return exe;
}

void put_file(const std::string& path, const std::string& bytes) {
  // The path is UTF-8 (on Windows too).
  std::filesystem::create_directories(std::filesystem::path(std::u8string(path.begin(), path.end())).parent_path());
  write_binary_file(path, bytes);
}

// Folders come into being only through put_file, so a count of 0 leaves GRAPHICS or SFX out
// altogether. Numbering starts at 0: two graphics are G0.GRA and G1.GRA.
void make_game_folder(const std::string& root, const std::string& exe, int graphics, int sounds) {
  put_file(root + "/VX9.EXE", exe);
  put_file(root + "/RM.DRV", std::string(1688, 'r'));
  put_file(root + "/SB16.DIG", std::string(2812, 's'));
  put_file(root + "/CMOS.VX9", "cmos");
  put_file(root + "/SAMPLES.DAT", std::string(5000, 'm'));
  put_file(root + "/LEGAL.GRA", "legal");
  for (int i = 0; i < graphics; ++i) put_file(root + "/GRAPHICS/G" + std::to_string(i) + ".GRA", "graphic" + std::to_string(i));
  for (int i = 0; i < sounds; ++i) put_file(root + "/SFX/S" + std::to_string(i) + ".RAW", "sound" + std::to_string(i));
}

std::string python3_path() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / "python3";
    std::error_code ec;
    // The error_code overload keeps a folder that cannot be examined from throwing, and the search
    // goes on. Empty PATH entries are skipped; the first match wins.
    if (!folder.empty() && std::filesystem::exists(candidate, ec)) return candidate.string();
  }
  return "";
}

std::string run_python(const std::string& script, const std::vector<std::string>& arguments) {
  const std::string python = python3_path();
  EXPECT_FALSE(python.empty()) << "python3 is needed for the zip fixtures";
  // With -c, the script sees the caller's arguments from sys.argv[1] on.
  std::vector<std::string> args = {"-c", script};
  args.insert(args.end(), arguments.begin(), arguments.end());
  const ProcessResult result = run_process(python, args);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  return result.output;
}

namespace {

uint32_t crc_of(const std::string& data) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace

ZipPart stored_part(const std::string& name, const std::string& data) {
  return ZipPart{name, data, 0, static_cast<uint32_t>(data.size()), crc_of(data)};
}

ZipPart deflated_part(const std::string& name, const std::string& data) {
  z_stream stream{};
  // Negative window bits give raw deflate data without the zlib header and trailer, as zip method
  // 8 requires.
  deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound leaves room for the whole result, so the single deflate call with Z_FINISH can
  // complete; the string is then cut to total_out.
  std::string out(deflateBound(&stream, data.size()) + 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  // Size and CRC describe the input, not the compressed bytes.
  return ZipPart{name, out, 8, static_cast<uint32_t>(data.size()), crc_of(data)};
}

size_t ZipLayout::index_of(const std::string& name) const {
  const auto found = std::find(names.begin(), names.end(), name);
  EXPECT_NE(found, names.end()) << name;
  // For duplicate names the first part counts. After a recorded failure, 0 lets the caller go on.
  return found == names.end() ? 0 : static_cast<size_t>(found - names.begin());
}

// Values of a part are written as given, without comparison to its payload, so a hand-made ZipPart
// can carry a wrong size or CRC.
ZipLayout build_zip(const std::vector<ZipPart>& parts, const std::string& comment) {
  ZipLayout zip;
  std::string& b = zip.bytes;
  for (const ZipPart& part : parts) {
    zip.names.push_back(part.name);
    // Taken before the header is appended, so it is the header's own offset. A first part named
    // "a" with 3 payload bytes puts the second header at 30 + 1 + 3 = 34.
    zip.local_headers.push_back(b.size());
    std::string header(30, '\0');
    poke32(header, 0, 0x04034B50);
    poke16(header, 4, 20);
    poke16(header, 8, part.method);
    poke32(header, 14, part.crc);
    poke32(header, 18, static_cast<uint32_t>(part.payload.size()));
    poke32(header, 22, part.size);
    poke16(header, 26, static_cast<uint16_t>(part.name.size()));
    b += header + part.name + part.payload;
  }
  const size_t directory = b.size();
  for (size_t i = 0; i < parts.size(); ++i) {
    zip.central_records.push_back(b.size());
    std::string record(46, '\0');
    poke32(record, 0, 0x02014B50);
    poke16(record, 10, parts[i].method);
    poke32(record, 16, parts[i].crc);
    poke32(record, 20, static_cast<uint32_t>(parts[i].payload.size()));
    poke32(record, 24, parts[i].size);
    poke16(record, 28, static_cast<uint16_t>(parts[i].name.size()));
    // Points back to the local header of the same part; both loops must therefore run in the same
    // order.
    poke32(record, 42, static_cast<uint32_t>(zip.local_headers[i]));
    b += record + parts[i].name;
  }
  zip.end_record = b.size();
  std::string end(22, '\0');
  poke32(end, 0, 0x06054B50);
  poke16(end, 8, static_cast<uint16_t>(parts.size()));
  poke16(end, 10, static_cast<uint16_t>(parts.size()));
  // Both positions were taken before the end record is appended, so the difference covers exactly
  // the central records.
  poke32(end, 12, static_cast<uint32_t>(zip.end_record - directory));
  poke32(end, 16, static_cast<uint32_t>(directory));
  // Must match the comment appended below, since readers find the end record by searching back
  // from the end of the file.
  poke16(end, 20, static_cast<uint16_t>(comment.size()));
  b += end + comment;
  return zip;
}

ZipLayout build_game_zip(const std::string& exe, const std::vector<ZipPart>& extra) {
  std::vector<ZipPart> parts = {
      stored_part("Zarnok/VX9.EXE", exe), stored_part("Zarnok/RM.DRV", std::string(1688, 'r')),
      stored_part("Zarnok/SB16.DIG", std::string(2812, 's')), stored_part("Zarnok/CMOS.VX9", "cmos"),
      deflated_part("Zarnok/SAMPLES.DAT", std::string(5000, 'm') + "samples"),
      stored_part("Zarnok/LEGAL.GRA", "legal"), stored_part("Zarnok/GRAPHICS/A.GRA", "graphic a"),
      deflated_part("Zarnok/GRAPHICS/B.GRA", std::string(3000, 'b')), stored_part("Zarnok/SFX/S.RAW", "sound s")};
  // An extra part with a name already used is added, not substituted, and index_of still finds the
  // earlier one.
  parts.insert(parts.end(), extra.begin(), extra.end());
  return build_zip(parts);
}

void patch_file(const std::string& path, size_t at, const std::string& bytes) {
  // Opening for both reading and writing keeps the existing content; writing alone would truncate
  // it.
  std::fstream file(std::filesystem::path(std::u8string(path.begin(), path.end())),
                    std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(file.is_open()) << path;
  file.seekp(static_cast<std::streamoff>(at));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << path;
}

std::vector<std::string> listing_of(const SourceSet& set) {
  std::vector<std::string> lines;
  for (const SourceEntry& entry : set.entries) lines.push_back(std::string(entry.name) + " " + std::to_string(entry.size));
  // Makes comparisons independent of the scan order. Lines sort as text, so "A 10" comes before "A
  // 9".
  std::sort(lines.begin(), lines.end());
  return lines;
}
