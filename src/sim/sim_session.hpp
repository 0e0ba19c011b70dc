// A quorvel-sim run: a freshly loaded window, fed one input line at a time.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "headless_driver.hpp"

namespace quorvel::sim {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;

class Session {
 public:
  // The window's creation and load, on a churn clock that never moves: runs repeat exactly.
  Session() = default;

  enum class Outcome : std::uint8_t { skipped, reported, bad_line };

  // Handles the next input line. A delivered or refused event appends its report line to `out`;
  // a malformed line appends its error message, "quorvel-sim: line N: ...", to `error`.
  Outcome feed(std::string_view line, std::string& out, std::string& error);

  const screen::HeadlessDriver& driver() const { return driver_; }
  int lines_read() const { return lines_read_; }

 private:
  screen::HeadlessDriver driver_;
  int lines_read_ = 0;
};

// Reads events from `in` until its end or the first malformed line, writing a report line per
// event to `out` and any error to `error`. Returns the exit status: 0, or 2 for bad input.
int run(std::istream& in, std::ostream& out, std::ostream& error);

}  // namespace quorvel::sim
