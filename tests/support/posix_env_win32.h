// POSIX setenv/unsetenv for the Windows test build, where the C runtime only
// has _putenv_s (which also updates the process environment that Windows
// APIs and child processes see). Force-included into every test file of the
// Windows build, so tests set variables the same way in both builds.
#pragma once

#ifdef _WIN32
#include <stdlib.h>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && getenv(name)) return 0;
  return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) {
  return _putenv_s(name, "") == 0 ? 0 : -1;
}
#endif
