#include "screens/cp_help_pages.h"

#include <span>

#include "screens/screen_kit.h"

namespace lokr {

namespace {

struct CpHelp {
  std::string_view topic;
  std::span<const std::string_view> lines;  // at most seven, from row 15
};

constexpr std::string_view kIcp[] = {
    "The charge pump's output current in Amps.",
    "The detector's gain is Icp / (2 PI) A/rad.",
    "Typical parts give 100 uA to 10 mA.",
    "Test value: 5E-3 (5 mA).",
};
constexpr std::string_view kKvco[] = {
    "The VCO's tuning sensitivity in HZ/Volt.",
    "Use the slope at the tuning voltage the",
    "loop settles to; the program multiplies",
    "it by 2 PI.  Test value: 105E6.",
};
constexpr std::string_view kN[] = {
    "The feedback divider's ratio: the output",
    "runs at N times the comparison frequency.",
    "A fractional-N divider may have any ratio.",
    "Test value: 5800.",
};
constexpr std::string_view kFref[] = {
    "The reference oscillator's frequency in HZ.",
    "It is divided by R to the comparison",
    "frequency fpfd = Fref / R, at which the",
    "detector compares the phases.",
    "Test value: 10E6.",
};
constexpr std::string_view kR[] = {
    "The reference divider's ratio R.",
    "Type 1 where the reference runs at the",
    "comparison frequency itself.",
    "Test value: 10 (fpfd = 1 MHz).",
};
constexpr std::string_view kFpfd[] = {
    "The comparison frequency in HZ, at which the",
    "detector compares the phases: this design",
    "gives it alone, without a reference divider.",
};
constexpr std::string_view kFilter[] = {
    "Passive filters of order 2, 3 and 4 load the",
    "pump with C1 beside R2 + C2; each order adds",
    "an RC pole (R3 C3, then R4 C4) before the VCO.",
    "Active filters (order 2 and 3) put the network",
    "round an op-amp; order 3 adds R3 C3 after it.",
    "F1 or <CR> takes the test filter: 3 passive.",
};
constexpr std::string_view kFc[] = {
    "The crossover wanted, where the open loop's",
    "gain is 1, in HZ.  Keep it below fpfd / 10:",
    "above it the sampled detector no longer acts",
    "as the continuous model says.",
    "Test value: 60.6E3.",
};
constexpr std::string_view kPm[] = {
    "The phase margin wanted at fc, in Degrees,",
    "above 0 and below 90.  45 to 60 Degrees",
    "keep the peaking and the ringing low.",
    "Test value: 54.5.",
};
constexpr std::string_view kGamma[] = {
    "Gamma places the zero T2 against the poles:",
    "1 puts the phase margin's peak at fc.",
    "Slightly above 1 lowers the peaking.",
    "Test value: 1.136.",
};
constexpr std::string_view kT31[] = {
    "T31 = T3 / T1, the ratio of the first added",
    "pole to T1, at least 0 and below 1.",
    "Larger values filter the spurs more at the",
    "cost of phase margin.  Test value: 0.6.",
};
constexpr std::string_view kT43[] = {
    "T43 = T4 / T3, the ratio of the second added",
    "pole to the first, at least 0 and below 1.",
    "Test value: 0.4.",
};
constexpr std::string_view kLeakage[] = {
    "The pump's leakage current in Amps: the",
    "reference spurs at 1, 2 and 3 fpfd follow",
    "from it.  Type 0 for none (the test value).",
};
constexpr std::string_view kCapacitor[] = {
    "A capacitor of the filter in Farads,",
    "for example 1E-9 for 1 nF.",
    "The values are analysed as typed.",
};
constexpr std::string_view kResistor[] = {
    "A resistor of the filter in Ohms,",
    "for example 4.7E3 for 4.7 kOhm.",
    "The values are analysed as typed.",
};
constexpr std::string_view kSource[] = {
    "N: design the filter from the loop's parts",
    "   and the crossover and phase margin wanted.",
    "M: type the components of an existing filter.",
    "S: load a charge-pump design file (.LKP).",
};
constexpr std::string_view kComponents[] = {
    "The components the design computed.",
    "E offers the E-series candidates around them,",
    "S types standard values in their place;",
    "<CR> takes them and shows the results.",
};
constexpr std::string_view kCandidates[] = {
    "1 to 6 choose the series (E6 .. E192): each R",
    "and C goes to its two neighbours in it, every",
    "combination analysed, best fc and PM against",
    "the targets first.  Arrows and PgUp/PgDn",
    "choose; <CR> takes the values and shows the",
    "results; ESC keeps the calculated values.",
};
constexpr std::string_view kResults[] = {
    "The loop's figures: fc where the gain is 1,", "the phase margin there, the gain margin where",
    "the phase reaches -180 Degrees, the closed",  "loop's peaking and -3 dB bandwidth, |Z| of",
    "the filter at fpfd and the leakage spurs.",   "F6 spreads the parts over their tolerances.",
    "F7 plots the phase noise, F8 the lock time.",
};
constexpr std::string_view kTolR[] = {
    "The tolerance of every resistor of the",
    "filter in percent, 0 to below 100: each",
    "trial draws each R within it.",
    "Test value: 1.",
};
constexpr std::string_view kTolC[] = {
    "The tolerance of every capacitor of the",
    "filter in percent, 0 to below 100.",
    "Test value: 5.",
};
constexpr std::string_view kTolKvco[] = {
    "The tolerance of the VCO's gain Kvco in",
    "percent, 0 to below 100.",
    "Test value: 20.",
};
constexpr std::string_view kTolIcp[] = {
    "The tolerance of the charge pump's current",
    "Icp in percent, 0 to below 100: the",
    "detector's gain Icp / (2 PI) spreads with it.",
    "Test value: 0.",
};
constexpr std::string_view kTrials[] = {
    "The number of random trials, 1 to 1000000.",
    "Every trial analyses the loop again with",
    "each part drawn within its tolerance.",
    "Test value: 10000.",
};
constexpr std::string_view kSeed[] = {
    "The seed of the trials' random numbers,",
    "a whole number from 0 to 9999999: the same",
    "seed gives the same trials.  Test value: 1.",
};
constexpr std::string_view kSpread[] = {
    "How a part spreads over its tolerance:",
    "1 uniformly, 2 gaussian with the tolerance",
    "at 3 sigma (cut there).  Test value: 1.",
};
constexpr std::string_view kFom[] = {
    "The synthesizer's flat floor as a 1 HZ figure",
    "of merit in dBc/Hz: FOM + 10 log(fpfd) +",
    "20 log(N) at the output inside the loop.",
    "NONE turns it off.  Test value: -223.",
};
constexpr std::string_view kFlicker[] = {
    "The synthesizer's flicker noise in dBc/Hz,",
    "given at a 1 GHZ carrier and 10 kHZ offset;",
    "it falls 10 dB a decade of offset.",
    "NONE turns it off.  Test value: -122.",
};
constexpr std::string_view kRefNoise[] = {
    "The reference oscillator's phase noise in",   "dBc/Hz at Fref (at fpfd where the design has",
    "no reference divider), flat; the loop lifts", "it by 20 log(fout/Fref) inside its band.",
    "NONE turns it off.  Test value: -150.",
};
constexpr std::string_view kVcoNoise[] = {
    "The free-running VCO's phase noise in dBc/Hz",
    "at the offset asked next, falling 20 dB a",
    "decade; the loop suppresses it below fc.",
    "NONE turns it off.  Test value: -100.",
};
constexpr std::string_view kVcoOffset[] = {
    "The offset in HZ at which the VCO's noise",
    "was given, greater than 0.",
    "Test value: 100E3.",
};
constexpr std::string_view kTemperature[] = {
    "The temperature of the filter's resistors in",
    "Kelvin: their thermal noise 4kTR drives the",
    "VCO's tuning input.  NONE or 0 turns it off.",
    "Test value: 300.",
};
constexpr std::string_view kEn[] = {
    "The op-amp's input voltage noise of the",
    "active filter in V/rtHz, 0 or more.",
    "NONE turns it off.  Test value: 10E-9.",
};
constexpr std::string_view kIn[] = {
    "The op-amp's input current noise of the",
    "active filter in A/rtHz, 0 or more.",
    "NONE turns it off.  Test value: 1E-12.",
};
constexpr std::string_view kMash[] = {
    "The order of the fractional divider's MASH,",
    "0 to 4: its quantisation noise rises with",
    "offset.  0 or NONE: an integer divider.",
    "Test value: 0.",
};
constexpr std::string_view kJump[] = {
    "The output's jump at t = 0 in HZ, from N fpfd:",
    "a whole number of fpfd changes N, any other",
    "moves the reference.  Below 0 steps down,",
    "0 runs the loop in lock.  Test value: 10E6.",
};
constexpr std::string_view kLockBand[] = {
    "The band around the target in HZ: the loop",
    "is locked once each comparison period's mean",
    "frequency stays within it to the end.",
    "Test value: 1E3.",
};
constexpr std::string_view kDuration[] = {
    "The seconds simulated, at most 10 and 2E8",
    "detector cycles.  Test value: 40 / fc.",
};

constexpr CpHelp kPages[] = {
    {"icp", kIcp},
    {"kvco", kKvco},
    {"n", kN},
    {"fref", kFref},
    {"fpfd", kFpfd},
    {"r", kR},
    {"filter", kFilter},
    {"fc", kFc},
    {"pm", kPm},
    {"gamma", kGamma},
    {"t31", kT31},
    {"t43", kT43},
    {"leakage", kLeakage},
    {"c", kCapacitor},
    {"r_part", kResistor},
    {"source", kSource},
    {"components", kComponents},
    {"candidates", kCandidates},
    {"results", kResults},
    {"tol_r", kTolR},
    {"tol_c", kTolC},
    {"tol_kvco", kTolKvco},
    {"tol_icp", kTolIcp},
    {"trials", kTrials},
    {"seed", kSeed},
    {"spread", kSpread},
    {"fom", kFom},
    {"flicker", kFlicker},
    {"ref_noise", kRefNoise},
    {"vco_noise", kVcoNoise},
    {"vco_offset", kVcoOffset},
    {"temperature", kTemperature},
    {"en", kEn},
    {"in", kIn},
    {"mash", kMash},
    {"jump", kJump},
    {"lock_band", kLockBand},
    {"duration", kDuration},
};

}  // namespace

void CpHelpPage(App& app, std::string_view topic) {
  Console& con = app.con;
  con.SaveScreen();
  for (const CpHelp& page : kPages) {
    if (page.topic != topic) continue;
    DrawBox(con, 18, 40, 8, 50, 0, 15, 10);
    int row = 15;
    for (std::string_view line : page.lines) con.WriteLineAt(row++, 16, 14, 10, line);
    con.WriteLineAt(23, 31, 11, 0, " <CR> TO EXIT HELP ");
  }
  con.SetColour(1, 1);
  con.MoveCursor(23, 70);
  con.ReadLine();
  con.RestoreScreen();
}

}  // namespace lokr
