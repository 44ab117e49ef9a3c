// copy_changed_dwords_320x200: the VGA window is brought up to date from a
// new frame by storing only the doublewords that differ from the frame on the
// screen, checked against a host reference, also when stops interrupt it.
#include "support/guest_harness.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <set>
#include <thread>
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

// Real stops from another thread: every stop comes back at a resume point,
// and re-entering there gives the same picture as one uninterrupted run.
TEST_F(ScreenUpdateTest, StopsFromAnotherThreadGiveTheSamePicture) {
  std::set<uint32_t> resume_points = {ROW_HEAD};
  for (uint32_t k = 2; k <= 80; ++k) resume_points.insert(equal_block(k));

  for (Pattern pattern : {Pattern::ALTERNATING, Pattern::RANDOM}) {
    plant(pattern);
    guest_push32(HARNESS_SENTINEL_EIP);
    std::atomic<bool> finished{false};
    std::thread stopper([&finished] {
      std::mt19937 random(3);
      while (!finished.load()) {
        if (g_cpu.stop_flag.load() == 0) {
          const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 20);
          while (std::chrono::steady_clock::now() < until) {
          }
          g_cpu.stop_flag.store(1);
        }
      }
    });
    uint32_t eip = COPY_CHANGED_DWORDS;
    int stops = 0;
    for (int pass = 0; pass < 1000000 && eip != HARNESS_SENTINEL_EIP; ++pass) {
      g_cpu.stop_flag.store(0);
      const uint32_t next = chunk_406d71(eip);
      if (next == eip) continue;  // stopped before running anything
      if (next != HARNESS_SENTINEL_EIP) {
        EXPECT_TRUE(resume_points.count(next)) << std::hex << next;
        ++stops;
      }
      eip = next;
    }
    finished.store(true);
    stopper.join();
    g_cpu.stop_flag.store(0);
    ASSERT_EQ(eip, HARNESS_SENTINEL_EIP);
    EXPECT_EQ(read_window(), expected_window(fresh_, shown_));
    EXPECT_EQ(harness_reg(ESI), NEW_FRAME + FRAME_BYTES);
    RecordProperty("stops", stops);
  }
}

}  // namespace
