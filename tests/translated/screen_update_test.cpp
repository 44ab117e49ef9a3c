// copy_changed_dwords_320x200: the VGA window is brought up to date from a
// new frame by storing only the doublewords that differ from the frame on the
// screen, checked against a host reference, also when stops interrupt it.
#include "runtime/dispatch.h"
#include "support/guest_harness.h"
#include "support/stop_seam.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr uint32_t COPY_CHANGED_DWORDS = 0x00406D74u;
constexpr uint32_t ROW_HEAD = 0x00406D76u;
constexpr uint32_t NEW_FRAME = 0x00524E68u;    // screen_buffer_a
constexpr uint32_t SHOWN_FRAME = 0x00534868u;  // screen_buffer_b
constexpr uint32_t VGA_WINDOW = 0x000A0000u;
constexpr uint32_t FRAME_BYTES = 64000;
constexpr uint32_t FRAME_DWORDS = FRAME_BYTES / 4;
constexpr uint32_t UNTOUCHED = 0xDEADBEEFu;  // VGA contents no store has reached

uint32_t equal_block(uint32_t k) {
  return k == 0 ? 0x00406D76u : k <= 31 ? 0x00406D80u + 0x0Cu * (k - 1) : k <= 79 ? 0x00406EF4u + 0x12u * (k - 32) : 0x00407254u;
}

// Guest address of the changed block D(k), k = 0-79.
uint32_t changed_block(uint32_t k) { return k <= 31 ? 0x00407270u + 0x0Fu * k : 0x00407456u + 0x18u * (k - 32); }

using Frame = std::vector<uint32_t>;

// Which doublewords of the new frame differ from the shown one.
enum class Pattern { IDENTICAL, ALL_DIFFERENT, ALTERNATING, LAST_OF_ROW, BEFORE_LAST_OF_ROW, SINGLE_BYTE, RANDOM };

void make_frames(Pattern pattern, Frame* fresh, Frame* shown) {
  fresh->assign(FRAME_DWORDS, 0);
  shown->assign(FRAME_DWORDS, 0);
  std::mt19937 random(7);
  for (uint32_t i = 0; i < FRAME_DWORDS; ++i) {
    const uint32_t k = i % 80;
    (*shown)[i] = random();
    bool differs = false;
    switch (pattern) {
      case Pattern::IDENTICAL: differs = false; break;
      case Pattern::ALL_DIFFERENT: differs = true; break;
      case Pattern::ALTERNATING: differs = (k % 2) == 0; break;
      case Pattern::LAST_OF_ROW: differs = k == 79; break;
      case Pattern::BEFORE_LAST_OF_ROW: differs = k == 78; break;
      case Pattern::SINGLE_BYTE: differs = i == 12345; break;
      case Pattern::RANDOM: differs = (random() & 3) != 0; break;
    }
    (*fresh)[i] = (*shown)[i];
    if (differs) (*fresh)[i] ^= pattern == Pattern::SINGLE_BYTE ? 0x00FF0000u : 0x01010101u * (1 + k % 3);
  }
}

// What the VGA window holds afterwards: the changed doublewords, untouched elsewhere.
Frame expected_window(const Frame& fresh, const Frame& shown) {
  Frame out(FRAME_DWORDS, UNTOUCHED);
  for (uint32_t i = 0; i < FRAME_DWORDS; ++i) {
    if (fresh[i] != shown[i]) out[i] = fresh[i];
  }
  return out;
}

void plant_frame(uint32_t address, const Frame& frame) { std::memcpy(guest_ptr(address), frame.data(), FRAME_BYTES); }

Frame read_window() {
  Frame out(FRAME_DWORDS);
  std::memcpy(out.data(), guest_ptr(VGA_WINDOW), FRAME_BYTES);
  return out;
}

// The fixture of the stop test: the last four rows, each with its own
// pattern of changed doublewords.
struct ChangedRow {
  uint32_t row;
  bool every;                     // every doubleword of the row differs
  std::vector<uint32_t> changed;  // else these
};
const ChangedRow STOP_ROWS[] = {
    // runs ending at 0, 6 and 8 (one equal doubleword between: the jump back
    // lands on a changed one), 30 (it lands on E(32), the first block of the
    // long form) and 50; 77-78 jump back to the row end itself
    {196, false, {0, 5, 6, 8, 30, 50, 77, 78}},
    // D(0) to D(79) and D(79)'s own row end, no jump back
    {197, true, {}},
    // none: E(0) to E(80)
    {198, false, {}},
    // runs ending at 2, 4, 31, 40 and 77 (the jump back lands on E(79)); 79
    // is stored by D(79), whose row end after the last row returns
    {199, false, {1, 2, 4, 31, 40, 77, 79}},
};
constexpr uint32_t FIRST_STOP_ROW = 196;
constexpr uint32_t STOP_ROWS_LEFT = 200 - FIRST_STOP_ROW;

// Where each stop comes back, in the order of the checks: the block E(k) of
// row `row` (ESI, EDI and EBP hold that row's base, CL the rows from it to
// the end) and the doubleword of the new frame that EAX last read.
struct ExpectedStop {
  uint32_t block;
  uint32_t row;
  uint32_t eax_row, eax_dword;
};
const ExpectedStop EXPECTED_STOPS[] = {
    {2, 196, 196, 1},   {8, 196, 196, 7},   {10, 196, 196, 9},  {32, 196, 196, 31}, {52, 196, 196, 51},
    {80, 196, 196, 79},  // D(78) found doubleword 79 equal: the row end is next
    {0, 197, 196, 79},  {0, 198, 197, 79},  {0, 199, 198, 79},  // the row ends
    {4, 199, 199, 3},   {6, 199, 199, 5},   {33, 199, 199, 32}, {42, 199, 199, 41}, {79, 199, 199, 78},
};

class ScreenUpdateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { harness_reset(); }
  void plant(Pattern pattern) {
    make_frames(pattern, &fresh_, &shown_);
    plant_frame(NEW_FRAME, fresh_);
    plant_frame(SHOWN_FRAME, shown_);
    plant_frame(VGA_WINDOW, Frame(FRAME_DWORDS, UNTOUCHED));
    harness_set_reg(ESI, NEW_FRAME);
    harness_set_reg(EDI, SHOWN_FRAME);
    harness_set_reg(EBP, VGA_WINDOW);
    harness_set_reg(ECX, 0x12345678u);
    harness_set_reg(EAX, 0);
  }
  // Both frames random and different in every doubleword above the last four
  // rows (a pointer that strayed there would store); the last four rows as
  // STOP_ROWS say; the window untouched.
  void plant_stop_rows() {
    make_frames(Pattern::ALL_DIFFERENT, &fresh_, &shown_);
    for (const ChangedRow& r : STOP_ROWS) {
      for (uint32_t k = 0; k < 80; ++k) {
        const bool differs = r.every || std::count(r.changed.begin(), r.changed.end(), k) != 0;
        const uint32_t i = r.row * 80 + k;
        fresh_[i] = differs ? shown_[i] ^ (0x01010101u << (k % 8)) : shown_[i];
      }
    }
    plant_frame(NEW_FRAME, fresh_);
    plant_frame(SHOWN_FRAME, shown_);
    plant_frame(VGA_WINDOW, Frame(FRAME_DWORDS, UNTOUCHED));
    harness_set_reg(ESI, NEW_FRAME + FIRST_STOP_ROW * 320);
    harness_set_reg(EDI, SHOWN_FRAME + FIRST_STOP_ROW * 320);
    harness_set_reg(EBP, VGA_WINDOW + FIRST_STOP_ROW * 320);
    harness_set_reg(ECX, 0x12345600u | STOP_ROWS_LEFT);
    harness_set_reg(EAX, 0x0BADF00Du);
    guest_push32(HARNESS_SENTINEL_EIP);
  }
  // The window once the doublewords before dword `upto` of the frame are
  // done: the changed ones of the last four rows stored, nothing else.
  Frame window_done_before(uint32_t upto) const {
    Frame out(FRAME_DWORDS, UNTOUCHED);
    for (uint32_t i = FIRST_STOP_ROW * 80; i < upto; ++i) {
      if (fresh_[i] != shown_[i]) out[i] = fresh_[i];
    }
    return out;
  }
  Frame fresh_, shown_;
};

TEST_F(ScreenUpdateTest, StoresExactlyTheChangedDoublewords) {
  const Pattern patterns[] = {Pattern::IDENTICAL,  Pattern::ALL_DIFFERENT,      Pattern::ALTERNATING,
                              Pattern::LAST_OF_ROW, Pattern::BEFORE_LAST_OF_ROW, Pattern::SINGLE_BYTE,
                              Pattern::RANDOM};
  for (Pattern pattern : patterns) {
    SCOPED_TRACE(static_cast<int>(pattern));
    plant(pattern);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(harness_call(COPY_CHANGED_DWORDS, 1000));
    EXPECT_EQ(read_window(), expected_window(fresh_, shown_));
    EXPECT_EQ(harness_reg(ESI), NEW_FRAME + FRAME_BYTES);
    EXPECT_EQ(harness_reg(EDI), SHOWN_FRAME + FRAME_BYTES);
    EXPECT_EQ(harness_reg(EBP), VGA_WINDOW + FRAME_BYTES);
    EXPECT_EQ(harness_reg(ECX), 0x12345600u);  // CL counted down, the rest kept
    EXPECT_EQ(harness_reg(EAX), fresh_.back());
    EXPECT_EQ(harness_reg(ESP), esp);
    // The shown frame is only read.
    EXPECT_EQ(std::memcmp(guest_ptr(SHOWN_FRAME), shown_.data(), FRAME_BYTES), 0);
  }
}

// Entered at an equal block E(k) (the resume points E(0) and E(2)-E(80), and
// E(1), which only E(0) falls into) with the registers a stop there leaves,
// the routine finishes the row from doubleword k and the picture exactly as
// an uninterrupted run.
TEST_F(ScreenUpdateTest, ResumesAtEveryEqualBlock) {
  const uint32_t row = 117;
  for (uint32_t k = 0; k <= 80; ++k) {
    SCOPED_TRACE(k);
    plant(Pattern::RANDOM);
    const Frame done = expected_window(fresh_, shown_);
    // Everything before dword k of the row is already on the screen.
    Frame window(FRAME_DWORDS, UNTOUCHED);
    std::copy(done.begin(), done.begin() + row * 80 + k, window.begin());
    plant_frame(VGA_WINDOW, window);
    harness_set_reg(ESI, NEW_FRAME + row * 320);
    harness_set_reg(EDI, SHOWN_FRAME + row * 320);
    harness_set_reg(EBP, VGA_WINDOW + row * 320);
    harness_set_reg(ECX, 200 - row);
    guest_push32(HARNESS_SENTINEL_EIP);
    ASSERT_TRUE(harness_run(k == 0 ? ROW_HEAD : equal_block(k), HARNESS_SENTINEL_EIP, 1000));
    EXPECT_EQ(read_window(), done);
    EXPECT_EQ(harness_reg(ESI), NEW_FRAME + FRAME_BYTES);
    EXPECT_EQ(harness_reg(ECX) & 0xFF, 0u);
  }
}

// Entered at a changed block D(k), the routine first stores EAX as doubleword
// k of the current row, then goes on with doubleword k + 1 (D(79): the row end).
TEST_F(ScreenUpdateTest, EnteredAtAChangedBlockStoresEaxFirst) {
  const uint32_t row = 60;
  for (uint32_t k = 0; k < 80; ++k) {
    SCOPED_TRACE(k);
    plant(Pattern::RANDOM);
    Frame want = expected_window(fresh_, shown_);
    Frame window(FRAME_DWORDS, UNTOUCHED);
    std::copy(want.begin(), want.begin() + row * 80 + k, window.begin());
    plant_frame(VGA_WINDOW, window);
    const uint32_t marker = 0x5EC0DE00u + k;  // what the block stores, whatever the frames hold
    want[row * 80 + k] = marker;
    harness_set_reg(ESI, NEW_FRAME + row * 320);
    harness_set_reg(EDI, SHOWN_FRAME + row * 320);
    harness_set_reg(EBP, VGA_WINDOW + row * 320);
    harness_set_reg(ECX, 200 - row);
    harness_set_reg(EAX, marker);
    guest_push32(HARNESS_SENTINEL_EIP);
    ASSERT_TRUE(harness_run(changed_block(k), HARNESS_SENTINEL_EIP, 1000));
    EXPECT_EQ(read_window(), want);
    EXPECT_EQ(harness_reg(EBP), VGA_WINDOW + FRAME_BYTES);
  }
}

// The two RETs that end the row ends after the last row return to the caller
// and change nothing else.
TEST_F(ScreenUpdateTest, ClosingRetsReturnToTheCaller) {
  for (uint32_t ret : {0x0040726Eu, 0x004078DEu}) {
    SCOPED_TRACE(ret);
    plant(Pattern::RANDOM);
    harness_set_reg(ESI, NEW_FRAME + FRAME_BYTES);
    harness_set_reg(EDI, SHOWN_FRAME + FRAME_BYTES);
    harness_set_reg(EBP, VGA_WINDOW + FRAME_BYTES);
    harness_set_reg(ECX, 0x12345600u);
    harness_set_reg(EAX, 0x0BADF00Du);
    const uint32_t esp = harness_reg(ESP);
    guest_push32(0x00777777u);  // the caller's caller: stays on the stack
    guest_push32(HARNESS_SENTINEL_EIP);
    ASSERT_TRUE(harness_run(ret, HARNESS_SENTINEL_EIP, 10));
    EXPECT_EQ(harness_reg(ESP), esp - 4);
    EXPECT_EQ(harness_reg(ESI), NEW_FRAME + FRAME_BYTES);
    EXPECT_EQ(harness_reg(EDI), SHOWN_FRAME + FRAME_BYTES);
    EXPECT_EQ(harness_reg(EBP), VGA_WINDOW + FRAME_BYTES);
    EXPECT_EQ(harness_reg(ECX), 0x12345600u);
    EXPECT_EQ(harness_reg(EAX), 0x0BADF00Du);
    EXPECT_EQ(read_window(), Frame(FRAME_DWORDS, UNTOUCHED));
    harness_set_reg(ESP, esp);
  }
}

// A stop at each check of the stop flag in turn, chosen by the test: on the
// jump back from a changed block D(k) into the equal chain (the run comes
// back at E(k + 2), E(80) being the row end) and on the jump back from a row
// end to the row head E(0) (00406D76h, one row on). Each stop leaves the
// registers of that block, the window done up to it, and the run goes on to
// the picture of a run without stops.
TEST_F(ScreenUpdateTest, AStopAtEachJumpBackComesBackAtItsBlock) {
  // The run without stops: the changed doublewords of the four rows, the
  // pointers past the frame, CL 0, EAX the last doubleword.
  plant_stop_rows();
  const std::array<uint32_t, 8> entry = harness_regs();
  stop_seam_count(StopKind::IN_ROUTINE);
  ASSERT_TRUE(harness_run(ROW_HEAD, HARNESS_SENTINEL_EIP, 100));
  const uint64_t checks = stop_seam_checks();
  ASSERT_EQ(checks, std::size(EXPECTED_STOPS));
  const Frame done = read_window();
  ASSERT_EQ(done, window_done_before(FRAME_DWORDS));
  std::array<uint32_t, 8> end = entry;
  end[ESI] = NEW_FRAME + FRAME_BYTES;
  end[EDI] = SHOWN_FRAME + FRAME_BYTES;
  end[EBP] = VGA_WINDOW + FRAME_BYTES;
  end[ECX] = 0x12345600u;
  end[EAX] = fresh_.back();
  end[ESP] = entry[ESP] + 4;
  ASSERT_EQ(harness_regs(), end);

  for (uint64_t n = 0; n < checks; ++n) {
    const ExpectedStop& want = EXPECTED_STOPS[n];
    SCOPED_TRACE(testing::Message() << "check " << n << ", block " << want.block << " of row " << want.row);
    plant_stop_rows();
    stop_seam_choose(n, StopKind::IN_ROUTINE);
    // The stop hands the block to come back at to the dispatch loop.
    const uint32_t back = dispatch_step(ROW_HEAD);
    ASSERT_TRUE(stop_seam_stopped());
    EXPECT_EQ(back, equal_block(want.block)) << std::hex << back;
    std::array<uint32_t, 8> at_stop = entry;
    at_stop[ESI] = NEW_FRAME + want.row * 320;
    at_stop[EDI] = SHOWN_FRAME + want.row * 320;
    at_stop[EBP] = VGA_WINDOW + want.row * 320;
    at_stop[ECX] = 0x12345600u | (200 - want.row);
    at_stop[EAX] = fresh_[want.eax_row * 80 + want.eax_dword];
    EXPECT_EQ(harness_regs(), at_stop);
    // Every changed doubleword before the block stored, none from it on.
    EXPECT_EQ(read_window(), window_done_before(want.row * 80 + want.block));

    // The loop comes back there with those registers and ends the picture as
    // the run without stops, no check made twice or passed over.
    ASSERT_TRUE(harness_run(back, HARNESS_SENTINEL_EIP, 100));
    EXPECT_TRUE(stop_seam_resumed());
    EXPECT_EQ(stop_seam_resumed_at(), equal_block(want.block));
    EXPECT_EQ(stop_seam_regs_at_resume(), at_stop);
    EXPECT_EQ(stop_seam_checks(), checks);
    EXPECT_EQ(read_window(), done);
    EXPECT_EQ(harness_regs(), end);
  }
}

}  // namespace
