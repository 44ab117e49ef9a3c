// Unit 47: guest 0043A42Ah-FFFFFFFFh (run-time library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_43a42a, 0x0043A42Au, 0xFFFFFFFFu)
TRANSLATED_UNIT_END
