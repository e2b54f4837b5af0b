#include "cli/sweep_table.h"

#include <cmath>
#include <cstdio>

#include "cli/number_text.h"
#include "core/checked_math.h"
#include "engine/frequency_response.h"

namespace lokr::cli {

namespace {

struct Column {
  const char* name;
  float (*value)(const SweepRow&);
};

constexpr Column kColumns[] = {
    {"f_hz", [](const SweepRow& r) { return r.f_hz; }},
    {"open_loop_db", [](const SweepRow& r) { return RatioDb(r.r.GOL); }},
    {"phase_margin_deg", [](const SweepRow& r) { return r.r.PHM; }},
    {"error_db", [](const SweepRow& r) { return RatioDb(r.r.ERR); }},
    {"closed_loop_db", [](const SweepRow& r) { return RatioDb(r.r.CL); }},
    {"filter_db", [](const SweepRow& r) { return RatioDb(r.r.FLT); }},
};

}  // namespace

float RatioDb(float ratio) {
  static const Real ln10 = std::log(Real{10});
  return Store(Real{20} * Log(ratio) / ln10);
}

std::vector<SweepRow> PlotSweepRows(const std::vector<BodePoint>& points) {
  std::vector<SweepRow> rows;
  rows.reserve(points.size());
  for (const BodePoint& p : points) rows.push_back({p.f, p.r});
  return rows;
}

std::vector<SweepRow> GridSweepRows(const DesignState& ds, float from_hz, float to_hz, int points,
                                    int closed_loop_times_n) {
  DesignState copy = ds;
  const SweepModel model(copy);
  std::vector<SweepRow> rows;
  rows.reserve(points);
  const Real ratio = Div(Real{to_hz}, from_hz);
  for (int i = 0; i < points; ++i) {
    const Real step = points == 1 ? 0 : Real(i) / (points - 1);
    const float f = Store(Real{from_hz} * Checked(std::pow(ratio, step)));
    rows.push_back({f, model.Evaluate(copy, f, AngularFrequency(copy, f), closed_loop_times_n)});
  }
  return rows;
}

std::string SweepCsv(const std::vector<SweepRow>& rows) {
  std::string out;
  for (const Column& c : kColumns) out += std::string(&c == kColumns ? "" : ",") + c.name;
  out += "\n";
  for (const SweepRow& row : rows) {
    for (const Column& c : kColumns)
      out += (&c == kColumns ? "" : ",") + ShortestText(c.value(row));
    out += "\n";
  }
  return out;
}

Json SweepJson(const std::vector<SweepRow>& rows) {
  Json points = Json::array();
  for (const SweepRow& row : rows) {
    Json point;
    for (const Column& c : kColumns) point[c.name] = static_cast<double>(c.value(row));
    points.push_back(point);
  }
  return points;
}

std::string SweepText(const std::vector<SweepRow>& rows) {
  std::string out;
  char line[160];
  std::snprintf(line, sizeof line, "%14s %12s %12s %12s %12s %12s\n", "f (Hz)", "AV ][ (dB)",
                "PM (deg)", "noise (dB)", "AV [] (dB)", "filter (dB)");
  out += line;
  for (const SweepRow& row : rows) {
    std::snprintf(line, sizeof line, "%14.6g %12.3f %12.3f %12.3f %12.3f %12.3f\n",
                  double{row.f_hz}, double{RatioDb(row.r.GOL)}, double{row.r.PHM},
                  double{RatioDb(row.r.ERR)}, double{RatioDb(row.r.CL)},
                  double{RatioDb(row.r.FLT)});
    out += line;
  }
  return out;
}

}  // namespace lokr::cli
