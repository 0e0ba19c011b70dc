// The product's clocks: Emscripten's steady clock reads performance.now(), to a fraction of a
// millisecond, so the churn and the countdown count real time as on the desktop.
#include "page_module.hpp"

namespace quorvel::web {

PageClocks page_clocks() { return {ChurnClock::steady(), screen::steady_clock_ms()}; }

}  // namespace quorvel::web
