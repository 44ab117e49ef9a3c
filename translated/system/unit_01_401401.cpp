// Unit 1: guest 00401401h-00402E69h (translated start-up and system layer).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_401401, 0x00401401u, 0x00402E69u)
TRANSLATED_UNIT_END
