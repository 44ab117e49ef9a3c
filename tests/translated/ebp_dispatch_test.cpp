// The EBP-stack dispatch of units 3 and 4: a Descriptor24 loaded and run
// with its expanded text (call_descriptor24, call_on_ebp_stack), the frame
// the routine sees, a routine that sleeps in the middle and returns later
// through 0040552Dh, and descriptor lists at odd and even addresses.
#include "tests/translated/engine_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t CALL_ON_EBP_STACK_RETURN = 0x0040552Du;
constexpr uint32_t RUN_DESCRIPTOR_LIST = 0x0040668Cu;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t ENGINE_TEMP_48 = 0x00524B48u;
constexpr uint32_t TEXT_BUFFER_0 = 0x00549D00u;
constexpr uint32_t PARAM_COUNTS = 0x00508FF5u;

constexpr uint32_t DESCRIPTOR = 0x00600000u;
constexpr uint32_t VALUE = 0x00600800u;
constexpr uint32_t EBP_TOP = 0x00610000u;
// Guest routines stood in for by host stubs (in no unit).
constexpr uint32_t ROUTINE = 0x00390100u;
constexpr uint32_t ROUTINE_WOKEN = 0x00390104u;
constexpr uint32_t PROCESS_BODY = 0x00390108u;
constexpr uint32_t PROCESS_AFTER = 0x0039010Cu;
constexpr uint32_t ENTRY_A = 0x00390110u;
constexpr uint32_t ENTRY_B = 0x00390114u;

// A routine run on the EBP stack returns through it: it hands back EBP one
// entry higher, and whatever else its caller expects of it.
constexpr StubContract ebp_routine(uint8_t hands_on = 0) { return {0, static_cast<uint8_t>(stub_regs({EBP}) | hands_on), 0}; }

// Returns from a stub through the EBP stack (the harness then "returns" to
// the address pushed on the processor stack).
void ebp_return_from_stub() {
  g_cpu.regs[EBP] += 4;
  guest_push32(mem_read32(g_cpu.regs[EBP] - 4));
}

// A Descriptor24 with scratch words, routine and argument, followed by a
// text; returns the end of the text's arguments.
uint32_t plant_descriptor(uint32_t at, uint32_t routine, const std::string& text, const std::vector<uint32_t>& args) {
  const uint32_t fields[6] = {0x5C5C0001u, 0x58580002u, 0x54540003u, 0x48480004u, routine, 0xEAEA0005u};
  for (uint32_t i = 0; i < 6; ++i) harness_plant32(at + 4 * i, fields[i]);
  for (uint32_t i = 0; i <= text.size(); ++i) harness_plant8(at + 24 + i, i < text.size() ? text[i] : 0);
  uint32_t arg = (at + 24 + static_cast<uint32_t>(text.size()) + 2) & ~1u;
  for (uint32_t a : args) {
    harness_plant32(arg, a);
    arg += 4;
  }
  return arg;
}

class EbpDispatchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (uint32_t c = 0; c < 32; ++c) harness_plant8(PARAM_COUNTS + c, c >= 1 && c <= 3 ? 2 : c >= 4 && c <= 8 ? 4 : 0);
  }
  // Runs an EBP-stack routine with the sentinel as its EBP-stack return.
  static void run_ebp(uint32_t entry) {
    set(EBP, EBP_TOP - 4);
    harness_plant32(EBP_TOP - 4, HARNESS_SENTINEL_EIP);
    ASSERT_TRUE(harness_run(entry, HARNESS_SENTINEL_EIP));
  }
};

TEST_F(EbpDispatchTest, CallDescriptor24RunsTheRoutineWithItsExpandedText) {
  harness_plant16(VALUE, 42);
  const uint32_t arg_end = plant_descriptor(DESCRIPTOR, ROUTINE, "x%uy", {VALUE});
  ASSERT_EQ(arg_end % 2, 0u);
  std::vector<uint32_t> frame;
  std::string text;
  uint32_t seen_eax = 0, seen_edx = 0, seen_ecx = 0;
  harness_stub(ROUTINE, [&] {
    const uint32_t ebp = g_cpu.regs[EBP];
    for (uint32_t i = 0; i < 4; ++i) frame.push_back(mem_read32(ebp + 4 * i));
    text = reinterpret_cast<const char*>(guest_ptr(g_cpu.regs[EDI]));
    seen_eax = g_cpu.regs[EAX];
    seen_edx = g_cpu.regs[EDX];
    seen_ecx = g_cpu.regs[ECX];
    g_cpu.regs[EDI] = 0x12345678u;  // the routine may change EDI and EBX
    g_cpu.regs[EBX] = 0x9ABCDEF0u;
    ebp_return_from_stub();
  }, ebp_routine());
  set(EDI, DESCRIPTOR);
  run_ebp(CALL_DESCRIPTOR24);
  EXPECT_EQ(text, "x42y");
  EXPECT_EQ(seen_eax, 0xEAEA0005u);
  EXPECT_EQ(seen_edx, 0x48480004u);
  EXPECT_EQ(seen_ecx, arg_end);
  EXPECT_EQ(frame, (std::vector<uint32_t>{CALL_ON_EBP_STACK_RETURN, arg_end, ROUTINE, HARNESS_SENTINEL_EIP}));
  // Back at the caller: EBX the routine, EDI past the arguments.
  EXPECT_EQ(r(EBX), ROUTINE);
  EXPECT_EQ(r(EDI), arg_end);
  EXPECT_EQ(r(EBP), EBP_TOP);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x5C5C0001u);
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x58580002u);
  EXPECT_EQ(mem_read32(SCRIPT_REG), 0x54540003u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 0x48480004u);
  EXPECT_EQ(mem_read32(TEXT_BUFFER_0), 0x79323478u);  // "x42y"
}

TEST_F(EbpDispatchTest, LoadDescriptor24) {
  plant_descriptor(DESCRIPTOR, ROUTINE, "", {});
  set(EDI, DESCRIPTOR);
  call(LOAD_DESCRIPTOR24);
  EXPECT_EQ(r(EDX), 0x48480004u);
  EXPECT_EQ(r(EBX), ROUTINE);
  EXPECT_EQ(r(EAX), 0xEAEA0005u);
  EXPECT_EQ(r(EDI), DESCRIPTOR + 24);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x5C5C0001u);
}

// A process runs a descriptor whose routine sleeps: the frame waits on the
// process's own EBP stack, and when the routine ends after waking, control
// comes back through 0040552Dh with EDI and EBX restored.
TEST_F(EbpDispatchTest, ARoutineThatSleepsReturnsThroughTheSavedFrame) {
  call(PROCESS_POOL_INIT);
  harness_plant32(VALUE, 7);
  const uint32_t arg_end = plant_descriptor(DESCRIPTOR, ROUTINE, "%lu!", {VALUE});
  std::vector<std::string> events;
  uint32_t after_edi = 0, after_ebx = 0, woken_frame = 0;
  harness_stub(PROCESS_BODY, [&] {
    events.push_back("body");
    g_cpu.regs[EDI] = DESCRIPTOR;
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], PROCESS_AFTER);
    guest_push32(CALL_DESCRIPTOR24);
  }, process_code(stub_regs({EBP, EDI})));
  // The routine sleeps with its frame still on the EBP stack.
  harness_stub(ROUTINE, [&] {
    events.push_back(std::string("routine ") + reinterpret_cast<const char*>(guest_ptr(g_cpu.regs[EDI])));
    sleep_from_stub(ROUTINE_WOKEN, 2);
  }, process_code(stub_regs({EAX, EBP})));
  harness_stub(ROUTINE_WOKEN, [&] {
    events.push_back("woken");
    woken_frame = mem_read32(g_cpu.regs[EBP]);
    g_cpu.regs[EBX] = 0;
    ebp_return_from_stub();
  }, process_code(stub_regs({EBP})));
  harness_stub(PROCESS_AFTER, [&] {
    events.push_back("after");
    after_edi = g_cpu.regs[EDI];
    after_ebx = g_cpu.regs[EBX];
    exit_from_stub();
  }, process_code());
  ASSERT_NE(create(PROCESS_BODY, 0x1234), 0u);
  pass();
  EXPECT_EQ(events, (std::vector<std::string>{"body", "routine 7!"}));
  pass();
  EXPECT_EQ(events.size(), 2u);  // still asleep
  pass();
  pass();
  EXPECT_EQ(events, (std::vector<std::string>{"body", "routine 7!", "woken", "after"}));
  EXPECT_EQ(woken_frame, CALL_ON_EBP_STACK_RETURN);
  EXPECT_EQ(after_edi, arg_end);
  EXPECT_EQ(after_ebx, ROUTINE);
  EXPECT_TRUE(active().empty());
}

// A list: marker byte, the record at the even address after it, the
// routine leaves EDI at the next marker; a zero marker ends the list.
TEST_F(EbpDispatchTest, RunDescriptorListAtOddAndEvenAddresses) {
  for (uint32_t start : {DESCRIPTOR + 1, DESCRIPTOR}) {
    SCOPED_TRACE(start);
    const uint32_t first = (start + 2) & ~1u;
    plant_descriptor(first, ENTRY_A, "", {});
    harness_plant32(first + 0x14, 0x000A000Au);  // EAX for the entry: a whole dword
    const uint32_t marker2 = first + 24;
    harness_plant8(start, 0x01);
    harness_plant8(marker2, 0x02);
    const uint32_t second = (marker2 + 2) & ~1u;
    plant_descriptor(second, ENTRY_B, "", {});
    harness_plant32(second + 0x0C, 0xBBBB);
    harness_plant32(second + 0x14, 0xB);
    const uint32_t end = second + 24;
    harness_plant8(end, 0);
    harness_plant8(end + 1, 0x77);  // only the byte at the marker ends the list
    std::vector<std::vector<uint32_t>> calls;
    auto entry = [&](uint32_t next_marker) {
      return [&calls, next_marker] {
        // The descriptor's first four dwords go to 00524B5Ch, 58h, 54h and 48h.
        calls.push_back({g_cpu.regs[EDI], g_cpu.regs[EAX], g_cpu.regs[EDX], mem_read32(g_cpu.regs[EBP]),
                         mem_read32(0x00524B5Cu), mem_read32(0x00524B58u), mem_read32(0x00524B54u),
                         mem_read32(0x00524B48u)});
        g_cpu.regs[EDI] = next_marker;
        ebp_return_from_stub();
      };
    };
    // Each entry leaves EDI at the next entry's marker.
    harness_stub(ENTRY_A, entry(marker2), ebp_routine(stub_regs({EDI})));
    harness_stub(ENTRY_B, entry(end), ebp_routine(stub_regs({EDI})));
    set(EDI, start);
    run_ebp(RUN_DESCRIPTOR_LIST);
    EXPECT_EQ(calls, (std::vector<std::vector<uint32_t>>{
                         {first, 0x000A000Au, 0x48480004u, RUN_DESCRIPTOR_LIST, 0x5C5C0001u, 0x58580002u, 0x54540003u, 0x48480004u},
                         {second, 0xB, 0xBBBB, RUN_DESCRIPTOR_LIST, 0x5C5C0001u, 0x58580002u, 0x54540003u, 0xBBBBu}}));
    EXPECT_EQ(r(EDI), end);
    EXPECT_EQ(r(EBP), EBP_TOP);
  }
  // A list whose first byte is 0 returns at once with EDI unchanged.
  harness_plant8(DESCRIPTOR + 0x101, 0);
  harness_plant8(DESCRIPTOR + 0x102, 0x77);
  set(EDI, DESCRIPTOR + 0x101);
  run_ebp(RUN_DESCRIPTOR_LIST);
  EXPECT_EQ(r(EDI), DESCRIPTOR + 0x101);
}

}  // namespace
}  // namespace engine
