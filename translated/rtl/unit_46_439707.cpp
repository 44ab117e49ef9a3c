// Unit 46: guest 00439707h-0043A42Ah (run-time library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_439707, 0x00439707u, 0x0043A42Au)
TRANSLATED_UNIT_END
