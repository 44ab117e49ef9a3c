#include "runtime/ports.h"

#include "runtime/log.h"

namespace {

bool port_in_logged[0x400];
bool port_out_logged[0x400];

}  // namespace

uint32_t port_in(uint32_t port, uint32_t size) {
  if (port < 0x400 && !port_in_logged[port]) {
    port_in_logged[port] = true;
    log_message("in  port %03X\n", port);
  }
  return size == 1 ? 0xFFu : (size == 2 ? 0xFFFFu : 0xFFu);
}

void port_out(uint32_t port, uint32_t value, uint32_t size) {
  if (port < 0x400 && !port_out_logged[port]) {
    port_out_logged[port] = true;
    log_message("out port %03X = %02X\n", port, value & 0xFF);
  }
}
