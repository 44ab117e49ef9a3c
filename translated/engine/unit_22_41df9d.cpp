// Unit 22: guest 0041DF9Dh-0041F80Ah (engine core).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_41df9d, 0x0041DF9Du, 0x0041F80Au)
TRANSLATED_UNIT_END
