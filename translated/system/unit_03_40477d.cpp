// Unit 3: guest 0040477Dh-00405A7Dh (translated start-up and system layer).
//
// Built so far (004053E8h up to the unit's end):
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
// Not held yet: the scene background processes and the scene start with the
// scrolling camera and layer speeds (0040477Dh-004053E7h); their addresses
// are the no-translation fault until they are built.
//
// Numbers passed to the counter and option routines are bounded to the
// block: a counter number above 28 or an option number above 26 reads as 0
// and writes nothing. In object mode, a space drawn as a marker leaves its
// glyph object (and its marker object) in no display list: both go back to
// object_free_list once the shadow has been copied from the glyph.
#include "translated/contract.h"
#include "translated/game_logic_1/ebp_stack.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Settings block ---------------------------------------------------------
constexpr uint32_t SETTINGS_BLOCK = 0x00524858u;
constexpr uint32_t SETTINGS_SUM_BYTES = 378;
constexpr uint32_t COUNTERS = 0x00524858u;
constexpr uint32_t COUNTER_LAST = 28;
constexpr uint32_t COUNTER_BYTES = 116;
constexpr uint32_t OPTIONS = 0x005248CCu;
constexpr uint32_t OPTION_LAST = 26;
constexpr uint32_t OPTION_BYTES = 108;
constexpr uint32_t OPTION_8 = 0x005248ECu;
constexpr uint32_t SETTINGS_FLAGS = 0x00524938u;
constexpr uint32_t SETTINGS_CHECKSUM = 0x005249D2u;
constexpr uint32_t DEFAULT_OPTIONS = 0x00508F64u;
constexpr uint32_t SETTINGS_FILE_RECORD = 0x00508FD9u;

// ---- Drawing state ----------------------------------------------------------
constexpr uint32_t SIZE_TEMP = 0x00524B40u;     // glyph size while a glyph is handled
constexpr uint32_t DRAW_FLAGS = 0x00524B44u;
constexpr uint32_t COLOUR = 0x00524B48u;        // slot | colour offset << 16
constexpr uint32_t METRICS = 0x00524B4Cu;       // space advance | line advance << 16; anchor x
constexpr uint32_t ANCHOR_Y = 0x00524B50u;
constexpr uint32_t PEN = 0x00524B54u;           // script_reg
constexpr uint32_t SPACING = 0x00524B58u;       // aux_reg_58
constexpr uint32_t FONT = 0x00524B5Cu;          // aux_reg_5c
constexpr uint32_t MODE = 0x00524B60u;
constexpr uint32_t MARKER_PASS = 0x00524B64u;
constexpr uint32_t SAVED_PEN = 0x00524B6Cu;
constexpr uint32_t SHADOW_FLAG = 0x00549F04u;
constexpr uint32_t CHAR_MARKER_FLAG = 0x00549F05u;
constexpr uint32_t OBJECT_FREE_LIST = 0x0054A238u;

constexpr uint32_t MODE_ALIGN = 0x3u;
constexpr uint32_t MODE_SHADOW = 0x8000u;
constexpr uint32_t MODE_OBJECTS = 0x10000u;

constexpr uint32_t MARKER_IMAGE = 0x00509018u;   // ImageHeader
constexpr uint32_t SHADOW_PALETTE = 0x00510042u;
constexpr uint32_t FONT_SMALL = 0x0050EEECu;
constexpr uint32_t FONT_MEDIUM = 0x0050EFECu;
constexpr uint32_t FONT_LARGE = 0x0050F0D4u;
constexpr uint32_t NARROW_IMAGE = 0x0051E414u;   // advances by the width of WIDTH_IMAGE
constexpr uint32_t WIDTH_IMAGE = 0x0051E420u;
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

}  // namespace

TRANSLATED_UNIT(chunk_40477d, 0x0040477Du, 0x00405A7Du)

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
    for (uint32_t i = 0; i < OPTION_BYTES; i += 4) ds_write32(OPTIONS + i, ds_read32(DEFAULT_OPTIONS + i));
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
    reg[EAX] = guest_logic(area_read(OPTIONS, OPTION_LAST, reg[EAX]), 4);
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
    ebp_push(0x0040552Du);
    GOTO_ENTRY(reg[EBX]);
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
    const uint32_t d = ds_read32(FONT) == FONT_LARGE ? 2 : 1;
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
    const uint32_t d = (font == FONT_SMALL || font == FONT_MEDIUM) ? 1 : 2;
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
