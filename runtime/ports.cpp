// Port dispatch: the Sound Blaster and DMA ranges go to the sound card's
// code, the rest to the small devices of the system board and the VGA.
// Ports without a device read FFh and ignore writes; each of 000h-3FFh is
// logged the first time it is touched in each direction.
#include "runtime/ports.h"

#include "runtime/clock.h"
#include "runtime/keyboard_controller.h"
#include "runtime/log.h"
#include "runtime/pic.h"
#include "runtime/pit.h"
#include "runtime/dma.h"
#include "runtime/sb16.h"
#include "runtime/vga.h"

namespace {

bool port_in_logged[0x400];
bool port_out_logged[0x400];

// 240h-24Fh: a second sound card that the game's detection probes; silent.
bool is_probe_port(uint32_t port) { return port >= 0x240 && port <= 0x24F; }

uint8_t unhandled_read(uint32_t port) {
  if (port < 0x400 && !is_probe_port(port) && !port_in_logged[port]) {
    port_in_logged[port] = true;
    log_message("in  port %03X\n", port);
  }
  return 0xFF;
}

void unhandled_write(uint32_t port, uint8_t value) {
  if (port < 0x400 && !port_out_logged[port]) {
    port_out_logged[port] = true;
    log_message("out port %03X = %02X\n", port, value);
  }
}

uint8_t read_byte(uint32_t port) {
  if (sb16_is_port(port)) return sb16_port_read(port);
  if (dma_is_port(port)) return dma_port_read(port);
  switch (port) {
    case 0x20: case 0x21: case 0xA0: case 0xA1:
      return pic_port_read(port);
    case 0x40:
      return pit_counter_at(runtime_ms());
    case 0x60: case 0x64:
      return keyboard_port_read(port);
    case 0x61:
      return 0x20;  // system control port B: timer 2 output high, speaker off
    case 0x201:
      return 0xFF;  // no joystick
    case 0x388: case 0x389:
      return 0x00;  // no FM synthesiser
    case 0x3BA: case 0x3DA:
      return vga_status_read_at(runtime_ms());
    case 0x3C7: case 0x3C9:
      return dac_port_read(port);
    default:
      return unhandled_read(port);
  }
}

void write_byte(uint32_t port, uint8_t value) {
  if (sb16_is_port(port)) return sb16_port_write(port, value);
  if (dma_is_port(port)) return dma_port_write(port, value);
  switch (port) {
    case 0x20: case 0x21: case 0xA0: case 0xA1:
      return pic_port_write(port, value);
    case 0x40:
      return pit_data_write(value, runtime_ms());
    case 0x43:
      return pit_mode_write(value);
    case 0x3C7: case 0x3C8: case 0x3C9:
      return dac_port_write(port, value);
    case 0x41: case 0x42: case 0x61:
    case 0x3C0: case 0x3C4: case 0x3C5: case 0x3CE: case 0x3CF: case 0x3D4: case 0x3D5:
    case 0x388: case 0x389:
      return;  // accepted without effect
    default:
      if (is_probe_port(port)) return;
      return unhandled_write(port, value);
  }
}

}  // namespace

uint32_t port_in(uint32_t port, uint32_t size) {
  if (size == 2 && !sb16_is_port(port)) {
    const uint32_t low = read_byte(port);
    return low | static_cast<uint32_t>(read_byte(port + 1)) << 8;
  }
  return read_byte(port);
}

void port_out(uint32_t port, uint32_t value, uint32_t size) {
  if (size == 2) {
    write_byte(port, static_cast<uint8_t>(value));
    if (port == 0x3C9) {
      write_byte(port, 0);  // a word to the DAC data port: the high byte is lost
    } else {
      write_byte(port + 1, static_cast<uint8_t>(value >> 8));
    }
    return;
  }
  write_byte(port, static_cast<uint8_t>(value));
}
