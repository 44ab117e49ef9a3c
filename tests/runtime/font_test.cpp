/*
 * Pins the metrics, bitmap layout and measured text widths of three built-in fonts, so that
 * changed font data is noticed. The table kFonts holds the expected numbers, and two of the tests
 * loop over it. Glyphs cover the 95 characters from space to '~' at index c - 32, each stored row
 * by row with one byte per pixel.
 */
#include "fonts/bitmap_font.h"
#include "runtime/overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Expected values for one font. The fields space, digit, m and widest are advances, the distance
// to the next character, and not bitmap widths.
struct FontMetrics {
  const char* name;
  const BitmapFont* font;
  int height;
  int baseline;
  int total_bytes;
  int space;
  int digit;
  int m;
  int widest;
};

// total_bytes is the height times the sum of all glyph widths: 54 * 3018 = 162972 for the largest
// font.
const FontMetrics kFonts[] = {
    {"54", &font_54, 54, 43, 162972, 17, 32, 46, 51},
    {"29", &font_29, 29, 23, 47792, 9, 17, 24, 27},
    {"23", &font_23, 23, 18, 28221, 7, 13, 17, 19},
};

TEST(BitmapFonts, FixedMetrics) {
  for (const FontMetrics& m : kFonts) {
    SCOPED_TRACE(std::string("font ") + m.name);
    const BitmapFont& f = *m.font;
    EXPECT_EQ(f.height, m.height);
    EXPECT_EQ(f.baseline, m.baseline);

    // Offsets chain glyph after glyph up to the total size.
    EXPECT_EQ(f.offsets[0], 0);
    // The 94 steps link 95 glyphs without gap or overlap. The last glyph has no successor, so the
    // line after the loop checks its end against the total.
    for (int g = 0; g < 94; ++g) EXPECT_EQ(f.offsets[g + 1], f.offsets[g] + f.height * f.widths[g]) << "glyph " << g;
    EXPECT_EQ(f.offsets[94] + f.height * f.widths[94], m.total_bytes);

    // Every bitmap is one to three pixels wider than its advance.
    for (int g = 0; g < 95; ++g) {
      EXPECT_GE(f.widths[g], f.advances[g] + 1) << "glyph " << g;
      EXPECT_LE(f.widths[g], f.advances[g] + 3) << "glyph " << g;
    }

    EXPECT_EQ(f.advances[0], m.space);
    // All ten digits share one advance, so a changing number keeps its width.
    for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(f.advances[c - 32], m.digit) << c;
    EXPECT_EQ(f.advances['M' - 32], m.m);
    EXPECT_EQ(*std::max_element(f.advances, f.advances + 95), m.widest);

    // The space is fully transparent; every other glyph has ink.
    const uint8_t* space = f.bitmaps + f.offsets[0];
    EXPECT_TRUE(std::all_of(space, space + f.height * f.widths[0], [](uint8_t v) { return v == 0; }));
    for (int g = 1; g < 95; ++g) {
      const uint8_t* glyph = f.bitmaps + f.offsets[g];
      // Ink means a value above 128, so a glyph with nothing but faint edge pixels would fail.
      EXPECT_TRUE(std::any_of(glyph, glyph + f.height * f.widths[g], [](uint8_t v) { return v > 128; }))
          << "glyph " << g << " has no ink";
    }
  }
}

TEST(BitmapFonts, WorkedTextWidths) {
  EXPECT_EQ(overlay_text_width(font_54, "SETTINGS"), 259);
  EXPECT_EQ(overlay_text_width(font_29, "100%"), 76);
  EXPECT_EQ(overlay_text_width(font_23, "100%"), 58);
}

TEST(BitmapFonts, InkSitsOnTheBaseline) {
  // Flat-bottomed capitals end on the last row above the baseline, and
  // descenders reach below it.
  for (const FontMetrics& m : kFonts) {
    SCOPED_TRACE(std::string("font ") + m.name);
    const BitmapFont& f = *m.font;
    // Scans from the bottom row upwards and returns the first row with ink, or -1 for a glyph
    // without any. Rows count from 0 at the top.
    auto lowest_ink_row = [&](char c) {
      const int g = c - 32;
      for (int r = f.height - 1; r >= 0; --r)
        for (int j = 0; j < f.widths[g]; ++j)
          if (f.bitmaps[f.offsets[g] + r * f.widths[g] + j] > 128) return r;
      return -1;
    };
    // With baseline 43 the last inked row of 'H' is 42. The 'p' below must reach row 44 or lower.
    EXPECT_EQ(lowest_ink_row('H'), f.baseline - 1);
    EXPECT_EQ(lowest_ink_row('E'), f.baseline - 1);
    EXPECT_GT(lowest_ink_row('p'), f.baseline);
  }
}

}  // namespace
