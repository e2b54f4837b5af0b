/*
 * Forms the printed report as one string. The values come from a table that pairs each label with
 * a function reading the design record, so the table's order is the print order. ReportText puts
 * the printer code, version, title and detector heading before them, collects everything as lines
 * without ends, and adds the line ends in one last pass. Nothing is sent from here: PrintReport
 * receives the finished text and cuts it into lines again.
 */
#include "report/report_text.h"

#include <vector>

#include "core/version.h"
#include "report/report_stamp.h"
#include "text/figure_units.h"
#include "text/number_format.h"

namespace lokr {

namespace {

using D = const DesignState&;

// The value is a plain function pointer, so a table entry's lambda may capture nothing and must
// take all it needs from the design record.
struct ReportLine {
  const char* label;
  std::string (*value)(D);
};

// Each label is 25 characters long, which starts the values in column 26; a new label has to keep
// that width. Units are picked per line, and some scales are the report's own, under
// units::report.
const ReportLine kValueLines[] = {
    {"     Loop BW @  (T2T3) = ", [](D d) { return FigureText(units::kFrequency, d.BWT); }},
    {"     BW   @ Unity Gain = ", [](D d) { return FigureText(units::kFrequency, d.FO); }},
    {"     Lockin  Range  FL = ", [](D d) { return FigureText(units::kFrequency, d.FL); }},
    {"     Lockin  Time   TL = ", [](D d) { return FigureText(units::kLockInTime, d.TL); }},
    {"     Tracking Range FT = ", [](D d) { return FigureText(units::kFrequency, d.FT); }},
    {"     Pullin Range   FP = ", [](D d) { return FigureText(units::kFrequency, d.FP); }},
    {"     Pullin Time    TP = ", [](D d) { return FigureText(units::report::kPullInTime, d.TP); }},
    {"     Reference Freq FR = ", [](D d) { return FigureText(units::kFrequency, d.FR); }},
    {"     Ref. Suppression  = ", [](D d) { return UsingFormat("#####.### dB", d.RSUP); }},
    {"     Noise(N,BW,FR)    = ", [](D d) { return UsingFormat("#####.### dB", d.NNBF); }},
    {"     Noise Bandwidth   = ", [](D d) { return FigureText(units::kFrequency, d.NBW); }},
    {"     Noise VCO         = ", [](D d) { return UsingFormat("#####.### dB", d.NVCO); }},
    {"     Phase Margin @ FO = ", [](D d) { return UsingFormat("#####.### Deg", d.PMFO); }},
    {"     Gain Margin    LO = ", [](D d) { return UsingFormat("#####.### dB", d.GML); }},
    {"     Gain Margin    HI = ", [](D d) { return UsingFormat("#####.### dB", d.GMH); }},
    {"     VCO Modulation BW = ", [](D d) { return FigureText(units::kFrequency, d.BV); }},
    {"     OP Amp 1st Pole   = ", [](D d) { return FigureText(units::kFrequency, d.BO); }},
    {"     VCO Tuning     KV = ", [](D d) { return units::report::TuningText(d.KV, d.PI); }},
    {"     Phase Detector KD = ", [](D d) { return UsingFormat("#####.### Volt/Rad", d.KD); }},
    {"     Optional Gain  KA = ", [](D d) { return FigureText(units::report::kRatio, d.KA); }},
    {"     Amp O.L. Gain  KO = ", [](D d) { return FigureText(units::report::kRatio, d.KO); }},
    {"     Freq. Division  N = ", [](D d) { return FigureText(units::report::kRatio, d.N); }},
    // The second listing of BO and BV ends in a blank.
    {"     OP Amp 1st Pole   = ", [](D d) { return FigureText(units::kFrequency, d.BO) + " "; }},
    {"     Modulation BW     = ", [](D d) { return FigureText(units::kFrequency, d.BV) + " "; }},
    {"     Damping Factor DF = ", [](D d) { return UsingFormat("#####.###", d.DF); }},
    {"                    F1 = ", [](D d) { return FigureText(units::kCorner, d.F1); }},
    {"                    F2 = ", [](D d) { return FigureText(units::kCorner, d.F2); }},
    {"                    F3 = ", [](D d) { return FigureText(units::kCorner, d.F3); }},
    {"                    T1 = ", [](D d) { return FigureText(units::report::kT1, d.T1); }},
    {"                    T2 = ", [](D d) { return FigureText(units::kTimeConstant, d.T2); }},
    {"                    T3 = ", [](D d) { return FigureText(units::kTimeConstant, d.T3); }},
    {"                    R1 = ", [](D d) { return FigureText(units::kResistance, d.R1); }},
    {"                    C1 = ", [](D d) { return FigureText(units::kCapacitance, d.C1); }},
    {"                    R2 = ", [](D d) { return FigureText(units::kResistance, d.R2); }},
    {"                    C2 = ", [](D d) { return FigureText(units::kCapacitance, d.C2); }},
};

// Blanks up to print column `column` (1-based), then the text.
void PutAt(std::string& line, int column, const std::string& text) {
  // Column 11 on an empty line pads to ten characters, so the text starts at the eleventh. A line
  // already past the column is not cut; the text simply follows it. The comparison is made in int
  // because a column of 0 gives -1, which as an unsigned size would be huge.
  if (static_cast<int>(line.size()) < column - 1) line.resize(column - 1, ' ');
  line += text;
}

}  // namespace

std::string ReportText(const ReportInputs& in) {
  std::vector<std::string> lines;
  // The literal is in two pieces because E is a hexadecimal digit and would otherwise be read as
  // part of the \x escape.
  lines.push_back(
      "\x1b"
      "E");
  lines.push_back(std::string("     ") + kVersionText);
  const ReportStamp stamp = StampOf(in.now);
  std::string title;
  PutAt(title, 11, "TYPE II 3RD ORDER PLL DESIGN");
  PutAt(title, 48, stamp.date);
  PutAt(title, 60, stamp.time);
  lines.push_back(title);
  std::string heading;
  // Without a heading the line is still added, but empty, so the values begin on the sixth line
  // either way.
  if (!in.detector_heading.empty()) PutAt(heading, in.detector_heading_column, in.detector_heading);
  lines.push_back(heading);
  lines.push_back("");
  for (const ReportLine& line : kValueLines) lines.push_back(line.label + line.value(in.ds));
  if (in.form_feed_setting == 0) lines.push_back("\f");

  std::string text;
  // An empty line becomes CR LF alone, and the form feed gets its CR LF too. PrintReport searches
  // for the next line feed to find each cut, so the text must end in one.
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

}  // namespace lokr
