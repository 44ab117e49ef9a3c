// Shared set-up of the object tests of units 18 and 19: host stand-ins for the
// object services of units 12 and 31 (record allocation, display lists,
// images and anchor points, mirroring, shadows), recording stubs for the
// screen and sound services, images and palettes planted by the tests, and a
// way to run routines that sleep: process_sleep is recorded and returns at
// once, so a whole script run is one call.
#pragma once

#include "tests/translated/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace objects {

using engine::EngineTest;

// ---- Guest variables ---------------------------------------------------------------
constexpr uint32_t TEMP_40 = 0x00524B40u, TEMP_44 = 0x00524B44u, TEMP_48 = 0x00524B48u,
                   TEMP_4C = 0x00524B4Cu, TEMP_50 = 0x00524B50u;
constexpr uint32_t SCRIPT_REG = 0x00524B54u, AUX_REG_58 = 0x00524B58u, AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t DESCRIPTOR_POINTER = 0x00524B60u;
constexpr uint32_t OBJECT_FREE_LIST = 0x0054A238u;
constexpr uint32_t OBJECT_POOL = 0x0054A250u;
constexpr uint32_t OBJECT_SIZE = 76;
constexpr uint32_t POOL_RECORDS = 650;
constexpr uint32_t LIST_A = 0x005563B8u, LIST_B = 0x005563BCu, LIST_C = 0x005563C4u, LIST_D = 0x005563C8u;
constexpr uint32_t DISPLAY_LIST_HEADS = 0x00556398u;
constexpr uint32_t ANIMATED_OBJECTS = 0x00524CA8u;
constexpr uint32_t FLOOR_LINE = 0x00524C94u;
constexpr uint32_t SCROLL_X = 0x00556392u;
constexpr uint32_t PALETTE_SLOTS = 0x005443A8u;
constexpr uint32_t SCRIPT_COMMAND_TABLE = 0x0050F27Cu;
constexpr uint32_t BLANK_IMAGE = 0x0050F264u;
constexpr uint32_t BLANK_IMAGE_LIST = 0x0050F274u;

// ---- Routines of other units stood in for ------------------------------------------
constexpr uint32_t COPY_SCREEN_320X200 = 0x004068CBu;
constexpr uint32_t OBJECT_ADD_LINKED = 0x00411053u;
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_A = 0x00411307u;
constexpr uint32_t DISPLAY_LIST_INSERT_D = 0x00411311u;
constexpr uint32_t DISPLAY_LIST_INSERT_C = 0x0041131Bu;
constexpr uint32_t DISPLAY_LIST_INSERT_B = 0x00411330u;
constexpr uint32_t DISPLAY_LIST_REMOVE_A = 0x0041135Au;
constexpr uint32_t DISPLAY_LIST_REMOVE_D = 0x00411362u;
constexpr uint32_t DISPLAY_LIST_REMOVE_C = 0x0041136Au;
constexpr uint32_t DISPLAY_LIST_REMOVE_B = 0x00411372u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t OBJECT_SET_IMAGE_FLAGS = 0x00411397u;
constexpr uint32_t OBJECT_ANCHOR_POINT = 0x0041142Cu;
constexpr uint32_t IMAGE_ANCHOR_OFFSET = 0x00411469u;
constexpr uint32_t SOUND_CHANNELS_CLEAR = 0x004188DEu;
constexpr uint32_t RESET_DISPLAY_STATE = 0x004272BCu;
constexpr uint32_t SPRITE_SET_MIRRORED = 0x0042737Bu;
constexpr uint32_t SPRITE_CLEAR_MIRRORED = 0x00427385u;
constexpr uint32_t FADE_PALETTES_512364 = 0x004274B2u;

// ---- Routines under test ------------------------------------------------------------
constexpr uint32_t DISPLAY_RESET = 0x00419C44u;

// ---- Fixture data (outside the game's data object) ----------------------------------
constexpr uint32_t PROCESS = 0x00600000u;  // a ProcessRecord for the routines that need ESI
constexpr uint32_t OPPONENT_PROCESS = 0x00600200u;
constexpr uint32_t IMAGES = 0x00650000u;   // ImageHeaders, 32 bytes apart
constexpr uint32_t PALETTES = 0x00658000u; // palettes of four colours, 16 bytes apart
constexpr uint32_t SCRIPTS = 0x00660000u;
constexpr uint32_t HALT = 0x00390F00u;     // in no unit
// Shadows (object_add_linked) wear slot 23, taken before each test.
constexpr uint32_t SHADOW_SLOT = 23;
constexpr uint32_t SHADOW_PALETTE = 0x00658F00u;
constexpr uint16_t SHADOW_SLOT_COUNT = 100;

inline uint32_t image(int n) { return IMAGES + 0x20u * n; }
inline uint32_t palette(int n) { return PALETTES + 0x10u * n; }

inline int32_t sx16(uint32_t v) { return static_cast<int16_t>(v); }

// ---- Host models of the object services (records in guest memory) --------------------

// Anchor offset of image `header` (16.16) for the given size dword and flags.
inline void anchor_offset(uint32_t header, uint32_t size, uint32_t flags, uint32_t& x, uint32_t& y) {
  const uint32_t offsets = mem_read32(header + 4);
  y = offsets & 0xFFFF0000u;
  x = offsets << 16;
  if (flags & 0x10u) x = ((size - 0x00010001u) << 16) - x;
}

// Anchor point of an object (16.16).
inline void anchor_point(uint32_t object, uint32_t& x, uint32_t& y) {
  uint32_t ox, oy;
  anchor_offset(mem_read32(object + 0x2C), mem_read32(object + 0x24), mem_read8(object + 0x1C), ox, oy);
  x = mem_read32(object + 0x10) + ox;
  y = mem_read32(object + 0x14) + oy;
}
// Integer anchor point.
inline int32_t anchor_x(uint32_t object) {
  uint32_t x, y;
  anchor_point(object, x, y);
  return static_cast<int32_t>(x) >> 16;
}
inline int32_t anchor_y(uint32_t object) {
  uint32_t x, y;
  anchor_point(object, x, y);
  return static_cast<int32_t>(y) >> 16;
}

// The object takes image `header` and flags, its anchor point staying.
inline void set_image_flags(uint32_t object, uint32_t header, uint32_t flags) {
  uint32_t old_x, old_y, new_x, new_y;
  anchor_offset(mem_read32(object + 0x2C), mem_read32(object + 0x24), mem_read8(object + 0x1C), old_x, old_y);
  anchor_offset(header, mem_read32(header), flags, new_x, new_y);
  mem_write16(object + 0x36, 0);
  mem_write32(object + 0x24, mem_read32(header));
  mem_write32(object + 0x20, mem_read32(header + 8));
  mem_write32(object + 0x1C, flags);
  mem_write32(object + 0x2C, header);
  mem_write32(object + 0x14, mem_read32(object + 0x14) + old_y - new_y);
  mem_write32(object + 0x10, mem_read32(object + 0x10) + old_x - new_x);
}

// Objects of a list in order.
inline std::vector<uint32_t> list_members(uint32_t head_cell) {
  std::vector<uint32_t> out;
  for (uint32_t p = mem_read32(head_cell); p != 0 && out.size() <= POOL_RECORDS; p = mem_read32(p)) out.push_back(p);
  return out;
}
inline size_t free_records() { return list_members(OBJECT_FREE_LIST).size(); }

// Insertion by ascending priority, then y: before the first object of higher
// priority, or of equal priority and equal or greater y.
inline bool goes_before(uint32_t node, uint32_t object) {
  const int32_t p = static_cast<int32_t>(mem_read32(object + 0x18));
  const int32_t q = static_cast<int32_t>(mem_read32(node + 0x18));
  return q > p || (q == p && static_cast<int32_t>(mem_read32(node + 0x14)) >= static_cast<int32_t>(mem_read32(object + 0x14)));
}
inline void list_insert(uint32_t head_cell, uint32_t object) {
  uint32_t prev = head_cell;
  uint32_t node = mem_read32(prev);
  while (node != 0 && !goes_before(node, object)) {
    prev = node;
    node = mem_read32(node);
  }
  mem_write32(object, node);
  mem_write32(prev, object);
}
inline void list_remove(uint32_t head_cell, uint32_t object) {
  uint32_t prev = head_cell;
  while (mem_read32(prev) != object) {
    prev = mem_read32(prev);
    if (prev == 0) {
      ADD_FAILURE() << "object " << std::hex << object << " is not on list " << head_cell;
      return;
    }
  }
  mem_write32(prev, mem_read32(object));
  mem_write32(object, mem_read32(OBJECT_FREE_LIST));
  mem_write32(OBJECT_FREE_LIST, object);
}

class ObjectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);  // start-up leaves ES at the PSP
    install_object_services();
    call(DISPLAY_RESET);
    harness_plant16(SHADOW_PALETTE, 4);
    harness_plant32(PALETTE_SLOTS + 8 * SHADOW_SLOT, SHADOW_PALETTE);
    harness_plant16(PALETTE_SLOTS + 8 * SHADOW_SLOT + 4, SHADOW_SLOT_COUNT);
    harness_plant8(PALETTE_SLOTS + 8 * SHADOW_SLOT + 6, 200);
    screen_copies.clear();
    calls.clear();
    sleeps.clear();
    set(ESI, PROCESS);
    set(EBP, PROCESS + 0xAC);
  }

  // Calls the guest routine from outside any process pass; it comes back
  // with its caller's stack as it was (a plain RET).
  static void call(uint32_t address, uint64_t budget = 5000000) {
    const uint32_t esp = g_cpu.regs[ESP];
    ASSERT_TRUE(harness_call(address, budget));
    EXPECT_EQ(g_cpu.regs[ESP], esp) << "the stack after the routine at " << std::hex << address;
  }

  void install_object_services() {
    harness_stub(OBJECT_ALLOC, [] {
      const uint32_t record = mem_read32(OBJECT_FREE_LIST);
      if (record != 0) {
        mem_write32(OBJECT_FREE_LIST, mem_read32(record));
        for (uint32_t i = 0; i < OBJECT_SIZE; i += 4) mem_write32(record + i, 0);
      }
      g_cpu.regs[EAX] = guest_logic(record, 4);
    });
    harness_stub(IMAGE_ANCHOR_OFFSET, [] {
      uint32_t x, y;
      anchor_offset(g_cpu.regs[EBX], g_cpu.regs[EAX], g_cpu.regs[EDX] & 0xFF, x, y);
      mem_write32(TEMP_4C, x);
      mem_write32(TEMP_50, y);
    });
    harness_stub(OBJECT_ANCHOR_POINT, [] {
      uint32_t x, y;
      anchor_point(g_cpu.regs[EDI], x, y);
      g_cpu.regs[ECX] = x;
      g_cpu.regs[EDX] = y;
    });
    harness_stub(OBJECT_SET_IMAGE, [] {
      set_image_flags(g_cpu.regs[EDI], g_cpu.regs[EBX], mem_read16(g_cpu.regs[EDI] + 0x1C));
      images_set.push_back({g_cpu.regs[EDI], g_cpu.regs[EBX]});
    });
    harness_stub(OBJECT_SET_IMAGE_FLAGS,
                 [] { set_image_flags(g_cpu.regs[EDI], g_cpu.regs[EBX], g_cpu.regs[EDX]); });
    harness_stub(SPRITE_SET_MIRRORED, [] {
      const uint32_t o = g_cpu.regs[EDI];
      set_image_flags(o, mem_read32(o + 0x2C), mem_read16(o + 0x1C) | 0x10u);
    });
    harness_stub(SPRITE_CLEAR_MIRRORED, [] {
      const uint32_t o = g_cpu.regs[EDI];
      set_image_flags(o, mem_read32(o + 0x2C), mem_read16(o + 0x1C) & ~0x10u);
    });
    for (auto [entry, head] : {std::pair{DISPLAY_LIST_INSERT_A, LIST_A}, {DISPLAY_LIST_INSERT_B, LIST_B},
                               {DISPLAY_LIST_INSERT_C, LIST_C}, {DISPLAY_LIST_INSERT_D, LIST_D}}) {
      const uint32_t cell = head;
      harness_stub(entry, [cell] { list_insert(cell, g_cpu.regs[EAX]); });
    }
    for (auto [entry, head] : {std::pair{DISPLAY_LIST_REMOVE_A, LIST_A}, {DISPLAY_LIST_REMOVE_B, LIST_B},
                               {DISPLAY_LIST_REMOVE_C, LIST_C}, {DISPLAY_LIST_REMOVE_D, LIST_D}}) {
      const uint32_t cell = head;
      harness_stub(entry, [cell] { list_remove(cell, g_cpu.regs[EAX]); });
    }
    // A shadow: a record of list A tied to the owner both ways.
    harness_stub(OBJECT_ADD_LINKED, [] {
      const uint32_t shadow = mem_read32(OBJECT_FREE_LIST);
      if (shadow == 0) return;
      mem_write32(OBJECT_FREE_LIST, mem_read32(shadow));
      for (uint32_t i = 0; i < OBJECT_SIZE; i += 4) mem_write32(shadow + i, 0);
      list_insert(LIST_A, shadow);
      mem_write16(shadow + 0x34, g_cpu.regs[ECX] & 0xFFFF);
      mem_write16(shadow + 0x28, SHADOW_SLOT);
      mem_write32(shadow + 0x38, g_cpu.regs[EDI]);
      mem_write32(g_cpu.regs[EDI] + 0x38, shadow);
      g_cpu.regs[EAX] = shadow;
    });
    harness_stub(COPY_SCREEN_320X200, [this] { screen_copies.push_back({g_cpu.regs[ESI], g_cpu.regs[EDI]}); });
    harness_stub(RESET_DISPLAY_STATE, [this] { calls.push_back("reset_display_state"); });
    harness_stub(SOUND_CHANNELS_CLEAR, [this] { calls.push_back("sound_channels_clear"); });
    harness_stub(FADE_PALETTES_512364, [this] { calls.push_back("fade " + hex_text(g_cpu.regs[EAX])); });
    images_set.clear();
  }

  // ---- Images and palettes --------------------------------------------------------
  static void plant_image(int n, uint16_t width, uint16_t height, int16_t ax, int16_t ay, uint32_t pal) {
    const uint32_t h = image(n);
    harness_plant16(h, width);
    harness_plant16(h + 2, height);
    harness_plant16(h + 4, static_cast<uint16_t>(ax));
    harness_plant16(h + 6, static_cast<uint16_t>(ay));
    harness_plant32(h + 8, 0x07000000u + 0x100u * n);
    harness_plant32(h + 12, pal);
  }
  static void plant_palette(int n) {
    harness_plant16(palette(n), 4);
    for (int i = 0; i < 4; ++i) harness_plant16(palette(n) + 2 + 2 * i, static_cast<uint16_t>(0x1000 * n + i));
  }
  // Reference count of the slot holding palette address p (-1: none holds it).
  static int slot_count_of(uint32_t p) {
    for (uint32_t s = 0; s < 24; ++s)
      if (mem_read32(PALETTE_SLOTS + 8 * s) == p) return mem_read16(PALETTE_SLOTS + 8 * s + 4);
    return -1;
  }

  // ---- Sleeping routines -------------------------------------------------------------
  struct Sleep {
    uint32_t ticks;
    uint32_t requested;  // [EDI+40h] when the process went to sleep
    uint32_t position;   // script_reg
    bool operator==(const Sleep& o) const {
      return ticks == o.ticks && requested == o.requested && position == o.position;
    }
  };
  // process_sleep returns at once after recording the sleep.
  void record_sleeps() {
    harness_stub(engine::PROCESS_SLEEP, [this] {
      sleeps.push_back({g_cpu.regs[EAX] & 0xFFFF, mem_read32(g_cpu.regs[EDI] + 0x40), mem_read32(SCRIPT_REG)});
    });
  }
  // Enters an EBP-stack routine with the sentinel as its return address and
  // runs until it has returned through the EBP stack.
  static void run_ebp(uint32_t routine, uint64_t budget = 5000000) {
    const uint32_t top = g_cpu.regs[EBP];
    g_cpu.regs[EBP] -= 4;
    ss_write32(g_cpu.regs[EBP], HARNESS_SENTINEL_EIP);
    ASSERT_TRUE(harness_run(routine, HARNESS_SENTINEL_EIP, budget));
    EXPECT_EQ(g_cpu.regs[EBP], top) << "EBP stack not restored";
  }

  static bool cf() { return (harness_flags() & 1u) != 0; }

  std::vector<std::pair<uint32_t, uint32_t>> screen_copies;
  std::vector<std::string> calls;
  std::vector<Sleep> sleeps;
  static inline std::vector<std::pair<uint32_t, uint32_t>> images_set;
};

}  // namespace objects
