// The browser's events on the shared board, and what the page must repaint and show.
#include "web_board.hpp"

#include <utility>

namespace quorvel::web {
namespace {

// Past this many changes in one event the page repaints the box around all of them, cheaper than
// clipping to hundreds of small pieces.
constexpr std::size_t kSeparateRects = 48;

}  // namespace

std::uint32_t page_colour(Colour colour) {
  if (colour == kButtonText) return 0x000000;
  if (is_system_colour(colour)) return 0xEFEFEF;  // the button face, and the window behind
  return (std::uint32_t{red_of(colour)} << 16) | (std::uint32_t{green_of(colour)} << 8) | blue_of(colour);
}

WebBoard::WebBoard(PageHost& host, ChurnClock churn, Clock now_ms)
    : host_(host), now_ms_(std::move(now_ms)), game_(model_, std::move(churn)) {
  model_.add_observer(this);
  game_.load();
  damage_all();  // the first frame paints everything
}

WebBoard::~WebBoard() { model_.remove_observer(this); }

void WebBoard::pointer_down(screen::PixelPoint point, int click_count) {
  // The second press of a double click makes no new click: the first press and release did.
  if (click_count > 1 && click_count % 2 == 0) {
    pressed_.reset();
    return;
  }
  pressed_ = scene_.playable_cell_at(point);
}

bool WebBoard::pointer_up(screen::PixelPoint point) {
  const std::optional<ElementId> pressed = std::exchange(pressed_, std::nullopt);
  if (!pressed || scene_.playable_cell_at(point) != pressed) return false;
  return gate_.click(cell_lane(pressed->family), pressed->index);
}

int WebBoard::countdown_fired() {
  int delivered = 0;
  const double now = now_ms_();
  while (countdown_.take_due(now)) {
    if (!gate_.tick()) break;
    ++delivered;
  }
  arm_next();
  return delivered;
}

void WebBoard::arm_next() {
  if (countdown_.running()) {
    host_.arm_countdown(countdown_.delay_to_next(now_ms_()));
  } else {
    host_.disarm_countdown();
  }
}

std::vector<screen::PixelRect> WebBoard::take_damage() {
  if (damage_.size() > kSeparateRects) {
    screen::PixelRect box;
    for (const screen::PixelRect& rect : damage_) box = box.united(rect);
    damage_.assign(1, box);
  }
  return std::exchange(damage_, {});
}

void WebBoard::element_changed(ElementId element) {
  if (family_kind(element.family) == ElementKind::button) {
    for (const Button which : kButtons) {
      if (button_element(which) == element) host_.show_button(which, model_.visible(element));
    }
    return;
  }
  const screen::PixelRect bounds = scene_.bounds(element);
  if (!bounds.empty()) damage_.push_back(bounds);
  // A message that comes up is read out once, when it appears.
  for (auto [family, shown] : {std::pair{Family::Lbllevelcomp, &level_completed_shown_},
                               std::pair{Family::Lblpeliloppu, &game_over_shown_}}) {
    if (element.family != family) continue;
    const bool now_shown = model_.visible(element);
    if (now_shown && !*shown) host_.announce(model_.element(element).caption);
    *shown = now_shown;
  }
}

void WebBoard::countdown_changed(bool running) {
  if (running) countdown_.start(now_ms_());
  else countdown_.stop();
  arm_next();
}

}  // namespace quorvel::web
