// The open settings menu over a standing test frame in a real window: the
// X server's own picture of the window, kept as a PNG for review, with the
// darkened game picture around and under the panel.
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/menu.h"
#include "runtime/settings.h"
#include "runtime/video.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Each of red, green and blue within tolerance.
bool near(uint32_t got, uint32_t want, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

uint32_t scaled(uint32_t rgb, int numerator, int denominator) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= (((rgb >> shift) & 0xFF) * numerator / denominator) << shift;
  return out;
}

TEST(MenuWindowTest, OpenMenuOverTheStandingFrame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
  TempFolder folder;
  ASSERT_TRUE(guest_memory_allocate());
  devices_reset();
  // Vertical bands of four colours.
  const uint8_t dac[4][3] = {{63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {63, 63, 63}};
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 3; ++c) g_dac.rgb[1 + i][c] = dac[i][c];
  for (int y = 0; y < FRAME_HEIGHT; ++y)
    for (int x = 0; x < FRAME_WIDTH; ++x) mem_write8(VGA_WINDOW_ADDRESS + y * FRAME_WIDTH + x, 1 + x / 80);

  if (!g_video.renderer) {
    ASSERT_EQ(video_init(folder.path().c_str()), 1) << SDL_GetError();
  }
  const Settings saved = g_settings;
  g_settings.display = 0;
  g_settings.window_width = 960;
  g_settings.window_height = 720;
  g_settings.aspect = 4;
  g_settings.integer = 0;
  g_settings.smooth = 0;
  settings_apply();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(g_video.renderer, &ow, &oh);
  ASSERT_EQ(ow, 960);
  ASSERT_EQ(oh, 720);

  g_menu = MenuState{1, 0, 0, 3};
  for (int i = 0; i < 5; ++i) {
    present_frame();
    SDL_PumpEvents();
    SDL_Delay(40);
  }
  EXPECT_EQ(overlay_rect, (VideoRect{0, 90, 960, 540}));

  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(g_video.window, &info)) << SDL_GetError();
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  char window_id[32];
  std::snprintf(window_id, sizeof window_id, "0x%lx", static_cast<unsigned long>(info.info.x11.window));
  const std::string ppm = folder.file("menu.ppm");
  const ProcessResult grab = run_process("/usr/bin/import", {"-window", window_id, "-depth", "8", "ppm:" + ppm});
  ASSERT_EQ(grab.exit_code, 0) << grab.output;
  run_process("/usr/bin/convert", {ppm, test_output_folder() + "/menu_window_960x720.png"});
  PpmImage shot;
  const std::string bytes = read_text_file(ppm);
  ASSERT_TRUE(parse_ppm(bytes, &shot)) << bytes.size() << " " << bytes.substr(0, 20);
  ASSERT_EQ(shot.width, 960);
  ASSERT_EQ(shot.height, 720);

  // Above the overlay (the picture starts at y 60): only the darkening,
  // black at alpha 120.
  EXPECT_TRUE(near(shot.at(60, 75), scaled(0xFF0000, 135, 255), 3)) << std::hex << shot.at(60, 75);
  EXPECT_TRUE(near(shot.at(900, 75), scaled(0xFFFFFF, 135, 255), 3)) << std::hex << shot.at(900, 75);
  EXPECT_EQ(shot.at(480, 30), 0u) << "the bars stay black";
  // Beside the panel: the overlay's black at alpha 176 as well.
  EXPECT_TRUE(near(shot.at(60, 300), scaled(scaled(0xFF0000, 135, 255), 79, 255), 3)) << std::hex
                                                                                      << shot.at(60, 300);
  // The panel body is opaque: overlay (1000, 400) at window (750, 390).
  const uint32_t t = 255u * (400 - 22) / 676;
  const uint32_t body = (70 - 50 * t / 255) << 16 | (10 - 6 * t / 255) << 8 | (12 - 7 * t / 255);
  EXPECT_TRUE(near(shot.at(750, 390), body, 3)) << std::hex << shot.at(750, 390);

  g_menu = MenuState{};
  g_settings = saved;
}

}  // namespace
