// The dispatch loop: runs translated code unit by unit, does the periodic
// work at every stop (timer ticks, host events, settings menu hold, audio,
// frame pacing) and delivers IRQ 0, 1 and 5 to the guest.
#pragma once

#include "translated/index.h"

#include <cstdint>

// Operations of other runtime parts that the stop-time work calls. Start-up
// fills in each one as its subsystem exists; a null entry is skipped.
struct RuntimeHooks {
  void (*pump_events)();                         // drain host events (may exit)
  int (*menu_is_open)();                         // 1 while the settings menu holds the guest
  void (*video_present)(const uint32_t* frame);  // nullptr: show the last frame again
  void (*present_frame)();                       // convert, count and show the guest frame
  void (*audio_pump)();                          // top up the audio queue
  int (*call_real_mode_vector)(int vector, int irq);  // 1 when a driver ran
  // Runs a real-mode driver at segment:offset (far call or interrupt frame,
  // irq -1 for a software call, SS:SP 0:0 for the bridge's own stack, DS and
  // ES set to the segment when set_data_segments); 1 when a driver ran.
  int (*run_real_mode_driver)(uint32_t segment, uint32_t offset, int far_call, int irq,
                              uint32_t stack_segment, uint32_t stack_pointer, int set_data_segments);
};
extern RuntimeHooks g_runtime_hooks;

enum StressMode : int32_t { STRESS_UNDECIDED = -1, STRESS_OFF = 0, STRESS_ON = 1 };

// Loop state.
extern uint32_t resume_eip;          // where interrupted guest code resumes
extern double last_poll_ms;          // runtime_ms of the last host event poll
extern int32_t stress_mode;          // decided at the first stop from VX9_STRESS
extern int32_t locked_stack_depth;   // locked interrupt stacks in use, 0-10

constexpr int32_t LOCKED_STACK_COUNT = 10;
constexpr uint32_t LOCKED_STACK_SIZE = 0x4000;
constexpr uint32_t LOCKED_STACK_TOP = 0x003EEFFCu;     // stack 1; stack k lies (k-1) x 4000h lower
constexpr uint16_t LOCKED_STACK_SELECTOR = 0x0017;
constexpr double FRAME_PERIOD_MS = 1000.0 / 70.0;
constexpr double EVENT_POLL_PERIOD_MS = 4.0;
constexpr int32_t MAX_PENDING_TICKS = 4;

// Timer period in ms for a channel-0 divisor (stress mode: one eighth).
inline double timer_period_ms(uint32_t divisor, bool stress) {
  const double period = divisor * 1000.0 / 1193182.0;
  return stress ? period * 0.125 : period;
}

// Counts the timer periods that have passed by now into pending_ticks (at
// most 4 wait; periods beyond are dropped). Afterwards now < next_tick_ms.
void count_timer_ticks(double now, double period, double* next_tick_ms, int32_t* pending_ticks);

// Enters the guest's protected-mode handler of vector (line 0-7, or -1) on
// the next dispatch: frames resume_eip, then leaves the handler in it.
void deliver_pm_interrupt(uint32_t vector, int line);

// The stop-time work for a stop at eip; returns the EIP to dispatch next
// (a handler's address when an interrupt was delivered).
uint32_t stop_time_work(uint32_t eip);

// One pass of the loop: stop-time work when the stop flag is set, then one
// dispatch (locked-stack return, default handler, or a unit call). Returns
// the next EIP. Unmapped or untranslated addresses end the program.
uint32_t dispatch_step(uint32_t eip);

// Runs passes from eip until the EIP is until_eip (checked before each pass)
// or max_steps passes have run. Returns the EIP reached; *steps gets the
// number of passes.
uint32_t dispatch_run_until(uint32_t eip, uint32_t until_eip, uint64_t max_steps, uint64_t* steps);

// The program's main loop; never returns.
[[noreturn]] void dispatch_loop(uint32_t eip);

// The rows the loop searches: the translation index unless replaced (tests
// put stubs and test units over it). nullptr restores the index.
void dispatch_set_table(const ChunkEntry* rows, uint32_t count);

// Resets the loop state to its values at start (hooks untouched).
void dispatch_reset();

// Body of the thread "timer": forever, sleep 1 ms and set the stop flag.
int timer_thread(void* unused);
// Creates the "timer" thread (never joined); false when SDL cannot.
bool start_timer_thread();
