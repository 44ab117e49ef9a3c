// The sound-effect layer of unit 17 with the sequence handlers and sound
// requests of unit 18, and score_add. play_sound and random_range are stood
// in for; the tests plant their own effect tables and sequences.
#include "tests/translated/engine_fixture.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t KIND_JUMP_50EE80 = 0x0041875Cu;
constexpr uint32_t KIND_JUMP_50EEC0 = 0x00418890u;
constexpr uint32_t SOUND_VOICE_34 = 0x004187EBu;
constexpr uint32_t SOUND_VOICE_38 = 0x0041880Fu;
constexpr uint32_t SOUND_VOICE_40 = 0x004187CFu;
constexpr uint32_t SOUND_RANDOM_3_FROM_5 = 0x0041883Au;
constexpr uint32_t SOUND_EFFECT_BY_KIND = 0x0041885Eu;
constexpr uint32_t SOUND_PLAYER_BYTE0 = 0x004188A7u;
constexpr uint32_t SOUND_PLAYER_BYTE1 = 0x004188B1u;
constexpr uint32_t SOUND_PLAYER_BYTE2 = 0x0041889Au;
constexpr uint32_t SOUND_PLAYER_94 = 0x0041877Au;
constexpr uint32_t SOUND_STOP_ALL = 0x004188CDu;
constexpr uint32_t SOUND_CHANNELS_CLEAR = 0x004188DEu;
constexpr uint32_t SOUND_EFFECT_FOR_PLAYER = 0x004188F1u;
constexpr uint32_t SOUND_EFFECT_EITHER_PLAYER = 0x00418904u;
constexpr uint32_t SOUND_EFFECT_PLAYER = 0x00418965u;
constexpr uint32_t SOUND_EFFECT = 0x00418993u;
constexpr uint32_t SOUND_REQUEST_CL_MODE1 = 0x00418BB9u;
constexpr uint32_t SOUND_REQUEST_CL = 0x00418BC7u;
constexpr uint32_t SOUND_RANDOM_3_FROM_5_AND_KIND = 0x004191CFu;
constexpr uint32_t SOUND_EFFECT_PLAYER_OPPONENT = 0x0041918Eu;
constexpr uint32_t SCORE_ADD = 0x004192D3u;

constexpr uint32_t PLAY_SOUND = 0x00427ADCu;
constexpr uint32_t RANDOM_RANGE = 0x00427336u;

constexpr uint32_t SOUND_OFF = 0x0054447Au;
constexpr uint32_t MODE_FLAG = 0x00524B70u;
constexpr uint32_t TEMP_40 = 0x00524B40u;
constexpr uint32_t TEMP_44 = 0x00524B44u;
constexpr uint32_t RANDOM_STATE = 0x00524BA0u;
constexpr uint32_t SCORE_REQUEST = 0x00524B64u;
constexpr uint32_t PLAYER1_SCORE = 0x00524BDCu;
constexpr uint32_t PLAYER2_SCORE = 0x00524C40u;
constexpr uint32_t EFFECTS = 0x0050ED0Au;
constexpr uint32_t EFFECTS_END = 0x0050EE0Au;
constexpr uint32_t PLAYER1_EFFECTS = 0x0050E904u;
constexpr uint32_t PLAYER2_EFFECTS = 0x0050EB16u;
constexpr uint32_t KIND_TABLE_C0 = 0x0050EEC0u;
constexpr uint32_t KIND_TABLE_80 = 0x0050EE80u;
constexpr uint32_t CHANNELS = 0x005563ECu;  // channel n at 005563E4h + 8n

constexpr uint32_t SEQUENCES = 0x00680000u;
constexpr uint32_t PROCESS = 0x00600000u;
constexpr uint32_t OPPONENT_PROCESS = 0x00600200u;
constexpr uint32_t OBJECT = 0x00640000u;

struct Request {
  uint8_t code;
  uint8_t mode;
  bool operator==(const Request& o) const { return code == o.code && mode == o.mode; }
};
std::ostream& operator<<(std::ostream& os, const Request& r) {
  return os << "{" << int(r.code) << "," << int(r.mode) << "}";
}

class EngineSoundTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    requests.clear();
    random_calls.clear();
    harness_stub(PLAY_SOUND, [this] {
      requests.push_back({static_cast<uint8_t>(r(EAX)), static_cast<uint8_t>(r(EAX) >> 8)});
    });
    harness_stub(RANDOM_RANGE, [this] {
      random_calls.push_back(r(EAX));
      set(EAX, random_result);
      set(EDX, random_result - 1);
    });
    set(ESI, PROCESS);
    harness_plant8(SOUND_OFF + 1, 1);  // the byte after sound_off is set: sound stays on
  }

  static bool cf() { return (harness_flags() & 1u) != 0; }

  // A sequence at SEQUENCES + offset: channel byte, priority, program words.
  static uint32_t sequence(uint32_t offset, uint8_t channel, uint8_t priority, const std::vector<uint16_t>& program) {
    const uint32_t s = SEQUENCES + offset;
    harness_plant16(s, static_cast<uint16_t>(channel << 8 | priority));
    for (size_t i = 0; i < program.size(); ++i) harness_plant16(s + 2 + 2 * static_cast<uint32_t>(i), program[i]);
    return s;
  }
  static uint16_t play(uint8_t code) { return static_cast<uint16_t>(code << 8 | 1); }
  static uint16_t op(uint8_t opcode, uint8_t argument = 0) { return static_cast<uint16_t>(argument << 8 | opcode); }

  // Calls an effect routine with EAX = number and fixed EBX, ECX, [524B40h];
  // checks that those come back.
  void effect(uint32_t routine, uint32_t number) {
    set(EAX, number);
    set(EBX, 0x0B0B0B0Bu);
    set(ECX, 0x0C0C0C0Cu);
    harness_plant32(TEMP_40, 0x40404040u);
    // Only sound_effect_either_player leaves 524B44h changed.
    const bool keeps_44 = routine != SOUND_EFFECT_EITHER_PLAYER;
    if (keeps_44) harness_plant32(TEMP_44, 0x44444444u);
    const uint32_t esp = r(ESP);
    call(routine);
    EXPECT_EQ(r(ESP), esp) << "back with the stack as it was";
    EXPECT_EQ(r(EAX), number);
    EXPECT_EQ(r(EBX), 0x0B0B0B0Bu);
    EXPECT_EQ(r(ECX), 0x0C0C0C0Cu);
    EXPECT_EQ(mem_read32(TEMP_40), 0x40404040u);
    if (keeps_44) {
      EXPECT_EQ(mem_read32(TEMP_44), 0x44444444u);
    }
  }

  static std::vector<uint16_t> channel_words(int n) {
    const uint32_t c = CHANNELS + 8 * (n - 1);
    return {mem_read16(c), mem_read16(c + 2), mem_read16(c + 4), mem_read16(c + 6)};
  }

  std::vector<Request> requests;
  std::vector<uint32_t> random_calls;
  uint32_t random_result = 1;
};

// Each kind of entry of sound_effect_table: what is requested, the carry and
// the mode flag.
TEST_F(EngineSoundTest, EntriesOfTheEffectTable) {
  struct Case {
    const char* what;
    uint32_t entry;
    std::vector<Request> played;
    bool cf;
    uint32_t mode;
  };
  const uint32_t seq = sequence(0, 0, 0, {play(0x21), play(0x22), op(0)});
  const std::vector<Case> cases = {
      {"no sound", 0, {}, true, 0},
      {"a plain code", 0x00000005u, {{5, 0}}, false, 0},
      {"a plain code, high bits of the word ignored", 0x0000FF12u, {{0x12, 0}}, false, 0},
      {"the last plain code", 0x0000FFFFu, {{0xFF, 0}}, false, 0},
      {"code 0 with the mode bit", 0x81000000u, {{0, 1}}, false, 1},
      {"code 0 without it", 0x01000000u, {}, false, 0},
      {"channel 4 with the mode bit, middle bits ignored", 0x84123456u, {{0x56, 1}}, false, 1},
      {"channel 3", 0x03FFFF44u, {{0x44, 0}}, false, 0},
      {"channel 2, a code above 7Fh", 0x020000C5u, {{0xC5, 0}}, false, 0},
      {"a sequence", seq, {{0x21, 0}, {0x22, 0}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    requests.clear();
    harness_plant32(MODE_FLAG, 0x77770077u);
    harness_plant32(EFFECTS + 4 * 9, c.entry);
    effect(SOUND_EFFECT, 9);
    EXPECT_EQ(requests, c.played);
    EXPECT_EQ(cf(), c.cf);
    EXPECT_EQ(mem_read32(MODE_FLAG), c.mode);
  }
}

// sound_effect: 63 is the last entry, 64 is refused without reading on.
TEST_F(EngineSoundTest, NumberSixtyFourIsRefused) {
  harness_plant32(EFFECTS + 4 * 63, 0x33u);
  harness_plant32(EFFECTS_END, 0x44u);
  harness_plant32(MODE_FLAG, 0x77u);
  effect(SOUND_EFFECT, 64);
  EXPECT_TRUE(cf());
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(mem_read32(MODE_FLAG), 0x77u);
  effect(SOUND_EFFECT, 63);
  EXPECT_FALSE(cf());
  EXPECT_EQ(requests, (std::vector<Request>{{0x33, 0}}));
}

// The player tables: by the process id word, or by EDX.
TEST_F(EngineSoundTest, PlayerTableById) {
  harness_plant32(PLAYER1_EFFECTS + 4 * 100, 0x11u);
  harness_plant32(PLAYER2_EFFECTS + 4 * 100, 0x22u);
  struct Case {
    uint32_t routine;
    uint32_t id;  // word at ESI+4 or EDX
    uint8_t code;
  };
  for (const Case& c : {Case{SOUND_EFFECT_PLAYER, 1, 0x11}, Case{SOUND_EFFECT_PLAYER, 2, 0x22},
                        Case{SOUND_EFFECT_PLAYER, 0x0001u | 0x00010000u, 0x11}, Case{SOUND_EFFECT_PLAYER, 0x2006, 0x22},
                        Case{SOUND_EFFECT_PLAYER, 0x2001, 0x22},
                        Case{SOUND_EFFECT_FOR_PLAYER, 1, 0x11}, Case{SOUND_EFFECT_FOR_PLAYER, 2, 0x22},
                        Case{SOUND_EFFECT_FOR_PLAYER, 0x101, 0x22}}) {
    SCOPED_TRACE(c.id);
    requests.clear();
    harness_plant32(PROCESS + 4, c.id);
    set(EDX, c.id);
    effect(c.routine, 100);
    EXPECT_FALSE(cf());
    EXPECT_EQ(requests, (std::vector<Request>{{c.code, 0}}));
  }
}

// With sound_off, sound_effect and sound_effect_player return at once
// (CF = 0, ZF = 0, mode flag untouched); the other two go through the
// lookup, and only the requests are dropped.
TEST_F(EngineSoundTest, SoundOffPerRoutine) {
  harness_plant8(SOUND_OFF, 1);
  harness_plant32(PROCESS + 4, 1);
  const uint32_t seq = sequence(0, 2, 6, {play(0x30), op(0)});
  harness_plant32(EFFECTS + 4 * 5, seq);
  harness_plant32(PLAYER1_EFFECTS + 4 * 5, seq);
  harness_plant32(PLAYER2_EFFECTS + 4 * 5, 0x02000031u);
  for (uint32_t routine : {SOUND_EFFECT, SOUND_EFFECT_PLAYER}) {
    harness_plant32(MODE_FLAG, 0x77u);
    harness_set_flags(0x2C3u);  // CF and ZF set beforehand
    effect(routine, 5);
    EXPECT_FALSE(cf());
    EXPECT_FALSE(zf());
    EXPECT_EQ(mem_read32(MODE_FLAG), 0x77u);
    EXPECT_EQ(channel_words(2), (std::vector<uint16_t>{0, 0, 0, 0}));
  }
  harness_plant32(MODE_FLAG, 0x77u);
  set(EDX, 1);
  effect(SOUND_EFFECT_FOR_PLAYER, 5);
  EXPECT_FALSE(cf());
  EXPECT_EQ(mem_read32(MODE_FLAG), 0u);
  EXPECT_EQ(channel_words(2)[0], 6u) << "the sequence claims its channel";
  harness_plant16(CHANNELS + 8, 0);
  harness_plant32(MODE_FLAG, 0x77u);
  effect(SOUND_EFFECT_EITHER_PLAYER, 5);
  EXPECT_EQ(mem_read32(MODE_FLAG), 0u);
  EXPECT_EQ(channel_words(2)[0], 6u);
  // The requests themselves.
  set(EAX, 0x12345678u);
  set(ECX, 0x9ABCDE44u);
  call(SOUND_REQUEST_CL);
  call(SOUND_REQUEST_CL_MODE1);
  EXPECT_EQ(r(EAX), 0x12345678u);
  EXPECT_EQ(r(ECX), 0x9ABCDE44u);
  EXPECT_TRUE(requests.empty());
}

// The CL forms pass CL with AH = 0 or 1 and keep EAX and ECX.
TEST_F(EngineSoundTest, RequestForms) {
  set(EAX, 0x12345678u);
  set(ECX, 0x9ABCDE44u);
  call(SOUND_REQUEST_CL);
  EXPECT_EQ(r(EAX), 0x12345678u);
  EXPECT_EQ(r(ECX), 0x9ABCDE44u);
  call(SOUND_REQUEST_CL_MODE1);
  EXPECT_EQ(r(EAX), 0x12345678u);
  EXPECT_EQ(r(ECX), 0x9ABCDE44u);
  set(ECX, 0x9ABCDE45u);  // an odd code goes through whole
  call(SOUND_REQUEST_CL_MODE1);
  set(ECX, 0x123401C6u);  // a code above 7Fh, CH odd: only CL is the code
  call(SOUND_REQUEST_CL);
  call(SOUND_REQUEST_CL_MODE1);
  EXPECT_EQ(r(ECX), 0x123401C6u);
  EXPECT_EQ(requests, (std::vector<Request>{{0x44, 0}, {0x44, 1}, {0x45, 1}, {0xC6, 0}, {0xC6, 1}}));
}

// Priorities on a channel, the end opcodes and sound_stop_all.
TEST_F(EngineSoundTest, SequencesOnAChannel) {
  // Channel 2 holds 5: priority 3 is refused, priority 5 replaces it.
  harness_plant16(CHANNELS + 8, 5);
  harness_plant32(EFFECTS + 4 * 1, sequence(0x00, 2, 3, {play(0x40), op(0)}));
  harness_plant32(EFFECTS + 4 * 2, sequence(0x20, 2, 5, {play(0x41), op(2, 9), op(7)}));
  effect(SOUND_EFFECT, 1);
  EXPECT_TRUE(cf());
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(channel_words(2)[0], 5u);
  effect(SOUND_EFFECT, 2);
  EXPECT_FALSE(cf());
  EXPECT_EQ(requests, (std::vector<Request>{{0x41, 0}}));
  EXPECT_EQ(channel_words(2), (std::vector<uint16_t>{9, 0, 0, 0})) << "opcode 2, then 7 ends it";
  // Opcode 5 is no wait: it ends the sequence and writes nothing; so do
  // 81h-84h, whose low bits are those of opcodes 1-4.
  for (uint8_t opcode : {0x05, 0x81, 0x82, 0x83, 0x84}) {
    SCOPED_TRACE(int(opcode));
    requests.clear();
    harness_plant32(EFFECTS + 4 * 6, sequence(0xA0, 2, 9, {op(opcode, 20), play(0x42)}));
    effect(SOUND_EFFECT, 6);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(channel_words(2), (std::vector<uint16_t>{9, 0, 0, 0})) << "the opcode ends it";
  }

  // Play 10h, 11h, then opcode 3: the record all zero, whatever the
  // opcode's argument byte.
  for (uint8_t argument : {0x00, 0x81}) {
    SCOPED_TRACE(int(argument));
    requests.clear();
    harness_plant32(CHANNELS + 8, 0x00630007u);
    harness_plant32(CHANNELS + 12, 0x12345678u);
    harness_plant32(EFFECTS + 4 * 3, sequence(0x40, 2, 9, {play(0x10), play(0x11), op(3, argument), play(0x12)}));
    effect(SOUND_EFFECT, 3);
    EXPECT_FALSE(cf());
    EXPECT_EQ(requests, (std::vector<Request>{{0x10, 0}, {0x11, 0}}));
    EXPECT_EQ(channel_words(2), (std::vector<uint16_t>{0, 0, 0, 0}));
  }

  // The same ending in opcode 4 with 20: priority, wait and continuation stay.
  requests.clear();
  const uint32_t s4 = sequence(0x60, 2, 4, {play(0x10), play(0x11), op(4, 20), play(0x12)});
  harness_plant32(EFFECTS + 4 * 4, s4);
  effect(SOUND_EFFECT, 4);
  EXPECT_FALSE(cf());
  EXPECT_EQ(requests, (std::vector<Request>{{0x10, 0}, {0x11, 0}}));
  EXPECT_EQ(mem_read16(CHANNELS + 8), 4u);
  EXPECT_EQ(mem_read16(CHANNELS + 10), 20u);
  EXPECT_EQ(mem_read32(CHANNELS + 12), s4 + 8) << "the word after opcode 4";

  // Arguments and priorities above 7Fh are whole bytes; the high word of
  // EDX, as the caller left it, is no part of the argument.
  harness_plant32(CHANNELS + 8, 0x00000090u);  // channel 2 held at 90h
  const uint32_t s_high = sequence(0xC0, 2, 0xA0, {op(2, 0xB1), op(4, 0xC3)});
  harness_plant32(EFFECTS + 4 * 7, s_high);
  set(EDX, 0xFFFF0000u);
  effect(SOUND_EFFECT, 7);
  EXPECT_FALSE(cf()) << "priority A0h is not below 90h";
  EXPECT_EQ(mem_read16(CHANNELS + 8), 0xB1u);
  EXPECT_EQ(mem_read16(CHANNELS + 10), 0xC3u);
  EXPECT_EQ(mem_read32(CHANNELS + 12), s_high + 6);
  harness_plant32(CHANNELS + 8, 4);

  // A lower priority is refused until sound_stop_all.
  requests.clear();
  harness_plant32(EFFECTS + 4 * 5, sequence(0x80, 2, 3, {play(0x50), op(0)}));
  effect(SOUND_EFFECT, 5);
  EXPECT_TRUE(cf());
  EXPECT_TRUE(requests.empty());
  set(EAX, 0xAAAAAAAAu);
  set(EBX, 0xBBBBBBBBu);
  set(ECX, 0xCCCCCCCCu);
  const uint32_t esp = r(ESP);
  call(SOUND_STOP_ALL);
  EXPECT_EQ(r(ESP), esp);
  EXPECT_EQ(r(EAX), 0xAAAAAAAAu);
  EXPECT_EQ(r(EBX), 0xBBBBBBBBu);
  EXPECT_EQ(r(ECX), 0u);
  EXPECT_EQ(requests, (std::vector<Request>{{0, 0}}));
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(channel_words(n), (std::vector<uint16_t>{0, 0, 0, 0}));
  requests.clear();
  effect(SOUND_EFFECT, 5);
  EXPECT_FALSE(cf());
  EXPECT_EQ(requests, (std::vector<Request>{{0x50, 0}}));
}

// Channel bytes 4 and 8 use channel 1, 7 uses channel 3; the channel clear
// zeroes all 32 bytes and leaves EBX past them.
TEST_F(EngineSoundTest, ChannelBytesAndClear) {
  for (auto [channel_byte, record] : {std::pair{4, 1}, {8, 1}, {7, 3}, {3, 3}, {1, 1}}) {
    SCOPED_TRACE(channel_byte);
    set(EDI, 0x00123456u);
    harness_plant32(0x0055640Cu, 0x00600104u);  // the dword after the channels
    call(SOUND_CHANNELS_CLEAR);
    EXPECT_EQ(mem_read32(0x0055640Cu), 0x00600104u);
    EXPECT_EQ(r(EAX), 0u);
    EXPECT_EQ(r(ECX), 0u);
    EXPECT_EQ(r(EBX), 0x0055640Cu);
    EXPECT_EQ(r(EDI), 0x00123456u);
    harness_plant32(EFFECTS, sequence(0, static_cast<uint8_t>(channel_byte), 6, {op(4, 33)}));
    effect(SOUND_EFFECT, 0);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(channel_words(n)[0], n == record ? 6u : 0u) << n;
    EXPECT_EQ(channel_words(record)[1], 33u);
  }
}

// A sequence without a channel record writes nothing with opcodes 2-4, and a
// masked channel byte of 10h or more is run the same way: guest bytes 0-7,
// the channel records and the process pool stay as they were.
TEST_F(EngineSoundTest, SequencesWithoutAChannelRecordWriteNothing) {
  std::vector<uint8_t> low(8), pool(64);
  for (uint32_t i = 0; i < 8; ++i) low[i] = mem_read8(i);
  for (uint32_t i = 0; i < 64; ++i) harness_plant8(0x00556440u + i, static_cast<uint8_t>(0xA0 + i));
  for (uint32_t i = 0; i < 64; ++i) pool[i] = mem_read8(0x00556440u + i);
  harness_plant16(CHANNELS, 2);
  for (uint8_t channel_byte : {0x00, 0x10, 0x13, 0x7F, 0xF0, 0x82}) {
    SCOPED_TRACE(int(channel_byte));
    for (uint16_t ending : {op(3), op(4, 20)}) {
      requests.clear();
      harness_plant32(EFFECTS, sequence(0, channel_byte, 1, {play(0x61), op(2, 7), play(0x62), ending, play(0x63)}));
      effect(SOUND_EFFECT, 0);
      EXPECT_FALSE(cf());
      EXPECT_EQ(requests, (std::vector<Request>{{0x61, 0}, {0x62, 0}}));
      for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem_read8(i), low[i]) << i;
      for (uint32_t i = 0; i < 64; ++i) EXPECT_EQ(mem_read8(0x00556440u + i), pool[i]) << i;
      EXPECT_EQ(channel_words(1), (std::vector<uint16_t>{2, 0, 0, 0}));
      for (int n = 2; n <= 4; ++n) EXPECT_EQ(channel_words(n), (std::vector<uint16_t>{0, 0, 0, 0}));
    }
  }
}

// sound_effect_either_player: the table whose channel holds the lower
// priority; a tie goes to player 1's; 524B44h keeps the second priority.
TEST_F(EngineSoundTest, EitherPlayerChoosesTheLowerChannel) {
  harness_plant32(PLAYER1_EFFECTS + 4 * 7, 0x02000011u);  // channel 2
  harness_plant32(PLAYER2_EFFECTS + 4 * 7, 0x83000022u);  // channel 3, mode bit
  struct Case {
    uint16_t p2, p3;
    Request played;
  };
  for (const Case& c : {Case{5, 5, {0x11, 0}}, Case{5, 4, {0x22, 1}}, Case{4, 5, {0x11, 0}}, Case{0, 0, {0x11, 0}}}) {
    SCOPED_TRACE(c.p3);
    requests.clear();
    harness_plant16(CHANNELS + 8, c.p2);
    harness_plant16(CHANNELS + 16, c.p3);
    harness_plant32(TEMP_44, 0xFFFFFFFFu);
    effect(SOUND_EFFECT_EITHER_PLAYER, 7);
    EXPECT_FALSE(cf());
    EXPECT_EQ(requests, std::vector<Request>{c.played});
    EXPECT_EQ(mem_read32(TEMP_44), c.p3);
  }
  // Player 1 on channel 3 (with the mode bit) against player 2 on channel 2.
  harness_plant32(PLAYER1_EFFECTS + 4 * 8, 0x83000033u);
  harness_plant32(PLAYER2_EFFECTS + 4 * 8, 0x02000044u);
  for (const Case& c : {Case{5, 4, {0x33, 1}}, Case{4, 5, {0x44, 0}}}) {
    SCOPED_TRACE(c.p3);
    requests.clear();
    harness_plant16(CHANNELS + 8, c.p2);
    harness_plant16(CHANNELS + 16, c.p3);
    effect(SOUND_EFFECT_EITHER_PLAYER, 8);
    EXPECT_EQ(requests, std::vector<Request>{c.played});
    EXPECT_EQ(mem_read32(TEMP_44), c.p2);
  }
  // Entries without a channel number (plain codes) count as channel 1 for both.
  harness_plant32(PLAYER1_EFFECTS + 4 * 9, 0x00000055u);
  harness_plant32(PLAYER2_EFFECTS + 4 * 9, 0x00000066u);
  harness_plant16(CHANNELS - 8, 9);  // the word before channel 1's record
  for (auto [p1, p2] : {std::pair<uint16_t, uint16_t>{4, 5}, {5, 4}}) {
    SCOPED_TRACE(p1);
    requests.clear();
    harness_plant16(CHANNELS, p1);
    harness_plant16(CHANNELS + 8, p2);
    effect(SOUND_EFFECT_EITHER_PLAYER, 9);
    EXPECT_EQ(requests, (std::vector<Request>{{0x55, 0}})) << "a tie: player 1's table";
    EXPECT_EQ(mem_read32(TEMP_44), p1);
  }
}

// Effects chosen by kind, at random or through a kind table.
TEST_F(EngineSoundTest, KindAndRandomChoices) {
  for (uint32_t n = 0; n < 125; ++n) harness_plant32(PLAYER1_EFFECTS + 4 * n, 0x100u | n);
  harness_plant32(PROCESS + 4, 1);
  set(EDI, OBJECT);
  struct Case {
    const char* what;
    uint32_t routine;
    uint32_t kind;
    uint32_t random;  // what random_range answers
    uint32_t random_state;
    uint8_t effect;
    std::vector<uint32_t> ranges;  // the N given to random_range
  };
  const std::vector<Case> cases = {
      {"voice 40, kind 3", SOUND_VOICE_40, 3, 1, 0, 56, {}},
      {"voice 40, kind 0", SOUND_VOICE_40, 0, 1, 0, 40, {}},
      {"voice 40, kind 4", SOUND_VOICE_40, 4, 1, 0, 40, {}},
      {"voice 34, kind 6", SOUND_VOICE_34, 6, 3, 0, 122, {3}},
      {"voice 34, kind 2", SOUND_VOICE_34, 2, 1, 0, 34, {3}},
      {"voice 38, kind 6", SOUND_VOICE_38, 6, 2, 0, 110, {2}},
      {"voice 38, kind 5", SOUND_VOICE_38, 5, 2, 0, 39, {2}},
      {"random 5-7", SOUND_RANDOM_3_FROM_5, 0, 2, 0, 6, {3}},
      {"by kind 3, bit 31 clear", SOUND_EFFECT_BY_KIND, 3, 1, 0x7FFFFFFFu, 62, {}},
      {"by kind 6, bit 31 set", SOUND_EFFECT_BY_KIND, 6, 1, 0x80000000u, 107, {}},
      {"by kind 1, bit 31 set", SOUND_EFFECT_BY_KIND, 1, 1, 0xFFFFFFFFu, 32, {}},
      {"random 0-3", 0x0041882Eu, 0, 4, 0, 3, {4}},
      {"random 10-11", 0x00418846u, 0, 2, 0, 11, {2}},
      {"random 14-15", 0x004187C0u, 0, 1, 0, 14, {2}},
      {"random 20-21", 0x00418852u, 0, 2, 0, 21, {2}},
      {"random 88-90", 0x0041878Eu, 0, 3, 0, 90, {3}},
      {"random 91-93", 0x004187A7u, 0, 1, 0, 91, {3}},
      {"effect 47", 0x00418766u, 0, 1, 0, 47, {}},
      {"effect 57", 0x00418770u, 0, 1, 0, 57, {}},
      {"effect 57, second copy", 0x0041879Du, 0, 1, 0, 57, {}},
      {"effect 67", 0x004187B6u, 0, 1, 0, 67, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    requests.clear();
    random_calls.clear();
    random_result = c.random;
    harness_plant32(OBJECT + 0x48, c.kind);
    harness_plant32(RANDOM_STATE, c.random_state);
    set(EAX, 0);
    call(c.routine);
    EXPECT_FALSE(cf());
    EXPECT_EQ(requests, (std::vector<Request>{{c.effect, 0}}));
    EXPECT_EQ(random_calls, c.ranges);
  }
  // The random routines keep the first number in ECX.
  random_result = 3;
  harness_plant32(OBJECT + 0x48, 6);
  call(SOUND_VOICE_34);
  EXPECT_EQ(r(ECX), 120u);
  // The random effect 5-7 by the process, then the kind's effect.
  requests.clear();
  random_result = 1;
  harness_plant32(OBJECT + 0x48, 0);
  harness_plant32(RANDOM_STATE, 0);
  call(SOUND_RANDOM_3_FROM_5_AND_KIND);
  EXPECT_EQ(requests, (std::vector<Request>{{5, 0}, {33, 0}}));
  // Three numbers in EAX, chosen through the kind table.
  harness_plant32(KIND_TABLE_C0 + 0, SOUND_PLAYER_BYTE0);
  harness_plant32(KIND_TABLE_C0 + 4, SOUND_PLAYER_BYTE1);
  harness_plant32(KIND_TABLE_C0 + 8, SOUND_PLAYER_BYTE2);
  harness_plant32(KIND_TABLE_80 + 8, SOUND_PLAYER_94);
  for (uint32_t kind = 0; kind < 3; ++kind) {
    requests.clear();
    harness_plant32(OBJECT + 0x48, kind);
    set(EAX, 0x7F030201u);
    call(KIND_JUMP_50EEC0);
    EXPECT_EQ(requests, (std::vector<Request>{{static_cast<uint8_t>(kind + 1), 0}})) << kind;
  }
  requests.clear();
  harness_plant32(OBJECT + 0x48, 1);
  set(EAX, 0x7F0503FEu);  // byte 1 odd, bytes 0 and 2 not
  call(KIND_JUMP_50EEC0);
  EXPECT_EQ(requests, (std::vector<Request>{{3, 0}}));
  // Three numbers as a caller passes them, bytes 1 and 2 odd: each kind
  // plays its own byte alone.
  for (uint32_t kind = 0; kind < 3; ++kind) {
    requests.clear();
    harness_plant32(OBJECT + 0x48, kind);
    set(EAX, 0x00696767u);
    call(KIND_JUMP_50EEC0);
    EXPECT_EQ(requests, (std::vector<Request>{{static_cast<uint8_t>(kind == 2 ? 0x69 : 0x67), 0}})) << kind;
  }
  requests.clear();
  harness_plant32(OBJECT + 0x48, 2);
  call(KIND_JUMP_50EE80);
  EXPECT_EQ(requests, (std::vector<Request>{{94, 0}}));
  // The second kind table, indexed by the kind as well.
  harness_plant32(0x0050EE9Cu + 4 * 5, 0x004187B6u);  // sound_player_67
  harness_plant32(0x0050EE9Cu + 4 * 4, 0x00418766u);  // sound_player_47
  requests.clear();
  harness_plant32(OBJECT + 0x48, 5);
  call(0x00418784u);
  EXPECT_EQ(requests, (std::vector<Request>{{67, 0}}));
  // As the opponent: its process id picks the table, ESI and EDI come back.
  harness_plant32(PLAYER2_EFFECTS + 4 * 12, 0x55u);
  harness_plant32(PROCESS + 0x2C, OBJECT + 0x100);
  harness_plant32(PROCESS + 0x30, OPPONENT_PROCESS);
  for (auto [id, code] : {std::pair<uint16_t, uint8_t>{2, 0x55}, {1, 0x0C}}) {
    harness_plant16(OPPONENT_PROCESS + 4, id);
    requests.clear();
    set(EAX, 12);
    call(SOUND_EFFECT_PLAYER_OPPONENT);
    EXPECT_EQ(requests, (std::vector<Request>{{code, 0}})) << id;
    EXPECT_EQ(r(ESI), PROCESS);
    EXPECT_EQ(r(EDI), OBJECT);
  }
}

// ---- score_add ----------------------------------------------------------------

uint32_t score_value(uint32_t digits) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < 8; ++i) v = v * 10 + mem_read8(digits + i);
  return v;
}
void plant_score(uint32_t digits, uint32_t value) {
  for (int i = 7; i >= 0; --i) {
    harness_plant8(digits + static_cast<uint32_t>(i), static_cast<uint8_t>(value % 10));
    value /= 10;
  }
}

using ScoreTest = EngineSoundTest;

TEST_F(ScoreTest, AddsAgainstHostIntegers) {
  std::mt19937 random(1234);
  uint32_t tens[8] = {10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};
  for (int n = 0; n < 400; ++n) {
    // Scores near the top now and then, so that the carry runs out.
    const uint32_t score = n % 4 == 0 ? 99999999u - random() % 2000 : random() % 100000000u;
    const uint32_t amount = random() % 10, index = random() % 8;
    const bool player2 = n % 2 == 1;
    const uint32_t digits = player2 ? PLAYER2_SCORE : PLAYER1_SCORE;
    const uint32_t other = player2 ? PLAYER1_SCORE : PLAYER2_SCORE;
    plant_score(digits, score);
    plant_score(other, 12345678);
    harness_plant32(SCORE_REQUEST, amount << 16 | index);
    set(EBX, player2 ? 0x100u : 0u);
    call(SCORE_ADD);
    const uint64_t sum = static_cast<uint64_t>(score) + amount * tens[index];
    EXPECT_EQ(score_value(digits), sum > 99999999u ? 99999999u : sum)
        << score << " + " << amount << " at " << index;
    EXPECT_EQ(score_value(other), 12345678u);
    EXPECT_EQ(r(EBX), player2 ? 0x100u : 0u);
  }
}

TEST_F(ScoreTest, CarriesAndSaturates) {
  plant_score(PLAYER1_SCORE, 98);
  harness_plant32(SCORE_REQUEST, 5u << 16 | 7);
  set(EBX, 0);
  call(SCORE_ADD);
  EXPECT_EQ(score_value(PLAYER1_SCORE), 103u);
  plant_score(PLAYER2_SCORE, 99999999);
  harness_plant32(SCORE_REQUEST, 1u << 16 | 7);
  set(EBX, 1);
  call(SCORE_ADD);
  EXPECT_EQ(score_value(PLAYER2_SCORE), 99999999u);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem_read8(PLAYER2_SCORE + i), 9u);
  // No request: nothing changes, EAX stays 0.
  plant_score(PLAYER1_SCORE, 4321);
  harness_plant32(SCORE_REQUEST, 0);
  set(EAX, 0x5555u);
  call(SCORE_ADD);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_EQ(score_value(PLAYER1_SCORE), 4321u);
}

}  // namespace
}  // namespace engine
