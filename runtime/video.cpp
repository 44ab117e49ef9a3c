/*
 * Turns the guest's indexed 320x200 picture into 32-bit colour, shows it through SDL and carries
 * the settings into the window, renderer and volume. video_init has to come first, since the
 * renderer needs the window and the textures need the renderer. After that present_frame converts
 * guest memory and hands the pixels to video_present, which keeps a copy in last_frame so that a
 * call without a frame can redraw the picture under a changing overlay. That copy is made even
 * with no renderer.
 */
#include "runtime/video.h"

#include "platform/platform.h"
#include "runtime/audio.h"
#include "runtime/cpu.h"
#include "runtime/log.h"
#include "runtime/machine.h"
#include "runtime/menu.h"
#include "runtime/settings.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

VideoState g_video;
uint32_t frame_pixels[FRAME_PIXELS];
uint32_t last_frame[FRAME_PIXELS];
uint32_t overlay_pixels[OVERLAY_WIDTH * OVERLAY_HEIGHT];
VideoRect overlay_rect;
uint32_t hint_start_ms = 0;
uint32_t presented_frame_count = 0;
int32_t presented_count = 0;
FullscreenMode fullscreen_modes[MAX_FULLSCREEN_MODES];
int32_t fullscreen_mode_count = 0;

namespace {

// Ratio per aspect setting: 4:3, 16:9, 16:10, fill, square pixels (320/200).
constexpr double kAspectRatios[5] = {4.0 / 3.0, 16.0 / 9.0, 1.6, 0.0, 1.6};

// VX9_WINSHOT, read at the first presentation that reaches the shot step.
bool winshot_read = false;
std::string winshot_folder;
bool winshot_on = false;

int32_t round_half_up(double v) { return static_cast<int32_t>(std::trunc(v + 0.5)); }

// The PPM is written from frame_pixels and the raw file from guest memory, so the caller must have
// converted the current frame first. A file that cannot be opened is skipped without stopping the
// other.
void write_frame_dumps() {
  char path[512];
  format_text(path, sizeof path, "%s/frame_%06u.ppm", g_shots_folder.c_str(), presented_frame_count);
  if (FILE* file = platform_open_file(path, "wb")) {
    write_ppm_header(file);
    uint8_t row[FRAME_WIDTH * 3];
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
      for (int x = 0; x < FRAME_WIDTH; ++x) {
        const uint32_t p = frame_pixels[y * FRAME_WIDTH + x];
        row[x * 3 + 0] = static_cast<uint8_t>(p >> 16);
        row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
        row[x * 3 + 2] = static_cast<uint8_t>(p);
      }
      std::fwrite(row, 1, sizeof row, file);
    }
    std::fclose(file);
  }
  format_text(path, sizeof path, "%s/frame_%06u.raw", g_shots_folder.c_str(), presented_frame_count);
  if (FILE* file = platform_open_file(path, "wb")) {
    // The guest's own bytes: 64,000 palette indexes, then the 6-bit DAC.
    std::fwrite(guest_ptr(VGA_WINDOW_ADDRESS), 1, FRAME_PIXELS, file);
    std::fwrite(g_dac.rgb, 1, sizeof g_dac.rgb, file);
    std::fclose(file);
  }
}

// The environment is asked once; later calls rely on winshot_read. Presentations are counted only
// while shots are on, and those whose count divides by WINSHOT_PERIOD are kept, so the first file
// is win_00035.ppm, then win_00070.ppm.
void take_window_shot(int32_t ow, int32_t oh) {
  if (!winshot_read) {
    winshot_read = true;
    if (const char* folder = platform_environment("VX9_WINSHOT")) {
      winshot_on = true;
      winshot_folder = folder;
    }
  }
  if (!winshot_on) return;
  ++presented_count;
  if (presented_count % WINSHOT_PERIOD != 0 || ow <= 0 || oh <= 0) return;
  const size_t pitch = static_cast<size_t>(ow) * 4;
  uint8_t* pixels = static_cast<uint8_t*>(std::malloc(pitch * static_cast<size_t>(oh)));
  if (!pixels) return;
  char path[600];
  format_text(path, sizeof path, "%s/win_%05d.ppm", winshot_folder.c_str(), presented_count);
  FILE* file = nullptr;
  if (SDL_RenderReadPixels(g_video.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels,
                           static_cast<int>(pitch)) == 0 &&
      (file = platform_open_file(path, "wb")) != nullptr) {
    file_printf(file, "P6\n%d %d\n255\n", ow, oh);
    uint8_t* row = static_cast<uint8_t*>(std::malloc(pitch));
    for (int32_t y = 0; row && y < oh; ++y) {
      const uint8_t* src = pixels + static_cast<size_t>(y) * pitch;
      for (int32_t x = 0; x < ow; ++x) {
        uint32_t p;
        std::memcpy(&p, src + x * 4, 4);
        row[x * 3 + 0] = static_cast<uint8_t>(p >> 16);
        row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
        row[x * 3 + 2] = static_cast<uint8_t>(p);
      }
      std::fwrite(row, 1, static_cast<size_t>(ow) * 3, file);
    }
    std::free(row);
    std::fclose(file);
  }
  std::free(pixels);
}

// VX9_QUIT_PICTURE: the screen's indexes and colours at the last
// presentation, and for how many presentations in a row they have held.
void quit_when_the_picture_holds() {
  static uint8_t previous[FRAME_PIXELS + sizeof g_dac.rgb];
  static int32_t held = 0;
  static uint8_t now[sizeof previous];
  std::memcpy(now, guest_ptr(VGA_WINDOW_ADDRESS), FRAME_PIXELS);
  std::memcpy(now + FRAME_PIXELS, g_dac.rgb, sizeof g_dac.rgb);
  bool drawn = false;
  for (int i = 0; i < FRAME_PIXELS && !drawn; ++i) drawn = now[i] != 0;
  // Counts repeats, not showings. With a limit of 3, a picture first seen at frame 10 gives 0
  // there, then 1, 2 and 3 at frames 11 to 13, and the program ends at 13. A changed index or
  // colour, or a screen of nothing but index 0, starts again at 0.
  held = drawn && std::memcmp(now, previous, sizeof now) == 0 ? held + 1 : 0;
  std::memcpy(previous, now, sizeof now);
  if (held < g_quit_picture_frames) return;
  if (!g_shots_folder.empty()) write_frame_dumps();
  log_message("VX9_QUIT_PICTURE: the picture held for %d frames at frame %u\n", held, presented_frame_count);
  std::exit(0);
}

// Distinct display modes of display 0 at least 640 wide, in SDL's order.
void build_fullscreen_modes() {
  fullscreen_mode_count = 0;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count && fullscreen_mode_count < MAX_FULLSCREEN_MODES; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w < 640) continue;
    bool known = false;
    // SDL lists a size again for each refresh rate, so 1920x1080 at 60 and at 144 Hz becomes one
    // entry.
    for (int32_t j = 0; j < fullscreen_mode_count && !known; ++j)
      known = fullscreen_modes[j].width == mode.w && fullscreen_modes[j].height == mode.h;
    if (!known) fullscreen_modes[fullscreen_mode_count++] = {mode.w, mode.h};
  }
  // The list must not stay empty: video_init reads entry 0 when the desktop mode is unknown.
  if (fullscreen_mode_count == 0) fullscreen_modes[fullscreen_mode_count++] = {1920, 1080};
}

}  // namespace

// Building the 256 colours once per frame leaves one table lookup per pixel. A component of 32
// becomes 130 (128 | 2).
void palette_to_argb(const VgaDac& dac, uint32_t table[256]) {
  for (int i = 0; i < 256; ++i) {
    table[i] = 0xFF000000u | static_cast<uint32_t>(dac_component_to_8bit(dac.rgb[i][0])) << 16 |
               static_cast<uint32_t>(dac_component_to_8bit(dac.rgb[i][1])) << 8 |
               dac_component_to_8bit(dac.rgb[i][2]);
  }
}

// The 0.0 of setting 3 is a marker, not a ratio, so a caller has to test for it before dividing. A
// setting outside 0-4 counts as 4:3.
double aspect_ratio(int32_t aspect) {
  return aspect >= 0 && aspect < 5 ? kAspectRatios[aspect] : kAspectRatios[0];
}

// Tries the full width first and falls back to the full height when that is too tall. For
// 1920x1080 at 4:3 the width asks for 1440 lines, more than 1080, so the height becomes 1080, the
// width 1440 and the left edge (1920 - 1440) / 2 = 240.
VideoRect picture_rect(int32_t ow, int32_t oh, int32_t aspect, int32_t integer_scaling) {
  const double r = aspect_ratio(aspect);
  if (r == 0.0) return {0, 0, ow, oh};
  int32_t w = ow;
  int32_t h = round_half_up(ow / r);
  if (oh < h) {
    h = oh;
    w = round_half_up(oh * r);
  }
  // Only the width becomes a whole multiple of 320; the height follows from the ratio. In the
  // 1920x1080 example the fitted 1440 allows k = 4, giving 1280x960 at (320, 60). A picture
  // narrower than 320 keeps its fractional size, since no whole multiple fits.
  if (integer_scaling && (aspect == 0 || aspect == 4) && w >= FRAME_WIDTH) {
    int32_t m = 1;
    for (int32_t k = w / FRAME_WIDTH; k >= 1; --k) {
      if (round_half_up(FRAME_WIDTH * k / r) <= oh) {
        m = k;
        break;
      }
    }
    w = FRAME_WIDTH * m;
    h = round_half_up(FRAME_WIDTH * m / r);
  }
  return {(ow - w) / 2, (oh - h) / 2, w, h};
}

// An output of 1024x768 gives a = 576 and bars of 96 above and below. 2560x1080 would need 1440
// lines, so f = 1920 leaves 320 at each side instead.
VideoRect overlay_fit_rect(int32_t ow, int32_t oh) {
  const int32_t a = ow * OVERLAY_HEIGHT / OVERLAY_WIDTH;
  if (oh >= a) return {0, (oh - a) / 2, ow, a};
  const int32_t f = oh * OVERLAY_WIDTH / OVERLAY_HEIGHT;
  return {(ow - f) / 2, 0, f, oh};
}

void write_ppm_header(FILE* file) { std::fputs("P6\n320 200\n255\n", file); }

void present_frame() {
  uint32_t table[256];
  palette_to_argb(g_dac, table);
  const uint8_t* indexes = guest_ptr(VGA_WINDOW_ADDRESS);
  for (int i = 0; i < FRAME_PIXELS; ++i) frame_pixels[i] = table[indexes[i]];
  ++presented_frame_count;
  const uint32_t period = static_cast<uint32_t>(g_shot_every);
  if (!g_shots_folder.empty() && period != 0 && presented_frame_count % period == 0) write_frame_dumps();
  if (g_quit_picture_frames > 0) quit_when_the_picture_holds();
  video_present(frame_pixels);
}

void video_present(const uint32_t* frame) {
  if (frame) std::memcpy(last_frame, frame, sizeof last_frame);
  SDL_Renderer* renderer = g_video.renderer;
  if (!renderer) return;
  int ow = 0, oh = 0;
  // The size in pixels, which on a high-DPI display can differ from the window size; picture,
  // overlay and window shot are all measured in it.
  SDL_GetRendererOutputSize(renderer, &ow, &oh);

  if (g_video.game_texture)
    SDL_UpdateTexture(g_video.game_texture, nullptr, last_frame, FRAME_WIDTH * 4);
  // The colour is set anew on each call because dimming under the menu leaves a translucent black
  // behind. The clear also paints the bars around the picture.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const VideoRect picture = picture_rect(ow, oh, g_settings.aspect, g_settings.integer);
  const SDL_Rect destination{picture.x, picture.y, picture.w, picture.h};
  if (g_video.game_texture) SDL_RenderCopy(renderer, g_video.game_texture, nullptr, &destination);

  // The hint's time runs from the first presentation, not from program start, so a slow start-up
  // does not shorten it.
  if (hint_start_ms == 0) hint_start_ms = SDL_GetTicks();
  const uint32_t elapsed = SDL_GetTicks() - hint_start_ms;
  // The overlay carries the settings menu while that is open and the start
  // hint for the first seconds; otherwise it costs nothing.
  const bool menu_open = menu_is_open() != 0;
  bool overlay_shown = true;
  if (menu_open) {
    menu_draw_panel();
  } else if (elapsed < START_HINT_MS) {
    std::memset(overlay_pixels, 0, sizeof overlay_pixels);
    menu_draw_start_hint(elapsed);
  } else {
    overlay_shown = false;
  }
  if (overlay_shown) {
    overlay_rect = overlay_fit_rect(ow, oh);
    if (menu_open) {
      // The standing game picture is darkened under the panel.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 120);
      SDL_RenderFillRect(renderer, nullptr);
    }
    if (g_video.overlay_texture) {
      SDL_UpdateTexture(g_video.overlay_texture, nullptr, overlay_pixels, OVERLAY_WIDTH * 4);
      const SDL_Rect place{overlay_rect.x, overlay_rect.y, overlay_rect.w, overlay_rect.h};
      SDL_RenderCopy(renderer, g_video.overlay_texture, nullptr, &place);
    }
  }

  // Read before presenting: the shot shows exactly what is about to appear.
  take_window_shot(ow, oh);
  SDL_RenderPresent(renderer);
}

// Gives up at the first failure of SDL, window or renderer. A texture that could not be made is
// not a failure, as its uses test for null first.
int video_init(const char* working_folder) {
  settings_choose_path(working_folder);
  settings_load();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return 0;

  // Needs the video subsystem started above and has to precede the fallback below, which takes its
  // first entry.
  build_fullscreen_modes();
  if (g_settings.fullscreen_width == 0) {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      g_settings.fullscreen_width = desktop.w;
      g_settings.fullscreen_height = desktop.h;
    } else {
      g_settings.fullscreen_width = fullscreen_modes[0].width;
      g_settings.fullscreen_height = fullscreen_modes[0].height;
    }
  }

  g_video.window = SDL_CreateWindow("Zarnok", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    g_settings.window_width, g_settings.window_height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!g_video.window) return 0;
  video_set_window_icon(g_video.window);

  g_video.renderer = SDL_CreateRenderer(g_video.window, -1, SDL_RENDERER_ACCELERATED);
  if (!g_video.renderer) g_video.renderer = SDL_CreateRenderer(g_video.window, -1, 0);
  if (!g_video.renderer) return 0;

  g_video.game_texture = SDL_CreateTexture(g_video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, FRAME_WIDTH, FRAME_HEIGHT);
  g_video.overlay_texture = SDL_CreateTexture(g_video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, OVERLAY_WIDTH, OVERLAY_HEIGHT);
  if (g_video.overlay_texture) {
    SDL_SetTextureBlendMode(g_video.overlay_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(g_video.overlay_texture, SDL_ScaleModeLinear);
  }

  settings_apply();
  SDL_GameControllerEventState(SDL_ENABLE);
  return 1;
}

void settings_apply() {
  SDL_Window* window = g_video.window;
  if (!window) return;
  // Leaving fullscreen first lets the size and position below act on an ordinary window, and makes
  // a change between the two fullscreen kinds start from the same state.
  SDL_SetWindowFullscreen(window, 0);
  switch (g_settings.display) {
    case 0:
      SDL_SetWindowSize(window, g_settings.window_width, g_settings.window_height);
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      break;
    case 1:
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      break;
    default: {
      // The zeroed format and refresh rate let SDL go by the desktop's. When no mode is close
      // enough, the window keeps its earlier display mode and is still switched to fullscreen.
      SDL_DisplayMode wanted{};
      wanted.w = g_settings.fullscreen_width;
      wanted.h = g_settings.fullscreen_height;
      SDL_DisplayMode closest;
      if (SDL_GetClosestDisplayMode(0, &wanted, &closest)) SDL_SetWindowDisplayMode(window, &closest);
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
      break;
    }
  }
  if (g_video.renderer) SDL_RenderSetVSync(g_video.renderer, g_settings.vsync ? 1 : 0);
  if (g_video.game_texture)
    SDL_SetTextureScaleMode(g_video.game_texture, g_settings.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  audio_set_volume(static_cast<float>(g_settings.volume) / 100.0f);
}
