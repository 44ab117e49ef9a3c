// Unit 26: guest 00422338h-00423124h (sprite drawing and random numbers).
//
// Nothing but run routines: mirrored_copy_run_52 to mirrored_copy_run_63
// (rows 52-63 of the mirrored_copy_runs table, literal runs of the mirrored
// sprite drivers, stored right to left). Each member is one case; the family
// body is in run_routines.h. The unit is complete.
#include "translated/contract.h"
#include "translated/sprites/run_routines.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_422338, 0x00422338u, 0x00423124u)
  // mirrored_copy_run_52 ... mirrored_copy_run_63
  case 0x00422338: MIRRORED_COPY_RUN_MEMBER(52);
  case 0x00422444: MIRRORED_COPY_RUN_MEMBER(53);
  case 0x00422558: MIRRORED_COPY_RUN_MEMBER(54);
  case 0x00422670: MIRRORED_COPY_RUN_MEMBER(55);
  case 0x0042278c: MIRRORED_COPY_RUN_MEMBER(56);
  case 0x004228ac: MIRRORED_COPY_RUN_MEMBER(57);
  case 0x004229d4: MIRRORED_COPY_RUN_MEMBER(58);
  case 0x00422b00: MIRRORED_COPY_RUN_MEMBER(59);
  case 0x00422c30: MIRRORED_COPY_RUN_MEMBER(60);
  case 0x00422d64: MIRRORED_COPY_RUN_MEMBER(61);
  case 0x00422ea0: MIRRORED_COPY_RUN_MEMBER(62);
  case 0x00422fe0: MIRRORED_COPY_RUN_MEMBER(63);
TRANSLATED_UNIT_END
