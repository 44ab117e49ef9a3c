// A hidden window with SDL's software renderer and the game's textures, for
// the benchmarks that present frames headless.
#pragma once

#include "runtime/video.h"

#include <SDL.h>

// Builds the chain that presenting needs in dependency order (video subsystem, window, renderer,
// textures) and leaves the handles in g_video. An existing renderer ends the call early with true,
// so several benchmarks in one process can each ask for the window and share it.
inline bool make_software_window() {
  if (g_video.renderer) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  g_video.window = SDL_CreateWindow("Zarnok", 0, 0, 960, 720, SDL_WINDOW_HIDDEN);
  if (!g_video.window) return false;
  g_video.renderer = SDL_CreateRenderer(g_video.window, -1, SDL_RENDERER_SOFTWARE);
  if (!g_video.renderer) return false;
  g_video.game_texture = SDL_CreateTexture(g_video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, FRAME_WIDTH, FRAME_HEIGHT);
  g_video.overlay_texture = SDL_CreateTexture(g_video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, OVERLAY_WIDTH, OVERLAY_HEIGHT);
  // Blending lets the game picture show through the overlay's transparent pixels.
  SDL_SetTextureBlendMode(g_video.overlay_texture, SDL_BLENDMODE_BLEND);
  return g_video.game_texture != nullptr;
}
