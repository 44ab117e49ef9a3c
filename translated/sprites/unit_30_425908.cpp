// Unit 30: guest 00425908h-00426806h (sprite drawing and random numbers).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_425908, 0x00425908u, 0x00426806u)
TRANSLATED_UNIT_END
