// Image scripts and colour cycling of unit 19, the conditions that end the
// program in units 18 and 19, and the entry sets of both units.
#include "tests/translated/entry_set.h"
#include "tests/translated/object_fixture.h"

#include "translated/units.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace objects {
namespace {

// These tests plant image scripts, colour blocks and palette slots in guest memory, start the
// translated routines at their guest addresses, and compare the registers and memory left behind.
// The fixture's records of images set and sleeps, plus a stub on the palette queue, show what a
// routine asked for on the way. Table-driven tests call SetUp again for each case, so planting has
// to follow it. Conditions that stop the program run as death tests in a child process, and the
// last test compares the case labels in the unit sources with the entry addresses that must be
// reachable.
constexpr uint32_t IMAGE_SCRIPT_RUN = 0x00419FE8u;
constexpr uint32_t IMAGE_SCRIPT_STEP = 0x0041A010u;
constexpr uint32_t COLOUR_CYCLE_BASE_PALETTE_PROCESS = 0x0041A0B0u;
constexpr uint32_t COLOUR_CYCLE_PROCESS = 0x0041A0B7u;
constexpr uint32_t PROCESS_SLEEP_FOREVER = 0x0041A121u;
constexpr uint32_t OBJECT_CHAIN_CREATE = 0x0041931Eu;
constexpr uint32_t OBJECT_CREATE_PART = 0x00419DABu;
constexpr uint32_t OBJECT_CREATE_FROM_DESC = 0x00419E3Cu;
constexpr uint32_t OBJECT_SET_PALETTE = 0x0041A09Bu;
constexpr uint32_t BASE_PALETTE = 0x00510042u;
// Only handed over in EDI and compared afterwards; the tests here plant no record at this address.
constexpr uint32_t OBJECT = 0x00640000u;
constexpr uint32_t BLOCK = 0x006C0000u;  // colour-cycle parameters

using ImageScriptTest = ObjectTest;

// One step: which images it shows, CF, where the position ends and the
// flags word it leaves in 00524B44h.
TEST_F(ImageScriptTest, StepPeeksPastItsImage) {
  // Each script at the start of a 64 KiB block, and 4 or 8 bytes before one,
  // so that its steps and its jump target lie in the next block.
  for (const uint32_t S : {SCRIPTS, SCRIPTS + 0xFFFCu, SCRIPTS + 0xFFF8u}) {
    SCOPED_TRACE(hex_text(S));
    // The jump target is 16 dwords past the start, clear of the longest script here (3 dwords).
    // With S at 4 or 8 bytes before a block's end, J falls in the next block, so a position
    // computed in 16 bits would go wrong.
    const uint32_t J = S + 0x40;
    // Image 0 is never planted: it serves only as a following dword whose low word is 0, which
    // must not be mistaken for the end of the script.
    const uint32_t I0 = image(0), I1 = image(1), I2 = image(2);  // image 0 at a 64 KiB boundary
    struct Case {
      const char* what;
      std::vector<uint32_t> script;
      std::vector<uint32_t> shown;
      bool cf;
      // Where SCRIPT_REG must end. A script that is just 0 ends past the 0 (S + 4), while {I1, 0}
      // ends on it, also S + 4, because the end after an image is only peeked at.
      uint32_t position;
      uint32_t flags;
      uint32_t old = 0x12345610u;  // 00524B44h before the step
    };
    // Must stay equal to the default of Case::old, since cases that name no start value expect
    // this word back unchanged.
    const uint32_t old_flags = 0x12345610u;
    // A flags command has high word 2. It clears bit 4 of the old word and ORs in its low word:
    // 12345610h with 00028000h gives 5600h | 8000h, so 1234D600h. The step then goes on to the
    // next dword. An image there is shown at once, and a jump is followed through to the image at
    // J, ending at J + 4. A value to be skipped is left in place: {00020020h, 5} stops at S + 4,
    // on the 5, whereas a leading 5 is itself passed over.
    const std::vector<Case> cases = {
        {"jump after an image taken in the same step", {I1, 1, J}, {I1}, false, J, old_flags},
        {"a script that is 0", {0}, {}, true, S + 4, old_flags},
        {"the last image", {I1, 0}, {I1}, true, S + 4, old_flags},
        {"an image before another", {I1, I2}, {I1}, false, S + 4, old_flags},
        {"an image before one whose address has a low word of 0", {I1, I0}, {I1}, false, S + 4, old_flags},
        {"an image before a skipped value: no jump", {I1, 5, I2}, {I1}, false, S + 4, old_flags},
        {"an image before a flags command: left for the next step", {I1, 0x00020020u, I2}, {I1}, false, S + 4,
         old_flags},
        {"a jump at the start costs the step", {1, J}, {}, false, J, old_flags},
        {"a small value is skipped", {5, I1}, {}, false, S + 4, old_flags},
        {"the lowest image address", {0x00100000u, 0}, {0x00100000u}, true, S + 4, old_flags},
        {"just below the lowest image address: skipped", {0x000FFFFFu, I1}, {}, false, S + 4, old_flags},
        {"high words 1 and 3 are no flags command", {0x00010020u, I1}, {}, false, S + 4, old_flags},
        {"high word 3: skipped", {0x00030020u, I1}, {}, false, S + 4, old_flags},
        {"flags, then the lowest image address", {0x00020020u, 0x00100000u, 0}, {0x00100000u}, true, S + 8,
         0x12345620u},
        {"flags, then a value just below it", {0x00020020u, 0x000FFFFFu}, {}, false, S + 4, 0x12345620u},
        {"flags, then an image", {0x00020020u, I1, 0}, {I1}, true, S + 8, 0x12345620u},
        {"flags with bit 0, then an image", {0x00020001u, I1, 0}, {I1}, true, S + 8, 0x12345601u},
        {"flags with bit 15, then an image", {0x00028000u, I1, 0}, {I1}, true, S + 8, 0x1234D600u},
        {"flags keep bit 31 of 00524B44h", {0x00020020u, I1, 0}, {I1}, true, S + 8, 0x92345620u, 0x92345610u},
        {"flags over bits 0-3 and 5: only bit 4 cleared", {0x00020000u, I1, 0}, {I1}, true, S + 8, 0x1234562Fu,
         0x1234563Fu},
        {"flags, then a jump", {0x00020020u, 1, J}, {I2}, true, J + 4, 0x12345620u},
        {"flags, then the end", {0x00020000u, 0}, {}, true, S + 4, 0x12345600u},
        {"flags, then a skipped value", {0x00020020u, 5}, {}, false, S + 4, 0x12345620u},
        {"flags, then high word 1: skipped, not a flags command", {0x00020020u, 0x00010005u}, {}, false, S + 4,
         0x12345620u},
        {"flags, then high word 3: skipped, not a flags command", {0x00020020u, 0x00030005u}, {}, false, S + 4,
         0x12345620u},
        {"flags, then high word 4: skipped, not a flags command", {0x00020020u, 0x00040005u}, {}, false, S + 4,
         0x12345620u},
    };
    for (const Case& c : cases) {
      SetUp();
      plant_image(1, 8, 8, 0, 0, 0);
      plant_image(2, 9, 9, 0, 0, 0);
      for (size_t i = 0; i < c.script.size(); ++i) harness_plant32(S + 4 * static_cast<uint32_t>(i), c.script[i]);
      // Every jump lands on image 2 followed by the end, so a jump taken after a flags command
      // shows I2 and sets CF within the same step, while a leading jump only moves the position to
      // J.
      harness_plant32(J, I2);
      harness_plant32(J + 4, 0);
      mem_write32(SCRIPT_REG, S);
      mem_write32(TEMP_44, c.old);
      set(EDI, OBJECT);
      // Anything recorded before the call must not count as shown by this step.
      images_set.clear();
      call(IMAGE_SCRIPT_STEP);
      std::vector<uint32_t> shown;
      for (auto [object, header] : images_set) {
        EXPECT_EQ(object, OBJECT);
        shown.push_back(header);
      }
      // Comparing the whole list, not just the last image, also catches a step that shows an image
      // twice or shows one it should have left for later.
      EXPECT_EQ(shown, c.shown) << c.what;
      EXPECT_EQ(cf(), c.cf) << c.what;
      EXPECT_EQ(mem_read32(SCRIPT_REG), c.position) << c.what;
      EXPECT_EQ(mem_read32(TEMP_44), c.flags) << c.what;
    }
  }
}

// Every image, the last included, is followed by a full sleep; a script
// that ends at once still sleeps once.
TEST_F(ImageScriptTest, RunSleepsAfterEveryImageAndOnceForAnEmptyScript) {
  plant_image(1, 8, 8, 0, 0, 0);
  plant_image(2, 9, 9, 0, 0, 0);
  // The two scripts hold two images and none. Both end in 0, which is why the image count below is
  // the size minus 1.
  for (const std::vector<uint32_t>& script : {std::vector<uint32_t>{image(1), image(2), 0}, std::vector<uint32_t>{0}}) {
    SetUp();
    record_sleeps();
    for (size_t i = 0; i < script.size(); ++i) harness_plant32(SCRIPTS + 4 * static_cast<uint32_t>(i), script[i]);
    mem_write32(SCRIPT_REG, SCRIPTS);
    set(EDI, OBJECT);
    set(EAX, 9);
    images_set.clear();
    run_ebp(IMAGE_SCRIPT_RUN);
    const size_t images = script.size() - 1;
    EXPECT_EQ(images_set.size(), images);
    // Two images must give two sleeps, and the empty script max(0, 1) = 1. The assertion covers
    // the count first, so the loop after it cannot pass just because nothing was recorded.
    ASSERT_EQ(sleeps.size(), std::max<size_t>(images, 1));
    for (const Sleep& s : sleeps) EXPECT_EQ(s.ticks, 9u);
  }
}

// The cycled DAC register is the offset plus the slot's first register, in 8
// bits, minus 1; one colour per period, back to the first at 8000h.
TEST_F(ImageScriptTest, ColourCycleStepsOneRegisterThroughItsColours) {
  struct Queued {
    int pass;
    // Here colour is the guest address of the colour word (the stub's EAX), not its value, so two
    // equal colours at different places would still be told apart.
    uint32_t colour, reg, count;
    bool operator==(const Queued& o) const {
      return pass == o.pass && colour == o.colour && reg == o.reg && count == o.count;
    }
  };
  struct Case {
    uint32_t body;
    bool own_palette;
    uint16_t offset, period;
    uint8_t first;
    // The addition touches only the low byte. 3 + 30h = 33h, minus 1 gives 32h. For 0105h and FEh,
    // 05h + FEh wraps to 03h while the high byte 01h stays, so the result is 0103h - 1 = 0102h; a
    // 16-bit addition would give 0202h.
    uint32_t reg;
    std::vector<uint16_t> colours;
    // Period 3 queues at passes 1, 4, 7 and 10, and with three colours the fourth is index 0
    // again. Period 0103h queues only once within 10 passes; if just its low byte were used,
    // passes 4, 7 and 10 would queue as well.
    std::vector<int> passes;  // passes at which a colour is queued
    std::vector<int> colour_index;
    // BLOCK - 4 leaves the first dword in the previous 64 KiB block: the palette address for the
    // own-palette body, or the offset and period for the other one. The remaining words then lie
    // across the boundary.
    uint32_t block = BLOCK;
  };
  for (const Case& c : {Case{COLOUR_CYCLE_PROCESS, true, 3, 3, 0x30, 0x32, {0x7C00, 0x03E0, 0x001F}, {1, 4, 7, 10},
                             {0, 1, 2, 0}},
                        Case{COLOUR_CYCLE_BASE_PALETTE_PROCESS, false, 0x0105, 1, 0xFE, 0x0102, {0x1234},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                        // Blocks that cross a 64 KiB boundary after their first dword; a
                        // period past a byte.
                        Case{COLOUR_CYCLE_PROCESS, true, 3, 0x0103, 0x30, 0x32, {0x7C00, 0x03E0}, {1}, {0},
                             BLOCK - 4},
                        Case{COLOUR_CYCLE_BASE_PALETTE_PROCESS, false, 0x0105, 1, 0xFE, 0x0102, {0x1234, 0x4321},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, BLOCK - 4}}) {
    SetUp();
    call(engine::PROCESS_POOL_INIT);
    const uint32_t pal = c.own_palette ? palette(1) : BASE_PALETTE;
    // A slot takes 8 bytes, with the palette address at +0 and the first DAC register in the byte
    // at +6. Using slot 5 makes the routine search for the palette rather than find it in the
    // first slot.
    harness_plant32(PALETTE_SLOTS + 8 * 5, pal);
    harness_plant8(PALETTE_SLOTS + 8 * 5 + 6, c.first);
    uint32_t at = c.block;
    // Only the own-palette block begins with a palette address. The other body works on
    // BASE_PALETTE, so its offset is the first word and its colours start 4 bytes earlier.
    if (c.own_palette) {
      harness_plant32(at, pal);
      at += 4;
    }
    harness_plant16(at, c.offset);
    harness_plant16(at + 2, c.period);
    const uint32_t colours = at + 4;
    for (size_t i = 0; i < c.colours.size(); ++i) harness_plant16(colours + 2 * static_cast<uint32_t>(i), c.colours[i]);
    // 8000h closes the list and sends the cycle back to the first colour; it must never be queued
    // itself.
    harness_plant16(colours + 2 * static_cast<uint32_t>(c.colours.size()), 0x8000);
    int pass_number = 0;
    std::vector<Queued> queued;
    // The stub replaces the real queue and captures pass_number by reference, so each entry
    // carries the pass running at that moment. It would be 0 for anything queued during creation.
    // Only the low words of EDX and EBX are compared.
    harness_stub(engine::PALETTE_QUEUE_ADD, [&] {
      queued.push_back({pass_number, g_cpu.regs[EAX], g_cpu.regs[EDX] & 0xFFFF, g_cpu.regs[EBX] & 0xFFFF});
    });
    mem_write32(AUX_REG_5C, c.block);
    create(c.body, 0x4001);
    // Clearing the register before the first pass means the process cannot read its block address
    // from this global later; it has to come from what was in place at creation.
    mem_write32(AUX_REG_5C, 0);
    for (pass_number = 1; pass_number <= 10; ++pass_number) pass();
    std::vector<Queued> expected;
    for (size_t i = 0; i < c.passes.size(); ++i)
      expected.push_back({c.passes[i], colours + 2 * static_cast<uint32_t>(c.colour_index[i]), c.reg, 1});
    EXPECT_EQ(queued.size(), expected.size());
    EXPECT_TRUE(queued == expected) << std::hex << c.body;
  }
}

TEST_F(ImageScriptTest, EndlessSleepIsSixtyFourTicksAtATime) {
  call(engine::PROCESS_POOL_INIT);
  const uint32_t p = create(PROCESS_SLEEP_FOREVER, 0x0055);
  for (int n = 0; n < 130; ++n) {
    pass();
    // The word at +6 of the record is the remaining wait. It reads 64 after the first pass, 1 at n
    // = 63, then 64 again at n = 64, never 0. The 130 passes cover two full rounds and the start
    // of a third, where n = 129 gives 63.
    ASSERT_EQ(mem_read16(p + 6), static_cast<uint16_t>(64 - n % 64)) << n;
  }
  // The process must still be the only active record: the sleep renews itself and never reaches an
  // exit.
  EXPECT_EQ(active(), std::vector<uint32_t>{p});
}

// ---- Conditions that end the program ---------------------------------------------

class FatalTest : public ObjectTest {
 protected:
  void SetUp() override {
    // In this style the child starts the test binary again and reruns this test up to the death
    // statement, so the fixture is built afresh there. The flag must be set before the first
    // EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ObjectTest::SetUp();
    plant_palette(1);
    plant_image(1, 8, 8, 0, 0, palette(1));
  }
};

// Both routines that take an object from the free list are tried with the list head at 0. Exit
// code 1 and the text on stderr must both match, and the address in the text is that of the
// routine called, so the two stops can be told apart.
TEST_F(FatalTest, EmptyPoolEndsTheProgram) {
  EXPECT_EXIT(
      {
        mem_write32(OBJECT_FREE_LIST, 0);
        mem_write32(TEMP_40, palette(1));
        set(EBX, image(1));
        call(OBJECT_CREATE_PART);
      },
      testing::ExitedWithCode(1), "trap at 00419DAB: object pool exhausted");
  // The first statement ran in a child process, so its writes are not visible here and this block
  // has to empty the list again.
  EXPECT_EXIT(
      {
        mem_write32(OBJECT_FREE_LIST, 0);
        harness_plant32(0x006A0000u, image(1));
        mem_write32(DESCRIPTOR_POINTER, 0x006A0000u);
        call(OBJECT_CREATE_FROM_DESC);
      },
      testing::ExitedWithCode(1), "trap at 00419E3C: object pool exhausted");
}

// TEMP_48 points at a list whose first dword is already the 0 that ends it, so there is no image
// to make a first object from.
TEST_F(FatalTest, EmptyImageListEndsTheProgram) {
  EXPECT_EXIT(
      {
        harness_plant32(0x006A0000u, 0);
        mem_write32(TEMP_48, 0x006A0000u);
        call(OBJECT_CHAIN_CREATE);
      },
      testing::ExitedWithCode(1), "trap at 0041931E: empty image list");
}

TEST_F(FatalTest, NoFreePaletteSlotEndsTheProgram) {
  EXPECT_EXIT(
      {
        for (uint32_t s = 0; s < 24; ++s) {
          // 24 slots of 8 bytes fill 005443A8h up to 00544468h, where BACKDROP_COLOUR begins, so
          // the loop leaves no slot unused. Each gets a different address, 10h apart, and a
          // nonzero word at +4.
          harness_plant32(PALETTE_SLOTS + 8 * s, palette(2) + 0x10 * s);
          harness_plant16(PALETTE_SLOTS + 8 * s + 4, 2);
        }
        harness_plant16(palette(2), 1);
        set(EDI, OBJECT);
        set(EAX, palette(1));
        call(OBJECT_SET_PALETTE);
      },
      testing::ExitedWithCode(1), "trap at 0041A09B: no free palette slot");
  // An object from a descriptor with a palette: the same stop.
  EXPECT_EXIT(
      {
        for (uint32_t s = 0; s < 24; ++s) {
          // The same full table, but reached through object creation: the message must name
          // 00419E3Ch, the routine called, and not 0041A09Bh as above.
          harness_plant32(PALETTE_SLOTS + 8 * s, palette(2) + 0x10 * s);
          harness_plant16(PALETTE_SLOTS + 8 * s + 4, 2);
        }
        harness_plant16(palette(2), 1);
        harness_plant32(0x006A0000u, image(1));
        harness_plant32(0x006A0004u, palette(1));
        mem_write32(DESCRIPTOR_POINTER, 0x006A0000u);
        call(OBJECT_CREATE_FROM_DESC);
      },
      testing::ExitedWithCode(1), "trap at 00419E3C: no free palette slot");
}

// ---- Entry sets ------------------------------------------------------------------

// Return points, loop heads and branch targets that the routines' own
// descriptions name in unit 18 (other units and data may come back to them).
const uint32_t kNamedUnit18[] = {
    0x00419184u, 0x004191A3u, 0x00419220u, 0x00419239u, 0x00419245u, 0x00419253u, 0x0041925Bu, 0x004192B6u,
    0x004192BBu, 0x004192CFu, 0x00419337u, 0x00419346u, 0x0041934Bu, 0x0041935Bu, 0x00419362u, 0x0041937Fu,
    0x00419381u, 0x004193A7u, 0x004193C3u, 0x004193C9u, 0x004193D0u, 0x004193DBu, 0x004193F2u, 0x00419401u,
    0x00419415u, 0x00419420u, 0x0041942Au, 0x0041942Fu, 0x00419438u, 0x00419441u, 0x0041944Bu, 0x00419451u,
    0x00419460u, 0x0041946Du, 0x00419479u, 0x0041947Eu, 0x004194A5u, 0x004194B8u, 0x004194C4u, 0x004194C9u,
    0x004194D0u, 0x00419515u, 0x0041952Bu, 0x00419544u, 0x0041955Fu, 0x00419585u, 0x0041959Bu, 0x004195A0u,
    0x004195ACu, 0x004195AEu, 0x004195C0u, 0x004195C5u, 0x004195CFu, 0x004195D6u, 0x004195F4u, 0x0041962Eu,
    0x00419633u, 0x0041963Du, 0x00419645u, 0x00419681u, 0x00419686u, 0x0041968Eu, 0x004196A2u, 0x00419704u,
    0x00419715u, 0x00419720u, 0x00419724u, 0x00419732u, 0x00419745u, 0x0041974Eu, 0x00419777u, 0x00419796u,
    0x0041979Eu, 0x004197A2u, 0x004197B1u, 0x00419811u, 0x0041982Du, 0x0041982Fu, 0x00419835u, 0x00419858u,
    0x0041987Cu, 0x00419881u, 0x00419887u, 0x00419893u, 0x004198B0u, 0x004198CFu, 0x004198ECu, 0x004198F9u,
    0x00419919u, 0x00419924u, 0x0041992Cu, 0x00419934u, 0x00419942u, 0x00419977u, 0x004199B0u, 0x004199E4u,
    0x00419A13u, 0x00419AB6u, 0x00419ABEu, 0x00419ADFu, 0x00419B7Au, 0x00419B93u, 0x00419BB4u, 0x00419BB9u,
    0x00419BC9u, 0x00419BE2u, 0x00419BFCu, 0x00419C1Au, 0x00419C3Bu, 0x00419C5Eu, 0x00419C6Eu, 0x00419C8Cu,
    0x00419C95u, 0x00419C9Du, 0x00419CB0u, 0x00419CBAu, 0x00419CFAu, 0x00419D09u, 0x00419D94u, 0x00419DA3u,
    0x00419DA5u, 0x00419DC1u, 0x00419DCDu, 0x00419DF0u,
};

// Checks the unit sources as text. Equal labels within one switch would not compile, but they
// could still occur in separate switches, so the set insertion looks for repeats over the whole
// file.
TEST(ObjectEntriesTest, ListedAndNamedAddressesAreCasesOnce) {
  struct Unit {
    const char* unit;
    const char* path;
    std::set<std::string> built;
    // The expected number of listed entries. Without it, a listing that came back empty or cut
    // short would pass the membership loop unnoticed.
    size_t listed;
  };
  for (const Unit& u : {Unit{"18", "translated/engine/unit_18_418ac0.cpp", {"6.111", "6.112", "6.114", "6.115"}, 76},
                        Unit{"19", "translated/engine/unit_19_419e30.cpp", {"6.124", "6.125"}, 20}}) {
    const std::string source = unit_source(u.path);
    // An unreadable source must stop the test here, as it would otherwise report every address as
    // lacking a case.
    ASSERT_FALSE(source.empty()) << u.path;
    std::set<uint32_t> cases;
    for (uint32_t address : case_labels(source))
      EXPECT_TRUE(cases.insert(address).second) << "case twice: " << std::hex << address;
    const std::vector<uint32_t> listed = listed_entries(u.unit, u.built);
    EXPECT_EQ(listed.size(), u.listed) << "unit " << u.unit;
    for (uint32_t address : listed) EXPECT_TRUE(cases.count(address)) << "unit " << u.unit << " " << std::hex << address;
    // The hand-kept table covers unit 18 only; unit 19 is checked against its listed entries
    // alone.
    if (std::string(u.unit) == "18") {
      for (uint32_t address : kNamedUnit18) EXPECT_TRUE(cases.count(address)) << std::hex << address;
    }
  }
  // An address of the range without a case is the no-translation fault.
  harness_reset();
  // Cleared first, so that the address found afterwards can only come from the call below.
  g_cpu.last_fault = 0;
  EXPECT_EQ(chunk_418ac0(0x004194E2u), NO_TRANSLATION);
  EXPECT_EQ(g_cpu.last_fault, 0x004194E2u);
  EXPECT_EQ(chunk_419e30(0x0041A131u), NO_TRANSLATION);
}

}  // namespace
}  // namespace objects
