// Unit 9: guest 0040C6F5h-0040DDD9h (game logic, first part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_40c6f5, 0x0040C6F5u, 0x0040DDD9u)
TRANSLATED_UNIT_END
