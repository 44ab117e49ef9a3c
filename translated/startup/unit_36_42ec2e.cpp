// Unit 36: guest 0042EC2Eh-0042FBC0h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_42ec2e, 0x0042EC2Eu, 0x0042FBC0u)
    // Two tables of output routine addresses (0042F644h, 0042F654h), data that
    // the translation also decodes; the decoding stops at the byte F1h.
    case 0x0042f644:
      guest_trap(0x0042f654u, "int1 ");
TRANSLATED_UNIT_END
