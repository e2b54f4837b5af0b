#include "cli/chargepump/cp_standard_output.h"

#include <cctype>
#include <cstdio>

#include "chargepump/loop_evaluator.h"
#include "cli/design_json.h"
#include "cli/number_text.h"
#include "core/failure_text.h"
#include "text/engineering_text.h"

namespace lokr::cli {

namespace {

// Five digits, then the prefix and the unit: "102.61 pF", "4.379 kOhm".
constexpr EngineeringStyle kValueStyle{5, -15, 12, "u", " ", false};

// The filter's parts as the evaluator lists them (Kphi and Kvco, last, stay as they are).
struct FilterPart {
  std::string label;  // "C1"
  std::string key;    // "c1_f"
  std::string unit;   // "F"
  double value;
};

std::vector<FilterPart> FilterParts(const CpLoop& loop) {
  const chargepump::LoopEvaluator evaluator(loop.parts, loop.filter);
  std::vector<FilterPart> parts;
  for (const loop::Part& p : evaluator.Parts()) {
    const bool capacitor = p.kind == loop::PartKind::kCapacitor;
    if (!capacitor && p.kind != loop::PartKind::kResistor) continue;
    std::string key(p.name);
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    parts.push_back(
        {std::string(p.name), key + (capacitor ? "_f" : "_ohm"), capacitor ? "F" : "Ohm", p.value});
  }
  return parts;
}

Json FiguresJson(double fc_hz, double pm_deg) { return {{"fc_hz", fc_hz}, {"pm_deg", pm_deg}}; }

}  // namespace

Json CpStandardJson(const CpLoop& loop, const CpStandardChoice& choice, int picked) {
  const std::vector<FilterPart> parts = FilterParts(loop);
  Json out;
  out["series"] = std::string(choice.series->name);
  out["ranked_against"] = choice.targets_given ? "targets" : "own figures";
  out["targets"] = FiguresJson(choice.target_fc_hz, choice.target_pm_deg);
  Json exact;
  for (const FilterPart& p : parts) exact[p.key] = p.value;
  out["exact"] = exact;
  Json candidates = Json::array();
  int rank = 0;
  for (const SeriesCandidate& c : choice.candidates) {
    Json item;
    item["rank"] = ++rank;
    for (std::size_t k = 0; k < parts.size(); ++k) item[parts[k].key] = c.values[k];
    if (c.failure) {
      item.update({{"fc_hz", nullptr}, {"pm_deg", nullptr}, {"score", nullptr}});
      item["failure"] = FailureJson(c.failure);
    } else {
      item.update(FiguresJson(c.figures[0], c.figures[1]));
      item["score"] = c.score;
      item["failure"] = nullptr;
    }
    candidates.push_back(item);
  }
  out["candidates"] = candidates;
  out["picked"] = picked ? Json(picked) : Json();
  return out;
}

std::string CpStandardText(const CpLoop& loop, const CpStandardChoice& choice) {
  const std::vector<FilterPart> parts = FilterParts(loop);
  std::string out = std::string(choice.series->name) + " candidates around";
  for (std::size_t k = 0; k < parts.size(); ++k)
    out += (k ? ", " : " ") + parts[k].label + " " + EngineeringText(parts[k].value, kValueStyle) +
           parts[k].unit;
  char line[160];
  std::snprintf(line, sizeof line, "\nRanked against %s: fc %.6g Hz, PM %.6g deg\n",
                choice.targets_given ? "the targets" : "the loop's own figures",
                choice.target_fc_hz, choice.target_pm_deg);
  out += line;
  out += "  #";
  for (const FilterPart& p : parts) {
    std::snprintf(line, sizeof line, " %10s", (p.label + " (" + p.unit + ")").c_str());
    out += line;
  }
  std::snprintf(line, sizeof line, " %12s %10s %10s\n", "fc (Hz)", "PM (deg)", "score");
  out += line;
  int rank = 0;
  for (const SeriesCandidate& c : choice.candidates) {
    std::snprintf(line, sizeof line, "%3d", ++rank);
    out += line;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      std::snprintf(line, sizeof line, " %10s", EngineeringText(c.values[k]).c_str());
      out += line;
    }
    if (c.failure) {
      out += "  error " + std::to_string(c.failure) + ": " + FailureTextLine(c.failure) + "\n";
      continue;
    }
    std::snprintf(line, sizeof line, " %12.6g %10.6g %10.3g\n", c.figures[0], c.figures[1],
                  c.score);
    out += line;
  }
  return out;
}

std::string CpStandardCsv(const CpLoop& loop, const CpStandardChoice& choice) {
  const std::vector<FilterPart> parts = FilterParts(loop);
  std::string out = "rank";
  for (const FilterPart& p : parts) out += "," + p.key;
  out += ",fc_hz,pm_deg,score,failure\n";
  int rank = 0;
  for (const SeriesCandidate& c : choice.candidates) {
    out += std::to_string(++rank);
    for (std::size_t k = 0; k < parts.size(); ++k) out += "," + ShortestText(c.values[k]);
    if (c.failure) {
      out += ",,,," + std::to_string(c.failure) + "\n";
    } else {
      out += "," + ShortestText(c.figures[0]) + "," + ShortestText(c.figures[1]) + "," +
             ShortestText(c.score) + ",\n";
    }
  }
  return out;
}

}  // namespace lokr::cli
