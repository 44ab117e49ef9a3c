// Video output: the guest's 320x200 mode-13h picture through the VGA palette
// into 32-bit colour, scaled into the window by the chosen aspect mode, with
// a 1280x720 overlay (start hint, settings menu) blended on top. Frame dumps
// (VX9_SHOTS) and window screenshots (VX9_WINSHOT) are taken here too.
// Main thread only.
#pragma once

#include "runtime/devices.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>

constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 200;
constexpr int FRAME_PIXELS = FRAME_WIDTH * FRAME_HEIGHT;
constexpr uint32_t VGA_WINDOW_ADDRESS = 0x000A0000u;  // mode 13h frame, row-major
constexpr int OVERLAY_WIDTH = 1280;
constexpr int OVERLAY_HEIGHT = 720;
constexpr int MAX_FULLSCREEN_MODES = 64;
constexpr int ICON_SIZE = 64;                 // window icon: 64x64 RGBA bytes
constexpr int ICON_BYTES = ICON_SIZE * ICON_SIZE * 4;
constexpr uint32_t START_HINT_MS = 5500;      // the start hint shows this long
constexpr int WINSHOT_PERIOD = 35;            // every 35th presentation

struct VideoRect {
  int32_t x = 0, y = 0, w = 0, h = 0;
  bool operator==(const VideoRect&) const = default;
};

struct FullscreenMode {
  int32_t width = 0;
  int32_t height = 0;
};

// SDL objects of the one window; created by video_init, never destroyed.
struct VideoState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* game_texture = nullptr;     // 320x200 ARGB8888, streaming
  SDL_Texture* overlay_texture = nullptr;  // 1280x720 ARGB8888, streaming, blended
};

extern VideoState g_video;
extern uint32_t frame_pixels[FRAME_PIXELS];  // 0xAARRGGBB, written by present_frame
extern uint32_t last_frame[FRAME_PIXELS];    // what video_present uploads
// 0xAARRGGBB, straight alpha, drawn by the overlay drawing code.
extern uint32_t overlay_pixels[OVERLAY_WIDTH * OVERLAY_HEIGHT];
// Where the overlay was last placed in the renderer output (0s until then).
extern VideoRect overlay_rect;
extern uint32_t hint_start_ms;           // SDL ticks of the first presentation; 0 before
extern uint32_t presented_frame_count;   // present_frame calls since start
extern int32_t presented_count;          // presentations while window shots are on
extern FullscreenMode fullscreen_modes[MAX_FULLSCREEN_MODES];
extern int32_t fullscreen_mode_count;

// --- Pure parts, table-tested ---

// A 6-bit DAC component as 8 bits: 0 stays 0, 63 becomes 255.
inline uint8_t dac_component_to_8bit(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }
// The whole DAC as opaque 0xAARRGGBB pixels.
void palette_to_argb(const VgaDac& dac, uint32_t table[256]);
// Picture ratio of an aspect setting (0: fill the output).
double aspect_ratio(int32_t aspect);
// Where the 320x200 picture goes in an output of ow x oh pixels.
VideoRect picture_rect(int32_t ow, int32_t oh, int32_t aspect, int32_t integer_scaling);
// The 1280x720 overlay fitted to an output at 16:9 with bars.
VideoRect overlay_fit_rect(int32_t ow, int32_t oh);

// --- Presentation ---

// Converts the guest frame through the palette, counts it, writes the frame
// dumps when due, then presents it.
void present_frame();
// Writes the header of a 320x200 binary PPM.
void write_ppm_header(FILE* file);
// Creates window, renderer and textures; 1 on success, 0 on failure (SDL's
// error text says why). An empty working folder means ".".
int video_init(const char* working_folder);
// Shows frame (64,000 pixels) or, given none, the last one again.
void video_present(const uint32_t* frame);
void video_set_window_icon(SDL_Window* window);
// The 64x64 window icon as bytes red, green, blue, alpha, top row first.
const uint8_t* window_icon_pixels();
