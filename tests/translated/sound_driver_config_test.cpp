// Sound library, second part: the configuration reader, the number reader and
// rtl_getenv (unit 35), driver loading and unloading (unit 35), sample handles
// (unit 37) and their traced public entries (units 32 and 33); and the entry
// set of these routines.
#include "tests/translated/entry_set.h"
#include "tests/translated/sound_fixture.h"
#include "tests/translated/sound_output_fixture.h"

#include <cstring>
#include <map>
#include <string>

namespace sound_test {
namespace {

// Texts and tables of the guest's data that the tests plant.
constexpr uint32_t DIGITS = 0x00523AACu, CLASSES = 0x00524090u, KEYS = 0x00523AC0u, NO_DRIVER = 0x00523AEFu,
                   NO_SAMPLE = 0x00523CF0u;
constexpr uint32_t ENV_ARRAY = 0x00545474u;
constexpr uint32_t TEXTS = 0x00610000u, STREAM = 0x00611000u, RECORD = 0x00612000u;

void put_text(uint32_t at, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) mem_write8(at + static_cast<uint32_t>(i), static_cast<uint8_t>(s[i]));
  mem_write8(at + static_cast<uint32_t>(s.size()), 0);
}
std::string text_at(uint32_t at, size_t max = 256) {
  std::string s;
  for (uint32_t i = 0; i < max && mem_read8(at + i) != 0; ++i) s.push_back(static_cast<char>(mem_read8(at + i)));
  return s;
}

void plant_tables() {
  put_text(DIGITS, "0123456789ABCDEF");
  // Other classes have bits of their own; the character FFh counts as white space.
  for (uint32_t c = 0; c < 256; ++c) mem_write8(CLASSES + ((c + 1) & 0xFF), 0xFD);
  for (uint8_t c : {' ', '\t', '\r', '\n', '\xFF'}) mem_write8(CLASSES + ((c + 1) & 0xFF), 0x02);
  uint32_t at = KEYS;
  for (const char* k : {"DRIVER", "DEVICE", "IO_ADDR", "IRQ", "DMA_8_BIT", "DMA_16_BIT"}) {
    put_text(at, k);
    at += static_cast<uint32_t>(std::strlen(k) + 1);
  }
  put_text(NO_DRIVER, "no DRIVER/DEVICE line");  // 21 bytes
  put_text(NO_SAMPLE, "all samples are in use.");  // 23 bytes
}

class SoundConfigTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    plant_tables();
  }
  // The file's text behind rtl_fopen / rtl_fgets / rtl_fclose stand-ins.
  void file(const std::string& text, bool exists = true) {
    content = text;
    pos = 0;
    harness_stub(snd::RTL_FOPEN, [this, exists] {
      ++opens;
      opened = {g_cpu.regs[EAX], g_cpu.regs[EDX]};
      mem_write32(STREAM + 12, 0x29);  // open for reading, its own buffer (08h) and bit 20h: only 10h ends the file
      g_cpu.regs[EAX] = exists ? STREAM : 0;
    });
    harness_stub(snd::RTL_FGETS, [this] {  // rtl_fgetc's line reading over the text
      const uint32_t buffer = g_cpu.regs[EAX], size = g_cpu.regs[EDX];
      line_buffer = buffer;
      uint32_t n = 0;
      while (n + 1 < size && pos < content.size()) {
        const char c = content[pos++];
        mem_write8(buffer + n++, static_cast<uint8_t>(c));
        if (c == '\n') break;
      }
      if (pos >= content.size() && (n == 0 || content[pos - 1] != '\n'))
        mem_write32(STREAM + 12, mem_read32(STREAM + 12) | 0x10);
      mem_write8(buffer + n, 0);
      g_cpu.regs[EAX] = n == 0 ? 0 : buffer;
    });
    harness_stub(snd::RTL_FCLOSE, [this] {
      ++closes;
      closed = g_cpu.regs[EAX];
      g_cpu.regs[EAX] = 0;
    });
  }
  uint32_t read_ini() {
    put_text(TEXTS, "DIG.INI");
    return call(snd::CORE_READ_INI, {RECORD, TEXTS});
  }
  uint16_t field(int k) { return mem_read16(RECORD + 256 + 2 * k); }
  std::string content;
  size_t pos = 0;
  uint32_t line_buffer = 0;  // where rtl_fgets was last asked to read
  int opens = 0, closes = 0;
  std::pair<uint32_t, uint32_t> opened{};  // the name and the mode text rtl_fopen was given
  uint32_t closed = 0;                     // the stream rtl_fclose was given
};

const std::string kSetupIni =
    ";\r\n;Sound library: driver configuration, V3.02 of 18-Jan-95\r\n;\r\n\r\n"
    "DEVICE      Creative Labs Sound Blaster 16 or AWE32\r\nDRIVER      SB16.DIG\r\n"
    "IO_ADDR     220h\r\nIRQ         5\r\nDMA_8_BIT   1\r\nDMA_16_BIT  5\r\n";

TEST_F(SoundConfigTest, SetupFileGivesEveryField) {
  file(kSetupIni);
  // The record is built on the stack from zeros: what the stack held shows
  // nowhere, not even behind the names' ends.
  for (uint32_t k = 1; k <= 0x400; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 0x5A);
  harness_plant32(0, 0x12345678u);  // the numbers are read without an end pointer
  harness_plant32(4, 0x9ABCDEF0u);
  harness_plant32(RECORD + 280, 0x5A5A5A5Au);  // behind the caller's record
  mem_write8(GUEST_MEMORY_SIZE - 1, 0xEE);  // the last byte of memory
  EXPECT_EQ(read_ini(), 1u);
  EXPECT_EQ(mem_read32(RECORD + 280), 0x5A5A5A5Au);
  EXPECT_EQ(mem_read8(GUEST_MEMORY_SIZE - 1), 0xEE);
  EXPECT_EQ(text_at(RECORD), "Creative Labs Sound Blaster 16 or AWE32");
  EXPECT_EQ(text_at(RECORD + 128), "SB16.DIG");
  for (uint32_t k = 39; k < 128; ++k) EXPECT_EQ(mem_read8(RECORD + k), 0) << k;
  for (uint32_t k = 128 + 8; k < 256; ++k) EXPECT_EQ(mem_read8(RECORD + k), 0) << k;
  EXPECT_EQ(mem_read32(0), 0x12345678u);
  EXPECT_EQ(mem_read32(4), 0x9ABCDEF0u);
  EXPECT_EQ(field(0), 0x220);
  EXPECT_EQ(field(1), 5);
  EXPECT_EQ(field(2), 1);
  EXPECT_EQ(field(3), 5);
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(mem_read32(RECORD + 264 + 4 * k), 0xFFFFFFFFu);
  EXPECT_EQ(closes, 1);
  // The caller's file, opened with the reader's own mode text, and that stream closed.
  EXPECT_EQ(opened, (std::pair<uint32_t, uint32_t>{TEXTS, 0x00523ABDu}));
  EXPECT_EQ(closed, STREAM);
  // With a class table where FFh is no white space the keys still start at
  // the line's first character.
  mem_write8(CLASSES + 0, 0xFD);
  file(kSetupIni);
  for (uint32_t k = 0; k < 280; ++k) mem_write8(RECORD + k, 0);
  EXPECT_EQ(read_ini(), 1u);
  EXPECT_EQ(text_at(RECORD + 128), "SB16.DIG");
  EXPECT_EQ(field(0), 0x220);
}

TEST_F(SoundConfigTest, HighCharactersAreClassedByTheirWholeByte) {
  // The class of c is the entry at (c + 1) mod 256: 89h is no white space
  // (though 8Ah mod 80h is the tab's entry), FFh is (entry 0, not the byte
  // behind the table).
  mem_write8(CLASSES + 256, 0xFD);
  struct Case {
    std::string text, device, driver;
    uint16_t io, irq, dma8;
  };
  for (const Case& c :
       {Case{"DRIVER a.dig\nDEVICE dev\x89\n\x89" "DRIVER b.dig\nIRQ\x89" "7\nIO_ADDR \x89" "330\nDMA_8_BIT 1\x89" "2\n",
             "dev\x89", "a.dig", 0, 0xFFFF, 1},
        Case{"DRIVER a.dig\nDEVICE dev\xFF\n\xFF" "DRIVER b.dig\nIRQ\xFF" "7\nIO_ADDR\xFF" "330\nDMA_8_BIT 1\xFF" "2\n",
             "dev", "b.dig", 0x330, 7, 12}}) {
    SCOPED_TRACE(c.device);
    file(c.text);
    for (uint32_t k = 0; k < 280; ++k) mem_write8(RECORD + k, 0);
    EXPECT_EQ(read_ini(), 1u);
    EXPECT_EQ(text_at(RECORD), c.device);
    EXPECT_EQ(text_at(RECORD + 128), c.driver);
    EXPECT_EQ(field(0), c.io);
    EXPECT_EQ(field(1), c.irq);
    EXPECT_EQ(field(2), c.dma8);
  }
}

TEST_F(SoundConfigTest, KeysValuesAndLongLines) {
  // Lower-case io_addr read, IO_ADDRESS ignored, IRQ alone leaves FFFFh, -5 and
  // "1 0" as numbers, an 85-character line read as a 79-character piece and the rest.
  const std::string long_line = "DEVICE " + std::string(72, 'x') + "DMA_8_BIT 7\r\n";
  file("DRIVER A   \r\nio_addr 330\r\nIO_ADDRESS 240\r\nIRQ\r\nDMA_16_BIT -5\r\n" + long_line +
       "IRQ 1 0\r\n");
  EXPECT_EQ(read_ini(), 1u);
  EXPECT_EQ(field(0), 0x330);
  EXPECT_EQ(field(1), 10);
  EXPECT_EQ(field(2), 7);  // the second piece of the long line
  EXPECT_EQ(field(3), 0xFFFB);
  EXPECT_EQ(text_at(RECORD), std::string(72, 'x'));
  EXPECT_EQ(text_at(RECORD + 128), "A");  // a one-letter name, its trailing blanks removed
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(mem_read32(RECORD + 264 + 4 * k), 0xFFFFFFFFu);  // no key stores there
}

// A 79-character piece of a long line has no line end: its zero is the last
// byte of the line buffer, and what follows in the frame is no text. A key
// alone at the piece's end is a line without value, skipped, however the
// frame goes on (here with a blank: the low byte of the last key's address).
TEST_F(SoundConfigTest, KeyAloneAtTheEndOfALongLinesPiece) {
  file("DEVICE d\r\n");
  ASSERT_EQ(read_ini(), 0u);  // no driver line; the line buffer's address is known now
  harness_set_reg(ESP, harness_reg(ESP) - (line_buffer & 0xFF));
  file("DRIVER x.dig\r\n" + std::string(32, ' ') + "DEVICE d\r\n" + std::string(76, ' ') + "IRQ\r\n");
  ASSERT_EQ(read_ini(), 1u);
  ASSERT_EQ(line_buffer & 0xFF, 0u);
  EXPECT_EQ(text_at(RECORD), "d");
  EXPECT_EQ(field(1), 0xFFFF);  // IRQ alone: not given
  EXPECT_EQ(field(0), 0xFFFF);  // no IO_ADDR line
}

TEST_F(SoundConfigTest, KeyAloneAndLastLineWithoutEnd) {
  // The port is a word: the interrupt beside it stays FFFFh.
  file("DEVICE d\r\nDRIVER x.dig\r\nIO_ADDR 2A0\r\nIRQ\r\nDMA_8_BIT 3");  // the last line has no line end
  EXPECT_EQ(read_ini(), 1u);
  EXPECT_EQ(field(0), 0x2A0);
  EXPECT_EQ(field(1), 0xFFFF);
  EXPECT_EQ(field(2), 0xFFFF);
}

TEST_F(SoundConfigTest, FailuresLeaveTheRecord) {
  for (uint32_t k = 0; k < 280; ++k) mem_write8(RECORD + k, 0x5A);
  file(kSetupIni, false);
  EXPECT_EQ(read_ini(), 0u);
  EXPECT_EQ(mem_read8(RECORD), 0x5A);
  EXPECT_EQ(mem_read8(SOUND_ERROR_TEXT), 0);
  file("DEVICE d\r\nIRQ 5\r\n");
  EXPECT_EQ(read_ini(), 0u);
  EXPECT_EQ(mem_read8(RECORD + 279), 0x5A);
  EXPECT_EQ(text_at(SOUND_ERROR_TEXT, 21), "no DRIVER/DEVICE line");
  EXPECT_EQ(closes, 1);
  // Without a DEVICE line, whatever the stack held where the record is built.
  for (uint32_t k = 1; k <= 0x400; ++k) mem_write8(linear(SEG_SS, harness_reg(ESP) - k), 0x5A);
  file("DRIVER x.dig\r\n");
  EXPECT_EQ(read_ini(), 0u);
  EXPECT_EQ(mem_read8(RECORD + 279), 0x5A);
}

TEST_F(SoundConfigTest, ParseNumber) {
  struct Case {
    const char* text;
    uint32_t base, value, used;
  };
  for (const Case& c : {Case{"220h", 16, 0x220, 3}, Case{"-5", 10, 0xFFFFFFFBu, 2}, Case{"1 0", 10, 10, 3},
                        Case{"5-", 10, 0xFFFFFFFBu, 2}, Case{"z", 10, 0, 0}, Case{"ff", 16, 255, 2},
                        Case{"18", 8, 1, 1}, Case{"17", 8, 15, 2},
                        Case{"1\xB1", 10, 1, 1}}) {  // B1h is no digit, though its low seven bits are "1"
    put_text(TEXTS, c.text);
    EXPECT_EQ(call(snd::SND_PARSE_NUMBER, {TEXTS, c.base, TEXTS + 0x100}), c.value) << c.text;
    EXPECT_EQ(mem_read32(TEXTS + 0x100), TEXTS + c.used) << c.text;
  }
  // The byte before the digit table is no digit.
  mem_write8(DIGITS - 1, 'H');
  put_text(TEXTS, "12h");
  EXPECT_EQ(call(snd::SND_PARSE_NUMBER, {TEXTS, 16, TEXTS + 0x100}), 0x12u);
  // Without an end pointer nothing is stored (the configuration reader passes 0).
  mem_write32(0, 0x5A5A5A5Au);
  put_text(TEXTS, "42");
  EXPECT_EQ(call(snd::SND_PARSE_NUMBER, {TEXTS, 10, 0}), 42u);
  EXPECT_EQ(mem_read32(0), 0x5A5A5A5Au);
}

TEST_F(SoundConfigTest, GetEnvironmentNeedsTheEqualsSign) {
  put_text(TEXTS + 0x40, "ABCD=1");
  put_text(TEXTS + 0x60, "XY=2");
  mem_write32(TEXTS, TEXTS + 0x60);
  mem_write32(TEXTS + 4, TEXTS + 0x40);
  mem_write32(TEXTS + 8, 0);
  mem_write32(ENV_ARRAY, TEXTS);
  put_text(TEXTS + 0x80, "ABC");
  put_text(TEXTS + 0x90, "abcd");
  // Every register but EAX comes back, although the compare changes EBX and EDX.
  const GuestReg kept[] = {ECX, EDX, EBX, ESI, EDI, EBP};
  auto plant_kept = [&] {
    for (GuestReg r : kept) g_cpu.regs[r] = 0x1234u + 0x1111u * r;
  };
  auto expect_kept = [&] {
    for (GuestReg r : kept) EXPECT_EQ(g_cpu.regs[r], 0x1234u + 0x1111u * r) << "register " << r;
  };
  plant_kept();
  g_cpu.regs[EAX] = TEXTS + 0x80;
  ASSERT_TRUE(harness_call(snd::RTL_GETENV));
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  expect_kept();
  plant_kept();
  g_cpu.regs[EAX] = TEXTS + 0x90;
  ASSERT_TRUE(harness_call(snd::RTL_GETENV));
  EXPECT_EQ(g_cpu.regs[EAX], TEXTS + 0x45);
  EXPECT_EQ(text_at(g_cpu.regs[EAX]), "1");
  expect_kept();
  // No array (the environment could not be copied): no variables, whatever
  // lies at address 0.
  mem_write32(0, TEXTS + 0x40);
  mem_write32(ENV_ARRAY, 0);
  g_cpu.regs[EAX] = TEXTS + 0x90;
  ASSERT_TRUE(harness_call(snd::RTL_GETENV));
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
  mem_write32(ENV_ARRAY, TEXTS);
  // An entry with "=" behind as many characters, but another name.
  put_text(TEXTS + 0xA0, "QQ");
  g_cpu.regs[EAX] = TEXTS + 0xA0;
  ASSERT_TRUE(harness_call(snd::RTL_GETENV));
  EXPECT_EQ(g_cpu.regs[EAX], 0u);
}

// ---- Sample handles ---------------------------------------------------------------
constexpr uint32_t DRIVER = snd_test::DRIVER, SAMPLES = snd_test::SAMPLES, SIZE = snd_test::SAMPLE_SIZE;
constexpr uint32_t END_BUFFER = 0x00380090u, END_SAMPLE = 0x00380098u;

class SoundHandleTest : public SoundConfigTest {
 protected:
  void SetUp() override {
    SoundConfigTest::SetUp();
    mem_write32(DRIVER + 0, snd_test::SOUND_DRIVER);
    mem_write32(DRIVER + 20, 22050);
    mem_write32(DRIVER + 24, 1);
    mem_write32(DRIVER + 84, 0);
    mem_write32(DRIVER + 92, SAMPLES);
    mem_write32(DRIVER + 96, 4);
    for (uint32_t i = 0; i < 4; ++i) {
      mem_write32(SAMPLES + i * SIZE + 0, DRIVER);
      mem_write32(SAMPLES + i * SIZE + 4, 1);
    }
    mem_write32(SOUND_PREFERENCES + 20, 100);
    harness_stub(snd::SND_BUILD_AMPLITUDE_TABLES, [this] { tables.push_back(argument(0)); });
    harness_stub(snd::CORE_CALL_DRIVER, [this] {
      const uint32_t in = argument(2);
      driver_calls.push_back({argument(0), argument(1), mem_read16(in + 0), mem_read16(in + 2), mem_read16(in + 4),
                              mem_read16(in + 6), mem_read16(in + 8), mem_read16(in + 10)});
      driver_outputs.push_back(argument(3));
      g_cpu.regs[EAX] = 0;
    });
    // A sample's callbacks keep EBX, ESI, EDI and EBP.
    const StubContract callback{stub_regs({EBX, ESI, EDI, EBP}), 0, 0};
    harness_stub(END_BUFFER, [this] { ends.push_back({1, argument(0), mem_read32(argument(0) + 4)}); }, callback);
    harness_stub(END_SAMPLE, [this] { ends.push_back({2, argument(0), mem_read32(argument(0) + 4)}); }, callback);
  }
  static uint32_t sample(uint32_t i) { return SAMPLES + i * SIZE; }
  std::vector<uint32_t> tables;
  std::vector<std::vector<uint32_t>> driver_calls, ends;
  std::vector<uint32_t> driver_outputs;
};

TEST_F(SoundHandleTest, AllocateInitialisesAndRunsOut) {
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER}), sample(i));
  const uint32_t s = sample(2);
  EXPECT_EQ(mem_read32(s + 4), 2u);
  EXPECT_EQ(mem_read32(s + 36), 1u);  // done[1]
  EXPECT_EQ(mem_read32(s + 44), 0xFFFFFFFEu);
  EXPECT_EQ(mem_read32(s + 48), 1u);
  EXPECT_EQ(mem_read32(s + 60), 11025u);
  EXPECT_EQ(mem_read32(s + 64), 100u);
  EXPECT_EQ(mem_read32(s + 68), 64u);
  EXPECT_EQ(tables, (std::vector<uint32_t>{sample(0), sample(1), sample(2), sample(3)}));
  // Only the driver's four records count: a free status just before or
  // after them is none of its records.
  mem_write32(SAMPLES - SIZE + 4, 1);
  mem_write32(sample(4) + 4, 1);
  mem_write8(SOUND_ERROR_TEXT + 23, '#');  // the message is 23 bytes
  EXPECT_EQ(call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER}), 0u);
  EXPECT_EQ(text_at(SOUND_ERROR_TEXT, 23), "all samples are in use.");
  EXPECT_EQ(mem_read8(SOUND_ERROR_TEXT + 23), '#');
  call(0x0042944Fu, {sample(1)});  // snd_release_sample
  // What the record's last use left: every field the initialisation sets.
  const uint32_t r = sample(1);
  struct Field {
    uint32_t offset, stale, initial;
  };
  const Field fields[] = {{8, 0x01700010u, 0},  {12, 0xF0700180u, 0}, {16, 100, 0},   {20, 0xC80000C8u, 0},
                          {24, 50, 0},          {28, 0x3C00003Cu, 0},          {32, 1, 0},     {36, 0, 1},
                          {40, 1, 0},           {44, 7, 0xFFFFFFFEu}, {48, 0, 1},     {52, 3, 0},
                          {56, 1, 0},           {60, 8000, 11025},    {64, 20, 100},  {68, 3, 64},
                          {2120, END_BUFFER, 0}, {2124, END_BUFFER, 0}, {2128, END_SAMPLE, 0}};
  for (const Field& f : fields) mem_write32(r + f.offset, f.stale);
  EXPECT_EQ(call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER}), r);
  for (const Field& f : fields) EXPECT_EQ(mem_read32(r + f.offset), f.initial) << "field +" << f.offset;
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  EXPECT_EQ(mem_read32(snd::TIMER_LOCK_COUNT), 0u);
}

// The allocation initialises the record through the traced public entry,
// which need not keep EBX; the core keeps it all the same.
TEST_F(SoundHandleTest, AllocateKeepsEbxOverThePublicInit) {
  std::vector<uint32_t> inits;
  harness_stub(snd::PUBLIC_INIT_SAMPLE, [&] { inits.push_back(argument(0)); });
  harness_set_reg(EBX, 0xB0B0B0B0u);
  EXPECT_EQ(call(snd::CORE_ALLOCATE_SAMPLE, {DRIVER}), sample(0));
  EXPECT_EQ(inits, (std::vector<uint32_t>{sample(0)}));
  EXPECT_EQ(harness_reg(EBX), 0xB0B0B0B0u);
}

TEST_F(SoundHandleTest, SettersRebuildTablesOnlyOnAChange) {
  const uint32_t s = call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER});
  tables.clear();
  call(0x004296B1u, {s, 0, 0});    // type unchanged
  call(0x0042995Du, {s, 100});     // volume unchanged
  call(0x004299D3u, {s, 64});      // pan unchanged
  EXPECT_TRUE(tables.empty());
  call(0x004296B1u, {s, 1, 0});
  call(0x0042995Du, {s, 90});
  call(0x004299D3u, {s, 10});
  EXPECT_EQ(tables.size(), 3u);
  EXPECT_EQ(mem_read32(s + 52), 1u);  // format
  EXPECT_EQ(mem_read32(s + 56), 0u);  // flags
  EXPECT_EQ(mem_read32(s + 64), 90u);  // volume
  EXPECT_EQ(mem_read32(s + 68), 10u);  // pan
  call(0x004298E7u, {s, 8000});
  call(0x00429A49u, {s, 3});
  EXPECT_EQ(mem_read32(s + 60), 8000u);
  EXPECT_EQ(mem_read32(s + 48), 3u);
  // A voice block's time constant F1h and up gives a rate past 65535.
  call(0x004298E7u, {s, 1000000 / (256 - 0xF1)});
  EXPECT_EQ(mem_read32(s + 60), 66666u);
  // Handle 0 does nothing anywhere.
  for (uint32_t entry : {0x0042944Fu, 0x004294BCu, 0x00429733u, 0x004297A0u, 0x0042987Au}) call(entry, {0});
  for (uint32_t entry : {0x004298E7u, 0x0042995Du, 0x004299D3u, 0x00429A49u, 0x0042A5DFu}) call(entry, {0, 5});
  call(0x0042962Fu, {0, 1, 2});
  call(0x004296B1u, {0, 2, 2});
  EXPECT_EQ(call(snd::PUBLIC_SAMPLE_STATUS, {0}), 0u);
  EXPECT_EQ(tables.size(), 3u);
  // A change of the flags alone rebuilds too.
  call(0x004296B1u, {s, 1, 1});
  EXPECT_EQ(tables.size(), 4u);
  EXPECT_EQ(mem_read32(s + 56), 1u);
  // So does the format alone, back and forth, though it comes to equal the flags.
  call(0x004296B1u, {s, 0, 1});
  call(0x004296B1u, {s, 1, 1});
  EXPECT_EQ(tables.size(), 6u);
  EXPECT_EQ(mem_read32(s + 52), 1u);
  // The same type again, with both non-zero, changes nothing; from a
  // stereo format back to format 0 with flags 0 rebuilds.
  call(0x004296B1u, {s, 1, 1});
  EXPECT_EQ(tables.size(), 6u);
  call(0x004296B1u, {s, 3, 0});
  call(0x004296B1u, {s, 0, 0});
  EXPECT_EQ(tables.size(), 8u);
  EXPECT_EQ(mem_read32(s + 52), 0u);
  EXPECT_EQ(mem_read32(s + 56), 0u);
}

TEST_F(SoundHandleTest, StartSendsOutputStartOnlyWhenStopped) {
  const uint32_t a = call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER});
  const uint32_t b = call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER});
  call(0x00429733u, {a});  // no data yet: nothing
  EXPECT_EQ(mem_read32(a + 4), 2u);
  // The address fills buffer 0 and empties buffer 1.
  mem_write32(a + 12, 0xF0712340u);
  mem_write32(a + 20, 0xC0010077u);
  call(0x0042962Fu, {a, 0x00700000u, 0x00012345u});  // longer than 64 KB
  EXPECT_EQ(mem_read32(a + 8), 0x00700000u);
  EXPECT_EQ(mem_read32(a + 16), 0x00012345u);
  EXPECT_EQ(mem_read32(a + 12), 0u);
  EXPECT_EQ(mem_read32(a + 20), 0u);
  call(0x0042962Fu, {b, 0x00700100u, 0x10000u});  // exactly 64 KB
  mem_write32(a + 24, 0x00010055u);  // left past the first 64 KB
  call(0x00429733u, {a});
  EXPECT_EQ(mem_read32(a + 4), 4u);
  EXPECT_EQ(mem_read32(a + 24), 0u);
  call(0x00429733u, {b});
  EXPECT_EQ(mem_read32(b + 4), 4u);
  ASSERT_EQ(driver_calls.size(), 1u);
  EXPECT_EQ(driver_calls[0], (std::vector<uint32_t>{snd_test::SOUND_DRIVER, 0x401, 0, 0, 22050, 1, 0, 0}));
  EXPECT_EQ(driver_outputs, std::vector<uint32_t>{0});  // no output record
  EXPECT_EQ(mem_read32(DRIVER + 84), 1u);
  mem_write32(DRIVER + 84, 0);  // the output has stopped
  call(0x00429733u, {a});
  EXPECT_EQ(driver_calls.size(), 2u);
  EXPECT_EQ(call(snd::PUBLIC_SAMPLE_STATUS, {a}), 4u);
  // Buffer 1 current: its position starts again from 0.
  const uint32_t c = call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER});
  mem_write32(c + 40, 1);
  mem_write32(c + 12, 0x00700000u);
  mem_write32(c + 20, 100);
  mem_write32(c + 28, 0x12345678u);
  call(0x00429733u, {c});
  EXPECT_EQ(mem_read32(c + 4), 4u);
  EXPECT_EQ(mem_read32(c + 28), 0u);
}

// The output start goes through the traced snd_call_driver, which keeps only
// ESI, EDI and EBP; the start keeps EBX all the same.
TEST_F(SoundHandleTest, StartKeepsEbxAcrossTheTracedDriverCall) {
  harness_stub(snd::PUBLIC_CALL_DRIVER, [this] { driver_calls.push_back({argument(0), argument(1)}); },
               StubContract{stub_regs({ESI, EDI, EBP}), stub_regs({EAX}), 0});
  const uint32_t s = call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER});
  call(0x0042962Fu, {s, 0x00700000u, 100});
  harness_set_reg(EBX, 0x0B1B2B3Bu);
  call(0x004306A0u, {s});  // the core itself
  EXPECT_EQ(driver_calls, (std::vector<std::vector<uint32_t>>{{snd_test::SOUND_DRIVER, 0x401}}));
  EXPECT_EQ(harness_reg(EBX), 0x0B1B2B3Bu);
}

// A start needs a record in use whose current buffer has both an address and
// a length; otherwise nothing changes and the output is not started.
TEST_F(SoundHandleTest, StartIgnoresAFreeRecordOrAnEmptyCurrentBuffer) {
  struct Case {
    const char* what;
    uint32_t status, current, start0, length0, start1, length1;
  };
  const Case cases[] = {
      {"free record with data", 1, 0, 0x00700000u, 100, 0, 0},
      {"no address", 2, 0, 0, 100, 0, 0},
      {"no length", 2, 0, 0x00700000u, 0, 0, 0},
      {"buffer 1 current and empty", 2, 1, 0x00700000u, 100, 0, 0},
      {"buffer 1 current without an address", 8, 1, 0x00700000u, 100, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    driver_calls.clear();
    const uint32_t s = sample(3);
    mem_write32(s + 4, c.status);
    mem_write32(s + 40, c.current);
    mem_write32(s + 8, c.start0);
    mem_write32(s + 16, c.length0);
    mem_write32(s + 12, c.start1);
    mem_write32(s + 20, c.length1);
    mem_write32(s + 24, 55);
    mem_write32(s + 28, 66);
    call(0x00429733u, {s});
    EXPECT_EQ(mem_read32(s + 4), c.status);
    EXPECT_EQ(mem_read32(s + 24), 55u);
    EXPECT_EQ(mem_read32(s + 28), 66u);
    EXPECT_TRUE(driver_calls.empty());
    EXPECT_EQ(mem_read32(DRIVER + 84), 0u);
  }
  // Buffer 1 current with data: its position is the one reset.
  const uint32_t s = sample(3);
  mem_write32(s + 12, 0x00700100u);
  mem_write32(s + 20, 100);
  call(0x00429733u, {s});
  EXPECT_EQ(mem_read32(s + 4), 4u);
  EXPECT_EQ(mem_read32(s + 24), 55u);
  EXPECT_EQ(mem_read32(s + 28), 0u);
}

TEST_F(SoundHandleTest, EndingAStoppedSampleRunsBothCallbacks) {
  const uint32_t s = call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER});
  call(0x0042962Fu, {s, 0x00700000u, 100});
  mem_write32(s + 2124, END_BUFFER);
  EXPECT_EQ(call(0x0042A5DFu, {s, END_SAMPLE}), 0u);
  EXPECT_EQ(call(0x0042A5DFu, {s, END_SAMPLE}), END_SAMPLE);  // the previous routine
  call(0x0042987Au, {s});  // done: nothing
  EXPECT_TRUE(ends.empty());
  call(0x00429733u, {s});
  call(0x004297A0u, {s});
  EXPECT_EQ(mem_read32(s + 4), 8u);
  call(0x0042987Au, {s});
  EXPECT_EQ(ends, (std::vector<std::vector<uint32_t>>{{1, s, 2}, {2, s, 2}}));
  call(0x004297A0u, {s});  // not playing: unchanged
  EXPECT_EQ(mem_read32(s + 4), 2u);
  // Without an end-of-buffer routine only the end-of-sample one runs.
  mem_write32(s + 2124, 0);
  call(0x00429733u, {s});
  call(0x004297A0u, {s});
  call(0x0042987Au, {s});
  EXPECT_EQ(ends, (std::vector<std::vector<uint32_t>>{{1, s, 2}, {2, s, 2}, {2, s, 2}}));
  // Without an end-of-sample routine neither runs; a free record is left free.
  EXPECT_EQ(call(0x0042A5DFu, {s, 0}), END_SAMPLE);
  call(0x00429733u, {s});
  call(0x004297A0u, {s});
  call(0x0042987Au, {s});
  EXPECT_EQ(mem_read32(s + 4), 2u);
  EXPECT_EQ(ends.size(), 3u);
  EXPECT_EQ(mem_read32(sample(3) + 4), 1u);
  call(0x0042987Au, {sample(3)});
  EXPECT_EQ(mem_read32(sample(3) + 4), 1u);
  EXPECT_EQ(ends.size(), 3u);
}

TEST_F(SoundHandleTest, TraceOfStatusAndNestedInit) {
  // rtl_fprintf shares unit 33 with these entries, so its stand-in is
  // rtl_vfprintf's: EAX stream, EDX format, EBX the argument pointer's address.
  harness_stub(0x00435477u, [this] {
    const uint32_t args = mem_read32(g_cpu.regs[EBX]);
    PrintCall c{g_cpu.regs[EAX], g_cpu.regs[EDX], {mem_read32(args), mem_read32(args + 4), 0, 0}};
    lines.push_back(line_of(c));
    if (c.format == 0x00523257u || c.format == 0x005230F0u || c.format == 0x00523085u) lines.back().push_back(c.values[0]);
    g_cpu.regs[EAX] = 0x77;
  });
  const uint32_t s = sample(0);
  mem_write32(s + 4, 4);
  mem_write32(TRACE_FILE, 0x00600100u);
  mem_write32(TRACE_ENABLED, 1);
  EXPECT_EQ(call(snd::PUBLIC_SAMPLE_STATUS, {s}), 4u);
  std::vector<Line> want = {{PREFIX, 1}, {0x00523257u, s}};
  for (int i = 0; i < 14; ++i) want.push_back({TRACE_FILLER_TEXT});
  want.push_back({snd::TRACE_RESULT_C, 4});
  EXPECT_EQ(lines, want);
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  // snd_init_sample inside snd_allocate_sample runs at depth 2.
  lines.clear();
  mem_write32(s + 4, 1);
  mem_write32(TRACE_ALL_LEVELS, 1);
  EXPECT_EQ(call(snd::PUBLIC_ALLOCATE_SAMPLE, {DRIVER}), s);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], (Line{PREFIX, 1}));
  EXPECT_EQ(lines[2], (Line{PREFIX, 2}));
  EXPECT_EQ(lines[3][0], 0x005230F0u);
  EXPECT_EQ(lines.back(), (Line{snd::TRACE_RESULT_B, s}));
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
}

// ---- Driver loading -------------------------------------------------------------------
constexpr uint32_t IMAGE = 0x00620000u, RECORD_S = 0x00630000u, DOS_BLOCK = 0x00090000u;

class SoundLoadTest : public SoundConfigTest {
 protected:
  void SetUp() override {
    SoundConfigTest::SetUp();
    put_text(0x00523B48u, "DIGDRV1");
    put_text(0x00523B50u, "MIDDRV1");
    put_text(IMAGE, "digdrv1");
    mem_write16(IMAGE + 52, 0x0123);
    harness_unstub(snd::PUBLIC_UNLOAD_DRIVER);
    harness_stub(0x004039A0u, [this] {  // alloc_locked(40): a SoundDriver
      EXPECT_EQ(argument(0), 40u);
      if (fail != 1) ++allocs;
      g_cpu.regs[EAX] = fail == 1 ? 0 : RECORD_S;
    });
    harness_stub(0x004039C1u, [this] {  // free_locked(the SoundDriver, 40)
      EXPECT_EQ(argument(0), RECORD_S);
      EXPECT_EQ(argument(1), 40u);
      --allocs;
    });
    harness_stub(0x004039E2u, [this] {
      if (fail == 2) { g_cpu.regs[EAX] = 0; return; }
      ++dos;
      paragraphs.push_back(argument(0));
      mem_write32(argument(1), DOS_BLOCK);
      mem_write32(argument(2), (DOS_BLOCK >> 4) << 16);
      mem_write32(argument(3), 0x88);
      g_cpu.regs[EAX] = 1;
    });
    harness_stub(0x00403A67u, [this] {  // free_dos_memory(linear address, real-mode pointer, selector)
      EXPECT_EQ(argument(0), DOS_BLOCK);
      EXPECT_EQ(argument(1), (DOS_BLOCK >> 4) << 16);
      EXPECT_EQ(argument(2), 0x88u);
      --dos;
    });
    harness_stub(0x00428013u, [this] { log.push_back({0x200, argument(0)}); g_cpu.regs[EAX] = 0xC0001234u; });
    harness_stub(0x004280FEu, [this] { log.push_back({0x201, argument(0), argument(1)}); });
    harness_stub(snd::CORE_CALL_DRIVER, [this] {
      log.push_back({argument(1), argument(0)});
      EXPECT_EQ(argument(2), 0u);  // 300h and 306h: no input, no output
      EXPECT_EQ(argument(3), 0u);
      g_cpu.regs[EAX] = 0;
    });
    harness_stub(0x00428769u, [this] { log.push_back({0x1000, argument(0)}); g_cpu.regs[EAX] = fail == 5 ? 0xFFFFFFFFu : 8; });
    harness_stub(0x00428854u, [this] { log.push_back({0x1001, argument(0), argument(1)}); });
    harness_stub(0x004289BDu, [this] { log.push_back({0x1002, argument(0), argument(1)}); });
    harness_stub(0x00428B87u, [this] { log.push_back({0x1003, argument(0)}); });
    harness_stub(0x00428D25u, [this] { log.push_back({0x1004, argument(0)}); });
    harness_stub(0x00428201u, [this] { log.push_back({0x1005, argument(0)}); });
  }
  int allocs = 0, dos = 0, fail = 0;
  std::vector<uint32_t> paragraphs;  // the sizes of the DOS blocks asked for
  std::vector<std::vector<uint32_t>> log;
};

TEST_F(SoundLoadTest, LoadSetsUpAndUnloadUndoes) {
  mem_write16(IMAGE + 46, 100);
  mem_write16(IMAGE + 48, 0xBEEF);  // cleared by loading
  for (uint32_t offset : {16u, 20u, 32u, 36u}) mem_write32(RECORD_S + offset, 0x5A5A5A5Au);
  mem_write32(RECORD_S + 28, 0x5A5A5A5Au);  // the timer handle is written whole
  mem_write16(IMAGE + 50, 0xFFFF);  // and so is the driver number in the header
  mem_write32(snd::SOUND_DRIVER_SLOTS, 0x00650000u);  // taken, by a record at a 64 KB boundary
  mem_write32(snd::SOUND_DRIVER_SLOTS + 8, 0x00601111u);  // taken as well; slot 1 is free
  mem_write8(IMAGE + 208, 0x77);  // behind the image
  const uint32_t s = call(snd::PUBLIC_LOAD_DRIVER, {IMAGE, 208});
  ASSERT_EQ(s, RECORD_S);
  EXPECT_EQ(paragraphs, std::vector<uint32_t>{13});
  EXPECT_EQ(mem_read8(DOS_BLOCK + 207), mem_read8(IMAGE + 207));
  EXPECT_EQ(mem_read8(DOS_BLOCK + 208), 0);
  EXPECT_EQ(mem_read16(DOS_BLOCK + 48), 0u);
  EXPECT_EQ(mem_read32(s + 12), DOS_BLOCK);
  for (uint32_t offset : {16u, 20u, 32u, 36u}) EXPECT_EQ(mem_read32(s + offset), 0u) << offset;
  EXPECT_EQ(mem_read16(DOS_BLOCK + 50), 1);
  EXPECT_EQ(mem_read32(DOS_BLOCK + 54), 0xC0001234u);
  EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS + 4), s);
  EXPECT_EQ(mem_read32(s + 24), 0xFFFFFFFFu);
  EXPECT_EQ(mem_read32(s + 28), 8u);
  EXPECT_EQ(log, (std::vector<std::vector<uint32_t>>{{0x200, 0x66}, {0x201, 0x66, 0x90000123u}, {0x300, s},
                                                      {0x1000, snd::SND_SERVE_DRIVER}, {0x1001, 8, s}, {0x1002, 8, 100},
                                                      {0x1003, 8}}));
  log.clear();
  mem_write32(s + 20, 1);  // active
  mem_write32(s + 36, 0x4444);  // an argument but no removal routine: nothing to call
  mem_write32(snd::SOUND_DRIVER_SLOTS + 12, s);
  mem_write32(snd::SOUND_DRIVER_SLOTS + 60, s);
  mem_write32(SOUND_ERROR_TEXT, s);  // the text behind the slots is no slot
  call(snd::PUBLIC_UNLOAD_DRIVER, {s});
  EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS + 60), 0u);
  EXPECT_EQ(mem_read32(SOUND_ERROR_TEXT), s);
  EXPECT_EQ(log, (std::vector<std::vector<uint32_t>>{{0x1004, 8}, {0x306, s}, {0x201, 0x66, 0xC0001234u}}));
  EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS + 4), 0u);
  EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS + 12), 0u);
  EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS), 0x00650000u);  // other drivers' slots stay
  EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS + 8), 0x00601111u);
  EXPECT_EQ(allocs, 0);
  EXPECT_EQ(dos, 0);
}

TEST_F(SoundLoadTest, NoServiceRateNoTimerAndInactiveUnload) {
  put_text(IMAGE, "midDRV1");  // the other kind of driver
  mem_write8(IMAGE + 7, ' ');  // only the first 7 bytes are the magic
  mem_write32(RECORD_S + 16, 0x5A5A5A5Au);  // the kind is written whole
  mem_write16(IMAGE + 46, 0);
  mem_write8(IMAGE + 45, 0x5A);  // the header byte before the rate
  const uint32_t s = call(snd::PUBLIC_LOAD_DRIVER, {IMAGE, 209});
  EXPECT_EQ(paragraphs, std::vector<uint32_t>{14});
  EXPECT_EQ(mem_read32(s + 16), 1u);
  EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS), s);  // the first free slot is slot 0
  EXPECT_EQ(mem_read16(DOS_BLOCK + 50), 0);
  EXPECT_EQ(mem_read32(s + 28), 0xFFFFFFFFu);
  log.clear();
  mem_write32(s + 24, 7);  // an interrupt number, unused while inactive: the timer handle alone says none
  call(snd::PUBLIC_UNLOAD_DRIVER, {s});
  EXPECT_EQ(log, (std::vector<std::vector<uint32_t>>{{0x201, 0x66, 0xC0001234u}}));
  // Slots 0 and 1 taken: slot 2. A rate of 1 asks for a service timer.
  mem_write32(snd::SOUND_DRIVER_SLOTS, 0x00601111u);
  mem_write32(snd::SOUND_DRIVER_SLOTS + 4, 0x00601111u);
  mem_write16(IMAGE + 46, 1);
  const uint32_t t = call(snd::PUBLIC_LOAD_DRIVER, {IMAGE, 200});
  EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS + 8), t);
  EXPECT_EQ(mem_read16(DOS_BLOCK + 50), 2);
  EXPECT_EQ(mem_read32(t + 28), 8u);
}

TEST_F(SoundLoadTest, UnloadRunsTheRemovalFirstAndGivesTheInterruptBack) {
  // A digital driver's removal routine (a library routine: it keeps EBX, ESI,
  // EDI and EBP) with its argument, then the timer, the hooked interrupt and
  // function 306h of an active driver, then interrupt 66h.
  constexpr uint32_t REMOVAL = 0x00391000u;
  harness_stub(REMOVAL, [this] { log.push_back({0x2000, argument(0)}); },
               StubContract{stub_regs({EBX, ESI, EDI, EBP}), stub_regs({EAX}), 0});
  mem_write16(IMAGE + 46, 100);
  const uint32_t s = call(snd::PUBLIC_LOAD_DRIVER, {IMAGE, 200});
  ASSERT_EQ(s, RECORD_S);
  log.clear();
  mem_write32(s + 32, REMOVAL);
  mem_write32(s + 36, 0x00654444u);
  mem_write32(s + 20, 1);
  mem_write32(s + 24, 9);
  call(snd::PUBLIC_UNLOAD_DRIVER, {s});
  EXPECT_EQ(log, (std::vector<std::vector<uint32_t>>{
                     {0x2000, 0x00654444u}, {0x1004, 8}, {0x1005, 9}, {0x306, s}, {0x201, 0x66, 0xC0001234u}}));
  EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS), 0u);
  EXPECT_EQ(allocs, 0);
  EXPECT_EQ(dos, 0);
}

TEST_F(SoundLoadTest, EachFailureFreesEverything) {
  struct Case {
    int fail;
    uint32_t text, length;
  };
  for (const Case& c : {Case{1, 0x00523B04u, 43}, Case{2, 0x00523B2Fu, 25}, Case{3, 0x00523B58u, 21},
                        Case{4, 0x00523B6Du, 23}, Case{5, 0x00523B84u, 22}}) {
    fail = c.fail;
    put_text(c.text, std::string(c.length, static_cast<char>('a' + c.fail)));
    put_text(IMAGE, c.fail == 3 ? "other!!" : "MidDrv1");
    mem_write16(IMAGE + 46, 5);
    for (uint32_t i = 0; i < 16; ++i) mem_write32(snd::SOUND_DRIVER_SLOTS + 4 * i, c.fail == 4 ? 1 : 0);
    if (c.fail == 5) mem_write32(snd::SOUND_DRIVER_SLOTS, 0x00601111u);  // the driver takes slot 1
    EXPECT_EQ(call(snd::PUBLIC_LOAD_DRIVER, {IMAGE, 200}), 0u) << c.fail;
    EXPECT_EQ(text_at(SOUND_ERROR_TEXT, c.length), std::string(c.length, static_cast<char>('a' + c.fail)));
    EXPECT_EQ(allocs, 0) << c.fail;
    EXPECT_EQ(dos, 0) << c.fail;
    if (c.fail == 5) {
      EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS), 0x00601111u);
      EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS + 4), 0u);
      EXPECT_EQ(log.back(), (std::vector<uint32_t>{0x201, 0x66, 0xC0001234u}));
    }
  }
  // A driver in slot 1 or 2 whose service timer is refused gives back only its own slot.
  for (uint32_t taken : {2u, 1u}) {
    fail = 5;
    put_text(IMAGE, "MidDrv1");
    for (uint32_t i = 0; i < 16; ++i) mem_write32(snd::SOUND_DRIVER_SLOTS + 4 * i, 0);
    mem_write32(snd::SOUND_DRIVER_SLOTS, 0x00601111u);
    mem_write32(snd::SOUND_DRIVER_SLOTS + 4 * taken, 0x00601111u);
    EXPECT_EQ(call(snd::PUBLIC_LOAD_DRIVER, {IMAGE, 200}), 0u) << taken;
    for (uint32_t i = 0; i < 16; ++i)
      EXPECT_EQ(mem_read32(snd::SOUND_DRIVER_SLOTS + 4 * i), i == 0 || i == taken ? 0x00601111u : 0u) << taken << " " << i;
  }
  // Only the whole seven-character magic names a driver.
  fail = 0;
  put_text(0x00523B48u, "DIGDRV1");
  put_text(0x00523B50u, "MIDDRV1");
  for (const char* magic : {"digdrv2", "middrv2"}) {
    put_text(IMAGE, magic);
    for (uint32_t i = 0; i < 16; ++i) mem_write32(snd::SOUND_DRIVER_SLOTS + 4 * i, 0);
    EXPECT_EQ(call(snd::PUBLIC_LOAD_DRIVER, {IMAGE, 200}), 0u) << magic;
    EXPECT_EQ(allocs, 0) << magic;
    EXPECT_EQ(dos, 0) << magic;
  }
}

// ---- Driver service and the environment's I/O parameters, through DPMI 0300h ---------
class SoundDriverServiceTest : public SoundConfigTest {
 protected:
  static constexpr uint32_t SD = snd_test::SOUND_DRIVER, HEADER = 0x00620000u;
  void SetUp() override {
    SoundConfigTest::SetUp();
    set_interrupt_handler([this](uint32_t vector, uint32_t) {
      ASSERT_EQ(vector, 0x31u);
      ASSERT_EQ(g_cpu.regs[EAX] & 0xFFFF, 0x0300u);
      const uint32_t rm = linear(SEG_ES, g_cpu.regs[EDI]);
      functions.push_back(mem_read16(rm + 0x1C));
      inputs_seen.push_back(mem_read16(rm + 0x18) | mem_read16(rm + 0x14) | mem_read16(rm + 0x04) | mem_read16(rm + 0x00));
      busy_seen.push_back(mem_read32(snd::SOUND_SERVICE_BUSY));
      if_seen.push_back(g_cpu.if_flag);
      if (mem_read16(rm + 0x1C) == 0x303)
        for (uint32_t k = 0; k < 24; ++k) mem_write8(HEADER + 22 + k, static_cast<uint8_t>(0x40 + k));
      mem_write16(rm + 0x1C, answer);
    });
    mem_write32(SD + 8, HEADER);
    mem_write32(SD + 12, HEADER);
    mem_write16(HEADER + 50, 3);
  }
  uint16_t answer = 0;
  std::vector<uint32_t> functions, busy_seen, if_seen;
  std::vector<uint32_t> inputs_seen;  // CX, DX, SI and DI of each call ORed together
};

// The driver call runs with interrupts disabled; the flags saved at
// 0055AA48h bring IF back afterwards.
TEST_F(SoundDriverServiceTest, ServeCallsFunction302OnceAtATime) {
  mem_write32(snd::SOUND_SERVICE_BUSY, 1);
  call(snd::SND_SERVE_DRIVER, {SD});
  EXPECT_TRUE(functions.empty());
  mem_write32(snd::SOUND_SERVICE_BUSY, 0);
  mem_write32(snd::SOUND_SERVICE_FLAGS, 0);
  g_cpu.if_flag = 1;
  call(snd::SND_SERVE_DRIVER, {SD});
  EXPECT_EQ(functions, (std::vector<uint32_t>{0x302}));
  EXPECT_EQ(busy_seen, (std::vector<uint32_t>{1}));
  EXPECT_EQ(if_seen, (std::vector<uint32_t>{0}));
  EXPECT_EQ(g_cpu.if_flag, 1u);
  EXPECT_EQ(mem_read32(snd::SOUND_SERVICE_FLAGS) & 0x202u, 0x202u);
  EXPECT_EQ(mem_read32(snd::SOUND_SERVICE_BUSY), 0u);
}

// The service calls the driver through the traced public entry, which need
// not keep EBX; the service keeps it all the same.
TEST_F(SoundDriverServiceTest, ServeKeepsEbxOverThePublicDriverCall) {
  std::vector<std::vector<uint32_t>> driver_calls;
  harness_stub(snd::PUBLIC_CALL_DRIVER,
               [&] { driver_calls.push_back({argument(0), argument(1), argument(2), argument(3)}); });
  harness_set_reg(EBX, 0xB0B0B0B0u);
  call(snd::SND_SERVE_DRIVER, {SD});
  EXPECT_EQ(driver_calls, (std::vector<std::vector<uint32_t>>{{SD, 0x302, 0, 0}}));
  EXPECT_EQ(harness_reg(EBX), 0xB0B0B0B0u);
  EXPECT_EQ(mem_read32(snd::SOUND_SERVICE_BUSY), 0u);
}

TEST_F(SoundDriverServiceTest, EnvironmentParametersThroughFunction303) {
  put_text(0x000620FFu, "BLASTER");
  mem_write8(0x00062107u, 'X');  // the name ends at its zero, whatever follows
  put_text(TEXTS + 0x40, "BLASTER=A220 I5 D1");
  mem_write32(TEXTS, TEXTS + 0x40);
  mem_write32(TEXTS + 4, 0);
  mem_write32(ENV_ARRAY, TEXTS);
  // No variable named: 0 without a driver call, whatever linear 0 holds.
  mem_write32(HEADER + 18, 0);
  put_text(0, "BLASTER");
  EXPECT_EQ(call(snd::PUBLIC_GET_ENVIRONMENT_IO_PARAMS, {SD}), 0u);
  EXPECT_TRUE(functions.empty());
  // The name by its far pointer.
  mem_write32(HEADER + 18, 0x5A0180EFu);  // 5A01h:80EFh, an odd segment and an offset above 7FFFh
  mem_write8(snd::ENV_IO_PARAMS + 24, 0x77);  // behind the 24 bytes
  for (uint32_t a = 0; a < 16; a += 4) mem_write32(a, 0x5A5A5A5Au);  // 303h has no records
  mem_write8(HEADER + 58 + 127, 0x77);
  mem_write8(HEADER + 58 + 128, 0x77);  // the first byte behind the 128-byte buffer
  EXPECT_EQ(call(snd::PUBLIC_GET_ENVIRONMENT_IO_PARAMS, {SD}), snd::ENV_IO_PARAMS);
  EXPECT_EQ(text_at(HEADER + 58), "A220 I5 D1");
  EXPECT_EQ(mem_read8(HEADER + 58 + 127), 0);  // the buffer's rest filled with zeros
  EXPECT_EQ(mem_read8(HEADER + 58 + 128), 0x77);
  for (uint32_t k = 0; k < 24; ++k) EXPECT_EQ(mem_read8(snd::ENV_IO_PARAMS + k), 0x40 + k);
  EXPECT_EQ(mem_read8(snd::ENV_IO_PARAMS + 24), 0x77);
  EXPECT_EQ(inputs_seen, std::vector<uint32_t>{0});
  for (uint32_t a = 0; a < 16; a += 4) EXPECT_EQ(mem_read32(a), 0x5A5A5A5Au) << a;
  answer = 0xFFFF;  // the driver cannot use the text
  EXPECT_EQ(call(snd::PUBLIC_GET_ENVIRONMENT_IO_PARAMS, {SD}), 0u);
  EXPECT_EQ(functions, (std::vector<uint32_t>{0x303, 0x303}));
  mem_write32(TEXTS, 0);  // the variable is absent
  EXPECT_EQ(call(snd::PUBLIC_GET_ENVIRONMENT_IO_PARAMS, {SD}), 0u);
  EXPECT_EQ(functions.size(), 2u);
}

// The installation from the configuration file begins in unit 32 and ends in
// unit 33: depth, call line, result line and the core's result across the seam.
TEST_F(SoundConfigTest, InstallFromIniAcrossTheSeam) {
  harness_stub(0x00435477u, [this] {  // rtl_vfprintf (rtl_fprintf is in unit 33)
    const uint32_t args = mem_read32(g_cpu.regs[EBX]);
    lines.push_back({g_cpu.regs[EDX], mem_read32(args)});
    g_cpu.regs[EAX] = 0x77;
  });
  harness_stub(snd::CORE_INSTALL_DRIVER_FROM_INI, [] { g_cpu.regs[EAX] = 0x00600000u; });
  mem_write32(TRACE_FILE, 0x00600100u);
  mem_write32(TRACE_ENABLED, 1);
  mem_write32(TRACE_DEPTH, 0);
  EXPECT_EQ(call(snd::PUBLIC_INSTALL_DRIVER_FROM_INI, {}), 0x00600000u);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], (Line{PREFIX, 1}));
  EXPECT_EQ(lines[1][0], 0x00523028u);
  EXPECT_EQ(lines[15][0], TRACE_FILLER_TEXT);
  EXPECT_EQ(lines[16], (Line{snd::TRACE_RESULT_B, 0x00600000u}));
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
  // Untraced: the core's EAX only, depth back.
  lines.clear();
  mem_write32(TRACE_ENABLED, 0);
  EXPECT_EQ(call(snd::PUBLIC_INSTALL_DRIVER_FROM_INI, {}), 0x00600000u);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(mem_read32(TRACE_DEPTH), 0u);
}

// snd_install_driver (unit 33): the driver file name and the I/O parameters
// reach the core in their order, one depth deeper; the call line carries both,
// the result line and EAX the core's result; the depth comes back.
TEST_F(SoundConfigTest, InstallDriverHandsBothArgumentsToItsCore) {
  constexpr uint32_t NAME = 0x00612400u, PARAMS = 0x00612500u, TRACE_STREAM = 0x00600100u;
  harness_stub(0x00435477u, [this, TRACE_STREAM] {  // rtl_vfprintf (rtl_fprintf is in unit 33)
    EXPECT_EQ(g_cpu.regs[EAX], TRACE_STREAM);
    const uint32_t format = g_cpu.regs[EDX], args = mem_read32(g_cpu.regs[EBX]);
    const int count = format == 0x0052303Fu ? 2 : format == snd::TRACE_RESULT_B ? 1 : 0;
    Line line = {format};
    for (int i = 0; i < count; ++i) line.push_back(mem_read32(args + 4 * i));
    lines.push_back(line);
    g_cpu.regs[EAX] = 0x77;
  });
  struct Core {
    uint32_t name, params, depth;
    bool operator==(const Core&) const = default;
  };
  std::vector<Core> cores;
  uint32_t result = 0;
  harness_stub(snd::CORE_INSTALL_DRIVER, [&] {
    cores.push_back({argument(0), argument(1), mem_read32(TRACE_DEPTH)});
    g_cpu.regs[EAX] = result;
  });
  struct Case {
    uint32_t enabled, depth, params, result;
  } const cases[] = {{1, 0, PARAMS, 0x00600200u}, {1, 0, 0, 0}, {0, 2, PARAMS, 0x00600300u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enabled * 16 + c.depth);
    lines.clear();
    cores.clear();
    result = c.result;
    mem_write32(TRACE_FILE, TRACE_STREAM);
    mem_write32(TRACE_ENABLED, c.enabled);
    mem_write32(TRACE_DEPTH, c.depth);
    harness_set_reg(EBP, 0x0BEB0BEBu);
    EXPECT_EQ(call(snd::PUBLIC_INSTALL_DRIVER, {NAME, c.params}), c.result);
    EXPECT_EQ(harness_reg(EBP), 0x0BEB0BEBu);
    EXPECT_EQ(cores, (std::vector<Core>{{NAME, c.params, c.depth + 1}}));
    EXPECT_EQ(mem_read32(TRACE_DEPTH), c.depth);
    std::vector<Line> want;
    if (c.enabled) {
      want = {{PREFIX, 1}, {0x0052303Fu, NAME, c.params}};
      for (int i = 0; i < 14; ++i) want.push_back({TRACE_FILLER_TEXT});
      want.push_back({snd::TRACE_RESULT_B, c.result});
    }
    EXPECT_EQ(lines, want);
  }
}

// ---- Entry check --------------------------------------------------------------------
TEST(SoundDriverConfigEntries, EveryListedAddressIsACaseOnce) {
  struct Unit {
    std::string unit, path;
    std::set<std::string> parts;
    uint32_t from, to;
  };
  const std::vector<Unit> units = {
      {"32", "translated/startup/unit_32_427db0.cpp", {"5.111"}, 0x00428DF4u, 0x004290A7u},
      {"33", "translated/startup/unit_33_4290a7.cpp", {"5.111"}, 0x004290A7u, 0x0042AEF7u},
      {"35", "translated/startup/unit_35_42dd38.cpp", {"5.106", "5.141"}, 0, 0xFFFFFFFFu},
      {"37", "translated/startup/unit_37_42fbc0.cpp", {"5.140"}, 0, 0xFFFFFFFFu}};
  size_t count = 0;
  for (const Unit& u : units) {
    std::map<uint32_t, int> cases;
    for (uint32_t a : case_labels(unit_source(u.path))) ++cases[a];
    std::vector<uint32_t> wanted;
    for (uint32_t a : listed_entries(u.unit, u.parts))
      if (a >= u.from && a < u.to) wanted.push_back(a);
    count += wanted.size();
    if (u.unit == "33") wanted.push_back(0x004290A7u);
    if (u.unit == "37")
      for (uint32_t a : {0x00430480u, 0x00430540u, 0x00430610u, 0x00430690u}) wanted.push_back(a);
    for (uint32_t a : wanted) EXPECT_EQ(cases[a], 1) << "unit " << u.unit << " " << std::hex << a;
  }
  EXPECT_EQ(count, 37u);
}

}  // namespace
}  // namespace sound_test
