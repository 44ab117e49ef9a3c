#include "support/call_check.h"
#include "support/stop_seam.h"

#include "support/guest_harness.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace {

// A call of a routine with a row (or a stub), open until it comes back.
struct OpenCall {
  uint32_t target;
  uint32_t return_eip;
  CallStack stack;
  bool stubbed;      // a test's stub stands for the routine
  bool listed;       // it has a row (or is a stub): its registers are tallied
  uint8_t keeps;     // what its row (or the stub's contract) keeps, the stack register aside
  uint32_t regs[8];  // at the call
};

// By the linear address of the return address.
std::map<uint32_t, OpenCall> open_calls;

// What a RET n may release beyond its return address.
constexpr uint32_t MAX_RELEASED = 64;

struct RoutineTally {
  uint64_t calls = 0;
  uint8_t always_kept = 0xFF;  // registers every checked call came back with
  uint8_t ever_nonzero = 0;    // registers that were not 0 at some checked call
  uint8_t keeps = 0;
};
// The routines' own runs (not their stubs), for the report.
std::map<uint32_t, RoutineTally> tallies;
uint64_t calls_checked = 0;
std::set<uint32_t> routines_checked;

constexpr const char* REG_NAMES[8] = {"EAX", "ECX", "EDX", "EBX", "ESP", "EBP", "ESI", "EDI"};

std::string hex8(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08Xh", value);
  return text;
}

// The routine's name from the table of entries, for messages.
std::string routine_name(uint32_t address) {
  static std::map<uint32_t, std::string> names = [] {
    std::map<uint32_t, std::string> out;
    std::istringstream rows(read_text_file(std::string(VX9_TEST_DATA_DIR) + "/entries.tsv"));
    std::string line;
    while (std::getline(rows, line)) {
      std::istringstream cells(line);
      std::string unit, addr, name;
      if (!std::getline(cells, unit, '\t') || !std::getline(cells, addr, '\t') || !std::getline(cells, name, '\t'))
        continue;
      char* end = nullptr;
      const unsigned long value = std::strtoul(addr.c_str(), &end, 16);
      if (end != addr.c_str() && !name.empty()) out[static_cast<uint32_t>(value)] = name;
    }
    return out;
  }();
  const auto it = names.find(address);
  return it == names.end() ? hex8(address) : it->second + " (" + hex8(address) + ")";
}

std::string current_test() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("(no test)");
}

void close_call(const OpenCall& call) {
  uint8_t kept = 0;
  for (int reg = EAX; reg <= EDI; ++reg) {
    if (g_cpu.regs[reg] == call.regs[reg]) kept = static_cast<uint8_t>(kept | (1u << reg));
  }
  // The stack that held the return address is back by the arrival's own
  // test; the tally leaves it out.
  const int stack_reg = call.stack == CALL_ON_ESP ? ESP : EBP;
  if (call.listed) {
    calls_checked += 1;
    routines_checked.insert(call.target);
  }
  if (!call.stubbed && call.listed) {
    RoutineTally& tally = tallies[call.target];
    tally.calls += 1;
    tally.always_kept &= static_cast<uint8_t>(kept & ~(1u << stack_reg));
    for (int reg = EAX; reg <= EDI; ++reg) {
      if (call.regs[reg] != 0) tally.ever_nonzero = static_cast<uint8_t>(tally.ever_nonzero | (1u << reg));
    }
    tally.keeps = call.keeps;
  }
  const uint8_t lost = static_cast<uint8_t>(call.keeps & ~kept);
  if (lost == 0) return;
  for (int reg = EAX; reg <= EDI; ++reg) {
    if ((lost & (1u << reg)) == 0) continue;
    ADD_FAILURE() << "routine " << routine_name(call.target) << " keeps " << REG_NAMES[reg] << " but came back with "
                  << hex8(g_cpu.regs[reg]) << " (was " << hex8(call.regs[reg]) << ") to its caller's return address "
                  << hex8(call.return_eip) << " in test " << current_test();
  }
}

// Writes each routine's tally to VX9_CALL_CHECK_REPORT/calls-<id>.tsv when
// the environment names that folder (tools/call_check_report.py reads them).
void write_report() {
  const char* folder = std::getenv("VX9_CALL_CHECK_REPORT");
  if (folder == nullptr || *folder == '\0' || calls_checked == 0) return;
  std::string text = "# calls\t" + std::to_string(calls_checked) + "\n# routines";
  for (uint32_t address : routines_checked) {
    char cell[16];
    std::snprintf(cell, sizeof cell, "\t%08x", address);
    text += cell;
  }
  text += "\n";
  for (const auto& [address, tally] : tallies) {
    char line[64];
    std::snprintf(line, sizeof line, "%08x\t%llu\t%02x\t%02x\t%02x\n", address,
                  static_cast<unsigned long long>(tally.calls), tally.always_kept, tally.keeps, tally.ever_nonzero);
    text += line;
  }
  std::random_device seed;
  const uint64_t id = (static_cast<uint64_t>(seed()) << 32) ^ seed() ^
                      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  char name[40];
  std::snprintf(name, sizeof name, "/calls-%016llx.tsv", static_cast<unsigned long long>(id));
  write_binary_file(std::string(folder) + name, text);
}

// The poison checks: which stub last left its poison in each register (0:
// none), the entry the guest runs, and what was already reported in this
// test: (stub, register) pairs for accesses, (stub, register, routine, input)
// for inputs.
uint32_t poisoned_by[8];
uint32_t running_eip = 0;
std::set<std::pair<uint32_t, int>> poison_reported;
std::set<std::tuple<uint32_t, int, uint32_t, int>> poison_inputs_reported;

// An address formed from a poison value lies just above it, or a little below
// (a negative displacement); so does a value derived from it.
constexpr int64_t POISON_REACH_BELOW = 0x400;
constexpr int64_t POISON_REACH_ABOVE = 0x10000;
static_assert(STUB_POISON - POISON_REACH_BELOW >= POISON_WINDOW_FIRST &&
                  stub_poison(EDI) + POISON_REACH_ABOVE <= POISON_WINDOW_FIRST + uint64_t{POISON_WINDOW_SIZE},
              "the accessors hand every address within reach of a poison to the check");

// The register whose poison, left by a stub, lies nearest the value, or -1.
int poison_source(uint32_t value) {
  int found = -1;
  int64_t best = 0;
  for (int reg = EAX; reg <= EDI; ++reg) {
    if (poisoned_by[reg] == 0) continue;
    const int64_t offset = static_cast<int64_t>(value) - static_cast<int64_t>(stub_poison(reg));
    if (offset < -POISON_REACH_BELOW || offset >= POISON_REACH_ABOVE) continue;
    // A displacement below the register ([EBP-4]) is rarer and smaller than
    // one above it (a record's field): it counts sixteen times as far.
    const int64_t rank = offset >= 0 ? offset : -16 * offset;
    if (found < 0 || rank < best) {
      found = reg;
      best = rank;
    }
  }
  return found;
}

bool any_poison() {
  return std::any_of(std::begin(poisoned_by), std::end(poisoned_by), [](uint32_t stub) { return stub != 0; });
}

// The routine at eip is entered (called, jumped to, or its stub runs): none of
// the inputs in force may hold a stub's poison.
void check_inputs(uint32_t eip) {
  if (!any_poison()) return;
  const uint8_t inputs = harness_routine_inputs(eip, g_cpu.regs);
  for (int reg = EAX; reg <= EDI; ++reg) {
    if ((inputs & (1u << reg)) == 0) continue;
    const int found = poison_source(g_cpu.regs[reg]);
    if (found < 0 || !poison_inputs_reported.insert({poisoned_by[found], found, eip, reg}).second) continue;
    ADD_FAILURE() << "routine " << routine_name(eip) << " entered with " << hex8(g_cpu.regs[reg]) << " in its input "
                  << REG_NAMES[reg] << ", from the poison that the stub of " << routine_name(poisoned_by[found])
                  << " left in " << REG_NAMES[found] << " in test " << current_test()
                  << ": that row keeps or hands back too little, or the test sets up less than a caller does";
  }
}

class CallCheckListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { call_check_reset(); }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { write_report(); }
};

const bool listener_added = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CallCheckListener);
  return true;
}();

}  // namespace

void call_check_reset() {
  open_calls.clear();
  std::fill(std::begin(poisoned_by), std::end(poisoned_by), 0u);
  poison_reported.clear();
  poison_inputs_reported.clear();
}

void call_check_poisoned(uint32_t stub, int reg) { poisoned_by[reg] = stub; }

void call_check_stub_entered(uint32_t stub) { check_inputs(stub); }

void poison_check_access(uint32_t address) {
  const int found = poison_source(address);
  if (found < 0 || !poison_reported.insert({poisoned_by[found], found}).second) return;
  ADD_FAILURE() << "guest memory access at " << hex8(address) << " (entry " << hex8(running_eip)
                << ") through the poison that the stub of " << routine_name(poisoned_by[found]) << " left in "
                << REG_NAMES[found] << " in test " << current_test()
                << ": the routine's row keeps or hands back too little, or it never returns there";
}

void call_check_returned(uint32_t routine, uint32_t return_eip, const uint32_t* regs_at_call, uint8_t keeps) {
  OpenCall call{routine, return_eip, CALL_ON_ESP, false, true, static_cast<uint8_t>(keeps & ~(1u << ESP)), {}};
  StubContract contract;
  call.stubbed = harness_stub_contract(routine, &contract);
  std::copy(regs_at_call, regs_at_call + 8, call.regs);
  close_call(call);
}


void call_check_call(uint32_t target, CallStack stack) {
  StubContract contract;
  const bool stubbed = harness_stub_contract(target, &contract);
  // A routine without a row keeps nothing, but comes back with its stack.
  const bool listed = stubbed || harness_routine_listed(target);
  if (!stubbed) contract = harness_routine_contract(target);
  const int stack_reg = stack == CALL_ON_ESP ? ESP : EBP;
  const uint32_t slot = g_cpu.seg_base[SEG_SS] + g_cpu.regs[stack_reg];
  OpenCall& call = open_calls[slot];
  call.target = target;
  call.return_eip = mem_read32(slot);
  call.stack = stack;
  call.stubbed = stubbed;
  call.listed = listed;
  call.keeps = static_cast<uint8_t>(contract.keeps & ~(1u << ESP) & ~(1u << stack_reg));
  for (int reg = EAX; reg <= EDI; ++reg) call.regs[reg] = g_cpu.regs[reg];
}

namespace {

// Closes the call at the slot when it is open on that stack with that return address.
bool arrive(uint32_t slot, CallStack stack, uint32_t eip) {
  const auto it = open_calls.find(slot);
  if (it == open_calls.end() || it->second.stack != stack || it->second.return_eip != eip) return false;
  const OpenCall call = it->second;
  open_calls.erase(it);
  close_call(call);
  return true;
}

}  // namespace

void call_check_transfer(uint32_t eip) {
  running_eip = eip;
  stop_seam_transfer(eip);
  check_inputs(eip);
  if (open_calls.empty()) return;
  const uint32_t ss = g_cpu.seg_base[SEG_SS];
  // A RET: the return address just below ESP; after a RET n, n bytes lower.
  // A routine's own run must come back with ESP just above its return
  // address, plus what its RET n releases; a stub's is the test's affair.
  const uint32_t top = ss + g_cpu.regs[ESP] - 4;
  const auto exact = open_calls.find(top);
  if (exact != open_calls.end() && exact->second.stack == CALL_ON_ESP && exact->second.return_eip == eip &&
      (exact->second.stubbed || harness_routine_releases(exact->second.target) == 0)) {
    arrive(top, CALL_ON_ESP, eip);
    return;
  }
  for (auto it = open_calls.lower_bound(top - MAX_RELEASED);
       it != open_calls.end() && it->first <= top + MAX_RELEASED; ++it) {
    if (it->second.stack != CALL_ON_ESP || it->second.return_eip != eip) continue;
    const OpenCall& call = it->second;
    if (!call.stubbed) {
      const uint32_t released = top - it->first;
      const int32_t releases = harness_routine_releases(call.target);
      if (releases != ROUTINE_NEVER_RETURNS && released != static_cast<uint32_t>(releases)) {
        ADD_FAILURE() << "routine " << routine_name(call.target) << " came back to its caller's return address "
                      << hex8(eip) << " with ESP " << static_cast<int32_t>(released - releases)
                      << " bytes off: its RET releases " << releases << " bytes of arguments, in test "
                      << current_test();
      }
    } else if (it->first > top) {
      continue;  // a stub that released too little is its test's affair
    }
    arrive(it->first, CALL_ON_ESP, eip);
    return;
  }
  // A return through the EBP stack: its return address just below EBP.
  arrive(ss + g_cpu.regs[EBP] - 4, CALL_ON_EBP, eip);
}
