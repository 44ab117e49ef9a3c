// Unit 10: guest 0040DDD9h-0040F427h (game logic, first part).
//
// Built so far:
// - the second half of next_opponent_pick (its head lies in unit 9): what a
//   ladder byte means for the single player's next opponent, the strength
//   bonus stage or the ladder's end; the two ladder-table lookups; the demo
//   match set-up process (0040DDD9h-0040DE9Eh);
// - the fighter spacing process, which gives both fighters' objects their x
//   speeds every tick (0040DE9Eh-0040E241h);
// - the small match-flow routines (level change, the end of a demo match's
//   process, the one-player test, the progression reset) and the
//   final-opponent sequence that sets up the hidden match
//   (0040E241h-0040E3A8h).
//
// Not held yet: the front-end attract sequence (0040E3A8h-0040ED0Ah), the
// credits count and start screen (0040ED0Ah-0040EEE0h) and the effect bursts
// (0040EEE0h-0040F427h); their addresses are the no-translation fault.
#include "translated/contract.h"
#include "translated/game_logic_1/ebp_stack.h"
#include "translated/units.h"

#include <utility>

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Guest data -------------------------------------------------------------------
constexpr uint32_t ENGINE_TEMP_44 = 0x00524B44u;
constexpr uint32_t ENGINE_TEMP_48 = 0x00524B48u;
constexpr uint32_t ENGINE_TEMP_4C = 0x00524B4Cu;  // speed1 in the spacing process
constexpr uint32_t ENGINE_TEMP_50 = 0x00524B50u;  // speed2 in the spacing process
constexpr uint32_t SCRIPT_REG = 0x00524B54u;
constexpr uint32_t AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t PAIR_ROW = 0x00524B64u;

constexpr uint32_t P1_STATE = 0x00524BC8u, P2_STATE = 0x00524C2Cu;
constexpr uint32_t P1_OBJECT = 0x00524BCCu, P2_OBJECT = 0x00524C30u;
constexpr uint32_t P1_KIND = 0x00524BD8u, P2_KIND = 0x00524C3Cu;
constexpr uint32_t P1_WALK_VELOCITY = 0x00524BE4u, P2_WALK_VELOCITY = 0x00524C48u;
constexpr uint32_t P1_FLAWLESS = 0x00524C90u;  // four bytes: marks and round wins
constexpr uint32_t SPACING_HOLDOFF = 0x00524CACu;
constexpr uint32_t LEVEL_INDEX = 0x00524CBCu;
constexpr uint32_t LADDER_TABLE = 0x00524CC4u;
constexpr uint32_t LADDER_STEP = 0x00524CC8u;
constexpr uint32_t WIN_STREAK = 0x00524CD8u;

constexpr uint32_t BACKDROP_COLOUR = 0x00544468u;
constexpr uint32_t BONUS_COUNTDOWN = 0x0054446Fu;
constexpr uint32_t STAGE_NUMBER = 0x00544470u;
constexpr uint32_t GAME_MODE = 0x00544471u;
constexpr uint32_t NEXT_FIGHTER_KIND = 0x00544473u;
constexpr uint32_t SOUND_OFF = 0x0054447Au;
constexpr uint32_t SPECIAL_MATCH = 0x00544485u;
constexpr uint32_t GAME_RUNNING = 0x005563D0u;

// Tables of the game's data object.
constexpr uint32_t FADE_SKIP_LIST = 0x00509ADCu;
constexpr uint32_t LADDER_ROWS = 0x0050A35Fu;
constexpr uint32_t PAIR_ROWS = 0x0050A3CFu;
constexpr uint32_t STARTING_LEVELS = 0x0050A3EBu;
constexpr uint32_t MESSAGE_FINAL_OPPONENT = 0x0050A3F0u;
constexpr uint32_t BLANK_IMAGE = 0x0050F264u;

// The spacing rules.
constexpr uint32_t BODY_OVERLAP = 38;        // pixels of vertical overlap tolerated
constexpr uint32_t CLOSE_DISTANCE = 48;
constexpr uint32_t PUSH_DISTANCE = 50;
constexpr uint32_t FAR_DISTANCE = 243;
constexpr uint32_t APART_SPEED = 0x26666u;

// ---- Routines of this unit ----------------------------------------------------------
constexpr uint32_t PICK_NOBODY = 0x0040DDE1u;
constexpr uint32_t PICK_BONUS_TAIL = 0x0040DDF6u;
constexpr uint32_t LOOKUP_BYTE_PAIR_IN_SELECTED_TABLE = 0x0040DE30u;
constexpr uint32_t FIGHTER_SPACING_PROCESS = 0x0040DE9Eu;
constexpr uint32_t FIGHTER_DISTANCE = 0x0040E1A7u;
constexpr uint32_t CHAIN_VERTICAL_EXTENT = 0x0040E1EEu;
constexpr uint32_t PROGRESSION_RESET = 0x0040E291u;

// ---- Routines of other units ------------------------------------------------------
constexpr uint32_t INCREMENT_COUNTER = 0x004054B4u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t MATCH_START = 0x0040BE27u;
constexpr uint32_t NEW_GAME_RESET = 0x0040D7CCu;
constexpr uint32_t DIFFICULTY_LEVEL = 0x0040D86Fu;
constexpr uint32_t BONUS_STAGE_RUN = 0x0040FD18u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t OBJECT_CHAIN_MOVE_UNMIRRORED = 0x0041975Au;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t RESET_ROUND_PALETTES = 0x00419CF5u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t CLEAR_ALL_SCREENS = 0x00427397u;
constexpr uint32_t FADE_PALETTES_512364 = 0x004274B2u;

inline uint32_t sx8(uint32_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(value))); }
inline uint32_t sx16(uint32_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value))); }
inline int32_t s32(uint32_t value) { return static_cast<int32_t>(value); }

}  // namespace

#define JUMP_OUT(target) return (target)
#define SLEEP(ticks, resume) do { reg[EAX] = (ticks); CALL_OUT(PROCESS_SLEEP, resume); } while (0)

TRANSLATED_UNIT(chunk_40ddd9, 0x0040DDD9u, 0x0040F427u)

  // ==== next_opponent_pick, second half (the head is in unit 9) ====
  // Reached after lookup_byte_in_selected_table: EAX = the opponent's kind.
  case 0x0040ddd9:
    reg[EDX] = ds_read32(ENGINE_TEMP_4C);
    ds_write32(reg[EDX], reg[EAX]);
    [[fallthrough]];
  case 0x0040dde1:  // nobody in the game, or an opponent chosen: CF = 0
    set_carry(0);
    GUEST_RET(0);
  case 0x0040dde3:  // the end of the ladder: CF = 1
    set_carry(1);
    GUEST_RET(0);
  case 0x0040dde5:  // ladder byte 15: the bonus stage, the ladder moves on
    ds_write32(LADDER_STEP, guest_inc(ds_read32(LADDER_STEP), 4));
    GOTO_ENTRY(PICK_BONUS_TAIL);
  case 0x0040dded:  // both players: the bonus stage when its countdown is out
    guest_sub(ds_read8(BONUS_COUNTDOWN), 0, 1);
    if (ds_read8(BONUS_COUNTDOWN) != 0) GOTO_ENTRY(PICK_NOBODY);
    [[fallthrough]];
  case 0x0040ddf6:  // the caller is not returned to
    reg[EBX] = guest_pop32();
    ds_write8(BONUS_COUNTDOWN, 5);
    JUMP_OUT(BONUS_STAGE_RUN);
  case 0x0040de03:  // ladder bytes 16-127: an opponent and a follower
    ds_write32(PAIR_ROW, ds_read32(0x00524B50u));
    CALL_ENTRY(LOOKUP_BYTE_PAIR_IN_SELECTED_TABLE, 0x0040DE14u);
  case 0x0040de14:
    ds_write8(NEXT_FIGHTER_KIND, reg[EDX]);
    reg[EDX] = ds_read32(ENGINE_TEMP_4C);
    ds_write32(reg[EDX], reg[ECX]);
    GOTO_ENTRY(PICK_NOBODY);

  // ==== lookup_byte_in_selected_table: EAX = index, row [00524B50h] ====
  case 0x0040de1e:
    reg[EDX] = ds_read32(LADDER_ROWS + 4 * ds_read32(0x00524B50u));
    reg[EAX] = ds_read8(reg[EDX] + reg[EAX]);
    GUEST_RET(0);

  // ==== lookup_byte_pair_in_selected_table: AL = index, row [00524B64h] ====
  case 0x0040de30:
    reg[EDX] = ds_read32(PAIR_ROWS + 4 * ds_read32(PAIR_ROW));
    set_low8(EAX, guest_logic(reg[EAX] & 0x0Fu, 1));
    reg[ECX] = ds_read8(reg[EDX] + 2 * reg[EAX]);
    reg[EDX] = ds_read8(reg[EDX] + 2 * reg[EAX] + 1);
    GUEST_RET(0);

  // ==== demo_match_setup: process 5000h of the attract sequence ====
  case 0x0040de49:
    reg[EAX] = ds_read8(SOUND_OFF);
    guest_push32(reg[EAX]);
    CALL_ENTRY(PROGRESSION_RESET, 0x0040DE4Au);
  case 0x0040de4a:  // made-up resume point
    CALL_OUT(NEW_GAME_RESET, 0x0040DE4Bu);
  case 0x0040de4b:  // made-up resume point
    reg[EAX] = guest_pop32();
    ds_write8(SOUND_OFF, reg[EAX]);
    reg[EAX] = 6;
    CALL_OUT(RANDOM_RANGE, 0x0040DE4Cu);
  case 0x0040de4c:  // made-up resume point
    ds_write8(STAGE_NUMBER, reg[EAX] - 1u);
    reg[EAX] = 7;
    CALL_OUT(RANDOM_RANGE, 0x0040DE4Du);
  case 0x0040de4d:  // made-up resume point
    ds_write32(P1_KIND, reg[EAX] - 1u);
    reg[EAX] = 7;
    CALL_OUT(RANDOM_RANGE, 0x0040DE4Eu);
  case 0x0040de4e:  // made-up resume point
    ds_write32(P2_KIND, reg[EAX] - 1u);
    ds_write32(LEVEL_INDEX, 5);
    JUMP_OUT(MATCH_START);

  // ==== fighter_spacing_process: process 2001h, one pass a tick for ever ====
  case 0x0040de9e:
    SLEEP(1, 0x0040DE9Fu);
  case 0x0040de9f:  // made-up resume point
    if (ds_read32(SPACING_HOLDOFF) != 0) ds_write32(SPACING_HOLDOFF, guest_dec(ds_read32(SPACING_HOLDOFF), 4));
    reg[EAX] = ds_read32(P1_OBJECT);
    CALL_ENTRY(CHAIN_VERTICAL_EXTENT, 0x0040DEA0u);
  case 0x0040dea0:  // made-up resume point: player 1's top and bottom kept on the stack
    guest_push32(ds_read32(ENGINE_TEMP_4C));
    guest_push32(ds_read32(ENGINE_TEMP_50) - BODY_OVERLAP);
    reg[EAX] = ds_read32(P2_OBJECT);
    CALL_ENTRY(CHAIN_VERTICAL_EXTENT, 0x0040DEA1u);
  case 0x0040dea1:  // made-up resume point
    guest_push32(ds_read32(ENGINE_TEMP_4C));
    guest_push32(ds_read32(ENGINE_TEMP_50) - BODY_OVERLAP);
    CALL_ENTRY(FIGHTER_DISTANCE, 0x0040DEA2u);
  case 0x0040dea2: {  // made-up resume point: EBX = x1, ECX = x2, 00524B48h = dx
    const int32_t bottom2 = s32(guest_pop32());
    const int32_t top2 = s32(guest_pop32());
    const int32_t bottom1 = s32(guest_pop32());
    const int32_t top1 = s32(guest_pop32());
    const uint32_t x1 = reg[EBX];
    const uint32_t x2 = reg[ECX];
    const uint32_t dx = ds_read32(ENGINE_TEMP_48);
    const bool holdoff = ds_read32(SPACING_HOLDOFF) != 0;
    const uint32_t walk1 = ds_read32(P1_WALK_VELOCITY);
    const uint32_t walk2 = ds_read32(P2_WALK_VELOCITY);
    uint32_t speed1 = walk1;
    uint32_t speed2 = walk2;
    if (bottom1 < top2 || bottom2 < top1) {
      // Apart vertically: the walk velocities pass through.
    } else if (dx < CLOSE_DISTANCE) {
      if (holdoff) GOTO_ENTRY(FIGHTER_SPACING_PROCESS);
      speed1 = 0u - APART_SPEED;
      speed2 = APART_SPEED;
      if (x2 < x1) std::swap(speed1, speed2);
    } else {
      const bool near = dx <= PUSH_DISTANCE && !holdoff;
      const bool p1_toward = (s32(walk1) < 0 && x2 < x1) || (s32(walk1) > 0 && x1 < x2);
      const bool p2_toward = (s32(walk2) > 0 && x2 < x1) || (s32(walk2) < 0 && x1 < x2);
      if (walk1 != 0 && near && p1_toward) {
        if (p2_toward) {
          ds_write32(ENGINE_TEMP_4C, 0);
          ds_write32(ENGINE_TEMP_50, 0);
          GOTO_ENTRY(0x0040DEA5u);
        }
        speed1 = guest_sar(walk1, 1, 4);  // player 1 pushes player 2 at half speed
        speed2 = speed1;
      } else if (walk2 != 0 && near && p2_toward) {
        if (p1_toward) {
          ds_write32(ENGINE_TEMP_4C, 0);
          ds_write32(ENGINE_TEMP_50, 0);
          GOTO_ENTRY(0x0040DEA5u);
        }
        speed2 = guest_sar(walk2, 1, 4);
        speed1 = speed2;
      }
    }
    // Far apart: speeds that would widen the gap are cancelled, and above an
    // excess of 3 pixels each chain closes half of it.
    if (dx >= FAR_DISTANCE && !holdoff) {
      const uint32_t excess = dx - FAR_DISTANCE;
      uint32_t d = excess >> 1;
      if (x1 >= x2) {
        if (s32(speed2) <= 0) speed2 = 0;
        if (s32(speed1) >= 0) speed1 = 0;
        d = 0u - d;
      } else {
        if (s32(speed2) >= 0) speed2 = 0;
        if (s32(speed1) <= 0) speed1 = 0;
      }
      ds_write32(ENGINE_TEMP_4C, speed1);
      ds_write32(ENGINE_TEMP_50, speed2);
      guest_sub(excess, 3, 4);
      if (excess > 3) {
        ds_write32(ENGINE_TEMP_44, d);
        reg[EDI] = ds_read32(P1_OBJECT);
        reg[EAX] = d;
        reg[EBX] = 0;
        CALL_OUT(OBJECT_CHAIN_MOVE_UNMIRRORED, 0x0040DEA3u);
      }
      GOTO_ENTRY(0x0040DEA5u);
    }
    ds_write32(ENGINE_TEMP_4C, speed1);
    ds_write32(ENGINE_TEMP_50, speed2);
    GOTO_ENTRY(0x0040DEA5u);
  }
  case 0x0040dea3:  // made-up resume point
    reg[EDI] = ds_read32(P2_OBJECT);
    reg[EAX] = 0u - ds_read32(ENGINE_TEMP_44);
    reg[EBX] = 0;
    CALL_OUT(OBJECT_CHAIN_MOVE_UNMIRRORED, 0x0040DEA4u);
  case 0x0040dea4:  // made-up resume point
  case 0x0040dea5:  // made-up resume point: the speeds go to the objects
    ds_write32(ds_read32(P2_OBJECT) + 0x08, ds_read32(ENGINE_TEMP_50));
    ds_write32(ds_read32(P1_OBJECT) + 0x08, ds_read32(ENGINE_TEMP_4C));
    GOTO_ENTRY(FIGHTER_SPACING_PROCESS);

  // ==== fighter_distance: EBX = x1, ECX = x2, 00524B48h = |x1 - x2| ====
  case 0x0040e1a7:
    reg[EDI] = ds_read32(P1_OBJECT);
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0040E1A8u);
  case 0x0040e1a8:  // made-up resume point
    reg[EBX] = reg[ECX];
    reg[EDI] = ds_read32(P2_OBJECT);
    ds_write32(SCRIPT_REG, reg[EDI]);
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0040E1A9u);
  case 0x0040e1a9:  // made-up resume point
    reg[EAX] = guest_sub(reg[EBX], reg[ECX], 4);
    if (s32(reg[EAX]) < 0) reg[EAX] = guest_neg(reg[EAX], 4);
    ds_write32(ENGINE_TEMP_48, reg[EAX]);
    reg[EDI] = ds_read32(P1_OBJECT);
    GUEST_RET(0);

  // ==== chain_vertical_extent: EAX = chain; 00524B4Ch = top, 00524B50h = bottom ====
  case 0x0040e1ee:
    reg[EDX] = sx16(ds_read16(reg[EAX] + 0x16));
    ds_write32(ENGINE_TEMP_4C, reg[EDX]);
    ds_write32(ENGINE_TEMP_50, reg[EDX] + sx16(ds_read16(reg[EAX] + 0x26)));
    [[fallthrough]];
  case 0x0040e1ef:  // made-up resume point: one part of the chain
    if (ds_read32(reg[EAX] + 0x2C) != BLANK_IMAGE) {
      reg[EDX] = sx16(ds_read16(reg[EAX] + 0x16));
      const uint32_t bottom = reg[EDX] + sx16(ds_read16(reg[EAX] + 0x26));
      if (s32(bottom) >= s32(ds_read32(ENGINE_TEMP_50))) ds_write32(ENGINE_TEMP_50, bottom);
      guest_sub(reg[EDX], ds_read32(ENGINE_TEMP_4C), 4);
      if (s32(reg[EDX]) <= s32(ds_read32(ENGINE_TEMP_4C))) ds_write32(ENGINE_TEMP_4C, reg[EDX]);
    }
    reg[EAX] = ds_read32(reg[EAX] + 0x04);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] != 0) GOTO_ENTRY(0x0040E1EFu);
    GUEST_RET(0);

  // ==== level_index_add: EBX = signed change, kept within 0-9 ====
  case 0x0040e241:
    reg[EAX] = guest_add(ds_read32(LEVEL_INDEX), reg[EBX], 4);
    if (s32(reg[EAX]) < 0) reg[EAX] = 0;
    else if (s32(reg[EAX]) > 9) reg[EAX] = 9;
    ds_write32(LEVEL_INDEX, reg[EAX]);
    GUEST_RET(0);

  // ==== end_process_in_attract: a demo match's process ends here ====
  case 0x0040e25c:
    guest_sub(ds_read8(GAME_MODE), 1, 1);
    if (ds_read8(GAME_MODE) != 1) GUEST_RET(0);
    reg[ESP] += 4;
    JUMP_OUT(PROCESS_EXIT);

  // ==== one_player_active: CF = 1 when exactly one state byte is 1 ====
  case 0x0040e26c: {
    reg[EAX] = ds_read32(P1_STATE);
    reg[EBX] = ds_read32(P2_STATE);
    const bool p1 = (reg[EAX] & 0xFFu) == 1;
    const bool p2 = (reg[EBX] & 0xFFu) == 1;
    guest_sub(reg[EBX], 1, 1);
    set_carry(p1 != p2 ? 1 : 0);
    GUEST_RET(0);
  }

  // ==== progression_reset: the ladder state cleared, the starting level ====
  case 0x0040e291:
    reg[EAX] = 0;
    ds_write32(LADDER_STEP, 0);
    ds_write32(LADDER_TABLE, 0);
    ds_write32(WIN_STREAK, 0);
    CALL_OUT(DIFFICULTY_LEVEL, 0x0040E292u);
  case 0x0040e292:  // made-up resume point
    reg[EDX] = sx8(ds_read8(STARTING_LEVELS + reg[EAX]));
    ds_write32(LEVEL_INDEX, reg[EDX]);
    GUEST_RET(0);

  // ==== final_opponent_sequence: progress_after_match and its caller are left
  // behind; the process goes on into the hidden match.
  case 0x0040e2b5:
    stack_write32(0, 0x0040E2B6u);
    reg[EAX] = 28;
    JUMP_OUT(INCREMENT_COUNTER);
  case 0x0040e2b6:  // made-up resume point
    reg[EDI] = MESSAGE_FINAL_OPPONENT;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040E2B7u);
  case 0x0040e2b7:  // made-up resume point
    set_low8(ECX, 0x1F);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040E2B8u);
  case 0x0040e2b8:  // made-up resume point
    ds_write32(AUX_REG_5C, 20);
    [[fallthrough]];
  case 0x0040e2b9:  // made-up resume point: one white flash
    ds_write8(GAME_RUNNING, 0);
    ds_write16(BACKDROP_COLOUR, 0x7FFF);
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0040E2BAu);
  case 0x0040e2ba:  // made-up resume point
    SLEEP(4, 0x0040E2BBu);
  case 0x0040e2bb:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    ds_write16(BACKDROP_COLOUR, 6);
    SLEEP(4, 0x0040E2BCu);
  case 0x0040e2bc:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040E2B9u);
    SLEEP(432, 0x0040E2BDu);
  case 0x0040e2bd:  // made-up resume point
    ds_write16(BACKDROP_COLOUR, 0);
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512364, 0x0040E2BEu);
  case 0x0040e2be:  // made-up resume point
    SLEEP(64, 0x0040E2BFu);
  case 0x0040e2bf:  // made-up resume point
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0040E2C0u);
  case 0x0040e2c0:  // made-up resume point
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040E2C1u);
  case 0x0040e2c1:  // made-up resume point: the hidden match against kind 4
    ds_write8(SPECIAL_MATCH, 1);
    guest_logic(ds_read32(P1_STATE), 4);
    ds_write32(ds_read32(P1_STATE) != 0 ? P2_KIND : P1_KIND, 4);
    ds_write32(P1_FLAWLESS, 0);
    ds_write8(STAGE_NUMBER, 9);
    ds_write32(LEVEL_INDEX, 9);
    JUMP_OUT(MATCH_START);

TRANSLATED_UNIT_END
