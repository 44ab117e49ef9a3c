// Unit 31: guest 00426806h-00427DB0h (sprite drawing and random numbers).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_426806, 0x00426806u, 0x00427DB0u)
TRANSLATED_UNIT_END
