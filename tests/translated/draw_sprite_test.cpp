// draw_sprite of unit 4: the registers it hands to the row-drawing routine
// that the low byte of the draw flags selects (destination from the row
// offsets, pixel data from a loaded or an unloaded bank or a plain address,
// the colour index from the palette slot), and the cases that draw nothing.
#include "support/guest_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests call draw_sprite in guest memory with chosen registers and compare what reaches the
// row-drawing routine. SetUp points all 256 entries of the routine table at host stubs, so a call
// through the table appends one Entry to `entries`, while a call to the bank resolver appends its
// argument to `resolved`. The tests pass inputs through draw() and then read these two lists,
// which start empty for each test because gtest builds a new fixture object. A case that draws
// nothing leaves both lists empty and the checked registers as they were.
constexpr uint32_t DRAW_SPRITE = 0x00406708u;
constexpr uint32_t INIT_SCREEN_BUFFERS = 0x00406797u;
constexpr uint32_t RESOLVE_BANK_ADDRESS = 0x00401E04u;  // stood in for
constexpr uint32_t BANK_DATA = 0x00524218u;
constexpr uint32_t SLOT_FIRST = 0x005443AEu;
constexpr uint32_t DRAW_PTR = 0x00524D1Cu;
constexpr uint32_t BUFFER_B = 0x00534868u;
constexpr uint32_t ROUTINE_TABLE = 0x00509024u;
constexpr uint32_t ROUTINES = 0x00390400u;  // host stubs, one per flags byte

// The state at the moment a routine is entered. `index` is the number of the stub that ran, so it
// shows which table entry was chosen, while `edx` keeps the flags at full width: 4008h gives index
// 08h but edx 4008h.
struct Entry {
  uint32_t index, edi, esi, eax, ebp, ecx, edx;
  bool operator==(const Entry& o) const {
    return index == o.index && edi == o.edi && esi == o.esi && eax == o.eax && ebp == o.ebp && ecx == o.ecx &&
           edx == o.edx;
  }
};
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << std::hex << "{routine " << e.index << " edi " << e.edi << " esi " << e.esi << " eax " << e.eax
            << " ebp " << e.ebp << " ecx " << e.ecx << " edx " << e.edx << "}";
}

class DrawSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    // Runs before the pointer is planted, so the drawing base is BUFFER_B whatever this call
    // leaves there. Its row offsets are what the expected destinations rest on, at 320 bytes a
    // row.
    ASSERT_TRUE(harness_call(INIT_SCREEN_BUFFERS));
    harness_plant32(DRAW_PTR, BUFFER_B);
    for (uint32_t i = 0; i < 256; ++i) {
      harness_plant32(ROUTINE_TABLE + 4 * i, ROUTINES + 4 * i);
      // `i` is captured by value so that each stub reports its own number. The registers are
      // copied at entry because the next draw overwrites them.
      harness_stub(ROUTINES + 4 * i, [this, i] {
        const uint32_t* r = g_cpu.regs;
        entries.push_back({i, r[EDI], r[ESI], r[EAX], r[EBP], r[ECX], r[EDX]});
      });
    }
    // The result keeps the low 24 bits of the argument above a base that no planted bank uses, so
    // an address that came from here can be told from a loaded bank's 00700000h. Overwriting EAX
    // also destroys the caller's slot number.
    harness_stub(RESOLVE_BANK_ADDRESS, [this] {
      resolved.push_back(g_cpu.regs[EAX]);
      g_cpu.regs[EAX] = 0x00800000u + (g_cpu.regs[EAX] & 0xFFFFFF);
    });
    // The colour is this first index less one, in 8 bits: slot 2 gives 0, slot 3 gives FFh, slot 4
    // gives 9 and slot 5 gives 249.
    harness_plant8(SLOT_FIRST + 8 * 2, 1);
    harness_plant8(SLOT_FIRST + 8 * 3, 0);
    harness_plant8(SLOT_FIRST + 8 * 4, 10);
    harness_plant8(SLOT_FIRST + 8 * 5, 250);
    // Bank 3 is the only one given a data address. The top byte of ESI picks the bank and the rest
    // is the offset into it, so 03000123h becomes 00700123h.
    harness_plant32(BANK_DATA + 24 * 3, 0x00700000u);
    harness_plant8(SLOT_FIRST + 8 * 0x8004, 0x21);  // past the 24 slots; slot 4 (7FFFh bits) has 10
  }

  // ECX holds rows in its high word and width in its low word, and EDI holds row and x in the same
  // way. A failed ASSERT here only leaves this helper, so the caller still goes on to its own
  // checks.
  void draw(uint32_t ecx, uint32_t esi, uint32_t eax, uint32_t edi, uint32_t edx) {
    harness_set_reg(ECX, ecx);
    harness_set_reg(ESI, esi);
    harness_set_reg(EAX, eax);
    harness_set_reg(EDI, edi);
    harness_set_reg(EDX, edx);
    // EBP and EBX get recognisable patterns, so a test can tell whether they were changed.
    harness_set_reg(EBP, 0xEBEBEBEBu);
    harness_set_reg(EBX, 0xB0B0B0B0u);
    ASSERT_TRUE(harness_call(DRAW_SPRITE));
  }

  std::vector<Entry> entries;
  std::vector<uint32_t> resolved;
};

// With flag 08h the third byte of EAX is added to the colour: slot 5 with 0Ah gives 249 + 10 =
// 259, cut to 03h. The top byte ABh in another case must not count. In EDI, 000A0014h is row 10, x
// 20, hence 3200 + 20.
TEST_F(DrawSpriteTest, RegistersForTheRowRoutine) {
  const struct {
    const char* name;
    uint32_t ecx, esi, eax, edi, edx;
    Entry want;
  } cases[] = {
      {"first index 1 gives colour 0", 0x00070010u, 0x03000123u, 0x00050002u, 0x000A0014u, 0x00,
       {0x00, BUFFER_B + 3200 + 20, 0x00700123u, 0x00, 7, 0x10, 0x00}},
      {"first index 0 gives FFh", 0x00070010u, 0x03000123u, 0x00050003u, 0x000A0014u, 0x00,
       {0x00, BUFFER_B + 3200 + 20, 0x00700123u, 0xFF, 7, 0x10, 0x00}},
      {"flag 08h adds the colour offset", 0x00070010u, 0x03000000u, 0xAB050004u, 0x00000000u, 0x08,
       {0x08, BUFFER_B, 0x00700000u, 0x0E, 7, 0x10, 0x08}},
      {"the colour wraps in 8 bits", 0x00070010u, 0x03000000u, 0x000A0005u, 0x00C7013Fu, 0x08,
       {0x08, BUFFER_B + 63680 + 319, 0x00700000u, 0x03, 7, 0x10, 0x08}},
      {"x = -1 addresses the byte before the row", 0x00010001u, 0x03000000u, 0x00000002u, 0x000AFFFFu, 0x01,
       {0x01, BUFFER_B + 3200 - 1, 0x00700000u, 0x00, 1, 0x01, 0x01}},
      {"flags 0Ch: a plain address", 0x00020003u, 0x12345678u, 0x00000002u, 0x00010001u, 0x0C,
       {0x0C, BUFFER_B + 321, 0x12345678u, 0x00, 2, 0x03, 0x0C}},
      {"flags 0Dh: a plain address too", 0x00020003u, 0x12345678u, 0x00000002u, 0x00010001u, 0x0D,
       {0x0D, BUFFER_B + 321, 0x12345678u, 0x00, 2, 0x03, 0x0D}},
      {"flag 01h adds no colour offset", 0x00010001u, 0x03000000u, 0x00AB0004u, 0x000A0000u, 0x01,
       {0x01, BUFFER_B + 3200, 0x00700000u, 0x09, 1, 0x01, 0x01}},
      {"flags 4008h select the routine of 08h", 0x00020003u, 0x03000010u, 0x00010004u, 0x00010001u, 0x4008,
       {0x08, BUFFER_B + 321, 0x00700010u, 0x0A, 2, 0x03, 0x4008}},
      {"flags 108h select the routine of 08h", 0x00020003u, 0x03000010u, 0x00010004u, 0x00010001u, 0x108,
       {0x08, BUFFER_B + 321, 0x00700010u, 0x0A, 2, 0x03, 0x108}},
      {"flags 88h select the routine of 88h", 0x00020003u, 0x03000010u, 0x00010004u, 0x00010001u, 0x88,
       {0x88, BUFFER_B + 321, 0x00700010u, 0x0A, 2, 0x03, 0x88}},
      {"flags 0Eh: a plain address too", 0x00020003u, 0x12345678u, 0x00000002u, 0x00010001u, 0x0E,
       {0x0E, BUFFER_B + 321, 0x12345678u, 0x00, 2, 0x03, 0x0E}},
      {"flags 14h add no colour offset", 0x00010001u, 0x03000000u, 0x00AB0004u, 0x000A0000u, 0x14,
       {0x14, BUFFER_B + 3200, 0x00700000u, 0x09, 1, 0x01, 0x14}},
      {"an offset of 85h is added whole", 0x00010001u, 0x03000000u, 0x00850004u, 0x000A0000u, 0x08,
       {0x08, BUFFER_B + 3200, 0x00700000u, 0x8E, 1, 0x01, 0x08}},
      {"a width of 8000h is handed on whole", 0x00018000u, 0x03000000u, 0x00000002u, 0x000A0000u, 0x00,
       {0x00, BUFFER_B + 3200, 0x00700000u, 0x00, 1, 0x8000, 0x00}},
      {"the slot is the whole low word", 0x00010001u, 0x03000000u, 0x00008004u, 0x000A0000u, 0x00,
       {0x00, BUFFER_B + 3200, 0x00700000u, 0x20, 1, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entries.clear();
    draw(c.ecx, c.esi, c.eax, c.edi, c.edx);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], c.want);
  }
  // `resolved` is not cleared between cases, so this one check covers them all: neither a loaded
  // bank nor a plain address may reach the resolver.
  EXPECT_TRUE(resolved.empty());
}

// Bank 5 has no planted data address, so the resolver must be called once, with the whole of ESI.
// Its result 00801234h then serves as the pixel address.
TEST_F(DrawSpriteTest, AnUnloadedBankIsResolved) {
  draw(0x00040008u, 0x05001234u, 0x00000004u, 0x00020003u, 0x00);
  EXPECT_EQ(resolved, (std::vector<uint32_t>{0x05001234u}));
  ASSERT_EQ(entries.size(), 1u);
  // EAX was restored for the colour (slot 4: first index 10).
  EXPECT_EQ(entries[0], (Entry{0x00, BUFFER_B + 640 + 3, 0x00801234u, 0x09, 4, 0x08, 0x00}));
}

// The first three cases have zero width or zero rows, and the others have rows -1, 200 and -32768
// as signed words.
TEST_F(DrawSpriteTest, NothingIsDrawnForAnEmptyImageOrARowOutsideTheFrame) {
  const struct {
    uint32_t ecx, edi;
  } cases[] = {{0x00070000u, 0x000A0014u}, {0x00000010u, 0x000A0014u}, {0x00008010u, 0x000A0014u},
               {0x00070010u, 0xFFFF0014u},
               {0x00070010u, 0x00C80014u}, {0x00070010u, 0x80000000u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edi);
    // Uses bank 5, which would need resolving, so an empty `resolved` also shows that these cases
    // return before any bank lookup.
    draw(c.ecx, 0x05001234u, 0x00050002u, c.edi, 0x08);
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(resolved.empty());
    EXPECT_EQ(harness_reg(ECX), c.ecx);
    EXPECT_EQ(harness_reg(ESI), 0x05001234u);
    EXPECT_EQ(harness_reg(EAX), 0x00050002u);
    EXPECT_EQ(harness_reg(EDI), c.edi);
    EXPECT_EQ(harness_reg(EBP), 0xEBEBEBEBu);
    EXPECT_EQ(harness_reg(EBX), 0xB0B0B0B0u);
  }
}

}  // namespace
