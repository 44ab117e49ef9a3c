// File samples in units 37 and 38: WAVE images written by Python's wave
// module and by sox (tests/data/sound), hand-built variants, and voice files
// from sox and built by hand (markers, repeats, extended blocks), through
// snd_allocate_file_sample's core and the voice end callback. The sample
// routines of the public entries are recording stand-ins.
#include "support/test_env.h"
#include "tests/translated/sound_output_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace snd_test {
namespace {

constexpr uint32_t S = SAMPLES;  // the handle snd_allocate_sample gives

std::vector<uint8_t> data_file(const std::string& name) {
  std::ifstream f(std::string(VX9_TEST_DATA_DIR) + "/sound/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

class SoundFileSampleTest : public SoundOutputTest {
 protected:
  void SetUp() override {
    SoundOutputTest::SetUp();
    const std::string texts = std::string("fmt \0data\0Creative\0WAVE\0", 25);
    for (size_t k = 0; k < texts.size(); ++k) mem_write8(0x00523D08u + static_cast<uint32_t>(k), texts[k]);
    for (uint32_t k = 0; k < 38; ++k) mem_write8(0x00523D20u + k, static_cast<uint8_t>('a' + k % 26));
    for (uint32_t k = 0; k < 31; ++k) mem_write8(0x00523D46u + k, static_cast<uint8_t>('A' + k % 26));
    // The interpreter's block table (data of the code object).
    const uint32_t table[10] = {0x00430B6Au, 0x00430B77u, 0x00430D90u, 0x00430D90u, 0x00430BE3u,
                                0x00430D90u, 0x00430C14u, 0x00430C2Bu, 0x00430C55u, 0x00430CDFu};
    for (uint32_t k = 0; k < 10; ++k) mem_write32(0x00430B14u + 4 * k, table[k]);
    record(LOCK_LINEAR_RANGE, "lock", 2);
    record(ALLOCATE_SAMPLE, "allocate", 1, S);
    record(INIT_SAMPLE, "init", 1);
    harness_stub(SET_END_CALLBACK, [this] {
      calls.push_back({"end callback", {stack_arg(0), stack_arg(1)}});
      mem_write32(stack_arg(0) + 2128, stack_arg(1));
    });
    record(SET_ADDRESS, "address", 3);
    record(SET_TYPE, "type", 3);
    record(SET_RATE, "rate", 2);
    record(START_SAMPLE, "start", 1);
    record(RELEASE_SAMPLE, "release", 1);
    mem_write32(S + 2164, 0x12345678u);
    mem_write32(S + 2172, 0xDEAD0000u);
  }
  // The stack below holds what an earlier call left there: `left` everywhere.
  void stale_stack(uint32_t left) {
    for (uint32_t k = 4; k <= 256; k += 4) mem_write32(linear(SEG_SS, g_cpu.regs[ESP] - k), left);
  }
  uint32_t allocate(const std::vector<uint8_t>& image, uint32_t marker = 0xFFFFFFFFu, uint32_t left = 2) {
    harness_plant_bytes(IMAGE, image);
    stale_stack(left);
    call(ALLOCATE_FILE_SAMPLE, {DRIVER, IMAGE, marker});
    return g_cpu.regs[EAX];
  }
  // The calls that set a sample up, without allocation and callbacks.
  std::vector<Call> setup_calls() const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.name == "address" || c.name == "type" || c.name == "rate" || c.name == "start" ||
          c.name == "release")
        out.push_back(c);
    return out;
  }
  void end_of_block() {
    calls.clear();
    call(mem_read32(S + 2128), {S});
  }
};

uint32_t find(const std::vector<uint8_t>& v, const char* id) {
  for (size_t k = 12; k + 4 <= v.size(); ++k)
    if (std::equal(id, id + 4, v.begin() + static_cast<std::ptrdiff_t>(k))) return static_cast<uint32_t>(k);
  return 0;
}

TEST_F(SoundFileSampleTest, WaveImagesGiveFormatRateAndData) {
  struct Row {
    const char* file;
    int format, flags;  // -1: the type is left alone
    uint32_t rate;
  };
  const Row rows[] = {{"py_u8_mono.wav", 0, 0, 11025},   {"py_s16_stereo.wav", 3, 1, 22050},
                      {"py_s24_mono.wav", -1, 0, 8000},  {"sox_u8_stereo.wav", 2, 0, 11025},
                      {"sox_s16_mono.wav", 1, 1, 22050}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    const std::vector<uint8_t> image = data_file(r.file);
    ASSERT_GT(image.size(), 44u);
    calls.clear();
    mem_write32(S + 2188, 0xFFFFFFFFu);  // the record's last file has ended
    EXPECT_EQ(allocate(image), S);
    EXPECT_EQ(named("init"), (std::vector<Call>{{"init", {S}}}));  // the sample starts from its defaults
    const uint32_t data = find(image, "data");
    std::vector<Call> want;
    if (r.format >= 0) want.push_back({"type", {S, static_cast<uint32_t>(r.format), static_cast<uint32_t>(r.flags)}});
    want.push_back({"rate", {S, r.rate}});
    want.push_back({"address", {S, IMAGE + data + 8, mem_read32(IMAGE + data + 4)}});
    EXPECT_EQ(setup_calls(), want);
    EXPECT_EQ(named("end callback"), (std::vector<Call>{{"end callback", {S, FILE_SAMPLE_END}}}));
    EXPECT_EQ(mem_read32(S + 2188), 1u);
    EXPECT_EQ(mem_read32(S + 2164), 0u);
    // The end of a WAVE sample releases the handle once.
    end_of_block();
    EXPECT_EQ(calls, (std::vector<Call>{{"release", {S}}}));
    EXPECT_EQ(mem_read32(S + 2188), 0xFFFFFFFFu);
  }
  // Channels and bits are words and the rate a dword, each read whole: 258
  // channels or 272 bits make no known type, and 96000 Hz passes as it is.
  for (const auto& [channels, bits] :
       {std::pair<uint16_t, uint16_t>{0x0102, 8}, {1, 0x0110}, {2, 24}, {4, 16}}) {
    SCOPED_TRACE(channels);
    std::vector<uint8_t> image = data_file("py_u8_mono.wav");
    const uint32_t fmt = find(image, "fmt ");
    image[fmt + 10] = static_cast<uint8_t>(channels), image[fmt + 11] = static_cast<uint8_t>(channels >> 8);
    image[fmt + 22] = static_cast<uint8_t>(bits), image[fmt + 23] = static_cast<uint8_t>(bits >> 8);
    for (uint32_t k = 0; k < 4; ++k) image[fmt + 12 + k] = static_cast<uint8_t>(96000u >> (8 * k));
    calls.clear();
    EXPECT_EQ(allocate(image), S);
    const uint32_t data = find(image, "data");
    EXPECT_EQ(setup_calls(), (std::vector<Call>{{"rate", {S, 96000}},
                                                 {"address", {S, IMAGE + data + 8, mem_read32(IMAGE + data + 4)}}}));
  }
  // A file-end callback set on the handle runs with it before the release; a
  // handle whose file has ended already is not released again.
  constexpr uint32_t FILE_END_CALLBACK = 0x00700030u;
  record(FILE_END_CALLBACK, "file end", 1, 0, StubContract{stub_regs({EBX, EBP, ESI, EDI}), 0, 0});
  EXPECT_EQ(allocate(data_file("py_u8_mono.wav")), S);
  mem_write32(S + 2164, FILE_END_CALLBACK);
  end_of_block();
  EXPECT_EQ(calls, (std::vector<Call>{{"file end", {S}}, {"release", {S}}}));
  EXPECT_EQ(mem_read32(S + 2188), 0xFFFFFFFFu);
  end_of_block();
  EXPECT_EQ(calls, (std::vector<Call>{{"file end", {S}}}));
  EXPECT_EQ(mem_read32(S + 2188), 0xFFFFFFFFu);
  // An empty data chunk whose head ends right at the RIFF length is found.
  std::vector<uint8_t> empty = data_file("py_u8_mono.wav");
  empty.resize(44);
  empty[4] = 36, empty[5] = empty[6] = empty[7] = 0;
  empty[40] = empty[41] = empty[42] = empty[43] = 0;
  calls.clear();
  EXPECT_EQ(allocate(empty), S);
  EXPECT_EQ(setup_calls(),
            (std::vector<Call>{{"type", {S, 0, 0}}, {"rate", {S, 11025}}, {"address", {S, IMAGE + 44, 0}}}));
  // The handle comes back as snd_allocate_sample gave it, here the second
  // record (an address whose low byte is not 0).
  record(ALLOCATE_SAMPLE, "allocate", 1, S + SAMPLE_SIZE);
  calls.clear();
  EXPECT_EQ(allocate(data_file("py_u8_mono.wav")), S + SAMPLE_SIZE);
}

TEST_F(SoundFileSampleTest, AnOddChunkFirstAndLetterCase) {
  const std::vector<uint8_t> plain = data_file("py_u8_mono.wav");
  std::vector<uint8_t> image(plain.begin(), plain.begin() + 12);
  image[8] = 'w';  // the form type in lower case
  // 65537 bytes of junk (longer than 64 KB, odd: a pad byte follows).
  std::vector<uint8_t> junk = {'J', 'U', 'N', 'K', 0x01, 0x00, 0x01, 0x00};
  junk.resize(8 + 65537 + 1, 0x5A);
  image.insert(image.end(), junk.begin(), junk.end());
  image.insert(image.end(), plain.begin() + 12, plain.end());
  // The data chunk grows past 64 KB too.
  const uint32_t data = 12 + 8 + 65538 + 24;
  image.resize(image.size() + 65536, 0x80);
  for (uint32_t k = 0; k < 4; ++k) image[data + 4 + k] = static_cast<uint8_t>((40u + 65536u) >> (8 * k));
  const uint32_t riff = static_cast<uint32_t>(image.size() - 8);
  for (uint32_t k = 0; k < 4; ++k) image[4 + k] = static_cast<uint8_t>(riff >> (8 * k));
  EXPECT_EQ(allocate(image), S);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"type", {S, 0, 0}},
                                               {"rate", {S, 11025}},
                                               {"address", {S, IMAGE + data + 8, 40 + 65536}}}));
  // A chunk of an even length that is not a multiple of 4 (no pad byte)
  // before the format chunk.
  {
    std::vector<uint8_t> six(plain.begin(), plain.begin() + 12);
    const std::vector<uint8_t> cue = {'c', 'u', 'e', ' ', 6, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    six.insert(six.end(), cue.begin(), cue.end());
    six.insert(six.end(), plain.begin() + 12, plain.end());
    const uint32_t six_riff = static_cast<uint32_t>(six.size() - 8);
    for (uint32_t k = 0; k < 4; ++k) six[4 + k] = static_cast<uint8_t>(six_riff >> (8 * k));
    const uint32_t six_data = find(six, "data");
    calls.clear();
    EXPECT_EQ(allocate(six), S);
    EXPECT_EQ(setup_calls(), (std::vector<Call>{{"type", {S, 0, 0}},
                                                 {"rate", {S, 11025}},
                                                 {"address", {S, IMAGE + six_data + 8, mem_read32(IMAGE + six_data + 4)}}}));
  }
  // The identifiers looked for match in any case too.
  const std::string upper("FMT \0DaTa", 9);
  for (size_t k = 0; k < upper.size(); ++k) mem_write8(0x00523D08u + static_cast<uint32_t>(k), upper[k]);
  calls.clear();
  EXPECT_EQ(allocate(image), S);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"type", {S, 0, 0}},
                                               {"rate", {S, 11025}},
                                               {"address", {S, IMAGE + data + 8, 40 + 65536}}}));
  // Upper-case identifiers in the image match too (against a lower-case and
  // an upper-case text), and all four letters count: chunks that differ only
  // in the first or the last letter are passed over.
  const std::string texts("fmt \0DATA", 9);
  for (size_t k = 0; k < texts.size(); ++k) mem_write8(0x00523D08u + static_cast<uint32_t>(k), texts[k]);
  std::vector<uint8_t> named_image(plain.begin(), plain.begin() + 12);
  for (const char* decoy : {"Xmt ", "fmtX", "Xata", "datX"}) {
    named_image.insert(named_image.end(), decoy, decoy + 4);
    named_image.insert(named_image.end(), {16, 0, 0, 0});
    named_image.resize(named_image.size() + 16, 0);
  }
  const uint32_t fmt = static_cast<uint32_t>(named_image.size());
  named_image.insert(named_image.end(), plain.begin() + 12, plain.end());
  for (uint32_t k = 0; k < 4; ++k) named_image[fmt + k] = static_cast<uint8_t>("FMT "[k]);
  for (uint32_t k = 0; k < 4; ++k) named_image[fmt + 24 + k] = static_cast<uint8_t>("DATA"[k]);
  const uint32_t named_riff = static_cast<uint32_t>(named_image.size() - 8);
  for (uint32_t k = 0; k < 4; ++k) named_image[4 + k] = static_cast<uint8_t>(named_riff >> (8 * k));
  calls.clear();
  EXPECT_EQ(allocate(named_image), S);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"type", {S, 0, 0}},
                                               {"rate", {S, 11025}},
                                               {"address", {S, IMAGE + fmt + 32, mem_read32(IMAGE + fmt + 28)}}}));
}

TEST_F(SoundFileSampleTest, WavesWithoutADataChunkOrUnknownImagesGiveZero) {
  std::vector<uint8_t> image = data_file("py_u8_mono.wav");
  image.resize(36);  // the format chunk only
  image[4] = 28;
  image.resize(200, 0x55);  // bytes after the RIFF length are not walked
  image[36] = 'd', image[37] = 'a', image[38] = 't', image[39] = 'a';
  mem_write8(ERROR_TEXT + 38, 0xEE);  // the message is 38 bytes
  EXPECT_EQ(allocate(image), 0u);
  EXPECT_EQ(named("release"), (std::vector<Call>{{"release", {S}}}));
  for (uint32_t k = 0; k < 38; ++k) EXPECT_EQ(mem_read8(ERROR_TEXT + k), 'a' + k % 26);
  EXPECT_EQ(mem_read8(ERROR_TEXT + 38), 0xEE);
  calls.clear();
  for (uint32_t k = 0; k < 38; ++k) mem_write8(ERROR_TEXT + k, 0);
  EXPECT_EQ(allocate({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}), 0u);
  EXPECT_TRUE(named("allocate").empty());
  for (uint32_t k = 0; k < 38; ++k) EXPECT_EQ(mem_read8(ERROR_TEXT + k), 'a' + k % 26);
  EXPECT_EQ(mem_read8(ERROR_TEXT + 38), 0xEE);
  // The voice text counts in all 8 letters and the form type in all 4.
  std::vector<uint8_t> voice_like = {'C', 'r', 'e', 'a', 't', 'i', 'v', 'X'};
  voice_like.resize(32, 0);
  for (const std::vector<uint8_t>& other :
       {voice_like, std::vector<uint8_t>{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'X'}}) {
    calls.clear();
    EXPECT_EQ(allocate(other), 0u);
    EXPECT_TRUE(named("allocate").empty());
  }
  // A RIFF length that leaves no room for a chunk: the chunks behind it are
  // not walked, and the image is refused like one without a format chunk.
  calls.clear();
  image = data_file("py_u8_mono.wav");
  image[4] = 4, image[5] = image[6] = image[7] = 0;
  for (uint32_t k = 0; k < 38; ++k) mem_write8(ERROR_TEXT + k, 0);
  EXPECT_EQ(allocate(image), 0u);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
  for (uint32_t k = 0; k < 38; ++k) EXPECT_EQ(mem_read8(ERROR_TEXT + k), 'a' + k % 26);
  // A RIFF length that leaves 4 bytes after the format chunk (no room for a
  // chunk head), and a data chunk with no format chunk: refused alike.
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    calls.clear();
    image = data_file("py_u8_mono.wav");
    if (variant == 0) {
      image[4] = 32, image[5] = image[6] = image[7] = 0;
    } else {
      image[12] = 'f', image[13] = 'a', image[14] = 'c', image[15] = 't';
    }
    for (uint32_t k = 0; k < 38; ++k) mem_write8(ERROR_TEXT + k, 0);
    EXPECT_EQ(allocate(image), 0u);
    EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
    for (uint32_t k = 0; k < 38; ++k) EXPECT_EQ(mem_read8(ERROR_TEXT + k), 'a' + k % 26);
  }
  // The walks end at the RIFF length whatever the chunks say: a format chunk
  // whose head is cut by the RIFF end (after a whole data chunk), and a chunk
  // length reaching past the RIFF end, far enough to come round to a format
  // or a data chunk inside an earlier chunk, all refuse the image.
  {
    const std::vector<uint8_t> plain = data_file("py_u8_mono.wav");
    const std::vector<uint8_t> format(plain.begin() + 12, plain.begin() + 36);  // "fmt ", 16, fields
    auto chunk = [](std::vector<uint8_t>& to, const char* id, uint32_t length) {
      to.insert(to.end(), id, id + 4);
      for (uint32_t k = 0; k < 4; ++k) to.push_back(static_cast<uint8_t>(length >> (8 * k)));
    };
    auto riff = [](std::vector<uint8_t>& to, uint32_t length) {
      for (uint32_t k = 0; k < 4; ++k) to[4 + k] = static_cast<uint8_t>(length >> (8 * k));
    };
    std::vector<uint8_t> cut(plain.begin(), plain.begin() + 12);
    chunk(cut, "data", 4);
    cut.insert(cut.end(), {1, 2, 3, 4});
    cut.insert(cut.end(), format.begin(), format.end());  // at +24
    riff(cut, 20);  // the RIFF ends 4 bytes into the format chunk's head
    std::vector<uint8_t> hidden_format(plain.begin(), plain.begin() + 12);
    chunk(hidden_format, "JUNK", 24);
    hidden_format.insert(hidden_format.end(), format.begin(), format.end());  // at +20
    chunk(hidden_format, "data", 4);
    hidden_format.insert(hidden_format.end(), {1, 2, 3, 4});
    chunk(hidden_format, "BIG ", 0xFFFFFFD4u);  // at +56: 64 + length is 2^32 + 20
    riff(hidden_format, 56);
    std::vector<uint8_t> hidden_data(plain.begin(), plain.begin() + 12);
    hidden_data.insert(hidden_data.end(), format.begin(), format.end());
    chunk(hidden_data, "JUNK", 8);
    chunk(hidden_data, "data", 0);  // at +44
    chunk(hidden_data, "BIG ", 0xFFFFFFF0u);  // at +52: 60 + length is 2^32 + 44
    riff(hidden_data, 52);
    int variant = 0;
    for (const std::vector<uint8_t>& bad : {cut, hidden_format, hidden_data}) {
      SCOPED_TRACE(variant++);
      calls.clear();
      for (uint32_t k = 0; k < 38; ++k) mem_write8(ERROR_TEXT + k, 0);
      EXPECT_EQ(allocate(bad), 0u);
      EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
      for (uint32_t k = 0; k < 38; ++k) EXPECT_EQ(mem_read8(ERROR_TEXT + k), 'a' + k % 26);
    }
  }
}

TEST_F(SoundFileSampleTest, SoxVoiceFiles) {
  // 8-bit mono: one type 1 block at the time constant sox writes.
  EXPECT_EQ(allocate(data_file("sox_u8_mono.voc")), S);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + 0x1A + 6, 33}},
                                               {"rate", {S, 10989}},
                                               {"type", {S, 0, 0}}}));
  EXPECT_EQ(named("end callback"), (std::vector<Call>{{"end callback", {S, VOICE_END_CALLBACK}}}));
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
  EXPECT_EQ(mem_read32(S + 2188), 0xFFFFFFFFu);
  // 16-bit stereo: a type 9 block whose length is 8 bytes short.
  for (uint32_t k = 0; k < 0x10000; k += 4) mem_write32(IMAGE + k, 0);
  calls.clear();
  // This time no byte the stack held is 0.
  EXPECT_EQ(allocate(data_file("sox_s16_stereo.voc"), 0xFFFFFFFFu, 0xA5A5A5A5u), S);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + 0x1A + 16, 168}},
                                               {"rate", {S, 22050}},
                                               {"type", {S, 3, 1}}}));
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
  // A handle at 16 MiB is set up without being started all the same.
  constexpr uint32_t HIGH = 0x01000000u;
  record(ALLOCATE_SAMPLE, "allocate", 1, HIGH);
  calls.clear();
  EXPECT_EQ(allocate(data_file("sox_u8_mono.voc")), HIGH);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {HIGH, IMAGE + 0x1A + 6, 33}},
                                               {"rate", {HIGH, 10989}},
                                               {"type", {HIGH, 0, 0}}}));
  // An image at 16 MiB is walked where it lies.
  constexpr uint32_t HIGH_IMAGE = 0x01000010u;
  const std::vector<uint8_t> mono = data_file("sox_u8_mono.voc");
  harness_plant_bytes(HIGH_IMAGE, mono);
  calls.clear();
  call(ALLOCATE_FILE_SAMPLE, {DRIVER, HIGH_IMAGE, 0xFFFFFFFFu});
  EXPECT_EQ(g_cpu.regs[EAX], HIGH);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {HIGH, HIGH_IMAGE + 0x1A + 6, 33}},
                                               {"rate", {HIGH, 10989}},
                                               {"type", {HIGH, 0, 0}}}));
  // And so is a first block of type 9.
  for (uint32_t k = 0; k < 0x10000; k += 4) mem_write32(IMAGE + k, 0);
  calls.clear();
  EXPECT_EQ(allocate(data_file("sox_s16_stereo.voc")), HIGH);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {HIGH, IMAGE + 0x1A + 16, 168}},
                                               {"rate", {HIGH, 22050}},
                                               {"type", {HIGH, 3, 1}}}));
}

// A voice file built by hand.
struct Voice {
  std::vector<uint8_t> bytes;
  Voice() {
    const std::string head = "Creative Voice File\x1a";
    bytes.assign(head.begin(), head.end());
    bytes.insert(bytes.end(), {0x1A, 0x00, 0x0A, 0x01, 0x29, 0x11});
  }
  uint32_t at() const { return static_cast<uint32_t>(bytes.size()); }
  Voice& block(uint8_t type, const std::vector<uint8_t>& body) {
    bytes.push_back(type);
    const uint32_t n = static_cast<uint32_t>(body.size());
    bytes.insert(bytes.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16)});
    bytes.insert(bytes.end(), body.begin(), body.end());
    return *this;
  }
  Voice& data(uint8_t t, uint32_t n) {
    std::vector<uint8_t> body = {t, 0};
    body.resize(n + 2, 0x80);
    return block(1, body);
  }
  Voice& end() {
    bytes.push_back(0);
    return *this;
  }
};

TEST_F(SoundFileSampleTest, MarkersSelectTheBlocksBetweenThem) {
  Voice v;
  const uint32_t a = v.at();
  v.data(0x9C, 4);
  v.block(9, {0x22, 0x56, 0, 0, 16, 1, 4, 0, 0, 0, 0, 0, 1, 2, 3, 4});  // before marker 3: skipped
  v.block(8, {0x00, 0xD4, 0, 1}).data(0x10, 8);                          // so are these
  v.block(4, {3, 1});  // marker 259
  const uint32_t b = v.at();
  v.data(0x9C, 5).block(4, {4, 0}).data(0x9C, 6).block(2, {1, 2}).block(0x0C, {9}).end();
  (void)a;
  mem_write32(S + 2184, 1);  // the record's last file played all its blocks
  EXPECT_EQ(allocate(v.bytes, 259), S);
  EXPECT_EQ(mem_read32(S + 2184), 1u);  // marker 259 reached: its blocks play
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + b + 6, 5}},
                                               {"rate", {S, 10000}},
                                               {"type", {S, 0, 0}}}));
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
  // The file has ended (state -1): another end releases nothing.
  end_of_block();
  EXPECT_TRUE(setup_calls().empty());
  EXPECT_EQ(mem_read32(S + 2188), 0xFFFFFFFFu);
  // The whole file (marker -1) passes over its marker blocks.
  Voice w;
  w.block(4, {1, 0}).block(0x0A, {5, 6});  // type 10, the first above 9: skipped too
  const uint32_t d = w.at();
  w.data(0x9B, 4).end();  // 1000000 / 101, rounded down
  calls.clear();
  EXPECT_EQ(allocate(w.bytes), S);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + d + 6, 4}},
                                               {"rate", {S, 9900}},
                                               {"type", {S, 0, 0}}}));
}

// Block lengths are 24-bit: the data blocks here are longer than 255 bytes,
// the first longer than 64 KB.
TEST_F(SoundFileSampleTest, RepeatsAndExtendedBlocks) {
  Voice v;
  v.block(7, {});  // a repeat end without a repeat start: skipped
  v.block(6, {2, 0});
  const uint32_t a = v.at();
  v.data(0x9C, 70000).block(7, {});
  const uint32_t e = v.at();
  v.block(8, {0x00, 0xE0, 0, 1});  // T = E000h, stereo
  v.data(0x10, 260);
  std::vector<uint8_t> nine = {0x22, 0x56, 0, 0, 16, 1, 4, 0, 0, 0, 0, 0};
  nine.resize(12 + 270, 7);
  v.block(9, nine);
  v.end();
  EXPECT_EQ(allocate(v.bytes), S);
  const std::vector<Call> a_block = {{"address", {S, IMAGE + a + 6, 70000}}, {"rate", {S, 10000}}, {"type", {S, 0, 0}}};
  EXPECT_EQ(setup_calls(), a_block);
  std::vector<Call> started = a_block;
  started.push_back({"start", {S}});
  for (int repeat = 0; repeat < 2; ++repeat) {
    end_of_block();
    EXPECT_EQ(setup_calls(), started) << repeat;
  }
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"type", {S, 2, 0}},
                                               {"rate", {S, 15625}},  // 128000000 / 8192
                                               {"address", {S, IMAGE + e + 8 + 6, 260}},
                                               {"start", {S}}}));
  end_of_block();
  const uint32_t at_nine = e + 8 + 4 + 262;
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + at_nine + 16, 270}},
                                               {"rate", {S, 22050}},
                                               {"type", {S, 1, 1}},
                                               {"start", {S}}}));
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
  // A second repeat, after the first has run out, counts afresh.
  Voice w;
  w.block(6, {1, 0});
  const uint32_t p = w.at();
  w.data(0x9C, 4).block(7, {}).block(6, {1, 0});
  const uint32_t q = w.at();
  w.data(0x9C, 6).block(7, {}).end();
  EXPECT_EQ(allocate(w.bytes), S);
  const std::vector<Call> p_block = {
      {"address", {S, IMAGE + p + 6, 4}}, {"rate", {S, 10000}}, {"type", {S, 0, 0}}, {"start", {S}}};
  const std::vector<Call> q_block = {
      {"address", {S, IMAGE + q + 6, 6}}, {"rate", {S, 10000}}, {"type", {S, 0, 0}}, {"start", {S}}};
  for (const std::vector<Call>& expected : {p_block, q_block, q_block}) {
    end_of_block();
    EXPECT_EQ(setup_calls(), expected);
  }
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
}

// The header's block offset is a word (here 011Ah: 256 bytes of further
// header), the time constant a byte with the packing byte after it unread, and a
// type 9 block's rate a dword, passed whole.
TEST_F(SoundFileSampleTest, WordOffsetPackingByteUnreadAndATypeNineRatePastAWord) {
  Voice v;
  v.bytes[21] = 0x01;
  v.bytes.resize(v.bytes.size() + 256, 0x01);
  const uint32_t a = v.at();
  ASSERT_EQ(a, 0x011Au);
  v.block(1, {0x9C, 0x01, 0x80, 0x80, 0x80, 0x80});  // packing byte 1
  const uint32_t nine = v.at();
  v.block(9, {0x00, 0x77, 0x01, 0x00, 8, 1, 0, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80});  // 96000 Hz, 8-bit mono
  const uint32_t adpcm = v.at();
  v.block(9, {0x40, 0x1F, 0, 0, 4, 2, 0x00, 0x02, 0, 0, 0, 0, 0x11, 0x22});  // codec 0200h: no type of its own
  const uint32_t stereo = v.at();
  v.block(9, {0x11, 0x2B, 0, 0, 8, 2, 0, 0, 0, 0, 0, 0, 0x80, 0x80});  // 11025 Hz, 8-bit stereo
  const uint32_t four = v.at();
  v.block(9, {0x11, 0x2B, 0, 0, 8, 4, 0, 0, 0, 0, 0, 0, 0x80, 0x80});  // four channels: no type
  const uint32_t four16 = v.at();
  v.block(9, {0x11, 0x2B, 0, 0, 16, 4, 4, 0, 0, 0, 0, 0, 0x80, 0x80});  // four 16-bit channels: no type
  v.end();
  EXPECT_EQ(allocate(v.bytes), S);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + a + 6, 4}},
                                               {"rate", {S, 10000}},
                                               {"type", {S, 0, 0}}}));
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + nine + 16, 3}},
                                               {"rate", {S, 96000}},
                                               {"type", {S, 0, 0}},
                                               {"start", {S}}}));
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + adpcm + 16, 2}},
                                               {"rate", {S, 8000}},
                                               {"start", {S}}}));
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + stereo + 16, 2}},
                                               {"rate", {S, 11025}},
                                               {"type", {S, 2, 0}},
                                               {"start", {S}}}));
  for (const uint32_t at : {four, four16}) {
    end_of_block();
    EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + at + 16, 2}},
                                                 {"rate", {S, 11025}},
                                                 {"start", {S}}}));
  }
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
}

// An endless repeat (count FFFFh) around a mono extended block: the data of
// the type 1 block after it at 256000000 / (65536 - T), again and again.
TEST_F(SoundFileSampleTest, EndlessRepeatOfAMonoExtendedBlock) {
  Voice v;
  v.block(6, {0xFF, 0xFF});
  const uint32_t e = v.at();
  v.block(8, {0x00, 0xE0, 0, 0});  // T = E000h, mono
  v.data(0x10, 8);
  v.block(7, {});
  v.end();
  EXPECT_EQ(allocate(v.bytes), S);
  const std::vector<Call> mono = {{"type", {S, 0, 0}},
                                  {"rate", {S, 31250}},  // 256000000 / 8192
                                  {"address", {S, IMAGE + e + 8 + 6, 8}}};
  EXPECT_EQ(setup_calls(), mono);
  std::vector<Call> started = mono;
  started.push_back({"start", {S}});
  for (int round = 0; round < 4; ++round) {
    end_of_block();
    EXPECT_EQ(setup_calls(), started) << round;
    EXPECT_EQ(mem_read32(S + 2176), 0xFFFFu);
  }
}

// Repeats around blocks that play nothing: the largest finite count (FFFEh,
// its blocks 65535 times) still reaches the data after it, also twice in one
// walk; an endless repeat, or a repeat end after its count has run out, would
// never reach any and ends the file. The stack starts with FFFEh everywhere.
TEST_F(SoundFileSampleTest, LongAndEndlessRepeatsAroundBlocksNotPlayed) {
  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> repeats;  // each: count, then a marker and a repeat end
    bool second_end;                             // one more repeat end after the last
    bool plays;
  };
  const Case cases[] = {
      {"count FFFEh", {{0xFE, 0xFF}}, false, true},
      {"two of them", {{0xFE, 0xFF}, {0xFE, 0xFF}}, false, true},
      {"endless", {{0xFF, 0xFF}}, false, false},
      {"run out", {{0x00, 0x00}}, true, false},
  };
  for (const Case& c : cases) {
    Voice v;
    for (const std::vector<uint8_t>& count : c.repeats) v.block(6, count).block(4, {1, 0}).block(7, {});
    if (c.second_end) v.block(4, {1, 0}).block(7, {});
    const uint32_t d = v.at();
    v.data(0x9C, 4).end();
    calls.clear();
    if (c.plays) {
      EXPECT_EQ(allocate(v.bytes, 0xFFFFFFFFu, 0xFFFEu), S) << c.what;
      EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + d + 6, 4}},
                                                   {"rate", {S, 10000}},
                                                   {"type", {S, 0, 0}}}))
          << c.what;
    } else {
      EXPECT_EQ(allocate(v.bytes, 0xFFFFFFFFu, 0xFFFEu), 0u) << c.what;
      EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}})) << c.what;
    }
  }
  // A repeat met in an earlier call, whose blocks are no longer played (a
  // marker after its data selects another): the next call runs its count
  // out, 65534 jumps back, then plays the data after it. What the stack held
  // before does not count.
  Voice w;
  w.block(4, {3, 0}).block(6, {0xFE, 0xFF});
  const uint32_t a = w.at();
  w.data(0x9C, 4).block(4, {4, 0}).block(7, {}).block(4, {3, 0});
  const uint32_t b = w.at();
  w.data(0x9C, 5).end();
  EXPECT_EQ(allocate(w.bytes, 3, 0xFFFFFFFFu), S);
  EXPECT_EQ(named("address"), (std::vector<Call>{{"address", {S, IMAGE + a + 6, 4}}}));
  stale_stack(0xFFFFFFFFu);
  end_of_block();
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"address", {S, IMAGE + b + 6, 5}},
                                               {"rate", {S, 10000}},
                                               {"type", {S, 0, 0}},
                                               {"start", {S}}}));
}

// The largest time constants: divisors 3 and 1.
TEST_F(SoundFileSampleTest, ExtendedBlocksAtTheLargestTimeConstants) {
  Voice v;
  v.block(8, {0xFD, 0xFF, 0, 1}).data(0x10, 4);  // stereo: 128000000 / 3
  v.block(8, {0xFF, 0xFF, 0, 0}).data(0x10, 4);  // mono: 256000000 / 1
  v.end();
  EXPECT_EQ(allocate(v.bytes), S);
  EXPECT_EQ(named("rate"), (std::vector<Call>{{"rate", {S, 42666666}}}));
  end_of_block();
  EXPECT_EQ(named("rate"), (std::vector<Call>{{"rate", {S, 256000000}}}));
}

TEST_F(SoundFileSampleTest, AVoiceFileWithNothingToPlayGivesZero) {
  Voice v;
  v.block(4, {1, 0}).end();
  mem_write8(ERROR_TEXT + 31, 0xEE);  // the message is 31 bytes
  EXPECT_EQ(allocate(v.bytes), 0u);
  EXPECT_EQ(mem_read8(ERROR_TEXT + 31), 0xEE);
  EXPECT_EQ(setup_calls(), (std::vector<Call>{{"release", {S}}}));
  for (uint32_t k = 0; k < 31; ++k) EXPECT_EQ(mem_read8(ERROR_TEXT + k), 'A' + k % 26);
  // The lock runs once, however many files follow; the unlock releases the same range.
  EXPECT_EQ(allocate(v.bytes), 0u);
  EXPECT_EQ(named("lock"), (std::vector<Call>{{"lock", {0x00430AA8u, 0x004310C2u}}}));
  record(UNLOCK_LINEAR_RANGE, "unlock", 2);
  call(UNLOCK_FILE_MODULE, {});
  call(UNLOCK_FILE_MODULE, {});
  EXPECT_EQ(named("unlock"), (std::vector<Call>{{"unlock", {0x00430AA8u, 0x004310C2u}}}));
  // No sample free: 0, and nothing is set up.
  record(ALLOCATE_SAMPLE, "allocate", 1, 0);
  calls.clear();
  EXPECT_EQ(allocate(data_file("py_u8_mono.wav")), 0u);
  EXPECT_TRUE(named("init").empty());
  EXPECT_TRUE(setup_calls().empty());
}

// The sample routines called with handle 0 change nothing and call nothing.
TEST_F(SoundFileSampleTest, HandleZeroChangesNothing) {
  std::vector<uint8_t> low(0x900, 0xA5);  // where a record at 0 would lie
  for (uint32_t k = 40; k < 44; ++k) low[k] = 0;  // its buffer 0 current
  low[4] = 4;                                       // and a playing status
  for (uint32_t k = 5; k < 8; ++k) low[k] = 0;
  harness_plant_bytes(0, low);
  calls.clear();
  // release, address, rate, loop count, start, stop, end, end callback
  for (const uint32_t routine : {0x00430480u, 0x00430550u, 0x004305C0u, 0x00430690u, 0x004306A0u, 0x00430720u,
                                 0x00430760u, 0x004307F0u})
    call(routine, {0, 0x00123456u, 0x10});
  for (uint32_t k = 0; k < 0x900; ++k) ASSERT_EQ(mem_read8(k), low[k]) << k;
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace snd_test
