// The signal module of unit 47: rtl_raise over the action table and its case
// table, rtl_raise_fpe, the abnormal exit, the break-vector restores by
// extender kind, rtl_set_pm_vector and the Ctrl-C and Ctrl-Break handlers on
// their private stack. The case table, actions and saved vectors are planted.
#include "tests/translated/entry_set.h"
#include "tests/translated/rtl_fixture.h"

#include <algorithm>

namespace rtl {
namespace {

// Drives the translated signal routines in the guest machine and checks them by their traces:
// interrupts issued, stub calls, registers and words left in guest memory. SignalTest replaces the
// signal handler, the fatal error routine and the data segment load with stubs and records the
// interrupts, so a test plants state, calls a routine and compares the records. BreakHandlerTest
// adds an interrupt frame and marked registers, then runs a break handler until it reaches either
// the chained vector or the interrupted code. The routines share the action slots, the saved
// vectors and the HOOKS word, which a raise or a restore changes, so tests plant them again before
// the next pass.
constexpr uint32_t ABORT = 0x0043AAA0u, RAISE_FPE = 0x0043AAAAu, RAISE = 0x0043AB94u;
constexpr uint32_t RESTORE_C = 0x0043A5E6u, RESTORE_BOTH = 0x0043A797u, RESTORE_BREAK = 0x0043A79Cu;
constexpr uint32_t SET_PM_VECTOR = 0x0043AC6Fu, CTRL_C_HANDLER = 0x0043A445u, CTRL_BREAK_HANDLER = 0x0043A4DAu;
constexpr uint32_t FATAL_ERROR = 0x0043A014u, LOAD_DS = 0x0042CFC4u;
// ACTIONS is indexed by the signal number itself, CASE_TABLE by the number less one. Signal 4 has
// its action at 0054557Ch (ACTIONS + 16) and its case at 0043AB70h (CASE_TABLE + 12).
constexpr uint32_t ACTIONS = 0x0054556Cu, CASE_TABLE = 0x0043AB64u;
// HOOKS holds a code address that doubles as the state of the two hooks: RESTORE_BOTH while both
// are in place, RESTORE_C or RESTORE_BREAK while just that one is, and 0042CAC2h when neither is.
constexpr uint32_t HOOKS = 0x005446B4u, CHAIN_FLAG = 0x005453D8u, STACK_LOW = 0x005453C0u;
constexpr uint32_t KIND = 0x005453DEu, DPMI_STATE = 0x00545564u;
// Guest addresses chosen by the test: HANDLER is stubbed and planted as an action, while
// CHAIN_TARGET and INTERRUPTED are places where a run is expected to arrive.
constexpr uint32_t HANDLER = 0x00380000u, CHAIN_TARGET = 0x00380040u, INTERRUPTED = 0x00380080u;

// The registers as they stood when the guest issued an interrupt. EAX and ECX are cut to 16 bits
// when recorded; EBX and EDX are kept whole because offsets above 64K pass through them.
struct Interrupt {
  uint32_t vector, eax, ebx, ecx, edx, ds;
  bool operator==(const Interrupt&) const = default;
};

// Fixture for calling the routines directly. Its stubs and its interrupt handler only record and
// return, so the code after a recorded call runs as well and its result can be checked.
class SignalTest : public RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    // Cases for signals 1 to 12. Signals 1, 2, 4 and 7 have targets of their own; the other eight
    // share 0043AC2Ah.
    const uint32_t table[12] = {0x0043ABD3u, 0x0043ABBEu, 0x0043AC2Au, 0x0043ABDEu, 0x0043AC2Au, 0x0043AC2Au,
                                0x0043AC07u, 0x0043AC2Au, 0x0043AC2Au, 0x0043AC2Au, 0x0043AC2Au, 0x0043AC2Au};
    for (uint32_t i = 0; i < 12; ++i) harness_plant32(CASE_TABLE + 4 * i, table[i]);
    // A signal handler of the library's calling convention keeps every
    // register but EAX; the break handlers rely on ESI across it.
    harness_stub(
        HANDLER,
        [this] { handled.push_back({g_cpu.regs[EAX], g_cpu.regs[EDX], mem_read32(STACK_LOW), g_cpu.regs[ESP]}); },
        StubContract{stub_regs({ECX, EDX, EBX, EBP, ESI, EDI}), 0, 0});
    // The stub returns to its caller, which lets a raise that ends in the fatal error still be
    // checked for its return value and its action slot.
    harness_stub(FATAL_ERROR, [this] { fatal.push_back({g_cpu.regs[EAX], g_cpu.regs[EDX]}); });
    harness_stub(LOAD_DS, [] {});
    // DS is recorded with the registers because some of the vector services take the new handler's
    // selector there, and the routines put the old DS back before they return.
    set_interrupt_handler([this](uint32_t vector, uint32_t) {
      const uint32_t* r = g_cpu.regs;
      interrupts.push_back({vector, r[EAX] & 0xFFFF, r[EBX], r[ECX] & 0xFFFF, r[EDX], g_cpu.seg_sel[SEG_DS]});
    });
  }
  // Saved vectors; each selector has a high byte, read and cleared whole.
  void plant_saved_vectors() {
    // Four vectors of six bytes, an offset dword and then a selector word. The first pair of calls
    // fills Ctrl-C's first vector and the second pair its second, at 00545558h; Ctrl-Break's two
    // start at 00545552h and 0054555Eh. The offsets exceed 16 bits, so a routine that cuts one
    // short is told from one that passes it whole.
    harness_plant32(0x0054554Cu, 0x1111A);
    harness_plant16(0x00545550u, 0x122);
    harness_plant32(0x00545558u, 0x3333C);
    harness_plant16(0x0054555Cu, 0x244);
    harness_plant32(0x00545552u, 0x5555A);
    harness_plant16(0x00545556u, 0x366);
    harness_plant32(0x0054555Eu, 0x7777C);
    harness_plant16(0x00545562u, 0x488);
  }
  // A row of handled is EAX (the signal), EDX (the code), stack_low and ESP at the time of the
  // call; a row of fatal is EAX and EDX.
  std::vector<std::vector<uint32_t>> handled, fatal;
  std::vector<Interrupt> interrupts;
};

// Runs each signal from 0 to 13 against four actions. 0 and 13 lie just outside the valid range
// and must give FFFFFFFFh without a handler call, a restore or a fatal error.
TEST_F(SignalTest, RaiseOverSignalsAndActions) {
  harness_plant8(KIND, 3);  // restores show as int 21h functions 2505h/2504h
  for (uint32_t signal = 0; signal <= 13; ++signal) {
    for (uint32_t action : {1u, 2u, 3u, HANDLER}) {
      handled.clear();
      fatal.clear();
      interrupts.clear();
      // Planted for each pass because a restore zeroes the first vector it puts back, and a later
      // restore would then find nothing to do.
      plant_saved_vectors();
      for (uint32_t s = 0; s <= 13; ++s) harness_plant32(ACTIONS + 4 * s, action);
      plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {EDI, 0xE1}, {EBP, 0xBB}});
      harness_set_reg(EAX, signal);
      for (uint32_t a : {0x0043a5e6u, 0x0043a6a0u, 0x0043a6b0u, 0x0043abf8u, 0x0043abfeu, 0x0043ac4au}) harness_unstub(a);
      call(RAISE);
      expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {EDI, 0xE1}, {EBP, 0xBB}});
      const bool valid = signal >= 1 && signal <= 12;
      EXPECT_EQ(harness_reg(EAX), valid ? 0u : 0xFFFFFFFFu) << signal;
      const bool handler = valid && action == HANDLER;
      // Restores only for 1, 4 and 7 and only before a handler.
      std::vector<uint32_t> vectors;
      // With kind 3 the vector number travels in CL for both functions, so the low byte of ECX
      // tells which vector was set. One restore makes two calls, hence 23h twice for signals 1 and
      // 4 and 1Bh twice for signal 7.
      for (const Interrupt& i : interrupts) vectors.push_back(i.ecx & 0xFF);
      std::vector<uint32_t> expected_vectors;
      if (handler && (signal == 1 || signal == 4)) expected_vectors = {0x23, 0x23};
      if (handler && signal == 7) expected_vectors = {0x1B, 0x1B};
      EXPECT_EQ(vectors, expected_vectors) << signal << " " << action;
      if (handler) {
        ASSERT_EQ(handled.size(), 1u) << signal;
        EXPECT_EQ(handled[0][0], signal);
        // A plain raise of signal 2 supplies the code 8Ch itself in EDX; rtl_raise_fpe passes on
        // its caller's code instead.
        if (signal == 2) { EXPECT_EQ(handled[0][1], 0x8Cu); }
        // A handler serves once: its slot holds 2 afterwards, so it must be installed again to
        // catch the next signal. The actions 1, 2 and 3 stay in their slots as they were.
        EXPECT_EQ(mem_read32(ACTIONS + 4 * signal), 2u);
      } else {
        EXPECT_TRUE(handled.empty()) << signal;
        if (valid) { EXPECT_EQ(mem_read32(ACTIONS + 4 * signal), action); }
      }
      // Action 2 ends in the fatal error for signal 1 alone; for the other valid signals it
      // returns 0 and calls nothing.
      const bool abnormal = signal == 1 && action == 2;
      const std::vector<std::vector<uint32_t>> expected_fatal =
          abnormal ? std::vector<std::vector<uint32_t>>{{0x0052403Cu, 255}} : std::vector<std::vector<uint32_t>>{};
      EXPECT_EQ(fatal, expected_fatal) << signal << " " << action;
    }
  }
  // rtl_abort is signal 1.
  harness_plant32(ACTIONS + 4, 2);
  fatal.clear();
  call(ABORT);
  EXPECT_EQ(fatal.size(), 1u);
}

// The code goes in through EAX and reaches the handler in EDX, with signal 2 in EAX. With 85h the
// handler sees EAX = 2 and EDX = 85h, and the caller's EDX and ESI come back unchanged.
TEST_F(SignalTest, RaiseFpeHandsTheCodeToTheHandler) {
  harness_plant32(ACTIONS + 8, HANDLER);
  plant_kept({{EDX, 0xD1}, {ESI, 0x51}});
  harness_set_reg(EAX, 0x85);
  uint32_t handler_esi = 0;
  // Replaces the fixture's stub to capture ESI as well, under the same contract of kept registers.
  harness_stub(HANDLER, [&] {
    handled.push_back({g_cpu.regs[EAX], g_cpu.regs[EDX], mem_read32(STACK_LOW), g_cpu.regs[ESP]});
    handler_esi = g_cpu.regs[ESI];
  }, StubContract{stub_regs({ECX, EDX, EBX, EBP, ESI, EDI}), 0, 0});
  call(RAISE_FPE);
  expect_kept({{EDX, 0xD1}, {ESI, 0x51}});
  EXPECT_EQ(handler_esi, 2u);  // the signal number, in ESI too
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0][0], 2u);
  EXPECT_EQ(handled[0][1], 0x85u);
  EXPECT_EQ(mem_read32(ACTIONS + 8), 2u);
  // Without a handler EAX stays.
  harness_set_reg(EAX, 0x86);
  // The first call left 2 in the slot of signal 2, so this one finds no handler to call and the
  // count stays at 1.
  call(RAISE_FPE);
  EXPECT_EQ(harness_reg(EAX), 0x86u);
  EXPECT_EQ(handled.size(), 1u);
}

// The saved vectors are left unplanted here. A restore then issues no interrupt and does not move
// HOOKS, even though HOOKS says that both vectors are hooked.
TEST_F(SignalTest, RestoresDoNothingWithoutSavedVectors) {
  for (uint32_t routine : {RESTORE_C, RESTORE_BREAK, RESTORE_BOTH}) {
    harness_plant32(HOOKS, 0x0043A797u);
    plant_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
    call(routine);
    expect_kept({{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}});
    EXPECT_EQ(mem_read32(HOOKS), 0x0043A797u);
  }
  EXPECT_TRUE(interrupts.empty());
}

TEST_F(SignalTest, ASavedVectorWithOnlyAHighOffsetWordOrASelectorIsRestored) {
  // Either part of a saved vector makes it one to put back: an offset whose
  // low word is 0, or a selector whose low byte is 0, with every field
  // around it 0.
  struct Case {
    uint32_t routine, offset_field, selector_field, offset, selector, hooks_after;
  };
  // The offset 00010000h would look empty to a test of its low word, and the selector 0100h to a
  // test of its low byte. Either must still cause one restore and one step of HOOKS.
  const Case cases[] = {
      {RESTORE_C, 0x0054554Cu, 0x00545550u, 0x00010000u, 0, 0x0043A79Cu},
      {RESTORE_C, 0x0054554Cu, 0x00545550u, 0, 0x0100, 0x0043A79Cu},
      {RESTORE_BREAK, 0x00545552u, 0x00545556u, 0x00010000u, 0, 0x0043A5E6u},
      {RESTORE_BREAK, 0x00545552u, 0x00545556u, 0, 0x0100, 0x0043A5E6u},
  };
  for (const Case& c : cases) {
    interrupts.clear();
    // Clears the 24 bytes of all four vectors and stops short of 00545564h, where DPMI_STATE
    // begins.
    for (uint32_t a = 0x0054554Cu; a < 0x00545564u; ++a) harness_plant8(a, 0);
    harness_plant32(c.offset_field, c.offset);
    harness_plant16(c.selector_field, static_cast<uint16_t>(c.selector));
    // With this kind and DPMI state a restore takes a single interrupt, so a count of 1 means that
    // the vector was put back exactly once.
    harness_plant8(KIND, 0);
    harness_plant32(DPMI_STATE, 0xFFFFFFFFu);
    harness_plant32(HOOKS, 0x0043A797u);
    call(c.routine);
    EXPECT_EQ(interrupts.size(), 1u) << std::hex << c.routine << " " << c.offset << " " << c.selector;
    EXPECT_EQ(mem_read32(HOOKS), c.hooks_after) << std::hex << c.routine << " " << c.offset << " " << c.selector;
  }
}

// Ctrl-C's vectors are restored before Ctrl-Break's. Kinds 3 and 1 take two calls for each, one
// for either saved vector, while kind 0 takes one call from the first vector alone.
TEST_F(SignalTest, RestoreBothByExtenderKind) {
  struct Case {
    uint8_t kind;
    uint32_t dpmi_state;
    std::vector<Interrupt> expected;
  };
  const uint16_t data = g_cpu.seg_sel[SEG_DS];
  // For kind 3, EBX of function 2505h packs the low word of the saved dword above the saved word:
  // 1111Ah and 122h give 111A0122h. For kind 1 the same pair goes out as DX = 111Ah and CX = 122h.
  const Case cases[] = {
      {3, 0, {{0x21, 0x2505, 0x111A0122u, 0x23, 0, data}, {0x21, 0x2504, 0, 0x23, 0x3333C, 0x244},
              {0x21, 0x2505, 0x555A0366u, 0x1B, 0, data}, {0x21, 0x2504, 0, 0x1B, 0x7777C, 0x488}}},
      {1, 1, {{0x31, 0x0201, 0x23, 0x122, 0x111A, data}, {0x31, 0x0205, 0x23, 0x244, 0x3333C, data},
              {0x31, 0x0201, 0x1B, 0x366, 0x555A, data}, {0x31, 0x0205, 0x1B, 0x488, 0x7777C, data}}},
      {0, 0xFFFFFFFFu, {{0x21, 0x2523, 0x1111A, 0x122, 0x1111A, 0x122}, {0x21, 0x251B, 0x5555A, 0x366, 0x5555A, 0x366}}},
  };
  for (const Case& c : cases) {
    interrupts.clear();
    plant_saved_vectors();
    harness_plant8(KIND, c.kind);
    harness_plant32(DPMI_STATE, c.dpmi_state);
    harness_plant32(HOOKS, 0x0043A797u);
    for (GuestReg reg : {EBX, ECX, EDX}) harness_set_reg(reg, 0);
    call(RESTORE_BOTH);
    ASSERT_EQ(interrupts.size(), c.expected.size()) << int(c.kind);
    // Only the registers that a service reads are compared beyond the number, the function and CL;
    // the other columns of the table are fillers.
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const Interrupt& got = interrupts[i];
      const Interrupt& want = c.expected[i];
      EXPECT_EQ(got.vector, want.vector) << int(c.kind) << " " << i;
      EXPECT_EQ(got.eax, want.eax) << int(c.kind) << " " << i;
      EXPECT_EQ(got.ecx & 0xFF, want.ecx & 0xFF) << int(c.kind) << " " << i;
      if (c.kind == 3 && i % 2 == 0) { EXPECT_EQ(got.ebx, want.ebx) << i; }
      if (c.kind == 3 && i % 2 == 1) {
        EXPECT_EQ(got.edx, want.edx) << i;
        EXPECT_EQ(got.ds, want.ds) << i;
      }
      if (c.kind == 1) {
        EXPECT_EQ(got.ebx & 0xFF, want.ebx) << i;
        EXPECT_EQ(got.ecx, want.ecx) << i;
        // DPMI function 0201h takes a 16-bit offset in DX, so the upper half of EDX is masked off;
        // function 0205h takes the whole of EDX.
        EXPECT_EQ(i % 2 == 0 ? got.edx & 0xFFFF : got.edx, want.edx) << i;
      }
      if (c.kind == 0) {
        EXPECT_EQ(got.edx, want.edx) << i;
        EXPECT_EQ(got.ds, want.ds) << i;
      }
    }
    // Function 2504h and the 25h calls of kind 0 are made with DS holding the saved selector, so
    // this shows that the routine loaded its own data selector again.
    EXPECT_EQ(g_cpu.seg_sel[SEG_DS], data);
    EXPECT_EQ(mem_read32(HOOKS), 0x0042CAC2u);
    // Only the first dword and word of each saved vector are cleared.
    EXPECT_EQ(mem_read32(0x0054554Cu), 0u);
    EXPECT_EQ(mem_read16(0x00545550u), 0u);
    EXPECT_EQ(mem_read32(0x00545552u), 0u);
    EXPECT_EQ(mem_read16(0x00545556u), 0u);
    EXPECT_EQ(mem_read32(0x00545558u), 0x3333Cu);
    EXPECT_EQ(mem_read16(0x0054555Cu), 0x244u);
    EXPECT_EQ(mem_read32(0x0054555Eu), 0x7777Cu);
    EXPECT_EQ(mem_read16(0x00545562u), 0x488u);
  }
  // One restore moves the hooks one step.
  const std::pair<uint32_t, std::pair<uint32_t, uint32_t>> steps[] = {
      {RESTORE_C, {0x0043A797u, 0x0043A79Cu}}, {RESTORE_C, {0x0043A5E6u, 0x0042CAC2u}},
      {RESTORE_BREAK, {0x0043A797u, 0x0043A5E6u}}, {RESTORE_BREAK, {0x0043A79Cu, 0x0042CAC2u}},
      {RESTORE_BREAK, {0x0042CAC2u, 0x0042CAC2u}}};
  // Each step takes its own hook out of the state: from both, restoring Ctrl-C leaves Ctrl-Break,
  // and from Ctrl-C alone it leaves none. The last row starts at none and stays there.
  for (const auto& [routine, hooks] : steps) {
    plant_saved_vectors();
    harness_plant32(HOOKS, hooks.first);
    call(routine);
    EXPECT_EQ(mem_read32(HOOKS), hooks.second) << std::hex << routine << " " << hooks.first;
  }
}

// The routine takes the vector in EAX and the new address in ECX:EBX, and hands the address on in
// DS:EDX. Kind 5 uses function 2504h with the vector in CL; kind 9 puts it in AL, so 23h gives
// 2523h.
TEST_F(SignalTest, SetPmVectorByKind) {
  for (uint8_t kind : {5, 9}) {
    interrupts.clear();
    harness_plant8(KIND, kind);
    const uint16_t data = g_cpu.seg_sel[SEG_DS];
    harness_set_reg(EAX, 0x23);
    harness_set_reg(ECX, 0x77);
    harness_set_reg(EBX, 0x12345);
    harness_set_reg(EDX, 0xD1);
    call(SET_PM_VECTOR);
    ASSERT_EQ(interrupts.size(), 1u);
    EXPECT_EQ(interrupts[0].vector, 0x21u);
    EXPECT_EQ(interrupts[0].eax, kind == 5 ? 0x2504u : 0x2523u);
    if (kind == 5) { EXPECT_EQ(interrupts[0].ecx & 0xFF, 0x23u); }
    EXPECT_EQ(interrupts[0].edx, 0x12345u);
    EXPECT_EQ(interrupts[0].ds, 0x77u);
    EXPECT_EQ(harness_reg(EDX), 0xD1u);
    EXPECT_EQ(g_cpu.seg_sel[SEG_DS], data);
  }
}

// Fixture for the two break handlers, which are entered as interrupts and not as calls. It leaves
// the guest as if code at INTERRUPTED had just been interrupted, and remembers what must be
// unchanged afterwards.
class BreakHandlerTest : public SignalTest {
 protected:
  // Indexed by register number. The entry at index 4 is 0 and unused, since ESP is checked against
  // frame_esp instead.
  static constexpr uint32_t kMarks[8] = {0xA0, 0xC0, 0xD0, 0xB0, 0, 0xBE, 0x50, 0xE0};
  void SetUp() override {
    SignalTest::SetUp();
    // The tests call SetUp again for each case, so records of the previous case have to go.
    handled.clear();
    harness_plant32(STACK_LOW, 0x1000);
    // Both first vectors point at CHAIN_TARGET with the current code selector, so a handler that
    // chains arrives at an address where the run can be stopped.
    harness_plant32(0x0054554Cu, CHAIN_TARGET);
    harness_plant16(0x00545550u, g_cpu.seg_sel[SEG_CS]);
    harness_plant32(0x00545552u, CHAIN_TARGET);
    harness_plant16(0x00545556u, g_cpu.seg_sel[SEG_CS]);
    // The interrupt frame, and the interrupted registers.
    guest_push32(0x202);
    guest_push32(g_cpu.seg_sel[SEG_CS]);
    guest_push32(INTERRUPTED);
    // Taken with EIP, CS and EFLAGS on the stack. A handler that chains must leave ESP here; one
    // that returns with IRETD pops the three dwords and ends 12 bytes higher.
    frame_esp = g_cpu.regs[ESP];
    for (GuestReg reg : {EAX, ECX, EDX, EBX, EBP, ESI, EDI})
      harness_set_reg(reg, kMarks[reg]);
    for (int seg : {SEG_DS, SEG_ES, SEG_FS, SEG_GS, SEG_SS}) selectors[seg] = g_cpu.seg_sel[seg];
  }
  void expect_interrupted_registers() {
    for (GuestReg reg : {EAX, ECX, EDX, EBX, EBP, ESI, EDI}) EXPECT_EQ(harness_reg(reg), kMarks[reg]) << reg;
    for (int seg : {SEG_DS, SEG_ES, SEG_FS, SEG_GS, SEG_SS}) EXPECT_EQ(g_cpu.seg_sel[seg], selectors[seg]) << seg;
  }
  uint32_t frame_esp = 0;
  uint16_t selectors[6] = {};
};

// A handler chains if the flag is set or if HOOKS names only the other vector or none. The old
// handler must then find the interrupt frame and registers as they were, with no signal raised and
// stack_low untouched.
TEST_F(BreakHandlerTest, ChainsWhenFlaggedOrItsVectorIsNotHooked) {
  struct Case {
    uint32_t handler, flag, hooks;
  };
  const Case cases[] = {{CTRL_C_HANDLER, 1, 0x0043A797u}, {CTRL_C_HANDLER, 0, 0x0042CAC2u},
                        {CTRL_C_HANDLER, 0, 0x0043A79Cu}, {CTRL_BREAK_HANDLER, 1, 0x0043A797u},
                        {CTRL_BREAK_HANDLER, 0, 0x0042CAC2u}, {CTRL_BREAK_HANDLER, 0, 0x0043A5E6u}};
  for (const Case& c : cases) {
    // A fresh frame and fresh registers are needed for each case, because the previous run stopped
    // in the middle of the guest's interrupt handling.
    SetUp();
    harness_plant32(CHAIN_FLAG, c.flag);
    harness_plant32(HOOKS, c.hooks);
    const uint16_t chain_selector = g_cpu.seg_sel[SEG_CS];  // the saved vector's selector
    ASSERT_TRUE(harness_run(c.handler, CHAIN_TARGET, 10000)) << std::hex << c.handler << " " << c.hooks;
    EXPECT_EQ(g_cpu.seg_sel[SEG_CS], chain_selector);
    expect_interrupted_registers();
    EXPECT_EQ(g_cpu.regs[ESP], frame_esp);
    EXPECT_EQ(stack_read32(0), INTERRUPTED);
    EXPECT_EQ(stack_read32(8), 0x202u);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(mem_read32(STACK_LOW), 0x1000u);
  }
}

// Ctrl-C raises signal 4 and Ctrl-Break signal 7 when HOOKS includes their vector, whether alone
// or with the other one.
TEST_F(BreakHandlerTest, RaisesItsSignalOnThePrivateStack) {
  struct Case {
    uint32_t handler, hooks, signal;
  };
  const Case cases[] = {{CTRL_C_HANDLER, 0x0043A797u, 4}, {CTRL_C_HANDLER, 0x0043A5E6u, 4},
                        {CTRL_BREAK_HANDLER, 0x0043A797u, 7}, {CTRL_BREAK_HANDLER, 0x0043A79Cu, 7}};
  for (const Case& c : cases) {
    // The raise restores the vector, which zeroes the saved copy and moves HOOKS, and it resets
    // the action slot, so the state is rebuilt for each case.
    SetUp();
    harness_plant32(HOOKS, c.hooks);
    harness_plant32(ACTIONS + 4 * c.signal, HANDLER);
    int data_loads = 0;
    harness_stub(LOAD_DS, [&] { ++data_loads; });
    ASSERT_TRUE(harness_run(c.handler, INTERRUPTED, 10000)) << std::hex << c.handler;
    EXPECT_EQ(data_loads, 1) << "the library's data segment, first";
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0][0], c.signal);
    // While the handler runs, stack_low is the bottom of the private stack, and ESP must be within
    // 24h bytes below 0055BD24h, near its top. The interrupted value 1000h is back once the
    // handler has returned.
    EXPECT_EQ(handled[0][2], 0x0055AD34u);
    EXPECT_TRUE(handled[0][3] < 0x0055BD24u && handled[0][3] > 0x0055BD00u) << std::hex << handled[0][3];
    expect_interrupted_registers();
    EXPECT_EQ(g_cpu.regs[ESP], frame_esp + 12);
    // The interrupt flag comes from the 202h planted in the frame, whose bit 9 is set.
    EXPECT_EQ(g_cpu.if_flag, 1u);
    EXPECT_EQ(mem_read32(STACK_LOW), 0x1000u);
    EXPECT_EQ(mem_read32(ACTIONS + 4 * c.signal), 2u);
  }
}

// The handlers keep the interrupted stack_low in ESI across rtl_raise and
// store ESI back on the way out; rtl_raise keeps ESI itself, but a signal
// handler it calls need not. A handler that leaves ESI changed leaves its ESI
// in stack_low, while every interrupted register still comes back.
TEST_F(BreakHandlerTest, AHandlerThatChangesEsiLeavesItInStackLow) {
  for (const auto& [handler, signal] : {std::pair{CTRL_C_HANDLER, 4u}, std::pair{CTRL_BREAK_HANDLER, 7u}}) {
    SetUp();
    harness_plant32(HOOKS, 0x0043A797u);
    harness_plant32(ACTIONS + 4 * signal, HANDLER);
    // ESI is missing from the contract, so the harness leaves its poison value there after the
    // call, and that value is what ends up in stack_low.
    harness_stub(HANDLER, [] {}, StubContract{stub_regs({ECX, EDX, EBX, EBP, EDI}), 0, 0});
    ASSERT_TRUE(harness_run(handler, INTERRUPTED, 10000)) << std::hex << handler;
    expect_interrupted_registers();
    EXPECT_EQ(mem_read32(STACK_LOW), stub_poison(ESI)) << std::hex << handler;
  }
}

// The second digit table of unit 46, decoded as code, jumps with JB into the
// Ctrl-C handler's pushes at 0043A44Bh: TEST AL,89h and IN EAX,0FCh, then
// the handler from its call of rtl_load_ds on. Nothing of the program leads
// there; given the frame that the skipped pushes would have built, it raises
// signal 4 on the private stack and returns to the interrupted code.
TEST_F(BreakHandlerTest, DecodedDigitTableEntersTheCtrlCHandlerPastItsPushes) {
  harness_plant32(HOOKS, 0x0043A797u);
  harness_plant32(ACTIONS + 4 * 4, HANDLER);
  // Builds by hand what the skipped pushes would have left: the general registers first, then DS,
  // ES, FS and GS. The order matters because the handler's exit pops them in reverse.
  guest_pushad();
  for (int seg : {SEG_DS, SEG_ES, SEG_FS, SEG_GS}) guest_push32(g_cpu.seg_sel[seg]);
  std::vector<uint32_t> load_ds_eax;
  harness_stub(LOAD_DS, [&] { load_ds_eax.push_back(g_cpu.regs[EAX]); });
  harness_set_flags(0x203);  // CF: the JB is taken
  ASSERT_TRUE(harness_run(0x0043A3D6u, INTERRUPTED, 10000));
  // EAX held the mark A0h before the run, so FFh here shows that the IN was executed. The mark
  // still returns at the end, from the registers pushed above.
  EXPECT_EQ(load_ds_eax, std::vector<uint32_t>{0xFFu});  // IN EAX,0FCh: no device there reads FFh
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0][0], 4u);
  EXPECT_EQ(handled[0][2], 0x0055AD34u);
  EXPECT_TRUE(handled[0][3] < 0x0055BD24u && handled[0][3] > 0x0055BD00u) << std::hex << handled[0][3];
  expect_interrupted_registers();
  EXPECT_EQ(g_cpu.regs[ESP], frame_esp + 12);
  EXPECT_EQ(mem_read32(STACK_LOW), 0x1000u);
  EXPECT_EQ(mem_read32(ACTIONS + 4 * 4), 2u);
}

// Checks the source text of the unit: every wanted address must appear as a case label exactly
// once. Of the seven added by hand, five are the distinct targets of the case table.
TEST(SignalEntriesTest, ListedAndNamedEntriesAreCasesOnce) {
  const std::vector<uint32_t> labels = case_labels(unit_source("translated/rtl/unit_47_43a42a.cpp"));
  std::vector<uint32_t> wanted = listed_entries("47", {"4.202"});
  EXPECT_EQ(wanted.size(), 16u);
  for (uint32_t a : {0x0043A461u, 0x0043A4A7u, 0x0043ABBEu, 0x0043ABD3u, 0x0043ABDEu, 0x0043AC07u, 0x0043AC2Au})
    wanted.push_back(a);
  for (uint32_t a : wanted) EXPECT_EQ(std::count(labels.begin(), labels.end(), a), 1) << std::hex << a;
  // 0043A453h, inside the handler's call, stays no entry.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), 0x0043A453u), 0);
}

TEST(SignalEntriesTest, DecodedEntriesEndInTraps) {
  // There is no fixture here, so the guest is reset by hand. One reset serves all three checks,
  // since EXPECT_EXIT runs its statement in a child process and leaves this one unchanged.
  harness_reset();
  EXPECT_EXIT(harness_call(0x0043A457u), testing::ExitedWithCode(1), "trap at 0043A457: undecodable");
  EXPECT_EXIT(harness_call(0x0043A461u), testing::ExitedWithCode(1), "trap at 0043A461: undecodable");
  // 0043AB64h is the address of the case table itself, which traps when it is entered as code.
  EXPECT_EXIT(harness_call(0x0043AB64u), testing::ExitedWithCode(1), "trap at 0043AB64: undecodable");
}

}  // namespace
}  // namespace rtl
