// The flow tests' helpers: moves of a headless player and checks of what the board shows.
#include "flow_support.hpp"

#include <algorithm>
#include <initializer_list>

#include "invariants.hpp"

namespace quorvel::flow {
namespace {

// Turns what a driver shows into lists of readable faults, so a test compares against an empty
// list and a failure prints what disagreed. The checks of a revealed level and of the solution
// overlay start from the same level and phase test and append the shared display checks. A
// snapshot is taken before and after an event, and the comparison names the first thing that
// moved. The search for a starting moment replays fresh games until the first board suits the
// test.
std::string cell_name(ElementId element) {
  return std::string(family_name(element.family)) + "(" + std::to_string(element.index) + ")";
}

void append(std::vector<std::string>& faults, const std::vector<std::string>& more) {
  faults.insert(faults.end(), more.begin(), more.end());
}

// The level the driver is at and the phase its board shows, against what a test expects.
std::vector<std::string> level_and_phase_faults(const HeadlessDriver& d, int level, std::initializer_list<Phase> phases) {
  std::vector<std::string> faults;
  if (d.state().level != level) faults.push_back("level is " + std::to_string(d.state().level));
  // The phases are alternatives, so one match is enough: with playing and completed given, either
  // passes.
  if (std::find(phases.begin(), phases.end(), d.phase()) == phases.end()) {
    faults.push_back(std::string("the board shows ") + reliability::phase_name(d.phase()));
  }
  return faults;
}

// Names the first differing field in the order tested; the three digit arrays share one name. A
// field that is not compared here can change without a test noticing, so additions to the state
// belong here too.
std::string state_difference(const GameState& a, const GameState& b) {
  if (a.level != b.level) return "level";
  if (a.timeleft != b.timeleft) return "timeleft";
  if (a.score != b.score) return "score";
  if (a.target != b.target) return "target";
  if (a.total != b.total) return "total";
  if (a.oper != b.oper) return "oper";
  if (a.route != b.route) return "route";
  if (a.numba != b.numba || a.numbb != b.numbb || a.numbc != b.numbc) return "digits";
  if (a.clicked != b.clicked) return "clicked";
  if (a.level_scored != b.level_scored) return "level_scored";
  return "";
}

}  // namespace

bool tick_times(HeadlessDriver& d, int count) {
  // Stops at the first tick refused; those before it stay applied. A count of 0 succeeds without a
  // tick.
  for (int i = 0; i < count; ++i) {
    if (!d.tick()) return false;
  }
  return true;
}

bool reclick_route_at_column_0(HeadlessDriver& d) { return d.click(route_lane(d, 0), 0); }

std::vector<std::string> revealed_board_faults(const HeadlessDriver& d, int level) {
  std::vector<std::string> faults = level_and_phase_faults(d, level, {Phase::playing, Phase::completed});
  append(faults, reliability::display_faults(d.board(), d.state()));
  // A level just shown has nothing selected yet.
  for (int column = 0; column < kColumns; ++column) {
    // Covers the columns above the level too, so a highlight left on a cell not yet revealed is
    // also reported.
    for (const Lane lane : kAllLanes) {
      const ElementId cell = playable_cell(lane, column);
      if (back(d, cell) != kButtonFace) faults.push_back(cell_name(cell) + " has the wrong background");
    }
  }
  return faults;
}

std::vector<std::string> solution_overlay_faults(const HeadlessDriver& d, int level) {
  std::vector<std::string> faults = level_and_phase_faults(d, level, {Phase::ended});
  append(faults, reliability::display_faults(d.board(), d.state()));
  return faults;
}

std::vector<std::string> phase_faults(const HeadlessDriver& d, Phase phase) {
  std::vector<std::string> faults = reliability::phase_faults(d.board(), phase);
  if (d.phase() != phase) faults.push_back(std::string("driver reads ") + reliability::phase_name(d.phase()));
  // The game's view of its flow has the level of the game on the board, and none between games.
  const int level = phase == Phase::idle ? 0 : d.state().level;
  if (d.game().flow().level != level) faults.push_back("the flow's level is " + std::to_string(d.game().flow().level));
  return faults;
}

Snapshot snapshot(const HeadlessDriver& d) {
  Snapshot s{{}, d.board().countdown_running(), d.state(), d.game().random()};
  // Elements are stored family by family, then by index; the number in a reported "element 12"
  // counts in this order from 0.
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    for (int i = 0; i < family_size(family); ++i) {
      s.elements.push_back(d.board().element({family, static_cast<std::int16_t>(i)}));
    }
  }
  return s;
}

std::string first_difference(const Snapshot& before, const Snapshot& after) {
  // Both snapshots must hold equally many elements, because the length of the first one bounds the
  // reads from the second.
  for (std::size_t i = 0; i < before.elements.size(); ++i) {
    if (before.elements[i] != after.elements[i]) return "element " + std::to_string(i);
  }
  if (before.countdown != after.countdown) return "countdown";
  if (!(before.random == after.random)) return "random stream";
  return state_difference(before.state, after.state);
}

ChurnClock HandClock::churn() const {
  // The lambda holds its own share of the time value, so a driver built earlier sees later
  // advances, and the clock stays usable after the hand clock is moved out with its game.
  return ChurnClock([now = now_] { return *now; });
}

StartedGame start_when(const std::function<bool(const HeadlessDriver&)>& wanted, int max_ticks) {
  // Each attempt has a new clock at zero, so the offsets do not add up: the attempt for 3 starts
  // exactly 3 ticks in. The bound is included, so a maximum of 5000 allows 5001 attempts.
  for (int ticks = 0; ticks <= max_ticks; ++ticks) {
    StartedGame game;
    game.driver = std::make_unique<HeadlessDriver>(game.clock.churn());
    game.clock.advance_ticks(ticks);
    // The start must come after the advance and before the predicate, which judges the board that
    // this press dealt.
    if (game.driver->press(Button::start) && wanted(*game.driver)) return game;
  }
  return {};
}

}  // namespace quorvel::flow
