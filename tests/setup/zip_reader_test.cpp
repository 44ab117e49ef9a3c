/*
 * Checks how open_source and zip_read_entry handle zip archives, first against Python's zipfile
 * and then on archives that build_zip makes and the tests damage. Each test fills the fixture's
 * SourceSet through open_source, which gives 1 for an accepted archive, -1 for a damaged one and 0
 * for an absent file. Entries are then read one at a time from the set's archive bytes, and a
 * missing value means an unreadable entry. The set is cleared before it is opened again, so no
 * case sees the entries of the one before.
 */
#include "setup/source_scan.h"
#include "setup/zip_reader.h"
#include "setup/verify.h"
#include "setup_fixtures.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

namespace {

// Makes the fixture archives with Python's zipfile and prints, per archive,
// what zipfile lists: "archive|name|size|method|crc".
const char* kMakeZips = R"PY(
import os, random, sys, zipfile
out = sys.argv[1]
rnd = random.Random(7)
def make(name, entries, comment=b"", method=zipfile.ZIP_STORED):
    with zipfile.ZipFile(os.path.join(out, name), "w", method) as z:
        for e in entries:
            z.writestr(e[0], e[1])
        z.comment = comment
def info(name, data, method=zipfile.ZIP_STORED, extra=b"", comment=b""):
    i = zipfile.ZipInfo(name)
    i.compress_type = method
    i.extra = extra
    i.comment = comment
    return (i, data)
make("stored.zip", [("a.txt", b"hello"), ("empty.bin", b""), ("sub/b.dat", bytes(range(256)) * 4)])
make("deflated.zip", [("big.txt", b"abc" * 5000), ("rand.bin", bytes(rnd.randrange(256) for _ in range(3000))),
                      ("zero.txt", b"")], method=zipfile.ZIP_DEFLATED)
make("backslash.zip", [info("GAME\\SFX\\HIT.RAW", b"x" * 10), info("GAME\\VX9.EXE", b"exe", zipfile.ZIP_DEFLATED)])
make("dirs.zip", [info("GRAPHICS/", b""), info("GRAPHICS/A.GRA", b"a" * 100), info("GRAPHICS/SUB/", b"")])
make("empty.zip", [])
make("comment.zip", [info("c.txt", b"commented" * 20, zipfile.ZIP_DEFLATED, extra=b"\xfe\xca\x04\x00abcd",
                          comment=b"entry comment"), info("d.txt", b"d", extra=b"\xfe\xca\x00\x00")],
     comment=b"an archive comment " * 10)
make("longcomment.zip", [("e.txt", b"e")], comment=b"c" * 65535)
for name in sorted(os.listdir(out)):
    if not name.endswith(".zip"):
        continue
    with zipfile.ZipFile(os.path.join(out, name)) as z:
        print(name + "|")
        for i in z.infolist():
            if not i.is_dir():
                print("%s|%s|%d|%d|%08X" % (name, i.filename.replace("\\", "/"), i.file_size, i.compress_type, i.CRC))
)PY";

class ZipReaderTest : public ::testing::Test {
 protected:
  // TearDown runs before the members are destroyed and also after an ASSERT has left the test
  // early, so the set is cleared while the temporary folder object still exists.
  void TearDown() override { source_set_clear(set); }
  TempFolder temp;
  SourceSet set{};
};

// Every listing and every entry's bytes agree with Python's zipfile.
TEST_F(ZipReaderTest, ListingsAndContentsMatchPythonZipfile) {
  SKIP_IN_WINDOWS_BUILD("python3 of the Linux host");
  const std::string output = run_python(kMakeZips, {temp.path()});
  std::map<std::string, std::vector<std::string>> expected;
  std::stringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // The script prints a bare "archive|" line before the entries. It makes the map key with an
    // empty list, which is how empty.zip gets a case at all. "stored.zip|a.txt|5|0|3610A686" then
    // adds "a.txt|5|0|3610A686" under stored.zip.
    const size_t bar = line.find('|');
    if (bar == std::string::npos) continue;
    std::vector<std::string>& entries = expected[line.substr(0, bar)];
    if (bar + 1 < line.size()) entries.push_back(line.substr(bar + 1));
  }
  // One archive for each of the script's seven make calls. Without this check a script that
  // printed nothing would leave the loop below with no cases, and the test would pass.
  ASSERT_EQ(expected.size(), 7u) << output;
  // Indexing adds a missing key, so the count of seven has to be checked before this line.
  EXPECT_TRUE(expected["empty.zip"].empty());
  EXPECT_TRUE(expected.count("dirs.zip"));

  for (auto& [archive, entries] : expected) {
    SCOPED_TRACE(archive);
    source_set_clear(set);
    ASSERT_EQ(open_source(set, temp.file(archive).c_str()), 1);
    EXPECT_TRUE(set.zip_mode);
    std::vector<std::string> listed;
    for (const SourceEntry& entry : set.entries) {
      const std::optional<std::vector<uint8_t>> bytes = zip_read_entry(set.zip_file, set.zip_length, entry);
      ASSERT_TRUE(bytes.has_value()) << entry.name;
      ASSERT_EQ(bytes->size(), entry.size);
      char crc[16];
      // The data() of an empty vector may be null, so crc32_of is not called for it. The CRC-32 of
      // no bytes is 0, which is also what zipfile lists.
      std::snprintf(crc, sizeof crc, "%08X", bytes->empty() ? 0u : crc32_of(bytes->data(), bytes->size()));
      // The script turns backslashes into slashes before printing, so this comparison also demands
      // that GAME\SFX\HIT.RAW is listed as GAME/SFX/HIT.RAW.
      listed.push_back(std::string(entry.name) + "|" + std::to_string(entry.size) + "|" + std::to_string(entry.method) +
                       "|" + crc);
    }
    // Both sides are sorted, so the order of the entries is not part of this check.
    std::sort(listed.begin(), listed.end());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(listed, entries);
  }
}

// Archives without their end record: a truncated download, a text file named
// like an archive, a file shorter than the record.
TEST_F(ZipReaderTest, MissingEndRecordIsDamaged) {
  const ZipLayout zip = build_zip({deflated_part("VX9.EXE", std::string(4000, 'v')), stored_part("RM.DRV", "rm")});
  // cut1.zip lacks just its last byte, and tiny.zip holds an end record's signature and nothing
  // else. text.zip is longer than 22 + 65535 = 65557 bytes, the most that an end record with the
  // longest comment can take, so a search back from the end runs its full length without a match.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"half.zip", zip.bytes.substr(0, zip.bytes.size() / 2)},
      {"cut1.zip", zip.bytes.substr(0, zip.bytes.size() - 1)},
      {"text.zip", std::string(70000, 't')},
      {"tiny.zip", "PK\x05\x06"},
      {"nothing.zip", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_binary_file(temp.file(c.name), c.bytes);
    source_set_clear(set);
    EXPECT_EQ(open_source(set, temp.file(c.name).c_str()), -1);
    EXPECT_TRUE(set.entries.empty());
    EXPECT_EQ(set.zip_file, nullptr);
  }
  source_set_clear(set);
  // An absent file gives 0, which keeps it apart from a file that is there but is no usable
  // archive.
  EXPECT_EQ(open_source(set, temp.file("absent.ZIP").c_str()), 0);
}

// Damaged archives made byte by byte: each is refused as a whole (-1) or
// lists an entry that cannot be read; none is read outside the archive.
TEST_F(ZipReaderTest, DamagedArchivesAreRefusedOrUnreadable) {
  const std::string text(3000, 'z');
  const ZipLayout good = build_zip({deflated_part("A.TXT", text)});
  // The damages poke fields at fixed distances from these three headers. The data itself starts at
  // local + 35, after the 30-byte local header and the 5 letters of A.TXT; filling it with FFh
  // makes the first deflate block one of the reserved type.
  const size_t local = good.local_headers[0], central = good.central_records[0], end = good.end_record;
  using Damage = std::function<void(std::string&)>;
  // Directory ranges that do not fit are found on opening and refuse the whole archive. A wrong
  // local header, method, inflated size or data byte shows only when the entry is read, so
  // open_source still gives 1. The sizes 2999 and 3001 lie one byte to either side of the true
  // 3000, so neither a surplus nor a shortfall may pass.
  const struct {
    const char* name;
    Damage damage;
    int result;     // open_source's result
    bool readable;  // the one entry reads (when listed)
  } cases[] = {
      {"intact", [](std::string&) {}, 1, true},
      {"directory offset past the end", [&](std::string& b) { poke32(b, end + 16, 0x7FFFFFF0); }, -1, false},
      {"directory size past the end", [&](std::string& b) { poke32(b, end + 12, 0xFFFFFF00); }, -1, false},
      {"directory overlapping the end record", [&](std::string& b) { poke32(b, end + 12, peek32(b, end + 12) + 4); }, -1, false},
      {"huge record count", [&](std::string& b) { poke16(b, end + 10, 0xFFFF); }, -1, false},
      {"name past the directory", [&](std::string& b) { poke16(b, central + 28, 0xFFFF); }, -1, false},
      {"comment past the directory", [&](std::string& b) { poke16(b, central + 32, 40); }, -1, false},
      {"no record signature", [&](std::string& b) { b[central] = 'X'; }, -1, false},
      {"local header past the end", [&](std::string& b) { poke32(b, central + 42, 0xFFFFFFF0); }, -1, false},
      {"compressed size past the end", [&](std::string& b) { poke32(b, central + 20, 0x10000000); }, -1, false},
      {"local extra field past the end", [&](std::string& b) { poke16(b, local + 28, 0xFFFF); }, 1, false},
      {"no local signature", [&](std::string& b) { b[local + 2] = 0; }, 1, false},
      {"inflated size larger than recorded", [&](std::string& b) { poke32(b, central + 24, 2999); }, 1, false},
      {"inflated size smaller than recorded", [&](std::string& b) { poke32(b, central + 24, 3001); }, 1, false},
      {"impossible expansion", [&](std::string& b) { poke32(b, central + 24, 0xFFFFFFF0); }, 1, false},
      {"bad deflate data", [&](std::string& b) { std::fill(b.begin() + local + 35, b.begin() + local + 40, '\xFF'); }, 1, false},
      {"unknown method", [&](std::string& b) { poke16(b, central + 10, 12); poke16(b, local + 8, 12); }, 1, false},
      {"stored with sizes that differ", [&](std::string& b) { poke16(b, central + 10, 0); poke16(b, local + 8, 0); }, 1, false},
      {"record without a name", [&](std::string& b) { poke16(b, central + 28, 0); }, -1, false},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good.bytes;
    c.damage(bytes);
    // The set may still hold the previous case's archive when this one is written, since it is
    // cleared only afterwards; a new name for each case keeps the write away from that file.
    const std::string path = temp.file("damaged" + std::to_string(index++) + ".zip");
    write_binary_file(path, bytes);
    source_set_clear(set);
    ASSERT_EQ(open_source(set, path.c_str()), c.result);
    // A refused archive lists nothing, so there is no entry to read.
    if (c.result != 1) continue;
    ASSERT_EQ(set.entries.size(), 1u);
    const auto read = zip_read_entry(set.zip_file, set.zip_length, set.entries[0]);
    EXPECT_EQ(read.has_value(), c.readable);
    // An entry that reads against expectation has already failed the line above; its bytes are
    // compared only where reading was expected.
    if (read && c.readable) {
      EXPECT_EQ(std::string(read->begin(), read->end()), text);
    }
  }
}

// Each entry read is checked against its central record: its bytes against
// the recorded CRC-32, its local header's method, and its local header's
// compressed size unless the sizes follow the data in a descriptor (flag bit
// 3, a streamed archive, whose local header leaves sizes and CRC at 0). Only
// the entry concerned becomes unreadable.
TEST_F(ZipReaderTest, EntriesAreCheckedAgainstTheirRecords) {
  const std::string text(3000, 'z');
  const ZipLayout good = build_zip({stored_part("S.TXT", "stored bytes"), deflated_part("D.TXT", text)});
  const size_t s_local = good.local_headers[0], d_local = good.local_headers[1];
  const size_t s_central = good.central_records[0], d_central = good.central_records[1];
  // Makes a local header look streamed but adds no descriptor after the data. The central record
  // keeps the true sizes and CRC, and the entry must be readable from those alone.
  const auto streamed = [](std::string& b, size_t local) {
    poke16(b, local + 6, 0x0008);
    poke32(b, local + 14, 0);
    poke32(b, local + 18, 0);
    poke32(b, local + 22, 0);
  };
  using Damage = std::function<void(std::string&)>;
  // Each damage touches one entry, or none that matters, so the other must still read. The flipped
  // byte turns the "r" of "stored" into "R" and leaves the length alone, so only the CRC can tell.
  // In the last case the streamed flag excuses the zeroed sizes but not the differing method.
  const struct {
    const char* name;
    Damage damage;
    bool stored_reads, deflated_reads;
  } cases[] = {
      {"intact", [](std::string&) {}, true, true},
      {"stored byte flipped", [&](std::string& b) { b[good.data_of(0) + 3] ^= 0x20; }, false, true},
      {"deflated CRC field wrong", [&](std::string& b) { poke32(b, d_central + 16, peek32(b, d_central + 16) + 1); }, true, false},
      {"stored CRC field wrong", [&](std::string& b) { poke32(b, s_central + 16, peek32(b, s_central + 16) ^ 0x80000000u); }, false, true},
      {"local header says stored", [&](std::string& b) { poke16(b, d_local + 8, 0); }, true, false},
      {"local header says deflated", [&](std::string& b) { poke16(b, s_local + 8, 8); }, false, true},
      {"local compressed size differs", [&](std::string& b) { poke32(b, d_local + 18, peek32(b, d_local + 18) - 1); }, true, false},
      {"streamed, sizes in descriptors", [&](std::string& b) { streamed(b, s_local); streamed(b, d_local); }, true, true},
      {"streamed, local method differs", [&](std::string& b) { streamed(b, d_local); poke16(b, d_local + 8, 0); }, true, false},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good.bytes;
    c.damage(bytes);
    const std::string path = temp.file("checked" + std::to_string(index++) + ".zip");
    write_binary_file(path, bytes);
    source_set_clear(set);
    // None of these damages may show on opening: both entries are listed in every case, and the
    // difference appears only on reading.
    ASSERT_EQ(open_source(set, path.c_str()), 1);
    ASSERT_EQ(set.entries.size(), 2u);
    // Entries keep the order of the archive, not of their names: S.TXT was added first and is
    // entry 0, although D.TXT sorts before it.
    const auto stored = zip_read_entry(set.zip_file, set.zip_length, set.entries[0]);
    const auto deflated = zip_read_entry(set.zip_file, set.zip_length, set.entries[1]);
    EXPECT_EQ(stored.has_value(), c.stored_reads);
    EXPECT_EQ(deflated.has_value(), c.deflated_reads);
    if (stored) {
      EXPECT_EQ(std::string(stored->begin(), stored->end()), "stored bytes");
    }
    if (deflated) {
      EXPECT_EQ(std::string(deflated->begin(), deflated->end()), text);
    }
  }
}

// Folder records and names of 259 bytes or more are left out of the listing
// without a word; a record without a name makes the directory damaged.
TEST_F(ZipReaderTest, FolderRecordsAndLongNamesAreLeftOut) {
  // 254 + 4 = 258 and 255 + 4 = 259 characters, the two sides of the limit.
  const std::string name258 = std::string(254, 'n') + ".TXT", name259 = std::string(255, 'n') + ".TXT";
  const ZipLayout zip = build_zip({stored_part("GAME/", ""), stored_part(name258, "kept"), stored_part(name259, "left"),
                                   stored_part("GAME/A.TXT", "a")});
  write_binary_file(temp.file("names.zip"), zip.bytes);
  ASSERT_EQ(open_source(set, temp.file("names.zip").c_str()), 1);
  // The number after each name is the entry's size. GAME/A.TXT is expected first although it was
  // added last, as the expected list is in sorted order.
  EXPECT_EQ(listing_of(set), (std::vector<std::string>{"GAME/A.TXT 1", name258 + " 4"}));

  // The nameless record stands between two that are fine alone, so the result shows that the whole
  // archive is refused and not just that record skipped.
  const ZipLayout nameless = build_zip({stored_part("GAME/", ""), stored_part("", ""), stored_part("GAME/A.TXT", "a")});
  write_binary_file(temp.file("nameless.zip"), nameless.bytes);
  source_set_clear(set);
  EXPECT_EQ(open_source(set, temp.file("nameless.zip").c_str()), -1);
  EXPECT_TRUE(set.entries.empty());
}

// The local header's own name and extra lengths place the data, not the
// central directory's; a stored empty entry reads as an empty buffer.
TEST_F(ZipReaderTest, LocalHeaderPlacesTheData) {
  ZipLayout zip = build_zip({stored_part("EMPTY", ""), stored_part("B.TXT", "bee")});
  // Give B.TXT a 4-byte local extra field that the central record does not have.
  const size_t local = zip.local_headers[1];
  // 30 bytes of fixed header and the 5 letters of B.TXT come before the data. A reader that went
  // by the central record's extra length of 0 would take "XXX" for the data instead of "bee".
  zip.bytes.insert(local + 30 + 5, "XXXX");
  poke16(zip.bytes, local + 28, 4);
  // Everything after the insertion moved by 4 bytes, the directory too.
  const size_t end = zip.end_record + 4;
  // Only the directory's offset in the end record needs raising. The offsets of the local headers
  // stay right, because both headers start before the insertion.
  poke32(zip.bytes, end + 16, peek32(zip.bytes, end + 16) + 4);
  write_binary_file(temp.file("local.zip"), zip.bytes);
  ASSERT_EQ(open_source(set, temp.file("local.zip").c_str()), 1);
  ASSERT_EQ(set.entries.size(), 2u);
  const auto empty = zip_read_entry(set.zip_file, set.zip_length, set.entries[0]);
  // A value that holds no bytes is a successful read; an unreadable entry would have no value.
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  const auto bee = zip_read_entry(set.zip_file, set.zip_length, set.entries[1]);
  ASSERT_TRUE(bee.has_value());
  EXPECT_EQ(std::string(bee->begin(), bee->end()), "bee");
}

}  // namespace
