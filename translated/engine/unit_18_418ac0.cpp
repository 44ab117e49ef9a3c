// Unit 18: guest 00418AC0h-00419E30h (engine core).
//
// Holds the opcode handlers of sound_sequence_run (00418AC0h-00418AF4h, the
// routine itself begins in unit 17), the sound requests (sound_request and
// its two CL forms) and score_add; the text builders that turn a line of
// text into glyph and shadow objects in display list C or D, with the two
// object creators beside them; the fighter utilities (the fall loops, the
// waits, screen-edge distances, the opponent helpers, player margin, balance
// and bytes, the ground test); the object-script module
// (004194D9h-004196BAh: script_step with its six command handlers,
// script_run and its variants, the delay setter; image_script_tick, the two
// script_select_second routines and script_tick), the object-chain routines
// (building a chain from an image list, moving, flipping, aligning, anchors,
// bounds, priorities and tags), the animation list with chain palettes and
// chain deletion, and the display reset with the object pool, the clip
// window, the layer positions and the process utilities (restart, round
// reset, waits, the fade starter).
//
// Code that none of these routines reaches (for example 00418AF5h-
// 00418BB9h) has no case: the game never runs it, and an address without a
// case is the no-translation fault.
//
// Two conditions that the guest code does not test end the program instead
// of running on: an empty object pool when a part is created (the guest
// would write the new part over the interrupt vectors at address 0) and an
// empty image list given to object_chain_create (the guest would hand back a
// free record as the chain). All 24 palette slots taken is fatal as well
// wherever this unit acquires a palette. A sequence without a channel record
// (channel byte 0) writes nothing with its opcodes 2 to 4 (the guest would
// write guest bytes 0-7), and a text without a visible character leaves its
// display list as it was (the guest would write the old head through a stale
// 00524B50h and empty the list).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Engine registers and temporaries ----------------------------------------
constexpr uint32_t TEMP_40 = ENGINE_TEMP_40;
constexpr uint32_t TEMP_44 = ENGINE_TEMP_44;
constexpr uint32_t TEMP_48 = ENGINE_TEMP_48;
constexpr uint32_t TEMP_4C = ENGINE_TEMP_4C;
constexpr uint32_t TEMP_50 = ENGINE_TEMP_50;
constexpr uint32_t FLIP_ROUTINE = ENGINE_TEMP_64;  // the per-part routine of a flip
constexpr uint32_t SCORE_REQUEST = ENGINE_TEMP_64;  // amount << 16 | digit index
constexpr uint32_t TEXT_TAG = ENGINE_TEMP_64;  // the tag of the text objects
constexpr uint32_t DESCRIPTOR_POINTER = ENGINE_TEMP_60;
constexpr uint32_t TEXT_SHADOWS = ENGINE_TEMP_68;  // non-zero: a shadow per glyph
constexpr uint32_t TEXT_LINE_X = ENGINE_TEMP_6C;  // x at the start of the line

// ---- Guest variables and data ---------------------------------------------------
constexpr uint32_t SCRIPT_COMMAND_TABLE = 0x0050F27Cu;
constexpr uint32_t BLANK_IMAGE_LIST = 0x0050F274u;
constexpr uint32_t ROUND_PALETTE = 0x0051001Au;
constexpr uint32_t VGA_MEMORY = 0x000A0000u;
constexpr uint32_t FULL_SCREEN_CORNER = 0x00C80140u;  // right 320, bottom 200
constexpr uint32_t OBJECT_RECORD_SIZE = 76;
constexpr uint32_t OBJECT_POOL_RECORDS = 650;
constexpr uint32_t PROCESS_DATA_STACK = 0xACu;  // a record's empty EBP stack
constexpr uint32_t TEXT_DESCRIPTOR = 0x0050EEDCu;  // ObjectDesc of glyphs and shadows
constexpr uint32_t BOX_DESCRIPTOR = 0x0050F1BCu;
constexpr uint32_t PLAYER1_COUNT_24 = PLAYER1_DAMAGE;
constexpr uint32_t PLAYER2_COUNT_24 = PLAYER2_DAMAGE;

// ---- Routines of other units -------------------------------------------------------
constexpr uint32_t COPY_SCREEN_320X200 = 0x004068CBu;
constexpr uint32_t FIGHTER_IDLE = 0x00409C44u;
constexpr uint32_t FIGHTER_START_STANCE = 0x00409CBEu;
constexpr uint32_t OPPONENT_STOP = 0x0040A70Cu;
constexpr uint32_t OBJECT_STOP = 0x0040A717u;
constexpr uint32_t OPPONENT_SET_MOVE_TABLE_A = 0x0040B8E0u;
constexpr uint32_t APPLY_DAMAGE = 0x0040B93Fu;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t KIND_TABLE_DWORD = 0x00409C92u;
constexpr uint32_t SCRIPT_SELECT_FOR_KIND = 0x00409CA6u;
constexpr uint32_t OBJECT_ADD_LINKED = 0x00411053u;
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_D = 0x00411311u;
constexpr uint32_t DISPLAY_LIST_INSERT_C = 0x0041131Bu;
constexpr uint32_t DISPLAY_LIST_INSERT_B = 0x00411330u;
constexpr uint32_t DISPLAY_LIST_REMOVE_A = 0x0041135Au;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t OBJECT_ANCHOR_POINT = 0x0041142Cu;
constexpr uint32_t IMAGE_ANCHOR_OFFSET = 0x00411469u;
constexpr uint32_t SOUND_RANDOM_3_FROM_5 = 0x0041883Au;
constexpr uint32_t SOUND_EFFECT_BY_KIND = 0x0041885Eu;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_SEQUENCE_RUN = 0x00418AAFu;
constexpr uint32_t SOUND_CHANNELS_CLEAR = 0x004188DEu;
constexpr uint32_t DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t PROCESS_KILL_MATCHING = 0x0041D6A3u;
constexpr uint32_t PROCESS_FIND = 0x0041D6DFu;
constexpr uint32_t OBJECT_RELEASE_PALETTE = 0x0041D825u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t PALETTE_RELEASE = 0x0041D92Au;
constexpr uint32_t RESTART_OPPONENT_PROCESS = 0x0041D99Du;
constexpr uint32_t RESET_DISPLAY_STATE = 0x004272BCu;
constexpr uint32_t SPRITE_SET_MIRRORED = 0x0042737Bu;
constexpr uint32_t SPRITE_CLEAR_MIRRORED = 0x00427385u;
constexpr uint32_t SPRITE_CLEAR_VELOCITY = 0x004273E5u;
constexpr uint32_t FADE_PALETTES_512364 = 0x004274B2u;
constexpr uint32_t FADE_BACKDROP_BODY = 0x004275F2u;
constexpr uint32_t PLAY_SOUND = 0x00427ADCu;

// ---- Routines of this unit ---------------------------------------------------------
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t SOUND_REQUEST = 0x00418BF9u;
constexpr uint32_t OPPONENT_SCREEN_EDGE_DISTANCE = 0x004190EDu;
constexpr uint32_t RESTORE_KIND_PALETTE = 0x004193E1u;
constexpr uint32_t OBJECT_CHAIN_TO_GROUND = 0x004198E7u;
constexpr uint32_t SCRIPT_SET_DELAY = 0x004196BAu;
constexpr uint32_t IMAGE_SCRIPT_TICK = 0x00419AB0u;
constexpr uint32_t OBJECT_REACHED_GROUND = 0x00419BCBu;
constexpr uint32_t SCRIPT_TICK = 0x00419BDCu;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_4008 = 0x00419E29u;
constexpr uint32_t OBJECT_CHAIN_FLIP = 0x00419389u;
constexpr uint32_t OBJECT_CHAIN_SET_PALETTE = 0x00419435u;
constexpr uint32_t OBJECT_SET_BLANK_SCRIPT = 0x004194D9u;
constexpr uint32_t SCRIPT_STEP = 0x004194E1u;
constexpr uint32_t SCRIPT_RUN = 0x00419595u;
constexpr uint32_t SCRIPT_RUN_EXIT = 0x004195AEu;
constexpr uint32_t SCRIPT_STEP_PAIR = 0x004195D1u;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_X = 0x0041971Bu;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t CHAIN_STATE_HOLD = 0x004197E5u;
constexpr uint32_t OBJECT_CHAIN_ALIGN_TO = 0x0041983Bu;
constexpr uint32_t OBJECT_LEFT_OF_OPPONENT = 0x00419905u;
constexpr uint32_t OBJECT_CHAIN_BOTTOM = 0x00419964u;
constexpr uint32_t SCRIPT_SELECT_SECOND = 0x00419B7Cu;
constexpr uint32_t ANIMATED_CHAIN_DELETE = 0x0041948Eu;
constexpr uint32_t PROCESS_DROP_EXTRA_OBJECT = 0x00419C2Cu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t OBJECT_ANCHOR_XY_OF = 0x00419CB2u;
constexpr uint32_t RESET_ROUND_PROCESSES = 0x00419D04u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t PROCESS_2005_BLANK_AND_IDLE = 0x00419246u;
constexpr uint32_t OBJECT_CREATE_PART = 0x00419DABu;

constexpr uint32_t FLAG_CF = 0x01u;
constexpr uint32_t FLAG_ZF = 0x40u;

inline bool zero_flag() { return (unit_materialize_eflags() & FLAG_ZF) != 0; }
inline uint32_t sx16(uint32_t value) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value)));
}
inline uint32_t sx8(uint32_t value) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(value)));
}
// |value| of a signed 32-bit difference.
inline uint32_t absolute(uint32_t value) {
  return static_cast<int32_t>(value) < 0 ? 0u - value : value;
}

// CMP byte/word [address], value; true when equal.
inline bool cmp8_equal(uint32_t address, uint32_t value) {
  guest_sub(ds_read8(address), value, 1);
  return ds_read8(address) == (value & 0xFFu);
}
inline bool cmp16_equal(uint32_t address, uint32_t value) {
  guest_sub(ds_read16(address), value, 2);
  return ds_read16(address) == (value & 0xFFFFu);
}

// EDX = [EDX+4]; OR EDX,EDX: the next part of a chain walked in `r`.
inline uint32_t next_part(GuestReg r) {
  reg[r] = guest_logic(ds_read32(reg[r] + 4), 4);
  return reg[r];
}

// word [address] += value (16-bit addition).
inline void add16(uint32_t address, uint32_t value) {
  ds_write16(address, guest_add(ds_read16(address), value, 2));
}

// The four temporaries that the held chain operations save and restore,
// 00524B44h pushed first.
inline void push_temps() {
  for (uint32_t a : {TEMP_44, TEMP_48, TEMP_4C, TEMP_50}) guest_push32(ds_read32(a));
}
inline void pop_temps() {
  for (uint32_t a : {TEMP_50, TEMP_4C, TEMP_48, TEMP_44}) ds_write32(a, guest_pop32());
}

// The end of a held chain operation on the first part EDI (the counterpart
// of chain_state_hold): requested list and speeds back, temporaries popped.
inline void chain_state_release() {
  reg[EDX] = ds_read32(TEMP_48);
  ds_write32(reg[EDI] + 0x40, reg[EDX]);
  reg[EDX] = ds_read32(TEMP_4C);
  ds_write32(reg[EDI] + 0x08, reg[EDX]);
  reg[EDX] = ds_read32(TEMP_50);
  ds_write32(reg[EDI] + 0x0C, reg[EDX]);
  pop_temps();
}

// palette_acquire reports all 24 slots taken with ZF = 1 and the palette's
// address still in EAX; used as a slot number it would make a later release
// write far past the slot table.
inline void require_palette_slot(uint32_t routine) {
  if (zero_flag()) guest_trap(routine, "no free palette slot");
}

// The start of the text builders: EBX, [00524B40h], [00524B48h],
// [00524B4Ch], EDI and [00524B5Ch] pushed.
inline void text_save() {
  guest_push32(reg[EBX]);
  for (uint32_t a : {TEMP_40, TEMP_48, TEMP_4C}) guest_push32(ds_read32(a));
  guest_push32(reg[EDI]);
  guest_push32(ds_read32(AUX_REG_5C));
}
// Their end: the run put at the front of the list whose head cell is given,
// the six values popped. A run without objects leaves the list alone (the
// guest would write the old head through a stale 00524B50h and empty the
// list).
inline void text_finish(uint32_t head_cell) {
  if (ds_read32(TEMP_44) != 0) {
    ds_write32(ds_read32(TEMP_50), ds_read32(head_cell));
    ds_write32(head_cell, ds_read32(TEMP_44));
  }
  ds_write32(AUX_REG_5C, guest_pop32());
  reg[EDI] = guest_pop32();
  for (uint32_t a : {TEMP_4C, TEMP_48, TEMP_40}) ds_write32(a, guest_pop32());
  reg[EBX] = guest_pop32();
}


}  // namespace

TRANSLATED_UNIT(chunk_418ac0, 0x00418AC0u, 0x00419E30u)

  // ==== Opcode handlers of sound_sequence_run (unit 17): EAX = channel
  // record or 0, EBX = the next word, DL = opcode, DH = argument. A
  // sequence without a channel record writes nothing. ====
  case 0x00418ac0:  // 1: request sound code DH
    set_low8(ECX, reg[EDX] >> 8);
    CALL_ENTRY(SOUND_REQUEST_CL, 0x00418AC8u);
  case 0x00418ac8:
    return SOUND_SEQUENCE_RUN;
  case 0x00418aca:  // 2 and up
    guest_sub(reg[EDX], 2, 1);
    if ((reg[EDX] & 0xFFu) != 2) GOTO_ENTRY(0x00418AD8u);
    [[fallthrough]];
  case 0x00418acd:  // 2: the channel's priority
    if (reg[EAX] != 0) ds_write16(reg[EAX], (reg[EDX] >> 8) & 0xFFu);
    [[fallthrough]];
  case 0x00418ad5:
    return SOUND_SEQUENCE_RUN;
  case 0x00418ad8:  // 3: the channel freed, the sequence ends
    guest_sub(reg[EDX], 3, 1);
    if ((reg[EDX] & 0xFFu) != 3) GOTO_ENTRY(0x00418AE5u);
    reg[EBX] = guest_logic(0, 4);
    if (reg[EAX] != 0) {
      ds_write32(reg[EAX], reg[EBX]);
      ds_write32(reg[EAX] + 4, reg[EBX]);
    }
    GUEST_RET(0);
  case 0x00418ae5:  // 4: wait count and continuation kept, the sequence ends
    guest_sub(reg[EDX], 4, 1);
    if ((reg[EDX] & 0xFFu) != 4) GOTO_ENTRY(0x00418AF4u);
    [[fallthrough]];
  case 0x00418ae8:
    if (reg[EAX] != 0) {
      ds_write16(reg[EAX] + 2, (reg[EDX] >> 8) & 0xFFu);
      ds_write32(reg[EAX] + 4, reg[EBX]);
    }
    reg[EBX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00418af4:  // 0 and 5-255: the sequence ends
    GUEST_RET(0);

  // ==== sound_request_cl_mode1 / sound_request_cl: CL = sound code ====
  case 0x00418bb9:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    reg[EAX] = reg[ECX] & 0xFFu;
    set_high8(EAX, 1);
    CALL_ENTRY(SOUND_REQUEST, 0x00418BC5u);
  case 0x00418bc5:
    GOTO_ENTRY(0x00418BD1u);
  case 0x00418bc7:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    reg[EAX] = reg[ECX] & 0xFFu;
    CALL_ENTRY(SOUND_REQUEST, 0x00418BD1u);
  case 0x00418bd1:
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    [[fallthrough]];
  case 0x00418bd3:
    GUEST_RET(0);

  // ==== sound_request: AL = sound code, AH = mode; nothing while sound_off ====
  case 0x00418bf9:
    if (guest_sub(ds_read8(SOUND_OFF), 0, 1) != 0) GUEST_RET(0);
    CALL_OUT(PLAY_SOUND, 0x00418C07u);
  case 0x00418c07:
    GUEST_RET(0);

  // ==== build_objects_into_d / build_objects_into_c: the large font ====
  case 0x00418c56:
    ds_write32(TEXT_SHADOWS, 1);
    text_save();
    CALL_ENTRY(0x00418D1Cu, 0x00418C7Fu);
  case 0x00418c7f:
    text_finish(LIST_D);
    GUEST_RET(0);
  case 0x00418cbf:
    ds_write32(TEXT_SHADOWS, 1);
    text_save();
    CALL_ENTRY(0x00418D1Cu, 0x00418CE8u);
  case 0x00418ce8:
    text_finish(LIST_C);
    GUEST_RET(0);

  // ==== the large font, then the builder ====
  case 0x00418d1c:
    ds_write32(TEMP_4C, LARGE_FONT);
    ds_write32(SCRIPT_REG, 10);
    ds_write32(AUX_REG_58, 2);
    [[fallthrough]];

  // ==== the builder: EAX = text record ====
  case 0x00418d3a:
    ds_write32(TEMP_40, sx16(ds_read16(reg[EAX])));
    reg[ECX] = sx16(ds_read16(reg[EAX] + 2));
    ds_write32(AUX_REG_5C, sx16(ds_read16(reg[EAX] + 4)));
    reg[EAX] = guest_add(reg[EAX], 6, 4);
    ds_write32(TEXT_TAG, 0x3001u);
    GOTO_ENTRY(0x00418E6Du);

  // ==== build_objects_50efec: the small font, into display list C ====
  case 0x00418d63:
    text_save();
    ds_write32(TEXT_SHADOWS, 1);
    ds_write32(TEMP_4C, SMALL_FONT);
    ds_write32(SCRIPT_REG, 5);
    ds_write32(AUX_REG_58, 1);
    CALL_ENTRY(0x00418D3Au, 0x00418DD0u);
  case 0x00418dd0:
    GOTO_ENTRY(0x00418CE8u);

  case 0x00418e6d:
    ds_write32(TEMP_44, 0);
    ds_write32(TEXT_LINE_X, ds_read32(TEMP_40));
    [[fallthrough]];
  case 0x00418e83:  // one character
    reg[EDX] = ds_read8(reg[EAX]);
    ds_write32(TEMP_48, reg[EDX]);
    if (guest_logic(reg[EDX], 4) == 0) GOTO_ENTRY(0x00418FE6u);
    guest_sub(reg[EDX], 0x20, 4);
    if (reg[EDX] == 0x20u) {
      ds_write32(TEMP_40, guest_add(ds_read32(TEMP_40), ds_read32(SCRIPT_REG), 4));
      reg[EAX] = guest_add(reg[EAX], 1, 4);
      GOTO_ENTRY(0x00418E83u);
    }
    guest_sub(reg[EDX], 0x5C, 4);
    if (reg[EDX] != 0x5Cu) GOTO_ENTRY(0x00418EC9u);
    [[fallthrough]];
  case 0x00418ead:  // a line break: the byte after it is skipped
    reg[EAX] = guest_add(reg[EAX], 2, 4);
    ds_write32(TEMP_40, ds_read32(TEXT_LINE_X));
    reg[ECX] = guest_add(reg[ECX], ds_read16(reg[EDI] + 0x26) + 3, 4);
    GOTO_ENTRY(0x00418E83u);
  case 0x00418ec9:  // a glyph
    guest_push32(ds_read32(TEMP_44));
    ds_write32(DESCRIPTOR_POINTER, TEXT_DESCRIPTOR);
    CALL_ENTRY(OBJECT_CREATE_FROM_DESC_4008, 0x00418EDEu);
  case 0x00418ede:
    ds_write16(reg[EDI] + 0x34, ds_read32(TEXT_TAG));
    ds_write16(reg[EDI] + 0x2A, ds_read32(AUX_REG_5C));
    reg[EBX] = ds_read32(ds_read32(TEMP_4C) + 4 * (ds_read32(TEMP_48) - 0x21u));
    ds_write16(reg[EDI] + 0x12, ds_read32(TEMP_40));
    ds_write16(reg[EDI] + 0x16, reg[ECX]);
    CALL_OUT(OBJECT_SET_IMAGE, 0x00418F17u);
  case 0x00418f17:
    ds_write32(TEMP_44, guest_pop32());
    reg[EDX] = sx16(ds_read16(reg[EBX]));
    reg[EDX] = guest_add(reg[EDX], ds_read32(AUX_REG_58), 4);
    ds_write32(TEMP_40, guest_add(ds_read32(TEMP_40), reg[EDX], 4));
    if (guest_logic(ds_read32(TEMP_44), 4) == 0) ds_write32(TEMP_50, reg[EDI]);
    ds_write32(reg[EDI], ds_read32(TEMP_44));
    ds_write32(TEMP_44, reg[EDI]);
    [[fallthrough]];
  case 0x00418f62:  // its shadow
    if (guest_logic(ds_read32(TEXT_SHADOWS), 4) == 0) GOTO_ENTRY(0x00418FE0u);
    guest_push32(ds_read32(TEMP_44));
    guest_push32(ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, reg[EDI]);  // the glyph
    ds_write32(DESCRIPTOR_POINTER, TEXT_DESCRIPTOR);
    CALL_ENTRY(OBJECT_CREATE_FROM_DESC_4008, 0x00418F83u);
  case 0x00418f83:
    ds_write16(reg[EDI] + 0x34, ds_read32(TEXT_TAG));
    ds_write16(reg[EDI] + 0x2A, 0x0909u);
    reg[EBX] = ds_read32(ds_read32(SCRIPT_REG) + 0x2C);
    CALL_OUT(OBJECT_SET_IMAGE, 0x00418FA1u);
  case 0x00418fa1: {
    const uint32_t glyph = ds_read32(SCRIPT_REG);
    ds_write16(reg[EDI] + 0x12, ds_read16(glyph + 0x12) + 2);
    ds_write16(reg[EDI] + 0x16, ds_read16(glyph + 0x16) + 2);
    ds_write16(reg[EDI] + 0x1A, guest_sub(ds_read16(glyph + 0x1A), 1, 2));
    ds_write32(SCRIPT_REG, guest_pop32());
    ds_write32(TEMP_44, guest_pop32());
    ds_write32(reg[EDI], ds_read32(TEMP_44));
    ds_write32(TEMP_44, reg[EDI]);
  }
    [[fallthrough]];
  case 0x00418fe0:
    reg[EAX] = guest_add(reg[EAX], 1, 4);
    GOTO_ENTRY(0x00418E83u);
  case 0x00418fe6:
    GUEST_RET(0);

  // ==== idle_until_flag_544480: the stance, stepped until the byte is set ====
  case 0x00418fe8:
    CALL_OUT(FIGHTER_START_STANCE, 0x00418FEDu);
  case 0x00418fed:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00418FF7u);
  case 0x00418ff7:
    CALL_ENTRY(SCRIPT_TICK, 0x00418FFCu);
  case 0x00418ffc:
    if (guest_sub(ds_read8(FIGHT_ENABLED), 0, 1) == 0) GOTO_ENTRY(0x00418FEDu);
    [[fallthrough]];
  case 0x00419005:
    EBP_RET();

  // ==== wait_opponent_action_then_idle: a process body ====
  case 0x0041900b:
    reg[EAX] = 3;
    CALL_OUT(PROCESS_SLEEP, 0x00419015u);
  case 0x00419015:
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    if (cmp16_equal(reg[EAX] + 0x40, ds_read32(AUX_REG_5C))) GOTO_ENTRY(0x0041900Bu);
    CALL_ENTRY(OBJECT_CHAIN_TO_GROUND, 0x00419029u);
  case 0x00419029:
    return FIGHTER_IDLE;

  // ==== opponent_near_screen_edge: CF = 1 running toward a near screen edge ====
  case 0x0041902e:
    CALL_ENTRY(OPPONENT_SCREEN_EDGE_DISTANCE, 0x00419033u);
  case 0x00419033: {
    guest_sub(ds_read32(TEMP_48), 89, 4);
    if (ds_read32(TEMP_48) < 89 || ds_read32(TEMP_4C) < 89) {
      set_carry(0);
      GUEST_RET(0);
    }
    const uint32_t scroll = sx16(ds_read16(SCROLL_X));
    ds_write32(TEMP_4C, scroll);
    ds_write32(TEMP_50, scroll + 319);
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    reg[EDX] = ds_read32(reg[EAX] + 8);
    ds_write32(TEMP_48, reg[EDX]);
    if (guest_logic(reg[EDX], 4) == 0) {
      set_carry(0);
      GUEST_RET(0);
    }
    if (static_cast<int32_t>(reg[EDX]) > 0) CALL_ENTRY(OBJECT_ANCHOR_XY_OF, 0x00419096u);
    CALL_ENTRY(OBJECT_ANCHOR_XY_OF, 0x00419076u);
  }
  case 0x00419076:  // running left: the left screen edge
    reg[EAX] = 1;
    reg[EDX] = absolute(reg[ECX] - ds_read32(TEMP_4C));
    guest_sub(reg[EDX], 128, 4);
    set_carry(reg[EDX] < 128);
    GUEST_RET(0);
  case 0x00419096:  // running right: the right screen edge
    reg[EAX] = 2;
    reg[EDX] = absolute(reg[ECX] - ds_read32(TEMP_50));
    guest_sub(reg[EDX], 128, 4);
    set_carry(reg[EDX] < 128);
    GUEST_RET(0);

  // ==== wait_until_landed: the opponent grounded, or its +0Ch set ====
  case 0x004190b3:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004190BDu);
  case 0x004190bd:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x004190C2u);
  case 0x004190c2:
    if (unit_lazy_cf() == 0) GOTO_ENTRY(0x004190D0u);
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    if (guest_sub(ds_read32(reg[EAX] + 0x0C), 0, 4) == 0) GOTO_ENTRY(0x004190B3u);
    [[fallthrough]];
  case 0x004190d0:
    EBP_RET();

  // ==== wait_while_airborne ====
  case 0x004190d6:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004190E0u);
  case 0x004190e0:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x004190E5u);
  case 0x004190e5:
    if (unit_lazy_cf() != 0) GOTO_ENTRY(0x004190D6u);
    [[fallthrough]];
  case 0x004190e7:
    EBP_RET();

  // ==== opponent_screen_edge_distance / object_screen_edge_distance ====
  case 0x004190ed:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_ENTRY(OBJECT_ANCHOR_XY_OF, 0x004190F5u);
  case 0x004190f5:
    reg[EAX] = absolute(ds_read32(SCREEN_LEFT_X) - reg[ECX]);
    ds_write32(TEMP_48, reg[EAX]);
    reg[EDX] = absolute(ds_read32(SCREEN_RIGHT_BASE_X) + 319 - reg[ECX]);
    ds_write32(TEMP_4C, reg[EDX]);
    GUEST_RET(0);
  case 0x00419120:
    CALL_ENTRY(OBJECT_ANCHOR_XY, 0x00419125u);
  case 0x00419125:
    GOTO_ENTRY(0x004190F5u);

  // ==== opponent_scroll_edge_distance: from the visible screen's edges ====
  case 0x00419127:
    reg[EAX] = ds_read32(reg[ESI] + 0x2C);
    CALL_ENTRY(OBJECT_ANCHOR_XY_OF, 0x0041912Fu);
  case 0x0041912f: {
    const uint32_t scroll = sx16(ds_read16(SCROLL_X));
    reg[EDX] = absolute(scroll - reg[ECX]);
    ds_write32(TEMP_48, reg[EDX]);
    reg[EAX] = absolute(scroll + 319 - reg[ECX]);
    ds_write32(TEMP_4C, reg[EAX]);
    GUEST_RET(0);
  }

  // ==== opponent_flag_4_test: airborne and marked ====
  case 0x00419155:
    CALL_OUT(OPPONENT_IS_AIRBORNE, 0x0041915Au);
  case 0x0041915a:
    if (unit_lazy_cf() == 0) GOTO_ENTRY(0x00419169u);
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    if (guest_logic(ds_read16(reg[EAX] + 0x54) & 4u, 2) == 0) GOTO_ENTRY(0x00419169u);
    [[fallthrough]];
  case 0x00419167:
    set_carry(1);
    GUEST_RET(0);
  case 0x00419169:
    set_carry(0);
    GUEST_RET(0);

  // ==== start_fade_process_4275f2: the backdrop fade, then the palette fades ====
  case 0x0041916b:
    ds_write32(SCRIPT_REG, 0x800u);
    reg[EDX] = FADE_BACKDROP_BODY;
    reg[EBX] = 0x3002u;
    CALL_OUT(PROCESS_CREATE, 0x00419184u);
  case 0x00419184:
    reg[EAX] = FADE_SKIP_LIST;
    return FADE_PALETTES_512364;

  // ==== sound_effect_player_opponent: as the opponent's process ====
  case 0x0041918e:
    guest_push32(reg[EDI]);
    guest_push32(reg[ESI]);
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    reg[ESI] = ds_read32(reg[ESI] + 0x30);
    CALL_OUT(SOUND_EFFECT_PLAYER, 0x0041919Bu);
  case 0x0041919b:
    reg[ESI] = guest_pop32();
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== display_init: display state reset, single buffer ====
  case 0x0041919e:
    CALL_OUT(RESET_DISPLAY_STATE, 0x004191A3u);
  case 0x004191a3:
    reg[EAX] = guest_logic(0, 4);
    ds_write8(MATCH_DISPLAY, reg[EAX]);
    ds_write8(GAME_RUNNING, reg[EAX]);
    ds_write8(DRAW_CLEAR_FLAG, reg[EAX]);
    reg[EAX] = guest_dec(reg[EAX], 4);
    ds_write8(FIXED_DRAW_BUFFER, reg[EAX]);
    ds_write32(DRAW_BUFFER_PTR, SCREEN_BUFFER_A);
    ds_write32(SHOWN_BUFFER_PTR, SCREEN_BUFFER_A);
    GUEST_RET(0);

  // ==== sound_random_3_from_5_and_kind ====
  case 0x004191cf:
    CALL_OUT(SOUND_RANDOM_3_FROM_5, 0x004191D4u);
  case 0x004191d4:
    return SOUND_EFFECT_BY_KIND;

  // ==== mark_opponent_and_restart: EDX = the opponent's new resume address ====
  case 0x004191d9:
    reg[EAX] = ds_read32(reg[ESI] + 0x30);
    ds_write16(reg[EAX] + 0x54, guest_logic(ds_read16(reg[EAX] + 0x54) | 4u, 2));
    CALL_OUT(RESTART_OPPONENT_PROCESS, 0x004191E6u);
  case 0x004191e6:
    GUEST_RET(0);

  // ==== compare_eax_edx: ZF = 1 when EAX or EBX equals EDX ====
  case 0x004191e7:
    guest_sub(reg[EAX], reg[EDX], 4);
    if (reg[EAX] == reg[EDX]) GUEST_RET(0);
    [[fallthrough]];
  case 0x004191eb:
    guest_sub(reg[EBX], reg[EDX], 4);
    GUEST_RET(0);

  // ==== object_create_50f1bc: AX = colour word, ECX = width and height ====
  case 0x004191ee:
    reg[EDX] = 12;
    ds_write32(DESCRIPTOR_POINTER, BOX_DESCRIPTOR);
    CALL_OUT(OBJECT_CREATE_FROM_DESC, 0x00419202u);
  case 0x00419202:
    ds_write16(reg[EDI] + 0x2A, reg[EAX]);
    ds_write32(reg[EDI] + 0x24, reg[ECX]);
    GUEST_RET(0);

  // ==== object_set_xy: EDX = y << 16 | x (integer words) ====
  case 0x0041920a:
    ds_write16(reg[EDI] + 0x12, reg[EDX]);
    reg[EDX] = guest_sar(reg[EDX], 16, 4);
    ds_write16(reg[EDI] + 0x16, reg[EDX]);
    GUEST_RET(0);

  // ==== delete_tag_3001: objects and processes of 3001h ====
  case 0x00419216:
    reg[EAX] = 0x3001u;
    CALL_OUT(DELETE_OBJECTS_BY_TAG, 0x00419220u);
  case 0x00419220:
    reg[EAX] = 0x3001u;
    return KILL_PROCESSES_BY_ID;

  // ==== process_2005_blank_restart ====
  case 0x0041922a:
    reg[EAX] = 0x2005u;
    reg[EBX] = 0xFFFFu;
    CALL_OUT(PROCESS_FIND, 0x00419239u);
  case 0x00419239:
    if (zero_flag()) GUEST_RET(0);
    reg[EDX] = PROCESS_2005_BLANK_AND_IDLE;
    CALL_ENTRY(PROCESS_RESTART, 0x00419245u);
  case 0x00419245:
    GUEST_RET(0);

  // ==== process_2005_blank_and_idle: process body ====
  case 0x00419246:
    reg[EDI] = ds_read32(reg[ESI] + 0x28);
    reg[EBX] = BLANK_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x00419253u);
  case 0x00419253:
    reg[EDI] = ds_read32(reg[ESI] + 0x24);
    CALL_ENTRY(OBJECT_SET_BLANK_SCRIPT, 0x0041925Bu);
  case 0x0041925b:
    return PROCESS_SLEEP_FOREVER;

  // ==== opponent_reset_action: the opponent stopped and set back ====
  case 0x00419260:
    CALL_OUT(OPPONENT_STOP, 0x00419265u);
  case 0x00419265:
    ds_write32(SPACING_HOLDOFF, 0x40u);
    CALL_OUT(OPPONENT_SET_MOVE_TABLE_A, 0x00419274u);
  case 0x00419274:
    guest_push32(reg[EDI]);
    guest_push32(reg[ESI]);
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    reg[ESI] = ds_read32(reg[ESI] + 0x30);
    ds_write16(reg[ESI] + 0x40, 0);
    CALL_ENTRY(RESTORE_KIND_PALETTE, 0x00419287u);
  case 0x00419287:
    CALL_ENTRY(PROCESS_DROP_EXTRA_OBJECT, 0x0041928Cu);
  case 0x0041928c:
    reg[ESI] = guest_pop32();
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== opponent_call_40b93f: EAX = damage to the opponent, no score ====
  case 0x0041928f:
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(AUX_REG_58));
    ds_write32(AUX_REG_58, reg[EAX]);
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    ds_write32(SCORE_REQUEST, 0);
    CALL_OUT(APPLY_DAMAGE, 0x004192ADu);
  case 0x004192ad:
    ds_write32(AUX_REG_58, guest_pop32());
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== object_chain_apply_411053: a linked object for every part ====
  case 0x004192b5:
    guest_push32(reg[EDI]);
    [[fallthrough]];
  case 0x004192b6:
    CALL_OUT(OBJECT_ADD_LINKED, 0x004192BBu);
  case 0x004192bb:
    if (next_part(EDI) != 0) GOTO_ENTRY(0x004192B6u);
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== find_process_by_id_keep_ebx ====
  case 0x004192c4:
    guest_push32(reg[EBX]);
    reg[EBX] = 0xFFFFu;
    CALL_OUT(PROCESS_FIND, 0x004192CFu);
  case 0x004192cf:
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== score_add: [00524B64h] = amount << 16 | digit index; EBX = player ====
  // Nothing checks the amount (0-9) or the index (0-7).
  case 0x004192d3:
    guest_push32(reg[EBX]);
    reg[EAX] = guest_logic(ds_read32(SCORE_REQUEST), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x0041931Cu);
    [[fallthrough]];
  case 0x004192dd:
    reg[EDX] = PLAYER1_SCORE;
    if (guest_logic(reg[EBX], 4) != 0) reg[EDX] = PLAYER2_SCORE;
    [[fallthrough]];
  case 0x004192eb:
    reg[EBX] = sx16(reg[EAX]);
    reg[EAX] = guest_sar(reg[EAX], 16, 4);
    reg[ECX] = reg[EDX];
    reg[EDX] = guest_add(reg[EDX], reg[EBX], 4);
    [[fallthrough]];
  case 0x004192f5:
    reg[EBX] = guest_add(ds_read8(reg[EDX]), reg[EAX], 4);
    guest_sub(reg[EBX], 10, 4);
    if (reg[EBX] < 10) {
      ds_write8(reg[EDX], reg[EBX]);
      GOTO_ENTRY(0x0041931Cu);
    }
    [[fallthrough]];
  case 0x004192ff:
    ds_write8(reg[EDX], reg[EBX] - 10);
    reg[EAX] = 1;  // the carry
    reg[EDX] = guest_dec(reg[EDX], 4);
    guest_sub(reg[EDX], reg[ECX], 4);
    if (reg[EDX] >= reg[ECX]) GOTO_ENTRY(0x004192F5u);
    [[fallthrough]];
  case 0x0041930e:  // past the first digit: 99999999
    reg[EAX] = 0x09090909u;
    ds_write32(reg[ECX], reg[EAX]);
    ds_write32(reg[ECX] + 4, reg[EAX]);
    [[fallthrough]];
  case 0x0041931c:
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== object_chain_create: one part per image of the list at [00524B48h] ====
  case 0x0041931e:
    guest_push32(reg[ECX]);
    guest_push32(reg[EBP]);
    guest_push32(reg[ESI]);
    reg[ESI] = ds_read32(TEMP_48);
    reg[EBP] = ds_read32(OBJECT_FREE_LIST);  // the record the first part will be
    guest_push32(reg[EBP]);
    reg[EBX] = ds_read32(reg[ESI]);
    reg[ESI] += 4;
    if (guest_logic(reg[EBX], 4) == 0) guest_trap(0x0041931Eu, "empty image list");
    [[fallthrough]];
  case 0x00419337:
    // The palette of the first image serves every part.
    ds_write32(TEMP_40, ds_read32(reg[EBX] + 0x0C));
    reg[ECX] = 0;
    CALL_ENTRY(OBJECT_CREATE_PART, 0x00419346u);
  case 0x00419346:
    ss_write32(reg[EBP] + 4, reg[EDI]);
    reg[EBP] = reg[EDI];
    [[fallthrough]];
  case 0x0041934b:
    reg[EBX] = ds_read32(reg[ESI]);
    reg[ESI] += 4;
    if (guest_logic(reg[EBX], 4) == 0) GOTO_ENTRY(0x00419362u);
    reg[ECX] = 0;
    CALL_ENTRY(OBJECT_CREATE_PART, 0x0041935Bu);
  case 0x0041935b:
    ss_write32(reg[EBP] + 4, reg[EDI]);
    reg[EBP] = reg[EDI];
    GOTO_ENTRY(0x0041934Bu);
  case 0x00419362:
    ds_write32(reg[EDI] + 4, 0);
    reg[EAX] = guest_logic(0, 4);
    reg[EDI] = guest_pop32();
    ds_write32(reg[EDI] + 0x40, reg[EAX]);
    ds_write32(reg[EDI] + 0x44, reg[EAX]);
    ds_write32(reg[EDI] + 0x08, reg[EAX]);
    ds_write32(reg[EDI] + 0x0C, reg[EAX]);
    reg[ESI] = guest_pop32();
    reg[EBP] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ==== display_insert_chain_b / object_chain_apply: CALL EBX per part ====
  case 0x00419378:
    reg[EBX] = DISPLAY_LIST_INSERT_B;
    [[fallthrough]];
  case 0x0041937d:
    reg[EAX] = reg[EDI];
    [[fallthrough]];
  case 0x0041937f:
    CALL_ENTRY(reg[EBX], 0x00419381u);
  case 0x00419381:
    if (next_part(EAX) != 0) GOTO_ENTRY(0x0041937Fu);
    GUEST_RET(0);

  // ==== object_chain_flip: the first part's facing decides for all ====
  case 0x00419389:
    push_temps();
    guest_push32(reg[EDI]);
    CALL_ENTRY(CHAIN_STATE_HOLD, 0x004193A7u);
  case 0x004193a7:
    ds_write32(FLIP_ROUTINE, SPRITE_SET_MIRRORED);
    if (guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 2) != 0) ds_write32(FLIP_ROUTINE, SPRITE_CLEAR_MIRRORED);
    [[fallthrough]];
  case 0x004193c3:
    CALL_ENTRY(ds_read32(FLIP_ROUTINE), 0x004193C9u);
  case 0x004193c9:
    if (next_part(EDI) != 0) GOTO_ENTRY(0x004193C3u);
    [[fallthrough]];
  case 0x004193d0:
    reg[EDI] = guest_pop32();
    chain_state_release();
    GUEST_RET(0);

  // ==== object_chain_set_palette_marked ====
  case 0x004193d6:
    CALL_ENTRY(OBJECT_CHAIN_SET_PALETTE, 0x004193DBu);
  case 0x004193db:
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) | 0x20u, 2));
    GUEST_RET(0);

  // ==== restore_kind_palette: the chain's own palette back ====
  case 0x004193e1:
    if (guest_logic(ds_read16(reg[ESI] + 0x54) & 0x20u, 2) == 0) GUEST_RET(0);
    if (!cmp8_equal(SPECIAL_MATCH, 1)) GOTO_ENTRY(0x00419401u);
    [[fallthrough]];
  case 0x004193f2:
    if (guest_logic(ds_read16(reg[ESI] + 0x54) & 0x100u, 2) == 0) GOTO_ENTRY(0x00419401u);
    reg[EAX] = MODE_PALETTE;
    GOTO_ENTRY(0x0041942Au);
  case 0x00419401:
    reg[EAX] = KIND_PALETTES;
    if (cmp16_equal(reg[ESI] + 4, 1)) CALL_OUT(KIND_TABLE_DWORD, 0x0041942Au);
    if (cmp16_equal(reg[ESI] + 4, 0x2006u)) CALL_OUT(KIND_TABLE_DWORD, 0x0041942Au);
    [[fallthrough]];
  case 0x00419415:
    reg[EBX] = ds_read32(reg[EDI] + 0x48);
    guest_sub(reg[EBX], ds_read32(PLAYER1_KIND), 4);
    if (reg[EBX] != ds_read32(PLAYER1_KIND)) CALL_OUT(KIND_TABLE_DWORD, 0x0041942Au);
    [[fallthrough]];
  case 0x00419420:
    reg[EAX] = KIND_PALETTES_SAME_KIND;
    CALL_OUT(KIND_TABLE_DWORD, 0x0041942Au);
  case 0x0041942a:
    CALL_ENTRY(OBJECT_CHAIN_SET_PALETTE, 0x0041942Fu);
  case 0x0041942f:
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) & ~0x20u, 2));
    GUEST_RET(0);

  // ==== object_chain_set_palette: EAX = palette for every part ====
  case 0x00419435:
    guest_push32(reg[EAX]);
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x00419438:
    reg[EAX] = ds_read16(reg[EDX] + 0x28);
    CALL_OUT(PALETTE_RELEASE, 0x00419441u);
  case 0x00419441:
    if (next_part(EDX) != 0) GOTO_ENTRY(0x00419438u);
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x0041944b:
    reg[EAX] = stack_read32(0);
    CALL_OUT(PALETTE_ACQUIRE, 0x00419451u);
  case 0x00419451:
    require_palette_slot(0x00419435u);
    ds_write16(reg[EDX] + 0x28, reg[EAX]);
    if (next_part(EDX) != 0) GOTO_ENTRY(0x0041944Bu);
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== object_chain_set_tag: AX into every part ====
  case 0x0041945e:
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x00419460:
    ds_write16(reg[EDX] + 0x34, reg[EAX]);
    if (next_part(EDX) != 0) GOTO_ENTRY(0x00419460u);
    GUEST_RET(0);

  // ==== object_chain_delete_linked: the linked objects of all parts ====
  case 0x0041946c:
    guest_push32(reg[EDI]);
    [[fallthrough]];
  case 0x0041946d:
    reg[EAX] = guest_logic(ds_read32(reg[EDI] + 0x38), 4);
    if (reg[EAX] == 0) goto delete_linked_next;
    CALL_OUT(OBJECT_RELEASE_PALETTE, 0x00419479u);
  case 0x00419479:
    CALL_OUT(DISPLAY_LIST_REMOVE_A, 0x0041947Eu);
  case 0x0041947e:
    ds_write32(reg[EDI] + 0x38, 0);
  delete_linked_next:
    if (next_part(EDI) != 0) GOTO_ENTRY(0x0041946Du);
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== animated_chain_delete: off the animation list, every object freed ====
  case 0x0041948e:
    reg[EAX] = guest_logic(ds_read32(ANIMATED_OBJECTS), 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    guest_sub(reg[EAX], reg[EDI], 4);
    if (reg[EAX] == reg[EDI]) {
      ds_write32(ANIMATED_OBJECTS, ds_read32(reg[EAX] + 0x3C));
      GOTO_ENTRY(0x004194B8u);
    }
    [[fallthrough]];
  case 0x004194a5:
    reg[EBX] = reg[EAX];
    reg[EAX] = guest_logic(ds_read32(reg[EAX] + 0x3C), 4);
    if (reg[EAX] == 0) GUEST_RET(0);  // not on the list: nothing is deleted
    guest_sub(reg[EAX], reg[EDI], 4);
    if (reg[EAX] != reg[EDI]) GOTO_ENTRY(0x004194A5u);
    ds_write32(reg[EBX] + 0x3C, ds_read32(reg[EAX] + 0x3C));
    [[fallthrough]];
  case 0x004194b8:
    reg[EAX] = guest_logic(ds_read32(reg[EDI] + 0x38), 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x004194C9u);
    CALL_OUT(OBJECT_RELEASE_PALETTE, 0x004194C4u);
  case 0x004194c4:
    CALL_OUT(DISPLAY_LIST_REMOVE_A, 0x004194C9u);
  case 0x004194c9:
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_DELETE_B, 0x004194D0u);
  case 0x004194d0:
    if (next_part(EDI) != 0) GOTO_ENTRY(0x004194B8u);
    GUEST_RET(0);

  // ==== object_set_blank_script ====
  case 0x004194d9:
    ds_write32(reg[EDI] + 0x40, BLANK_IMAGE_LIST);
    GUEST_RET(0);

  // ==== script_step: one item of the script at script_reg ====
  // Returns ZF = 1 at the end marker, CF = 0 after an image to wait for,
  // CF = 1 after script_cmd_image. Handlers read their operands at EDX, the
  // advanced position, and (but for the image command) come back here.
  case 0x004194e1:
    reg[EDX] = ds_read32(SCRIPT_REG);
    reg[EBX] = ds_read32(reg[EDX]);
    reg[EDX] += 4;
    ds_write32(SCRIPT_REG, reg[EDX]);
    if (guest_logic(reg[EBX], 4) == 0) GUEST_RET(0);
    guest_sub(reg[EBX], 6, 4);
    if (reg[EBX] > 6) {
      ds_write32(reg[EDI] + 0x40, reg[EBX]);
      GUEST_RET(0);
    }
    reg[EBX] = guest_dec(reg[EBX], 4);
    GOTO_ENTRY(ds_read32(SCRIPT_COMMAND_TABLE + 4 * reg[EBX]));

  // ---- script_cmd_call: CALL the routine named by the operand ----
  case 0x00419506:
    reg[EAX] = ds_read32(reg[EDX]);
    ds_write32(SCRIPT_REG, guest_add(reg[EDX], 4, 4));
    CALL_ENTRY(reg[EAX], 0x00419515u);
  case 0x00419515:
    GOTO_ENTRY(SCRIPT_STEP);

  // ---- script_cmd_jump ----
  case 0x00419517:
    reg[EAX] = ds_read32(reg[EDX]);
    ds_write32(SCRIPT_REG, reg[EAX]);
    GOTO_ENTRY(SCRIPT_STEP);

  // ---- script_cmd_flip ----
  case 0x00419526:
    CALL_ENTRY(OBJECT_CHAIN_FLIP, 0x0041952Bu);
  case 0x0041952b:
    GOTO_ENTRY(SCRIPT_STEP);

  // ---- script_cmd_move_x: signed word dx ----
  case 0x0041952d:
    reg[EAX] = sx16(ds_read16(reg[EDX]));
    reg[EBX] = 0;
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 2, 4));
    CALL_ENTRY(OBJECT_CHAIN_MOVE, 0x00419544u);
  case 0x00419544:
    GOTO_ENTRY(SCRIPT_STEP);

  // ---- script_cmd_move_xy: signed words dx, dy ----
  case 0x00419546:
    reg[EAX] = sx16(ds_read16(reg[EDX]));
    reg[EBX] = sx16(ds_read16(reg[EDX] + 2));
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    CALL_ENTRY(OBJECT_CHAIN_MOVE, 0x0041955Fu);
  case 0x0041955f:
    GOTO_ENTRY(SCRIPT_STEP);

  // ---- script_cmd_image: an image that is not waited for ----
  case 0x00419561:
    reg[EBX] = ds_read32(reg[EDX]);
    ds_write32(reg[EDI] + 0x40, reg[EBX]);
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    set_carry(1);
    GUEST_RET(0);

  // ==== script_run_then_clear_action / script_run_with_action / script_run ====
  case 0x00419575:
    ds_write16(reg[ESI] + 0x40, reg[EBX]);
    EBP_CALL(SCRIPT_RUN, 0x00419585u);
  case 0x00419585:
    ds_write16(reg[ESI] + 0x40, 0);
    EBP_RET();
  case 0x00419591:
    ds_write16(reg[ESI] + 0x40, reg[EBX]);
    [[fallthrough]];
  case 0x00419595:
    ebp_push(reg[EAX]);  // the ticks per image
    [[fallthrough]];
  case 0x0041959b:
    CALL_ENTRY(SCRIPT_STEP, 0x004195A0u);
  case 0x004195a0: {
    const uint32_t flags = unit_materialize_eflags();
    if (flags & FLAG_ZF) GOTO_ENTRY(SCRIPT_RUN_EXIT);
    if (flags & FLAG_CF) GOTO_ENTRY(0x0041959Bu);
    reg[EAX] = ss_read32(reg[EBP]);
    CALL_OUT(PROCESS_SLEEP, 0x004195ACu);
  }
  case 0x004195ac:
    GOTO_ENTRY(0x0041959Bu);
  case 0x004195ae:
    // The ticks and the caller's return address both come off.
    reg[EAX] = ss_read32(reg[EBP]);
    reg[EBP] += 4;
    EBP_RET();

  // ==== script_run_pair: sleeps after every step of the pair ====
  case 0x004195ba:
    ebp_push(reg[EAX]);
    [[fallthrough]];
  case 0x004195c0:
    CALL_ENTRY(SCRIPT_STEP_PAIR, 0x004195C5u);
  case 0x004195c5:
    if (zero_flag()) GOTO_ENTRY(SCRIPT_RUN_EXIT);
    reg[EAX] = ss_read32(reg[EBP]);
    CALL_OUT(PROCESS_SLEEP, 0x004195CFu);
  case 0x004195cf:
    GOTO_ENTRY(0x004195C0u);

  // ==== script_step_pair: EDI's script, then aux_reg_58's at aux_reg_5c ====
  case 0x004195d1:
    CALL_ENTRY(SCRIPT_STEP, 0x004195D6u);
  case 0x004195d6:
    guest_push32(reg[EDI]);
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EDI] = ds_read32(AUX_REG_58);
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_5C));
    CALL_ENTRY(SCRIPT_STEP, 0x004195F4u);
  case 0x004195f4:
    ds_write32(AUX_REG_5C, ds_read32(SCRIPT_REG));
    ds_write32(SCRIPT_REG, guest_pop32());
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== script_run_counted: EAX = ticks << 16 | count ====
  case 0x00419608:
    ebp_push(ds_read32(AUX_REG_58));
    reg[EBX] = guest_shr(reg[EAX], 16, 4);
    ebp_push(reg[EBX]);
    ds_write32(AUX_REG_58, guest_logic(reg[EAX] & 0xFFFFu, 4));
    [[fallthrough]];
  case 0x0041962e:
    CALL_ENTRY(SCRIPT_STEP, 0x00419633u);
  case 0x00419633:
    if (zero_flag()) GOTO_ENTRY(0x00419645u);
    reg[EAX] = ss_read32(reg[EBP]);
    CALL_OUT(PROCESS_SLEEP, 0x0041963Du);
  case 0x0041963d:
    // A count of 0 wraps at the first decrement: the script runs to its end.
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x0041962Eu);
    [[fallthrough]];
  case 0x00419645:
    reg[EAX] = ss_read32(reg[EBP]);
    ds_write32(AUX_REG_58, ss_read32(reg[EBP] + 4));
    reg[EBP] += 8;
    EBP_RET();

  // ==== script_run_counted_until_end: stops before an end marker ====
  case 0x0041965d:
    ebp_push(ds_read32(AUX_REG_58));
    ds_write32(AUX_REG_58, reg[EAX] & 0xFFFFu);
    reg[EAX] = guest_shr(reg[EAX], 16, 4);
    ebp_push(reg[EAX]);
    [[fallthrough]];
  case 0x00419681:
    CALL_ENTRY(SCRIPT_STEP, 0x00419686u);
  case 0x00419686:
    reg[EAX] = ss_read32(reg[EBP]);
    CALL_OUT(PROCESS_SLEEP, 0x0041968Eu);
  case 0x0041968e:
    reg[EDX] = ds_read32(SCRIPT_REG);
    guest_sub(ds_read32(reg[EDX]), 0, 4);
    if (ds_read32(reg[EDX]) == 0) GOTO_ENTRY(0x004196A2u);
    ds_write32(AUX_REG_58, guest_dec(ds_read32(AUX_REG_58), 4));
    if (ds_read32(AUX_REG_58) != 0) GOTO_ENTRY(0x00419681u);
    [[fallthrough]];
  case 0x004196a2:
    reg[EAX] = ss_read32(reg[EBP]);
    ds_write32(AUX_REG_58, ss_read32(reg[EBP] + 4));
    reg[EBP] += 8;
    EBP_RET();

  // ==== script_set_delay: AX = ticks between steps ====
  case 0x004196ba:
    ds_write16(reg[ESI] + 0x3C, reg[EAX]);
    ds_write16(reg[ESI] + 0x3E, 1);
    GUEST_RET(0);

  // ==== object_chain_align_then_screen_x: EAX = screen x ====
  case 0x004196fc:
    guest_push32(reg[EAX]);
    reg[EAX] = reg[EDI];
    CALL_ENTRY(OBJECT_CHAIN_ALIGN_TO, 0x00419704u);
  case 0x00419704:
    reg[EAX] = guest_pop32();
    reg[EAX] = guest_add(reg[EAX], sx16(ds_read16(SCROLL_X)), 4);
    GOTO_ENTRY(OBJECT_CHAIN_SET_ANCHOR_X);

  // ==== object_chain_set_anchor_y: EAX = y of the first part's anchor ====
  case 0x00419710:
    CALL_ENTRY(OBJECT_ANCHOR_XY, 0x00419715u);
  case 0x00419715:
    reg[EAX] = guest_sub(reg[EAX], reg[EDX], 4);
    reg[EDX] = reg[EDI];
    GOTO_ENTRY(0x0041974Eu);

  // ==== object_chain_set_anchor_x: EAX = x of the first part's anchor ====
  case 0x0041971b:
    CALL_ENTRY(OBJECT_ANCHOR_XY, 0x00419720u);
  case 0x00419720:
    reg[EAX] = guest_sub(reg[EAX], reg[ECX], 4);
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x00419724:
    add16(reg[EDX] + 0x12, reg[EAX]);
    if (next_part(EDX) != 0) GOTO_ENTRY(0x00419724u);
    GUEST_RET(0);

  // ==== object_chain_set_flag_4000 ====
  case 0x00419730:
    reg[EAX] = reg[EDI];
    [[fallthrough]];
  case 0x00419732:
    ds_write8(reg[EAX] + 0x1D, guest_logic(ds_read8(reg[EAX] + 0x1D) | 0x40u, 1));
    if (next_part(EAX) != 0) GOTO_ENTRY(0x00419732u);
    GUEST_RET(0);

  // ==== object_chain_bottom_to_floor ====
  case 0x00419740:
    CALL_ENTRY(OBJECT_CHAIN_BOTTOM, 0x00419745u);
  case 0x00419745:
    reg[EAX] = guest_sub(ds_read32(FLOOR_LINE), reg[EBX], 4);
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x0041974e:  // word +16h of every part += AX
    add16(reg[EDX] + 0x16, reg[EAX]);
    if (next_part(EDX) != 0) GOTO_ENTRY(0x0041974Eu);
    GUEST_RET(0);

  // ==== object_chain_move_unmirrored / object_chain_move: AX = dx, BX = dy ====
  case 0x0041975a:
    push_temps();
    CALL_ENTRY(CHAIN_STATE_HOLD, 0x00419777u);
  case 0x00419777:
    GOTO_ENTRY(0x0041979Eu);
  case 0x00419779:
    push_temps();
    CALL_ENTRY(CHAIN_STATE_HOLD, 0x00419796u);
  case 0x00419796:
    if (guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 2) != 0) set_low16(EAX, guest_neg(reg[EAX], 2));
    [[fallthrough]];
  case 0x0041979e:
    reg[ECX] = reg[EDI];
    [[fallthrough]];
  case 0x004197a2:
    add16(reg[ECX] + 0x12, reg[EAX]);
    add16(reg[ECX] + 0x16, reg[EBX]);
    if (next_part(ECX) != 0) GOTO_ENTRY(0x004197A2u);
    [[fallthrough]];
  case 0x004197b1:
    chain_state_release();
    GUEST_RET(0);

  // ==== chain_state_hold: the first part keeps its shown list, no speed ====
  case 0x004197e5:
    ds_write32(TEMP_48, ds_read32(reg[EDI] + 0x40));
    ds_write32(reg[EDI] + 0x40, ds_read32(reg[EDI] + 0x44));
    ds_write32(TEMP_4C, ds_read32(reg[EDI] + 0x08));
    ds_write32(TEMP_50, ds_read32(reg[EDI] + 0x0C));
    reg[EDX] = guest_logic(0, 4);
    ds_write32(reg[EDI] + 0x08, reg[EDX]);
    ds_write32(reg[EDI] + 0x0C, reg[EDX]);
    GUEST_RET(0);

  // ==== object_chain_set_priority: EAX into every part ====
  case 0x0041980f:
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x00419811:
    ds_write32(reg[EDX] + 0x18, reg[EAX]);
    if (next_part(EDX) != 0) GOTO_ENTRY(0x00419811u);
    GUEST_RET(0);

  // ==== object_chain_face_opponent: unmirrored left of it, else mirrored ====
  case 0x0041981c:
    reg[EAX] = guest_logic(ds_read16(reg[EDI] + 0x1C) & 0x10u, 4);
    reg[EBX] = 0x10u;
    CALL_ENTRY(OBJECT_LEFT_OF_OPPONENT, 0x0041982Du);
  case 0x0041982d:
    if (unit_lazy_cf() == 0) goto face_compare;
    [[fallthrough]];
  case 0x0041982f:
    reg[EBX] = guest_logic(0, 4);
  face_compare:
    guest_sub(reg[EAX], reg[EBX], 4);
    if (reg[EAX] == reg[EBX]) GUEST_RET(0);
    [[fallthrough]];
  case 0x00419835:
    GOTO_ENTRY(OBJECT_CHAIN_FLIP);

  // ==== object_chain_align_to: EAX = target object ====
  case 0x0041983b:
    push_temps();
    CALL_ENTRY(CHAIN_STATE_HOLD, 0x00419858u);
  case 0x00419858:
    for (uint32_t a : {TEMP_48, TEMP_4C, TEMP_50}) guest_push32(ds_read32(a));
    reg[EDX] = ds_read16(reg[EAX] + 0x1C) ^ ds_read16(reg[EDI] + 0x1C);
    if (guest_logic(reg[EDX] & 0x10u, 4) == 0) GOTO_ENTRY(0x00419881u);
    [[fallthrough]];
  case 0x0041987c:
    CALL_ENTRY(OBJECT_CHAIN_FLIP, 0x00419881u);
  case 0x00419881:
    guest_push32(reg[EDI]);
    CALL_ENTRY(OBJECT_ANCHOR_XY_OF, 0x00419887u);
  case 0x00419887:
    ds_write32(TEMP_4C, reg[ECX]);  // the target point
    ds_write32(TEMP_50, reg[EDX]);
    [[fallthrough]];
  case 0x00419893:
    ds_write32(TEMP_44, ds_read32(TEMP_4C));
    ds_write32(TEMP_48, ds_read32(TEMP_50));
    CALL_ENTRY(OBJECT_ANCHOR_XY, 0x004198B0u);
  case 0x004198b0:
    // Each part's own anchor point onto the target point.
    reg[EDX] = guest_sub(ds_read32(TEMP_48), reg[EDX], 4);
    add16(reg[EDI] + 0x16, reg[EDX]);
    reg[ECX] = guest_sub(ds_read32(TEMP_44), reg[ECX], 4);
    add16(reg[EDI] + 0x12, reg[ECX]);
    if (next_part(EDI) != 0) GOTO_ENTRY(0x00419893u);
    [[fallthrough]];
  case 0x004198cf:
    reg[EDI] = guest_pop32();
    for (uint32_t a : {TEMP_50, TEMP_4C, TEMP_48}) ds_write32(a, guest_pop32());
    chain_state_release();
    GUEST_RET(0);

  // ==== object_chain_to_ground: anchor y = ground line [ESI+42h] ====
  case 0x004198e7:
    CALL_OUT(OBJECT_ANCHOR_POINT, 0x004198ECu);
  case 0x004198ec:
    reg[EDX] = guest_sar(reg[EDX], 16, 4);
    reg[EAX] = guest_sub(sx16(ds_read16(reg[ESI] + 0x42)), reg[EDX], 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x004198f9:
    add16(reg[EDX] + 0x16, reg[EAX]);
    if (next_part(EDX) != 0) GOTO_ENTRY(0x004198F9u);
    GUEST_RET(0);

  // ==== object_left_of_opponent: CF = 1 when the anchor x is lower ====
  case 0x00419905:
    guest_push32(ds_read32(AUX_REG_58));
    reg[ECX] = ds_read32(reg[ESI] + 0x2C);
    ds_write32(AUX_REG_58, reg[ECX]);
    CALL_ENTRY(0x00419CA4u, 0x00419919u);  // object_anchor_xy_second
  case 0x00419919:
    ds_write32(TEMP_44, reg[ECX]);
    CALL_ENTRY(OBJECT_ANCHOR_XY, 0x00419924u);
  case 0x00419924:
    // An unsigned comparison: a negative x counts as far right.
    guest_sub(reg[ECX], ds_read32(TEMP_44), 4);
    if (reg[ECX] < ds_read32(TEMP_44)) GOTO_ENTRY(0x00419934u);
    [[fallthrough]];
  case 0x0041992c:
    ds_write32(AUX_REG_58, guest_pop32());
    set_carry(0);
    GUEST_RET(0);
  case 0x00419934:
    ds_write32(AUX_REG_58, guest_pop32());
    set_carry(1);
    GUEST_RET(0);

  // ==== Bounds of a chain. Parts showing the blank image are skipped, but
  // the start value always comes from the first part. Signed 16-bit. ====
  case 0x0041993c:  // object_chain_top: EAX = smallest y
    reg[EAX] = sx16(ds_read16(reg[EDI] + 0x16));
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x00419942:
    if (ds_read32(reg[EDX] + 0x2C) != BLANK_IMAGE) {
      const uint32_t y = ds_read16(reg[EDX] + 0x16);
      guest_sub(y, reg[EAX], 2);
      if (static_cast<int16_t>(y) < static_cast<int16_t>(reg[EAX])) reg[EAX] = sx16(y);
    }
    if (next_part(EDX) != 0) GOTO_ENTRY(0x00419942u);
    GUEST_RET(0);
  case 0x00419964:  // object_chain_bottom: EBX = largest y + height
    reg[EBX] = sx16(ds_read16(reg[EDI] + 0x16) + ds_read16(reg[EDI] + 0x26));
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x00419977:
    if (ds_read32(reg[EDX] + 0x2C) != BLANK_IMAGE) {
      const uint32_t y = guest_add(ds_read16(reg[EDX] + 0x16), ds_read16(reg[EDX] + 0x26), 2);
      guest_sub(y, reg[EBX], 2);
      if (static_cast<int16_t>(y) > static_cast<int16_t>(reg[EBX])) reg[EBX] = sx16(y);
    }
    if (next_part(EDX) != 0) GOTO_ENTRY(0x00419977u);
    GUEST_RET(0);
  case 0x004199a1:  // object_chain_left: EDX = [00524B40h] = smallest x
    // The part walked lies in the scratch dword 00524B4Ch: every register
    // but EDX is kept for the callers, which compare their own x in ECX.
    reg[EDX] = sx16(ds_read16(reg[EDI] + 0x12));
    ds_write32(TEMP_4C, reg[EDI]);
    [[fallthrough]];
  case 0x004199b0: {
    const uint32_t part = ds_read32(TEMP_4C);
    if (ds_read32(part + 0x2C) != BLANK_IMAGE) {
      const uint32_t x = ds_read16(part + 0x12);
      guest_sub(x, reg[EDX], 2);
      if (static_cast<int16_t>(x) < static_cast<int16_t>(reg[EDX])) reg[EDX] = sx16(x);
    }
    const uint32_t next = guest_logic(ds_read32(part + 4), 4);
    if (next != 0) {
      ds_write32(TEMP_4C, next);
      GOTO_ENTRY(0x004199B0u);
    }
    ds_write32(TEMP_40, reg[EDX]);
    GUEST_RET(0);
  }
  case 0x004199db:  // object_chain_right: ECX = largest x + width
    reg[ECX] = sx16(ds_read16(reg[EDI] + 0x12) + ds_read16(reg[EDI] + 0x24));
    reg[EDX] = reg[EDI];
    [[fallthrough]];
  case 0x004199e4:
    if (ds_read32(reg[EDX] + 0x2C) != BLANK_IMAGE) {
      const uint32_t x = guest_add(ds_read16(reg[EDX] + 0x12), ds_read16(reg[EDX] + 0x24), 2);
      guest_sub(x, reg[ECX], 2);
      if (static_cast<int16_t>(x) > static_cast<int16_t>(reg[ECX])) reg[ECX] = sx16(x);
    }
    if (next_part(EDX) != 0) GOTO_ENTRY(0x004199E4u);
    GUEST_RET(0);

  // ==== object_height_above_floor: EAX = floor_line - anchor y ====
  case 0x00419a0e:
    CALL_OUT(OBJECT_ANCHOR_POINT, 0x00419A13u);
  case 0x00419a13:
    // A logical shift: an anchor y of -1 reads as 65535.
    reg[EDX] = guest_shr(reg[EDX], 16, 4);
    reg[EAX] = guest_sub(ds_read32(FLOOR_LINE), reg[EDX], 4);
    GUEST_RET(0);

  // ==== object_fall_loop: EBP call; AX = delay, EBX = start y speed (0 =
  // keep), [00524B4Ch] = tick routine or 0, aux_reg_58 = gravity ====
  case 0x00419a1e:
    ds_write32(reg[ESI] + 0x50, ds_read32(TEMP_4C));
    if (guest_logic(reg[EBX], 4) != 0) ds_write32(reg[EDI] + 0x0C, reg[EBX]);
    CALL_ENTRY(SCRIPT_SET_DELAY, 0x00419A33u);
  case 0x00419a33:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00419A3Du);
  case 0x00419a3d:
    reg[EDX] = guest_logic(ds_read32(reg[ESI] + 0x50), 4);
    if (reg[EDX] == 0) goto fall_script_tick;
    guest_push32(ds_read32(AUX_REG_58));
    CALL_ENTRY(reg[EDX], 0x00419A4Cu);
  case 0x00419a4c:
    ds_write32(AUX_REG_58, guest_pop32());
  fall_script_tick:
    CALL_ENTRY(SCRIPT_TICK, 0x00419A57u);
  case 0x00419a57: {
    const uint32_t speed = guest_add(ds_read32(reg[EDI] + 0x0C), ds_read32(AUX_REG_58), 4);
    ds_write32(reg[EDI] + 0x0C, speed);
    if (static_cast<int32_t>(speed) < 0) GOTO_ENTRY(0x00419A33u);  // still rising
    CALL_ENTRY(OBJECT_REACHED_GROUND, 0x00419A67u);
  }
  case 0x00419a67:
    if (unit_lazy_cf() == 0) GOTO_ENTRY(0x00419A33u);
    CALL_OUT(OBJECT_STOP, 0x00419A6Eu);
  case 0x00419a6e:
    CALL_ENTRY(OBJECT_CHAIN_TO_GROUND, 0x00419A73u);
  case 0x00419a73:
    ds_write8(reg[ESI] + 0x56, 0);
    EBP_RET();

  // ==== object_fall_loop_images: EBP call; the image script stepped; the
  // chain is not grounded ====
  case 0x00419a7d:
    ds_write32(reg[EDI] + 0x0C, reg[EBX]);
    CALL_ENTRY(SCRIPT_SET_DELAY, 0x00419A85u);
  case 0x00419a85:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00419A8Fu);
  case 0x00419a8f:
    CALL_ENTRY(IMAGE_SCRIPT_TICK, 0x00419A94u);
  case 0x00419a94: {
    const uint32_t speed = guest_add(ds_read32(reg[EDI] + 0x0C), ds_read32(AUX_REG_58), 4);
    ds_write32(reg[EDI] + 0x0C, speed);
    if (static_cast<int32_t>(speed) < 0) GOTO_ENTRY(0x00419A85u);
    CALL_ENTRY(OBJECT_REACHED_GROUND, 0x00419AA3u);
  }
  case 0x00419aa3:
    if (unit_lazy_cf() == 0) GOTO_ENTRY(0x00419A85u);
    CALL_OUT(SPRITE_CLEAR_VELOCITY, 0x00419AAAu);
  case 0x00419aaa:
    EBP_RET();

  // ==== image_script_tick: every [ESI+3Ch] calls, one image of the script ====
  case 0x00419ab0: {
    const uint32_t countdown = guest_dec(ds_read16(reg[ESI] + 0x3E), 2);
    ds_write16(reg[ESI] + 0x3E, countdown);
    if (countdown != 0) GUEST_RET(0);
  }
    [[fallthrough]];
  case 0x00419ab6:
    set_low16(EDX, ds_read16(reg[ESI] + 0x3C));
    ds_write16(reg[ESI] + 0x3E, reg[EDX]);
    [[fallthrough]];
  case 0x00419abe:
    reg[EDX] = ds_read32(SCRIPT_REG);
    reg[EBX] = guest_logic(ds_read32(reg[EDX]), 4);
    if (reg[EBX] == 0) GUEST_RET(0);
    guest_sub(reg[EBX], 1, 4);
    if (reg[EBX] == 1) {
      ds_write32(SCRIPT_REG, ds_read32(reg[EDX] + 4));
      GOTO_ENTRY(0x00419ABEu);
    }
    CALL_OUT(OBJECT_SET_IMAGE, 0x00419ADFu);
  case 0x00419adf:
    ds_write32(SCRIPT_REG, guest_add(ds_read32(SCRIPT_REG), 4, 4));
    GUEST_RET(0);

  // ==== player_margin: EAX = +20h - +24h of EDI's player, 0 if negative ====
  case 0x00419ae7:
    reg[EAX] = ds_read32(PLAYER1_ENERGY);
    reg[EBX] = ds_read32(PLAYER1_COUNT_24);
    if (guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4) == 0) GOTO_ENTRY(0x00419B05u);
    [[fallthrough]];
  case 0x00419afa:
    reg[EAX] = ds_read32(PLAYER2_ENERGY);
    reg[EBX] = ds_read32(PLAYER2_COUNT_24);
    [[fallthrough]];
  case 0x00419b05:
    reg[EAX] = guest_sub(reg[EAX], reg[EBX], 4);
    if (static_cast<int32_t>(reg[EAX]) >= 0) GUEST_RET(0);
    [[fallthrough]];
  case 0x00419b09:
    reg[EAX] = guest_logic(0, 4);
    GUEST_RET(0);

  // ==== player_balance: EAX, ECX = player 1's values less player 2's,
  // negated for any process but player 1's ====
  case 0x00419b0c: {
    const int32_t m1 = static_cast<int32_t>(ds_read32(PLAYER1_ENERGY) - ds_read32(PLAYER1_COUNT_24));
    const int32_t m2 = static_cast<int32_t>(ds_read32(PLAYER2_ENERGY) - ds_read32(PLAYER2_COUNT_24));
    reg[EBX] = static_cast<uint32_t>(m2 < 0 ? 0 : m2);  // player 2's margin stays in EBX
    reg[EAX] = guest_sub(static_cast<uint32_t>(m1 < 0 ? 0 : m1), reg[EBX], 4);
    reg[ECX] = sx8(guest_sub(ds_read8(PLAYER1_ROUND_WINS), ds_read8(PLAYER2_ROUND_WINS), 1));
    if (cmp16_equal(reg[ESI] + 4, 1)) GOTO_ENTRY(0x00419B4Au);
  }
    [[fallthrough]];
  case 0x00419b46:
    reg[EAX] = guest_neg(reg[EAX], 4);
    reg[ECX] = guest_neg(reg[ECX], 4);
    [[fallthrough]];
  case 0x00419b4a:
    guest_logic(reg[EAX], 4);
    GUEST_RET(0);

  // ==== player_byte_c91 / player_byte_c91_opponent ====
  case 0x00419b4d:
    reg[EAX] = ds_read8(PLAYER1_ROUND_WINS);
    if (guest_sub(reg[EDI], ds_read32(PLAYER1_OBJECT), 4) == 0) GUEST_RET(0);
    [[fallthrough]];
  case 0x00419b5c:
    reg[EAX] = ds_read8(PLAYER2_ROUND_WINS);
    GUEST_RET(0);
  case 0x00419b64:
    reg[EDX] = reg[EDI];
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_ENTRY(0x00419B4Du, 0x00419B6Eu);
  case 0x00419b6e:
    reg[EDI] = reg[EDX];
    GUEST_RET(0);

  // ==== script_select_second_opponent / script_select_second ====
  case 0x00419b71:
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(reg[ESI] + 0x2C);
    CALL_ENTRY(SCRIPT_SELECT_SECOND, 0x00419B7Au);
  case 0x00419b7a:
    reg[EDI] = guest_pop32();
    GUEST_RET(0);
  case 0x00419b7c:
    guest_push32(ds_read32(SCRIPT_REG));
    reg[EAX] = ds_read32(AUX_REG_5C);
    ds_write32(SCRIPT_REG, reg[EAX]);
    CALL_OUT(SCRIPT_SELECT_FOR_KIND, 0x00419B93u);
  case 0x00419b93:
    reg[EAX] = ds_read32(SCRIPT_REG);
    ds_write32(AUX_REG_5C, reg[EAX]);
    ds_write32(SCRIPT_REG, guest_pop32());
    GUEST_RET(0);

  // ==== second_object_align_and_flip / second_object_align_to ====
  case 0x00419ba6:
    guest_push32(reg[EDI]);
    reg[EAX] = reg[EDI];
    reg[EDI] = ds_read32(AUX_REG_58);
    CALL_ENTRY(OBJECT_CHAIN_ALIGN_TO, 0x00419BB4u);
  case 0x00419bb4:
    CALL_ENTRY(OBJECT_CHAIN_FLIP, 0x00419BB9u);
  case 0x00419bb9:
    reg[EDI] = guest_pop32();
    GUEST_RET(0);
  case 0x00419bbb:
    guest_push32(reg[EDI]);
    reg[EAX] = reg[EDI];
    reg[EDI] = ds_read32(AUX_REG_58);
    CALL_ENTRY(OBJECT_CHAIN_ALIGN_TO, 0x00419BC9u);
  case 0x00419bc9:
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== object_reached_ground: CF = 1 when the anchor y >= [ESI+42h] ====
  case 0x00419bcb:
    CALL_ENTRY(OBJECT_ANCHOR_XY, 0x00419BD0u);
  case 0x00419bd0:
    reg[EAX] = sx16(ds_read16(reg[ESI] + 0x42));
    guest_sub(reg[EDX], reg[EAX], 4);
    if (static_cast<int32_t>(reg[EDX]) < static_cast<int32_t>(reg[EAX])) GOTO_ENTRY(0x00419BDAu);
    [[fallthrough]];
  case 0x00419bd8:
    set_carry(1);
    GUEST_RET(0);
  case 0x00419bda:
    set_carry(0);
    GUEST_RET(0);

  // ==== script_tick: one script step every [ESI+3Ch] calls ====
  case 0x00419bdc: {
    // A delay of 0 makes the countdown wrap: 65,536 calls to the next step.
    const uint32_t countdown = guest_dec(ds_read16(reg[ESI] + 0x3E), 2);
    ds_write16(reg[ESI] + 0x3E, countdown);
    if (countdown != 0) GUEST_RET(0);
  }
    [[fallthrough]];
  case 0x00419be2:
    set_low16(EDX, ds_read16(reg[ESI] + 0x3C));
    ds_write16(reg[ESI] + 0x3E, reg[EDX]);
    reg[EDX] = ds_read32(SCRIPT_REG);
    guest_sub(ds_read32(reg[EDX]), 0, 4);
    if (ds_read32(reg[EDX]) == 0) GUEST_RET(0);  // parked on its end marker
    CALL_ENTRY(SCRIPT_STEP, 0x00419BFCu);
  case 0x00419bfc:
    GUEST_RET(0);

  // ==== animated_chain_add: pushed on animated_objects ====
  case 0x00419bfd:
    reg[EAX] = ds_read32(ANIMATED_OBJECTS);
    ds_write32(ANIMATED_OBJECTS, reg[EDI]);
    ds_write32(reg[EDI] + 0x3C, reg[EAX]);
    GUEST_RET(0);

  // ==== process_reset_pose ====
  case 0x00419c0c:
    reg[EAX] = guest_logic(0, 4);
    ds_write8(reg[ESI] + 0x56, reg[EAX]);
    ds_write16(reg[ESI] + 0x40, reg[EAX]);
    CALL_ENTRY(PROCESS_DROP_EXTRA_OBJECT, 0x00419C1Au);
  case 0x00419c1a:
    ds_write16(reg[EDI] + 0x1C, guest_logic(ds_read16(reg[EDI] + 0x1C) & ~0x3000u, 2));
    ds_write16(reg[ESI] + 0x54, guest_logic(ds_read16(reg[ESI] + 0x54) & ~0x14u, 2));
    reg[EAX] = reg[EDI];
    GOTO_ENTRY(OBJECT_CHAIN_ALIGN_TO);

  // ==== process_drop_extra_object: the chain at [ESI+34h] ====
  case 0x00419c2c:
    reg[EAX] = guest_logic(ds_read32(reg[ESI] + 0x34), 4);
    if (reg[EAX] == 0) GUEST_RET(0);
    guest_push32(reg[EDI]);
    reg[EDI] = reg[EAX];
    CALL_ENTRY(ANIMATED_CHAIN_DELETE, 0x00419C3Bu);
  case 0x00419c3b:
    ds_write32(reg[ESI] + 0x34, 0);
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== display_reset: screens copied, lists emptied, the pool rebuilt ====
  case 0x00419c44:
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    ds_write8(DRAW_CLEAR_FLAG, 0);
    reg[ESI] = ds_read32(SHOWN_BUFFER_PTR);
    reg[EDI] = ds_read32(DRAW_BUFFER_PTR);
    CALL_OUT(COPY_SCREEN_320X200, 0x00419C5Eu);
  case 0x00419c5e:
    reg[ESI] = ds_read32(SHOWN_BUFFER_PTR);
    reg[EDI] = VGA_MEMORY;
    CALL_OUT(COPY_SCREEN_320X200, 0x00419C6Eu);
  case 0x00419c6e:
    reg[EDI] = DISPLAY_LIST_HEADS;
    reg[ECX] = 14;
    reg[EAX] = guest_logic(0, 4);
    string_stos(4, true);
    reg[EAX] = OBJECT_POOL;
    ds_write32(OBJECT_FREE_LIST, reg[EAX]);
    reg[ECX] = OBJECT_POOL_RECORDS - 1;
    [[fallthrough]];
  case 0x00419c8c:  // each record links to the next, in address order
    reg[EDX] = reg[EAX] + OBJECT_RECORD_SIZE;
    ds_write32(reg[EAX], reg[EDX]);
    reg[EAX] = reg[EDX];
    if (--reg[ECX] != 0) GOTO_ENTRY(0x00419C8Cu);  // LOOP
    ds_write32(reg[EAX], reg[ECX]);  // the 650th ends the list
    [[fallthrough]];
  case 0x00419c95:
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ==== object_anchor_xy / _second / _of: integer anchor in ECX, EDX ====
  case 0x00419c98:
    CALL_OUT(OBJECT_ANCHOR_POINT, 0x00419C9Du);
  case 0x00419c9d:
    reg[ECX] = guest_sar(reg[ECX], 16, 4);
    reg[EDX] = guest_sar(reg[EDX], 16, 4);
    GUEST_RET(0);
  case 0x00419ca4:
    guest_push32(reg[EDI]);
    reg[EDI] = ds_read32(AUX_REG_58);
    CALL_ENTRY(OBJECT_ANCHOR_XY, 0x00419CB0u);
  case 0x00419cb0:
    reg[EDI] = guest_pop32();
    GUEST_RET(0);
  case 0x00419cb2:
    guest_push32(reg[EDI]);
    reg[EDI] = reg[EAX];
    CALL_ENTRY(OBJECT_ANCHOR_XY, 0x00419CBAu);
  case 0x00419cba:
    reg[EDI] = guest_pop32();
    GUEST_RET(0);

  // ==== fill_table_556374: the nine layer positions = EAX ====
  case 0x00419cc7:
    for (uint32_t i = 0; i < 9; ++i) ds_write32(LAYER_POSITIONS + 4 * i, reg[EAX]);
    GUEST_RET(0);

  // ==== reset_round_palettes ====
  case 0x00419cf5:
    CALL_ENTRY(RESET_ROUND_PROCESSES, 0x00419CFAu);
  case 0x00419cfa:
    reg[EAX] = ROUND_PALETTE;
    CALL_OUT(PALETTE_ACQUIRE, 0x00419CFFu);
  case 0x00419cff:  // made-up resume point
    require_palette_slot(0x00419CF5u);
    GUEST_RET(0);

  // ==== reset_round_processes / kill_transient_processes ====
  case 0x00419d04:
    CALL_OUT(SOUND_CHANNELS_CLEAR, 0x00419D09u);
  case 0x00419d09:
    CALL_OUT(RESET_DISPLAY_STATE, 0x00419D0Eu);
  case 0x00419d0e:
    reg[EAX] = guest_logic(0, 4);
    reg[EBX] = 0x8000u;
    return PROCESS_KILL_MATCHING;

  // ==== display_insert_d / _c / _b: EAX = EDI into the list ====
  case 0x00419d1a:
    reg[EAX] = reg[EDI];
    return DISPLAY_LIST_INSERT_D;
  case 0x00419d21:
    reg[EAX] = reg[EDI];
    return DISPLAY_LIST_INSERT_C;
  case 0x00419d28:
    reg[EAX] = reg[EDI];
    return DISPLAY_LIST_INSERT_B;

  // ==== clip_window_reset: both windows full screen ====
  case 0x00419d2f:
    reg[EDX] = reg[EAX];
    reg[EAX] = guest_logic(0, 4);
    ds_write32(CLIP_WINDOW, reg[EAX]);
    ds_write32(CLIP_WINDOW_SPARE, reg[EAX]);
    ds_write32(LIST_A_CLIP_ORIGIN, reg[EAX]);
    reg[EAX] = FULL_SCREEN_CORNER;
    ds_write32(CLIP_WINDOW + 4, reg[EAX]);
    ds_write32(CLIP_WINDOW_SPARE + 4, reg[EAX]);
    reg[EAX] = reg[EDX];
    GUEST_RET(0);

  // ==== process_restart: EAX = record, EDX = new resume address ====
  case 0x00419d77:
    ds_write16(reg[EAX] + 0x06, 1);
    ds_write32(reg[EAX] + 0x1C, reg[EDX]);
    reg[EDX] = reg[EAX] + PROCESS_DATA_STACK;
    ds_write32(reg[EAX] + 0x08, reg[EDX]);
    GUEST_RET(0);

  // ==== wait_while_process_exists: [00524B58h] = identifier ====
  case 0x00419d8a:
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00419D94u);
  case 0x00419d94:
    reg[EBX] = 0xFFFFu;
    reg[EAX] = ds_read32(AUX_REG_58);
    CALL_OUT(PROCESS_FIND, 0x00419DA3u);
  case 0x00419da3:
    if (!zero_flag()) GOTO_ENTRY(0x00419D8Au);
    [[fallthrough]];
  case 0x00419da5:
    EBP_RET();

  // ==== object_create_part: EBX = image, ECX = anchor y << 16 | x ====
  case 0x00419dab:
    guest_push32(reg[EAX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(ds_read32(TEMP_4C));
    guest_push32(ds_read32(TEMP_50));
    guest_push32(reg[ESI]);
    guest_push32(reg[EBP]);
    CALL_OUT(OBJECT_ALLOC, 0x00419DC1u);
  case 0x00419dc1:
    reg[EDI] = reg[EAX];
    if (reg[EDI] == 0) guest_trap(0x00419DABu, "object pool exhausted");
    reg[EAX] = ds_read32(TEMP_40);
    CALL_OUT(PALETTE_ACQUIRE, 0x00419DCDu);
  case 0x00419dcd:
    require_palette_slot(0x00419DABu);
    ds_write16(reg[EDI] + 0x28, reg[EAX]);
    ds_write32(reg[EDI] + 0x2C, reg[EBX]);
    reg[ESI] = guest_shl(reg[ECX], 16, 4);  // x in 16.16
    reg[EBP] = guest_logic(reg[ECX] & 0xFFFF0000u, 4);  // y in 16.16
    reg[EAX] = ds_read32(reg[EBX]);
    reg[ECX] = ds_read32(reg[EBX] + 8);
    reg[EDX] = 2;
    CALL_OUT(IMAGE_ANCHOR_OFFSET, 0x00419DF0u);
  case 0x00419df0:
    ds_write32(reg[EDI] + 0x24, reg[EAX]);
    ds_write32(reg[EDI] + 0x20, reg[ECX]);
    ds_write16(reg[EDI] + 0x1C, reg[EDX]);
    ds_write32(reg[EDI] + 0x10, guest_sub(reg[ESI], ds_read32(TEMP_4C), 4));
    ds_write32(reg[EDI] + 0x14, guest_sub(reg[EBP], ds_read32(TEMP_50), 4));
    ds_write32(reg[EDI] + 0x18, 0);
    reg[EBP] = guest_pop32();
    reg[ESI] = guest_pop32();
    ds_write32(TEMP_50, guest_pop32());
    ds_write32(TEMP_4C, guest_pop32());
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ==== object_create_from_desc_4008: [00524B60h] = descriptor ====
  case 0x00419e29:
    reg[EDX] = 0x4008u;
    return OBJECT_CREATE_FROM_DESC;

TRANSLATED_UNIT_END
