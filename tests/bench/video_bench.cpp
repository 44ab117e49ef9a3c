// Cost of one presented frame: palette conversion, texture upload and
// present, with SDL's software renderer in a headless window.
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/settings.h"
#include "runtime/video.h"
#include "software_window.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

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
