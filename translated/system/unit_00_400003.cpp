// Unit 0: guest 00400003h-00401401h (translated start-up and system layer).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_400003, 0x00400003u, 0x00401401u)
TRANSLATED_UNIT_END
