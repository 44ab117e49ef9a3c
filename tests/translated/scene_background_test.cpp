// The scene set-ups and background processes of unit 3, run under the real
// scheduler with the object, chain and list routines stood in for: the
// processes each set-up starts, the object rows, the band that follows the
// vertical view, chains that wrap at x 320, the fly-by's two crossings, and
// the image cycles by class and by list.
#include "tests/translated/scene_fixture.h"

#include <algorithm>

namespace {

using namespace scene;

// The bytes of a guest block, to show that a routine left it alone.
std::vector<uint8_t> bytes_of(uint32_t address, uint32_t size) {
  std::vector<uint8_t> out;
  for (uint32_t k = 0; k < size; ++k) out.push_back(mem_read8(address + k));
  return out;
}

// The chain builders write only into the chains: not into the real-mode
// area (planted with a pattern, as vectors and DOS data fill it) nor into
// the 64 KB around the creator's object.
struct Untouched {
  std::vector<uint8_t> low, creators;
  Untouched() {
    for (uint32_t k = 0; k < 0x10000; ++k) mem_write8(k, static_cast<uint8_t>(0xA5 ^ k));
    low = bytes_of(0, 0x10000);
    creators = bytes_of(0x00600000u, 0x10000);
  }
  void check() const {
    EXPECT_TRUE(bytes_of(0, 0x10000) == low) << "the real-mode area";
    EXPECT_TRUE(bytes_of(0x00600000u, 0x10000) == creators) << "the creator's object block";
  }
};

constexpr uint32_t SCENE_SETUP_PROCESS_4276B4 = 0x00404789u;
constexpr uint32_t SCENE_SETUP_PARALLAX = 0x00404799u;
constexpr uint32_t FLY_BY_PROCESS = 0x00404870u;
constexpr uint32_t PARALLAX_BAND_PROCESS = 0x00404920u;
constexpr uint32_t WRAPPING_CHAINS_PROCESS = 0x0040494Au;
constexpr uint32_t SCENE_SETUP_DRIFTING_CHAINS = 0x004049FBu;
constexpr uint32_t DRIFTING_CHAINS_PROCESS = 0x00404A1Au;
constexpr uint32_t CLASS_IMAGE_CYCLE_PROCESS = 0x00404BB8u;
constexpr uint32_t SCENE_SETUP_IMAGE_CYCLE = 0x00404C9Bu;
constexpr uint32_t LIST_IMAGE_CYCLE_PROCESS = 0x00404CABu;
constexpr uint32_t OBJECT_PUT_IMAGE_RAW = 0x00404D13u;

constexpr uint32_t OPTION_8 = 0x005248ECu;
constexpr uint32_t SETTINGS_FLAGS = 0x00524938u;
constexpr uint32_t VIEW_BASE = 0x00524C98u;

class SceneBackgroundTest : public SceneTest {
 protected:
  // Start addresses of the active processes, and their ids.
  static std::vector<uint32_t> started() {
    std::vector<uint32_t> out;
    for (uint32_t p : active()) {
      EXPECT_EQ(mem_read16(p + 4), 0x2000);
      out.push_back(mem_read32(p + 0x1C));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static void setup(uint32_t routine) {
    set(ESI, PROCESS_LIST_HEAD);
    call(routine);
  }
  std::vector<std::string> events_of(uint32_t o) const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e.find(hex_text(o)) != std::string::npos) out.push_back(e);
    return out;
  }
  // Moves a list of objects into a display list.
  static void make_list(uint32_t head, const std::vector<uint32_t>& objects) {
    uint32_t link = head;
    for (uint32_t o : objects) {
      mem_write32(link, o);
      link = o;
    }
    mem_write32(link, 0);
  }
};

TEST_F(SceneBackgroundTest, SetUpsStartTheirProcesses) {
  setup(SCENE_SETUP_PROCESS_4276B4);
  EXPECT_EQ(started(), std::vector<uint32_t>{0x004276B4u});
  SetUp();
  setup(SCENE_SETUP_DRIFTING_CHAINS);
  EXPECT_EQ(started(), (std::vector<uint32_t>{DRIFTING_CHAINS_PROCESS, CLASS_IMAGE_CYCLE_PROCESS}));
  SetUp();
  setup(SCENE_SETUP_IMAGE_CYCLE);
  EXPECT_EQ(started(), std::vector<uint32_t>{LIST_IMAGE_CYCLE_PROCESS});
}

TEST_F(SceneBackgroundTest, ParallaxSetUpRowsAndFlyByConditions) {
  struct Case {
    uint32_t option8;
    uint8_t byte71, byte77;
    uint32_t flags;
    bool fly_by;
  };
  const Case cases[] = {
      {0, 0, 0, 0, true},       // no rows, still both processes and the fly-by
      {1, 0, 1, 0x40, true},    // bit 40h clears byte 77
      {1, 0, 1, 0xBF, false},
      {0, 1, 0, 0x40, false},   // byte 71 = 1: never
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option8) + " " + std::to_string(c.byte71) + " " + std::to_string(c.byte77));
    SetUp();
    mem_write32(OPTION_8, c.option8);
    mem_write8(0x00544471u, c.byte71);
    mem_write8(0x00544477u, c.byte77);
    mem_write8(0x00544472u, 2);  // the neighbours: a round's winner
    mem_write8(0x00544478u, 5);  // and an event countdown
    mem_write32(SETTINGS_FLAGS, c.flags);
    const uint32_t images[] = {0x00610000u, 0x00610010u, 0x00610020u, 0};
    for (uint32_t k = 0; k < 4; ++k) mem_write32(0x00500C6Au + 4 * k, images[k]);
    setup(SCENE_SETUP_PARALLAX);
    std::vector<uint32_t> want = {PARALLAX_BAND_PROCESS, WRAPPING_CHAINS_PROCESS};
    if (c.fly_by) want.push_back(FLY_BY_PROCESS);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(started(), want);
    EXPECT_EQ(mem_read8(0x00544478u), 5);
    if (c.option8 == 0) {
      EXPECT_TRUE(events.empty());
      continue;
    }
    const uint32_t o0 = object(0), o1 = object(1), o2 = object(2), o3 = object(3);
    std::vector<std::string> rows = {"create 500C86 4002 " + hex_text(o0), "insert 5563A8 " + hex_text(o0)};
    for (uint32_t k = 0; k < 3; ++k) {
      const uint32_t o = k == 0 ? o1 : k == 1 ? o2 : o3;
      rows.push_back("create 500C5A 4002 " + hex_text(o));
      rows.push_back("xy " + hex_text(o) + " 940000");
      rows.push_back("image " + hex_text(o) + " " + hex_text(images[k]) + " from 0");
      rows.push_back("insert 5563A8 " + hex_text(o));
    }
    EXPECT_EQ(events, rows);
    EXPECT_EQ(list(0x005563A8u), (std::vector<uint32_t>{o0, o1, o2, o3}));
  }
}

TEST_F(SceneBackgroundTest, BandFollowsTheVerticalView) {
  mem_write32(VIEW_BASE, 60);
  mem_write16(VERTICAL_SCROLL, 30);
  create(PARALLAX_BAND_PROCESS);
  pass();
  EXPECT_EQ(mem_read32(0x0054A24Cu), 216u << 16);
  mem_write16(VERTICAL_SCROLL, 0xFFF6);  // -10
  pass();
  EXPECT_EQ(mem_read32(0x0054A24Cu), 256u << 16);
}

TEST_F(SceneBackgroundTest, WrappingChainsAreBuiltAndWrapAt320) {
  const uint32_t records = 0x00500CFAu;
  mem_write32(records, 0x00600100u);
  mem_write16(records + 4, 320);
  mem_write16(records + 6, 50);
  mem_write32(records + 8, 0x00610000u);  // an image list at the start of a 64 KiB block
  mem_write16(records + 12, 319);
  mem_write16(records + 14, 0xFFFC);  // -4: above the screen's top
  mem_write32(records + 16, 0);
  mem_write16(0x00500D4Eu, 0x1234);
  mem_write16(0x00500D50u, 0xFFFE);
  // The creator's script register names another object: the first chain is
  // not linked from it.
  mem_write32(SCRIPT_REG, 0x00600400u);
  mem_write32(0x00600430u, 0x5555u);
  const Untouched untouched;
  create(WRAPPING_CHAINS_PROCESS);
  pass();
  EXPECT_EQ(mem_read32(0x00600430u), 0x5555u);
  untouched.check();
  const uint32_t a = object(0), b = object(1);
  EXPECT_EQ(events, (std::vector<std::string>{"chain 600100 " + hex_text(a), "animated " + hex_text(a), "insert 5563B0 " + hex_text(a),
                                              "chain 610000 " + hex_text(b), "animated " + hex_text(b), "insert 5563B0 " + hex_text(b)}));
  EXPECT_EQ(mem_read16(a + 0x12), 320);
  EXPECT_EQ(mem_read16(a + 0x16), 50);
  EXPECT_EQ(mem_read16(b + 0x16), 0xFFFC);
  EXPECT_EQ(mem_read16(a + 0x1C), 0x4000);
  EXPECT_EQ(mem_read32(a + 0x48), 40u);
  EXPECT_EQ(mem_read32(a + 0x30), b);
  EXPECT_EQ(mem_read32(b + 0x30), 0u);
  EXPECT_EQ(mem_read32(a + 0x08), 0x1234u);
  EXPECT_EQ(mem_read32(b + 0x08), 0xFFFFFFFEu);
  events.clear();
  passes(7);
  EXPECT_TRUE(events.empty());
  pass();
  EXPECT_EQ(events, std::vector<std::string>{"move " + hex_text(a) + " -459 0"});
  EXPECT_EQ(static_cast<int16_t>(mem_read16(a + 0x12)), -139);
  EXPECT_EQ(mem_read32(a + 0x08), 0x1234u) << "velocity kept";
  // b reaches 320 later.
  mem_write16(b + 0x12, 320);
  events.clear();
  passes(8);
  EXPECT_EQ(events, std::vector<std::string>{"move " + hex_text(b) + " -459 0"});
  // A list of one chain: the chain list ends after it.
  mem_write32(records + 8, 0);
  create(WRAPPING_CHAINS_PROCESS);
  pass();
  const uint32_t c = object(2);
  EXPECT_EQ(mem_read32(c + 0x30), 0u);
  EXPECT_EQ(mem_read32(c + 0x08), 0x1234u);
}

TEST_F(SceneBackgroundTest, DriftingChains) {
  mem_write32(SCRIPT_REG, 0x00600400u);  // the creator's: no link from it
  mem_write32(0x00600430u, 0x5555u);
  const Untouched untouched;
  create(DRIFTING_CHAINS_PROCESS);
  pass();
  EXPECT_EQ(mem_read32(0x00600430u), 0x5555u);
  untouched.check();
  const uint32_t chains[] = {object(0), object(1), object(2)};
  const char* const images[] = {"500DE6", "500DF6", "500DE6"};
  std::vector<std::string> built;
  for (uint32_t k = 0; k < 3; ++k) {
    built.push_back(std::string("chain ") + images[k] + " " + hex_text(chains[k]));
    built.push_back("animated " + hex_text(chains[k]));
    built.push_back("insert 5563A0 " + hex_text(chains[k]));
  }
  EXPECT_EQ(events, built);
  const int16_t xs[] = {16, 157, 311};
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(mem_read16(chains[k] + 0x12), xs[k]);
    EXPECT_EQ(mem_read16(chains[k] + 0x16), 28);
    EXPECT_EQ(mem_read32(chains[k] + 0x08), 0x6666u);
    EXPECT_EQ(mem_read32(chains[k] + 0x30), k < 2 ? chains[k + 1] : 0u);
  }
  EXPECT_EQ(list(0x005563A0u), (std::vector<uint32_t>{chains[0], chains[1], chains[2]}));
  mem_write16(chains[2] + 0x12, 330);
  events.clear();
  passes(8);
  EXPECT_EQ(events, std::vector<std::string>{"move " + hex_text(chains[2]) + " -459 0"});
}

// The chain width is the distance from the first part's x to the chain's
// right edge, taken absolute: 1 for a chain one pixel wide.
TEST_F(SceneBackgroundTest, ChainWidthOfAOnePixelChain) {
  harness_stub(OBJECT_CHAIN_RIGHT,
               [] { set(ECX, static_cast<uint32_t>(static_cast<int16_t>(mem_read16(r(EDI) + 0x12))) + 1); });
  create(DRIFTING_CHAINS_PROCESS);
  pass();
  for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem_read32(object(k) + 0x48), 1u);
}

TEST_F(SceneBackgroundTest, FlyByCrossesTwiceWithAPauseThenFreesItsObject) {
  for (uint32_t k = 0; k < 8; ++k) mem_write32(0x00500CA6u + 4 * k, 0x00620000u + k);
  randoms = {3};
  mem_write32(AUX_REG_58, 0x00550000u);  // an earlier user's chain list head
  create(FLY_BY_PROCESS);
  passes(32);
  EXPECT_TRUE(events.empty());
  pass();
  const uint32_t o = object(0);
  EXPECT_EQ(events, (std::vector<std::string>{"create 500C96 4002 " + hex_text(o), "random 8",
                                              "image " + hex_text(o) + " 620002 from 0", "insert 5563AC " + hex_text(o)}));
  EXPECT_EQ(mem_read32(o + 0x08), 0x00019999u);
  // First crossing: x 318 is not past the edge, 319 is.
  mem_write16(o + 0x12, 318);
  passes(3);
  EXPECT_EQ(mem_read32(o + 0x08), 0x00019999u);
  mem_write16(o + 0x12, 319);
  pass();
  EXPECT_EQ(mem_read16(o + 0x12), 0xFFB0);
  EXPECT_EQ(mem_read32(o + 0x08), 0u);
  passes(287);
  EXPECT_EQ(mem_read32(o + 0x08), 0u);
  pass();
  EXPECT_EQ(mem_read32(o + 0x08), 0x00019999u);
  // Second crossing: left of the screen (x -80) it is not past the edge.
  // The x is looked at on every tick: the first crossing came on the 4th
  // tick after the start, this one comes on the 3rd after the pause.
  events.clear();
  passes(2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mem_read32(o + 0x08), 0x00019999u);
  // Past it: released, removed, the process ends.
  mem_write16(o + 0x12, 400);
  pass();
  EXPECT_EQ(events, (std::vector<std::string>{"release " + hex_text(o), "remove 5563AC " + hex_text(o)}));
  EXPECT_TRUE(list(0x005563ACu).empty());
  EXPECT_TRUE(active().empty());
  EXPECT_EQ(mem_read32(OBJECT_FREE_LIST), o);
}

TEST_F(SceneBackgroundTest, FlyByWithoutAFreeObjectEnds) {
  make_pool(0);
  create(FLY_BY_PROCESS);
  passes(33);
  EXPECT_TRUE(active().empty());
}

// With no free object the object rows and the chains are not made: nothing
// is placed, imaged, inserted or linked, and nothing is written through a
// zero object (the real-mode area stays as it was).
TEST_F(SceneBackgroundTest, AnEmptyPoolGivesNoRowsAndNoChains) {
  for (uint32_t process : {SCENE_SETUP_PARALLAX, WRAPPING_CHAINS_PROCESS, DRIFTING_CHAINS_PROCESS}) {
    SCOPED_TRACE(hex_text(process));
    SetUp();
    make_pool(0);
    mem_write32(OPTION_8, 1);
    const uint32_t images[] = {0x00610000u, 0x00610010u, 0};
    for (uint32_t k = 0; k < 3; ++k) mem_write32(0x00500C6Au + 4 * k, images[k]);
    mem_write32(0x00500CFAu, 0x00600100u);
    mem_write16(0x00500CFEu, 320);
    mem_write16(0x00500D00u, 50);
    mem_write32(0x00500D02u, 0);
    const Untouched untouched;
    if (process == SCENE_SETUP_PARALLAX) {
      setup(process);
    } else {
      create(process);
      pass();
    }
    untouched.check();
    for (const std::string& e : events)
      EXPECT_TRUE(e.rfind("create ", 0) == 0 || e.rfind("chain ", 0) == 0) << e;
    EXPECT_TRUE(list(0x005563A8u).empty());
  }
}

TEST_F(SceneBackgroundTest, ClassCycleShowsTheBlankStepFirstThenFrames1To8) {
  const uint32_t a = object(0), b = object(1), c = object(2), d = object(3), e = object(4);
  make_list(0x005563C0u, {a, b});
  make_list(0x005563B4u, {c, d, e});
  const uint32_t classes[] = {4, 3, 3, 2, 0x00010003u};  // e: class 3 only in its low word
  const uint32_t frames[] = {0, 0, 7, 8, 0};
  for (uint32_t k = 0; k < 5; ++k) {
    mem_write32(object(k) + 0x18, classes[k]);
    mem_write32(object(k) + 0x44, frames[k]);
    mem_write32(object(k) + 0x2C, 0x00630000u + k);
  }
  for (uint32_t k = 0; k < 8; ++k) {
    mem_write32(0x00500E4Au + 4 * k, 0x00640400u + k);
    mem_write32(0x00500E2Au + 4 * k, 0x00640300u + k);
    mem_write32(0x00500E0Au + 4 * k, 0x00640200u + k);
  }
  const uint32_t process = create(CLASS_IMAGE_CYCLE_PROCESS);
  mem_write16(process + 0x3C, 0x0105);  // left there by the record's previous owner
  pass();
  EXPECT_EQ(mem_read16(process + 0x3C), 8);
  EXPECT_EQ(events_of(a), (std::vector<std::string>{"image " + hex_text(a) + " 501CF0 from 50F264",
                                                    "image " + hex_text(a) + " 640400 from 501CF0"}));
  EXPECT_TRUE(events_of(b).empty());
  EXPECT_TRUE(events_of(e).empty());
  EXPECT_EQ(mem_read32(c + 0x2C), 0x00640307u);
  // An object already counting goes straight from its image to the next.
  EXPECT_EQ(events_of(c), std::vector<std::string>{"image " + hex_text(c) + " 640307 from 630002"});
  EXPECT_EQ(mem_read32(d + 0x2C), 0x00640200u);  // 9 is above 8: frame 1
  std::vector<uint32_t> seen = {mem_read32(a + 0x2C) - 0x00640400u};
  for (int cycle = 0; cycle < 9; ++cycle) {
    passes(3);
    EXPECT_EQ(mem_read32(a + 0x2C) - 0x00640400u, seen.back());
    pass();
    seen.push_back(mem_read32(a + 0x2C) - 0x00640400u);
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
}

TEST_F(SceneBackgroundTest, ListCycleRunsFrames1To6WithoutMovingTheObjects) {
  const uint32_t p = object(0), q = object(1), rr = object(2);
  make_list(0x005563ACu, {p, q});
  make_list(0x005563A8u, {rr});
  mem_write32(p + 0x44, 0);
  mem_write32(q + 0x44, 6);
  mem_write32(rr + 0x44, 3);
  mem_write16(p + 0x12, 77);
  mem_write32(p + 0x1C, 0x12348001u);
  for (uint32_t k = 0; k < 6; ++k) {
    const uint32_t header = 0x00650000u + 0x10 * k;
    mem_write32(0x00500F0Au + 4 * k, header);
    mem_write32(header, 0x00100020u + k);
    mem_write32(header + 8, 0x00700000u + k);
  }
  const uint32_t process = create(LIST_IMAGE_CYCLE_PROCESS);
  pass();
  EXPECT_EQ(mem_read32(p + 0x2C), 0x00650000u);
  EXPECT_EQ(mem_read32(p + 0x24), 0x00100020u);
  EXPECT_EQ(mem_read32(p + 0x20), 0x00700000u);
  EXPECT_EQ(mem_read32(p + 0x1C), 0xFFFF8001u);
  EXPECT_EQ(mem_read16(p + 0x12), 77);
  EXPECT_EQ(mem_read32(q + 0x44), 1u);
  EXPECT_EQ(mem_read32(rr + 0x2C), 0x00650030u);
  EXPECT_EQ(mem_read32(process + 0x0C), 0x00500F0Au);
  EXPECT_EQ(mem_read32(process + 0x10), 0x00500F22u);
  std::vector<uint32_t> frames = {mem_read32(p + 0x44)};
  for (int cycle = 0; cycle < 7; ++cycle) {
    passes(7);
    EXPECT_EQ(mem_read32(p + 0x44), frames.back());
    pass();
    frames.push_back(mem_read32(p + 0x44));
  }
  EXPECT_EQ(frames, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 1, 2}));
  EXPECT_EQ(mem_read32(p + 0x2C), 0x00650010u);

  // object_put_image_raw called by itself: the same four fields from the
  // header whose address EAX points at, the position left alone.
  const uint32_t o = object(3), pointer = 0x00651000u, header = 0x00652000u;
  mem_write32(pointer, header);
  mem_write32(header, 0x00230017u);
  mem_write32(header + 8, 0x00710000u);
  mem_write32(o + 0x1C, 0xABCD7FFEu);
  mem_write32(o + 0x20, 0x11111111u);
  mem_write32(o + 0x24, 0x22222222u);
  mem_write32(o + 0x2C, 0x33333333u);
  mem_write32(o + 0x10, 0x00400000u);
  mem_write32(o + 0x14, 0x00500000u);
  set(EAX, pointer);
  set(EDI, o);
  call(OBJECT_PUT_IMAGE_RAW);
  EXPECT_EQ(mem_read32(o + 0x1C), 0x00007FFEu) << "its own word, sign-extended";
  EXPECT_EQ(mem_read32(o + 0x20), 0x00710000u);
  EXPECT_EQ(mem_read32(o + 0x24), 0x00230017u);
  EXPECT_EQ(mem_read32(o + 0x2C), header);
  EXPECT_EQ(mem_read32(o + 0x10), 0x00400000u);
  EXPECT_EQ(mem_read32(o + 0x14), 0x00500000u);
}

}  // namespace
