// Unit 45: guest 00438806h-00439707h (run-time library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_438806, 0x00438806u, 0x00439707u)
TRANSLATED_UNIT_END
