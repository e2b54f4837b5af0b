#include "engine/fast_analysis.h"

#include "engine/bounded_double.h"

namespace lokr::fast {

using bounded::Bounded;
using bounded::Exact;
using bounded::StoreExact;
using bounded::StoreIfClear;

namespace {

// ln 10 in double, within a rounding of the long double one.
constexpr Bounded kLn10{std::numbers::ln10, std::numbers::ln10* bounded::kRounding};

}  // namespace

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

}  // namespace lokr::fast
