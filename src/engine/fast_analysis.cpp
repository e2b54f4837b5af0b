#include "engine/fast_analysis.h"

#include <cmath>

#include "engine/bounded_double.h"

namespace lokr::fast {

using bounded::Bounded;
using bounded::Exact;
using bounded::StoreExact;
using bounded::StoreIfClear;

bool TryAnalyzeDesignFast(DesignState& ds) {
  // Products of two floats, and a float times 2, are exact in both precisions.
  const Exact two_pi(ds.PI * 2);
  float k, t1, t2, t3, bwt, f1, f2, f3, gml, wn, df;
  if (!StoreIfClear(Exact(double{ds.KA} * ds.KV) * Exact(ds.KD) / Exact(ds.N), k)) return false;
  if (!StoreExact(double{ds.R1} * ds.C1, t1)) return false;
  if (!StoreExact(double{ds.R2} * ds.C1, t2)) return false;
  if (!StoreExact(double{ds.R2} * ds.C2, t3)) return false;
  const Bounded root = bounded::Sqrt(Exact(double{t2} * t3));
  if (!StoreIfClear(Exact(1) / root / two_pi, bwt)) return false;
  const double ko_t1 = double{ds.KO} * t1;
  if (!StoreIfClear(Exact(1) / (Exact(ko_t1 * 2) * Exact(ds.PI)), f1)) return false;
  if (!StoreIfClear(Exact(1) / (Exact(double{t2} * 2) * Exact(ds.PI)), f2)) return false;
  if (!StoreIfClear(Exact(1) / (Exact(double{t3} * 2) * Exact(ds.PI)), f3)) return false;
  if (!StoreIfClear(bounded::Log(Exact(ko_t1)) / bounded::kLn10 * Exact(20), gml)) return false;
  if (!StoreIfClear(bounded::Sqrt(Exact(k) / Exact(t1)), wn)) return false;
  const Bounded spread = Exact(double{t2} * t2) - Exact(double{t3} * t3);
  if (!StoreIfClear(bounded::Sqrt(spread) * Exact(wn) * Exact(0.5f), df)) return false;
  ds.K = k;
  ds.T1 = t1;
  ds.T2 = t2;
  ds.T3 = t3;
  ds.BWT = bwt;
  ds.BW = bwt;
  ds.F1 = f1;
  ds.F2 = f2;
  ds.F3 = f3;
  ds.GML = gml;
  ds.WN = wn;
  ds.DF = df;
  return true;
}

bool TryFinishPerformanceFast(DesignState& ds) {
  const Exact two_pi(ds.PI * 2);
  float ksq, wn2, dwp, fp, tp, df, dwt, ft, nbw;
  if (!StoreIfClear(Exact(double{ds.K} * ds.K) * Exact(ds.T2) / Exact(ds.T1), ksq)) return false;
  if (!StoreExact(double{ds.WN} * ds.WN, wn2)) return false;
  // |a - b| is as close to its long double value as a - b is.
  Bounded difference = Exact(double{ksq} * 2) - Exact(double{wn2} * 2);
  difference.v = std::fabs(difference.v);
  if (!StoreIfClear(bounded::Sqrt(difference) * Exact(ds.KL), dwp)) return false;
  if (!StoreIfClear(Exact(dwp) / two_pi, fp)) return false;
  const Exact t2_squared(double{ds.T2} * ds.T2);
  if (!StoreIfClear(bounded::Sqrt(t2_squared * (Exact(dwp) / Exact(ds.K)) * Exact(ds.PI)), tp))
    return false;
  const Bounded spread = t2_squared - Exact(double{ds.T3} * ds.T3);
  if (!StoreIfClear(bounded::Sqrt(spread) * Exact(ds.WN) * Exact(0.5f), df)) return false;
  if (!StoreIfClear((Exact(df) + Exact(1)) * Exact(ds.KL) * Exact(ds.WN) * Exact(1.8f), dwt))
    return false;
  if (!StoreIfClear(Exact(dwt) / two_pi, ft)) return false;
  if (!StoreIfClear((Exact(0.25f) / Exact(df) + Exact(df)) * Exact(ds.WN) / Exact(ds.PI), nbw))
    return false;
  ds.FP = fp;
  ds.TP = tp;
  ds.DF = df;
  ds.FT = ft;
  ds.NBW = nbw;
  return true;
}

}  // namespace lokr::fast
