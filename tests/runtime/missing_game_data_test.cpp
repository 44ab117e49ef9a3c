#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The game program started in a folder without the data pack or VX9.EXE
// ends at once with the "Game data not found" error and exit code 1.
TEST(GameProgram, EndsWithoutGameData) {
  TempFolder folder;
  const ProcessResult result =
      run_process(VX9_PROGRAM_PATH, {}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VX9_DIR=" + folder.path()},
                  folder.path(), 30);
  EXPECT_EQ(result.exit_code, 1) << result.output;
  const std::string log = read_log_file(folder.file("vx9native.log"));
  EXPECT_NE(log.find("FATAL: Game data not found.\n\nKeep vx9data.pak in the same folder as VX9.exe.\n"),
            std::string::npos)
      << log;
}

}  // namespace
