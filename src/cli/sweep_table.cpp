#include "cli/sweep_table.h"

#include <cstdio>

#include "cli/json_table.h"
#include "cli/number_text.h"
#include "engine/decibels.h"
#include "engine/range_sweep.h"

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

std::vector<SweepRow> PlotSweepRows(const std::vector<BodePoint>& points) {
  std::vector<SweepRow> rows;
  rows.reserve(points.size());
  for (const BodePoint& p : points) rows.push_back({p.f, p.r});
  return rows;
}

std::vector<SweepRow> GridSweepRows(const DesignState& ds, float from_hz, float to_hz, int points,
                                    int closed_loop_times_n) {
  return PlotSweepRows(SweepRange(ds, from_hz, to_hz, points, closed_loop_times_n));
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
  return TableJson(kColumns, rows,
                   [](const SweepRow& row, const Column& c) -> double { return c.value(row); });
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
