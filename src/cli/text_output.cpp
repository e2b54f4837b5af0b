#include "cli/text_output.h"

#include "report/detector_names.h"
#include "report/results_figures.h"

namespace lokr::cli {

namespace {

// The page's labels are code page 437; the one byte above ASCII they use is 247.
std::string Utf8Label(const std::string& cp437) {
  std::string out;
  for (const char c : cp437) {
    if (static_cast<unsigned char>(c) == 247)
      out += "\xE2\x89\x88";  // ALMOST EQUAL TO
    else
      out += c;
  }
  return out;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// One figure a line, the labels padded to one column, the values as the page shows them.
std::string FigureLines(const DesignState& ds) {
  std::string out;
  for (const ResultsFigure& f : ResultsFigures(ds)) {
    std::string label = Trimmed(f.label);
    if (!label.empty() && label.back() == '=') label.pop_back();
    label = Trimmed(label);
    label.resize(18, ' ');
    out += Utf8Label(label) + " = " + Trimmed(f.value_text) + "\n";
  }
  return out;
}

}  // namespace

std::string DesignText(const DesignRun& run) {
  std::string out;
  if (const DetectorNames* d = FindDetectorNames(run.ds.DetectorType))
    out += Trimmed(std::string(d->heading.substr(1))) + "\n";
  if (run.stopped_at_warning != 3) out += FigureLines(run.ds);
  for (const WarningEvent& w : run.warnings) {
    out += "Warning " + std::to_string(w.code) + ": " + WarningMeaning(w.code);
    if (w.corrected) out += " (corrected: " + CorrectionText(w.code) + ")";
    out += "\n";
  }
  if (run.stopped_at_warning)
    out += "Stopped at warning " + std::to_string(run.stopped_at_warning) + "\n";
  return out;
}

}  // namespace lokr::cli
