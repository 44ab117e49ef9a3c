// Unit 11: guest 0040F427h-00410AECh (game logic, second part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_40f427, 0x0040F427u, 0x00410AECu)
TRANSLATED_UNIT_END
