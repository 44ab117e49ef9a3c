// Unit 39: guest 004320A3h-00434614h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_4320a3, 0x004320A3u, 0x00434614u)
TRANSLATED_UNIT_END
