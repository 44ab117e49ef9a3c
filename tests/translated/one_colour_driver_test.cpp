// The one-colour sprite drivers (draw_one_colour and its clipped twin in
// unit 30, the quarter-height pair in unit 27) and the solid rectangle fills
// (unit 30), run through the dispatch loop with the real fill routines behind
// a planted fill_runs table (row 0 a stub that stores nothing), checked
// against a host renderer built on memset.
#include "runtime/dispatch.h"
#include "support/guest_harness.h"
#include "support/stop_seam.h"
#include "tests/translated/rle_image.h"
#include "tests/translated/sprite_run_table.h"
#include "translated/index.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace rle_image;

constexpr uint32_t DRAW_ONE_COLOUR = 0x0042614Cu;
constexpr uint32_t DRAW_ONE_COLOUR_CLIPPED = 0x004261C0u;
constexpr uint32_t DRAW_QUARTER = 0x00423A7Cu;
constexpr uint32_t DRAW_QUARTER_CLIPPED = 0x00423B68u;
constexpr uint32_t FILL_RECTANGLE = 0x004264A0u;
constexpr uint32_t FILL_RECTANGLE_CLIPPED = 0x004264DCu;

constexpr uint32_t CLIP_TOP_ROWS = 0x0054A228u;
constexpr uint32_t CLIP_BOTTOM_ROWS = 0x0054A22Cu;
constexpr uint32_t CLIP_LEFT_PIXELS = 0x0054A230u;
constexpr uint32_t CLIP_RIGHT_PIXELS = 0x0054A234u;
constexpr uint32_t SKIP_ROW_COUNT = 0x00544494u;

constexpr uint32_t IMAGE = 0x00600000u;
constexpr uint32_t FRAME = 0x00700000u;  // 320-byte rows
constexpr uint32_t FRAME_BYTES = 320 * 90;
// colour_offset_table[i] = i * 01010101h; the sprites are drawn in colour 37h.
constexpr uint32_t COLOUR_INDEX = 0x37;
constexpr uint8_t COLOUR = 0x37;
// Row 0 of fill_runs: a host stub that stores nothing and counts its calls.
constexpr uint32_t FILL_RUN_0_STUB = 0x003FE000u;
int fill_run_0_calls = 0;

// Where each driver's loops come back after a stop: the returns of its calls
// into fill_runs, then the targets of its backward jumps. The clipped drivers
// also go on in the loops of their unclipped twins, and the right-cut
// pass-over loop of the quarter-height one runs through unit 28 (00423EFCh,
// 00423F14h).
const std::set<uint32_t> ONE_COLOUR_RESUMES = {0x00426178u, 0x004261ADu, 0x0042615Du};
const std::set<uint32_t> ONE_COLOUR_CLIPPED_RESUMES = {
    0x00426286u, 0x004262D7u, 0x00426314u, 0x00426351u, 0x00426383u, 0x004263C5u, 0x004263D8u, 0x00426420u,
    0x004261D7u, 0x004261E3u, 0x00426264u, 0x0042626Eu, 0x004262F9u, 0x00426365u, 0x0042636Eu, 0x0042643Cu};
const std::set<uint32_t> QUARTER_RESUMES = {0x00423AABu, 0x00423AE1u, 0x00423A90u, 0x00423AFEu, 0x00423B0Au};
const std::set<uint32_t> QUARTER_CLIPPED_RESUMES = {
    0x00423C36u, 0x00423C8Fu, 0x00423CCCu, 0x00423D01u, 0x00423DAAu, 0x00423DEDu, 0x00423E00u, 0x00423E48u,
    0x00423B89u, 0x00423B95u, 0x00423C14u, 0x00423C1Eu, 0x00423CB1u, 0x00423D1Eu, 0x00423D2Eu, 0x00423D8Cu,
    0x00423D95u, 0x00423E60u, 0x00423EC2u, 0x00423ED2u, 0x00423EFCu, 0x00423F14u};

using Registers = std::array<uint32_t, 8>;

void plant_tables() {
  harness_plant32(FILL_RUNS_TABLE, FILL_RUN_0_STUB);
  // entry 0 of the fill runs writes nothing and changes no register
  harness_stub(FILL_RUN_0_STUB, [] { ++fill_run_0_calls; },
               StubContract{stub_regs({EAX, ECX, EDX, EBX, EBP, ESI, EDI}), 0, STUB_CF | STUB_ZF | STUB_SF | STUB_OF});
  for (uint32_t n = 1; n <= 64; ++n) harness_plant32(FILL_RUNS_TABLE + 4 * n, FILL_RUN_ADDRESS[n]);
  for (uint32_t i = 0; i < 256; ++i) harness_plant32(COLOUR_OFFSET_TABLE + 4 * i, i * 0x01010101u);
}

void plant_clip(const Clip& clip) {
  harness_plant32(CLIP_TOP_ROWS, clip.top);
  harness_plant32(CLIP_BOTTOM_ROWS, clip.bottom);
  harness_plant32(CLIP_LEFT_PIXELS, clip.left);
  harness_plant32(CLIP_RIGHT_PIXELS, clip.right);
}

std::vector<uint8_t> background() {
  std::vector<uint8_t> out(FRAME_BYTES);
  for (uint32_t i = 0; i < FRAME_BYTES; ++i) out[i] = static_cast<uint8_t>(0x80 + (i * 13) % 0x7F);
  return out;
}

std::vector<uint8_t> read_frame() { return std::vector<uint8_t>(guest_ptr(FRAME), guest_ptr(FRAME) + FRAME_BYTES); }

// Host renderer: screen rows s = top .. rows - bottom - 1 show image row
// s * step at screen row s - top; every opaque run (literal or repeat,
// whatever its bytes) is memset in the one colour over its visible columns:
// from the left cut to the row's end when the left cut is set, else up to
// the right cut.
void render(const std::vector<Row>& image, uint32_t rows, uint32_t step, const Clip& clip,
            std::vector<uint8_t>* frame) {
  const uint32_t width = row_width(image[0]);
  const uint32_t from = clip.left;
  const uint32_t to = clip.left != 0 ? width : width - clip.right;
  for (uint32_t s = clip.top; s + clip.bottom < rows; ++s) {
    uint8_t* line = frame->data() + 320 * (s - clip.top);
    uint32_t x = 0;
    for (const ImageRun& run : image[s * step]) {
      const uint32_t a = std::max(x, from), b = std::min(x + run.n, to);
      if (run.kind != SKIP && a < b) std::memset(line + a, COLOUR, b - a);
      x += run.n;
    }
  }
}

struct Draw {
  uint32_t driver;
  uint32_t step;  // image rows per screen row: 1, or 4 for the quarter-height drivers
  const std::set<uint32_t>* resumes;       // its own resume points
  const std::set<uint32_t>* twin_resumes;  // those of the unclipped twin it goes on in
};
const Draw ONE_COLOUR{DRAW_ONE_COLOUR, 1, &ONE_COLOUR_RESUMES, nullptr};
const Draw ONE_COLOUR_CLIPPED{DRAW_ONE_COLOUR_CLIPPED, 1, &ONE_COLOUR_CLIPPED_RESUMES, &ONE_COLOUR_RESUMES};
const Draw QUARTER{DRAW_QUARTER, 4, &QUARTER_RESUMES, nullptr};
const Draw QUARTER_CLIPPED{DRAW_QUARTER_CLIPPED, 4, &QUARTER_CLIPPED_RESUMES, &QUARTER_RESUMES};

class OneColourDriverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    harness_reset();
    plant_tables();
  }

  // Draws `image` (EBP = its rows / step) with the cuts; checks the picture
  // and what the driver leaves in registers and in guest memory.
  void draw_and_check(const std::vector<Row>& image, const Draw& draw, const Clip& clip) {
    plant_draw(image, draw, clip);
    ASSERT_TRUE(harness_call(draw.driver, 1000000));
    check_draw(draw);
  }

  // The same draw, once without stops, noting the registers at each pass of
  // a unit's loop; then again with a stop chosen at each pass in turn. The
  // stop hands the loop the address of that pass: the driver's entry, one of
  // its resume points (or its twin's), a fill routine (a call, or a long
  // fill's byte step going on to the one shorter) or the caller's return.
  // The loop comes back there with the registers of that pass, makes no
  // check twice but the stopped pass's own, and the draw ends as without
  // stops. Notes the addresses each driver came back at.
  void draw_with_a_stop_at_each_pass(const std::vector<Row>& image, const Draw& draw, const Clip& clip) {
    plant_draw(image, draw, clip);
    guest_push32(HARNESS_SENTINEL_EIP);
    std::vector<Registers> at_pass;
    stop_seam_on_check([&at_pass](uint64_t) {
      at_pass.push_back(harness_regs());
      return false;
    }, StopKind::UNIT_PASS);
    ASSERT_TRUE(harness_run(draw.driver, HARNESS_SENTINEL_EIP, 1000000));
    stop_seam_reset();
    check_draw(draw);
    const uint64_t passes = at_pass.size();

    std::set<uint32_t> allowed = *draw.resumes;
    if (draw.twin_resumes) allowed.insert(draw.twin_resumes->begin(), draw.twin_resumes->end());
    allowed.insert(std::begin(FILL_RUN_ADDRESS) + 1, std::end(FILL_RUN_ADDRESS));
    allowed.insert({draw.driver, HARNESS_SENTINEL_EIP});
    for (uint64_t n = 0; n < passes && !HasFailure(); ++n) {
      SCOPED_TRACE(testing::Message() << "stop at pass " << n << " of " << passes);
      plant_draw(image, draw, clip);
      guest_push32(HARNESS_SENTINEL_EIP);
      stop_seam_choose(n, StopKind::UNIT_PASS);
      uint32_t at = draw.driver, back = at;
      while (!stop_seam_stopped() && back != HARNESS_SENTINEL_EIP) back = dispatch_step(at = back);
      ASSERT_TRUE(stop_seam_stopped());
      // A stop on the way out of a unit (a return or jump to another unit)
      // hands the loop the address the next unit starts at, whose first pass
      // is the next check; any other stopped pass runs again.
      const ChunkEntry* unit = find_chunk(at);
      ASSERT_NE(unit, nullptr);
      const bool on_the_way_out = back < unit->first || back >= unit->end;
      EXPECT_TRUE(allowed.count(back)) << "came back at " << std::hex << back;
      EXPECT_EQ(harness_regs(), at_pass[n]);
      came_back_[draw.driver].insert(back);

      ASSERT_TRUE(harness_run(back, HARNESS_SENTINEL_EIP, 1000000));
      g_cpu.stop_flag.store(0);  // a stop on the way out is left to the caller's loop
      if (back == HARNESS_SENTINEL_EIP) {
        EXPECT_EQ(n, passes - 1);
      } else {
        EXPECT_TRUE(stop_seam_resumed());
        EXPECT_EQ(stop_seam_resumed_at(), back);
        EXPECT_EQ(stop_seam_regs_at_resume(), at_pass[n]);
        EXPECT_EQ(stop_seam_checks(), passes + (on_the_way_out ? 0 : 1));
      }
      check_draw(draw);
    }
  }

  // Plants the image, the frame, the cuts and the registers of a draw, and
  // what it must give.
  void plant_draw(const std::vector<Row>& image, const Draw& draw, const Clip& clip) {
    width_ = row_width(image[0]);
    const uint32_t rows = static_cast<uint32_t>(image.size()) / draw.step;
    harness_plant_bytes(IMAGE, encode(image));
    expected_ = background();
    harness_plant_bytes(FRAME, expected_);
    render(image, rows, draw.step, clip, &expected_);
    plant_clip(clip);
    harness_plant32(SKIP_ROW_COUNT, 0x5A5A5A5Au);
    const uint32_t consumed = (rows - clip.bottom) * draw.step;  // image rows read
    drawn_ = rows - clip.bottom - clip.top;
    read_bytes_ = static_cast<uint32_t>(encode(std::vector<Row>(image.begin(), image.begin() + consumed)).size());

    harness_set_reg(EAX, COLOUR_INDEX);
    harness_set_reg(ECX, width_);
    harness_set_reg(EBP, rows);
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDI, FRAME);
    harness_set_reg(EBX, 0x0B0B0B0Bu);  // not read; the same for every run
    harness_set_reg(EDX, 0x0D0D0D0Du);
    esp_ = harness_reg(ESP);
    fill_run_0_calls = 0;
  }

  // The picture and what the driver leaves in registers and in guest memory.
  void check_draw(const Draw& draw) {
    EXPECT_EQ(read_frame(), expected_);
    EXPECT_EQ(harness_reg(EBP), 0u);
    EXPECT_EQ(harness_reg(ESP), esp_);
    EXPECT_EQ(harness_reg(ECX), width_ | width_ << 8);  // CL = CH
    EXPECT_EQ(harness_reg(EDX), 0x37373737u);
    EXPECT_EQ(harness_reg(ESI), IMAGE + read_bytes_);
    EXPECT_EQ(harness_reg(EDI), FRAME + 320 * drawn_);
    EXPECT_EQ(mem_read32(CLIP_TOP_ROWS), 0u);
    EXPECT_EQ(fill_run_0_calls, 0);
    if (draw.step == 4 && drawn_ > 0) {
      EXPECT_EQ(mem_read32(SKIP_ROW_COUNT), 0u);
    } else {  // set only after a drawn row
      EXPECT_EQ(mem_read32(SKIP_ROW_COUNT), 0x5A5A5A5Au);
    }
  }

  std::vector<uint8_t> expected_;
  uint32_t width_ = 0, drawn_ = 0, read_bytes_ = 0, esp_ = 0;
  std::map<uint32_t, std::set<uint32_t>> came_back_;  // by driver
};

// The worked row: a literal of 5, a skip of 3, a repeat of 10.
TEST_F(OneColourDriverTest, WorkedRowOfEighteen) {
  harness_plant_bytes(IMAGE, {0x14, 0, 0, 0, 1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE, 0x07, 0, 0, 0, 0xFA, 0x28, 0, 0});
  harness_plant_bytes(FRAME, std::vector<uint8_t>(24, 0x77));
  harness_set_reg(EAX, COLOUR_INDEX);
  harness_set_reg(ECX, 18);
  harness_set_reg(EBP, 1);
  harness_set_reg(ESI, IMAGE);
  harness_set_reg(EDI, FRAME);
  ASSERT_TRUE(harness_call(DRAW_ONE_COLOUR, 1000));
  const std::vector<uint8_t> expected = {0x37, 0x37, 0x37, 0x37, 0x37, 0x77, 0x77, 0x77, 0x37, 0x37,
                                         0x37, 0x37, 0x37, 0x37, 0x37, 0x37, 0x37, 0x37, 0x77};
  EXPECT_EQ(std::vector<uint8_t>(guest_ptr(FRAME), guest_ptr(FRAME) + 19), expected);
  EXPECT_EQ(harness_reg(ESI), IMAGE + 4 + 8 + 4 + 4);
  EXPECT_EQ(harness_reg(EDI), FRAME + 320);
}

TEST_F(OneColourDriverTest, UnclippedMatchesTheRenderer) {
  draw_and_check(random_image(100, 30, 1), ONE_COLOUR, {});
  draw_and_check(random_image(255, 12, 2), ONE_COLOUR, {});  // the width counted in one byte
  draw_and_check({{{SKIP, 37, 0, {}}}, {{SKIP, 37, 0, {}}}}, ONE_COLOUR, {});  // rows of one skip
}

// All four cuts 0: the clipped driver draws what draw_one_colour draws.
TEST_F(OneColourDriverTest, ClippedWithoutCutsEqualsUnclipped) {
  const std::vector<Row> image = random_image(90, 20, 3);
  draw_and_check(image, ONE_COLOUR_CLIPPED, {});
  const std::vector<uint8_t> clipped = read_frame();
  draw_and_check(image, ONE_COLOUR, {});
  EXPECT_EQ(read_frame(), clipped);
}

// Top and bottom cuts: rows passed over by their tokens only (EDI kept),
// clip_top_rows counted down to 0; ESI stops after the last drawn row.
TEST_F(OneColourDriverTest, TopAndBottomCuts) {
  const std::vector<Row> image = random_image(70, 5, 4);
  draw_and_check(image, ONE_COLOUR_CLIPPED, {2, 0, 0, 0});
  draw_and_check(image, ONE_COLOUR_CLIPPED, {0, 1, 0, 0});
  draw_and_check(image, ONE_COLOUR_CLIPPED, {1, 2, 0, 0});
  draw_and_check(random_image(60, 16, 5), ONE_COLOUR_CLIPPED, {6, 7, 0, 0});
}

// Every left and every right cut column of a few images, with top and bottom
// cuts: runs of each kind end on the edge or cross it.
TEST_F(OneColourDriverTest, LeftAndRightCutsAtEveryColumn) {
  for (uint32_t seed = 10; seed < 13; ++seed) {
    const std::vector<Row> image = random_image(120, 6, seed);
    for (uint32_t cut = 1; cut < 120; ++cut) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " cut " << cut);
      draw_and_check(image, ONE_COLOUR_CLIPPED, {seed % 2, 1, cut, 0});
      draw_and_check(image, ONE_COLOUR_CLIPPED, {1, seed % 2, 0, cut});
      if (HasFailure()) return;
    }
  }
}

// A quarter-height row whose last run, a skip or a repeat, crosses the left
// cut ends there: the three image rows after it are passed over, not drawn
// on as more of the row.
TEST_F(OneColourDriverTest, QuarterRowEndingInARunAcrossTheLeftCut) {
  for (RunKind last : {SKIP, REPEAT}) {
    SCOPED_TRACE(last);
    std::vector<Row> image(12, Row{{REPEAT, 32, 0, {}}});
    image[0] = {{LITERAL, 10, 0, {}}, {last, 22, 0, {}}};
    draw_and_check(image, QUARTER_CLIPPED, {0, 2, 12, 0});  // one screen row: image rows 0 to 3
  }
  // The odd width 201, a literal across the right cut ending the row: the
  // row ends there (CH's bit 0 is no part of CL).
  std::vector<Row> image(12, Row{{SKIP, 55, 0, {}}, {SKIP, 146, 0, {}}});
  image[0] = {{SKIP, 137, 0, {}}, {LITERAL, 64, 0, {}}};
  image[1] = {{SKIP, 201, 0, {}}};
  draw_and_check(image, QUARTER_CLIPPED, {0, 2, 0, 10});
}

// Rows that end in a run of 12 (a literal, a skip, a repeat in turn), with
// cuts that put it across the left edge, right after the left edge (the run
// before it ends on the cut), beyond the left cut, across the right edge,
// right after the right edge and inside the right cut. The bottom cuts 0, 1
// and 2 make the last row read end in each kind: for the full-height driver
// the last drawn row, for the quarter-height one the last passed-over row.
TEST_F(OneColourDriverTest, RowsEndingAroundTheCuts) {
  const std::vector<Row> image = ending_in_runs(random_image(48, 6, 14), 12);
  const std::vector<Row> tall = ending_in_runs(random_image(48, 4 * 6, 15), 12);
  const Clip sides[] = {{0, 0, 54, 0}, {0, 0, 48, 0}, {0, 0, 7, 0}, {0, 0, 0, 6}, {0, 0, 0, 12}, {0, 0, 0, 19}};
  for (const Draw& draw : {ONE_COLOUR_CLIPPED, QUARTER_CLIPPED}) {
    for (const Clip& side : sides) {
      for (uint32_t bottom = 0; bottom < 3; ++bottom) {
        SCOPED_TRACE(testing::Message() << "step " << draw.step << " left " << side.left << " right " << side.right
                                        << " bottom " << bottom);
        draw_and_check(draw.step == 1 ? image : tall, draw, {bottom % 2, bottom, side.left, side.right});
      }
    }
  }
}

// Cuts that cover every row (the caller never draws such a sprite): the top
// cut passes over all the rows left by the bottom cut and the driver returns
// from there, nothing drawn, EDI kept. The last row passed over ends in a
// literal, a skip or a repeat.
TEST_F(OneColourDriverTest, CutsCoveringEveryRowDrawNothing) {
  const std::vector<Row> image = ending_in_runs(random_image(40, 6, 16), 5);
  for (const Clip& clip : {Clip{6, 0, 0, 0}, Clip{4, 2, 5, 0}, Clip{2, 4, 0, 7}}) {
    SCOPED_TRACE(testing::Message() << "top " << clip.top);
    draw_and_check(image, ONE_COLOUR_CLIPPED, clip);
  }
  const std::vector<Row> tall = ending_in_runs(random_image(40, 4 * 6, 17), 5);
  for (const Clip& clip : {Clip{1, 5, 0, 0}, Clip{2, 4, 3, 0}, Clip{3, 3, 0, 9}}) {
    SCOPED_TRACE(testing::Message() << "quarter height, top " << clip.top);
    draw_and_check(tall, QUARTER_CLIPPED, clip);
  }
}

// A literal of 10 starting 4 pixels before the left cut fills 6 pixels from
// the cut edge and ESI still passes its 12 data bytes; a repeat of 10 with 4
// pixels before the right cut fills 4.
TEST_F(OneColourDriverTest, RunsCrossingTheCutEdges) {
  const std::vector<uint8_t> pixels(10, 0x99);
  const std::vector<Row> literal_row = {{{SKIP, 6, 0, {}}, {LITERAL, 10, 0, pixels}, {SKIP, 4, 0, {}}}};
  draw_and_check({literal_row[0], literal_row[0]}, ONE_COLOUR_CLIPPED, {0, 0, 10, 0});
  const std::vector<Row> repeat_row = {{{SKIP, 6, 0, {}}, {REPEAT, 10, 0x55, {}}, {SKIP, 4, 0, {}}}};
  draw_and_check({repeat_row[0], repeat_row[0]}, ONE_COLOUR_CLIPPED, {0, 0, 0, 10});

  // rows of the odd width 9 whose literal of 6 crosses the left cut 4 or 3 or
  // the right cut 2 with one pixel of the row after it
  const Row crossed = {{SKIP, 2, 0, {}}, {LITERAL, 6, 0, {1, 2, 3, 4, 5, 6}}, {SKIP, 1, 0, {}}};
  for (const Clip& clip : {Clip{0, 0, 4, 0}, Clip{0, 0, 3, 0}, Clip{0, 0, 0, 2}}) {
    draw_and_check(std::vector<Row>(2, crossed), ONE_COLOUR_CLIPPED, clip);
  }

  // rows of 140 with repeats of 64, whose tokens need more than 16 bits, drawn
  // whole, passed over by a top cut, in the cut part and the rest of a left
  // cut, in the visible part and the rest of a right cut
  const Row long_repeats = {
      {REPEAT, 64, 3, {}}, {SKIP, 6, 0, {}}, {REPEAT, 64, 9, {}}, {LITERAL, 6, 0, {1, 2, 3, 4, 5, 6}}};
  const std::vector<Row> repeats(3, long_repeats);
  draw_and_check(repeats, ONE_COLOUR, {});
  for (const Clip& clip : {Clip{1, 0, 3, 0}, Clip{0, 0, 100, 0}, Clip{0, 1, 0, 3}, Clip{0, 0, 0, 100}}) {
    SCOPED_TRACE(testing::Message() << "repeats of 64, cuts " << clip.top << " " << clip.bottom << " " << clip.left
                                    << " " << clip.right);
    draw_and_check(repeats, ONE_COLOUR_CLIPPED, clip);
  }
}

// Rows of the odd width 201 in which a run of one kind leaves the row counter
// CL at 128 or more, a run of another kind takes it below 128 and not to 0,
// and the row ends on a run of either kind with CH odd (every ordered pair
// of kinds: kind_pair_rows). Drawn whole, passed over by a top cut and by
// the quarter driver's pass-over rows, and cut at every column on the left
// and on the right, so that these runs cross each cut and lie in each part.
TEST_F(OneColourDriverTest, WideOddRowsOfKindPairsAtEveryCut) {
  const std::vector<Row> image = kind_pair_rows(24, [](uint32_t y) { return y; });
  // image rows 4m + j show pattern 5m + j: every pattern drawn and passed over
  const std::vector<Row> tall = kind_pair_rows(4 * 16, [](uint32_t y) { return y + y / 4; });
  draw_and_check(image, ONE_COLOUR, {});
  draw_and_check(tall, QUARTER, {});
  draw_and_check(image, ONE_COLOUR_CLIPPED, {12, 0, 0, 0});
  draw_and_check(tall, QUARTER_CLIPPED, {6, 0, 0, 0});
  for (const Draw& draw : {ONE_COLOUR_CLIPPED, QUARTER_CLIPPED}) {
    for (uint32_t cut = 1; cut < 201; ++cut) {
      SCOPED_TRACE(testing::Message() << "step " << draw.step << " cut " << cut);
      draw_and_check(draw.step == 1 ? image : tall, draw, {0, 0, cut, 0});
      draw_and_check(draw.step == 1 ? image : tall, draw, {0, 0, 0, cut});
      if (HasFailure()) return;
    }
  }
}

// A literal crossing the right edge that leaves exactly 128 pixels of the
// row: the rest of the row is passed over, not taken for the row's end.
TEST_F(OneColourDriverTest, RightCrossingLiteralLeaving128) {
  const Row row = {{SKIP, 9, 0, {}},     {LITERAL, 64, 0, {}}, {LITERAL, 20, 0, {}}, {REPEAT, 20, 0, {}},
                   {SKIP, 20, 0, {}},    {LITERAL, 20, 0, {}}, {REPEAT, 20, 0, {}},  {SKIP, 16, 0, {}},
                   {LITERAL, 12, 0, {}}};
  ASSERT_EQ(row_width(row), 201u);
  draw_and_check(std::vector<Row>(3, row), ONE_COLOUR_CLIPPED, {0, 0, 0, 150});
  // The same literal across a left cut, and both in the quarter-height driver.
  draw_and_check(std::vector<Row>(3, row), ONE_COLOUR_CLIPPED, {0, 0, 30, 0});
  draw_and_check(std::vector<Row>(12, row), QUARTER_CLIPPED, {0, 0, 0, 150});
  draw_and_check(std::vector<Row>(12, row), QUARTER_CLIPPED, {0, 0, 30, 0});
}

// Both side cuts set: only the left one is applied.
TEST_F(OneColourDriverTest, BothSideCutsApplyOnlyTheLeft) {
  draw_and_check(random_image(80, 5, 20), ONE_COLOUR_CLIPPED, {1, 0, 9, 17});
}

// The same pictures with a stop at each pass of the units' loops in turn
// (the drivers' and the fill routines'), chosen by the test; the draws
// between them come back at every resume point of all four drivers.
TEST_F(OneColourDriverTest, AStopAtEachPassGivesTheSamePicture) {
  const std::vector<Row> image = random_image(100, 12, 40);
  const std::vector<Row> tall = random_image(100, 16, 41);
  draw_with_a_stop_at_each_pass(image, ONE_COLOUR, {});
  draw_with_a_stop_at_each_pass(image, ONE_COLOUR_CLIPPED, {0, 0, 0, 0});
  draw_with_a_stop_at_each_pass(image, ONE_COLOUR_CLIPPED, {2, 1, 23, 0});
  draw_with_a_stop_at_each_pass(image, ONE_COLOUR_CLIPPED, {1, 2, 0, 31});
  draw_with_a_stop_at_each_pass(tall, QUARTER, {});
  draw_with_a_stop_at_each_pass(tall, QUARTER_CLIPPED, {1, 1, 0, 29});
  draw_with_a_stop_at_each_pass(tall, QUARTER_CLIPPED, {0, 1, 13, 0});
  for (const Draw* draw : {&ONE_COLOUR, &ONE_COLOUR_CLIPPED, &QUARTER, &QUARTER_CLIPPED}) {
    SCOPED_TRACE(testing::Message() << std::hex << draw->driver);
    std::set<uint32_t> missed;
    for (uint32_t at : *draw->resumes) {
      if (!came_back_[draw->driver].count(at)) missed.insert(at);
    }
    EXPECT_TRUE(missed.empty()) << "no stop came back at " << testing::PrintToString(missed);
  }
}

// ---- Quarter height

// 4k image rows with EBP = k: image rows 0, 4, 8, ... on consecutive screen
// rows; all 4k rows are read and skip_row_count is 0 afterwards.
TEST_F(OneColourDriverTest, QuarterHeightDrawsEveryFourthRow) {
  draw_and_check(random_image(90, 4 * 7, 50), QUARTER, {});
  draw_and_check(random_image(255, 4 * 3, 51), QUARTER, {});
  draw_and_check(random_image(30, 4, 52), QUARTER, {});  // one screen row
}

// Cuts of the clipped twin: a top cut t passes 4t image rows without moving
// EDI, a bottom cut b leaves 4b rows unread; left cuts at every column, and
// right cuts at every column (their pass-over loop runs through unit 28).
TEST_F(OneColourDriverTest, QuarterHeightCuts) {
  const std::vector<Row> image = random_image(70, 4 * 6, 53);
  draw_and_check(image, QUARTER_CLIPPED, {});
  draw_and_check(image, QUARTER_CLIPPED, {2, 0, 0, 0});
  draw_and_check(image, QUARTER_CLIPPED, {1, 3, 0, 0});
  for (uint32_t cut = 1; cut < 70; ++cut) {
    SCOPED_TRACE(testing::Message() << "cut " << cut);
    draw_and_check(image, QUARTER_CLIPPED, {cut % 3, 1, cut, 0});
    draw_and_check(image, QUARTER_CLIPPED, {1, cut % 2, 0, cut});
    if (HasFailure()) return;
  }
  draw_and_check(image, QUARTER_CLIPPED, {0, 0, 11, 5});  // only the left cut applies

  // A top cut of 4001h screen rows (a 16-bit clip word) is 10004h image rows:
  // the count needs its whole dword. The cut rows end in a skip, a literal and
  // a repeat in turn; the count passes from 10000h to FFFFh at row 4, which
  // ends in each kind once.
  for (uint32_t shift = 0; shift < 3; ++shift) {
    SCOPED_TRACE(testing::Message() << "deep cut, shift " << shift);
    const std::vector<Row> deep = deep_cut_rows(shift);
    draw_and_check(deep, QUARTER_CLIPPED, {0x4001, 0, 0, 0});
  }

  // rows of the odd width 9 whose literal of 6 crosses the left cut 4 or the
  // right cut 2 with one pixel of the row after it
  const Row crossed = {{SKIP, 2, 0, {}}, {LITERAL, 6, 0, {1, 2, 3, 4, 5, 6}}, {SKIP, 1, 0, {}}};
  draw_and_check(std::vector<Row>(8, crossed), QUARTER_CLIPPED, {0, 0, 4, 0});
  draw_and_check(std::vector<Row>(8, crossed), QUARTER_CLIPPED, {0, 0, 0, 2});
  draw_and_check(std::vector<Row>(8, crossed), QUARTER_CLIPPED, {0, 0, 3, 0});  // CL from 9 to 6

  // rows of 140 with repeats of 64, whose tokens need more than 16 bits, in
  // drawn and passed-over rows, in the cut part and the rest of a left cut and
  // in the visible part and the rest of a right cut
  const Row long_repeats = {
      {REPEAT, 64, 3, {}}, {SKIP, 6, 0, {}}, {REPEAT, 64, 9, {}}, {LITERAL, 6, 0, {1, 2, 3, 4, 5, 6}}};
  const std::vector<Row> repeats(12, long_repeats);
  draw_and_check(repeats, QUARTER, {});
  for (const Clip& clip : {Clip{1, 0, 3, 0}, Clip{0, 0, 100, 0}, Clip{0, 1, 0, 3}, Clip{0, 0, 0, 100}}) {
    SCOPED_TRACE(testing::Message() << "repeats of 64, cuts " << clip.top << " " << clip.bottom << " " << clip.left
                                    << " " << clip.right);
    draw_and_check(repeats, QUARTER_CLIPPED, clip);
  }
}

// All cuts 0: the clipped twin draws what the unclipped driver draws.
TEST_F(OneColourDriverTest, QuarterHeightClippedWithoutCutsEqualsUnclipped) {
  const std::vector<Row> image = random_image(64, 4 * 5, 54);
  draw_and_check(image, QUARTER_CLIPPED, {});
  const std::vector<uint8_t> clipped = read_frame();
  draw_and_check(image, QUARTER, {});
  EXPECT_EQ(read_frame(), clipped);
}

// The ends of a drawn row of the quarter-height drivers. The row count is
// multiplied by 4 and the top cut passes whole screen rows of four image
// rows, so a drawn row always starts with a multiple of 4 image rows left and
// ends with 3 more to pass over: no draw returns from a drawn row's end.
// Entered there with one row left (CL 0 at the row's end), each of them ends
// the draw as the passed-over rows' ends do: EDI moved by the stride, CL =
// CH, EBP 0, the stride dropped and the return taken, skip_row_count and the
// frame left alone.
TEST_F(OneColourDriverTest, QuarterHeightDrawnRowEndsWithNoRowLeft) {
  const uint32_t row_ends[] = {
      0x00423AAFu, 0x00423AC5u, 0x00423AE5u,                                         // no side cut
      0x00423C44u, 0x00423C65u, 0x00423C93u, 0x00423CD0u, 0x00423CE5u, 0x00423D05u,  // left cut
      0x00423E16u, 0x00423E2Eu, 0x00423E52u, 0x00423E7Au, 0x00423E91u, 0x00423EACu,  // right cut
  };
  constexpr uint32_t STRIDE = 320 - 41;
  const std::vector<uint8_t> frame = background();
  harness_plant_bytes(FRAME, frame);
  for (uint32_t at : row_ends) {
    SCOPED_TRACE(testing::Message() << std::hex << at);
    harness_plant32(SKIP_ROW_COUNT, 0x5A5A5A5Au);
    const uint32_t esp = harness_reg(ESP);
    guest_push32(HARNESS_SENTINEL_EIP);
    guest_push32(STRIDE);
    harness_set_reg(EBP, 1);
    harness_set_reg(ECX, 0x00AB2900u);  // CH the width 41, CL 0 at the row's end
    harness_set_reg(EDI, FRAME + 41);
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDX, 0x37373737u);
    ASSERT_TRUE(harness_run(at, HARNESS_SENTINEL_EIP, 100));
    EXPECT_EQ(harness_reg(EDI), FRAME + 320);
    EXPECT_EQ(harness_reg(ECX), 0x00AB2929u);
    EXPECT_EQ(harness_reg(EBP), 0u);
    EXPECT_EQ(harness_reg(ESI), IMAGE);
    EXPECT_EQ(harness_reg(ESP), esp);
    EXPECT_EQ(mem_read32(SKIP_ROW_COUNT), 0x5A5A5A5Au);
    EXPECT_EQ(read_frame(), frame);
  }
}

// ---- Rectangle fill

// Every row of fill_runs is a host trampoline that counts the call and goes
// on to the real fill routine; row 0 stores nothing.
class RectangleTest : public ::testing::Test {
 protected:
  static constexpr uint32_t TRAMPOLINES = 0x003FE100u;
  static std::map<uint32_t, int>& calls() {
    static std::map<uint32_t, int> counts;
    return counts;
  }
  static void SetUpTestSuite() {
    harness_reset();
    plant_tables();
    for (uint32_t n = 1; n <= 64; ++n) {
      harness_plant32(FILL_RUNS_TABLE + 4 * n, TRAMPOLINES + 4 * n);
      harness_stub(TRAMPOLINES + 4 * n, [n] {
        ++calls()[n];
        guest_push32(FILL_RUN_ADDRESS[n]);  // the stub's return continues there
      }, StubContract{stub_regs({EAX, ECX, EDX, EBX, EBP, ESI}), stub_regs({EDI}), STUB_CF | STUB_ZF | STUB_SF | STUB_OF});
      // a pass-through to the real run, with the run's registers: EDI advances by n, the rest is kept
    }
  }
  void SetUp() override {
    calls().clear();
    fill_run_0_calls = 0;
    harness_plant_bytes(FRAME, background());
  }

  // Fills with the given routine; expects the rectangle at `left`, `top` of
  // `width` x `rows` pixels (nothing when rows is 0) and the registers.
  void fill_and_check(uint32_t routine, uint32_t ecx, uint32_t ebp, const Clip& clip, uint32_t left, uint32_t top,
                      uint32_t width, uint32_t rows) {
    plant_clip(clip);
    std::vector<uint8_t> expected = background();
    for (uint32_t y = 0; y < rows; ++y) std::memset(expected.data() + 320 * (top + y) + left, COLOUR, width);
    harness_set_reg(EAX, COLOUR_INDEX);
    harness_set_reg(ECX, ecx);
    harness_set_reg(EBP, ebp);
    harness_set_reg(ESI, 0x12345678u);
    harness_set_reg(EDI, FRAME);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(harness_call(routine, 100000));
    EXPECT_EQ(read_frame(), expected);
    EXPECT_EQ(harness_reg(ESP), esp);
    EXPECT_EQ(mem_read32(CLIP_TOP_ROWS), clip.top);  // read, never changed
    if (rows == 0) return;
    EXPECT_EQ(harness_reg(EDX), 0x37373737u);
    EXPECT_EQ(harness_reg(EBX), width);
    EXPECT_EQ(harness_reg(ECX), width);
    EXPECT_EQ(harness_reg(ESI), 320 - width);
    EXPECT_EQ(harness_reg(EDI), FRAME + 320 * top + left + 320 * rows);
    EXPECT_EQ(harness_reg(EBP), 0u);
    EXPECT_EQ(harness_reg(EAX), width % 64 != 0 ? width % 64 : 64u);  // the last piece
  }
};

// Widths 1, 64 and 200: per row one fill_run_1; one fill_run_64; three
// fill_run_64 and one fill_run_8. Widths 63, 127 and 128 put the rest at
// one short of a piece and at a whole piece.
TEST_F(RectangleTest, RowsArePiecesOf64AndTheRest) {
  struct Case {
    uint32_t width, rows;
    std::map<uint32_t, int> calls;
  };
  const Case cases[] = {
      {1, 5, {{1, 5}}},
      {64, 3, {{64, 3}}},
      {200, 4, {{64, 12}, {8, 4}}},
      {130, 2, {{64, 4}, {2, 2}}},
      {63, 2, {{63, 2}}},              // one short of a piece
      {127, 2, {{64, 2}, {63, 2}}},
      {128, 2, {{64, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    SetUp();
    fill_and_check(FILL_RECTANGLE, c.width, c.rows, {}, 0, 0, c.width, c.rows);
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(fill_run_0_calls, 0);
  }
}

TEST_F(RectangleTest, ClippedCuts) {
  // 8 rows cut 2 at the top and 3 at the bottom: rows 2-4 (EDI moves 640 first).
  fill_and_check(FILL_RECTANGLE_CLIPPED, 50, 8, {2, 3, 0, 0}, 0, 2, 50, 3);
  SetUp();
  // Cuts that leave one row: row 3 alone.
  fill_and_check(FILL_RECTANGLE_CLIPPED, 50, 8, {3, 4, 0, 0}, 0, 3, 50, 1);
  SetUp();
  // A left cut of 5: the fill starts 5 pixels right of EDI, in the caller's colour.
  fill_and_check(FILL_RECTANGLE_CLIPPED, 50, 4, {0, 0, 5, 0}, 5, 0, 45, 4);
  SetUp();
  fill_and_check(FILL_RECTANGLE_CLIPPED, 150, 6, {1, 2, 7, 9}, 7, 1, 134, 3);
  EXPECT_EQ(calls(), (std::map<uint32_t, int>{{64, 6}, {6, 3}}));
  // Cuts that reach past the width, or the rows: nothing is filled.
  for (const Clip& clip : {Clip{0, 0, 30, 21}, Clip{3, 5, 0, 0}, Clip{8, 0, 0, 0}, Clip{6, 4, 1, 1}}) {
    SetUp();
    fill_and_check(FILL_RECTANGLE_CLIPPED, 50, 8, clip, 0, 0, 0, 0);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(fill_run_0_calls, 0);
  }
}

// Cuts that leave exactly 0 columns: every row calls row 0 of fill_runs.
TEST_F(RectangleTest, ClippedWidthOfZeroCallsRowZero) {
  fill_and_check(FILL_RECTANGLE_CLIPPED, 50, 8, {1, 2, 20, 30}, 0, 0, 0, 0);
  EXPECT_EQ(fill_run_0_calls, 5);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(harness_reg(EBP), 0u);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_reg(EDI), FRAME + 320 * 1 + 20 + 320 * 5);
}

}  // namespace
