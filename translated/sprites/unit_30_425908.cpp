// Unit 30: guest 00425908h-00426806h (sprite drawing and random numbers).
//
// From its start: fill_run_28 to fill_run_64 (rows 28-64 of fill_runs), the
// long fill members, each with its alignment test (S), its unaligned byte
// step (S + 8) and its aligned body (S + 16); the family bodies are in
// run_routines.h. The byte step of fill_run_28 jumps back into unit 29
// (fill_run_27 at 004258DCh).
//
// Then the one-colour sprite drivers draw_one_colour and
// draw_one_colour_clipped (every opaque pixel of the image becomes the
// sprite's one colour; literal pixel bytes are never read) and the solid
// rectangle fills fill_rectangle and fill_rectangle_clipped. They store only
// through fill_runs; fills of 1-27 pixels lie in unit 29, so every return of
// such a call is an entry. Steps shared with unit 27 are in driver_steps.h.
// The clipped driver passes over clip_top_rows image rows (counting the word
// down to 0), then cuts each row at the left (when clip_left_pixels is not 0:
// the right cut is then not applied) or at the right, or, with no side cut,
// goes on in draw_one_colour's token loop. fill_rectangle_clipped takes the
// unclipped top-left corner and moves down by clip_top_rows rows itself.
//
// Then, from 00426508h, the special-move checks by character kind: short
// process bodies (ESI = the check process, EDI = the fighter object) that
// match the input history and restart the watched fighter process [ESI+50h]
// at a recognised move through start_fighter_move, or end their process
// through end_move_check. The kind_jump_<table> routines choose the check by
// the fighter's kind from per-kind tables in guest data; flag 1000h of the
// word [ESI+54h] takes the second set of tables (before flag 800h, which
// takes 00511FDCh for two of them). check_mode_3 runs on into unit 31.
#include "translated/contract.h"
#include "translated/sprites/driver_steps.h"
#include "translated/sprites/move_checks.h"
#include "translated/sprites/run_routines.h"
#include "translated/units.h"

using namespace driver_steps;
using namespace move_checks;

namespace {

// TEST word [ESI+54h],flag: a flag of the check process.
inline bool kind_flag(uint32_t flag) {
  return guest_logic(ds_read16(reg[ESI] + 0x54) & flag, 2) != 0;
}
// CMP r8,code.
inline bool code_is(GuestReg r, uint32_t code) {
  guest_sub(reg[r], code, 1);
  return (reg[r] & 0xFFu) == code;
}
// EBX >>= 16 (the stamp); dword 00524B4Ch -= it; true when at most 4 is left.
inline bool code_pair_recent() {
  reg[EBX] = guest_shr(reg[EBX], 16, 4);
  ds_write32(ENGINE_TEMP_4C, guest_sub(ds_read32(ENGINE_TEMP_4C), reg[EBX], 4));
  guest_sub(ds_read32(ENGINE_TEMP_4C), 4, 4);
  return ds_read32(ENGINE_TEMP_4C) <= 4;
}

}  // namespace

TRANSLATED_UNIT(chunk_425908, 0x00425908u, 0x00426806u)
  // fill_run_28 ... fill_run_64
  case 0x00425908: FILL_RUN_ALIGN_TEST(28);
  case 0x00425910: FILL_RUN_BYTE_STEP(0x004258dcu);
  case 0x00425918: FILL_RUN_ALIGNED(28);
  case 0x00425930: FILL_RUN_ALIGN_TEST(29);
  case 0x00425938: FILL_RUN_BYTE_STEP(0x00425908u);
  case 0x00425940: FILL_RUN_ALIGNED(29);
  case 0x0042595c: FILL_RUN_ALIGN_TEST(30);
  case 0x00425964: FILL_RUN_BYTE_STEP(0x00425930u);
  case 0x0042596c: FILL_RUN_ALIGNED(30);
  case 0x00425988: FILL_RUN_ALIGN_TEST(31);
  case 0x00425990: FILL_RUN_BYTE_STEP(0x0042595cu);
  case 0x00425998: FILL_RUN_ALIGNED(31);
  case 0x004259b8: FILL_RUN_ALIGN_TEST(32);
  case 0x004259c0: FILL_RUN_BYTE_STEP(0x00425988u);
  case 0x004259c8: FILL_RUN_ALIGNED(32);
  case 0x004259e4: FILL_RUN_ALIGN_TEST(33);
  case 0x004259ec: FILL_RUN_BYTE_STEP(0x004259b8u);
  case 0x004259f4: FILL_RUN_ALIGNED(33);
  case 0x00425a14: FILL_RUN_ALIGN_TEST(34);
  case 0x00425a1c: FILL_RUN_BYTE_STEP(0x004259e4u);
  case 0x00425a24: FILL_RUN_ALIGNED(34);
  case 0x00425a44: FILL_RUN_ALIGN_TEST(35);
  case 0x00425a4c: FILL_RUN_BYTE_STEP(0x00425a14u);
  case 0x00425a54: FILL_RUN_ALIGNED(35);
  case 0x00425a78: FILL_RUN_ALIGN_TEST(36);
  case 0x00425a80: FILL_RUN_BYTE_STEP(0x00425a44u);
  case 0x00425a88: FILL_RUN_ALIGNED(36);
  case 0x00425aa8: FILL_RUN_ALIGN_TEST(37);
  case 0x00425ab0: FILL_RUN_BYTE_STEP(0x00425a78u);
  case 0x00425ab8: FILL_RUN_ALIGNED(37);
  case 0x00425adc: FILL_RUN_ALIGN_TEST(38);
  case 0x00425ae4: FILL_RUN_BYTE_STEP(0x00425aa8u);
  case 0x00425aec: FILL_RUN_ALIGNED(38);
  case 0x00425b10: FILL_RUN_ALIGN_TEST(39);
  case 0x00425b18: FILL_RUN_BYTE_STEP(0x00425adcu);
  case 0x00425b20: FILL_RUN_ALIGNED(39);
  case 0x00425b48: FILL_RUN_ALIGN_TEST(40);
  case 0x00425b50: FILL_RUN_BYTE_STEP(0x00425b10u);
  case 0x00425b58: FILL_RUN_ALIGNED(40);
  case 0x00425b7c: FILL_RUN_ALIGN_TEST(41);
  case 0x00425b84: FILL_RUN_BYTE_STEP(0x00425b48u);
  case 0x00425b8c: FILL_RUN_ALIGNED(41);
  case 0x00425bb0: FILL_RUN_ALIGN_TEST(42);
  case 0x00425bb8: FILL_RUN_BYTE_STEP(0x00425b7cu);
  case 0x00425bc0: FILL_RUN_ALIGNED(42);
  case 0x00425be8: FILL_RUN_ALIGN_TEST(43);
  case 0x00425bf0: FILL_RUN_BYTE_STEP(0x00425bb0u);
  case 0x00425bf8: FILL_RUN_ALIGNED(43);
  case 0x00425c20: FILL_RUN_ALIGN_TEST(44);
  case 0x00425c28: FILL_RUN_BYTE_STEP(0x00425be8u);
  case 0x00425c30: FILL_RUN_ALIGNED(44);
  case 0x00425c54: FILL_RUN_ALIGN_TEST(45);
  case 0x00425c5c: FILL_RUN_BYTE_STEP(0x00425c20u);
  case 0x00425c64: FILL_RUN_ALIGNED(45);
  case 0x00425c8c: FILL_RUN_ALIGN_TEST(46);
  case 0x00425c94: FILL_RUN_BYTE_STEP(0x00425c54u);
  case 0x00425c9c: FILL_RUN_ALIGNED(46);
  case 0x00425cc4: FILL_RUN_ALIGN_TEST(47);
  case 0x00425ccc: FILL_RUN_BYTE_STEP(0x00425c8cu);
  case 0x00425cd4: FILL_RUN_ALIGNED(47);
  case 0x00425d00: FILL_RUN_ALIGN_TEST(48);
  case 0x00425d08: FILL_RUN_BYTE_STEP(0x00425cc4u);
  case 0x00425d10: FILL_RUN_ALIGNED(48);
  case 0x00425d38: FILL_RUN_ALIGN_TEST(49);
  case 0x00425d40: FILL_RUN_BYTE_STEP(0x00425d00u);
  case 0x00425d48: FILL_RUN_ALIGNED(49);
  case 0x00425d74: FILL_RUN_ALIGN_TEST(50);
  case 0x00425d7c: FILL_RUN_BYTE_STEP(0x00425d38u);
  case 0x00425d84: FILL_RUN_ALIGNED(50);
  case 0x00425db0: FILL_RUN_ALIGN_TEST(51);
  case 0x00425db8: FILL_RUN_BYTE_STEP(0x00425d74u);
  case 0x00425dc0: FILL_RUN_ALIGNED(51);
  case 0x00425df0: FILL_RUN_ALIGN_TEST(52);
  case 0x00425df8: FILL_RUN_BYTE_STEP(0x00425db0u);
  case 0x00425e00: FILL_RUN_ALIGNED(52);
  case 0x00425e2c: FILL_RUN_ALIGN_TEST(53);
  case 0x00425e34: FILL_RUN_BYTE_STEP(0x00425df0u);
  case 0x00425e3c: FILL_RUN_ALIGNED(53);
  case 0x00425e6c: FILL_RUN_ALIGN_TEST(54);
  case 0x00425e74: FILL_RUN_BYTE_STEP(0x00425e2cu);
  case 0x00425e7c: FILL_RUN_ALIGNED(54);
  case 0x00425eac: FILL_RUN_ALIGN_TEST(55);
  case 0x00425eb4: FILL_RUN_BYTE_STEP(0x00425e6cu);
  case 0x00425ebc: FILL_RUN_ALIGNED(55);
  case 0x00425ef0: FILL_RUN_ALIGN_TEST(56);
  case 0x00425ef8: FILL_RUN_BYTE_STEP(0x00425eacu);
  case 0x00425f00: FILL_RUN_ALIGNED(56);
  case 0x00425f30: FILL_RUN_ALIGN_TEST(57);
  case 0x00425f38: FILL_RUN_BYTE_STEP(0x00425ef0u);
  case 0x00425f40: FILL_RUN_ALIGNED(57);
  case 0x00425f70: FILL_RUN_ALIGN_TEST(58);
  case 0x00425f78: FILL_RUN_BYTE_STEP(0x00425f30u);
  case 0x00425f80: FILL_RUN_ALIGNED(58);
  case 0x00425fb4: FILL_RUN_ALIGN_TEST(59);
  case 0x00425fbc: FILL_RUN_BYTE_STEP(0x00425f70u);
  case 0x00425fc4: FILL_RUN_ALIGNED(59);
  case 0x00425ff8: FILL_RUN_ALIGN_TEST(60);
  case 0x00426000: FILL_RUN_BYTE_STEP(0x00425fb4u);
  case 0x00426008: FILL_RUN_ALIGNED(60);
  case 0x00426038: FILL_RUN_ALIGN_TEST(61);
  case 0x00426040: FILL_RUN_BYTE_STEP(0x00425ff8u);
  case 0x00426048: FILL_RUN_ALIGNED(61);
  case 0x0042607c: FILL_RUN_ALIGN_TEST(62);
  case 0x00426084: FILL_RUN_BYTE_STEP(0x00426038u);
  case 0x0042608c: FILL_RUN_ALIGNED(62);
  case 0x004260c0: FILL_RUN_ALIGN_TEST(63);
  case 0x004260c8: FILL_RUN_BYTE_STEP(0x0042607cu);
  case 0x004260d0: FILL_RUN_ALIGNED(63);
  case 0x00426108: FILL_RUN_ALIGN_TEST(64);
  case 0x00426110: FILL_RUN_BYTE_STEP(0x004260c0u);
  case 0x00426118: FILL_RUN_ALIGNED(64);

  // ---- draw_one_colour
  case 0x0042614c:
    reg[EBX] = ROW_BYTES - reg[ECX];
    guest_push32(reg[EBX]);
    reg[EDX] = sprite_colour();
    ch_from_cl();
    [[fallthrough]];
  case 0x0042615d:  // token loop
    read_token();
    if (shift_out()) goto one_colour_skip;
    [[fallthrough]];
  case 0x00426163:
    if (shift_out()) goto one_colour_repeat;
    [[fallthrough]];
  case 0x00426167:  // literal of EAX pixels: pass its data, fill
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    FILL_CALL(reg[EAX], 0x00426178u);
  case 0x00426178:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x0042615du);
    [[fallthrough]];
  case 0x0042617c:
    if (row_end() != 0) GOTO_ENTRY(0x0042615du);
    [[fallthrough]];
  case 0x00426184:
    ONE_COLOUR_EXIT();
  case 0x00426188:  // skip
  one_colour_skip:
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x0042615du);
    [[fallthrough]];
  case 0x00426191:
    if (row_end() != 0) GOTO_ENTRY(0x0042615du);
    [[fallthrough]];
  case 0x00426199:
    ONE_COLOUR_EXIT();
  case 0x004261a0:  // repeat: length in EAX >> 8, its colour byte unused
  one_colour_repeat:
    reg[ESI] += 4;
    reg[EAX] >>= 8;
    FILL_CALL(reg[EAX], 0x004261adu);
  case 0x004261ad:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x0042615du);
    [[fallthrough]];
  case 0x004261b1:
    if (row_end() != 0) GOTO_ENTRY(0x0042615du);
    [[fallthrough]];
  case 0x004261b9:
    ONE_COLOUR_EXIT();

  // ---- draw_one_colour_clipped: set-up (the colour before any clip word)
  // and the image rows cut at the top, passed over without moving EDI.
  case 0x004261c0:
    reg[EDX] = ROW_BYTES - reg[ECX];
    guest_push32(reg[EDX]);
    reg[EBP] -= ds_read32(CLIP_BOTTOM_ROWS);
    reg[EDX] = sprite_colour();
    ch_from_cl();
    [[fallthrough]];
  case 0x004261d7:  // top loop head
    if (ds_read32(CLIP_TOP_ROWS) == 0) goto clipped_choose_path;
    [[fallthrough]];
  case 0x004261e3:  // token loop
    read_token();
    if (shift_out()) goto top_skip;
    [[fallthrough]];
  case 0x004261e9:
    if (shift_out()) goto top_repeat;
    [[fallthrough]];
  case 0x004261ed:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x004261e3u);
    [[fallthrough]];
  case 0x004261fb:
    if (pass_over_row_end(CLIP_TOP_ROWS) != 0) GOTO_ENTRY(0x004261d7u);
    [[fallthrough]];
  case 0x00426206:
    ONE_COLOUR_EXIT();
  case 0x0042620c:  // skip
  top_skip:
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x004261e3u);
    [[fallthrough]];
  case 0x00426213:
    if (pass_over_row_end(CLIP_TOP_ROWS) != 0) GOTO_ENTRY(0x004261d7u);
    [[fallthrough]];
  case 0x0042621e:
    ONE_COLOUR_EXIT();
  case 0x00426224:  // repeat
  top_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x004261e3u);
    [[fallthrough]];
  case 0x0042622e:
    if (pass_over_row_end(CLIP_TOP_ROWS) != 0) GOTO_ENTRY(0x004261d7u);
    [[fallthrough]];
  case 0x00426239:
    ONE_COLOUR_EXIT();
  case 0x00426240:  // choice of path: left cut, right cut, or none
  clipped_choose_path:
    if (ds_read32(CLIP_LEFT_PIXELS) != 0) goto left_row_start;
    [[fallthrough]];
  case 0x0042624c:
    if (ds_read32(CLIP_RIGHT_PIXELS) != 0) goto right_row_start;
    [[fallthrough]];
  case 0x0042625c:  // no side cut: draw_one_colour's token loop
    GOTO_ENTRY(0x0042615du);

  // ---- Rows cut at the left. EBX counts the cut pixels still to consume;
  // EDI starts at the cut edge.
  case 0x00426264:  // row start
  left_row_start:
    reg[EBX] = ds_read32(CLIP_LEFT_PIXELS);
    reg[EDI] += reg[EBX];
    cl_sub(reg[EBX]);
    [[fallthrough]];
  case 0x0042626e:  // token loop of the cut part
    read_token();
    if (shift_out()) goto left_cut_skip;
    [[fallthrough]];
  case 0x00426274:
    if (shift_out()) goto left_cut_repeat;
    [[fallthrough]];
  case 0x00426278:  // literal of L = EAX pixels
    reg[EBX] -= reg[EAX];
    if (static_cast<int32_t>(reg[EBX]) >= 0) goto left_cut_literal;
    [[fallthrough]];
  case 0x0042627c:  // it crosses the edge: fill its visible part V = -EBX
    reg[EBX] = 0u - reg[EBX];
    swap_eax_ebx();  // EAX = V, EBX = L
    FILL_CALL(reg[EAX], 0x00426286u);
  case 0x00426286:
    reg[EBX] = padded(reg[EBX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) goto left_visible_token;
    [[fallthrough]];
  case 0x00426294:
    if (row_end() != 0) GOTO_ENTRY(0x00426264u);
    [[fallthrough]];
  case 0x0042629c:
    ONE_COLOUR_EXIT();
  case 0x004262a0:  // skip
  left_cut_skip:
    reg[ESI] += 4;
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) goto left_visible_token;
    [[fallthrough]];
  case 0x004262a7:
    if (static_cast<int32_t>(reg[EBX]) > 0) GOTO_ENTRY(0x0042626eu);
    [[fallthrough]];
  case 0x004262a9:  // the skip crosses the edge by -EBX pixels
    reg[EBX] = 0u - reg[EBX];
    reg[EDI] += reg[EBX];
    if (cl_sub(reg[EBX]) != 0) goto left_visible_token;
    [[fallthrough]];
  case 0x004262b1:
    if (row_end() != 0) GOTO_ENTRY(0x00426264u);
    [[fallthrough]];
  case 0x004262b9:
    ONE_COLOUR_EXIT();
  case 0x004262c0:  // repeat of L pixels
  left_cut_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) goto left_visible_token;
    [[fallthrough]];
  case 0x004262ca:
    if (static_cast<int32_t>(reg[EBX]) > 0) GOTO_ENTRY(0x0042626eu);
    [[fallthrough]];
  case 0x004262cc:  // it crosses the edge: fill its visible part
    reg[EBX] = 0u - reg[EBX];
    reg[EAX] = reg[EBX];
    FILL_CALL(reg[EAX], 0x004262d7u);
  case 0x004262d7:
    if (cl_sub(reg[EAX]) != 0) goto left_visible_token;
    [[fallthrough]];
  case 0x004262db:
    if (row_end() != 0) GOTO_ENTRY(0x00426264u);
    [[fallthrough]];
  case 0x004262e3:
    ONE_COLOUR_EXIT();
  case 0x004262e8:  // literal wholly cut: pass over its data
  left_cut_literal:
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EBX] != 0) GOTO_ENTRY(0x0042626eu);
    [[fallthrough]];
  case 0x004262f9:  // the rest of the row, drawn as by draw_one_colour
  left_visible_token:
    read_token();
    if (shift_out()) goto left_visible_skip;
    [[fallthrough]];
  case 0x004262ff:
    if (shift_out()) goto left_visible_repeat;
    [[fallthrough]];
  case 0x00426303:
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    FILL_CALL(reg[EAX], 0x00426314u);
  case 0x00426314:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x004262f9u);
    [[fallthrough]];
  case 0x00426318:
    if (row_end() != 0) GOTO_ENTRY(0x00426264u);
    [[fallthrough]];
  case 0x00426324:
    ONE_COLOUR_EXIT();
  case 0x00426328:
  left_visible_skip:
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x004262f9u);
    [[fallthrough]];
  case 0x00426331:
    if (row_end() != 0) GOTO_ENTRY(0x00426264u);
    [[fallthrough]];
  case 0x0042633d:
    ONE_COLOUR_EXIT();
  case 0x00426344:
  left_visible_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    FILL_CALL(reg[EAX], 0x00426351u);
  case 0x00426351:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x004262f9u);
    [[fallthrough]];
  case 0x00426355:
    if (row_end() != 0) GOTO_ENTRY(0x00426264u);
    [[fallthrough]];
  case 0x00426361:
    ONE_COLOUR_EXIT();

  // ---- Rows cut at the right. EBX counts the visible pixels still to draw;
  // once it reaches 0 the rest of the row is consumed without drawing.
  case 0x00426365:  // row start
  right_row_start:
    reg[EBX] = (reg[ECX] & 0xFFu) - ds_read32(CLIP_RIGHT_PIXELS);
    [[fallthrough]];
  case 0x0042636e:  // token loop of the visible part
    read_token();
    if (shift_out()) goto right_skip;
    [[fallthrough]];
  case 0x00426374:
    if (shift_out()) goto right_repeat;
    [[fallthrough]];
  case 0x00426378:  // literal of L = EAX pixels
    if (static_cast<int32_t>(reg[EBX]) < static_cast<int32_t>(reg[EAX])) goto right_literal_crossing;
    [[fallthrough]];
  case 0x0042637c:
    FILL_CALL(reg[EAX], 0x00426383u);
  case 0x00426383:
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EBX] == 0) goto right_rest_token;
    [[fallthrough]];
  case 0x00426398:
    GOTO_ENTRY(0x0042636eu);
  case 0x0042639c:  // skip
  right_skip:
    reg[ESI] += 4;
    if (static_cast<int32_t>(reg[EBX]) < static_cast<int32_t>(reg[EAX])) goto right_skip_crossing;
    [[fallthrough]];
  case 0x004263a3:
    reg[EDI] += reg[EAX];
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) goto right_rest_token;
    [[fallthrough]];
  case 0x004263af:
    GOTO_ENTRY(0x0042636eu);
  case 0x004263b4:  // repeat
  right_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (static_cast<int32_t>(reg[EBX]) < static_cast<int32_t>(reg[EAX])) goto right_repeat_crossing;
    [[fallthrough]];
  case 0x004263be:
    FILL_CALL(reg[EAX], 0x004263c5u);
  case 0x004263c5:
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) goto right_rest_token;
    [[fallthrough]];
  case 0x004263cb:
    GOTO_ENTRY(0x0042636eu);
  case 0x004263d0:  // literal crossing the edge: its visible part V = EBX
  right_literal_crossing:
    swap_eax_ebx();  // EAX = V, EBX = L
    FILL_CALL(reg[EAX], 0x004263d8u);
  case 0x004263d8:
    cl_sub(reg[EBX]);
    reg[EDI] += reg[EBX] - reg[EAX];
    reg[EBX] = padded(reg[EBX]);
    reg[ESI] += reg[EBX] + 4;
    if ((reg[ECX] & 0xFFu) != 0) goto right_rest_token;
    [[fallthrough]];
  case 0x004263ee:
    if (row_end() != 0) GOTO_ENTRY(0x00426365u);
    [[fallthrough]];
  case 0x004263fa:
    ONE_COLOUR_EXIT();
  case 0x00426400:  // skip crossing the edge
  right_skip_crossing:
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) goto right_rest_token;
    [[fallthrough]];
  case 0x00426406:
    if (row_end() != 0) GOTO_ENTRY(0x00426365u);
    [[fallthrough]];
  case 0x00426412:
    ONE_COLOUR_EXIT();
  case 0x00426418:  // repeat crossing the edge: its visible part V = EBX
  right_repeat_crossing:
    swap_eax_ebx();  // EAX = V, EBX = L
    FILL_CALL(reg[EAX], 0x00426420u);
  case 0x00426420:
    reg[EDI] += reg[EBX] - reg[EAX];
    if (cl_sub(reg[EBX]) != 0) goto right_rest_token;
    [[fallthrough]];
  case 0x0042642a:
    if (row_end() != 0) GOTO_ENTRY(0x00426365u);
    [[fallthrough]];
  case 0x00426436:
    ONE_COLOUR_EXIT();
  // The rest of a row cut at the right: nothing drawn, EDI advanced.
  case 0x0042643c:
  right_rest_token:
    read_token();
    if (shift_out()) goto right_rest_skip;
    [[fallthrough]];
  case 0x00426442:
    if (shift_out()) goto right_rest_repeat;
    [[fallthrough]];
  case 0x00426446:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[EDI] += reg[EAX];
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x0042643cu);
    [[fallthrough]];
  case 0x00426456:
    if (row_end() != 0) GOTO_ENTRY(0x00426365u);
    [[fallthrough]];
  case 0x00426462:
    ONE_COLOUR_EXIT();
  case 0x00426468:  // skip
  right_rest_skip:
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x0042643cu);
    [[fallthrough]];
  case 0x00426471:
    if (row_end() != 0) GOTO_ENTRY(0x00426365u);
    [[fallthrough]];
  case 0x0042647d:
    ONE_COLOUR_EXIT();
  case 0x00426484:  // repeat
  right_rest_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x0042643cu);
    [[fallthrough]];
  case 0x00426490:
    if (row_end() != 0) GOTO_ENTRY(0x00426365u);
    [[fallthrough]];
  case 0x0042649c:
    ONE_COLOUR_EXIT();

  // ---- fill_rectangle: ECX pixels in each of EBP rows; ESI is the stride.
  case 0x004264a0:
    reg[EDX] = sprite_colour();
    reg[ESI] = ROW_BYTES - reg[ECX];
    reg[EBX] = reg[ECX];
    [[fallthrough]];
  case 0x004264b0:  // row: pieces of 64 pixels while 64 or more are left
    reg[EAX] = 64;
    if (static_cast<int32_t>(reg[ECX]) < 64) goto rectangle_last_piece;
    [[fallthrough]];
  case 0x004264b9:
    FILL_CALL(64, 0x004264c0u);
  case 0x004264c0:
    reg[ECX] -= reg[EAX];
    if (reg[ECX] == 0) goto rectangle_row_end;
    [[fallthrough]];
  case 0x004264c4:
    if (static_cast<int32_t>(reg[ECX]) >= 64) GOTO_ENTRY(0x004264b9u);
    [[fallthrough]];
  case 0x004264c8:  // the last piece, 0-63 pixels (row 0 stores nothing)
  rectangle_last_piece:
    reg[EAX] = reg[ECX];
    FILL_CALL(reg[EAX], 0x004264d1u);
  case 0x004264d1:
  rectangle_row_end:
    reg[EDI] += reg[ESI];
    reg[ECX] = reg[EBX];
    if (--reg[EBP] != 0) GOTO_ENTRY(0x004264b0u);
    [[fallthrough]];
  case 0x004264d8:
    GUEST_RET(0);

  // ---- fill_rectangle_clipped: the cut rows and columns removed from the
  // unclipped rectangle, then fill_rectangle.
  case 0x004264dc:
    reg[EBP] -= ds_read32(CLIP_BOTTOM_ROWS);
    reg[EBP] -= ds_read32(CLIP_TOP_ROWS);
    if (static_cast<int32_t>(reg[EBP]) > 0) goto rectangle_clip_columns;
    [[fallthrough]];
  case 0x004264eb:  // no row left
    GUEST_RET(0);
  case 0x004264ed:
  rectangle_clip_columns:
    reg[EDI] += ROW_BYTES * ds_read32(CLIP_TOP_ROWS) + ds_read32(CLIP_LEFT_PIXELS);
    reg[ECX] -= ds_read32(CLIP_LEFT_PIXELS);
    reg[ECX] -= ds_read32(CLIP_RIGHT_PIXELS);
    if (static_cast<int32_t>(reg[ECX]) >= 0) GOTO_ENTRY(0x004264a0u);
    [[fallthrough]];
  case 0x00426506:  // the cuts leave no column
    GUEST_RET(0);
  // ==== Special-move checks by character kind ===============================
  // end_move_check: the check process ends.
  case 0x00426508:
    return move_checks::PROCESS_EXIT;

  // ---- kind_jump_<table>: EBX = the per-kind table, then kind_jump_ebx ------
  case 0x0042650d:
    reg[EBX] = 0x00511EE0u;
    if (!kind_flag(0x1000u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x0042651a:
    reg[EBX] = 0x0051211Cu;
    GOTO_ENTRY(0x0042655Bu);
  case 0x00426521:
    reg[EBX] = 0x00511EFCu;
    if (!kind_flag(0x1000u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x0042652e:
    reg[EBX] = 0x00512138u;
    GOTO_ENTRY(0x0042655Bu);
  case 0x00426535:
    reg[EBX] = 0x00511F34u;
    if (!kind_flag(0x1000u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x00426542:
    reg[EBX] = 0x00512170u;
    GOTO_ENTRY(0x0042655Bu);
  case 0x00426549:
    reg[EBX] = 0x00511F18u;
    if (!kind_flag(0x1000u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x00426556:
    reg[EBX] = 0x00512154u;
    [[fallthrough]];
  // kind_jump_ebx: jump to the routine the table holds for the fighter's kind.
  case 0x0042655b:
    reg[EAX] = ds_read32(reg[EDI] + 0x48);
    GOTO_ENTRY(ds_read32(reg[EBX] + 4 * reg[EAX]));
  case 0x00426561:
    reg[EBX] = 0x00511F50u;
    if (!kind_flag(0x1000u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x0042656e:
    reg[EBX] = 0x00512100u;
    GOTO_ENTRY(0x0042655Bu);
  case 0x00426575:
    reg[EBX] = 0x00511F6Cu;
    if (!kind_flag(0x1000u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x00426582:
    reg[EBX] = 0x00512100u;
    GOTO_ENTRY(0x0042655Bu);
  // 1000h gives the second set, else 800h gives 00511FDCh, else the own table.
  case 0x00426589:
    reg[EBX] = 0x005120E4u;
    if (kind_flag(0x1000u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x00426596:
    reg[EBX] = 0x00511FDCu;
    if (kind_flag(0x0800u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x004265a3:
    reg[EBX] = 0x00511FA4u;
    GOTO_ENTRY(0x0042655Bu);
  case 0x004265aa:
    reg[EBX] = 0x005120E4u;
    if (kind_flag(0x1000u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x004265b7:
    reg[EBX] = 0x00511FDCu;
    if (kind_flag(0x0800u)) GOTO_ENTRY(0x0042655Bu);
    [[fallthrough]];
  case 0x004265c4:
    reg[EBX] = 0x00511F88u;
    GOTO_ENTRY(0x0042655Bu);
  case 0x004265cb:
    reg[EBX] = 0x00511FC0u;
    GOTO_ENTRY(0x0042655Bu);

  // ---- check_move_511ff8 ------------------------------------------------------
  case 0x004265d2:
    CHECK_SEQUENCE(0x00511FF8u, 0x004265E1u);
  case 0x004265e1:
    if (!unit_lazy_cf()) goto code_pair;
    [[fallthrough]];
  case 0x004265e3:
    CHECK_NONE_HELD(0x3A0u, 0x004265EDu);
  case 0x004265ed:
    if (!check_zero_flag()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004265f3:
    START_MOVE(0x0041B515u);

  // ---- check_code_pair: history codes 6 and 7 (either order), the second
  // stamped at most 4 requests ago, no masked button held -------------------
  case 0x004265fd:
  code_pair:
    reg[EBX] = check_request_count();
    ds_write32(ENGINE_TEMP_4C, reg[EBX]);
    CALL_OUT(LOAD_INPUT_HISTORY_B, 0x00426611u);
  case 0x00426611:
    guest_sub(reg[EBX], reg[EAX], 1);
    if ((reg[EBX] & 0xFFu) == (reg[EAX] & 0xFFu)) GOTO_ENTRY(END_MOVE_CHECK);
    reg[ECX] = reg[EBX];
    reg[EDX] = reg[EAX];
    [[fallthrough]];
  case 0x0042661d:
    if (kind_flag(0x0800u)) goto code_pair_300;
    [[fallthrough]];
  case 0x00426625:  // mask 320h
    if (code_is(EDX, 6)) goto code_pair_320_second;
    [[fallthrough]];
  case 0x0042662a:
    if (!code_is(EDX, 7)) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x00426633:
  code_pair_320_second:
    if (code_is(ECX, 6)) goto code_pair_320_age;
    [[fallthrough]];
  case 0x00426638:
    if (!code_is(ECX, 7)) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x00426641:
  code_pair_320_age:
    if (!code_pair_recent()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x00426657:
    CHECK_NONE_HELD(0x320u, 0x00426661u);
  case 0x00426661:
    if (!check_zero_flag()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x00426667:
    START_MOVE(0x0041C3D9u);
  case 0x00426671:  // flag 800h: mask 300h
  code_pair_300:
    if (code_is(EDX, 6)) goto code_pair_300_second;
    [[fallthrough]];
  case 0x00426676:
    if (!code_is(EDX, 7)) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x0042667f:
  code_pair_300_second:
    if (code_is(ECX, 6)) goto code_pair_300_age;
    [[fallthrough]];
  case 0x00426684:
    if (!code_is(ECX, 7)) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x0042668d:
  code_pair_300_age:
    if (!code_pair_recent()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004266a3:
    CHECK_NONE_HELD(0x300u, 0x004266ADu);
  case 0x004266ad:
    if (!check_zero_flag()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004266b3:
    START_MOVE(0x0041C3D9u);

  // ---- check_move_close_512012: mode 3 only, at most 57 pixels apart -------------
  case 0x004266bd:
    if (!check_mode_is_3()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004266ca:
    CHECK_SEQUENCE(0x00512012u, 0x004266D9u);
  case 0x004266d9:
    if (!unit_lazy_cf()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004266df:
    CHECK_DISTANCE(0x004266E4u);
  case 0x004266e4:
    if (check_ecx_above(57)) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004266ed:
    START_MOVE(0x0041C7FDu);

  // ---- check_move_512005 -----------------------------------------------------
  case 0x004266f7:
    CHECK_SEQUENCE(0x00512005u, 0x00426706u);
  case 0x00426706:
    if (!unit_lazy_cf()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x0042670c:
    CHECK_NONE_HELD(0x1E0u, 0x00426716u);
  case 0x00426716:
    if (!check_zero_flag()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x0042671c:
    START_MOVE(0x0041C492u);

  // ---- check_move_by_mode: mode 3 the close move, else 00511FF8h or the pair --
  case 0x00426726:
    if (!check_mode_is_3()) goto by_mode_other;
    [[fallthrough]];
  case 0x0042672f:
    CHECK_SEQUENCE(0x00512012u, 0x0042673Eu);
  case 0x0042673e:
    if (!unit_lazy_cf()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x00426744:
    CHECK_DISTANCE(0x00426749u);
  case 0x00426749:
    if (check_ecx_above(57)) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x00426752:
    START_MOVE(0x0041C7FDu);
  case 0x0042675c:
  by_mode_other:
    CHECK_SEQUENCE(0x00511FF8u, 0x0042676Bu);
  case 0x0042676b:
    if (!unit_lazy_cf()) GOTO_ENTRY(0x004265FDu);
    [[fallthrough]];
  case 0x00426771:
    CHECK_NONE_HELD(0x380u, 0x0042677Bu);
  case 0x0042677b:
    if (!check_zero_flag()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x00426781:
    START_MOVE(0x0041B515u);

  // ---- check_move_51202c ------------------------------------------------------
  case 0x0042678b:
    CHECK_SEQUENCE(0x0051202Cu, 0x0042679Au);
  case 0x0042679a:
    if (!unit_lazy_cf()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004267a0:
    CHECK_NONE_HELD(0x360u, 0x004267AAu);
  case 0x004267aa:
    if (!check_zero_flag()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004267b0:
    START_MOVE(0x0040B530u);

  // ---- check_move_51201f: also the watched fighter's block button held -----------
  case 0x004267ba:
    CHECK_SEQUENCE(0x0051201Fu, 0x004267C9u);
  case 0x004267c9:
    if (!unit_lazy_cf()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004267cf:
    guest_push32(reg[ESI]);
    reg[ESI] = ds_read32(reg[ESI] + 0x50);
    CALL_OUT(BLOCK_BUTTON_HELD, 0x004267D8u);
  case 0x004267d8:
    reg[ESI] = guest_pop32();
    if (!unit_lazy_cf()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004267df:
    CHECK_NONE_HELD(0x360u, 0x004267E9u);
  case 0x004267e9:
    if (!check_zero_flag()) GOTO_ENTRY(END_MOVE_CHECK);
    [[fallthrough]];
  case 0x004267ef:
    START_MOVE(0x0041B515u);

  // ---- check_mode_3: in mode 3 on into unit 31's checks -------------------------
  case 0x004267f9:
    if (!check_mode_is_3()) GOTO_ENTRY(END_MOVE_CHECK);
    return 0x00426806u;
TRANSLATED_UNIT_END
