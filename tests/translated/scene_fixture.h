// Shared set-up of the tests of the scene routines of units 2 and 3: a fresh
// machine with the real process scheduler of unit 21, a small pool of
// display objects on object_free_list, and recording stand-ins for the
// object, chain, palette and list routines of units 11-12 and 18-19 and for
// the routines that start_scene calls.
#pragma once

#include "support/guest_harness.h"
#include "tests/translated/interrupt_seam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace scene {

// Scheduler (unit 21).
constexpr uint32_t PROCESS_LIST_HEAD = 0x0055640Cu;
constexpr uint32_t SCHEDULER_NEXT = 0x0041D59Fu;
constexpr uint32_t PROCESS_POOL_INIT = 0x0041D5F2u;
constexpr uint32_t PROCESS_CREATE = 0x0041D64Du;

// Routines stood in for.
constexpr uint32_t RESOLVE_BANK_ADDRESS = 0x00401E04u;
constexpr uint32_t COPY_SCREEN_320X200 = 0x004068CBu;
constexpr uint32_t OBJECT_ALLOC = 0x004112DEu;
constexpr uint32_t DISPLAY_LIST_INSERT_SELECTED = 0x00411325u;
constexpr uint32_t DISPLAY_LIST_REMOVE = 0x00411378u;
constexpr uint32_t OBJECT_SET_IMAGE = 0x00411393u;
constexpr uint32_t OBJECT_SET_XY = 0x0041920Au;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t OBJECT_CHAIN_APPLY = 0x0041937Du;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_Y = 0x00419710u;
constexpr uint32_t OBJECT_CHAIN_SET_ANCHOR_X = 0x0041971Bu;
constexpr uint32_t OBJECT_CHAIN_SET_FLAG_4000 = 0x00419730u;
constexpr uint32_t OBJECT_CHAIN_MOVE = 0x00419779u;
constexpr uint32_t OBJECT_CHAIN_RIGHT = 0x004199DBu;
constexpr uint32_t ANIMATED_CHAIN_ADD = 0x00419BFDu;
constexpr uint32_t OBJECT_ANCHOR_XY = 0x00419C98u;
constexpr uint32_t FILL_TABLE_556374 = 0x00419CC7u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_4002 = 0x00419E30u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t OBJECT_RELEASE_PALETTE = 0x0041D825u;
constexpr uint32_t PALETTE_ACQUIRE = 0x0041D866u;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;

// Guest variables.
constexpr uint32_t SCRIPT_REG = 0x00524B54u;
constexpr uint32_t AUX_REG_58 = 0x00524B58u;
constexpr uint32_t AUX_REG_5C = 0x00524B5Cu;
constexpr uint32_t DESCRIPTION_POINTER = 0x00524B60u;
constexpr uint32_t SELECTED_LIST = 0x00524B74u;
constexpr uint32_t OBJECT_FREE_LIST = 0x0054A238u;
// Nine dwords, each with the whole pixels in its high word: the first layer's x is the word at
// 00556376h.
constexpr uint32_t LAYER_X = 0x00556374u;
// Nine dwords of 4 bytes, so they end at 00556350h + 24h = 00556374h, right where LAYER_X starts.
constexpr uint32_t LAYER_VELOCITIES = 0x00556350u;
constexpr uint32_t VERTICAL_VELOCITY = 0x00556348u;
constexpr uint32_t VERTICAL_POSITION = 0x0055634Cu;
// High word of the dword at VERTICAL_POSITION: a four-byte write there changes this word too.
constexpr uint32_t VERTICAL_SCROLL = 0x0055634Eu;

// Where the tests put their own things.
constexpr uint32_t POOL = 0x0063FFB0u;  // across a 64 KB boundary after the first object, as the game's pool lies
// Object 1 therefore starts at 0063FFB0h + 50h = 00640000h. take_object clears only the first 4Ch
// bytes.
constexpr uint32_t OBJECT_SIZE = 0x50;

// Base of the scene tests. The code under test runs on the guest machine while the stubs act on a
// simple linked pool and log their calls in events. A derived SetUp must call this one first, then
// write its own guest data.
class SceneTest : public ::testing::Test {
 protected:
  // Tests also call this in mid-test to start a new case, so the log and the queued random answers
  // have to be emptied here.
  void SetUp() override {
    harness_reset();
    set_interrupt_handler({});
    // ES as the game has it: its data segment.
    g_cpu.seg_sel[SEG_ES] = g_cpu.seg_sel[SEG_DS];
    // Selector and base are separate fields, so both are copied.
    g_cpu.seg_base[SEG_ES] = g_cpu.seg_base[SEG_DS];
    events.clear();
    randoms.clear();
    call(PROCESS_POOL_INIT);
    make_pool(24);
    install_stubs();
  }
  void TearDown() override { set_interrupt_handler({}); }

  // Calls in the order they were made; tests compare the texts exactly, so changing a note's
  // wording breaks them.
  std::vector<std::string> events;
  std::deque<uint32_t> randoms;  // answers of random_range (1 when empty)
  void note(const std::string& e) { events.push_back(e); }

  // ASSERT_TRUE leaves only this function: after a failed call the test is marked failed, but its
  // next lines still run. It also needs a void function, so results are read with r() afterwards.
  static void call(uint32_t address) { ASSERT_TRUE(harness_call(address, 2000000)); }
  static uint32_t r(GuestReg reg) { return g_cpu.regs[reg]; }
  static void set(GuestReg reg, uint32_t value) { g_cpu.regs[reg] = value; }

  // n objects on the free list, in address order.
  static void make_pool(uint32_t n) {
    // The first dword of an object is its link, and the last object gets 0. make_pool(0) empties
    // the list, which is how tests run out of objects.
    for (uint32_t i = 0; i < n; ++i) mem_write32(object(i), i + 1 < n ? object(i + 1) : 0);
    mem_write32(OBJECT_FREE_LIST, n ? object(0) : 0);
  }
  static uint32_t object(uint32_t i) { return POOL + OBJECT_SIZE * i; }
  static size_t free_count() {
    size_t n = 0;
    for (uint32_t p = mem_read32(OBJECT_FREE_LIST); p != 0 && n < 1000; p = mem_read32(p)) ++n;
    return n;
  }
  static std::vector<uint32_t> list(uint32_t head) {
    std::vector<uint32_t> out;
    // The head cell has the same form as an object's link, so one read serves both. The limit of
    // 1000 ends the walk if a broken list runs in a circle.
    for (uint32_t p = mem_read32(head); p != 0 && out.size() < 1000; p = mem_read32(p)) out.push_back(p);
    return out;
  }
  // Takes the first free object, or returns 0 and writes nothing when none is left.
  static uint32_t take_object() {
    const uint32_t o = mem_read32(OBJECT_FREE_LIST);
    if (o != 0) {
      // The link must be read before the loop below clears it along with the other fields.
      mem_write32(OBJECT_FREE_LIST, mem_read32(o));
      for (uint32_t k = 0; k < 76; k += 4) mem_write32(o + k, 0);
    }
    return o;
  }

  // Processes: one created after the head, then scheduler passes.
  static uint32_t create(uint32_t start, uint16_t id = 0x2000) {
    set(EDX, start);
    set(EBX, id);
    set(ESI, PROCESS_LIST_HEAD);
    call(PROCESS_CREATE);
    return r(EAX);
  }
  // One tick of game time for sleeping processes: a process that sleeps 8 ticks runs again in the
  // eighth pass after.
  static void pass() {
    set(ESI, PROCESS_LIST_HEAD);
    call(SCHEDULER_NEXT);
  }
  static void passes(int n) {
    for (int k = 0; k < n; ++k) pass();
  }
  static std::vector<uint32_t> active() {
    std::vector<uint32_t> out;
    for (uint32_t p = mem_read32(PROCESS_LIST_HEAD); p != 0 && out.size() < 200; p = mem_read32(p)) out.push_back(p);
    return out;
  }

  // A test can replace a single stub after SetUp, as the full palette table case does with
  // PALETTE_ACQUIRE.
  void install_stubs() {
    harness_stub(OBJECT_ALLOC, [] {
      const uint32_t o = take_object();
      g_cpu.regs[EAX] = o;
      // Bit 40h is ZF, set when there was no object; the other flags keep their values.
      set_eflags((materialize_eflags() & ~0x40u) | (o == 0 ? 0x40u : 0));
    });
    harness_stub(DISPLAY_LIST_INSERT_SELECTED, [this] {
      const uint32_t head = mem_read32(SELECTED_LIST), o = r(EAX);
      note("insert " + hex_text(head) + " " + hex_text(o));
      // Walks to the end and appends there, so list(head) gives the objects in the order of their
      // insertion.
      uint32_t link = head;
      while (mem_read32(link) != 0) link = mem_read32(link);
      mem_write32(link, o);
      mem_write32(o, 0);
    });
    harness_stub(DISPLAY_LIST_REMOVE, [this] {
      set(ECX, guest_pop32());
      const uint32_t o = r(EAX), head = r(EDX);
      note("remove " + hex_text(head) + " " + hex_text(o));
      for (uint32_t link = head; mem_read32(link) != 0; link = mem_read32(link))
        if (mem_read32(link) == o) {
          // Has to come before the object's own link is overwritten with the free list's below.
          mem_write32(link, mem_read32(o));
          break;
        }
      // The object goes to the front of the free list even if the walk did not meet it.
      mem_write32(o, mem_read32(OBJECT_FREE_LIST));
      mem_write32(OBJECT_FREE_LIST, o);
    });
    harness_stub(OBJECT_SET_IMAGE, [this] {
      // Logged before the store, so that "from" shows the old image.
      note("image " + hex_text(r(EDI)) + " " + hex_text(r(EBX)) + " from " + hex_text(mem_read32(r(EDI) + 0x2C)));
      mem_write32(r(EDI) + 0x2C, r(EBX));
      set(EDX, mem_read16(r(EDI) + 0x1C));  // the routine leaves the flags word in EDX
    });
    harness_stub(OBJECT_SET_XY, [this] {
      note("xy " + hex_text(r(EDI)) + " " + hex_text(r(EDX)));
      // EDX packs both words: 00140032h gives x 50 and y 20.
      mem_write16(r(EDI) + 0x12, static_cast<uint16_t>(r(EDX)));
      mem_write16(r(EDI) + 0x16, static_cast<uint16_t>(r(EDX) >> 16));
    });
    // The flags are only logged, and the object stays zeroed. The pointer moves on 16 bytes, say
    // from 00500A26h to 00500A36h, even when no object was free and EDI becomes 0.
    auto from_desc = [this](uint32_t flags) {
      const uint32_t o = take_object();
      note("create " + hex_text(mem_read32(DESCRIPTION_POINTER)) + " " + hex_text(flags) + " " + hex_text(o));
      mem_write32(DESCRIPTION_POINTER, mem_read32(DESCRIPTION_POINTER) + 16);
      set(EDI, o);
    };
    // The lambda is copied into the stub because the local one is gone when install_stubs returns.
    harness_stub(OBJECT_CREATE_FROM_DESC_2, [from_desc] { from_desc(2); });
    harness_stub(OBJECT_CREATE_FROM_DESC_4002, [from_desc] { from_desc(0x4002); });
    harness_stub(OBJECT_ANCHOR_XY, [this] {
      note("anchor " + hex_text(r(EDI)));
      set(ECX, static_cast<uint32_t>(static_cast<int16_t>(mem_read16(r(EDI) + 0x12))));
      set(EDX, static_cast<uint32_t>(static_cast<int16_t>(mem_read16(r(EDI) + 0x16))));
    });
    harness_stub(FILL_TABLE_556374, [this] {
      note("fill " + hex_text(r(EAX)));
      for (uint32_t k = 0; k < 9; ++k) mem_write32(LAYER_X + 4 * k, r(EAX));
    });
    harness_stub(RANDOM_RANGE, [this] {
      note("random " + std::to_string(r(EAX)));
      // Answers count from 1: in the image cycle test 1, 28 and 5 give the frames 0, 27 and 4.
      uint32_t v = 1;
      if (!randoms.empty()) {
        v = randoms.front();
        randoms.pop_front();
      }
      set(EAX, v);
      set(EDX, 0xD0D0D0D0u);
    });
    // Makes a slot number from the address and keeps the high word: 00680350h gives slot 35h,
    // which is row 3 x 16 + column 5.
    harness_stub(PALETTE_ACQUIRE, [this] {
      note("palette " + hex_text(r(EAX)));
      set(EAX, (r(EAX) & 0xFFFF0000u) | ((r(EAX) >> 4) & 0xFFu));
    });
    harness_stub(OBJECT_RELEASE_PALETTE, [this] { note("release " + hex_text(r(EAX))); });
    // Chains of one part each: the part is its own anchor point.
    harness_stub(OBJECT_CHAIN_CREATE, [this] {
      const uint32_t o = take_object();
      note("chain " + hex_text(mem_read32(0x00524B48u)) + " " + hex_text(o));
      set(EDI, o);
    });
    harness_stub(OBJECT_CHAIN_SET_ANCHOR_Y, [] { mem_write16(r(EDI) + 0x16, static_cast<uint16_t>(r(EAX))); });
    harness_stub(OBJECT_CHAIN_SET_ANCHOR_X, [] { mem_write16(r(EDI) + 0x12, static_cast<uint16_t>(r(EAX))); });
    harness_stub(OBJECT_CHAIN_SET_FLAG_4000, [] { mem_write16(r(EDI) + 0x1C, mem_read16(r(EDI) + 0x1C) | 0x4000); });
    harness_stub(ANIMATED_CHAIN_ADD, [this] { note("animated " + hex_text(r(EDI))); });
    // Every chain counts as 40 pixels wide: x 100 gives 140.
    harness_stub(OBJECT_CHAIN_RIGHT, [] { set(ECX, static_cast<uint32_t>(static_cast<int16_t>(mem_read16(r(EDI) + 0x12))) + 40); });
    // Jumped to: the part's routine runs with the caller's return address below.
    harness_stub(OBJECT_CHAIN_APPLY, [] {
      set(EAX, r(EDI));
      // The stub's return takes this address, so the routine in EBX runs next with the part in
      // EAX, and its own return goes to the caller.
      guest_push32(r(EBX));
    });
    harness_stub(OBJECT_CHAIN_MOVE, [this] {
      note("move " + hex_text(r(EDI)) + " " + std::to_string(static_cast<int16_t>(r(EAX))) + " " +
           std::to_string(static_cast<int16_t>(r(EBX))));
      // Only x moves, as a 16-bit sum: 10 plus FFFFh gives 9. EBX is just logged.
      mem_write16(r(EDI) + 0x12, static_cast<uint16_t>(mem_read16(r(EDI) + 0x12) + r(EAX)));
    });
  }
};

}  // namespace scene
