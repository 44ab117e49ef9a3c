// Every test program runs headless unless its environment says otherwise:
// SDL's dummy video and audio drivers, and one folder for review output.
#include <cstdlib>

namespace {

void set_default(const char* name, const char* value) {
  if (std::getenv(name)) return;
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 0);
#endif
}

const bool defaults_set = [] {
  set_default("SDL_VIDEODRIVER", "dummy");
  set_default("SDL_AUDIODRIVER", "dummy");
  set_default("VX9_TEST_OUTPUT_DIR", VX9_TEST_OUTPUT_DEFAULT);
  return true;
}();

}  // namespace
