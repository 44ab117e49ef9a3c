// The object pool and the display lists of unit 12: allocation, the display
// reset, ordered insertion, removal, sorting, the outside-window test and the
// floor shadow of object_add_linked.
#include "tests/translated/chosen_stop_run.h"
#include "tests/translated/display_fixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <tuple>

namespace display {
namespace {

using DisplayPoolTest = DisplayTest;

constexpr uint32_t RECORD = 76;
// 650 records of 76 bytes are 49400 bytes, or 0xC0F8, which is exactly OBJECT_POOL_END -
// OBJECT_POOL.
constexpr uint32_t POOL_COUNT = 650;

// The final OR makes each byte odd and so never 0: a byte that should have been cleared cannot
// pass by chance. For 0x0054A200 it gives 0x5A ^ 0x00 ^ 0xA2 = 0xF8, then 0xF9.
uint8_t pattern_byte(uint32_t address) { return static_cast<uint8_t>(0x5A ^ (address * 7) ^ (address >> 8)) | 1u; }

// Drains the pool one record at a time. The old contents show that the zeros found in each record
// come from the routines and not from a fresh machine.
TEST_F(DisplayPoolTest, AfterTheResetEveryRecordIsAllocatedInAddressOrderThenThePoolIsEmpty) {
  // Old contents everywhere in the pool, and a free list pointing elsewhere.
  for (uint32_t a = OBJECT_POOL; a < OBJECT_POOL_END; ++a) harness_plant8(a, pattern_byte(a));
  // If the reset left this head alone, the first allocation would hand out 0x00123456.
  harness_plant32(OBJECT_FREE_LIST, 0x00123456u);
  call(DISPLAY_RESET_BUFFERS_AND_POOL);

  for (uint32_t i = 0; i < POOL_COUNT; ++i) {
    set(ECX, 0x11110000u + i);
    set(EDI, 0x22220000u + i);
    // The zero flag is set beforehand, so finding it clear afterwards proves that the allocator
    // cleared it.
    set_eflags(0x202 | ZF);
    call(OBJECT_ALLOC);
    // The last one, i = 649, is at 0x0054A250 + 0xC0AC = 0x005562FC and ends exactly at
    // OBJECT_POOL_END.
    const uint32_t record = OBJECT_POOL + i * RECORD;
    ASSERT_EQ(r(EAX), record) << i;
    ASSERT_FALSE(zf()) << i;
    EXPECT_EQ(r(ECX), 0x11110000u + i);
    EXPECT_EQ(r(EDI), 0x22220000u + i);
    // This covers offset 0 too, where the record held its free-list link until it was taken.
    for (uint32_t k = 0; k < RECORD; k += 4) ASSERT_EQ(mem_read32(record + k), 0u) << i << " +" << k;
  }
  EXPECT_EQ(mem_read32(OBJECT_FREE_LIST), 0u);
  set(EAX, 0x77777777u);
  set(ECX, 0x33u);
  // An empty pool is reported by EAX = 0 with the zero flag set, and ECX still comes back
  // unchanged.
  call(OBJECT_ALLOC);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_TRUE(zf());
  EXPECT_EQ(r(ECX), 0x33u);

  // object_add_linked on the empty pool: no shadow, the owner unchanged.
  const uint32_t owner = object(1, 100, 150);
  // The owner's field for its linked shadow. The marker shows that a failed allocation does not
  // overwrite it with 0.
  harness_plant32(owner + 0x38, 0x0ABCDEF0u);
  set(EDI, owner);
  set(ECX, 1);
  call(OBJECT_ADD_LINKED);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_TRUE(zf());
  EXPECT_EQ(mem_read32(owner + 0x38), 0x0ABCDEF0u);
  // No palette was asked for: the routine gives up on the failed allocation before it would take a
  // slot, so none is lost.
  EXPECT_TRUE(palette_calls.empty());
  EXPECT_TRUE(list(LIST_A).empty());
}

// Builds a byte-by-byte picture of memory after the reset and compares all of it, so a write too
// many shows up just as a missing one does.
TEST_F(DisplayPoolTest, TheResetWritesExactlyItsSetAndSparesList10AndLayer8) {
  // Every byte of the display globals and the pool holds an old value.
  constexpr uint32_t FIRST = 0x0054A200u, END = 0x00556400u;
  // Variables the reset writes outside the main range. The bytes on either side of
  // SINGLE_BUFFER_FLAG are included to catch a store wider than one byte.
  const std::vector<uint32_t> scattered = {SINGLE_BUFFER_FLAG, DRAW_BUFFER_PTR, DRAW_BUFFER_PTR + 1,
                                           DRAW_BUFFER_PTR + 2, DRAW_BUFFER_PTR + 3, SHOWN_BUFFER_PTR,
                                           SHOWN_BUFFER_PTR + 1, SHOWN_BUFFER_PTR + 2, SHOWN_BUFFER_PTR + 3,
                                           ANIMATED_OBJECTS, ANIMATED_OBJECTS + 1, ANIMATED_OBJECTS + 2,
                                           ANIMATED_OBJECTS + 3, SINGLE_BUFFER_FLAG - 1, SINGLE_BUFFER_FLAG + 1};
  std::map<uint32_t, uint8_t> before;
  for (uint32_t a = FIRST; a < END; ++a) before[a] = pattern_byte(a);
  for (uint32_t a : scattered) before[a] = pattern_byte(a);
  for (const auto& [a, v] : before) harness_plant8(a, v);

  // The expected picture.
  std::map<uint32_t, uint8_t> want = before;
  // Splits a dword into bytes, lowest first, as the guest stores it.
  auto put32 = [&want](uint32_t a, uint32_t v) {
    for (uint32_t k = 0; k < 4; ++k) want[a + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  put32(CLIP_WINDOW, 0);
  // Right edge 320 in the low word and bottom edge 200 in the high word.
  put32(CLIP_WINDOW + 4, 0x00C80140u);
  put32(CLIP_WINDOW_SPARE, 0);
  put32(CLIP_WINDOW_SPARE + 4, 0x00C80140u);
  put32(LIST_A_CLIP_ORIGIN, 0);
  want[SINGLE_BUFFER_FLAG] = 0;
  // The two buffers are 0xFA00 = 64000 bytes apart, one 320 by 200 screen at a byte a pixel.
  put32(SHOWN_BUFFER_PTR, 0x00534868u);
  put32(DRAW_BUFFER_PTR, 0x00524E68u);
  put32(ANIMATED_OBJECTS, 0);
  put32(SCROLL_Y_POSITION, 0);
  // Layer 7 is the one layer whose position is cleared; the other positions must keep their old
  // bytes.
  put32(LAYER_POSITIONS + 4 * 7, 0);
  put32(SCROLL_Y_VELOCITY, 0);
  // Stops before layer 8, whose velocity at 0x00556370 keeps its old value.
  for (uint32_t layer = 0; layer < 8; ++layer) put32(LAYER_VELOCITIES + 4 * layer, 0);
  for (uint32_t n = 0; n < 14; ++n)
    if (n != 10) put32(LIST_HEADS + 4 * n, 0);
  // Each record changes in its first dword alone. The other 72 bytes keep the pattern, because a
  // record is cleared when it is allocated and not here.
  put32(OBJECT_FREE_LIST, OBJECT_POOL);
  for (uint32_t i = 0; i < POOL_COUNT; ++i)
    put32(OBJECT_POOL + i * RECORD, i + 1 < POOL_COUNT ? OBJECT_POOL + (i + 1) * RECORD : 0);

  set(EAX, 0xA1u);
  set(EBX, 0xB2u);
  set(ECX, 0xC3u);
  call(DISPLAY_RESET_BUFFERS_AND_POOL);
  EXPECT_EQ(r(EAX), 0xA1u);
  EXPECT_EQ(r(EBX), 0xB2u);
  EXPECT_EQ(r(ECX), 0xC3u);
  int wrong = 0;
  for (const auto& [a, v] : want) {
    // The count goes on for each wrong byte, but the && prints the first nine only, so a shifted
    // pool does not flood the log.
    if (mem_read8(a) != v && ++wrong < 10)
      ADD_FAILURE() << std::hex << "byte " << a << " is " << int(mem_read8(a)) << ", want " << int(v);
  }
  EXPECT_EQ(wrong, 0);
}

// ---- Insertion --------------------------------------------------------------------

struct InsertCase {
  const char* what;
  std::vector<std::pair<int32_t, int32_t>> present;  // (priority, y) in list order
  std::pair<int32_t, int32_t> added;
  size_t position;  // index of the new object afterwards
};

// Runs one table of positions through five entry points that differ in the list they use. The new
// object stops in front of the first node whose (priority, y) is not smaller than its own: (5, 7)
// passes (1, 0) and (5, 3), then stops before the first (5, 7), at index 2.
TEST_F(DisplayPoolTest, InsertPlacesByPriorityThenBeforeEqualY) {
  const std::vector<InsertCase> cases = {
      {"empty list", {}, {5, 10}, 0},
      {"equal priority, equal y: before it", {{5, 10}}, {5, 10}, 0},
      {"equal priority, smaller y: before it", {{5, 10}}, {5, 9}, 0},
      {"equal priority, greater y: after it", {{5, 10}}, {5, 11}, 1},
      {"after all smaller y of its priority", {{1, 0}, {5, 3}, {5, 7}, {5, 7}, {6, -50}}, {5, 7}, 2},
      {"behind lower priorities, before higher", {{1, 90}, {2, 90}, {9, -90}}, {3, 0}, 2},
      {"negative priorities", {{-300, 5}, {-2, 5}, {0, 5}}, {-3, 100}, 1},
      {"negative below everything", {{-1, -5}, {4, 0}}, {-0x10000, 0}, 0},
      {"at the end", {{1, 1}, {2, 2}}, {2, 3}, 2},
      {"negative y", {{0, -10}, {0, -2}}, {0, -5}, 1},
      {"signed priority: a negative one before a positive one", {{-5, 0}, {2, 0}}, {-1, 0}, 1},
      {"signed y: after a negative y, before a positive one", {{0, -1}, {0, 2}}, {0, 1}, 1},
  };
  struct Entry {
    uint32_t address;
    uint32_t cell;
  };
  // The selected variant has no list of its own and takes the one DISPLAY_LIST_SELECTOR points at,
  // here head 3.
  const std::vector<Entry> entries = {{DISPLAY_LIST_INSERT_A, LIST_A}, {DISPLAY_LIST_INSERT_B, LIST_B},
                                      {DISPLAY_LIST_INSERT_C, LIST_C}, {DISPLAY_LIST_INSERT_D, LIST_D},
                                      {DISPLAY_LIST_INSERT_SELECTED, LIST_HEADS + 4 * 3}};
  for (const Entry& entry : entries) {
    for (const InsertCase& c : cases) {
      SCOPED_TRACE(c.what);
      // All heads start at 0 so that the loop at the end can notice a store into a wrong list.
      for (uint32_t n = 0; n < 14; ++n) harness_plant32(LIST_HEADS + 4 * n, 0);
      std::vector<uint32_t> present;
      for (size_t i = 0; i < c.present.size(); ++i)
        present.push_back(object(static_cast<uint32_t>(i), 0, c.present[i].second, c.present[i].first));
      link(entry.cell, present);
      const uint32_t added = object(40, 0, c.added.second, c.added.first);
      // Insertion has to replace this. At the end of a list a kept old link would send list() to
      // 0xEEEEEEEE and not to the closing 0.
      harness_plant32(added, 0xEEEEEEEEu);  // its old link
      // The selector holds the address of the head cell, not its index.
      harness_plant32(DISPLAY_LIST_SELECTOR, LIST_HEADS + 4 * 3);
      set(EAX, added);
      set(EBX, 0xB0B0u);
      set(ECX, 0xC0C0u);
      set(ESI, 0x50505u);
      call(entry.address);
      std::vector<uint32_t> want = present;
      want.insert(want.begin() + static_cast<long>(c.position), added);
      EXPECT_EQ(list(entry.cell), want) << std::hex << entry.address;
      EXPECT_EQ(r(EAX), added);
      EXPECT_EQ(r(EBX), 0xB0B0u);
      EXPECT_EQ(r(ECX), 0xC0C0u);
      EXPECT_EQ(r(ESI), 0x50505u);
      for (uint32_t n = 0; n < 14; ++n)
        if (LIST_HEADS + 4 * n != entry.cell) {
          EXPECT_EQ(mem_read32(LIST_HEADS + 4 * n), 0u) << n;
        }
    }
  }
  // y is compared as a whole 16.16 dword: one unit smaller goes first.
  for (uint32_t n = 0; n < 14; ++n) harness_plant32(LIST_HEADS + 4 * n, 0);
  const uint32_t lower = object(0, 0, 10, 5);
  // y becomes 0x0009FFFF, one unit below the new object's 0x000A0000. The smaller y stays in
  // front, and the new object goes behind it.
  harness_plant32(lower + 0x14, (10u << 16) - 1);
  link(LIST_B, {lower});
  const uint32_t added = object(40, 0, 10, 5);
  set(EAX, added);
  call(DISPLAY_LIST_INSERT_B);
  EXPECT_EQ(list(LIST_B), (std::vector<uint32_t>{lower, added}));
}

// ---- Removal ----------------------------------------------------------------------

TEST_F(DisplayPoolTest, RemoveUnlinksAndPushesOnTheFreeList) {
  struct Entry {
    uint32_t address;
    uint32_t cell;
  };
  for (const Entry& entry : std::vector<Entry>{{DISPLAY_LIST_REMOVE_A, LIST_A},
                                               {DISPLAY_LIST_REMOVE_B, LIST_B},
                                               {DISPLAY_LIST_REMOVE_C, LIST_C},
                                               {DISPLAY_LIST_REMOVE_D, LIST_D}}) {
    // Victims 0, 1 and 2 cover the three kinds of unlinking: through the head cell, between two
    // nodes, and at the tail.
    for (size_t victim = 0; victim < 3; ++victim) {
      // Built and linked afresh for each victim, since the removal before has changed the links.
      const std::vector<uint32_t> objects = {object(0, 0, 0), object(1, 0, 0), object(2, 0, 0)};
      link(entry.cell, objects);
      // A marker for the old free-list head; it must end up as the link of the removed record.
      harness_plant32(OBJECT_FREE_LIST, 0x00700000u);
      set(EAX, objects[victim]);
      set(ECX, 0xC0FFEEu);
      call(entry.address);
      std::vector<uint32_t> want = objects;
      want.erase(want.begin() + static_cast<long>(victim));
      EXPECT_EQ(list(entry.cell), want) << std::hex << entry.address << " " << victim;
      // The record goes on the front: the head now names the victim, and the victim names the
      // former head, so the rest of the free list is not lost.
      EXPECT_EQ(mem_read32(OBJECT_FREE_LIST), objects[victim]);
      EXPECT_EQ(mem_read32(objects[victim]), 0x00700000u);
      EXPECT_EQ(r(ECX), 0xC0FFEEu);
    }
  }
}

// Pushing a record that was never unlinked would put it on two chains at once, so a miss has to
// leave the list, the record and the free list as they were.
TEST_F(DisplayPoolTest, RemovingAnObjectNotOnTheListChangesNothingAndIsLogged) {
  const std::vector<uint32_t> objects = {object(0, 0, 0), object(1, 0, 0)};
  link(LIST_B, objects);
  const uint32_t stranger = object(7, 0, 0);
  harness_plant32(stranger, 0x00654321u);
  harness_plant32(OBJECT_FREE_LIST, 0x00700000u);
  // Compared after the call, to show that the path for a missing object leaves the stack balanced.
  const uint32_t esp = r(ESP);
  set(EAX, stranger);
  set(ECX, 0xC0FFEEu);
  testing::internal::CaptureStderr();
  call(DISPLAY_LIST_REMOVE_B);
  const std::string log = testing::internal::GetCapturedStderr();
  // Object 7 is at 0x00620000 + 7 * 0x80 = 0x00620380, the address the message has to name.
  EXPECT_NE(log.find("00620380 is not on its list"), std::string::npos) << log;
  EXPECT_EQ(list(LIST_B), objects);
  EXPECT_EQ(mem_read32(stranger), 0x00654321u);
  EXPECT_EQ(mem_read32(OBJECT_FREE_LIST), 0x00700000u);
  EXPECT_EQ(r(ECX), 0xC0FFEEu);
  EXPECT_EQ(r(ESP), esp);
  // An empty list likewise; the walk ends at the head's 0 and reads no node
  // at address 0.
  harness_plant32(LIST_D, 0);
  // A walk that took 0 for a node would read this word as its link, find the stranger there and
  // free it.
  harness_plant32(0, stranger);
  set(EAX, stranger);
  // This message is captured just to keep it out of the test output; its text was checked above.
  testing::internal::CaptureStderr();
  call(DISPLAY_LIST_REMOVE_D);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(mem_read32(LIST_D), 0u);
  EXPECT_EQ(mem_read32(OBJECT_FREE_LIST), 0x00700000u);
}

// ---- Sorting ------------------------------------------------------------------------

using Key = std::pair<int32_t, int32_t>;  // priority, y (16.16)

// Objects with shuffled keys (repeats included) linked into `cell`.
std::vector<uint32_t> shuffled_list(uint32_t cell, uint32_t first, size_t count, std::mt19937& random) {
  std::vector<uint32_t> objects;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t o = object_at(first + static_cast<uint32_t>(i));
    // Five priorities and seven y values make 35 different keys, so a list of 40 must contain
    // equal ones and tests that their order is kept.
    const int32_t priority = static_cast<int32_t>(random() % 5) - 2;
    const int32_t y = static_cast<int32_t>(random() % 7) - 3;  // neighbours one 16.16 unit apart
    for (uint32_t k = 0; k < 76; k += 4) mem_write32(o + k, 0);
    // INT32_MIN + 1 stands in for the priority 2. A comparison by subtraction would overflow on
    // it: taking 1000 away wraps to a positive number, and the smallest key would sort as the
    // largest.
    mem_write32(o + 0x18, static_cast<uint32_t>(priority == 2 ? INT32_MIN + 1 : priority * 1000));
    mem_write32(o + 0x14, static_cast<uint32_t>(y));
    objects.push_back(o);
  }
  std::shuffle(objects.begin(), objects.end(), random);
  uint32_t prev = cell;
  for (uint32_t o : objects) {
    mem_write32(prev, o);
    prev = o;
  }
  mem_write32(prev, 0);
  return objects;
}

// Both parts are read as signed, and a pair compares its first member before its second, which
// gives the order priority, then y.
Key key_of(uint32_t o) {
  return {static_cast<int32_t>(mem_read32(o + 0x18)), static_cast<int32_t>(mem_read32(o + 0x14))};
}

// The host model: a stable sort by (priority, y), both signed.
std::vector<uint32_t> sorted(std::vector<uint32_t> objects) {
  // Stable, because objects with equal keys have to stay in the order they had on the list.
  std::stable_sort(objects.begin(), objects.end(), [](uint32_t a, uint32_t b) { return key_of(a) < key_of(b); });
  return objects;
}

// The result of each sort is compared with the host model as a list of addresses, so a lost,
// doubled or misplaced node fails as well as a wrong key order.
TEST_F(DisplayPoolTest, ShuffledListsBCAndDEndSortedAndOneObjectIsLeftAlone) {
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    // The object numbers start at 0, 100, 200 and 300, so no record is on two lists. List C grows
    // from 2 to 21 objects over the rounds.
    const std::vector<uint32_t> b = shuffled_list(LIST_B, 0, 25, random);
    const std::vector<uint32_t> c = shuffled_list(LIST_C, 100, 2 + round, random);
    const std::vector<uint32_t> d = shuffled_list(LIST_D, 200, 40, random);
    // A list at head 5, which the routine does not serve; it must keep its shuffled order.
    const std::vector<uint32_t> untouched = shuffled_list(LIST_HEADS + 4 * 5, 300, 10, random);
    // Repeated passes over up to 40 objects take many steps, hence ten times the usual budget.
    call(DISPLAY_LISTS_SORT, 2000000);
    EXPECT_EQ(list(LIST_B), sorted(b)) << round;
    EXPECT_EQ(list(LIST_C), sorted(c)) << round;
    EXPECT_EQ(list(LIST_D), sorted(d)) << round;
    EXPECT_EQ(list(LIST_HEADS + 4 * 5), untouched);
  }
  // One object in each list: nothing moves and the exchange flag stays 0.
  const std::vector<uint32_t> b = shuffled_list(LIST_B, 0, 1, random);
  const std::vector<uint32_t> c = shuffled_list(LIST_C, 1, 1, random);
  const std::vector<uint32_t> d = shuffled_list(LIST_D, 2, 1, random);
  harness_plant32(ENGINE_TEMP_44, 0x00C80099u);  // the scroll y word of the last frame above it
  call(DISPLAY_LISTS_SORT);
  // The whole dword is compared, so the old high word 0x00C8 has to go too and not just the low
  // byte or word.
  EXPECT_EQ(mem_read32(ENGINE_TEMP_44), 0u);
  EXPECT_EQ(list(LIST_B), b);
  EXPECT_EQ(list(LIST_C), c);
  EXPECT_EQ(list(LIST_D), d);
  // Records of the pool on both sides of 00550000h change places whole.
  const uint32_t below = 0x0054FFC4u, above = 0x00550010u;
  // The two addresses differ in their high words, 0x0054 and 0x0055. An exchange that carried over
  // the low 16 bits alone would link to a wrong address. Priorities 2 and 1 force the exchange.
  harness_plant32(above + 0x18, 2);
  harness_plant32(below + 0x18, 1);
  link(LIST_B, {above, below});
  call(DISPLAY_LISTS_SORT);
  EXPECT_EQ(list(LIST_B), (std::vector<uint32_t>{below, above}));
}

// ---- Stops inside the long loops --------------------------------------------------

// The pool rebuild and the sorts go round through the unit's loop, which
// tests the stop flag at each pass. The resume points below are the unit's own.
constexpr uint32_t POOL_LINK_PASS = 0x00411202u;  // one record a pass
// SORT_PASS is where one pass over a list begins, and SORT_PASS_NODE comes round once for each
// object in that pass.
constexpr uint32_t SORT_PASS = 0x00411120u, SORT_PASS_NODE = 0x00411121u;
// Both tables are indexed in the order the lists are sorted: B, C, D. The start is where a list's
// pass is called, the return where that call comes back to.
constexpr uint32_t SORT_LIST_STARTS[] = {DISPLAY_LISTS_SORT, 0x00411113u, 0x00411115u};
constexpr uint32_t SORT_LIST_RETURNS[] = {0x00411112u, 0x00411114u, 0x00411116u};

// The machine at one test of the stop flag: the registers and the words the
// routine works on.
struct Moment {
  // Equality compares the registers and the words together, so a resumed run has to match in both.
  std::array<uint32_t, 8> regs;
  std::vector<uint32_t> words;
  bool operator==(const Moment&) const = default;
};
// GoogleTest finds this by its name and prints both parts when two moments differ, in place of raw
// bytes.
void PrintTo(const Moment& m, std::ostream* out) {
  *out << "registers " << testing::PrintToString(m.regs) << ", words " << testing::PrintToString(m.words);
}

// Calls `routine` once without a stop, noting the machine at each pass of
// the unit's loop, and then once with the stop chosen at each pass in turn,
// each on the machine `prepare` makes. A stop hands the run back at
// comes_back[k] (the sentinel for the pass that hands the return address out
// of the unit) with the machine of that pass, the run comes back there with
// those registers, and it ends as the run without stops.
void expect_each_stop_comes_back(uint32_t routine, const std::function<void()>& prepare,
                                 const std::function<std::vector<uint32_t>()>& words,
                                 const std::vector<uint32_t>& comes_back) {
  // One entry for each pass of the run without stops. These are the states the stopped runs are
  // measured against.
  std::vector<Moment> moments;
  prepare();
  stop_seam_on_check(
      [&moments, &words](uint64_t) {
        moments.push_back({harness_regs(), words()});
        // Returning false lets the run go on, so this first run only observes.
        return false;
      },
      StopKind::UNIT_PASS);
  ASSERT_TRUE(harness_call(routine, 2000000));
  // Has to end the function on a mismatch, because the loop below uses the same index in both
  // vectors.
  ASSERT_EQ(moments.size(), comes_back.size());
  const Moment done{harness_regs(), words()};

  for (uint64_t k = 0; k < comes_back.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "stop at pass " << k);
    // The run before has changed registers and memory; without a new start the recorded moments
    // would not apply.
    prepare();
    // This run is not started by harness_call, so the return address is pushed by hand. Reaching
    // the sentinel then means that the routine has returned.
    guest_push32(HARNESS_SENTINEL_EIP);
    stop_seam_choose(k, StopKind::UNIT_PASS);
    const uint32_t at = run_to_chosen_stop(routine, HARNESS_SENTINEL_EIP, 2000000);
    ASSERT_TRUE(stop_seam_stopped());
    EXPECT_EQ(at, comes_back[k]);
    // Compared at the stop, before the run goes on: the stop itself may not change a register or
    // one of the watched words.
    EXPECT_EQ((Moment{harness_regs(), words()}), moments[k]);
    ASSERT_TRUE(harness_run(at, HARNESS_SENTINEL_EIP, 2000000));
    g_cpu.stop_flag.store(0, std::memory_order_relaxed);  // as the loop's next step would
    // A stop at the last pass finds the routine already returned to the sentinel, so nothing
    // inside the unit is left to resume.
    EXPECT_EQ(stop_seam_resumed(), at != HARNESS_SENTINEL_EIP);
    if (at != HARNESS_SENTINEL_EIP) {
      EXPECT_EQ(stop_seam_resumed_at(), at);
      EXPECT_EQ(stop_seam_regs_at_resume(), moments[k].regs);
    }
    // The pass that took the stop tests the flag again when the run comes back.
    EXPECT_EQ(stop_seam_checks(), comes_back.size() + (at != HARNESS_SENTINEL_EIP ? 1 : 0));
    EXPECT_EQ((Moment{harness_regs(), words()}), done);
    // Ends at the first stop that fails; otherwise one fault would be reported again for hundreds
    // of passes.
    if (::testing::Test::HasFailure()) return;
  }
}

TEST_F(DisplayPoolTest, AStopAtEachPassOfThePoolRebuildComesBackWhereItStopped) {
  // The entry, one pass for each record linked after the first, the return.
  std::vector<uint32_t> comes_back = {DISPLAY_RESET_BUFFERS_AND_POOL};
  // With the entry and the return this makes 1 + 648 + 1 = 650 passes, and the routine is run once
  // more for each of them.
  comes_back.insert(comes_back.end(), POOL_COUNT - 2, POOL_LINK_PASS);
  comes_back.push_back(HARNESS_SENTINEL_EIP);
  expect_each_stop_comes_back(
      DISPLAY_RESET_BUFFERS_AND_POOL,
      [] {
        // Old links of all ones, so a link the stopped run failed to write differs from both a
        // record address and the closing 0.
        for (uint32_t a = OBJECT_POOL; a < OBJECT_POOL_END; a += 4) mem_write32(a, 0xFFFFFFFFu);
        mem_write32(OBJECT_FREE_LIST, 0x00123456u);
        // The moments contain all registers, so each run has to begin with the same ones. ESP is
        // left alone because it belongs to the harness's stack.
        for (int reg = EAX; reg <= EDI; ++reg)
          if (reg != ESP) g_cpu.regs[reg] = harness_start_reg(reg);
      },
      [] {
        std::vector<uint32_t> words = {mem_read32(OBJECT_FREE_LIST)};
        // The link of each record, 651 words with the free-list head: enough to show how far the
        // rebuild had come at each stop.
        for (uint32_t i = 0; i < POOL_COUNT; ++i) words.push_back(mem_read32(OBJECT_POOL + i * RECORD));
        return words;
      },
      comes_back);
  // The links of every run, the stopped ones included.
  EXPECT_EQ(mem_read32(OBJECT_FREE_LIST), OBJECT_POOL);
  for (uint32_t i = 0; i < POOL_COUNT; ++i)
    ASSERT_EQ(mem_read32(OBJECT_POOL + i * RECORD), i + 1 < POOL_COUNT ? OBJECT_POOL + (i + 1) * RECORD : 0u) << i;
}

TEST_F(DisplayPoolTest, AStopAtEachPassOfTheSortsComesBackWhereItStopped) {
  std::mt19937 random(5);
  const std::vector<uint32_t> lists[] = {shuffled_list(LIST_B, 0, 5, random), shuffled_list(LIST_C, 100, 3, random),
                                         shuffled_list(LIST_D, 200, 6, random)};
  const uint32_t cells[] = {LIST_B, LIST_C, LIST_D};
  // A list already in order would be done after one pass without an exchange, and the passes that
  // repeat would go untested.
  for (const std::vector<uint32_t>& objects : lists) ASSERT_NE(objects, sorted(objects)) << "each list has to move";
  // Where each pass of the unit's loop begins. A sort pass over n objects:
  // its call, one pass for each object, its return. A list is passed over
  // again while a pass exchanged two objects (a stable exchange sort by
  // priority, then y); only list B's first pass begins with a pass of the loop.
  std::vector<uint32_t> comes_back;
  // Replays the exchange sort on the keys alone to predict how many passes each list takes. The
  // passes depend on the shuffle, so they are worked out here and not written down as numbers.
  for (int i = 0; i < 3; ++i) {
    std::vector<Key> keys;
    for (uint32_t o : lists[i]) keys.push_back(key_of(o));
    // Ends with a pass that exchanges nothing, so even a sorted list costs one pass.
    for (bool exchanged = true, first = true; exchanged; first = false) {
      exchanged = false;
      for (size_t n = 1; n < keys.size(); ++n) {
        // Strictly smaller: equal keys are not exchanged. That keeps the sort stable and lets the
        // repetition end.
        if (keys[n] < keys[n - 1]) {
          std::swap(keys[n], keys[n - 1]);
          exchanged = true;
        }
      }
      // Three objects sorted in two passes add 2 * (1 + 1 + 3 + 1) = 12 entries for list B, but 11
      // for C or D, whose first call does not go through the loop.
      if (i == 0 || !first) comes_back.push_back(SORT_LIST_STARTS[i]);
      comes_back.push_back(SORT_PASS);
      comes_back.insert(comes_back.end(), lists[i].size(), SORT_PASS_NODE);
      comes_back.push_back(SORT_LIST_RETURNS[i]);
    }
  }
  comes_back.push_back(HARNESS_SENTINEL_EIP);
  expect_each_stop_comes_back(
      DISPLAY_LISTS_SORT,
      [&lists, &cells] {
        // Sorting changes links and not keys, so linking the objects again in their shuffled order
        // restores the start.
        for (int i = 0; i < 3; ++i) link(cells[i], lists[i]);
        harness_plant32(ENGINE_TEMP_44, 0x99u);
        for (int reg = EAX; reg <= EDI; ++reg)
          if (reg != ESP) g_cpu.regs[reg] = harness_start_reg(reg);
      },
      [&lists, &cells] {
        std::vector<uint32_t> words = {mem_read32(ENGINE_TEMP_44)};
        for (int i = 0; i < 3; ++i) {
          words.push_back(mem_read32(cells[i]));
          // The links are read in the fixed order of the shuffled list, not by walking it, so a
          // word stands for the same object at each moment even while nodes are being exchanged.
          for (uint32_t o : lists[i]) words.push_back(mem_read32(o));
        }
        return words;
      },
      comes_back);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list(cells[i]), sorted(lists[i])) << i;
}

// ---- Outside the window -------------------------------------------------------------

TEST_F(DisplayPoolTest, OutsideWindowUsesThePlayingLayersScrollAndSigned16BitEdges) {
  struct Case {
    const char* what;
    int16_t x, y;
    uint16_t width, height;
    bool outside;
  };
  // Window 10..300 x 20..180; scroll (1000, -40); width 30, height 25.
  const int16_t sx = 1000, sy = -40;
  // The scroll is subtracted first: X = 1299 is 299 on the screen and inside, 1300 is 300 and
  // outside. On the left, X = 980 is -20, and -20 + 30 = 10 only touches the edge, which counts as
  // outside. Sizes of 300 and 260 catch a width or height cut to one byte.
  const std::vector<Case> cases = {
      {"inside", 1100, 60, 30, 25, false},
      {"X = right - 1: inside", sx + 299, 60, 30, 25, false},
      {"X = right: outside", sx + 300, 60, 30, 25, true},
      {"X + width = left: outside", sx + 10 - 30, 60, 30, 25, true},
      {"X + width = left + 1: inside", sx + 10 - 29, 60, 30, 25, false},
      {"Y = bottom - 1: inside", 1100, sy + 179, 30, 25, false},
      {"Y = bottom: outside", 1100, sy + 180, 30, 25, true},
      {"Y + height = top: outside", 1100, sy + 20 - 25, 30, 25, true},
      {"Y + height = top + 1: inside", 1100, sy + 20 - 24, 30, 25, false},
      {"far left, negative X", -30000, 60, 30, 25, true},
      {"far left after the scroll", static_cast<int16_t>(-31000), 60, 30, 25, true},
      {"far right", 32000, 60, 30, 25, true},
      {"300 wide, X + width = left + 1: inside", sx + 10 - 299, 60, 300, 25, false},
      {"260 high, Y + height = top + 1: inside", 1100, sy + 20 - 259, 30, 260, false},
      {"far above: Y + height negative", 1100, sy - 100, 30, 25, true},
      {"120 high, Y + height = 270: inside", 1100, sy + 150, 30, 120, false},
  };
  harness_plant16(CLIP_WINDOW, 10);
  harness_plant16(CLIP_WINDOW + 2, 20);
  harness_plant16(CLIP_WINDOW + 4, 300);
  harness_plant16(CLIP_WINDOW + 6, 180);
  // The position is 16.16 fixed point, so its whole part is the word at offset 2. Layer 7 is the
  // layer whose scroll counts here.
  harness_plant16(LAYER_POSITIONS + 4 * 7 + 2, static_cast<uint16_t>(sx));
  harness_plant16(SCROLL_Y_POSITION + 2, static_cast<uint16_t>(sy));
  for (const Case& c : cases) {
    const uint32_t o = object(3, c.x, c.y, 0, c.width, c.height, 0x4000);
    set(EDI, o);
    set(EAX, 0xA);
    set(ECX, 0xC);
    set(EBX, 0xB);
    set(EDX, 0xFFFFFFFFu);
    call(OBJECT_OUTSIDE_WINDOW);
    // EDX was set to FFFFFFFF before the call, so the comparison with 0 or 1 also shows that the
    // full register was written.
    EXPECT_EQ(r(EDX), c.outside ? 1u : 0u) << c.what;
    // The zero flag agrees with EDX: set for inside, clear for outside, so a caller can branch on
    // it without a test of its own.
    EXPECT_EQ(zf(), !c.outside) << c.what;
    EXPECT_EQ(r(EAX), 0xAu);
    EXPECT_EQ(r(EBX), 0xBu);
    EXPECT_EQ(r(ECX), 0xCu);
    EXPECT_EQ(r(EDI), o);
  }
}

// ---- The floor shadow ---------------------------------------------------------------

TEST_F(DisplayPoolTest, ShadowYFollowsTheFormulaIn16BitsWithArithmeticShifts) {
  struct Case {
    int16_t floor, ground, anchor_y, y;
  };
  // With floor and ground 180, anchor 80 and y = 100, the result is 180 + 0 - 20 - 3 = 157. With y
  // = 250 the differences are -150 and -70, which shift down to -38 and -18, giving 180 - 38 + 18
  // - 3 = 157; a division that rounds towards zero would use -37 and -17.
  const std::vector<Case> cases = {
      {180, 180, 80, 100},    // standing on the floor: 3 above it
      {180, 180, 80, 60},     // risen 40: a quarter lower
      {180, 170, 80, 130},    // G - (A + Y) negative
      {180, 180, 80, 250},    // F - Y negative
      {-20, -35, -7, 11},     // negative floor, ground and anchor
      {100, 30000, 10, -30000},  // wraps in 16 bits
      {181, 183, 3, 177},     // shifts of odd negatives
      {0, -1, 0, 2},
  };
  for (const Case& c : cases) {
    // The tag at +0x34 chooses whose process supplies the ground line, so each case is run for
    // both players.
    for (uint16_t tag : {1, 2}) {
      // An owner 296 wide and 1107 high: the shadow's width and quarter height (276) pass a byte.
      const uint32_t owner = object(1, 50, c.y, 0, 296, 1107, 0x109F);
      harness_plant16(owner + 0x14, 0x1234);  // a fraction that stays in the owner only
      harness_plant32(owner + 0x08, 0xFFFE8000u);
      harness_plant16(owner + 0x34, tag);
      const uint32_t h = header(1, 40, 83, 5, c.anchor_y);
      harness_plant32(owner + 0x2C, h);
      // The high word is filled with junk, as the routine may use the low word of the floor line
      // only.
      harness_plant32(FLOOR_LINE, 0xABCD0000u | static_cast<uint16_t>(c.floor));
      const uint32_t process = 0x00640000u + tag * 0x100u;
      harness_plant32(tag == 1 ? P1_PROCESS : P2_PROCESS, process);
      harness_plant32(tag == 1 ? P2_PROCESS : P1_PROCESS, 0x00640800u);
      harness_plant16(process + 0x42, static_cast<uint16_t>(c.ground));
      // If the routine took the wrong process, this value would enter the formula and move the
      // shadow far away.
      harness_plant16(0x00640800u + 0x42, 0x7777);  // the other player's ground line
      const uint32_t shadow = object(2, 0, 0);
      harness_plant32(shadow + 0x14, 0x0000ABCDu);
      harness_plant32(shadow + 0x0C, 0x12345678u);
      set(EAX, shadow);
      set(EDI, owner);
      set(EBX, 0xBBu);
      set(ECX, 0x4321u);
      set(EDX, 0xDDu);
      call(LINKED_OBJECT_REFRESH);
      const int16_t a_plus_y = static_cast<int16_t>(c.anchor_y + c.y);
      // The difference is cut to 16 bits before the shift. For ground 30000 and A + Y = -29990 it
      // is 59990, which wraps to -5546 and shifts to -1387; a 32-bit shift would give 14997.
      const int16_t first = static_cast<int16_t>(static_cast<int16_t>(c.ground - a_plus_y) >> 2);
      const int16_t second = static_cast<int16_t>(static_cast<int16_t>(c.floor - c.y) >> 2);
      const int16_t want = static_cast<int16_t>(c.floor + first - second - 3);
      EXPECT_EQ(static_cast<int16_t>(mem_read16(shadow + 0x16)), want)
          << c.floor << " " << c.ground << " " << c.anchor_y << " " << c.y << " tag " << tag;
      // The owner's fraction is 0x1234, so this shows that the routine stores the whole part of y
      // by itself and does not copy the dword.
      EXPECT_EQ(mem_read16(shadow + 0x14), 0xABCDu);  // fraction untouched
      EXPECT_EQ(mem_read32(shadow + 0x0C), 0x12345678u);
      EXPECT_EQ(mem_read32(shadow + 0x08), 0xFFFE8000u);
      EXPECT_EQ(mem_read32(shadow + 0x10), 50u << 16);
      EXPECT_EQ(mem_read32(shadow + 0x20), mem_read32(owner + 0x20));
      EXPECT_EQ(mem_read32(shadow + 0x2C), h);
      EXPECT_EQ(mem_read16(shadow + 0x24), 296u);
      // 1107 / 4 rounded down.
      EXPECT_EQ(mem_read16(shadow + 0x26), 276u);
      // From the owner's 0x109F the low three bits are cleared and bit 5 is set; the rest is
      // carried over.
      EXPECT_EQ(mem_read16(shadow + 0x1C), 0x10B8u);
      // The word at +0x1E comes from CX as it was on entry.
      EXPECT_EQ(mem_read16(shadow + 0x1E), 0x4321u);
      EXPECT_EQ(r(EBX), 0xBBu);
      EXPECT_EQ(r(ECX), 0x4321u);
      EXPECT_EQ(r(EDX), 0xDDu);
      EXPECT_EQ(r(EAX), shadow);
    }
  }
}

TEST_F(DisplayPoolTest, AddLinkedMakesAShadowOnListAWithTheShadowPalette) {
  call(DISPLAY_RESET_BUFFERS_AND_POOL);
  // Placed on the list after the reset, which would have emptied list A. Its priority 0x50 is
  // above the owner's 0x40.
  const uint32_t other = object(5, 0, 0, 0x50);  // already on list A, drawn after the shadow
  link(LIST_A, {other});
  const uint32_t owner = object(1, 70, 100, 0x40, 40, 80);
  harness_plant32(owner + 0x2C, header(1, 40, 80, 20, 80));
  harness_plant16(owner + 0x34, 1);
  harness_plant32(P1_PROCESS, 0x00640000u);
  harness_plant16(0x00640042u, 180);
  harness_plant32(FLOOR_LINE, 180);
  palette_slot = 6;
  set(EDI, owner);
  set(ECX, 0xFFFF0002u);
  call(OBJECT_ADD_LINKED);
  // The first record of a pool just reset is the one at its start.
  const uint32_t shadow = OBJECT_POOL;
  EXPECT_EQ(r(EAX), shadow);
  EXPECT_FALSE(zf());
  EXPECT_EQ(palette_calls, std::vector<uint32_t>{SHADOW_PALETTE});
  // The slot number 6 from the palette stub is in the low word, under the fixed high word 0x0909;
  // the same value is stored at +0x28.
  EXPECT_EQ(r(EDX), 0x09090006u);
  EXPECT_EQ(mem_read32(shadow + 0x28), 0x09090006u);
  // The low word of ECX alone: the FFFF in the high word must not reach the record.
  EXPECT_EQ(mem_read16(shadow + 0x34), 2u);
  // Owner and shadow point at each other through the same offset, +0x38, so each can be found from
  // the other.
  EXPECT_EQ(mem_read32(shadow + 0x38), owner);
  EXPECT_EQ(mem_read32(owner + 0x38), shadow);
  // 180 - 80 / 4 - 3 = 157. The shadow is a quarter of 80 high, so its bottom is at 157 + 20 =
  // 177.
  EXPECT_EQ(mem_read16(shadow + 0x16), 157u);  // F - (F - Y) / 4 - 3: its bottom 3 above the floor
  EXPECT_EQ(list(LIST_A), (std::vector<uint32_t>{shadow, other}));
  EXPECT_EQ(mem_read32(OBJECT_FREE_LIST), OBJECT_POOL + RECORD);
}

using DisplayPoolDeathTest = DisplayPoolTest;

// The reset leaves records to allocate, so the palette is the step that fails. Unlike the empty
// pool, which returns 0, this ends the process with code 1; EXPECT_EXIT runs it in a child so that
// the test program goes on.
TEST_F(DisplayPoolDeathTest, AddLinkedWithEveryPaletteSlotTakenIsFatal) {
  call(DISPLAY_RESET_BUFFERS_AND_POOL);
  const uint32_t owner = object(1, 70, 100);
  harness_plant32(owner + 0x2C, header(1, 16, 16, 0, 0));
  palettes_full = true;
  set(EDI, owner);
  set(ECX, 1);
  EXPECT_EXIT(harness_call(OBJECT_ADD_LINKED), testing::ExitedWithCode(1), "trap at 00411053: no free palette slot");
}

TEST_F(DisplayPoolTest, SetVelocityFillsOneListAndDisplayListsStopClearsListsBCAndD) {
  std::map<uint32_t, std::vector<uint32_t>> lists;
  uint32_t n = 0;
  // Head 10 is added as a list that neither routine should touch.
  for (uint32_t cell : {LIST_A, LIST_B, LIST_C, LIST_D, LIST_HEADS + 4 * 10}) {
    std::vector<uint32_t> objects;
    for (int k = 0; k < 3; ++k) {
      // n is raised here, before the two velocities use it, so object 0 gets 0x11111 * 1. The
      // check below adds 1 to the object's number for the same reason.
      const uint32_t o = object(n++, 0, 0);
      harness_plant32(o + 0x08, 0x11111u * n);
      harness_plant32(o + 0x0C, 0x22222u * n);
      objects.push_back(o);
    }
    link(cell, objects);
    lists[cell] = objects;
  }
  set(EAX, 0xFFFE8000u);
  set(EBX, LIST_A);
  // EBX takes the address of the head cell and EAX the value stored in both velocity fields. EBX
  // comes back as 0, the link that ended the walk.
  call(DISPLAY_LIST_SET_VELOCITY);
  EXPECT_EQ(r(EBX), 0u);
  set(EAX, 0x1234u);
  // EAX holds a stray value here: the velocities must become 0 whatever the caller left in it.
  call(DISPLAY_LISTS_STOP);
  EXPECT_EQ(r(EAX), 0u);
  for (const auto& [cell, objects] : lists) {
    // List A must still have the velocity of the first call, and head 10 its starting values.
    const bool stopped = cell == LIST_B || cell == LIST_C || cell == LIST_D;
    for (uint32_t o : objects) {
      const uint32_t k = (o - OBJECTS) / 0x80u + 1;
      const uint32_t x = cell == LIST_A ? 0xFFFE8000u : stopped ? 0u : 0x11111u * k;
      const uint32_t y = cell == LIST_A ? 0xFFFE8000u : stopped ? 0u : 0x22222u * k;
      EXPECT_EQ(mem_read32(o + 0x08), x) << std::hex << cell;
      EXPECT_EQ(mem_read32(o + 0x0C), y) << std::hex << cell;
    }
    // Changing velocities must not disturb the links.
    EXPECT_EQ(list(cell), objects);
  }
}

}  // namespace
}  // namespace display
