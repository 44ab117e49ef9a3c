// Unit 18: guest 00418AC0h-00419E30h (engine core).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_418ac0, 0x00418AC0u, 0x00419E30u)
TRANSLATED_UNIT_END
