// The setup program in a real window under the virtual X server, started as
// a user would start it (no automation at all), ends on SIGINT and SIGTERM.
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
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(setup.running()) << setup.output();
    int waited = 0;
    EXPECT_EQ(setup.signal_and_wait(signal_number, 2000, &waited), 0) << signal_number << ": " << setup.output();
    EXPECT_LT(waited, 2000);
  }
}

}  // namespace
