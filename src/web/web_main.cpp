// The browser version's module: the board behind the page's canvas and buttons, reached from the
// page's script through the exported functions below, and painting through the canvas painter of
// painter.js. What never changes (sizes, buttons, parts, fonts) the page has from the facts
// written into it at build time (page_facts.cpp).
#include <emscripten.h>

#include <memory>
#include <string>

#include "web_board.hpp"

#ifdef QUORVEL_WEB_CHECKS
#include "invariants.hpp"
#endif

namespace {

using quorvel::Button;
using quorvel::Colour;
using quorvel::web::page_colour;
namespace screen = quorvel::screen;

// The page's side, in the script the module was created with (Module.quorvelPage and
// Module.quorvelPainter).
EM_JS(void, page_show_button, (int which, int visible), { Module.quorvelPage.showButton(which, visible !== 0); });
EM_JS(void, page_focus_button, (int which), { Module.quorvelPage.focusButton(which); });
EM_JS(void, page_focus_board, (int part), { Module.quorvelPage.focusBoard(part); });
EM_JS(void, page_arm_countdown, (double delay_ms), { Module.quorvelPage.armCountdown(delay_ms); });
EM_JS(void, page_disarm_countdown, (), { Module.quorvelPage.disarmCountdown(); });
EM_JS(void, page_focus_cell, (int part), { Module.quorvelPage.focusCell(part); });
EM_JS(void, page_speak, (const char* text, int length), { Module.quorvelPage.speak(UTF8ToString(text, length)); });
EM_JS(void, page_part_shown, (int part, int shown), { Module.quorvelPage.partShown(part, shown !== 0); });
EM_JS(void, page_part_renamed, (int part, const char* name, int length), {
  Module.quorvelPage.partRenamed(part, UTF8ToString(name, length));
});
EM_JS(void, page_part_selected, (int part, int selected), { Module.quorvelPage.partSelected(part, selected !== 0); });
EM_JS(void, painter_begin, (const double* rects, int count), {
  var list = [];
  for (var i = 0; i < count * 4; ++i) list.push(HEAPF64[(rects >> 3) + i]);
  Module.quorvelPainter.begin(list);
});
EM_JS(void, painter_end, (), { Module.quorvelPainter.end(); });
EM_JS(void, painter_fill_rect, (double x, double y, double width, double height, unsigned colour), {
  Module.quorvelPainter.fillRect(x, y, width, height, colour);
});
EM_JS(void, painter_draw_text,
      (double x, double y, double width, double height, const char* text, int length, int font, unsigned colour,
       int align),
      { Module.quorvelPainter.drawText(x, y, width, height, UTF8ToString(text, length), font, colour, align); });
EM_JS(void, painter_draw_line, (double x1, double y1, double x2, double y2, unsigned colour), {
  Module.quorvelPainter.drawLine(x1, y1, x2, y2, colour);
});

class CanvasPainter final : public screen::Painter {
 public:
  void fill_rect(screen::PixelRect rect, Colour colour) override {
    painter_fill_rect(rect.x, rect.y, rect.width, rect.height, page_colour(colour));
  }
  void draw_text(screen::PixelRect rect, std::string_view text, screen::FontRole font, Colour colour,
                 screen::Align align) override {
    painter_draw_text(rect.x, rect.y, rect.width, rect.height, text.data(), static_cast<int>(text.size()),
                      static_cast<int>(font), page_colour(colour), static_cast<int>(align));
  }
  void draw_line(screen::PixelPoint from, screen::PixelPoint to, Colour colour) override {
    painter_draw_line(from.x, from.y, to.x, to.y, page_colour(colour));
  }
};

struct App;

class Page final : public quorvel::web::PageHost {
 public:
  explicit Page(App& app) : app_(app) {}
  void show_button(Button button, bool visible) override { page_show_button(index_of(button), visible ? 1 : 0); }
  void focus_button(Button button) override { page_focus_button(index_of(button)); }
  void focus_board(int cursor_part) override { page_focus_board(cursor_part); }
  void arm_countdown(double delay_ms) override { page_arm_countdown(delay_ms); }
  void disarm_countdown() override { page_disarm_countdown(); }
  void paint(std::span<const screen::PixelRect> regions) override;
  void focus_cell(int part) override { page_focus_cell(part); }
  void speak(std::string_view text) override { page_speak(text.data(), static_cast<int>(text.size())); }
  void part_shown(int part, bool shown) override { page_part_shown(part, shown ? 1 : 0); }
  void part_renamed(int part, std::string_view name) override {
    page_part_renamed(part, name.data(), static_cast<int>(name.size()));
  }
  void part_selected(int part, bool selected) override { page_part_selected(part, selected ? 1 : 0); }

 private:
  static int index_of(Button button) { return static_cast<int>(button); }
  App& app_;
};

struct App {
  Page page{*this};
  // Emscripten's steady clock reads performance.now(), to a fraction of a millisecond, so the
  // churn counts real time in the browser just as on the desktop.
  quorvel::web::WebBoard board;
#ifdef QUORVEL_WEB_CHECKS
  quorvel::reliability::InvariantChecker checker;
  std::vector<std::string> faults;
#endif

  explicit App(quorvel::ChurnClock churn) : board(page, std::move(churn), [] { return emscripten_get_now(); }) {}

  // After every event the page hands in: the test build checks every invariant of the board.
  void after_event() {
#ifdef QUORVEL_WEB_CHECKS
    for (std::string& fault : checker.check(board.model(), board.game().state())) faults.push_back(std::move(fault));
#endif
  }
};

void Page::paint(std::span<const screen::PixelRect> regions) {
  std::vector<double> rects;
  rects.reserve(regions.size() * 4);
  for (const screen::PixelRect& r : regions) rects.insert(rects.end(), {r.x, r.y, r.width, r.height});
  painter_begin(rects.data(), static_cast<int>(regions.size()));
  CanvasPainter painter;
  app_.board.paint(regions, painter);
  painter_end();
}

std::unique_ptr<App> app;

Button button_of(int which) { return quorvel::kAllButtons[static_cast<std::size_t>(which) % quorvel::kAllButtons.size()]; }

const char* kept(std::string text) {
  static std::string held;
  held = std::move(text);
  return held.c_str();
}

}  // namespace

extern "C" {

// The window's creation and load event; the page is told how the board stands, and the first
// frame painted, by quorvel_start. A test build may start with the churn stopped, so that the
// same presses give the same levels.
EMSCRIPTEN_KEEPALIVE void quorvel_create(int frozen_churn) {
#ifdef QUORVEL_WEB_TEST_HOOKS
  app = std::make_unique<App>(frozen_churn != 0 ? quorvel::ChurnClock::frozen() : quorvel::ChurnClock::steady());
#else
  (void)frozen_churn;
  app = std::make_unique<App>(quorvel::ChurnClock::steady());
#endif
}

EMSCRIPTEN_KEEPALIVE void quorvel_start() { app->board.start(); }

EMSCRIPTEN_KEEPALIVE void quorvel_repaint_all() { app->board.repaint_all(); }

// `touch` is 1 for a finger, 0 for a mouse.
EMSCRIPTEN_KEEPALIVE void quorvel_pointer_down(double x, double y, int click_count, int touch) {
  app->board.pointer_down({x, y}, click_count, touch != 0 ? screen::PointerKind::touch : screen::PointerKind::mouse);
}

EMSCRIPTEN_KEEPALIVE void quorvel_pointer_up(double x, double y) {
  app->board.pointer_up({x, y});
  app->after_event();
}

EMSCRIPTEN_KEEPALIVE void quorvel_press(int which) {
  app->board.press(button_of(which));
  app->after_event();
}

// A key on the board by its KeyboardEvent.key name; 1 when the key is the board's.
EMSCRIPTEN_KEEPALIVE int quorvel_key(const char* name) {
  const bool handled = app->board.key(name);
  app->after_event();
  return handled ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void quorvel_countdown_fired() {
  app->board.countdown_fired();
  app->after_event();
}

// What a screen reader reads of a part now, and whether it is in view.
EMSCRIPTEN_KEEPALIVE const char* quorvel_part_name(int part) {
  return kept(part >= 0 && part < screen::kPartCount ? app->board.part_name(part) : std::string());
}
EMSCRIPTEN_KEEPALIVE int quorvel_part_shown(int part) {
  return part >= 0 && part < screen::kPartCount && screen::part_shown(app->board.model(), part) ? 1 : 0;
}
// The part of the cell under the keyboard's cursor.
EMSCRIPTEN_KEEPALIVE int quorvel_cursor_part() { return screen::playable_part(app->board.cursor().position()); }

#ifdef QUORVEL_WEB_TEST_HOOKS
// What the tests read: the caption of an element by name, the computer's route, the game's
// numbers, a cell's place, and (with the checks built in) the faults the invariant checker found
// after every event so far.
EMSCRIPTEN_KEEPALIVE const char* quorvel_test_caption(const char* family, int index) {
  const auto element = quorvel::element_by_name(family, index);
  return kept(element ? std::string(app->board.model().caption(*element)) : std::string("?"));
}
EMSCRIPTEN_KEEPALIVE int quorvel_test_visible(const char* family, int index) {
  const auto element = quorvel::element_by_name(family, index);
  return element && app->board.model().visible(*element) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int quorvel_test_route(int column) {
  return quorvel::lane_code(app->board.game().state().route[static_cast<std::size_t>(column) % quorvel::kColumns]);
}
EMSCRIPTEN_KEEPALIVE int quorvel_test_level() { return app->board.game().state().level; }
EMSCRIPTEN_KEEPALIVE int quorvel_test_timeleft() { return app->board.game().state().timeleft; }
EMSCRIPTEN_KEEPALIVE int quorvel_test_score() { return app->board.game().state().score; }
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
#ifdef QUORVEL_WEB_CHECKS
EMSCRIPTEN_KEEPALIVE int quorvel_test_fault_count() { return static_cast<int>(app->faults.size()); }
EMSCRIPTEN_KEEPALIVE const char* quorvel_test_fault(int index) {
  return app->faults.at(static_cast<std::size_t>(index)).c_str();
}
EMSCRIPTEN_KEEPALIVE double quorvel_test_checks() { return static_cast<double>(app->checker.checks_made()); }
#endif
#endif
}
