// Unit 15: guest 00414B34h-004161BFh (game logic, second part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_414b34, 0x00414B34u, 0x004161BFu)
TRANSLATED_UNIT_END
