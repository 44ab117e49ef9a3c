// Overlay drawing primitives. All integer arithmetic except the one square
// root per corner pixel of a rounded rectangle (single precision).
#include "runtime/overlay.h"

#include <cmath>
#include <cstdlib>

namespace {

bool on_overlay(int x, int y) {
  return x >= 0 && x < OVERLAY_WIDTH && y >= 0 && y < OVERLAY_HEIGHT;
}

// Does no range check; callers must clip the coordinates first.
uint32_t* pixel_at(uint32_t* overlay, int x, int y) {
  return overlay + static_cast<long>(y) * OVERLAY_WIDTH + x;
}

}  // namespace

void overlay_blend_pixel(uint32_t* pixel, uint32_t rgb, int alpha) {
  // An opaque source replaces the pixel: the general formula gives exactly
  // this (k = 0, out alpha 255), without its three divisions.
  if (alpha == 255) {
    *pixel = 0xFF000000u | (rgb & 0xFFFFFFu);
    return;
  }
  const uint32_t d = *pixel;
  const uint32_t da = d >> 24;
  const uint32_t a = static_cast<uint32_t>(alpha);
  // Weight of the old pixel, still scaled by 255. White at alpha 128 over 0xB0000000 gives k = 176
  // * 127 = 22352, out_alpha = 87 + 128 = 215 and channels of 32640 / 215 = 151.
  const uint32_t k = da * (255 - a);
  const uint32_t out_alpha = k / 255 + a;
  // Reached when both the source and the old pixel are fully transparent; it keeps the division
  // below from dividing by zero.
  if (out_alpha == 0) return;
  uint32_t result = out_alpha << 24;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const uint32_t dc = (d >> shift) & 0xFF;
    const uint32_t sc = (rgb >> shift) & 0xFF;
    result |= (((dc * k) / 255 + sc * a) / out_alpha) << shift;
  }
  *pixel = result;
}

void overlay_draw_text(uint32_t* overlay, const BitmapFont& font, int x, int y, const char* text,
                       uint32_t rgb, int alpha) {
  int pen = x;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (*p < 32 || *p > 126) continue;
    const int g = *p - 32;
    const int width = font.widths[g];
    const uint8_t* bitmap = font.bitmaps + font.offsets[g];
    for (int r = 0; r < font.height; ++r) {
      const int row = y + r;
      if (row < 0 || row >= OVERLAY_HEIGHT) continue;
      for (int j = 0; j < width; ++j) {
        const int column = pen + j;
        if (column < 0 || column >= OVERLAY_WIDTH) continue;
        // Glyph coverage 0-255 times text alpha. Below 255 the quotient would be 0, so such pixels
        // are skipped; coverage 128 at alpha 128 gives 64.
        const int d = bitmap[r * width + j] * alpha;
        if (d >= 255) overlay_blend_pixel(pixel_at(overlay, column, row), rgb, d / 255);
      }
    }
    // The advance, not the bitmap width, moves the pen, so text placed by overlay_text_width lines
    // up with what is drawn.
    pen += font.advances[g];
  }
}

int overlay_text_width(const BitmapFont& font, const char* text) {
  int width = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
    if (*p >= 32 && *p <= 126) width += font.advances[*p - 32];
  return width;
}

// A width or height of 0 or less draws nothing, and radius 0 gives plain square corners with no
// square root.
void overlay_fill_round_rect(uint32_t* overlay, int x, int y, int w, int h, int radius, uint32_t argb) {
  const int alpha = static_cast<int>(argb >> 24);
  const uint32_t rgb = argb & 0xFFFFFF;
  const int r = radius;
  for (int i = 0; i < h; ++i) {
    const int row = y + i;
    if (row < 0 || row >= OVERLAY_HEIGHT) continue;
    const bool top = i < r;
    const bool bottom = i >= h - r;
    for (int j = 0; j < w; ++j) {
      const int column = x + j;
      if (column < 0 || column >= OVERLAY_WIDTH) continue;
      const bool left = j < r;
      const bool right = j >= w - r;
      float coverage = 1.0f;
      if ((left || right) && (top || bottom)) {
        // Distance from the corner circle's centre, mirrored so that the outermost pixel on either
        // side gives r.
        const int dx = left ? r - j : j - (w - r) + 1;
        const int dy = top ? r - i : i - (h - r) + 1;
        // Signed distance from the arc, turned into coverage over a band one pixel wide. With r =
        // 20, pixel (6, 6) has dx = dy = 14 and dist -0.2, so coverage is about 0.7 and an opaque
        // colour blends at 178.
        const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy)) - static_cast<float>(r);
        if (dist <= -0.5f) coverage = 1.0f;
        else if (dist >= 0.5f) coverage = 0.0f;
        else coverage = 0.5f - dist;
      }
      const int a = static_cast<int>(static_cast<float>(alpha) * coverage);
      if (a != 0) overlay_blend_pixel(pixel_at(overlay, column, row), rgb, a);
    }
  }
}

void overlay_draw_arrow(uint32_t* overlay, int x, int y, int dir, uint32_t argb) {
  const int alpha = static_cast<int>(argb >> 24);
  const uint32_t rgb = argb & 0xFFFFFF;
  for (int i = -7; i <= 7; ++i) {
    const int row = y + i;
    // The middle row has 8 pixels and each row away from it one fewer, down to a single pixel at 7
    // rows up or down.
    const int count = 8 - std::abs(i);
    for (int n = 0; n < count; ++n) {
      // Runs from the flat side towards the tip, so dir = -1 mirrors the shape around x.
      const int column = x - 3 * dir + n * dir;
      if (on_overlay(column, row)) overlay_blend_pixel(pixel_at(overlay, column, row), rgb, alpha);
    }
  }
}

int overlay_draw_key_cap(uint32_t* overlay, int x, int y, const char* text) {
  const int width = overlay_text_width(font_23, text) + 18;
  overlay_fill_round_rect(overlay, x, y, width, 30, 6, 0xFF8A6A2Au);
  // Inset by 1 pixel but 3 rows shorter, which leaves a 2-pixel lower edge and makes the cap look
  // raised.
  overlay_fill_round_rect(overlay, x + 1, y + 1, width - 2, 27, 5, 0xFF2A1C10u);
  overlay_draw_text(overlay, font_23, x + 9, y + 4, text, 0xF0E0C0u, 255);
  return width;
}
