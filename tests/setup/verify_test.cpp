#include "setup/verify.h"
#include "setup_fixtures.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <functional>

namespace {

const std::string& release_exe() {
  static const std::string exe = make_release_exe();
  return exe;
}

uint32_t crc_of(const std::string& bytes) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

const char* kHint = "Pick the folder that has VX9.EXE, GRAPHICS and SFX in it, or the game's .zip.";
const std::vector<std::string> kDamagedZip = {"That .zip is incomplete or damaged",
                                              "It may still be downloading. Let the download finish and try again."};

class VerifyTest : public ::testing::Test {
 protected:
  void TearDown() override { source_set_clear(set); }
  void verify(const std::string& path, std::optional<uint32_t> crc) { verify_source(path.c_str(), set, report, crc); }
  void verify(const std::string& path) { verify(path, crc_of(release_exe())); }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& line : report.lines)
      if (line[0]) out.push_back(line);
    return out;
  }
  TempFolder temp;
  SourceSet set{};
  VerdictReport report{};
};

TEST(VerifyHelpers, CrcSizeTextAndStructure) {
  EXPECT_EQ(crc32_of(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
  EXPECT_EQ(crc32_of(nullptr, 0), 0u);
  const struct {
    uint32_t value;
    const char* text;
  } sizes[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1157222, "1,157,222"}, {4294967295u, "4,294,967,295"}};
  for (const auto& s : sizes) {
    char text[32];
    format_size_text(s.value, text, sizeof text);
    EXPECT_STREQ(text, s.text);
  }

  const std::string exe = release_exe();
  const auto matches = [](const std::string& bytes) {
    return le_structure_matches(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  };
  EXPECT_TRUE(matches(exe));
  EXPECT_FALSE(matches(make_release_exe(0, false)));
  std::string other = exe;
  poke32(other, 0x80 + 0x44, 3);  // three objects
  EXPECT_FALSE(matches(other));
  other = exe;
  poke32(other, 0x80 + 0x18, 2);  // entry point in the data object
  EXPECT_FALSE(matches(other));
  other = exe;
  other[0x81] = 'X';  // no LE header
  EXPECT_FALSE(matches(other));
  EXPECT_FALSE(matches(exe.substr(0, 0x80 + 0x40)));  // header cut short
  EXPECT_FALSE(matches(exe.substr(0x80)));            // "LE" at offset 0 only
}

// The messages of picks that hold no usable executable.
TEST_F(VerifyTest, PicksWithoutAnExecutable) {
  put_file(temp.file("readme/README.TXT"), "text");
  put_file(temp.file("nes/zarnok.NES"), "rom");
  std::filesystem::create_directories(temp.file("empty"));
  write_binary_file(temp.file("broken.zip"), "not really a zip, no end record here");
  // An executable packed with a method the reader does not know (LZMA) cannot
  // be read; one whose deflated data do not inflate is damage.
  const ZipPart unknown_exe = {"VX9.EXE", "\xFF\xFF\xFF\xFF", 14, 1000};
  const ZipPart damaged_exe = {"VX9.EXE", "\xFF\xFF\xFF\xFF", 8, 1000};
  write_binary_file(temp.file("unreadable.zip"), build_zip({unknown_exe}).bytes);
  write_binary_file(temp.file("unreadable-nes.zip"), build_zip({unknown_exe, stored_part("a.nes", "rom")}).bytes);
  write_binary_file(temp.file("damaged.zip"), build_zip({damaged_exe}).bytes);
  write_binary_file(temp.file("damaged-nes.zip"), build_zip({damaged_exe, stored_part("a.nes", "rom")}).bytes);
  const std::string not_zarnok = "This isn't Zarnok (DOS)";
  const struct {
    std::string pick;
    std::vector<std::string> lines;
  } cases[] = {
      {temp.file("broken.zip"), kDamagedZip},
      {temp.file("absent.zip"), {"Couldn't open that", "Check the file still exists and isn't in use."}},
      {temp.file("empty"), {not_zarnok, "No VX9.EXE was found here.", kHint}},
      {temp.file("readme"), {not_zarnok, "No VX9.EXE was found here.", kHint}},
      {temp.file("nes"), {not_zarnok, "It contains a NES ROM. Use the setup for that game instead.", kHint}},
      {temp.file("unreadable.zip"), {not_zarnok, "VX9.EXE could not be read.", kHint}},
      {temp.file("unreadable-nes.zip"), {not_zarnok, "It contains a NES ROM. Use the setup for that game instead.", kHint}},
      {temp.file("damaged.zip"), kDamagedZip},
      {temp.file("damaged-nes.zip"), kDamagedZip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick);
    verify(c.pick);
    EXPECT_EQ(report.verdict, 3);
    EXPECT_EQ(lines(), c.lines);
  }
}

TEST_F(VerifyTest, CompleteCopyVerifies) {
  make_game_folder(temp.file("game"), release_exe(), 3, 2);
  verify(temp.file("game"));
  EXPECT_EQ(report.verdict, 1);
  const std::vector<std::string> expected = {
      "Zarnok (1993)  -  MS-DOS  -  Norvane / Hexley",
      "VX9.EXE  1,157,222 bytes  CRC-32 " + hex(crc_of(release_exe())) + "  -  exact match",
      "Game data: 3 graphics files, 2 sound effects, samples, drivers - all present",
      "Ready to install the native PC edition."};
  EXPECT_EQ(lines(), expected);
  EXPECT_STREQ(report.game_prefix, "");

  // The same copy as a zip archive, one folder down and in lower case.
  const ZipLayout zip = build_zip({stored_part("Zarnok/vx9.exe", release_exe()), stored_part("Zarnok/Rm.Drv", "r"),
                                   stored_part("Zarnok/sb16.dig", "s"), stored_part("Zarnok/CMOS.VX9", "c"),
                                   deflated_part("Zarnok/samples.dat", std::string(9000, 'm')),
                                   stored_part("Zarnok/LEGAL.GRA", "l"), stored_part("Zarnok/graphics/a.gra", "a"),
                                   stored_part("Zarnok\\SFX\\B.RAW", "b")});
  write_binary_file(temp.file("zarnok.zip"), zip.bytes);
  verify(temp.file("zarnok.zip"));
  EXPECT_EQ(report.verdict, 1) << report.lines[2];
  EXPECT_STREQ(report.game_prefix, "Zarnok/");
  EXPECT_STREQ(report.lines[2], "Game data: 1 graphics files, 1 sound effects, samples, drivers - all present");
  EXPECT_TRUE(set.zip_mode);

  // A new pick replaces the old one completely.
  verify(temp.file("game"));
  EXPECT_FALSE(set.zip_mode);
  EXPECT_EQ(set.zip_file, nullptr);
  EXPECT_STREQ(set.pick_text, temp.file("game").c_str());
}

// A complete copy as a zip whose central directory ends before the record
// count of its end record is reached (no bytes or 45 bytes left where one
// more record is promised): the archive is damaged and nothing of it is
// listed, so nothing of it can be installed. The same directory with 45
// spare bytes and the right count verifies.
TEST_F(VerifyTest, ZipWhoseDirectoryRunsOutBeforeItsCountIsDamaged) {
  const ZipLayout zip = build_zip({stored_part("Zarnok/VX9.EXE", release_exe()), stored_part("Zarnok/RM.DRV", "r"),
                                   stored_part("Zarnok/SB16.DIG", "s"), stored_part("Zarnok/CMOS.VX9", "c"),
                                   stored_part("Zarnok/SAMPLES.DAT", "m"), stored_part("Zarnok/LEGAL.GRA", "l"),
                                   stored_part("Zarnok/GRAPHICS/A.GRA", "a"), stored_part("Zarnok/SFX/B.RAW", "b")});
  const size_t end = zip.end_record;
  const uint16_t count = static_cast<uint16_t>(zip.central_records.size());
  const struct {
    const char* name;
    uint16_t count;
    size_t spare;  // bytes after the last record, inside the directory
    int verdict;
  } cases[] = {
      {"one record more than held", static_cast<uint16_t>(count + 1), 0, 3},
      {"45 bytes where a record is promised", static_cast<uint16_t>(count + 1), 45, 3},
      {"45 spare bytes, the right count", count, 45, 1},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = zip.bytes;
    bytes.insert(end, std::string(c.spare, '\0'));
    poke16(bytes, end + c.spare + 8, c.count);
    poke16(bytes, end + c.spare + 10, c.count);
    poke32(bytes, end + c.spare + 12, peek32(bytes, end + c.spare + 12) + static_cast<uint32_t>(c.spare));
    const std::string path = temp.file("cut" + std::to_string(index++) + ".zip");
    write_binary_file(path, bytes);
    verify(path);
    EXPECT_EQ(report.verdict, c.verdict) << report.lines[0];
    if (c.verdict == 3) {
      EXPECT_EQ(lines(), kDamagedZip);
      EXPECT_TRUE(set.entries.empty());
      EXPECT_FALSE(set.zip_mode);
      EXPECT_EQ(set.zip_file, nullptr);
    } else {
      EXPECT_EQ(set.entries.size(), zip.central_records.size());
    }
  }
}

// A complete copy as a zip in which a file the pack takes does not match its
// records (its bytes against the recorded CRC-32, its local header against
// its central record), or a directory record has no name: the archive is
// damaged, as when its directory runs out early, and nothing of it stays
// listed. A damaged file that the pack does not take is not looked at.
TEST_F(VerifyTest, ZipWithADamagedGameFileIsDamaged) {
  const ZipLayout zip = build_game_zip(release_exe(), {stored_part("Zarnok/EXTRAS/MANUAL.TXT", "manual")});
  // A nameless record between the game's files, its directory otherwise sound.
  const ZipLayout nameless = build_game_zip(release_exe(), {stored_part("", ""), stored_part("Zarnok/SFX/T.RAW", "t")});
  const auto entry = [&](const char* name) { return zip.index_of(std::string("Zarnok/") + name); };
  const auto flip = [](std::string& b, size_t at) { b[at] = static_cast<char>(b[at] ^ 0x01); };
  const struct {
    const char* name;
    std::function<void(std::string&)> damage;
    int verdict;
  } cases[] = {
      {"intact", [](std::string&) {}, 1},
      {"stored VX9.EXE with one byte flipped", [&](std::string& b) { flip(b, zip.data_of(entry("VX9.EXE")) + 600000); }, 3},
      {"stored graphics file with one byte flipped", [&](std::string& b) { flip(b, zip.data_of(entry("GRAPHICS/A.GRA"))); }, 3},
      {"deflated SAMPLES.DAT with a wrong CRC field",
       [&](std::string& b) { flip(b, zip.central_records[entry("SAMPLES.DAT")] + 16); }, 3},
      {"deflated graphics file with a wrong CRC field",
       [&](std::string& b) { flip(b, zip.central_records[entry("GRAPHICS/B.GRA")] + 19); }, 3},
      {"record without a name", [&](std::string& b) { b = nameless.bytes; }, 3},
      {"local header with another method", [&](std::string& b) { poke16(b, zip.local_headers[entry("GRAPHICS/B.GRA")] + 8, 0); }, 3},
      {"local header with another compressed size",
       [&](std::string& b) { flip(b, zip.local_headers[entry("SAMPLES.DAT")] + 18); }, 3},
      {"damaged file outside the game's files", [&](std::string& b) { flip(b, zip.data_of(entry("EXTRAS/MANUAL.TXT"))); }, 1},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = zip.bytes;
    c.damage(bytes);
    const std::string path = temp.file("damaged" + std::to_string(index++) + ".zip");
    write_binary_file(path, bytes);
    verify(path);
    EXPECT_EQ(report.verdict, c.verdict) << report.lines[0];
    if (c.verdict == 1) {
      EXPECT_STREQ(report.game_prefix, "Zarnok/");
      EXPECT_TRUE(set.zip_mode);
      continue;
    }
    EXPECT_EQ(lines(), kDamagedZip);
    EXPECT_STREQ(report.game_prefix, "");
    EXPECT_TRUE(set.entries.empty());
    EXPECT_FALSE(set.zip_mode);
    EXPECT_EQ(set.zip_file, nullptr);
    EXPECT_STREQ(set.pick_text, path.c_str());
  }
}

// The first missing item is named, in the order of the required files.
TEST_F(VerifyTest, MissingGameFiles) {
  const struct {
    std::vector<std::string> remove;
    std::string missing;
  } cases[] = {
      {{"RM.DRV", "LEGAL.GRA"}, "RM.DRV"},
      {{"SB16.DIG"}, "SB16.DIG"},
      {{"CMOS.VX9"}, "CMOS.VX9"},
      {{"SAMPLES.DAT"}, "SAMPLES.DAT"},
      {{"LEGAL.GRA"}, "LEGAL.GRA"},
      {{"GRAPHICS", "SFX"}, "the GRAPHICS folder"},
      {{"SFX"}, "the SFX folder"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    const std::string game = temp.file("game" + std::to_string(index++));
    make_game_folder(game, release_exe());
    for (const std::string& name : c.remove) std::filesystem::remove_all(game + "/" + name);
    verify(game);
    EXPECT_EQ(report.verdict, 3);
    EXPECT_EQ(std::string(report.lines[2]), "But game files are missing: " + c.missing);
    EXPECT_STREQ(report.lines[3], "Pick the complete game folder (or .zip), not just VX9.EXE on its own.");
    EXPECT_EQ(std::string(report.lines[1]).substr(0, 26), "VX9.EXE  1,157,222 bytes  ");
  }

  // Subfolders alone do not make a data folder.
  const std::string game = temp.file("subfolders");
  make_game_folder(game, release_exe(), 0, 1);
  put_file(game + "/GRAPHICS/SUB/A.GRA", "a");
  verify(game);
  EXPECT_STREQ(report.lines[2], "But game files are missing: the GRAPHICS folder");

  // Required files one folder up from the executable do not count either.
  make_game_folder(temp.file("outer"), release_exe());
  std::filesystem::remove(temp.file("outer/VX9.EXE"));
  put_file(temp.file("outer/GAME/VX9.EXE"), release_exe());
  verify(temp.file("outer"));
  EXPECT_STREQ(report.game_prefix, "GAME/");
  EXPECT_STREQ(report.lines[2], "But game files are missing: RM.DRV");
}

TEST_F(VerifyTest, DifferentVersion) {
  const std::string other = make_release_exe(1);
  make_game_folder(temp.file("game"), other);
  verify(temp.file("game"));
  EXPECT_EQ(report.verdict, 3);
  const uint32_t expected_crc = crc_of(release_exe());
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "Zarnok (DOS) - different version", "VX9.EXE  1,157,222 bytes  CRC-32 " + hex(crc_of(other)),
                         "Needed:  1,157,222 bytes  CRC-32 " + hex(expected_crc) + " (DOS/4GW release, 1993)",
                         "The native code was built from that exact program, so it can't run this one."}));

  // The expected CRC on a file of another size is still another version.
  const std::string small(1000, 's');
  make_game_folder(temp.file("small"), small);
  verify(temp.file("small"), crc_of(small));
  EXPECT_EQ(report.verdict, 3);
  EXPECT_EQ(std::string(report.lines[1]), "VX9.EXE  1,000 bytes  CRC-32 " + hex(crc_of(small)));
  EXPECT_EQ(std::string(report.lines[2]), "Needed:  1,157,222 bytes  CRC-32 " + hex(crc_of(small)) +
                                              " (DOS/4GW release, 1993)");
}

// Several copies of the executable: the first readable one, unless a later
// one is the release and the first is not.
TEST_F(VerifyTest, CandidateChoice) {
  const std::string release = release_exe(), modified = make_release_exe(2);
  const struct {
    std::string first, second;
    std::string prefix;
    int verdict;
  } cases[] = {
      {modified, release, "B/", 1},
      {release, modified, "A/", 1},
      {modified, make_release_exe(3), "A/", 3},
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::string root = temp.file("pick" + std::to_string(index++));
    make_game_folder(root + "/A", c.first);
    make_game_folder(root + "/B", c.second);
    verify(root);
    EXPECT_STREQ(report.game_prefix, c.prefix.c_str());
    EXPECT_EQ(report.verdict, c.verdict);
  }
  // An unreadable first candidate (bzip2, which the reader does not know) is
  // passed over quietly; a damaged one makes the whole archive damaged, even
  // with the release after it.
  const ZipLayout zip = build_zip({ZipPart{"A/VX9.EXE", "\xFF\xFF", 12, 100}, stored_part("B/VX9.EXE", modified)});
  write_binary_file(temp.file("two.zip"), zip.bytes);
  verify(temp.file("two.zip"));
  EXPECT_STREQ(report.game_prefix, "B/");
  EXPECT_STREQ(report.lines[0], "Zarnok (DOS) - different version");
  const ZipLayout damaged = build_zip({ZipPart{"A/VX9.EXE", "\xFF\xFF", 8, 100}, stored_part("B/VX9.EXE", release)});
  write_binary_file(temp.file("damaged.zip"), damaged.bytes);
  verify(temp.file("damaged.zip"));
  EXPECT_EQ(lines(), kDamagedZip);
  EXPECT_STREQ(report.game_prefix, "");
}

// Without a release CRC in the build, the exact size and the LE structure
// decide, and no CRC match is claimed.
TEST_F(VerifyTest, WithoutAnExpectedCrc) {
  make_game_folder(temp.file("game"), release_exe());
  verify(temp.file("game"), std::nullopt);
  EXPECT_EQ(report.verdict, 1);
  EXPECT_EQ(std::string(report.lines[1]),
            "VX9.EXE  1,157,222 bytes  CRC-32 " + hex(crc_of(release_exe())) + "  -  matching release");

  const std::string broken = make_release_exe(0, false);
  make_game_folder(temp.file("broken"), broken);
  verify(temp.file("broken"), std::nullopt);
  EXPECT_EQ(report.verdict, 3);
  EXPECT_STREQ(report.lines[0], "Zarnok (DOS) - different version");
  EXPECT_STREQ(report.lines[2], "Needed:  1,157,222 bytes (DOS/4GW release, 1993)");

  make_game_folder(temp.file("both/A"), broken);
  make_game_folder(temp.file("both/B"), make_release_exe(5));
  verify(temp.file("both"), std::nullopt);
  EXPECT_STREQ(report.game_prefix, "B/");
  EXPECT_EQ(report.verdict, 1);
}

}  // namespace
