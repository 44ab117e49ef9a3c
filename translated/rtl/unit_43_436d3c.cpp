// Unit 43: guest 00436D3Ch-00437898h (run-time library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_436d3c, 0x00436D3Cu, 0x00437898u)
TRANSLATED_UNIT_END
