/*
 * Guards the installer's two messages with one mutex: both setters format through set_text, and
 * the readers take the same lock, so none meets a half-written text.
 */
#include "setup/install_progress.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// field must be one of p's own texts, or the lock doesn't cover it. Longer messages are cut to 299
// bytes plus the terminator.
void set_text(InstallProgress& p, char* field, const char* format, va_list args) {
  char text[INSTALL_TEXT_SIZE];
  std::vsnprintf(text, sizeof text, format, args);
  std::lock_guard<std::mutex> hold(p.text_lock);
  std::memcpy(field, text, sizeof text);
}

}  // namespace

void install_set_status(InstallProgress& p, const char* format, ...) {
  va_list args;
  va_start(args, format);
  set_text(p, p.status, format, args);
  va_end(args);
}

void install_set_error(InstallProgress& p, const char* format, ...) {
  va_list args;
  va_start(args, format);
  set_text(p, p.error, format, args);
  va_end(args);
}

bool install_has_error(InstallProgress& p) {
  std::lock_guard<std::mutex> hold(p.text_lock);
  return p.error[0] != 0;
}

void install_copy_texts(InstallProgress& p, char* status, char* error) {
  std::lock_guard<std::mutex> hold(p.text_lock);
  std::memcpy(status, p.status, INSTALL_TEXT_SIZE);
  std::memcpy(error, p.error, INSTALL_TEXT_SIZE);
}
