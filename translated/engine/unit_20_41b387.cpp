// Unit 20: guest 0041B387h-0041CAD9h (engine core).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_41b387, 0x0041B387u, 0x0041CAD9u)
TRANSLATED_UNIT_END
