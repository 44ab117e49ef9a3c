// The right-to-left run routines of the mirrored sprite drivers:
// mirrored_fill_run_<n> against memset and its dword/word/byte placement, and
// mirrored_copy_run_52 to 64 against a host reference of the mirrored copy
// with the per-group colour offset, called through the dispatch loop.
#include "support/guest_harness.h"
#include "tests/translated/sprite_run_table.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t WINDOW = 0x00200000u;  // 128 guard bytes; runs end at RIGHT_END + align
constexpr uint32_t RIGHT_END = WINDOW + 80;
constexpr uint32_t SOURCE = 0x00210000u;  // token + pixel bytes
constexpr uint8_t GUARD = 0xA5;

class MirroredRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { harness_reset(); }
  void SetUp() override {
    std::memset(guest_ptr(WINDOW), GUARD, 128);
    harness_set_reg(EAX, 0x11111111u);
    harness_set_reg(ECX, 0x22222222u);
    harness_set_reg(EBP, 0x33333333u);
    esp_ = harness_reg(ESP);
  }
  static std::vector<uint8_t> window() { return std::vector<uint8_t>(guest_ptr(WINDOW), guest_ptr(WINDOW) + 128); }
  void expect_kept_registers() {
    EXPECT_EQ(harness_reg(EAX), 0x11111111u);
    EXPECT_EQ(harness_reg(ECX), 0x22222222u);
    EXPECT_EQ(harness_reg(EBP), 0x33333333u);
    EXPECT_EQ(harness_reg(ESP), esp_);
  }
  uint32_t esp_ = 0;
};

// Every member, every EDI mod 4: with four equal colour bytes the stores are
// memset of [EDI - n + 1, EDI]; EDI -= n and nothing else changes.
TEST_F(MirroredRunTest, FillEveryLengthAndAlignmentMatchesMemset) {
  for (uint32_t n = 1; n <= 64; ++n) {
    for (uint32_t align = 0; align < 4; ++align) {
      SCOPED_TRACE(testing::Message() << "mirrored_fill_run_" << n << " at EDI mod 4 = " << align);
      SetUp();
      const uint32_t right = RIGHT_END + align;
      std::vector<uint8_t> expected = window();
      std::memset(expected.data() + (right - WINDOW) - n + 1, 0x5C, n);
      harness_set_reg(EDI, right);
      harness_set_reg(EDX, 0x5C5C5C5Cu);
      harness_set_reg(EBX, 0x44444444u);
      harness_set_reg(ESI, 0x55555555u);
      ASSERT_TRUE(harness_call(MIRRORED_FILL_RUN_ADDRESS[n], 10));
      EXPECT_EQ(window(), expected);
      EXPECT_EQ(harness_reg(EDI), right - n);
      EXPECT_EQ(harness_reg(EDX), 0x5C5C5C5Cu);
      EXPECT_EQ(harness_reg(EBX), 0x44444444u);
      EXPECT_EQ(harness_reg(ESI), 0x55555555u);
      expect_kept_registers();
    }
  }
}

// With four different colour bytes the placement shows: whole dwords end at
// EDI, EDI - 4, ...; below them the word DX when n mod 4 is 2 or 3; DL at the
// lowest byte when n is odd.
TEST_F(MirroredRunTest, FillPlacementWithDistinctColourBytes) {
  const uint8_t dl = 0x11, dh = 0x22, b2 = 0x33, b3 = 0x44;
  for (uint32_t n = 1; n <= 64; ++n) {
    for (uint32_t align = 0; align < 4; ++align) {
      SCOPED_TRACE(testing::Message() << "mirrored_fill_run_" << n << " at EDI mod 4 = " << align);
      SetUp();
      const uint32_t right = RIGHT_END + align;
      // Built from the top down: bytes at right, right - 1, ...
      std::vector<uint8_t> run;  // run[k] is the byte at right - k
      for (uint32_t q = 0; q < n / 4; ++q) run.insert(run.end(), {b3, b2, dh, dl});
      if ((n & 3) >= 2) run.insert(run.end(), {dh, dl});
      if (n & 1) run.push_back(dl);
      ASSERT_EQ(run.size(), n);
      std::vector<uint8_t> expected = window();
      for (uint32_t k = 0; k < n; ++k) expected[right - WINDOW - k] = run[k];
      harness_set_reg(EDI, right);
      harness_set_reg(EDX, 0x44332211u);
      ASSERT_TRUE(harness_call(MIRRORED_FILL_RUN_ADDRESS[n], 10));
      EXPECT_EQ(window(), expected);
      EXPECT_EQ(harness_reg(EDI), right - n);
      EXPECT_EQ(harness_reg(EDX), 0x44332211u);
    }
  }
}

// Host reference of a mirrored literal run: image byte k lands at EDI - k;
// each group of four image bytes gets the offset with one 32-bit addition.
std::vector<uint8_t> mirrored_reference(const std::vector<uint8_t>& pixels, uint32_t n, uint32_t offset) {
  std::vector<uint8_t> out(n);  // out[k]: the byte at EDI - k
  for (uint32_t k = 0; k < n; k += 4) {
    uint32_t group = 0;
    std::memcpy(&group, pixels.data() + k, 4);
    group += offset;
    for (uint32_t i = 0; i < 4 && k + i < n; ++i) out[k + i] = static_cast<uint8_t>(group >> (8 * i));
  }
  return out;
}

// The sum of the group that ends the run, as the routine leaves it in EDX.
uint32_t last_sum(const std::vector<uint8_t>& pixels, uint32_t n, uint32_t offset) {
  uint32_t group = 0;
  std::memcpy(&group, pixels.data() + 4 * ((n - 1) / 4), 4);
  return group + offset;
}

// Every built copy member, every EDI mod 4, offset 0 and an offset that
// carries: the picture, ESI past the token and the padded pixels, EDI - n,
// EDX the last sum (shifted right by 16 when its third byte was stored).
TEST_F(MirroredRunTest, CopyEveryBuiltLengthMatchesReference) {
  for (uint32_t n = 52; n <= 64; ++n) {
    std::vector<uint8_t> pixels(68);
    for (uint32_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(0xF0 + i * 7);
    harness_plant32(SOURCE, n << 2);
    harness_plant_bytes(SOURCE + 4, pixels);
    for (uint32_t offset : {0u, 0x01020380u}) {
      for (uint32_t align = 0; align < 4; ++align) {
        SCOPED_TRACE(testing::Message() << "mirrored_copy_run_" << n << " at EDI mod 4 = " << align << " offset "
                                        << offset);
        SetUp();
        const uint32_t right = RIGHT_END + align;
        std::vector<uint8_t> expected = window();
        const std::vector<uint8_t> run = mirrored_reference(pixels, n, offset);
        for (uint32_t k = 0; k < n; ++k) expected[right - WINDOW - k] = run[k];
        if (offset == 0) {
          // the plain case: the pixels reversed
          for (uint32_t k = 0; k < n; ++k) ASSERT_EQ(run[k], pixels[k]);
        }
        harness_set_reg(ESI, SOURCE);
        harness_set_reg(EDI, right);
        harness_set_reg(EBX, offset);
        ASSERT_TRUE(harness_call(MIRRORED_COPY_RUN_ADDRESS[n], 10));
        EXPECT_EQ(window(), expected);
        EXPECT_EQ(harness_reg(ESI), SOURCE + 4 + 4 * ((n + 3) / 4));
        EXPECT_EQ(harness_reg(EDI), right - n);
        EXPECT_EQ(harness_reg(EBX), offset);
        const uint32_t sum = last_sum(pixels, n, offset);
        EXPECT_EQ(harness_reg(EDX), (n % 4 == 1 || n % 4 == 2) ? sum : sum >> 16);
        expect_kept_registers();
      }
    }
  }
}

// A carry runs from a pixel into the next pixel of its group (the next lower
// address) and is lost at the end of the group; n = 53 reads 14 dwords,
// stores 53 bytes from EDI down, moves ESI by 60 and leaves the 14th sum.
TEST_F(MirroredRunTest, CopyCarryStaysInsideItsGroup) {
  std::vector<uint8_t> pixels(68, 0x10);
  // group 0: FFh, 10h, FFh, FFh + 01010101h = 00 12 00 01 (the carry out of
  // byte 3 is lost); group 13 (byte 52, the last pixel): FFh + 1 = 00, its
  // carry goes to byte 53, which is padding and not stored.
  pixels[0] = 0xFF;
  pixels[1] = 0x10;
  pixels[2] = 0xFF;
  pixels[3] = 0xFF;
  pixels[52] = 0xFF;
  pixels[53] = 0x7E;
  harness_plant32(SOURCE, 53u << 2);
  harness_plant_bytes(SOURCE + 4, pixels);
  const uint32_t right = RIGHT_END;
  std::vector<uint8_t> expected = window();
  const std::vector<uint8_t> low = {0x00, 0x12, 0x00, 0x01};
  for (uint32_t k = 0; k < 4; ++k) expected[right - WINDOW - k] = low[k];
  for (uint32_t k = 4; k < 52; ++k) expected[right - WINDOW - k] = 0x11;
  expected[right - WINDOW - 52] = 0x00;
  harness_set_reg(ESI, SOURCE);
  harness_set_reg(EDI, right);
  harness_set_reg(EBX, 0x01010101u);
  ASSERT_TRUE(harness_call(MIRRORED_COPY_RUN_ADDRESS[53], 10));
  EXPECT_EQ(window(), expected);
  EXPECT_EQ(harness_reg(ESI), SOURCE + 60);
  EXPECT_EQ(harness_reg(EDI), right - 53);
  // The 14th sum: 10107EFFh + 01010101h, the carry of byte 52 kept inside.
  EXPECT_EQ(harness_reg(EDX), 0x11118000u);
}

// mirrored_copy_run_64 (the first routine of unit 27): 16 whole groups.
TEST_F(MirroredRunTest, CopyOf64MovesEsiBy68AndEdiBy64) {
  std::vector<uint8_t> pixels(64);
  for (uint32_t i = 0; i < 64; ++i) pixels[i] = static_cast<uint8_t>(i + 1);
  harness_plant32(SOURCE, 64u << 2);
  harness_plant_bytes(SOURCE + 4, pixels);
  harness_set_reg(ESI, SOURCE);
  harness_set_reg(EDI, RIGHT_END);
  harness_set_reg(EBX, 0);
  ASSERT_TRUE(harness_call(MIRRORED_COPY_RUN_ADDRESS[64], 10));
  for (uint32_t k = 0; k < 64; ++k) EXPECT_EQ(mem_read8(RIGHT_END - k), k + 1) << k;
  EXPECT_EQ(mem_read8(RIGHT_END - 64), GUARD);
  EXPECT_EQ(mem_read8(RIGHT_END + 1), GUARD);
  EXPECT_EQ(harness_reg(ESI), SOURCE + 68);
  EXPECT_EQ(harness_reg(EDI), RIGHT_END - 64);
  EXPECT_EQ(harness_reg(EDX), 0x403Fu);  // the last sum 403F3E3Dh shifted right by 16
}

}  // namespace
