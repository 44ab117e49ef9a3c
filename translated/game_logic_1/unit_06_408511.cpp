// Unit 6: guest 00408511h-00409B88h (game logic, first part).
//
// The computer-controlled fighter's services and moves. The reaction
// dispatcher looks the opponent's action word up in a two-level routine table
// and leaves for the routine it names, keeping the caller's return address and
// the two aux registers until ai_reaction_return. Around it: the per-level
// chance, the count of a code in the fighter's six-word history, queries about
// the opponent, waits that sleep tick by tick until the opponent or the
// processes 2002h, 200Dh and 2012h reach a condition, and the moves (back off,
// walk away, jumps, throws, stand up, per-kind moves, block, scripted moves
// with fixed action words, the per-tick checks that abort a flight).
//
// Routines run in a fighter's process: ESI = the ProcessRecord, EDI = the own
// object, [ESI+2Ch] the opponent's object, [ESI+30h] its ProcessRecord.
// Routines that may sleep are called through the process's second return
// stack addressed by EBP. Yes/no answers come back in the carry flag.
//
// The reaction routines that the table names and the small deciding routines
// beside them are gate chains (distance, history limit, per-level chance)
// ending in a move or in ai_reaction_return.
//
// The unit is whole: every routine of its range is here.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {

// Reads a 16-bit guest word as signed. Scroll positions, ground heights and stored x positions can
// be negative, so FFF0h must become -16 before it enters 32-bit arithmetic, not 65520.
inline int32_t sx16(uint16_t value) { return static_cast<int16_t>(value); }


// ---- Guest data ---------------------------------------------------------------
constexpr uint32_t REACTION_SAVED_58 = 0x00524B8Cu;
// Together with the slot above it holds the two aux registers of the reaction in progress. There
// is one pair at fixed addresses, so a further dispatch overwrites what the previous one stored.
constexpr uint32_t REACTION_SAVED_5C = 0x00524B90u;
// First level of the lookup: dword pointers indexed by the high byte of the action word, each
// leading to a second table indexed by the low byte. A zero pointer at either level means that
// there is no reaction. The limit table at 005096B0h starts 20h bytes further on, which leaves
// room for eight groups, high bytes 0 to 7.
constexpr uint32_t REACTION_TABLE = 0x00509690u;
// A chance table holds ten 16-bit words, so neighbouring tables lie 14h bytes apart: the next one
// in use starts at 00509288h. An added table has to keep that size, because random_chance_by_level
// may read index 9.
constexpr uint32_t GATED_CHANCE_TABLE = 0x00509274u;
constexpr uint32_t FOLLOW_UP_CHANCE_TABLE = 0x005094A4u;
// Routine addresses by fighter kind, fetched through kind_table_dword and then jumped to by
// ai_script25h_follow_up.
constexpr uint32_t SCRIPT25H_KIND_ROUTINES = 0x005095B4u;
constexpr uint32_t KIND_MOVE_TABLE_A = 0x0050F2D8u;
constexpr uint32_t KIND_MOVE_TABLE_B = 0x0050F2B4u;
constexpr uint32_t THREE_ROUTINES = 0x005098B8u;  // ai_reaction_40977f's three moves

// ---- Routines of this unit ----------------------------------------------------
constexpr uint32_t AI_REACTION_RETURN = 0x0040888Fu;
constexpr uint32_t AI_SCRIPT25H_FOLLOW_UP = 0x004085E1u;
constexpr uint32_t AI_JUMP_AWAY = 0x0040860Du;
constexpr uint32_t AI_KIND_MOVE = 0x004086C4u;
constexpr uint32_t AI_WALK_AWAY_DISTANCE = 0x004086FAu;
constexpr uint32_t AI_SCRIPT2BH_THEN_41C699 = 0x00408792u;
constexpr uint32_t OPPONENT_X_VELOCITY = 0x00409077u;
constexpr uint32_t PLAYER_WORDS_58_LIMIT = 0x00409168u;  // player_words_58_count_reaches_level_limit
constexpr uint32_t FIGHTER_PLAY_BLOCK_SCRIPT = 0x00409291u;
constexpr uint32_t AI_STANCE_20_TICKS = 0x00409407u;
constexpr uint32_t AI_SCRIPT7_ACTION_201H = 0x0040962Bu;
constexpr uint32_t AI_SCRIPT8_ACTION_301H_FIRST = 0x00409699u;  // ai_script8_action_301h at its head
constexpr uint32_t AI_SCRIPT7_THEN_FOLLOW_UP = 0x004097C6u;
constexpr uint32_t AI_JUMP_TOWARD_OPPONENT = 0x00409901u;
constexpr uint32_t AI_TRY_THROW = 0x0040852Au;
constexpr uint32_t EBP_RETURN_408D27 = 0x00408D27u;
constexpr uint32_t AI_SCRIPT10_THEN_MAIN = 0x0040955Eu;
constexpr uint32_t AI_JUMP_STRAIGHT_THEN_SCRIPT6 = 0x00409379u;
constexpr uint32_t AI_THROW = 0x00408803u;
constexpr uint32_t AI_REACTION_DISPATCH = 0x0040882Eu;
constexpr uint32_t PLAYER_WORDS_58_COUNT = 0x00409188u;
constexpr uint32_t PLAYER_WORDS_58_COUNT_STEP = 0x004091B0u;
constexpr uint32_t AI_ABORT_WHEN_NEAR_NOT_106H = 0x004093C4u;
constexpr uint32_t AI_FACE_THEN_SCRIPT7 = 0x00409713u;
constexpr uint32_t AI_SCRIPT8_ACTION_301H = 0x00409844u;
constexpr uint32_t AI_ABORT_WHEN_NEAR_66H = 0x0040999Fu;
constexpr uint32_t RANDOM_CHANCE_BY_LEVEL = 0x004099C6u;
constexpr uint32_t WAIT_WHILE_OPPONENT_ACTION_1XX = 0x004099DFu;
constexpr uint32_t WAIT_TICKS_WHILE_OPPONENT_ACTION_1XX = 0x00409A07u;
constexpr uint32_t FIND_PROCESS_2002_200D_2012 = 0x00409A51u;
constexpr uint32_t PROCESS_FIND_EXACT = 0x00409A74u;
constexpr uint32_t WAIT_UNTIL_PROCESS_OBJECTS_PASSED = 0x00409A7Eu;
constexpr uint32_t PROCESS_OBJECT_PASSED = 0x00409ABFu;
constexpr uint32_t OPPONENT_ACTION_WORD = 0x00409B2Au;
constexpr uint32_t OPPONENT_MOVING_TOWARD = 0x00409B5Eu;

// ---- Routines of other units ----------------------------------------------------
constexpr uint32_t AI_SCRIPT_RUN_WITH_REACTIONS = 0x004078E0u;
constexpr uint32_t AI_FIGHTER_MAIN = 0x00407CE4u;
constexpr uint32_t AI_THROW_DISTANCE_FOR_LEVEL = 0x00408108u;
constexpr uint32_t AI_CROUCH_ATTACK_SEQUENCE = 0x004083C8u;
constexpr uint32_t OPPONENT_ACTION_CHECK_TAIL = 0x00409B88u;
constexpr uint32_t OPPONENT_ACTION_CHECK_YES = 0x00409B9Au;
constexpr uint32_t AI_THROW_CHECK = 0x00409BF3u;
constexpr uint32_t LEVEL_TABLE_WORD = 0x00409C26u;
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t FIGHTER_START_STANCE = 0x00409CBEu;
constexpr uint32_t FIGHTER_JUMP_STRAIGHT = 0x0040A0B2u;
constexpr uint32_t FIGHTER_STAND_UP_SCRIPT = 0x0040A203u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT7 = 0x0040A221u;
constexpr uint32_t FIGHTER_PLAY_CROUCH_BLOCK_SCRIPT = 0x0040A249u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT10_WITH_SOUND = 0x0040A287u;
constexpr uint32_t FIGHTER_JUMP_DIAGONAL = 0x0040A614u;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT16 = 0x0040A740u;
constexpr uint32_t FIGHTER_MOVE_010E_AIRBORNE = 0x0040ACC4u;  // airborne body of fighter_move_010e (unit 7)
constexpr uint32_t FIGHTER_THROW_BODY = 0x0040AE62u;  // throw body of fighter_throw (unit 7)
constexpr uint32_t OPPONENT_DISTANCE_X = 0x0040B0A5u;
constexpr uint32_t FIGHTER_PLAY_SCRIPT25H = 0x0040B2E1u;
constexpr uint32_t FIGHTER_ATTACK_SCRIPT28H = 0x0040B39Au;
constexpr uint32_t MODE_DISPATCH = 0x0040B8A8u;
constexpr uint32_t SET_WALK_VELOCITY_AWAY = 0x0040B8BCu;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t OBJECT_FACES_OPPONENT = 0x0040BAE7u;
constexpr uint32_t OBJECT_KIND_IS = 0x0040BB15u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE_MARKED = 0x004193D6u;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN_THEN_CLEAR_ACTION = 0x00419575u;
constexpr uint32_t SCRIPT_RUN_WITH_ACTION = 0x00419591u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t OBJECT_CHAIN_FACE_OPPONENT = 0x0041981Cu;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t OBJECT_CHAIN_LEFT = 0x004199A1u;
constexpr uint32_t OBJECT_CHAIN_RIGHT = 0x004199DBu;
constexpr uint32_t OBJECT_FALL_LOOP = 0x00419A1Eu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t PROCESS_RESET_POSE = 0x00419C0Cu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t OBJECT_ANCHOR_XY_OF = 0x00419CB2u;
constexpr uint32_t MOVE_GRAB_THROW = 0x0041A4B8u;
constexpr uint32_t MOVE_CHARGE_LAUNCH = 0x0041C699u;
constexpr uint32_t SCRIPT_SEEK_LAST = 0x0041D42Bu;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_FIND = 0x0041D6DFu;
constexpr uint32_t PLAYER_WORDS_58 = 0x0041DDB6u;
constexpr uint32_t RANDOM_CHANCE = 0x00427353u;
constexpr uint32_t AI_FIGHTER_MAIN_407D26 = 0x00407D26u;
constexpr uint32_t AI_SPECIAL_MOVE_BY_KIND = 0x00407F3Du;
constexpr uint32_t AI_ATTACK_SEQUENCE_HIGH = 0x00407FF4u;
constexpr uint32_t AI_ATTACK_SEQUENCE_40803A = 0x0040803Au;
constexpr uint32_t FIGHTER_PLAY_BLOCK_SCRIPT_B = 0x0040A8E2u;
constexpr uint32_t FIGHTER_ATTACK_SCRIPT3DH = 0x0040B269u;
constexpr uint32_t OPPONENT_FARTHER_THAN = 0x004126DCu;
constexpr uint32_t PLAYER_MARGIN = 0x00419AE7u;
constexpr uint32_t FIGHTER_ACTION_010D = 0x0041C492u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t OPPONENT_NEAR_SCREEN_EDGE = 0x0041902Eu;
constexpr uint32_t WAIT_WHILE_AIRBORNE = 0x004190D6u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t AI_KIND_MOVE_A = 0x004086B8u;
constexpr uint32_t AI_WALK_TO_DISTANCE = 0x00408067u;
constexpr uint32_t AI_ATTACK_SEQUENCE_39H_LEVEL = 0x00407FAEu;
constexpr uint32_t KIND_TABLE_JUMP = 0x00409C33u;
constexpr uint32_t PLAYER_WORDS_58_PUSH = 0x0041DD93u;
constexpr uint32_t FIGHTER_CAN_THROW = 0x0040ADFCu;
constexpr uint32_t OPPONENT_LANDING_X = 0x00408E08u;
constexpr uint32_t WAIT_WHILE_OPPONENT_AIRBORNE_FACING = 0x00408D2Du;
constexpr uint32_t WAIT_WHILE_OPPONENT_AIRBORNE_CALLING = 0x00408D47u;
constexpr uint32_t WAIT_FOR_OPPONENT_DESCENT = 0x00408DA3u;
constexpr uint32_t OPPONENT_GONE_RESUME = 0x0041D105u;  // the opponent resume address that ends the turn

// A flight that never reaches the ground (no gravity, not falling) is ended
// after this many steps; every real jump lands well within it.
constexpr uint32_t LANDING_STEP_LIMIT = 1000;

// The answer of a yes/no call. Later guest arithmetic replaces the flags, so it has to be asked at
// the resume label, before another compare, add or decrement.
inline bool carry() { return unit_lazy_cf() != 0; }
// Bit 40h of EFLAGS is ZF. The same rule holds as for carry(): ask before the next helper that
// sets flags.
inline bool zero() { return (unit_materialize_eflags() & 0x40u) != 0; }
// Follows the pointer stored at INPUT_DRIVER_IMAGE and reads the dword at +18h of what it points
// to. The count serves as a time stamp in ai_throw and ai_kind_move.
inline uint32_t input_request_count() { return ds_read32(ds_read32(INPUT_DRIVER_IMAGE) + 0x18); }
// DEC of a guest dword or word; the result (ZF from it, CF kept).
inline uint32_t dec_mem32(uint32_t address) {
  // Loops test the value after the decrement, so a counter loaded with 20 gives 20 passes. A
  // counter that is already 0 wraps to FFFFFFFFh and counts as not finished, hence callers load a
  // nonzero count first.
  const uint32_t v = guest_dec(ds_read32(address), 4);
  ds_write32(address, v);
  return v;
}
inline uint32_t dec_mem16(uint32_t address) {
  // The same for a word counter in the ProcessRecord. Zero would wrap to FFFFh here, which is why
  // ai_kind_move tests its counter before coming in.
  const uint32_t v = guest_dec(ds_read16(address), 2);
  ds_write16(address, v);
  return v;
}
// Opponent's action word group: (EBX AND FF00h) compared with 100h.
inline bool action_group_1xx() {
  // The mask is written back to EBX, so the low byte of the action word is gone after this test:
  // 106h becomes 100h and answers yes, 309h becomes 300h and answers no. Code that needs the exact
  // word must compare it before, or fetch it again.
  reg[EBX] = guest_logic(reg[EBX] & 0xFF00u, 4);
  guest_sub(reg[EBX], 0x100u, 4);
  return reg[EBX] == 0x100u;
}

// Distance gate: ECX (opponent_distance_x) above n, unsigned.
inline bool farther_than(uint32_t n) {
  // The limit itself counts as near: with n = 59h, a distance of 59h answers no and 5Ah answers
  // yes. ECX is left as it was, so several limits can be tried in a row, provided nothing in
  // between has overwritten it.
  guest_sub(reg[ECX], n, 4);
  return reg[ECX] > n;
}

}  // namespace

// Leaves the unit with the guest address to go on at. Nothing is pushed, so it acts as a tail
// jump: a routine reached this way returns to whoever called the present one.
#define JUMP_OUT(target) return (target)
// The gates of the reaction routines.
#define DISTANCE(resume) CALL_OUT(OPPONENT_DISTANCE_X, (resume))
// Asks whether a code has been used often enough to be answered without a chance roll. The count
// is built up in ECX, so a distance measured before this gate is lost and has to be measured again
// after it.
#define HISTORY_LIMIT(code, table, resume) \
  do { reg[EBX] = (code); reg[EAX] = (table); CALL_ENTRY(PLAYER_WORDS_58_LIMIT, (resume)); } while (0)
// CF = 1 means that the roll succeeded. The table address goes in through EAX, so a value kept
// there must be saved first, as ai_decide_409563 does.
#define LEVEL_CHANCE(table, resume) do { reg[EAX] = (table); CALL_ENTRY(RANDOM_CHANCE_BY_LEVEL, (resume)); } while (0)
// Leaves the dword for the fighter's kind in EAX. In the reaction routines it is a routine
// address, and the resume label jumps to it at once.
#define KIND_TABLE(table, resume) do { reg[EAX] = (table); CALL_OUT(KIND_TABLE_DWORD, (resume)); } while (0)
// Sleep n ticks: AX = n, CALL process_sleep.
#define SLEEP(ticks, resume) do { set_low16(EAX, (ticks)); CALL_OUT(PROCESS_SLEEP, (resume)); } while (0)

// Each case is a guest address where control can enter: a routine's head, a branch target, or the
// place where a call resumes. The second argument of a call macro has to be the label at which the
// routine continues. State that must outlive a call or a sleep is kept in guest registers, guest
// stacks or guest memory, and C++ locals are used just between two labels.
TRANSLATED_UNIT(chunk_408511, 0x00408511u, 0x00409B88u)
  // ---- ai_resume_main, and the same jump where other routines end ------------
  case 0x00408511:
  // Several of these labels are resume addresses and not only branch targets: 00408A64h follows
  // wait_while_airborne, 00408C80h the script 10 call, 004095AFh the script 3Dh attack and
  // 004096FCh a sleep of 10h ticks. They must stay although their code is the same.
  case 0x00408921:
  case 0x00408a37:
  case 0x00408a64:
  case 0x00408c80:
  case 0x00408f91:
  case 0x004095af:
  case 0x004096fc:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_stand_up ----------------------------------------------------------------
  case 0x00408516:
    EBP_CALL_OUT(FIGHTER_STAND_UP_SCRIPT, 0x00408525u);
  case 0x00408525:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_try_throw: throws when the level allows and the check says so -------
  case 0x0040852a:
    // Two questions are asked in turn: ai_throw_distance_for_level answers through ZF, with ZF = 1
    // meaning no throw, and ai_throw_check answers through CF. Unless both agree, the routine
    // returns normally and the caller goes on with its own plan.
    CALL_OUT(AI_THROW_DISTANCE_FOR_LEVEL, 0x0040852Fu);
  case 0x0040852f:
    if (zero()) GOTO_ENTRY(0x0040854Au);
    [[fallthrough]];
  case 0x00408531:
    // aux_reg_58 is kept on the guest stack over the check, so the caller finds it unchanged when
    // no throw follows. POP does not touch the flags, so the carry tested after the restore is
    // still the answer of ai_throw_check.
    guest_push32(ds_read32(AUX_REG_58));
    CALL_OUT(AI_THROW_CHECK, 0x0040853Cu);
  case 0x0040853c:
    ds_write32(AUX_REG_58, guest_pop32());
    if (!carry()) GOTO_ENTRY(0x0040854Au);
    [[fallthrough]];
  case 0x00408544:
    // A throw does not come back to the caller. Without this pop the abandoned return address
    // would stay on the guest stack for the rest of the turn.
    guest_pop32();  // this routine's own return address
    GOTO_ENTRY(AI_THROW);
  case 0x0040854a:
    GUEST_RET(0);

  // ---- ai_back_off ----------------------------------------------------------------
  case 0x0040854b:
    // 500 on the per-mille scale of the chance tables, that is, about one time in two. On success
    // the fighter goes to move_grab_throw and does not back off.
    reg[EAX] = 500;
    CALL_OUT(RANDOM_CHANCE, 0x00408555u);
  case 0x00408555:
    if (!carry()) GOTO_ENTRY(0x0040855Cu);
    [[fallthrough]];
  case 0x00408557:
    JUMP_OUT(MOVE_GRAB_THROW);
  case 0x0040855c:
    // Speeds are 16.16 fixed point, as the shifts in opponent_landing_x show, so 20000h is 2
    // pixels a step.
    reg[EAX] = 0x20000u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00408566u);
  case 0x00408566:
    // Script 3 is written as the default before the kind test, and kind 5 replaces it with 53h.
    // Both paths then meet at script_select_for_kind with the number in place.
    // ai_walk_away_distance makes the same choice.
    ds_write32(SCRIPT_REG, 3);
    reg[EAX] = 5;
    CALL_OUT(OBJECT_KIND_IS, 0x0040857Au);
  case 0x0040857a:
    if (!carry()) GOTO_ENTRY(0x00408586u);
    [[fallthrough]];
  case 0x0040857c:
    ds_write32(SCRIPT_REG, 0x53u);
    [[fallthrough]];
  case 0x00408586:
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040858Bu);
  case 0x0040858b:
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x00408595u);
  case 0x00408595:
    // Fifteen passes of sleep, script tick and reaction check. If the opponent starts a new
    // action, the dispatcher may leave for a move and this loop is abandoned. If the reaction
    // declines, ai_reaction_return restores aux_reg_5c and comes back to 004085B3h, so the
    // countdown goes on where it stood.
    ds_write32(AUX_REG_5C, 15);
    [[fallthrough]];
  case 0x0040859f:
    SLEEP(1, 0x004085A9u);
  case 0x004085a9:
    CALL_OUT(SCRIPT_TICK, 0x004085AEu);
  case 0x004085ae:
    CALL_ENTRY(AI_REACTION_DISPATCH, 0x004085B3u);
  case 0x004085b3:
    if (dec_mem32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040859Fu);
    [[fallthrough]];
  case 0x004085bb:
    // Ends the walk that set_walk_velocity_away began. Without it the fighter would enter the next
    // decision with the old speed.
    CALL_OUT(OBJECT_STOP, 0x004085C0u);
  case 0x004085c0:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_script25h_follow_up -------------------------------------------------------
  case 0x004085e1:
    // The opponent's action is read only after script 25h has run, because ticks may have passed
    // since the reaction was chosen. An opponent who is then at 106h is answered with script 7 and
    // the wait that follows it, anything else with the kind's own routine.
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT25H, 0x004085F0u);
  case 0x004085f0:
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x004085F5u);
  case 0x004085f5:
    guest_sub(reg[EBX], 0x106u, 4);
    if (reg[EBX] != 0x106u) GOTO_ENTRY(0x00408601u);
    // On as ai_script7_then_follow_up, whose first EBP call is made here.
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT7, 0x004097D5u);
  case 0x00408601:
    reg[EAX] = SCRIPT25H_KIND_ROUTINES;
    CALL_OUT(KIND_TABLE_DWORD, 0x0040860Bu);
  case 0x0040860b:
    GOTO_ENTRY(reg[EAX]);

  // ---- ai_jump_away: a diagonal jump away from the opponent -----------------------
  case 0x0040860d:
    // The carry says that the fighter stands left of the opponent, so away is to the left and the
    // x speed is negative. FFFCCCCDh is -3.2 pixels a step in 16.16, and 33333h on the other side
    // is +3.2. The two script numbers 0Eh and 0Fh change places with the side, and the speed goes
    // to fighter_jump_diagonal in aux_reg_5c.
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x00408612u);
  case 0x00408612:
    if (!carry()) GOTO_ENTRY(0x0040862Au);
    [[fallthrough]];
  case 0x00408614:
    reg[EBX] = 0x0E;
    reg[EAX] = 0x0F;
    ds_write32(AUX_REG_5C, 0xFFFCCCCDu);
    GOTO_ENTRY(0x0040863Eu);
  case 0x0040862a:
    reg[EAX] = 0x0E;
    reg[EBX] = 0x0F;
    ds_write32(AUX_REG_5C, 0x33333u);
    [[fallthrough]];
  case 0x0040863e:
    EBP_CALL_OUT(FIGHTER_JUMP_DIAGONAL, 0x0040864Du);
  case 0x0040864d:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_gated_chance_509274: CF = 1 lets a per-kind move go ahead ------------
  case 0x00408652:
    // Refusals come first and the roll last. Action 401h refuses at once. An airborne opponent
    // refuses when moving toward the fighter, when at 606h, or when the kind 5 test and the flag
    // below both hold. A grounded one refuses within 58h or when at 113h, 302h or 201h. What
    // remains needs a nonzero counter at +68h before the level's chance is rolled.
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x00408657u);
  case 0x00408657:
    guest_sub(reg[EBX], 0x401u, 4);
    if (reg[EBX] == 0x401u) GOTO_ENTRY(0x004086B6u);
    [[fallthrough]];
  case 0x0040865f:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00408664u);
  case 0x00408664:
    if (!carry()) GOTO_ENTRY(0x00408693u);
    [[fallthrough]];
  case 0x00408666:
    CALL_ENTRY(OPPONENT_MOVING_TOWARD, 0x0040866Bu);
  case 0x0040866b:
    if (carry()) GOTO_ENTRY(0x004086B6u);
    [[fallthrough]];
  case 0x0040866d:
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x00408672u);
  case 0x00408672:
    guest_sub(reg[EBX], 0x606u, 4);
    if (reg[EBX] == 0x606u) GOTO_ENTRY(0x004086B6u);
    [[fallthrough]];
  case 0x0040867a:
    reg[EAX] = 5;
    CALL_OUT(OBJECT_KIND_IS, 0x00408684u);
  case 0x00408684:
    if (!carry()) GOTO_ENTRY(0x00408691u);
    [[fallthrough]];
  case 0x00408686: {
    // Reached with the opponent airborne, not coming closer and not at 606h, and just when
    // object_kind_is says yes to 5. Bit 4 of the word at +54h in the opponent's record then
    // refuses the move.
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    const uint32_t bit = guest_logic(ds_read16(reg[EAX] + 0x54) & 0x4u, 2);
    if (bit != 0) GOTO_ENTRY(0x004086B6u);
  }
    [[fallthrough]];
  case 0x00408691:
    GOTO_ENTRY(0x004086A4u);
  case 0x00408693:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x00408698u);
  case 0x00408698:
    guest_sub(reg[ECX], 0x58u, 4);
    if (reg[ECX] <= 0x58u) GOTO_ENTRY(0x004086B6u);
    [[fallthrough]];
  case 0x0040869d:
    CALL_ENTRY(0x00409B7Bu, 0x004086A2u);  // opponent_action_in_113_302_201
  case 0x004086a2:
    if (carry()) GOTO_ENTRY(0x004086B6u);
    [[fallthrough]];
  case 0x004086a4:
    // ai_kind_move takes one off this word each time it runs. At 0 the allowance is used up and
    // the gate stays shut without rolling.
    guest_sub(ds_read16(reg[ESI] + 0x68), 0, 2);
    if (ds_read16(reg[ESI] + 0x68) == 0) GOTO_ENTRY(0x004086B6u);
    [[fallthrough]];
  case 0x004086ac:
    // A jump and not a call: random_chance_by_level hands its carry straight to the caller of this
    // routine.
    reg[EAX] = GATED_CHANCE_TABLE;
    GOTO_ENTRY(RANDOM_CHANCE_BY_LEVEL);
  case 0x004086b6:
    // The comparisons that lead here leave different carries behind, so the refusal is set
    // explicitly.
    set_carry(0);
    GUEST_RET(0);

  // ---- ai_kind_move: leaves for the kind's routine of table 0050F2D8h/0050F2B4h --
  case 0x004086b8:
    // The two heads differ just in the table they choose. The address waits in a shared scratch
    // cell, so mode_dispatch and the code up to the read must leave 00524B4Ch alone.
    ds_write32(ENGINE_TEMP_4C, KIND_MOVE_TABLE_A);
    GOTO_ENTRY(0x004086CEu);
  case 0x004086c4:
    ds_write32(ENGINE_TEMP_4C, KIND_MOVE_TABLE_B);
    [[fallthrough]];
  case 0x004086ce:
    CALL_OUT(MODE_DISPATCH, 0x004086D3u);
  case 0x004086d3:
    // The counter stops at 0 and does not wrap to FFFFh. An empty counter does not prevent the
    // move here; it is ai_gated_chance_509274 that looks at it beforehand.
    guest_sub(ds_read16(reg[ESI] + 0x68), 0, 2);
    if (ds_read16(reg[ESI] + 0x68) == 0) GOTO_ENTRY(0x004086DFu);
    [[fallthrough]];
  case 0x004086db:
    dec_mem16(reg[ESI] + 0x68);
    [[fallthrough]];
  case 0x004086df:
    reg[EAX] = ds_read32(ENGINE_TEMP_4C);
    CALL_OUT(KIND_TABLE_DWORD, 0x004086E9u);
  case 0x004086e9:
    // The stamp is taken immediately before the jump, so the move starts with the current count.
    // EAX already holds the routine's address and must not be disturbed by this line.
    ds_write32(MOVE_INPUT_SNAPSHOT, input_request_count());
    GOTO_ENTRY(reg[EAX]);

  // ---- ai_walk_away_distance: EBP call, aux_reg_5c = distance in pixels -------
  case 0x004086fa:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x004086FFu);
  case 0x004086ff:
    // Remembers the starting x in the record, where it survives the sleeps. The word at +52h has
    // no fixed meaning: ai_script2bh_sound_then_41c699 uses the same place as a tick counter, so
    // the two uses must not overlap.
    ds_write16(reg[ESI] + 0x52, reg[ECX]);
    ds_write32(SCRIPT_REG, 3);
    reg[EAX] = 5;
    CALL_OUT(OBJECT_KIND_IS, 0x00408717u);
  case 0x00408717:
    if (!carry()) GOTO_ENTRY(0x00408723u);
    [[fallthrough]];
  case 0x00408719:
    ds_write32(SCRIPT_REG, 0x53u);
    [[fallthrough]];
  case 0x00408723:
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00408728u);
  case 0x00408728:
    // +40h is the fighter's own action word. The other side reads it through opponent_action_word,
    // so from here on the walk is visible as 307h.
    ds_write16(reg[ESI] + 0x40, 0x307u);
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00408733u);
  case 0x00408733:
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x0040873Du);
  case 0x0040873d:
    reg[EAX] = 0x20000u;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00408747u);
  case 0x00408747:
    SLEEP(1, 0x00408751u);
  case 0x00408751:
    CALL_OUT(SCRIPT_TICK, 0x00408756u);
  case 0x00408756:
    CALL_OUT(MODE_DISPATCH, 0x0040875Bu);
  case 0x0040875b:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00408760u);
  case 0x00408760:
    // Measures the path covered as the absolute difference between the stored x and the present
    // one. The stored word is sign-extended first, since it was cut to 16 bits. With a start at
    // 100, a present x of 88 and aux_reg_5c = 0Ch, the difference is 12, no longer below 12, and
    // the walk ends.
    reg[EDX] = guest_sub(static_cast<uint32_t>(sx16(ds_read16(reg[ESI] + 0x52))), reg[ECX], 4);
    if (!(reg[EDX] & 0x80000000u)) GOTO_ENTRY(0x0040876Au);
    [[fallthrough]];
  case 0x00408768:
    reg[EDX] = guest_neg(reg[EDX], 4);
    [[fallthrough]];
  case 0x0040876a:
    // The loop ends on distance and not on a tick count. At 2 pixels a step, the 0Ch pixels that
    // ai_reaction_408f03 asks for take about six passes. The object is not stopped here, so the
    // caller has to call object_stop.
    guest_sub(reg[EDX], ds_read32(AUX_REG_5C), 4);
    if (reg[EDX] < ds_read32(AUX_REG_5C)) GOTO_ENTRY(0x00408747u);
    [[fallthrough]];
  case 0x00408772:
    EBP_RET();

  // ---- ai_restart_script16: the turn, then a new decision ----------------------
  case 0x00408778:
    // Sets the EBP stack back to its base at +0ACh, which drops return addresses left by an
    // interrupted routine. That is allowed because the path ends in ai_fighter_main and does not
    // return through EBP to any of them.
    reg[EBP] = reg[ESI] + 0xACu;
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT16, 0x0040878Du);
  case 0x0040878d:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_script2bh_then_41c699 ------------------------------------------------------
  case 0x00408792:
    CALL_OUT(OBJECT_STOP, 0x00408797u);
  case 0x00408797:
    ds_write32(SCRIPT_REG, 0x2Bu);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004087A6u);
  case 0x004087a6:
    reg[EAX] = 2;
    CALL_OUT(SCRIPT_SET_DELAY, 0x004087B0u);
  case 0x004087b0:
    JUMP_OUT(MOVE_CHARGE_LAUNCH);

  // ---- ai_script2bh_sound_then_41c699 -------------------------------------------------
  case 0x004087b5:
    // Unlike the routine above, this one shows action 111h and plays a sound, then lets the script
    // run for a while before the same launch.
    ds_write16(reg[ESI] + 0x40, 0x111u);
    CALL_OUT(OBJECT_STOP, 0x004087C0u);
  case 0x004087c0:
    ds_write32(SCRIPT_REG, 0x2Bu);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004087CFu);
  case 0x004087cf:
    reg[EAX] = 2;
    CALL_OUT(SCRIPT_SET_DELAY, 0x004087D9u);
  case 0x004087d9:
    reg[EAX] = 0x0B;
    CALL_OUT(SOUND_EFFECT, 0x004087E3u);
  case 0x004087e3:
    // Eighteen passes of sleep and script tick. The counter is in the record, and the loop ends
    // when the decrement reaches 0.
    ds_write16(reg[ESI] + 0x52, 18);
    [[fallthrough]];
  case 0x004087e9:
    SLEEP(1, 0x004087F3u);
  case 0x004087f3:
    CALL_OUT(SCRIPT_TICK, 0x004087F8u);
  case 0x004087f8:
    if (dec_mem16(reg[ESI] + 0x52) != 0) GOTO_ENTRY(0x004087E9u);
    [[fallthrough]];
  case 0x004087fe:
    JUMP_OUT(MOVE_CHARGE_LAUNCH);

  // ---- ai_throw: the data stack emptied, one throw fewer, time stamp, throw ----
  case 0x00408803:
    // The jumps to this label in the unit come after both ai_throw_distance_for_level and a throw
    // check, so the decrement of +28h needs no test of its own. The stamp at +2Ah keeps just the
    // low 16 bits of the input count.
    reg[EBP] = reg[ESI] + 0xACu;
    dec_mem16(reg[ESI] + 0x28);
    ds_write16(reg[ESI] + 0x2A, input_request_count());
    EBP_CALL_OUT(FIGHTER_THROW_BODY, 0x00408829u);
  case 0x00408829:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_reaction_dispatch: react once to each new opponent action word ------
  case 0x0040882e:
    // Nothing is dispatched once the round has a winner. Otherwise the routine returns quietly for
    // action 0, for the word already remembered at +66h, and for a word without a table entry. In
    // those cases the calling loop notices nothing.
    guest_sub(ds_read8(ROUND_WINNER), 0, 1);
    if (ds_read8(ROUND_WINNER) != 0) GOTO_ENTRY(0x0040888Eu);
    [[fallthrough]];
  case 0x00408837:
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x0040883Cu);
  case 0x0040883c:
    // The ZF comes from opponent_action_word. Action 0 leaves before the memory at +66h is
    // written, so the sequence 101h, 0, 101h counts as one new action unless something has cleared
    // +66h in between.
    if (zero()) GOTO_ENTRY(0x0040888Eu);
    [[fallthrough]];
  case 0x0040883e:
    guest_sub(reg[EBX], ds_read16(reg[ESI] + 0x66), 2);
    if ((reg[EBX] & 0xFFFFu) == ds_read16(reg[ESI] + 0x66)) GOTO_ENTRY(0x0040888Eu);
    [[fallthrough]];
  case 0x00408844:
    // The word is remembered before the lookup, so an action without a routine is looked up once
    // and not on each tick. fighter_reset_state, ai_play_script_with_reactions and
    // ai_reaction_409209 clear the word to make the same action count as new again.
    ds_write16(reg[ESI] + 0x66, reg[EBX]);
    // For action 106h the high byte 1 selects the pointer at REACTION_TABLE + 4, and the low byte
    // 6 then selects the dword at +18h of that second table.
    reg[EAX] = guest_logic(ds_read32(REACTION_TABLE + (reg[EBX] >> 8) * 4), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040888Eu);
    [[fallthrough]];
  case 0x00408858:
    reg[EBX] = guest_logic(ds_read32(reg[EAX] + (reg[EBX] & 0xFFu) * 4), 4);
    if (reg[EBX] == 0) GOTO_ENTRY(0x0040888Eu);
    [[fallthrough]];
  case 0x00408865:
    reg[EAX] = stack_read32(0);  // the caller's return address
    // The routine's address is kept on the stack over the palette call. The palette is put back
    // first because a marking, such as the one ai_play_script_with_reactions applies, must not
    // carry over into the reaction.
    guest_push32(reg[EBX]);
    CALL_OUT(RESTORE_KIND_PALETTE, 0x0040886Du);
  case 0x0040886d:
    reg[EBX] = guest_pop32();
    // The second pop removes the dispatcher's own return address and parks it in REACTION_RETURN.
    // The reaction routine therefore starts at the stack depth its caller had. It can leave for a
    // move for good, or go back through ai_reaction_return, and the stack is balanced either way.
    reg[EAX] = guest_pop32();
    ds_write32(REACTION_RETURN, reg[EAX]);
    ds_write32(REACTION_SAVED_58, ds_read32(AUX_REG_58));
    ds_write32(REACTION_SAVED_5C, ds_read32(AUX_REG_5C));
    GOTO_ENTRY(reg[EBX]);
  case 0x0040888e:
    GUEST_RET(0);

  // ---- ai_reaction_return: back to the dispatcher's caller --------------------
  case 0x0040888f:
    // Gives the interrupted loop its counters back and jumps to the parked address. Since there is
    // one set of slots, a reaction that runs the dispatcher itself, like the stand loop at
    // 00408C9Ah, has overwritten them. Such a routine has to end in a move and not here. The guest
    // stack must also be at the depth it had on entry.
    ds_write32(AUX_REG_58, ds_read32(REACTION_SAVED_58));
    ds_write32(AUX_REG_5C, ds_read32(REACTION_SAVED_5C));
    GOTO_ENTRY(ds_read32(REACTION_RETURN));

  // ---- ai_reaction_4088ad: 309h into the history, then a chance or the turn ----
  case 0x004088ad:
    // The code to push goes in through 00524B50h. It is recorded before the roll, so it enters the
    // history whether or not the fighter answers.
    ds_write32(ENGINE_TEMP_50, 0x309u);
    CALL_OUT(PLAYER_WORDS_58_PUSH, 0x004088BCu);
  case 0x004088bc:
    LEVEL_CHANCE(0x00509288u, 0x004088C6u);
  case 0x004088c6:
    if (carry()) GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);
    [[fallthrough]];
  case 0x004088cc:
    // When the roll fails, a fighter whose own action is 302h, 113h or 201h goes back to what it
    // was doing. Other actions are broken off for script 16.
    if (ds_read16(reg[ESI] + 0x40) == 0x302u) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004088d7:
    if (ds_read16(reg[ESI] + 0x40) == 0x113u) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004088de:
    if (ds_read16(reg[ESI] + 0x40) == 0x201u) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004088e5:
    // From here the routine does not go back to the dispatcher's caller, so the pending EBP
    // returns are dropped before script 16 is called.
    reg[EBP] = reg[ESI] + 0xACu;
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT16, 0x004088FAu);
  case 0x004088fa:
    SLEEP(1, 0x00408904u);
  case 0x00408904:
    // Two things end the wait: the resume address at +1Ch of the opponent's record, or a change of
    // its action away from 309h. With the first test the wait does not depend on the action word
    // alone.
    if (ds_read32(ds_read32(reg[ESI] + 0x30) + 0x1C) == OPPONENT_GONE_RESUME) GOTO_ENTRY(0x00408921u);
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x00408914u);
  case 0x00408914:
    guest_sub(reg[EBX], 0x309u, 4);
    if (reg[EBX] != 0x309u) GOTO_ENTRY(0x00408921u);
    [[fallthrough]];
  case 0x00408919:
    GOTO_ENTRY(0x004088FAu);

  // ---- ai_reaction_408926: an opponent near a screen edge ------------------------
  case 0x00408926:
    CALL_OUT(OPPONENT_NEAR_SCREEN_EDGE, 0x0040892Bu);
  case 0x0040892b:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408931:
    // Saved at once, because the history gate loads EAX with its table address. Cell 00524B44h
    // would not do, since the gate stores its limit there.
    ds_write32(ENGINE_TEMP_48, reg[EAX]);  // the edge code
    HISTORY_LIMIT(0x109u, 0x005096B0u, 0x00408945u);
  case 0x00408945:
    // Reaching the history limit or winning the roll leads to the turn step. When neither happens
    // the fighter takes the stance step and stands for a while.
    if (carry()) GOTO_ENTRY(0x00408957u);
    [[fallthrough]];
  case 0x00408947:
    LEVEL_CHANCE(0x0050929Cu, 0x00408951u);
  case 0x00408951:
    if (!carry()) GOTO_ENTRY(0x004089DEu);
    [[fallthrough]];
  case 0x00408957:  // the turn step
    CALL_OUT(OBJECT_STOP, 0x0040895Cu);
  case 0x0040895c:
    // Works out both visible edges in stage coordinates: the scroll x is the left one, and adding
    // 13Fh (319) gives the right one. EBX then holds the address of the chosen cell, not its
    // value, and has to survive object_anchor_xy. Edge code 2 picks the left edge, other codes the
    // right.
    ds_write32(ENGINE_TEMP_4C, static_cast<uint32_t>(sx16(ds_read16(SCROLL_X))));
    ds_write32(ENGINE_TEMP_50, ds_read32(ENGINE_TEMP_4C) + 0x13Fu);
    reg[EBX] = ENGINE_TEMP_4C;
    if (ds_read32(ENGINE_TEMP_48) == 2) GOTO_ENTRY(0x0040898Du);
    [[fallthrough]];
  case 0x00408988:
    reg[EBX] = ENGINE_TEMP_50;
    [[fallthrough]];
  case 0x0040898d:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00408995u);
  case 0x00408995:
    // The chosen cell is turned into the distance between that edge and the fighter. With scroll
    // 100 the right edge is 419; a fighter at x = 350 is 69 away, below 6Ch (108), and blocks.
    // With the left edge at 100 the result is -250, negated to 250, and the fighter goes to
    // ai_kind_move_a.
    ds_write32(reg[EBX], guest_sub(ds_read32(reg[EBX]), reg[ECX], 4));
    [[fallthrough]];
  case 0x0040899b:
    if (!(ds_read32(reg[EBX]) & 0x80000000u)) GOTO_ENTRY(0x004089B6u);
    [[fallthrough]];
  case 0x004089b4:
    ds_write32(reg[EBX], guest_neg(ds_read32(reg[EBX]), 4));
    [[fallthrough]];
  case 0x004089b6:
    reg[EAX] = ds_read32(reg[EBX]);
    [[fallthrough]];
  case 0x004089bb:
    ds_write32(ENGINE_TEMP_40, reg[EAX]);
    [[fallthrough]];
  case 0x004089c3:
    guest_sub(reg[EAX], 0x6Cu, 4);
    if (reg[EAX] < 0x6Cu) GOTO_ENTRY(0x00408A3Cu);
    [[fallthrough]];
  case 0x004089c9:
    GOTO_ENTRY(AI_KIND_MOVE_A);
  case 0x004089de:
    GOTO_ENTRY(0x004089E3u);
  case 0x004089e3:  // the stance step
    CALL_OUT(OBJECT_STOP, 0x004089E8u);
  case 0x004089e8:
    // The stance step ends in a new decision, so the EBP stack is emptied before script 10h is run
    // on it. After the script the stance is held for 20h (32) ticks without a reaction check.
    reg[EBP] = reg[ESI] + 0xACu;
    ds_write32(SCRIPT_REG, 0x10u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004089FDu);
  case 0x004089fd:
    reg[EAX] = 2;
    EBP_CALL_OUT(SCRIPT_RUN, 0x00408A11u);
  case 0x00408a11:
    CALL_OUT(FIGHTER_START_STANCE, 0x00408A16u);
  case 0x00408a16:
    ds_write32(AUX_REG_5C, 0x20u);
    [[fallthrough]];
  case 0x00408a20:
    SLEEP(1, 0x00408A2Au);
  case 0x00408a2a:
    CALL_OUT(SCRIPT_TICK, 0x00408A2Fu);
  case 0x00408a2f:
    if (dec_mem32(AUX_REG_5C) != 0) GOTO_ENTRY(0x00408A20u);
    GOTO_ENTRY(0x00408A37u);
  case 0x00408a3c:  // near the edge: turn away from it and block
    // Facing the opponent first gives a known direction, so the flip that follows turns the
    // fighter away whichever way it was looking.
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00408A41u);
  case 0x00408a41:
    CALL_OUT(OBJECT_CHAIN_FLIP, 0x00408A46u);
  case 0x00408a46:
    EBP_CALL_OUT(FIGHTER_PLAY_BLOCK_SCRIPT_B, 0x00408A55u);
  case 0x00408a55:
    EBP_CALL_OUT(WAIT_WHILE_AIRBORNE, 0x00408A64u);

  // ---- ai_decide_408a69 ------------------------------------------------------------
  case 0x00408a69:
    // 40h is the distance asked of ai_walk_to_distance. Ticks pass during the walk, so the
    // opponent is checked for being airborne afterwards, and that case takes precedence over the
    // roll.
    ds_write32(AUX_REG_5C, 0x40u);
    EBP_CALL_OUT(AI_WALK_TO_DISTANCE, 0x00408A82u);
  case 0x00408a82:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00408A87u);
  case 0x00408a87:
    if (carry()) JUMP_OUT(AI_ATTACK_SEQUENCE_39H_LEVEL);
    [[fallthrough]];
  case 0x00408a8d:
    LEVEL_CHANCE(0x005092B0u, 0x00408A97u);
  case 0x00408a97:
    if (carry()) GOTO_ENTRY(AI_SCRIPT10_THEN_MAIN);
    [[fallthrough]];
  case 0x00408a9d:
    GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);

  // ---- ai_reaction_408aa2: an opponent in the air, or one moving off -----------
  case 0x00408aa2:
    // opponent_moving_toward answers no both for an opponent moving off and for one without x
    // speed. The speed is therefore asked separately: zero, as in a straight jump, goes on with
    // the distance gates, and moving off ends the reaction.
    CALL_ENTRY(OPPONENT_MOVING_TOWARD, 0x00408AA7u);
  case 0x00408aa7:
    if (carry()) GOTO_ENTRY(0x00408B24u);
    [[fallthrough]];
  case 0x00408aa9:
    CALL_ENTRY(OPPONENT_X_VELOCITY, 0x00408AAEu);
  case 0x00408aae:
    if (zero()) GOTO_ENTRY(0x00408AB5u);
    [[fallthrough]];
  case 0x00408ab0:
    GOTO_ENTRY(AI_REACTION_RETURN);
  case 0x00408ab5:
    DISTANCE(0x00408ABAu);
  case 0x00408aba:
    // The distance makes three cases: beyond B3h no reaction, up to 60h a straight jump at once,
    // and 61h to B3h a stand followed by the kind's move. The roll lies between the two distance
    // tests.
    if (farther_than(0xB3u)) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408ac6:
    LEVEL_CHANCE(0x005092C4u, 0x00408AD0u);
  case 0x00408ad0:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408ad6:
    // ECX is still the distance: random_chance leaves it alone.
    if (farther_than(0x60u)) GOTO_ENTRY(0x00408AE0u);
    [[fallthrough]];
  case 0x00408adb:
    GOTO_ENTRY(AI_JUMP_STRAIGHT_THEN_SCRIPT6);
  case 0x00408ae0:  // stand until the opponent starts to come down
    CALL_OUT(OBJECT_STOP, 0x00408AE5u);
  case 0x00408ae5:
    CALL_OUT(FIGHTER_START_STANCE, 0x00408AEAu);
  case 0x00408aea:
    SLEEP(1, 0x00408AF4u);
  case 0x00408af4:
    CALL_OUT(SCRIPT_TICK, 0x00408AF9u);
  case 0x00408af9: {
    // The y axis points down, so a negative speed means rising. The wait ends at speed 0, the top
    // of the flight, as well as on the way down. The sleep comes first, so at least one tick
    // passes.
    const uint32_t y_speed = ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x0C);
    guest_sub(y_speed, 0, 4);
    if (y_speed & 0x80000000u) GOTO_ENTRY(0x00408AEAu);  // still rising
  }
    [[fallthrough]];
  case 0x00408b05:
    reg[EAX] = 4;
    CALL_OUT(OBJECT_KIND_IS, 0x00408B0Fu);
  case 0x00408b0f:
    if (!carry()) GOTO_ENTRY(0x00408B1Fu);
    [[fallthrough]];
  case 0x00408b15:
    // Kind 4 alone waits another six ticks before its move starts.
    SLEEP(6, 0x00408B1Fu);
  case 0x00408b1f:
    GOTO_ENTRY(AI_KIND_MOVE);

  // The anti-air step: where the opponent comes down decides the answer.
  case 0x00408b24:
    LEVEL_CHANCE(0x005092D8u, 0x00408B2Eu);
  case 0x00408b2e:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408b34:
    // The answer depends on where the opponent will land and not on where it is now. The landing x
    // is moved to 00524B48h because object_anchor_xy returns the fighter's own x in the same
    // register, ECX.
    CALL_ENTRY(OPPONENT_LANDING_X, 0x00408B39u);
  case 0x00408b39:
    ds_write32(ENGINE_TEMP_48, reg[ECX]);
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00408B44u);
  case 0x00408b44:  // ECX = own anchor x from here to the facing test
    // Becomes the absolute distance from the fighter to the landing place, and the zones below are
    // cut from it. With own x 200 and landing x 230 it is 30 (1Eh). That is within 32h, and for an
    // unmirrored fighter it is ahead, so it falls in the zone 19h to 26h at 00408BEFh.
    ds_write32(ENGINE_TEMP_44, guest_sub(ds_read32(ENGINE_TEMP_48), reg[ECX], 4));
    if (!(ds_read32(ENGINE_TEMP_44) & 0x80000000u)) GOTO_ENTRY(0x00408B5Eu);
    [[fallthrough]];
  case 0x00408b58:
    ds_write32(ENGINE_TEMP_44, guest_neg(ds_read32(ENGINE_TEMP_44), 4));
    [[fallthrough]];
  case 0x00408b5e:
    guest_sub(ds_read32(ENGINE_TEMP_44), 0x32u, 4);
    if (ds_read32(ENGINE_TEMP_44) <= 0x32u) GOTO_ENTRY(0x00408B6Cu);
    [[fallthrough]];
  case 0x00408b67:
    GOTO_ENTRY(AI_REACTION_RETURN);
  case 0x00408b6c:
    // Ahead: the landing x on the side the fighter faces, equality included.
    guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 2);
    if (ds_read16(reg[EDI] + 0x1C) & 0x10u) GOTO_ENTRY(0x00408B81u);
    [[fallthrough]];
  case 0x00408b74:  // not mirrored: ahead when landing x >= own x
    guest_sub(ds_read32(ENGINE_TEMP_48), reg[ECX], 4);
    if (static_cast<int32_t>(ds_read32(ENGINE_TEMP_48)) < static_cast<int32_t>(reg[ECX])) GOTO_ENTRY(0x00408B8Eu);
    [[fallthrough]];
  case 0x00408b7c:
    GOTO_ENTRY(0x00408C26u);
  case 0x00408b81:  // mirrored: ahead when own x >= landing x
    guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_48), 4);
    if (static_cast<int32_t>(reg[ECX]) < static_cast<int32_t>(ds_read32(ENGINE_TEMP_48))) GOTO_ENTRY(0x00408B8Eu);
    [[fallthrough]];
  case 0x00408b89:
    GOTO_ENTRY(0x00408C26u);
  case 0x00408b8e:  // behind
    CALL_OUT(OBJECT_STOP, 0x00408B93u);
  case 0x00408b93:
    // Behind the fighter there are two zones. Up to 18h the opponent comes down almost on top, and
    // the roll at 00408CB7h decides. From 19h to 32h there is time to turn and attack.
    guest_sub(ds_read32(ENGINE_TEMP_44), 0x18u, 4);
    if (ds_read32(ENGINE_TEMP_44) > 0x18u) GOTO_ENTRY(0x00408BA9u);
    [[fallthrough]];
  case 0x00408ba0:
    GOTO_ENTRY(0x00408CB7u);
  case 0x00408ba9:  // behind, farther than 18h: turn with the opponent, then attack
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT7, 0x00408BB8u);
  case 0x00408bb8:
    // Script 7 first, then a wait until the opponent has crossed over, which shows as the fighter
    // no longer facing it. Turning comes after that, in the next wait.
    EBP_CALL(WAIT_WHILE_OPPONENT_AIRBORNE_FACING, 0x00408BC7u);
  case 0x00408bc7:
    // Arguments of wait_for_opponent_descent: the height, 3Eh pixels above the ground, and the
    // routine to call on each tick. Passing object_chain_face_opponent keeps the fighter turned to
    // the opponent while it falls.
    ds_write32(AUX_REG_5C, 0x3Eu);
    ds_write32(ENGINE_TEMP_4C, OBJECT_CHAIN_FACE_OPPONENT);
    EBP_CALL(WAIT_FOR_OPPONENT_DESCENT, 0x00408BEAu);
  case 0x00408bea:
    JUMP_OUT(AI_ATTACK_SEQUENCE_39H_LEVEL);
  case 0x00408bef:  // ahead, 19h-26h
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT7, 0x00408BFEu);
  case 0x00408bfe:
    ds_write32(AUX_REG_5C, 0x4Bu);
    ds_write32(ENGINE_TEMP_4C, OBJECT_CHAIN_FACE_OPPONENT);
    EBP_CALL(WAIT_FOR_OPPONENT_DESCENT, 0x00408C21u);
  case 0x00408c21:
    GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);
  case 0x00408c26:  // ahead
    CALL_OUT(OBJECT_STOP, 0x00408C2Bu);
  case 0x00408c2b:
    // Ahead there are three zones. Up to 18h leads to the roll for a straight jump, 19h to 26h to
    // script 25h once the opponent is down to height 4Bh, and 27h to 32h to script 10 at height
    // 4Eh. The distance in 00524B44h has to survive object_stop for this.
    guest_sub(ds_read32(ENGINE_TEMP_44), 0x18u, 4);
    if (ds_read32(ENGINE_TEMP_44) <= 0x18u) GOTO_ENTRY(0x00408C85u);
    [[fallthrough]];
  case 0x00408c34:
    guest_sub(ds_read32(ENGINE_TEMP_44), 0x26u, 4);
    if (ds_read32(ENGINE_TEMP_44) > 0x26u) GOTO_ENTRY(0x00408C3Fu);
    [[fallthrough]];
  case 0x00408c3d:
    GOTO_ENTRY(0x00408BEFu);
  case 0x00408c3f:  // ahead, farther than 26h
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT7, 0x00408C4Eu);
  case 0x00408c4e:
    ds_write32(AUX_REG_5C, 0x4Eu);
    // Zero means that no routine is called during the wait. This cell must be written even so,
    // because wait_for_opponent_descent reads it in any case.
    ds_write32(ENGINE_TEMP_4C, 0);
    EBP_CALL(WAIT_FOR_OPPONENT_DESCENT, 0x00408C71u);
  case 0x00408c71:
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT10_WITH_SOUND, 0x00408C80u);  // 00408C80h: on to ai_fighter_main
  case 0x00408c85:  // ahead, within 18h: a straight jump, or stand and react until it lands
    LEVEL_CHANCE(0x005092ECu, 0x00408C8Fu);
  case 0x00408c8f:
    if (carry()) GOTO_ENTRY(AI_JUMP_STRAIGHT_THEN_SCRIPT6);
    [[fallthrough]];
  case 0x00408c95:
    CALL_OUT(FIGHTER_START_STANCE, 0x00408C9Au);
  case 0x00408c9a:
    SLEEP(1, 0x00408CA4u);
  case 0x00408ca4:
    // The fighter stays responsive while it waits for the landing. This nested dispatch replaces
    // the saved return address of the reaction that is running, so the path from here on leads to
    // a throw or an attack and not to ai_reaction_return.
    CALL_ENTRY(AI_REACTION_DISPATCH, 0x00408CA9u);
  case 0x00408ca9:
    CALL_OUT(SCRIPT_TICK, 0x00408CAEu);
  case 0x00408cae:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00408CB3u);
  case 0x00408cb3:
    if (carry()) GOTO_ENTRY(0x00408C9Au);
    [[fallthrough]];
  case 0x00408cb5:
    GOTO_ENTRY(0x00408CF6u);
  case 0x00408cb7:  // behind, within 18h: a straight jump, or turn while it is in the air
    LEVEL_CHANCE(0x005092ECu, 0x00408CC1u);
  case 0x00408cc1:
    if (carry()) GOTO_ENTRY(AI_JUMP_STRAIGHT_THEN_SCRIPT6);
    [[fallthrough]];
  case 0x00408cc7:
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT7, 0x00408CD6u);
  case 0x00408cd6:
    ds_write32(AUX_REG_5C, 1);
    // The routine to call on each tick goes in through aux_reg_58, unlike
    // wait_for_opponent_descent, which takes it from 00524B4Ch.
    ds_write32(AUX_REG_58, OBJECT_CHAIN_FACE_OPPONENT);
    EBP_CALL(WAIT_WHILE_OPPONENT_AIRBORNE_CALLING, 0x00408CF6u);
  case 0x00408cf6:  // the check step: a throw when it can, else the attack sequence
    // ZF = 1 from ai_throw_distance_for_level skips the throw question. The waits for a landing
    // directly ahead and directly behind both end here.
    CALL_OUT(AI_THROW_DISTANCE_FOR_LEVEL, 0x00408CFBu);
  case 0x00408cfb:
    if (zero()) GOTO_ENTRY(0x00408D08u);
    [[fallthrough]];
  case 0x00408cfd:
    CALL_OUT(FIGHTER_CAN_THROW, 0x00408D02u);
  case 0x00408d02:
    if (carry()) GOTO_ENTRY(AI_THROW);
    [[fallthrough]];
  case 0x00408d08:
    JUMP_OUT(AI_ATTACK_SEQUENCE_HIGH);

  // ---- the EBP return that the airborne waits below share ------------------------
  case 0x00408d27:
    EBP_RET();

  // ---- wait_while_opponent_airborne_facing: EBP call ---------------------------
  case 0x00408d2d:
    // Both conditions are tested before the first sleep, so the routine may return without letting
    // a tick pass. It ends when the opponent has landed or when the fighter no longer faces it.
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00408D32u);
  case 0x00408d32:
    if (!carry()) GOTO_ENTRY(EBP_RETURN_408D27);
    [[fallthrough]];
  case 0x00408d34:
    CALL_OUT(OBJECT_FACES_OPPONENT, 0x00408D39u);
  case 0x00408d39:
    if (!carry()) GOTO_ENTRY(EBP_RETURN_408D27);
    [[fallthrough]];
  case 0x00408d3b:
    SLEEP(1, 0x00408D45u);
  case 0x00408d45:
    GOTO_ENTRY(0x00408D2Du);

  // ---- wait_while_opponent_airborne_calling: EBP call, aux_reg_58 = routine ----
  case 0x00408d47:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x00408D4Cu);
  case 0x00408d4c:
    if (!carry()) GOTO_ENTRY(EBP_RETURN_408D27);
    [[fallthrough]];
  case 0x00408d4e:
    SLEEP(1, 0x00408D58u);
  case 0x00408d58:
    // The routine runs after the sleep and before the next airborne test, and a zero address skips
    // it. aux_reg_58 is read afresh on each pass, so the called routine must leave it as it is.
    guest_logic(ds_read32(AUX_REG_58), 4);
    if (ds_read32(AUX_REG_58) == 0) GOTO_ENTRY(0x00408D6Au);
    [[fallthrough]];
  case 0x00408d64:
    CALL_ENTRY(ds_read32(AUX_REG_58), 0x00408D6Au);
  case 0x00408d6a:
    GOTO_ENTRY(0x00408D47u);

  // ---- wait_for_opponent_descent: EBP call, aux_reg_5c = height, 00524B4Ch = routine
  case 0x00408da3:
    // The routine's address arrives in a shared scratch cell, which other processes may reuse
    // while this one sleeps. It is therefore moved to this process's own EBP stack before the
    // first sleep.
    ebp_push(ds_read32(ENGINE_TEMP_4C));
    // Upper bound of 70h (112) ticks, so an opponent that does not come down to the wanted height
    // cannot hold the fighter here for good.
    ds_write32(AUX_REG_58, 0x70u);
    [[fallthrough]];
  case 0x00408db9:
    SLEEP(1, 0x00408DC3u);
  case 0x00408dc3:
    // Looks at the top of the EBP stack without popping it, since the address is needed again on
    // the next tick. The called routine has to leave EBP unchanged.
    reg[EDX] = guest_logic(ss_read32(reg[EBP]), 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x00408DCCu);
    [[fallthrough]];
  case 0x00408dca:
    CALL_ENTRY(reg[EDX], 0x00408DCCu);
  case 0x00408dcc:
    if (dec_mem32(AUX_REG_58) == 0) GOTO_ENTRY(0x00408DF6u);
    [[fallthrough]];
  case 0x00408dd4:
    // EBX is the ground height of the opponent's record. It is loaded before the speed test and
    // has to survive the anchor call, which returns the opponent's y in EDX.
    reg[EBX] = static_cast<uint32_t>(sx16(ds_read16(ds_read32(reg[ESI] + 0x30) + 0x42)));
    reg[ECX] = guest_logic(ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x0C), 4);
    if (reg[ECX] & 0x80000000u) GOTO_ENTRY(0x00408DB9u);  // still rising
    [[fallthrough]];
  case 0x00408de5:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_ANCHOR_XY_OF, 0x00408DEAu);
  case 0x00408dea:
    // Ground minus anchor y is the height above the ground. With ground 200 and y 130 it is 70
    // (46h): a wait for 4Bh ends, a wait for 3Eh goes on. A negative height, below the ground,
    // keeps waiting as well.
    reg[EBX] = guest_sub(reg[EBX], reg[EDX], 4);
    if (reg[EBX] & 0x80000000u) GOTO_ENTRY(0x00408DB9u);
    [[fallthrough]];
  case 0x00408dee:
    guest_sub(reg[EBX], ds_read32(AUX_REG_5C), 4);
    if (reg[EBX] > ds_read32(AUX_REG_5C)) GOTO_ENTRY(0x00408DB9u);
    [[fallthrough]];
  case 0x00408df6:
    // The pop is needed on both ways out, timeout and success. It uncovers the return address
    // beneath, which EBP_RET would otherwise mistake the routine address for.
    ds_write32(ENGINE_TEMP_4C, ebp_pop());
    EBP_RET();

  // ---- opponent_landing_x: ECX = x where the opponent's flight reaches ground --
  // Registers of the loop: ECX x, EDX y speed, EBX gravity, EAX steps taken;
  // y in 00524B40h, the ground in 00524B44h, the x speed in 00524B50h.
  case 0x00408e08:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_ANCHOR_XY_OF, 0x00408E10u);
  case 0x00408e10: {
    const uint32_t object = ds_read32(reg[ESI] + 0x2C);
    // Positions in whole pixels are moved to the upper 16 bits so that they can be added to the
    // 16.16 speeds. The ground height is sign-extended before its shift, so that a negative one
    // stays negative.
    ds_write32(ENGINE_TEMP_40, reg[EDX] << 16);
    reg[ECX] <<= 16;
    const uint32_t opponent = ds_read32(reg[ESI] + 0x30);
    ds_write32(ENGINE_TEMP_44, static_cast<uint32_t>(sx16(ds_read16(opponent + 0x42))) << 16);
    reg[EBX] = ds_read32(opponent + 0x10);
    ds_write32(ENGINE_TEMP_50, ds_read32(object + 0x08));
    reg[EDX] = ds_read32(object + 0x0C);
    reg[EAX] = 0;
  }
    [[fallthrough]];
  case 0x00408e44: {
    // The whole state is loaded from registers and scratch cells at this label. The loop can
    // therefore be left in the middle and entered again without starting the flight over.
    uint32_t x = reg[ECX], vy = reg[EDX], steps = reg[EAX];
    uint32_t y = ds_read32(ENGINE_TEMP_40);
    const uint32_t vx = ds_read32(ENGINE_TEMP_50), gravity = reg[EBX];
    const int32_t ground = static_cast<int32_t>(ds_read32(ENGINE_TEMP_44));
    bool again;
    do {
      // Gravity is added to the speed before the speed is added to y, and the order affects the
      // result. With y 100, ground 105, y speed 0, gravity 1 and x speed 2, y goes 101, 103, 106.
      // The third step reaches the ground, so x has moved by 6. One step is made even if the
      // object is already at the ground.
      x += vx;
      vy += gravity;
      y += vy;
      ++steps;
      guest_sub(static_cast<uint32_t>(ground), y, 4);
      again = ground > static_cast<int32_t>(y) && steps < LANDING_STEP_LIMIT;
    } while (again && !stop_requested());
    // Written back before the test below, since re-entry at 00408E44h reads these places. The step
    // count in EAX goes along, so the limit covers the whole flight and not one stretch of it.
    reg[ECX] = x;
    reg[EDX] = vy;
    reg[EAX] = steps;
    ds_write32(ENGINE_TEMP_40, y);
    if (again) GOTO_ENTRY(0x00408E44u);  // the stop flag is up
  }
    [[fallthrough]];
  case 0x00408e56:
    reg[ECX] = guest_shr(reg[ECX], 16, 4);
    GUEST_RET(0);

  // ==== Reaction routines: gate chains ending in a move or ai_reaction_return ====
  // A gate is a distance (opponent_distance_x, ECX), a history limit
  // (player_words_58_count_reaches_level_limit) or a per-level chance
  // (random_chance_by_level); the outcome is a jump to a move of this unit or
  // of unit 5, or ai_reaction_return.

  // ---- ai_reaction_408e5a, ai_reaction_408e6d: history limit, then 408e80's chance
  case 0x00408e5a:
    // This routine and the two after it differ in the code they look up (112h, 115h, 110h) and
    // share the limit table, the roll and the block. Reaching the limit skips the roll, so a code
    // used often enough is blocked for certain.
    HISTORY_LIMIT(0x112u, 0x005096C4u, 0x00408E69u);
  case 0x00408e69:
    if (carry()) GOTO_ENTRY(0x00408EA1u);
    [[fallthrough]];
  case 0x00408e6b:
    GOTO_ENTRY(0x00408E91u);
  case 0x00408e6d:
    HISTORY_LIMIT(0x115u, 0x005096C4u, 0x00408E7Cu);
  case 0x00408e7c:
    if (carry()) GOTO_ENTRY(0x00408EA1u);
    [[fallthrough]];
  case 0x00408e7e:
    GOTO_ENTRY(0x00408E91u);

  // ---- ai_reaction_408e80 ------------------------------------------------------------
  case 0x00408e80:
    HISTORY_LIMIT(0x110u, 0x005096C4u, 0x00408E8Fu);
  case 0x00408e8f:
    if (carry()) GOTO_ENTRY(0x00408EA1u);
    [[fallthrough]];
  case 0x00408e91:
    LEVEL_CHANCE(0x00509300u, 0x00408E9Bu);
  case 0x00408e9b:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408ea1:
    GOTO_ENTRY(FIGHTER_PLAY_BLOCK_SCRIPT);

  // ---- ai_reaction_408ea6 ------------------------------------------------------------
  case 0x00408ea6:
    // The distance gate comes first, so an opponent beyond 99h costs neither a history count nor a
    // roll.
    DISTANCE(0x00408EABu);
  case 0x00408eab:
    if (farther_than(0x99u)) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408eb7:
    HISTORY_LIMIT(0x117u, 0x005096D8u, 0x00408EC6u);
  case 0x00408ec6:
    if (carry()) GOTO_ENTRY(0x00408ED8u);
    [[fallthrough]];
  case 0x00408ec8:
    LEVEL_CHANCE(0x00509314u, 0x00408ED2u);
  case 0x00408ed2:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408ed8:
    GOTO_ENTRY(AI_SCRIPT7_ACTION_201H);

  // ---- ai_reaction_408edd ------------------------------------------------------------
  case 0x00408edd:
    HISTORY_LIMIT(0x116u, 0x005096ECu, 0x00408EECu);
  case 0x00408eec:
    if (carry()) GOTO_ENTRY(0x00408EFEu);
    [[fallthrough]];
  case 0x00408eee:
    LEVEL_CHANCE(0x00509328u, 0x00408EF8u);
  case 0x00408ef8:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408efe:
    GOTO_ENTRY(AI_SCRIPT7_ACTION_201H);

  // ---- ai_reaction_408f03 ------------------------------------------------------------
  case 0x00408f03:
    // Whether it comes from the limit or from the roll, the answer still depends on the distance.
    // It is measured here for the first time, after the history count has finished with ECX.
    HISTORY_LIMIT(0x113u, 0x00509700u, 0x00408F12u);
  case 0x00408f12:
    if (carry()) GOTO_ENTRY(0x00408F24u);
    [[fallthrough]];
  case 0x00408f14:
    LEVEL_CHANCE(0x0050933Cu, 0x00408F1Eu);
  case 0x00408f1e:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408f24:
    DISTANCE(0x00408F29u);
  case 0x00408f29:
    if (farther_than(0x80u)) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408f2e:
    // 6Ah to 80h leads to a short walk back and a wait until the opponent's action leaves the 1xx
    // group. Up to 69h the fighter stops and strikes.
    if (farther_than(0x69u)) GOTO_ENTRY(0x00408F58u);
    [[fallthrough]];
  case 0x00408f33:
    CALL_OUT(OBJECT_STOP, 0x00408F3Cu);
  case 0x00408f3c:
    // The border between the two strikes depends on the dword at +48h of the opponent's object:
    // 53h when it is zero, 46h otherwise. At a distance of 50h the first case gives
    // ai_script7_action_201h and the second ai_script25h_follow_up. ECX still holds the distance,
    // so object_stop must not change it.
    if (ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x48) == 0) GOTO_ENTRY(0x00408F4Au);
    if (farther_than(0x46u)) GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);
    [[fallthrough]];
  case 0x00408f45:
    GOTO_ENTRY(AI_SCRIPT7_ACTION_201H);
  case 0x00408f4a:
    if (farther_than(0x53u)) GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);
    [[fallthrough]];
  case 0x00408f53:
    GOTO_ENTRY(AI_SCRIPT7_ACTION_201H);
  case 0x00408f58:
    ds_write32(AUX_REG_5C, 0x0Cu);
    EBP_CALL(AI_WALK_AWAY_DISTANCE, 0x00408F64u);
  case 0x00408f64:
    // ai_walk_away_distance returns with the walk speed still set, so the object is stopped before
    // the wait begins.
    CALL_OUT(OBJECT_STOP, 0x00408F7Du);
  case 0x00408f7d:
    EBP_CALL(WAIT_WHILE_OPPONENT_ACTION_1XX, 0x00408F82u);
  case 0x00408f82:
    GOTO_ENTRY(0x00408F91u);

  // ---- ai_reaction_408f96 ------------------------------------------------------------
  case 0x00408f96:
    // A failed roll does not resume the interrupted routine here. The fighter breaks off and
    // stands for 20 ticks, so this reaction has no way back through ai_reaction_return.
    LEVEL_CHANCE(0x00509350u, 0x00408FA0u);
  case 0x00408fa0:
    if (!carry()) GOTO_ENTRY(AI_STANCE_20_TICKS);
    [[fallthrough]];
  case 0x00408fa6:
    GOTO_ENTRY(FIGHTER_PLAY_BLOCK_SCRIPT);

  // ---- ai_reaction_408fab ------------------------------------------------------------
  case 0x00408fab:
    DISTANCE(0x00408FB0u);
  case 0x00408fb0:
    if (farther_than(0x59u)) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408fb9:
    // The two codes are counted separately and not added up. With a limit of 4, two entries of
    // 118h and two of 10Eh give 2 + 1 = 3 for each, and neither opens the gate.
    HISTORY_LIMIT(0x118u, 0x00509714u, 0x00408FC8u);
  case 0x00408fc8:
    if (carry()) GOTO_ENTRY(0x00408FF3u);
    [[fallthrough]];
  case 0x00408fce:
    HISTORY_LIMIT(0x10Eu, 0x00509714u, 0x00408FDDu);
  case 0x00408fdd:
    if (carry()) GOTO_ENTRY(0x00408FF3u);
    [[fallthrough]];
  case 0x00408fe3:
    LEVEL_CHANCE(0x00509364u, 0x00408FEDu);
  case 0x00408fed:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00408ff3:
    GOTO_ENTRY(FIGHTER_PLAY_BLOCK_SCRIPT);

  // ---- ai_reaction_408ff8 ------------------------------------------------------------
  case 0x00408ff8:
    DISTANCE(0x00408FFDu);
  case 0x00408ffd:
    if (farther_than(0xCCu)) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00409009:
    // The two ways through have different results: reaching the limit leads to a strike chosen by
    // distance, winning the roll just to a block.
    HISTORY_LIMIT(0x10Du, 0x00509728u, 0x00409018u);
  case 0x00409018:
    if (carry()) GOTO_ENTRY(0x0040902Fu);
    [[fallthrough]];
  case 0x0040901a:
    LEVEL_CHANCE(0x00509378u, 0x00409024u);
  case 0x00409024:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x0040902a:
    GOTO_ENTRY(FIGHTER_PLAY_BLOCK_SCRIPT);
  case 0x0040902f:
    DISTANCE(0x00409034u);  // the count of the limit test took ECX
  case 0x00409034:
    if (!farther_than(0x58u)) GOTO_ENTRY(AI_SCRIPT7_ACTION_201H);
    [[fallthrough]];
  case 0x0040903d:
    GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);

  // ---- ai_reaction_409042, ai_reaction_409080: an opponent coming in ---------------
  case 0x00409042:
    // Passes an opponent within 73h that either has no x speed or is moving toward the fighter.
    // The speed is asked first because opponent_moving_toward answers no for speed zero. The twin
    // at 00409080h differs in the history code, 10Ch in place of 10Bh, and both share the steps
    // after it.
    reg[EAX] = 0x73u;
    CALL_OUT(OPPONENT_FARTHER_THAN, 0x0040904Cu);
  case 0x0040904c:
    if (carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00409052:
    CALL_ENTRY(OPPONENT_X_VELOCITY, 0x00409057u);
  case 0x00409057:
    if (zero()) GOTO_ENTRY(0x00409064u);
    [[fallthrough]];
  case 0x00409059:
    CALL_ENTRY(OPPONENT_MOVING_TOWARD, 0x0040905Eu);
  case 0x0040905e:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00409064:
    HISTORY_LIMIT(0x10Bu, 0x0050973Cu, 0x00409073u);
  case 0x00409073:
    if (carry()) GOTO_ENTRY(0x004090CDu);
    [[fallthrough]];
  case 0x00409075:
    GOTO_ENTRY(0x004090B3u);
  case 0x00409080:
    reg[EAX] = 0x73u;
    CALL_OUT(OPPONENT_FARTHER_THAN, 0x0040908Au);
  case 0x0040908a:
    if (carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00409090:
    CALL_ENTRY(OPPONENT_X_VELOCITY, 0x00409095u);
  case 0x00409095:
    if (zero()) GOTO_ENTRY(0x004090A2u);
    [[fallthrough]];
  case 0x00409097:
    CALL_ENTRY(OPPONENT_MOVING_TOWARD, 0x0040909Cu);
  case 0x0040909c:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004090a2:
    HISTORY_LIMIT(0x10Cu, 0x0050973Cu, 0x004090B1u);
  case 0x004090b1:
    if (carry()) GOTO_ENTRY(0x004090CDu);
    [[fallthrough]];
  case 0x004090b3:
    DISTANCE(0x004090B8u);
  case 0x004090b8:
    if (!farther_than(0x73u)) GOTO_ENTRY(0x004090E0u);
    [[fallthrough]];
  case 0x004090bd:
    reg[EAX] = 0x258u;
    CALL_OUT(RANDOM_CHANCE, 0x004090C7u);
  case 0x004090c7:
    if (carry()) GOTO_ENTRY(AI_JUMP_AWAY);
    GOTO_ENTRY(0x004090E0u);
  case 0x004090cd:  // the margin step
    // Reached after the history limit or a won roll. player_margin decides between jumping away,
    // up to 9, and blocking, from 10 on.
    CALL_OUT(PLAYER_MARGIN, 0x004090D2u);
  case 0x004090d2:
    guest_sub(reg[EAX], 9, 4);
    if (reg[EAX] <= 9) GOTO_ENTRY(AI_JUMP_AWAY);
    [[fallthrough]];
  case 0x004090db:
    GOTO_ENTRY(FIGHTER_PLAY_BLOCK_SCRIPT);
  case 0x004090e0:  // the chance step
    LEVEL_CHANCE(0x0050938Cu, 0x004090EAu);
  case 0x004090ea:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004090f0:
    GOTO_ENTRY(0x004090CDu);

  // ---- ai_reaction_409101 ------------------------------------------------------------
  case 0x00409101:
    // An opponent beyond 44h sends the fighter to 00407D26h in the main routine and not back to
    // the loop that was interrupted.
    DISTANCE(0x00409106u);
  case 0x00409106:
    if (farther_than(0x44u)) JUMP_OUT(AI_FIGHTER_MAIN_407D26);
    [[fallthrough]];
  case 0x0040910f:
    LEVEL_CHANCE(0x00509378u, 0x00409119u);
  case 0x00409119:
    if (!carry()) GOTO_ENTRY(AI_STANCE_20_TICKS);
    [[fallthrough]];
  case 0x0040911f:
    GOTO_ENTRY(FIGHTER_PLAY_BLOCK_SCRIPT);

  // ---- ai_reaction_409124 ------------------------------------------------------------
  case 0x00409124:
    DISTANCE(0x00409129u);
  case 0x00409129:
    if (farther_than(0x59u)) JUMP_OUT(AI_FIGHTER_MAIN_407D26);
    [[fallthrough]];
  case 0x00409132:
    // Reaching the limit leads directly to script 25h. Otherwise two rolls follow: losing the
    // first gives the stance, and the second chooses between script 7 and script 25h.
    HISTORY_LIMIT(0x107u, 0x00509750u, 0x00409141u);
  case 0x00409141:
    if (carry()) GOTO_ENTRY(0x00409163u);
    [[fallthrough]];
  case 0x00409143:
    LEVEL_CHANCE(0x00509378u, 0x0040914Du);
  case 0x0040914d:
    if (!carry()) GOTO_ENTRY(AI_STANCE_20_TICKS);
    [[fallthrough]];
  case 0x00409153:
    LEVEL_CHANCE(0x005093A0u, 0x0040915Du);
  case 0x0040915d:
    if (!carry()) GOTO_ENTRY(AI_SCRIPT7_THEN_FOLLOW_UP);
    [[fallthrough]];
  case 0x00409163:
    GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);

  // ---- opponent_x_velocity: EAX = the opponent's x speed, ZF = (EAX = 0) -------
  case 0x00409077:
    // Callers use the ZF of the loaded speed to tell a straight jump from a moving one. EDX is
    // overwritten with the opponent's object.
    reg[EDX] = ds_read32(reg[ESI] + 0x2C);
    reg[EAX] = guest_logic(ds_read32(reg[EDX] + 0x08), 4);
    GUEST_RET(0);

  // ---- player_words_58_count_reaches_level_limit: EAX = limit table, EBX = code
  case 0x00409168:
    // The code is kept on the stack while level_table_word fetches the limit for the present
    // level. The limit then waits in 00524B44h, so callers cannot keep a value of their own in
    // that cell over this gate.
    guest_push32(reg[EBX]);
    CALL_OUT(LEVEL_TABLE_WORD, 0x0040916Eu);
  case 0x0040916e:
    ds_write32(ENGINE_TEMP_44, reg[EAX]);
    reg[EBX] = guest_pop32();
    CALL_ENTRY(PLAYER_WORDS_58_COUNT, 0x00409179u);
  case 0x00409179:
    // A code that is missing from the history answers no whatever the limit is. Otherwise the
    // count plus one is compared: with a limit of 3, two entries give 3 and answer yes, one entry
    // gives 2 and answers no.
    if (zero()) GOTO_ENTRY(0x00409184u);
    [[fallthrough]];
  case 0x0040917b:
    reg[ECX] = guest_inc(reg[ECX], 4);
    guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_44), 4);
    if (reg[ECX] >= ds_read32(ENGINE_TEMP_44)) GOTO_ENTRY(0x00409186u);
    [[fallthrough]];
  case 0x00409184:
    set_carry(0);
    GUEST_RET(0);
  case 0x00409186:
    set_carry(1);
    GUEST_RET(0);

  // ---- player_words_58_count: ECX = how many of the six history words are EBX --
  case 0x00409188:
    // player_words_58 leaves the address of the six words in EAX. The counting step moves EAX on
    // by two bytes, so the six calls in a row visit the six words and no loop counter is needed.
    CALL_OUT(PLAYER_WORDS_58, 0x0040918Du);
  case 0x0040918d:
    reg[ECX] = guest_logic(0, 4);
    CALL_ENTRY(PLAYER_WORDS_58_COUNT_STEP, 0x00409194u);
  case 0x00409194:
    CALL_ENTRY(PLAYER_WORDS_58_COUNT_STEP, 0x00409199u);
  case 0x00409199:
    CALL_ENTRY(PLAYER_WORDS_58_COUNT_STEP, 0x0040919Eu);
  case 0x0040919e:
    CALL_ENTRY(PLAYER_WORDS_58_COUNT_STEP, 0x004091A3u);
  case 0x004091a3:
    CALL_ENTRY(PLAYER_WORDS_58_COUNT_STEP, 0x004091A8u);
  case 0x004091a8:
    CALL_ENTRY(PLAYER_WORDS_58_COUNT_STEP, 0x004091ADu);
  case 0x004091ad:
    // The flags left by the last step describe a compare or an increment. Testing ECX once more
    // makes ZF mean a count of zero, which the limit routine relies on.
    guest_logic(reg[ECX], 4);
    GUEST_RET(0);

  // ---- player_words_58_count_step ---------------------------------------------------
  case 0x004091b0:
    // The history word is zero-extended and compared in 32 bits, so the upper half of EBX must be
    // clear. EAX moves on whether the word matches or not.
    reg[EDX] = ds_read16(reg[EAX]);
    reg[EAX] = guest_add(reg[EAX], 2, 4);
    guest_sub(reg[EDX], reg[EBX], 4);
    if (reg[EDX] != reg[EBX]) GOTO_ENTRY(0x004091BBu);
    [[fallthrough]];
  case 0x004091ba:
    reg[ECX] = guest_inc(reg[ECX], 4);
    [[fallthrough]];
  case 0x004091bb:
    GUEST_RET(0);

  // ---- ai_reaction_4091bc ------------------------------------------------------------
  case 0x004091bc:
    // The first roll decides whether to react at all. The second chooses between
    // ai_script7_then_follow_up, when it is lost, and ai_script25h_follow_up.
    DISTANCE(0x004091C1u);
  case 0x004091c1:
    if (farther_than(0x78u)) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004091ca:
    LEVEL_CHANCE(0x005093B4u, 0x004091D4u);
  case 0x004091d4:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004091da:
    LEVEL_CHANCE(0x005093C8u, 0x004091E4u);
  case 0x004091e4:
    if (!carry()) GOTO_ENTRY(AI_SCRIPT7_THEN_FOLLOW_UP);
    [[fallthrough]];
  case 0x004091ea:
    GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);
  case 0x004091ef:
    GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);

  // ---- ai_reaction_4091f4 ------------------------------------------------------------
  case 0x004091f4:
    LEVEL_CHANCE(0x005093A0u, 0x004091FEu);
  case 0x004091fe:
    if (carry()) GOTO_ENTRY(AI_KIND_MOVE);
    [[fallthrough]];
  case 0x00409204:
    GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);

  // ---- ai_reaction_409209 ------------------------------------------------------------
  case 0x00409209:
    DISTANCE(0x0040920Eu);
  case 0x0040920e:
    if (farther_than(0x66u)) GOTO_ENTRY(0x00409287u);
    [[fallthrough]];
  case 0x00409213:
    // Codes 101h and 102h are tried one after the other against the same limit table. If neither
    // reaches it, the first roll decides about reacting and the second between the range step and
    // the margin step.
    HISTORY_LIMIT(0x101u, 0x00509764u, 0x00409222u);
  case 0x00409222:
    if (carry()) GOTO_ENTRY(0x0040925Du);
    [[fallthrough]];
  case 0x00409224:
    HISTORY_LIMIT(0x102u, 0x00509764u, 0x00409233u);
  case 0x00409233:
    if (carry()) GOTO_ENTRY(0x0040925Du);
    [[fallthrough]];
  case 0x00409235:
    LEVEL_CHANCE(0x005093DCu, 0x0040923Fu);
  case 0x0040923f:
    if (carry()) GOTO_ENTRY(0x00409246u);
    [[fallthrough]];
  case 0x00409241:
    GOTO_ENTRY(AI_REACTION_RETURN);
  case 0x00409246:
    LEVEL_CHANCE(0x005093F0u, 0x00409251u);
  case 0x00409251:
    if (carry()) GOTO_ENTRY(0x0040925Du);
    [[fallthrough]];
  case 0x0040925b:
    GOTO_ENTRY(0x0040927Bu);
  case 0x0040925d:  // the range step
    // Measured again because the history gates have used ECX for their count. Up to 59h the
    // fighter goes into the crouch attack, and from 5Ah on the routine for its kind takes over.
    DISTANCE(0x00409262u);
  case 0x00409262:
    if (farther_than(0x59u)) GOTO_ENTRY(0x0040928Cu);
    [[fallthrough]];
  case 0x00409267:
    EBP_CALL(AI_FACE_THEN_SCRIPT7, 0x00409276u);
  case 0x00409276:  // also the jump that ai_script7_then_follow_up takes
    JUMP_OUT(AI_CROUCH_ATTACK_SEQUENCE);
  case 0x0040927b:  // the margin step
    // More than 2Fh of margin leads to a block. With less, the fighter joins the attack at
    // 00409267h without another look at the distance.
    CALL_OUT(PLAYER_MARGIN, 0x00409285u);
  case 0x00409285:
    guest_sub(reg[EAX], 0x2Fu, 4);
    if (reg[EAX] > 0x2Fu) GOTO_ENTRY(FIGHTER_PLAY_BLOCK_SCRIPT);
    GOTO_ENTRY(0x00409267u);
  case 0x00409287:
    // Without this, the dispatcher would find the same word at +66h on the next tick and stay
    // silent even if the opponent came within 66h during the same action.
    ds_write16(reg[ESI] + 0x66, 0);  // the action may be reacted to again
    GOTO_ENTRY(AI_REACTION_RETURN);
  case 0x0040928c:
    reg[EAX] = 0x00509778u;
    JUMP_OUT(KIND_TABLE_JUMP);

  // ---- fighter_play_block_script: block, then hold while the opponent attacks --
  case 0x00409291:
    CALL_OUT(OBJECT_STOP, 0x00409296u);
  case 0x00409296:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040929Bu);
  case 0x0040929b:
    ds_write32(SCRIPT_REG, 0x38u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004092AAu);
  case 0x004092aa:
    reg[EAX] = 3;
    reg[EBX] = 0x200u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x004092C3u);
  case 0x004092c3:
    // The block is held for at most 70h (112) ticks. The dispatcher saves and restores aux_reg_58
    // around a declined reaction, so the count is right even though reactions are checked inside
    // the loop.
    ds_write32(AUX_REG_58, 0x70u);
    [[fallthrough]];
  case 0x004092cd:
    SLEEP(1, 0x004092D7u);
  case 0x004092d7:
    CALL_ENTRY(AI_REACTION_DISPATCH, 0x004092DCu);
  case 0x004092dc:
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x004092E1u);
  case 0x004092e1:
    // Two ways out: when the opponent leaves the 1xx group, a closing script run clears the
    // fighter's action word; when the count runs out, the routine goes to ai_fighter_main without
    // that run.
    if (!action_group_1xx()) GOTO_ENTRY(0x004092FCu);
    [[fallthrough]];
  case 0x004092ef:
    if (dec_mem32(AUX_REG_58) != 0) GOTO_ENTRY(0x004092CDu);
    [[fallthrough]];
  case 0x004092f7:
    JUMP_OUT(AI_FIGHTER_MAIN);
  case 0x004092fc:
    reg[EAX] = 3;
    reg[EBX] = 0x200u;
    EBP_CALL_OUT(SCRIPT_RUN_THEN_CLEAR_ACTION, 0x00409315u);
  case 0x00409315:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_reaction_40931a ------------------------------------------------------------
  case 0x0040931a:
    DISTANCE(0x0040931Fu);
  case 0x0040931f:
    if (farther_than(0x78u)) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00409328:
    // At level 0 the look at the newest history word is skipped, so just the counted limit or the
    // roll can lead to an answer. From level 1 on, a single 106h as the newest entry is enough for
    // the kind's own answer.
    if (ds_read32(LEVEL_INDEX) == 0) GOTO_ENTRY(0x00409344u);
    [[fallthrough]];
  case 0x00409334:
    CALL_OUT(PLAYER_WORDS_58, 0x00409339u);
  case 0x00409339:
    // The newest of the six history words.
    if (ds_read16(reg[EAX]) == 0x106u) GOTO_ENTRY(0x004093F8u);
    [[fallthrough]];
  case 0x00409344:  // the limit step
    HISTORY_LIMIT(0x106u, 0x00509794u, 0x00409353u);
  case 0x00409353:
    if (carry()) GOTO_ENTRY(0x004093F8u);
    [[fallthrough]];
  case 0x00409359:
    LEVEL_CHANCE(0x00509404u, 0x00409363u);
  case 0x00409363:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00409369:
    // 258h is 600 per mille: in about six of ten cases the fighter takes ai_script7_action_201h,
    // otherwise it jumps straight up.
    reg[EAX] = 0x258u;
    CALL_OUT(RANDOM_CHANCE, 0x00409373u);
  case 0x00409373:
    if (carry()) GOTO_ENTRY(0x00409402u);
    GOTO_ENTRY(AI_JUMP_STRAIGHT_THEN_SCRIPT6);

  // ---- ai_jump_straight_then_script6 ---------------------------------------------------
  case 0x00409379:
    // Hands the per-tick check to the jump through aux_reg_5c. It has to be in place before
    // fighter_jump_straight is called, and it decides whether script 6 below is reached at all,
    // since an aborted flight does not come back here.
    ds_write32(AUX_REG_5C, AI_ABORT_WHEN_NEAR_NOT_106H);
    CALL_OUT(OBJECT_STOP, 0x00409388u);
  case 0x00409388:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040938Du);
  case 0x0040938d:
    EBP_CALL_OUT(FIGHTER_JUMP_STRAIGHT, 0x0040939Cu);
  case 0x0040939c:
    ds_write32(SCRIPT_REG, 6);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004093ABu);
  case 0x004093ab:
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x004093BFu);
  case 0x004093bf:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_abort_when_near_not_106h: per-tick check of a straight jump ----------
  case 0x004093c4:
    // Called as an ordinary routine during the flight, it returns without effect while the
    // opponent is beyond 73h or at 106h. Otherwise it takes over and starts the airborne move.
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004093C9u);
  case 0x004093c9:
    guest_sub(reg[ECX], 0x73u, 4);
    if (reg[ECX] > 0x73u) GOTO_ENTRY(0x004093F7u);
    [[fallthrough]];
  case 0x004093ce:
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x004093D3u);
  case 0x004093d3:
    guest_sub(reg[EBX], 0x106u, 4);
    if (reg[EBX] == 0x106u) GOTO_ENTRY(0x004093F7u);
    [[fallthrough]];
  case 0x004093db:
    // The flight is abandoned: its return address and the aux_reg_58 value
    // that object_fall_loop pushed go, and the data stack is emptied.
    reg[EBP] = reg[ESI] + 0xACu;
    // The popped values are not used; just the stack depth matters. The number of pops matches
    // what lies on the guest stack when the check is called, so a change to how the flight calls
    // it needs a change here and in ai_abort_when_near_66h.
    reg[EAX] = guest_pop32();
    reg[EAX] = guest_pop32();
    EBP_CALL_OUT(FIGHTER_MOVE_010E_AIRBORNE, 0x004093F2u);
  case 0x004093f2:
    JUMP_OUT(AI_FIGHTER_MAIN);
  case 0x004093f7:
    GUEST_RET(0);

  // ---- ai_reaction_40931a, its tail ------------------------------------------------------
  case 0x004093f8:
    reg[EAX] = 0x005097A8u;
    JUMP_OUT(KIND_TABLE_JUMP);
  case 0x00409402:
    GOTO_ENTRY(AI_SCRIPT7_ACTION_201H);

  // ---- ai_stance_20_ticks -------------------------------------------------------------
  case 0x00409407:
    // There is no reaction check in this loop, unlike the one in ai_back_off, so the fighter
    // stands for the full 20 ticks whatever the opponent does.
    CALL_OUT(OBJECT_STOP, 0x0040940Cu);
  case 0x0040940c:
    CALL_OUT(FIGHTER_START_STANCE, 0x00409411u);
  case 0x00409411:
    ds_write32(AUX_REG_5C, 20);
    [[fallthrough]];
  case 0x0040941b:
    SLEEP(1, 0x00409425u);
  case 0x00409425:
    CALL_OUT(SCRIPT_TICK, 0x0040942Au);
  case 0x0040942a:
    if (dec_mem32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040941Bu);
    [[fallthrough]];
  case 0x00409432:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_reaction_409437 ------------------------------------------------------------
  case 0x00409437:
    DISTANCE(0x0040943Cu);
  case 0x0040943c:
    if (farther_than(0x59u)) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00409445:
    // No roll here: just the history limit opens this gate.
    HISTORY_LIMIT(0x116u, 0x00509818u, 0x00409454u);
  case 0x00409454:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x0040945a:
    // Comes back just when no throw is made. In the other case ai_try_throw drops the return
    // address 0040945Fh and the kind table below is not reached.
    CALL_ENTRY(AI_TRY_THROW, 0x0040945Fu);
  case 0x0040945f:
    KIND_TABLE(0x005097FCu, 0x00409469u);
  case 0x00409469:
    GOTO_ENTRY(reg[EAX]);

  // ---- ai_reaction_40946b ------------------------------------------------------------
  case 0x0040946b:
    // Reaching the limit is required, and the distance is measured after it because the count uses
    // ECX. Up to 58h leads to script 25h, 59h to C0h to the routine of the kind, and beyond C0h
    // there is no reaction.
    HISTORY_LIMIT(0x117u, 0x005096D8u, 0x0040947Au);
  case 0x0040947a:
    if (carry()) GOTO_ENTRY(0x00409481u);
    [[fallthrough]];
  case 0x0040947c:
    GOTO_ENTRY(AI_REACTION_RETURN);
  case 0x00409481:
    DISTANCE(0x00409486u);
  case 0x00409486:
    if (farther_than(0xC0u)) GOTO_ENTRY(0x0040947Cu);
    [[fallthrough]];
  case 0x00409492:
    if (!farther_than(0x58u)) GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);
    [[fallthrough]];
  case 0x0040949b:
    KIND_TABLE(0x0050982Cu, 0x004094A5u);
  case 0x004094a5:
    GOTO_ENTRY(reg[EAX]);

  // ---- ai_decide_4094a7: waits for a passing 2002h/200Dh/2012h object first -------
  case 0x004094a7:
    // With no such process, or when its object has already passed, there is nothing to wait for,
    // and a lost roll returns to the interrupted routine. The record found stays in EAX, which is
    // where process_object_passed expects it.
    CALL_ENTRY(FIND_PROCESS_2002_200D_2012, 0x004094ACu);
  case 0x004094ac:
    if (zero()) GOTO_ENTRY(0x004094EDu);
    [[fallthrough]];
  case 0x004094ae:
    CALL_ENTRY(PROCESS_OBJECT_PASSED, 0x004094B3u);
  case 0x004094b3:
    if (carry()) GOTO_ENTRY(0x004094EDu);
    [[fallthrough]];
  case 0x004094b5:
    EBP_CALL(AI_FACE_THEN_SCRIPT7, 0x004094C4u);
  case 0x004094c4:
    EBP_CALL(WAIT_UNTIL_PROCESS_OBJECTS_PASSED, 0x004094D3u);
  case 0x004094d3:
    // Uses the same table as the roll at 004094EDh, but a lost one ends differently. The fighter
    // has already played script 7 and waited, so it goes on to action 301h and does not return to
    // the interrupted routine.
    LEVEL_CHANCE(0x00509418u, 0x004094DDu);
  case 0x004094dd:
    if (carry()) GOTO_ENTRY(0x004094F9u);
    [[fallthrough]];
  case 0x004094e3:
    GOTO_ENTRY(AI_SCRIPT8_ACTION_301H_FIRST);
  case 0x004094ed:
    LEVEL_CHANCE(0x00509418u, 0x004094EFu);
  case 0x004094ef:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004094f9:
    KIND_TABLE(0x00509850u, 0x004094FFu);
  case 0x004094ff:
    GOTO_ENTRY(reg[EAX]);
  case 0x00409501:
    GOTO_ENTRY(AI_KIND_MOVE);

  // ---- ai_goto_407f3d ------------------------------------------------------------------
  case 0x00409506:
    JUMP_OUT(AI_SPECIAL_MOVE_BY_KIND);

  // ---- ai_reaction_40950b ------------------------------------------------------------
  case 0x0040950b:
    // This routine and the next two have neither a history gate nor a roll. Up to 8Ch, 80h and 66h
    // respectively they take a close-range move, and beyond that they go to ai_kind_move.
    DISTANCE(0x00409510u);
  case 0x00409510:
    if (!farther_than(0x8Cu)) GOTO_ENTRY(AI_SCRIPT2BH_THEN_41C699);
    [[fallthrough]];
  case 0x0040951c:
    GOTO_ENTRY(AI_KIND_MOVE);

  // ---- ai_reaction_409521 ------------------------------------------------------------
  case 0x00409521:
    DISTANCE(0x00409526u);
  case 0x00409526:
    if (!farther_than(0x80u)) JUMP_OUT(FIGHTER_ACTION_010D);
    [[fallthrough]];
  case 0x00409532:
    GOTO_ENTRY(AI_KIND_MOVE);

  // ---- ai_reaction_409537 ------------------------------------------------------------
  case 0x00409537:
    DISTANCE(0x0040953Cu);
  case 0x0040953c:
    if (!farther_than(0x66u)) JUMP_OUT(MOVE_GRAB_THROW);
    [[fallthrough]];
  case 0x00409545:
    GOTO_ENTRY(AI_KIND_MOVE);

  // ---- ai_goto_407ff4 ------------------------------------------------------------------
  case 0x0040954a:
    JUMP_OUT(AI_ATTACK_SEQUENCE_HIGH);

  // ---- ai_script10_then_main ------------------------------------------------------------
  case 0x0040955e:
    // The resume address lies in ai_script7_then_follow_up, at the jump to ai_fighter_main that
    // both share.
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT10_WITH_SOUND, 0x00409881u);

  // ---- ai_decide_409563: EAX = the routine to go on at when the chance fails ------
  case 0x00409563:
    // The fallback routine arrives in EAX, which the roll overwrites, so it is parked in 00524B4Ch
    // until the result is known.
    ds_write32(ENGINE_TEMP_4C, reg[EAX]);
    LEVEL_CHANCE(0x0050942Cu, 0x00409572u);
  case 0x00409572:
    if (!carry()) GOTO_ENTRY(0x00409580u);
    [[fallthrough]];
  case 0x00409574:
    KIND_TABLE(0x0050986Cu, 0x0040957Eu);
  case 0x0040957e:
    GOTO_ENTRY(reg[EAX]);
  case 0x00409580:
    GOTO_ENTRY(ds_read32(ENGINE_TEMP_4C));

  // ---- ai_reaction_409586 ------------------------------------------------------------
  case 0x00409586:
    LEVEL_CHANCE(0x00509440u, 0x00409590u);
  case 0x00409590:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00409596:
    DISTANCE(0x0040959Bu);
  case 0x0040959b:
    if (farther_than(0x59u)) GOTO_ENTRY(0x004095B4u);
    [[fallthrough]];
  case 0x004095a0:
    EBP_CALL_OUT(FIGHTER_ATTACK_SCRIPT3DH, 0x004095AFu);
  case 0x004095b4:
    GOTO_ENTRY(AI_KIND_MOVE);

  // ---- ai_reaction_4095b9 ------------------------------------------------------------
  case 0x004095b9:
    LEVEL_CHANCE(0x00509440u, 0x004095C3u);
  case 0x004095c3:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004095c9:
    // Kind 6 sleeps 0Bh (11) ticks before its attack, other kinds 6. The two paths set AX and meet
    // at the same process_sleep call.
    reg[EAX] = 6;
    CALL_OUT(OBJECT_KIND_IS, 0x004095D3u);
  case 0x004095d3:
    if (!carry()) GOTO_ENTRY(0x004095DFu);
    [[fallthrough]];
  case 0x004095d5:
    set_low16(EAX, 0x0Bu);
    GOTO_ENTRY(0x004095E4u);
  case 0x004095df:
    set_low16(EAX, 6);
    [[fallthrough]];
  case 0x004095e4:
    CALL_OUT(PROCESS_SLEEP, 0x004095EEu);
  case 0x004095ee:
    JUMP_OUT(AI_ATTACK_SEQUENCE_40803A);

  // ---- ai_reaction_4095f3 ------------------------------------------------------------
  case 0x004095f3:
    // A positive y speed means that the opponent is already falling, and then there is no
    // reaction. Rising or being at the top of the flight, speed 0, passes.
    if (static_cast<int32_t>(ds_read32(ds_read32(reg[ESI] + 0x2C) + 0x0C)) > 0) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x00409600:
    LEVEL_CHANCE(0x00509454u, 0x0040960Au);
  case 0x0040960a:
    if (!carry()) GOTO_ENTRY(0x00409621u);
    [[fallthrough]];
  case 0x00409610:
    KIND_TABLE(0x00509888u, 0x0040961Au);
  case 0x0040961a:
    GOTO_ENTRY(reg[EAX]);
  case 0x0040961c:
    GOTO_ENTRY(AI_KIND_MOVE);
  case 0x00409621:
    GOTO_ENTRY(AI_REACTION_RETURN);

  // ---- ai_goto_407f3d_b ----------------------------------------------------------------
  case 0x00409626:
    JUMP_OUT(AI_SPECIAL_MOVE_BY_KIND);

  // ---- ai_script7_action_201h, first part ----------------------------------------------
  case 0x0040962b:
    // A fighter whose action is already 302h skips script 7 and goes straight to the crouch block.
    // Afterwards it waits for the opponent to leave the 1xx group, then throws if both throw
    // questions agree and otherwise goes on to action 301h.
    guest_sub(ds_read16(reg[ESI] + 0x40), 0x302u, 2);
    if (ds_read16(reg[ESI] + 0x40) == 0x302u) GOTO_ENTRY(0x00409665u);
    [[fallthrough]];
  case 0x00409633:
    CALL_OUT(OBJECT_STOP, 0x00409638u);
  case 0x00409638:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040963Du);
  case 0x0040963d:
    ds_write32(SCRIPT_REG, 7);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040964Cu);
  case 0x0040964c:
    reg[EAX] = 2;
    reg[EBX] = 0x201u;
    EBP_CALL_OUT(SCRIPT_RUN_WITH_ACTION, 0x00409665u);
  case 0x00409665:
    EBP_CALL_OUT(FIGHTER_PLAY_CROUCH_BLOCK_SCRIPT, 0x00409674u);
  case 0x00409674:
    EBP_CALL(WAIT_WHILE_OPPONENT_ACTION_1XX, 0x00409683u);
  case 0x00409683:
    CALL_OUT(AI_THROW_DISTANCE_FOR_LEVEL, 0x00409688u);
  case 0x00409688:
    if (zero()) GOTO_ENTRY(AI_SCRIPT8_ACTION_301H);
    [[fallthrough]];
  case 0x0040968e:
    CALL_OUT(AI_THROW_CHECK, 0x00409693u);
  case 0x00409693:
    if (carry()) GOTO_ENTRY(AI_THROW);
    [[fallthrough]];
  // ---- ai_script8_action_301h (also 0040977Ah and 00409844h) --------------------
  case 0x00409699:
    GOTO_ENTRY(AI_SCRIPT8_ACTION_301H);

  // ---- ai_reaction_40969e ------------------------------------------------------------
  case 0x0040969e:
    // When the limit is reached, the distance decides: beyond 90h the fighter jumps toward the
    // opponent, up to 90h it joins the second roll. That roll chooses between script 7 and the
    // block, and both then wait for the process objects to pass.
    HISTORY_LIMIT(0x108u, 0x005098A4u, 0x004096ADu);
  case 0x004096ad:
    if (carry()) GOTO_ENTRY(0x00409701u);
    [[fallthrough]];
  case 0x004096af:
    LEVEL_CHANCE(0x00509468u, 0x004096B9u);
  case 0x004096b9:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004096bf:
    CALL_OUT(OBJECT_STOP, 0x004096C4u);
  case 0x004096c4:  // the second chance
    LEVEL_CHANCE(0x0050947Cu, 0x004096CEu);
  case 0x004096ce:
    if (carry()) GOTO_ENTRY(0x00409755u);  // the second part of ai_script7_action_201h
    [[fallthrough]];
  case 0x004096d4:
    EBP_CALL_OUT(FIGHTER_PLAY_BLOCK_SCRIPT_B, 0x004096E3u);
  case 0x004096e3:
    EBP_CALL(WAIT_UNTIL_PROCESS_OBJECTS_PASSED, 0x004096F2u);
  case 0x004096f2:
    SLEEP(0x10u, 0x004096FCu);
  case 0x00409701:
    DISTANCE(0x00409706u);
  case 0x00409706:
    if (!farther_than(0x90u)) GOTO_ENTRY(0x004096C4u);
    [[fallthrough]];
  case 0x0040970e:
    GOTO_ENTRY(AI_JUMP_TOWARD_OPPONENT);

  // ---- ai_face_then_script7: EBP call ------------------------------------------------
  case 0x00409713:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x00409718u);
  case 0x00409718:
    // Actions 30Ah, 302h and 113h take a short cut: script 7 is selected, moved to its last step
    // and stepped once, with no sleep. For other actions the script is played in full.
    reg[EAX] = ds_read16(reg[ESI] + 0x40);
    guest_sub(reg[EAX], 0x30Au, 4);
    if (reg[EAX] == 0x30Au) GOTO_ENTRY(0x00409736u);
    [[fallthrough]];
  case 0x00409723:
    guest_sub(reg[EAX], 0x302u, 4);
    if (reg[EAX] == 0x302u) GOTO_ENTRY(0x00409736u);
    [[fallthrough]];
  case 0x0040972a:
    guest_sub(reg[EAX], 0x113u, 4);
    if (reg[EAX] == 0x113u) GOTO_ENTRY(0x00409736u);
    [[fallthrough]];
  case 0x00409731:
    JUMP_OUT(FIGHTER_PLAY_SCRIPT7);  // its EBP return goes to this routine's caller
  case 0x00409736:
    ds_write32(SCRIPT_REG, 7);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00409745u);
  case 0x00409745:
    CALL_OUT(SCRIPT_SEEK_LAST, 0x0040974Au);
  case 0x0040974a:
    CALL_OUT(SCRIPT_STEP, 0x0040974Fu);
  case 0x0040974f:
    EBP_RET();

  // ---- ai_script7_action_201h, second part ------------------------------------------
  case 0x00409755:
    // After script 7 the fighter waits eight ticks and then until the process objects have passed,
    // and comes out of it with action 301h.
    EBP_CALL(AI_FACE_THEN_SCRIPT7, 0x00409761u);
  case 0x00409761:
    SLEEP(8, 0x0040976Bu);
  case 0x0040976b:
    EBP_CALL(WAIT_UNTIL_PROCESS_OBJECTS_PASSED, 0x0040977Au);
  case 0x0040977a:
    GOTO_ENTRY(AI_SCRIPT8_ACTION_301H);

  // ---- ai_reaction_40977f ------------------------------------------------------------
  case 0x0040977f:
    DISTANCE(0x00409784u);
  case 0x00409784:
    if (farther_than(0x59u)) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x0040978d:
    HISTORY_LIMIT(0x105u, 0x005098C4u, 0x0040979Cu);
  case 0x0040979c:
    if (carry()) GOTO_ENTRY(AI_SCRIPT25H_FOLLOW_UP);
    [[fallthrough]];
  case 0x004097a2:
    LEVEL_CHANCE(0x00509490u, 0x004097ACu);
  case 0x004097ac:
    if (!carry()) GOTO_ENTRY(AI_REACTION_RETURN);
    [[fallthrough]];
  case 0x004097b2:
    reg[EAX] = 3;
    CALL_OUT(RANDOM_RANGE, 0x004097BCu);
  case 0x004097bc:
    // The draw from a range of 3 is made zero-based to index the table. The table has three
    // dwords, since the limit table for code 105h begins 0Ch bytes after it at 005098C4h, so the
    // index has to be 0, 1 or 2.
    reg[EAX] = guest_sub(reg[EAX], 1, 4);
    GOTO_ENTRY(ds_read32(THREE_ROUTINES + reg[EAX] * 4));

  // ---- ai_script7_then_follow_up -------------------------------------------------------
  case 0x004097c6:
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT7, 0x004097D5u);
  case 0x004097d5:
    EBP_CALL(WAIT_WHILE_OPPONENT_ACTION_1XX, 0x004097E4u);
  case 0x004097e4:
    // For 20 ticks after the opponent's attack the fighter only sleeps and checks for new actions.
    // A declined reaction restores aux_reg_5c, so the count goes on.
    ds_write32(AUX_REG_5C, 20);
    [[fallthrough]];
  case 0x004097ee:
    SLEEP(1, 0x004097F8u);
  case 0x004097f8:
    CALL_ENTRY(AI_REACTION_DISPATCH, 0x004097FDu);
  case 0x004097fd:
    if (dec_mem32(AUX_REG_5C) != 0) GOTO_ENTRY(0x004097EEu);
    [[fallthrough]];
  case 0x00409805:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x0040980Au);
  case 0x0040980a:
    guest_sub(reg[ECX], 0x59u, 4);
    if (reg[ECX] > 0x59u) GOTO_ENTRY(AI_SCRIPT8_ACTION_301H);
    [[fallthrough]];
  case 0x0040980f:
    // Waits again, for up to 80h ticks, while a nearby opponent is attacking. What is left in
    // aux_reg_5c afterwards tells how the wait ended: 0 means that time ran out and leads to the
    // crouch attack, anything else to a roll between script 10 and action 301h.
    ds_write32(AUX_REG_5C, 0x80u);
    EBP_CALL(WAIT_TICKS_WHILE_OPPONENT_ACTION_1XX, 0x00409828u);
  case 0x00409828:
    guest_sub(ds_read32(AUX_REG_5C), 0, 4);
    if (ds_read32(AUX_REG_5C) == 0) GOTO_ENTRY(0x00409276u);  // the jump to ai_crouch_attack_sequence
    [[fallthrough]];
  case 0x00409838:
    reg[EAX] = FOLLOW_UP_CHANCE_TABLE;
    CALL_ENTRY(RANDOM_CHANCE_BY_LEVEL, 0x00409842u);
  case 0x00409842:
    if (carry()) GOTO_ENTRY(0x00409872u);
    [[fallthrough]];
  case 0x00409844:  // ai_script8_action_301h
    // The action word is set before the script starts, so the opponent's side can see 301h from
    // the first tick. The script runs with reaction checks, so it can be interrupted.
    ds_write16(reg[ESI] + 0x40, 0x301u);
    ds_write32(SCRIPT_REG, 8);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00409859u);
  case 0x00409859:
    reg[EAX] = 2;
    EBP_CALL_OUT(AI_SCRIPT_RUN_WITH_REACTIONS, 0x0040986Du);
  case 0x0040986d:
    JUMP_OUT(AI_FIGHTER_MAIN);
  case 0x00409872:  // ai_script10_then_main
    EBP_CALL_OUT(FIGHTER_PLAY_SCRIPT10_WITH_SOUND, 0x00409881u);
  case 0x00409881:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_4078e0_then_idle --------------------------------------------------------------
  case 0x00409886:
    // No script is selected here: the one already in place is run, so whoever comes here must have
    // chosen it.
    reg[EAX] = 4;
    EBP_CALL_OUT(AI_SCRIPT_RUN_WITH_REACTIONS, 0x0040989Au);
  case 0x0040989a:
    JUMP_OUT(FIGHTER_IDLE);

  // ---- ai_play_script_with_reactions ----------------------------------------------------
  case 0x0040989f:
    // Clearing the remembered word makes the opponent's present action count as new on the first
    // pass of the loop, even if it was answered before.
    ds_write16(reg[ESI] + 0x66, 0);
    reg[EAX] = 4;
    CALL_OUT(SCRIPT_SET_DELAY, 0x004098AFu);
  case 0x004098af:
    CALL_OUT(SCRIPT_TICK, 0x004098B4u);
  case 0x004098b4:
    SLEEP(1, 0x004098BEu);
  case 0x004098be:
    // The script register points at the script's data, and a zero dword there marks the end. The
    // test follows the sleep, so the last step is shown for a tick before the script is closed.
    reg[EDX] = ds_read32(SCRIPT_REG);
    guest_sub(ds_read32(reg[EDX]), 0, 4);
    if (ds_read32(reg[EDX]) == 0) GOTO_ENTRY(0x004098E3u);
    [[fallthrough]];
  case 0x004098ca:
    CALL_ENTRY(AI_REACTION_DISPATCH, 0x004098CFu);
  case 0x004098cf:
    // Bit 20h at +54h of the fighter's own record turns the marking off. Otherwise it is applied
    // on each pass, because the dispatcher restores the normal palette before it leaves for a
    // reaction, and a declined reaction comes back to this point.
    guest_logic(ds_read8(reg[ESI] + 0x54) & 0x20u, 1);
    if (ds_read8(reg[ESI] + 0x54) & 0x20u) GOTO_ENTRY(0x004098E1u);
    [[fallthrough]];
  case 0x004098d7:
    reg[EAX] = MARKED_PALETTE;
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE_MARKED, 0x004098E1u);
  case 0x004098e1:
    GOTO_ENTRY(0x004098AFu);
  case 0x004098e3:
    // On the regular way out the palette is restored here, since no dispatch does it. Script 0 is
    // then selected and stepped once before the fighter goes idle.
    CALL_OUT(RESTORE_KIND_PALETTE, 0x004098E8u);
  case 0x004098e8:
    ds_write32(SCRIPT_REG, 0);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x004098F7u);
  case 0x004098f7:
    CALL_OUT(SCRIPT_STEP, 0x004098FCu);
  case 0x004098fc:
    JUMP_OUT(FIGHTER_IDLE);

  // ---- ai_jump_toward_opponent ----------------------------------------------------------
  case 0x00409901:
    CALL_OUT(OBJECT_STOP, 0x00409906u);
  case 0x00409906:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x0040990Bu);
  case 0x0040990b:
    // The facing is settled by the call above, so the mirror bit gives the direction of the jump:
    // script 0Fh when not mirrored, 0Eh when mirrored.
    ds_write32(SCRIPT_REG, 0x0F);
    guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 2);
    if (!(ds_read16(reg[EDI] + 0x1C) & 0x10u)) GOTO_ENTRY(0x00409927u);
    [[fallthrough]];
  case 0x0040991d:
    ds_write32(SCRIPT_REG, 0x0E);
    [[fallthrough]];
  case 0x00409927:
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040992Cu);
  case 0x0040992c:
    reg[EAX] = 0x10;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x00409936u);
  case 0x00409936:
    // -3.2 in 16.16, handed to a routine that sets a speed away from the opponent. The negative
    // sign turns it into a speed toward the opponent.
    reg[EAX] = 0xFFFCCCCDu;
    CALL_OUT(SET_WALK_VELOCITY_AWAY, 0x00409940u);
  case 0x00409940:
    reg[EAX] = 3;
    ds_write32(AUX_REG_58, 0x6400u);
    reg[EBX] = 0xFFF83000u;
    // object_fall_loop gets its per-tick check through this cell. If the opponent comes within 66h
    // the check ends the flight with an attack, and the script selected below is not reached.
    ds_write32(ENGINE_TEMP_4C, AI_ABORT_WHEN_NEAR_66H);
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0040996Du);
  case 0x0040996d:
    ds_write32(SCRIPT_REG, 0x29u);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040997Cu);
  case 0x0040997c:
    reg[EAX] = 0x19;
    CALL_OUT(SOUND_EFFECT, 0x00409986u);
  case 0x00409986:
    reg[EAX] = 3;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040999Au);
  case 0x0040999a:
    JUMP_OUT(AI_FIGHTER_MAIN);

  // ---- ai_abort_when_near_66h: per-tick check of that jump -----------------------
  case 0x0040999f:
    CALL_OUT(OPPONENT_DISTANCE_X, 0x004099A4u);
  case 0x004099a4:
    // Unlike the check of the straight jump, this one makes no exception for the opponent's
    // action: distance alone decides. After the attack it goes to fighter_idle and not to
    // ai_fighter_main.
    guest_sub(reg[ECX], 0x66u, 4);
    if (reg[ECX] > 0x66u) GOTO_ENTRY(0x004099C5u);
    [[fallthrough]];
  case 0x004099a9:
    reg[EAX] = guest_pop32();
    reg[EAX] = guest_pop32();
    reg[EBP] = reg[ESI] + 0xACu;
    EBP_CALL_OUT(FIGHTER_ATTACK_SCRIPT28H, 0x004099C0u);
  case 0x004099c0:
    JUMP_OUT(FIGHTER_IDLE);
  case 0x004099c5:
    GUEST_RET(0);

  // ---- random_chance_by_level: EAX = table of ten per-mille words ----------------
  case 0x004099c6:
    // Levels up to 9 use their own word, and higher ones use word 5. Level 3 reads the word at +6
    // of the table, level 12 the word at +0Ah. The comparison is signed.
    reg[EBX] = ds_read32(LEVEL_INDEX);
    guest_sub(reg[EBX], 9, 4);
    if (static_cast<int32_t>(reg[EBX]) <= 9) GOTO_ENTRY(0x004099D6u);
    [[fallthrough]];
  case 0x004099d1:
    reg[EBX] = 5;
    [[fallthrough]];
  case 0x004099d6:
    // The word becomes the argument of random_chance, which is entered by a jump, so its carry
    // goes directly to the caller of this routine.
    reg[EAX] = static_cast<uint32_t>(sx16(ds_read16(reg[EAX] + reg[EBX] * 2)));
    JUMP_OUT(RANDOM_CHANCE);

  // ---- wait_while_opponent_action_1xx: EBP call ------------------------------------
  case 0x004099df:
    // Sleeps before the first test, so at least one tick passes even if the opponent is not
    // attacking. The fighter is turned to the opponent on each tick. There is no time limit here;
    // the variant below has one.
    SLEEP(1, 0x004099E9u);
  case 0x004099e9:
    CALL_OUT(OBJECT_CHAIN_FACE_OPPONENT, 0x004099EEu);
  case 0x004099ee:
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x004099F3u);
  case 0x004099f3:
    if (action_group_1xx()) GOTO_ENTRY(0x004099DFu);
    [[fallthrough]];
  case 0x00409a01:
    EBP_RET();

  // ---- wait_ticks_while_opponent_action_1xx: EBP call, aux_reg_5c = ticks -----
  case 0x00409a07:
    SLEEP(1, 0x00409A11u);
  case 0x00409a11:
    // The count is tested before the opponent's action, so aux_reg_5c is 0 on return exactly when
    // the time ran out. An opponent who is not attacking ends the wait after one tick with the
    // rest of the count still in place, and ai_script7_then_follow_up depends on that difference.
    if (dec_mem32(AUX_REG_5C) == 0) GOTO_ENTRY(0x00409A2Cu);
    [[fallthrough]];
  case 0x00409a19:
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x00409A1Eu);
  case 0x00409a1e:
    if (action_group_1xx()) GOTO_ENTRY(0x00409A07u);
    [[fallthrough]];
  case 0x00409a2c:
    EBP_RET();

  // ---- wait_while_processes_2002_200d_2012: EBP call, aux_reg_58 = ticks ------
  case 0x00409a32:
    // The decrement comes before the sleep, so a count of n allows at most n - 1 sleeps: 3 gives
    // two, and 1 returns at once.
    if (dec_mem32(AUX_REG_58) == 0) GOTO_ENTRY(0x00409A4Bu);
    [[fallthrough]];
  case 0x00409a3a:
    SLEEP(1, 0x00409A44u);
  case 0x00409a44:
    CALL_ENTRY(FIND_PROCESS_2002_200D_2012, 0x00409A49u);
  case 0x00409a49:
    if (!zero()) GOTO_ENTRY(0x00409A32u);
    [[fallthrough]];
  case 0x00409a4b:
    EBP_RET();

  // ---- find_process_2002_200d_2012: EAX = the first found, ZF = none -----------
  case 0x00409a51:
    // The order of the three searches is an order of precedence: a process 2002h hides a 200Dh or
    // 2012h that exists at the same time.
    reg[EAX] = 0x2002u;
    CALL_ENTRY(PROCESS_FIND_EXACT, 0x00409A5Bu);
  case 0x00409a5b:
    if (!zero()) GOTO_ENTRY(0x00409A73u);
    [[fallthrough]];
  case 0x00409a5d:
    reg[EAX] = 0x200Du;
    CALL_ENTRY(PROCESS_FIND_EXACT, 0x00409A67u);
  case 0x00409a67:
    if (!zero()) GOTO_ENTRY(0x00409A73u);
    [[fallthrough]];
  case 0x00409a69:
    reg[EAX] = 0x2012u;
    // The last search resumes at the return itself, so its ZF and EAX become the answer of the
    // whole routine.
    CALL_ENTRY(PROCESS_FIND_EXACT, 0x00409A73u);
  case 0x00409a73:
    GUEST_RET(0);

  // ---- process_find_exact: AX = process id ------------------------------------------
  case 0x00409a74:
    reg[EBX] = 0xFFFFu;
    JUMP_OUT(PROCESS_FIND);

  // ---- wait_until_process_objects_passed: EBP call ---------------------------------
  case 0x00409a7e:
    // Ends when no such process is left, or when the object of the first one found has passed. The
    // search is repeated after each sleep, because the process may have ended in the meantime.
    // process_object_passed overwrites aux_reg_5c, so a caller cannot keep a count there over this
    // wait.
    SLEEP(1, 0x00409A88u);
  case 0x00409a88:
    reg[EAX] = 0x2002u;
    CALL_ENTRY(PROCESS_FIND_EXACT, 0x00409A92u);
  case 0x00409a92:
    if (!zero()) GOTO_ENTRY(0x00409AB2u);
    [[fallthrough]];
  case 0x00409a94:
    reg[EAX] = 0x200Du;
    CALL_ENTRY(PROCESS_FIND_EXACT, 0x00409A9Eu);
  case 0x00409a9e:
    if (!zero()) GOTO_ENTRY(0x00409AB2u);
    [[fallthrough]];
  case 0x00409aa0:
    reg[EAX] = 0x2012u;
    CALL_ENTRY(PROCESS_FIND_EXACT, 0x00409AAAu);
  case 0x00409aaa:
    if (!zero()) GOTO_ENTRY(0x00409AB2u);
    [[fallthrough]];
  case 0x00409aac:
    EBP_RET();
  case 0x00409ab2:
    CALL_ENTRY(PROCESS_OBJECT_PASSED, 0x00409AB7u);
  case 0x00409ab7:
    if (!carry()) GOTO_ENTRY(0x00409A7Eu);
    [[fallthrough]];
  case 0x00409ab9:
    EBP_RET();

  // ---- process_object_passed: EAX = a ProcessRecord; CF = 1 when its object has
  // passed this fighter's anchor by 76 pixels in its direction of travel. Edges
  // and anchors are signed: an object far off the left of the stage has passed.
  case 0x00409abf:
    // Takes the object of the process from +18h. It waits in aux_reg_5c because EAX does not have
    // to survive the anchor call, which returns this fighter's x in ECX.
    ds_write32(AUX_REG_5C, ds_read32(reg[EAX] + 0x18));
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00409ACDu);
  case 0x00409acd:
    reg[EAX] = ds_read32(AUX_REG_5C);
    guest_sub(ds_read32(reg[EAX] + 0x08), 0, 4);
    // The sign of the object's x speed selects the edge to measure. Speed 0 is treated like a
    // movement to the right.
    if (static_cast<int32_t>(ds_read32(reg[EAX] + 0x08)) < 0) GOTO_ENTRY(0x00409AFCu);
    [[fallthrough]];
  case 0x00409adc:
    ds_write32(ENGINE_TEMP_44, reg[ECX]);
    guest_push32(reg[EDI]);
    // object_chain_right works on the object in EDI, so the register is lent to the other object
    // and restored right after the call. The rest of the unit relies on EDI being the fighter's
    // own object.
    reg[EDI] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_RIGHT, 0x00409AEEu);
  case 0x00409aee:
    reg[EDI] = guest_pop32();
    // Moving right, the object has passed when its edge minus 4Ch is at or beyond the fighter.
    // With the fighter at 200, an edge at 276 answers yes and one at 275 answers no.
    reg[ECX] = guest_sub(reg[ECX], 0x4Cu, 4);
    guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_44), 4);
    if (static_cast<int32_t>(reg[ECX]) < static_cast<int32_t>(ds_read32(ENGINE_TEMP_44))) GOTO_ENTRY(0x00409B1Au);
    [[fallthrough]];
  case 0x00409afa:
    set_carry(1);
    GUEST_RET(0);
  case 0x00409afc:
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_LEFT, 0x00409B08u);
  case 0x00409b08:
    reg[EDI] = guest_pop32();
    // The mirror case, moving left: the edge in 00524B40h plus 4Ch is compared with the fighter's
    // x, still in ECX. With the fighter at 200, an edge at 124 answers yes and one at 125 no.
    ds_write32(ENGINE_TEMP_40, guest_add(ds_read32(ENGINE_TEMP_40), 0x4Cu, 4));
    guest_sub(reg[ECX], ds_read32(ENGINE_TEMP_40), 4);
    if (static_cast<int32_t>(reg[ECX]) < static_cast<int32_t>(ds_read32(ENGINE_TEMP_40))) GOTO_ENTRY(0x00409B1Au);
    [[fallthrough]];
  case 0x00409b18:
    set_carry(1);
    GUEST_RET(0);
  case 0x00409b1a:
    set_carry(0);
    [[fallthrough]];
  case 0x00409b1c:
    GUEST_RET(0);

  // ---- fighter_reset_state ------------------------------------------------------------
  case 0x00409b1e:
    CALL_OUT(PROCESS_RESET_POSE, 0x00409B23u);
  case 0x00409b23:
    // Forgets the last action reacted to, so after a reset the opponent's present action is
    // treated as new.
    ds_write16(reg[ESI] + 0x66, 0);
    GUEST_RET(0);

  // ---- opponent_action_word: EAX = opponent record, EBX = its action word ------
  case 0x00409b2a:
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    // The word is zero-extended, so EBX can be compared in 32 bits and split into group and low
    // byte. Callers may also use the ZF, which is set for action 0. EAX is overwritten, so a value
    // held there has to be saved before the call.
    reg[EBX] = guest_logic(ds_read16(reg[EAX] + 0x40), 4);
    GUEST_RET(0);

  // ---- opponent_moving_toward: CF = 1 when its x speed points at this fighter --
  case 0x00409b5e:
    // object_left_of_opponent is asked about this fighter. An opponent moving right comes closer
    // when the fighter is not on its left, one moving left when the fighter is. Hence the two
    // branches read the same carry in opposite ways. Speed 0 answers no.
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    guest_sub(ds_read32(reg[EAX] + 0x08), 0, 4);
    if (static_cast<int32_t>(ds_read32(reg[EAX] + 0x08)) > 0) GOTO_ENTRY(0x00409B72u);
    [[fallthrough]];
  case 0x00409b67:
    if (ds_read32(reg[EAX] + 0x08) == 0) GOTO_ENTRY(0x00409B70u);
    [[fallthrough]];
  case 0x00409b69:
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x00409B6Eu);
  case 0x00409b6e:
    if (carry()) GOTO_ENTRY(0x00409B79u);
    [[fallthrough]];
  case 0x00409b70:
    set_carry(0);
    GUEST_RET(0);
  case 0x00409b72:
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x00409B77u);
  case 0x00409b77:
    if (carry()) GOTO_ENTRY(0x00409B70u);
    [[fallthrough]];
  case 0x00409b79:
    set_carry(1);
    GUEST_RET(0);

  // ---- opponent_action_in_113_302_201: its tail is the first code of unit 7 ----
  case 0x00409b7b:
    CALL_ENTRY(OPPONENT_ACTION_WORD, 0x00409B80u);
  case 0x00409b80:
    // 113h is settled here; the other two codes are left to the tail, which still needs the word
    // in EBX. Both targets return with the carry to the caller of this routine.
    guest_sub(reg[EBX], 0x113u, 4);
    if (reg[EBX] == 0x113u) JUMP_OUT(OPPONENT_ACTION_CHECK_YES);
    JUMP_OUT(OPPONENT_ACTION_CHECK_TAIL);
TRANSLATED_UNIT_END
