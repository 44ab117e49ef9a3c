// Start-up, the event loop and shut-down of the setup program.
#include "setup/app.h"

#include "platform/platform.h"
#include "setup/draw.h"
#include "setup/music.h"
#include "setup/pictures.h"
#include "setup/removal.h"
#include "setup/source_scan.h"
#include "setup/verify.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Automation switches, read once at start.
struct Automation {
  const char* shot_folder;  // SETUP_SHOT: screenshots of redrawn passes
  const char* script;       // SETUP_SCRIPT: the next item to perform, or none
  bool script_set;
  const char* frames;       // SETUP_FRAMES: passes after which the program ends
};

// Binary PPM of the frame: "P6 1024 576 255\n", then red, green, blue of
// every pixel, rows top to bottom. A file that cannot be created is skipped.
void write_screenshot(const char* folder, long pass, int state) {
  char path[600];
  std::snprintf(path, sizeof path, "%s/shot_%04ld_s%d.ppm", folder, pass, state);
  FILE* file = platform_open_file(path, "wb");
  if (!file) return;
  std::fprintf(file, "P6 %d %d 255\n", FRAME_W, FRAME_H);
  static uint8_t row[FRAME_W * 3];
  for (int y = 0; y < FRAME_H; ++y) {
    for (int x = 0; x < FRAME_W; ++x) {
      const uint32_t p = frame_buffer[y * FRAME_W + x];
      row[x * 3] = static_cast<uint8_t>(p >> 16);
      row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(p);
    }
    std::fwrite(row, 1, sizeof row, file);
  }
  std::fclose(file);
}

// Takes the script's next item: the number at the current position, then on
// past the next ','. The script ends with the item that has no ',' after it.
void run_script_item(Automation& automation) {
  const int action = std::atoi(automation.script);
  const char* comma = std::strchr(automation.script, ',');
  automation.script = comma ? comma + 1 : nullptr;
  if (action != 0) do_action(static_cast<unsigned>(action));
}

// The installer has ended: join it and show its outcome.
void join_finished_installer() {
  const int result = g_app.progress.result;
  if (g_app.state != STATE_INSTALLING || (result != INSTALL_SUCCEEDED && result != INSTALL_FAILED)) return;
  SDL_WaitThread(g_app.installer, nullptr);
  g_app.installer = nullptr;
  g_app.state = result == INSTALL_SUCCEEDED ? STATE_DONE : STATE_INSTALL_FAILED;
  detect_installed();
}

void present() {
  SDL_UpdateTexture(g_app.texture, nullptr, frame_buffer, FRAME_W * 4);
  SDL_RenderClear(g_app.renderer);
  SDL_RenderCopy(g_app.renderer, g_app.texture, nullptr, nullptr);
  SDL_RenderPresent(g_app.renderer);
}

void set_window_icon() {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(emblem_picture, EMBLEM_SIZE, EMBLEM_SIZE, 32,
                                                         EMBLEM_SIZE * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(g_app.window, icon);
  SDL_FreeSurface(icon);
}

void set_default_install_folder() {
  const std::string base = platform_known_folder(FOLDER_LOCAL_APP_DATA);
  const int n = std::snprintf(g_app.install_folder, sizeof g_app.install_folder, "%s%cPrograms%c%s", base.c_str(),
                              PLATFORM_SEPARATOR, PLATFORM_SEPARATOR, GAME_TITLE);
  // A cut path would install somewhere else: then no folder is proposed.
  if (n < 0 || n >= static_cast<int>(sizeof g_app.install_folder)) g_app.install_folder[0] = 0;
}

// Variables that ask for a run without anyone watching (tests, screenshots).
bool automated_run() {
  for (const char* name : {"SETUP_FRAMES", "SETUP_SCRIPT", "SETUP_SHOT", "SETUP_WAV"})
    if (std::getenv(name)) return true;
  return false;
}

void shut_down() {
  if (g_app.installer) {
    SDL_WaitThread(g_app.installer, nullptr);
    g_app.installer = nullptr;
  }
  if (g_app.audio != 0) SDL_CloseAudioDevice(g_app.audio);
  g_app.audio = 0;
  if (g_app.texture) SDL_DestroyTexture(g_app.texture);
  if (g_app.renderer) SDL_DestroyRenderer(g_app.renderer);
  if (g_app.window) SDL_DestroyWindow(g_app.window);
  g_app.texture = nullptr;
  g_app.renderer = nullptr;
  g_app.window = nullptr;
  SDL_Quit();
}

}  // namespace

int setup_main(int argc, char** argv) {
  // A removal helper (Windows) only finishes an uninstaller's removal.
  int helper_exit = 0;
  if (platform_removal_helper(argc, argv, &helper_exit)) return helper_exit;
  app_reset();
  g_app.uninstall_mode = uninstall_mode_from_arguments(argc, argv) ? 1 : 0;
  platform_set_dpi_aware();

  // SETUP_WAV renders a minute of the music to a file, without SDL.
  const char* wav = platform_environment("SETUP_WAV");
  if (wav) {
    if (render_music_file(wav)) return 0;
    std::fprintf(stderr, "setup: cannot write %s\n", wav);
    return 1;
  }

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  platform_quit_signals_begin();
  // A run without a display would open a window nobody sees and never end.
  if (platform_invisible_video_driver(SDL_GetCurrentVideoDriver()) && !automated_run()) {
    std::fprintf(stderr, "setup: %s", NO_DISPLAY_MESSAGE);
    SDL_Quit();
    return 1;
  }
  build_background_picture();
  build_emblem_picture();

  char title[160];
  std::snprintf(title, sizeof title, "%s - %s", GAME_TITLE, g_app.uninstall_mode ? "Uninstall" : "Setup");
  g_app.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, FRAME_W, FRAME_H,
                                  SDL_WINDOW_ALLOW_HIGHDPI);
  if (!g_app.window) {
    SDL_Quit();
    return 1;
  }
  set_window_icon();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  g_app.renderer = SDL_CreateRenderer(g_app.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!g_app.renderer) g_app.renderer = SDL_CreateRenderer(g_app.window, -1, SDL_RENDERER_SOFTWARE);
  if (g_app.renderer)
    g_app.texture = SDL_CreateTexture(g_app.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      FRAME_W, FRAME_H);
  if (!g_app.renderer || !g_app.texture) {
    shut_down();
    return 1;
  }
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  // Text input is taken only while a typed path is asked for.
  SDL_StopTextInput();
  set_default_install_folder();
  detect_installed();
  parse_tune();
  if (!std::getenv("SETUP_NOMUSIC")) g_app.audio = music_open_device();

  if (g_app.uninstall_mode) g_app.state = STATE_CONFIRM_REMOVAL;
  const char* autopick = platform_environment("SETUP_AUTOPICK");
  if (autopick && *autopick) {
    verify_source(autopick, g_source_set, g_verdict);
    g_app.state = STATE_VERDICT;
  }
  Automation automation{};
  automation.shot_folder = platform_environment("SETUP_SHOT");
  automation.script = std::getenv("SETUP_SCRIPT");
  automation.script_set = automation.script != nullptr;
  automation.frames = std::getenv("SETUP_FRAMES");

  for (;;) {
    poll_events();
    // SIGINT or SIGTERM where SDL does not turn them into its quit event.
    if (platform_quit_requested()) g_app.quit = 1;
    join_finished_installer();

    const bool redraw = g_app.frames_to_draw != 0 || g_app.state == STATE_INSTALLING || automation.shot_folder;
    if (redraw) {
      g_app.draw_ticks = SDL_GetTicks();
      draw_frame();
      if (g_app.frames_to_draw > 0) --g_app.frames_to_draw;
    }
    present();

    if (automation.script && g_app.pass % 10 == 9)
      run_script_item(automation);
    else if (redraw && automation.shot_folder && g_app.pass % 10 == 8)
      write_screenshot(automation.shot_folder, g_app.pass, g_app.state);

    if (automation.frames && g_app.pass >= std::atol(automation.frames)) g_app.quit = 1;
    if (g_app.quit) break;
    ++g_app.pass;

    if (g_app.frames_to_draw == 0 && g_app.state != STATE_INSTALLING && !automation.shot_folder &&
        !automation.script_set) {
      // The event stays queued for the next pass. Taking it and pushing it
      // back would queue it behind the marker with which SDL ends a round of
      // SDL_PollEvent: a lone event (SDL's quit event for SIGINT or SIGTERM)
      // would then never be polled, and every pass would wake at once.
      SDL_WaitEventTimeout(nullptr, 250);
    }
  }
  shut_down();
  return 0;
}
