// Set-up of the shape-shifter tests (units 12 and 13) over the computer
// opponent fixture: player 1's fighter is the shape-shifter; the routines of
// units 12 and 13 run for real, unit 5-8 helpers that only read records run
// for real, and everything else answers from test-controlled values and
// records its calls. random_range answers from a queue (then 1), random_chance
// from the fixture's CF answers; both record the value they were given.
#pragma once

#include "tests/translated/ai_fixture.h"

#include <deque>
#include <map>
#include <vector>

namespace shapeshifter {

using namespace fighter;

// Unit 12.
constexpr uint32_t SHAPESHIFTER_START = 0x004114A8u, SHAPESHIFTER_WAIT = 0x004114E1u,
                   SHAPESHIFTER_BACK_OFF = 0x0041153Fu, SHAPESHIFTER_AI = 0x004115B0u,
                   SHAPESHIFTER_KIND8_DECIDE = 0x00411608u, SHAPESHIFTER_BECOME_KIND7 = 0x00411728u,
                   SHAPESHIFTER_RANDOM_MORPH = 0x004116FDu, SHAPESHIFTER_REACT = 0x0041177Bu,
                   REACTION_KIND2_IDLE = 0x00411BC7u, SHAPESHIFTER_EDGE_CHECK = 0x00411C85u,
                   SHAPESHIFTER_AFTER_MORPH_BACK = 0x00411E8Au;
// Unit 13.
constexpr uint32_t AI_BACK_OFF_AND_DECIDE = 0x00411EF0u, AFTER_MORPH_BACK_FAR = 0x00411F1Eu,
                   AI_DECIDE_CHANCE = 0x00411F23u, FIGHTER_BECOME_RANDOM_KIND = 0x00411F70u,
                   FIGHTER_BECOME_KIND = 0x00411F8Fu, FIGHTER_CHANGE_KIND_RANDOM = 0x00411FB8u,
                   FIGHTER_MORPH_TO_KIND = 0x00411FD7u, FIGHTER_MORPH_BACK_TO_KIND8 = 0x00412055u,
                   WALK_DISTANCE_FROM_HERE = 0x004121A6u, WALK_UNTIL_OPPONENT_NEAR = 0x004121C9u,
                   TEST_OPPONENT_NEAR = 0x00412250u, TEST_WALKED_DISTANCE = 0x00412261u,
                   WALK_TOWARD_UNTIL_NEAR = 0x00412284u, FIGHTER_SLIDE_TO_STOP = 0x00412304u,
                   FIGHTER_STAND_TICKS = 0x00412344u, REACTION_AIR_HIT = 0x0041236Bu,
                   SHAPESHIFTER_HIT_REACTION = 0x00412479u, FIGHTER_CLEARLY_AIRBORNE = 0x004126B1u,
                   OPPONENT_FARTHER_THAN = 0x004126DCu;
// Other units.
constexpr uint32_t SLOT_BANK_BASE = 0x00401DD4u, AI_JUMP_AWAY = 0x0040860Du,
                   KIND7_BEHAVIOUR_LOOP = 0x00413677u, KIND7_BEHAVIOUR_RESUME = 0x0041368Eu,
                   KIND7_HOLD_THROW = 0x00414000u, SOUND_REQUEST_CL = 0x00418BC7u,
                   OPPONENT_NEAR_SCREEN_EDGE = 0x0041902Eu, OBJECT_CHAIN_SET_PALETTE_MARKED = 0x004193D6u,
                   OBJECT_CHAIN_TO_GROUND = 0x004198E7u, PLAYER_BYTE_C91_OPPONENT = 0x00419B64u,
                   FIGHTER_ACTION_0309 = 0x0041D10Au, RESTART_OPPONENT_PROCESS = 0x0041D99Du,
                   FIGHTER_ACTION_0503 = 0x0041DD0Eu, CHECK_NEAR_SCREEN_EDGE = 0x0041EFB0u,
                   KNOCKDOWN_FALL = 0x0041F8F8u;
// Guest data and variables.
constexpr uint32_t REACTION_TABLE_12 = 0x0050BBBEu, REACTION_RETURN = 0x00524B7Cu,
                   STAGE_LEFT = 0x00524C9Cu, STAGE_RIGHT = 0x00524CA0u, SCROLL_X = 0x00556392u,
                   GAME_MODE_BYTE = 0x00544471u;
constexpr uint32_t ME = P1_PROCESS, ME_OBJECT = P1_OBJECT, OPPONENT = P2_PROCESS, OPPONENT_OBJECT = P2_OBJECT;

class ShapeshifterTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    uint32_t* r = g_cpu.regs;
    harness_unstub(OBJECT_KIND_IS);  // reads the kind
    harness_plant32(ME_OBJECT + 0x48, 8);
    harness_plant16(ME + 0x54, 0x80);
    stub(RANDOM_RANGE, [this, r] {
      if (ranges.empty()) {
        r[EAX] = 1;
      } else {
        r[EAX] = ranges.front();
        ranges.pop_front();
      }
    });
    stub(SLOT_BANK_BASE, [this, r] { r[EAX] = slots.count(r[EAX]) ? slots[r[EAX]] : 0; });
    stub(PLAYER_BYTE_C91_OPPONENT, [this, r] { r[EAX] = opponent_wins; });
    stub(OPPONENT_NEAR_SCREEN_EDGE, [this, r] {
      r[EAX] = edge_side;
      answer(OPPONENT_NEAR_SCREEN_EDGE);
    });
    stub(OPPONENT_X_VELOCITY, [r] {
      r[EDX] = mem_read32(r[ESI] + 0x2C);
      r[EAX] = guest_logic(mem_read32(r[EDX] + 0x08), 4);
    });
    stub(FIGHTER_ACTION_0503, [r] { r[EAX] = 0; });
    for (uint32_t a : {SOUND_REQUEST_CL, OBJECT_CHAIN_SET_PALETTE_MARKED, OBJECT_CHAIN_TO_GROUND,
                       RESTART_OPPONENT_PROCESS, STORE_GROUND_Y, FIGHTER_START_STANCE, FIGHTER_RESET_STATE,
                       MODE_DISPATCH, OPPONENT_MOVING_TOWARD, AI_INIT_PROCESS, 0x00419C2Cu /* drop extra */})
      stub(a, [this, a] { answer(a); });
    stub(SCRIPT_STEP, [this] {  // records the pointer and steps past one dword
      steps.push_back(mem_read32(SCRIPT_REG));
      mem_write32(SCRIPT_REG, mem_read32(SCRIPT_REG) + 4);
    });
    for (uint32_t a : {FIGHTER_ACTION_0309, FIGHTER_PLAY_SCRIPT16, FIGHTER_PLAY_SCRIPT7}) ebp_stub(a);
    for (uint32_t a : {AI_FIGHTER_MAIN, AI_FIGHTER_LOOP, AI_SPECIAL_MOVE_BY_KIND, AI_JUMP_AWAY, AI_KIND_MOVE,
                       FIGHTER_IDLE, FIGHTER_PLAY_BLOCK_SCRIPT, KIND7_BEHAVIOUR_LOOP, KIND7_BEHAVIOUR_RESUME,
                       KIND7_HOLD_THROW, CHECK_NEAR_SCREEN_EDGE, KNOCKDOWN_FALL, RANDOM_TABLE_JUMP})
      end_at(a);
    slots = {{0, 0x00700000u}};
  }

  // Recorded values handed to a routine (EAX by default).
  std::vector<uint32_t> args(uint32_t address, GuestReg reg = EAX) const {
    std::vector<uint32_t> out;
    for (const Call& c : calls)
      if (c.address == address) out.push_back(c.regs[reg]);
    return out;
  }
  // The routine that ended the run.
  uint32_t last() const { return calls.empty() ? 0 : calls.back().address; }

  // A level table with the word for the level in play and 7FFFh (a limit
  // never reached, a certain chance) for the others.
  static void level_word(uint32_t table, int16_t word) { plant_this_level_word(table, word, 0x7FFF); }

  // The opponent starts an action.
  static void opponent_action(uint16_t word) { harness_plant16(OPPONENT + 0x40, word); }
  // A reaction routine for an action word in the reaction table.
  static void reaction_entry(uint16_t word, uint32_t routine) {
    const uint32_t table = 0x00620000u + (word >> 8) * 0x400u;
    harness_plant32(REACTION_TABLE_12 + 4 * (word >> 8), table);
    harness_plant32(table + 4 * (word & 0xFFu), routine);
  }

  std::deque<uint32_t> ranges;
  std::map<uint32_t, uint32_t> slots;  // bank slot -> data address
  std::vector<uint32_t> steps;         // script pointers at script_step
  uint32_t opponent_wins = 0;
  uint32_t edge_side = 1;
};

}  // namespace shapeshifter
