// Cost of one presented frame: palette conversion, texture upload and
// present, with SDL's software renderer in a headless window.
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/settings.h"
#include "runtime/video.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

bool make_software_window() {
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
  SDL_SetTextureBlendMode(g_video.overlay_texture, SDL_BLENDMODE_BLEND);
  return g_video.game_texture != nullptr;
}

void BM_PresentFrame(benchmark::State& state) {
  if (!guest_memory_allocate() || !make_software_window()) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (int i = 0; i < FRAME_PIXELS; ++i) mem_write8(VGA_WINDOW_ADDRESS + i, static_cast<uint8_t>(i * 7));
  for (int i = 0; i < 256; ++i) {
    g_dac.rgb[i][0] = static_cast<uint8_t>(i & 63);
    g_dac.rgb[i][1] = static_cast<uint8_t>((i >> 2) & 63);
    g_dac.rgb[i][2] = static_cast<uint8_t>(63 - (i & 63));
  }
  g_settings.aspect = static_cast<int32_t>(state.range(0));
  // Past the start hint: the steady state is one upload, clear, copy and present.
  hint_start_ms = SDL_GetTicks() - START_HINT_MS - 1;
  if (hint_start_ms == 0) hint_start_ms = 1;
  for (auto _ : state) present_frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_PaletteConversionOnly(benchmark::State& state) {
  uint32_t table[256];
  for (auto _ : state) {
    palette_to_argb(g_dac, table);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_PaletteConversionOnly);

}  // namespace
