// Unit 13: guest 00411EDDh-00413499h (game logic, second part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_411edd, 0x00411EDDu, 0x00413499u)
TRANSLATED_UNIT_END
