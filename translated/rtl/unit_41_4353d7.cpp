// Unit 41: guest 004353D7h-0043602Eh (run-time library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_4353d7, 0x004353D7u, 0x0043602Eu)
TRANSLATED_UNIT_END
