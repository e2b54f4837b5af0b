#include "cli/chargepump/cp_tolerance_output.h"

#include <cmath>
#include <cstdio>

#include "cli/number_text.h"
#include "cli/tolerance_output.h"
#include "core/failure_text.h"

namespace lokr::cli {

namespace {

std::string Label(const loop::FigureInfo& figure) {
  return std::string(figure.label) +
         (figure.unit.empty() ? "" : " (" + std::string(figure.unit) + ")");
}

// A figure's value in a column: "none" for one the loop does not have.
std::string Column(double v) {
  char text[32];
  if (std::isnan(v)) return "       none";
  std::snprintf(text, sizeof text, "%11.6g", v);
  return text;
}

std::string CsvNumber(double v) { return std::isnan(v) ? "" : ShortestText(v); }

}  // namespace

Json CpToleranceJson(const ToleranceSettings& settings, const ToleranceResult& result) {
  Json out = ToleranceJson(settings, result);
  out["settings"] = {{"r_percent", settings.r_percent},
                     {"c_percent", settings.c_percent},
                     {"kv_percent", settings.kv_percent},
                     {"icp_percent", settings.kd_percent},
                     {"trials", settings.trials},
                     {"seed", settings.seed},
                     {"spread", SpreadName(settings.spread)},
                     {"pm_limit_deg", settings.pm_limit_deg}};
  return out;
}

std::string CpToleranceText(const ToleranceSettings& settings, const ToleranceResult& r) {
  std::string out;
  char line[240];
  std::snprintf(line, sizeof line,
                "Tolerances: R %g %%, C %g %%, Kvco %g %%, Icp %g %%; %d trials, %s spread, seed "
                "%llu\n\n",
                settings.r_percent, settings.c_percent, settings.kv_percent, settings.kd_percent,
                settings.trials, SpreadName(settings.spread),
                static_cast<unsigned long long>(settings.seed));
  out += line;
  std::snprintf(line, sizeof line, "%-20s %11s %11s %11s %11s %11s %11s %11s %8s\n", "", "design",
                "min", "max", "mean", "std dev", "1 %", "99 %", "trials");
  out += line;
  for (std::size_t k = 0; k < r.figures.size(); ++k) {
    const FigureStats& s = r.stats[k];
    out += (std::snprintf(line, sizeof line, "%-20s ", Label(r.figures[k]).c_str()), line);
    out += Column(r.nominal[k]);
    if (s.count == 0) {
      out += "  no trial gave it\n";
      continue;
    }
    std::snprintf(line, sizeof line, " %11.6g %11.6g %11.6g %11.6g %11.6g %11.6g %8d\n", s.min,
                  s.max, s.mean, s.sd, s.p1, s.p99, s.count);
    out += line;
  }
  out += "\nHistograms, " + std::to_string(kHistogramBins) + " bins from min to max:\n";
  for (std::size_t k = 0; k < r.figures.size(); ++k) {
    std::snprintf(line, sizeof line, "%-20s |", Label(r.figures[k]).c_str());
    out += line + HistogramBars(r.stats[k]) + "|\n";
  }
  std::snprintf(line, sizeof line,
                "\nCorners: %d (each part with a tolerance at either end), %d failed\n", r.corners,
                r.corners_failed);
  out += line;
  std::snprintf(line, sizeof line, "%-20s %11s %11s %8s\n", "", "min", "max", "corners");
  out += line;
  for (std::size_t k = 0; k < r.figures.size(); ++k) {
    const CornerRange& c = r.corner_ranges[k];
    if (c.count == 0) {
      std::snprintf(line, sizeof line, "%-20s  no corner gave it\n", Label(r.figures[k]).c_str());
    } else {
      std::snprintf(
          line, sizeof line, "%-20s %11.6g %11.6g %8d%s\n", Label(r.figures[k]).c_str(), c.min,
          c.max, c.count,
          c.peaks_inside ? "  peaks inside the tolerance box: the corners do not bound it" : "");
    }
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

std::string CpToleranceCsv(const ToleranceResult& r) {
  std::string out =
      "figure,unit,design,count,min,max,mean,sd,p1,p99,corners,corner_min,corner_max\n";
  for (std::size_t k = 0; k < r.figures.size(); ++k) {
    const FigureStats& s = r.stats[k];
    const CornerRange& c = r.corner_ranges[k];
    out += std::string(r.figures[k].key) + "," + std::string(r.figures[k].unit) + "," +
           CsvNumber(r.nominal[k]) + "," + std::to_string(s.count);
    const double stats[] = {s.min, s.max, s.mean, s.sd, s.p1, s.p99};
    for (const double v : stats) out += "," + (s.count ? ShortestText(v) : std::string());
    out += "," + std::to_string(c.count) + "," + (c.count ? ShortestText(c.min) : std::string()) +
           "," + (c.count ? ShortestText(c.max) : std::string()) + "\n";
  }
  return out;
}

}  // namespace lokr::cli
