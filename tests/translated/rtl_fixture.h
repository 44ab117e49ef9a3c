// Shared set-up of the run-time library tests (units 41 and 42): a fresh
// machine, the two error-variable address routines of the neighbouring unit
// stubbed, and interrupts left to the runtime unless a test intercepts them.
#pragma once

#include "runtime/machine.h"
#include "support/guest_harness.h"
#include "tests/translated/interrupt_seam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rtl {

constexpr uint32_t ERRNO = 0x0055AD20u;
constexpr uint32_t DOSERROR = 0x0055AD24u;
constexpr uint32_t ERRNO_ADDRESS_ROUTINE = 0x00439DF7u;
constexpr uint32_t DOSERROR_ADDRESS_ROUTINE = 0x00439DFDu;

// Routines of other units that the tests stand in for.
constexpr uint32_t MALLOC = 0x0042CC14u;
constexpr uint32_t FREE = 0x0042CFCFu;
constexpr uint32_t MEMSET = 0x0042CA10u;
constexpr uint32_t LSEEK = 0x0042D076u;
constexpr uint32_t ISATTY = 0x0042ED36u;
constexpr uint32_t FLUSH_STREAM = 0x00436E9Cu;
constexpr uint32_t STREAM_PUT_CHAR = 0x004390FEu;
constexpr uint32_t ALLOC_STREAM_BUFFER = 0x004391A2u;
constexpr uint32_t FORMAT_ENGINE = 0x00439219u;
constexpr uint32_t SET_BREAK = 0x00439EDBu;
constexpr uint32_t FGETC = 0x0043A105u;
constexpr uint32_t TELL = 0x0043A269u;

// Registers a routine must keep, each with a marker value.
using KeptRegisters = std::vector<std::pair<GuestReg, uint32_t>>;
inline const KeptRegisters kKeptAll = {{EBX, 0xB1}, {ECX, 0xC1}, {EDX, 0xD1}, {ESI, 0x51}, {EDI, 0xE1}};

class RtlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_reset();
    set_interrupt_handler({});
    harness_stub(ERRNO_ADDRESS_ROUTINE, [] { g_cpu.regs[EAX] = ERRNO; });
    harness_stub(DOSERROR_ADDRESS_ROUTINE, [] { g_cpu.regs[EAX] = DOSERROR; });
  }
  void TearDown() override { set_interrupt_handler({}); }

  // Calls a routine and fails the test when it does not come back.
  static void call(uint32_t address) { ASSERT_TRUE(harness_call(address, 200000)); }

  // The markers go in before a call and are checked after it.
  static void plant_kept(const KeptRegisters& kept) {
    for (const auto& [reg, value] : kept) harness_set_reg(reg, value);
  }
  static void expect_kept(const KeptRegisters& kept) {
    for (const auto& [reg, value] : kept) EXPECT_EQ(harness_reg(reg), value) << "register " << reg;
  }

  static void plant_text(uint32_t address, const std::string& text) {
    for (size_t i = 0; i <= text.size(); ++i)
      mem_write8(address + static_cast<uint32_t>(i), i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  }
  static std::string read_text(uint32_t address, size_t max = 4096) {
    std::string out;
    for (size_t i = 0; i < max; ++i) {
      const uint8_t c = mem_read8(address + static_cast<uint32_t>(i));
      if (c == 0) break;
      out.push_back(static_cast<char>(c));
    }
    return out;
  }
};

}  // namespace rtl
