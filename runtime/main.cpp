// The game program's entry: prepares the host, loads the user's game and
// builds the emulated PC, then hands over to the dispatch loop.
#include "platform/platform.h"
#include "runtime/audio.h"
#include "runtime/clock.h"
#include "runtime/cpu.h"
#include "runtime/dispatch.h"
#include "runtime/input.h"
#include "runtime/le_loader.h"
#include "runtime/log.h"
#include "runtime/machine.h"
#include "runtime/menu.h"
#include "runtime/pack.h"
#include "runtime/rm_bridge.h"
#include "runtime/settings.h"
#include "runtime/video.h"
#include "translated/drivers/driver_descriptors.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The folder part of a path: up to the later of its last '\' and '/'.
std::string folder_of(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

void enter_working_folder(const char* argv0) {
  // argv[0] may be a bare name; the program's real location decides.
  std::string program = platform_module_path();
  if (program.empty() && argv0) program = argv0;
  if (program.size() >= 1024) program.resize(1023);
  const std::string folder = folder_of(program);
  if (!folder.empty()) platform_set_current_folder(folder.c_str());
  if (const char* dir = platform_environment("VX9_DIR")) platform_set_current_folder(dir);
  g_working_folder = platform_current_folder();
}

// Variables that ask for a run without anyone watching (tests, recordings).
bool automated_run() {
  for (const char* name : {"VX9_QUIT", "VX9_QUIT_PICTURE", "VX9_KEYS", "VX9_SHOTS", "VX9_WINSHOT", "VX9_WAVOUT"})
    if (std::getenv(name)) return true;
  return false;
}

// A window nobody can see would keep the game running unseen: without a
// display, and unless automation asked for it, the program ends at once.
void end_without_display() {
  if (automated_run() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  if (!platform_invisible_video_driver(SDL_GetCurrentVideoDriver())) return;
  log_message("VX9: %s", NO_DISPLAY_MESSAGE);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  enter_working_folder(argc > 0 ? argv[0] : nullptr);
  log_open("vx9native.log");
  if (!guest_memory_allocate()) fatal_error("out of memory");

  SDL_SetHint("SDL_WINDOWS_DISABLE_THREAD_NAMING", "1");
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    fatal_error("SDL_Init: %s", SDL_GetError());
  platform_quit_signals_begin();
  end_without_display();
  platform_timer_resolution_begin();
  clock_start();
  read_startup_switches();
  key_script_read();
  pack_read(g_working_folder.c_str());
  le_load_vx9();
  driver_images_load();

  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  build_guest_machine(arguments, translation_index.initial_esp);

  if (!video_init(g_working_folder.c_str())) log_message("video init failed: %s\n", SDL_GetError());
  audio_open();
  std::atexit(wav_dump_finish);
  std::atexit(settings_save_at_exit);  // runs first at exit

  g_runtime_hooks.pump_events = pump_events;
  g_runtime_hooks.menu_is_open = menu_is_open;
  g_runtime_hooks.video_present = video_present;
  g_runtime_hooks.present_frame = present_frame;
  g_runtime_hooks.audio_pump = audio_pump;
  g_runtime_hooks.call_real_mode_vector = call_real_mode_vector;
  g_runtime_hooks.run_real_mode_driver = run_real_mode_driver;

  if (!start_timer_thread()) fatal_error("SDL_CreateThread: %s", SDL_GetError());
  dispatch_loop(translation_index.entry_eip);
}
