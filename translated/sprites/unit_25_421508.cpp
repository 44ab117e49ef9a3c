// Unit 25: guest 00421508h-00422338h (sprite drawing and random numbers).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_421508, 0x00421508u, 0x00422338u)
TRANSLATED_UNIT_END
