// The browser's events on the shared board controller, and the page's side of what it decides.
#include "web_board.hpp"

#include <cstdio>
#include <utility>

namespace quorvel::web {

std::uint32_t page_colour(Colour colour) {
  if (colour == kButtonText) return 0x000000;
  if (is_system_colour(colour)) return 0xEFEFEF;  // the button face, and the window behind
  return (std::uint32_t{red_of(colour)} << 16) | (std::uint32_t{green_of(colour)} << 8) | blue_of(colour);
}

std::optional<screen::BoardKey> board_key_named(std::string_view key) {
  using screen::BoardKey;
  if (key == "ArrowLeft") return BoardKey::left;
  if (key == "ArrowRight") return BoardKey::right;
  if (key == "ArrowUp") return BoardKey::up;
  if (key == "ArrowDown") return BoardKey::down;
  if (key == "Home") return BoardKey::home;
  if (key == "End") return BoardKey::end;
  if (key == " " || key == "Enter") return BoardKey::click;
  if (key == "a" || key == "A") return BoardKey::lane_a;
  if (key == "b" || key == "B") return BoardKey::lane_b;
  if (key == "c" || key == "C") return BoardKey::lane_c;
  if (key == "t" || key == "T") return BoardKey::status;
  return std::nullopt;
}

// The page's fonts are the desktop's, shipped with the site under names of its own.
std::string_view font_family(screen::FontFace face) {
  return face == screen::FontFace::black ? "Quorvel Black" : "Quorvel Sans";
}

std::string font_css(screen::FontRole role, double scale) {
  const screen::FontSpec& spec = screen::font_spec(role);
  char size[32];
  std::snprintf(size, sizeof size, "%gpx", spec.pixel_size * scale);
  return std::string(spec.italic ? "italic " : "normal ") + std::to_string(spec.weight) + " " + size + " \"" +
         std::string(font_family(spec.face)) + "\"";
}

WebBoard::WebBoard(PageHost& host, ChurnClock churn, Clock now_ms)
    : host_(host), now_ms_(std::move(now_ms)), controller_(*this, std::move(churn)) {}

void WebBoard::pointer_down(screen::PixelPoint point, int click_count, screen::PointerKind kind) {
  controller_.pointer_press(point, click_count, kind);
}

bool WebBoard::key(std::string_view name) {
  const std::optional<screen::BoardKey> board_key = board_key_named(name);
  return board_key && controller_.key(*board_key);
}

int WebBoard::countdown_fired() {
  int delivered = 0;
  const double now = now_ms_();
  while (countdown_.take_due(now)) {
    if (!controller_.countdown_second()) break;
    ++delivered;
  }
  arm_next();
  return delivered;
}

void WebBoard::run_countdown(bool running) {
  if (running) {
    countdown_.start(now_ms_());
  } else {
    countdown_.stop();
  }
  arm_next();
}

void WebBoard::arm_next() {
  if (countdown_.running()) {
    host_.arm_countdown(countdown_.delay_to_next(now_ms_()));
  } else {
    host_.disarm_countdown();
  }
}

void WebBoard::cell_selection_changed(screen::CellRef cell) {
  host_.part_selected(screen::playable_part(cell), model().back_colour(playable_cell(cell)) == kPureGreen);
}

}  // namespace quorvel::web
