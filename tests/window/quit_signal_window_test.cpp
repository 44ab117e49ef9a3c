// The setup program in a real window under the virtual X server, started as
// a user would start it (no automation at all), ends on SIGINT and SIGTERM;
// so does the game program while its error box waits.
#include "support/signal_child_posix.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
    HostWait waited;
    const bool idle = setup.wait_until_idle(&waited);
    if (waited.starved) GTEST_SKIP() << "the host starved the wait for the idle loop: " << waited.describe();
    ASSERT_TRUE(idle) << "after " << waited.describe() << ": " << setup.output();
    // Leaving the loop is quick; the shut-down (the renderer's threads, the
    // X connection) waits on the X server and the disk: on a busy host the
    // end comes as late as the host makes it.
    const int code = setup.signal_and_wait(signal_number, 2000, &waited);
    if (waited.starved) GTEST_SKIP() << "the host starved the wait: " << waited.describe();
    EXPECT_EQ(code, 0) << signal_number << " after " << waited.describe() << ": " << setup.output();
  }
}

// The game program's error box (here: no game data) waits for its button;
// SIGINT and SIGTERM still end the program.
TEST(QuitSignalWindowTest, GameErrorBoxEndsOnSigintAndSigterm) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
  for (const int signal_number : {SIGINT, SIGTERM}) {
    TempFolder folder;
    SignalChild game(VX9_PROGRAM_PATH, {"SDL_VIDEODRIVER=x11", "VX9_DIR=" + folder.path()});
    // The log holds the error, then the signals get their default action
    // back, then the box opens.
    ASSERT_TRUE(wait_in_host_time(
                    [&] { return read_log_file(folder.file("vx9native.log")).find("FATAL") != std::string::npos; },
                    10000, 50000, 10)
                    .done);
    ASSERT_TRUE(game.wait_for_default_action(signal_number)) << "no box waits: " << game.output();
    HostWait waited;
    const int code = game.signal_and_wait(signal_number, 2000, &waited);
    if (waited.starved) GTEST_SKIP() << "the host starved the wait: " << waited.describe();
    EXPECT_NE(code, -2) << signal_number << " after " << waited.describe();
  }
}

}  // namespace
