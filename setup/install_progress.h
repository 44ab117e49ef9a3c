// The installer's progress record: written by the installer thread, read by
// the window on every redraw. Progress and result are atomics; the two texts
// are copied under a lock held only for the copy, so drawing never waits for
// the installer's file work. The result is stored last.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

constexpr size_t INSTALL_TEXT_SIZE = 300;

enum InstallResult : int { INSTALL_IDLE = 0, INSTALL_RUNNING = 1, INSTALL_SUCCEEDED = 2, INSTALL_FAILED = 3 };

struct InstallProgress {
  std::atomic<float> progress{0.0f};  // 0 to 1
  std::atomic<int> result{INSTALL_IDLE};
  std::mutex text_lock;
  char status[INSTALL_TEXT_SIZE] = {};  // what is being done now
  char error[INSTALL_TEXT_SIZE] = {};   // why it failed; empty unless the result is 3
};

void install_set_status(InstallProgress& p, const char* format, ...) __attribute__((format(printf, 2, 3)));
void install_set_error(InstallProgress& p, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool install_has_error(InstallProgress& p);
// Copies both texts for drawing (each buffer INSTALL_TEXT_SIZE bytes).
void install_copy_texts(InstallProgress& p, char* status, char* error);
