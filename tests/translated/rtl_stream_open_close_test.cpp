// Streams of units 35, 36, 45 and 47: mode texts, opening through the open
// worker, closing with flush, position, DOS close, buffer release and
// temporary-file removal; the buffer choice, the character output into a
// stream's buffer, the start-up list, the close of all streams and the flush
// of all streams.
#include "tests/translated/rtl_fixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace rtl;

namespace {

// The tests call translated 32-bit routines by address: they plant registers and memory, run the
// call, then check the result, the saved registers and the stream record left behind. The fixture
// class replaces the routines underneath with stubs that append to one log, so a test can compare
// the exact order of lower-level calls. Streams are 26-byte records, reached through a linked list
// whose head sits in memory. Helpers build records and links by hand, and a derived class adds
// character output on one fixed record. Some tests install a stub of their own, which takes the
// place of the shared one.
constexpr uint32_t PARSE_OPEN_MODE = 0x0042EAB4u;
constexpr uint32_t OPEN_STREAM = 0x0042EB85u;
constexpr uint32_t FSOPEN = 0x0042EC49u;
constexpr uint32_t FOPEN = 0x0042EC82u;
constexpr uint32_t SETBUF = 0x0042ED5Du;
constexpr uint32_t STRCPY = 0x0042EF52u;
constexpr uint32_t FCLOSE = 0x0042EF71u;
constexpr uint32_t CLOSE_STREAM = 0x0042EF9Eu;
constexpr uint32_t TEMP_FILE_NAME = 0x0042EFBFu;
constexpr uint32_t CLOSE_STREAM_FILE = 0x0042F024u;
constexpr uint32_t INIT_STREAMS = 0x0043901Eu;
constexpr uint32_t CLOSE_STREAMS_AT_EXIT = 0x00439095u;
constexpr uint32_t CLOSE_ALL_STREAMS = 0x004390A6u;
constexpr uint32_t FLUSHALL = 0x0043AA30u;
constexpr uint32_t FLUSH_STREAMS = 0x0043AA35u;

// The tests replace these entry points with stubs, so no real file, handle or process is touched.
// CLOSE_STREAM above plays both parts: most tests run it, the close-all test stubs it.
constexpr uint32_t OPEN_WORKER = 0x0042D1D8u;
constexpr uint32_t CLOSE_HANDLE = 0x00435E6Cu;
constexpr uint32_t FSEEK = 0x00436194u;
constexpr uint32_t GETPID = 0x00436E96u;
constexpr uint32_t FTELL = 0x00436F75u;
constexpr uint32_t REMOVE = 0x00436FB7u;
constexpr uint32_t FATAL_EXIT = 0x0042CF89u;

// Data addresses rather than code. OPEN_LIST and RELEASED_LIST hold list heads, where 0 means
// empty. NAME and TEXT are scratch areas 100h bytes apart, so a planted text must stay shorter
// than that.
constexpr uint32_t FMODE = 0x005446A5u;
constexpr uint32_t STATIC_FIRST = 0x0054449Cu;
constexpr uint32_t OPEN_LIST = 0x0055ACF4u;
constexpr uint32_t RELEASED_LIST = 0x0055A8A0u;
constexpr uint32_t NAME = 0x00610000u;
constexpr uint32_t TEXT = 0x00610100u;

// Records lie back to back, 26 bytes each, with no padding: record(6) is 54449Ch + 156 = 544538h.
// Offsets used throughout: 0 current pointer, 4 byte count, 8 buffer, 12 flags, 16 handle, 20
// buffer size, 24 a spare byte that can serve as buffer, 25 the temporary-file number.
uint32_t record(uint32_t n) { return STATIC_FIRST + 26 * n; }
// Flag bits the tests rely on: 01h read, 02h write, 08h own buffer, 20h refused write, 40h binary,
// 80h append, 100h/200h/400h full, line or no buffering, 800h temporary file, 1000h output
// pending, 2000h terminal.
uint32_t flags(uint32_t s) { return mem_read32(s + 12); }

// Call order is checked through `calls`, so a stub added here must log in the same style or its
// call goes unnoticed. Arguments arrive in EAX, EDX, EBX and ECX, except for the open worker,
// which takes its arguments on the stack.
class RtlStreamFiles : public RtlTest {
 protected:
  uint32_t heap_next = 0x0070F800u;  // a first buffer of 4096 bytes crosses a 64 KiB boundary
  // Number of coming malloc calls that return 0; each failure uses one up, after which allocation
  // works again.
  int malloc_failures = 0;
  std::vector<std::string> calls;
  std::vector<std::string> flushed;  // the buffer at each flush
  // Answers the stubs give back. A test changes them before the call to force a failure, such as
  // FFFFFFFFh for a refused open. The ftell answer 1234h shows up as 4660 in the logged lseek.
  uint32_t flush_answer = 0, ftell_answer = 0x1234, close_answer = 0, worker_handle = 9;
  std::vector<uint32_t> worker_args;
  std::vector<uint32_t> frees;
  std::vector<uint32_t> told;  // the stream of each ftell
  std::string removed;

  void SetUp() override {
    RtlTest::SetUp();
    // A bump allocator that reuses nothing. The size is logged before the failure check, so failed
    // attempts appear in `calls` too.
    harness_stub(MALLOC, [this] {
      calls.push_back("malloc " + std::to_string(g_cpu.regs[EAX]));
      if (malloc_failures > 0) {
        --malloc_failures;
        g_cpu.regs[EAX] = 0;
        return;
      }
      const uint32_t p = heap_next;
      // Rounds up to a multiple of 8 with at least 8 bytes to spare: a request for 8 advances by
      // 16, one for 4096 by 4104. Neighbouring blocks therefore never touch.
      heap_next += (g_cpu.regs[EAX] + 15) & ~7u;
      g_cpu.regs[EAX] = p;
    });
    harness_stub(FREE, [this] {
      calls.push_back("free");
      frees.push_back(g_cpu.regs[EAX]);
    });
    harness_stub(OPEN_WORKER, [this] {
      calls.push_back("open");
      worker_args.clear();
      // At entry ESP points at the return address, so the four arguments start at ESP + 4: name,
      // open flags, share mode, permission.
      for (uint32_t i = 1; i <= 4; ++i) worker_args.push_back(mem_read32(g_cpu.regs[ESP] + 4 * i));
      g_cpu.regs[EAX] = worker_handle;
    });
    harness_stub(FSEEK, [this] {
      calls.push_back("fseek " + std::to_string(g_cpu.regs[EDX]) + " " + std::to_string(g_cpu.regs[EBX]));
      g_cpu.regs[EAX] = 0;
    });
    // Copies out the pending bytes before touching the record, because a successful flush empties
    // it.
    harness_stub(FLUSH_STREAM, [this] {
      const uint32_t s = g_cpu.regs[EAX];
      calls.push_back("flush");
      std::string pending;
      const uint32_t buffer = mem_read32(s + 8);
      for (uint32_t i = 0; i < mem_read32(s + 4); ++i) pending.push_back(static_cast<char>(mem_read8(buffer + i)));
      flushed.push_back(pending);
      // Only a successful flush resets the pointer and count and drops the pending flag 1000h. On
      // failure the record stays as it was, which lets tests see that the unwritten bytes are
      // still in the buffer.
      if (flush_answer == 0) {
        mem_write32(s, buffer);
        mem_write32(s + 4, 0);
        mem_write32(s + 12, mem_read32(s + 12) & ~0x1000u);
      }
      g_cpu.regs[EAX] = flush_answer;
    });
    harness_stub(FTELL, [this] {
      calls.push_back("ftell");
      told.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = ftell_answer;
    });
    // EAX is left holding the handle, so the caller sees a nonzero, non-failing answer. With
    // handle 5 the close must still return 0.
    harness_stub(LSEEK, [this] {
      calls.push_back("lseek " + std::to_string(g_cpu.regs[EAX]) + " " + std::to_string(g_cpu.regs[EDX]) + " " +
                      std::to_string(g_cpu.regs[EBX]));
    });
    harness_stub(CLOSE_HANDLE, [this] {
      calls.push_back("close " + std::to_string(g_cpu.regs[EAX]));
      g_cpu.regs[EAX] = close_answer;
    });
    // The upper half 0017h must not reach the temporary name; only the low 16 bits, 1234h, appear
    // there.
    harness_stub(GETPID, [] { g_cpu.regs[EAX] = 0x00171234u; });
    harness_stub(REMOVE, [this] {
      removed = read_text(g_cpu.regs[EAX], 32);
      calls.push_back("remove");
      g_cpu.regs[EAX] = 0;
    });
  }

  // A stream record with the given flags, linked in front of the open list.
  void link(uint32_t s, uint32_t stream_flags, uint32_t link_address) {
    mem_write32(s + 12, stream_flags);
    mem_write32(link_address + 4, s);
    mem_write32(link_address, mem_read32(OPEN_LIST));
    mem_write32(OPEN_LIST, link_address);
  }
  std::vector<uint32_t> listed() {
    std::vector<uint32_t> out;
    // The limit of 50 ends the walk if a broken list runs in a circle, so the test fails instead
    // of hanging.
    for (uint32_t l = mem_read32(OPEN_LIST); l != 0 && out.size() < 50; l = mem_read32(l)) out.push_back(mem_read32(l + 4));
    return out;
  }
};

TEST_F(RtlStreamFiles, ModeTexts) {
  // The default mode adds 40h only when the text has neither t nor b: "a+" with 200h gives 80h +
  // 03h + 40h = C3h, while "rt+" stays 03h. The first of the two letters wins, so "r+tb" is text.
  // Letters after the first are case-sensitive: "r+B" is binary only through the default. An
  // unknown later letter, as in "rbx", is ignored.
  struct Case {
    const char* mode;
    uint32_t fmode;
    uint32_t expected;
  } cases[] = {
      {"r", 0, 0x01},    {"w", 0, 0x02},    {"a", 0, 0x82},     {"r+", 0, 0x03},   {"w+", 0, 0x03},
      {"a+", 0, 0x83},   {"rb", 0, 0x41},   {"wb", 0, 0x42},    {"r+b", 0, 0x43},  {"rb+", 0, 0x43},
      {"rt", 0x200, 0x01}, {"rt+", 0x200, 0x03}, {"w+t", 0x200, 0x03}, {"wt+", 0, 0x03}, {"R", 0, 0x01},
      {"r+B", 0, 0x03},  {"r+B", 0x200, 0x43}, {"r", 0x200, 0x41}, {"a+", 0x200, 0xC3}, {"rbx", 0, 0x41},
      {"W", 0, 0x02},    {"r+tb", 0x200, 0x03}, {"w+b", 0, 0x43}, {"wt", 0, 0x02}, {"w", 0x200, 0x42},
      {"r", 0x10200, 0x01},  // the default mode is compared whole: 10200h is not 200h
  };
  for (const Case& c : cases) {
    harness_plant32(FMODE, c.fmode);
    plant_text(TEXT, c.mode);
    harness_set_reg(EAX, TEXT);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
    call(PARSE_OPEN_MODE);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
    EXPECT_EQ(harness_reg(EAX), c.expected) << c.mode << " fmode " << c.fmode;
  }
  for (const char* bad : {"", "x", "+r", "b"}) {
    // Cleared on each pass, so that every bad text has to set the error itself and cannot pass on
    // the value left by the one before.
    harness_plant32(ERRNO, 0);
    plant_text(TEXT, bad);
    harness_set_reg(EAX, TEXT);
    call(PARSE_OPEN_MODE);
    EXPECT_EQ(harness_reg(EAX), 0u) << bad;
    EXPECT_EQ(mem_read32(ERRNO), 9u) << bad;
  }
  // fopen with a bad mode takes no stream and opens nothing.
  plant_text(TEXT, "x");
  harness_set_reg(EAX, NAME);
  harness_set_reg(EDX, TEXT);
  call(FOPEN);
  EXPECT_EQ(harness_reg(EAX), 0u);
  // An empty log shows that the mode is parsed before a link is allocated; in the other order a
  // bad mode would leave a stream to give back.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(listed().empty());
}

TEST_F(RtlStreamFiles, FopenAsksTheWorkerAndPositionsAnAppendStream) {
  // The worker's flags build up from parts: 200h binary or 100h text, 10h append, 20h for w and a,
  // 40h for w alone, and 0, 1 or 2 for read, write or both. "ab+" gives 200h + 20h + 10h + 2 =
  // 232h. A permission is passed only for w and a.
  struct Case {
    const char* mode;
    uint32_t open_flags, permission, stream_flags;
    bool seek;
  } cases[] = {
      {"r", 0x100, 0, 0x01, false},       {"w", 0x161, 384, 0x02, false},  {"a", 0x131, 384, 0x82, true},
      {"r+b", 0x202, 0, 0x43, false},     {"w+", 0x162, 384, 0x03, false}, {"ab+", 0x232, 384, 0xC3, true},
      {"R+", 0x102, 0, 0x03, false},  // the first letter in either case
  };
  plant_text(NAME, "SCORES.DAT");
  for (const Case& c : cases) {
    // The streams of earlier passes stay open, so each pass takes a fresh record, while the log
    // must start empty to be compared whole.
    calls.clear();
    worker_handle = 9;
    plant_text(TEXT, c.mode);
    harness_set_reg(EAX, NAME);
    harness_set_reg(EDX, TEXT);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    call(FOPEN);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    const uint32_t s = harness_reg(EAX);
    ASSERT_NE(s, 0u) << c.mode;
    EXPECT_EQ(worker_args, (std::vector<uint32_t>{NAME, c.open_flags, 0, c.permission})) << c.mode;
    EXPECT_EQ(mem_read32(s + 16), 9u);
    // Only the low byte is compared, since the record may carry higher bits that do not come from
    // the mode.
    EXPECT_EQ(flags(s) & 0xFFu, c.stream_flags) << c.mode;
    std::vector<std::string> expected = {"malloc 8", "open"};  // the list link, then the open
    // Offset 0 with origin 2 moves to the end of the file, and it happens once, after the open,
    // for append modes only.
    if (c.seek) expected.push_back("fseek 0 2");
    EXPECT_EQ(calls, expected) << c.mode;
    EXPECT_EQ(listed().front(), s);
  }
  // A share mode reaches the worker through rtl_fsopen.
  plant_text(TEXT, "r");
  harness_set_reg(EAX, NAME);
  harness_set_reg(EDX, TEXT);
  harness_set_reg(EBX, 0x40);
  call(FSOPEN);
  EXPECT_EQ(worker_args[2], 0x40u);
}

TEST_F(RtlStreamFiles, OpenStreamSetsTheRecordUpAndATerminalIsLineBuffered) {
  const uint32_t s = 0x00620000u;
  // Filling the record with 5Ah makes each field the open must clear or write visible; over zeroed
  // memory a skipped write would pass.
  for (uint32_t i = 0; i < 26; ++i) mem_write8(s + i, 0x5A);
  // 4000h must survive the open, while the old mode bits 03h must give way to the new 02h.
  mem_write32(s + 12, 0x4003);
  worker_handle = 1;
  // The fifth argument, the record, goes on the stack. The routine removes it on return, so ESP
  // ends where it stood before this subtraction.
  const uint32_t esp = harness_reg(ESP) - 4;
  mem_write32(esp, s);
  harness_set_reg(ESP, esp);
  harness_set_reg(EAX, NAME);
  harness_set_reg(EDX, 0x7777);  // DL = 'w'
  harness_set_reg(EBX, 0x02);
  harness_set_reg(ECX, 0);
  harness_set_reg(ESI, 0x51);
  call(OPEN_STREAM);
  EXPECT_EQ(harness_reg(ESP), esp + 4);  // the stack argument is removed
  EXPECT_EQ(harness_reg(ESI), 0x51u);
  EXPECT_EQ(harness_reg(EAX), s);
  EXPECT_EQ(mem_read32(s + 4), 0u);
  EXPECT_EQ(mem_read32(s + 8), 0u);
  EXPECT_EQ(mem_read32(s + 20), 0u);
  EXPECT_EQ(mem_read32(s + 16), 1u);  // the handle, written whole
  // 4000h is carried over from the old flags and 02h comes from the mode; 2000h and 200h are added
  // because handle 1 counts as a terminal here.
  EXPECT_EQ(flags(s), 0x4000u | 0x2000u | 0x0200u | 0x02u);
  EXPECT_EQ(worker_args[1], 0x161u);
}

TEST_F(RtlStreamFiles, AFailedOpenReleasesTheStream) {
  worker_handle = 0xFFFFFFFFu;
  plant_text(TEXT, "r");
  harness_set_reg(EAX, NAME);
  harness_set_reg(EDX, TEXT);
  call(FOPEN);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_TRUE(listed().empty());
  // The stream taken for the failed open is not lost: it leaves the open list and goes to the
  // released list.
  EXPECT_NE(mem_read32(RELEASED_LIST), 0u);

  // No stream record: nothing is opened, and the frame is undone.
  calls.clear();
  // With the released list emptied, the next stream needs a new link from malloc, which is then
  // made to fail.
  mem_write32(RELEASED_LIST, 0);
  malloc_failures = 1;
  harness_set_reg(EAX, NAME);
  harness_set_reg(EDX, TEXT);
  const uint32_t esp = harness_reg(ESP);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
  call(FOPEN);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(calls, std::vector<std::string>{"malloc 8"});
  EXPECT_EQ(mem_read32(ERRNO), 5u);
}

TEST_F(RtlStreamFiles, IsattyReadsBitSevenOfTheDeviceWord) {
  // The odd words check that bit 7 alone decides: FF7Fh has every other bit set and gives 0, 80D3h
  // has it set among others and gives 1.
  struct Case {
    uint16_t device_word;
    bool carry;
    uint32_t expected;
  } cases[] = {{0x0080, false, 1}, {0x0000, false, 0}, {0xFF7F, false, 0}, {0x80D3, false, 1},
               {0x0080, true, 1},  {0x0100, true, 0}};
  for (const Case& c : cases) {
    // The handler plays DOS function 4400h, which returns the device word in DX. It also
    // overwrites ECX and the upper half of EDX, so the saved-register check proves that the
    // routine restores them.
    set_interrupt_handler([&c](uint32_t vector, uint32_t) {
      EXPECT_EQ(vector, 0x21u);
      EXPECT_EQ(g_cpu.regs[EAX] & 0xFFFFu, 0x4400u);
      EXPECT_EQ(g_cpu.regs[EBX], 6u);
      g_cpu.regs[EDX] = 0x5A5A0000u | c.device_word;
      g_cpu.regs[ECX] = 0x77;
      set_interrupt_carry(c.carry);  // not looked at
    });
    harness_set_reg(EAX, 6);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
    call(ISATTY);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
    EXPECT_EQ(harness_reg(EAX), c.expected) << std::hex << c.device_word;
  }
}

TEST_F(RtlStreamFiles, FcloseFlushesPositionsClosesFreesAndRemoves) {
  const uint32_t s = record(6);
  // Output pending, temporary file, own buffer and write: together these bits send the close
  // through all of its steps.
  link(s, 0x1000 | 0x0800 | 0x0008 | 0x0002, 0x00630000u);
  link(record(8), 0x0002, 0x00632000u);  // listed before it: the search passes this link
  mem_write32(s + 8, 0x00640000u);
  mem_write32(s + 16, 5);
  mem_write8(s + 25, 0x5A);
  harness_set_reg(EAX, s);
  plant_kept({{EBX, 0xB1}, {EDX, 0xD1}});
  call(FCLOSE);
  expect_kept({{EBX, 0xB1}, {EDX, 0xD1}});
  EXPECT_EQ(harness_reg(EAX), 0u);
  // The order matters. Pending bytes must be written before the position is asked for, and the
  // handle is moved to that position, 1234h = 4660, before it is closed. The file is removed last,
  // once nothing holds it open.
  EXPECT_EQ(calls, (std::vector<std::string>{"flush", "ftell", "lseek 5 4660 0", "close 5", "free", "remove"}));
  EXPECT_EQ(frees, std::vector<uint32_t>{0x00640000u});
  EXPECT_EQ(told, std::vector<uint32_t>{s});
  EXPECT_EQ(removed, "t1234_5a.tmp");
  EXPECT_EQ(mem_read32(s + 8), 0u);
  // The unlinked stream was second in the list, so the link in front of it had to be joined to the
  // rest.
  EXPECT_EQ(listed(), std::vector<uint32_t>{record(8)});

  // A stream the list does not name, open or not: -1 and nothing else.
  calls.clear();
  // The record has an open flag but no link, so the refusal comes from the list search and not
  // from the flags.
  mem_write32(record(7) + 12, 0x0002);
  harness_set_reg(EAX, record(7));
  call(FCLOSE);
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_TRUE(calls.empty());
}

TEST_F(RtlStreamFiles, FailuresAreJoinedAndEveryLaterStepRuns) {
  const uint32_t s = record(6);
  mem_write32(s + 12, 0x1000 | 0x0008 | 0x0002);
  mem_write32(s + 8, 0x00640000u);
  mem_write32(s + 16, 5);
  // All three lower calls fail at once. The lseek is left out because ftell gave no position to
  // seek to, yet the handle is still closed and the buffer still freed.
  flush_answer = 1;
  close_answer = 0xFFFFFFFFu;
  ftell_answer = 0xFFFFFFFFu;
  harness_set_reg(EAX, s);
  harness_set_reg(EDX, 1);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
  call(CLOSE_STREAM_FILE);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_EQ(calls, (std::vector<std::string>{"flush", "ftell", "close 5", "free"}));
  // Close flag 0 keeps the DOS handle; a record that is not open gives -1.
  calls.clear();
  flush_answer = 0;
  ftell_answer = 7;
  mem_write32(s + 12, 0x0002);
  harness_set_reg(EAX, s);
  harness_set_reg(EDX, 0);
  // The record is in no list, yet the result is 0: the list search belongs to FCLOSE, not to this
  // routine.
  call(CLOSE_STREAM);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_reg(EDX), 0u);
  EXPECT_EQ(calls, (std::vector<std::string>{"ftell", "lseek 5 7 0"}));
  calls.clear();
  mem_write32(s + 12, 0);
  harness_set_reg(EAX, s);
  harness_set_reg(EDX, 1);
  call(CLOSE_STREAM_FILE);
  EXPECT_EQ(harness_reg(EAX), 0xFFFFFFFFu);
  EXPECT_TRUE(calls.empty());
  // Over a stack full of old bytes: a failing flush alone gives the result,
  // and close flag 0 keeps the handle with a result of 0.
  for (const uint32_t close_flag : {1u, 0u}) {
    calls.clear();
    // With close flag 1 the flush is the only failing step, so its FFFFFFFFh must outlast the
    // successful close that follows.
    flush_answer = close_flag != 0 ? 0xFFFFFFFFu : 0;
    close_answer = 0;
    mem_write32(s + 12, close_flag != 0 ? 0x1000 | 0x0002 : 0x0002);
    // Fills the 256 bytes below ESP, where the routine's locals will lie, so a result variable
    // read before it is set gives garbage instead of a lucky zero.
    for (uint32_t k = 1; k <= 0x100; ++k) mem_write8(linear(SEG_SS, g_cpu.regs[ESP] - k), 0x5A);
    harness_set_reg(EAX, s);
    harness_set_reg(EDX, close_flag);
    call(CLOSE_STREAM_FILE);
    EXPECT_EQ(harness_reg(EAX), close_flag != 0 ? 0xFFFFFFFFu : 0u) << close_flag;
    const std::vector<std::string> want = close_flag != 0
                                              ? std::vector<std::string>{"flush", "ftell", "lseek 5 7 0", "close 5"}
                                              : std::vector<std::string>{"ftell", "lseek 5 7 0"};
    EXPECT_EQ(calls, want);
  }
  // A record and its buffer above 16 MiB (where the heap lies): a read-only
  // stream with close flag 0 is neither flushed, closed, freed nor removed;
  // one with its own buffer has the buffer freed and the whole pointer
  // cleared, its flags kept; one not open gives -1 whatever its buffer.
  const uint32_t high = 0x01230010u;
  mem_write32(high + 16, 5);
  // A number is present but flag 800h is not, so no file may be removed.
  mem_write8(high + 25, 0x5A);
  struct Close {
    uint32_t stream_flags, close_flag, result;
    std::vector<std::string> calls;
  };
  for (const Close& c : {Close{0x0001, 0, 0, {"ftell", "lseek 5 7 0"}},
                         Close{0x0009, 1, 0, {"ftell", "lseek 5 7 0", "close 5", "free"}},
                         Close{0, 1, 0xFFFFFFFFu, {}}}) {
    SCOPED_TRACE(c.stream_flags);
    calls.clear();
    frees.clear();
    mem_write32(high + 12, c.stream_flags);
    mem_write32(high + 8, 0x01640033u);
    harness_set_reg(EAX, high);
    harness_set_reg(EDX, c.close_flag);
    call(CLOSE_STREAM_FILE);
    EXPECT_EQ(harness_reg(EAX), c.result);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(mem_read32(high + 12), c.stream_flags);
    if (c.stream_flags & 0x0008) {
      EXPECT_EQ(frees, std::vector<uint32_t>{0x01640033u});
      EXPECT_EQ(mem_read32(high + 8), 0u);
    } else {
      EXPECT_EQ(mem_read32(high + 8), 0x01640033u);
    }
  }
}

TEST_F(RtlStreamFiles, TemporaryNamesAndStringCopy) {
  // The numbers put both decimal digits and letters into each of the two hex places, and 0Fh
  // checks that a leading zero is written.
  const std::pair<uint32_t, const char*> names[] = {{0x5A, "t1234_5a.tmp"}, {0x0F, "t1234_0f.tmp"}, {0xC3, "t1234_c3.tmp"}, {0x9A, "t1234_9a.tmp"}};
  for (const auto& [number, expected] : names) {
    harness_plant_bytes(TEXT, std::vector<uint8_t>(16, 0xEE));
    harness_set_reg(EAX, TEXT);
    harness_set_reg(EDX, number);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    call(TEMP_FILE_NAME);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}});
    EXPECT_EQ(read_text(TEXT, 16), expected);
    // The name has 12 characters and its terminator at offset 12, so offset 13 must keep the
    // filler.
    EXPECT_EQ(mem_read8(TEXT + 13), 0xEE);
  }
  // Process-id digits 8 and above, and a number above FFh: only its bits 4-7
  // and 0-3 are written.
  harness_stub(GETPID, [] { g_cpu.regs[EAX] = 0x0017F9C8u; });
  harness_set_reg(EAX, TEXT);
  harness_set_reg(EDX, 0x1A5);
  call(TEMP_FILE_NAME);
  EXPECT_EQ(read_text(TEXT, 16), "tf9c8_a5.tmp");
  // Lengths 0 to 3 and 9 place the terminator at odd and even offsets. For "abc" the copy ends at
  // offset 3, and the byte at offset 4 must stay EEh.
  for (const char* source : {"", "a", "ab", "abc", "hello.txt"}) {
    plant_text(NAME, source);
    mem_write8(NAME + 20, 0);
    harness_plant_bytes(TEXT, std::vector<uint8_t>(16, 0xEE));
    harness_set_reg(EAX, TEXT);
    harness_set_reg(EDX, NAME);
    harness_set_reg(ECX, 0xC1);
    call(STRCPY);
    EXPECT_EQ(harness_reg(EAX), TEXT);
    EXPECT_EQ(harness_reg(ECX), 0xC1u);
    EXPECT_EQ(read_text(TEXT), source);
    EXPECT_EQ(mem_read8(TEXT + std::string(source).size() + 1), 0xEE) << source;
  }
}

TEST_F(RtlStreamFiles, SetbufChoosesFullOrNoBufferingOf4096) {
  const uint32_t s = record(6);
  // Starts line-buffered (200h), so the old choice has to be cleared, not just joined by the new
  // bit.
  mem_write32(s + 12, 0x0202);
  mem_write32(s + 16, 7);
  harness_set_reg(EAX, s);
  harness_set_reg(EDX, 0x00650000u);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}});
  call(SETBUF);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}});
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(flags(s) & 0x0700u, 0x0100u);
  EXPECT_EQ(mem_read32(s + 20), 4096u);
  EXPECT_EQ(mem_read32(s + 8), 0x00650000u);
  harness_set_reg(EAX, s);
  harness_set_reg(EDX, 0);
  call(SETBUF);
  EXPECT_EQ(flags(s) & 0x0700u, 0x0400u);
  EXPECT_EQ(mem_read32(s + 20), 4096u);
}

// ---- character output and buffers --------------------------------------------

class RtlStreamOutput : public RtlStreamFiles {
 protected:
  const uint32_t s = record(6);
  // Zeroes the whole record, so there is no buffer and no size and the next character output
  // allocates one. The record is not linked, as character output takes it directly in EDX.
  void stream(uint32_t stream_flags, uint32_t handle = 7) {
    for (uint32_t i = 0; i < 26; ++i) mem_write8(s + i, 0);
    mem_write32(s + 12, stream_flags);
    mem_write32(s + 16, handle);
  }
  // Sends the full 32-bit value, which matters because the line feed test looks at more than the
  // low byte. The return value is the stored character, or FFFFFFFFh on failure.
  uint32_t put(uint32_t c) {
    harness_set_reg(EAX, c);
    harness_set_reg(EDX, s);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    call(STREAM_PUT_CHAR);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {ESI, 0x51}, {EDI, 0xE1}, {EBP, 0xBB}});
    EXPECT_EQ(harness_reg(EDX), s);
    return harness_reg(EAX);
  }
  std::string pending() {
    std::string out;
    const uint32_t buffer = mem_read32(s + 8);
    for (uint32_t i = 0; i < mem_read32(s + 4); ++i) out.push_back(static_cast<char>(mem_read8(buffer + i)));
    return out;
  }
};

TEST_F(RtlStreamOutput, LineFeedOnALineBufferedTextStream) {
  stream(0x0202);
  EXPECT_EQ(put('A'), 0x41u);
  EXPECT_TRUE(flushed.empty());
  EXPECT_EQ(flags(s), 0x120Au);  // its own buffer (0008h), output pending (1000h)
  EXPECT_EQ(put(0xFFFFFF0Au), 0x0Au);  // compared whole: no line feed, no CR
  EXPECT_TRUE(flushed.empty());
  EXPECT_EQ(put('\n'), 0x0Au);
  // The bytes in order: A, the bare 0Ah from FFFFFF0Ah, then CR and LF from the real line feed.
  // Only the last one triggers the flush.
  EXPECT_EQ(flushed, std::vector<std::string>{std::string("A\n\r\n")});
  EXPECT_EQ(mem_read32(s + 20), 134u);
  // Flag 0004h takes no part in the flush decision.
  flushed.clear();
  stream(0x0006);
  put('a');
  EXPECT_TRUE(flushed.empty());
  // Binary: no CR.
  flushed.clear();
  stream(0x0242);
  put('A');
  put('\n');
  EXPECT_EQ(flushed, std::vector<std::string>{"A\n"});
}

TEST_F(RtlStreamOutput, FullUnbufferedAndTheSizeBoundary) {
  stream(0x0002);
  // 4094 characters make 4095 bytes. The buffer starts at 70F800h, so index 2047, the CR, lies at
  // 70FFFFh and its LF at 710000h. The line feed does not flush a fully buffered stream.
  for (int i = 0; i < 4094; ++i) put(i == 2047 ? '\n' : 'x');  // the CR ends the first 64 KiB
  EXPECT_TRUE(flushed.empty());
  EXPECT_EQ(mem_read32(s + 4), 4095u);  // 4094 characters and the CR of the line feed
  EXPECT_EQ(flags(s), 0x100Au);
  put('x');
  ASSERT_EQ(flushed.size(), 1u);
  // 2047 + 2 + 2047 = 4096 bytes: the flush comes with the character that fills the buffer, not
  // with the one after it.
  EXPECT_EQ(flushed[0], std::string(2047, 'x') + "\r\n" + std::string(2047, 'x'));
  flushed.clear();
  // The CR filled the buffer before: the next character flushes exactly at 4096.
  // This buffer crosses a 64 KiB boundary between two characters.
  heap_next = 0x0071FC00u;
  stream(0x0002);
  for (int i = 0; i < 4095; ++i) put('y');
  EXPECT_TRUE(flushed.empty());
  put('\n');  // the CR makes 4096: flushed; then the LF waits
  ASSERT_EQ(flushed.size(), 1u);
  EXPECT_EQ(flushed[0], std::string(4095, 'y') + "\r");
  EXPECT_EQ(pending(), "\n");
  // No buffering: size 1, a flush after every character.
  flushed.clear();
  stream(0x0402);
  put('a');
  put('b');
  EXPECT_EQ(flushed, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(mem_read32(s + 20), 1u);
}

TEST_F(RtlStreamOutput, RefusedWritesAndFailingFlushes) {
  stream(0x0001);
  EXPECT_EQ(put('a'), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(ERRNO), 4u);
  EXPECT_EQ(flags(s), 0x0021u);
  // The refusal comes before any buffer is allocated, and the stream keeps 20h as a mark of it.
  EXPECT_EQ(mem_read32(s + 8), 0u);
  stream(0x0402);
  flush_answer = 5;
  EXPECT_EQ(put('a'), 0xFFFFFFFFu);
  // The character was stored before the flush failed, so it stays in the buffer although the
  // caller is told of a failure.
  EXPECT_EQ(pending(), "a");
  // The CR of a line feed fills an unbuffered text stream's buffer: its flush
  // fails, and the line feed itself is not stored.
  stream(0x0402);
  flushed.clear();
  EXPECT_EQ(put('\n'), 0xFFFFFFFFu);
  EXPECT_EQ(flushed, std::vector<std::string>{"\r"});
  EXPECT_EQ(pending(), "\r");
  EXPECT_EQ(flags(s) & 0x1000u, 0x1000u);
}

TEST_F(RtlStreamOutput, BufferSizesAndTheOneByteFallback) {
  // Without a chosen size, line buffering gets 134 bytes, no buffering 1 and the rest 4096. A
  // terminal turns line-buffered only if no buffering bit was set: 0002h becomes 220Ah, while
  // 0102h keeps full buffering and gives 210Ah.
  struct Case {
    uint32_t stream_flags, handle, size, flags_after;
  } cases[] = {
      {0x0202, 7, 134, 0x020A},
      {0x0402, 7, 1, 0x040A},
      {0x0002, 7, 4096, 0x000A},
      {0x0102, 7, 4096, 0x010A},
      {0x0002, 1, 134, 0x220A},  // a terminal is line-buffered
      {0x0102, 2, 4096, 0x210A},
  };
  for (const Case& c : cases) {
    calls.clear();
    stream(c.stream_flags, c.handle);
    harness_set_reg(EAX, s);
    plant_kept({{ECX, 0xC1}, {EDX, 0xD1}});
    call(ALLOC_STREAM_BUFFER);
    expect_kept({{ECX, 0xC1}, {EDX, 0xD1}});
    EXPECT_EQ(calls, std::vector<std::string>{"malloc " + std::to_string(c.size)});
    EXPECT_EQ(mem_read32(s + 20), c.size);
    EXPECT_EQ(flags(s), c.flags_after) << std::hex << c.stream_flags;
    EXPECT_EQ(harness_reg(EAX), mem_read32(s + 8));
    EXPECT_EQ(mem_read32(s), mem_read32(s + 8));
  }
  // A chosen size stays.
  stream(0x0202);
  mem_write32(s + 20, 77);
  calls.clear();
  harness_set_reg(EAX, s);
  call(ALLOC_STREAM_BUFFER);
  EXPECT_EQ(calls, std::vector<std::string>{"malloc 77"});
  // No memory: the record's own byte, unbuffered.
  stream(0x0302);
  mem_write32(s + 4, 9);
  malloc_failures = 1;
  harness_set_reg(EAX, s);
  call(ALLOC_STREAM_BUFFER);
  EXPECT_EQ(mem_read32(s + 8), s + 24);
  EXPECT_EQ(mem_read32(s), s + 24);
  EXPECT_EQ(mem_read32(s + 4), 0u);
  EXPECT_EQ(mem_read32(s + 20), 1u);
  // Both old buffering bits give way to 400h. Flag 08h stays off, since the byte lies inside the
  // record and must not be passed to free at close.
  EXPECT_EQ(flags(s), 0x0402u);
}

// ---- the stream list ----------------------------------------------------------

TEST_F(RtlStreamFiles, StartUpLinksThePresetStreamsLastFirst) {
  // Only record 2 has its buffering checked: 1302h loses 300h and gains 400h, which makes 1402h.
  const uint32_t preset[] = {0x0001, 0x0002, 0x1302, 0x2002, 0x0041};
  for (uint32_t n = 0; n < 5; ++n) mem_write32(record(n) + 12, preset[n]);
  mem_write32(record(6) + 12, 0x0002);  // after the end of the preset ones
  // A leftover value here would be taken for a list of reusable links. The head must be zeroed
  // first, which the five malloc calls confirm.
  harness_plant32(RELEASED_LIST, 0x12345678u);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
  call(INIT_STREAMS);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
  EXPECT_EQ(listed(), (std::vector<uint32_t>{record(4), record(3), record(2), record(1), record(0)}));
  EXPECT_EQ(flags(record(2)), 0x1402u) << "unbuffered, the other bits kept";
  EXPECT_EQ(mem_read32(RELEASED_LIST), 0u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "malloc 8"), 5);
}

TEST_F(RtlStreamFiles, StartUpWithoutMemoryEndsTheProgram) {
  mem_write32(record(0) + 12, 0x0001);
  mem_write32(record(1) + 12, 0x0002);
  // The first record gets its link at the second try; both tries fail for
  // the second.
  int mallocs = 0;
  harness_stub(MALLOC, [&] {
    calls.push_back("malloc " + std::to_string(g_cpu.regs[EAX]));
    // Only the second call succeeds: fail and succeed for record 0, fail and fail for record 1,
    // four calls in all.
    g_cpu.regs[EAX] = mallocs++ == 1 ? 0x00640000u : 0;
  });
  std::vector<uint32_t> fatal, linked;
  // rtl_fatal_exit does not return: the stand-in ends the harness call instead.
  harness_stub(FATAL_EXIT, [&] {
    fatal = {g_cpu.regs[EAX], g_cpu.regs[EDX]};
    linked = listed();
    // Overwrites the return address on top of the stack, so leaving the stub ends the harness call
    // and the translated code after it never runs. The list is therefore captured inside the stub.
    stack_write32(0, HARNESS_SENTINEL_EIP);
  });
  call(INIT_STREAMS);
  EXPECT_EQ(fatal, (std::vector<uint32_t>{0x00523FE8u, 1}));
  // Only when both tries fail: the first record is linked by then.
  EXPECT_EQ(linked, std::vector<uint32_t>{record(0)});
  EXPECT_EQ(mem_read32(0x00640000u + 4), record(0));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "malloc 8"), 4);
}

TEST_F(RtlStreamFiles, CloseAllLeavesTheFirstRecordsAndKeepsStandardHandles) {
  std::vector<std::pair<uint32_t, uint32_t>> closed;
  // Records the stream and the close flag of each call. Nothing is really closed, which is why
  // build() resets the list head and links everything again.
  harness_stub(CLOSE_STREAM, [&] {
    closed.push_back({g_cpu.regs[EAX], g_cpu.regs[EDX]});
    g_cpu.regs[EAX] = 0;
  });
  const uint32_t heap_record = 0x00620000u;
  auto build = [&] {
    harness_plant32(OPEN_LIST, 0);
    // Record 3 carries 800h, which takes it out of the special treatment of the first five: it is
    // closed even when they are to be left, and its handle is closed too.
    for (uint32_t n = 0; n < 5; ++n) link(record(n), n == 3 ? 0x0802u : 0x0002u, 0x00630000u + 8 * n);
    link(record(5), 0x0002, 0x00630080u);  // the first record past the standard five
    link(record(6), 0x0001, 0x00630100u);
    link(heap_record, 0x4003, 0x00630200u);
  };
  build();
  harness_set_reg(EAX, 5);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
  call(CLOSE_ALL_STREAMS);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}});
  // EAX = 5 leaves records 0, 1, 2 and 4 alone; the other four of the eight are closed, and that
  // count is the result.
  EXPECT_EQ(harness_reg(EAX), 4u);
  EXPECT_EQ(closed, (std::vector<std::pair<uint32_t, uint32_t>>{
                        {heap_record, 1}, {record(6), 1}, {record(5), 1}, {record(3), 1}}));
  closed.clear();
  build();
  harness_set_reg(EAX, 0);
  call(CLOSE_ALL_STREAMS);
  // EAX = 0 spares no stream. Records 0, 1, 2 and 4 get close flag 0 and keep their handles.
  EXPECT_EQ(harness_reg(EAX), 8u);
  EXPECT_EQ(closed, (std::vector<std::pair<uint32_t, uint32_t>>{{heap_record, 1}, {record(6), 1}, {record(5), 1}, {record(4), 0},
                                                                 {record(3), 1}, {record(2), 0}, {record(1), 0},
                                                                 {record(0), 0}}));
  // At exit: every stream closed, then the released records freed.
  build();
  harness_plant32(RELEASED_LIST, 0x00630300u);
  harness_plant32(0x00630300u, 0);
  frees.clear();
  call(CLOSE_STREAMS_AT_EXIT);
  EXPECT_EQ(frees, std::vector<uint32_t>{0x00630300u});
  EXPECT_EQ(mem_read32(RELEASED_LIST), 0u);
  // With the standard records 0-2 open, the exit closes all three and keeps
  // their handles (close = 0), whatever EAX held at the call.
  closed.clear();
  harness_plant32(OPEN_LIST, 0);
  for (uint32_t n = 0; n < 3; ++n) link(record(n), 0x0002u, 0x00630000u + 8 * n);
  // If the exit routine passed this 3 on, records 0 to 2 would be skipped; it has to set its own
  // start value of 0.
  harness_set_reg(EAX, 3);
  call(CLOSE_STREAMS_AT_EXIT);
  EXPECT_EQ(closed, (std::vector<std::pair<uint32_t, uint32_t>>{{record(2), 0}, {record(1), 0}, {record(0), 0}}));
}

TEST_F(RtlStreamFiles, FlushAllCountsByMaskAndFlushesPendingOutputOnly) {
  harness_set_reg(EAX, 0x2000);
  call(FLUSH_STREAMS);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_TRUE(calls.empty());
  // Linked in this order, the list reads d, c, b, a, so c is flushed before a below.
  const uint32_t a = record(5), b = record(6), c = record(7), d = record(8);
  link(a, 0x3002, 0x00630000u);  // terminal with output pending
  link(b, 0x2002, 0x00630008u);  // terminal, nothing pending
  link(c, 0x1002, 0x00630010u);  // file with output pending
  link(d, 0x0001, 0x00630018u);
  std::vector<uint32_t> flushed_streams;
  harness_stub(FLUSH_STREAM, [&] {
    flushed_streams.push_back(g_cpu.regs[EAX]);
    // The stub leaves flag 1000h set, so stream a still counts as pending in the second run.
    g_cpu.regs[EAX] = 0;
  });
  harness_set_reg(EAX, 0x2000);
  plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
  call(FLUSH_STREAMS);
  expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
  // The mask 2000h selects a and b. Both are counted, but only a has output pending and is
  // flushed.
  EXPECT_EQ(harness_reg(EAX), 2u);
  EXPECT_EQ(flushed_streams, std::vector<uint32_t>{a});
  flushed_streams.clear();
  call(FLUSHALL);
  // All four streams count, even the read-only one, although only two are flushed. EAX still holds
  // 2 from the call before, so the routine must supply its own mask.
  EXPECT_EQ(harness_reg(EAX), 4u);
  EXPECT_EQ(flushed_streams, (std::vector<uint32_t>{c, a}));
}

}  // namespace
