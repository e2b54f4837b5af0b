/*
 * Holds the help texts as tables and shows them over the running screen. HelpDispatcher looks up a
 * page by its field number, has DrawFieldPage paint it and waits for a typed line; SummaryHelpPage
 * and NoiseHelpPage pass pairs of pages to RunTwoPages, which turns them by key. Positions are
 * absolute screen rows and columns, so a text and the box it sits in must be changed together.
 * HelpDispatcher and NoiseHelpPage save and restore the screen themselves, whereas SummaryHelpPage
 * leaves that to its caller.
 */
#include "screens/help_pages.h"

#include <span>
#include <string>

#include "platform/key_code.h"
#include "screens/numeric_entry.h"
#include "screens/screen_kit.h"

namespace lokr {

namespace {

// Code page 437: the approximately-equal sign and the letter pi.
#define APPROX "\xF7"
// Being a literal of its own ends the hex escape: written inside a longer string, "\xE3" would
// also swallow any hex digits that follow it.
#define PI_SIGN "\xE3"

// The members stand in the order of DrawBox's arguments, and the tables below fill them by
// position. The fill must match the background of the page's text lines, or the lines show as
// stripes.
struct Box {
  double centre_row, centre_column, height, width, frame_bg, frame_fg, fill;
};

// A help page for one field. The lines are only a view, so the table they point to must outlive
// the page; the tables here are namespace constants and do.
struct FieldPage {
  int field;
  Box box;
  int strip;  // blanks written at (22, 45) in (1, 1) before the box
  std::span<const TextItem> lines;
  int exit_row, exit_column;
  const char* exit_text;
  int cursor_row, cursor_column;
};

// 19 characters wide. Starting it 10 columns left of the box centre puts it in the middle of the
// frame, as with centre 32 and column 22.
constexpr const char* kExitHelp = " <CR> TO EXIT HELP ";

// The items here and below give row, column, text colour, background and text. The limits quoted
// are those of ParameterEntry, which shows warning 3 outside them, so the two must change
// together.
constexpr TextItem kPhaseMargin[] = {
    {15, 12, 14, 10, "  Recommend using 20 to 70 Degree Phase"},
    {16, 12, 14, 10, "    Margins with 45 Degrees Nominal."},
    {17, 12, 14, 10, " Margins of .03 to 89.97 Degrees useable."},
    {19, 12, 14, 10, "  Larger margins imply better stability"},
    {20, 12, 14, 10, " but at the expense of response time and"},
    {21, 12, 14, 10, "     decreased VCO Noise reduction."},
};

// By this rule a reference of 25000 Hz suggests a starting bandwidth of 500 Hz.
constexpr TextItem kBandwidth[] = {
    {15, 12, 14, 10, "Use BW " APPROX " Fref / 50 as a general"},
    {16, 12, 14, 10, "starting point.  Larger ratios"},
    {17, 12, 14, 10, "will improve the reference"},
    {18, 12, 14, 10, "frequency suppression."},
    {19, 12, 14, 10, "The BW is also dependent on the"},
    {20, 12, 14, 10, "Gain Margin or the Noise"},
    {21, 12, 14, 10, "Suppression required."},
};

// Tells the user to leave out the factor 2 PI: for 1 MHz per volt 1000000 is typed, and the
// program's own factor makes it about 6283185.
constexpr TextItem kVcoSensitivity[] = {
    {15, 12, 14, 10, "Determine the mean KV for the VCO in use."},
    {16, 12, 14, 10, "The entered value is multiplied by 2 PI"},
    {17, 12, 14, 10, "in the program to provide the correct units."},
    {19, 12, 14, 10, "Use the variations about the mean during"},
    {20, 12, 14, 10, "the interactive mode with the F3 key to"},
    {21, 12, 14, 10, "observe the effect on the Loop BW."},
};

// A tall page: its box is centred on row 14 with height 16, so the frame runs from row 5, where
// the title sits, to row 23 with the exit text.
constexpr TextItem kDetectorConstant[] = {
    {5, 22, 12, 0, " Various Detector KD's "},
    {7, 12, 11, 10, "This Program is designed around the popular"},
    {8, 12, 11, 10, "P/F Detectors available in the market today."},
    {10, 12, 14, 10, "Let KD = .100 for RS F-F P/F Detector"},
    {11, 12, 14, 10, "Let KD = .120 for MC4344/4044 P/F Detector"},
    {12, 12, 14, 10, "Let KD = .160 for MC12040 P/F Detector"},
    {13, 12, 14, 10, "Let KD = .200 for Quad F-F P/F Detector"},
    {14, 12, 14, 10, "Let KD = .796 for 54/74HC4046 P/F Detector"},
    {16, 12, 14, 10, "Remember..KD must be multiplied by any"},
    {17, 12, 14, 10, "DC Amplification following the Detector!"},
    {18, 12, 14, 10, "This is just a sample of some detectors and"},
    {19, 12, 14, 10, "should not be construed as all inclusive."},
    {21, 12, 0, 10, "See LOKR.DOC File for list of references"},
};

// The trailing blanks bring the lines to one width. The gain is a voltage ratio, not decibels: 20
// dB is entered as 10.
constexpr TextItem kDcGain[] = {
    {17, 14, 14, 10, "Add any required Gain between   "},
    {18, 14, 14, 10, "the Det. & Loop Filter taking   "},
    {19, 14, 14, 10, "care not to saturate the        "},
    {20, 14, 14, 10, "Integrator, or between the Loop "},
    {21, 14, 14, 10, "Filter & VCO. (Voltage Ratio)   "},
};

// With a VCO at 100 MHz and a reference of 25 kHz, N is 4000.
constexpr TextItem kDivisionRatio[] = {
    {17, 12, 14, 10, "Freq Division  N = VCO Fo / Fref."},
    {19, 12, 14, 10, "Increasing the value of N for a"},
    {20, 12, 14, 10, "given Loop BW and Loop Gain will"},
    {21, 12, 14, 10, "decrease the operating Loop BW."},
};

constexpr TextItem kModulationBandwidth[] = {
    {17, 12, 14, 10, "Enter VCO Modulation BW in HZ."},
    {19, 12, 14, 10, "This is also referred to as the"},
    {20, 12, 14, 10, "Maximum Modulation Frequency of"},
    {21, 12, 14, 10, "the VCO in use."},
};

// The gain is a plain ratio here too: the range quoted corresponds to 80 to 120 dB, and the
// suggested 100,000 to 100 dB.
constexpr TextItem kOpAmpGain[] = {
    {17, 12, 14, 10, "Op-Amp OL Gain usually in the"},
    {18, 12, 14, 10, "10,000 to 1,000,000 Range."},
    {20, 12, 14, 10, "Use 100,000 for KO if OP-Amp"},
    {21, 12, 14, 10, "Gain is not known."},
};

constexpr TextItem kOpAmpPole[] = {
    {17, 12, 14, 10, "Generally the OP-Amp 1st Pole"},
    {18, 12, 14, 10, "frequency can run in the 10HZ"},
    {19, 12, 14, 10, "to 2000HZ range.  See device"},
    {20, 12, 14, 10, "spec sheet.  Current typical"},
    {21, 12, 14, 10, "values of BO are 1500HZ."},
};

// The same relation as on the division page, solved for the reference: 100 MHz with N = 4000 gives
// 25 kHz. A single line of text is why this page has the lowest box.
constexpr TextItem kReferenceFrequency[] = {
    {19, 15, 14, 10, "FR = VCO Frequency / N."},
};

// The advice holds because ComponentScreen runs ComponentsFromTimeConstants after a new R2, which
// works the other parts out again for the same time constants.
constexpr TextItem kChoiceOfR2[] = {
    {17, 12, 14, 12, "Try R2 = 1000 ohms"},
    {18, 12, 14, 12, "for initial value"},
    {20, 12, 14, 12, "Alter R2 value to change"},
    {21, 12, 14, 12, "values of C1, C2, and R1"},
};

// The reminder about farads matters because the component screen converts capacitors to picofarads
// for display: 1000 pF there has to be entered as 1E-9 F.
constexpr TextItem kStandardValues[] = {
    {17, 12, 14, 12, "Use Standard Resistor,"},
    {18, 12, 14, 12, "Capacitor Values"},
    {20, 12, 14, 12, "Remember to enter values"},
    {21, 12, 14, 12, "as Farads and Ohms"},
};

// The bytes \x18 and \x19 are the up and down arrows of code page 437. The blanks after them also
// end the second escape.
constexpr TextItem kCandidates[] = {
    {10, 13, 14, 12, "Candidates are the series values next to the"},
    {11, 13, 14, 12, "calculated R1, C1 and C2, best first: their FO"},
    {12, 13, 14, 12, "and Phase Margin lie closest to the design's."},
    {14, 13, 14, 12, "1-6  the series E6, E12, E24, E48, E96, E192"},
    {15, 13, 14, 12, "N    R2 moved to its nearest series value too"},
    {16, 13, 14, 12, "\x18\x19   move the highlight    CR  use those values"},
    {17, 13, 14, 12, "ESC  back to the calculated values"},
    {19, 13, 14, 12, "The Bode plot and results follow as after S."},
};

// Percentages are relative to the part: 5 for R lets a 1000 ohm resistor range from 950 to 1050
// ohms when Spread is 1.
constexpr TextItem kTolerances[] = {
    {10, 13, 14, 10, "Tolerances in percent: R for R1 and R2, C for"},
    {11, 13, 14, 10, "C1 and C2; 0 leaves a part as designed."},
    {12, 13, 14, 10, "Each trial draws every part at random within its"},
    {13, 13, 14, 10, "tolerance (Spread 1 evenly, 2 Gaussian, 3 sigma)"},
    {14, 13, 14, 10, "and works the loop out again."},
    {16, 13, 14, 10, "The same Seed gives the same trials; 10000"},
    {17, 13, 14, 10, "trials take well under a second."},
    {18, 13, 14, 10, "On the page P saves NAME-tolerance.svg and .png."},
    {19, 13, 14, 10, "F1 Test Values: 1, 5, 20, 0 %, 10000, 1, 1"},
};

// Pages are found by their field number, not their position, so the order is free but the numbers
// must agree with those the screens pass. The exit row is the bottom frame, centre row plus half
// the height plus one: 18 + 4 + 1 = 23 for field 1, and 15 + 5 + 1 = 21 for the added pages.
// Changing a height therefore means changing the exit row as well.
const FieldPage kFieldPages[] = {
    {1, {18, 32, 8, 44, 0, 15, 10}, 28, kPhaseMargin, 23, 22, kExitHelp, 23, 70},
    {2, {18, 27, 8, 34, 0, 15, 10}, 28, kBandwidth, 23, 17, kExitHelp, 23, 50},
    {3, {18, 34, 8, 48, 0, 15, 10}, 30, kVcoSensitivity, 23, 24, kExitHelp, 23, 70},
    {4, {14, 34, 16, 48, 0, 15, 10}, 29, kDetectorConstant, 23, 24, kExitHelp, 23, 70},
    {5, {19, 29, 6, 38, 0, 15, 10}, 28, kDcGain, 23, 15, " <CR> TO ENTER DATA ", 23, 70},
    {6, {19, 29, 6, 38, 0, 15, 10}, 28, kDivisionRatio, 23, 19, kExitHelp, 23, 70},
    {7, {19, 28, 6, 36, 0, 15, 10}, 28, kModulationBandwidth, 23, 18, kExitHelp, 23, 50},
    {8, {19, 26, 6, 32, 0, 15, 10}, 28, kOpAmpGain, 23, 16, kExitHelp, 23, 50},
    {9, {19, 28, 6, 36, 0, 15, 10}, 28, kOpAmpPole, 23, 18, kExitHelp, 23, 50},
    // This lower box has its bottom frame on row 22.
    {10, {19, 26, 4, 32, 0, 15, 10}, 28, kReferenceFrequency, 22, 16, kExitHelp, 23, 50},
    {11, {19, 26, 6, 32, 0, 15, 12}, 28, kChoiceOfR2, 23, 16, kExitHelp, 23, 50},
    {12, {19, 26, 6, 32, 0, 15, 12}, 28, kStandardValues, 23, 16, kExitHelp, 23, 50},
    // The added screens' pages sit over the middle of their screens.
    {kCandidatesHelp, {15, 40, 10, 56, 0, 15, 12}, 0, kCandidates, 21, 31, kExitHelp, 23, 70},
    {kToleranceHelp, {15, 40, 10, 56, 0, 15, 10}, 0, kTolerances, 21, 31, kExitHelp, 23, 70},
};

void DrawFieldPage(Console& con, const FieldPage& page) {
  // Wipes part of row 22 from column 45 in blue on blue. It must come before the box: the page of
  // field 3 reaches beyond column 45 on that row, and a later strip would cut into it. Pages with
  // strip 0 leave the row alone.
  if (page.strip > 0) {
    con.SetColour(1, 1);
    con.MoveCursor(22, 45);
    con.WriteLine(std::string(page.strip, ' '));
  }
  const Box& b = page.box;
  DrawBox(con, b.centre_row, b.centre_column, b.height, b.width, b.frame_bg, b.frame_fg, b.fill);
  for (const TextItem& line : page.lines)
    con.WriteLineAt(line.row, line.column, line.fg, line.bg, line.text);
  // Written after the box because it replaces part of the bottom frame.
  con.WriteLineAt(page.exit_row, page.exit_column, 11, 0, page.exit_text);
  con.SetColour(1, 1);
  // Parks the cursor to the right of the exit text, still in blue on blue, for the ReadLine that
  // follows in HelpDispatcher.
  con.MoveCursor(page.cursor_row, page.cursor_column);
}

// The design summary: two pages in one frame.
constexpr TextItem kSummaryPage1[] = {
    {5, 37, 13, 0, " 3RD ORDER PLL "},
    {7, 18, 15, 10, "Loop BW  (T2,T3)"},
    {7, 37, 0, 10, "Bandwidth determined by T2, T3"},
    {8, 18, 14, 10, "Loop BW @ 0 Gain"},
    {8, 37, 0, 10, "Operating BW of Loop @ Unity Gain"},
    {9, 18, 14, 10, "Lockin Range   FL"},
    {9, 37, 0, 10, "Range (Hz) where lock occurs"},
    {10, 37, 0, 10, "without slippage. " APPROX " KL*K*T2/T1"},
    {11, 37, 0, 10, "where KL determined by Detector"},
    {12, 18, 14, 10, "Lockin Time    TL"},
    {12, 37, 0, 10, "Time to lock with delta FL"},
    {13, 37, 0, 10, APPROX " 1/WO  (1 TimeConstant)   WO=2*PI*FN"},
    {14, 18, 14, 10, "Tracking Range FT"},
    {14, 37, 0, 10, "Maximum Sweep Range (Hz)"},
    {15, 18, 15, 10, "(Pullout)"},
    {15, 37, 0, 10, APPROX " KL*1.8*WO*(.5*WO*T2+1)"},
    {16, 18, 14, 10, "PullIn Range   FP"},
    {16, 37, 0, 10, "Range (Hz) of lock with slippage"},
    {17, 37, 0, 10, APPROX " KL*SQR(2*K*KDC*T2/T1)"},
    {18, 37, 0, 10, "where K=KA*KD*KV/N & KDC=KO*K"},
    {19, 37, 0, 10, "Limited < FP by Integrator, VCO"},
    {20, 18, 14, 10, "PullIn Time    TP"},
    {20, 37, 0, 10, "Time to lock from a delta FP"},
    {21, 37, 0, 10, APPROX " SQR(PI*T2)*2*PI*FP/K"},
    {22, 18, 14, 10, "Picture (P key)"},
    {22, 37, 0, 10, "Bode/Step plot to NAME-bode.svg,.png"},
    {23, 19, 11, 0, " <CR> To Exit Help "},
    {23, 59, 14, 0, " PgDn  More "},
};

// The formulas can be checked by hand. For the added noise, N = 100, FO = 1000 and FR = 25000 give
// N*FO/FR = 4, and the root of 17 is about 12.3 dB. The low gain margin passes 20 dB once KO*T1
// exceeds 10.
constexpr TextItem kSummaryPage2[] = {
    {5, 37, 13, 0, " 3RD ORDER PLL "},
    {6, 18, 14, 10, "Noise(N,BW,FR)    "},
    {6, 37, 0, 10, "Added Noise due to N, Loop BW, FRef"},
    {7, 37, 0, 10, "20*LOG(SQR(1+(N*FO/FR)^2) (dB)"},
    {8, 37, 0, 10, "Aids in selecting BW for given FR, N"},
    {9, 18, 14, 10, "Noise Bandwidth"},
    {9, 37, 0, 10, "Single Sided Noise BW of Loop (Hz)"},
    {10, 37, 0, 10, APPROX " WN*(DF+(.25/DF))/PI"},
    {11, 37, 0, 10, "where WN=SQR(K/T1)"},
    {12, 18, 14, 10, "Noise VCO"},
    {12, 37, 0, 10, "E/En = 1 / (1 + G(s)H(s)) (dB)"},
    {13, 37, 0, 10, "VCO Noise attenuation @ .1 of Loop BW"},
    {14, 18, 14, 10, "Phase Margin    "},
    {14, 37, 0, 10, "ARCTAN(WO * T2) - ARCTAN(WO * T3)"},
    {15, 37, 0, 10, "in respect to FO at Unity Gain (Deg)"},
    {16, 18, 14, 10, "Gain Margin  LO"},
    {16, 37, 0, 10, "20*LOG(KO*T1)         > 20dB Desired"},
    {17, 18, 14, 10, "Gain Margin  HI"},
    {17, 37, 0, 10, "OLG @ Phase Margin=0  > 20dB Desired"},
    {18, 18, 14, 10, "Damping Factor"},
    {18, 37, 0, 10, "An Approximation of DF"},
    {19, 37, 0, 10, ".5*WN*SQR(T2^2-T3^2)"},
    {20, 18, 14, 10, "F1 = 1/(KO*2*" PI_SIGN "*T1) "},
    {20, 37, 0, 10, "Loop Filter 1st Pole Frequency (Hz)"},
    {21, 18, 14, 10, "F2 = 1/(2*" PI_SIGN "*T2) "},
    {21, 37, 0, 10, "Loop Filter Zero Frequency (Hz)"},
    {22, 18, 14, 10, "F3 = 1/(2*" PI_SIGN "*T3) "},
    {22, 37, 0, 10, "Loop Filter 2nd Pole Frequency (Hz)"},
    {23, 19, 11, 0, " <CR> To Exit Help "},
    {23, 59, 12, 0, " PgUp "},
};

// The noise entry's help: sources and units, then the file and the model's limits.
constexpr TextItem kNoisePage1[] = {
    {5, 35, 13, 0, " NOISE SOURCES "},
    {6, 15, 14, 10, "VCO        dBc/Hz of the free-running VCO at an offset"},
    {7, 15, 0, 10, "           (HZ); falls 20 dB/decade through that point."},
    {8, 15, 0, 10, "           Suppressed by 1/(1+G) inside the loop BW."},
    {9, 15, 14, 10, "Reference  dBc/Hz at the reference input, flat. Raised"},
    {10, 15, 0, 10, "           by 20*LOG(N) inside the loop BW."},
    {11, 15, 14, 10, "Floor      dBc/Hz of the detector and divider, referred"},
    {12, 15, 0, 10, "           to the detector input; raised as the reference."},
    {13, 15, 14, 10, "en, in     OP Amp input noise in nV/rtHz and pA/rtHz."},
    {14, 15, 14, 10, "Kelvin     Temperature of R1 and R2 (thermal noise)."},
    {15, 15, 0, 10, "The filter's four terms show as one curve, FILTER."},
    {17, 15, 14, 10, "F2 on VCO or Reference names a table file in this"},
    {18, 15, 0, 10, "folder: one offset (HZ) and dBc/Hz a line, between them"},
    {19, 15, 0, 10, "blanks, a tab or a comma; # starts a comment. Offsets"},
    {20, 15, 0, 10, "rise; between rows the level is straight over LOG(f),"},
    {21, 15, 0, 10, "beyond the ends it goes on with the end slope."},
    {23, 19, 11, 0, " <CR> To Exit Help "},
    {23, 59, 14, 0, " PgDn  More "},
};

// For the jitter formula, a phase error of 0.01 radian at N*FR = 100 MHz gives about 16 ps rms.
// With FR = 25 kHz the curves end at 12.5 kHz. The escapes \x1B, \x1A, \x18 and \x19 are the left,
// right, up and down arrows.
constexpr TextItem kNoisePage2[] = {
    {5, 32, 13, 0, " NOISE FILE AND LIMITS "},
    {6, 15, 0, 10, "F5 Save File keeps the sources in NAME.LKN beside"},
    {7, 15, 0, 10, "NAME.LKR, one key = value a line; loading reads it back."},
    {8, 15, 14, 10, "vco_dbc_hz  vco_offset_hz  or  vco_table"},
    {9, 15, 14, 10, "reference_dbc_hz  or  reference_table"},
    {10, 15, 14, 10, "pd_floor_dbc_hz  en_nv_rt_hz  in_pa_rt_hz"},
    {11, 15, 14, 10, "temperature_k  band_from_hz  band_to_hz"},
    {13, 15, 0, 10, "The model is continuous-time: offsets near FR/2 and"},
    {14, 15, 0, 10, "above are not meaningful, so the curves end at FR/2."},
    {16, 15, 0, 10, "On the plot the arrows move the band of the phase"},
    {17, 15, 0, 10, "error and jitter: \x1B \x1A its lower end, \x18 \x19 its upper."},
    {18, 15, 0, 10, "Jitter = phase error / (2*" PI_SIGN "*N*FR), in seconds rms."},
    {19, 15, 0, 10, "P saves the plot as NAME-noise.svg and NAME-noise.png."},
    {20, 15, 0, 10, "Shift-F1 dumps the plot; <CR> shows the results page."},
    {23, 19, 11, 0, " <CR> To Exit Help "},
    {23, 59, 12, 0, " PgUp "},
};

#undef APPROX
#undef PI_SIGN

// Draws the whole box again for each page, so longer lines of the page before leave nothing
// behind. The frame covers rows 5 to 23; titles and key hints are written over its top and bottom
// edges, which is why the lines come second.
void DrawSummaryPage(Console& con, std::span<const TextItem> lines) {
  DrawBox(con, 14, 44, 16, 60, 0, 15, 10);
  for (const TextItem& line : lines)
    con.WriteLineAt(line.row, line.column, line.fg, line.bg, line.text);
}

// Two pages in one frame: PgDn shows the second, PgUp the first, Enter closes.
void RunTwoPages(Console& con, std::span<const TextItem> first, std::span<const TextItem> next) {
  // Remembers which page is up, so PgDn on the second page and PgUp on the first do nothing and
  // cause no needless redraw.
  bool second = false;
  DrawSummaryPage(con, first);
  for (;;) {
    const int k = KeyCode(con.PollKey());
    if (k == key::kEnter) break;
    if (!second && k == key::kPgDn) {
      second = true;
      DrawSummaryPage(con, next);
    } else if (second && k == key::kPgUp) {
      second = false;
      DrawSummaryPage(con, first);
    }
  }
}

}  // namespace

// The screen is saved before drawing and restored after Enter. A field without a page draws
// nothing but still waits for Enter, since the wait does not depend on a match. Callers that need
// a colour other than (15, 3) must set it again afterwards.
void HelpDispatcher(App& app, int field) {
  Console& con = app.con;
  con.SaveScreen();
  for (const FieldPage& page : kFieldPages)
    if (page.field == field) DrawFieldPage(con, page);
  // Only Enter closes the page; whatever was typed (blue on blue) is discarded.
  con.ReadLine();
  con.RestoreScreen();
  con.SetColour(15, 3);
}

// Paints straight over the current screen; without a save by the caller beforehand, what lay under
// the frame is lost.
void SummaryHelpPage(App& app) {
  RunTwoPages(app.con, kSummaryPage1, kSummaryPage2);
  app.con.SetColour(1, 1);
}

// Sets no colour after the restore, unlike the other two help entries, so a caller should choose
// its own before writing.
void NoiseHelpPage(App& app) {
  Console& con = app.con;
  con.SaveScreen();
  RunTwoPages(con, kNoisePage1, kNoisePage2);
  con.RestoreScreen();
}

}  // namespace lokr
