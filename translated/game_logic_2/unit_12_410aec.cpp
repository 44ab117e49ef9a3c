// Unit 12: guest 00410AECh-00411EDDh (game logic, second part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_410aec, 0x00410AECu, 0x00411EDDu)
TRANSLATED_UNIT_END
