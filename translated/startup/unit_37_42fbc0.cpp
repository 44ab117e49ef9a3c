// Unit 37: guest 0042FBC0h-00430D24h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_42fbc0, 0x0042FBC0u, 0x00430D24u)
    // Data decoded as instructions, and a routine that no code calls: a buffer
    // size from a digital driver, a rate and a format code. Nothing reaches
    // these entries; arriving at one stops the program.
    case 0x00430848:  // four-entry table of code addresses
    case 0x0043084a:
    case 0x00430852:
    case 0x00430874:  // the uncalled routine's branch and table targets
    case 0x0043087c:
    case 0x00430883:
    case 0x0043088a:
    case 0x0043088f:
    case 0x004308d1:
    case 0x004308dc:
    case 0x004308e7:
    case 0x004308ea:
    case 0x00430b14:  // voice_block_table
      guest_trap(eip, "undecodable");
TRANSLATED_UNIT_END
