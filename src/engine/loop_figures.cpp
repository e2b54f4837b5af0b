#include "engine/loop_figures.h"

#include "engine/performance.h"
#include "engine/unity_gain.h"

namespace lokr {

LoopFigures AnalyzeLoopFigures(DesignState& ds) {
  AnalyzeDesign(ds);
  const UnityGainPoint unity = FindUnityGain(ds);
  ds.FO = unity.fo_hz;
  ds.PMFO = unity.pm_deg;
  ds.WarningsAcknowledged = true;
  ComputePerformanceFigures(ds);
  ComputeHighGainMargin(ds);
  LoopFigures figures{};
  figures[Index(Figure::kUnityGain)] = ds.FO;
  figures[Index(Figure::kPhaseMargin)] = ds.PMFO;
  figures[Index(Figure::kLowGainMargin)] = ds.GML;
  figures[Index(Figure::kHighGainMargin)] = ds.GMH;
  figures[Index(Figure::kLockIn)] = ds.FL;
  figures[Index(Figure::kDamping)] = ds.DF;
  return figures;
}

}  // namespace lokr
