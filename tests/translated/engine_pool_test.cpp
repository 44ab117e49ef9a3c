// The object pool and display lists as units 18 and 19 use them: the display
// reset, objects made from descriptors, deletion by object, tag, mask and
// list (checked against a host model over random sequences), and the process
// utilities and process-id shorthands.
#include "tests/translated/object_fixture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace objects {
namespace {

constexpr uint32_t OBJECT_CREATE_FROM_DESC_4002 = 0x00419E30u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_2 = 0x00419E37u;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t OBJECT_CREATE_FROM_DESC_SHOWN = 0x00419EF6u;
constexpr uint32_t DELETE_OBJECTS_BY_TAG = 0x00419F00u;
constexpr uint32_t KILL_PROCESSES_BY_ID = 0x00419F0Au;
constexpr uint32_t CREATE_PROCESS_UNIQUE = 0x00419F14u;
constexpr uint32_t CREATE_PROCESS_IF_ABSENT = 0x00419F20u;
constexpr uint32_t FIND_PROCESS_BY_ID = 0x00419F39u;
constexpr uint32_t OBJECT_LIST_FREE = 0x00419F43u;
constexpr uint32_t OBJECT_DELETE_B = 0x00419F70u;
constexpr uint32_t OBJECT_DELETE_C = 0x00419F7Au;
constexpr uint32_t OBJECT_DELETE_D = 0x00419F84u;
constexpr uint32_t DELETE_OBJECTS_BY_TAG_MASK = 0x00419F8Eu;
constexpr uint32_t OBJECT_SET_PALETTE = 0x0041A09Bu;
constexpr uint32_t DISPLAY_INSERT_D = 0x00419D1Au;
constexpr uint32_t DISPLAY_INSERT_C = 0x00419D21u;
constexpr uint32_t DISPLAY_INSERT_B = 0x00419D28u;
constexpr uint32_t START_FADE_PROCESS_4275F2 = 0x0041916Bu;
constexpr uint32_t DISPLAY_INIT = 0x0041919Eu;
constexpr uint32_t DELETE_TAG_3001 = 0x00419216u;
constexpr uint32_t PROCESS_2005_BLANK_RESTART = 0x0041922Au;
constexpr uint32_t FIND_PROCESS_BY_ID_KEEP_EBX = 0x004192C4u;
constexpr uint32_t FILL_TABLE_556374 = 0x00419CC7u;
constexpr uint32_t RESET_ROUND_PALETTES = 0x00419CF5u;
constexpr uint32_t CLIP_WINDOW_RESET = 0x00419D2Fu;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;
constexpr uint32_t WAIT_WHILE_PROCESS_EXISTS = 0x00419D8Au;

constexpr uint32_t DESCRIPTORS = 0x006A0000u;
constexpr uint32_t PRIVATE_LIST = 0x006B0000u;  // a head cell of the tests' own
constexpr uint32_t BODY = 0x00391100u, NEW_BODY = 0x00391200u;  // process bodies in no unit

struct Desc {
  uint32_t header, palette;
  uint16_t tag;
  int16_t x, y;
  int16_t priority;
};

class PoolTest : public ObjectTest {
 protected:
  using EngineTest::create;
  void SetUp() override {
    ObjectTest::SetUp();
    for (int n = 1; n <= 4; ++n) plant_palette(n);
    plant_image(1, 40, 80, 20, 79, palette(1));
    plant_image(2, 30, 20, 3, 19, palette(2));
  }
  // Every record free, from record `first` to the pool's end, then from
  // record 0: the next objects come from either side of 00550000h (record 316).
  static void free_list_from(uint32_t first) {
    uint32_t link = OBJECT_FREE_LIST;
    for (uint32_t k = 0; k < POOL_RECORDS; ++k) {
      const uint32_t record = OBJECT_POOL + OBJECT_SIZE * ((first + k) % POOL_RECORDS);
      mem_write32(link, record);
      link = record;
    }
    mem_write32(link, 0);
  }
  static void plant_desc(uint32_t at, const Desc& d) {
    harness_plant32(at, d.header);
    harness_plant32(at + 4, d.palette);
    harness_plant16(at + 8, d.tag);
    harness_plant16(at + 0x0A, static_cast<uint16_t>(d.x));
    harness_plant16(at + 0x0C, static_cast<uint16_t>(d.y));
    harness_plant16(at + 0x0E, static_cast<uint16_t>(d.priority));
  }
  // Makes an object from `d` through `entry` (EDX = flags for the plain one).
  static uint32_t create(const Desc& d, uint32_t entry = OBJECT_CREATE_FROM_DESC_2, uint32_t flags = 2) {
    plant_desc(DESCRIPTORS, d);
    mem_write32(DESCRIPTOR_POINTER, DESCRIPTORS);
    set(EDX, flags);
    call(entry);
    return g_cpu.regs[EDI];
  }
  static void insert(uint32_t object, uint32_t head) {
    set(EDI, object);
    call(head == LIST_B ? DISPLAY_INSERT_B : head == LIST_C ? DISPLAY_INSERT_C : DISPLAY_INSERT_D);
  }
};

TEST_F(PoolTest, DisplayResetLinksThePoolInAddressOrder) {
  // Each head holds a record's address (high word not 0): all 32 bits are cleared.
  for (uint32_t i = 0; i < 14; ++i) harness_plant32(DISPLAY_LIST_HEADS + 4 * i, OBJECT_POOL + OBJECT_SIZE * i);
  harness_plant8(DISPLAY_LIST_HEADS + 56, 0x99);
  harness_plant32(OBJECT_FREE_LIST, 0x00123456u);
  harness_plant32(OBJECT_POOL + 5 * OBJECT_SIZE, 0xFFFFFFFFu);
  harness_plant32(OBJECT_POOL + (POOL_RECORDS - 1) * OBJECT_SIZE, 0x00123456u);  // the last one too
  harness_plant8(0x00544479u, 1);
  harness_plant8(0x0054447Au, 1);  // sound_off, after the clear flag
  harness_plant32(0x00524D20u, 0x00534868u);  // shown
  harness_plant32(0x00524D1Cu, 0x00524E68u);  // draw
  set(ESI, 0x5151);
  set(EDI, 0xD1D1);
  call(DISPLAY_RESET);
  EXPECT_EQ(screen_copies, (std::vector<std::pair<uint32_t, uint32_t>>{{0x00534868u, 0x00524E68u},
                                                                       {0x00534868u, 0x000A0000u}}));
  for (uint32_t i = 0; i < 14; ++i) EXPECT_EQ(mem_read32(DISPLAY_LIST_HEADS + 4 * i), 0u);
  EXPECT_EQ(mem_read8(DISPLAY_LIST_HEADS + 56), 0x99u);  // game_running, past the fourteen
  const std::vector<uint32_t> pool = list_members(OBJECT_FREE_LIST);
  ASSERT_EQ(pool.size(), POOL_RECORDS);
  for (uint32_t i = 0; i < POOL_RECORDS; ++i) ASSERT_EQ(pool[i], OBJECT_POOL + OBJECT_SIZE * i);
  EXPECT_EQ(mem_read32(pool.back()), 0u);
  EXPECT_EQ(mem_read8(0x00544479u), 0u);
  EXPECT_EQ(mem_read8(0x0054447Au), 1u) << "sound_off kept";
  EXPECT_EQ(r(ESI), 0x5151u);
  EXPECT_EQ(r(EDI), 0xD1D1u);
}

// The anchor point lies at the descriptor's (x, y) for the flags given; the
// registers and temporaries the routine keeps are kept.
TEST_F(PoolTest, ObjectFromDescriptorFillsTheRecord) {
  struct Case {
    uint32_t entry, edx, flags;
    uint32_t at = DESCRIPTORS;
  };
  for (const Case& c : {Case{OBJECT_CREATE_FROM_DESC_4002, 0x12345678u, 0x4002u},
                        Case{OBJECT_CREATE_FROM_DESC_2, 0x12345678u, 2},
                        Case{OBJECT_CREATE_FROM_DESC, 0xABCD0012u, 0x12u, DESCRIPTORS - 16},  // the next one past 64K
                        Case{OBJECT_CREATE_FROM_DESC_SHOWN, 0x02u, 0x02u}}) {
    SetUp();
    plant_desc(c.at, {image(1), palette(2), 0x8001, 300, -20, 0x107});
    mem_write32(DESCRIPTOR_POINTER, c.at);
    for (uint32_t t : {TEMP_4C, TEMP_50, SCRIPT_REG, AUX_REG_58}) mem_write32(t, t ^ 0xA5A5A5A5u);
    harness_plant32(OBJECT_POOL + 0x18, 0xFFFFFFFFu);  // left by the record's last use
    set(EAX, 0xAAAA);
    set(ECX, 0xCCCC);
    set(EDX, c.edx);
    set(EBP, 0xBBBB);
    call(c.entry);
    const uint32_t o = r(EDI);
    EXPECT_EQ(o, OBJECT_POOL);
    EXPECT_EQ(anchor_x(o), 300);
    EXPECT_EQ(anchor_y(o), -20);
    uint32_t x16 = 0, y16 = 0;  // 16.16: on the descriptor's pixel, with no fraction
    anchor_point(o, x16, y16);
    EXPECT_EQ(x16, 300u << 16);
    EXPECT_EQ(y16, static_cast<uint32_t>(-20) << 16);
    EXPECT_EQ(mem_read32(o + 0x1C), c.flags);  // the flags word, +1Eh stays zero
    EXPECT_EQ(mem_read32(o + 0x18), 0x107u << 16);
    EXPECT_EQ(mem_read32(o + 0x34), 0x8001u);  // a word: +36h and +37h stay zero
    EXPECT_EQ(mem_read32(o + 0x2C), image(1));
    EXPECT_EQ(mem_read32(o + 0x24), mem_read32(image(1)));
    EXPECT_EQ(mem_read32(o + 0x20), mem_read32(image(1) + 8));
    EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * mem_read16(o + 0x28)), palette(2));
    EXPECT_EQ(slot_count_of(palette(2)), 1);
    EXPECT_EQ(mem_read32(DESCRIPTOR_POINTER), c.at + 16);
    EXPECT_EQ(list_members(LIST_B), c.entry == OBJECT_CREATE_FROM_DESC_SHOWN ? std::vector<uint32_t>{o}
                                                                             : std::vector<uint32_t>{});
    if (c.entry == OBJECT_CREATE_FROM_DESC_SHOWN) continue;  // registers: as display_insert_b
    EXPECT_EQ(r(EBX), image(1));
    EXPECT_EQ(r(EAX), 0xAAAAu);
    EXPECT_EQ(r(ECX), 0xCCCCu);
    EXPECT_EQ(r(EDX), c.entry == OBJECT_CREATE_FROM_DESC ? c.edx : c.flags);
    EXPECT_EQ(r(EBP), 0xBBBBu);
    EXPECT_EQ(r(ESI), PROCESS);
    for (uint32_t t : {TEMP_4C, TEMP_50, SCRIPT_REG, AUX_REG_58}) EXPECT_EQ(mem_read32(t), t ^ 0xA5A5A5A5u);
  }
}

// Palette 0 gives slot 0 without taking it; deleting the object releases
// slot 0 all the same.
TEST_F(PoolTest, PaletteZeroTakesSlotZeroUnacquiredButReleasesIt) {
  const uint32_t owner = create({image(2), palette(1), 1, 0, 0, 0});
  insert(owner, LIST_C);
  ASSERT_EQ(mem_read16(owner + 0x28), 0u);
  create({image(2), palette(1), 1, 0, 0, 0});
  insert(r(EDI), LIST_C);
  EXPECT_EQ(slot_count_of(palette(1)), 2);
  const uint32_t plain = create({image(2), 0, 2, 0, 0, 0});
  insert(plain, LIST_D);
  EXPECT_EQ(mem_read16(plain + 0x28), 0u);
  EXPECT_EQ(slot_count_of(palette(1)), 2);
  set(EAX, plain);
  call(OBJECT_DELETE_D);
  EXPECT_EQ(slot_count_of(palette(1)), 1);
  EXPECT_TRUE(list_members(LIST_D).empty());
}

// Tags are compared as zero-extended words under the mask; a deletion
// re-examines the cell it relinked, so neighbouring matches all go.
TEST_F(PoolTest, TagDeletionTakesAdjacentMatches) {
  free_list_from(312);
  std::vector<uint32_t> b;
  for (uint16_t tag : {0x8001, 0x8001, 0x0002, 0x8001, 0x8001}) {
    b.push_back(create({image(2), palette(1), tag, 0, 0, 0}));
    insert(b.back(), LIST_B);
  }
  const uint32_t c = create({image(2), palette(2), 0x8001, 0, 0, 0});
  insert(c, LIST_C);
  const uint32_t d = create({image(2), palette(2), 0x0101, 0, 0, 0});
  insert(d, LIST_D);
  // Equal priority and y: each newcomer goes first.
  ASSERT_EQ(list_members(LIST_B), std::vector<uint32_t>(b.rbegin(), b.rend()));

  set(EAX, 0xFFFF8001u);  // the upper half must be 0 to match anything
  call(DELETE_OBJECTS_BY_TAG);
  EXPECT_EQ(list_members(LIST_B).size(), 5u);
  set(EAX, 0x00008001u);
  set(ECX, 0xC0C0);
  set(EDI, 0xD0D0);
  call(DELETE_OBJECTS_BY_TAG);
  EXPECT_EQ(list_members(LIST_B), std::vector<uint32_t>{b[2]});
  EXPECT_TRUE(list_members(LIST_C).empty());
  EXPECT_EQ(list_members(LIST_D), std::vector<uint32_t>{d});
  EXPECT_EQ(r(EAX), 0x8001u);
  EXPECT_EQ(r(ECX), 0xC0C0u);
  EXPECT_EQ(r(EDI), 0xD0D0u);
  EXPECT_EQ(slot_count_of(palette(1)), 1);
  EXPECT_EQ(free_records(), POOL_RECORDS - 2);

  set(EAX, 0x0100);
  set(EBX, 0xFF00);
  call(DELETE_OBJECTS_BY_TAG_MASK);
  EXPECT_TRUE(list_members(LIST_D).empty());
  EXPECT_EQ(r(EBX), 0xFF00u);
  EXPECT_EQ(slot_count_of(palette(2)), -1);
}

TEST_F(PoolTest, ObjectListFreeAndSetPalette) {
  mem_write32(TEMP_40, PRIVATE_LIST);
  call(OBJECT_LIST_FREE);  // empty: nothing happens
  EXPECT_EQ(free_records(), POOL_RECORDS);
  free_list_from(314);
  for (int i = 0; i < 3; ++i) list_insert(PRIVATE_LIST, create({image(1), palette(3), 9, 0, 0, 0}));
  EXPECT_EQ(slot_count_of(palette(3)), 3);
  set(ECX, 0x1C1C);
  set(EDI, 0xD1D1);
  call(OBJECT_LIST_FREE);
  EXPECT_EQ(mem_read32(PRIVATE_LIST), 0u);
  EXPECT_EQ(free_records(), POOL_RECORDS);
  EXPECT_EQ(slot_count_of(palette(3)), -1);
  EXPECT_EQ(r(ECX), 0x1C1Cu);
  EXPECT_EQ(r(EDI), 0xD1D1u);

  const uint32_t o = create({image(1), palette(1), 9, 0, 0, 0});
  set(EAX, palette(4));
  call(OBJECT_SET_PALETTE);
  EXPECT_EQ(r(EAX), palette(4));
  EXPECT_EQ(slot_count_of(palette(1)), -1);
  EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * mem_read16(o + 0x28)), palette(4));
  EXPECT_EQ(slot_count_of(palette(4)), 1);

  // A palette already in another slot: the object takes that slot.
  const uint32_t other = create({image(1), palette(5), 9, 0, 0, 0});
  set(EDI, o);
  set(EAX, palette(5));
  call(OBJECT_SET_PALETTE);
  EXPECT_EQ(mem_read16(o + 0x28), mem_read16(other + 0x28));
  EXPECT_EQ(slot_count_of(palette(5)), 2);
  EXPECT_EQ(slot_count_of(palette(4)), -1);
}

// ---- Random sequences against a host model -----------------------------------------

struct Model {
  std::map<uint32_t, std::vector<uint32_t>> lists;  // head cell -> objects in order
  std::array<uint32_t, 24> slot_palette{};
  std::array<int16_t, 24> slot_count{};
  std::map<uint32_t, uint32_t> slot_of;              // object -> slot

  uint32_t acquire(uint32_t p) {
    for (uint32_t s = 0; s < 24; ++s)
      if (slot_palette[s] == p) {
        ++slot_count[s];
        return s;
      }
    for (uint32_t s = 0; s < 24; ++s)
      if (slot_count[s] == 0) {
        slot_palette[s] = p;
        slot_count[s] = 1;
        return s;
      }
    ADD_FAILURE() << "model out of slots";
    return 0;
  }
  void release(uint32_t s) {
    const int16_t before = slot_count[s];
    slot_count[s] = static_cast<int16_t>(before - 1);
    if (before <= 1) slot_palette[s] = 0;
  }
  void insert(uint32_t head, uint32_t object) {
    std::vector<uint32_t>& l = lists[head];
    size_t i = 0;
    while (i < l.size() && !goes_before(l[i], object)) ++i;
    l.insert(l.begin() + static_cast<std::ptrdiff_t>(i), object);
  }
  void erase_if(uint32_t head, const std::function<bool(uint32_t)>& match) {
    std::vector<uint32_t>& l = lists[head];
    std::vector<uint32_t> kept;
    for (uint32_t o : l) {
      if (match(o)) {
        release(slot_of[o]);
        slot_of.erase(o);
      } else {
        kept.push_back(o);
      }
    }
    l = kept;
  }
};

TEST_F(PoolTest, RandomCreateInsertDeleteSequencesMatchTheModel) {
  std::mt19937 random(20261213);
  auto pick = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  Model model;
  for (uint32_t s = 0; s < 24; ++s) {
    model.slot_palette[s] = mem_read32(PALETTE_SLOTS + 8 * s);
    model.slot_count[s] = static_cast<int16_t>(mem_read16(PALETTE_SLOTS + 8 * s + 4));
  }
  const uint32_t heads[3] = {LIST_B, LIST_C, LIST_D};
  const uint32_t palettes[4] = {0, palette(1), palette(2), palette(3)};
  const uint16_t tags[5] = {0, 1, 2, 0x0102, 0x8001};
  std::map<std::string, int> done;
  for (int step = 0; step < 600; ++step) {
    const uint32_t op = pick(10);
    const uint32_t head = heads[pick(3)];
    if (op < 5 && free_records() > 20) {
      const Desc d{image(1 + static_cast<int>(pick(2))), palettes[pick(4)], tags[pick(5)],
                   static_cast<int16_t>(pick(300)), static_cast<int16_t>(pick(4) * 10),
                   static_cast<int16_t>(pick(3))};
      const bool shown = head == LIST_B && pick(2) == 0;
      const uint32_t o = create(d, shown ? OBJECT_CREATE_FROM_DESC_SHOWN : OBJECT_CREATE_FROM_DESC_2);
      if (!shown) insert(o, head);
      model.slot_of[o] = d.palette ? model.acquire(d.palette) : 0;
      model.insert(head, o);
      ++done["create"];
    } else if (op == 5) {
      const uint32_t tag = tags[pick(5)];
      set(EAX, tag);
      call(DELETE_OBJECTS_BY_TAG);
      for (uint32_t h : heads) model.erase_if(h, [&](uint32_t o) { return mem_read16(o + 0x34) == tag; });
      ++done["tag"];
    } else if (op == 6) {
      const uint32_t tag = tags[pick(5)];
      const uint32_t masks[4] = {0xFF, 0xFF00, 0x8000, 0xFFFFFFFFu};
      const uint32_t mask = masks[pick(4)];
      set(EAX, tag);
      set(EBX, mask);
      call(DELETE_OBJECTS_BY_TAG_MASK);
      for (uint32_t h : heads)
        model.erase_if(h, [&](uint32_t o) { return (mem_read16(o + 0x34) & mask) == (tag & mask); });
      ++done["mask"];
    } else if (op == 7) {
      mem_write32(TEMP_40, head);
      call(OBJECT_LIST_FREE);
      model.erase_if(head, [](uint32_t) { return true; });
      ++done["list"];
    } else if (!model.lists[head].empty()) {
      const uint32_t o = model.lists[head][pick(static_cast<uint32_t>(model.lists[head].size()))];
      set(EAX, o);
      set(ECX, 0x0C0C0000u | step);
      call(head == LIST_B ? OBJECT_DELETE_B : head == LIST_C ? OBJECT_DELETE_C : OBJECT_DELETE_D);
      model.erase_if(head, [&](uint32_t x) { return x == o; });
      ++done["single"];
    }
    size_t listed = 0;
    for (uint32_t h : heads) {
      ASSERT_EQ(list_members(h), model.lists[h]) << "step " << step << " list " << std::hex << h;
      listed += model.lists[h].size();
      for (uint32_t o : model.lists[h]) ASSERT_EQ(mem_read16(o + 0x28), model.slot_of[o]) << "step " << step;
    }
    ASSERT_EQ(free_records() + listed, POOL_RECORDS) << "step " << step;
    for (uint32_t s = 0; s < 24; ++s) {
      ASSERT_EQ(mem_read32(PALETTE_SLOTS + 8 * s), model.slot_palette[s]) << "step " << step << " slot " << s;
      ASSERT_EQ(static_cast<int16_t>(mem_read16(PALETTE_SLOTS + 8 * s + 4)), model.slot_count[s])
          << "step " << step << " slot " << s;
    }
  }
  for (const char* kind : {"create", "tag", "mask", "list", "single"}) EXPECT_GT(done[kind], 10) << kind;
}

// ---- Processes -----------------------------------------------------------------

using engine::PROCESS_LIST_HEAD;
using engine::PROCESS_POOL_INIT;

TEST_F(PoolTest, RestartOfASleepingProcessRunsItAtTheNewAddress) {
  call(PROCESS_POOL_INIT);
  harness_stub(BODY, [] { EngineTest::sleep_from_stub(NEW_BODY + 0x80, 300); }, process_code(stub_regs({EAX})));
  std::vector<uint32_t> ebp_at_new;
  harness_stub(NEW_BODY, [&] {
    ebp_at_new.push_back(g_cpu.regs[EBP]);
    EngineTest::sleep_from_stub(NEW_BODY + 0x80, 1000);
  }, process_code(stub_regs({EAX})));
  harness_stub(NEW_BODY + 0x80, [] { ADD_FAILURE() << "the old sleep ended"; }, process_code());
  mem_write32(SCRIPT_REG, 0x00615C5Cu);  // a script address: all four bytes count
  const uint32_t p = create(BODY, 0x0042);
  pass();
  EXPECT_EQ(mem_read16(p + 6), 300u);
  mem_write32(p + 8, p + 0x40);  // something on its EBP stack
  set(EAX, p);
  set(EDX, NEW_BODY);
  call(PROCESS_RESTART);
  EXPECT_EQ(r(EDX), p + 0xAC);
  EXPECT_TRUE(ebp_at_new.empty());
  pass();
  EXPECT_EQ(ebp_at_new, std::vector<uint32_t>{p + 0xAC});
  EXPECT_EQ(active(), std::vector<uint32_t>{p});
  EXPECT_EQ(mem_read16(p + 4), 0x0042u);
  EXPECT_EQ(mem_read32(p + 0x14), 0x00615C5Cu);  // its engine registers kept
}

TEST_F(PoolTest, ProcessIdShorthands) {
  call(PROCESS_POOL_INIT);
  const uint32_t q = create(0x00500100u, 0x0101);
  const uint32_t twin1 = create(0x00500100u, 0x0303), twin2 = create(0x00500100u, 0x0303);

  // Present: nothing is made, CF = 0.
  set(ESI, PROCESS_LIST_HEAD);
  set(EAX, 0x0101);
  set(EDX, 0x00500200u);
  call(CREATE_PROCESS_IF_ABSENT);
  EXPECT_FALSE(cf());
  EXPECT_EQ(active().size(), 3u);
  EXPECT_EQ(r(EDX), 0x00500200u);
  // Absent: made after ESI with the id, CF = 1.
  set(EAX, 0x0202);
  call(CREATE_PROCESS_IF_ABSENT);
  EXPECT_TRUE(cf());
  const uint32_t made = r(EAX);
  EXPECT_EQ(active().front(), made);
  EXPECT_EQ(mem_read16(made + 4), 0x0202u);
  EXPECT_EQ(mem_read32(made + 0x1C), 0x00500200u);
  // The caller itself does not count.
  set(ESI, q);
  set(EAX, 0x0101);
  call(CREATE_PROCESS_IF_ABSENT);
  EXPECT_TRUE(cf());
  EXPECT_EQ(active().size(), 5u);
  // Found at a lower address than the caller (the twin of the higher twin):
  // present all the same, nothing is made.
  set(ESI, std::max(twin1, twin2));
  set(EAX, 0x0303);
  call(CREATE_PROCESS_IF_ABSENT);
  EXPECT_FALSE(cf());
  EXPECT_EQ(active().size(), 5u);

  set(ESI, PROCESS_LIST_HEAD);
  set(EAX, 0x0303);
  call(FIND_PROCESS_BY_ID);
  EXPECT_EQ(r(EAX), twin2);
  set(EAX, 0x0203);  // every bit of the id counts: 0202h is no match
  call(FIND_PROCESS_BY_ID);
  EXPECT_EQ(r(EAX), 0u);
  set(EAX, 0x0404);
  set(EBX, 0xB0B0);
  call(FIND_PROCESS_BY_ID_KEEP_EBX);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_TRUE(zf());
  EXPECT_EQ(r(EBX), 0xB0B0u);
  set(EAX, 0x0303);
  set(EBX, 0xB0B0);
  call(FIND_PROCESS_BY_ID_KEEP_EBX);
  EXPECT_EQ(r(EAX), twin2);
  EXPECT_FALSE(zf());
  EXPECT_EQ(r(EBX), 0xB0B0u);
  set(EAX, 0x0302);  // every bit of the id counts here too
  call(FIND_PROCESS_BY_ID_KEEP_EBX);
  EXPECT_EQ(r(EAX), 0u);

  // Unique: both twins go, one new one comes.
  set(EAX, 0x0303);
  set(EDX, 0x00500300u);
  call(CREATE_PROCESS_UNIQUE);
  const uint32_t unique = r(EAX);
  EXPECT_EQ(mem_read16(unique + 4), 0x0303u);
  std::vector<uint32_t> with_id;
  for (uint32_t a : active())
    if (mem_read16(a + 4) == 0x0303) with_id.push_back(a);
  EXPECT_EQ(with_id, std::vector<uint32_t>{unique});
  EXPECT_NE(unique, 0u);
  (void)twin1;

  set(EAX, 0x0101);
  call(KILL_PROCESSES_BY_ID);
  for (uint32_t a : active()) EXPECT_NE(mem_read16(a + 4), 0x0101u);
}

TEST_F(PoolTest, WaitWhileProcessExistsSleepsOneTickAtATime) {
  call(PROCESS_POOL_INIT);
  const uint32_t waited = create(0x00500100u, 0x0777);
  harness_stub(engine::PROCESS_SLEEP, [&] {
    sleeps.push_back({g_cpu.regs[EAX] & 0xFFFF, 0, 0});
    if (sleeps.size() == 3) mem_write16(waited + 4, 0x0778);  // it ends
  });
  set(ESI, PROCESS_LIST_HEAD);
  mem_write32(AUX_REG_58, 0x0777);
  run_ebp(WAIT_WHILE_PROCESS_EXISTS);
  EXPECT_EQ(sleeps.size(), 3u);
  for (const Sleep& s : sleeps) EXPECT_EQ(s.ticks, 1u);
  sleeps.clear();
  run_ebp(WAIT_WHILE_PROCESS_EXISTS);
  EXPECT_EQ(sleeps.size(), 1u);

  // Found at a lower address than the caller's own record, it counts all
  // the same; and only its own identifier does (0776h is another).
  mem_write16(waited + 4, 0x0777);
  const uint32_t other = create(0x00500100u, 0x0776);
  const uint32_t caller = create(0x00500100u, 0x0001);
  ASSERT_LT(waited, caller);
  harness_stub(engine::PROCESS_SLEEP, [&] {
    sleeps.push_back({g_cpu.regs[EAX] & 0xFFFF, 0, 0});
    if (sleeps.size() == 2) mem_write16(waited + 4, 0x0778);
    if (sleeps.size() == 5) mem_write16(other + 4, 0x0999);
  });
  sleeps.clear();
  set(ESI, caller);
  mem_write32(AUX_REG_58, 0x0777);
  run_ebp(WAIT_WHILE_PROCESS_EXISTS);
  EXPECT_EQ(sleeps.size(), 2u);
}

// The process 2005h is restarted at the body that blanks its two objects
// and then sleeps for ever, 64 ticks at a time.
TEST_F(PoolTest, Process2005BlankRestartEndsInTheEndlessSleep) {
  call(PROCESS_POOL_INIT);
  set(ESI, PROCESS_LIST_HEAD);
  std::vector<uint8_t> low(0x400);
  for (uint32_t a = 0; a < 0x400; ++a) low[a] = mem_read8(a);
  call(PROCESS_2005_BLANK_RESTART);  // none: nothing happens, low memory included
  for (uint32_t a = 0; a < 0x400; ++a) ASSERT_EQ(mem_read8(a), low[a]) << a;
  harness_stub(BODY, [] { EngineTest::sleep_from_stub(BODY + 0x40, 30); }, process_code(stub_regs({EAX})));
  const uint32_t p = create(BODY, 0x2005);
  pass();
  const uint32_t shown = create({image(1), palette(1), 1, 10, 10, 0});
  const uint32_t scripted = create({image(2), palette(1), 1, 10, 10, 0});
  mem_write32(p + 0x28, shown);
  mem_write32(p + 0x24, scripted);
  set(ESI, PROCESS_LIST_HEAD);
  call(PROCESS_2005_BLANK_RESTART);
  images_set.clear();
  for (int n = 0; n < 3; ++n) pass();
  EXPECT_EQ(images_set, (std::vector<std::pair<uint32_t, uint32_t>>{{shown, BLANK_IMAGE}}));
  EXPECT_EQ(mem_read32(scripted + 0x40), BLANK_IMAGE_LIST);
  EXPECT_EQ(mem_read16(p + 6), 62u);  // 64, two passes ago
  EXPECT_EQ(active(), std::vector<uint32_t>{p});

  // Only the identifier 2005h counts, and a match at a lower address than
  // the caller's own record is restarted like any other.
  const uint32_t other = create(0x00500100u, 0x2004);
  const uint32_t caller = create(0x00500100u, 0x0001);
  ASSERT_LT(p, caller);
  mem_write32(p + 0x1C, 0x00500200u);
  set(ESI, caller);
  call(PROCESS_2005_BLANK_RESTART);
  EXPECT_EQ(mem_read32(p + 0x1C), 0x00419246u);
  EXPECT_EQ(mem_read32(other + 0x1C), 0x00500100u);
}

// Every palette slot taken at a round's reset: the program ends instead of
// keeping the round palette's address as its slot number.
using PoolDeathTest = PoolTest;

TEST_F(PoolDeathTest, RoundPalettesWithEverySlotTakenIsFatal) {
  call(PROCESS_POOL_INIT);
  for (uint32_t s = 0; s < 24; ++s) {
    plant_palette(8 + static_cast<int>(s));
    harness_plant32(PALETTE_SLOTS + 8 * s, palette(8 + static_cast<int>(s)));
    harness_plant16(PALETTE_SLOTS + 8 * s + 4, 1);
    harness_plant8(PALETTE_SLOTS + 8 * s + 6, static_cast<uint8_t>(1 + 4 * s));
  }
  harness_plant16(0x0051001Au, 3);
  set(ESI, create(0x00500100u, 0x8001));
  EXPECT_EXIT(harness_call(RESET_ROUND_PALETTES), testing::ExitedWithCode(1), "trap at 00419CF5: no free palette slot");
}

TEST_F(PoolTest, DisplayAndRoundResets) {
  harness_plant8(0x0054447Eu, 1);
  harness_plant8(0x005563D0u, 1);
  harness_plant8(0x00544479u, 1);
  // The bytes after them: the finishing state, sound_off and the next display flag stay.
  for (uint32_t a : {0x0054447Fu, 0x0054447Au, 0x0054448Bu}) harness_plant8(a, 2);
  call(DISPLAY_INIT);
  EXPECT_EQ(calls, std::vector<std::string>{"reset_display_state"});
  EXPECT_EQ(mem_read8(0x0054447Eu) | mem_read8(0x005563D0u) | mem_read8(0x00544479u), 0u);
  EXPECT_EQ(mem_read8(0x0054448Au), 0xFFu);
  EXPECT_EQ(r(EAX), 0xFFFFFFFFu);  // the byte's source, left in EAX
  for (uint32_t a : {0x0054447Fu, 0x0054447Au, 0x0054448Bu}) EXPECT_EQ(mem_read8(a), 2u) << std::hex << a;
  EXPECT_EQ(mem_read32(0x00524D1Cu), 0x00524E68u);
  EXPECT_EQ(mem_read32(0x00524D20u), 0x00524E68u);

  for (uint32_t a = 0x0054A23Cu; a < 0x0054A250u; a += 4) harness_plant32(a, 0x77777777u);
  set(EAX, 0x1234);
  call(CLIP_WINDOW_RESET);
  EXPECT_EQ(r(EAX), 0x1234u);
  EXPECT_EQ(r(EDX), 0x1234u);
  const std::vector<uint32_t> windows = {0, 0x00C80140u, 0, 0x00C80140u, 0};
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(mem_read32(0x0054A23Cu + 4 * i), windows[i]);

  set(EAX, 0xFEDC0000u);
  call(FILL_TABLE_556374);
  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem_read32(0x00556374u + 4 * i), 0xFEDC0000u);
  EXPECT_EQ(mem_read32(0x00556398u), 0u);

  // Round reset: sound channels, display state, every other process whose id
  // has bit 15 clear; then the round palette's slot in AX.
  call(PROCESS_POOL_INIT);
  std::vector<uint32_t> records;
  for (uint16_t id : {0x0001, 0x8001, 0x2005}) records.push_back(create(0x00500100u, id));
  harness_plant16(0x0051001Au, 3);
  calls.clear();
  set(ESI, records[2]);
  call(RESET_ROUND_PALETTES);
  EXPECT_EQ(calls, (std::vector<std::string>{"sound_channels_clear", "reset_display_state"}));
  EXPECT_EQ(active(), (std::vector<uint32_t>{records[2], records[1]}));
  EXPECT_EQ(mem_read32(PALETTE_SLOTS + 8 * (r(EAX) & 0xFFFF)), 0x0051001Au);
  // kill_transient_processes alone: it leaves EAX = 0 and EBX = 8000h.
  create(0x00500100u, 0x0002);
  set(ESI, records[2]);
  set(EAX, 0x1234);
  call(0x00419D0Eu);
  EXPECT_EQ(active(), (std::vector<uint32_t>{records[2], records[1]}));
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_EQ(r(EBX), 0x8000u);

  // The fade starter: a 3002h process at the backdrop fade with script_reg
  // 800h, then the palette fades with the list 00509ADCh.
  calls.clear();
  set(ESI, PROCESS_LIST_HEAD);
  harness_plant32(SCRIPT_REG, 0x0054A250u);  // the caller's script_reg
  call(START_FADE_PROCESS_4275F2);
  EXPECT_EQ(calls, std::vector<std::string>{"fade 509ADC"});
  const uint32_t fade = active().front();
  EXPECT_EQ(mem_read16(fade + 4), 0x3002u);
  EXPECT_EQ(mem_read32(fade + 0x1C), 0x004275F2u);
  EXPECT_EQ(mem_read32(fade + 0x14), 0x800u);

  // Tag and id 3001h.
  create(0x00500100u, 0x3001);
  const uint32_t o = create({image(1), palette(1), 0x3001, 0, 0, 0});
  insert(o, LIST_D);
  set(ESI, PROCESS_LIST_HEAD);
  call(DELETE_TAG_3001);
  EXPECT_TRUE(list_members(LIST_D).empty());
  for (uint32_t a : active()) EXPECT_NE(mem_read16(a + 4), 0x3001u);
}

}  // namespace
}  // namespace objects
