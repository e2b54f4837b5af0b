#include "standard/standard_values.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "engine/performance.h"
#include "engine/synthesis.h"
#include "standard/neighbours.h"

namespace lokr {
namespace {

UnityGainPoint AnalyzeComponents(DesignState ds, float r1, float c1, float r2, float c2) {
  ds.R1 = r1, ds.C1 = c1, ds.R2 = r2, ds.C2 = c2;
  TimeConstantsFromComponents(ds);
  AnalyzeDesign(ds);
  return FindUnityGain(ds);
}

double RelativeError(double value, double target) {
  return target == 0 ? value : (value - target) / std::fabs(target);
}

double Score(const UnityGainPoint& p, const UnityGainPoint& target) {
  const double fo = RelativeError(p.fo_hz, target.fo_hz);
  const double pm = RelativeError(p.pm_deg, target.pm_deg);
  return fo * fo + pm * pm;
}

}  // namespace

StandardChoice ChooseStandardValues(const DesignState& design, const ESeries& series,
                                    bool snap_r2) {
  StandardChoice choice{&series, design.R1, design.C1, design.R2, design.C2, {}, {}};
  choice.design = AnalyzeComponents(design, design.R1, design.C1, design.R2, design.C2);
  if (snap_r2) {
    DesignState snapped = design;
    snapped.R2 = NearestSeriesValue(series, design.R2);
    ComponentsFromTimeConstants(snapped);
    choice.R1 = snapped.R1, choice.C1 = snapped.C1, choice.R2 = snapped.R2;
    choice.C2 = snapped.C2;
  }
  const std::vector<float> r1s = SeriesNeighbours(series, choice.R1);
  const std::vector<float> c1s = SeriesNeighbours(series, choice.C1);
  const std::vector<float> c2s = SeriesNeighbours(series, choice.C2);
  for (const float r1 : r1s) {
    for (const float c1 : c1s) {
      for (const float c2 : c2s) {
        StandardCandidate c{r1, c1, choice.R2, c2};
        try {
          c.unity = AnalyzeComponents(design, r1, c1, choice.R2, c2);
          c.score = Score(c.unity, choice.design);
        } catch (const Failure& f) {
          c.failure = f.number();
        }
        choice.candidates.push_back(c);
      }
    }
  }
  std::stable_sort(choice.candidates.begin(), choice.candidates.end(),
                   [](const StandardCandidate& a, const StandardCandidate& b) {
                     if ((a.failure != 0) != (b.failure != 0)) return a.failure == 0;
                     return a.score < b.score;
                   });
  return choice;
}

void ApplyStandardValues(DesignState& ds, const StandardCandidate& candidate) {
  ds.R1 = candidate.R1;
  ds.C1 = candidate.C1;
  ds.R2 = candidate.R2;
  ds.C2 = candidate.C2;
  TimeConstantsFromComponents(ds);
}

}  // namespace lokr
