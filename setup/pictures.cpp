// Procedural pictures: everything is derived from a small integer hash, so
// the same pictures come out on every run and every host.
#include "setup/pictures.h"

#include "setup/draw.h"

#include <cmath>

uint32_t background_picture[1024 * 576];
uint32_t emblem_picture[EMBLEM_SIZE * EMBLEM_SIZE];

namespace {

uint32_t hash2(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

uint32_t rgb_word(float r, float g, float b) {
  auto channel = [](float v) {
    if (v < 0.0f) v = 0.0f;
    if (v > 255.0f) v = 255.0f;
    return static_cast<uint32_t>(v);
  };
  return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

constexpr int BRICK_W = 72;
constexpr int BRICK_H = 28;
constexpr int MORTAR = 3;

}  // namespace

void build_background_picture() {
  const Canvas canvas{background_picture, FRAME_W, FRAME_H};
  for (int y = 0; y < FRAME_H; ++y) {
    const int course = y / BRICK_H;
    const int in_y = y % BRICK_H;
    // Light falls from below: the wall is darkest at the top.
    const float light = 0.35f + 0.65f * static_cast<float>(y) / FRAME_H;
    for (int x = 0; x < FRAME_W; ++x) {
      const int shifted = x + (course % 2) * (BRICK_W / 2);
      const int column = shifted / BRICK_W;
      const int in_x = shifted % BRICK_W;
      const uint32_t h = hash2(static_cast<uint32_t>(column), static_cast<uint32_t>(course));
      const uint32_t grain = hash2(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
      float r, g, b;
      if (in_y < MORTAR || in_x < MORTAR) {
        r = 26.0f; g = 14.0f; b = 10.0f;
      } else {
        const float tone = 0.8f + 0.4f * static_cast<float>(h & 0xFF) / 255.0f;
        const float speck = static_cast<float>(grain & 0x0F) - 7.5f;
        // Bevel: a brick's top rows catch a little light, its bottom rows less.
        const float bevel = in_y == MORTAR ? 10.0f : (in_y == BRICK_H - 1 ? -8.0f : 0.0f);
        r = 96.0f * tone + speck + bevel;
        g = 38.0f * tone + speck * 0.5f + bevel * 0.5f;
        b = 24.0f * tone + speck * 0.4f + bevel * 0.3f;
      }
      background_picture[y * FRAME_W + x] = rgb_word(r * light, g * light, b * light);
    }
  }
  // Gold sparks: small soft dots of a few sizes, more of them lower down.
  for (uint32_t i = 0; i < 260; ++i) {
    const uint32_t h = hash2(i, 0xA5A5u);
    const float x = static_cast<float>(h % FRAME_W);
    const float y = static_cast<float>(FRAME_H) * std::sqrt(static_cast<float>((h >> 10) & 0xFFF) / 4096.0f);
    const float size = 0.4f + static_cast<float>((h >> 24) & 3) * 0.45f;
    const uint32_t colour = (h >> 26) & 1 ? 0xFFD27Au : 0xE8A838u;
    draw_line_aa_on(canvas, x, y, x, y, size, colour);
  }
}

void build_emblem_picture() {
  const int n = EMBLEM_SIZE;
  const Canvas canvas{emblem_picture, n, n};
  for (int i = 0; i < n * n; ++i) emblem_picture[i] = 0xFF1E1412u;
  // The badge: a gold disc with a darker inner field and a thin inner ring.
  fill_round_rect_on(canvas, 8, 8, 96, 96, 48, 0xFFD4A020u);
  fill_round_rect_on(canvas, 12, 12, 88, 88, 44, 0xFF8C5A12u);
  fill_round_rect_on(canvas, 15, 15, 82, 82, 41, 0xFFE8B434u);
  fill_round_rect_on(canvas, 17, 17, 78, 78, 39, 0xFF3A1E10u);
  const char* monogram = "ZN";
  int width = 0;
  for (const char* p = monogram; *p; ++p) width += font_29.advances[*p - 32];
  draw_text_on(canvas, font_29, 56 - width / 2 + 1, 30 + 1, monogram, 0x000000u, 200);
  draw_text_on(canvas, font_29, 56 - width / 2, 30, monogram, 0xFFE6B0u, 255);
  const char* year = "1993";
  width = 0;
  for (const char* p = year; *p; ++p) width += font_23.advances[*p - 32];
  draw_text_on(canvas, font_23, 56 - width / 2, 60, year, 0xD4A020u, 255);
  // Alpha: the dark square with round corners, anti-aliased at the rim.
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const int r = 22;
      float coverage = 1.0f;
      const bool left = x < r, right = x >= n - r, top = y < r, bottom = y >= n - r;
      if ((left || right) && (top || bottom)) {
        const float dx = static_cast<float>(left ? r - x : x - (n - r) + 1);
        const float dy = static_cast<float>(top ? r - y : y - (n - r) + 1);
        const float d = std::sqrt(dx * dx + dy * dy) - static_cast<float>(r);
        coverage = d <= -0.5f ? 1.0f : (d >= 0.5f ? 0.0f : 0.5f - d);
      }
      const uint32_t alpha = static_cast<uint32_t>(255.0f * coverage);
      uint32_t& word = emblem_picture[y * n + x];
      word = alpha << 24 | (word & 0xFFFFFF);
    }
  }
}
