// The setup program in a real window under the virtual X server, started as
// a user would start it (no automation at all), ends on SIGINT and SIGTERM;
// so does the game program while its error box waits.
#include "support/signal_child_posix.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

TEST(QuitSignalWindowTest, SetupWindowEndsOnSigintAndSigterm) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const int signal_number : {SIGINT, SIGTERM}) {
    TempFolder home;
    SignalChild setup(SETUP_PROGRAM_PATH, {"SDL_VIDEODRIVER=x11", "HOME=" + home.path(),
                                           "XDG_DATA_HOME=" + home.file("data"),
                                           "XDG_DESKTOP_DIR=" + home.file("Desktop")});
    ASSERT_TRUE(setup.wait_for_handler(signal_number)) << setup.output();
    // The window is up and the loop waits for events.
    ASSERT_TRUE(setup.wait_until_idle()) << setup.output();
    int waited = 0;
    EXPECT_EQ(setup.signal_and_wait(signal_number, 2000, &waited), 0) << signal_number << ": " << setup.output();
    EXPECT_LT(waited, 2000);
  }
}

// The game program's error box (here: no game data) waits for its button;
// SIGINT and SIGTERM still end the program.
TEST(QuitSignalWindowTest, GameErrorBoxEndsOnSigintAndSigterm) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const int signal_number : {SIGINT, SIGTERM}) {
    TempFolder folder;
    SignalChild game(VX9_PROGRAM_PATH, {"SDL_VIDEODRIVER=x11", "VX9_DIR=" + folder.path()});
    // The log holds the error before the box opens.
    for (int i = 0; i < 1000 && read_log_file(folder.file("vx9native.log")).find("FATAL") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(game.running()) << "no box waits: " << game.output();
    EXPECT_NE(game.signal_and_wait(signal_number, 2000), -2) << signal_number;
  }
}

}  // namespace
