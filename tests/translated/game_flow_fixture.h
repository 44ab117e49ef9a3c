// Shared set-up of the game-flow tests (units 9, 10 and 11): a game-flow
// process with its EBP stack, and every routine of other units (and of
// stretches of these units that are not built yet) stubbed with a recording
// host function. Sleeps are recorded by their tick counts; jump targets that
// end a routine's flow end the run (end_at).
#pragma once

#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace flow {

// Guest address of the process record under test; use_process puts it in ESI, and tests plant the
// record's fields at offsets from it.
constexpr uint32_t FLOW_PROCESS = 0x00600000u;
constexpr uint32_t FLOW_OBJECT = 0x00601000u;
constexpr uint32_t NEW_RECORD = 0x00604000u;  // records handed out by process_create, 100h apart
constexpr uint32_t FLOW_HALT = 0x00390F00u;   // in no unit
constexpr uint32_t CALLER_RETURN = 0x00390F10u;  // a caller's return address that ends the run
// Offset in the process record where EBP starts. Pushes go down from there, so with FLOW_PROCESS
// the first pushed dword lies at 0x006000A8.
constexpr uint32_t DATA_STACK = 0xACu;

// Guest data.
constexpr uint32_t ENGINE_TEMP_40 = 0x00524B40u, ENGINE_TEMP_44 = 0x00524B44u, ENGINE_TEMP_48 = 0x00524B48u,
                   ENGINE_TEMP_4C = 0x00524B4Cu, ENGINE_TEMP_50 = 0x00524B50u;
// These are guest memory cells, not CPU registers: tests plant them with harness_plant32, and each
// recorded call keeps the values of SCRIPT_REG and AUX_REG_5C.
constexpr uint32_t SCRIPT_REG = 0x00524B54u, AUX_REG_58 = 0x00524B58u, AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t SCORE_ARGUMENT = 0x00524B64u, BONUS_PLAYER = 0x00524B78u;
// The two player records lie 64h apart, and so does each P1_/P2_ pair below up to the damage. The
// same field has the same offset in both, for example energy at +20h: 0x00524BE8 and 0x00524C4C.
constexpr uint32_t P1_RECORD = 0x00524BC8u, P2_RECORD = 0x00524C2Cu;
constexpr uint32_t P1_OBJECT = 0x00524BCCu, P2_OBJECT = 0x00524C30u;
constexpr uint32_t P1_PROCESS = 0x00524BD4u, P2_PROCESS = 0x00524C38u;
constexpr uint32_t P1_KIND = 0x00524BD8u, P2_KIND = 0x00524C3Cu;
constexpr uint32_t P1_WALK = 0x00524BE4u, P2_WALK = 0x00524C48u;
constexpr uint32_t P1_ENERGY = 0x00524BE8u, P2_ENERGY = 0x00524C4Cu;
constexpr uint32_t P1_DAMAGE = 0x00524BECu, P2_DAMAGE = 0x00524C50u;
// Four neighbouring bytes, so a dword planted at the first one overwrites all four.
constexpr uint32_t P1_FLAWLESS = 0x00524C90u, P1_ROUND_WINS = 0x00524C91u, P2_FLAWLESS = 0x00524C92u,
                   P2_ROUND_WINS = 0x00524C93u;
constexpr uint32_t SPACING_HOLDOFF = 0x00524CACu, MESSAGE_VALUE = 0x00524CB8u, LEVEL_INDEX = 0x00524CBCu;
constexpr uint32_t MATCH_ROUND_COUNT = 0x00524CC0u, LADDER_TABLE = 0x00524CC4u, LADDER_STEP = 0x00524CC8u,
                   MATCH_NUMBER = 0x00524CCCu, WIN_STREAK = 0x00524CD8u;
constexpr uint32_t KIND7_FIGHTS = 0x00524D08u, KIND8_FIGHTS = 0x00524D0Cu;
// The first address holds a pointer and the second is the block that SetUp makes it point to, so
// tests plant input at offsets from INPUT_DATA.
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u, INPUT_DATA = 0x00602000u;
constexpr uint32_t BACKDROP_COLOUR = 0x00544468u, BONUS_COUNTDOWN = 0x0054446Fu, STAGE_NUMBER = 0x00544470u,
                   GAME_MODE = 0x00544471u, ROUND_WINNER = 0x00544472u, NEXT_FIGHTER_KIND = 0x00544473u,
                   ROUND_NUMBER = 0x00544474u, ROUND_TIMER_TENS = 0x00544475u, ROUND_TIMER_UNITS = 0x00544476u,
                   STAGE4_COUNTDOWN = 0x00544477u, EVENT_COUNTDOWN = 0x00544478u, SOUND_OFF = 0x0054447Au,
                   FIGHTER_DEFEATED = 0x0054447Du, FINISH_FLAG = 0x0054447Fu, FIGHT_ENABLED = 0x00544480u,
                   SPECIAL_MATCH = 0x00544485u, HIDDEN_MATCH_BLOCK = 0x00544486u;
constexpr uint32_t GAME_RUNNING = 0x005563D0u, PROCESS_LIST_HEAD = 0x0055640Cu;

// Routines of units 9, 10 and 11.
constexpr uint32_t NEXT_OPPONENT_ENTER = 0x0040C6F5u, START_STAGE_MUSIC = 0x0040C7F7u,
                   CREATE_FIGHTER_PROCESSES = 0x0040C810u, ROUND_OVER_PLAYERS_CHECK = 0x0040C86Eu,
                   PENDING_FIGHTER_ENTER = 0x0040C895u, PLAYERS_IN_GAME = 0x0040C9DEu,
                   ROUND_END_FLOW = 0x0040D2A2u, STAGE_DECOR_RESTART = 0x0040D791u,
                   NEW_GAME_RESET = 0x0040D7CCu, DIFFICULTY_LEVEL = 0x0040D86Fu,
                   LEVEL_FROM_DIFFICULTY = 0x0040D885u, ROUND_START_RESET = 0x0040D911u,
                   BLINK_PROCESS = 0x0040DABCu, LEVEL_ADJUST_AFTER_MATCH = 0x0040DAE0u,
                   PROGRESS_AFTER_MATCH = 0x0040DB86u, SPECIAL_MATCH_TEST = 0x0040DCD5u,
                   NEXT_OPPONENT_PICK = 0x0040DD4Cu, DEMO_MATCH_SETUP = 0x0040DE49u,
                   FIGHTER_SPACING_PROCESS = 0x0040DE9Eu, LEVEL_INDEX_ADD = 0x0040E241u,
                   ONE_PLAYER_ACTIVE = 0x0040E26Cu, PROGRESSION_RESET = 0x0040E291u,
                   FINAL_OPPONENT_SEQUENCE = 0x0040E2B5u;
constexpr uint32_t FIGHTER_LOSER_CHECK = 0x0040F91Cu, FIGHTER_ROUND_RESULT_P1 = 0x0040F956u,
                   FIGHTER_ROUND_RESULT_P2 = 0x0040F95Du, FIGHTER_DISPATCH_BY_KIND = 0x0040F970u,
                   KIND_VICTORY_FLASH = 0x0040FA2Eu, FIGHTER_ROUND_LOST = 0x0040FBDFu,
                   FIND_PROCESS_2005_FOR_OBJECT = 0x0040FBBFu, FIGHTER_FALL_SHAKE = 0x0040FCB2u;

// Routines of other units (and not yet built stretches) the flow calls or jumps to.
constexpr uint32_t LOAD_SLOT_BANKS = 0x00401C90u, READ_OPTION = 0x0040547Eu, READ_COUNTER = 0x0040548Fu,
                   INCREMENT_COUNTER = 0x004054B4u, CLEAR_COUNTER = 0x004054C1u,
                   CALL_DESCRIPTOR24 = 0x004066C7u, KIND_TABLE_DWORD = 0x00409C92u,
                   SCRIPT_SELECT_FOR_KIND = 0x00409CA6u, FIGHTER_IDLE_INPUT = 0x00409D84u,
                   OBJECT_STOP = 0x0040A717u, PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu,
                   FIGHTER_IS_INPUT_CONTROLLED = 0x0040BADDu, OBJECT_KIND_IS = 0x0040BB15u,
                   MATCH_START = 0x0040BE27u, ROUND_CLOCK = 0x0040BEFEu, SINGLE_PLAYER_NEXT_BYTE = 0x0040C500u,
                   GAME_OVER_AFTER_SOUND = 0x0040CBAFu, BONUS_STAGE_RUN = 0x0040FD18u,
                   FIGHTER_MORPH_BACK_TO_KIND8 = 0x00412055u, FIGHTER_FALL_AND_LIE = 0x004123D4u,
                   KIND7_ROUND_LOST_LIE_DOWN = 0x00415218u, LOAD_SETUP_TABLE = 0x004161E3u,
                   SOUND_RANDOM_2_FROM_20 = 0x00418852u, SOUND_STOP_ALL = 0x004188CDu,
                   SOUND_EFFECT_EITHER_PLAYER = 0x00418904u, SOUND_EFFECT_PLAYER = 0x00418965u,
                   SOUND_EFFECT = 0x00418993u, SOUND_REQUEST_CL = 0x00418BC7u, COMPARE_EAX_EDX = 0x004191E7u,
                   FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u, SCORE_ADD = 0x004192D3u,
                   RESTORE_KIND_PALETTE = 0x004193E1u, OBJECT_CHAIN_DELETE_LINKED = 0x0041946Cu,
                   SCRIPT_RUN = 0x00419595u, SCRIPT_SET_DELAY = 0x004196BAu,
                   OBJECT_CHAIN_MOVE_UNMIRRORED = 0x0041975Au, OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu,
                   SCRIPT_TICK = 0x00419BDCu, PROCESS_DROP_EXTRA_OBJECT = 0x00419C2Cu,
                   OBJECT_ANCHOR_XY = 0x00419C98u, RESET_ROUND_PALETTES = 0x00419CF5u,
                   PROCESS_RESTART = 0x00419D77u, DELETE_OBJECTS_BY_TAG = 0x00419F00u,
                   KILL_PROCESSES_BY_ID = 0x00419F0Au, PROCESS_SLEEP_FOREVER = 0x0041A121u,
                   FIGHTER_AFTER_ROUND_AI = 0x0041C75Cu, PROCESS_SLEEP = 0x0041D576u, PROCESS_EXIT = 0x0041D5D0u,
                   PROCESS_KILL = 0x0041D626u, PROCESS_CREATE = 0x0041D64Du, PROCESS_FIND = 0x0041D6DFu,
                   KIND_PALETTE_511558 = 0x0041E3C4u, FIGHTER_LIE_DOWN = 0x0041E765u,
                   START_SHAKE_PROCESS = 0x0041FAC9u, RANDOM_RANGE = 0x00427336u, CLEAR_ALL_SCREENS = 0x00427397u,
                   FADE_PALETTES_51235C = 0x00427484u, FADE_PALETTES_512360 = 0x0042749Bu,
                   FADE_PALETTES_512364 = 0x004274B2u;

// EFLAGS masks, bit 0 and bit 6. Several of the stubbed routines answer in a flag instead of a
// register.
constexpr uint32_t CF = 0x1u, ZF = 0x40u;

// A snapshot of one stubbed call, taken before the stub's body runs: the registers are what the
// caller passed, not what the stub returned.
struct Call {
  uint32_t address;
  // Zero for a target of end_at, which is reached by a jump and has no return address to read.
  uint32_t return_eip;
  uint32_t regs[8];
  uint32_t script_reg;
  uint32_t aux_5c;
  uint32_t score_argument;
  uint32_t eflags;
  uint8_t fight_enabled;  // the byte the fighters wait on, as the call found it
};

// Base of the game-flow tests. SetUp replaces the outside routines with stubs that log into calls;
// a test plants guest memory, enters a routine with run, call or ebp_call, then checks the log,
// the sleeps and memory. Derived fixtures call this SetUp first and then add or replace stubs.
class GameFlowTest : public ::testing::Test {
 protected:
  // Tests also call this directly between the cases of a loop, so every recorder and every table
  // the stubs read has to be cleared here; a leftover call or sleep would be counted in the next
  // case.
  void SetUp() override {
    harness_reset();
    calls.clear();
    sleeps.clear();
    // Dropped as well, so that a callback set for one case does not go on changing guest memory in
    // the next.
    on_sleep = {};
    by_id.clear();
    options.clear();
    counters.clear();
    anchor_x.clear();
    randoms.clear();
    pool_empty = false;
    created = 0;
    harness_plant32(INPUT_DRIVER_IMAGE, INPUT_DATA);
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    // The stubs capture this pointer by value. It points at the live registers, so each body sees
    // the values at the time of the call.
    uint32_t* r = g_cpu.regs;
    // These get no body: the call is logged and the registers stay as the caller left them.
    for (uint32_t a : {LOAD_SLOT_BANKS, SOUND_STOP_ALL, SOUND_EFFECT_EITHER_PLAYER, SOUND_EFFECT_PLAYER, SOUND_EFFECT,
                       SOUND_REQUEST_CL, SCORE_ADD, PROCESS_RESTART, DELETE_OBJECTS_BY_TAG, KILL_PROCESSES_BY_ID,
                       PROCESS_KILL, LOAD_SETUP_TABLE, OBJECT_STOP, PLAYER_SET_MOVE_TABLE_A, RESTORE_KIND_PALETTE,
                       OBJECT_CHAIN_DELETE_LINKED, SCRIPT_SET_DELAY, OBJECT_CHAIN_MOVE_UNMIRRORED,
                       OBJECT_CHAIN_SET_PRIORITY, SCRIPT_TICK, PROCESS_DROP_EXTRA_OBJECT, RESET_ROUND_PALETTES,
                       KIND_PALETTE_511558, START_SHAKE_PROCESS, CLEAR_ALL_SCREENS, FADE_PALETTES_51235C,
                       FADE_PALETTES_512360, FADE_PALETTES_512364, SOUND_RANDOM_2_FROM_20, SINGLE_PLAYER_NEXT_BYTE})
      stub(a);
    // These find their return address on the EBP stack, not the ESP stack, and so need the other
    // kind of stub.
    for (uint32_t a : {CALL_DESCRIPTOR24, SCRIPT_RUN, FIGHTER_MORPH_BACK_TO_KIND8}) ebp_stub(a);
    // Control does not come back from these in a test: reaching one is logged and ends the run.
    for (uint32_t a : {ROUND_CLOCK, MATCH_START, GAME_OVER_AFTER_SOUND, BONUS_STAGE_RUN, PROCESS_SLEEP_FOREVER,
                       PROCESS_EXIT, FIGHTER_IDLE_INPUT, FIGHTER_AFTER_ROUND_AI, FIGHTER_LIE_DOWN,
                       KIND7_ROUND_LOST_LIE_DOWN, FIGHTER_FALL_AND_LIE, CALLER_RETURN})
      end_at(a);
    // The tick count is stored before the callback runs, so the callback sees this sleep in
    // sleeps.back() and gets a number that starts at 1.
    stub(PROCESS_SLEEP, [this, r] {
      sleeps.push_back(r[EAX]);
      if (on_sleep) on_sleep(static_cast<int>(sleeps.size()));
    });
    // The first record is 0x00604000, the second 0x00604100. With pool_empty set the caller gets 0
    // and the numbering does not advance.
    stub(PROCESS_CREATE, [this, r] {
      r[EAX] = pool_empty ? 0 : NEW_RECORD + 0x100u * created++;
    });
    // An identifier that the test did not enter in by_id gives 0, the "not found" answer.
    stub(FIND_PROCESS_BY_ID_KEEP_EBX, [this, r] { r[EAX] = by_id.count(r[EAX]) ? by_id[r[EAX]] : 0; });
    stub(PROCESS_FIND, [this, r] { r[EAX] = by_id.count(r[EAX]) ? by_id[r[EAX]] : 0; });
    // An option that the test did not set reads as 0, since the map creates missing entries with
    // that value.
    stub(READ_OPTION, [this, r] { r[EAX] = options[r[EAX]]; });
    stub(INCREMENT_COUNTER, [this, r] { ++counters[r[EAX]]; });
    // The count comes back in EBX, unlike the option above, which comes back in EAX.
    stub(READ_COUNTER, [this, r] { r[EBX] = counters[r[EAX]]; });
    stub(CLEAR_COUNTER, [this, r] { counters[r[EAX]] = 0; });
    // Hands out the planted numbers in order, then 1 once they run out. The range asked for is not
    // looked at, so a test must plant values that fit it.
    stub(RANDOM_RANGE, [this, r] {
      r[EAX] = randoms.empty() ? 1 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    // ZF = 1 when EAX or EBX equals EDX.
    stub(COMPARE_EAX_EDX, [r] {
      const bool equal = r[EAX] == r[EDX] || r[EBX] == r[EDX];
      set_eflags((materialize_eflags() & ~ZF) | (equal ? ZF : 0u));
    });
    // Adds a fixed base, so a test can tell from the result which script was asked for: 0x00509D84
    // becomes 0x00C09D84. The result goes to both EAX and SCRIPT_REG.
    stub(SCRIPT_SELECT_FOR_KIND, [r] {
      r[EAX] = 0x00700000u + mem_read32(SCRIPT_REG);
      mem_write32(SCRIPT_REG, r[EAX]);
    });
    // EAX is the table's address and the dword at +48h of the object in EDI is the index: kind 3
    // reads the dword at table + 12.
    stub(KIND_TABLE_DWORD, [r] { r[EAX] = mem_read32(r[EAX] + 4 * mem_read32(r[EDI] + 0x48)); });
    // The answer is the carry flag; EAX keeps the kind that was asked about.
    stub(OBJECT_KIND_IS, [r] { set_cf(mem_read32(r[EDI] + 0x48) == r[EAX]); });
    stub(FIGHTER_IS_INPUT_CONTROLLED, [r] { set_cf((mem_read16(r[ESI] + 0x54) & 1u) != 0); });
    stub(OBJECT_ANCHOR_XY, [this, r] { r[ECX] = anchor_x[r[EDI]]; });
  }

  // Sets the three registers a process runs with. Calling it again also resets the EBP stack to
  // its start.
  static void use_process(uint32_t process, uint32_t object) {
    harness_set_reg(ESI, process);
    harness_set_reg(EDI, object);
    harness_set_reg(EBP, process + DATA_STACK);
  }
  // Changes the carry alone and keeps the other flags, which are first worked out from the CPU's
  // current state.
  static void set_cf(bool cf) { set_eflags((materialize_eflags() & ~CF) | (cf ? CF : 0u)); }
  static bool carry() { return (harness_flags() & CF) != 0; }

  // Stubbing an address again replaces the earlier stub, which is how a test overrides a default
  // from SetUp.
  void stub(uint32_t address, std::function<void()> body = {}) {
    stub_kind(address, std::move(body), false, harness_routine_contract(address));
  }
  // A made-up routine that stands for one the flow reaches by a pointer: it
  // keeps and hands back what that one does.
  void stub(uint32_t address, std::function<void()> body, StubContract contract) {
    stub_kind(address, std::move(body), false, contract);
  }
  void ebp_stub(uint32_t address, std::function<void()> body = {}) {
    stub_kind(address, std::move(body), true, harness_routine_contract(address));
  }
  // A jump target that ends the run (recorded like a call).
  void end_at(uint32_t address) {
    // Pushing FLOW_HALT makes the stub's return land there, which is the address where run stops.
    harness_stub(address, [this, address] {
      record(address, 0);
      guest_push32(FLOW_HALT);
    });
  }

  // Suits routines that leave through a target of end_at; one that returns normally needs call or
  // ebp_call, which supply a return address.
  static bool run(uint32_t eip, uint64_t budget = 100000) { return harness_run(eip, FLOW_HALT, budget); }
  static bool call(uint32_t address, uint64_t budget = 100000) { return harness_call(address, budget); }
  // A routine called through the EBP stack, until FLOW_HALT.
  static bool ebp_call(uint32_t address, uint64_t budget = 100000) {
    // Pushes FLOW_HALT as the return address on the guest's EBP stack, so EBP must already be set,
    // as use_process does.
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], FLOW_HALT);
    return run(address, budget);
  }

  int count(uint32_t address) const {
    int n = 0;
    for (const Call& c : calls) n += c.address == address;
    return n;
  }
  // Returns copies. Check the size before indexing, since the result is empty when the routine was
  // not called.
  std::vector<Call> calls_of(uint32_t address) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.address == address) out.push_back(c);
    return out;
  }
  // The addresses of the calls, in order, of those in `watched`.
  std::vector<uint32_t> sequence(const std::vector<uint32_t>& watched) const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      for (uint32_t w : watched)
        if (c.address == w) out.push_back(w);
    return out;
  }
  // CL of each sound_request_cl, EAX of each call of another routine.
  std::vector<uint32_t> arguments(uint32_t address, GuestReg reg_index) const {
    std::vector<uint32_t> out;
    // ECX is cut to its low byte, so 0x12345606 is reported as 6; take the full register from
    // calls_of.
    for (const Call& c : calls)
      if (c.address == address) out.push_back(reg_index == ECX ? (c.regs[ECX] & 0xFFu) : c.regs[reg_index]);
    return out;
  }

  std::vector<Call> calls;
  std::vector<uint32_t> sleeps;
  // Called at each sleep with the number of sleeps so far; tests use it to change guest memory in
  // mid-run, such as a button press.
  std::function<void(int)> on_sleep;
  std::map<uint32_t, uint32_t> by_id;  // process identifier -> record for the searches
  std::map<uint32_t, uint32_t> options, counters;
  std::map<uint32_t, uint32_t> anchor_x;
  std::vector<uint32_t> randoms;
  // The stubs read this when called, so a test sets it after SetUp, which turns it off.
  bool pool_empty = false;
  uint32_t created = 0;

 private:
  void record(uint32_t address, uint32_t ret) {
    Call c{address, ret, {}, mem_read32(SCRIPT_REG), mem_read32(AUX_REG_5C), mem_read32(SCORE_ARGUMENT),
           harness_flags(), mem_read8(FIGHT_ENABLED)};
    for (int i = 0; i < 8; ++i) c.regs[i] = g_cpu.regs[i];
    calls.push_back(c);
  }
  void stub_kind(uint32_t address, std::function<void()> body, bool through_ebp, StubContract contract) {
    harness_stub(address, [this, address, body, through_ebp] {
      uint32_t* r = g_cpu.regs;
      uint32_t ret;
      if (through_ebp) {
        // Pops the return address from the EBP stack, as the real routine would on its return.
        ret = mem_read32(r[EBP]);
        r[EBP] += 4;
        guest_push32(ret);  // the harness returns like a RET
      } else {
        // Only read here, because the harness's own return pops it.
        ret = mem_read32(r[ESP]);
      }
      // Logged before the body changes any register. For an EBP stub the pop and push are already
      // done, so the logged EBP is 4 higher than at the call.
      record(address, ret);
      if (body) body();
    }, contract);
  }
};

}  // namespace flow
