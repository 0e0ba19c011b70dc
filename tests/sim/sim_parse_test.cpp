// Reading quorvel-sim's input lines: the events, the skipped lines and the canonical event text.
#include <gtest/gtest.h>

#include "sim_event.hpp"

namespace quorvel::sim {
namespace {

struct GoodLine {
  const char* line;
  const char* canonical;  // the event as reported
};

// Every event word is read, with the lane and column of a click, whatever whitespace surrounds it.
TEST(SimParse, EveryEventIsReadWhateverTheSurroundingWhitespace) {
  const GoodLine lines[] = {
      {"start", "start"},       {"continue", "continue"},  {"quit", "quit"},
      {"new", "new"},           {"tick", "tick"},          {"bot", "bot"},
      {"click a 0", "click a 0"}, {"  click\tc   44 \r", "click c 44"}, {"click b 07", "click b 7"},
      {"\ttick  ", "tick"},
  };
  for (const GoodLine& g : lines) {
    const ParsedLine parsed = parse_line(g.line);
    ASSERT_EQ(parsed.kind, ParsedLine::Kind::event) << g.line << ": " << parsed.error;
    EXPECT_EQ(event_text(parsed.event), g.canonical);
  }
  const ParsedLine click = parse_line("click c 44");
  EXPECT_EQ(click.event.word, EventWord::click);
  EXPECT_EQ(click.event.lane, Lane::c);
  EXPECT_EQ(click.event.column, 44);
}

// Blank lines and comments, indented or not, are skipped.
TEST(SimParse, BlankAndCommentLinesAreSkipped) {
  for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented", "#start", "#"}) {
    EXPECT_EQ(parse_line(line).kind, ParsedLine::Kind::skip) << '"' << line << '"';
  }
}

}  // namespace
}  // namespace quorvel::sim
