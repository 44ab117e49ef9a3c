// Unit 8: guest 0040B10Ah-0040C6F5h (game logic, first part).
//
// The attack hit test (an attack box against the opponent's chain extent,
// with blocking, damage, score and the low-health warning), the routine that
// plays an attack and keeps testing for a hit, and the small tests that
// nearly all fighter code calls. ESI = the current ProcessRecord, EDI its
// fighter object; [ESI+2Ch] is the opponent's object and [ESI+30h] the
// opponent's process. Yes/no answers come back in the carry flag.
//
// The attack moves, the start button, the match flow, round results and the
// counter-triggered appearance of this range are not part of this source yet.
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
constexpr uint32_t PLAYER1_OBJECT = 0x00524BCCu;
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
constexpr uint32_t ATTACK_CHECK_HIT = 0x0040B591u;
constexpr uint32_t APPLY_DAMAGE_TO_SIDE = 0x0040B7D4u;
constexpr uint32_t KIND_ATTACK_DESCRIPTOR = 0x0040B89Au;
constexpr uint32_t PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu;
constexpr uint32_t PLAYER_SET_MOVE_TABLE = 0x0040B8F7u;
constexpr uint32_t OPPONENT_DRAW_IN_FRONT = 0x0040B926u;
constexpr uint32_t OPPONENT_IS_BLOCKING = 0x0040BA17u;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t OPPONENT_IS_INPUT_CONTROLLED = 0x0040BACEu;

// ---- Routines of other units ------------------------------------------------------
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t PLAYER_SET_WALK_VELOCITY = 0x0040A71Eu;
constexpr uint32_t READ_DIRECTION_BITS = 0x0040A80Au;
constexpr uint32_t BLOCK_BUTTON_HELD = 0x0040A822u;
constexpr uint32_t LOW_HEALTH_PROCESS = 0x00413299u;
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
