/*
 * Runs tables of names through the functions that turn guest DOS paths into host paths: wildcard
 * matching, path conversion, refusal of paths that leave the folder, and the console name. These
 * work on text alone. The last test, left out on Windows, makes real files in a temporary working
 * folder and checks that dos_host_lookup() finds them in any letter case.
 */
#include "runtime/dos_paths.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(WildcardMatch, AgreesWithShellStyleMatchingOnUpperCaseText) {
  // Each row: the pattern and, per name below, 1 when it matches. The rows
  // are what Python's fnmatch.fnmatchcase gives on the upper-cased texts.
  const char* names[] = {"", "a", "A", "abc", "ABC", "x.gra", "X.GRA", "readme",
                         "a.b", "axbyc", "ab", "cmos.vx9", ".x", "abcabc", "a.", "xay"};
  const struct {
    const char* pattern;
    const char* expected;
  } rows[] = {
      {"*", "1111111111111111"},     {"*.*", "0000011010011010"}, {"*.GRA", "0000011000000000"},
      {"?", "0110000000000000"},     {"??", "0000000000101010"},  {"a*", "0111100011100110"},
      {"*a", "0110011000000000"},    {"a?c", "0001100000000000"}, {"*x*y*", "0000000001000001"},
      {"***", "1111111111111111"},   {"*.", "0000000000000010"},  {"?*?", "0001111111111111"},
      {".*", "0000000000001000"},    {"A.B", "0000000010000000"}, {"a*b*c", "0001100001000100"},
      {"", "1000000000000000"},      {"*?", "0111111111111111"},
  };
  // Digit i of expected belongs to names[i], so a new name needs a new digit in every row. The dot
  // is an ordinary character here: "*.*" does not match "readme", and "*." matches just "a.".
  for (const auto& row : rows)
    for (size_t i = 0; i < std::size(names); ++i)
      EXPECT_EQ(wildcard_match(row.pattern, names[i]), row.expected[i] == '1')
          << "pattern '" << row.pattern << "' name '" << names[i] << "'";
}

TEST(DosToHostPath, DropsDriveAndLeadingSeparatorsKeepsCase) {
  const struct {
    const char* guest;
    const char* host;
  } cases[] = {
      {"C:\\GRAPHICS\\Foo.gra", "GRAPHICS/Foo.gra"},
      {"\\\\/x\\y", "x/y"},
      {"d:cmos.vx9", "cmos.vx9"},
      {"a/b\\c", "a/b/c"},
      {"C:", ""},
      {"", ""},
      {"x:\\", ""},
      {"sub\\..\\up", "sub/../up"},  // kept; refused separately
  };
  for (const auto& c : cases) {
    char out[DOS_HOST_PATH_SIZE];
    dos_to_host_path(c.guest, out);
    EXPECT_STREQ(out, c.host) << c.guest;
  }
  // A name that is too long is cut, not refused: 1023 of the 2000 characters come out, then the
  // terminator.
  const std::string long_name(2000, 'q');
  char out[DOS_HOST_PATH_SIZE];
  dos_to_host_path(long_name.c_str(), out);
  EXPECT_EQ(std::string(out), std::string(1023, 'q'));
}

TEST(DosPathEscapes, RefusesParentComponentsAndDrives) {
  // A component of dots and spaces with two or more dots is refused, as is a colon anywhere; dots
  // next to other characters, as in "..x", pass. So do wildcards.
  const struct {
    const char* host;
    bool escapes;
  } cases[] = {
      {"..", true},          {"../x", true},      {"a/../b", true},  {"a/..", true},
      {"a/. ./b", true},     {"a/.../b", true},   {"D:/x", true},    {"x/y:z", true},
      {"", false},           {"CMOS.VX9", false}, {"./x", false},    {"a/.b", false},
      {"..x", false},        {"x..", false},      {"a/./b", false},  {"GRAPHICS/*.GRA", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dos_path_escapes(c.host), c.escapes) << c.host;
}

TEST(DosConsoleName, ConInAnyFolderCaseAndExtension) {
  // Just the last component counts, without its extension, and it must match whole: "Con.txt" is
  // the console, "con/x" and "icon" are not.
  const struct {
    const char* host;
    bool console;
  } cases[] = {
      {"con", true},   {"CON", true},     {"Con.txt", true}, {"sub/con", true},
      {"cons", false}, {"co", false},     {"icon", false},   {"con/x", false},
      {"", false},     {"CONFIG.SYS", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dos_is_console_name(c.host), c.console) << c.host;
}

#if !defined(_WIN32)
TEST(DosHostLookup, FindsExistingFilesInAnyCaseAndKeepsNewNames) {
  TempFolder folder;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  std::filesystem::create_directory("Graphics");
  write_binary_file("Graphics/Title.gra", "x");
  write_binary_file("cmos.vx9", "y");
  write_binary_file("EXACT", "1");
  write_binary_file("exact", "2");

  EXPECT_EQ(dos_host_lookup("CMOS.VX9"), "cmos.vx9");
  EXPECT_EQ(dos_host_lookup("GRAPHICS/TITLE.GRA"), "Graphics/Title.gra");
  // Parts that exist take the host's spelling; the missing last part keeps the guest's.
  EXPECT_EQ(dos_host_lookup("graphics/NEW.GRA"), "Graphics/NEW.GRA");
  EXPECT_EQ(dos_host_lookup("NOPE/TITLE.GRA"), "NOPE/TITLE.GRA");
  EXPECT_EQ(dos_host_lookup("exact"), "exact");  // an exact match wins
  EXPECT_EQ(dos_host_lookup("EXACT"), "EXACT");
  EXPECT_EQ(dos_host_lookup("GRAPHICS/*.GRA"), "Graphics/*.GRA");
  EXPECT_EQ(dos_host_lookup(""), "");

  // The working folder belongs to the whole process, so later tests would otherwise start in the
  // temporary one.
  std::filesystem::current_path(previous);
}
#endif

}  // namespace
