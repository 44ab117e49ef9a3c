// The run-time library's interrupt layer: the dispatch through the stub table,
// the interrupt-call routines, the memory fill and the DOS wrappers.
#include "support/guest_harness.h"
#include "tests/translated/interrupt_seam.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t RTL_INTERRUPT_CALL = 0x0042C9EFu;
constexpr uint32_t RTL_MEMSET = 0x0042CA10u;
constexpr uint32_t RTL_INTERRUPT_CALL_SEGS = 0x0042CA28u;
constexpr uint32_t RTL_DOS_CLOSE = 0x0042CA42u;
constexpr uint32_t RTL_DOS_OPEN = 0x0042CA61u;
constexpr uint32_t RTL_DOS_READ = 0x0042CA70u;
constexpr uint32_t RTL_DOS_WRITE = 0x0042CA9Au;
constexpr uint32_t RTL_DOS_CREAT = 0x0042CAF2u;
constexpr uint32_t RTL_DOS_GETDRIVE = 0x0042CB1Au;
constexpr uint32_t RTL_DOS_SETDRIVE = 0x0042CB2Eu;
constexpr uint32_t RTL_DOS_GETDISKFREE = 0x0042CB42u;
constexpr uint32_t RTL_DOS_FINDFIRST = 0x0042CB70u;
constexpr uint32_t RTL_READ_SEGMENTS = 0x00434FA3u;
constexpr uint32_t RTL_DOS_RESULT = 0x00435452u;
constexpr uint32_t RTL_FAIL_INVALID_ARGUMENT = 0x0043550Eu;
constexpr uint32_t STUB_TABLE = 0x00435152u;

constexpr uint32_t INPUT = 0x00600000u;
constexpr uint32_t OUTPUT = 0x00600100u;
constexpr uint32_t SEGS = 0x00600200u;

class RtlInterruptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    // ES as the data selector, as the game's code runs.
    load_segment(SEG_ES, 0x0017);
    // rtl_dos_result of unit 41: 0, or the DOS error code with the carry set.
    harness_stub(RTL_DOS_RESULT, [this] {
      ++dos_result_calls;
      carry_at_result = unit_lazy_cf();
      g_cpu.regs[EAX] = unit_lazy_cf() ? (g_cpu.regs[EAX] & 0xFFFF) : 0;
    });
    harness_stub(RTL_FAIL_INVALID_ARGUMENT, [this] {
      errno_value = 9;
      g_cpu.regs[EAX] = 0xFFFFFFFFu;
    });
  }
  void TearDown() override { set_interrupt_handler(nullptr); }

  int dos_result_calls = 0;
  bool carry_at_result = false;  // the carry flag rtl_dos_result last found
  int errno_value = 0;
};

// The record in ES CS SS DS FS GS order. rtl_interrupt_call builds it on the
// guest stack without clearing it: each word is stored whole, nothing beyond.
TEST_F(RtlInterruptTest, ReadSegmentsStoresSixSelectorsAndReturnsGs) {
  struct Case {
    uint16_t es, ss, fs;
    uint8_t fill;
  } cases[] = {{0x0017, 0x0017, 0x0033, 0x00}, {0x001F, 0x0027, 0x1233, 0xFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.fill});
    SetUp();
    g_cpu.seg_sel[SEG_ES] = c.es;
    g_cpu.seg_sel[SEG_SS] = c.ss;
    g_cpu.seg_sel[SEG_FS] = c.fs;
    g_cpu.seg_sel[SEG_GS] = 0x0044;
    harness_plant_bytes(SEGS, std::vector<uint8_t>(16, c.fill));
    harness_set_reg(EAX, SEGS);
    harness_set_reg(EDX, 0x12345678u);
    ASSERT_TRUE(harness_call(RTL_READ_SEGMENTS));
    const uint16_t expected[6] = {c.es, 0x000F, c.ss, 0x0017, c.fs, 0x0044};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(mem_read16(SEGS + 2 * k), expected[k]) << k;
    EXPECT_EQ(mem_read32(SEGS + 12), c.fill * 0x01010101u);
    EXPECT_EQ(harness_reg(EAX), 0x44u);
    EXPECT_EQ(harness_reg(EDX), 0x12345678u);
  }
}

// One round trip through rtl_interrupt_call_segs for each carry value, with
// the interrupt changing DS and ES; the input and output record are one.
TEST_F(RtlInterruptTest, InterruptCallSegsRoundTrip) {
  for (bool carry : {false, true}) {
    SetUp();
    const uint32_t in[6] = {0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600};
    for (int k = 0; k < 6; ++k) harness_plant32(INPUT + 4 * k, in[k]);
    harness_plant32(INPUT + 24, 0x5A5A5A5Au);
    const uint16_t segs[6] = {0x001F, 0x1111, 0x2222, 0x0027, 0x3333, 0x4444};
    for (int k = 0; k < 6; ++k) harness_plant16(SEGS + 2 * k, segs[k]);
    uint32_t seen_vector = 0, seen_address = 0, seen_ebp = 0;
    uint16_t seen_ds = 0, seen_es = 0;
    uint32_t seen_regs[8] = {};
    set_interrupt_handler([&](uint32_t vector, uint32_t address) {
      seen_vector = vector;
      seen_address = address;
      std::memcpy(seen_regs, g_cpu.regs, sizeof seen_regs);
      seen_ebp = g_cpu.regs[EBP];
      seen_ds = g_cpu.seg_sel[SEG_DS];
      seen_es = g_cpu.seg_sel[SEG_ES];
      g_cpu.regs[EAX] = 0x123400A0u;  // a result with a high word
      g_cpu.regs[EBX] = 0xB0;
      g_cpu.regs[ECX] = 0xC0;
      g_cpu.regs[EDX] = 0xD0;
      g_cpu.regs[ESI] = 0xE0;
      g_cpu.regs[EDI] = 0xF0;
      load_segment(SEG_DS, 0x001F);
      load_segment(SEG_ES, 0x0027);
      set_interrupt_carry(carry);
    });
    harness_set_reg(EAX, 0x31);
    harness_set_reg(EDX, INPUT);
    harness_set_reg(EBX, INPUT);
    harness_set_reg(ECX, SEGS);
    harness_set_reg(EBP, 0xABCD9999u);
    ASSERT_TRUE(harness_call(RTL_INTERRUPT_CALL_SEGS));
    EXPECT_EQ(seen_vector, 0x31u);
    EXPECT_EQ(seen_address, STUB_TABLE + 3 * 0x31);  // stub 31h at 004351E5h
    EXPECT_EQ(seen_address, 0x004351E5u);
    EXPECT_EQ(seen_regs[EAX], 0x0100u);
    EXPECT_EQ(seen_regs[EBX], 0x0200u);
    EXPECT_EQ(seen_regs[ECX], 0x0300u);
    EXPECT_EQ(seen_regs[EDX], 0x0400u);
    EXPECT_EQ(seen_regs[ESI], 0x0500u);
    EXPECT_EQ(seen_regs[EDI], 0x0600u);
    EXPECT_EQ(seen_ebp, (INPUT & 0xFFFF0000u) | 0x27);  // EBP is the output record; BP carried DS
    EXPECT_EQ(seen_ds, 0x0027);
    EXPECT_EQ(seen_es, 0x001F);
    const uint32_t out[6] = {0x123400A0u, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(mem_read32(INPUT + 4 * k), out[k]) << k;
    EXPECT_EQ(mem_read32(INPUT + 24), carry ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(mem_read16(SEGS + 0), 0x0027);  // ES the interrupt left
    EXPECT_EQ(mem_read16(SEGS + 6), 0x001F);  // DS the interrupt left
    for (int k : {1, 2, 4, 5}) EXPECT_EQ(mem_read16(SEGS + 2 * k), segs[k]) << k;
    EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x0017);  // the caller's selectors again
    EXPECT_EQ(g_cpu.seg_sel[SEG_ES], 0x0017);
    EXPECT_EQ(harness_reg(EAX), 0x123400A0u);
    EXPECT_EQ(harness_reg(EBP), 0xABCD9999u);
  }
}

TEST_F(RtlInterruptTest, InterruptCallKeepsCallerRegistersAndSelectors) {
  for (int k = 0; k < 6; ++k) harness_plant32(INPUT + 4 * k, 0x10 + k);
  set_interrupt_handler([](uint32_t vector, uint32_t) {
    EXPECT_EQ(vector, 0x21u);
    EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x0017);  // the current selectors went in
    g_cpu.regs[EAX] = 0x1234;
    load_segment(SEG_ES, 0x001F);
    set_interrupt_carry(true);
  });
  harness_set_reg(EAX, 0x21);
  harness_set_reg(EDX, INPUT);
  harness_set_reg(EBX, OUTPUT);
  harness_set_reg(ECX, 0x11111111u);
  harness_set_reg(ESI, 0x22222222u);
  harness_set_reg(EDI, 0x33333333u);
  harness_set_reg(EBP, 0x44444444u);
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(harness_call(RTL_INTERRUPT_CALL));
  EXPECT_EQ(harness_reg(EAX), 0x1234u);
  EXPECT_EQ(mem_read32(OUTPUT + 24), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(OUTPUT + 20), 0x15u);
  EXPECT_EQ(harness_reg(ECX), 0x11111111u);
  EXPECT_EQ(harness_reg(ESI), 0x22222222u);
  EXPECT_EQ(harness_reg(EDI), 0x33333333u);
  EXPECT_EQ(harness_reg(EBP), 0x44444444u);
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(g_cpu.seg_sel[SEG_ES], 0x0017);
}

TEST_F(RtlInterruptTest, DispatchEntersTheStubOfTheVector) {
  // Stubs D7h-FFh lie in unit 41; the dispatch's address for FFh is observed.
  for (uint32_t vector : {0x00u, 0x21u, 0xFFu}) {
    SetUp();
    uint32_t seen = 0;
    if (vector == 0xFF) {
      harness_stub(0x0043544Fu, [&seen] { seen = 0x0043544Fu; });
    } else {
      set_interrupt_handler([&seen](uint32_t, uint32_t address) { seen = address; });
    }
    harness_set_reg(EAX, vector);
    harness_set_reg(EDX, INPUT);
    harness_set_reg(EBX, OUTPUT);
    ASSERT_TRUE(harness_call(RTL_INTERRUPT_CALL));
    EXPECT_EQ(seen, STUB_TABLE + 3 * vector) << vector;
  }
  EXPECT_EQ(STUB_TABLE + 3 * 0x21, 0x004351B5u);
  EXPECT_EQ(STUB_TABLE + 3 * 0xFF, 0x0043544Fu);
}

// Every stub of the table (00h-D6h here, D7h-FFh in unit 41) as the dispatch
// enters it: the interrupt gets the stub's vector and the stub's own address
// and sees the input record's registers and selectors; the stub's RET takes
// everything the interrupt left (registers, carry, DS and ES) to the
// dispatch's return point, which fills the output record and the selector
// record. Stub 03h issues no interrupt: it is the trap site of StubThreeTraps.
TEST_F(RtlInterruptTest, EveryStubIssuesItsOwnVectorAndReturnsToTheDispatch) {
  constexpr uint32_t RTL_INTERRUPT_DISPATCH = 0x00435074u;
  constexpr GuestReg ORDER[6] = {EAX, EBX, ECX, EDX, ESI, EDI};  // record order
  uint32_t n = 0;
  struct Seen {
    int calls = 0;
    uint32_t vector = 0, address = 0, ebp = 0, regs[6] = {};
    uint16_t ds = 0, es = 0;
  } seen;
  set_interrupt_handler([&](uint32_t vector, uint32_t address) {
    ++seen.calls;
    seen.vector = vector;
    seen.address = address;
    seen.ebp = g_cpu.regs[EBP];
    for (int k = 0; k < 6; ++k) seen.regs[k] = g_cpu.regs[ORDER[k]];
    seen.ds = g_cpu.seg_sel[SEG_DS];
    seen.es = g_cpu.seg_sel[SEG_ES];
    for (int k = 0; k < 6; ++k) g_cpu.regs[ORDER[k]] = 0xA0000000u | n << 8 | k;
    load_segment(SEG_DS, n & 1 ? 0x001F : 0x0017);
    load_segment(SEG_ES, n & 1 ? 0x0017 : 0x001F);
    set_interrupt_carry(n & 1);
  });
  for (n = 0; n < 256; ++n) {
    if (n == 3) continue;
    SCOPED_TRACE(n);
    seen = Seen{};
    for (uint32_t k = 0; k < 6; ++k) harness_plant32(INPUT + 4 * k, 0x10000000u | n << 8 | k);
    for (uint32_t k = 0; k < 7; ++k) harness_plant32(OUTPUT + 4 * k, 0x5A5A5A5Au);
    harness_plant32(OUTPUT + 24, n & 1 ? 0 : 0xFFFFFFFFu);  // the opposite of the carry to come
    const uint16_t segs[6] = {0x0027, 0x1111, 0x2222, 0x001F, 0x3333, 0x4444};
    for (int k = 0; k < 6; ++k) harness_plant16(SEGS + 2 * k, segs[k]);
    harness_set_reg(ESI, n);
    harness_set_reg(EDI, INPUT);
    harness_set_reg(EDX, OUTPUT);
    harness_set_reg(EBX, SEGS);
    harness_set_reg(EBP, 0xABCD9999u);
    const uint32_t esp = harness_reg(ESP);
    ASSERT_TRUE(harness_call(RTL_INTERRUPT_DISPATCH));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.vector, n);
    EXPECT_EQ(seen.address, STUB_TABLE + 3 * n);
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(seen.regs[k], 0x10000000u | n << 8 | k) << k;
    EXPECT_EQ(seen.ebp, 0xABCD001Fu);
    EXPECT_EQ(seen.ds, 0x001F);
    EXPECT_EQ(seen.es, 0x0027);
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(mem_read32(OUTPUT + 4 * k), 0xA0000000u | n << 8 | k) << k;
    EXPECT_EQ(mem_read32(OUTPUT + 24), n & 1 ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(mem_read16(SEGS + 0), n & 1 ? 0x0017 : 0x001F);
    EXPECT_EQ(mem_read16(SEGS + 6), n & 1 ? 0x001F : 0x0017);
    EXPECT_EQ(harness_reg(EAX), n & 1 ? 0x001Fu : 0x0017u);
    EXPECT_EQ(harness_reg(EBX), SEGS);
    EXPECT_EQ(harness_reg(EDI), OUTPUT);
    EXPECT_EQ(harness_reg(ECX), 0xA0000000u | n << 8 | 2);
    EXPECT_EQ(harness_reg(EBP), 0xABCD9999u);
    EXPECT_EQ(harness_reg(ESP), esp);
    EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x0017);
    EXPECT_EQ(g_cpu.seg_sel[SEG_ES], 0x0017);
  }
}

TEST_F(RtlInterruptTest, StubThreeTraps) {
  EXPECT_EXIT(harness_call(0x0043515Bu), testing::ExitedWithCode(1), "trap at 0043515B: int3 ");
}

// rtl_memset against the host's memset over alignments and counts.
TEST_F(RtlInterruptTest, MemsetMatchesHostMemset) {
  constexpr uint32_t BASE = 0x00700000u;
  constexpr uint32_t SPAN = 256;
  std::vector<uint8_t> expected(SPAN);
  // BASE is 32-byte aligned: offsets 28, 32 and 35 start one dword before,
  // on and just past a 32-byte boundary.
  for (uint32_t align : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 20u, 24u, 27u}) {
    for (uint32_t count : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 15u, 16u, 31u, 32u, 33u, 47u, 48u, 63u, 64u, 80u, 96u, 97u, 130u, 200u}) {
      for (uint32_t k = 0; k < SPAN; ++k) expected[k] = static_cast<uint8_t>(k * 7 + 1);
      std::memcpy(guest_ptr(BASE), expected.data(), SPAN);
      std::memset(expected.data() + 8 + align, 0x34, count);
      harness_set_reg(EAX, BASE + 8 + align);
      harness_set_reg(EDX, 0x1234);
      harness_set_reg(EBX, count);
      harness_set_reg(ECX, 0x5555u);
      ASSERT_TRUE(harness_call(RTL_MEMSET));
      EXPECT_EQ(std::memcmp(guest_ptr(BASE), expected.data(), SPAN), 0) << align << " " << count;
      EXPECT_EQ(harness_reg(EAX), BASE + 8 + align);
      EXPECT_EQ(harness_reg(ECX), 0x5555u);
    }
  }
}

TEST_F(RtlInterruptTest, MemsetLongFillReturnsThroughStops) {
  // A long fill runs its block loop across stops of the dispatch loop.
  constexpr uint32_t BASE = 0x00800000u;
  g_cpu.stop_flag.store(1);
  harness_set_reg(EAX, BASE + 3);
  harness_set_reg(EDX, 0xEE);
  harness_set_reg(EBX, 100000);
  ASSERT_TRUE(harness_call(RTL_MEMSET));
  EXPECT_EQ(mem_read8(BASE + 2), 0);
  EXPECT_EQ(mem_read8(BASE + 3), 0xEE);
  EXPECT_EQ(mem_read8(BASE + 3 + 99999), 0xEE);
  EXPECT_EQ(mem_read8(BASE + 3 + 100000), 0);
}

// The DOS wrappers against a small scripted DOS.
struct FakeDos {
  bool fail = false;
  uint32_t error = 2;
  std::vector<uint32_t> functions;
  uint32_t answer_eax = 0;
  uint32_t seen_al = 0, seen_ecx = 0, seen_edx = 0;  // as the last call gave them
  void install() {
    set_interrupt_handler([this](uint32_t vector, uint32_t) {
      EXPECT_EQ(vector, 0x21u);
      const uint32_t ah = (g_cpu.regs[EAX] >> 8) & 0xFF;
      functions.push_back(ah);
      seen_al = g_cpu.regs[EAX] & 0xFF;
      seen_ecx = g_cpu.regs[ECX];
      seen_edx = g_cpu.regs[EDX];
      if (fail) {
        g_cpu.regs[EAX] = error;
        set_interrupt_carry(true);
        return;
      }
      switch (ah) {
        case 0x19: set_low8(EAX, 2); break;
        case 0x0E:
          EXPECT_EQ(g_cpu.regs[EDX] & 0xFF, 2u);
          set_low8(EAX, 26);
          break;
        case 0x36:
          g_cpu.regs[EAX] = 64;
          g_cpu.regs[EBX] = 0x7FFF;
          g_cpu.regs[ECX] = 512;
          g_cpu.regs[EDX] = 0xFFFF;
          break;
        default: g_cpu.regs[EAX] = answer_eax; break;
      }
      set_interrupt_carry(false);
    });
  }
};

TEST_F(RtlInterruptTest, OpenAndCreateStoreTheHandleOnlyOnSuccess) {
  FakeDos dos;
  dos.install();
  harness_plant_bytes(0x10000, {'A', '.', 'D', 'A', 'T', 0});
  for (uint32_t routine : {RTL_DOS_OPEN, RTL_DOS_CREAT}) {
    for (bool fail : {false, true}) {
      dos.fail = fail;
      dos.answer_eax = 7;
      harness_plant32(0x20000, 0xCCCCCCCCu);
      harness_set_reg(EAX, 0x10000);
      harness_set_reg(EDX, routine == RTL_DOS_OPEN ? 0x02 : 0x20);
      harness_set_reg(EBX, 0x20000);
      harness_set_reg(ECX, 0x99);
      ASSERT_TRUE(harness_call(routine));
      EXPECT_EQ(harness_reg(EAX), fail ? 2u : 0u);
      EXPECT_EQ(mem_read32(0x20000), fail ? 0xCCCCCCCCu : 7u);
      EXPECT_EQ(harness_reg(ECX), 0x99u);  // creat keeps ECX; open does not touch it
      EXPECT_EQ(dos.functions.back(), routine == RTL_DOS_OPEN ? 0x3Du : 0x3Cu);
      // The path in EDX; the access mode in AL (open) or the attributes in ECX (create).
      EXPECT_EQ(dos.seen_edx, 0x10000u);
      if (routine == RTL_DOS_OPEN)
        EXPECT_EQ(dos.seen_al, 0x02u);
      else
        EXPECT_EQ(dos.seen_ecx, 0x20u);
    }
  }
}

TEST_F(RtlInterruptTest, ReadAndWriteRemoveTheirStackArgument) {
  for (uint32_t routine : {RTL_DOS_READ, RTL_DOS_WRITE}) {
    for (bool fail : {false, true}) {
      uint16_t seen_ds = 0;
      uint32_t seen_ax = 0, seen_ebx = 0, seen_ecx = 0, seen_edx = 0;
      set_interrupt_handler([&](uint32_t vector, uint32_t) {
        EXPECT_EQ(vector, 0x21u);
        seen_ds = g_cpu.seg_sel[SEG_DS];
        seen_ax = g_cpu.regs[EAX];
        seen_ebx = g_cpu.regs[EBX];
        seen_ecx = g_cpu.regs[ECX];
        seen_edx = g_cpu.regs[EDX];
        g_cpu.regs[EAX] = fail ? 5 : 0x42;  // 66 bytes moved
        set_interrupt_carry(fail);
      });
      harness_plant32(0x30000, 0xCCCCCCCCu);
      const uint32_t esp = harness_reg(ESP);
      guest_push32(0x30000);
      harness_set_reg(EAX, 4);        // handle
      harness_set_reg(EBX, 0x40);     // buffer offset
      harness_set_reg(ECX, 0x001F);   // buffer selector: the PSP
      harness_set_reg(EDX, 100);      // count
      ASSERT_TRUE(harness_call(routine));
      EXPECT_EQ(harness_reg(ESP), esp);
      EXPECT_EQ(seen_ds, 0x001F);
      EXPECT_EQ(seen_ax, routine == RTL_DOS_READ ? 0x3F00u : 0x4000u);
      EXPECT_EQ(seen_ebx, 4u);
      EXPECT_EQ(seen_ecx, 100u);
      EXPECT_EQ(seen_edx, 0x40u);
      EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x0017);
      EXPECT_EQ(mem_read32(0x30000), fail ? 0xCCCCCCCCu : 0x42u);
      EXPECT_EQ(harness_reg(EAX), fail ? 5u : 0u);  // the count goes to the caller's dword, 0 back
    }
  }
}

TEST_F(RtlInterruptTest, DriveAndDiskWrappers) {
  FakeDos dos;
  dos.install();
  for (uint32_t a = 0x50000; a < 0x50018; a += 4) harness_plant32(a, 0xAAAAAAAAu);  // each result written whole
  harness_set_reg(EAX, 0x50000);
  harness_set_reg(EBX, 0x77);
  ASSERT_TRUE(harness_call(RTL_DOS_GETDRIVE));
  EXPECT_EQ(mem_read32(0x50000), 3u);  // C:
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_reg(EBX), 0x77u);

  harness_set_reg(EAX, 3);
  harness_set_reg(EDX, 0x50004);
  ASSERT_TRUE(harness_call(RTL_DOS_SETDRIVE));
  EXPECT_EQ(mem_read32(0x50004), 26u);
  EXPECT_EQ(harness_reg(EAX), 0u);

  harness_set_reg(EAX, 0);
  harness_set_reg(EDX, 0x50010);
  ASSERT_TRUE(harness_call(RTL_DOS_GETDISKFREE));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(mem_read16(0x50010), 0xFFFF);
  EXPECT_EQ(mem_read16(0x50012), 0x7FFF);
  EXPECT_EQ(mem_read16(0x50014), 64);
  EXPECT_EQ(mem_read16(0x50016), 512);

  // A drive DOS rejects: AX = FFFFh, the record untouched.
  set_interrupt_handler([](uint32_t, uint32_t) { g_cpu.regs[EAX] = 0xFFFF; });
  harness_plant32(0x50020, 0x11111111u);
  harness_plant32(0x50024, 0x22222222u);
  harness_set_reg(EAX, 9);
  harness_set_reg(EDX, 0x50020);
  ASSERT_TRUE(harness_call(RTL_DOS_GETDISKFREE));
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_EQ(errno_value, 9);
  EXPECT_EQ(mem_read32(0x50020), 0x11111111u);
  EXPECT_EQ(mem_read32(0x50024), 0x22222222u);
}

TEST_F(RtlInterruptTest, CloseAndFindFirst) {
  FakeDos dos;
  dos.install();
  // Close: function 3Eh in AH (AL and the high word of EAX as given), the
  // handle in BX (the high word of EBX the caller's); the DOS result comes
  // back (0, or the DOS error code when DOS answers with the carry set) and
  // EBX is the caller's again.
  struct CloseCase {
    bool fail;
    uint32_t result;
  } const closes[] = {{false, 0}, {true, 6}};
  for (const CloseCase& c : closes) {
    SCOPED_TRACE(c.fail);
    uint32_t seen_eax = 0, seen_ebx = 0;
    int results_before_interrupt = -1;
    set_interrupt_handler([&](uint32_t vector, uint32_t) {
      EXPECT_EQ(vector, 0x21u);
      seen_eax = g_cpu.regs[EAX];
      seen_ebx = g_cpu.regs[EBX];
      results_before_interrupt = dos_result_calls;
      g_cpu.regs[EAX] = c.fail ? 6 : 0x12340000u;  // 6: invalid handle
      set_interrupt_carry(c.fail);
    });
    dos_result_calls = 0;
    carry_at_result = !c.fail;
    harness_set_reg(EAX, 0xA5A50005u);
    harness_set_reg(EBX, 0x5A5AABCDu);
    ASSERT_TRUE(harness_call(RTL_DOS_CLOSE));
    EXPECT_EQ(seen_eax, 0xA5A53E05u);
    EXPECT_EQ(seen_ebx, 0x5A5A0005u);
    EXPECT_EQ(results_before_interrupt, 0);
    EXPECT_EQ(dos_result_calls, 1);
    EXPECT_EQ(carry_at_result, c.fail);
    EXPECT_EQ(harness_reg(EAX), c.result);
    EXPECT_EQ(harness_reg(EBX), 0x5A5AABCDu);
  }

  // Find-first: DTA set to the record, then 4Eh with the mask in ECX; under
  // extender kind 9 the DTA is copied into the record.
  dos.functions.clear();
  std::vector<uint32_t> masks;
  uint32_t dta = 0;
  set_interrupt_handler([&](uint32_t vector, uint32_t) {
    EXPECT_EQ(vector, 0x21u);
    const uint32_t ah = (g_cpu.regs[EAX] >> 8) & 0xFF;
    dos.functions.push_back(ah);
    if (ah == 0x1A) dta = g_cpu.regs[EDX];
    if (ah == 0x4E) masks.push_back(g_cpu.regs[ECX]);
    if (ah == 0x2F) g_cpu.regs[EBX] = 0x61000;
    set_interrupt_carry(false);
  });
  // 43 bytes of the DTA, and a byte past them that stays where it is.
  for (int k = 0; k < 44; ++k) harness_plant8(0x61000 + k, static_cast<uint8_t>(k + 1));
  harness_plant8(0x005453DEu, 9);
  harness_set_reg(EAX, 0x10000);
  harness_set_reg(EDX, 0x16);
  harness_set_reg(EBX, 0x62000);
  harness_set_reg(ECX, 0x4242);
  ASSERT_TRUE(harness_call(RTL_DOS_FINDFIRST));
  EXPECT_EQ(dta, 0x62000u);
  EXPECT_EQ(masks, std::vector<uint32_t>{0x16});
  EXPECT_EQ(dos.functions, (std::vector<uint32_t>{0x1A, 0x4E, 0x2F}));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_reg(ECX), 0x4242u);
  EXPECT_EQ(mem_read8(0x62000), 1);
  EXPECT_EQ(mem_read8(0x62000 + 42), 43);
  EXPECT_EQ(mem_read8(0x62000 + 43), 0);
  // Under the other kinds DOS filled the record in place: no copy.
  dos.functions.clear();
  harness_plant8(0x005453DEu, 1);
  harness_plant8(0x62000, 0xEE);
  harness_set_reg(EAX, 0x10000);
  harness_set_reg(EDX, 0x16);
  harness_set_reg(EBX, 0x62000);
  ASSERT_TRUE(harness_call(RTL_DOS_FINDFIRST));
  EXPECT_EQ(dos.functions, (std::vector<uint32_t>{0x1A, 0x4E}));
  EXPECT_EQ(mem_read8(0x62000), 0xEE);
  EXPECT_EQ(harness_reg(ECX), 0x4242u);
}

// The same routines on the runtime's own DOS and DPMI services.
TEST_F(RtlInterruptTest, RuntimeServicesAnswerThroughTheWrappers) {
  harness_set_reg(EAX, 0x50000);
  ASSERT_TRUE(harness_call(RTL_DOS_GETDRIVE));
  EXPECT_EQ(mem_read32(0x50000), 3u);
  harness_set_reg(EAX, 3);
  harness_set_reg(EDX, 0x50004);
  ASSERT_TRUE(harness_call(RTL_DOS_SETDRIVE));
  EXPECT_EQ(mem_read32(0x50004), 26u);
  harness_set_reg(EAX, 0);
  harness_set_reg(EDX, 0x50010);
  ASSERT_TRUE(harness_call(RTL_DOS_GETDISKFREE));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(mem_read16(0x50014), 64);
  EXPECT_EQ(mem_read16(0x50016), 512);
  // DPMI 0400h (version) through rtl_interrupt_call.
  harness_plant32(INPUT, 0x0400);
  harness_set_reg(EAX, 0x31);
  harness_set_reg(EDX, INPUT);
  harness_set_reg(EBX, OUTPUT);
  ASSERT_TRUE(harness_call(RTL_INTERRUPT_CALL));
  EXPECT_EQ(harness_reg(EAX) & 0xFFFF, 0x005Au);
  EXPECT_EQ(mem_read32(OUTPUT + 4) & 0xFFFF, 0x0005u);
  EXPECT_EQ(mem_read32(OUTPUT + 24), 0u);
}

}  // namespace
