// Shared set-up of the display-object tests (units 11 and 12): a fresh
// machine, draw_sprite, fill_screen_320x200 and palette_acquire stubbed with
// recording host functions, and helpers that build object records, image
// headers and display lists in guest memory.
#pragma once

#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace display {

// Routines of units 11 and 12.
constexpr uint32_t DISPLAY_LIST_MOVE_AND_DRAW = 0x00410AE0u;
// The unit 12 routines begin here: its range starts at this address, while the routine above still
// lies in unit 11.
constexpr uint32_t PARTIAL_WIDTH_DRAW = 0x00410AECu;
constexpr uint32_t FRAME_UPDATE_WORLD = 0x00410B10u;
constexpr uint32_t DRAW_TIMER_DIGIT = 0x00410F4Cu;
constexpr uint32_t FIGHTER_KEEP_IN_BOUNDS = 0x00410F6Au;
constexpr uint32_t DRAW_SCORE_DIGITS = 0x00410FB7u;
constexpr uint32_t CHAIN_COPY_VELOCITY = 0x00411003u;
constexpr uint32_t DISPLAY_LISTS_STOP = 0x00411023u;
constexpr uint32_t DISPLAY_LIST_SET_VELOCITY = 0x00411044u;
constexpr uint32_t OBJECT_ADD_LINKED = 0x00411053u;
constexpr uint32_t LINKED_OBJECT_REFRESH = 0x00411085u;
constexpr uint32_t DISPLAY_LISTS_SORT = 0x00411111u;
constexpr uint32_t OBJECT_OUTSIDE_WINDOW = 0x004111B8u;
constexpr uint32_t DISPLAY_RESET_BUFFERS_AND_POOL = 0x00411201u;
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_A = 0x00411307u;
constexpr uint32_t DISPLAY_LIST_INSERT_D = 0x00411311u;
constexpr uint32_t DISPLAY_LIST_INSERT_C = 0x0041131Bu;
constexpr uint32_t DISPLAY_LIST_INSERT_SELECTED = 0x00411325u;
constexpr uint32_t DISPLAY_LIST_INSERT_B = 0x00411330u;
constexpr uint32_t DISPLAY_LIST_REMOVE_A = 0x0041135Au;
constexpr uint32_t DISPLAY_LIST_REMOVE_D = 0x00411362u;
constexpr uint32_t DISPLAY_LIST_REMOVE_C = 0x0041136Au;
constexpr uint32_t DISPLAY_LIST_REMOVE_B = 0x00411372u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t OBJECT_SET_IMAGE_FLAGS = 0x00411397u;
constexpr uint32_t OBJECT_ANCHOR_POINT = 0x0041142Cu;
constexpr uint32_t IMAGE_ANCHOR_OFFSET = 0x00411469u;

// Routines of other units, stubbed.
constexpr uint32_t DRAW_SPRITE = 0x00406708u;
constexpr uint32_t FILL_SCREEN_320X200 = 0x00406BE3u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;

// Guest variables.
constexpr uint32_t ENGINE_TEMP_44 = 0x00524B44u;
constexpr uint32_t ENGINE_TEMP_4C = 0x00524B4Cu;
constexpr uint32_t ENGINE_TEMP_50 = 0x00524B50u;
// A packed pair as xy() builds it, y in the high word and x in the low one: the full window's
// (320, 200) is 0x00C80140.
constexpr uint32_t LIST_WINDOW_RIGHT_BOTTOM = 0x00524B5Cu;
constexpr uint32_t LIST_WINDOW_LEFT_TOP = 0x00524B60u;
constexpr uint32_t LIST_NO_MOVE = 0x00524B64u;
constexpr uint32_t DISPLAY_LIST_SELECTOR = 0x00524B74u;
constexpr uint32_t P1_RECORD = 0x00524BC8u, P2_RECORD = 0x00524C2Cu;
constexpr uint32_t P1_OBJECT = 0x00524BCCu, P2_OBJECT = 0x00524C30u;
constexpr uint32_t P1_PROCESS = 0x00524BD4u, P2_PROCESS = 0x00524C38u;
constexpr uint32_t P1_ROUND_WINS = 0x00524C91u, P2_ROUND_WINS = 0x00524C93u;
constexpr uint32_t FLOOR_LINE = 0x00524C94u;
constexpr uint32_t STAGE_LEFT_LIMIT = 0x00524C9Cu, STAGE_RIGHT_LIMIT = 0x00524CA0u;
constexpr uint32_t ANIMATED_OBJECTS = 0x00524CA8u;
constexpr uint32_t DRAW_BUFFER_PTR = 0x00524D1Cu, SHOWN_BUFFER_PTR = 0x00524D20u;
constexpr uint32_t ROUND_TIMER_TENS = 0x00544475u, ROUND_TIMER_UNITS = 0x00544476u;
constexpr uint32_t DRAW_CLEAR_FLAG = 0x00544479u;
constexpr uint32_t MATCH_DISPLAY = 0x0054447Eu;
constexpr uint32_t BLINK_PHASE = 0x00544488u;
constexpr uint32_t MOTION_FROZEN = 0x00544489u;
constexpr uint32_t SINGLE_BUFFER_FLAG = 0x0054448Au;
constexpr uint32_t SPRITE_CUT_TOP = 0x0054A228u, SPRITE_CUT_BOTTOM = 0x0054A22Cu, SPRITE_CUT_LEFT = 0x0054A230u,
                   SPRITE_CUT_RIGHT = 0x0054A234u;
constexpr uint32_t OBJECT_FREE_LIST = 0x0054A238u;
constexpr uint32_t CLIP_WINDOW = 0x0054A23Cu;  // left, top, right, bottom words
// The display reset gives these two dwords the same values as CLIP_WINDOW: 0, then 0x00C80140.
constexpr uint32_t CLIP_WINDOW_SPARE = 0x0054A244u;
constexpr uint32_t LIST_A_CLIP_ORIGIN = 0x0054A24Cu;
constexpr uint32_t OBJECT_POOL = 0x0054A250u;
// An exclusive end: the next variable, SCROLL_Y_VELOCITY, has this same address, so a write one
// record too far lands in the scroll state.
constexpr uint32_t OBJECT_POOL_END = 0x00556348u;
constexpr uint32_t SCROLL_Y_VELOCITY = 0x00556348u, SCROLL_Y_POSITION = 0x0055634Cu;
// Nine dwords each, for layers 0 to 8: the positions start 0x24 bytes after the velocities and end
// where LIST_HEADS begins.
constexpr uint32_t LAYER_VELOCITIES = 0x00556350u, LAYER_POSITIONS = 0x00556374u;
constexpr uint32_t LIST_HEADS = 0x00556398u;
// Cells of the LIST_HEADS array: A is index 8, B 9, C 11 and D 12. Index 10 lies between B and C
// and is the one the reset skips.
constexpr uint32_t LIST_A = 0x005563B8u, LIST_B = 0x005563BCu, LIST_C = 0x005563C4u, LIST_D = 0x005563C8u;
constexpr uint32_t FRAME_TOGGLE = 0x0055A74Cu;
constexpr uint32_t SHADOW_PALETTE = 0x00510042u;

// Fixture records outside the pool.
constexpr uint32_t OBJECTS = 0x00620000u;  // object n at OBJECTS + n * 0x80
constexpr uint32_t HEADERS = 0x00630000u;  // image headers, 0x10 apart

constexpr uint32_t ZF = 0x40u;

inline uint32_t object_at(uint32_t n) { return OBJECTS + n * 0x80u; }
// x is masked so that the sign bits of a negative value do not spill into y: xy(-1, 5) is
// 0x0005FFFF.
inline uint32_t xy(int32_t x, int32_t y) { return (static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFFu); }

// One call of draw_sprite as the stub saw it.
struct Draw {
  // The registers as they stood on entry. EDI holds the packed position and the low byte of EDX
  // the flags, which the accessors below unpack.
  uint32_t eax, ecx, edx, ebx, esi, edi;
  uint32_t cut_top, cut_bottom, cut_left, cut_right;
  // The cast to 16 bits restores the sign: EDI = 0x0005FFFF gives x = -1 and y = 5.
  int16_t x() const { return static_cast<int16_t>(edi & 0xFFFF); }
  int16_t y() const { return static_cast<int16_t>(edi >> 16); }
  uint8_t flags() const { return static_cast<uint8_t>(edx); }
};

// The stubs installed in SetUp append to the vectors of this class, so a test runs a routine with
// call() and then reads what it asked of the other units. The helpers work on guest memory and the
// global machine, which is why they can be static.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    // Start-up leaves ES at the PSP; the game runs with ES = DS, as the string
    // stores of object_alloc need.
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
    draws.clear();
    fills.clear();
    palette_calls.clear();
    harness_stub(DRAW_SPRITE, [this] {
      uint32_t* r = g_cpu.regs;
      // The record is taken before the registers are overwritten below. The cut words are copied
      // now because they are shared guest variables that may hold something else by the time the
      // test looks. ESP is left out of the overwriting, as the stack pointer has to survive the
      // call.
      draws.push_back({r[EAX], r[ECX], r[EDX], r[EBX], r[ESI], r[EDI], mem_read32(SPRITE_CUT_TOP),
                       mem_read32(SPRITE_CUT_BOTTOM), mem_read32(SPRITE_CUT_LEFT), mem_read32(SPRITE_CUT_RIGHT)});
      // draw_sprite keeps no general register.
      for (GuestReg g : {EAX, ECX, EDX, EBX, EBP, ESI, EDI}) r[g] = 0xDEAD0000u + g;
    });
    harness_stub(FILL_SCREEN_320X200, [this] {
      uint32_t* r = g_cpu.regs;
      fills.push_back({r[EAX], r[EBX], r[EDI]});
    });
    // The result goes back in the zero flag: set means no free slot and EAX as it came in, clear
    // means EAX holds the slot number.
    harness_stub(PALETTE_ACQUIRE, [this] {
      uint32_t* r = g_cpu.regs;
      palette_calls.push_back(r[EAX]);
      if (palettes_full) {
        set_eflags(0x202 | ZF);  // EAX keeps the palette's address
      } else {
        r[EAX] = palette_slot;
        set_eflags(0x202);
      }
    });
  }

  // A failed ASSERT leaves this helper but not the test body, so the expectations after a call
  // still run. Routines that take many steps need a larger budget than the default.
  static void call(uint32_t address, uint64_t budget = 200000) { ASSERT_TRUE(harness_call(address, budget)); }
  static uint32_t r(GuestReg reg) { return g_cpu.regs[reg]; }
  static void set(GuestReg reg, uint32_t value) { g_cpu.regs[reg] = value; }
  static bool zf() { return (harness_flags() & ZF) != 0; }

  // An image header: size, anchor offsets, pixel data, palette.
  static uint32_t header(uint32_t n, uint16_t width, uint16_t height, int16_t anchor_x, int16_t anchor_y,
                         uint32_t data = 0) {
    const uint32_t h = HEADERS + n * 0x10u;
    harness_plant16(h, width);
    harness_plant16(h + 2, height);
    harness_plant16(h + 4, static_cast<uint16_t>(anchor_x));
    harness_plant16(h + 6, static_cast<uint16_t>(anchor_y));
    // Without explicit data each header gets its own pixel address, 0x05000001 for header 1, so a
    // test can tell which image was used.
    harness_plant32(h + 8, data ? data : 0x05000000u + n);
    harness_plant32(h + 12, 0);
    return h;
  }

  // A display object at integer (x, y) with priority, size and flags.
  static uint32_t object(uint32_t n, int32_t x, int32_t y, int32_t priority = 0, uint16_t width = 16,
                         uint16_t height = 16, uint16_t flags = 0) {
    const uint32_t o = object_at(n);
    // Clears the whole record, its link at offset 0 included. Build objects before link() is
    // called, or the chain is cut at the rebuilt one.
    for (uint32_t i = 0; i < 76; i += 4) harness_plant32(o + i, 0);
    // Positions are 16.16 fixed point: x = 50 is stored as 0x00320000. The cast to unsigned comes
    // first so that a negative coordinate shifts as a plain bit pattern.
    harness_plant32(o + 0x10, static_cast<uint32_t>(x) << 16);
    harness_plant32(o + 0x14, static_cast<uint32_t>(y) << 16);
    harness_plant32(o + 0x18, static_cast<uint32_t>(priority));
    harness_plant16(o + 0x1C, flags);
    harness_plant32(o + 0x20, 0x07000000u + n);
    harness_plant16(o + 0x24, width);
    harness_plant16(o + 0x26, height);
    harness_plant32(o + 0x28, 0x00000100u + n);
    return o;
  }

  // Links the objects into the list of head cell `cell` in the order given.
  static void link(uint32_t cell, const std::vector<uint32_t>& objects) {
    // The link is the first dword of a record, so the head cell can stand in for a previous node
    // and the first object needs no special case.
    uint32_t prev = cell;
    for (uint32_t o : objects) {
      mem_write32(prev, o);
      prev = o;
    }
    // Ends the chain. With no objects, prev is still the head cell, and this makes the list empty.
    mem_write32(prev, 0);
  }
  static std::vector<uint32_t> list(uint32_t cell) {
    std::vector<uint32_t> out;
    // The limit of 1000 ends the walk when a wrong link has made the list circular, so the test
    // fails on the comparison and does not hang.
    for (uint32_t o = mem_read32(cell); o != 0 && out.size() < 1000; o = mem_read32(o)) out.push_back(o);
    return out;
  }

  // The full drawing window and frame: drawn and moved.
  static void full_window() {
    harness_plant32(LIST_WINDOW_LEFT_TOP, 0);
    harness_plant32(LIST_WINDOW_RIGHT_BOTTOM, xy(320, 200));
    harness_plant32(LIST_NO_MOVE, 0);
    harness_plant32(FRAME_TOGGLE, 1);
  }

  struct Fill {
    uint32_t eax, ebx, edi;
  };
  std::vector<Draw> draws;
  std::vector<Fill> fills;
  std::vector<uint32_t> palette_calls;
  // The stub reads this and palette_slot at the time of the call, so a test may set them after
  // SetUp.
  bool palettes_full = false;
  uint32_t palette_slot = 5;
};

}  // namespace display
