// Recursive-descent reading of JSON text, strict enough to reject what a parser would.
#include "json_reader.hpp"

#include <cstdlib>

namespace quorvel::sim::testing {
namespace {

// Turns a text into a tree of Json values and answers lookups on that tree. parse_json makes a
// Reader whose one cursor, at_, moves forward through the text; read_value looks at the next
// character and picks the reading method, and arrays and objects call back into it for what they
// hold. An empty optional passes straight up, so a failure at any depth fails the whole text.
// Lookups that find nothing return a reference to this one shared null value.
const Json kNull;

// Holds only a view, so the text must outlive the reader, and at_ is never reset, so one reader
// reads one document.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<Json> document() {
    std::optional<Json> value = read_value();
    skip_space();
    // Anything but whitespace after the value leaves at_ short of the end: "1 2" is refused
    // although the 1 was read.
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void skip_space() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }
  // On a mismatch only whitespace has been consumed, so the caller can try another character, as
  // read_array tries ',' and then ']'.
  bool take(char c) {
    skip_space();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool take_word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::optional<Json> read_value() {
    skip_space();
    if (at_ >= text_.size()) return std::nullopt;
    Json value;
    const char c = text_[at_];
    if (c == '{') return read_object();
    if (c == '[') return read_array();
    if (c == '"') {
      std::optional<std::string> s = read_string();
      if (!s) return std::nullopt;
      value.type = Json::Type::string;
      value.text = std::move(*s);
      return value;
    }
    // A new Json already has the null type, so it is returned as it stands.
    if (take_word("null")) return value;
    for (const bool truth : {true, false}) {
      if (take_word(truth ? "true" : "false")) {
        value.type = Json::Type::boolean;
        value.boolean = truth;
        return value;
      }
    }
    return read_number();
  }

  std::optional<Json> read_number() {
    // Collects the longest run of number characters and lets strtod judge it. "1-2" is one run,
    // but strtod stops after the 1, short of the run's end, so it is refused.
    const std::size_t begin = at_;
    while (at_ < text_.size() && std::string_view("+-.eE0123456789").find(text_[at_]) != std::string_view::npos) ++at_;
    if (at_ == begin) return std::nullopt;
    Json value;
    value.type = Json::Type::number;
    value.text = std::string(text_.substr(begin, at_ - begin));
    char* end = nullptr;
    value.number = std::strtod(value.text.c_str(), &end);
    if (end != value.text.c_str() + value.text.size()) return std::nullopt;
    return value;
  }

  // The caller must have seen the opening quote at at_, since it is stepped over unchecked.
  std::optional<std::string> read_string() {
    ++at_;  // the opening quote
    std::string s;
    while (at_ < text_.size() && text_[at_] != '"') {
      const char c = text_[at_++];
      // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
      // as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        s += c;
        continue;
      }
      if (at_ >= text_.size()) return std::nullopt;
      const char escaped = text_[at_++];
      switch (escaped) {
        case '"': case '\\': case '/': s += escaped; break;
        case 'n': s += '\n'; break;
        case 't': s += '\t'; break;
        case 'r': s += '\r'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'u': {
          if (at_ + 4 > text_.size()) return std::nullopt;
          const std::string hex(text_.substr(at_, 4));
          at_ += 4;
          const long code = std::strtol(hex.c_str(), nullptr, 16);
          if (code >= 0x80) return std::nullopt;  // only control characters are written escaped
          s += static_cast<char>(code);
          break;
        }
        default: return std::nullopt;
      }
    }
    // The loop also ends when the text runs out, which means the closing quote is missing.
    if (at_ >= text_.size()) return std::nullopt;
    ++at_;  // the closing quote
    return s;
  }

  std::optional<Json> read_array() {
    ++at_;
    Json value;
    value.type = Json::Type::array;
    if (take(']')) return value;
    // After a comma a value must follow, so "[1,]" fails in read_value at the ']'.
    do {
      std::optional<Json> item = read_value();
      if (!item) return std::nullopt;
      value.items.push_back(std::move(*item));
    } while (take(','));
    if (!take(']')) return std::nullopt;
    return value;
  }

  std::optional<Json> read_object() {
    ++at_;
    Json value;
    value.type = Json::Type::object;
    if (take('}')) return value;
    do {
      skip_space();
      if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
      std::optional<std::string> key = read_string();
      if (!key || !take(':')) return std::nullopt;
      std::optional<Json> member = read_value();
      if (!member) return std::nullopt;
      // Duplicate keys are all kept in order; has and operator[] stop at the first.
      value.members.emplace_back(std::move(*key), std::move(*member));
    } while (take(','));
    if (!take('}')) return std::nullopt;
    return value;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool Json::has(std::string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key) return true;
  }
  return false;
}

const Json& Json::operator[](std::string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key) return value;
  }
  return kNull;
}

const Json& Json::operator[](std::size_t index) const { return index < items.size() ? items[index] : kNull; }

std::vector<std::string> Json::keys() const {
  std::vector<std::string> names;
  for (const auto& [name, value] : members) names.push_back(name);
  return names;
}

std::optional<Json> parse_json(std::string_view text) { return Reader(text).document(); }

}  // namespace quorvel::sim::testing
