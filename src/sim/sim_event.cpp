// Reading quorvel-sim's input lines and handing each event to the headless driver.
#include "sim_event.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace quorvel::sim {
namespace {

// Turns a line of input into a SimEvent, or into the reason it is not one, and hands events to the
// driver as presses, clicks, ticks or the bot's turn. parse_line splits the line, looks its first
// word up in kWords and leaves a click's lane and column to parse_click. event_text goes back
// through the same table, so reading and writing share one spelling. Nothing is kept between
// calls.
struct WordEntry {
  std::string_view text;
  EventWord word;
};

// An EventWord needs a row here: without one, no input line can name it and text_of gives "?".
constexpr std::array<WordEntry, 7> kWords{{
    {"start", EventWord::start},
    {"continue", EventWord::cont},
    {"quit", EventWord::quit},
    {"new", EventWord::newgame},
    {"tick", EventWord::tick},
    {"click", EventWord::click},
    {"bot", EventWord::bot},
}};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The words are views into the characters of `line`, so they last only as long as its storage
// does.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && is_space(line[at])) ++at;
    const std::size_t begin = at;
    while (at < line.size() && !is_space(line[at])) ++at;
    // After trailing blanks `begin` and `at` both stand at the end, so no empty word is added;
    // parse_line relies on this when it looks at the first character of the first word.
    if (at > begin) words.push_back(line.substr(begin, at - begin));
  }
  return words;
}

std::optional<EventWord> word_of(std::string_view text) {
  for (const WordEntry& entry : kWords) {
    if (entry.text == text) return entry.word;
  }
  return std::nullopt;
}

std::string_view text_of(EventWord word) {
  for (const WordEntry& entry : kWords) {
    if (entry.word == word) return entry.text;
  }
  return "?";
}

ParsedLine failure(std::string message) {
  ParsedLine parsed;
  parsed.kind = ParsedLine::Kind::error;
  parsed.error = std::move(message);
  return parsed;
}

ParsedLine success(SimEvent event) {
  ParsedLine parsed;
  parsed.kind = ParsedLine::Kind::event;
  parsed.event = event;
  return parsed;
}

std::string quoted(std::string_view text) {
  // Appended piece by piece: g++ 12 warns falsely on "'" + std::string(...) at -O3.
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  out += text;
  out += '\'';
  return out;
}

std::optional<Lane> lane_of(std::string_view text) {
  if (text == "a") return Lane::a;
  if (text == "b") return Lane::b;
  if (text == "c") return Lane::c;
  return std::nullopt;
}

// `words` still holds "click" itself, hence the size of 3 and the subtraction in the message:
// "click b" is told it got 1 argument.
ParsedLine parse_click(const std::vector<std::string_view>& words) {
  if (words.size() != 3) {
    return failure("click takes a lane and a column ('click b 3'), got " + std::to_string(words.size() - 1) +
                   " argument(s)");
  }
  const std::optional<Lane> lane = lane_of(words[1]);
  if (!lane) return failure("click: lane " + quoted(words[1]) + " is not a, b or c");
  const std::string_view column_text = words[2];
  int column = 0;
  const auto [end, ec] = std::from_chars(column_text.data(), column_text.data() + column_text.size(), column);
  // from_chars stops at the first character that does not fit: "3x" gives 3 with `end` at the "x",
  // and only this check turns it down.
  const bool all_digits_read = end == column_text.data() + column_text.size();
  if (ec == std::errc::invalid_argument || !all_digits_read) {
    return failure("click: column " + quoted(column_text) + " is not a number");
  }
  // A number too large for an int has all its digits consumed, so it passes the check above and is
  // reported here as outside the range, as "-1" and "45" are.
  if (ec == std::errc::result_out_of_range || column < 0 || column > kLastColumn) {
    return failure("click: column " + std::string(column_text) + " is outside 0..44");
  }
  return success({EventWord::click, *lane, column});
}

}  // namespace

ParsedLine parse_line(std::string_view line) {
  const std::vector<std::string_view> words = split_words(line);
  // A '#' opens a comment only at the start of the first word; "tick # x" fails for having
  // arguments. The empty result has the kind skip.
  if (words.empty() || words.front().front() == '#') return {};
  const std::optional<EventWord> word = word_of(words.front());
  if (!word) return failure("unknown event " + quoted(words.front()));
  if (*word == EventWord::click) return parse_click(words);
  if (words.size() != 1) return failure("event " + quoted(words.front()) + " takes no arguments");
  return success({*word, Lane::a, 0});
}

std::string event_text(const SimEvent& event) {
  std::string text(text_of(event.word));
  if (event.word == EventWord::click) {
    text += ' ';
    text += lane_letter(event.lane);
    text += ' ';
    text += std::to_string(event.column);
  }
  return text;
}

bool deliver(screen::HeadlessDriver& driver, const SimEvent& event) {
  switch (event.word) {
    case EventWord::start: return driver.press(Button::start);
    case EventWord::cont: return driver.press(Button::cont);
    case EventWord::quit: return driver.press(Button::quit);
    case EventWord::newgame: return driver.press(Button::newgame);
    case EventWord::tick: return driver.tick();
    case EventWord::click: return driver.click(event.lane, event.column);
    case EventWord::bot: return driver.bot_complete_level();
  }
  return false;
}

}  // namespace quorvel::sim
