/*
 * Drives emulated PC devices through their I/O ports and checks the registers, answers and log
 * lines that result. Port writes go in by port_out, answers come back by port_in, and the tests
 * also set or read device globals such as g_pit, g_pic and g_dac to see what lies behind a port.
 * Those globals outlive a test, so the fixture resets the devices and opens a log first. Retrace
 * and counter tests pass a time in milliseconds instead of waiting for the clock.
 */
#include "runtime/clock.h"
#include "runtime/cpu.h"
#include "runtime/devices.h"
#include "runtime/log.h"
#include "runtime/pit.h"
#include "runtime/ports.h"
#include "runtime/dma.h"
#include "runtime/sb16.h"
#include "runtime/vga.h"
#include "runtime/video.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class PortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guest_memory_allocate());
    devices_reset();
    g_cpu.stop_flag.store(0);
    ASSERT_TRUE(log_open(log_folder.file("vx9native.log").c_str()));
  }
  std::string log_text() { return read_log_file(log_folder.file("vx9native.log")); }
  // The search resumes one character after a hit, so overlapping matches count separately: "aa"
  // occurs twice in "aaa".
  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  TempFolder log_folder;
};

TEST_F(PortsTest, TimerDivisorProgramming) {
  // 36h selects channel 0 with low byte then high byte, so the divisor must stay as it was until
  // the second byte arrives.
  port_out(0x43, 0x36, 1);
  port_out(0x40, 0x9C, 1);
  EXPECT_EQ(g_pit.divisor, 0x10000u) << "a low byte alone changes nothing";
  const double before = runtime_ms();
  port_out(0x40, 0x2E, 1);
  // 2E9Ch is 11932, and 1193182 / 11932 rounds to the 100.0 Hz in the log. The completing byte
  // also makes a tick due at once, hence a due time between the two clock readings.
  EXPECT_EQ(g_pit.divisor, 0x2E9Cu);
  EXPECT_GE(g_pit.next_tick_ms, before);
  EXPECT_LE(g_pit.next_tick_ms, runtime_ms());
  EXPECT_NE(log_text().find("PIT divisor 11932 (100.0 Hz)\n"), std::string::npos) << log_text();

  port_out(0x40, 0x00, 1);
  port_out(0x40, 0x00, 1);
  EXPECT_EQ(g_pit.divisor, 0x10000u) << "0 programs 65,536";

  // Low-byte-only mode: every byte is a whole divisor. Other channels are ignored.
  port_out(0x43, 0x10, 1);
  // 40h is 64, and 1193182 / 64 gives 18643.5 Hz.
  port_out(0x40, 0x40, 1);
  EXPECT_EQ(g_pit.divisor, 0x40u);
  port_out(0x43, 0x76, 1);  // channel 1
  // 76h also asks for low-then-high access, but for channel 1. Had it reached channel 0, this flag
  // would be 1 again.
  EXPECT_EQ(g_pit.lohi_mode, 0);
  EXPECT_NE(log_text().find("PIT divisor 64 (18643.5 Hz)\n"), std::string::npos) << log_text();
}

TEST_F(PortsTest, TimerCounterFollowsTheClock) {
  EXPECT_EQ(pit_counter_at(0.0), 0);
  // The counter is the number of 1193182 Hz clocks since time 0, cut to its low byte: 1193 is
  // 4A9h, which reads as A9h.
  EXPECT_EQ(pit_counter_at(1.0), 1193 & 0xFF);
  EXPECT_EQ(pit_counter_at(1000.0), 1193182 & 0xFF);
  g_pit.divisor = 100;  // does not enter
  EXPECT_EQ(pit_counter_at(1000.0), 1193182 & 0xFF);
}

TEST_F(PortsTest, InterruptControllerEoiAndReadSelect) {
  // Levels 1 and 5 are in service. The plain EOI 20h ends the lowest-numbered one, leaving 20h;
  // 65h names level 5 and clears that.
  g_pic.isr = 0x22;
  port_out(0x20, 0x20, 1);
  EXPECT_EQ(g_pic.isr, 0x20);
  port_out(0x20, 0x65, 1);
  EXPECT_EQ(g_pic.isr, 0x00);
  port_out(0x20, 0x20, 1);
  EXPECT_EQ(g_pic.isr, 0x00) << "EOI with nothing in service";

  // Different values in the two registers show which one port 20h returns: irr at first, isr after
  // 0Bh, irr again after 0Ah.
  g_pic.irr = 0x21;
  g_pic.isr = 0x02;
  EXPECT_EQ(port_in(0x20, 1), 0x21u);
  port_out(0x20, 0x0B, 1);
  EXPECT_EQ(port_in(0x20, 1), 0x02u);
  port_out(0x20, 0x0A, 1);
  EXPECT_EQ(port_in(0x20, 1), 0x21u);

  port_out(0x20, 0x11, 1);  // ICW1: ignored
  EXPECT_EQ(g_pic.read_select, 0x0A);
  EXPECT_EQ(port_in(0x21, 1), 0xB8u);
  port_out(0x21, 0xFC, 1);
  port_out(0xA1, 0x12, 1);
  EXPECT_EQ(port_in(0x21, 1), 0xFCu);
  EXPECT_EQ(port_in(0xA1, 1), 0x12u);
  EXPECT_EQ(port_in(0xA0, 1), 0x00u);
}

TEST_F(PortsTest, KeyboardControllerStatusAndLatch) {
  EXPECT_EQ(port_in(0x64, 1), 0x1Cu);
  inject_scancode(0x1C, 1);
  EXPECT_EQ(g_key_ring.codes[0], 0x1C);
  // The BIOS word holds the scan code in its high byte and the character in its low byte: 1Ch and
  // 0Dh for Enter. The ring gets the bare code, with bit 7 added on release (9Ch).
  EXPECT_EQ(g_bios_keys.words[0], 0x1C0D);
  inject_scancode(0x1C, 0);
  EXPECT_EQ(g_key_ring.codes[1], 0x9C);
  EXPECT_EQ(g_bios_keys.write_index, 1) << "a release does not reach the BIOS queue";
  EXPECT_EQ(port_in(0x64, 1), 0x1Du);
  // Port 60h answers from this latch and not from the ring, so the queued codes do not affect the
  // next two reads.
  key_latch = 0x2A;
  EXPECT_EQ(port_in(0x60, 1), 0x2Au);
  EXPECT_EQ(port_in(0x60, 1), 0x2Au) << "reading does not consume";
  uint8_t code;
  // Emptying the ring clears status bit 0, which turns 1Dh back into 1Ch.
  while (key_ring_take(&code)) {}
  EXPECT_EQ(port_in(0x64, 1), 0x1Cu);

  // Releases bypass the BIOS queue, so this loop fills the key ring alone.
  for (int i = 0; i < 256; ++i) inject_scancode(0x1E, 0);
  int queued = 0;
  while (key_ring_take(&code)) ++queued;
  EXPECT_EQ(queued, 255) << "the 256th code is dropped";
}

TEST_F(PortsTest, PaletteWritesAndReadsWrap) {
  port_out(0x3C8, 0xFF, 1);
  // Twelve bytes fill entries FFh, 00h, 01h and 02h. The extra 40h bit must be masked off, so the
  // last byte, 4Bh, is stored as 11 in entry 02h.
  for (int entry = 0; entry < 4; ++entry)
    for (int c = 0; c < 3; ++c) port_out(0x3C9, 0x40 | (entry * 3 + c), 1);
  EXPECT_EQ(g_dac.rgb[0xFF][0], 0);  // 40h AND 3Fh
  EXPECT_EQ(g_dac.rgb[0xFF][2], 2);
  EXPECT_EQ(g_dac.rgb[0x00][0], 3);
  EXPECT_EQ(g_dac.rgb[0x02][2], 11);
  EXPECT_EQ(g_dac.write_index, 3u);

  port_out(0x3C7, 0xFF, 1);
  EXPECT_EQ(port_in(0x3C7, 1), 0x03u);
  std::vector<uint32_t> read;
  for (int i = 0; i < 4; ++i) read.push_back(port_in(0x3C9, 1));
  EXPECT_EQ(read, (std::vector<uint32_t>{0, 1, 2, 3})) << "entry FFh, then entry 00h";
  EXPECT_EQ(port_in(0x3C7, 1), 0x00u);

  // A word to the data port writes the low byte and then 0.
  port_out(0x3C8, 0x10, 1);
  port_out(0x3C9, 0x2A3F, 2);
  EXPECT_EQ(g_dac.rgb[0x10][0], 0x3F);
  EXPECT_EQ(g_dac.rgb[0x10][1], 0x00);
  EXPECT_EQ(g_dac.write_component, 2u);
}

TEST_F(PortsTest, WordAndDoublewordSplits) {
  port_out(0x43, 0x36, 1);
  port_out(0x40, 0x1234, 2);  // 34h to 40h, 12h to 41h (ignored)
  EXPECT_EQ(g_pit.low_latch, 0x34);
  // Had 12h gone to port 40h as well, it would have completed the pair and made the divisor 1234h.
  EXPECT_EQ(g_pit.divisor, 0x10000u);

  g_pic.irr = 0x11;
  g_pic.master_imr = 0x22;
  // The low byte comes from port 20h (irr) and the high byte from port 21h (the mask).
  EXPECT_EQ(port_in(0x20, 2), 0x2211u);
  EXPECT_EQ(port_in(0x20, 4), 0x11u) << "a doubleword read reads one byte";
  port_out(0x21, 0xAABBCCDD, 4);
  EXPECT_EQ(g_pic.master_imr, 0xDD);

  // Sound Blaster: after a DSP reset the answer AAh waits; a word read of
  // the data port reads that one byte only.
  port_out(0x226, 1, 1);
  port_out(0x226, 0, 1);
  EXPECT_EQ(port_in(0x22A, 2), 0xAAu);
  // DMA: a word write is two byte writes, low then high, through the flip-flop.
  port_out(0x0C, 0, 1);       // clear the first controller's flip-flop
  port_out(0x02, 0x3412, 2);  // channel 1 address: 12h, then 34h into the next port (count)
  EXPECT_EQ(g_dma.channels[1].base_address & 0xFF, 0x12u);
  port_out(0x83, 0x07, 1);    // channel 1 page
  EXPECT_EQ(g_dma.channels[1].page, 0x07);
  EXPECT_EQ(port_in(0x83, 1), 0x07u);
}

TEST_F(PortsTest, FixedAnswersAndUnhandledPortsLogOnce) {
  struct Case { uint32_t port; uint32_t value; };
  // Port 230h appears twice to prove that a repeated read adds no second line. The other ports
  // must answer without being logged at all.
  for (const Case& c : {Case{0x61, 0x20}, Case{0x201, 0xFF}, Case{0x388, 0x00}, Case{0x389, 0x00},
                        Case{0x240, 0xFF}, Case{0x24F, 0xFF}, Case{0x230, 0xFF}, Case{0x230, 0xFF},
                        Case{0x500, 0xFF}}) {
    EXPECT_EQ(port_in(c.port, 1), c.value) << std::hex << c.port;
  }
  port_out(0x231, 0x5A, 1);
  // A different value on the same port is still a repeat, so the log keeps 5A and never shows 5B.
  port_out(0x231, 0x5B, 1);
  for (uint32_t port : {0x3C0u, 0x3C4u, 0x3D5u, 0x41u, 0x61u, 0x388u, 0x245u, 0x1000u}) port_out(port, 1, 1);
  const std::string text = log_text();
  EXPECT_EQ(count(text, "in  port "), 1u) << text;
  EXPECT_EQ(count(text, "in  port 230\n"), 1u) << text;
  EXPECT_EQ(count(text, "out port "), 1u) << text;
  EXPECT_NE(text.find("out port 231 = 5A\n"), std::string::npos) << text;
}

TEST_F(PortsTest, RetraceModelAtGivenTimes) {
  presented_frame_count = 0;
  next_frame_ms = 1e12;  // nothing due
  struct Case { double t; uint8_t value; };
  // 1000 ms is exactly 70 refreshes: phase 0.5 ms lies in the retrace.
  // Display-inactive toggles 31 times per ms outside the retrace: sample
  // the middle of a 1/31 ms step to stay clear of rounding at its edges.
  const double step = 1.0 / 31.0;
  // Bit 3 marks the retrace and bit 0 the inactive display. 62.5 steps fall in even step 62,
  // giving 00h, and 63.5 in odd step 63, giving 01h. The samples at 1.1 ms and 1.25 ms lie on
  // either side of the retrace's end.
  for (const Case& c : {Case{1000.5, 0x09}, Case{1000.0 + 62.5 * step, 0x00}, Case{1000.0 + 63.5 * step, 0x01},
                        Case{1000.0 + 1.25, 0x00}, Case{1000.0 + 14.0, 0x00}, Case{1000.0 + VGA_REFRESH_MS + 1.1, 0x09}}) {
    // Cleared before each sample, or a flag left by the previous read would satisfy the check
    // below.
    g_cpu.stop_flag.store(0);
    EXPECT_EQ(vga_status_read_at(c.t), c.value) << c.t;
    EXPECT_EQ(g_cpu.stop_flag.load(), 1u) << "every status read stops";
  }
  EXPECT_EQ(vga_status_read_at(1005.0) & 0x08, 0);
  EXPECT_EQ(presented_frame_count, 0u);
}

TEST_F(PortsTest, DueFramePresentedAtStartOfRetrace) {
  presented_frame_count = 0;
  retrace_seen = 0;
  next_frame_ms = 1001.5;  // due within 2 ms of the retrace
  EXPECT_EQ(vga_status_read_at(1000.1), 0x09);
  EXPECT_EQ(presented_frame_count, 1u);
  EXPECT_DOUBLE_EQ(next_frame_ms, 1000.1 + VGA_REFRESH_MS);
  // This frame is long overdue, so only retrace_seen can hold it back.
  next_frame_ms = 0.0;
  EXPECT_EQ(vga_status_read_at(1000.3), 0x09);
  EXPECT_EQ(presented_frame_count, 1u) << "once per retrace";
  // A read outside the retrace clears retrace_seen, which lets the next retrace present the
  // overdue frame.
  vga_status_read_at(1005.0);
  EXPECT_EQ(retrace_seen, 0);
  EXPECT_EQ(vga_status_read_at(1000.0 + VGA_REFRESH_MS + 0.2), 0x09);
  EXPECT_EQ(presented_frame_count, 2u);

  retrace_seen = 0;
  // The read below happens at about 1028.8 ms, far more than 2 ms before this due time.
  next_frame_ms = 2000.0;
  vga_status_read_at(1000.0 + 2 * VGA_REFRESH_MS + 0.2);
  EXPECT_EQ(presented_frame_count, 2u) << "a frame not yet due waits";
}

}  // namespace
