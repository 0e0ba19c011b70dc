// The real quorvel-sim program on script files: exit status, errors and its report lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "report_check.hpp"
#include "sim_session.hpp"

namespace quorvel::sim {
namespace {

using testing::read_reports;

struct ProgramResult {
  int status = -1;
  std::string out;
  std::string error;
};

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the program with a script on standard input and collects both outputs.
ProgramResult run_program(const std::string& script, const std::string& name) {
  const std::string out_path = ::testing::TempDir() + name + ".out";
  const std::string error_path = ::testing::TempDir() + name + ".err";
  const std::string command = std::string("'") + QUORVEL_SIM_BINARY + "' < '" + script + "' > '" + out_path +
                              "' 2> '" + error_path + "'";
  const int raw = std::system(command.c_str());
  ProgramResult result;
  if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.out = read_file(out_path);
  result.error = read_file(error_path);
  return result;
}

std::string script_path(const char* name) { return std::string(QUORVEL_SIM_SCRIPTS) + "/" + name; }

// The program plays a scripted game to its end: status 0, one report per event, each one the
// same as the in-process session writes, and the fields tell the story of the game.
TEST(SimProgram, PlaysAScriptFromStandardInput) {
  const std::string script = script_path("two_levels.txt");
  const ProgramResult result = run_program(script, "two_levels");
  ASSERT_EQ(result.status, kExitOk) << result.error;
  EXPECT_EQ(result.error, "");

  std::ifstream in(script);
  std::ostringstream in_process;
  std::ostringstream ignored;
  ASSERT_EQ(run(in, in_process, ignored), kExitOk);
  EXPECT_EQ(result.out, in_process.str());

  const std::vector<Json> reports = read_reports(result.out);
  ASSERT_EQ(reports.size(), 8u);
  const Json& first = reports.front();
  EXPECT_EQ(first.at("line"), 3);
  EXPECT_EQ(first.at("event"), "start");
  EXPECT_EQ(first.at("tmr2"), true);
  EXPECT_EQ(first.at("state").at("level"), 1);
  EXPECT_EQ(first.at("elements").at("Lbltime2").at("caption"), " 150");
  EXPECT_EQ(first.at("elements").at("Cmdstart").at("visible"), false);
  const Json& refused_tick = reports[4];
  EXPECT_EQ(refused_tick.at("event"), "tick");
  EXPECT_EQ(refused_tick.at("delivered"), false);
  const Json& last = reports.back();
  EXPECT_EQ(last.at("event"), "quit");
  EXPECT_EQ(last.at("state").at("level"), 2);
  EXPECT_EQ(last.at("state").at("score"), 148 + 150);
  EXPECT_EQ(last.at("elements").at("Lblscore2").at("caption"), " 298");
  EXPECT_EQ(last.at("elements").at("Cmdnew").at("visible"), true);
  EXPECT_EQ(last.at("tmr2"), false);
  EXPECT_EQ(last.at("elements").at("Lblnumbb").at(0).at("visible"), false);
  EXPECT_EQ(last.at("elements").at("Lblvalenumbb").at(0).at("visible"), true);
}

// Writes a script to a file of the test's own and gives its path.
std::string write_script(const std::string& text, const std::string& name) {
  const std::string path = ::testing::TempDir() + name + ".txt";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A completed level scores once: clicking the route's cell of column 0 again three times passes
// the completion test each time, yet the score stays at what the first completion gave.
TEST(SimProgram, ClickingColumn0AgainAfterACompletionAddsNothing) {
  const ProgramResult first = run_program(write_script("start\nbot\n", "complete"), "complete");
  ASSERT_EQ(first.status, kExitOk) << first.error;
  const Json completed = read_reports(first.out).back();
  const int first_score = completed.at("state").at("score").get<int>();
  ASSERT_EQ(first_score, kSecondsPerLevel);
  const std::string lane(1, lane_letter(kAllLanes.at(completed.at("state").at("route").at(0).get<std::size_t>())));

  const std::string click = "click " + lane + " 0\n";
  const ProgramResult result = run_program(write_script("start\nbot\n" + click + click + click, "reclick"), "reclick");
  ASSERT_EQ(result.status, kExitOk) << result.error;
  const std::vector<Json> reports = read_reports(result.out);
  ASSERT_EQ(reports.size(), 5u);
  for (std::size_t i = 2; i < reports.size(); ++i) {
    const Json& report = reports[i];
    EXPECT_EQ(report.at("delivered"), true) << "line " << i + 1;
    EXPECT_EQ(report.at("state").at("score"), first_score) << "line " << i + 1;
    EXPECT_EQ(report.at("elements").at("Lblscore2").at("caption"), " 150") << "line " << i + 1;
    EXPECT_EQ(report.at("elements").at("Cmdcont").at("visible"), true) << "line " << i + 1;
    EXPECT_EQ(report.at("tmr2"), false) << "line " << i + 1;
  }
}

// A malformed line makes the program stop with status 2 and name the line on standard error,
// after it has printed the reports of the events before it.
TEST(SimProgram, StopsAtAMalformedLineWithStatus2) {
  const ProgramResult result = run_program(script_path("misspelt_event.txt"), "misspelt_event");
  EXPECT_EQ(result.status, kExitBadInput);
  EXPECT_EQ(result.error, "quorvel-sim: line 7: unknown event 'strat'\n");
  const std::vector<Json> reports = read_reports(result.out);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports.back().at("line"), 6);
}

}  // namespace
}  // namespace quorvel::sim
