#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The game program started in a folder without the data pack or VX9.EXE
// ends at once with the "Game data not found" error and exit code 1 (a
// headless run: VX9_QUIT says so).
TEST(GameProgram, EndsWithoutGameData) {
  TempFolder folder;
  const ProcessResult result =
      run_process(VX9_PROGRAM_PATH, {},
                  {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VX9_DIR=" + folder.path(), "VX9_QUIT=60000"},
                  folder.path(), 30);
  EXPECT_EQ(result.exit_code, 1) << result.output;
  const std::string log = read_log_file(folder.file("vx9native.log"));
  EXPECT_NE(log.find("FATAL: Game data not found.\n\nKeep vx9data.pak in the same folder as VX9.exe.\n"),
            std::string::npos)
      << log;
}

// SDL's dummy driver shows nothing: without automation the program ends with
// exit code 1 before it looks for the game, and says why in its log.
TEST(GameProgram, EndsWithoutADisplay) {
  TempFolder folder;
  const ProcessResult result =
      run_process(VX9_PROGRAM_PATH, {}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VX9_DIR=" + folder.path()},
                  folder.path(), 30);
  EXPECT_EQ(result.exit_code, 1) << result.output;
  const std::string log = read_log_file(folder.file("vx9native.log"));
  EXPECT_NE(log.find("needs a graphical session (X11 or Wayland)"), std::string::npos) << log;
  EXPECT_EQ(log.find("Game data not found"), std::string::npos) << log;
}

}  // namespace
