// The built setup program ends on SIGINT and SIGTERM (through SDL's quit
// event, or through its own flag where SDL leaves signals alone), lets a
// running installation finish first, and refuses to run without a display.
#include "platform/platform.h"
#include "setup_fixtures.h"
#include "support/signal_child_posix.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A user's folders of their own, so nothing of the test's user is touched.
std::vector<std::string> home_of(const TempFolder& home) {
  return {"HOME=" + home.path(), "XDG_DATA_HOME=" + home.file("data"), "XDG_DESKTOP_DIR=" + home.file("Desktop")};
}

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct SignalCase {
  const char* what;
  int signal_number;
  std::vector<std::string> environment;
};

// Idle on the first page (the loop waits for events between passes), no
// automation but a pass limit far away: each signal ends it with exit code 0.
TEST(SetupQuitSignalTest, SigintAndSigtermEndTheIdleProgram) {
  const std::vector<SignalCase> cases = {
      {"SIGINT", SIGINT, {}},
      {"SIGTERM", SIGTERM, {}},
      // SDL asked to leave signals alone: the program's own handler.
      {"SIGINT, no SDL handler", SIGINT, {"SDL_NO_SIGNAL_HANDLERS=1"}},
      {"SIGTERM, no SDL handler", SIGTERM, {"SDL_NO_SIGNAL_HANDLERS=1"}},
  };
  for (const SignalCase& c : cases) {
    TempFolder home;
    SignalChild setup(SETUP_PROGRAM_PATH,
                      plus(home_of(home), plus({"SDL_VIDEODRIVER=dummy", "SETUP_FRAMES=100000000"}, c.environment)));
    ASSERT_TRUE(setup.wait_for_handler(c.signal_number)) << c.what;
    HostWait waited;
    const bool idle = setup.wait_until_idle(&waited);  // in the idle loop
    if (waited.starved) GTEST_SKIP() << c.what << ": the host starved the wait for the idle loop: " << waited.describe();
    ASSERT_TRUE(idle) << c.what << " after " << waited.describe() << ": " << setup.output();
    const int code = setup.signal_and_wait(c.signal_number, 2000, &waited);
    if (waited.starved) GTEST_SKIP() << c.what << ": the host starved the wait: " << waited.describe();
    EXPECT_EQ(code, 0) << c.what << " after " << waited.describe() << ": " << setup.output();
  }
}

// SIGTERM during an installation: the installer goes on to its end, then the
// program ends with exit code 0. The installer is held at one game file, a
// named pipe, whose opening waits until the test opens the other end.
TEST(SetupQuitSignalTest, SigtermDuringAnInstallationEndsAfterTheInstaller) {
  TempFolder home, pick;
  const std::string game = pick.file("GAME");
  make_game_folder(game, make_release_exe(), 1, 1);
  const std::string held = game + "/GRAPHICS/G9.GRA";
  ASSERT_EQ(mkfifo(held.c_str(), 0644), 0);
  const std::string dir = home.file("data") + "/Programs/Zarnok";

  // Page 1 (the verdict) at start; pass 9: Next; pass 19: Install.
  SignalChild setup(SETUP_PROGRAM_PATH, plus(home_of(home), {"SDL_VIDEODRIVER=dummy", "SETUP_NOMUSIC=1",
                                                             "SETUP_AUTOPICK=" + game, "SETUP_SCRIPT=4,6",
                                                             "SETUP_FRAMES=100000000"}));
  // The pack is begun: the installer runs, and it stops at the pipe.
  ASSERT_TRUE(wait_in_host_time([&] { return fs::exists(dir + "/vx9data.pak") || !setup.running(); }, 10000, 50000,
                                10)
                  .done &&
              fs::exists(dir + "/vx9data.pak"))
      << setup.output();

  kill(setup.pid(), SIGTERM);
  EXPECT_EQ(setup.wait_for_exit(1000), -2) << "ended while the installer was still running";

  // Let the installer go on: the pipe ends without data, unlike the listed
  // file. The write end opens once the installer waits at the read end.
  int writer = -1;
  wait_in_host_time(
      [&] {
        writer = open(held.c_str(), O_WRONLY | O_NONBLOCK);
        return writer >= 0 || !setup.running();
      },
      10000, 50000, 10);
  ASSERT_GE(writer, 0) << "the installer never opened the pipe: " << setup.output();
  close(writer);
  HostWait waited;
  const int code = setup.wait_for_exit(2000, &waited);
  if (waited.starved) GTEST_SKIP() << "the host starved the wait: " << waited.describe();
  EXPECT_EQ(code, 0) << "after " << waited.describe() << ": " << setup.output();
  // The installer ended its own way: its log is complete and closed.
  EXPECT_EQ(read_text_file(dir + "/install.log"), dir + "/VX9.exe\n" + dir + "/README.txt\n");
}

// Without a display and without automation: the message and exit code 1 at
// once, for SDL's two drivers that show nothing and for a session without
// X11 or Wayland, where SDL falls back to its offscreen driver.
TEST(SetupQuitSignalTest, NoDisplayEndsWithTheMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {"SDL_VIDEODRIVER=dummy"},
      {"SDL_VIDEODRIVER=offscreen"},
      {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="},
  };
  for (const std::vector<std::string>& environment : cases) {
    TempFolder home;
    SignalChild setup(SETUP_PROGRAM_PATH, plus(home_of(home), environment));
    HostWait waited;
    const int code = setup.wait_for_exit(2000, &waited);
    if (waited.starved) GTEST_SKIP() << environment[0] << ": the host starved the wait: " << waited.describe();
    EXPECT_EQ(code, 1) << environment[0] << " after " << waited.describe() << ": " << setup.output();
    EXPECT_NE(setup.output().find(std::string("setup: ") + NO_DISPLAY_MESSAGE), std::string::npos)
        << setup.output();
    // Nothing of an installation was looked at or written.
    EXPECT_FALSE(fs::exists(home.file("data"))) << environment[0];
  }
}

}  // namespace
