// Unit 33: guest 004290A7h-0042CB84h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_4290a7, 0x004290A7u, 0x0042CB84u)
TRANSLATED_UNIT_END
