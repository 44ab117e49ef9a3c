// The guest program's entry: run-time start-up under the runtime's answers and
// under the other extenders', termination through the exit hooks and finalizers,
// the fatal exit, and the heap front end with its block copy.
#include "runtime/machine.h"
#include "support/guest_harness.h"
#include "tests/translated/interrupt_seam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t RTL_START = 0x0042CCF8u;
constexpr uint32_t RTL_EXIT = 0x0042CAC3u;
constexpr uint32_t RTL_EXIT_QUICK = 0x0042CADBu;
constexpr uint32_t RTL_FATAL_EXIT = 0x0042CF89u;
constexpr uint32_t RTL_LOAD_DS = 0x0042CFC4u;
constexpr uint32_t RTL_RUN_INITIALIZERS = 0x00435CECu;
constexpr uint32_t RTL_RUN_FINALIZERS = 0x00435D37u;
constexpr uint32_t RTL_CALL_MAIN = 0x00435C9Cu;
constexpr uint32_t AFTER_EXIT_CALL = 0x0042CFC1u;  // behind the INT of function 4Ch

constexpr uint32_t BSS_START = 0x00545800u;
constexpr uint32_t BSS_END = 0x0055B134u;

std::string guest_string(uint32_t address) {
  std::string text;
  while (uint8_t c = mem_read8(address++)) text += static_cast<char>(c);
  return text;
}

// The runtime's answers to the start-up's questions (DOS/4GW); the data
// segment's base is data_base.
void answer_as_runtime(std::vector<uint32_t>* exit_codes = nullptr, uint32_t data_base = 0) {
  set_interrupt_handler([exit_codes, data_base](uint32_t vector, uint32_t address) {
    uint32_t* r = g_cpu.regs;
    if (vector == 0x31) {
      EXPECT_EQ(address, 0x0042CE50u);
      EXPECT_EQ(r[EAX] & 0xFFFF, 6u);
      EXPECT_EQ(r[EBX] & 0xFFFF, DATA_SELECTOR);
      r[ECX] = data_base >> 16;
      r[EDX] = data_base & 0xFFFF;
      set_interrupt_carry(false);
      return;
    }
    ASSERT_EQ(vector, 0x21u);
    const uint32_t ax = r[EAX] & 0xFFFF;
    if (ax == 0x3000) {
      EXPECT_EQ(address, 0x0042CD95u);
      r[EAX] = 5;
      r[EBX] = r[ECX] = 0;
    } else if (ax == 0xFF00) {
      EXPECT_EQ(address, 0x0042CE34u);
      r[EAX] = 0x4734FFFFu;
    } else if ((ax >> 8) == 0x4C) {
      ASSERT_NE(exit_codes, nullptr);
      exit_codes->push_back(ax & 0xFF);
      guest_push32(HARNESS_SENTINEL_EIP);  // ends the harness run
    }
    set_interrupt_carry(false);
  });
}

class RtlStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    harness_stub(AFTER_EXIT_CALL, [] {});
  }
  void TearDown() override { set_interrupt_handler(nullptr); }

  // Runs start-up from the entry until rtl_call_main is reached.
  void start(const std::vector<std::string>& arguments) {
    build_guest_machine(arguments, translation_index.initial_esp);
    answer_as_runtime();
    harness_stub(RTL_RUN_INITIALIZERS, [this] {
      initializers_eax = g_cpu.regs[EAX];
      ++initializer_calls;
    });
    ASSERT_TRUE(harness_run(RTL_START, RTL_CALL_MAIN));
  }

  uint32_t initializers_eax = 0;
  int initializer_calls = 0;
};

TEST_F(RtlStartupTest, StartUpUnderTheRuntimeReachesMain) {
  for (uint32_t a = BSS_START - 16; a < BSS_END + 12; ++a) g_cpu.mem[a] = 0xAA;
  for (uint32_t a = 0x0055B140u; a < 0x0055B160u; ++a) g_cpu.mem[a] = 0xAA;  // the command line buffer
  harness_plant16(0x0042CFCDu, 0xAAAA);  // saved_ds_selector and environment_selector, written whole
  harness_plant16(0x005453E5u, 0xAAAA);
  start({"  game", "-x"});
  EXPECT_EQ(initializer_calls, 1);
  EXPECT_EQ(initializers_eax, 0xFFu);
  // rtl_call_main is entered with EBP 0 and the return address 0042CF87h.
  EXPECT_EQ(harness_reg(EBP), 0u);
  EXPECT_EQ(mem_read32(harness_reg(ESP)), 0x0042CF87u);
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(mem_read8(0x005453DEu), 1);           // extender_kind
  EXPECT_EQ(mem_read8(0x005453DFu), 0);           // extender_subtype
  EXPECT_EQ(mem_read8(0x005453E7u), 5);           // DOS 5.0
  EXPECT_EQ(mem_read8(0x005453E8u), 0);
  EXPECT_EQ(mem_read16(0x005453BCu), PSP_SELECTOR);
  EXPECT_EQ(mem_read16(0x005453E5u), ENVIRONMENT_SELECTOR);
  EXPECT_EQ(mem_read32(0x005453E1u), 0u);
  EXPECT_EQ(mem_read32(0x005453C4u), 0x0055D140u);  // stack_top
  EXPECT_EQ(mem_read32(0x005453B0u), 0x0055D140u);  // memory_break
  EXPECT_EQ(mem_read16(0x005453DCu), 0);            // no87_flag
  EXPECT_EQ(mem_read16(0x0042CFCDu), DATA_SELECTOR);  // saved_ds_selector
  EXPECT_EQ(mem_read32(0x005453B4u), 0x0055B140u);
  // Tail "   game -x" without its leading blanks, then the program path.
  EXPECT_EQ(guest_string(0x0055B140u), "game -x");
  const uint32_t path = mem_read32(0x005453B8u);
  EXPECT_EQ(path, 0x0055B140u + 8);
  EXPECT_EQ(guest_string(path), "C:\\VX9\\VX9.EXE");
  EXPECT_EQ(mem_read32(0x005453C0u), path + 15);  // stack_low past the path's zero
  EXPECT_EQ(mem_read32(0x005453ACu), 0x0055D140u);  // startup_esp
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], DATA_SELECTOR);
  // Only the first 4096 BSS bytes are cleared under kind 1.
  EXPECT_EQ(g_cpu.mem[BSS_START - 1], 0xAA);
  for (uint32_t a = BSS_START; a < BSS_START + 0x1000; ++a) ASSERT_EQ(g_cpu.mem[a], 0) << std::hex << a;
  for (uint32_t a = BSS_START + 0x1000; a < BSS_END + 12; ++a) ASSERT_EQ(g_cpu.mem[a], 0xAA) << std::hex << a;
}

// Under DOS/4GW the subtype tells whether the data segment's base (CX:DX of
// DPMI 0006h) is 0, and a non-zero GS at entry is kept.
TEST_F(RtlStartupTest, SubtypeFromTheDataBaseAndTheGsAtEntry) {
  constexpr uint32_t EXTENDER_GS = 0x005446CCu;
  struct Case {
    uint32_t data_base;
    uint16_t gs;
    uint8_t subtype;
    uint16_t stored_gs;
  };
  const Case cases[] = {
      {0x00000000u, 0, 0, 0x7777},
      {0x00001000u, 0, 1, 0x7777},  // only DX
      {0x00010000u, 0, 1, 0x7777},  // only CX
      {0x00000000u, DATA_SELECTOR, 0, DATA_SELECTOR},
  };
  for (const Case& c : cases) {
    SetUp();
    build_guest_machine({}, translation_index.initial_esp);
    for (uint32_t a = BSS_START + 0x0FF0; a < BSS_START + 0x1010; ++a) g_cpu.mem[a] = 0xAA;
    harness_plant16(EXTENDER_GS, 0x7777);
    load_segment(SEG_GS, c.gs);
    answer_as_runtime(nullptr, c.data_base);
    harness_stub(RTL_RUN_INITIALIZERS, [] {});
    ASSERT_TRUE(harness_run(RTL_START, RTL_CALL_MAIN));
    EXPECT_EQ(mem_read8(0x005453DEu), 1) << std::hex << c.data_base;
    EXPECT_EQ(mem_read8(0x005453DFu), c.subtype) << std::hex << c.data_base;
    EXPECT_EQ(mem_read16(EXTENDER_GS), c.stored_gs) << std::hex << c.gs;
    // Kind 1 clears only the first 4096 bytes of the zero-initialised data, whatever the subtype.
    EXPECT_EQ(g_cpu.mem[BSS_START + 0x0FFF], 0);
    EXPECT_EQ(g_cpu.mem[BSS_START + 0x1000], 0xAA) << std::hex << c.data_base;
  }
}

TEST_F(RtlStartupTest, WithoutAnExtenderTheWholeBssIsCleared) {
  // DOS/4GW absent: FF00h answered with AL = 0.
  for (uint32_t a = BSS_START; a < BSS_END; ++a) g_cpu.mem[a] = 0xAA;
  harness_stub(RTL_RUN_INITIALIZERS, [] {});
  build_guest_machine({}, translation_index.initial_esp);
  harness_plant32(BSS_END, 0xAAAAAAAAu);  // behind the BSS: 22,093 dwords and no bytes are cleared
  harness_plant16(0x0042CFCDu, 0);
  set_interrupt_handler([](uint32_t vector, uint32_t) {
    if (vector == 0x21 && (g_cpu.regs[EAX] & 0xFFFF) == 0x3000) g_cpu.regs[EAX] = 5;
    if (vector == 0x21 && (g_cpu.regs[EAX] & 0xFFFF) == 0xFF00) g_cpu.regs[EAX] = 0;
    set_interrupt_carry(false);
  });
  ASSERT_TRUE(harness_run(RTL_START, RTL_CALL_MAIN));
  EXPECT_EQ(mem_read8(0x005453DEu), 0);
  EXPECT_EQ(mem_read16(0x005453BCu), 0x0024);
  EXPECT_EQ(mem_read16(0x005453E5u), 0x002C);
  EXPECT_EQ(mem_read16(0x0042CFCDu), DATA_SELECTOR);  // saved_ds_selector
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], DATA_SELECTOR);
  for (uint32_t a = BSS_START; a < BSS_END; ++a) ASSERT_EQ(g_cpu.mem[a], 0) << std::hex << a;
  EXPECT_EQ(mem_read32(BSS_END), 0xAAAAAAAAu);
}

// The other extenders, told apart by the upper half of EAX after DOS 30h:
// 'DX' (kind = the version digit in BL) and 'BC' (kind 9, with EDX the
// extender's information block). Both resize the program's memory block with
// DOS 4Ah and ask for nothing else. One program segment prefix and one
// environment serve both: under 'DX' they are reached through the selectors
// 0024h and 002Ch, under 'BC' as flat addresses (the prefix at dword
// [info+10h], the environment at 16 x its paragraph at prefix +2Ch).
TEST_F(RtlStartupTest, OtherExtendersSetTheirKindSelectorsAndMemoryBlock) {
  constexpr uint32_t INFO = 0x00071000u, PREFIX = 0x00072000u, ENVIRONMENT = 0x00073000u;
  constexpr uint32_t EXTENDER_INFO = 0x005446C8u;
  struct Interrupt {
    uint32_t vector, ah, at, ebx;
    uint16_t es;
    bool operator==(const Interrupt&) const = default;
  };
  struct Case {
    const char* name;
    uint32_t eax_high, ebx;
    uint8_t kind;
    uint16_t psp_selector, environment_selector;
    uint32_t environment_offset, memory_break, info;
    Interrupt resize;
  };
  const Case cases[] = {
      // 'DX' 4: the break is the prefix's highest address (dword +5Ch) rounded
      // up to 4 KB, and the block is resized to it in pages with ES = DS.
      {"DX", 0x4458, 0x50484134u, 4, 0x0024, 0x002C, 0, 0x00625000u, 0x77777777u,
       {0x21, 0x4A, 0x0042CDE6u, 0x00000625u, DATA_SELECTOR}},
      // 'BC': the block ends dword [info+1Ch] bytes below the stack top; ES is
      // left as it was at entry.
      {"BC", 0x4243, 0x50484152u, 9, DATA_SELECTOR, DATA_SELECTOR, ENVIRONMENT, 0x0055D140u, INFO,
       {0x21, 0x4A, 0x0042CE09u, 0x0055D140u - 0x3000u, PSP_SELECTOR}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (uint32_t a = BSS_START; a < BSS_END; ++a) g_cpu.mem[a] = 0xAA;
    build_guest_machine({}, translation_index.initial_esp);
    g_descriptors[0x0024 >> 3] = SegmentDescriptor{PREFIX, 0xFFFF, 1};
    g_descriptors[0x002C >> 3] = SegmentDescriptor{ENVIRONMENT, 0xFFFF, 1};
    harness_plant32(INFO + 0x10, PREFIX);
    harness_plant32(INFO + 0x1C, 0x3000);
    const std::string tail = "  game -x\r";
    harness_plant8(PREFIX + 0x80, static_cast<uint8_t>(tail.size() - 1));
    harness_plant_bytes(PREFIX + 0x81, std::vector<uint8_t>(tail.begin(), tail.end()));
    harness_plant16(PREFIX + 0x2C, ENVIRONMENT >> 4);
    harness_plant32(PREFIX + 0x5C, 0x00624956u);
    const std::string environment = std::string("PATH=C:\\\0NO87=1\0\0\1\0C:\\GAME\\VX9.EXE\0", 35);
    harness_plant_bytes(ENVIRONMENT, std::vector<uint8_t>(environment.begin(), environment.end()));
    harness_plant32(EXTENDER_INFO, 0x77777777u);
    harness_plant16(0x005453DEu, 0x5555);  // kind and subtype
    std::vector<Interrupt> seen;
    set_interrupt_handler([&seen, &c](uint32_t vector, uint32_t address) {
      uint32_t* r = g_cpu.regs;
      seen.push_back({vector, (r[EAX] >> 8) & 0xFF, address, r[EBX], g_cpu.seg_sel[SEG_ES]});
      if (vector == 0x21 && (r[EAX] & 0xFFFF) == 0x3000) {
        r[EAX] = (c.eax_high << 16) | 0x0005;
        r[EBX] = c.ebx;
        r[EDX] = INFO;
      }
      set_interrupt_carry(false);
    });
    int initializer_calls = 0;
    harness_stub(RTL_RUN_INITIALIZERS, [&initializer_calls] { ++initializer_calls; });
    ASSERT_TRUE(harness_run(RTL_START, RTL_CALL_MAIN));
    set_interrupt_handler(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Interrupt{0x21, 0x30, 0x0042CD95u, 0x50484152u, PSP_SELECTOR}));
    EXPECT_EQ(seen[1], c.resize);
    EXPECT_EQ(initializer_calls, 1);
    EXPECT_EQ(mem_read8(0x005453DEu), c.kind);
    EXPECT_EQ(mem_read8(0x005453DFu), 0);
    EXPECT_EQ(mem_read8(0x005453E7u), 5);
    EXPECT_EQ(mem_read16(0x005453BCu), c.psp_selector);
    EXPECT_EQ(mem_read16(0x005453E5u), c.environment_selector);
    EXPECT_EQ(mem_read32(0x005453E1u), c.environment_offset);
    EXPECT_EQ(mem_read32(0x005453C4u), 0x0055D140u);  // stack_top
    EXPECT_EQ(mem_read32(0x005453B0u), c.memory_break);
    EXPECT_EQ(mem_read32(EXTENDER_INFO), c.info);
    EXPECT_EQ(mem_read16(0x0042CFCDu), DATA_SELECTOR);
    EXPECT_EQ(g_cpu.seg_sel[SEG_DS], DATA_SELECTOR);
    EXPECT_EQ(mem_read16(0x005453DCu), 1);  // one "NO87=" string
    EXPECT_EQ(guest_string(0x0055B140u), "game -x");
    EXPECT_EQ(mem_read32(0x005453B8u), 0x0055B140u + 8);
    EXPECT_EQ(guest_string(0x0055B140u + 8), "C:\\GAME\\VX9.EXE");
    // The whole BSS is cleared under any kind but 1.
    for (uint32_t a = BSS_START; a < BSS_END; ++a) ASSERT_EQ(g_cpu.mem[a], 0) << std::hex << a;
  }
}

TEST_F(RtlStartupTest, StartUpOnTheRuntimesOwnServices) {
  // No scripted answers: DOS and DPMI as the runtime provides them.
  build_guest_machine({"/x"}, translation_index.initial_esp);
  harness_stub(RTL_RUN_INITIALIZERS, [] {});
  ASSERT_TRUE(harness_run(RTL_START, RTL_CALL_MAIN));
  EXPECT_EQ(mem_read8(0x005453DEu), 1);
  EXPECT_EQ(mem_read8(0x005453DFu), 0);
  EXPECT_EQ(mem_read8(0x005453E7u), 5);
  EXPECT_EQ(mem_read16(0x005453BCu), PSP_SELECTOR);
  EXPECT_EQ(mem_read16(0x005453E5u), ENVIRONMENT_SELECTOR);
  EXPECT_EQ(guest_string(0x0055B140u), "/x");
  EXPECT_EQ(guest_string(mem_read32(0x005453B8u)), "C:\\VX9\\VX9.EXE");
}

TEST_F(RtlStartupTest, EmptyOrBlankTailPutsThePathBehindOneZero) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"   "}}) {
    SetUp();
    start(arguments);
    EXPECT_EQ(mem_read8(0x0055B140u), 0);
    EXPECT_EQ(mem_read32(0x005453B8u), 0x0055B141u);
    EXPECT_EQ(guest_string(0x0055B141u), "C:\\VX9\\VX9.EXE");
  }
  // A tail whose only non-blank is its last byte.
  SetUp();
  start({"X"});
  EXPECT_EQ(guest_string(0x0055B140u), "X");
}

TEST_F(RtlStartupTest, No87IsCountedInAnyCaseWithItsEqualsSign) {
  struct Case {
    const char* strings;  // environment strings separated by '|'
    uint16_t count;
  };
  const Case cases[] = {
      {"NO87=|PATH=C:\\", 1},
      {"nO87=yes|no87=1", 2},
      {"No87|XNO87=1|PATH=no87=", 0},
      {"no87x=1|A=B", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<uint8_t> block;
    for (const char* p = c.strings; *p; ++p) block.push_back(*p == '|' ? 0 : static_cast<uint8_t>(*p));
    block.push_back(0);
    block.push_back(0);
    for (uint8_t b : {uint8_t{0x01}, uint8_t{0x00}, uint8_t{'P'}, uint8_t{0}}) block.push_back(b);
    build_guest_machine({}, translation_index.initial_esp);
    harness_plant_bytes(ENVIRONMENT_ADDRESS, block);
    harness_plant8(ENVIRONMENT_ADDRESS - 1, 0xFF);  // not part of the first string
    harness_plant16(0x005453DCu, 0x7777);  // no87_flag is written whole
    answer_as_runtime();
    harness_stub(RTL_RUN_INITIALIZERS, [] {});
    ASSERT_TRUE(harness_run(RTL_START, RTL_CALL_MAIN));
    EXPECT_EQ(mem_read16(0x005453DCu), c.count) << c.strings;
    EXPECT_EQ(guest_string(mem_read32(0x005453B8u)), "P");
  }
}

TEST_F(RtlStartupTest, ExitRunsHooksThenFinalizersAndEndsWithTheLowByte) {
  for (uint32_t status : {0x0100u, 0x0003u}) {
    SetUp();
    std::vector<std::string> order;
    std::vector<uint32_t> codes;
    answer_as_runtime(&codes);
    const uint32_t hooks[3] = {0x00390000u, 0x00390010u, 0x00390020u};
    for (int k = 0; k < 3; ++k) {
      harness_plant32(0x005446B0u + 4 * k, hooks[k]);
      // A hook keeps every register but EAX: the status waits in EDX.
      harness_stub(
          hooks[k],
          [&order, k, status] {
            EXPECT_EQ(g_cpu.regs[EAX], status);
            order.push_back("hook" + std::to_string(k));
          },
          StubContract{stub_regs({ECX, EDX, EBX, EBP, ESI, EDI}), 0, 0});
    }
    harness_stub(RTL_RUN_FINALIZERS, [&order] {
      EXPECT_EQ(g_cpu.regs[EAX], 0u);
      EXPECT_EQ(g_cpu.regs[EDX], 0xFFu);
      order.push_back("finalizers");
    });
    harness_set_reg(EAX, status);
    ASSERT_TRUE(harness_call(RTL_EXIT));
    EXPECT_EQ(order, (std::vector<std::string>{"hook0", "hook1", "hook1", "hook2", "finalizers"}));
    EXPECT_EQ(codes, std::vector<uint32_t>{status & 0xFF});
  }
}

TEST_F(RtlStartupTest, EmptyExitHookAndQuickExit) {
  std::vector<uint32_t> codes;
  answer_as_runtime(&codes);
  for (int k = 0; k < 3; ++k) harness_plant32(0x005446B0u + 4 * k, 0x0042CAC2u);
  harness_stub(RTL_RUN_FINALIZERS, [] {});
  harness_set_reg(EAX, 0x1207);
  ASSERT_TRUE(harness_call(RTL_EXIT_QUICK));
  EXPECT_EQ(codes, std::vector<uint32_t>{7});
}

TEST_F(RtlStartupTest, FatalExitWritesTheMessageToCon) {
  harness_plant_bytes(0x0042CD6Cu, {'c', 'o', 'n', 0});
  harness_plant_bytes(0x10000, {'O', 'u', 't', ' ', 'o', 'f', ' ', 'm', 'e', 'm', 'o', 'r', 'y', 0});
  std::string opened, written;
  uint32_t write_handle = 0;
  std::vector<uint32_t> codes;
  set_interrupt_handler([&](uint32_t vector, uint32_t address) {
    uint32_t* r = g_cpu.regs;
    ASSERT_EQ(vector, 0x21u);
    const uint32_t ax = r[EAX] & 0xFFFF;
    if (ax == 0x3D01) {
      EXPECT_EQ(address, 0x0042CF94u);
      opened = guest_string(r[EDX]);
      r[EAX] = 5;
    } else if ((ax >> 8) == 0x40) {
      EXPECT_EQ(address, 0x0042CFA9u);
      write_handle = r[EBX];
      written.assign(reinterpret_cast<const char*>(guest_ptr(r[EDX])), r[ECX]);
    } else if ((ax >> 8) == 0x4C) {
      EXPECT_EQ(address, 0x0042CFBFu);
      codes.push_back(ax & 0xFF);
      guest_push32(HARNESS_SENTINEL_EIP);
    }
    set_interrupt_carry(false);
  });
  // The message is scanned upwards and the finalizers find DF clear, whatever
  // the caller left in it.
  harness_stub(RTL_RUN_FINALIZERS, [] { EXPECT_EQ(g_cpu.df, 0u); });
  g_cpu.df = 1;
  harness_set_reg(EAX, 0x10000);
  harness_set_reg(EDX, 8);
  ASSERT_TRUE(harness_call(RTL_FATAL_EXIT));
  EXPECT_EQ(opened, "con");
  EXPECT_EQ(write_handle, 5u);
  EXPECT_EQ(written, "Out of memory");
  EXPECT_EQ(codes, std::vector<uint32_t>{8});
}

TEST_F(RtlStartupTest, FatalExitOnTheRuntimesServicesWritesToTheConsole) {
  harness_plant_bytes(0x0042CD6Cu, {'c', 'o', 'n', 0});
  harness_plant_bytes(0x10000, {'f', 'a', 't', 'a', 'l', ' ', 'e', 'r', 'r', 'o', 'r', 0});
  harness_stub(RTL_RUN_FINALIZERS, [] {});
  harness_set_reg(EAX, 0x10000);
  harness_set_reg(EDX, 0x0203);
  EXPECT_EXIT(harness_call(RTL_FATAL_EXIT), testing::ExitedWithCode(3), "fatal error");
}

TEST_F(RtlStartupTest, LoadDsAndDecodedDataTraps) {
  harness_plant16(0x0042CFCDu, 0x001F);
  ASSERT_TRUE(harness_call(RTL_LOAD_DS));
  EXPECT_EQ(g_cpu.seg_sel[SEG_DS], 0x001F);
  EXPECT_EQ(g_cpu.seg_base[SEG_DS], PSP_ADDRESS);
  EXPECT_EXIT(harness_call(0x0042CD6Cu), testing::ExitedWithCode(1),
              "trap at 0042CD6C: arpl word ptr \\[edi \\+ 0x6e\\], bp");
}

// ---- Heap front end ----------------------------------------------------------------

constexpr uint32_t RTL_MALLOC = 0x0042CC14u;
constexpr uint32_t RTL_FREE = 0x0042CFCFu;
constexpr uint32_t RTL_MEMCPY = 0x0042D051u;
constexpr uint32_t HEAP_FIRST = 0x005446BCu;
constexpr uint32_t HEAP_ROVER = 0x005446C0u;
constexpr uint32_t HEAP_LARGEST = 0x005446C4u;
constexpr uint32_t HEAP_CACHE = 0x0055A8A4u;
constexpr uint32_t HEAP_BYTE = 0x0055ACF8u;

class RtlHeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    // rtl_heap_alloc_in_segment: a block at segment + 100h when the largest
    // free block is big enough (and the segment's largest shrinks by the size).
    harness_stub(0x0043552Cu, [this] {
      const uint32_t seg = g_cpu.regs[EBX];
      tried.push_back(seg);
      sizes.push_back(g_cpu.regs[EAX]);
      EXPECT_EQ(g_cpu.regs[EDX], 0x17u);
      const uint32_t size = (g_cpu.regs[EAX] + 3) & ~3u;
      const uint32_t largest = mem_read32(seg + 20);
      if (largest < size) {
        g_cpu.regs[EAX] = 0;
        return;
      }
      mem_write32(seg + 20, largest - size);
      g_cpu.regs[EAX] = seg + 0x100;
    });
    harness_stub(0x00435AD0u, [this] {
      ++grow_calls;
      sizes.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = grow_result();
    });
    harness_stub(0x00435C99u, [this] {
      ++hook_calls;
      sizes.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = hook_result();
    });
    // The neighbour of heap_largest_before_rover: no size met is above it.
    harness_plant32(HEAP_LARGEST + 4, 0xFFFFFFF0u);
    harness_stub(0x004355D4u, [this] {
      freed.push_back({g_cpu.regs[EAX], g_cpu.regs[EBX]});
      mem_write32(g_cpu.regs[EBX] + 20, mem_read32(g_cpu.regs[EBX] + 20) + 0x40);
    });
  }
  void segment(uint32_t at, uint32_t next, uint32_t largest) {
    harness_plant32(at + 8, next);
    harness_plant32(at + 20, largest);
  }
  uint32_t malloc_call(uint32_t size) {
    harness_set_reg(EAX, size);
    harness_set_reg(EBX, 0xB0);
    harness_set_reg(ECX, 0xC0);
    harness_set_reg(EDX, 0xD0);
    harness_set_reg(ESI, 0x50);
    harness_set_reg(EDI, 0x60);
    harness_set_reg(EBP, 0x70);
    // The locals start from what the stack held before.
    for (uint32_t k = 1; k <= 64; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 0x5A);
    EXPECT_TRUE(harness_call(RTL_MALLOC));
    EXPECT_EQ(harness_reg(EBX), 0xB0u);
    EXPECT_EQ(harness_reg(ECX), 0xC0u);
    EXPECT_EQ(harness_reg(EDX), 0xD0u);
    EXPECT_EQ(harness_reg(ESI), 0x50u);
    EXPECT_EQ(harness_reg(EDI), 0x60u);
    EXPECT_EQ(harness_reg(EBP), 0x70u);
    return harness_reg(EAX);
  }

  std::vector<uint32_t> tried;
  std::vector<uint32_t> sizes;  // EAX as the segment search, the growth and the hook got it
  std::vector<std::pair<uint32_t, uint32_t>> freed;
  int grow_calls = 0;
  int hook_calls = 0;
  std::function<uint32_t()> grow_result = [] { return 0u; };
  std::function<uint32_t()> hook_result = [] { return 0u; };
};

constexpr uint32_t SEG_A = 0x00600000u;
constexpr uint32_t SEG_B = 0x00610000u;
constexpr uint32_t SEG_C = 0x00620000u;

TEST_F(RtlHeapTest, RefusedSizesTouchNothing) {
  harness_plant32(HEAP_FIRST, SEG_A);
  segment(SEG_A, 0, 0x1000);
  harness_plant8(HEAP_BYTE, 0x55);
  for (uint32_t size : {0u, 0xFFFFFFD5u, 0xFFFFFFFFu}) EXPECT_EQ(malloc_call(size), 0u);
  EXPECT_TRUE(tried.empty());
  EXPECT_EQ(mem_read32(HEAP_ROVER), 0u);
  EXPECT_EQ(mem_read8(HEAP_BYTE), 0x55);
  // FFFFFFD4h is searched, fails, grows once and asks the hook.
  EXPECT_EQ(malloc_call(0xFFFFFFD4u), 0u);
  EXPECT_EQ(tried, std::vector<uint32_t>{SEG_A});
  EXPECT_EQ(grow_calls, 1);
  EXPECT_EQ(hook_calls, 1);
  EXPECT_EQ(mem_read8(HEAP_BYTE), 0);
  // Its comparison size is above any largest before the rover: from the rover.
  tried.clear();
  segment(SEG_A, SEG_B, 0x10);
  segment(SEG_B, 0, 0x10);
  harness_plant32(HEAP_ROVER, SEG_B);
  harness_plant32(HEAP_LARGEST, 0x20);
  EXPECT_EQ(malloc_call(0xFFFFFFD4u), 0u);
  ASSERT_FALSE(tried.empty());
  EXPECT_EQ(tried.front(), SEG_B);
}

TEST_F(RtlHeapTest, SearchFromTheRoverOrTheFirstSegment) {
  harness_plant32(HEAP_FIRST, SEG_A);
  segment(SEG_A, SEG_B, 0x10);
  segment(SEG_B, SEG_C, 0x10);
  segment(SEG_C, 0, 0x1000);
  harness_plant32(HEAP_ROVER, SEG_B);
  harness_plant32(HEAP_LARGEST, 12);
  // 1 byte compares as 12: not above the largest before the rover: from the first.
  EXPECT_EQ(malloc_call(1), SEG_A + 0x100);
  EXPECT_EQ(tried, std::vector<uint32_t>{SEG_A});
  EXPECT_EQ(mem_read32(HEAP_ROVER), SEG_A);
  EXPECT_EQ(mem_read32(HEAP_LARGEST), 0u);
  // 13 bytes compare as 16, not above a largest of 16: from the first.
  tried.clear();
  segment(SEG_A, SEG_B, 0x10);
  harness_plant32(HEAP_ROVER, SEG_B);
  harness_plant32(HEAP_LARGEST, 16);
  EXPECT_EQ(malloc_call(13), SEG_A + 0x100);
  EXPECT_EQ(tried, std::vector<uint32_t>{SEG_A});
  EXPECT_EQ(mem_read32(HEAP_LARGEST), 0u);
  // Free-block sizes are multiples of 8: against a largest of 16, 14 and 16
  // bytes (compared as 16) start at the first segment, 17 bytes (as 20) at the
  // rover; a largest of FFFFFFFFh (a segment with no bound yet) is never below.
  struct Start {
    uint32_t largest, size;
    uint32_t first_tried;
  };
  // 1 byte (compared as 12) against a largest of 8 starts at the rover.
  for (const Start& c : {Start{8, 1, SEG_B}, Start{16, 14, SEG_A}, Start{16, 16, SEG_A}, Start{16, 17, SEG_B},
                         Start{0xFFFFFFFFu, 1, SEG_A}}) {
    tried.clear();
    segment(SEG_A, SEG_B, 0x10);
    segment(SEG_B, SEG_C, 0x10);
    harness_plant32(HEAP_ROVER, SEG_B);
    harness_plant32(HEAP_LARGEST, c.largest);
    malloc_call(c.size);
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.front(), c.first_tried) << c.largest << " " << c.size;
  }
  // No rover: from the first, the largest before it forgotten.
  tried.clear();
  segment(SEG_A, SEG_B, 0x1000);
  harness_plant32(HEAP_ROVER, 0);
  harness_plant32(HEAP_LARGEST, 0x1C);
  EXPECT_EQ(malloc_call(0x20), SEG_A + 0x100);
  EXPECT_EQ(tried, std::vector<uint32_t>{SEG_A});
  EXPECT_EQ(mem_read32(HEAP_ROVER), SEG_A);
  EXPECT_EQ(mem_read32(HEAP_LARGEST), 0u);
  // 13 bytes compare as 16: from the rover; passed segments raise the largest.
  tried.clear();
  harness_plant32(HEAP_ROVER, SEG_B);
  harness_plant32(HEAP_LARGEST, 12);
  EXPECT_EQ(malloc_call(0x20), SEG_C + 0x100);
  EXPECT_EQ(tried, (std::vector<uint32_t>{SEG_B, SEG_C}));
  EXPECT_EQ(mem_read32(HEAP_ROVER), SEG_C);
  EXPECT_EQ(mem_read32(HEAP_LARGEST), 0x10u);
  EXPECT_EQ(mem_read8(HEAP_BYTE), 0);
}

// Sizes and free blocks of 64 KB and more (the game's main pool is megabytes):
// the comparisons and the largest size before the rover take whole dwords.
TEST_F(RtlHeapTest, SizesAndBlocksFrom64KbUp) {
  struct Case {
    const char* name;
    uint32_t rover, largest_before, size, a, b;
    std::vector<uint32_t> tried;
    uint32_t largest_after;
  };
  const Case cases[] = {
      {"above the largest before the rover: from the rover", SEG_B, 0x3000, 0x12345, 0x10, 0x10, {SEG_B, SEG_C}, 0x3000},
      {"not above it: from the first", SEG_B, 0x13000, 0x12345, 0x10, 0x10, {SEG_A, SEG_B, SEG_C}, 0x10},
      {"no rover: from the first, the largest forgotten", 0, 0x1001C, 0x12345, 0x20000, 0x10, {SEG_A}, 0},
      {"a passed segment's larger block", SEG_B, 0x10100, 0x30000, 0x10, 0x22000, {SEG_B, SEG_C}, 0x22000},
      {"a passed segment's smaller block", SEG_B, 0x10100, 0x30000, 0x10, 0x10050, {SEG_B, SEG_C}, 0x10100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tried.clear();
    sizes.clear();
    harness_plant32(HEAP_FIRST, SEG_A);
    segment(SEG_A, SEG_B, c.a);
    segment(SEG_B, SEG_C, c.b);
    segment(SEG_C, 0, 0x40000);
    harness_plant32(HEAP_ROVER, c.rover);
    harness_plant32(HEAP_LARGEST, c.largest_before);
    EXPECT_EQ(malloc_call(c.size), c.tried.back() + 0x100);
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(sizes, std::vector<uint32_t>(c.tried.size(), c.size));
    EXPECT_EQ(mem_read32(HEAP_LARGEST), c.largest_after);
  }
}

TEST_F(RtlHeapTest, EmptyHeapGrowsOnceThenRetries) {
  grow_result = [this] {
    harness_plant32(HEAP_FIRST, SEG_A);
    segment(SEG_A, 0, 0x100);
    return 1u;
  };
  EXPECT_EQ(malloc_call(0x20), SEG_A + 0x100);
  EXPECT_EQ(grow_calls, 1);
  EXPECT_EQ(hook_calls, 0);
  // A growth that gives too little: no second growth before the hook. Each
  // is handed the size as asked, not rounded.
  grow_result = [] { return 1u; };
  grow_calls = 0;
  sizes.clear();
  EXPECT_EQ(malloc_call(0x12345), 0u);
  EXPECT_EQ(grow_calls, 1);
  EXPECT_EQ(hook_calls, 1);
  EXPECT_EQ(sizes, std::vector<uint32_t>(4, 0x12345u));  // search, growth, search, hook
}

// A memory-need hook that answers "try again" restarts the search and allows
// one more growth before it is asked again.
TEST_F(RtlHeapTest, AHookThatFreedMemoryRestartsTheSearchAndAllowsAGrowth) {
  harness_plant32(HEAP_FIRST, SEG_A);
  segment(SEG_A, 0, 0x10);
  std::vector<std::string> order;
  grow_result = [&] {
    order.push_back("grow");
    return grow_calls == 1 ? 1u : 0u;  // the first growth gives nothing usable
  };
  hook_result = [&] {
    order.push_back("hook");
    return hook_calls == 1 ? 1u : 0u;
  };
  EXPECT_EQ(malloc_call(0x40), 0u);
  EXPECT_EQ(order, (std::vector<std::string>{"grow", "hook", "grow", "hook"}));
  EXPECT_EQ(tried, (std::vector<uint32_t>{SEG_A, SEG_A, SEG_A}));
  // A hook that did free enough: the search from the first segment finds it.
  tried.clear();
  order.clear();
  hook_result = [&] {
    order.push_back("hook");
    segment(SEG_A, 0, 0x100);
    return 1u;
  };
  harness_plant8(HEAP_BYTE, 0x55);
  EXPECT_EQ(malloc_call(0x40), SEG_A + 0x100);
  EXPECT_EQ(order, (std::vector<std::string>{"grow", "hook"}));
  EXPECT_EQ(tried, (std::vector<uint32_t>{SEG_A, SEG_A}));
  EXPECT_EQ(mem_read8(HEAP_BYTE), 0);
}

TEST_F(RtlHeapTest, FreeFindsTheSegmentAndUpdatesTheSearchHints) {
  harness_plant32(HEAP_FIRST, SEG_A);
  segment(SEG_A, SEG_B, 0x10);
  segment(SEG_B, SEG_C, 0x10);
  segment(SEG_C, 0, 0x100);  // larger than any other: only the rover test keeps it out
  harness_plant32(HEAP_ROVER, SEG_C);
  harness_plant32(HEAP_LARGEST, 0x20);
  harness_plant8(HEAP_BYTE, 0x55);
  // 0 does nothing at all.
  harness_set_reg(EAX, 0);
  ASSERT_TRUE(harness_call(RTL_FREE));
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(mem_read8(HEAP_BYTE), 0x55);
  // A block of B, found by the walk; B lies before the rover: largest 50h.
  harness_set_reg(EAX, SEG_B + 0x300);
  harness_set_reg(EBX, 1);
  harness_set_reg(ECX, 2);
  harness_set_reg(EDX, 3);
  harness_set_reg(ESI, 4);
  ASSERT_TRUE(harness_call(RTL_FREE));
  ASSERT_EQ(freed.size(), 1u);
  EXPECT_EQ(freed[0], std::make_pair(SEG_B + 0x300, SEG_B));
  EXPECT_EQ(mem_read32(HEAP_CACHE), SEG_B);
  EXPECT_EQ(mem_read32(HEAP_LARGEST), 0x50u);
  EXPECT_EQ(mem_read8(HEAP_BYTE), 0);
  EXPECT_EQ(harness_reg(EBX), 1u);
  EXPECT_EQ(harness_reg(ECX), 2u);
  EXPECT_EQ(harness_reg(EDX), 3u);
  EXPECT_EQ(harness_reg(ESI), 4u);
  // A block above the last segment goes to the last one; the cache is not used
  // for it and C is not before the rover.
  harness_set_reg(EAX, SEG_C + 0x50000);
  ASSERT_TRUE(harness_call(RTL_FREE));
  EXPECT_EQ(freed.back(), std::make_pair(SEG_C + 0x50000, SEG_C));
  EXPECT_EQ(mem_read32(HEAP_LARGEST), 0x50u);
  // A later request no larger than B's block starts at the first segment.
  tried.clear();
  harness_plant32(HEAP_ROVER, SEG_C);
  EXPECT_EQ(malloc_call(0x40), SEG_B + 0x100);
  EXPECT_EQ(tried, (std::vector<uint32_t>{SEG_A, SEG_B}));
  // Blocks of 64 KB and more compare whole: B's 22000h is above 10100h, its
  // 10050h is not. Any size is above a largest of 0, and a segment with no
  // bound yet (FFFFFFFFh after the free) above any; no size is above a
  // largest of FFFFFFFFh, which stays.
  struct Hint {
    uint32_t largest, before, after;
  };
  for (const Hint& c : {Hint{0x10100, 0x21FC0u, 0x22000u}, Hint{0x10100, 0x10010u, 0x10100u}, Hint{0, 0x10u, 0x50u},
                        Hint{0x10100, 0xFFFFFFBFu, 0xFFFFFFFFu}, Hint{0xFFFFFFFFu, 0x10u, 0xFFFFFFFFu}}) {
    segment(SEG_B, SEG_C, c.before);
    harness_plant32(HEAP_ROVER, SEG_C);
    harness_plant32(HEAP_LARGEST, c.largest);
    harness_set_reg(EAX, SEG_B + 0x300);
    ASSERT_TRUE(harness_call(RTL_FREE));
    EXPECT_EQ(mem_read32(HEAP_LARGEST), c.after) << std::hex << c.before;
  }
}

// The cached segment is taken without a walk when the block lies from it up to
// its next segment; otherwise the walk decides. The cache here is a segment
// outside the list, so only the cache test can choose it.
TEST_F(RtlHeapTest, FreeUsesTheCacheOnlyInsideItsRange) {
  constexpr uint32_t SEG_D = 0x00640000u;  // not in the list; its next is C
  struct Case {
    uint32_t block;
    uint32_t segment;
  };
  const Case cases[] = {
      {SEG_D, SEG_D},             // the cache's own start
      {SEG_D + 0x40, SEG_D},      // inside it
      {SEG_D - 4, SEG_C},         // below it: walked, the last segment
      {SEG_A + 0x40, SEG_A},      // below it: walked
      {0x00650000u, SEG_C},       // at its next: walked
  };
  for (const Case& c : cases) {
    SetUp();
    freed.clear();
    harness_plant32(HEAP_FIRST, SEG_A);
    segment(SEG_A, SEG_B, 0x10);
    segment(SEG_B, SEG_C, 0x10);
    segment(SEG_C, 0, 0x10);
    segment(SEG_D, 0x00650000u, 0x10);
    harness_plant32(HEAP_CACHE, SEG_D);
    harness_set_reg(EAX, c.block);
    ASSERT_TRUE(harness_call(RTL_FREE));
    ASSERT_EQ(freed.size(), 1u) << std::hex << c.block;
    EXPECT_EQ(freed[0].second, c.segment) << std::hex << c.block;
    EXPECT_EQ(mem_read32(HEAP_CACHE), c.segment) << std::hex << c.block;
  }
}

TEST_F(RtlHeapTest, MemcpyMovesDwordsThenBytes) {
  harness_plant_bytes(0x10000, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  harness_set_reg(EAX, 0x20000);
  harness_set_reg(EDX, 0x10000);
  harness_set_reg(EBX, 7);
  harness_set_reg(ECX, 0x11);
  harness_set_reg(ESI, 0x22);
  harness_set_reg(EDI, 0x33);
  ASSERT_TRUE(harness_call(RTL_MEMCPY));
  EXPECT_EQ(harness_reg(EAX), 0x20000u);
  EXPECT_EQ(std::memcmp(guest_ptr(0x20000), "\1\2\3\4\5\6\7\0", 8), 0);
  EXPECT_EQ(harness_reg(ECX), 0x11u);
  EXPECT_EQ(harness_reg(ESI), 0x22u);
  EXPECT_EQ(harness_reg(EDI), 0x33u);
  EXPECT_EQ(g_cpu.seg_sel[SEG_ES], PSP_SELECTOR);
  // Counts around the dword split, at unaligned ends: exactly count bytes
  // arrive and the bytes on each side stay as they were.
  for (uint32_t count : {0u, 1u, 3u, 4u, 5u, 8u, 9u}) {
    for (uint32_t skew : {0u, 1u, 3u}) {
      SCOPED_TRACE(testing::Message() << count << " bytes, skew " << skew);
      const uint32_t from = 0x10001u + skew;
      const uint32_t to = 0x30002u + 2 * skew;
      for (uint32_t k = 0; k < 16; ++k) {
        mem_write8(from + k, static_cast<uint8_t>(0x41 + k));
        mem_write8(to - 1 + k, 0xEE);
      }
      harness_set_reg(EAX, to);
      harness_set_reg(EDX, from);
      harness_set_reg(EBX, count);
      ASSERT_TRUE(harness_call(RTL_MEMCPY));
      EXPECT_EQ(harness_reg(EAX), to);
      EXPECT_EQ(mem_read8(to - 1), 0xEE);
      for (uint32_t k = 0; k < count; ++k) EXPECT_EQ(mem_read8(to + k), 0x41 + k) << k;
      EXPECT_EQ(mem_read8(to + count), 0xEE);
    }
  }
  // Overlapping ranges, the destination 4 bytes past the source: the forward
  // dword moves read what the one before wrote, so the first dword repeats;
  // the two tail bytes then follow from where the dwords stopped.
  harness_plant_bytes(0x40000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
  harness_set_reg(EAX, 0x40004);
  harness_set_reg(EDX, 0x40000);
  harness_set_reg(EBX, 10);
  ASSERT_TRUE(harness_call(RTL_MEMCPY));
  EXPECT_EQ(harness_reg(EAX), 0x40004u);
  EXPECT_EQ(std::memcmp(guest_ptr(0x40000), "\1\2\3\4\1\2\3\4\1\2\3\4\1\2\17\20\21", 17), 0);
  // The destination 1 byte past the source: the second dword move reads the
  // byte the first one wrote at its end.
  harness_plant_bytes(0x50000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  harness_set_reg(EAX, 0x50001);
  harness_set_reg(EDX, 0x50000);
  harness_set_reg(EBX, 8);
  ASSERT_TRUE(harness_call(RTL_MEMCPY));
  EXPECT_EQ(std::memcmp(guest_ptr(0x50000), "\1\1\2\3\4\4\6\7\10\12\13\14", 12), 0);
  // The destination starting on the source's last byte: that byte, once
  // overwritten by the first dword move, is read again by the second.
  harness_plant_bytes(0x60000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  harness_set_reg(EAX, 0x60007);
  harness_set_reg(EDX, 0x60000);
  harness_set_reg(EBX, 8);
  ASSERT_TRUE(harness_call(RTL_MEMCPY));
  EXPECT_EQ(std::memcmp(guest_ptr(0x60000), "\1\2\3\4\5\6\7\1\2\3\4\5\6\7\1\20", 16), 0);
}

}  // namespace
