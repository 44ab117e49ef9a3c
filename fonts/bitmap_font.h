// Proportional anti-aliased bitmap fonts of the 95 printable ASCII characters,
// shared by the game program and the setup program.
#pragma once

#include <cstdint>

struct BitmapFont {
  int32_t height;            // rows of every glyph bitmap, the line height
  int32_t baseline;          // rows from the top of the glyph box to the baseline
  const uint8_t* bitmaps;    // coverage bytes 0-255, glyph after glyph, row-major
  const int32_t* offsets;    // 95 entries: first byte of each glyph in bitmaps
  const uint8_t* widths;     // 95 entries: bitmap width (and row stride) of each glyph
  const uint8_t* advances;   // 95 entries: pen advance of each glyph
};

// The three fonts: 54 pixels bold, 29 pixels bold, 23 pixels regular.
extern const BitmapFont font_54;
extern const BitmapFont font_29;
extern const BitmapFont font_23;
