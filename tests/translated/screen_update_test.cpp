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

// Entered at any block, the routine finishes the picture from there: at E(k)
// it goes on with doubleword k of the row, at D(k) it first stores EAX as
// doubleword k; the doublewords before the block are neither compared nor
// stored. Entered three rows before the end, in a row laid out per block:
// every doubleword differs but k + 1, so that the run goes on to D(k), jumps
// back at E(k + 2) (E(80) for k = 78) and stores the rest to D(79) and its row
// end. The next row differs everywhere (D(0) to D(79), no jump back); the last
// one has runs ending at 0, 6, 8, 30, 50 and 78 (that one jumps back to the
// row end itself), and the routine returns from the equal chain's row end.
// Without a stop, then with a stop at each check in turn: each comes back at
// its block with the registers of that row, and the run ends as the one
// without stops.
struct EntryBlock {
  bool changed;  // D(k), else E(k)
  uint32_t k;
};
constexpr uint32_t ENTRY_ROW = 197;
constexpr uint32_t ENTRY_EAX = 0x5EC0DE00u;  // what D(k) stores, whatever the frames hold
const std::vector<uint32_t> LAST_ROW_CHANGED = {0, 5, 6, 8, 30, 50, 78};

TEST_F(ScreenUpdateTest, EveryBlockFinishesThePictureFromItsOwnDoubleword) {
  std::vector<EntryBlock> entries;
  for (uint32_t k = 0; k <= 80; ++k) entries.push_back({false, k});
  for (uint32_t k = 0; k < 80; ++k) entries.push_back({true, k});
  for (const EntryBlock& entry : entries) {
    const uint32_t k = entry.k;
    SCOPED_TRACE(testing::Message() << (entry.changed ? "D(" : "E(") << k << ")");
    const uint32_t first = ENTRY_ROW * 80 + k;  // the entry's doubleword of the frame
    const auto plant_entry = [&] {
      make_frames(Pattern::ALL_DIFFERENT, &fresh_, &shown_);
      for (uint32_t j = 0; j < 80; ++j) {
        if (j == k + 1) fresh_[ENTRY_ROW * 80 + j] = shown_[ENTRY_ROW * 80 + j];
        const bool last_differs = std::count(LAST_ROW_CHANGED.begin(), LAST_ROW_CHANGED.end(), j) != 0;
        if (!last_differs) fresh_[199 * 80 + j] = shown_[199 * 80 + j];
      }
      plant_frame(NEW_FRAME, fresh_);
      plant_frame(SHOWN_FRAME, shown_);
      plant_frame(VGA_WINDOW, Frame(FRAME_DWORDS, UNTOUCHED));
      harness_set_reg(ESI, NEW_FRAME + ENTRY_ROW * 320);
      harness_set_reg(EDI, SHOWN_FRAME + ENTRY_ROW * 320);
      harness_set_reg(EBP, VGA_WINDOW + ENTRY_ROW * 320);
      harness_set_reg(ECX, 0x12345600u | (200 - ENTRY_ROW));
      harness_set_reg(EAX, ENTRY_EAX + k);
      guest_push32(HARNESS_SENTINEL_EIP);
    };
    // The window once the doublewords from the entry's up to `upto` are done.
    const auto window_upto = [&](uint32_t upto) {
      Frame out(FRAME_DWORDS, UNTOUCHED);
      for (uint32_t i = first; i < upto; ++i) {
        if (fresh_[i] != shown_[i]) out[i] = fresh_[i];
      }
      if (entry.changed && first < upto) out[first] = ENTRY_EAX + k;
      return out;
    };
    const auto frame_dword = [&](uint32_t row, uint32_t j) { return fresh_[row * 80 + j]; };

    plant_entry();
    const uint32_t address = entry.changed ? changed_block(k) : equal_block(k);
    // The checks of the stop flag in order: block E(k) of `row` to come back
    // at and the doubleword EAX holds there.
    std::vector<ExpectedStop> stops;
    if (k <= 78) stops.push_back({k + 2, ENTRY_ROW, ENTRY_ROW, k + 1});
    // E(80) and D(79) read no doubleword of their row: EAX is still the entry's at its end.
    const bool nothing_read = (!entry.changed && k == 80) || (entry.changed && k == 79);
    stops.push_back({0, ENTRY_ROW + 1, ENTRY_ROW, 79});
    stops.push_back({0, ENTRY_ROW + 2, ENTRY_ROW + 1, 79});
    for (uint32_t back : {2u, 8u, 10u, 32u, 52u, 80u}) stops.push_back({back, 199, 199, back - 1});
    const auto eax_at = [&](const ExpectedStop& stop) {
      if (stop.eax_row == ENTRY_ROW && stop.eax_dword == 79 && nothing_read) return ENTRY_EAX + k;
      return frame_dword(stop.eax_row, stop.eax_dword);
    };

    const std::array<uint32_t, 8> start = harness_regs();
    stop_seam_count(StopKind::IN_ROUTINE);
    ASSERT_TRUE(harness_run(address, HARNESS_SENTINEL_EIP, 100));
    const uint64_t checks = stop_seam_checks();
    EXPECT_EQ(checks, stops.size());
    const Frame done = read_window();
    EXPECT_EQ(done, window_upto(FRAME_DWORDS));
    std::array<uint32_t, 8> end = start;
    end[ESI] = NEW_FRAME + FRAME_BYTES;
    end[EDI] = SHOWN_FRAME + FRAME_BYTES;
    end[EBP] = VGA_WINDOW + FRAME_BYTES;
    end[ECX] = 0x12345600u;  // CL 0 after the last row, the rest kept
    end[EAX] = fresh_.back();
    end[ESP] = start[ESP] + 4;
    EXPECT_EQ(harness_regs(), end);

    for (uint64_t n = 0; n < std::min<uint64_t>(checks, stops.size()); ++n) {
      const ExpectedStop& want = stops[n];
      SCOPED_TRACE(testing::Message() << "check " << n << ", block " << want.block << " of row " << want.row);
      plant_entry();
      stop_seam_choose(n, StopKind::IN_ROUTINE);
      const uint32_t back = dispatch_step(address);
      ASSERT_TRUE(stop_seam_stopped());
      EXPECT_EQ(back, equal_block(want.block)) << std::hex << back;
      std::array<uint32_t, 8> at_stop = start;
      at_stop[ESI] = NEW_FRAME + want.row * 320;
      at_stop[EDI] = SHOWN_FRAME + want.row * 320;
      at_stop[EBP] = VGA_WINDOW + want.row * 320;
      at_stop[ECX] = 0x12345600u | (200 - want.row);
      at_stop[EAX] = eax_at(want);
      EXPECT_EQ(harness_regs(), at_stop);
      EXPECT_EQ(read_window(), window_upto(want.row * 80 + want.block));
      ASSERT_TRUE(harness_run(back, HARNESS_SENTINEL_EIP, 100));
      EXPECT_EQ(stop_seam_checks(), checks);
      EXPECT_EQ(read_window(), done);
      EXPECT_EQ(harness_regs(), end);
    }
  }
}

// The dispatch loop comes back at a block with CL as the stop left it: after
// a stop in the first row, 200 rows still to go (C8h, its top bit set). Entered
// at each block at the start of the frame with CL = 200, the routine finishes
// row 0 from the block's doubleword and then every other row down to row 199,
// and returns with CL 0 and the pointers past the frame.
TEST_F(ScreenUpdateTest, EveryBlockEnteredWithTwoHundredRowsLeftRunsThemAll) {
  std::vector<EntryBlock> entries;
  for (uint32_t k = 0; k <= 80; ++k) entries.push_back({false, k});
  for (uint32_t k = 0; k < 80; ++k) entries.push_back({true, k});
  for (const EntryBlock& entry : entries) {
    const uint32_t k = entry.k;
    SCOPED_TRACE(testing::Message() << (entry.changed ? "D(" : "E(") << k << ")");
    stop_seam_reset();
    plant(Pattern::RANDOM);
    harness_set_reg(ECX, 0x12345600u | 200u);
    harness_set_reg(EAX, ENTRY_EAX + k);
    guest_push32(HARNESS_SENTINEL_EIP);
    const uint32_t esp = harness_reg(ESP);
    Frame want(FRAME_DWORDS, UNTOUCHED);
    for (uint32_t i = k; i < FRAME_DWORDS; ++i) {
      if (fresh_[i] != shown_[i]) want[i] = fresh_[i];
    }
    if (entry.changed) want[k] = ENTRY_EAX + k;
    ASSERT_TRUE(harness_run(entry.changed ? changed_block(k) : equal_block(k), HARNESS_SENTINEL_EIP, 1000));
    EXPECT_EQ(read_window(), want);
    EXPECT_EQ(harness_reg(ESI), NEW_FRAME + FRAME_BYTES);
    EXPECT_EQ(harness_reg(EDI), SHOWN_FRAME + FRAME_BYTES);
    EXPECT_EQ(harness_reg(EBP), VGA_WINDOW + FRAME_BYTES);
    EXPECT_EQ(harness_reg(ECX), 0x12345600u);
    EXPECT_EQ(harness_reg(EAX), fresh_.back());
    EXPECT_EQ(harness_reg(ESP), esp + 4);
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
