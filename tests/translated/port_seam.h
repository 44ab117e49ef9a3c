// Port accesses as the tests of translated code see them. The test program is
// linked so that every port_in and port_out call of the translated units
// comes here first; a test may answer reads itself (a device the runtime does
// not have, such as a joystick on the game port) and watch the writes. Without
// a handler the runtime's ports answer, and every write reaches them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// Answers a read of `size` bytes, or std::nullopt to let the runtime answer.
using PortReadHandler = std::function<std::optional<uint32_t>(uint32_t port, uint32_t size)>;
// Sees a write before the runtime's port gets it.
using PortWriteWatcher = std::function<void(uint32_t port, uint32_t value, uint32_t size)>;

// Install a handler or watcher (an empty one restores the runtime alone).
void set_port_read_handler(PortReadHandler handler);
void set_port_write_watcher(PortWriteWatcher watcher);
