// Shared set-up of the sound library's output tests (units 36-38 and 45): a
// fresh machine, guest stack-argument access for host stand-ins, and a log
// of the calls that the stand-ins record.
#pragma once

#include "support/guest_harness.h"
#include "translated/units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace snd_test {

// Records and tables the tests place (free guest memory).
constexpr uint32_t DRIVER = 0x00600000u;        // a DigitalDriver
constexpr uint32_t SOUND_DRIVER = 0x00600200u;  // a SoundDriver
constexpr uint32_t SAMPLES = 0x00601000u;       // sample records, 2196 bytes apart
constexpr uint32_t SAMPLE_SIZE = 2196;
constexpr uint32_t BUILD = 0x00610000u;
constexpr uint32_t SOURCE = 0x00620000u;
constexpr uint32_t HALVES = 0x00630000u;
constexpr uint32_t IMAGE = 0x00640000u;
constexpr uint32_t PREFERENCES = 0x0055A9E8u;
constexpr uint32_t ERROR_TEXT = 0x0055A8E8u;
constexpr uint32_t PAN_TABLE = 0x00545288u;
constexpr uint32_t MIX_TABLE = 0x004371BCu, COPY_TABLE = 0x00436FBCu;

// Routines.
constexpr uint32_t LOCK_SAMPLE_MODULE = 0x0042F0C0u, BUILD_TABLES = 0x0042F200u, SERVICE = 0x0042F480u,
                   SELECT_FORMAT = 0x0042F670u, APPLY_IO_PARAMS = 0x0042FAF0u, REMOVE = 0x0042FBF0u,
                   INSTALL_DIGITAL = 0x0042FCA0u, INSTALL_DRIVER = 0x004302B0u, INSTALL_FROM_INI = 0x00430370u,
                   UNLOCK_SAMPLE_MODULE = 0x004309F0u, LOCK_FILE_MODULE = 0x00430AA8u,
                   VOICE_NEXT_BLOCK = 0x00430B3Cu, VOICE_END_CALLBACK = 0x00430DA9u, FILE_SAMPLE_END = 0x00430ADEu,
                   SETUP_WAVE = 0x00430DB9u, ALLOCATE_FILE_SAMPLE = 0x00430EA3u, UNLOCK_FILE_MODULE = 0x004310C2u,
                   MIX_SAMPLE = 0x00438CC4u, COPY_BUILD = 0x00438EC5u, CLEAR_BUILD = 0x00438F57u,
                   LOCK_MIXER = 0x00438F83u;
// Routines of other units the stand-ins replace.
constexpr uint32_t ALLOC_LOCKED = 0x004039A0u, FREE_LOCKED = 0x004039C1u, ALLOC_DOS = 0x004039E2u,
                   FREE_DOS = 0x00403A67u, LOCK_LINEAR_RANGE = 0x00403A93u, UNLOCK_LINEAR_RANGE = 0x00403AFCu,
                   LOCK_REGION = 0x00403B21u, UNLOCK_REGION = 0x00403B38u, FILE_SIZE = 0x0040410Cu,
                   LOAD_WHOLE_FILE = 0x00404158u, RESTORE_IRQ = 0x00428201u, DISABLE_INTERRUPTS = 0x00428275u,
                   RESTORE_INTERRUPTS = 0x0042827Au, CALL_DRIVER = 0x00428288u, WAIT_RETRACES = 0x0042839Eu,
                   READ_INI = 0x00428410u, REGISTER_TIMER = 0x00428769u, SET_TIMER_USER = 0x00428854u,
                   SET_TIMER_FREQUENCY = 0x004289BDu, START_TIMER = 0x00428B87u, RELEASE_TIMER = 0x00428D25u,
                   GET_ENV_PARAMS = 0x00428DF4u, LOAD_DRIVER = 0x00428ED9u, UNLOAD_DRIVER = 0x00428FCCu,
                   ALLOCATE_SAMPLE = 0x00429271u, RELEASE_SAMPLE = 0x0042944Fu, INIT_SAMPLE = 0x004294BCu,
                   SET_ADDRESS = 0x0042962Fu, SET_TYPE = 0x004296B1u, START_SAMPLE = 0x00429733u,
                   SET_RATE = 0x004298E7u, SET_END_CALLBACK = 0x0042A5DFu, MEMSET = 0x0042CA10u;

inline uint32_t stack_arg(int k) { return mem_read32(linear(SEG_SS, g_cpu.regs[ESP] + 4 + 4 * k)); }

struct Call {
  std::string name;
  std::vector<uint32_t> args;
  bool operator==(const Call& o) const { return name == o.name && args == o.args; }
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) {
  os << c.name << "(";
  for (size_t i = 0; i < c.args.size(); ++i) os << (i ? ", " : "") << std::hex << c.args[i];
  return os << ")";
}

class SoundOutputTest : public ::testing::Test {
 protected:
  std::vector<Call> calls;

  void SetUp() override { harness_reset(); }

  // A stand-in that records its first `n` stack arguments and answers `result`
  // in EAX, unless the routine keeps EAX; it keeps what the routine at
  // `address` keeps, or what `contract` says.
  void record(uint32_t address, const std::string& name, int n, uint32_t result = 0) {
    record(address, name, n, result, harness_routine_contract(address));
  }
  // A stand-in for lock_region or unlock_region: records (address, length) and,
  // as the routine does, leaves EBX = the address.
  void record_region(uint32_t address, const std::string& name) {
    harness_stub(address, [this, name] {
      calls.push_back({name, {stack_arg(0), stack_arg(1)}});
      g_cpu.regs[EBX] = stack_arg(0);
    });
  }
  void record(uint32_t address, const std::string& name, int n, uint32_t result, StubContract contract) {
    harness_stub(
        address,
        [this, name, n, result, keeps_eax = (contract.keeps & stub_regs({EAX})) != 0] {
          Call c{name, {}};
          for (int k = 0; k < n; ++k) c.args.push_back(stack_arg(k));
          calls.push_back(c);
          if (!keeps_eax) g_cpu.regs[EAX] = result;
        },
        contract);
  }
  std::vector<Call> named(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.name == name) out.push_back(c);
    return out;
  }
  static void pref(int k, uint32_t value) { mem_write32(PREFERENCES + 4 * k, value); }
  // Calls a stack-argument routine with its arguments and removes them.
  static void call(uint32_t address, const std::vector<uint32_t>& args, uint64_t budget = 2000000) {
    for (size_t i = args.size(); i-- > 0;) {
      g_cpu.regs[ESP] -= 4;
      mem_write32(linear(SEG_SS, g_cpu.regs[ESP]), args[i]);
    }
    ASSERT_TRUE(harness_call(address, budget));
    g_cpu.regs[ESP] += 4 * static_cast<uint32_t>(args.size());
  }
};

}  // namespace snd_test
