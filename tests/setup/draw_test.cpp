// Drawing primitives and widgets of the setup window, checked pixel by pixel
// against hand-computed values.
#include "setup/draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Three different channel values, so a swapped channel cannot go unnoticed.
constexpr uint32_t kGround = 0xFF102030u;

// Has no bounds check: x must be below FRAME_W and y below FRAME_H, both at least 0.
uint32_t& px(int x, int y) { return frame_buffer[y * FRAME_W + x]; }

class DrawTest : public ::testing::Test {
 protected:
  // Frame buffer, hit list and pointer are globals, so each test starts by resetting them. A
  // pointer outside the frame keeps the widgets in their resting colours until a test moves it.
  void SetUp() override {
    for (uint32_t& p : frame_buffer) p = kGround;
    hit_list_clear();
    g_pointer = PointerPosition{-1, -1};
  }
  // The pixel a blend of colour at alpha a over the ground gives.
  static uint32_t over_ground(uint32_t rgb, int a) {
    // Uses blend_pixel() itself, so tests built on it check the alpha that a shape hands over; the
    // blend arithmetic is pinned separately by literal values in the first test.
    uint32_t pixel = kGround;
    blend_pixel(&pixel, rgb, a);
    return pixel;
  }
};

TEST_F(DrawTest, BlendTruncatesEachChannelAndSetsFullAlpha) {
  struct Case {
    uint32_t old_pixel, rgb;
    int alpha;
    uint32_t expected;
  } cases[] = {
      {0xFF102030u, 0xF0E0D0u, 128, 0xFF808080u},  // (240*128 + 16*127) / 255 = 128.4 -> 128, ...
      {0xFF000000u, 0x0000FFu, 100, 0xFF000064u},
      {0x00102030u, 0xF0E0D0u, 0, 0xFF102030u},    // alpha 0 keeps the colour, alpha becomes FFh
      {0x12345678u, 0xABCDEFu, 255, 0xFFABCDEFu},
      {0xFFFFFFFFu, 0x000000u, 1, 0xFFFEFEFEu},    // 255 * 254 / 255 = 254
      {0xFF000000u, 0xFFFFFFu, 254, 0xFFFEFEFEu},
  };
  for (const Case& c : cases) {
    uint32_t pixel = c.old_pixel;
    blend_pixel(&pixel, c.rgb, c.alpha);
    EXPECT_EQ(pixel, c.expected) << std::hex << c.old_pixel << " " << c.rgb << " " << std::dec << c.alpha;
  }
}

// The expected rim values follow from coverage = 0.5 - d, held between 0 and 1, where d is the
// distance from the corner's centre minus the radius. Alpha is coverage * 255 with the fraction
// cut: 0.450 * 255 = 114.8, so 114.
TEST_F(DrawTest, RoundRectOpacityZeroDrawsNothingAndOpaqueBlendsOnlyTheRim) {
  fill_round_rect(100, 100, 60, 40, 10, 0x00FF0000u);
  for (int y = 95; y < 145; ++y)
    for (int x = 95; x < 165; ++x) ASSERT_EQ(px(x, y), kGround);

  // The shape spans columns 100 to 159 and rows 100 to 139. Only the four 10 by 10 corner squares
  // are smoothed; a straight edge has the full colour in its first pixel, and the next pixel
  // outside is untouched.
  fill_round_rect(100, 100, 60, 40, 10, 0xFFFF0000u);
  EXPECT_EQ(px(130, 120), 0xFFFF0000u) << "interior";
  EXPECT_EQ(px(100, 120), 0xFFFF0000u) << "left edge outside the corner squares";
  EXPECT_EQ(px(130, 100), 0xFFFF0000u) << "top edge outside the corner squares";
  EXPECT_EQ(px(100, 100), kGround) << "the corner itself stays";
  EXPECT_EQ(px(99, 120), kGround);
  EXPECT_EQ(px(160, 120), kGround);
  // Top-left corner square, row 0, column 9: dx 1, dy 10, d = 0.0499 -> coverage 0.450 -> a 114.
  EXPECT_EQ(px(109, 100), over_ground(0xFF0000u, 114));
  // Mirrored in the bottom-right corner square: column 50 (dx 1), row 39 (dy 10).
  EXPECT_EQ(px(150, 139), over_ground(0xFF0000u, 114));
}

TEST_F(DrawTest, RadiusTwentyTwoSquareIsACircle) {
  // With the radius half the side, the corner squares fill the whole shape and no straight part
  // remains.
  fill_round_rect(200, 200, 44, 44, 22, 0xFF00FF00u);
  // Row 0 columns 21 and 22 (dx 1, dy 22): d = 0.0227 -> coverage 0.477 -> a 121.
  EXPECT_EQ(px(221, 200), over_ground(0x00FF00u, 121));
  EXPECT_EQ(px(222, 200), over_ground(0x00FF00u, 121));
  EXPECT_EQ(px(200, 221), over_ground(0x00FF00u, 121));
  EXPECT_EQ(px(243, 222), over_ground(0x00FF00u, 121));
  EXPECT_EQ(px(222, 222), 0xFF00FF00u);
  // (206, 206) is the tight case: dx 16 and dy 16 give a distance of 22.63, so d = 0.63, just past
  // the rim.
  for (const auto& [x, y] : {std::pair{200, 200}, {243, 200}, {200, 243}, {243, 243}, {206, 206}})
    EXPECT_EQ(px(x, y), kGround) << x << "," << y;
  // Symmetric: the same number of touched pixels in every quadrant.
  int touched[2][2] = {};
  for (int y = 200; y < 244; ++y)
    for (int x = 200; x < 244; ++x)
      if (px(x, y) != kGround) ++touched[y >= 222][x >= 222];
  EXPECT_EQ(touched[0][0], touched[0][1]);
  EXPECT_EQ(touched[0][0], touched[1][0]);
  EXPECT_EQ(touched[0][0], touched[1][1]);
}

TEST_F(DrawTest, OnePixelRuleIsAPlainLineAtItsOpacity) {
  fill_round_rect(64, 236, 896, 1, 0, 0x40FFFFFFu);
  // White at 64 of 255 over the ground gives FF4B5763h; for red, (255 * 64 + 16 * 191) / 255 =
  // 75.98, cut to 75 = 4Bh.
  const uint32_t expected = over_ground(0xFFFFFFu, 0x40);
  for (int x = 64; x < 960; ++x) ASSERT_EQ(px(x, 236), expected) << x;
  EXPECT_EQ(px(63, 236), kGround);
  EXPECT_EQ(px(960, 236), kGround);
  EXPECT_EQ(px(500, 235), kGround);
  EXPECT_EQ(px(500, 237), kGround);
}

TEST_F(DrawTest, ShapesAreClippedToTheFrame) {
  // Columns and rows -20 to 39 lie partly outside. Pixel (0, 0) is past the 8-pixel corner square,
  // so it has the full colour. An unclipped write would leave the buffer or land in a neighbouring
  // row.
  fill_round_rect(-20, -20, 60, 60, 8, 0xFF123456u);
  fill_round_rect(1000, 560, 100, 100, 0, 0xFF123456u);
  draw_line_aa(-50.0f, 300.0f, 2000.0f, 300.0f, 2.0f, 0x654321u);
  EXPECT_EQ(px(0, 0), 0xFF123456u);
  EXPECT_EQ(px(1023, 575), 0xFF123456u);
  EXPECT_EQ(px(0, 300), 0xFF654321u);
  EXPECT_EQ(px(1023, 300), 0xFF654321u);
}

TEST_F(DrawTest, LineWithEqualEndsIsADiscWithRoundEdges) {
  draw_line_aa(50.0f, 50.0f, 50.0f, 50.0f, 3.0f, 0xFFFFFFu);
  EXPECT_EQ(px(50, 50), 0xFFFFFFFFu);
  EXPECT_EQ(px(52, 50), 0xFFFFFFFFu);  // d = -1
  // At distance 3 the coverage is 0.5 -> a 127; at 4 nothing.
  for (const auto& [x, y] : {std::pair{53, 50}, {47, 50}, {50, 53}, {50, 47}})
    EXPECT_EQ(px(x, y), over_ground(0xFFFFFFu, 127)) << x << "," << y;
  // (54, 50) has d = 1 and (53, 53) lies 4.24 away, so d = 1.24: both are past 0.5, where coverage
  // ends.
  for (const auto& [x, y] : {std::pair{54, 50}, {50, 46}, {53, 53}}) EXPECT_EQ(px(x, y), kGround);
}

TEST_F(DrawTest, ThickLineCoversItsBodyAndRoundEnds) {
  draw_line_aa(100.0f, 400.0f, 200.0f, 400.0f, 2.0f, 0x00FF00u);
  // The 2.0 is the distance from the centre line to the edge, not the full width: row 401 has d =
  // -1 and full coverage, row 402 has d = 0 and half, row 403 has d = 1 and none.
  EXPECT_EQ(px(150, 400), 0xFF00FF00u);
  EXPECT_EQ(px(150, 401), 0xFF00FF00u);
  EXPECT_EQ(px(150, 402), over_ground(0x00FF00u, 127));
  EXPECT_EQ(px(150, 403), kGround);
  EXPECT_EQ(px(202, 400), over_ground(0x00FF00u, 127)) << "round end";
  EXPECT_EQ(px(202, 402), kGround) << "distance 2.83 from the end: coverage 0";
}

TEST_F(DrawTest, TextSkipsBytesOutsidePrintableAsciiWithoutAdvancing) {
  const int plain_end = draw_text(font_23, 100, 100, "AB", 0xFFFFFFu, 255);
  EXPECT_EQ(plain_end, 100 + font_23.advances['A' - 32] + font_23.advances['B' - 32]);
  std::vector<uint32_t> plain(frame_buffer, frame_buffer + FRAME_W * FRAME_H);
  for (uint32_t& p : frame_buffer) p = kGround;
  // The literal is split before B because B is a hex digit and would otherwise be read as part of
  // the escape in front of it.
  EXPECT_EQ(draw_text(font_23, 100, 100, "A\t\x7f\xc3\xa9" "B\n", 0xFFFFFFu, 255), plain_end);
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), frame_buffer));
  EXPECT_EQ(text_width("A\tB\xff"), text_width("AB"));
  EXPECT_EQ(draw_text(font_23, 7, 9, "", 0xFFFFFFu, 255), 7);
}

TEST_F(DrawTest, TextCoverageTimesAlphaDecidesStoreBlendOrSkip) {
  // A full-coverage pixel of 'l' at alpha 255 is the colour; at alpha 128 a blend of 128.
  const int g = 'l' - 32;
  const uint8_t* glyph = font_23.bitmaps + font_23.offsets[g];
  int fx = -1, fy = -1;
  // The break leaves just the inner loop; the fx < 0 test ends the outer one, so fx and fy stay at
  // the first full-coverage pixel.
  for (int r = 0; r < font_23.height && fx < 0; ++r)
    for (int j = 0; j < font_23.widths[g]; ++j)
      if (glyph[r * font_23.widths[g] + j] == 255) {
        fx = j;
        fy = r;
        break;
      }
  ASSERT_GE(fx, 0);
  draw_text(font_23, 10, 10, "l", 0xFF8800u, 255);
  EXPECT_EQ(px(10 + fx, 10 + fy), 0xFFFF8800u);
  draw_text(font_23, 40, 10, "l", 0xFF8800u, 128);
  EXPECT_EQ(px(40 + fx, 10 + fy), over_ground(0xFF8800u, 128));
  // At alpha 1 only full coverage (v = 255) blends, at 1; everything else stays.
  draw_text(font_23, 70, 10, "l", 0xFF8800u, 1);
  for (int r = 0; r < font_23.height; ++r)
    for (int j = 0; j < font_23.widths[g]; ++j)
      ASSERT_EQ(px(70 + j, 10 + r), glyph[r * font_23.widths[g] + j] == 255 ? over_ground(0xFF8800u, 1) : kGround);
}

TEST(FitTextTest, MiddleEllipsisKeepsAThirdFromTheStartAndTheRestFromTheEnd) {
  // Digits advance 13 pixels, '.' 6: a candidate of n kept bytes is 13 n + 18 wide.
  ASSERT_EQ(font_23.advances['0' - 32], 13);
  ASSERT_EQ(font_23.advances['.' - 32], 6);
  const char* text = "012345678901234567890123456789";  // 30 bytes, 390 pixels
  // A third of n, cut to a whole number, stays in front: n = 28 keeps 9 and 19 bytes. That is 28 *
  // 13 + 18 = 382 pixels, while n = 29 would need 395 and miss the limit of 389. n does not go
  // below 7, so at width 10 the form with 2 and 5 bytes remains although it is too wide.
  struct Case {
    int max_width;
    const char* expected;
  } cases[] = {
      {390, "012345678901234567890123456789"},
      {1000, "012345678901234567890123456789"},
      {389, "012345678...1234567890123456789"},      // n = 28
      {12 * 13 + 18, "0123...23456789"},
      {12 * 13 + 18 + 12, "0123...23456789"},
      {9 * 13 + 18, "012...456789"},
      {8 * 13 + 18, "01...456789"},
      {7 * 13 + 18, "01...56789"},
      {10, "01...56789"},  // nothing fits: the shortest candidate stays
  };
  for (const Case& c : cases) {
    char out[FIT_TEXT_SIZE];
    fit_text(text, c.max_width, out);
    EXPECT_STREQ(out, c.expected) << c.max_width;
  }
  char out[FIT_TEXT_SIZE];
  fit_text("0123456", 1, out);
  EXPECT_STREQ(out, "0123456") << "seven bytes are never shortened";
  fit_text("01234567", 1, out);
  EXPECT_STREQ(out, "01...34567");
  std::string long_path(1000, '7');
  fit_text(long_path.c_str(), 400, out);
  EXPECT_LE(text_width(out), 400);
  EXPECT_NE(std::strstr(out, "..."), nullptr);
}

TEST_F(DrawTest, HitListKeepsSixteenRectanglesAndDropsTheRest) {
  // The actions run from 1 to 17, so the entry checked at index 15 shows that the sixteenth was
  // stored and not overwritten by the next.
  for (int i = 0; i < 17; ++i) draw_small_button(10 + 40 * i, 30, "x", i + 1);
  EXPECT_EQ(g_hits.count, HIT_LIST_SIZE);
  EXPECT_EQ(g_hits.rects[15].action, 16);
  EXPECT_EQ(px(10 + 40 * 16 + 2, 436), 0xFF33333Eu) << "the seventeenth is still drawn";
  hit_list_clear();
  EXPECT_EQ(g_hits.count, 0);
}

TEST_F(DrawTest, WidgetsRegisterTheirRectanglesAndHoverColours) {
  draw_button(536, 468, 200, "Choose file...", 1, false);
  draw_button(756, 468, 200, "Choose folder...", 2, true);
  const int label = text_width("Desktop shortcut");
  draw_checkbox(368, "Desktop shortcut", true, 7);
  ASSERT_EQ(g_hits.count, 3);
  const HitRect expected[3] = {{536, 468, 200, 44, 1}, {756, 468, 200, 44, 2}, {68, 368, label + 40, 26, 7}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_hits.rects[i].x, expected[i].x);
    EXPECT_EQ(g_hits.rects[i].y, expected[i].y);
    EXPECT_EQ(g_hits.rects[i].w, expected[i].w);
    EXPECT_EQ(g_hits.rects[i].h, expected[i].h);
    EXPECT_EQ(g_hits.rects[i].action, expected[i].action);
  }
  EXPECT_EQ(px(540, 490), 0xFF24242Cu) << "secondary face";
  EXPECT_EQ(px(760, 490), 0xFFD4A020u) << "primary body";
  EXPECT_EQ(px(71, 380), 0xFFD4A020u) << "ticked face";

  // Hover is decided from g_pointer while drawing, so the button has to be drawn again after each
  // move.
  g_pointer = PointerPosition{760, 470};
  hit_list_clear();
  draw_button(756, 468, 200, "Choose folder...", 2, true);
  EXPECT_EQ(px(760, 490), 0xFFE8B434u) << "primary body under the pointer";
  g_pointer = PointerPosition{955, 511};  // the last pixel inside
  draw_button(536, 468, 420, "x", 1, false);
  EXPECT_EQ(px(540, 490), 0xFF3C3C4Au);
  g_pointer = PointerPosition{956, 490};  // one past the right edge
  draw_button(536, 468, 420, "x", 1, false);
  EXPECT_EQ(px(540, 490), 0xFF24242Cu);
}

TEST_F(DrawTest, VerdictIconAndStepIndicator) {
  draw_verdict_icon(282, 1);
  EXPECT_EQ(px(75, 282), 0xFF2EB85Cu);
  EXPECT_EQ(px(95, 292), 0xFFFFFFFFu) << "the check's corner";
  draw_verdict_icon(282, 3);
  EXPECT_EQ(px(75, 282), 0xFFD8402Cu);
  EXPECT_EQ(px(98, 282), 0xFFFFFFFFu) << "the cross's centre";
  EXPECT_EQ(g_hits.count, 0);

  // The argument counts from 0, so 1 selects the second step. Its label starts after the first
  // label and a gap of 44, and the pill reaches at least 8 pixels to the left of it.
  draw_steps(1);
  const int second_x = 68 + text_width("1  Your game") + 44;
  EXPECT_NE(px(second_x - 8, 209), kGround) << "pill of the current step";
  EXPECT_EQ(px(68 - 8, 209), kGround) << "no pill for the others";
  EXPECT_EQ(g_hits.count, 0);
}

}  // namespace
