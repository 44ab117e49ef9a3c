// Unit 3: guest 0040477Dh-00405A7Dh (translated start-up and system layer).
//
// 0040477Dh-004053E7h:
// - the last instructions of the decoration's image-cycle loop of unit 2;
// - the scene set-ups named by scene descriptors and the background
//   processes they start: a band that follows the vertical view, object
//   chains that drift and wrap around, a fly-by, and image cycles on the
//   objects of some display lists;
// - start_scene, the camera processes with their step (horizontal layer
//   speeds from the threshold tables, vertical view), the scrolls towards an
//   object or a fighter, the 18 layer-speed routines and the layer reset.
//
// From 004053E8h up to the unit's end:
// - the settings and high-score block at 00524858h: its 16-bit byte-sum
//   checksum, the rebuild of the defaults, the counter and option accessors,
//   and loading and saving it as CMOS.VX9 through its file record;
// - call_on_ebp_stack, which runs a routine with an expanded text on the
//   EBP stack and comes back through 0040552Dh;
// - the print entries and the common text-drawing body: control codes,
//   alignment, per-character delay (the process sleeps between characters),
//   glyphs drawn with draw_sprite or created as display objects with their
//   shadow and marker.
//
// The camera's threshold walk ends at the table's end: the first pair whose
// routine is not one of the 18 layer-speed routines; a walk velocity above
// every limit takes the last pair's routine, and an empty table the x1.25
// default. Stores through an object or chain that came back as 0 (no free
// object) are skipped; a fly-by without an object ends at once.
//
// Numbers passed to the counter and option routines are bounded to the
// block: a counter number above 28 or an option number above 26 reads as 0
// and writes nothing. In object mode, a space drawn as a marker leaves its
// glyph object (and its marker object) in no display list: both go back to
// object_free_list once the shadow has been copied from the glyph.
#include <array>

#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/ebp_stack.h"
#include "translated/units.h"

namespace {


// ---- Settings block ---------------------------------------------------------
constexpr uint32_t SETTINGS_BLOCK = 0x00524858u;
constexpr uint32_t SETTINGS_SUM_BYTES = 378;
constexpr uint32_t COUNTERS = 0x00524858u;
constexpr uint32_t COUNTER_LAST = 28;
constexpr uint32_t COUNTER_BYTES = 116;
constexpr uint32_t OPTION_LAST = 26;
constexpr uint32_t OPTION_BYTES = 108;
constexpr uint32_t DEFAULT_OPTIONS = 0x00508F64u;
constexpr uint32_t SETTINGS_FILE_RECORD = 0x00508FD9u;

// ---- Drawing state ----------------------------------------------------------
constexpr uint32_t SIZE_TEMP = ENGINE_TEMP_40;  // glyph size while a glyph is handled
constexpr uint32_t DRAW_FLAGS = ENGINE_TEMP_44;
constexpr uint32_t COLOUR = ENGINE_TEMP_48;  // slot | colour offset << 16
constexpr uint32_t METRICS = ENGINE_TEMP_4C;  // space advance | line advance << 16; anchor x
constexpr uint32_t ANCHOR_Y = ENGINE_TEMP_50;
constexpr uint32_t PEN = SCRIPT_REG;  // script_reg
constexpr uint32_t SPACING = AUX_REG_58;  // aux_reg_58
constexpr uint32_t FONT = AUX_REG_5C;  // aux_reg_5c
constexpr uint32_t MODE = ENGINE_TEMP_60;
constexpr uint32_t MARKER_PASS = ENGINE_TEMP_64;
constexpr uint32_t SAVED_PEN = ENGINE_TEMP_6C;
constexpr uint32_t SHADOW_FLAG = 0x00549F04u;
constexpr uint32_t CHAR_MARKER_FLAG = 0x00549F05u;

constexpr uint32_t MODE_ALIGN = 0x3u;
constexpr uint32_t MODE_SHADOW = 0x8000u;
constexpr uint32_t MODE_OBJECTS = 0x10000u;

constexpr uint32_t MARKER_IMAGE = 0x00509018u;   // ImageHeader
constexpr uint32_t FONT_SMALL = 0x0050EEECu;
constexpr uint32_t SHADOW_COLOUR = 0x09090000u;
constexpr uint16_t SHADOW_COLOUR_OFFSET = 0x0909u;
constexpr uint16_t GLYPH_TAG = 0x3003u;

// ObjectRecord fields.
constexpr uint32_t OBJ_X = 0x12, OBJ_Y = 0x16, OBJ_PRIORITY = 0x18, OBJ_FLAGS = 0x1C, OBJ_PIXELS = 0x20;
constexpr uint32_t OBJ_SIZE = 0x24, OBJ_SLOT = 0x28, OBJ_COLOUR_OFFSET = 0x2A, OBJ_IMAGE = 0x2C, OBJ_TAG = 0x34;

// ---- Routines of this unit -------------------------------------------------------
constexpr uint32_t VALIDATE_SETTINGS = 0x004053E8u;
constexpr uint32_t UPDATE_SETTINGS_CHECKSUM = 0x0040545Bu;
constexpr uint32_t ADD_TO_COUNTER = 0x004054A0u;
constexpr uint32_t TEXT_BODY = 0x00405627u;  // print_text_keep_mode

// ---- Routines of other units ---------------------------------------------------
constexpr uint32_t DPMI_CPU_IS_486 = 0x0040065Cu;
constexpr uint32_t LOAD_FILE_RECORD = 0x00400870u;
constexpr uint32_t SAVE_FILE_RECORD = 0x00400D84u;
constexpr uint32_t EXPAND_TEXT = 0x00405D03u;
constexpr uint32_t ALIGN_TEXT_LINE = 0x00406042u;
constexpr uint32_t LOAD_FONT_METRICS = 0x004060A0u;
constexpr uint32_t OBJECT_COPY_BODY = 0x004066D1u;
constexpr uint32_t DRAW_SPRITE = 0x00406708u;
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_C = 0x0041131Bu;
constexpr uint32_t OBJECT_SET_IMAGE_FLAGS = 0x00411397u;
constexpr uint32_t IMAGE_ANCHOR_OFFSET = 0x00411469u;
constexpr uint32_t LOAD_SETUP_TABLE = 0x004161E3u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;

// The 16-bit byte sum of the block's 378 bytes (formed in 32 bits).
uint32_t settings_sum() {
  uint32_t sum = 0;
  for (uint32_t i = 0; i < SETTINGS_SUM_BYTES; ++i) sum += ds_read8(SETTINGS_BLOCK + i);
  return sum & 0xFFFFu;
}

// The dword of counter or option n, or 0 when n lies outside the area.
uint32_t area_read(uint32_t base, uint32_t last, uint32_t n) { return n <= last ? ds_read32(base + 4 * n) : 0; }

// Word-wise additions on a pen or spacing dword (x low word, y high word).
uint32_t add_xy(uint32_t a, uint32_t dx, uint32_t dy) {
  return ((a + dx) & 0xFFFFu) | (((a >> 16) + dy) << 16);
}

// The glyph handler's frame on the processor stack, above its return
// address: the saved words, then four slots of its own.
constexpr uint32_t FRAME_TOP_LEFT = 0;   // drawing: top-left (y << 16 | x); objects: the shadow
constexpr uint32_t FRAME_MARKER = 4;     // the marker object
constexpr uint32_t FRAME_GLYPH = 8;      // the glyph object
constexpr uint32_t FRAME_IMAGE = 12;     // the glyph's ImageHeader
constexpr uint32_t FRAME_SLOTS = 16;

uint32_t frame(uint32_t slot) { return stack_read32(slot); }
void set_frame(uint32_t slot, uint32_t value) { stack_write32(slot, value); }

// Puts an object that is in no display list back on the free list.
void object_free(uint32_t object) {
  if (object == 0) return;
  ds_write32(object, ds_read32(OBJECT_FREE_LIST));
  ds_write32(OBJECT_FREE_LIST, object);
}

// Top-left corner of the current glyph: the pen minus its anchor point.
uint32_t glyph_top_left() {
  const uint32_t pen = ds_read32(PEN);
  const uint32_t x = (pen - (ds_read32(METRICS) >> 16)) & 0xFFFFu;
  const uint32_t y = ((pen >> 16) - (ds_read32(ANCHOR_Y) >> 16)) & 0xFFFFu;
  return (y << 16) | x;
}

// Sets a print entry's draw flags and mode.
void print_mode(uint32_t flags, uint32_t mode) {
  ds_write32(DRAW_FLAGS, flags);
  ds_write32(MODE, mode);
}


// ==== Scenes and the camera (0040477Dh-004053E7h) ==============================

constexpr uint32_t ENGINE_44 = ENGINE_TEMP_44;  // the per-part routine of a chain build
constexpr uint32_t ENGINE_48 = ENGINE_TEMP_48;  // image list of a chain build
constexpr uint32_t ENGINE_4C = ENGINE_TEMP_4C;
constexpr uint32_t ENGINE_50 = ENGINE_TEMP_50;
constexpr uint32_t DESCRIPTION_POINTER = ENGINE_TEMP_60;

// Scene state.
constexpr uint32_t VIEW_BASE = 0x00524C98u;
constexpr uint32_t BASE_SPEEDS = 0x00524CA4u;
constexpr uint32_t LAYER_COUNT = 9;
constexpr uint32_t VGA_WINDOW = 0x000A0000u;

// Fighters (PlayerRecord: +04 object, +10 kind, +1C walk velocity).
constexpr uint32_t PLAYER_OBJECT = 0x04, PLAYER_KIND = 0x10, PLAYER_WALK = 0x1C;

constexpr uint32_t THRESHOLDS_RIGHT = JUMP_SPEED_TABLE;
constexpr uint32_t THRESHOLDS_LEFT = 0x00500F88u;
constexpr uint32_t VERTICAL_STEP = 0x00012C00u;
constexpr uint32_t FOLLOW_END = 0x023EFFFFu;
constexpr uint32_t FOLLOW_REST = 0x024B8000u;

// Background processes.
constexpr uint32_t LIST_A0 = 0x005563A0u, LIST_AC = 0x005563ACu;
constexpr uint32_t LIST_B4 = 0x005563B4u;
constexpr uint32_t BACKGROUND_ID = 0x2000u;
constexpr uint32_t ROW_HEAD_DESCRIPTION = 0x00500C86u;
constexpr uint32_t ROW_DESCRIPTION = 0x00500C5Au;
constexpr uint32_t ROW_IMAGES = 0x00500C6Au;
constexpr uint32_t ROW_Y = 148;
constexpr uint32_t FLY_BY_DESCRIPTION = 0x00500C96u;
constexpr uint32_t FLY_BY_IMAGES = 0x00500CA6u;
constexpr uint32_t FLY_BY_VELOCITY = 0x00019999u;
constexpr uint32_t FLY_BY_PAUSE = 288;
constexpr uint32_t WRAP_CHAINS = 0x00500CFAu;     // {image list, x, y}, ended by 0
constexpr uint32_t WRAP_VELOCITIES = 0x00500D4Eu;
constexpr uint32_t WRAP_EDGE = 320;
constexpr uint32_t WRAP_MOVE = 0xFFFFFE35u;       // -459
constexpr uint32_t DRIFT_VELOCITY = 0x6666u;
constexpr uint32_t FIRST_CLASS_IMAGE = 0x00501CF0u;
constexpr uint32_t CLASS_FRAMES = 8;
constexpr uint32_t LIST_CYCLE_TABLE = 0x00500F0Au;
constexpr uint32_t LIST_CYCLE_OTHER = 0x00500F22u;
constexpr uint32_t LIST_CYCLE_FRAMES = 6;

// ObjectRecord fields.
constexpr uint32_t OBJ_LINK = 0x00, OBJ_X_VELOCITY = 0x08, OBJ_Y_VELOCITY = 0x0C, OBJ_CLASS = 0x18;
constexpr uint32_t OBJ_NEXT_CHAIN = 0x30, OBJ_OBJECT_40 = 0x40, OBJ_FRAME = 0x44, OBJ_CHAIN_WIDTH = 0x48;
constexpr uint32_t PROCESS_OBJECT = 0x24, PROCESS_FRAME_COUNT = 0x3C;

// Routines of this unit.
constexpr uint32_t PARALLAX_BAND_PROCESS = 0x00404920u;
constexpr uint32_t WRAPPING_CHAINS_PROCESS = 0x0040494Au;
constexpr uint32_t FLY_BY_PROCESS = 0x00404870u;
constexpr uint32_t DRIFTING_CHAINS_PROCESS = 0x00404A1Au;
constexpr uint32_t CLASS_IMAGE_CYCLE_PROCESS = 0x00404BB8u;
constexpr uint32_t LIST_IMAGE_CYCLE_PROCESS = 0x00404CABu;
constexpr uint32_t INSERT_INTO_A8 = 0x0040485Fu;
constexpr uint32_t WRAP_STEP = 0x00404AFFu;
constexpr uint32_t BUILD_LAYER_CHAIN = 0x00404B2Du;
constexpr uint32_t INSERT_INTO_A0 = 0x00404B9Au;
constexpr uint32_t INSERT_INTO_B0 = 0x00404BA9u;
constexpr uint32_t OBJECT_PUT_IMAGE_RAW = 0x00404D13u;
constexpr uint32_t CAMERA_PROCESS = 0x00404DD6u;
constexpr uint32_t CAMERA_STEP = 0x00404DF0u;
constexpr uint32_t DISTANCE_FROM_VIEW_LEFT = 0x0040506Bu;
constexpr uint32_t DISTANCE_FROM_VIEW_RIGHT = 0x0040507Eu;
constexpr uint32_t PICK_TRACKED_FIGHTER = 0x004050AAu;
constexpr uint32_t LAYER_SPEED_M125 = 0x004051BFu;
constexpr uint32_t LAYER_SPEED_P125 = 0x004051E6u;
constexpr uint32_t CLEAR_LAYER_STATE = 0x004053B7u;

// Routines of other units.
constexpr uint32_t RESOLVE_BANK_ADDRESS = 0x00401E04u;
constexpr uint32_t IMAGE_CYCLE_LOOP = 0x0040474Au;
constexpr uint32_t COPY_SCREEN_320X200 = 0x004068CBu;
constexpr uint32_t DISPLAY_LIST_INSERT_SELECTED = 0x00411325u;
constexpr uint32_t DISPLAY_LIST_REMOVE = 0x00411378u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t OBJECT_SET_XY = 0x0041920Au;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t OBJECT_CHAIN_APPLY = 0x0041937Du;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_X = 0x0041971Bu;
constexpr uint32_t OBJECT_CHAIN_SET_FLAG_4000 = 0x00419730u;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_RIGHT = 0x004199DBu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t FILL_TABLE_556374 = 0x00419CC7u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_4002 = 0x00419E30u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t OBJECT_RELEASE_PALETTE = 0x0041D825u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;
constexpr uint32_t PROCESS_4276B4 = 0x004276B4u;

inline int32_t s16(uint32_t value) { return static_cast<int16_t>(value); }
inline int32_t scroll_x() { return s16(ds_read16(SCROLL_X)); }
inline uint32_t abs32(uint32_t value) { return static_cast<int32_t>(value) < 0 ? 0u - value : value; }

// The 18 layer-speed routines: velocity i = base speed i x factor, the
// fractions by arithmetic right shifts.
enum class Speed { M05, P05, M1, P1, M125, P125, M15, P15, M2, P2, M3, P3, M35, P35, M4, P4, M5, P5 };
struct SpeedRoutine {
  uint32_t entry;
  Speed speed;
};
constexpr SpeedRoutine SPEED_ROUTINES[18] = {
    {0x00405144u, Speed::M05}, {0x00405166u, Speed::P05}, {0x00405186u, Speed::M1},   {0x004051A6u, Speed::P1},
    {0x004051BFu, Speed::M125}, {0x004051E6u, Speed::P125}, {0x0040520Bu, Speed::M15}, {0x00405231u, Speed::P15},
    {0x00405255u, Speed::M2},  {0x00405277u, Speed::P2},  {0x00405297u, Speed::M3},   {0x004052BAu, Speed::P3},
    {0x004052DBu, Speed::M35}, {0x00405306u, Speed::P35}, {0x0040532Fu, Speed::M4},   {0x00405352u, Speed::P4},
    {0x00405373u, Speed::M5},  {0x00405396u, Speed::P5},
};
inline bool is_speed_routine(uint32_t address) {
  for (const SpeedRoutine& s : SPEED_ROUTINES)
    if (s.entry == address) return true;
  return false;
}
inline uint32_t sar(uint32_t v, uint32_t n) { return static_cast<uint32_t>(static_cast<int32_t>(v) >> n); }
inline uint32_t scaled_speed(uint32_t v, Speed speed) {
  switch (speed) {
    case Speed::M05: return 0u - sar(v, 1);
    case Speed::P05: return sar(v, 1);
    case Speed::M1: return 0u - v;
    case Speed::P1: return v;
    case Speed::M125: return 0u - v - sar(v, 2);
    case Speed::P125: return v + sar(v, 2);
    case Speed::M15: return 0u - v - sar(v, 1);
    case Speed::P15: return v + sar(v, 1);
    case Speed::M2: return 0u - 2 * v;
    case Speed::P2: return 2 * v;
    case Speed::M3: return 0u - 3 * v;
    case Speed::P3: return 3 * v;
    case Speed::M35: return 0u - 3 * v - sar(v, 1);
    case Speed::P35: return 3 * v + sar(v, 1);
    case Speed::M4: return 0u - 4 * v;
    case Speed::P4: return 4 * v;
    case Speed::M5: return 0u - 5 * v;
    case Speed::P5: return 5 * v;
  }
  return 0;
}
inline void set_layer_speeds(Speed speed) {
  const uint32_t base = ds_read32(BASE_SPEEDS);
  for (uint32_t i = 0; i < LAYER_COUNT; ++i) {
    reg[EAX] = ds_read32(base + 4 * i);
    ds_write32(LAYER_VELOCITIES + 4 * i, scaled_speed(reg[EAX], speed));
  }
  set_low8(ECX, 0);
}

// The threshold walk: the routine of the first pair whose limit is at least
// m; the table ends at the first pair that names no layer-speed routine.
inline uint32_t threshold_routine(uint32_t table, uint32_t m, uint32_t fallback) {
  uint32_t last = fallback;
  for (uint32_t pair = table;; pair += 8) {
    const uint32_t routine = ds_read32(pair + 4);
    if (!is_speed_routine(routine)) return last;
    if (ds_read32(pair) >= m) return routine;
    last = routine;
  }
}

// process_create of a background process (id 2000h) after the current one.
inline void background_process(uint32_t entry) {
  reg[EDX] = entry;
  set_low16(EBX, BACKGROUND_ID);
}

// object_put_image_raw: the image whose pointer is at EAX, the object EDI
// not moved.
inline void put_image_raw() {
  const uint32_t object = reg[EDI];
  const uint32_t header = ds_read32(reg[EAX]);
  ds_write32(object + 0x1C, static_cast<uint32_t>(s16(ds_read16(object + 0x1C))));
  ds_write32(object + 0x20, ds_read32(header + 8));
  ds_write32(object + 0x24, ds_read32(header));
  ds_write32(object + 0x2C, header);
}

// The image-cycle passes of class_image_cycle_process: list head, class and
// image table. Read with at(): a pass past the three stops the program
// instead of reading past the host's table.
struct ClassPass {
  uint32_t list, object_class, table;
};
constexpr std::array<ClassPass, 3> CLASS_PASSES = {
    {{DISPLAY_LIST_C0, 4, 0x00500E4Au}, {LIST_B4, 3, 0x00500E2Au}, {LIST_B4, 2, 0x00500E0Au}}};

// The three chains of drifting_chains_process: image list, x, y.
struct DriftChain {
  uint32_t images, x, y;
};
constexpr DriftChain DRIFT_CHAINS[3] = {{0x00500DE6u, 16, 28}, {0x00500DF6u, 157, 28}, {0x00500DE6u, 311, 28}};

}  // namespace

TRANSLATED_UNIT(chunk_40477d, 0x0040477Du, 0x00405A7Du)

  // ==== The image cycle's last instructions (the loop begins in unit 2) ====
  case 0x0040477d:
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x00404784u);
  case 0x00404784:  // made-up resume point: woken, back to the loop in unit 2
    GOTO_ENTRY(IMAGE_CYCLE_LOOP);

  // ==== scene_setup_process_4276b4 ====
  case 0x00404789:
    reg[EDX] = PROCESS_4276B4;
    set_low16(EBX, BACKGROUND_ID);
    CALL_OUT(PROCESS_CREATE, 0x00404795u);
  case 0x00404795:  // made-up resume point
    GUEST_RET(0);

  // ==== scene_setup_parallax ====
  case 0x00404799:
    background_process(PARALLAX_BAND_PROCESS);
    CALL_OUT(PROCESS_CREATE, 0x004047A0u);
  case 0x004047a0:  // made-up resume point
    background_process(WRAPPING_CHAINS_PROCESS);
    CALL_OUT(PROCESS_CREATE, 0x004047A8u);
  case 0x004047a8:  // made-up resume point: the object rows when option 8 is set
    if (ds_read32(OPTION_8) == 0) GOTO_ENTRY(0x00404830u);
    ds_write32(DESCRIPTION_POINTER, ROW_HEAD_DESCRIPTION);
    CALL_OUT(OBJECT_CREATE_FROM_DESC_4002, 0x004047B0u);
  case 0x004047b0:  // made-up resume point
    reg[EAX] = reg[EDI];
    guest_push32(ROW_IMAGES);  // the image walk, on the stack
    if (reg[EDI] == 0) GOTO_ENTRY(0x004047C0u);
    CALL_ENTRY(INSERT_INTO_A8, 0x004047C0u);
  case 0x004047c0:  // made-up resume point: one object per image
    if (ds_read32(stack_read32(0)) == 0) {
      reg[ESP] += 4;
      GOTO_ENTRY(0x00404830u);
    }
    ds_write32(DESCRIPTION_POINTER, ROW_DESCRIPTION);
    CALL_OUT(OBJECT_CREATE_FROM_DESC_4002, 0x004047D0u);
  case 0x004047d0:  // made-up resume point
    if (reg[EDI] == 0) GOTO_ENTRY(0x00404800u);
    guest_push32(reg[EDI]);
    reg[EDX] = ROW_Y << 16;
    CALL_OUT(OBJECT_SET_XY, 0x004047E0u);
  case 0x004047e0:  // made-up resume point
    reg[EDI] = stack_read32(0);
    reg[EBX] = ds_read32(stack_read32(4));
    CALL_OUT(OBJECT_SET_IMAGE, 0x004047F0u);
  case 0x004047f0:  // made-up resume point
    reg[EDI] = guest_pop32();
    reg[EAX] = reg[EDI];
    CALL_ENTRY(INSERT_INTO_A8, 0x00404800u);
  case 0x00404800:  // made-up resume point: the next image
    stack_write32(0, stack_read32(0) + 4);
    GOTO_ENTRY(0x004047C0u);
  case 0x00404830:  // made-up resume point: the fly-by, when the scene and the settings allow it
    if (ds_read8(GAME_MODE) == 1) GUEST_RET(0);
    if (ds_read32(SETTINGS_FLAGS) & 0x40u) ds_write8(STAGE4_COUNTDOWN, 0);
    if (ds_read8(STAGE4_COUNTDOWN) != 0) GUEST_RET(0);
    background_process(FLY_BY_PROCESS);
    CALL_OUT(PROCESS_CREATE, 0x00404858u);
  case 0x00404858:  // made-up resume point
    GUEST_RET(0);

  // The tail that inserts the object EAX into the list at 005563A8h.
  case 0x0040485f:
    ds_write32(DISPLAY_LIST_SELECTOR, DISPLAY_LIST_A8);
    GOTO_ENTRY(DISPLAY_LIST_INSERT_SELECTED);

  // ==== fly_by_process: an object crosses the screen twice ====
  case 0x00404870:
    reg[EAX] = 32;
    CALL_OUT(PROCESS_SLEEP, 0x00404878u);
  case 0x00404878:  // made-up resume point
    ds_write32(DESCRIPTION_POINTER, FLY_BY_DESCRIPTION);
    CALL_OUT(OBJECT_CREATE_FROM_DESC_4002, 0x00404880u);
  case 0x00404880:  // made-up resume point
    if (reg[EDI] == 0) GOTO_ENTRY(PROCESS_EXIT);  // no free object: no fly-by
    reg[EAX] = 8;
    CALL_OUT(RANDOM_RANGE, 0x00404888u);
  case 0x00404888:  // made-up resume point: image r (1-8) of the table
    reg[EBX] = ds_read32(FLY_BY_IMAGES + 4 * (reg[EAX] - 1));
    CALL_OUT(OBJECT_SET_IMAGE, 0x00404890u);
  case 0x00404890:  // made-up resume point
    ds_write32(reg[EDI] + OBJ_X_VELOCITY, FLY_BY_VELOCITY);
    ds_write32(DISPLAY_LIST_SELECTOR, LIST_AC);
    reg[EAX] = reg[EDI];
    CALL_OUT(DISPLAY_LIST_INSERT_SELECTED, 0x00404898u);
  case 0x00404898:  // made-up resume point: two passes
    ds_write32(AUX_REG_58, 2);
    [[fallthrough]];
  case 0x004048a0:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x004048A8u);
  case 0x004048a8:  // made-up resume point
    if (s16(ds_read16(reg[EDI] + 0x12)) <= 318) GOTO_ENTRY(0x004048A0u);
    ds_write32(AUX_REG_58, ds_read32(AUX_REG_58) - 1);
    if (ds_read32(AUX_REG_58) == 0) GOTO_ENTRY(0x004048C8u);
    ds_write16(reg[EDI] + 0x12, 0xFFB0u);  // x = -80
    ds_write32(reg[EDI] + OBJ_X_VELOCITY, 0);
    reg[EAX] = FLY_BY_PAUSE;
    CALL_OUT(PROCESS_SLEEP, 0x004048C0u);
  case 0x004048c0:  // made-up resume point: after the pause
    ds_write32(reg[EDI] + OBJ_X_VELOCITY, FLY_BY_VELOCITY);
    GOTO_ENTRY(0x004048A0u);
  case 0x004048c8:  // made-up resume point: the object released
    reg[EAX] = reg[EDI];
    CALL_OUT(OBJECT_RELEASE_PALETTE, 0x004048D0u);
  case 0x004048d0:  // made-up resume point
    guest_push32(0x004048E0u);
    guest_push32(reg[ECX]);
    reg[EAX] = reg[EDI];
    reg[EDX] = LIST_AC;
    GOTO_ENTRY(DISPLAY_LIST_REMOVE);
  case 0x004048e0:  // made-up resume point
    GOTO_ENTRY(PROCESS_EXIT);

  // ==== parallax_band_process ====
  case 0x00404920:
    ds_write32(LIST_A_CLIP_ORIGIN,
               (2 * ds_read32(VIEW_BASE) - static_cast<uint32_t>(s16(ds_read16(SCROLL_Y))) + 126) << 16);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00404940u);
  case 0x00404940:  // made-up resume point
    GOTO_ENTRY(PARALLAX_BAND_PROCESS);

  // ==== wrapping_chains_process ====
  case 0x0040494a:
    ds_write32(AUX_REG_58, ds_read32(OBJECT_FREE_LIST));
    ds_write32(SCRIPT_REG, ds_read32(OBJECT_FREE_LIST));
    ds_write32(ENGINE_44, INSERT_INTO_B0);
    guest_push32(WRAP_CHAINS);
    [[fallthrough]];
  case 0x00404960: {  // made-up resume point: one chain per record
    const uint32_t record = stack_read32(0);
    if (ds_read32(record) == 0) {
      reg[ESP] += 4;
      GOTO_ENTRY(0x004049A0u);
    }
    ds_write32(ENGINE_48, ds_read32(record));
    ds_write32(ENGINE_50, static_cast<uint32_t>(s16(ds_read16(record + 4))));
    ds_write32(AUX_REG_5C, static_cast<uint32_t>(s16(ds_read16(record + 6))));
    CALL_ENTRY(BUILD_LAYER_CHAIN, 0x00404990u);
  }
  case 0x00404990:  // made-up resume point
    stack_write32(0, stack_read32(0) + 8);
    GOTO_ENTRY(0x00404960u);
  case 0x004049a0: {  // made-up resume point: the last chain ends the list; velocities
    const uint32_t last = ds_read32(SCRIPT_REG);
    if (last != 0) ds_write32(last + OBJ_NEXT_CHAIN, 0);
    uint32_t table = WRAP_VELOCITIES;
    for (uint32_t chain = ds_read32(AUX_REG_58); chain != 0; chain = ds_read32(chain + OBJ_NEXT_CHAIN)) {
      ds_write32(chain + OBJ_X_VELOCITY, static_cast<uint32_t>(s16(ds_read16(table))));
      table += 2;
    }
    GOTO_ENTRY(WRAP_STEP);
  }

  // ==== scene_setup_drifting_chains ====
  case 0x004049fb:
    background_process(DRIFTING_CHAINS_PROCESS);
    CALL_OUT(PROCESS_CREATE, 0x00404A08u);
  case 0x00404a08:  // made-up resume point
    background_process(CLASS_IMAGE_CYCLE_PROCESS);
    CALL_OUT(PROCESS_CREATE, 0x00404A10u);
  case 0x00404a10:  // made-up resume point
    GUEST_RET(0);

  // ==== drifting_chains_process ====
  case 0x00404a1a:
    ds_write32(AUX_REG_58, ds_read32(OBJECT_FREE_LIST));
    ds_write32(SCRIPT_REG, ds_read32(OBJECT_FREE_LIST));
    ds_write32(ENGINE_44, INSERT_INTO_A0);
    guest_push32(0);
    [[fallthrough]];
  case 0x00404a30: {  // made-up resume point: the three chains
    const uint32_t k = stack_read32(0);
    if (k == 3) {
      reg[ESP] += 4;
      GOTO_ENTRY(0x00404A60u);
    }
    ds_write32(ENGINE_48, DRIFT_CHAINS[k].images);
    ds_write32(ENGINE_50, DRIFT_CHAINS[k].x);
    ds_write32(AUX_REG_5C, DRIFT_CHAINS[k].y);
    CALL_ENTRY(BUILD_LAYER_CHAIN, 0x00404A50u);
  }
  case 0x00404a50:  // made-up resume point
    stack_write32(0, stack_read32(0) + 1);
    GOTO_ENTRY(0x00404A30u);
  case 0x00404a60: {  // made-up resume point: the chain list's end, the velocities
    const uint32_t last = ds_read32(SCRIPT_REG);
    if (last != 0) ds_write32(last + OBJ_NEXT_CHAIN, 0);
    for (uint32_t chain = ds_read32(AUX_REG_58); chain != 0; chain = ds_read32(chain + OBJ_NEXT_CHAIN))
      ds_write32(chain + OBJ_X_VELOCITY, DRIFT_VELOCITY);
    GOTO_ENTRY(WRAP_STEP);
  }

  // ==== The wrap loop: every 8 ticks, chains at x 320 or more move by -459 ====
  case 0x00404aff:
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x00404B08u);
  case 0x00404b08:  // made-up resume point
    ds_write32(SCRIPT_REG, ds_read32(AUX_REG_58));
    [[fallthrough]];
  case 0x00404b10:  // made-up resume point: the next chain
    reg[EDI] = ds_read32(SCRIPT_REG);
    if (reg[EDI] == 0) GOTO_ENTRY(WRAP_STEP);
    if (s16(ds_read16(reg[EDI] + 0x12)) < static_cast<int32_t>(WRAP_EDGE)) GOTO_ENTRY(0x00404B20u);
    reg[EAX] = WRAP_MOVE;
    reg[EBX] = 0;
    CALL_OUT(OBJECT_CHAIN_MOVE, 0x00404B20u);
  case 0x00404b20:  // made-up resume point
    ds_write32(SCRIPT_REG, ds_read32(ds_read32(SCRIPT_REG) + OBJ_NEXT_CHAIN));
    GOTO_ENTRY(0x00404B10u);

  // ==== build_layer_chain: the images at 00524B48h, anchor x 00524B50h, y aux_reg_5c ====
  case 0x00404b2d:
    CALL_OUT(OBJECT_CHAIN_CREATE, 0x00404B38u);
  case 0x00404b38:  // made-up resume point
    if (reg[EDI] == 0) GUEST_RET(0);  // no free object: no chain
    reg[EAX] = ds_read32(AUX_REG_5C);
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_Y, 0x00404B40u);
  case 0x00404b40:  // made-up resume point
    reg[EAX] = ds_read32(ENGINE_50);
    CALL_OUT(OBJECT_CHAIN_SET_ANCHOR_X, 0x00404B48u);
  case 0x00404b48:  // made-up resume point
    CALL_OUT(OBJECT_CHAIN_SET_FLAG_4000, 0x00404B50u);
  case 0x00404b50:  // made-up resume point
    CALL_OUT(ANIMATED_CHAIN_ADD, 0x00404B58u);
  case 0x00404b58: {  // made-up resume point: linked from the previous chain
    const uint32_t previous = ds_read32(SCRIPT_REG);
    if (previous != 0) ds_write32(previous + OBJ_NEXT_CHAIN, reg[EDI]);
    ds_write32(SCRIPT_REG, reg[EDI]);
    CALL_OUT(OBJECT_CHAIN_RIGHT, 0x00404B68u);
  }
  case 0x00404b68:  // made-up resume point: the chain's width, then each part's routine
    ds_write32(reg[EDI] + OBJ_CHAIN_WIDTH, abs32(static_cast<uint32_t>(s16(ds_read16(reg[EDI] + 0x12))) - reg[ECX]));
    reg[EBX] = ds_read32(ENGINE_44);
    GOTO_ENTRY(OBJECT_CHAIN_APPLY);

  // The per-part routines: the object EAX into the list at 005563A0h or 005563B0h.
  case 0x00404b9a:
    ds_write32(DISPLAY_LIST_SELECTOR, LIST_A0);
    GOTO_ENTRY(DISPLAY_LIST_INSERT_SELECTED);
  case 0x00404ba9:
    ds_write32(DISPLAY_LIST_SELECTOR, DISPLAY_LIST_B0);
    GOTO_ENTRY(DISPLAY_LIST_INSERT_SELECTED);

  // ==== class_image_cycle_process: every 4 ticks, three lists by class ====
  case 0x00404bb8:
    guest_push32(0);  // the pass
    guest_push32(0);  // the object
    [[fallthrough]];
  case 0x00404bc0: {  // made-up resume point: one pass
    const uint32_t pass = stack_read32(4);
    if (pass == 3) {
      reg[ESP] += 8;
      reg[EAX] = 4;
      CALL_OUT(PROCESS_SLEEP, 0x00404C80u);
    }
    ds_write16(reg[ESI] + PROCESS_FRAME_COUNT, CLASS_FRAMES);
    stack_write32(0, CLASS_PASSES.at(pass).list);
    [[fallthrough]];
  }
  case 0x00404bd0: {  // made-up resume point: the next object of the list
    const ClassPass& pass = CLASS_PASSES.at(stack_read32(4));
    uint32_t object = ds_read32(stack_read32(0) + OBJ_LINK);
    while (object != 0 && ds_read32(object + OBJ_CLASS) != pass.object_class) object = ds_read32(object + OBJ_LINK);
    if (object == 0) {
      stack_write32(4, stack_read32(4) + 1);
      GOTO_ENTRY(0x00404BC0u);
    }
    stack_write32(0, object);
    reg[EDI] = object;
    reg[EAX] = ds_read32(object + OBJ_FRAME);
    if (reg[EAX] != 0) GOTO_ENTRY(0x00404C40u);
    // First time: from the blank image, so that the anchor stays in place;
    // the count goes on from 0 (EAX) after it.
    ds_write32(object + 0x2C, BLANK_IMAGE);
    reg[EBX] = FIRST_CLASS_IMAGE;
    CALL_OUT(OBJECT_SET_IMAGE, 0x00404C40u);
  }
  case 0x00404c40: {  // made-up resume point: the object's next frame
    const ClassPass& pass = CLASS_PASSES.at(stack_read32(4));
    reg[EDI] = stack_read32(0);
    uint32_t next = reg[EAX] + 1;
    if (next > ds_read16(reg[ESI] + PROCESS_FRAME_COUNT)) next = 1;
    ds_write32(reg[EDI] + OBJ_FRAME, next);
    reg[EAX] = next;
    reg[EBX] = ds_read32(pass.table + 4 * (next - 1));
    CALL_OUT(OBJECT_SET_IMAGE, 0x00404BD0u);
  }
  case 0x00404c80:  // made-up resume point: woken
    GOTO_ENTRY(CLASS_IMAGE_CYCLE_PROCESS);

  // ==== scene_setup_image_cycle ====
  case 0x00404c9b:
    background_process(LIST_IMAGE_CYCLE_PROCESS);
    CALL_OUT(PROCESS_CREATE, 0x00404CA5u);
  case 0x00404ca5:  // made-up resume point
    GUEST_RET(0);

  // ==== list_image_cycle_process: every 8 ticks, frames 1-6 on two lists ====
  case 0x00404cab:
    ds_write32(AUX_REG_5C, LIST_CYCLE_TABLE);
    ds_write32(AUX_REG_58, LIST_CYCLE_OTHER);
    [[fallthrough]];
  case 0x00404cc0: {  // made-up resume point: the cycle
    for (uint32_t list : {LIST_AC, DISPLAY_LIST_A8}) {
      for (uint32_t object = ds_read32(list); object != 0; object = ds_read32(object + OBJ_LINK)) {
        uint32_t frame = ds_read32(object + OBJ_FRAME) + 1;
        if (frame > LIST_CYCLE_FRAMES) frame = 1;
        ds_write32(object + OBJ_FRAME, frame);
        reg[EDI] = object;
        reg[EAX] = ds_read32(AUX_REG_5C) + 4 * (frame - 1);
        put_image_raw();
      }
    }
    reg[EAX] = 8;
    CALL_OUT(PROCESS_SLEEP, 0x00404D00u);
  }
  case 0x00404d00:  // made-up resume point: woken
    GOTO_ENTRY(0x00404CC0u);

  // ==== object_put_image_raw: EAX = address of an ImageHeader pointer, EDI = object ====
  case 0x00404d13:
    put_image_raw();
    GUEST_RET(0);

  // ==== start_scene: EAX = SceneDescriptor; EDI, ESI, ECX preserved ====
  case 0x00404d2d:
    guest_push32(reg[EDI]);
    guest_push32(reg[ESI]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EAX]);
    reg[EAX] = ds_read32(reg[EAX]);
    CALL_OUT(RESOLVE_BANK_ADDRESS, 0x00404D40u);
  case 0x00404d40:  // made-up resume point: the shown frame kept in the draw buffer
    reg[ESI] = ds_read32(SHOWN_BUFFER_PTR);
    reg[EDI] = ds_read32(DRAW_BUFFER_PTR);
    CALL_OUT(COPY_SCREEN_320X200, 0x00404D48u);
  case 0x00404d48:  // made-up resume point: and on the screen
    reg[ESI] = ds_read32(SHOWN_BUFFER_PTR);
    reg[EDI] = VGA_WINDOW;
    CALL_OUT(COPY_SCREEN_320X200, 0x00404D50u);
  case 0x00404d50: {  // made-up resume point: the scene's values
    const uint32_t scene = stack_read32(0);
    ds_write16(BACKDROP_COLOUR, ds_read16(scene + 4));
    ds_write32(FLOOR_LINE, static_cast<uint32_t>(s16(ds_read16(scene + 6))));
    ds_write32(VIEW_BASE, static_cast<uint32_t>(s16(ds_read16(scene + 8))));
    ds_write16(SCROLL_Y, ds_read16(scene + 8));
    reg[EAX] = static_cast<uint32_t>(ds_read16(scene + 0x0A)) << 16;
    CALL_OUT(FILL_TABLE_556374, 0x00404D60u);
  }
  case 0x00404d60: {  // made-up resume point: the limits, then the scene's set-up
    const uint32_t scene = stack_read32(0);
    ds_write32(SCREEN_LEFT_X, static_cast<uint32_t>(s16(ds_read16(scene + 0x0C))));
    ds_write32(SCREEN_RIGHT_BASE_X, static_cast<uint32_t>(s16(ds_read16(scene + 0x0E))));
    // The set-up runs in the caller's process: its process_create links
    // after ESI, which the screen copies have moved on.
    reg[ESI] = stack_read32(8);
    CALL_ENTRY(ds_read32(scene + 0x10), 0x00404D70u);
  }
  case 0x00404d70: {  // made-up resume point: speeds and the entry pointers
    const uint32_t scene = stack_read32(0);
    ds_write32(BASE_SPEEDS, ds_read32(scene + 0x14));
    uint32_t table = ds_read32(scene + 0x18);
    uint32_t entry = scene + 0x1C;
    for (;;) {
      const uint32_t value = ds_read32(entry);
      if (value == 0xFFFFFFFFu) break;
      if (value == 1) {
        ds_write32(table, 1);
        entry += 4;
      } else {
        ds_write32(table, entry);
        entry += 8;
      }
      table += 4;
    }
    reg[EAX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDI] = guest_pop32();
    GUEST_RET(0);
  }

  // ==== camera_process: aux_reg_5c = 0, 4 ticks, then camera_loop ====
  case 0x00404dd6:
    ds_write32(AUX_REG_5C, 0);
    reg[EAX] = 4;
    CALL_OUT(PROCESS_SLEEP, 0x00404DEAu);

  // ==== camera_loop: one camera step per tick ====
  case 0x00404dea:
    CALL_ENTRY(CLEAR_LAYER_STATE, CAMERA_STEP);
  case 0x00404df0:  // made-up resume point: the camera step
    reg[EDI] = ds_read32(PLAYER2_RECORD + PLAYER_OBJECT);
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00404E00u);
  case 0x00404e00:  // made-up resume point: player 2's anchor kept
    guest_push32(reg[ECX]);
    ds_write32(ENGINE_50, reg[EDX]);
    reg[EDI] = ds_read32(PLAYER1_RECORD + PLAYER_OBJECT);
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00404E08u);
  case 0x00404e08: {  // made-up resume point: the horizontal decision
    ds_write32(ENGINE_4C, reg[EDX]);
    const uint32_t x2 = guest_pop32(), x1 = reg[ECX];
    const uint32_t lo = x1 < x2 ? x1 : x2, hi = x1 < x2 ? x2 : x1;
    const uint32_t d = hi - lo;
    const int32_t sx = scroll_x();
    int direction = 0;  // -1 left, 1 right, 0 stop
    if (d <= 80) {
      // Positions are 32-bit guest values: the difference wraps around.
      const int32_t centre_off = static_cast<int32_t>(lo + d / 2 - static_cast<uint32_t>(sx + 159));
      if (centre_off > 60 || centre_off < -60)
        direction = static_cast<int32_t>(lo) < sx + 159 ? -1 : 1;
    } else if (static_cast<int32_t>(lo) < sx + 32) {
      direction = -1;
    } else if (static_cast<int32_t>(hi) > sx + 287) {
      direction = 1;
    }
    if (direction < 0 && static_cast<int32_t>(ds_read32(SCREEN_LEFT_X)) >= sx) direction = 0;
    if (direction > 0 && sx >= static_cast<int32_t>(ds_read32(SCREEN_RIGHT_BASE_X))) direction = 0;
    if (direction == 0) CALL_ENTRY(CLEAR_LAYER_STATE, 0x00404E80u);
    const uint32_t v1 = abs32(ds_read32(PLAYER1_RECORD + PLAYER_WALK));
    const uint32_t v2 = abs32(ds_read32(PLAYER2_RECORD + PLAYER_WALK));
    const uint32_t m = v1 > v2 ? v1 : v2;
    const uint32_t fallback = direction < 0 ? LAYER_SPEED_M125 : LAYER_SPEED_P125;
    const uint32_t routine =
        m == 0 ? fallback : threshold_routine(direction < 0 ? THRESHOLDS_LEFT : THRESHOLDS_RIGHT, m, fallback);
    CALL_ENTRY(routine, 0x00404E80u);
  }
  case 0x00404e80:  // made-up resume point: the vertical follow, or the vertical step
    if (ds_read32(AUX_REG_5C) != 0) GOTO_ENTRY(0x00404F00u);
    {
      const int32_t base = static_cast<int32_t>(ds_read32(VIEW_BASE));
      const int32_t ys = s16(ds_read16(SCROLL_Y));
      const int32_t y1 = static_cast<int32_t>(ds_read32(ENGINE_4C));
      const int32_t y2 = static_cast<int32_t>(ds_read32(ENGINE_50));
      if (y1 > ys + 31 && y2 > ys + 31) {
        if (ys < base) {
          ds_write32(LAYER_VELOCITY_FIRST, VERTICAL_STEP);
        } else {
          ds_write32(LAYER_VELOCITY_FIRST, 0);
          ds_write32(SCROLL_Y_POSITION, static_cast<uint32_t>(base) << 16);
        }
      } else if (const uint32_t raised = static_cast<uint32_t>(base) - 12; static_cast<int32_t>(raised) >= ys) {
        ds_write32(LAYER_VELOCITY_FIRST, 0);
        ds_write32(SCROLL_Y_POSITION, raised << 16);
      } else {
        ds_write32(LAYER_VELOCITY_FIRST, 0u - VERTICAL_STEP);
      }
    }
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00404EF0u);
  case 0x00404ef0:  // made-up resume point: the next tick
    GOTO_ENTRY(CAMERA_STEP);
  case 0x00404f00:  // made-up resume point: the vertical follow, each tick
    if (static_cast<int32_t>(ds_read32(SCROLL_Y_POSITION)) > static_cast<int32_t>(FOLLOW_END)) {
      ds_write32(LAYER_VELOCITY_FIRST, 0);
      ds_write32(SCROLL_Y_POSITION, FOLLOW_REST);
      GOTO_ENTRY(PROCESS_EXIT);
    }
    ds_write32(LAYER_VELOCITY_FIRST, ds_read32(ds_read32(reg[ESI] + PROCESS_OBJECT) + OBJ_Y_VELOCITY));
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00404F00u);

  // ==== scroll_to_object: EDI = object ====
  case 0x00404f52:
    ds_write32(LAYER_VELOCITY_FIRST, 0);
    CALL_ENTRY(CLEAR_LAYER_STATE, 0x00404F60u);
  case 0x00404f60:  // made-up resume point
    ds_write16(SCROLL_Y, 20);
    CALL_ENTRY(DISTANCE_FROM_VIEW_LEFT, 0x00404F68u);
  case 0x00404f68:  // made-up resume point
    guest_push32(reg[EAX]);
    CALL_ENTRY(DISTANCE_FROM_VIEW_RIGHT, 0x00404F70u);
  case 0x00404f70: {  // made-up resume point: the nearer side
    const uint32_t a = guest_pop32();
    if (reg[EAX] >= a) CALL_ENTRY(LAYER_SPEED_M125, 0x00404F80u);
    CALL_ENTRY(LAYER_SPEED_P125, 0x00404FB0u);
  }
  case 0x00404f80: {  // made-up resume point: scrolling left, each tick
    const int32_t sx = scroll_x();
    if (!(static_cast<int32_t>(ds_read32(SCREEN_LEFT_X)) < sx && sx < static_cast<int32_t>(ds_read32(SCREEN_RIGHT_BASE_X))))
      GOTO_ENTRY(0x00404FE0u);
    CALL_ENTRY(DISTANCE_FROM_VIEW_LEFT, 0x00404F90u);
  }
  case 0x00404f90:  // made-up resume point
    if (reg[EAX] > 150) GOTO_ENTRY(0x00404FE0u);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00404F80u);
  case 0x00404fb0: {  // made-up resume point: scrolling right, each tick
    const int32_t sx = scroll_x();
    if (!(static_cast<int32_t>(ds_read32(SCREEN_LEFT_X)) < sx && sx < static_cast<int32_t>(ds_read32(SCREEN_RIGHT_BASE_X))))
      GOTO_ENTRY(0x00404FE0u);
    CALL_ENTRY(DISTANCE_FROM_VIEW_LEFT, 0x00404FC0u);
  }
  case 0x00404fc0:  // made-up resume point
    if (reg[EAX] <= 151) GOTO_ENTRY(0x00404FE0u);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00404FB0u);
  case 0x00404fe0:  // made-up resume point: stopped, the process ends
    CALL_ENTRY(CLEAR_LAYER_STATE, 0x00404FE8u);
  case 0x00404fe8:  // made-up resume point
    GOTO_ENTRY(PROCESS_EXIT);

  // ==== scroll_right_to_fighter ====
  case 0x00404ff1:
    CALL_ENTRY(PICK_TRACKED_FIGHTER, 0x00404FF8u);
  case 0x00404ff8:  // made-up resume point
    CALL_ENTRY(DISTANCE_FROM_VIEW_LEFT, 0x00405000u);
  case 0x00405000:  // made-up resume point
    if (reg[EAX] < 76 || scroll_x() >= static_cast<int32_t>(ds_read32(SCREEN_RIGHT_BASE_X))) GOTO_ENTRY(0x00405020u);
    CALL_ENTRY(LAYER_SPEED_P125, 0x00405008u);
  case 0x00405008:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00405010u);
  case 0x00405010:  // made-up resume point
    CALL_ENTRY(DISTANCE_FROM_VIEW_LEFT, 0x00405018u);
  case 0x00405018:  // made-up resume point
    if (reg[EAX] > 76) GOTO_ENTRY(0x00405008u);
    [[fallthrough]];
  case 0x00405020:  // made-up resume point: stopped, 64 ticks, then the camera
    CALL_ENTRY(CLEAR_LAYER_STATE, 0x00405024u);
  case 0x00405024:  // made-up resume point
    reg[EAX] = 64;
    CALL_OUT(PROCESS_SLEEP, 0x0040502Cu);
  case 0x0040502c:  // made-up resume point
    GOTO_ENTRY(CAMERA_STEP);

  // ==== scroll_left_to_fighter ====
  case 0x00405032:
    CALL_ENTRY(PICK_TRACKED_FIGHTER, 0x00405038u);
  case 0x00405038:  // made-up resume point
    CALL_ENTRY(DISTANCE_FROM_VIEW_RIGHT, 0x00405040u);
  case 0x00405040:  // made-up resume point
    if (reg[EAX] < 76 || static_cast<int32_t>(ds_read32(SCREEN_LEFT_X)) >= scroll_x()) GOTO_ENTRY(0x00405060u);
    CALL_ENTRY(LAYER_SPEED_M125, 0x00405048u);
  case 0x00405048:  // made-up resume point: one tick
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00405050u);
  case 0x00405050:  // made-up resume point
    CALL_ENTRY(DISTANCE_FROM_VIEW_RIGHT, 0x00405058u);
  case 0x00405058:  // made-up resume point
    if (reg[EAX] > 76) GOTO_ENTRY(0x00405048u);
    [[fallthrough]];
  case 0x00405060:  // made-up resume point: stopped, 64 ticks, then the camera
    CALL_ENTRY(CLEAR_LAYER_STATE, 0x00405064u);
  case 0x00405064:  // made-up resume point
    reg[EAX] = 64;
    CALL_OUT(PROCESS_SLEEP, 0x00405068u);
  case 0x00405068:  // made-up resume point
    GOTO_ENTRY(CAMERA_STEP);

  // ==== distance_from_view_left: EAX = abs(scroll_x - anchor x of EDI) ====
  case 0x0040506b:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00405078u);
  case 0x00405078:  // made-up resume point
    reg[EAX] = abs32(static_cast<uint32_t>(scroll_x()) - reg[ECX]);
    GUEST_RET(0);

  // ==== distance_from_view_right: EAX = abs(scroll_x - anchor x + 319) ====
  case 0x0040507e:
    CALL_OUT(OBJECT_ANCHOR_XY, 0x00405090u);
  case 0x00405090:  // made-up resume point
    reg[EAX] = abs32(static_cast<uint32_t>(scroll_x()) - reg[ECX] + 319);
    GUEST_RET(0);

  // ==== pick_tracked_fighter: EDI = player 1's object, or player 2's ====
  case 0x004050aa:
    reg[EDI] = ds_read32(PLAYER1_RECORD + PLAYER_OBJECT);
    if (ds_read32(PLAYER1_RECORD + PLAYER_KIND) == 7) reg[EDI] = ds_read32(PLAYER2_RECORD + PLAYER_OBJECT);
    GUEST_RET(0);

  // ==== camera_after_pause ====
  case 0x004050fa:
    CALL_ENTRY(CLEAR_LAYER_STATE, 0x00405100u);
  case 0x00405100:  // made-up resume point
    reg[EAX] = 64;
    CALL_OUT(PROCESS_SLEEP, 0x00405108u);
  case 0x00405108:  // made-up resume point
    GOTO_ENTRY(CAMERA_PROCESS);

  // ==== camera_after_object ====
  case 0x00405118:
    CALL_ENTRY(CLEAR_LAYER_STATE, 0x00405120u);
  case 0x00405120:  // made-up resume point: while the object's word +40h is 109h
    if (ds_read16(ds_read32(AUX_REG_58) + OBJ_OBJECT_40) != 0x109u) GOTO_ENTRY(CAMERA_PROCESS);
    reg[EAX] = 1;
    CALL_OUT(PROCESS_SLEEP, 0x00405120u);

  // ==== The layer-speed routines ====
  case 0x00405144: set_layer_speeds(Speed::M05); GUEST_RET(0);
  case 0x00405166: set_layer_speeds(Speed::P05); GUEST_RET(0);
  case 0x00405186: set_layer_speeds(Speed::M1); GUEST_RET(0);
  case 0x004051a6: set_layer_speeds(Speed::P1); GUEST_RET(0);
  case 0x004051bf: set_layer_speeds(Speed::M125); GUEST_RET(0);
  case 0x004051e6: set_layer_speeds(Speed::P125); GUEST_RET(0);
  case 0x0040520b: set_layer_speeds(Speed::M15); GUEST_RET(0);
  case 0x00405231: set_layer_speeds(Speed::P15); GUEST_RET(0);
  case 0x00405255: set_layer_speeds(Speed::M2); GUEST_RET(0);
  case 0x00405277: set_layer_speeds(Speed::P2); GUEST_RET(0);
  case 0x00405297: set_layer_speeds(Speed::M3); GUEST_RET(0);
  case 0x004052ba: set_layer_speeds(Speed::P3); GUEST_RET(0);
  case 0x004052db: set_layer_speeds(Speed::M35); GUEST_RET(0);
  case 0x00405306: set_layer_speeds(Speed::P35); GUEST_RET(0);
  case 0x0040532f: set_layer_speeds(Speed::M4); GUEST_RET(0);
  case 0x00405352: set_layer_speeds(Speed::P4); GUEST_RET(0);
  case 0x00405373: set_layer_speeds(Speed::M5); GUEST_RET(0);
  case 0x00405396: set_layer_speeds(Speed::P5); GUEST_RET(0);

  // ==== clear_layer_state: the nine layer velocities 0, EAX = 0 ====
  case 0x004053b7:
    reg[EAX] = 0;
    for (uint32_t i = 0; i < LAYER_COUNT; ++i) ds_write32(LAYER_VELOCITIES + 4 * i, 0);
    GUEST_RET(0);

  // ==== validate_settings: EAX = 1 when the defaults were rebuilt ====
  case 0x004053e8: {
    guest_pushad();
    const uint32_t sum = settings_sum();
    guest_sub(sum, ds_read16(SETTINGS_CHECKSUM), 2);
    if (sum == ds_read16(SETTINGS_CHECKSUM)) {
      guest_popad();
      reg[EAX] = guest_logic(0, 4);
      GUEST_RET(0);
    }
    for (uint32_t i = 0; i < COUNTER_BYTES; i += 4) ds_write32(COUNTERS + i, 0);
    for (uint32_t i = 0; i < OPTION_BYTES; i += 4) ds_write32(OPTION_BASE + i, ds_read32(DEFAULT_OPTIONS + i));
    ds_write32(SETTINGS_FLAGS, 7);
    ds_write32(OPTION_8, 0);
    CALL_OUT(DPMI_CPU_IS_486, 0x00405440u);
  }
  case 0x00405440:  // made-up resume point
    if (guest_logic(reg[EAX] & 0xFFu, 1) != 0) ds_write32(OPTION_8, 1);
    CALL_OUT(LOAD_SETUP_TABLE, 0x00405450u);
  case 0x00405450:  // made-up resume point
    guest_popad();
    reg[EAX] = 1;
    GUEST_RET(0);

  // ==== update_settings_checksum ====
  case 0x0040545b:
    ds_write16(SETTINGS_CHECKSUM, settings_sum());
    GUEST_RET(0);

  // ==== read_option: EAX = option number; EAX = its dword ====
  case 0x0040547e:
    guest_push32(reg[EAX]);
    CALL_ENTRY(VALIDATE_SETTINGS, 0x00405486u);
  case 0x00405486:  // made-up resume point
    reg[EAX] = guest_pop32();
    reg[EAX] = guest_logic(area_read(OPTION_BASE, OPTION_LAST, reg[EAX]), 4);
    GUEST_RET(0);

  // ==== read_counter: EAX = counter number; EBX = its dword ====
  case 0x0040548f:
    guest_push32(reg[EAX]);
    CALL_ENTRY(VALIDATE_SETTINGS, 0x00405497u);
  case 0x00405497:  // made-up resume point
    reg[EAX] = guest_pop32();
    reg[EBX] = guest_logic(area_read(COUNTERS, COUNTER_LAST, reg[EAX]), 4);
    GUEST_RET(0);

  // ==== add_to_counter: EAX = counter number, EBX = amount ====
  case 0x004054a0:
    guest_push32(reg[EAX]);
    CALL_ENTRY(VALIDATE_SETTINGS, 0x004054A6u);
  case 0x004054a6:  // made-up resume point
    reg[EAX] = guest_pop32();
    if (reg[EAX] <= COUNTER_LAST) {
      const uint32_t address = COUNTERS + 4 * reg[EAX];
      ds_write32(address, guest_add(ds_read32(address), reg[EBX], 4));
    }
    CALL_ENTRY(UPDATE_SETTINGS_CHECKSUM, 0x004054AEu);
  case 0x004054ae:  // made-up resume point
    GUEST_RET(0);

  // ==== increment_counter: EAX = counter number ====
  case 0x004054b4:
    guest_push32(reg[EBX]);
    reg[EBX] = 1;
    CALL_ENTRY(ADD_TO_COUNTER, 0x004054BBu);
  case 0x004054bb:  // made-up resume point
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ==== clear_counter: EAX = counter number ====
  case 0x004054c1:
    guest_push32(reg[EAX]);
    CALL_ENTRY(VALIDATE_SETTINGS, 0x004054C7u);
  case 0x004054c7:  // made-up resume point
    reg[EAX] = guest_pop32();
    if (reg[EAX] <= COUNTER_LAST) ds_write32(COUNTERS + 4 * reg[EAX], 0);
    CALL_ENTRY(UPDATE_SETTINGS_CHECKSUM, 0x004054D0u);
  case 0x004054d0:  // made-up resume point
    GUEST_RET(0);

  // ==== load_settings: EAX = 1 when the defaults were rebuilt ====
  case 0x004054d9:
    guest_pushad();
    reg[EAX] = SETTINGS_FILE_RECORD;
    reg[EBX] = 0;
    reg[ECX] = 0;
    reg[EDX] = 0;  // DL = 0: a missing file or a short read passes
    CALL_OUT(LOAD_FILE_RECORD, 0x004054EAu);
  case 0x004054ea:  // made-up resume point
    CALL_ENTRY(VALIDATE_SETTINGS, 0x004054F2u);
  case 0x004054f2:  // made-up resume point
    stack_write32(pushad_slot(EAX), reg[EAX]);
    guest_popad();
    GUEST_RET(0);

  // ==== save_settings ====
  case 0x004054fe:
    guest_pushad();
    CALL_ENTRY(VALIDATE_SETTINGS, 0x00405505u);
  case 0x00405505:  // made-up resume point
    reg[EAX] = SETTINGS_FILE_RECORD;
    CALL_OUT(SAVE_FILE_RECORD, 0x0040550Au);
  case 0x0040550a:  // made-up resume point; the result is not used
    guest_popad();
    GUEST_RET(0);

  // ==== call_on_ebp_stack: EDI = text, EBX = routine (EBP-stack routine) ====
  case 0x00405510:
    CALL_OUT(EXPAND_TEXT, 0x00405515u);
  case 0x00405515:  // made-up resume point
    ebp_push(reg[EBX]);
    ebp_push(reg[ECX]);
    EBP_CALL(reg[EBX], 0x0040552Du);
  case 0x0040552d:  // the routine's EBP-stack return
    reg[EDI] = ebp_pop();
    reg[EBX] = ebp_pop();
    EBP_RET();

  // ==== Print entries: EDI = expanded text, EAX = delay (EBP-stack routines) ====
  case 0x0040553f:  // print_text
    print_mode(0x0008u, 0);
    GOTO_ENTRY(TEXT_BODY);
  case 0x00405558:  // print_text_objects_centred
    print_mode(0x0008u, 0x10001u);
    GOTO_ENTRY(TEXT_BODY);
  case 0x00405571:  // print_text_objects_centred_4008
    print_mode(0x4008u, 0x10001u);
    GOTO_ENTRY(TEXT_BODY);
  case 0x0040558a:  // print_text_shadowed
    print_mode(0x0008u, 0x8000u);
    GOTO_ENTRY(TEXT_BODY);
  case 0x004055a3:  // print_text_objects_shadowed
    print_mode(0x4008u, 0x18000u);
    GOTO_ENTRY(TEXT_BODY);
  case 0x004055b9:  // print_text_objects_shadowed_right
    print_mode(0x4008u, 0x18002u);
    GOTO_ENTRY(TEXT_BODY);
  case 0x004055cf:  // print_text_objects_shadowed_centred
    print_mode(0x4008u, 0x18001u);
    GOTO_ENTRY(TEXT_BODY);
  case 0x004055e5:  // print_text_objects_shadowed_centred_8
    print_mode(0x0008u, 0x18001u);
    GOTO_ENTRY(TEXT_BODY);
  case 0x004055fb:  // print_text_shadowed_centred
    print_mode(0x0008u, 0x8001u);
    GOTO_ENTRY(TEXT_BODY);
  case 0x00405611:  // print_text_shadowed_right
    print_mode(0x0008u, 0x8002u);
    GOTO_ENTRY(TEXT_BODY);

  // ==== print_text_keep_mode: the common body ====
  case 0x00405627:
    ds_write8(SHADOW_FLAG, (ds_read32(MODE) & MODE_SHADOW) ? 1 : 0);
    ds_write8(CHAR_MARKER_FLAG, 0);
    CALL_OUT(LOAD_FONT_METRICS, 0x00405640u);
  case 0x00405640:  // made-up resume point
    reg[ECX] = ds_read32(PEN);  // the line start before alignment
    CALL_OUT(ALIGN_TEXT_LINE, 0x00405648u);
  case 0x00405648: {  // made-up resume point: the loop over the text
    ds_write32(MARKER_PASS, 0);
    const uint32_t b = ds_read8(reg[EDI]);
    reg[EDI] += 1;
    if (b == 0) {
      const uint32_t colour = ds_read32(COLOUR);
      ds_write32(METRICS, colour >> 16);
      reg[EDX] = colour;
      EBP_RET();
    }
    if (b > 0x20 && b < 0x80) {
      reg[EBX] = b;
      CALL_ENTRY(0x00405700u, 0x00405660u);
    }
    if (b == 0x20) {
      const uint32_t before = ds_read32(PEN);
      const uint32_t spacing = ds_read32(SPACING);
      uint32_t pen = add_xy(before, ds_read16(METRICS), 0);
      pen = add_xy(pen, spacing & 0xFFFFu, spacing >> 16);
      ds_write32(PEN, pen);
      if (ds_read8(CHAR_MARKER_FLAG) != 1) GOTO_ENTRY(0x00405648u);
      // The space is shown as the marker at the place of an 'A'.
      ds_write32(SAVED_PEN, pen);
      ds_write32(PEN, before);
      ds_write32(MARKER_PASS, 1);
      reg[EBX] = 'A';
      CALL_ENTRY(0x00405700u, 0x00405660u);
    }
    // Control codes (below 20h, or 80h and above); others are ignored.
    switch (b) {
      case 0x01:
        reg[EAX] = ds_read16(reg[EDI]);
        reg[EDI] += 2;
        break;
      case 0x02:
        ds_write16(COLOUR + 2, ds_read16(reg[EDI]));
        reg[EDI] += 2;
        break;
      case 0x03:
        ds_write32(DRAW_FLAGS, ds_read16(reg[EDI]));
        reg[EDI] += 2;
        break;
      case 0x04:
        ds_write32(FONT, ds_read32(reg[EDI]));
        reg[EDI] += 4;
        CALL_OUT(LOAD_FONT_METRICS, 0x00405650u);
      case 0x05:
        ds_write32(PEN, ds_read32(reg[EDI]));
        reg[EDI] += 4;
        break;
      case 0x06:
        ds_write32(SPACING, ds_read32(reg[EDI]));
        reg[EDI] += 4;
        break;
      case 0x07: {
        const uint32_t move = ds_read32(reg[EDI]);
        reg[EDI] += 4;
        ds_write32(PEN, add_xy(ds_read32(PEN), move & 0xFFFFu, move >> 16));
        break;
      }
      case 0x08:
        guest_push32(reg[EAX]);
        reg[EAX] = ds_read32(reg[EDI]);
        reg[EDI] += 4;
        CALL_OUT(PALETTE_ACQUIRE, 0x00405658u);
      case 0x0A:
        ds_write8(CHAR_MARKER_FLAG, 1);
        break;
      case 0x0B:
        ds_write8(CHAR_MARKER_FLAG, 0);
        break;
      case 0x0D: {  // new line below the unaligned line start
        const uint32_t pen = add_xy(reg[ECX], 0, ds_read32(METRICS) >> 16);
        ds_write32(PEN, pen);
        reg[ECX] = pen;
        CALL_OUT(ALIGN_TEXT_LINE, 0x00405650u);
      }
      default:
        break;
    }
    GOTO_ENTRY(0x00405648u);
  }
  case 0x00405650:  // made-up resume point
    GOTO_ENTRY(0x00405648u);
  case 0x00405658:  // made-up resume point: the palette's slot is the text's
    ds_write16(COLOUR, reg[EAX]);
    reg[EAX] = guest_pop32();
    GOTO_ENTRY(0x00405648u);
  case 0x00405660:  // made-up resume point: after a glyph, the delay
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00405648u);
    ebp_push(reg[EAX]);
    ebp_push(reg[ECX]);
    ebp_push(ds_read32(DRAW_FLAGS));
    ebp_push(ds_read32(COLOUR));
    ebp_push(ds_read32(METRICS));
    ebp_push(ds_read32(MODE));
    CALL_OUT(PROCESS_SLEEP, 0x00405670u);
  case 0x00405670:  // made-up resume point: woken after the delay
    ds_write32(MODE, ebp_pop());
    ds_write32(METRICS, ebp_pop());
    ds_write32(COLOUR, ebp_pop());
    ds_write32(DRAW_FLAGS, ebp_pop());
    reg[ECX] = ebp_pop();
    reg[EAX] = ebp_pop();
    GOTO_ENTRY(0x00405648u);

  // ==== One glyph (made-up entry): EBX = character ====
  case 0x00405700: {
    guest_push32(reg[EDI]);
    guest_push32(reg[EAX]);
    guest_push32(ds_read32(SIZE_TEMP));
    guest_push32(reg[ECX]);
    guest_push32(ds_read32(DRAW_FLAGS));
    guest_push32(ds_read32(METRICS));
    guest_push32(ds_read32(SPACING));
    guest_push32(ds_read32(MODE));
    const uint32_t image = ds_read32(ds_read32(FONT) + 4 * (reg[EBX] - 33));
    reg[ESP] -= FRAME_SLOTS;
    set_frame(FRAME_IMAGE, image);
    set_frame(FRAME_GLYPH, 0);
    set_frame(FRAME_MARKER, 0);
    set_frame(FRAME_TOP_LEFT, 0);
    reg[EBX] = image;
    reg[EAX] = ds_read32(image);
    reg[ECX] = ds_read32(image + 8);
    set_low8(EDX, ds_read32(DRAW_FLAGS));
    CALL_OUT(IMAGE_ANCHOR_OFFSET, 0x00405720u);
  }
  case 0x00405720:  // made-up resume point
    ds_write32(SIZE_TEMP, ds_read32(frame(FRAME_IMAGE)));
    if ((ds_read32(MODE) & MODE_OBJECTS) == 0) GOTO_ENTRY(0x00405800u);
    CALL_OUT(OBJECT_ALLOC, 0x00405730u);
  case 0x00405730: {  // made-up resume point: the glyph object
    if (reg[EAX] == 0) GOTO_ENTRY(0x00405900u);  // none free: the pen only advances
    const uint32_t object = reg[EAX];
    const uint32_t image = frame(FRAME_IMAGE);
    const uint32_t pen = ds_read32(PEN);
    set_frame(FRAME_GLYPH, object);
    for (uint32_t offset = 0x08; offset <= 0x14; offset += 4) ds_write32(object + offset, 0);
    ds_write16(object + OBJ_X, pen);
    ds_write16(object + OBJ_Y, (pen >> 16) - (ds_read32(ANCHOR_Y) >> 16));
    ds_write32(object + OBJ_PRIORITY, 1);
    ds_write16(object + OBJ_FLAGS, ds_read32(DRAW_FLAGS));
    ds_write32(object + OBJ_PIXELS, ds_read32(image + 8));
    ds_write32(object + OBJ_SIZE, ds_read32(image));
    ds_write32(object + OBJ_SLOT, ds_read32(COLOUR));  // slot and colour offset
    ds_write32(object + OBJ_IMAGE, image);
    ds_write16(object + OBJ_TAG, GLYPH_TAG);
    if (ds_read32(MARKER_PASS) != 0) GOTO_ENTRY(0x00405740u);
    CALL_OUT(DISPLAY_LIST_INSERT_C, 0x00405740u);
  }
  case 0x00405740:  // made-up resume point: the marker object
    if (ds_read8(CHAR_MARKER_FLAG) == 0 || ds_read32(FONT) != FONT_SMALL) GOTO_ENTRY(0x00405770u);
    CALL_OUT(OBJECT_ALLOC, 0x00405748u);
  case 0x00405748:  // made-up resume point
    if (reg[EAX] == 0) GOTO_ENTRY(0x00405770u);
    set_frame(FRAME_MARKER, reg[EAX]);
    reg[EDI] = frame(FRAME_GLYPH);
    CALL_OUT(OBJECT_COPY_BODY, 0x00405750u);
  case 0x00405750:  // made-up resume point
    reg[EDI] = frame(FRAME_MARKER);
    reg[EBX] = MARKER_IMAGE;
    reg[EDX] = 0x0C;
    CALL_OUT(OBJECT_SET_IMAGE_FLAGS, 0x00405758u);
  case 0x00405758:  // made-up resume point
    reg[EDI] = frame(FRAME_MARKER);
    ds_write16(reg[EDI] + OBJ_X, ds_read16(reg[EDI] + OBJ_X) - 1);
    if (ds_read32(MARKER_PASS) != 0) GOTO_ENTRY(0x00405770u);
    reg[EAX] = reg[EDI];
    CALL_OUT(DISPLAY_LIST_INSERT_C, 0x00405770u);
  case 0x00405770:  // made-up resume point: the shadow object
    if (ds_read8(SHADOW_FLAG) == 0) GOTO_ENTRY(0x00405790u);
    CALL_OUT(OBJECT_ALLOC, 0x00405778u);
  case 0x00405778:  // made-up resume point
    if (reg[EAX] == 0) GOTO_ENTRY(0x00405790u);
    set_frame(FRAME_TOP_LEFT, reg[EAX]);
    reg[EDI] = frame(FRAME_GLYPH);
    CALL_OUT(OBJECT_COPY_BODY, 0x00405780u);
  case 0x00405780: {  // made-up resume point
    const uint32_t shadow = frame(FRAME_TOP_LEFT);
    const uint32_t d = ds_read32(FONT) == LARGE_FONT ? 2 : 1;
    ds_write16(shadow + OBJ_X, ds_read16(shadow + OBJ_X) + d);
    ds_write16(shadow + OBJ_Y, ds_read16(shadow + OBJ_Y) + d);
    ds_write32(shadow + OBJ_PRIORITY, 0);
    ds_write16(shadow + OBJ_COLOUR_OFFSET, SHADOW_COLOUR_OFFSET);
    reg[EAX] = SHADOW_PALETTE;
    CALL_OUT(PALETTE_ACQUIRE, 0x00405788u);
  }
  case 0x00405788:  // made-up resume point
    ds_write16(frame(FRAME_TOP_LEFT) + OBJ_SLOT, reg[EAX]);
    reg[EAX] = frame(FRAME_TOP_LEFT);
    CALL_OUT(DISPLAY_LIST_INSERT_C, 0x00405790u);
  case 0x00405790:  // made-up resume point
    if (ds_read32(MARKER_PASS) != 0) {
      // A marker pass lists neither the glyph nor its marker object.
      object_free(frame(FRAME_MARKER));
      object_free(frame(FRAME_GLYPH));
    }
    GOTO_ENTRY(0x00405900u);

  // Drawing mode: only characters wholly inside the frame are drawn.
  case 0x00405800: {  // made-up resume point
    const uint32_t top_left = glyph_top_left();
    const uint32_t size = ds_read32(SIZE_TEMP);
    const uint32_t x = top_left & 0xFFFFu, y = top_left >> 16;
    if (x > 319 || y > 199 || ((x + (size & 0xFFFFu)) & 0xFFFFu) > 319 || ((y + (size >> 16)) & 0xFFFFu) > 199)
      GOTO_ENTRY(0x00405900u);
    set_frame(FRAME_TOP_LEFT, top_left);
    if (ds_read8(SHADOW_FLAG) == 0) GOTO_ENTRY(0x00405828u);
    const uint32_t font = ds_read32(FONT);
    const uint32_t d = (font == FONT_SMALL || font == SMALL_FONT) ? 1 : 2;
    const uint32_t image = frame(FRAME_IMAGE);
    guest_pushad();
    reg[EDI] = add_xy(top_left, d, d);
    reg[ECX] = size;
    reg[ESI] = ds_read32(image + 8);
    reg[EAX] = SHADOW_COLOUR;
    reg[EDX] = ds_read32(DRAW_FLAGS);
    CALL_OUT(DRAW_SPRITE, 0x00405820u);
  }
  case 0x00405820:  // made-up resume point
    guest_popad();
    [[fallthrough]];
  case 0x00405828: {  // made-up resume point: the glyph itself
    if (ds_read32(MARKER_PASS) != 0) GOTO_ENTRY(0x00405848u);
    const uint32_t image = frame(FRAME_IMAGE);
    const uint32_t top_left = frame(FRAME_TOP_LEFT);
    guest_pushad();
    reg[EDI] = top_left;
    reg[ECX] = ds_read32(SIZE_TEMP);
    reg[ESI] = ds_read32(image + 8);
    reg[EAX] = ds_read32(COLOUR);
    reg[EDX] = ds_read32(DRAW_FLAGS);
    CALL_OUT(DRAW_SPRITE, 0x00405840u);
  }
  case 0x00405840:  // made-up resume point
    guest_popad();
    [[fallthrough]];
  case 0x00405848: {  // made-up resume point: the marker at the pen
    if (ds_read8(CHAR_MARKER_FLAG) == 0) GOTO_ENTRY(0x00405900u);
    const uint32_t pen = ds_read32(PEN);
    const uint32_t mx = pen - ds_read16(MARKER_IMAGE + 4) - 1;
    const uint32_t my = (pen >> 16) - ds_read16(MARKER_IMAGE + 6);
    guest_pushad();
    reg[EDI] = ((my & 0xFFFFu) << 16) | (mx & 0xFFFFu);
    reg[ECX] = ds_read32(MARKER_IMAGE);
    reg[ESI] = ds_read32(MARKER_IMAGE + 8);
    reg[EAX] = ds_read32(COLOUR);
    reg[EDX] = 0x0C;
    CALL_OUT(DRAW_SPRITE, 0x00405860u);
  }
  case 0x00405860:  // made-up resume point
    guest_popad();
    [[fallthrough]];

  // Advance, restore the saved words, add the spacing.
  case 0x00405900: {  // made-up resume point
    const bool marker_pass = ds_read32(MARKER_PASS) != 0;
    if (marker_pass) {
      ds_write32(PEN, ds_read32(SAVED_PEN));
    } else {
      uint32_t image = frame(FRAME_IMAGE);
      if (image == NARROW_IMAGE) image = WIDTH_IMAGE;
      ds_write32(PEN, add_xy(ds_read32(PEN), ds_read16(image), 0));
    }
    reg[ESP] += FRAME_SLOTS;
    ds_write32(MODE, guest_pop32());
    ds_write32(SPACING, guest_pop32());
    ds_write32(METRICS, guest_pop32());
    ds_write32(DRAW_FLAGS, guest_pop32());
    reg[ECX] = guest_pop32();
    ds_write32(SIZE_TEMP, guest_pop32());
    reg[EAX] = guest_pop32();
    reg[EDI] = guest_pop32();
    if (!marker_pass) {
      const uint32_t spacing = ds_read32(SPACING);
      ds_write32(PEN, add_xy(ds_read32(PEN), spacing & 0xFFFFu, spacing >> 16));
    }
    GUEST_RET(0);
  }

TRANSLATED_UNIT_END
