// Comparing every field of a read-back report with the game state and the element model.
#include "report_check.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace quorvel::sim::testing {
namespace {

using Faults = std::vector<std::string>;

// A member or an item, or null when there is none, so that a report of the wrong shape is a
// fault to name rather than an exception.
const Json& member(const Json& json, const std::string& key) {
  // Static because a reference to it is returned and must outlive the call. Looking something up
  // in this null gives null again, so nested lookups need no checks between them.
  static const Json none;
  if (!json.is_object()) return none;
  const auto found = json.find(key);
  return found == json.end() ? none : *found;
}
const Json& item(const Json& json, std::size_t index) {
  static const Json none;
  return json.is_array() && index < json.size() ? json[index] : none;
}

// Keys come in the object's own iteration order, and callers compare the whole list, so a missing,
// extra or reordered key shows up. Anything but an object gives an empty list.
std::vector<std::string> keys_of(const Json& json) {
  std::vector<std::string> keys;
  if (json.is_object()) {
    for (const auto& entry : json.items()) keys.push_back(entry.key());
  }
  return keys;
}

// The type is tested first because get throws on a value of another type. The comparison is exact,
// with no tolerance.
bool is_number(const Json& value, double expected) { return value.is_number() && value.get<double>() == expected; }
bool is_bool(const Json& value, bool expected) { return value.is_boolean() && value.get<bool>() == expected; }
bool is_text(const Json& value, std::string_view expected) {
  return value.is_string() && value.get_ref<const std::string&>() == expected;
}

// A template because the state's arrays differ in element type; the cast to double brings them,
// route's lanes included, to the one form is_number compares.
template <typename Array>
void check_array(const Json& json, std::string_view name, const Array& values, Faults& faults) {
  // A wrong shape is reported once and ends the check, which also keeps json[i] below within
  // range.
  if (!json.is_array() || json.size() != values.size()) {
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
  if (keys_of(json) != keys) faults.push_back("state keys");
  if (!is_number(member(json, "level"), state.level)) faults.push_back("level");
  if (!is_number(member(json, "timeleft"), state.timeleft)) faults.push_back("timeleft");
  if (!is_number(member(json, "score"), state.score)) faults.push_back("score");
  const Json& target = member(json, "target");
  const bool target_ok = state.target ? is_number(target, *state.target) : target.is_null();
  // member gives null both for a null target and for an absent one, so contains is needed to tell
  // them apart while the state has no target.
  if (!target_ok || !json.contains("target")) faults.push_back("target");
  if (!is_number(member(json, "total"), state.total)) faults.push_back("total");
  check_array(member(json, "oper"), "oper", state.oper, faults);
  check_array(member(json, "route"), "route", state.route, faults);
  check_array(member(json, "numba"), "numba", state.numba, faults);
  check_array(member(json, "numbb"), "numbb", state.numbb, faults);
  check_array(member(json, "numbc"), "numbc", state.numbc, faults);
  check_array(member(json, "clicked"), "clicked", state.clicked, faults);
}

// The expected keys in the order they must appear in the report; buttons take the default case.
std::vector<std::string> element_keys(ElementKind kind) {
  switch (kind) {
    case ElementKind::label: return {"caption", "back", "fore", "visible", "enabled"};
    case ElementKind::line: return {"fore", "visible"};
    default: return {"caption", "visible"};
  }
}

// The kind tests follow element_keys: a line has no caption and a button no fore, so those are not
// compared, while back and enabled exist for labels alone.
bool element_agrees(const Json& json, ElementKind kind, const screen::ElementState& element) {
  if (keys_of(json) != element_keys(kind) || !is_bool(member(json, "visible"), element.visible)) return false;
  if (kind != ElementKind::line && !is_text(member(json, "caption"), element.caption)) return false;
  if (kind != ElementKind::button && !is_number(member(json, "fore"), element.fore)) return false;
  if (kind == ElementKind::label) {
    return is_number(member(json, "back"), element.back) && is_bool(member(json, "enabled"), element.enabled);
  }
  return true;
}

void check_family(const Json& json, Family family, const screen::ElementModel& board, Faults& faults) {
  const std::string name(family_name(family));
  const ElementKind kind = family_kind(family);
  // A family that is not an array is written as one bare element, not as an array of one.
  if (!family_is_array(family)) {
    if (!element_agrees(json, kind, board.element(single(family)))) faults.push_back(name);
    return;
  }
  if (!json.is_array() || json.size() != static_cast<std::size_t>(family_size(family))) {
    faults.push_back(name + " is not an array of its size");
    return;
  }
  for (int i = 0; i < family_size(family); ++i) {
    // The fault names the element by family and index, such as Lblnumba(3), and the loop goes on,
    // so one call lists each element that differs.
    if (!element_agrees(item(json, static_cast<std::size_t>(i)), kind, board.element({family, static_cast<std::int16_t>(i)}))) {
      faults.push_back(name + "(" + std::to_string(i) + ")");
    }
  }
}

}  // namespace

// The driver is the reference, and faults accumulate instead of stopping at the first. The values
// of line, event and delivered are not compared here, only the presence and order of their keys;
// the caller has to check those values itself.
std::vector<std::string> report_faults(const Json& report, const screen::HeadlessDriver& driver) {
  Faults faults;
  const std::vector<std::string> keys{"line", "event", "delivered", "tmr2", "state", "elements"};
  if (keys_of(report) != keys) faults.push_back("report keys");
  if (!is_bool(member(report, "tmr2"), driver.board().countdown_running())) faults.push_back("tmr2");
  check_state(member(report, "state"), driver.state(), faults);
  const Json& elements = member(report, "elements");
  // The loop below looks up known families only, so an extra one would go unnoticed without this
  // count.
  if (!elements.is_object() || elements.size() != static_cast<std::size_t>(kFamilyCount)) {
    faults.push_back("element family count");
  }
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    // A missing family reaches check_family as null and is reported under its own name.
    check_family(member(elements, std::string(family_name(family))), family, driver.board(), faults);
  }
  return faults;
}

// A line that fails to parse is left out and reading goes on, so the result can be shorter than
// the output. An empty line counts as a failure too, but the newline that ends the last report
// does not add one.
std::vector<Json> read_reports(const std::string& output) {
  std::vector<Json> reports;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    Json report = Json::parse(line, nullptr, false);  // a discarded value, not an exception, on an error
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one. The message is cut to 200 characters because a report line holds
    // the whole board.
    EXPECT_FALSE(report.is_discarded()) << "not JSON: " << line.substr(0, 200);
    if (!report.is_discarded()) reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace quorvel::sim::testing
