// The game program's log and its one fatal-error path.
#pragma once

#include <cstddef>
#include <cstdio>

#if defined(__GNUC__)
#define VX9_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define VX9_PRINTF(fmt, args)
#endif

// Formats into buffer (at most size - 1 characters and a NUL; nothing when
// size is 0). Returns the length the full text has.
int format_text(char* buffer, size_t size, const char* format, ...) VX9_PRINTF(3, 4);

// Formats into an open file; returns the length written or a negative value.
int file_printf(FILE* file, const char* format, ...) VX9_PRINTF(2, 3);

// Opens (replacing) the log file at path; false when it cannot be created,
// in which case messages go to standard error only.
bool log_open(const char* path);

// Writes the message to standard error and, when open, to the log file,
// which is flushed after every message. Callers supply the line end.
void log_message(const char* format, ...) VX9_PRINTF(1, 2);

// Logs "FATAL: ..." and then what the fatal state writer adds (the guest
// registers and the top of the guest stack), shows the error box
// "VX9 native" and exits the process with code 1.
[[noreturn]] void fatal_error(const char* format, ...) VX9_PRINTF(1, 2);

// Sets the function fatal_error calls after its first line to log the state
// of the program; null: none. The guest processor installs its own before
// main runs.
void log_set_fatal_state_writer(void (*writer)());
