// Cost of drawing the open settings menu into the overlay, which happens on
// every presentation while the menu is open.
#include "runtime/menu.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MenuDrawPanel(benchmark::State& state) {
  g_menu = MenuState{1, 0, static_cast<int32_t>(state.range(0)), 0};
  for (auto _ : state) {
    menu_draw_panel();
    benchmark::DoNotOptimize(overlay_pixels[0]);
  }
  g_menu = MenuState{};
}
BENCHMARK(BM_MenuDrawPanel)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
