#include "screens/standard_candidates.h"

#include <optional>
#include <string>

#include "core/failure.h"
#include "platform/key_code.h"
#include "screens/help_pages.h"
#include "screens/numeric_entry.h"
#include "screens/screen_kit.h"
#include "standard/e_series.h"
#include "standard/standard_values.h"
#include "text/figure_units.h"
#include "text/number_format.h"

namespace lokr {

namespace {

constexpr int kSeriesRow = 4;
constexpr int kExactRow = 6;
constexpr int kHeaderRow = 8;
constexpr int kMessageRow = 18;
constexpr int kLegendRow = 22;
constexpr int kRankColumn = 6;
constexpr int kR1Column = 11;
constexpr int kC1Column = 24;
constexpr int kC2Column = 36;
constexpr int kRowStart = 5, kRowWidth = 71;  // a highlighted row, inside the box

// Plain rows in (0, 11) with values in (15, 11); the highlighted one in (14, 1).
struct RowColours {
  int label, value, background;
};
constexpr RowColours kPlain{0, 15, 11};
constexpr RowColours kHighlight{14, 15, 1};

struct ScreenState {
  const ESeries* series = nullptr;
  bool snap_r2 = false;
  std::optional<StandardChoice> choice;
  int failure = 0;  // of the design's own analysis
  int highlight = 0;
};

std::string Part(const UnitScale& scale, float value) {
  const Shown shown = ShowIn(scale, value);
  return UsingFormat(shown.picture, shown.value);
}

void WriteFigures(Console& con, int row, const RowColours& c, const UnityGainPoint& p) {
  con.WriteAt(row, kCandidateFoColumn, c.value, c.background,
              FigureText(units::kFrequency, p.fo_hz));
  con.WriteAt(row, kCandidatePmColumn, c.value, c.background, UsingFormat("###.### Deg", p.pm_deg));
}

void WriteCandidate(Console& con, int row, int rank, const StandardCandidate& candidate,
                    bool highlighted) {
  const RowColours& c = highlighted ? kHighlight : kPlain;
  con.WriteAt(row, kRowStart, c.label, c.background, std::string(kRowWidth, ' '));
  con.WriteAt(row, kRankColumn, c.label, c.background, std::to_string(rank));
  con.WriteAt(row, kR1Column, c.value, c.background, Part(units::part::kResistance, candidate.R1));
  con.WriteAt(row, kC1Column, c.value, c.background, Part(units::part::kCapacitance, candidate.C1));
  con.WriteAt(row, kC2Column, c.value, c.background, Part(units::part::kCapacitance, candidate.C2));
  if (candidate.failure == 0) {
    WriteFigures(con, row, c, candidate.unity);
  } else {
    con.WriteAt(row, kCandidateFoColumn, 12, c.background,
                "Analysis failed: Error #" + std::to_string(candidate.failure));
  }
}

void DrawFrame(Console& con, const ScreenState& st) {
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 12, 40, 18, 72, 0, 15, 11);
  WriteItems(con, {{2, 32, 14, 0, " STANDARD VALUES "}});
  con.WriteAt(kSeriesRow, 6, 0, 11, "Series");
  int column = 14;
  int key = 1;
  for (const ESeries& s : AllESeries()) {
    const bool chosen = st.series == &s;
    con.WriteAt(kSeriesRow, column, 14, chosen ? 1 : 11, std::to_string(key));
    con.WriteAt(kSeriesRow, column + 1, chosen ? 15 : 0, chosen ? 1 : 11,
                " " + std::string(s.name));
    column += static_cast<int>(s.name.size()) + 4;
    ++key;
  }
  con.WriteAt(kSeriesRow, 57, 14, 11, "N");
  con.WriteAt(kSeriesRow, 58, 0, 11, std::string(" R2 in Series ") + (st.snap_r2 ? "Yes" : "No "));
  WriteItems(con, {
                      {kLegendRow, 6, 14, 0, " \x18\x19 "},
                      {kLegendRow, 10, 10, 0, "Choose "},
                      {kLegendRow, 19, 14, 0, " CR "},
                      {kLegendRow, 23, 10, 0, "Use Values "},
                      {kLegendRow, 36, 14, 0, " ESC "},
                      {kLegendRow, 41, 10, 0, "Calculated Values "},
                      {kLegendRow, 61, 14, 0, " H"},
                      {kLegendRow, 63, 10, 0, "ELP Screen "},
                  });
}

void DrawChoice(Console& con, const ScreenState& st) {
  if (st.failure) {
    con.WriteAt(kMessageRow, 6, 12, 11,
                "The design's own analysis failed: Error #" + std::to_string(st.failure));
    return;
  }
  if (!st.choice) {
    con.WriteAt(kMessageRow, 6, 0, 11, "Press 1 to 6 for the series of the candidates");
    return;
  }
  const StandardChoice& ch = *st.choice;
  con.WriteAt(kExactRow, kRowStart, 0, 11, "Exact");
  con.WriteAt(kExactRow, kR1Column, 15, 11, Part(units::part::kResistance, ch.R1));
  con.WriteAt(kExactRow, kC1Column, 15, 11, Part(units::part::kCapacitance, ch.C1));
  con.WriteAt(kExactRow, kC2Column, 15, 11, Part(units::part::kCapacitance, ch.C2));
  WriteFigures(con, kExactRow, kPlain, ch.design);
  WriteItems(con, {
                      {kHeaderRow, 14, 0, 11, "R1"},
                      {kHeaderRow, 27, 0, 11, "C1"},
                      {kHeaderRow, 39, 0, 11, "C2"},
                      {kHeaderRow, 53, 0, 11, "FO"},
                      {kHeaderRow, 66, 0, 11, "PM"},
                  });
  con.WriteAt(kExactRow - 1, kR1Column, 0, 11, "R2 = " + Part(units::part::kResistance, ch.R2));
  int row = kFirstCandidateRow;
  for (std::size_t i = 0; i < ch.candidates.size(); ++i, ++row)
    WriteCandidate(con, row, static_cast<int>(i) + 1, ch.candidates[i],
                   static_cast<int>(i) == st.highlight);
}

void Redraw(Console& con, const ScreenState& st) {
  DrawFrame(con, st);
  DrawChoice(con, st);
  con.SetColour(1, 1);
  con.MoveCursor(24, 40);
}

void Choose(const DesignState& ds, ScreenState& st) {
  st.choice.reset();
  st.failure = 0;
  st.highlight = 0;
  try {
    st.choice = ChooseStandardValues(ds, *st.series, st.snap_r2);
  } catch (const Failure& f) {
    st.failure = f.number();
  }
}

}  // namespace

bool StandardCandidatesScreen(App& app) {
  Console& con = app.con;
  ScreenState st;
  Redraw(con, st);
  for (;;) {
    const std::string k = UpperKey(con.PollKey());
    if (k.empty()) continue;
    const int code = KeyCode(k);
    const auto series = AllESeries();
    if (k.size() == 1 && k[0] >= '1' && k[0] < '1' + static_cast<int>(series.size())) {
      st.series = &series[static_cast<std::size_t>(k[0] - '1')];
      Choose(app.ds, st);
      Redraw(con, st);
    } else if (k == "N") {
      st.snap_r2 = !st.snap_r2;
      if (st.series) Choose(app.ds, st);
      Redraw(con, st);
    } else if ((code == key::kUp || code == key::kDown) && st.choice) {
      const int last = static_cast<int>(st.choice->candidates.size()) - 1;
      const int moved = st.highlight + (code == key::kUp ? -1 : 1);
      if (moved < 0 || moved > last) continue;
      WriteCandidate(con, kFirstCandidateRow + st.highlight, st.highlight + 1,
                     st.choice->candidates[st.highlight], false);
      st.highlight = moved;
      WriteCandidate(con, kFirstCandidateRow + moved, moved + 1, st.choice->candidates[moved],
                     true);
      con.SetColour(1, 1);
      con.MoveCursor(24, 40);
    } else if (code == key::kEnter) {
      // A candidate whose analysis failed is not taken: its plot would fail the same way.
      if (!st.choice || st.choice->candidates.empty() ||
          st.choice->candidates[st.highlight].failure) {
        con.Beep();
        continue;
      }
      ApplyStandardValues(app.ds, st.choice->candidates[st.highlight]);
      return true;
    } else if (code == key::kEsc) {
      return false;
    } else if (k == "H") {
      HelpDispatcher(app, kCandidatesHelp);
    }
  }
}

}  // namespace lokr
