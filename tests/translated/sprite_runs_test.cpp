// The left-to-right run routines: fill_run_<n> against memset and copy_run_<n>
// against memcpy (and the per-group colour offset), for every length and
// destination alignment, called through the dispatch loop.
#include "support/guest_harness.h"
#include "tests/translated/sprite_run_table.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t DESTINATION = 0x00200000u;  // a 64-byte window with guards around it
constexpr uint32_t SOURCE = 0x00210000u;       // token + pixel bytes
constexpr uint8_t GUARD = 0xA5;

class SpriteRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { harness_reset(); }
  void SetUp() override {
    std::memset(guest_ptr(DESTINATION - 16), GUARD, 128);
    harness_set_reg(EAX, 0x11111111u);
    harness_set_reg(ECX, 0x22222222u);
    harness_set_reg(EBP, 0x33333333u);
    esp_ = harness_reg(ESP);
  }
  static std::vector<uint8_t> window() {
    return std::vector<uint8_t>(guest_ptr(DESTINATION - 16), guest_ptr(DESTINATION - 16) + 128);
  }
  void expect_kept_registers() {
    EXPECT_EQ(harness_reg(EAX), 0x11111111u);
    EXPECT_EQ(harness_reg(ECX), 0x22222222u);
    EXPECT_EQ(harness_reg(EBP), 0x33333333u);
    EXPECT_EQ(harness_reg(ESP), esp_);
  }
  uint32_t esp_ = 0;
};

// Every member, every alignment, against memset with a colour of four equal
// bytes; nothing outside the run is touched, only EDI moves.
TEST_F(SpriteRunTest, FillEveryLengthAndAlignmentMatchesMemset) {
  for (uint32_t n = 1; n <= 64; ++n) {
    for (uint32_t align = 0; align < 4; ++align) {
      SCOPED_TRACE(testing::Message() << "fill_run_" << n << " at alignment " << align);
      SetUp();
      std::vector<uint8_t> expected = window();
      std::memset(expected.data() + 16 + align, 0x5C, n);
      harness_set_reg(EDI, DESTINATION + align);
      harness_set_reg(EDX, 0x5C5C5C5Cu);
      harness_set_reg(EBX, 0x44444444u);
      harness_set_reg(ESI, 0x55555555u);
      ASSERT_TRUE(harness_call(FILL_RUN_ADDRESS[n], 100));
      EXPECT_EQ(window(), expected);
      EXPECT_EQ(harness_reg(EDI), DESTINATION + align + n);
      EXPECT_EQ(harness_reg(EDX), 0x5C5C5C5Cu);
      EXPECT_EQ(harness_reg(EBX), 0x44444444u);
      EXPECT_EQ(harness_reg(ESI), 0x55555555u);
      expect_kept_registers();
    }
  }
}

// With four different colour bytes the store pattern shows: single bytes are
// DL, the word tail is DX, the dwords go to EDI + 4q of the aligned part.
TEST_F(SpriteRunTest, FillStorePatternsWithDistinctColourBytes) {
  struct Case {
    uint32_t n, align;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {1, 1, {0x11}},
      {3, 2, {0x11, 0x22, 0x11}},
      // one byte, then four dwords from EDI + 1 through fill_run_16
      {17, 1, {0x11, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44}},
      // one byte (EDI = 3 mod 4), then six aligned dwords and a word
      {27, 3, {0x11, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11,
               0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22}},
      // three bytes (EDI = 1 mod 4), then six aligned dwords
      {27, 1, {0x11, 0x11, 0x11, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33,
               0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill_run_" << c.n << " at alignment " << c.align);
    SetUp();
    std::vector<uint8_t> expected = window();
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + 16 + c.align);
    harness_set_reg(EDI, DESTINATION + c.align);
    harness_set_reg(EDX, 0x44332211u);
    ASSERT_TRUE(harness_call(FILL_RUN_ADDRESS[c.n], 100));
    EXPECT_EQ(window(), expected);
    EXPECT_EQ(harness_reg(EDI), DESTINATION + c.align + c.n);
  }

  // Every member at every alignment: DL bytes while EDI is unaligned (members
  // of 17 and more, down to fill_run_16), then the dwords from EDI, the word
  // DX, DL last. Alignments 4 to 7: a multiple of 4 that is no multiple of 8
  // counts as aligned.
  const uint8_t pattern[4] = {0x11, 0x22, 0x33, 0x44};
  for (uint32_t n = 1; n <= 64; ++n) {
    for (uint32_t align = 0; align < 8; ++align) {
      SCOPED_TRACE(testing::Message() << "fill_run_" << n << " at alignment " << align);
      SetUp();
      std::vector<uint8_t> run;
      uint32_t left = n, at = align;
      for (; left > 16 && at % 4 != 0; --left, ++at) run.push_back(0x11);
      for (uint32_t q = 0; q < left / 4; ++q) run.insert(run.end(), std::begin(pattern), std::end(pattern));
      if ((left & 3) >= 2) run.insert(run.end(), {0x11, 0x22});
      if (left & 1) run.push_back(0x11);
      std::vector<uint8_t> expected = window();
      std::copy(run.begin(), run.end(), expected.begin() + 16 + align);
      harness_set_reg(EDI, DESTINATION + align);
      harness_set_reg(EDX, 0x44332211u);
      ASSERT_TRUE(harness_call(FILL_RUN_ADDRESS[n], 100));
      EXPECT_EQ(window(), expected);
    }
  }
}

// fill_run_28 on an unaligned EDI stores one byte and leaves unit 30 for
// fill_run_27 in unit 29.
TEST_F(SpriteRunTest, LongFillByteStepLeavesForTheShorterMember) {
  harness_set_reg(EDI, DESTINATION + 1);
  harness_set_reg(EDX, 0x77777777u);
  EXPECT_EQ(chunk_425908(FILL_RUN_ADDRESS[28]), FILL_RUN_ADDRESS[27]);
  EXPECT_EQ(mem_read8(DESTINATION + 1), 0x77u);
  EXPECT_EQ(mem_read8(DESTINATION + 2), GUARD);
  EXPECT_EQ(harness_reg(EDI), DESTINATION + 2);
}

// Host reference of a literal run: groups of four source bytes plus the
// colour offset, each group one 32-bit sum.
std::vector<uint8_t> copy_reference(const std::vector<uint8_t>& pixels, uint32_t n, uint32_t offset) {
  std::vector<uint8_t> out(n);
  for (uint32_t k = 0; k < n; k += 4) {
    uint32_t group = 0;
    std::memcpy(&group, pixels.data() + k, 4);
    group += offset;
    std::memcpy(out.data() + k, &group, std::min(4u, n - k));
  }
  return out;
}

// Every copy member, every destination alignment: with offset 0 it is memcpy
// of the n pixels; with an offset every group is one 32-bit sum. ESI moves
// past the token and the padded pixels, EDI by n, EAX/EBX/ECX/EBP kept. EDX
// is scratch: whatever it holds on entry, and whatever the last whole group
// left in it, the pixels of the last partial group are their own sums only
// (pattern 1: whole groups of odd pixels, a partial group of even ones;
// pattern 2: whole groups of pixels from C1h up, a partial group from 01h
// up, so that bit 7 of each pixel of the last whole group differs from that
// of the pixel at its place in the partial group).
TEST_F(SpriteRunTest, CopyEveryLengthAndAlignmentMatchesReference) {
  for (uint32_t n = 1; n <= 64; ++n) {
    for (uint32_t pattern = 0; pattern < 3; ++pattern) {
      std::vector<uint8_t> pixels(68);
      for (uint32_t i = 0; i < pixels.size(); ++i) {
        const bool whole = i < n / 4 * 4;
        pixels[i] = static_cast<uint8_t>(pattern == 0   ? 0xF0 + i * 7
                                         : pattern == 1 ? (whole ? 0x35 : 0x36) + i * 6
                                                        : (whole ? 0xC1 : 0x01) + i);
      }
      harness_plant32(SOURCE, n << 2);
      harness_plant_bytes(SOURCE + 4, pixels);
      for (uint32_t offset : {0u, 0x01020380u, 0x01010101u}) {
        for (uint32_t align = 0; align < 4; ++align) {
          SCOPED_TRACE(testing::Message() << "copy_run_" << n << " pattern " << pattern << " at alignment " << align
                                          << " offset " << offset);
          SetUp();
          harness_set_reg(EDX, 0xFFFFFFFFu);
          std::vector<uint8_t> expected = window();
          if (offset == 0) {
            std::memcpy(expected.data() + 16 + align, pixels.data(), n);
          } else {
            const std::vector<uint8_t> sum = copy_reference(pixels, n, offset);
            std::copy(sum.begin(), sum.end(), expected.begin() + 16 + align);
          }
          harness_set_reg(ESI, SOURCE);
          harness_set_reg(EDI, DESTINATION + align);
          harness_set_reg(EBX, offset);
          ASSERT_TRUE(harness_call(COPY_RUN_ADDRESS[n], 100));
          EXPECT_EQ(window(), expected);
          EXPECT_EQ(harness_reg(ESI), SOURCE + 4 + 4 * ((n + 3) / 4));
          EXPECT_EQ(harness_reg(EDI), DESTINATION + align + n);
          EXPECT_EQ(harness_reg(EBX), offset);
          expect_kept_registers();
        }
      }
    }
  }
}

// The carry runs from a pixel into the next pixel of its group and is lost
// at the end of the group; copy_run_1 adds BL to its one byte only.
TEST_F(SpriteRunTest, CopyCarryStaysInsideItsGroup) {
  struct Case {
    uint32_t n;
    std::vector<uint8_t> source;
    uint32_t offset;
    std::vector<uint8_t> stored;
  };
  const std::vector<Case> cases = {
      {2, {0xFF, 0x10}, 0x01010101u, {0x00, 0x12}},
      {43, std::vector<uint8_t>(44, 0xFF), 0x00000001u, {}},  // filled in below
      {1, {0xFF}, 0x00000001u, {0x00}},
      {3, {0xFF, 0xFF, 0xFF, 0x77}, 0x00000001u, {0x00, 0x00, 0x00}},
  };
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << "copy_run_" << c.n);
    if (c.stored.empty()) {
      // every group FFFFFFFFh + 1: all zero, no carry into the next group
      c.stored.assign(43, 0x00);
    }
    SetUp();
    harness_plant32(SOURCE, c.n << 2);
    std::vector<uint8_t> padded = c.source;
    padded.resize(68, 0xEE);
    harness_plant_bytes(SOURCE + 4, padded);
    std::vector<uint8_t> expected = window();
    std::copy(c.stored.begin(), c.stored.end(), expected.begin() + 16);
    harness_set_reg(ESI, SOURCE);
    harness_set_reg(EDI, DESTINATION);
    harness_set_reg(EBX, c.offset);
    ASSERT_TRUE(harness_call(COPY_RUN_ADDRESS[c.n], 100));
    EXPECT_EQ(window(), expected);
  }
}

// Host reference of a mirrored literal run: each group of four source bytes
// (padding included) plus the offset as one 32-bit sum, source byte i stored
// at EDI - i; `edx` is the value EDX has on entry and gets the value it has
// on return (the last sum, shifted by 16 when its group stores a third byte;
// for one pixel an 8-bit sum in DL).
std::vector<uint8_t> mirrored_copy_reference(const std::vector<uint8_t>& padded, uint32_t n, uint32_t offset,
                                             uint32_t* edx) {
  std::vector<uint8_t> out(n);  // out[i]: the byte stored at EDI - i
  if (n == 1) {
    out[0] = static_cast<uint8_t>(padded[0] + offset);
    *edx = (*edx & 0xFFFFFF00u) | out[0];
    return out;
  }
  for (uint32_t g = 0; 4 * g < n; ++g) {
    uint32_t group = 0;
    std::memcpy(&group, padded.data() + 4 * g, 4);
    group += offset;
    for (uint32_t j = 0; j < 4 && 4 * g + j < n; ++j) out[4 * g + j] = static_cast<uint8_t>(group >> (8 * j));
    *edx = n - 4 * g >= 3 ? group >> 16 : group;
  }
  return out;
}

// mirrored_copy_run_1 ... _51 (units 24 and 25): every length, every
// destination alignment, several offsets and pixel patterns, against the
// host reference; guards around the run stay, ESI steps past the padded
// pixels, EDI down by n, EAX/EBX/ECX/EBP kept.
TEST_F(SpriteRunTest, MirroredCopyEveryLengthMatchesTheReference) {
  const uint32_t offsets[] = {0u, 0x10101010u, 0x01020380u, 0xFFFFFFFFu};
  for (uint32_t n = 1; n <= 51; ++n) {
    for (uint32_t pattern = 0; pattern < 3; ++pattern) {
      std::vector<uint8_t> padded(52);
      for (uint32_t i = 0; i < padded.size(); ++i) {
        padded[i] = static_cast<uint8_t>(pattern == 0 ? 0xF0 + i * 7 : pattern == 1 ? 0xFF : i * 37 + n);
      }
      harness_plant32(SOURCE, n << 2);
      harness_plant_bytes(SOURCE + 4, padded);
      for (uint32_t offset : offsets) {
        for (uint32_t align = 0; align < 4; ++align) {
          SCOPED_TRACE(testing::Message() << "mirrored_copy_run_" << n << " pattern " << pattern << " offset "
                                          << std::hex << offset << " alignment " << align);
          SetUp();
          const uint32_t edi = DESTINATION + 64 + align;
          uint32_t edx = 0x5A5B5C5Du;
          const std::vector<uint8_t> stored = mirrored_copy_reference(padded, n, offset, &edx);
          std::vector<uint8_t> expected = window();
          for (uint32_t i = 0; i < n; ++i) expected[edi - i - (DESTINATION - 16)] = stored[i];
          harness_set_reg(ESI, SOURCE);
          harness_set_reg(EDI, edi);
          harness_set_reg(EBX, offset);
          harness_set_reg(EDX, 0x5A5B5C5Du);
          ASSERT_TRUE(harness_call(MIRRORED_COPY_RUN_ADDRESS[n], 100));
          EXPECT_EQ(window(), expected);
          EXPECT_EQ(harness_reg(ESI), SOURCE + 4 + 4 * ((n + 3) / 4));
          EXPECT_EQ(harness_reg(EDI), edi - n);
          EXPECT_EQ(harness_reg(EDX), edx);
          EXPECT_EQ(harness_reg(EBX), offset);
          expect_kept_registers();
        }
      }
    }
  }
}

// The worked runs: length 5 right to left, the carries of length 4 staying
// inside the dword, and the one-pixel member's 8-bit sum.
TEST_F(SpriteRunTest, MirroredCopyWorkedRuns) {
  struct Case {
    uint32_t n;
    std::vector<uint8_t> source;  // padded
    uint32_t offset;
    std::vector<uint8_t> stored;  // at EDI, EDI - 1, ...
    uint32_t edx;
  };
  const std::vector<Case> cases = {
      {5, {0x01, 0x02, 0x03, 0x04, 0x05, 0x00, 0x00, 0x00}, 0x10101010u, {0x11, 0x12, 0x13, 0x14, 0x15},
       0x10101015u},
      {4, {0xFF, 0x01, 0xF0, 0x20}, 0x10101010u, {0x0F, 0x12, 0x00, 0x31}, 0x00003100u},
      {1, {0xFF, 0x77, 0x77, 0x77}, 0x12345610u, {0x0F}, 0xABCDEF0Fu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mirrored_copy_run_" << c.n);
    SetUp();
    harness_plant32(SOURCE, c.n << 2);
    harness_plant_bytes(SOURCE + 4, c.source);
    std::vector<uint8_t> expected = window();
    for (uint32_t i = 0; i < c.n; ++i) expected[16 + 40 - i] = c.stored[i];
    harness_set_reg(ESI, SOURCE);
    harness_set_reg(EDI, DESTINATION + 40);
    harness_set_reg(EBX, c.offset);
    harness_set_reg(EDX, 0xABCDEF01u);
    ASSERT_TRUE(harness_call(MIRRORED_COPY_RUN_ADDRESS[c.n], 100));
    EXPECT_EQ(window(), expected);
    EXPECT_EQ(harness_reg(EDX), c.edx);
    EXPECT_EQ(harness_reg(ESI), SOURCE + 4 + 4 * ((c.n + 3) / 4));
    EXPECT_EQ(harness_reg(EDI), DESTINATION + 40 - c.n);
  }
}

}  // namespace
