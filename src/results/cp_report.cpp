#include "results/cp_report.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "core/version.h"
#include "report/report_stamp.h"
#include "results/cp_results_page.h"
#include "screens/screens.h"

namespace lokr {

namespace {

// Blanks up to print column `column` (1-based), then the text.
void PutAt(std::string& line, int column, const std::string& text) {
  if (static_cast<int>(line.size()) < column - 1) line.resize(column - 1, ' ');
  line += text;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

std::string CpReportText(const CpLoopResult& loop, int form_feed_setting, const WallTime& now) {
  std::vector<std::string> lines;
  lines.push_back(
      "\x1b"
      "E");
  lines.push_back(std::string("     ") + kVersionText);
  const ReportStamp stamp = StampOf(now);
  std::string title;
  PutAt(title, 11, "CHARGE-PUMP PLL DESIGN");
  PutAt(title, 48, stamp.date);
  PutAt(title, 60, stamp.time);
  lines.push_back(title);
  std::string heading;
  PutAt(heading, 28, " " + Upper(chargepump::FilterKindName(loop.filter.kind)) + " FILTER ");
  lines.push_back(heading);
  lines.push_back("");
  for (const CpResultsLine& l : CpResultsLines(loop)) {
    std::string label = l.label;
    if (label.size() < 17) label.insert(0, 17 - label.size(), ' ');
    lines.push_back("     " + label + " = " + l.value);
  }
  for (const chargepump::Warning& w : loop.warnings) lines.push_back("     Warning: " + w.text);
  if (form_feed_setting == 0) lines.push_back("\f");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

bool PrintCpReport(App& app, const CpLoopResult& loop) {
  const std::string text =
      CpReportText(loop, app.display_config.FormFeedSetting, app.platform.clock->Now());
  try {
    std::unique_ptr<PrinterPort> port = app.platform.printers->Open(1);
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start) + 1;
      port->Write({reinterpret_cast<const uint8_t*>(text.data()) + start, end - start});
      start = end;
    }
    port->Close();
  } catch (const Failure& f) {
    ShowErrorAndWaitForEnter(app, f.number());
    return false;
  }
  return true;
}

}  // namespace lokr
