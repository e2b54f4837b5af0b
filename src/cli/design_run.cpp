#include "cli/design_run.h"

#include "core/failure.h"
#include "engine/bode_sweep.h"
#include "engine/design_analysis.h"
#include "engine/design_flow.h"
#include "engine/performance.h"
#include "engine/warnings.h"

namespace lokr::cli {

namespace {

// Corrections repeat for as long as the warnings come back; a batch run stops applying
// them after this many and goes on as after Enter, so it always ends.
constexpr int kMaxCorrections = 64;

class BatchDecider {
 public:
  BatchDecider(DesignRun& run, const RunOptions& options) : run_(run), options_(options) {}

  WarningAnswer operator()(Warning w) {
    WarningEvent event{WarningNumber(w), false};
    WarningAnswer answer = WarningAnswer::kEnter;
    if (options_.accept_corrections && corrections_ < kMaxCorrections && F10Corrects(run_.ds, w)) {
      answer = WarningAnswer::kF10;
      event.corrected = true;
      ++corrections_;
    }
    run_.warnings.push_back(event);
    return answer;
  }

 private:
  DesignRun& run_;
  const RunOptions& options_;
  int corrections_ = 0;
};

// From the Bode plot on: the sweep's decade from BWT, then the plot's analysis.
void AnalyzeOnPlot(DesignRun& run, const RunOptions& options, BatchDecider& decide) {
  run.start_decade = StartDecadeFor(run.ds.BWT);
  LoopAnalysisHooks hooks;
  hooks.before_sweep = [&run] {
    run.sweep.clear();
    run.sweep.reserve(kBodeSweepPoints);
  };
  hooks.each_point = [&run](const BodePoint& p) { run.sweep.push_back(p); };
  hooks.answer = [&decide](Warning w) { return decide(w); };
  if (AnalyzeLoop(run.ds, run.start_decade, options.closed_loop_times_n, hooks) ==
      LoopAnalysisOutcome::kChangeValues)
    run.stopped_at_warning = 6;
}

template <typename Steps>
DesignRun Run(const RunOptions& options, Steps steps) {
  DesignRun run;
  ResetDesignState(run.ds);
  BatchDecider decide(run, options);
  try {
    steps(run, decide);
  } catch (const Failure& f) {
    run.failure = f.number();
  }
  return run;
}

// The design flow's questions answered from the inputs: the component step takes the
// calculated components, or the typed standard values when there are any.
DesignQuestions NewDesignQuestions(const NewDesignInputs& in, BatchDecider& decide) {
  DesignQuestions q;
  q.parameter = [&in](int field) { return in.field[field]; };
  q.detector_type = [&in] { return in.detector_type; };
  q.answer = [&decide](Warning w) { return decide(w); };
  q.r2 = [&in] { return in.r2_ohm; };
  q.components = [&in] {
    return in.standard ? ComponentAction::kTypeStandardValues : ComponentAction::kAccept;
  };
  q.standard_value = [&in](int k) { return (*in.standard)[k]; };
  return q;
}

}  // namespace

DesignRun RunNewDesign(const NewDesignInputs& in, const RunOptions& options) {
  return Run(options, [&](DesignRun& run, BatchDecider& decide) {
    if (!EnterNewDesign(run.ds, NewDesignQuestions(in, decide))) {
      run.stopped_at_warning = WarningNumber(Warning::kPhaseMarginUnusable);
      return;
    }
    AnalyzeOnPlot(run, options, decide);
  });
}

DesignRun RunNewDesignToComponents(const NewDesignInputs& in, const RunOptions& options) {
  return Run(options, [&](DesignRun& run, BatchDecider& decide) {
    const DesignQuestions q = NewDesignQuestions(in, decide);
    if (!NewDesignToComponents(run.ds, q)) {
      run.stopped_at_warning = WarningNumber(Warning::kPhaseMarginUnusable);
      return;
    }
    // Typed standard values stand where the calculated ones did.
    if (in.standard) ChooseComponents(run.ds, q);
  });
}

DesignRun RunOldDesign(const OldDesignInputs& in, const RunOptions& options) {
  return Run(options, [&](DesignRun& run, BatchDecider& decide) {
    DesignQuestions q;
    q.old_value = [&in](OldValue which) { return in.value[static_cast<int>(which)]; };
    q.detector_type = [&in] { return in.detector_type; };
    EnterOldDesign(run.ds, q);
    AnalyzeOnPlot(run, options, decide);
  });
}

DesignRun RunLoadedDesign(const DesignValues& values, const RunOptions& options) {
  return Run(options, [&](DesignRun& run, BatchDecider& decide) {
    ApplyDesignValues(run.ds, values);
    StartLoadedDesign(run.ds);
    AnalyzeOnPlot(run, options, decide);
  });
}

// The loaded design analysed, as the component step of a new design leaves it.
DesignRun RunLoadedDesignToComponents(const DesignValues& values, const RunOptions& options) {
  return Run(options, [&](DesignRun& run, BatchDecider&) {
    ApplyDesignValues(run.ds, values);
    AnalyzeDesign(run.ds);
  });
}

std::string WarningMeaning(int code) {
  return std::string(InfoOf(static_cast<Warning>(code)).meaning);
}

std::string CorrectionText(int code) {
  return std::string(InfoOf(static_cast<Warning>(code)).correction_text);
}

}  // namespace lokr::cli
