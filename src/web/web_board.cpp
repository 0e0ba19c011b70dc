// The browser's side of what the board controller decides: each decision one call of the page's
// script, declared here and defined by page_library.js (natively by the tests, which record them).
#include "web_board.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "page_drawing.hpp"

// Buttons are numbered as kAllButtons, parts as in accessible_text.hpp; texts are UTF-8 of the
// given length.
extern "C" {
void quorvel_page_show_button(int which, int visible);
void quorvel_page_focus_button(int which);
void quorvel_page_focus_board();
void quorvel_page_arm_countdown(double delay_ms);
void quorvel_page_disarm_countdown();
void quorvel_page_clock_running(int running);
void quorvel_page_focus_cell(int part, const char* name, int length);
void quorvel_page_speak(const char* text, int length);
void quorvel_page_part_shown(int part, int shown);
void quorvel_page_part_renamed(int part, const char* name, int length);
// The canvas, one call a repaint: `rects` holds x, y, width and height of each damaged region, in
// logical pixels; `drawing` what is painted there, in order, as PageDrawing writes it; `texts` the
// captions' texts one after the other, UTF-8 of `text_bytes` bytes.
void quorvel_paint(const double* rects, int rect_count, const double* drawing, int drawing_length, const char* texts,
                   int text_bytes);
}

namespace quorvel::web {
namespace {

int index_of(Button button) { return static_cast<int>(button); }
int length_of(std::string_view text) { return static_cast<int>(text.size()); }
int flag(bool value) { return value ? 1 : 0; }

}  // namespace

class WebBoard::PageHost final : public screen::BoardHost, public screen::ScreenReaderHost {
 public:
  screen::BoardController* controller = nullptr;  // whose host this is, once it is made

  void show_button(Button button, bool visible) override { quorvel_page_show_button(index_of(button), flag(visible)); }
  void arm_countdown(double delay_ms) override { quorvel_page_arm_countdown(delay_ms); }
  void disarm_countdown() override { quorvel_page_disarm_countdown(); }
  void clock_running(bool running) override { quorvel_page_clock_running(flag(running)); }
  void focus_button(Button button) override { quorvel_page_focus_button(index_of(button)); }
  void focus_board() override { quorvel_page_focus_board(); }

  // The page paints at once, in the same task, so the next frame shows the whole event.
  void repaint(std::span<const screen::PixelRect> regions) override {
    drawing_.begin(regions, controller->system_colours());
    controller->paint(regions, drawing_);
    const std::span<const double> rects = drawing_.rects(), records = drawing_.records();
    const std::string_view texts = drawing_.texts();
    quorvel_paint(rects.data(), static_cast<int>(rects.size() / 4), records.data(), static_cast<int>(records.size()),
                  texts.data(), length_of(texts));
  }

  // A page cannot tell whether a screen reader listens, so it is always told.
  screen::ScreenReaderHost* screen_reader() override { return this; }
  void focus_cell(int part, std::string_view name) override { quorvel_page_focus_cell(part, name.data(), length_of(name)); }
  void speak(std::string_view text) override { quorvel_page_speak(text.data(), length_of(text)); }
  void part_shown(int part, bool shown) override { quorvel_page_part_shown(part, flag(shown)); }
  void part_renamed(int part, std::string_view name) override {
    quorvel_page_part_renamed(part, name.data(), length_of(name));
  }
  // A cell's name says it is selected: the page keeps no state of its own for it.
  void part_selected(int, bool) override {}

 private:
  PageDrawing drawing_;  // the last repaint's, its room kept for the next
};

std::optional<screen::BoardKey> board_key_named(std::string_view key) {
  using screen::BoardKey;
  if (key == "ArrowLeft") return BoardKey::left;
  if (key == "ArrowRight") return BoardKey::right;
  if (key == "ArrowUp") return BoardKey::up;
  if (key == "ArrowDown") return BoardKey::down;
  if (key == "Home") return BoardKey::home;
  if (key == "End") return BoardKey::end;
  if (key == " " || key == "Enter") return BoardKey::click;
  // Shift or Caps Lock makes the browser report "A" for "a", so letters match in both cases.
  if (key == "a" || key == "A") return BoardKey::lane_a;
  if (key == "b" || key == "B") return BoardKey::lane_b;
  if (key == "c" || key == "C") return BoardKey::lane_c;
  if (key == "t" || key == "T") return BoardKey::status;
  if (key == "s" || key == "S") return BoardKey::sign;
  return std::nullopt;
}

std::string_view TextRoom::text(int length) const {
  // Clamping comes before the cast, since -1 as a size_t would be huge: -1 gives 0 bytes, 100
  // gives 64.
  return {bytes_, static_cast<std::size_t>(std::clamp(length, 0, kSize))};
}

WebBoard::WebBoard(ChurnClock churn, screen::MonotonicClock now_ms)
    : host_(std::make_unique<PageHost>()),
      controller_(*host_, screen::FrontEnd::page, std::move(churn), std::move(now_ms)) {
  host_->controller = &controller_;
  controller_.set_double_press_interval(screen::CellPointer::kDoublePressMs);
}

WebBoard::~WebBoard() = default;

bool WebBoard::key(std::string_view name) {
  const std::optional<screen::BoardKey> board_key = board_key_named(name);
  // An unknown name stops here with false and never reaches the controller.
  return board_key && controller_.key(*board_key);
}

}  // namespace quorvel::web
