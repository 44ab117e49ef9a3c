// The setup program's pages in a real window under the virtual X server,
// walked through by a script and kept as PNGs for review: the verdict page
// of a refused pick, the location page, the first page, the removal page
// with the music switched off.
#include "setup/app.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string pixel(const std::string& shot, int x, int y) {
  const std::string where = "%[hex:p{" + std::to_string(x) + "," + std::to_string(y) + "}]";
  return run_process("/usr/bin/convert", {shot, "-format", where, "info:"}).output;
}

TEST(SetupPagesWindowTest, ScriptWalksThroughThePages) {
  if (std::getenv("DISPLAY")) set_test_variable("SDL_VIDEODRIVER", nullptr);
  TempFolder shots, pick, home;
  write_binary_file(pick.file("readme.txt"), "not the game");
  set_test_variable("SETUP_AUTOPICK", pick.path().c_str());
  set_test_variable("SETUP_SHOT", shots.path().c_str());
  // Passes 9, 19, ...: Next, Back, Back, Uninstall, music off.
  set_test_variable("SETUP_SCRIPT", "4,3,3,15,18");
  set_test_variable("SETUP_FRAMES", "58");
  set_test_variable("XDG_DATA_HOME", home.path().c_str());
  char program[] = "setup";
  char* argv[] = {program, nullptr};
  EXPECT_EQ(setup_main(1, argv), 0);
  for (const char* name : {"SETUP_AUTOPICK", "SETUP_SHOT", "SETUP_SCRIPT", "SETUP_FRAMES", "XDG_DATA_HOME"})
    set_test_variable(name, nullptr);

  struct Shot {
    const char* file;
    const char* png;
  } const pages[] = {
      {"shot_0008_s1.ppm", "setup_window_verdict_refused.png"},
      {"shot_0018_s2.ppm", "setup_window_location.png"},
      {"shot_0038_s0.ppm", "setup_window_select_game.png"},
      {"shot_0048_s6.ppm", "setup_window_confirm_removal.png"},
      {"shot_0058_s6.ppm", "setup_window_music_off.png"},
  };
  for (const Shot& s : pages) {
    const std::string shot = shots.file(s.file);
    ASSERT_TRUE(std::filesystem::exists(shot)) << s.file;
    const ProcessResult r = run_process("/usr/bin/convert", {shot, test_output_folder() + "/" + s.png});
    EXPECT_EQ(r.exit_code, 0) << r.output;
  }
  // A refused pick offers only "Back": no gold "Next" at the right of the button row.
  EXPECT_NE(pixel(shots.file("shot_0008_s1.ppm"), 880, 480), "D4A020");
  EXPECT_EQ(pixel(shots.file("shot_0018_s2.ppm"), 795, 500), "D4A020") << "the location page's Install";
  // The music button: a cross over the speaker once the music is off.
  EXPECT_NE(pixel(shots.file("shot_0048_s6.ppm"), 972, 66), "F2EAE0");
  EXPECT_EQ(pixel(shots.file("shot_0058_s6.ppm"), 972, 66), "F2EAE0");
}

}  // namespace
