// The game's sound layer in unit 0 with the sound library stood in for: the
// slot search of the two start routines, stopping the playing samples, the
// shut-down wrapper and the 60 Hz tick callback.
#include "tests/translated/entry_set.h"

#include "support/guest_harness.h"
#include "translated/system/system_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace system_layer;

// Passed to the start routines in EAX and expected back as the second argument of the allocate
// call. No stub reads memory at it or at DRIVER, so both serve only as recognisable numbers.
constexpr uint32_t IMAGE = 0x00600000u;
constexpr uint32_t DRIVER = 0x00612340u;

// Runs the guest routines against a small model of the sound library. Each stub appends its name
// and decimal arguments to calls and moves the handle's entry in status (allocate gives 8, start
// 4, stop 8, end 2), so later status queries in the same run see the effect. Tests plant the slot
// table, run a routine through call_keeping, then compare the call log and the guest words.
class SoundLayerTest : public ::testing::Test {
 protected:
  // Some tests call this again between cases. It renews the planted words and the stubs but leaves
  // status, next_handle and calls as they were, so those tests reset what they need themselves.
  void SetUp() override {
    harness_reset();
    harness_plant32(DIGITAL_DRIVER, DRIVER);
    harness_plant32(SOUND_ENABLED, 1);
    harness_plant32(SLOT_COUNT, SAMPLE_SLOTS);
    // A marker outside the results 0 to 16 that the searches give, so a test can tell whether a
    // routine wrote the word.
    harness_plant32(LAST_SLOT, 0x77);
    stub(SND_SAMPLE_STATUS, "status", 1, [this] { return status_of(arg(0)); });
    stub(SND_ALLOCATE_FILE_SAMPLE, "allocate", 3, [this] {
      const uint32_t handle = next_handle;
      // A next_handle of 0 stands for a failed allocation: the routine gets 0 and no status entry
      // is made.
      if (handle) status[handle] = 8;
      return handle;
    });
    stub(SND_START_SAMPLE, "start", 1, [this] {
      status[arg(0)] = 4;
      // Junk in EAX: a routine that took this result for the handle would show 1515870810 in its
      // next logged call.
      return 0x5A5A5A5Au;
    });
    stub(SND_SET_SAMPLE_LOOP_COUNT, "loop", 2, [] { return 0x5A5A5A5Au; });
    stub(SND_STOP_SAMPLE, "stop", 1, [this] {
      status[arg(0)] = 8;
      return 0x5A5A5A5Au;
    });
    stub(SND_END_SAMPLE, "end", 1, [this] {
      status[arg(0)] = 2;
      return 0x5A5A5A5Au;
    });
    stub(SND_SHUTDOWN, "shutdown", 0, [] { return 0x00001234u; });
  }

  // At a stub's entry ESP points at the return address, so argument 0 lies at ESP + 4 and argument
  // 2 at ESP + 12.
  static uint32_t arg(int k) { return mem_read32(g_cpu.seg_base[SEG_SS] + g_cpu.regs[ESP] + 4 + 4 * k); }

  // Records "name a b c" and clobbers the registers a stack-convention
  // routine may change.
  void stub(uint32_t address, const std::string& name, int args, std::function<uint32_t()> body) {
    // The name and body are captured by value because the stub runs long after this function has
    // returned. The call is logged before the body runs, and ECX and EDX are spoilt last, so a
    // guest routine that promises to keep them must save them around each library call.
    harness_stub(address, [this, name, args, body] {
      std::string line = name;
      for (int k = 0; k < args; ++k) line += " " + std::to_string(arg(k));
      calls.push_back(line);
      g_cpu.regs[EAX] = body();
      g_cpu.regs[ECX] = 0xC1C1C1C1u;
      g_cpu.regs[EDX] = 0xD1D1D1D1u;
    });
  }
  uint32_t status_of(uint32_t handle) {
    auto it = status.find(handle);
    // The default of 1 also covers handle 0, so an empty slot reads as free unless a test lists 0
    // in status.
    return it == status.end() ? 1 : it->second;
  }

  void plant_slots(const std::vector<uint32_t>& handles) {
    // Writes the whole table: slots past the given handles become 0, which clears what an earlier
    // case left there.
    for (uint32_t k = 0; k < SAMPLE_SLOTS; ++k) harness_plant32(SAMPLE_HANDLES + 4 * k, k < handles.size() ? handles[k] : 0);
  }
  std::vector<uint32_t> slots() const {
    std::vector<uint32_t> out;
    for (uint32_t k = 0; k < SAMPLE_SLOTS; ++k) out.push_back(mem_read32(SAMPLE_HANDLES + 4 * k));
    return out;
  }

  // Calls a routine with marked registers; checks the ones it keeps.
  void call_keeping(uint32_t routine, std::initializer_list<GuestReg> kept, uint32_t eax = IMAGE) {
    // Indexed by register number. The 0 stands in ESP's place and is never loaded, since the stack
    // must stay usable.
    const uint32_t marks[8] = {eax, 0x11111111u, 0x22222222u, 0x33333333u, 0, 0x55555555u, 0x66666666u, 0x77777777u};
    for (int k = 0; k < 8; ++k)
      if (k != ESP) g_cpu.regs[k] = marks[k];
    const uint32_t esp = g_cpu.regs[ESP];
    // A failed ASSERT leaves only this helper; the calling test continues with its own checks.
    ASSERT_TRUE(harness_call(routine, 100000));
    EXPECT_EQ(g_cpu.regs[ESP], esp);  // only the return address popped
    for (GuestReg reg : kept) EXPECT_EQ(g_cpu.regs[reg], marks[reg]) << "register " << reg;
  }

  std::map<uint32_t, uint32_t> status;  // handle -> status; unknown handles are free (1)
  // The handle the next allocation returns. It does not advance by itself.
  uint32_t next_handle = 0x9000;
  std::vector<std::string> calls;
};

constexpr uint32_t START_SAMPLE = 0x00400010u;
// A second entry for starting a sample, used by the failed allocation test, which expects the same
// search, allocation and start.
constexpr uint32_t START_SAMPLE_ALTERNATE = 0x00400003u;
constexpr uint32_t START_SAMPLE_LOOPED = 0x004000B8u;
constexpr uint32_t STOP_PLAYING_SAMPLES = 0x00400178u;
constexpr uint32_t CALL_SOUND_SHUTDOWN = 0x004001E4u;

TEST_F(SoundLayerTest, StartTakesTheFirstFreeOrEmptySlot) {
  // The field slot is the expected choice and also fixes the number of status queries. Entries for
  // handle 0 give empty slots a status other than free, so only a test of the handle itself can
  // select them: in the second case slots 0 to 2 all report 4, yet slot 2 is taken.
  struct Case {
    const char* name;
    uint32_t routine;
    std::vector<uint32_t> handles;  // slots 0.. (the rest are 0)
    std::map<uint32_t, uint32_t> statuses;
    uint32_t slot;
  } const cases[] = {
      // Handles 101-103 are playing (4), stopped (8) or done (2); 104 was released (1).
      {"a released handle is reused before a later empty slot", START_SAMPLE, {101, 102, 103, 104},
       {{101, 4}, {102, 8}, {103, 2}}, 3},
      {"an empty slot is taken when no status says free", START_SAMPLE, {101, 102, 0}, {{101, 4}, {102, 4}, {0, 4}}, 2},
      {"slot 0 on an empty table", START_SAMPLE, {}, {{0, 2}}, 0},
      // The looped start sets endless repetition (a loop count of 0) after the start.
      {"looped, the slot after a playing one", START_SAMPLE_LOOPED, {101}, {{101, 4}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    calls.clear();
    plant_slots(c.handles);
    status = c.statuses;
    call_keeping(c.routine, {EBX, ECX, EDX, ESI, EDI, EBP});
    EXPECT_EQ(mem_read32(LAST_SLOT), c.slot);
    std::vector<uint32_t> expected_slots = slots();
    EXPECT_EQ(expected_slots[c.slot], next_handle);
    std::vector<std::string> expected;
    // The search asks for the status of each slot up to and including the chosen one, even when
    // the handle is 0. The first case therefore logs status 101, 102, 103 and 104 before
    // allocating.
    for (uint32_t k = 0; k <= c.slot; ++k)
      expected.push_back("status " + std::to_string(k < c.handles.size() ? c.handles[k] : 0));
    // The log is decimal, so 4294967295 is the third argument FFFFFFFFh.
    expected.push_back("allocate " + std::to_string(DRIVER) + " " + std::to_string(IMAGE) + " 4294967295");
    expected.push_back("start " + std::to_string(next_handle));
    if (c.routine == START_SAMPLE_LOOPED) expected.push_back("loop " + std::to_string(next_handle) + " 0");
    EXPECT_EQ(calls, expected);
  }
}

TEST_F(SoundLayerTest, FailedAllocationIsStoredAndStartedAnyway) {
  next_handle = 0;
  // ABCDh has no entry in status and so reads as free, which makes slot 0 the choice. The
  // allocation's 0 then replaces it, and start is still called with that 0.
  plant_slots({0xABCD});  // released: reused
  call_keeping(START_SAMPLE_ALTERNATE, {EBX, ECX, EDX, ESI, EDI, EBP});
  EXPECT_EQ(mem_read32(SAMPLE_HANDLES), 0u);
  EXPECT_EQ(calls.back(), "start 0");
  EXPECT_EQ(mem_read32(LAST_SLOT), 0u);
}

TEST_F(SoundLayerTest, SixteenPlayingSamplesLeaveNoSlot) {
  std::vector<uint32_t> handles;
  for (uint32_t k = 0; k < SAMPLE_SLOTS; ++k) {
    handles.push_back(200 + k);
    status[200 + k] = 4;
  }
  plant_slots(handles);
  for (uint32_t routine : {START_SAMPLE, START_SAMPLE_LOOPED}) {
    calls.clear();
    // The first routine leaves 16 here, so the marker is put back to make the second routine write
    // its own 16.
    harness_plant32(LAST_SLOT, 0x77);
    call_keeping(routine, {EBX, ECX, EDX, ESI, EDI, EBP});
    EXPECT_EQ(mem_read32(LAST_SLOT), 16u);
    EXPECT_EQ(calls.size(), 16u);  // sixteen status queries, nothing started
    EXPECT_EQ(calls.back(), "status 215");
    EXPECT_EQ(slots(), handles);
  }
}

TEST_F(SoundLayerTest, DisabledSoundOnlyRewritesTheLastSlotWord) {
  harness_plant32(SOUND_ENABLED, 0);
  plant_slots({101, 0, 103});
  // Copies the 160 bytes from 549800h up to, but not including, 5498A0h. The same copy serves all
  // three routines, since none of them may change the range.
  const std::vector<uint8_t> before(g_cpu.mem + 0x00549800u, g_cpu.mem + 0x005498A0u);
  for (uint32_t routine : {START_SAMPLE, START_SAMPLE_LOOPED, STOP_PLAYING_SAMPLES}) {
    // EBP is missing from the list because it is shared with the stop routine, for which these
    // tests do not require EBP to be kept.
    call_keeping(routine, {EBX, ECX, EDX, ESI, EDI});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(g_cpu.regs[EAX], IMAGE);  // not touched
    const std::vector<uint8_t> after(g_cpu.mem + 0x00549800u, g_cpu.mem + 0x005498A0u);
    EXPECT_EQ(after, before);  // last slot rewritten with its own value
  }
}

TEST_F(SoundLayerTest, StopEndsPlayingSamplesOnly) {
  // Playing, stopped, done, free, empty, playing; the handles are record
  // addresses, as the library gives them.
  const auto h = [](uint32_t n) { return 0x00610000u + n; };
  const auto named = [&h](const char* what, uint32_t n) { return std::string(what) + " " + std::to_string(h(n)); };
  // Handle 304 gets no status entry and reads as free. The empty slot 4 must cause no status call
  // at all, unlike in the start routines, which query handle 0 too.
  plant_slots({h(301), h(302), h(303), h(304), 0, h(306)});
  status = {{h(301), 4}, {h(302), 8}, {h(303), 2}, {h(306), 4}};
  harness_plant32(TICK_TIMER, 3);  // the library timer's handle, just before the slots: not one of them
  call_keeping(STOP_PLAYING_SAMPLES, {EBX, ECX, EDX, ESI, EDI});
  EXPECT_EQ(calls, (std::vector<std::string>{named("status", 301), named("stop", 301), named("end", 301),
                                              named("status", 302), named("status", 303), named("status", 304),
                                              named("status", 306), named("stop", 306), named("end", 306)}));
  // Only the slots of the two playing samples, 0 and 5, are cleared. Stopped, done and free
  // handles stay in the table.
  std::vector<uint32_t> expected = {0, h(302), h(303), h(304), 0, 0};
  expected.resize(SAMPLE_SLOTS, 0);
  EXPECT_EQ(slots(), expected);
  EXPECT_EQ(mem_read32(LAST_SLOT), 0x77u);

  // Only the last slot plays: the walk goes on to slot 15.
  calls.clear();
  std::vector<uint32_t> last(SAMPLE_SLOTS, 0);
  last[SAMPLE_SLOTS - 1] = 316;
  plant_slots(last);
  status = {{316, 4}};
  call_keeping(STOP_PLAYING_SAMPLES, {EBX, ECX, EDX, ESI, EDI});
  EXPECT_EQ(calls, (std::vector<std::string>{"status 316", "stop 316", "end 316"}));
  EXPECT_EQ(slots(), std::vector<uint32_t>(SAMPLE_SLOTS, 0));

  // A slot count below 1 looks at nothing.
  calls.clear();
  plant_slots({401});
  status = {{401, 4}};
  // The walk takes its bound from this guest word, so the playing handle 401 in slot 0 is neither
  // queried nor cleared.
  harness_plant32(SLOT_COUNT, 0);
  call_keeping(STOP_PLAYING_SAMPLES, {EBX, ECX, EDX, ESI, EDI});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(mem_read32(SAMPLE_HANDLES), 401u);
}

// The library's handles are record addresses, some above 16 MB and some with
// a low word of 0: the layer passes, stores and tests them whole.
TEST_F(SoundLayerTest, HandlesAreHandledAsWholeRecordAddresses) {
  const auto text = [](const char* what, uint32_t handle) { return std::string(what) + " " + std::to_string(handle); };
  // Handles such as 01620000h have a low word of 0. A routine that tested only 16 bits would take
  // slot 0 for empty, whereas the first case must pass on to slot 2, whose handle is absent from
  // statuses and so free.
  struct Case {
    const char* name;
    std::vector<uint32_t> handles;  // slots 0.. (the rest are 0)
    std::map<uint32_t, uint32_t> statuses;
    uint32_t slot;
  } const cases[] = {
      {"a released record is reused after playing and stopped ones",
       {0x01620000u, 0x01650000u, 0x01610104u},
       {{0x01620000u, 4}, {0x01650000u, 8}},
       2},
      {"an empty slot after a playing record is taken though its status is not free",
       {0x01620000u, 0},
       {{0x01620000u, 4}, {0, 4}},
       1},
  };
  for (uint32_t routine : {START_SAMPLE, START_SAMPLE_LOOPED}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (routine == START_SAMPLE ? " (once)" : " (looped)"));
      SetUp();
      calls.clear();
      next_handle = 0x01630000u;
      plant_slots(c.handles);
      status = c.statuses;
      call_keeping(routine, {EBX, ECX, EDX, ESI, EDI, EBP});
      EXPECT_EQ(mem_read32(LAST_SLOT), c.slot);
      // Built from the planted handles rather than read back, so the comparison also proves that
      // the other slots were left alone.
      std::vector<uint32_t> expected_slots = c.handles;
      expected_slots.resize(SAMPLE_SLOTS, 0);
      expected_slots[c.slot] = 0x01630000u;
      EXPECT_EQ(slots(), expected_slots);
      std::vector<std::string> expected;
      for (uint32_t k = 0; k <= c.slot; ++k) expected.push_back(text("status", c.handles[k]));
      expected.push_back("allocate " + std::to_string(DRIVER) + " " + std::to_string(IMAGE) + " 4294967295");
      expected.push_back(text("start", 0x01630000u));
      if (routine == START_SAMPLE_LOOPED) expected.push_back(text("loop", 0x01630000u) + " 0");
      EXPECT_EQ(calls, expected);
    }
  }

  // Stopping: a playing record whose low word is 0 is still a handle.
  SetUp();
  calls.clear();
  // If only the low word were tested, this slot would pass for empty and the sample would go on
  // playing.
  plant_slots({0x01620000u});
  status = {{0x01620000u, 4}};
  call_keeping(STOP_PLAYING_SAMPLES, {EBX, ECX, EDX, ESI, EDI});
  EXPECT_EQ(calls, (std::vector<std::string>{text("status", 0x01620000u), text("stop", 0x01620000u),
                                              text("end", 0x01620000u)}));
  EXPECT_EQ(slots(), std::vector<uint32_t>(SAMPLE_SLOTS, 0));
}

TEST_F(SoundLayerTest, ShutdownWrapperKeepsEcxAndEdx) {
  // The shutdown stub overwrites ECX and EDX, so their marks survive only if the wrapper saves and
  // restores them. EAX is not in the list because it carries the library's result back.
  call_keeping(CALL_SOUND_SHUTDOWN, {ECX, EDX});
  EXPECT_EQ(calls, std::vector<std::string>{"shutdown"});
  EXPECT_EQ(g_cpu.regs[EAX], 0x1234u);
}

TEST_F(SoundLayerTest, TickCallbackCountsKeepsCarryAndPopsOnlyItsReturn) {
  for (uint32_t carry : {0u, 1u}) {
    // The largest count wraps to 0 on the next tick, which is what sets ZF below. The carry must
    // still come back as it went in, as with the x86 INC instruction; an ADD of 1 would set it
    // here.
    harness_plant32(TICK_COUNT, 0xFFFFFFFFu);
    g_cpu.regs[ESP] -= 8;  // two stack arguments of the timer service stay for the caller
    const uint32_t esp = g_cpu.regs[ESP];
    uint32_t regs[8];
    for (int k = 0; k < 8; ++k) regs[k] = g_cpu.regs[k];
    // Bit 0 is the carry under test; 0202h adds the interrupt flag and bit 1, which is always set
    // in EFLAGS.
    harness_set_flags(0x0202 | carry);
    ASSERT_TRUE(harness_call(TIMER_TICK_CALLBACK, 100));
    EXPECT_EQ(mem_read32(TICK_COUNT), 0u);
    EXPECT_EQ(harness_flags() & 1, carry);
    EXPECT_EQ(harness_flags() & 0x40, 0x40u);  // ZF from the increment
    EXPECT_EQ(g_cpu.regs[ESP], esp);  // a plain RET: the arguments stay
    for (int k = 0; k < 8; ++k) {
      // ESP was already compared with its value from before the call.
      if (k == ESP) continue;
      EXPECT_EQ(g_cpu.regs[k], regs[k]);
    }
    g_cpu.regs[ESP] += 8;
  }
  harness_plant32(TICK_COUNT, 41);
  ASSERT_TRUE(harness_call(TIMER_TICK_CALLBACK, 100));
  EXPECT_EQ(mem_read32(TICK_COUNT), 42u);
}

// Reads the unit's source as text and checks that its case labels are distinct and that each
// listed entry address is one of them, since an address without a case could not be entered
// through the switch.
TEST(SoundLayerEntries, ListedAddressesAreCasesOfUnit0) {
  const std::string source = unit_source("translated/system/unit_00_400003.cpp");
  ASSERT_FALSE(source.empty());
  const std::vector<uint32_t> labels = case_labels(source);
  // A multiset keeps repeated labels, so count can reveal a duplicate that a plain set would hide.
  const std::multiset<uint32_t> cases(labels.begin(), labels.end());
  for (uint32_t label : cases) EXPECT_EQ(cases.count(label), 1u) << std::hex << label;
  int named = 0;
  for (uint32_t address : listed_entries("0", {"2.105"})) {
    EXPECT_EQ(cases.count(address), 1u) << std::hex << address;
    ++named;
  }
  // The fixed count keeps the test from passing when the list comes back empty or short.
  EXPECT_EQ(named, 6);
}

}  // namespace
