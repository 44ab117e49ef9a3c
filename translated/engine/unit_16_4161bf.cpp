// Unit 16: guest 004161BFh-004177A4h (engine core).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_4161bf, 0x004161BFu, 0x004177A4u)
TRANSLATED_UNIT_END
