#include "results/tolerance_entry.h"

#include <cstdint>
#include <string_view>

#include "screens/numeric_entry.h"
#include "screens/screen_kit.h"
#include "tolerance/tolerance_test_values.h"

namespace lokr {

namespace {

// The seed travels as a float through the line editor, exact for integers below 2^24.
constexpr float kSeedLimit = 9999999;

enum class Target { kR, kC, kKV, kKD, kTrials, kSeed, kSpread };

// The spread as typed: 1 uniform, 2 gaussian.
constexpr float kGaussianCode = 2;
constexpr float SpreadCode(Spread s) { return s == Spread::kGaussian ? kGaussianCode : 1; }

struct ToleranceField {
  int row;
  std::string_view prompt;
  Target target;
  float sample;  // F1's test value
  EntryFloor floor;
  float below;  // the first value refused
  bool whole;
};

constexpr const ToleranceSettings& kTest = kToleranceTestValues;

constexpr ToleranceField kFields[] = {
    {7, "Resistor Tolerance R1, R2   in %", Target::kR, kTest.r_percent, EntryFloor::kZeroOrMore,
     100, false},
    {8, "Capacitor Tolerance C1, C2  in %", Target::kC, kTest.c_percent, EntryFloor::kZeroOrMore,
     100, false},
    {9, "VCO Gain Tolerance (KV)     in %", Target::kKV, kTest.kv_percent, EntryFloor::kZeroOrMore,
     100, false},
    {10, "Detector Tolerance (KD)     in %", Target::kKD, kTest.kd_percent, EntryFloor::kZeroOrMore,
     100, false},
    {11, "Number of Trials  (1 to 1000000)", Target::kTrials, kTest.trials, EntryFloor::kAboveZero,
     kMaxTrials + 1, true},
    {12, "Random Seed    (0 to 9999999)", Target::kSeed, kTest.seed, EntryFloor::kZeroOrMore,
     kSeedLimit + 1, true},
    {13, "Spread  1 Uniform, 2 Gaussian", Target::kSpread, SpreadCode(kTest.spread),
     EntryFloor::kAboveZero, kGaussianCode + 1, true},
};

constexpr int kEntryColumn = 58;

void StoreField(ToleranceSettings& settings, Target target, float value) {
  switch (target) {
    case Target::kR:
      settings.r_percent = value;
      break;
    case Target::kC:
      settings.c_percent = value;
      break;
    case Target::kKV:
      settings.kv_percent = value;
      break;
    case Target::kKD:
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

ToleranceSettings ToleranceEntry(App& app) {
  Console& con = app.con;
  con.SetTextMode();
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 11, 40, 12, 66, 0, 15, 11);
  WriteItems(con, {
                      {4, 30, 14, 0, " TOLERANCE ANALYSIS "},
                      {18, 10, 14, 0, " ESC "},
                      {18, 15, 10, 0, "Results "},
                      {18, 32, 14, 0, " F1 "},
                      {18, 36, 9, 0, "for Test Value "},
                      {18, 56, 14, 0, " H"},
                      {18, 58, 10, 0, "ELP Screen "},
                  });
  ToleranceSettings settings;
  for (const ToleranceField& f : kFields) {
    con.WriteLineAt(f.row, 12, 0, 11, f.prompt);
    con.SetColour(15, 3);
    const EntryRequest request{.row = f.row,
                               .column = kEntryColumn,
                               .background = 3,
                               .field = kToleranceHelp,
                               .mode = 2,
                               .esc_target = kEscToResults,
                               .floor = f.floor,
                               .below = f.below,
                               .whole = f.whole,
                               .sample = f.sample};
    StoreField(settings, f.target, NumericEntry(app, request));
  }
  return settings;
}

}  // namespace lokr
