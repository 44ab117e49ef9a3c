// Unit 27: guest 00423124h-00423EFCh (sprite drawing and random numbers).
#include "translated/contract.h"
#include "translated/units.h"

TRANSLATED_UNIT(chunk_423124, 0x00423124u, 0x00423EFCu)
TRANSLATED_UNIT_END
