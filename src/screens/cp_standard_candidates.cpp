#include "screens/cp_standard_candidates.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "core/failure.h"
#include "platform/key_code.h"
#include "screens/cp_help_pages.h"
#include "screens/cp_loop.h"
#include "screens/cp_refusal.h"
#include "screens/cp_standard_choice.h"
#include "screens/screen_kit.h"
#include "text/engineering_text.h"

namespace lokr {

namespace {

constexpr int kSeriesRow = 4;
constexpr int kRankedRow = 5;
constexpr int kHeaderRow = 7;
constexpr int kExactRow = 8;
constexpr int kMessageRow = 20;
constexpr int kLegendRow = 22;
constexpr int kRowStart = 2, kRowWidth = 77;  // a highlighted row, inside the box

struct RowColours {
  int label, value, background;
};
constexpr RowColours kPlain{0, 15, 11};
constexpr RowColours kHighlight{14, 15, 1};

struct ScreenState {
  const ESeries* series = nullptr;
  std::optional<CpStandardCandidates> choice;
  int failure = 0;  // of the design's own evaluation
  int highlight = 0;
};

std::string RightAligned(const std::string& text, int width) {
  return text.size() >= static_cast<std::size_t>(width)
             ? text
             : std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// `lokr cp standard`'s figures: six significant digits.
std::string FigureText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The calculated values with four digits, to fit the candidates' columns.
constexpr EngineeringStyle kExactStyle{4, -15, 12, "u", "", false};

int PartColumn(std::size_t k) { return kCpFirstPartColumn + kCpPartStep * static_cast<int>(k); }

void WriteParts(Console& con, int row, const RowColours& c, const std::vector<double>& values,
                std::size_t count, const EngineeringStyle& style = kPartMarking) {
  for (std::size_t k = 0; k < count && k < values.size(); ++k)
    con.WriteAt(row, PartColumn(k), c.value, c.background,
                RightAligned(EngineeringText(values[k], style), kCpPartWidth));
}

void WriteFigures(Console& con, int row, const RowColours& c, double fc_hz, double pm_deg) {
  con.WriteAt(row, kCpFcColumn, c.value, c.background, RightAligned(FigureText(fc_hz), kCpFcWidth));
  con.WriteAt(row, kCpPmColumn, c.value, c.background,
              RightAligned(FigureText(pm_deg), kCpPmWidth));
}

void WriteCandidate(Console& con, const CpStandardCandidates& ch, int index, bool highlighted) {
  const RowColours& c = highlighted ? kHighlight : kPlain;
  const int row = kCpFirstCandidateRow + index % kCpCandidatesPerPage;
  const SeriesCandidate& candidate = ch.candidates[static_cast<std::size_t>(index)];
  con.WriteAt(row, kRowStart, c.label, c.background, std::string(kRowWidth, ' '));
  con.WriteAt(row, kCpRankColumn, c.label, c.background,
              RightAligned(std::to_string(index + 1), kCpRankWidth));
  WriteParts(con, row, c, candidate.values, ch.filter.size());
  if (candidate.failure == 0) {
    WriteFigures(con, row, c, candidate.figures[0], candidate.figures[1]);
  } else {
    con.WriteAt(row, kCpFcColumn, 12, c.background, "Error #" + std::to_string(candidate.failure));
  }
}

void DrawFrame(Console& con, const ScreenState& st) {
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 12, 40, 18, 74, 0, 15, 11);
  WriteItems(con, {{2, 32, 14, 0, " STANDARD VALUES "}});
  con.WriteAt(kSeriesRow, 4, 0, 11, "Series");
  int column = 12;
  int key = 1;
  for (const ESeries& s : AllESeries()) {
    const bool chosen = st.series == &s;
    con.WriteAt(kSeriesRow, column, 14, chosen ? 1 : 11, std::to_string(key));
    con.WriteAt(kSeriesRow, column + 1, chosen ? 15 : 0, chosen ? 1 : 11,
                " " + std::string(s.name));
    column += static_cast<int>(s.name.size()) + 4;
    ++key;
  }
  WriteItems(con, {
                      {kLegendRow, 4, 14, 0, " \x18\x19 "},
                      {kLegendRow, 8, 10, 0, "Choose "},
                      {kLegendRow, 16, 14, 0, " CR "},
                      {kLegendRow, 20, 10, 0, "Use Values "},
                      {kLegendRow, 32, 14, 0, " ESC "},
                      {kLegendRow, 37, 10, 0, "Calculated Values "},
                      {kLegendRow, 56, 14, 0, " H"},
                      {kLegendRow, 58, 10, 0, "ELP Screen "},
                  });
}

void DrawPage(Console& con, const ScreenState& st) {
  const CpStandardCandidates& ch = *st.choice;
  const int first = st.highlight / kCpCandidatesPerPage * kCpCandidatesPerPage;
  const int count = static_cast<int>(ch.candidates.size());
  for (int row = 0; row < kCpCandidatesPerPage; ++row)
    con.WriteAt(kCpFirstCandidateRow + row, kRowStart, 0, 11, std::string(kRowWidth, ' '));
  for (int i = first; i < count && i < first + kCpCandidatesPerPage; ++i)
    WriteCandidate(con, ch, i, i == st.highlight);
  const int last = std::min(count, first + kCpCandidatesPerPage);
  con.WriteAt(kMessageRow, kRowStart, 0, 11, std::string(kRowWidth, ' '));
  con.WriteAt(kMessageRow, 4, 0, 11,
              "Candidates " + std::to_string(first + 1) + " to " + std::to_string(last) + " of " +
                  std::to_string(count) + "   PgUp/PgDn: another page");
}

void DrawChoice(Console& con, const ScreenState& st, const CpLoopResult& loop) {
  if (st.failure) {
    con.WriteAt(kMessageRow, 4, 12, 11,
                "The design's own analysis failed: Error #" + std::to_string(st.failure));
    return;
  }
  if (!st.choice) {
    con.WriteAt(kMessageRow, 4, 0, 11, "Press 1 to 6 for the series of the candidates");
    return;
  }
  const CpStandardCandidates& ch = *st.choice;
  con.WriteAt(kRankedRow, 4, 0, 11,
              std::string("Ranked against ") +
                  (ch.targets_given ? "the targets" : "the loop's own figures") + ": fc " +
                  FigureText(ch.target_fc_hz) + " Hz, PM " + FigureText(ch.target_pm_deg) + " deg");
  con.WriteAt(kHeaderRow, kCpRankColumn, 0, 11, RightAligned("#", kCpRankWidth));
  std::vector<double> exact;
  for (std::size_t k = 0; k < ch.filter.size(); ++k) {
    con.WriteAt(kHeaderRow, PartColumn(k), 0, 11,
                RightAligned(std::string(ch.filter[k].name), kCpPartWidth));
    exact.push_back(ch.filter[k].value);
  }
  con.WriteAt(kHeaderRow, kCpFcColumn, 0, 11, RightAligned("fc (Hz)", kCpFcWidth));
  con.WriteAt(kHeaderRow, kCpPmColumn, 0, 11, RightAligned("PM (deg)", kCpPmWidth));
  con.WriteAt(kExactRow, kRowStart, 0, 11, "Exact");
  WriteParts(con, kExactRow, kPlain, exact, exact.size(), kExactStyle);
  WriteFigures(con, kExactRow, kPlain, loop.analysis.fc_hz, loop.analysis.pm_deg);
  DrawPage(con, st);
}

void Redraw(Console& con, const ScreenState& st, const CpLoopResult& loop) {
  DrawFrame(con, st);
  DrawChoice(con, st, loop);
  con.SetColour(1, 1);
  con.MoveCursor(24, 40);
}

void Choose(const CpLoopResult& loop, ScreenState& st) {
  st.choice.reset();
  st.failure = 0;
  st.highlight = 0;
  try {
    st.choice = ChooseCpCandidates(loop, *st.series);
  } catch (const Failure& f) {
    st.failure = f.number();
  }
}

// The highlight moved to `moved`: the two rows drawn again, or the page it is on.
void MoveHighlight(Console& con, ScreenState& st, int moved) {
  const int page = st.highlight / kCpCandidatesPerPage;
  const int before = st.highlight;
  st.highlight = moved;
  if (moved / kCpCandidatesPerPage != page) {
    DrawPage(con, st);
  } else {
    WriteCandidate(con, *st.choice, before, false);
    WriteCandidate(con, *st.choice, moved, true);
  }
  con.SetColour(1, 1);
  con.MoveCursor(24, 40);
}

}  // namespace

bool CpStandardCandidatesScreen(App& app) {
  const std::optional<CpLoopResult> loop = CpLoopOfApp(app);
  if (!loop) return false;
  Console& con = app.con;
  ScreenState st;
  Redraw(con, st, *loop);
  for (;;) {
    const std::string k = UpperKey(con.PollKey());
    if (k.empty()) continue;
    const int code = KeyCode(k);
    const auto series = AllESeries();
    if (k.size() == 1 && k[0] >= '1' && k[0] < '1' + static_cast<int>(series.size())) {
      st.series = &series[static_cast<std::size_t>(k[0] - '1')];
      Choose(*loop, st);
      Redraw(con, st, *loop);
    } else if (st.choice && (code == key::kUp || code == key::kDown || code == key::kPgUp ||
                             code == key::kPgDn)) {
      const int last = static_cast<int>(st.choice->candidates.size()) - 1;
      const int step = code == key::kUp || code == key::kDown ? 1 : kCpCandidatesPerPage;
      const int moved =
          std::clamp(st.highlight + (code == key::kUp || code == key::kPgUp ? -step : step), 0,
                     std::max(last, 0));
      if (moved != st.highlight) MoveHighlight(con, st, moved);
    } else if (code == key::kEnter) {
      // A candidate whose analysis failed is not taken: its results would fail the same way.
      if (!st.choice || st.choice->candidates.empty() ||
          st.choice->candidates[static_cast<std::size_t>(st.highlight)].failure) {
        con.Beep();
        continue;
      }
      const ChargePumpDesign taken = WithCandidate(
          loop->design, st.choice->candidates[static_cast<std::size_t>(st.highlight)]);
      try {
        app.charge_pump = MakeCpLoopResult(taken).design;
      } catch (const ChargePumpInputError& e) {
        ShowCpRefusal(app, e.key(), e.reason());
        Redraw(con, st, *loop);
        continue;
      }
      return true;
    } else if (code == key::kEsc) {
      return false;
    } else if (k == "H") {
      CpHelpPage(app, "candidates");
    }
  }
}

}  // namespace lokr
