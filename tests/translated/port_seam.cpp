#include "port_seam.h"

// port_in(uint32_t, uint32_t) and port_out(uint32_t, uint32_t, uint32_t) under
// their linker names; the link options --wrap of those names send the units'
// calls to the wrappers below.
extern "C" uint32_t __real__Z7port_injj(uint32_t port, uint32_t size);
extern "C" uint32_t __wrap__Z7port_injj(uint32_t port, uint32_t size);
extern "C" void __real__Z8port_outjjj(uint32_t port, uint32_t value, uint32_t size);
extern "C" void __wrap__Z8port_outjjj(uint32_t port, uint32_t value, uint32_t size);

namespace {
PortReadHandler g_read_handler;
PortWriteWatcher g_write_watcher;
}  // namespace

void set_port_read_handler(PortReadHandler handler) { g_read_handler = std::move(handler); }
void set_port_write_watcher(PortWriteWatcher watcher) { g_write_watcher = std::move(watcher); }

// Stands in for port_in in this test program (linked with --wrap).
extern "C" uint32_t __wrap__Z7port_injj(uint32_t port, uint32_t size) {
  if (g_read_handler) {
    if (const std::optional<uint32_t> value = g_read_handler(port, size)) return *value;
  }
  return __real__Z7port_injj(port, size);
}

// Stands in for port_out in this test program (linked with --wrap).
extern "C" void __wrap__Z8port_outjjj(uint32_t port, uint32_t value, uint32_t size) {
  if (g_write_watcher) g_write_watcher(port, value, size);
  __real__Z8port_outjjj(port, value, size);
}
