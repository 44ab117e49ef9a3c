// Unit 10: guest 0040DDD9h-0040F427h (game logic, first part).
//
// Holds:
// - the second half of next_opponent_pick (its head lies in unit 9): what a
//   ladder byte means for the single player's next opponent, the strength
//   bonus stage or the ladder's end; the two ladder-table lookups; the demo
//   match set-up process (0040DDD9h-0040DE9Eh);
// - the fighter spacing process, which gives both fighters' objects their x
//   speeds every tick (0040DE9Eh-0040E241h);
// - the small match-flow routines (level change, the end of a demo match's
//   process, the one-player test, the progression reset) and the
//   final-opponent sequence that sets up the hidden match
//   (0040E241h-0040E3A8h);
// - the front-end attract process with its screens, the fade-out and reset
//   they share, the picture drawer and the picture animation player
//   (0040E3A8h-0040ED0Ah);
// - the credits count, its text, the credits screen and its text process, and
//   the small string and process helpers beside them (0040ED0Ah-0040EEE0h);
// - the effect bursts and their particle processes, which end in unit 11's
//   particle tails (0040EEE0h-0040F427h).
//
// Every stretch of the unit's range is held; an address of the range that is
// no case is the no-translation fault.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

#include <utility>

namespace {

inline int32_t s32(uint32_t value) { return static_cast<int32_t>(value); }


// ---- Guest data -------------------------------------------------------------------
constexpr uint32_t PAIR_ROW = ENGINE_TEMP_64;



// Tables of the game's data object.
constexpr uint32_t LADDER_ROWS = 0x0050A35Fu;
constexpr uint32_t PAIR_ROWS = 0x0050A3CFu;
constexpr uint32_t STARTING_LEVELS = 0x0050A3EBu;
constexpr uint32_t MESSAGE_FINAL_OPPONENT = 0x0050A3F0u;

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
constexpr uint32_t FIGHT_SCENE_START = 0x0040BE27u;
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

// ---- The attract sequence, the credits and the bursts -------------------------------
constexpr uint32_t ATTRACT_PASS_COUNT = 0x00524D18u;
constexpr uint32_t PALETTE_SLOT_COUNT = 24;

constexpr uint32_t UNLIMITED_CREDITS_BIT = 0x20u;
constexpr uint32_t KEEP_SOUND_BIT = 0x04u;
constexpr uint32_t INFO_TEXT_BIT = 0x08u;
constexpr uint32_t EFFECT_ID = 0x2003u;

// Data of the game's data object the attract screens read.
constexpr uint32_t PROFILE_SOUNDS = 0x0050A5E0u;
constexpr uint32_t PROFILE_FIRST_TEXTS = 0x0050A637u;
constexpr uint32_t PROFILE_MORE_TEXTS = 0x0050AC4Au;
constexpr uint32_t PROFILE_ANIMATIONS = 0x0050AFA0u;
constexpr uint32_t EVEN_PASS_FADE_SKIP_LIST = 0x0050A5D8u;
constexpr uint32_t PROFILE_SCENE = 0x0050082Cu, INFO_SCENE = MENU_SCENE, INTRO_SCENE = 0x00500B9Au;
constexpr uint32_t INTRO_COLOUR_CYCLE = 0x0050ACC4u;
constexpr uint32_t DEMO_MOVE_TABLE = MOVE_TABLE_A;
// Data of the credits.
constexpr uint32_t TEXT_UNLIMITED = 0x0050B020u, TEXT_CREDITS_PREFIX = 0x0050B02Bu, TEXT_CREDITS_LINE = 0x0050B035u;
constexpr uint32_t MESSAGE_CREDITS_HEADING = 0x0050B041u, MESSAGE_CREDITS_COUNT = 0x0050AFD8u,
                   MESSAGE_CREDITS_UNLIMITED = 0x0050AFF0u, MESSAGE_CREDITS_LINE = 0x0050B008u;
// Data of the bursts.
constexpr uint32_t SPARK_SCRIPT = SCRIPT_ARC, SMOKE_SCRIPT = SCRIPT_SCATTER;
constexpr uint32_t KIND_OFFSETS = 0x0050B158u;

// Routines of this unit the new stretches reach.
constexpr uint32_t DEMO_MATCH_SETUP = 0x0040DE49u;
constexpr uint32_t ATTRACT_PROCESS = 0x0040E3A8u, ATTRACT_LOOP = 0x0040E3F4u;
constexpr uint32_t ATTRACT_SOUND_OFF = 0x0040E5C7u, ATTRACT_OPTIONS_INIT = 0x0040E5D8u;
constexpr uint32_t OPENING_PICTURE_1 = 0x0040E613u, OPENING_PICTURE_2 = 0x0040E633u, OPENING_ANIMATION = 0x0040E66Eu;
constexpr uint32_t TITLE_SCREEN = 0x0040E6D1u, SCREEN_FADE_OUT = 0x0040E789u, EVEN_PASS_SCREEN = 0x0040E7A2u;
constexpr uint32_t CHARACTER_PROFILE_SCREEN = 0x0040E84Cu, SCREEN_RESET = 0x0040E916u;
constexpr uint32_t START_PROFILE_SCENE = 0x0040E92Eu, DRAW_PROFILE_TEXTS = 0x0040E93Du;
constexpr uint32_t INTRO_SCREEN = 0x0040E9D3u, DEMO_MATCH_SCREEN = 0x0040EAA6u, INFO_TEXT_SCREEN = 0x0040EAF5u;
constexpr uint32_t DRAW_TEXT_AT = 0x0040EC12u, SHOW_PICTURE = 0x0040EC3Bu, DRAW_PICTURE = 0x0040EC4Cu;
constexpr uint32_t PLAY_PICTURE_ANIMATION = 0x0040ECAEu;
constexpr uint32_t CREDITS_UNLIMITED = 0x0040ED0Au, RETURN_CF_CLEAR = 0x0040ED16u, RETURN_CF_SET = 0x0040ED18u;
constexpr uint32_t COPY_STRING = 0x0040ED1Au, APPEND_DECIMAL = 0x0040ED29u;
constexpr uint32_t FORMAT_COUNT_TEXT = 0x0040EDDDu, CREDITS_SCREEN = 0x0040EE11u;
constexpr uint32_t START_CREDITS_TEXT_PROCESS = 0x0040EE9Eu, CREDITS_TEXT_PROCESS = 0x0040EEAEu;
constexpr uint32_t CREATE_PROCESS_SAME_ID = 0x0040EED1u;
constexpr uint32_t SPARK_DOWN_FORWARD = 0x0040EFB7u, SPARK_UP_BACK = 0x0040EFBEu, SPARK_UP_FORWARD = 0x0040EFC9u,
                   SPARK_DOWN_BACK = 0x0040EFD2u;
constexpr uint32_t SPARK_SPAWN = 0x0040EFD4u;  // a made-up point of spark_down_back
constexpr uint32_t RANDOM_SPARK_SPEEDS = 0x0040EFF1u, DEBRIS_UP = 0x0040F014u, SMOKE_PUFF = 0x0040F0D3u;
constexpr uint32_t DEBRIS_FALL = 0x0040F14Au, PLACE_AT_KIND_OFFSET = 0x0040F1CEu;
constexpr uint32_t BODY_PIECE_DROP = 0x0040F252u, BODY_PIECE_FLY = 0x0040F2A4u;
constexpr uint32_t BURST_EXIT = 0x0040F3AFu, SPARK_DROP = 0x0040F3B4u;

// Routines of other units the new stretches reach.
constexpr uint32_t DECODE_LZW_PICTURE = 0x004002A8u;
constexpr uint32_t RESOLVE_BANK_ADDRESS = 0x00401E04u;
constexpr uint32_t CULL_OFFSCREEN_SPRITES = 0x00404615u;
constexpr uint32_t SCENE_PROCESS = 0x004045F0u;
constexpr uint32_t START_SCENE = 0x00404D2Du;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u;
constexpr uint32_t FORMAT_DECIMAL_GROUPED = 0x004063B5u;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u;
constexpr uint32_t PARTICLE_STRAIGHT_REVERSE = 0x0040F4E9u;
constexpr uint32_t PAIR_DROP_CONTINUATION = 0x0040F427u;
constexpr uint32_t FALLING_TAIL = 0x0040F583u;
constexpr uint32_t PARTICLE_SCATTER_DELAYED = 0x0040F719u;
constexpr uint32_t SHOW_OBJECT_RUN_SCRIPT = 0x0040F7B4u;
constexpr uint32_t PLAY_EFFECT_RUN_SCRIPT = 0x0040F815u;
constexpr uint32_t DELETE_OBJECT_AND_EXIT = 0x0040F89Eu;
constexpr uint32_t SPAWN_MOVING_OBJECT = 0x0040F8AAu;
constexpr uint32_t OBJECT_OUTSIDE_WINDOW = 0x004111B8u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t FALLING_PORTRAITS_SCREEN = 0x004132F1u;
constexpr uint32_t SHOW_SCORE_TABLE = 0x00415D0Fu;
constexpr uint32_t STOP_ALL_BUT_PERSISTENT = 0x0041676Cu;
constexpr uint32_t READ_CONTROLLER_MODE_FLAGS = 0x00416795u;
constexpr uint32_t SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SOUND_REQUEST_CL_MODE1 = 0x00418BB9u;
constexpr uint32_t DISPLAY_INIT = 0x0041919Eu;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_FALL_LOOP_IMAGES = 0x00419A7Du;
constexpr uint32_t IMAGE_SCRIPT_TICK = 0x00419AB0u;
constexpr uint32_t DISPLAY_RESET = 0x00419C44u;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t KILL_TRANSIENT_PROCESSES = 0x00419D0Eu;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t OBJECT_LIST_FREE = 0x00419F43u;
constexpr uint32_t IMAGE_SCRIPT_RUN = 0x00419FE8u;
constexpr uint32_t PALETTE_CYCLE_PROCESS = 0x0041A0B0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t RANDOM_PLUS_MINUS = 0x00427345u;
constexpr uint32_t FADE_PALETTES_5122B8 = 0x004273EEu;
constexpr uint32_t FADE_PALETTES_512302 = 0x00427437u;
constexpr uint32_t BACKDROP_FADE_PROCESS = 0x004275F2u;

// The bank address of a picture: bank b, offset 0.
constexpr uint32_t picture_bank(uint32_t bank) { return bank << 24; }

inline uint32_t sx8(uint32_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(value))); }
inline uint32_t sx16(uint32_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value))); }

// A player whose state dword is 1, 3 or 4 takes part in the game (player 1 first).
inline bool somebody_takes_part() {
  for (uint32_t state : {PLAYER1_RECORD, PLAYER2_RECORD}) {
    const uint32_t v = ds_read32(state);
    if (v == 1 || v == 3 || v == 4) return true;
  }
  return false;
}

// After process_create: the new record gets this process's player number
// (+24h); no record (EAX = 0), nothing is written.
inline void copy_player_number() {
  if (reg[EAX] != 0) ds_write32(reg[EAX] + 0x24, ds_read32(reg[ESI] + 0x24));
}

}  // namespace

#define JUMP_OUT(target) return (target)
#define START_EFFECT(start, resume) \
  do { reg[EDX] = (start); reg[EBX] = EFFECT_ID; CALL_OUT(PROCESS_CREATE, resume); } while (0)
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
    ds_write32(PAIR_ROW, ds_read32(ENGINE_TEMP_50));
    CALL_ENTRY(LOOKUP_BYTE_PAIR_IN_SELECTED_TABLE, 0x0040DE14u);
  case 0x0040de14:
    ds_write8(NEXT_FIGHTER_KIND, reg[EDX]);
    reg[EDX] = ds_read32(ENGINE_TEMP_4C);
    ds_write32(reg[EDX], reg[ECX]);
    GOTO_ENTRY(PICK_NOBODY);

  // ==== lookup_byte_in_selected_table: EAX = index, row [00524B50h] ====
  case 0x0040de1e:
    reg[EDX] = ds_read32(LADDER_ROWS + 4 * ds_read32(ENGINE_TEMP_50));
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
    ds_write32(PLAYER1_KIND, reg[EAX] - 1u);
    reg[EAX] = 7;
    CALL_OUT(RANDOM_RANGE, 0x0040DE4Eu);
  case 0x0040de4e:  // made-up resume point
    ds_write32(PLAYER2_KIND, reg[EAX] - 1u);
    ds_write32(LEVEL_INDEX, 5);
    JUMP_OUT(FIGHT_SCENE_START);

  // ==== fighter_spacing_process: process 2001h, one pass a tick for ever ====
  case 0x0040de9e:
    SLEEP(1, 0x0040DE9Fu);
  case 0x0040de9f:  // made-up resume point
    if (ds_read32(SPACING_HOLDOFF) != 0) ds_write32(SPACING_HOLDOFF, guest_dec(ds_read32(SPACING_HOLDOFF), 4));
    reg[EAX] = ds_read32(PLAYER1_OBJECT);
    CALL_ENTRY(CHAIN_VERTICAL_EXTENT, 0x0040DEA0u);
  case 0x0040dea0:  // made-up resume point: player 1's top and bottom kept on the stack
    guest_push32(ds_read32(ENGINE_TEMP_4C));
    guest_push32(ds_read32(ENGINE_TEMP_50) - BODY_OVERLAP);
    reg[EAX] = ds_read32(PLAYER2_OBJECT);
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
    const uint32_t walk1 = ds_read32(PLAYER1_WALK_VELOCITY);
    const uint32_t walk2 = ds_read32(PLAYER2_WALK_VELOCITY);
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
        reg[EDI] = ds_read32(PLAYER1_OBJECT);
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
    reg[EDI] = ds_read32(PLAYER2_OBJECT);
    reg[EAX] = 0u - ds_read32(ENGINE_TEMP_44);
    reg[EBX] = 0;
    CALL_OUT(OBJECT_CHAIN_MOVE_UNMIRRORED, 0x0040DEA4u);
  case 0x0040dea4:  // made-up resume point
  case 0x0040dea5:  // made-up resume point: the speeds go to the objects
    ds_write32(ds_read32(PLAYER2_OBJECT) + 0x08, ds_read32(ENGINE_TEMP_50));
    ds_write32(ds_read32(PLAYER1_OBJECT) + 0x08, ds_read32(ENGINE_TEMP_4C));
    GOTO_ENTRY(FIGHTER_SPACING_PROCESS);

  // ==== fighter_distance: EBX = x1, ECX = x2, 00524B48h = |x1 - x2| ====
  case 0x0040e1a7:
    reg[EDI] = ds_read32(PLAYER1_OBJECT);
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0040E1A8u);
  case 0x0040e1a8:  // made-up resume point
    reg[EBX] = reg[ECX];
    reg[EDI] = ds_read32(PLAYER2_OBJECT);
    ds_write32(SCRIPT_REG, reg[EDI]);
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0040E1A9u);
  case 0x0040e1a9:  // made-up resume point
    reg[EAX] = guest_sub(reg[EBX], reg[ECX], 4);
    if (s32(reg[EAX]) < 0) reg[EAX] = guest_neg(reg[EAX], 4);
    ds_write32(ENGINE_TEMP_48, reg[EAX]);
    reg[EDI] = ds_read32(PLAYER1_OBJECT);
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
    reg[EAX] = ds_read32(PLAYER1_RECORD);
    reg[EBX] = ds_read32(PLAYER2_RECORD);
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
    guest_logic(ds_read32(PLAYER1_RECORD), 4);
    ds_write32(ds_read32(PLAYER1_RECORD) != 0 ? PLAYER2_KIND : PLAYER1_KIND, 4);
    ds_write32(PLAYER1_FLAWLESS, 0);
    ds_write8(STAGE_NUMBER, 9);
    ds_write32(LEVEL_INDEX, 9);
    JUMP_OUT(FIGHT_SCENE_START);

  // ==== attract_process: process 5000h, the front end while nobody plays ====
  case 0x0040e3a8:
    CALL_ENTRY(ATTRACT_OPTIONS_INIT, 0x0040E3A9u);
  case 0x0040e3a9:  // made-up resume point
    ds_write8(MATCH_DISPLAY, 0);
    ds_write8(DRAW_CLEAR_FLAG, 0);
    CALL_OUT(SOUND_STOP_ALL, 0x0040E3AAu);
  case 0x0040e3aa:  // made-up resume point: the opening pictures, once
    ds_write8(GAME_MODE, 1);
    EBP_CALL(OPENING_PICTURE_1, 0x0040E3ABu);
  case 0x0040e3ab:  // made-up resume point
    EBP_CALL(OPENING_PICTURE_2, 0x0040E3ACu);
  case 0x0040e3ac:  // made-up resume point
    EBP_CALL(OPENING_ANIMATION, 0x0040E3ADu);
  case 0x0040e3ad:  // made-up resume point
    GOTO_ENTRY(ATTRACT_LOOP);

  // ==== attract_loop: one pass of the front end, for ever ====
  case 0x0040e3f4:
    ds_write8(GAME_MODE, 1);
    ds_write8(MATCH_DISPLAY, 0);
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0040E3F5u);
  case 0x0040e3f5:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    EBP_CALL(TITLE_SCREEN, 0x0040E3F6u);
  case 0x0040e3f6:  // made-up resume point
    EBP_CALL(INTRO_SCREEN, 0x0040E3F7u);
  case 0x0040e3f7:  // made-up resume point
    EBP_CALL_OUT(SHOW_SCORE_TABLE, 0x0040E3F8u);
  case 0x0040e3f8:  // made-up resume point
    SLEEP(500, 0x0040E3F9u);
  case 0x0040e3f9:  // made-up resume point
    EBP_CALL(SCREEN_FADE_OUT, 0x0040E3FAu);
  case 0x0040e3fa:  // made-up resume point
    set_low8(ECX, 1);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040E3FBu);
  case 0x0040e3fb:  // made-up resume point: the next character's profile
    reg[EAX] = (ds_read16(reg[ESI] + 0x40) + 1u) & 0xFFFFu;
    guest_sub(reg[EAX] & 0xFFu, 6, 1);
    if ((reg[EAX] & 0xFFu) > 6) reg[EAX] = 0;
    ds_write16(reg[ESI] + 0x40, reg[EAX]);
    EBP_CALL(CHARACTER_PROFILE_SCREEN, 0x0040E3FCu);
  case 0x0040e3fc:  // made-up resume point
    set_low8(ECX, 0);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040E3FDu);
  case 0x0040e3fd:  // made-up resume point
    ds_write8(FIGHT_ENABLED, 0);
    EBP_CALL(CREDITS_SCREEN, 0x0040E3FEu);
  case 0x0040e3fe:  // made-up resume point
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040E3FFu);
  case 0x0040e3ff:  // made-up resume point
    CALL_OUT(SOUND_STOP_ALL, 0x0040E400u);
  case 0x0040e400:  // made-up resume point: three demo matches
    ds_write32(PLAYER1_MOVE_TABLE, DEMO_MOVE_TABLE);
    ds_write32(PLAYER2_MOVE_TABLE, DEMO_MOVE_TABLE);
    SLEEP(1, 0x0040E401u);
  case 0x0040e401:  // made-up resume point
    EBP_CALL(DEMO_MATCH_SCREEN, 0x0040E402u);
  case 0x0040e402:  // made-up resume point
    CALL_OUT(SOUND_STOP_ALL, 0x0040E403u);
  case 0x0040e403:  // made-up resume point
    EBP_CALL(INFO_TEXT_SCREEN, 0x0040E404u);
  case 0x0040e404:  // made-up resume point
    EBP_CALL(DEMO_MATCH_SCREEN, 0x0040E405u);
  case 0x0040e405:  // made-up resume point
    EBP_CALL(EVEN_PASS_SCREEN, 0x0040E406u);
  case 0x0040e406:  // made-up resume point
    EBP_CALL(DEMO_MATCH_SCREEN, 0x0040E407u);
  case 0x0040e407:  // made-up resume point
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040E408u);
  case 0x0040e408:  // made-up resume point
    CALL_OUT(SOUND_STOP_ALL, 0x0040E409u);
  case 0x0040e409:  // made-up resume point
    ds_write8(FIGHT_ENABLED, 0);
    EBP_CALL(CREDITS_SCREEN, 0x0040E40Au);
  case 0x0040e40a:  // made-up resume point: the pass ends; the sound countdown
    ds_write32(ATTRACT_PASS_COUNT, guest_inc(ds_read32(ATTRACT_PASS_COUNT), 4));
    if (ds_read8(reg[ESI] + 0x56) == 0) GOTO_ENTRY(ATTRACT_LOOP);
    ds_write8(reg[ESI] + 0x56, guest_dec(ds_read8(reg[ESI] + 0x56), 1));
    if (ds_read8(reg[ESI] + 0x56) != 0) GOTO_ENTRY(ATTRACT_LOOP);
    CALL_ENTRY(ATTRACT_SOUND_OFF, 0x0040E40Bu);
  case 0x0040e40b:  // made-up resume point
    GOTO_ENTRY(ATTRACT_LOOP);

  // ==== attract_resume: back from a finished game ====
  case 0x0040e552:
    ds_write32(SCRIPT_REG, 0x800);
    reg[EDX] = BACKDROP_FADE_PROCESS;
    reg[EBX] = 0x3002;
    CALL_OUT(PROCESS_CREATE, 0x0040E553u);
  case 0x0040e553:  // made-up resume point
    EBP_CALL(SCREEN_FADE_OUT, 0x0040E554u);
  case 0x0040e554:  // made-up resume point
    ds_write8(GAME_MODE, 1);
    EBP_CALL_OUT(SHOW_SCORE_TABLE, 0x0040E555u);
  case 0x0040e555:  // made-up resume point
    SLEEP(300, 0x0040E556u);
  case 0x0040e556:  // made-up resume point
    EBP_CALL(INFO_TEXT_SCREEN, 0x0040E557u);
  case 0x0040e557:  // made-up resume point
    reg[EAX] = 0x1A;
    CALL_OUT(SOUND_EFFECT, 0x0040E558u);
  case 0x0040e558:  // made-up resume point
    EBP_CALL(SCREEN_FADE_OUT, 0x0040E559u);
  case 0x0040e559:  // made-up resume point
    GOTO_ENTRY(ATTRACT_PROCESS);

  // ==== attract_sound_off ====
  case 0x0040e5c7:
    CALL_OUT(SOUND_STOP_ALL, 0x0040E5C8u);
  case 0x0040e5c8:  // made-up resume point
    ds_write8(SOUND_OFF, 1);
    ds_write8(reg[ESI] + 0x56, 0);
    GUEST_RET(0);

  // ==== attract_options_init ====
  case 0x0040e5d8:
    CALL_OUT(READ_CONTROLLER_MODE_FLAGS, 0x0040E5D9u);
  case 0x0040e5d9:  // made-up resume point
    ds_write8(reg[ESI] + 0x56, 4);
    ds_write32(ATTRACT_PASS_COUNT, 0);
    ds_write8(CREDITS, 5);
    guest_logic(ds_read32(SETTINGS_FLAGS) & KEEP_SOUND_BIT, 4);
    if ((ds_read32(SETTINGS_FLAGS) & KEEP_SOUND_BIT) == 0) CALL_ENTRY(ATTRACT_SOUND_OFF, 0x0040E5DAu);
    [[fallthrough]];
  case 0x0040e5da:  // made-up resume point: the first featured character
    reg[EAX] = 7;
    CALL_OUT(RANDOM_RANGE, 0x0040E5DBu);
  case 0x0040e5db:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, reg[EAX] - 1u);
    GUEST_RET(0);

  // ==== opening_picture_1 and opening_picture_2 (EBP-stack screens) ====
  case 0x0040e613:
    reg[EAX] = picture_bank(0x39);
    CALL_OUT(RESOLVE_BANK_ADDRESS, 0x0040E614u);
  case 0x0040e614:  // made-up resume point
    reg[EDI] = reg[EAX];
    CALL_ENTRY(SHOW_PICTURE, 0x0040E615u);
  case 0x0040e615:  // made-up resume point
    SLEEP(200, 0x0040E616u);
  case 0x0040e616:  // made-up resume point
    GOTO_ENTRY(SCREEN_FADE_OUT);
  case 0x0040e633:
    reg[EAX] = picture_bank(0x0D);
    CALL_OUT(RESOLVE_BANK_ADDRESS, 0x0040E634u);
  case 0x0040e634:  // made-up resume point
    reg[EDI] = reg[EAX];
    CALL_ENTRY(SHOW_PICTURE, 0x0040E635u);
  case 0x0040e635:  // made-up resume point
    SLEEP(100, 0x0040E636u);
  case 0x0040e636:  // made-up resume point
    GOTO_ENTRY(SCREEN_FADE_OUT);

  // ==== opening_animation: eight records drawn 4 ticks apart ====
  case 0x0040e66e:
    CALL_OUT(DISPLAY_INIT, 0x0040E66Fu);
  case 0x0040e66f:  // made-up resume point
    ds_write32(AUX_REG_58, 0x00450051u);
    reg[EAX] = picture_bank(0x0F);
    CALL_OUT(RESOLVE_BANK_ADDRESS, 0x0040E670u);
  case 0x0040e670:  // made-up resume point: colour offset in 00524B54h, count in 00524B5Ch
    reg[EDI] = reg[EAX];
    ds_write32(SCRIPT_REG, 0);
    ds_write32(AUX_REG_5C, 8);
    [[fallthrough]];
  case 0x0040e671:  // made-up resume point: one record
    reg[EAX] = ds_read32(SCRIPT_REG);
    CALL_ENTRY(DRAW_PICTURE, 0x0040E672u);
  case 0x0040e672:  // made-up resume point
    reg[EDI] = reg[EAX];
    ds_write32(SCRIPT_REG, reg[EBX]);
    SLEEP(4, 0x0040E673u);
  case 0x0040e673:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040E671u);
    SLEEP(50, 0x0040E674u);
  case 0x0040e674:  // made-up resume point
    GOTO_ENTRY(SCREEN_FADE_OUT);

  // ==== title_screen ====
  case 0x0040e6d1:
    set_low8(ECX, 0);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040E6D2u);
  case 0x0040e6d2:  // made-up resume point
    set_low8(ECX, 0xB0);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040E6D3u);
  case 0x0040e6d3:  // made-up resume point
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040E6D4u);
  case 0x0040e6d4:  // made-up resume point
    ds_write8(MATCH_DISPLAY, 0);
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0040E6D5u);
  case 0x0040e6d5:  // made-up resume point
    ds_write8(DRAW_CLEAR_FLAG, 0);
    reg[EDI] = 0x0050A434u;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040E6D6u);
  case 0x0040e6d6: {  // made-up resume point: either option byte gives the first text attribute 06060000h
    const uint32_t sum = guest_add(ds_read8(CONTROLLER_OPTION), ds_read8(PARTICLES_OFF), 1);
    if (sum != 0) ds_write32(ENGINE_TEMP_48, 0x06060000u);
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x0040E6D7u);
  }
  case 0x0040e6d7:  // made-up resume point
    SLEEP(48, 0x0040E6D8u);
  case 0x0040e6d8:  // made-up resume point
    ds_write32(ENGINE_TEMP_40, LIST_C);
    CALL_OUT(OBJECT_LIST_FREE, 0x0040E6D9u);
  case 0x0040e6d9:  // made-up resume point
    reg[EAX] = picture_bank(0x0C);
    CALL_OUT(RESOLVE_BANK_ADDRESS, 0x0040E6DAu);
  case 0x0040e6da:  // made-up resume point
    reg[EDI] = reg[EAX];
    CALL_ENTRY(SHOW_PICTURE, 0x0040E6DBu);
  case 0x0040e6db:  // made-up resume point
    reg[EDI] = 0x0050A45Cu;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040E6DCu);
  case 0x0040e6dc:  // made-up resume point
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x0040E6DDu);
  case 0x0040e6dd:  // made-up resume point
    CALL_OUT(SOUND_STOP_ALL, 0x0040E6DEu);
  case 0x0040e6de:  // made-up resume point
    set_low8(ECX, 0x13);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040E6DFu);
  case 0x0040e6df:  // made-up resume point
    SLEEP(192, 0x0040E6E0u);
  case 0x0040e6e0:  // made-up resume point
    GOTO_ENTRY(SCREEN_FADE_OUT);

  // ==== screen_fade_out (EBP-stack routine) ====
  case 0x0040e789:
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512364, 0x0040E78Au);
  case 0x0040e78a:  // made-up resume point
    SLEEP(32, 0x0040E78Bu);
  case 0x0040e78b:  // made-up resume point
    CALL_ENTRY(SCREEN_RESET, 0x0040E78Cu);
  case 0x0040e78c:  // made-up resume point
    SLEEP(16, 0x0040E78Du);
  case 0x0040e78d:  // made-up resume point
    EBP_RET();

  // ==== even_pass_screen: pictures on even passes only ====
  case 0x0040e7a2:
    CALL_OUT(SOUND_STOP_ALL, 0x0040E7A3u);
  case 0x0040e7a3:  // made-up resume point
    set_low8(ECX, 0x14);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040E7A4u);
  case 0x0040e7a4:  // made-up resume point
    guest_logic(ds_read32(ATTRACT_PASS_COUNT) & 1u, 4);
    if ((ds_read32(ATTRACT_PASS_COUNT) & 1u) != 0) EBP_RET();
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040E7A5u);
  case 0x0040e7a5:  // made-up resume point
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0040E7A6u);
  case 0x0040e7a6:  // made-up resume point
    CALL_OUT(DISPLAY_INIT, 0x0040E7A7u);
  case 0x0040e7a7:  // made-up resume point
    reg[EDI] = 0x0050A480u;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040E7A8u);
  case 0x0040e7a8:  // made-up resume point
    SLEEP(64, 0x0040E7A9u);
  case 0x0040e7a9:  // made-up resume point
    reg[EAX] = picture_bank(0x0B);
    CALL_OUT(RESOLVE_BANK_ADDRESS, 0x0040E7AAu);
  case 0x0040e7aa:  // made-up resume point
    reg[EDI] = reg[EAX];
    CALL_ENTRY(SHOW_PICTURE, 0x0040E7ABu);
  case 0x0040e7ab:  // made-up resume point
    SLEEP(192, 0x0040E7ACu);
  case 0x0040e7ac:  // made-up resume point
    reg[EAX] = EVEN_PASS_FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512364, 0x0040E7ADu);
  case 0x0040e7ad:  // made-up resume point
    SLEEP(8, 0x0040E7AEu);
  case 0x0040e7ae:  // made-up resume point
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040E7AFu);
  case 0x0040e7af:  // made-up resume point
    reg[EDI] = 0x0050A4A6u;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040E7B0u);
  case 0x0040e7b0:  // made-up resume point
    SLEEP(250, 0x0040E7B1u);
  case 0x0040e7b1:  // made-up resume point
    reg[EAX] = 0x1A;
    CALL_OUT(SOUND_EFFECT, 0x0040E7B2u);
  case 0x0040e7b2:  // made-up resume point
    GOTO_ENTRY(SCREEN_FADE_OUT);

  // ==== character_profile_screen: AX = the character ====
  case 0x0040e84c:
    ds_write16(reg[ESI] + 0x3C, reg[EAX]);
    CALL_OUT(DISPLAY_INIT, 0x0040E84Du);
  case 0x0040e84d:  // made-up resume point
    CALL_ENTRY(START_PROFILE_SCENE, 0x0040E84Eu);
  case 0x0040e84e:  // made-up resume point
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_5122B8, 0x0040E84Fu);
  case 0x0040e84f:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    SLEEP(2, 0x0040E850u);
  case 0x0040e850:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x0040E851u);
  case 0x0040e851:  // made-up resume point
    EBP_CALL(DRAW_PROFILE_TEXTS, 0x0040E852u);
  case 0x0040e852:  // made-up resume point
    SLEEP(3, 0x0040E853u);
  case 0x0040e853:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x0040E854u);
  case 0x0040e854:  // made-up resume point
    set_low8(ECX, ds_read8(PROFILE_SOUNDS + ds_read16(reg[ESI] + 0x3C)));
    CALL_OUT(SOUND_REQUEST_CL_MODE1, 0x0040E855u);
  case 0x0040e855:  // made-up resume point
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512302, 0x0040E856u);
  case 0x0040e856:  // made-up resume point
    SLEEP(30, 0x0040E857u);
  case 0x0040e857:  // made-up resume point
    ds_write32(AUX_REG_58, 0x00330074u);
    reg[EDI] = ds_read16(reg[ESI] + 0x3C);
    EBP_CALL(PLAY_PICTURE_ANIMATION, 0x0040E858u);
  case 0x0040e858:  // made-up resume point
    SLEEP(512, 0x0040E859u);
  case 0x0040e859:  // made-up resume point
    reg[EAX] = 0x1A;
    CALL_OUT(SOUND_EFFECT, 0x0040E85Au);
  case 0x0040e85a:  // made-up resume point
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512364, 0x0040E85Bu);
  case 0x0040e85b:  // made-up resume point
    SLEEP(32, 0x0040E85Cu);
  case 0x0040e85c:  // made-up resume point
    CALL_ENTRY(SCREEN_RESET, 0x0040E85Du);
  case 0x0040e85d:  // made-up resume point
    SLEEP(16, 0x0040E85Eu);
  case 0x0040e85e:  // made-up resume point
    EBP_RET();

  // ==== screen_reset ====
  case 0x0040e916:
    ds_write8(MATCH_DISPLAY, 0);
    ds_write8(DRAW_CLEAR_FLAG, 1);
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0040E917u);
  case 0x0040e917:  // made-up resume point
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0040E918u);
  case 0x0040e918:  // made-up resume point
    GUEST_RET(0);

  // ==== start_profile_scene ====
  case 0x0040e92e:
    reg[EAX] = PROFILE_SCENE;
    CALL_OUT(START_SCENE, 0x0040E92Fu);
  case 0x0040e92f:  // made-up resume point
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x0040E930u);
  case 0x0040e930:  // made-up resume point
    GUEST_RET(0);

  // ==== draw_profile_texts: the three texts of the character in [ESI+3Ch] ====
  case 0x0040e93d:
    reg[EDI] = 0x0050ACABu;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040E93Eu);
  case 0x0040e93e:  // made-up resume point
    reg[EDI] = ds_read32(PROFILE_FIRST_TEXTS + 4 * ds_read16(reg[ESI] + 0x3C));
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x0040E93Fu);
  case 0x0040e93f:  // made-up resume point
    reg[EDI] = 0x0050AC92u;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040E940u);
  case 0x0040e940:  // made-up resume point
    reg[EDI] = ds_read32(PROFILE_MORE_TEXTS + 8 * ds_read16(reg[ESI] + 0x3C));
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x0040E941u);
  case 0x0040e941:  // made-up resume point
    SLEEP(2, 0x0040E942u);
  case 0x0040e942:  // made-up resume point
    reg[EDI] = 0x0050AC92u;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040E943u);
  case 0x0040e943:  // made-up resume point: the third text 162 pixels down; it returns to our caller
    ds_write32(SCRIPT_REG, (ds_read32(SCRIPT_REG) & 0xFFFFu) | (0xA2u << 16));
    reg[EDI] = ds_read32(PROFILE_MORE_TEXTS + 4 + 8 * ds_read16(reg[ESI] + 0x3C));
    JUMP_OUT(CALL_ON_EBP_STACK);

  // ==== intro_screen ====
  case 0x0040e9d3:
    ds_write8(GAME_RUNNING, 1);
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0040E9D4u);
  case 0x0040e9d4:  // made-up resume point
    ds_write8(MATCH_DISPLAY, 0);
    set_low8(ECX, 2);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040E9D5u);
  case 0x0040e9d5:  // made-up resume point
    ds_write32(AUX_REG_5C, INTRO_SCENE);
    reg[EDX] = SCENE_PROCESS;
    reg[EBX] = 0x5000;
    CALL_OUT(PROCESS_CREATE, 0x0040E9D6u);
  case 0x0040e9d6:  // made-up resume point
    ds_write32(AUX_REG_5C, INTRO_COLOUR_CYCLE);
    reg[EDX] = PALETTE_CYCLE_PROCESS;
    reg[EBX] = 0x3001;
    CALL_OUT(PROCESS_CREATE, 0x0040E9D7u);
  case 0x0040e9d7:  // made-up resume point
    SLEEP(2, 0x0040E9D8u);
  case 0x0040e9d8:  // made-up resume point
    reg[EDI] = 0x0050ACD0u;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040E9D9u);
  case 0x0040e9d9:  // made-up resume point
    reg[EDI] = 0x0050ACF8u;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040E9DAu);
  case 0x0040e9da:  // made-up resume point
    reg[EDI] = 0x0050AD74u;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040E9DBu);
  case 0x0040e9db:  // made-up resume point
    SLEEP(1, 0x0040E9DCu);
  case 0x0040e9dc:  // made-up resume point
    reg[EDI] = 0x0050AD9Cu;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040E9DDu);
  case 0x0040e9dd:  // made-up resume point
    reg[EDI] = 0x0050AE20u;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040E9DEu);
  case 0x0040e9de:  // made-up resume point
    SLEEP(192, 0x0040E9DFu);
  case 0x0040e9df:  // made-up resume point
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040E9E0u);
  case 0x0040e9e0:  // made-up resume point
    ds_write16(BACKDROP_COLOUR, 0);
    ds_write8(FIXED_DRAW_BUFFER, 0);
    ds_write8(MATCH_DISPLAY, 1);
    ds_write8(DRAW_CLEAR_FLAG, 1);
    EBP_RET();

  // ==== demo_match_screen: a demo match of 600 ticks ====
  case 0x0040eaa6:
    ds_write8(GAME_RUNNING, 1);
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040EAA7u);
  case 0x0040eaa7:  // made-up resume point
    ds_write8(MATCH_DISPLAY, 1);
    reg[EDX] = DEMO_MATCH_SETUP;
    reg[EBX] = 0x5000;
    CALL_OUT(PROCESS_CREATE, 0x0040EAA8u);
  case 0x0040eaa8:  // made-up resume point
    SLEEP(600, 0x0040EAA9u);
  case 0x0040eaa9:  // made-up resume point
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040EAAAu);
  case 0x0040eaaa:  // made-up resume point
    ds_write16(BACKDROP_COLOUR, 0);
    ds_write8(FIXED_DRAW_BUFFER, 0);
    ds_write8(MATCH_DISPLAY, 1);
    ds_write8(DRAW_CLEAR_FLAG, 1);
    EBP_RET();

  // ==== info_text_screen: only with bit 3 of the settings ====
  case 0x0040eaf5:
    guest_logic(ds_read32(SETTINGS_FLAGS) & INFO_TEXT_BIT, 4);
    if ((ds_read32(SETTINGS_FLAGS) & INFO_TEXT_BIT) == 0) EBP_RET();
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040EAF6u);
  case 0x0040eaf6:  // made-up resume point
    ds_write8(MATCH_DISPLAY, 0);
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0040EAF7u);
  case 0x0040eaf7:  // made-up resume point
    CALL_OUT(DISPLAY_INIT, 0x0040EAF8u);
  case 0x0040eaf8:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    reg[EAX] = INFO_SCENE;
    CALL_OUT(START_SCENE, 0x0040EAF9u);
  case 0x0040eaf9:  // made-up resume point
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x0040EAFAu);
  case 0x0040eafa:  // made-up resume point
    SLEEP(2, 0x0040EAFBu);
  case 0x0040eafb:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x0040EAFCu);
  case 0x0040eafc:  // made-up resume point
    ds_write32(ENGINE_TEMP_48, 0x06060000u);
    ds_write32(SCRIPT_REG, (12u << 16) | 156u);
    reg[EDI] = 0x0050AF12u;
    EBP_CALL(DRAW_TEXT_AT, 0x0040EAFDu);
  case 0x0040eafd:  // made-up resume point
    ds_write32(ENGINE_TEMP_48, 0x07070000u);
    ds_write32(SCRIPT_REG, (31u << 16) | 156u);
    reg[EDI] = 0x0050AF1Du;
    EBP_CALL(DRAW_TEXT_AT, 0x0040EAFEu);
  case 0x0040eafe:  // made-up resume point
    ds_write32(ENGINE_TEMP_48, 0x06060000u);
    ds_write32(SCRIPT_REG, (50u << 16) | 156u);
    reg[EDI] = 0x0050AF2Bu;
    EBP_CALL(DRAW_TEXT_AT, 0x0040EAFFu);
  case 0x0040eaff:  // made-up resume point
    ds_write32(ENGINE_TEMP_48, 0x04040000u);
    ds_write32(SCRIPT_REG, (100u << 16) | 153u);
    reg[EDI] = 0x0050AF4Au;
    EBP_CALL(DRAW_TEXT_AT, 0x0040EB00u);
  case 0x0040eb00:  // made-up resume point
    reg[EDI] = 0x0050AE78u;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040EB01u);
  case 0x0040eb01:  // made-up resume point
    reg[EDI] = 0x0050AEBDu;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040EB02u);
  case 0x0040eb02:  // made-up resume point
    SLEEP(768, 0x0040EB03u);
  case 0x0040eb03:  // made-up resume point
    EBP_RET();

  // ==== draw_text_at: EDI text drawn by descriptor 0050AE5Fh at the caller's
  // position with the caller's attribute (EBP-stack routine) ====
  case 0x0040ec12:
    guest_push32(ds_read32(ENGINE_TEMP_48));
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = 0x0050AE5Fu;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040EC13u);
  case 0x0040ec13:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    ds_write32(ENGINE_TEMP_48, guest_pop32());
    JUMP_OUT(CALL_ON_EBP_STACK);

  // ==== show_picture: a fresh display, the record at 0, 0 without offset ====
  case 0x0040ec3b:
    guest_push32(reg[EDI]);
    CALL_OUT(DISPLAY_INIT, 0x0040EC3Cu);
  case 0x0040ec3c:  // made-up resume point
    reg[EDI] = guest_pop32();
    ds_write32(AUX_REG_58, 0);
    reg[EAX] = 0;
    [[fallthrough]];

  // ==== draw_picture: EDI record, EAX colour offset, 00524B58h position;
  // EAX = the next record, EBX = the colour offset used ====
  case 0x0040ec4c:
    reg[EBX] = reg[EAX];
    reg[ECX] = ds_read16(reg[EDI]);
    reg[EDX] = reg[EDI] + 2;
    if (reg[ECX] == 0) GOTO_ENTRY(0x0040EC50u);
    reg[EAX] = reg[EDX];
    CALL_OUT(PALETTE_ACQUIRE, 0x0040EC4Du);
  case 0x0040ec4d: {  // made-up resume point: the first palette's slot gives the offset
    // palette_acquire hands back the slot number in EAX, or the palette's
    // address unchanged when no slot is free: then no slot is read and the
    // offset is 0. Whatever the address's low word, a slot number is below 24.
    const uint32_t slot = reg[EAX];
    const bool acquired = slot < PALETTE_SLOT_COUNT;
    reg[EBX] = acquired ? ds_read8(PALETTE_SLOTS + 8 * slot + 6) : 0;
  }
    [[fallthrough]];
  case 0x0040ec4e:  // made-up resume point: past one palette, the next acquired
    reg[EDX] += 2 + 2 * ds_read16(reg[EDX]);
    reg[ECX] = guest_dec(reg[ECX], 4);
    if (reg[ECX] == 0) GOTO_ENTRY(0x0040EC50u);
    reg[EAX] = reg[EDX];
    CALL_OUT(PALETTE_ACQUIRE, 0x0040EC4Eu);
  case 0x0040ec50:  // made-up resume point: EDX = width word, EBX = colour offset
    reg[EDI] = reg[EDX];
    guest_push32(reg[EBX]);
    guest_push32(reg[EBX]);
    guest_push32(ds_read32(AUX_REG_58) >> 16);
    reg[EAX] = ds_read16(reg[EDI]);
    reg[ECX] = ds_read32(AUX_REG_58) & 0xFFFFu;
    reg[EDX] = reg[EDI] + 4;
    reg[EBX] = ds_read32(DRAW_BUFFER_PTR);
    ds_write32(PICTURE_BUFFER, reg[EBX]);
    CALL_OUT(DECODE_LZW_PICTURE, 0x0040EC51u);
  case 0x0040ec51:  // made-up resume point
    reg[EBX] = guest_pop32();
    reg[EAX] = (reg[EAX] + 1u) & ~1u;
    GUEST_RET(0);

  // ==== play_picture_animation: EDI = character; the frame count rides on
  // the EBP stack over the sleeps ====
  case 0x0040ecae:
    ebp_push(ds_read16(PROFILE_ANIMATIONS + 8 * reg[EDI]));
    ds_write32(AUX_REG_5C, ds_read16(PROFILE_ANIMATIONS + 2 + 8 * reg[EDI]));
    reg[EAX] = ds_read32(PROFILE_ANIMATIONS + 4 + 8 * reg[EDI]);
    CALL_OUT(RESOLVE_BANK_ADDRESS, 0x0040ECAFu);
  case 0x0040ecaf:  // made-up resume point
    reg[EDI] = reg[EAX];
    ds_write32(SCRIPT_REG, 0);
    [[fallthrough]];
  case 0x0040ecb0:  // made-up resume point: one frame
    reg[EAX] = ds_read32(SCRIPT_REG);
    CALL_ENTRY(DRAW_PICTURE, 0x0040ECB1u);
  case 0x0040ecb1:  // made-up resume point
    reg[EDI] = reg[EAX];
    ds_write32(SCRIPT_REG, reg[EBX]);
    SLEEP(ds_read32(AUX_REG_5C), 0x0040ECB2u);
  case 0x0040ecb2:  // made-up resume point
    ss_write32(reg[EBP], guest_dec(ss_read32(reg[EBP]), 4));
    if (ss_read32(reg[EBP]) != 0) GOTO_ENTRY(0x0040ECB0u);
    reg[EBP] += 4;
    EBP_RET();

  // ==== credits_unlimited: CF = bit 5 of the settings ====
  case 0x0040ed0a:
    guest_logic(ds_read32(SETTINGS_FLAGS) & UNLIMITED_CREDITS_BIT, 4);
    if ((ds_read32(SETTINGS_FLAGS) & UNLIMITED_CREDITS_BIT) != 0) GOTO_ENTRY(RETURN_CF_SET);
    [[fallthrough]];
  case 0x0040ed16:  // the shared return with CF = 0
    set_carry(0);
    GUEST_RET(0);
  case 0x0040ed18:  // the shared return with CF = 1
    set_carry(1);
    GUEST_RET(0);

  // ==== copy_string: EDI source, EDX destination, both left at the zero ====
  case 0x0040ed1a:
    for (;;) {
      const uint32_t byte = ds_read8(reg[EDI]);
      ds_write8(reg[EDX], byte);
      if (byte == 0) break;
      ++reg[EDI];
      ++reg[EDX];
    }
    GUEST_RET(0);

  // ==== append_decimal: EAX value appended at EDX ====
  case 0x0040ed29:
    guest_push32(reg[EDI]);
    guest_push32(reg[EDX]);
    reg[EDI] = reg[EAX];
    CALL_OUT(FORMAT_DECIMAL_GROUPED, 0x0040ED2Au);
  case 0x0040ed2a:  // made-up resume point
    reg[EDX] = guest_pop32();
    CALL_ENTRY(COPY_STRING, 0x0040ED2Bu);
  case 0x0040ed2b:  // made-up resume point
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== credit_available: CF = 1 when a start is allowed ====
  case 0x0040ed3a:
    CALL_ENTRY(CREDITS_UNLIMITED, 0x0040ED3Bu);
  case 0x0040ed3b:  // made-up resume point
    if (unit_materialize_eflags() & 1u) GOTO_ENTRY(RETURN_CF_SET);
    if (somebody_takes_part()) GOTO_ENTRY(RETURN_CF_SET);
    guest_sub(ds_read8(CREDITS), 0, 1);
    if (ds_read8(CREDITS) != 0) GOTO_ENTRY(RETURN_CF_SET);
    GOTO_ENTRY(RETURN_CF_CLEAR);

  // ==== use_credit: one credit less unless unlimited or somebody takes part ====
  case 0x0040ed84:
    CALL_ENTRY(CREDITS_UNLIMITED, 0x0040ED85u);
  case 0x0040ed85:  // made-up resume point
    if (unit_materialize_eflags() & 1u) GUEST_RET(0);
    if (somebody_takes_part()) GUEST_RET(0);
    ds_write8(CREDITS, guest_dec(ds_read8(CREDITS), 1));
    GUEST_RET(0);

  // ==== count_or_unlimited ====
  case 0x0040edc8:
    CALL_ENTRY(CREDITS_UNLIMITED, 0x0040EDC9u);
  case 0x0040edc9:  // made-up resume point
    reg[EAX] = (unit_materialize_eflags() & 1u) ? 0xFFFFFFFFu : ds_read8(CREDITS);
    GUEST_RET(0);

  // ==== format_count_text: EDI = the text to show, CF = 0 ====
  case 0x0040eddd:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    CALL_ENTRY(CREDITS_UNLIMITED, 0x0040EDDEu);
  case 0x0040edde:  // made-up resume point
    if (unit_materialize_eflags() & 1u) {
      reg[EDI] = TEXT_UNLIMITED;
      GOTO_ENTRY(0x0040EDE1u);
    }
    reg[EDI] = TEXT_CREDITS_PREFIX;
    reg[EDX] = TEXT_BUFFERS;
    CALL_ENTRY(COPY_STRING, 0x0040EDDFu);
  case 0x0040eddf:  // made-up resume point
    reg[EAX] = ds_read8(CREDITS);
    CALL_ENTRY(APPEND_DECIMAL, 0x0040EDE0u);
  case 0x0040ede0:  // made-up resume point
    reg[EDI] = TEXT_BUFFERS;
    [[fallthrough]];
  case 0x0040ede1:  // made-up resume point
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GOTO_ENTRY(RETURN_CF_CLEAR);

  // ==== credits_screen (EBP-stack routine) ====
  case 0x0040ee11:
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0040EE12u);
  case 0x0040ee12:  // made-up resume point
    EBP_CALL_OUT(FALLING_PORTRAITS_SCREEN, 0x0040EE13u);
  case 0x0040ee13:  // made-up resume point
    reg[EAX] = 0x3003;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040EE14u);
  case 0x0040ee14:  // made-up resume point
    reg[EDI] = MESSAGE_CREDITS_HEADING;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040EE15u);
  case 0x0040ee15:  // made-up resume point
    CALL_ENTRY(CREDITS_UNLIMITED, 0x0040EE16u);
  case 0x0040ee16:  // made-up resume point
    reg[EDI] = (unit_materialize_eflags() & 1u) ? MESSAGE_CREDITS_UNLIMITED : MESSAGE_CREDITS_COUNT;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040EE17u);
  case 0x0040ee17:  // made-up resume point
    ds_write8(CREDITS, 5);
    CALL_ENTRY(FORMAT_COUNT_TEXT, 0x0040EE18u);
  case 0x0040ee18:  // made-up resume point
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x0040EE19u);
  case 0x0040ee19:  // made-up resume point
    reg[EAX] = ds_read16(reg[ESI] + 4);
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x0040EE1Au);
  case 0x0040ee1a:  // made-up resume point
    EBP_CALL(START_CREDITS_TEXT_PROCESS, 0x0040EE1Bu);
  case 0x0040ee1b:  // made-up resume point
    SLEEP(400, 0x0040EE1Cu);
  case 0x0040ee1c:  // made-up resume point
    // EAX is whatever ran before this process left it; the pattern must have
    // bit 15 clear, so that only the passing processes end.
    reg[EAX] = 0;
    CALL_OUT(STOP_ALL_BUT_PERSISTENT, 0x0040EE1Du);
  case 0x0040ee1d:  // made-up resume point
    EBP_RET();

  // ==== start_credits_text_process (EBP-stack routine) ====
  case 0x0040ee9e:
    reg[EDX] = CREDITS_TEXT_PROCESS;
    CALL_ENTRY(CREATE_PROCESS_SAME_ID, 0x0040EE9Fu);
  case 0x0040ee9f:  // made-up resume point
    EBP_RET();

  // ==== credits_text_process: one line of text, then the process ends ====
  case 0x0040eeae:
    reg[EDI] = MESSAGE_CREDITS_LINE;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040EEAFu);
  case 0x0040eeaf:  // made-up resume point
    reg[EDI] = TEXT_CREDITS_LINE;
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x0040EEB0u);
  case 0x0040eeb0:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);

  // ==== create_process_same_id: EDX start, the current identifier ====
  case 0x0040eed1:
    guest_push32(reg[EBX]);
    reg[EBX] = ds_read16(reg[ESI] + 4);
    CALL_OUT(PROCESS_CREATE, 0x0040EED2u);
  case 0x0040eed2:  // made-up resume point
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== effect_burst_four_ways: 15 times the four sparks at once ====
  case 0x0040eee0:
    ds_write32(AUX_REG_5C, 15);
    [[fallthrough]];
  case 0x0040eee1:  // made-up resume point
    START_EFFECT(SPARK_DOWN_FORWARD, 0x0040EEE2u);
  case 0x0040eee2:  // made-up resume point
    copy_player_number();
    START_EFFECT(SPARK_UP_BACK, 0x0040EEE3u);
  case 0x0040eee3:  // made-up resume point
    copy_player_number();
    START_EFFECT(SPARK_UP_FORWARD, 0x0040EEE4u);
  case 0x0040eee4:  // made-up resume point
    copy_player_number();
    START_EFFECT(SPARK_DOWN_BACK, 0x0040EEE5u);
  case 0x0040eee5:  // made-up resume point
    copy_player_number();
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040EEE1u);
    GOTO_ENTRY(BURST_EXIT);

  // ==== effect_fountain: 20 times debris up and falling at once, then ten puffs ====
  case 0x0040ef4b:
    ds_write32(AUX_REG_5C, 20);
    [[fallthrough]];
  case 0x0040ef4c:  // made-up resume point
    START_EFFECT(DEBRIS_UP, 0x0040EF4Du);
  case 0x0040ef4d:  // made-up resume point
    copy_player_number();
    START_EFFECT(DEBRIS_FALL, 0x0040EF4Eu);
  case 0x0040ef4e:  // made-up resume point
    copy_player_number();
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040EF4Cu);
    ds_write32(AUX_REG_5C, 10);
    [[fallthrough]];
  case 0x0040ef4f:  // made-up resume point
    START_EFFECT(SMOKE_PUFF, 0x0040EF50u);
  case 0x0040ef50:  // made-up resume point
    SLEEP(3, 0x0040EF51u);
  case 0x0040ef51:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040EF4Fu);
    GOTO_ENTRY(BURST_EXIT);

  // ==== the four sparks: x and y speeds from random_spark_speeds ====
  case 0x0040efb7:  // spark_down_forward
    CALL_ENTRY(RANDOM_SPARK_SPEEDS, 0x0040EFB8u);
  case 0x0040efb8:  // made-up resume point
    GOTO_ENTRY(SPARK_SPAWN);
  case 0x0040efbe:  // spark_up_back
    CALL_ENTRY(RANDOM_SPARK_SPEEDS, 0x0040EFBFu);
  case 0x0040efbf:  // made-up resume point
    reg[EBX] = guest_neg(reg[EBX], 4);
    reg[EDX] = guest_neg(reg[EDX], 4);
    GOTO_ENTRY(SPARK_SPAWN);
  case 0x0040efc9:  // spark_up_forward
    CALL_ENTRY(RANDOM_SPARK_SPEEDS, 0x0040EFCAu);
  case 0x0040efca:  // made-up resume point
    reg[EDX] = guest_neg(reg[EDX], 4);
    GOTO_ENTRY(SPARK_SPAWN);
  case 0x0040efd2:  // spark_down_back
    CALL_ENTRY(RANDOM_SPARK_SPEEDS, 0x0040EFD3u);
  case 0x0040efd3:  // made-up resume point
    reg[EBX] = guest_neg(reg[EBX], 4);
    [[fallthrough]];
  case 0x0040efd4:  // made-up resume point: EBX = x speed, EDX = y speed
    guest_push32(reg[EDX]);
    ds_write32(SCRIPT_REG, reg[EBX]);
    reg[EDI] = ds_read32(AUX_REG_58);
    CALL_OUT(SPAWN_MOVING_OBJECT, 0x0040EFD5u);
  case 0x0040efd5:  // made-up resume point: the y speed, then the sparks' tail
    ds_write32(reg[EDI] + 0x0C, guest_pop32());
    [[fallthrough]];
  case 0x0040efd6:  // made-up resume point: the tail of the sparks and of debris_up
    reg[EBX] = ds_read32(SPARK_SCRIPT);
    CALL_OUT(OBJECT_SET_IMAGE, 0x0040EFD7u);
  case 0x0040efd7:  // made-up resume point
    CALL_ENTRY(PLACE_AT_KIND_OFFSET, 0x0040EFD8u);
  case 0x0040efd8:  // made-up resume point
    ds_write32(reg[EDI] + 0x18, 0);  // the whole priority: over the spawn's word +1Ah
    CALL_OUT(DISPLAY_INSERT_B, 0x0040EFD9u);
  case 0x0040efd9:  // made-up resume point
    ds_write32(SCRIPT_REG, SPARK_SCRIPT);
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040EFDAu);
  case 0x0040efda:  // made-up resume point: one tick of flight
    SLEEP(1, 0x0040EFDBu);
  case 0x0040efdb:  // made-up resume point
    CALL_OUT(IMAGE_SCRIPT_TICK, 0x0040EFDCu);
  case 0x0040efdc:  // made-up resume point
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x0040EFDDu);
  case 0x0040efdd:  // made-up resume point
    guest_logic(reg[EDX], 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x0040EFDAu);
    JUMP_OUT(DELETE_OBJECT_AND_EXIT);

  // ==== random_spark_speeds: EBX, then EDX = EAX, each R(4B000h) + 19000h ====
  case 0x0040eff1:
    reg[EAX] = 0x4B000;
    CALL_OUT(RANDOM_RANGE, 0x0040EFF2u);
  case 0x0040eff2:  // made-up resume point
    reg[EBX] = reg[EAX] + 0x19000u;
    reg[EAX] = 0x4B000;
    CALL_OUT(RANDOM_RANGE, 0x0040EFF3u);
  case 0x0040eff3:  // made-up resume point
    reg[EAX] += 0x19000u;
    reg[EDX] = reg[EAX];
    GUEST_RET(0);

  // ==== debris_up ====
  case 0x0040f014:
    reg[EAX] = 0x32000;
    CALL_OUT(RANDOM_PLUS_MINUS, 0x0040F015u);
  case 0x0040f015:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EAX]);
    reg[EDI] = ds_read32(AUX_REG_58);
    CALL_OUT(SPAWN_MOVING_OBJECT, 0x0040F016u);
  case 0x0040f016:  // made-up resume point
    reg[EAX] = 0x3E800;
    CALL_OUT(RANDOM_RANGE, 0x0040F017u);
  case 0x0040f017:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, 0u - (reg[EAX] + 0x25800u));
    GOTO_ENTRY(0x0040EFD6u);

  // ==== effect_stream: ten times falling debris and a puff, 3 ticks apart ====
  case 0x0040f08e:
    ds_write32(AUX_REG_5C, 10);
    [[fallthrough]];
  case 0x0040f08f:  // made-up resume point
    START_EFFECT(DEBRIS_FALL, 0x0040F090u);
  case 0x0040f090:  // made-up resume point
    copy_player_number();
    START_EFFECT(SMOKE_PUFF, 0x0040F091u);
  case 0x0040f091:  // made-up resume point
    SLEEP(3, 0x0040F092u);
  case 0x0040f092:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040F08Fu);
    GOTO_ENTRY(BURST_EXIT);

  // ==== smoke_puff ====
  case 0x0040f0d3:
    reg[EAX] = 0x6400;
    CALL_OUT(RANDOM_PLUS_MINUS, 0x0040F0D4u);
  case 0x0040f0d4:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EAX]);
    reg[EDI] = ds_read32(AUX_REG_58);
    CALL_OUT(SPAWN_MOVING_OBJECT, 0x0040F0D5u);
  case 0x0040f0d5:  // made-up resume point
    reg[EAX] = 0x3200;
    CALL_OUT(RANDOM_RANGE, 0x0040F0D6u);
  case 0x0040f0d6:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, 0u - (reg[EAX] + 0xC80u));
    ds_write32(SCRIPT_REG, SMOKE_SCRIPT);
    reg[EBX] = ds_read32(SMOKE_SCRIPT);
    CALL_OUT(OBJECT_SET_IMAGE, 0x0040F0D7u);
  case 0x0040f0d7:  // made-up resume point
    CALL_ENTRY(PLACE_AT_KIND_OFFSET, 0x0040F0D8u);
  case 0x0040f0d8:  // made-up resume point
    ds_write16(reg[EDI] + 0x16, ds_read16(reg[EDI] + 0x16) - 31u);
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F0D9u);
  case 0x0040f0d9:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(IMAGE_SCRIPT_RUN, 0x0040F0DAu);
  case 0x0040f0da:  // made-up resume point
    JUMP_OUT(DELETE_OBJECT_AND_EXIT);

  // ==== debris_fall: thrown up, lands under gravity ====
  case 0x0040f14a:
    reg[EAX] = 0x25800;
    CALL_OUT(RANDOM_RANGE, 0x0040F14Bu);
  case 0x0040f14b:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EAX] + 0xC800u);
    reg[EDI] = ds_read32(AUX_REG_58);
    CALL_OUT(SPAWN_MOVING_OBJECT, 0x0040F14Cu);
  case 0x0040f14c:  // made-up resume point
    reg[EBX] = ds_read32(SPARK_SCRIPT);
    CALL_OUT(OBJECT_SET_IMAGE, 0x0040F14Du);
  case 0x0040f14d:  // made-up resume point
    CALL_ENTRY(PLACE_AT_KIND_OFFSET, 0x0040F14Eu);
  case 0x0040f14e:  // made-up resume point
    ds_write32(reg[EDI] + 0x18, 0);  // the whole priority: over the spawn's word +1Ah
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F14Fu);
  case 0x0040f14f:  // made-up resume point
    ds_write32(SCRIPT_REG, SPARK_SCRIPT);
    ds_write32(AUX_REG_58, 0x2580);
    reg[EAX] = 0x32000;
    CALL_OUT(RANDOM_RANGE, 0x0040F150u);
  case 0x0040f150:  // made-up resume point
    reg[EBX] = 0u - (reg[EAX] + 0x19000u);
    reg[EAX] = 4;
    CALL_OUT(RANDOM_RANGE, 0x0040F151u);
  case 0x0040f151:  // made-up resume point
    reg[EAX] += 2;
    EBP_CALL_OUT(OBJECT_FALL_LOOP_IMAGES, 0x0040F152u);
  case 0x0040f152:  // made-up resume point
    JUMP_OUT(PLAY_EFFECT_RUN_SCRIPT);

  // ==== place_at_kind_offset: at the object in 00524B58h, moved by its kind's pair ====
  case 0x0040f1ce:
    reg[EAX] = ds_read32(AUX_REG_58);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0040F1CFu);
  case 0x0040f1cf: {  // made-up resume point
    const uint32_t pair = KIND_OFFSETS + 2 * ds_read32(ds_read32(AUX_REG_58) + 0x48);
    reg[EAX] = sx8(ds_read8(pair));
    reg[EBX] = sx8(ds_read8(pair + 1));
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0040F1D0u);
  }
  case 0x0040f1d0:  // made-up resume point
    GUEST_RET(0);

  // ==== effect_body_burst: replaces the running effects; 14 flying and 12
  // dropping pieces, staggered ====
  case 0x0040f1f7:
    reg[EAX] = EFFECT_ID;
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x0040F1F8u);
  case 0x0040f1f8:  // made-up resume point
    reg[EAX] = EFFECT_ID;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040F1F9u);
  case 0x0040f1f9:  // made-up resume point
    ds_write32(AUX_REG_58, 14);
    [[fallthrough]];
  case 0x0040f1fa:  // made-up resume point
    START_EFFECT(BODY_PIECE_FLY, 0x0040F1FBu);
  case 0x0040f1fb:  // made-up resume point
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0040F1FAu);
    ds_write32(AUX_REG_58, 12);
    [[fallthrough]];
  case 0x0040f1fc:  // made-up resume point
    START_EFFECT(BODY_PIECE_DROP, 0x0040F1FDu);
  case 0x0040f1fd:  // made-up resume point
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0040F1FCu);
    GOTO_ENTRY(BURST_EXIT);

  // ==== body_piece_drop: after its delay, a piece 87 pixels down ====
  case 0x0040f252:
    SLEEP(ds_read32(AUX_REG_58), 0x0040F253u);
  case 0x0040f253:  // made-up resume point
    CALL_OUT(SPAWN_MOVING_OBJECT, 0x0040F254u);
  case 0x0040f254:  // made-up resume point
    ds_write16(reg[EDI] + 0x16, ds_read16(reg[EDI] + 0x16) + 87u);
    reg[EAX] = 12;
    CALL_OUT(RANDOM_PLUS_MINUS, 0x0040F255u);
  case 0x0040f255:  // made-up resume point
    ds_write16(reg[EDI] + 0x12, ds_read16(reg[EDI] + 0x12) + reg[EAX]);
    reg[EAX] = 0x12C00;
    CALL_OUT(RANDOM_RANGE, 0x0040F256u);
  case 0x0040f256:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, 0u - (reg[EAX] + 0xC800u));
    reg[EAX] = 0xC800;
    CALL_OUT(RANDOM_PLUS_MINUS, 0x0040F257u);
  case 0x0040f257:  // made-up resume point
    ds_write32(reg[EDI] + 0x08, reg[EAX]);
    ds_write32(SCRIPT_REG, SMOKE_SCRIPT);
    JUMP_OUT(SHOW_OBJECT_RUN_SCRIPT);

  // ==== body_piece_fly: after its delay, a piece thrown high ====
  case 0x0040f2a4:
    ds_write32(reg[ESI] + 0x24, ds_read16(reg[EDI] + 0x34));
    SLEEP(ds_read32(AUX_REG_58), 0x0040F2A5u);
  case 0x0040f2a5:  // made-up resume point
    reg[EAX] = 0x12C00;
    CALL_OUT(RANDOM_PLUS_MINUS, 0x0040F2A6u);
  case 0x0040f2a6:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EAX]);
    CALL_OUT(SPAWN_MOVING_OBJECT, 0x0040F2A7u);
  case 0x0040f2a7:  // made-up resume point: the game adds the low word of EAX (the source's address)
    ds_write16(reg[EDI] + 0x16, ds_read16(reg[EDI] + 0x16) + reg[EAX]);
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F2A8u);
  case 0x0040f2a8:  // made-up resume point
    ds_write32(SCRIPT_REG, SPARK_SCRIPT);
    ds_write32(AUX_REG_58, 0x4B00);
    reg[EAX] = 0x32000;
    CALL_OUT(RANDOM_RANGE, 0x0040F2A9u);
  case 0x0040f2a9:  // made-up resume point
    reg[EBX] = 0u - (reg[EAX] + 0x64000u);
    reg[EAX] = 2;
    EBP_CALL_OUT(OBJECT_FALL_LOOP_IMAGES, 0x0040F2AAu);
  case 0x0040f2aa:  // made-up resume point
    ds_write32(AUX_REG_5C, 0);
    JUMP_OUT(PLAY_EFFECT_RUN_SCRIPT);

  // ==== effect_impact_sparks: four dropping sparks, three scattered particles ====
  case 0x0040f32b:
    guest_sub(ds_read8(PARTICLES_OFF), 0, 1);
    if (ds_read8(PARTICLES_OFF) != 0) GOTO_ENTRY(BURST_EXIT);
    ds_write32(AUX_REG_58, 4);
    [[fallthrough]];
  case 0x0040f32c:  // made-up resume point
    reg[EAX] = 0x12C00;
    CALL_OUT(RANDOM_PLUS_MINUS, 0x0040F32Du);
  case 0x0040f32d:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EAX]);
    START_EFFECT(SPARK_DROP, 0x0040F32Eu);
  case 0x0040f32e:  // made-up resume point
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0040F32Cu);
    START_EFFECT(PARTICLE_SCATTER_DELAYED, 0x0040F32Fu);
  case 0x0040f32f:  // made-up resume point
    SLEEP(2, 0x0040F330u);
  case 0x0040f330:  // made-up resume point
    START_EFFECT(PARTICLE_SCATTER_DELAYED, 0x0040F331u);
  case 0x0040f331:  // made-up resume point
    SLEEP(2, 0x0040F332u);
  case 0x0040f332:  // made-up resume point
    START_EFFECT(PARTICLE_SCATTER_DELAYED, 0x0040F333u);
  case 0x0040f333:  // made-up resume point
    SLEEP(2, BURST_EXIT);

  // ==== the bursts' end: a plain jump to process_exit ====
  case 0x0040f3af:
    JUMP_OUT(PROCESS_EXIT);

  // ==== spark_drop: falls 12 pixels below its source and lands with 1Dh ====
  case 0x0040f3b4:
    ds_write32(reg[ESI] + 0x24, ds_read16(reg[EDI] + 0x34));
    CALL_OUT(SPAWN_MOVING_OBJECT, 0x0040F3B5u);
  case 0x0040f3b5:  // made-up resume point
    reg[EAX] = 0;
    reg[EBX] = 12;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0040F3B6u);
  case 0x0040f3b6:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F3B7u);
  case 0x0040f3b7:  // made-up resume point
    ds_write32(AUX_REG_58, 0x3200);
    reg[EBX] = 0xFFFA8800u;  // -57800h
    ds_write32(AUX_REG_5C, 1);
    JUMP_OUT(FALLING_TAIL);

  // ==== effect_pair_drop: a reversed straight particle and a heavy one; the
  // second continues in unit 11 after its spawn ====
  case 0x0040f3ef:
    guest_sub(ds_read8(PARTICLES_OFF), 0, 1);
    if (ds_read8(PARTICLES_OFF) != 0) GOTO_ENTRY(BURST_EXIT);
    ds_write32(reg[ESI] + 0x24, ds_read16(reg[EDI] + 0x34));
    START_EFFECT(PARTICLE_STRAIGHT_REVERSE, 0x0040F3F0u);
  case 0x0040f3f0:  // made-up resume point
    ds_write32(SCRIPT_REG, 0xFFFC1800u);  // -3E800h
    ds_write32(AUX_REG_58, 0x4B00);
    CALL_OUT(SPAWN_MOVING_OBJECT, PAIR_DROP_CONTINUATION);

TRANSLATED_UNIT_END
