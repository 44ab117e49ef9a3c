/*
 * Turns writes to the timer's ports into g_pit's divisor and tick restart time. The mode byte
 * decides whether one or two data bytes complete a divisor, and a mode write drops a half-received
 * pair.
 */
#include "runtime/pit.h"

#include "runtime/devices.h"
#include "runtime/log.h"

#include <cmath>

uint8_t pit_counter_at(double t_ms) {
  return static_cast<uint8_t>(static_cast<int64_t>(std::trunc(t_ms * 1193.182)) & 0xFF);
}

void pit_mode_write(uint8_t value) {
  if ((value & 0xC0) != 0) return;  // channels 1, 2 and read-back: ignored
  g_pit.expect_low = 1;
  g_pit.lohi_mode = (value & 0x30) == 0x30 ? 1 : 0;
}

void pit_data_write(uint8_t value, double now_ms) {
  if (g_pit.lohi_mode && g_pit.expect_low) {
    g_pit.low_latch = value;
    g_pit.expect_low = 0;
    return;
  }
  const uint32_t d = g_pit.lohi_mode ? (static_cast<uint32_t>(value) << 8 | g_pit.low_latch) : value;
  g_pit.expect_low = 1;
  // A written 0 counts as 65536, the longest period, and so never reaches the division in the log
  // line.
  g_pit.divisor = d == 0 ? 0x10000u : d;
  g_pit.next_tick_ms = now_ms;
  log_message("PIT divisor %u (%.1f Hz)\n", g_pit.divisor, PIT_INPUT_HZ / g_pit.divisor);
}
