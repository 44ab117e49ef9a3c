#include "runtime/dispatch.h"

#include "runtime/audio.h"
#include "runtime/clock.h"
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/idle.h"
#include "runtime/log.h"
#include "runtime/machine.h"
#include "runtime/vga.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

RuntimeHooks g_runtime_hooks = {};
uint32_t resume_eip = 0;
double last_poll_ms = 0.0;
int32_t stress_mode = STRESS_UNDECIDED;
int32_t locked_stack_depth = 0;

namespace {

const ChunkEntry* table_rows = translation_index.chunk_table;
uint32_t table_count = translation_index.unit_count;

// An idle wait ended because a host event came in: the next stop polls
// events whatever the time since the last poll.
bool host_event_waiting = false;

bool vector_hooked(uint32_t vector) { return g_pm_vectors[vector].offset != DEFAULT_VECTOR_EIP; }

void push_on_stack(uint32_t value) {
  g_cpu.regs[ESP] -= 4;
  mem_write32(g_cpu.seg_base[SEG_SS] + g_cpu.regs[ESP], value);
}

int call_real_mode_vector(int vector, int irq) {
  return g_runtime_hooks.call_real_mode_vector ? g_runtime_hooks.call_real_mode_vector(vector, irq) : 0;
}

// IRQ 0, 1 and 5 in this order; a delivery to a protected-mode handler ends
// the checks (resume_eip then holds the handler's address).
void interrupt_checks() {
  PicState& pic = g_pic;
  if (g_pit.pending_ticks > 0 && !((pic.isr | pic.master_imr) & 0x01)) {
    g_pit.pending_ticks -= 1;
    if (vector_hooked(0x08)) {
      deliver_pm_interrupt(0x08, 0);
      return;
    }
    mem_write32(BIOS_TICK_COUNT_ADDRESS, mem_read32(BIOS_TICK_COUNT_ADDRESS) + 1);
    if (vector_hooked(0x1C)) {
      deliver_pm_interrupt(0x1C, -1);
      return;
    }
  }
  if (!key_ring_empty(g_key_ring) && !((pic.isr | pic.master_imr) & 0x02)) {
    key_ring_take(&key_latch);
    if (vector_hooked(0x09)) {
      deliver_pm_interrupt(0x09, 1);
      return;
    }
    pic.isr |= 0x02;
    call_real_mode_vector(0x09, 1);
    pic.isr &= ~0x02;
  }
  if ((pic.irr & 0x20) && !(pic.isr & 0x3F) && !(pic.master_imr & 0x20)) {
    pic.irr &= ~0x20;
    if (vector_hooked(0x0D)) {
      deliver_pm_interrupt(0x0D, 5);
    } else {
      pic.isr |= 0x20;
      call_real_mode_vector(0x0D, 5);
      pic.isr &= ~0x20;
    }
  }
}

// Whether the interrupt checks would hand the guest something now.
bool interrupt_due() {
  if (!g_cpu.if_flag) return false;
  const PicState& pic = g_pic;
  if (g_pit.pending_ticks > 0 && !((pic.isr | pic.master_imr) & 0x01)) return true;
  if (!key_ring_empty(g_key_ring) && !((pic.isr | pic.master_imr) & 0x02)) return true;
  return (pic.irr & 0x20) && !(pic.isr & 0x3F) && !(pic.master_imr & 0x20);
}

// The guest only waits: sleep until the next thing due at a stop (a timer
// tick, a frame, an event poll, the audio queue's low mark, and the next
// change of the retrace bit when the guest polls the status port), or until
// a host event comes in. The stop-time work that follows runs as always, so
// the guest sees the same ticks, frames and interrupts as if it had spun.
void idle_until_due(bool status_port_polled) {
  if (interrupt_due()) return;
  const double now = runtime_ms();
  double due = g_pit.next_tick_ms;
  due = std::min(due, next_frame_ms);
  due = std::min(due, last_poll_ms + EVENT_POLL_PERIOD_MS);
  if (g_runtime_hooks.audio_pump) due = std::min(due, now + audio_ms_until_low_mark());
  if (status_port_polled) due = std::min(due, vga_next_status_change(now));
  if (idle_sleep_until(due, g_runtime_hooks.pump_events != nullptr)) host_event_waiting = true;
}

// EIP 003FF010h: the handler returned with IRETD onto its locked stack's
// frame; go back to the interrupted stack and EIP.
uint32_t locked_stack_return() {
  const uint32_t old_esp = guest_pop32();
  const uint32_t old_ss = guest_pop32();
  const uint32_t eip = guest_pop32();
  g_cpu.regs[ESP] = old_esp;
  load_segment(SEG_SS, static_cast<uint16_t>(old_ss));
  if (locked_stack_depth > 0) locked_stack_depth -= 1;
  return eip;
}

// EIP 003FF000h: an interrupt the guest did not hook ends here: end of
// interrupt for the highest-priority in-service line, then IRETD.
uint32_t default_handler() {
  if (g_pic.isr) g_pic.isr = static_cast<uint8_t>(g_pic.isr & (g_pic.isr - 1));
  const uint32_t eip = guest_pop32();
  load_segment(SEG_CS, static_cast<uint16_t>(guest_pop32()));
  set_eflags(guest_pop32());
  return eip;
}

}  // namespace

void count_timer_ticks(double now, double period, double* next_tick_ms, int32_t* pending_ticks) {
  if (!(period > 0.0)) return;
  while (now >= *next_tick_ms) {
    if (*pending_ticks < MAX_PENDING_TICKS) *pending_ticks += 1;
    *next_tick_ms += period;
  }
}

void deliver_pm_interrupt(uint32_t vector, int line) {
  vector &= 0xFF;
  const uint32_t flags = materialize_eflags();
  const int32_t depth = locked_stack_depth;
  const uint32_t esp = g_cpu.regs[ESP];
  const uint32_t shift = static_cast<uint32_t>(depth) * LOCKED_STACK_SIZE;
  const bool on_locked_stack =
      g_cpu.seg_base[SEG_SS] == 0 && esp > 0x003EB000u - shift && esp <= 0x003F3000u - shift;

  if (depth >= LOCKED_STACK_COUNT || (on_locked_stack && depth > 0)) {
    push_on_stack(flags);
    push_on_stack(g_cpu.seg_sel[SEG_CS]);
    push_on_stack(resume_eip);
  } else {
    const uint16_t old_ss = g_cpu.seg_sel[SEG_SS];
    locked_stack_depth = depth + 1;
    load_segment(SEG_SS, LOCKED_STACK_SELECTOR);
    g_cpu.regs[ESP] = LOCKED_STACK_TOP - shift;
    mem_write32(g_cpu.seg_base[SEG_SS] + g_cpu.regs[ESP], resume_eip);
    push_on_stack(old_ss);
    push_on_stack(esp);
    push_on_stack(flags);
    push_on_stack(g_cpu.seg_sel[SEG_CS]);
    push_on_stack(LOCKED_STACK_RETURN_EIP);
  }

  g_cpu.if_flag = 0;
  if (line >= 0 && line < 8) g_pic.isr = static_cast<uint8_t>(g_pic.isr | (1u << line));
  resume_eip = g_pm_vectors[vector].offset;
  load_segment(SEG_CS, g_pm_vectors[vector].selector);
}

uint32_t stop_time_work(uint32_t eip) {
  double now = runtime_ms();

  if (stress_mode == STRESS_UNDECIDED) stress_mode = std::getenv("VX9_STRESS") ? STRESS_ON : STRESS_OFF;
  const double period = timer_period_ms(g_pit.divisor, stress_mode == STRESS_ON);
  count_timer_ticks(now, period, &g_pit.next_tick_ms, &g_pit.pending_ticks);

  const RuntimeHooks& hooks = g_runtime_hooks;
  if (host_event_waiting || now - last_poll_ms >= EVENT_POLL_PERIOD_MS) {
    if (hooks.pump_events) hooks.pump_events();
    last_poll_ms = now;
    host_event_waiting = false;
  }
  if (hooks.menu_is_open && hooks.menu_is_open()) {
    // The guest is held while the menu is open; time restarts afterwards.
    do {
      if (hooks.pump_events) hooks.pump_events();
      if (hooks.video_present) hooks.video_present(nullptr);
      SDL_Delay(10);
    } while (hooks.menu_is_open());
    g_pit.pending_ticks = 0;
    now = runtime_ms();
    g_pit.next_tick_ms = next_frame_ms = now;
  }

  if (hooks.audio_pump) hooks.audio_pump();

  if (now >= next_frame_ms) {
    if (hooks.present_frame) hooks.present_frame();
    next_frame_ms = now + FRAME_PERIOD_MS;
  }

  if (g_cpu.if_flag) {
    resume_eip = eip;
    interrupt_checks();
    eip = resume_eip;
  }
  return eip;
}

uint32_t dispatch_step(uint32_t eip) {
  if (g_cpu.stop_flag.load(std::memory_order_relaxed)) {
    g_cpu.stop_flag.store(0, std::memory_order_relaxed);
    const bool status_port_polled = status_polled != 0;
    status_polled = 0;
    if (take_idle_request()) {
      idle_until_due(status_port_polled);
      // The stop-time work is about to run: the timer's stops during the
      // sleep are served by it.
      g_cpu.stop_flag.store(0, std::memory_order_relaxed);
    }
    eip = stop_time_work(eip);
  }
  if (eip == LOCKED_STACK_RETURN_EIP) return locked_stack_return();
  if (eip == DEFAULT_VECTOR_EIP) return default_handler();

  const ChunkEntry* row = find_chunk(table_rows, table_count, eip);
  if (!row) {
    g_cpu.last_fault = 0;
    fatal_error("jump to unmapped address %08X", eip);
  }
  g_cpu.last_fault = 0;
  const uint32_t next = row->entry(eip);
  if (next == NO_TRANSLATION)
    fatal_error("no recompiled code for address %08X (chunk %08X-%08X entered at %08X)", g_cpu.last_fault,
                row->first, row->end, eip);
  return next;
}

uint32_t dispatch_run_until(uint32_t eip, uint32_t until_eip, uint64_t max_steps, uint64_t* steps) {
  uint64_t n = 0;
  while (eip != until_eip && n < max_steps) {
    eip = dispatch_step(eip);
    ++n;
  }
  if (steps) *steps = n;
  return eip;
}

void dispatch_loop(uint32_t eip) {
  for (;;) eip = dispatch_step(eip);
}

void dispatch_set_table(const ChunkEntry* rows, uint32_t count) {
  if (!rows) {
    rows = translation_index.chunk_table;
    count = translation_index.unit_count;
  }
  table_rows = rows;
  table_count = count;
}

void dispatch_reset() {
  resume_eip = 0;
  last_poll_ms = 0.0;
  stress_mode = STRESS_UNDECIDED;
  locked_stack_depth = 0;
  idle_requested = 0;
  host_event_waiting = false;
}

int timer_thread(void*) {
  for (;;) {
    SDL_Delay(1);
    g_cpu.stop_flag.store(1, std::memory_order_relaxed);
  }
  return 0;
}

bool start_timer_thread() {
  SDL_Thread* thread = SDL_CreateThread(timer_thread, "timer", nullptr);
  if (!thread) return false;
  SDL_DetachThread(thread);
  return true;
}
