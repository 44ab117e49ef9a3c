// Unit 27: guest 00423124h-00423EFCh (sprite drawing and random numbers).
//
// From its start: mirrored_copy_run_64 and mirrored_fill_run_1 to
// mirrored_fill_run_64 (rows of the mirrored_copy_runs and mirrored_fill_runs
// tables, runs stored right to left; bodies in run_routines.h). Then the
// one-colour quarter-height sprite drivers, draw_one_colour_quarter_height
// and draw_one_colour_quarter_height_clipped: of every four image rows they
// draw the first, in the sprite's one colour, on consecutive screen rows, and
// pass over the other three by their tokens (skip_row_count counts them).
// Pixel bytes of literal runs are never read. The unit is complete.
//
// The clipped driver multiplies clip_top_rows by 4 in guest memory and passes
// over that many image rows, then draws the rows left cut at the left (when
// clip_left_pixels is not 0: the right cut is then not applied) or at the
// right, or, with no side cut, in the unclipped driver's row loop. The skip
// and repeat tokens of its last pass-over loop, and the end of each row of
// that loop, are handled in unit 28 (00423EFCh, 00423F14h), which comes back
// at 00423EC2h and 00423ED2h. Steps shared with unit 30 are in
// driver_steps.h.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/sprites/driver_steps.h"
#include "translated/sprites/run_routines.h"
#include "translated/units.h"

using namespace driver_steps;

namespace {


// Unit 28's part of the right path's pass-over loop.
constexpr uint32_t QUARTER_PASS_OVER_SKIP = 0x00423EFCu;
constexpr uint32_t QUARTER_PASS_OVER_REPEAT = 0x00423F14u;

}  // namespace

TRANSLATED_UNIT(chunk_423124, 0x00423124u, 0x00423EFCu)
  // mirrored_copy_run_64, mirrored_fill_run_1 ... mirrored_fill_run_64
  case 0x00423124: MIRRORED_COPY_RUN_MEMBER(64);
  case 0x0042326c: MIRRORED_FILL_RUN_MEMBER(1);
  case 0x00423270: MIRRORED_FILL_RUN_MEMBER(2);
  case 0x00423278: MIRRORED_FILL_RUN_MEMBER(3);
  case 0x00423284: MIRRORED_FILL_RUN_MEMBER(4);
  case 0x0042328c: MIRRORED_FILL_RUN_MEMBER(5);
  case 0x00423298: MIRRORED_FILL_RUN_MEMBER(6);
  case 0x004232a4: MIRRORED_FILL_RUN_MEMBER(7);
  case 0x004232b4: MIRRORED_FILL_RUN_MEMBER(8);
  case 0x004232c0: MIRRORED_FILL_RUN_MEMBER(9);
  case 0x004232d0: MIRRORED_FILL_RUN_MEMBER(10);
  case 0x004232e0: MIRRORED_FILL_RUN_MEMBER(11);
  case 0x004232f4: MIRRORED_FILL_RUN_MEMBER(12);
  case 0x00423304: MIRRORED_FILL_RUN_MEMBER(13);
  case 0x00423314: MIRRORED_FILL_RUN_MEMBER(14);
  case 0x00423328: MIRRORED_FILL_RUN_MEMBER(15);
  case 0x0042333c: MIRRORED_FILL_RUN_MEMBER(16);
  case 0x0042334c: MIRRORED_FILL_RUN_MEMBER(17);
  case 0x00423360: MIRRORED_FILL_RUN_MEMBER(18);
  case 0x00423374: MIRRORED_FILL_RUN_MEMBER(19);
  case 0x0042338c: MIRRORED_FILL_RUN_MEMBER(20);
  case 0x004233a0: MIRRORED_FILL_RUN_MEMBER(21);
  case 0x004233b8: MIRRORED_FILL_RUN_MEMBER(22);
  case 0x004233d0: MIRRORED_FILL_RUN_MEMBER(23);
  case 0x004233ec: MIRRORED_FILL_RUN_MEMBER(24);
  case 0x00423404: MIRRORED_FILL_RUN_MEMBER(25);
  case 0x00423420: MIRRORED_FILL_RUN_MEMBER(26);
  case 0x0042343c: MIRRORED_FILL_RUN_MEMBER(27);
  case 0x0042345c: MIRRORED_FILL_RUN_MEMBER(28);
  case 0x00423478: MIRRORED_FILL_RUN_MEMBER(29);
  case 0x00423494: MIRRORED_FILL_RUN_MEMBER(30);
  case 0x004234b4: MIRRORED_FILL_RUN_MEMBER(31);
  case 0x004234d4: MIRRORED_FILL_RUN_MEMBER(32);
  case 0x004234f0: MIRRORED_FILL_RUN_MEMBER(33);
  case 0x00423510: MIRRORED_FILL_RUN_MEMBER(34);
  case 0x00423530: MIRRORED_FILL_RUN_MEMBER(35);
  case 0x00423554: MIRRORED_FILL_RUN_MEMBER(36);
  case 0x00423574: MIRRORED_FILL_RUN_MEMBER(37);
  case 0x00423598: MIRRORED_FILL_RUN_MEMBER(38);
  case 0x004235bc: MIRRORED_FILL_RUN_MEMBER(39);
  case 0x004235e4: MIRRORED_FILL_RUN_MEMBER(40);
  case 0x00423608: MIRRORED_FILL_RUN_MEMBER(41);
  case 0x00423630: MIRRORED_FILL_RUN_MEMBER(42);
  case 0x00423658: MIRRORED_FILL_RUN_MEMBER(43);
  case 0x00423684: MIRRORED_FILL_RUN_MEMBER(44);
  case 0x004236ac: MIRRORED_FILL_RUN_MEMBER(45);
  case 0x004236d4: MIRRORED_FILL_RUN_MEMBER(46);
  case 0x00423700: MIRRORED_FILL_RUN_MEMBER(47);
  case 0x0042372c: MIRRORED_FILL_RUN_MEMBER(48);
  case 0x00423754: MIRRORED_FILL_RUN_MEMBER(49);
  case 0x00423780: MIRRORED_FILL_RUN_MEMBER(50);
  case 0x004237ac: MIRRORED_FILL_RUN_MEMBER(51);
  case 0x004237dc: MIRRORED_FILL_RUN_MEMBER(52);
  case 0x00423808: MIRRORED_FILL_RUN_MEMBER(53);
  case 0x00423838: MIRRORED_FILL_RUN_MEMBER(54);
  case 0x00423868: MIRRORED_FILL_RUN_MEMBER(55);
  case 0x0042389c: MIRRORED_FILL_RUN_MEMBER(56);
  case 0x004238cc: MIRRORED_FILL_RUN_MEMBER(57);
  case 0x00423900: MIRRORED_FILL_RUN_MEMBER(58);
  case 0x00423934: MIRRORED_FILL_RUN_MEMBER(59);
  case 0x0042396c: MIRRORED_FILL_RUN_MEMBER(60);
  case 0x004239a0: MIRRORED_FILL_RUN_MEMBER(61);
  case 0x004239d4: MIRRORED_FILL_RUN_MEMBER(62);
  case 0x00423a0c: MIRRORED_FILL_RUN_MEMBER(63);
  case 0x00423a44: MIRRORED_FILL_RUN_MEMBER(64);

  // ---- draw_one_colour_quarter_height
  case 0x00423a7c:
    reg[EBP] <<= 2;  // image rows to consume
    reg[EBX] = ROW_BYTES - reg[ECX];
    guest_push32(reg[EBX]);
    reg[EDX] = sprite_colour();
    ch_from_cl();
    [[fallthrough]];
  case 0x00423a90:  // drawn row: token loop
    read_token();
    if (shift_out()) goto quarter_skip;
    [[fallthrough]];
  case 0x00423a96:
    if (shift_out()) goto quarter_repeat;
    [[fallthrough]];
  case 0x00423a9a:  // literal of EAX pixels: pass its data, fill
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    FILL_CALL(reg[EAX], 0x00423aabu);
  case 0x00423aab:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423a90u);
    [[fallthrough]];
  case 0x00423aaf:
    if (row_end() != 0) goto quarter_pass_over;
    [[fallthrough]];
  case 0x00423ab7:
    ONE_COLOUR_EXIT();
  case 0x00423abc:  // skip
  quarter_skip:
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423a90u);
    [[fallthrough]];
  case 0x00423ac5:
    if (row_end() != 0) goto quarter_pass_over;
    [[fallthrough]];
  case 0x00423acd:
    ONE_COLOUR_EXIT();
  case 0x00423ad4:  // repeat: length in EAX >> 8, its colour byte unused
  quarter_repeat:
    reg[ESI] += 4;
    reg[EAX] >>= 8;
    FILL_CALL(reg[EAX], 0x00423ae1u);
  case 0x00423ae1:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423a90u);
    [[fallthrough]];
  case 0x00423ae5:
    if (row_end() != 0) goto quarter_pass_over;
    [[fallthrough]];
  case 0x00423aed:
    ONE_COLOUR_EXIT();
  // Pass-over phase: three image rows read by their tokens, EDI kept.
  case 0x00423af4:
  quarter_pass_over:
    ds_write32(SKIP_ROW_COUNT, 3);
    [[fallthrough]];
  case 0x00423afe:  // loop head
    if (ds_read32(SKIP_ROW_COUNT) == 0) GOTO_ENTRY(0x00423a90u);
    [[fallthrough]];
  case 0x00423b0a:  // token loop
    read_token();
    if (shift_out()) goto quarter_pass_skip;
    [[fallthrough]];
  case 0x00423b10:
    if (shift_out()) goto quarter_pass_repeat;
    [[fallthrough]];
  case 0x00423b14:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423b0au);
    [[fallthrough]];
  case 0x00423b22:
    if (pass_over_row_end(SKIP_ROW_COUNT) != 0) GOTO_ENTRY(0x00423afeu);
    [[fallthrough]];
  case 0x00423b2d:
    ONE_COLOUR_EXIT();
  case 0x00423b34:  // skip
  quarter_pass_skip:
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423b0au);
    [[fallthrough]];
  case 0x00423b3b:
    if (pass_over_row_end(SKIP_ROW_COUNT) != 0) GOTO_ENTRY(0x00423afeu);
    [[fallthrough]];
  case 0x00423b46:
    ONE_COLOUR_EXIT();
  case 0x00423b4c:  // repeat
  quarter_pass_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423b0au);
    [[fallthrough]];
  case 0x00423b56:
    if (pass_over_row_end(SKIP_ROW_COUNT) != 0) GOTO_ENTRY(0x00423afeu);
    [[fallthrough]];
  case 0x00423b61:
    ONE_COLOUR_EXIT();

  // ---- draw_one_colour_quarter_height_clipped: set-up and the image rows
  // cut at the top (four per screen row), passed over without moving EDI.
  case 0x00423b68:
    ds_write32(CLIP_TOP_ROWS, ds_read32(CLIP_TOP_ROWS) << 2);
    reg[EBP] = (reg[EBP] - ds_read32(CLIP_BOTTOM_ROWS)) << 2;
    reg[EDX] = ROW_BYTES - reg[ECX];
    guest_push32(reg[EDX]);
    reg[EDX] = sprite_colour();
    ch_from_cl();
    [[fallthrough]];
  case 0x00423b89:  // top loop head
    if (ds_read32(CLIP_TOP_ROWS) == 0) goto clipped_choose_path;
    [[fallthrough]];
  case 0x00423b95:  // token loop
    read_token();
    if (shift_out()) goto top_skip;
    [[fallthrough]];
  case 0x00423b9b:
    if (shift_out()) goto top_repeat;
    [[fallthrough]];
  case 0x00423b9f:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423b95u);
    [[fallthrough]];
  case 0x00423bad:
    if (pass_over_row_end(CLIP_TOP_ROWS) != 0) GOTO_ENTRY(0x00423b89u);
    [[fallthrough]];
  case 0x00423bb8:
    ONE_COLOUR_EXIT();
  case 0x00423bbc:  // skip
  top_skip:
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423b95u);
    [[fallthrough]];
  case 0x00423bc3:
    if (pass_over_row_end(CLIP_TOP_ROWS) != 0) GOTO_ENTRY(0x00423b89u);
    [[fallthrough]];
  case 0x00423bce:
    ONE_COLOUR_EXIT();
  case 0x00423bd4:  // repeat
  top_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423b95u);
    [[fallthrough]];
  case 0x00423bde:
    if (pass_over_row_end(CLIP_TOP_ROWS) != 0) GOTO_ENTRY(0x00423b89u);
    [[fallthrough]];
  case 0x00423be9:
    ONE_COLOUR_EXIT();
  case 0x00423bf0:  // choice of path: left cut, right cut, or none
  clipped_choose_path:
    if (ds_read32(CLIP_LEFT_PIXELS) != 0) goto left_row_start;
    [[fallthrough]];
  case 0x00423bfc:
    if (ds_read32(CLIP_RIGHT_PIXELS) != 0) goto right_row_start;
    [[fallthrough]];
  case 0x00423c0c:  // no side cut: the unclipped driver's row loop
    GOTO_ENTRY(0x00423a90u);

  // ---- Rows cut at the left. EBX counts the cut pixels still to consume;
  // EDI starts at the cut edge.
  case 0x00423c14:  // row start
  left_row_start:
    reg[EBX] = ds_read32(CLIP_LEFT_PIXELS);
    reg[EDI] += reg[EBX];
    cl_sub(reg[EBX]);
    [[fallthrough]];
  case 0x00423c1e:  // token loop of the cut part
    read_token();
    if (shift_out()) goto left_cut_skip;
    [[fallthrough]];
  case 0x00423c24:
    if (shift_out()) goto left_cut_repeat;
    [[fallthrough]];
  case 0x00423c28:  // literal of L = EAX pixels
    reg[EBX] -= reg[EAX];
    if (static_cast<int32_t>(reg[EBX]) >= 0) goto left_cut_literal;
    [[fallthrough]];
  case 0x00423c2c:  // it crosses the edge: fill its visible part V = -EBX
    reg[EBX] = 0u - reg[EBX];
    swap_eax_ebx();  // EAX = V, EBX = L
    FILL_CALL(reg[EAX], 0x00423c36u);
  case 0x00423c36:
    cl_sub(reg[EAX]);
    reg[EAX] = padded(reg[EBX]);
    reg[ESI] += reg[EAX] + 4;
    if ((reg[ECX] & 0xFFu) != 0) goto left_visible_token;
    [[fallthrough]];
  case 0x00423c44:
    if (row_end() != 0) goto left_pass_over;
    [[fallthrough]];
  case 0x00423c50:
    ONE_COLOUR_EXIT();
  case 0x00423c54:  // skip
  left_cut_skip:
    reg[ESI] += 4;
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) goto left_visible_token;
    [[fallthrough]];
  case 0x00423c5b:
    if (static_cast<int32_t>(reg[EBX]) > 0) GOTO_ENTRY(0x00423c1eu);
    [[fallthrough]];
  case 0x00423c5d:  // the skip crosses the edge by -EBX pixels
    reg[EBX] = 0u - reg[EBX];
    reg[EDI] += reg[EBX];
    if (cl_sub(reg[EBX]) != 0) goto left_visible_token;
    [[fallthrough]];
  case 0x00423c65:
    if (row_end() != 0) goto left_pass_over;
    [[fallthrough]];
  case 0x00423c71:
    ONE_COLOUR_EXIT();
  case 0x00423c78:  // repeat of L pixels
  left_cut_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) goto left_visible_token;
    [[fallthrough]];
  case 0x00423c82:
    if (static_cast<int32_t>(reg[EBX]) > 0) GOTO_ENTRY(0x00423c1eu);
    [[fallthrough]];
  case 0x00423c84:  // it crosses the edge: fill its visible part
    reg[EBX] = 0u - reg[EBX];
    reg[EAX] = reg[EBX];
    FILL_CALL(reg[EAX], 0x00423c8fu);
  case 0x00423c8f:
    if (cl_sub(reg[EAX]) != 0) goto left_visible_token;
    [[fallthrough]];
  case 0x00423c93:
    if (row_end() != 0) goto left_pass_over;
    [[fallthrough]];
  case 0x00423c9b:
    ONE_COLOUR_EXIT();
  case 0x00423ca0:  // literal wholly cut: pass over its data
  left_cut_literal:
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EBX] != 0) GOTO_ENTRY(0x00423c1eu);
    [[fallthrough]];
  case 0x00423cb1:  // the rest of the row, drawn as in the unclipped driver
  left_visible_token:
    read_token();
    if (shift_out()) goto left_visible_skip;
    [[fallthrough]];
  case 0x00423cb7:
    if (shift_out()) goto left_visible_repeat;
    [[fallthrough]];
  case 0x00423cbb:
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    FILL_CALL(reg[EAX], 0x00423cccu);
  case 0x00423ccc:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423cb1u);
    [[fallthrough]];
  case 0x00423cd0:
    if (row_end() != 0) goto left_pass_over;
    [[fallthrough]];
  case 0x00423cd8:
    ONE_COLOUR_EXIT();
  case 0x00423cdc:
  left_visible_skip:
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423cb1u);
    [[fallthrough]];
  case 0x00423ce5:
    if (row_end() != 0) goto left_pass_over;
    [[fallthrough]];
  case 0x00423ced:
    ONE_COLOUR_EXIT();
  case 0x00423cf4:
  left_visible_repeat:
    reg[ESI] += 4;
    reg[EAX] >>= 8;
    FILL_CALL(reg[EAX], 0x00423d01u);
  case 0x00423d01:
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423cb1u);
    [[fallthrough]];
  case 0x00423d05:
    if (row_end() != 0) goto left_pass_over;
    [[fallthrough]];
  case 0x00423d0d:
    ONE_COLOUR_EXIT();
  // Pass-over phase of the left path.
  case 0x00423d14:
  left_pass_over:
    ds_write32(SKIP_ROW_COUNT, 3);
    [[fallthrough]];
  case 0x00423d1e:  // loop head
    if (ds_read32(SKIP_ROW_COUNT) == 0) GOTO_ENTRY(0x00423c14u);
    [[fallthrough]];
  case 0x00423d2e:  // token loop
    read_token();
    if (shift_out()) goto left_pass_skip;
    [[fallthrough]];
  case 0x00423d34:
    if (shift_out()) goto left_pass_repeat;
    [[fallthrough]];
  case 0x00423d38:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423d2eu);
    [[fallthrough]];
  case 0x00423d46:
    if (pass_over_row_end(SKIP_ROW_COUNT) != 0) GOTO_ENTRY(0x00423d1eu);
    [[fallthrough]];
  case 0x00423d51:
    ONE_COLOUR_EXIT();
  case 0x00423d58:  // skip
  left_pass_skip:
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423d2eu);
    [[fallthrough]];
  case 0x00423d5f:
    if (pass_over_row_end(SKIP_ROW_COUNT) != 0) GOTO_ENTRY(0x00423d1eu);
    [[fallthrough]];
  case 0x00423d6a:
    ONE_COLOUR_EXIT();
  case 0x00423d70:  // repeat
  left_pass_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423d2eu);
    [[fallthrough]];
  case 0x00423d7a:
    if (pass_over_row_end(SKIP_ROW_COUNT) != 0) GOTO_ENTRY(0x00423d1eu);
    [[fallthrough]];
  case 0x00423d85:
    ONE_COLOUR_EXIT();

  // ---- Rows cut at the right. EBX counts the visible pixels still to draw;
  // once it reaches 0 the rest of the row is consumed without drawing.
  case 0x00423d8c:  // row start
  right_row_start:
    reg[EBX] = (reg[ECX] & 0xFFu) - ds_read32(CLIP_RIGHT_PIXELS);
    [[fallthrough]];
  case 0x00423d95:  // token loop of the visible part
    read_token();
    if (shift_out()) goto right_skip;
    [[fallthrough]];
  case 0x00423d9b:
    if (shift_out()) goto right_repeat;
    [[fallthrough]];
  case 0x00423d9f:  // literal of L = EAX pixels
    if (static_cast<int32_t>(reg[EBX]) < static_cast<int32_t>(reg[EAX])) goto right_literal_crossing;
    [[fallthrough]];
  case 0x00423da3:
    FILL_CALL(reg[EAX], 0x00423daau);
  case 0x00423daa:
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    reg[EAX] = padded(reg[EAX]);
    reg[ESI] += reg[EAX] + 4;
    if (reg[EBX] == 0) goto right_rest_token;
    [[fallthrough]];
  case 0x00423dbf:
    GOTO_ENTRY(0x00423d95u);
  case 0x00423dc4:  // skip
  right_skip:
    reg[ESI] += 4;
    if (static_cast<int32_t>(reg[EBX]) < static_cast<int32_t>(reg[EAX])) goto right_skip_crossing;
    [[fallthrough]];
  case 0x00423dcb:
    reg[EDI] += reg[EAX];
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) goto right_rest_token;
    [[fallthrough]];
  case 0x00423dd7:
    GOTO_ENTRY(0x00423d95u);
  case 0x00423ddc:  // repeat
  right_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    if (static_cast<int32_t>(reg[EBX]) < static_cast<int32_t>(reg[EAX])) goto right_repeat_crossing;
    [[fallthrough]];
  case 0x00423de6:
    FILL_CALL(reg[EAX], 0x00423dedu);
  case 0x00423ded:
    cl_sub(reg[EAX]);
    reg[EBX] -= reg[EAX];
    if (reg[EBX] == 0) goto right_rest_token;
    [[fallthrough]];
  case 0x00423df3:
    GOTO_ENTRY(0x00423d95u);
  case 0x00423df8:  // literal crossing the edge: its visible part V = EBX
  right_literal_crossing:
    swap_eax_ebx();  // EAX = V, EBX = L
    FILL_CALL(reg[EAX], 0x00423e00u);
  case 0x00423e00:
    cl_sub(reg[EBX]);
    reg[EDI] += reg[EBX] - reg[EAX];
    reg[EBX] = padded(reg[EBX]);
    reg[ESI] += reg[EBX] + 4;
    if ((reg[ECX] & 0xFFu) != 0) goto right_rest_token;
    [[fallthrough]];
  case 0x00423e16:
    if (row_end() != 0) goto right_pass_over;
    [[fallthrough]];
  case 0x00423e22:
    ONE_COLOUR_EXIT();
  case 0x00423e28:  // skip crossing the edge
  right_skip_crossing:
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) goto right_rest_token;
    [[fallthrough]];
  case 0x00423e2e:
    if (row_end() != 0) goto right_pass_over;
    [[fallthrough]];
  case 0x00423e3a:
    ONE_COLOUR_EXIT();
  case 0x00423e40:  // repeat crossing the edge: its visible part V = EBX
  right_repeat_crossing:
    swap_eax_ebx();  // EAX = V, EBX = L
    FILL_CALL(reg[EAX], 0x00423e48u);
  case 0x00423e48:
    reg[EDI] += reg[EBX] - reg[EAX];
    if (cl_sub(reg[EBX]) != 0) goto right_rest_token;
    [[fallthrough]];
  case 0x00423e52:
    if (row_end() != 0) goto right_pass_over;
    [[fallthrough]];
  case 0x00423e5a:
    ONE_COLOUR_EXIT();
  // The rest of a row cut at the right: nothing drawn, EDI advanced.
  case 0x00423e60:
  right_rest_token:
    read_token();
    if (shift_out()) goto right_rest_skip;
    [[fallthrough]];
  case 0x00423e66:
    if (shift_out()) goto right_rest_repeat;
    [[fallthrough]];
  case 0x00423e6a:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[EDI] += reg[EAX];
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423e60u);
    [[fallthrough]];
  case 0x00423e7a:
    if (row_end() != 0) goto right_pass_over;
    [[fallthrough]];
  case 0x00423e82:
    ONE_COLOUR_EXIT();
  case 0x00423e88:  // skip
  right_rest_skip:
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423e60u);
    [[fallthrough]];
  case 0x00423e91:
    if (row_end() != 0) goto right_pass_over;
    [[fallthrough]];
  case 0x00423e99:
    ONE_COLOUR_EXIT();
  case 0x00423ea0:  // repeat
  right_rest_repeat:
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    reg[EDI] += reg[EAX];
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423e60u);
    [[fallthrough]];
  case 0x00423eac:
    if (row_end() != 0) goto right_pass_over;
    [[fallthrough]];
  case 0x00423eb4:
    ONE_COLOUR_EXIT();
  // Pass-over phase of the right path; its skip and repeat tokens and the
  // ends of its rows go on in unit 28, which comes back to the loop head or
  // to the token loop, or returns for the driver.
  case 0x00423eb8:
  right_pass_over:
    ds_write32(SKIP_ROW_COUNT, 3);
    [[fallthrough]];
  case 0x00423ec2:  // loop head
    if (ds_read32(SKIP_ROW_COUNT) == 0) GOTO_ENTRY(0x00423d8cu);
    [[fallthrough]];
  case 0x00423ed2:  // token loop
    read_token();
    if (shift_out()) return QUARTER_PASS_OVER_SKIP;
    [[fallthrough]];
  case 0x00423ed8:
    if (shift_out()) return QUARTER_PASS_OVER_REPEAT;
    [[fallthrough]];
  case 0x00423edc:  // literal
    reg[EBX] = padded(reg[EAX]);
    reg[ESI] += reg[EBX] + 4;
    if (cl_sub(reg[EAX]) != 0) GOTO_ENTRY(0x00423ed2u);
    [[fallthrough]];
  case 0x00423eea:
    if (pass_over_row_end(SKIP_ROW_COUNT) != 0) GOTO_ENTRY(0x00423ec2u);
    [[fallthrough]];
  case 0x00423ef5:
    ONE_COLOUR_EXIT();
TRANSLATED_UNIT_END
