// The browser version's module: the board behind the page's canvas and buttons, reached from the
// page's script through the exported functions below, and painting through the canvas painter of
// painter.js.
#include <emscripten.h>

#include <array>
#include <memory>
#include <string>

#include "element_table.hpp"
#include "layout.hpp"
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
EM_JS(void, page_arm_countdown, (double delay_ms), { Module.quorvelPage.armCountdown(delay_ms); });
EM_JS(void, page_disarm_countdown, (), { Module.quorvelPage.disarmCountdown(); });
EM_JS(void, page_announce, (const char* text, int length), {
  Module.quorvelPage.announce(UTF8ToString(text, length));
});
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

class Page final : public quorvel::web::PageHost {
 public:
  void show_button(Button button, bool visible) override {
    page_show_button(static_cast<int>(button), visible ? 1 : 0);
  }
  void arm_countdown(double delay_ms) override { page_arm_countdown(delay_ms); }
  void disarm_countdown() override { page_disarm_countdown(); }
  void announce(std::string_view text) override { page_announce(text.data(), static_cast<int>(text.size())); }
};

struct App {
  Page page;
  // Emscripten's steady clock reads performance.now(), to a fraction of a millisecond, so the
  // churn counts real time in the browser just as on the desktop.
  quorvel::web::WebBoard board;
#ifdef QUORVEL_WEB_CHECKS
  quorvel::reliability::InvariantChecker checker;
  std::vector<std::string> faults;
#endif

  explicit App(quorvel::ChurnClock churn) : board(page, std::move(churn), [] { return emscripten_get_now(); }) {}

  // Paints what changed since the last frame, clipped to it.
  void flush() {
#ifdef QUORVEL_WEB_CHECKS
    for (std::string& fault : checker.check(board.model(), board.game().state())) faults.push_back(std::move(fault));
#endif
    const std::vector<screen::PixelRect> damage = board.take_damage();
    if (damage.empty()) return;
    std::vector<double> rects;
    rects.reserve(damage.size() * 4);
    for (const screen::PixelRect& r : damage) rects.insert(rects.end(), {r.x, r.y, r.width, r.height});
    painter_begin(rects.data(), static_cast<int>(damage.size()));
    CanvasPainter painter;
    board.paint(damage, painter);
    painter_end();
  }
};

std::unique_ptr<App> app;

Button button_of(int which) { return quorvel::kAllButtons[static_cast<std::size_t>(which) % 4]; }

}  // namespace

extern "C" {

// The window's creation and load event; the first frame is painted by the first quorvel_paint.
// A test build may start with the churn stopped, so that the same presses give the same levels.
EMSCRIPTEN_KEEPALIVE void quorvel_create(int frozen_churn) {
#ifdef QUORVEL_WEB_TEST_HOOKS
  app = std::make_unique<App>(frozen_churn != 0 ? quorvel::ChurnClock::frozen() : quorvel::ChurnClock::steady());
#else
  (void)frozen_churn;
  app = std::make_unique<App>(quorvel::ChurnClock::steady());
#endif
}

EMSCRIPTEN_KEEPALIVE void quorvel_paint() { app->flush(); }

EMSCRIPTEN_KEEPALIVE void quorvel_repaint_all() {
  app->board.damage_all();
  app->flush();
}

// `touch` is 1 for a finger, 0 for a mouse.
EMSCRIPTEN_KEEPALIVE void quorvel_pointer_down(double x, double y, int click_count, int touch) {
  app->board.pointer_down({x, y}, click_count, touch != 0 ? screen::PointerKind::touch : screen::PointerKind::mouse);
}

EMSCRIPTEN_KEEPALIVE int quorvel_pointer_up(double x, double y) {
  const bool clicked = app->board.pointer_up({x, y});
  app->flush();
  return clicked ? 1 : 0;
}

// Bit 0: the press was delivered; bit 1: it started a level, and the keyboard goes to the board.
EMSCRIPTEN_KEEPALIVE int quorvel_press(int which) {
  const screen::PressOutcome outcome = app->board.press(button_of(which));
  app->flush();
  return (outcome.delivered ? 1 : 0) | (outcome.level_started ? 2 : 0);
}

// A key on the board by its KeyboardEvent.key name. Bits: 0 handled, 1 moved, 2 shown,
// 3 clicked, 4 accepted, 5 the status asked for.
EMSCRIPTEN_KEEPALIVE int quorvel_key(const char* name) {
  const screen::KeyOutcome outcome = app->board.key(name);
  app->flush();
  return (outcome.handled ? 1 : 0) | (outcome.moved ? 2 : 0) | (outcome.shown ? 4 : 0) |
         (outcome.clicked ? 8 : 0) | (outcome.accepted ? 16 : 0) | (outcome.status ? 32 : 0);
}

// Where the cursor stands, as lane * 64 + column, shown or not.
EMSCRIPTEN_KEEPALIVE int quorvel_cursor_cell() {
  const screen::CellRef at = app->board.cursor().position();
  return quorvel::lane_code(at.lane) * 64 + at.column;
}

// What a screen reader says about a cell.
EMSCRIPTEN_KEEPALIVE const char* quorvel_cell_name(int lane, int column) {
  static std::string name;
  name = app->board.cell_name({static_cast<quorvel::Lane>(lane % quorvel::kLanes), column});
  return name.c_str();
}

EMSCRIPTEN_KEEPALIVE int quorvel_countdown_fired() {
  const int seconds = app->board.countdown_fired();
  app->flush();
  return seconds;
}

// The page's buttons as the element table places them, in logical pixels.
EMSCRIPTEN_KEEPALIVE const char* quorvel_button_caption(int which) {
  static std::array<std::string, 4> captions;
  std::string& caption = captions[static_cast<std::size_t>(which) % 4];
  caption = std::string(screen::element_look(button_element(button_of(which))).caption);
  return caption.c_str();
}
EMSCRIPTEN_KEEPALIVE double quorvel_button_geometry(int which, int edge) {
  const screen::PixelRect r = screen::to_pixels(screen::element_look(button_element(button_of(which))).rect);
  switch (edge) {
    case 0: return r.x;
    case 1: return r.y;
    case 2: return r.width;
    default: return r.height;
  }
}
// A playable cell's place, in logical pixels: edge 0 left, 1 top, 2 width, 3 height.
EMSCRIPTEN_KEEPALIVE double quorvel_cell_geometry(int lane, int column, int edge) {
  const screen::PixelRect r =
      screen::to_pixels(screen::cell_rect(static_cast<quorvel::Lane>(lane % quorvel::kLanes), column));
  switch (edge) {
    case 0: return r.x;
    case 1: return r.y;
    case 2: return r.width;
    default: return r.height;
  }
}
EMSCRIPTEN_KEEPALIVE unsigned quorvel_button_face(int which) {
  return page_colour(screen::element_look(button_element(button_of(which))).back);
}
EMSCRIPTEN_KEEPALIVE int quorvel_button_visible(int which) {
  return app->board.model().visible(button_element(button_of(which))) ? 1 : 0;
}

#ifdef QUORVEL_WEB_TEST_HOOKS
// What the tests read: the caption of an element by name, the computer's route, the game's
// numbers, and (with the checks built in) the faults the invariant checker found after every
// event so far.
EMSCRIPTEN_KEEPALIVE const char* quorvel_test_caption(const char* family, int index) {
  static std::string caption;
  const auto element = quorvel::element_by_name(family, index);
  caption = element ? std::string(app->board.model().caption(*element)) : std::string("?");
  return caption.c_str();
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
#ifdef QUORVEL_WEB_CHECKS
EMSCRIPTEN_KEEPALIVE int quorvel_test_fault_count() { return static_cast<int>(app->faults.size()); }
EMSCRIPTEN_KEEPALIVE const char* quorvel_test_fault(int index) {
  return app->faults.at(static_cast<std::size_t>(index)).c_str();
}
EMSCRIPTEN_KEEPALIVE double quorvel_test_checks() { return static_cast<double>(app->checker.checks_made()); }
#endif
#endif
}
