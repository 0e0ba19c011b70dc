// The test and benchmark builds' side of the page's module: their clocks, whose churn stops where
// the page's address asks (?frozen-churn), so that the same presses give the same levels, and
// whose countdown's time a test moves on; and what they read of the board beside what the page
// itself asks: the caption of an element by name, the computer's route, the game's numbers and a
// cell's place. page_hooks.js gives them to the tests.
#include <emscripten.h>

#include <string>

#include "layout.hpp"
#include "page_module.hpp"
#include "pixels.hpp"

extern "C" {
int quorvel_test_frozen_churn();
void quorvel_test_bind();
}

namespace {

namespace screen = quorvel::screen;

double moved_on_ms = 0;  // how far a test has moved the countdown's clock past real time

const screen::BoardController& controller() { return quorvel::web::page_board().controller(); }
const quorvel::GameState& state() { return controller().state(); }

// The tests' ways in are bound as the module starts, before the page creates the board.
struct Bind {
  Bind() { quorvel_test_bind(); }
} bind;

}  // namespace

namespace quorvel::web {

PageClocks page_clocks() {
  const screen::MonotonicClock real = screen::steady_clock_ms();
  return {quorvel_test_frozen_churn() != 0 ? ChurnClock::frozen() : ChurnClock::steady(),
          [real] { return real() + moved_on_ms; }};
}

}  // namespace quorvel::web

extern "C" {

// The countdown's clock moved on by `ms`, as if that much time had passed.
EMSCRIPTEN_KEEPALIVE void quorvel_test_move_clock(double ms) { moved_on_ms += ms; }

// An element by its family's name, `family_length` bytes in the text room, and its index.
EMSCRIPTEN_KEEPALIVE const char* quorvel_test_caption(int family_length, int index) {
  const auto element = quorvel::element_by_name(quorvel::web::page_room_text(family_length), index);
  return quorvel::web::page_text(element ? std::string(controller().model().caption(*element)) : std::string("?"));
}
EMSCRIPTEN_KEEPALIVE int quorvel_test_visible(int family_length, int index) {
  const auto element = quorvel::element_by_name(quorvel::web::page_room_text(family_length), index);
  return element && controller().model().visible(*element) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int quorvel_test_route(int column) {
  return quorvel::lane_code(state().route[static_cast<std::size_t>(column) % quorvel::kColumns]);
}
EMSCRIPTEN_KEEPALIVE int quorvel_test_level() { return state().level; }
EMSCRIPTEN_KEEPALIVE int quorvel_test_timeleft() { return state().timeleft; }
EMSCRIPTEN_KEEPALIVE int quorvel_test_score() { return state().score; }
EMSCRIPTEN_KEEPALIVE int quorvel_test_paused() { return controller().paused() ? 1 : 0; }
// A playable cell's place, in logical pixels: edge 0 left, 1 top, 2 width, 3 height.
EMSCRIPTEN_KEEPALIVE double quorvel_cell_geometry(int lane, int column, int edge) {
  const screen::PixelRect r =
      screen::to_pixels(screen::cell_rect(quorvel::kAllLanes[static_cast<std::size_t>(lane % quorvel::kLanes)], column));
  switch (edge) {
    case 0: return r.x;
    case 1: return r.y;
    case 2: return r.width;
    default: return r.height;
  }
}
}
