// What the test and benchmark builds of the page read of the board, beside what the page itself
// asks: the caption of an element by name, the computer's route, the game's numbers and a cell's
// place.
#include <emscripten.h>

#include <string>

#include "layout.hpp"
#include "page_module.hpp"
#include "pixels.hpp"

namespace {

namespace screen = quorvel::screen;

const screen::BoardController& controller() { return quorvel::web::page_board().controller(); }
const quorvel::GameState& state() { return controller().state(); }

}  // namespace

extern "C" {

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
