// The reaction fixture with a few more recorders, for the fighter moves,
// reaction stubs, recovery dispatch and unit-23 routines: each recorder adds
// one line (its name and, where given, a description of its arguments) and
// either returns, returns through the EBP stack, or ends the run.
#pragma once

#include "tests/translated/reaction_fixture.h"

#include <functional>
#include <optional>
#include <string>

namespace reaction {

class MoveReactionTest : public ReactionTest {
 protected:
  // Each case of a table starts from the default answers again.
  void SetUp() override {
    ReactionTest::SetUp();
    kind7 = kind8 = player = away_held = airborne = block_held = false;
    direction_bits = 0;
  }

  // A recorder at address; `then` may answer (registers, flags, memory). A
  // routine of the tests' own (in no unit) names what it keeps in `contract`.
  void record(uint32_t address, const std::string& name, Kind kind = PLAIN,
              std::function<std::string()> args = {}, std::function<void()> then = {},
              std::optional<StubContract> contract = std::nullopt) {
    std::function<void()> body = [this, name, kind, args, then] {
      uint32_t* r = g_cpu.regs;
      if (kind == BY_EBP) {
        const uint32_t ret = mem_read32(r[EBP]);
        r[EBP] += 4;
        guest_push32(ret);
      }
      std::string line = kind == END ? "end " + name : name;
      if (args) {
        const std::string a = args();
        if (!a.empty()) line += " " + a;
      }
      lines.push_back(line);
      if (then) then();
      if (on_line) on_line(line);
      if (kind == END) guest_push32(FIGHTER_HALT);
    };
    if (contract) {
      harness_stub(address, body, *contract);
    } else {
      harness_stub(address, body);
    }
  }

  // Calls a routine that returns with RET; true when it came back.
  bool call_routine(uint32_t entry, uint64_t budget = 50000) {
    use_process(P1_PROCESS, P1_OBJECT);
    guest_push32(FIGHTER_HALT);
    return run(entry, FIGHTER_HALT, budget);
  }

  static std::string eax_text() { return std::to_string(g_cpu.regs[EAX]); }
  static std::string edx_hex() { return hex(g_cpu.regs[EDX]); }
};

}  // namespace reaction
