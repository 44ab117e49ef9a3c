// Shared set-up of the fighter tests (units 7 and 8): two fighter processes
// with their objects and PlayerRecords, per-kind script tables, the input
// driver's words, and every routine of other units that the fighter code
// reaches stubbed with a recording host function. A stub may stop the run:
// when the call's return address (ESP stack, or EBP stack for the routines
// called through it) is one the test waits for, the stub returns to
// FIGHTER_HALT instead, and run() ends there.
#pragma once

#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace fighter {

// Guest records of the fixture (outside the game's data object).
constexpr uint32_t P1_PROCESS = 0x00600000u;
constexpr uint32_t P2_PROCESS = 0x00600200u;
constexpr uint32_t P1_OBJECT = 0x00601000u;
constexpr uint32_t P2_OBJECT = 0x00601100u;
constexpr uint32_t INPUT_DATA = 0x00602000u;
constexpr uint32_t SCRIPT_TABLES = 0x00603000u;   // per kind, 0x400 apart
constexpr uint32_t SCRIPTS = 0x00610000u;         // script n of kind k: + k*0x1000 + n*0x10
constexpr uint32_t FIGHTER_HALT = 0x00390F00u;    // in no unit
constexpr uint32_t PROCESS_DATA_STACK = 0xACu;
constexpr uint32_t KINDS = 9;  // the per-kind tables of the game data lie 36 bytes apart

// Game data the fighter code reads or writes.
constexpr uint32_t ENGINE_TEMP_40 = 0x00524B40u, ENGINE_TEMP_44 = 0x00524B44u, ENGINE_TEMP_48 = 0x00524B48u,
                   ENGINE_TEMP_4C = 0x00524B4Cu, ENGINE_TEMP_50 = 0x00524B50u;
constexpr uint32_t SCRIPT_REG = 0x00524B54u, AUX_REG_58 = 0x00524B58u, AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t HIT_SCORE_VALUE = 0x00524B64u, HIT_LOW_BLOCK = 0x00524B68u, HIT_WAS_BLOCKED = 0x00524B6Cu;
constexpr uint32_t RANDOM_STATE = 0x00524BA0u;
constexpr uint32_t P1_RECORD = 0x00524BC8u, P2_RECORD = 0x00524C2Cu;
constexpr uint32_t P1_RECORD_OBJECT = 0x00524BCCu, P2_RECORD_OBJECT = 0x00524C30u;
constexpr uint32_t P1_MOVE_TABLE = 0x00524BD0u, P2_MOVE_TABLE = 0x00524C34u;
constexpr uint32_t P1_RECORD_PROCESS = 0x00524BD4u, P2_RECORD_PROCESS = 0x00524C38u;
constexpr uint32_t P1_WALK_VELOCITY = 0x00524BE4u, P2_WALK_VELOCITY = 0x00524C48u;
constexpr uint32_t LEVEL_INDEX = 0x00524CBCu;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t GAME_STATE = 0x00544471u, GAME_MODE = 0x00544472u;
constexpr uint32_t DAMAGE_OFF = 0x0054447Cu, KO_FLAG = 0x0054447Du;
constexpr uint32_t STAND_ENABLED = 0x00544480u, KIND4_FLAG_ALLOWED = 0x00544485u, LOW_HEALTH_SIDE = 0x00544487u;
constexpr uint32_t KIND_SCRIPT_TABLES = 0x00509914u, KIND_STANCE_DELAY = 0x00509938u,
                   KIND_IMAGE_LISTS = 0x00509944u, KIND_TURN_DELAY = 0x00509968u;
constexpr uint32_t MOVE_TABLE_A = 0x00509974u, MOVE_TABLE_B = 0x005099B0u, MOVE_TABLE_STRAIGHT_JUMP = 0x005099C4u,
                   MOVE_TABLE_DIAGONAL_JUMP = 0x00509988u;
constexpr uint32_t DAMAGE_TABLE = 0x005099D8u, KIND_DESCRIPTOR_TABLES = 0x005099E8u, MODE_ROUTINES = 0x00509A0Cu;
constexpr uint32_t BLOCK_REACTION_ROUTINES = 0x00510B2Au, HIT_REACTION_ROUTINES = 0x00510B4Au;

// Routines of units 7 and 8.
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t PLAYER1_FIGHTER_PROCESS = 0x00409CF2u;
constexpr uint32_t PLAYER_INPUT_LOOP = 0x00409D84u;
constexpr uint32_t PLAYER1_FIGHTER_CREATE = 0x00409E22u, PLAYER2_FIGHTER_CREATE = 0x00409E93u;
constexpr uint32_t FIGHTER_OBJECT_CREATE = 0x00409F53u, FIGHTER_OBJECT_CREATE_KIND2 = 0x0040A004u;
constexpr uint32_t FIGHTER_JUMP = 0x0040A04Cu, FIGHTER_CROUCH = 0x0040A114u;
constexpr uint32_t FIGHTER_WALK_LEFT = 0x0040A49Du, FIGHTER_WALK_RIGHT = 0x0040A4BAu;
constexpr uint32_t JUMP_LANDING_HOOK = 0x0040A6BCu, FIGHTER_BLOCK = 0x0040A854u;
constexpr uint32_t LEVEL_TABLE_WORD = 0x00409C26u, KIND_TABLE_BYTE = 0x00409C82u, KIND_TABLE_WORD = 0x00409C8Au,
                   KIND_TABLE_DWORD = 0x00409C92u, KIND_TABLE_CALL = 0x00409C99u,
                   SCRIPT_SELECT_FOR_KIND = 0x00409CA6u, FIGHTER_START_STANCE = 0x00409CBEu,
                   RANDOM_TABLE_JUMP = 0x00409C3Au, KIND_TABLE_JUMP = 0x00409C33u;
constexpr uint32_t AI_MOVE_CHECK_DISTANCE = 0x00409BABu, AI_THROW_CHECK = 0x00409BF3u;
constexpr uint32_t OPPONENT_STOP = 0x0040A70Cu, OBJECT_STOP = 0x0040A717u, PLAYER_SET_WALK_VELOCITY = 0x0040A71Eu;
constexpr uint32_t STORE_GROUND_Y = 0x0040A7D7u, READ_DIRECTION_BITS = 0x0040A80Au, BLOCK_BUTTON_HELD = 0x0040A822u,
                   OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t ATTACK_CHECK_HIT = 0x0040B591u, APPLY_DAMAGE_TO_SIDE = 0x0040B7D4u,
                   KIND_ATTACK_DESCRIPTOR = 0x0040B89Au, APPLY_DAMAGE = 0x0040B93Fu,
                   FIGHTER_PREPARE_AND_PLAY = 0x0040B971u, OPPONENT_IS_BLOCKING = 0x0040BA17u;
constexpr uint32_t MODE_DISPATCH = 0x0040B8A8u, SET_WALK_VELOCITY_AWAY = 0x0040B8BCu,
                   SET_WALK_VELOCITY_TOWARD = 0x0040B8CEu, PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu,
                   PLAYER_SET_MOVE_TABLE = 0x0040B8F7u, FIGHTER_DRAW_IN_FRONT = 0x0040B90Du,
                   HOLDING_AWAY = 0x0040B9BFu, HOLDING_TOWARD = 0x0040B9EBu, OPPONENT_IS_AIRBORNE = 0x0040BAA8u,
                   FIGHTER_IS_AIRBORNE = 0x0040BAC6u, OBJECT_FACES_OPPONENT = 0x0040BAE7u,
                   OBJECT_KIND_IS = 0x0040BB15u;

// Routines of other units.
constexpr uint32_t AI_FIGHTER_MAIN = 0x00407CE4u;
constexpr uint32_t RANDOM_CHANCE_BY_LEVEL = 0x004099C6u;
constexpr uint32_t OPPONENT_ACTION_IN_113_302_201 = 0x00409B7Bu;
constexpr uint32_t FIGHTER_CAN_THROW = 0x0040ADFCu;
constexpr uint32_t FIGHTER_FLAG_40_ROUTINE = 0x0040FCB2u;
constexpr uint32_t OBJECT_ANCHOR_POINT = 0x0041142Cu;
constexpr uint32_t LOW_HEALTH_PROCESS = 0x00413299u;
constexpr uint32_t KIND7_FIGHTER_ROUTINE = 0x00413677u;
constexpr uint32_t OBJECT_CHAIN_UPDATE_IMAGES = 0x004167C0u;
constexpr uint32_t KIND_JUMP_50EEC0 = 0x00418890u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t IDLE_UNTIL_FLAG_544480 = 0x00418FE8u;
constexpr uint32_t OBJECT_CHAIN_APPLY_411053 = 0x004192B5u;
constexpr uint32_t SCORE_ADD = 0x004192D3u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_SET_TAG = 0x0041945Eu;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_THEN_SCREEN_X = 0x004196FCu;
constexpr uint32_t OBJECT_CHAIN_BOTTOM_TO_FLOOR = 0x00419740u;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t OBJECT_CHAIN_TOP = 0x0041993Cu;
constexpr uint32_t OBJECT_CHAIN_BOTTOM = 0x00419964u;
constexpr uint32_t OBJECT_CHAIN_LEFT = 0x004199A1u;
constexpr uint32_t OBJECT_CHAIN_RIGHT = 0x004199DBu;
constexpr uint32_t OBJECT_HEIGHT_ABOVE_FLOOR = 0x00419A0Eu;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t PLAYER_MARGIN = 0x00419AE7u;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t PROCESS_RESET_POSE = 0x00419C0Cu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t OBJECT_ANCHOR_XY_SECOND = 0x00419CA4u;
constexpr uint32_t OBJECT_ANCHOR_XY_OF = 0x00419CB2u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t FIND_PROCESS_BY_ID = 0x00419F39u;
constexpr uint32_t FIGHTER_STOP_AND_FACE = 0x0041D468u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t SPRITE_CLEAR_VELOCITY = 0x004273E5u;
constexpr uint32_t KIND2_COMPANION_PROCESS = 0x00427784u;

constexpr uint32_t CF = 0x1u, ZF = 0x40u, SF = 0x80u;

inline uint32_t script_address(uint32_t kind, uint32_t n) { return SCRIPTS + kind * 0x1000u + n * 0x10u; }
// Input words are active low: the bits given are held.
inline uint32_t held(uint32_t bits) { return ~bits & 0xFFFFu; }

struct Call {
  uint32_t address;
  uint32_t return_eip;
  uint32_t regs[8];
};

class FighterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    calls.clear();
    halts.clear();
    sleeps = 0;
    // Two fighter processes facing each other; side 1 is driven by input.
    setup_process(P1_PROCESS, 1, P1_OBJECT, P2_OBJECT, P2_PROCESS);
    setup_process(P2_PROCESS, 2, P2_OBJECT, P1_OBJECT, P1_PROCESS);
    harness_plant32(P1_RECORD_OBJECT, P1_OBJECT);
    harness_plant32(P2_RECORD_OBJECT, P2_OBJECT);
    harness_plant32(P1_OBJECT + 0x48, 0);
    harness_plant32(P2_OBJECT + 0x48, 0);
    harness_plant32(INPUT_DRIVER_IMAGE, INPUT_DATA);
    harness_plant32(INPUT_DATA + 0x10, 0xFFFFFFFFu);  // nothing held
    harness_plant32(INPUT_DATA + 0x18, 1000);         // request count
    for (uint32_t kind = 0; kind < KINDS; ++kind) {
      harness_plant32(KIND_SCRIPT_TABLES + kind * 4, SCRIPT_TABLES + kind * 0x400u);
      for (uint32_t n = 0; n < 0x100; ++n) harness_plant32(SCRIPT_TABLES + kind * 0x400u + n * 4, script_address(kind, n));
      harness_plant8(KIND_STANCE_DELAY + kind, static_cast<uint8_t>(0x20 + kind));
      harness_plant8(KIND_TURN_DELAY + kind, static_cast<uint8_t>(0x30 + kind));
    }
    harness_plant8(STAND_ENABLED, 1);
    // The engine registers hold what the process last left there: a script
    // pointer, an address; a routine that sets one sets it in full.
    harness_plant32(SCRIPT_REG, 0x00617FF0u);
    harness_plant32(AUX_REG_58, 0x00617FF4u);
    harness_plant32(AUX_REG_5C, 0x00617FF8u);
    // So do the engine temps: addresses, a per-tick routine.
    harness_plant32(ENGINE_TEMP_40, 0x00617FE0u);
    harness_plant32(ENGINE_TEMP_44, 0x00617FE4u);
    harness_plant32(ENGINE_TEMP_48, 0x00617FE8u);
    harness_plant32(ENGINE_TEMP_4C, 0x0040A6BCu);
    harness_plant32(ENGINE_TEMP_50, 0x00617FECu);
    anchors[P1_OBJECT] = {100, 150};
    anchors[P2_OBJECT] = {200, 150};
    install_default_stubs();
    use_process(P1_PROCESS, P1_OBJECT);
  }

  static void setup_process(uint32_t process, uint16_t id, uint32_t object, uint32_t opponent,
                            uint32_t opponent_process) {
    harness_plant16(process + 0x04, id);
    harness_plant32(process + 0x2C, opponent);
    harness_plant32(process + 0x30, opponent_process);
    harness_plant16(process + 0x42, 150);  // ground y
    harness_plant32(process + 0x24, INPUT_DATA + 0x10 + (id == 1 ? 0 : 2));
    harness_plant32(process + 0x28, INPUT_DATA + 0x10 + (id == 1 ? 0 : 2));
    (void)object;
  }

  // ESI, EDI and an empty EBP stack for the process.
  static void use_process(uint32_t process, uint32_t object) {
    harness_set_reg(ESI, process);
    harness_set_reg(EDI, object);
    harness_set_reg(EBP, process + PROCESS_DATA_STACK);
  }

  // Player input: the low word for player 1, the high word for player 2.
  static void hold(uint32_t p1_bits, uint32_t p2_bits = 0) {
    harness_plant32(INPUT_DATA + 0x10, held(p1_bits) | (held(p2_bits) << 16));
  }

  // A recording stub; the body may change registers and memory.
  void stub(uint32_t address, std::function<void()> body = {}) { stub_kind(address, std::move(body), false); }
  // A recording stub for a routine of no unit that stands for one with this contract.
  void stub(uint32_t address, std::function<void()> body, StubContract contract) {
    stub_kind(address, std::move(body), false, &contract);
  }
  // A stub for a routine called through the EBP stack.
  void ebp_stub(uint32_t address, std::function<void()> body = {}) { stub_kind(address, std::move(body), true); }

  // The run ends when the routine at address is called with that return address.
  void halt_at(uint32_t address, uint32_t return_eip) { halts.insert({address, return_eip}); }

  // Runs from eip until FIGHTER_HALT (or another EIP).
  static bool run(uint32_t eip, uint32_t until = FIGHTER_HALT, uint64_t budget = 20000) {
    return harness_run(eip, until, budget);
  }
  // Calls a routine (RET-returning) with the sentinel return address.
  static bool call(uint32_t address, uint64_t budget = 20000) { return harness_call(address, budget); }

  static bool carry() { return (harness_flags() & CF) != 0; }

  int count_calls(uint32_t address) const {
    int n = 0;
    for (const Call& c : calls) n += c.address == address;
    return n;
  }
  const Call* last_call(uint32_t address) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->address == address) return &*it;
    return nullptr;
  }
  // The called addresses, in order, of those in `watched`.
  std::vector<uint32_t> sequence(const std::vector<uint32_t>& watched) const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      for (uint32_t w : watched)
        if (c.address == w) out.push_back(c.address);
    return out;
  }

  std::vector<Call> calls;
  std::set<std::pair<uint32_t, uint32_t>> halts;
  std::map<uint32_t, std::pair<int32_t, int32_t>> anchors;  // object -> anchor x, y
  int sleeps = 0;
  std::function<void(int)> on_sleep;  // after each sleep, with the count
  bool left_of_opponent = true;       // answer of object_left_of_opponent
  // A fixture that tests fighter_can_throw itself answers false.
  virtual bool stubs_can_throw() const { return true; }

 private:
  void stub_kind(uint32_t address, std::function<void()> body, bool through_ebp,
                 const StubContract* contract = nullptr) {
    auto recording = [this, address, body, through_ebp] {
      uint32_t* r = g_cpu.regs;
      uint32_t ret;
      if (through_ebp) {
        ret = mem_read32(r[EBP]);
        r[EBP] += 4;
        guest_push32(ret);  // the harness returns like a RET
      } else {
        ret = mem_read32(r[ESP]);
      }
      Call c{address, ret, {}};
      for (int i = 0; i < 8; ++i) c.regs[i] = r[i];
      calls.push_back(c);
      if (body) body();
      if (halts.count({address, ret})) mem_write32(r[ESP], FIGHTER_HALT);
    };
    if (contract != nullptr)
      harness_stub(address, recording, *contract);
    else
      harness_stub(address, recording);
  }

  static void set_cf(bool cf) { set_eflags((materialize_eflags() & ~1u) | (cf ? 1u : 0u)); }

  void install_default_stubs() {
    uint32_t* r = g_cpu.regs;
    if (stubs_can_throw()) stub(FIGHTER_CAN_THROW);
    for (uint32_t a : {AI_FIGHTER_MAIN, RANDOM_CHANCE_BY_LEVEL, FIGHTER_FLAG_40_ROUTINE,
                       KIND7_FIGHTER_ROUTINE, OBJECT_CHAIN_UPDATE_IMAGES, KIND_JUMP_50EEC0, SOUND_EFFECT,
                       OBJECT_CHAIN_APPLY_411053, SCORE_ADD, DISPLAY_INSERT_CHAIN_B, OBJECT_CHAIN_FLIP,
                       RESTORE_KIND_PALETTE, OBJECT_CHAIN_SET_TAG, SCRIPT_STEP, SCRIPT_SET_DELAY,
                       OBJECT_CHAIN_ALIGN_THEN_SCREEN_X, OBJECT_CHAIN_MOVE, OBJECT_CHAIN_SET_PRIORITY,
                       OBJECT_CHAIN_ALIGN_TO, OBJECT_CHAIN_BOTTOM_TO_FLOOR, SCRIPT_TICK, ANIMATED_CHAIN_ADD,
                       PROCESS_RESET_POSE, PROCESS_RESTART, FIGHTER_STOP_AND_FACE, SPRITE_CLEAR_VELOCITY,
                       OBJECT_CHAIN_CREATE, OBJECT_CHAIN_TOP, OBJECT_CHAIN_BOTTOM, OBJECT_CHAIN_LEFT, OBJECT_CHAIN_RIGHT})
      stub(a);
    for (uint32_t a : {IDLE_UNTIL_FLAG_544480, SCRIPT_RUN, SCRIPT_RUN_WITH_ACTION, OBJECT_FALL_LOOP}) ebp_stub(a);
    stub(PROCESS_SLEEP, [this] {
      ++sleeps;
      if (on_sleep) on_sleep(sleeps);
    });
    stub(OBJECT_LEFT_OF_OPPONENT, [this] { set_cf(left_of_opponent); });
    stub(OPPONENT_ACTION_IN_113_302_201, [] { set_cf(false); });
    stub(OBJECT_ANCHOR_XY, [this, r] {
      r[ECX] = static_cast<uint32_t>(anchors[r[EDI]].first);
      r[EDX] = static_cast<uint32_t>(anchors[r[EDI]].second);
    });
    stub(OBJECT_ANCHOR_XY_OF, [this, r] {
      r[ECX] = static_cast<uint32_t>(anchors[r[EAX]].first);
      r[EDX] = static_cast<uint32_t>(anchors[r[EAX]].second);
    });
    stub(OBJECT_ANCHOR_XY_SECOND, [this, r] {
      const uint32_t object = mem_read32(AUX_REG_58);
      r[ECX] = static_cast<uint32_t>(anchors[object].first);
      r[EDX] = static_cast<uint32_t>(anchors[object].second);
    });
    stub(OBJECT_ANCHOR_POINT, [this, r] {
      r[EDX] = static_cast<uint32_t>(anchors[r[EDI]].second) << 16;
    });
    stub(OBJECT_HEIGHT_ABOVE_FLOOR, [r] { r[EAX] = 0; });
    stub(FIND_PROCESS_BY_ID, [r] { r[EAX] = 0; });
    stub(PROCESS_CREATE, [r] { r[EAX] = 0x00604000u; });
    stub(PLAYER_MARGIN, [r] { r[EAX] = 100; });
    stub(RANDOM_RANGE, [r] { r[EAX] = 1; });
  }
};

}  // namespace fighter
