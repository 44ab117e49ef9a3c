// Unit 14: guest 00413499h-00414B34h (game logic, second part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_413499, 0x00413499u, 0x00414B34u)
TRANSLATED_UNIT_END
