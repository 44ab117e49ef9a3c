#include "runtime/vga.h"

#include "runtime/clock.h"
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/video.h"

#include <cmath>

namespace {

// Advances a DAC position by one component: three components make an entry,
// and the entry index wraps at 256.
void dac_advance(uint32_t* index, uint32_t* component) {
  if (++*component >= 3) {
    *component = 0;
    *index = (*index + 1) & 0xFF;
  }
}

}  // namespace

uint8_t dac_port_read(uint32_t port) {
  if (port == 0x3C7) return g_dac.read_component == 0 ? 0x03 : 0x00;
  // 3C9h
  const uint8_t value = g_dac.rgb[g_dac.read_index & 0xFF][g_dac.read_component % 3];
  dac_advance(&g_dac.read_index, &g_dac.read_component);
  return value;
}

void dac_port_write(uint32_t port, uint8_t value) {
  switch (port) {
    case 0x3C7:
      g_dac.read_index = value;
      g_dac.read_component = 0;
      break;
    case 0x3C8:
      g_dac.write_index = value;
      g_dac.write_component = 0;
      break;
    case 0x3C9:
      // Only the DAC's six bits per component exist; the next frame shows it.
      g_dac.rgb[g_dac.write_index & 0xFF][g_dac.write_component % 3] = value & 0x3F;
      dac_advance(&g_dac.write_index, &g_dac.write_component);
      break;
    default:
      break;
  }
}

uint8_t status_polled = 0;

double vga_next_status_change(double t) {
  const double start = std::trunc(t / VGA_REFRESH_MS) * VGA_REFRESH_MS;
  // A hair past the edge, so that a read at that time sees the new state.
  constexpr double PAST_EDGE_MS = 0.001;
  if (t - start < VGA_RETRACE_MS) return start + VGA_RETRACE_MS + PAST_EDGE_MS;
  return start + VGA_REFRESH_MS + PAST_EDGE_MS;
}

uint8_t vga_status_read_at(double t) {
  const double phase = t - std::trunc(t / VGA_REFRESH_MS) * VGA_REFRESH_MS;
  status_polled = 1;
  // Every poll returns to the dispatch loop soon, so timers, input and audio
  // keep running while the guest waits for the retrace.
  g_cpu.stop_flag.store(1, std::memory_order_relaxed);
  if (phase < VGA_RETRACE_MS) {
    if (!retrace_seen && t >= next_frame_ms - 2.0) {
      present_frame();
      next_frame_ms = t + VGA_REFRESH_MS;
    }
    retrace_seen = 1;
    return 0x09;  // vertical retrace, display inactive
  }
  retrace_seen = 0;
  // Display-inactive toggles with the scan lines (31 times per ms); no retrace.
  return static_cast<uint8_t>(static_cast<int64_t>(std::trunc(phase * 31.0)) & 1);
}
