// Unit 29: guest 00424C30h-00425908h (sprite drawing and random numbers).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_424c30, 0x00424C30u, 0x00425908u)
TRANSLATED_UNIT_END
