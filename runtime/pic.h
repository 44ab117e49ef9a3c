// The two 8259 interrupt controllers behind ports 20h/21h (master) and
// A0h/A1h (slave), as far as the game and its drivers program them. The
// state lives in g_pic (devices.h); delivery is the dispatch loop's work.
#pragma once

#include <cstdint>

// Ports 20h, 21h, A0h, A1h.
uint8_t pic_port_read(uint32_t port);
void pic_port_write(uint32_t port, uint8_t value);
