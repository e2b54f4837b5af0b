#include "engine/design_entry.h"

#include "core/checked_math.h"
#include "engine/synthesis.h"

namespace lokr {

void StoreParameter(DesignState& ds, int field, float v) {
  switch (field) {
    case 1:
      ds.PM = v;
      ds.PMR = Store(Div(v, ds.DegPerRad));
      break;
    case 2:
      ds.BW = ds.BWT = ds.FO = v;
      ds.WC = Store(Real{v} * ds.PI * 2);
      break;
    case 3:
      ds.KV = KvFromHzPerVolt(ds, v);
      break;
    case 4:
      ds.KD = v;
      break;
    case 5:
      ds.KA = v;
      break;
    case 6:
      ds.N = v;
      break;
    case 7:
      ds.BV = v;
      break;
    case 8:
      ds.KO = v;
      break;
    case 9:
      ds.BO = v;
      break;
    case 10:
      ds.FR = v;
      break;
    default:
      break;
  }
}

void StoreOldValue(DesignState& ds, OldValue which, float v) {
  switch (which) {
    case OldValue::kR1:
      ds.R1 = v;
      break;
    case OldValue::kC1:
      ds.C1 = v;
      break;
    case OldValue::kR2:
      ds.R2 = v;
      break;
    case OldValue::kC2:
      ds.C2 = v;
      TimeConstantsFromComponents(ds);
      break;
    case OldValue::kKV:
      ds.KV = KvFromHzPerVolt(ds, v);
      break;
    case OldValue::kKD:
      ds.KD = v;
      break;
    case OldValue::kKA:
      ds.KA = v;
      break;
    case OldValue::kN:
      ds.N = v < 1 ? 1 : v;
      break;
    case OldValue::kBV:
      ds.BV = v;
      break;
    case OldValue::kKO:
      ds.KO = v;
      break;
    case OldValue::kBO:
      ds.BO = v;
      break;
    case OldValue::kFR:
      ds.FR = v;
      break;
  }
}

}  // namespace lokr
