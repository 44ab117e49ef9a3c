#include "setup/source_scan.h"
#include "setup_fixtures.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

class SourceScanTest : public ::testing::Test {
 protected:
  void TearDown() override { source_set_clear(set); }
  std::vector<std::string> list(const std::string& path, int expected_result = 1) {
    source_set_clear(set);
    EXPECT_EQ(open_source(set, path.c_str()), expected_result) << path;
    return listing_of(set);
  }
  TempFolder temp;
  SourceSet set{};
};

// Zips a folder with Python's zipfile and prints what zipfile lists of it.
const char* kZipFolder = R"PY(
import os, sys, zipfile
root, archive = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
    for folder, dirs, files in os.walk(root):
        for f in files:
            path = os.path.join(folder, f)
            z.write(path, os.path.relpath(path, root))
with zipfile.ZipFile(archive) as z:
    for i in z.infolist():
        print("%s %d" % (i.filename, i.file_size))
)PY";

// A folder, a file picked inside it and Python's zip of it list the same files.
TEST_F(SourceScanTest, FolderFileAndZipPicksAgreeWithPython) {
  SKIP_IN_WINDOWS_BUILD("python3 of the Linux host");
  const std::string game = temp.file("game");
  put_file(game + "/VX9.EXE", "executable");
  put_file(game + "/empty.txt", "");
  put_file(game + "/.hidden", "h");
  put_file(game + "/name with space.txt", "spaced");
  put_file(game + "/\xC3\x84\xC3\x96.txt", "utf-8 name");
  put_file(game + "/GRAPHICS/A.GRA", std::string(300, 'a'));
  put_file(game + "/GRAPHICS/SUB/DEEP/X.GRA", "three levels down");
  std::filesystem::create_directories(game + "/EMPTYDIR");

  std::stringstream python(run_python(kZipFolder, {game, temp.file("game.zip")}));
  std::vector<std::string> expected;
  for (std::string line; std::getline(python, line);) expected.push_back(line);
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(expected.size(), 7u);

  EXPECT_EQ(list(game), expected);
  EXPECT_FALSE(set.zip_mode);
  for (const SourceEntry& entry : set.entries) {
    const auto bytes = read_source_entry(set, entry);
    ASSERT_TRUE(bytes.has_value()) << entry.full_path;
    EXPECT_EQ(bytes->size(), entry.size);
  }
  EXPECT_EQ(list(game + "/VX9.EXE"), expected);
  EXPECT_EQ(list(game + "/not-there.txt"), expected);
  EXPECT_EQ(list(temp.file("game.zip")), expected);
  EXPECT_TRUE(set.zip_mode);
}

// A picked folder is listed five levels of subfolders deep; a picked file's
// folder three levels deep; a file picked without a folder lists ".".
TEST_F(SourceScanTest, DepthLimitsAndLongNames) {
  const std::string top = temp.file("top");
  put_file(top + "/top.txt", "t");
  std::string folder = top, relative;
  for (int level = 1; level <= 7; ++level) {
    folder += "/L" + std::to_string(level);
    relative += "L" + std::to_string(level) + "/";
    put_file(folder + "/f.txt", "f");
  }
  const auto chain = [](int levels) {
    std::vector<std::string> names = {"top.txt 1"};
    std::string relative;
    for (int level = 1; level <= levels; ++level) {
      relative += "L" + std::to_string(level) + "/";
      names.push_back(relative + "f.txt 1");
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(list(top), chain(5));
  EXPECT_EQ(list(top + "/top.txt"), chain(3));

  const char* previous = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(top.c_str()), 0);
  EXPECT_EQ(list("top.txt"), chain(3));
  EXPECT_EQ(std::string(set.pick_text), "top.txt");
  ASSERT_EQ(chdir(previous), 0);
  free(const_cast<char*>(previous));

  // Relative names of 259 bytes or more are left out.
  const std::string long_name(255, 'n');
  const std::string names = temp.file("names");
  put_file(names + "/dd/" + long_name, "kept");
  put_file(names + "/ddd/" + long_name, "dropped");
  EXPECT_EQ(list(names), std::vector<std::string>{"dd/" + long_name + " 4"});
}

// No folder is entered once the list holds more than 20,000 entries: exactly
// 20,000 still lets the next folder in, and that folder is listed to its end.
// The files are spread over small folders (creating a file in a folder of
// thousands is slow under Wine, which looks names up without case).
TEST_F(SourceScanTest, EntryLimitStopsEnteringFolders) {
  const std::string root = temp.file("many");
  for (int folder = 0; folder <= 200; ++folder) {
    char name[8];
    std::snprintf(name, sizeof name, "%03d", folder);
    const std::string path = root + "/A/" + name;
    std::filesystem::create_directories(path);
    const int files = folder < 200 ? 100 : 50;
    for (int i = 0; i < files; ++i) write_binary_file(path + "/" + std::to_string(i), "");
  }
  put_file(root + "/B/late.txt", "late");
  source_set_clear(set);
  ASSERT_EQ(open_source(set, root.c_str()), 1);
  EXPECT_EQ(set.entries.size(), 20050u);
  EXPECT_NE(find_game_file(set, "", "A/200/49"), nullptr);
  EXPECT_EQ(find_game_file(set, "", "B/late.txt"), nullptr);
}

TEST_F(SourceScanTest, GameFileLookupIgnoresCase) {
  put_file(temp.file("GAME/Rm.Drv"), "1");
  put_file(temp.file("GAME/rm.drv"), "22");
  put_file(temp.file("RM.DRV"), "333");
  put_file(temp.file("GAME/graphics/a.gra"), "a");
  put_file(temp.file("GAME/Graphics/B.GRA"), "b");
  put_file(temp.file("GAME/GRAPHICS/SUB/c.gra"), "c");
  list(temp.path());
  const SourceEntry* rm = find_game_file(set, "game/", "RM.DRV");
  ASSERT_NE(rm, nullptr);
  EXPECT_STREQ(rm->name, "GAME/Rm.Drv");  // the first in list order
  EXPECT_EQ(find_game_file(set, "", "RM.DRV")->size, 3u);
  EXPECT_EQ(find_game_file(set, "GAME/", "SB16.DIG"), nullptr);
  EXPECT_EQ(count_folder_files(set, "GAME/", "GRAPHICS"), 2);
  EXPECT_EQ(count_folder_files(set, "", "GRAPHICS"), 0);
}

TEST(SourceFiles, ReadWholeFile) {
  TempFolder temp;
  write_binary_file(temp.file("empty"), "");
  write_binary_file(temp.file("full"), std::string("a\0b", 3));
  const auto empty = read_whole_file(temp.file("empty").c_str());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  const auto full = read_whole_file(temp.file("full").c_str());
  ASSERT_TRUE(full.has_value());
  EXPECT_EQ(std::string(full->begin(), full->end()), std::string("a\0b", 3));
  EXPECT_FALSE(read_whole_file(temp.file("absent").c_str()).has_value());
  EXPECT_FALSE(read_whole_file(temp.path().c_str()).has_value());
}

TEST(SourceFiles, Utf8ToWide) {
  const struct {
    const char* text;
    std::u16string wide;
  } cases[] = {
      {"", u""},
      {"A/b", u"A/b"},
      {"\xC3\x84", u"\u00C4"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC3", u""},                 // cut short
      {"\xC0\xAF", u""},             // overlong '/'
      {"\xED\xA0\x80", u""},         // a surrogate code point
      {"ok\xFF", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_to_wide(c.text), c.wide) << c.text;
}

}  // namespace
