// Unit 6: guest 00408511h-00409B88h (game logic, first part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_408511, 0x00408511u, 0x00409B88u)
TRANSLATED_UNIT_END
