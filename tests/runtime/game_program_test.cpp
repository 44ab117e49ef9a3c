// The game program as a whole process: started headless in an empty folder
// (no data pack, no VX9.EXE), it must end on its own, write its log into the
// working folder and, once the game data loader is in, end through the fatal
// path with exit code 1. Runs in both builds (under Wine for Windows).
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

#if __has_include("runtime/pack.h")
std::string without_carriage_returns(std::string text) {
  // The Windows C runtime writes text files and standard error with CR LF.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}
#endif

TEST(GameProgram, EndsWithoutGameData) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const ProcessResult run = run_process(
      VX9_PROGRAM_PATH, {},
      {"VX9_DIR=" + folder.path(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, folder.path(), 60);
  // Ended by itself (no crash, no hang on an error box nobody can see).
  ASSERT_TRUE(run.exit_code == 0 || run.exit_code == 1) << "exit code " << run.exit_code << "\n" << run.output;
  const std::string log_path = folder.file("vx9native.log");
  ASSERT_TRUE(std::filesystem::exists(log_path)) << run.output;

#if __has_include("runtime/pack.h")
  const std::string log = without_carriage_returns(read_text_file(log_path));
  const std::string fatal =
      "FATAL: Game data not found.\n\nKeep vx9data.pak in the same folder as VX9.exe.\n";
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(log.find(fatal), std::string::npos) << log;
  EXPECT_NE(without_carriage_returns(run.output).find(fatal), std::string::npos) << run.output;
#else
  GTEST_SKIP() << "the game data loader is not built yet; only a clean end and the log are checked";
#endif
}

}  // namespace
