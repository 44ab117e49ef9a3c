// DPMI memory, locking and whole-file routines of units 1 and 2, seen as the
// int 31h requests the runtime receives, and the file routines over small
// files.
#include "tests/translated/system_fixture.h"

#include <string>
#include <vector>

namespace sys {
namespace {

constexpr uint32_t LINEAR = 0x00670000u;  // receives alloc_dos_memory_locked's results
constexpr uint32_t REAL_MODE = 0x00670004u;
constexpr uint32_t SELECTOR = 0x00670008u;
constexpr uint32_t BLOCK = 0x00700000u;  // what alloc_hook hands out

class DpmiTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    harness_plant32(ALLOC_HOOK, HOOK_ALLOC);
    harness_plant32(FREE_HOOK, HOOK_FREE);
    // The hooks follow the library's convention: the result in EAX, every
    // other register kept (EDX too, which the locking reads after the hook).
    const StubContract hook{stub_regs({ECX, EDX, EBX, EBP, ESI, EDI}), stub_regs({EAX}), 0};
    harness_stub(
        HOOK_ALLOC,
        [this] {
          note("alloc_hook " + hex_text(g_cpu.regs[EAX], 4) + " " + hex_text(g_cpu.regs[EDX], 4));
          g_cpu.regs[EAX] = hook_block;
        },
        hook);
    harness_stub(HOOK_FREE, [this] { note("free_hook " + hex_text(g_cpu.regs[EAX], 8)); }, hook);
  }
  // Calls a stack-argument routine; the caller removes the arguments.
  void call_with(uint32_t routine, const std::vector<uint32_t>& arguments) {
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) guest_push32(*it);
    const uint32_t esp = r(ESP);
    call(routine);
    EXPECT_EQ(r(ESP), esp);
    set(ESP, r(ESP) + 4 * static_cast<uint32_t>(arguments.size()));
  }
  void mark(std::initializer_list<GuestReg> regs) {
    for (GuestReg reg : regs) set(reg, 0x100u * (reg + 1) + 0x0Au);
  }
  void expect_marked(std::initializer_list<GuestReg> regs) {
    for (GuestReg reg : regs) EXPECT_EQ(r(reg), 0x100u * (reg + 1) + 0x0Au) << reg;
  }
  // Refuses every request of one DPMI function.
  void refuse(uint32_t refused) {
    dpmi_answer = [refused](uint32_t function) {
      if (function != refused) return false;
      dpmi_fail();
      return true;
    };
  }
  uint32_t hook_block = BLOCK;
};

// The runtime's DOS memory starts at 20000h: segment 2000h.
TEST_F(DpmiTest, DosBlockAsksWholeParagraphsAndLocksTheSize) {
  struct Case {
    uint32_t size;
    const char* request;
    const char* lock;
  };
  for (const Case& c : {Case{1, "dpmi 0100 bx=0001", "dpmi 0600 0002:0000 0000:0001"},
                        Case{16, "dpmi 0100 bx=0001", "dpmi 0600 0002:0000 0000:0010"},
                        Case{0x692, "dpmi 0100 bx=006A", "dpmi 0600 0002:0000 0000:0692"},
                        Case{0x12345, "dpmi 0100 bx=1235", "dpmi 0600 0002:0000 0001:2345"}}) {
    SCOPED_TRACE(c.size);
    SetUp();
    events.clear();
    harness_plant16(SELECTOR, 0xFFFF);
    mark({EBX, ECX, ESI, EDI});
    set(EAX, c.size);
    set(EDX, SELECTOR);
    call(ALLOC_DOS_BLOCK_LOCKED);
    expect_marked({EBX, ECX, ESI, EDI});
    EXPECT_EQ(r(EAX), 0x00020000u);
    EXPECT_EQ(events, (std::vector<std::string>{c.request, c.lock}));
    EXPECT_NE(mem_read16(SELECTOR), 0xFFFFu);
    EXPECT_NE(mem_read16(SELECTOR), 0u);
    // The selector stored is the block's own: it reaches the block's address.
    const SegmentDescriptor& block = g_descriptors[(mem_read16(SELECTOR) >> 3) % DESCRIPTOR_COUNT];
    EXPECT_EQ(block.present, 1u);
    EXPECT_EQ(block.base, 0x00020000u);
  }
}

TEST_F(DpmiTest, DosBlockRefusals) {
  refuse(0x0100);
  harness_plant16(SELECTOR, 0xFFFF);
  set(EAX, 100);
  set(EDX, SELECTOR);
  call(ALLOC_DOS_BLOCK_LOCKED);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"dpmi 0100 bx=0007"}));
  EXPECT_EQ(mem_read16(SELECTOR), 0xFFFFu);

  // A refused lock: 0, with the block allocated and its selector stored.
  events.clear();
  refuse(0x0600);
  set(EAX, 100);
  set(EDX, SELECTOR);
  call(ALLOC_DOS_BLOCK_LOCKED);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_NE(mem_read16(SELECTOR), 0xFFFFu);
}

// The linear address is the whole segment the host returns, times 16: an odd
// segment keeps its low bit.
TEST_F(DpmiTest, DosBlockAddressIsTheReturnedSegmentTimesSixteen) {
  dpmi_answer = [](uint32_t function) {
    if (function != 0x0100) return false;
    g_cpu.regs[EAX] = 0x2345u;
    g_cpu.regs[EDX] = 0x00A7u;
    set_interrupt_carry(false);
    return true;
  };
  set(EAX, 0x40);
  set(EDX, SELECTOR);
  call(ALLOC_DOS_BLOCK_LOCKED);
  EXPECT_EQ(r(EAX), 0x00023450u);
  EXPECT_EQ(mem_read16(SELECTOR), 0x00A7u);
  EXPECT_EQ(events, (std::vector<std::string>{"dpmi 0100 bx=0004", "dpmi 0600 0002:3450 0000:0040"}));
}

TEST_F(DpmiTest, RealModeVectorIsSetThroughTheRuntime) {
  mark({ECX});
  set(EAX, 0xFFFFFF1Bu);
  set(EDX, 0xAAAA1234u);
  set(EBX, 0xBBBB5678u);
  call(DPMI_SET_REAL_MODE_VECTOR);
  expect_marked({ECX});
  EXPECT_EQ(events, (std::vector<std::string>{"dpmi 0201 1B 1234:5678"}));
  EXPECT_EQ(mem_read32(0x1B * 4), 0x12345678u);
}

// Both ends included, whichever argument is the larger; AL reports the carry.
TEST_F(DpmiTest, LinearRangesAreLockedAndUnlocked) {
  struct Case {
    uint32_t routine, first, second;
    const char* request;
  };
  const Case cases[] = {{LOCK_LINEAR_RANGE, 0x2000, 0x1000, "dpmi 0600 0000:1000 0000:1001"},
                        {LOCK_LINEAR_RANGE, 0x12345678u, 0x12365678u, "dpmi 0600 1234:5678 0002:0001"},
                        // the ends are ordered unsigned: 80001000h is the larger
                        {LOCK_LINEAR_RANGE, 0x80001000u, 0x1000, "dpmi 0600 0000:1000 8000:0001"},
                        {UNLOCK_LINEAR_RANGE, 0x1000, 0x2000, "dpmi 0601 0000:1000 0000:1001"},
                        {UNLOCK_LINEAR_RANGE, 0x5000, 0x5000, "dpmi 0601 0000:5000 0000:0001"},
                        // ends one apart in either order, and an odd start
                        {LOCK_LINEAR_RANGE, 0x3001, 0x3000, "dpmi 0600 0000:3000 0000:0002"},
                        {UNLOCK_LINEAR_RANGE, 0x1001, 0x1000, "dpmi 0601 0000:1000 0000:0002"},
                        {LOCK_LINEAR_RANGE, 0x4001, 0x4003, "dpmi 0600 0000:4001 0000:0003"},
                        {UNLOCK_LINEAR_RANGE, 0x80001000u, 0x1001, "dpmi 0601 0000:1001 8000:0000"}};
  for (const Case& c : cases) {
    for (bool refused : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.request << (refused ? " refused" : ""));
      events.clear();
      dpmi_answer = nullptr;
      if (refused) refuse(c.routine == LOCK_LINEAR_RANGE ? 0x0600 : 0x0601);
      mark({EBX, ESI, EDI});
      set(EAX, 0xFFFFFFFFu);
      call_with(c.routine, {c.first, c.second});
      expect_marked({EBX, ESI, EDI});
      EXPECT_EQ(r(EAX) & 0xFF, refused ? 0u : 1u);
      EXPECT_EQ(events, std::vector<std::string>{c.request});
    }
  }
}

TEST_F(DpmiTest, RegionsCoverLengthPlusOneByte) {
  call_with(LOCK_REGION, {0x00401000u, 0x100});
  EXPECT_EQ(r(EAX) & 0xFF, 1u);
  EXPECT_EQ(r(EBX), 0x00401000u);
  call_with(UNLOCK_REGION, {0x00402000u, 0x10});
  EXPECT_EQ(r(EBX), 0x00402000u);
  EXPECT_EQ(events, (std::vector<std::string>{"dpmi 0600 0040:1000 0000:0101", "dpmi 0601 0040:2000 0000:0011"}));
}

TEST_F(DpmiTest, DosMemoryForTheSoundLibrary) {
  mark({EBX, ESI, EDI});
  call_with(ALLOC_DOS_MEMORY_LOCKED, {3, LINEAR, REAL_MODE, SELECTOR});
  expect_marked({EBX, ESI, EDI});
  EXPECT_EQ(r(EAX), 1u);
  EXPECT_EQ(mem_read32(LINEAR), 0x00020000u);
  EXPECT_EQ(mem_read32(REAL_MODE), 0x20000000u);
  EXPECT_NE(mem_read32(SELECTOR), 0u);
  EXPECT_LT(mem_read32(SELECTOR), 0x10000u);
  EXPECT_EQ(events, (std::vector<std::string>{"dpmi 0100 bx=0003", "dpmi 0600 0002:0000 0000:0030"}));

  events.clear();
  refuse(0x0100);
  for (uint32_t a : {LINEAR, REAL_MODE, SELECTOR}) harness_plant32(a, 0x5A5A5A5Au);
  call_with(ALLOC_DOS_MEMORY_LOCKED, {3, LINEAR, REAL_MODE, SELECTOR});
  EXPECT_EQ(r(EAX), 0u);
  for (uint32_t a : {LINEAR, REAL_MODE, SELECTOR}) EXPECT_EQ(mem_read32(a), 0x5A5A5A5Au);
  EXPECT_EQ(events, (std::vector<std::string>{"dpmi 0100 bx=0003"}));

  events.clear();
  call_with(FREE_DOS_MEMORY, {0x11111111u, 0x22222222u, 0x00AB0123u});
  EXPECT_EQ(events, (std::vector<std::string>{"dpmi 0101 dx=0123"}));

  // The selector handed back in DX is kept as it came, zero-extended.
  dpmi_answer = [](uint32_t function) {
    if (function != 0x0100) return false;
    g_cpu.regs[EAX] = 0x77772345u;
    g_cpu.regs[EDX] = 0x5555ABC7u;
    set_interrupt_carry(false);
    return true;
  };
  call_with(ALLOC_DOS_MEMORY_LOCKED, {3, LINEAR, REAL_MODE, SELECTOR});
  EXPECT_EQ(r(EAX), 1u);
  EXPECT_EQ(mem_read32(LINEAR), 0x00023450u);
  EXPECT_EQ(mem_read32(REAL_MODE), 0x23450000u);
  EXPECT_EQ(mem_read32(SELECTOR), 0xABC7u);
}

// Past segment 8000h, over stale stack bytes where the request records go:
// a count of 8003h paragraphs is asked as it is (and refused: more than DOS
// memory holds); after 6000h paragraphs fill DOS memory up to 80000h, the
// next block's segment 8000h gives its linear address and far pointer whole,
// and the runtime's answer counts as success whatever the stale bytes held.
TEST_F(DpmiTest, DosMemoryPastSegment8000h) {
  const uint32_t esp = r(ESP);
  auto stale_stack = [esp] {
    for (uint32_t a = esp - 0x400; a < esp - 0x20; a += 4) harness_plant32(a, 0xA5A5A5A5u);
  };
  stale_stack();
  call_with(ALLOC_DOS_MEMORY_LOCKED, {0x8003, LINEAR, REAL_MODE, SELECTOR});
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"dpmi 0100 bx=8003"}));

  events.clear();
  stale_stack();
  call_with(ALLOC_DOS_MEMORY_LOCKED, {0x6000, LINEAR, REAL_MODE, SELECTOR});
  EXPECT_EQ(r(EAX), 1u);
  EXPECT_EQ(mem_read32(LINEAR), 0x00020000u);
  stale_stack();
  call_with(ALLOC_DOS_MEMORY_LOCKED, {0x10, LINEAR, REAL_MODE, SELECTOR});
  EXPECT_EQ(r(EAX), 1u);
  EXPECT_EQ(mem_read32(LINEAR), 0x00080000u);
  EXPECT_EQ(mem_read32(REAL_MODE), 0x80000000u);
  EXPECT_EQ(events, (std::vector<std::string>{"dpmi 0100 bx=6000", "dpmi 0600 0002:0000 0006:0000",
                                              "dpmi 0100 bx=0010", "dpmi 0600 0008:0000 0000:0100"}));
}

TEST_F(DpmiTest, LockedBlocksThroughTheHooks) {
  mark({ESI});
  call_with(ALLOC_LOCKED, {0x40});
  expect_marked({ESI});
  EXPECT_EQ(r(EAX), BLOCK);
  call_with(FREE_LOCKED, {BLOCK, 0x40});
  expect_marked({ESI});
  EXPECT_EQ(events, (std::vector<std::string>{"alloc_hook 0040 0040", "dpmi 0600 0070:0000 0000:0041",
                                              "dpmi 0601 0070:0000 0000:0041", "free_hook 00700000"}));
  // No block: nothing to lock or to release.
  events.clear();
  hook_block = 0;
  call_with(ALLOC_LOCKED, {0x40});
  EXPECT_EQ(r(EAX), 0u);
  call_with(FREE_LOCKED, {0, 0x40});
  EXPECT_EQ(events, (std::vector<std::string>{"alloc_hook 0040 0040"}));
}

// read_stream_block: from memory or from a DOS handle; offset + count either
// way; the entries first change the byte at DS:EAX (once or twice).
TEST_F(DpmiTest, StreamBlocksFromMemoryAndFromFiles) {
  plant_text(0x00630000u, "0123456789abcdef");
  mark({ESI, EDI, EBP});
  call_with(READ_STREAM_BLOCK, {0x00630000u, 5, 0x01, 0x00640000u, 8});
  expect_marked({ESI, EDI, EBP});
  EXPECT_EQ(r(EAX), 13u);
  EXPECT_EQ(guest_bytes(0x00640000u, 8), "56789abc");

  files["S.DAT"] = "ABCDEFGHIJ";
  const uint32_t handle = open_file("S.DAT");
  call_with(READ_STREAM_BLOCK, {handle, 4, 0xFE, 0x00650000u, 20});  // only bit 0 selects memory
  EXPECT_EQ(r(EAX), 24u);
  EXPECT_EQ(guest_bytes(0x00650000u, 6), "EFGHIJ");
  EXPECT_EQ(events, (std::vector<std::string>{"rtl_lseek 4 0", "rtl_read 20"}));

  // The byte at DS:EAX: AND AH then ADD AL, once or (early entry) twice.
  struct Prefix {
    uint32_t eax;
    uint8_t once, twice;
  };
  for (const Prefix& p : {Prefix{0x0066FF01u, 0x34, 0x35}, Prefix{0x00660F01u, 0x04, 0x05}}) {
    for (uint32_t entry : {READ_STREAM_BLOCK, READ_STREAM_BLOCK_EARLY}) {
      harness_plant8(p.eax, 0x33);
      set(EAX, p.eax);
      call_with(entry, {0x00630000u, 0, 0x01, 0x00640000u, 1});
      EXPECT_EQ(mem_read8(p.eax), entry == READ_STREAM_BLOCK ? p.once : p.twice) << hex_text(p.eax);
    }
  }
}

TEST_F(DpmiTest, FileSizeAndItsErrors) {
  files["A.DAT"] = std::string(300, 'x');
  files["B.DAT"] = "y";
  no_length = "B.DAT";
  plant_text(NAMES, "A.DAT");
  plant_text(NAMES + 64, "MISSING");
  plant_text(NAMES + 128, "B.DAT");
  struct Case {
    uint32_t name, result, error;
  };
  for (const Case& c : {Case{NAMES, 300, 0}, Case{NAMES + 64, 0xFFFFFFFFu, 3}, Case{NAMES + 128, 0xFFFFFFFFu, 5}}) {
    SCOPED_TRACE(c.error);
    harness_plant32(FILE_ERROR, 9);
    call_with(FILE_SIZE, {c.name});
    EXPECT_EQ(r(EAX), c.result);
    EXPECT_EQ(mem_read32(FILE_ERROR), c.error);
    EXPECT_EQ(handles.size(), 0u);
  }
}

TEST_F(DpmiTest, WholeFileLoads) {
  files["W.DAT"] = "whole file";
  plant_text(NAMES, "W.DAT");
  mark({ESI, EDI});
  harness_plant32(FILE_ERROR, 9);
  call_with(LOAD_WHOLE_FILE, {NAMES, 0});
  expect_marked({ESI, EDI});
  EXPECT_EQ(r(EAX), BLOCK);
  EXPECT_EQ(guest_bytes(BLOCK, 10), "whole file");
  EXPECT_EQ(mem_read32(FILE_ERROR), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"rtl_open W.DAT 200", "rtl_close", "alloc_hook 000A 000A",
                                              "rtl_open W.DAT 200", "rtl_read 10", "rtl_close"}));
  // Into the caller's buffer: no allocation.
  events.clear();
  call_with(LOAD_WHOLE_FILE, {NAMES, 0x00680000u});
  EXPECT_EQ(r(EAX), 0x00680000u);
  EXPECT_EQ(guest_bytes(0x00680000u, 10), "whole file");
  EXPECT_TRUE(events_starting("alloc_hook").empty());
  EXPECT_EQ(handles.size(), 0u);
}

// Every failure returns 0 with its code, releases the buffer through
// free_hook (also the caller's) and leaves no handle open.
TEST_F(DpmiTest, WholeFileFailures) {
  struct Case {
    const char* what;
    uint32_t buffer;
    uint32_t error;
    std::vector<std::string> tail;  // the events after the first rtl_close
  };
  const Case cases[] = {
      {"missing", 0, 3, {}},
      // The size query's own code for a length it cannot have (5) becomes
      // the open failure's 3.
      {"no length", 0, 3, {}},
      {"no memory", 0, 2, {"alloc_hook 000A 000A"}},
      {"second open fails", 0, 3, {"alloc_hook 000A 000A", "rtl_open W.DAT 200", "free_hook 00700000"}},
      {"short read", 0x00680000u, 5, {"rtl_open W.DAT 200", "rtl_read 11", "rtl_close", "free_hook 00680000"}},
      // A read that answers -1 (FFFFFFFFh) has brought fewer bytes than the size.
      {"read fails", 0, 5,
       {"alloc_hook 000A 000A", "rtl_open W.DAT 200", "rtl_read 10", "rtl_close", "free_hook 00700000"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    events.clear();
    hook_block = BLOCK;
    plant_text(NAMES, "W.DAT");
    files["W.DAT"] = "whole file";
    const std::string what = c.what;
    if (what == "missing") files.clear();
    no_length = what == "no length" ? "W.DAT" : "";
    if (what == "no memory") hook_block = 0;
    if (what == "second open fails") {
      harness_stub(RTL_OPEN, [this] {
        note("rtl_open " + guest_text(stack_read32(4)) + " " + hex_text(stack_read32(8), 3));
        g_cpu.regs[EAX] = events_starting("rtl_open").size() == 1 ? open_file("W.DAT") : 0xFFFFFFFFu;
      });
    }
    if (what == "short read") {
      harness_stub(RTL_FILELENGTH, [] { g_cpu.regs[EAX] = 11; });  // one byte more than the file holds
    }
    if (what == "read fails") {
      harness_stub(RTL_READ, [this] {
        note("rtl_read " + std::to_string(g_cpu.regs[EBX]));
        g_cpu.regs[EAX] = 0xFFFFFFFFu;
      });
    }
    mark({ESI, EDI});
    harness_plant32(FILE_ERROR, 9);
    call_with(LOAD_WHOLE_FILE, {NAMES, c.buffer});
    expect_marked({ESI, EDI});
    EXPECT_EQ(r(EAX), 0u);
    EXPECT_EQ(mem_read32(FILE_ERROR), c.error);
    EXPECT_EQ(handles.size(), 0u);
    std::vector<std::string> expected = {"rtl_open W.DAT 200"};
    if (what != "missing") expected.push_back("rtl_close");
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(events, expected);
    EXPECT_EQ(mem_read32(ALLOC_HOOK), HOOK_ALLOC) << "the hooks beside the error code are kept";
    EXPECT_EQ(mem_read32(FREE_HOOK), HOOK_FREE);
  }
}

}  // namespace
}  // namespace sys
