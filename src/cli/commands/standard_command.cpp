// lokr standard: the E-series candidates around a design's components, best first, with
// their root-found FO and phase margin; --pick runs one of them through the path of
// typed standard values (as design --standard does) and prints its figures.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "cli/command_output.h"
#include "cli/commands/sub_commands.h"
#include "cli/design_json.h"
#include "cli/design_source.h"
#include "cli/options/output_format.h"
#include "cli/text_output.h"
#include "cli/usage_error.h"
#include "cli/value_readers.h"
#include "core/failure.h"
#include "core/failure_text.h"
#include "files/design_file.h"
#include "standard/standard_values.h"
#include "text/engineering_text.h"

namespace lokr::cli {

namespace {

// At most 2 x 2 x 2 neighbours of R1, C1 and C2.
constexpr int kMostCandidates = 8;

// As typed.
struct StandardOptions {
  DesignOptions design;
  // This initial value is what applies when --series is not typed, so it must agree with the
  // default named in the option's help.
  std::string series = "E24";
  bool snap_r2 = false;
  std::string pick;
  std::string output_name;  // -o
  bool json = false;
};

// The checked form of StandardOptions. RequestOf either fills series or throws, so RunStandard may
// dereference it without a test.
struct StandardRequest {
  const ESeries* series = nullptr;
  bool snap_r2 = false;
  int pick = 0;  // 1-based rank; 0 none
  std::string output_file;
};

std::string SeriesNames() {
  std::string names;
  for (const ESeries& s : AllESeries()) names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}

StandardRequest RequestOf(const StandardOptions& a) {
  StandardRequest r;
  r.series = FindESeries(a.series);
  if (!r.series) throw UsageError("--series", "'" + a.series + "' is not one of " + SeriesNames());
  r.snap_r2 = a.snap_r2;
  // Only the fixed limits 1 to 8 can be checked here. The real number of candidates may be lower
  // and is compared in RunStandard once they are known.
  if (!a.pick.empty())
    r.pick = static_cast<int>(WholeNumberOf("--pick", a.pick, 1, kMostCandidates));
  if (!a.output_name.empty()) {
    // Without a pick there is no design to save, as a plain listing runs none of the candidates.
    if (!r.pick) throw UsageError("-o", "saves a picked candidate: give --pick N");
    r.output_file = DesignFileName("-o", a.output_name);
  }
  return r;
}

// All four values are floats, so a wrong order at a call compiles silently: it is R1, C1, R2, C2,
// the same as for the picked values in RunStandard.
Json Parts(float r1, float c1, float r2, float c2) {
  return {{"r1_ohm", static_cast<double>(r1)},
          {"c1_f", static_cast<double>(c1)},
          {"r2_ohm", static_cast<double>(r2)},
          {"c2_f", static_cast<double>(c2)}};
}

Json UnityJson(const UnityGainPoint& p) {
  return {{"unity_gain_hz", static_cast<double>(p.fo_hz)},
          {"phase_margin_deg", static_cast<double>(p.pm_deg)}};
}

// Every candidate gets the same keys whether it worked or not. A failed one has null figures and
// score and a filled failure; a good one has its figures and a null failure.
Json ChoiceJson(const StandardRequest& r, const StandardChoice& choice) {
  Json out;
  out["series"] = std::string(choice.series->name);
  out["snap_r2"] = r.snap_r2;
  out["exact"] = Parts(choice.R1, choice.C1, choice.R2, choice.C2);
  out["design"] = UnityJson(choice.design);
  Json candidates = Json::array();
  int rank = 0;
  for (const StandardCandidate& c : choice.candidates) {
    Json item;
    // The rank is the place in the list counted from 1, the number --pick expects. Reordering the
    // candidates here alone would make the two disagree.
    item["rank"] = ++rank;
    item.update(Parts(c.R1, c.C1, c.R2, c.C2));
    if (c.failure) {
      item["unity_gain_hz"] = nullptr;
      item["phase_margin_deg"] = nullptr;
      item["score"] = nullptr;
      item["failure"] = FailureJson(c.failure);
    } else {
      item.update(UnityJson(c.unity));
      item["score"] = c.score;
      item["failure"] = nullptr;
    }
    candidates.push_back(item);
  }
  out["candidates"] = candidates;
  out["picked"] = r.pick ? Json(r.pick) : Json();
  return out;
}

std::string ChoiceText(const StandardChoice& choice) {
  std::string out;
  char line[200];
  // The strings made in this call last until the end of the full statement, so their c_str()
  // pointers stay valid while snprintf reads them.
  std::snprintf(line, sizeof line,
                "%s candidates around R1 %s Ohm, C1 %sF, R2 %s Ohm, C2 %sF\n"
                "The design: FO %.6g Hz, phase margin %.6g deg\n",
                std::string(choice.series->name).c_str(), EngineeringText(choice.R1).c_str(),
                EngineeringText(choice.C1).c_str(), EngineeringText(choice.R2).c_str(),
                EngineeringText(choice.C2).c_str(), double{choice.design.fo_hz},
                double{choice.design.pm_deg});
  out += line;
  std::snprintf(line, sizeof line, "%3s %10s %10s %10s %10s %12s %10s %10s\n", "#", "R1 (Ohm)",
                "C1 (F)", "R2 (Ohm)", "C2 (F)", "FO (Hz)", "PM (deg)", "score");
  out += line;
  int rank = 0;
  for (const StandardCandidate& c : choice.candidates) {
    // The row is left without its newline: the branch below ends it with either the error's text
    // or the FO, phase margin and score.
    std::snprintf(line, sizeof line, "%3d %10s %10s %10s %10s", ++rank,
                  EngineeringText(c.R1).c_str(), EngineeringText(c.C1).c_str(),
                  EngineeringText(c.R2).c_str(), EngineeringText(c.C2).c_str());
    out += line;
    if (c.failure) {
      out += "  error " + std::to_string(c.failure) + ": " + FailureTextLine(c.failure) + "\n";
    } else {
      std::snprintf(line, sizeof line, " %12.6g %10.6g %10.3g\n", double{c.unity.fo_hz},
                    double{c.unity.pm_deg}, c.score);
      out += line;
    }
  }
  return out;
}

// A run that did not reach its end: what it has, and its status.
int PrintUnfinished(const StandardOptions& a, const Json& out, const DesignRun& run) {
  // With --json the object is printed even for a failed run, so a caller still gets output to
  // parse, and the failure then sets the status. A run that stopped without a failure returns 3.
  if (a.json) PrintJson(out);
  if (run.failure) return ReportFailure(*run.failure);
  if (!a.json) Print(DesignText(run));
  return 3;
}

// The options are bound to s by reference, so s must live as long as the parser; the callback's
// shared pointer sees to that.
void AddChoiceOptions(CLI::App& sub, StandardOptions& s) {
  sub.add_option("--series", s.series,
                 "the series the parts come from [" + SeriesNames() + "] (default E24)")
      ->type_name("E6..E192");
  sub.add_flag("--snap-r2", s.snap_r2,
               "move R2 to its nearest series value first and derive R1, C1, C2 again from the "
               "time constants, as the component screen does for a new R2");
  sub.add_option("--pick", s.pick,
                 "take candidate N (1 best) as the four standard values and print the design's "
                 "figures, as design --standard does [1 to 8]")
      ->type_name("N");
}

// Usage checked first, then the design, the candidates and the pick.
int RunStandard(const std::string& command, const StandardOptions& a) {
  const StandardRequest request = RequestOf(a);
  const DesignSource source = ReadDesignSource(a.design);
  const Json& inputs = source.inputs;
  // The first run goes only as far as the components, which is what the candidates are built
  // around.
  const DesignRun base = RunDesign(source, DesignStage::kComponents);
  if (!base.completed()) {
    ReportWarnings(base);
    return PrintUnfinished(a, RunStatusJson(command, inputs, base), base);
  }
  StandardChoice choice;
  try {
    choice = ChooseStandardValues(base.ds, *request.series, request.snap_r2);
  } catch (const Failure& f) {
    // The base run's warnings are printed on each path that ends with it, and before the failure.
    // They are left out when a pick is run.
    ReportWarnings(base);
    return ReportFailure(f.number());
  }
  if (!request.pick) {
    ReportWarnings(base);
    Json out = RunStatusJson(command, inputs, base);
    out["standard"] = ChoiceJson(request, choice);
    if (a.json)
      PrintJson(std::move(out));
    else
      Print(ChoiceText(choice));
    return 0;
  }
  // For example, with four candidates --pick 7 passes RequestOf's limit of 8 and is refused here.
  // The check must precede the indexing below, which has no bounds test.
  if (request.pick > static_cast<int>(choice.candidates.size()))
    throw UsageError("--pick", "'" + a.pick + "': there are " +
                                   std::to_string(choice.candidates.size()) + " candidates");

  // The picked run goes through the entry again, so its warnings are the whole story.
  const StandardCandidate& picked = choice.candidates[request.pick - 1];
  // The same source is run again, this time to the results, with the picked parts in the order R1,
  // C1, R2, C2.
  const DesignRun run = RunDesign(source, DesignStage::kResults,
                                  std::array<float, 4>{picked.R1, picked.C1, picked.R2, picked.C2});
  ReportWarnings(run);
  Json out = DesignJson(command, inputs, run);
  // Added before the test for completion, so that the JSON of an unfinished run still lists the
  // candidates.
  out["standard"] = ChoiceJson(request, choice);
  if (!run.completed()) return PrintUnfinished(a, out, run);
  // Saving comes before any printing of results: a failed write returns its status without showing
  // a design as saved, and the "saved" key exists only after the file was written.
  if (!request.output_file.empty()) {
    try {
      WriteDesignFile(std::filesystem::current_path(), request.output_file,
                      DesignFileText(DesignFileValues(run.ds)));
    } catch (const Failure& f) {
      return ReportFailure(f.number());
    }
    out["saved"] = request.output_file;
  }
  if (a.json) {
    PrintJson(std::move(out));
  } else {
    Print(ChoiceText(choice) + "\nCandidate " + std::to_string(request.pick) +
          " as standard values:\n" + DesignText(run));
    if (!request.output_file.empty()) Print("Saved " + request.output_file + "\n");
  }
  return 0;
}

}  // namespace

void SetUpStandardCommand(CLI::App& sub, CommandRun& run) {
  auto a = MakeOptions<StandardOptions>(run);
  AddDesignOptions(sub, a->design);
  AddChoiceOptions(sub, *a);
  sub.add_option("-o", a->output_name,
                 "save the picked candidate's design as NAME.LKR in the current folder, as "
                 "F5 does (with --pick)")
      ->type_name("NAME");
  AddJsonFlag(sub, a->json);
  sub.callback([a, &run, command = sub.get_name()] { run.status = RunStandard(command, *a); });
}

}  // namespace lokr::cli
