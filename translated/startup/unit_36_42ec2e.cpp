// Unit 36: guest 0042EC2Eh-0042FBC0h (start-up code, DOS layer and sound library).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_42ec2e, 0x0042EC2Eu, 0x0042FBC0u)
TRANSLATED_UNIT_END
