// The flow tests' helpers: moves of a headless player and checks of what the board shows.
#include "flow_support.hpp"


#include "number_text.hpp"

namespace quorvel::flow {
namespace {

std::string cell_name(ElementId element) {
  return std::string(family_name(element.family)) + "(" + std::to_string(element.index) + ")";
}

void expect_visible(const HeadlessDriver& d, ElementId element, bool visible, std::vector<std::string>& faults) {
  if (shown(d, element) != visible) faults.push_back(cell_name(element) + (visible ? " hidden" : " shown"));
}

void expect_colours(const HeadlessDriver& d, ElementId element, Colour fore_colour, Colour back_colour,
                    std::vector<std::string>& faults) {
  if (fore(d, element) != fore_colour) faults.push_back(cell_name(element) + " has the wrong text colour");
  if (back(d, element) != back_colour) faults.push_back(cell_name(element) + " has the wrong background");
}

// Signs of gaps below `level` and lines up to 7 x level + 2 shown with their operators; the rest hidden.
void check_signs_and_lines(const HeadlessDriver& d, int level, std::vector<std::string>& faults) {
  for (int gap = 0; gap < kGaps; ++gap) {
    for (const ElementId sign : {outer_sign(gap), inner_sign(gap)}) {
      expect_visible(d, sign, gap < level, faults);
      if (gap < level && caption(d, sign) != sign_text(d.state().oper[at(gap)])) {
        faults.push_back(cell_name(sign) + " does not show its operator");
      }
    }
  }
  for (int line = 0; line < kConnectorLines; ++line) {
    expect_visible(d, connector(line), line <= last_line_of_level(level), faults);
  }
}

bool same_element(const screen::ElementState& a, const screen::ElementState& b) {
  return a.caption == b.caption && a.fore == b.fore && a.back == b.back && a.visible == b.visible &&
         a.enabled == b.enabled;
}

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
  return "";
}

}  // namespace

bool play_to_level(HeadlessDriver& d, int level) {
  if (!d.press(Button::start)) return false;
  while (d.state().level < level) {
    if (!d.bot_complete_level() || !d.press(Button::cont)) return false;
  }
  return true;
}

bool tick_times(HeadlessDriver& d, int count) {
  for (int i = 0; i < count; ++i) {
    if (!d.tick()) return false;
  }
  return true;
}

bool reclick_route_at_column_0(HeadlessDriver& d) { return d.click(route_lane(d, 0), 0); }

std::vector<std::string> revealed_board_faults(const HeadlessDriver& d, int level) {
  std::vector<std::string> faults;
  if (d.state().level != level) faults.push_back("level is " + std::to_string(d.state().level));
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      const ElementId cell = playable_cell(lane, column);
      expect_visible(d, cell, column <= level, faults);
      expect_visible(d, overlay_cell(lane, column), false, faults);
      expect_colours(d, cell, kButtonText, kButtonFace, faults);
      if (!d.board().element(cell).enabled) faults.push_back(cell_name(cell) + " disabled");
      if (column <= level && caption(d, cell) != digit_text(d.state().digits(lane)[at(column)])) {
        faults.push_back(cell_name(cell) + " does not show its digit");
      }
    }
  }
  check_signs_and_lines(d, level, faults);
  if (!shown(d, Family::Lbltavoite1) || !shown(d, Family::Lbltavoite2)) faults.push_back("target hidden");
  if (!d.state().target || caption(d, Family::Lbltavoite2) != number_text(*d.state().target)) {
    faults.push_back("target label does not show the target");
  }
  return faults;
}

std::vector<std::string> solution_overlay_faults(const HeadlessDriver& d, int level) {
  std::vector<std::string> faults;
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      const ElementId cell = playable_cell(lane, column);
      const ElementId overlay = overlay_cell(lane, column);
      expect_visible(d, cell, false, faults);
      expect_visible(d, overlay, column <= level, faults);
      if (caption(d, overlay) != caption(d, cell)) faults.push_back(cell_name(overlay) + " lost its digit");
      if (back(d, overlay) != back(d, cell)) faults.push_back(cell_name(overlay) + " lost its background");
      if (column > level) continue;
      const bool on_route = route_lane(d, column) == lane;
      if (fore(d, overlay) != (on_route ? kPureRed : kButtonText)) {
        faults.push_back(cell_name(overlay) + (on_route ? " not red on the route" : " red off the route"));
      }
    }
  }
  check_signs_and_lines(d, level, faults);
  return faults;
}

std::vector<std::string> phase_faults(const HeadlessDriver& d, Phase phase) {
  struct ButtonRule {
    Family button;
    bool shown_in[4];  // idle, playing, completed, ended
  };
  constexpr ButtonRule kRules[] = {
      {Family::Cmdstart, {true, false, false, false}},
      {Family::Cmdquit, {false, true, true, false}},
      {Family::Cmdcont, {false, false, true, false}},
      {Family::Cmdnew, {false, false, false, true}},
  };
  std::vector<std::string> faults;
  const auto p = static_cast<std::size_t>(phase);
  for (const ButtonRule& rule : kRules) {
    if (shown(d, rule.button) != rule.shown_in[p]) {
      faults.push_back(std::string(family_name(rule.button)) + (rule.shown_in[p] ? " hidden" : " shown"));
    }
  }
  if (d.board().countdown_running() != (phase == Phase::playing)) faults.push_back("Tmr2 running is wrong");
  if (d.phase() != phase) faults.push_back(std::string("driver reads ") + screen::phase_name(d.phase()));
  return faults;
}

Snapshot snapshot(const HeadlessDriver& d) {
  Snapshot s{{}, d.board().countdown_running(), d.state(), d.game().random()};
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    for (int i = 0; i < family_size(family); ++i) {
      s.elements.push_back(d.board().element({family, static_cast<std::int16_t>(i)}));
    }
  }
  return s;
}

std::string first_difference(const Snapshot& before, const Snapshot& after) {
  for (std::size_t i = 0; i < before.elements.size(); ++i) {
    if (!same_element(before.elements[i], after.elements[i])) return "element " + std::to_string(i);
  }
  if (before.countdown != after.countdown) return "countdown";
  if (!(before.random == after.random)) return "random stream";
  return state_difference(before.state, after.state);
}

ChurnClock HandClock::churn() const {
  return ChurnClock([now = now_] { return *now; });
}

StartedGame start_when(const std::function<bool(const HeadlessDriver&)>& wanted, int max_ticks) {
  for (int ticks = 0; ticks <= max_ticks; ++ticks) {
    StartedGame game;
    game.driver = std::make_unique<HeadlessDriver>(game.clock.churn());
    game.clock.advance_ticks(ticks);
    if (game.driver->press(Button::start) && wanted(*game.driver)) return game;
  }
  return {};
}

}  // namespace quorvel::flow
