// Unit 44: guest 00437898h-00438806h (run-time library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_437898, 0x00437898u, 0x00438806u)
TRANSLATED_UNIT_END
