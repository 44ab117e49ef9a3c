// Unit 42: guest 0043602Eh-00436D3Ch (run-time library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_43602e, 0x0043602Eu, 0x00436D3Cu)
TRANSLATED_UNIT_END
