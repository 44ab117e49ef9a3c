#include "runtime/pic.h"

#include "runtime/devices.h"

uint8_t pic_port_read(uint32_t port) {
  switch (port) {
    case 0x20: return g_pic.read_select == 0x0B ? g_pic.isr : g_pic.irr;
    case 0x21: return g_pic.master_imr;
    case 0xA0: return 0x00;
    case 0xA1: return g_pic.slave_imr;
    default: return 0xFF;
  }
}

void pic_port_write(uint32_t port, uint8_t value) {
  switch (port) {
    case 0x20:
      if (value == 0x20) {
        // Non-specific EOI: the highest-priority (lowest) line in service ends.
        g_pic.isr = static_cast<uint8_t>(g_pic.isr & (g_pic.isr - 1));
      } else if ((value & 0xE0) == 0x60) {
        // Specific EOI for the line in the low three bits.
        g_pic.isr = static_cast<uint8_t>(g_pic.isr & ~(1u << (value & 7)));
      } else if ((value & 0x18) == 0x08) {
        // OCW3: selects which register port 20h reads back.
        g_pic.read_select = static_cast<uint8_t>(value & 0x0B);
      }
      // Initialisation words are ignored: the vector layout is fixed.
      break;
    case 0x21: g_pic.master_imr = value; break;  // ICW2-4 land here too
    case 0xA1: g_pic.slave_imr = value; break;
    default: break;  // A0h: the slave's commands are not modelled
  }
}
