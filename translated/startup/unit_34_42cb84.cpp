// Unit 34: guest 0042CB84h-0042DD38h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_42cb84, 0x0042CB84u, 0x0042DD38u)
TRANSLATED_UNIT_END
