// Run-time library routines against the runtime's own DOS and DPMI services
// (no interrupt intercepted): heap areas and the close of a handle.
#include "tests/translated/rtl_fixture.h"

#include "runtime/dpmi.h"

using namespace rtl;

namespace {

constexpr uint32_t REQUEST_BLOCK = 0x0043594Fu;
constexpr uint32_t CLOSE_HANDLE = 0x00435E6Cu;
constexpr uint32_t DOS_RESERVE = 0x0055AD28u;

class RtlServices : public RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    saved_top = extended_memory_top;
  }
  void TearDown() override {
    extended_memory_top = saved_top;
    RtlTest::TearDown();
  }
  uint32_t saved_top = 0;
};

TEST_F(RtlServices, HeapAreaFromDpmiCarriesItsHandle) {
  const uint32_t base = extended_block_base(extended_memory_top);
  harness_set_reg(EAX, 0x3000);
  call(REQUEST_BLOCK);
  EXPECT_EQ(harness_reg(EAX), base + 8);
  EXPECT_EQ(mem_read32(base), base) << "the runtime's handle is the block's address";
  EXPECT_EQ(mem_read32(base + 4), 0u);
  EXPECT_EQ(mem_read32(base + 8), 0x3000u - 8);
}

TEST_F(RtlServices, HeapAreaFromDosWhenDpmiHasNoRoom) {
  constexpr uint32_t size = 0x2800;
  // Too little room for a page-aligned DPMI block; enough for a one-paragraph
  // reserve and the area from DOS.
  extended_memory_top = EXTENDED_MEMORY_END - size - 16;
  harness_plant32(DOS_RESERVE, 0);
  harness_set_reg(EAX, size);
  call(REQUEST_BLOCK);
  const uint32_t area = EXTENDED_MEMORY_END - size;
  ASSERT_EQ(harness_reg(EAX), area + 8);
  EXPECT_NE(mem_read32(area + 4), 0u) << "the DOS selector of the area";
  EXPECT_EQ(mem_read32(area + 8), size - 8);

  // Nothing left at all: 0.
  harness_set_reg(EAX, size);
  call(REQUEST_BLOCK);
  EXPECT_EQ(harness_reg(EAX), 0u);
}

TEST_F(RtlServices, ClosingAHandleLeavesTheClosedMode) {
  constexpr uint32_t table = 0x00606000u;
  harness_plant32(0x00545404u, 8);
  harness_plant32(0x00545458u, table);
  harness_plant32(table + 4 * 5, 0x6001);
  harness_set_reg(EAX, 5);
  call(CLOSE_HANDLE);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(mem_read32(table + 4 * 5), 0x4000u);
}

}  // namespace
