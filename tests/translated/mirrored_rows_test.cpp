// The mirrored row drivers of unit 23 (whole, quarter-height, clipped; one
// colour and image colours), entered with draw_sprite's register state and
// drawn through the dispatch loop: the copy runs 1-51 are the real routines
// of units 24 and 25, the mirrored fills and the copies 52-64 host stand-ins
// of the run-routine interface. Checked against a host renderer.
#include "support/guest_harness.h"
#include "tests/translated/rle_image.h"
#include "tests/translated/sprite_run_table.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace rle_image;

constexpr uint32_t DRAW_ROWS_MIRRORED_SOLID = 0x0041FB70u;
constexpr uint32_t DRAW_ROWS_MIRRORED_SOLID_CLIPPED = 0x0041FBECu;
constexpr uint32_t DRAW_ROWS_MIRRORED_SOLID_QUARTER = 0x0041FED8u;
constexpr uint32_t DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED = 0x0041FFC8u;
constexpr uint32_t DRAW_ROWS_MIRRORED = 0x00420398u;
constexpr uint32_t DRAW_ROWS_MIRRORED_CLIPPED = 0x0042041Cu;
constexpr uint32_t CLIP_TOP_ROWS = 0x0054A228u;
constexpr uint32_t CLIP_BOTTOM_ROWS = 0x0054A22Cu;
constexpr uint32_t CLIP_LEFT_PIXELS = 0x0054A230u;
constexpr uint32_t CLIP_RIGHT_PIXELS = 0x0054A234u;
constexpr uint32_t QUARTER_SKIP_COUNT = 0x00544490u;

constexpr uint32_t FILL_STAND_INS = 0x00390000u;  // mirrored fill n at + 4n
constexpr uint32_t IMAGE = 0x00600000u;
constexpr uint32_t FRAME = 0x00700000u;  // 320-byte rows
constexpr uint32_t FRAME_BYTES = 320 * 80;
constexpr uint32_t ORIGIN = FRAME + 320 * 2 + 9;  // the sprite's top-left pixel
// colour_offset_table[i] = i * 01010101h; the sprite's colour index is 70h,
// so literal pixels from A0h up carry into the next pixel of their dword.
constexpr uint32_t K = 0x70;

enum Colours { SOLID, IMAGE_COLOURS };

// Host renderer of a mirrored sprite: image rows `first`, `first + step`, ...
// below `end` on screen rows 0, 1, ...; pixel i of a row at column w - 1 - i.
// Literal pixels are 32-bit sums of their dword (padding EEh) with the
// offset, repeat pixels colour + k, and the one-colour drivers draw k over
// every run that is no skip. A left cut L keeps the pixels i < w - L; else a
// right cut R keeps the pixels i >= R.
void render(const std::vector<Row>& image, Colours colours, const Clip& clip, uint32_t first, uint32_t end,
            uint32_t step, std::vector<uint8_t>* frame) {
  const uint32_t w = row_width(image[0]);
  const uint32_t from = clip.left != 0 ? 0 : clip.right;
  const uint32_t to = w - clip.left;
  for (uint32_t y = first, line = 0; y < end; y += step, ++line) {
    uint32_t i = 0;
    for (const ImageRun& run : image[y]) {
      std::vector<uint8_t> padded = run.pixels;
      padded.resize((run.n + 3) & ~3u, 0xEE);
      padded.resize(padded.size() + 4, 0);  // bytes past the run only reach unstored sums
      // A literal across a right cut is copied from its first visible pixel,
      // so its groups of four start there.
      const uint32_t base = i < from && i + run.n > from ? from - i : 0;
      for (uint32_t j = 0; j < run.n; ++j, ++i) {
        if (run.kind == SKIP || i < from || i >= to) continue;
        uint8_t value = static_cast<uint8_t>(K);
        if (colours == IMAGE_COLOURS && run.kind == REPEAT) value = static_cast<uint8_t>(run.colour + K);
        if (colours == IMAGE_COLOURS && run.kind == LITERAL) {
          uint32_t group = 0;
          std::memcpy(&group, padded.data() + base + ((j - base) & ~3u), 4);
          value = static_cast<uint8_t>((group + K * 0x01010101u) >> (8 * ((j - base) & 3)));
        }
        (*frame)[ORIGIN - FRAME + 320 * line + (w - 1 - i)] = value;
      }
    }
  }
}

std::vector<uint8_t> background() {
  std::vector<uint8_t> out(FRAME_BYTES);
  for (uint32_t i = 0; i < FRAME_BYTES; ++i) out[i] = static_cast<uint8_t>(0x03 + (i * 13) % 0x61);
  return out;
}

std::vector<uint8_t> read_frame() { return std::vector<uint8_t>(guest_ptr(FRAME), guest_ptr(FRAME) + FRAME_BYTES); }

uint32_t encoded_size(const std::vector<Row>& image, uint32_t rows) {
  return static_cast<uint32_t>(encode({image.begin(), image.begin() + rows}).size());
}

// `image` with a run of 5 pixels more at the end of each row y, of the kind
// kinds[y % kinds.size()]: the kind of a row's last run decides the block in
// which the row ends.
std::vector<Row> ending_with(std::vector<Row> image, const std::vector<RunKind>& kinds) {
  for (size_t y = 0; y < image.size(); ++y) {
    const RunKind kind = kinds[y % kinds.size()];
    image[y].push_back({kind, 5, 0x21, kind == LITERAL ? std::vector<uint8_t>{1, 2, 3, 4, 5} : std::vector<uint8_t>{}});
  }
  return image;
}

// Rows of 140 pixels with two repeat runs of 64, whose tokens (64 << 10 and
// up) need more than 16 bits: repeat 64, skip 6, repeat 64, literal 6.
std::vector<Row> long_repeats(uint32_t rows) {
  std::vector<Row> image;
  for (uint32_t y = 0; y < rows; ++y) {
    image.push_back({{REPEAT, 64, static_cast<uint8_t>(3 + y), {}}, {SKIP, 6, 0, {}}, {REPEAT, 64, 9, {}},
                     {LITERAL, 6, 0, {1, 2, 3, 4, 5, 6}}});
  }
  return image;
}

class MirroredRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    fills = 0;
    uneven_patterns = 0;
    for (uint32_t n = 1; n <= 64; ++n) {
      harness_plant32(MIRRORED_COPY_RUNS_TABLE + 4 * n, MIRRORED_COPY_RUN_ADDRESS[n]);
      harness_plant32(MIRRORED_FILL_RUNS_TABLE + 4 * n, FILL_STAND_INS + 4 * n);
      // mirrored fill n: n bytes of DL from EDI leftwards; the pattern's
      // four bytes are always equal; like the real fill runs it changes
      // only EDI
      harness_stub(FILL_STAND_INS + 4 * n, [this, n] {
        uint32_t* r = g_cpu.regs;
        const uint32_t pattern = r[EDX];
        if (pattern != (pattern & 0xFFu) * 0x01010101u) ++uneven_patterns;
        for (uint32_t i = 0; i < n; ++i) mem_write8(r[EDI] - i, static_cast<uint8_t>(pattern));
        r[EDI] -= n;
        ++fills;
      }, StubContract{stub_regs({EAX, ECX, EDX, EBX, EBP, ESI}), stub_regs({EDI}), 0});
    }
    // the copies of units 26 and 27
    for (uint32_t n = 52; n <= 64; ++n) {
      harness_stub(MIRRORED_COPY_RUN_ADDRESS[n], [n] {
        uint32_t* r = g_cpu.regs;
        uint32_t edx = 0;
        for (uint32_t g = 0; 4 * g < n; ++g) {
          edx = mem_read32(r[ESI] + 4 + 4 * g) + r[EBX];
          for (uint32_t j = 0; j < 4 && 4 * g + j < n; ++j) mem_write8(r[EDI] - 4 * g - j, edx >> (8 * j));
        }
        r[EDX] = edx;
        r[ESI] += 4 + 4 * ((n + 3) / 4);
        r[EDI] -= n;
      });
    }
    for (uint32_t i = 0; i < 256; ++i) harness_plant32(COLOUR_OFFSET_TABLE + 4 * i, i * 0x01010101u);
    harness_plant_bytes(FRAME, background());
  }

  // draw_sprite's state: EAX colour index, ECX width, EBP rows, EDI the
  // top-left pixel, ESI the image, EDX the flags. Returns false when the
  // driver did not come back.
  bool draw(uint32_t driver, const std::vector<Row>& image, uint32_t rows, const Clip& clip = {}) {
    harness_plant_bytes(IMAGE, encode(image));
    harness_plant32(CLIP_TOP_ROWS, clip.top);
    harness_plant32(CLIP_BOTTOM_ROWS, clip.bottom);
    harness_plant32(CLIP_LEFT_PIXELS, clip.left);
    harness_plant32(CLIP_RIGHT_PIXELS, clip.right);
    harness_set_reg(EAX, K);
    harness_set_reg(ECX, row_width(image[0]));
    harness_set_reg(EBP, rows);
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDI, ORIGIN);
    harness_set_reg(EDX, 0x40);
    harness_set_reg(EBX, 0xB0B0B0B0u);
    entry_esp = harness_reg(ESP);  // the return address is pushed below it
    return harness_call(driver, 1000000);
  }

  // The registers a driver leaves after drawing `drawn` screen rows and
  // reading `read` image rows.
  void expect_end_state(const std::vector<Row>& image, uint32_t drawn, uint32_t read) {
    const uint32_t w = row_width(image[0]);
    EXPECT_EQ(harness_reg(ESP), entry_esp);
    EXPECT_EQ(harness_reg(EBP), 0u);
    EXPECT_EQ(harness_reg(ESI), IMAGE + encoded_size(image, read));
    EXPECT_EQ(harness_reg(EDI), ORIGIN + w - 1 + 320 * drawn);
    EXPECT_EQ(harness_reg(ECX) & 0xFFFFu, (w & 0xFFu) * 0x101u);
    EXPECT_EQ(mem_read32(CLIP_TOP_ROWS), 0u);
    EXPECT_EQ(uneven_patterns, 0u);
  }

  // A full-height driver (clipped or not) against the renderer.
  void check_full(uint32_t driver, Colours colours, const std::vector<Row>& image, const Clip& clip = {}) {
    const uint32_t h = static_cast<uint32_t>(image.size());
    std::vector<uint8_t> expected = background();
    render(image, colours, clip, clip.top, h - clip.bottom, 1, &expected);
    ASSERT_TRUE(draw(driver, image, h, clip));
    EXPECT_EQ(read_frame(), expected);
    expect_end_state(image, h - clip.top - clip.bottom, h - clip.bottom);
  }

  // A quarter-height driver: `rows` screen rows over 4 x rows image rows.
  void check_quarter(uint32_t driver, const std::vector<Row>& image, uint32_t rows, const Clip& clip = {}) {
    std::vector<uint8_t> expected = background();
    render(image, SOLID, clip, 4 * clip.top, 4 * (rows - clip.bottom), 4, &expected);
    ASSERT_TRUE(draw(driver, image, rows, clip));
    EXPECT_EQ(read_frame(), expected);
    expect_end_state(image, rows - clip.top - clip.bottom, 4 * (rows - clip.bottom));
    EXPECT_EQ(mem_read32(QUARTER_SKIP_COUNT), 0u);
  }

  uint32_t entry_esp = 0;
  uint32_t fills = 0;
  uint32_t uneven_patterns = 0;
};

// Random images of widths 1 to 256 (256 counted as CL = 0) with runs of 1-64.
const uint32_t WIDTHS[] = {1, 2, 3, 4, 5, 7, 31, 64, 65, 100, 200, 255, 256};

TEST_F(MirroredRowsTest, UnclippedDriversMatchTheRenderer) {
  uint32_t seed = 1;
  for (uint32_t w : WIDTHS) {
    const std::vector<Row> image = random_image(w, 5, seed++);
    SCOPED_TRACE(testing::Message() << "width " << w);
    for (const auto& [driver, colours] : {std::pair{DRAW_ROWS_MIRRORED_SOLID, SOLID},
                                          std::pair{DRAW_ROWS_MIRRORED, IMAGE_COLOURS}}) {
      SCOPED_TRACE(testing::Message() << std::hex << driver);
      SetUp();
      check_full(driver, colours, image);
    }
    SetUp();
    harness_plant32(QUARTER_SKIP_COUNT, 0x12345678u);
    check_quarter(DRAW_ROWS_MIRRORED_SOLID_QUARTER, random_image(w, 12, seed++), 3);
  }
}

// One worked row: skip 2, literal FFh 01h (offset 70h: 6Fh, 72h), repeat 3
// of colour 5, mirrored into columns 6 down to 0; the one-colour driver
// paints k over both runs without reading the pixel bytes.
TEST_F(MirroredRowsTest, WorkedRow) {
  const std::vector<Row> image = {{{SKIP, 2, 0, {}}, {LITERAL, 2, 0, {0xFF, 0x01}}, {REPEAT, 3, 5, {}}}};
  ASSERT_TRUE(draw(DRAW_ROWS_MIRRORED, image, 1));
  const std::vector<uint8_t> drawn(guest_ptr(ORIGIN), guest_ptr(ORIGIN) + 7);
  const std::vector<uint8_t> bg = background();
  const uint32_t at = ORIGIN - FRAME;
  EXPECT_EQ(drawn, (std::vector<uint8_t>{0x75, 0x75, 0x75, 0x72, 0x6F, bg[at + 5], bg[at + 6]}));
  EXPECT_EQ(mem_read8(ORIGIN + 7), bg[at + 7]);
  EXPECT_EQ(mem_read8(ORIGIN - 1), bg[at - 1]);

  SetUp();
  std::vector<Row> unread = image;
  unread[0][1].pixels = {0xAB, 0xCD};
  ASSERT_TRUE(draw(DRAW_ROWS_MIRRORED_SOLID, unread, 1));
  const std::vector<uint8_t> solid(guest_ptr(ORIGIN), guest_ptr(ORIGIN) + 5);
  EXPECT_EQ(solid, std::vector<uint8_t>(5, K));
  EXPECT_EQ(fills, 2u);
}

// The clipped drivers with every kind of cut, over a random image whose runs
// meet the cuts at every kind of boundary, and one whose repeat runs of 64
// reach every token loop (cut rows, budget, rest of the row).
TEST_F(MirroredRowsTest, ClippedDriversMatchTheRenderer) {
  const std::vector<Row> images[] = {random_image(120, 8, 40), long_repeats(8)};
  const Clip clips[] = {
      {0, 0, 0, 0}, {3, 0, 0, 0}, {0, 2, 0, 0}, {2, 3, 0, 0}, {0, 0, 1, 0}, {0, 0, 37, 0}, {0, 0, 119, 0},
      {0, 0, 0, 1}, {0, 0, 0, 50}, {0, 0, 0, 119}, {1, 1, 20, 0}, {2, 1, 0, 20}, {0, 0, 30, 40},
  };
  for (const std::vector<Row>& image : images) {
    for (const Clip& clip : clips) {
      for (const auto& [driver, colours] : {std::pair{DRAW_ROWS_MIRRORED_SOLID_CLIPPED, SOLID},
                                            std::pair{DRAW_ROWS_MIRRORED_CLIPPED, IMAGE_COLOURS}}) {
        SCOPED_TRACE(testing::Message() << std::hex << driver << std::dec << " width " << row_width(image[0])
                                        << " cuts " << clip.top << " " << clip.bottom << " " << clip.left << " "
                                        << clip.right);
        SetUp();
        check_full(driver, colours, image, clip);
      }
    }
  }
}

// Every left and right cut of narrow images, of an even and an odd width:
// each run kind straddles the cut somewhere, a skip ends exactly at it, a
// literal shows its own pixels. The images of two rows end their last row in
// a run of each kind, so that row ends across or beyond either cut.
TEST_F(MirroredRowsTest, EverySideCutOfNarrowImages) {
  std::vector<std::vector<Row>> images;
  for (uint32_t seed = 50; seed < 52; ++seed) {
    images.push_back(random_image(seed == 50 ? 24 : 23, 4, seed));
    for (RunKind last : {SKIP, LITERAL, REPEAT}) {
      images.push_back(ending_with(random_image(seed == 50 ? 19 : 18, 2, seed), {last}));
    }
  }
  for (uint32_t index = 0; index < images.size(); ++index) {
    const std::vector<Row>& image = images[index];
    const uint32_t w = row_width(image[0]);
    for (uint32_t cut = 1; cut < w; ++cut) {
      for (const Clip& clip : {Clip{0, 0, cut, 0}, Clip{0, 0, 0, cut}}) {
        for (const auto& [driver, colours] : {std::pair{DRAW_ROWS_MIRRORED_SOLID_CLIPPED, SOLID},
                                              std::pair{DRAW_ROWS_MIRRORED_CLIPPED, IMAGE_COLOURS}}) {
          SCOPED_TRACE(testing::Message() << std::hex << driver << std::dec << " image " << index << " left "
                                          << clip.left << " right " << clip.right);
          SetUp();
          check_full(driver, colours, image, clip);
        }
      }
    }
  }
}

// Rows of the odd width 201 in which a run of one kind leaves the row counter
// CL at 128 or more, a run of another kind takes it below 128 and not to 0,
// and a run of the first kind ends the row with CH odd (every ordered pair
// of kinds: kind_pair_rows); the repeat colour 85h has bit 7 set. Passed
// over by a top cut and cut at every column on the left and on the right by
// the three clipped drivers, so that these runs cross each cut and lie in
// each part.
TEST_F(MirroredRowsTest, WideOddRowsOfKindPairsAtEveryCut) {
  const std::vector<Row> image = kind_pair_rows(24, [](uint32_t y) { return y; });
  // image rows 4m + j show pattern 5m + j: every pattern drawn and passed over
  const std::vector<Row> tall = kind_pair_rows(4 * 16, [](uint32_t y) { return y + y / 4; });
  std::vector<std::pair<Clip, Clip>> clips = {{{12, 0, 0, 0}, {6, 0, 0, 0}}};  // full height, quarter height
  for (uint32_t cut = 1; cut < 201; ++cut) {
    clips.push_back({{0, 0, cut, 0}, {0, 0, cut, 0}});
    clips.push_back({{0, 0, 0, cut}, {0, 0, 0, cut}});
  }
  for (const auto& [clip, quarter_clip] : clips) {
    SCOPED_TRACE(testing::Message() << "cuts " << clip.top << " " << clip.left << " " << clip.right);
    for (const auto& [driver, colours] : {std::pair{DRAW_ROWS_MIRRORED_SOLID_CLIPPED, SOLID},
                                          std::pair{DRAW_ROWS_MIRRORED_CLIPPED, IMAGE_COLOURS}}) {
      SCOPED_TRACE(testing::Message() << std::hex << driver);
      SetUp();
      check_full(driver, colours, image, clip);
    }
    SetUp();
    check_quarter(DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED, tall, 16, quarter_clip);
    if (HasFailure()) return;
  }
}

// Straddling literal runs keep their own pixels: at a left cut the first
// ones, at a right cut the last ones; a skip that ends exactly at the right
// cut is followed by a literal that both drivers draw whole.
// Width 256 under a left cut: CL is 0 at the start of each row, so the budget
// CL - L is negative; a first skip run then crosses the cut at once and the
// rest of the row is walked without drawing.
TEST_F(MirroredRowsTest, FullWidthRowsUnderALeftCutStartingWithASkip) {
  const Row row = {{SKIP, 64, 0, {}}, {REPEAT, 64, 5, {}}, {REPEAT, 64, 6, {}}, {REPEAT, 64, 7, {}}};
  for (uint32_t driver : {DRAW_ROWS_MIRRORED_SOLID_CLIPPED, DRAW_ROWS_MIRRORED_CLIPPED,
                          DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED}) {
    SCOPED_TRACE(testing::Message() << std::hex << driver);
    SetUp();
    const bool quarter = driver == DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED;
    const std::vector<Row> image(quarter ? 8 : 2, row);
    ASSERT_TRUE(draw(driver, image, 2, {0, 0, 1, 0}));
    EXPECT_EQ(read_frame(), background());
    EXPECT_EQ(fills, 0u);
    expect_end_state(image, 2, static_cast<uint32_t>(image.size()));
  }
}

TEST_F(MirroredRowsTest, StraddlingLiteralsAndASkipEndingAtTheCut) {
  const std::vector<Row> straddle = {{{LITERAL, 6, 0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}}, {SKIP, 2, 0, {}}}};
  const uint32_t at = ORIGIN - FRAME;
  const std::vector<uint8_t> bg = background();
  // left cut 4 (screen columns 0-3): pixels 0-3 visible at columns 7-4
  ASSERT_TRUE(draw(DRAW_ROWS_MIRRORED_CLIPPED, straddle, 1, {0, 0, 4, 0}));
  EXPECT_EQ(std::vector<uint8_t>(guest_ptr(ORIGIN), guest_ptr(ORIGIN) + 8),
            (std::vector<uint8_t>{bg[at], bg[at + 1], bg[at + 2], bg[at + 3], 0x74, 0x73, 0x72, 0x71}));
  // right cut 3 (screen columns 5-7): pixels 3-5 visible at columns 4-2
  SetUp();
  ASSERT_TRUE(draw(DRAW_ROWS_MIRRORED_CLIPPED, straddle, 1, {0, 0, 0, 3}));
  EXPECT_EQ(std::vector<uint8_t>(guest_ptr(ORIGIN), guest_ptr(ORIGIN) + 8),
            (std::vector<uint8_t>{bg[at], bg[at + 1], 0x76, 0x75, 0x74, bg[at + 5], bg[at + 6], bg[at + 7]}));

  const std::vector<Row> exact = {{{SKIP, 3, 0, {}}, {LITERAL, 3, 0, {0x0A, 0x0B, 0x0C}}, {SKIP, 1, 0, {}}}};
  for (const auto& [driver, colours] : {std::pair{DRAW_ROWS_MIRRORED_SOLID_CLIPPED, SOLID},
                                        std::pair{DRAW_ROWS_MIRRORED_CLIPPED, IMAGE_COLOURS}}) {
    SCOPED_TRACE(testing::Message() << std::hex << driver);
    SetUp();
    ASSERT_TRUE(draw(driver, exact, 1, {0, 0, 0, 3}));
    const uint8_t want[3] = {static_cast<uint8_t>(colours == SOLID ? K : 0x7C),
                             static_cast<uint8_t>(colours == SOLID ? K : 0x7B),
                             static_cast<uint8_t>(colours == SOLID ? K : 0x7A)};
    EXPECT_EQ(std::vector<uint8_t>(guest_ptr(ORIGIN + 1), guest_ptr(ORIGIN) + 4),
              std::vector<uint8_t>(want, want + 3));
    EXPECT_EQ(mem_read8(ORIGIN), bg[at]);
    EXPECT_EQ(mem_read8(ORIGIN + 4), bg[at + 4]);
  }
}

// Top and bottom cuts that leave nothing: the driver returns after the top
// cut, nothing drawn, clip_top_rows 0.
TEST_F(MirroredRowsTest, CutsCoveringEveryRowDrawNothing) {
  const std::vector<Row> image = random_image(40, 6, 60);
  for (uint32_t driver : {DRAW_ROWS_MIRRORED_SOLID_CLIPPED, DRAW_ROWS_MIRRORED_CLIPPED}) {
    for (const Clip& clip : {Clip{6, 0, 0, 0}, Clip{4, 2, 5, 0}, Clip{1, 5, 0, 7}}) {
      SCOPED_TRACE(testing::Message() << std::hex << driver << std::dec << " top " << clip.top);
      SetUp();
      ASSERT_TRUE(draw(driver, image, 6, clip));
      EXPECT_EQ(read_frame(), background());
      EXPECT_EQ(harness_reg(ESI), IMAGE + encoded_size(image, clip.top));
      EXPECT_EQ(harness_reg(ESP), entry_esp);
      EXPECT_EQ(mem_read32(CLIP_TOP_ROWS), 0u);
      EXPECT_EQ(fills, 0u);
    }
  }

  // The quarter-height driver counts both cuts in screen rows of four image
  // rows; the last row of the top cut (3, 7, 11) ends in a literal, a skip
  // and a repeat, and earlier ones of the other kinds pass on to the next.
  const std::vector<Row> tall = ending_with(random_image(35, 24, 61), {LITERAL, SKIP, REPEAT});
  for (const Clip& clip : {Clip{1, 5, 0, 0}, Clip{2, 4, 3, 0}, Clip{3, 3, 0, 7}}) {
    SCOPED_TRACE(testing::Message() << "quarter height, top " << clip.top);
    SetUp();
    harness_plant32(QUARTER_SKIP_COUNT, 0x5A5A5A5Au);
    ASSERT_TRUE(draw(DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED, tall, 6, clip));
    EXPECT_EQ(read_frame(), background());
    EXPECT_EQ(harness_reg(ESI), IMAGE + encoded_size(tall, 4 * clip.top));
    EXPECT_EQ(harness_reg(ESP), entry_esp);
    EXPECT_EQ(harness_reg(EBP), 0u);
    EXPECT_EQ(mem_read32(CLIP_TOP_ROWS), 0u);
    EXPECT_EQ(mem_read32(QUARTER_SKIP_COUNT), 0x5A5A5A5Au);  // no row drawn, no count set
    EXPECT_EQ(fills, 0u);
  }
}

// Quarter height: 2 screen rows over 8 image rows draw rows 0 and 4.
TEST_F(MirroredRowsTest, QuarterHeightDrawsEveryFourthRow) {
  const std::vector<Row> image = random_image(33, 8, 70);
  harness_plant32(QUARTER_SKIP_COUNT, 7);
  check_quarter(DRAW_ROWS_MIRRORED_SOLID_QUARTER, image, 2);
}

// The clipped quarter-height driver: the top cut counts in screen rows
// (multiplied by 4 in place), the bottom cut's rows are never read, the side
// cuts apply to drawn rows, and without a side cut it goes on at 0041FEF0h
// whatever stale skip count it finds.
TEST_F(MirroredRowsTest, ClippedQuarterHeight) {
  // 2 rows, top 1: image rows 0-3 consumed, row 4 drawn at the first row
  const std::vector<Row> eight = random_image(33, 8, 80);
  harness_plant32(QUARTER_SKIP_COUNT, 2);
  check_quarter(DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED, eight, 2, {1, 0, 0, 0});

  // A top cut of 4001h screen rows (a 16-bit clip word) is 10004h image rows:
  // the count needs its whole dword; row 10004h is drawn at the first row.
  // The cut rows end in a skip, a literal and a repeat in turn; the count
  // passes from 10000h to FFFFh at row 4, which ends in each kind once.
  for (uint32_t shift = 0; shift < 3; ++shift) {
    SCOPED_TRACE(testing::Message() << "deep cut, shift " << shift);
    SetUp();
    const std::vector<Row> deep = deep_cut_rows(shift);
    check_quarter(DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED, deep, 0x4002, {0x4001, 0, 0, 0});
  }

  // 3 rows, bottom 1: image rows 0 and 4 drawn; rows 8-11 would show if read
  SetUp();
  std::vector<Row> twelve = random_image(33, 8, 81);
  for (int i = 0; i < 4; ++i) twelve.push_back({{REPEAT, 33, 9, {}}});
  check_quarter(DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED, twelve, 3, {0, 1, 0, 0});

  // side cuts on the drawn rows only. In the first image the walked rows are
  // long runs that a cut would split. In the second (of the odd width 47)
  // every row ends in a run of 5 (rows 0, 4, 8, 12: a skip, a literal, a
  // repeat, a skip), which the cuts 1, 2, 3, 45 and 46 cross, so the crossing
  // run ends the drawn row; the walked rows hold runs of every kind, and the
  // last row read (15 or 11) ends in a skip or a repeat. The third has repeat
  // runs of 64 in drawn and walked rows.
  std::vector<Row> long_walks = random_image(48, 16, 82);
  for (uint32_t y = 1; y < 16; y += (y % 4 == 3 ? 2 : 1)) {
    long_walks[y] = {{LITERAL, 48, 0, std::vector<uint8_t>(48, 1)}};
  }
  const std::vector<Row> crossed_ends = ending_with(random_image(42, 16, 83), {SKIP, LITERAL, REPEAT});
  const Clip cuts[] = {{0, 0, 0, 0},  {0, 0, 5, 0}, {0, 0, 0, 9},  {1, 1, 17, 0}, {1, 0, 0, 30}, {0, 0, 11, 13},
                       {0, 0, 3, 0},  {1, 1, 2, 0}, {0, 0, 0, 45}, {0, 1, 0, 46}, {0, 0, 1, 0},  {0, 0, 0, 1}};
  const std::vector<Row> repeats_of_64 = long_repeats(16);
  const std::vector<Row>* const images[] = {&long_walks, &crossed_ends, &repeats_of_64};
  for (const std::vector<Row>* image : images) {
    for (const Clip& clip : cuts) {
      for (uint32_t stale : {0u, 1u, 3u}) {
        SCOPED_TRACE(testing::Message() << (image == &long_walks ? "long walks" : image == &crossed_ends ? "crossed ends" : "repeats of 64") << " cuts "
                                        << clip.top << " " << clip.bottom << " " << clip.left << " " << clip.right
                                        << " stale " << stale);
        SetUp();
        harness_plant32(QUARTER_SKIP_COUNT, stale);
        check_quarter(DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED, *image, 4, clip);
      }
    }
  }
  {
    // a left cut of 72: the skip crosses it, the second repeat of 64 lies
    // wholly in the rest of the drawn row
    SCOPED_TRACE("repeats of 64, left cut 72");
    SetUp();
    check_quarter(DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED, repeats_of_64, 4, {0, 0, 72, 0});
  }

  // A right cut of 4 on drawn rows of 13 that meet it at each kind of
  // boundary: a literal ending at it, a literal and a skip crossing it by one
  // pixel, a literal wholly cut one pixel short of it and a literal of 8
  // after it that the cut splits. Under a left cut of 6 (7 pixels drawn) the
  // last row's skip crosses the cut with an odd count of 5 pixels left in the
  // row, the first of them a literal of 4 walked past.
  const Row walked = {{REPEAT, 13, 7, {}}};
  const Row drawn[] = {
      {{LITERAL, 4, 0, {1, 2, 3, 4}}, {LITERAL, 9, 0, std::vector<uint8_t>(9, 5)}},
      {{LITERAL, 5, 0, std::vector<uint8_t>(5, 6)}, {SKIP, 8, 0, {}}},
      {{SKIP, 5, 0, {}}, {LITERAL, 8, 0, std::vector<uint8_t>(8, 7)}},
      {{LITERAL, 3, 0, {8, 9, 10}}, {LITERAL, 8, 0, std::vector<uint8_t>(8, 2)}, {SKIP, 2, 0, {}}},
      {{LITERAL, 2, 0, {11, 12}}, {SKIP, 6, 0, {}}, {LITERAL, 4, 0, {13, 14, 15, 16}}, {SKIP, 1, 0, {}}},
  };
  std::vector<Row> at_the_cut;
  for (const Row& row : drawn) {
    at_the_cut.push_back(row);
    at_the_cut.insert(at_the_cut.end(), 3, walked);
  }
  for (const Clip& clip : {Clip{0, 0, 0, 4}, Clip{0, 0, 6, 0}}) {
    SCOPED_TRACE(testing::Message() << "runs at the side cuts, left " << clip.left << " right " << clip.right);
    SetUp();
    check_quarter(DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED, at_the_cut, 5, clip);
  }
}

// The returns after a drawn row of the quarter-height drivers. The row count
// is multiplied by 4 and the top cut consumes whole screen rows, so a drawn
// row always starts with a multiple of 4 image rows left and ends with one
// less: no draw returns there (the last row read is always a walked one).
// Entered here with one row left, each drawn row's end still ends the draw
// as the walked rows' ends do: EDI one row on, CL = CH, EBP 0, the row step
// dropped and the return taken, the skip count and the frame left alone.
// 00420394h, a return block that no jump leads to, only drops the row step.
TEST_F(MirroredRowsTest, QuarterHeightDrawnRowEndsWithNoRowLeft) {
  const uint32_t row_ends[] = {
      0x0041FF0Fu, 0x0041FF25u, 0x0041FF45u,                            // unclipped
      0x00420102u, 0x0042011Au, 0x0042013Eu, 0x00420166u, 0x0042017Du, 0x00420198u,  // left-cut rows
      0x0042024Cu, 0x0042026Du, 0x0042029Bu, 0x004202D8u, 0x004202EDu, 0x0042030Du,  // right-cut rows
  };
  constexpr uint32_t STEP = 320 + 33;
  for (uint32_t at : row_ends) {
    SCOPED_TRACE(testing::Message() << std::hex << at);
    SetUp();
    harness_plant32(QUARTER_SKIP_COUNT, 0x5A5A5A5Au);
    const uint32_t esp = harness_reg(ESP);
    guest_push32(HARNESS_SENTINEL_EIP);
    guest_push32(STEP);
    harness_set_reg(EBP, 1);
    harness_set_reg(ECX, 0x00AB2100u);  // CH the width 33, CL 0 at the row's end
    harness_set_reg(EDI, ORIGIN - 1);
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDX, K * 0x01010101u);
    ASSERT_TRUE(harness_run(at, HARNESS_SENTINEL_EIP, 100));
    EXPECT_EQ(harness_reg(EDI), ORIGIN - 1 + STEP);
    EXPECT_EQ(harness_reg(ECX), 0x00AB2121u);
    EXPECT_EQ(harness_reg(EBP), 0u);
    EXPECT_EQ(harness_reg(ESI), IMAGE);
    EXPECT_EQ(harness_reg(ESP), esp);
    EXPECT_EQ(mem_read32(QUARTER_SKIP_COUNT), 0x5A5A5A5Au);
    EXPECT_EQ(read_frame(), background());
  }

  SetUp();
  const uint32_t esp = harness_reg(ESP);
  guest_push32(HARNESS_SENTINEL_EIP);
  guest_push32(STEP);
  harness_set_reg(EBP, 7);
  harness_set_reg(EDI, ORIGIN);
  ASSERT_TRUE(harness_run(0x00420394u, HARNESS_SENTINEL_EIP, 10));
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(harness_reg(EBP), 7u);
  EXPECT_EQ(harness_reg(EDI), ORIGIN);
}

// With every cut 0 the clipped drivers draw exactly what the unclipped ones
// draw, and leave the same registers.
TEST_F(MirroredRowsTest, ClippedWithoutCutsEqualsUnclipped) {
  const std::vector<Row> image = random_image(77, 8, 90);
  const std::pair<uint32_t, uint32_t> pairs[] = {
      {DRAW_ROWS_MIRRORED_SOLID, DRAW_ROWS_MIRRORED_SOLID_CLIPPED},
      {DRAW_ROWS_MIRRORED, DRAW_ROWS_MIRRORED_CLIPPED},
      {DRAW_ROWS_MIRRORED_SOLID_QUARTER, DRAW_ROWS_MIRRORED_SOLID_QUARTER_CLIPPED},
  };
  for (const auto& [plain, clipped] : pairs) {
    SCOPED_TRACE(testing::Message() << std::hex << clipped);
    const uint32_t rows = plain == DRAW_ROWS_MIRRORED_SOLID_QUARTER ? 2 : 8;
    SetUp();
    ASSERT_TRUE(draw(plain, image, rows));
    const std::vector<uint8_t> frame = read_frame();
    const uint32_t esi = harness_reg(ESI), edi = harness_reg(EDI), ecx = harness_reg(ECX);
    SetUp();
    ASSERT_TRUE(draw(clipped, image, rows));
    EXPECT_EQ(read_frame(), frame);
    EXPECT_EQ(harness_reg(ESI), esi);
    EXPECT_EQ(harness_reg(EDI), edi);
    EXPECT_EQ(harness_reg(ECX), ecx);
  }
}

// End to end: draw_sprite (unit 4) resolves the colour and the destination
// and jumps through the flags table to the clipped image-colour driver.
TEST_F(MirroredRowsTest, ThroughDrawSprite) {
  constexpr uint32_t DRAW_SPRITE = 0x00406708u;
  constexpr uint32_t INIT_SCREEN_BUFFERS = 0x00406797u;
  constexpr uint32_t DRAW_BUFFER_PTR = 0x00524D1Cu;
  constexpr uint32_t SLOT_FIRST = 0x005443AEu;  // first DAC index of slot s at + 8s
  constexpr uint32_t SPRITE_ROUTINE_TABLE = 0x00509024u;
  constexpr uint32_t FLAGS = 0x5C;  // clipped, mirrored, a plain image address
  ASSERT_TRUE(harness_call(INIT_SCREEN_BUFFERS));
  harness_plant32(DRAW_BUFFER_PTR, FRAME);
  harness_plant8(SLOT_FIRST + 8 * 3, K + 1);
  harness_plant32(SPRITE_ROUTINE_TABLE + 4 * FLAGS, DRAW_ROWS_MIRRORED_CLIPPED);
  const std::vector<Row> image = random_image(60, 7, 100);
  const Clip clip{1, 2, 0, 11};
  harness_plant_bytes(IMAGE, encode(image));
  harness_plant32(CLIP_TOP_ROWS, clip.top);
  harness_plant32(CLIP_BOTTOM_ROWS, clip.bottom);
  harness_plant32(CLIP_LEFT_PIXELS, clip.left);
  harness_plant32(CLIP_RIGHT_PIXELS, clip.right);
  std::vector<uint8_t> expected = background();
  render(image, IMAGE_COLOURS, clip, clip.top, 7 - clip.bottom, 1, &expected);
  harness_set_reg(ECX, 7u << 16 | 60u);
  harness_set_reg(ESI, IMAGE);
  harness_set_reg(EAX, 3);
  harness_set_reg(EDI, 2u << 16 | 9u);  // ORIGIN
  harness_set_reg(EDX, FLAGS);
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(harness_call(DRAW_SPRITE));
  EXPECT_EQ(read_frame(), expected);
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(mem_read32(CLIP_TOP_ROWS), 0u);
}

}  // namespace
