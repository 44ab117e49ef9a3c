// Unit 24: guest 0042071Ah-00421508h (sprite drawing and random numbers).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_42071a, 0x0042071Au, 0x00421508u)
TRANSLATED_UNIT_END
