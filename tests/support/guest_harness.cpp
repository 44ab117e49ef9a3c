/*
 * Prepares a guest machine for a test, runs translated routines on it and lets the test put its
 * own functions in their place. Stubs and overlays are collected here, and each change to them
 * rebuilds the table of address ranges that the dispatch loop works from. A call pushes a sentinel
 * return address, runs until the guest arrives there and then checks the stack pointer and the
 * registers that the routine keeps. All of this state is global, so it lasts from one
 * harness_reset to the next.
 */
#include "support/guest_harness.h"

#include "support/call_check.h"
#include "support/stop_seam.h"

#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Covers the addresses from first up to, but not including, end.
struct Overlay {
  uint32_t first;
  uint32_t end;
  ChunkFunction entry;
};

struct Stub {
  std::function<void()> body;
  StubContract contract;
};

std::map<uint32_t, Stub> stubs;
std::vector<Overlay> overlays;  // in the order added; later ones win
// The dispatch loop is given a pointer into this vector, so whatever changes the vector must also
// call dispatch_set_table again.
std::vector<ChunkEntry> table;
uint64_t last_steps = 0;

// The flags a stub leaves: those the routine returns as the body set them,
// the other arithmetic flags as STUB_FLAG_PATTERN, IF, DF and the rest kept.
uint32_t stub_flags(uint32_t after_body, uint8_t returned) {
  constexpr uint32_t ARITHMETIC = 0x08D5u;  // CF PF AF ZF SF OF
  // PF and AF come from the pattern in every case, as no contract bit covers them. With only
  // STUB_CF returned, keep is FFFFF72Bh: CF stays as the body left it, and the other five
  // arithmetic flags are taken from the pattern.
  uint32_t keep = ~ARITHMETIC;
  if (returned & STUB_CF) keep |= 0x0001u;
  if (returned & STUB_ZF) keep |= 0x0040u;
  if (returned & STUB_SF) keep |= 0x0080u;
  if (returned & STUB_OF) keep |= 0x0800u;
  return (after_body & keep) | (STUB_FLAG_PATTERN & ~keep);
}

// Runs in place of the routine and ends like a plain RET: the next EIP is popped from the guest
// stack. The body must therefore leave ESP at a return address.
uint32_t stub_entry(uint32_t eip) {
  auto it = stubs.find(eip);
  if (it != stubs.end()) {
    call_check_stub_entered(eip);
    // The copy also keeps the running function alive when its body replaces or removes the stub at
    // this very address.
    const Stub stub = it->second;  // a stub may add stubs
    stub.body();
    const uint8_t left = stub.contract.keeps | stub.contract.returns;
    for (int reg = EAX; reg <= EDI; ++reg) {
      if (reg != ESP && (left & (1u << reg)) == 0) {
        // A register that is neither kept nor returned gets a recognisable value, reported to the
        // call check, so that a caller relying on it fails the test.
        g_cpu.regs[reg] = stub_poison(reg);
        call_check_poisoned(eip, reg);
      }
    }
    set_eflags(stub_flags(materialize_eflags(), stub.contract.flags));
  }
  return guest_pop32();
}

// Rebuilds the loop's rows: the index, with every overlay cut into it.
void rebuild_table() {
  std::vector<ChunkEntry> rows(translation_index.chunk_table,
                               translation_index.chunk_table + translation_index.unit_count);
  // Cuts the range out of the rows it meets and puts its own row there. Placing 140h-150h into a
  // row 100h-200h leaves 100h-140h, the new row and 150h-200h. Overlays are placed in the order
  // added, so a later one cuts into an earlier one.
  auto place = [&rows](uint32_t first, uint32_t end, ChunkFunction entry) {
    std::vector<ChunkEntry> next;
    for (const ChunkEntry& row : rows) {
      if (row.end <= first || row.first >= end) {
        next.push_back(row);
        continue;
      }
      if (row.first < first) next.push_back({row.first, first, row.entry});
      if (row.end > end) next.push_back({end, row.end, row.entry});
    }
    next.push_back({first, end, entry});
    // The new row was appended last; the single pass over the stubs below needs the rows in
    // address order.
    std::sort(next.begin(), next.end(), [](const ChunkEntry& a, const ChunkEntry& b) { return a.first < b.first; });
    rows = std::move(next);
  };
  for (const Overlay& o : overlays) place(o.first, o.end, o.entry);
  // The stubs, one byte each and in address order, cut in with one pass.
  std::vector<ChunkEntry> cut;
  // Rows and stubs both ascend, so one iterator serves all rows. A row 100h-110h with stubs at
  // 104h and 105h becomes 100h-104h, the two stub rows and 106h-110h.
  auto s = stubs.begin();
  for (const ChunkEntry& row : rows) {
    uint32_t from = row.first;
    for (; s != stubs.end() && s->first < row.end; ++s) {
      // A stub below from lies in a gap before this row: it gets a row of its own and cuts nothing
      // off.
      if (s->first >= from) {
        if (s->first > from) cut.push_back({from, s->first, row.entry});
        from = s->first + 1;
      }
      cut.push_back({s->first, s->first + 1, stub_entry});
    }
    if (from < row.end) cut.push_back({from, row.end, row.entry});
  }
  // Stubs above the last row, or all of them when there are no rows.
  for (; s != stubs.end(); ++s) cut.push_back({s->first, s->first + 1, stub_entry});
  table = std::move(cut);
  dispatch_set_table(table.data(), static_cast<uint32_t>(table.size()));
}

// Zeroes guest memory. Fresh memory comes zeroed already. On Linux the
// whole pages are handed back instead of written, so that a test pays only
// for the pages it touches, not for all 64 MiB at every reset.
void clear_guest_memory() {
  uint8_t* const begin = g_cpu.mem;
  uint8_t* const end = begin + GUEST_MEMORY_SIZE + GUEST_MEMORY_SPARE;
#if defined(__linux__)
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // The start is rounded up and the end down, so only pages wholly inside guest memory are handed
  // back; the partial pages at both edges are zeroed by hand.
  uint8_t* const first = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(begin) + page - 1) & ~(page - 1));
  uint8_t* const last = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(end) & ~(page - 1));
  // Pages dropped this way read as zero again only in a private anonymous mapping; with another
  // kind of mapping the old contents could return. If the call fails, the plain memset below does
  // the work.
  if (first < last && madvise(first, static_cast<size_t>(last - first), MADV_DONTNEED) == 0) {
    std::memset(begin, 0, static_cast<size_t>(first - begin));
    std::memset(last, 0, static_cast<size_t>(end - last));
    return;
  }
#endif
  std::memset(begin, 0, static_cast<size_t>(end - begin));
}

}  // namespace

void harness_reset() {
  // Must be read before the allocation, while a null pointer still tells that there was no memory
  // yet.
  const bool fresh = g_cpu.mem == nullptr;
  ASSERT_TRUE(guest_memory_allocate());
  if (!fresh) clear_guest_memory();
  real_mode = 0;
  build_guest_machine({}, translation_index.initial_esp);
  devices_reset();
  dispatch_reset();
  g_runtime_hooks = RuntimeHooks{};
  harness_forget_declared_releases();
  g_cpu.stop_flag.store(0, std::memory_order_relaxed);
  g_cpu.last_fault = 0;
  g_cpu.far_cs = g_cpu.far_ip = g_cpu.far_chain = 0;
  g_cpu.df = 0;
  set_eflags(0x202);
  for (int reg = EAX; reg <= EDI; ++reg) {
    // ESP keeps the value set up with the machine; the other registers get their start values.
    if (reg != ESP) g_cpu.regs[reg] = harness_start_reg(reg);
  }
  call_check_reset();
  stop_seam_reset();
  stubs.clear();
  overlays.clear();
  table.clear();
  dispatch_set_table(nullptr, 0);
  last_steps = 0;
}

void harness_plant8(uint32_t address, uint8_t value) { mem_write8(address, value); }
void harness_plant16(uint32_t address, uint16_t value) { mem_write16(address, value); }
void harness_plant32(uint32_t address, uint32_t value) { mem_write32(address, value); }
void harness_plant_bytes(uint32_t address, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) mem_write8(address + static_cast<uint32_t>(i), bytes[i]);
}

void harness_set_reg(GuestReg reg, uint32_t value) { g_cpu.regs[reg] = value; }
uint32_t harness_reg(GuestReg reg) { return g_cpu.regs[reg]; }
std::array<uint32_t, 8> harness_regs() {
  std::array<uint32_t, 8> regs;
  std::copy(g_cpu.regs, g_cpu.regs + 8, regs.begin());
  return regs;
}
void harness_set_flags(uint32_t eflags) { set_eflags(eflags); }
uint32_t harness_flags() { return materialize_eflags(); }

// Takes the contract from the routine's own row, so registers that the row neither keeps nor
// returns are poisoned even if the body never touched them.
void harness_stub(uint32_t address, std::function<void()> stub) {
  harness_stub(address, std::move(stub), harness_routine_contract(address));
}

void harness_stub(uint32_t address, std::function<void()> stub, StubContract contract) {
  stubs[address] = Stub{std::move(stub), contract};
  rebuild_table();
}

// Leaves *contract untouched when there is no stub at the address.
bool harness_stub_contract(uint32_t address, StubContract* contract) {
  const auto it = stubs.find(address);
  if (it == stubs.end()) return false;
  *contract = it->second.contract;
  return true;
}

// The table is rebuilt from the index, so the address falls back to the overlay or unit beneath
// it.
void harness_unstub(uint32_t address) {
  stubs.erase(address);
  rebuild_table();
}

// Stubs are cut in after all overlays, so a stub inside the range stays in force even if it was
// added earlier.
void harness_add_unit(uint32_t first, uint32_t end, ChunkFunction entry) {
  overlays.push_back({first, end, entry});
  rebuild_table();
}

// The failure does not end the test by itself; the caller learns from false that the guest stopped
// somewhere else.
bool harness_run(uint32_t eip, uint32_t until_eip, uint64_t budget) {
  const uint32_t reached = dispatch_run_until(eip, until_eip, budget, &last_steps);
  if (reached != until_eip) {
    ADD_FAILURE() << "guest run did not reach " << std::hex << until_eip << " within " << std::dec << budget
                  << " passes (EIP " << std::hex << reached << ")";
    return false;
  }
  return true;
}

namespace {

// Tests whose called routine need not come back with the registers its row
// keeps, by full test name, each with the reason.
struct KeepCheckOptOut {
  const char* test;
  const char* why;
};
// The game's fatal exits end in rtl_exit, which never returns; the tests'
// stand-in for it ends the call where it was called.
constexpr const char* FATAL_EXIT = "its fatal paths end in rtl_exit, which never returns";
constexpr KeepCheckOptOut KEEP_CHECK_OPT_OUTS[] = {
    {"HarnessTest.KeepCheckOptOutStandsForUncheckedCalls", "shows that an opted-out test is not checked"},
    {"BankTest.BankNumbersOutsideZeroToSixtyOneEndWithCodeThree", FATAL_EXIT},
    {"BankTest.ExhaustedPoolsEndWithTheirCodes", FATAL_EXIT},
    {"BankTest.FatalSitesRestoreTheSavedVectors", FATAL_EXIT},
    {"BankTest.LoadFileRecordFailures", FATAL_EXIT},
    {"BankTest.MisalignedPoolEndsWithStatusOne", FATAL_EXIT},
    {"BankTest.MissingOrShortBankFileIsFatal", FATAL_EXIT},
    {"MainTest.MainPoolBelowFiveMebibytesEndsWithCodeZero", FATAL_EXIT},
    {"MainTest.MissingDriverFileEndsWithCodeOne", FATAL_EXIT},
    {"MainTest.ModeThirteenRefusedEndsWithCodeThree", FATAL_EXIT},
    {"MainTest.NoMemoryForTheDriverEndsWithCodeZeroAndNoRestores", FATAL_EXIT},
    {"MainTest.ShortDriverFileEndsWithCodeTwo", FATAL_EXIT},
    {"MoveCheckTest.EachCheckStartsItsMoveOrEnds",
     "each check ends its process in a move or process_exit; the stand-ins return to the sentinel instead"},
    {"RoutinesTest.ModeDispatchJumpsWithTheCallersReturn",
     "mode_dispatch ends in a mode routine from guest data that returns to the caller: what it keeps is that routine's"},
    {"TryMoveTest.TryMove41b0de", "the try routines end their process in a move; the stand-ins return to the sentinel"},
    {"TryMoveTest.TryMove41a4b8", "the try routines end their process in a move; the stand-ins return to the sentinel"},
    {"RtlSystem.FatalErrorEndsThroughTheExitRoutine",
     "the fatal path jumps on into rtl_fatal_exit, which never returns; its stand-in returns to the sentinel"},
    {"RtlStreamFiles.StartUpWithoutMemoryEndsTheProgram",
     "start-up without memory jumps on into rtl_fatal_exit, which never returns; its stand-in returns to the sentinel"},
};

const char* keep_check_opt_out() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (info == nullptr) return nullptr;
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Only the exact full name matches, so a renamed test is checked again until its row is renamed
  // too.
  for (const KeepCheckOptOut& o : KEEP_CHECK_OPT_OUTS) {
    if (name == o.test) return o.why;
  }
  return nullptr;
}

}  // namespace

// Arguments must be on the guest stack before this call, as the return address goes on top of
// them. True means that the sentinel was reached, even when a check below has recorded a failure.
bool harness_call(uint32_t address, uint64_t budget) {
  uint32_t before[8];
  // Taken before the sentinel is pushed, so ESP is compared with its value at the call.
  std::copy(std::begin(g_cpu.regs), std::begin(g_cpu.regs) + 8, before);
  guest_push32(HARNESS_SENTINEL_EIP);
  if (!harness_run(address, HARNESS_SENTINEL_EIP, budget)) return false;
  // The routine is back at the sentinel: every register its row keeps must
  // hold what it held at the call (ESP: the sentinel is popped again).
  if (keep_check_opt_out() != nullptr) return true;
  // ESP just above the popped sentinel, plus what the routine's RET n releases.
  const int32_t releases = harness_routine_releases(address);
  StubContract stubbed;
  // With ESP at 1000h, the push leaves 0FFCh and a RET 8 ends at 1008h, which is 1000h + 8. A stub
  // is exempt, since it pops only the return address whatever the routine's own RET releases.
  if (releases != ROUTINE_NEVER_RETURNS && !harness_stub_contract(address, &stubbed) &&
      g_cpu.regs[ESP] != before[ESP] + static_cast<uint32_t>(releases)) {
    ADD_FAILURE() << "routine " << hex_text(address, 8) << "h came back with ESP " << hex_text(g_cpu.regs[ESP], 8)
                  << "h where its RET leaves " << hex_text(before[ESP] + static_cast<uint32_t>(releases), 8) << "h";
  }
  call_check_returned(address, HARNESS_SENTINEL_EIP, before, harness_routine_contract(address).keeps);
  return true;
}

uint64_t harness_steps() { return last_steps; }

// digits is a minimum: 1Fh with 4 gives "001F", while a longer value is printed whole.
std::string hex_text(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}
