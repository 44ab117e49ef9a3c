// Presents a known frame through a known palette in a real window and checks
// what the renderer is about to show, read back as a window screenshot.
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/settings.h"
#include "runtime/video.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>

namespace {

constexpr int kScale = 3;  // 960x720 at square pixels: 960x600, three output pixels per guest pixel
constexpr int kTop = 60;

// 8 x 4 blocks of 40 x 50 guest pixels, block b in palette index 16 + b,
// and a one-pixel frame of index 1 around the picture.
uint8_t test_index(int x, int y) {
  if (x == 0 || y == 0 || x == FRAME_WIDTH - 1 || y == FRAME_HEIGHT - 1) return 1;
  return static_cast<uint8_t>(16 + x / 40 + 8 * (y / 50));
}

void plant_frame_and_palette() {
  for (int y = 0; y < FRAME_HEIGHT; ++y)
    for (int x = 0; x < FRAME_WIDTH; ++x) mem_write8(VGA_WINDOW_ADDRESS + y * FRAME_WIDTH + x, test_index(x, y));
  g_dac.rgb[1][0] = 63;
  g_dac.rgb[1][1] = 63;
  g_dac.rgb[1][2] = 63;
  for (int b = 0; b < 32; ++b) {
    g_dac.rgb[16 + b][0] = static_cast<uint8_t>((b * 2) & 0x3F);
    g_dac.rgb[16 + b][1] = static_cast<uint8_t>(63 - b * 2);
    g_dac.rgb[16 + b][2] = static_cast<uint8_t>((b * 23) & 0x3F);
  }
}

// The start hint stands in the overlay's top right corner (overlay x up to
// 1256, y 24-63; at 960x720 the overlay lies at y 90 at three quarters
// scale). It shows and fades by the wall clock, so what lies under it
// depends on how fast the host ran the test.
bool under_hint(int x, int y) { return x >= 600 && x < 950 && y >= 100 && y < 145; }

// Pixels of two shots of the same size that differ outside the start hint.
int differing_pixels_outside_hint(const PpmImage& a, const PpmImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!under_hint(x, y) && a.at(x, y) != b.at(x, y)) ++differing;
  return differing;
}

uint32_t rgb_of(uint8_t index) {
  return static_cast<uint32_t>(dac_component_to_8bit(g_dac.rgb[index][0])) << 16 |
         dac_component_to_8bit(g_dac.rgb[index][1]) << 8 | dac_component_to_8bit(g_dac.rgb[index][2]);
}

TEST(VideoWindowTest, KnownFrameAppearsScaledInTheWindow) {
  // Under the virtual X server the window must be a real X11 window, even
  // when the surrounding test run asks SDL for its headless driver.
  if (std::getenv("DISPLAY")) set_test_variable("SDL_VIDEODRIVER", nullptr);
  // One folder for the whole process: the shot folder is read at the first
  // shot only, and a repeated run takes its shots there again.
  static TempFolder folder;
  set_test_variable("VX9_WINSHOT", folder.path().c_str());
  // Presents until the next shot is taken; that shot's file.
  const auto present_until_shot = [](void (*present)()) {
    const int due = (presented_count / WINSHOT_PERIOD + 1) * WINSHOT_PERIOD;
    while (presented_count < due) present();
    char name[32];
    std::snprintf(name, sizeof name, "win_%05d.ppm", due);
    return folder.file(name);
  };
  const auto present_standing_frame = [] { video_present(nullptr); };
  if (g_video.window) {  // a repeated run: the window of the last one goes
    SDL_DestroyWindow(g_video.window);
    g_video = VideoState{};
  }

  ASSERT_TRUE(guest_memory_allocate());
  devices_reset();
  plant_frame_and_palette();
  g_settings.display = 0;
  g_settings.window_width = 960;
  g_settings.window_height = 720;
  g_settings.aspect = 4;
  g_settings.integer = 0;
  g_settings.smooth = 0;

  ASSERT_EQ(video_init(folder.path().c_str()), 1) << SDL_GetError();
  if (std::getenv("DISPLAY")) {
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  }
  EXPECT_STREQ(SDL_GetWindowTitle(g_video.window), "Zarnok");
  EXPECT_EQ(std::string(settings_path), folder.file("vx9native.ini"));
  EXPECT_TRUE(std::filesystem::exists(settings_path)) << "the settings file is created at once";
  EXPECT_GT(fullscreen_mode_count, 0);
  EXPECT_NE(g_settings.fullscreen_width, 0) << "the desktop resolution is taken";
  int ow = 0, oh = 0;
  ASSERT_EQ(SDL_GetRendererOutputSize(g_video.renderer, &ow, &oh), 0);
  ASSERT_EQ(ow, 960);
  ASSERT_EQ(oh, 720);

  hint_start_ms = 0;
  overlay_rect = VideoRect{};
  const std::string first = present_until_shot(present_frame);
  EXPECT_EQ(overlay_rect, (VideoRect{0, 90, 960, 540})) << "the start hint's overlay is placed";
  PpmImage shot;
  ASSERT_TRUE(parse_ppm(read_text_file(first), &shot)) << "no window shot";
  ASSERT_EQ(shot.width, 960);
  ASSERT_EQ(shot.height, 720);

  const std::string png = test_output_folder() + "/video_window_960x720.png";
  run_process("/usr/bin/convert", {first, png});
  // The window icon too, enlarged.
  write_binary_file(folder.file("icon.rgba"),
                    std::string(reinterpret_cast<const char*>(window_icon_pixels()), ICON_BYTES));
  run_process("/usr/bin/convert", {"-size", "64x64", "-depth", "8", "rgba:" + folder.file("icon.rgba"), "-scale",
                                   "400%", test_output_folder() + "/window_icon.png"});

  // Bars above and below the 960x600 picture, then every guest pixel at the
  // centre of its 3x3 block.
  EXPECT_EQ(shot.at(480, 0), 0u);
  EXPECT_EQ(shot.at(480, kTop - 1), 0u);
  EXPECT_EQ(shot.at(480, kTop + FRAME_HEIGHT * kScale), 0u);
  int wrong = 0;
  for (int y = 0; y < FRAME_HEIGHT; ++y) {
    for (int x = 0; x < FRAME_WIDTH; ++x) {
      for (const auto& [dx, dy] : {std::pair{1, 1}, {0, 0}, {2, 2}}) {
        if (under_hint(x * kScale + dx, kTop + y * kScale + dy)) continue;
        if (shot.at(x * kScale + dx, kTop + y * kScale + dy) != rgb_of(test_index(x, y)) && ++wrong < 5)
          ADD_FAILURE() << "guest pixel " << x << "," << y << " offset " << dx << "," << dy;
      }
    }
  }
  EXPECT_EQ(wrong, 0);

  // Without a new frame the last one stands; the guest frame can change meanwhile.
  std::memset(guest_ptr(VGA_WINDOW_ADDRESS), 0, FRAME_PIXELS);
  const std::string second = present_until_shot(present_standing_frame);
  PpmImage again;
  ASSERT_TRUE(parse_ppm(read_text_file(second), &again));
  ASSERT_EQ(again.pixels.size(), shot.pixels.size());
  EXPECT_EQ(differing_pixels_outside_hint(again, shot), 0);

  // Square pixels with whole-number scaling in a 1280x800 output: 4 x 320 by 4 x 200.
  g_settings.window_width = 1280;
  g_settings.window_height = 800;
  g_settings.integer = 1;
  settings_apply();
  SDL_GetRendererOutputSize(g_video.renderer, &ow, &oh);
  ASSERT_EQ(ow, 1280);
  ASSERT_EQ(oh, 800);
  const std::string third = present_until_shot(present_standing_frame);
  PpmImage large;
  ASSERT_TRUE(parse_ppm(read_text_file(third), &large));
  ASSERT_EQ(large.width, 1280);
  EXPECT_EQ(large.at(0, 0), rgb_of(1));
  EXPECT_EQ(large.at(4 * 100 + 2, 4 * 60 + 2), rgb_of(test_index(100, 60)));
  EXPECT_EQ(large.at(1279, 799), rgb_of(1));
  set_test_variable("VX9_WINSHOT", nullptr);
}

}  // namespace
