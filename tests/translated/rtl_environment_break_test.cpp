// Units 46 and 47: the environment copy, the data-segment break, the lock of
// the DS loader, the DPMI host test, the error-cell addresses and the fatal
// run-time error.
#include "tests/translated/rtl_fixture.h"

#include "runtime/dpmi.h"

#include <string>
#include <vector>

using namespace rtl;

namespace {

// Runs start-up and system routines of an emulated run-time library against a scripted allocator
// and interrupt handler. A test plants the cells a routine reads, calls it, then checks the
// returned registers, the changed cells and the list of interrupts in the order they were raised.
// The fixture's knobs choose which allocation or interrupt fails and what the DPMI and multiplex
// calls answer. Some routines remember their result in a cell, so a test that wants the work done
// again sets that cell back to 0 first, and clears the recorded lists before counting again.
constexpr uint32_t LOCK_DS_LOADER = 0x00439FA6u;
constexpr uint32_t FATAL_ERROR = 0x0043A014u;
constexpr uint32_t INIT_ENVIRONMENT = 0x0043A031u;
constexpr uint32_t FIXED_FATAL_ERROR = 0x0043A3A9u;
constexpr uint32_t DPMI_HOST_TEST = 0x0043A552u;
constexpr uint32_t FATAL_EXIT = 0x0042CF89u;

constexpr uint32_t MEMORY_BREAK = 0x005453B0u;
constexpr uint32_t STACK_TOP = 0x005453C4u;
constexpr uint32_t EXTENDER_KIND = 0x005453DEu;
constexpr uint32_t EXTENDER_SUBTYPE = 0x005453DFu;
constexpr uint32_t HEAP_MIN_GROWTH = 0x00545540u;
constexpr uint32_t ENVIRONMENT_ARRAY = 0x00545474u;
constexpr uint32_t ENVIRONMENT_FLAGS = 0x00545478u;
constexpr uint32_t ENVIRONMENT_OFFSET = 0x005453E1u;
constexpr uint32_t ENVIRONMENT_SELECTOR = 0x005453E5u;
constexpr uint32_t DPMI_HOST_STATE = 0x00545564u;
constexpr uint32_t DEBUGGER_PRESENT = 0x00545568u;
constexpr uint32_t ENV_BLOCK = 0x00620000u;
constexpr uint32_t HEAP = 0x00700000u;

// The registers as they stood when the interrupt was raised. EBX is kept whole because a resize
// count can exceed 16 bits, as FFFFFh pages does; AX, CX, SI and DI are cut to their low words.
struct Interrupt {
  uint32_t vector, ax, ebx, ecx, esi, edi;
  uint16_t es;
  bool operator==(const Interrupt& o) const {
    return vector == o.vector && ax == o.ax && ebx == o.ebx && ecx == o.ecx && esi == o.esi && edi == o.edi &&
           es == o.es;
  }
};

class RtlSystem : public RtlTest {
 protected:
  std::vector<Interrupt> interrupts;
  std::vector<uint32_t> fail_ah;  // int 21h functions that answer with the carry set
  bool fail_dpmi = false;
  uint32_t dpmi_version = 0x005A, multiplex_answer = 0x1686, ed_al = 0, ed_di = 0;
  uint32_t heap_next = HEAP;
  // -1 lets allocations succeed without limit, 0 makes them fail from now on, and a positive
  // number lets that many succeed first.
  int malloc_failures_after = -1;
  std::vector<uint32_t> frees;
  std::vector<uint32_t> malloc_sizes;

  void SetUp() override {
    RtlTest::SetUp();
    harness_stub(MALLOC, [this] {
      malloc_sizes.push_back(g_cpu.regs[EAX]);
      if (malloc_failures_after == 0) {
        g_cpu.regs[EAX] = 0;
        return;
      }
      if (malloc_failures_after > 0) --malloc_failures_after;
      g_cpu.regs[EAX] = heap_next;
      // Blocks lie 100h apart whatever size was asked for, so a test can work out the address of
      // the second from the first.
      heap_next += 0x100;
    });
    harness_stub(FREE, [this] { frees.push_back(g_cpu.regs[EAX]); });
    for (uint32_t i = 0; i < 0x400; ++i) mem_write8(HEAP + i, 0xEE);
    set_interrupt_handler([this](uint32_t vector, uint32_t) {
      uint32_t* r = g_cpu.regs;
      // Recorded before the answers below overwrite the registers.
      interrupts.push_back({vector, r[EAX] & 0xFFFF, r[EBX], r[ECX] & 0xFFFF, r[ESI] & 0xFFFF, r[EDI] & 0xFFFF,
                            g_cpu.seg_sel[SEG_ES]});
      bool fail = false;
      if (vector == 0x21) {
        const uint32_t ah = (r[EAX] >> 8) & 0xFF;
        for (uint32_t f : fail_ah) fail |= f == ah;
        if (ah == 0xED) {
          r[EAX] = (r[EAX] & 0xFFFFFF00u) | ed_al;
          // The high word is filled with junk, so a caller that took the whole of EDI for the
          // 16-bit answer would get a wrong value.
          r[EDI] = 0xABCD0000u | ed_di;
        }
      } else if (vector == 0x31) {
        fail = fail_dpmi;
        if ((r[EAX] & 0xFFFF) == 0x0400) {
          r[EAX] = (r[EAX] & 0xFFFF0000u) | dpmi_version;
          // These answers overwrite registers the caller may be using, which gives the
          // kept-register checks something to catch.
          r[EBX] = 5;
          r[ECX] = 4;
          r[EDX] = 0x0870;
        }
      } else if (vector == 0x2F) {
        r[EAX] = (r[EAX] & 0xFFFF0000u) | multiplex_answer;
      }
      // Set on success as well, so a carry left by an earlier failure can't leak into the next
      // call.
      set_interrupt_carry(fail);
    });
  }

  // Returns what the routine leaves in EAX: the previous break, or FFFFFFFFh on failure. ES is
  // checked apart from the general registers because a resize takes its block's selector there.
  uint32_t set_break(uint32_t n) {
    harness_set_reg(EAX, n);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    g_cpu.seg_sel[SEG_ES] = 0x17;
    call(SET_BREAK);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    EXPECT_EQ(g_cpu.seg_sel[SEG_ES], 0x17);
    return harness_reg(EAX);
  }
};

// The block at ENV_BLOCK, through a selector whose base is given.
void plant_environment(const std::vector<std::string>& strings, uint16_t selector = 0x17, uint32_t base = 0) {
  uint32_t p = ENV_BLOCK;
  for (const std::string& s : strings) {
    for (char c : s) mem_write8(p++, static_cast<uint8_t>(c));
    mem_write8(p++, 0);
  }
  // The extra zero is an empty string that ends the list. With no strings it is the whole block.
  mem_write8(p++, 0);
  mem_write16(p, 1);  // the word and the program path that follow the block
  mem_write8(p + 2, 'C');
  // The offset is relative to the selector's base: with a base of 10000h, the block at 620000h is
  // planted as offset 610000h.
  harness_plant32(ENVIRONMENT_OFFSET, ENV_BLOCK - base);
  harness_plant16(ENVIRONMENT_SELECTOR, selector);
}

TEST_F(RtlSystem, EnvironmentOfThreeStringsBuiltOnce) {
  const std::vector<std::string> strings = {"PATH=C:\\GAME", "BLASTER=A220 I5 D1", "X="};
  // The block's selector is past FFh with a base of its own, and the array
  // starts at a 64 KiB boundary.
  uint16_t selector = 0;
  while (selector < 0x100) selector = allocate_descriptor(0x00010000u, 0x00FFFFFFu);
  plant_environment(strings, selector, 0x00010000u);
  // The block goes to 70FF00h, and with the 100h spacing the array lands on 710000h.
  const uint32_t block = HEAP + 0xFF00, array = block + 0x100;
  heap_next = block;
  for (uint32_t i = 0; i < 0x200; ++i) mem_write8(block + i, 0xEE);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}});
  call(INIT_ENVIRONMENT);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}});
  ASSERT_EQ(mem_read32(ENVIRONMENT_ARRAY), array);
  // The strings with their zero bytes, then 5 bytes a string and 4 more.
  EXPECT_EQ(malloc_sizes, (std::vector<uint32_t>{13 + 19 + 3, 3 * 5 + 4}));
  uint32_t expected_at = block;
  for (size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(mem_read32(array + 4 * static_cast<uint32_t>(i)), expected_at);
    EXPECT_EQ(read_text(expected_at), strings[i]);
    expected_at += static_cast<uint32_t>(strings[i].size()) + 1;
  }
  EXPECT_EQ(mem_read8(expected_at), 0xEE);  // the block holds exactly the strings
  // Three pointers fill offsets 0 to 11 of the array, the null pointer 12 to 15 and the flag bytes
  // 16 to 18, which makes the 19 bytes asked for; offset 19 must keep its filler.
  EXPECT_EQ(mem_read32(array + 12), 0u);
  EXPECT_EQ(mem_read32(ENVIRONMENT_FLAGS), array + 16);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem_read8(array + 16 + i), 0) << i;
  EXPECT_EQ(mem_read8(array + 19), 0xEE);
  // A second call changes nothing.
  plant_environment({"OTHER=1"});
  call(INIT_ENVIRONMENT);
  EXPECT_EQ(mem_read32(ENVIRONMENT_ARRAY), array);
  // The allocator has moved on by two blocks in all, so the second call allocated nothing.
  EXPECT_EQ(heap_next, block + 0x200);
}

TEST_F(RtlSystem, EnvironmentOfNoStringsAndWithoutMemory) {
  plant_environment({});
  call(INIT_ENVIRONMENT);
  // One byte for the list's closing zero and four for the null pointer. The flags pointer is still
  // set, to just past the array, but nothing is written there.
  EXPECT_EQ(malloc_sizes, (std::vector<uint32_t>{1, 4}));
  const uint32_t array = HEAP + 0x100;
  EXPECT_EQ(mem_read32(ENVIRONMENT_ARRAY), array);
  EXPECT_EQ(mem_read32(array), 0u);
  EXPECT_EQ(mem_read32(ENVIRONMENT_FLAGS), array + 4);
  EXPECT_EQ(mem_read8(array + 4), 0xEE);
  // No array: the block is freed and a later call tries again.
  harness_plant32(ENVIRONMENT_ARRAY, 0);
  plant_environment({"A=1"});
  // The strings get their block and the array doesn't. Two blocks were handed out earlier in the
  // test, so the one to be freed is at HEAP + 200h.
  malloc_failures_after = 1;
  call(INIT_ENVIRONMENT);
  EXPECT_EQ(mem_read32(ENVIRONMENT_ARRAY), 0u);
  EXPECT_EQ(frees, std::vector<uint32_t>{HEAP + 0x200});
  malloc_failures_after = -1;
  call(INIT_ENVIRONMENT);
  EXPECT_NE(mem_read32(ENVIRONMENT_ARRAY), 0u);
  // No block for the strings: no array is asked for and nothing is freed.
  harness_plant32(ENVIRONMENT_ARRAY, 0);
  malloc_sizes.clear();
  frees.clear();
  malloc_failures_after = 0;
  call(INIT_ENVIRONMENT);
  EXPECT_EQ(mem_read32(ENVIRONMENT_ARRAY), 0u);
  // The 4 bytes are "A=1" with its zero, still planted from the step before.
  EXPECT_EQ(malloc_sizes, std::vector<uint32_t>{4});
  EXPECT_TRUE(frees.empty());
}

TEST_F(RtlSystem, SetBreakResizesByPagesOrParagraphs) {
  harness_plant32(STACK_TOP, 0x00100000u);
  harness_plant32(MEMORY_BREAK, 0x00200000u);
  harness_plant8(EXTENDER_KIND, 1);
  harness_plant8(EXTENDER_SUBTYPE + 1, 1);  // the byte after the subtype
  struct Case {
    // Subtype 0 counts pages, rounded up: 123456h gives 124h. Subtype 1 gives the same pages as
    // paragraphs, 124h * 10h = 12400h, not the 12346h of rounding to paragraphs. From FFFFF001h
    // upwards adding FFFh wraps past 32 bits, and the count is held at FFFFFh.
    uint32_t subtype, n, ebx;
  } cases[] = {{0, 0x00123456u, 0x124}, {1, 0x00123456u, 0x12400}, {0, 0xFFFFF001u, 0xFFFFF},
               {0, 0xFFFFFFFFu, 0xFFFFF}, {0, 0x00100000u, 0x100}, {0, 0xFFFFF000u, 0xFFFFF},
               {0, 0x00100001u, 0x101}};
  uint32_t old = 0x00200000u;
  for (const Case& c : cases) {
    interrupts.clear();
    harness_plant8(EXTENDER_SUBTYPE, static_cast<uint8_t>(c.subtype));
    // The routine answers with the break it replaced, so the rows depend on their order.
    EXPECT_EQ(set_break(c.n), old);
    ASSERT_EQ(interrupts.size(), 1u);
    EXPECT_EQ(interrupts[0].ax >> 8, 0x4Au);
    EXPECT_EQ(interrupts[0].ebx, c.ebx) << std::hex << c.n;
    EXPECT_EQ(interrupts[0].es, 0x17);
    EXPECT_EQ(mem_read32(MEMORY_BREAK), c.n);
    old = c.n;
  }
  // Below the stack top: no interrupt, error 5.
  interrupts.clear();
  EXPECT_EQ(set_break(0x000FFFFFu), 0xFFFFFFFFu);
  EXPECT_TRUE(interrupts.empty());
  EXPECT_EQ(mem_read32(ERRNO), 5u);
  EXPECT_EQ(mem_read32(MEMORY_BREAK), old);
  // A refused resize.
  harness_plant32(ERRNO, 0);
  fail_ah = {0x4A};
  EXPECT_EQ(set_break(0x00300000u), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(ERRNO), 5u);
  EXPECT_EQ(mem_read32(MEMORY_BREAK), old);
}

TEST_F(RtlSystem, SetBreakUnderExtenderKindZero) {
  harness_plant32(STACK_TOP, 0x00100000u);
  harness_plant8(EXTENDER_KIND, 0);
  ed_al = 1;
  ed_di = 0x17;
  EXPECT_EQ(set_break(0x00123456u), 0u);
  // One query for the second selector, then two resizes of the same paragraph count: (123456h +
  // Fh) / 10h = 12346h.
  ASSERT_EQ(interrupts.size(), 3u);
  EXPECT_EQ(interrupts[0].ax, 0xED17u);
  EXPECT_EQ(interrupts[0].ebx & 0xFFFF, 0x17u);
  EXPECT_EQ(interrupts[1].ax >> 8, 0x4Au);
  EXPECT_EQ(interrupts[1].ebx, 0x12346u);
  EXPECT_EQ(interrupts[2].ebx, 0x12346u);
  // A wrapped size asks for 0FFFFFFFh paragraphs; a refused first resize ends it.
  interrupts.clear();
  EXPECT_EQ(set_break(0xFFFFFFF5u), 0x00123456u);
  EXPECT_EQ(interrupts[2].ebx, 0x0FFFFFFFu);
  interrupts.clear();
  fail_ah = {0x4A};
  EXPECT_EQ(set_break(0x00200000u), 0xFFFFFFFFu);
  // The query and the refused resize; the second block isn't tried. The break also stays as it
  // was, as the FFFFFFF5h returned by the next successful call shows.
  EXPECT_EQ(interrupts.size(), 2u);
  // Without the bit in AL only the data segment's block is resized.
  interrupts.clear();
  fail_ah = {};
  ed_al = 0;
  EXPECT_EQ(set_break(0x00200000u), 0xFFFFFFF5u);
  EXPECT_EQ(interrupts.size(), 2u);
}

TEST_F(RtlSystem, HostTestIsMadeOnce) {
  harness_plant8(EXTENDER_KIND, 1);
  harness_plant8(EXTENDER_SUBTYPE, 1);  // a data segment base that is not 0
  dpmi_version = 0x0000;
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
  call(DPMI_HOST_TEST);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(DPMI_HOST_STATE), 0xFFFFFFFFu);
  ASSERT_EQ(interrupts.size(), 1u);
  EXPECT_EQ(interrupts[0].vector, 0x31u);
  EXPECT_EQ(interrupts[0].ax, 0x0400u);
  // The -1 is remembered as well as a positive answer would be, so the interrupt count stays at 1.
  call(DPMI_HOST_TEST);
  EXPECT_EQ(interrupts.size(), 1u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x17);
  // Version 0.90 or 1.0: a host.
  for (uint32_t version : {0x005Au, 0x0100u}) {
    // 0 means not tested yet; without this the remembered result would be returned and the new
    // version not read.
    harness_plant32(DPMI_HOST_STATE, 0);
    dpmi_version = version;
    call(DPMI_HOST_TEST);
    EXPECT_EQ(harness_reg(EAX), 1u);
  }
  // Another extender asks interrupt 2Fh first.
  harness_plant8(EXTENDER_KIND, 0);
  harness_plant32(DPMI_HOST_STATE, 0);
  interrupts.clear();
  call(DPMI_HOST_TEST);
  // The scripted answer leaves AX at 1686h. Anything but 0 there means no host, so interrupt 31h
  // isn't reached; with 0 the version call follows and makes the second interrupt.
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  ASSERT_EQ(interrupts.size(), 1u);
  EXPECT_EQ(interrupts[0].vector, 0x2Fu);
  harness_plant32(DPMI_HOST_STATE, 0);
  multiplex_answer = 0;
  interrupts.clear();
  call(DPMI_HOST_TEST);
  EXPECT_EQ(harness_reg(EAX), 1u);
  EXPECT_EQ(interrupts.size(), 2u);
}

TEST_F(RtlSystem, LockOfTheDsLoader) {
  harness_plant32(HEAP_MIN_GROWTH, 0x00011234u);
  harness_plant8(EXTENDER_KIND, 5);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}});
  call(LOCK_DS_LOADER);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}});
  // Extender kind 5 reports success without a host test or a lock, yet the growth cell is still
  // brought down to 8000h.
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(mem_read32(HEAP_MIN_GROWTH), 0x8000u);
  EXPECT_TRUE(interrupts.empty());
  EXPECT_EQ(mem_read32(DPMI_HOST_STATE), 0u);
  harness_plant8(EXTENDER_KIND, 1);
  call(LOCK_DS_LOADER);
  EXPECT_EQ(harness_reg(EAX), 0u);
  ASSERT_EQ(interrupts.size(), 2u);
  // The first interrupt is the host test, the second DPMI function 0600h, which locks the linear
  // region at BX:CX with its size in SI:DI: 11 bytes from 0042CFC4h. ES is compared with itself
  // because it plays no part here.
  EXPECT_EQ(interrupts[1], (Interrupt{0x31, 0x0600, 0x0042, 0xCFC4, 0x0000, 0x000B, interrupts[1].es}));
  EXPECT_EQ(harness_reg(EBX), 0xB1u);
  // The host test was remembered by the call before, so this failure reaches the lock request
  // alone.
  fail_dpmi = true;
  call(LOCK_DS_LOADER);
  EXPECT_EQ(harness_reg(EAX), 0x0000FFFFu);
  // No host: its -1, no lock.
  harness_plant32(DPMI_HOST_STATE, 0xFFFFFFFFu);
  interrupts.clear();
  call(LOCK_DS_LOADER);
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_TRUE(interrupts.empty());
}

TEST_F(RtlSystem, FatalErrorEndsThroughTheExitRoutine) {
  std::vector<uint32_t> exits;
  // The stub returns to its caller, which lets the test look at the registers afterwards.
  harness_stub(FATAL_EXIT, [&] { exits = {g_cpu.regs[EAX], g_cpu.regs[EDX]}; });
  harness_plant8(DEBUGGER_PRESENT + 1, 0x5A);  // the byte after the flag is no part of it
  harness_set_reg(EAX, 0x00610000u);
  harness_set_reg(EDX, 3);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}});
  call(FATAL_ERROR);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}});
  EXPECT_EQ(exits, (std::vector<uint32_t>{0x00610000u, 3}));
  harness_set_reg(EDX, 0xD1);
  call(FIXED_FATAL_ERROR);
  // This entry supplies its own message address and exit code 1, and gives the caller's EDX back.
  EXPECT_EQ(exits, (std::vector<uint32_t>{0x00524018u, 1}));
  EXPECT_EQ(harness_reg(EDX), 0xD1u);
  // With a debugger to notify the program stops at the INT 3.
  harness_plant8(DEBUGGER_PRESENT, 1);
  // The death test runs the call in a child process, so the trap ends that process and not the
  // test program; its error output is matched against the pattern.
  EXPECT_EXIT(harness_call(FATAL_ERROR), testing::ExitedWithCode(1), "trap at 0043AA1B: int3 ");
}

TEST(RtlErrorCells, AddressesChangeOnlyEax) {
  harness_reset();
  const std::pair<uint32_t, uint32_t> cells[] = {{ERRNO_ADDRESS_ROUTINE, ERRNO}, {DOSERROR_ADDRESS_ROUTINE, DOSERROR}};
  for (const auto& [routine, cell] : cells) {
    // A different value in each register shows an exchange of two registers as well as a plain
    // overwrite.
    for (GuestReg reg : {EBX, ECX, EDX, ESI, EDI, EBP}) harness_set_reg(reg, 0x100u + reg);
    ASSERT_TRUE(harness_call(routine));
    EXPECT_EQ(harness_reg(EAX), cell);
    for (GuestReg reg : {EBX, ECX, EDX, ESI, EDI, EBP}) EXPECT_EQ(harness_reg(reg), 0x100u + reg);
  }
}

}  // namespace
