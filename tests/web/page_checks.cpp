// The test site's module checks every invariant of the board after every event the page hands
// in, and lets the browser tests read the faults found.
#include <emscripten.h>

#include <string>
#include <vector>

#include "invariants.hpp"
#include "page_module.hpp"

namespace {

struct Checks {
  quorvel::reliability::InvariantChecker checker;
  std::vector<std::string> faults;

  Checks() {
    quorvel::web::after_page_events([this](const quorvel::web::WebBoard& board) {
      const quorvel::screen::BoardController& controller = board.controller();
      for (std::string& fault : checker.check(controller.model(), controller.state())) faults.push_back(std::move(fault));
    });
  }
};

Checks checks;

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE int quorvel_test_fault_count() { return static_cast<int>(checks.faults.size()); }
EMSCRIPTEN_KEEPALIVE const char* quorvel_test_fault(int index) {
  return checks.faults.at(static_cast<std::size_t>(index)).c_str();
}
EMSCRIPTEN_KEEPALIVE double quorvel_test_checks() { return static_cast<double>(checks.checker.checks_made()); }
}
