// Unit 23: guest 0041F80Ah-0042071Ah (sprite drawing and random numbers).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_41f80a, 0x0041F80Au, 0x0042071Au)
TRANSLATED_UNIT_END
