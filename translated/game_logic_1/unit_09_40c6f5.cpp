// Unit 9: guest 0040C6F5h-0040DDD9h (game logic, first part): the game flow
// around the fights. It runs in the game-flow process and in the fighters'
// processes; ESI is the current ProcessRecord throughout.
//
// Holds:
// - fighter set-up and joining players (0040C6F5h-0040CA2Eh): the next
//   opponent's entry after a decided match, the stage music, the creation of
//   the two fighter processes, the players check after a round, the entry of a
//   waiting fighter that replaces a beaten computer fighter, and the shared
//   test players_in_game;
// - the end of game (0040CA2Eh-0040CD40h): the final victory, game over and
//   their common tail with the two closing scenes, on to the attract sequence;
// - the announcement process, its pictures and the indexed scene start
//   (0040CD40h-0040CFB1h);
// - the continue countdown, the players' margin and the drop-out of players
//   whose game has ended (0040CFB1h-0040D2A2h);
// - the round end (0040D2A2h-0040D7CCh): winner announcement, round-end
//   sounds, the stage's routine and the time, energy or flawless and
//   finishing bonuses; the stage routine stage_decor_restart;
// - the new-game and round-start resets, the difficulty tables and the blink
//   process (0040D7CCh-0040DAE0h);
// - the progress after a match: stage and counters, the level after a win or
//   a loss, the hidden match's test, the ladder and the first half of
//   next_opponent_pick, which goes on in unit 10 (0040DAE0h-0040DDD9h).
//
// Where a process creation or search gives no record (an exhausted pool, no
// such process), the stores, restarts and kills through that record are left
// out and the flow goes on; likewise an announcement or countdown object that
// could not be made is neither shown, stepped, moved nor deleted.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {

inline int32_t s32(uint32_t value) { return static_cast<int32_t>(value); }


// ---- Guest data -------------------------------------------------------------------
constexpr uint32_t SCORE_ARGUMENT = ENGINE_TEMP_64;
constexpr uint32_t BONUS_PLAYER = 0x00524B78u;

constexpr uint32_t P2_FLAWLESS = 0x00524C92u;

constexpr uint32_t KIND7_FIGHTS = 0x00524D08u, KIND8_FIGHTS = 0x00524D0Cu;

constexpr uint32_t BONUS_LEVELS = BONUS_LEVEL_P1;  // two bytes

// Tables of the game's data object.
constexpr uint32_t STAGE_MUSIC = 0x00509CB8u;
constexpr uint32_t CYCLE_TABLE_WIN = 0x00509CC2u;
constexpr uint32_t STAGE_ROUND_END_SOUND = 0x00509EB0u;
constexpr uint32_t CYCLE_TABLE_FLAWLESS = 0x00509F2Eu;
constexpr uint32_t KIND_WIN_EFFECT = 0x00509F38u;
constexpr uint32_t MESSAGE_SPECIAL_WIN = 0x00509F41u;
constexpr uint32_t MESSAGE_SPECIAL_FINISH = 0x00509F69u;
constexpr uint32_t STAGE_ROUTINES = 0x00509FAAu;
constexpr uint32_t WINNER_MESSAGES = 0x00509FD2u;
constexpr uint32_t MESSAGE_TIME_BONUS_A = 0x0050A165u, MESSAGE_TIME_BONUS_B = 0x0050A188u;
constexpr uint32_t MESSAGE_ENERGY_A = 0x0050A1AAu, MESSAGE_ENERGY_B = 0x0050A1CBu;
constexpr uint32_t MESSAGE_FLAWLESS = 0x0050A1ECu, MESSAGE_FLAWLESS_AGAIN = 0x0050A220u;
constexpr uint32_t MESSAGE_FINISH_A = 0x0050A252u, MESSAGE_FINISH_B = 0x0050A273u;
constexpr uint32_t KIND7_LEVELS = 0x0050A294u, KIND8_LEVELS = 0x0050A29Eu, SPECIAL_KIND_THRESHOLDS = 0x0050A2A8u;
constexpr uint32_t LEVEL_STEP_HUMAN_WIN = 0x0050A2B2u, LEVEL_STEP_COMPUTER_WIN = 0x0050A2B7u;
constexpr uint32_t LEVEL_FLOOR_LATE_LADDER = 0x0050A2BCu, LEVEL_FLOOR_STREAK = 0x0050A2C1u;
constexpr uint32_t SCORE_TABLE_PERIODS = 0x0050A2C6u;
constexpr uint32_t LADDERS = 0x0050A310u;

// The end of game, the announcement and the continue countdown.
constexpr uint32_t OBJECT_DESC_POINTER = ENGINE_TEMP_60;
constexpr uint32_t MESSAGE_VICTORY_1 = 0x00509CCCu, MESSAGE_VICTORY_2 = 0x00509CF5u, MESSAGE_VICTORY_3 = 0x00509D2Fu;
constexpr uint32_t CLOSING_TEXT = 0x00509D74u;
constexpr uint32_t SCRIPT_ANNOUNCE_FIRST = 0x00509D84u, SCRIPT_ANNOUNCE_SECOND = 0x00509DB4u,
                   SCRIPT_ANNOUNCE_KIND6 = 0x00509DE4u;
constexpr uint32_t CYCLE_TABLE_ANNOUNCE = 0x00509E14u, ANNOUNCE_OBJECT_DESC = 0x00509E28u;
constexpr uint32_t SCENE_TABLE_0 = 0x00509E38u, SCENE_TABLE_1 = 0x00509E60u, SCENE_TABLE_2 = 0x00509E88u;
constexpr uint32_t MESSAGE_CONTINUE = 0x00509EBAu;
constexpr uint32_t CONTINUE_TEXT_1 = 0x00509EECu, CONTINUE_TEXT_2 = 0x00509EFEu;
constexpr uint32_t DIGIT_OBJECT_DESC = 0x00509F10u, CYCLE_TABLE_CONTINUE = 0x00509F20u;
constexpr uint32_t DIGIT_IMAGES = 0x0050F110u;

// ---- Routines of this unit ----------------------------------------------------------
constexpr uint32_t START_STAGE_MUSIC = 0x0040C7F7u;
constexpr uint32_t FIGHTER_PROCESS_MARK = 0x0040C999u;
constexpr uint32_t FIGHTER_PROCESS_INHERIT = 0x0040C9AFu;
constexpr uint32_t FIGHT_FLAGS_RESET = 0x0040C9CAu;
constexpr uint32_t PLAYERS_IN_GAME = 0x0040C9DEu;
constexpr uint32_t GAME_OVER_AFTER_SOUND = 0x0040CBAFu;  // inside game_over_to_attract
constexpr uint32_t ANNOUNCE_PICTURES = 0x0040CDA1u;
constexpr uint32_t ANNOUNCE_STEP_BOTH = 0x0040CF03u;
constexpr uint32_t SCENE_START_INDEXED = 0x0040CF63u;
constexpr uint32_t DROP_OUT_PLAYERS = 0x0040D25Fu;
constexpr uint32_t DROP_OUT_PLAYER = 0x0040D278u;
constexpr uint32_t CONTINUE_SHOW_DIGIT = 0x0040D284u;
constexpr uint32_t DIFFICULTY_LEVEL = 0x0040D86Fu;
constexpr uint32_t LEVEL_FROM_DIFFICULTY = 0x0040D885u;
constexpr uint32_t ROUND_STRENGTH_RESET = 0x0040DAA0u;
constexpr uint32_t BLINK_PROCESS = 0x0040DABCu;
constexpr uint32_t LEVEL_ADJUST_AFTER_MATCH = 0x0040DAE0u;
constexpr uint32_t DIFFICULTY_TABLE_BYTE = 0x0040DB78u;
constexpr uint32_t SPECIAL_MATCH_TEST = 0x0040DCD5u;
constexpr uint32_t WINNER_KIND = 0x0040DD1Eu;
constexpr uint32_t LADDER_ADVANCE = 0x0040DD32u;
constexpr uint32_t NEXT_OPPONENT_PICK = 0x0040DD4Cu;

// ---- Routines of other units ------------------------------------------------------
constexpr uint32_t LOAD_SLOT_BANKS = 0x00401C90u;
constexpr uint32_t READ_OPTION = 0x0040547Eu;
constexpr uint32_t READ_COUNTER = 0x0040548Fu;
constexpr uint32_t INCREMENT_COUNTER = 0x004054B4u;
constexpr uint32_t CLEAR_COUNTER = 0x004054C1u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t PLAYER1_NEW_OPPONENT_PROCESS = 0x0040791Du;
constexpr uint32_t PLAYER2_NEW_OPPONENT_PROCESS = 0x0040794Bu;
constexpr uint32_t PLAYER1_REPLACEMENT_PROCESS = 0x00407AC1u;
constexpr uint32_t PLAYER2_REPLACEMENT_PROCESS = 0x00407B06u;
constexpr uint32_t PLAYER1_CPU_FIGHTER_PROCESS = 0x00407CA1u;
constexpr uint32_t PLAYER2_CPU_FIGHTER_PROCESS = 0x00407CADu;
constexpr uint32_t PLAYER1_INPUT_FIGHTER_PROCESS = 0x00409CF2u;
constexpr uint32_t PLAYER2_INPUT_FIGHTER_PROCESS = 0x00409D28u;
constexpr uint32_t FIGHTER_IDLE_INPUT = 0x00409D84u;
constexpr uint32_t ROUND_FIGHT = 0x0040BEFEu;
constexpr uint32_t SINGLE_PLAYER_NEXT_BYTE = 0x0040C500u;
constexpr uint32_t LOOKUP_BYTE_IN_SELECTED_TABLE = 0x0040DE1Eu;
constexpr uint32_t PICK_STORE_KIND = 0x0040DDD9u;     // next_opponent_pick, unit 10
constexpr uint32_t PICK_NOBODY = 0x0040DDE1u;
constexpr uint32_t PICK_LADDER_END = 0x0040DDE3u;
constexpr uint32_t PICK_BONUS_STAGE = 0x0040DDE5u;
constexpr uint32_t PICK_BOTH_PLAYERS = 0x0040DDEDu;
constexpr uint32_t PICK_PAIR = 0x0040DE03u;
constexpr uint32_t LEVEL_INDEX_ADD = 0x0040E241u;
constexpr uint32_t ONE_PLAYER_ACTIVE = 0x0040E26Cu;
constexpr uint32_t FINAL_OPPONENT_SEQUENCE = 0x0040E2B5u;
constexpr uint32_t FIGURE_VANISH = 0x004131E6u;
constexpr uint32_t SOUND_SEQUENCE_PROCESS = 0x00413455u;
constexpr uint32_t LOAD_SETUP_TABLE = 0x004161E3u;
constexpr uint32_t SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t SOUND_EFFECT_EITHER_PLAYER = 0x00418904u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t COMPARE_EAX_EDX = 0x004191E7u;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t SCORE_ADD = 0x004192D3u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t PALETTE_CYCLE_PROCESS = 0x0041A0B0u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_KILL = 0x0041D626u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t PROCESS_FIND = 0x0041D6DFu;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t STAGE_DECOR_SCRIPT = 0x00427761u;
constexpr uint32_t SAVE_SETTINGS = 0x004054FEu;
constexpr uint32_t SCENE_PROCESS = 0x004045F0u;
constexpr uint32_t ENTER_SCORE_TABLE_IF_QUALIFIED = 0x0040C51Au;
constexpr uint32_t ATTRACT_RESUME = 0x0040E552u;
constexpr uint32_t SCREEN_RESET = 0x0040E916u;
constexpr uint32_t COUNT_OR_UNLIMITED = 0x0040EDC8u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t SCENE_SETUP_INDEXED = 0x0041271Cu;
constexpr uint32_t FLASH_BACKDROP = 0x00412DB8u;
constexpr uint32_t CREDITS_DISPLAY_PROCESS = 0x00417D98u;
constexpr uint32_t BUILD_OBJECTS_INTO_D = 0x00418C56u;
constexpr uint32_t BUILD_OBJECTS_INTO_C = 0x00418CBFu;
constexpr uint32_t START_FADE_PROCESS_4275F2 = 0x0041916Bu;
constexpr uint32_t OBJECT_CREATE_50F1BC = 0x004191EEu;
constexpr uint32_t OBJECT_SET_XY = 0x0041920Au;
constexpr uint32_t DISPLAY_RESET = 0x00419C44u;
constexpr uint32_t FILL_TABLE_556374 = 0x00419CC7u;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t KILL_TRANSIENT_PROCESSES = 0x00419D0Eu;
constexpr uint32_t DISPLAY_INSERT_D = 0x00419D1Au;
constexpr uint32_t DISPLAY_INSERT_C = 0x00419D21u;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t OBJECT_LIST_FREE = 0x00419F43u;
constexpr uint32_t OBJECT_DELETE_C = 0x00419F7Au;
constexpr uint32_t IMAGE_SCRIPT_STEP = 0x0041A010u;
constexpr uint32_t PALETTE_CYCLE_PROCESS_WITH_PALETTE = 0x0041A0B7u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t RESET_DISPLAY_STATE = 0x004272BCu;
constexpr uint32_t RANDOM_CHANCE = 0x00427353u;
constexpr uint32_t CLEAR_ALL_SCREENS = 0x00427397u;
constexpr uint32_t FADE_PALETTES_5122B8 = 0x004273EEu;
constexpr uint32_t FADE_PALETTES_512302 = 0x00427437u;
constexpr uint32_t FADE_PALETTES_512364 = 0x004274B2u;
constexpr uint32_t BACKDROP_FADE_PROCESS = 0x004275F2u;

inline uint32_t sx8(uint32_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(value))); }
inline uint32_t sx16(uint32_t value) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value))); }

// Where an announcement object could not be made, its script still moves on as
// image_script_step would move it (0 ends a part, 1 jumps), without an image.
inline void script_pass_step() {
  const uint32_t at = ds_read32(SCRIPT_REG);
  const uint32_t value = ds_read32(at);
  ds_write32(SCRIPT_REG, value == 1 ? ds_read32(at + 4) : at + 4);
}
inline bool zf() { return (unit_materialize_eflags() & 0x40u) != 0; }

// The PlayerRecord field of the side that won the round (player 1 for 1).
inline uint32_t winner_field(uint32_t p1_address) {
  return ds_read8(ROUND_WINNER) == 1 ? p1_address : p1_address + (PLAYER2_RECORD - PLAYER1_RECORD);
}

}  // namespace

#define JUMP_OUT(target) return (target)
// process_sleep with AX = ticks; the process resumes at `resume`.
#define SLEEP(ticks, resume) do { reg[EAX] = (ticks); CALL_OUT(PROCESS_SLEEP, resume); } while (0)
// call_descriptor24 (through the EBP stack) with EDI = the descriptor.
#define SHOW_MESSAGE(descriptor, resume) do { reg[EDI] = (descriptor); EBP_CALL_OUT(CALL_DESCRIPTOR24, resume); } while (0)
#define SOUND_REQUEST(code, resume) do { set_low8(ECX, (code)); CALL_OUT(SOUND_REQUEST_CL, resume); } while (0)
#define CREATE_PROCESS(id, start, resume) \
  do { reg[EBX] = (id); reg[EDX] = (start); CALL_OUT(PROCESS_CREATE, resume); } while (0)

TRANSLATED_UNIT(chunk_40c6f5, 0x0040C6F5u, 0x0040DDD9u)

  // ==== next_opponent_enter: the head in unit 8 pushed the opponent's object and
  // process on the EBP stack; EAX = the first active process, CX = the fighter
  // process identifier to replace. Every process of that identifier vanishes.
  case 0x0040c6f5:
    guest_sub(ds_read16(reg[EAX] + 4), reg[ECX], 2);
    if (ds_read16(reg[EAX] + 4) != (reg[ECX] & 0xFFFFu)) GOTO_ENTRY(0x0040C6F7u);
    reg[EDX] = FIGURE_VANISH;
    CALL_OUT(PROCESS_RESTART, 0x0040C6F6u);
  case 0x0040c6f6:  // made-up resume point: after process_restart
  case 0x0040c6f7:  // made-up resume point: the walk's next record
    reg[EAX] = ds_read32(reg[EAX]);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] != 0) GOTO_ENTRY(0x0040C6F5u);
    SOUND_REQUEST(0xB1, 0x0040C6F8u);
  case 0x0040c6f8:  // made-up resume point
    SLEEP(64, 0x0040C6F9u);
  case 0x0040c6f9:  // made-up resume point
    reg[EAX] = ds_read32(PLAYER1_KIND);
    reg[EDX] = ds_read32(PLAYER2_KIND);
    CALL_OUT(LOAD_SLOT_BANKS, 0x0040C6FAu);
  case 0x0040c6fa:  // made-up resume point
    ds_write32(MATCH_ROUND_COUNT, 1);
    CALL_ENTRY(ROUND_STRENGTH_RESET, 0x0040C6FBu);
  case 0x0040c6fb:  // made-up resume point
    guest_sub(ds_read32(PLAYER1_KIND), 7, 4);
    if (ds_read32(PLAYER1_KIND) == 7) {
      ds_write32(SCRIPT_REG, 2);
      CREATE_PROCESS(1, PLAYER1_NEW_OPPONENT_PROCESS, 0x0040C6FCu);
    }
    ds_write32(SCRIPT_REG, 1);
    CREATE_PROCESS(2, PLAYER2_NEW_OPPONENT_PROCESS, 0x0040C6FCu);
  case 0x0040c6fc:  // made-up resume point: EAX = the new opponent's process
    reg[ECX] = ebp_pop();  // the opponent's process
    reg[EDX] = ebp_pop();  // the opponent's object
    if (reg[EAX] != 0) {
      ds_write32(reg[EAX] + 0x2C, reg[EDX]);
      ds_write32(reg[EAX] + 0x30, reg[ECX]);
    }
    CALL_ENTRY(FIGHT_FLAGS_RESET, 0x0040C6FDu);
  case 0x0040c6fd:  // made-up resume point
    SOUND_REQUEST(0x14, 0x0040C6FEu);
  case 0x0040c6fe:  // made-up resume point
    SLEEP(192, 0x0040C6FFu);
  case 0x0040c6ff:  // made-up resume point: the surviving fighter starts over
    reg[EAX] = ds_read32(SCRIPT_REG);
    CALL_OUT(FIND_PROCESS_BY_ID_KEEP_EBX, 0x0040C700u);
  case 0x0040c700:  // made-up resume point
    if (reg[EAX] != 0) {
      reg[EDX] = FIGHTER_IDLE_INPUT;
      CALL_OUT(PROCESS_RESTART, 0x0040C701u);
    }
    [[fallthrough]];
  case 0x0040c701:  // made-up resume point
    ds_write8(ROUND_WINNER, 0);
    SLEEP(32, 0x0040C702u);
  case 0x0040c702:  // made-up resume point
    ds_write32(SPACING_HOLDOFF, 0);
    ds_write8(FIGHT_ENABLED, 1);
    ds_write8(DAMAGE_OFF, 0);
    ds_write8(PLAYER1_ROUND_WINS, 0);
    ds_write8(PLAYER2_ROUND_WINS, 0);
    CALL_ENTRY(LEVEL_FROM_DIFFICULTY, 0x0040C703u);
  case 0x0040c703:  // made-up resume point
    JUMP_OUT(ROUND_FIGHT);

  // ==== start_stage_music: the stage's music through sound_request_cl ====
  case 0x0040c7f7:
    reg[EAX] = ds_read8(STAGE_NUMBER);
    ds_write32(AUX_REG_5C, reg[EAX]);
    set_low8(ECX, ds_read8(STAGE_MUSIC + reg[EAX]));
    JUMP_OUT(SOUND_REQUEST_CL);

  // ==== create_fighter_processes: side n's process is input-driven when its state
  // is exactly 1; player 2's record comes back in EAX.
  case 0x0040c810:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    reg[EDX] = ds_read32(PLAYER2_KIND);
    CALL_OUT(LOAD_SLOT_BANKS, 0x0040C811u);
  case 0x0040c811:  // made-up resume point
    ds_write32(SCRIPT_REG, 76);
    reg[EBX] = 1;
    guest_sub(ds_read32(PLAYER1_RECORD), 1, 4);
    reg[EDX] = ds_read32(PLAYER1_RECORD) == 1 ? PLAYER1_INPUT_FIGHTER_PROCESS : PLAYER1_CPU_FIGHTER_PROCESS;
    CALL_OUT(PROCESS_CREATE, 0x0040C812u);
  case 0x0040c812:  // made-up resume point
    ds_write32(SCRIPT_REG, 230);
    reg[EBX] = 2;
    guest_sub(ds_read32(PLAYER2_RECORD), 1, 4);
    reg[EDX] = ds_read32(PLAYER2_RECORD) == 1 ? PLAYER2_INPUT_FIGHTER_PROCESS : PLAYER2_CPU_FIGHTER_PROCESS;
    JUMP_OUT(PROCESS_CREATE);

  // ==== round_over_players_check ====
  case 0x0040c86e:
    ds_write8(NEXT_FIGHTER_KIND, 0xFF);
    CALL_ENTRY(PLAYERS_IN_GAME, 0x0040C86Fu);
  case 0x0040c86f:  // made-up resume point
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040C88Fu);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    guest_sub(ds_read8(SPECIAL_MATCH), 1, 1);
    if (ds_read8(SPECIAL_MATCH) == 1) GUEST_RET(0);
    CALL_ENTRY(NEXT_OPPONENT_PICK, 0x0040C870u);
  case 0x0040c870:  // made-up resume point
    GUEST_RET(0);
  case 0x0040c88f:  // nobody is left: the game is over, the caller never comes back
    reg[ESP] += 4;
    ds_write8(GAME_MODE, 11);
    SOUND_REQUEST(2, 0x0040C890u);
  case 0x0040c890:  // made-up resume point
    JUMP_OUT(GAME_OVER_AFTER_SOUND);

  // ==== pending_fighter_enter: EBX = player 1's margin, 00524B40h = player 2's ====
  case 0x0040c895:
    ds_write32(ENGINE_TEMP_44, sx8(ds_read8(NEXT_FIGHTER_KIND)));
    guest_logic(ds_read32(ENGINE_TEMP_44), 4);
    if (s32(ds_read32(ENGINE_TEMP_44)) < 0) GUEST_RET(0);
    CALL_ENTRY(PLAYERS_IN_GAME, 0x0040C896u);
  case 0x0040c896:  // made-up resume point
    if (unit_lazy_cf()) GUEST_RET(0);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    guest_sub(reg[EAX], 1, 4);
    if (reg[EAX] == 1) {
      // Player 1 plays alone: a waiting fighter replaces the computer's side 2.
      guest_sub(reg[EBX], ds_read32(ENGINE_TEMP_40), 4);
      if (reg[EBX] < ds_read32(ENGINE_TEMP_40)) GUEST_RET(0);
      ds_write32(PLAYER2_ENERGY, 128);
      ds_write32(PLAYER2_KIND, ds_read32(ENGINE_TEMP_44));
      reg[EAX] = 2;
      CALL_ENTRY(FIGHTER_PROCESS_MARK, 0x0040C897u);
    }
    guest_sub(ds_read32(ENGINE_TEMP_40), reg[EBX], 4);
    if (ds_read32(ENGINE_TEMP_40) < reg[EBX]) GUEST_RET(0);
    ds_write32(PLAYER1_ENERGY, 128);
    ds_write32(PLAYER1_KIND, ds_read32(ENGINE_TEMP_44));
    reg[EAX] = 1;
    CALL_ENTRY(FIGHTER_PROCESS_MARK, 0x0040C899u);
  case 0x0040c897:  // made-up resume point
    CREATE_PROCESS(2, PLAYER2_REPLACEMENT_PROCESS, 0x0040C898u);
  case 0x0040c898:  // made-up resume point
    ds_write32(PLAYER2_DAMAGE, 0);
    GOTO_ENTRY(0x0040C89Bu);
  case 0x0040c899:  // made-up resume point
    CREATE_PROCESS(1, PLAYER1_REPLACEMENT_PROCESS, 0x0040C89Au);
  case 0x0040c89a:  // made-up resume point
    ds_write32(PLAYER1_DAMAGE, 0);
    [[fallthrough]];
  case 0x0040c89b:  // made-up resume point: the caller is not returned to
    reg[EBX] = guest_pop32();
    CALL_ENTRY(FIGHTER_PROCESS_INHERIT, 0x0040C89Cu);
  case 0x0040c89c:  // made-up resume point
    CALL_OUT(SOUND_STOP_ALL, 0x0040C89Du);
  case 0x0040c89d:  // made-up resume point
    SOUND_REQUEST(0x10, 0x0040C89Eu);
  case 0x0040c89e:  // made-up resume point
    SLEEP(96, 0x0040C89Fu);
  case 0x0040c89f:  // made-up resume point
    CALL_OUT(SINGLE_PLAYER_NEXT_BYTE, 0x0040C8A0u);
  case 0x0040c8a0:  // made-up resume point
    guest_sub(reg[EAX], 6, 4);
    if (reg[EAX] == 6) CREATE_PROCESS(0x2014, SOUND_SEQUENCE_PROCESS, 0x0040C8A1u);
    [[fallthrough]];
  case 0x0040c8a1:  // made-up resume point
    CALL_ENTRY(START_STAGE_MUSIC, 0x0040C8A2u);
  case 0x0040c8a2:  // made-up resume point
    ds_write8(FIGHT_ENABLED, 1);
    JUMP_OUT(ROUND_FIGHT);

  // ==== fighter_process_mark: EAX = identifier; the record also in 00524B48h ====
  case 0x0040c999:
    CALL_OUT(FIND_PROCESS_BY_ID_KEEP_EBX, 0x0040C99Au);
  case 0x0040c99a:  // made-up resume point
    if (reg[EAX] != 0) {
      ds_write16(reg[EAX] + 0x54, guest_logic(ds_read16(reg[EAX] + 0x54) | 0x40u, 2));
      ds_write16(reg[EAX] + 0x54, guest_logic(ds_read16(reg[EAX] + 0x54) & ~0x200u, 2));
    }
    ds_write32(ENGINE_TEMP_48, reg[EAX]);
    GUEST_RET(0);

  // ==== fighter_process_inherit: EAX = the new record, 00524B48h = the old one ====
  case 0x0040c9af: {
    const uint32_t old_record = ds_read32(ENGINE_TEMP_48);
    if (reg[EAX] != 0) {
      ds_write32(reg[EAX] + 0x0C, old_record);
      if (old_record != 0) {
        ds_write32(reg[EAX] + 0x2C, ds_read32(old_record + 0x2C));
        ds_write32(reg[EAX] + 0x30, ds_read32(old_record + 0x30));
      }
    }
  }
    [[fallthrough]];
  // ==== fight_flags_reset ====
  case 0x0040c9ca:
    reg[EAX] = 0;
    ds_write8(FIGHTER_DEFEATED, 0);
    ds_write8(FIGHT_ENABLED, 0);
    ds_write8(NEXT_FIGHTER_KIND, 0xFF);
    GUEST_RET(0);

  // ==== players_in_game: EAX = 0 both, 1 or 2 the one player; CF = 1 nobody ====
  // The flags besides CF are those of the test of player 2's state.
  case 0x0040c9de:
    guest_logic(ds_read32(PLAYER1_RECORD), 4);
    if (ds_read32(PLAYER1_RECORD) != 0) GOTO_ENTRY(0x0040C9F8u);
    [[fallthrough]];
  case 0x0040c9ea:
    guest_logic(ds_read32(PLAYER2_RECORD), 4);
    if (ds_read32(PLAYER2_RECORD) != 0) GOTO_ENTRY(0x0040CA17u);
    [[fallthrough]];
  case 0x0040c9f6:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040c9f8:
    guest_logic(ds_read32(PLAYER2_RECORD), 4);
    if (ds_read32(PLAYER2_RECORD) == 0) GOTO_ENTRY(0x0040CA10u);
    [[fallthrough]];
  case 0x0040ca04:
    GOTO_ENTRY(0x0040CA2Au);
  case 0x0040ca10:
    reg[EAX] = 1;
    GOTO_ENTRY(0x0040CA2Cu);
  case 0x0040ca17:
    [[fallthrough]];
  case 0x0040ca23:
    reg[EAX] = 2;
    GOTO_ENTRY(0x0040CA2Cu);
  case 0x0040ca2a:
    reg[EAX] = 0;
    [[fallthrough]];
  case 0x0040ca2c:
    set_carry(0);
    GUEST_RET(0);

  // ==== final_victory_flow: the single player has beaten the last opponent ====
  case 0x0040ca2e:
    ds_write8(GAME_MODE, 11);
    reg[EAX] = 8;
    CALL_OUT(INCREMENT_COUNTER, 0x0040CA2Fu);
  case 0x0040ca2f:  // made-up resume point
    EBP_CALL_OUT(FLASH_BACKDROP, 0x0040CA30u);
  case 0x0040ca30:  // made-up resume point
    SOUND_REQUEST(0x1F, 0x0040CA31u);
  case 0x0040ca31:  // made-up resume point
    ds_write32(AUX_REG_5C, CYCLE_TABLE_WIN);
    CREATE_PROCESS(0x3001, PALETTE_CYCLE_PROCESS, 0x0040CA32u);
  case 0x0040ca32:  // made-up resume point: three messages
    SHOW_MESSAGE(MESSAGE_VICTORY_1, 0x0040CA33u);
  case 0x0040ca33:  // made-up resume point
    SLEEP(150, 0x0040CA34u);
  case 0x0040ca34:  // made-up resume point
    reg[EAX] = 0x3003;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040CA35u);
  case 0x0040ca35:  // made-up resume point
    SHOW_MESSAGE(MESSAGE_VICTORY_2, 0x0040CA36u);
  case 0x0040ca36:  // made-up resume point
    SLEEP(256, 0x0040CA37u);
  case 0x0040ca37:  // made-up resume point
    reg[EAX] = 0x3003;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040CA38u);
  case 0x0040ca38:  // made-up resume point
    SHOW_MESSAGE(MESSAGE_VICTORY_3, 0x0040CA39u);
  case 0x0040ca39:  // made-up resume point
    SLEEP(256, 0x0040CA3Au);
  case 0x0040ca3a:  // made-up resume point
    reg[EAX] = 0x3003;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040CA3Bu);
  case 0x0040ca3b:  // made-up resume point
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512364, 0x0040CA3Cu);
  case 0x0040ca3c:  // made-up resume point
    SLEEP(32, 0x0040CA3Du);
  case 0x0040ca3d:  // made-up resume point
    CALL_OUT(SCREEN_RESET, 0x0040CA3Eu);
  case 0x0040ca3e:  // made-up resume point: the winner's ending, player 1 first
    guest_logic(ds_read32(PLAYER1_RECORD), 4);
    if (ds_read32(PLAYER1_RECORD) != 0) {
      reg[EAX] = ds_read32(PLAYER1_KIND);
      EBP_CALL_OUT(SCENE_SETUP_INDEXED, 0x0040CA3Fu);
    }
    guest_logic(ds_read32(PLAYER2_RECORD), 4);
    if (ds_read32(PLAYER2_RECORD) != 0) {
      reg[EAX] = ds_read32(PLAYER2_KIND);
      EBP_CALL_OUT(SCENE_SETUP_INDEXED, 0x0040CA42u);
    }
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0040CA45u);
  case 0x0040ca3f:  // made-up resume point
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0040CA40u);
  case 0x0040ca40:  // made-up resume point
    ds_write32(PLAYER1_RECORD, 2);
    EBP_CALL_OUT(ENTER_SCORE_TABLE_IF_QUALIFIED, 0x0040CA41u);
  case 0x0040ca41:  // made-up resume point
    GOTO_ENTRY(0x0040CA45u);
  case 0x0040ca42:  // made-up resume point
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0040CA43u);
  case 0x0040ca43:  // made-up resume point
    ds_write32(PLAYER2_RECORD, 2);
    EBP_CALL_OUT(ENTER_SCORE_TABLE_IF_QUALIFIED, 0x0040CA44u);
  case 0x0040ca44:  // made-up resume point
  case 0x0040ca45:  // made-up resume point
    ds_write8(GAME_MODE, 11);
    ds_write8(CREDITS, 5);
    CALL_OUT(SAVE_SETTINGS, 0x0040CBBBu);

  // ==== game_over_to_attract: nobody is left in the game ====
  case 0x0040cb9e:
    ds_write8(GAME_MODE, 11);
    SOUND_REQUEST(2, 0x0040CBAFu);
  case 0x0040cbaf:
    ds_write8(CREDITS, 5);
    CALL_OUT(SAVE_SETTINGS, 0x0040CBBBu);

  // ==== the common tail: both players leave, a closing scene, the attract sequence ====
  case 0x0040cbbb:
    reg[EAX] = 0;
    ds_write8(MATCH_DISPLAY, 0);
    ds_write32(PLAYER1_RECORD, 0);
    ds_write32(PLAYER2_RECORD, 0);
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040CBBCu);
  case 0x0040cbbc:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x0040CBBDu);
  case 0x0040cbbd:  // made-up resume point
    CALL_OUT(START_FADE_PROCESS_4275F2, 0x0040CBBEu);
  case 0x0040cbbe:  // made-up resume point
    SLEEP(30, 0x0040CBBFu);
  case 0x0040cbbf:  // made-up resume point
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040CBC0u);
  case 0x0040cbc0:  // made-up resume point
    guest_sub(ds_read8(CONTROLLER_OPTION), 0, 1);
    if (ds_read8(CONTROLLER_OPTION) != 0) GOTO_ENTRY(0x0040CBC2u);
    reg[EAX] = 50;
    CALL_OUT(RANDOM_CHANCE, 0x0040CBC1u);
  case 0x0040cbc1:  // made-up resume point
    if (unit_lazy_cf()) GOTO_ENTRY(0x0040CC00u);
    [[fallthrough]];
  // Closing scene A.
  case 0x0040cbc2:  // made-up resume point
    ds_write8(GAME_RUNNING, 0);
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0040CBC3u);
  case 0x0040cbc3:  // made-up resume point
    CALL_OUT(RESET_DISPLAY_STATE, 0x0040CBC4u);
  case 0x0040cbc4:  // made-up resume point
    ds_write32(AUX_REG_5C, 5);
    CALL_ENTRY(SCENE_START_INDEXED, 0x0040CBC5u);
  case 0x0040cbc5:  // made-up resume point
    reg[EAX] = CLOSING_TEXT;
    CALL_OUT(BUILD_OBJECTS_INTO_C, 0x0040CBC6u);
  case 0x0040cbc6:  // made-up resume point
    SLEEP(2, 0x0040CBC7u);
  case 0x0040cbc7:  // made-up resume point
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_5122B8, 0x0040CBC8u);
  case 0x0040cbc8:  // made-up resume point
    SLEEP(2, 0x0040CBC9u);
  case 0x0040cbc9:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512302, 0x0040CBCAu);
  case 0x0040cbca:  // made-up resume point
    ds_write32(AUX_REG_5C, CYCLE_TABLE_CLOSING);
    CREATE_PROCESS(0x3001, PALETTE_CYCLE_PROCESS, 0x0040CBCBu);
  case 0x0040cbcb:  // made-up resume point
    SLEEP(300, 0x0040CC20u);
  // Closing scene B: the play layer scrolls until its word reaches 587.
  case 0x0040cc00:  // made-up resume point
    ds_write8(GAME_RUNNING, 0);
    CALL_OUT(CLEAR_ALL_SCREENS, 0x0040CC01u);
  case 0x0040cc01:  // made-up resume point
    CALL_OUT(RESET_DISPLAY_STATE, 0x0040CC02u);
  case 0x0040cc02:  // made-up resume point
    ds_write32(AUX_REG_5C, 3);
    CALL_ENTRY(SCENE_START_INDEXED, 0x0040CC03u);
  case 0x0040cc03:  // made-up resume point
    reg[EAX] = CLOSING_TEXT;
    CALL_OUT(BUILD_OBJECTS_INTO_C, 0x0040CC04u);
  case 0x0040cc04:  // made-up resume point
    SLEEP(2, 0x0040CC05u);
  case 0x0040cc05:  // made-up resume point
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_5122B8, 0x0040CC06u);
  case 0x0040cc06:  // made-up resume point
    SLEEP(2, 0x0040CC07u);
  case 0x0040cc07:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    reg[EAX] = FADE_SKIP_LIST;
    CALL_OUT(FADE_PALETTES_512302, 0x0040CC08u);
  case 0x0040cc08:  // made-up resume point
    ds_write32(AUX_REG_5C, CYCLE_TABLE_CLOSING);
    CREATE_PROCESS(0x3001, PALETTE_CYCLE_PROCESS, 0x0040CC09u);
  case 0x0040cc09:  // made-up resume point
    SLEEP(200, 0x0040CC0Au);
  case 0x0040cc0a:  // made-up resume point
    ds_write32(LAYER_VELOCITY_FIRST, 0xC800);
    [[fallthrough]];
  case 0x0040cc0b:  // made-up resume point: one tick of the scroll
    SLEEP(1, 0x0040CC0Cu);
  case 0x0040cc0c:  // made-up resume point
    reg[EAX] = sx16(ds_read16(SCROLL_Y));
    guest_sub(reg[EAX], 587, 4);
    if (reg[EAX] < 587u) GOTO_ENTRY(0x0040CC0Bu);
    ds_write32(LAYER_VELOCITY_FIRST, 0);
    SLEEP(150, 0x0040CC20u);
  case 0x0040cc20:  // made-up resume point: both scenes end here
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040CC21u);
  case 0x0040cc21:  // made-up resume point
    JUMP_OUT(ATTRACT_RESUME);

  // ==== match_decided_announce: process 2013h, the beaten side's pictures ====
  case 0x0040cd40:
    ds_write32(SCRIPT_REG, SCRIPT_ANNOUNCE_FIRST);
    ds_write32(ENGINE_TEMP_48, 0x4B);
    ds_write32(AUX_REG_5C, SCRIPT_ANNOUNCE_SECOND);
    guest_sub(ds_read32(PLAYER2_ENERGY), ds_read32(PLAYER2_DAMAGE), 4);
    reg[EAX] = s32(ds_read32(PLAYER2_ENERGY)) > s32(ds_read32(PLAYER2_DAMAGE)) ? ds_read32(PLAYER1_KIND) : ds_read32(PLAYER2_KIND);
    guest_sub(reg[EAX], 6, 4);
    if (reg[EAX] == 6) {
      ds_write32(AUX_REG_5C, SCRIPT_ANNOUNCE_KIND6);
      ds_write32(ENGINE_TEMP_48, 4);
    }
    EBP_CALL(ANNOUNCE_PICTURES, 0x0040CD41u);
  case 0x0040cd41:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);

  // ==== announce_pictures (through the EBP stack): ESI = the running process ====
  case 0x0040cda1:
    ds_write16(reg[ESI] + 0x3C, ds_read16(ENGINE_TEMP_48));
    ds_write32(OBJECT_DESC_POINTER, ANNOUNCE_OBJECT_DESC);
    reg[EDX] = 0x4002;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x0040CDA2u);
  case 0x0040cda2:  // made-up resume point: EDI = the first object
    if (reg[EDI] == 0) {
      script_pass_step();
      GOTO_ENTRY(0x0040CDA4u);
    }
    CALL_OUT(IMAGE_SCRIPT_STEP, 0x0040CDA3u);
  case 0x0040cda3:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_C, 0x0040CDA4u);
  case 0x0040cda4:  // made-up resume point
    ds_write32(AUX_REG_58, 0);
    guest_logic(ds_read32(AUX_REG_5C), 4);
    if (ds_read32(AUX_REG_5C) == 0) GOTO_ENTRY(0x0040CDA8u);
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    ds_write32(OBJECT_DESC_POINTER, ANNOUNCE_OBJECT_DESC);
    reg[EDX] = 0x4002;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x0040CDA5u);
  case 0x0040cda5:  // made-up resume point: EDI = the second object
    if (reg[EDI] == 0) GOTO_ENTRY(0x0040CDA7u);
    CALL_OUT(DISPLAY_INSERT_C, 0x0040CDA6u);
  case 0x0040cda6:  // made-up resume point
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_5C));
    CALL_OUT(IMAGE_SCRIPT_STEP, 0x0040CDA7u);
  case 0x0040cda7:  // made-up resume point
    if (reg[EDI] != 0) ds_write32(AUX_REG_5C, ds_read32(SCRIPT_REG));
    ds_write32(AUX_REG_58, reg[EDI]);
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    [[fallthrough]];
  case 0x0040cda8:  // made-up resume point
    SLEEP(4, 0x0040CDA9u);
  case 0x0040cda9:  // made-up resume point
    EBP_CALL(ANNOUNCE_STEP_BOTH, 0x0040CDAAu);
  case 0x0040cdaa:  // made-up resume point
    reg[EAX] = ds_read16(reg[ESI] + 0x3C);
    CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x0040CDABu);
  case 0x0040cdab:  // made-up resume point
    EBP_CALL(ANNOUNCE_STEP_BOTH, 0x0040CDACu);
  case 0x0040cdac:  // made-up resume point: the flash
    ds_write16(reg[ESI] + 0x3E, 6);
    guest_push32(ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, CYCLE_TABLE_ANNOUNCE);
    CREATE_PROCESS(0x3003, PALETTE_CYCLE_PROCESS_WITH_PALETTE, 0x0040CDADu);
  case 0x0040cdad:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_pop32());
    ds_write32(reg[ESI] + 0x60, reg[EAX]);
    [[fallthrough]];
  case 0x0040cdae:  // made-up resume point: one of six flash steps
    SLEEP(4, 0x0040CDAFu);
  case 0x0040cdaf:  // made-up resume point
    SLEEP(4, 0x0040CDB0u);
  case 0x0040cdb0:  // made-up resume point
    ds_write16(reg[ESI] + 0x3E, guest_dec(ds_read16(reg[ESI] + 0x3E), 2));
    if (ds_read16(reg[ESI] + 0x3E) != 0) GOTO_ENTRY(0x0040CDAEu);
    reg[EAX] = ds_read32(reg[ESI] + 0x60);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040CDB1u);
    CALL_OUT(PROCESS_KILL, 0x0040CDB1u);
  case 0x0040cdb1:  // made-up resume point: each script past its end marker
    ds_write32(SCRIPT_REG, ds_read32(SCRIPT_REG) + 4);
    guest_logic(ds_read32(AUX_REG_5C), 4);
    if (ds_read32(AUX_REG_5C) != 0) ds_write32(AUX_REG_5C, ds_read32(AUX_REG_5C) + 4);
    EBP_CALL(ANNOUNCE_STEP_BOTH, 0x0040CDB2u);
  case 0x0040cdb2:  // made-up resume point
    reg[EAX] = reg[EDI];
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040CDB3u);
    CALL_OUT(OBJECT_DELETE_C, 0x0040CDB3u);
  case 0x0040cdb3:  // made-up resume point
    reg[EAX] = ds_read32(AUX_REG_58);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) EBP_RET();
    CALL_OUT(OBJECT_DELETE_C, 0x0040CDB4u);
  case 0x0040cdb4:  // made-up resume point
    EBP_RET();

  // ==== announce_step_both (through the EBP stack): EDI = the first object ====
  case 0x0040cf03:
    if (reg[EDI] == 0) {
      script_pass_step();
      GOTO_ENTRY(0x0040CF04u);
    }
    CALL_OUT(IMAGE_SCRIPT_STEP, 0x0040CF04u);
  case 0x0040cf04:  // made-up resume point
    guest_logic(ds_read32(AUX_REG_5C), 4);
    if (ds_read32(AUX_REG_5C) == 0 || ds_read32(AUX_REG_58) == 0) GOTO_ENTRY(0x0040CF06u);
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(AUX_REG_58);
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_5C));
    CALL_OUT(IMAGE_SCRIPT_STEP, 0x0040CF05u);
  case 0x0040cf05:  // made-up resume point
    ds_write32(AUX_REG_5C, ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    [[fallthrough]];
  case 0x0040cf06:  // made-up resume point
    SLEEP(3, 0x0040CF07u);
  case 0x0040cf07:  // made-up resume point
    guest_logic(ds_read32(ds_read32(SCRIPT_REG)), 4);
    if (ds_read32(ds_read32(SCRIPT_REG)) != 0) GOTO_ENTRY(0x0040CF03u);
    EBP_RET();

  // ==== scene_start_indexed: aux_reg_5c = the scene number; EAX = the scene process ====
  case 0x0040cf63: {
    const uint32_t option8 = ds_read32(OPTION_8);
    const uint32_t table = option8 == 0 ? SCENE_TABLE_0 : option8 == 1 ? SCENE_TABLE_1 : SCENE_TABLE_2;
    const uint32_t scene = ds_read32(table + 4 * ds_read32(AUX_REG_5C));
    ds_write32(AUX_REG_5C, scene);
    reg[EAX] = ds_read16(scene + 0x0A) << 16;
    CALL_OUT(FILL_TABLE_556374, 0x0040CF64u);
  }
  case 0x0040cf64:  // made-up resume point
    reg[EBX] = 0x1003;
    reg[EDX] = SCENE_PROCESS;
    JUMP_OUT(PROCESS_CREATE);

  // ==== player_margin_at: ECX = energy cell, 00524B40h = damage cell ====
  case 0x0040cfb1:
    reg[EAX] = ds_read32(reg[ECX]);
    guest_sub(reg[EAX], ds_read32(ds_read32(ENGINE_TEMP_40)), 4);
    reg[EAX] -= ds_read32(ds_read32(ENGINE_TEMP_40));
    if (s32(reg[EAX]) < 0) reg[EAX] = 0;
    GUEST_RET(0);

  // ==== continue_countdown (through the EBP stack) ====
  case 0x0040cfc0: {
    const uint32_t side = ds_read32(PLAYER1_RECORD) == 2 ? PLAYER1_RECORD : PLAYER2_RECORD;
    guest_sub(ds_read32(PLAYER1_RECORD), 2, 4);
    ds_write32(side == PLAYER1_RECORD ? PLAYER1_MATCHES_WON : PLAYER2_MATCHES_WON, 0);
    ds_write32(side + 0x14, 0);
    ds_write32(side + 0x18, 0);
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040CFC1u);
  }
  case 0x0040cfc1:  // made-up resume point
    CALL_OUT(COUNT_OR_UNLIMITED, 0x0040CFC2u);
  case 0x0040cfc2:  // made-up resume point
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040CFF0u);
    SOUND_REQUEST(6, 0x0040CFC3u);
  case 0x0040cfc3:  // made-up resume point
    reg[EAX] = FADE_CONTINUE_LIST;
    CALL_OUT(FADE_PALETTES_512364, 0x0040CFC4u);
  case 0x0040cfc4:  // made-up resume point
    ds_write32(SCRIPT_REG, 0x400);
    CREATE_PROCESS(0x3002, BACKDROP_FADE_PROCESS, 0x0040CFC5u);
  case 0x0040cfc5:  // made-up resume point
    SLEEP(8, 0x0040CFC6u);
  case 0x0040cfc6:  // made-up resume point
    SHOW_MESSAGE(MESSAGE_CONTINUE, 0x0040CFC7u);
  case 0x0040cfc7:  // made-up resume point
    SLEEP(3, 0x0040CFC8u);
  case 0x0040cfc8:  // made-up resume point
    reg[EAX] = 0x3002;
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x0040CFC9u);
  case 0x0040cfc9:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x0040CFCAu);
  case 0x0040cfca:  // made-up resume point: the window's inner frame
    set_low16(EAX, 0x505);
    reg[ECX] = 0x56000C;
    CALL_OUT(OBJECT_CREATE_50F1BC, 0x0040CFCBu);
  case 0x0040cfcb:  // made-up resume point
    if (reg[EDI] == 0) GOTO_ENTRY(0x0040CFCDu);
    ds_write16(reg[EDI] + 0x1C, ds_read16(reg[EDI] + 0x1C) | 0x4000u);
    ds_write16(reg[EDI] + 0x1A, 1);
    reg[EDX] = 0x34009A;
    CALL_OUT(OBJECT_SET_XY, 0x0040CFCCu);
  case 0x0040cfcc:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0040CFCDu);
  case 0x0040cfcd:  // made-up resume point: the outer frame
    ds_write32(AUX_REG_58, reg[EDI]);
    set_low16(EAX, 0x808);
    reg[ECX] = 0x5A0010;
    CALL_OUT(OBJECT_CREATE_50F1BC, 0x0040CFCEu);
  case 0x0040cfce:  // made-up resume point
    if (reg[EDI] == 0) GOTO_ENTRY(0x0040CFD0u);
    ds_write16(reg[EDI] + 0x1C, ds_read16(reg[EDI] + 0x1C) | 0x4000u);
    ds_write16(reg[EDI] + 0x1A, 0);
    reg[EDX] = 0x320098;
    CALL_OUT(OBJECT_SET_XY, 0x0040CFCFu);
  case 0x0040cfcf:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0040CFD0u);
  case 0x0040cfd0:  // made-up resume point: the window opens
    ds_write32(AUX_REG_5C, 16);
    [[fallthrough]];
  case 0x0040cfd1:  // made-up resume point: one opening step
    for (const uint32_t frame : {ds_read32(AUX_REG_58), reg[EDI]}) {
      if (frame == 0) continue;
      ds_write16(frame + 0x12, ds_read16(frame + 0x12) - 4u);
      ds_write16(frame + 0x24, ds_read16(frame + 0x24) + 8u);
    }
    SLEEP(1, 0x0040CFD2u);
  case 0x0040cfd2:  // made-up resume point
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x0040CFD1u);
    CREATE_PROCESS(0x4000, CREDITS_DISPLAY_PROCESS, 0x0040CFD3u);
  case 0x0040cfd3:  // made-up resume point
    ds_write16(reg[ESI] + 0x3E, 3);
    [[fallthrough]];
  case 0x0040cfd4:  // made-up resume point: the screen is built (also on a restart)
    ds_write32(ENGINE_TEMP_40, LIST_D);
    CALL_OUT(OBJECT_LIST_FREE, 0x0040CFD5u);
  case 0x0040cfd5:  // made-up resume point
    reg[EAX] = CONTINUE_TEXT_1;
    CALL_OUT(BUILD_OBJECTS_INTO_D, 0x0040CFD6u);
  case 0x0040cfd6:  // made-up resume point
    reg[EAX] = CONTINUE_TEXT_2;
    CALL_OUT(BUILD_OBJECTS_INTO_D, 0x0040CFD7u);
  case 0x0040cfd7:  // made-up resume point
    reg[EAX] = 0x3001;
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x0040CFD8u);
  case 0x0040cfd8:  // made-up resume point
    ds_write32(AUX_REG_5C, CYCLE_TABLE_CONTINUE);
    CREATE_PROCESS(0x3001, PALETTE_CYCLE_PROCESS_WITH_PALETTE, 0x0040CFD9u);
  case 0x0040cfd9:  // made-up resume point: the first digit object
    ds_write32(OBJECT_DESC_POINTER, DIGIT_OBJECT_DESC);
    reg[EDX] = 0x4008;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x0040CFDAu);
  case 0x0040cfda:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EDI]);
    if (reg[EDI] == 0) GOTO_ENTRY(0x0040CFDBu);
    ds_write16(reg[EDI] + 0x2A, 0x202);
    ds_write16(reg[EDI] + 0x1A, 2);
    CALL_OUT(DISPLAY_INSERT_D, 0x0040CFDBu);
  case 0x0040cfdb:  // made-up resume point: the second digit object
    ds_write32(OBJECT_DESC_POINTER, DIGIT_OBJECT_DESC);
    reg[EDX] = 0x4008;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x0040CFDCu);
  case 0x0040cfdc:  // made-up resume point
    if (reg[EDI] == 0) GOTO_ENTRY(0x0040CFDDu);
    ds_write16(reg[EDI] + 0x2A, 0x909);
    ds_write16(reg[EDI] + 0x1A, 2);
    ds_write16(reg[EDI] + 0x12, ds_read16(reg[EDI] + 0x12) + 2u);
    ds_write16(reg[EDI] + 0x16, ds_read16(reg[EDI] + 0x16) + 2u);
    CALL_OUT(DISPLAY_INSERT_D, 0x0040CFDDu);
  case 0x0040cfdd:  // made-up resume point
    ds_write32(AUX_REG_5C, 9);
    ds_write8(START_PRESSED, 0);
    [[fallthrough]];
  case 0x0040cfde:  // made-up resume point: a new digit
    CALL_ENTRY(CONTINUE_SHOW_DIGIT, 0x0040CFDFu);
  case 0x0040cfdf:  // made-up resume point
    ds_write32(AUX_REG_58, 48);
    [[fallthrough]];
  case 0x0040cfe0:  // made-up resume point: one wait step
    SLEEP(2, 0x0040CFE1u);
  case 0x0040cfe1: {  // made-up resume point
    guest_sub(ds_read8(START_PRESSED), 0, 1);
    if (ds_read8(START_PRESSED) != 0) {
      ds_write8(START_PRESSED, 0);
      if (ds_read16(reg[ESI] + 0x3E) != 0) {
        ds_write16(reg[ESI] + 0x3E, guest_dec(ds_read16(reg[ESI] + 0x3E), 2));
        GOTO_ENTRY(0x0040CFD4u);
      }
    }
    const uint32_t input = ds_read32(INPUT_DRIVER_IMAGE);
    guest_sub(ds_read8(input + 0x20), 0, 1);
    if (ds_read8(input + 0x20) != 0) GOTO_ENTRY(0x0040CFF0u);
    if ((ds_read32(input + 0x10) & 0x3E003E0u) != 0x3E003E0u) {
      if (ds_read32(AUX_REG_58) > 5) ds_write32(AUX_REG_58, 5);
    }
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0040CFE0u);
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (s32(ds_read32(AUX_REG_5C)) >= 0) GOTO_ENTRY(0x0040CFDEu);
  }
    [[fallthrough]];
  case 0x0040cff0:  // made-up resume point: the players who did not continue leave
    CALL_ENTRY(DROP_OUT_PLAYERS, 0x0040CFF1u);
  case 0x0040cff1:  // made-up resume point
    EBP_RET();

  // ==== drop_out_players: EAX = 0 when a player was dropped ====
  case 0x0040d25f:
    reg[EBX] = PLAYER1_RECORD;
    reg[EDX] = PLAYER1_MATCHES_WON;
    CALL_ENTRY(DROP_OUT_PLAYER, 0x0040D260u);
  case 0x0040d260:  // made-up resume point
    reg[EBX] = PLAYER2_RECORD;
    reg[EDX] = PLAYER2_MATCHES_WON;
    CALL_ENTRY(DROP_OUT_PLAYER, 0x0040D261u);
  case 0x0040d261:  // made-up resume point
    GUEST_RET(0);

  // ==== drop_out_player: EBX = a PlayerRecord, EDX = its matches_won cell ====
  case 0x0040d278:
    guest_sub(ds_read8(reg[EBX]), 2, 1);
    if (ds_read8(reg[EBX]) != 2) GUEST_RET(0);
    reg[EAX] = 0;
    ds_write32(reg[EBX], 0);
    ds_write32(reg[EDX], 0);
    GUEST_RET(0);

  // ==== continue_show_digit: both digit objects get the digit aux_reg_5c ====
  case 0x0040d284:
    guest_push32(reg[EDI]);
    reg[EBX] = ds_read32(DIGIT_IMAGES + 4 * ds_read32(AUX_REG_5C));
    reg[EDI] = ds_read32(SCRIPT_REG);
    if (reg[EDI] == 0) GOTO_ENTRY(0x0040D285u);
    CALL_OUT(OBJECT_SET_IMAGE, 0x0040D285u);
  case 0x0040d285:  // made-up resume point
    reg[EDI] = guest_pop32();
    if (reg[EDI] == 0) GUEST_RET(0);
    reg[EBX] = ds_read32(DIGIT_IMAGES + 4 * ds_read32(AUX_REG_5C));
    JUMP_OUT(OBJECT_SET_IMAGE);

  // ==== round_end_flow (through the EBP stack): 00524B48h = 1, 2 or a draw ====
  case 0x0040d2a2:
    ebp_push(ds_read32(ENGINE_TEMP_48));
    reg[EAX] = 0x3001;
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x0040D2A3u);
  case 0x0040d2a3:  // made-up resume point
    reg[EAX] = 0x3001;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040D2A4u);
  case 0x0040d2a4:  // made-up resume point
    reg[EAX] = 0x3003;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040D2A5u);
  case 0x0040d2a5:  // made-up resume point
    reg[EAX] = 0x2014;
    CALL_OUT(KILL_PROCESSES_BY_ID, 0x0040D2A6u);
  case 0x0040d2a6: {  // made-up resume point
    guest_sub(ds_read8(SPECIAL_MATCH), 0, 1);
    if (ds_read8(SPECIAL_MATCH) == 0) GOTO_ENTRY(0x0040D2AAu);
    guest_sub(ds_read32(winner_field(PLAYER1_RECORD)), 1, 4);
    if (ds_read32(winner_field(PLAYER1_RECORD)) == 1) GOTO_ENTRY(0x0040D2AAu);
    // The computer's side won the special match: no score at all.
    ebp_pop();
    const uint32_t process = ds_read32(winner_field(PLAYER1_PROCESS));
    guest_logic(ds_read16(process + 0x54) & 0x100u, 2);
    if ((ds_read16(process + 0x54) & 0x100u) == 0) GOTO_ENTRY(0x0040D2A9u);
    SHOW_MESSAGE(MESSAGE_SPECIAL_WIN, 0x0040D2A7u);
  }
  case 0x0040d2a7:  // made-up resume point
    ds_write32(AUX_REG_5C, CYCLE_TABLE_WIN);
    CREATE_PROCESS(0x3001, PALETTE_CYCLE_PROCESS, 0x0040D2A8u);
  case 0x0040d2a8:  // made-up resume point
  case 0x0040d2a9:  // made-up resume point
    SLEEP(96, 0x0040D2C0u);

  case 0x0040d2aa:  // made-up resume point: the winner's kind
    reg[EAX] = ds_read32(ENGINE_TEMP_48);
    guest_sub(reg[EAX], 1, 4);
    if (reg[EAX] == 1) {
      reg[EBX] = 0;
      ds_write32(SCORE_ARGUMENT, 0x50003);
      CALL_OUT(SCORE_ADD, 0x0040D2ABu);
    }
    guest_sub(reg[EAX], 2, 4);
    if (reg[EAX] == 2) {
      reg[EBX] = 1;
      ds_write32(SCORE_ARGUMENT, 0x50003);
      CALL_OUT(SCORE_ADD, 0x0040D2ACu);
    }
    ds_write8(PLAYER1_FLAWLESS, 0xFF);
    ds_write8(P2_FLAWLESS, 0xFF);
    reg[EAX] = 9;
    GOTO_ENTRY(0x0040D2ADu);
  case 0x0040d2ab:  // made-up resume point
    reg[EAX] = ds_read32(PLAYER1_KIND);
    GOTO_ENTRY(0x0040D2ADu);
  case 0x0040d2ac:  // made-up resume point
    reg[EAX] = ds_read32(PLAYER2_KIND);
    [[fallthrough]];
  case 0x0040d2ad:  // made-up resume point: EAX = the kind, 9 for a draw
    ebp_push(reg[EAX]);
    SHOW_MESSAGE(ds_read32(WINNER_MESSAGES + 4 * reg[EAX]), 0x0040D2AEu);
  case 0x0040d2ae:  // made-up resume point
    ds_write32(AUX_REG_5C, CYCLE_TABLE_WIN);
    CREATE_PROCESS(0x3001, PALETTE_CYCLE_PROCESS, 0x0040D2AFu);
  case 0x0040d2af:  // made-up resume point
    ds_write32(AUX_REG_5C, reg[EAX]);
    guest_sub(ds_read8(FINISH_FLAG), 2, 1);
    if (ds_read8(FINISH_FLAG) == 2) GOTO_ENTRY(0x0040D2B1u);
    CALL_OUT(SOUND_STOP_ALL, 0x0040D2B0u);
  case 0x0040d2b0:  // made-up resume point
    SOUND_REQUEST(ds_read8(STAGE_ROUND_END_SOUND + ds_read8(STAGE_NUMBER)), 0x0040D2B1u);
  case 0x0040d2b1:  // made-up resume point
    SLEEP(48, 0x0040D2B2u);
  case 0x0040d2b2:  // made-up resume point
    reg[EAX] = ebp_pop();  // the kind
    reg[EBX] = ds_read32(PLAYER1_ENERGY);
    guest_sub(reg[EBX], ds_read32(PLAYER2_ENERGY), 4);
    if (reg[EBX] == ds_read32(PLAYER2_ENERGY)) SLEEP(18, 0x0040D2BAu);
    guest_sub(ds_read8(SPECIAL_MATCH), 1, 1);
    if (ds_read8(SPECIAL_MATCH) == 1) SOUND_REQUEST(0x11, 0x0040D2B4u);
    reg[EAX] = ds_read8(KIND_WIN_EFFECT + reg[EAX]);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040D2B4u);
    CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x0040D2B3u);
  case 0x0040d2b3:  // made-up resume point
  case 0x0040d2b4:  // made-up resume point
    SLEEP(48, 0x0040D2B5u);
  case 0x0040d2b5:  // made-up resume point: a fighter at full energy
    reg[EAX] = ds_read32(PLAYER1_ENERGY);
    reg[EBX] = ds_read32(PLAYER2_ENERGY);
    reg[EDX] = 128;
    CALL_OUT(COMPARE_EAX_EDX, 0x0040D2B6u);
  case 0x0040d2b6:  // made-up resume point
    if (zf()) SOUND_REQUEST(0xB0, 0x0040D2B7u);
    [[fallthrough]];
  case 0x0040d2b7:  // made-up resume point
    SLEEP(32, 0x0040D2B8u);
  case 0x0040d2b8:  // made-up resume point: the stage's own round-end routine
    reg[EAX] = ds_read32(STAGE_ROUTINES + 4 * ds_read8(STAGE_NUMBER));
    CALL_ENTRY(reg[EAX], 0x0040D2B9u);
  case 0x0040d2b9:  // made-up resume point
    SLEEP(18, 0x0040D2BAu);
  case 0x0040d2ba:  // made-up resume point
    guest_logic(ds_read32(AUX_REG_5C), 4);
    if (ds_read32(AUX_REG_5C) == 0) GOTO_ENTRY(0x0040D2BBu);
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(PROCESS_KILL, 0x0040D2BBu);
  case 0x0040d2bb:  // made-up resume point
    ds_write32(ENGINE_TEMP_48, ebp_pop());
    reg[EAX] = ds_read32(PLAYER1_ENERGY);
    guest_sub(reg[EAX], ds_read32(PLAYER2_ENERGY), 4);
    if (reg[EAX] == ds_read32(PLAYER2_ENERGY)) EBP_RET();
    guest_sub(ds_read32(winner_field(PLAYER1_RECORD)), 1, 4);
    if (ds_read32(winner_field(PLAYER1_RECORD)) != 1) SLEEP(96, 0x0040D2C0u);
    {
      // Time bonus: 1,000 points a second left.
      const uint32_t t = (ds_read8(ROUND_TIMER_TENS) * 10u + ds_read8(ROUND_TIMER_UNITS)) & 0xFFu;
      ds_write32(ENGINE_TEMP_44, t);
      guest_logic(t, 1);
      if (t == 0) {
        ds_write32(MESSAGE_VALUE, 0);
        GOTO_ENTRY(0x0040D2BEu);
      }
    }
    [[fallthrough]];
  case 0x0040d2bc:  // made-up resume point: the time-bonus loop
    ds_write32(SCORE_ARGUMENT, 0x10004);
    reg[EBX] = (ds_read8(ROUND_WINNER) - 1u) & 0xFFu;
    CALL_OUT(SCORE_ADD, 0x0040D2BDu);
  case 0x0040d2bd:  // made-up resume point
    ds_write32(ENGINE_TEMP_44, guest_dec(ds_read32(ENGINE_TEMP_44), 4));
    if (ds_read32(ENGINE_TEMP_44) != 0) GOTO_ENTRY(0x0040D2BCu);
    ds_write32(MESSAGE_VALUE,
               ((ds_read8(ROUND_TIMER_TENS) * 10u + ds_read8(ROUND_TIMER_UNITS)) & 0xFFu) * 1000u);
    [[fallthrough]];
  case 0x0040d2be:  // made-up resume point
    SHOW_MESSAGE(MESSAGE_TIME_BONUS_A, 0x0040D2BFu);
  case 0x0040d2bf:  // made-up resume point
    SHOW_MESSAGE(MESSAGE_TIME_BONUS_B, 0x0040D2C1u);
  case 0x0040d2c0:  // made-up resume point: return through the EBP stack
    EBP_RET();
  case 0x0040d2c1: {  // made-up resume point: the flawless marks
    const bool p1_won = ds_read8(ROUND_WINNER) == 1;
    ds_write32(BONUS_PLAYER, p1_won ? 0 : 1);
    ds_write32(ENGINE_TEMP_44, p1_won ? PLAYER1_FLAWLESS : P2_FLAWLESS);
    ds_write8(p1_won ? P2_FLAWLESS : PLAYER1_FLAWLESS, 0xFF);
    const uint32_t energy = ds_read32(p1_won ? PLAYER1_ENERGY : PLAYER2_ENERGY);
    guest_sub(energy, 128, 4);
    if (energy == 128) {
      reg[EAX] = 0x4D;
      CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x0040D2C3u);
    }
    ds_write8(p1_won ? PLAYER1_FLAWLESS : P2_FLAWLESS, 0);
    ds_write32(MESSAGE_VALUE, energy * 500u);  // the low 32 bits of the signed product
    SHOW_MESSAGE(MESSAGE_ENERGY_A, 0x0040D2C2u);
  }
  case 0x0040d2c2:  // made-up resume point
    SHOW_MESSAGE(MESSAGE_ENERGY_B, 0x0040D2C9u);
  case 0x0040d2c3: {  // made-up resume point: a round won at full energy
    const uint32_t mark = ds_read32(BONUS_PLAYER) == 0 ? PLAYER1_FLAWLESS : P2_FLAWLESS;
    guest_sub(ds_read8(mark), 0, 1);
    if (static_cast<int8_t>(ds_read8(mark)) > 0) {
      ds_write8(mark, 2);
      ds_write32(AUX_REG_5C, CYCLE_TABLE_FLAWLESS);
      CREATE_PROCESS(0x3001, PALETTE_CYCLE_PROCESS, 0x0040D2C4u);
    }
    ds_write8(mark, 1);
    ds_write32(AUX_REG_5C, CYCLE_TABLE_FLAWLESS);
    CREATE_PROCESS(0x3001, PALETTE_CYCLE_PROCESS, 0x0040D2C6u);
  }
  case 0x0040d2c4:  // made-up resume point: a second full-energy win in a row
    ds_write32(SCORE_ARGUMENT, 0x50002);
    reg[EBX] = ds_read32(BONUS_PLAYER);
    CALL_OUT(SCORE_ADD, 0x0040D2C5u);
  case 0x0040d2c5:  // made-up resume point
    ds_write32(MESSAGE_VALUE, 500000);
    SHOW_MESSAGE(MESSAGE_FLAWLESS_AGAIN, 0x0040D2C8u);
  case 0x0040d2c6:  // made-up resume point
    ds_write32(SCORE_ARGUMENT, 0x20002);
    reg[EBX] = ds_read32(BONUS_PLAYER);
    CALL_OUT(SCORE_ADD, 0x0040D2C7u);
  case 0x0040d2c7:  // made-up resume point
    ds_write32(MESSAGE_VALUE, 200000);
    SHOW_MESSAGE(MESSAGE_FLAWLESS, 0x0040D2C8u);
  case 0x0040d2c8:  // made-up resume point
    SLEEP(64, 0x0040D2C9u);
  case 0x0040d2c9:  // made-up resume point: the finishing bonus
    guest_sub(ds_read8(FINISH_FLAG), 0, 1);
    if (ds_read8(FINISH_FLAG) == 0) SLEEP(96, 0x0040D2C0u);
    guest_sub(ds_read8(SPECIAL_MATCH), 1, 1);
    if (ds_read8(SPECIAL_MATCH) == 1) GOTO_ENTRY(0x0040D2CFu);
    reg[EAX] = 0x24;
    CALL_OUT(SOUND_EFFECT, 0x0040D2CAu);
  case 0x0040d2ca:  // made-up resume point
    ds_write32(SCORE_ARGUMENT, 0x10002);
    reg[EBX] = (ds_read8(ROUND_WINNER) - 1u) & 0xFFu;
    CALL_OUT(SCORE_ADD, 0x0040D2CBu);
  case 0x0040d2cb:  // made-up resume point
    ds_write32(MESSAGE_VALUE, 100000);
    SHOW_MESSAGE(MESSAGE_FINISH_B, 0x0040D2CCu);
  case 0x0040d2cc:  // made-up resume point
    SHOW_MESSAGE(MESSAGE_FINISH_A, 0x0040D2CDu);
  case 0x0040d2cd:  // made-up resume point
    SLEEP(64, 0x0040D2CEu);
  case 0x0040d2ce:  // made-up resume point
    SLEEP(96, 0x0040D2C0u);
  case 0x0040d2cf:  // made-up resume point: the special match finished off
    reg[EAX] = 0x3003;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040D2D0u);
  case 0x0040d2d0:  // made-up resume point
    ds_write32(ENGINE_TEMP_44, 5);
    [[fallthrough]];
  case 0x0040d2d1:  // made-up resume point: five times 2,000,000 points
    ds_write32(SCORE_ARGUMENT, 0x20001);
    reg[EBX] = (ds_read8(ROUND_WINNER) - 1u) & 0xFFu;
    CALL_OUT(SCORE_ADD, 0x0040D2D2u);
  case 0x0040d2d2:  // made-up resume point
    ds_write32(ENGINE_TEMP_44, guest_dec(ds_read32(ENGINE_TEMP_44), 4));
    if (ds_read32(ENGINE_TEMP_44) != 0) GOTO_ENTRY(0x0040D2D1u);
    SHOW_MESSAGE(MESSAGE_SPECIAL_FINISH, 0x0040D2D3u);
  case 0x0040d2d3:  // made-up resume point
    ds_write32(AUX_REG_5C, CYCLE_TABLE_WIN);
    CREATE_PROCESS(0x3001, PALETTE_CYCLE_PROCESS, 0x0040D2D4u);
  case 0x0040d2d4:  // made-up resume point
    SLEEP(200, 0x0040D2D5u);
  case 0x0040d2d5:  // made-up resume point
    ds_write32(LEVEL_INDEX, 6);
    EBP_RET();

  // ==== stage_decor_restart: a stage routine of the game's data ====
  case 0x0040d791:
    reg[EAX] = 0x2000;
    reg[EBX] = 0xFFFF;
    CALL_OUT(PROCESS_FIND, 0x0040D792u);
  case 0x0040d792:  // made-up resume point
    if (reg[EAX] != 0) {
      reg[EDX] = STAGE_DECOR_SCRIPT;
      CALL_OUT(PROCESS_RESTART, 0x0040D793u);
    }
    [[fallthrough]];
  case 0x0040d793:  // made-up resume point
    reg[EAX] = 0x3F;
    CALL_OUT(SOUND_EFFECT_EITHER_PLAYER, 0x0040D794u);
  case 0x0040d794:  // made-up resume point
    reg[EAX] = 0x2000;
    reg[EBX] = 0xFFFF;
    CALL_OUT(PROCESS_FIND, 0x0040D795u);
  case 0x0040d795:  // made-up resume point
    if (reg[EAX] != 0) ds_write32(reg[EAX] + 0x0C, ds_read32(reg[EAX] + 0x10));
    GUEST_RET(0);

  // ==== new_game_reset, then players_reset_move_tables ====
  case 0x0040d7cc:
    reg[EAX] = 0;
    ds_write8(SOUND_OFF, 0);
    ds_write32(MATCH_ROUND_COUNT, 0);
    ds_write8(ROUND_WINNER, 0);
    ds_write32(KIND7_FIGHTS, 0);
    ds_write32(KIND8_FIGHTS, 0);
    for (uint32_t record : {PLAYER1_RECORD, PLAYER2_RECORD})
      for (uint32_t field : {0x00u, 0x04u, 0x0Cu, 0x14u, 0x18u, 0x1Cu}) ds_write32(record + field, 0);
    ds_write32(PLAYER1_MATCHES_WON, 0);
    ds_write32(PLAYER2_MATCHES_WON, 0);
    ds_write8(BONUS_LEVELS, 0);
    ds_write8(BONUS_LEVELS + 1, 0);
    ds_write8(STAGE_NUMBER, 0);
    ds_write32(MATCH_NUMBER, 1);
    ds_write8(BONUS_COUNTDOWN, 5);
    [[fallthrough]];
  case 0x0040d849:
    ds_write32(PLAYER1_FLAWLESS, 0);  // both flawless marks and round wins
    reg[EAX] = MOVE_TABLE_A;
    ds_write32(PLAYER1_RECORD + 0x08, reg[EAX]);
    ds_write32(PLAYER2_RECORD + 0x08, reg[EAX]);
    GUEST_RET(0);

  // ==== difficulty_level: option 1 (1-5) gives 0-4; above 5, and 0, give 2 ====
  case 0x0040d86f:
    reg[EAX] = 1;
    CALL_OUT(READ_OPTION, 0x0040D870u);
  case 0x0040d870:  // made-up resume point
    guest_sub(reg[EAX], 5, 4);
    if (reg[EAX] > 5 || reg[EAX] == 0) reg[EAX] = 3;
    reg[EAX] = guest_dec(reg[EAX], 4);
    GUEST_RET(0);

  // ==== level_from_difficulty: the level for a match with kind 7 or 8 ====
  case 0x0040d885:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    reg[EBX] = ds_read32(PLAYER2_KIND);
    reg[EDX] = 7;
    CALL_OUT(COMPARE_EAX_EDX, 0x0040D886u);
  case 0x0040d886:  // made-up resume point
    if (zf()) {
      reg[ECX] = ds_read32(KIND7_FIGHTS);
      reg[EAX] = SPECIAL_KIND_THRESHOLDS;
      CALL_ENTRY(DIFFICULTY_TABLE_BYTE, 0x0040D888u);
    }
    reg[EDX] = 8;
    CALL_OUT(COMPARE_EAX_EDX, 0x0040D887u);
  case 0x0040d887:  // made-up resume point
    if (!zf()) GUEST_RET(0);
    reg[ECX] = ds_read32(KIND8_FIGHTS);
    reg[EAX] = SPECIAL_KIND_THRESHOLDS;
    CALL_ENTRY(DIFFICULTY_TABLE_BYTE, 0x0040D88Au);
  case 0x0040d888:  // made-up resume point: EAX = the threshold for kind 7
    guest_sub(reg[ECX], reg[EAX], 4);
    if (reg[ECX] >= reg[EAX]) GOTO_ENTRY(0x0040D88Cu);
    reg[EAX] = KIND7_LEVELS;
    CALL_ENTRY(DIFFICULTY_TABLE_BYTE, 0x0040D889u);
  case 0x0040d889:  // made-up resume point: raise the level to EAX
    guest_sub(ds_read32(LEVEL_INDEX), reg[EAX], 4);
    if (ds_read32(LEVEL_INDEX) < reg[EAX]) ds_write32(LEVEL_INDEX, reg[EAX]);
    GUEST_RET(0);
  case 0x0040d88a:  // made-up resume point: EAX = the threshold for kind 8
    guest_sub(reg[ECX], reg[EAX], 4);
    if (reg[ECX] >= reg[EAX]) GOTO_ENTRY(0x0040D88Cu);
    reg[EAX] = KIND8_LEVELS;
    CALL_ENTRY(DIFFICULTY_TABLE_BYTE, 0x0040D88Bu);
  case 0x0040d88b:  // made-up resume point
    GOTO_ENTRY(0x0040D889u);
  case 0x0040d88c:  // made-up resume point: enough such fights: level 3
    ds_write32(LEVEL_INDEX, 3);
    GUEST_RET(0);

  // ==== round_start_reset ====
  case 0x0040d911:
    ds_write32(MATCH_ROUND_COUNT, guest_inc(ds_read32(MATCH_ROUND_COUNT), 4));
    set_low8(EAX, guest_inc(ds_read8(ROUND_NUMBER), 1));
    guest_sub(reg[EAX], 3, 1);
    if ((reg[EAX] & 0xFFu) <= 3) GOTO_ENTRY(0x0040D924u);
    [[fallthrough]];
  case 0x0040d922:
    set_low8(EAX, 1);
    [[fallthrough]];
  case 0x0040d924:
    ds_write8(ROUND_NUMBER, reg[EAX]);
    CALL_ENTRY(ROUND_STRENGTH_RESET, 0x0040D925u);
  case 0x0040d925: {  // made-up resume point
    ds_write8(ROUND_TIMER_TENS, 9);
    ds_write8(ROUND_TIMER_UNITS, 9);
    reg[EAX] = 0;
    ds_write8(ROUND_WINNER, 0);
    for (uint32_t address : {NO_FLASH_FADE, ACTION7_MARK, LOW_HEALTH_SIDE, MOTION_FROZEN, FLASH_OFF, DAMAGE_OFF,
                             FIGHTER_DEFEATED, FINISH_FLAG, FIGHT_ENABLED})
      ds_write8(address, 0);
    for (uint32_t address : {SPACING_HOLDOFF, PLAYER1_HOOK, PLAYER2_HOOK, 0x00524D10u, MOVE_INPUT_SNAPSHOT})
      ds_write32(address, 0);
    // the dwords 00524CDCh-00524D04h
    for (uint32_t address = MOVE_STAMPS_DC; address <= KIND7_PROJECTILE_TIME; address += 4) ds_write32(address, 0);
    ds_write32(ds_read32(INPUT_DRIVER_IMAGE) + 0x18, 0);  // input_request_count
    for (uint32_t record : {PLAYER1_RECORD, PLAYER2_RECORD})
      for (uint32_t field : {0x1Cu, 0x28u, 0x2Cu, 0x30u, 0x40u, 0x44u, 0x48u, 0x58u, 0x5Cu, 0x60u})
        ds_write32(record + field, 0);
    CREATE_PROCESS(0x200C, BLINK_PROCESS, 0x0040D926u);
  }
  case 0x0040d926:  // made-up resume point: the stage for the special kinds
    reg[EAX] = ds_read32(PLAYER1_KIND);
    reg[EBX] = ds_read32(PLAYER2_KIND);
    reg[EDX] = 7;
    CALL_OUT(COMPARE_EAX_EDX, 0x0040D927u);
  case 0x0040d927:  // made-up resume point
    if (zf()) {
      ds_write8(STAGE_NUMBER, 6);
      GUEST_RET(0);
    }
    reg[EDX] = 8;
    CALL_OUT(COMPARE_EAX_EDX, 0x0040D928u);
  case 0x0040d928:  // made-up resume point
    if (zf()) {
      ds_write8(STAGE_NUMBER, 8);
      GUEST_RET(0);
    }
    reg[EDX] = 2;
    CALL_OUT(COMPARE_EAX_EDX, 0x0040D929u);
  case 0x0040d929:  // made-up resume point
    if (zf()) GOTO_ENTRY(0x0040D92Bu);
    reg[EDX] = 0;
    CALL_OUT(COMPARE_EAX_EDX, 0x0040D92Au);
  case 0x0040d92a:  // made-up resume point
    if (!zf()) GUEST_RET(0);
    [[fallthrough]];
  case 0x0040d92b:  // made-up resume point
    guest_sub(ds_read8(STAGE_NUMBER), 4, 1);
    if (ds_read8(STAGE_NUMBER) == 4) ds_write8(STAGE_NUMBER, 7);
    GUEST_RET(0);

  // ==== round_strength_reset: energies 128, damages 0 ====
  case 0x0040daa0:
    reg[EAX] = 0;
    ds_write32(PLAYER1_DAMAGE, 0);
    ds_write32(PLAYER2_DAMAGE, 0);
    reg[EAX] = 128;
    ds_write32(PLAYER1_ENERGY, 128);
    ds_write32(PLAYER2_ENERGY, 128);
    GUEST_RET(0);

  // ==== blink_process: blink_phase 0 and 1, ten ticks each ====
  case 0x0040dabc:
    ds_write8(BLINK_PHASE, 0);
    SLEEP(10, 0x0040DABDu);
  case 0x0040dabd:  // made-up resume point
    ds_write8(BLINK_PHASE, 1);
    SLEEP(10, 0x0040DABEu);
  case 0x0040dabe:  // made-up resume point
    GOTO_ENTRY(0x0040DABCu);

  // ==== level_adjust_after_match ====
  case 0x0040dae0:
    CALL_ENTRY(PLAYERS_IN_GAME, 0x0040DAE1u);
  case 0x0040dae1:  // made-up resume point
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    guest_sub(ds_read8(winner_field(PLAYER1_RECORD)), 1, 1);
    if (ds_read8(winner_field(PLAYER1_RECORD)) == 1) CALL_OUT(ONE_PLAYER_ACTIVE, 0x0040DAE5u);
    // The computer's side won.
    ds_write32(WIN_STREAK, guest_dec(ds_read32(WIN_STREAK), 4));
    reg[EAX] = LEVEL_STEP_COMPUTER_WIN;
    CALL_ENTRY(DIFFICULTY_TABLE_BYTE, 0x0040DAE2u);
  case 0x0040dae2:  // made-up resume point
    reg[EBX] = reg[EAX];
    CALL_OUT(LEVEL_INDEX_ADD, 0x0040DAE3u);
  case 0x0040dae3:  // made-up resume point
    guest_sub(ds_read32(LADDER_STEP), 7, 4);
    if (ds_read32(LADDER_STEP) <= 7) GUEST_RET(0);
    reg[EAX] = LEVEL_FLOOR_LATE_LADDER;
    CALL_ENTRY(DIFFICULTY_TABLE_BYTE, 0x0040DAE4u);
  case 0x0040dae4:  // made-up resume point
    guest_sub(ds_read32(LEVEL_INDEX), reg[EAX], 4);
    if (ds_read32(LEVEL_INDEX) < reg[EAX]) ds_write32(LEVEL_INDEX, reg[EAX]);
    GUEST_RET(0);
  case 0x0040dae5:  // made-up resume point: the single human player won
    if (!unit_lazy_cf()) GUEST_RET(0);
    ds_write32(WIN_STREAK, guest_inc(ds_read32(WIN_STREAK), 4));
    reg[EAX] = LEVEL_STEP_HUMAN_WIN;
    CALL_ENTRY(DIFFICULTY_TABLE_BYTE, 0x0040DAE6u);
  case 0x0040dae6:  // made-up resume point
    reg[EBX] = reg[EAX];
    CALL_OUT(LEVEL_INDEX_ADD, 0x0040DAE7u);
  case 0x0040dae7:  // made-up resume point
    guest_sub(ds_read32(WIN_STREAK), 2, 4);
    if (s32(ds_read32(WIN_STREAK)) <= 2) GUEST_RET(0);
    reg[EAX] = LEVEL_FLOOR_STREAK;
    CALL_ENTRY(DIFFICULTY_TABLE_BYTE, 0x0040DAE8u);
  case 0x0040dae8:  // made-up resume point
    guest_sub(reg[EAX], ds_read32(LEVEL_INDEX), 4);
    if (reg[EAX] >= ds_read32(LEVEL_INDEX)) ds_write32(LEVEL_INDEX, reg[EAX]);
    GUEST_RET(0);

  // ==== difficulty_table_byte: EAX = table; EBX = difficulty, EAX = its byte ====
  case 0x0040db78:
    guest_push32(reg[EAX]);
    CALL_ENTRY(DIFFICULTY_LEVEL, 0x0040DB79u);
  case 0x0040db79:  // made-up resume point
    reg[EBX] = reg[EAX];
    reg[EAX] = guest_pop32();
    reg[EAX] = sx8(ds_read8(reg[EAX] + reg[EBX]));
    GUEST_RET(0);

  // ==== progress_after_match ====
  case 0x0040db86:
    reg[EAX] = 9;
    CALL_OUT(INCREMENT_COUNTER, 0x0040DB87u);
  case 0x0040db87: {  // made-up resume point
    uint32_t stage = guest_inc(ds_read8(STAGE_NUMBER), 1);
    guest_sub(stage, 5, 1);
    if (stage > 5) stage = 0;
    ds_write8(STAGE_NUMBER, stage);
    if (ds_read8(EVENT_COUNTDOWN) != 0) ds_write8(EVENT_COUNTDOWN, guest_dec(ds_read8(EVENT_COUNTDOWN), 1));
    ds_write32(MATCH_NUMBER, guest_inc(ds_read32(MATCH_NUMBER), 4));
    ds_write8(BONUS_COUNTDOWN, guest_dec(ds_read8(BONUS_COUNTDOWN), 1));
    if (ds_read8(STAGE4_COUNTDOWN) != 0) {
      ds_write8(STAGE4_COUNTDOWN, guest_dec(ds_read8(STAGE4_COUNTDOWN), 1));
    } else if (stage == 4) {
      ds_write8(STAGE4_COUNTDOWN, 10);
    }
    ds_write32(MATCH_ROUND_COUNT, 0);
    // The beaten side's state byte becomes 2.
    const uint32_t beaten = ds_read8(ROUND_WINNER) == 1 ? PLAYER2_RECORD : PLAYER1_RECORD;
    guest_sub(ds_read8(beaten), 0, 1);
    if (ds_read8(beaten) != 0) ds_write8(beaten, 2);
    reg[EAX] = 0x3001;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040DB88u);
  }
  case 0x0040db88:  // made-up resume point
    reg[EAX] = 0x3003;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040DB89u);
  case 0x0040db89:  // made-up resume point
    CALL_ENTRY(SPECIAL_MATCH_TEST, 0x0040DB8Au);
  case 0x0040db8a:  // made-up resume point
    if (unit_lazy_cf()) JUMP_OUT(FINAL_OPPONENT_SEQUENCE);
    ds_write8(SPECIAL_MATCH, 0);
    ds_write32(PLAYER1_FLAWLESS, 0);  // both round wins and flawless marks
    CALL_ENTRY(LADDER_ADVANCE, 0x0040DB8Bu);
  case 0x0040db8b:  // made-up resume point
    CALL_ENTRY(LEVEL_ADJUST_AFTER_MATCH, 0x0040DB8Cu);
  case 0x0040db8c:  // made-up resume point: statistics of the kind-7 fighter
    reg[EAX] = ds_read32(PLAYER1_KIND);
    reg[EBX] = ds_read32(PLAYER2_KIND);
    reg[EDX] = 7;
    CALL_OUT(COMPARE_EAX_EDX, 0x0040DB8Du);
  case 0x0040db8d:  // made-up resume point
    if (!zf()) GOTO_ENTRY(0x0040DB90u);
    ds_write32(ENGINE_TEMP_44, 26);
    CALL_ENTRY(WINNER_KIND, 0x0040DB8Eu);
  case 0x0040db8e:  // made-up resume point
    guest_sub(reg[EAX], 7, 4);
    if (reg[EAX] == 7) {
      ds_write32(KIND7_FIGHTS, guest_inc(ds_read32(KIND7_FIGHTS), 4));
      ds_write32(ENGINE_TEMP_44, 25);
    }
    reg[EAX] = ds_read32(ENGINE_TEMP_44);
    CALL_OUT(INCREMENT_COUNTER, 0x0040DB8Fu);
  case 0x0040db8f:  // made-up resume point
  case 0x0040db90:  // made-up resume point
    CALL_ENTRY(WINNER_KIND, 0x0040DB91u);
  case 0x0040db91:  // made-up resume point
    guest_sub(reg[EAX], 8, 4);
    if (reg[EAX] == 8) ds_write32(KIND8_FIGHTS, guest_inc(ds_read32(KIND8_FIGHTS), 4));
    reg[EAX] = 0;
    CALL_OUT(READ_OPTION, 0x0040DB92u);
  case 0x0040db92:  // made-up resume point: the score table's period
    if (reg[EAX] == 0) reg[EAX] = 1;
    guest_push32(ds_read16(SCORE_TABLE_PERIODS + 2 * (reg[EAX] - 1u)));
    reg[EAX] = 22;
    CALL_OUT(INCREMENT_COUNTER, 0x0040DB93u);
  case 0x0040db93:  // made-up resume point
    reg[EAX] = 22;
    CALL_OUT(READ_COUNTER, 0x0040DB94u);
  case 0x0040db94:  // made-up resume point: EBX = the counter
    reg[ECX] = guest_pop32();
    guest_sub(reg[EBX], reg[ECX], 4);
    if (reg[EBX] < reg[ECX]) GUEST_RET(0);
    CALL_OUT(LOAD_SETUP_TABLE, 0x0040DB95u);
  case 0x0040db95:  // made-up resume point
    reg[EAX] = 22;
    CALL_OUT(CLEAR_COUNTER, 0x0040DB96u);
  case 0x0040db96:  // made-up resume point
    GUEST_RET(0);

  // ==== special_match_test: CF = 1 when the hidden match is due ====
  case 0x0040dcd5:
    CALL_ENTRY(PLAYERS_IN_GAME, 0x0040DCD6u);
  case 0x0040dcd6:  // made-up resume point
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040DD1Cu);
    guest_sub(ds_read8(STAGE_NUMBER), 4, 1);
    if (ds_read8(STAGE_NUMBER) != 4) GOTO_ENTRY(0x0040DD1Cu);
    guest_sub(ds_read8(STAGE4_COUNTDOWN), 10, 1);
    if (ds_read8(STAGE4_COUNTDOWN) != 10) GOTO_ENTRY(0x0040DD1Cu);
    guest_sub(ds_read8(ACTION7_MARK), 0, 1);
    if (ds_read8(ACTION7_MARK) != 0) GOTO_ENTRY(0x0040DD1Cu);
    {
      const uint32_t mark = ds_read8(ROUND_WINNER) == 1 ? PLAYER1_FLAWLESS : P2_FLAWLESS;
      guest_sub(ds_read8(mark), 2, 1);
      if (ds_read8(mark) != 2) GOTO_ENTRY(0x0040DD1Cu);
    }
    guest_sub(ds_read8(FINISH_FLAG), 0, 1);
    if (ds_read8(FINISH_FLAG) == 0) GOTO_ENTRY(0x0040DD1Cu);
    [[fallthrough]];
  case 0x0040dd1a:
    set_carry(1);
    GUEST_RET(0);
  case 0x0040dd1c:
    set_carry(0);
    GUEST_RET(0);

  // ==== winner_kind: EAX = the kind of the round winner's side ====
  case 0x0040dd1e:
    reg[EAX] = ds_read32(PLAYER1_KIND);
    guest_sub(ds_read8(ROUND_WINNER), 1, 1);
    if (ds_read8(ROUND_WINNER) == 1) GUEST_RET(0);
    [[fallthrough]];
  case 0x0040dd2c:
    reg[EAX] = ds_read32(PLAYER2_KIND);
    GUEST_RET(0);

  // ==== ladder_advance: the single player's win moves the ladder on ====
  case 0x0040dd32:
    CALL_ENTRY(PLAYERS_IN_GAME, 0x0040DD33u);
  case 0x0040dd33:  // made-up resume point
    if (unit_lazy_cf()) GUEST_RET(0);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    guest_sub(reg[EAX], ds_read8(ROUND_WINNER), 1);
    if ((reg[EAX] & 0xFFu) == ds_read8(ROUND_WINNER))
      ds_write32(LADDER_STEP, guest_inc(ds_read32(LADDER_STEP), 4));
    GUEST_RET(0);

  // ==== next_opponent_pick: the first half; the decisions lie in unit 10 ====
  case 0x0040dd4c:
    ds_write8(NEXT_FIGHTER_KIND, 0xFF);
    CALL_ENTRY(PLAYERS_IN_GAME, 0x0040DD4Du);
  case 0x0040dd4d:  // made-up resume point
    if (unit_lazy_cf()) JUMP_OUT(PICK_NOBODY);
    guest_logic(reg[EAX], 4);
    if (reg[EAX] == 0) JUMP_OUT(PICK_BOTH_PLAYERS);
    guest_sub(reg[EAX], 1, 4);
    if (reg[EAX] == 1) {
      ds_write32(ENGINE_TEMP_50, ds_read32(PLAYER1_KIND));
      ds_write32(ENGINE_TEMP_4C, PLAYER2_KIND);
    } else {
      ds_write32(ENGINE_TEMP_50, ds_read32(PLAYER2_KIND));
      ds_write32(ENGINE_TEMP_4C, PLAYER1_KIND);
    }
    guest_sub(ds_read32(LADDER_TABLE), 0, 4);
    if (ds_read32(LADDER_TABLE) != 0) GOTO_ENTRY(0x0040DD4Fu);
    reg[EAX] = 4;
    CALL_OUT(RANDOM_RANGE, 0x0040DD4Eu);
  case 0x0040dd4e:  // made-up resume point
    ds_write32(LADDER_TABLE, ds_read32(LADDERS + 4 * (reg[EAX] - 1u)));
    [[fallthrough]];
  case 0x0040dd4f:  // made-up resume point: the ladder's next byte
    reg[EAX] = sx8(ds_read8(ds_read32(LADDER_TABLE) + ds_read32(LADDER_STEP)));
    // Any negative byte ends the ladder: a row is never read before its start.
    if (s32(reg[EAX]) < -1) reg[EAX] = 0xFFFFFFFFu;
    guest_sub(reg[EAX], 15, 4);
    if (reg[EAX] == 15) JUMP_OUT(PICK_BONUS_STAGE);
    guest_sub(reg[EAX], 0xFFFFFFFFu, 4);
    if (reg[EAX] == 0xFFFFFFFFu) JUMP_OUT(PICK_LADDER_END);
    guest_sub(reg[EAX], 15, 4);
    if (s32(reg[EAX]) > 15) JUMP_OUT(PICK_PAIR);
    CALL_OUT(LOOKUP_BYTE_IN_SELECTED_TABLE, PICK_STORE_KIND);

TRANSLATED_UNIT_END
