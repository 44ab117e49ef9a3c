// Unit 3: guest 0040477Dh-00405A7Dh (translated start-up and system layer).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_40477d, 0x0040477Du, 0x00405A7Du)
TRANSLATED_UNIT_END
