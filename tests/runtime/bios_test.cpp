// BIOS video, keyboard, tick and mouse services, the vector dispatch and the
// unhandled-vector log, each reached through INT n in the guest.
#include "runtime/bios.h"
#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/input.h"
#include "runtime/menu.h"
#include "runtime/settings.h"
#include "tests/runtime/int_call.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

namespace {

constexpr uint32_t ARITH_FLAGS = 0x08D5;  // CF PF AF ZF SF OF

// Every test begins from int_call_reset(), so no key, hook or once-only log record set up by one
// test may be counted on in another.
class BiosTest : public ::testing::Test {
 protected:
  void SetUp() override { int_call_reset(); }
};

// Queues a key word straight into the 64-slot ring; the mask takes index 63 back to 0. Nothing
// here checks for a full ring, so callers must queue only a few words between reads.
void push_key(uint16_t word) {
  g_bios_keys.words[g_bios_keys.write_index] = word;
  g_bios_keys.write_index = (g_bios_keys.write_index + 1) & 0x3F;
}

TEST_F(BiosTest, ModeSetClearsFrameUnlessBit7AndMirrorsTheMode) {
  // First and last byte of the 64 KiB frame, then the byte just past it, so that a clear that
  // stops early or runs over shows up.
  harness_plant8(0x000A0000, 0xAA);
  harness_plant8(0x000AFFFF, 0xBB);
  harness_plant8(0x000B0000, 0xCC);
  harness_set_flags(0x0202 | ARITH_FLAGS);
  // AL is 93h, that is 13h with bit 7 set. The log line, byte 449h and video_mode must all show
  // 13h, so the bit is dropped before the mode is stored.
  harness_set_reg(EAX, 0xABCD0093);  // mode 13h, keep the frame
  EXPECT_EQ(int_call_logged(0x10), "video mode 13\n");
  EXPECT_EQ(mem_read8(0x000A0000), 0xAA);
  EXPECT_EQ(mem_read8(0x00000449), 0x13);
  EXPECT_EQ(video_mode, 0x13u);

  harness_set_reg(EAX, 0x0013);
  int_call(0x10);
  EXPECT_EQ(mem_read8(0x000A0000), 0);
  EXPECT_EQ(mem_read8(0x000AFFFF), 0);
  EXPECT_EQ(mem_read8(0x000B0000), 0xCC);
  EXPECT_EQ(mem_read8(0x00000449), 0x13);

  // Function 0Fh answers AL = mode 13h, AH = 28h (40 columns) and BH = page 0. BL and the upper
  // half of EBX must survive, hence 12345678h becomes 12340078h.
  harness_set_reg(EAX, 0x0F00);
  harness_set_reg(EBX, 0x12345678);
  int_call(0x10);
  EXPECT_EQ(harness_reg(EAX), 0x2813u);
  EXPECT_EQ(harness_reg(EBX), 0x12340078u);
  EXPECT_EQ(harness_flags() & ARITH_FLAGS, ARITH_FLAGS);  // no video function touches the flags
}

TEST_F(BiosTest, PaletteSetOneSetBlockWrapsAndReadBack) {
  // One register: BX is its index, DH red, CH green, CL blue. Only the low six bits of a colour
  // are kept.
  harness_set_reg(EAX, 0x1010);
  harness_set_reg(EBX, 0x0007);
  harness_set_reg(EDX, 0xFF00);  // red FFh -> 3Fh
  harness_set_reg(ECX, 0x4102);  // green 41h -> 01h, blue 02h
  int_call(0x10);
  EXPECT_EQ(g_dac.rgb[7][0], 0x3F);
  EXPECT_EQ(g_dac.rgb[7][1], 0x01);
  EXPECT_EQ(g_dac.rgb[7][2], 0x02);

  // Registers FEh, FFh and 00h from ES:EDX (ES is the PSP, base 0008F000h).
  harness_plant_bytes(0x0008F000 + 0x40, {1, 2, 3, 4, 5, 6, 0x47, 8, 9});
  // Three registers from FEh wrap past FFh to 00h, which takes 47h, 8, 9 and stores 47h as 07h.
  // Register 01h staying 0 shows that the count ends the copy.
  harness_set_reg(EAX, 0x1012);
  harness_set_reg(EBX, 0x00FE);
  harness_set_reg(ECX, 3);
  harness_set_reg(EDX, 0x40);
  int_call(0x10);
  EXPECT_EQ(g_dac.rgb[0xFE][0], 1);
  EXPECT_EQ(g_dac.rgb[0xFF][2], 6);
  EXPECT_EQ(g_dac.rgb[0x00][0], 0x07);
  EXPECT_EQ(g_dac.rgb[0x00][2], 9);
  EXPECT_EQ(g_dac.rgb[0x01][0], 0);

  // Reading two registers from FFh wraps the same way. The fourth byte is 7, not 47h, because the
  // value was masked when it was set.
  harness_set_reg(EAX, 0x1017);
  harness_set_reg(EBX, 0x00FF);
  harness_set_reg(ECX, 2);
  harness_set_reg(EDX, 0x80);
  int_call(0x10);
  for (uint32_t i = 0; i < 6; ++i)
    EXPECT_EQ(mem_read8(0x0008F080 + i), (std::vector<uint8_t>{4, 5, 6, 7, 8, 9})[i]);

  harness_set_reg(EAX, 0x1012);  // CX = 0: nothing
  harness_set_reg(ECX, 0);
  harness_set_reg(EBX, 0x0007);
  int_call(0x10);
  EXPECT_EQ(g_dac.rgb[7][0], 0x3F);
}

TEST_F(BiosTest, DisplayCombinationSilentFunctionsAndUnhandledLoggedEveryCall) {
  // AL = 1Ah says the function is supported; BL = 08h is a colour VGA display and BH = 0 means no
  // second one. The upper half of EBX is kept.
  harness_set_reg(EAX, 0x1A00);
  harness_set_reg(EBX, 0xFFFFFFFF);
  int_call(0x10);
  EXPECT_EQ(harness_reg(EAX), 0x1A1Au);
  EXPECT_EQ(harness_reg(EBX), 0xFFFF0008u);

  for (uint32_t ah : {0x01u, 0x02u, 0x06u, 0x0Eu, 0x11u, 0x12u}) {
    harness_set_reg(EAX, ah << 8);
    EXPECT_EQ(int_call_logged(0x10), "") << ah;
  }
  // Unhandled video functions are logged at each call, unlike unhandled vectors, which are logged
  // once until interrupts_reset().
  harness_set_reg(EAX, 0x0C05);
  EXPECT_EQ(int_call_logged(0x10), "unhandled int 10h AX=0C05 at 00370000\n");
  EXPECT_EQ(int_call_logged(0x10), "unhandled int 10h AX=0C05 at 00370000\n");
}

TEST_F(BiosTest, KeyboardPeekReadAndShiftFlags) {
  // Both peek functions report an empty queue through ZF (40h). The flag starts clear and AL holds
  // 77h, so neither a missing ZF nor a wiped AX can pass.
  for (uint32_t ah : {0x01u, 0x11u}) {
    harness_set_reg(EAX, 0x5555'0000u | (ah << 8) | 0x77);
    harness_set_flags(0x0202);
    int_call(0x16);
    EXPECT_EQ(harness_reg(EAX), 0x5555'0000u | (ah << 8) | 0x77);  // empty queue: AX unchanged
    EXPECT_EQ(harness_flags() & 0x40, 0x40u);
  }

  // Two words are queued to tell peeking from taking: the peek and the first read both give 1C0Dh,
  // and only the next read reaches 3920h.
  push_key(0x1C0D);
  push_key(0x3920);
  harness_set_reg(EAX, 0x1100);
  int_call(0x16);
  EXPECT_EQ(harness_reg(EAX), 0x1C0Du);
  EXPECT_EQ(harness_flags() & 0x40, 0u);
  harness_set_reg(EAX, 0x0000);
  int_call(0x16);
  EXPECT_EQ(harness_reg(EAX), 0x1C0Du);  // the peeked word, now taken
  harness_set_reg(EAX, 0xAAAA1000);
  int_call(0x16);
  EXPECT_EQ(harness_reg(EAX), 0xAAAA3920u);
  EXPECT_TRUE(bios_keys_empty(g_bios_keys));

  harness_plant8(0x00000417, 0x03);
  harness_set_reg(EAX, 0x12FF);
  int_call(0x16);
  EXPECT_EQ(harness_reg(EAX), 0x1203u);
}

// At namespace scope because the hooks below are lambdas without captures. The test zeroes both
// itself, since int_call_reset() does not know them.
int pumps = 0;
int presents = 0;

TEST_F(BiosTest, KeyWaitPumpsEventsAndPresentsFramesUntilAKeyArrives) {
  pumps = presents = 0;
  g_runtime_hooks.pump_events = [] {
    if (++pumps == 4) push_key(0x011B);  // Escape, as the event pump queues it
  };
  g_runtime_hooks.present_frame = [] { ++presents; };
  // A frame time of 0 is long past, so the wait must present at least once and move next_frame_ms
  // beyond the start.
  next_frame_ms = 0.0;
  harness_set_reg(EAX, 0x1000);
  const double start = runtime_ms();
  int_call(0x16);
  EXPECT_EQ(harness_reg(EAX), 0x011Bu);
  EXPECT_EQ(pumps, 4);
  EXPECT_GE(presents, 1);
  // The key comes with the fourth pump, so four rests of 5 ms make 20 ms; 1 ms is allowed for
  // clock and sleep rounding.
  EXPECT_GE(runtime_ms() - start, 4 * 5.0 - 1.0);  // 5 ms rest per round
  EXPECT_GT(next_frame_ms, start);
  EXPECT_TRUE(bios_keys_empty(g_bios_keys));
}

class BiosKeyScriptTest : public BiosTest {
 protected:
  static void SetUpTestSuite() {  // video gives SDL its key map
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  // The base reset runs first so that it cannot undo the hook installed at the end. Default
  // settings matter because the expected key word depends on the key bindings, and flushing SDL
  // keeps stale events out of the wait.
  void SetUp() override {
    BiosTest::SetUp();
    input_reset();
    g_menu = MenuState{};
    g_settings = Settings{};
    g_quit_ms = 0.0;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    g_runtime_hooks.pump_events = pump_events;
  }
  void TearDown() override { input_reset(); }
};

TEST_F(BiosKeyScriptTest, KeyWaitAnswersFromTheKeyScript) {
  // The script entry is a time on the runtime_ms() clock and a key name. With the entry 30 ms
  // ahead, the call has to wait through the real event pump and may not answer before that time.
  const double due = runtime_ms() + 30.0;
  key_script_parse((std::to_string(due) + ":Return").c_str());
  harness_set_reg(EAX, 0x0000);
  int_call(0x16);
  EXPECT_GE(runtime_ms(), due);
  EXPECT_EQ(harness_reg(EAX), 0x3B00u);  // Return is player 1 start (F1)
  EXPECT_TRUE(bios_keys_empty(g_bios_keys));
}

TEST_F(BiosTest, KeyWaitWithoutEventPumpAnswersNoKey) {
  // With no pump hook no key could ever arrive, so the call must return rather than wait. It
  // answers AX = 0 and keeps the upper half of EAX.
  harness_set_reg(EAX, 0xFFFF0000);
  int_call(0x16);
  EXPECT_EQ(harness_reg(EAX), 0xFFFF0000u);
}

TEST_F(BiosTest, TickCountNoMouseAndMultiplex) {
  // The count 0012ABCDh is split into CX = 0012h and DX = ABCDh. AL goes from 55h to 0, meaning no
  // midnight passed, and the upper register halves stay.
  harness_plant32(0x0000046C, 0x0012ABCD);
  harness_set_reg(EAX, 0x77770055);
  harness_set_reg(ECX, 0xFFFFFFFF);
  harness_set_reg(EDX, 0xFFFFFFFF);
  harness_set_flags(0x0202 | ARITH_FLAGS);
  int_call(0x1A);
  EXPECT_EQ(harness_reg(EAX), 0x77770000u);
  EXPECT_EQ(harness_reg(ECX), 0xFFFF0012u);
  EXPECT_EQ(harness_reg(EDX), 0xFFFFABCDu);

  harness_set_reg(EAX, 0x12340000);
  int_call(0x33);
  EXPECT_EQ(harness_reg(EAX), 0x12340000u);
  // The reset call above already had AX = 0, so this nonzero function is what proves that AX is
  // really set to 0.
  harness_set_reg(EAX, 0x12340003);
  int_call(0x33);
  EXPECT_EQ(harness_reg(EAX), 0x12340000u);

  // AX left nonzero tells the caller that no DPMI host answers. The flags set before INT 1Ah are
  // checked here, after all three vectors have run.
  harness_set_reg(EAX, 0x1687);
  EXPECT_EQ(int_call_logged(0x2F), "");
  EXPECT_EQ(harness_reg(EAX), 0x1687u);
  EXPECT_EQ(harness_flags() & ARITH_FLAGS, ARITH_FLAGS);
}

TEST_F(BiosTest, DosVectorReachesTheDosServices) {
  harness_set_reg(EAX, 0x3000);  // get version
  EXPECT_EQ(int_call_logged(0x21), "");
  EXPECT_EQ(harness_reg(EAX), 5u);
  // AH keeps the function number 19h, and AL = 2 is drive C, counting from A = 0.
  harness_set_reg(EAX, 0x1900);  // current disk
  int_call(0x21);
  EXPECT_EQ(harness_reg(EAX), 0x1902u);
}

TEST_F(BiosTest, UnhandledVectorLoggedOnceAndChangesNothing) {
  harness_set_reg(EAX, 0xDEAD1234);
  harness_set_flags(0x0202 | 0x0041);
  EXPECT_EQ(int_call_logged(0x35), "unhandled int 35 AX=1234 at 00370000\n");
  EXPECT_EQ(int_call_logged(0x35), "");
  EXPECT_EQ(harness_reg(EAX), 0xDEAD1234u);
  EXPECT_EQ(harness_flags() & ARITH_FLAGS, 0x41u);
  EXPECT_EQ(int_call_logged(0x05), "unhandled int 05 AX=1234 at 00370000\n");

  // Clears the record of logged vectors, so INT 35h is reported again.
  interrupts_reset();
  EXPECT_EQ(int_call_logged(0x35), "unhandled int 35 AX=1234 at 00370000\n");
}

int vector_calls = 0;
int driver_present = 0;

TEST_F(BiosTest, DriverVectorsGoToTheBridgeElseLoggedOnce) {
  // No bridge at all: INT 80h is unhandled.
  harness_set_reg(EAX, 0x0001);
  EXPECT_EQ(int_call_logged(0x80), "unhandled int 80 AX=0001 at 00370000\n");

  // INT 80h was logged just above; without this reset the message expected after the driver goes
  // away would be held back.
  interrupts_reset();
  vector_calls = 0;
  driver_present = 1;
  // A nonzero return means the vector was handled and suppresses the log line. The irq of -1 marks
  // a software INT, with no interrupt line behind it.
  g_runtime_hooks.call_real_mode_vector = [](int vector, int irq) {
    ++vector_calls;
    EXPECT_EQ(vector, 0x80);
    EXPECT_EQ(irq, -1);
    if (driver_present) g_cpu.regs[EAX] = 0x00FF;  // the driver's answer
    return driver_present;
  };
  EXPECT_EQ(int_call_logged(0x80), "");
  EXPECT_EQ(harness_reg(EAX), 0x00FFu);

  // The bridge is still asked after the vector has been logged: one answered call, one logged and
  // one silent make three.
  driver_present = 0;
  harness_set_reg(EAX, 0x0002);
  EXPECT_EQ(int_call_logged(0x80), "unhandled int 80 AX=0002 at 00370000\n");
  EXPECT_EQ(int_call_logged(0x80), "");
  EXPECT_EQ(vector_calls, 3);

  // Vectors below 60h never reach the bridge.
  int_call_logged(0x5F);
  EXPECT_EQ(vector_calls, 3);
}

}  // namespace
