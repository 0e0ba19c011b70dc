// A small JSON reader for the tests: enough to read quorvel-sim's report lines back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::sim::testing {

struct Json {
  enum class Type { null, boolean, number, string, array, object };
  Type type = Type::null;
  bool boolean = false;
  double number = 0;
  std::string text;  // a string's value, or a number as written
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;

  bool has(std::string_view key) const;
  // A member or an item; a null value when there is none, so lookups chain in assertions.
  const Json& operator[](std::string_view key) const;
  const Json& operator[](std::size_t index) const;
  std::vector<std::string> keys() const;
};

// The one JSON value that makes up the whole text; empty when the text is not exactly that.
std::optional<Json> parse_json(std::string_view text);

}  // namespace quorvel::sim::testing
