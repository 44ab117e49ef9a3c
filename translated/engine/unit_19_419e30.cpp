// Unit 19: guest 00419E30h-0041B387h (engine core).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_419e30, 0x00419E30u, 0x0041B387u)
TRANSLATED_UNIT_END
