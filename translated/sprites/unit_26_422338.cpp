// Unit 26: guest 00422338h-00423124h (sprite drawing and random numbers).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_422338, 0x00422338u, 0x00423124u)
TRANSLATED_UNIT_END
