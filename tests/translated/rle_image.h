// Run-length sprite images for the sprite driver tests: rows of runs, their
// token encoding as the drivers read it (dword tokens, literal pixel bytes
// padded to dwords), random rows of a given width, and the four clip words.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace rle_image {

enum RunKind { SKIP, LITERAL, REPEAT };
struct ImageRun {
  RunKind kind;
  uint32_t n;
  uint8_t colour;               // REPEAT
  std::vector<uint8_t> pixels;  // LITERAL
};
using Row = std::vector<ImageRun>;

// Tokens and pixel bytes, rows back to back; a literal's padding bytes are
// `pad` (never stored by a driver).
inline std::vector<uint8_t> encode(const std::vector<Row>& rows, uint8_t pad = 0xEE) {
  std::vector<uint8_t> out;
  auto put32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  for (const Row& row : rows) {
    for (const ImageRun& run : row) {
      if (run.kind == SKIP) {
        put32(run.n << 1 | 1);
      } else if (run.kind == REPEAT) {
        put32(run.n << 10 | uint32_t{run.colour} << 2 | 2);
      } else {
        put32(run.n << 2);
        std::vector<uint8_t> data = run.pixels;
        data.resize((run.n + 3) & ~3u, pad);
        out.insert(out.end(), data.begin(), data.end());
      }
    }
  }
  return out;
}

// Rows of width 9 for a top cut past 16383 screen rows of a quarter-height
// image: 10008h rows, each one run of 3 that ends in a skip, a literal and a
// repeat in turn (`shift` chooses which comes first), but row 10004h, a
// repeat, which a cut of 4001h screen rows leaves at the top.
inline std::vector<Row> deep_cut_rows(uint32_t shift) {
  std::vector<Row> rows;
  for (uint32_t y = 0; y < 0x10008; ++y) {
    const uint32_t turn = (y + shift) % 3;
    const RunKind kind = turn == 0 ? SKIP : turn == 1 ? LITERAL : REPEAT;
    rows.push_back({{kind, 3, 9, kind == LITERAL ? std::vector<uint8_t>{1, 2, 3} : std::vector<uint8_t>{}}});
  }
  rows[0x10004] = {{REPEAT, 3, 9, {}}};
  return rows;
}

// Random rows of the given width: runs of 1-64 pixels, pixel and colour
// values that never carry with the offset.
inline std::vector<Row> random_image(uint32_t width, uint32_t rows, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<Row> image(rows);
  for (Row& row : image) {
    uint32_t left = width;
    while (left > 0) {
      ImageRun run{static_cast<RunKind>(random() % 3), 0, 0, {}};
      // mostly short runs, so that every kind meets every cut; now and then
      // a long one (a skip may be as long as the rest of the row)
      const uint32_t reach = random() % 4 == 0 ? (run.kind == SKIP ? 255u : 64u) : 16u;
      run.n = 1 + random() % std::min(left, reach);
      run.colour = static_cast<uint8_t>(random() % 0x40);
      for (uint32_t i = 0; i < run.n && run.kind == LITERAL; ++i) run.pixels.push_back(static_cast<uint8_t>(random() % 0xC0));
      row.push_back(run);
      left -= run.n;
    }
  }
  return image;
}

// `image` with a run of n pixels more at the end of each row y: a literal, a
// skip and a repeat in turn (y % 3), so that the kind of the last run of the
// last row a draw reads can be chosen by the number of rows read.
inline std::vector<Row> ending_in_runs(std::vector<Row> image, uint32_t n) {
  const RunKind kinds[] = {LITERAL, SKIP, REPEAT};
  for (size_t y = 0; y < image.size(); ++y) {
    ImageRun run{kinds[y % 3], n, 0x21, {}};
    for (uint32_t i = 0; i < n && run.kind == LITERAL; ++i) run.pixels.push_back(static_cast<uint8_t>(0x31 + i));
    image[y].push_back(run);
  }
  return image;
}

// Rows of the odd width 201, two for each ordered pair (A, B) of two run
// kinds: B 4, A 6, B 61, B 10, then A 60, A 60 (patterns 0-5) or B 60, B 60
// (patterns 6-11). The row counter goes 197, 191, 130, 120, 60, 0: the one
// run of A before them leaves it at 128 or more, a run of B takes it from 128
// or more to below and not to 0, and the row ends on a run of A or of B. Row
// y takes the pattern pattern(y) % 12; repeats have the colour 85h (bit 7
// set), literal pixels 10h and up.
template <typename Pattern>
inline std::vector<Row> kind_pair_rows(uint32_t count, Pattern pattern) {
  static const RunKind pairs[6][2] = {{LITERAL, SKIP}, {LITERAL, REPEAT}, {SKIP, LITERAL},
                                      {SKIP, REPEAT},  {REPEAT, LITERAL}, {REPEAT, SKIP}};
  std::vector<Row> image;
  for (uint32_t y = 0; y < count; ++y) {
    const uint32_t p = pattern(y) % 12;
    const RunKind a = pairs[p % 6][0], b = pairs[p % 6][1], last = p < 6 ? a : b;
    Row row;
    for (const auto& [kind, n] : {std::pair{b, 4u}, std::pair{a, 6u}, std::pair{b, 61u}, std::pair{b, 10u},
                                  std::pair{last, 60u}, std::pair{last, 60u}}) {
      ImageRun run{kind, n, 0x85, {}};
      for (uint32_t i = 0; i < n && kind == LITERAL; ++i) run.pixels.push_back(static_cast<uint8_t>(0x10 + i));
      row.push_back(run);
    }
    image.push_back(row);
  }
  return image;
}

inline uint32_t row_width(const Row& row) {
  uint32_t w = 0;
  for (const ImageRun& run : row) w += run.n;
  return w;
}

struct Clip {
  uint32_t top = 0, bottom = 0, left = 0, right = 0;
};

}  // namespace rle_image
