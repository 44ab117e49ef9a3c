// Unit 35: guest 0042DD38h-0042EC2Eh (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_42dd38, 0x0042DD38u, 0x0042EC2Eu)
TRANSLATED_UNIT_END
