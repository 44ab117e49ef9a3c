#include "runtime/rm_bridge.h"

#include "runtime/clock.h"
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/idle.h"
#include "runtime/log.h"
#include "runtime/vga.h"
#include "translated/contract.h"
#include "translated/drivers/driver_descriptors.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t ARITHMETIC_FLAGS = 0x08D5;  // CF PF AF ZF SF OF
constexpr uint32_t BUSY_WORD = 0x30;           // the sound driver's busy counter
constexpr uint32_t IRQ5_VECTOR_ADDRESS = 0x0D * 4;

// Per entry of real_mode_drivers: its budget ran out once already (the line
// is written once per driver).
bool budget_logged[REAL_MODE_DRIVER_COUNT];

// Trace lines, only while VX9_TRACERM is set (looked up at every point).
#define RM_TRACE(...)                                          \
  do {                                                         \
    if (std::getenv("VX9_TRACERM")) log_message(__VA_ARGS__);  \
  } while (0)

void log_budget_once(const RealModeDriver* driver) {
  for (int i = 0; i < REAL_MODE_DRIVER_COUNT; ++i) {
    if (real_mode_drivers[i] != driver) continue;
    if (budget_logged[i]) return;
    budget_logged[i] = true;
  }
  log_message("real-mode driver %s did not return\n", driver->name);
}

void push_word(uint32_t value) { guest_push16(static_cast<uint16_t>(value)); }

// The sound driver's own interrupt while it polls: IRQ 5 requested, enabled,
// not in service, not masked, and vector 0Dh pointing into this segment.
bool nested_irq5_due(uint32_t segment) {
  const PicState& pic = g_pic;
  return (pic.irr & 0x20) && g_cpu.if_flag == 1 && !(pic.isr & 0x20) && !(pic.master_imr & 0x20) &&
         mem_read16(IRQ5_VECTOR_ADDRESS + 2) == segment;
}

}  // namespace

int run_real_mode_driver(uint32_t segment, uint32_t offset, int far_call, int irq, uint32_t stack_segment,
                         uint32_t stack_pointer, int set_data_segments) {
  const RealModeDriver* driver = verify_driver_segment(segment);
  if (!driver) return 0;

  uint16_t saved_sel[6];
  uint32_t saved_base[6];
  std::memcpy(saved_sel, g_cpu.seg_sel, sizeof saved_sel);
  std::memcpy(saved_base, g_cpu.seg_base, sizeof saved_base);
  const uint32_t saved_esp = g_cpu.regs[ESP];
  const uint32_t saved_real_mode = real_mode;
  const uint32_t saved_flags = materialize_eflags();

  real_mode = 1;  // from here every segment base is selector x 16
  if (stack_segment || stack_pointer) {
    load_segment(SEG_SS, static_cast<uint16_t>(stack_segment));
    g_cpu.regs[ESP] = stack_pointer & 0xFFFF;
  } else {
    load_segment(SEG_SS, BRIDGE_STACK_SEGMENT);
    g_cpu.regs[ESP] = BRIDGE_STACK_POINTER;
  }
  load_segment(SEG_CS, static_cast<uint16_t>(segment));
  if (set_data_segments) {
    load_segment(SEG_DS, static_cast<uint16_t>(segment));
    load_segment(SEG_ES, static_cast<uint16_t>(segment));
  }

  if (!far_call) push_word(saved_flags);
  push_word(BRIDGE_RETURN_SEGMENT);
  push_word(BRIDGE_RETURN_OFFSET);

  const uint32_t busy_address = segment * 16 + BUSY_WORD;
  uint32_t ip = offset & 0xFFFF;
  for (uint32_t budget = BRIDGE_CALL_BUDGET;;) {
    const uint32_t next = driver->entry(ip);
    if (next == NO_TRANSLATION) {
      fatal_error("%s: no recompiled code at %04X:%04X", driver->name, g_cpu.seg_sel[SEG_CS], g_cpu.last_fault);
    } else if (next == FAR_TRANSFER) {
      if (g_cpu.far_chain == 1) {
        // A jump through a stored old vector: finish it as if the old
        // handler had returned at once with IRET, without running it.
        g_cpu.far_chain = 0;
        RM_TRACE("  chain jmp to %04X:%04X\n", g_cpu.far_cs, g_cpu.far_ip);
        if (irq >= 0 && irq < 8) g_pic.isr = static_cast<uint8_t>(g_pic.isr & ~(1u << irq));
        g_cpu.far_ip = guest_pop16();
        g_cpu.far_cs = guest_pop16();
        set_eflags(guest_pop16());
      }
      if (g_cpu.far_cs == BRIDGE_RETURN_SEGMENT && g_cpu.far_ip == BRIDGE_RETURN_OFFSET) break;
      if (g_cpu.far_cs != segment)
        fatal_error("%s left its segment: %04X:%04X", driver->name, g_cpu.far_cs, g_cpu.far_ip);
      RM_TRACE("  iret to %04X busy=%04X\n", g_cpu.far_ip, mem_read16(busy_address));
      ip = g_cpu.far_ip;
    } else {
      // Stopped at a backward transfer: go on there, after letting the
      // sound driver's IRQ 5 handler in when it is due.
      ip = next & 0xFFFF;
      const bool idle = take_idle_request();
      if (nested_irq5_due(segment)) {
        g_pic.isr |= 0x20;
        g_pic.irr &= static_cast<uint8_t>(~0x20u);
        push_word(materialize_eflags());
        push_word(g_cpu.seg_sel[SEG_CS]);
        push_word(ip);
        g_cpu.if_flag = 0;
        RM_TRACE("  nested IRQ5 at %04X busy=%04X\n", ip, mem_read16(busy_address));
        ip = mem_read16(IRQ5_VECTOR_ADDRESS);
      } else if (idle && status_polled) {
        // The driver waits for the retrace, and nothing else runs here
        // meanwhile: sleep until the retrace bit changes.
        idle_sleep_until(vga_next_status_change(runtime_ms()), false);
      }
    }
    if (--budget == 0) {
      log_budget_once(driver);
      break;
    }
  }

  take_idle_request();  // a wait of the driver's is no wait of the caller's
  std::memcpy(g_cpu.seg_sel, saved_sel, sizeof saved_sel);
  std::memcpy(g_cpu.seg_base, saved_base, sizeof saved_base);
  g_cpu.regs[ESP] = saved_esp;
  real_mode = saved_real_mode;
  set_eflags((materialize_eflags() & ARITHMETIC_FLAGS) | (saved_flags & ~ARITHMETIC_FLAGS));
  return 1;
}

int call_real_mode_vector(int vector, int irq) {
  const uint32_t address = static_cast<uint32_t>(vector & 0xFF) * 4;
  const uint32_t offset = mem_read16(address);
  const uint32_t segment = mem_read16(address + 2);
  if (!verify_driver_segment(segment)) return 0;
  return run_real_mode_driver(segment, offset, 0, irq, 0, 0, 1);
}

void rm_bridge_reset() {
  for (bool& logged : budget_logged) logged = false;
}
