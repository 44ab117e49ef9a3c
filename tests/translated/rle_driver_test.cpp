// The run-length sprite drivers with colour offset (draw_rle_sprite and
// draw_rle_sprite_clipped), drawn through the dispatch loop with the real run
// routines behind planted routine tables, checked against a host renderer.
#include "support/guest_harness.h"
#include "tests/translated/rle_image.h"
#include "tests/translated/sprite_run_table.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr uint32_t DRAW_RLE_SPRITE = 0x00423F34u;
constexpr uint32_t DRAW_RLE_SPRITE_CLIPPED = 0x00423FB4u;
constexpr uint32_t SPRITE_DRIVER_EXIT = 0x00423F30u;
constexpr uint32_t CLIP_TOP_ROWS = 0x0054A228u;
constexpr uint32_t CLIP_BOTTOM_ROWS = 0x0054A22Cu;
constexpr uint32_t CLIP_LEFT_PIXELS = 0x0054A230u;
constexpr uint32_t CLIP_RIGHT_PIXELS = 0x0054A234u;
constexpr uint32_t SKIP_ROW_COUNT = 0x00544494u;

constexpr uint32_t IMAGE = 0x00600000u;
constexpr uint32_t FRAME = 0x00700000u;  // 320-byte rows
constexpr uint32_t FRAME_BYTES = 320 * 80;
// Colour index of the sprite: colour_offset_table[i] = i * 01010101h, so the
// sprite's offset is 20h in every byte and repeat colour c draws c + 20h.
constexpr uint32_t SPRITE_COLOUR = 0x20;

using namespace rle_image;

// Host renderer: the rows between the top and bottom cuts, drawn from
// `frame`; with a left cut only the left cut applies.
void render(const std::vector<Row>& image, const Clip& clip, std::vector<uint8_t>* frame) {
  const uint32_t width = [&] {
    uint32_t w = 0;
    for (const ImageRun& run : image[0]) w += run.n;
    return w;
  }();
  const uint32_t from = clip.left;
  const uint32_t to = clip.left != 0 ? width : width - clip.right;
  for (uint32_t y = clip.top; y + clip.bottom < image.size(); ++y) {
    uint32_t x = 0;
    for (const ImageRun& run : image[y]) {
      for (uint32_t i = 0; i < run.n; ++i, ++x) {
        if (run.kind == SKIP || x < from || x >= to) continue;
        const uint8_t value = run.kind == REPEAT ? run.colour : run.pixels[i];
        (*frame)[(y - clip.top) * 320 + x] = static_cast<uint8_t>(value + SPRITE_COLOUR);
      }
    }
  }
}

std::vector<uint8_t> background() {
  std::vector<uint8_t> out(FRAME_BYTES);
  for (uint32_t i = 0; i < FRAME_BYTES; ++i) out[i] = static_cast<uint8_t>(0x80 + (i * 13) % 0x7F);
  return out;
}

std::vector<uint8_t> read_frame() { return std::vector<uint8_t>(guest_ptr(FRAME), guest_ptr(FRAME) + FRAME_BYTES); }

class RleDriverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    harness_reset();
    for (uint32_t n = 1; n <= 64; ++n) {
      harness_plant32(COPY_RUNS_TABLE + 4 * n, COPY_RUN_ADDRESS[n]);
      harness_plant32(FILL_RUNS_TABLE + 4 * n, FILL_RUN_ADDRESS[n]);
    }
    for (uint32_t i = 0; i < 256; ++i) harness_plant32(COLOUR_OFFSET_TABLE + 4 * i, i * 0x01010101u);
  }

  // Draws `image` with the given driver and cuts; checks the picture and the
  // registers the driver leaves.
  void draw_and_check(const std::vector<Row>& image, uint32_t driver, const Clip& clip) {
    uint32_t width = 0;
    for (const ImageRun& run : image[0]) width += run.n;
    const std::vector<uint8_t> bytes = encode(image);
    harness_plant_bytes(IMAGE, bytes);
    std::vector<uint8_t> expected = background();
    harness_plant_bytes(FRAME, expected);
    render(image, clip, &expected);
    harness_plant32(CLIP_TOP_ROWS, clip.top);
    harness_plant32(CLIP_BOTTOM_ROWS, clip.bottom);
    harness_plant32(CLIP_LEFT_PIXELS, clip.left);
    harness_plant32(CLIP_RIGHT_PIXELS, clip.right);
    // Where the first row removed at the bottom starts in the image.
    const uint32_t drawn = static_cast<uint32_t>(image.size()) - clip.top - clip.bottom;
    const std::vector<Row> kept(image.begin(), image.end() - clip.bottom);
    const uint32_t end_of_kept = IMAGE + static_cast<uint32_t>(encode(kept).size());

    harness_set_reg(EAX, SPRITE_COLOUR);
    harness_set_reg(ECX, width);
    harness_set_reg(EBP, static_cast<uint32_t>(image.size()));
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDI, FRAME);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(harness_call(driver, 100000));
    EXPECT_EQ(read_frame(), expected);
    EXPECT_EQ(harness_reg(EBP), 0u);
    EXPECT_EQ(harness_reg(ESI), end_of_kept);
    EXPECT_EQ(harness_reg(EDI), FRAME + 320 * drawn);
    EXPECT_EQ(harness_reg(ECX), width | width << 8);
    EXPECT_EQ(harness_reg(EBX), 0x20202020u);
    EXPECT_EQ(harness_reg(ESP), esp);
    EXPECT_EQ(mem_read32(CLIP_TOP_ROWS), 0u);
  }
};

// The worked row: skip 4, a literal of 3 with offset 20h, 3 pixels of colour 2.
TEST_F(RleDriverTest, WorkedRow) {
  harness_plant_bytes(IMAGE, {0x09, 0, 0, 0, 0x0C, 0, 0, 0, 0x01, 0x02, 0x03, 0x00, 0x0A, 0x0C, 0, 0});
  harness_plant_bytes(FRAME, std::vector<uint8_t>(16, 0x77));
  harness_set_reg(EAX, SPRITE_COLOUR);
  harness_set_reg(ECX, 10);
  harness_set_reg(EBP, 1);
  harness_set_reg(ESI, IMAGE);
  harness_set_reg(EDI, FRAME);
  ASSERT_TRUE(harness_call(DRAW_RLE_SPRITE, 1000));
  const std::vector<uint8_t> expected = {0x77, 0x77, 0x77, 0x77, 0x21, 0x22, 0x23, 0x22, 0x22, 0x22, 0x77};
  EXPECT_EQ(std::vector<uint8_t>(guest_ptr(FRAME), guest_ptr(FRAME) + 11), expected);
  EXPECT_EQ(harness_reg(ESI), IMAGE + 16);
  EXPECT_EQ(harness_reg(EDI), FRAME + 320);
  EXPECT_EQ(harness_reg(ECX), 0x0A0Au);
  EXPECT_EQ(harness_reg(EBP), 0u);
  // A repeat of 64 pixels, the longest run: its length reaches into the
  // token's high word.
  harness_plant32(IMAGE, (64u << 10) | (0x03u << 2) | 2u);
  harness_plant_bytes(FRAME, std::vector<uint8_t>(72, 0x77));
  harness_set_reg(EAX, SPRITE_COLOUR);
  harness_set_reg(ECX, 64);
  harness_set_reg(EBP, 1);
  harness_set_reg(ESI, IMAGE);
  harness_set_reg(EDI, FRAME);
  ASSERT_TRUE(harness_call(DRAW_RLE_SPRITE, 1000));
  std::vector<uint8_t> long_run(64, 0x23);
  long_run.push_back(0x77);
  EXPECT_EQ(std::vector<uint8_t>(guest_ptr(FRAME), guest_ptr(FRAME) + 65), long_run);
  EXPECT_EQ(harness_reg(ESI), IMAGE + 4);
}

// A literal's colour offset is one 32-bit sum per group of four: the carry
// moves into the next pixel of the group.
TEST_F(RleDriverTest, OffsetCarriesInsideAGroup) {
  harness_plant32(COLOUR_OFFSET_TABLE + 4 * 0x90, 0x01010101u);
  harness_plant_bytes(IMAGE, {0x10, 0, 0, 0, 0xFF, 0x10, 0xFF, 0xFF});
  harness_plant_bytes(FRAME, std::vector<uint8_t>(8, 0x77));
  harness_set_reg(EAX, 0x90);
  harness_set_reg(ECX, 4);
  harness_set_reg(EBP, 1);
  harness_set_reg(ESI, IMAGE);
  harness_set_reg(EDI, FRAME);
  ASSERT_TRUE(harness_call(DRAW_RLE_SPRITE, 1000));
  // FFFF10FFh + 01010101h: the carry out of the fourth byte is lost.
  const std::vector<uint8_t> expected = {0x00, 0x12, 0x00, 0x01, 0x77};
  EXPECT_EQ(std::vector<uint8_t>(guest_ptr(FRAME), guest_ptr(FRAME) + 5), expected);
  harness_plant32(COLOUR_OFFSET_TABLE + 4 * 0x90, 0x90909090u);
}

TEST_F(RleDriverTest, UnclippedMatchesTheRenderer) {
  draw_and_check(random_image(100, 30, 1), DRAW_RLE_SPRITE, {});
  draw_and_check(random_image(255, 20, 2), DRAW_RLE_SPRITE, {});  // width counted in one byte
  draw_and_check({{{SKIP, 37, 0, {}}}, {{SKIP, 37, 0, {}}}}, DRAW_RLE_SPRITE, {});  // rows of one skip
}

// Repeats and skips of 64 pixels, the longest runs: their lengths reach the
// tokens' high words.
std::vector<Row> long_runs() {
  return {{{REPEAT, 64, 5, {}}, {SKIP, 64, 0, {}}},
          {{SKIP, 64, 0, {}}, {REPEAT, 64, 6, {}}},
          {{REPEAT, 64, 7, {}}, {REPEAT, 64, 8, {}}}};
}

TEST_F(RleDriverTest, ClippedWithoutSideCutsMatchesTheRenderer) {
  const std::vector<Row> image = random_image(90, 24, 3);
  draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {});
  draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {5, 0, 0, 0});
  draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {0, 7, 0, 0});
  draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {6, 9, 0, 0});
  draw_and_check(long_runs(), DRAW_RLE_SPRITE_CLIPPED, {});
  draw_and_check(long_runs(), DRAW_RLE_SPRITE_CLIPPED, {1, 1, 0, 0});
}

// Every left cut and every right cut of a few images: runs of all three kinds
// cross the edges or end exactly on them; the cut rows combine with top and
// bottom cuts.
TEST_F(RleDriverTest, LeftAndRightCutsAtEveryColumn) {
  for (uint32_t seed = 10; seed < 13; ++seed) {
    const std::vector<Row> image = random_image(120, 6, seed);
    for (uint32_t cut = 1; cut < 120; ++cut) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " cut " << cut);
      draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {seed % 2, 1, cut, 0});
      draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {1, seed % 2, 0, cut});
      if (HasFailure()) return;
    }
  }
  for (uint32_t cut : {10u, 70u}) draw_and_check(long_runs(), DRAW_RLE_SPRITE_CLIPPED, {0, 0, cut, 0});
  // the odd width 9 with a right cut of 2: 7 pixels shown, the literal of 6
  // crossing the edge shows 5
  const Row crossed = {{SKIP, 2, 0, {}}, {LITERAL, 6, 0, {1, 2, 3, 4, 5, 6}}, {SKIP, 1, 0, {}}};
  draw_and_check(std::vector<Row>(2, crossed), DRAW_RLE_SPRITE_CLIPPED, {0, 0, 0, 2});
  draw_and_check(std::vector<Row>(2, crossed), DRAW_RLE_SPRITE_CLIPPED, {0, 0, 3, 0});  // CL from 9 to 6
}

// An odd width past 128 pixels (the row counter CL is a byte: counts above
// 127 and an odd width in CH take part in every 8-bit subtraction and every
// reload of CL), with repeat colours from 80h up (colour_offset_table is
// indexed by the whole colour byte). Three top rows are passed over and the
// rows end in a literal, a skip and a repeat in turn; the left and the right
// cut go through every column.
TEST_F(RleDriverTest, WideOddSpriteWithHighColoursAtEveryCut) {
  std::vector<Row> image = ending_in_runs(random_image(189, 6, 41), 12);  // 201 pixels wide
  for (Row& row : image)
    for (ImageRun& run : row)
      if (run.kind == REPEAT) run.colour |= 0x80;
  draw_and_check(image, DRAW_RLE_SPRITE, {});
  draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {3, 1, 0, 0});
  for (uint32_t cut = 1; cut < 201; ++cut) {
    SCOPED_TRACE(testing::Message() << "cut " << cut);
    draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {3, 0, cut, 0});
    draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {3, 0, 0, cut});
    if (HasFailure()) return;
  }
  // Rows in which a run of each kind leaves exactly 128 pixels of the row
  // (skip 9, then the run of 64), and rows in which a run of each kind takes
  // the count from 132 to 122, across 128 (skip 9, a repeat of 60, then the
  // run of 10). Six such rows passed over by the top cut, the same six drawn.
  const RunKind kinds[] = {LITERAL, SKIP, REPEAT};
  auto run_of = [](RunKind kind, uint32_t n) {
    ImageRun run{kind, n, 0x85, {}};
    for (uint32_t i = 0; i < n && kind == LITERAL; ++i) run.pixels.push_back(static_cast<uint8_t>((7 * i + 3) % 0xC0));
    return run;
  };
  std::vector<Row> around_128;
  for (int half = 0; half < 2; ++half) {
    for (RunKind kind : kinds) {
      around_128.push_back({run_of(SKIP, 9), run_of(kind, 64), run_of(LITERAL, 20), run_of(REPEAT, 20),
                            run_of(SKIP, 20), run_of(LITERAL, 20), run_of(REPEAT, 20), run_of(SKIP, 16),
                            run_of(LITERAL, 12)});
    }
    for (RunKind kind : kinds) {
      around_128.push_back({run_of(SKIP, 9), run_of(REPEAT, 60), run_of(kind, 10), run_of(LITERAL, 20),
                            run_of(REPEAT, 20), run_of(SKIP, 20), run_of(LITERAL, 20), run_of(REPEAT, 20),
                            run_of(SKIP, 10), run_of(REPEAT, 12)});
    }
  }
  for (const Row& row : around_128) ASSERT_EQ(row_width(row), 201u);
  draw_and_check(around_128, DRAW_RLE_SPRITE, {});
  for (uint32_t top = 1; top <= 6; ++top) draw_and_check(around_128, DRAW_RLE_SPRITE_CLIPPED, {top, 0, 0, 0});
  for (uint32_t cut = 0; cut < 201; ++cut) {
    SCOPED_TRACE(testing::Message() << "rows around 128, cut " << cut);
    draw_and_check(around_128, DRAW_RLE_SPRITE_CLIPPED, {6, 0, cut, 0});
    if (cut != 0) draw_and_check(around_128, DRAW_RLE_SPRITE_CLIPPED, {6, 0, 0, cut});
    if (HasFailure()) return;
  }
}

// Rows that end in a run of 12 (a literal, a skip, a repeat in turn), with
// cuts that put it across the left edge (its last 6 pixels drawn at the
// edge), right after the left edge (the run before it ends on the cut),
// beyond the left cut, across the right edge (its first 6 pixels drawn),
// right after the right edge and inside the right cut. The bottom cuts 0, 1
// and 2 make the last drawn row end in each kind.
TEST_F(RleDriverTest, RowsEndingAroundTheCuts) {
  const std::vector<Row> image = ending_in_runs(random_image(48, 6, 14), 12);
  const Clip sides[] = {{0, 0, 54, 0}, {0, 0, 48, 0}, {0, 0, 7, 0}, {0, 0, 0, 6}, {0, 0, 0, 12}, {0, 0, 0, 19}};
  for (const Clip& side : sides) {
    for (uint32_t bottom = 0; bottom < 3; ++bottom) {
      SCOPED_TRACE(testing::Message() << "left " << side.left << " right " << side.right << " bottom " << bottom);
      draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {bottom % 2, bottom, side.left, side.right});
    }
  }
}

// Cuts that cover every row (the caller never draws such a sprite): the top
// cut passes over all the rows left by the bottom cut and the driver returns
// from there with clip_top_rows 0, nothing drawn, EDI kept. The last row
// passed over ends in a repeat, a literal or a skip.
TEST_F(RleDriverTest, CutsCoveringEveryRowDrawNothing) {
  const std::vector<Row> image = ending_in_runs(random_image(40, 6, 31), 5);
  for (const Clip& clip : {Clip{6, 0, 0, 0}, Clip{4, 2, 5, 0}, Clip{2, 4, 0, 7}}) {
    SCOPED_TRACE(testing::Message() << "top " << clip.top);
    draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, clip);
  }
}

// Both side cuts set: only the left one is applied.
TEST_F(RleDriverTest, BothSideCutsApplyOnlyTheLeft) {
  const std::vector<Row> image = random_image(80, 5, 20);
  draw_and_check(image, DRAW_RLE_SPRITE_CLIPPED, {0, 0, 9, 17});
}

// Rows running out during the top cut: nothing drawn, and clip_top_rows
// keeps what was left of its count.
TEST_F(RleDriverTest, RowsRunningOutInTheTopCut) {
  const std::vector<Row> image = random_image(50, 6, 30);
  harness_plant_bytes(IMAGE, encode(image));
  const std::vector<uint8_t> frame = background();
  harness_plant_bytes(FRAME, frame);
  harness_plant32(CLIP_TOP_ROWS, 9);
  harness_plant32(CLIP_BOTTOM_ROWS, 2);
  harness_plant32(CLIP_LEFT_PIXELS, 0);
  harness_plant32(CLIP_RIGHT_PIXELS, 0);
  harness_set_reg(EAX, SPRITE_COLOUR);
  harness_set_reg(ECX, 50);
  harness_set_reg(EBP, 6);
  harness_set_reg(ESI, IMAGE);
  harness_set_reg(EDI, FRAME);
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(harness_call(DRAW_RLE_SPRITE_CLIPPED, 10000));
  EXPECT_EQ(read_frame(), frame);
  EXPECT_EQ(mem_read32(CLIP_TOP_ROWS), 5u);  // four rows passed over
  EXPECT_EQ(harness_reg(EBP), 0u);
  EXPECT_EQ(harness_reg(EDI), FRAME);
  EXPECT_EQ(harness_reg(ESI), IMAGE + static_cast<uint32_t>(encode({image.begin(), image.begin() + 4}).size()));
  EXPECT_EQ(harness_reg(ESP), esp);
}

// The end of unit 27's quarter-height pass-over loop: back to unit 27's token
// loop while the row goes on, to its row loop after a row, exit at the end.
TEST_F(RleDriverTest, QuarterHeightPassOverEnd) {
  struct Case {
    uint32_t entry, eax, cl, ebp, next;
    uint32_t ch = 0x14;  // the width
  };
  const Case cases[] = {
      {0x00423EFCu, 5, 9, 3, 0x00423ED2u},         // skip 5 of 9
      {0x00423EFCu, 9, 9, 3, 0x00423EC2u},         // skip ends the row
      {0x00423F14u, 7u << 8 | 0x33, 7, 3, 0x00423EC2u},  // repeat of 7 ends the row
      {0x00423F14u, 2u << 8 | 0x33, 7, 3, 0x00423ED2u},
      // the odd width 201: CL counts above 127, CH's bit 0 set
      {0x00423EFCu, 5, 200, 3, 0x00423ED2u, 0xC9},   // 195 left
      {0x00423EFCu, 100, 200, 3, 0x00423ED2u, 0xC9},  // 100 left
      {0x00423EFCu, 9, 9, 3, 0x00423EC2u, 0xC9},
      {0x00423F14u, 60u << 8 | 0xB3, 200, 3, 0x00423ED2u, 0xC9},  // 140 left
      {0x00423F14u, 64u << 8 | 0xB3, 180, 3, 0x00423ED2u, 0xC9},  // 116 left
      {0x00423F14u, 7u << 8 | 0xB3, 7, 3, 0x00423EC2u, 0xC9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.eax << " cl " << c.cl << " ch " << c.ch);
    harness_plant32(SKIP_ROW_COUNT, 3);
    harness_set_reg(EAX, c.eax);
    harness_set_reg(ECX, c.ch << 8 | c.cl);
    harness_set_reg(EBP, c.ebp);
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDI, FRAME);
    EXPECT_EQ(chunk_423efc(c.entry), c.next);
    EXPECT_EQ(harness_reg(ESI), IMAGE + 4);
    EXPECT_EQ(harness_reg(EDI), FRAME);
    const bool row_done = c.next == 0x00423EC2u;
    EXPECT_EQ(harness_reg(ECX) & 0xFF, row_done ? c.ch : c.cl - ((c.eax >> (c.entry == 0x00423F14u ? 8 : 0)) & 0xFF));
    EXPECT_EQ(harness_reg(ECX) >> 8, c.ch);
    EXPECT_EQ(mem_read32(SKIP_ROW_COUNT), row_done ? 2u : 3u);
    EXPECT_EQ(harness_reg(EBP), row_done ? 2u : 3u);
  }
  // The last row: the driver drops its row advance and returns.
  harness_plant32(SKIP_ROW_COUNT, 1);
  harness_set_reg(EAX, 4);
  harness_set_reg(ECX, 0x0404u);
  harness_set_reg(EBP, 1);
  const uint32_t esp = harness_reg(ESP);
  guest_push32(HARNESS_SENTINEL_EIP);
  guest_push32(316);
  ASSERT_TRUE(harness_run(0x00423EFCu, HARNESS_SENTINEL_EIP, 100));
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(harness_reg(EBP), 0u);
}

TEST_F(RleDriverTest, SpriteDriverExitDropsOneDword) {
  const uint32_t esp = harness_reg(ESP);
  guest_push32(HARNESS_SENTINEL_EIP);
  guest_push32(0x12345678u);
  ASSERT_TRUE(harness_run(SPRITE_DRIVER_EXIT, HARNESS_SENTINEL_EIP, 10));
  EXPECT_EQ(harness_reg(ESP), esp);
}

}  // namespace
