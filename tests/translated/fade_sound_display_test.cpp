// Unit 31's display reset and small object routines, the palette and backdrop
// fades and the sound-effect call, with the routines of other units they call
// stood in for by recording host functions. Palettes, level sequences, skip
// lists and sound records are small fixtures planted in guest memory.
#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Routines of unit 31.
constexpr uint32_t RESET_DISPLAY_STATE = 0x004272BCu;
constexpr uint32_t SPRITE_SET_MIRRORED = 0x0042737Bu, SPRITE_CLEAR_MIRRORED = 0x00427385u;
constexpr uint32_t CLEAR_ALL_SCREENS = 0x00427397u, SPRITE_CLEAR_VELOCITY = 0x004273E5u;
constexpr uint32_t PALETTE_FADE_PROCESS = 0x0042752Fu, SCALE_PALETTE_BRIGHTNESS = 0x00427582u;
constexpr uint32_t BACKDROP_FADE_PROCESS = 0x004275F2u;
constexpr uint32_t FORGET_LOADED_SOUNDS = 0x00427ABCu, PLAY_SOUND = 0x00427ADCu;

// Routines of other units.
constexpr uint32_t START_SAMPLE = 0x00400010u, START_SAMPLE_LOOPED = 0x004000B8u,
                   STOP_PLAYING_SAMPLES = 0x00400178u, ENSURE_RECORD_LOADED = 0x00401A30u,
                   RESET_DISPLAY_LISTS = 0x004042C8u, FILL_SCREEN_320X200 = 0x00406BE3u,
                   DISPLAY_POOL_RESET = 0x00411201u, OBJECT_SET_IMAGE_FLAGS = 0x00411397u,
                   PROCESS_SLEEP = 0x0041D576u, PROCESS_EXIT = 0x0041D5D0u, PROCESS_CREATE = 0x0041D64Du,
                   PALETTE_QUEUE_ADD = 0x0041D714u, PALETTE_QUEUE_RESET = 0x0041D84Cu,
                   PALETTE_ACQUIRE = 0x0041D866u;

// Guest data.
constexpr uint32_t ENGINE_TEMP_40 = 0x00524B40u, SCRIPT_REG = 0x00524B54u, AUX_REG_58 = 0x00524B58u,
                   AUX_REG_5C = 0x00524B5Cu, ENGINE_TEMP_60 = 0x00524B60u;
constexpr uint32_t PLAYER1_OBJECT = 0x00524BCCu, PLAYER2_OBJECT = 0x00524C30u;
constexpr uint32_t FREEZE_FLAG = 0x00544489u, DISPLAY_FLAG = 0x00544479u;
constexpr uint32_t PALETTE_SLOTS = 0x005443A8u, BACKDROP_COLOUR = 0x00544468u;
constexpr uint32_t SOUND_TABLE = 0x0051EE34u, SOUND_LOOP_FLAGS = 0x0051EE14u;

// Fixture records outside the game's data object.
constexpr uint32_t RECORD = 0x00600000u;   // a process record
constexpr uint32_t OBJECT = 0x00601000u;
constexpr uint32_t PALETTES = 0x00602000u;  // palettes 0x200 apart
constexpr uint32_t SEQUENCE = 0x00603000u;
constexpr uint32_t SKIP_LIST = 0x00603100u;
constexpr uint32_t SOURCE = 0x00604000u, DESTINATION = 0x00608000u;
constexpr uint32_t LOADED_DATA = 0x00700000u;  // where a "loaded" sound's data goes

struct Call {
  uint32_t address;
  uint32_t regs[8];
};

class UnitThirtyOneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    g_cpu.seg_sel[SEG_ES] = g_cpu.seg_sel[SEG_DS];
    g_cpu.seg_base[SEG_ES] = g_cpu.seg_base[SEG_DS];
    calls.clear();
  }

  void record(uint32_t address, std::function<void()> body = {}) {
    harness_stub(address, [this, address, body] {
      Call c{address, {}};
      for (int i = 0; i < 8; ++i) c.regs[i] = g_cpu.regs[i];
      calls.push_back(c);
      if (body) body();
    });
  }
  std::vector<uint32_t> call_order() const {
    std::vector<uint32_t> order;
    for (const Call& c : calls) order.push_back(c.address);
    return order;
  }
  int count(uint32_t address) const {
    int n = 0;
    for (const Call& c : calls) n += c.address == address;
    return n;
  }

  std::vector<Call> calls;
};

// Host model of one channel at a brightness level.
uint16_t scaled(uint16_t colour, uint32_t level) {
  auto channel = [level](uint32_t c) { return std::min<uint32_t>(c * level / 128, 31); };
  return static_cast<uint16_t>(channel((colour >> 10) & 31) << 10 | channel((colour >> 5) & 31) << 5 |
                               channel(colour & 31));
}

// ---- Display reset and small object routines ------------------------------------

TEST_F(UnitThirtyOneTest, ResetDisplayStateRunsItsStepsAndDropsBothFighterObjects) {
  for (uint32_t a : {PALETTE_QUEUE_RESET, PALETTE_ACQUIRE, RESET_DISPLAY_LISTS, DISPLAY_POOL_RESET}) record(a);
  harness_plant8(FREEZE_FLAG, 1);
  harness_plant8(DISPLAY_FLAG, 0);
  harness_plant8(FREEZE_FLAG + 1, 0xFF);  // the single-buffer flag
  harness_plant8(DISPLAY_FLAG + 1, 1);    // sound_off
  harness_plant32(PLAYER1_OBJECT, OBJECT);
  harness_plant32(PLAYER2_OBJECT, OBJECT + 0x100);
  harness_set_reg(EAX, 0x1234u);
  ASSERT_TRUE(harness_call(RESET_DISPLAY_STATE));
  EXPECT_EQ(call_order(),
            (std::vector<uint32_t>{PALETTE_QUEUE_RESET, PALETTE_ACQUIRE, RESET_DISPLAY_LISTS, DISPLAY_POOL_RESET}));
  EXPECT_EQ(calls[0].regs[EAX], 0x1234u);
  EXPECT_EQ(calls[1].regs[EAX], 0x00510042u);  // the start palette
  EXPECT_EQ(mem_read8(FREEZE_FLAG), 0);
  EXPECT_EQ(mem_read8(DISPLAY_FLAG), 1);
  EXPECT_EQ(mem_read8(FREEZE_FLAG + 1), 0xFF);  // the flag bytes beside them stay
  EXPECT_EQ(mem_read8(DISPLAY_FLAG + 1), 1);
  EXPECT_EQ(mem_read32(PLAYER1_OBJECT), 0u);
  EXPECT_EQ(mem_read32(PLAYER2_OBJECT), 0u);
  EXPECT_EQ(calls[3].regs[EAX], 0u);
}

TEST_F(UnitThirtyOneTest, ClearAllScreensFillsThreeScreensAndKeepsItsRegisters) {
  // The stand-in moves EDI and CL as the real fill does.
  record(FILL_SCREEN_320X200, [] {
    g_cpu.regs[EDI] += 200 * g_cpu.regs[EBX];
    g_cpu.regs[ECX] &= 0xFFFFFF00u;
  });
  harness_set_reg(EAX, 0xAAAA5555u);
  harness_set_reg(EBX, 0x11111111u);
  harness_set_reg(ECX, 0x222222FFu);
  harness_set_reg(EDI, 0x33333333u);
  ASSERT_TRUE(harness_call(CLEAR_ALL_SCREENS));
  ASSERT_EQ(calls.size(), 3u);
  const uint32_t screens[3] = {0x00524E68u, 0x00534868u, 0x000A0000u};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].regs[EDI], screens[i]) << i;
    EXPECT_EQ(calls[i].regs[EAX], 0u) << i;
    EXPECT_EQ(calls[i].regs[EBX], 320u) << i;
  }
  EXPECT_EQ(harness_reg(EAX), 0xAAAA5555u);
  EXPECT_EQ(harness_reg(EBX), 0x11111111u);
  EXPECT_EQ(harness_reg(ECX), 0x222222FFu);
  EXPECT_EQ(harness_reg(EDI), 0x33333333u);
}

TEST_F(UnitThirtyOneTest, MirroredFlagChangesOnlyBit10hAndKeepsEbx) {
  record(OBJECT_SET_IMAGE_FLAGS);
  struct Case {
    uint32_t entry;
    uint16_t flags;
    uint16_t want;
  } cases[] = {{SPRITE_SET_MIRRORED, 0xA5E1, 0xA5F1},
               {SPRITE_SET_MIRRORED, 0xA5F1, 0xA5F1},
               {SPRITE_SET_MIRRORED, 0x5A0E, 0x5A1E},
               {SPRITE_CLEAR_MIRRORED, 0xFFFF, 0xFFEF},
               {SPRITE_CLEAR_MIRRORED, 0x5A0E, 0x5A0E}};
  for (const Case& c : cases) {
    calls.clear();
    harness_plant16(OBJECT + 0x1C, c.flags);
    harness_plant32(OBJECT + 0x2C, 0x00605000u);
    harness_set_reg(EDI, OBJECT);
    harness_set_reg(EBX, 0x77u);
    ASSERT_TRUE(harness_call(c.entry));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].regs[EDX], c.want) << std::hex << c.flags;
    EXPECT_EQ(calls[0].regs[EBX], 0x00605000u);  // the object's own image
    EXPECT_EQ(harness_reg(EBX), 0x77u);
  }
  // Every byte of both speeds set, and the bytes around them kept.
  harness_plant32(OBJECT + 4, 0x44444444u);
  harness_plant32(OBJECT + 8, 0x81234567u);
  harness_plant32(OBJECT + 0x0C, 0xFFFF0001u);
  harness_plant32(OBJECT + 0x10, 0x10101010u);
  harness_set_reg(EDX, 9);
  ASSERT_TRUE(harness_call(SPRITE_CLEAR_VELOCITY));
  EXPECT_EQ(mem_read32(OBJECT + 8), 0u);
  EXPECT_EQ(mem_read32(OBJECT + 0x0C), 0u);
  EXPECT_EQ(mem_read32(OBJECT + 4), 0x44444444u);
  EXPECT_EQ(mem_read32(OBJECT + 0x10), 0x10101010u);
  EXPECT_EQ(harness_reg(EDX), 0u);
}

// ---- Fades --------------------------------------------------------------------

TEST_F(UnitThirtyOneTest, ScaleBrightnessMatchesTheChannelModelForEveryColour) {
  // 1151 and 21846: products past 16 bits, just past a multiple of 10000h.
  for (uint32_t level : {128u, 0u, 256u, 77u, 1151u, 21846u}) {
    for (uint32_t first = 0; first < 0x8000; first += 64) {
      harness_plant16(SOURCE, 0xFE00u | 64);  // upper bits of the count word travel along
      for (uint32_t i = 0; i < 64; ++i) harness_plant16(SOURCE + 2 + 2 * i, static_cast<uint16_t>(first + i));
      for (uint32_t i = 0; i < 64; ++i) harness_plant16(DESTINATION + 2 + 2 * i, 0xBEEF);
      harness_plant32(ENGINE_TEMP_40, level);
      harness_set_reg(EBX, SOURCE);
      harness_set_reg(EAX, DESTINATION);
      harness_set_reg(ESI, 0x5151u);
      harness_set_reg(EDI, 0xD1D1u);
      harness_set_reg(EBP, 0xB0B0u);
      ASSERT_TRUE(harness_call(SCALE_PALETTE_BRIGHTNESS));
      ASSERT_EQ(mem_read16(DESTINATION), 0xFE00u | 64);
      for (uint32_t i = 0; i < 64; ++i) {
        const uint16_t colour = static_cast<uint16_t>(first + i);
        ASSERT_EQ(mem_read16(DESTINATION + 2 + 2 * i), scaled(colour, level))
            << "level " << level << " colour " << std::hex << colour;
      }
      ASSERT_EQ(harness_reg(ESI), 0x5151u);
      ASSERT_EQ(harness_reg(EDI), 0xD1D1u);
      ASSERT_EQ(harness_reg(EBP), 0xB0B0u);
    }
  }
  // Bit 15 of a colour word is no part of the colour: each channel comes from its own five bits.
  harness_plant16(SOURCE, 3);
  const uint16_t colours[3] = {0xFC00u, 0x8000u, 0x83E0u};
  for (uint32_t i = 0; i < 3; ++i) harness_plant16(SOURCE + 2 + 2 * i, colours[i]);
  harness_plant32(ENGINE_TEMP_40, 128);
  harness_set_reg(EBX, SOURCE);
  harness_set_reg(EAX, DESTINATION);
  ASSERT_TRUE(harness_call(SCALE_PALETTE_BRIGHTNESS));
  for (uint32_t i = 0; i < 3; ++i)
    EXPECT_EQ(mem_read16(DESTINATION + 2 + 2 * i), colours[i] & 0x7FFFu) << std::hex << colours[i];
}

TEST_F(UnitThirtyOneTest, ScaleBrightnessWritesNoColourForCountZeroAndAtMost69) {
  for (uint32_t n : {0u, 69u, 70u, 0x100u}) {  // 100h: the ninth bit of the count counts too
    harness_plant16(SOURCE, static_cast<uint16_t>(0x200 | n));
    for (uint32_t i = 0; i < 80; ++i) harness_plant16(SOURCE + 2 + 2 * i, 0x7FFF);
    for (uint32_t i = 0; i < 80; ++i) harness_plant16(DESTINATION + 2 + 2 * i, 0xBEEF);
    harness_plant32(ENGINE_TEMP_40, 64);
    harness_set_reg(EBX, SOURCE);
    harness_set_reg(EAX, DESTINATION);
    ASSERT_TRUE(harness_call(SCALE_PALETTE_BRIGHTNESS, 5000));
    EXPECT_EQ(mem_read16(DESTINATION), 0x200 | n);  // copied whole
    const uint32_t written = n == 0 ? 0 : 69;
    for (uint32_t i = 0; i < 80; ++i)
      ASSERT_EQ(mem_read16(DESTINATION + 2 + 2 * i), i < written ? scaled(0x7FFF, 64) : 0xBEEF) << n << " " << i;
  }
}

// A palette slot: palette address, reference count, first DAC index.
void plant_slot(uint32_t slot, uint32_t palette, uint16_t count, uint8_t dac) {
  harness_plant32(PALETTE_SLOTS + 8 * slot, palette);
  harness_plant16(PALETTE_SLOTS + 8 * slot + 4, count);
  harness_plant8(PALETTE_SLOTS + 8 * slot + 6, dac);
}

TEST_F(UnitThirtyOneTest, FadeEntryStartsOneProcessPerUsedSlotNotOnTheSkipList) {
  bool pool_full = false;
  std::vector<uint8_t> dacs;
  std::vector<uint32_t> palettes;
  record(PROCESS_CREATE, [&] {
    dacs.push_back(static_cast<uint8_t>(mem_read32(SCRIPT_REG)));
    palettes.push_back(g_cpu.regs[EDI]);
    g_cpu.regs[EAX] = pool_full ? 0 : 0x00606000u;
  });
  plant_slot(0, PALETTES, 1, 0x10);
  plant_slot(1, PALETTES + 0x200, 0, 0x20);  // address set, not in use
  plant_slot(2, PALETTES + 0x400, 0x100, 0x30);  // 256 objects: the low byte of the count is 0
  plant_slot(23, PALETTES + 0x600, 1, 0x40);
  // In use-looking words on each side of the 24 slots: never read.
  harness_plant32(PALETTE_SLOTS - 8, PALETTES + 0x800);
  harness_plant16(PALETTE_SLOTS - 4, 1);
  harness_plant8(PALETTE_SLOTS - 2, 0x50);
  plant_slot(24, PALETTES + 0x800, 1, 0x60);
  struct Case {
    uint32_t skip;                 // EAX at the call
    std::vector<uint32_t> skipped;  // the skip list's palettes
    bool full;
    std::vector<uint8_t> want;     // DAC indexes faded, in order
  } cases[] = {
      {0, {}, false, {0x10, 0x30, 0x40}},
      {SKIP_LIST, {}, false, {0x10, 0x30, 0x40}},  // an empty list
      {SKIP_LIST, {PALETTES + 0x600, PALETTES + 0x400}, false, {0x10}},
      {SKIP_LIST, {PALETTES + 0x200}, true, {0x10, 0x30, 0x40}},  // the full pool changes nothing here
      {SKIP_LIST, {0x00610000u, PALETTES + 0x400}, false, {0x10, 0x40}},  // an address whose low word is 0
      {SKIP_LIST, {PALETTES + 0x10600, PALETTES + 0x400}, false, {0x10, 0x40}},  // the low word alone is no match
      {0x00620000u, {PALETTES + 0x400}, false, {0x10, 0x40}},  // a list whose address has a low word of 0
  };
  for (const Case& c : cases) {
    calls.clear();
    dacs.clear();
    palettes.clear();
    pool_full = c.full;
    const uint32_t list = c.skip != 0 ? c.skip : SKIP_LIST;
    for (size_t i = 0; i < c.skipped.size(); ++i) harness_plant32(list + 4 * i, c.skipped[i]);
    harness_plant32(list + 4 * c.skipped.size(), 0);
    // With no list, what lies at address 0 is not read as one.
    harness_plant32(0, c.skip == 0 ? PALETTES + 0x400 : 0);
    harness_plant32(AUX_REG_5C, 0xA5A5u);
    harness_plant32(SCRIPT_REG, 0x00615A5Au);  // a script pointer: put back whole
    harness_set_reg(EDI, 0x0D0Du);
    harness_set_reg(EAX, c.skip);
    ASSERT_TRUE(harness_call(0x00427449u));  // fade_palettes_512328
    harness_plant32(0, 0);
    EXPECT_EQ(dacs, c.want);
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].regs[EDX], PALETTE_FADE_PROCESS);
      EXPECT_EQ(calls[i].regs[EBX] & 0xFFFF, 0x3002u);
      EXPECT_EQ(palettes[i], PALETTES + 0x200u * (dacs[i] / 0x10 - 1));  // the slot's own palette
    }
    EXPECT_EQ(mem_read32(SCRIPT_REG), 0x00615A5Au);
    EXPECT_EQ(mem_read32(AUX_REG_5C), 0xA5A5u);
    EXPECT_EQ(harness_reg(EDI), 0x0D0Du);
    EXPECT_EQ(harness_reg(EAX), c.skip);
    EXPECT_EQ(harness_reg(EBX), 24u);
  }
}

TEST_F(UnitThirtyOneTest, FadeEntriesHandOnTheirSequencesSkipListsAndDacIndexes) {
  std::vector<uint32_t> seen_sequence, seen_dac, seen_palette;
  record(PROCESS_CREATE, [&] {
    seen_sequence.push_back(mem_read32(AUX_REG_5C));
    seen_dac.push_back(mem_read32(SCRIPT_REG));
    seen_palette.push_back(g_cpu.regs[EDI]);
    g_cpu.regs[EAX] = 0x00606000u;
  });
  plant_slot(4, PALETTES, 1, 0x81);
  plant_slot(9, PALETTES + 0x200, 2, 0xC0);
  // The game's own skip lists name the second palette.
  harness_plant32(0x00509ADCu, PALETTES + 0x200);
  harness_plant32(0x00509AE0u, 0);
  harness_plant32(0x00512350u, PALETTES + 0x200);
  harness_plant32(0x00512354u, 0);
  harness_plant32(SKIP_LIST, 0);
  struct Case {
    uint32_t entry, sequence;
    bool own_list;  // the entry sets EAX itself
  } cases[] = {{0x004273EEu, 0x005122B8u, false}, {0x00427437u, 0x00512302u, false},
               {0x00427449u, 0x00512328u, false}, {0x0042745Bu, 0x0051232Cu, false},
               {0x0042746Du, 0x0051233Cu, true},  {0x00427484u, 0x0051235Cu, true},
               {0x0042749Bu, 0x00512360u, true},  {0x004274B2u, 0x00512364u, false}};
  for (const Case& c : cases) {
    seen_sequence.clear();
    seen_dac.clear();
    seen_palette.clear();
    harness_plant32(ENGINE_TEMP_60, 0x99AABBCCu);  // cleared as a whole dword
    harness_set_reg(EAX, SKIP_LIST);
    harness_plant32(AUX_REG_5C, 0x00612345u);  // the caller's, put back at the end
    ASSERT_TRUE(harness_call(c.entry));
    EXPECT_EQ(mem_read32(AUX_REG_5C), 0x00612345u) << std::hex << c.entry;
    const std::vector<uint32_t> dacs = c.own_list ? std::vector<uint32_t>{0x81} : std::vector<uint32_t>{0x81, 0xC0};
    EXPECT_EQ(seen_dac, dacs) << std::hex << c.entry;
    EXPECT_EQ(seen_sequence, std::vector<uint32_t>(dacs.size(), c.sequence)) << std::hex << c.entry;
    EXPECT_EQ(seen_palette[0], PALETTES);
    EXPECT_EQ(mem_read32(ENGINE_TEMP_60), c.entry == 0x004273EEu ? 0u : 0x99AABBCCu) << std::hex << c.entry;
  }
}

TEST_F(UnitThirtyOneTest, FadeProcessQueuesOneScaledCopyPerLevelThenEnds) {
  struct Queued {
    uint32_t address, count, dac;
    std::vector<uint16_t> colours;
  };
  std::vector<Queued> queued;
  std::vector<uint32_t> sleeps;
  record(PALETTE_QUEUE_ADD, [&queued] {
    Queued q{g_cpu.regs[EAX], g_cpu.regs[EBX] & 0xFFFF, g_cpu.regs[EDX] & 0xFFFF, {}};
    for (uint32_t i = 0; i < q.count; ++i) q.colours.push_back(mem_read16(q.address + 2 * i));
    queued.push_back(q);
  });
  record(PROCESS_SLEEP, [&sleeps] { sleeps.push_back(g_cpu.regs[EAX]); });
  const uint16_t palette[3] = {0x7FFF, 0x1234, 0x0421};
  harness_plant16(PALETTES, 3);
  for (int i = 0; i < 3; ++i) harness_plant16(PALETTES + 2 + 2 * i, palette[i]);
  // 127 takes a full channel of 31 down to 30.
  const int16_t levels[] = {128, 64, 0, 127, 200, -1};
  for (int i = 0; i < 6; ++i) harness_plant16(SEQUENCE + 2 * i, static_cast<uint16_t>(levels[i]));

  harness_set_reg(ESI, RECORD);
  harness_set_reg(EDI, PALETTES);
  harness_plant32(AUX_REG_5C, SEQUENCE);
  harness_plant32(SCRIPT_REG, 0x37);
  harness_plant32(ENGINE_TEMP_40, 0x00617FE0u);  // stale scratch: the level is stored whole
  ASSERT_TRUE(harness_run(PALETTE_FADE_PROCESS, PROCESS_EXIT, 2000));
  ASSERT_EQ(queued.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(queued[k].address, RECORD + 0x22);
    EXPECT_EQ(queued[k].count, 3u);
    EXPECT_EQ(queued[k].dac, 0x37u);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(queued[k].colours[i], scaled(palette[i], static_cast<uint32_t>(levels[k]))) << k << " " << i;
  }
  EXPECT_EQ(sleeps, std::vector<uint32_t>(6, 1));  // one per level and one after the end mark
  EXPECT_EQ(mem_read32(AUX_REG_5C), SEQUENCE + 10);

  // A sequence that starts with its end mark queues nothing.
  queued.clear();
  sleeps.clear();
  harness_plant32(AUX_REG_5C, SEQUENCE + 10);
  ASSERT_TRUE(harness_run(PALETTE_FADE_PROCESS, PROCESS_EXIT, 200));
  EXPECT_TRUE(queued.empty());
  EXPECT_EQ(sleeps.size(), 1u);

  // A palette of 256 colours: the whole count word goes to the queue.
  queued.clear();
  harness_plant16(PALETTES, 0x100);
  harness_plant32(AUX_REG_5C, SEQUENCE + 8);  // level 200, then the end mark
  ASSERT_TRUE(harness_run(PALETTE_FADE_PROCESS, PROCESS_EXIT, 20000));
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].count, 0x100u);

  // A sequence across a 64 KiB boundary: the pointer is moved on as a whole dword.
  queued.clear();
  harness_plant16(PALETTES, 3);
  harness_plant16(0x0061FFFEu, 64);
  harness_plant16(0x00620000u, 0xFFFF);
  harness_plant16(0x00610000u, 0x0020);  // what a pointer that kept its high word would find
  harness_plant32(AUX_REG_5C, 0x0061FFFEu);
  ASSERT_TRUE(harness_run(PALETTE_FADE_PROCESS, PROCESS_EXIT, 2000));
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].colours[1], scaled(palette[1], 64));
  EXPECT_EQ(mem_read32(AUX_REG_5C), 0x00620000u);
}

TEST_F(UnitThirtyOneTest, BackdropFadeStepsItsFactorDownToBlack) {
  std::vector<uint16_t> shown;
  std::vector<uint32_t> ticks;
  record(PROCESS_SLEEP, [&] {
    shown.push_back(mem_read16(BACKDROP_COLOUR));
    ticks.push_back(g_cpu.regs[EAX] & 0xFFFF);
  });
  // 5576h: red 15h, green 0Bh, blue 16h, each with its own bits; a step
  // that leaves low bits in the factor.
  const std::pair<uint16_t, uint32_t> runs[] = {{0x5576, 0x0F0Fu}, {0x7E9F, 0x800u}, {0x7E9F, 0x3000u}};
  for (const auto& [start, step] : runs) {
    shown.clear();
    harness_plant16(BACKDROP_COLOUR, 0x8000u | start);  // bit 15: already uploaded
    harness_plant32(SCRIPT_REG, step);
    ASSERT_TRUE(harness_run(BACKDROP_FADE_PROCESS, PROCESS_EXIT, 2000));
    std::vector<uint16_t> want;
    for (int64_t factor = 0x10000; factor > 0; factor -= step) {
      auto ch = [factor](uint32_t c) { return static_cast<uint32_t>(c * factor / 0x10000); };
      want.push_back(static_cast<uint16_t>(ch((start >> 10) & 31) << 10 | ch((start >> 5) & 31) << 5 | ch(start & 31)));
    }
    EXPECT_EQ(shown, want) << std::hex << step;
    EXPECT_EQ(mem_read16(BACKDROP_COLOUR), 0u);
  }
  EXPECT_EQ(shown.size(), 6u);  // 10000h / 3000h rounded up
  EXPECT_EQ(ticks, std::vector<uint32_t>(ticks.size(), 1u));  // one step per tick
}

// ---- Sound-effect call ----------------------------------------------------------

class PlaySoundTest : public UnitThirtyOneTest {
 protected:
  void SetUp() override {
    UnitThirtyOneTest::SetUp();
    // The sample routines keep every register but EAX, which their stubs
    // leave poisoned: the play's POPAD has to bring it back.
    record(STOP_PLAYING_SAMPLES);
    record(START_SAMPLE);
    record(START_SAMPLE_LOOPED);
    // Loads a record that has a file: its data address becomes non-zero.
    // Records 6 and 9 name a file that gives no data: it hands back 0.
    record(ENSURE_RECORD_LOADED, [] {
      const uint32_t rec = g_cpu.regs[EAX];
      if (rec == record_of(6) || rec == record_of(9)) {
        g_cpu.regs[EAX] = 0;
        return;
      }
      if (mem_read32(rec + 0x10) == 0) mem_write32(rec + 0x10, data_of((rec - SOUND_TABLE) / 24));
      g_cpu.regs[EAX] = mem_read32(rec + 0x10);
    });
    for (uint32_t n = 0; n < 533; ++n) harness_plant32(record_of(n), name_of(n));
    harness_plant32(record_of(7), 0);    // no file (looped)
    harness_plant32(record_of(100), 0);  // no file (once)
    harness_plant8(SOUND_LOOP_FLAGS + 5, 1);
    harness_plant8(SOUND_LOOP_FLAGS + 6, 1);
    harness_plant8(SOUND_LOOP_FLAGS + 7, 1);
  }
  static uint32_t record_of(uint32_t n) { return SOUND_TABLE + 24 * n; }
  // Where a sound's data is loaded. Sounds 5 (looped) and 32 (once) get an
  // address whose low word is 0: still a loaded sound.
  static uint32_t data_of(uint32_t n) {
    return n == 5 || n == 32 ? 0x00800000u + (n << 16) : LOADED_DATA + 24 * n;
  }
  // A file name's address: 64K apart, so that its low word is 0.
  static uint32_t name_of(uint32_t n) { return 0x00510000u + (n << 16); }

  bool play(uint32_t n) {
    const uint32_t values[8] = {n, 0x1111u, 0x2222u, 0x3333u, 0, 0x5555u, 0x6666u, 0x7777u};
    for (int r = 0; r < 8; ++r)
      if (r != ESP) harness_set_reg(static_cast<GuestReg>(r), values[r]);
    const uint32_t esp = harness_reg(ESP);
    if (!harness_call(PLAY_SOUND, 2000)) return false;
    for (int r = 0; r < 8; ++r) {
      if (r != ESP) {
        EXPECT_EQ(harness_reg(static_cast<GuestReg>(r)), values[r]) << "register " << r << " sound " << n;
      }
    }
    EXPECT_EQ(harness_reg(ESP), esp);
    return true;
  }
};

TEST_F(PlaySoundTest, StopsLoopsAndStartsByNumber) {
  // Sound 40's loop byte would lie inside the first table record: numbers
  // from 32 on must not read it.
  harness_plant8(SOUND_LOOP_FLAGS + 40, 1);
  // The dword just past the table would read as a file name: 533 must not use it.
  harness_plant32(record_of(533), 0x00990000u);
  struct Case {
    uint32_t n;
    bool stop;
    uint32_t start;  // START_SAMPLE, START_SAMPLE_LOOPED or 0
    int loads = -1;  // calls of ensure_record_loaded; -1: one when a sample starts
  } cases[] = {{0, true, 0},
               {3, true, START_SAMPLE},
               {4, true, START_SAMPLE},  // its neighbour 5 loops, it does not
               {5, true, START_SAMPLE_LOOPED},
               {6, true, 0, 1},  // looped, its file gives no data: nothing started
               {7, true, 0},  // no file: nothing loaded, nothing started
               {9, true, 0, 1},  // once, its file gives no data: nothing started
               {100, false, 0},  // once, no file: nothing loaded, nothing started
               {31, true, START_SAMPLE},
               {32, false, START_SAMPLE},
               {40, false, START_SAMPLE},
               {532, false, START_SAMPLE},
               {533, false, 0},
               {0x80000000u, false, 0},  // unsigned: far past the table
               {0xFFFFFFFFu, false, 0}};
  for (const Case& c : cases) {
    calls.clear();
    ASSERT_TRUE(play(c.n));
    EXPECT_EQ(count(STOP_PLAYING_SAMPLES), c.stop ? 1 : 0) << c.n;
    if (c.stop && !calls.empty()) {
      EXPECT_EQ(calls.front().address, STOP_PLAYING_SAMPLES) << c.n;
    }
    EXPECT_EQ(count(START_SAMPLE), c.start == START_SAMPLE ? 1 : 0) << c.n;
    EXPECT_EQ(count(START_SAMPLE_LOOPED), c.start == START_SAMPLE_LOOPED ? 1 : 0) << c.n;
    EXPECT_EQ(count(ENSURE_RECORD_LOADED), c.loads >= 0 ? c.loads : (c.start ? 1 : 0)) << c.n;
    if (c.start) {
      EXPECT_EQ(calls.back().regs[EAX], data_of(c.n)) << c.n;
    }
  }
}

TEST_F(PlaySoundTest, ForgetLoadedSoundsMakesTheNextPlayLoadAgain) {
  ASSERT_TRUE(play(3));
  ASSERT_EQ(mem_read32(record_of(3) + 0x10), data_of(3));
  // Other bookkeeping that the forget clears; the dword past the table stays.
  // Every byte set: the whole dword is cleared, at its own place.
  harness_plant32(record_of(0) + 0x14, 0x11110011u);
  harness_plant32(record_of(532) + 0x10, 0x22220022u);
  harness_plant32(record_of(532) + 0x14, 0x33330033u);
  harness_plant32(record_of(533) + 0x10, 0x44);
  const uint32_t values[4] = {0x1010u, 0x2020u, 0x3030u, 0x4040u};
  harness_set_reg(EAX, values[0]);
  harness_set_reg(ECX, values[1]);
  harness_set_reg(ESI, values[2]);
  harness_set_reg(EDI, values[3]);
  ASSERT_TRUE(harness_call(FORGET_LOADED_SOUNDS, 5000));
  EXPECT_EQ(harness_reg(EAX), values[0]);
  EXPECT_EQ(harness_reg(ECX), values[1]);
  EXPECT_EQ(harness_reg(ESI), values[2]);
  EXPECT_EQ(harness_reg(EDI), values[3]);
  for (uint32_t n = 0; n < 533; ++n) {
    ASSERT_EQ(mem_read32(record_of(n) + 0x10), 0u) << n;
    ASSERT_EQ(mem_read32(record_of(n) + 0x14), 0u) << n;
    ASSERT_EQ(mem_read32(record_of(n)), (n == 7 || n == 100 ? 0u : name_of(n))) << n;  // file names kept
  }
  EXPECT_EQ(mem_read32(record_of(533) + 0x10), 0x44u);

  calls.clear();
  ASSERT_TRUE(play(3));
  EXPECT_EQ(count(ENSURE_RECORD_LOADED), 1);
  EXPECT_EQ(count(START_SAMPLE), 1);
}

}  // namespace
