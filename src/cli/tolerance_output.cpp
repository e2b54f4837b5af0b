#include "cli/tolerance_output.h"

#include <algorithm>
#include <cstdio>

#include "cli/design_json.h"
#include "core/failure_text.h"

namespace lokr::cli {

namespace {

// Eight heights of a histogram bar, lowest first; an empty bin is a blank.
constexpr const char* kBars[] = {"\xE2\x96\x81", "\xE2\x96\x82", "\xE2\x96\x83", "\xE2\x96\x84",
                                 "\xE2\x96\x85", "\xE2\x96\x86", "\xE2\x96\x87", "\xE2\x96\x88"};

std::string FigureLabel(const loop::FigureInfo& figure) {
  const std::string unit(figure.unit);
  return std::string(figure.label) + (unit.empty() ? "" : " (" + unit + ")");
}

}  // namespace

std::string HistogramBars(const FigureStats& s) {
  const int highest = *std::max_element(s.histogram.begin(), s.histogram.end());
  std::string out;
  for (const int count : s.histogram) {
    if (count == 0 || highest == 0) {
      out += ' ';
      continue;
    }
    // 1 .. highest onto the eight heights, so a single trial still shows.
    out += kBars[std::min(7, (count * 8 - 1) / highest)];
  }
  return out;
}

const char* SpreadName(Spread s) { return s == Spread::kGaussian ? "gaussian" : "uniform"; }

Json ToleranceJson(const ToleranceSettings& settings, const ToleranceResult& r) {
  Json out;
  out["settings"] = {{"r_percent", settings.r_percent},
                     {"c_percent", settings.c_percent},
                     {"kv_percent", settings.kv_percent},
                     {"kd_percent", settings.kd_percent},
                     {"trials", settings.trials},
                     {"seed", settings.seed},
                     {"spread", SpreadName(settings.spread)},
                     {"pm_limit_deg", settings.pm_limit_deg}};
  Json nominal, stats, corners;
  for (std::size_t k = 0; k < r.figures.size(); ++k) {
    const std::string key(r.figures[k].key);
    nominal[key] = r.nominal[k];
    const FigureStats& s = r.stats[k];
    stats[key] = {{"count", s.count}, {"min", s.min}, {"max", s.max}, {"mean", s.mean},
                  {"sd", s.sd},       {"p1", s.p1},   {"p99", s.p99}, {"bins", s.histogram}};
    const CornerRange& c = r.corner_ranges[k];
    corners[key] = {
        {"count", c.count}, {"min", c.min}, {"max", c.max}, {"peaks_inside", c.peaks_inside}};
  }
  out["nominal"] = nominal;
  out["trials"] = r.trials;
  out["failed"] = r.failed;
  Json failures = Json::array();
  for (const FailureCount& f : r.failures) {
    Json item = FailureJson(f.number);
    item["count"] = f.count;
    failures.push_back(item);
  }
  out["failures"] = failures;
  out["figures"] = stats;
  out["corners"] = {{"count", r.corners}, {"failed", r.corners_failed}, {"figures", corners}};
  out["pm_below_limit"] = r.pm_below_limit;
  out["pm_below_share"] = r.pm_below_share;
  out["failure_share"] = r.failure_share;
  return out;
}

std::string ToleranceText(const ToleranceSettings& settings, const ToleranceResult& r) {
  std::string out;
  char line[240];
  std::snprintf(line, sizeof line,
                "Tolerances: R %g %%, C %g %%, KV %g %%, KD %g %%; %d trials, %s spread, seed "
                "%llu\n\n",
                settings.r_percent, settings.c_percent, settings.kv_percent, settings.kd_percent,
                settings.trials, SpreadName(settings.spread),
                static_cast<unsigned long long>(settings.seed));
  out += line;
  std::snprintf(line, sizeof line, "%-22s %11s %11s %11s %11s %11s %11s %11s\n", "", "design",
                "min", "max", "mean", "std dev", "1 %", "99 %");
  out += line;
  for (std::size_t k = 0; k < r.figures.size(); ++k) {
    const FigureStats& s = r.stats[k];
    const std::string label = FigureLabel(r.figures[k]);
    if (s.count == 0) {
      std::snprintf(line, sizeof line, "%-22s %11.6g  no trial gave it\n", label.c_str(),
                    r.nominal[k]);
    } else {
      std::snprintf(line, sizeof line, "%-22s %11.6g %11.6g %11.6g %11.6g %11.6g %11.6g %11.6g\n",
                    label.c_str(), r.nominal[k], s.min, s.max, s.mean, s.sd, s.p1, s.p99);
    }
    out += line;
  }
  out += "\nHistograms, " + std::to_string(kHistogramBins) + " bins from min to max:\n";
  for (std::size_t k = 0; k < r.figures.size(); ++k) {
    std::snprintf(line, sizeof line, "%-22s |", FigureLabel(r.figures[k]).c_str());
    out += line + HistogramBars(r.stats[k]) + "|\n";
  }
  std::snprintf(line, sizeof line,
                "\nCorners: %d (each part with a tolerance at either end), %d failed\n", r.corners,
                r.corners_failed);
  out += line;
  std::snprintf(line, sizeof line, "%-22s %11s %11s\n", "", "min", "max");
  out += line;
  for (std::size_t k = 0; k < r.figures.size(); ++k) {
    const CornerRange& c = r.corner_ranges[k];
    if (c.count == 0) {
      std::snprintf(line, sizeof line, "%-22s  no corner gave it\n",
                    FigureLabel(r.figures[k]).c_str());
      out += line;
      continue;
    }
    std::snprintf(
        line, sizeof line, "%-22s %11.6g %11.6g%s\n", FigureLabel(r.figures[k]).c_str(), c.min,
        c.max,
        c.peaks_inside ? "  peaks inside the tolerance box: the corners do not bound it" : "");
    out += line;
  }
  std::snprintf(line, sizeof line,
                "\nPhase margin below %g deg: %d of %d trials (%.4g %%)\nFailed trials: %d "
                "(%.4g %%)\n",
                settings.pm_limit_deg, r.pm_below_limit, r.trials, 100 * r.pm_below_share, r.failed,
                100 * r.failure_share);
  out += line;
  for (const FailureCount& f : r.failures)
    out += "  error " + std::to_string(f.number) + ": " + FailureTextLine(f.number) + ": " +
           std::to_string(f.count) + "\n";
  return out;
}

}  // namespace lokr::cli
