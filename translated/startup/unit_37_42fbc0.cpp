// Unit 37: guest 0042FBC0h-00430D24h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_42fbc0, 0x0042FBC0u, 0x00430D24u)
TRANSLATED_UNIT_END
