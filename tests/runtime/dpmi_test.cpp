// DPMI host services through INT 31h in the guest: descriptors and their
// images, DOS and extended memory, vectors, and the real-mode calls with
// and without a driver behind them.
#include "runtime/bios.h"
#include "runtime/dpmi.h"
#include "runtime/log.h"
#include "tests/runtime/int_call.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdlib>

namespace {

// Each test drives one or more INT 31h functions by loading guest registers, raising the interrupt
// and then checking carry, AX, the descriptor table, guest memory and the exact log text. The
// fixture resets the guest before each test. Its helpers rewrite EAX and set CF, so other
// registers carry over from one call to the next unless the function answers in them. For the
// real-mode calls, plant_structure fills a register block in guest memory and fake_driver stands
// in behind the runtime hook. The driver's records and its answer switch are globals, so a test
// that depends on them sets them first.
constexpr uint32_t CF = 0x0001;
constexpr uint32_t ARITH_FLAGS = 0x08D5;
constexpr uint32_t STRUCTURE = 0x00010000u;  // real-mode call structure (ES = flat data)

class DpmiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int_call_reset();
    // Functions that take a buffer or structure at ES:EDI see a flat segment with base 0, so the
    // tests can use the EDI value directly as a guest memory address.
    load_segment(SEG_ES, DATA_SELECTOR);
  }
  // INT 31h with AX = function; CF comes in set to show that it is cleared.
  void dpmi(uint32_t function) {
    // The whole of EAX is replaced, so an answer in AX has to be read before the next call.
    harness_set_reg(EAX, function);
    harness_set_flags(harness_flags() | CF);
    int_call(0x31);
  }
  // Returns what the call wrote to stderr. Comparing with an empty string therefore proves that
  // nothing at all was logged.
  std::string dpmi_logged(uint32_t function) {
    ::testing::internal::CaptureStderr();
    dpmi(function);
    return ::testing::internal::GetCapturedStderr();
  }
  // Yields the masked bit, 0 or 1, so results are compared with 0u or CF and not with a bool.
  uint32_t cf() { return harness_flags() & CF; }
  uint32_t ax() { return harness_reg(EAX) & 0xFFFF; }
};

// ---- Descriptors -------------------------------------------------------------

TEST_F(DpmiTest, AllocateOneOrARunOfConsecutiveDescriptors) {
  harness_set_reg(ECX, 0);  // 0 counts as 1
  dpmi(0x0000);
  EXPECT_EQ(cf(), 0u);
  // A selector is index * 8 + 7, the low three bits being the table bit and privilege level 3: 5 *
  // 8 + 7 = 2Fh. Shifting a selector right by 3 gives the index back.
  EXPECT_EQ(ax(), 0x002Fu);  // index 5
  EXPECT_EQ(g_descriptors[5].base, 0u);
  EXPECT_EQ(g_descriptors[5].limit, 0xFFFFFFFFu);
  EXPECT_EQ(g_descriptors[5].present, 1u);

  harness_set_reg(ECX, 1);
  dpmi(0x0000);
  EXPECT_EQ(ax(), 0x0037u);
  dpmi(0x0000);
  EXPECT_EQ(ax(), 0x003Fu);
  // 37h is 6 * 8 + 7. Index 7 (3Fh) stays allocated, which keeps the hole exactly one entry wide.
  harness_set_reg(EBX, 0x0037);  // leave a one-entry hole at index 6
  dpmi(0x0001);
  EXPECT_EQ(g_descriptors[6].present, 0u);

  // Three consecutive ones do not fit into the hole, nor before the BIOS data
  // area's index 8: they start at index 9.
  harness_set_reg(ECX, 3);
  dpmi(0x0000);
  EXPECT_EQ(cf(), 0u);
  const uint32_t first = ax();
  EXPECT_EQ(first, 0x004Fu);
  // The distance between neighbouring selectors is asked from the host, as a guest program would
  // do, and then used to walk the run just allocated.
  dpmi(0x0003);
  const uint32_t step = ax();
  for (uint32_t k = 0; k < 3; ++k) EXPECT_TRUE(selector_valid(first + k * step)) << k;
  EXPECT_EQ(g_descriptors[6].present, 0u);

  harness_set_reg(ECX, 1);  // a single one takes the hole
  dpmi(0x0000);
  EXPECT_EQ(ax(), 0x0037u);
}

TEST_F(DpmiTest, NoRunOfFreeDescriptorsFailsWith8011AndChangesNothing) {
  // Marking every second entry leaves no two free neighbours, so a request for two must fail
  // although many single entries are free.
  for (int i = FIRST_FREE_DESCRIPTOR; i < DESCRIPTOR_COUNT; i += 2) g_descriptors[i].present = 1;
  // std::to_array copies the table, so the later comparison is against the state before the call.
  const auto before = std::to_array(g_descriptors);
  harness_set_reg(ECX, 2);
  dpmi(0x0000);
  EXPECT_EQ(cf(), CF);
  EXPECT_EQ(ax(), 0x8011u);
  for (int i = 0; i < DESCRIPTOR_COUNT; ++i) EXPECT_EQ(g_descriptors[i].present, before[i].present) << i;

  // The run may end at the last entry, 511.
  g_descriptors[511].present = 0;
  // ECX still holds 2. Entries 510 and 511 are now the one free pair, which catches a search that
  // stops one entry short of the table's end.
  dpmi(0x0000);
  EXPECT_EQ(cf(), 0u);
  EXPECT_EQ(ax(), 510u * 8 + 7);
}

// Unlike a run, which is refused with 8011h, a single descriptor that cannot be had ends the
// process. EXPECT_EXIT runs the call in a child process, so the test program itself goes on.
TEST_F(DpmiTest, OutOfDescriptorsIsFatalForASingleOne) {
  for (int i = FIRST_FREE_DESCRIPTOR; i < DESCRIPTOR_COUNT; ++i) g_descriptors[i].present = 1;
  harness_set_reg(ECX, 1);
  EXPECT_EXIT(dpmi(0x0000), ::testing::ExitedWithCode(1), "FATAL: out of descriptors");
}

TEST_F(DpmiTest, FreeOnlyAllocatedValidSelectors) {
  // 17h is index 2 and 27h below is index 4. Freeing a built-in descriptor leaves it in place, and
  // the call on index 2 is seen to report success.
  harness_set_reg(EBX, 0x0017);  // built in: stays
  dpmi(0x0001);
  EXPECT_EQ(g_descriptors[2].present, 1u);
  EXPECT_EQ(cf(), 0u);
  harness_set_reg(EBX, 0x0027);
  dpmi(0x0001);
  EXPECT_EQ(g_descriptors[4].present, 1u);

  // The descriptor made for a real-mode segment covers its 64 KB: base 1234h * 16 = 12340h, limit
  // FFFFh.
  harness_set_reg(EBX, 0x1234);  // segment 1234h
  dpmi(0x0002);
  const uint32_t selector = ax();
  EXPECT_EQ(g_descriptors[selector >> 3].base, 0x12340u);
  EXPECT_EQ(g_descriptors[selector >> 3].limit, 0xFFFFu);
  dpmi(0x0002);
  EXPECT_NE(ax(), selector);  // a new one at every call
  // FS is loaded before the free to show that the base cached in the segment register outlives the
  // descriptor.
  load_segment(SEG_FS, static_cast<uint16_t>(selector));
  harness_set_reg(EBX, selector);
  dpmi(0x0001);
  EXPECT_FALSE(selector_valid(selector));
  EXPECT_EQ(g_cpu.seg_base[SEG_FS], 0x12340u);  // not reloaded
}

TEST_F(DpmiTest, BaseLimitAndAliasWithSegmentRegisterReload) {
  harness_set_reg(ECX, 1);
  dpmi(0x0000);
  const uint32_t selector = ax();
  // ES and GS hold the selector about to change while FS and DS hold another one. A base change
  // must reach the first two and leave the others alone.
  load_segment(SEG_ES, static_cast<uint16_t>(selector));
  load_segment(SEG_GS, static_cast<uint16_t>(selector));
  load_segment(SEG_FS, DATA_SELECTOR);

  harness_set_reg(EBX, selector);
  // The base is CX:DX, here 0012:3450 for 00123450h. The FFFFh in the upper halves shows that they
  // are ignored.
  harness_set_reg(ECX, 0xFFFF0012);
  harness_set_reg(EDX, 0xFFFF3450);
  dpmi(0x0007);
  EXPECT_EQ(g_descriptors[selector >> 3].base, 0x00123450u);
  EXPECT_EQ(g_cpu.seg_base[SEG_ES], 0x00123450u);
  EXPECT_EQ(g_cpu.seg_base[SEG_GS], 0x00123450u);
  EXPECT_EQ(g_cpu.seg_base[SEG_FS], 0u);
  EXPECT_EQ(g_cpu.seg_base[SEG_DS], 0u);

  // The limit is passed the same way, 0001:FFFF for 1FFFFh.
  harness_set_reg(ECX, 0x0001);
  harness_set_reg(EDX, 0xFFFF);
  dpmi(0x0008);
  EXPECT_EQ(g_descriptors[selector >> 3].limit, 0x0001FFFFu);

  // Cleared first, so that the values read afterwards can only come from the call.
  harness_set_reg(ECX, 0);
  harness_set_reg(EDX, 0);
  dpmi(0x0006);
  EXPECT_EQ(harness_reg(ECX) & 0xFFFF, 0x0012u);
  EXPECT_EQ(harness_reg(EDX) & 0xFFFF, 0x3450u);

  // The alias is a second selector with the same base and limit as the one in EBX.
  dpmi(0x000A);
  const uint32_t alias = ax();
  EXPECT_NE(alias, selector);
  EXPECT_EQ(g_descriptors[alias >> 3].base, 0x00123450u);
  EXPECT_EQ(g_descriptors[alias >> 3].limit, 0x0001FFFFu);

  // Not valid: 0006h answers 0, 0007h still reloads the registers holding it.
  g_cpu.seg_sel[SEG_FS] = 0x01FF;
  // A base that no descriptor supplies. It makes the reload visible, since 0007h has to turn it
  // into 0 although selector 1FFh (index 63) is not valid.
  g_cpu.seg_base[SEG_FS] = 0x5555;
  harness_set_reg(EBX, 0x01FF);
  harness_set_reg(ECX, 0x7777);
  harness_set_reg(EDX, 0x7777);
  dpmi(0x0006);
  EXPECT_EQ(harness_reg(ECX) & 0xFFFF, 0u);
  EXPECT_EQ(harness_reg(EDX) & 0xFFFF, 0u);
  dpmi(0x0007);
  EXPECT_EQ(g_cpu.seg_base[SEG_FS], 0u);
  dpmi(0x000A);
  // An alias of an invalid selector still gets a descriptor, with the full 4 GB limit.
  EXPECT_EQ(g_descriptors[ax() >> 3].limit, 0xFFFFFFFFu);
}

// One descriptor with its 8-byte x86 image: limit bits 0-15 in bytes 0-1, base bits 0-23 in bytes
// 2-4, access rights in byte 5, limit bits 16-19 with the flags in byte 6, base bits 24-31 in byte
// 7.
struct ImageCase {
  uint32_t base, limit;
  std::array<uint8_t, 8> image;
  uint32_t limit_back;  // page granularity drops the low 12 bits
};

TEST_F(DpmiTest, DescriptorImagesWrittenAndReadBack) {
  // The limit field has 20 bits. Up to FFFFFh it is stored in bytes (flags 4), above that in 4 KB
  // pages (flags C). In the last case 123456h >> 12 = 123h is stored, and reading it back gives
  // 123h * 1000h + FFFh = 123FFFh.
  const ImageCase cases[] = {
      {0x00123450u, 0x0000FFFFu, {0xFF, 0xFF, 0x50, 0x34, 0x12, 0xF2, 0x40, 0x00}, 0x0000FFFFu},
      {0x8F000000u, 0x000FFFFFu, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0xF2, 0x4F, 0x8F}, 0x000FFFFFu},
      {0x12345678u, 0xFFFFFFFFu, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0xF2, 0xCF, 0x12}, 0xFFFFFFFFu},
      {0x00000000u, 0x00123456u, {0x23, 0x01, 0x00, 0x00, 0x00, 0xF2, 0xC0, 0x00}, 0x00123FFFu},
  };
  harness_set_reg(ECX, 1);
  dpmi(0x0000);
  const uint32_t selector = ax();
  for (const ImageCase& c : cases) {
    g_descriptors[selector >> 3].base = c.base;
    g_descriptors[selector >> 3].limit = c.limit;
    harness_set_reg(EBX, selector);
    harness_set_reg(EDI, 0x4100);
    dpmi(0x000B);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem_read8(0x4100 + i), c.image[i]) << std::hex << c.limit << " " << i;

    // Base and limit are wiped, so 000Ch has to rebuild both from the image that 000Bh left at
    // 4100h.
    g_descriptors[selector >> 3] = SegmentDescriptor{0, 0, 1};
    dpmi(0x000C);
    EXPECT_EQ(g_descriptors[selector >> 3].base, c.base);
    EXPECT_EQ(g_descriptors[selector >> 3].limit, c.limit_back);
  }

  // The last case left the descriptor's base at 0, so DS starts with base 0. The check below
  // relies on this to tell a stale cached base from a reloaded one.
  load_segment(SEG_DS, static_cast<uint16_t>(selector));
  // Decodes to limit 1000h and base 20000h. The access byte is 0 here, and base and limit are
  // taken all the same.
  harness_plant_bytes(0x4100, {0x00, 0x10, 0x00, 0x00, 0x02, 0x00, 0x40, 0x00});
  dpmi(0x000C);  // segment registers are not reloaded
  EXPECT_EQ(g_descriptors[selector >> 3].base, 0x00020000u);
  EXPECT_EQ(g_descriptors[selector >> 3].limit, 0x1000u);
  EXPECT_EQ(g_cpu.seg_base[SEG_DS], 0u);

  harness_set_reg(EBX, 0x0107);  // not valid
  dpmi(0x000B);
  // The image for an invalid selector has base 0 and limit FFFFFh in bytes, not the 4 GB limit
  // that 000Ah gives in that case.
  const std::array<uint8_t, 8> invalid = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0xF2, 0x4F, 0x00};
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem_read8(0x4100 + i), invalid[i]) << i;
}

// ---- Memory ------------------------------------------------------------------

TEST_F(DpmiTest, DosMemoryUpToTheEnvironmentBlock) {
  // Sizes are in 16-byte paragraphs. From 20000h up to 8E000h there are 6E000h bytes, or 6E00h
  // paragraphs. A failed request reports that largest size in BX and leaves the top where it was.
  harness_set_reg(EBX, 0x6E01);  // one paragraph too many
  dpmi(0x0100);
  EXPECT_EQ(cf(), CF);
  EXPECT_EQ(ax(), 0x0008u);
  EXPECT_EQ(harness_reg(EBX), 0x6E00u);
  EXPECT_EQ(dos_memory_top, 0x00020000u);

  harness_set_reg(EBX, 0x6E00);
  EXPECT_EQ(dpmi_logged(0x0100), "DPMI alloc DOS mem 450560 bytes at 20000\n");
  EXPECT_EQ(cf(), 0u);
  // AX is the real-mode segment, 20000h / 16, and DX a selector for the same block. Its limit is
  // the size less one, 6E000h - 1 = 6DFFFh.
  EXPECT_EQ(ax(), 0x2000u);
  const uint32_t selector = harness_reg(EDX) & 0xFFFF;
  EXPECT_EQ(g_descriptors[selector >> 3].base, 0x00020000u);
  EXPECT_EQ(g_descriptors[selector >> 3].limit, 0x6DFFFu);
  EXPECT_EQ(dos_memory_top, 0x0008E000u);

  // Memory is now used up to the end, so even one paragraph is refused and the largest size on
  // offer is 0.
  harness_set_reg(EBX, 1);
  dpmi(0x0100);
  EXPECT_EQ(cf(), CF);
  EXPECT_EQ(harness_reg(EBX), 0u);
}

TEST_F(DpmiTest, DosMemoryRoundsUpToAParagraphAndZeroSizeGetsLimitZero) {
  // One byte past a paragraph boundary, so the block has to start at 20010h, segment 2001h. With
  // size 0 the limit must stay 0; a plain size - 1 would wrap to 4 GB.
  dos_memory_top = 0x00020001u;
  harness_set_reg(EBX, 0);
  dpmi(0x0100);
  EXPECT_EQ(ax(), 0x2001u);
  EXPECT_EQ(g_descriptors[(harness_reg(EDX) & 0xFFFF) >> 3].limit, 0u);
  EXPECT_EQ(dos_memory_top, 0x00020010u);
}

TEST_F(DpmiTest, ExtendedMemoryAlignedZeroedAndBoundedWithoutWrap) {
  // The size is BX:CX in bytes. Between the top at 01000000h and the end at 04000000h there are
  // 03000000h bytes, so this asks for one byte too many.
  harness_set_reg(EBX, 0x0300);
  harness_set_reg(ECX, 0x0001);  // 03000001h bytes
  dpmi(0x0501);
  EXPECT_EQ(cf(), CF);
  EXPECT_EQ(ax(), 0x8013u);
  EXPECT_EQ(extended_memory_top, 0x01000000u);

  harness_set_reg(EBX, 0xFFFF);  // FFFFFFFFh: base + size wraps in 32 bits
  harness_set_reg(ECX, 0xFFFF);
  dpmi(0x0501);
  EXPECT_EQ(cf(), CF);

  // An unaligned top: the block must begin at the next 4 KB page, 01001000h. The word planted
  // there has to read as 0 after the allocation.
  extended_memory_top = 0x01000010u;
  harness_plant32(0x01001000u, 0xDEADBEEF);
  harness_set_reg(EBX, 0);
  harness_set_reg(ECX, 0x0100);
  EXPECT_EQ(dpmi_logged(0x0501), "DPMI alloc 256 bytes at 01001000\n");
  EXPECT_EQ(cf(), 0u);
  // BX:CX is the block's address and SI:DI its handle. Both hold 0100:1000, so the handle is
  // simply the address.
  EXPECT_EQ(harness_reg(EBX) & 0xFFFF, 0x0100u);
  EXPECT_EQ(harness_reg(ESI) & 0xFFFF, 0x0100u);
  EXPECT_EQ(harness_reg(ECX) & 0xFFFF, 0x1000u);
  EXPECT_EQ(harness_reg(EDI) & 0xFFFF, 0x1000u);
  EXPECT_EQ(mem_read32(0x01001000u), 0u);
  // Only the start is rounded to a page; the top moves by the exact 100h bytes.
  EXPECT_EQ(extended_memory_top, 0x01001100u);

  extended_memory_top = 0x01000000u;
  // Exactly the space there is. It must succeed and put the top at 04000000h, after which a single
  // byte is refused.
  harness_set_reg(EBX, 0x0300);
  harness_set_reg(ECX, 0x0000);
  ::testing::internal::CaptureStderr();
  dpmi(0x0501);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(cf(), 0u);
  EXPECT_EQ(extended_memory_top, 0x04000000u);
  harness_set_reg(EBX, 0);
  harness_set_reg(ECX, 1);
  dpmi(0x0501);
  EXPECT_EQ(cf(), CF);
  EXPECT_EQ(ax(), 0x8013u);
}

TEST_F(DpmiTest, ResizeCopiesToANewBlock) {
  // The new block starts at the next page, 01001000h. The second planted word lies above this top
  // and is copied too: offset FFCh moves from 01000FFCh to 01001FFCh.
  extended_memory_top = 0x01000800u;
  harness_plant32(0x01000000u, 0x11223344);
  harness_plant32(0x01000FFCu, 0x55667788);
  harness_set_reg(EBX, 0);
  harness_set_reg(ECX, 0x2000);
  harness_set_reg(ESI, 0x0100);
  harness_set_reg(EDI, 0x0000);
  // A resize logs nothing, unlike a fresh allocation with 0501h.
  EXPECT_EQ(dpmi_logged(0x0503), "");
  EXPECT_EQ(cf(), 0u);
  EXPECT_EQ(harness_reg(ESI) & 0xFFFF, 0x0100u);
  EXPECT_EQ(harness_reg(EDI) & 0xFFFF, 0x1000u);
  EXPECT_EQ(mem_read32(0x01001000u), 0x11223344u);
  EXPECT_EQ(mem_read32(0x01001FFCu), 0x55667788u);
  EXPECT_EQ(extended_memory_top, 0x01003000u);

  // An old address beyond guest memory: a block is still made, nothing read outside.
  harness_set_reg(EBX, 0);
  // FFFFFF00h + 100h is 0 in 32 bits, so a range check that adds the two without care would accept
  // this old address.
  harness_set_reg(ECX, 0x0100);
  harness_set_reg(ESI, 0xFFFF);
  harness_set_reg(EDI, 0xFF00);
  dpmi(0x0503);
  EXPECT_EQ(cf(), 0u);
  EXPECT_EQ(extended_memory_top, 0x01003100u);

  harness_set_reg(EBX, 0x0400);  // too big
  harness_set_reg(ECX, 0);
  dpmi(0x0503);
  EXPECT_EQ(cf(), CF);
  EXPECT_EQ(ax(), 0x8013u);
}

TEST_F(DpmiTest, FreeMemoryInformation) {
  // Leaves 04000000h - 03000000h = 01000000h bytes free, which is 1000h pages of 4 KB. The 4000h
  // further on is the whole 64 MB in pages, and fields without an answer read FFFFFFFFh.
  extended_memory_top = 0x03000000u;
  harness_set_reg(EDI, 0x5000);
  dpmi(0x0500);
  const uint32_t expect[12] = {0x01000000u, 0x1000u,      0x1000u,      0xFFFFFFFFu, 0xFFFFFFFFu, 0x4000u,
                               0x1000u,     0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(mem_read32(0x5000 + i * 4), expect[i]) << i;
  // Twelve dwords fill 30h bytes. The byte after them must still be 0, so the host wrote no
  // further.
  EXPECT_EQ(mem_read8(0x5030), 0u);
}

// ---- Vectors, version, interrupt state -------------------------------------------

TEST_F(DpmiTest, VectorsSetAndReadBack) {
  harness_set_reg(EBX, 0x0066);
  harness_set_reg(ECX, 0x2345);
  harness_set_reg(EDX, 0x0010);
  EXPECT_EQ(dpmi_logged(0x0201), "DPMI set real-mode vector 66 -> 2345:0010\n");
  // A real-mode vector is a dword at number * 4 in low memory, with the segment in its upper half
  // and the offset in its lower half.
  EXPECT_EQ(mem_read32(0x66 * 4), 0x23450010u);
  harness_set_reg(ECX, 0);
  harness_set_reg(EDX, 0);
  dpmi(0x0200);
  EXPECT_EQ(harness_reg(ECX), 0x2345u);
  EXPECT_EQ(harness_reg(EDX), 0x0010u);

  harness_set_reg(EBX, 0x0008);
  dpmi(0x0204);
  // Read before anything is set, protected-mode vector 08h already points to a default handler at
  // 000F:003FF000.
  EXPECT_EQ(harness_reg(ECX), 0x000Fu);
  EXPECT_EQ(harness_reg(EDX), 0x003FF000u);
  harness_set_reg(ECX, 0x000F);
  harness_set_reg(EDX, 0x00412345);
  EXPECT_EQ(dpmi_logged(0x0205), "DPMI set pm vector 08 -> 000F:00412345\n");
  harness_set_reg(ECX, 0);
  harness_set_reg(EDX, 0);
  dpmi(0x0204);
  EXPECT_EQ(harness_reg(ECX), 0x000Fu);
  EXPECT_EQ(harness_reg(EDX), 0x00412345u);

  // 0202h reads the exception handlers. It still gives the default address after 0205h changed
  // interrupt 08h, so the two tables are separate.
  harness_set_reg(EDX, 0xFFFFFFFF);
  dpmi(0x0202);
  EXPECT_EQ(harness_reg(ECX), 0x000Fu);
  EXPECT_EQ(harness_reg(EDX), 0x003FF000u);
  EXPECT_EQ(cf(), 0u);
}

TEST_F(DpmiTest, VersionInterruptStateAndFixedAnswers) {
  harness_set_reg(ECX, 0xFFFFFFFF);
  dpmi(0x0400);
  EXPECT_EQ(ax(), 0x005Au);
  EXPECT_EQ(harness_reg(EBX) & 0xFFFF, 0x0005u);
  // Only CL is written; the upper 24 bits of ECX keep the FFh bytes set above.
  EXPECT_EQ(harness_reg(ECX), 0xFFFFFF04u);
  EXPECT_EQ(harness_reg(EDX) & 0xFFFF, 0x0870u);

  harness_set_flags(0x0602);  // IF and DF set; both survive the CF clear
  dpmi(0x0900);
  // AL returns the interrupt state from before the call and AH stays 09h. The answer is thus the
  // function number that restores the old state: 0901h here, as IF was set.
  EXPECT_EQ(ax(), 0x0901u);
  EXPECT_EQ(g_cpu.if_flag, 0u);
  EXPECT_EQ(g_cpu.df, 1u);
  dpmi(0x0901);
  EXPECT_EQ(ax(), 0x0900u);
  EXPECT_EQ(g_cpu.if_flag, 1u);
  dpmi(0x0902);
  EXPECT_EQ(ax(), 0x0901u);

  dpmi(0x0E00);
  EXPECT_EQ(ax(), 0x0045u);

  // Accepted without any log line: carry, which comes in set, must be cleared.
  for (uint32_t function : {0x0009u, 0x0101u, 0x0502u, 0x0600u, 0x0800u, 0x0E01u}) {
    EXPECT_EQ(dpmi_logged(function), "") << function;
    EXPECT_EQ(cf(), 0u) << function;
  }
  // Refused without a log line; the caller learns of it through carry alone.
  for (uint32_t function : {0x0303u, 0x0305u, 0x0306u, 0x0A00u}) {
    EXPECT_EQ(dpmi_logged(function), "") << function;
    EXPECT_EQ(cf(), CF) << function;
  }
  // Functions the host does not know fail with carry and are logged, without the limit that the
  // real-mode calls have.
  for (uint32_t function : {0x0004u, 0x0005u, 0x0700u}) {
    char expect[64];
    format_text(expect, sizeof expect, "unhandled DPMI AX=%04X at 00370000\n", function);
    EXPECT_EQ(dpmi_logged(function), expect);
    EXPECT_EQ(dpmi_logged(function), expect);  // at every call
    EXPECT_EQ(cf(), CF);
  }
}

// ---- Real-mode calls ---------------------------------------------------------

void plant_structure(uint32_t eax, uint16_t flags) {
  // Clears the 32h bytes of the structure, then gives each register its own pattern so that a
  // mixed-up field shows. The entry point is 5000:0123 and the stack 2F00:0F00.
  for (uint32_t i = 0; i < 0x32; ++i) mem_write8(STRUCTURE + i, 0);
  mem_write32(STRUCTURE + RMC_EDI, 0x11111111);
  mem_write32(STRUCTURE + RMC_ESI, 0x22222222);
  mem_write32(STRUCTURE + RMC_EBP, 0x33333333);
  mem_write32(STRUCTURE + RMC_EBX, 0x44444444);
  mem_write32(STRUCTURE + RMC_EDX, 0x55555555);
  mem_write32(STRUCTURE + RMC_ECX, 0x66666666);
  mem_write32(STRUCTURE + RMC_EAX, eax);
  mem_write16(STRUCTURE + RMC_FLAGS, flags);
  mem_write16(STRUCTURE + RMC_ES, 0x3000);
  mem_write16(STRUCTURE + RMC_DS, 0x4000);
  mem_write16(STRUCTURE + RMC_IP, 0x0123);
  mem_write16(STRUCTURE + RMC_CS, 0x5000);
  mem_write16(STRUCTURE + RMC_SP, 0x0F00);
  mem_write16(STRUCTURE + RMC_SS, 0x2F00);
}

// What the fake driver saw and what it answers.
struct DriverCall {
  int calls = 0;
  uint32_t segment = 0, offset = 0, ss = 0, sp = 0;
  // These start at values the tests do not expect: far_call and set_data are checked for 0 or 1,
  // irq for -1. A field that was never filled in therefore cannot pass.
  int far_call = -1, irq = 0, set_data = -1;
  uint32_t regs[8] = {};
  uint32_t eflags = 0;
  uint16_t ds = 0, es = 0;
  uint32_t ds_base = 0, es_base = 0;
};
DriverCall seen;
// With 0 the fake driver records the call but changes no register and returns 0, which the host
// treats like having no driver.
int driver_answers = 1;

int fake_driver(uint32_t segment, uint32_t offset, int far_call, int irq, uint32_t ss, uint32_t sp, int set_data) {
  // Everything is recorded before any register changes, so seen holds the state the host prepared
  // from the structure.
  ++seen.calls;
  seen.segment = segment;
  seen.offset = offset;
  seen.far_call = far_call;
  seen.irq = irq;
  seen.ss = ss;
  seen.sp = sp;
  seen.set_data = set_data;
  std::memcpy(seen.regs, g_cpu.regs, sizeof seen.regs);
  seen.eflags = materialize_eflags();
  seen.ds = g_cpu.seg_sel[SEG_DS];
  seen.es = g_cpu.seg_sel[SEG_ES];
  seen.ds_base = g_cpu.seg_base[SEG_DS];
  seen.es_base = g_cpu.seg_base[SEG_ES];
  if (!driver_answers) return 0;
  // The driver's work: new registers, a clobbered stack and segment, CLI,
  // and CF, ZF and OF as its result.
  g_cpu.regs[EAX] = 0xA0A0A0A0;
  // ECX and EDX are left alone, so their values from the structure must come back unchanged.
  g_cpu.regs[EBX] = 0xB0B0B0B0;
  g_cpu.regs[EBP] = 0xCAFEF00D;
  g_cpu.regs[ESP] = 0x1234;
  g_cpu.seg_sel[SEG_FS] = 0x9999;
  set_eflags(0x0841);  // OF ZF CF; IF and DF cleared
  return 1;
}

TEST_F(DpmiTest, RealModeInterruptWithDriverFlagsInAndOut) {
  seen = DriverCall{};
  driver_answers = 1;
  g_runtime_hooks.run_real_mode_driver = fake_driver;
  mem_write32(0x66 * 4, 0x1A2B0044);  // vector 66h at 1A2Bh:0044h
  // The structure's flags are 7FD5h. The driver should see FD5h less IF (200h) and TF (100h),
  // which is CD5h, plus bit 1, which always reads as 1.
  plant_structure(0x77778888, 0x0FD5 | 0x7000);  // all arithmetic flags, TF, IF, DF, high bits
  harness_set_reg(EBX, 0x0066);
  harness_set_reg(EDI, STRUCTURE);
  harness_set_reg(EBP, 0xEBEBEBEB);
  load_segment(SEG_FS, DATA_SELECTOR);
  const uint32_t esp = harness_reg(ESP);
  harness_set_flags(0x0002);  // IF and DF clear in the caller

  EXPECT_EQ(dpmi_logged(0x0300), "");
  ASSERT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.segment, 0x1A2Bu);
  EXPECT_EQ(seen.offset, 0x0044u);
  // The interrupt form passes 0 here, as 0302h does; 0301h passes 1.
  EXPECT_EQ(seen.far_call, 0);
  EXPECT_EQ(seen.irq, -1);
  EXPECT_EQ(seen.ss, 0x2F00u);
  EXPECT_EQ(seen.sp, 0x0F00u);
  EXPECT_EQ(seen.set_data, 0);
  EXPECT_EQ(seen.regs[EAX], 0x77778888u);
  EXPECT_EQ(seen.regs[EDI], 0x11111111u);
  EXPECT_EQ(seen.regs[EBP], 0x33333333u);
  EXPECT_EQ(seen.regs[ECX], 0x66666666u);
  EXPECT_EQ(seen.ds, 0x4000u);
  EXPECT_EQ(seen.ds_base, 0x40000u);
  EXPECT_EQ(seen.es, 0x3000u);
  EXPECT_EQ(seen.es_base, 0x30000u);
  // CF PF AF ZF SF OF and DF from the structure; IF stays the caller's; no TF.
  EXPECT_EQ(seen.eflags & 0x0FFF, 0x0CD5u | 0x2u);

  // The structure gets the driver's registers and arithmetic flags.
  EXPECT_EQ(mem_read32(STRUCTURE + RMC_EAX), 0xA0A0A0A0u);
  EXPECT_EQ(mem_read32(STRUCTURE + RMC_EBX), 0xB0B0B0B0u);
  EXPECT_EQ(mem_read32(STRUCTURE + RMC_EBP), 0xCAFEF00Du);
  EXPECT_EQ(mem_read32(STRUCTURE + RMC_EDX), 0x55555555u);
  // The six arithmetic flags come from the driver and all other bits stay as planted: 7FD5h &
  // F72Ah = 7700h, with 0841h added 7F41h. The driver's cleared IF and DF do not show up here.
  EXPECT_EQ(mem_read16(STRUCTURE + RMC_FLAGS), (0x7FD5 & 0xF72A) | 0x0841);
  EXPECT_EQ(mem_read16(STRUCTURE + RMC_DS), 0x4000u);

  // The caller's state comes back whole, with CF clear.
  EXPECT_EQ(harness_reg(EAX), 0x0300u);
  EXPECT_EQ(harness_reg(EBP), 0xEBEBEBEBu);
  // The driver left ESP at 1234h and FS at 9999h, so these hold only if the host saves and
  // restores the caller's state around the call.
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(g_cpu.seg_sel[SEG_ES], DATA_SELECTOR);
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], DATA_SELECTOR);
  EXPECT_EQ(g_cpu.seg_sel[SEG_FS], DATA_SELECTOR);
  EXPECT_EQ(g_cpu.seg_base[SEG_ES], 0u);
  EXPECT_EQ(harness_flags() & 0x0FFF, 0x0002u);
}

TEST_F(DpmiTest, RealModeProceduresTakeTheStructuresAddress) {
  g_runtime_hooks.run_real_mode_driver = fake_driver;
  driver_answers = 1;
  for (uint32_t function : {0x0301u, 0x0302u}) {
    seen = DriverCall{};
    plant_structure(0, 0);
    harness_set_reg(EDI, STRUCTURE);
    harness_set_flags(0x0202);
    dpmi(function);
    // 0301h and 0302h take CS:IP from the structure, where 0300h looks up the interrupt vector.
    EXPECT_EQ(seen.segment, 0x5000u);
    EXPECT_EQ(seen.offset, 0x0123u);
    EXPECT_EQ(seen.far_call, function == 0x0301u ? 1 : 0);
    EXPECT_EQ(seen.eflags & 0x0200, 0x0200u);  // IF kept
    EXPECT_EQ(cf(), 0u);
    EXPECT_EQ(g_cpu.if_flag, 1u);  // the driver's CLI does not reach the caller
  }
}

TEST_F(DpmiTest, RealModeCallsWithoutDriverAnswerAndLogTwentyTimes) {
  // Two passes, one with no hook and one with a hook that returns 0. Guest and log must look the
  // same in both.
  for (int with_hook : {0, 1}) {
    // Sets the count of logged calls back, so that each pass again has its full twenty lines.
    dpmi_reset();
    seen = DriverCall{};
    driver_answers = 0;
    g_runtime_hooks.run_real_mode_driver = with_hook ? fake_driver : nullptr;

    // Mouse: EAX = 0 in the structure, CF clear, registers as they were.
    plant_structure(0x12340000, 0x0000);
    harness_set_reg(EBX, 0x0033);
    harness_set_reg(EDI, STRUCTURE);
    harness_set_reg(EBP, 0xEBEBEBEB);
    EXPECT_EQ(dpmi_logged(0x0300),
              "DPMI 0300 real-mode call int 33 AX=0000 CS:IP=5000:0123 (no driver there)\n");
    // The planted EAX was 12340000h, so this shows that the whole dword is cleared and not just
    // AX.
    EXPECT_EQ(mem_read32(STRUCTURE + RMC_EAX), 0u);
    EXPECT_EQ(mem_read16(STRUCTURE + RMC_FLAGS), 0u);
    EXPECT_EQ(cf(), 0u);
    EXPECT_EQ(harness_reg(EBP), 0xEBEBEBEBu);
    EXPECT_EQ(g_cpu.seg_sel[SEG_DS], DATA_SELECTOR);

    // Another interrupt: the structure's CF, the call itself succeeds.
    plant_structure(0x00001234, 0x0040);
    harness_set_reg(EBX, 0x0066);
    dpmi(0x0300);
    // CF is added to the planted flags and ZF is kept: 0040h | 0001h.
    EXPECT_EQ(mem_read16(STRUCTURE + RMC_FLAGS), 0x0041u);
    EXPECT_EQ(mem_read32(STRUCTURE + RMC_EAX), 0x1234u);
    EXPECT_EQ(cf(), 0u);

    // Procedures: both CFs.
    for (uint32_t function : {0x0301u, 0x0302u}) {
      plant_structure(0, 0);
      dpmi(function);
      EXPECT_EQ(mem_read16(STRUCTURE + RMC_FLAGS), 0x0001u);
      EXPECT_EQ(cf(), CF);
    }
    EXPECT_EQ(seen.calls, with_hook ? 4 : 0);

    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 30; ++i) dpmi(0x0302);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 16);  // 4 logged above, 20 in all
    // The count goes on after the log falls silent: 4 calls above and 30 in the loop.
    EXPECT_EQ(no_driver_log_count, 34);
  }
}

TEST_F(DpmiTest, RealModeCallTraceWhenAsked) {
  g_runtime_hooks.run_real_mode_driver = fake_driver;
  driver_answers = 1;
  // The trace reads these words at offsets 30h and 32h of the called segment: 5000h * 16 + 30h =
  // 50030h.
  mem_write16(0x50030, 0x0002);  // the driver's busy word and number
  mem_write16(0x50032, 0x0007);
  plant_structure(0x0000ABCD, 0);
  harness_set_reg(EDI, STRUCTURE);
  setenv("VX9_TRACERM", "1", 1);
  const std::string log = dpmi_logged(0x0301);
  // Removed before the checks, so that later tests in this process do not inherit the trace.
  unsetenv("VX9_TRACERM");
  EXPECT_EQ(log,
            "busy=0002 drvnum=0007 RM 0301 5000:0123 in AX=ABCD BX=4444 CX=6666 DX=5555 DS=4000 ES=3000 -> "
            "AX=A0A0 BX=B0B0 CX=6666 DX=5555 CF=1\n");
  // The same call is now silent, so the variable is looked up again and not remembered from the
  // first call.
  EXPECT_EQ(dpmi_logged(0x0301), "");
}

}  // namespace
