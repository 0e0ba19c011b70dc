// Checking the board and the game state against the invariants of every phase of the game.
#include "invariants.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "number_text.hpp"

namespace quorvel::reliability {
namespace {

using screen::ElementModel;

// The bounds are held in the wide type, so beyond_32_bits() and remember() compare a total or
// target as it is, without narrowing it first.
constexpr WideNumber kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr WideNumber kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr WideNumber kExponentFormFrom = 1e15;

// Collects the broken rules; the text is only built when a rule is broken.
class Faults {
 public:
  // Keeps a reference to the caller's list, which must outlive this object. Several collectors may
  // append to one list in turn, as display_faults() and then remember() do within one check.
  explicit Faults(std::vector<std::string>& out) : out_(out) {}
  // A broken rule is recorded and the caller carries on, so one bad state can give several lines.
  void expect(bool holds, const char* rule) {
    if (!holds) out_.emplace_back(rule);
  }
  // Adds the place to the rule, as in "oper in 0..2 (gap 7)".
  void expect(bool holds, const char* rule, const char* what, int index) {
    if (!holds) out_.push_back(std::string(rule) + " (" + what + " " + std::to_string(index) + ")");
  }

 private:
  std::vector<std::string>& out_;
};

// A negative index would turn into a huge unsigned one, so callers pass indexes counted from 0 up.
std::size_t at(int index) { return static_cast<std::size_t>(index); }

bool visible(const ElementModel& board, Family family) { return board.visible(single(family)); }
std::string_view caption(const ElementModel& board, Family family) { return board.caption(single(family)); }

// The ended phase counts as in the game, so remember() still compares the score, level and target
// on the step that ends it. Idle is the one phase left out.
bool in_game(Phase phase) { return phase == Phase::playing || phase == Phase::completed || phase == Phase::ended; }

// The gaps whose signs show the current operators: all of them before the first game, and
// afterwards the gaps below the level last played.
int gaps_showing_operators(const GameState& state) { return state.level == 0 ? kGaps : state.level; }

void check_ranges(const GameState& state, Faults& faults) {
  for (int g = 0; g < kGaps; ++g) {
    // The operator is read as its number, so a stored value that matches no operator is caught
    // before anything relies on it.
    const int op = static_cast<int>(state.oper[at(g)]);
    faults.expect(op >= 0 && op < kOperatorCount, "oper in 0..2", "gap", g);
  }
  for (int c = 0; c < kColumns; ++c) {
    const int route_lane = lane_code(state.route[at(c)]);
    faults.expect(route_lane >= 0 && route_lane < kLanes, "route in 0..2", "column", c);
    faults.expect(state.clicked[at(c)] == 0 || state.clicked[at(c)] == 1, "clicked is 0 or 1", "column", c);
    for (const Lane lane : kAllLanes) {
      const std::int16_t digit = state.digits(lane)[at(c)];
      faults.expect(digit >= 0 && digit <= 9, "digits in 0..9", "column", c);
    }
  }
  // Level 0 passes here because it is the state before the first game; check_revealed() and
  // check_solution() demand 1..44.
  faults.expect(state.level >= 0 && state.level <= kLastLevel, "level in 0..44");
  // Zero is allowed since a timed-out game ends with it; check_revealed() asks for at least 1
  // while playing.
  faults.expect(state.timeleft >= 0 && state.timeleft <= kSecondsPerLevel, "timeleft in 0..150");
  faults.expect(state.score >= 0, "score not negative");
}

// Covers the whole route, columns above the current level included, and holds in all phases. The
// loop stops one column short so that c + 1 stays inside the array; a reported column is the lower
// one of the pair.
void check_route_adjacency(const GameState& state, Faults& faults) {
  for (int c = 0; c < kLastColumn; ++c) {
    faults.expect(adjacent(state.route[at(c)], state.route[at(c + 1)]), "route steps to an adjacent lane", "column", c);
  }
}

// These rules need no phase, so they are checked even when the buttons and the countdown fit none
// and check_cell_visibility() is not reached.
void check_cells(const ElementModel& board, Faults& faults) {
  for (int c = 0; c < kColumns; ++c) {
    for (const Lane lane : kAllLanes) {
      const bool playable = board.visible(playable_cell(lane, c));
      faults.expect(!(playable && board.visible(overlay_cell(lane, c))), "playable and overlay cell never both shown",
                    "column", c);
      // Cells leave play by being hidden, not by being disabled.
      faults.expect(board.element(playable_cell(lane, c)).enabled, "playable cells stay enabled", "column", c);
    }
  }
}

// Playable cells shown in columns 0..playable_to and overlay cells in 0..overlay_to, the rest
// hidden; -1 hides them all.
void check_cell_visibility(const ElementModel& board, int playable_to, int overlay_to, Faults& faults) {
  for (int c = 0; c < kColumns; ++c) {
    for (const Lane lane : kAllLanes) {
      // Comparing with equality catches both a cell shown too far and one missing. With
      // playable_to 3 and overlay_to -1, columns 0 to 3 must show their playable cells and no
      // overlay may show.
      faults.expect(board.visible(playable_cell(lane, c)) == (c <= playable_to), "playable cells shown", "column", c);
      faults.expect(board.visible(overlay_cell(lane, c)) == (c <= overlay_to), "overlay cells shown", "column", c);
    }
  }
}

// Compares all three lanes, not just the route, in columns 0 to level: at level 1 that is columns
// 0 and 1. Captions above the level are not judged. display_faults() skips this before the first
// game, when the captions need not match the digits.
void check_captions_match_digits(const ElementModel& board, const GameState& state, Faults& faults) {
  for (int c = 0; c <= state.level; ++c) {
    for (const Lane lane : kAllLanes) {
      faults.expect(board.caption(playable_cell(lane, c)) == digit_text(state.digits(lane)[at(c)]),
                    "caption equals the stored digit", "column", c);
    }
  }
}

// Both signs of a gap must carry its operator. Between games more signs are visible than are
// compared: after a game that ended at level 5 all signs show, but just gaps 0 to 4 are checked.
void check_sign_captions(const ElementModel& board, const GameState& state, Faults& faults) {
  for (int g = 0; g < gaps_showing_operators(state); ++g) {
    const std::string_view sign = sign_text(state.oper[at(g)]);
    faults.expect(board.caption(outer_sign(g)) == sign && board.caption(inner_sign(g)) == sign,
                  "sign captions equal the operators", "gap", g);
  }
}

// Signs of gaps 0..level-1 and lines 0..7*level+2 shown, the rest hidden; level 44 shows all.
void check_revealed_track(const ElementModel& board, int level, Faults& faults) {
  for (int g = 0; g < kGaps; ++g) {
    faults.expect(board.visible(outer_sign(g)) == (g < level) && board.visible(inner_sign(g)) == (g < level),
                  "signs shown below the level", "gap", g);
  }
  const int last_line = last_line_of_level(level);
  for (int n = 0; n < kConnectorLines; ++n) {
    faults.expect(board.visible(connector(n)) == (n <= last_line), "connector lines match the level", "line", n);
  }
}

// At most one highlight per column, the highlighted columns one piece from column level down,
// neighbours in the same or adjacent lanes, nothing highlighted above the level.
void check_highlights(const ElementModel& board, int level, Faults& faults) {
  // Columns are walked from the top down. piece_ended turns true at the first column without a
  // highlight at or below the level, and lane_above holds the lane of the last highlighted column,
  // -1 until there is one.
  bool piece_ended = false;
  int lane_above = -1;
  for (int c = kLastColumn; c >= 0; --c) {
    int count = 0;
    int lane_here = -1;
    for (const Lane lane : kAllLanes) {
      // The colour rule covers all columns, so it comes before the loop skips those above the
      // level.
      const Colour back = board.back_colour(playable_cell(lane, c));
      faults.expect(back == kPureGreen || back == kButtonFace, "playable cell is green or neutral", "column", c);
      if (back == kPureGreen) {
        ++count;
        lane_here = lane_code(lane);
      }
    }
    faults.expect(count <= 1, "at most one highlight per column", "column", c);
    faults.expect(c <= level || count == 0, "no highlight above the level", "column", c);
    // Columns above the level must not reach the next test: at level 3 the blank columns from 44
    // to 4 would end the piece before it began, and a correct highlight in column 3 would be
    // reported.
    if (c > level) continue;
    // A blank column is no fault in itself, so a board with no highlights passes. At level 3 with
    // columns 3 and 2 highlighted and 1 blank, a highlight in column 0 is reported.
    if (count == 0) {
      piece_ended = true;
      continue;
    }
    faults.expect(!piece_ended, "highlights are one piece from the level down", "column", c);
    // Lane codes run from 0 to 2, so a difference of 2 means the highlight jumped over the middle
    // lane.
    faults.expect(lane_above < 0 || std::abs(lane_here - lane_above) <= 1, "highlighted neighbours are adjacent",
                  "column", c);
    lane_above = lane_here;
  }
}

// Shared by check_revealed() and check_solution(), because these labels stay up after a game has
// ended. The time labels are left to the callers, whose rules for them differ.
void check_status_labels(const ElementModel& board, const GameState& state, Faults& faults) {
  faults.expect(visible(board, Family::Lbllevel1) && visible(board, Family::Lbllevel2), "level labels shown");
  faults.expect(caption(board, Family::Lbllevel2) == number_text(state.level), "level label shows level");
  faults.expect(visible(board, Family::Lblscore1) && visible(board, Family::Lblscore2), "score labels shown");
  faults.expect(caption(board, Family::Lblscore2) == number_text(state.score), "score label shows score");
  faults.expect(visible(board, Family::Lbltavoite1) && visible(board, Family::Lbltavoite2), "target labels shown");
  // Only the upper end of the target is bounded; a very low target is counted by remember(), not
  // reported. The value is read after has_value(), so a missing target breaks this one rule and
  // its label is not compared.
  faults.expect(state.target.has_value() && *state.target <= kLargestTarget, "target accepted");
  if (state.target) faults.expect(caption(board, Family::Lbltavoite2) == number_text(*state.target), "target label shows target");
}

// A zero left on the label is accepted only while the total itself is 0; with a total of 5 it is
// reported.
void check_total_label(const ElementModel& board, const GameState& state, Faults& faults) {
  const std::string_view shown = caption(board, Family::Lbltotal1);
  // Until the first click of a game the label keeps the zero it was created or reset with.
  const bool untouched_zero = state.total == 0 && (shown == "0" || shown == " 0");
  faults.expect(shown == number_text(state.total) || untouched_zero, "total label shows the total");
}

// Takes no game state, because the board between games is decoration: it shows the full track and
// overlay cells in all columns, whatever level was last played.
void check_idle(const ElementModel& board, Faults& faults) {
  check_cell_visibility(board, -1, kLastColumn, faults);
  for (int c = 0; c < kColumns; ++c) {
    for (const Lane lane : kAllLanes) {
      const auto& overlay = board.element(overlay_cell(lane, c));
      // The size is tested before the characters are read. " 7" passes, while "7" and " 12" do
      // not; which digit it is does not matter here.
      const bool digit = overlay.caption.size() == 2 && overlay.caption[0] == ' ' && overlay.caption[1] >= '0' &&
                         overlay.caption[1] <= '9';
      faults.expect(digit, "decorative cells show a digit", "column", c);
      faults.expect(overlay.fore == kButtonText && overlay.back == kButtonFace, "decorative cells are neutral", "column", c);
    }
  }
  check_revealed_track(board, kLastLevel, faults);
  for (const Family label : {Family::Lbllevel1, Family::Lbllevel2, Family::Lblscore1, Family::Lblscore2,
                             Family::Lbltime1, Family::Lbltime2, Family::Lbltavoite1, Family::Lbltavoite2,
                             Family::Lbllevelcomp, Family::Lblpeliloppu}) {
    // The number in the message is the label's value in the Family enumeration.
    faults.expect(!visible(board, label), "status labels hidden between games", "family", static_cast<int>(label));
  }
  // The total label is missing from the list above because it need not be hidden between games;
  // its text is checked instead.
  const std::string_view total = caption(board, Family::Lbltotal1);
  faults.expect(total == "0" || total == " 0", "total label zero between games");
}

// Playing and completed share one board, so the common rules come first and the phase picks the
// last group.
void check_revealed(const ElementModel& board, const GameState& state, Phase phase, Faults& faults) {
  const int level = state.level;
  faults.expect(level >= kFirstLevel && level <= kLastLevel, "level in 1..44 during a game");
  check_cell_visibility(board, level, -1, faults);
  for (int c = 0; c < kColumns; ++c) {
    for (const Lane lane : kAllLanes) {
      faults.expect(board.element(playable_cell(lane, c)).fore == kButtonText, "playable text is normal", "column", c);
    }
  }
  check_highlights(board, level, faults);
  check_revealed_track(board, level, faults);
  check_status_labels(board, state, faults);
  check_total_label(board, state, faults);
  faults.expect(visible(board, Family::Lbltime1) && visible(board, Family::Lbltime2), "time labels shown");
  faults.expect(!visible(board, Family::Lblpeliloppu), "no game over during a level");
  if (phase == Phase::playing) {
    faults.expect(!visible(board, Family::Lbllevelcomp), "no level completed while playing");
    faults.expect(caption(board, Family::Lbltime2) == number_text(state.timeleft), "time label shows timeleft");
    // A level that runs out of time goes straight to the ended phase, so 0 must not be seen while
    // playing.
    faults.expect(state.timeleft >= 1, "time left while playing");
  } else {
    faults.expect(visible(board, Family::Lbllevelcomp), "level completed shown");
    // The time label is not compared here: the state already holds the full 150 seconds again, and
    // the label is checked against it only while playing.
    faults.expect(state.timeleft == kSecondsPerLevel, "timeleft reset at completion");
    // Completing level 44 ends the game, so it belongs to check_solution().
    faults.expect(level < kLastLevel, "the last level never waits for continue");
  }
}

void check_solution(const ElementModel& board, const GameState& state, Faults& faults) {
  const int level = state.level;
  faults.expect(level >= kFirstLevel && level <= kLastLevel, "level in 1..44 after a game");
  check_cell_visibility(board, -1, level, faults);
  for (int c = 0; c < kColumns; ++c) {
    for (const Lane lane : kAllLanes) {
      const auto& overlay = board.element(overlay_cell(lane, c));
      const auto& playable = board.element(playable_cell(lane, c));
      // The playable cells are hidden now but keep their captions and colours, and the overlay
      // must repeat them in all columns. That is why check_highlights() can still read the
      // playable cells below.
      faults.expect(overlay.back == playable.back && overlay.caption == playable.caption,
                    "solution copies the playable cells", "column", c);
      // The route has a lane for columns above the level too, but those must not be red: at level
      // 5, column 6 keeps normal text.
      const bool on_route = c <= level && state.route[at(c)] == lane;
      faults.expect(overlay.fore == (on_route ? kPureRed : kButtonText), "solution draws the route in red", "column", c);
    }
  }
  check_highlights(board, level, faults);
  check_revealed_track(board, level, faults);
  check_status_labels(board, state, faults);
  const bool time_shown = visible(board, Family::Lbltime1) && visible(board, Family::Lbltime2);
  // Three endings are told apart. A time-out shows game over with 0 seconds and no completion,
  // finishing level 44 shows game over with completion and 150 seconds, and quitting shows no game
  // over. remember() counts endings by the same signs.
  if (visible(board, Family::Lblpeliloppu)) {
    const bool timed_out = state.timeleft == 0 && caption(board, Family::Lbltime2) == " 0" &&
                           !visible(board, Family::Lbllevelcomp);
    const bool finished = level == kLastLevel && state.timeleft == kSecondsPerLevel && visible(board, Family::Lbllevelcomp);
    faults.expect(time_shown && (timed_out || finished), "game over after time-out or the last level");
  } else {
    faults.expect(!time_shown && !visible(board, Family::Lbllevelcomp), "quitting hides time and completion");
  }
}

// Staying in a phase is allowed, as many events do not change it. An ended game must pass through
// idle before the next one starts, so a caller that skips a state can make a correct game look
// wrong.
bool allowed_transition(Phase from, Phase to) {
  switch (from) {
    case Phase::idle: return to == Phase::idle || to == Phase::playing;
    case Phase::playing: return to == Phase::playing || to == Phase::completed || to == Phase::ended;
    case Phase::completed: return to == Phase::completed || to == Phase::playing || to == Phase::ended;
    case Phase::ended: return to == Phase::ended || to == Phase::idle;
  }
  return false;
}

// The cells, signs, lines and labels of the display state that belongs to a phase.
void check_display_state(const ElementModel& board, const GameState& state, Phase phase, Faults& faults) {
  switch (phase) {
    case Phase::idle: check_idle(board, faults); break;
    case Phase::playing:
    case Phase::completed: check_revealed(board, state, phase, faults); break;
    case Phase::ended: check_solution(board, state, faults); break;
  }
}

// The bounds themselves are within range: 2147483647 is not beyond, 2147483648 is.
bool beyond_32_bits(WideNumber value) { return value < kInt32Min || value > kInt32Max; }

}  // namespace

std::vector<std::string> phase_faults(const ElementModel& board, Phase phase) {
  struct ButtonRule {
    Family button;
    // Indexed by the numeric value of the phase, so the columns must stay in the order of the
    // Phase enumeration.
    bool shown_in[4];  // idle, playing, completed, ended
  };
  // No two phases have the same column of values, so at most one phase can match a board without
  // faults.
  constexpr ButtonRule kRules[] = {
      {Family::Cmdstart, {true, false, false, false}},
      {Family::Cmdquit, {false, true, true, false}},
      {Family::Cmdcont, {false, false, true, false}},
      {Family::Cmdnew, {false, false, false, true}},
  };
  std::vector<std::string> out;
  const auto p = static_cast<std::size_t>(phase);
  for (const ButtonRule& rule : kRules) {
    // The text tells what the board does wrongly: " hidden" means the button is missing though the
    // phase needs it.
    if (visible(board, rule.button) != rule.shown_in[p]) {
      out.push_back(std::string(family_name(rule.button)) + (rule.shown_in[p] ? " hidden" : " shown"));
    }
  }
  if (board.countdown_running() != (phase == Phase::playing)) out.emplace_back("Tmr2 running is wrong");
  return out;
}

// Tries the phases in turn. The order does not affect the answer, since phase_faults() can come
// back empty for one phase at most.
std::optional<Phase> shown_phase(const ElementModel& board) {
  for (const Phase phase : {Phase::idle, Phase::playing, Phase::completed, Phase::ended}) {
    if (phase_faults(board, phase).empty()) return phase;
  }
  return std::nullopt;
}

const char* phase_name(Phase phase) {
  switch (phase) {
    case Phase::idle: return "Idle";
    case Phase::playing: return "Playing";
    case Phase::completed: return "Completed";
    case Phase::ended: break;
  }
  return "Ended";
}

std::vector<std::string> display_faults(const ElementModel& board, const GameState& state) {
  std::vector<std::string> out;
  Faults faults(out);
  // The phase is read from the board alone, so the board can be checked without asking the game.
  const std::optional<Phase> shown = shown_phase(board);
  check_ranges(state, faults);
  check_route_adjacency(state, faults);
  check_cells(board, faults);
  check_sign_captions(board, state, faults);
  if (state.level >= kFirstLevel) check_captions_match_digits(board, state, faults);
  // Level 0 is tied to idle, but idle is not tied to level 0: after a game the state keeps its
  // last level.
  faults.expect(state.level >= kFirstLevel || shown == Phase::idle, "no game before the first start");
  faults.expect(shown.has_value(), "the buttons and the countdown tell one phase");
  // Without a recognised phase there is no display state to compare with, so just the general
  // rules and the line above report.
  if (shown) check_display_state(board, state, *shown, faults);
  return out;
}

// Checks the single state first, then the step from the state before it, and returns both sets of
// faults in one list.
std::vector<std::string> InvariantChecker::check(const ElementModel& board, const GameState& state,
                                                 std::optional<Phase> game_phase) {
  ++checks_made_;
  std::vector<std::string> out = display_faults(board, state);
  const std::optional<Phase> shown = shown_phase(board);
  // A board that fits no phase has an empty value here, which differs from any phase given, so it
  // is reported as well.
  if (game_phase && shown != game_phase) out.emplace_back("the buttons and the countdown show the game's phase");
  // Memory moves on even when faults were found, but not when no phase is recognised; the next
  // step is then compared with the last recognised state.
  if (shown) remember(*shown, board, state, out);
  return out;
}

void InvariantChecker::remember(Phase phase, const ElementModel& board, const GameState& state,
                                std::vector<std::string>& out) {
  Faults faults(out);
  // The first state has nothing to be compared with. It adds nothing to the counts either, even
  // when it is already in the middle of a game.
  if (!seen_before_) {
    seen_before_ = true;
    store(phase, state);
    return;
  }
  faults.expect(allowed_transition(previous_phase_, phase), "phases change only as the game allows");
  const bool new_game = previous_phase_ == Phase::idle && phase == Phase::playing;
  const bool next_level = previous_phase_ == Phase::completed && phase == Phase::playing;
  // A new game comes first because its score and level start over and would break the rules for
  // steps within a game.
  if (new_game) {
    ++limits_.games_started;
    faults.expect(state.level == kFirstLevel && state.score == 0, "a game starts at level 1 with no score");
  } else if (in_game(phase)) {
    faults.expect(state.score >= previous_score_, "the score never falls within a game");
    // The seconds left when a level is first completed are its points; "Level completed!" shows
    // from then until the next level starts or the game is quit.
    const bool first_completion = previous_phase_ == Phase::playing && visible(board, Family::Lbllevelcomp);
    // With 100 points before and 90 seconds left at completion, the score becomes 190 and gained
    // is 90. A fall gives a negative value, which passes the next rule because the one above
    // already reports it. The completion label is used rather than the phase, as completing level
    // 44 leads to ended.
    const int gained = state.score - previous_score_;
    faults.expect(gained <= 0 || (first_completion && gained <= kSecondsPerLevel),
                  "the score grows only when a level is first completed, by at most 150");
    // Continuing from level 7 must give 8; any other step within a game must leave the level
    // alone.
    faults.expect(state.level == previous_level_ + (next_level ? 1 : 0), "the level steps up by one on continue");
    if (!next_level) faults.expect(state.target == previous_target_, "the target stays for the whole level");
    // Limited to steps that stay in play, because completion sets the time back to 150.
    if (phase == Phase::playing && previous_phase_ == Phase::playing) {
      faults.expect(state.timeleft <= previous_timeleft_, "the countdown never goes up during a level");
    }
  } else {
    // Reached when the new phase is idle: the last game's level and score must stay until the next
    // start.
    faults.expect(state.level == previous_level_ && state.score == previous_score_, "nothing changes between games");
  }
  // The target is fixed for a level, so counting it at the start counts it once. A target of -2e15
  // adds to both target counts, one of 2e15 only to the second.
  if (new_game || next_level) {
    ++limits_.levels_started;
    if (state.level == kLastLevel) ++limits_.last_level_reached;
    if (state.target && *state.target < kInt32Min) ++limits_.target_below_32_bits;
    if (state.target && std::fabs(*state.target) >= kExponentFormFrom) ++limits_.target_from_1e15;
  }
  // Counts an ending on the step into the ended phase, so later events in that phase do not count
  // it again.
  if (phase == Phase::ended && previous_phase_ != Phase::ended) {
    if (!visible(board, Family::Lblpeliloppu)) {
      ++limits_.quits;
    } else if (state.timeleft == 0) {
      ++limits_.time_outs;
    } else {
      ++limits_.last_level_completed;
    }
  }
  const bool beyond = beyond_32_bits(state.total);
  // Counts crossings, not events: a total that stays beyond for three events adds 1, and one that
  // returns and leaves again adds another.
  if (beyond && !total_was_beyond_) ++limits_.total_beyond_32_bits;
  // The sign is tested before the cast, since -1 would become the largest unsigned value and stay
  // as the highest score.
  if (state.score > 0) limits_.highest_score = std::max(limits_.highest_score, static_cast<std::uint64_t>(state.score));

  // Must come last, as the rules and counts above still need the previous values.
  store(phase, state);
}

// Sets all the previous values that remember() compares, for the first state as well; a new rule
// across events needs its value stored here too.
void InvariantChecker::store(Phase phase, const GameState& state) {
  total_was_beyond_ = beyond_32_bits(state.total);
  previous_phase_ = phase;
  previous_level_ = state.level;
  previous_score_ = state.score;
  previous_timeleft_ = state.timeleft;
  previous_target_ = state.target;
}

std::string describe(const LimitCounts& limits) {
  std::ostringstream text;
  text << "highest score of a game:         " << limits.highest_score << "\n"
       << "total beyond 32 bits:            " << limits.total_beyond_32_bits << "\n"
       << "target below -2^31:              " << limits.target_below_32_bits << "\n"
       << "target of magnitude >= 10^15:    " << limits.target_from_1e15 << "\n"
       << "games started:                   " << limits.games_started << "\n"
       << "levels started:                  " << limits.levels_started << "\n"
       << "level 44 reached / completed:    " << limits.last_level_reached << " / " << limits.last_level_completed << "\n"
       << "games timed out / quit:          " << limits.time_outs << " / " << limits.quits << "\n";
  return text.str();
}

}  // namespace quorvel::reliability
