// Mirrored sprite drawing speed in pixels per second: a 100x100 run-length
// sprite through draw_rows_mirrored and the mirrored copy runs of units 24
// and 25 (the mirrored fills stood in for by host routines until their unit
// is built); BM_MemcpySprite100x100 of sprite_bench.cpp is the host memcpy
// of the same bytes to set beside it.
#include "runtime/dispatch.h"
#include "support/guest_harness.h"
#include "tests/translated/sprite_run_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

constexpr uint32_t DRAW_ROWS_MIRRORED = 0x00420398u;
constexpr uint32_t FILL_STAND_INS = 0x00390000u;
constexpr uint32_t IMAGE = 0x00600000u;
constexpr uint32_t FRAME = 0x00700000u;
constexpr uint32_t SIDE = 100;

// A 100x100 sprite of mixed runs (a third each of skips, literals and
// repeats, 1-24 pixels), with the run tables planted.
void plant_mirrored_sprite() {
  for (uint32_t n = 1; n <= 64; ++n) {
    harness_plant32(MIRRORED_COPY_RUNS_TABLE + 4 * n, MIRRORED_COPY_RUN_ADDRESS[n]);
    harness_plant32(MIRRORED_FILL_RUNS_TABLE + 4 * n, FILL_STAND_INS + 4 * n);
    harness_stub(FILL_STAND_INS + 4 * n, [n] {
      uint32_t* r = g_cpu.regs;
      std::memset(guest_ptr(r[EDI] - n + 1), static_cast<uint8_t>(r[EDX]), n);
      r[EDI] -= n;
    });
  }
  for (uint32_t i = 0; i < 256; ++i) harness_plant32(COLOUR_OFFSET_TABLE + 4 * i, i * 0x01010101u);
  std::mt19937 random(7);
  uint32_t at = IMAGE;
  for (uint32_t row = 0; row < SIDE; ++row) {
    uint32_t left = SIDE;
    while (left > 0) {
      const uint32_t n = 1 + random() % std::min(left, 24u);
      switch (random() % 3) {
        case 0:
          harness_plant32(at, n << 1 | 1);
          at += 4;
          break;
        case 1:
          harness_plant32(at, n << 2);
          for (uint32_t i = 0; i < ((n + 3) & ~3u); ++i) harness_plant8(at + 4 + i, static_cast<uint8_t>(random()));
          at += 4 + ((n + 3) & ~3u);
          break;
        default:
          harness_plant32(at, n << 10 | (random() % 128) << 2 | 2);
          at += 4;
          break;
      }
      left -= n;
    }
  }
}

void BM_DrawMirroredSprite100x100(benchmark::State& state) {
  harness_reset();
  plant_mirrored_sprite();
  for (auto _ : state) {
    harness_set_reg(EAX, 0x20);
    harness_set_reg(ECX, SIDE);
    harness_set_reg(EBP, SIDE);
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDI, FRAME);
    guest_push32(HARNESS_SENTINEL_EIP);
    uint64_t steps = 0;
    if (dispatch_run_until(DRAW_ROWS_MIRRORED, HARNESS_SENTINEL_EIP, 1 << 20, &steps) != HARNESS_SENTINEL_EIP) {
      state.SkipWithError("the guest routine did not return");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SIDE * SIDE));
  harness_reset();
}
BENCHMARK(BM_DrawMirroredSprite100x100);

}  // namespace
