// The test site's module checks every invariant of the board after every event the page hands
// in (page_hooks.js calls quorvel_test_check after each), and lets the browser tests read the
// faults found.
#include <emscripten.h>

#include <string>
#include <vector>

#include "invariants.hpp"
#include "page_module.hpp"

extern "C" void quorvel_test_check_every_event();

namespace {

struct Checks {
  quorvel::reliability::InvariantChecker checker;
  std::vector<std::string> faults;

  Checks() { quorvel_test_check_every_event(); }
};

Checks checks;

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void quorvel_test_check() {
  const quorvel::screen::BoardController& controller = quorvel::web::page_board().controller();
  for (std::string& fault : checks.checker.check(controller.model(), controller.state(), controller.phase())) {
    checks.faults.push_back(std::move(fault));
  }
}
EMSCRIPTEN_KEEPALIVE int quorvel_test_fault_count() { return static_cast<int>(checks.faults.size()); }
EMSCRIPTEN_KEEPALIVE const char* quorvel_test_fault(int index) {
  return checks.faults.at(static_cast<std::size_t>(index)).c_str();
}
EMSCRIPTEN_KEEPALIVE double quorvel_test_checks() { return static_cast<double>(checks.checker.checks_made()); }
}
