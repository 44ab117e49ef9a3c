// Unit 24: guest 0042071Ah-00421508h (sprite drawing and random numbers).
//
// The end of unit 23's draw_rows_mirrored_clipped (its driver exit, reached by
// running past the end of unit 23, and the skip and repeat runs of the rest of
// a right-cut row), then mirrored_copy_run_1 to mirrored_copy_run_35 (rows
// 1-35 of mirrored_copy_runs), one case per member; the member body is in
// mirrored_copy_run.h. The unit is complete.
#include "translated/contract.h"
#include "translated/sprites/run_routines.h"
#include "translated/sprites/mirrored_rows.h"
#include "translated/units.h"

using namespace mirrored_rows;

namespace {

// Entries of draw_rows_mirrored_clipped in unit 23.
constexpr uint32_t RIGHT_CUT_ROW = 0x00420638u;   // right-cut row head
constexpr uint32_t RIGHT_REST_TOKEN = 0x004206F9u;  // rest of a right-cut row

}  // namespace

TRANSLATED_UNIT(chunk_42071a, 0x0042071Au, 0x00421508u)
  // ---- End of draw_rows_mirrored_clipped (right-cut rows).
  case 0x0042071a:
    MIRRORED_DRIVER_EXIT();
  case 0x00420720:  // skip of EAX pixels in the rest of the row
    reg[ESI] += 4;
    reg[EDI] -= reg[EAX];
    if (cl_sub(reg[EAX]) != 0) return RIGHT_REST_TOKEN;
    [[fallthrough]];
  case 0x00420729:
    if (row_end() != 0) return RIGHT_CUT_ROW;
    [[fallthrough]];
  case 0x00420735:
    MIRRORED_DRIVER_EXIT();
  case 0x0042073c:  // repeat run: EAX = token >> 2, its colour byte in AL
    reg[EDX] = reg[EBX] + colour_offset(reg[EAX] & 0xFFu);
    reg[EAX] >>= 8;
    reg[ESI] += 4;
    MIRRORED_CALL_RUN(MIRRORED_FILL_RUNS, reg[EAX], 0x0042075au);
  case 0x0042075a:
    if (cl_sub(reg[EAX]) != 0) return RIGHT_REST_TOKEN;
    [[fallthrough]];
  case 0x0042075e:
    if (row_end() != 0) return RIGHT_CUT_ROW;
    [[fallthrough]];
  case 0x0042076a:
    MIRRORED_DRIVER_EXIT();

  // ---- mirrored_copy_run_1 ... mirrored_copy_run_35
  case 0x00420770: MIRRORED_COPY_RUN_MEMBER(1);
  case 0x0042077c: MIRRORED_COPY_RUN_MEMBER(2);
  case 0x00420790: MIRRORED_COPY_RUN_MEMBER(3);
  case 0x004207a8: MIRRORED_COPY_RUN_MEMBER(4);
  case 0x004207c4: MIRRORED_COPY_RUN_MEMBER(5);
  case 0x004207e8: MIRRORED_COPY_RUN_MEMBER(6);
  case 0x00420810: MIRRORED_COPY_RUN_MEMBER(7);
  case 0x0042083c: MIRRORED_COPY_RUN_MEMBER(8);
  case 0x0042086c: MIRRORED_COPY_RUN_MEMBER(9);
  case 0x004208a4: MIRRORED_COPY_RUN_MEMBER(10);
  case 0x004208e0: MIRRORED_COPY_RUN_MEMBER(11);
  case 0x00420920: MIRRORED_COPY_RUN_MEMBER(12);
  case 0x00420964: MIRRORED_COPY_RUN_MEMBER(13);
  case 0x004209b0: MIRRORED_COPY_RUN_MEMBER(14);
  case 0x00420a00: MIRRORED_COPY_RUN_MEMBER(15);
  case 0x00420a54: MIRRORED_COPY_RUN_MEMBER(16);
  case 0x00420aac: MIRRORED_COPY_RUN_MEMBER(17);
  case 0x00420b0c: MIRRORED_COPY_RUN_MEMBER(18);
  case 0x00420b70: MIRRORED_COPY_RUN_MEMBER(19);
  case 0x00420bd8: MIRRORED_COPY_RUN_MEMBER(20);
  case 0x00420c44: MIRRORED_COPY_RUN_MEMBER(21);
  case 0x00420cb8: MIRRORED_COPY_RUN_MEMBER(22);
  case 0x00420d30: MIRRORED_COPY_RUN_MEMBER(23);
  case 0x00420dac: MIRRORED_COPY_RUN_MEMBER(24);
  case 0x00420e2c: MIRRORED_COPY_RUN_MEMBER(25);
  case 0x00420eb4: MIRRORED_COPY_RUN_MEMBER(26);
  case 0x00420f40: MIRRORED_COPY_RUN_MEMBER(27);
  case 0x00420fd0: MIRRORED_COPY_RUN_MEMBER(28);
  case 0x00421064: MIRRORED_COPY_RUN_MEMBER(29);
  case 0x00421100: MIRRORED_COPY_RUN_MEMBER(30);
  case 0x004211a0: MIRRORED_COPY_RUN_MEMBER(31);
  case 0x00421244: MIRRORED_COPY_RUN_MEMBER(32);
  case 0x004212ec: MIRRORED_COPY_RUN_MEMBER(33);
  case 0x0042139c: MIRRORED_COPY_RUN_MEMBER(34);
  case 0x00421450: MIRRORED_COPY_RUN_MEMBER(35);
TRANSLATED_UNIT_END
