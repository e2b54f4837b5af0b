#include "engine/design_analysis.h"

#include "core/checked_math.h"
#include "engine/performance.h"

namespace lokr {

namespace {

enum class Next { kGoOn, kRepeat, kChangeValues };

WarningAnswer Ask(DesignState& ds, const WarningDecider& answer, Warning w) {
  ds.WarningCode = WarningNumber(w);
  return answer(w);
}

// F10 asked for the warning's correction, and the box offers one for the design as it
// stands: it is applied.
bool Corrected(DesignState& ds, Warning w, WarningAnswer a) {
  if (a != WarningAnswer::kF10 || !F10Corrects(ds, w)) return false;
  ApplyCorrection(ds, w);
  return true;
}

Next CompletePerformanceFigures(DesignState& ds, const WarningDecider& answer) {
  switch (ComputePerformanceFigures(ds)) {
    case PerformanceOutcome::kCompleted:
      return Next::kGoOn;
    case PerformanceOutcome::kWarning6:
      Ask(ds, answer, Warning::kT2AboveT1);  // only Enter closes it
      return Next::kChangeValues;
    case PerformanceOutcome::kWarning7: {
      const Warning w = Warning::kBandwidthDiffers;
      if (Corrected(ds, w, Ask(ds, answer, w))) return Next::kRepeat;
      ds.WarningsAcknowledged = true;
      FinishPerformanceFigures(ds);
      return Next::kGoOn;
    }
  }
  return Next::kGoOn;
}

Next PostSweepChecks(DesignState& ds, const WarningDecider& answer) {
  if (ds.GML < 20 && !ds.WarningsAcknowledged) {
    const Warning w = Warning::kLowGainMargin;
    if (Corrected(ds, w, Ask(ds, answer, w))) return Next::kRepeat;
    ds.WarningsAcknowledged = true;
  }

  ds.BWR = Store(Div(ds.FO, ds.BWT));
  Warning w{};
  if (ds.BWR < Lit(0.99f))
    w = Warning::kLowLoopGain;
  else if (ds.BWR > Lit(1.01f))
    w = Warning::kHighLoopGain;
  else
    return Next::kGoOn;
  ds.WarningCode = WarningNumber(w);
  if (!ds.WarningsAcknowledged && Corrected(ds, w, Ask(ds, answer, w))) return Next::kRepeat;
  ds.WarningsAcknowledged = true;
  return Next::kGoOn;
}

}  // namespace

LoopAnalysisOutcome AnalyzeLoop(DesignState& ds, float start_decade, int closed_loop_times_n,
                                const LoopAnalysisHooks& hooks) {
  for (;;) {
    ds.GMH = 0;
    if (hooks.before_sweep) hooks.before_sweep();
    SweepBode(ds, start_decade, closed_loop_times_n, hooks.each_point);
    const Next figures = CompletePerformanceFigures(ds, hooks.answer);
    if (figures == Next::kChangeValues) return LoopAnalysisOutcome::kChangeValues;
    if (figures == Next::kRepeat) continue;
    ComputeFixedFrequencyFigures(ds);
    if (hooks.after_figures) hooks.after_figures();
    ComputeHighGainMargin(ds);
    if (PostSweepChecks(ds, hooks.answer) == Next::kRepeat) continue;
    return LoopAnalysisOutcome::kCompleted;
  }
}

bool CheckIntegratorGain(DesignState& ds, const WarningDecider& answer) {
  ds.GML = Store(Div(Log(Real{ds.KO} * ds.T1), Log(10)) * 20);
  if (ds.GML < 20 && !ds.WarningsAcknowledged) {
    const Warning w = Warning::kLowGainMargin;
    ds.WarningCode = WarningNumber(w);
    if (Corrected(ds, w, answer(w))) return false;
    ds.WarningsAcknowledged = true;
  }
  return true;
}

}  // namespace lokr
