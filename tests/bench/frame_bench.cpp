// One game frame's translated work with planted guest data: the world update
// (screen clear, the 14 display lists through display_list_move_and_draw,
// 40 display objects of 64x64 run-length images drawn by draw_sprite and
// draw_rle_sprite), the screen update of the draw buffer into the VGA window
// (present_back_buffer), and, in the second benchmark, present_frame with
// SDL's software renderer in a hidden window.
#include "runtime/devices.h"
#include "runtime/dispatch.h"
#include "runtime/video.h"
#include "software_window.h"
#include "support/guest_harness.h"
#include "tests/translated/rle_image.h"
#include "tests/translated/sprite_run_table.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr uint32_t FRAME_UPDATE_WORLD = 0x00410B10u;
constexpr uint32_t PRESENT_BACK_BUFFER = 0x004067D0u;
constexpr uint32_t INIT_SCREEN_BUFFERS = 0x00406797u;
constexpr uint32_t DRAW_RLE_SPRITE = 0x00423F34u;

constexpr uint32_t SPRITE_ROUTINE_TABLE = 0x00509024u;
constexpr uint32_t BANK_DATA = 0x00524218u;         // data address of bank n at + 24n
constexpr uint32_t PALETTE_SLOT_FIRST = 0x005443AEu;
constexpr uint32_t CLIP_WINDOW = 0x0054A23Cu;       // left, top, right, bottom words
constexpr uint32_t LIST_HEADS = 0x00556398u;        // 14 list head cells
constexpr uint32_t FRAME_TOGGLE = 0x0055A74Cu;
constexpr uint32_t DRAW_CLEAR_FLAG = 0x00544479u;

constexpr uint32_t OBJECTS = 0x00620000u;  // object n at OBJECTS + 0x80 n
constexpr uint32_t IMAGES = 0x00640000u;   // image k at IMAGES + 0x2000 k
constexpr uint32_t IMAGE_BANK = 7;
constexpr uint32_t OBJECT_COUNT = 40;
constexpr uint32_t IMAGE_COUNT = 4;
constexpr uint32_t SIDE = 64;

// The routine tables, four images, 40 objects spread over the 14 lists,
// each wholly inside the 320x200 window.
void plant_frame() {
  harness_reset();
  load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
  harness_call(INIT_SCREEN_BUFFERS);
  for (uint32_t n = 1; n <= 64; ++n) {
    harness_plant32(COPY_RUNS_TABLE + 4 * n, COPY_RUN_ADDRESS[n]);
    harness_plant32(FILL_RUNS_TABLE + 4 * n, FILL_RUN_ADDRESS[n]);
  }
  for (uint32_t i = 0; i < 256; ++i) harness_plant32(COLOUR_OFFSET_TABLE + 4 * i, i * 0x01010101u);
  harness_plant32(SPRITE_ROUTINE_TABLE, DRAW_RLE_SPRITE);
  harness_plant32(BANK_DATA + 24 * IMAGE_BANK, IMAGES);
  harness_plant8(PALETTE_SLOT_FIRST + 8 * 1, 0x21);
  for (uint32_t k = 0; k < IMAGE_COUNT; ++k)
    harness_plant_bytes(IMAGES + 0x2000 * k, rle_image::encode(rle_image::random_image(SIDE, SIDE, 11 + k)));

  harness_plant16(CLIP_WINDOW, 0);
  harness_plant16(CLIP_WINDOW + 2, 0);
  harness_plant16(CLIP_WINDOW + 4, 320);
  harness_plant16(CLIP_WINDOW + 6, 200);
  harness_plant8(DRAW_CLEAR_FLAG, 1);
  std::vector<uint32_t> last(14, 0);
  for (uint32_t n = 0; n < OBJECT_COUNT; ++n) {
    const uint32_t o = OBJECTS + 0x80 * n;
    for (uint32_t i = 0; i < 0x4C; i += 4) harness_plant32(o + i, 0);
    harness_plant32(o + 0x10, (n * 37 % 256) << 16);    // x 0-255
    harness_plant32(o + 0x14, (n * 53 % 136) << 16);    // y 0-135
    harness_plant32(o + 0x20, IMAGE_BANK << 24 | 0x2000 * (n % IMAGE_COUNT));
    harness_plant16(o + 0x24, SIDE);
    harness_plant16(o + 0x26, SIDE);
    harness_plant32(o + 0x28, 1);  // palette slot
    const uint32_t list = n % 14;
    harness_plant32(last[list] ? last[list] : LIST_HEADS + 4 * list, o);
    last[list] = o;
  }
}

bool run(uint32_t routine) {
  guest_push32(HARNESS_SENTINEL_EIP);
  uint64_t steps = 0;
  return dispatch_run_until(routine, HARNESS_SENTINEL_EIP, 1 << 22, &steps) == HARNESS_SENTINEL_EIP;
}

bool translated_frame() {
  harness_plant32(FRAME_TOGGLE, 1);
  return run(FRAME_UPDATE_WORLD) && run(PRESENT_BACK_BUFFER);
}

// The planted frame reaches the VGA window: most of the objects' pixels are
// there after a first frame.
bool frame_is_drawn() {
  if (!translated_frame()) return false;
  uint32_t drawn = 0;
  for (uint32_t i = 0; i < 64000; ++i) drawn += mem_read8(0x000A0000u + i) != 0;
  return drawn > 20000;
}

void BM_GameFrameTranslatedWork(benchmark::State& state) {
  plant_frame();
  if (!frame_is_drawn()) {
    state.SkipWithError("the planted frame was not drawn");
    return;
  }
  for (auto _ : state) {
    if (!translated_frame()) {
      state.SkipWithError("a guest routine did not return");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  harness_reset();
}
BENCHMARK(BM_GameFrameTranslatedWork)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWithPresent(benchmark::State& state) {
  plant_frame();
  if (!frame_is_drawn()) {
    state.SkipWithError("the planted frame was not drawn");
    return;
  }
  if (!make_software_window()) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (int i = 0; i < 256; ++i) {
    g_dac.rgb[i][0] = static_cast<uint8_t>(i & 63);
    g_dac.rgb[i][1] = static_cast<uint8_t>((i >> 2) & 63);
    g_dac.rgb[i][2] = static_cast<uint8_t>(63 - (i & 63));
  }
  hint_start_ms = SDL_GetTicks() - START_HINT_MS - 1;  // past the start hint
  if (hint_start_ms == 0) hint_start_ms = 1;
  for (auto _ : state) {
    if (!translated_frame()) {
      state.SkipWithError("a guest routine did not return");
      break;
    }
    present_frame();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  harness_reset();
}
BENCHMARK(BM_GameFrameWithPresent)->Unit(benchmark::kMicrosecond);

}  // namespace
