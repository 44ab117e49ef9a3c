// Unit 25: guest 00421508h-00422338h (sprite drawing and random numbers).
//
// Nothing but run routines: mirrored_copy_run_36 to mirrored_copy_run_51 (rows
// 36-51 of mirrored_copy_runs), one case per member; the member body is in
// mirrored_copy_run.h. The unit is complete.
#include "translated/contract.h"
#include "translated/sprites/run_routines.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_421508, 0x00421508u, 0x00422338u)
  // mirrored_copy_run_36 ... mirrored_copy_run_51
  case 0x00421508: MIRRORED_COPY_RUN_MEMBER(36);
  case 0x004215c4: MIRRORED_COPY_RUN_MEMBER(37);
  case 0x00421688: MIRRORED_COPY_RUN_MEMBER(38);
  case 0x00421750: MIRRORED_COPY_RUN_MEMBER(39);
  case 0x0042181c: MIRRORED_COPY_RUN_MEMBER(40);
  case 0x004218ec: MIRRORED_COPY_RUN_MEMBER(41);
  case 0x004219c4: MIRRORED_COPY_RUN_MEMBER(42);
  case 0x00421aa0: MIRRORED_COPY_RUN_MEMBER(43);
  case 0x00421b80: MIRRORED_COPY_RUN_MEMBER(44);
  case 0x00421c64: MIRRORED_COPY_RUN_MEMBER(45);
  case 0x00421d50: MIRRORED_COPY_RUN_MEMBER(46);
  case 0x00421e40: MIRRORED_COPY_RUN_MEMBER(47);
  case 0x00421f34: MIRRORED_COPY_RUN_MEMBER(48);
  case 0x0042202c: MIRRORED_COPY_RUN_MEMBER(49);
  case 0x0042212c: MIRRORED_COPY_RUN_MEMBER(50);
  case 0x00422230: MIRRORED_COPY_RUN_MEMBER(51);
TRANSLATED_UNIT_END
