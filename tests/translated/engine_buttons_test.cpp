// The button action processes of unit 16 and the input history they write.
#include "tests/translated/engine_fixture.h"

#include <vector>

namespace engine {
namespace {

constexpr uint32_t DRIVER = 0x00580000u;
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t GAME_MODE = 0x00544471u;
constexpr uint32_t P1_OPTION = 0x005248D4u;
constexpr uint32_t P2_OPTION = 0x005248D8u;
constexpr uint32_t INPUT_FLAG_TABLE = 0x0050D998u;
constexpr uint32_t BUTTON_HANDLERS = 0x00511EBCu;
constexpr uint32_t DIRECTION_HANDLERS = 0x00511ED0u;
constexpr uint32_t PLAYER1 = 0x00524BC8u;
constexpr uint32_t PLAYER2 = 0x00524C2Cu;
constexpr uint32_t INPUT_HISTORY_PUSH = 0x00416480u;
constexpr uint32_t PROCESS_RESTART = 0x00419D77u;

constexpr uint32_t P1_OBJECT = 0x00610000u, P2_OBJECT = 0x00611000u;
constexpr uint32_t P1_PROCESS = 0x00620000u, P2_PROCESS = 0x00621000u;
constexpr uint32_t P1_MOVES = 0x00630000u;
constexpr uint32_t BODY_RECORD = 0x00640000u;
constexpr uint32_t HANDLER = 0x00500400u;  // every table entry points here
constexpr uint32_t MOVE_5 = 0x00500300u;

// Where a body went at its end.
constexpr uint32_t MODE9_P1 = 0x004105DCu, MODE9_P2 = 0x004105F0u;
constexpr uint32_t MODE9_P1_BUTTON = 0x0041063Cu, MODE9_P2_BUTTON = 0x00410677u;
constexpr uint32_t ABSENT_1 = 0x0040BB20u, ABSENT_2 = 0x0040BB36u;
constexpr uint32_t OPTIONS_START = 0x004183E8u;

class ButtonsTest : public EngineTest {
 protected:
  std::vector<uint32_t> ends;  // targets reached, in order
  std::vector<std::pair<uint32_t, uint32_t>> restarts;
  uint32_t handler_edi = 0;

  void SetUp() override {
    EngineTest::SetUp();
    ends.clear();
    restarts.clear();
    harness_plant32(INPUT_DRIVER_IMAGE, DRIVER);
    harness_plant32(DRIVER + 0x18, 0x00012345u);
    harness_plant8(GAME_MODE, 2);
    harness_plant32(PLAYER1, 1);
    harness_plant32(PLAYER2, 1);
    harness_plant32(PLAYER1 + 4, P1_OBJECT);
    harness_plant32(PLAYER2 + 4, P2_OBJECT);
    harness_plant32(PLAYER1 + 8, P1_MOVES);
    harness_plant32(PLAYER1 + 0x0C, P1_PROCESS);
    harness_plant32(PLAYER2 + 0x0C, P2_PROCESS);
    harness_plant32(P1_MOVES, MOVE_5);  // action 5 restarts the fighter
    for (uint32_t option = 0; option < 8; option += 2)
      harness_plant16(INPUT_FLAG_TABLE + option, static_cast<uint16_t>(0x100 << option));
    for (uint32_t i = 0; i < 9; ++i) harness_plant32(BUTTON_HANDLERS + 4 * i, HANDLER + 4 * i);
    for (uint32_t target : {MODE9_P1, MODE9_P2, MODE9_P1_BUTTON, MODE9_P2_BUTTON, ABSENT_1, ABSENT_2,
                            OPTIONS_START, PROCESS_EXIT})
      harness_stub(target, [this, target] { ends.push_back(target); });
    for (uint32_t i = 0; i < 9; ++i)
      harness_stub(HANDLER + 4 * i, [this, i] {
        ends.push_back(HANDLER + 4 * i);
        handler_edi = r(EDI);
      });
    harness_stub(PROCESS_RESTART, [this] { restarts.push_back({r(EAX), r(EDX)}); });
  }
  // Runs a body as the process of BODY_RECORD; the stubs end it.
  void run(uint32_t body) {
    set(ESI, BODY_RECORD);
    // The end stubs return like a RET: give them the sentinel to return to.
    call(body);
  }
  static std::vector<uint32_t> history(uint32_t address) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < 6; ++i) out.push_back(mem_read32(address + 4 * i));
    return out;
  }
};

TEST_F(ButtonsTest, ButtonPressOfAPlayingPlayer) {
  harness_plant32(P1_OPTION, 2);
  harness_plant16(BODY_RECORD + 0x54, 0x2001);  // the option's flags are ORed in, beside a flag of the high byte
  run(0x0041654Du);  // player 1, action 5
  EXPECT_EQ(ends, (std::vector<uint32_t>{HANDLER}));
  EXPECT_EQ(history(PLAYER1 + 0x28), (std::vector<uint32_t>{0x23450005u, 0, 0, 0, 0, 0}));
  EXPECT_EQ(mem_read16(BODY_RECORD + 0x3C), 5u);
  EXPECT_EQ(mem_read16(BODY_RECORD + 0x54), 0x2401u);
  EXPECT_EQ(restarts, (std::vector<std::pair<uint32_t, uint32_t>>{{P1_PROCESS, MOVE_5}}));
  EXPECT_EQ(handler_edi, P1_OBJECT);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x2C), P2_OBJECT);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x30), P2_PROCESS);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x50), P1_PROCESS);

  // Action 7 of player 2: no move table entry, no restart.
  ends.clear();
  restarts.clear();
  harness_plant32(PLAYER2 + 8, P1_MOVES + 0x100);
  harness_plant8(0x00544487u, 2);  // the low-health side after the mark is kept
  run(0x00416693u);
  EXPECT_EQ(mem_read8(0x00544487u), 2u);
  EXPECT_EQ(ends, (std::vector<uint32_t>{HANDLER + 8}));
  EXPECT_TRUE(restarts.empty());
  EXPECT_EQ(mem_read8(0x00544486u), 7u);
  EXPECT_EQ(handler_edi, P2_OBJECT);
  EXPECT_EQ(history(PLAYER2 + 0x28)[0], 0x23450007u);
  // The record now names player 1 as the opponent (it held player 2 before).
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x2C), P1_OBJECT);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x30), P1_PROCESS);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x50), P2_PROCESS);
}

TEST_F(ButtonsTest, DirectionPressOfPlayerTwo) {
  harness_plant32(DIRECTION_HANDLERS + 8, 0x00500480u);
  harness_stub(0x00500480u, [this] {
    ends.push_back(0x00500480u);
    handler_edi = r(EDI);
  });
  run(0x0041636Cu);  // player 2, action 3
  EXPECT_EQ(ends, (std::vector<uint32_t>{0x00500480u}));
  EXPECT_EQ(history(PLAYER2 + 0x40)[0], 0x23450003u);
  EXPECT_EQ(mem_read32(0x00524B68u), 1u);
  EXPECT_EQ(handler_edi, P2_OBJECT);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x2C), P1_OBJECT);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x30), P1_PROCESS);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x50), P2_PROCESS);

  // Player 1, action 2 through the second table entry: the same with the
  // players swapped, and the direction player dword cleared.
  SetUp();
  harness_plant32(P1_OPTION, 6);
  harness_plant16(BODY_RECORD + 0x54, 0x0001);
  harness_plant32(0x00524B68u, 0xFFFFFFFFu);
  harness_plant32(DIRECTION_HANDLERS + 4, 0x00500484u);
  harness_stub(0x00500484u, [this] {
    ends.push_back(0x00500484u);
    handler_edi = r(EDI);
  });
  run(0x00416426u);
  EXPECT_EQ(ends, (std::vector<uint32_t>{0x00500484u}));
  EXPECT_EQ(history(PLAYER1 + 0x40)[0], 0x23450002u);
  EXPECT_EQ(history(PLAYER2 + 0x40)[0], 0u);
  EXPECT_EQ(mem_read32(0x00524B68u), 0u);
  EXPECT_EQ(mem_read16(BODY_RECORD + 0x54), 0x4001u);
  EXPECT_EQ(handler_edi, P1_OBJECT);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x2C), P2_OBJECT);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x30), P2_PROCESS);
  EXPECT_EQ(mem_read32(BODY_RECORD + 0x50), P1_PROCESS);
}

TEST_F(ButtonsTest, HistoryKeepsTheLastSixWithSixteenBitStamps) {
  for (uint32_t i = 0; i < 7; ++i) {
    mem_write32(DRIVER + 0x18, 0x0001FFFEu + i);  // passes FFFFh
    set(EAX, 5 + (i % 5));
    set(EBX, PLAYER1 + 0x28);
    call(INPUT_HISTORY_PUSH);
  }
  const std::vector<uint32_t> expected = {0x00040006u, 0x00030005u, 0x00020009u,
                                          0x00010008u, 0x00000007u, 0xFFFF0006u};
  EXPECT_EQ(history(PLAYER1 + 0x28), expected);
  EXPECT_EQ(mem_read32(PLAYER1 + 0x40), 0u);  // the next history is untouched
}

// Every body of both players in mode 2: the action goes into its player's
// history (buttons +28h, directions +40h), the body's record names the two
// fighters, a button's move-table entry restarts the fighter, and the body
// goes on in the action's handler with EDI = its own fighter.
TEST_F(ButtonsTest, EveryBodyOfAPlayingPlayerRunsItsHandler) {
  struct Case {
    uint32_t body;
    int player;
    uint32_t action;
  };
  const Case cases[] = {
      {0x0041634Fu, 2, 4}, {0x0041636Cu, 2, 3}, {0x00416389u, 2, 1}, {0x00416390u, 2, 2},
      {0x004163E5u, 1, 4}, {0x00416402u, 1, 3}, {0x0041641Fu, 1, 1}, {0x00416426u, 1, 2},
      {0x0041654Du, 1, 5}, {0x00416580u, 1, 6}, {0x00416594u, 1, 7}, {0x004165ADu, 1, 8},
      {0x004165CAu, 1, 9}, {0x0041664Cu, 2, 5}, {0x0041667Fu, 2, 6}, {0x00416693u, 2, 7},
      {0x004166ACu, 2, 8}, {0x004166C9u, 2, 9},
  };
  constexpr uint32_t P2_MOVES = P1_MOVES + 0x100;
  // Options 2 and 4 outside mode 9 change nothing but the flags: each player
  // takes each of them once.
  for (const bool swapped : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.body << (swapped ? " options swapped" : ""));
    SetUp();
    harness_plant32(P1_OPTION, swapped ? 4 : 2);
    harness_plant32(P2_OPTION, swapped ? 2 : 4);
    harness_plant32(PLAYER2 + 8, P2_MOVES);
    // Actions 5, 7 and 9 restart the fighter; 6 and 8 have no entry.
    for (uint32_t a = 5; a <= 9; ++a) {
      harness_plant32(P1_MOVES + 4 * (a - 5), a % 2 ? MOVE_5 + a : 0);
      harness_plant32(P2_MOVES + 4 * (a - 5), a % 2 ? MOVE_5 + 0x10 + a : 0);
    }
    harness_plant16(BODY_RECORD + 0x3C, 0xAAAA);
    harness_plant16(BODY_RECORD + 0x54, 0x2001);  // a flag of the high byte is kept
    harness_plant32(0x00524B68u, 0x55u);
    harness_plant8(0x00544486u, 0);
    harness_plant8(0x00544487u, 2);  // the low-health side after the mark
    // The finish phase: the state byte is still 2, the round's winner byte beside it is 3.
    harness_plant8(GAME_MODE + 1, 3);
    run(c.body);
    EXPECT_EQ(mem_read8(0x00544487u), 2u);
    const bool button = c.action >= 5;
    const bool one = c.player == 1;
    const uint32_t own = one ? PLAYER1 : PLAYER2, other = one ? PLAYER2 : PLAYER1;
    EXPECT_EQ(ends, (std::vector<uint32_t>{HANDLER + 4 * (button ? c.action - 5 : c.action + 4)}));
    std::vector<uint32_t> pushed(6, 0);
    pushed[0] = 0x23450000u | c.action;
    EXPECT_EQ(history(own + (button ? 0x28 : 0x40)), pushed);
    EXPECT_EQ(history(own + (button ? 0x40 : 0x28))[0], 0u);
    EXPECT_EQ(history(other + 0x28)[0], 0u);
    EXPECT_EQ(history(other + 0x40)[0], 0u);
    EXPECT_EQ(mem_read16(BODY_RECORD + 0x54), one != swapped ? 0x2401u : 0x3001u);
    EXPECT_EQ(mem_read16(BODY_RECORD + 0x3C), button ? c.action : 0xAAAAu);
    EXPECT_EQ(mem_read32(0x00524B68u), button ? 0x55u : one ? 0u : 1u);
    EXPECT_EQ(mem_read8(0x00544486u), c.action == 7 ? 7u : 0u);
    EXPECT_EQ(handler_edi, one ? P1_OBJECT : P2_OBJECT);
    EXPECT_EQ(mem_read32(BODY_RECORD + 0x2C), one ? P2_OBJECT : P1_OBJECT);
    EXPECT_EQ(mem_read32(BODY_RECORD + 0x30), one ? P2_PROCESS : P1_PROCESS);
    EXPECT_EQ(mem_read32(BODY_RECORD + 0x50), one ? P1_PROCESS : P2_PROCESS);
    std::vector<std::pair<uint32_t, uint32_t>> restarted;
    if (button && c.action % 2) restarted.push_back({one ? P1_PROCESS : P2_PROCESS, MOVE_5 + (one ? 0 : 0x10) + c.action});
    EXPECT_EQ(restarts, restarted);
  }
}

// A player who does not take part: button presses with input option 2 go to
// the absent-player handler with identifier 0; direction presses, options 0
// and 6, and presses outside mode 2 end the process unrecorded.
TEST_F(ButtonsTest, PressesThatDoNotReachAFighter) {
  struct Case {
    uint32_t body;
    uint32_t state;  // PlayerRecord +0 of the case's player
    uint32_t option;
    uint8_t mode;
    uint32_t end;
    int player = 1;  // whose state and option the case sets
  };
  const Case cases[] = {
      {0x004165CAu, 0, 2, 2, ABSENT_1},      {0x004165CAu, 0, 0, 2, PROCESS_EXIT},
      {0x004165CAu, 0, 6, 2, PROCESS_EXIT},  {0x0041641Fu, 0, 2, 2, PROCESS_EXIT},
      {0x004165CAu, 1, 2, 3, PROCESS_EXIT},  {0x00416426u, 1, 0, 3, PROCESS_EXIT},
      {0x00416534u, 1, 0, 2, PROCESS_EXIT},  {0x00416534u, 0, 0, 1, OPTIONS_START},
      // Player 2 through its own checks.
      {0x004166C9u, 0, 2, 2, ABSENT_2, 2},     {0x004166C9u, 0, 0, 2, PROCESS_EXIT, 2},
      {0x004166C9u, 0, 6, 2, PROCESS_EXIT, 2}, {0x00416390u, 0, 2, 2, PROCESS_EXIT, 2},
      {0x004166C9u, 1, 2, 3, PROCESS_EXIT, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t player = c.player == 1 ? PLAYER1 : PLAYER2;
    harness_plant32(player, c.state);
    harness_plant32(c.player == 1 ? P1_OPTION : P2_OPTION, c.option);
    harness_plant8(GAME_MODE, c.mode);
    harness_plant8(GAME_MODE + 1, 1);  // the last round's winner, kept until a new game
    harness_plant16(BODY_RECORD + 4, 0x4444);
    run(c.body);
    EXPECT_EQ(ends, (std::vector<uint32_t>{c.end})) << std::hex << c.body << " " << c.option;
    EXPECT_EQ(history(player + 0x28)[0], 0u);
    EXPECT_EQ(history(player + 0x40)[0], 0u);
    const uint16_t id = c.end == ABSENT_1 || c.end == ABSENT_2 ? 0 : c.end == OPTIONS_START ? 0x5000 : 0x4444;
    EXPECT_EQ(mem_read16(BODY_RECORD + 4), id) << std::hex << c.body;
  }
}

TEST_F(ButtonsTest, ModeNineBranches) {
  struct Case {
    uint32_t body;
    uint32_t option;  // for both players
    uint32_t end;
  };
  const Case cases[] = {
      {0x0041654Du, 4, MODE9_P1_BUTTON}, {0x0041654Du, 2, MODE9_P1}, {0x0041654Du, 0, PROCESS_EXIT},
      {0x00416580u, 0, MODE9_P1},        {0x00416594u, 0, MODE9_P1_BUTTON}, {0x004165ADu, 4, MODE9_P1_BUTTON},
      {0x004165ADu, 2, PROCESS_EXIT},    {0x004165CAu, 0, MODE9_P1},  {0x0041664Cu, 4, MODE9_P2_BUTTON},
      {0x0041664Cu, 2, MODE9_P2},        {0x0041667Fu, 0, MODE9_P2},  {0x00416693u, 0, MODE9_P2_BUTTON},
      {0x004166ACu, 4, MODE9_P2_BUTTON}, {0x004166C9u, 0, MODE9_P2},  {0x0041634Fu, 4, MODE9_P2},
      {0x0041636Cu, 4, MODE9_P2},        {0x0041634Fu, 0, PROCESS_EXIT}, {0x004163E5u, 4, MODE9_P1},
      {0x00416402u, 4, MODE9_P1},        {0x00416389u, 4, PROCESS_EXIT}, {0x0041641Fu, 4, PROCESS_EXIT},
      // Without option 4 (or 2 for action 5) mode 9 does not divert the body.
      {0x0041636Cu, 0, PROCESS_EXIT},    {0x004163E5u, 0, PROCESS_EXIT}, {0x00416402u, 2, PROCESS_EXIT},
      {0x0041664Cu, 0, PROCESS_EXIT},    {0x004166ACu, 2, PROCESS_EXIT},
  };
  for (const Case& c : cases) {
    SetUp();
    harness_plant8(GAME_MODE, 9);
    harness_plant8(GAME_MODE + 1, 3);  // the mode number beside it
    // Only the body's own player's option counts: the other player's differs.
    const bool player1 = c.body >= 0x004163E5u && c.body < 0x0041664Cu;
    const uint32_t other = c.option == 4 ? 0 : 4;
    harness_plant32(P1_OPTION, player1 ? c.option : other);
    harness_plant32(P2_OPTION, player1 ? other : c.option);
    run(c.body);
    EXPECT_EQ(ends, (std::vector<uint32_t>{c.end})) << std::hex << c.body << " option " << c.option;
  }
}

}  // namespace
}  // namespace engine
