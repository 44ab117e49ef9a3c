// The translation index and the shape every unit's entry function has.
#include "runtime/dispatch.h"
#include "support/guest_harness.h"
#include "translated/drivers/real_mode_shape.h"
#include "translated/index.h"

#include <gtest/gtest.h>

namespace {

TEST(TranslationIndex, HeaderAndRowsCoverTheCodeWithoutGaps) {
  const TranslationHeader& h = translation_index;
  EXPECT_EQ(h.initial_esp, 0x0055D140u);
  EXPECT_EQ(h.entry_eip, 0x0042CCF8u);
  ASSERT_EQ(h.unit_count, 48u);
  EXPECT_EQ(h.chunk_table[0].first, 0x00400003u);
  EXPECT_EQ(h.chunk_table[47].end, 0xFFFFFFFFu);
  for (uint32_t i = 0; i < h.unit_count; ++i) {
    EXPECT_LT(h.chunk_table[i].first, h.chunk_table[i].end) << i;
    if (i + 1 < h.unit_count) {
      EXPECT_EQ(h.chunk_table[i].end, h.chunk_table[i + 1].first) << i;
    }
  }
}

TEST(TranslationIndex, LookupEdges) {
  struct Case { uint32_t eip; int unit; };  // -1: no row
  const Case cases[] = {
      {0x00400003u, 0},  {0x00401400u, 0},  {0x00401401u, 1},  {0x00400002u, -1},
      {0x003FFFFFu, -1}, {0xFFFFFFFFu, -1}, {0x00000000u, -1}, {0x0043B2C9u, 47},
      {0xFFFFFFFEu, 47}, {0x0043A429u, 46}, {0x0043A42Au, 47}, {0x0042CCF8u, 34},
      {0x003FF000u, -1}, {0x003FF010u, -1},
  };
  for (const Case& c : cases) {
    const ChunkEntry* row = find_chunk(c.eip);
    const int unit = row ? static_cast<int>(row - translation_index.chunk_table) : -1;
    EXPECT_EQ(unit, c.unit) << std::hex << c.eip;
  }
  // Every row is found at its first and last address.
  for (uint32_t i = 0; i < 48; ++i) {
    const ChunkEntry& r = translation_index.chunk_table[i];
    EXPECT_EQ(find_chunk(r.first), &r);
    EXPECT_EQ(find_chunk(r.end - 1), &r);
  }
}

class UnitShape : public ::testing::Test {
 protected:
  void SetUp() override { harness_reset(); }
};

// An address inside each unit that has no entry. 0043B2C9h lies past unit
// 47's highest entry; for the others the last byte of the range stands in
// until the unit's translation gives it a case.
uint32_t non_entry_of(uint32_t unit) {
  return unit == 47 ? 0x0043B2C9u : translation_index.chunk_table[unit].end - 1;
}

TEST_F(UnitShape, EveryUnitAnswersOutsideStopAndMiss) {
  for (uint32_t i = 0; i < 48; ++i) {
    const ChunkEntry& r = translation_index.chunk_table[i];
    SCOPED_TRACE(testing::Message() << "unit " << i);
    g_cpu.stop_flag.store(0);
    EXPECT_EQ(r.entry(r.first - 1), r.first - 1);
    if (i < 47) {
      EXPECT_EQ(r.entry(r.end), r.end);
    }
    EXPECT_EQ(r.entry(0x003FF000u), 0x003FF000u);

    const uint32_t miss = non_entry_of(i);
    g_cpu.last_fault = 0;
    EXPECT_EQ(r.entry(miss), NO_TRANSLATION);
    EXPECT_EQ(g_cpu.last_fault, miss);

    // With the stop flag set the unit returns the address it was entered at.
    g_cpu.stop_flag.store(1);
    g_cpu.last_fault = 0;
    EXPECT_EQ(r.entry(miss), miss);
    EXPECT_EQ(g_cpu.last_fault, 0u);
  }
  g_cpu.stop_flag.store(0);
}

TEST_F(UnitShape, DispatchEndsOnMissingTranslationAndUnmappedAddress) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(dispatch_step(0x0043B2C9u), testing::ExitedWithCode(1),
              "FATAL: no recompiled code for address 0043B2C9 \\(chunk 0043A42A-FFFFFFFF entered at 0043B2C9\\)");
  EXPECT_EXIT(dispatch_step(0x00300000u), testing::ExitedWithCode(1), "FATAL: jump to unmapped address 00300000");
}

// A small real-mode driver: 0000h loops back on itself until the stop flag,
// 0010h returns with IRET, 0020h chains through a stored vector.
REAL_MODE_DRIVER(test_driver_entry)
  case 0x0000:
    g_cpu.regs[ECX] += 1;
    RM_JUMP_BACK(0x0000u);
  case 0x0010:
    return rm_iret();
  case 0x0020:
    return rm_far_transfer(mem_read16(0x90000 + 0x30 + 2), mem_read16(0x90000 + 0x30), 1);
REAL_MODE_DRIVER_END

TEST_F(UnitShape, RealModeShape) {
  // Stop flag set on entry: runs to its first backward transfer.
  g_cpu.stop_flag.store(1);
  g_cpu.regs[ECX] = 0;
  EXPECT_EQ(test_driver_entry(0x0000), 0x0000u);
  EXPECT_EQ(g_cpu.regs[ECX], 1u);
  g_cpu.stop_flag.store(0);

  // Every miss is NO_TRANSLATION, inside or outside the code.
  EXPECT_EQ(test_driver_entry(0x0005), NO_TRANSLATION);
  EXPECT_EQ(g_cpu.last_fault, 0x0005u);
  EXPECT_EQ(test_driver_entry(0xFFFF), NO_TRANSLATION);

  // IRET: IP, CS, FLAGS from the stack.
  real_mode = 1;
  load_segment(SEG_SS, 0x1F00);
  g_cpu.regs[ESP] = 0x0FF0;
  guest_push16(0x0001);  // FLAGS: CF
  guest_push16(0x1234);
  guest_push16(0x0056);
  EXPECT_EQ(test_driver_entry(0x0010), FAR_TRANSFER);
  EXPECT_EQ(g_cpu.far_cs, 0x1234u);
  EXPECT_EQ(g_cpu.far_ip, 0x0056u);
  EXPECT_EQ(g_cpu.far_chain, 0u);
  EXPECT_EQ(g_cpu.regs[ESP], 0x0FF0u);
  EXPECT_EQ(materialize_eflags() & 1, 1u);

  mem_write32(0x90030, 0xF000FF53u);
  EXPECT_EQ(test_driver_entry(0x0020), FAR_TRANSFER);
  EXPECT_EQ(g_cpu.far_cs, 0xF000u);
  EXPECT_EQ(g_cpu.far_ip, 0xFF53u);
  EXPECT_EQ(g_cpu.far_chain, 1u);
  real_mode = 0;
}

}  // namespace
