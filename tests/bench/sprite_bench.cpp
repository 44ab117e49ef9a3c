// Sprite drawing and screen update speed in pixels per second: a 100x100
// run-length sprite through draw_rle_sprite and its run routines, and the
// changed-doubleword screen update of a 320x200 frame, each beside a host
// memcpy of the same number of bytes; the same sprite through
// draw_rows_mirrored; the longest mirrored copy runs and every mirrored fill
// run beside memcpy/memset of the same bytes, and a 100x100 sprite through
// draw_one_colour beside memset.
#include "runtime/dispatch.h"
#include "support/guest_harness.h"
#include "tests/translated/sprite_run_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Each guest benchmark resets the harness, plants its data in guest memory, then on every pass
// loads the registers, pushes a sentinel return address and lets the dispatch loop run until the
// routine returns to it. The host benchmarks do plain memcpy or memset work of matching size and
// report items in the same unit, one item per pixel or byte, so the rates can be set side by side.
// plant_sprite supplies the image for the three sprite drawing benchmarks.
constexpr uint32_t DRAW_RLE_SPRITE = 0x00423F34u;
constexpr uint32_t DRAW_ROWS_MIRRORED = 0x00420398u;
constexpr uint32_t COPY_CHANGED_DWORDS = 0x00406D74u;
constexpr uint32_t IMAGE = 0x00600000u;
constexpr uint32_t FRAME = 0x00700000u;
constexpr uint32_t SPRITE_SIDE = 100;

// A 100x100 sprite of mixed runs (a third each of skips, literals and
// repeats, 1-24 pixels), with the routine tables planted (left to right and
// mirrored).
void plant_sprite() {
  // Entry n serves runs of n pixels, so slot 0 stays unplanted; the shortest run made below is 1.
  for (uint32_t n = 1; n <= 64; ++n) {
    harness_plant32(COPY_RUNS_TABLE + 4 * n, COPY_RUN_ADDRESS[n]);
    harness_plant32(FILL_RUNS_TABLE + 4 * n, FILL_RUN_ADDRESS[n]);
    harness_plant32(MIRRORED_COPY_RUNS_TABLE + 4 * n, MIRRORED_COPY_RUN_ADDRESS[n]);
    harness_plant32(MIRRORED_FILL_RUNS_TABLE + 4 * n, MIRRORED_FILL_RUN_ADDRESS[n]);
  }
  // Each entry repeats its index in all four bytes, for example 0x25 gives 0x25252525.
  for (uint32_t i = 0; i < 256; ++i) harness_plant32(COLOUR_OFFSET_TABLE + 4 * i, i * 0x01010101u);
  // The fixed seed gives the same run mix on every call, which keeps results comparable between
  // benchmarks and between program runs.
  std::mt19937 random(5);
  uint32_t at = IMAGE;
  for (uint32_t row = 0; row < SPRITE_SIDE; ++row) {
    uint32_t left = SPRITE_SIDE;
    while (left > 0) {
      // Limiting n to what is left makes the runs of a row add up to exactly 100, so the unsigned
      // count ends at zero and cannot wrap.
      const uint32_t n = 1 + random() % std::min(left, 24u);
      switch (random() % 3) {
        case 0:
          // Skip: bit 0 set, length above it. Five pixels give 5 << 1 | 1 = 11, and no pixel data
          // follows.
          harness_plant32(at, n << 1 | 1);
          at += 4;
          break;
        case 1:
          // Literal: the low two bits are clear and the length sits above them. The pixels follow,
          // padded to a whole doubleword: n = 5 writes header 20 and 8 bytes, so the next run
          // starts 12 bytes on.
          harness_plant32(at, n << 2);
          for (uint32_t i = 0; i < ((n + 3) & ~3u); ++i) harness_plant8(at + 4 + i, static_cast<uint8_t>(random()));
          at += 4 + ((n + 3) & ~3u);
          break;
        default:
          // Repeat: low bits 10, colour in bits 2-9, length from bit 10 up. Five pixels of colour
          // 0x37 give 5120 + 220 + 2 = 0x14DE.
          harness_plant32(at, n << 10 | (random() % 256) << 2 | 2);
          at += 4;
          break;
      }
      left -= n;
    }
  }
}

void BM_DrawRleSprite100x100(benchmark::State& state) {
  harness_reset();
  plant_sprite();
  for (auto _ : state) {
    // The inputs are loaded on every pass, so each draw starts alike whatever the previous one
    // left in the registers.
    harness_set_reg(EAX, 0x20);
    harness_set_reg(ECX, SPRITE_SIDE);
    harness_set_reg(EBP, SPRITE_SIDE);
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDI, FRAME);
    guest_push32(HARNESS_SENTINEL_EIP);
    uint64_t steps = 0;
    // The step limit bounds a routine that never returns; ending anywhere but at the sentinel is
    // reported as an error.
    if (dispatch_run_until(DRAW_RLE_SPRITE, HARNESS_SENTINEL_EIP, 1 << 20, &steps) != HARNESS_SENTINEL_EIP) {
      state.SkipWithError("the guest routine did not return");
      break;
    }
  }
  // Counts the whole 100x100 area, skipped pixels included.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SPRITE_SIDE * SPRITE_SIDE));
  harness_reset();
}
BENCHMARK(BM_DrawRleSprite100x100);

void BM_MemcpySprite100x100(benchmark::State& state) {
  // Rows lie 320 bytes apart, as on a 320-pixel-wide screen, so the copy is 100 separate short
  // rows and not one block.
  std::vector<uint8_t> source(320 * SPRITE_SIDE, 1), destination(320 * SPRITE_SIDE);
  for (auto _ : state) {
    for (uint32_t row = 0; row < SPRITE_SIDE; ++row) {
      std::memcpy(destination.data() + 320 * row, source.data() + 320 * row, SPRITE_SIDE);
    }
    // Exposing the pointer and clobbering memory keep the compiler from dropping copies whose
    // result nobody reads.
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SPRITE_SIDE * SPRITE_SIDE));
}
BENCHMARK(BM_MemcpySprite100x100);

// Screen update of a frame in which every other doubleword changed (the
// path alternates between the two chains), arg 0; every one changed, arg 1.
void BM_CopyChangedDwords(benchmark::State& state) {
  // The two frames are adjacent: 0x00524E68 + 64,000 bytes = 0x00534868.
  constexpr uint32_t NEW_FRAME = 0x00524E68u, SHOWN_FRAME = 0x00534868u, VGA = 0x000A0000u;
  harness_reset();
  for (uint32_t i = 0; i < 16000; ++i) {
    harness_plant32(SHOWN_FRAME + 4 * i, i);
    // The XOR flips the lowest bit of every byte, so a changed doubleword differs in all four: 2
    // becomes 0x01010103. With arg 0 only even indexes change, 8,000 of 16,000.
    harness_plant32(NEW_FRAME + 4 * i, state.range(0) == 1 || i % 2 == 0 ? i ^ 0x01010101u : i);
  }
  for (auto _ : state) {
    harness_set_reg(ESI, NEW_FRAME);
    harness_set_reg(EDI, SHOWN_FRAME);
    harness_set_reg(EBP, VGA);
    guest_push32(HARNESS_SENTINEL_EIP);
    uint64_t steps = 0;
    if (dispatch_run_until(COPY_CHANGED_DWORDS, HARNESS_SENTINEL_EIP, 1 << 20, &steps) != HARNESS_SENTINEL_EIP) {
      state.SkipWithError("the guest routine did not return");
      break;
    }
  }
  // Both args count all 64,000 pixels, changed or not, to match BM_MemcpyFrame.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 64000));
  harness_reset();
}
BENCHMARK(BM_CopyChangedDwords)->Arg(0)->Arg(1);

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint8_t> source(64000, 1), destination(64000);
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), source.size());
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 64000));
}
BENCHMARK(BM_MemcpyFrame);

// ---- Mirrored run routines and the one-colour driver

constexpr uint32_t DRAW_ONE_COLOUR = 0x0042614Cu;
constexpr uint32_t RUN_SOURCE = 0x00610000u;
// Mirrored runs go leftwards from their last byte, so a 64-pixel run starting here covers
// 0x00620040 to 0x0062007F.
constexpr uint32_t RUN_RIGHT_END = 0x00620000u + 127;

// Calls one guest routine per iteration through the dispatch loop.
bool call_routine(benchmark::State& state, uint32_t address) {
  guest_push32(HARNESS_SENTINEL_EIP);
  uint64_t steps = 0;
  if (dispatch_run_until(address, HARNESS_SENTINEL_EIP, 1 << 20, &steps) != HARNESS_SENTINEL_EIP) {
    // SkipWithError does not leave the benchmark loop by itself, so callers must break on false.
    state.SkipWithError("the guest routine did not return");
    return false;
  }
  return true;
}

// mirrored_copy_run_<n>, n = 52-64 (the longest members).
void BM_MirroredCopyRun(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  harness_reset();
  // Same literal header as in plant_sprite; 64 pixel bytes follow whatever n is, enough for the
  // longest run.
  harness_plant32(RUN_SOURCE, n << 2);
  for (uint32_t i = 0; i < 64; ++i) harness_plant8(RUN_SOURCE + 4 + i, static_cast<uint8_t>(i * 3));
  for (auto _ : state) {
    harness_set_reg(ESI, RUN_SOURCE);
    harness_set_reg(EDI, RUN_RIGHT_END);
    harness_set_reg(EBX, 0x01010101u);
    if (!call_routine(state, MIRRORED_COPY_RUN_ADDRESS[n])) break;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
  harness_reset();
}
BENCHMARK(BM_MirroredCopyRun)->DenseRange(52, 64);

void BM_MemcpyRun(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<uint8_t> source(64, 1), destination(64);
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), n);
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
// The same range as BM_MirroredCopyRun, both ends included, gives every run length its own memcpy
// figure.
BENCHMARK(BM_MemcpyRun)->DenseRange(52, 64);

// mirrored_fill_run_<n>, n = 1-64.
void BM_MirroredFillRun(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  harness_reset();
  for (auto _ : state) {
    harness_set_reg(EDI, RUN_RIGHT_END);
    // The colour fills all four bytes of EDX and is the byte BM_MemsetRun writes.
    harness_set_reg(EDX, 0x37373737u);
    if (!call_routine(state, MIRRORED_FILL_RUN_ADDRESS[n])) break;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
  harness_reset();
}
BENCHMARK(BM_MirroredFillRun)->DenseRange(1, 64);

void BM_MemsetRun(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<uint8_t> destination(64);
  for (auto _ : state) {
    std::memset(destination.data(), 0x37, n);
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_MemsetRun)->DenseRange(1, 64);

// The 100x100 sprite of plant_sprite drawn mirrored.
void BM_DrawMirroredSprite100x100(benchmark::State& state) {
  harness_reset();
  plant_sprite();
  for (auto _ : state) {
    harness_set_reg(EAX, 0x20);
    harness_set_reg(ECX, SPRITE_SIDE);
    harness_set_reg(EBP, SPRITE_SIDE);
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDI, FRAME);
    if (!call_routine(state, DRAW_ROWS_MIRRORED)) break;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SPRITE_SIDE * SPRITE_SIDE));
  harness_reset();
}
BENCHMARK(BM_DrawMirroredSprite100x100);

// The 100x100 sprite of plant_sprite in one colour.
void BM_DrawOneColour100x100(benchmark::State& state) {
  harness_reset();
  plant_sprite();
  for (auto _ : state) {
    // The same colour byte as in BM_MemsetSprite100x100.
    harness_set_reg(EAX, 0x37);
    harness_set_reg(ECX, SPRITE_SIDE);
    harness_set_reg(EBP, SPRITE_SIDE);
    harness_set_reg(ESI, IMAGE);
    harness_set_reg(EDI, FRAME);
    if (!call_routine(state, DRAW_ONE_COLOUR)) break;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SPRITE_SIDE * SPRITE_SIDE));
  harness_reset();
}
BENCHMARK(BM_DrawOneColour100x100);

void BM_MemsetSprite100x100(benchmark::State& state) {
  std::vector<uint8_t> destination(320 * SPRITE_SIDE);
  for (auto _ : state) {
    // Sets every pixel of the square, while the sprite's skip runs leave some of theirs undrawn.
    for (uint32_t row = 0; row < SPRITE_SIDE; ++row) std::memset(destination.data() + 320 * row, 0x37, SPRITE_SIDE);
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * SPRITE_SIDE * SPRITE_SIDE));
}
BENCHMARK(BM_MemsetSprite100x100);

}  // namespace
