// Checking a report line read back from JSON against the board and state it should describe.
#pragma once

#include <string>
#include <vector>

#include "headless_driver.hpp"
#include "sim_json.hpp"

namespace quorvel::sim::testing {

// Where the report's state, elements and countdown disagree with the driver's; empty when the
// report describes exactly what the driver holds.
std::vector<std::string> report_faults(const Json& report, const screen::HeadlessDriver& driver);

// The report lines of a whole output, each read back with the keys in the order written; a line
// that is not JSON fails the test.
std::vector<Json> read_reports(const std::string& output);

}  // namespace quorvel::sim::testing
