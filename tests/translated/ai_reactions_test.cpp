// The reaction routines of unit 6: each gate chain with stubbed distance,
// history-limit and chance answers, one row per routine and outcome, the
// distance gates at n and n + 1; the return to the dispatcher's caller.
#include "tests/translated/ai_fixture.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

namespace fighter {
namespace {

// Outcomes.
constexpr uint32_t RR = 0x0040888Fu, BLK = 0x00409291u, S25 = 0x004085E1u, GP = 0x0040962Bu, ST20 = 0x00409407u,
                   S7C = 0x004097C6u, S8 = 0x00409699u, KM = 0x004086C4u, JA = 0x0040860Du,
                   WALK_AWAY = 0x004086FAu, MAIN_407D26 = 0x00407D26u, SCRIPT2BH = 0x00408792u,
                   ACTION_010D = 0x0041C492u, GRAB_THROW = 0x0041A4B8u, SPECIAL_BY_KIND = 0x00407F3Du,
                   SEQUENCE_HIGH = 0x00407FF4u, SEQUENCE_40803A = 0x0040803Au, ACTION_201H_SECOND = 0x00409755u,
                   JUMP_TOWARD = 0x00409901u, BLOCK_SCRIPT_B = 0x0040A8E2u, ATTACK_SCRIPT3DH = 0x0040B269u;
constexpr uint32_t JS = 0x00409379u, SCRIPT10 = 0x0040955Eu, F7 = 0x00409713u, PLAYER_WORDS_58_PUSH = 0x0041DD93u;
constexpr uint32_t OPPONENT_FARTHER_THAN = 0x004126DCu, PLAYER_MARGIN = 0x00419AE7u;
constexpr uint32_t CONTINUATION = 0x00393000u;  // ai_decide_409563's own routine
// The per-kind routine of a kind table (kind 0): a made-up address per table.
constexpr uint32_t kind_target(uint32_t table) { return 0x00392000u + (table & 0xFFFu); }
constexpr uint32_t KIND_TABLES[] = {0x00509778u, 0x005097A8u, 0x005097FCu, 0x0050982Cu, 0x00509850u, 0x0050986Cu, 0x00509888u};

struct Row {
  uint32_t routine;
  uint32_t distance;
  std::set<uint32_t> limits;   // history codes whose limit is reached
  std::set<uint32_t> chances;  // chance tables that pass
  uint32_t outcome;
  uint32_t opponent_kind = 0;
  uint32_t margin = 100;
};

constexpr uint32_t CHANCE_TABLES[] = {0x00509300u, 0x00509314u, 0x00509328u, 0x0050933Cu, 0x00509350u, 0x00509364u,
                                      0x00509378u, 0x0050938Cu, 0x005093A0u, 0x005093B4u, 0x005093C8u, 0x00509418u,
                                      0x0050942Cu, 0x00509440u, 0x00509454u, 0x00509468u, 0x0050947Cu, 0x00509490u,
                                      0x00509288u, 0x005092B0u, 0x005093DCu, 0x005093F0u, 0x00509404u, 0x0050929Cu};
constexpr uint32_t LIMIT_TABLES[] = {0x005096C4u, 0x005096D8u, 0x005096ECu, 0x00509700u, 0x00509714u, 0x00509728u,
                                     0x0050973Cu, 0x00509750u, 0x00509818u, 0x005098A4u, 0x005098C4u,
                                     0x00509764u, 0x00509794u, 0x005096B0u};
// The level's limit word of each table: 2 or 3 (the history count reaches
// the limit when the code is there and the count plus 1 is at least the
// word), so that each routine's table answers apart from the tables of the
// routines beside it. A code "whose limit is reached" is planted as often as
// its table needs (1 or 2 times); a 3-table's code that is not is planted
// once, one short of it.
constexpr uint32_t LIMIT_THREE_TABLES[] = {0x005096C4u, 0x005096ECu, 0x00509728u, 0x00509750u,
                                           0x00509764u, 0x00509818u, 0x005098C4u};
uint32_t limit_word(uint32_t table) {
  return std::count(std::begin(LIMIT_THREE_TABLES), std::end(LIMIT_THREE_TABLES), table) != 0 ? 3 : 2;
}
// The codes each routine counts against a 3-table.
struct RoutineCodes {
  uint32_t routine;
  std::vector<uint32_t> codes;
};
const RoutineCodes THREE_TABLE_CODES[] = {
    {0x00408E5Au, {0x112}}, {0x00408E6Du, {0x115}}, {0x00408E80u, {0x110}},        {0x00408EDDu, {0x116}},
    {0x00408FF8u, {0x10D}}, {0x00409124u, {0x107}}, {0x00409209u, {0x101, 0x102}}, {0x00409437u, {0x116}},
    {0x0040977Fu, {0x105}},
};
// How many times a code whose limit is to be reached stands in the history.
uint32_t copies_to_reach(uint32_t routine, uint32_t code) {
  for (const RoutineCodes& r : THREE_TABLE_CODES)
    if (r.routine == routine && std::count(r.codes.begin(), r.codes.end(), code) != 0) return 2;
  return 1;
}
constexpr uint32_t RETURN_MARK = 0x00395000u;  // the dispatcher's caller
constexpr uint32_t FIGHTER_PLAY_SCRIPT25H = 0x0040B2E1u;

// Outcomes inside unit 6 are known by their first call out of it: the routine
// called and its return address.
struct Marker {
  uint32_t outcome, address, return_eip;
};
const Marker MARKERS[] = {
    {BLK, OBJECT_STOP, 0x00409296u},        {ST20, OBJECT_STOP, 0x0040940Cu},
    {JUMP_TOWARD, OBJECT_STOP, 0x00409906u}, {SCRIPT2BH, OBJECT_STOP, 0x00408797u},
    {GP, OBJECT_STOP, 0x00409638u},          {JS, OBJECT_STOP, 0x00409388u},          {WALK_AWAY, OBJECT_ANCHOR_XY, 0x004086FFu},
    {S25, FIGHTER_PLAY_SCRIPT25H, 0x004085F0u}, {S7C, FIGHTER_PLAY_SCRIPT7, 0x004097D5u},
    {ACTION_201H_SECOND, OBJECT_CHAIN_FACE_OPPONENT, 0x00409718u},
    {KM, MODE_DISPATCH, 0x004086D3u},       {SCRIPT10, FIGHTER_PLAY_SCRIPT10_WITH_SOUND, 0x00409881u},
       {JA, OBJECT_LEFT_OF_OPPONENT, 0x00408612u},
};

class AiReactionTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    uint32_t* r = g_cpu.regs;
    // random_chance with the largest draw, 999: a word of 0 never passes, 1000
    // or a negative word always does.
    stub(RANDOM_CHANCE, [r] { set_flag(r[EAX] > 999u); });
    stub(OPPONENT_FARTHER_THAN, [this, r] { set_flag(distance > r[EAX]); });
    stub(PLAYER_MARGIN, [this, r] { r[EAX] = margin; });
    ebp_stub(FIGHTER_PLAY_SCRIPT25H);
    ebp_stub(AI_WALK_TO_DISTANCE);
    stub(PLAYER_WORDS_58_PUSH, [this] { pushed.push_back(mem_read32(ENGINE_TEMP_50)); });
    for (uint32_t t : KIND_TABLES) {
      harness_plant32(t, kind_target(t));
      end_at(kind_target(t));
    }
    harness_plant32(0x00524B7Cu, RETURN_MARK);
    for (uint32_t a : {RETURN_MARK, MAIN_407D26, ACTION_010D, GRAB_THROW, SPECIAL_BY_KIND, SEQUENCE_HIGH,
                       SEQUENCE_40803A, CONTINUATION, AI_FIGHTER_MAIN})
      end_at(a);
    ebp_stub(BLOCK_SCRIPT_B);
    ebp_stub(ATTACK_SCRIPT3DH);
    halt_at(BLOCK_SCRIPT_B, 0x004096E3u);
    halt_at(ATTACK_SCRIPT3DH, 0x004095AFu);
    for (const Marker& m : MARKERS) halt_at(m.address, m.return_eip);
    // Limit 2 or 3 for the level in play; the other levels' 7 is never reached by six words.
    for (uint32_t t : LIMIT_TABLES) plant_this_level_word(t, static_cast<int16_t>(limit_word(t)), 7);
  }
  static void set_flag(bool cf) { set_eflags((materialize_eflags() & ~1u) | (cf ? 1u : 0u)); }

  uint32_t outcome(const Row& row) {
    calls.clear();
    distance = row.distance;
    margin = row.margin;
    // The history holds the codes whose limit is to be reached, as often as
    // their table needs, and the routine's other 3-table codes once.
    std::vector<uint32_t> history;
    for (uint32_t code : row.limits) history.insert(history.end(), copies_to_reach(row.routine, code), code);
    for (const RoutineCodes& r : THREE_TABLE_CODES)
      if (r.routine == row.routine)
        for (uint32_t code : r.codes)
          if (row.limits.count(code) == 0) history.push_back(code);
    EXPECT_LE(history.size(), 6u);
    history.resize(6, 0);
    for (uint32_t i = 0; i < 6; ++i) harness_plant16(HISTORY_WORDS + 2 * i, static_cast<uint16_t>(history[i]));
    // Passing tables alternate between 1000 and a negative word.
    bool thousand = true;
    for (uint32_t t : CHANCE_TABLES) {
      const bool pass = row.chances.count(t) != 0;
      plant_this_level_word(t, pass ? (thousand ? 1000 : -5) : 0);
      if (pass) thousand = !thousand;
    }
    harness_plant32(P2_OBJECT + 0x48, row.opponent_kind);
    use_process(P1_PROCESS, P1_OBJECT);
    harness_set_reg(EAX, CONTINUATION);
    if (!run(row.routine)) return 0;
    if (calls.empty()) return 0;
    const Call& last = calls.back();
    for (const Marker& m : MARKERS)
      if (last.address == m.address && last.return_eip == m.return_eip) {
        // ai_face_then_script7 is its own outcome when called from the range step.
        if (m.outcome == ACTION_201H_SECOND && mem_read32(last.regs[EBP]) == 0x00409276u) return F7;
        return m.outcome;
      }
    if (last.address == RETURN_MARK) return RR;
    return last.address;
  }

  std::vector<uint32_t> pushed;  // 00524B50h at each player_words_58_push
  uint32_t margin = 100;
};

TEST_F(AiReactionTest, GateChainsEndInTheirOutcomes) {
  const Row rows[] = {
      {0x00408E5Au, 10, {0x112}, {}, BLK},
      {0x00408E5Au, 10, {}, {0x00509300u}, BLK},
      {0x00408E5Au, 10, {0x115}, {}, RR},
      {0x00408E6Du, 10, {0x115}, {}, BLK},
      {0x00408E6Du, 10, {}, {}, RR},
      {0x00408E80u, 10, {0x110}, {}, BLK},
      {0x00408E80u, 10, {}, {0x00509300u}, BLK},
      {0x00408E80u, 10, {}, {}, RR},
      {0x00408EA6u, 0x9A, {0x117}, {0x00509314u}, RR},
      {0x00408EA6u, 0x99, {0x117}, {}, GP},
      {0x00408EA6u, 0x99, {}, {0x00509314u}, GP},
      {0x00408EA6u, 0x99, {}, {}, RR},
      {0x00408EDDu, 10, {0x116}, {}, GP},
      {0x00408EDDu, 10, {}, {0x00509328u}, GP},
      {0x00408EDDu, 10, {}, {}, RR},
      {0x00408F03u, 10, {}, {}, RR},
      {0x00408F03u, 0x81, {0x113}, {}, RR},
      {0x00408F03u, 0x80, {0x113}, {}, WALK_AWAY},
      {0x00408F03u, 0x6A, {}, {0x0050933Cu}, WALK_AWAY},
      {0x00408F03u, 0x69, {0x113}, {}, S25},
      {0x00408F03u, 0x54, {0x113}, {}, S25},
      {0x00408F03u, 0x53, {0x113}, {}, GP},
      {0x00408F03u, 0x47, {0x113}, {}, S25, 1},
      {0x00408F03u, 0x46, {0x113}, {}, GP, 1},
      {0x00408F96u, 10, {}, {0x00509350u}, BLK},
      {0x00408F96u, 10, {}, {}, ST20},
      {0x00408FABu, 0x5A, {0x118}, {0x00509364u}, RR},
      {0x00408FABu, 0x59, {0x118}, {}, BLK},
      {0x00408FABu, 0x59, {0x10E}, {}, BLK},
      {0x00408FABu, 0x59, {}, {0x00509364u}, BLK},
      {0x00408FABu, 0x59, {}, {}, RR},
      {0x00408FF8u, 0xCD, {0x10D}, {0x00509378u}, RR},
      {0x00408FF8u, 0xCC, {0x10D}, {}, S25},
      {0x00408FF8u, 0x59, {0x10D}, {}, S25},
      {0x00408FF8u, 0x58, {0x10D}, {}, GP},
      {0x00408FF8u, 0xCC, {}, {0x00509378u}, BLK},
      {0x00408FF8u, 0xCC, {}, {}, RR},
      {0x00409042u, 0x74, {0x10B}, {0x0050938Cu}, RR},
      {0x00409042u, 0x73, {0x10B}, {}, BLK},
      {0x00409042u, 0x73, {0x10B}, {}, JA, 0, 9},
      {0x00409042u, 0x73, {0x10B}, {}, BLK, 0, 10},
      {0x00409042u, 0x73, {}, {0x0050938Cu}, BLK},
      {0x00409042u, 0x73, {0x10C}, {}, RR},
      {0x00409080u, 0x74, {0x10C}, {}, RR},
      {0x00409080u, 0x73, {0x10C}, {}, BLK},
      {0x00409080u, 0x10, {}, {0x0050938Cu}, JA, 0, 2},
      {0x00409080u, 0x10, {}, {}, RR},
      {0x00409101u, 0x45, {}, {0x00509378u}, MAIN_407D26},
      {0x00409101u, 0x44, {}, {0x00509378u}, BLK},
      {0x00409101u, 0x44, {}, {}, ST20},
      {0x00409124u, 0x5A, {0x107}, {}, MAIN_407D26},
      {0x00409124u, 0x59, {0x107}, {}, S25},
      {0x00409124u, 0x59, {}, {}, ST20},
      {0x00409124u, 0x59, {}, {0x00509378u, 0x005093A0u}, S25},
      {0x00409124u, 0x59, {}, {0x00509378u}, S7C},
      {0x004091BCu, 0x79, {}, {0x005093B4u, 0x005093C8u}, RR},
      {0x004091BCu, 0x78, {}, {}, RR},
      {0x004091BCu, 0x78, {}, {0x005093B4u, 0x005093C8u}, S25},
      {0x004091BCu, 0x78, {}, {0x005093B4u}, S7C},
      {0x004091F4u, 10, {}, {0x005093A0u}, KM},
      {0x004091F4u, 10, {}, {}, S25},
      {0x00409437u, 0x5A, {0x116}, {}, RR},
      {0x00409437u, 0x59, {}, {}, RR},
      {0x00409437u, 0x59, {0x116}, {}, kind_target(0x005097FCu)},
      {0x0040946Bu, 10, {}, {}, RR},
      {0x0040946Bu, 0xC1, {0x117}, {}, RR},
      {0x0040946Bu, 0xC0, {0x117}, {}, kind_target(0x0050982Cu)},
      {0x0040946Bu, 0x59, {0x117}, {}, kind_target(0x0050982Cu)},
      {0x0040946Bu, 0x58, {0x117}, {}, S25},
      {0x004094A7u, 10, {}, {0x00509418u}, kind_target(0x00509850u)},
      {0x004094A7u, 10, {}, {}, RR},
      {0x00409506u, 10, {}, {}, SPECIAL_BY_KIND},
      {0x0040950Bu, 0x8D, {}, {}, KM},
      {0x0040950Bu, 0x8C, {}, {}, SCRIPT2BH},
      {0x00409521u, 0x81, {}, {}, KM},
      {0x00409521u, 0x80, {}, {}, ACTION_010D},
      {0x00409537u, 0x67, {}, {}, KM},
      {0x00409537u, 0x66, {}, {}, GRAB_THROW},
      {0x0040954Au, 10, {}, {}, SEQUENCE_HIGH},
      {0x00409563u, 10, {}, {0x0050942Cu}, kind_target(0x0050986Cu)},
      {0x00409563u, 10, {}, {}, CONTINUATION},
      {0x00409586u, 10, {}, {}, RR},
      {0x00409586u, 0x5A, {}, {0x00509440u}, KM},
      {0x00409586u, 0x59, {}, {0x00509440u}, ATTACK_SCRIPT3DH},
      {0x004095B9u, 10, {}, {}, RR},
      {0x004095B9u, 10, {}, {0x00509440u}, SEQUENCE_40803A},
      {0x004095F3u, 10, {}, {}, RR},
      {0x004095F3u, 10, {}, {0x00509454u}, kind_target(0x00509888u)},
      {0x00409626u, 10, {}, {}, SPECIAL_BY_KIND},
      {0x0040969Eu, 10, {}, {}, RR},
      {0x0040969Eu, 10, {}, {0x00509468u, 0x0050947Cu}, ACTION_201H_SECOND},
      {0x0040969Eu, 10, {}, {0x00509468u}, BLOCK_SCRIPT_B},
      {0x0040969Eu, 0x91, {0x108}, {0x0050947Cu}, JUMP_TOWARD},
      {0x0040969Eu, 0x90, {0x108}, {0x0050947Cu}, ACTION_201H_SECOND},
      {0x0040977Fu, 0x5A, {0x105}, {}, RR},
      {0x0040977Fu, 0x59, {0x105}, {}, S25},
      {0x0040977Fu, 0x59, {}, {}, RR},
      {0x004088ADu, 10, {}, {0x00509288u}, S25},
      {0x00408A69u, 10, {}, {0x005092B0u}, SCRIPT10},
      {0x00408A69u, 10, {}, {}, S25},
      {0x00409209u, 0x67, {0x101}, {}, RR},
      {0x00409209u, 0x66, {0x101}, {}, kind_target(0x00509778u)},
      {0x00409209u, 0x59, {0x101}, {}, F7},
      {0x00409209u, 0x5A, {0x102}, {}, kind_target(0x00509778u)},
      {0x00409209u, 0x59, {}, {0x005093DCu, 0x005093F0u}, F7},
      {0x00409209u, 0x59, {}, {0x005093DCu}, BLK},
      {0x00409209u, 0x59, {}, {0x005093DCu}, F7, 0, 0x2F},
      {0x00409209u, 0x59, {}, {0x005093DCu}, BLK, 0, 0x30},
      {0x00409209u, 0x59, {}, {}, RR},
      {0x0040931Au, 0x79, {0x106}, {}, RR},
      {0x0040931Au, 0x78, {0x106}, {}, kind_target(0x005097A8u)},
      {0x0040931Au, 0x78, {}, {}, RR},
      {0x0040931Au, 0x78, {}, {0x00509404u}, JS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.routine << " d=" << row.distance);
    EXPECT_EQ(outcome(row), row.outcome) << std::hex;
  }
  // 4095F3h lets a falling opponent be: its y speed, a whole dword, is above 0.
  harness_plant32(P2_OBJECT + 0x0C, 0x00010000u);
  EXPECT_EQ(outcome({0x004095F3u, 10, {}, {0x00509454u}, 0}), RR);
  harness_plant32(P2_OBJECT + 0x0C, 1);
  EXPECT_EQ(outcome({0x004095F3u, 10, {}, {0x00509454u}, 0}), RR);
  harness_plant32(P2_OBJECT + 0x0C, 0xFFFF0000u);
  EXPECT_EQ(outcome({0x004095F3u, 10, {}, {0x00509454u}, 0}), kind_target(0x00509888u));
  harness_plant32(P2_OBJECT + 0x0C, 0);
  // An opponent on the ground walking left (x speed -33333h, y speed 0) is not falling.
  harness_plant32(P2_OBJECT + 0x08, 0xFFFCCCCDu);
  EXPECT_EQ(outcome({0x004095F3u, 10, {}, {0x00509454u}, 0}), kind_target(0x00509888u));
  harness_plant32(P2_OBJECT + 0x08, 0);
  // 408F03h asks for kind 0 by the whole kind dword, whatever lies before it.
  harness_plant32(P2_OBJECT + 0x44, 0x02000000u);
  EXPECT_EQ(outcome({0x00408F03u, 0x53, {0x113}, {}, 0}), GP);
  EXPECT_EQ(outcome({0x00408F03u, 0x54, {0x113}, {}, 0}), S25);
  harness_plant32(P2_OBJECT + 0x44, 0);
  // 408F03h stops the fighter before its answer within 69h.
  EXPECT_EQ(outcome({0x00408F03u, 0x69, {0x113}, {}, S25}), S25);
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const Call& c) {
    return c.address == OBJECT_STOP && c.return_eip == 0x00408F3Cu;
  }));
  // 408A69h walks in to 40h pixels before it decides.
  uint32_t stop_distance = 0;
  ebp_stub(AI_WALK_TO_DISTANCE, [&stop_distance] { stop_distance = mem_read32(AUX_REG_5C); });
  harness_plant32(AUX_REG_5C, 0xFFFF0000u);
  EXPECT_EQ(outcome({0x00408A69u, 10, {}, {}, 0}), S25);
  EXPECT_EQ(stop_distance, 0x40u);
  // ... and meets an opponent still in the air with the attack sequence of 00407FAEh.
  end_at(AI_ATTACK_SEQUENCE_39H_LEVEL);
  cf_answer[OPPONENT_IS_AIRBORNE] = true;
  EXPECT_EQ(outcome({0x00408A69u, 10, {}, {0x005092B0u}, 0}), AI_ATTACK_SEQUENCE_39H_LEVEL);
  cf_answer[OPPONENT_IS_AIRBORNE] = false;
  // 409437h tries a throw before its kind's routine: one the throw test
  // allows is made instead.
  plant_level_word(0x00509564u, 0x40);  // the level's throw distance
  cf_answer[AI_THROW_CHECK] = true;
  EXPECT_EQ(outcome({0x00409437u, 0x59, {0x116}, {}, 0}), AI_FIGHTER_MAIN);
  EXPECT_EQ(count_calls(FIGHTER_THROW_BODY), 1);
}

TEST_F(AiReactionTest, ComingInNeedsAnOpponentMovingTowardTheFighter) {
  harness_plant32(P2_OBJECT + 0x08, 0x10000u);  // moving right
  left_of_opponent = true;                      // ... away from a fighter on its left
  EXPECT_EQ(outcome({0x00409042u, 0x10, {0x10B}, {}, 0}), RR);
  EXPECT_EQ(outcome({0x00409080u, 0x10, {0x10C}, {}, 0}), RR);
  left_of_opponent = false;
  EXPECT_EQ(outcome({0x00409042u, 0x10, {0x10B}, {}, 0}), BLK);
  EXPECT_EQ(outcome({0x00409080u, 0x10, {0x10C}, {}, 0}), BLK);
  // Moving left: away from a fighter on its right, toward one on its left.
  harness_plant32(P2_OBJECT + 0x08, 0xFFFF0000u);
  EXPECT_EQ(outcome({0x00409042u, 0x10, {0x10B}, {}, 0}), RR);
  EXPECT_EQ(outcome({0x00409080u, 0x10, {0x10C}, {}, 0}), RR);
  left_of_opponent = true;
  EXPECT_EQ(outcome({0x00409042u, 0x10, {0x10B}, {}, 0}), BLK);
  EXPECT_EQ(outcome({0x00409080u, 0x10, {0x10C}, {}, 0}), BLK);
}

// Past the distance gate at 73h, a reading of the distance above 73h draws
// 600 per mille: a hit jumps away, a miss goes on to the chance step. The gate
// and the later reading answer apart here, as the gate's own test decides
// which side of 73h it lets through.
TEST_F(AiReactionTest, FarReadingDrawsSixHundredPerMilleBeforeTheChanceStep) {
  struct Case {
    uint32_t routine;
    bool hit;
    std::set<uint32_t> chances;
    uint32_t outcome;
  };
  const Case cases[] = {
      {0x00409042u, true, {}, JA},  {0x00409042u, false, {0x0050938Cu}, BLK}, {0x00409042u, false, {}, RR},
      {0x00409080u, true, {}, JA},  {0x00409080u, false, {0x0050938Cu}, BLK}, {0x00409080u, false, {}, RR},
  };
  uint32_t* r = g_cpu.regs;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << (c.hit ? " hit" : " miss"));
    std::vector<uint32_t> draws;
    stub(RANDOM_CHANCE, [&draws, &c, r] {
      draws.push_back(r[EAX]);
      set_flag(draws.size() == 1 ? c.hit : r[EAX] > 999u);
    });
    distances = {0x74};
    EXPECT_EQ(outcome({c.routine, 0x73, {}, c.chances, 0}), c.outcome) << std::hex;
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front(), 0x258u);
    EXPECT_TRUE(distances.empty()) << "the distance is read once after the gate";
  }
  // A reading of 73h itself is not above it: no draw, on to the chance step.
  for (uint32_t routine : {0x00409042u, 0x00409080u}) {
    SCOPED_TRACE(testing::Message() << std::hex << routine << " reading 73h");
    std::vector<uint32_t> draws;
    stub(RANDOM_CHANCE, [&draws, r] {
      draws.push_back(r[EAX]);
      set_flag(r[EAX] > 999u);
    });
    distances = {0x73};
    EXPECT_EQ(outcome({routine, 0x73, {}, {0x0050938Cu}, 0}), BLK);
    EXPECT_EQ(std::count(draws.begin(), draws.end(), 0x258u), 0);
  }
}

TEST_F(AiReactionTest, HopSleepsElevenTicksForKind6ElseSix) {
  for (bool kind6 : {true, false}) {
    cf_answer[OBJECT_KIND_IS] = kind6;
    ASSERT_EQ(outcome({0x004095B9u, 10, {}, {0x00509440u}, 0}), SEQUENCE_40803A);
    const Call* sleep = last_call(PROCESS_SLEEP);  // the one before the attack sequence
    ASSERT_NE(sleep, nullptr);
    EXPECT_EQ(sleep->regs[EAX] & 0xFFFFu, kind6 ? 0x0Bu : 6u);
    ASSERT_NE(last_call(OBJECT_KIND_IS), nullptr);
    EXPECT_EQ(last_call(OBJECT_KIND_IS)->regs[EAX], 6u);
  }
}

TEST_F(AiReactionTest, ThreeWayReactionTakesTheRandomRoutine) {
  for (uint32_t i = 0; i < 3; ++i) {
    harness_plant32(0x005098B8u + 4 * i, 0x00394000u + i);
    end_at(0x00394000u + i);
  }
  for (uint32_t pick = 1; pick <= 3; ++pick) {
    stub(RANDOM_RANGE, [pick] { g_cpu.regs[EAX] = pick; });
    EXPECT_EQ(outcome({0x0040977Fu, 0x59, {}, {0x00509490u}, 0}), 0x00394000u + pick - 1);
    EXPECT_EQ(last_call(RANDOM_RANGE)->regs[EAX], 3u);
  }
}

TEST_F(AiReactionTest, TurnReactionPushes309hIntoTheHistoryFirst) {
  harness_plant32(ENGINE_TEMP_50, 0xFFFFFFFFu);  // scratch holding another value
  EXPECT_EQ(outcome({0x004088ADu, 10, {}, {}, 0}), AI_FIGHTER_MAIN);  // the opponent's action is not 309h
  EXPECT_EQ(pushed, (std::vector<uint32_t>{0x309u}));
  EXPECT_EQ(calls.front().address, PLAYER_WORDS_58_PUSH);
  // Own action words 302h, 113h and 201h take no reaction.
  for (uint16_t own : {0x302, 0x113, 0x201}) {
    harness_plant16(P1_PROCESS + 0x40, own);
    EXPECT_EQ(outcome({0x004088ADu, 10, {}, {}, 0}), RR) << std::hex << own;
  }
}

TEST_F(AiReactionTest, NewestHistoryWord106hSkipsTheLimitAboveLevel0) {
  plant_level_word(0x00509794u, -1);  // the limit is never reached
  for (uint32_t level = 0; level <= 9; ++level) {
    harness_plant32(LEVEL_INDEX, level);
    EXPECT_EQ(outcome({0x0040931Au, 0x78, {0x106}, {}, 0}), level == 0 ? RR : kind_target(0x005097A8u)) << level;
    // Another newest word: the limit step, never reached, and no chance.
    EXPECT_EQ(outcome({0x0040931Au, 0x78, {}, {}, 0}), RR) << level;
  }
}

TEST_F(AiReactionTest, EdgeReactionTurnsNearTheEdgeElseMovesOrStands) {
  constexpr uint32_t NEAR_SCREEN_EDGE = 0x0041902Eu;
  bool near = false;
  uint32_t edge = 2;
  stub(NEAR_SCREEN_EDGE, [&near, &edge] {
    g_cpu.regs[EAX] = edge;
    set_flag(near);
  });
  halt_at(BLOCK_SCRIPT_B, 0x00408A55u);
  uint32_t script_at_run = 0;
  ebp_stub(SCRIPT_RUN, [&script_at_run] { script_at_run = mem_read32(SCRIPT_REG); });
  harness_plant16(0x00556392u, 0xFFF6u);  // scroll x -10
  EXPECT_EQ(outcome({0x00408926u, 10, {0x109}, {}, 0}), RR);
  near = true;
  struct Case {
    uint32_t edge;
    int32_t own_x;
    std::set<uint32_t> limits, chances;
    uint32_t outcome;
  } cases[] = {
      {2, 97, {0x109}, {}, BLOCK_SCRIPT_B},        // 107 from the left edge
      {2, 98, {0x109}, {}, KM},                    // 108
      {1, 202, {}, {0x0050929Cu}, BLOCK_SCRIPT_B}, // 107 from the right edge (-10 + 319)
      {1, 201, {}, {0x0050929Cu}, KM},
      {2, 97, {}, {}, AI_FIGHTER_MAIN},            // neither: the stance for 32 ticks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own_x);
    edge = c.edge;
    anchors[P1_OBJECT] = {c.own_x, 150};
    sleeps = 0;
    script_at_run = 0;
    harness_plant16(P1_PROCESS + 0x40, 0);
    harness_plant32(AUX_REG_5C, 0x00010000u);  // the stance's count is set in full
    EXPECT_EQ(outcome({0x00408926u, 10, c.limits, c.chances, 0}), c.outcome);
    EXPECT_EQ(count_calls(OBJECT_STOP), 1);  // the turn and the stance both stop the fighter first
    if (c.outcome == AI_FIGHTER_MAIN) {
      EXPECT_EQ(sleeps, 32);
      EXPECT_TRUE(one_tick_sleeps());
      EXPECT_EQ(count_calls(SCRIPT_TICK), 32);
      EXPECT_EQ(sequence({OBJECT_STOP, SCRIPT_RUN}), (std::vector<uint32_t>{OBJECT_STOP, SCRIPT_RUN}));
      EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x303);  // then the stance's action
      // The stance: the kind's script 10h run through at 2 ticks per image first.
      ASSERT_EQ(count_calls(SCRIPT_RUN), 1);
      EXPECT_EQ(script_at_run, script_address(0, 0x10));
      EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EAX], 2u);
      EXPECT_EQ(last_call(SCRIPT_RUN)->regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);  // on the emptied data stack
    }
  }
  // Scrolled right of 0: the fighter 107 right of the left edge turns as well.
  harness_plant16(0x00556392u, 10);
  edge = 2;
  anchors[P1_OBJECT] = {117, 150};
  EXPECT_EQ(outcome({0x00408926u, 10, {0x109}, {}, 0}), BLOCK_SCRIPT_B);
}

TEST_F(AiReactionTest, FarOpponentRearmsTheDispatcherBeforeReturning) {
  for (uint32_t d : {0x67u, 0x66u}) {
    SCOPED_TRACE(d);
    harness_plant16(P1_PROCESS + 0x66, 0x0123);
    EXPECT_EQ(outcome({0x00409209u, d, {}, {}, 0}), RR);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x66), d > 0x66 ? 0 : 0x0123);
  }
}

// ai_decide_4094a7 with a 200Dh process whose object moves right: while it
// has not passed the fighter by 76 pixels the fighter faces it first.
TEST_F(AiReactionTest, PassingObjectIsFacedBeforeTheChance) {
  constexpr uint32_t OTHER_PROCESS = 0x00600400u, OTHER_OBJECT = 0x00601200u;
  harness_plant32(OTHER_PROCESS + 0x18, OTHER_OBJECT);
  harness_plant32(OTHER_OBJECT + 0x08, 0x10000u);
  uint32_t* r = g_cpu.regs;
  std::vector<uint32_t> ids;
  stub(PROCESS_FIND, [r, &ids] {
    ids.push_back(r[EAX] & 0xFFFFu);
    r[EAX] = (r[EAX] & 0xFFFFu) == 0x200Du ? OTHER_PROCESS : 0;
    set_eflags((materialize_eflags() & ~0x41u) | (r[EAX] == 0 ? ZF : 0u));
  });
  int32_t right = 0;
  stub(OBJECT_CHAIN_RIGHT, [r, &right] { r[ECX] = static_cast<uint32_t>(right); });
  anchors[P1_OBJECT] = {100, 150};
  right = 100 + 75;
  EXPECT_EQ(outcome({0x004094A7u, 10, {}, {0x00509418u}, 0}), ACTION_201H_SECOND);
  EXPECT_EQ(mem_read32(calls.back().regs[EBP]), 0x004094C4u);  // ai_face_then_script7's EBP return
  EXPECT_EQ(ids, (std::vector<uint32_t>{0x2002u, 0x200Du}));
  right = 100 + 76;
  EXPECT_EQ(outcome({0x004094A7u, 10, {}, {0x00509418u}, 0}), kind_target(0x00509850u));
  EXPECT_EQ(outcome({0x004094A7u, 10, {}, {}, 0}), RR);
}

// Outcomes followed past their first call, to where they end.
TEST_F(AiReactionTest, TurnReactionPlaysScript16UntilTheOpponentsActionChanges) {
  harness_plant16(P2_PROCESS + 0x40, 0x0309);
  on_sleep = [](int n) {
    if (n == 3) harness_plant16(P2_PROCESS + 0x40, 0x0303);
  };
  EXPECT_EQ(outcome({0x004088ADu, 10, {}, {}, 0}), AI_FIGHTER_MAIN);
  EXPECT_EQ(sleeps, 3);
  EXPECT_TRUE(one_tick_sleeps());
  ASSERT_EQ(count_calls(FIGHTER_PLAY_SCRIPT16), 1);
  EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT16)->regs[EBP], P1_PROCESS + PROCESS_DATA_STACK);
  // The opponent still at 309h but its process resuming at 0041D105h: the turn ends too.
  harness_plant16(P2_PROCESS + 0x40, 0x0309);
  harness_plant32(P2_PROCESS + 0x1C, 0x0001D105u);
  on_sleep = [](int n) {
    if (n == 2) harness_plant32(P2_PROCESS + 0x1C, 0x0041D105u);
  };
  sleeps = 0;
  EXPECT_EQ(outcome({0x004088ADu, 10, {}, {}, 0}), AI_FIGHTER_MAIN);
  EXPECT_EQ(sleeps, 2);
}

TEST_F(AiReactionTest, EdgeTurnWaitsForTheLandingThenDecidesAgain) {
  constexpr uint32_t NEAR_SCREEN_EDGE = 0x0041902Eu, WAIT_WHILE_AIRBORNE = 0x004190D6u;
  stub(NEAR_SCREEN_EDGE, [] {
    g_cpu.regs[EAX] = 2;
    set_flag(true);
  });
  ebp_stub(WAIT_WHILE_AIRBORNE);
  harness_plant16(0x00556392u, 0xFFF6u);  // scroll x -10
  anchors[P1_OBJECT] = {97, 150};         // 107 from the left edge
  EXPECT_EQ(outcome({0x00408926u, 10, {0x109}, {}, 0}), AI_FIGHTER_MAIN);
  EXPECT_EQ(sequence({OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_FLIP, BLOCK_SCRIPT_B, WAIT_WHILE_AIRBORNE}),
            (std::vector<uint32_t>{OBJECT_CHAIN_FACE_OPPONENT, OBJECT_CHAIN_FLIP, BLOCK_SCRIPT_B, WAIT_WHILE_AIRBORNE}));
  EXPECT_EQ(last_call(WAIT_WHILE_AIRBORNE)->return_eip, 0x00408A64u);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_40), 107u);
}

TEST_F(AiReactionTest, MiddleDistanceWalksAwayTwelvePixelsThenWaitsOutTheAttack) {
  halts.erase({OBJECT_ANCHOR_XY, 0x004086FFu});
  // Each tick takes the fighter 12 pixels away: the walk ends after one.
  on_sleep = [this](int) { anchors[P1_OBJECT].first -= 12; };
  harness_plant16(P2_PROCESS + 0x40, 0x0303);
  harness_plant32(AUX_REG_5C, 0x00FF0000u);
  EXPECT_EQ(outcome({0x00408F03u, 0x80, {0x113}, {}, 0}), AI_FIGHTER_MAIN);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x0Cu);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x0307);
  EXPECT_EQ(sleeps, 2);  // one of the walk, one of the wait for the opponent's attack
  EXPECT_TRUE(one_tick_sleeps());
  // Each tick of the walk: the script, the mode; each of the wait: the turn, the look at the attack.
  EXPECT_EQ(sequence({PROCESS_SLEEP, SCRIPT_TICK, MODE_DISPATCH, OBJECT_CHAIN_FACE_OPPONENT}),
            (std::vector<uint32_t>{OBJECT_CHAIN_FACE_OPPONENT, PROCESS_SLEEP, SCRIPT_TICK, MODE_DISPATCH,
                                   PROCESS_SLEEP, OBJECT_CHAIN_FACE_OPPONENT}));
  const Call* stop = last_call(OBJECT_STOP);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->return_eip, 0x00408F7Du);
  EXPECT_EQ(sequence({OBJECT_STOP, PROCESS_SLEEP}), (std::vector<uint32_t>{PROCESS_SLEEP, OBJECT_STOP, PROCESS_SLEEP}));
}

TEST_F(AiReactionTest, EvenChanceOfTheClosingReactionBlocksLow) {
  uint32_t* r = g_cpu.regs;
  stub(RANDOM_CHANCE, [r] { set_flag(r[EAX] > 999u || r[EAX] == 0x258u); });
  EXPECT_EQ(outcome({0x0040931Au, 0x78, {}, {0x00509404u}, 0}), GP);
  EXPECT_EQ(last_call(RANDOM_CHANCE)->regs[EAX], 0x258u);
}

// Copies of a jump to an outcome that guest routine tables may name: entered
// through the per-kind table, or directly.
TEST_F(AiReactionTest, OutcomeCopiesLeadToTheirOutcome) {
  harness_plant32(0x00509888u, 0x0040961Cu);
  EXPECT_EQ(outcome({0x004095F3u, 10, {}, {0x00509454u}, 0}), KM);
  harness_plant32(0x00509850u, 0x00409501u);
  EXPECT_EQ(outcome({0x004094A7u, 10, {}, {0x00509418u}, 0}), KM);
  EXPECT_EQ(outcome({0x004091EFu, 0x200, {}, {}, 0}), S25);
}

TEST_F(AiReactionTest, PassingObjectIsWaitedForThenTheKindsMoveOrScript8) {
  constexpr uint32_t OTHER_PROCESS = 0x00600400u, OTHER_OBJECT = 0x00601200u;
  constexpr uint32_t SCRIPT_RUN_WITH_REACTIONS = 0x004078E0u;
  halts.erase({OBJECT_CHAIN_FACE_OPPONENT, 0x00409718u});
  ebp_stub(SCRIPT_RUN_WITH_REACTIONS);
  harness_plant32(OTHER_PROCESS + 0x18, OTHER_OBJECT);
  harness_plant32(OTHER_OBJECT + 0x08, 0x10000u);
  uint32_t* r = g_cpu.regs;
  bool present = true;
  stub(PROCESS_FIND, [r, &present] {
    r[EAX] = present && (r[EAX] & 0xFFFFu) == 0x200Du ? OTHER_PROCESS : 0;
    set_eflags((materialize_eflags() & ~0x41u) | (r[EAX] == 0 ? ZF : 0u));
  });
  stub(OBJECT_CHAIN_RIGHT, [r] { r[ECX] = 100 + 75; });  // not yet passed
  anchors[P1_OBJECT] = {100, 150};
  on_sleep = [&present](int n) {
    if (n == 1) present = false;  // gone by the wait's first tick
  };
  for (bool chance : {true, false}) {
    SCOPED_TRACE(chance);
    present = true;
    sleeps = 0;
    harness_plant16(P1_PROCESS + 0x40, 0x0202);
    harness_plant32(SCRIPT_REG, 0);
    const uint32_t end =
        outcome({0x004094A7u, 10, {}, chance ? std::set<uint32_t>{0x00509418u} : std::set<uint32_t>{}, 0});
    EXPECT_EQ(end, chance ? kind_target(0x00509850u) : AI_FIGHTER_MAIN);
    EXPECT_EQ(sequence({FIGHTER_PLAY_SCRIPT7, PROCESS_SLEEP}),
              (std::vector<uint32_t>{FIGHTER_PLAY_SCRIPT7, PROCESS_SLEEP}));
    EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT7)->return_eip, 0x004094C4u);
    EXPECT_EQ(count_calls(SCRIPT_RUN_WITH_REACTIONS), chance ? 0 : 1);
    EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), chance ? 0x0202 : 0x0301);
    EXPECT_EQ(mem_read32(SCRIPT_REG), chance ? 0u : script_address(0, 8));
  }
}

TEST_F(AiReactionTest, SecondChanceEndsInTheBlockOrInScript7ThenScript8) {
  constexpr uint32_t SCRIPT_RUN_WITH_REACTIONS = 0x004078E0u;
  halts.clear();
  ebp_stub(SCRIPT_RUN_WITH_REACTIONS);
  ebp_stub(0x0040A203u);  // fighter_stand_up_script, a move that must not come in between
  // The block: the wait for passing objects (none: one tick), then 16 ticks.
  harness_plant16(P1_PROCESS + 0x40, 0x0202);
  EXPECT_EQ(outcome({0x0040969Eu, 10, {}, {0x00509468u}, 0}), AI_FIGHTER_MAIN);
  EXPECT_EQ(sequence({OBJECT_STOP, BLOCK_SCRIPT_B, PROCESS_SLEEP}),
            (std::vector<uint32_t>{OBJECT_STOP, BLOCK_SCRIPT_B, PROCESS_SLEEP, PROCESS_SLEEP}));
  EXPECT_EQ(last_call(PROCESS_SLEEP)->regs[EAX] & 0xFFFFu, 0x10u);
  EXPECT_EQ(count_calls(SCRIPT_RUN_WITH_REACTIONS), 0);
  ASSERT_GE(calls.size(), 2u);  // the 16 ticks, then ai_fighter_main at once
  EXPECT_EQ(calls[calls.size() - 2].address, PROCESS_SLEEP);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x0202);
  // Script 7 facing the opponent, 8 ticks, the wait, then script 8 with 301h.
  harness_plant32(SCRIPT_REG, 0);
  EXPECT_EQ(outcome({0x0040969Eu, 10, {}, {0x00509468u, 0x0050947Cu}, 0}), AI_FIGHTER_MAIN);
  EXPECT_EQ(sequence({OBJECT_CHAIN_FACE_OPPONENT, FIGHTER_PLAY_SCRIPT7, PROCESS_SLEEP, SCRIPT_RUN_WITH_REACTIONS}),
            (std::vector<uint32_t>{OBJECT_CHAIN_FACE_OPPONENT, FIGHTER_PLAY_SCRIPT7, PROCESS_SLEEP, PROCESS_SLEEP,
                                   SCRIPT_RUN_WITH_REACTIONS}));
  std::vector<uint32_t> ticks;
  for (const Call& c : calls)
    if (c.address == PROCESS_SLEEP) ticks.push_back(c.regs[EAX] & 0xFFFFu);
  EXPECT_EQ(ticks, (std::vector<uint32_t>{8, 1}));
  EXPECT_EQ(last_call(FIGHTER_PLAY_SCRIPT7)->return_eip, 0x00409761u);
  EXPECT_EQ(mem_read16(P1_PROCESS + 0x40), 0x0301);
  EXPECT_EQ(mem_read32(SCRIPT_REG), script_address(0, 8));
}

TEST_F(AiReactionTest, NoReactionReturnsToTheDispatchersCallerWithTheAuxRegisters) {
  harness_plant32(0x00524B8Cu, 0x58585858u);
  harness_plant32(0x00524B90u, 0x5C5C5C5Cu);
  harness_plant32(AUX_REG_58, 1);
  harness_plant32(AUX_REG_5C, 2);
  EXPECT_EQ(outcome({0x00408E80u, 10, {}, {}, 0}), RR);
  EXPECT_EQ(calls.back().regs[ESP], harness_reg(ESP));
  EXPECT_EQ(mem_read32(AUX_REG_58), 0x58585858u);
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x5C5C5C5Cu);
}

}  // namespace
}  // namespace fighter
