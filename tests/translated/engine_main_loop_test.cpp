// The game's main loop of unit 16: set-up, input requests through INT 80h,
// countdowns, new button presses and their processes, pause and quit; the
// tick wait and the joystick timing.
#include "tests/translated/engine_fixture.h"
#include "tests/translated/port_seam.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr uint32_t GAME_MAIN_LOOP = 0x00416241u;
constexpr uint32_t QUEUE_NEW_BUTTON_PRESSES = 0x004167FAu;
constexpr uint32_t READ_JOYSTICK_TIMING = 0x00416845u;

constexpr uint32_t DRIVER = 0x00580000u;  // the input driver's data area
constexpr uint32_t INPUT_DRIVER_IMAGE = 0x005498A4u;
constexpr uint32_t FRAME_COUNTER = 0x0054990Cu;
constexpr uint32_t BUTTONS_PREV = 0x00524BA8u;
constexpr uint32_t BUTTONS_PREV2 = 0x00524BACu;
constexpr uint32_t PRESS_STACK_TOP = 0x00524BA4u;
constexpr uint32_t PRESS_STACK_EMPTY = 0x00524BC8u;
constexpr uint32_t PRESS_ACTION_TABLE = 0x0050D9A0u;
constexpr uint32_t PLAYER1 = 0x00524BC8u;
constexpr uint32_t PLAYER2 = 0x00524C2Cu;

constexpr uint32_t INIT_SCREEN_BUFFERS = 0x00406797u;
constexpr uint32_t SAVE_SETTINGS = 0x004054FEu;
constexpr uint32_t RANDOM_NEXT = 0x004272EFu;
constexpr uint32_t RESET_DISPLAY_STATE = 0x004272BCu;
constexpr uint32_t CLEAR_ALL_SCREENS = 0x00427397u;

class MainLoopTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    harness_plant32(INPUT_DRIVER_IMAGE, DRIVER);
    harness_plant32(DRIVER + 0x10, 0xFFFFFFFFu);
    harness_plant32(BUTTONS_PREV, 0xFFFFFFFFu);
    harness_plant32(BUTTONS_PREV2, 0xFFFFFFFFu);
    harness_plant32(PRESS_STACK_TOP, PRESS_STACK_EMPTY);
    set_port_read_handler({});
    set_port_write_watcher({});
  }
  void TearDown() override {
    set_port_read_handler({});
    set_port_write_watcher({});
    EngineTest::TearDown();
  }
  // One frame of queue_new_button_presses with these button bits (0 = pressed).
  static void frame(uint32_t buttons) {
    mem_write32(DRIVER + 0x10, buttons);
    const uint32_t esp = r(ESP);
    call(QUEUE_NEW_BUTTON_PRESSES);
    EXPECT_EQ(r(ESP), esp);  // the return address popped, nothing more
  }
  static std::vector<uint8_t> stack() {
    std::vector<uint8_t> codes;
    for (uint32_t p = mem_read32(PRESS_STACK_TOP); p < PRESS_STACK_EMPTY; ++p) codes.push_back(mem_read8(p));
    return codes;  // most recent first
  }
};

TEST_F(MainLoopTest, APressCountsOnlyAfterTwoReleasedFrames) {
  // A button of player 1's half and one of player 2's.
  for (const uint8_t button : {3, 20}) {
    SCOPED_TRACE(button);
    SetUp();
    const uint32_t PRESSED = ~(1u << button);
    struct Step {
      uint32_t buttons;
      size_t codes_after;
    };
    const Step steps[] = {{PRESSED, 1},    {0xFFFFFFFF, 1}, {PRESSED, 1},   // released one frame: no code
                          {0xFFFFFFFF, 1}, {0xFFFFFFFF, 1}, {PRESSED, 2},   // two frames: a code
                          {PRESSED, 2}};                                     // held: nothing new
    for (size_t i = 0; i < std::size(steps); ++i) {
      frame(steps[i].buttons);
      EXPECT_EQ(stack().size(), steps[i].codes_after) << i;
    }
    EXPECT_EQ(stack(), (std::vector<uint8_t>{button, button}));

    // Held down from before the start: no code.
    SetUp();
    harness_plant32(BUTTONS_PREV, PRESSED);
    harness_plant32(BUTTONS_PREV2, PRESSED);
    frame(PRESSED);
    EXPECT_TRUE(stack().empty());
  }
}

TEST_F(MainLoopTest, CodesOfOneFrameArePushedLowestFirstAndTheSeventeenthIsDropped) {
  frame(~((1u << 20) | (1u << 3)));
  EXPECT_EQ(stack(), (std::vector<uint8_t>{20, 3}));

  SetUp();
  frame(~0x1FFFFu);  // buttons 0-16 at once
  EXPECT_EQ(mem_read32(PRESS_STACK_TOP), 0x00524BB8u);
  std::vector<uint8_t> expected;
  for (int code = 15; code >= 0; --code) expected.push_back(static_cast<uint8_t>(code));
  EXPECT_EQ(stack(), expected);

  // Bit 31 alone: the shift by 32 is a shift by 0, so the bit stays and every
  // round adds 32 to the code until the stack is full.
  SetUp();
  frame(0x7FFFFFFFu);
  EXPECT_EQ(mem_read32(PRESS_STACK_TOP), 0x00524BB8u);
  expected.clear();
  for (int k = 15; k >= 0; --k) expected.push_back(static_cast<uint8_t>(31 + 32 * k));
  EXPECT_EQ(stack(), expected);
}

TEST_F(MainLoopTest, WaitTickReturnsAtOnceAndDropsSurplusTicks) {
  // 3 pending ticks; and the ticks counted through a long pause (no frame
  // step runs while paused): past 65535, once with a low word of 0.
  for (uint32_t pending : {3u, 0x00010003u, 0x00010000u}) {
    SCOPED_TRACE(pending);
    SetUp();
    harness_plant32(TICK_COUNT, pending);
    set(EAX, 0xA);
    set(EBX, 0xB);
    set(ECX, 0xC);
    set(EDX, 0xD);
    const uint32_t esp = r(ESP);
    // A few dispatches at most: a wait for a tick would use them up.
    ASSERT_TRUE(harness_call(WAIT_TICK, 8));
    EXPECT_EQ(r(ESP), esp);
    EXPECT_EQ(mem_read32(TICK_COUNT), 0u);
    EXPECT_EQ(harness_steps(), 1u);  // one dispatch: no waiting
    EXPECT_EQ(r(EAX), 0xAu);
    EXPECT_EQ(r(EBX), 0xBu);
    EXPECT_EQ(r(ECX), 0xCu);
    EXPECT_EQ(r(EDX), 0xDu);
    EXPECT_EQ(g_cpu.if_flag, 1u);
    TearDown();
  }
}

TEST_F(MainLoopTest, JoystickTimingWithoutAJoystickTimesOut) {
  set(EAX, 3);
  set(EBX, 0xB);
  set(ECX, 0xC);
  set(EDX, 0xD);
  call(READ_JOYSTICK_TIMING);
  EXPECT_EQ(r(EAX), 0u);
  EXPECT_TRUE(zf());
  EXPECT_EQ(r(EBX), 0xBu);
  EXPECT_EQ(r(ECX), 0xCu);
  EXPECT_EQ(r(EDX), 0xDu);
}

// The game port answered by the test: the masked bits are first waited for
// to be idle (at most 2FFFFh reads), then the one-shots are started with one
// write of 0 and timed until the masked bits drop (at most 2FFFFh reads).
// Bits outside the mask are set in every answer.
TEST_F(MainLoopTest, JoystickTimingWaitsForIdleBitsThenTimesTheOneShots) {
  constexpr uint32_t NEVER = 0xFFFFFFFFu, POLLS = 0x2FFFFu;
  struct Case {
    const char* name;
    uint8_t mask;
    uint8_t busy;          // an answer with a masked bit set
    uint32_t busy_before;  // reads answered busy before the bits are idle
    uint32_t busy_after;   // reads answered busy after the start
    uint32_t expected_eax;
    uint32_t reads_before, reads_after;  // reads before and after the start
    bool started;
  };
  const Case cases[] = {
      {"idle at once, drops after five reads", 0x03, 0xFE, 0, 5, 1, 1, 6, true},
      {"busy for three reads, then drops at once", 0x0C, 0xF7, 3, 0, 1, 4, 1, true},
      {"idle and dropped on the last read of each loop", 0x03, 0xFD, POLLS - 1, POLLS - 1, 1, POLLS, POLLS, true},
      {"never idle", 0x0C, 0xFB, NEVER, 0, 0, POLLS, 0, false},
      {"never drops", 0x03, 0xFF, 0, NEVER, 0, 1, POLLS, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    uint32_t reads_before = 0, reads_after = 0;
    std::vector<uint32_t> writes;  // port << 8 | value
    bool started = false;
    const uint8_t idle = static_cast<uint8_t>(~c.mask);
    set_port_read_handler([&](uint32_t port, uint32_t size) -> std::optional<uint32_t> {
      EXPECT_EQ(port, 0x201u);
      EXPECT_EQ(size, 1u);
      if (!started) return reads_before++ < c.busy_before ? c.busy : idle;
      return reads_after++ < c.busy_after ? c.busy : idle;
    });
    set_port_write_watcher([&](uint32_t port, uint32_t value, uint32_t size) {
      EXPECT_EQ(size, 1u);
      writes.push_back(port << 8 | (value & 0xFF));
      started = true;
    });
    set(EAX, 0xA5A5A500u | c.mask);
    set(EBX, 0xB0B0B0B0u);
    set(ECX, 0xC0C0C0C0u);
    set(EDX, 0xD0D0D0D0u);
    const uint32_t esp = r(ESP);
    call(READ_JOYSTICK_TIMING);
    EXPECT_EQ(r(EAX), c.expected_eax);
    EXPECT_EQ(zf(), c.expected_eax == 0);
    EXPECT_EQ(reads_before, c.reads_before);
    EXPECT_EQ(reads_after, c.reads_after);
    EXPECT_EQ(writes, c.started ? std::vector<uint32_t>{0x20100u} : std::vector<uint32_t>{});
    EXPECT_EQ(r(EBX), 0xB0B0B0B0u);
    EXPECT_EQ(r(ECX), 0xC0C0C0C0u);
    EXPECT_EQ(r(EDX), 0xD0D0D0D0u);
    EXPECT_EQ(r(ESP), esp);
  }
}

// The whole loop: request 1, then frames; pause after frame 2 for three
// requests; quit in frame 3. A button pressed in frame 1 starts a process.
TEST_F(MainLoopTest, LoopRunsFramesPausesAndQuits) {
  constexpr uint32_t PRESS_BODY = 0x00500200u;
  harness_plant16(PRESS_ACTION_TABLE + 6 * 5, 0x1234);
  harness_plant32(PRESS_ACTION_TABLE + 6 * 5 + 2, PRESS_BODY);
  harness_plant16(PRESS_ACTION_TABLE + 6 * 6, 0x6666);  // code 6 starts nothing
  harness_plant32(PRESS_ACTION_TABLE + 6 * 6 + 2, 0);
  harness_plant32(PLAYER1 + 0x24, 2);
  harness_plant32(PLAYER1 + 0x20, 5);
  harness_plant32(PLAYER2 + 0x24, 0xFFFFFFFFu);
  harness_plant32(PLAYER2 + 0x20, 1);
  harness_plant32(DRIVER + 0x18, 0x0001FFFCu);  // the first paused request brings it to 20000h
  harness_plant8(DRIVER + 0x23, 0xFF);  // the byte after the pause flag: keys passed on
  harness_plant32(FRAME_COUNTER, 0x0000FFFFu);  // frame 1 carries into the high word

  struct Request {
    uint32_t al, address, frame_counter, count;
  };
  std::vector<Request> requests;
  set_interrupt_handler([&](uint32_t vector, uint32_t address) {
    ASSERT_EQ(vector, 0x80u);
    const uint32_t count = mem_read32(DRIVER + 0x18) + 1;  // the driver counts every request
    mem_write32(DRIVER + 0x18, count);
    requests.push_back({r(EAX) & 0xFF, address, mem_read32(FRAME_COUNTER), count});
    const size_t n = requests.size();
    mem_write32(DRIVER + 0x10, n == 2 ? ~((1u << 5) | (1u << 6)) : 0xFFFFFFFFu);
    mem_write8(DRIVER + 0x22, n == 3 || n == 4 || n == 5 ? 0xFF : 0);  // paused after frame 2
    mem_write8(DRIVER + 0x21, n == 7 ? 0xFF : 0);
  });
  int frames = 0, randoms = 0, saves = 0;
  std::vector<uint32_t> first_ids;
  std::vector<std::string> setup;
  harness_stub(INIT_SCREEN_BUFFERS, [&] { setup.push_back("init_screen_buffers"); });
  harness_stub(CLEAR_ALL_SCREENS, [&] { setup.push_back("clear_all_screens"); });
  harness_stub(RESET_DISPLAY_STATE, [&] {
    setup.push_back("reset_display_state");
    EXPECT_EQ(g_cpu.if_flag, 1u);  // interrupts enabled by game_init before it
  });
  harness_plant32(PRESS_STACK_TOP, PRESS_STACK_EMPTY - 2);  // left from before: emptied at the start
  harness_plant16(PRESS_STACK_EMPTY - 2, 0x0505);
  harness_stub(FRAME_STEP, [&] {
    ++frames;
    first_ids.push_back(mem_read16(mem_read32(PROCESS_LIST_HEAD) + 4));
  });
  harness_stub(RANDOM_NEXT, [&] { ++randoms; });
  harness_stub(SAVE_SETTINGS, [&] { ++saves; });

  const uint32_t values[] = {0x10, 0x11, 0x12, 0x13, 0, 0x15, 0x16, 0x17};
  for (int i = 0; i < 8; ++i)
    if (i != ESP) set(static_cast<GuestReg>(i), values[i]);
  const uint32_t esp = r(ESP);
  harness_plant8(GAME_RUNNING + 1, 0x5A);     // the bytes after the flag and the
  harness_plant8(0x00544479u, 0x5B);          // event countdown keep their values
  call(GAME_MAIN_LOOP);
  EXPECT_EQ(mem_read8(GAME_RUNNING + 1), 0x5Au);
  EXPECT_EQ(mem_read8(0x00544479u), 0x5Bu);

  ASSERT_EQ(requests.size(), 7u);
  EXPECT_EQ(requests[0].al, 1u);
  EXPECT_EQ(requests[0].address, 0x0041627Du);
  EXPECT_EQ(requests[1].address, 0x0041628Au);
  EXPECT_EQ(requests[1].al, 0u);
  EXPECT_EQ(requests[1].frame_counter, 0x00010000u);
  // While paused: the same frame counter and request count each time.
  for (int i = 3; i <= 5; ++i) {
    EXPECT_EQ(requests[i].address, 0x00416328u) << i;
    EXPECT_EQ(requests[i].al, 0u);
    EXPECT_EQ(requests[i].frame_counter, 0x00010001u) << i;
    EXPECT_EQ(requests[i].count, requests[3].count) << i;
  }
  EXPECT_EQ(requests[6].address, 0x0041628Au);
  EXPECT_EQ(requests[6].frame_counter, 0x00010002u);
  EXPECT_EQ(mem_read32(DRIVER + 0x18), 0x0001FFFCu + 7 - 3);
  EXPECT_EQ(setup, (std::vector<std::string>{"init_screen_buffers", "clear_all_screens", "reset_display_state"}));
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(randoms, 3);
  EXPECT_EQ(saves, 1);

  // The first process, then the press process at the front from frame 2 on;
  // code 6, taken first, was consumed without a process.
  EXPECT_EQ(first_ids, (std::vector<uint32_t>{0x5000, 0x1234, 0x1234}));
  EXPECT_EQ(active().size(), 2u);
  const uint32_t press = mem_read32(PROCESS_LIST_HEAD);
  EXPECT_EQ(mem_read32(press + 0x1C), PRESS_BODY);
  EXPECT_EQ(mem_read32(mem_read32(press) + 0x1C), 0x0040E3A8u);
  EXPECT_EQ(mem_read32(PRESS_STACK_TOP), PRESS_STACK_EMPTY);

  // Countdowns: every non-zero value went down once per frame.
  EXPECT_EQ(mem_read32(PLAYER1 + 0x24), 0u);
  EXPECT_EQ(mem_read32(PLAYER1 + 0x20), 2u);
  EXPECT_EQ(mem_read32(PLAYER2 + 0x24), 0xFFFFFFFCu);
  EXPECT_EQ(mem_read32(PLAYER2 + 0x20), 0u);

  EXPECT_EQ(mem_read8(GAME_RUNNING), 1u);
  EXPECT_EQ(mem_read8(0x00544477u), 0x0Au);
  EXPECT_EQ(mem_read8(0x00544478u), 0x05u);
  EXPECT_EQ(mem_read32(0x00524BA0u), 0x43211234u);
  EXPECT_EQ(mem_read8(0x00544482u), 1u);
  EXPECT_EQ(mem_read8(0x00544483u), 1u);
  for (int i = 0; i < 8; ++i) {
    if (i == ESP) continue;
    EXPECT_EQ(r(static_cast<GuestReg>(i)), values[i]) << i;
  }
  EXPECT_EQ(r(ESP), esp);
}

// With the pool exhausted the codes wait on the stack; a later frame starts
// them, the most recent code first.
TEST_F(MainLoopTest, CodesWaitWhileThePoolIsExhausted) {
  for (uint32_t code : {5u, 7u}) {
    harness_plant16(PRESS_ACTION_TABLE + 6 * code, static_cast<uint16_t>(0x100 + code));
    harness_plant32(PRESS_ACTION_TABLE + 6 * code + 2, 0x00500200u + code);
  }
  int requests = 0;
  set_interrupt_handler([&](uint32_t, uint32_t) {
    ++requests;
    mem_write32(DRIVER + 0x10, requests == 2 ? ~((1u << 5) | (1u << 7)) : 0xFFFFFFFFu);
    mem_write8(DRIVER + 0x21, requests == 4 ? 0xFF : 0);
  });
  uint32_t saved_free = 0;
  std::vector<size_t> stacked;
  int frames = 0;
  harness_stub(INIT_SCREEN_BUFFERS, [] {});
  harness_stub(CLEAR_ALL_SCREENS, [] {});
  harness_stub(RESET_DISPLAY_STATE, [] {});
  harness_stub(RANDOM_NEXT, [] {});
  harness_stub(SAVE_SETTINGS, [] {});
  harness_stub(FRAME_STEP, [&] {
    ++frames;
    stacked.push_back(stack().size());
    if (frames == 1) {  // no free record in frame 1
      saved_free = mem_read32(PROCESS_FREE_LIST);
      mem_write32(PROCESS_FREE_LIST, 0);
    } else if (frames == 2) {
      mem_write32(PROCESS_FREE_LIST, saved_free);
    }
  });
  call(GAME_MAIN_LOOP);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(stacked, (std::vector<size_t>{0, 2, 0}));
  std::vector<uint32_t> ids;
  for (uint32_t p : active()) ids.push_back(mem_read16(p + 4));
  EXPECT_EQ(ids, (std::vector<uint32_t>{0x105, 0x107, 0x5000}));
}

// The four countdowns over three frames: each non-zero dword goes down by one
// per frame, a negative one too and one whose low word is 0; one that reaches
// 0 stays there whatever the dwords beside it hold.
TEST_F(MainLoopTest, CountdownsGoDownWhileNotZero) {
  const uint32_t countdowns[] = {PLAYER1 + 0x24, PLAYER1 + 0x20, PLAYER2 + 0x24, PLAYER2 + 0x20};
  struct Case {
    uint32_t before[4], after[4];
  };
  const Case cases[] = {
      {{2, 0xFFFF0000u, 1, 0x7FFF0000u}, {0, 0xFFFEFFFDu, 0, 0x7FFEFFFDu}},
      {{0x00010000u, 2, 0xFFFF0000u, 1}, {0x0000FFFDu, 0, 0xFFFEFFFDu, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex_text(c.before[0]));
    SetUp();
    for (int i = 0; i < 4; ++i) harness_plant32(countdowns[i], c.before[i]);
    harness_plant32(PLAYER1 + 0x1C, 0xA5A5A5A5u);  // the dwords before the countdowns
    harness_plant32(PLAYER2 + 0x1C, 0xA5A5A5A5u);
    int requests = 0;
    set_interrupt_handler([&](uint32_t, uint32_t) {
      ++requests;
      mem_write8(DRIVER + 0x21, requests == 4 ? 0xFF : 0);  // quit in frame 3
    });
    for (uint32_t stub : {INIT_SCREEN_BUFFERS, CLEAR_ALL_SCREENS, RESET_DISPLAY_STATE, RANDOM_NEXT, SAVE_SETTINGS,
                          FRAME_STEP})
      harness_stub(stub, [] {});
    call(GAME_MAIN_LOOP);
    ASSERT_EQ(requests, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mem_read32(countdowns[i]), c.after[i]) << i;
    EXPECT_EQ(mem_read32(PLAYER1 + 0x1C), 0xA5A5A5A5u);
    EXPECT_EQ(mem_read32(PLAYER2 + 0x1C), 0xA5A5A5A5u);
    TearDown();
  }
}

TEST_F(MainLoopTest, ControllerModeFlagsFollowTheSettingsBits) {
  const struct {
    uint32_t flags;
    uint8_t b82, b83;
  } cases[] = {{0, 1, 1}, {1, 0, 1}, {2, 1, 0}, {3, 0, 0},
                // The other bits of the option dword play no part.
                {0xFFFFFFFCu, 1, 1}, {0xFFFFFFFDu, 0, 1}, {0xFFFFFFFEu, 1, 0}};
  harness_plant8(0x00544481u, 0xAA);  // byte stores leave the neighbours alone
  harness_plant8(0x00544484u, 0xAA);
  for (const auto& c : cases) {
    harness_plant32(0x00524938u, c.flags);
    call(0x00416795u);
    EXPECT_EQ(mem_read8(0x00544482u), c.b82) << c.flags;
    EXPECT_EQ(mem_read8(0x00544483u), c.b83) << c.flags;
    EXPECT_EQ(r(EBX), c.b83);
    EXPECT_EQ(mem_read8(0x00544481u), 0xAAu);
    EXPECT_EQ(mem_read8(0x00544484u), 0xAAu);
  }
}

}  // namespace
}  // namespace engine
