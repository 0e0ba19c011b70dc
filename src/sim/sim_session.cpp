// Feeding input lines to the game and reporting after each event.
#include "sim_session.hpp"

#include <istream>
#include <ostream>

#include "sim_event.hpp"
#include "sim_json.hpp"

namespace quorvel::sim {

// Plays a stream of input lines, writing one report line for each event. run passes each line to
// feed, which delivers the event before it reports, so the state shown is the one the event left;
// an undelivered event is reported too. Skipped lines also count, so an error names the line's
// place in the input. The first bad line ends the run.
Session::Outcome Session::feed(std::string_view line, std::string& out, std::string& error) {
  ++lines_read_;
  const ParsedLine parsed = parse_line(line);
  switch (parsed.kind) {
    case ParsedLine::Kind::skip: return Outcome::skipped;
    case ParsedLine::Kind::error:
      error += "quorvel-sim: line " + std::to_string(lines_read_) + ": " + parsed.error + "\n";
      return Outcome::bad_line;
    case ParsedLine::Kind::event: break;
  }
  const bool delivered = deliver(driver_, parsed.event);
  const std::string text = event_text(parsed.event);
  append_report_line(out, {lines_read_, text, delivered}, driver_.state(), driver_.board());
  return Outcome::reported;
}

int run(std::istream& in, std::ostream& out, std::ostream& error) {
  Session session;
  std::string line;
  std::string report;
  std::string message;
  while (std::getline(in, line)) {
    // feed appends to `report`, so without this the earlier reports would be written again.
    report.clear();
    if (session.feed(line, report, message) == Session::Outcome::bad_line) {
      out.flush();  // every earlier report is out before the error
      error << message;
      return kExitBadInput;
    }
    out.write(report.data(), static_cast<std::streamsize>(report.size()));
  }
  return kExitOk;
}

}  // namespace quorvel::sim
