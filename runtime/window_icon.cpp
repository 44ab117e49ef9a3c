// The window icon, drawn once in code: a gold ring around a gold "Z" on a
// dark rounded square whose corners are transparent. Edges are smoothed by
// sampling each pixel 4x4 times.
#include "runtime/video.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamples = 4;

bool inside_rounded_square(double x, double y) {
  constexpr double kRadius = 12.0;
  const double cx = std::clamp(x, kRadius, ICON_SIZE - kRadius);
  const double cy = std::clamp(y, kRadius, ICON_SIZE - kRadius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kRadius * kRadius;
}

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
double segment_distance(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  const double px = ax + t * dx - x, py = ay + t * dy - y;
  return std::sqrt(px * px + py * py);
}

bool inside_emblem(double x, double y) {
  const double r = std::hypot(x - 32.0, y - 32.0);
  if (r >= 23.0 && r <= 27.0) return true;  // the ring
  constexpr double kHalfStroke = 2.6;
  return segment_distance(x, y, 21.0, 20.5, 43.0, 20.5) <= kHalfStroke ||
         segment_distance(x, y, 21.0, 43.5, 43.0, 43.5) <= kHalfStroke ||
         segment_distance(x, y, 42.0, 21.5, 22.0, 42.5) <= kHalfStroke;
}

uint8_t mix(double a, double b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

void draw_icon(uint8_t* out) {
  for (int y = 0; y < ICON_SIZE; ++y) {
    for (int x = 0; x < ICON_SIZE; ++x) {
      int square = 0, emblem = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
          if (!inside_rounded_square(px, py)) continue;
          ++square;
          if (inside_emblem(px, py)) ++emblem;
        }
      }
      uint8_t* p = out + (y * ICON_SIZE + x) * 4;
      if (square == 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      // Background: dark red-brown, a little lighter at the top. Gold: bright
      // at the top, deeper at the bottom.
      const double v = y / (ICON_SIZE - 1.0);
      const double bg_r = 46 - 18 * v, bg_g = 22 - 10 * v, bg_b = 26 - 12 * v;
      const double gold_r = 250 - 40 * v, gold_g = 206 - 70 * v, gold_b = 92 - 60 * v;
      const double t = static_cast<double>(emblem) / square;
      p[0] = mix(bg_r, gold_r, t);
      p[1] = mix(bg_g, gold_g, t);
      p[2] = mix(bg_b, gold_b, t);
      p[3] = static_cast<uint8_t>(square * 255 / (kSamples * kSamples));
    }
  }
}

}  // namespace

const uint8_t* window_icon_pixels() {
  // Drawn once, on first use by any thread (the setup program's installer
  // thread writes it as a file).
  struct Pixels {
    uint8_t bytes[ICON_BYTES];
    Pixels() { draw_icon(bytes); }
  };
  static const Pixels pixels;
  return pixels.bytes;
}

void video_set_window_icon(SDL_Window* window) {
  // ABGR8888 on a little-endian machine is the byte order R, G, B, A.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(window_icon_pixels()), ICON_SIZE, ICON_SIZE, 32, ICON_SIZE * 4,
      SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return;  // the window keeps its default icon
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}
