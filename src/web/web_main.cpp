// The browser version's module: the board behind the page's canvas and buttons, reached from the
// page's script through the exported functions below; what the board tells the page goes to the
// `page` and `painter` objects of that script (Module.quorvelPage, Module.quorvelPainter). What
// never changes (sizes, buttons, parts, fonts) the page has from the facts written into it at
// build time (page_facts.cpp).
#include <emscripten.h>

#include <memory>
#include <string>
#include <utility>

#include "page_bridge.hpp"
#include "page_module.hpp"

// The page's side of page_bridge.hpp.
EM_JS(void, quorvel_page_show_button, (int which, int visible), { Module.quorvelPage.showButton(which, visible !== 0); });
EM_JS(void, quorvel_page_focus_button, (int which), { Module.quorvelPage.focusButton(which); });
EM_JS(void, quorvel_page_focus_board, (), { Module.quorvelPage.focusBoard(); });
EM_JS(void, quorvel_page_arm_countdown, (double delay_ms), { Module.quorvelPage.armCountdown(delay_ms); });
EM_JS(void, quorvel_page_disarm_countdown, (), { Module.quorvelPage.disarmCountdown(); });
EM_JS(void, quorvel_page_focus_cell, (int part, const char* name, int length), {
  Module.quorvelPage.focusCell(part, UTF8ToString(name, length));
});
EM_JS(void, quorvel_page_speak, (const char* text, int length), { Module.quorvelPage.speak(UTF8ToString(text, length)); });
EM_JS(void, quorvel_page_part_shown, (int part, int shown), { Module.quorvelPage.partShown(part, shown !== 0); });
EM_JS(void, quorvel_page_part_renamed, (int part, const char* name, int length), {
  Module.quorvelPage.partRenamed(part, UTF8ToString(name, length));
});
EM_JS(void, quorvel_page_part_selected, (int part, int selected), {
  Module.quorvelPage.partSelected(part, selected !== 0);
});
EM_JS(void, quorvel_paint_begin, (const double* rects, int count), {
  var list = [];
  for (var i = 0; i < count * 4; ++i) list.push(HEAPF64[(rects >> 3) + i]);
  Module.quorvelPainter.begin(list);
});
EM_JS(void, quorvel_paint_end, (), { Module.quorvelPainter.end(); });
EM_JS(void, quorvel_paint_fill_rect, (double x, double y, double width, double height, unsigned colour), {
  Module.quorvelPainter.fillRect(x, y, width, height, colour);
});
EM_JS(void, quorvel_paint_draw_text,
      (double x, double y, double width, double height, const char* text, int length, int font, unsigned colour,
       int align),
      { Module.quorvelPainter.drawText(x, y, width, height, UTF8ToString(text, length), font, colour, align); });
EM_JS(void, quorvel_paint_draw_line, (double x1, double y1, double x2, double y2, unsigned colour), {
  Module.quorvelPainter.drawLine(x1, y1, x2, y2, colour);
});

namespace {

namespace screen = quorvel::screen;
using quorvel::web::WebBoard;

std::unique_ptr<WebBoard> board;
std::function<void(const WebBoard&)> check;

screen::BoardController& controller() { return board->controller(); }

void after_event() {
  if (check) check(*board);
}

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
void after_page_events(std::function<void(const WebBoard&)> run) { check = std::move(run); }
}  // namespace quorvel::web

extern "C" {

// The window's creation and load event; the page is told how the board stands, and the first
// frame painted, by quorvel_start. A test build may start with the churn stopped, so that the
// same presses give the same levels. Emscripten's steady clock reads performance.now(), to a
// fraction of a millisecond, so the churn and the countdown count real time as on the desktop.
EMSCRIPTEN_KEEPALIVE void quorvel_create(int frozen_churn) {
#ifdef QUORVEL_WEB_TEST_HOOKS
  board = std::make_unique<WebBoard>(frozen_churn != 0 ? quorvel::ChurnClock::frozen() : quorvel::ChurnClock::steady());
#else
  (void)frozen_churn;
  board = std::make_unique<WebBoard>(quorvel::ChurnClock::steady());
#endif
}

EMSCRIPTEN_KEEPALIVE void quorvel_start() { board->start(); }

EMSCRIPTEN_KEEPALIVE void quorvel_repaint_all() { controller().repaint_all(); }

// A pointer event's place on the board in logical pixels; `touch` is 1 for a finger or a pen, 0
// for a mouse; `time_ms` is the event's timeStamp.
EMSCRIPTEN_KEEPALIVE void quorvel_pointer_down(double x, double y, int touch, double time_ms) {
  controller().pointer_press({x, y}, kind_of(touch), time_ms);
}

EMSCRIPTEN_KEEPALIVE void quorvel_pointer_up(double x, double y) {
  controller().pointer_release({x, y});
  after_event();
}

EMSCRIPTEN_KEEPALIVE void quorvel_pointer_cancel() { controller().pointer_cancel(); }

EMSCRIPTEN_KEEPALIVE void quorvel_press(int which) {
  controller().press(button_of(which));
  after_event();
}

// A key on the board by its KeyboardEvent.key name; 1 when the key is the board's.
EMSCRIPTEN_KEEPALIVE int quorvel_key(const char* name) {
  const bool handled = board->key(name);
  after_event();
  return handled ? 1 : 0;
}

// The board's grid took the keyboard (1) or lost it (0).
EMSCRIPTEN_KEEPALIVE void quorvel_board_keyboard(int has_keyboard) { controller().keyboard_on_board(has_keyboard != 0); }

EMSCRIPTEN_KEEPALIVE void quorvel_countdown_fired() {
  controller().countdown_fired();
  after_event();
}

// What a screen reader reads of a part now, and whether it is in view.
EMSCRIPTEN_KEEPALIVE const char* quorvel_part_name(int part) {
  return quorvel::web::page_text(part >= 0 && part < screen::kPartCount ? controller().part_name(part) : std::string());
}
EMSCRIPTEN_KEEPALIVE int quorvel_part_shown(int part) {
  return part >= 0 && part < screen::kPartCount && screen::part_shown(controller().model(), part) ? 1 : 0;
}
// The part of the cell under the keyboard's cursor.
EMSCRIPTEN_KEEPALIVE int quorvel_cursor_part() { return screen::playable_part(controller().cursor().position()); }
}
