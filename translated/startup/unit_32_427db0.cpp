// Unit 32: guest 00427DB0h-004290A7h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_427db0, 0x00427DB0u, 0x004290A7u)
TRANSLATED_UNIT_END
