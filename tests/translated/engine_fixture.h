// Shared set-up of the engine-core tests (units 16 and 21): a fresh machine,
// interrupts answered by the tests, and small helpers to make guest
// processes out of host stubs.
#pragma once

#include "support/guest_harness.h"
#include "tests/translated/interrupt_seam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace engine {

// Scheduler.
constexpr uint32_t PROCESS_LIST_HEAD = 0x0055640Cu;
constexpr uint32_t PROCESS_FREE_LIST = 0x00556410u;
constexpr uint32_t PROCESS_POOL = 0x0055641Cu;
constexpr uint32_t FRAME_STAT_LAST = 0x00556414u;
constexpr uint32_t FRAME_TOGGLE = 0x0055A74Cu;
constexpr uint32_t FRAME_STEP = 0x0041D4A8u;
constexpr uint32_t PROCESS_SLEEP = 0x0041D576u;
constexpr uint32_t SCHEDULER_NEXT = 0x0041D59Fu;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;
constexpr uint32_t PROCESS_POOL_INIT = 0x0041D5F2u;
constexpr uint32_t PROCESS_KILL = 0x0041D626u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;
constexpr uint32_t PROCESS_KILL_MATCHING = 0x0041D6A3u;
constexpr uint32_t PROCESS_FIND = 0x0041D6DFu;
constexpr uint32_t SCRIPT_REG = 0x00524B54u;
constexpr uint32_t AUX_REG_58 = 0x00524B58u;
constexpr uint32_t AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t GAME_RUNNING = 0x005563D0u;
constexpr uint32_t ANIMATED_OBJECTS = 0x00524CA8u;
constexpr uint32_t TICK_COUNT = 0x00549898u;

// Routines of other units stood in for.
constexpr uint32_t PRESENT_BACK_BUFFER = 0x004067D0u;
constexpr uint32_t FRAME_UPDATE_WORLD = 0x00410B10u;
constexpr uint32_t DISPLAY_LISTS_SORT = 0x00411111u;
constexpr uint32_t OBJECT_CHAIN_UPDATE_IMAGES = 0x004167C0u;
constexpr uint32_t WAIT_TICK = 0x0041688Fu;

// Palette.
constexpr uint32_t PALETTE_QUEUE_ADD = 0x0041D714u;
constexpr uint32_t VBLANK_COLOUR_SERVICE = 0x0041D73Du;
constexpr uint32_t OBJECT_RELEASE_PALETTE = 0x0041D825u;
constexpr uint32_t PALETTE_FIND_SLOT = 0x0041D831u;
constexpr uint32_t PALETTE_QUEUE_RESET = 0x0041D84Cu;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t PALETTE_RELEASE = 0x0041D92Au;
constexpr uint32_t PALETTE_FREE_BY_ADDRESS = 0x0041D959u;
constexpr uint32_t PALETTE_SLOTS = 0x005443A8u;
constexpr uint32_t PALETTE_QUEUE = 0x0055A750u;
constexpr uint32_t PALETTE_QUEUE_READ = 0x0055A850u;
constexpr uint32_t PALETTE_QUEUE_WRITE = 0x0055A854u;
constexpr uint32_t PALETTE_PENDING = 0x0055A858u;
constexpr uint32_t BACKDROP_COLOUR = 0x00544468u;

constexpr uint32_t ZF = 0x40u;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    set_interrupt_handler({});
  }
  void TearDown() override { set_interrupt_handler({}); }

  static void call(uint32_t address) { ASSERT_TRUE(harness_call(address, 2000000)); }
  static uint32_t r(GuestReg reg) { return g_cpu.regs[reg]; }
  static void set(GuestReg reg, uint32_t value) { g_cpu.regs[reg] = value; }
  static bool zf() { return (harness_flags() & ZF) != 0; }

  // Creates a process linked after `after`; returns the record (0 when none).
  static uint32_t create(uint32_t start, uint16_t id, uint32_t after = PROCESS_LIST_HEAD) {
    set(EDX, start);
    set(EBX, id);
    set(ESI, after);
    call(PROCESS_CREATE);
    return r(EAX);
  }

  // Active records in list order.
  static std::vector<uint32_t> active() {
    std::vector<uint32_t> out;
    for (uint32_t p = mem_read32(PROCESS_LIST_HEAD); p != 0 && out.size() < 200; p = mem_read32(p)) out.push_back(p);
    return out;
  }
  static size_t free_count() {
    size_t n = 0;
    for (uint32_t p = mem_read32(PROCESS_FREE_LIST); p != 0 && n < 200; p = mem_read32(p)) ++n;
    return n;
  }

  // One scheduler pass from the head (returns through the pass's RET).
  static void pass() {
    set(ESI, PROCESS_LIST_HEAD);
    call(SCHEDULER_NEXT);
  }

  // The contract of a stub that stands for a stretch of a process's own code,
  // from where the scheduler resumes it up to its next sleep, exit or call:
  // the process holds its own record in ESI throughout (process_sleep,
  // process_exit and process_create take it there); `hands_on` names the
  // registers the stretch sets for what follows (the wait count, a start
  // address and id, its data stack or object when it changes them).
  static constexpr StubContract process_code(uint8_t hands_on = 0) { return {stub_regs({ESI}), hands_on, 0}; }

  // From inside a process stub: continue at process_sleep with AX = wait and
  // the process resuming at `resume`.
  static void sleep_from_stub(uint32_t resume, uint32_t wait) {
    set(EAX, wait);
    guest_push32(resume);
    guest_push32(PROCESS_SLEEP);
  }
  // From inside a process stub: continue at process_exit.
  static void exit_from_stub() { guest_push32(PROCESS_EXIT); }
  // From inside a process stub: call `routine`, then continue at `then`.
  static void call_from_stub(uint32_t routine, uint32_t then) {
    guest_push32(then);
    guest_push32(routine);
  }
};

}  // namespace engine
