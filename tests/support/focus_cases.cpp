// Reading the focus table once, its steps checked as they are read.
#include "focus_cases.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace quorvel::focus {
namespace {

// Turns the focus table's JSON into typed cases, once per process, and answers lookups on them.
// The first call of table() runs read_table, which passes each step's JSON through read_step. Step
// texts and focus names are resolved against one constant list of buttons, which focus_button
// searches too. A text or name that matches nothing throws, so a table that has been returned
// holds only steps that were understood.
struct Named {
  std::string_view name;  // the control's name
  std::string_view word;  // as a step's click names it
  char letter;            // its access key
  Button button;
};
constexpr std::array<Named, 4> kButtons{{
    {"Cmdstart", "start", 's', Button::start},
    {"Cmdcont", "continue", 'c', Button::cont},
    {"Cmdquit", "quit", 'q', Button::quit},
    {"Cmdnew", "new game", 'n', Button::newgame},
}};

Step read_step(const nlohmann::json& json) {
  Step step;
  step.text = json.at("do").get<std::string>();
  step.focus = json.at("focus").get<std::string>();
  // A view into step.text, which must stay unchanged while the matchers below still read it.
  const std::string_view text = step.text;
  const auto named = [&](auto matches) {
    const auto found = std::find_if(kButtons.begin(), kButtons.end(), matches);
    if (found == kButtons.end()) throw std::runtime_error("no button in the focus step \"" + step.text + "\"");
    return found->button;
  };
  // Exactly one character may follow the prefix: "alt+c" has size 5 and text[4] is 'c', giving
  // Button::cont. "alt+co" matches no branch and throws at the end.
  if (text.starts_with("alt+") && text.size() == 5) {
    step.action = Action::access_key;
    step.button = named([&](const Named& b) { return b.letter == text[4]; });
    step.letter = text[4];
  } else if (text.starts_with("click ")) {
    step.action = Action::click_button;
    // Skips the six characters of "click ", so "click new game" is looked up as "new game".
    step.button = named([&](const Named& b) { return b.word == text.substr(6); });
  } else if (text == "complete by keys") {
    step.action = Action::complete_by_keys;
  } else if (text == "complete by mouse") {
    step.action = Action::complete_by_mouse;
  } else if (text == "time out") {
    step.action = Action::time_out;
  } else if (text == "play to level 44") {
    step.action = Action::play_to_last_level;
  } else {
    throw std::runtime_error("the focus step \"" + step.text + "\" is no step of the table");
  }
  // Called only for its throw: a focus other than "board" must be a button's control name.
  if (step.focus != "board") (void)named([&](const Named& b) { return b.name == step.focus; });
  return step;
}

Table read_table() {
  std::ifstream file(QUORVEL_FOCUS_CASES);
  if (!file) throw std::runtime_error("cannot read " QUORVEL_FOCUS_CASES);
  const nlohmann::json json = nlohmann::json::parse(file);
  Table table{json.at("start").get<std::string>(), {}};
  for (const nlohmann::json& entry : json.at("cases")) {
    Case c{entry.at("what").get<std::string>(), entry.value("front_ends", std::vector<std::string>{}), {}};
    for (const nlohmann::json& step : entry.at("steps")) c.steps.push_back(read_step(step));
    table.cases.push_back(std::move(c));
  }
  return table;
}

}  // namespace

bool Case::runs_on(std::string_view front_end) const {
  return front_ends.empty() || std::find(front_ends.begin(), front_ends.end(), front_end) != front_ends.end();
}

const Table& table() {
  // Built on the first call. If reading throws, the static stays uninitialised and the next call
  // reads the file again.
  static const Table kTable = read_table();
  return kTable;
}

std::optional<Button> focus_button(std::string_view focus) {
  for (const Named& b : kButtons) {
    if (b.name == focus) return b.button;
  }
  // Reached for "board" and equally for a name not in the list.
  return std::nullopt;
}

}  // namespace quorvel::focus
