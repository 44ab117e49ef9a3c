// The settings and high-score block of unit 3: its 16-bit byte-sum checksum,
// the rebuild of the defaults that any accessor triggers on a damaged block
// (option 8 from the DPMI host's processor type, the score table, the save
// as CMOS.VX9), the counter and option accessors and their bounds, and
// loading through the file record.
#include "support/guest_harness.h"
#include "tests/translated/interrupt_seam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t VALIDATE_SETTINGS = 0x004053E8u;
constexpr uint32_t UPDATE_SETTINGS_CHECKSUM = 0x0040545Bu;
constexpr uint32_t READ_OPTION = 0x0040547Eu;
constexpr uint32_t READ_COUNTER = 0x0040548Fu;
constexpr uint32_t ADD_TO_COUNTER = 0x004054A0u;
constexpr uint32_t INCREMENT_COUNTER = 0x004054B4u;
constexpr uint32_t CLEAR_COUNTER = 0x004054C1u;
constexpr uint32_t LOAD_SETTINGS = 0x004054D9u;
constexpr uint32_t SAVE_SETTINGS = 0x004054FEu;

constexpr uint32_t BLOCK = 0x00524858u;
constexpr uint32_t OPTIONS = 0x005248CCu;
constexpr uint32_t OPTION_8 = 0x005248ECu;
constexpr uint32_t SETTINGS_FLAGS = 0x00524938u;
constexpr uint32_t SCORE_TABLE = 0x0052493Cu;
constexpr uint32_t CHECKSUM = 0x005249D2u;
constexpr uint32_t DEFAULT_OPTIONS = 0x00508F64u;
constexpr uint32_t FILE_RECORD = 0x00508FD9u;
constexpr uint32_t DEFAULT_SCORES = 0x0050D902u;  // 15 records of 10 bytes

// Routines of units not built here, stood in for.
constexpr uint32_t DPMI_CPU_IS_486 = 0x0040065Cu;
constexpr uint32_t LOAD_FILE_RECORD = 0x00400870u;
constexpr uint32_t SAVE_FILE_RECORD = 0x00400D84u;
constexpr uint32_t SCORE_TABLE_CLEAR = 0x00416000u;
constexpr uint32_t SCORE_TABLE_INSERT = 0x0041605Cu;

constexpr uint32_t CF = 0x1u, ZF = 0x40u, SF = 0x80u, OF = 0x800u;

uint16_t byte_sum() {
  uint32_t sum = 0;
  for (uint32_t i = 0; i < 378; ++i) sum += mem_read8(BLOCK + i);
  return static_cast<uint16_t>(sum);
}

std::vector<uint8_t> block_bytes() {
  return std::vector<uint8_t>(guest_ptr(BLOCK), guest_ptr(BLOCK) + 380);
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    set_interrupt_handler({});
    saves.clear();
    loads = 0;
    inserts = 0;
    file.clear();
    // Defaults of the game's data, whole dwords with a high word: option 8
    // among them is 2, which a rebuild must never keep.
    for (uint32_t i = 0; i < 27; ++i) harness_plant32(DEFAULT_OPTIONS + 4 * i, default_option(i));
    harness_plant32(DEFAULT_OPTIONS + 32, 0x00A50002u);
    for (uint32_t i = 0; i < 150; ++i) harness_plant8(DEFAULT_SCORES + i, static_cast<uint8_t>('A' + i % 20));
    // dpmi_cpu_is_486 as the guest does it: DPMI 0400h, AL = 1 for type 4.
    // The routine keeps EBX and EDX, in which DPMI answers too.
    harness_stub(DPMI_CPU_IS_486, [] {
      const uint32_t ebx = g_cpu.regs[EBX], edx = g_cpu.regs[EDX];
      g_cpu.regs[EAX] = 0x0400;
      guest_interrupt(0x31, DPMI_CPU_IS_486);
      g_cpu.regs[EAX] = (g_cpu.regs[EAX] & ~0xFFu) | ((g_cpu.regs[ECX] & 0xFFu) == 4 ? 1u : 0u);
      g_cpu.regs[EBX] = ebx;
      g_cpu.regs[EDX] = edx;
    });
    harness_stub(SCORE_TABLE_CLEAR, [] {
      for (uint32_t i = 0; i < 150; ++i) mem_write8(SCORE_TABLE + i, 0);
    });
    harness_stub(SCORE_TABLE_INSERT, [this] {
      const uint32_t entry = SCORE_TABLE + 10 * (inserts++ % 15);
      mem_write8(entry, static_cast<uint8_t>(g_cpu.regs[EAX]));
      mem_write16(entry + 4, static_cast<uint16_t>(g_cpu.regs[ECX]));
    });
    harness_stub(SAVE_FILE_RECORD, [this] {
      saves.push_back({g_cpu.regs[EAX], block_bytes()});
      g_cpu.regs[EAX] = 0;
    });
    harness_stub(LOAD_FILE_RECORD, [this] {
      ++loads;
      load_regs = {g_cpu.regs[EAX], g_cpu.regs[EBX], g_cpu.regs[ECX], g_cpu.regs[EDX]};
      for (size_t i = 0; i < file.size(); ++i) mem_write8(BLOCK + static_cast<uint32_t>(i), file[i]);
    });
  }
  void TearDown() override { set_interrupt_handler({}); }

  static uint32_t default_option(uint32_t i) { return 0x00A50181u + 3 * i; }  // no byte 0

  // A valid block whose every part differs from what a rebuild writes.
  static void plant_valid_block() {
    for (uint32_t i = 0; i < 29; ++i) harness_plant32(BLOCK + 4 * i, 0x7000u + i);
    for (uint32_t i = 0; i < 27; ++i) harness_plant32(OPTIONS + 4 * i, 0x9000u + i);
    harness_plant32(SETTINGS_FLAGS, 0x55);
    for (uint32_t i = 0; i < 150; ++i) harness_plant8(SCORE_TABLE + i, 0xEE);
    harness_plant16(CHECKSUM, byte_sum());
  }

  static void set_regs() {
    const uint32_t values[8] = {0, 0x11111111u, 0x22222222u, 0x33333333u, 0, 0x55555555u, 0x66666666u, 0x77777777u};
    for (int r = 0; r < 8; ++r)
      if (r != ESP) harness_set_reg(static_cast<GuestReg>(r), values[r]);
  }

  // Expects the rebuilt block: counters 0, the default options with option
  // 8 from the processor check, flags 7, the score table inserted, a valid
  // checksum, and the block saved through its file record.
  void expect_rebuilt(uint32_t option_8, uint32_t counter_5 = 0) {
    for (uint32_t i = 0; i < 29; ++i) EXPECT_EQ(mem_read32(BLOCK + 4 * i), i == 5 ? counter_5 : 0u) << "counter " << i;
    for (uint32_t i = 0; i < 27; ++i)
      EXPECT_EQ(mem_read32(OPTIONS + 4 * i), i == 8 ? option_8 : default_option(i)) << "option " << i;
    EXPECT_EQ(mem_read32(SETTINGS_FLAGS), 7u);
    EXPECT_EQ(inserts, 15u);
    EXPECT_EQ(mem_read16(CHECKSUM), byte_sum());
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back().record, FILE_RECORD);
    std::vector<uint8_t> saved = saves.back().block;
    saved[20] = static_cast<uint8_t>(counter_5);
    saved[0x17A] = mem_read8(CHECKSUM);
    saved[0x17B] = mem_read8(CHECKSUM + 1);
    EXPECT_EQ(saved, block_bytes());
  }

  struct Save {
    uint32_t record;
    std::vector<uint8_t> block;
  };
  std::vector<Save> saves;
  std::vector<uint8_t> file;
  std::vector<uint32_t> load_regs;
  uint32_t loads = 0;
  uint32_t inserts = 0;
};

TEST_F(SettingsTest, ChecksumIsTheLow16BitsOfTheByteSum) {
  for (uint32_t i = 0; i < 378; ++i) harness_plant8(BLOCK + i, 0xFF);
  harness_plant16(CHECKSUM, 0);
  set_regs();
  ASSERT_TRUE(harness_call(UPDATE_SETTINGS_CHECKSUM));
  EXPECT_EQ(mem_read16(CHECKSUM), 0x7886u);  // 378 x FFh = 17886h
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_reg(EBX), 0x33333333u);
  EXPECT_EQ(harness_reg(ECX), 0x11111111u);
  EXPECT_EQ(harness_reg(ESI), 0x66666666u);
  // The checksum itself is not summed: the block stays valid.
  harness_set_reg(EAX, 0xABCDu);
  ASSERT_TRUE(harness_call(VALIDATE_SETTINGS));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_TRUE(saves.empty());
  EXPECT_EQ(mem_read8(BLOCK + 377), 0xFFu);
}

TEST_F(SettingsTest, AllZeroWithChecksumZeroIsValid) {
  set_regs();
  const uint32_t esp = harness_reg(ESP);
  ASSERT_TRUE(harness_call(VALIDATE_SETTINGS));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_reg(EDX), 0x22222222u);
  EXPECT_EQ(harness_reg(EDI), 0x77777777u);
  EXPECT_EQ(harness_reg(ESP), esp);
  EXPECT_TRUE(saves.empty());
  EXPECT_EQ(inserts, 0u);
  EXPECT_EQ(mem_read32(SETTINGS_FLAGS), 0u);
  EXPECT_EQ(mem_read32(OPTION_8), 0u);
}

// One byte changed without a checksum update: whichever accessor comes next
// rebuilds and saves, with option 8 = 1 when the DPMI host reports a 486
// (the runtime's answer) and 0 when it reports a 386.
TEST_F(SettingsTest, AnyAccessorRebuildsADamagedBlock) {
  struct Accessor {
    const char* name;
    uint32_t address;
  };
  const Accessor accessors[] = {{"validate", VALIDATE_SETTINGS}, {"read_option", READ_OPTION},
                                {"read_counter", READ_COUNTER},  {"add_to_counter", ADD_TO_COUNTER},
                                {"increment", INCREMENT_COUNTER}, {"clear_counter", CLEAR_COUNTER},
                                {"save", SAVE_SETTINGS},          {"load", LOAD_SETTINGS}};
  for (const bool host_486 : {true, false}) {
    for (const Accessor& a : accessors) {
      SCOPED_TRACE(std::string(a.name) + (host_486 ? " 486" : " 386"));
      SetUp();
      if (!host_486) {
        set_interrupt_handler([](uint32_t vector, uint32_t) {
          if (vector == 0x31 && (g_cpu.regs[EAX] & 0xFFFFu) == 0x0400) g_cpu.regs[ECX] = (g_cpu.regs[ECX] & ~0xFFu) | 3;
        });
      }
      plant_valid_block();
      // Damaged throughout, high words included: the rebuild writes whole dwords.
      for (uint32_t i = 0; i < 29; ++i) harness_plant32(BLOCK + 4 * i, 0x00070000u + i);
      for (uint32_t i = 0; i < 27; ++i) harness_plant32(OPTIONS + 4 * i, 0x00090000u + i);
      harness_plant32(SETTINGS_FLAGS, 0x00550055u);
      harness_plant8(BLOCK + 0x123, mem_read8(BLOCK + 0x123) ^ 0x10);
      set_regs();
      harness_set_reg(EAX, 5);  // counter or option 5
      harness_set_reg(EBX, 0);  // add_to_counter: nothing added
      ASSERT_TRUE(harness_call(a.address));
      expect_rebuilt(host_486 ? 1u : 0u, a.address == INCREMENT_COUNTER ? 1u : 0u);
      EXPECT_EQ(harness_reg(EDI), 0x77777777u);
      EXPECT_EQ(harness_reg(EBP), 0x55555555u);
      const bool reports = a.address == VALIDATE_SETTINGS || a.address == LOAD_SETTINGS;
      if (reports) {
        EXPECT_EQ(harness_reg(EAX), 1u);
      }
      if (a.address == READ_OPTION) {
        EXPECT_EQ(harness_reg(EAX), default_option(5));
      }
    }
  }
}

TEST_F(SettingsTest, AccessorsReadAndWriteTheirDword) {
  plant_valid_block();
  set_regs();
  harness_set_reg(EAX, 3);
  ASSERT_TRUE(harness_call(READ_COUNTER));
  EXPECT_EQ(harness_reg(EBX), 0x7003u);  // the answer is in EBX
  EXPECT_EQ(harness_reg(EAX), 3u);       // EAX keeps the number
  EXPECT_EQ(harness_reg(ECX), 0x11111111u);
  EXPECT_EQ(harness_flags() & (ZF | SF | CF | OF), 0u);

  harness_set_reg(EAX, 26);
  ASSERT_TRUE(harness_call(READ_OPTION));
  EXPECT_EQ(harness_reg(EAX), 0x9000u + 26);
  EXPECT_EQ(harness_reg(EBX), 0x7003u);

  // add_to_counter wraps in 32 bits and keeps every register.
  harness_plant32(BLOCK + 4 * 28, 0xFFFFFFF0u);
  harness_plant16(CHECKSUM, byte_sum());
  set_regs();
  harness_set_reg(EAX, 28);
  harness_set_reg(EBX, 0x00010020u);  // the carry out of the low word counts
  ASSERT_TRUE(harness_call(ADD_TO_COUNTER));
  EXPECT_EQ(mem_read32(BLOCK + 4 * 28), 0x00010010u);
  EXPECT_EQ(mem_read16(CHECKSUM), byte_sum());
  EXPECT_EQ(harness_reg(EAX), 28u);
  EXPECT_EQ(harness_reg(EBX), 0x00010020u);
  EXPECT_EQ(harness_reg(EDX), 0x22222222u);

  // The last counter reads whole, its flags from all 32 bits (bit 15 set,
  // bit 31 clear: SF = 0); cleared, it is 0.
  harness_plant32(BLOCK + 4 * 28, 0x00018000u);
  harness_plant16(CHECKSUM, byte_sum());
  harness_set_reg(EAX, 28);
  ASSERT_TRUE(harness_call(READ_COUNTER));
  EXPECT_EQ(harness_reg(EBX), 0x00018000u);
  EXPECT_EQ(harness_flags() & (ZF | SF | CF | OF), 0u);
  harness_set_reg(EAX, 28);
  ASSERT_TRUE(harness_call(CLEAR_COUNTER));
  EXPECT_EQ(mem_read32(BLOCK + 4 * 28), 0u);
  EXPECT_EQ(mem_read32(BLOCK + 4 * 27), 0x7000u + 27);
  EXPECT_EQ(mem_read32(OPTIONS + 4 * 6), 0x9000u + 6);
  EXPECT_EQ(mem_read16(CHECKSUM), byte_sum());
  EXPECT_EQ(harness_reg(EAX), 28u);

  harness_set_reg(EBX, 0x20);
  harness_set_reg(EAX, 0);
  ASSERT_TRUE(harness_call(INCREMENT_COUNTER));
  EXPECT_EQ(mem_read32(BLOCK), 0x7001u);
  EXPECT_EQ(harness_reg(EBX), 0x20u);
  EXPECT_EQ(mem_read16(CHECKSUM), byte_sum());

  harness_plant32(BLOCK, 0x00017001u);  // a count past 65535
  harness_plant16(CHECKSUM, byte_sum());
  harness_set_reg(EAX, 0);
  ASSERT_TRUE(harness_call(CLEAR_COUNTER));
  EXPECT_EQ(mem_read32(BLOCK), 0u);
  EXPECT_EQ(harness_reg(EAX), 0u);
  ASSERT_TRUE(harness_call(READ_COUNTER));
  EXPECT_EQ(harness_reg(EBX), 0u);
  EXPECT_NE(harness_flags() & ZF, 0u);

  harness_plant32(OPTIONS + 4, 0x80000000u);
  harness_plant16(CHECKSUM, byte_sum());
  harness_set_reg(EAX, 1);
  ASSERT_TRUE(harness_call(READ_OPTION));
  EXPECT_EQ(harness_flags() & (ZF | SF | CF | OF), SF);
  EXPECT_TRUE(saves.empty());
}

// Numbers past the areas: reads give 0, writes leave the block as it is
// (the neighbouring dwords would be options, settings_flags or the table).
TEST_F(SettingsTest, NumbersOutsideTheAreasReadZeroAndWriteNothing) {
  plant_valid_block();
  const std::vector<uint8_t> before = block_bytes();
  for (uint32_t n : {29u, 30u, 56u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(n);
    harness_set_reg(EAX, n);
    harness_set_reg(EBX, 0x12345678u);
    ASSERT_TRUE(harness_call(READ_COUNTER));
    EXPECT_EQ(harness_reg(EBX), 0u);
    EXPECT_NE(harness_flags() & ZF, 0u);
    for (uint32_t routine : {ADD_TO_COUNTER, INCREMENT_COUNTER, CLEAR_COUNTER}) {
      harness_set_reg(EAX, n);
      harness_set_reg(EBX, 0x01010101u);
      ASSERT_TRUE(harness_call(routine));
    }
    EXPECT_EQ(block_bytes(), before);
  }
  for (uint32_t n : {27u, 28u, 0xFFFFFFFFu}) {
    harness_set_reg(EAX, n);
    ASSERT_TRUE(harness_call(READ_OPTION));
    EXPECT_EQ(harness_reg(EAX), 0u) << n;
  }
  EXPECT_TRUE(saves.empty());
}

TEST_F(SettingsTest, LoadTakesAValidFileAndRebuildsADamagedOne) {
  // A valid file: taken as it is, EAX = 0, nothing saved.
  plant_valid_block();
  file = block_bytes();
  for (uint32_t i = 0; i < 380; ++i) harness_plant8(BLOCK + i, 0x3C);
  set_regs();
  ASSERT_TRUE(harness_call(LOAD_SETTINGS));
  EXPECT_EQ(loads, 1u);
  EXPECT_EQ(load_regs, (std::vector<uint32_t>{FILE_RECORD, 0, 0, 0}));
  EXPECT_EQ(block_bytes(), file);
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(harness_reg(EBX), 0x33333333u);
  EXPECT_EQ(harness_reg(EDX), 0x22222222u);
  EXPECT_TRUE(saves.empty());

  // A short file overwrites the start only; the checksum no longer fits.
  file.assign(10, 0x42);
  harness_set_reg(EAX, 0x00AA0055u);  // the caller's: the answer replaces it whole
  ASSERT_TRUE(harness_call(LOAD_SETTINGS));
  EXPECT_EQ(harness_reg(EAX), 1u);
  expect_rebuilt(1);

  // No file at all, over a valid block: nothing changes.
  file.clear();
  const std::vector<uint8_t> kept = block_bytes();
  saves.clear();
  ASSERT_TRUE(harness_call(LOAD_SETTINGS));
  EXPECT_EQ(harness_reg(EAX), 0u);
  EXPECT_EQ(block_bytes(), kept);
  EXPECT_TRUE(saves.empty());
}

TEST_F(SettingsTest, SaveWritesTheRecordAndKeepsEveryRegister) {
  plant_valid_block();
  set_regs();
  harness_set_reg(EAX, 0xA5A5A5A5u);
  ASSERT_TRUE(harness_call(SAVE_SETTINGS));
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].record, FILE_RECORD);
  EXPECT_EQ(harness_reg(EAX), 0xA5A5A5A5u);
  EXPECT_EQ(harness_reg(ESI), 0x66666666u);
  EXPECT_EQ(harness_reg(EDI), 0x77777777u);
}

}  // namespace
