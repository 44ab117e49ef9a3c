// Unit 17: guest 004177A4h-00418AC0h (engine core).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_4177a4, 0x004177A4u, 0x00418AC0u)
TRANSLATED_UNIT_END
