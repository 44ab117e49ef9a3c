#include "runtime/log.h"

#include "platform/platform.h"
#include "runtime/cpu.h"

#include <cstdarg>
#include <cstdlib>

namespace {

FILE* log_file = nullptr;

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
    va_start(args, format);
    std::vfprintf(log_file, format, args);
    va_end(args);
    std::fflush(log_file);
  }
}

void fatal_error(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);

  const uint32_t* r = g_cpu.regs;
  log_message("FATAL: %s\n  EAX=%08X EBX=%08X ECX=%08X EDX=%08X ESI=%08X EDI=%08X EBP=%08X ESP=%08X\n",
              text, r[EAX], r[EBX], r[ECX], r[EDX], r[ESI], r[EDI], r[EBP], r[ESP]);
  if (g_cpu.mem) {
    for (uint32_t offset = 0; offset < 0x30; offset += 4)
      log_message("  [esp+%02X] %08X\n", offset, mem_read32(r[ESP] + offset));
  }
  platform_error_box(kBoxCaption, text);
  std::exit(1);
}
