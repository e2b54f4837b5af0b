#include "cli/command_output.h"

#include <cstdio>
#include <utility>

#include "core/failure_text.h"

namespace lokr::cli {

namespace {

struct CaptureState {
  CapturedOutput* output = nullptr;
  std::stop_token stop;
};

thread_local CaptureState capture;

}  // namespace

OutputCapture::OutputCapture(CapturedOutput& output, std::stop_token stop) {
  capture = {&output, std::move(stop)};
}

OutputCapture::~OutputCapture() { capture = {}; }

CapturedOutput* CurrentCapture() { return capture.output; }

std::stop_token CommandStopToken() { return capture.stop; }

void Print(const std::string& text) {
  if (capture.output) {
    capture.output->out += text;
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintJson(Json value) {
  if (capture.output) {
    capture.output->json.push_back(std::move(value));
    return;
  }
  Print(JsonText(value));
}

void PrintError(const std::string& line) {
  if (capture.output) {
    capture.output->err += line + "\n";
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void ReportWarnings(const DesignRun& run) {
  for (const WarningEvent& w : run.warnings) {
    std::string line = "lokr: warning " + std::to_string(w.code) + ": " + WarningMeaning(w.code);
    if (w.corrected) line += " (corrected: " + CorrectionText(w.code) + ")";
    PrintError(line);
  }
  if (run.stopped_at_warning)
    PrintError("lokr: stopped at warning " + std::to_string(run.stopped_at_warning) +
               ": the design needs other values");
}

int ReportFailure(int number, const std::string& what) {
  std::string line = "lokr: error " + std::to_string(number) + ": " + FailureTextLine(number);
  if (!what.empty()) line += " (" + what + ")";
  PrintError(line);
  if (capture.output) {
    capture.output->failure = number;
    capture.output->failure_what = what;
  }
  return 1;
}

int ReportUsage(const std::string& command, const UsageError& e) {
  PrintError("lokr " + command + ": " + e.what());
  if (capture.output) {
    capture.output->usage = true;
    capture.output->usage_option = e.option();
    capture.output->usage_message = e.message();
  }
  return 2;
}

}  // namespace lokr::cli
