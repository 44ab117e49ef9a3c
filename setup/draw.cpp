// Setup window drawing: single-precision per-pixel anti-aliasing, square
// roots only in the corner squares of rounded rectangles.
#include "setup/draw.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Blends read what is already stored here, so anything meant to lie underneath must be painted
// first.
uint32_t frame_buffer[FRAME_W * FRAME_H];
HitList g_hits;
PointerPosition g_pointer = {-1, -1};

namespace {

constexpr uint32_t OPAQUE = 0xFF000000u;

// Coverage 0..1 at opacity 0..255 onto one pixel: nothing, a blend or the
// colour itself.
void put_coverage(const Canvas& c, int x, int y, float coverage, int opacity, uint32_t rgb) {
  // Without the x test, a column past the right edge would land in the next row.
  if (x < 0 || x >= c.width || y < 0 || y >= c.height) return;
  // Truncates: opacity 96 at coverage 0.5 gives 48, and only opacity 255 at full coverage reaches
  // the direct store below.
  const int a = static_cast<int>(static_cast<float>(opacity) * coverage);
  if (a <= 0) return;
  uint32_t* pixel = c.pixels + static_cast<size_t>(y) * c.width + x;
  if (a >= 255)
    *pixel = OPAQUE | (rgb & 0xFFFFFF);
  else
    blend_pixel(pixel, rgb, a);
}

// Coverage of a pixel whose centre lies d beyond an edge (negative: inside).
float edge_coverage(float d) {
  if (d <= -0.5f) return 1.0f;
  if (d >= 0.5f) return 0.0f;
  // A linear ramp one pixel wide: d = 0 on the edge itself gives 0.5, d = 0.25 gives 0.25.
  return 0.5f - d;
}

}  // namespace

Canvas frame_canvas() { return Canvas{frame_buffer, FRAME_W, FRAME_H}; }

// Old rectangles stay in the array; only entries below count are current.
void hit_list_clear() { g_hits.count = 0; }

void register_hit(int x, int y, int w, int h, int action) {
  if (g_hits.count >= HIT_LIST_SIZE) return;
  g_hits.rects[g_hits.count++] = HitRect{x, y, w, h, action};
}

// Right and bottom edges are excluded, so touching rectangles share no pixel: x = 68, w = 140
// covers 68 to 207. A zero w or h contains nothing.
bool point_in_rect(int px, int py, int x, int y, int w, int h) {
  return x <= px && px < x + w && y <= py && py < y + h;
}

// alpha must be 0..255, since a larger one would wrap 255 - a. Within that range no channel
// exceeds 255, so none carries into its neighbour.
void blend_pixel(uint32_t* pixel, uint32_t rgb, int alpha) {
  const uint32_t old = *pixel;
  const uint32_t a = static_cast<uint32_t>(alpha);
  uint32_t out = OPAQUE;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const uint32_t s = (rgb >> shift) & 0xFF;
    const uint32_t d = (old >> shift) & 0xFF;
    // Source 212 over old 28 at alpha 128: (27136 + 3556) / 255 = 120, the fraction dropped.
    out |= ((s * a + d * (255 - a)) / 255) << shift;
  }
  *pixel = out;
}

void draw_line_aa_on(const Canvas& c, float x0, float y0, float x1, float y1, float half_width, uint32_t rgb) {
  // One pixel beyond the half width is enough, since coverage is zero from half a pixel outside
  // the stroke. From x 74 to 78 with half width 2, columns 71 to 81 are tested.
  const int left = static_cast<int>(std::floor(std::fmin(x0, x1) - half_width - 1.0f));
  const int right = static_cast<int>(std::ceil(std::fmax(x0, x1) + half_width + 1.0f));
  const int top = static_cast<int>(std::floor(std::fmin(y0, y1) - half_width - 1.0f));
  const int bottom = static_cast<int>(std::ceil(std::fmax(y0, y1) + half_width + 1.0f));
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  const float length2 = dx * dx + dy * dy;
  for (int y = top; y <= bottom; ++y) {
    if (y < 0 || y >= c.height) continue;
    for (int x = left; x <= right; ++x) {
      if (x < 0 || x >= c.width) continue;
      const float px = static_cast<float>(x);
      const float py = static_cast<float>(y);
      // t is the pixel's projection along the segment, 0 at the first end and 1 at the second.
      // Equal end points would divide by zero, so they take t = 0 and draw a round dot.
      float t = length2 > 0.0f ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0.0f;
      // Pixels past an end are measured from that end point, which rounds the ends.
      t = std::fmin(1.0f, std::fmax(0.0f, t));
      const float ex = px - (x0 + t * dx);
      const float ey = py - (y0 + t * dy);
      const float d = std::sqrt(ex * ex + ey * ey) - half_width;
      put_coverage(c, x, y, edge_coverage(d), 255, rgb);
    }
  }
}

void draw_line_aa(float x0, float y0, float x1, float y1, float half_width, uint32_t rgb) {
  draw_line_aa_on(frame_canvas(), x0, y0, x1, y1, half_width, rgb);
}

// A radius of 0 leaves no corner squares and gives a plain rectangle; half the side of a square
// gives a disc.
void fill_round_rect_on(const Canvas& c, int x, int y, int w, int h, int radius, uint32_t argb) {
  const int opacity = static_cast<int>(argb >> 24);
  if (opacity == 0) return;
  const uint32_t rgb = argb & 0xFFFFFF;
  const int r = radius;
  for (int i = 0; i < h; ++i) {
    const int py = y + i;
    if (py < 0 || py >= c.height) continue;
    const bool top = i < r;
    const bool bottom = i >= h - r;
    for (int k = 0; k < w; ++k) {
      const int px = x + k;
      if (px < 0 || px >= c.width) continue;
      const bool left = k < r;
      const bool right = k >= w - r;
      float coverage = 1.0f;
      if ((left || right) && (top || bottom)) {
        // Offsets run 1..r outward on both sides, so the corners mirror: k = 0 and k = w - 1 both
        // give r. With r = 10, k = 3 and i = 3 give 7 and 7, distance 9.90 and coverage about
        // 0.60.
        const float dx = static_cast<float>(left ? r - k : k - (w - r) + 1);
        const float dy = static_cast<float>(top ? r - i : i - (h - r) + 1);
        coverage = edge_coverage(std::sqrt(dx * dx + dy * dy) - static_cast<float>(r));
      }
      put_coverage(c, px, py, coverage, opacity, rgb);
    }
  }
}

void fill_round_rect(int x, int y, int w, int h, int radius, uint32_t argb) {
  fill_round_rect_on(frame_canvas(), x, y, w, h, radius, argb);
}

int draw_text_on(const Canvas& c, const BitmapFont& font, int x, int y, const char* text, uint32_t rgb, int alpha) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (*p < 32 || *p > 126) continue;
    const int g = *p - 32;
    const int width = font.widths[g];
    const uint8_t* glyph = font.bitmaps + font.offsets[g];
    for (int row = 0; row < font.height && width > 0; ++row) {
      const int py = y + row;
      if (py < 0 || py >= c.height) continue;
      for (int j = 0; j < width; ++j) {
        const int px = x + j;
        if (px < 0 || px >= c.width) continue;
        // Products under 255 would divide down to alpha 0, so they are skipped; 65025 means glyph
        // byte and alpha are both full.
        const int v = glyph[row * width + j] * alpha;
        if (v <= 254) continue;
        uint32_t* pixel = c.pixels + static_cast<size_t>(py) * c.width + px;
        if (v == 255 * 255)
          *pixel = OPAQUE | (rgb & 0xFFFFFF);
        else
          blend_pixel(pixel, rgb, v / 255);
      }
    }
    // Clipped and zero-width glyphs advance too, so the returned x doesn't depend on the canvas.
    x += font.advances[g];
  }
  return x;
}

int draw_text(const BitmapFont& font, int x, int y, const char* text, uint32_t rgb, int alpha) {
  return draw_text_on(frame_canvas(), font, x, y, text, rgb, alpha);
}

// Skips the same bytes as draw_text_on, so the sum is the distance draw_text advances with
// font_23, but not with a font of other advances.
int text_width(const char* text) {
  int width = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
    if (*p >= 32 && *p <= 126) width += font_23.advances[*p - 32];
  return width;
}

// text and out must not overlap, because text is read again after out has been written.
void fit_text(const char* text, int max_width, char* out) {
  std::snprintf(out, FIT_TEXT_SIZE, "%s", text);
  if (text_width(out) <= max_width) return;
  const int length = static_cast<int>(std::strlen(text));
  // n counts the kept bytes. For length 30 and n = 20, head is 6 and the tail starts at byte 16.
  // If even n = 7 is too wide, out keeps that form; a text of 7 bytes or fewer stays whole.
  for (int n = length - 1; n >= 7; --n) {
    const int head = n / 3;
    std::snprintf(out, FIT_TEXT_SIZE, "%.*s...%s", head, text, text + (length - (n - head)));
    if (text_width(out) <= max_width) return;
  }
}

// Hover and click use the same rectangle, which leaves out the shadow's two lower rows.
void draw_button(int x, int y, int w, const char* label, int action, bool primary) {
  const bool hover = point_in_rect(g_pointer.x, g_pointer.y, x, y, w, 44);
  fill_round_rect(x, y + 2, w, 44, 10, 0x60000000u);
  if (primary) {
    fill_round_rect(x, y, w, 44, 10, hover ? 0xFFE8B434u : 0xFFD4A020u);
  } else {
    fill_round_rect(x, y, w, 44, 10, hover ? 0xFF3C3C4Au : 0xFF2A2A34u);
    // Inset by one pixel, this leaves the first fill visible as a border; on hover both share one
    // colour and the border disappears.
    fill_round_rect(x + 1, y + 1, w - 2, 42, 9, hover ? 0xFF3C3C4Au : 0xFF24242Cu);
  }
  draw_text(font_23, x + w / 2 - text_width(label) / 2, y + 11, label, primary ? 0x1A0A04u : 0xEDE6DEu, 255);
  register_hit(x, y, w, 44, action);
}

// The row's 419 and 34 recur in hover, fill and hit rectangle, and must change together.
void draw_small_button(int x, int w, const char* label, int action) {
  const bool hover = point_in_rect(g_pointer.x, g_pointer.y, x, 419, w, 34);
  fill_round_rect(x, 419, w, 34, 8, hover ? 0xFF4A4A58u : 0xFF33333Eu);
  draw_text(font_23, x + w / 2 - text_width(label) / 2, 425, label, 0xF2EAE0u, 255);
  register_hit(x, 419, w, 34, action);
}

void draw_checkbox(int y, const char* label, bool ticked, int action) {
  const int width = text_width(label);
  const int px = g_pointer.x;
  const int py = g_pointer.y;
  // Covers the same pixels as the rectangle registered below: a label 100 wide gives x 68 to 207,
  // and 26 rows from y.
  const bool hover = 67 < px && px < width + 108 && y <= py && py <= y + 25;
  fill_round_rect(68, y, 24, 24, 6, hover ? 0xFF8A8A9Au : 0xFF6A6A7Au);
  if (ticked) {
    fill_round_rect(70, y + 2, 20, 20, 5, 0xFFD4A020u);
    const float fy = static_cast<float>(y);
    draw_line_aa(74.0f, fy + 12.0f, 78.0f, fy + 17.0f, 2.0f, 0x1A0A04u);
    draw_line_aa(78.0f, fy + 17.0f, 86.0f, fy + 7.0f, 2.0f, 0x1A0A04u);
  } else {
    fill_round_rect(70, y + 2, 20, 20, 5, 0xFF1C1C24u);
  }
  draw_text(font_23, 102, y, label, 0xEDE6DEu, 255);
  register_hit(68, y, width + 40, 26, action);
}

// A current outside 0..2 highlights nothing. No hit is registered, so the steps can't be clicked.
void draw_steps(int current) {
  static const char* const labels[3] = {"1  Your game", "2  Location", "3  Install"};
  int x = 68;
  for (int i = 0; i < 3; ++i) {
    const int width = text_width(labels[i]);
    if (i == current) fill_round_rect(x - 10, 194, width + 20, 30, 15, 0x50D4A020u);
    draw_text(font_23, x, 197, labels[i], i == current ? 0xFFE6B0u : 0x8A8480u, 255);
    x += width + 44;
  }
  fill_round_rect(64, 236, 896, 1, 0, 0x40FFFFFFu);
}

void draw_verdict_icon(int cy, int verdict) {
  const float y = static_cast<float>(cy);
  if (verdict == 1) {
    // Radius 26 is half of 52, which makes a disc centred on cy.
    fill_round_rect(72, cy - 26, 52, 52, 26, 0xFF2EB85Cu);
    draw_line_aa(86.0f, y + 1.0f, 95.0f, y + 10.0f, 3.5f, 0xFFFFFFu);
    draw_line_aa(95.0f, y + 10.0f, 111.0f, y - 9.0f, 3.5f, 0xFFFFFFu);
  } else {
    fill_round_rect(72, cy - 26, 52, 52, 26, 0xFFD8402Cu);
    draw_line_aa(88.0f, y - 10.0f, 108.0f, y + 10.0f, 3.5f, 0xFFFFFFu);
    draw_line_aa(108.0f, y - 10.0f, 88.0f, y + 10.0f, 3.5f, 0xFFFFFFu);
  }
}
