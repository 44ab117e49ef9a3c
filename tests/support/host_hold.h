// How long the host held the calling thread back: the time the thread was
// ready to run but waited for a processor. Tests whose verdict is about real
// time (a sleep's lateness, a share of the processor) take it off what they
// measured, so a busy host does not pass for a fault of the code under test.
// Linux counts it per thread (/proc/thread-self/schedstat, second field, in
// nanoseconds); elsewhere the hold reads as 0.
#pragma once

#include <cstdio>

// Milliseconds the calling thread has waited for a processor since it started.
inline double thread_ready_wait_ms() {
#ifdef __linux__
  FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
  if (!f) return 0.0;
  unsigned long long on_cpu = 0, waited = 0;
  const int fields = std::fscanf(f, "%llu %llu", &on_cpu, &waited);
  std::fclose(f);
  return fields == 2 ? static_cast<double>(waited) / 1e6 : 0.0;
#else
  return 0.0;
#endif
}

// The hold of the calling thread from construction to each held_ms().
class HostHold {
 public:
  HostHold() : start_(thread_ready_wait_ms()) {}
  double held_ms() const { return thread_ready_wait_ms() - start_; }

 private:
  double start_;
};
