#include "results/cp_results_page.h"

#include <cctype>
#include <string_view>

#include "screens/cp_figure_text.h"
#include "screens/screen_kit.h"

namespace lokr {

namespace {

constexpr int kPageColour = 11, kLabelColour = 0, kValueColour = 15;
constexpr int kLeftLabel = 4, kLeftValue = 14, kRightLabel = 41, kRightValue = 53;
constexpr int kFirstRow = 2;

struct PartLabel {
  const char* label;
  double chargepump::Components::*value;
  int first_order;
};

constexpr PartLabel kParts[] = {
    {"C1", &chargepump::Components::C1, 2}, {"C2", &chargepump::Components::C2, 2},
    {"R2", &chargepump::Components::R2, 2}, {"C3", &chargepump::Components::C3, 3},
    {"R3", &chargepump::Components::R3, 3}, {"C4", &chargepump::Components::C4, 4},
    {"R4", &chargepump::Components::R4, 4},
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Lines in one column, a row each from the first row.
class Column {
 public:
  Column(std::vector<CpResultsLine>& lines, int label_column, int value_column)
      : lines_(lines), label_(label_column), value_(value_column) {}
  void Add(std::string label, std::string value) {
    lines_.push_back({row_++, label_, value_, std::move(label), std::move(value)});
  }

 private:
  std::vector<CpResultsLine>& lines_;
  int label_, value_;
  int row_ = kFirstRow;
};

void WriteWarnings(Console& con, const std::vector<chargepump::Warning>& warnings) {
  if (warnings.empty()) return;
  DrawBox(con, 20, 25, 4, 42, 0, 15, 0);
  con.WriteLineAt(17, 15, 12, 0, " ***** Warning ***** ");
  int row = 18;
  for (const chargepump::Warning& w : warnings) {
    // Broken at blanks into lines of the box's width.
    std::string line;
    std::string_view rest = w.text;
    while (!rest.empty() && row <= 22) {
      size_t cut = rest.size() <= 42 ? rest.size() : rest.rfind(' ', 42);
      if (cut == std::string_view::npos || cut == 0) cut = std::min<size_t>(42, rest.size());
      con.WriteLineAt(row++, 4, 14, 0, rest.substr(0, cut));
      rest.remove_prefix(cut);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
  }
}

}  // namespace

std::vector<CpResultsLine> CpResultsLines(const CpLoopResult& loop) {
  const ChargePumpDesign& d = loop.design;
  const chargepump::Analysis& a = loop.analysis;
  const int order = loop.filter.kind.order;
  std::vector<CpResultsLine> lines;

  Column left(lines, kLeftLabel, kLeftValue);
  left.Add("Icp", CpEngineeringText(d.icp_a, "A"));
  left.Add("Kvco", CpEngineeringText(d.kvco_hz_per_v, "Hz/V"));
  left.Add("N", CpPlainText(d.n));
  if (!d.fpfd_hz) {
    left.Add("Fref", CpEngineeringText(d.fref_hz, "Hz"));
    left.Add("R", CpPlainText(d.r));
  }
  left.Add("fpfd", CpEngineeringText(loop.parts.fpfd, "Hz"));
  left.Add("fout", CpEngineeringText(chargepump::OutputFrequencyHz(loop.parts), "Hz"));
  if (d.leakage_a) left.Add("Ileak", CpEngineeringText(*d.leakage_a, "A"));
  left.Add("T1", CpEngineeringText(a.T.T1, "s"));
  left.Add("T2", CpEngineeringText(a.T.T2, "s"));
  if (order >= 3) left.Add("T3", CpEngineeringText(a.T.T3, "s"));
  if (order >= 4) left.Add("T4", CpEngineeringText(a.T.T4, "s"));

  Column right(lines, kRightLabel, kRightValue);
  for (const PartLabel& p : kParts)
    if (p.first_order <= order)
      right.Add(p.label,
                CpEngineeringText(loop.filter.parts.*p.value, p.label[0] == 'C' ? "F" : "Ohm"));
  right.Add("fc", CpEngineeringText(a.fc_hz, "Hz"));
  right.Add("PM", CpPlainText(a.pm_deg, "deg") + (a.stable ? "" : " (unstable)"));
  right.Add("Gain Margin", a.gain_margin_db ? CpPlainText(*a.gain_margin_db, "dB") + " at " +
                                                  CpEngineeringText(*a.phase_crossover_hz, "Hz")
                                            : "none");
  right.Add("Peaking",
            CpPlainText(a.peaking_db, "dB") + " at " + CpEngineeringText(a.peak_hz, "Hz"));
  right.Add("-3 dB BW", CpEngineeringText(a.bandwidth_3db_hz, "Hz"));
  right.Add("|Z(fpfd)|", CpEngineeringText(a.z_at_fpfd_ohm, "Ohm"));

  if (a.spurs)
    lines.push_back({16, kLeftLabel, kLeftLabel + 15, "Leakage Spurs",
                     CpPlainText(a.spurs->dbc[0], "dBc") + ", " +
                         CpPlainText(a.spurs->dbc[1], "dBc") + ", " +
                         CpPlainText(a.spurs->dbc[2], "dBc") + " at 1, 2, 3 fpfd"});
  return lines;
}

void DrawCpResultsPage(App& app, const CpLoopResult& loop) {
  Console& con = app.con;
  con.SetTextMode();
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 8, 40, 12, 74, 0, 15, kPageColour);
  const std::string heading =
      " CHARGE-PUMP LOOP, " + Upper(chargepump::FilterKindName(loop.filter.kind)) + " ";
  con.WriteAt(1, 41 - static_cast<int>(heading.size()) / 2, 14, 0, heading);
  for (const CpResultsLine& l : CpResultsLines(loop)) {
    const int bg = l.row > 15 ? 1 : kPageColour;
    con.WriteAt(l.row, l.label_column, l.row > 15 ? 14 : kLabelColour, bg, l.label);
    con.WriteAt(l.row, l.value_column, kValueColour, bg, l.value);
  }
  WriteWarnings(con, loop.warnings);
  WriteItems(con, {{15, 32, 14, 0, " H"}, {15, 34, 10, 0, " FOR MORE HELP "}});
}

}  // namespace lokr
