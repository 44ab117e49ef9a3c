// The setup program's first page in a real window under the virtual X
// server; its screenshot is kept for review as a PNG.
#include "setup/app.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(SetupWindowTest, FirstPageInARealWindow) {
  if (std::getenv("DISPLAY")) set_test_variable("SDL_VIDEODRIVER", nullptr);
  TempFolder shots;
  set_test_variable("SETUP_SHOT", shots.path().c_str());
  set_test_variable("SETUP_FRAMES", "9");
  char program[] = "setup";
  char* argv[] = {program, nullptr};
  EXPECT_EQ(setup_main(1, argv), 0);
  set_test_variable("SETUP_SHOT", nullptr);
  set_test_variable("SETUP_FRAMES", nullptr);

  const std::string shot = shots.file("shot_0008_s0.ppm");
  ASSERT_TRUE(std::filesystem::exists(shot));
  const std::string png = test_output_folder() + "/setup_first_page.png";
  const ProcessResult r = run_process("/usr/bin/convert", {shot, png});
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(png));
  // The primary button of the first page, in the gold of its body.
  const ProcessResult pixel =
      run_process("/usr/bin/convert", {shot, "-format", "%[hex:p{770,480}]", "info:"});
  EXPECT_EQ(pixel.output, "D4A020");
}

}  // namespace
