// Unit 8: guest 0040B10Ah-0040C6F5h (game logic, first part).
//
// The attack hit test (an attack box against the opponent's chain extent,
// with blocking, damage, score and the low-health warning), the routine that
// plays an attack and keeps testing for a hit, and the small tests that
// nearly all fighter code calls. ESI = the current ProcessRecord, EDI its
// fighter object; [ESI+2Ch] is the opponent's object and [ESI+30h] the
// opponent's process. Yes/no answers come back in the carry flag.
//
// Also the attack moves and the button routines that choose among them: the
// newest input-history entry of a player, the button routine with its player
// hook, the scripted attacks (scripts 36h, 26h, 3Dh, 25h, 28h, 27h), the play
// of a move's recovery images and the hold while the block button is down.
//
// The start button, the match flow, round results and the counter-triggered
// appearance of this range are not part of this source yet.
#include "translated/contract.h"
#include "translated/game_logic_1/ebp_stack.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Guest data ---------------------------------------------------------------
constexpr uint32_t ENGINE_TEMP_40 = 0x00524B40u;
constexpr uint32_t ENGINE_TEMP_44 = 0x00524B44u;
constexpr uint32_t ENGINE_TEMP_48 = 0x00524B48u;
constexpr uint32_t ENGINE_TEMP_4C = 0x00524B4Cu;
constexpr uint32_t ENGINE_TEMP_50 = 0x00524B50u;
constexpr uint32_t AUX_REG_58 = 0x00524B58u;
constexpr uint32_t AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t HIT_SCORE_VALUE = 0x00524B64u;
constexpr uint32_t HIT_LOW_BLOCK = 0x00524B68u;
constexpr uint32_t HIT_WAS_BLOCKED = 0x00524B6Cu;
constexpr uint32_t SCRIPT_REG = 0x00524B54u;
constexpr uint32_t PLAYER1_OBJECT = 0x00524BCCu;
constexpr uint32_t PLAYER1_INPUT_HISTORY = 0x00524BF0u;  // PlayerRecord 1 +28h
constexpr uint32_t PLAYER2_INPUT_HISTORY = 0x00524C54u;
constexpr uint32_t PLAYER1_HOOK = 0x00524CB0u;           // player_hooks
constexpr uint32_t PLAYER2_HOOK = 0x00524CB4u;
constexpr uint32_t PLAYER1_MOVE_TABLE = 0x00524BD0u;
constexpr uint32_t PLAYER2_OBJECT = 0x00524C30u;
constexpr uint32_t PLAYER2_MOVE_TABLE = 0x00524C34u;
constexpr uint32_t GAME_MODE = 0x00544472u;
constexpr uint32_t DAMAGE_OFF = 0x0054447Cu;
constexpr uint32_t KO_FLAG = 0x0054447Du;
constexpr uint32_t LOW_HEALTH_SIDE = 0x00544487u;
constexpr uint32_t MOVE_TABLE_A = 0x00509974u;
constexpr uint32_t MOVE_TABLE_B = 0x005099B0u;
constexpr uint32_t DAMAGE_TABLE = 0x005099D8u;
constexpr uint32_t KIND_DESCRIPTOR_TABLES = 0x005099E8u;
constexpr uint32_t MODE_ROUTINES = 0x00509A0Cu;
constexpr uint32_t BLOCK_REACTION_ROUTINES = 0x00510B2Au;
constexpr uint32_t HIT_REACTION_ROUTINES = 0x00510B4Au;
constexpr uint32_t CROUCHED_IMAGE_LIST = 0x00514244u;

// ---- Routines of this unit ------------------------------------------------------
constexpr uint32_t RUN_PLAYER_HOOK = 0x0040B190u;
constexpr uint32_t FIGHTER_ATTACK_SCRIPT36H = 0x0040B1BFu;
constexpr uint32_t FIGHTER_ATTACK_SCRIPT26H = 0x0040B218u;
constexpr uint32_t FIGHTER_ATTACK_SCRIPT3DH = 0x0040B269u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT_ACTION0 = 0x0040B2B1u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT25H = 0x0040B2E1u;
constexpr uint32_t FIGHTER_ATTACK_SCRIPT28H = 0x0040B39Au;
constexpr uint32_t ATTACK_CHECK_HIT = 0x0040B591u;
constexpr uint32_t FIGHTER_PREPARE_AND_PLAY_BEHIND = 0x0040B963u;
constexpr uint32_t FIGHTER_PREPARE_AND_PLAY = 0x0040B971u;
constexpr uint32_t HOLDING_AWAY_FROM_OPPONENT = 0x0040B9BFu;
constexpr uint32_t HOLDING_TOWARD_OPPONENT = 0x0040B9EBu;
constexpr uint32_t APPLY_DAMAGE_TO_SIDE = 0x0040B7D4u;
constexpr uint32_t KIND_ATTACK_DESCRIPTOR = 0x0040B89Au;
constexpr uint32_t PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu;
constexpr uint32_t PLAYER_SET_MOVE_TABLE = 0x0040B8F7u;
constexpr uint32_t OPPONENT_DRAW_IN_FRONT = 0x0040B926u;
constexpr uint32_t OPPONENT_IS_BLOCKING = 0x0040BA17u;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t OPPONENT_IS_INPUT_CONTROLLED = 0x0040BACEu;

// ---- Routines of other units ------------------------------------------------------
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t PLAYER_INPUT_LOOP = 0x00409D84u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t FIGHTER_MOVE_010F = 0x0040AF87u;
constexpr uint32_t AIR_ATTACK_LOOP = 0x0040B002u;
constexpr uint32_t PLAYER_SET_WALK_VELOCITY = 0x0040A71Eu;
constexpr uint32_t READ_DIRECTION_BITS = 0x0040A80Au;
constexpr uint32_t BLOCK_BUTTON_HELD = 0x0040A822u;
constexpr uint32_t LOW_HEALTH_PROCESS = 0x00413299u;
constexpr uint32_t KIND_JUMP_50EEC0 = 0x00418890u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t PROCESS_RESET_POSE = 0x00419C0Cu;
constexpr uint32_t FIGHTER_MOVE_41C699 = 0x0041C699u;
constexpr uint32_t SCORE_ADD = 0x004192D3u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t OBJECT_CHAIN_TOP = 0x0041993Cu;
constexpr uint32_t OBJECT_CHAIN_BOTTOM = 0x00419964u;
constexpr uint32_t OBJECT_CHAIN_LEFT = 0x004199A1u;
constexpr uint32_t OBJECT_CHAIN_RIGHT = 0x004199DBu;
constexpr uint32_t PLAYER_MARGIN = 0x00419AE7u;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t OBJECT_ANCHOR_XY_OF = 0x00419CB2u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t FIGHTER_STOP_AND_FACE = 0x0041D468u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;

// ---- Operands -----------------------------------------------------------------
inline uint32_t sx16(uint16_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value))); }
inline int16_t s16(uint32_t value) { return static_cast<int16_t>(value); }

}  // namespace

#define JUMP_OUT(target) return (target)

TRANSLATED_UNIT(chunk_40b10a, 0x0040B10Au, 0x0040C6F5u)
  // ---- player_recent_move_code: EAX = the newest input-history entry of EDI's player --
  // Under the second control scheme a code 5 held toward the opponent is 6.
  case 0x0040b10a:
    reg[EAX] = ds_read32(PLAYER1_INPUT_HISTORY);
    guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4);
    if (reg[EDI] == ds_read32(PLAYER1_OBJECT)) GOTO_ENTRY(0x0040B11Cu);
    [[fallthrough]];
  case 0x0040b117:
    reg[EAX] = ds_read32(PLAYER2_INPUT_HISTORY);
    [[fallthrough]];
  case 0x0040b11c:
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1000u, 2);
    if (ds_read16(reg[ESI] + 0x54) & 0x1000u) GOTO_ENTRY(0x0040B125u);
    [[fallthrough]];
  case 0x0040b124:
    GUEST_RET(0);
  case 0x0040b125:
    guest_sub(reg[EAX], 5, 1);
    if ((reg[EAX] & 0xFFu) != 5) GOTO_ENTRY(0x0040B134u);
    [[fallthrough]];
  case 0x0040b129:
    guest_push32(reg[EAX]);
    CALL_ENTRY(HOLDING_TOWARD_OPPONENT, 0x0040B12Fu);
  case 0x0040b12f:
    reg[EAX] = guest_pop32();
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040B134u);
    [[fallthrough]];
  case 0x0040b132:
    set_low8(EAX, 6);
    [[fallthrough]];
  case 0x0040b134:
    GUEST_RET(0);

  // ---- attack_button_routine: which attack a button press starts -------------------------
  case 0x0040b135:
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1000u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x1000u) == 0) GOTO_ENTRY(0x0040B142u);
    [[fallthrough]];
  case 0x0040b13d:
    CALL_ENTRY(HOLDING_TOWARD_OPPONENT, 0x0040B142u);
  case 0x0040b142:
    // Reached with CF = 0 from the flag test when the scheme is the normal one.
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040B233u);
    [[fallthrough]];
  case 0x0040b148:
    CALL_ENTRY(PLAYER_SET_MOVE_TABLE_A, 0x0040B14Du);
  case 0x0040b14d:
    reg[EAX] = PLAYER1_HOOK;
    reg[EBX] = PLAYER2_HOOK;
    CALL_OUT(RUN_PLAYER_HOOK, 0x0040B15Cu);
  case 0x0040b15c:
    CALL_ENTRY(HOLDING_AWAY_FROM_OPPONENT, 0x0040B161u);
  case 0x0040b161:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040B172u);
    [[fallthrough]];
  case 0x0040b163:
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1000u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x1000u) == 0) GOTO_ENTRY(0x0040B17Cu);
    [[fallthrough]];
  case 0x0040b16b:
    // EAX = the direction bits the test left: away and down.
    guest_logic(reg[EAX] & 0x04u, 1);
    if (reg[EAX] & 0x04u) GOTO_ENTRY(0x0040B255u);
    GOTO_ENTRY(0x0040B17Cu);
  case 0x0040b172:
    CALL_OUT(FIGHTER_MOVE_010F, 0x0040B177u);
  case 0x0040b177:
    GOTO_ENTRY(0x0040B1AEu);
  case 0x0040b17c:
    EBP_CALL_OUT(FIGHTER_ATTACK_SCRIPT36H, 0x0040B18Bu);
  case 0x0040b18b:
    JUMP_OUT(PLAYER_INPUT_LOOP);

  // ---- run_player_hook: EAX / EBX = the hook dwords of players 1 / 2 ----------------------
  // A set hook replaces the button routine: its return address is dropped and
  // the hook returns through the EBP stack to fighter_idle.
  case 0x0040b190:
    guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4);
    if (reg[EDI] == ds_read32(PLAYER1_OBJECT)) GOTO_ENTRY(0x0040B19Au);
    [[fallthrough]];
  case 0x0040b198:
    reg[EAX] = reg[EBX];
    [[fallthrough]];
  case 0x0040b19a:
    reg[EAX] = guest_logic(ds_read32(reg[EAX]), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040B1ADu);
    [[fallthrough]];
  case 0x0040b1a0:
    reg[EBX] = guest_pop32();
    ebp_push(FIGHTER_IDLE);
    GOTO_ENTRY(reg[EAX]);
  case 0x0040b1ad:
    GUEST_RET(0);
  case 0x0040b1ae:
    // attack_button_routine: no close attack, so the attack of script 26h.
    EBP_CALL_OUT(FIGHTER_ATTACK_SCRIPT26H, 0x0040B1BAu);
  case 0x0040b1ba:
    JUMP_OUT(PLAYER_INPUT_LOOP);

  // ---- fighter_attack_script36h: action 105h, descriptor 13h ------------------------------
  case 0x0040b1bf:
    reg[EAX] = 3;
    reg[EBX] = 0x105u;
    ds_write32(SCRIPT_REG, 0x36);
    ds_write32(AUX_REG_58, 1);
    ds_write32(AUX_REG_5C, 0x13);
    EBP_CALL_OUT(FIGHTER_PREPARE_AND_PLAY, 0x0040B1F6u);
  case 0x0040b1f6:
    guest_push32(unit_materialize_eflags());  // the hit answer is kept over the sound
    reg[EAX] = 9;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0040B201u);
  case 0x0040b201:
    set_eflags(guest_pop32());
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040B20Eu);
    [[fallthrough]];
  case 0x0040b204:
    reg[EAX] = 0x0A;
    CALL_OUT(PROCESS_SLEEP, 0x0040B20Eu);
  case 0x0040b20e:
    reg[EAX] = 5;
    JUMP_OUT(FIGHTER_PLAY_SCRIPT_ACTION0);

  // ---- fighter_attack_script26h: action 103h, descriptor 5 --------------------------------
  case 0x0040b218:
    reg[EBX] = 0x103u;
    ds_write32(SCRIPT_REG, 0x26);
    ds_write32(AUX_REG_5C, 5);
    GOTO_ENTRY(0x0040B282u);
  case 0x0040b233:
    // attack_button_routine, second scheme with toward held.
    CALL_ENTRY(PLAYER_SET_MOVE_TABLE_A, 0x0040B238u);
  case 0x0040b238:
    CALL_OUT(FIGHTER_MOVE_010F, 0x0040B23Du);
  case 0x0040b23d:
    CALL_ENTRY(HOLDING_AWAY_FROM_OPPONENT, 0x0040B242u);
  case 0x0040b242:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040B255u);
    [[fallthrough]];
  case 0x0040b244:
    EBP_CALL_OUT(FIGHTER_ATTACK_SCRIPT3DH, 0x0040B250u);
  case 0x0040b250:
    JUMP_OUT(PLAYER_INPUT_LOOP);
  case 0x0040b255:
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT25H, 0x0040B264u);
  case 0x0040b264:
    JUMP_OUT(PLAYER_INPUT_LOOP);

  // ---- fighter_attack_script3Dh: action 104h, descriptor 6 --------------------------------
  case 0x0040b269:
    reg[EBX] = 0x104u;
    ds_write32(SCRIPT_REG, 0x3D);
    ds_write32(AUX_REG_5C, 6);
    [[fallthrough]];
  case 0x0040b282:
    reg[EAX] = 2;
    ds_write32(AUX_REG_58, 4);
    EBP_CALL_OUT(FIGHTER_PREPARE_AND_PLAY, 0x0040B2A0u);
  case 0x0040b2a0:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040B2ACu);
    [[fallthrough]];
  case 0x0040b2a2:
    reg[EAX] = 0x12;
    CALL_OUT(PROCESS_SLEEP, 0x0040B2ACu);
  case 0x0040b2ac:
    reg[EAX] = 4;
    [[fallthrough]];

  // ---- fighter_play_script_action0: the rest of the script, EAX ticks per image ---------
  case 0x0040b2b1:
    reg[EBX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x0040b2b3:
    // EBX = the action word of the recovery images.
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0040B2C2u);
  case 0x0040b2c2:
    CALL_OUT(PROCESS_RESET_POSE, 0x0040B2C7u);
  case 0x0040b2c7:
    EBP_RET();
  case 0x0040b2dc:
    JUMP_OUT(PLAYER_INPUT_LOOP);

  // ---- fighter_play_script25h: action 106h behind the opponent, recovery with 600h ------
  case 0x0040b2e1:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    guest_sub(ds_read32(reg[EAX] + 0x48), 8, 4);
    if (ds_read32(reg[EAX] + 0x48) == 8) GOTO_ENTRY(0x0040B341u);
    [[fallthrough]];
  case 0x0040b2ea:
    reg[EAX] = 3;
    reg[EBX] = 0x106u;
    ds_write32(SCRIPT_REG, 0x25);
    ds_write32(AUX_REG_58, 1);
    ds_write32(AUX_REG_5C, 8);
    EBP_CALL_OUT(FIGHTER_PREPARE_AND_PLAY_BEHIND, 0x0040B321u);
  case 0x0040b321:
    reg[EAX] = 5;
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040B337u);
    [[fallthrough]];
  case 0x0040b328:
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x0040B332u);
  case 0x0040b332:
    reg[EAX] = 8;
    [[fallthrough]];
  case 0x0040b337:
    reg[EBX] = 0x600u;
    GOTO_ENTRY(0x0040B2B3u);
  case 0x0040b341:
    // Against kind 8: the script without a hit test.
    CALL_OUT(OBJECT_STOP, 0x0040B346u);
  case 0x0040b346:
    CALL_ENTRY(OPPONENT_DRAW_IN_FRONT, 0x0040B34Bu);
  case 0x0040b34b:
    reg[EBX] = 0x106u;
    ds_write32(SCRIPT_REG, 0x25);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040B35Fu);
  case 0x0040b35f:
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0040B373u);
  case 0x0040b373:
    reg[EAX] = 9;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0040B37Du);
  case 0x0040b37d:
    reg[EAX] = 6;
    GOTO_ENTRY(0x0040B337u);

  // ---- attack_button_script28h ------------------------------------------------------------
  case 0x0040b384:
    CALL_ENTRY(PLAYER_SET_MOVE_TABLE_A, 0x0040B389u);
  case 0x0040b389:
    EBP_CALL_OUT(FIGHTER_ATTACK_SCRIPT28H, 0x0040B395u);
  case 0x0040b395:
    JUMP_OUT(PLAYER_INPUT_LOOP);

  // ---- fighter_attack_script28h: an airborne attack, action 10Bh ---------------------------
  case 0x0040b39a:
    ds_write16(reg[ESI] + 0x40, 0x10Bu);
    reg[EAX] = 0x002E203Du;
    CALL_OUT(KIND_JUMP_50EEC0, 0x0040B3AAu);
  case 0x0040b3aa:
    reg[EAX] = 9;
    reg[EBX] = 0x10;
    ds_write32(ENGINE_TEMP_40, 3);
    ds_write32(SCRIPT_REG, 0x28);
    ds_write32(AUX_REG_58, 0x6400u);
    EBP_CALL_OUT(AIR_ATTACK_LOOP, 0x0040B3E1u);
  case 0x0040b3e1:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040B451u);
    [[fallthrough]];
  case 0x0040b3e3:
    CALL_OUT(OBJECT_STOP, 0x0040B3FAu);
  case 0x0040b3fa:
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x0040B413u);
  case 0x0040b413:
    // A fall from rest with gravity 9600h.
    ds_write16(reg[ESI] + 0x40, 0x304u);
    reg[EAX] = 3;
    reg[EBX] = 0;
    ds_write32(AUX_REG_58, 0x9600u);
    ds_write32(ENGINE_TEMP_4C, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0040B443u);
  case 0x0040b443:
  case 0x0040b451:
    ds_write32(SCRIPT_REG, 0x29);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040B460u);
  case 0x0040b460:
    reg[EAX] = 3;
    reg[EBX] = 0x304u;
    JUMP_OUT(SCRIPT_RUN_THEN_CLEAR_ACTION);

  // ---- attack_button_script27h: an airborne attack, action 10Ch ----------------------------
  case 0x0040b46f:
    CALL_ENTRY(PLAYER_SET_MOVE_TABLE_A, 0x0040B474u);
  case 0x0040b474:
    ds_write16(reg[ESI] + 0x40, 0x10Cu);
    reg[EAX] = 0x002E203Du;
    CALL_OUT(KIND_JUMP_50EEC0, 0x0040B484u);
  case 0x0040b484:
    reg[EAX] = 0x0A;
    reg[EBX] = 0x10;
    ds_write32(ENGINE_TEMP_40, 3);
    ds_write32(SCRIPT_REG, 0x27);
    ds_write32(AUX_REG_58, 0x6400u);
    EBP_CALL_OUT(AIR_ATTACK_LOOP, 0x0040B4BBu);
  case 0x0040b4bb:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040B508u);
    [[fallthrough]];
  case 0x0040b4bd:
    CALL_OUT(OBJECT_STOP, 0x0040B4D4u);
  case 0x0040b4d4:
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x0040B4DEu);
  case 0x0040b4de:
    reg[EAX] = 3;
    reg[EBX] = 0;
    ds_write32(AUX_REG_58, 0x9600u);
    ds_write32(ENGINE_TEMP_4C, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0040B508u);
  case 0x0040b508:
    ds_write32(SCRIPT_REG, 0x29);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040B517u);
  case 0x0040b517:
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040B52Bu);
  case 0x0040b52b:
    JUMP_OUT(FIGHTER_IDLE);

  // ---- fighter_hold_while_block_held: a process start -----------------------------------------
  // Held for at most 128 script ticks, and only while the block button is down.
  case 0x0040b530:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0040B535u);
  case 0x0040b535:
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) | 0x2000u, 2));
    ds_write32(SCRIPT_REG, 0x2B);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040B54Au);
  case 0x0040b54a:
    reg[EAX] = 2;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040B554u);
  case 0x0040b554:
    reg[EAX] = 0x0B;
    CALL_OUT(SOUND_EFFECT, 0x0040B55Eu);
  case 0x0040b55e:
    ds_write16(reg[ESI] + 0x40, 0x111u);
    ds_write32(AUX_REG_58, 0x80);
    [[fallthrough]];
  case 0x0040b56e:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040B578u);
  case 0x0040b578:
    CALL_OUT(SCRIPT_TICK, 0x0040B57Du);
  case 0x0040b57d:
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) == 0) GOTO_ENTRY(0x0040B58Cu);
    [[fallthrough]];
  case 0x0040b585:
    CALL_OUT(BLOCK_BUTTON_HELD, 0x0040B58Au);
  case 0x0040b58a:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040B56Eu);
    [[fallthrough]];
  case 0x0040b58c:
    JUMP_OUT(FIGHTER_MOVE_41C699);

  // ---- attack_check_hit: does the attack EAX reach the opponent? --------------
  case 0x0040b591: {
    guest_push32(reg[EAX]);
    guest_push32(ds_read32(AUX_REG_58));
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(HIT_WAS_BLOCKED, 0);
    const uint32_t descriptor = reg[EAX];
    reg[EBX] = sx16(ds_read16(descriptor + 0x00));            // x offset
    ds_write32(ENGINE_TEMP_40, sx16(ds_read16(descriptor + 0x02)));  // y offset
    reg[ECX] = sx16(ds_read16(descriptor + 0x04));            // width
    ds_write32(ENGINE_TEMP_44, sx16(ds_read16(descriptor + 0x06)));  // height
    ds_write32(AUX_REG_5C, ds_read16(descriptor + 0x08));            // reaction word
    ds_write32(ENGINE_TEMP_50, ds_read16(descriptor + 0x0A));        // damage word
    ds_write32(HIT_SCORE_VALUE, ds_read32(descriptor + 0x0C));
    ebp_push(ds_read16(descriptor + 0x10));                     // flags word
    guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 2);
    if ((ds_read16(reg[EDI] + 0x1C) & 0x10u) == 0) GOTO_ENTRY(0x0040B5F6u);
  }
    [[fallthrough]];
  case 0x0040b5f2:
    // Mirrored attacker: the box reflected about the anchor.
    reg[EBX] = guest_sub(guest_neg(reg[EBX], 4), reg[ECX], 4);
    [[fallthrough]];
  case 0x0040b5f6:
    guest_push32(reg[ECX]);
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0040B5FCu);
  case 0x0040b5fc: {
    ds_write32(ENGINE_TEMP_4C, reg[ECX]);
    reg[EBX] = guest_add(reg[EBX], reg[ECX], 4);          // left
    reg[ECX] = guest_pop32();                            // width
    reg[EDX] = guest_add(reg[EDX], ds_read32(ENGINE_TEMP_40), 4);  // top
    // Packed with OR: a negative low half fills the high word with ones.
    guest_push32((reg[EDX] << 16) | reg[EBX]);
    const uint32_t right = guest_add(reg[EBX], reg[ECX], 4);
    const uint32_t bottom = guest_add(reg[EDX], ds_read32(ENGINE_TEMP_44), 4);
    guest_push32(guest_logic((bottom << 16) | right, 4));
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_TOP, 0x0040B634u);
  }
  case 0x0040b634:
    CALL_OUT(OBJECT_CHAIN_BOTTOM, 0x0040B639u);
  case 0x0040b639:
    CALL_OUT(OBJECT_CHAIN_LEFT, 0x0040B63Eu);
  case 0x0040b63e:
    CALL_OUT(OBJECT_CHAIN_RIGHT, 0x0040B643u);
  case 0x0040b643:
    // EAX top, EBX bottom, 00524B40h left, ECX right of the opponent.
    reg[EDI] = guest_pop32();
    reg[EDX] = ds_read32(reg[ESI] + 0x2C);
    guest_sub(ds_read32(reg[EDX] + 0x48), 7, 4);
    if (ds_read32(reg[EDX] + 0x48) != 7) GOTO_ENTRY(0x0040B665u);
    [[fallthrough]];
  case 0x0040b64d:
    // Kind 7: a narrower box; the attack's flags word is not used.
    ebp_pop();
    ds_write32(ENGINE_TEMP_40, guest_add(ds_read32(ENGINE_TEMP_40), 24, 4));
    reg[ECX] = guest_sub(reg[ECX], 24, 4);
    GOTO_ENTRY(0x0040B6B5u);
  case 0x0040b665:
    guest_sub(ds_read32(reg[EDX] + 0x40), CROUCHED_IMAGE_LIST, 4);
    if (ds_read32(reg[EDX] + 0x40) != CROUCHED_IMAGE_LIST) GOTO_ENTRY(0x0040B671u);
    [[fallthrough]];
  case 0x0040b66e:
    reg[EAX] = guest_sub(reg[EAX], 7, 4);
    [[fallthrough]];
  case 0x0040b671:
    reg[EDX] = guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_40), 4);  // width of the opponent
    if ((reg[EDX] & 0x80000000u) == 0) GOTO_ENTRY(0x0040B67Du);
    [[fallthrough]];
  case 0x0040b67b:
    reg[EDX] = guest_neg(reg[EDX], 4);
    [[fallthrough]];
  case 0x0040b67d:
    ds_write32(ENGINE_TEMP_4C, ebp_pop());
    guest_logic(ds_read32(ENGINE_TEMP_4C) & 0x1u, 4);
    if ((ds_read32(ENGINE_TEMP_4C) & 0x1u) == 0) GOTO_ENTRY(0x0040B6B5u);
    [[fallthrough]];
  case 0x0040b697: {
    // Only the central part: w/8 + w/4 off each side.
    const uint32_t inset = guest_add(reg[EDX] >> 3, reg[EDX] >> 2, 4);
    reg[EDX] = inset;
    ds_write32(ENGINE_TEMP_40, guest_add(ds_read32(ENGINE_TEMP_40), inset, 4));
    reg[ECX] = guest_sub(reg[ECX], inset, 4);
  }
    [[fallthrough]];
  case 0x0040b6b5:
    reg[EDX] = ds_read32(ENGINE_TEMP_40);
    ds_write32(ENGINE_TEMP_48, guest_pop32());  // bottom:right of the attack
    ds_write32(ENGINE_TEMP_44, guest_pop32());  // top:left
    // Overlap in signed 16 bits; touching edges miss.
    guest_sub(reg[EAX], ds_read16(ENGINE_TEMP_48 + 2), 2);
    if (s16(reg[EAX]) >= s16(ds_read16(ENGINE_TEMP_48 + 2))) GOTO_ENTRY(0x0040B765u);
    [[fallthrough]];
  case 0x0040b6d4:
    guest_sub(reg[EDX], ds_read16(ENGINE_TEMP_48), 2);
    if (s16(reg[EDX]) >= s16(ds_read16(ENGINE_TEMP_48))) GOTO_ENTRY(0x0040B765u);
    [[fallthrough]];
  case 0x0040b6e1:
    guest_sub(reg[EBX], ds_read16(ENGINE_TEMP_44 + 2), 2);
    if (s16(reg[EBX]) <= s16(ds_read16(ENGINE_TEMP_44 + 2))) GOTO_ENTRY(0x0040B765u);
    [[fallthrough]];
  case 0x0040b6ea:
    guest_sub(reg[ECX], ds_read16(ENGINE_TEMP_44), 2);
    if (s16(reg[ECX]) <= s16(ds_read16(ENGINE_TEMP_44))) GOTO_ENTRY(0x0040B765u);
    [[fallthrough]];
  case 0x0040b6f3:
    // A hit: the victim remembers the attacker's action; side of the victim.
    ds_write16(ds_read32(reg[ESI] + 0x30) + 0x6A, ds_read16(reg[ESI] + 0x40));
    ds_write32(ENGINE_TEMP_48, ds_read32(ENGINE_TEMP_4C));
    ds_write32(ENGINE_TEMP_4C, 0);
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    guest_sub(reg[EAX], ds_read32(PLAYER1_OBJECT), 4);
    if (reg[EAX] == ds_read32(PLAYER1_OBJECT)) GOTO_ENTRY(0x0040B725u);
    [[fallthrough]];
  case 0x0040b71f:
    ds_write32(ENGINE_TEMP_4C, guest_inc(ds_read32(ENGINE_TEMP_4C), 4));
    [[fallthrough]];
  case 0x0040b725:
    CALL_ENTRY(OPPONENT_IS_BLOCKING, 0x0040B72Au);
  case 0x0040b72a:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040B774u);
    [[fallthrough]];
  case 0x0040b72c:
    // Not blocked: the high byte of the damage word, then the hit reaction.
    ds_write32(AUX_REG_58, (ds_read32(ENGINE_TEMP_50) >> 8) & 0xFFu);
    CALL_ENTRY(APPLY_DAMAGE_TO_SIDE, 0x0040B743u);
  case 0x0040b743:
    reg[EBX] = (ds_read32(AUX_REG_5C) >> 8) & 0xFFu;
    guest_push32(0x0040B756u);
    GOTO_ENTRY(ds_read32(HIT_REACTION_ROUTINES + reg[EBX] * 4));
  case 0x0040b756:
    set_carry(1);
    ds_write32(AUX_REG_5C, guest_pop32());
    ds_write32(AUX_REG_58, guest_pop32());
    reg[EAX] = guest_pop32();
    GUEST_RET(0);
  case 0x0040b765:
    set_carry(0);
    ds_write32(AUX_REG_5C, guest_pop32());
    ds_write32(AUX_REG_58, guest_pop32());
    reg[EAX] = guest_pop32();
    GUEST_RET(0);
  case 0x0040b774:
    // Blocked: the low byte of the damage word.
    ds_write32(AUX_REG_58, ds_read32(ENGINE_TEMP_50) & 0xFFu);
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(PLAYER_MARGIN, 0x0040B793u);
  case 0x0040b793:
    reg[EDI] = guest_pop32();
    reg[EAX] = guest_sub(reg[EAX], ds_read32(AUX_REG_58), 4);
    if (static_cast<int32_t>(reg[EAX]) > 0) GOTO_ENTRY(0x0040B79Eu);
    [[fallthrough]];
  case 0x0040b79c:
    // A block the victim cannot afford counts as a hit.
    GOTO_ENTRY(0x0040B72Cu);
  case 0x0040b79e:
    ds_write32(HIT_WAS_BLOCKED, 1);
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    reg[EBX] = ds_read32(AUX_REG_5C) & 0xFFu;
    reg[EDX] = ds_read32(BLOCK_REACTION_ROUTINES + reg[EBX] * 4);
    CALL_OUT(PROCESS_RESTART, 0x0040B7C3u);
  case 0x0040b7c3:
    ds_write32(HIT_SCORE_VALUE, 0);  // a blocked hit scores nothing
    CALL_ENTRY(APPLY_DAMAGE_TO_SIDE, 0x0040B7D2u);
  case 0x0040b7d2:
    GOTO_ENTRY(0x0040B756u);

  // ---- apply_damage_to_side: side in 00524B4Ch, damage in 00524B58h -----------
  // CF = 1 when the side is knocked out (or damage is off).
  case 0x0040b7d4:
    guest_sub(ds_read8(DAMAGE_OFF), 0, 1);
    if (ds_read8(DAMAGE_OFF) != 0) GOTO_ENTRY(0x0040B84Du);
    [[fallthrough]];
  case 0x0040b7dd:
    reg[EBX] = ds_read32(PLAYER1_OBJECT);
    guest_sub(ds_read32(ENGINE_TEMP_4C), 0, 4);
    if (ds_read32(ENGINE_TEMP_4C) == 0) GOTO_ENTRY(0x0040B7F2u);
    [[fallthrough]];
  case 0x0040b7ec:
    reg[EBX] = ds_read32(PLAYER2_OBJECT);
    [[fallthrough]];
  case 0x0040b7f2:
    guest_sub(ds_read32(reg[EBX] + 0x48), 7, 4);
    if (ds_read32(reg[EBX] + 0x48) != 7) GOTO_ENTRY(0x0040B80Du);
    [[fallthrough]];
  case 0x0040b7f8: {
    // Kind 7 takes three quarters, each quarter rounded down.
    const uint32_t damage = ds_read32(AUX_REG_58);
    reg[EAX] = guest_add(damage >> 1, damage >> 2, 4);
    ds_write32(AUX_REG_58, reg[EAX]);
  }
    [[fallthrough]];
  case 0x0040b80d:
    reg[EAX] = ds_read32(ENGINE_TEMP_4C);
    ds_write32(ENGINE_TEMP_50, reg[EAX]);
    reg[EBX] = guest_logic(reg[EAX] ^ 1u, 4);  // the attacker's side scores
    CALL_OUT(SCORE_ADD, 0x0040B821u);
  case 0x0040b821: {
    const uint32_t side = ds_read32(ENGINE_TEMP_50);
    const uint32_t counter = ds_read32(DAMAGE_TABLE + side * 8);
    const uint32_t limit = ds_read32(DAMAGE_TABLE + side * 8 + 4);
    ds_write32(counter, ds_read32(counter) + ds_read32(AUX_REG_58));
    reg[EAX] = guest_sub(ds_read32(limit), ds_read32(counter), 4);
    if (static_cast<int32_t>(reg[EAX]) > 0) GOTO_ENTRY(0x0040B84Fu);
  }
    [[fallthrough]];
  case 0x0040b846:
    ds_write8(KO_FLAG, 1);
    [[fallthrough]];
  case 0x0040b84d:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040b84f:
    guest_sub(reg[EAX], 4, 4);
    if (static_cast<int32_t>(reg[EAX]) > 4) GOTO_ENTRY(0x0040B898u);
    [[fallthrough]];
  case 0x0040b854:
    // Health nearly gone: the warning process, once per side in turn.
    ds_write32(ENGINE_TEMP_50, guest_inc(ds_read32(ENGINE_TEMP_50), 4));
    guest_logic(ds_read8(LOW_HEALTH_SIDE) & ds_read32(ENGINE_TEMP_50), 1);
    if ((ds_read8(LOW_HEALTH_SIDE) & ds_read32(ENGINE_TEMP_50) & 0xFFu) != 0) GOTO_ENTRY(0x0040B898u);
    [[fallthrough]];
  case 0x0040b868:
    ds_write8(LOW_HEALTH_SIDE, ds_read32(ENGINE_TEMP_50));
    ds_write32(ENGINE_TEMP_48, ds_read32(ENGINE_TEMP_50));
    reg[EDX] = LOW_HEALTH_PROCESS;
    set_low16(EBX, 0x3001u);
    CALL_OUT(PROCESS_CREATE, 0x0040B88Fu);
  case 0x0040b88f:
    // No record when the pool is empty: nothing to store then.
    if (reg[EAX] != 0) ds_write32(reg[EAX] + 0x0C, ds_read32(ENGINE_TEMP_50));
    [[fallthrough]];
  case 0x0040b898:
    set_carry(0);
    GUEST_RET(0);

  // ---- kind_attack_descriptor: EAX = descriptor EAX of the fighter's kind ----------
  case 0x0040b89a:
    reg[EBX] = ds_read32(reg[EDI] + 0x48);
    reg[EDX] = ds_read32(KIND_DESCRIPTOR_TABLES + reg[EBX] * 4);
    reg[EAX] = ds_read32(reg[EDX] + reg[EAX] * 4);
    GUEST_RET(0);

  // ---- mode_dispatch: the special game mode's routine takes over ------------------
  case 0x0040b8a8:
    reg[EAX] = guest_logic(ds_read8(GAME_MODE), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040B8BBu);
    [[fallthrough]];
  case 0x0040b8b3:
    reg[EAX] = guest_dec(reg[EAX], 4);
    GOTO_ENTRY(ds_read32(MODE_ROUTINES + reg[EAX] * 4));
  case 0x0040b8bb:
    GUEST_RET(0);

  // ---- set_walk_velocity_away / set_walk_velocity_toward: EAX = speed --------------
  case 0x0040b8bc:
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0040B8C1u);
  case 0x0040b8c1:
    if (unit_lazy_cf()) reg[EAX] = guest_neg(reg[EAX], 4);
    [[fallthrough]];
  case 0x0040b8c7:
    JUMP_OUT(PLAYER_SET_WALK_VELOCITY);
  case 0x0040b8ce:
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0040B8D3u);
  case 0x0040b8d3:
    if (!unit_lazy_cf()) reg[EAX] = guest_neg(reg[EAX], 4);
    [[fallthrough]];
  case 0x0040b8d9:
    JUMP_OUT(PLAYER_SET_WALK_VELOCITY);

  // ---- move tables of a player ----------------------------------------------------
  case 0x0040b8e0:
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_ENTRY(PLAYER_SET_MOVE_TABLE_A, 0x0040B8E9u);
  case 0x0040b8e9:
    reg[EDI] = guest_pop32();
    GUEST_RET(0);
  case 0x0040b8eb:
    reg[EDX] = MOVE_TABLE_A;
    GOTO_ENTRY(PLAYER_SET_MOVE_TABLE);
  case 0x0040b8f2:
    reg[EDX] = MOVE_TABLE_B;
    [[fallthrough]];
  case 0x0040b8f7:
    // Player 1's fighter, else (any other object) player 2.
    guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4);
    if (reg[EDI] != ds_read32(PLAYER1_OBJECT)) GOTO_ENTRY(0x0040B906u);
    [[fallthrough]];
  case 0x0040b8ff:
    ds_write32(PLAYER1_MOVE_TABLE, reg[EDX]);
    GUEST_RET(0);
  case 0x0040b906:
    ds_write32(PLAYER2_MOVE_TABLE, reg[EDX]);
    GUEST_RET(0);

  // ---- fighter_draw_in_front / opponent_draw_in_front ------------------------------
  case 0x0040b90d:
    guest_push32(reg[EDI]);
    reg[EAX] = 0x4F;
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0040B91Bu);
  case 0x0040b91b:
    reg[EDI] = guest_pop32();
    reg[EAX] = 0x50;
    JUMP_OUT(OBJECT_CHAIN_SET_PRIORITY);
  case 0x0040b926:
    guest_push32(reg[EDI]);
    reg[EAX] = 0x50;
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0040B934u);
  case 0x0040b934:
    reg[EDI] = guest_pop32();
    reg[EAX] = 0x4F;
    JUMP_OUT(OBJECT_CHAIN_SET_PRIORITY);

  // ---- apply_damage: EDI = the damaged fighter ----------------------------------------
  case 0x0040b93f:
    ds_write32(ENGINE_TEMP_4C, 0);
    reg[EBX] = 1;
    guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4);
    if (reg[EDI] == ds_read32(PLAYER1_OBJECT)) GOTO_ENTRY(0x0040B95Eu);
    [[fallthrough]];
  case 0x0040b956:
    ds_write32(ENGINE_TEMP_4C, guest_inc(ds_read32(ENGINE_TEMP_4C), 4));
    reg[EBX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x0040b95e:
    GOTO_ENTRY(APPLY_DAMAGE_TO_SIDE);

  // ---- fighter_prepare_and_play(_behind): play an attack, then test for a hit ------
  case 0x0040b963:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0040B96Au);
  case 0x0040b96a:
    CALL_ENTRY(OPPONENT_DRAW_IN_FRONT, 0x0040B96Fu);
  case 0x0040b96f:
    GOTO_ENTRY(0x0040B978u);
  case 0x0040b971:
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0040B978u);
  case 0x0040b978:
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040B97Du);
  case 0x0040b97d:
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0040B98Eu);
  case 0x0040b98e:
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_ENTRY(KIND_ATTACK_DESCRIPTOR, 0x0040B998u);
  case 0x0040b998:
    CALL_ENTRY(ATTACK_CHECK_HIT, 0x0040B99Du);
  case 0x0040b99d:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040B9B8u);
    [[fallthrough]];
  case 0x0040b99f:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040B9A9u);
  case 0x0040b9a9:
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0040B98Eu);
    [[fallthrough]];
  case 0x0040b9b1:
    set_carry(0);
    EBP_RET();
  case 0x0040b9b8:
    set_carry(1);
    EBP_RET();

  // ---- holding_away_from_opponent / holding_toward_opponent ---------------------------
  case 0x0040b9bf:
    ds_write32(ENGINE_TEMP_50, 0x08);
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0040B9CEu);
  case 0x0040b9ce:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040B9DAu);
    [[fallthrough]];
  case 0x0040b9d0:
    ds_write32(ENGINE_TEMP_50, 0x10);
    [[fallthrough]];
  case 0x0040b9da:
    CALL_OUT(READ_DIRECTION_BITS, 0x0040B9DFu);
  case 0x0040b9df:
    guest_logic(reg[EAX] & ds_read32(ENGINE_TEMP_50), 4);
    if ((reg[EAX] & ds_read32(ENGINE_TEMP_50)) == 0) GOTO_ENTRY(0x0040B9E9u);
    [[fallthrough]];
  case 0x0040b9e7:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040b9e9:
    set_carry(0);
    GUEST_RET(0);
  case 0x0040b9eb:
    ds_write32(ENGINE_TEMP_50, 0x10);
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0040B9FAu);
  case 0x0040b9fa:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040BA06u);
    [[fallthrough]];
  case 0x0040b9fc:
    ds_write32(ENGINE_TEMP_50, 0x08);
    [[fallthrough]];
  case 0x0040ba06:
    CALL_OUT(READ_DIRECTION_BITS, 0x0040BA0Bu);
  case 0x0040ba0b:
    guest_logic(reg[EAX] & ds_read32(ENGINE_TEMP_50), 4);
    if ((reg[EAX] & ds_read32(ENGINE_TEMP_50)) == 0) GOTO_ENTRY(0x0040BA15u);
    [[fallthrough]];
  case 0x0040ba13:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040ba15:
    set_carry(0);
    GUEST_RET(0);

  // ---- opponent_is_blocking: CF = 1 when the opponent takes the hit as a block -----
  case 0x0040ba17:
    ds_write32(HIT_LOW_BLOCK, 0);
    CALL_ENTRY(OPPONENT_IS_INPUT_CONTROLLED, 0x0040BA26u);
  case 0x0040ba26:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040BA45u);
    [[fallthrough]];
  case 0x0040ba28:
    // By the opponent's action word: 200h blocks, 201h blocks low.
    reg[EBX] = ds_read16(reg[EAX] + 0x40);
    guest_sub(reg[EBX], 0x200u, 4);
    if (reg[EBX] == 0x200u) GOTO_ENTRY(0x0040BA43u);
    [[fallthrough]];
  case 0x0040ba34:
    guest_sub(reg[EBX], 0x201u, 4);
    if (reg[EBX] == 0x201u) GOTO_ENTRY(0x0040BA3Eu);
    [[fallthrough]];
  case 0x0040ba3c:
    set_carry(0);
    GUEST_RET(0);
  case 0x0040ba3e:
    ds_write32(HIT_LOW_BLOCK, 1);
    [[fallthrough]];
  case 0x0040ba43:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040ba45:
    // Input-controlled: no block in the air.
    CALL_ENTRY(OPPONENT_IS_AIRBORNE, 0x0040BA53u);
  case 0x0040ba53:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040BA3Cu);
    guest_logic(ds_read16(reg[EAX] + 0x1C) & 0x1000u, 2);
    if (ds_read16(reg[EAX] + 0x1C) & 0x1000u) GOTO_ENTRY(0x0040BA3Cu);
    guest_push32(reg[ESI]);
    reg[ESI] = ds_read32(reg[ESI] + 0x30);
    CALL_OUT(BLOCK_BUTTON_HELD, 0x0040BA5Cu);
  case 0x0040ba5c:
    reg[ESI] = guest_pop32();
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040BA6Au);
    [[fallthrough]];
  case 0x0040ba5f:
    // Block button not held: under the second control scheme the action
    // word decides; otherwise no block.
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    guest_logic(ds_read16(reg[EAX] + 0x54) & 0x1000u, 2);
    if (ds_read16(reg[EAX] + 0x54) & 0x1000u) GOTO_ENTRY(0x0040BA28u);
    GOTO_ENTRY(0x0040BA3Cu);
  case 0x0040ba6a:
    // Held: down (active low) makes it a low block.
    reg[EAX] = ds_read32(ds_read32(reg[ESI] + 0x30) + 0x24);
    guest_logic(ds_read32(reg[EAX]) & 0x4u, 4);
    if (ds_read32(reg[EAX]) & 0x4u) GOTO_ENTRY(0x0040BA80u);
    [[fallthrough]];
  case 0x0040ba76:
    ds_write32(HIT_LOW_BLOCK, 1);
    [[fallthrough]];
  case 0x0040ba7e:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040ba80:
    // A standing block; attacks with flag 02h get through it.
    guest_logic(ds_read32(ENGINE_TEMP_48) & 0x2u, 4);
    if ((ds_read32(ENGINE_TEMP_48) & 0x2u) == 0) GOTO_ENTRY(0x0040BA9Au);
    [[fallthrough]];
  case 0x0040ba8e:
  case 0x0040ba98:
    set_carry(0);
    GUEST_RET(0);
  case 0x0040ba9a:
    set_carry(1);
    [[fallthrough]];
  case 0x0040baa6:
    GUEST_RET(0);

  // ---- airborne tests: CF = 1 when moving vertically or off the ground line ---------
  case 0x0040baa8:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    reg[EBX] = sx16(ds_read16(ds_read32(reg[ESI] + 0x30) + 0x42));
    [[fallthrough]];
  case 0x0040bab2:
    reg[ECX] = guest_logic(ds_read32(reg[EAX] + 0x0C), 4);
    if (reg[ECX] != 0) GOTO_ENTRY(0x0040BAC2u);
    [[fallthrough]];
  case 0x0040bab9:
    CALL_OUT(OBJECT_ANCHOR_XY_OF, 0x0040BABEu);
  case 0x0040babe:
    guest_sub(reg[EDX], reg[EBX], 4);
    if (reg[EDX] == reg[EBX]) GOTO_ENTRY(0x0040BAC4u);
    [[fallthrough]];
  case 0x0040bac2:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040bac4:
    set_carry(0);
    GUEST_RET(0);
  case 0x0040bac6:
    reg[EAX] = reg[EDI];
    reg[EBX] = sx16(ds_read16(reg[ESI] + 0x42));
    GOTO_ENTRY(0x0040BAB2u);

  // ---- who controls a fighter: CF = bit 0 of the process flags ---------------------
  case 0x0040bace:
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    guest_logic(ds_read16(reg[EAX] + 0x54) & 0x1u, 2);
    if ((ds_read16(reg[EAX] + 0x54) & 0x1u) == 0) GOTO_ENTRY(0x0040BADBu);
    [[fallthrough]];
  case 0x0040bad9:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040badb:
    set_carry(0);
    GUEST_RET(0);
  case 0x0040badd:
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x1u) == 0) GOTO_ENTRY(0x0040BADBu);
    [[fallthrough]];
  case 0x0040bae5:
    set_carry(1);
    GUEST_RET(0);

  // ---- object_faces_opponent: unmirrored left of it, or mirrored right of it -------
  case 0x0040bae7:
    ds_write32(ENGINE_TEMP_4C, 0);
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0040BAF6u);
  case 0x0040baf6:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040BB02u);
    [[fallthrough]];
  case 0x0040baf8:
    ds_write32(ENGINE_TEMP_4C, 0x10);
    [[fallthrough]];
  case 0x0040bb02:
    reg[EDX] = guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 4);
    guest_sub(reg[EDX], ds_read32(ENGINE_TEMP_4C), 4);
    if (reg[EDX] != ds_read32(ENGINE_TEMP_4C)) GOTO_ENTRY(0x0040BB13u);
    [[fallthrough]];
  case 0x0040bb11:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040bb13:
    set_carry(0);
    GUEST_RET(0);

  // ---- object_kind_is: CF = 1 when EAX is the kind of EDI ------------------------------
  case 0x0040bb15:
    guest_sub(reg[EAX], ds_read32(reg[EDI] + 0x48), 4);
    if (reg[EAX] != ds_read32(reg[EDI] + 0x48)) GOTO_ENTRY(0x0040BB1Cu);
    [[fallthrough]];
  case 0x0040bb1a:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040bb1c:
    set_carry(0);
    GUEST_RET(0);
TRANSLATED_UNIT_END
