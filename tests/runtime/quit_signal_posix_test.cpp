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

#include <csignal>
#include <cstdlib>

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

// A session without X11 or Wayland: SDL falls back to its offscreen driver.
TEST(GameQuitSignalTest, NoDisplayEndsWithTheMessage) {
  TempFolder folder;
  SignalChild game(VX9_PROGRAM_PATH,
                   {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=", "VX9_DIR=" + folder.path()});
  HostWait waited;
  const int code = game.wait_for_exit(2000, &waited);
  if (waited.starved) GTEST_SKIP() << "the host starved the wait: " << waited.describe();
  EXPECT_EQ(code, 1) << "after " << waited.describe() << ": " << game.output();
  EXPECT_NE(game.output().find(std::string("VX9: ") + NO_DISPLAY_MESSAGE), std::string::npos) << game.output();
}

}  // namespace
