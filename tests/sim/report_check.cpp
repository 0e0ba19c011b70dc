// Comparing every field of a read-back report with the game state and the element model.
#include "report_check.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace quorvel::sim::testing {
namespace {

using Faults = std::vector<std::string>;

bool is_number(const Json& value, double expected) {
  return value.type == Json::Type::number && value.number == expected;
}
bool is_bool(const Json& value, bool expected) { return value.type == Json::Type::boolean && value.boolean == expected; }

template <typename Array>
void check_array(const Json& json, std::string_view name, const Array& values, Faults& faults) {
  if (json.type != Json::Type::array || json.items.size() != values.size()) {
    faults.push_back(std::string(name) + " is not an array of " + std::to_string(values.size()));
    return;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!is_number(json[i], static_cast<double>(values[i]))) faults.push_back(std::string(name) + "[" + std::to_string(i) + "]");
  }
}

void check_state(const Json& json, const GameState& state, Faults& faults) {
  const std::vector<std::string> keys{"level", "timeleft", "score", "target", "total", "oper",
                                      "route", "numba",    "numbb", "numbc",  "clicked"};
  if (json.keys() != keys) faults.push_back("state keys");
  if (!is_number(json["level"], state.level)) faults.push_back("level");
  if (!is_number(json["timeleft"], state.timeleft)) faults.push_back("timeleft");
  if (!is_number(json["score"], state.score)) faults.push_back("score");
  const bool target_ok = state.target ? is_number(json["target"], *state.target) : json["target"].type == Json::Type::null;
  if (!target_ok || !json.has("target")) faults.push_back("target");
  if (!is_number(json["total"], state.total)) faults.push_back("total");
  check_array(json["oper"], "oper", state.oper, faults);
  check_array(json["route"], "route", state.route, faults);
  check_array(json["numba"], "numba", state.numba, faults);
  check_array(json["numbb"], "numbb", state.numbb, faults);
  check_array(json["numbc"], "numbc", state.numbc, faults);
  check_array(json["clicked"], "clicked", state.clicked, faults);
}

std::vector<std::string> keys_of(ElementKind kind) {
  switch (kind) {
    case ElementKind::label: return {"caption", "back", "fore", "visible", "enabled"};
    case ElementKind::line: return {"fore", "visible"};
    default: return {"caption", "visible"};
  }
}

bool element_agrees(const Json& json, ElementKind kind, const screen::ElementState& element) {
  if (json.keys() != keys_of(kind) || !is_bool(json["visible"], element.visible)) return false;
  if (kind != ElementKind::line && json["caption"].text != element.caption) return false;
  if (kind != ElementKind::button && !is_number(json["fore"], element.fore)) return false;
  if (kind == ElementKind::label) return is_number(json["back"], element.back) && is_bool(json["enabled"], element.enabled);
  return true;
}

void check_family(const Json& json, Family family, const screen::ElementModel& board, Faults& faults) {
  const std::string name(family_name(family));
  const ElementKind kind = family_kind(family);
  if (!family_is_array(family)) {
    if (!element_agrees(json, kind, board.element(single(family)))) faults.push_back(name);
    return;
  }
  if (json.type != Json::Type::array || json.items.size() != static_cast<std::size_t>(family_size(family))) {
    faults.push_back(name + " is not an array of its size");
    return;
  }
  for (int i = 0; i < family_size(family); ++i) {
    if (!element_agrees(json[static_cast<std::size_t>(i)], kind, board.element({family, static_cast<std::int16_t>(i)}))) {
      faults.push_back(name + "(" + std::to_string(i) + ")");
    }
  }
}

}  // namespace

std::vector<std::string> report_faults(const Json& report, const screen::HeadlessDriver& driver) {
  Faults faults;
  const std::vector<std::string> keys{"line", "event", "delivered", "tmr2", "state", "elements"};
  if (report.keys() != keys) faults.push_back("report keys");
  if (!is_bool(report["tmr2"], driver.board().countdown_running())) faults.push_back("tmr2");
  check_state(report["state"], driver.state(), faults);
  const Json& elements = report["elements"];
  if (elements.members.size() != static_cast<std::size_t>(kFamilyCount)) faults.push_back("element family count");
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    check_family(elements[family_name(family)], family, driver.board(), faults);
  }
  return faults;
}

std::vector<Json> read_reports(const std::string& output) {
  std::vector<Json> reports;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::optional<Json> report = parse_json(line);
    EXPECT_TRUE(report.has_value()) << "not JSON: " << line.substr(0, 200);
    if (report) reports.push_back(std::move(*report));
  }
  return reports;
}

}  // namespace quorvel::sim::testing
