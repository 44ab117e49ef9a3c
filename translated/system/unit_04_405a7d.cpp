// Unit 4: guest 00405A7Dh-00406D71h (translated start-up and system layer).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_405a7d, 0x00405A7Du, 0x00406D71u)
TRANSLATED_UNIT_END
