#include "results/results_page.h"

#include <functional>
#include <string>

#include "engine/detector_type.h"
#include "results/scaled_value.h"
#include "screens/screen_kit.h"
#include "text/number_format.h"

namespace lokr {

namespace {

constexpr int kPageColour = 11, kValueColour = 15;

Shown Frequency(float hz) {
  if (hz >= 100000) return {ScaledDown(hz, 1000000), "#####.### MHZ"};
  return {hz, "#####.###  HZ"};
}

// Filter corners: four decimals in the hertz range.
Shown Corner(float hz) {
  if (hz >= 100000) return {ScaledDown(hz, 1000000), "#####.### MHZ"};
  return {hz, "#####.#### HZ"};
}

Shown LockInTime(float s) {
  if (s < Lit(0.001f)) return {ScaledUp(s, 1000000), "#####.### uS"};
  if (s < 1) return {ScaledUp(s, 1000), "#####.### mS"};
  return {s, "#####.###  S"};
}

Shown PullInTime(float s) {
  if (s >= 1000) return {ScaledDown(s, 1000), "#####.### KS"};
  if (s >= 1) return {s, "#####.###  S"};
  if (s >= Lit(0.001f)) return {ScaledUp(s, 1000), "#####.### mS"};
  return {ScaledUp(s, 1000000), "#####.### uS"};
}

Shown TimeConstantT1(float s) {
  if (s < Lit(0.001f)) return {ScaledUp(s, 1000000), "#####.### uS"};
  if (s < Lit(0.1f)) return {ScaledUp(s, 1000), "#####.### mS"};
  return {s, "#####.###  S"};
}

// T2 and T3 stay in milliseconds however large.
Shown TimeConstant(float s) {
  if (s < Lit(0.001f)) return {ScaledUp(s, 1000000), "#####.### uS"};
  return {ScaledUp(s, 1000), "#####.### mS"};
}

Shown Resistance(float ohms) {
  if (ohms < 100000) return {ohms, "#####.### Ohms"};
  return {ScaledDown(ohms, 1000000), "#####.###MOhms"};
}

Shown Capacitance(float farads) {
  const float pf = Picofarads(farads);
  if (pf < 10000) return {pf, "#####.### pF"};
  return {ScaledDown(pf, 1000000), "#####.### uF"};
}

Shown Ratio(float v) {
  if (v >= 100000) return {ScaledDown(v, 1000000), "#####.### M "};
  return {v, "#####.###   "};
}

Shown Fixed(float v, const char* picture) { return {v, picture}; }

struct PageLine {
  int row;
  int label_column;
  int label_fg;
  const char* label;
  int value_column;
  std::function<Shown(const DesignState&)> value;
};

const std::string& DampingLabel() {
  static const std::string label = std::string(1, static_cast<char>(247)) + " Damping Factor  = ";
  return label;
}

void WriteLines(Console& con, const DesignState& ds) {
  using D = const DesignState&;
  const PageLine lines[] = {
      {4, 14, 10, "Loop BW  (T2,T3)  = ", 34, [](D d) { return Frequency(d.BWT); }},
      {5, 14, 0, "Loop BW @ 0 Gain  = ", 34, [](D d) { return Frequency(d.FO); }},
      {6, 14, 0, "Lockin  Range  FL = ", 34, [](D d) { return Frequency(d.FL); }},
      {7, 14, 0, "Lockin  Time   TL =", 34, [](D d) { return LockInTime(d.TL); }},
      {8, 14, 0, "Tracking Range FT = ", 34, [](D d) { return Frequency(d.FT); }},
      {9, 14, 0, "Pullin Range   FP = ", 34, [](D d) { return Frequency(d.FP); }},
      {10, 14, 0, "Pullin Time    TP = ", 34, [](D d) { return PullInTime(d.TP); }},
      {11, 14, 0, "Ref. Suppression  = ", 34, [](D d) { return Fixed(d.RSUP, "#####.### dB"); }},
      {12, 14, 0, "Noise(N,BW,FR)    = ", 34, [](D d) { return Fixed(d.NNBF, "#####.### dB"); }},
      {13, 14, 0, "Noise Bandwidth   = ", 34, [](D d) { return Frequency(d.NBW); }},
      {14, 14, 0, "Noise VCO         = ", 34, [](D d) { return Fixed(d.NVCO, "#####.### dB "); }},
      {15, 14, 0, "Phase Margin @ FO = ", 34, [](D d) { return Fixed(d.PMFO, " ####.### Deg"); }},
      {16, 14, 0, "Gain Margin    LO = ", 34, [](D d) { return Fixed(d.GML, "#####.### dB "); }},
      {17, 14, 0, "Gain Margin    HI = ", 34, [](D d) { return Fixed(d.GMH, "#####.### dB "); }},
      {18, 14, 0, "Optional Gain  KA =", 34, [](D d) { return Ratio(d.KA); }},
      {19, 14, 0, DampingLabel().c_str(), 34, [](D d) { return Fixed(d.DF, "#####.###   "); }},
      {4, 50, 0, "F1 =", 55, [](D d) { return Corner(d.F1); }},
      {5, 50, 0, "F2 =", 55, [](D d) { return Corner(d.F2); }},
      {6, 50, 0, "F3 =", 55, [](D d) { return Corner(d.F3); }},
      {8, 50, 0, "T1 =", 55, [](D d) { return TimeConstantT1(d.T1); }},
      {9, 50, 0, "T2 =", 55, [](D d) { return TimeConstant(d.T2); }},
      {10, 50, 0, "T3 =", 55, [](D d) { return TimeConstant(d.T3); }},
      {12, 50, 0, "R1 = ", 55, [](D d) { return Resistance(d.R1); }},
      {13, 50, 0, "C1 = ", 55, [](D d) { return Capacitance(d.C1); }},
      {14, 50, 0, "R2 = ", 55, [](D d) { return Resistance(d.R2); }},
      {15, 50, 0, "C2 = ", 55, [](D d) { return Capacitance(d.C2); }},
  };
  for (const PageLine& line : lines) {
    const Shown shown = line.value(ds);
    con.WriteAt(line.row, line.label_column, line.label_fg, kPageColour, line.label);
    con.WriteAt(line.row, line.value_column, kValueColour, kPageColour,
                UsingFormat(shown.picture, shown.value));
  }
}

}  // namespace

void DrawResultsPage(App& app) {
  Console& con = app.con;
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 11, 40, 16, 58, 0, 15, 11);
  if (const DetectorInfo* d = FindDetector(app.ds.DetectorType)) {
    app.detector_heading = std::string(d->heading);
    app.detector_heading_column = d->heading_column;
  }
  // Before the first heading there is none to show; the frame stays as drawn.
  if (!app.detector_heading.empty())
    con.WriteAt(2, app.detector_heading_column, 14, 0, app.detector_heading);
  WriteLines(con, app.ds);
}

}  // namespace lokr
