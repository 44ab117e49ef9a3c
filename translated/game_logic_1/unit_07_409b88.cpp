// Unit 7: guest 00409B88h-0040B10Ah (game logic, first part).
//
// A fighter's life: the shared small routines and tables that most fighter
// code calls, the creation of a fighter's object chain, the start of a player
// fighter's process with its standing input loop, and walking, jumping and
// turning. Fighters are cooperative processes: ESI = the ProcessRecord,
// EDI = the first part of the fighter's object chain. Routines that may sleep
// are called through the process's second return stack addressed by EBP
// (call: EBP -= 4, [EBP] = return address, jump; return: EBP += 4, jump to
// [EBP-4]). Yes/no answers come back in the carry flag.
//
// Also crouching (two control schemes), standing up, the standing and the
// crouching block, the attacks that start from the crouch, the button attack
// chains with their wait, the airborne attacks with their common loop, the
// close attacks, the throw test and the throw. The unit holds every entry of
// its range.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {

// Runs fighters as resumable routines: a case label is an address where execution can enter or go
// on, and state lives in guest registers, the record at ESI and the chain at EDI. A call names the
// label at which it resumes, so the code after it has its own case and C++ locals do not survive
// it. A player's process creates its fighter, gets its input pointer and enters the standing loop,
// which hands over to jump, crouch, walk or block; their last call returns to that loop's head.
// Arguments travel in shared temporaries such as SCRIPT_REG, AUX_REG_58 and AUX_REG_5C, so they
// are loaded close to the call that reads them. Yes/no answers must be read before the next
// operation that sets flags.
inline int32_t sx16(uint16_t value) { return static_cast<int16_t>(value); }
// Widens an entry of a per-kind byte table with its sign: FFh becomes -1, which kind_table_byte
// hands back as FFFFFFFFh, while 7Fh stays 127.
inline int32_t sx8(uint8_t value) { return static_cast<int8_t>(value); }


// ---- Guest data ---------------------------------------------------------------

constexpr uint32_t AI_MOVE_GAP_TABLE = 0x005098D8u;
// One word per level, read through level_table_word: the least number of frames between two throws
// by the computer. An entry of 0 rules the throw out at that level.
constexpr uint32_t AI_THROW_GAP_TABLE = 0x005098FEu;
constexpr uint32_t AI_MOVE_CHANCE_TABLE = 0x005094B8u;
// One word per kind: the least horizontal distance at which the move is considered. An entry of 0
// rules the move out for that kind. Nine words fit before AI_THROW_GAP_TABLE, which covers kinds 0
// to 8.
constexpr uint32_t AI_MOVE_DISTANCE_TABLE = 0x005098ECu;
// First of two lookup levels: a dword per kind points to that kind's own table of script
// addresses. Nine dwords fit before KIND_STANCE_DELAY, so kinds 0 to 8 are covered and a larger
// kind would read the delay bytes as a pointer.
constexpr uint32_t KIND_SCRIPT_TABLES = 0x00509914u;
constexpr uint32_t KIND_STANCE_DELAY = 0x00509938u;
// One dword per kind, handed to OBJECT_CHAIN_CREATE in ENGINE_TEMP_48. KIND2_IMAGE_LIST is simply
// entry 2 of this table: 00509944h + 2 * 4 = 0050994Ch, so the two constants must move together.
constexpr uint32_t KIND_IMAGE_LISTS = 0x00509944u;
constexpr uint32_t KIND2_IMAGE_LIST = 0x0050994Cu;
// One signed byte per kind, passed in EAX to SCRIPT_RUN as the delay of the turn script, so the
// turn may take a different time for each kind.
constexpr uint32_t KIND_TURN_DELAY = 0x00509968u;
constexpr uint32_t MOVE_TABLE_IDLE = MOVE_TABLE_B;
constexpr uint32_t MOVE_TABLE_STRAIGHT_JUMP = 0x005099C4u;
constexpr uint32_t MOVE_TABLE_DIAGONAL_JUMP = 0x00509988u;
constexpr uint32_t MOVE_TABLE_CROUCH = 0x0050999Cu;
// An alias of a shared engine temporary, so the value is good only directly after
// FIGHTER_PREPARE_AND_PLAY has come back with a hit; non-zero means that the hit was blocked.
constexpr uint32_t HIT_WAS_BLOCKED = ENGINE_TEMP_6C;

// ---- Routines of this unit ----------------------------------------------------
constexpr uint32_t LEVEL_TABLE_WORD = 0x00409C26u;
// The constants of this group must equal case labels of the switch below, because GOTO_ENTRY and
// CALL_ENTRY pick the case by this value. Changing a label means changing its constant too.
constexpr uint32_t KIND_TABLE_BYTE = 0x00409C82u;
constexpr uint32_t KIND_TABLE_WORD = 0x00409C8Au;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_START_STANCE = 0x00409CBEu;
constexpr uint32_t PLAYER_INPUT_LOOP = 0x00409D84u;
constexpr uint32_t PLAYER1_FIGHTER_CREATE = 0x00409E22u;
constexpr uint32_t PLAYER2_FIGHTER_CREATE = 0x00409E93u;
constexpr uint32_t FIGHTER_SHOW_STANCE_IMAGE = 0x00409F14u;
constexpr uint32_t FIGHTER_OBJECT_CREATE = 0x00409F53u;
constexpr uint32_t FIGHTER_JUMP = 0x0040A04Cu;
constexpr uint32_t FIGHTER_JUMP_STRAIGHT = 0x0040A0B2u;
constexpr uint32_t FIGHTER_WALK_LEFT = 0x0040A49Du;
constexpr uint32_t FIGHTER_WALK_RIGHT = 0x0040A4BAu;
constexpr uint32_t FIGHTER_TURN_IF_NOT_FACING = 0x0040A5D2u;
constexpr uint32_t FIGHTER_JUMP_RIGHT = 0x0040A5EFu;
constexpr uint32_t FIGHTER_JUMP_DIAGONAL = 0x0040A614u;
// Not called by name in this unit: the diagonal jump stores the address in ENGINE_TEMP_4C, and the
// fall loop calls it from there.
constexpr uint32_t JUMP_LANDING_HOOK = 0x0040A6BCu;
constexpr uint32_t FIGHTER_JUMP_LEFT = 0x0040A6E4u;
// Runs on into PLAYER_SET_WALK_VELOCITY with EAX = 0, so a stop clears the sprite's velocity and
// also the walk velocity kept for the player. EAX, EBX and EDX do not survive it.
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t PLAYER_SET_WALK_VELOCITY = 0x0040A71Eu;
constexpr uint32_t FIGHTER_PLAY_SCRIPT16 = 0x0040A740u;
constexpr uint32_t JUMP_DIRECTION_WAIT = 0x0040A768u;
constexpr uint32_t WALK_CHECK_DIAGONAL_UP = 0x0040A7B5u;
constexpr uint32_t STORE_GROUND_Y = 0x0040A7D7u;
constexpr uint32_t DIRECTION_STILL_HELD = 0x0040A801u;
constexpr uint32_t READ_DIRECTION_BITS = 0x0040A80Au;
constexpr uint32_t BLOCK_BUTTON_HELD = 0x0040A822u;
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t FIGHTER_CROUCH = 0x0040A114u;
constexpr uint32_t FIGHTER_STAND_UP_SCRIPT = 0x0040A203u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT7 = 0x0040A221u;
constexpr uint32_t FIGHTER_PLAY_CROUCH_BLOCK_SCRIPT = 0x0040A249u;
constexpr uint32_t FIGHTER_MOVE_0107 = 0x0040A271u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT10_WITH_SOUND = 0x0040A287u;
constexpr uint32_t FIGHTER_CROUCH_BLOCK = 0x0040A334u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT13 = 0x0040A470u;
constexpr uint32_t FIGHTER_BLOCK = 0x0040A854u;
constexpr uint32_t FIGHTER_PLAY_BLOCK_SCRIPT_B = 0x0040A8E2u;
constexpr uint32_t FIGHTER_MOVE_0114 = 0x0040AD86u;
constexpr uint32_t FIGHTER_CAN_THROW = 0x0040ADFCu;
constexpr uint32_t FIGHTER_THROW = 0x0040AE51u;
constexpr uint32_t AIR_ATTACK_LOOP = 0x0040B002u;
constexpr uint32_t ATTACK_CHAIN_WAIT = 0x0040B0C9u;

// ---- Routines of other units ----------------------------------------------------
constexpr uint32_t AI_FIGHTER_MAIN = 0x00407CE4u;
constexpr uint32_t RANDOM_CHANCE_BY_LEVEL = 0x004099C6u;
constexpr uint32_t OPPONENT_ACTION_IN_113_302_201 = 0x00409B7Bu;
constexpr uint32_t OPPONENT_ACTION_WORD = 0x00409B2Au;
constexpr uint32_t PLAYER_RECENT_MOVE_CODE = 0x0040B10Au;
constexpr uint32_t ATTACK_BUTTON_SCRIPT25H_THEN_LOOP = 0x0040B255u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT_ACTION0 = 0x0040B2B1u;
constexpr uint32_t ATTACK_CHECK_HIT = 0x0040B591u;
constexpr uint32_t KIND_ATTACK_DESCRIPTOR = 0x0040B89Au;
constexpr uint32_t FIGHTER_DRAW_IN_FRONT = 0x0040B90Du;
constexpr uint32_t FIGHTER_PREPARE_AND_PLAY = 0x0040B971u;
constexpr uint32_t HOLDING_TOWARD_OPPONENT = 0x0040B9EBu;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu;
constexpr uint32_t PLAYER_SET_MOVE_TABLE_B = 0x0040B8F2u;
constexpr uint32_t PLAYER_SET_MOVE_TABLE = 0x0040B8F7u;
constexpr uint32_t MODE_DISPATCH = 0x0040B8A8u;
constexpr uint32_t HOLDING_AWAY_FROM_OPPONENT = 0x0040B9BFu;
constexpr uint32_t OBJECT_FACES_OPPONENT = 0x0040BAE7u;
constexpr uint32_t OBJECT_KIND_IS = 0x0040BB15u;
constexpr uint32_t FIGHTER_FLAG_40_ROUTINE = 0x0040FCB2u;
constexpr uint32_t OBJECT_ANCHOR_POINT = 0x0041142Cu;
constexpr uint32_t KIND7_FIGHTER_ROUTINE = 0x00413677u;
constexpr uint32_t OBJECT_CHAIN_UPDATE_IMAGES = 0x004167C0u;
constexpr uint32_t KIND_JUMP_50EEC0 = 0x00418890u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SOUND_RANDOM_3_FROM_5 = 0x0041883Au;
constexpr uint32_t SOUND_EFFECT_BY_KIND = 0x0041885Eu;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t THROWN_OPPONENT_RESTART_41900B = 0x0041900Bu;
constexpr uint32_t OPPONENT_RESET_ACTION = 0x00419260u;
constexpr uint32_t MARK_OPPONENT_AND_RESTART = 0x004191D9u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t SCRIPT_RUN_PAIR = 0x004195BAu;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t SCRIPT_SELECT_SECOND = 0x00419B7Cu;
constexpr uint32_t OBJECT_ANCHOR_XY_OF = 0x00419CB2u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t FIGHTER_STOP_AND_FACE = 0x0041D468u;
constexpr uint32_t THROWN_OPPONENT_CONTINUE_41EB9D = 0x0041EB9Du;
constexpr uint32_t CLOSE_ATTACK_FOLLOWUP_41F81B = 0x0041F81Bu;
constexpr uint32_t IDLE_UNTIL_FLAG_544480 = 0x00418FE8u;
constexpr uint32_t OBJECT_CHAIN_APPLY_411053 = 0x004192B5u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_SET_TAG = 0x0041945Eu;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_THEN_SCREEN_X = 0x004196FCu;
constexpr uint32_t OBJECT_CHAIN_BOTTOM_TO_FLOOR = 0x00419740u;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_SET_PRIORITY = 0x0041980Fu;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_HEIGHT_ABOVE_FLOOR = 0x00419A0Eu;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t PROCESS_RESET_POSE = 0x00419C0Cu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t OBJECT_ANCHOR_XY_SECOND = 0x00419CA4u;
constexpr uint32_t FIND_PROCESS_BY_ID = 0x00419F39u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t SPRITE_CLEAR_VELOCITY = 0x004273E5u;
constexpr uint32_t KIND2_COMPANION_PROCESS = 0x00427784u;

// ---- Operands -----------------------------------------------------------------

}  // namespace

// A transfer through the dispatch loop: to another unit, or to another
// routine of this one (the loop comes straight back here).
#define JUMP_OUT(target) return (target)

// The range is half-open: 0040B10Ah is already PLAYER_RECENT_MOVE_CODE in the next unit. The cases
// are grouped by subject rather than strictly by address, so [[fallthrough]] means the next case
// in the source; moving a case away from its neighbour breaks the control flow.
TRANSLATED_UNIT(chunk_409b88, 0x00409B88u, 0x0040B10Au)
  // ---- opponent_action_check_tail: end of a test that begins in unit 6 -------
  // EBX = the opponent's action word: 302h and 201h (and 113h, tested before)
  // answer CF = 1.
  case 0x00409b88:
    guest_sub(reg[EBX], 0x302u, 4);
    if (reg[EBX] == 0x302u) GOTO_ENTRY(0x00409B9Au);
    [[fallthrough]];
  case 0x00409b90:
    guest_sub(reg[EBX], 0x201u, 4);
    if (reg[EBX] == 0x201u) GOTO_ENTRY(0x00409B9Au);
    [[fallthrough]];
  case 0x00409b98:
    // The compares above leave a carry of their own (200h - 201h borrows, for instance), so the
    // answer has to be written explicitly on both exits.
    set_carry(0);
    GUEST_RET(0);
  case 0x00409b9a:
    set_carry(1);
    GUEST_RET(0);

  // ---- ai_move_check_distance: may the computer make its guarded move? -------
  case 0x00409bab:
    // The tests run from cheap to costly: the level's gap is not 0, enough frames have passed, the
    // opponent is in none of the three actions, the kind's distance is not 0, and the opponent is
    // at least that far away. A failed test answers CF = 0; if they all pass,
    // RANDOM_CHANCE_BY_LEVEL gives the answer.
    reg[EAX] = AI_MOVE_GAP_TABLE;
    CALL_ENTRY(LEVEL_TABLE_WORD, 0x00409BB5u);
  case 0x00409bb5:
    if (reg[EAX] == 0) GOTO_ENTRY(0x00409C24u);
    [[fallthrough]];
  case 0x00409bb7: {
    // Frames since the last such move, in 16 bits.
    reg[EBX] = ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x18);
    // Working in 16 bits keeps the gap right when the frame counter's low word wraps: now 0005h,
    // last move FFF0h gives 0015h, that is 21 frames.
    const uint32_t gap = guest_sub(reg[EBX], ds_read16(reg[ESI] + 0x26), 2);
    set_low16(EBX, gap);
    guest_sub(gap, reg[EAX], 2);
    // A gap equal to the table value is enough; only a smaller one refuses the move.
    if (gap < (reg[EAX] & 0xFFFFu)) GOTO_ENTRY(0x00409C24u);
  }
    [[fallthrough]];
  case 0x00409bc9:
    CALL_OUT(OPPONENT_ACTION_IN_113_302_201, 0x00409BCEu);
  case 0x00409bce:
    // Carry set means that the opponent's action word is 113h, 302h or 201h, the crouching attack,
    // the crouch and the crouching block. The tail of that very test is the first code of this
    // unit.
    if (unit_lazy_cf()) GOTO_ENTRY(0x00409C24u);
    [[fallthrough]];
  case 0x00409bd0:
    reg[EAX] = AI_MOVE_DISTANCE_TABLE;
    CALL_ENTRY(KIND_TABLE_WORD, 0x00409BDAu);
  case 0x00409bda:
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x00409C24u);
    [[fallthrough]];
  case 0x00409bde:
    // The limit waits in EAX while the distance is worked out into ECX, so OPPONENT_DISTANCE_X and
    // the anchor routines it calls must leave EAX alone.
    CALL_ENTRY(OPPONENT_DISTANCE_X, 0x00409BE3u);
  case 0x00409be3:
    guest_sub(reg[ECX], reg[EAX], 4);
    if (reg[ECX] < reg[EAX]) GOTO_ENTRY(0x00409BF1u);
    [[fallthrough]];
  case 0x00409be7:
    reg[EAX] = AI_MOVE_CHANCE_TABLE;
    JUMP_OUT(RANDOM_CHANCE_BY_LEVEL);
  case 0x00409bf1:
    set_carry(0);
    GUEST_RET(0);

  // ---- ai_throw_check: may the computer throw now? ---------------------------
  case 0x00409bf3:
    // A zero word at +28h bars the throw outright, and a zero word at +2Ah skips the gap test
    // below. In a player's record +28h holds an input pointer instead, so this reading of the
    // fields fits computer fighters.
    guest_sub(ds_read16(reg[ESI] + 0x28), 0, 2);
    if (ds_read16(reg[ESI] + 0x28) == 0) GOTO_ENTRY(0x00409C24u);
    [[fallthrough]];
  case 0x00409bfb:
    reg[EAX] = AI_THROW_GAP_TABLE;
    CALL_ENTRY(LEVEL_TABLE_WORD, 0x00409C05u);
  case 0x00409c05:
    if (reg[EAX] == 0) GOTO_ENTRY(0x00409C24u);
    [[fallthrough]];
  case 0x00409c07:
    reg[ECX] = ds_read16(reg[ESI] + 0x2A);
    guest_logic(reg[ECX], 4);
    if (reg[ECX] == 0) GOTO_ENTRY(0x00409C1Eu);
    [[fallthrough]];
  case 0x00409c0f:
    // Frames since the last throw, in 32 bits.
    reg[EBX] = guest_sub(ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x18), reg[ECX], 4);
    guest_sub(reg[EBX], reg[EAX], 4);
    if (reg[EBX] < reg[EAX]) GOTO_ENTRY(0x00409C24u);
    [[fallthrough]];
  case 0x00409c1e:
    // The throw test compares the distance with ENGINE_TEMP_50, which is not set anywhere in this
    // check: whoever enters it must have loaded the limit first. The carry of the throw test is
    // passed back unchanged.
    CALL_OUT(FIGHTER_CAN_THROW, 0x00409C23u);
  case 0x00409c23:
    GUEST_RET(0);
  case 0x00409c24:
    set_carry(0);
    GUEST_RET(0);

  // ---- level_table_word: EAX = signed word of table EAX for the level --------
  case 0x00409c26:
    // Entries are two bytes apart, so table 005098FEh at level 3 is read at 00509904h. The flags
    // are set from the widened value, and EBX is overwritten with the level.
    reg[EBX] = ds_read32(LEVEL_INDEX);
    reg[EAX] = static_cast<uint32_t>(sx16(ds_read16(reg[EAX] + reg[EBX] * 2)));
    guest_logic(reg[EAX], 4);
    GUEST_RET(0);

  // ---- kind_table_jump: continue at the kind's routine ---------------------------
  case 0x00409c33:
    // EAX = a table of routine addresses, one dword per kind. There is no test for an empty entry
    // here, unlike in kind_table_call, so each kind that can arrive needs a routine in the table.
    CALL_ENTRY(KIND_TABLE_DWORD, 0x00409C38u);
  case 0x00409c38:
    GOTO_ENTRY(reg[EAX]);

  // ---- random_table_jump: continue at one of N routines, chosen at random ------
  case 0x00409c3a:
    CALL_OUT(0x00427336u, 0x00409C3Fu);  // random_range
  case 0x00409c3f:
    // EAX was the number of routines and EBX their table, which must outlive the random call. The
    // result is taken as counting from 1: 1 continues at the dword at EBX, 3 at the dword at EBX +
    // 8.
    reg[EAX] = guest_dec(reg[EAX], 4);
    GOTO_ENTRY(ds_read32(reg[EBX] + reg[EAX] * 4));

  // ---- per-kind table reads: EBX = the kind ---------------------------------------
  case 0x00409c82:
    // The three readers take the table address in EAX and return the entry in EAX; they differ in
    // the width of an entry: 1, 2 or 4 bytes. The kind comes from the chain head at EDI, so EDI
    // must be the fighter's first part. EBX is lost, which matters to callers that keep a count
    // there.
    reg[EBX] = ds_read32(reg[EDI] + 0x48);
    reg[EAX] = static_cast<uint32_t>(sx8(ds_read8(reg[EAX] + reg[EBX])));
    GUEST_RET(0);
  case 0x00409c8a:
    reg[EBX] = ds_read32(reg[EDI] + 0x48);
    reg[EAX] = static_cast<uint32_t>(sx16(ds_read16(reg[EAX] + reg[EBX] * 2)));
    GUEST_RET(0);
  case 0x00409c92:
    reg[EBX] = ds_read32(reg[EDI] + 0x48);
    reg[EAX] = ds_read32(reg[EAX] + reg[EBX] * 4);
    GUEST_RET(0);

  // ---- kind_table_call: call the kind's routine when there is one ---------------
  case 0x00409c99:
    // EAX = the table. A zero entry means that the kind has no routine, and the call is skipped.
    // Both ways end at the same return, so a caller cannot tell from the control flow whether
    // something ran.
    reg[EBX] = ds_read32(reg[EDI] + 0x48);
    reg[EDX] = ds_read32(reg[EAX] + reg[EBX] * 4);
    guest_logic(reg[EDX], 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x00409CA5u);
    [[fallthrough]];
  case 0x00409ca3:
    CALL_ENTRY(reg[EDX], 0x00409CA5u);
  case 0x00409ca5:
    GUEST_RET(0);

  // ---- script_select_for_kind: script number -> the kind's script address ----
  case 0x00409ca6:
    // Replaces the number in SCRIPT_REG by an address, so it must run exactly once per number; a
    // second call would use the address as an index. For kind 2 and script 7 it reads the table
    // pointer at 0050991Ch, then the dword 1Ch bytes into that table. EAX and EDX are overwritten.
    reg[EAX] = ds_read32(reg[EDI] + 0x48);
    reg[EDX] = ds_read32(KIND_SCRIPT_TABLES + reg[EAX] * 4);
    reg[EAX] = ds_read32(reg[EDX] + ds_read32(SCRIPT_REG) * 4);
    ds_write32(SCRIPT_REG, reg[EAX]);
    GUEST_RET(0);

  // ---- fighter_start_stance: action 303h, stance script and its delay ----------
  case 0x00409cbe:
    ds_write16(reg[ESI] + 0x40, 0x303u);
    ds_write32(SCRIPT_REG, 0);
    // Kind 5 has its stance in script 9, the other kinds in script 0. The choice has to be made
    // while SCRIPT_REG still holds a number, before SCRIPT_SELECT_FOR_KIND turns it into an
    // address.
    guest_sub(ds_read32(reg[EDI] + 0x48), 5, 4);
    if (ds_read32(reg[EDI] + 0x48) != 5) GOTO_ENTRY(0x00409CDEu);
    [[fallthrough]];
  case 0x00409cd4:
    ds_write32(SCRIPT_REG, 9);
    [[fallthrough]];
  case 0x00409cde:
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x00409CE3u);
  case 0x00409ce3:
    reg[EAX] = KIND_STANCE_DELAY;
    CALL_ENTRY(KIND_TABLE_BYTE, 0x00409CEDu);
  case 0x00409ced:
    // A jump instead of a call: EAX carries the kind's delay, and SCRIPT_SET_DELAY returns
    // straight to the caller of this routine.
    JUMP_OUT(SCRIPT_SET_DELAY);

  // ---- fighter_idle: where every fighter process goes after a move -----------
  case 0x00409c44:
    // Clears the action word and flag 4, then picks the process's standing routine. The order of
    // the tests is a priority: flag 40h wins even over a player's fighter, flag 1 leads to the
    // input loop, and kind 7 is asked only for fighters without input. The rest go to the
    // computer's main routine.
    ds_write16(reg[ESI] + 0x40, 0);
    reg[EDX] = guest_logic(ds_read16(reg[ESI] + 0x54) & ~0x4u, 4);
    ds_write16(reg[ESI] + 0x54, reg[EDX]);
    guest_logic(reg[EDX] & 0x40u, 4);
    if (reg[EDX] & 0x40u) JUMP_OUT(FIGHTER_FLAG_40_ROUTINE);
    [[fallthrough]];
  case 0x00409c61:
    guest_logic(reg[EDX] & 0x1u, 4);
    if (reg[EDX] & 0x1u) GOTO_ENTRY(PLAYER_INPUT_LOOP);
    [[fallthrough]];
  case 0x00409c6d:
    reg[EAX] = 7;
    CALL_OUT(OBJECT_KIND_IS, 0x00409C77u);
  case 0x00409c77:
    if (unit_lazy_cf()) JUMP_OUT(KIND7_FIGHTER_ROUTINE);
    [[fallthrough]];
  case 0x00409c7d:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- player1_fighter_process / player2_fighter_process -----------------------
  case 0x00409cf2:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    // SCRIPT_REG carries the screen x into the creation routine: 4Ch = 76 for player 1, E6h = 230
    // for player 2.
    ds_write32(SCRIPT_REG, 0x4C);
    CALL_ENTRY(PLAYER1_FIGHTER_CREATE, 0x00409D06u);
  case 0x00409d06:
    // Player 1's input word is at +10h of the driver image and player 2's at +12h.
    // block_button_held relies on the two being neighbours, since it reads both as one dword.
    reg[EDX] = guest_add(ds_read32(INPUT_DRIVER_IMAGE), 0x10, 4);
    ds_write32(reg[ESI] + 0x24, reg[EDX]);
    ds_write32(reg[ESI] + 0x28, reg[EDX]);
    reg[EDX] = ds_read32(PLAYER1_INPUT_OPTION);
    set_low16(EBX, ds_read16(reg[EDX] + INPUT_FLAG_TABLE));
    // The option's flags are ORed in after the creation, because fighter_object_create sets this
    // flag word to 0 and would wipe them. The option value itself is used unscaled, as a byte
    // offset into the flag table.
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | (reg[EBX] & 0xFFFFu), 2));
    GOTO_ENTRY(0x00409D5Cu);
  case 0x00409d28:
    reg[EAX] = ds_read32(PLAYER2_KIND);
    ds_write32(SCRIPT_REG, 0xE6);
    CALL_ENTRY(PLAYER2_FIGHTER_CREATE, 0x00409D3Cu);
  case 0x00409d3c:
    reg[EDX] = guest_add(ds_read32(INPUT_DRIVER_IMAGE), 0x12, 4);
    ds_write32(reg[ESI] + 0x24, reg[EDX]);
    ds_write32(reg[ESI] + 0x28, reg[EDX]);
    reg[EDX] = ds_read32(PLAYER2_INPUT_OPTION);
    set_low16(EBX, ds_read16(reg[EDX] + INPUT_FLAG_TABLE));
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | (reg[EBX] & 0xFFFFu), 2));
    [[fallthrough]];
  case 0x00409d5c:
    reg[EDX] = MOVE_TABLE_IDLE;
    CALL_OUT(PLAYER_SET_MOVE_TABLE, 0x00409D66u);
  case 0x00409d66:
    // Flag 1 marks a fighter driven by input. read_direction_bits uses random bits without it, and
    // fighter_idle would send the process to a computer routine.
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x1u, 2));
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00409D75u);
  case 0x00409d75:
    // The return address is the loop head itself, so the idle routine's EBP return starts the
    // standing loop. The loop comes back to this label when FIGHT_ENABLED is 0.
    EBP_CALL_OUT(IDLE_UNTIL_FLAG_544480, PLAYER_INPUT_LOOP);

  // ---- player_input_loop: the standing fighter of a player ------------------------
  case 0x00409d84:
    // The common landing place of finished moves. It puts back what a move may have changed: the
    // move table, the pose, the EBP stack, the counter at +64h and the stance script. Moves
    // therefore need no clean-up of their own before they end here.
    CALL_OUT(PLAYER_SET_MOVE_TABLE_B, 0x00409D89u);
  case 0x00409d89:
    CALL_OUT(PROCESS_RESET_POSE, 0x00409D8Eu);
  case 0x00409d8e:
    // Return addresses left behind by a move that was broken off are dropped by this reset, so
    // this label can be reached from any call depth.
    reg[EBP] = reg[ESI] + 0xAC;  // the EBP stack is empty again
    ds_write16(reg[ESI] + 0x64, 0);
    CALL_ENTRY(FIGHTER_START_STANCE, 0x00409D9Fu);
  case 0x00409d9f:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00409DA4u);
  case 0x00409da4:
    if (unit_lazy_cf()) GOTO_ENTRY(0x00409DB7u);
    [[fallthrough]];
  case 0x00409da6:
    // The turn's return address leads back to the loop head, so the stance is set up afresh once
    // the fighter faces the opponent.
    EBP_CALL(FIGHTER_PLAY_SCRIPT16, 0x00409DB5u);
  case 0x00409db7:
    CALL_OUT(MODE_DISPATCH, 0x00409DBCu);
  case 0x00409dbc:
    // Tested on each pass before the input is read: with the fight disabled the process goes back
    // to idling and ignores the buttons.
    guest_sub(ds_read8(FIGHT_ENABLED), 0, 1);
    if (ds_read8(FIGHT_ENABLED) == 0) GOTO_ENTRY(0x00409D75u);
    [[fallthrough]];
  case 0x00409dc5:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00409DCFu);
  case 0x00409dcf:
    // The block button is asked before the directions, so under the first control scheme it wins
    // over a direction held at the same time.
    CALL_ENTRY(BLOCK_BUTTON_HELD, 0x00409DD4u);
  case 0x00409dd4:
    if (unit_lazy_cf()) GOTO_ENTRY(0x00409E02u);
    [[fallthrough]];
  case 0x00409dd6:
    CALL_ENTRY(READ_DIRECTION_BITS, 0x00409DDBu);
  case 0x00409ddb:
    // Up, then down, then right, then left: the first held direction wins.
    guest_logic(reg[EAX] & 0x02u, 1);
    if (reg[EAX] & 0x02u) GOTO_ENTRY(FIGHTER_JUMP);
    [[fallthrough]];
  case 0x00409de3:
    guest_logic(reg[EAX] & 0x04u, 1);
    if (reg[EAX] & 0x04u) JUMP_OUT(FIGHTER_CROUCH);
    [[fallthrough]];
  case 0x00409deb:
    guest_logic(reg[EAX] & 0x10u, 1);
    if (reg[EAX] & 0x10u) GOTO_ENTRY(FIGHTER_WALK_RIGHT);
    [[fallthrough]];
  case 0x00409df3:
    guest_logic(reg[EAX] & 0x08u, 1);
    if (reg[EAX] & 0x08u) GOTO_ENTRY(FIGHTER_WALK_LEFT);
    [[fallthrough]];
  case 0x00409dfb:
    CALL_OUT(SCRIPT_TICK, 0x00409E00u);
  case 0x00409e00:
    // Goes back to the facing test and not to the loop head; restarting at the head would set the
    // stance script to its beginning each tick and the animation would not advance.
    GOTO_ENTRY(0x00409D9Fu);
  case 0x00409e02:
    // Block button held: under the second control scheme only while holding
    // away from the opponent, and not together with up or down.
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1000u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x1000u) == 0) JUMP_OUT(FIGHTER_BLOCK);
    [[fallthrough]];
  case 0x00409e0e:
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x00409E13u);
  case 0x00409e13:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00409E20u);
    [[fallthrough]];
  case 0x00409e15:
    // EAX is used as the direction bits that HOLDING_AWAY_FROM_OPPONENT left there; 06h is up or
    // down. Left and down (0Ch) gives 4, so the block is refused and the ordinary tests below
    // start a crouch.
    guest_logic(reg[EAX] & 0x6u, 4);
    if ((reg[EAX] & 0x6u) == 0) JUMP_OUT(FIGHTER_BLOCK);
    [[fallthrough]];
  case 0x00409e20:
    GOTO_ENTRY(0x00409DD6u);

  // Return addresses of the moves' last calls: back to the loop head.
  case 0x00409db5:
  // These labels are pushed as return addresses and are not jumped to by name, so they look unused
  // but must stay. A new move that ends with a call and should then stand needs its return address
  // in this list.
  case 0x0040a0ad:
  case 0x0040a185:
  case 0x0040a282:
  case 0x0040a5cd:
  case 0x0040a5e9:
  case 0x0040a60f:
  case 0x0040a707:
  case 0x0040a8d1:
  case 0x0040aa93:
  case 0x0040ac40:
  case 0x0040ac7e:
  case 0x0040acbf:
  case 0x0040adf7:
  case 0x0040ae5d:
  case 0x0040afa5:
    GOTO_ENTRY(PLAYER_INPUT_LOOP);

  // ---- player1_fighter_create / player2_fighter_create ----------------------------
  // EAX = kind, script_reg = screen x: the chain of the side's fighter, tied
  // to its process, its opponent and its PlayerRecord.
  case 0x00409e22:
    // The screen x is kept on the stack because SCRIPT_REG is reused for the stance script, and
    // perhaps for a companion process, before the x is needed.
    guest_push32(ds_read32(SCRIPT_REG));
    reg[ECX] = 0x3004;
    reg[EBX] = 1;
    CALL_ENTRY(FIGHTER_OBJECT_CREATE, 0x00409E37u);
  case 0x00409e37:
    reg[EAX] = 1;
    CALL_OUT(OBJECT_CHAIN_SET_TAG, 0x00409E41u);
  case 0x00409e41:
    // Looks for the other side's process. The link is written into that process's record: +2Ch
    // gets this fighter's chain and +30h its process. This fighter's own pair of fields is filled
    // by the other side's creation in the same way, so a side that does not exist yet is simply
    // skipped.
    reg[EAX] = 2;
    CALL_OUT(FIND_PROCESS_BY_ID, 0x00409E4Bu);
  case 0x00409e4b:
    if (reg[EAX] == 0) GOTO_ENTRY(0x00409E53u);
    [[fallthrough]];
  case 0x00409e4d:
    ds_write32(reg[EAX] + 0x2C, reg[EDI]);
    ds_write32(reg[EAX] + 0x30, reg[ESI]);
    [[fallthrough]];
  case 0x00409e53:
    // In mode 4 the global object pointer keeps its old value while the process pointer is still
    // stored. player_set_walk_velocity identifies a fighter by the object pointer and is affected
    // by this.
    guest_sub(ds_read8(GAME_MODE), 4, 1);
    if (ds_read8(GAME_MODE) == 4) GOTO_ENTRY(0x00409E62u);
    [[fallthrough]];
  case 0x00409e5c:
    ds_write32(PLAYER1_OBJECT, reg[EDI]);
    [[fallthrough]];
  case 0x00409e62:
    ds_write32(PLAYER1_PROCESS, reg[ESI]);
    // The way back from the chain to its process, the counterpart of ESI and EDI belonging
    // together while the process runs.
    ds_write32(reg[EDI] + 0x30, reg[ESI]);
    reg[EAX] = 0x50;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x00409E75u);
  case 0x00409e75:
    CALL_ENTRY(FIGHTER_SHOW_STANCE_IMAGE, 0x00409E7Au);
  case 0x00409e7a:
    // Player 1's chain is flipped twice and player 2's once, so the two start out facing opposite
    // ways.
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x00409E7Fu);
  case 0x00409e7f:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x00409E84u);
  case 0x00409e84:
    guest_push32(reg[EDI]);
    CALL_OUT(OBJECT_CHAIN_UPDATE_IMAGES, 0x00409E8Au);
  case 0x00409e8a:
    // The values come off in reverse order: first the chain pointer pushed just above, then the
    // screen x pushed at the start of the routine.
    reg[EDI] = guest_pop32();
    reg[EAX] = guest_pop32();
    CALL_OUT(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X, 0x00409E91u);
  case 0x00409e91:
    GOTO_ENTRY(0x00409EFDu);

  case 0x00409e93:
    guest_push32(ds_read32(SCRIPT_REG));
    // The same steps as for player 1 with the sides exchanged: tag 2, a search for process 1, one
    // flip and priority 4Fh instead of 50h. Both routines share the tail at 00409EFDh.
    reg[ECX] = 0x3005;
    reg[EBX] = 1;
    CALL_ENTRY(FIGHTER_OBJECT_CREATE, 0x00409EA8u);
  case 0x00409ea8:
    reg[EAX] = 2;
    CALL_OUT(OBJECT_CHAIN_SET_TAG, 0x00409EB2u);
  case 0x00409eb2:
    reg[EAX] = 1;
    CALL_OUT(FIND_PROCESS_BY_ID, 0x00409EBCu);
  case 0x00409ebc:
    if (reg[EAX] == 0) GOTO_ENTRY(0x00409EC4u);
    [[fallthrough]];
  case 0x00409ebe:
    ds_write32(reg[EAX] + 0x2C, reg[EDI]);
    ds_write32(reg[EAX] + 0x30, reg[ESI]);
    [[fallthrough]];
  case 0x00409ec4:
    guest_sub(ds_read8(GAME_MODE), 4, 1);
    if (ds_read8(GAME_MODE) == 4) GOTO_ENTRY(0x00409ED3u);
    [[fallthrough]];
  case 0x00409ecd:
    ds_write32(PLAYER2_OBJECT, reg[EDI]);
    [[fallthrough]];
  case 0x00409ed3:
    ds_write32(PLAYER2_PROCESS, reg[ESI]);
    ds_write32(reg[EDI] + 0x30, reg[ESI]);
    reg[EAX] = 0x4F;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x00409EE6u);
  case 0x00409ee6:
    CALL_ENTRY(FIGHTER_SHOW_STANCE_IMAGE, 0x00409EEBu);
  case 0x00409eeb:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x00409EF0u);  // player 2's fighter faces left
  case 0x00409ef0:
    guest_push32(reg[EDI]);
    CALL_OUT(OBJECT_CHAIN_UPDATE_IMAGES, 0x00409EF6u);
  case 0x00409ef6:
    reg[EDI] = guest_pop32();
    reg[EAX] = guest_pop32();
    CALL_OUT(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X, 0x00409EFDu);
  case 0x00409efd:
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x00409F04u);
  case 0x00409f04:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x00409F09u);
  case 0x00409f09:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x00409F0Eu);
  case 0x00409f0e:
    // Has to come last: it records the anchor y of the placed chain in +42h, and the jumps and
    // airborne attacks use that word as the ground line.
    CALL_ENTRY(STORE_GROUND_Y, 0x00409F13u);
  case 0x00409f13:
    GUEST_RET(0);

  // ---- fighter_show_stance_image: the first image of the stance script -------
  case 0x00409f14:
    // Takes one step of script 0 from inside the script: 4 bytes past its start, or 8 bytes for
    // kind 8. The additions are made after SCRIPT_SELECT_FOR_KIND, when SCRIPT_REG is an address.
    reg[EAX] = 8;
    CALL_OUT(OBJECT_KIND_IS, 0x00409F1Eu);
  case 0x00409f1e:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00409F38u);
    [[fallthrough]];
  case 0x00409f20:
    ds_write32(SCRIPT_REG, 0);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x00409F2Fu);
  case 0x00409f2f:
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 8, 4));
    GOTO_ENTRY(0x00409F4Eu);
  case 0x00409f38:
    ds_write32(SCRIPT_REG, 0);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x00409F47u);
  case 0x00409f47:
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    [[fallthrough]];
  case 0x00409f4e:
    JUMP_OUT(SCRIPT_STEP);

  // ---- fighter_object_create: EAX = kind, EBX = linked objects, CX = their tag --
  case 0x00409f53:
    // Kind, link count and ENGINE_TEMP_50 are saved across the creation calls and come back in
    // reverse order. ECX goes through to OBJECT_CHAIN_CREATE as the caller set it.
    guest_push32(reg[EAX]);
    guest_push32(reg[EBX]);
    guest_push32(ds_read32(ENGINE_TEMP_50));
    reg[EDX] = ds_read32(KIND_IMAGE_LISTS + reg[EAX] * 4);
    ds_write32(ENGINE_TEMP_48, reg[EDX]);
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x00409F6Du);
  case 0x00409f6d:
    CALL_OUT(OBJECT_CHAIN_BOTTOM_TO_FLOOR, 0x00409F72u);
  case 0x00409f72:
    ds_write32(ENGINE_TEMP_50, guest_pop32());
    reg[EBX] = guest_pop32();
    reg[EAX] = guest_pop32();
    // The kind must be in the chain head before OBJECT_KIND_IS, the table readers or the palette
    // step run, because they find the kind through EDI.
    ds_write32(reg[EDI] + 0x48, reg[EAX]);
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x00409f7f:
    // Every part 4096 pixels to the left, off the screen, until placed.
    ds_write16(reg[EDX] + 0x12, guest_sub(ds_read16(reg[EDX] + 0x12), 0x1000u, 2));
    // Follows the links at +04h until 0. The move comes before the test, so the head itself is
    // shifted too and a chain of one part works.
    reg[EDX] = ds_read32(reg[EDX] + 0x04);
    guest_logic(reg[EDX], 4);
    if (reg[EDX] != 0) GOTO_ENTRY(0x00409F7Fu);
    [[fallthrough]];
  case 0x00409f8c:
    reg[EAX] = guest_logic(0, 4);
    ds_write32(reg[ESI] + 0x34, 0);
    ds_write16(reg[ESI] + 0x54, 0);
    // In a special match, flag 100h goes to a kind 4 fighter whose player record does not begin
    // with 1. The word at +04h of the process chooses the record: 1 means player 1, another value
    // player 2.
    guest_sub(ds_read8(SPECIAL_MATCH), 1, 1);
    if (ds_read8(SPECIAL_MATCH) != 1) GOTO_ENTRY(0x00409FC6u);
    [[fallthrough]];
  case 0x00409f9e:
    reg[EDX] = PLAYER1_RECORD;
    guest_sub(ds_read16(reg[ESI] + 0x04), 1, 2);
    if (ds_read16(reg[ESI] + 0x04) == 1) GOTO_ENTRY(0x00409FAFu);
    [[fallthrough]];
  case 0x00409faa:
    reg[EDX] = PLAYER2_RECORD;
    [[fallthrough]];
  case 0x00409faf:
    guest_sub(ds_read8(reg[EDX]), 1, 1);
    if (ds_read8(reg[EDX]) == 1) GOTO_ENTRY(0x00409FC6u);
    [[fallthrough]];
  case 0x00409fb4:
    reg[EAX] = 4;
    CALL_OUT(OBJECT_KIND_IS, 0x00409FBEu);
  case 0x00409fbe:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x00409FC6u);
    [[fallthrough]];
  case 0x00409fc0:
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x100u, 2));
    [[fallthrough]];
  case 0x00409fc6:
    // EBX is the link count restored from the stack; with 0 linked objects the step for them is
    // left out.
    guest_logic(reg[EBX], 4);
    if (reg[EBX] == 0) GOTO_ENTRY(0x00409FCFu);
    [[fallthrough]];
  case 0x00409fca:
    CALL_OUT(OBJECT_CHAIN_APPLY_411053, 0x00409FCFu);
  case 0x00409fcf:
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x20u, 2));
    CALL_OUT(RESTORE_KIND_PALETTE, 0x00409FD9u);
  case 0x00409fd9:
    reg[EAX] = 2;
    CALL_OUT(OBJECT_KIND_IS, 0x00409FE3u);
  case 0x00409fe3:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040A003u);
    [[fallthrough]];
  case 0x00409fe5:
    // Kind 2 gets its companion in modes other than 0Bh. SCRIPT_REG passes this fighter's process
    // to the new one.
    guest_sub(ds_read8(GAME_MODE), 0x0B, 1);
    if (ds_read8(GAME_MODE) == 0x0B) GOTO_ENTRY(0x0040A003u);
    [[fallthrough]];
  case 0x00409fee:
    // A kind 2 fighter's companion process.
    ds_write32(SCRIPT_REG, reg[ESI]);
    reg[EDX] = KIND2_COMPANION_PROCESS;
    reg[EBX] = 0x2005;
    CALL_OUT(PROCESS_CREATE, 0x0040A003u);
  case 0x0040a003:
    GUEST_RET(0);

  // ---- fighter_object_create_kind2: a kind 2 chain without the palette steps ----
  case 0x0040a004:
    // Shorter than fighter_object_create: the kind is fixed, flag 20h is not set, no companion is
    // started, and the special match is not looked at. EBX and ECX still have to be set by the
    // caller, since they reach OBJECT_CHAIN_CREATE untouched.
    guest_push32(ds_read32(ENGINE_TEMP_50));
    reg[EAX] = 2;
    reg[EDX] = ds_read32(KIND2_IMAGE_LIST);
    ds_write32(ENGINE_TEMP_48, reg[EDX]);
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x0040A021u);
  case 0x0040a021:
    CALL_OUT(OBJECT_CHAIN_BOTTOM_TO_FLOOR, 0x0040A026u);
  case 0x0040a026:
    ds_write32(ENGINE_TEMP_50, guest_pop32());
    ds_write32(reg[EDI] + 0x48, 2);
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x0040a035:
    ds_write16(reg[EDX] + 0x12, guest_sub(ds_read16(reg[EDX] + 0x12), 0x1000u, 2));
    reg[EDX] = ds_read32(reg[EDX] + 0x04);
    guest_logic(reg[EDX], 4);
    if (reg[EDX] != 0) GOTO_ENTRY(0x0040A035u);
    [[fallthrough]];
  case 0x0040a042:
    reg[EAX] = guest_logic(0, 4);
    ds_write32(reg[ESI] + 0x34, 0);
    ds_write16(reg[ESI] + 0x54, 0);
    GUEST_RET(0);

  // ---- fighter_jump: up held ------------------------------------------------------
  case 0x0040a04c:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A051u);
  case 0x0040a051:
    // Comes back here only if no side was added to the jump. Otherwise the wait drops this return
    // address and goes to a diagonal jump, so what follows is the straight jump.
    EBP_CALL(JUMP_DIRECTION_WAIT, 0x0040A060u);
  case 0x0040a060:
    reg[EDX] = MOVE_TABLE_STRAIGHT_JUMP;
    CALL_OUT(PLAYER_SET_MOVE_TABLE, 0x0040A06Au);
  case 0x0040a06a:
    CALL_OUT(OBJECT_HEIGHT_ABOVE_FLOOR, 0x0040A06Fu);
  case 0x0040a06f:
    ds_write32(AUX_REG_58, reg[EAX]);
    // fighter_jump_straight copies this into ENGINE_TEMP_4C as the fall loop's hook. 0 means no
    // hook, while the diagonal jump passes jump_landing_hook there.
    ds_write32(AUX_REG_5C, 0);
    EBP_CALL(FIGHTER_JUMP_STRAIGHT, 0x0040A08Au);
  case 0x0040a08a:
    ds_write32(SCRIPT_REG, 6);  // the landing
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A099u);
  case 0x0040a099:
    reg[EAX] = 3;
    // The landing script's return address is one of the labels that lead to the standing loop,
    // which ends the jump.
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040A0ADu);

  // ---- fighter_jump_straight: take-off, flight and the sound of landing --------
  case 0x0040a0b2:
    reg[EAX] = 0x006F2A2Au;
    CALL_OUT(KIND_JUMP_50EEC0, 0x0040A0BCu);
  case 0x0040a0bc:
    ds_write32(SCRIPT_REG, 5);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A0CBu);
  case 0x0040a0cb:
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040A0D5u);
  case 0x0040a0d5:
    reg[EAX] = 3;
    // In 16.16 form, 6400h of gravity is about 0.39 pixels per tick. The upward speed 7D000h is
    // used up after 7D000h / 6400h = 20 ticks, so the two values together fix the height and
    // length of the jump.
    reg[EBX] = 0xFFF83000u;       // take-off: -7.8125 pixels per tick
    ds_write32(AUX_REG_58, 0x6400u);   // gravity
    ds_write32(ENGINE_TEMP_4C, ds_read32(AUX_REG_5C));
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0040A104u);
  case 0x0040a104:
    reg[EAX] = 0x19;
    CALL_OUT(SOUND_EFFECT, 0x0040A10Eu);
  case 0x0040a10e:
    EBP_RET();

  // ---- fighter_crouch: down held ------------------------------------------------
  case 0x0040a114:
    // Flag 1000h selects the second control scheme. It has its own copy of the crouch loop,
    // because there the crouching block starts from holding away and not from the button.
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1000u, 2);
    if (ds_read16(reg[ESI] + 0x54) & 0x1000u) GOTO_ENTRY(0x0040A18Au);
    [[fallthrough]];
  case 0x0040a11c:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A121u);
  case 0x0040a121:
    EBP_CALL(FIGHTER_PLAY_SCRIPT7, 0x0040A130u);
  case 0x0040a130:
    // The crouch loop with its move table.
    reg[EDX] = MOVE_TABLE_CROUCH;
    // The crouching block and the crouching attack come back to this point while down is held,
    // which skips the crouching-down script: the fighter is low already.
    CALL_OUT(PLAYER_SET_MOVE_TABLE, 0x0040A13Au);
  case 0x0040a13a:
    ds_write16(reg[ESI] + 0x40, 0x302u);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A14Au);
  case 0x0040a14a:
    // Goes up by one per tick of crouching and is set to 0 by the head of the standing loop, so it
    // measures one unbroken stay in the crouch.
    ds_write16(reg[ESI] + 0x64, guest_inc(ds_read16(reg[ESI] + 0x64), 2));  // crouch counter
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040A153u);
  case 0x0040a153:
    CALL_ENTRY(BLOCK_BUTTON_HELD, 0x0040A158u);
  case 0x0040a158:
    // The block is asked before the direction, so pressing block in the tick in which down is let
    // go still enters the crouching block. That routine then finds down released and stands up.
    if (unit_lazy_cf()) JUMP_OUT(FIGHTER_CROUCH_BLOCK);
    [[fallthrough]];
  case 0x0040a15e:
    CALL_OUT(MODE_DISPATCH, 0x0040A163u);
  case 0x0040a163:
    CALL_ENTRY(READ_DIRECTION_BITS, 0x0040A168u);
  case 0x0040a168:
    guest_logic(reg[EAX] & 0x04u, 1);
    if (reg[EAX] & 0x04u) GOTO_ENTRY(0x0040A13Au);
    [[fallthrough]];
  case 0x0040a16c:
    // The stand-up, back to the standing loop.
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A171u);
  case 0x0040a171:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040A176u);
  case 0x0040a176:
    EBP_CALL(FIGHTER_STAND_UP_SCRIPT, 0x0040A185u);
  case 0x0040a18a:
    // Second control scheme: away within five ticks of down is a move of its own.
    ds_write32(AUX_REG_58, 5);
    [[fallthrough]];
  case 0x0040a194:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A19Eu);
  case 0x0040a19e:
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x0040A1A3u);
  case 0x0040a1a3:
    if (unit_lazy_cf()) JUMP_OUT(ATTACK_BUTTON_SCRIPT25H_THEN_LOOP);
    [[fallthrough]];
  case 0x0040a1a9:
    // Five passes, each a sleep of one tick and then a test. Holding away in one of them leaves at
    // once; otherwise the crouch begins after the fifth tick.
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0040A194u);
    [[fallthrough]];
  case 0x0040a1b1:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A1B6u);
  case 0x0040a1b6:
    EBP_CALL(FIGHTER_PLAY_SCRIPT7, 0x0040A1C2u);
  case 0x0040a1c2:
    reg[EDX] = MOVE_TABLE_CROUCH;
    // The same loop as at 0040A130h except for the block test. Coming back from a crouching block
    // leads to the loop at 0040A130h under either scheme, so this copy is entered only from the
    // five-tick wait above.
    CALL_OUT(PLAYER_SET_MOVE_TABLE, 0x0040A1CCu);
  case 0x0040a1cc:
    ds_write16(reg[ESI] + 0x40, 0x302u);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A1DCu);
  case 0x0040a1dc:
    ds_write16(reg[ESI] + 0x64, guest_inc(ds_read16(reg[ESI] + 0x64), 2));
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040A1E5u);
  case 0x0040a1e5:
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x0040A1EAu);
  case 0x0040a1ea:
    if (unit_lazy_cf()) JUMP_OUT(FIGHTER_CROUCH_BLOCK);
    [[fallthrough]];
  case 0x0040a1f0:
    CALL_OUT(MODE_DISPATCH, 0x0040A1F5u);
  case 0x0040a1f5:
    CALL_ENTRY(READ_DIRECTION_BITS, 0x0040A1FAu);
  case 0x0040a1fa:
    guest_logic(reg[EAX] & 0x04u, 1);
    if (reg[EAX] & 0x04u) GOTO_ENTRY(0x0040A1CCu);
    [[fallthrough]];
  case 0x0040a1fe:
    GOTO_ENTRY(0x0040A16Cu);

  // ---- fighter_stand_up_script: script 8 with action 301h, then action 0 ----------
  case 0x0040a203:
    // EBX carries the action word shown during the script. The routine ends with a jump, so the
    // script runner takes the caller's address from the EBP stack and returns there directly. The
    // other small script starters here work the same way.
    ds_write32(SCRIPT_REG, 8);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A212u);
  case 0x0040a212:
    reg[EAX] = 2;
    reg[EBX] = 0x301u;
    JUMP_OUT(SCRIPT_RUN_THEN_CLEAR_ACTION);

  // ---- fighter_play_script7: crouching down, action 302h ------------------------------
  case 0x0040a221:
    // Stops the fighter first: the crouch can follow directly on a standing block or other move,
    // and leftover velocity would let the fighter slide while going down.
    CALL_ENTRY(OBJECT_STOP, 0x0040A226u);
  case 0x0040a226:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040A22Bu);
  case 0x0040a22b:
    ds_write32(SCRIPT_REG, 7);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A23Au);
  case 0x0040a23a:
    reg[EAX] = 2;
    reg[EBX] = 0x302u;
    JUMP_OUT(SCRIPT_RUN_WITH_ACTION);

  // ---- fighter_play_crouch_block_script: script 0Bh, action 201h ----------------------
  case 0x0040a249:
    CALL_ENTRY(OBJECT_STOP, 0x0040A24Eu);
  case 0x0040a24e:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040A253u);
  case 0x0040a253:
    ds_write32(SCRIPT_REG, 0x0B);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A262u);
  case 0x0040a262:
    reg[EAX] = 3;
    reg[EBX] = 0x201u;
    JUMP_OUT(SCRIPT_RUN_WITH_ACTION);

  // ---- fighter_move_0107: the attack of script 0Ah ------------------------------------
  case 0x0040a271:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A276u);
  case 0x0040a276:
    // Reached by a jump from the crouching block, so the return address on the EBP stack has to be
    // made here; it is one of the labels of the standing loop.
    EBP_CALL(FIGHTER_PLAY_SCRIPT10_WITH_SOUND, 0x0040A282u);

  // ---- fighter_play_script10_with_sound: action 107h, then the pose is held ----------
  case 0x0040a287:
    reg[EAX] = 9;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0040A291u);
  case 0x0040a291:
    reg[EAX] = 3;
    reg[EBX] = 0x107u;
    // FIGHTER_PREPARE_AND_PLAY is given the script as a number. The routines that use SCRIPT_RUN
    // turn it into an address with SCRIPT_SELECT_FOR_KIND first; doing that here would pass the
    // wrong thing.
    ds_write32(SCRIPT_REG, 0x0A);
    ds_write32(AUX_REG_58, 1);     // hit window of one tick
    ds_write32(AUX_REG_5C, 0x0F);  // descriptor
    EBP_CALL_OUT(FIGHTER_PREPARE_AND_PLAY, 0x0040A2C8u);
  case 0x0040a2c8:
    // Neither this store nor the loads of EAX touch the flags, so the carry tested next is still
    // the answer of the attack: CF = 1 for a hit. EAX is the time the pose is held: 6 ticks after
    // a miss, 12h = 18 after a blocked hit.
    ds_write16(reg[ESI] + 0x40, 0x603u);
    reg[EAX] = 6;  // a miss
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040A325u);
    [[fallthrough]];
  case 0x0040a2d5:
    reg[EAX] = 0x12;  // a blocked hit
    guest_sub(ds_read32(HIT_WAS_BLOCKED), 0, 4);
    if (ds_read32(HIT_WAS_BLOCKED) != 0) GOTO_ENTRY(0x0040A325u);
    [[fallthrough]];
  case 0x0040a2e6:
    // A clean hit: follow the launched opponent for at most 40 ticks.
    ds_write32(AUX_REG_5C, 0x28);
    [[fallthrough]];
  case 0x0040a2f0:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A2FAu);
  case 0x0040a2fa:
    // While the opponent's vertical velocity is negative the loop repeats without touching the
    // countdown, so the 40 ticks start to run only when the rise is over.
    guest_logic(ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x0C), 4);
    if (ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x0C) & 0x80000000u) GOTO_ENTRY(0x0040A2F0u);  // still rising
    [[fallthrough]];
  case 0x0040a304:
    reg[EBX] = ds_read32(reg[ESI] + 0x30);
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    // EBX keeps the opponent's process across this call and EDX brings back the anchor y. The
    // ground line used next is the opponent's own, not this fighter's.
    CALL_OUT(OBJECT_ANCHOR_XY_OF, 0x0040A30Cu);
  case 0x0040a30c:
    reg[EAX] = guest_sub(static_cast<uint32_t>(sx16(ds_read16(reg[EBX] + 0x42))), reg[EDX], 4);
    if ((reg[EAX] & 0x80000000u) == 0) GOTO_ENTRY(0x0040A316u);
    [[fallthrough]];
  case 0x0040a314:
    reg[EAX] = guest_neg(reg[EAX], 4);
    [[fallthrough]];
  case 0x0040a316:
    // 78h is 120 pixels. With the ground line at 200, an anchor at 100 gives 100 and ends the
    // wait, while an anchor at 60 gives 140 and uses up one of the 40 ticks.
    guest_sub(reg[EAX], 0x78u, 4);
    if (reg[EAX] < 0x78u) GOTO_ENTRY(0x0040A323u);
    [[fallthrough]];
  case 0x0040a31b:
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040A2F0u);
    [[fallthrough]];
  case 0x0040a323:
    GOTO_ENTRY(0x0040A32Au);
  case 0x0040a325:
    CALL_OUT(PROCESS_SLEEP, 0x0040A32Au);
  case 0x0040a32a:
    // Hit, miss and blocked hit meet here; only the waiting time before it differs.
    reg[EAX] = 4;
    JUMP_OUT(FIGHTER_PLAY_SCRIPT_ACTION0);

  // ---- fighter_crouch_block: block while crouching ------------------------------------
  case 0x0040a334:
    ds_write8(ACTION7_MARK, 0xFF);
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A340u);
  case 0x0040a340:
    EBP_CALL(FIGHTER_PLAY_CROUCH_BLOCK_SCRIPT, 0x0040A34Fu);
  case 0x0040a34f:
    // The schemes part after the shared block script, because what keeps the block up differs: the
    // button alone in the first, holding away in the second.
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1000u, 2);
    if (ds_read16(reg[ESI] + 0x54) & 0x1000u) GOTO_ENTRY(0x0040A3B6u);
    [[fallthrough]];

  // ---- fighter_crouch_block_loop: normal scheme, while the block button is held -----
  case 0x0040a357:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A361u);
  case 0x0040a361:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040A366u);
  case 0x0040a366:
    CALL_ENTRY(READ_DIRECTION_BITS, 0x0040A36Bu);
  case 0x0040a36b:
    guest_logic(reg[EAX] & 0x04u, 1);
    // Down is tested before the button, so letting go of both in the same tick leads straight to
    // standing up and leaves out the ending script of the crouching block.
    if ((reg[EAX] & 0x04u) == 0) GOTO_ENTRY(0x0040A16Cu);
    [[fallthrough]];
  case 0x0040a373:
    ds_write16(reg[ESI] + 0x64, guest_inc(ds_read16(reg[ESI] + 0x64), 2));
    CALL_OUT(MODE_DISPATCH, 0x0040A37Cu);
  case 0x0040a37c:
    ds_write16(reg[ESI] + 0x40, 0x201u);
    CALL_ENTRY(BLOCK_BUTTON_HELD, 0x0040A387u);
  case 0x0040a387:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040A357u);
    [[fallthrough]];
  case 0x0040a389:
    // Released: the end of the crouch block, then crouching again.
    ds_write32(SCRIPT_REG, 0x0C);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A398u);
  case 0x0040a398:
    // SCRIPT_REG holds an address by now; the script runs with action word 302h, so the fighter
    // counts as crouching again while the block is still being lowered.
    reg[EAX] = 3;
    reg[EBX] = 0x302u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0040A3B1u);
  case 0x0040a3b1:
    GOTO_ENTRY(0x0040A130u);
  case 0x0040a3b6:
    // Second scheme: while holding away; the button with toward is move 107h.
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A3C0u);
  case 0x0040a3c0:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040A3C5u);
  case 0x0040a3c5:
    CALL_ENTRY(READ_DIRECTION_BITS, 0x0040A3CAu);
  case 0x0040a3ca:
    guest_logic(reg[EAX] & 0x04u, 1);
    if ((reg[EAX] & 0x04u) == 0) GOTO_ENTRY(0x0040A16Cu);
    [[fallthrough]];
  case 0x0040a3d2:
    ds_write16(reg[ESI] + 0x64, guest_inc(ds_read16(reg[ESI] + 0x64), 2));
    CALL_OUT(MODE_DISPATCH, 0x0040A3DBu);
  case 0x0040a3db:
    ds_write16(reg[ESI] + 0x40, 0x201u);
    CALL_ENTRY(BLOCK_BUTTON_HELD, 0x0040A3E6u);
  case 0x0040a3e6:
    // Four cases under the second scheme, with down held: away keeps the block up with or without
    // the button, the button without away is move 107h, and neither of them lowers the block and
    // goes on crouching.
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040A41Cu);
    [[fallthrough]];
  case 0x0040a3e8:
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x0040A3EDu);
  case 0x0040a3ed:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040A3B6u);
    [[fallthrough]];
  case 0x0040a3ef:
    ds_write32(SCRIPT_REG, 0x0C);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A3FEu);
  case 0x0040a3fe:
    reg[EAX] = 3;
    reg[EBX] = 0x302u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0040A417u);
  case 0x0040a417:
    GOTO_ENTRY(0x0040A130u);
  case 0x0040a41c:
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x0040A421u);
  case 0x0040a421:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040A3B6u);
    [[fallthrough]];
  case 0x0040a423:
    JUMP_OUT(FIGHTER_MOVE_0107);

  // ---- fighter_move_0113: the crouching attack ------------------------------------------
  case 0x0040a428:
    EBP_CALL(FIGHTER_PLAY_SCRIPT13, 0x0040A434u);
  case 0x0040a434:
    // Loading EAX leaves the carry of the attack alone. A miss holds the pose for 8 ticks, a hit
    // for 10h = 16.
    reg[EAX] = 8;
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040A440u);
    [[fallthrough]];
  case 0x0040a43b:
    reg[EAX] = 0x10;  // a hit holds the pose longer
    [[fallthrough]];
  case 0x0040a440:
    CALL_OUT(PROCESS_SLEEP, 0x0040A445u);
  case 0x0040a445:
    reg[EAX] = 4;
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT_ACTION0, 0x0040A459u);
  case 0x0040a459:
    // Adds 26h = 38 to the crouch counter in one go, on top of the count of one per tick kept by
    // the crouch loops.
    ds_write16(reg[ESI] + 0x64, guest_add(ds_read16(reg[ESI] + 0x64), 0x26u, 2));
    CALL_ENTRY(READ_DIRECTION_BITS, 0x0040A463u);
  case 0x0040a463:
    // With down still held the fighter drops back into the crouch loop; otherwise it goes through
    // the stand-up script first.
    guest_logic(reg[EAX] & 0x04u, 1);
    if (reg[EAX] & 0x04u) GOTO_ENTRY(0x0040A130u);
    [[fallthrough]];
  case 0x0040a46b:
    GOTO_ENTRY(0x0040A16Cu);

  // ---- fighter_play_script13: script 0Dh, action 113h, five ticks of hit window ----------
  case 0x0040a470:
    // Argument setup only: EBX = action word, SCRIPT_REG = script number, AUX_REG_58 = ticks of
    // hit window, AUX_REG_5C = descriptor number. The jump at the end lets the hit answer in the
    // carry reach this routine's caller.
    reg[EAX] = 3;
    reg[EBX] = 0x113u;
    ds_write32(SCRIPT_REG, 0x0D);
    ds_write32(AUX_REG_58, 5);
    ds_write32(AUX_REG_5C, 0x0C);
    JUMP_OUT(FIGHTER_PREPARE_AND_PLAY);

  // ---- fighter_walk: walk left (0040A49Dh) or right (0040A4BAh) -------------------
  // EAX = forward velocity, EBX = backward velocity, EDX non-zero when the walk
  // goes backward (the chain's mirrored flag decides, not the opponent).
  case 0x0040a49d:
    // This mask is what direction_still_held compares the input with, so it must match the way the
    // fighter moves: 08h left here, 10h right below.
    ds_write32(reg[ESI] + 0x50, 0x08);
    reg[EAX] = 0xFFFE0000u;
    reg[EBX] = 0xFFFE6667u;
    // The flag is inverted for the left walk: with the mirrored flag clear the fighter faces
    // right, so going left is backward. Speeds are 16.16: 2 pixels per tick forward (FFFE0000h =
    // -2) and about 1.6 backward (FFFE6667h).
    reg[EDX] = guest_logic(~static_cast<uint32_t>(ds_read16(reg[EDI] + 0x1C)) & 0x10u, 4);
    GOTO_ENTRY(0x0040A4D2u);
  case 0x0040a4ba:
    ds_write32(reg[ESI] + 0x50, 0x10);
    reg[EAX] = 0x00020000u;
    reg[EBX] = 0x00019999u;
    reg[EDX] = guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 4);
    [[fallthrough]];
  case 0x0040a4d2:
    ds_write16(reg[ESI] + 0x40, 0);
    // Forward uses script 1 and its end script 2; backward replaces them by 3 and 4 and takes the
    // slower speed from EBX.
    ds_write32(SCRIPT_REG, 1);
    ds_write32(ENGINE_TEMP_50, 2);
    guest_logic(reg[EDX], 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x0040A506u);
    [[fallthrough]];
  case 0x0040a4f0:
    ds_write32(SCRIPT_REG, 3);
    ds_write32(ENGINE_TEMP_50, 4);
    reg[EAX] = reg[EBX];
    [[fallthrough]];
  case 0x0040a506:
    CALL_ENTRY(PLAYER_SET_WALK_VELOCITY, 0x0040A50Bu);
  case 0x0040a50b:
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040A515u);
  case 0x0040a515:
    reg[EAX] = 5;
    CALL_OUT(OBJECT_KIND_IS, 0x0040A51Fu);
  case 0x0040a51f:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040A52Fu);
    [[fallthrough]];
  case 0x0040a521:
    // Kind 5 has its walk scripts 50h higher: walking backward uses 53h with the end script 54h.
    // This must happen while both values are still numbers.
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 0x50, 4));
    ds_write32(ENGINE_TEMP_50, guest_add(ds_read32(ENGINE_TEMP_50), 0x50, 4));
    [[fallthrough]];
  case 0x0040a52f:
    ds_write32(reg[ESI] + 0x38, ds_read32(SCRIPT_REG));
    reg[EAX] = ds_read32(ENGINE_TEMP_50);
    // The end script's number moves into the process record because ENGINE_TEMP_50 is shared and
    // the walk sleeps before it needs the number. This +48h belongs to the process and is not the
    // kind at +48h of the chain.
    ds_write32(reg[ESI] + 0x48, reg[EAX]);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A546u);
  case 0x0040a546:
    ds_write32(AUX_REG_58, 0x0E);  // start phase: up to 14 ticks
    [[fallthrough]];
  case 0x0040a550:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A55Au);
  case 0x0040a55a:
    CALL_OUT(SCRIPT_TICK, 0x0040A55Fu);
  case 0x0040a55f:
    // May not come back: up together with a side drops the return address and starts a diagonal
    // jump.
    CALL_ENTRY(WALK_CHECK_DIAGONAL_UP, 0x0040A564u);
  case 0x0040a564:
    CALL_ENTRY(DIRECTION_STILL_HELD, 0x0040A569u);
  case 0x0040a569:
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040A59Fu);
    [[fallthrough]];
  case 0x0040a56b:
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    // For these 14 ticks the fighter is not checked for facing the opponent, and letting go plays
    // the end script. Afterwards the walk goes on in the loop below for as long as the direction
    // is held.
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0040A550u);
    [[fallthrough]];
  case 0x0040a573:
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040A57Du);
  case 0x0040a57d:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A587u);
  case 0x0040a587:
    CALL_ENTRY(WALK_CHECK_DIAGONAL_UP, 0x0040A58Cu);
  case 0x0040a58c:
    // If the fighters have passed each other, this ends the walk with a turn and does not return.
    CALL_ENTRY(FIGHTER_TURN_IF_NOT_FACING, 0x0040A591u);
  case 0x0040a591:
    CALL_OUT(SCRIPT_TICK, 0x0040A596u);
  case 0x0040a596:
    CALL_ENTRY(DIRECTION_STILL_HELD, 0x0040A59Bu);
  case 0x0040a59b:
    if (reg[EAX] != 0) GOTO_ENTRY(0x0040A57Du);
    [[fallthrough]];
  case 0x0040a59d:
    // A release after the start phase stops the fighter at once; the end script belongs to a
    // release within the first 14 ticks.
    GOTO_ENTRY(0x0040A5C8u);
  case 0x0040a59f:
    // Released during the start phase: the walk's end script, from its
    // second dword.
    ds_write32(SCRIPT_REG, ds_read32(reg[ESI] + 0x48));
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A5ADu);
  case 0x0040a5ad:
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040A5C8u);
  case 0x0040a5c8:
    // The return label 0040A5CDh leads to the standing loop, so stopping the fighter is the last
    // step of the walk.
    CALL_ENTRY(OBJECT_STOP, 0x0040A5CDu);

  // ---- fighter_turn_if_not_facing: the turn leaves the caller for good ----------
  case 0x0040a5d2:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x0040A5D7u);
  case 0x0040a5d7:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040A5EEu);
    [[fallthrough]];
  case 0x0040a5d9:
    // Takes the walk's return address off the ESP stack, because the turn returns through the EBP
    // stack to the standing loop and the walk does not go on. Left there, the stale address would
    // be used by a later return.
    reg[EAX] = guest_pop32();
    EBP_CALL(FIGHTER_PLAY_SCRIPT16, 0x0040A5E9u);
  case 0x0040a5ee:
    GUEST_RET(0);

  // ---- fighter_jump_right / fighter_jump_left ---------------------------------------
  // EAX = script when jumping the way the chain faces, EBX = when not.
  case 0x0040a5ef:
    // Script 0Eh is for a jump the way the chain faces and 0Fh for one against it; the left jump
    // below loads the two registers the other way round. The velocity 00033333h is about 3.2
    // pixels per tick, and FFFCCCCDh the same to the left.
    reg[EAX] = 0x0E;
    reg[EBX] = 0x0F;
    ds_write32(AUX_REG_5C, 0x00033333u);
    EBP_CALL(FIGHTER_JUMP_DIAGONAL, 0x0040A60Fu);
  case 0x0040a6e4:
    reg[EBX] = 0x0E;
    reg[EAX] = 0x0F;
    ds_write32(AUX_REG_5C, 0xFFFCCCCDu);
    EBP_CALL(FIGHTER_JUMP_DIAGONAL, 0x0040A707u);

  // ---- fighter_jump_diagonal: aux_reg_5c = x velocity ---------------------------
  case 0x0040a614:
    ds_write32(SCRIPT_REG, reg[EAX]);
    // Flag 10h set means mirrored. A right jump then takes 0Fh from EBX, and a left jump 0Eh.
    guest_logic(ds_read8(reg[EDI] + 0x1C) & 0x10u, 1);
    if ((ds_read8(reg[EDI] + 0x1C) & 0x10u) == 0) GOTO_ENTRY(0x0040A627u);
    [[fallthrough]];
  case 0x0040a621:
    ds_write32(SCRIPT_REG, reg[EBX]);
    [[fallthrough]];
  case 0x0040a627:
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A62Cu);
  case 0x0040a62c:
    // Must come after the script choice, since it destroys EAX and EBX, and before the velocity is
    // set further down, since it writes 0 there.
    CALL_ENTRY(OBJECT_STOP, 0x0040A631u);
  case 0x0040a631:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A636u);
  case 0x0040a636:
    reg[EAX] = 0x006F2A2Au;
    CALL_OUT(KIND_JUMP_50EEC0, 0x0040A640u);
  case 0x0040a640:
    reg[EDX] = MOVE_TABLE_DIAGONAL_JUMP;
    CALL_OUT(PLAYER_SET_MOVE_TABLE, 0x0040A64Au);
  case 0x0040a64a:
    ds_write16(reg[ESI] + 0x40, 0x308u);
    // AUX_REG_5C still holds the x velocity from the entry. It goes to the player's walk velocity,
    // so the jump's sideways motion uses the same place as a walk.
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_ENTRY(PLAYER_SET_WALK_VELOCITY, 0x0040A65Au);
  case 0x0040a65a:
    reg[EBX] = 0xFFF83000u;
    reg[EAX] = 3;
    ds_write32(AUX_REG_58, 0x6400u);
    // The address is called from the fall loop, so the hook must end with a plain return and keep
    // to the registers that loop can spare.
    ds_write32(ENGINE_TEMP_4C, JUMP_LANDING_HOOK);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0040A687u);
  case 0x0040a687:
    // Action 304h marks the landing; fighter_can_throw refuses an opponent whose action word is
    // 304h.
    ds_write16(reg[ESI] + 0x40, 0x304u);
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x0040A692u);
  case 0x0040a692:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040A699u);
    [[fallthrough]];
  case 0x0040a694:
    // A jump over the opponent leaves the fighter looking the wrong way. It is flipped at once,
    // without the turn script that a standing fighter plays.
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0040A699u);
  case 0x0040a699:
    ds_write32(SCRIPT_REG, 0x29);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A6A8u);
  case 0x0040a6a8:
    reg[EAX] = 0x19;
    CALL_OUT(SOUND_EFFECT, 0x0040A6B2u);
  case 0x0040a6b2:
    reg[EAX] = 3;
    JUMP_OUT(SCRIPT_RUN);

  // ---- jump_landing_hook: per-tick check of the diagonal jump's fall -------------
  // Falling and within 20 pixels of the ground line: the standing move table
  // again, and the hook removes itself.
  case 0x0040a6bc:
    guest_logic(ds_read32(reg[EDI] + 0x0C), 4);
    // Negative velocity is upward, so nothing is done before the top of the jump, even though the
    // fighter is close to the ground just after take-off.
    if (ds_read32(reg[EDI] + 0x0C) & 0x80000000u) GOTO_ENTRY(0x0040A6E3u);
    [[fallthrough]];
  case 0x0040a6c3:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0040A6C8u);
  case 0x0040a6c8:
    reg[EAX] = guest_sub(static_cast<uint32_t>(sx16(ds_read16(reg[ESI] + 0x42))), reg[EDX], 4);
    if ((reg[EAX] & 0x80000000u) == 0) GOTO_ENTRY(0x0040A6D2u);
    [[fallthrough]];
  case 0x0040a6d0:
    reg[EAX] = guest_neg(reg[EAX], 4);
    [[fallthrough]];
  case 0x0040a6d2:
    // With the ground line at 200, an anchor at 185 gives 15 and passes, and one at 170 gives 30
    // and waits. Exactly 20 still passes.
    guest_sub(reg[EAX], 20, 4);
    if (reg[EAX] > 20) GOTO_ENTRY(0x0040A6E3u);
    [[fallthrough]];
  case 0x0040a6d7:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A6DCu);
  case 0x0040a6dc:
    // During the fall this field holds the hook; a walk keeps its direction mask in the same
    // place, so the two uses must not overlap in time.
    ds_write32(reg[ESI] + 0x50, 0);
    [[fallthrough]];
  case 0x0040a6e3:
    GUEST_RET(0);

  // ---- opponent_stop / object_stop / player_set_walk_velocity --------------------
  case 0x0040a70c:
    // object_stop works on the chain in EDI, so the opponent's chain is put there for the call and
    // this fighter's is restored afterwards.
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_ENTRY(OBJECT_STOP, 0x0040A715u);
  case 0x0040a715:
    reg[EDI] = guest_pop32();
    GUEST_RET(0);
  case 0x0040a717:
    CALL_OUT(SPRITE_CLEAR_VELOCITY, 0x0040A71Cu);
  case 0x0040a71c:
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x0040a71e:
    // EAX = walk velocity (16.16) of the player whose fighter is EDI.
    reg[EBX] = PLAYER1_WALK_VELOCITY;
    reg[EDX] = ds_read32(PLAYER1_OBJECT);
    guest_sub(reg[EDI], reg[EDX], 4);
    if (reg[EDI] == reg[EDX]) GOTO_ENTRY(0x0040A73Du);
    [[fallthrough]];
  case 0x0040a72d:
    reg[EBX] = PLAYER2_WALK_VELOCITY;
    reg[EDX] = ds_read32(PLAYER2_OBJECT);
    guest_sub(reg[EDI], reg[EDX], 4);
    if (reg[EDI] == reg[EDX]) GOTO_ENTRY(0x0040A73Du);
    [[fallthrough]];
  case 0x0040a73c:
    // EDI is neither of the registered player objects, so nothing is stored. A fighter made in
    // mode 4 also ends here unless the global pointers already name it, because its creation
    // leaves them alone.
    GUEST_RET(0);
  case 0x0040a73d:
    ds_write32(reg[EBX], reg[EAX]);
    GUEST_RET(0);

  // ---- fighter_play_script16: the turn toward the opponent ------------------------
  case 0x0040a740:
    // Stops, then plays script 10h with the kind's own delay. The final jump makes the script
    // runner return to whatever address the caller put on the EBP stack: the loop head from the
    // standing loop and the walk, or the block's own continuation.
    CALL_ENTRY(OBJECT_STOP, 0x0040A745u);
  case 0x0040a745:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A74Au);
  case 0x0040a74a:
    ds_write32(SCRIPT_REG, 0x10);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A759u);
  case 0x0040a759:
    reg[EAX] = KIND_TURN_DELAY;
    CALL_ENTRY(KIND_TABLE_BYTE, 0x0040A763u);
  case 0x0040a763:
    JUMP_OUT(SCRIPT_RUN);

  // ---- jump_direction_wait: three ticks to add a side to the jump ----------------
  case 0x0040a768:
    // The direction is read up to three times, one tick apart, so up pressed slightly before the
    // side still gives a diagonal jump. Without a side the routine returns and the straight jump
    // begins.
    ds_write32(AUX_REG_5C, 3);
    [[fallthrough]];
  case 0x0040a772:
    CALL_ENTRY(READ_DIRECTION_BITS, 0x0040A777u);
  case 0x0040a777:
    reg[EBX] = reg[EAX];
    // 12h is up (02h) with right (10h), and 0Ah below is up with left (08h). Both bits must be
    // set, so a side alone does not count after up is let go. EBX holds a copy since the mask
    // destroys EAX.
    set_low8(EAX, guest_logic(reg[EAX] & 0x12u, 1));
    guest_sub(reg[EAX], 0x12u, 1);
    if ((reg[EAX] & 0xFFu) == 0x12u) GOTO_ENTRY(0x0040A79Fu);
    [[fallthrough]];
  case 0x0040a77f:
    set_low8(EBX, guest_logic(reg[EBX] & 0x0Au, 1));
    guest_sub(reg[EBX], 0x0Au, 1);
    if ((reg[EBX] & 0xFFu) == 0x0Au) GOTO_ENTRY(0x0040A7AAu);
    [[fallthrough]];
  case 0x0040a787:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A791u);
  case 0x0040a791:
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040A772u);
    [[fallthrough]];
  case 0x0040a799:
    EBP_RET();
  case 0x0040a79f:
    // The return address into fighter_jump is removed from the EBP stack, because this routine was
    // called through it. walk_check_diagonal_up does the same on the ESP stack, where its caller's
    // address is.
    reg[EAX] = ebp_pop();  // the caller is abandoned
    GOTO_ENTRY(FIGHTER_JUMP_RIGHT);
  case 0x0040a7aa:
    reg[EAX] = ebp_pop();
    GOTO_ENTRY(FIGHTER_JUMP_LEFT);

  // ---- walk_check_diagonal_up: up with a side turns a walk into a jump ------------
  case 0x0040a7b5:
    // The test of jump_direction_wait without the wait, made once per tick of a walk. It returns
    // normally if there is no diagonal, with EAX and EBX changed.
    CALL_ENTRY(READ_DIRECTION_BITS, 0x0040A7BAu);
  case 0x0040a7ba:
    reg[EBX] = reg[EAX];
    set_low8(EAX, guest_logic(reg[EAX] & 0x12u, 1));
    guest_sub(reg[EAX], 0x12u, 1);
    if ((reg[EAX] & 0xFFu) == 0x12u) GOTO_ENTRY(0x0040A7CBu);
    [[fallthrough]];
  case 0x0040a7c2:
    set_low8(EBX, guest_logic(reg[EBX] & 0x0Au, 1));
    guest_sub(reg[EBX], 0x0Au, 1);
    if ((reg[EBX] & 0xFFu) == 0x0Au) GOTO_ENTRY(0x0040A7D1u);
    [[fallthrough]];
  case 0x0040a7ca:
    GUEST_RET(0);
  case 0x0040a7cb:
    reg[EAX] = guest_pop32();  // the caller is abandoned
    GOTO_ENTRY(FIGHTER_JUMP_RIGHT);
  case 0x0040a7d1:
    reg[EAX] = guest_pop32();
    GOTO_ENTRY(FIGHTER_JUMP_LEFT);

  // ---- store_ground_y: word [ESI+42h] = the anchor y (kind 7: 4 pixels lower) ----
  case 0x0040a7d7:
    CALL_OUT(OBJECT_ANCHOR_POINT, 0x0040A7DCu);
  case 0x0040a7dc:
    // The anchor y comes in the upper half of EDX. The shift brings it down to whole pixels, and
    // OBJECT_KIND_IS must leave EDX alone, as it is not saved around that call.
    reg[EDX] = guest_shr(reg[EDX], 16, 4);
    reg[EAX] = 7;
    CALL_OUT(OBJECT_KIND_IS, 0x0040A7E9u);
  case 0x0040a7e9:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040A7FCu);
    [[fallthrough]];
  case 0x0040a7eb:
    guest_push32(reg[EDX]);
    reg[EAX] = 0;
    reg[EBX] = 4;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0040A7F8u);
  case 0x0040a7f8:
    reg[EDX] = guest_pop32();
    // The chain of a kind 7 fighter has just been moved down by 4, so the noted y gets the same 4;
    // otherwise the ground line would lie above the fighter's anchor.
    reg[EDX] = guest_add(reg[EDX], 4, 4);
    [[fallthrough]];
  case 0x0040a7fc:
    ds_write16(reg[ESI] + 0x42, reg[EDX]);
    GUEST_RET(0);

  // ---- direction_still_held: ZF = 1 once the walk's direction is let go ----------
  case 0x0040a801:
    CALL_ENTRY(READ_DIRECTION_BITS, 0x0040A806u);
  case 0x0040a806:
    // The mask at +50h is 08h or 10h, set when the walk starts. Other directions pressed as well
    // do not end the walk; callers test EAX for 0.
    reg[EAX] = guest_logic(reg[EAX] & ds_read32(reg[ESI] + 0x50), 4);
    GUEST_RET(0);

  // ---- read_direction_bits: 02h up, 04h down, 08h left, 10h right ----------------
  // A player's input word is active low; a fighter without input gets bits
  // of the random state.
  case 0x0040a80a:
    reg[EAX] = ds_read32(RANDOM_STATE);
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x1u) == 0) GOTO_ENTRY(0x0040A81Eu);
    [[fallthrough]];
  case 0x0040a817:
    reg[EDX] = ds_read32(reg[ESI] + 0x24);
    // Pressed buttons are 0 bits, hence the inversion: an input word of FFEDh becomes 12h, up and
    // right. The read takes a whole dword, but the mask 1Eh keeps only bits 1 to 4, so the
    // neighbouring word has no effect.
    reg[EAX] = ~ds_read32(reg[EDX]);
    [[fallthrough]];
  case 0x0040a81e:
    reg[EAX] = guest_logic(reg[EAX] & 0x1Eu, 4);
    GUEST_RET(0);

  // ---- block_button_held: CF = 1 while the block button is down -------------------
  case 0x0040a822:
    // One dword holds both players' active-low words, with player 2 in the upper half. If that
    // half is FF7Fh, inverting and shifting by 16 gives 80h, the block button. The half is chosen
    // by the word at +04h: a value other than 1 means the upper one.
    reg[EAX] = ~ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x10);
    reg[EBX] = ds_read16(reg[ESI] + 0x04);
    guest_sub(reg[EBX], 1, 4);
    if (reg[EBX] == 1) GOTO_ENTRY(0x0040A838u);
    [[fallthrough]];
  case 0x0040a835:
    reg[EAX] = guest_shr(reg[EAX], 16, 4);  // player 2's half
    [[fallthrough]];
  case 0x0040a838:
    // The button's bit depends on the control scheme: 80h in the first, 20h in the second. Callers
    // need not know which one is in use.
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1000u, 2);
    if (ds_read16(reg[ESI] + 0x54) & 0x1000u) GOTO_ENTRY(0x0040A84Bu);
    [[fallthrough]];
  case 0x0040a840:
    guest_logic(reg[EAX] & 0x80u, 4);
    if ((reg[EAX] & 0x80u) == 0) GOTO_ENTRY(0x0040A849u);
    [[fallthrough]];
  case 0x0040a847:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040a849:
    set_carry(0);
    GUEST_RET(0);
  case 0x0040a84b:
    guest_logic(reg[EAX] & 0x20u, 4);
    if ((reg[EAX] & 0x20u) == 0) GOTO_ENTRY(0x0040A849u);
    [[fallthrough]];
  case 0x0040a852:
    GOTO_ENTRY(0x0040A847u);

  // ---- fighter_block: the standing block, while the block button is held ---------------
  case 0x0040a854:
    ds_write8(ACTION7_MARK, 0xFF);
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A860u);
  case 0x0040a860:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040A865u);
  case 0x0040a865:
    EBP_CALL(FIGHTER_PLAY_BLOCK_SCRIPT_B, 0x0040A871u);
  case 0x0040a871:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040A87Bu);
  case 0x0040a87b:
    CALL_ENTRY(READ_DIRECTION_BITS, 0x0040A880u);
  case 0x0040a880:
    guest_logic(reg[EAX] & 0x04u, 1);
    // Down turns the standing block into a crouch without the block's ending script; the crouch
    // loop then starts a crouching block if its own block test is met.
    if (reg[EAX] & 0x04u) JUMP_OUT(FIGHTER_CROUCH);
    [[fallthrough]];
  case 0x0040a888:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x0040A88Du);
  case 0x0040a88d:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040A8BEu);
    [[fallthrough]];
  case 0x0040a88f:
    // Turned round: the turn, then the block pose again, the script pointer
    // past the 0 end mark of the block script's first part.
    EBP_CALL(FIGHTER_PLAY_SCRIPT16, 0x0040A89Eu);
  case 0x0040a89e:
    ds_write32(SCRIPT_REG, 0x38);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A8ADu);
  case 0x0040a8ad:
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0040A8B2u);
  case 0x0040a8b2:
    CALL_OUT(SCRIPT_STEP, 0x0040A8B7u);
  case 0x0040a8b7:
    // The turn has put script 10h into SCRIPT_REG. The release code at 0040A8D6h runs on from what
    // it finds there, so the place in the block script has to be rebuilt before the loop
    // continues.
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    [[fallthrough]];
  case 0x0040a8be:
    CALL_ENTRY(BLOCK_BUTTON_HELD, 0x0040A8C3u);
  case 0x0040a8c3:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040A871u);
    [[fallthrough]];
  case 0x0040a8c5:
    // Calls a label just below through the EBP stack only to give it a return address that leads
    // to the standing loop.
    EBP_CALL(0x0040A8D6u, 0x0040A8D1u);
  case 0x0040a8d6:
    // The rest of the block script with action word 0.
    reg[EAX] = 4;
    reg[EBX] = 0;
    JUMP_OUT(SCRIPT_RUN_WITH_ACTION);

  // ---- fighter_play_block_script_b: script 38h, action 200h --------------------------
  case 0x0040a8e2:
    CALL_ENTRY(OBJECT_STOP, 0x0040A8E7u);
  case 0x0040a8e7:
    ds_write32(SCRIPT_REG, 0x38);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A8F6u);
  case 0x0040a8f6:
    reg[EAX] = 3;
    reg[EBX] = 0x200u;
    JUMP_OUT(SCRIPT_RUN_WITH_ACTION);

  // ---- fighter_attack_chain: a button's blows, chained within five ticks ----------------
  case 0x0040a905:
    // Under the second scheme the same button has other meanings with a direction: toward tries a
    // throw, away blocks. The first scheme goes straight to the blows.
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x1000u, 2);
    if ((ds_read16(reg[ESI] + 0x54) & 0x1000u) == 0) GOTO_ENTRY(0x0040A923u);
    [[fallthrough]];
  case 0x0040a90d:
    CALL_OUT(HOLDING_TOWARD_OPPONENT, 0x0040A912u);
  case 0x0040a912:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040AABDu);  // the throw attempt
    [[fallthrough]];
  case 0x0040a918:
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x0040A91Du);
  case 0x0040a91d:
    if (unit_lazy_cf()) JUMP_OUT(FIGHTER_BLOCK);
    [[fallthrough]];
  case 0x0040a923:
    CALL_ENTRY(OBJECT_STOP, 0x0040A928u);
  case 0x0040a928:
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x0040A92Du);
  case 0x0040a92d:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040A932u);
  case 0x0040a932:
    // A grounded opponent at close range: the close attack takes over.
    CALL_OUT(FIGHTER_MOVE_0114, 0x0040A937u);
  case 0x0040a937:
    ds_write32(SCRIPT_REG, 0x39);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040A946u);
  // Stage A: action 101h, descriptor 0.
  case 0x0040a946:
    CALL_OUT(PLAYER_RECENT_MOVE_CODE, 0x0040A94Bu);
  case 0x0040a94b:
    // Keeps the entry that started this blow. attack_chain_wait compares later entries with it, so
    // one press cannot chain twice, while a new one made during the script is seen on the first
    // tick of the wait.
    ds_write32(reg[ESI] + 0x4C, reg[EAX]);
    // Stage A expects SCRIPT_REG to address its script already: 39h at the start of a chain, 16h
    // when coming from stage C, or the place reached in the script when coming from stage B.
    CALL_OUT(SOUND_EFFECT_BY_KIND, 0x0040A953u);
  case 0x0040a953:
    CALL_OUT(SOUND_RANDOM_3_FROM_5, 0x0040A958u);
  case 0x0040a958:
    reg[EAX] = 3;
    reg[EBX] = 0x101u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0040A971u);
  case 0x0040a971:
    guest_sub(ds_read8(DAMAGE_OFF), 0, 1);
    // With damage off neither the hit test nor the wait for a further button runs, so the chain
    // ends after a single blow.
    if (ds_read8(DAMAGE_OFF) != 0) GOTO_ENTRY(0x0040AA5Fu);
    [[fallthrough]];
  case 0x0040a97e:
    reg[EAX] = 0;
    // The number is kept as well as turned into a descriptor, because the wait repeats the hit
    // test with it if this first test misses.
    ds_write32(AUX_REG_5C, reg[EAX]);
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0040A999u);
  case 0x0040a999:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0040A99Eu);
  case 0x0040a99e:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040A9AAu);
    [[fallthrough]];
  case 0x0040a9a0:
    ds_write32(AUX_REG_5C, 0xFFFFFFFFu);  // hit: no more tests in the wait
    [[fallthrough]];
  case 0x0040a9aa:
    ds_write32(AUX_REG_58, 5);
    EBP_CALL(ATTACK_CHAIN_WAIT, 0x0040A9C3u);
  case 0x0040a9c3:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AA5Fu);
    [[fallthrough]];
  case 0x0040a9c9:
    // The low byte names the button entry. 5 goes on within the pair A and B, 6 changes to the
    // pair C and D, and others end the chain. Entries 5, 5, 6 run stage A, stage B, script 12h and
    // stage D.
    guest_sub(reg[EAX], 6, 1);
    if ((reg[EAX] & 0xFFu) == 6) GOTO_ENTRY(0x0040AA98u);
    [[fallthrough]];
  case 0x0040a9d1:
    guest_sub(reg[EAX], 5, 1);
    if ((reg[EAX] & 0xFFu) != 5) GOTO_ENTRY(0x0040AA5Fu);
    [[fallthrough]];
  // Stage B: action 101h, descriptor 1.
  case 0x0040a9d9:
    CALL_OUT(PLAYER_RECENT_MOVE_CODE, 0x0040A9DEu);
  case 0x0040a9de:
    ds_write32(reg[ESI] + 0x4C, reg[EAX]);
    CALL_OUT(SOUND_RANDOM_3_FROM_5, 0x0040A9E6u);
  case 0x0040a9e6:
    reg[EAX] = 3;
    reg[EBX] = 0x101u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0040A9FFu);
  case 0x0040a9ff:
    // The same steps as stage A with descriptor 1 and without SOUND_EFFECT_BY_KIND. No script is
    // selected on the way from A, so SCRIPT_REG must still point to the next part of the script.
    guest_sub(ds_read8(DAMAGE_OFF), 0, 1);
    if (ds_read8(DAMAGE_OFF) != 0) GOTO_ENTRY(0x0040AA70u);
    [[fallthrough]];
  case 0x0040aa08:
    reg[EAX] = 1;
    ds_write32(AUX_REG_5C, reg[EAX]);
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0040AA26u);
  case 0x0040aa26:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0040AA2Bu);
  case 0x0040aa2b:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AA37u);
    [[fallthrough]];
  case 0x0040aa2d:
    ds_write32(AUX_REG_5C, 0xFFFFFFFFu);  // hit: no more tests in the wait
    [[fallthrough]];
  case 0x0040aa37:
    ds_write32(AUX_REG_58, 5);
    EBP_CALL(ATTACK_CHAIN_WAIT, 0x0040AA50u);
  case 0x0040aa50:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AA70u);
    [[fallthrough]];
  case 0x0040aa52:
    guest_sub(reg[EAX], 6, 1);
    if ((reg[EAX] & 0xFFu) == 6) GOTO_ENTRY(0x0040AAA9u);
    [[fallthrough]];
  case 0x0040aa56:
    guest_sub(reg[EAX], 5, 1);
    if ((reg[EAX] & 0xFFu) != 5) GOTO_ENTRY(0x0040AA70u);
    [[fallthrough]];
  case 0x0040aa5a:
    GOTO_ENTRY(0x0040A946u);
  // Endings of stages A and B.
  case 0x0040aa5f:
    // Each stage has its own way back to the stance: 3Ah after A, 3Bh after B. They share the run
    // below and its return to the standing loop.
    ds_write32(SCRIPT_REG, 0x3A);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AA6Eu);
  case 0x0040aa6e:
    GOTO_ENTRY(0x0040AA7Fu);
  case 0x0040aa70:
    ds_write32(SCRIPT_REG, 0x3B);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AA7Fu);
  case 0x0040aa7f:
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040AA93u);
  // A with code 6: script 11h and stage C; B with code 6: script 12h and stage D.
  case 0x0040aa98:
    // These scripts connect one pair of stages to the other. They are selected before the jump
    // because stages C and D play whatever SCRIPT_REG addresses.
    ds_write32(SCRIPT_REG, 0x11);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AAA7u);
  case 0x0040aaa7:
    GOTO_ENTRY(0x0040AAF0u);
  case 0x0040aaa9:
    ds_write32(SCRIPT_REG, 0x12);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AAB8u);
  case 0x0040aab8:
    GOTO_ENTRY(0x0040AB86u);
  // The throw attempt of the second control scheme (toward held).
  case 0x0040aabd:
    CALL_ENTRY(OBJECT_STOP, 0x0040AAC2u);
  case 0x0040aac2:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040AAC7u);
  case 0x0040aac7:
    // The limit for fighter_can_throw: 40h = 64 pixels, with 64 itself still allowed. If the throw
    // is refused, script 13h and stage C follow, so the button still gives an attack.
    ds_write32(ENGINE_TEMP_50, 0x40);
    CALL_OUT(FIGHTER_CAN_THROW, 0x0040AAD6u);
  case 0x0040aad6:
    if (unit_lazy_cf()) JUMP_OUT(FIGHTER_THROW);
    [[fallthrough]];
  case 0x0040aadc:
    CALL_OUT(FIGHTER_DRAW_IN_FRONT, 0x0040AAE1u);
  case 0x0040aae1:
    ds_write32(SCRIPT_REG, 0x13);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AAF0u);
  // Stage C: action 102h, descriptor 2.
  case 0x0040aaf0:
    // Reached with script 11h from stage A, with 13h from a refused throw, or from stage D without
    // a new script.
    CALL_OUT(PLAYER_RECENT_MOVE_CODE, 0x0040AAF5u);
  case 0x0040aaf5:
    ds_write32(reg[ESI] + 0x4C, reg[EAX]);
    CALL_OUT(SOUND_EFFECT_BY_KIND, 0x0040AAFDu);
  case 0x0040aafd:
    CALL_OUT(SOUND_RANDOM_3_FROM_5, 0x0040AB02u);
  case 0x0040ab02:
    reg[EAX] = 3;
    reg[EBX] = 0x102u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0040AB1Bu);
  case 0x0040ab1b:
    guest_sub(ds_read8(DAMAGE_OFF), 0, 1);
    if (ds_read8(DAMAGE_OFF) != 0) GOTO_ENTRY(0x0040AC0Cu);
    [[fallthrough]];
  case 0x0040ab28:
    reg[EAX] = 2;
    ds_write32(AUX_REG_5C, reg[EAX]);
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0040AB46u);
  case 0x0040ab46:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0040AB4Bu);
  case 0x0040ab4b:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AB57u);
    [[fallthrough]];
  case 0x0040ab4d:
    ds_write32(AUX_REG_5C, 0xFFFFFFFFu);  // hit: no more tests in the wait
    [[fallthrough]];
  case 0x0040ab57:
    ds_write32(AUX_REG_58, 5);
    EBP_CALL(ATTACK_CHAIN_WAIT, 0x0040AB70u);
  case 0x0040ab70:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AC0Cu);
    [[fallthrough]];
  case 0x0040ab76:
    // The mirror image of stages A and B: here 6 goes on to the partner stage, and 5 leads over
    // script 16h to stage A.
    guest_sub(reg[EAX], 5, 1);
    if ((reg[EAX] & 0xFFu) == 5) GOTO_ENTRY(0x0040AC45u);
    [[fallthrough]];
  case 0x0040ab7e:
    guest_sub(reg[EAX], 6, 1);
    if ((reg[EAX] & 0xFFu) != 6) GOTO_ENTRY(0x0040AC0Cu);
    [[fallthrough]];
  // Stage D: action 102h, descriptor 3.
  case 0x0040ab86:
    CALL_OUT(PLAYER_RECENT_MOVE_CODE, 0x0040AB8Bu);
  case 0x0040ab8b:
    ds_write32(reg[ESI] + 0x4C, reg[EAX]);
    CALL_OUT(SOUND_RANDOM_3_FROM_5, 0x0040AB93u);
  case 0x0040ab93:
    reg[EAX] = 3;
    reg[EBX] = 0x102u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x0040ABACu);
  case 0x0040abac:
    guest_sub(ds_read8(DAMAGE_OFF), 0, 1);
    if (ds_read8(DAMAGE_OFF) != 0) GOTO_ENTRY(0x0040AC1Du);
    [[fallthrough]];
  case 0x0040abb5:
    reg[EAX] = 3;
    ds_write32(AUX_REG_5C, reg[EAX]);
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0040ABD3u);
  case 0x0040abd3:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0040ABD8u);
  case 0x0040abd8:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040ABE4u);
    [[fallthrough]];
  case 0x0040abda:
    ds_write32(AUX_REG_5C, 0xFFFFFFFFu);  // hit: no more tests in the wait
    [[fallthrough]];
  case 0x0040abe4:
    ds_write32(AUX_REG_58, 5);
    EBP_CALL(ATTACK_CHAIN_WAIT, 0x0040ABFDu);
  case 0x0040abfd:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AC1Du);
    [[fallthrough]];
  case 0x0040abff:
    guest_sub(reg[EAX], 5, 1);
    if ((reg[EAX] & 0xFFu) == 5) GOTO_ENTRY(0x0040AC59u);
    [[fallthrough]];
  case 0x0040ac03:
    guest_sub(reg[EAX], 6, 1);
    if ((reg[EAX] & 0xFFu) != 6) GOTO_ENTRY(0x0040AC1Du);
    [[fallthrough]];
  case 0x0040ac07:
    // Back to C without selecting a script; the alternation of C and D can go on for as long as
    // entries with code 6 keep coming in time.
    GOTO_ENTRY(0x0040AAF0u);
  // Endings of stages C and D.
  case 0x0040ac0c:
    ds_write32(SCRIPT_REG, 0x14);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AC1Bu);
  case 0x0040ac1b:
    GOTO_ENTRY(0x0040AC2Cu);
  case 0x0040ac1d:
    ds_write32(SCRIPT_REG, 0x15);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AC2Cu);
  case 0x0040ac2c:
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040AC40u);
  // C with code 5: script 16h and stage A; D with code 5: script 17h and stage B.
  case 0x0040ac45:
    // The partner stage is kept when the button changes: C goes to A through 16h, D to B through
    // 17h.
    ds_write32(SCRIPT_REG, 0x16);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AC54u);
  case 0x0040ac54:
    GOTO_ENTRY(0x0040A946u);
  case 0x0040ac59:
    ds_write32(SCRIPT_REG, 0x17);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AC68u);
  case 0x0040ac68:
    GOTO_ENTRY(0x0040A9D9u);

  // ---- fighter_move_0118 / fighter_move_010e: the airborne attacks -----------------------
  case 0x0040ac6d:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040AC72u);
  case 0x0040ac72:
    // The move is split into a shell and a body so that the body can be called through the EBP
    // stack with another return address; this shell supplies the one that leads to the standing
    // loop.
    EBP_CALL(0x0040AC83u, 0x0040AC7Eu);
  case 0x0040ac83:
    ds_write16(reg[ESI] + 0x40, 0x118u);
    CALL_OUT(SOUND_EFFECT_BY_KIND, 0x0040AC8Eu);
  case 0x0040ac8e:
    reg[EAX] = 0x0A;  // descriptor
    reg[EBX] = 8;     // ticks of hit testing
    ds_write32(ENGINE_TEMP_40, 3);
    ds_write32(SCRIPT_REG, 0x27);
    // Joins the shared part with its own values: 8 ticks of hit testing and script 27h, against
    // 10h = 16 ticks and script 1Ch for action 10Eh, which also faces the opponent first.
    GOTO_ENTRY(0x0040ACF2u);
  case 0x0040acae:
    CALL_OUT(PLAYER_SET_MOVE_TABLE_A, 0x0040ACB3u);
  case 0x0040acb3:
    EBP_CALL(0x0040ACC4u, 0x0040ACBFu);
  case 0x0040acc4:
    // The airborne body, also called through the EBP stack from elsewhere.
    ds_write16(reg[ESI] + 0x40, 0x10Eu);
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040ACCFu);
  case 0x0040accf:
    CALL_OUT(SOUND_EFFECT_BY_KIND, 0x0040ACD4u);
  case 0x0040acd4:
    reg[EAX] = 0x0B;
    reg[EBX] = 0x10;
    ds_write32(ENGINE_TEMP_40, 3);
    ds_write32(SCRIPT_REG, 0x1C);
    [[fallthrough]];
  case 0x0040acf2:
    ds_write32(AUX_REG_58, 0x6400u);  // gravity while attacking
    EBP_CALL(AIR_ATTACK_LOOP, 0x0040AD0Bu);
  case 0x0040ad0b:
    // CF = 0 means that the loop has brought the fighter down to the ground, so only the landing
    // is left. CF = 1 means a hit with the fighter still in the air.
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AD67u);
    [[fallthrough]];
  case 0x0040ad0d:
    // A hit: hang in the air for 8 ticks, then fall with the stronger gravity.
    ds_write16(reg[ESI] + 0x40, 0x609u);
    // Only the vertical velocity is set aside and put back after the pause; AUX_REG_5C is free for
    // it because the hit test that used it is over.
    ds_write32(AUX_REG_5C, ds_read32(reg[EDI] + 0x0C));
    ds_write32(reg[EDI] + 0x0C, 0);
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x0040AD2Du);
  case 0x0040ad2d:
    ds_write32(reg[EDI] + 0x0C, ds_read32(AUX_REG_5C));
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));  // past the 0 end mark
    // EBX = 0 lets the fall loop go on from the velocity just restored, where the jumps pass a
    // take-off velocity.
    reg[EBX] = 0;
    reg[EAX] = 3;
    // AF00h is 1.75 times the 6400h used before the hit, so the fighter comes down faster after
    // hitting.
    ds_write32(AUX_REG_58, 0xAF00u);
    ds_write32(ENGINE_TEMP_4C, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0040AD67u);
  case 0x0040ad67:
    // Shared by both outcomes. Action 304h also keeps the fighter from being thrown while it
    // lands.
    ds_write16(reg[ESI] + 0x40, 0x304u);
    ds_write32(SCRIPT_REG, 6);  // the landing
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AD7Cu);
  case 0x0040ad7c:
    reg[EAX] = 3;
    JUMP_OUT(SCRIPT_RUN);

  // ---- fighter_move_0114: close attack, only against a grounded opponent within 51 px --
  case 0x0040ad86:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0040AD8Bu);
  case 0x0040ad8b:
    // A refused attack returns normally, and the caller goes on with its own attack. If the
    // conditions are met, the routine does not return to the caller at all.
    if (unit_lazy_cf()) GUEST_RET(0);
    [[fallthrough]];
  case 0x0040ad91:
    CALL_ENTRY(OPPONENT_DISTANCE_X, 0x0040AD96u);
  case 0x0040ad96:
    guest_sub(reg[ECX], 0x33u, 4);
    // 33h = 51: at 51 pixels the close attack takes over, at 52 the caller continues.
    if (reg[ECX] > 0x33u) GUEST_RET(0);
    [[fallthrough]];
  case 0x0040ad9f:
    reg[EAX] = 4;
    // The routine was called on the ESP stack but ends through the EBP stack, so the unused return
    // address must go, or the stack would be off by one dword.
    reg[ESP] += 4;  // the caller's return address is dropped
    reg[EBX] = 0x114u;
    ds_write32(SCRIPT_REG, 0x1D);
    ds_write32(AUX_REG_58, 1);
    ds_write32(AUX_REG_5C, 0x0D);
    EBP_CALL_OUT(FIGHTER_PREPARE_AND_PLAY, 0x0040ADD7u);
  case 0x0040add7:
    // A hit holds the pose for 12h = 18 more ticks; a miss goes straight to the ending.
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040ADE3u);
    [[fallthrough]];
  case 0x0040add9:
    reg[EAX] = 0x12;
    CALL_OUT(PROCESS_SLEEP, 0x0040ADE3u);
  case 0x0040ade3:
    reg[EAX] = 4;
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT_ACTION0, 0x0040ADF7u);

  // ---- fighter_can_throw: CF = 1 when the opponent may be thrown -------------------------
  // Dword 00524B50h = the distance limit.
  case 0x0040adfc:
    // A chain of refusals, each going to CF = 0: kinds 7 and 8, an opponent already held,
    // airborne, too far away, one this fighter is not facing, one just landing, and one holding
    // away.
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    reg[EBX] = ds_read32(reg[EAX] + 0x48);
    guest_sub(reg[EBX], 7, 4);
    if (reg[EBX] == 7) GOTO_ENTRY(0x0040AE4Du);
    [[fallthrough]];
  case 0x0040ae07:
    guest_sub(reg[EBX], 8, 4);
    if (reg[EBX] == 8) GOTO_ENTRY(0x0040AE4Du);
    [[fallthrough]];
  case 0x0040ae0c:
    guest_logic(ds_read16(reg[EAX] + 0x1C) & 0x2000u, 2);
    if (ds_read16(reg[EAX] + 0x1C) & 0x2000u) GOTO_ENTRY(0x0040AE4Du);  // already held
    [[fallthrough]];
  case 0x0040ae14:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0040AE19u);
  case 0x0040ae19:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040AE4Du);
    [[fallthrough]];
  case 0x0040ae1b:
    CALL_ENTRY(OPPONENT_DISTANCE_X, 0x0040AE20u);
  case 0x0040ae20:
    guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_50), 4);
    // The limit itself still counts as near enough. ENGINE_TEMP_50 belongs to the caller and is
    // read only now, so the calls above must leave it as it was.
    if (reg[ECX] > ds_read32(ENGINE_TEMP_50)) GOTO_ENTRY(0x0040AE4Du);
    [[fallthrough]];
  case 0x0040ae28:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x0040AE2Du);
  case 0x0040ae2d:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AE4Du);
    [[fallthrough]];
  case 0x0040ae2f:
    CALL_OUT(OPPONENT_ACTION_WORD, 0x0040AE34u);
  case 0x0040ae34:
    guest_sub(reg[EBX], 0x304u, 4);
    if (reg[EBX] == 0x304u) GOTO_ENTRY(0x0040AE4Du);  // just landing
    [[fallthrough]];
  case 0x0040ae3c:
    // The opponent holding away from this fighter escapes.
    guest_push32(reg[EDI]);
    guest_push32(reg[ESI]);
    // Asks the question from the other side: with ESI and EDI set to the opponent, holding away
    // means away from this fighter. The pops restore both in reverse order and must not disturb
    // the carry that is tested after them.
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    reg[ESI] = ds_read32(reg[ESI] + 0x30);
    CALL_OUT(HOLDING_AWAY_FROM_OPPONENT, 0x0040AE49u);
  case 0x0040ae49:
    reg[ESI] = guest_pop32();
    reg[EDI] = guest_pop32();
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AE4Fu);
    [[fallthrough]];
  case 0x0040ae4d:
    set_carry(0);
    GUEST_RET(0);
  case 0x0040ae4f:
    set_carry(1);
    GUEST_RET(0);

  // ---- fighter_throw: both fighters through the paired scripts --------------------------
  case 0x0040ae51:
    // Entered by a jump, so the body is called through the EBP stack here to give the throw its
    // way back to the standing loop.
    EBP_CALL(0x0040AE62u, 0x0040AE5Du);
  case 0x0040ae62:
    CALL_OUT(FIGHTER_STOP_AND_FACE, 0x0040AE67u);
  case 0x0040ae67:
    CALL_OUT(OPPONENT_RESET_ACTION, 0x0040AE6Cu);
  case 0x0040ae6c: {
    const uint32_t opponent = ds_read32(reg[ESI] + 0x2C);
    // Flag 2000h marks the opponent as held before anything can sleep; fighter_can_throw tests it,
    // so a held fighter cannot be grabbed again.
    ds_write16(opponent + 0x1C, guest_logic(ds_read16(opponent + 0x1C) | 0x2000u, 2));
    reg[EDX] = THROWN_OPPONENT_RESTART_41900B;
    // EDX = where the opponent's process restarts. The record it hands back in EAX is used
    // directly below, so nothing may change EAX in between.
    CALL_OUT(MARK_OPPONENT_AND_RESTART, 0x0040AE7Fu);
  }
  case 0x0040ae7f:
    reg[EBX] = 0x507u;
    ds_write16(reg[ESI] + 0x40, 0x507u);
    ds_write32(reg[EAX] + 0x0C, 0x507u);  // the opponent's saved aux_reg_5c
    ds_write32(SCRIPT_REG, 0x1E);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AE9Au);
  case 0x0040ae9a:
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040AEAEu);
  case 0x0040aeae:
    reg[EAX] = 0x00702B2Bu;
    CALL_OUT(KIND_JUMP_50EEC0, 0x0040AEB8u);
  case 0x0040aeb8:
    // The thrown script: number (thrower kind + 46h) of the opponent's kind.
    reg[EDX] = ds_read32(reg[EDI] + 0x48);
    // The script lookup goes by the kind of the chain in EDI, so the opponent's kind is written
    // into the thrower's chain for the lookup and then replaced again from ENGINE_TEMP_48. A kind
    // 2 thrower uses number 2 + 46h = 48h. Nothing may sleep between the two writes, since other
    // code would see the wrong kind.
    ds_write32(ENGINE_TEMP_48, reg[EDX]);
    ds_write32(AUX_REG_5C, guest_add(reg[EDX], 0x46, 4));
    ds_write32(AUX_REG_58, ds_read32(reg[ESI] + 0x2C));
    ds_write32(reg[EDI] + 0x48, ds_read32(ds_read32(AUX_REG_58) + 0x48));
    CALL_OUT(SCRIPT_SELECT_SECOND, 0x0040AEE2u);
  case 0x0040aee2:
    ds_write32(reg[EDI] + 0x48, ds_read32(ENGINE_TEMP_48));
    guest_push32(reg[EDI]);
    // The opponent's chain becomes EDI and is aligned to the thrower's in EAX, then flipped; the
    // thrower's own pointer is kept on the stack meanwhile.
    reg[EAX] = reg[EDI];
    reg[EDI] = ds_read32(AUX_REG_58);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0040AEF9u);
  case 0x0040aef9:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x0040AEFEu);
  case 0x0040aefe:
    reg[EDI] = guest_pop32();
    // The pair is driven from one process: SCRIPT_REG for the thrower, AUX_REG_5C for the
    // opponent's script and AUX_REG_58 for its chain, all three prepared above.
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN_PAIR, 0x0040AF13u);
  case 0x0040af13:
    reg[EAX] = 0x00712C2Cu;
    CALL_OUT(KIND_JUMP_50EEC0, 0x0040AF1Du);
  case 0x0040af1d:
    // The opponent goes on from where the pair stopped in its script.
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    ds_write32(reg[EAX] + 0x14, ds_read32(AUX_REG_5C));
    reg[EDX] = THROWN_OPPONENT_CONTINUE_41EB9D;
    CALL_OUT(PROCESS_RESTART, 0x0040AF33u);
  case 0x0040af33:
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040AF47u);
  case 0x0040af47:
    reg[EAX] = 6;
    CALL_OUT(OBJECT_KIND_IS, 0x0040AF51u);
  // Kind 6 waits 18h = 24 ticks and then plays script 20h. The other kinds wait 14h = 20 ticks and
  // return.
  case 0x0040af51:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AF76u);
    [[fallthrough]];
  case 0x0040af53:
    reg[EAX] = 0x18;
    CALL_OUT(PROCESS_SLEEP, 0x0040AF5Du);
  case 0x0040af5d:
    ds_write32(SCRIPT_REG, 0x20);
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040AF6Cu);
  case 0x0040af6c:
    reg[EAX] = 4;
    JUMP_OUT(SCRIPT_RUN);
  case 0x0040af76:
    reg[EAX] = 0x14;
    CALL_OUT(PROCESS_SLEEP, 0x0040AF80u);
  case 0x0040af80:
    EBP_RET();
  case 0x0040af86:
    // The refusal exit of fighter_move_010f below: a plain return, so the caller carries on with
    // its own move.
    GUEST_RET(0);

  // ---- fighter_move_010f: close attack, only against a grounded opponent within 51 px --
  case 0x0040af87:
    // The same conditions as fighter_move_0114 with the distance asked first. 51 pixels is still
    // close enough.
    CALL_ENTRY(OPPONENT_DISTANCE_X, 0x0040AF8Cu);
  case 0x0040af8c:
    guest_sub(reg[ECX], 0x33u, 4);
    if (reg[ECX] > 0x33u) GOTO_ENTRY(0x0040AF86u);
    [[fallthrough]];
  case 0x0040af91:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0040AF96u);
  case 0x0040af96:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040AF86u);
    [[fallthrough]];
  case 0x0040af98:
    // The caller is dropped; the loop head becomes this move's EBP return.
    reg[ESP] += 4;
    EBP_CALL(0x0040AFAAu, 0x0040AFA5u);
  case 0x0040afaa:
    reg[EAX] = 3;
    // The body passes action 10Fh, script number 24h, one tick of hit window and descriptor 0Eh to
    // the shared attack routine, which answers with CF = 1 for a hit.
    reg[EBX] = 0x10Fu;
    ds_write32(SCRIPT_REG, 0x24);
    ds_write32(AUX_REG_58, 1);
    ds_write32(AUX_REG_5C, 0x0E);
    EBP_CALL_OUT(FIGHTER_PREPARE_AND_PLAY, 0x0040AFE1u);
  case 0x0040afe1:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040AFF8u);
    [[fallthrough]];
  case 0x0040afe3:
    // Asked again after a hit, because the blow may have lifted the opponent off the ground. Then
    // the follow-up takes over; with the opponent still on the ground the pose is held for 14h =
    // 20 ticks.
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0040AFE8u);
  case 0x0040afe8:
    if (unit_lazy_cf()) JUMP_OUT(CLOSE_ATTACK_FOLLOWUP_41F81B);
    [[fallthrough]];
  case 0x0040afee:
    reg[EAX] = 0x14;
    CALL_OUT(PROCESS_SLEEP, 0x0040AFF8u);
  case 0x0040aff8:
    reg[EAX] = 6;
    JUMP_OUT(FIGHTER_PLAY_SCRIPT_ACTION0);

  // ---- air_attack_loop: an airborne attack under gravity, CF = 1 on a hit ---------------
  // EAX = descriptor number, EBX = ticks of hit testing, script_reg = script,
  // 00524B40h = ticks per image, aux_reg_58 = gravity.
  case 0x0040b002:
    // The budget goes into the process record at once, since EBX is overwritten by the calls and
    // by the ground test in the loop.
    ds_write32(reg[ESI] + 0x44, reg[EBX]);
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0040B00Au);
  case 0x0040b00a:
    // Here AUX_REG_5C keeps the finished descriptor, ready for ATTACK_CHECK_HIT, whereas
    // attack_chain_wait keeps the descriptor's number there.
    ds_write32(AUX_REG_5C, reg[EAX]);
    reg[EAX] = ds_read32(ENGINE_TEMP_40);
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040B019u);
  case 0x0040b019:
    CALL_ENTRY(SCRIPT_SELECT_FOR_KIND, 0x0040B01Eu);
  case 0x0040b01e:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040B028u);
  case 0x0040b028:
    CALL_OUT(SCRIPT_TICK, 0x0040B02Du);
  case 0x0040b02d:
    reg[EAX] = ds_read32(SCRIPT_REG);
    guest_sub(ds_read32(reg[EAX]), 0, 4);
    // While the script's current dword is not 0 the first part is still playing: no hit is tested
    // and the budget is not touched, but gravity applies all the same.
    if (ds_read32(reg[EAX]) != 0) GOTO_ENTRY(0x0040B04Cu);
    [[fallthrough]];
  case 0x0040b03b:
    // The script's first part has ended: test the hit each tick of the budget.
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(ATTACK_CHECK_HIT, 0x0040B045u);
  case 0x0040b045:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040B070u);
    [[fallthrough]];
  case 0x0040b047:
    ds_write32(reg[ESI] + 0x44, guest_dec(ds_read32(reg[ESI] + 0x44), 4));
    // Counts only ticks with a hit test that missed. With a budget of 8 the eighth miss goes to
    // the fall loop for the rest of the way down.
    if (ds_read32(reg[ESI] + 0x44) == 0) GOTO_ENTRY(0x0040B077u);
    [[fallthrough]];
  case 0x0040b04c: {
    const uint32_t velocity = guest_add(ds_read32(reg[EDI] + 0x0C), ds_read32(AUX_REG_58), 4);
    ds_write32(reg[EDI] + 0x0C, velocity);
    // Gravity is added by this loop itself. While the velocity is negative the ground is not
    // tested, so an attack begun right after take-off does not count as landed.
    if (velocity & 0x80000000u) GOTO_ENTRY(0x0040B01Eu);  // still rising
  }
    [[fallthrough]];
  case 0x0040b057:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0040B05Cu);
  case 0x0040b05c:
    reg[EBX] = static_cast<uint32_t>(sx16(ds_read16(reg[ESI] + 0x42)));
    guest_sub(reg[EDX], reg[EBX], 4);
    // Screen y grows downward, so an anchor smaller than the ground line is still in the air. The
    // comparison is signed, as the line is a signed word.
    if (static_cast<int32_t>(reg[EDX]) < static_cast<int32_t>(reg[EBX])) GOTO_ENTRY(0x0040B01Eu);
    [[fallthrough]];
  case 0x0040b064:
    CALL_ENTRY(OBJECT_STOP, 0x0040B069u);
  case 0x0040b069:
    // The last step may have carried the fighter below the line; after the velocity is cleared the
    // chain is put back on the ground. The carry is set last because these calls may change it.
    CALL_OUT(OBJECT_CHAIN_TO_GROUND, 0x0040B06Eu);
  case 0x0040b06e:
    set_carry(0);
    EBP_RET();
  case 0x0040b070:
    // On a hit nothing is stopped or moved, so the caller finds the velocity and the script
    // position as they were at the blow.
    set_carry(1);
    EBP_RET();
  case 0x0040b077:
    // Budget spent: fall from the current velocity with the attack's gravity.
    reg[EBX] = 0;
    // The script pointer rests on the 0 that ended the first part; 4 more bytes lead to the part
    // played during the fall. AUX_REG_58 still holds the gravity that the fall loop expects.
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    reg[EAX] = 3;
    ds_write32(ENGINE_TEMP_4C, 0);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0040B09Eu);
  case 0x0040b09e:
    set_carry(0);
    EBP_RET();

  // ---- opponent_distance_x: ECX = |opponent anchor x - own anchor x| --------------
  case 0x0040b0a5:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0040B0AAu);
  case 0x0040b0aa:
    // Own x is set aside in ENGINE_TEMP_44 because the second anchor call returns in ECX too.
    ds_write32(ENGINE_TEMP_44, reg[ECX]);
    reg[EDX] = ds_read32(reg[ESI] + 0x2C);
    // Passes the opponent's chain to the second anchor call. A counter or gravity value kept in
    // AUX_REG_58 is lost here, so callers load that register only after asking for the distance.
    ds_write32(AUX_REG_58, reg[EDX]);
    CALL_OUT(OBJECT_ANCHOR_XY_SECOND, 0x0040B0BEu);
  case 0x0040b0be:
    reg[ECX] = guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_44), 4);
    // Makes the distance unsigned: own x 100 and opponent x 60 give -40, returned as 40. Callers
    // can therefore use unsigned comparisons.
    if ((reg[ECX] & 0x80000000u) == 0) GOTO_ENTRY(0x0040B0C8u);
    [[fallthrough]];
  case 0x0040b0c6:
    reg[ECX] = guest_neg(reg[ECX], 4);
    [[fallthrough]];
  case 0x0040b0c8:
    GUEST_RET(0);

  // ---- attack_chain_wait: up to aux_reg_58 ticks for a new button entry -------------------
  // aux_reg_5c = descriptor number while the blow has not hit (tested each
  // tick), negative once it has. CF = 1 with EAX = the new entry when one came
  // while the fighter faces its opponent.
  case 0x0040b0c9:
    // Sleeps before it looks, so a count of 5 means five looks, one tick apart.
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040B0D3u);
  case 0x0040b0d3:
    reg[EAX] = guest_logic(ds_read32(AUX_REG_5C), 4);
    // Negative means that the blow has already landed; testing again could make one blow count
    // twice.
    if (reg[EAX] & 0x80000000u) GOTO_ENTRY(0x0040B0E6u);
    [[fallthrough]];
  case 0x0040b0dc:
    CALL_OUT(KIND_ATTACK_DESCRIPTOR, 0x0040B0E1u);
  case 0x0040b0e1:
    CALL_OUT(ATTACK_CHECK_HIT, 0x0040B0E6u);
  case 0x0040b0e6:
    CALL_OUT(PLAYER_RECENT_MOVE_CODE, 0x0040B0EBu);
  case 0x0040b0eb:
    // The whole dword is compared to find out whether the entry is new; the caller then uses only
    // the low byte to see which button it was.
    guest_sub(reg[EAX], ds_read32(reg[ESI] + 0x4C), 4);
    if (reg[EAX] != ds_read32(reg[ESI] + 0x4C)) GOTO_ENTRY(0x0040B0FFu);
    [[fallthrough]];
  case 0x0040b0f0:
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0040B0C9u);
    [[fallthrough]];
  case 0x0040b0f8:
    set_carry(0);
    EBP_RET();
  case 0x0040b0ff:
    // The carry of this test is the answer of the whole wait: a new entry made while facing the
    // wrong way gives CF = 0, just like running out of time. EAX must come through the call
    // unchanged, since the caller reads the button from it.
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x0040B104u);
  case 0x0040b104:
    EBP_RET();
TRANSLATED_UNIT_END
