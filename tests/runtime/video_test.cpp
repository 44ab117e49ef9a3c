/*
 * Checks how a 320x200 indexed frame reaches the screen and the disk: the rectangle it is scaled
 * into, the conversion of its 6-bit palette to ARGB, and the files written as periodic dumps. The
 * dump tests share a fixture that plants a known frame and palette and points the global dump
 * settings at a temporary folder. present_frame() works from those globals, so planting has to
 * come first. The results are compared with the guest bytes and with colours recomputed from pixel
 * positions.
 */
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/machine.h"
#include "runtime/video.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

// Stays outside the unnamed namespace because googletest finds PrintTo by argument-dependent
// lookup in the namespace of VideoRect. Without it a failed comparison would print raw bytes.
void PrintTo(const VideoRect& r, std::ostream* out) {
  *out << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

namespace {

struct RectCase {
  int32_t ow, oh, aspect, integer;
  VideoRect expected;
};

TEST(VideoRectTest, PictureRectangleForEveryAspect) {
  // Sizes are rounded to the nearest pixel and offsets are cut: 300x200 at aspect 0 gives 200 * 4
  // / 3 = 266.7, so 267, and x = (300 - 267) / 2 = 16. With integer set, the largest whole
  // multiple that fits is taken: 1920x1080 at aspect 0 allows 1080 / 240 = 4, hence 1280x960.
  const RectCase cases[] = {
      {1920, 1080, 0, 0, {240, 0, 1440, 1080}},
      {1920, 1080, 1, 0, {0, 0, 1920, 1080}},
      {1920, 1080, 2, 0, {96, 0, 1728, 1080}},
      {1920, 1080, 3, 0, {0, 0, 1920, 1080}},
      {1920, 1080, 4, 0, {96, 0, 1728, 1080}},
      {1920, 1080, 0, 1, {320, 60, 1280, 960}},
      {1920, 1080, 4, 1, {160, 40, 1600, 1000}},
      {1920, 1080, 1, 1, {0, 0, 1920, 1080}},  // whole-number scaling only for 4:3 and square
      {1920, 1080, 2, 1, {96, 0, 1728, 1080}},
      {1920, 1080, 3, 1, {0, 0, 1920, 1080}},
      {960, 720, 0, 0, {0, 0, 960, 720}},
      {960, 720, 1, 0, {0, 90, 960, 540}},
      {960, 720, 4, 0, {0, 60, 960, 600}},
      {960, 720, 0, 1, {0, 0, 960, 720}},
      {640, 400, 0, 1, {160, 80, 320, 240}},
      {640, 400, 0, 0, {53, 0, 533, 400}},
      {1920, 1200, 2, 0, {0, 0, 1920, 1200}},
      {2560, 1080, 1, 0, {320, 0, 1920, 1080}},
      {300, 200, 0, 1, {16, 0, 267, 200}},   // narrower than 320: no whole-number scaling
      {320, 100, 4, 1, {80, 0, 160, 100}},
      {1000, 1000, 4, 1, {20, 200, 960, 600}},  // fitted by width: m = 3
      {1000, 500, 4, 1, {180, 50, 640, 400}},   // fitted by height: m = 2
      {1000, 700, 0, 1, {180, 110, 640, 480}},
      {0, 0, 0, 1, {0, 0, 0, 0}},
  };
  for (const RectCase& c : cases) {
    EXPECT_EQ(picture_rect(c.ow, c.oh, c.aspect, c.integer), c.expected)
        << c.ow << "x" << c.oh << " aspect " << c.aspect << " integer " << c.integer;
  }
}

TEST(VideoRectTest, OverlayRectangle) {
  const struct { int32_t ow, oh; VideoRect expected; } cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}},
      {1920, 1200, {0, 60, 1920, 1080}},
      {1024, 768, {0, 96, 1024, 576}},
      {2560, 1080, {320, 0, 1920, 1080}},
      {1280, 720, {0, 0, 1280, 720}},
      {960, 720, {0, 90, 960, 540}},
  };
  for (const auto& c : cases) EXPECT_EQ(overlay_fit_rect(c.ow, c.oh), c.expected) << c.ow << "x" << c.oh;
}

TEST(VideoPaletteTest, SixToEightBitExpansion) {
  // Multiplying by 4 alone would turn 63 into 252, so full white would be slightly grey. The
  // expected values equal v * 4 + v / 16: 32 gives 128 + 2 = 82h.
  EXPECT_EQ(dac_component_to_8bit(0), 0);
  EXPECT_EQ(dac_component_to_8bit(63), 255);
  EXPECT_EQ(dac_component_to_8bit(32), 0x82);
  EXPECT_EQ(dac_component_to_8bit(1), 4);
  EXPECT_EQ(dac_component_to_8bit(16), 0x41);
  VgaDac dac;
  dac.rgb[7][0] = 63;
  dac.rgb[7][2] = 32;
  dac.rgb[255][1] = 63;
  uint32_t table[256];
  palette_to_argb(dac, table);
  EXPECT_EQ(table[7], 0xFFFF0082u);
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[255], 0xFF00FF00u);
}

// A recognisable frame: every pixel's index from its position, and a palette
// where index i has red i AND 3Fh, green (i >> 2) AND 3Fh, blue 63 - (i AND 3Fh).
void plant_test_frame() {
  // A fatal failure here returns from this helper only; googletest then skips the test body
  // because the failure was raised during SetUp.
  ASSERT_TRUE(guest_memory_allocate());
  devices_reset();
  for (int y = 0; y < FRAME_HEIGHT; ++y)
    for (int x = 0; x < FRAME_WIDTH; ++x)
      mem_write8(VGA_WINDOW_ADDRESS + y * FRAME_WIDTH + x, static_cast<uint8_t>(x + 3 * y));
  for (int i = 0; i < 256; ++i) {
    g_dac.rgb[i][0] = static_cast<uint8_t>(i & 0x3F);
    g_dac.rgb[i][1] = static_cast<uint8_t>((i >> 2) & 0x3F);
    g_dac.rgb[i][2] = static_cast<uint8_t>(63 - (i & 0x3F));
  }
}

uint32_t expected_pixel(int x, int y) {
  // Repeats the wrap of the stored byte: at (319, 199) the sum 916 leaves index 148, which gives
  // red 20, green 37 and blue 43 before the expansion to 8 bits.
  const int i = (x + 3 * y) & 0xFF;
  return 0xFF000000u | dac_component_to_8bit(i & 0x3F) << 16 | dac_component_to_8bit((i >> 2) & 0x3F) << 8 |
         dac_component_to_8bit(63 - (i & 0x3F));
}

class FrameDumpTest : public ::testing::Test {
 protected:
  // The folder member is constructed before SetUp runs, so its path is ready here. The frame
  // counter is global and appears in the file names, so each test restarts it.
  void SetUp() override {
    plant_test_frame();
    presented_frame_count = 0;
    g_shots_folder = folder.path();
    g_shot_every = 70;
  }
  void TearDown() override { g_shots_folder.clear(); }
  // Gives an empty string for an empty folder. The order of directory_iterator is unspecified, so
  // the result suits messages and the emptiness check, not a comparison of names.
  std::string listing() {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      names += entry.path().filename().string() + " ";
    return names;
  }
  TempFolder folder;
};

TEST_F(FrameDumpTest, DumpsEveryPeriodWithGuestBytesAndPalette) {
  for (int i = 0; i < 140; ++i) present_frame();
  EXPECT_EQ(presented_frame_count, 140u);
  const std::string raw = read_text_file(folder.file("frame_000070.raw"));
  // 64000 index bytes followed by 256 * 3 palette bytes. The size must hold before memcmp reads
  // that far.
  ASSERT_EQ(raw.size(), 64768u) << listing();
  EXPECT_EQ(std::memcmp(raw.data(), guest_ptr(VGA_WINDOW_ADDRESS), FRAME_PIXELS), 0);
  EXPECT_EQ(std::memcmp(raw.data() + FRAME_PIXELS, g_dac.rgb, 768), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.file("frame_000140.ppm")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("frame_000140.raw")));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) { (void)entry; ++files; }
  EXPECT_EQ(files, 4) << listing();

  const std::string ppm = read_text_file(folder.file("frame_000070.ppm"));
  const std::string header = "P6\n320 200\n255\n";
  ASSERT_EQ(ppm.size(), header.size() + 192000u);
  EXPECT_EQ(ppm.substr(0, header.size()), header);
  for (const auto& [x, y] : {std::pair{0, 0}, {319, 0}, {17, 42}, {319, 199}}) {
    const uint32_t want = expected_pixel(x, y);
    const size_t at = header.size() + (y * FRAME_WIDTH + x) * 3;
    EXPECT_EQ(static_cast<uint8_t>(ppm[at]), (want >> 16) & 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(ppm[at + 1]), (want >> 8) & 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(ppm[at + 2]), want & 0xFF);
  }
}

TEST_F(FrameDumpTest, ImageMagickReadsThePpm) {
  SKIP_IN_WINDOWS_BUILD("ImageMagick of the Linux host");
  if (!std::filesystem::exists("/usr/bin/convert")) GTEST_SKIP() << "ImageMagick not installed";
  // Starting one short of the period makes a single call produce frame 70.
  presented_frame_count = 69;
  present_frame();
  const std::string rgb = folder.file("pixels.rgb");
  const ProcessResult result =
      run_process("/usr/bin/convert", {folder.file("frame_000070.ppm"), "-depth", "8", "rgb:" + rgb});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string bytes = read_text_file(rgb);
  ASSERT_EQ(bytes.size(), 192000u);
  for (int y = 0; y < FRAME_HEIGHT; ++y) {
    for (int x = 0; x < FRAME_WIDTH; ++x) {
      const uint32_t want = expected_pixel(x, y) & 0xFFFFFF;
      const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data()) + (y * FRAME_WIDTH + x) * 3;
      const uint32_t got = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
      // Fatal, so a wrong palette stops at the first pixel instead of reporting up to 64000.
      ASSERT_EQ(got, want) << x << "," << y;
    }
  }
}

TEST_F(FrameDumpTest, PeriodZeroOrUnwritableFolderDumpsNothing) {
  g_shot_every = 0;
  for (int i = 0; i < 70; ++i) present_frame();
  EXPECT_EQ(listing(), "");
  g_shot_every = 1;
  // This folder is never created, so no file can be opened in it.
  g_shots_folder = folder.file("missing");
  present_frame();  // skipped silently
  EXPECT_EQ(presented_frame_count, 71u);
  EXPECT_EQ(last_frame[5], expected_pixel(5, 0)) << "the frame is still kept for presentation";
}

TEST(WindowIconTest, RoundedCornersAreTransparentAndCentreIsOpaque) {
  const uint8_t* icon = window_icon_pixels();
  auto alpha = [&](int x, int y) { return icon[(y * ICON_SIZE + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(63, 63), 0);
  EXPECT_EQ(alpha(32, 0), 255);
  EXPECT_EQ(alpha(32, 32), 255);
}

}  // namespace
