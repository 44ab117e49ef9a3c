// Port entries of the Sound Blaster 16 (220h-22Fh) and of the two DMA
// controllers, which the port dispatcher hands on.
#pragma once

#include <cstdint>

uint8_t sb16_port_read(uint32_t port);
void sb16_port_write(uint32_t port, uint8_t value);
uint8_t dma_port_read(uint32_t port);
void dma_port_write(uint32_t port, uint8_t value);
