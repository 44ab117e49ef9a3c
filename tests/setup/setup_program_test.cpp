// The setup program as a process: exit codes, mode, scripts and screenshots.
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Returns bare names, without descending into subfolders. Comparing the whole set makes a surplus
// file fail a test just as a missing one does.
std::set<std::string> files_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

ProcessResult run_setup(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment) {
  return run_process(program, arguments, environment, "", 60);
}

TEST(SetupProgramTest, FramesZeroDrawsOneFrameAndEnds) {
  TempFolder home;
  // The temporary XDG_DATA_HOME keeps the run away from the data folder of the user running the
  // tests.
  const ProcessResult r = run_setup(SETUP_PROGRAM_PATH, {}, {"SETUP_FRAMES=0", "XDG_DATA_HOME=" + home.path()});
  EXPECT_EQ(r.exit_code, 0) << r.output;
}

TEST(SetupProgramTest, ScriptItemsRunOnTheirPassesAndShotsAreP6Frames) {
  TempFolder shots;
  // Pass 9: 15 (confirm removal page); pass 19: empty item; pass 29: 14 (back
  // to the first page); shots on passes 8, 18, 28 and 38 name the page.
  const ProcessResult r = run_setup(SETUP_PROGRAM_PATH, {},
                                    {"SETUP_SHOT=" + shots.path(), "SETUP_SCRIPT=15,,14", "SETUP_FRAMES=38"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // A name holds the pass in four digits and the page after "s". The empty item at pass 19 uses up
  // its turn without changing the page, so pass 28 still shows s6.
  EXPECT_EQ(files_in(shots.path()), (std::set<std::string>{"shot_0008_s0.ppm", "shot_0018_s6.ppm",
                                                           "shot_0028_s6.ppm", "shot_0038_s0.ppm"}));
  const std::string shot = read_text_file(shots.file("shot_0008_s0.ppm"));
  const std::string header = "P6 1024 576 255\n";
  // Three bytes a pixel: 1,769,472 bytes plus the 16 of the header. A wrong size ends the test
  // before the contents are compared.
  ASSERT_EQ(shot.size(), header.size() + 1024 * 576 * 3);
  EXPECT_EQ(shot.substr(0, header.size()), header);
  // The page differs from the removal page.
  EXPECT_NE(shot, read_text_file(shots.file("shot_0018_s6.ppm")));
  // Coming back to the first page must give the same pixels, so anything on it that changes with
  // time or keeps state from the removal page would fail here.
  EXPECT_EQ(shot, read_text_file(shots.file("shot_0038_s0.ppm")));
}

TEST(SetupProgramTest, ImageMagickReadsAShot) {
  SKIP_IN_WINDOWS_BUILD("ImageMagick of the Linux host");
  TempFolder shots;
  const ProcessResult r = run_setup(SETUP_PROGRAM_PATH, {}, {"SETUP_SHOT=" + shots.path(), "SETUP_FRAMES=8"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // An independent reader has to accept the header. The format string has no newline, hence the
  // exact comparison below.
  const ProcessResult info =
      run_process("/usr/bin/convert", {shots.file("shot_0008_s0.ppm"), "-format", "%w %h", "info:"});
  EXPECT_EQ(info.output, "1024 576");
}

// The file name alone is enough, and the argument counts in second place too, with either prefix
// and in either case shown. The bare word "uninstall" has no prefix and leaves the program on the
// first page.
TEST(SetupProgramTest, UninstallModeByFileNameOrArgumentStartsOnTheRemovalPage) {
  TempFolder folder;
  const std::string copy = folder.file("UNINSTALL.EXE");
  std::filesystem::copy_file(SETUP_PROGRAM_PATH, copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
    std::string shot;
  } cases[] = {
      {copy, {}, "shot_0008_s6.ppm"},
      {SETUP_PROGRAM_PATH, {"/UNINSTALL"}, "shot_0008_s6.ppm"},
      {SETUP_PROGRAM_PATH, {"other", "--uninstall"}, "shot_0008_s6.ppm"},
      {SETUP_PROGRAM_PATH, {"uninstall"}, "shot_0008_s0.ppm"},
  };
  for (const Case& c : cases) {
    TempFolder shots;
    const ProcessResult r = run_setup(c.program, c.arguments, {"SETUP_SHOT=" + shots.path(), "SETUP_FRAMES=8"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // Eight passes reach just the first shot, so exactly one file is expected, and its page number
    // tells the mode.
    EXPECT_EQ(files_in(shots.path()), std::set<std::string>{c.shot}) << c.program;
  }
}

TEST(SetupProgramTest, AutopickVerifiesAtStartAndShowsTheVerdict) {
  TempFolder pick, shots;
  write_binary_file(pick.file("notes.txt"), "x");
  // The removal argument is given as well, yet the shot shows page 1 and not 6: the automatic pick
  // decides the starting page. The folder holds only notes.txt, so the verdict appears even for a
  // folder without a game.
  const ProcessResult r = run_setup(SETUP_PROGRAM_PATH, {"/uninstall"},
                                    {"SETUP_AUTOPICK=" + pick.path(), "SETUP_SHOT=" + shots.path(), "SETUP_FRAMES=8"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(files_in(shots.path()), std::set<std::string>{"shot_0008_s1.ppm"});
}

TEST(SetupProgramTest, IdleLoopWaitsForEventsAndStillEnds) {
  // Without shots or a script the loop waits up to 250 ms a pass once drawn.
  const ProcessResult r = run_setup(SETUP_PROGRAM_PATH, {}, {"SETUP_FRAMES=4"});
  EXPECT_EQ(r.exit_code, 0) << r.output;
}

TEST(SetupProgramTest, DummyVideoWithoutAutomationEndsWithExitCodeOne) {
  // No window anyone could see, and no variable that asks for a headless run.
  TempFolder home;
  // SETUP_FRAMES must stay out of this environment, as a pass limit counts as automation and lets
  // the program run on the dummy driver.
  const ProcessResult r = run_setup(SETUP_PROGRAM_PATH, {}, {"SDL_VIDEODRIVER=dummy", "XDG_DATA_HOME=" + home.path()});
  EXPECT_EQ(r.exit_code, 1) << r.output;
}

TEST(SetupProgramTest, NoVideoEndsWithExitCodeOne) {
  // The pass limit is set here, so exit code 1 cannot come from the refusal to run unattended
  // without a display; it comes from SDL having no driver of that name.
  const ProcessResult r = run_setup(SETUP_PROGRAM_PATH, {}, {"SDL_VIDEODRIVER=no-such-driver", "SETUP_FRAMES=0"});
  EXPECT_EQ(r.exit_code, 1) << r.output;
}

}  // namespace
