// Special-move input detection of unit 19 (the matcher, the history loaders,
// the two starters, input stamps and button tests), and the entry sets of
// the sound, text and fighter-utility routines of units 17 to 19.
#include "tests/translated/entry_set.h"
#include "tests/translated/object_fixture.h"

#include "translated/units.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace objects {
namespace {

constexpr uint32_t INPUT_AGE = 0x0041A130u;
constexpr uint32_t STORE_INPUT_STAMP = 0x0041A148u;
constexpr uint32_t START_IF_GROUNDED = 0x0041A15Eu;
constexpr uint32_t START_SPECIAL_MOVE = 0x0041A170u;
constexpr uint32_t TEST_PLAYER_BUTTONS = 0x0041A1AAu;
constexpr uint32_t MATCH_INPUT_SEQUENCE = 0x0041A1CFu;
constexpr uint32_t LOAD_INPUT_HISTORY_B = 0x0041A2C9u;
constexpr uint32_t LOAD_INPUT_HISTORY_A = 0x0041A2DDu;

constexpr uint32_t PLAYER_SET_MOVE_TABLE_A = 0x0040B8EBu;
constexpr uint32_t OPPONENT_IS_AIRBORNE = 0x0040BAA8u;
constexpr uint32_t FIGHTER_IS_AIRBORNE = 0x0040BAC6u;
constexpr uint32_t PROCESS_EXIT = 0x0041D5D0u;

constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t DRIVER = 0x00690000u;  // the driver's data block
constexpr uint32_t CONTROLLER_MODE_FLAG = 0x00544482u;
constexpr uint32_t PLAYER1_OBJECT = 0x00524BCCu;
constexpr uint32_t P1_HISTORY_A = 0x00524C08u, P2_HISTORY_A = 0x00524C6Cu;
constexpr uint32_t P1_HISTORY_B = 0x00524BF0u, P2_HISTORY_B = 0x00524C54u;
constexpr uint32_t P1_20 = 0x00524BE8u, P1_24 = 0x00524BECu;

constexpr uint32_t MAIN = 0x00600400u;  // the fighter's main process; PROCESS is the watcher
constexpr uint32_t FIGHTER = 0x00640000u, OPPONENT = 0x00640100u;
constexpr uint32_t SEQ = 0x0069FFFAu;  // its lists cross a 64 KiB boundary
constexpr uint32_t PAIR = 0x006A0100u;
constexpr uint32_t MOVE = 0x00401234u;

class SpecialMoveTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    harness_plant32(INPUT_DRIVER_IMAGE, DRIVER);
    plant_image(1, 10, 20, 0, 0, 0);
    for (uint32_t o : {FIGHTER, OPPONENT}) {
      harness_plant32(o + 0x2C, image(1));
      harness_plant32(o + 0x24, 0x0014000Au);
    }
    harness_plant32(PLAYER1_OBJECT, FIGHTER);
    harness_plant32(PROCESS + 0x50, MAIN);
    harness_plant32(MAIN + 0x2C, OPPONENT);
    set(EDI, FIGHTER);
  }
  static void place(uint32_t object, int32_t x) { harness_plant32(object + 0x10, static_cast<uint32_t>(x) << 16); }
  static void set_count(uint32_t count) { harness_plant32(DRIVER + 0x18, count); }

  // A MoveSequence: window, the list used left of the opponent, the other.
  static void plant_sequence(uint8_t window, const std::array<uint8_t, 6>& left, const std::array<uint8_t, 6>& other,
                             uint32_t at = SEQ) {
    harness_plant8(at, window);
    for (uint32_t i = 0; i < 6; ++i) {
      harness_plant8(at + 1 + i, left[i]);
      harness_plant8(at + 7 + i, other[i]);
    }
  }
  // Player 1's history, newest first: stamp << 16 | code.
  static void plant_history(uint32_t block, const std::array<uint32_t, 6>& entries) {
    for (uint32_t i = 0; i < 6; ++i) harness_plant32(block + 4 * i, entries[i]);
  }

  bool match(uint32_t at = SEQ) {
    harness_plant32(AUX_REG_5C, at);
    harness_plant32(SCRIPT_REG, 0x0050ABCDu);  // the caller's script pointer: the window replaces it whole
    set(ESI, PROCESS);
    set(EDI, FIGHTER);
    call(MATCH_INPUT_SEQUENCE);
    EXPECT_EQ(r(ESI), PROCESS);
    EXPECT_EQ(r(EDI), FIGHTER);
    return cf();
  }
};

// The age test is taken from entry n-1 for n codes (entry 4 for six): a
// count that makes that entry exactly `window` old matches, one more does
// not. Every entry has another age, so another reference would show.
TEST_F(SpecialMoveTest, ReferenceEntryAndWindow) {
  place(FIGHTER, 100);
  place(OPPONENT, 200);
  const std::array<uint8_t, 6> codes = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16};
  std::array<uint32_t, 6> history{};
  for (uint32_t i = 0; i < 6; ++i) history[i] = (0x3000u - 10 * i) << 16 | 0x4500u | codes[i];
  plant_history(P1_HISTORY_A, history);
  for (uint8_t window : {0, 5, 40}) {
    for (int n = 1; n <= 6; ++n) {
      SCOPED_TRACE(std::to_string(n) + " codes, window " + std::to_string(window));
      std::array<uint8_t, 6> list{};
      for (int i = 0; i < n; ++i) list[i] = codes[i];
      plant_sequence(window, list, {0x11, 0, 0, 0, 0, 0});
      const uint32_t stamp = history[n == 6 ? 4 : n - 1] >> 16;
      set_count(stamp + window);
      EXPECT_TRUE(match());
      EXPECT_EQ(r(EAX), stamp);
      EXPECT_EQ(r(EDX), window);
      EXPECT_EQ(mem_read32(SCRIPT_REG), window);
      EXPECT_EQ(mem_read32(AUX_REG_58), stamp + window);
      EXPECT_EQ(mem_read32(TEMP_40), history[2]);
      EXPECT_EQ(mem_read32(TEMP_44), history[4]);
      EXPECT_EQ(mem_read32(TEMP_48), history[5]);
      set_count(stamp + window + 1);
      EXPECT_FALSE(match());
    }
  }
}

// Equal anchor x takes the second list; a first code of 0 is compared; only
// the low byte of an entry counts.
TEST_F(SpecialMoveTest, SideFirstCodeAndLowByte) {
  plant_history(P1_HISTORY_A, {0x01000203u, 0x01000004u, 0, 0, 0, 0});
  set_count(0x0100);
  plant_sequence(9, {0x03, 0x04, 0, 0, 0, 0}, {0x04, 0, 0, 0, 0, 0});
  place(FIGHTER, 100);
  place(OPPONENT, 101);
  EXPECT_TRUE(match()) << "left of the opponent: the first list";
  place(OPPONENT, 100);
  EXPECT_FALSE(match()) << "equal x: the second list";
  plant_sequence(9, {0x04, 0, 0, 0, 0, 0}, {0x03, 0x04, 0, 0, 0, 0});
  EXPECT_TRUE(match());
  // A first code of 0 matches a cleared history and nothing else.
  plant_sequence(9, {0, 0, 0, 0, 0, 0}, {0, 0x07, 0, 0, 0, 0});
  place(OPPONENT, 200);
  plant_history(P1_HISTORY_A, {0x01000000u, 0, 0, 0, 0, 0});
  EXPECT_TRUE(match());
  plant_history(P1_HISTORY_A, {0x01000100u, 0, 0, 0, 0, 0});
  EXPECT_TRUE(match()) << "bits 15-8 of the code do not count";
  plant_history(P1_HISTORY_A, {0x01000080u, 0, 0, 0, 0, 0});
  EXPECT_FALSE(match()) << "bit 7 of the code counts";
  plant_history(P1_HISTORY_A, {0x01000001u, 0, 0, 0, 0, 0});
  EXPECT_FALSE(match());
  // Player 2's history for any other object.
  plant_history(P1_HISTORY_A, {0x01000009u, 0, 0, 0, 0, 0});
  plant_history(P2_HISTORY_A, {0x01000000u, 0, 0, 0, 0, 0});
  harness_plant32(PLAYER1_OBJECT, OPPONENT);
  EXPECT_TRUE(match());
}

// Where aux_reg_5c stops: past a mismatching code among the first five, on
// a mismatching sixth, on the sixth after a full match, past an ending 0.
TEST_F(SpecialMoveTest, SequencePositionAfterTheMatch) {
  place(FIGHTER, 100);
  place(OPPONENT, 200);
  set_count(0x20);
  plant_history(P1_HISTORY_A, {0x00200001u, 0x00200002u, 0x00200003u, 0x00200004u, 0x00200005u, 0x00200006u});
  struct Case {
    std::array<uint8_t, 6> list;
    bool matched;
    uint32_t position;
  };
  for (const Case& c : {Case{{1, 2, 3, 4, 5, 6}, true, SEQ + 6}, Case{{1, 2, 3, 4, 5, 9}, false, SEQ + 6},
                        Case{{1, 2, 9, 4, 5, 6}, false, SEQ + 4}, Case{{9, 2, 3, 4, 5, 6}, false, SEQ + 2},
                        Case{{1, 2, 3, 4, 9, 6}, false, SEQ + 6}, Case{{1, 2, 3, 0, 5, 6}, true, SEQ + 5},
                        Case{{1, 0, 3, 4, 5, 6}, true, SEQ + 3}}) {
    plant_sequence(0, c.list, {});
    EXPECT_EQ(match(), c.matched);
    EXPECT_EQ(mem_read32(AUX_REG_5C), c.position);
  }
  // The same on the second list, six further on.
  place(OPPONENT, 50);
  plant_sequence(0, {}, {1, 2, 3, 0, 5, 6});
  EXPECT_TRUE(match());
  EXPECT_EQ(mem_read32(AUX_REG_5C), SEQ + 11);
  // A window on the last byte of a 64 KiB block.
  constexpr uint32_t AT = 0x006AFFFFu;
  place(OPPONENT, 200);
  plant_sequence(0, {1, 2, 3, 4, 5, 6}, {}, AT);
  EXPECT_TRUE(match(AT));
  EXPECT_EQ(mem_read32(AUX_REG_5C), AT + 6);
}

// Stamps keep 16 bits: past FFFFh requests nothing matches any more.
TEST_F(SpecialMoveTest, CountPastFFFF) {
  place(FIGHTER, 100);
  place(OPPONENT, 200);
  plant_sequence(0xFF, {0x21, 0, 0, 0, 0, 0}, {});
  plant_history(P1_HISTORY_A, {0xFFFE0021u, 0, 0, 0, 0, 0});
  set_count(0xFFFF);
  EXPECT_TRUE(match());
  plant_history(P1_HISTORY_A, {0x00050021u, 0, 0, 0, 0, 0});  // stamped at 10005h
  set_count(0x10005);
  EXPECT_FALSE(match());
  set_count(0x5);
  EXPECT_TRUE(match()) << "after the count is set back";
}

// The loaders: entries 0, 1, 3 in EAX, EBX, ECX and 2, 4, 5 in the scratch
// dwords, from the block of EDI's player.
TEST_F(SpecialMoveTest, HistoryLoaders) {
  for (uint32_t i = 0; i < 6; ++i) {
    harness_plant32(P1_HISTORY_A + 4 * i, 0xA1000000u + i);
    harness_plant32(P2_HISTORY_A + 4 * i, 0xA2000000u + i);
    harness_plant32(P1_HISTORY_B + 4 * i, 0xB1000000u + i);
    harness_plant32(P2_HISTORY_B + 4 * i, 0xB2000000u + i);
  }
  struct Case {
    uint32_t routine, object, base;
  };
  for (const Case& c : {Case{LOAD_INPUT_HISTORY_A, FIGHTER, 0xA1000000u}, Case{LOAD_INPUT_HISTORY_A, OPPONENT, 0xA2000000u},
                        Case{LOAD_INPUT_HISTORY_B, FIGHTER, 0xB1000000u}, Case{LOAD_INPUT_HISTORY_B, OPPONENT, 0xB2000000u}}) {
    set(EDI, c.object);
    call(c.routine);
    EXPECT_EQ(r(EAX), c.base + 0);
    EXPECT_EQ(r(EBX), c.base + 1);
    EXPECT_EQ(mem_read32(TEMP_40), c.base + 2);
    EXPECT_EQ(r(EDX), c.base + 2);
    EXPECT_EQ(r(ECX), c.base + 3);
    EXPECT_EQ(mem_read32(TEMP_44), c.base + 4);
    EXPECT_EQ(mem_read32(TEMP_48), c.base + 5);
  }
}

// Stamps by the object's tag: 1 for player 1, any other for player 2.
TEST_F(SpecialMoveTest, InputStamps) {
  set_count(0x00012345u);
  for (auto [tag, slot] : {std::pair{1u, 0u}, {2u, 4u}, {0x101u, 4u}}) {
    SCOPED_TRACE(tag);
    harness_plant16(FIGHTER + 0x34, static_cast<uint16_t>(tag));
    harness_plant32(PAIR, 0);
    harness_plant32(PAIR + 4, 0);
    set(EAX, PAIR);
    call(STORE_INPUT_STAMP);
    EXPECT_EQ(mem_read32(PAIR + slot), 0x00012345u);
    EXPECT_EQ(mem_read32(PAIR + 4 - slot), 0u);
    EXPECT_EQ(r(EAX), PAIR + slot);
    EXPECT_EQ(r(EBX), 0x00012345u);
    harness_plant32(PAIR + slot, 0x00012350u);
    set(EDX, PAIR);
    call(INPUT_AGE);
    EXPECT_EQ(r(EDX), PAIR + slot);
    EXPECT_EQ(r(EAX), 0x00012350u);
    EXPECT_EQ(r(EBX), 0xFFFFFFF5u);
    EXPECT_TRUE(cf()) << "the borrow of the subtraction";
  }
}

// Every button of AX held (its bit 0): CF = ZF = 1; player 2 reads the high word.
TEST_F(SpecialMoveTest, PlayerButtons) {
  struct Case {
    uint32_t object;
    uint32_t buttons;
    uint16_t mask;
    bool held;
  };
  for (const Case& c : {Case{FIGHTER, 0xFFFFFF9Fu, 0x60, true}, Case{FIGHTER, 0xFFFFFFBFu, 0x60, false},
                        Case{FIGHTER, 0xFF9FFFFFu, 0x60, false}, Case{OPPONENT, 0xFF9FFFFFu, 0x60, true},
                        Case{OPPONENT, 0xFFFFFF9Fu, 0x60, false}, Case{FIGHTER, 0u, 0x3E0, true},
                        // A button of the high byte, or bit 0, not held.
                        Case{FIGHTER, 0xFFFFFF9Fu, 0x160, false}, Case{FIGHTER, 0xFFFFFF9Fu, 0x61, false},
                        // Bit 0 held with the others.
                        Case{FIGHTER, 0xFFFFFF9Eu, 0x61, true}}) {
    harness_plant32(DRIVER + 0x10, c.buttons);
    set(EAX, 0xABCD0000u | c.mask);
    set(ECX, 0x0C0C0C0Cu);
    set(EDI, c.object);
    call(TEST_PLAYER_BUTTONS);
    EXPECT_EQ(cf(), c.held) << std::hex << c.buttons;
    EXPECT_EQ(zf(), c.held);
  }
}

// start_special_move and its guarded form end the watcher each time; the
// fighter's main process is restarted at the move only when nothing refuses.
class StartMoveTest : public SpecialMoveTest {
 protected:
  void SetUp() override {
    SpecialMoveTest::SetUp();
    harness_stub(PROCESS_EXIT, [this] {
      calls.push_back("exit");
      guest_push32(HARNESS_SENTINEL_EIP);
    });
    harness_stub(FIGHTER_IS_AIRBORNE, [this] {
      calls.push_back("airborne " + hex_text(r(ESI)));
      set_carry(fighter_airborne);
    });
    harness_stub(OPPONENT_IS_AIRBORNE, [this] {
      calls.push_back("opponent " + hex_text(r(ESI)));
      set(EDX, 0);
      set_carry(opponent_airborne);
    });
    harness_stub(PLAYER_SET_MOVE_TABLE_A, [this] { calls.push_back("table " + hex_text(r(EDI))); });
    harness_plant32(P1_20, 10);
    harness_plant32(P1_24, 3);
    harness_plant32(MAIN + 0x1C, 0x00409C44u);
  }
  // Enters by jump; true when the main process was restarted at MOVE.
  bool start(uint32_t entry) {
    set(ESI, PROCESS);
    set(EDI, FIGHTER);
    set(EDX, MOVE);
    const uint32_t esp = r(ESP);
    EXPECT_TRUE(harness_run(entry, HARNESS_SENTINEL_EIP));
    EXPECT_EQ(r(ESP), esp) << "the guest stack is balanced";
    EXPECT_EQ(calls.back(), "exit");
    return mem_read32(MAIN + 0x1C) == MOVE;
  }
  bool fighter_airborne = false, opponent_airborne = false;
};

TEST_F(StartMoveTest, RefusalsAndTheRestart) {
  EXPECT_TRUE(start(START_SPECIAL_MOVE));
  EXPECT_EQ(calls, (std::vector<std::string>{"airborne 600400", "table 640000", "exit"}));
  EXPECT_EQ(mem_read16(MAIN + 6), 1u);
  EXPECT_EQ(mem_read32(MAIN + 8), MAIN + 0xAC);
  for (uint16_t flags : {0x04, 0x08, 0x10, 0x1C}) {
    SCOPED_TRACE(flags);
    calls.clear();
    harness_plant32(MAIN + 0x1C, 0);
    harness_plant16(MAIN + 0x54, static_cast<uint16_t>(flags | 0x8023u));
    EXPECT_FALSE(start(START_SPECIAL_MOVE));
    EXPECT_EQ(calls, (std::vector<std::string>{"exit"}));
  }
  harness_plant16(MAIN + 0x54, 0x8023u);  // other bits do not refuse
  calls.clear();
  EXPECT_TRUE(start(START_SPECIAL_MOVE));
  harness_plant32(MAIN + 0x1C, 0);
  fighter_airborne = true;
  calls.clear();
  EXPECT_FALSE(start(START_SPECIAL_MOVE));
  EXPECT_EQ(calls, (std::vector<std::string>{"airborne 600400", "exit"}));
  fighter_airborne = false;
  harness_plant32(P1_24, 10);  // margin 0
  calls.clear();
  EXPECT_FALSE(start(START_SPECIAL_MOVE));
  EXPECT_EQ(calls, (std::vector<std::string>{"airborne 600400", "exit"}));
  harness_plant32(P1_20, 0x1000Au);  // margin 10000h: the whole dword counts
  calls.clear();
  EXPECT_TRUE(start(START_SPECIAL_MOVE));
}

TEST_F(StartMoveTest, GuardedForm) {
  harness_plant8(CONTROLLER_MODE_FLAG, 1);
  EXPECT_FALSE(start(START_IF_GROUNDED));
  EXPECT_EQ(calls, (std::vector<std::string>{"exit"}));
  harness_plant8(CONTROLLER_MODE_FLAG, 0);
  opponent_airborne = true;
  calls.clear();
  EXPECT_FALSE(start(START_IF_GROUNDED));
  EXPECT_EQ(calls, (std::vector<std::string>{"opponent 600000", "exit"}));
  opponent_airborne = false;
  calls.clear();
  EXPECT_TRUE(start(START_IF_GROUNDED)) << "EDX kept across the test";
  EXPECT_EQ(calls, (std::vector<std::string>{"opponent 600000", "airborne 600400", "table 640000", "exit"}));
}

// ---- Entry sets ---------------------------------------------------------------------

// Return points, loop heads and branch targets that the descriptions of
// these routines name.
const uint32_t kNamedUnit17[] = {0x004188BEu};
const uint32_t kNamedUnit18[] = {
    0x00418BC5u, 0x00418BD1u, 0x00418BD3u, 0x00418C07u, 0x00418C7Fu, 0x00418CE8u, 0x00418DD0u, 0x00418E6Du,
    0x00418E83u, 0x00418EADu, 0x00418EC9u, 0x00418EDEu, 0x00418F17u, 0x00418F62u, 0x00418F83u, 0x00418FA1u,
    0x00418FE0u, 0x00418FE6u, 0x00418FEDu, 0x00418FF7u, 0x00418FFCu, 0x00419005u, 0x00419015u, 0x00419029u,
    0x00419033u, 0x00419076u, 0x00419096u, 0x004190BDu, 0x004190C2u, 0x004190D0u, 0x004190E0u, 0x004190E5u,
    0x004190E7u, 0x004190F5u, 0x00419125u, 0x0041912Fu, 0x0041915Au, 0x00419167u, 0x00419169u, 0x0041919Bu,
    0x004191D4u, 0x004191E6u, 0x004191EBu, 0x00419202u, 0x00419265u, 0x00419274u, 0x00419287u, 0x0041928Cu,
    0x004192ADu, 0x004192DDu, 0x004192EBu, 0x004192F5u, 0x004192FFu, 0x0041930Eu, 0x0041931Cu, 0x00419A33u,
    0x00419A3Du, 0x00419A4Cu, 0x00419A57u, 0x00419A67u, 0x00419A6Eu, 0x00419A73u, 0x00419A85u, 0x00419A8Fu,
    0x00419A94u, 0x00419AA3u, 0x00419AAAu, 0x00419AFAu, 0x00419B05u, 0x00419B09u, 0x00419B46u, 0x00419B4Au,
    0x00419B5Cu, 0x00419B6Eu, 0x00419BD0u, 0x00419BD8u, 0x00419BDAu,
};

TEST(SoundTextInputEntriesTest, ListedAndNamedAddressesAreCasesOnce) {
  struct Unit {
    const char* unit;
    const char* path;
    std::set<std::string> built;
    size_t listed;
    std::vector<uint32_t> named;
  };
  const std::vector<Unit> units = {
      {"17", "translated/engine/unit_17_4177a4.cpp", {"6.118"}, 29, {std::begin(kNamedUnit17), std::end(kNamedUnit17)}},
      {"18", "translated/engine/unit_18_418ac0.cpp", {"6.113", "6.116", "6.117", "6.118"}, 42,
       {std::begin(kNamedUnit18), std::end(kNamedUnit18)}},
      {"19", "translated/engine/unit_19_419e30.cpp", {"6.123"}, 8, {}},
  };
  for (const Unit& u : units) {
    const std::string source = unit_source(u.path);
    ASSERT_FALSE(source.empty()) << u.path;
    std::set<uint32_t> cases;
    for (uint32_t address : case_labels(source))
      EXPECT_TRUE(cases.insert(address).second) << "case twice: " << std::hex << address;
    const std::vector<uint32_t> listed = listed_entries(u.unit, u.built);
    EXPECT_EQ(listed.size(), u.listed) << "unit " << u.unit;
    for (uint32_t address : listed) EXPECT_TRUE(cases.count(address)) << "unit " << u.unit << " " << std::hex << address;
    for (uint32_t address : u.named) EXPECT_TRUE(cases.count(address)) << "unit " << u.unit << " " << std::hex << address;
  }
  // Addresses of the ranges without a case are the no-translation fault.
  harness_reset();
  EXPECT_EQ(chunk_4177a4(0x0041875Du), NO_TRANSLATION);
  EXPECT_EQ(g_cpu.last_fault, 0x0041875Du);
  EXPECT_EQ(chunk_418ac0(0x00418BFAu), NO_TRANSLATION);
  EXPECT_EQ(chunk_419e30(0x0041A131u), NO_TRANSLATION);
}

}  // namespace
}  // namespace objects
