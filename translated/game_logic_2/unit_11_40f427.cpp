// Unit 11: guest 0040F427h-00410AECh (game logic, second part).
//
// Built so far:
// - the fighters' routines at the end of a round (0040F91Ch-0040FD18h): the
//   loser check and the round results that mode_dispatch reaches through the
//   game data's table with the fighter's control-loop return address on the
//   stack (used or dropped), the winner's dispatch by kind and the victory
//   routines, the flash fade process, the loser's stunned loop and fall, the
//   knocked-down fall with a screen shake and the search for a fighter's
//   attached process 2005h;
// - display_list_move_and_draw (00410AE0h), which the world update of unit 12
//   calls once for each display list: it moves every object of the list by
//   its velocity and, on drawing frames, clips the object against the drawing
//   window and hands it to draw_sprite. Objects drawn with their own left and
//   right cuts (flag bit 7) continue at 00410AECh (unit 12), which comes back
//   here for the next object.
//
// Not held yet: the particle effect processes (0040F427h-0040F91Ch) and the
// strength bonus stage with its figures, meters, target markers and block
// fragments (0040FD18h-004109D0h); their addresses are the no-translation
// fault.
#include "translated/contract.h"
#include "translated/game_logic_1/ebp_stack.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Inputs set by the caller (the world update) --------------------------
constexpr uint32_t LIST_SCROLL_X = 0x00524B44u;  // words
constexpr uint32_t LIST_SCROLL_Y = 0x00524B46u;
constexpr uint32_t WINDOW_RIGHT = 0x00524B5Cu;
constexpr uint32_t WINDOW_BOTTOM = 0x00524B5Eu;
constexpr uint32_t WINDOW_LEFT = 0x00524B60u;
constexpr uint32_t WINDOW_TOP = 0x00524B62u;
constexpr uint32_t LIST_NO_MOVE = 0x00524B64u;
constexpr uint32_t FRAME_TOGGLE = 0x0055A74Cu;

// ---- Outputs for the clipped sprite routines (low words) ------------------------
constexpr uint32_t SPRITE_CUT_TOP = 0x0054A228u;
constexpr uint32_t SPRITE_CUT_BOTTOM = 0x0054A22Cu;
constexpr uint32_t SPRITE_CUT_LEFT = 0x0054A230u;
constexpr uint32_t SPRITE_CUT_RIGHT = 0x0054A234u;

// ---- Routines ---------------------------------------------------------------
constexpr uint32_t DISPLAY_LIST_MOVE_AND_DRAW = 0x00410AE0u;
constexpr uint32_t DRAW_SPRITE = 0x00406708u;
constexpr uint32_t PARTIAL_WIDTH_DRAW = 0x00410AECu;  // unit 12

inline int32_t sx16(uint32_t value) { return static_cast<int16_t>(value); }

// ---- End of a round -------------------------------------------------------------
constexpr uint32_t SCRIPT_REG = 0x00524B54u;
constexpr uint32_t AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t P1_ROUND_WINS = 0x00524C91u, P2_ROUND_WINS = 0x00524C93u;
constexpr uint32_t GAME_MODE = 0x00544471u;
constexpr uint32_t ROUND_WINNER = 0x00544472u;
constexpr uint32_t FINISH_FLAG = 0x0054447Fu;
constexpr uint32_t NO_FLASH_FADE = 0x00544484u;
constexpr uint32_t PROCESS_LIST_HEAD = 0x0055640Cu;
constexpr uint32_t KIND_VICTORY_ROUTINES = 0x0050B298u;

constexpr uint32_t FIGHTER_DISPATCH_SECOND_STEP = 0x0040F972u;  // made-up resume point
constexpr uint32_t KIND_VICTORY_SCRIPT6 = 0x0040F974u;          // made-up resume point
constexpr uint32_t FLASH_FADE_PROCESS = 0x0040FAD2u;
constexpr uint32_t FIND_PROCESS_2005_FOR_OBJECT = 0x0040FBBFu;
constexpr uint32_t FIGHTER_ROUND_LOST = 0x0040FBDFu;

constexpr uint32_t FIGHTER_IDLE_INPUT = 0x00409D84u;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu;
constexpr uint32_t FIGHTER_IS_INPUT_CONTROLLED = 0x0040BADDu;
constexpr uint32_t OBJECT_KIND_IS = 0x0040BB15u;
constexpr uint32_t FIGHTER_MORPH_BACK_TO_KIND8 = 0x00412055u;
constexpr uint32_t FIGHTER_FALL_AND_LIE = 0x004123D4u;
constexpr uint32_t KIND7_ROUND_LOST_LIE_DOWN = 0x00415218u;
constexpr uint32_t SOUND_RANDOM_2_FROM_20 = 0x00418852u;
constexpr uint32_t SOUND_EFFECT_EITHER_PLAYER = 0x00418904u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_DELETE_LINKED = 0x0041946Cu;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t PROCESS_DROP_EXTRA_OBJECT = 0x00419C2Cu;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t FIGHTER_AFTER_ROUND_AI = 0x0041C75Cu;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t KIND_PALETTE_511558 = 0x0041E3C4u;
constexpr uint32_t FIGHTER_LIE_DOWN = 0x0041E765u;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t FADE_PALETTES_51235C = 0x00427484u;
constexpr uint32_t FADE_PALETTES_512360 = 0x0042749Bu;
constexpr uint32_t KIND2_PROCESS_FLASH = 0x00427A00u;

}  // namespace

#define JUMP_OUT(target) return (target)
#define SLEEP(ticks, resume) do { reg[EAX] = (ticks); CALL_OUT(PROCESS_SLEEP, resume); } while (0)
// Script n of the fighter's kind becomes the script; script_reg = its address.
#define SELECT_SCRIPT(n, resume) do { ds_write32(SCRIPT_REG, (n)); CALL_OUT(SCRIPT_SELECT_FOR_KIND, resume); } while (0)
// The script's next part at `ticks` ticks per image, through the EBP stack.
#define RUN_SCRIPT(ticks, resume) do { reg[EAX] = (ticks); EBP_CALL_OUT(SCRIPT_RUN, resume); } while (0)

TRANSLATED_UNIT(chunk_40f427, 0x0040F427u, 0x00410AECu)

  // ==== fighter_loser_check: entered with the control loop's return address ====
  case 0x0040f91c: {
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x2u, 2);
    if (ds_read16(reg[ESI] + 0x54) & 0x2u) GUEST_RET(0);
    reg[ESP] += 4;
    const bool player1 = ds_read16(reg[ESI] + 4) == 1;
    const uint32_t own = ds_read8(player1 ? P1_ROUND_WINS : P2_ROUND_WINS);
    const uint32_t other = ds_read8(player1 ? P2_ROUND_WINS : P1_ROUND_WINS);
    guest_sub(own, other, 1);
    if (own < other) CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040F91Du);
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x2u, 2));
    CALL_OUT(FIGHTER_IS_INPUT_CONTROLLED, 0x0040F91Eu);
  }
  case 0x0040f91d:  // made-up resume point
    GOTO_ENTRY(FIGHTER_ROUND_LOST);
  case 0x0040f91e:  // made-up resume point
    if (unit_lazy_cf()) JUMP_OUT(FIGHTER_IDLE_INPUT);
    JUMP_OUT(FIGHTER_AFTER_ROUND_AI);

  // ==== fighter_round_result_p1 / _p2: EDX = the round's winner ====
  case 0x0040f956:
    reg[EDX] = 1;
    GOTO_ENTRY(0x0040F962u);
  case 0x0040f95d:
    reg[EDX] = 2;
    [[fallthrough]];
  case 0x0040f962:  // made-up resume point: the return address is dropped
    reg[ESP] += 4;
    guest_sub(ds_read16(reg[ESI] + 4), reg[EDX], 2);
    if (ds_read16(reg[ESI] + 4) == (reg[EDX] & 0xFFFFu)) CALL_OUT(OBJECT_STOP, 0x0040F963u);
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040F964u);
  case 0x0040f963:  // made-up resume point
    GOTO_ENTRY(FIGHTER_DISPATCH_SECOND_STEP);
  case 0x0040f964:  // made-up resume point
    GOTO_ENTRY(FIGHTER_ROUND_LOST);

  // ==== fighter_dispatch_by_kind: the winner's victory routine by kind ====
  case 0x0040f970:
    CALL_OUT(OBJECT_STOP, 0x0040F971u);
  case 0x0040f971:  // made-up resume point
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040F972u);
  case 0x0040f972:  // made-up resume point: a fighter changed into another kind morphs back first
    guest_sub(ds_read32(reg[EDI] + 0x48), 8, 4);
    if (ds_read32(reg[EDI] + 0x48) == 8 || (ds_read16(reg[ESI] + 0x54) & 0x80u) == 0) {
      reg[EAX] = KIND_VICTORY_ROUTINES;
      CALL_OUT(KIND_TABLE_DWORD, 0x0040F973u);
    }
    EBP_CALL_OUT(FIGHTER_MORPH_BACK_TO_KIND8, KIND_VICTORY_SCRIPT6);
  case 0x0040f973:  // made-up resume point
    GOTO_ENTRY(reg[EAX]);
  case 0x0040f974:  // made-up resume point: kind_victory_script6
    CALL_OUT(OBJECT_STOP, 0x0040F975u);
  case 0x0040f975:  // made-up resume point
    CALL_OUT(PROCESS_DROP_EXTRA_OBJECT, 0x0040F976u);
  case 0x0040f976:  // made-up resume point
    SELECT_SCRIPT(6, 0x0040F977u);
  case 0x0040f977:  // made-up resume point
    RUN_SCRIPT(6, 0x0040F978u);
  case 0x0040f978:  // made-up resume point
    JUMP_OUT(PROCESS_SLEEP_FOREVER);

  // ==== kind_victory_sound ====
  case 0x0040f998:
    SELECT_SCRIPT(0x40, 0x0040F999u);
  case 0x0040f999:  // made-up resume point
    RUN_SCRIPT(6, 0x0040F99Au);
  case 0x0040f99a:  // made-up resume point
    reg[EAX] = 0x6A;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0040F99Bu);
  case 0x0040f99b:  // made-up resume point
    RUN_SCRIPT(6, 0x0040F99Cu);
  case 0x0040f99c:  // made-up resume point
    JUMP_OUT(PROCESS_SLEEP_FOREVER);

  // ==== kind_victory_pause ====
  case 0x0040f9de:
    SELECT_SCRIPT(0x40, 0x0040F9DFu);
  case 0x0040f9df:  // made-up resume point
    RUN_SCRIPT(6, 0x0040F9E0u);
  case 0x0040f9e0:  // made-up resume point
    reg[EAX] = 0x7B;
    CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x0040F9E1u);
  case 0x0040f9e1:  // made-up resume point
    SLEEP(30, 0x0040F9E2u);
  case 0x0040f9e2:  // made-up resume point
    RUN_SCRIPT(6, 0x0040F9E3u);
  case 0x0040f9e3:  // made-up resume point
    JUMP_OUT(PROCESS_SLEEP_FOREVER);

  // ==== kind_victory_flash ====
  case 0x0040fa2e:
    SELECT_SCRIPT(0x40, 0x0040FA2Fu);
  case 0x0040fa2f:  // made-up resume point
    RUN_SCRIPT(6, 0x0040FA30u);
  case 0x0040fa30:  // made-up resume point
    guest_sub(ds_read8(GAME_MODE), 11, 1);
    if (ds_read8(GAME_MODE) == 11) JUMP_OUT(PROCESS_SLEEP_FOREVER);
    CALL_ENTRY(FIND_PROCESS_2005_FOR_OBJECT, 0x0040FA31u);
  case 0x0040fa31:  // made-up resume point
    if (reg[EAX] != 0) {
      reg[EDX] = KIND2_PROCESS_FLASH;
      CALL_OUT(PROCESS_RESTART, 0x0040FA32u);
    }
    [[fallthrough]];
  case 0x0040fa32:  // made-up resume point
    SLEEP(8, 0x0040FA33u);
  case 0x0040fa33:  // made-up resume point
    guest_sub(ds_read8(NO_FLASH_FADE), 0, 1);
    if (ds_read8(NO_FLASH_FADE) == 0) {
      reg[EBX] = 0x3002;
      reg[EDX] = FLASH_FADE_PROCESS;
      CALL_OUT(PROCESS_CREATE, 0x0040FA34u);
    }
    [[fallthrough]];
  case 0x0040fa34:  // made-up resume point
    set_low8(ECX, 0xB6);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040FA35u);
  case 0x0040fa35:  // made-up resume point
    ds_write32(AUX_REG_5C, 6);
    [[fallthrough]];
  case 0x0040fa36:  // made-up resume point: one flash of the kind's palette
    CALL_OUT(KIND_PALETTE_511558, 0x0040FA37u);
  case 0x0040fa37:  // made-up resume point
    SLEEP(4, 0x0040FA38u);
  case 0x0040fa38:  // made-up resume point
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0040FA39u);
  case 0x0040fa39:  // made-up resume point
    SLEEP(4, 0x0040FA3Au);
  case 0x0040fa3a:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040FA36u);
    JUMP_OUT(PROCESS_SLEEP_FOREVER);

  // ==== flash_fade_process: process 3002h ====
  case 0x0040fad2:
    CALL_OUT(FADE_PALETTES_51235C, 0x0040FAD3u);
  case 0x0040fad3:  // made-up resume point
    SLEEP(64, 0x0040FAD4u);
  case 0x0040fad4:  // made-up resume point
    CALL_OUT(FADE_PALETTES_512360, 0x0040FAD5u);
  case 0x0040fad5:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);

  // ==== kind_victory ====
  case 0x0040faeb:
    SELECT_SCRIPT(0x40, 0x0040FAECu);
  case 0x0040faec:  // made-up resume point
    RUN_SCRIPT(6, 0x0040FAEDu);
  case 0x0040faed:  // made-up resume point
    JUMP_OUT(PROCESS_SLEEP_FOREVER);

  // ==== kind_victory_morphed ====
  case 0x0040fb13:
    EBP_CALL_OUT(FIGHTER_MORPH_BACK_TO_KIND8, 0x0040FB14u);
  case 0x0040fb14:  // made-up resume point
    GOTO_ENTRY(KIND_VICTORY_SCRIPT6);

  // ==== kind_victory_slowing ====
  case 0x0040fb51:
    SELECT_SCRIPT(0x40, 0x0040FB52u);
  case 0x0040fb52:  // made-up resume point
    RUN_SCRIPT(20, 0x0040FB53u);
  case 0x0040fb53:  // made-up resume point
    RUN_SCRIPT(8, 0x0040FB54u);
  case 0x0040fb54:  // made-up resume point
    RUN_SCRIPT(2, 0x0040FB55u);
  case 0x0040fb55:  // made-up resume point
    SLEEP(8, 0x0040FB56u);
  case 0x0040fb56:  // made-up resume point
    RUN_SCRIPT(6, 0x0040FB57u);
  case 0x0040fb57:  // made-up resume point
    JUMP_OUT(PROCESS_SLEEP_FOREVER);

  // ==== find_process_2005_for_object: EAX = the process 2005h kept for EDI, or 0 ====
  case 0x0040fbbf:
    reg[EAX] = ds_read32(PROCESS_LIST_HEAD);
    [[fallthrough]];
  case 0x0040fbc0:  // made-up resume point: one record of the active list
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    guest_sub(ds_read16(reg[EAX] + 4), 0x2005, 2);
    if (ds_read16(reg[EAX] + 4) == 0x2005) {
      reg[EBX] = ds_read32(reg[EAX] + 0x0C);
      guest_sub(reg[EBX], reg[EDI], 4);
      if (reg[EBX] == reg[EDI]) GUEST_RET(0);
    }
    reg[EAX] = ds_read32(reg[EAX]);
    GOTO_ENTRY(0x0040FBC0u);

  // ==== fighter_round_lost: the loser's stunned loop and fall ====
  case 0x0040fbdf:
    guest_sub(ds_read8(ROUND_WINNER), 3, 1);
    if (ds_read8(ROUND_WINNER) == 3) {
      ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x8u, 2));
      ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) | 0x1000u, 2));
    }
    reg[EAX] = 7;
    CALL_OUT(OBJECT_KIND_IS, 0x0040FBE0u);
  case 0x0040fbe0:  // made-up resume point
    if (unit_lazy_cf()) JUMP_OUT(KIND7_ROUND_LOST_LIE_DOWN);
    reg[EAX] = 8;
    CALL_OUT(OBJECT_KIND_IS, 0x0040FBE1u);
  case 0x0040fbe1:  // made-up resume point
    if (unit_lazy_cf()) JUMP_OUT(FIGHTER_FALL_AND_LIE);
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0040FBE2u);
  case 0x0040fbe2:  // made-up resume point
    SELECT_SCRIPT(0x41, 0x0040FBE3u);
  case 0x0040fbe3:  // made-up resume point
    reg[EAX] = 5;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040FBE4u);
  case 0x0040fbe4:  // made-up resume point
    ds_write16(reg[ESI] + 0x40, 0x400);
    [[fallthrough]];
  case 0x0040fbe5:  // made-up resume point: the stunned loop
    SLEEP(2, 0x0040FBE6u);
  case 0x0040fbe6:  // made-up resume point
    CALL_OUT(SCRIPT_TICK, 0x0040FBE7u);
  case 0x0040fbe7:  // made-up resume point
    guest_sub(ds_read8(ROUND_WINNER), 3, 1);
    if (ds_read8(ROUND_WINNER) == 3) GOTO_ENTRY(0x0040FBE5u);
    guest_sub(ds_read8(FINISH_FLAG), 0, 1);
    if (ds_read8(FINISH_FLAG) != 0) GOTO_ENTRY(0x0040FBE5u);
    SELECT_SCRIPT(0x2A, 0x0040FBE8u);
  case 0x0040fbe8:  // made-up resume point
    RUN_SCRIPT(4, 0x0040FBE9u);
  case 0x0040fbe9:  // made-up resume point
    SELECT_SCRIPT(0x44, 0x0040FBEAu);
  case 0x0040fbea:  // made-up resume point
    RUN_SCRIPT(4, 0x0040FBEBu);
  case 0x0040fbeb:  // made-up resume point
    reg[EAX] = 0xFFFFFFFFu;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0040FBECu);
  case 0x0040fbec:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_DELETE_LINKED, 0x0040FBEDu);
  case 0x0040fbed:  // made-up resume point
    JUMP_OUT(PROCESS_SLEEP_FOREVER);

  // ==== fighter_fall_shake: a knocked-down fighter falls with a screen shake ====
  case 0x0040fcb2:
    CALL_OUT(OBJECT_STOP, 0x0040FCB3u);
  case 0x0040fcb3:  // made-up resume point
    SELECT_SCRIPT(0x2A, 0x0040FCB4u);
  case 0x0040fcb4:  // made-up resume point
    RUN_SCRIPT(3, 0x0040FCB5u);
  case 0x0040fcb5:  // made-up resume point
    CALL_OUT(SOUND_RANDOM_2_FROM_20, 0x0040FCB6u);
  case 0x0040fcb6:  // made-up resume point
    reg[EAX] = 0xFFFFFFFEu;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0040FCB7u);
  case 0x0040fcb7:  // made-up resume point
    ds_write32(AUX_REG_5C, 0x60006);
    CALL_OUT(START_SHAKE_PROCESS, 0x0040FCB8u);
  case 0x0040fcb8:  // made-up resume point
    RUN_SCRIPT(3, 0x0040FCB9u);
  case 0x0040fcb9:  // made-up resume point
    JUMP_OUT(FIGHTER_LIE_DOWN);

  // A code pointer of the game's data: the computer fighter after the round.
  case 0x0040fd11:
    JUMP_OUT(FIGHTER_AFTER_ROUND_AI);

  // ==== display_list_move_and_draw: EBP = list head cell ====
  // One object a pass: EBP = the object just handled (the head cell first).
  case 0x00410ae0: {
    reg[EBP] = ds_read32(reg[EBP]);
    guest_logic(reg[EBP], 4);
    if (reg[EBP] == 0) GUEST_RET(0);
    const uint32_t object = reg[EBP];
    guest_sub(ds_read32(LIST_NO_MOVE), 0, 4);
    if (ds_read32(LIST_NO_MOVE) == 0) {
      reg[EAX] = ds_read32(object + 0x08);
      ds_write32(object + 0x10, guest_add(ds_read32(object + 0x10), reg[EAX], 4));
      reg[EAX] = ds_read32(object + 0x0C);
      ds_write32(object + 0x14, guest_add(ds_read32(object + 0x14), reg[EAX], 4));
    }
    guest_logic(ds_read32(FRAME_TOGGLE) & 1u, 4);
    if ((ds_read32(FRAME_TOGGLE) & 1u) == 0) GOTO_ENTRY(DISPLAY_LIST_MOVE_AND_DRAW);

    // Position on the screen; bit 14 of the flags: not scrolled.
    uint32_t x = ds_read16(object + 0x12);
    uint32_t y = ds_read16(object + 0x16);
    reg[EDX] = ds_read16(object + 0x1C);
    guest_logic(reg[EDX] & 0x4000u, 2);
    if ((reg[EDX] & 0x4000u) == 0) {
      x = guest_sub(x, ds_read16(LIST_SCROLL_X), 2);
      y = guest_sub(y, ds_read16(LIST_SCROLL_Y), 2);
    }
    const uint32_t width = ds_read16(object + 0x24);
    const uint32_t height = ds_read16(object + 0x26);
    if (sx16(guest_add(x, width, 2)) < 0) GOTO_ENTRY(DISPLAY_LIST_MOVE_AND_DRAW);
    if (sx16(guest_add(y, height, 2)) < 0) GOTO_ENTRY(DISPLAY_LIST_MOVE_AND_DRAW);

    uint32_t bottom = guest_sub(guest_add(y, height, 2), ds_read16(WINDOW_BOTTOM), 2);
    if (sx16(bottom) <= 0) bottom = 0;
    ds_write16(SPRITE_CUT_BOTTOM, bottom);
    uint32_t right = guest_sub(guest_add(x, width, 2), ds_read16(WINDOW_RIGHT), 2);
    if (sx16(right) <= 0) right = 0;
    ds_write16(SPRITE_CUT_RIGHT, right);

    // A cut at the top starts the drawing at the window's top row; a cut at
    // the left keeps the object's x and is only handed on.
    const uint32_t top_edge = ds_read16(WINDOW_TOP);
    uint32_t top = 0;
    uint32_t draw_y = y;
    guest_sub(top_edge, y, 2);
    if (sx16(top_edge) >= sx16(y)) {
      top = guest_sub(top_edge, y, 2);
      draw_y = top_edge;
    }
    ds_write16(SPRITE_CUT_TOP, top);
    const uint32_t left_edge = ds_read16(WINDOW_LEFT);
    uint32_t left = 0;
    guest_sub(left_edge, x, 2);
    if (sx16(left_edge) >= sx16(x)) left = guest_sub(left_edge, x, 2);
    ds_write16(SPRITE_CUT_LEFT, left);

    reg[ESI] = ds_read32(object + 0x20);
    reg[ECX] = ds_read32(object + 0x24);
    reg[EDI] = (draw_y << 16) | (x & 0xFFFFu);
    reg[EDX] &= 0xFFu;
    reg[EAX] = ds_read32(object + 0x28);
    const uint32_t cuts = guest_add((bottom << 16) | right, (top << 16) | left, 4);
    if (cuts == 0) {
      guest_logic(reg[EDX] & 0x80u, 1);
      if (reg[EDX] & 0x80u) return PARTIAL_WIDTH_DRAW;
      guest_push32(reg[EBP]);
      CALL_OUT(DRAW_SPRITE, 0x00410AE1u);
    }
    guest_sub(left + right, width, 2);
    if (sx16(left + right) >= sx16(width)) GOTO_ENTRY(DISPLAY_LIST_MOVE_AND_DRAW);
    guest_sub(top + bottom, height, 2);
    if (sx16(top + bottom) >= sx16(height)) GOTO_ENTRY(DISPLAY_LIST_MOVE_AND_DRAW);
    guest_logic(reg[EDX] & 0x80u, 1);
    if (reg[EDX] & 0x80u) return PARTIAL_WIDTH_DRAW;
    set_low8(EDX, guest_add(reg[EDX], 0x40u, 1));
    guest_push32(reg[EBP]);
    CALL_OUT(DRAW_SPRITE, 0x00410AE2u);
  }
  case 0x00410ae1:  // made-up resume point: after the unclipped draw_sprite
    reg[EBP] = guest_pop32();
    GOTO_ENTRY(DISPLAY_LIST_MOVE_AND_DRAW);
  case 0x00410ae2:  // made-up resume point: after the clipped draw_sprite
    reg[EBP] = guest_pop32();
    GOTO_ENTRY(DISPLAY_LIST_MOVE_AND_DRAW);

TRANSLATED_UNIT_END
