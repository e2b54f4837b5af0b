/*
 * Lays out the figures of the results page as data, without touching the screen. A constant table
 * holds place, colour, label and formatting function for each line, and ResultsFigures runs it
 * against one design record. The caller gets finished strings with their positions, which
 * WriteFigures on the results page then writes as they are. A figure is therefore added or moved
 * in the table alone.
 */
#include "report/results_figures.h"

#include "text/figure_units.h"
#include "text/number_format.h"

namespace lokr {

namespace {

using D = const DesignState&;

// The members stand in the same order as those of ResultsFigure, with the function in place of the
// finished text. Both structs are filled by position, so a member inserted in one needs the
// matching change in the other and in the table.
struct FigureLine {
  const char* key;
  int row, label_column, label_colour;
  const char* label;
  int value_column;
  std::string (*value)(D);
};

// A left label of 20 characters starting in column 14 ends in column 33, right before its value in
// column 34. On the right a label has columns 50 to 54, so "F1 =" leaves one cell free before the
// value and "R1 = " fills them all. A longer label would be overwritten by its value.
constexpr int kLeft = 14, kLeftValue = 34, kRight = 50, kRightValue = 55;

// The first label stands out in light green; the others are black.
const FigureLine kLines[] = {
    {"BWT", 4, kLeft, 10, "Loop BW  (T2,T3)  = ", kLeftValue,
     [](D d) { return FigureText(units::kFrequency, d.BWT); }},
    {"FO", 5, kLeft, 0, "Loop BW @ 0 Gain  = ", kLeftValue,
     [](D d) { return FigureText(units::kFrequency, d.FO); }},
    {"FL", 6, kLeft, 0, "Lockin  Range  FL = ", kLeftValue,
     [](D d) { return FigureText(units::kFrequency, d.FL); }},
    {"TL", 7, kLeft, 0, "Lockin  Time   TL =", kLeftValue,
     [](D d) { return FigureText(units::kLockInTime, d.TL); }},
    {"FT", 8, kLeft, 0, "Tracking Range FT = ", kLeftValue,
     [](D d) { return FigureText(units::kFrequency, d.FT); }},
    {"FP", 9, kLeft, 0, "Pullin Range   FP = ", kLeftValue,
     [](D d) { return FigureText(units::kFrequency, d.FP); }},
    {"TP", 10, kLeft, 0, "Pullin Time    TP = ", kLeftValue,
     [](D d) { return FigureText(units::page::kPullInTime, d.TP); }},
    {"RSUP", 11, kLeft, 0, "Ref. Suppression  = ", kLeftValue,
     [](D d) { return UsingFormat("#####.### dB", d.RSUP); }},
    {"NNBF", 12, kLeft, 0, "Noise(N,BW,FR)    = ", kLeftValue,
     [](D d) { return UsingFormat("#####.### dB", d.NNBF); }},
    {"NBW", 13, kLeft, 0, "Noise Bandwidth   = ", kLeftValue,
     [](D d) { return FigureText(units::kFrequency, d.NBW); }},
    {"NVCO", 14, kLeft, 0, "Noise VCO         = ", kLeftValue,
     [](D d) { return UsingFormat("#####.### dB ", d.NVCO); }},
    {"PMFO", 15, kLeft, 0, "Phase Margin @ FO = ", kLeftValue,
     [](D d) { return UsingFormat(" ####.### Deg", d.PMFO); }},
    {"GML", 16, kLeft, 0, "Gain Margin    LO = ", kLeftValue,
     [](D d) { return UsingFormat("#####.### dB ", d.GML); }},
    {"GMH", 17, kLeft, 0, "Gain Margin    HI = ", kLeftValue,
     [](D d) { return UsingFormat("#####.### dB ", d.GMH); }},
    {"KA", 18, kLeft, 0, "Optional Gain  KA =", kLeftValue,
     [](D d) { return FigureText(units::page::kRatio, d.KA); }},
    // 247 is the code page's approximately-equal sign.
    {"DF", 19, kLeft, 0, "\xF7 Damping Factor  = ", kLeftValue,
     [](D d) { return UsingFormat("#####.###   ", d.DF); }},
    {"F1", 4, kRight, 0, "F1 =", kRightValue, [](D d) { return FigureText(units::kCorner, d.F1); }},
    {"F2", 5, kRight, 0, "F2 =", kRightValue, [](D d) { return FigureText(units::kCorner, d.F2); }},
    {"F3", 6, kRight, 0, "F3 =", kRightValue, [](D d) { return FigureText(units::kCorner, d.F3); }},
    {"T1", 8, kRight, 0, "T1 =", kRightValue,
     [](D d) { return FigureText(units::page::kT1, d.T1); }},
    {"T2", 9, kRight, 0, "T2 =", kRightValue,
     [](D d) { return FigureText(units::kTimeConstant, d.T2); }},
    {"T3", 10, kRight, 0, "T3 =", kRightValue,
     [](D d) { return FigureText(units::kTimeConstant, d.T3); }},
    {"R1", 12, kRight, 0, "R1 = ", kRightValue,
     [](D d) { return FigureText(units::page::kResistance, d.R1); }},
    {"C1", 13, kRight, 0, "C1 = ", kRightValue,
     [](D d) { return FigureText(units::kCapacitance, d.C1); }},
    {"R2", 14, kRight, 0, "R2 = ", kRightValue,
     [](D d) { return FigureText(units::page::kResistance, d.R2); }},
    {"C2", 15, kRight, 0, "C2 = ", kRightValue,
     [](D d) { return FigureText(units::kCapacitance, d.C2); }},
};

}  // namespace

// The list is complete before the caller sees any of it. If one value cannot be formatted, the
// failure leaves from here and no partial list is returned.
std::vector<ResultsFigure> ResultsFigures(const DesignState& ds) {
  std::vector<ResultsFigure> figures;
  figures.reserve(std::size(kLines));
  // Values are formatted in table order, so when several would fail, the first in the table
  // decides which failure is raised. The key is carried along to identify a line without reading
  // its label.
  for (const FigureLine& line : kLines)
    figures.push_back({line.key, line.row, line.label_column, line.label_colour, line.label,
                       line.value_column, line.value(ds)});
  return figures;
}

}  // namespace lokr
