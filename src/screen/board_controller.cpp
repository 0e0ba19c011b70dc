// The board's policy in one place: what each player's event repaints, where the keyboard goes
// next, and what a screen reader is told, the same for every front end.
#include "board_controller.hpp"

#include <utility>

namespace quorvel::screen {
namespace {

// Past this many changed places in one event the box around all of them is repainted: cheaper
// than clipping to hundreds of small pieces.
constexpr std::size_t kSeparateRegions = 48;

// What changed of a part in the current event.
enum PartFlag : std::uint8_t {
  part_listed = 1,           // in the list of changed parts, whose names may have changed
  part_visibility_flag = 2,  // it came into view or went out of it
  part_selection_flag = 4,   // a playable cell's highlight changed
};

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

Phase phase_of(const ElementModel& board) {
  const bool start = board.visible(single(Family::Cmdstart));
  const bool cont = board.visible(single(Family::Cmdcont));
  const bool quit = board.visible(single(Family::Cmdquit));
  const bool newgame = board.visible(single(Family::Cmdnew));
  const bool running = board.countdown_running();
  if (start && !cont && !quit && !newgame && !running) return Phase::idle;
  if (!start && !cont && quit && !newgame && running) return Phase::playing;
  if (!start && cont && quit && !newgame && !running) return Phase::completed;
  if (!start && !cont && !quit && newgame && !running) return Phase::ended;
  return Phase::inconsistent;
}

const char* phase_name(Phase phase) {
  switch (phase) {
    case Phase::idle: return "Idle";
    case Phase::playing: return "Playing";
    case Phase::completed: return "Completed";
    case Phase::ended: return "Ended";
    default: return "inconsistent";
  }
}

BoardController::BoardController(BoardHost& host, ChurnClock churn)
    : host_(host), game_(model_, std::move(churn)), part_flags_(kPartCount, 0) {
  game_.load();
  model_.add_observer(this);
  damage_.assign(1, kWindowRect);  // the first frame paints everything
}

BoardController::~BoardController() { model_.remove_observer(this); }

void BoardController::start() {
  for (const Button which : kAllButtons) host_.show_button(which, model_.visible(button_element(which)));
  host_.run_countdown(model_.countdown_running());
  if (const std::optional<Button> first = button_for(phase())) host_.focus_button(*first);
  flush_damage();
}

void BoardController::paint(std::span<const PixelRect> damage, Painter& painter) const {
  scene_.paint(damage, painter, {frame_});
}

void BoardController::repaint_all() {
  damage_.assign(1, kWindowRect);
  flush_damage();
}

// --- the player's events ---

void BoardController::pointer_press(PixelPoint point, int press_count, PointerKind kind) {
  pointer_.press(point, press_count, kind);
}

bool BoardController::pointer_release(PixelPoint point) {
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
  if (clicked && telling_) tell_click(*clicked);
  move_focus(event);
  return clicked.has_value();
}

bool BoardController::press(Button button) {
  const Event event = begin_event();
  const PressOutcome outcome = cursor_.press(button);
  if (outcome.level_started) note_.clear();
  end_event(event);
  if (telling_ && outcome.delivered) tell_press(button, outcome);
  move_focus(event);
  return outcome.delivered;
}

bool BoardController::key(BoardKey key) {
  const Event event = begin_event(true);
  return end_cursor_event(event, cursor_.key(key)).handled;
}

void BoardController::screen_reader_click(CellRef cell) {
  const Event event = begin_event(true);
  end_cursor_event(event, cursor_.click_cell(cell));
}

// What the cursor did is noted at its cell, the event ends, and the cursor's report follows.
const KeyOutcome& BoardController::end_cursor_event(const Event& event, const KeyOutcome& outcome) {
  note_.after_key(outcome, model_, messages_);
  end_event(event);
  if (telling_) tell_key(outcome);
  move_focus(event);
  return outcome;
}

bool BoardController::countdown_second() {
  const Event event = begin_event();
  const bool counted = gate_.tick();
  end_event(event);
  if (telling_ && !messages_.empty()) host_.speak(messages_);
  move_focus(event);
  return counted;
}

// --- one event's bookkeeping ---

BoardController::Event BoardController::begin_event(bool key) {
  in_event_ = true;
  telling_ = host_.screen_reader_active();
  messages_.clear();
  return {phase(), cursor_.position(), key};
}

// What the event changed is repainted, and a screen reader is told which parts changed; the
// event's own report (a key's, a click's) follows.
void BoardController::end_event(const Event& event) {
  in_event_ = false;
  follow_cursor();
  flush_damage();
  if (!telling_) return;
  const CellRef at = cursor_.position();
  // The cell the cursor left loses what the key said there.
  if (event.key && event.cursor_before != at) note_part_change(playable_cell(event.cursor_before), ElementChange::caption);
  tell_parts(event.key ? std::optional<int>(playable_part(at)) : std::nullopt);
}

// The keyboard follows the game: to the board when a level starts, and to the button that goes
// on from the phase the game has entered, so Enter or Space does what comes next.
void BoardController::move_focus(const Event& event) {
  const Phase now = phase();
  if (now == event.phase_before) return;
  if (now == Phase::playing) {
    host_.focus_board();
  } else if (const std::optional<Button> next = button_for(now)) {
    host_.focus_button(*next);
  }
}

void BoardController::follow_cursor() {
  const std::optional<CellRef> now = cursor_.framed();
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
    if (change == ElementChange::visible) host_.show_button(*button_of(element), model_.visible(element));
    return;
  }
  const PixelRect bounds = scene_.bounds(element);
  if (!bounds.empty()) damage_.push_back(bounds);
  // The frame is drawn around its cell and comes and goes with it.
  if (frame_ && element == playable_cell(*frame_)) damage_.push_back(scene_.cursor_bounds(*frame_));
  // "Level completed!" and "Game over!" are told once, as they come into view.
  if (change == ElementChange::visible) {
    if (const std::optional<std::string> message = announcement(model_, element)) {
      if (!messages_.empty()) messages_ += ", ";
      messages_ += *message;
    }
  }
  if (telling_) note_part_change(element, change);
  // A change that no event of the player's brought (a test setting the board) is shown at once.
  if (!in_event_) flush_damage();
}

void BoardController::countdown_changed(bool running) { host_.run_countdown(running); }

// --- what a screen reader is told ---

void BoardController::note_part_change(ElementId element, ElementChange change) {
  const std::optional<int> part = part_of(element);
  if (!part) return;
  std::uint8_t& flags = part_flags_[static_cast<std::size_t>(*part)];
  if ((flags & part_listed) == 0) changed_parts_.push_back(*part);
  flags |= part_listed;
  // A status label shows while its value does.
  const bool shows_part = part_kind(*part) != PartKind::status || element == element_of_part(*part);
  if (change == ElementChange::visible && shows_part) flags |= part_visibility_flag;
  if (change == ElementChange::back && part_kind(*part) == PartKind::playable_cell) flags |= part_selection_flag;
}

// After a key, the cell under the cursor is told by the key's own report (a focus event that
// carries its name, or the name spoken), so it is not renamed here as well.
void BoardController::tell_parts(std::optional<int> told_by_key) {
  for (const int part : changed_parts_) {
    const std::uint8_t flags = std::exchange(part_flags_[static_cast<std::size_t>(part)], 0);
    if ((flags & part_visibility_flag) != 0) host_.part_shown(part, part_shown(model_, part));
    if (part != told_by_key) host_.part_renamed(part);
    if ((flags & part_selection_flag) != 0) host_.cell_selection_changed(cell_of_part(part));
  }
  changed_parts_.clear();
}

// A click by pointer: the cell with the running total, and the messages it brought up.
void BoardController::tell_click(CellRef cell) {
  std::string text = model_.visible(playable_cell(cell)) ? playable_cell_name(model_, cell, true) : total_words(model_);
  if (!messages_.empty()) (text += ", ") += messages_;
  host_.speak(text);
}

// A move gives the new cell the screen reader's focus, and its name carries the running total
// after a click that moved the cursor on; where the cursor stays, or its cell went out of view
// (the click that ends the game hides the cells), the cell's name is spoken. A click that brings
// up "Level completed!" is spoken wherever the cursor went: the keyboard goes on to a button at
// once, and the cell's focus would be cut short before it is heard.
void BoardController::tell_key(const KeyOutcome& outcome) {
  const CellRef at = cursor_.position();
  if (outcome.status) {
    host_.part_renamed(playable_part(at));
    host_.speak(note_.text());
    return;
  }
  const bool focus_moves = outcome.moved && model_.visible(playable_cell(at));
  if (focus_moves) host_.focus_cell(at);
  if (outcome.clicked && (!focus_moves || !messages_.empty())) {
    host_.part_renamed(playable_part(at));
    host_.speak(part_name(playable_part(at)));
  }
}

// A new level says which level and what its target is; "&New game" takes back what was said.
void BoardController::tell_press(Button button, const PressOutcome& outcome) {
  if (outcome.level_started) {
    host_.speak(status_text(model_, StatusPart::level) + ", " + status_text(model_, StatusPart::target));
  } else if (button == Button::newgame) {
    host_.speak({});
  } else if (!messages_.empty()) {
    host_.speak(messages_);
  }
}

std::string BoardController::part_name(int part) const {
  switch (part_kind(part)) {
    case PartKind::playable_cell: return note_.cell_name(model_, cell_of_part(part), cursor_.position());
    case PartKind::overlay_cell: return overlay_cell_name(model_, cell_of_part(part));
    case PartKind::sign: return sign_name(model_, element_of_part(part));
    case PartKind::status: break;
  }
  return status_text(model_, status_of_part(part));
}

}  // namespace quorvel::screen
