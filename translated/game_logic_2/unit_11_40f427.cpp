// Unit 11: guest 0040F427h-00410AECh (game logic, second part).
//
// Built so far: display_list_move_and_draw (00410AE0h), which the world
// update of unit 12 calls once for each display list: it moves every object
// of the list by its velocity and, on drawing frames, clips the object
// against the drawing window and hands it to draw_sprite. Objects drawn with
// their own left and right cuts (flag bit 7) continue at 00410AECh (unit 12),
// which comes back here for the next object.
//
// Not held yet: the particle effect processes, the fighters' routines at the
// end of a round and the strength bonus stage with its figures, meters,
// target markers and block fragments (0040F427h-004109D0h); their addresses
// are the no-translation fault.
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// ---- Inputs set by the caller (the world update) --------------------------
constexpr uint32_t LIST_SCROLL_X = 0x00524B44u;  // words
constexpr uint32_t LIST_SCROLL_Y = 0x00524B46u;
constexpr uint32_t WINDOW_RIGHT = 0x00524B5Cu;
constexpr uint32_t WINDOW_BOTTOM = 0x00524B5Eu;
constexpr uint32_t WINDOW_LEFT = 0x00524B60u;
constexpr uint32_t WINDOW_TOP = 0x00524B62u;
constexpr uint32_t LIST_NO_MOVE = 0x00524B64u;
constexpr uint32_t FRAME_TOGGLE = 0x0055A74Cu;

// ---- Outputs for the clipped sprite routines (low words) ------------------------
constexpr uint32_t SPRITE_CUT_TOP = 0x0054A228u;
constexpr uint32_t SPRITE_CUT_BOTTOM = 0x0054A22Cu;
constexpr uint32_t SPRITE_CUT_LEFT = 0x0054A230u;
constexpr uint32_t SPRITE_CUT_RIGHT = 0x0054A234u;

// ---- Routines ---------------------------------------------------------------
constexpr uint32_t DISPLAY_LIST_MOVE_AND_DRAW = 0x00410AE0u;
constexpr uint32_t DRAW_SPRITE = 0x00406708u;
constexpr uint32_t PARTIAL_WIDTH_DRAW = 0x00410AECu;  // unit 12

inline int32_t sx16(uint32_t value) { return static_cast<int16_t>(value); }

}  // namespace

TRANSLATED_UNIT(chunk_40f427, 0x0040F427u, 0x00410AECu)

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
    ds_write16(SPRITE_CUT_BOTTOM, bottom);
    uint32_t right = guest_sub(guest_add(x, width, 2), ds_read16(WINDOW_RIGHT), 2);
    if (sx16(right) <= 0) right = 0;
    ds_write16(SPRITE_CUT_RIGHT, right);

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
    ds_write16(SPRITE_CUT_TOP, top);
    const uint32_t left_edge = ds_read16(WINDOW_LEFT);
    uint32_t left = 0;
    guest_sub(left_edge, x, 2);
    if (sx16(left_edge) >= sx16(x)) left = guest_sub(left_edge, x, 2);
    ds_write16(SPRITE_CUT_LEFT, left);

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
