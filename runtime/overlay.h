// Software drawing into the 1280x720 overlay that is blended over the game
// picture (settings menu, start hint). Pixels are 0xAARRGGBB with straight
// (not premultiplied) alpha, row-major, pixel (x, y) at y * 1280 + x.
// Every primitive clips per pixel to the overlay and keeps no state; the
// overlay buffer is passed in.
#pragma once

#include "fonts/bitmap_font.h"
#include "runtime/video.h"  // OVERLAY_WIDTH, OVERLAY_HEIGHT, overlay_pixels

#include <cstdint>

// Straight-alpha source-over of an RGB colour (bits 0-23) at alpha 0-255.
void overlay_blend_pixel(uint32_t* pixel, uint32_t rgb, int alpha);

// Draws text with the top-left corner of its first glyph box at (x, y).
// Bytes outside 32-126 are skipped without advancing.
void overlay_draw_text(uint32_t* overlay, const BitmapFont& font, int x, int y, const char* text,
                       uint32_t rgb, int alpha);

// Sum of the advances of the text's characters 32-126.
int overlay_text_width(const BitmapFont& font, const char* text);

// Anti-aliased filled rounded rectangle in an ARGB colour.
void overlay_fill_round_rect(uint32_t* overlay, int x, int y, int w, int h, int radius, uint32_t argb);

// Small solid triangle, 15 rows high, pointing right (dir +1) or left (dir -1)
// with its tip on row y at x + 4 * dir.
void overlay_draw_arrow(uint32_t* overlay, int x, int y, int dir, uint32_t argb);

// Key-cap box with the text in the 23-pixel font; returns its width.
int overlay_draw_key_cap(uint32_t* overlay, int x, int y, const char* text);
