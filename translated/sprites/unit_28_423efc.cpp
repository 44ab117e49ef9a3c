// Unit 28: guest 00423EFCh-00424C30h (sprite drawing and random numbers).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_423efc, 0x00423EFCu, 0x00424C30u)
TRANSLATED_UNIT_END
