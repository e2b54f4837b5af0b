#include "results/cp_tolerance_entry.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "screens/cp_line_editor.h"
#include "screens/screen_kit.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr {

namespace {

// The seed as the active loop's entry takes it: whole, below 10^7.
constexpr double kSeedLimit = 9999999;

enum class Target { kR, kC, kKvco, kIcp, kTrials, kSeed, kSpread };

// The spread as typed: 1 uniform, 2 gaussian.
constexpr double kGaussianCode = 2;
constexpr double SpreadCode(Spread s) { return s == Spread::kGaussian ? kGaussianCode : 1; }

struct CpToleranceField {
  int row;
  std::string_view prompt;
  std::string_view help;
  Target target;
  double test_value;
  double most;      // the largest value taken
  bool below_most;  // `most` itself refused (a tolerance reaches 100 % only below it)
  bool whole;
  bool zero_allowed;
};

constexpr const ToleranceSettings& kTest = kToleranceTestValues;

constexpr CpToleranceField kFields[] = {
    {7, "Resistor Tolerance (every R)  in %", "tol_r", Target::kR, kTest.r_percent, 100, true,
     false, true},
    {8, "Capacitor Tolerance (every C) in %", "tol_c", Target::kC, kTest.c_percent, 100, true,
     false, true},
    {9, "VCO Gain Tolerance (Kvco)     in %", "tol_kvco", Target::kKvco, kTest.kv_percent, 100,
     true, false, true},
    {10, "Pump Current Tolerance (Icp)  in %", "tol_icp", Target::kIcp, kTest.kd_percent, 100, true,
     false, true},
    {11, "Number of Trials  (1 to 1000000)", "trials", Target::kTrials,
     static_cast<double>(kTest.trials), kMaxTrials, false, true, false},
    {12, "Random Seed    (0 to 9999999)", "seed", Target::kSeed, static_cast<double>(kTest.seed),
     kSeedLimit, false, true, true},
    {13, "Spread  1 Uniform, 2 Gaussian", "spread", Target::kSpread, SpreadCode(kTest.spread),
     kGaussianCode, false, true, false},
};

constexpr int kEntryColumn = 58;

bool Taken(const CpToleranceField& f, double v) {
  if (f.whole && v != std::floor(v)) return false;
  return f.below_most ? v < f.most : v <= f.most;
}

void StoreField(ToleranceSettings& settings, Target target, double value) {
  switch (target) {
    case Target::kR:
      settings.r_percent = value;
      break;
    case Target::kC:
      settings.c_percent = value;
      break;
    case Target::kKvco:
      settings.kv_percent = value;
      break;
    case Target::kIcp:
      settings.kd_percent = value;
      break;
    case Target::kTrials:
      settings.trials = static_cast<int>(value);
      break;
    case Target::kSeed:
      settings.seed = static_cast<std::uint64_t>(value);
      break;
    case Target::kSpread:
      settings.spread = value == kGaussianCode ? Spread::kGaussian : Spread::kUniform;
      break;
  }
}

}  // namespace

ToleranceSettings CpToleranceEntry(App& app) {
  Console& con = app.con;
  con.SetTextMode();
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 11, 40, 12, 66, 0, 15, 11);
  WriteItems(con, {
                      {4, 26, 14, 0, " CHARGE-PUMP TOLERANCE ANALYSIS "},
                      {18, 6, 14, 0, " R"},
                      {18, 8, 10, 0, "estart "},
                      {18, 16, 14, 0, " ESC "},
                      {18, 21, 10, 0, "Results "},
                      {18, 31, 14, 0, " F1 "},
                      {18, 35, 9, 0, "for Test Value "},
                      {18, 56, 14, 0, " H"},
                      {18, 58, 10, 0, "ELP Screen "},
                  });
  ToleranceSettings settings = kToleranceTestValues;
  for (const CpToleranceField& f : kFields) {
    con.WriteLineAt(f.row, 12, 0, 11, f.prompt);
    CpEntryRequest r;
    r.row = f.row;
    r.column = kEntryColumn;
    r.test_value = f.test_value;
    r.zero_allowed = f.zero_allowed;
    r.help = f.help;
    r.restart = ScreenId::kChargePumpTolerance;
    r.esc = ScreenId::kChargePumpResults;
    double v = CpNumberEntry(app, r);
    while (!Taken(f, v)) {
      con.Beep();
      v = CpNumberEntry(app, r);
    }
    StoreField(settings, f.target, v);
  }
  return settings;
}

}  // namespace lokr
