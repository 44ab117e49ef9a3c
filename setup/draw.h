// Software drawing of the setup window: every pixel of the 1024 x 576 frame
// is drawn here, then uploaded as one texture. Primitives (blend, anti-aliased
// line, rounded rectangle, bitmap text, middle-ellipsis fitting) and the
// widgets built from them. Widgets register the rectangle that a click or
// the Return key can hit, with the action number it performs.
#pragma once

#include "fonts/bitmap_font.h"

#include <cstddef>
#include <cstdint>

constexpr int FRAME_W = 1024;
constexpr int FRAME_H = 576;
constexpr int HIT_LIST_SIZE = 16;
constexpr size_t FIT_TEXT_SIZE = 400;

// Words of the form alpha<<24 | red<<16 | green<<8 | blue, row-major.
extern uint32_t frame_buffer[FRAME_W * FRAME_H];

// Any ARGB pixel area; the frame buffer is one, the emblem another.
struct Canvas {
  uint32_t* pixels;
  int width;
  int height;
};
Canvas frame_canvas();

// One clickable rectangle of the current frame and the action it performs.
struct HitRect {
  int32_t x, y, w, h, action;
};

// The clickable rectangles of the current frame, in drawing order. A 17th
// registration is dropped (its widget is still drawn).
struct HitList {
  HitRect rects[HIT_LIST_SIZE];
  int count;
};
extern HitList g_hits;

// Last mouse position in frame coordinates; -1, -1 before the first motion.
// Widgets read it for their hover colours.
struct PointerPosition {
  int x, y;
};
extern PointerPosition g_pointer;

void hit_list_clear();
void register_hit(int x, int y, int w, int h, int action);
// True when (px, py) lies in x <= px < x + w, y <= py < y + h.
bool point_in_rect(int px, int py, int x, int y, int w, int h);

// new = (source * a + old * (255 - a)) / 255 per channel, alpha FFh.
void blend_pixel(uint32_t* pixel, uint32_t rgb, int alpha);

// Round-ended thick line; coverage from the distance to the segment.
void draw_line_aa(float x0, float y0, float x1, float y1, float half_width, uint32_t rgb);
void draw_line_aa_on(const Canvas& c, float x0, float y0, float x1, float y1, float half_width, uint32_t rgb);

// Filled rectangle with anti-aliased round corners; argb's top byte is the opacity.
void fill_round_rect(int x, int y, int w, int h, int radius, uint32_t argb);
void fill_round_rect_on(const Canvas& c, int x, int y, int w, int h, int radius, uint32_t argb);

// Bitmap text with its first glyph box's top left at (x, y). Bytes outside
// 32..126 are skipped without advancing. Returns the x after the last glyph.
int draw_text(const BitmapFont& font, int x, int y, const char* text, uint32_t rgb, int alpha);
int draw_text_on(const Canvas& c, const BitmapFont& font, int x, int y, const char* text, uint32_t rgb, int alpha);

// Width of a text in the body font's advances, the measure of every widget.
int text_width(const char* text);

// The text, or when wider than max_width its middle replaced by "..." (a
// third of the kept bytes from the start, two thirds from the end). out holds
// FIT_TEXT_SIZE bytes.
void fit_text(const char* text, int max_width, char* out);

void draw_button(int x, int y, int w, const char* label, int action, bool primary);
void draw_small_button(int x, int w, const char* label, int action);
void draw_checkbox(int y, const char* label, bool ticked, int action);
// The three-step indicator with the current step (0..2) highlighted.
void draw_steps(int current);
// Green check disc for verdict 1, red cross disc for any other verdict.
void draw_verdict_icon(int centre_y, int verdict);
