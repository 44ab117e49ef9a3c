// Unit 40: guest 00434614h-004353D7h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_434614, 0x00434614u, 0x004353D7u)
TRANSLATED_UNIT_END
