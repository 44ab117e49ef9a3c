// Unit 7: guest 00409B88h-0040B10Ah (game logic, first part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_409b88, 0x00409B88u, 0x0040B10Au)
TRANSLATED_UNIT_END
