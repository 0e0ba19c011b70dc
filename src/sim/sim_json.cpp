// Writing the report lines straight into one buffer: no stream formatting per field.
#include "sim_json.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

namespace quorvel::sim {
namespace {

// Every whole number of smaller magnitude is exact in a double and fits an int64.
constexpr double kExactIntegersBelow = 9007199254740992.0;  // 2^53

void append_integer(std::string& out, std::int64_t value) {
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

void append_bool(std::string& out, bool value) { out += value ? "true" : "false"; }

void append_key(std::string& out, std::string_view key) {
  out += '"';
  out += key;  // every key is a plain name
  out += "\": ";
}

template <typename Array>
void append_int_array(std::string& out, const Array& values) {
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i != 0) out += ", ";
    append_integer(out, values[i]);
  }
  out += ']';
}

void append_element(std::string& out, ElementKind kind, const screen::ElementState& element) {
  out += '{';
  if (kind != ElementKind::line) {
    append_key(out, "caption");
    append_json_string(out, element.caption);
    out += ", ";
  }
  if (kind == ElementKind::label) {
    append_key(out, "back");
    append_integer(out, element.back);
    out += ", ";
  }
  if (kind != ElementKind::button) {
    append_key(out, "fore");
    append_integer(out, element.fore);
    out += ", ";
  }
  append_key(out, "visible");
  append_bool(out, element.visible);
  if (kind == ElementKind::label) {
    out += ", ";
    append_key(out, "enabled");
    append_bool(out, element.enabled);
  }
  out += '}';
}

void append_family(std::string& out, Family family, const screen::ElementModel& board) {
  const ElementKind kind = family_kind(family);
  if (!family_is_array(family)) {
    append_element(out, kind, board.element(single(family)));
    return;
  }
  out += '[';
  for (int i = 0; i < family_size(family); ++i) {
    if (i != 0) out += ", ";
    append_element(out, kind, board.element({family, static_cast<std::int16_t>(i)}));
  }
  out += ']';
}

// The 16-bit codes of an array of operators or lanes, as the report prints them.
template <typename Code, std::size_t N>
std::array<std::int16_t, N> codes(const std::array<Code, N>& values) {
  std::array<std::int16_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<std::int16_t>(values[i]);
  return out;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;  // printable ASCII and UTF-8 pass through unchanged
    }
  }
  out += '"';
}

void append_json_number(std::string& out, WideNumber value) {
  // No evaluation yields these, but JSON has no spelling for them; null keeps the line readable.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (std::fabs(value) < kExactIntegersBelow && std::trunc(value) == value) {
    append_integer(out, static_cast<std::int64_t>(value));
    return;
  }
  std::array<char, 32> text{};
  const int length = std::snprintf(text.data(), text.size(), "%.17g", value);
  out.append(text.data(), static_cast<std::size_t>(length));
}

void append_state_json(std::string& out, const GameState& state) {
  out += '{';
  append_key(out, "level");
  append_integer(out, state.level);
  out += ", ";
  append_key(out, "timeleft");
  append_integer(out, state.timeleft);
  out += ", ";
  append_key(out, "score");
  append_integer(out, state.score);
  out += ", ";
  append_key(out, "target");
  if (state.target) {
    append_json_number(out, *state.target);
  } else {
    out += "null";
  }
  out += ", ";
  append_key(out, "total");
  append_json_number(out, state.total);
  struct NamedArray {
    std::string_view name;
    std::span<const std::int16_t> values;
  };
  const auto oper = codes(state.oper);
  const auto route = codes(state.route);
  const std::array<NamedArray, 6> arrays{{{"oper", oper},
                                          {"route", route},
                                          {"numba", state.numba},
                                          {"numbb", state.numbb},
                                          {"numbc", state.numbc},
                                          {"clicked", state.clicked}}};
  for (const auto& [name, values] : arrays) {
    out += ", ";
    append_key(out, name);
    append_int_array(out, values);
  }
  out += '}';
}

void append_elements_json(std::string& out, const screen::ElementModel& board) {
  out += '{';
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    if (f != 0) out += ", ";
    append_key(out, family_name(family));
    append_family(out, family, board);
  }
  out += '}';
}

void append_report_line(std::string& out, const EventReport& report, const GameState& state,
                        const screen::ElementModel& board) {
  out += '{';
  append_key(out, "line");
  append_integer(out, report.line);
  out += ", ";
  append_key(out, "event");
  append_json_string(out, report.event);
  out += ", ";
  append_key(out, "delivered");
  append_bool(out, report.delivered);
  out += ", ";
  append_key(out, "tmr2");
  append_bool(out, board.countdown_running());
  out += ", ";
  append_key(out, "state");
  append_state_json(out, state);
  out += ", ";
  append_key(out, "elements");
  append_elements_json(out, board);
  out += "}\n";
}

}  // namespace quorvel::sim
