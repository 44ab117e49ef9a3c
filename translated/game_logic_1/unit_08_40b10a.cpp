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
// The start button handlers (by game state, then by the player's state)
// and join_in, which makes the pressing process the match process (id
// 7000h). The match flow of that process: match_start, the fight-scene
// set-up, the round timer (99 down to 00, three-tick sleeps), the time-over
// sequence and round_end; then the next-round path, the finish phase with
// its waits, match_decided (EBP stack emptied), the score-table offer and
// special_opponent_sequence, which goes on in unit 9 (a missing process 1002h
// is simply not restarted). The counter-triggered fighter appearance
// (bonus_appearance_check and its process 201Eh) and end_process.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Guest data ---------------------------------------------------------------
constexpr uint32_t HIT_SCORE_VALUE = ENGINE_TEMP_64;
constexpr uint32_t HIT_LOW_BLOCK = ENGINE_TEMP_68;
constexpr uint32_t HIT_WAS_BLOCKED = ENGINE_TEMP_6C;
// Two dwords per side: the address of the side's damage counter, then the address of its limit.
// apply_damage_to_side steps through it by side * 8, so side 1 uses the pair at +8 and +0Ch. The
// next table starts 16 bytes on, so a side above 1 would read descriptor pointers as counter
// addresses.
constexpr uint32_t DAMAGE_TABLE = 0x005099D8u;
// Indexed by the kind at [object+48h]. An entry points to that kind's own list of descriptor
// addresses, which kind_attack_descriptor then indexes by attack number. The mode routine table
// starts 24h bytes further on, which leaves room for nine kinds, 0 to 8.
constexpr uint32_t KIND_DESCRIPTOR_TABLES = 0x005099E8u;
constexpr uint32_t MODE_ROUTINES = 0x00509A0Cu;
// Indexed by the low byte of an attack's reaction word; the hit table below is indexed by the high
// byte. The two tables lie 20h bytes apart, so a block index above 7 would land in the hit table.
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

// ---- Guest data of the start handlers and the match flow -------------------------
constexpr uint32_t SAVED_STATE_1 = ENGINE_TEMP_64;  // player states kept across the reset
// These two temporaries are also HIT_SCORE_VALUE and HIT_LOW_BLOCK of the hit test. Here they
// carry data just from the moment before the NEW_GAME_RESET call to the moment after it, so that
// routine has to leave both alone.
constexpr uint32_t SAVED_STATE_2 = ENGINE_TEMP_68;
// The same register carries other things in other flows: the descriptor number during an attack,
// the ticks left in the finish phase, a process record in start_new_game. The timer digits are
// therefore valid only inside round_fight, and what shows them is the pair of bytes it writes to
// ROUND_TIMER_TENS and ROUND_TIMER_UNITS.
constexpr uint32_t TIMER_TENS = AUX_REG_5C;         // while the timer runs
constexpr uint32_t TIMER_ONES = AUX_REG_58;
constexpr uint32_t START_HANDLERS = 0x00509A18u;               // by game_state
constexpr uint32_t START_HANDLERS_BY_PLAYER_STATE = 0x00509AE0u;
constexpr uint32_t SCENE_SOUNDS = 0x00509B70u;                 // by scene sound index
constexpr uint32_t BONUS_TEXTS = 0x00509C84u;                  // texts 1 to 9 follow
constexpr uint32_t MATCH_PROCESS_ID = 0x7000u;
// Offset in a process record at which EBP stands when nothing is pushed. Setting EBP to record +
// ACh throws away the pending EBP returns at once, which is how the finish phase and match_decided
// recover after being jumped to from inside a wait.
constexpr uint32_t PROCESS_DATA_STACK = 0xACu;                 // the empty EBP stack of a record

// ---- Routines of this unit reached from the code above them ---------------------------
constexpr uint32_t START_PRESSED_DISPATCH = 0x0040BB4Au;
constexpr uint32_t JOIN_IN = 0x0040BD7Eu;
constexpr uint32_t MATCH_START = 0x0040BDD5u;
constexpr uint32_t MATCH_NEXT_OPPONENT = 0x0040BDE6u;
constexpr uint32_t FIGHT_SCENE_START = 0x0040BE27u;
constexpr uint32_t ROUND_FIGHT = 0x0040BEFEu;
constexpr uint32_t ROUND_TIME_OVER = 0x0040BFD1u;
constexpr uint32_t ROUND_END = 0x0040C054u;
constexpr uint32_t MATCH_DECIDED = 0x0040C194u;
constexpr uint32_t NEXT_ROUND_AFTER_WIN = 0x0040C2AFu;
constexpr uint32_t ROUND_DRAW = 0x0040C302u;
constexpr uint32_t WAIT_TICKS_UNLESS_ROUND_OVER = 0x0040C30Eu;
constexpr uint32_t BONUS_APPEARANCE_CHECK = 0x0040C340u;
constexpr uint32_t BONUS_FIGHTER_APPEARANCE = 0x0040C392u;
constexpr uint32_t END_PROCESS = 0x0040C4FBu;
constexpr uint32_t SINGLE_PLAYER_NEXT_BYTE = 0x0040C500u;
constexpr uint32_t ENTER_SCORE_TABLE_IF_QUALIFIED = 0x0040C51Au;
constexpr uint32_t FINISH_PHASE_ALLOWED = 0x0040C5C3u;
constexpr uint32_t SCORE_DIGITS_VALUE = 0x0040C604u;
constexpr uint32_t SPECIAL_OPPONENT_SEQUENCE = 0x0040C656u;

// ---- Routines of other units that the match flow reaches ---------------------------
constexpr uint32_t STOP_PLAYING_SAMPLES = 0x00400178u;
constexpr uint32_t FLUSH_LEVEL_BANKS = 0x00400818u;
constexpr uint32_t CLEAR_LAYER_STATE = 0x004053B7u;
constexpr uint32_t READ_COUNTER = 0x0040548Fu;
constexpr uint32_t INCREMENT_COUNTER = 0x004054B4u;
constexpr uint32_t CLEAR_COUNTER = 0x004054C1u;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t FIGHTER_OBJECT_CREATE = 0x00409F53u;
constexpr uint32_t STORE_GROUND_Y = 0x0040A7D7u;
constexpr uint32_t NEXT_OPPONENT_ENTER = 0x0040C6F5u;
constexpr uint32_t START_STAGE_MUSIC = 0x0040C7F7u;
constexpr uint32_t CREATE_FIGHTER_PROCESSES = 0x0040C810u;
constexpr uint32_t ROUND_OVER_PLAYERS_CHECK = 0x0040C86Eu;
constexpr uint32_t PENDING_FIGHTER_ENTER = 0x0040C895u;
constexpr uint32_t PLAYERS_IN_GAME = 0x0040C9DEu;
constexpr uint32_t FINAL_VICTORY_FLOW = 0x0040CA2Eu;
constexpr uint32_t GAME_OVER_TO_ATTRACT = 0x0040CB9Eu;
constexpr uint32_t ANNOUNCE_PICTURES = 0x0040CDA1u;
constexpr uint32_t SCENE_START_INDEXED = 0x0040CF63u;
constexpr uint32_t PLAYER_MARGIN_AT = 0x0040CFB1u;
constexpr uint32_t CONTINUE_COUNTDOWN = 0x0040CFC0u;
constexpr uint32_t DROP_OUT_PLAYERS = 0x0040D25Fu;
constexpr uint32_t ROUND_END_FLOW = 0x0040D2A2u;
constexpr uint32_t NEW_GAME_RESET = 0x0040D7CCu;
constexpr uint32_t LEVEL_FROM_DIFFICULTY = 0x0040D885u;
constexpr uint32_t ROUND_START_RESET = 0x0040D911u;
constexpr uint32_t PROGRESS_AFTER_MATCH = 0x0040DB86u;
constexpr uint32_t NEXT_OPPONENT_PICK = 0x0040DD4Cu;
constexpr uint32_t END_PROCESS_IN_ATTRACT = 0x0040E25Cu;
constexpr uint32_t PROGRESSION_RESET = 0x0040E291u;
constexpr uint32_t CREDIT_AVAILABLE = 0x0040ED3Au;
constexpr uint32_t USE_CREDIT = 0x0040ED84u;
constexpr uint32_t SCORE_NAME_ENTRY = 0x0041548Cu;
constexpr uint32_t SCORE_TABLE_QUALIFIES = 0x00416029u;
constexpr uint32_t ROUND_START_FLOW = 0x004168AFu;
constexpr uint32_t JOIN_WHILE_JOINING = 0x00417348u;
constexpr uint32_t PRE_MATCH_FLOW = 0x004173A7u;
constexpr uint32_t BUILD_OBJECTS_INTO_C = 0x00418CBFu;
constexpr uint32_t SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t COMPARE_EAX_EDX = 0x004191E7u;
constexpr uint32_t OBJECT_CREATE_50F1BC = 0x004191EEu;
constexpr uint32_t OBJECT_SET_XY = 0x0041920Au;
constexpr uint32_t DELETE_TAG_3001 = 0x00419216u;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE = 0x00419435u;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t OBJECT_CHAIN_ALIGN_THEN_SCREEN_X = 0x004196FCu;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t DISPLAY_RESET = 0x00419C44u;
constexpr uint32_t RESET_ROUND_PALETTES = 0x00419CF5u;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t KILL_TRANSIENT_PROCESSES = 0x00419D0Eu;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_KILL = 0x0041D626u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t CLEAR_ALL_SCREENS = 0x00427397u;
constexpr uint32_t FADE_PALETTES_512328 = 0x00427449u;
constexpr uint32_t FADE_PALETTES_51232C = 0x0042745Bu;
constexpr uint32_t BACKDROP_FADE_PROCESS = 0x004275F2u;
constexpr uint32_t FORGET_LOADED_SOUNDS = 0x00427ABCu;

// ---- Operands -----------------------------------------------------------------
inline uint32_t sx16(uint16_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value))); }
inline int16_t s16(uint32_t value) { return static_cast<int16_t>(value); }
inline uint32_t sx8(uint8_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(value))); }
// ZF of the last flag-setting instruction (compare_eax_edx answers in it).
inline bool zero_flag() { return (unit_materialize_eflags() & 0x40u) != 0; }

}  // namespace

// Leaves the unit by handing the target address back to whoever runs it. No return address is
// pushed, so the target goes on in place of the current routine and later returns to that
// routine's own caller.
#define JUMP_OUT(target) return (target)

// One large switch over guest addresses. A call leaves the switch and names the case at which to
// resume, so code after a call sits under its own label and C++ locals can't live across it. What
// must survive goes in the guest registers, the temporaries, the guest stack or the EBP stack.
// Within this unit, values kept over a PROCESS_SLEEP are not left on the guest stack.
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
    // Only the low byte is the code. The rest of the entry is left as it was in both the test and
    // the replacement, so an entry of 00020005h becomes 00020006h and a caller still finds its
    // upper bytes.
    guest_sub(reg[EAX], 5, 1);
    if ((reg[EAX] & 0xFFu) != 5) GOTO_ENTRY(0x0040B134u);
    [[fallthrough]];
  case 0x0040b129:
    // The direction test answers in CF but also overwrites EAX with the direction bits, so the
    // entry is saved around it. The pop comes before the carry is looked at, which works because a
    // pop leaves the flags alone.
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
    // The choice runs on bit 1000h of the process flags (the second control scheme) and the held
    // direction. Normal scheme: away gives script 36h, otherwise 26h. Second scheme: toward gives
    // 3Dh, away with down gives 25h, away alone 36h, neither 26h. The toward test is skipped in
    // the normal scheme, and the flag test has then already cleared CF, so the next case can test
    // the carry on both paths.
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
    // These are the addresses of the two hook variables, not their contents. run_player_hook picks
    // one by player and only then reads it, so a hook of 0 simply returns here and the button
    // routine goes on.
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
    // Inputs of fighter_prepare_and_play: EAX the ticks per image, EBX the action word, SCRIPT_REG
    // the script, AUX_REG_58 how many times to test for a hit, AUX_REG_5C the descriptor number.
    // With a count of 1 this attack gets a single test, made once its images have been played.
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
    // After contact the last image is held for 10 more ticks before the recovery starts. A miss
    // skips the hold. CF is also set for a blocked hit, so a block costs the attacker the same
    // pause.
    reg[EAX] = 0x0A;
    CALL_OUT(PROCESS_SLEEP, 0x0040B20Eu);
  case 0x0040b20e:
    reg[EAX] = 5;
    JUMP_OUT(FIGHTER_PLAY_SCRIPT_ACTION0);

  // ---- fighter_attack_script26h: action 103h, descriptor 5 --------------------------------
  case 0x0040b218:
    // Sets only what differs from script 3Dh and joins it at 0040B282h, where speed, test count,
    // hold and recovery are shared. A change to the shared tail changes both attacks.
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
    // Two ticks per image, then up to four hit tests one tick apart. If nothing connects the count
    // runs 4, 3, 2, 1, 0 with a sleep after each test, so a miss costs four ticks before recovery.
    // A connection ends the tests at once and adds a hold of 18 ticks instead.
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
    // Action word 0 for the recovery images, so the fighter no longer counts as attacking while
    // they play. Script 25h needs another word and therefore enters one step later with EBX
    // already set to 600h.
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
    // Kind 8 is sorted out before anything is started, because against it this attack runs on a
    // separate path that never reaches attack_check_hit and so can do no damage.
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
    // A plain register load leaves the flags alone, so the hit answer is still in CF for the test
    // that follows. A miss keeps these 5 ticks per recovery image; a hit holds for 8 ticks and
    // then also recovers at 8 per image.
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
    // Joins the common recovery with 6 ticks per image. The jump goes past the carry test on
    // purpose: no hit test has run on this path, so CF means nothing here.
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
    // The action word is stored directly because this attack does not go through
    // fighter_prepare_and_play. It has to be in place before the loop starts, since on contact
    // attack_check_hit copies it into the victim's process.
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
    // CF = 1 means the attack connected. The fighter is then stopped in the air, held for 8 ticks
    // and dropped from rest with action 304h. Without contact all of that is skipped and script
    // 29h follows directly.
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
  // Both ways meet here: the return from the fall after a hit, and the jump taken when the attack
  // did not connect. Either way script 29h is selected and played with action 304h.
  case 0x0040b443:
  case 0x0040b451:
    ds_write32(SCRIPT_REG, 0x29);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040B460u);
  case 0x0040b460:
    reg[EAX] = 3;
    reg[EBX] = 0x304u;
    // Jumped to rather than called, so the script routine's return through the EBP stack goes
    // straight to the caller of this attack, which then continues in the input loop.
    JUMP_OUT(SCRIPT_RUN_THEN_CLEAR_ACTION);

  // ---- attack_button_script27h: an airborne attack, action 10Ch ----------------------------
  case 0x0040b46f:
    CALL_ENTRY(PLAYER_SET_MOVE_TABLE_A, 0x0040B474u);
  case 0x0040b474:
    // Runs the same course as script 28h but is the button routine itself, not something it calls.
    // It therefore ends by jumping to fighter_idle instead of returning, and it does not switch
    // the action word to 304h for the drop after a hit.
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
    // The count is lowered before the button is looked at, so the hold ends when it reaches 0 even
    // with the button still down. For the same reason a quick tap still gives one tick of the
    // hold: sleep, script tick and count all come before the first button test.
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
    // These three values are put back at both exits. fighter_prepare_and_play calls this test in a
    // loop and keeps its remaining test count in AUX_REG_58 and its descriptor number in
    // AUX_REG_5C, while the code below uses both registers for damage and reaction.
    guest_push32(reg[EAX]);
    guest_push32(ds_read32(AUX_REG_58));
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(HIT_WAS_BLOCKED, 0);
    const uint32_t descriptor = reg[EAX];
    // The descriptor starts with four signed words: x, y, width and height of the attack box,
    // relative to the attacker's anchor and written for an unmirrored fighter. The reaction,
    // damage, score and flags fields follow.
    reg[EBX] = sx16(ds_read16(descriptor + 0x00));            // x offset
    ds_write32(ENGINE_TEMP_40, sx16(ds_read16(descriptor + 0x02)));  // y offset
    reg[ECX] = sx16(ds_read16(descriptor + 0x04));            // width
    ds_write32(ENGINE_TEMP_44, sx16(ds_read16(descriptor + 0x06)));  // height
    // The reaction and damage words each hold two cases, the high byte for a clean hit and the low
    // byte for a block. A reaction word of 0302h means hit routine 3 or block routine 2; a damage
    // word of 0C04h means 12 on a hit or 4 on a block.
    ds_write32(AUX_REG_5C, ds_read16(descriptor + 0x08));            // reaction word
    ds_write32(ENGINE_TEMP_50, ds_read16(descriptor + 0x0A));        // damage word
    ds_write32(HIT_SCORE_VALUE, ds_read32(descriptor + 0x0C));
    // Parked on the EBP stack because the temporaries are needed for the boxes. It must come off
    // exactly once on either path below: kind 7 discards it, other opponents pop it into
    // ENGINE_TEMP_4C. A path that skipped the pop would leave the flags word to be taken as a
    // return address later.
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
    // OBJECT_ANCHOR_XY answers with x in ECX and y in EDX, so the width has to be saved around the
    // call.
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
    // EDI goes on top of the two packed corners, so it has to be popped before them. In between
    // EDI names the opponent, because the four chain routines measure the object in EDI.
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
    // ENGINE_TEMP_40 is the opponent's left edge and ECX the right one. Moving both inward by 24
    // makes a kind 7 opponent 48 narrower for the overlap test, while its top and bottom stay as
    // measured.
    ds_write32(ENGINE_TEMP_40, guest_add(ds_read32(ENGINE_TEMP_40), 24, 4));
    reg[ECX] = guest_sub(reg[ECX], 24, 4);
    GOTO_ENTRY(0x0040B6B5u);
  case 0x0040b665:
    guest_sub(ds_read32(reg[EDX] + 0x40), CROUCHED_IMAGE_LIST, 4);
    if (ds_read32(reg[EDX] + 0x40) != CROUCHED_IMAGE_LIST) GOTO_ENTRY(0x0040B671u);
    [[fallthrough]];
  case 0x0040b66e:
    // Screen y grows downward, so this raises the top edge by 7: a measured top of 120 counts as
    // 113. It applies only while the opponent shows this one image list, and makes that pose a
    // little easier to hit from above.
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
    // Flag 1 asks for the narrow test below. The word stays in ENGINE_TEMP_4C afterwards because
    // flag 2 is needed again when a standing block is judged.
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
    // ENGINE_TEMP_4C is about to become the victim's side number for apply_damage_to_side, so its
    // flags word moves to ENGINE_TEMP_48, where opponent_is_blocking looks for it. The corner kept
    // in ENGINE_TEMP_48 until now is no longer needed.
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
    // The routine is chosen only after the damage is booked, so a reaction can already see whether
    // this hit set FIGHTER_DEFEATED. The carry that apply_damage_to_side returned is not looked at
    // here.
    reg[EBX] = (ds_read32(AUX_REG_5C) >> 8) & 0xFFu;
    CALL_ENTRY(ds_read32(HIT_REACTION_ROUTINES + reg[EBX] * 4), 0x0040B756u);
  case 0x0040b756:
    // A blocked attack leaves through here too. CF = 1 therefore means contact, not necessarily a
    // clean hit; code that needs the difference has to read HIT_WAS_BLOCKED.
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
    // A block holds only if something is left after its damage. With a margin of 5, a block damage
    // of 4 leaves 1 and is taken as a block; a damage of 5 leaves 0, and the code goes back to the
    // hit path, which uses the larger-case high byte and the hit reaction instead.
    reg[EAX] = guest_sub(reg[EAX], ds_read32(AUX_REG_58), 4);
    if (static_cast<int32_t>(reg[EAX]) > 0) GOTO_ENTRY(0x0040B79Eu);
    [[fallthrough]];
  case 0x0040b79c:
    // A block the victim cannot afford counts as a hit.
    GOTO_ENTRY(0x0040B72Cu);
  case 0x0040b79e:
    // The victim's process is restarted at the chosen block routine, so whatever it was doing is
    // dropped. This happens before the block damage is booked, the reverse of the order used for a
    // clean hit.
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
    // Damage is counted upward against a limit; nothing is subtracted from a health value. While
    // DAMAGE_OFF is set, as it is once a round has been decided, the call changes nothing and
    // answers CF = 1, so a caller can't tell that case from a knockout by the carry alone.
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
    // The two halves are rounded separately, so the result can fall below a true three quarters: a
    // damage of 15 becomes 7 + 3 = 10, and a damage of 1 becomes 0.
    reg[EAX] = guest_add(damage >> 1, damage >> 2, 4);
    ds_write32(AUX_REG_58, reg[EAX]);
  }
    [[fallthrough]];
  case 0x0040b80d:
    reg[EAX] = ds_read32(ENGINE_TEMP_4C);
    // Keeps the side over the SCORE_ADD call, after which it selects the table entry. This
    // overwrites the damage word that attack_check_hit had put in the same temporary.
    ds_write32(ENGINE_TEMP_50, reg[EAX]);
    reg[EBX] = guest_logic(reg[EAX] ^ 1u, 4);  // the attacker's side scores
    CALL_OUT(SCORE_ADD, 0x0040B821u);
  // The table gives addresses, so two reads lead to the counter and its limit. For example, with a
  // limit of 100 and a counter of 94, a damage of 4 leaves 2, which brings the warning below; a
  // damage of 6 or more leaves 0 or less and marks the fighter defeated.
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
    ds_write8(FIGHTER_DEFEATED, 1);
    [[fallthrough]];
  case 0x0040b84d:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040b84f:
    // A remainder of 1 to 4 goes on to the warning; anything larger returns with CF = 0. Zero and
    // below were already taken by the knockout.
    guest_sub(reg[EAX], 4, 4);
    if (static_cast<int32_t>(reg[EAX]) > 4) GOTO_ENTRY(0x0040B898u);
    [[fallthrough]];
  case 0x0040b854:
    // Health nearly gone: the warning process, once per side in turn.
    ds_write32(ENGINE_TEMP_50, guest_inc(ds_read32(ENGINE_TEMP_50), 4));
    // The increment turns side 0 into 1 and side 1 into 2, which are separate bits. The AND is
    // therefore nonzero when the last warning was for this same side, and no second process is
    // started. The new value replaces the old one, so after a warning for the other side this side
    // can be warned about again.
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
    // Two lookups: the kind selects a list and the attack number an entry in it. Neither index is
    // checked, so both must be within the tables. EBX and EDX are overwritten.
    reg[EBX] = ds_read32(reg[EDI] + 0x48);
    reg[EDX] = ds_read32(KIND_DESCRIPTOR_TABLES + reg[EBX] * 4);
    reg[EAX] = ds_read32(reg[EDX] + reg[EAX] * 4);
    GUEST_RET(0);

  // ---- mode_dispatch: the special game mode's routine takes over ------------------
  case 0x0040b8a8:
    reg[EAX] = guest_logic(ds_read8(ROUND_WINNER), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040B8BBu);
    [[fallthrough]];
  case 0x0040b8b3:
    // Values 1 to 3 select entries 0 to 2. Besides the winners 1 and 2, this unit also stores 3
    // while the finish phase runs, so that phase has a routine of its own. It is a jump, so the
    // routine returns to the caller of this dispatcher.
    reg[EAX] = guest_dec(reg[EAX], 4);
    GOTO_ENTRY(ds_read32(MODE_ROUTINES + reg[EAX] * 4));
  case 0x0040b8bb:
    GUEST_RET(0);

  // ---- set_walk_velocity_away / set_walk_velocity_toward: EAX = speed --------------
  case 0x0040b8bc:
    CALL_OUT(OBJECT_LEFT_OF_OPPONENT, 0x0040B8C1u);
  case 0x0040b8c1:
    // EAX comes in as a speed without direction and negative means left. Left of the opponent, a
    // speed of 5 becomes -5 to walk away; right of it 5 stays 5. The toward version below negates
    // in the opposite case.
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
    // The setter looks at EDI to decide whose table to change, so EDI names the opponent just for
    // the call and is restored straight after.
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
    // The two fighters swap the priorities 4Fh and 50h, and the one given 50h is drawn in front.
    // Both are set every time, so the result does not depend on who was in front before.
    reg[EAX] = 0x50;
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x0040B934u);
  case 0x0040b934:
    reg[EDI] = guest_pop32();
    reg[EAX] = 0x4F;
    JUMP_OUT(OBJECT_CHAIN_SET_PRIORITY);

  // ---- apply_damage: EDI = the damaged fighter ----------------------------------------
  case 0x0040b93f:
    // Turns the fighter in EDI into a side number, 0 for player 1 and 1 for any other object. The
    // damage must already be in AUX_REG_58. The last step is a jump, so the knockout answer in CF
    // goes directly to the caller.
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
    // Both entries push the speed and the action word in the same order, because they meet at
    // 0040B978h and share the pops. The values are saved since facing the fighter and selecting
    // the script come before they are used.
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
    // The descriptor is looked up again on each pass, as the hit test takes its address in EAX and
    // the lookup replaces the number there. The fighters may move during the one-tick sleep, so a
    // later test can connect where the first one did not.
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_ENTRY(KIND_ATTACK_DESCRIPTOR, 0x0040B998u);
  case 0x0040b998:
    CALL_ENTRY(ATTACK_CHECK_HIT, 0x0040B99Du);
  case 0x0040b99d:
    // The first contact ends the loop, so one play of an attack can't hit twice, however many
    // tests were still left.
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
    // Direction bit 8 is left and 10h is right. Away means left for a fighter standing left of the
    // opponent and right otherwise; the toward test below starts from the opposite bit. EAX still
    // holds all direction bits on return, and attack_button_routine uses that to look for down as
    // well.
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
    // Two sets of rules. A fighter not driven by input blocks purely by its action word. An
    // input-driven one must be on the ground, have object flag 1000h clear and hold the block
    // button, after which the stance and the attack's flag 2 decide. HIT_LOW_BLOCK is cleared
    // first so that a low block from an earlier test can't linger.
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
    // EAX is now the opponent's object, left by the airborne test, so +1Ch is the object's flags
    // word and not a field of the process.
    guest_logic(ds_read16(reg[EAX] + 0x1C) & 0x1000u, 2);
    if (ds_read16(reg[EAX] + 0x1C) & 0x1000u) GOTO_ENTRY(0x0040BA3Cu);
    guest_push32(reg[ESI]);
    // The button test works on the process in ESI, so the opponent's process takes its place for
    // the call. Restoring ESI by a pop keeps the carry answer intact.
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
    // Either sign is enough. At the top of a jump the vertical speed can be 0, but the anchor is
    // then still off the ground line and the second test catches it. The ground line is a signed
    // word in the fighter's process at +42h.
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
    // The same test for the current fighter: its own object and its own ground line instead of the
    // opponent's.
    reg[EAX] = reg[EDI];
    reg[EBX] = sx16(ds_read16(reg[ESI] + 0x42));
    GOTO_ENTRY(0x0040BAB2u);

  // ---- who controls a fighter: CF = bit 0 of the process flags ---------------------
  case 0x0040bace:
    // The process record stays in EAX on return, and opponent_is_blocking goes on to read the
    // action word through it.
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
    // ENGINE_TEMP_4C is the mirror bit the object ought to have: 0 when it stands left of the
    // opponent, 10h when it stands right. The answer is yes if bit 10h of its flags is equal to
    // that.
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
  // ==== Start button handling and joining a game ======================================
  // Reached by jumps from the input code, in a process of its own: the
  // handler for the current game state decides.
  case 0x0040bb20:  // player1_start_pressed
    // The two temporaries identify the pressing player for the rest of the start flow: the address
    // of the player's record and the number 0 or 1. The handlers and join_in read them, so they
    // must be kept over anything that might reuse temporaries.
    ds_write32(ENGINE_TEMP_40, PLAYER1_RECORD);
    ds_write32(ENGINE_TEMP_44, 0);
    GOTO_ENTRY(START_PRESSED_DISPATCH);
  case 0x0040bb36:  // player2_start_pressed
    ds_write32(ENGINE_TEMP_40, PLAYER2_RECORD);
    ds_write32(ENGINE_TEMP_44, 1);
    [[fallthrough]];
  case 0x0040bb4a:  // start_pressed_dispatch
    ds_write8(START_PRESSED, 1);
    reg[EAX] = ds_read8(GAME_MODE);
    // A jump through a table indexed by GAME_MODE, without a range check, so a new mode value
    // needs an entry here before it is ever stored.
    GOTO_ENTRY(ds_read32(START_HANDLERS + 4 * reg[EAX]));

  // ---- start_new_game: the start-up presentation, then join_in ----------------------
  case 0x0040bb5f:
    // The presentation below sleeps several times, so the player's identity goes on the EBP stack
    // until join_in needs it. The early ends that follow leave the two entries there, which does
    // not matter because the process itself ends.
    ebp_push(ds_read32(ENGINE_TEMP_40));
    ebp_push(ds_read32(ENGINE_TEMP_44));
    if (guest_sub(ds_read8(ds_read32(ENGINE_TEMP_40)), 1, 1) == 0) GOTO_ENTRY(END_PROCESS);
    [[fallthrough]];
  case 0x0040bb86:
    CALL_OUT(CREDIT_AVAILABLE, 0x0040BB8Bu);
  case 0x0040bb8b:
    if (!unit_lazy_cf()) GOTO_ENTRY(END_PROCESS);
    [[fallthrough]];
  case 0x0040bb91:
    // A credit is taken only after the test has passed and only once the player's state has been
    // looked at, so a press that leads nowhere costs nothing.
    CALL_OUT(USE_CREDIT, 0x0040BB96u);
  case 0x0040bb96:
    // Set before the first sleep. From now on a start press by either player is dispatched through
    // table entry 0Eh and no longer through the one that led here.
    ds_write8(GAME_MODE, 0x0E);
    ds_write8(MOTION_FROZEN, 1);
    ds_write8(FLASH_OFF, 1);
    ds_write32(LAYER_VELOCITY_FIRST, 0);
    CALL_OUT(CLEAR_LAYER_STATE, 0x0040BBB8u);
  case 0x0040bbb8:
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040BBBDu);
  case 0x0040bbbd:
    CALL_OUT(DISPLAY_RESET, 0x0040BBC2u);
  case 0x0040bbc2:
    CALL_OUT(SOUND_STOP_ALL, 0x0040BBC7u);
  case 0x0040bbc7:
    reg[ECX] = 0x18;
    CALL_OUT(SOUND_REQUEST_CL, 0x0040BBD1u);
  case 0x0040bbd1:
    ds_write32(ENGINE_TEMP_60, 0x00509A79u);
    if (guest_sub(ds_read32(PLAYER1_RECORD), 0, 4) == 0) GOTO_ENTRY(0x0040BBF1u);
    [[fallthrough]];
  case 0x0040bbe7:
    ds_write32(ENGINE_TEMP_60, 0x00509AA2u);  // player 1 plays already
    [[fallthrough]];
  case 0x0040bbf1:
    reg[EDI] = 0x00509A60u;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040BBFBu);
  case 0x0040bbfb:
    reg[EDI] = ds_read32(ENGINE_TEMP_60);
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x0040BC10u);
  case 0x0040bc10:
    reg[EAX] = 0x707;
    reg[ECX] = 0x003200DBu;
    CALL_OUT(OBJECT_CREATE_50F1BC, 0x0040BC1Fu);
  case 0x0040bc1f:
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) | 0x4000u, 2));
    reg[EDX] = 0x002A0033u;
    CALL_OUT(OBJECT_SET_XY, 0x0040BC2Fu);
  case 0x0040bc2f:
    ds_write16(reg[EDI] + 0x1A, 1);
    CALL_OUT(DISPLAY_INSERT_B, 0x0040BC3Au);
  case 0x0040bc3a:
    reg[EAX] = 0x606;
    reg[ECX] = 0x003600DFu;
    CALL_OUT(OBJECT_CREATE_50F1BC, 0x0040BC49u);
  case 0x0040bc49:
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) | 0x4000u, 2));
    reg[EDX] = 0x00280031u;
    CALL_OUT(OBJECT_SET_XY, 0x0040BC59u);
  case 0x0040bc59:
    ds_write16(reg[EDI] + 0x1A, 0);
    CALL_OUT(DISPLAY_INSERT_B, 0x0040BC64u);
  case 0x0040bc64:
    ds_write32(AUX_REG_5C, 0x00509ACCu);
    reg[EDX] = 0x0041A0B0u;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x0040BC7Du);
  case 0x0040bc7d:
    // The register first passes the new process its data address and then keeps the returned
    // record. That record is what PROCESS_KILL gets 50 ticks later, so the register must not be
    // reused in between.
    ds_write32(AUX_REG_5C, reg[EAX]);
    reg[EAX] = FADE_CONTINUE_LIST;
    CALL_OUT(FADE_PALETTES_512328, 0x0040BC8Cu);
  case 0x0040bc8c:
    reg[EAX] = 50;
    CALL_OUT(PROCESS_SLEEP, 0x0040BC96u);
  case 0x0040bc96:
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(PROCESS_KILL, 0x0040BCA0u);
  case 0x0040bca0:
    reg[EAX] = 80;
    CALL_OUT(PROCESS_SLEEP, 0x0040BCAAu);
  case 0x0040bcaa:
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040BCAFu);
  case 0x0040bcaf:
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_51232C, 0x0040BCB9u);
  case 0x0040bcb9:
    ds_write32(SCRIPT_REG, 0x1000u);
    reg[EDX] = BACKDROP_FADE_PROCESS;
    reg[EBX] = 0x3002u;
    CALL_OUT(PROCESS_CREATE, 0x0040BCD2u);
  case 0x0040bcd2:
    reg[EAX] = 32;
    CALL_OUT(PROCESS_SLEEP, 0x0040BCDCu);
  case 0x0040bcdc:
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0040BCE1u);
  case 0x0040bce1:
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0040BCE6u);
  case 0x0040bce6:
    // Both players' state dwords survive the reset of the player data.
    ds_write32(SAVED_STATE_1, ds_read32(PLAYER1_RECORD));
    ds_write32(SAVED_STATE_2, ds_read32(PLAYER2_RECORD));
    CALL_OUT(NEW_GAME_RESET, 0x0040BD03u);
  case 0x0040bd03:
    ds_write32(PLAYER1_RECORD, ds_read32(SAVED_STATE_1));
    ds_write32(PLAYER2_RECORD, ds_read32(SAVED_STATE_2));
    // Popped in the reverse order of the pushes at the start. The reset must be over by now, since
    // join_in picks the player by these two values.
    ds_write32(ENGINE_TEMP_44, ebp_pop());
    ds_write32(ENGINE_TEMP_40, ebp_pop());
    GOTO_ENTRY(JOIN_IN);

  // ---- start_dispatch_by_player_state ------------------------------------------------
  case 0x0040bd35:
    CALL_OUT(CREDIT_AVAILABLE, 0x0040BD3Au);
  case 0x0040bd3a:
    if (!unit_lazy_cf()) GOTO_ENTRY(END_PROCESS);
    [[fallthrough]];
  case 0x0040bd40:
    CALL_OUT(PROGRESSION_RESET, 0x0040BD45u);
  case 0x0040bd45:
    CALL_OUT(NEW_GAME_RESET, 0x0040BD4Au);
  case 0x0040bd4a:
    // The handler depends on the player's state byte as it is after both resets, not as it was
    // when the button was pressed. No credit is taken on the way, so a handler that lets the
    // player in has to do that itself, as the two below do.
    reg[EBX] = ds_read8(ds_read32(ENGINE_TEMP_40));
    GOTO_ENTRY(ds_read32(START_HANDLERS_BY_PLAYER_STATE + 4 * reg[EBX]));

  // ---- join_in_if_allowed and join_in_if_allowed_alt -------------------------------
  case 0x0040bd5a:
    CALL_OUT(CREDIT_AVAILABLE, 0x0040BD5Fu);
  case 0x0040bd5f:
    if (!unit_lazy_cf()) GOTO_ENTRY(END_PROCESS);
    [[fallthrough]];
  case 0x0040bd65:
    CALL_OUT(USE_CREDIT, 0x0040BD6Au);
  case 0x0040bd6a:
    GOTO_ENTRY(JOIN_IN);
  case 0x0040bd6c:
    CALL_OUT(CREDIT_AVAILABLE, 0x0040BD71u);
  case 0x0040bd71:
    if (!unit_lazy_cf()) GOTO_ENTRY(END_PROCESS);
    [[fallthrough]];
  case 0x0040bd77:
    CALL_OUT(USE_CREDIT, 0x0040BD7Cu);
  case 0x0040bd7c:
    [[fallthrough]];

  // ---- join_in: the process becomes the match process (id 7000h) --------------------
  case 0x0040bd7e:
    ds_write16(reg[ESI] + 4, MATCH_PROCESS_ID);
    reg[EAX] = PLAYER1_MATCHES_WON;
    reg[EDX] = PLAYER1_RECORD;
    // Choosing the record and the win counter together keeps the two steps below free of the
    // player number. Only the joining player's count of matches won is cleared.
    if (guest_sub(ds_read32(ENGINE_TEMP_44), 0, 4) == 0) GOTO_ENTRY(0x0040BDA4u);
    [[fallthrough]];
  case 0x0040bd9a:
    reg[EAX] = PLAYER2_MATCHES_WON;
    reg[EDX] = PLAYER2_RECORD;
    [[fallthrough]];
  case 0x0040bda4:
    ds_write32(reg[EAX], 0);
    // Mode 4 is set just below, so finding it here means another join is already under way. This
    // process then goes to the routine for that case instead of setting up a second match.
    if (guest_sub(ds_read8(GAME_MODE), 4, 1) == 0) return JOIN_WHILE_JOINING;
    [[fallthrough]];
  case 0x0040bdb7:
    ds_write8(GAME_MODE, 4);
    // Writes only the lowest byte of the state dword. Later tests compare the whole dword, for
    // instance with 2, and so count on the upper bytes being 0.
    ds_write8(reg[EDX], 3);
    CALL_OUT(DROP_OUT_PLAYERS, 0x0040BDC6u);
  case 0x0040bdc6:
    // pre_match_flow returns through the EBP stack into match_start.
    EBP_CALL_OUT(PRE_MATCH_FLOW, MATCH_START);

  // ==== Match and round flow ========================================================
  // ---- match_start ------------------------------------------------------------------
  case 0x0040bdd5:
    CALL_OUT(NEXT_OPPONENT_PICK, 0x0040BDDAu);  // its results are not used here
  case 0x0040bdda:
    reg[EAX] = guest_logic(0, 4);
    // Only a new match flow passes here. A following opponent enters at match_next_opponent and a
    // further round at fight_scene_start, so these two writes are not repeated for them.
    ds_write32(MATCH_ROUND_COUNT, reg[EAX]);
    ds_write8(ROUND_NUMBER, reg[EAX]);
    [[fallthrough]];

  // ---- match_next_opponent ---------------------------------------------------------------
  case 0x0040bde6:
    // The mode follows the stages of a match: 7 during the round start flow, 6 while the scene is
    // built, 2 for the fight, 5 once a round is over and 3 for the continue countdown. Since start
    // presses are dispatched by mode, moving one of these writes also changes what a press does at
    // that moment.
    ds_write8(GAME_MODE, 7);
    EBP_CALL_OUT(ROUND_START_FLOW, 0x0040BDFCu);
  case 0x0040bdfc:
    ds_write8(GAME_MODE, 6);
    ds_write8(SPECIAL_MATCH, 0);
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040BE0Fu);
  case 0x0040be0f:
    ds_write8(MATCH_DISPLAY, 1);
    CALL_ENTRY(SINGLE_PLAYER_NEXT_BYTE, 0x0040BE1Bu);
  case 0x0040be1b:
    // The helper returns 0 when both players are in the game, so the stage is forced to 6 only for
    // a lone player whose next ladder byte is 6.
    if (guest_sub(reg[EAX], 6, 4) != 0) GOTO_ENTRY(FIGHT_SCENE_START);
    [[fallthrough]];
  case 0x0040be20:
    ds_write8(STAGE_NUMBER, 6);
    [[fallthrough]];

  // ---- fight_scene_start: the scene, its processes and the round introduction -----
  case 0x0040be27:
    // Entered once per round, also straight from the next-round path, so the steps from here on
    // must be able to run again over what the last round left. Samples and level data are dropped
    // before the reset, and the music and scene start after it.
    CALL_OUT(STOP_PLAYING_SAMPLES, 0x0040BE2Cu);
  case 0x0040be2c:
    CALL_OUT(FLUSH_LEVEL_BANKS, 0x0040BE31u);
  case 0x0040be31:
    CALL_OUT(FORGET_LOADED_SOUNDS, 0x0040BE36u);
  case 0x0040be36:
    CALL_OUT(ROUND_START_RESET, 0x0040BE3Bu);
  case 0x0040be3b:
    CALL_OUT(START_STAGE_MUSIC, 0x0040BE40u);
  case 0x0040be40:
    CALL_OUT(SCENE_START_INDEXED, 0x0040BE45u);
  case 0x0040be45:
    reg[EAX] = 3;
    CALL_OUT(PROCESS_SLEEP, 0x0040BE4Fu);
  case 0x0040be4f:
    reg[EDX] = 0x0040DE9Eu;
    reg[EBX] = 0x2001u;
    CALL_OUT(PROCESS_CREATE, 0x0040BE5Eu);
  case 0x0040be5e:
    // Process 1002h is the one special_opponent_sequence later looks up by this number and
    // restarts at another routine.
    reg[EDX] = 0x00404DD6u;
    reg[EBX] = 0x1002u;
    CALL_OUT(PROCESS_CREATE, 0x0040BE6Du);
  case 0x0040be6d:
    CALL_OUT(CREATE_FIGHTER_PROCESSES, 0x0040BE72u);
  case 0x0040be72:
    reg[EDI] = 0x00509B00u;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040BE86u);
  case 0x0040be86:
    reg[EAX] = 48;
    CALL_OUT(PROCESS_SLEEP, 0x0040BE90u);
  case 0x0040be90:
    reg[EAX] = 0x3003u;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040BE9Au);
  case 0x0040be9a:
    CALL_ENTRY(BONUS_APPEARANCE_CHECK, 0x0040BE9Fu);
  case 0x0040be9f:
    CALL_OUT(LEVEL_FROM_DIFFICULTY, 0x0040BEA4u);
  case 0x0040bea4:
    ds_write32(SCRIPT_REG, 0x00509B26u);
    ds_write32(AUX_REG_5C, 0);
    ds_write32(ENGINE_TEMP_48, 0x4C);
    EBP_CALL_OUT(ANNOUNCE_PICTURES, 0x0040BED1u);
  case 0x0040bed1:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    reg[EBX] = ds_read32(PLAYER2_KIND);
    reg[EDX] = 7;
    // Both kinds are compared with 7 in one call. If either fighter is of that kind, the
    // introduction lasts 64 ticks longer.
    CALL_OUT(COMPARE_EAX_EDX, 0x0040BEE6u);
  case 0x0040bee6:
    if (!zero_flag()) GOTO_ENTRY(0x0040BEF2u);
    [[fallthrough]];
  case 0x0040bee8:
    reg[EAX] = 64;
    CALL_OUT(PROCESS_SLEEP, 0x0040BEF2u);
  case 0x0040bef2:
    // Set only after the pictures and waits of the introduction are through, as the last step
    // before the round timer takes over.
    ds_write8(FIGHT_ENABLED, 1);
    CALL_OUT(END_PROCESS_IN_ATTRACT, ROUND_FIGHT);  // returns into round_fight; a demo match's process ends there

  // ---- round_fight: the round timer, 99 down to 00 -----------------------------------
  case 0x0040befe:
    ds_write8(GAME_MODE, 2);
    // The number of three-tick sleeps per timer count. Normally 11 * 3 = 33 ticks, so the way from
    // 99 to 00 takes 99 * 33 = 3267 ticks. With a kind 7 fighter it is 13 * 3 = 39 ticks a count
    // and 3861 in all.
    ds_write32(SCRIPT_REG, 0x0B);
    reg[EAX] = ds_read32(PLAYER1_KIND);
    reg[EBX] = ds_read32(PLAYER2_KIND);
    reg[EDX] = 7;
    CALL_OUT(COMPARE_EAX_EDX, 0x0040BF24u);
  case 0x0040bf24:
    if (!zero_flag()) GOTO_ENTRY(0x0040BF30u);
    [[fallthrough]];
  case 0x0040bf26:
    ds_write32(SCRIPT_REG, 0x0D);
    [[fallthrough]];
  case 0x0040bf30:
    ds_write32(TIMER_TENS, 9);
    ds_write32(TIMER_ONES, 9);
    reg[EAX] = ds_read32(INPUT_DRIVER_IMAGE);
    ds_write8(reg[EAX] + 0x20, 0);  // driver_abort_flag
    [[fallthrough]];
  case 0x0040bf4d:
    // Show the timer.
    set_low8(EAX, ds_read8(TIMER_TENS));
    ds_write8(ROUND_TIMER_TENS, reg[EAX]);
    set_low8(EAX, ds_read8(TIMER_ONES));
    ds_write8(ROUND_TIMER_UNITS, reg[EAX]);
    // True for a tens digit of 0 or 1, so the sound comes on each count from 19 down, including
    // 00, which is shown before the time-over branch is taken.
    guest_sub(ds_read32(TIMER_TENS), 2, 4);
    if (ds_read32(TIMER_TENS) >= 2) GOTO_ENTRY(0x0040BF78u);
    [[fallthrough]];
  case 0x0040bf6e:
    reg[ECX] = 0xB2;  // the warning sound, 19 down to 00
    CALL_OUT(SOUND_REQUEST_CL, 0x0040BF78u);
  case 0x0040bf78:
    reg[EAX] = ds_read32(TIMER_TENS);
    reg[EAX] = guest_add(reg[EAX], ds_read32(TIMER_ONES), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(ROUND_TIME_OVER);
    [[fallthrough]];
  case 0x0040bf85:
    // Reloaded for each timer count, because EDI is used up as the counter of the three-tick
    // sleeps while SCRIPT_REG keeps the full number.
    reg[EDI] = ds_read32(SCRIPT_REG);
    [[fallthrough]];
  case 0x0040bf8b:
    reg[EAX] = 3;
    CALL_OUT(PROCESS_SLEEP, 0x0040BF95u);
  case 0x0040bf95:
    reg[EAX] = ds_read32(INPUT_DRIVER_IMAGE);
    if (guest_sub(ds_read8(reg[EAX] + 0x20), 0, 1) != 0) return GAME_OVER_TO_ATTRACT;
    [[fallthrough]];
  case 0x0040bfa4:
    // FIGHTER_DEFEATED is set by apply_damage_to_side, in whichever process lands the blow, and
    // this loop polls it. A knockout can therefore be noticed up to three ticks late, and it wins
    // over the timer because it is tested before the count goes down.
    if (guest_sub(ds_read8(FIGHTER_DEFEATED), 0, 1) == 0) GOTO_ENTRY(0x0040BFB4u);
    CALL_OUT(DELETE_TAG_3001, 0x0040BFB1u);
  case 0x0040bfb1:
    GOTO_ENTRY(ROUND_END);
  case 0x0040bfb4:
    reg[EDI] = guest_dec(reg[EDI], 4);
    if (reg[EDI] != 0) GOTO_ENTRY(0x0040BF8Bu);
    [[fallthrough]];
  case 0x0040bfbc:
    ds_write32(TIMER_ONES, guest_dec(ds_read32(TIMER_ONES), 4));
    // Borrow from the tens: after 50 the ones reach -1, become 9 again and the tens drop to 4. The
    // tens can't go below 0, as 00 was already sent to round_time_over.
    if (static_cast<int32_t>(ds_read32(TIMER_ONES)) < 0) {
      ds_write32(TIMER_ONES, 9);
      ds_write32(TIMER_TENS, guest_dec(ds_read32(TIMER_TENS), 4));
    }
    GOTO_ENTRY(0x0040BF4Du);

  // ---- round_time_over ---------------------------------------------------------------
  case 0x0040bfd1:
    CALL_OUT(DELETE_TAG_3001, 0x0040BFD6u);
  case 0x0040bfd6:
    ds_write8(GAME_MODE, 5);
    reg[ECX] = guest_logic(0, 4);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040BFE4u);
  case 0x0040bfe4:
    reg[ECX] = 0x81;
    CALL_OUT(SOUND_REQUEST_CL, 0x0040BFEEu);
  case 0x0040bfee:
    reg[ECX] = 0x80;
    CALL_OUT(SOUND_REQUEST_CL, 0x0040BFF8u);
  case 0x0040bff8:
    ds_write8(MOTION_FROZEN, 1);
    // FLASH_OFF does a second job: round_end reads it and skips the finish phase when it is set,
    // so a round that ran out of time can't lead into one.
    ds_write8(FLASH_OFF, 1);
    ds_write32(LAYER_VELOCITY_FIRST, 0);
    CALL_OUT(CLEAR_LAYER_STATE, 0x0040C013u);
  case 0x0040c013:
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040C018u);
  case 0x0040c018:
    reg[EAX] = 0x00509B56u;
    CALL_OUT(BUILD_OBJECTS_INTO_C, 0x0040C022u);
  case 0x0040c022:
    ds_write32(AUX_REG_5C, CYCLE_TABLE_CLOSING);
    reg[EDX] = 0x0041A0B0u;
    reg[EBX] = 0x3001u;
    CALL_OUT(PROCESS_CREATE, 0x0040C03Bu);
  case 0x0040c03b:
    reg[EAX] = 80;
    CALL_OUT(PROCESS_SLEEP, 0x0040C045u);
  case 0x0040c045:
    reg[EAX] = 0x3001u;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040C04Fu);
  case 0x0040c04f:
    // The return address is round_end itself. A time-over therefore goes on with the same winner
    // test as a knockout.
    CALL_OUT(DELETE_TAG_3001, 0x0040C054u);

  // ---- round_end: who won the round ---------------------------------------------------
  case 0x0040c054:
    // Two ways out come before anything is scored: the two energy values adding up to exactly
    // 100h, or a round count above 4. Neither adds a round win to a player.
    reg[EAX] = ds_read32(PLAYER1_ENERGY);
    reg[EAX] = guest_add(reg[EAX], ds_read32(PLAYER2_ENERGY), 4);
    if (guest_sub(reg[EAX], 0x100u, 4) == 0) return GAME_OVER_TO_ATTRACT;
    [[fallthrough]];
  case 0x0040c06c:
    guest_sub(ds_read32(MATCH_ROUND_COUNT), 4, 4);
    if (ds_read32(MATCH_ROUND_COUNT) > 4) return GAME_OVER_TO_ATTRACT;
    [[fallthrough]];
  case 0x0040c079:
    // PLAYER_MARGIN_AT takes the address of the counter in ECX and that of its limit in
    // ENGINE_TEMP_40. Player 1's answer waits in EBX during the second call, so that call must not
    // change EBX.
    reg[ECX] = PLAYER1_ENERGY;
    ds_write32(ENGINE_TEMP_40, PLAYER1_ENERGY + 4);
    CALL_OUT(PLAYER_MARGIN_AT, 0x0040C08Du);
  case 0x0040c08d:
    reg[EBX] = reg[EAX];
    reg[ECX] = PLAYER2_ENERGY;
    ds_write32(ENGINE_TEMP_40, PLAYER2_ENERGY + 4);
    CALL_OUT(PLAYER_MARGIN_AT, 0x0040C0A3u);
  case 0x0040c0a3:
    ds_write32(ENGINE_TEMP_40, reg[EAX]);
    if (guest_sub(reg[EBX], reg[EAX], 4) == 0) GOTO_ENTRY(ROUND_DRAW);
    [[fallthrough]];
  case 0x0040c0b4:
    CALL_OUT(PENDING_FIGHTER_ENTER, 0x0040C0B9u);
  case 0x0040c0b9:
    set_low8(EAX, 1);
    reg[EDX] = PLAYER1_ROUND_WINS;
    // ENGINE_TEMP_40 is player 2's margin and EBX player 1's; the larger one wins the round. With
    // 40 for player 1 and 25 for player 2, AL stays 1 and player 1's win counter is the one
    // raised. Equal margins have already left as a draw.
    guest_sub(ds_read32(ENGINE_TEMP_40), reg[EBX], 4);
    if (ds_read32(ENGINE_TEMP_40) < reg[EBX]) GOTO_ENTRY(0x0040C0D5u);
    [[fallthrough]];
  case 0x0040c0cb:
    set_low8(EAX, 2);  // player 2's value is the larger
    reg[EDX] = PLAYER2_ROUND_WINS;
    [[fallthrough]];
  case 0x0040c0d5:
    ds_write8(ROUND_WINNER, reg[EAX]);
    ds_write8(reg[EDX], guest_inc(ds_read8(reg[EDX]), 1));
    // The second round win decides the match. With one win the flow returns to the fight scene for
    // another round.
    guest_sub(ds_read8(reg[EDX]), 2, 1);
    if (ds_read8(reg[EDX]) < 2) GOTO_ENTRY(NEXT_ROUND_AFTER_WIN);
    [[fallthrough]];
  case 0x0040c0e5:
    CALL_ENTRY(FINISH_PHASE_ALLOWED, 0x0040C0EAu);
  case 0x0040c0ea:
    if (!unit_lazy_cf()) GOTO_ENTRY(MATCH_DECIDED);
    [[fallthrough]];
  case 0x0040c0f0:
    // Both conditions must hold for the finish phase: the helper's answer (no kind 7 or 8, timer
    // not at 00) and FLASH_OFF clear. Otherwise the match is closed at once.
    if (guest_sub(ds_read8(FLASH_OFF), 0, 1) != 0) GOTO_ENTRY(MATCH_DECIDED);
    [[fallthrough]];

  // ==== Round results, match end and score-table entry ===================================
  // ---- finish_phase: game_mode 3 until other code reports its end or the waits run out
  case 0x0040c0fd:
    // Overwrites the winner number stored moments ago, which makes mode_dispatch select its third
    // routine for the length of this phase. The real winner is worked out again in match_decided
    // from the round wins.
    ds_write8(ROUND_WINNER, 3);
    reg[EDX] = 0x0040CD40u;
    reg[EBX] = 0x2013u;
    CALL_OUT(PROCESS_CREATE, 0x0040C113u);
  case 0x0040c113:
    // The phase is a wait of 40 ticks, a plain sleep of 30, then a wait of 100 with the stage's
    // sound: 170 ticks if nothing happens. A finish reported during the plain sleep is not lost;
    // the second wait sees it after its first tick.
    ds_write32(AUX_REG_5C, 0x28);
    EBP_CALL(WAIT_TICKS_UNLESS_ROUND_OVER, 0x0040C12Cu);
  case 0x0040c12c:
    reg[EAX] = 30;
    CALL_OUT(PROCESS_SLEEP, 0x0040C136u);
  case 0x0040c136:
    CALL_OUT(SOUND_STOP_ALL, 0x0040C13Bu);
  case 0x0040c13b:
    reg[ECX] = ds_read8(STAGE_NUMBER);
    reg[ECX] = ds_read8(SCENE_SOUNDS + reg[ECX]);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040C14Eu);
  case 0x0040c14e:
    ds_write32(AUX_REG_5C, 0x64);
    EBP_CALL(WAIT_TICKS_UNLESS_ROUND_OVER, 0x0040C167u);
  case 0x0040c167:
    GOTO_ENTRY(MATCH_DECIDED);
  case 0x0040c169:
    // The finish was reported: wait up to 200 ticks for its end (2).
    reg[EBP] = reg[ESI] + PROCESS_DATA_STACK;
    ds_write32(AUX_REG_5C, 0xC8);
    [[fallthrough]];
  case 0x0040c179:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040C183u);
  case 0x0040c183:
    // The other process reports in steps: any nonzero value brought the flow here, and 2 says that
    // the finish is over. The 200-tick limit keeps the match going if 2 never comes.
    if (guest_sub(ds_read8(FINISH_FLAG), 2, 1) == 0) GOTO_ENTRY(MATCH_DECIDED);
    [[fallthrough]];
  case 0x0040c18c:
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040C179u);
    [[fallthrough]];

  // ---- match_decided: the match is over; the EBP stack starts empty -----------------
  case 0x0040c194:
    // Reached with the EBP stack at different depths, from round_end directly or out of a wait.
    // Nothing is returned to from here, so an empty stack gives all these paths the same start.
    reg[EBP] = reg[ESI] + PROCESS_DATA_STACK;
    ds_write8(GAME_MODE, 5);
    // From here on apply_damage_to_side refuses further damage, so an attack still in flight can't
    // change the counters of a match already decided.
    ds_write8(DAMAGE_OFF, 1);
    reg[EAX] = 0x3001u;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040C1B2u);
  case 0x0040c1b2:
    ds_write32(ENGINE_TEMP_48, 1);
    reg[ECX] = PLAYER1_MATCHES_WON;
    set_low8(EAX, ds_read8(PLAYER2_ROUND_WINS));
    // The round wins are compared, not the last round, because ROUND_WINNER may hold the 3 of the
    // finish phase. With two wins against one for player 1, player 1 is named and gets the match.
    guest_sub(reg[EAX], ds_read8(PLAYER1_ROUND_WINS), 1);
    if ((reg[EAX] & 0xFFu) < ds_read8(PLAYER1_ROUND_WINS)) GOTO_ENTRY(0x0040C1DFu);
    [[fallthrough]];
  case 0x0040c1d0:
    ds_write32(ENGINE_TEMP_48, 2);  // equal wins name player 2
    reg[ECX] = PLAYER2_MATCHES_WON;
    [[fallthrough]];
  case 0x0040c1df:
    set_low8(EAX, ds_read8(ENGINE_TEMP_48));
    ds_write8(ROUND_WINNER, reg[EAX]);
    ds_write32(reg[ECX], guest_inc(ds_read32(reg[ECX]), 4));
    CALL_OUT(PLAYERS_IN_GAME, 0x0040C1F2u);
  case 0x0040c1f2:
    if (unit_lazy_cf()) return GAME_OVER_TO_ATTRACT;
    [[fallthrough]];
  case 0x0040c1f8:
    // One player alone, and the winner: the ladder's next byte.
    if (guest_sub(reg[EAX], ds_read32(ENGINE_TEMP_48), 4) != 0) GOTO_ENTRY(0x0040C20Fu);
    [[fallthrough]];
  case 0x0040c200:
    CALL_ENTRY(SINGLE_PLAYER_NEXT_BYTE, 0x0040C205u);
  case 0x0040c205:
    // The ladder byte FFh comes back sign-extended as -1 and marks the end of the ladder, so this
    // win leads to the final victory.
    if (guest_sub(reg[EAX], 0xFFFFFFFFu, 4) != 0) GOTO_ENTRY(0x0040C20Fu);
    [[fallthrough]];
  case 0x0040c20a:
    return FINAL_VICTORY_FLOW;
  case 0x0040c20f:
    EBP_CALL_OUT(ROUND_END_FLOW, 0x0040C21Eu);
  case 0x0040c21e:
    CALL_OUT(PROGRESS_AFTER_MATCH, 0x0040C223u);
  case 0x0040c223:
    reg[EAX] = ds_read32(PLAYER1_RECORD);
    reg[EBX] = ds_read32(PLAYER2_RECORD);
    reg[EDX] = 2;
    // Tests whether either player's state is 2. If not, the score offers and the continue
    // countdown are skipped and the next opponent is picked directly.
    CALL_OUT(COMPARE_EAX_EDX, 0x0040C238u);
  case 0x0040c238:
    if (!zero_flag()) GOTO_ENTRY(0x0040C27Du);
    [[fallthrough]];
  case 0x0040c23a:
    CALL_OUT(PLAYERS_IN_GAME, 0x0040C23Fu);
  case 0x0040c23f:
    if (unit_lazy_cf()) return GAME_OVER_TO_ATTRACT;
    [[fallthrough]];
  // An answer of 0 means both are in the game, and then the offer is made twice, since one call
  // serves at most one player.
  case 0x0040c245:
    if (guest_logic(reg[EAX], 4) != 0) GOTO_ENTRY(0x0040C258u);  // one player: one offer
    [[fallthrough]];
  case 0x0040c249:
    EBP_CALL(ENTER_SCORE_TABLE_IF_QUALIFIED, 0x0040C258u);
  case 0x0040c258:
    EBP_CALL(ENTER_SCORE_TABLE_IF_QUALIFIED, 0x0040C267u);
  case 0x0040c267:
    ds_write8(GAME_MODE, 3);
    EBP_CALL_OUT(CONTINUE_COUNTDOWN, 0x0040C27Du);
  case 0x0040c27d:
    CALL_OUT(PLAYERS_IN_GAME, 0x0040C282u);
  case 0x0040c282:
    if (unit_lazy_cf()) return GAME_OVER_TO_ATTRACT;
    [[fallthrough]];
  case 0x0040c288:
    CALL_OUT(NEXT_OPPONENT_PICK, 0x0040C28Du);
  case 0x0040c28d:
    if (unit_lazy_cf()) return FINAL_VICTORY_FLOW;
    [[fallthrough]];
  case 0x0040c293:
    if (guest_sub(ds_read8(GAME_MODE), 3, 1) == 0) GOTO_ENTRY(0x0040C2A5u);
    [[fallthrough]];
  case 0x0040c29c:
    // EAX is still the pick's answer, as the mode test changes only the flags. Opponent 7 gets the
    // special sequence, but not when the mode is still 3 after a continue countdown; then the
    // normal path below is taken.
    if (guest_sub(reg[EAX], 7, 4) == 0) GOTO_ENTRY(SPECIAL_OPPONENT_SEQUENCE);
    [[fallthrough]];
  case 0x0040c2a5:
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040C2AAu);
  case 0x0040c2aa:
    GOTO_ENTRY(MATCH_NEXT_OPPONENT);

  // ---- the next-round path: a round won with fewer than two wins, or a draw --------
  case 0x0040c2af:
    ds_write8(GAME_MODE, 5);
    ds_write8(DAMAGE_OFF, 1);
    ds_write8(NEXT_FIGHTER_KIND, 0xFF);
    reg[EAX] = ds_read8(ROUND_WINNER);
    // ROUND_END_FLOW finds the result in ENGINE_TEMP_48: 1 or 2 for the winner, 3 for a draw. A
    // draw joins after this write with its own value.
    ds_write32(ENGINE_TEMP_48, reg[EAX]);
    [[fallthrough]];
  case 0x0040c2d1:
    EBP_CALL_OUT(ROUND_END_FLOW, 0x0040C2E0u);
  case 0x0040c2e0:
    CALL_OUT(RESET_ROUND_PALETTES, 0x0040C2E5u);
  case 0x0040c2e5:
    reg[EAX] = ds_read32(PLAYER1_RECORD);
    // ORing the two state dwords gives 0 only if both are 0, so one test shows that nobody is left
    // to play another round.
    reg[EAX] = guest_logic(reg[EAX] | ds_read32(PLAYER2_RECORD), 4);
    if (reg[EAX] == 0) return GAME_OVER_TO_ATTRACT;
    [[fallthrough]];
  case 0x0040c2f8:
    CALL_OUT(ROUND_OVER_PLAYERS_CHECK, 0x0040C2FDu);
  case 0x0040c2fd:
    GOTO_ENTRY(FIGHT_SCENE_START);
  case 0x0040c302:
    ds_write32(ENGINE_TEMP_48, 3);  // a draw
    GOTO_ENTRY(0x0040C2D1u);

  // ---- wait_ticks_unless_round_over: called through the EBP stack, ticks in --------
  // aux_reg_5c; a reported finish or a decided round abandons the caller.
  case 0x0040c30e:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x0040C318u);
  case 0x0040c318:
    // The report of a finish is tested before the decided round, so if both are set the finish
    // still gets its closing wait. Neither branch returns to the caller; their targets reset the
    // EBP stack and so remove the pending return.
    if (guest_sub(ds_read8(FINISH_FLAG), 0, 1) != 0) GOTO_ENTRY(0x0040C169u);
    [[fallthrough]];
  case 0x0040c325:
    if (guest_sub(ds_read8(DAMAGE_OFF), 0, 1) != 0) GOTO_ENTRY(MATCH_DECIDED);
    [[fallthrough]];
  case 0x0040c332:
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040C30Eu);
    [[fallthrough]];
  case 0x0040c33a:
    EBP_RET();

  // ==== Counter-triggered fighter appearance ==========================================
  // ---- bonus_appearance_check: a plain call; settings counter 9 past 19 starts -----
  // process 201Eh.
  case 0x0040c340:
    if (guest_sub(ds_read8(SPECIAL_MATCH), 0, 1) != 0) GOTO_ENTRY(0x0040C391u);
    [[fallthrough]];
  case 0x0040c349:
    if (guest_sub(ds_read8(GAME_MODE), 1, 1) == 0) GOTO_ENTRY(0x0040C391u);
    [[fallthrough]];
  case 0x0040c352:
    reg[EAX] = 9;
    CALL_OUT(READ_COUNTER, 0x0040C35Cu);
  case 0x0040c35c:
    // Twenty or more are needed. The counter is cleared before the process is created, so another
    // twenty must build up before the next appearance.
    guest_sub(reg[EBX], 19, 4);
    if (reg[EBX] <= 19) GOTO_ENTRY(0x0040C391u);
    [[fallthrough]];
  case 0x0040c361:
    // About to sleep: the return address moves to the EBP stack.
    ebp_push(guest_pop32());
    reg[EAX] = 9;
    CALL_OUT(CLEAR_COUNTER, 0x0040C372u);
  case 0x0040c372:
    reg[EDX] = BONUS_FIGHTER_APPEARANCE;
    reg[EBX] = 0x201Eu;
    CALL_OUT(PROCESS_CREATE, 0x0040C381u);
  case 0x0040c381:
    // Holds the round introduction for 250 ticks while process 201Eh runs on its own. The two are
    // not synchronised in any other way here.
    reg[EAX] = 250;
    CALL_OUT(PROCESS_SLEEP, 0x0040C38Bu);
  case 0x0040c38b:
    EBP_RET();
  case 0x0040c391:
    GUEST_RET(0);

  // ---- bonus_fighter_appearance: process 201Eh, a kind-4 fighter drops in -----------
  case 0x0040c392:
    CALL_OUT(SOUND_STOP_ALL, 0x0040C397u);
  case 0x0040c397:
    reg[ECX] = 0x10;
    CALL_OUT(SOUND_REQUEST_CL, 0x0040C3A1u);
  case 0x0040c3a1:
    reg[EAX] = 0x1B;
    CALL_OUT(INCREMENT_COUNTER, 0x0040C3ABu);
  case 0x0040c3ab:
    reg[EAX] = 4;
    reg[EBX] = 1;
    CALL_OUT(FIGHTER_OBJECT_CREATE, 0x0040C3BAu);
  case 0x0040c3ba:
    CALL_OUT(STORE_GROUND_Y, 0x0040C3BFu);
  case 0x0040c3bf:
    reg[EAX] = 0x9F;
    CALL_OUT(OBJECT_CHAIN_ALIGN_THEN_SCREEN_X, 0x0040C3C9u);
  case 0x0040c3c9:
    reg[EAX] = MODE_PALETTE;
    CALL_OUT(OBJECT_CHAIN_SET_PALETTE, 0x0040C3D3u);
  case 0x0040c3d3:
    reg[EAX] = guest_logic(0, 4);
    reg[EBX] = 0xFFFFFF14u;  // 236 pixels up
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x0040C3DFu);
  case 0x0040c3df:
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0040C3E4u);
  case 0x0040c3e4:
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0040C3E9u);
  case 0x0040c3e9:
    ds_write32(SCRIPT_REG, 5);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040C3F8u);
  case 0x0040c3f8:
    reg[EAX] = 3;
    reg[EBX] = 0x6400u;
    ds_write32(ENGINE_TEMP_4C, 0);
    ds_write32(AUX_REG_58, 0x4B00u);  // gravity
    EBP_CALL_OUT(OBJECT_FALL_LOOP, 0x0040C425u);
  case 0x0040c425:
    ds_write32(SCRIPT_REG, 6);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040C434u);
  case 0x0040c434:
    reg[EAX] = 4;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040C448u);
  case 0x0040c448:
    ds_write32(SCRIPT_REG, 0x40);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040C457u);
  case 0x0040c457:
    reg[EAX] = 6;
    EBP_CALL_OUT(SCRIPT_RUN, 0x0040C46Bu);
  case 0x0040c46b:
    reg[ECX] = 0xB0;
    CALL_OUT(SOUND_REQUEST_CL, 0x0040C475u);
  case 0x0040c475:
    // The fighter object is kept on the EBP stack because EDI is needed for the text data and the
    // process sleeps before the object is used again. The text data in EAX goes on the guest
    // stack, as it only has to outlast the random number call.
    ebp_push(reg[EDI]);
    reg[EDI] = 0x00509B7Au;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x0040C485u);
  case 0x0040c485:
    guest_push32(reg[EAX]);
    reg[EAX] = 9;
    CALL_OUT(RANDOM_RANGE, 0x0040C490u);
  case 0x0040c490:
    reg[EDI] = ds_read32(BONUS_TEXTS + 4 * reg[EAX]);  // n = 1..9
    reg[EAX] = guest_pop32();
    EBP_CALL_OUT(CALL_ON_EBP_STACK, 0x0040C4A8u);
  case 0x0040c4a8:
    reg[EAX] = 128;
    CALL_OUT(PROCESS_SLEEP, 0x0040C4B2u);
  case 0x0040c4b2:
    reg[EAX] = 0x3003u;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040C4BCu);
  case 0x0040c4bc:
    reg[EDI] = ebp_pop();
    reg[EAX] = 32;
    CALL_OUT(PROCESS_SLEEP, 0x0040C4CCu);
  case 0x0040c4cc:
    ds_write32(SCRIPT_REG, 5);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x0040C4DBu);
  case 0x0040c4db:
    CALL_OUT(SCRIPT_STEP, 0x0040C4E0u);
  case 0x0040c4e0:
    // The speed is written straight into the object's vertical velocity. Over the 48 ticks slept
    // below it amounts to about 412 pixels upward, after which the chain is removed. The music is
    // started again because the appearance began by stopping all sound.
    ds_write32(reg[EDI] + 0x0C, 0xFFF76800u);  // up at -8.59375 pixels per tick
    CALL_OUT(START_STAGE_MUSIC, 0x0040C4ECu);
  case 0x0040c4ec:
    reg[EAX] = 48;
    CALL_OUT(PROCESS_SLEEP, 0x0040C4F6u);
  case 0x0040c4f6:
    CALL_OUT(ANIMATED_CHAIN_DELETE, END_PROCESS);

  // ---- end_process: the unit's common end of the current process ---------------------
  case 0x0040c4fb:
    return PROCESS_EXIT;

  // ---- single_player_next_byte: EAX = the ladder's next byte, 0 when both play ------
  case 0x0040c500:
    CALL_OUT(PLAYERS_IN_GAME, 0x0040C505u);
  case 0x0040c505:
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x0040C519u);
    [[fallthrough]];
  case 0x0040c509:
    // Looks one step ahead without moving the ladder: only the copy in ECX is raised, LADDER_STEP
    // stays as it is. The byte is sign-extended so that the end mark FFh can be compared as -1.
    reg[ECX] = ds_read32(LADDER_STEP);
    reg[ECX] = guest_inc(reg[ECX], 4);
    reg[EAX] = ds_read32(LADDER_TABLE);
    reg[EAX] = sx8(ds_read8(reg[EAX] + reg[ECX]));
    [[fallthrough]];
  case 0x0040c519:
    GUEST_RET(0);

  // ---- enter_score_table_if_qualified: called through the EBP stack -----------------
  case 0x0040c51a:
    reg[EAX] = ds_read32(PLAYER1_RECORD);
    reg[EAX] = guest_logic(reg[EAX] | ds_read32(PLAYER2_RECORD), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040C5BDu);
    [[fallthrough]];
  case 0x0040c52b:
    // State 2 is what makes a player eligible. Player 1 is asked first; if that player is in
    // another state or does not qualify, player 2 gets the chance. One call leads to at most one
    // name entry.
    if (guest_sub(ds_read32(PLAYER1_RECORD), 2, 4) != 0) GOTO_ENTRY(0x0040C540u);
    [[fallthrough]];
  case 0x0040c534:
    reg[EAX] = ds_read32(PLAYER1_MATCHES_WON);
    CALL_OUT(SCORE_TABLE_QUALIFIES, 0x0040C53Eu);
  case 0x0040c53e:
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040C577u);
    [[fallthrough]];
  case 0x0040c540:
    if (guest_sub(ds_read32(PLAYER2_RECORD), 2, 4) != 0) GOTO_ENTRY(0x0040C5BDu);
    [[fallthrough]];
  case 0x0040c549:
    reg[EAX] = ds_read32(PLAYER2_MATCHES_WON);
    CALL_OUT(SCORE_TABLE_QUALIFIES, 0x0040C553u);
  case 0x0040c553:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x0040C5BDu);
    [[fallthrough]];
  case 0x0040c555:
    ds_write32(ENGINE_TEMP_50, 1);
    ds_write32(ENGINE_TEMP_48, PLAYER2_SCORE);
    ds_write32(ENGINE_TEMP_4C, ds_read32(PLAYER2_MATCHES_WON));
    GOTO_ENTRY(0x0040C597u);
  case 0x0040c577:
    ds_write32(ENGINE_TEMP_50, 0);
    ds_write32(ENGINE_TEMP_48, PLAYER1_SCORE);
    ds_write32(ENGINE_TEMP_4C, ds_read32(PLAYER1_MATCHES_WON));
    [[fallthrough]];
  case 0x0040c597:
    // Hands over to the name entry through fields of the process record: the side replaces the
    // whole flags word at +54h, the score value goes to +34h and the matches won to +38h.
    ds_write16(reg[ESI] + 0x54, ds_read16(ENGINE_TEMP_50));
    reg[EAX] = ds_read32(ENGINE_TEMP_48);
    CALL_ENTRY(SCORE_DIGITS_VALUE, 0x0040C5ACu);
  case 0x0040c5ac:
    ds_write32(reg[ESI] + 0x34, reg[EAX]);
    ds_write32(reg[ESI] + 0x38, ds_read32(ENGINE_TEMP_4C));
    return SCORE_NAME_ENTRY;  // returns through the EBP stack for us
  case 0x0040c5bd:
    EBP_RET();

  // ---- finish_phase_allowed: CF = 0 for kinds 7 and 8, else CF = timer not 00 -------
  case 0x0040c5c3:
    // Here the roles are turned round: 7 and 8 are the values to match and EDX is a fighter's
    // kind. Both fighters are checked, so one of kind 7 or 8 on either side rules the finish phase
    // out.
    reg[EAX] = 7;
    reg[EBX] = 8;
    reg[EDX] = ds_read32(PLAYER2_KIND);
    CALL_OUT(COMPARE_EAX_EDX, 0x0040C5D8u);
  case 0x0040c5d8:
    if (zero_flag()) GOTO_ENTRY(0x0040C600u);
    [[fallthrough]];
  case 0x0040c5da:
    reg[EAX] = 7;
    reg[EBX] = 8;
    reg[EDX] = ds_read32(PLAYER1_KIND);
    CALL_OUT(COMPARE_EAX_EDX, 0x0040C5EFu);
  case 0x0040c5ef:
    if (zero_flag()) GOTO_ENTRY(0x0040C600u);
    [[fallthrough]];
  case 0x0040c5f1:
    set_low8(EAX, ds_read8(ROUND_TIMER_UNITS));
    // The sum of two digits is at most 18 and can't wrap in a byte, so it is 0 only when the timer
    // shows 00.
    set_low8(EAX, guest_add(reg[EAX], ds_read8(ROUND_TIMER_TENS), 1));
    if ((reg[EAX] & 0xFFu) != 0) GOTO_ENTRY(0x0040C602u);
    [[fallthrough]];
  case 0x0040c600:
    set_carry(0);
    GUEST_RET(0);
  case 0x0040c602:
    set_carry(1);
    GUEST_RET(0);

  // ---- score_digits_value: seven of the eight digits at EAX, times ten --------------
  case 0x0040c604: {
    reg[EBX] = reg[EAX];
    // The digits are plain values, highest first, and the eighth is ignored, so the result is a
    // multiple of ten. The digits 0 0 1 2 3 4 5 give 100000 + 20000 + 3000 + 400 + 50 = 123450.
    // The largest possible result, 99999990, fits easily in 32 bits.
    static constexpr uint32_t weights[7] = {10000000, 1000000, 100000, 10000, 1000, 100, 10};
    uint32_t value = 0;
    for (uint32_t n = 0; n < 7; ++n) {
      reg[ECX] = sx8(ds_read8(reg[EBX] + n)) * weights[n];
      value = guest_add(value, reg[ECX], 4);
    }
    reg[EAX] = value;
    GUEST_RET(0);
  }

  // ---- special_opponent_sequence --------------------------------------------------------
  case 0x0040c656:
    ds_write8(FINISH_FLAG, 0);
    ds_write32(SPACING_HOLDOFF, 0x1F4u);
    reg[EAX] = 0x2014u;
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x0040C671u);
  case 0x0040c671:
    reg[EAX] = sx16(ds_read16(SCROLL_X));
    // Measures how far the scroll position is from either end and takes the absolute value. With
    // ends at 0 and 320 and a scroll of 100 the distances are 100 and 220, so the routine for the
    // left end is chosen; equal distances go to the right one.
    reg[EBX] = guest_sub(ds_read32(SCREEN_LEFT_X), reg[EAX], 4);
    if (static_cast<int32_t>(reg[EBX]) >= 0) GOTO_ENTRY(0x0040C68Au);
    [[fallthrough]];
  case 0x0040c688:
    reg[EBX] = guest_neg(reg[EBX], 4);
    [[fallthrough]];
  case 0x0040c68a:
    reg[EDX] = guest_sub(ds_read32(SCREEN_RIGHT_BASE_X), reg[EAX], 4);
    if (static_cast<int32_t>(reg[EDX]) >= 0) GOTO_ENTRY(0x0040C690u);
    [[fallthrough]];
  case 0x0040c68e:
    reg[EDX] = guest_neg(reg[EDX], 4);
    [[fallthrough]];
  case 0x0040c690:
    ds_write32(ENGINE_TEMP_50, 0x00404FF1u);
    guest_sub(reg[EBX], reg[EDX], 4);
    if (reg[EBX] < reg[EDX]) GOTO_ENTRY(0x0040C6A8u);
    [[fallthrough]];
  case 0x0040c69e:
    ds_write32(ENGINE_TEMP_50, 0x00405032u);
    [[fallthrough]];
  case 0x0040c6a8:
    reg[EAX] = 0x1002u;
    CALL_OUT(FIND_PROCESS_BY_ID_KEEP_EBX, 0x0040C6B8u);
  case 0x0040c6b8:
    // No process 1002h: nothing to restart.
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040C6BDu);
    reg[EDX] = ds_read32(ENGINE_TEMP_50);
    CALL_OUT(PROCESS_RESTART, 0x0040C6BDu);
  case 0x0040c6bd:
    CALL_OUT(PLAYERS_IN_GAME, 0x0040C6C2u);
  case 0x0040c6c2:
    if (unit_lazy_cf()) return GAME_OVER_TO_ATTRACT;
    [[fallthrough]];
  case 0x0040c6c8:
    guest_push32(reg[EAX]);
    // Starts from player 1's process and switches to player 2's when player 1 plays alone. The
    // chosen process then names its opponent at +2Ch and +30h, so for a lone player the two pushes
    // are that player's own object and process. Unit 9 takes them from the EBP stack.
    reg[EBX] = ds_read32(PLAYER1_PROCESS);
    if (guest_sub(reg[EAX], 1, 4) != 0) GOTO_ENTRY(0x0040C6D8u);
    [[fallthrough]];
  case 0x0040c6d2:
    reg[EBX] = ds_read32(PLAYER2_PROCESS);  // only player 1 plays
    [[fallthrough]];
  case 0x0040c6d8:
    ebp_push(ds_read32(reg[EBX] + 0x2C));
    ebp_push(ds_read32(reg[EBX] + 0x30));
    reg[ECX] = guest_pop32();
    // Swaps 1 and 2 by way of 0 and 1: 1 becomes 0, then 1, then 2, while 2 becomes 1, then 0,
    // then 1.
    reg[ECX] = guest_dec(reg[ECX], 4);
    reg[ECX] = guest_logic(reg[ECX] ^ 1u, 4);
    reg[ECX] = guest_inc(reg[ECX], 4);  // the other player's number; FFFFFFFFh for both
    reg[EAX] = ds_read32(PROCESS_LIST_HEAD);
    return NEXT_OPPONENT_ENTER;
TRANSLATED_UNIT_END
