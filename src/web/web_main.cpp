// The browser version's module: the board behind the page's canvas and buttons. The functions
// below are its exports, the page's calls into it, which the page makes through the list of
// page_library.js; what the board tells the page goes through the calls web_board.cpp declares,
// whose other half is that library too. What never changes (sizes, buttons, parts, fonts, the
// drawing's codes) the page has from the facts written into it at build time (page_facts.cpp).
#include <emscripten.h>

#include <memory>
#include <string>
#include <utility>

#include "page_module.hpp"

namespace {

namespace screen = quorvel::screen;
using quorvel::web::WebBoard;

std::unique_ptr<WebBoard> board;
quorvel::web::TextRoom text_room;

screen::BoardController& controller() { return board->controller(); }

quorvel::Button button_of(int which) {
  return quorvel::kAllButtons[static_cast<std::size_t>(which) % quorvel::kAllButtons.size()];
}

screen::PointerKind kind_of(int touch) { return touch != 0 ? screen::PointerKind::touch : screen::PointerKind::mouse; }

}  // namespace

namespace quorvel::web {
const WebBoard& page_board() { return *board; }
const char* page_text(std::string text) {
  static std::string held;
  held = std::move(text);
  return held.c_str();
}
std::string_view page_room_text(int length) { return text_room.text(length); }
}  // namespace quorvel::web

extern "C" {

// The window's creation and load event, on the clocks of this build (page_clocks()); the page is
// told how the board stands, and the first frame painted, by quorvel_start.
EMSCRIPTEN_KEEPALIVE void quorvel_create() {
  quorvel::web::PageClocks clocks = quorvel::web::page_clocks();
  board = std::make_unique<WebBoard>(std::move(clocks.churn), std::move(clocks.now_ms));
}

EMSCRIPTEN_KEEPALIVE void quorvel_start() { board->start(); }

EMSCRIPTEN_KEEPALIVE void quorvel_repaint_all() { controller().repaint_all(); }

// The browser's system colours, each 0xRRGGBB: its button face and text, and while `forced` is 1
// its forced canvas, canvas text, highlight and highlight text. A change repaints the board.
EMSCRIPTEN_KEEPALIVE void quorvel_system_colours(int face, int text, int forced, int canvas, int canvas_text,
                                                 int highlight, int highlight_text) {
  const auto colour = [](int rrggbb) {
    return quorvel::rgb(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
                        static_cast<std::uint8_t>(rrggbb));
  };
  screen::SystemColours colours{colour(face), colour(text), std::nullopt};
  if (forced != 0) {
    colours.forced =
        screen::ForcedColours{colour(canvas), colour(canvas_text), colour(highlight), colour(highlight_text)};
  }
  controller().set_system_colours(colours);
}

// A pointer event's place on the board in logical pixels; `touch` is 1 for a finger or a pen, 0
// for a mouse; `time_ms` is the event's timeStamp.
EMSCRIPTEN_KEEPALIVE void quorvel_pointer_down(double x, double y, int touch, double time_ms) {
  controller().pointer_press({x, y}, kind_of(touch), time_ms);
}

EMSCRIPTEN_KEEPALIVE void quorvel_pointer_up(double x, double y) { controller().pointer_release({x, y}); }

EMSCRIPTEN_KEEPALIVE void quorvel_pointer_cancel() { controller().pointer_cancel(); }

EMSCRIPTEN_KEEPALIVE void quorvel_press(int which) { controller().press(button_of(which)); }

// Where the page writes a text for the call that reads it, and how many bytes it holds.
EMSCRIPTEN_KEEPALIVE char* quorvel_text_room() { return text_room.data(); }
EMSCRIPTEN_KEEPALIVE int quorvel_text_room_size() { return quorvel::web::TextRoom::kSize; }

// A key on the board by its KeyboardEvent.key name, `length` bytes in the text room; 1 when the
// key is the board's.
EMSCRIPTEN_KEEPALIVE int quorvel_key(int length) { return board->key(quorvel::web::page_room_text(length)) ? 1 : 0; }

// P or the Pause key, anywhere on the page, without Ctrl, Alt or Meta: 1 when it paused the level
// or went on from the pause, 0 when no level is played and the key goes on to the page.
EMSCRIPTEN_KEEPALIVE int quorvel_pause_key() { return controller().pause_key() ? 1 : 0; }
// The page went out of the player's sight (hidden, pagehide, freeze): a level played pauses.
EMSCRIPTEN_KEEPALIVE void quorvel_player_away() { controller().player_away(); }

// The board's tool bar took the keyboard (1) or lost it (0).
EMSCRIPTEN_KEEPALIVE void quorvel_board_keyboard(int has_keyboard) { controller().keyboard_on_board(has_keyboard != 0); }

EMSCRIPTEN_KEEPALIVE void quorvel_countdown_fired() { controller().countdown_fired(); }

// What a screen reader reads of a part now, and whether it is in view.
EMSCRIPTEN_KEEPALIVE const char* quorvel_part_name(int part) {
  return quorvel::web::page_text(part >= 0 && part < screen::kPartCount ? controller().part_name(part) : std::string());
}
EMSCRIPTEN_KEEPALIVE int quorvel_part_shown(int part) {
  return part >= 0 && part < screen::kPartCount && controller().part_shown(part) ? 1 : 0;
}
// The part of the cell under the keyboard's cursor.
EMSCRIPTEN_KEEPALIVE int quorvel_cursor_part() { return screen::playable_part(controller().cursor().position()); }
}
