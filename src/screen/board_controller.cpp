// The board's policy in one place: what each player's event repaints, where the keyboard goes
// next, and what a screen reader is told, the same for every front end.
#include "board_controller.hpp"

#include <utility>

namespace quorvel::screen {
namespace {

// Past this many changed places in one event the box around all of them is repainted: cheaper
// than clipping to hundreds of small pieces.
constexpr std::size_t kSeparateRegions = 48;

std::optional<Button> button_of(ElementId element) {
  for (const Button which : kAllButtons) {
    if (button_element(which) == element) return which;
  }
  return std::nullopt;
}

// The button that the keyboard goes to when the game enters a phase; none for the board.
std::optional<Button> button_for(Phase phase) {
  switch (phase) {
    case Phase::idle: return Button::start;
    case Phase::completed: return Button::cont;
    case Phase::ended: return Button::newgame;
    default: return std::nullopt;
  }
}

}  // namespace

BoardController::BoardController(BoardHost& host, FrontEnd front_end, ChurnClock churn, MonotonicClock now_ms)
    : host_(host), now_ms_(std::move(now_ms)), game_(model_, std::move(churn)), scene_(model_, front_end) {
  game_.load();
  model_.add_observer(this);
  damage_.assign(1, kWindowRect);  // the first frame paints everything
}

BoardController::~BoardController() { model_.remove_observer(this); }

void BoardController::start() {
  started_ = true;
  for (const Button which : kAllButtons) host_.show_button(which, model_.visible(button_element(which)));
  countdown_changed(model_.countdown_running());
  if (const std::optional<Button> first = button_for(phase())) host_.focus_button(*first);
  flush_damage();
}

void BoardController::paint(std::span<const PixelRect> damage, Painter& painter) const {
  scene_.paint(damage, painter, {frame_, cover(), colours_});
}

void BoardController::set_system_colours(const SystemColours& colours) {
  if (colours == colours_) return;
  colours_ = colours;
  if (started_) repaint_all();
}

void BoardController::repaint_all() {
  damage_.assign(1, kWindowRect);
  flush_damage();
}

// --- the player's events ---

// On the covered board a press and its release go on from the pause, and click nothing.
void BoardController::pointer_press(PixelPoint point, PointerKind kind, double time_ms) {
  if (paused()) {
    press_while_paused_ = true;
    return;
  }
  pointer_.press(point, kind, time_ms);
}

bool BoardController::pointer_release(PixelPoint point) {
  if (paused()) {
    if (std::exchange(press_while_paused_, false)) go_on();
    return false;
  }
  const Event event = begin_event();
  return end_click_event(event, pointer_.release(point));
}

bool BoardController::click(Lane lane, int column) {
  const Event event = begin_event();
  const bool delivered = gate_.click(lane, column);
  return end_click_event(event, delivered ? std::optional<CellRef>({lane, column}) : std::nullopt);
}

// A click that reached the game hides the cursor's frame (the pointer took over from the keys;
// the cursor stays where it stood), and is told with the running total.
bool BoardController::end_click_event(const Event& event, std::optional<CellRef> clicked) {
  if (clicked) cursor_.hide();
  end_event(event);
  if (clicked) narrator_.tell_click(*clicked);
  move_focus(event);
  return clicked.has_value();
}

bool BoardController::press(Button button) {
  const Event event = begin_event();
  const PressOutcome outcome = cursor_.press(button);
  end_event(event);
  narrator_.tell_press(button, outcome);
  move_focus(event);
  return outcome.delivered;
}

// The covered board's keys are still the board's, and none goes on to the toolkit; those that do
// nothing there say again how to go on.
bool BoardController::key(BoardKey key) {
  if (paused() && key != BoardKey::status) {
    if (key == BoardKey::click) {
      go_on();
    } else {
      end_event(begin_event(true));
      narrator_.tell_pause(pause_ == Pause::away);
    }
    return true;
  }
  const Event event = begin_event(true);
  return end_cursor_event(event, cursor_.key(key)).handled;
}

void BoardController::screen_reader_click(CellRef cell) {
  if (paused()) {
    go_on();
    return;
  }
  const Event event = begin_event(true);
  end_cursor_event(event, cursor_.click_cell(cell));
}

// The event ends, and the cursor's report follows.
const KeyOutcome& BoardController::end_cursor_event(const Event& event, const KeyOutcome& outcome) {
  end_event(event);
  narrator_.tell_key(outcome);
  move_focus(event);
  return outcome;
}

int BoardController::countdown_fired() {
  const int counted = count_due_seconds();
  // The second that ends the level or the game stopped the countdown, and its timer with it; a
  // paused countdown is armed again on going on.
  if (countdown_.running() && !countdown_.paused()) arm_countdown();
  return counted;
}

int BoardController::count_due_seconds() {
  int counted = 0;
  const double now = now_ms_();
  while (countdown_.take_due(now) && count_second(countdown_.delay_to_next(now) > 0)) ++counted;
  return counted;
}

bool BoardController::countdown_second() { return count_second(true); }

bool BoardController::count_second(bool caught_up) {
  if (paused()) return false;
  const Event event = begin_event();
  const bool counted = gate_.tick();
  end_event(event);
  narrator_.tell_second(caught_up);
  move_focus(event);
  return counted;
}

// --- the pause ---

bool BoardController::pause_key() {
  if (paused()) {
    go_on();
    return true;
  }
  if (phase() != Phase::playing) return false;
  pause_level(Pause::player);
  return true;
}

void BoardController::player_away() {
  if (!paused() && phase() == Phase::playing) pause_level(Pause::away);
}

// The seconds that fell due before the pause are counted first, as the timer would have: the
// clock stands at what the player saw. The last of them may end the game, which then has no pause.
void BoardController::pause_level(Pause kind) {
  count_due_seconds();
  if (phase() != Phase::playing) return;
  const Event event = begin_event(true);
  pause_ = kind;
  countdown_.pause(now_ms_());
  gate_.set_paused(true);
  pointer_.cancel();
  press_while_paused_ = false;
  host_.disarm_countdown();
  host_.clock_running(false);
  show_cover();
  end_event(event);
  narrator_.tell_pause(kind == Pause::away);
}

void BoardController::go_on() {
  const Event event = begin_event(true);
  end_pause();
  countdown_.resume(now_ms_());
  arm_countdown();
  host_.clock_running(true);
  end_event(event);
  narrator_.tell_going_on();
}

// The board is the player's again, as it stood.
void BoardController::end_pause() {
  pause_ = Pause::none;
  gate_.set_paused(false);
  press_while_paused_ = false;
  show_cover();
}

// The cover comes and goes over the whole track, with the cursor's frame; the screen reader's
// names follow it.
void BoardController::show_cover() {
  damage_.assign(1, kWindowRect);
  narrator_.set_cover(cover());
  if (!in_event_) flush_damage();
}

Cover BoardController::cover() const {
  switch (pause_) {
    case Pause::player: return Cover::paused;
    case Pause::away: return Cover::away;
    case Pause::none: break;
  }
  return Cover::none;
}

// --- one event's bookkeeping ---

BoardController::Event BoardController::begin_event(bool key) {
  in_event_ = true;
  narrator_.begin_event(host_.screen_reader());
  return {phase(), key};
}

// What the event changed is repainted, and a screen reader is told which parts changed; the
// event's own report (a key's, a click's) follows.
void BoardController::end_event(const Event& event) {
  in_event_ = false;
  follow_cursor();
  flush_damage();
  narrator_.tell_changes(event.key);
}

// The keyboard follows the game: to the board when a level starts, and to the button that goes
// on from the phase the game has entered, so Enter or Space does what comes next.
void BoardController::move_focus(const Event& event) {
  pass_keyboard_on(event);
  hide_left_buttons();
}

void BoardController::pass_keyboard_on(const Event& event) {
  const Phase now = phase();
  if (now == event.phase_before) return;
  if (now == Phase::playing) {
    // The screen reader's focus is on the cursor's cell before the board takes the keyboard, so
    // that the board is read with that cell.
    narrator_.tell_board_focus();
    host_.focus_board();
    keyboard_on_board(true);
  } else if (const std::optional<Button> next = button_for(now)) {
    host_.focus_button(*next);
    keyboard_on_board(false);
  }
}

// A button an event hides goes only once the keyboard has gone on from it: hidden while it had
// the focus, it would hand the focus to whatever comes next in the window or page, and a screen
// reader would take that for the focus and then not read the one the keyboard really went to.
void BoardController::hide_left_buttons() {
  for (const Button which : kAllButtons) {
    bool& hiding = hiding_[static_cast<std::size_t>(which)];
    if (hiding) host_.show_button(which, false);
    hiding = false;
  }
}

// The cursor's frame shows where the keyboard is: only while the board has it.
void BoardController::keyboard_on_board(bool has_keyboard) {
  if (board_has_keyboard_ == has_keyboard) return;
  board_has_keyboard_ = has_keyboard;
  follow_cursor();
  flush_damage();
}

void BoardController::follow_cursor() {
  const std::optional<CellRef> now = board_has_keyboard_ && !paused() ? cursor_.framed() : std::nullopt;
  if (now == frame_) return;
  if (frame_) damage_.push_back(scene_.cursor_bounds(*frame_));
  if (now) damage_.push_back(scene_.cursor_bounds(*now));
  frame_ = now;
}

void BoardController::flush_damage() {
  if (damage_.empty()) return;
  if (damage_.size() > kSeparateRegions) {
    PixelRect box;
    for (const PixelRect& region : damage_) box = box.united(region);
    damage_.assign(1, box);
  }
  // The damage is handed over in a buffer of its own, and both keep their room for the next event.
  painting_.swap(damage_);
  host_.repaint(painting_);
  painting_.clear();
}

void BoardController::element_changed(ElementId element, ElementChange change) {
  if (family_kind(element.family) == ElementKind::button) {
    if (change == ElementChange::visible) show_button(*button_of(element), model_.visible(element));
    narrator_.element_changed(element, change);
    return;
  }
  const PixelRect bounds = scene_.bounds(element);
  if (!bounds.empty()) damage_.push_back(bounds);
  // The frame is drawn around its cell and comes and goes with it.
  if (frame_ && element == playable_cell(*frame_)) damage_.push_back(scene_.cursor_bounds(*frame_));
  narrator_.element_changed(element, change);
  // A change that no event of the player's brought (a test setting the board) is shown at once.
  if (!in_event_) flush_damage();
}

void BoardController::show_button(Button which, bool visible) {
  hiding_[static_cast<std::size_t>(which)] = in_event_ && !visible;
  if (!hiding_[static_cast<std::size_t>(which)]) host_.show_button(which, visible);
}

// The countdown's seconds are counted from the moment the model starts it.
// A countdown that stops (the game quit while paused) ends the pause.
void BoardController::countdown_changed(bool running) {
  if (paused()) end_pause();
  if (running) {
    countdown_.start(now_ms_());
    arm_countdown();
  } else {
    countdown_.stop();
    host_.disarm_countdown();
  }
  host_.clock_running(running);
}

void BoardController::arm_countdown() { host_.arm_countdown(countdown_.delay_to_next(now_ms_())); }

}  // namespace quorvel::screen
