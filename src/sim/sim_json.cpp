// The report lines are built as nlohmann::ordered_json values, which keep the keys in the order
// they are added, and written by a small printer of our own: nlohmann's dump() has no spacing
// between the compact layout and an indented one, and the report puts a space after every comma
// and colon. The library escapes the strings and spells the integers, booleans and nulls; the
// printer adds the layout and the 17-digit spelling of a number that is not a whole one.
#include "sim_json.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace quorvel::sim {
namespace {

using Json = nlohmann::ordered_json;

// Every whole number of smaller magnitude is exact in a double and fits an int64.
constexpr double kExactIntegersBelow = 9007199254740992.0;  // 2^53

// nlohmann writes backspace, tab, newline, form feed and carriage return as \b, \t, \n, \f and
// \r; the report has always written every control character as \u00XX, so those five are
// spelt out again. The library's text is well formed: a backslash always starts an escape.
void append_with_long_escapes(std::string& out, std::string_view escaped) {
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c != '\\' || i + 1 == escaped.size()) {
      out += c;
      continue;
    }
    const char code = escaped[++i];
    switch (code) {
      case 'b': out += "\\u0008"; break;
      case 't': out += "\\u0009"; break;
      case 'n': out += "\\u000a"; break;
      case 'f': out += "\\u000c"; break;
      case 'r': out += "\\u000d"; break;
      default:
        out += '\\';
        out += code;
        break;
    }
  }
}

// The library's serializer, the one dump() makes for each call, kept for a whole line: a line
// has thousands of values, and a serializer per value was most of the writer's time.
class LeafWriter {
 public:
  explicit LeafWriter(std::string& out) : out_(out) {}

  void string(const std::string& text) {
    scratch_.clear();
    scratch_serializer_.dump(Json(text), false, false, 0);
    append_with_long_escapes(out_, scratch_);
  }
  void scalar(const Json& value) { serializer_.dump(value, false, false, 0); }  // no string
  std::string& out() { return out_; }

 private:
  using Serializer = nlohmann::detail::serializer<Json>;
  // Invalid UTF-8 becomes U+FFFD rather than an exception; the game's own text is all ASCII.
  static Serializer serializer_for(std::string& text) {
    return Serializer(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                      Json::error_handler_t::replace);
  }

  std::string& out_;
  std::string scratch_;
  Serializer serializer_ = serializer_for(out_);
  Serializer scratch_serializer_ = serializer_for(scratch_);
};

// A number that is not a whole one exact in a double (those are stored as integers).
void append_fraction(std::string& out, double value) {
  // No evaluation yields these, but JSON has no spelling for them; null keeps the line readable.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  std::array<char, 32> text{};
  const int length = std::snprintf(text.data(), text.size(), "%.17g", value);
  out.append(text.data(), static_cast<std::size_t>(length));
}

// The value on one line, with ", " between items and members and ": " after every key.
void append_value(LeafWriter& writer, const Json& value) {
  std::string& out = writer.out();
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out += ", ";
        first = false;
        writer.string(key);
        out += ": ";
        append_value(writer, member);
      }
      out += '}';
      return;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& item : value) {
        if (!first) out += ", ";
        first = false;
        append_value(writer, item);
      }
      out += ']';
      return;
    }
    case Json::value_t::string: writer.string(value.get_ref<const std::string&>()); return;
    case Json::value_t::number_float: append_fraction(out, value.get<double>()); return;
    default: writer.scalar(value); return;  // integers, booleans and null
  }
}

// A target or total: an integer while it is a whole number exact in a double.
Json number_json(WideNumber value) {
  if (std::fabs(value) < kExactIntegersBelow && std::trunc(value) == value) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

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

}  // namespace

void append_json_string(std::string& out, std::string_view text) { LeafWriter(out).string(std::string(text)); }

void append_json_number(std::string& out, WideNumber value) {
  LeafWriter writer(out);
  append_value(writer, number_json(value));
}

void append_state_json(std::string& out, const GameState& state) {
  LeafWriter writer(out);
  append_value(writer, state_json(state));
}

void append_elements_json(std::string& out, const screen::ElementModel& board) {
  LeafWriter writer(out);
  append_value(writer, elements_json(board));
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
  LeafWriter writer(out);
  append_value(writer, line);
  out += '\n';
}

}  // namespace quorvel::sim
