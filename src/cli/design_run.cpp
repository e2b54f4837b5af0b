#include "cli/design_run.h"

#include "core/failure.h"
#include "engine/design_analysis.h"
#include "engine/design_entry.h"
#include "engine/performance.h"
#include "engine/synthesis.h"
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
  ForgetUnityGainPoint(run.ds);
  run.start_decade = StartDecadeFor(run.ds.BWT);
  LoopAnalysisHooks hooks;
  hooks.before_sweep = [&run] { run.sweep.clear(); };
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

// Parameter entry, the synthesis with the integrator's check, then R2 and the components
// calculated from it: where the component screen stands. False when warning 3 ended the
// entry.
bool EnterToComponents(DesignRun& run, BatchDecider& decide, const NewDesignInputs& in) {
  DesignState& ds = run.ds;
  for (int field = 1; field <= kParameterFields; ++field) {
    StoreParameter(ds, field, in.field[field]);
    if (field == 1 && !PhaseMarginUsable(ds.PM)) {
      ds.WarningCode = WarningNumber(Warning::kPhaseMarginUnusable);
      run.warnings.push_back({ds.WarningCode, false});
      run.stopped_at_warning = 3;
      return false;
    }
    if (field == 4) ds.DetectorType = in.detector_type;
  }
  SynthesizeLoop(ds);
  ds.PMFO = ds.PMBW;
  const WarningDecider answer = [&decide](Warning w) { return decide(w); };
  while (!CheckIntegratorGain(ds, answer)) {
  }
  ds.R2 = in.r2_ohm;
  ComponentsFromTimeConstants(ds);
  return true;
}

}  // namespace

DesignRun RunNewDesign(const NewDesignInputs& in, const RunOptions& options) {
  return Run(options, [&](DesignRun& run, BatchDecider& decide) {
    if (!EnterToComponents(run, decide, in)) return;
    DesignState& ds = run.ds;
    if (in.standard) {
      ds.R1 = (*in.standard)[0];
      ds.C1 = (*in.standard)[1];
      ds.R2 = (*in.standard)[2];
      ds.C2 = (*in.standard)[3];
    } else {
      AnalyzeDesign(ds);
    }
    TimeConstantsFromComponents(ds);
    AnalyzeOnPlot(run, options, decide);
  });
}

DesignRun RunNewDesignToComponents(const NewDesignInputs& in, const RunOptions& options) {
  return Run(options, [&](DesignRun& run, BatchDecider& decide) {
    if (!EnterToComponents(run, decide, in) || !in.standard) return;
    // Typed standard values stand where the calculated ones did.
    DesignState& ds = run.ds;
    ds.R1 = (*in.standard)[0];
    ds.C1 = (*in.standard)[1];
    ds.R2 = (*in.standard)[2];
    ds.C2 = (*in.standard)[3];
    TimeConstantsFromComponents(ds);
  });
}

DesignRun RunOldDesign(const OldDesignInputs& in, const RunOptions& options) {
  return Run(options, [&](DesignRun& run, BatchDecider& decide) {
    for (int i = 0; i < static_cast<int>(in.value.size()); ++i) {
      const auto which = static_cast<OldValue>(i);
      StoreOldValue(run.ds, which, in.value[i]);
      if (which == OldValue::kKD) run.ds.DetectorType = in.detector_type;
    }
    AnalyzeOnPlot(run, options, decide);
  });
}

DesignRun RunLoadedDesign(const DesignValues& values, const RunOptions& options) {
  return Run(options, [&](DesignRun& run, BatchDecider& decide) {
    ApplyDesignValues(run.ds, values);
    AnalyzeDesign(run.ds);
    AnalyzeOnPlot(run, options, decide);
  });
}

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
