/*
 * Builds small data packs in memory and checks how the runtime turns game paths into entry names,
 * finds entries, rejects bad files and reads a pack from a folder. The first tests work on a
 * PackView over bytes the test owns, obtained by passing pack_check first. The last one goes
 * through pack_read, which keeps its result in state shared with pack_find, pack_entry and
 * pack_entry_count, so its steps depend on their order.
 */
#include "runtime/pack.h"
#include "tests/runtime/loader_fixtures.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using fixture::make_pack;
using fixture::put32;

// The buffer starts full of 'z', so a result that lacks its terminator shows up as trailing
// letters instead of passing on memory that happened to be zero.
std::string normalized(const char* path) {
  char out[PACK_NORMALIZED_NAME_SIZE];
  std::memset(out, 'z', sizeof out);
  pack_normalize_name(path, out);
  return out;
}

// The view points into the caller's vector, which must outlive it and stay unchanged. A failed
// check is recorded but doesn't stop the test, so the view is returned even then.
PackView view_of(const std::vector<uint8_t>& bytes) {
  const PackCheck check = pack_check(bytes.data(), bytes.size());
  EXPECT_EQ(check.status, PACK_OK) << check.reason;
  return PackView{bytes.data(), bytes.size(), check.count};
}

TEST(PackNames, NormalizedLikeTheSetupProgramStoresThem) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\GRAPHICS\\FOO.GRA", "GRAPHICS/FOO.GRA"},
      {".\\sfx/a.raw", "SFX/A.RAW"},
      {"\\\\x", "X"},
      {"a\\..\\b", "A/../B"},
      {"c:/./.\\./x.dat", "X.DAT"},   // drive, then any mix of separators and "./"
      {"a//b/./c", "A//B/./C"},        // later parts are copied as they are
      {"..\\x", "../X"},               // ".." is no "./" pair
      {"C:", ""},
      {"", ""},
      {"k", "K"},
      {"\xE4.txt", "\xE4.TXT"},        // only ASCII letters change case
  };
  for (const auto& c : cases) EXPECT_EQ(normalized(c.path), c.name) << c.path;

  // A 700-letter path is cut to 511 letters plus the terminator instead of running past the
  // buffer.
  const std::string long_path(700, 'q');
  EXPECT_EQ(normalized(long_path.c_str()), std::string(511, 'Q'));
}

// Names may occur twice: a search returns the lowest index, here 0, while the duplicate at 2 can
// still be read by index. A match needs the whole name, so neither the prefix "SFX" nor the longer
// "SFX/A.RAW2" is found.
TEST(PackFind, FirstMatchingEntry) {
  const std::vector<uint8_t> bytes =
      make_pack({{"SFX/A.RAW", "one"}, {"VX9.EXE", "two"}, {"SFX/A.RAW", "three"}, {"CMOS.VX9", ""}});
  const PackView pack = view_of(bytes);
  EXPECT_EQ(pack.count, 4u);
  EXPECT_EQ(pack_find_in(pack, "c:\\sfx\\a.raw"), 0);
  EXPECT_EQ(pack_find_in(pack, "vx9.exe"), 1);
  EXPECT_EQ(pack_find_in(pack, "cmos.vx9"), 3);
  EXPECT_EQ(pack_find_in(pack, "SFX"), -1);
  EXPECT_EQ(pack_find_in(pack, "SFX/A.RAW2"), -1);

  const PackEntry entry = pack_entry_of(pack, 2);
  EXPECT_STREQ(entry.name, "SFX/A.RAW");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data), entry.length), "three");
  EXPECT_EQ(pack_entry_of(pack, 3).length, 0u);

  const std::vector<uint8_t> empty = make_pack({});
  EXPECT_EQ(pack_find_in(view_of(empty), "VX9.EXE"), -1);
  EXPECT_EQ(pack_find_in(PackView(), "VX9.EXE"), -1);
}

TEST(PackCheck, DamagedAndForeignPacks) {
  const std::vector<uint8_t> good = make_pack({{"A.DAT", "abcd"}, {"B.DAT", "efgh"}});
  // A pack has a 12-byte header (8 bytes of magic, then the count at 8) followed by 64-byte
  // entries: name at 0, offset at 56, length at 60. Entry 1 thus starts at byte 76.
  const size_t entry1 = 12 + 64;
  // Each change spoils a fresh copy of the good pack. In the wrapping case 0xFFFFFFF0 + 0x20 is
  // 0x10 in 32 bits, which would seem to lie inside the file, so the sum must not be taken in 32
  // bits. An offset equal to the file size is damage with length 4 but fine with length 0.
  const struct {
    const char* what;
    void (*change)(std::vector<uint8_t>&);
    PackStatus status;
  } cases[] = {
      {"good", [](std::vector<uint8_t>&) {}, PACK_OK},
      {"empty file", [](std::vector<uint8_t>& b) { b.clear(); }, PACK_NOT_A_PACK},
      {"11 bytes", [](std::vector<uint8_t>& b) { b.resize(11); }, PACK_NOT_A_PACK},
      {"wrong magic", [](std::vector<uint8_t>& b) { b[7] = '2'; }, PACK_NOT_A_PACK},
      {"huge count", [](std::vector<uint8_t>& b) { put32(b, 8, 0xFFFFFFFFu); }, PACK_DAMAGED},
      {"count one too many", [](std::vector<uint8_t>& b) { put32(b, 8, 3); b.resize(12 + 64 * 3 - 1); },
       PACK_DAMAGED},
      {"offset past the end", [](std::vector<uint8_t>& b) { put32(b, entry1 + 56, uint32_t(b.size())); },
       PACK_DAMAGED},
      {"length past the end", [](std::vector<uint8_t>& b) { put32(b, entry1 + 60, 5); }, PACK_DAMAGED},
      {"offset and length wrap 32 bits",
       [](std::vector<uint8_t>& b) { put32(b, entry1 + 56, 0xFFFFFFF0u); put32(b, entry1 + 60, 0x20); },
       PACK_DAMAGED},
      {"unterminated name", [](std::vector<uint8_t>& b) { std::memset(&b[entry1], 'N', 56); }, PACK_DAMAGED},
      {"empty entry at the very end", [](std::vector<uint8_t>& b) { put32(b, entry1 + 56, uint32_t(b.size()));
                                                                    put32(b, entry1 + 60, 0); },
       PACK_OK},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.change(bytes);
    // Clearing or shrinking a vector keeps its capacity; giving that up lets a memory checker
    // notice reads past the new end.
    bytes.shrink_to_fit();
    const PackCheck check = pack_check(bytes.data(), bytes.size());
    EXPECT_EQ(check.status, c.status) << c.what;
    if (check.status == PACK_DAMAGED) {
      EXPECT_NE(check.reason[0], 0) << c.what;
    }
  }

  // Cut anywhere, the pack is either foreign (no full header) or damaged.
  for (size_t length = 0; length < good.size(); ++length) {
    // Below 12 bytes the header is incomplete. From 12 to 139 the table of two entries, which ends
    // at 140, doesn't fit; longer cuts lose entry data.
    const std::vector<uint8_t> cut(good.begin(), good.begin() + length);
    EXPECT_EQ(pack_check(cut.data(), cut.size()).status, length < 12 ? PACK_NOT_A_PACK : PACK_DAMAGED)
        << length;
  }
}

TEST(PackRead, FromTheFolderWithItsLogLines) {
  TempFolder folder;
  const std::string path = folder.file("vx9data.pak");
  // Captures stderr around the one call, so each step compares just the log lines of its own read.
  auto read = [&](std::string* log) {
    testing::internal::CaptureStderr();
    const bool used = pack_read(folder.path().c_str());
    *log = testing::internal::GetCapturedStderr();
    return used;
  };
  std::string log;

  EXPECT_FALSE(read(&log));  // no file
  EXPECT_EQ(log, "");
  EXPECT_EQ(pack_find("A.DAT"), -1);

  const std::vector<uint8_t> good = make_pack({{"A.DAT", "abcd"}, {"DIR/B.DAT", "efgh"}});
  write_binary_file(path, std::string(good.begin(), good.end()));
  EXPECT_TRUE(read(&log));
  EXPECT_EQ(log, "data pack: 2 files\n");
  EXPECT_EQ(pack_entry_count(), 2u);
  ASSERT_EQ(pack_find("dir\\b.dat"), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pack_entry(1).data), pack_entry(1).length), "efgh");

  std::vector<uint8_t> damaged = good;
  // Byte 136 is the length field of entry 1; the log line expected below names that entry.
  put32(damaged, 12 + 64 + 60, 1000);
  write_binary_file(path, std::string(damaged.begin(), damaged.end()));
  EXPECT_FALSE(read(&log));
  EXPECT_EQ(log, "data pack damaged: entry 1 (DIR/B.DAT) reaches past the end of the file\n");
  // A failed read also drops the pack loaded by the successful read before it, so no stale entries
  // are found.
  EXPECT_EQ(pack_find("A.DAT"), -1);
  EXPECT_EQ(pack_entry_count(), 0u);

  // Another magic makes the file foreign, not damaged: it is refused without a log line, just like
  // a file that isn't there.
  write_binary_file(path, "VX9PAK02" + std::string(good.begin() + 8, good.end()));
  EXPECT_FALSE(read(&log));
  EXPECT_EQ(log, "");
  EXPECT_EQ(pack_find("A.DAT"), -1);
}

}  // namespace
