/*
 * Checks the data pack that the setup writes from a game folder or a zip. Most tests build a
 * synthetic game copy in a temporary folder, let verify_source fill the source set and the report,
 * and hand both to write_data_pack, which reports through a shared InstallProgress. The order
 * matters: the pack is written from the listing made during verification, so a test that wants a
 * file to change must change it between the two calls. The result is read back by read_pack, which
 * knows the layout by itself, and in one test also by the game's own reader. The texts that the
 * setup supplies itself are compared separately.
 */
#include "runtime/pack.h"
#include "setup/pack_writer.h"
#include "setup_fixtures.h"
#include "platform/platform.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// A pack as read back by a reader of its own: the directory and each entry's bytes.
struct PackEntryRead {
  // Cut at the first NUL of the 56-byte name field.
  std::string name;
  // The offset counts from the start of the pack, not from the end of the directory.
  uint32_t offset, length;
  // Stays empty when the recorded range runs past the end of the pack.
  std::string data;
};

// Reads a 12-byte header (8 bytes of signature, then the entry count), 64 bytes of directory per
// entry, then the data. It also checks that the data lies in directory order without gaps: with 11
// entries the first must start at 12 + 64 * 11 = 716, and each later one where its predecessor
// ends. Faults are recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value.
std::vector<PackEntryRead> read_pack(const std::string& path) {
  const std::string pack = read_text_file(path);
  std::vector<PackEntryRead> entries;
  EXPECT_GE(pack.size(), 12u);
  // The signature and count are read next, so a shorter file has to leave here.
  if (pack.size() < 12) return entries;
  EXPECT_EQ(pack.substr(0, 8), "VX9PAK01");
  const uint32_t count = peek32(pack, 8);
  // The count is widened to 64 bits, so a huge value cannot wrap round and pass as a small
  // directory.
  EXPECT_LE(12 + 64ull * count, pack.size());
  uint64_t expected_offset = 12 + 64ull * count;
  // The second condition stops at the last record that lies wholly inside the pack, even if the
  // count claims more.
  for (uint32_t i = 0; i < count && 12 + 64ull * (i + 1) <= pack.size(); ++i) {
    const size_t at = 12 + 64 * i;
    PackEntryRead entry;
    // Going through c_str() drops the padding: the string ends at the first NUL, or after 56
    // characters if there is none.
    entry.name = pack.substr(at, 56).c_str();
    // Every byte after the name is NUL.
    EXPECT_EQ(pack.substr(at + entry.name.size(), 56 - entry.name.size()), std::string(56 - entry.name.size(), '\0'));
    entry.offset = peek32(pack, at + 56);
    entry.length = peek32(pack, at + 60);
    EXPECT_EQ(entry.offset, expected_offset) << entry.name;
    // Added in 64 bits, as offset plus length may exceed 32 bits in a broken pack.
    expected_offset = static_cast<uint64_t>(entry.offset) + entry.length;
    if (expected_offset <= pack.size()) entry.data = pack.substr(entry.offset, entry.length);
    entries.push_back(entry);
  }
  // The last entry must end exactly at the end of the file, so trailing bytes fail too.
  EXPECT_EQ(expected_offset, pack.size());
  return entries;
}

// Holds one source set, report and progress for a test, plus a made-up release program. Member
// order counts: install_dir is initialised from temp, so temp must be declared first.
class PackWriterTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the source set is cleared while the temporary folder
  // still exists.
  void TearDown() override { source_set_clear(set); }
  // Verifies the pick (it must pass) and writes the pack into the install folder.
  bool install(const std::string& pick) {
    // The CRC of the made-up program is passed as the expected one; that is how a synthetic
    // VX9.EXE can pass as the release.
    verify_source(pick.c_str(), set, report, crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
    // Only recorded, not fatal, because the function returns bool; the pack is attempted even
    // after a failed verification.
    EXPECT_EQ(report.verdict, 1) << report.lines[0] << " / " << report.lines[2];
    std::filesystem::create_directories(install_dir);
    return write_data_pack(install_dir.c_str(), set, report, progress, pack_path);
  }
  std::string error() { return progress.error; }
  std::string status() { return progress.status; }

  TempFolder temp;
  std::string install_dir = temp.file("installed");
  std::string exe = make_release_exe();
  SourceSet set{};
  VerdictReport report{};
  InstallProgress progress;
  std::string pack_path;
};

TEST(PackTexts, DigIni) {
  const std::string expected =
      ";\r\n;Sound library: driver configuration, V3.02 of 18-Jan-95\r\n;\r\n\r\n"
      "DEVICE      Creative Labs Sound Blaster 16 or AWE32\r\n"
      "DRIVER      SB16.DIG\r\n"
      "IO_ADDR     220h\r\n"
      "IRQ         5\r\n"
      "DMA_8_BIT   1\r\n"
      "DMA_16_BIT  5\r\n";
  // Guards the literal above: 204 bytes, counting two for each CR LF line end.
  EXPECT_EQ(expected.size(), 204u);
  // Built with the explicit length, so DIG_INI_LENGTH must leave out the terminating NUL.
  EXPECT_EQ(std::string(DIG_INI_TEXT, DIG_INI_LENGTH), expected);
}

// Checks that both readmes keep the same sections in the same order, use plain LF line ends and
// name their own platform.
TEST(PackTexts, Readme) {
  const std::string windows = README_TEXT_WINDOWS, linux_text = README_TEXT_LINUX;
  EXPECT_EQ(windows.size(), 1901u);
  const std::vector<std::string> sections = {
      "ZARNOK (1993)", "FILES", "vx9data.pak", "vx9native.ini", "CMOS.VX9", "vx9native.log",
      "CONTROLS - PLAYER 1 (keyboard, modern layout)",
      "CONTROLS - PLAYER 2 (PS4 controller, or any SDL-supported gamepad)", "SETTINGS (press F12 in game)",
      "\"4:3 original\"", "Alt+Enter", "NOTE"};
  for (const std::string* text : {&windows, &linux_text}) {
    EXPECT_EQ(text->find('\r'), std::string::npos);
    EXPECT_EQ(text->back(), '\n');
    size_t at = 0;
    for (const std::string& section : sections) {
      // Each search starts at the previous hit, which enforces the order. After a miss the
      // position stays put, so the remaining sections are still checked.
      const size_t found = text->find(section, at);
      EXPECT_NE(found, std::string::npos) << section;
      if (found != std::string::npos) at = found;
    }
  }
  EXPECT_NE(windows.find("NATIVE WINDOWS VERSION"), std::string::npos);
  EXPECT_NE(windows.find("VX9.exe"), std::string::npos);
  EXPECT_NE(linux_text.find("NATIVE LINUX VERSION"), std::string::npos);
  // The search is case-sensitive and covers the whole text, so this spelling may not slip in from
  // the Windows readme.
  EXPECT_EQ(linux_text.find("Windows"), std::string::npos);
  // The title is underlined to its full width.
  for (const std::string* text : {&windows, &linux_text}) {
    // The index of the first line end is also the length of the title, so it serves as both start
    // and length below.
    const size_t title_end = text->find('\n');
    EXPECT_EQ(text->substr(title_end + 1, title_end), std::string(title_end, '='));
  }
}

TEST_F(PackWriterTest, PackOrderNamesAndBytes) {
  // The game sits one level below the folder that is picked, so verification has to find it there.
  const std::string game = temp.file("pick/Game");
  make_game_folder(game, exe, 0, 0);
  // Lower-case names in the user's copy are packed in upper case.
  std::filesystem::rename(game + "/RM.DRV", game + "/rm.drv");
  put_file(game + "/graphics/zz.gra", "last");
  // An empty file still gets a directory entry. In plain byte order the capital L of the long name
  // would precede this lower-case b, yet B.GRA is expected first.
  put_file(game + "/graphics/b.gra", "");
  // With "GRAPHICS/" in front the name has 73 characters. It is cut to 55, which leaves 9 + 46
  // characters, no extension, and room for one NUL in the 56-byte field.
  const std::string long_name = std::string(60, 'L') + ".GRA";
  put_file(game + "/graphics/" + long_name, "long");
  put_file(game + "/graphics/sub/skip.gra", "not directly inside");
  put_file(game + "/SFX/HIT.RAW", "hit");
  put_file(game + "/other.txt", "not packed");
  ASSERT_TRUE(install(temp.file("pick"))) << error();
  EXPECT_EQ(pack_path, install_dir + PLATFORM_SEPARATOR + "vx9data.pak");

  const std::vector<PackEntryRead> entries = read_pack(pack_path);
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  const std::vector<std::string> expected = {
      "VX9.EXE", "RM.DRV", "SB16.DIG", "CMOS.VX9", "SAMPLES.DAT", "LEGAL.GRA", "DIG.INI",
      "GRAPHICS/B.GRA", ("GRAPHICS/" + std::string(60, 'L')).substr(0, 55), "GRAPHICS/ZZ.GRA", "SFX/HIT.RAW"};
  // Fatal, since the checks below pick entries by fixed index.
  ASSERT_EQ(names, expected);
  EXPECT_EQ(entries[0].data, exe);
  EXPECT_EQ(entries[1].data, std::string(1688, 'r'));
  EXPECT_EQ(entries[6].data, std::string(DIG_INI_TEXT));
  EXPECT_EQ(entries[7].length, 0u);
  // An empty entry takes no data, so the next one starts at the same offset.
  EXPECT_EQ(entries[7].offset, entries[8].offset);
  EXPECT_EQ(entries[8].data, "long");
  EXPECT_EQ(entries[10].data, "hit");

  // The game program's own reader accepts the pack and finds the same entries.
  const std::string bytes = read_text_file(pack_path);
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const PackCheck check = pack_check(data, bytes.size());
  ASSERT_EQ(check.status, PACK_OK) << check.reason;
  ASSERT_EQ(check.count, expected.size());
  // The view works on the bytes of the string above, which must outlive it.
  const PackView view{data, bytes.size(), check.count};
  for (uint32_t i = 0; i < check.count; ++i) {
    const PackEntry entry = pack_entry_of(view, i);
    EXPECT_EQ(entry.name, expected[i]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data), entry.length), entries[i].data);
  }
  // Lookup takes a DOS path: the drive is dropped, backslashes match slashes, and case does not
  // count.
  EXPECT_EQ(pack_find_in(view, "c:\\graphics\\zz.gra"), 9);
  EXPECT_EQ(pack_find_in(view, "dig.ini"), 6);

  EXPECT_EQ(error(), "");
  EXPECT_EQ(status(), "Packing SFX/HIT.RAW");
  // Packing leaves the bar at 0.85 rather than at its end.
  EXPECT_FLOAT_EQ(progress.progress.load(), 0.85f);
}

// From a zip: deflated entries are inflated into the pack; two names that
// differ only in case become two entries of the same name, in the zip's order.
TEST_F(PackWriterTest, FromZipKeepsDuplicateNames) {
  const ZipLayout zip = build_zip({deflated_part("VX9.EXE", exe), stored_part("RM.DRV", "r"),
                                   stored_part("SB16.DIG", "s"), stored_part("CMOS.VX9", "c"),
                                   deflated_part("SAMPLES.DAT", std::string(7000, 'm')),
                                   stored_part("LEGAL.GRA", "l"), stored_part("GRAPHICS/a.gra", "lower"),
                                   stored_part("GRAPHICS/A.GRA", "upper"), stored_part("SFX/S.RAW", "s")});
  write_binary_file(temp.file("game.zip"), zip.bytes);
  ASSERT_TRUE(install(temp.file("game.zip"))) << error();
  const std::vector<PackEntryRead> entries = read_pack(pack_path);
  // Nine files from the zip plus the supplied DIG.INI.
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries[0].data, exe);
  EXPECT_EQ(entries[4].data, std::string(7000, 'm'));
  EXPECT_EQ(entries[7].name, "GRAPHICS/A.GRA");
  EXPECT_EQ(entries[8].name, "GRAPHICS/A.GRA");
  // Joining the two contents checks their order as well: the lower-case file came first in the
  // zip.
  EXPECT_EQ(entries[7].data + entries[8].data, "lowerupper");
}

// Zips a game folder with Python's zipfile and with Info-ZIP's zip, each into
// a file and streamed into a pipe (sizes and CRC then follow each file's data
// in a data descriptor); prints, per archive, its file count and how many of
// them carry data descriptors: "archive|files|descriptors".
const char* kZipGameFolder = R"PY(
import os, subprocess, sys, zipfile
source, out = sys.argv[1], sys.argv[2]
paths = []
for root, dirs, names in os.walk(os.path.join(source, "Zarnok")):
    dirs.sort()
    paths += [os.path.relpath(os.path.join(root, n), source) for n in sorted(names)]
class Unseekable:
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): self.f.flush()
def python_zip(target):
    with zipfile.ZipFile(target, "w") as z:
        for p in paths:
            z.write(os.path.join(source, p), p,
                    compress_type=zipfile.ZIP_STORED if p.endswith(".RAW") else zipfile.ZIP_DEFLATED)
python_zip(os.path.join(out, "python.zip"))
with open(os.path.join(out, "python-streamed.zip"), "wb") as f:
    python_zip(Unseekable(f))
subprocess.run(["zip", "-r", "-q", os.path.join(out, "infozip.zip"), "Zarnok"], cwd=source, check=True)
piped = subprocess.run(["zip", "-r", "-q", "-", "Zarnok"], cwd=source, check=True, stdout=subprocess.PIPE).stdout
open(os.path.join(out, "infozip-streamed.zip"), "wb").write(piped)
for name in ["python.zip", "python-streamed.zip", "infozip.zip", "infozip-streamed.zip"]:
    with zipfile.ZipFile(os.path.join(out, name)) as z:
        files = [i for i in z.infolist() if not i.is_dir()]
        print("%s|%d|%d" % (name, len(files), sum(1 for i in files if i.flag_bits & 8)))
)PY";

// A game copy zipped by the usual writers installs byte for byte: Python's
// zipfile and Info-ZIP, into a file or streamed with data descriptors, with
// folder records, extra fields, stored, deflated and empty files.
TEST_F(PackWriterTest, ZipsOfCommonWritersPackByteForByte) {
  SKIP_IN_WINDOWS_BUILD("python3 and zip of the Linux host");
  const std::string source = temp.file("source"), game = source + "/Zarnok";
  make_game_folder(game, exe, 3, 2);
  std::string noise(30000, '\0');  // incompressible: Info-ZIP stores it unless it streams
  uint32_t x = 99;
  // A generator with a fixed seed gives the same noise on each run. The arithmetic wraps at 32
  // bits, and the top byte of each value is used.
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  put_file(game + "/GRAPHICS/NOISE.GRA", noise);
  put_file(game + "/SFX/EMPTY.RAW", "");
  const std::string made = run_python(kZipGameFolder, {source, temp.path()});
  // Confirms that the archives really cover both cases before they are installed: 6 required
  // files, 4 graphics and 3 sounds make 13, with a descriptor for each file only when streamed.
  EXPECT_EQ(made, "python.zip|13|0\npython-streamed.zip|13|13\ninfozip.zip|13|0\ninfozip-streamed.zip|13|13\n");

  for (const char* archive : {"python.zip", "python-streamed.zip", "infozip.zip", "infozip-streamed.zip"}) {
    SCOPED_TRACE(archive);
    // Each round verifies again into the same source set and writes over the pack of the round
    // before.
    ASSERT_TRUE(install(temp.file(archive))) << error();
    EXPECT_TRUE(set.zip_mode);
    const std::vector<PackEntryRead> entries = read_pack(pack_path);
    EXPECT_EQ(entries.size(), 6u + 1u + 4u + 3u);
    for (const PackEntryRead& entry : entries) {
      // Supplied by the setup, so the game folder has no file to compare with.
      if (entry.name == "DIG.INI") continue;
      // Compared as a bool, which keeps a mismatch from printing 30,000 binary bytes.
      EXPECT_TRUE(entry.data == read_text_file(game + "/" + entry.name)) << entry.name;
    }
  }
}

// 1,024 entries fit; one more file is an error that names the limit, and no pack is begun.
TEST_F(PackWriterTest, EntryLimit) {
  make_game_folder(temp.file("fits"), exe, 1016, 1);  // 6 + DIG.INI + 1016 + 1
  ASSERT_TRUE(install(temp.file("fits"))) << error();
  EXPECT_EQ(read_pack(pack_path).size(), 1024u);

  // Removed first, so that its absence after the refusal shows that no new pack was begun.
  std::filesystem::remove(pack_path);
  put_file(temp.file("fits/SFX/T.RAW"), "t");
  EXPECT_FALSE(install(temp.file("fits")));
  // The number includes DIG.INI: 6 + 1 + 1016 + 2 = 1025.
  EXPECT_EQ(error(), "Too many game files: vx9data.pak holds at most 1024, this copy has 1025");
  EXPECT_FALSE(std::filesystem::exists(install_dir + "/vx9data.pak"));
}

// Goes through the ways in which writing fails and checks the message of each, and in some cases
// whether a pack file is left behind. The cases share one game folder and one source set, so their
// order matters.
TEST_F(PackWriterTest, Failures) {
  make_game_folder(temp.file("game"), exe);
  const std::string pack = install_dir + "/vx9data.pak";

  // A required file gone since verification: no pack.
  verify_source(temp.file("game").c_str(), set, report,
                crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
  ASSERT_EQ(report.verdict, 1);
  // Only the listing loses the file; it is still on disk. The writer must therefore notice the gap
  // from the set alone.
  std::erase_if(set.entries, [](const SourceEntry& e) { return std::string(e.name) == "SB16.DIG"; });
  std::filesystem::create_directories(install_dir);
  EXPECT_FALSE(write_data_pack(install_dir.c_str(), set, report, progress, pack_path));
  EXPECT_EQ(error(), "Missing SB16.DIG");
  EXPECT_FALSE(std::filesystem::exists(pack));

  // A source file that vanished, or changed size, after listing.
  for (const std::string change : {"remove", "grow"}) {
    SCOPED_TRACE(change);
    // A new progress per case, so the message compared below cannot be left over from an earlier
    // one.
    InstallProgress fresh;
    // Verified before the change, so the listing holds the old state. The second round lists the
    // folder anew without G0.GRA, which leaves the grown G1.GRA as the only fault.
    verify_source(temp.file("game").c_str(), set, report,
                  crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
    const std::string name = change == "remove" ? "GRAPHICS/G0.GRA" : "GRAPHICS/G1.GRA";
    if (change == "remove")
      std::filesystem::remove(temp.file("game/" + name));
    else
      write_binary_file(temp.file("game/" + name), "graphic1 and more");
    EXPECT_FALSE(write_data_pack(install_dir.c_str(), set, report, fresh, pack_path));
    EXPECT_EQ(std::string(fresh.error), "Couldn't read " + name);
    EXPECT_TRUE(std::filesystem::exists(pack));  // a pack that was begun stays
  }

  // The pack cannot be created.
  {
    InstallProgress fresh;
    // Lists the grown file at its new size, so the missing folder is the only thing left to fail.
    verify_source(temp.file("game").c_str(), set, report,
                  crc32_of(reinterpret_cast<const uint8_t*>(exe.data()), exe.size()));
    // The writer does not create the install folder; the caller has to do that first.
    EXPECT_FALSE(write_data_pack(temp.file("no/such/folder").c_str(), set, report, fresh, pack_path));
    EXPECT_EQ(std::string(fresh.error), "Can't write vx9data.pak");
  }

  // A full disk.
  if (std::filesystem::exists("/dev/full")) {
    InstallProgress fresh;
    std::filesystem::remove(pack);
    // Writes to /dev/full fail with "no space left". The old pack had to go first, as a symlink
    // cannot be made over an existing name.
    std::filesystem::create_symlink("/dev/full", pack);
    EXPECT_FALSE(write_data_pack(install_dir.c_str(), set, report, fresh, pack_path));
    EXPECT_EQ(std::string(fresh.error), "Writing vx9data.pak failed (disk full?)");
  }
}

}  // namespace
