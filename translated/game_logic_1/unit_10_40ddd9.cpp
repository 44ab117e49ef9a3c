// Unit 10: guest 0040DDD9h-0040F427h (game logic, first part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_40ddd9, 0x0040DDD9u, 0x0040F427u)
TRANSLATED_UNIT_END
