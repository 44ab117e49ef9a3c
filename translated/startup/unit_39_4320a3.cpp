// Unit 39: guest 004320A3h-00434614h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_4320a3, 0x004320A3u, 0x00434614u)
    // note_pitch_table (00434414h-00434614h), data that the translation also
    // decodes; its decoded paths end at the string-output instructions.
    case 0x00434414:
    case 0x0043449e:
    case 0x004344a2:
    case 0x00434510:
      guest_trap(0x00434510u, "outsb dx, byte ptr [esi]");
    case 0x00434556:
    case 0x0043455a:
    case 0x0043455c:
    case 0x00434560:
      guest_trap(0x00434590u, "outsd dx, dword ptr [esi]");
TRANSLATED_UNIT_END
