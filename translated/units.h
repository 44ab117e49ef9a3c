// Entry functions of the 48 protected-mode units, in address order.
#pragma once

#include <cstdint>

uint32_t chunk_400003(uint32_t eip);  // unit 0
uint32_t chunk_401401(uint32_t eip);  // unit 1
uint32_t chunk_402e69(uint32_t eip);  // unit 2
uint32_t chunk_40477d(uint32_t eip);  // unit 3
uint32_t chunk_405a7d(uint32_t eip);  // unit 4
uint32_t chunk_406d71(uint32_t eip);  // unit 5
uint32_t chunk_408511(uint32_t eip);  // unit 6
uint32_t chunk_409b88(uint32_t eip);  // unit 7
uint32_t chunk_40b10a(uint32_t eip);  // unit 8
uint32_t chunk_40c6f5(uint32_t eip);  // unit 9
uint32_t chunk_40ddd9(uint32_t eip);  // unit 10
uint32_t chunk_40f427(uint32_t eip);  // unit 11
uint32_t chunk_410aec(uint32_t eip);  // unit 12
uint32_t chunk_411edd(uint32_t eip);  // unit 13
uint32_t chunk_413499(uint32_t eip);  // unit 14
uint32_t chunk_414b34(uint32_t eip);  // unit 15
uint32_t chunk_4161bf(uint32_t eip);  // unit 16
uint32_t chunk_4177a4(uint32_t eip);  // unit 17
uint32_t chunk_418ac0(uint32_t eip);  // unit 18
uint32_t chunk_419e30(uint32_t eip);  // unit 19
uint32_t chunk_41b387(uint32_t eip);  // unit 20
uint32_t chunk_41cad9(uint32_t eip);  // unit 21
uint32_t chunk_41df9d(uint32_t eip);  // unit 22
uint32_t chunk_41f80a(uint32_t eip);  // unit 23
uint32_t chunk_42071a(uint32_t eip);  // unit 24
uint32_t chunk_421508(uint32_t eip);  // unit 25
uint32_t chunk_422338(uint32_t eip);  // unit 26
uint32_t chunk_423124(uint32_t eip);  // unit 27
uint32_t chunk_423efc(uint32_t eip);  // unit 28
uint32_t chunk_424c30(uint32_t eip);  // unit 29
uint32_t chunk_425908(uint32_t eip);  // unit 30
uint32_t chunk_426806(uint32_t eip);  // unit 31
uint32_t chunk_427db0(uint32_t eip);  // unit 32
uint32_t chunk_4290a7(uint32_t eip);  // unit 33
uint32_t chunk_42cb84(uint32_t eip);  // unit 34
uint32_t chunk_42dd38(uint32_t eip);  // unit 35
uint32_t chunk_42ec2e(uint32_t eip);  // unit 36
uint32_t chunk_42fbc0(uint32_t eip);  // unit 37
uint32_t chunk_430d24(uint32_t eip);  // unit 38
uint32_t chunk_4320a3(uint32_t eip);  // unit 39
uint32_t chunk_434614(uint32_t eip);  // unit 40
uint32_t chunk_4353d7(uint32_t eip);  // unit 41
uint32_t chunk_43602e(uint32_t eip);  // unit 42
uint32_t chunk_436d3c(uint32_t eip);  // unit 43
uint32_t chunk_437898(uint32_t eip);  // unit 44
uint32_t chunk_438806(uint32_t eip);  // unit 45
uint32_t chunk_439707(uint32_t eip);  // unit 46
uint32_t chunk_43a42a(uint32_t eip);  // unit 47
