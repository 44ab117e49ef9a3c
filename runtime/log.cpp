/*
 * Formats printf-style text and sends program messages to standard error and, once log_open has
 * succeeded, also to the log file kept in log_file; a fatal error passes its text through that
 * same log before the error box appears and the process exits.
 */
#include "runtime/log.h"

#include "platform/platform.h"

#include <cstdarg>
#include <cstdlib>

namespace {

FILE* log_file = nullptr;
void (*fatal_state_writer)() = nullptr;

constexpr const char* kBoxCaption = "VX9 native";

}  // namespace

int format_text(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(size ? buffer : nullptr, size, format, args);
  va_end(args);
  return n;
}

int file_printf(FILE* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = std::vfprintf(file, format, args);
  va_end(args);
  return n;
}

bool log_open(const char* path) {
  log_file = platform_open_file(path, "w");
  return log_file != nullptr;
}

void log_message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  if (log_file) {
    // The first vfprintf used up the argument list, so it must be started again for the second
    // pass.
    va_start(args, format);
    std::vfprintf(log_file, format, args);
    va_end(args);
    std::fflush(log_file);
  }
}

void log_set_fatal_state_writer(void (*writer)()) { fatal_state_writer = writer; }

void fatal_error(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Text longer than 511 characters is cut here.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);

  log_message("FATAL: %s\n", text);
  if (fatal_state_writer) fatal_state_writer();
  platform_error_box(kBoxCaption, text);
  std::exit(1);
}
