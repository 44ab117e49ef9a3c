// Run-time library, units 41 and 42: the entry set, the interrupt stubs, the
// main call with the initializer and finalizer tables, error numbers and the
// memory and text routines.
#include "tests/translated/entry_set.h"
#include "tests/translated/rtl_fixture.h"

#include "translated/units.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#ifdef _WIN32
#define host_strncasecmp _strnicmp
#else
#include <strings.h>
#define host_strncasecmp strncasecmp
#endif

using namespace rtl;

namespace {

constexpr uint32_t STUB_FIRST = 0x004353D7u;
constexpr uint32_t DOS_RESULT = 0x00435452u;
constexpr uint32_t SET_ERRNO = 0x004354FBu;
constexpr uint32_t FAIL_INVALID_ARGUMENT = 0x0043550Eu;
constexpr uint32_t SET_DOS_ERROR = 0x0043551Eu;
constexpr uint32_t MEMORY_NEED_HOOK = 0x00435C99u;
constexpr uint32_t CALL_MAIN = 0x00435C9Cu;
constexpr uint32_t RUN_INITIALIZERS = 0x00435CECu;
constexpr uint32_t RUN_FINALIZERS = 0x00435D37u;
constexpr uint32_t SET_ERRNO_FROM_DOS = 0x00435D91u;
constexpr uint32_t STACK_ROOM = 0x00435EA1u;
constexpr uint32_t RECORD_STACK_SELECTOR = 0x00435EAAu;
constexpr uint32_t STRNICMP = 0x00435EF2u;
constexpr uint32_t TOUPPER = 0x00435F45u;
constexpr uint32_t STRLEN = 0x00435F53u;
constexpr uint32_t MEMMOVE = 0x00435FD5u;
constexpr uint32_t STRNCPY = 0x00436022u;
constexpr uint32_t TOLOWER = 0x00436047u;

constexpr uint32_t GUEST_MAIN = 0x0040295Cu;
constexpr uint32_t RTL_EXIT = 0x0042CAC3u;
constexpr uint32_t LOCK_DS_LOADER = 0x00439FA6u;

// ---- Entry set ---------------------------------------------------------------

struct UnitSource {
  int unit;
  const char* path;
  uint32_t first, end;
  ChunkFunction entry;
};

const UnitSource kUnits[] = {
    {41, "translated/rtl/unit_41_4353d7.cpp", 0x004353D7u, 0x0043602Eu, chunk_4353d7},
    {42, "translated/rtl/unit_42_43602e.cpp", 0x0043602Eu, 0x00436D3Cu, chunk_43602e},
};

TEST(RtlEntrySet, EveryNamedAddressIsOneCaseOfItsUnit) {
  // The routine groups of these tests (the data file's last column); the
  // date and time routines are checked with unit 43 (rtl_flush_test.cpp).
  const std::set<std::string> built = {"4.101", "4.102", "4.103", "4.104"};
  std::map<int, std::set<uint32_t>> cases;
  for (const UnitSource& u : kUnits) {
    const std::vector<uint32_t> all = case_labels(unit_source(u.path));
    cases[u.unit] = std::set<uint32_t>(all.begin(), all.end());
    ASSERT_FALSE(all.empty()) << u.path;
    EXPECT_EQ(all.size(), cases[u.unit].size()) << "a case appears twice in unit " << u.unit;
    for (uint32_t a : all) {
      EXPECT_GE(a, u.first);
      EXPECT_LT(a, u.end);
    }
  }
  int checked = 0;
  for (const UnitSource& u : kUnits) {
    for (const EntryRow& row : listed_entry_rows(std::to_string(u.unit), built)) {
      EXPECT_TRUE(cases[u.unit].count(row.address)) << row.routine << " " << std::hex << row.address << " in unit "
                                                    << std::dec << u.unit;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 81);  // 73 rows of unit 41, 8 of unit 42
}

TEST(RtlEntrySet, InRangeNonEntriesHaveNoTranslation) {
  harness_reset();
  const uint32_t samples[] = {0x004353D8u, 0x00435453u, 0x004355D5u, 0x00435645u,
                              0x00436023u, 0x0043602Fu, 0x00436056u, 0x00436D3Bu};
  for (uint32_t a : samples) {
    const ChunkFunction entry = a < 0x0043602Eu ? chunk_4353d7 : chunk_43602e;
    g_cpu.last_fault = 0;
    EXPECT_EQ(entry(a), NO_TRANSLATION) << std::hex << a;
    EXPECT_EQ(g_cpu.last_fault, a);
  }
  // Outside the range: back unchanged.
  EXPECT_EQ(chunk_4353d7(0x0043602Eu), 0x0043602Eu);
  EXPECT_EQ(chunk_43602e(0x0043602Du), 0x0043602Du);
}

// ---- Interrupt stubs ------------------------------------------------------------

class RtlStubs : public RtlTest {};

TEST_F(RtlStubs, EachStubIssuesItsOwnVectorAndReturns) {
  std::vector<std::pair<uint32_t, uint32_t>> seen;
  set_interrupt_handler([&seen](uint32_t vector, uint32_t address) {
    seen.push_back({vector, address});
    g_cpu.regs[EAX] = vector * 3;
    set_interrupt_carry(vector & 1);
  });
  const uint32_t esp = harness_reg(ESP);
  for (uint32_t n = 0xD7; n <= 0xFF; ++n) {
    call(0x00435152u + 3 * n);
    EXPECT_EQ(harness_reg(EAX), n * 3);
    EXPECT_EQ(harness_flags() & 1, n & 1) << "the interrupt's flags come back";
    EXPECT_EQ(harness_reg(ESP), esp);
  }
  ASSERT_EQ(seen.size(), 41u);
  for (uint32_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, 0xD7 + i);
    EXPECT_EQ(seen[i].second, STUB_FIRST + 3 * i);
  }
}

// ---- Initializers, finalizers and the main call --------------------------------------

class RtlStartup : public RtlTest {
 protected:
  static constexpr uint32_t kRoutines = 0x00390040u;  // in no unit; a non-zero low byte beside the priority
  std::vector<int> order;

  void plant_entry(uint32_t table, int index, uint8_t state, uint8_t priority, uint32_t routine) {
    const uint32_t at = table + 6 * index;
    harness_plant8(at, state);
    harness_plant8(at + 1, priority);
    harness_plant32(at + 2, routine);
  }
  void stub_routines(int count) {
    for (int i = 0; i < count; ++i) {
      const uint32_t address = kRoutines + 0x10 * i;
      // An initializer or finalizer keeps the registers of the library's
      // calling convention: all but EAX and EDX, which the walk saves itself.
      harness_stub(
          address,
          [this, i, address] {
            order.push_back(i);
            EXPECT_EQ(g_cpu.regs[EAX], address);
            EXPECT_EQ(g_cpu.seg_sel[SEG_ES], g_cpu.seg_sel[SEG_DS]);
          },
          StubContract{stub_regs({EBX, ECX, EBP, ESI, EDI}), 0, 0});
    }
  }
};

TEST_F(RtlStartup, InitializersLowestFirstEqualInReverseOrderEachOnce) {
  constexpr uint32_t table = 0x005457E2u;
  constexpr uint32_t kLowWordZero = 0x00380000u;  // a routine address with a low word of 0
  plant_entry(table, 0, 0, 4, kLowWordZero);
  plant_entry(table, 1, 0, 0, kRoutines + 0x10);
  plant_entry(table, 2, 1, 0, kRoutines + 0x20);  // any state other than 2 is pending
  plant_entry(table, 3, 0, 3, 0);                 // nothing to call
  plant_entry(0x005457FAu, 0, 0, 0, 0);           // the finalizer behind the table
  stub_routines(3);
  harness_stub(kLowWordZero, [this] { order.push_back(0); }, StubContract{stub_regs({EBX, ECX, EBP, ESI, EDI}), 0, 0});
  harness_set_reg(ESI, 0x11);
  harness_set_reg(EDI, 0x22);
  harness_set_reg(EBX, 0x33);
  harness_set_reg(EDX, 0x44);
  harness_set_reg(EAX, 0);  // AL = 0: priority 0 only
  call(RUN_INITIALIZERS);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_EQ(mem_read8(table + 0), 0);
  EXPECT_EQ(mem_read8(table + 18), 0);
  EXPECT_EQ(harness_reg(ESI), 0x11u);
  EXPECT_EQ(harness_reg(EDI), 0x22u);
  EXPECT_EQ(harness_reg(EBX), 0x33u);
  EXPECT_EQ(harness_reg(EDX), 0x44u);
  EXPECT_EQ(harness_reg(ESP), 0x0055D140u);

  // The limit is inclusive: 3 retires the record of priority 3, not the one of 4.
  harness_set_reg(EAX, 3);
  call(RUN_INITIALIZERS);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_EQ(mem_read8(table + 0), 0);
  EXPECT_EQ(mem_read8(table + 18), 2);

  harness_set_reg(EAX, 0xFF);
  call(RUN_INITIALIZERS);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mem_read8(table + 6 * i), 2) << i;
  EXPECT_EQ(mem_read8(0x005457FAu), 0) << "the finalizer table is not walked";

  // Priorities are whole unsigned bytes: C0h lies below the limit FFh and runs.
  plant_entry(table, 1, 0, 0xC0, kRoutines + 0x10);
  harness_set_reg(EAX, 0xFF);
  call(RUN_INITIALIZERS);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0, 1}));
  EXPECT_EQ(mem_read8(table + 6), 2);
}

TEST_F(RtlStartup, FinalizerAboveTheHighestLimitIsRetiredWithoutACall) {
  constexpr uint32_t table = 0x005457FAu;
  stub_routines(1);
  plant_entry(table, 0, 0, 40, kRoutines);
  harness_set_reg(EAX, 41);  // lowest above the priority: stays pending
  harness_set_reg(EDX, 60);
  call(RUN_FINALIZERS);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(mem_read8(table), 0);

  harness_set_reg(EAX, 0);
  harness_set_reg(EDX, 39);  // highest below: retired
  call(RUN_FINALIZERS);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(mem_read8(table), 2);
  harness_set_reg(EAX, 0);
  harness_set_reg(EDX, 255);
  call(RUN_FINALIZERS);
  EXPECT_TRUE(order.empty());

  plant_entry(table, 0, 0, 40, kRoutines);
  harness_set_reg(EBX, 0x77);
  harness_set_reg(EAX, 0);
  harness_set_reg(EDX, 255);
  call(RUN_FINALIZERS);
  EXPECT_EQ(order, (std::vector<int>{0}));
  EXPECT_EQ(mem_read8(table), 2);
  EXPECT_EQ(harness_reg(EBX), 0x77u);

  // Both limits are inclusive: a priority equal to the lowest and to the highest runs.
  plant_entry(table, 0, 0, 41, kRoutines);
  harness_set_reg(EAX, 41);
  harness_set_reg(EDX, 41);
  call(RUN_FINALIZERS);
  EXPECT_EQ(order, (std::vector<int>{0, 0}));
  EXPECT_EQ(mem_read8(table), 2);
  plant_entry(table, 0, 0, 40, kRoutines);
  harness_set_reg(EAX, 40);
  harness_set_reg(EDX, 41);
  call(RUN_FINALIZERS);
  EXPECT_EQ(order, (std::vector<int>{0, 0, 0}));

  // A routine whose address has a low word of 0 is called; an address of 0 is
  // only marked done; nothing behind the one-record table is walked.
  constexpr uint32_t kLowWordZero = 0x00380000u;
  harness_stub(kLowWordZero, [this] { order.push_back(9); }, StubContract{stub_regs({EBX, ECX, EBP, ESI, EDI}), 0, 0});
  const uint32_t behind = 0x00545800u;
  harness_plant8(behind, 0xFF);
  harness_plant8(behind + 1, 0xFF);
  harness_plant32(behind + 2, 0);
  plant_entry(table, 0, 0, 40, kLowWordZero);
  harness_set_reg(EAX, 0);
  harness_set_reg(EDX, 255);
  call(RUN_FINALIZERS);
  EXPECT_EQ(order, (std::vector<int>{0, 0, 0, 9}));
  plant_entry(table, 0, 0, 40, 0);
  harness_set_reg(EAX, 0);
  harness_set_reg(EDX, 255);
  call(RUN_FINALIZERS);
  EXPECT_EQ(order.size(), 4u);
  EXPECT_EQ(mem_read8(table), 2);
  EXPECT_EQ(mem_read32(table + 2), 0u);
  EXPECT_EQ(mem_read8(behind), 0xFF);

  // Priorities are whole unsigned bytes: C0h lies between 0 and FFh and runs.
  plant_entry(table, 0, 0, 0xC0, kRoutines);
  harness_set_reg(EAX, 0);
  harness_set_reg(EDX, 255);
  call(RUN_FINALIZERS);
  EXPECT_EQ(order, (std::vector<int>{0, 0, 0, 9, 0}));
  EXPECT_EQ(mem_read8(table), 2);
}

TEST_F(RtlStartup, CallMainReservesStackAndStoresTheTop) {
  struct Case {
    uint32_t size;
    uint32_t room_below_entry;  // entry ESP minus the lowest stack address
    bool reserved;
  };
  const Case cases[] = {{0x1001, 0x8000, true},           {0, 0x100, true}, {0x1001, 0x1004 + 12, false},
                        {0x1001, 0x1004 + 13, true},      {0x10001, 0x20000, true},  // past 64 KiB
                        {0x10001, 0x10004 + 12, false},
                        {0x80000001u, 0x8000, false}};  // a size of 2 GiB or more is more than any room
  for (const Case& c : cases) {
    SetUp();
    harness_plant32(0x005453C8u, c.size);
    const uint32_t entry_esp = harness_reg(ESP) - 4;  // after the sentinel
    harness_plant32(0x005453C0u, entry_esp - c.room_below_entry);
    harness_plant32(0x0055AD2Cu, 3);
    harness_plant32(0x0055AD30u, 0x00123400u);
    harness_set_reg(EDX, 0x5555);
    harness_set_reg(EBP, 0x6666);
    int locked = 0;
    uint32_t main_esp = 0;
    uint32_t exit_status = 0;
    harness_stub(LOCK_DS_LOADER, [&locked] { ++locked; });
    harness_stub(GUEST_MAIN, [&main_esp] {
      EXPECT_EQ(g_cpu.regs[EAX], 3u);
      EXPECT_EQ(g_cpu.regs[EDX], 0x00123400u);
      main_esp = g_cpu.regs[ESP];
      g_cpu.regs[EAX] = 42;
    });
    // rtl_exit ends the program: its stand-in ends the run where it stands.
    harness_stub(RTL_EXIT, [&exit_status] {
      exit_status = g_cpu.regs[EAX];
      mem_write32(g_cpu.regs[ESP], HARNESS_SENTINEL_EIP);
    });
    call(CALL_MAIN);
    const uint32_t rounded = (c.size + 3) & ~3u;
    const uint32_t after_pushes = entry_esp - 8;
    if (c.reserved) {
      EXPECT_EQ(mem_read32(0x005453CCu), after_pushes - rounded + c.size) << c.size;
      EXPECT_EQ(main_esp, after_pushes - rounded - 4);
    } else {
      EXPECT_EQ(mem_read32(0x005453CCu), c.size);
      EXPECT_EQ(main_esp, after_pushes - 4);
    }
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(exit_status, 42u);
    // The run ended in rtl_exit, called from the level guest_main returned to,
    // with the caller's EDX and EBP saved at the top of the frame.
    EXPECT_EQ(harness_reg(ESP), main_esp + 4);
    EXPECT_EQ(mem_read32(entry_esp - 4), 0x5555u);
    EXPECT_EQ(mem_read32(entry_esp - 8), 0x6666u);
  }
}

TEST_F(RtlStartup, SmallRoutines) {
  harness_plant32(0x005453C0u, 0x00500000u);
  const uint32_t caller_esp = harness_reg(ESP);
  call(STACK_ROOM);
  EXPECT_EQ(harness_reg(EAX), caller_esp - 4 - 0x00500000u);
  harness_set_reg(EAX, 7);
  call(MEMORY_NEED_HOOK);
  EXPECT_EQ(harness_reg(EAX), 0u);
  harness_set_reg(EAX, 0x0A0A0A0Au);
  call(RECORD_STACK_SELECTOR);
  EXPECT_EQ(mem_read16(0x00545460u), DATA_SELECTOR);
}

// ---- Error numbers --------------------------------------------------------------

class RtlErrors : public RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    for (uint32_t i = 0; i < 20; ++i) harness_plant8(0x005453F0u + i, static_cast<uint8_t>(0x80 + i));
  }
};

TEST_F(RtlErrors, DosCodesMapThroughTheTable) {
  struct Case {
    uint32_t code;
    uint8_t dos_major;
    uint32_t dos_error;
    uint32_t error_number;
  };
  const Case cases[] = {
      {0x0002, 3, 0x02, 0x82},  {0x0050, 3, 0x50, 0x8E}, {0x0050, 2, 0x50, 0x93},
      {0x0021, 3, 0x21, 0x85},  {0x0020, 5, 0x20, 0x85}, {0x0022, 3, 0x22, 0x85},
      {0x0023, 3, 0x23, 0x93},  {0x0021, 2, 0x21, 0x93}, {0x0013, 2, 0x13, 0x93},
      {0x0014, 2, 0x14, 0x93},  {0x0000, 3, 0x00, 0x80}, {0x0D05, 3, 0x05, 0x0D},
      {0x12345, 3, 0x45, 0x23}, {0x01FF, 2, 0xFF, 0x01},
      // Codes up to FFh go through the table, from 100h on the high byte is the number.
      {0x00FF, 3, 0xFF, 0x93},  {0x0100, 3, 0x00, 0x01},
      // 1Fh lies below the 20h-22h group: it keeps its value, then the cap makes it 13h.
      {0x001F, 3, 0x1F, 0x93},
  };
  for (const Case& c : cases) {
    harness_plant8(0x005453E7u, c.dos_major);
    harness_set_reg(EAX, c.code);
    harness_set_reg(EBX, 0xB0B0);
    harness_set_reg(EDX, 0xD0D0);
    call(SET_ERRNO_FROM_DOS);
    EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
    EXPECT_EQ(mem_read32(DOSERROR), c.dos_error) << std::hex << c.code;
    EXPECT_EQ(mem_read32(ERRNO), c.error_number) << std::hex << c.code << " DOS " << int(c.dos_major);
    EXPECT_EQ(harness_reg(EBX), 0xB0B0u);
    EXPECT_EQ(harness_reg(EDX), 0xD0D0u);
  }
}

TEST_F(RtlErrors, DosResultAndTheSetters) {
  harness_plant8(0x005453E7u, 5);
  harness_plant32(ERRNO, 0x1111);
  harness_plant32(DOSERROR, 0x2222);
  harness_set_reg(EAX, 0xABCD0005u);
  set_interrupt_carry(false);
  call(DOS_RESULT);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_flags() & 0x41u, 0x40u);  // as after SUB EAX,EAX: ZF set, CF clear
  EXPECT_EQ(mem_read32(ERRNO), 0x1111u);
  EXPECT_EQ(mem_read32(DOSERROR), 0x2222u);

  harness_set_reg(EAX, 0xABCD0002u);
  set_interrupt_carry(true);
  call(DOS_RESULT);
  EXPECT_EQ(harness_reg(EAX), 2u);
  EXPECT_EQ(mem_read32(ERRNO), 0x82u);
  EXPECT_EQ(mem_read32(DOSERROR), 2u);
  harness_set_reg(EAX, 0xABCD0005u);  // AX whole, bit 0 included
  set_interrupt_carry(true);
  call(DOS_RESULT);
  EXPECT_EQ(harness_reg(EAX), 5u);
  EXPECT_EQ(mem_read32(ERRNO), 0x85u);
  EXPECT_EQ(mem_read32(DOSERROR), 5u);

  harness_set_reg(EAX, 0x1234);
  harness_set_reg(EDX, 0x99);
  call(SET_ERRNO);
  EXPECT_EQ(mem_read32(ERRNO), 0x1234u);
  EXPECT_EQ(harness_reg(EAX), ERRNO);
  EXPECT_EQ(harness_reg(EDX), 0x99u);
  harness_set_reg(EAX, 0x4321);
  call(SET_DOS_ERROR);
  EXPECT_EQ(mem_read32(DOSERROR), 0x4321u);
  EXPECT_EQ(harness_reg(EAX), DOSERROR);
  EXPECT_EQ(harness_reg(EDX), 0x99u);
  call(FAIL_INVALID_ARGUMENT);
  EXPECT_EQ(mem_read32(ERRNO), 9u);
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
}

// ---- Memory and text routines -----------------------------------------------------

class RtlText : public RtlTest {};

TEST_F(RtlText, MemmoveMatchesTheHostInBothDirections) {
  constexpr uint32_t base = 0x00600000u;
  struct Case {
    uint32_t destination, source, count;
  };
  const Case cases[] = {{0, 100, 37}, {100, 0, 37},  {10, 0, 37},  {0, 10, 37}, {3, 0, 11},
                        {0, 3, 11},   {1, 0, 2},     {5, 5, 20},   {7, 0, 0},   {0, 7, 0},
                        {2, 0, 64},   {0, 2, 65},    {40, 0, 40},  {13, 0, 1000}, {0, 1, 9}};
  for (const Case& c : cases) {
    std::vector<uint8_t> host(2048);
    for (size_t i = 0; i < host.size(); ++i) host[i] = static_cast<uint8_t>(i * 7 + 3);
    harness_plant_bytes(base, host);
    std::memmove(host.data() + c.destination, host.data() + c.source, c.count);
    harness_set_reg(EAX, base + c.destination);
    harness_set_reg(EDX, base + c.source);
    harness_set_reg(EBX, c.count);
    plant_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xD1}});
    const uint16_t es = g_cpu.seg_sel[SEG_ES];
    call(MEMMOVE);
    std::vector<uint8_t> guest(host.size());
    for (size_t i = 0; i < guest.size(); ++i) guest[i] = mem_read8(base + static_cast<uint32_t>(i));
    EXPECT_EQ(guest, host) << c.destination << " <- " << c.source << " x " << c.count;
    EXPECT_EQ(harness_reg(EAX), base + c.destination);
    EXPECT_EQ(g_cpu.df, 0u);
    expect_kept({{ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xD1}});
    EXPECT_EQ(g_cpu.seg_sel[SEG_ES], es);
  }
  // Counts past 128 KiB backwards and past 256 KiB forwards: the word and
  // doubleword counts are taken whole.
  for (const Case& c : {Case{1, 0, 0x20003}, Case{0, 4, 0x40006}}) {
    std::vector<uint8_t> host(0x40010);
    for (size_t i = 0; i < host.size(); ++i) host[i] = static_cast<uint8_t>(i * 7 + (i >> 8) + 3);
    harness_plant_bytes(base, host);
    std::memmove(host.data() + c.destination, host.data() + c.source, c.count);
    harness_set_reg(EAX, base + c.destination);
    harness_set_reg(EDX, base + c.source);
    harness_set_reg(EBX, c.count);
    call(MEMMOVE);
    std::vector<uint8_t> guest(host.size());
    for (size_t i = 0; i < guest.size(); ++i) guest[i] = mem_read8(base + static_cast<uint32_t>(i));
    EXPECT_TRUE(guest == host) << c.destination << " <- " << c.source << " x " << std::hex << c.count;
    EXPECT_EQ(g_cpu.df, 0u);
  }
}

TEST_F(RtlText, StrlenAndStrncpyMatchTheHost) {
  constexpr uint32_t text = 0x00600000u;
  constexpr uint32_t destination = 0x00601000u;
  for (const std::string& s : std::vector<std::string>{"", "a", "hello", std::string(300, 'x'), std::string(70000, 'y')}) {
    plant_text(text, s);
    harness_set_reg(EAX, text);
    harness_set_reg(ECX, 0x77);
    harness_set_reg(EDI, 0x88);
    call(STRLEN);
    EXPECT_EQ(harness_reg(EAX), s.size());
    EXPECT_EQ(harness_reg(ECX), 0x77u);
    EXPECT_EQ(harness_reg(EDI), 0x88u);
  }
  for (const std::string s : {"", "abc", "abcdefgh"}) {
    for (uint32_t count : {0u, 1u, 3u, 4u, 8u, 9u, 16u}) {
      std::vector<uint8_t> host(32, 0xEE);
      std::strncpy(reinterpret_cast<char*>(host.data()), s.c_str(), count);
      harness_plant_bytes(destination, std::vector<uint8_t>(32, 0xEE));
      plant_text(text, s);
      harness_set_reg(EAX, destination);
      harness_set_reg(EDX, text);
      harness_set_reg(EBX, count);
      harness_set_reg(ECX, 0x12345678);
      harness_set_reg(ESI, 0x9ABC);
      call(STRNCPY);
      std::vector<uint8_t> guest(32);
      for (uint32_t i = 0; i < 32; ++i) guest[i] = mem_read8(destination + i);
      EXPECT_EQ(guest, host) << '"' << s << "\" " << count;
      EXPECT_EQ(harness_reg(EAX), destination);
      EXPECT_EQ(harness_reg(ECX), 0x12345678u);
      EXPECT_EQ(harness_reg(ESI), 0x9ABCu);
    }
  }
  // Counts of 64 KiB and more count in full, in the copy and in the zero fill.
  for (const uint32_t count : {0x10000u, 0x10003u, 0x10005u}) {
    harness_plant_bytes(destination, std::vector<uint8_t>(0x10010, 0xEE));
    plant_text(text, "abc");
    harness_set_reg(EAX, destination);
    harness_set_reg(EDX, text);
    harness_set_reg(EBX, count);
    call(STRNCPY);
    EXPECT_EQ(mem_read8(destination + 2), 'c');
    EXPECT_EQ(mem_read8(destination + 3), 0) << std::hex << count;
    EXPECT_EQ(mem_read8(destination + count - 1), 0) << std::hex << count;
    EXPECT_EQ(mem_read8(destination + count), 0xEE) << std::hex << count;
  }
}

TEST_F(RtlText, StrnicmpFoldsLettersAndKeepsTheUnsignedOrder) {
  constexpr uint32_t a = 0x00600000u, b = 0x00600100u;
  struct Case {
    const char* x;
    const char* y;
    uint32_t length;
  };
  const Case cases[] = {{"ABC", "abd", 3}, {"ABC", "abd", 2},   {"abc", "ABC", 10}, {"", "", 5},
                        {"a", "b", 0},     {"\xC0", "A", 1},    {"Zz[", "zZ{", 3},  {"ab", "abc", 5},
                        {"abc", "ab", 5},  {"@", "`", 1},       {"hello", "HELP", 4},
                        {"Z", "z", 1},     {"`", "@", 1},       {"{", "[", 1}};
  for (const Case& c : cases) {
    plant_text(a, c.x);
    plant_text(b, c.y);
    harness_set_reg(EAX, a);
    harness_set_reg(EDX, b);
    harness_set_reg(EBX, c.length);
    harness_set_reg(ECX, 0x31);
    harness_set_reg(ESI, 0x32);
    call(STRNICMP);
    // Host reference: the first unequal pair of bytes folded A-Z to a-z.
    int32_t expected = 0;
    for (uint32_t i = 0; i < c.length; ++i) {
      int x = static_cast<uint8_t>(c.x[i]), y = static_cast<uint8_t>(c.y[i]);
      if (x >= 'A' && x <= 'Z') x += 32;
      if (y >= 'A' && y <= 'Z') y += 32;
      if (x != y) {
        expected = x - y;
        break;
      }
      if (x == 0) break;
    }
    const int32_t result = static_cast<int32_t>(harness_reg(EAX));
    EXPECT_EQ(result, expected) << c.x << " / " << c.y;
    // For ASCII texts the sign agrees with the host library's comparison.
    if (static_cast<uint8_t>(c.x[0]) < 0x80) {
      const int host = host_strncasecmp(c.x, c.y, c.length);
      EXPECT_EQ((result > 0) - (result < 0), (host > 0) - (host < 0));
    }
    if (result != 0) {
      EXPECT_EQ(harness_reg(EDX), harness_reg(EAX));
    }
    EXPECT_EQ(harness_reg(ECX), 0x31u);
    EXPECT_EQ(harness_reg(ESI), 0x32u);
  }
  const auto compare = [](uint32_t x, uint32_t y, uint32_t length) {
    harness_set_reg(EAX, x);
    harness_set_reg(EDX, y);
    harness_set_reg(EBX, length);
    call(STRNICMP);
    return static_cast<int32_t>(harness_reg(EAX));
  };
  // Two texts end together at their zeros, whatever follows and however much
  // length is left.
  harness_plant_bytes(a, {'a', 'b', 0, 'x', 0});
  harness_plant_bytes(b, {'A', 'B', 0, 'y', 0});
  EXPECT_EQ(compare(a, b, 10), 0);
  // Lengths of 64 KiB and more count in full.
  plant_text(a, "abc");
  plant_text(b, "abd");
  EXPECT_EQ(compare(a, b, 0x10000), -1);
  constexpr uint32_t long_x = 0x00700000u, long_y = 0x00720000u;
  std::vector<uint8_t> x(0x10003, 'q'), y(0x10003, 'Q');
  x[0x10001] = 'b';
  y[0x10001] = 'c';
  x[0x10002] = y[0x10002] = 0;
  harness_plant_bytes(long_x, x);
  harness_plant_bytes(long_y, y);
  EXPECT_EQ(compare(long_x, long_y, 0x10001), 0) << "10001h equal bytes";
  EXPECT_EQ(compare(long_x, long_y, 0x10002), -1);
  // Only the two bytes count: not the rest of the first text's address nor of
  // the length, and a second byte of C0h keeps its top bit.
  constexpr uint32_t high_x = 0x00600300u;
  plant_text(high_x, "A");
  plant_text(b, "\xC0");
  EXPECT_EQ(compare(high_x, b, 0x1FF), 0x61 - 0xC0);
}

TEST_F(RtlText, ToupperAndTolowerMatchTheHostLibrary) {
  for (int c = -1; c <= 255; ++c) {
    harness_set_reg(EAX, static_cast<uint32_t>(c));
    call(TOUPPER);
    EXPECT_EQ(static_cast<int32_t>(harness_reg(EAX)), std::toupper(c)) << c;
    harness_set_reg(EAX, static_cast<uint32_t>(c));
    call(TOLOWER);
    EXPECT_EQ(static_cast<int32_t>(harness_reg(EAX)), std::tolower(c)) << c;
  }
}

}  // namespace
