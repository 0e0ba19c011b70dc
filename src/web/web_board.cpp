// The browser's events on the shared board, and what the page must repaint and show.
#include "web_board.hpp"

#include <utility>

#include "accessible_text.hpp"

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

void WebBoard::pointer_down(screen::PixelPoint point, int click_count, screen::PointerKind kind) {
  pointer_.press(point, click_count, kind);
}

bool WebBoard::pointer_up(screen::PixelPoint point) {
  if (!pointer_.release(point)) return false;
  // The mouse took over: the cursor's frame goes, the cursor stays where it stood.
  const std::optional<screen::CellRef> before = cursor_.framed();
  cursor_.hide();
  frame_moved(before);
  return true;
}

screen::PressOutcome WebBoard::press(Button button) {
  const std::optional<screen::CellRef> before = cursor_.framed();
  const screen::PressOutcome outcome = cursor_.press(button);
  frame_moved(before);
  if (outcome.level_started) note_.clear();
  return outcome;
}

// As on the desktop: a move takes the screen reader to the new cell, whose name carries the
// running total after a click that moved the cursor on; where the cursor stays, or its cell went
// out of view, the cell's name is told through the live region.
screen::KeyOutcome WebBoard::key(std::string_view name) {
  const std::optional<screen::BoardKey> board_key = screen::board_key_named(name);
  if (!board_key) return {};
  const std::optional<screen::CellRef> before = cursor_.framed();
  message_.clear();
  handling_key_ = true;
  const screen::KeyOutcome outcome = cursor_.key(*board_key);
  handling_key_ = false;
  frame_moved(before);
  note_.after_key(outcome, model_, message_);
  if (outcome.status) {
    host_.announce(note_.text());
    return outcome;
  }
  if (outcome.clicked) message_.clear();
  const screen::CellRef at = cursor_.position();
  if (outcome.clicked && !(outcome.moved && model_.visible(screen::playable_cell(at)))) host_.announce(cell_name(at));
  return outcome;
}

std::string WebBoard::cell_name(screen::CellRef cell) const {
  if (!model_.visible(screen::playable_cell(cell)) && model_.visible(screen::overlay_cell(cell))) {
    return screen::overlay_cell_name(model_, cell);
  }
  return note_.cell_name(model_, cell, cursor_.position());
}

void WebBoard::frame_moved(std::optional<screen::CellRef> before) {
  const std::optional<screen::CellRef> after = cursor_.framed();
  if (before == after) return;
  if (before) damage_.push_back(scene_.cursor_bounds(*before));
  if (after) damage_.push_back(scene_.cursor_bounds(*after));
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
    for (const Button which : kAllButtons) {
      if (button_element(which) == element) host_.show_button(which, model_.visible(element));
    }
    return;
  }
  const screen::PixelRect bounds = scene_.bounds(element);
  if (!bounds.empty()) damage_.push_back(bounds);
  // The frame is drawn over its cell, so it is repainted with it.
  if (const auto framed = cursor_.framed(); framed && screen::playable_cell(*framed) == element) {
    damage_.push_back(scene_.cursor_bounds(*framed));
  }
  // A message that comes up is read out once, when it appears.
  for (auto [family, shown] : {std::pair{Family::Lbllevelcomp, &level_completed_shown_},
                               std::pair{Family::Lblpeliloppu, &game_over_shown_}}) {
    if (element.family != family) continue;
    const bool now_shown = model_.visible(element);
    if (!*shown) {
      if (const std::optional<std::string> text = screen::announcement(model_, element)) {
        if (handling_key_) {
          message_ = *text;  // told with the click that brought it
        } else {
          host_.announce(*text);
        }
      }
    }
    *shown = now_shown;
  }
}

void WebBoard::countdown_changed(bool running) {
  if (running) countdown_.start(now_ms_());
  else countdown_.stop();
  arm_next();
}

}  // namespace quorvel::web
