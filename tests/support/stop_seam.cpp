#include "support/stop_seam.h"

#include "support/guest_harness.h"

#include <utility>

namespace {

constexpr uint64_t NONE = UINT64_MAX;

struct Seam {
  StopKind kind = StopKind::IN_ROUTINE;
  uint64_t chosen = NONE;  // the check that raises the flag
  std::function<bool(uint64_t)> at_check;
  uint64_t checks = 0;     // checks of `kind` so far
  bool stopped = false;
  bool resumed = false;
  uint32_t resumed_at = 0;
  std::array<uint32_t, 8> regs{};
  uint32_t pass_eip = 0;   // the latest pass of a unit's loop
};
Seam seam;

bool counts(StopKind kind, StopCheck where) {
  switch (kind) {
    case StopKind::ANY: return true;
    case StopKind::UNIT_PASS: return where == STOP_AT_UNIT_PASS;
    case StopKind::IN_ROUTINE: return where == STOP_IN_ROUTINE;
  }
  return false;
}

}  // namespace

void stop_seam_choose(uint64_t k, StopKind kind) {
  seam = Seam{};
  seam.kind = kind;
  seam.chosen = k;
}

void stop_seam_count(StopKind kind) {
  seam = Seam{};
  seam.kind = kind;
}

void stop_seam_on_check(std::function<bool(uint64_t)> at_check, StopKind kind) {
  seam = Seam{};
  seam.kind = kind;
  seam.at_check = std::move(at_check);
}

void stop_seam_reset() { seam = Seam{}; }

uint64_t stop_seam_checks() { return seam.checks; }
bool stop_seam_stopped() { return seam.stopped; }
bool stop_seam_resumed() { return seam.resumed; }
uint32_t stop_seam_resumed_at() { return seam.resumed_at; }
const std::array<uint32_t, 8>& stop_seam_regs_at_resume() { return seam.regs; }
uint32_t stop_seam_pass_eip() { return seam.pass_eip; }

void call_check_stop_check(StopCheck where) {
  if (!counts(seam.kind, where)) return;
  const uint64_t n = seam.checks++;
  const bool raise = n == seam.chosen || (seam.at_check && seam.at_check(n));
  if (!raise) return;
  g_cpu.stop_flag.store(1, std::memory_order_relaxed);
  seam.stopped = true;
}

void stop_seam_transfer(uint32_t eip) {
  seam.pass_eip = eip;
  if (!seam.stopped || seam.resumed) return;
  // The pass that took the stop reported itself before its check; the next
  // one is the first after the stop.
  if (g_cpu.stop_flag.load(std::memory_order_relaxed) != 0) return;
  seam.resumed = true;
  seam.resumed_at = eip;
  seam.regs = harness_regs();
}
