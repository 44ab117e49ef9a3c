// Unit 2: guest 00402E69h-0040477Dh (translated start-up and system layer).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_402e69, 0x00402E69u, 0x0040477Du)
TRANSLATED_UNIT_END
