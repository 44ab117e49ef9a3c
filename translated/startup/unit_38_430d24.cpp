// Unit 38: guest 00430D24h-004320A3h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_430d24, 0x00430D24u, 0x004320A3u)
TRANSLATED_UNIT_END
