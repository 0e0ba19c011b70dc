// The report lines, built as ordered JSON values and written by nlohmann's own dump().
#include "sim_json.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace quorvel::sim {
namespace {

// Every whole number of smaller magnitude is exact in a double and fits an int64.
constexpr double kExactIntegersBelow = 9007199254740992.0;  // 2^53

Json element_json(ElementKind kind, const screen::ElementState& element) {
  Json json = Json::object();
  if (kind != ElementKind::line) json["caption"] = element.caption;
  if (kind == ElementKind::label) json["back"] = element.back;
  if (kind != ElementKind::button) json["fore"] = element.fore;
  json["visible"] = element.visible;
  if (kind == ElementKind::label) json["enabled"] = element.enabled;
  return json;
}

Json family_json(Family family, const screen::ElementModel& board) {
  const ElementKind kind = family_kind(family);
  if (!family_is_array(family)) return element_json(kind, board.element(single(family)));
  Json items = Json::array();
  for (int i = 0; i < family_size(family); ++i) {
    items.push_back(element_json(kind, board.element({family, static_cast<std::int16_t>(i)})));
  }
  return items;
}

// The 16-bit codes of an array of operators or lanes, as the report prints them.
template <typename Code, std::size_t N>
std::array<std::int16_t, N> codes(const std::array<Code, N>& values) {
  std::array<std::int16_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<std::int16_t>(values[i]);
  return out;
}

}  // namespace

// An integer keeps a whole target free of the ".0" a double would be written with. JSON has no
// spelling for infinity or NaN (no evaluation yields them); dump() writes those as null.
Json number_json(WideNumber value) {
  if (std::fabs(value) < kExactIntegersBelow && std::trunc(value) == value) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

Json state_json(const GameState& state) {
  Json json = Json::object();
  json["level"] = state.level;
  json["timeleft"] = state.timeleft;
  json["score"] = state.score;
  json["target"] = state.target ? number_json(*state.target) : Json(nullptr);
  json["total"] = number_json(state.total);
  json["oper"] = codes(state.oper);
  json["route"] = codes(state.route);
  json["numba"] = state.numba;
  json["numbb"] = state.numbb;
  json["numbc"] = state.numbc;
  json["clicked"] = state.clicked;
  return json;
}

Json elements_json(const screen::ElementModel& board) {
  Json json = Json::object();
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    json[std::string(family_name(family))] = family_json(family, board);
  }
  return json;
}

std::string json_line(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void append_report_line(std::string& out, const EventReport& report, const GameState& state,
                        const screen::ElementModel& board) {
  Json line = Json::object();
  line["line"] = report.line;
  line["event"] = std::string(report.event);
  line["delivered"] = report.delivered;
  line["tmr2"] = board.countdown_running();
  line["state"] = state_json(state);
  line["elements"] = elements_json(board);
  out += json_line(line);
  out += '\n';
}

}  // namespace quorvel::sim
