#include "runtime/overlay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kGuard = 0xDEADBEEFu;
constexpr int kGuardPixels = 4096;

// The overlay inside a larger buffer whose margins must never be written.
class OverlayTest : public ::testing::Test {
 protected:
  std::vector<uint32_t> buffer = std::vector<uint32_t>(OVERLAY_WIDTH * OVERLAY_HEIGHT + 2 * kGuardPixels, kGuard);
  uint32_t* overlay = buffer.data() + kGuardPixels;

  void SetUp() override { std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0u); }
  void TearDown() override {
    for (int i = 0; i < kGuardPixels; ++i) {
      ASSERT_EQ(buffer[i], kGuard) << "written before the overlay";
      ASSERT_EQ(buffer[buffer.size() - 1 - i], kGuard) << "written after the overlay";
    }
  }
  uint32_t& at(int x, int y) { return overlay[y * OVERLAY_WIDTH + x]; }
  std::set<std::pair<int, int>> touched() {
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < OVERLAY_HEIGHT; ++y)
      for (int x = 0; x < OVERLAY_WIDTH; ++x)
        if (at(x, y) != 0) points.insert({x, y});
    return points;
  }
};

// A two-row test font: 'A' is 3 columns of known coverage with advance 2,
// 'B' is a solid 2x2 block with advance 3; every other glyph is empty.
struct TinyFont {
  std::vector<uint8_t> bitmaps;
  int32_t offsets[95];
  uint8_t widths[95];
  uint8_t advances[95];
  BitmapFont font;
  TinyFont() {
    for (int g = 0; g < 95; ++g) {
      offsets[g] = static_cast<int32_t>(bitmaps.size());
      if (g == 'A' - 32) {
        widths[g] = 3;
        advances[g] = 2;
        bitmaps.insert(bitmaps.end(), {0, 1, 2, 128, 255, 254});
      } else if (g == 'B' - 32) {
        widths[g] = 2;
        advances[g] = 3;
        bitmaps.insert(bitmaps.end(), {255, 255, 255, 255});
      } else {
        widths[g] = 1;
        advances[g] = 1;
        bitmaps.insert(bitmaps.end(), {0, 0});
      }
    }
    font = {2, 1, bitmaps.data(), offsets, widths, advances};
  }
};

TEST(OverlayBlend, WorkedExamples) {
  struct Case {
    uint32_t before;
    uint32_t rgb;
    int alpha;
    uint32_t after;
  } cases[] = {
      {0x00000000u, 0x123456u, 255, 0xFF123456u},
      {0x7F654321u, 0x123456u, 255, 0xFF123456u},
      {0xFFFFFFFFu, 0x123456u, 255, 0xFF123456u},
      {0x00000000u, 0x123456u, 128, 0x80123456u},
      {0x00ABCDEFu, 0x123456u, 128, 0x80123456u},
      {0xFF000000u, 0x123456u, 128, 0xFF091A2Bu},
      {0x00000000u, 0x123456u, 0, 0x00000000u},
      {0x00ABCDEFu, 0x123456u, 0, 0x00ABCDEFu},
      {0x80FF0000u, 0x0000FFu, 128, 0xBF5500AAu},  // k = 128 x 127; alpha 63 + 128
      {0xFF102030u, 0xFFFFFFu, 0, 0xFF102030u},
  };
  for (const Case& c : cases) {
    uint32_t pixel = c.before;
    overlay_blend_pixel(&pixel, c.rgb, c.alpha);
    EXPECT_EQ(pixel, c.after) << std::hex << c.before << " " << c.rgb << " alpha " << std::dec << c.alpha;
  }
}

TEST_F(OverlayTest, TextCoverageTimesAlpha) {
  TinyFont tiny;
  // Alpha 255: coverage c blends at alpha c; coverage 0 is not touched.
  overlay_draw_text(overlay, tiny.font, 10, 20, "A", 0x102030u, 255);
  EXPECT_EQ(at(10, 20), 0u);
  EXPECT_EQ(at(11, 20), 0x01102030u);
  EXPECT_EQ(at(12, 20), 0x02102030u);
  EXPECT_EQ(at(10, 21), 0x80102030u);
  EXPECT_EQ(at(11, 21), 0xFF102030u);
  EXPECT_EQ(at(12, 21), 0xFE102030u);

  // Alpha 128: coverage x alpha below 255 leaves the pixel alone.
  overlay_draw_text(overlay, tiny.font, 10, 30, "A", 0x102030u, 128);
  EXPECT_EQ(at(11, 30), 0u);               // 1 x 128
  EXPECT_EQ(at(12, 30), 0x01102030u);      // 2 x 128 = 256
  EXPECT_EQ(at(11, 31), 0x80102030u);      // 255 x 128 / 255
  EXPECT_EQ(at(12, 31), 0x7F102030u);      // 254 x 128 / 255 = 127
}

TEST_F(OverlayTest, TextSkipsOtherBytesAndAdvances) {
  TinyFont tiny;
  // Bytes outside 32-126 take no room: "A\nB\xC8B" draws like "ABB".
  overlay_draw_text(overlay, tiny.font, 100, 100, "A\nB\xC8" "B", 0xFFFFFFu, 255);
  const auto with_junk = touched();
  std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0u);
  overlay_draw_text(overlay, tiny.font, 100, 100, "ABB", 0xFFFFFFu, 255);
  EXPECT_EQ(touched(), with_junk);
  EXPECT_EQ(at(102, 100), 0xFFFFFFFFu);  // B starts at pen 102, over A's last column
  EXPECT_EQ(at(105, 101), 0xFFFFFFFFu);  // second B at 105
  EXPECT_EQ(overlay_text_width(tiny.font, "A\nB\xC8" "B"), 8);
  EXPECT_EQ(overlay_text_width(tiny.font, ""), 0);
}

TEST_F(OverlayTest, TextClipsAtEveryEdge) {
  TinyFont tiny;
  // Left: "BBB" from x = -4: the first B lies wholly off the overlay but
  // still advances; the second starts at -1, so only its column 0 shows.
  overlay_draw_text(overlay, tiny.font, -4, 10, "BBB", 0xFFFFFFu, 255);
  EXPECT_EQ(touched(), (std::set<std::pair<int, int>>{{0, 10}, {0, 11}, {2, 10}, {3, 10}, {2, 11}, {3, 11}}));
  std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0u);

  // Right and bottom corner: only (1279, 719) is inside.
  overlay_draw_text(overlay, tiny.font, 1279, 719, "B", 0xFFFFFFu, 255);
  // Top: the second row only.
  overlay_draw_text(overlay, tiny.font, 500, -1, "B", 0xFFFFFFu, 255);
  EXPECT_EQ(touched(), (std::set<std::pair<int, int>>{{1279, 719}, {500, 0}, {501, 0}}));

  // Far off in every direction: nothing, and nothing outside the buffer.
  std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0u);
  for (auto [x, y] : {std::pair{-200, 10}, std::pair{1280, 10}, std::pair{10, -54}, std::pair{10, 720},
                      std::pair{-5000, -5000}, std::pair{5000, 5000}})
    overlay_draw_text(overlay, font_54, x, y, "WWW", 0xFFFFFFu, 255);
  EXPECT_TRUE(touched().empty());
}

TEST_F(OverlayTest, TextWithRealFontFromNegativeX) {
  // The visible part of a glyph drawn from x = -20 equals the same glyph drawn
  // at 0, shifted.
  overlay_draw_text(overlay, font_54, 0, 100, "W", 0xFFFFFFu, 255);
  std::vector<uint32_t> reference(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT);
  std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0u);
  overlay_draw_text(overlay, font_54, -20, 100, "W", 0xFFFFFFu, 255);
  bool any = false;
  for (int y = 100; y < 154; ++y)
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(at(x, y), reference[y * OVERLAY_WIDTH + x + 20]) << x << "," << y;
      any = any || at(x, y) != 0;
    }
  EXPECT_TRUE(any);
}

TEST_F(OverlayTest, RoundRectCorners) {
  overlay_fill_round_rect(overlay, 0, 0, 40, 30, 10, 0xFF123456u);
  EXPECT_EQ(at(0, 0), 0u);
  EXPECT_EQ(at(9, 9), 0xFF123456u);
  EXPECT_EQ(at(3, 3), 0x99123456u);    // coverage 0.5 - (sqrt(98) - 10): alpha 153
  EXPECT_EQ(at(36, 3), 0x99123456u);   // the other three corners mirror it
  EXPECT_EQ(at(3, 26), 0x99123456u);
  EXPECT_EQ(at(36, 26), 0x99123456u);
  EXPECT_EQ(at(39, 29), 0u);
  EXPECT_EQ(at(20, 0), 0xFF123456u);   // straight edges are full
  EXPECT_EQ(at(0, 15), 0xFF123456u);
  EXPECT_EQ(at(40, 15), 0u);
  EXPECT_EQ(at(20, 30), 0u);

  // Half alpha scales the coverage: trunc(128 x 0.6005) = 76.
  overlay_fill_round_rect(overlay, 100, 100, 40, 30, 10, 0x80123456u);
  EXPECT_EQ(at(103, 103), 0x4C123456u);
  EXPECT_EQ(at(120, 115), 0x80123456u);
}

TEST_F(OverlayTest, RoundRectRadiusZeroAndClipping) {
  overlay_fill_round_rect(overlay, 10, 10, 5, 3, 0, 0x40ABCDEFu);
  std::set<std::pair<int, int>> expected;
  for (int y = 10; y < 13; ++y)
    for (int x = 10; x < 15; ++x) {
      expected.insert({x, y});
      EXPECT_EQ(at(x, y), 0x40ABCDEFu);
    }
  EXPECT_EQ(touched(), expected);

  std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0u);
  // Overhanging every edge: the whole overlay is covered, nothing beyond.
  overlay_fill_round_rect(overlay, -10, -10, 1300, 740, 0, 0xFF010203u);
  EXPECT_EQ(touched().size(), static_cast<size_t>(OVERLAY_WIDTH * OVERLAY_HEIGHT));
  std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0u);
  overlay_fill_round_rect(overlay, 1270, 710, 50, 50, 8, 0xFF010203u);
  overlay_fill_round_rect(overlay, -45, -45, 50, 50, 8, 0xFF010203u);
  for (const auto& [x, y] : touched()) EXPECT_TRUE((x >= 1270 && y >= 710) || (x < 5 && y < 5)) << x << "," << y;
  EXPECT_EQ(at(1279, 719), 0xFF010203u);
  EXPECT_EQ(at(0, 0), 0xFF010203u);
}

TEST_F(OverlayTest, Arrows) {
  overlay_draw_arrow(overlay, 100, 100, +1, 0xFFFFC840u);
  std::set<std::pair<int, int>> expected;
  for (int i = -7; i <= 7; ++i)
    for (int n = 0; n < 8 - std::abs(i); ++n) expected.insert({97 + n, 100 + i});
  EXPECT_EQ(touched(), expected);
  EXPECT_EQ(expected.size(), 64u);
  EXPECT_EQ(at(104, 100), 0xFFFFC840u);  // the tip
  EXPECT_EQ(at(97, 93), 0xFFFFC840u);    // the base's ends
  EXPECT_EQ(at(97, 107), 0xFFFFC840u);

  // Pointing left at x = 0 (base 3, tip -4): only columns 0-3 show.
  std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0u);
  overlay_draw_arrow(overlay, 0, 300, -1, 0x90A08070u);
  expected.clear();
  for (int i = -7; i <= 7; ++i)
    for (int n = 0; n < 8 - std::abs(i); ++n)
      if (3 - n >= 0) expected.insert({3 - n, 300 + i});
  EXPECT_EQ(touched(), expected);
  EXPECT_EQ(at(0, 300), 0x90A08070u);

  // Top, bottom and right edges.
  std::fill(overlay, overlay + OVERLAY_WIDTH * OVERLAY_HEIGHT, 0u);
  overlay_draw_arrow(overlay, 1278, 0, +1, 0xFFFFFFFFu);
  overlay_draw_arrow(overlay, 600, 719, -1, 0xFFFFFFFFu);
  for (const auto& [x, y] : touched()) EXPECT_TRUE((x >= 1275 && y <= 7) || (x >= 596 && x <= 603 && y >= 712)) << x << "," << y;
  // Right arrow: rows 0-7 at most 5 columns (1275-1279); left arrow: rows 712-719 whole.
  EXPECT_EQ(touched().size(), (5u + 5 + 5 + 5 + 4 + 3 + 2 + 1) + (1u + 2 + 3 + 4 + 5 + 6 + 7 + 8));
}

TEST_F(OverlayTest, KeyCaps) {
  const int j_width = overlay_draw_key_cap(overlay, 100, 200, "J");
  EXPECT_EQ(j_width, font_23.advances['J' - 32] + 18);
  EXPECT_EQ(overlay_draw_key_cap(overlay, 300, 200, ""), 18);
  // The empty cap: gold frame, dark inside, transparent corners.
  EXPECT_EQ(at(309, 200), 0xFF8A6A2Au);   // top edge, outer box only
  EXPECT_EQ(at(309, 229), 0xFF8A6A2Au);   // bottom row below the inner box
  EXPECT_EQ(at(300, 215), 0xFF8A6A2Au);   // left edge
  EXPECT_EQ(at(309, 215), 0xFF2A1C10u);   // inside
  EXPECT_EQ(at(300, 200), 0u);
  EXPECT_EQ(at(318, 215), 0u);            // right of the cap
  // The text of the J cap is drawn in F0E0C0 from (109, 204): every pixel of
  // the inner box is the box colour or a mix towards the text colour.
  bool text_pixel = false;
  for (int y = 204; y < 227; ++y)
    for (int x = 109; x < 100 + j_width - 2; ++x) {
      const uint32_t p = at(x, y);
      EXPECT_EQ(p >> 24, 0xFFu);
      EXPECT_GE((p >> 16) & 0xFF, 0x2Au);
      text_pixel = text_pixel || ((p >> 16) & 0xFF) > 0xC0;
    }
  EXPECT_TRUE(text_pixel);
  EXPECT_EQ(overlay_draw_key_cap(overlay, 500, 200, "Up / Down"), overlay_text_width(font_23, "Up / Down") + 18);
}

}  // namespace
