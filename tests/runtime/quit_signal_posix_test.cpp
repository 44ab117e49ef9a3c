// The game program's event pump ends the process with exit code 0 on SIGINT
// and SIGTERM, through SDL's quit event or, where SDL leaves signals alone,
// through the flag of the program's own handler; without a display the
// program refuses to start.
#include "platform/platform.h"
#include "runtime/input.h"
#include "support/signal_child_posix.h"
#include "support/test_env.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// What the program does from its start: SDL with events, the signal set-up;
// then the signal arrives and the dispatch loop pumps as it always does.
[[noreturn]] void pump_after_signal(int signal_number, bool sdl_handlers) {
  std::signal(signal_number, SIG_DFL);
  if (!sdl_handlers) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) std::_Exit(4);
  platform_quit_signals_begin();
  std::raise(signal_number);
  for (int pass = 0; pass < 200; ++pass) {
    pump_events();
    SDL_Delay(5);
  }
  std::_Exit(3);  // still running a second later
}

TEST(GameQuitSignalTest, PumpEndsTheProcessOnSigintAndSigterm) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signal_number : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(pump_after_signal(signal_number, true), testing::ExitedWithCode(0), "") << signal_number;
    EXPECT_EXIT(pump_after_signal(signal_number, false), testing::ExitedWithCode(0), "") << signal_number;
  }
}

// The built game program running the user's game (a folder holding an
// installed vx9data.pak, named by VX9_TEST_GAME_DIR; skipped without one),
// kept running by a key script far in the future: each signal ends it with
// exit code 0, and its settings are saved on the way out.
TEST(GameQuitSignalTest, GameProgramEndsOnSigintAndSigterm) {
  const char* game = std::getenv("VX9_TEST_GAME_DIR");
  if (!game || !*game) GTEST_SKIP() << "VX9_TEST_GAME_DIR names no installed game";
  for (const int signal_number : {SIGINT, SIGTERM}) {
    TempFolder folder;
    std::filesystem::copy_file(std::string(game) + "/vx9data.pak", folder.file("vx9data.pak"));
    SignalChild program(VX9_PROGRAM_PATH,
                        {"SDL_VIDEODRIVER=dummy", "VX9_DIR=" + folder.path(), "VX9_KEYS=600000:Escape"});
    ASSERT_TRUE(program.wait_for_handler(signal_number)) << program.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // the guest runs
    ASSERT_TRUE(program.running()) << program.output();
    int waited = 0;
    EXPECT_EQ(program.signal_and_wait(signal_number, 2000, &waited), 0) << signal_number;
    EXPECT_LT(waited, 2000);
    EXPECT_TRUE(std::filesystem::exists(folder.file("vx9native.ini")));
  }
}

// A session without X11 or Wayland: SDL falls back to its offscreen driver.
TEST(GameQuitSignalTest, NoDisplayEndsWithTheMessage) {
  TempFolder folder;
  SignalChild game(VX9_PROGRAM_PATH,
                   {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=", "VX9_DIR=" + folder.path()});
  EXPECT_EQ(game.wait_for_exit(2000), 1) << game.output();
  EXPECT_NE(game.output().find(std::string("VX9: ") + NO_DISPLAY_MESSAGE), std::string::npos) << game.output();
}

}  // namespace
