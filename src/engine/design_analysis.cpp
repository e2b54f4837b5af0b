#include "engine/design_analysis.h"

#include "core/checked_math.h"
#include "engine/performance.h"

namespace lokr {

namespace {

enum class Next { kGoOn, kRepeat, kChangeValues };

WarningAnswer Ask(DesignState& ds, const WarningDecider& answer, int code) {
  ds.WarningCode = code;
  ds.WarningResult = 0;
  return answer(code);
}

// KA divided by BWR pulls FO towards BWT. A ratio of 0 (no unity-gain point was ever
// found) offers no correction.
bool AcceptKaCorrection(DesignState& ds, WarningAnswer a) {
  const bool accepted = a == WarningAnswer::kF10 && ds.BWR != 0;
  ds.WarningResult = 0;
  if (accepted) ds.KA = Store(Div(ds.KA, ds.BWR));
  return accepted;
}

Next CompletePerformanceFigures(DesignState& ds, const WarningDecider& answer) {
  switch (ComputePerformanceFigures(ds)) {
    case PerformanceOutcome::kCompleted:
      return Next::kGoOn;
    case PerformanceOutcome::kWarning6:
      Ask(ds, answer, 6);  // only Enter closes it
      return Next::kChangeValues;
    case PerformanceOutcome::kWarning7:
      if (AcceptKaCorrection(ds, Ask(ds, answer, 7))) return Next::kRepeat;
      ds.WarningsAcknowledged = true;
      FinishPerformanceFigures(ds);
      return Next::kGoOn;
  }
  return Next::kGoOn;
}

Next PostSweepChecks(DesignState& ds, const WarningDecider& answer) {
  ds.WarningResult = 0;
  if (ds.GML < 20 && !ds.WarningsAcknowledged) {
    if (Ask(ds, answer, 1) == WarningAnswer::kF10) {
      ds.WarningResult = 0;
      ds.KO = Store(Real{ds.KO} * 10);
      return Next::kRepeat;
    }
    ds.WarningsAcknowledged = true;
  }

  ds.BWR = Store(Div(ds.FO, ds.BWT));
  int code = 0;
  if (ds.BWR < Lit(0.99f))
    code = 4;  // insufficient loop gain
  else if (ds.BWR > Lit(1.01f))
    code = 5;  // excessive loop gain
  else
    return Next::kGoOn;
  ds.WarningCode = code;
  ds.WarningResult = 0;
  if (!ds.WarningsAcknowledged && AcceptKaCorrection(ds, Ask(ds, answer, code)))
    return Next::kRepeat;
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
    ds.WarningCode = 1;
    if (answer(1) == WarningAnswer::kF10) {
      ds.WarningResult = 0;
      ds.KO = Store(Real{ds.KO} * 10);
      return false;
    }
    ds.WarningsAcknowledged = true;
  }
  return true;
}

}  // namespace lokr
