// Set-up of the tests of unit 8's start handlers and match flow: one match
// process, every routine of other units that the flow reaches stood in for
// by a recording host function (those called through the EBP stack pop it;
// those jumped to end the run), and answers of the services that decide
// (players in game, join allowed, ladder, counters, player values) taken from
// the test.
#pragma once

#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace match_flow {

constexpr uint32_t HALT = 0x00390E00u;  // in no unit
// ESI points here at the start of each test, and EBP points DATA_STACK bytes further, at
// 006000ACh.
constexpr uint32_t PROCESS = 0x00600000u;
constexpr uint32_t OTHER_PROCESS_1 = 0x00600200u, OTHER_PROCESS_2 = 0x00600400u;
constexpr uint32_t OBJECT = 0x00601000u;
constexpr uint32_t INPUT_DATA = 0x00602000u;
constexpr uint32_t NEW_RECORD = 0x00606000u;
// Offset of the EBP stack's starting position in the process record. A pop adds 4 to EBP, so
// pushes run down from here towards the record's start.
constexpr uint32_t DATA_STACK = 0xACu;

// Routines of unit 8.
constexpr uint32_t PLAYER1_START_PRESSED = 0x0040BB20u, PLAYER2_START_PRESSED = 0x0040BB36u,
                   START_NEW_GAME = 0x0040BB5Fu, START_DISPATCH_BY_PLAYER_STATE = 0x0040BD35u,
                   JOIN_IN_IF_ALLOWED = 0x0040BD5Au, JOIN_IN_IF_ALLOWED_ALT = 0x0040BD6Cu, JOIN_IN = 0x0040BD7Eu,
                   MATCH_START = 0x0040BDD5u, FIGHT_SCENE_START = 0x0040BE27u, ROUND_FIGHT = 0x0040BEFEu,
                   ROUND_TIME_OVER = 0x0040BFD1u, ROUND_END = 0x0040C054u, FINISH_PHASE = 0x0040C0FDu,
                   MATCH_DECIDED = 0x0040C194u, BONUS_APPEARANCE_CHECK = 0x0040C340u,
                   BONUS_FIGHTER_APPEARANCE = 0x0040C392u, END_PROCESS = 0x0040C4FBu,
                   SINGLE_PLAYER_NEXT_BYTE = 0x0040C500u, ENTER_SCORE_TABLE_IF_QUALIFIED = 0x0040C51Au,
                   FINISH_PHASE_ALLOWED = 0x0040C5C3u, SCORE_DIGITS_VALUE = 0x0040C604u,
                   SPECIAL_OPPONENT_SEQUENCE = 0x0040C656u;

// Routines of other units: called with CALL ...
constexpr uint32_t STOP_PLAYING_SAMPLES = 0x00400178u, FLUSH_LEVEL_BANKS = 0x00400818u,
                   CLEAR_LAYER_STATE = 0x004053B7u, READ_COUNTER = 0x0040548Fu, INCREMENT_COUNTER = 0x004054B4u,
                   CLEAR_COUNTER = 0x004054C1u, LOAD_DESCRIPTOR24 = 0x00406698u,
                   FIGHTER_OBJECT_CREATE = 0x00409F53u, STORE_GROUND_Y = 0x0040A7D7u,
                   PLAY_SCENE_SOUND = 0x0040C7F7u, SCENE_FIGHTERS_PREPARE = 0x0040C810u,
                   NEXT_ROUND_PREPARE = 0x0040C86Eu, ROUND_RESULT_PREPARE = 0x0040C895u,
                   PLAYERS_IN_GAME = 0x0040C9DEu, SCENE_START_INDEXED = 0x0040CF63u, PLAYER_REMAINING = 0x0040CFB1u,
                   CLEAR_FINISHED_PLAYERS = 0x0040D25Fu, RESET_GAME_PLAYERS = 0x0040D7CCu,
                   SCENE_PREPARE_FOR_FIGHTERS = 0x0040D885u, ROUND_COUNTER_NEXT = 0x0040D911u,
                   COUNT_MATCH_PLAYED = 0x0040DB86u, LADDER_ADVANCE = 0x0040DD4Cu, END_PROCESS_IN_ATTRACT = 0x0040E25Cu,
                   LADDER_RESET = 0x0040E291u, JOIN_ALLOWED = 0x0040ED3Au, JOIN_COUNT_TAKE = 0x0040ED84u,
                   SCORE_TABLE_QUALIFIES = 0x00416029u, SOUND_STOP_ALL = 0x004188CDu,
                   SOUND_REQUEST_CL = 0x00418BC7u, BUILD_OBJECTS_INTO_C = 0x00418CBFu,
                   COMPARE_EAX_EDX = 0x004191E7u, OBJECT_CREATE_50F1BC = 0x004191EEu, OBJECT_SET_XY = 0x0041920Au,
                   DELETE_TAG_3001 = 0x00419216u, FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u,
                   DISPLAY_INSERT_CHAIN_B = 0x00419378u, OBJECT_CHAIN_SET_PALETTE = 0x00419435u,
                   ANIMATED_CHAIN_DELETE = 0x0041948Eu, SCRIPT_STEP = 0x004194E1u,
                   OBJECT_CHAIN_ALIGN_THEN_SCREEN_X = 0x004196FCu, OBJECT_CHAIN_MOVE = 0x00419779u,
                   ANIMATED_CHAIN_ADD = 0x00419BFDu, DISPLAY_RESET = 0x00419C44u,
                   RESET_ROUND_PALETTES = 0x00419CF5u, RESET_ROUND_PROCESSES = 0x00419D04u,
                   KILL_TRANSIENT_PROCESSES = 0x00419D0Eu, PROCESS_RESTART = 0x00419D77u,
                   DISPLAY_INSERT_B = 0x00419D28u, DELETE_OBJECTS_BY_TAG = 0x00419F00u,
                   KILL_PROCESSES_BY_ID = 0x00419F0Au, SCRIPT_SELECT_FOR_KIND = 0x00409CA6u,
                   PROCESS_SLEEP = 0x0041D576u, PROCESS_KILL = 0x0041D626u, PROCESS_CREATE = 0x0041D64Du,
                   RANDOM_RANGE = 0x00427336u, CLEAR_ALL_SCREENS = 0x00427397u,
                   FADE_PALETTES_512328 = 0x00427449u, FADE_PALETTES_51232C = 0x0042745Bu,
                   FORGET_LOADED_SOUNDS = 0x00427ABCu;
// ... through the EBP stack ...
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u, CALL_DESCRIPTOR24 = 0x004066C7u,
                   ROUND_INTRODUCTION = 0x0040CDA1u, RESET_LOSERS_SCORES = 0x0040CFC0u,
                   ROUND_RESULT_SEQUENCE = 0x0040D2A2u, ROUND_START_FLOW = 0x004168AFu,
                   PRE_MATCH_FLOW = 0x004173A7u, OBJECT_FALL_LOOP = 0x00419A1Eu, SCRIPT_RUN = 0x00419595u,
                   SCORE_NAME_ENTRY = 0x0041548Cu;  // jumped to; returns through the EBP stack
// ... and jumped to, never coming back.
constexpr uint32_t SPECIAL_OPPONENT_SEQUENCE_CONTINUE = 0x0040C6F5u, LADDER_COMPLETE_FLOW = 0x0040CA2Eu,
                   GAME_OVER_TO_TITLE = 0x0040CB9Eu, JOIN_WHILE_JOINING = 0x00417348u,
                   PROCESS_EXIT = 0x0041D5D0u;

// Guest data.
constexpr uint32_t ENGINE_TEMP_40 = 0x00524B40u, ENGINE_TEMP_44 = 0x00524B44u, ENGINE_TEMP_48 = 0x00524B48u,
                   ENGINE_TEMP_4C = 0x00524B4Cu, ENGINE_TEMP_50 = 0x00524B50u, SCRIPT_REG = 0x00524B54u,
                   AUX_REG_58 = 0x00524B58u, AUX_REG_5C = 0x00524B5Cu, ENGINE_TEMP_60 = 0x00524B60u;
// The two player records lie 64h apart, and a field has the same offset in both: process +0Ch,
// kind +10h, digits +14h, value +20h. For player 2, 00524C2Ch + 20h = 00524C4Ch.
constexpr uint32_t P1_RECORD = 0x00524BC8u, P2_RECORD = 0x00524C2Cu;
constexpr uint32_t P1_PROCESS = 0x00524BD4u, P2_PROCESS = 0x00524C38u;
constexpr uint32_t P1_KIND = 0x00524BD8u, P2_KIND = 0x00524C3Cu;
constexpr uint32_t P1_DIGITS = 0x00524BDCu, P2_DIGITS = 0x00524C40u;
constexpr uint32_t P1_VALUE_20 = 0x00524BE8u, P2_VALUE_20 = 0x00524C4Cu;
// These two lie outside the 64h spacing of the player records: they are only 2 bytes apart, so
// adding 64h to player 1's address does not give player 2's.
constexpr uint32_t P1_ROUND_WINS = 0x00524C91u, P2_ROUND_WINS = 0x00524C93u;
constexpr uint32_t ROUND_COUNTER = 0x00524CC0u, LADDER_TABLE = 0x00524CC4u, LADDER_POSITION = 0x00524CC8u;
constexpr uint32_t P1_WIN_COUNT = 0x00524CD0u, P2_WIN_COUNT = 0x00524CD4u;
constexpr uint32_t SCENE_SOUND_INDEX = 0x00544470u, GAME_STATE = 0x00544471u, GAME_MODE = 0x00544472u;
constexpr uint32_t TIMER_DIGIT_TENS = 0x00544475u, TIMER_DIGIT_ONES = 0x00544476u;
constexpr uint32_t FLAG_54447B = 0x0054447Bu, DAMAGE_OFF = 0x0054447Cu, KO_FLAG = 0x0054447Du,
                   FINISH_REPORT = 0x0054447Fu, NO_APPEARANCE = 0x00544485u, MOTION_FROZEN = 0x00544489u;
constexpr uint32_t LAYER_VELOCITY_FIRST = 0x00556348u;  // the play layer's vertical velocity
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t START_HANDLERS = 0x00509A18u, START_HANDLERS_BY_PLAYER_STATE = 0x00509AE0u;

// Bit masks within EFLAGS: carry is bit 0, zero is bit 6.
constexpr uint32_t CF = 0x1u, ZF = 0x40u;

struct Call {
  uint32_t address;
  uint32_t return_eip;
  uint32_t regs[8];
};

// Works on the complete flag word, so that changing one flag keeps the others as the flow left
// them.
inline void set_flag(uint32_t flag, bool on) {
  set_eflags((materialize_eflags() & ~flag) | (on ? flag : 0u));
}

class MatchFlowTest : public ::testing::Test {
 protected:
  // Clears the records and halts but not the answers or on_sleep. A test that calls this again for
  // a second case keeps those from the first and must set them itself.
  void SetUp() override {
    harness_reset();
    // String instructions write through ES:EDI, so ES has to select the same memory as DS.
    g_cpu.seg_sel[SEG_ES] = g_cpu.seg_sel[SEG_DS];
    g_cpu.seg_base[SEG_ES] = g_cpu.seg_base[SEG_DS];
    calls.clear();
    sleeps.clear();
    halts.clear();
    harness_plant16(PROCESS + 4, 0x1234);
    harness_plant32(INPUT_DRIVER_IMAGE, INPUT_DATA);
    harness_set_reg(ESI, PROCESS);
    harness_set_reg(EBP, PROCESS + DATA_STACK);
    install_stubs();
  }

  // A recording stand-in. through_ebp: the routine returns through the EBP
  // stack. A jump target (no return at all) ends the run.
  void stub(uint32_t address, std::function<void()> body = {}, bool through_ebp = false) {
    harness_stub(address, [this, address, body, through_ebp] {
      uint32_t* r = g_cpu.regs;
      uint32_t ret;
      if (through_ebp) {
        // Moves the return address from the EBP stack to the ESP stack, so that from here on both
        // kinds of call look alike: the return address is at ESP, where the halt check below may
        // replace it.
        ret = mem_read32(r[EBP]);
        r[EBP] += 4;
        guest_push32(ret);
      } else {
        ret = mem_read32(r[ESP]);
      }
      Call c{address, ret, {}};
      for (int i = 0; i < 8; ++i) c.regs[i] = r[i];
      calls.push_back(c);
      if (body) body();
      // Checked after the body, so the halting call is recorded and its body has run. It also lets
      // a body decide to stop: on_sleep can call halt_at(PROCESS_SLEEP) when its count is 3, and
      // the run ends at that third sleep.
      if (halts.count({address, ret}) || halts.count({address, 0})) mem_write32(r[ESP], HALT);
    });
  }
  void ebp_stub(uint32_t address, std::function<void()> body = {}) { stub(address, std::move(body), true); }
  // A jump leaves no return address, so HALT is pushed for the return to take. The registers are
  // copied first, which makes the recorded ESP the one the flow had at the jump.
  void jump_stub(uint32_t address) {
    harness_stub(address, [this, address] {
      Call c{address, 0, {}};
      for (int i = 0; i < 8; ++i) c.regs[i] = g_cpu.regs[i];
      calls.push_back(c);
      guest_push32(HALT);
    });
  }
  // The run ends at the call of address with that return address (0: any).
  void halt_at(uint32_t address, uint32_t return_eip = 0) { halts.insert({address, return_eip}); }

  // The budget bounds a flow that never gets to HALT, for instance one that loops on sleeps
  // without a halt_at.
  static bool run(uint32_t eip, uint64_t budget = 200000) { return harness_run(eip, HALT, budget); }

  int count(uint32_t address) const {
    int n = 0;
    for (const Call& c : calls) n += c.address == address;
    return n;
  }
  // Searches from the newest call back and gives null if there was none. The pointer goes into
  // calls, so it is invalid once another call is recorded or SetUp clears the list.
  const Call* last(uint32_t address) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->address == address) return &*it;
    return nullptr;
  }
  // Jump targets are included, so a flow that ends in one has it as the last entry.
  std::vector<uint32_t> order() const {
    std::vector<uint32_t> list;
    for (const Call& c : calls) list.push_back(c.address);
    return list;
  }
  // CL of each sound request, in order.
  std::vector<uint32_t> sounds() const {
    std::vector<uint32_t> list;
    for (const Call& c : calls)
      if (c.address == SOUND_REQUEST_CL) list.push_back(c.regs[ECX] & 0xFF);
    return list;
  }

  std::vector<Call> calls;
  std::vector<uint32_t> sleeps;                       // AX of each sleep
  std::function<void(size_t)> on_sleep;               // after each sleep, with the count
  // Address and return address; 0 as the second stands for any caller.
  std::set<std::pair<uint32_t, uint32_t>> halts;
  // Answers.
  int in_game = 0;              // players_in_game: -1 nobody (CF = 1), else EAX
  // Returned in CF, set when joining is allowed. For PLAYERS_IN_GAME a set CF has the opposite
  // sense: nobody is playing.
  bool join_allowed = true;
  bool ladder_carry = false;
  uint32_t ladder_eax = 0;
  uint32_t counter9 = 0;
  uint32_t found_1002 = 0;
  uint32_t random_value = 1;
  std::set<uint32_t> qualifying;                      // win counts that rank
  // A key the test did not set reads as 0.
  std::map<uint32_t, uint32_t> remaining;             // ECX (PlayerRecord +20h) -> value

 private:
  void install_stubs() {
    uint32_t* r = g_cpu.regs;
    // These have no body: they record the call and give no answer, so a flow that reads a result
    // register afterwards finds what was there before.
    for (uint32_t a :
         {STOP_PLAYING_SAMPLES, FLUSH_LEVEL_BANKS, CLEAR_LAYER_STATE, INCREMENT_COUNTER, CLEAR_COUNTER,
          STORE_GROUND_Y, PLAY_SCENE_SOUND, SCENE_FIGHTERS_PREPARE, NEXT_ROUND_PREPARE,
          ROUND_RESULT_PREPARE, SCENE_START_INDEXED, CLEAR_FINISHED_PLAYERS, SCENE_PREPARE_FOR_FIGHTERS,
          ROUND_COUNTER_NEXT, COUNT_MATCH_PLAYED, END_PROCESS_IN_ATTRACT, LADDER_RESET, JOIN_COUNT_TAKE, SOUND_STOP_ALL,
          SOUND_REQUEST_CL, BUILD_OBJECTS_INTO_C, OBJECT_SET_XY, DELETE_TAG_3001, DISPLAY_INSERT_CHAIN_B,
          OBJECT_CHAIN_SET_PALETTE, ANIMATED_CHAIN_DELETE, SCRIPT_STEP, OBJECT_CHAIN_ALIGN_THEN_SCREEN_X,
          OBJECT_CHAIN_MOVE, ANIMATED_CHAIN_ADD, DISPLAY_RESET, RESET_ROUND_PALETTES, RESET_ROUND_PROCESSES,
          KILL_TRANSIENT_PROCESSES, PROCESS_RESTART, DISPLAY_INSERT_B, DELETE_OBJECTS_BY_TAG,
          KILL_PROCESSES_BY_ID, SCRIPT_SELECT_FOR_KIND, PROCESS_KILL, CLEAR_ALL_SCREENS, FADE_PALETTES_512328,
          FADE_PALETTES_51232C, FORGET_LOADED_SOUNDS})
      stub(a);
    for (uint32_t a : {CALL_ON_EBP_STACK, CALL_DESCRIPTOR24, ROUND_INTRODUCTION, RESET_LOSERS_SCORES,
                       ROUND_RESULT_SEQUENCE, ROUND_START_FLOW, PRE_MATCH_FLOW, OBJECT_FALL_LOOP, SCRIPT_RUN,
                       SCORE_NAME_ENTRY})
      ebp_stub(a);
    for (uint32_t a : {SPECIAL_OPPONENT_SEQUENCE_CONTINUE, LADDER_COMPLETE_FLOW, GAME_OVER_TO_TITLE,
                       JOIN_WHILE_JOINING, PROCESS_EXIT})
      jump_stub(a);
    // Returns at once, so no guest time passes. The length is noted before on_sleep runs, so its
    // count starts at 1.
    stub(PROCESS_SLEEP, [this, r] {
      sleeps.push_back(r[EAX] & 0xFFFF);
      if (on_sleep) on_sleep(sleeps.size());
    });
    stub(PROCESS_CREATE, [r] { r[EAX] = NEW_RECORD; });
    // The descriptor's routine, which call_on_ebp_stack runs after it.
    stub(LOAD_DESCRIPTOR24, [r] { r[EBX] = mem_read32(r[EDI] + 0x10); });
    stub(OBJECT_CREATE_50F1BC, [r] { r[EDI] = OBJECT; });
    stub(FIGHTER_OBJECT_CREATE, [r] { r[EDI] = OBJECT; });
    stub(PLAYERS_IN_GAME, [this, r] {
      if (in_game < 0) {
        // EAX keeps the caller's value here, so only CF tells that nobody is in the game.
        set_flag(CF, true);
      } else {
        r[EAX] = static_cast<uint32_t>(in_game);
        set_flag(CF, false);
      }
    });
    stub(JOIN_ALLOWED, [this] { set_flag(CF, join_allowed); });
    stub(LADDER_ADVANCE, [this, r] {
      r[EAX] = ladder_eax;
      set_flag(CF, ladder_carry);
    });
    // Only counter 9 has an answer. Another index gives DEADh, a value that shows up if the flow
    // uses it.
    stub(READ_COUNTER, [this, r] { r[EBX] = r[EAX] == 9 ? counter9 : 0xDEAD; });
    // Zero means not found, and it is the answer for each id other than 1002h.
    stub(FIND_PROCESS_BY_ID_KEEP_EBX, [this, r] { r[EAX] = r[EAX] == 0x1002 ? found_1002 : 0; });
    stub(RANDOM_RANGE, [this, r] { r[EAX] = random_value; });
    stub(SCORE_TABLE_QUALIFIES, [this, r] { set_flag(CF, qualifying.count(r[EAX]) != 0); });
    // ZF is set if either EAX or EBX equals EDX: with EAX 3, EBX 5 and EDX 5 it is set, with EDX 4
    // it is clear.
    stub(COMPARE_EAX_EDX, [r] { set_flag(ZF, r[EAX] == r[EDX] || r[EBX] == r[EDX]); });
    stub(PLAYER_REMAINING, [this, r] { r[EAX] = remaining[r[ECX]]; });
    // Writes guest memory because the flow may read it back afterwards. Only the first dword of
    // each player record and the mode byte become 0; the other record fields keep what the test
    // planted.
    stub(RESET_GAME_PLAYERS, [] {
      mem_write32(P1_RECORD, 0);
      mem_write32(P2_RECORD, 0);
      mem_write8(GAME_MODE, 0);
    });
  }
};

}  // namespace match_flow
