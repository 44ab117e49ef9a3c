/*
 * Checks how settings are parsed, brought into range, loaded, saved and given a file path. Parsing
 * stores what a line says and a separate sanitising step then replaces bad values, so the table
 * test runs the two in that order. Load and save work on the globals g_settings and settings_path,
 * which the fixture resets around each test. The file tests use temporary folders and cover failed
 * saves and the fallback to another folder. Some tests change process-wide state, such as the
 * current folder, an environment variable or a resource limit, and must put it back.
 */
#include "runtime/settings.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;

// The file is written in text mode: CR LF on Windows, LF elsewhere.
#ifdef _WIN32
const std::string kEnd = "\r\n";
#else
const std::string kEnd = "\n";
#endif

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  // Resetting afterwards too keeps a path into a temporary folder from reaching whatever runs next
  // in this process.
  void TearDown() override { reset(); }
  static void reset() {
    g_settings = Settings{};
    // An empty path means no settings file: load and save then do nothing on disk.
    settings_path[0] = '\0';
  }
  static void use_path(const std::string& path) {
    // The strict comparison leaves room for the terminating zero that strcpy adds. A failed ASSERT
    // leaves this helper but not the calling test, which would go on with the old path.
    ASSERT_LT(path.size(), sizeof settings_path);
    std::strcpy(settings_path, path.c_str());
  }
};

// The lines are parsed in order into a default Settings and sanitised once at the end. The
// expected value is the state after both steps.
struct LoadCase {
  const char* name;
  std::vector<const char*> lines;
  Settings expected;
};

// Starts from the defaults, so a case names just the fields it expects to differ. The plain
// function pointer accepts lambdas without captures only.
Settings with(void (*change)(Settings&)) {
  Settings s;
  change(s);
  return s;
}

// Display defaults to 1 and aspect to 3, so an expected 0 tells a reset value from an ignored
// line. Bad values are replaced, not clamped: volume 151 becomes 100, not 150, and a width of 319
// discards a valid height of 1000 as well.
TEST_F(SettingsTest, LinesAndSanitising) {
  const std::vector<LoadCase> cases = {
      {"out of range values",
       {"display=7", "aspect=-1", "volume=200", "window=200x100"},
       with([](Settings& s) { s.display = 0; s.aspect = 0; s.volume = 100; s.window_width = 960; s.window_height = 720; })},
      {"negative display is windowed", {"display=-1"}, with([](Settings& s) { s.display = 0; })},
      {"aspect 4 and display 2 stand", {"aspect=4", "display=2"}, with([](Settings& s) { s.aspect = 4; s.display = 2; })},
      {"height exactly 200 stands", {"window=1280x200"}, with([](Settings& s) { s.window_width = 1280; s.window_height = 200; })},
      {"a small width resets both", {"window=319x1000"}, with([](Settings& s) { s.window_width = 960; s.window_height = 720; })},
      {"a small height resets both", {"window=2000x199"}, with([](Settings& s) { s.window_width = 960; s.window_height = 720; })},
      {"volume 0 stands", {"volume=0"}, with([](Settings& s) { s.volume = 0; })},
      {"volume 150 stands", {"volume=150"}, with([](Settings& s) { s.volume = 150; })},
      {"volume 151 resets", {"volume=151"}, with([](Settings& s) { s.volume = 100; })},
      {"space before '=' makes another key", {"display = 0"}, Settings{}},
      {"space after '=' is skipped", {"display= 0"}, with([](Settings& s) { s.display = 0; })},
      {"keys are case-sensitive", {"Display=0", "VOLUME=5"}, Settings{}},
      {"unknown keys are ignored", {"colour=5", "speed=1x2"}, Settings{}},
      {"window without a height", {"window=1280"}, Settings{}},
      {"a single-number key with two numbers", {"volume=50x60"}, Settings{}},
      {"comments, blanks and junk", {"; display=0", "", "=5", "display", "display=", "display=x"}, Settings{}},
      {"later line wins", {"aspect=1", "aspect=4"}, with([](Settings& s) { s.aspect = 4; })},
      {"fullscreen resolution and flags",
       {"fullscreen_res=2560x1440", "smooth=7", "integer=-3", "vsync=1"},
       with([](Settings& s) { s.fullscreen_width = 2560; s.fullscreen_height = 1440; s.smooth = 7; s.integer = -3; s.vsync = 1; })},
      {"line ends and trailing text", {"volume=55\r\n", "aspect=2abc\n"}, with([](Settings& s) { s.volume = 55; s.aspect = 2; })},
      {"huge numbers saturate", {"volume=99999999999", "window=99999999999x-99999999999"},
       with([](Settings& s) { s.volume = 100; s.window_width = 960; s.window_height = 720; })},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    for (const char* line : c.lines) settings_parse_line(line, s);
    settings_sanitise(s);
    // Comparing raw bytes also covers fields added to Settings later. It relies on the struct
    // having no padding, whose bytes could differ between equal settings.
    EXPECT_EQ(0, std::memcmp(&s, &c.expected, sizeof s))
        << "display " << s.display << " window " << s.window_width << "x" << s.window_height << " fullscreen "
        << s.fullscreen_width << "x" << s.fullscreen_height << " aspect " << s.aspect << " smooth " << s.smooth
        << " integer " << s.integer << " vsync " << s.vsync << " volume " << s.volume;
  }
}

TEST_F(SettingsTest, LoadReadsBothLineEndings) {
  TempFolder folder;
  for (const char* ending : {"\n", "\r\n"}) {
    SCOPED_TRACE(ending[0] == '\r' ? "CR LF" : "LF");
    std::string text;
    for (const char* line : {"; Zarnok native - settings (F12 in game)", "display=0", "window=1024x768",
                             "fullscreen_res=1920x1080", "aspect=4", "smooth=1", "integer=1", "vsync=1", "volume=35"})
      text += std::string(line) + ending;
    // Written in binary so that the chosen line ending reaches the file unchanged on Windows too.
    write_binary_file(folder.file("vx9native.ini"), text);
    use_path(folder.file("vx9native.ini"));
    // Without this the second pass could succeed on values left by the first.
    g_settings = Settings{};
    settings_load();
    EXPECT_EQ(g_settings.display, 0);
    EXPECT_EQ(g_settings.window_width, 1024);
    EXPECT_EQ(g_settings.window_height, 768);
    EXPECT_EQ(g_settings.fullscreen_width, 1920);
    EXPECT_EQ(g_settings.fullscreen_height, 1080);
    EXPECT_EQ(g_settings.aspect, 4);
    EXPECT_EQ(g_settings.smooth, 1);
    EXPECT_EQ(g_settings.integer, 1);
    EXPECT_EQ(g_settings.vsync, 1);
    EXPECT_EQ(g_settings.volume, 35);
  }
}

TEST_F(SettingsTest, MissingFileKeepsValuesWithoutSanitising) {
  TempFolder folder;
  use_path(folder.file("absent.ini"));
  // 900 is outside the accepted range and sanitising would turn it into 100, so its survival shows
  // that the step was skipped.
  g_settings.volume = 900;
  settings_load();
  EXPECT_EQ(g_settings.volume, 900);
  EXPECT_FALSE(fs::exists(folder.file("absent.ini")));
}

TEST_F(SettingsTest, SaveWritesTheExactFormatAndReadsBack) {
  TempFolder folder;
  use_path(folder.file("vx9native.ini"));
  settings_save();
  EXPECT_EQ(read_text_file(folder.file("vx9native.ini")),
            "; Zarnok native - settings (F12 in game)" + kEnd + "display=1" + kEnd + "window=960x720" + kEnd +
                "fullscreen_res=0x0" + kEnd + "aspect=3" + kEnd + "smooth=0" + kEnd + "integer=0" + kEnd +
                "vsync=0" + kEnd + "volume=100" + kEnd);

  // The values follow the declaration order of Settings and differ from the defaults, so a key
  // missed by save or load would come back as its default and fail the comparison.
  const Settings chosen{2, 1600, 900, 2560, 1440, 0, 1, 1, 1, 150};
  g_settings = chosen;
  settings_save();
  // Saving goes through a ".tmp" file beside the target, and a successful save must not leave it
  // behind.
  EXPECT_FALSE(fs::exists(folder.file("vx9native.ini.tmp")));
  g_settings = Settings{};
  settings_load();
  EXPECT_EQ(0, std::memcmp(&g_settings, &chosen, sizeof chosen));
}

TEST_F(SettingsTest, NoPathWritesNothing) {
  TempFolder folder;
  const fs::path before = fs::current_path();
  // Working in an empty folder exposes a file written under a relative name by any of the three
  // calls.
  fs::current_path(folder.path());
  settings_save();
  settings_save_at_exit();
  settings_load();
  // The current folder belongs to the whole process, so it is put back before the check.
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(SettingsTest, FailedSaveKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder.file("vx9native.ini");
  const std::string old_text = "display=0\nvolume=40\n";
  write_binary_file(path, old_text);
  use_path(path);
  g_settings.volume = 77;

  // The temporary file cannot be created.
  fs::create_directory(path + ".tmp");
  // A folder now occupies the temporary file's name, so opening that file for writing fails and
  // the old settings must stay untouched.
  settings_save();
  EXPECT_EQ(read_text_file(path), old_text);
  fs::remove(path + ".tmp");

#ifndef _WIN32
  // The write fails part way (file size limit below the file's length).
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  // 40 bytes is exactly the length of the header comment without its line end, so the write breaks
  // off before the first setting. Lowering just the soft limit allows it to be raised again
  // afterwards.
  small.rlim_cur = 40;
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // return an error that settings_save can handle.
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  settings_save();
  // The limit applies to every file this process writes, test output included, so it is lifted
  // before anything is checked.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(read_text_file(path), old_text);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
#endif

  // With both obstacles gone the same settings must save, which shows that the failures left
  // nothing in the way and did not lose volume 77.
  settings_save();
  EXPECT_NE(read_text_file(path).find("volume=77" + kEnd), std::string::npos);
}

TEST_F(SettingsTest, PathInWritableWorkingFolder) {
  TempFolder folder;
  settings_choose_path(folder.path().c_str());
  EXPECT_EQ(std::string(settings_path), folder.file("vx9native.ini"));
  ASSERT_TRUE(fs::exists(folder.file("vx9native.ini")));
  // Choosing a path already creates the file, empty, before anything has been saved.
  EXPECT_EQ(fs::file_size(folder.file("vx9native.ini")), 0u);

  // An existing file is kept as it is.
  write_binary_file(folder.file("vx9native.ini"), "volume=5\n");
  settings_choose_path(folder.path().c_str());
  EXPECT_EQ(read_text_file(folder.file("vx9native.ini")), "volume=5\n");

  // An empty working folder text means the current folder.
  const fs::path before = fs::current_path();
  fs::current_path(folder.path());
  settings_choose_path("");
  fs::current_path(before);
  // This path is relative, so it names the right file only while the current folder stays the
  // same.
  EXPECT_EQ(std::string(settings_path), "./vx9native.ini");
}

TEST_F(SettingsTest, UnwritableWorkingFolderFallsBackToPreferenceFolder) {
  // A working folder that cannot hold the file for any user, root included:
  // its path names a regular file.
  TempFolder folder;
  // Using a file as a folder fails whatever the permissions are, whereas root could write to a
  // merely read-only folder.
  const std::string not_a_folder = folder.file("plain-file");
  write_binary_file(not_a_folder, "x");
#ifdef _WIN32
  // SDL takes the per-user application data folder.
  settings_choose_path(not_a_folder.c_str());
  const std::string path = settings_path;
  const std::string tail = "VX9Native\\VX9Native\\vx9native.ini";
  ASSERT_GT(path.size(), tail.size());
  EXPECT_EQ(path.substr(path.size() - tail.size()), tail);
#else
  // SDL takes $XDG_DATA_HOME/<organisation>/<application>/; point it at the
  // temporary folder.
  const std::string data_home = folder.file("data");
  fs::create_directory(data_home);
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may invalidate what getenv returned. Afterwards the pointer
  // serves only to tell an unset variable from an empty one.
  const std::string saved_value = saved ? saved : "";
  setenv("XDG_DATA_HOME", data_home.c_str(), 1);

  settings_choose_path(not_a_folder.c_str());

  if (saved) setenv("XDG_DATA_HOME", saved_value.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(std::string(settings_path), data_home + "/VX9Native/VX9Native/vx9native.ini");
  // The fallback must also have created the two folder levels, or the save below would have
  // nowhere to put the file.
  EXPECT_TRUE(fs::is_directory(data_home + "/VX9Native/VX9Native"));
#endif

  // The file then lives there.
  settings_save();
  EXPECT_TRUE(fs::exists(settings_path));
}

}  // namespace
