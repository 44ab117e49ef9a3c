// Unit 28: guest 00423EFCh-00424C30h (sprite drawing and random numbers).
//
// The run-length sprite drivers with colour offset, draw_rle_sprite and
// draw_rle_sprite_clipped, the end of the pass-over loop of unit 27's
// one-colour quarter-height clipped driver, sprite_driver_exit, and
// copy_run_1 to copy_run_42 (rows 1-42 of the copy_runs table).
//
// A driver draws one RLE image into a 320-byte-per-row frame buffer. Image
// tokens are dwords: bit 0 set, skip token >> 1 pixels; bits 1-0 = 00, a
// literal run of token >> 2 pixels whose bytes follow, padded to dwords;
// bits 1-0 = 10, token >> 10 pixels of colour (token >> 2) & FFh. Literal
// runs go to copy_runs[n], repeat runs to fill_runs[n]: guest calls through
// routine tables of guest data, each returning to a resume entry here.
//
// Registers while drawing: CL = pixels of the row not yet decoded, CH = the
// width, EBP = rows left, ESI = next token, EDI = next pixel, EBX = colour
// offset dword, EAX = the token shifted, then a count; EDX scratch. [ESP]
// holds the row advance 320 - width until the driver returns.
//
// The clipped driver passes over clip_top_rows rows, then draws the rest
// cut at the left (when clip_left_pixels is not 0) or else at the right. No
// flag result of these routines is read after them: they keep no lazy record.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/sprites/run_routines.h"
#include "translated/units.h"

namespace {

constexpr uint32_t COPY_RUNS = 0x00511CB4u;            // copy_run_<n> by n
constexpr uint32_t ROW_BYTES = 320;

// Unit 27's pass-over loop of the quarter-height clipped driver.
constexpr uint32_t QUARTER_PASS_OVER_ROW = 0x00423EC2u;
constexpr uint32_t QUARTER_PASS_OVER_TOKEN = 0x00423ED2u;


// CL -= value (8-bit subtraction of the low byte); returns the new CL.
inline uint32_t cl_sub(uint32_t value) {
  const uint32_t cl = (reg[ECX] - value) & 0xFFu;
  reg[ECX] = (reg[ECX] & 0xFFFFFF00u) | cl;
  return cl;
}
inline void cl_from_ch() { reg[ECX] = (reg[ECX] & 0xFFFFFF00u) | ((reg[ECX] >> 8) & 0xFFu); }

// Shifts EAX right by one; returns the bit that left.
inline uint32_t shift_out() {
  const uint32_t bit = reg[EAX] & 1;
  reg[EAX] >>= 1;
  return bit;
}

// Bytes of a literal run of n pixels after its token: padded to dwords.
inline uint32_t padded(uint32_t n) { return (n + 3) & ~3u; }

// The colour dword of a repeat token's colour byte, with the sprite's offset.
inline uint32_t repeat_colour(uint32_t colour) {
  return ds_read32(COLOUR_OFFSET_TABLE + 4 * (colour & 0xFFu)) + reg[EBX];
}

// Set-up of both drivers: the row advance pushed, EBX = the colour offset
// dword of the sprite's colour index, CH = CL = the width.
inline void driver_setup() {
  reg[EDX] = ROW_BYTES - reg[ECX];
  guest_push32(reg[EDX]);
  reg[EBX] = ds_read32(COLOUR_OFFSET_TABLE + 4 * reg[EAX]);
  reg[ECX] = (reg[ECX] & 0xFFFF00FFu) | ((reg[ECX] & 0xFFu) << 8);
}

// Row end: EDI to the next row's left end, CL = CH, EBP -= 1; returns EBP.
inline uint32_t row_end() {
  reg[EDI] += stack_read32(0);
  cl_from_ch();
  return --reg[EBP];
}

// End of a passed-over row: CL = CH, the pass-over counter and EBP down by
// one; returns EBP.
inline uint32_t pass_over_row_end(uint32_t counter) {
  cl_from_ch();
  ds_write32(counter, ds_read32(counter) - 1);
  return --reg[EBP];
}

}  // namespace

// A guest call through a routine table, returning to an entry of this unit.
#define CALL_RUN(table, n, return_eip) CALL_ENTRY(ds_read32((table) + 4 * (n)), return_eip)
// Drop the row advance and return to the driver's caller.
#define DRIVER_EXIT() do { reg[ESP] += 4; GUEST_RET(0); } while (0)

TRANSLATED_UNIT(chunk_423efc, 0x00423EFCu, 0x00424C30u)
  // ---- End of the pass-over loop of unit 27's quarter-height clipped driver.
  // Nothing is drawn and EDI stays; the loop head and token loop are in unit 27.
  case 0x00423efc:  // skip token
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) return QUARTER_PASS_OVER_TOKEN;
    [[fallthrough]];
  case 0x00423f03:
    if (pass_over_row_end(SKIP_ROW_COUNT) != 0) return QUARTER_PASS_OVER_ROW;
    [[fallthrough]];
  case 0x00423f0e:
    DRIVER_EXIT();
  case 0x00423f14:  // repeat token
    reg[ESI] += 4;
    reg[EAX] >>= 8;
    if (cl_sub(reg[EAX]) != 0) return QUARTER_PASS_OVER_TOKEN;
    [[fallthrough]];
  case 0x00423f1e:
    if (pass_over_row_end(SKIP_ROW_COUNT) != 0) return QUARTER_PASS_OVER_ROW;
    [[fallthrough]];
  case 0x00423f29:
    DRIVER_EXIT();

  case 0x00423f30:  // sprite_driver_exit
    DRIVER_EXIT();

  // ---- draw_rle_sprite
  case 0x00423f34:
    driver_setup();
    [[fallthrough]];
  case 0x00423f48:  // token loop
    reg[EAX] = ds_read32(reg[ESI]);
    if (shift_out()) goto rle_skip;
    [[fallthrough]];
  case 0x00423f4e:
    if (shift_out()) goto rle_repeat;
    [[fallthrough]];
  case 0x00423f52:  // literal run of EAX pixels
    CALL_RUN(COPY_RUNS, reg[EAX], 0x00423f59u);
  case 0x00423f59:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423f48u);
    [[fallthrough]];
  case 0x00423f5d:
    if (row_end() != 0) GOTO_ENTRY(0x00423f48u);
    [[fallthrough]];
  case 0x00423f65:
    DRIVER_EXIT();
  case 0x00423f6c:  // skip of EAX pixels
  rle_skip:
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423f48u);
    [[fallthrough]];
  case 0x00423f75:
    if (row_end() != 0) GOTO_ENTRY(0x00423f48u);
    [[fallthrough]];
  case 0x00423f7d:
    DRIVER_EXIT();
  case 0x00423f84:  // repeat run: colour in AL, count in EAX >> 8
  rle_repeat:
    reg[EDX] = repeat_colour(reg[EAX]);
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    CALL_RUN(FILL_RUNS, reg[EAX], 0x00423fa2u);
  case 0x00423fa2:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423f48u);
    [[fallthrough]];
  case 0x00423fa6:
    if (row_end() != 0) GOTO_ENTRY(0x00423f48u);
    [[fallthrough]];
  case 0x00423fae:
    DRIVER_EXIT();

  // ---- draw_rle_sprite_clipped: set-up and the rows removed at the top,
  // decoded and passed over without drawing and without moving EDI.
  case 0x00423fb4:
    reg[EBP] -= ds_read32(CLIP_BOTTOM_ROWS);
    driver_setup();
    [[fallthrough]];
  case 0x00423fcb:  // top row loop
    if (ds_read32(CLIP_TOP_ROWS) == 0) goto clipped_choose_path;
    [[fallthrough]];
  case 0x00423fd7:  // token loop
    reg[EAX] = ds_read32(reg[ESI]);
    if (shift_out()) goto top_skip;
    [[fallthrough]];
  case 0x00423fdd:
    if (shift_out()) goto top_repeat;
    [[fallthrough]];
  case 0x00423fe1:  // literal: pass over its data
    reg[EDX] = padded(reg[EAX]);
    reg[ESI] += reg[EDX] + 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423fd7u);
    [[fallthrough]];
  case 0x00423fef:
    if (pass_over_row_end(CLIP_TOP_ROWS) != 0) GOTO_ENTRY(0x00423fcbu);
    [[fallthrough]];
  case 0x00423ffa:
    DRIVER_EXIT();
  case 0x00424000:  // skip
  top_skip:
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423fd7u);
    [[fallthrough]];
  case 0x00424007:
    if (pass_over_row_end(CLIP_TOP_ROWS) != 0) GOTO_ENTRY(0x00423fcbu);
    [[fallthrough]];
  case 0x00424012:
    DRIVER_EXIT();
  case 0x00424018:  // repeat
  top_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423fd7u);
    [[fallthrough]];
  case 0x00424022:
    if (pass_over_row_end(CLIP_TOP_ROWS) != 0) GOTO_ENTRY(0x00423fcbu);
    [[fallthrough]];
  case 0x0042402d:
    DRIVER_EXIT();
  case 0x00424034:  // choice of path: left cut, right cut, or none
  clipped_choose_path:
    if (ds_read32(CLIP_LEFT_PIXELS) != 0) goto left_row_start;
    [[fallthrough]];
  case 0x00424040:
    if (ds_read32(CLIP_RIGHT_PIXELS) != 0) goto right_row_start;
    [[fallthrough]];
  case 0x00424050:  // no side cut: the unclipped token loop draws the rest
    GOTO_ENTRY(0x00423f48u);

  // ---- Rows cut at the left. EDX counts the pixels still to remove, CL the
  // visible pixels of the row; EDI starts at the first visible pixel.
  case 0x00424058:  // row start
  left_row_start:
    reg[EDX] = ds_read32(CLIP_LEFT_PIXELS);
    reg[EDI] += reg[EDX];
    cl_sub(reg[EDX]);
    [[fallthrough]];
  case 0x00424062:  // token loop of the removed part
    reg[EAX] = ds_read32(reg[ESI]);
    if (shift_out()) goto left_removed_skip;
    [[fallthrough]];
  case 0x00424068:
    if (shift_out()) goto left_removed_repeat;
    [[fallthrough]];
  case 0x0042406c:  // literal run of n = EAX pixels
    reg[EDX] -= reg[EAX];
    if (static_cast<int32_t>(reg[EDX]) >= 0) goto left_removed_literal;
    [[fallthrough]];
  case 0x00424074:  // it crosses the left edge: copy its last v = -EDX pixels
    guest_push32(reg[ESI]);
    guest_push32(reg[EAX]);
    reg[ESI] += reg[EAX] + reg[EDX];
    reg[EDX] = 0u - reg[EDX];
    reg[EAX] = reg[EDX];
    CALL_RUN(COPY_RUNS, reg[EAX], 0x00424085u);
  case 0x00424085:
    reg[EDX] = guest_pop32();  // n
    reg[ESI] = guest_pop32();  // the token
    reg[EDX] = padded(reg[EDX]);
    reg[ESI] += reg[EDX] + 4;
    if (cl_sub(reg[EAX]) != 0) goto left_visible_token;
    [[fallthrough]];
  case 0x00424099:
    if (row_end() != 0) GOTO_ENTRY(0x00424058u);
    [[fallthrough]];
  case 0x004240a1:
    DRIVER_EXIT();
  case 0x004240a8:  // skip of s = EAX pixels
  left_removed_skip:
    reg[ESI] += 4;
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) goto left_visible_token;
    [[fallthrough]];
  case 0x004240af:
    if (static_cast<int32_t>(reg[EDX]) > 0) GOTO_ENTRY(0x00424062u);
    [[fallthrough]];
  case 0x004240b1:  // the skip crosses the edge by -EDX pixels
    reg[EDI] -= reg[EDX];
    reg[EDX] = 0u - reg[EDX];
    if (cl_sub(reg[EDX]) != 0) goto left_visible_token;
    [[fallthrough]];
  case 0x004240b9:
    if (row_end() != 0) GOTO_ENTRY(0x00424058u);
    [[fallthrough]];
  case 0x004240c1:
    DRIVER_EXIT();
  case 0x004240c8:  // repeat run of k pixels
  left_removed_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) goto left_visible_token;
    [[fallthrough]];
  case 0x004240d2:
    if (static_cast<int32_t>(reg[EDX]) > 0) GOTO_ENTRY(0x00424062u);
    [[fallthrough]];
  case 0x004240d4:  // it crosses the edge: fill its v = -EDX visible pixels
    reg[EAX] = 0u - reg[EDX];
    reg[EDX] = repeat_colour(ds_read32(reg[ESI] - 4) >> 2);
    CALL_RUN(FILL_RUNS, reg[EAX], 0x004240f4u);
  case 0x004240f4:
    if (cl_sub(reg[EAX]) != 0) goto left_visible_token;
    [[fallthrough]];
  case 0x004240f8:
    if (row_end() != 0) GOTO_ENTRY(0x00424058u);
    [[fallthrough]];
  case 0x00424104:
    DRIVER_EXIT();
  case 0x00424108:  // literal run wholly removed: pass over its data
  left_removed_literal:
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EDX] != 0) GOTO_ENTRY(0x00424062u);
    [[fallthrough]];
  case 0x00424119:  // visible loop: the rest of the row as draw_rle_sprite
  left_visible_token:
    reg[EAX] = ds_read32(reg[ESI]);
    if (shift_out()) goto left_visible_skip;
    [[fallthrough]];
  case 0x0042411f:
    if (shift_out()) goto left_visible_repeat;
    [[fallthrough]];
  case 0x00424123:
    CALL_RUN(COPY_RUNS, reg[EAX], 0x0042412au);
  case 0x0042412a:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00424119u);
    [[fallthrough]];
  case 0x0042412e:
    if (row_end() != 0) GOTO_ENTRY(0x00424058u);
    [[fallthrough]];
  case 0x0042413a:
    DRIVER_EXIT();
  case 0x00424140:
  left_visible_skip:
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00424119u);
    [[fallthrough]];
  case 0x00424149:
    if (row_end() != 0) GOTO_ENTRY(0x00424058u);
    [[fallthrough]];
  case 0x00424155:
    DRIVER_EXIT();
  case 0x0042415c:
  left_visible_repeat:
    reg[EDX] = repeat_colour(reg[EAX]);
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    CALL_RUN(FILL_RUNS, reg[EAX], 0x0042417au);
  case 0x0042417a:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00424119u);
    [[fallthrough]];
  case 0x0042417e:
    if (row_end() != 0) GOTO_ENTRY(0x00424058u);
    [[fallthrough]];
  case 0x0042418a:
    DRIVER_EXIT();

  // ---- Rows cut at the right. EDX counts the visible pixels still to draw;
  // once it reaches 0 the rest of the row goes to the pass-over loop.
  case 0x00424190:  // row start
  right_row_start:
    reg[EDX] = (reg[ECX] & 0xFFu) - ds_read32(CLIP_RIGHT_PIXELS);
    [[fallthrough]];
  case 0x00424199:  // token loop of the visible part
    reg[EAX] = ds_read32(reg[ESI]);
    if (shift_out()) goto right_skip;
    [[fallthrough]];
  case 0x0042419f:
    if (shift_out()) goto right_repeat;
    [[fallthrough]];
  case 0x004241a3:  // literal run of n = EAX pixels
    if (static_cast<int32_t>(reg[EDX]) < static_cast<int32_t>(reg[EAX])) goto right_literal_crossing;
    [[fallthrough]];
  case 0x004241a7:
    guest_push32(reg[EDX]);
    CALL_RUN(COPY_RUNS, reg[EAX], 0x004241afu);
  case 0x004241af:
    reg[EDX] = guest_pop32();
    cl_sub(reg[EAX]);
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) goto pass_over_token;
    [[fallthrough]];
  case 0x004241ba:
    GOTO_ENTRY(0x00424199u);
  case 0x004241bc:  // skip of s = EAX pixels
  right_skip:
    reg[ESI] += 4;
    if (static_cast<int32_t>(reg[EDX]) < static_cast<int32_t>(reg[EAX])) goto right_skip_crossing;
    [[fallthrough]];
  case 0x004241c7:
    cl_sub(reg[EAX]);
    reg[EDI] += reg[EAX];
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) goto pass_over_token;
    [[fallthrough]];
  case 0x004241d3:
    GOTO_ENTRY(0x00424199u);
  case 0x004241d8:  // repeat run of k pixels
  right_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (static_cast<int32_t>(reg[EDX]) < static_cast<int32_t>(reg[EAX])) goto right_repeat_crossing;
    [[fallthrough]];
  case 0x004241e6:
    guest_push32(reg[EDX]);
    reg[EAX] = ds_read32(reg[ESI] - 4) >> 2;
    reg[EDX] = repeat_colour(reg[EAX]);
    reg[EAX] >>= 8;
    CALL_RUN(FILL_RUNS, reg[EAX], 0x00424208u);
  case 0x00424208:
    reg[EDX] = guest_pop32();
    cl_sub(reg[EAX]);
    reg[EDX] -= reg[EAX];
    if (reg[EDX] == 0) goto pass_over_token;
    [[fallthrough]];
  case 0x00424213:
    GOTO_ENTRY(0x00424199u);
  case 0x00424218:  // literal crossing the right edge: its first v = EDX pixels
  right_literal_crossing:
    guest_push32(reg[ESI]);
    guest_push32(reg[EAX]);
    guest_push32(reg[EDX]);
    reg[EAX] = reg[EDX];
    CALL_RUN(COPY_RUNS, reg[EAX], 0x00424224u);
  case 0x00424224: {
    const uint32_t visible = guest_pop32();
    const uint32_t n = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EAX] = n;
    cl_sub(n);
    reg[EDX] = n - visible;
    reg[EDI] += reg[EDX];
    reg[EAX] = padded(n);
    reg[ESI] += reg[EAX] + 4;
    if ((reg[ECX] & 0xFFu) != 0) goto pass_over_token;
    [[fallthrough]];
  }
  case 0x0042423c:
    if (row_end() != 0) GOTO_ENTRY(0x00424190u);
    [[fallthrough]];
  case 0x00424248:
    DRIVER_EXIT();
  case 0x0042424c:  // skip crossing the right edge
  right_skip_crossing:
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) goto pass_over_token;
    [[fallthrough]];
  case 0x00424252:
    if (row_end() != 0) GOTO_ENTRY(0x00424190u);
    [[fallthrough]];
  case 0x0042425e:
    DRIVER_EXIT();
  case 0x00424264:  // repeat crossing the right edge: its first v = EDX pixels
  right_repeat_crossing: {
    const uint32_t visible = reg[EDX];
    const uint32_t k = reg[EAX];
    reg[EAX] = visible;
    reg[EDX] = k - visible;
    guest_push32(reg[EDX]);
    reg[EDX] = repeat_colour(ds_read32(reg[ESI] - 4) >> 2);
    CALL_RUN(FILL_RUNS, reg[EAX], 0x00424284u);
  }
  case 0x00424284:
    reg[EDX] = guest_pop32();  // k - v
    cl_sub(reg[EAX]);
    reg[EDI] += reg[EDX];
    if (cl_sub(reg[EDX]) != 0) goto pass_over_token;
    [[fallthrough]];
  case 0x0042428d:
    if (row_end() != 0) GOTO_ENTRY(0x00424190u);
    [[fallthrough]];
  case 0x00424299:
    DRIVER_EXIT();

  // ---- Pass-over loop: the rest of a row cut at the right. Nothing is
  // drawn; ESI, EDI and CL advance over the remaining tokens.
  case 0x004242a0:
  pass_over_token:
    reg[EAX] = ds_read32(reg[ESI]);
    if (shift_out()) goto pass_over_skip;
    [[fallthrough]];
  case 0x004242a6:
    if (shift_out()) goto pass_over_repeat;
    [[fallthrough]];
  case 0x004242aa:  // literal
    reg[EDX] = padded(reg[EAX]);
    reg[EDI] += reg[EAX];
    reg[ESI] += reg[EDX] + 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x004242a0u);
    [[fallthrough]];
  case 0x004242ba:
    if (row_end() != 0) GOTO_ENTRY(0x00424190u);
    [[fallthrough]];
  case 0x004242c6:
    DRIVER_EXIT();
  case 0x004242cc:  // skip
  pass_over_skip:
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x004242a0u);
    [[fallthrough]];
  case 0x004242d5:
    if (row_end() != 0) GOTO_ENTRY(0x00424190u);
    [[fallthrough]];
  case 0x004242e1:
    DRIVER_EXIT();
  case 0x004242e8:  // repeat
  pass_over_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x004242a0u);
    [[fallthrough]];
  case 0x004242f4:
    if (row_end() != 0) GOTO_ENTRY(0x00424190u);
    [[fallthrough]];
  case 0x00424300:
    DRIVER_EXIT();

  // copy_run_1 ... copy_run_42
  case 0x00424304: COPY_RUN_MEMBER(1, COPY_TAIL_NARROW);
  case 0x00424310: COPY_RUN_MEMBER(2, COPY_TAIL_WIDE);
  case 0x00424320: COPY_RUN_MEMBER(3, COPY_TAIL_WIDE);
  case 0x00424338: COPY_RUN_MEMBER(4, COPY_TAIL_WIDE);
  case 0x00424348: COPY_RUN_MEMBER(5, COPY_TAIL_WIDE);
  case 0x00424360: COPY_RUN_MEMBER(6, COPY_TAIL_WIDE);
  case 0x00424378: COPY_RUN_MEMBER(7, COPY_TAIL_WIDE);
  case 0x00424398: COPY_RUN_MEMBER(8, COPY_TAIL_WIDE);
  case 0x004243b0: COPY_RUN_MEMBER(9, COPY_TAIL_WIDE);
  case 0x004243d0: COPY_RUN_MEMBER(10, COPY_TAIL_WIDE);
  case 0x004243f0: COPY_RUN_MEMBER(11, COPY_TAIL_WIDE);
  case 0x00424418: COPY_RUN_MEMBER(12, COPY_TAIL_WIDE);
  case 0x00424438: COPY_RUN_MEMBER(13, COPY_TAIL_WIDE);
  case 0x00424460: COPY_RUN_MEMBER(14, COPY_TAIL_WIDE);
  case 0x00424488: COPY_RUN_MEMBER(15, COPY_TAIL_WIDE);
  case 0x004244b8: COPY_RUN_MEMBER(16, COPY_TAIL_WIDE);
  case 0x004244e0: COPY_RUN_MEMBER(17, COPY_TAIL_WIDE);
  case 0x00424510: COPY_RUN_MEMBER(18, COPY_TAIL_WIDE);
  case 0x00424540: COPY_RUN_MEMBER(19, COPY_TAIL_WIDE);
  case 0x00424578: COPY_RUN_MEMBER(20, COPY_TAIL_WIDE);
  case 0x004245a8: COPY_RUN_MEMBER(21, COPY_TAIL_WIDE);
  case 0x004245e0: COPY_RUN_MEMBER(22, COPY_TAIL_WIDE);
  case 0x00424618: COPY_RUN_MEMBER(23, COPY_TAIL_WIDE);
  case 0x00424658: COPY_RUN_MEMBER(24, COPY_TAIL_WIDE);
  case 0x00424690: COPY_RUN_MEMBER(25, COPY_TAIL_WIDE);
  case 0x004246d0: COPY_RUN_MEMBER(26, COPY_TAIL_WIDE);
  case 0x00424710: COPY_RUN_MEMBER(27, COPY_TAIL_WIDE);
  case 0x00424758: COPY_RUN_MEMBER(28, COPY_TAIL_WIDE);
  case 0x00424798: COPY_RUN_MEMBER(29, COPY_TAIL_WIDE);
  case 0x004247e0: COPY_RUN_MEMBER(30, COPY_TAIL_WIDE);
  case 0x00424828: COPY_RUN_MEMBER(31, COPY_TAIL_WIDE);
  case 0x00424878: COPY_RUN_MEMBER(32, COPY_TAIL_WIDE);
  case 0x004248c0: COPY_RUN_MEMBER(33, COPY_TAIL_WIDE);
  case 0x00424910: COPY_RUN_MEMBER(34, COPY_TAIL_WIDE);
  case 0x00424960: COPY_RUN_MEMBER(35, COPY_TAIL_WIDE);
  case 0x004249b8: COPY_RUN_MEMBER(36, COPY_TAIL_WIDE);
  case 0x00424a08: COPY_RUN_MEMBER(37, COPY_TAIL_WIDE);
  case 0x00424a60: COPY_RUN_MEMBER(38, COPY_TAIL_WIDE);
  case 0x00424ab8: COPY_RUN_MEMBER(39, COPY_TAIL_WIDE);
  case 0x00424b18: COPY_RUN_MEMBER(40, COPY_TAIL_WIDE);
  case 0x00424b70: COPY_RUN_MEMBER(41, COPY_TAIL_WIDE);
  case 0x00424bd0: COPY_RUN_MEMBER(42, COPY_TAIL_WIDE);
TRANSLATED_UNIT_END
