#pragma once
// What every command writes besides its figures: the warnings and failures on standard
// error, and the bytes of its output. A run inside an OutputCapture (the Python module's)
// keeps all of it instead, with the failure or the bad usage it ended in apart, and may
// be asked to stop.

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "cli/design_run.h"
#include "cli/json_writer.h"
#include "cli/usage_error.h"

namespace lokr::cli {

void Print(const std::string& text);
// A command's JSON: its text (JsonText) on standard output, or the value itself in a
// capture, which reads it without writing and parsing the text.
void PrintJson(Json value);
// A line on standard error; `line` has no line end.
void PrintError(const std::string& line);
// "lokr: warning N: meaning" a line, and where the design stopped.
void ReportWarnings(const DesignRun& run);
// "lokr: error N: text" (and `what`, the file or value it concerns, when given); returns
// the exit status 1.
int ReportFailure(int number, const std::string& what = "");
// "lokr COMMAND: option: message"; returns the exit status 2.
int ReportUsage(const std::string& command, const UsageError& e);

// What a captured run wrote and how it ended.
struct CapturedOutput {
  std::string out;         // standard output's bytes, but for the JSON
  std::vector<Json> json;  // what PrintJson was given, in its order
  std::string err;         // standard error's lines
  int failure = 0;         // the numbered failure reported, or 0
  std::string failure_what;
  bool usage = false;  // ended in bad usage or a bad value
  std::string usage_option, usage_message;
  // The plot screen's graphics page, a colour index a pixel row by row, when one was drawn.
  int page_width = 0, page_height = 0;
  std::vector<std::uint8_t> page;
};

// While it lives, the calling thread's command output goes to `output`, and
// CommandStopToken() is `stop`.
class OutputCapture {
 public:
  explicit OutputCapture(CapturedOutput& output, std::stop_token stop = {});
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;
  ~OutputCapture();
};

// The capture's output on this thread, or none.
CapturedOutput* CurrentCapture();
// What a long run (the tolerance trials) checks to end early; never requested outside a
// capture.
std::stop_token CommandStopToken();

}  // namespace lokr::cli
