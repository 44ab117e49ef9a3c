// Unit 14: guest 00413499h-00414B34h (game logic, second part).
//
// Built so far: the start of the unit (00413499h-0041364Ch):
// - 00413499h, the jump back into the message and portraits routine of
//   unit 13 (00413475h), which pushes it on the EBP stack as the return
//   address of play_effect_list;
// - play_effect_list (0041349Bh): a list of sound effects with pauses and
//   optional screen shakes;
// - blinds_transition_process (004134F7h), blinds_band_process (004135B8h)
//   and blinds_band_create (004135FDh): nine bands that cover the screen and
//   shrink away one by one from the top while the clip window's bottom moves
//   down;
// - clip_window_full_width (00413637h);
// - of the kind-7 fighter, kind7_projectile_ready (0041380Fh), the test
//   whether a projectile may be thrown.
//
// Not held yet: the rest of the computer-controlled kind-7 fighter
// (0041364Ch-00414B34h): its behaviour loop, approach and projectile attack,
// close attacks and attack choice, jump attack and landing (with the four
// divide-by-zero traps), throw, and its reactions to the opponent's actions;
// their addresses are the no-translation fault.
#include "translated/contract.h"
#include "translated/game_logic_1/ebp_stack.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Process registers and engine temporaries -----------------------------
constexpr uint32_t SCRIPT_REG = 0x00524B54u;
constexpr uint32_t AUX_REG_58 = 0x00524B58u;
constexpr uint32_t AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t NEXT_BAND_Y = 0x00524B48u;
constexpr uint32_t OBJECT_DESC_PTR = 0x00524B60u;

// ---- Game state -------------------------------------------------------------
constexpr uint32_t OBJECT_FREE_LIST = 0x0054A238u;
constexpr uint32_t CLIP_WINDOW = 0x0054A23Cu;         // left, top (words)
constexpr uint32_t CLIP_WINDOW_RIGHT = 0x0054A240u;   // right, bottom (words)
constexpr uint32_t CLIP_WINDOW_BOTTOM = 0x0054A242u;
constexpr uint32_t GAME_RUNNING = 0x005563D0u;
constexpr uint32_t BLINDS_BAND_DESC = 0x0050D34Cu;
constexpr uint32_t PROJECTILE_SPACING_TABLE = 0x0050D35Cu;  // words by level
constexpr uint32_t KIND7_PROJECTILE_TIME = 0x00524D04u;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t INPUT_REQUEST_COUNT = 0x18u;  // dword of the input driver's data

// ---- Routines of this unit ------------------------------------------------------
constexpr uint32_t PLAY_EFFECT_LIST = 0x0041349Bu;
constexpr uint32_t BLINDS_BAND_PROCESS = 0x004135B8u;
constexpr uint32_t BLINDS_BAND_CREATE = 0x004135FDu;

// ---- Routines elsewhere ---------------------------------------------------
constexpr uint32_t MESSAGE_EFFECT_LOOP = 0x00413475u;  // unit 13
constexpr uint32_t SOUND_EFFECT_EITHER_PLAYER = 0x00418904u;
constexpr uint32_t START_SHAKE_PROCESS = 0x0041FAC9u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t DISPLAY_INSERT_D = 0x00419D1Au;
constexpr uint32_t OBJECT_DELETE_D = 0x00419F84u;
constexpr uint32_t LEVEL_TABLE_WORD = 0x00409C26u;
constexpr uint32_t BALANCE_LEAD_CHECK = 0x00415451u;  // unit 15

constexpr uint32_t BLINDS_PROCESS_ID = 0x3001u;
constexpr uint32_t BAND_HEIGHT = 23;

}  // namespace

TRANSLATED_UNIT(chunk_413499, 0x00413499u, 0x00414B34u)

  // The return point that unit 13 leaves on the EBP stack: back to its loop.
  case 0x00413499:
    return MESSAGE_EFFECT_LOOP;

  // ==== play_effect_list: 00524B54h = the list; returns through the EBP stack ====
  case 0x0041349b: {
    reg[EAX] = ds_read16(ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) + 2);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) EBP_RET();
    CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x004134b8u);
  }
  case 0x004134b8: {  // made-up resume point
    const uint32_t record = ds_read32(SCRIPT_REG);
    reg[EAX] = ds_read16(record);
    ds_write32(AUX_REG_5C, ds_read32(record + 2));
    ds_write32(SCRIPT_REG, record + 6);
    guest_sub(ds_read32(AUX_REG_5C), 0, 4);
    if (ds_read32(AUX_REG_5C) == 0) GOTO_ENTRY(0x004134e2u);
    guest_push32(reg[EAX]);
    CALL_OUT(START_SHAKE_PROCESS, 0x004134e0u);
  }
  case 0x004134e0:  // made-up resume point
    reg[EAX] = guest_pop32();
    [[fallthrough]];
  case 0x004134e2:  // made-up resume point
    CALL_OUT(PROCESS_SLEEP, 0x004134f0u);
  case 0x004134f0:  // made-up resume point
    GOTO_ENTRY(PLAY_EFFECT_LIST);

  // ==== blinds_transition_process: process 3001h ====
  case 0x004134f7:
    ds_write32(CLIP_WINDOW_RIGHT, 0x140u);
    ds_write8(GAME_RUNNING, 1);
    reg[EAX] = ds_read32(OBJECT_FREE_LIST);
    ds_write32(SCRIPT_REG, reg[EAX]);
    ds_write32(AUX_REG_58, reg[EAX]);
    ds_write32(NEXT_BAND_Y, 0);
    [[fallthrough]];
  case 0x00413518:  // made-up resume point
    CALL_ENTRY(BLINDS_BAND_CREATE, 0x0041351du);
  case 0x0041351d: {  // made-up resume point
    const uint32_t y = ds_read32(NEXT_BAND_Y);
    ds_write16(reg[EDI] + 0x16, y);
    ds_write32(NEXT_BAND_Y, guest_add(y, BAND_HEIGHT, 4));
    guest_sub(ds_read32(NEXT_BAND_Y), 0xCFu, 4);
    if (ds_read32(NEXT_BAND_Y) != 0xCFu) GOTO_ENTRY(0x00413518u);
    ds_write32(reg[EDI] + 4, 0);
    ds_write32(AUX_REG_5C, 0);
  }
    [[fallthrough]];
  case 0x00413548: {  // made-up resume point
    uint32_t bottom = guest_add(ds_read32(AUX_REG_5C), BAND_HEIGHT, 4);
    guest_sub(bottom, 0xC6u, 4);
    if (static_cast<int32_t>(bottom) > 0xC6) bottom = 0xC7u;
    ds_write32(AUX_REG_5C, bottom);
    ds_write16(CLIP_WINDOW_BOTTOM, bottom);
    reg[EDX] = BLINDS_BAND_PROCESS;
    reg[EBX] = BLINDS_PROCESS_ID;
    CALL_OUT(PROCESS_CREATE, 0x00413580u);
  }
  case 0x00413580:  // made-up resume point
    reg[EAX] = 4;
    CALL_OUT(PROCESS_SLEEP, 0x00413590u);
  case 0x00413590:  // made-up resume point
    reg[EAX] = ds_read32(ds_read32(AUX_REG_58) + 4);
    ds_write32(AUX_REG_58, reg[EAX]);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] != 0) GOTO_ENTRY(0x00413548u);
    return PROCESS_EXIT;

  // ==== blinds_band_process: process 3001h; 00524B58h = its band ====
  case 0x004135b8:
    ds_write32(AUX_REG_5C, 9);
    [[fallthrough]];
  case 0x004135c2: {  // made-up resume point
    const uint32_t band = ds_read32(AUX_REG_58);
    ds_write16(band + 0x26, guest_sub(ds_read16(band + 0x26), 2, 2));
    ds_write16(band + 0x16, guest_add(ds_read16(band + 0x16), 1, 2));
    reg[EAX] = 2;
    CALL_OUT(PROCESS_SLEEP, 0x004135e0u);
  }
  case 0x004135e0:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_sub(ds_read32(AUX_REG_5C), 1, 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x004135c2u);
    reg[EAX] = ds_read32(AUX_REG_58);
    CALL_OUT(OBJECT_DELETE_D, 0x004135f8u);
  case 0x004135f8:  // made-up resume point
    return PROCESS_EXIT;

  // ==== blinds_band_create: 00524B54h = the previous band; EDI = the new one ====
  case 0x004135fd:
    ds_write32(OBJECT_DESC_PTR, BLINDS_BAND_DESC);
    reg[EDX] = 0x400Cu;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00413614u);
  case 0x00413614:  // made-up resume point
    ds_write32(ds_read32(SCRIPT_REG) + 4, reg[EDI]);
    ds_write32(SCRIPT_REG, reg[EDI]);
    ds_write16(reg[EDI] + 0x24, 0x140u);
    ds_write16(reg[EDI] + 0x26, BAND_HEIGHT);
    ds_write16(reg[EDI] + 0x2A, 0x0909u);
    return DISPLAY_INSERT_D;

  // ==== clip_window_full_width ====
  case 0x00413637:
    ds_write32(CLIP_WINDOW, 0);
    ds_write32(CLIP_WINDOW_RIGHT, 0x140u);
    GUEST_RET(0);

  // ==== kind7_projectile_ready: CF = 1 when a projectile may be thrown ====
  // Enough input requests since the last projectile (unsigned difference)
  // and no lead reported by balance_lead_check.
  case 0x0041380f:
    reg[EAX] = PROJECTILE_SPACING_TABLE;
    CALL_OUT(LEVEL_TABLE_WORD, 0x00413819u);
  case 0x00413819:  // made-up resume point
    reg[ECX] = reg[EAX];
    reg[EBX] = guest_sub(ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + INPUT_REQUEST_COUNT),
                         ds_read32(KIND7_PROJECTILE_TIME), 4);
    guest_sub(reg[EBX], reg[EAX], 4);
    if (reg[EBX] < reg[EAX]) {
      set_carry(0);
      GUEST_RET(0);
    }
    CALL_OUT(BALANCE_LEAD_CHECK, 0x00413836u);
  case 0x00413836:  // made-up resume point
    complement_carry();
    GUEST_RET(0);

TRANSLATED_UNIT_END
