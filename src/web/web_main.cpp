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
// A repaint's drawing, as page_drawing.hpp lays it out, through the painter's primitives.
EM_JS(void, quorvel_paint,
      (const double* rects, int rect_count, const double* drawing, int drawing_length, const char* texts,
       int text_bytes),
      {
        var painter = Module.quorvelPainter;
        var regions = Array.from(HEAPF64.subarray(rects >> 3, (rects >> 3) + 4 * rect_count));
        var d = HEAPF64.subarray(drawing >> 3, (drawing >> 3) + drawing_length);
        var all = text_bytes > 0 ? UTF8ToString(texts, text_bytes) : "";
        var at = 0;
        painter.begin(regions);
        for (var i = 0; i < drawing_length;) {
          if (d[i] === 0) {
            painter.fillRect(d[i + 1], d[i + 2], d[i + 3], d[i + 4], d[i + 5]);
            i += 6;
          } else if (d[i] === 1) {
            var text = all.substring(at, at + d[i + 8]);
            at += d[i + 8];
            painter.drawText(d[i + 1], d[i + 2], d[i + 3], d[i + 4], text, d[i + 6], d[i + 5], d[i + 7]);
            i += 9;
          } else {
            painter.drawLine(d[i + 1], d[i + 2], d[i + 3], d[i + 4], d[i + 5]);
            i += 6;
          }
        }
        painter.end();
      });

namespace {

namespace screen = quorvel::screen;
using quorvel::web::WebBoard;

std::unique_ptr<WebBoard> board;
std::function<void(const WebBoard&)> check;
quorvel::web::TextRoom text_room;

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
std::string_view page_room_text(int length) { return text_room.text(length); }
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

// Where the page writes a text for the call that reads it, and how many bytes it holds.
EMSCRIPTEN_KEEPALIVE char* quorvel_text_room() { return text_room.data(); }
EMSCRIPTEN_KEEPALIVE int quorvel_text_room_size() { return quorvel::web::TextRoom::kSize; }

// A key on the board by its KeyboardEvent.key name, `length` bytes in the text room; 1 when the
// key is the board's.
EMSCRIPTEN_KEEPALIVE int quorvel_key(int length) {
  const bool handled = board->key(quorvel::web::page_room_text(length));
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
  return part >= 0 && part < screen::kPartCount && controller().part_shown(part) ? 1 : 0;
}
// The part of the cell under the keyboard's cursor.
EMSCRIPTEN_KEEPALIVE int quorvel_cursor_part() { return screen::playable_part(controller().cursor().position()); }
}
