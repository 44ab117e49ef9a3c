// Set-up of the computer opponent tests (units 5 and 6), over the fighter
// fixture: the routines of units 5 and 6 run for real, and the services they
// call answer from test-controlled values. end_at() makes a jump target the
// end of a run.
#pragma once

#include "tests/translated/fighter_fixture.h"

#include <map>
#include <vector>

namespace fighter {

// Routines of units 5 and 6.
constexpr uint32_t AI_FIGHTER_START = 0x00407CDFu, AI_FIGHTER_LOOP = 0x00407D0Cu,
                   AI_WAIT_WHILE_OPPONENT_AIRBORNE = 0x00407EB3u, AI_CLOSE_ATTACK = 0x00407EF5u,
                   AI_SPECIAL_MOVE_BY_KIND = 0x00407F3Du, AI_RANDOM_MOVE = 0x00407F5Eu,
                   AI_ATTACK_SEQUENCE_39H_LEVEL = 0x00407FAEu, AI_WALK_TO_DISTANCE = 0x00408067u,
                   AI_THROW_DISTANCE_FOR_LEVEL = 0x00408108u, AI_INIT_PROCESS = 0x0040817Au,
                   AI_RUSH_CHECK = 0x004081BFu, AI_RUSH_THROW_HOOK = 0x004081DAu, AI_RUSH = 0x004081F8u,
                   AI_ATTACK_SEQUENCE = 0x00408250u, AI_CROUCH_ATTACK_SEQUENCE = 0x004083C8u;
constexpr uint32_t AI_STAND_UP = 0x00408516u, AI_TRY_THROW = 0x0040852Au, AI_BACK_OFF_AFTER_CHANCE = 0x0040855Cu,
                   AI_GATED_CHANCE = 0x00408652u, AI_KIND_MOVE_A = 0x004086B8u, AI_KIND_MOVE = 0x004086C4u,
                   AI_WALK_AWAY_DISTANCE = 0x004086FAu, AI_RESTART_SCRIPT16 = 0x00408778u,
                   AI_THROW = 0x00408803u, AI_REACTION_DISPATCH = 0x0040882Eu, AI_REACTION_RETURN = 0x0040888Fu,
                   WAIT_FOR_OPPONENT_DESCENT = 0x00408DA3u, OPPONENT_LANDING_X = 0x00408E08u,
                   OPPONENT_X_VELOCITY = 0x00409077u, WORDS_58_LIMIT = 0x00409168u, WORDS_58_COUNT = 0x00409188u,
                   FIGHTER_PLAY_BLOCK_SCRIPT = 0x00409291u, AI_JUMP_STRAIGHT_THEN_SCRIPT6 = 0x00409379u,
                   AI_ABORT_WHEN_NEAR_NOT_106H = 0x004093C4u, AI_SCRIPT7_THEN_FOLLOW_UP = 0x004097C6u,
                   AI_SCRIPT8_ACTION_301H = 0x00409844u, AI_SCRIPT10_THEN_MAIN = 0x00409872u,
                   AI_JUMP_TOWARD_OPPONENT = 0x00409901u, AI_ABORT_WHEN_NEAR_66H = 0x0040999Fu,
                   WAIT_WHILE_PROCESSES = 0x00409A32u, FIGHTER_RESET_STATE = 0x00409B1Eu,
                   OPPONENT_ACTION_WORD = 0x00409B2Au, OPPONENT_MOVING_TOWARD = 0x00409B5Eu;
// Routines of other units the computer opponent calls.
constexpr uint32_t FIGHTER_PLAY_SCRIPT13 = 0x0040A470u, FIGHTER_PLAY_SCRIPT7 = 0x0040A221u,
                   FIGHTER_PLAY_SCRIPT10_WITH_SOUND = 0x0040A287u, FIGHTER_PLAY_SCRIPT16 = 0x0040A740u,
                   FIGHTER_MOVE_010E_AIRBORNE = 0x0040ACC4u, FIGHTER_THROW_BODY = 0x0040AE62u,
                   FIGHTER_ATTACK_SCRIPT28H = 0x0040B39Au, FIGHTER_JUMP_STRAIGHT = 0x0040A0B2u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u, OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu,
                   PROCESS_FIND = 0x0041D6DFu, PLAYER_WORDS_58 = 0x0041DDB6u, RANDOM_CHANCE = 0x00427353u,
                   SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t AI_FLAG_40_ROUTINE = 0x0040FCB2u, AI_FLAG_80_ROUTINE = 0x004115B0u;
constexpr uint32_t REACTION_TABLE = 0x00509690u, MOVE_INPUT_SNAPSHOT = 0x00524D14u;
constexpr uint32_t HISTORY_WORDS = 0x00605000u;  // the six words of player_words_58

class AiTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    for (uint32_t a : {AI_FIGHTER_MAIN, RANDOM_CHANCE_BY_LEVEL, OPPONENT_ACTION_IN_113_302_201}) harness_unstub(a);
    uint32_t* r = g_cpu.regs;
    for (uint32_t a : {OBJECT_FACES_OPPONENT, OPPONENT_IS_AIRBORNE, AI_MOVE_CHECK_DISTANCE, AI_THROW_CHECK,
                       OBJECT_KIND_IS, ATTACK_CHECK_HIT, OPPONENT_IS_BLOCKING, RANDOM_CHANCE})
      stub(a, [this, a] { answer(a); });
    for (uint32_t a : {OBJECT_STOP, MODE_DISPATCH, SET_WALK_VELOCITY_AWAY, SET_WALK_VELOCITY_TOWARD,
                       OBJECT_CHAIN_FACE_OPPONENT, KIND_ATTACK_DESCRIPTOR, SOUND_EFFECT_PLAYER})
      stub(a);
    for (uint32_t a : {SCRIPT_RUN_THEN_CLEAR_ACTION, FIGHTER_PLAY_SCRIPT7, FIGHTER_PLAY_SCRIPT10_WITH_SOUND,
                       FIGHTER_PLAY_SCRIPT16, FIGHTER_MOVE_010E_AIRBORNE, FIGHTER_THROW_BODY, FIGHTER_ATTACK_SCRIPT28H,
                       FIGHTER_JUMP_STRAIGHT})
      ebp_stub(a);
    ebp_stub(FIGHTER_PLAY_SCRIPT13, [this] { answer(FIGHTER_PLAY_SCRIPT13); });
    stub(OPPONENT_DISTANCE_X, [this, r] {
      r[ECX] = distances.empty() ? distance : distances.front();
      if (!distances.empty()) distances.erase(distances.begin());
    });
    stub(PLAYER_WORDS_58, [r] { r[EAX] = HISTORY_WORDS; });
    stub(PROCESS_FIND, [r] {
      r[EAX] = 0;
      set_eflags((materialize_eflags() & ~0x41u) | ZF);
    });
    harness_plant32(LEVEL_INDEX, 0);
  }

  // CF answers of the stubbed tests: a queue first, then the standing value.
  void answer(uint32_t address) {
    bool cf = cf_answer[address];
    auto q = cf_queue.find(address);
    if (q != cf_queue.end() && !q->second.empty()) {
      cf = q->second.front();
      q->second.erase(q->second.begin());
    }
    set_eflags((materialize_eflags() & ~1u) | (cf ? 1u : 0u));
  }

  // A jump target that ends the run (recorded like a call).
  void end_at(uint32_t address) {
    harness_stub(address, [this, address] {
      Call c{address, 0, {}};
      for (int i = 0; i < 8; ++i) c.regs[i] = g_cpu.regs[i];
      calls.push_back(c);
      guest_push32(FIGHTER_HALT);
    });
  }

  // Runs a routine called through the EBP stack, until FIGHTER_HALT.
  bool ebp_call(uint32_t address, uint64_t budget = 20000) {
    g_cpu.regs[EBP] -= 4;
    mem_write32(g_cpu.regs[EBP], FIGHTER_HALT);
    return run(address, FIGHTER_HALT, budget);
  }

  // Each sleep recorded since the calls were last cleared was of one tick.
  bool one_tick_sleeps() const {
    for (const Call& c : calls)
      if (c.address == PROCESS_SLEEP && (c.regs[EAX] & 0xFFFFu) != 1u) return false;
    return true;
  }

  // Ten per-level words at table.
  static void plant_level_table(uint32_t table, std::vector<int16_t> words) {
    for (size_t i = 0; i < words.size(); ++i)
      harness_plant16(table + static_cast<uint32_t>(2 * i), static_cast<uint16_t>(words[i]));
  }
  static void plant_level_word(uint32_t table, int16_t word) {
    for (uint32_t i = 0; i < 10; ++i) harness_plant16(table + 2 * i, static_cast<uint16_t>(word));
  }
  // word for the level in play (level_index), `others` for the nine other levels: a
  // routine that reads another level's word, or another table, gets `others`.
  static void plant_this_level_word(uint32_t table, int16_t word, int16_t others = 0) {
    const uint32_t level = mem_read32(LEVEL_INDEX);
    for (uint32_t i = 0; i < 10; ++i)
      harness_plant16(table + 2 * i, static_cast<uint16_t>(i == level ? word : others));
  }

  std::map<uint32_t, bool> cf_answer;
  std::map<uint32_t, std::vector<bool>> cf_queue;
  uint32_t distance = 200;
  std::vector<uint32_t> distances;
};

}  // namespace fighter
