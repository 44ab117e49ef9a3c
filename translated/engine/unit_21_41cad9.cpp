// Unit 21: guest 0041CAD9h-0041DF9Dh (engine core).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_41cad9, 0x0041CAD9u, 0x0041DF9Du)
TRANSLATED_UNIT_END
