// The round end of unit 9: the winner's announcement, the round-end sounds,
// the stage's routine and the time, energy or flawless and finishing
// bonuses, in the normal and the special match.
#include "tests/translated/game_flow_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace flow {
namespace {

constexpr uint32_t WINNER_MESSAGES = 0x00509FD2u;
constexpr uint32_t KIND_MESSAGE = 0x00700100u;   // descriptor of kind k: + 0x10 k
constexpr uint32_t STAGE_ROUTINE = 0x00390F20u;  // the stage's round-end routine (stubbed)
constexpr uint32_t CYCLE_PROCESS = NEW_RECORD;   // the first process created
constexpr uint32_t WINNER_PROCESS = 0x00605000u;

struct Message {
  uint32_t descriptor;
  uint32_t value;
  bool operator==(const Message& o) const { return descriptor == o.descriptor && value == o.value; }
};
std::ostream& operator<<(std::ostream& os, const Message& m) {
  return os << std::hex << "{" << m.descriptor << ", " << std::dec << m.value << "}";
}

class RoundEndFlowTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    messages.clear();
    ebp_stub(CALL_DESCRIPTOR24, [this] { messages.push_back({g_cpu.regs[EDI], mem_read32(MESSAGE_VALUE)}); });
    // A stage's round-end routine, such as stage_decor_restart: it leaves the
    // process in ESI and its EBP stack alone.
    stub(STAGE_ROUTINE, {}, StubContract{stub_regs({ESI, EBP}), 0, 0});
    for (uint32_t kind = 0; kind < 10; ++kind) harness_plant32(WINNER_MESSAGES + 4 * kind, KIND_MESSAGE + 0x10 * kind);
    harness_plant8(0x00509F38u + 3, 0x21);  // kind 3's effect
    harness_plant8(0x00509F38u + 4, 0x22);  // kind 4's, beside it
    harness_plant8(0x00509F38u + 6, 0x26);  // kind 6's, beside kind 5's none
    harness_plant8(STAGE_NUMBER, 2);
    harness_plant8(0x00509EB0u + 2, 0x44);  // stage 2's round-end sound
    harness_plant32(0x00509FAAu + 8, STAGE_ROUTINE);
    harness_plant32(P1_KIND, 3);
    harness_plant32(P2_KIND, 5);
    harness_plant32(P1_PROCESS, WINNER_PROCESS);
    harness_plant32(P2_PROCESS, WINNER_PROCESS);
    harness_plant32(P1_RECORD, 1);
  }

  // One round end: result (00524B48h), round winner, energies, time left.
  void round_end(uint32_t result, uint8_t winner, uint32_t energy1, uint32_t energy2, uint8_t tens = 0,
                 uint8_t units = 0) {
    calls.clear();
    sleeps.clear();
    messages.clear();
    created = 0;
    harness_plant32(ENGINE_TEMP_48, result);
    harness_plant8(ROUND_WINNER, winner);
    harness_plant32(P1_ENERGY, energy1);
    harness_plant32(P2_ENERGY, energy2);
    harness_plant8(ROUND_TIMER_TENS, tens);
    harness_plant8(ROUND_TIMER_UNITS, units);
    // The bytes beside the winner and the marks: no waiting fighter, the rounds won.
    harness_plant8(NEXT_FIGHTER_KIND, 0xFF);
    harness_plant8(P1_ROUND_WINS, 1);
    harness_plant8(P2_ROUND_WINS, 2);
    // What the fight leaves beside the bytes read here: the game mode, an
    // action-7 mark, the fight still enabled; an earlier round's mark
    // address in the time counter.
    harness_plant8(STAGE_NUMBER + 1, 7);
    harness_plant8(SPECIAL_MATCH + 1, 7);
    harness_plant8(FINISH_FLAG + 1, 1);
    harness_plant32(0x00524B44u, P2_FLAWLESS);
    use_process(FLOW_PROCESS, FLOW_OBJECT);
    ASSERT_TRUE(ebp_call(ROUND_END_FLOW));
    EXPECT_EQ(g_cpu.regs[EBP], FLOW_PROCESS + DATA_STACK);
    EXPECT_EQ(mem_read8(NEXT_FIGHTER_KIND), 0xFFu);
    EXPECT_EQ(mem_read8(P1_ROUND_WINS), 1u);
    EXPECT_EQ(mem_read8(P2_ROUND_WINS), 2u);
  }

  // score_add's arguments as (player, amount and digit).
  std::vector<std::pair<uint32_t, uint32_t>> scores() const {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const Call& c : calls_of(SCORE_ADD)) out.push_back({c.regs[EBX], c.score_argument});
    return out;
  }

  std::vector<Message> messages;
};

TEST_F(RoundEndFlowTest, HumanWinCountsTimeAndEnergy) {
  // The stage's routine uses the scratch word that holds the result.
  stub(STAGE_ROUTINE, [] { mem_write32(ENGINE_TEMP_48, 0xDEAD0048u); }, StubContract{stub_regs({ESI, EBP}), 0, 0});
  harness_plant32(MESSAGE_VALUE, 500000);  // the previous round's flawless bonus
  round_end(1, 1, 100, 40, 3, 7);
  // What the previous round left: its colour cycles, texts and flashes go.
  EXPECT_EQ(sequence({KILL_PROCESSES_BY_ID, DELETE_OBJECTS_BY_TAG}),
            (std::vector<uint32_t>{KILL_PROCESSES_BY_ID, DELETE_OBJECTS_BY_TAG, DELETE_OBJECTS_BY_TAG,
                                   KILL_PROCESSES_BY_ID}));
  EXPECT_EQ(arguments(KILL_PROCESSES_BY_ID, EAX), (std::vector<uint32_t>{0x3001, 0x2014}));
  EXPECT_EQ(arguments(DELETE_OBJECTS_BY_TAG, EAX), (std::vector<uint32_t>{0x3001, 0x3003}));
  std::vector<std::pair<uint32_t, uint32_t>> want = {{0, 0x50003}};
  for (int i = 0; i < 37; ++i) want.push_back({0, 0x10004});
  EXPECT_EQ(scores(), want);
  EXPECT_EQ(messages, (std::vector<Message>{{KIND_MESSAGE + 0x30, 500000},  // the winner's name shows no value
                                            {0x0050A165u, 37000},
                                            {0x0050A188u, 37000},
                                            {0x0050A1AAu, 50000},
                                            {0x0050A1CBu, 50000}}));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{48, 48, 32, 18, 96}));
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0x44}));
  EXPECT_EQ(arguments(SOUND_EFFECT_EITHER_PLAYER, EAX), (std::vector<uint32_t>{0x21}));
  EXPECT_EQ(count(STAGE_ROUTINE), 1);
  ASSERT_EQ(count(PROCESS_KILL), 1);
  EXPECT_EQ(calls_of(PROCESS_KILL)[0].regs[EAX], CYCLE_PROCESS);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EBX] & 0xFFFFu, 0x3001u);
  EXPECT_EQ(calls_of(PROCESS_CREATE)[0].aux_5c, 0x00509CC2u);
  EXPECT_EQ(mem_read8(P1_FLAWLESS), 0);
  EXPECT_EQ(mem_read8(P2_FLAWLESS), 0xFF);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 1u);
  // The computer's side won: no bonus at all, 96 ticks after the announcement.
  harness_plant32(P2_RECORD, 0);
  round_end(2, 2, 40, 100, 3, 7);
  EXPECT_EQ(scores(), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0x50003}}));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{48, 48, 32, 18, 96}));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(count(SOUND_EFFECT_EITHER_PLAYER), 0);  // kind 5 has no effect
  // The energy bonus wraps in 32 bits as the guest's multiply does.
  round_end(1, 1, 0x00800000u, 40);
  ASSERT_GE(messages.size(), 4u);
  EXPECT_EQ(messages[3], (Message{0x0050A1AAu, 4194304000u}));
}

TEST_F(RoundEndFlowTest, NoTimeLeftStillShowsTheTimeBonusAtZero) {
  harness_plant32(MESSAGE_VALUE, 500000);  // an earlier message's value
  round_end(1, 1, 100, 40, 0, 0);
  EXPECT_EQ(scores(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x50003}}));
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[1], (Message{0x0050A165u, 0}));
  EXPECT_EQ(messages[2], (Message{0x0050A188u, 0}));
}

TEST_F(RoundEndFlowTest, EqualEnergiesEndAfterTheAnnouncement) {
  harness_plant8(P1_FLAWLESS, 0x33);
  round_end(2, 2, 90, 90, 5, 0);
  EXPECT_EQ(scores(), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0x50003}}));
  EXPECT_EQ(messages, (std::vector<Message>{{KIND_MESSAGE + 0x50, 0}}));
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{48, 18}));
  EXPECT_EQ(count(SOUND_EFFECT_EITHER_PLAYER), 0);
  EXPECT_EQ(count(STAGE_ROUTINE), 0);
  EXPECT_EQ(count(PROCESS_KILL), 1);
  EXPECT_EQ(mem_read8(P1_FLAWLESS), 0x33);
  // A draw at equal energies leaves both marks at FFh.
  harness_plant8(P2_FLAWLESS, 0x33);
  round_end(3, 1, 90, 90);
  EXPECT_EQ(mem_read8(P1_FLAWLESS), 0xFF);
  EXPECT_EQ(mem_read8(P2_FLAWLESS), 0xFF);
}

TEST_F(RoundEndFlowTest, FlawlessMarksOverLostDamagedAndFullRounds) {
  harness_plant32(P2_RECORD, 1);  // two human players
  struct Round {
    uint32_t result;
    uint32_t energy1, energy2;
    uint8_t mark;
    uint32_t bonus, value;  // flawless score argument (0 = none) and message value
  };
  const std::vector<Round> rounds = {{2, 60, 100, 0xFF, 0, 0},
                                     {1, 90, 20, 0, 0, 45000},
                                     {1, 128, 60, 1, 0x20002, 200000},
                                     {1, 128, 60, 2, 0x50002, 500000},
                                     {1, 128, 60, 2, 0x50002, 500000}};
  int n = 0;
  for (const Round& r : rounds) {
    SCOPED_TRACE(n++);
    round_end(r.result, static_cast<uint8_t>(r.result), r.energy1, r.energy2);
    EXPECT_EQ(mem_read8(P1_FLAWLESS), r.mark);
    // The stage's round-end sound, then B0h when a fighter kept its whole energy.
    const bool full = r.energy1 == 128 || r.energy2 == 128;
    const std::vector<uint32_t> round_sounds = full ? std::vector<uint32_t>{0x44, 0xB0} : std::vector<uint32_t>{0x44};
    EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), round_sounds);
    if (r.result != 1) continue;
    std::vector<std::pair<uint32_t, uint32_t>> want = {{0, 0x50003}};
    if (r.bonus) want.push_back({0, r.bonus});
    EXPECT_EQ(scores(), want);
    EXPECT_EQ(mem_read8(P2_FLAWLESS), 0xFF);
    EXPECT_EQ(messages.back().value, r.value);
    const std::vector<uint32_t> with_bonus = {48, 48, 32, 18, 64, 96}, without = {48, 48, 32, 18, 96};
    EXPECT_EQ(sleeps, r.bonus ? with_bonus : without);
    if (r.bonus) {
      EXPECT_EQ(messages.back().descriptor, r.bonus == 0x50002 ? 0x0050A220u : 0x0050A1ECu);
      EXPECT_EQ(calls_of(PROCESS_CREATE).back().aux_5c, 0x00509F2Eu);
      EXPECT_EQ(calls_of(PROCESS_CREATE).back().regs[EBX] & 0xFFFFu, 0x3001u);
      EXPECT_EQ(arguments(SOUND_EFFECT_EITHER_PLAYER, EAX).back(), 0x4Du);
    }
  }
  // Player 2 wins at full energy: its mark and its bonus; then player 1 again.
  round_end(2, 2, 60, 128);
  EXPECT_EQ(scores(), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0x50003}, {1, 0x20002}}));
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0x44, 0xB0}));  // player 2's whole energy
  EXPECT_EQ(mem_read8(P2_FLAWLESS), 1);
  EXPECT_EQ(mem_read8(P1_FLAWLESS), 0xFF);
  round_end(2, 2, 60, 128, 0, 2);  // again: the bonus of a second one in a row, after a time bonus
  EXPECT_EQ(scores(),
            (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0x50003}, {1, 0x10004}, {1, 0x10004}, {1, 0x50002}}));
  round_end(1, 1, 128, 60);
  EXPECT_EQ(scores(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x50003}, {0, 0x20002}}));
}

TEST_F(RoundEndFlowTest, FinishingBonusForFlagOneAndTwo) {
  for (uint8_t flag : {1, 2}) {
    SCOPED_TRACE(int(flag));
    harness_plant8(FINISH_FLAG, flag);
    round_end(1, 1, 100, 40);
    EXPECT_EQ(scores(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x50003}, {0, 0x10002}}));
    EXPECT_EQ(arguments(SOUND_EFFECT, EAX), (std::vector<uint32_t>{0x24}));
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2], (Message{0x0050A273u, 100000}));
    EXPECT_EQ(messages.back(), (Message{0x0050A252u, 100000}));
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{48, 48, 32, 18, 64, 96}));
    // Flag 2 keeps the round-end sound back.
    EXPECT_EQ(count(SOUND_STOP_ALL), flag == 2 ? 0 : 1);
    EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), flag == 2 ? std::vector<uint32_t>{} : std::vector<uint32_t>{0x44});
  }
  // Player 2's finish is paid to player 2.
  harness_plant32(P2_RECORD, 1);
  round_end(2, 2, 40, 100);
  EXPECT_EQ(scores(), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0x50003}, {1, 0x10002}}));
}

TEST_F(RoundEndFlowTest, SpecialMatchFinishedByTheHumanPaysTenMillion) {
  harness_plant8(SPECIAL_MATCH, 1);
  harness_plant8(FINISH_FLAG, 1);
  round_end(1, 1, 100, 40);
  std::vector<std::pair<uint32_t, uint32_t>> want = {{0, 0x50003}};
  for (int i = 0; i < 5; ++i) want.push_back({0, 0x20001});
  EXPECT_EQ(scores(), want);
  EXPECT_EQ(messages.back().descriptor, 0x00509F69u);
  EXPECT_EQ(arguments(SOUND_REQUEST_CL, ECX), (std::vector<uint32_t>{0x44, 0x11}));
  EXPECT_EQ(count(SOUND_EFFECT_EITHER_PLAYER), 0);
  EXPECT_EQ(sleeps.back(), 200u);
  EXPECT_EQ(mem_read32(LEVEL_INDEX), 6u);
  EXPECT_EQ(calls_of(PROCESS_CREATE).back().aux_5c, 0x00509CC2u);
  EXPECT_EQ(calls_of(PROCESS_CREATE).back().regs[EBX] & 0xFFFFu, 0x3001u);
  EXPECT_EQ(count(PROCESS_CREATE), 2);  // the announcement's colour cycle, then the finish's
  EXPECT_EQ(arguments(DELETE_OBJECTS_BY_TAG, EAX), (std::vector<uint32_t>{0x3001, 0x3003, 0x3003}));
  // Player 2 plays alone and finishes it: the ten million are player 2's.
  harness_plant32(P1_RECORD, 0);
  harness_plant32(P2_RECORD, 1);
  harness_plant32(LEVEL_INDEX, 2);
  round_end(2, 2, 40, 100);
  want = {{1, 0x50003}};
  for (int i = 0; i < 5; ++i) want.push_back({1, 0x20001});
  EXPECT_EQ(scores(), want);
  EXPECT_EQ(mem_read32(LEVEL_INDEX), 6u);
}

TEST_F(RoundEndFlowTest, SpecialMatchWonByTheComputerScoresNothing) {
  harness_plant8(SPECIAL_MATCH, 1);
  // Player 1's fighter process has the other flags: the winner's is read.
  constexpr uint32_t LOSER_PROCESS = 0x00605300u;
  harness_plant32(P1_PROCESS, LOSER_PROCESS);
  for (uint16_t flags : {0x0100, 0xFEFF}) {
    SCOPED_TRACE(flags);
    harness_plant16(WINNER_PROCESS + 0x54, flags);
    harness_plant16(LOSER_PROCESS + 0x54, static_cast<uint16_t>(~flags));
    round_end(2, 2, 30, 90);
    EXPECT_TRUE(scores().empty());
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{96}));
    EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 2u);
    if (flags & 0x100) {
      EXPECT_EQ(messages, (std::vector<Message>{{0x00509F41u, 0}}));
      ASSERT_EQ(count(PROCESS_CREATE), 1);
      EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EBX], 0x3001u);
      EXPECT_EQ(calls_of(PROCESS_CREATE)[0].regs[EDX], 0x0041A0B0u);
      EXPECT_EQ(calls_of(PROCESS_CREATE)[0].aux_5c, 0x00509CC2u);
    } else {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(count(PROCESS_CREATE), 0);
    }
  }
  // Player 1's side is the computer's and wins: its own process decides.
  harness_plant32(P1_RECORD, 0);
  harness_plant32(P2_RECORD, 1);
  harness_plant16(LOSER_PROCESS + 0x54, 0x0100);
  harness_plant16(WINNER_PROCESS + 0x54, 0xFEFF);
  round_end(1, 1, 90, 30);
  EXPECT_TRUE(scores().empty());
  EXPECT_EQ(messages, (std::vector<Message>{{0x00509F41u, 0}}));
}

TEST_F(RoundEndFlowTest, DrawWithUnequalEnergiesStillCountsForTheRoundWinner) {
  harness_plant8(P1_FLAWLESS, 1);
  round_end(3, 1, 100, 40, 0, 2);
  EXPECT_EQ(messages.front().descriptor, KIND_MESSAGE + 0x90);  // slot 9
  EXPECT_EQ(scores(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x10004}, {0, 0x10004}}));
  EXPECT_EQ(mem_read8(P1_FLAWLESS), 0);
  EXPECT_EQ(mem_read8(P2_FLAWLESS), 0xFF);
  EXPECT_EQ(count(STAGE_ROUTINE), 1);
  EXPECT_EQ(mem_read32(ENGINE_TEMP_48), 3u);
}

TEST_F(RoundEndFlowTest, StageDecorRestartHandsTheDecorItsHoldValue) {
  const uint32_t decor = 0x00605400u;
  by_id[0x2000] = decor;
  harness_plant32(decor + 0x0C, 0xAAAA0001u);
  harness_plant32(decor + 0x10, 0x00050077u);  // copied whole
  ASSERT_TRUE(call(STAGE_DECOR_RESTART));
  ASSERT_EQ(count(PROCESS_RESTART), 1);
  EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EAX], decor);
  EXPECT_EQ(calls_of(PROCESS_RESTART)[0].regs[EDX], 0x00427761u);
  EXPECT_EQ(arguments(SOUND_EFFECT_EITHER_PLAYER, EAX), (std::vector<uint32_t>{0x3F}));
  EXPECT_EQ(mem_read32(decor + 0x0C), 0x00050077u);
  EXPECT_EQ(arguments(PROCESS_FIND, EBX), (std::vector<uint32_t>{0xFFFF, 0xFFFF}));  // any process of 2000h
  // No decor process: nothing is restarted or written.
  SetUp();
  harness_plant32(0x0C, 0x1234);
  ASSERT_TRUE(call(STAGE_DECOR_RESTART));
  EXPECT_EQ(count(PROCESS_RESTART), 0);
  EXPECT_EQ(mem_read32(0x0C), 0x1234u);
}


TEST_F(RoundEndFlowTest, EmptyPoolKillsNoProcess) {
  pool_empty = true;
  harness_plant8(FINISH_FLAG, 1);
  round_end(1, 1, 128, 40, 0, 1);
  EXPECT_EQ(count(PROCESS_KILL), 0);
  EXPECT_EQ(scores().back(), (std::pair<uint32_t, uint32_t>{0, 0x10002}));
}

}  // namespace
}  // namespace flow
