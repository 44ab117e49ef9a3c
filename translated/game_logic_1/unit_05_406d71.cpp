// Unit 5: guest 00406D71h-00408511h (game logic, first part).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_406d71, 0x00406D71u, 0x00408511u)
TRANSLATED_UNIT_END
