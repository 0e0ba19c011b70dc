// The browser's side of what the board controller decides.
#include "web_board.hpp"

#include <algorithm>
#include <utility>

#include "page_bridge.hpp"

namespace quorvel::web {
namespace {

int index_of(Button button) { return static_cast<int>(button); }
int length_of(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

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
  if (key == "s" || key == "S") return BoardKey::sign;
  return std::nullopt;
}

std::string_view TextRoom::text(int length) const {
  return {bytes_, static_cast<std::size_t>(std::clamp(length, 0, kSize))};
}

WebBoard::WebBoard(ChurnClock churn, screen::MonotonicClock now_ms)
    : controller_(*this, std::move(churn), std::move(now_ms)) {
  controller_.set_double_press_interval(screen::CellPointer::kDoublePressMs);
}

bool WebBoard::key(std::string_view name) {
  const std::optional<screen::BoardKey> board_key = board_key_named(name);
  return board_key && controller_.key(*board_key);
}

void WebBoard::show_button(Button button, bool visible) { quorvel_page_show_button(index_of(button), visible ? 1 : 0); }
void WebBoard::arm_countdown(double delay_ms) { quorvel_page_arm_countdown(delay_ms); }
void WebBoard::disarm_countdown() { quorvel_page_disarm_countdown(); }
void WebBoard::focus_button(Button button) { quorvel_page_focus_button(index_of(button)); }
void WebBoard::focus_board() { quorvel_page_focus_board(); }

// The page paints at once, in the same task, so the next frame shows the whole event.
void WebBoard::repaint(std::span<const screen::PixelRect> regions) {
  drawing_.begin(regions);
  controller_.paint(regions, drawing_);
  drawing_.send();
}

void WebBoard::focus_cell(int part, std::string_view name) { quorvel_page_focus_cell(part, name.data(), length_of(name)); }
void WebBoard::speak(std::string_view text) { quorvel_page_speak(text.data(), length_of(text)); }
void WebBoard::part_shown(int part, bool shown) { quorvel_page_part_shown(part, shown ? 1 : 0); }
void WebBoard::part_renamed(int part, std::string_view name) {
  quorvel_page_part_renamed(part, name.data(), length_of(name));
}
// A cell's name says it is selected: the page keeps no state of its own for it.
void WebBoard::part_selected(int, bool) {}

}  // namespace quorvel::web
