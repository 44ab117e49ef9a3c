// Unit 11: guest 0040F427h-00410AECh (game logic, second part).
//
// Holds:
// - the particle processes of the fights (0040F427h-0040F91Ch): the common
//   particle maker, the burst, the straight, scattered and falling particles
//   with their landing tail, the particle thrown from a kind's point, and the
//   continuation of unit 10's pair drop. A particle process whose object
//   cannot be made ends at once;
// - the fighters' routines at the end of a round (0040F91Ch-0040FD18h): the
//   loser check and the round results that mode_dispatch reaches through the
//   game data's table with the fighter's control-loop return address on the
//   stack (used or dropped), the winner's dispatch by kind and the victory
//   routines, the flash fade process, the loser's stunned loop and fall, the
//   knocked-down fall with a screen shake and the search for a fighter's
//   attached process 2005h;
// - the strength bonus stage (0040FD18h-004109D0h): its set-up, countdown,
//   outcome and teardown with the makers of its objects, the figures'
//   charging and strike, the meters with their drain, raise and strike
//   routines for the input processes, the target markers, the block
//   fragments and the charging sounds. A player whose figure gets no process
//   sits the test out (done flag left at 1);
// - display_list_move_and_draw (00410AE0h), which the world update of unit 12
//   calls once for each display list: it moves every object of the list by
//   its velocity and, on drawing frames, clips the object against the drawing
//   window and hands it to draw_sprite. Objects drawn with their own left and
//   right cuts (flag bit 7) continue at 00410AECh (unit 12), which comes back
//   here for the next object.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {

inline int32_t sx16(uint32_t value) { return static_cast<int16_t>(value); }


// ---- Inputs set by the caller (the world update) --------------------------
constexpr uint32_t LIST_SCROLL_X = ENGINE_TEMP_44;  // words
constexpr uint32_t LIST_SCROLL_Y = ENGINE_TEMP_46;
constexpr uint32_t WINDOW_RIGHT = AUX_REG_5C;
constexpr uint32_t WINDOW_BOTTOM = 0x00524B5Eu;
constexpr uint32_t WINDOW_LEFT = ENGINE_TEMP_60;
constexpr uint32_t WINDOW_TOP = 0x00524B62u;
constexpr uint32_t LIST_NO_MOVE = ENGINE_TEMP_64;

// ---- Outputs for the clipped sprite routines (low words) ------------------------

// ---- Routines ---------------------------------------------------------------
constexpr uint32_t DISPLAY_LIST_MOVE_AND_DRAW = 0x00410AE0u;
constexpr uint32_t DRAW_SPRITE = 0x00406708u;
constexpr uint32_t PARTIAL_WIDTH_DRAW = 0x00410AECu;  // unit 12


// ---- End of a round -------------------------------------------------------------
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

// ---- Particles --------------------------------------------------------------------
constexpr uint32_t TEMP_40 = ENGINE_TEMP_40, TEMP_48 = ENGINE_TEMP_48, TEMP_50 = ENGINE_TEMP_50;
constexpr uint32_t DESCRIPTOR_POINTER = ENGINE_TEMP_60;
constexpr uint32_t KIND_POINT_DESC = 0x0050B180u;
constexpr uint32_t KIND_POINT_OFFSETS = 0x0050B190u;
constexpr uint32_t SCRIPT_DROP = 0x0050B080u, SCRIPT_LANDING = 0x0050B098u, SCRIPT_STRAIGHT = 0x0050B0A8u,
                   SCRIPT_KIND_POINT = 0x0050B168u;
constexpr uint32_t IMAGE_SCATTER = 0x0051BD00u, IMAGE_STRAIGHT = 0x0051BD54u;

constexpr uint32_t FALLING_TAIL = 0x0040F583u;
constexpr uint32_t PARTICLE_STRAIGHT = 0x0040F508u, PARTICLE_STRAIGHT_SPAWN = 0x0040F50Au;  // made-up resume point
constexpr uint32_t PARTICLE_ARC = 0x0040F521u;
constexpr uint32_t PARTICLE_DROP_DELAYED = 0x0040F5ACu, PARTICLE_DROP_FALL = 0x0040F5B3u;  // made-up resume point
constexpr uint32_t SHOW_OBJECT_RUN_SCRIPT = 0x0040F7B4u;
constexpr uint32_t PLAY_EFFECT_RUN_SCRIPT = 0x0040F815u;
constexpr uint32_t DELETE_OBJECT_AND_EXIT = 0x0040F89Eu;
constexpr uint32_t SPAWN_MOVING_OBJECT = 0x0040F8AAu;

constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_FALL_LOOP_IMAGES = 0x00419A7Du;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t IMAGE_SCRIPT_RUN = 0x00419FE8u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t RANDOM_PLUS_MINUS = 0x00427345u;
constexpr uint32_t SPRITE_SET_MIRRORED = 0x0042737Bu;
constexpr uint32_t SPRITE_CLEAR_MIRRORED = 0x00427385u;

// ---- Strength bonus stage -------------------------------------------------------
constexpr uint32_t TEMP_44 = ENGINE_TEMP_44;
constexpr uint32_t SCORE_ARGUMENT = ENGINE_TEMP_64;
constexpr uint32_t BONUS_SIDE = ENGINE_TEMP_70;  // 0 while player 1's figure is made, 1 for player 2's
constexpr uint32_t SETTINGS_84 = 0x005248DCu;
constexpr uint32_t BONUS_RESULT = VOICE_COUNTER;  // the bonus scene's result
constexpr uint32_t BONUS_LEVEL_P2 = 0x0054446Eu;
constexpr uint32_t BONUS_SCENE = 0x00500804u;
constexpr uint32_t P1_TEXT = 0x0050B2BCu, P2_TEXT = 0x0050B2D5u, STAGE_TEXT_A = 0x0050B2EEu,
                   STAGE_TEXT_B = 0x0050B337u, TIME_OUT_TEXT = 0x0050B35Fu, POINTS_TEXT = 0x0050B4BCu;
constexpr uint32_t COUNTDOWN_DESC = 0x0050B384u, COUNTDOWN_IMAGES = TIMER_DIGIT_IMAGES;
constexpr uint32_t PLAYER_TEXTS = 0x0050B3B2u, BLOCK_IMAGES = 0x0050B3C6u, BLOCK_LISTS = 0x0050B3DAu,
                   FRAME_IMAGES = 0x0050B3EEu, FIGURE_IMAGES = 0x0050B40Au, TARGET_HEIGHTS = 0x0050B426u;
constexpr uint32_t CHARGE_SCRIPTS = 0x0050B42Cu, STRIKE_SCRIPTS = 0x0050B448u, BROKEN_BLOCK_LISTS = 0x0050B464u,
                   VICTORY_SCRIPTS = 0x0050B478u, POINTS_VALUES = 0x0050B494u, SCORE_VALUES = 0x0050B4A8u,
                   BREAK_SOUNDS = 0x0050B4E8u;
constexpr uint32_t LINE_POSITIONS = 0x0050B4EDu, MARKER_DESC = 0x0050B4F5u, FRAGMENT_DESC = 0x0050B571u,
                   FRAGMENT_PALETTES = 0x0050B584u, FRAGMENT_SCRIPT_LISTS = 0x0050B598u;
constexpr uint32_t SECOND_KIND6_PALETTE = 0x0050F6A0u;
constexpr uint32_t TARGET_LINE_IMAGE = 0x0051C144u;

constexpr uint32_t BONUS_SHOW_PLAYER_TEXT = 0x00410160u, BONUS_FAILURE_SOUNDS = 0x00410180u,
                   CLEAR_SCREENS_AND_PAUSE = 0x004101A2u, BONUS_PROCESS_PARK = 0x004101CAu,
                   BONUS_BLOCK_CREATE = 0x004101DEu, SET_PAIR_X_SPEED = 0x0041024Du,
                   BONUS_METER_CREATE = 0x00410254u, BONUS_FRAME_CREATE = 0x00410284u,
                   BONUS_FIGURE_CREATE = 0x004102B5u;
constexpr uint32_t BONUS_FIGHTER_P1 = 0x0041032Du, BONUS_FIGHTER_P2 = 0x0041033Cu,
                   BONUS_FIGHTER_CHARGE = 0x00410349u, BONUS_CHARGING_RESUME = 0x00410387u,
                   BONUS_FIGHTER_STRIKE = 0x004103B3u;
constexpr uint32_t METER_DRAIN_PROCESS = 0x00410568u, METER_DRAIN = 0x004105A2u, METER_RAISE = 0x00410602u,
                   SET_ID_SOUND_51 = 0x004106BFu;
constexpr uint32_t TARGET_MARKER_P1 = 0x004106CEu, TARGET_MARKER_P2 = 0x004106F1u,
                   MARKER_SHIFT_AND_WAIT = 0x004107DDu, BONUS_FRAGMENTS_BURST = 0x004107F1u,
                   FRAGMENT_HIGH = 0x0041084Du, FRAGMENT_ARC = 0x00410870u, FRAGMENT_FLY = 0x004108C6u,
                   BONUS_FRAGMENT_CREATE = 0x00410926u;

constexpr uint32_t START_SCENE = 0x00404D2Du;
constexpr uint32_t CULL_OFFSCREEN_SPRITES = 0x00404615u;
constexpr uint32_t CALL_ON_EBP_STACK = 0x00405510u;
constexpr uint32_t LOAD_DESCRIPTOR24 = 0x00406698u;
constexpr uint32_t CALL_DESCRIPTOR24 = 0x004066C7u;
constexpr uint32_t BANK_42_ADDRESS = 0x00401DFCu;
constexpr uint32_t MATCH_START = 0x0040BDD5u;
constexpr uint32_t DISPLAY_LISTS_STOP = 0x00411023u;
constexpr uint32_t OBJECT_OUTSIDE_WINDOW = 0x004111B8u;
constexpr uint32_t DISPLAY_LIST_INSERT_B = 0x00411330u;
constexpr uint32_t KIND_JUMP_50EEC0 = 0x00418890u;
constexpr uint32_t SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t START_FADE_PROCESS_4275F2 = 0x0041916Bu;
constexpr uint32_t OBJECT_CREATE_50F1BC = 0x004191EEu;
constexpr uint32_t OBJECT_SET_XY = 0x0041920Au;
constexpr uint32_t SCORE_ADD = 0x004192D3u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t DISPLAY_INSERT_CHAIN_B = 0x00419378u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_X = 0x0041971Bu;
constexpr uint32_t OBJECT_CHAIN_SET_FLAG_4000 = 0x00419730u;
constexpr uint32_t IMAGE_SCRIPT_TICK = 0x00419AB0u;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t DISPLAY_RESET = 0x00419C44u;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t KILL_TRANSIENT_PROCESSES = 0x00419D0Eu;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_SHOWN = 0x00419EF6u;
constexpr uint32_t DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t OBJECT_LIST_FREE = 0x00419F43u;
constexpr uint32_t OBJECT_SET_PALETTE = 0x0041A09Bu;
constexpr uint32_t PROCESS_FIND = 0x0041D6DFu;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t CLEAR_ALL_SCREENS = 0x00427397u;

}  // namespace

#define JUMP_OUT(target) return (target)
#define SLEEP(ticks, resume) do { reg[EAX] = (ticks); CALL_OUT(PROCESS_SLEEP, resume); } while (0)
// Script n of the fighter's kind becomes the script; script_reg = its address.
#define SELECT_SCRIPT(n, resume) do { ds_write32(SCRIPT_REG, (n)); CALL_OUT(SCRIPT_SELECT_FOR_KIND, resume); } while (0)
// The script's next part at `ticks` ticks per image, through the EBP stack.
#define RUN_SCRIPT(ticks, resume) do { reg[EAX] = (ticks); EBP_CALL_OUT(SCRIPT_RUN, resume); } while (0)

// A process 2003h at `entry` (it inherits EDI and the process registers).
#define START_PARTICLE(entry, resume) do { reg[EDX] = (entry); set_low16(EBX, 0x2003); CALL_OUT(PROCESS_CREATE, resume); } while (0)
#define RANDOM(n, resume) do { reg[EAX] = (n); CALL_OUT(RANDOM_RANGE, resume); } while (0)
#define RANDOM_PM(n, resume) do { reg[EAX] = (n); CALL_OUT(RANDOM_PLUS_MINUS, resume); } while (0)
// The chain EDI moved `pixels` down.
#define MOVE_DOWN(pixels, resume) do { set_low16(EAX, 0); set_low16(EBX, (pixels)); CALL_OUT(OBJECT_CHAIN_MOVE, resume); } while (0)
// The particle's player number for its landing sound: the source's tag word.
#define TAKE_PLAYER_FROM_TAG() ds_write32(reg[ESI] + 0x24, ds_read16(reg[EDI] + 0x34))

TRANSLATED_UNIT(chunk_40f427, 0x0040F427u, 0x00410AECu)

  // ==== continuation of effect_pair_drop: EDI = the particle just spawned ====
  case 0x0040f427:
    MOVE_DOWN(25, 0x0040F428u);
  case 0x0040f428:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F429u);
  case 0x0040f429:  // made-up resume point
    reg[EBX] = 0xFFFB5000u;
    GOTO_ENTRY(FALLING_TAIL);

  // ==== particle_burst: four drops, four arcs, three straight particles ====
  case 0x0040f466:
    guest_sub(ds_read8(PARTICLES_OFF), 0, 1);
    if (ds_read8(PARTICLES_OFF) != 0) JUMP_OUT(PROCESS_EXIT);
    ds_write32(AUX_REG_58, 4);
    [[fallthrough]];
  case 0x0040f467:  // made-up resume point: one pass, the children see the count
    START_PARTICLE(PARTICLE_DROP_DELAYED, 0x0040F468u);
  case 0x0040f468:  // made-up resume point
    START_PARTICLE(PARTICLE_ARC, 0x0040F469u);
  case 0x0040f469:  // made-up resume point
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0040F467u);
    START_PARTICLE(PARTICLE_STRAIGHT, 0x0040F46Au);
  case 0x0040f46a:  // made-up resume point
    SLEEP(6, 0x0040F46Bu);
  case 0x0040f46b:  // made-up resume point
    START_PARTICLE(PARTICLE_STRAIGHT, 0x0040F46Cu);
  case 0x0040f46c:  // made-up resume point
    SLEEP(6, 0x0040F46Du);
  case 0x0040f46d:  // made-up resume point
    START_PARTICLE(PARTICLE_STRAIGHT, 0x0040F46Eu);
  case 0x0040f46e:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);

  // ==== particle_straight_reverse ====
  case 0x0040f4e9:
    RANDOM(0x19000, 0x0040F4EAu);
  case 0x0040f4ea:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_neg(guest_add(reg[EAX], 0x19000, 4), 4));
    GOTO_ENTRY(PARTICLE_STRAIGHT_SPAWN);

  // ==== particle_straight (and the body of the other straight particles) ====
  case 0x0040f508:
    RANDOM(0x19000, 0x0040F509u);
  case 0x0040f509:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_add(reg[EAX], 0x19000, 4));
    [[fallthrough]];
  case 0x0040f50a:  // made-up resume point: x speed in script_reg
    CALL_ENTRY(SPAWN_MOVING_OBJECT, 0x0040F50Bu);
  case 0x0040f50b:  // made-up resume point
    reg[EBX] = IMAGE_STRAIGHT;
    CALL_OUT(OBJECT_SET_IMAGE, 0x0040F50Cu);
  case 0x0040f50c:  // made-up resume point
    RANDOM_PM(0x19000, 0x0040F50Du);
  case 0x0040f50d:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, reg[EAX]);
    ds_write32(SCRIPT_REG, SCRIPT_STRAIGHT);
    GOTO_ENTRY(SHOW_OBJECT_RUN_SCRIPT);

  // ==== particle_arc: thrown upward, lands with a random sound ====
  case 0x0040f521:
    TAKE_PLAYER_FROM_TAG();
    RANDOM(0x19000, 0x0040F522u);
  case 0x0040f522:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_add(reg[EAX], 0x19000, 4));
    RANDOM(0x1900, 0x0040F523u);
  case 0x0040f523:  // made-up resume point
    ds_write32(AUX_REG_58, guest_add(reg[EAX], 0x2580, 4));
    CALL_ENTRY(SPAWN_MOVING_OBJECT, 0x0040F524u);
  case 0x0040f524:  // made-up resume point
    MOVE_DOWN(37, 0x0040F525u);
  case 0x0040f525:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F526u);
  case 0x0040f526:  // made-up resume point
    RANDOM(0x32000, 0x0040F527u);
  case 0x0040f527:  // made-up resume point
    reg[EBX] = guest_neg(guest_add(reg[EAX], 0x19000, 4), 4);
    ds_write32(AUX_REG_5C, 0);
    [[fallthrough]];

  // ==== the falling tail: EBX = upward speed, aux_reg_58 = gravity ====
  case 0x0040f583:
    ds_write32(SCRIPT_REG, SCRIPT_ARC);
    reg[EAX] = 2;
    EBP_CALL_OUT(OBJECT_FALL_LOOP_IMAGES, 0x0040F584u);
  case 0x0040f584:  // made-up resume point: landed
    ds_write16(reg[EDI] + 0x1A, 0);
    GOTO_ENTRY(PLAY_EFFECT_RUN_SCRIPT);

  // ==== particle_drop_delayed: leaves after 2 x aux_reg_58 ticks ====
  case 0x0040f5ac:
    TAKE_PLAYER_FROM_TAG();
    reg[EAX] = guest_add(ds_read32(AUX_REG_58), ds_read32(AUX_REG_58), 4);
    CALL_OUT(PROCESS_SLEEP, 0x0040F5ADu);
  case 0x0040f5ad:  // made-up resume point
    RANDOM(0x25800, 0x0040F5AEu);
  case 0x0040f5ae:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_add(reg[EAX], 0x19000, 4));
    RANDOM(0x2580, 0x0040F5AFu);
  case 0x0040f5af:  // made-up resume point
    ds_write32(AUX_REG_58, guest_add(reg[EAX], 0x2580, 4));
    CALL_ENTRY(SPAWN_MOVING_OBJECT, 0x0040F5B0u);
  case 0x0040f5b0:  // made-up resume point
    MOVE_DOWN(37, 0x0040F5B1u);
  case 0x0040f5b1:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F5B2u);
  case 0x0040f5b2:  // made-up resume point
    ds_write32(AUX_REG_5C, 0);
    [[fallthrough]];
  case 0x0040f5b3:  // made-up resume point: a drop from rest
    ds_write32(SCRIPT_REG, SCRIPT_DROP);
    reg[EAX] = 8;
    reg[EBX] = 0;
    EBP_CALL_OUT(OBJECT_FALL_LOOP_IMAGES, 0x0040F5B4u);
  case 0x0040f5b4:  // made-up resume point: landed
    ds_write16(reg[EDI] + 0x1A, 0);
    GOTO_ENTRY(PLAY_EFFECT_RUN_SCRIPT);

  // ==== particle_from_kind_point: from the point of the source's kind ====
  case 0x0040f632:
    guest_sub(ds_read8(PARTICLES_OFF), 0, 1);
    if (ds_read8(PARTICLES_OFF) != 0) JUMP_OUT(PROCESS_EXIT);
    ds_write32(AUX_REG_58, ds_read32(reg[EDI] + 0x48));
    CALL_OUT(OBJECT_ANCHOR_XY, 0x0040F633u);
  case 0x0040f633:  // made-up resume point: ECX, EDX = the anchor point
    ds_write32(TEMP_40, reg[EDX]);
    reg[EDX] = ds_read16(reg[EDI] + 0x1C);
    ds_write32(DESCRIPTOR_POINTER, KIND_POINT_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x0040F634u);
  case 0x0040f634: {  // made-up resume point
    // No free object: the particle is left out.
    if (reg[EDI] == 0) JUMP_OUT(PROCESS_EXIT);
    const uint32_t pair = KIND_POINT_OFFSETS + 2 * ds_read32(AUX_REG_58);
    ds_write32(TEMP_48, static_cast<uint32_t>(static_cast<int8_t>(ds_read8(pair))));
    reg[EBX] = static_cast<uint32_t>(static_cast<int8_t>(ds_read8(pair + 1)));
    guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 2);
    if (ds_read16(reg[EDI] + 0x1C) & 0x10u) ds_write32(TEMP_48, guest_neg(ds_read32(TEMP_48), 4));
    ds_write16(reg[EDI] + 0x12, reg[ECX] + ds_read32(TEMP_48));
    ds_write16(reg[EDI] + 0x16, ds_read32(TEMP_40) + reg[EBX]);
    ds_write16(reg[EDI] + 0x1A, 3);
    RANDOM(0x25800, 0x0040F635u);
  }
  case 0x0040f635:  // made-up resume point
    ds_write32(TEMP_50, guest_neg(guest_add(reg[EAX], 0x6400, 4), 4));
    guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 2);
    if (ds_read16(reg[EDI] + 0x1C) & 0x10u) ds_write32(TEMP_50, guest_neg(ds_read32(TEMP_50), 4));
    ds_write32(reg[EDI] + 0x08, ds_read32(TEMP_50));
    RANDOM(0xC800, 0x0040F636u);
  case 0x0040f636:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, guest_neg(guest_add(reg[EAX], 0xC800, 4), 4));
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F637u);
  case 0x0040f637:  // made-up resume point
    ds_write32(SCRIPT_REG, SCRIPT_KIND_POINT);
    reg[EAX] = 5;
    EBP_CALL_OUT(IMAGE_SCRIPT_RUN, 0x0040F638u);
  case 0x0040f638:  // made-up resume point
    GOTO_ENTRY(DELETE_OBJECT_AND_EXIT);

  // ==== particle_scatter_delayed ====
  case 0x0040f719:
    CALL_ENTRY(SPAWN_MOVING_OBJECT, 0x0040F71Au);
  case 0x0040f71a:  // made-up resume point
    SLEEP(4, 0x0040F71Bu);
  case 0x0040f71b:  // made-up resume point
    RANDOM(0x6400, 0x0040F71Cu);
  case 0x0040f71c:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, guest_neg(guest_add(reg[EAX], 0x6400, 4), 4));
    GOTO_ENTRY(0x0040F742u);

  // ==== particle_scatter ====
  case 0x0040f73e:
    CALL_ENTRY(SPAWN_MOVING_OBJECT, 0x0040F73Fu);
  case 0x0040f73f:  // made-up resume point
    reg[EBX] = IMAGE_SCATTER;
    CALL_OUT(OBJECT_SET_IMAGE, 0x0040F740u);
  case 0x0040f740:  // made-up resume point
    RANDOM(0xC800, 0x0040F741u);
  case 0x0040f741:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, guest_neg(guest_add(reg[EAX], 0xC800, 4), 4));
    [[fallthrough]];
  case 0x0040f742:  // made-up resume point: the x speed replaced
    RANDOM_PM(0xC800, 0x0040F743u);
  case 0x0040f743:  // made-up resume point
    ds_write32(reg[EDI] + 0x08, reg[EAX]);
    ds_write32(SCRIPT_REG, SCRIPT_SCATTER);
    GOTO_ENTRY(SHOW_OBJECT_RUN_SCRIPT);

  // ==== particle_straight_fast ====
  case 0x0040f77a:
    RANDOM(0x19000, 0x0040F77Bu);
  case 0x0040f77b:  // made-up resume point
    ds_write32(SCRIPT_REG, guest_add(reg[EAX], 0x25800, 4));
    GOTO_ENTRY(PARTICLE_STRAIGHT_SPAWN);

  // ==== show_object_run_script: EDI shown for its image script ====
  case 0x0040f7b4:
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F7B5u);
  case 0x0040f7b5:  // made-up resume point
    reg[EAX] = 4;
    EBP_CALL_OUT(IMAGE_SCRIPT_RUN, 0x0040F7B6u);
  case 0x0040f7b6:  // made-up resume point
    GOTO_ENTRY(DELETE_OBJECT_AND_EXIT);

  // ==== particle_drop: the creator's x speed and gravity ====
  case 0x0040f7d9:
    TAKE_PLAYER_FROM_TAG();
    CALL_ENTRY(SPAWN_MOVING_OBJECT, 0x0040F7DAu);
  case 0x0040f7da:  // made-up resume point
    MOVE_DOWN(37, 0x0040F7DBu);
  case 0x0040f7db:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0040F7DCu);
  case 0x0040f7dc:  // made-up resume point
    GOTO_ENTRY(PARTICLE_DROP_FALL);

  // ==== play_effect_run_script: the landing sound and script ====
  case 0x0040f815:
    guest_sub(ds_read32(AUX_REG_5C), 0, 4);
    if (ds_read32(AUX_REG_5C) != 0) {
      reg[EAX] = 0x1D;
      GOTO_ENTRY(0x0040F817u);
    }
    RANDOM(3, 0x0040F816u);
  case 0x0040f816:  // made-up resume point
    reg[EAX] = guest_add(reg[EAX], 0x5E, 4);
    [[fallthrough]];
  case 0x0040f817:  // made-up resume point: EAX = the sound
    ds_write32(TEMP_48, ds_read16(reg[ESI] + 4));
    ds_write16(reg[ESI] + 4, ds_read32(reg[ESI] + 0x24));
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0040F818u);
  case 0x0040f818:  // made-up resume point
    ds_write16(reg[ESI] + 4, ds_read32(TEMP_48));
    ds_write32(SCRIPT_REG, SCRIPT_LANDING);
    reg[EAX] = 8;
    EBP_CALL_OUT(IMAGE_SCRIPT_RUN, 0x0040F819u);
  case 0x0040f819:  // made-up resume point
    SLEEP(32, 0x0040F81Au);
  case 0x0040f81a:  // made-up resume point
    GOTO_ENTRY(DELETE_OBJECT_AND_EXIT);

  // ==== delete_object_and_exit ====
  case 0x0040f89e:
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_DELETE_B, 0x0040F89Fu);
  case 0x0040f89f:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);

  // ==== spawn_moving_object: EDI = source, script_reg = x speed ====
  case 0x0040f8aa:
    ds_write32(AUX_REG_5C, reg[EDI]);
    reg[EAX] = reg[EDI];
    ds_write32(DESCRIPTOR_POINTER, PARTICLE_DESC);
    CALL_OUT(OBJECT_CREATE_FROM_DESC_2, 0x0040F8ABu);
  case 0x0040f8ab:  // made-up resume point
    // No free object: the caller's particle process ends here.
    if (reg[EDI] == 0) {
      reg[ESP] += 4;
      JUMP_OUT(PROCESS_EXIT);
    }
    ds_write32(reg[EDI] + 4, 0);
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_ALIGN_TO, 0x0040F8ACu);
  case 0x0040f8ac: {  // made-up resume point
    const uint32_t source = ds_read32(AUX_REG_5C);
    guest_logic(ds_read16(source + 0x1C) & 0x10u, 2);
    if (ds_read16(source + 0x1C) & 0x10u) ds_write32(SCRIPT_REG, guest_neg(ds_read32(SCRIPT_REG), 4));
    guest_logic(ds_read32(SCRIPT_REG), 4);
    if (ds_read32(SCRIPT_REG) & 0x80000000u) CALL_OUT(SPRITE_CLEAR_MIRRORED, 0x0040F8ADu);
    CALL_OUT(SPRITE_SET_MIRRORED, 0x0040F8ADu);
  }
  case 0x0040f8ad:  // made-up resume point
    ds_write32(reg[EDI] + 0x08, ds_read32(SCRIPT_REG));
    ds_write16(reg[ESI] + 0x42, guest_sub(ds_read32(FLOOR_LINE), 7, 4));
    ds_write16(reg[EDI] + 0x1A, 0x52);
    reg[EAX] = ds_read32(AUX_REG_5C);
    GUEST_RET(0);

  // ==== fighter_loser_check: entered with the control loop's return address ====
  case 0x0040f91c: {
    guest_logic(ds_read16(reg[ESI] + 0x54) & 0x2u, 2);
    if (ds_read16(reg[ESI] + 0x54) & 0x2u) GUEST_RET(0);
    reg[ESP] += 4;
    const bool player1 = ds_read16(reg[ESI] + 4) == 1;
    const uint32_t own = ds_read8(player1 ? PLAYER1_ROUND_WINS : PLAYER2_ROUND_WINS);
    const uint32_t other = ds_read8(player1 ? PLAYER2_ROUND_WINS : PLAYER1_ROUND_WINS);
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

  // ==== bonus_stage_run: the strength bonus stage, set-up to teardown ====
  case 0x0040fd18:
    guest_logic(ds_read32(SETTINGS_84) & 0x4u, 4);
    if ((ds_read32(SETTINGS_84) & 0x4u) == 0) {
      set_low8(ECX, 1);
      CALL_OUT(SOUND_REQUEST_CL, 0x0040FD19u);
    }
    [[fallthrough]];
  case 0x0040fd19:  // made-up resume point
    CALL_OUT(BANK_42_ADDRESS, 0x0040FD1Au);
  case 0x0040fd1a:  // made-up resume point
    CALL_OUT(RESET_ROUND_PROCESSES, 0x0040FD1Bu);
  case 0x0040fd1b:  // made-up resume point
    ds_write8(BONUS_RESULT, 0);
    ds_write8(MATCH_DISPLAY, 0);
    ds_write8(GAME_MODE, 9);
    ds_write32(PLAYER1_RECORD + 0x28, 1);
    ds_write32(PLAYER2_RECORD + 0x28, 1);
    reg[EAX] = PLAYER1_RECORD;
    reg[EDI] = P1_TEXT;
    ds_write32(DESCRIPTOR_POINTER, BONUS_LEVEL_P1);
    EBP_CALL(BONUS_SHOW_PLAYER_TEXT, 0x0040FD1Cu);
  case 0x0040fd1c:  // made-up resume point
    reg[EAX] = PLAYER2_RECORD;
    reg[EDI] = P2_TEXT;
    ds_write32(DESCRIPTOR_POINTER, BONUS_LEVEL_P2);
    EBP_CALL(BONUS_SHOW_PLAYER_TEXT, 0x0040FD1Du);
  case 0x0040fd1d:  // made-up resume point
    reg[EDI] = STAGE_TEXT_A;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040FD1Eu);
  case 0x0040fd1e:  // made-up resume point: the texts so far go to list D
    ds_write32(LIST_D, ds_read32(LIST_C));
    ds_write32(LIST_C, 0);
    reg[EDI] = STAGE_TEXT_B;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040FD1Fu);
  case 0x0040fd1f:  // made-up resume point
    reg[EAX] = BONUS_SCENE;
    CALL_OUT(START_SCENE, 0x0040FD20u);
  case 0x0040fd20:  // made-up resume point
    CALL_OUT(CULL_OFFSCREEN_SPRITES, 0x0040FD21u);

  // Player 1's figure, box, process, block, meter, frame and marker.
  case 0x0040fd21:  // made-up resume point
    guest_logic(ds_read32(PLAYER1_RECORD), 4);
    if (ds_read32(PLAYER1_RECORD) == 0) GOTO_ENTRY(0x0040FD30u);
    reg[EAX] = 100;
    ds_write32(TEMP_48, ds_read32(PLAYER1_RECORD + 0x10));
    ds_write32(TEMP_50, 43);
    ds_write32(BONUS_SIDE, 0);
    CALL_ENTRY(BONUS_FIGURE_CREATE, 0x0040FD22u);
  case 0x0040fd22:  // made-up resume point
    guest_push32(reg[EDI]);
    set_low16(EAX, 0x909);
    reg[ECX] = 0x120033;
    CALL_OUT(OBJECT_CREATE_50F1BC, 0x0040FD23u);
  case 0x0040fd23:  // made-up resume point
    reg[EDX] = (144u << 16) | 76u;
    CALL_OUT(OBJECT_SET_XY, 0x0040FD24u);
  case 0x0040fd24:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0040FD25u);
  case 0x0040fd25:  // made-up resume point
    reg[EDI] = guest_pop32();
    reg[EDX] = BONUS_FIGHTER_P1;
    set_low16(EBX, 1);
    CALL_OUT(PROCESS_CREATE, 0x0040FD26u);
  case 0x0040fd26:  // made-up resume point
    ds_write32(PLAYER1_RECORD + 0x0C, reg[EAX]);
    // No process for the figure: this player's test is left out.
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040FD30u);
    ds_write32(TEMP_50, reg[EAX]);
    ds_write32(TEMP_48, ds_read8(BONUS_LEVEL_P1));
    reg[EAX] = 96;
    CALL_ENTRY(BONUS_BLOCK_CREATE, 0x0040FD27u);
  case 0x0040fd27:  // made-up resume point
    set_low16(EAX, 0x606);
    ds_write32(TEMP_44, (155u << 16) | 0xFFF4u);
    ds_write32(TEMP_50, ds_read32(PLAYER1_RECORD + 0x0C));
    CALL_ENTRY(BONUS_METER_CREATE, 0x0040FD28u);
  case 0x0040fd28:  // made-up resume point
    ds_write32(PLAYER1_RECORD + 0x40, reg[EDI]);
    reg[EAX] = 1;
    CALL_ENTRY(BONUS_FRAME_CREATE, 0x0040FD29u);
  case 0x0040fd29:  // made-up resume point
    reg[EAX] = ds_read32(PLAYER1_RECORD + 0x40);
    ds_write32(reg[EAX] + 4, reg[EDI]);
    reg[EBX] = 0x6666;
    CALL_ENTRY(SET_PAIR_X_SPEED, 0x0040FD2Au);
  case 0x0040fd2a:  // made-up resume point
    reg[EDX] = TARGET_MARKER_P1;
    set_low16(EBX, 0x3001);
    CALL_OUT(PROCESS_CREATE, 0x0040FD30u);

  // Player 2's.
  case 0x0040fd30:  // made-up resume point
    guest_logic(ds_read32(PLAYER2_RECORD), 4);
    if (ds_read32(PLAYER2_RECORD) == 0) GOTO_ENTRY(0x0040FD40u);
    reg[EAX] = 236;
    ds_write32(TEMP_48, ds_read32(PLAYER2_RECORD + 0x10));
    ds_write32(TEMP_50, 43);
    ds_write32(BONUS_SIDE, 1);
    CALL_ENTRY(BONUS_FIGURE_CREATE, 0x0040FD32u);
  case 0x0040fd32:  // made-up resume point
    guest_push32(reg[EDI]);
    set_low16(EAX, 0x909);
    reg[ECX] = 0x120033;
    CALL_OUT(OBJECT_CREATE_50F1BC, 0x0040FD33u);
  case 0x0040fd33:  // made-up resume point
    reg[EDX] = (144u << 16) | 211u;
    CALL_OUT(OBJECT_SET_XY, 0x0040FD34u);
  case 0x0040fd34:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0040FD35u);
  case 0x0040fd35:  // made-up resume point
    reg[EDI] = guest_pop32();
    reg[EDX] = BONUS_FIGHTER_P2;
    set_low16(EBX, 2);
    CALL_OUT(PROCESS_CREATE, 0x0040FD36u);
  case 0x0040fd36:  // made-up resume point
    ds_write32(PLAYER2_RECORD + 0x0C, reg[EAX]);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0040FD40u);
    ds_write32(TEMP_50, reg[EAX]);
    ds_write32(TEMP_48, ds_read8(BONUS_LEVEL_P2));
    reg[EAX] = 235;
    CALL_ENTRY(BONUS_BLOCK_CREATE, 0x0040FD37u);
  case 0x0040fd37:  // made-up resume point
    set_low16(EAX, 0x606);
    ds_write32(TEMP_44, (155u << 16) | 311u);
    ds_write32(TEMP_50, ds_read32(PLAYER2_RECORD + 0x0C));
    CALL_ENTRY(BONUS_METER_CREATE, 0x0040FD38u);
  case 0x0040fd38:  // made-up resume point
    ds_write32(PLAYER2_RECORD + 0x40, reg[EDI]);
    reg[EAX] = 322;
    CALL_ENTRY(BONUS_FRAME_CREATE, 0x0040FD39u);
  case 0x0040fd39:  // made-up resume point
    reg[EAX] = ds_read32(PLAYER2_RECORD + 0x40);
    ds_write32(reg[EAX] + 4, reg[EDI]);
    reg[EBX] = 0xFFFF999Au;
    CALL_ENTRY(SET_PAIR_X_SPEED, 0x0040FD3Au);
  case 0x0040fd3a:  // made-up resume point
    reg[EDX] = TARGET_MARKER_P2;
    set_low16(EBX, 0x3001);
    CALL_OUT(PROCESS_CREATE, 0x0040FD40u);

  // The meters slide in; then the buttons act on them.
  case 0x0040fd40:  // made-up resume point
    set_low8(ECX, 0x19);
    CALL_OUT(SOUND_REQUEST_CL, 0x0040FD41u);
  case 0x0040fd41:  // made-up resume point
    SLEEP(32, 0x0040FD42u);
  case 0x0040fd42:  // made-up resume point
    reg[EAX] = 0x10;
    CALL_OUT(SOUND_EFFECT, 0x0040FD43u);
  case 0x0040fd43:  // made-up resume point
    SLEEP(48, 0x0040FD44u);
  case 0x0040fd44:  // made-up resume point
    CALL_OUT(DISPLAY_LISTS_STOP, 0x0040FD45u);
  case 0x0040fd45:  // made-up resume point
    reg[EDX] = METER_DRAIN_PROCESS;
    set_low16(EBX, 0x2017);
    CALL_OUT(PROCESS_CREATE, 0x0040FD46u);
  case 0x0040fd46:  // made-up resume point
    if (ds_read32(PLAYER1_RECORD) != 0 && ds_read32(PLAYER1_RECORD + 0x0C) != 0) {
      ds_write32(PLAYER1_RECORD + 0x28, 0);
      set_low8(ECX, 0xB7);
      CALL_OUT(SOUND_REQUEST_CL, 0x0040FD47u);
    }
    [[fallthrough]];
  case 0x0040fd47:  // made-up resume point
    if (ds_read32(PLAYER2_RECORD) != 0 && ds_read32(PLAYER2_RECORD + 0x0C) != 0) {
      ds_write32(PLAYER2_RECORD + 0x28, 0);
      set_low8(ECX, 0xB8);
      CALL_OUT(SOUND_REQUEST_CL, 0x0040FD48u);
    }
    [[fallthrough]];
  case 0x0040fd48:  // made-up resume point
    ds_write32(DESCRIPTOR_POINTER, COUNTDOWN_DESC);
    reg[EDX] = 0x4002;
    CALL_OUT(OBJECT_CREATE_FROM_DESC_SHOWN, 0x0040FD49u);
  case 0x0040fd49:  // made-up resume point
    ds_write32(AUX_REG_5C, 9);
    [[fallthrough]];
  case 0x0040fd4a:  // made-up resume point: one digit of the countdown
    reg[EBX] = ds_read32(COUNTDOWN_IMAGES + 4 * ds_read32(AUX_REG_5C));
    CALL_OUT(OBJECT_SET_IMAGE, 0x0040FD4Bu);
  case 0x0040fd4b:  // made-up resume point
    SLEEP(32, 0x0040FD4Cu);
  case 0x0040fd4c:  // made-up resume point
    if (ds_read32(PLAYER1_RECORD + 0x28) != 0 && ds_read32(PLAYER2_RECORD + 0x28) != 0) SLEEP(128, 0x0040FD50u);
    ds_write32(AUX_REG_5C, guest_dec(ds_read32(AUX_REG_5C), 4));
    if (static_cast<int32_t>(ds_read32(AUX_REG_5C)) >= 0) GOTO_ENTRY(0x0040FD4Au);
    GOTO_ENTRY(0x0040FD60u);

  // Everyone has struck.
  case 0x0040fd50:  // made-up resume point
    CALL_ENTRY(BONUS_FAILURE_SOUNDS, 0x0040FD51u);
  case 0x0040fd51:  // made-up resume point
    guest_sub(ds_read8(BONUS_RESULT), 0, 1);
    SLEEP(ds_read8(BONUS_RESULT) != 0 ? 160u : 16u, 0x0040FD52u);
  case 0x0040fd52:  // made-up resume point
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040FD70u);

  // Time out.
  case 0x0040fd60:  // made-up resume point
    ds_write32(PLAYER1_RECORD + 0x28, 1);
    ds_write32(PLAYER2_RECORD + 0x28, 1);
    reg[EAX] = 0x3003;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x0040FD61u);
  case 0x0040fd61:  // made-up resume point
    reg[EDI] = TIME_OUT_TEXT;
    EBP_CALL_OUT(CALL_DESCRIPTOR24, 0x0040FD62u);
  case 0x0040fd62:  // made-up resume point
    reg[EAX] = ds_read32(PLAYER1_RECORD + 0x0C);
    CALL_ENTRY(BONUS_PROCESS_PARK, 0x0040FD63u);
  case 0x0040fd63:  // made-up resume point
    reg[EAX] = ds_read32(PLAYER2_RECORD + 0x0C);
    CALL_ENTRY(BONUS_PROCESS_PARK, 0x0040FD64u);
  case 0x0040fd64:  // made-up resume point
    ds_write32(AUX_REG_5C, 0);
    CALL_ENTRY(BONUS_FAILURE_SOUNDS, 0x0040FD65u);
  case 0x0040fd65:  // made-up resume point
    CALL_OUT(KILL_TRANSIENT_PROCESSES, 0x0040FD66u);
  case 0x0040fd66:  // made-up resume point
    SLEEP(48, 0x0040FD70u);

  // Teardown and on to the next round.
  case 0x0040fd70:  // made-up resume point
    CALL_OUT(DISPLAY_RESET, 0x0040FD71u);
  case 0x0040fd71:  // made-up resume point
    CALL_OUT(START_FADE_PROCESS_4275F2, 0x0040FD72u);
  case 0x0040fd72:  // made-up resume point
    SLEEP(21, 0x0040FD73u);
  case 0x0040fd73:  // made-up resume point
    EBP_CALL(CLEAR_SCREENS_AND_PAUSE, 0x0040FD74u);
  case 0x0040fd74:  // made-up resume point
    JUMP_OUT(MATCH_START);

  // ==== bonus_show_player_text: EAX = PlayerRecord, EDI = its text ====
  case 0x00410160:
    guest_logic(ds_read32(reg[EAX]), 4);
    if (ds_read32(reg[EAX]) == 0) EBP_RET();
    CALL_OUT(LOAD_DESCRIPTOR24, 0x00410161u);
  case 0x00410161:  // made-up resume point
    reg[EDI] = ds_read32(PLAYER_TEXTS + 4 * ds_read8(ds_read32(DESCRIPTOR_POINTER)));
    JUMP_OUT(CALL_ON_EBP_STACK);

  // ==== bonus_failure_sounds ====
  case 0x00410180:
    guest_sub(ds_read8(BONUS_RESULT), 0, 1);
    if (ds_read8(BONUS_RESULT) != 0) GUEST_RET(0);
    CALL_OUT(SOUND_STOP_ALL, 0x00410181u);
  case 0x00410181:  // made-up resume point
    set_low8(ECX, 0x7F);
    CALL_OUT(SOUND_REQUEST_CL, 0x00410182u);
  case 0x00410182:  // made-up resume point
    set_low8(ECX, 0x1A);
    CALL_OUT(SOUND_REQUEST_CL, 0x00410183u);
  case 0x00410183:  // made-up resume point
    GUEST_RET(0);

  // ==== clear_screens_and_pause ====
  case 0x004101a2:
    CALL_OUT(RESET_ROUND_PROCESSES, 0x004101A3u);
  case 0x004101a3:  // made-up resume point
    ds_write8(GAME_RUNNING, 0);
    CALL_OUT(CLEAR_ALL_SCREENS, 0x004101A4u);
  case 0x004101a4:  // made-up resume point
    SLEEP(5, 0x004101A5u);
  case 0x004101a5:  // made-up resume point
    ds_write8(GAME_RUNNING, 1);
    EBP_RET();

  // ==== bonus_process_park: a figure still charging sleeps for ever ====
  case 0x004101ca:
    // A player without a figure process has nothing to park.
    if (reg[EAX] == 0) GUEST_RET(0);
    guest_sub(ds_read32(reg[EAX] + 0x1C), BONUS_CHARGING_RESUME, 4);
    if (ds_read32(reg[EAX] + 0x1C) != BONUS_CHARGING_RESUME) GUEST_RET(0);
    reg[EDX] = PROCESS_SLEEP_FOREVER;
    CALL_OUT(PROCESS_RESTART, 0x004101CBu);
  case 0x004101cb:  // made-up resume point
    GUEST_RET(0);

  // ==== bonus_block_create: EAX = x, 00524B48h = level, 00524B50h = process ====
  case 0x004101de:
    guest_push32(reg[EAX]);
    guest_push32(ds_read32(TEMP_48));
    ds_write32(TEMP_48, ds_read32(BLOCK_IMAGES + 4 * ds_read32(TEMP_48)));
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x004101DFu);
  case 0x004101df:  // made-up resume point
    ds_write32(ds_read32(TEMP_50) + 0x2C, reg[EDI]);
    reg[EAX] = stack_read32(4);
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_X, 0x004101E0u);
  case 0x004101e0:  // made-up resume point
    reg[EAX] = 106;
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_Y, 0x004101E1u);
  case 0x004101e1: {  // made-up resume point
    const uint32_t level = guest_pop32();
    guest_pop32();
    ds_write32(reg[EDI] + 0x40, ds_read32(BLOCK_LISTS + 4 * level));
    reg[EAX] = 4;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x004101E2u);
  }
  case 0x004101e2:  // made-up resume point
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x004101E3u);
  case 0x004101e3:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x004101E4u);
  case 0x004101e4:  // made-up resume point
    GUEST_RET(0);

  // ==== set_pair_x_speed ====
  case 0x0041024d:
    ds_write32(reg[EDI] + 8, reg[EBX]);
    ds_write32(reg[EAX] + 8, reg[EBX]);
    GUEST_RET(0);

  // ==== bonus_meter_create: AX = colour word, 00524B44h = position ====
  case 0x00410254:
    reg[ECX] = 0x20016;
    CALL_OUT(OBJECT_CREATE_50F1BC, 0x00410255u);
  case 0x00410255:  // made-up resume point
    ds_write32(ds_read32(TEMP_50) + 0x30, reg[EDI]);
    reg[EDX] = ds_read32(TEMP_44);
    CALL_OUT(OBJECT_SET_XY, 0x00410256u);
  case 0x00410256:  // made-up resume point
    ds_write16(reg[EDI] + 0x1C, 0x400C);
    ds_write16(reg[EDI] + 0x1A, 0);
    CALL_OUT(DISPLAY_INSERT_B, 0x00410257u);
  case 0x00410257:  // made-up resume point
    GUEST_RET(0);

  // ==== bonus_frame_create: EAX = anchor x ====
  case 0x00410284:
    guest_push32(reg[EAX]);
    ds_write32(TEMP_48, FRAME_IMAGES);
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x00410285u);
  case 0x00410285:  // made-up resume point
    reg[EAX] = stack_read32(0);
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_X, 0x00410286u);
  case 0x00410286:  // made-up resume point
    reg[EAX] = 25;
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_Y, 0x00410287u);
  case 0x00410287:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_SET_FLAG_4000, 0x00410288u);
  case 0x00410288:  // made-up resume point
    reg[EAX] = 2;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x00410289u);
  case 0x00410289:  // made-up resume point
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x0041028Au);
  case 0x0041028a:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x0041028Bu);
  case 0x0041028b:  // made-up resume point
    guest_pop32();
    GUEST_RET(0);

  // ==== bonus_figure_create: EAX = x, 00524B48h = kind, 00524B50h = y ====
  case 0x004102b5:
    guest_push32(reg[EAX]);
    ds_write32(TEMP_48, ds_read32(FIGURE_IMAGES + 4 * ds_read32(TEMP_48)));
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x004102B6u);
  case 0x004102b6:  // made-up resume point
    reg[EAX] = stack_read32(0);
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_X, 0x004102B7u);
  case 0x004102b7:  // made-up resume point
    reg[EAX] = ds_read32(TEMP_50);
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_Y, 0x004102B8u);
  case 0x004102b8:  // made-up resume point
    reg[EAX] = 3;
    CALL_OUT(OBJECT_CHAIN_SET_PRIORITY, 0x004102B9u);
  case 0x004102b9:  // made-up resume point: two figures of kind 6 get told apart
    if (ds_read32(BONUS_SIDE) == 0 || ds_read32(PLAYER1_RECORD + 0x10) != 6 || ds_read32(PLAYER2_RECORD + 0x10) != 6)
      GOTO_ENTRY(0x004102BCu);
    guest_push32(reg[EDI]);
    [[fallthrough]];
  case 0x004102ba:  // made-up resume point: one part
    reg[EAX] = SECOND_KIND6_PALETTE;
    CALL_OUT(OBJECT_SET_PALETTE, 0x004102BBu);
  case 0x004102bb:  // made-up resume point
    reg[EDI] = ds_read32(reg[EDI] + 4);
    if (reg[EDI] != 0) GOTO_ENTRY(0x004102BAu);
    reg[EDI] = guest_pop32();
    [[fallthrough]];
  case 0x004102bc:  // made-up resume point
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x004102BDu);
  case 0x004102bd:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_CHAIN_B, 0x004102BEu);
  case 0x004102be:  // made-up resume point
    guest_pop32();
    GUEST_RET(0);

  // ==== bonus_fighter_p1 / _p2: the figure charges ====
  case 0x0041032d:
    reg[EAX] = ds_read8(BONUS_LEVEL_P1);
    reg[EBX] = ds_read32(PLAYER1_RECORD + 0x10);
    GOTO_ENTRY(BONUS_FIGHTER_CHARGE);
  case 0x0041033c:
    reg[EAX] = ds_read8(BONUS_LEVEL_P2);
    reg[EBX] = ds_read32(PLAYER2_RECORD + 0x10);
    GOTO_ENTRY(BONUS_FIGHTER_CHARGE);
  case 0x00410349:  // bonus_fighter_charge: EAX = level, EBX = kind
    ds_write16(reg[ESI] + 0x40, reg[EAX]);
    ds_write32(reg[EDI] + 0x48, reg[EBX]);
    ds_write16(reg[ESI] + 0x42, ds_read8(TARGET_HEIGHTS + reg[EAX]));
    reg[EAX] = CHARGE_SCRIPTS;
    CALL_OUT(KIND_TABLE_DWORD, 0x0041034Au);
  case 0x0041034a:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EAX]);
    ds_write32(AUX_REG_58, ds_read32(reg[ESI] + 0x30));
    reg[EAX] = 16;
    CALL_OUT(SCRIPT_SET_DELAY, 0x00410386u);
  case 0x00410386:  // made-up resume point: the charging loop
    SLEEP(1, BONUS_CHARGING_RESUME);
  case 0x00410387:
    CALL_OUT(SCRIPT_TICK, 0x00410388u);
  case 0x00410388: {  // made-up resume point: the fuller the meter, the faster
    const uint32_t height = static_cast<uint32_t>(sx16(ds_read16(ds_read32(AUX_REG_58) + 0x26)));
    uint32_t distance = guest_sub(height, 125, 4);
    if (static_cast<int32_t>(distance) < 0) distance = guest_neg(distance, 4);
    uint32_t delay = guest_add(guest_sar(distance, 4, 4), 2, 4);
    guest_sub(delay, 4, 4);
    if (static_cast<int32_t>(delay) < 4) delay = 4;
    ds_write16(reg[ESI] + 0x3C, delay);
    GOTO_ENTRY(0x00410386u);
  }

  // ==== bonus_fighter_strike ====
  case 0x004103b3:
    reg[EAX] = STRIKE_SCRIPTS;
    CALL_OUT(KIND_TABLE_DWORD, 0x004103B4u);
  case 0x004103b4:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EAX]);
    CALL_OUT(SCRIPT_STEP, 0x004103B5u);
  case 0x004103b5:  // made-up resume point
    reg[EAX] = 0x56;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x004103B6u);
  case 0x004103b6:  // made-up resume point
    SLEEP(32, 0x004103B7u);
  case 0x004103b7:  // made-up resume point
    reg[EAX] = 0x7C5757;
    CALL_OUT(KIND_JUMP_50EEC0, 0x004103B8u);
  case 0x004103b8:  // made-up resume point
    RUN_SCRIPT(4, 0x004103B9u);
  case 0x004103b9:  // made-up resume point
    reg[EAX] = 0x200B;
    reg[EBX] = 0xFFFF;
    CALL_OUT(PROCESS_FIND, 0x004103BAu);
  case 0x004103ba:  // made-up resume point
    if (reg[EAX] == 0) {
      ds_write32(AUX_REG_5C, 0x8000A);
      CALL_OUT(START_SHAKE_PROCESS, 0x004103BBu);
    }
    [[fallthrough]];
  case 0x004103bb: {  // made-up resume point: the meter against the target
    const uint32_t height = ds_read16(ds_read32(reg[ESI] + 0x30) + 0x26);
    const uint32_t target = ds_read16(reg[ESI] + 0x42);
    guest_sub(height, target, 2);
    if (height < target) {
      reg[EAX] = 0x0F;
      CALL_OUT(SOUND_EFFECT_PLAYER, 0x004103BCu);
    }
    ds_write32(TEMP_40, LIST_D);
    CALL_OUT(OBJECT_LIST_FREE, 0x004103BDu);
  }
  case 0x004103bc:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);
  case 0x004103bd: {  // made-up resume point: the block breaks
    ds_write8(BONUS_RESULT, 1);
    const uint32_t level_byte = ds_read16(reg[ESI] + 4) == 1 ? BONUS_LEVEL_P1 : BONUS_LEVEL_P2;
    uint32_t next = guest_inc(ds_read8(level_byte), 1);
    guest_sub(next, 4, 1);
    if (next > 4) next = 0;
    ds_write8(level_byte, next);
    const uint32_t level = ds_read16(reg[ESI] + 0x40);
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    ds_write32(reg[EDI] + 0x40, ds_read32(BROKEN_BLOCK_LISTS + 4 * level));
    ds_write32(AUX_REG_58, ds_read16(reg[ESI] + 4) - 1u);
    ds_write32(AUX_REG_5C, level);
    CALL_ENTRY(BONUS_FRAGMENTS_BURST, 0x004103BEu);
  }
  case 0x004103be:  // made-up resume point
    reg[EDI] = guest_pop32();
    reg[EAX] = ds_read8(BREAK_SOUNDS + ds_read16(reg[ESI] + 0x40));
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x004103BFu);
  case 0x004103bf:  // made-up resume point
    SLEEP(48, 0x004103C0u);
  case 0x004103c0:  // made-up resume point
    guest_sub(ds_read8(BONUS_RESULT), 3, 1);
    if (ds_read8(BONUS_RESULT) == 3) GOTO_ENTRY(0x004103C2u);
    ds_write8(BONUS_RESULT, 3);
    set_low8(ECX, 0x7E);
    CALL_OUT(SOUND_REQUEST_CL, 0x004103C1u);
  case 0x004103c1:  // made-up resume point
    set_low8(ECX, 0x79);
    CALL_OUT(SOUND_REQUEST_CL, 0x004103C2u);
  case 0x004103c2:  // made-up resume point
    reg[EAX] = 0x48;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x004103C3u);
  case 0x004103c3:  // made-up resume point
    reg[EAX] = VICTORY_SCRIPTS;
    CALL_OUT(KIND_TABLE_DWORD, 0x004103C4u);
  case 0x004103c4:  // made-up resume point
    ds_write32(SCRIPT_REG, reg[EAX]);
    RUN_SCRIPT(8, 0x004103C5u);
  case 0x004103c5:  // made-up resume point
    SLEEP(32, 0x004103C6u);
  case 0x004103c6:  // made-up resume point: the points text
    ds_write32(MESSAGE_VALUE, ds_read32(POINTS_VALUES + 4 * ds_read16(reg[ESI] + 0x40)));
    reg[EDI] = POINTS_TEXT;
    CALL_OUT(LOAD_DESCRIPTOR24, 0x004103C7u);
  case 0x004103c7:  // made-up resume point
    guest_sub(ds_read16(reg[ESI] + 4), 1, 2);
    if (ds_read16(reg[ESI] + 4) != 1) ds_write32(SCRIPT_REG, 0xAB00E6);
    ebp_push(0x004103C8u);
    JUMP_OUT(CALL_ON_EBP_STACK);
  case 0x004103c8:  // made-up resume point
    ds_write32(SCORE_ARGUMENT, ds_read32(SCORE_VALUES + 4 * ds_read16(reg[ESI] + 0x40)));
    reg[EBX] = ds_read16(reg[ESI] + 4) - 1u;
    CALL_OUT(SCORE_ADD, 0x004103C9u);
  case 0x004103c9:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);

  // ==== meter_drain_process: process 2017h ====
  case 0x00410568:
    guest_logic(ds_read32(PLAYER1_RECORD + 0x28), 4);
    if (ds_read32(PLAYER1_RECORD + 0x28) == 0) {
      reg[EDI] = ds_read32(PLAYER1_RECORD + 0x40);
      CALL_ENTRY(METER_DRAIN, 0x00410569u);
    }
    [[fallthrough]];
  case 0x00410569:  // made-up resume point
    guest_logic(ds_read32(PLAYER2_RECORD + 0x28), 4);
    if (ds_read32(PLAYER2_RECORD + 0x28) == 0) {
      reg[EDI] = ds_read32(PLAYER2_RECORD + 0x40);
      CALL_ENTRY(METER_DRAIN, 0x0041056Au);
    }
    [[fallthrough]];
  case 0x0041056a:  // made-up resume point
    SLEEP(1, 0x0041056Bu);
  case 0x0041056b:  // made-up resume point
    GOTO_ENTRY(METER_DRAIN_PROCESS);

  // ==== meter_drain: EDI = meter ====
  case 0x004105a2: {
    uint32_t y = static_cast<uint32_t>(sx16(ds_read16(reg[EDI] + 0x16)));
    uint32_t h = static_cast<uint32_t>(sx16(ds_read16(reg[EDI] + 0x26)));
    uint32_t step = guest_sar(h, 5, 4);
    guest_logic(step, 4);
    if (step == 0) step = 1;
    guest_sub(step, 4, 4);
    if (step > 4) step = 4;
    h = guest_sub(h, step, 4);
    y = guest_add(y, step, 4);
    guest_sub(h, 2, 4);
    if (h <= 2) {
      y = 155;
      h = 2;
    }
    ds_write16(reg[EDI] + 0x16, y);
    ds_write16(reg[EDI] + 0x26, h);
    GUEST_RET(0);
  }

  // ==== meter_raise_p1 / _p2 ====
  case 0x004105dc:
    reg[ECX] = ds_read32(PLAYER1_RECORD);
    reg[EDX] = ds_read32(PLAYER1_RECORD + 0x28);
    reg[EDI] = ds_read32(PLAYER1_RECORD + 0x40);
    GOTO_ENTRY(METER_RAISE);
  case 0x004105f0:
    reg[ECX] = ds_read32(PLAYER2_RECORD);
    reg[EDX] = ds_read32(PLAYER2_RECORD + 0x28);
    reg[EDI] = ds_read32(PLAYER2_RECORD + 0x40);
    GOTO_ENTRY(METER_RAISE);
  case 0x00410602: {  // the shared body: ECX = in the game, EDX = done flag
    guest_logic(reg[EDX], 4);
    if (reg[EDX] != 0) JUMP_OUT(PROCESS_EXIT);
    guest_logic(reg[ECX], 4);
    if (reg[ECX] == 0) JUMP_OUT(PROCESS_EXIT);
    uint32_t y = guest_sub(static_cast<uint32_t>(sx16(ds_read16(reg[EDI] + 0x16))), 10, 4);
    uint32_t h = guest_add(static_cast<uint32_t>(sx16(ds_read16(reg[EDI] + 0x26))), 10, 4);
    guest_sub(h, 125, 4);
    if (h > 125) {
      y = 32;
      h = 125;
    }
    ds_write16(reg[EDI] + 0x16, y);
    ds_write16(reg[EDI] + 0x26, h);
    JUMP_OUT(PROCESS_EXIT);
  }

  // ==== meter_strike_p1 / _p2 ====
  case 0x0041063c:
    if (ds_read32(PLAYER1_RECORD) == 0 || ds_read32(PLAYER1_RECORD + 0x28) != 0) JUMP_OUT(PROCESS_EXIT);
    set_low16(EAX, 1);
    CALL_ENTRY(SET_ID_SOUND_51, 0x0041063Du);
  case 0x0041063d:  // made-up resume point
    ds_write32(PLAYER1_RECORD + 0x28, 1);
    reg[EAX] = ds_read32(PLAYER1_RECORD + 0x0C);
    reg[EDX] = BONUS_FIGHTER_STRIKE;
    CALL_OUT(PROCESS_RESTART, 0x0041063Eu);
  case 0x0041063e:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);
  case 0x00410677:
    if (ds_read32(PLAYER2_RECORD) == 0 || ds_read32(PLAYER2_RECORD + 0x28) != 0) JUMP_OUT(PROCESS_EXIT);
    set_low16(EAX, 2);
    CALL_ENTRY(SET_ID_SOUND_51, 0x00410678u);
  case 0x00410678:  // made-up resume point
    ds_write32(PLAYER2_RECORD + 0x28, 1);
    reg[EAX] = ds_read32(PLAYER2_RECORD + 0x0C);
    reg[EDX] = BONUS_FIGHTER_STRIKE;
    CALL_OUT(PROCESS_RESTART, 0x00410679u);
  case 0x00410679:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);

  // ==== set_id_sound_51: AX = player number ====
  case 0x004106bf:
    ds_write16(reg[ESI] + 4, reg[EAX]);
    reg[EAX] = 0x51;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x004106C0u);
  case 0x004106c0:  // made-up resume point
    GUEST_RET(0);

  // ==== target_marker_p1 / _p2: aux_reg_58 = player index ====
  case 0x004106ce:
    ds_write32(AUX_REG_58, 0);
    [[fallthrough]];
  case 0x004106cf:  // made-up resume point: the meters slide in first
    SLEEP(80, 0x004106D0u);
  case 0x004106d0:  // made-up resume point: the target line
    ds_write32(DESCRIPTOR_POINTER, MARKER_DESC);
    reg[EDX] = 0x4002;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x004106D1u);
  case 0x004106d1:  // made-up resume point
    reg[EBX] = TARGET_LINE_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x004106D2u);
  case 0x004106d2:  // made-up resume point
    reg[EDX] = ds_read32(LINE_POSITIONS + 4 * ds_read32(AUX_REG_58));
    CALL_OUT(OBJECT_SET_XY, 0x004106D3u);
  case 0x004106d3:  // made-up resume point: the marker
    guest_push32(reg[EDI]);
    ds_write32(DESCRIPTOR_POINTER, MARKER_DESC);
    reg[EDX] = 0x4002;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x004106D4u);
  case 0x004106d4:  // made-up resume point
    guest_logic(ds_read32(AUX_REG_58), 4);
    if (ds_read32(AUX_REG_58) == 0) GOTO_ENTRY(0x004106D6u);
    CALL_OUT(SPRITE_SET_MIRRORED, 0x004106D5u);
  case 0x004106d5:  // made-up resume point
    ds_write16(reg[EDI] + 0x12, 275);
    [[fallthrough]];
  case 0x004106d6: {  // made-up resume point: both at the target height
    const uint32_t level = ds_read8(BONUS_LEVEL_P1 + ds_read32(AUX_REG_58));
    const uint32_t y = guest_sub(157, ds_read8(TARGET_HEIGHTS + level), 4);
    ds_write16(stack_read32(0) + 0x16, y);
    ds_write16(reg[EDI] + 0x16, y - (ds_read16(ds_read32(reg[EDI] + 0x2C) + 2) >> 1));
    CALL_OUT(DISPLAY_INSERT_B, 0x004106D7u);
  }
  case 0x004106d7:  // made-up resume point
    reg[EAX] = guest_pop32();
    CALL_OUT(DISPLAY_LIST_INSERT_B, 0x004106D8u);
  case 0x004106d8:  // made-up resume point
    SLEEP(16, 0x004106D9u);
  case 0x004106d9:  // made-up resume point: the marker blinks for ever
    set_low16(EAX, 1280);
    EBP_CALL(MARKER_SHIFT_AND_WAIT, 0x004106DAu);
  case 0x004106da:  // made-up resume point
    set_low16(EAX, 0x10000u - 1280u);
    EBP_CALL(MARKER_SHIFT_AND_WAIT, 0x004106DBu);
  case 0x004106db:  // made-up resume point
    GOTO_ENTRY(0x004106D9u);
  case 0x004106f1:
    ds_write32(AUX_REG_58, 1);
    GOTO_ENTRY(0x004106CFu);

  // ==== marker_shift_and_wait: AX added to the marker's y ====
  case 0x004107dd:
    ds_write16(reg[EDI] + 0x16, guest_add(ds_read16(reg[EDI] + 0x16), reg[EAX], 2));
    SLEEP(16, 0x004107DEu);
  case 0x004107de:  // made-up resume point
    EBP_RET();

  // ==== bonus_fragments_burst: 15 arcs and flights, 5 high ones ====
  case 0x004107f1:
    guest_push32(15);
    [[fallthrough]];
  case 0x004107f2:  // made-up resume point
    reg[EDX] = FRAGMENT_ARC;
    set_low16(EBX, 0x3001);
    CALL_OUT(PROCESS_CREATE, 0x004107F3u);
  case 0x004107f3:  // made-up resume point
    reg[EDX] = FRAGMENT_FLY;
    set_low16(EBX, 0x3001);
    CALL_OUT(PROCESS_CREATE, 0x004107F4u);
  case 0x004107f4:  // made-up resume point
    stack_write32(0, guest_dec(stack_read32(0), 4));
    if (stack_read32(0) != 0) GOTO_ENTRY(0x004107F2u);
    stack_write32(0, 5);
    [[fallthrough]];
  case 0x004107f5:  // made-up resume point
    reg[EDX] = FRAGMENT_HIGH;
    set_low16(EBX, 0x3001);
    CALL_OUT(PROCESS_CREATE, 0x004107F6u);
  case 0x004107f6:  // made-up resume point
    stack_write32(0, guest_dec(stack_read32(0), 4));
    if (stack_read32(0) != 0) GOTO_ENTRY(0x004107F5u);
    guest_pop32();
    GUEST_RET(0);

  // ==== fragment_high ====
  case 0x0041084d:
    CALL_ENTRY(BONUS_FRAGMENT_CREATE, 0x0041084Eu);
  case 0x0041084e:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x0041084Fu);
  case 0x0041084f:  // made-up resume point
    RANDOM_PM(0x10000, 0x00410850u);
  case 0x00410850:  // made-up resume point
    ds_write32(reg[EDI] + 8, reg[EAX]);
    RANDOM(0x80000, 0x00410851u);
  case 0x00410851:  // made-up resume point
    reg[EBX] = guest_neg(guest_add(reg[EAX], 0x80000, 4), 4);
    GOTO_ENTRY(0x00410875u);

  // ==== fragment_arc ====
  case 0x00410870:
    CALL_ENTRY(BONUS_FRAGMENT_CREATE, 0x00410871u);
  case 0x00410871:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x00410872u);
  case 0x00410872:  // made-up resume point
    RANDOM_PM(0x20000, 0x00410873u);
  case 0x00410873:  // made-up resume point
    ds_write32(reg[EDI] + 8, reg[EAX]);
    RANDOM(0x40000, 0x00410874u);
  case 0x00410874:  // made-up resume point
    reg[EBX] = guest_neg(guest_add(reg[EAX], 0x60000, 4), 4);
    [[fallthrough]];
  case 0x00410875:  // made-up resume point: up and down to the ground line
    ds_write32(AUX_REG_58, 0x4000);
    reg[EAX] = 3;
    EBP_CALL_OUT(OBJECT_FALL_LOOP_IMAGES, 0x00410876u);
  case 0x00410876:  // made-up resume point
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_DELETE_B, 0x00410877u);
  case 0x00410877:  // made-up resume point
    JUMP_OUT(PROCESS_EXIT);

  // ==== fragment_fly: flies until it leaves the window ====
  case 0x004108c6:
    CALL_ENTRY(BONUS_FRAGMENT_CREATE, 0x004108C7u);
  case 0x004108c7:  // made-up resume point
    CALL_OUT(DISPLAY_INSERT_B, 0x004108C8u);
  case 0x004108c8:  // made-up resume point
    RANDOM(0x40000, 0x004108C9u);
  case 0x004108c9:  // made-up resume point
    reg[EAX] = guest_add(reg[EAX], 0x40000, 4);
    guest_logic(ds_read32(RANDOM_STATE), 4);
    if (static_cast<int32_t>(ds_read32(RANDOM_STATE)) >= 0) reg[EAX] = guest_neg(reg[EAX], 4);
    ds_write32(reg[EDI] + 8, reg[EAX]);
    RANDOM(0x40000, 0x004108CAu);
  case 0x004108ca:  // made-up resume point
    ds_write32(reg[EDI] + 0x0C, guest_neg(guest_add(reg[EAX], 0x20000, 4), 4));
    reg[EAX] = 1;
    CALL_OUT(SCRIPT_SET_DELAY, 0x004108CBu);
  case 0x004108cb:  // made-up resume point: one step of the flight
    SLEEP(4, 0x004108CCu);
  case 0x004108cc:  // made-up resume point
    CALL_OUT(IMAGE_SCRIPT_TICK, 0x004108CDu);
  case 0x004108cd:  // made-up resume point
    CALL_OUT(OBJECT_OUTSIDE_WINDOW, 0x004108CEu);
  case 0x004108ce:  // made-up resume point
    guest_logic(reg[EDX], 4);
    if (reg[EDX] == 0) GOTO_ENTRY(0x004108CBu);
    GOTO_ENTRY(0x00410876u);

  // ==== bonus_fragment_create: a fragment of the level's look ====
  case 0x00410926:
    ds_write32(DESCRIPTOR_POINTER, FRAGMENT_DESC);
    reg[EDX] = 0x4002;
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00410927u);
  case 0x00410927:  // made-up resume point
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_5C));
    reg[EAX] = ds_read32(FRAGMENT_PALETTES + 4 * ds_read32(SCRIPT_REG));
    CALL_OUT(PALETTE_ACQUIRE, 0x00410928u);
  case 0x00410928:  // made-up resume point
    ds_write32(reg[EDI] + 0x28, reg[EAX]);
    reg[EAX] = ds_read32(ds_read32(FRAGMENT_SCRIPT_LISTS + 4 * ds_read32(SCRIPT_REG)));
    CALL_OUT(RANDOM_RANGE, 0x00410929u);
  case 0x00410929:  // made-up resume point
    ds_write32(SCRIPT_REG,
               ds_read32(ds_read32(FRAGMENT_SCRIPT_LISTS + 4 * ds_read32(SCRIPT_REG)) + 4 * reg[EAX]));
    reg[EBX] = ds_read32(ds_read32(SCRIPT_REG));
    CALL_OUT(OBJECT_SET_IMAGE, 0x0041092Au);
  case 0x0041092a:  // made-up resume point
    ds_write16(reg[EDI] + 0x12, ds_read32(AUX_REG_58) == 0 ? 89u : 230u);
    ds_write16(reg[ESI] + 0x42, 200);
    GUEST_RET(0);

  // ==== charge_sound_a / _b: louder when the charge runs fast ====
  case 0x004109aa:
    reg[EAX] = 0x53;
    guest_sub(ds_read16(reg[ESI] + 0x3C), 6, 2);
    if (ds_read16(reg[ESI] + 0x3C) <= 6) reg[EAX] = 0x55;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x004109ABu);
  case 0x004109ab:  // made-up resume point
    GUEST_RET(0);
  case 0x004109b6:
    reg[EAX] = 0x52;
    guest_sub(ds_read16(reg[ESI] + 0x3C), 6, 2);
    if (ds_read16(reg[ESI] + 0x3C) <= 6) reg[EAX] = 0x54;
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x004109B7u);
  case 0x004109b7:  // made-up resume point
    GUEST_RET(0);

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
    ds_write16(CLIP_BOTTOM_ROWS, bottom);
    uint32_t right = guest_sub(guest_add(x, width, 2), ds_read16(WINDOW_RIGHT), 2);
    if (sx16(right) <= 0) right = 0;
    ds_write16(CLIP_RIGHT_PIXELS, right);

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
    ds_write16(CLIP_TOP_ROWS, top);
    const uint32_t left_edge = ds_read16(WINDOW_LEFT);
    uint32_t left = 0;
    guest_sub(left_edge, x, 2);
    if (sx16(left_edge) >= sx16(x)) left = guest_sub(left_edge, x, 2);
    ds_write16(CLIP_LEFT_PIXELS, left);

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
