// File records and banks of units 0 and 1: resolving packed bank addresses
// with loading on demand into the two pools, their fatal exits, the level
// flush, the slot banks, and whole-record load and save.
#include "tests/translated/chosen_stop_run.h"
#include "tests/translated/system_fixture.h"
#include "translated/units.h"

#include <string>
#include <vector>

namespace sys {
namespace {

constexpr uint32_t LOAD_BASE = 0x01000000u;
constexpr uint32_t LOW_BASE = 0x00030000u;
constexpr uint32_t STAMP = 0x00010077u;  // a frame count past 65535
constexpr uint32_t RESOLVE_LOAD_POOL_TEXT = 0x00500038u;
constexpr uint32_t RESOLVE_LOW_POOL_TEXT = 0x00500039u;
constexpr uint32_t ENSURE_LOAD_POOL_TEXT = 0x0050003Au;
constexpr uint32_t LOW_ALIGNMENT_TEXT = 0x00500004u;
constexpr uint32_t LOAD_ALIGNMENT_TEXT = 0x0050001Eu;

class BankTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    set_pools(LOAD_BASE, 0x1000, LOW_BASE, 0x100);
    harness_plant32(FRAME_COUNTER, STAMP);
  }
  static void set_pools(uint32_t load_next, uint32_t load_left, uint32_t low_next, uint32_t low_left) {
    harness_plant32(LOAD_NEXT, load_next);
    harness_plant32(LOAD_LEFT, load_left);
    harness_plant32(LOW_NEXT, low_next);
    harness_plant32(LOW_LEFT, low_left);
  }
  // A bank with a file of `size` bytes 'a', 'b', ...
  void bank_with_file(uint32_t number, uint32_t size, uint8_t flags, uint32_t data = 0) {
    const std::string name = "BANK" + std::to_string(number) + ".GRA";
    plant_record(bank(number), number, name, size, flags, data);
    std::string bytes;
    for (uint32_t k = 0; k < size; ++k) bytes += static_cast<char>('a' + k % 26);
    files[name] = bytes;
  }
  uint32_t resolve(uint32_t packed) {
    for (GuestReg reg : {EBX, ECX, EDX, ESI, EDI, EBP}) set(reg, 0x100u * (reg + 1));
    set(EAX, packed);
    call(RESOLVE_BANK_ADDRESS);
    if (exit_status == EXIT_STATUS_NONE) {
      for (GuestReg reg : {EBX, ECX, EDX, ESI, EDI, EBP}) EXPECT_EQ(r(reg), 0x100u * (reg + 1)) << reg;
    }
    return r(EAX);
  }
  // Stale bytes on the stack below the caller, as the game leaves them: a
  // routine must set up every local it reads. Returns the caller's ESP.
  uint32_t stale_stack() {
    const uint32_t top = r(ESP);
    for (uint32_t a = top - 0x1000; a < top; a += 4) harness_plant32(a, 0xA5A5A5A5u);
    return top;
  }
  // The state a level flush starts from: the pools as saved at start-up (the
  // low pool a whole 64 KiB block), all 62 banks loaded, the ones with
  // b % 3 == 2 not level banks (one in two of them with flag bit 0 as well),
  // the three unused bytes after the flags and the input driver's record,
  // which follows the table, level flag and all.
  static uint8_t flush_flags(uint32_t b) { return b % 3 != 2 ? (b % 2 ? 0x0A : 0x12) : (b % 2 ? 0x11 : 0x10); }
  static void plant_flush_state() {
    harness_plant32(SAVED_LOAD_NEXT, 0x01100000u);
    harness_plant32(SAVED_LOAD_LEFT, 0x00700000u);
    harness_plant32(SAVED_LOW_NEXT, 0x00040000u);
    harness_plant32(SAVED_LOW_LEFT, 0x00010000u);
    for (uint32_t b = 0; b <= 62; ++b) {
      const uint32_t record = bank(b);  // bank(62) is the input driver's record
      plant_record(record, b, "B", 4, 0, 0x03000010u + 0x100 * b, 0x01000050u + b);
      harness_plant32(record + 0x08, 0x5C5B5A00u | (b < 62 ? flush_flags(b) : 0x12));
      harness_plant32(record + 0x0C, 0x00012340u + 16 * b);
    }
  }
  // Both pools back at their saved state, the level banks' reserved, data and
  // stamp fields cleared and everything else kept.
  static void expect_flushed() {
    EXPECT_EQ(mem_read32(LOAD_NEXT), 0x01100000u);
    EXPECT_EQ(mem_read32(LOAD_LEFT), 0x00700000u);
    EXPECT_EQ(mem_read32(LOW_NEXT), 0x00040000u);
    EXPECT_EQ(mem_read32(LOW_LEFT), 0x00010000u);
    for (uint32_t b = 0; b <= 62; ++b) {
      const bool level = b < 62 && b % 3 != 2;
      EXPECT_EQ(mem_read32(bank(b) + 0x08), 0x5C5B5A00u | (b < 62 ? flush_flags(b) : 0x12)) << b;
      EXPECT_EQ(mem_read32(bank(b) + 0x0C), level ? 0u : 0x00012340u + 16 * b) << b;
      EXPECT_EQ(mem_read32(bank(b) + 0x10), level ? 0u : 0x03000010u + 0x100 * b) << b;
      EXPECT_EQ(mem_read32(bank(b) + 0x14), level ? 0u : 0x01000050u + b) << b;
    }
  }
  void expect_fatal(uint32_t code, uint32_t argument) {
    EXPECT_EQ(exit_status, code);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].stream, MESSAGE_STREAM);
    EXPECT_EQ(messages[0].format, MESSAGES + 16 * code);
    EXPECT_EQ(messages[0].argument, argument);
  }
};

TEST_F(BankTest, BankNumbersOutsideZeroToSixtyOneEndWithCodeThree) {
  for (uint32_t packed : {0xFF000010u, 0x3E000000u, 0x80000000u}) {
    SCOPED_TRACE(packed);
    SetUp();
    events.clear();
    messages.clear();
    exit_status = EXIT_STATUS_NONE;
    resolve(packed);
    expect_fatal(3, 0);
    // No driver image yet: no restores and no sound shut-down.
    EXPECT_EQ(events, (std::vector<std::string>{"set_mode 00", "dpmi 0500 es=0017", "fprintf", "exit 3"}));
  }
}

TEST_F(BankTest, BankSixtyOneLoadsIntoTheMainPool) {
  bank_with_file(61, 8, 0x10);
  EXPECT_EQ(resolve(0x3D000005u), LOAD_BASE + 5);
  EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
  EXPECT_EQ(events, (std::vector<std::string>{"open BANK61.GRA mode=0", "read 8", "close"}));
  EXPECT_EQ(guest_bytes(LOAD_BASE, 8), "abcdefgh");
  EXPECT_EQ(mem_read32(bank(61) + 0x10), LOAD_BASE);
  EXPECT_EQ(mem_read32(bank(61) + 0x14), STAMP);
  EXPECT_EQ(handles.size(), 0u);
}

// What a bank takes from each pool: 4 or 16 bytes for 1 byte, and an exact fit.
TEST_F(BankTest, PoolsTakeTheRoundedSize) {
  struct Case {
    uint32_t size;
    uint8_t flags;
    uint32_t load_left, low_left;  // pools before
    uint32_t reserved;
  };
  const Case cases[] = {{1, 0x10, 0x1000, 0x100, 4}, {1, 0x08, 0x1000, 0x100, 16}, {0x1000, 0x10, 0x1000, 0x100, 0x1000},
                        {0x0FFD, 0x10, 0x1000, 0x100, 0x1000}, {0x100, 0x08, 0x1000, 0x100, 0x100},
                        // Banks and pools past 64 KB: sizes, pools and addresses are whole dwords.
                        {0x12345, 0x10, 0x7F0000, 0x100, 0x12348}, {0x12345, 0x08, 0x1000, 0x30000, 0x12350}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " flags " << int(c.flags));
    SetUp();
    set_pools(LOAD_BASE, c.load_left, LOW_BASE, c.low_left);
    bank_with_file(7, c.size, c.flags);
    const bool main = c.flags == 0x10;
    const uint32_t base = main ? LOAD_BASE : LOW_BASE;
    EXPECT_EQ(resolve(0x07000010u), base + 0x10);
    EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
    EXPECT_EQ(mem_read32(bank(7) + 0x0C), c.reserved);
    EXPECT_EQ(mem_read32(bank(7) + 0x10), base);
    EXPECT_EQ(mem_read32(bank(7) + 0x14), STAMP);
    EXPECT_EQ(mem_read32(main ? LOAD_NEXT : LOW_NEXT), base + c.reserved);
    EXPECT_EQ(mem_read32(main ? LOAD_LEFT : LOW_LEFT), (main ? c.load_left : c.low_left) - c.reserved);
    EXPECT_EQ(mem_read32(main ? LOW_NEXT : LOAD_NEXT), main ? LOW_BASE : LOAD_BASE);
  }
}

// The two loaders called directly (resolve_bank_address saves every register
// around them): EAX is the address or 0 on every way out, EBX, ECX, ESI, EDI
// and EBP come back unchanged, EDX is not kept.
TEST_F(BankTest, LoadersReturnTheAddressAndKeepTheirRegisters) {
  struct Case {
    const char* name;
    uint32_t routine;
    uint32_t size;
    uint32_t result;
  };
  const Case cases[] = {{"main pool", LOAD_BANK_FILE, 0x20, LOAD_BASE + 0x123},
                        {"main pool too small", LOAD_BANK_FILE, 0x1001, 0},
                        {"low pool", LOAD_TO_LOW_POOL, 0x20, LOW_BASE + 0x123},
                        {"low pool too small", LOAD_TO_LOW_POOL, 0x101, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    events.clear();
    bank_with_file(5, c.size, 0);
    for (GuestReg reg : {EBX, ECX, ESI, EDI, EBP}) set(reg, 0x100u * (reg + 1));
    set(EAX, bank(5));
    set(EDX, 0x05000123u);
    call(c.routine);
    EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
    EXPECT_EQ(r(EAX), c.result);
    for (GuestReg reg : {EBX, ECX, ESI, EDI, EBP}) EXPECT_EQ(r(reg), 0x100u * (reg + 1)) << reg;
    if (c.result != 0) {
      // The file opened for reading only and read whole at the pool's next address.
      EXPECT_EQ(events, (std::vector<std::string>{"open BANK5.GRA mode=0", "read 32", "close"}));
      EXPECT_EQ(guest_bytes(c.result - 0x123, 0x20), "abcdefghijklmnopqrstuvwxyzabcdef");
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST_F(BankTest, ExhaustedPoolsEndWithTheirCodes) {
  struct Case {
    uint32_t routine;
    uint8_t flags;
    uint32_t size;
    uint32_t code, argument;
  };
  const Case cases[] = {{RESOLVE_BANK_ADDRESS, 0x10, 0x1001, 13, RESOLVE_LOAD_POOL_TEXT},
                        {RESOLVE_BANK_ADDRESS, 0x08, 0x101, 4, RESOLVE_LOW_POOL_TEXT},
                        {ENSURE_RECORD_LOADED, 0x10, 0x1001, 13, ENSURE_LOAD_POOL_TEXT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    events.clear();
    messages.clear();
    exit_status = EXIT_STATUS_NONE;
    bank_with_file(9, c.size, c.flags);
    stale_stack();
    set(EAX, c.routine == RESOLVE_BANK_ADDRESS ? 0x09000000u : bank(9));
    call(c.routine);
    expect_fatal(c.code, c.argument);
    EXPECT_TRUE(events_starting("open").empty());
    EXPECT_EQ(mem_read32(LOAD_NEXT), LOAD_BASE);
    EXPECT_EQ(mem_read32(LOAD_LEFT), 0x1000u);
    EXPECT_EQ(mem_read32(LOW_NEXT), LOW_BASE);
    EXPECT_EQ(mem_read32(LOW_LEFT), 0x100u);
  }
}

TEST_F(BankTest, LoadedBankNeedsNoFileAndKeepsItsStamp) {
  plant_record(bank(12), 12, "BANK12.GRA", 64, 0x10, 0x02000000u, 0x11);
  EXPECT_EQ(resolve(0x0C000123u), 0x02000123u);
  EXPECT_EQ(resolve(0x0CABCDEFu), 0x02ABCDEFu) << "all 24 offset bits";
  plant_record(bank(0), 0, "BANK00.GRA", 64, 0x10, 0x02100000u, 0x11);
  EXPECT_EQ(resolve(0x00000040u), 0x02100040u) << "bank 0 is valid";
  EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mem_read32(bank(12) + 0x14), 0x11u);
  set(EAX, bank(12));
  call(ENSURE_RECORD_LOADED);
  EXPECT_EQ(r(EAX), 0x02000000u);
  EXPECT_TRUE(events.empty());
}

TEST_F(BankTest, BankWithoutLoadFlagsYieldsZero) {
  bank_with_file(20, 16, 0x00);
  EXPECT_EQ(resolve(0x14000004u), 0u);
  // ensure_record_loaded does not use the low pool.
  bank_with_file(21, 16, 0x08);
  for (uint32_t record : {bank(20), bank(21)}) {
    set(EAX, record);
    call(ENSURE_RECORD_LOADED);
    EXPECT_EQ(r(EAX), 0u);
  }
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
}

// Only bit 4 (main pool) and bit 3 (low pool) of a record's flags ask for a
// load: a bank whose flags hold other bits alone is not loaded.
TEST_F(BankTest, OtherFlagBitsAskForNoLoad) {
  for (uint32_t flags : {0x01u, 0x07u, 0xE5u}) {
    SCOPED_TRACE(flags);
    SetUp();
    bank_with_file(20, 16, flags);
    EXPECT_EQ(resolve(0x14000004u), 0u);
    set(EAX, bank(20));
    call(ENSURE_RECORD_LOADED);
    EXPECT_EQ(r(EAX), 0u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(mem_read32(bank(20) + 0x10), 0u);
  }
}

TEST_F(BankTest, Bank42AddressIsOffsetZeroOfBank42) {
  bank_with_file(42, 4, 0x10);
  set(EAX, 0x12345678u);
  call(BANK_42_ADDRESS);
  EXPECT_EQ(r(EAX), LOAD_BASE);
  EXPECT_EQ(mem_read32(bank(42) + 0x10), LOAD_BASE);
  // ensure_record_loaded loads a main bank that is not loaded yet: its data
  // address, offset 0.
  bank_with_file(43, 8, 0x10);
  set(EAX, bank(43));
  call(ENSURE_RECORD_LOADED);
  EXPECT_EQ(r(EAX), LOAD_BASE + 4);
  EXPECT_EQ(mem_read32(bank(43) + 0x10), LOAD_BASE + 4);
  EXPECT_EQ(guest_bytes(LOAD_BASE + 4, 8), "abcdefgh");
}

// A missing file (code 1) or a short one (code 2) ends the program with the
// file name; the pool stays advanced.
TEST_F(BankTest, MissingOrShortBankFileIsFatal) {
  for (uint8_t flags : {uint8_t{0x10}, uint8_t{0x08}}) {
    for (bool missing : {true, false}) {
      SCOPED_TRACE(testing::Message() << int(flags) << (missing ? " missing" : " short"));
      SetUp();
      messages.clear();
      exit_status = EXIT_STATUS_NONE;
      bank_with_file(30, 40, flags);
      if (missing) files.clear();
      else files["BANK30.GRA"].resize(39);
      stale_stack();
      resolve(0x1E000000u);
      expect_fatal(missing ? 1 : 2, NAMES + 64 * 30);
      EXPECT_EQ(handles.size(), 0u);
      if (flags == 0x10) { EXPECT_EQ(mem_read32(LOAD_LEFT), 0x1000u - 40); }
      else EXPECT_EQ(mem_read32(LOW_LEFT), 0x100u - 48);
    }
  }
}

// Every fatal site of the bank and record routines, with the input driver in
// place: the vectors saved with a non-zero segment are restored in their
// order, then sound and video are shut down before the message.
TEST_F(BankTest, FatalSitesRestoreTheSavedVectors) {
  struct Case {
    const char* what;
    uint32_t code, argument;
  };
  const Case cases[] = {{"record missing", 1, NAMES + 64 * 9}, {"low missing", 1, NAMES + 64 * 9},
                        {"main missing", 1, NAMES + 64 * 9},   {"main short", 2, NAMES + 64 * 9},
                        {"record short", 2, NAMES + 64 * 9},   {"low short", 2, NAMES + 64 * 9},
                        {"ensure full", 13, ENSURE_LOAD_POOL_TEXT}, {"bad bank", 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    events.clear();
    messages.clear();
    exit_status = EXIT_STATUS_NONE;
    const uint32_t image = 0x00580000u;
    harness_plant32(INPUT_DRIVER_IMAGE, image);
    harness_plant32(image + 0x08, 0x80CD8180u);  // 80h: offset 8180h, segment 80CDh
    harness_plant32(image + 0x0C, 0x09C90909u);  // 09h: offset 0909h, segment 09C9h
    harness_plant32(SAVED_INT1B, 0x1B1B0000u);   // segment word 0 (not restored), then offset word
    harness_plant32(SAVED_INT23, 0x23322323u);
    harness_plant32(SAVED_INT24, 0x24422424u);
    harness_plant16(SAVED_VIDEO_MODE, 0x0003);
    // The sequence sets up its own counter, selector record and answer pointer.
    const uint32_t top = stale_stack();
    uint32_t query_ds = 0xFFFFFFFFu, query_edi = 0, query_esp = 0;
    dpmi_answer = [&](uint32_t function) {
      if (function == 0x0500) {
        query_ds = g_cpu.seg_sel[SEG_DS];
        query_edi = g_cpu.regs[EDI];
        query_esp = g_cpu.regs[ESP];
      }
      return false;
    };
    const std::string what = c.what;
    bank_with_file(9, what == "ensure full" ? 0x2000 : 8, what.compare(0, 4, "low ") == 0 ? 0x08 : 0x10);
    if (what.find("missing") != std::string::npos) files.clear();
    if (what.find("short") != std::string::npos) files["BANK9.GRA"].resize(7);
    if (what.compare(0, 7, "record ") == 0) {
      set(EAX, bank(9));
      set(EDX, 0x01);
      call(LOAD_FILE_RECORD);
    } else if (what == "ensure full") {
      set(EAX, bank(9));
      call(ENSURE_RECORD_LOADED);
    } else {
      resolve(what == "bad bank" ? 0x3E000000u : 0x09000000u);
    }
    expect_fatal(c.code, c.argument);
    const std::vector<std::string> tail = {"dpmi 0201 80 80CD:8180", "dpmi 0201 09 09C9:0909",
                                           "dpmi 0201 23 2323:2332", "dpmi 0201 24 2424:2442",
                                           "snd_shutdown",          "set_mode 03",
                                           "dpmi 0500 es=0017", "fprintf", "exit " + std::to_string(c.code)};
    ASSERT_GE(events.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(events.end() - static_cast<long>(tail.size()), events.end()), tail);
    // The free-memory query: the selector record cleared but for ES, its
    // 48-byte answer into a buffer on the stack.
    EXPECT_EQ(query_ds, 0u);
    EXPECT_GE(query_edi, query_esp);
    EXPECT_LE(query_edi + 48, top);
    dpmi_answer = {};
  }
}

// A pool address that is not a multiple of 4: its own message and status 1,
// without the video mode restore.
TEST_F(BankTest, MisalignedPoolEndsWithStatusOne) {
  for (uint8_t flags : {uint8_t{0x10}, uint8_t{0x08}}) {
    SCOPED_TRACE(int(flags));
    SetUp();
    events.clear();
    messages.clear();
    exit_status = EXIT_STATUS_NONE;
    set_pools(LOAD_BASE + 2, 0x1000, LOW_BASE + 4, 0x100);  // 4 is still a multiple of 4
    if (flags == 0x08) harness_plant32(LOW_NEXT, LOW_BASE + 6);
    bank_with_file(3, 8, flags);
    resolve(0x03000000u);
    EXPECT_EQ(exit_status, 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].stream, MESSAGE_STREAM);
    EXPECT_EQ(messages[0].format, flags == 0x10 ? LOAD_ALIGNMENT_TEXT : LOW_ALIGNMENT_TEXT);
    EXPECT_EQ(events, (std::vector<std::string>{"fprintf", "exit 1"}));
  }
}

TEST_F(BankTest, FlushForgetsLevelBanksAndRewindsThePools) {
  plant_flush_state();
  set(EDX, 0xD0D0D0D0u);
  call(FLUSH_LEVEL_BANKS);
  EXPECT_EQ(r(EDX), 0xD0D0D0D0u);
  expect_flushed();
}

// load_slot_banks, seen through the loads that resolve_bank_address asks of
// load_bank_file (recorded; it leaves the data field as it was unless told):
// three resolves, and when a bank is still missing, the samples stopped, the
// flush, the sounds forgotten and two more resolves.
class SlotBankTest : public BankTest {
 protected:
  void SetUp() override {
    BankTest::SetUp();
    harness_stub(LOAD_BANK_FILE, [this] {
      note("load " + hex_text(g_cpu.regs[EDX], 8));
      if (mark_loaded) mem_write32(g_cpu.regs[EAX] + 0x10, 0x03000000u);
      g_cpu.regs[EAX] = 0x03000000u;
    });
    harness_stub(SND_SAMPLE_STATUS, [this] {
      const uint32_t handle = stack_read32(4);
      note("status " + hex_text(handle, 8));
      g_cpu.regs[EAX] = 0xFFFF0000u | (handle & 0xF);  // the status is the handle's low digit
    });
    harness_stub(SND_STOP_SAMPLE, [this] { note("stop " + hex_text(stack_read32(4), 8)); });
    harness_stub(SND_END_SAMPLE, [this] { note("end " + hex_text(stack_read32(4), 8)); });
    harness_stub(FORGET_LOADED_SOUNDS, [this] { note("forget_loaded_sounds"); });
    harness_plant32(BANK_SLOTS + 4 * 2, 0x05000100u);
    harness_plant32(BANK_SLOTS + 4 * 8, 0x06000200u);
    plant_record(bank(5), 5, "B5", 4, 0x12, 0);
    plant_record(bank(6), 6, "B6", 4, 0x10, 0);
    harness_plant32(SAVED_LOAD_NEXT, 0x01100000u);
    harness_plant32(SAVED_LOAD_LEFT, 0x00700000u);
    harness_plant32(SAVED_LOW_NEXT, 0x00040000u);
    harness_plant32(SAVED_LOW_LEFT, 0x00002000u);
    harness_plant32(SOUND_ENABLED, 1);
    harness_plant32(SLOT_COUNT, 5);
    harness_plant32(TICK_TIMER, 0x00650914u);  // the dword before the table is no sample
    const uint32_t handles_planted[6] = {0x00650A14u, 0, 0x00650B18u, 0x00650C14u, 0x00650D12u, 0x00650E14u};  // record addresses
    for (uint32_t k = 0; k < 6; ++k) harness_plant32(SAMPLE_HANDLES + 4 * k, handles_planted[k]);
  }
  void load(uint32_t a, uint32_t b) {
    for (GuestReg reg : {EBX, ECX, ESI, EDI, EBP}) set(reg, 0x100u * (reg + 1));
    set(EAX, a);
    set(EDX, b);
    call(LOAD_SLOT_BANKS);
    for (GuestReg reg : {EBX, ECX, ESI, EDI, EBP}) EXPECT_EQ(r(reg), 0x100u * (reg + 1)) << reg;
  }
  bool mark_loaded = false;
};

TEST_F(SlotBankTest, MissingBankStopsSamplesFlushesAndReloads) {
  plant_record(bank(7), 7, "B7", 4, 0x02, 0x03200000u, 0x44);
  load(2, 8);
  // Slot count 5: the sixth handle is not looked at; status 4 is the handle's
  // low digit 4 (A14, C14), the others keep their slots.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "load 05000100", "load 06000200", "load 05000100", "status 00650A14", "stop 00650A14",
                        "end 00650A14", "status 00650B18", "status 00650C14", "stop 00650C14", "end 00650C14",
                        "status 00650D12", "forget_loaded_sounds", "load 05000100", "load 06000200"}));
  const uint32_t after[6] = {0, 0, 0x00650B18u, 0, 0x00650D12u, 0x00650E14u};
  for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(mem_read32(SAMPLE_HANDLES + 4 * k), after[k]) << k;
  EXPECT_EQ(mem_read32(bank(7) + 0x10), 0u);  // a level bank: forgotten by the flush
  EXPECT_EQ(mem_read32(bank(7) + 0x14), 0u);
  EXPECT_EQ(mem_read32(LOAD_NEXT), 0x01100000u);
  EXPECT_EQ(mem_read32(LOW_LEFT), 0x00002000u);
}

TEST_F(SlotBankTest, BothBanksLoadedNeedThreeResolvesOnly) {
  harness_plant32(bank(6) + 0x10, 0x03100000u);
  mark_loaded = true;
  load(2, 8);
  EXPECT_EQ(events, (std::vector<std::string>{"load 05000100"}));
  EXPECT_EQ(mem_read32(LOAD_NEXT), LOAD_BASE);
  EXPECT_EQ(mem_read32(SAMPLE_HANDLES), 0x00650A14u);
}

// Banks loaded at 16 MiB boundaries (data addresses 03000000h and
// 02000000h, their low three bytes 0) count as loaded like any other.
TEST_F(SlotBankTest, BanksAtSixteenMebibyteBoundariesCountAsLoaded) {
  harness_plant32(bank(5) + 0x10, 0x03000000u);
  harness_plant32(bank(6) + 0x10, 0x02000000u);
  load(2, 8);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mem_read32(SAMPLE_HANDLES), 0x00650A14u);
}

TEST_F(SlotBankTest, WithoutSoundNoSampleIsAsked) {
  harness_plant32(SOUND_ENABLED, 0);
  load(2, 8);
  EXPECT_TRUE(events_starting("status").empty());
  EXPECT_EQ(events_starting("forget_loaded_sounds").size(), 1u);
  load(8, 2);  // slot 8 is valid in either place
  EXPECT_EQ(events_starting("forget_loaded_sounds").size(), 2u);
}

// Either bank missing is enough: slot 8's bank loaded and slot 2's not.
TEST_F(SlotBankTest, FirstBankMissingAloneFlushes) {
  harness_plant32(bank(6) + 0x10, 0x03100000u);
  load(2, 8);
  EXPECT_EQ(events_starting("forget_loaded_sounds").size(), 1u);
  EXPECT_EQ(events_starting("load 05000100").size(), 3u);
}

// The flush inside: with slot 2's bank loaded and slot 8's level bank not,
// the pools and the whole table end as a level flush leaves them.
TEST_F(SlotBankTest, MissingBankFlushesLikeTheLevelFlush) {
  plant_flush_state();
  harness_plant32(bank(6) + 0x10, 0);
  load(2, 8);
  EXPECT_EQ(events_starting("forget_loaded_sounds").size(), 1u);
  expect_flushed();
}

// The same through the real resolve: a level bank already loaded and a bank
// that never loads; the flush forgets the first, which is loaded again from
// the rewound pool.
TEST_F(BankTest, SlotBanksFlushReloadsTheLevelBankFromTheRewoundPool) {
  harness_stub(FORGET_LOADED_SOUNDS, [this] { note("forget_loaded_sounds"); });
  harness_plant32(BANK_SLOTS, 0x05000000u);
  harness_plant32(BANK_SLOTS + 4, 0x06000000u);
  plant_record(bank(5), 5, "B5.GRA", 6, 0x12, 0x03000000u);
  plant_record(bank(6), 6, "B6.GRA", 6, 0x00, 0);
  files["B5.GRA"] = "level!";
  harness_plant32(SAVED_LOAD_NEXT, 0x01100000u);
  harness_plant32(SAVED_LOAD_LEFT, 0x1000u);
  set_pools(0x01180000u, 0x10u, LOW_BASE, 0x100);
  set(EAX, 0);
  set(EDX, 1);
  call(LOAD_SLOT_BANKS);
  EXPECT_EQ(events, (std::vector<std::string>{"forget_loaded_sounds", "open B5.GRA mode=0", "read 6", "close"}));
  EXPECT_EQ(mem_read32(bank(5) + 0x10), 0x01100000u);
  EXPECT_EQ(guest_bytes(0x01100000u, 6), "level!");
  EXPECT_EQ(mem_read32(LOAD_NEXT), 0x01100008u);
  EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
}

TEST_F(BankTest, SlotBankBaseIsTheDataFieldOfTheSlotsBank) {
  harness_plant32(BANK_SLOTS + 4 * 4, 0x2B00ABCDu);
  harness_plant32(bank(43) + 0x10, 0x04000000u);
  set(EAX, 4);
  set(EDX, 0xD0D0D0D0u);
  call(SLOT_BANK_BASE);
  EXPECT_EQ(r(EAX), 0x04000000u);
  EXPECT_EQ(r(EDX), 0xD0D0D0D0u);
  // Slot 8 is the last valid one.
  harness_plant32(BANK_SLOTS + 4 * 8, 0x2C000000u);
  harness_plant32(bank(44) + 0x10, 0x04400000u);
  set(EAX, 8);
  call(SLOT_BANK_BASE);
  EXPECT_EQ(r(EAX), 0x04400000u);
  EXPECT_TRUE(events.empty());
}

// A slot number outside 0-8 leaves the guest in its self-jump: a wait that
// hands the run back at each pass and at every stop, and never leaves.
TEST_F(BankTest, BadSlotNumbersStopInTheirSelfJumps) {
  struct Case {
    uint32_t routine, eax, edx, stuck_at;
  };
  for (const Case& c : {Case{LOAD_SLOT_BANKS, 9, 0, 0x00401C9Eu}, Case{LOAD_SLOT_BANKS, 0xFFFFFFFFu, 0, 0x00401C9Eu},
                        Case{LOAD_SLOT_BANKS, 0, 9, 0x00401CA9u}, Case{LOAD_SLOT_BANKS, 0, 0xFFFFFFFFu, 0x00401CA9u},
                        Case{SLOT_BANK_BASE, 9, 0, 0x00401DDEu}, Case{SLOT_BANK_BASE, 0xFFFFFFFFu, 0, 0x00401DDEu}}) {
    SCOPED_TRACE(c.stuck_at);
    SetUp();
    g_cpu.if_flag = 0;
    set(EAX, c.eax);
    set(EDX, c.edx);
    guest_push32(HARNESS_SENTINEL_EIP);
    stop_runaway_loops();
    ASSERT_TRUE(harness_run(c.routine, c.stuck_at, 100));
    ASSERT_FALSE(stop_seam_stopped());
    expect_self_jump_waits(chunk_401401, c.stuck_at, {0, 1, 7, 100}, [this] { EXPECT_TRUE(events.empty()); });
  }
}

// load_file_record: a quiet failure just returns; with DL set the failures
// are fatal; the data address is the caller's and no pool is used.
TEST_F(BankTest, LoadFileRecordReadsIntoTheCallersAddress) {
  // A whole read is no failure, whether or not a failure would be fatal.
  for (uint32_t flag : {0u, 1u}) {
    SCOPED_TRACE(flag);
    SetUp();
    events.clear();
    exit_status = EXIT_STATUS_NONE;
    plant_record(0x00610000u, 1, "CMOS.VX9", 10, 0, 0x00620000u);
    files["CMOS.VX9"] = "0123456789";
    for (GuestReg reg : {EBX, ECX, ESI, EDI, EBP}) set(reg, 0x100u * (reg + 1));
    set(EAX, 0x00610000u);
    set(EDX, flag);
    call(LOAD_FILE_RECORD);
    for (GuestReg reg : {EBX, ECX, ESI, EDI, EBP}) EXPECT_EQ(r(reg), 0x100u * (reg + 1)) << reg;
    EXPECT_EQ(guest_bytes(0x00620000u, 10), "0123456789");
    EXPECT_EQ(mem_read32(0x00610010u), 0x00620000u);
    EXPECT_EQ(mem_read32(LOAD_NEXT), LOAD_BASE);
    EXPECT_EQ(events, (std::vector<std::string>{"open CMOS.VX9 mode=0", "read 10", "close"}));
    EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
  }
}

TEST_F(BankTest, LoadFileRecordFailures) {
  struct Case {
    bool missing;
    uint32_t flag;
  };
  for (const Case& c : {Case{true, 0}, Case{false, 0}, Case{true, 0x100}, Case{false, 0x01}}) {
    SCOPED_TRACE(testing::Message() << c.missing << " " << c.flag);
    SetUp();
    messages.clear();
    exit_status = EXIT_STATUS_NONE;
    plant_record(0x00610000u, 1, "CMOS.VX9", 10, 0, 0x00620000u);
    if (!c.missing) files["CMOS.VX9"] = "01234";
    set(EAX, 0x00610000u);
    set(EDX, c.flag);
    stale_stack();
    call(LOAD_FILE_RECORD);
    EXPECT_EQ(handles.size(), 0u);
    // DL is the flag: 100h has DL = 0.
    if ((c.flag & 0xFF) == 0) {
      EXPECT_EQ(exit_status, EXIT_STATUS_NONE);
      EXPECT_TRUE(messages.empty());
    } else {
      expect_fatal(c.missing ? 1 : 2, NAMES + 64);
    }
  }
}

TEST_F(BankTest, SaveFileRecordResults) {
  struct Case {
    const char* name;
    uint32_t write_limit;
    uint32_t result;
    const char* written;
  };
  for (const Case& c : {Case{"CMOS.VX9", 0xFFFFFFFFu, 0, "settings!"}, Case{"LOCKED", 0xFFFFFFFFu, 1, nullptr},
                        Case{"CMOS.VX9", 4, 2, "sett"}}) {
    SCOPED_TRACE(c.result);
    SetUp();
    files.clear();
    events.clear();
    no_create = "LOCKED";
    write_limit = c.write_limit;
    plant_record(0x00610000u, 1, c.name, 9, 0, 0x00620000u);
    plant_text(0x00620000u, "settings!");
    for (GuestReg reg : {EBX, ECX, EDX, ESI}) set(reg, 0x100u * (reg + 1));
    set(EAX, 0x00610000u);
    call(SAVE_FILE_RECORD);
    for (GuestReg reg : {EBX, ECX, EDX, ESI}) EXPECT_EQ(r(reg), 0x100u * (reg + 1)) << reg;
    EXPECT_EQ(r(EAX), c.result);
    EXPECT_EQ(events.front(), std::string("creat ") + c.name + " attr=6");
    if (c.written) { EXPECT_EQ(files[c.name], c.written); }
    else EXPECT_TRUE(files.empty());
    EXPECT_EQ(handles.size(), 0u);
  }
}

}  // namespace
}  // namespace sys
