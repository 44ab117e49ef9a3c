// Unit 8: guest 0040B10Ah-0040C6F5h (game logic, first part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_40b10a, 0x0040B10Au, 0x0040C6F5u)
TRANSLATED_UNIT_END
