// A scripted game through the session agrees with a driver played the same way; bad input stops it.
#include <gtest/gtest.h>

#include <sstream>

#include "report_check.hpp"
#include "sim_event.hpp"
#include "sim_session.hpp"

namespace quorvel::sim {
namespace {

using screen::HeadlessDriver;
using testing::read_reports;
using testing::report_faults;

// A short game through every phase, with events that are not delivered in each of them.
const std::vector<std::string> kScript = {
    "# level 1, a refused click, then the bot",
    "start",
    "tick",
    "click b 0",
    "",
    "click c 1",
    "bot",
    "tick",
    "start",
    "  continue  ",
    "click a 5",
    "bot",
    "bot",
    "click b 0",
    "continue",
    "tick",
    "quit",
    "tick",
    "click a 0",
    "new",
    "bot",
    "start",
    "tick",
};

// After each event the report names its line and event, tells whether it was delivered, and
// holds exactly the state and board of a driver given the same events.
TEST(SimSession, ScriptedGameReportsAgreeWithADriverPlayedTheSameWay) {
  Session session;
  HeadlessDriver reference;
  int reported = 0;
  for (std::size_t i = 0; i < kScript.size(); ++i) {
    std::string out;
    std::string error;
    const Session::Outcome outcome = session.feed(kScript[i], out, error);
    EXPECT_EQ(error, "");
    const ParsedLine parsed = parse_line(kScript[i]);
    if (parsed.kind == ParsedLine::Kind::skip) {
      EXPECT_EQ(outcome, Session::Outcome::skipped) << kScript[i];
      EXPECT_EQ(out, "");
      continue;
    }
    ASSERT_EQ(outcome, Session::Outcome::reported) << kScript[i];
    const bool delivered = deliver(reference, parsed.event);
    const std::vector<Json> reports = read_reports(out);
    ASSERT_EQ(reports.size(), 1u) << kScript[i];
    const Json& report = reports.front();
    EXPECT_EQ(report.at("line"), i + 1);
    EXPECT_EQ(report.at("event"), event_text(parsed.event));
    EXPECT_EQ(report.at("delivered"), delivered) << kScript[i];
    EXPECT_EQ(report_faults(report, reference), std::vector<std::string>{}) << "line " << i + 1;
    ++reported;
  }
  EXPECT_EQ(reported, 21);
}

// The script's events reach the game exactly when a player could cause them.
TEST(SimSession, EventsAPlayerCannotCauseAreReportedAsNotDelivered) {
  Session session;
  std::vector<bool> delivered;
  for (const std::string& line : kScript) {
    std::string out;
    std::string error;
    if (session.feed(line, out, error) == Session::Outcome::reported) delivered.push_back(read_reports(out).at(0).at("delivered").get<bool>());
  }
  // start tick click click bot | tick start continue click bot bot | click continue tick quit tick
  // click new bot start tick
  const std::vector<bool> expected{true,  true, true, true, true,  false, false, true,  false, true, false,
                                   true,  true, true, true, false, false, true,  false, true,  true};
  EXPECT_EQ(delivered, expected);
}

// Before the first game the target has no value and is written as null.
TEST(SimSession, TargetIsNullBeforeTheFirstGame) {
  Session session;
  std::string out;
  std::string error;
  ASSERT_EQ(session.feed("tick", out, error), Session::Outcome::reported);
  EXPECT_TRUE(read_reports(out).at(0).at("state").at("target").is_null());
  EXPECT_EQ(read_reports(out).at(0).at("delivered"), false);
  out.clear();
  ASSERT_EQ(session.feed("start", out, error), Session::Outcome::reported);
  EXPECT_TRUE(read_reports(out).at(0).at("state").at("target").is_number());
}

struct RunResult {
  int status;
  std::string out;
  std::string error;
};

RunResult run_text(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream error;
  const int status = run(in, out, error);
  return {status, out.str(), error.str()};
}

struct BadLine {
  const char* line;
  const char* message;
};

// A malformed line stops the run with status 2 and a message naming its line; the events before
// it are reported, it and the lines after it are not.
TEST(SimSession, MalformedLineStopsTheRunWithStatus2) {
  const BadLine bad_lines[] = {
      {"strat", "unknown event 'strat'"},
      {"START", "unknown event 'START'"},
      {"click", "click takes a lane and a column ('click b 3'), got 0 argument(s)"},
      {"click a", "click takes a lane and a column ('click b 3'), got 1 argument(s)"},
      {"click a 1 2", "click takes a lane and a column ('click b 3'), got 3 argument(s)"},
      {"click d 3", "click: lane 'd' is not a, b or c"},
      {"click A 3", "click: lane 'A' is not a, b or c"},
      {"click 3 a", "click: lane '3' is not a, b or c"},
      {"click a x", "click: column 'x' is not a number"},
      {"click a 3.5", "click: column '3.5' is not a number"},
      {"click a +3", "click: column '+3' is not a number"},
      {"click a 45", "click: column 45 is outside 0..44"},
      {"click a -1", "click: column -1 is outside 0..44"},
      {"click a 99999999999", "click: column 99999999999 is outside 0..44"},
      {"start now", "event 'start' takes no arguments"},
      {"tick 1", "event 'tick' takes no arguments"},
      {"bot # comment", "event 'bot' takes no arguments"},
  };
  for (const BadLine& bad : bad_lines) {
    const RunResult result = run_text("start\n# comment\n\ntick\n" + std::string(bad.line) + "\ntick\n");
    EXPECT_EQ(result.status, kExitBadInput) << bad.line;
    EXPECT_EQ(result.error, "quorvel-sim: line 5: " + std::string(bad.message) + "\n") << bad.line;
    const std::vector<Json> reports = read_reports(result.out);
    ASSERT_EQ(reports.size(), 2u) << bad.line;
    EXPECT_EQ(reports[0].at("line"), 1);
    EXPECT_EQ(reports[1].at("line"), 4);
  }
}

// The end of input ends the run with status 0, a last line without a newline included.
TEST(SimSession, EndOfInputEndsTheRunWithStatus0) {
  EXPECT_EQ(run_text("").status, kExitOk);
  EXPECT_EQ(run_text("").out, "");
  const RunResult result = run_text("start\ntick");
  EXPECT_EQ(result.status, kExitOk);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(read_reports(result.out).size(), 2u);
}

}  // namespace
}  // namespace quorvel::sim
