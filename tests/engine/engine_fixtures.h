#pragma once
// Designs the engine tests share.

#include "core/checked_math.h"
#include "engine/design_state.h"
#include "engine/performance.h"
#include "engine/synthesis.h"

namespace lokr::testing {

// The loop values of the synthesis example, as the parameter-entry screen stores
// them: PM 45 deg, BW 1000 Hz, KV 1E6 Hz/V, KD 0.796, KA 1, N 100, BV 1 MHz,
// FR 100 kHz; KO 100000 and BO 1500 Hz for the frequency response.
inline DesignState SynthesisExampleInputs() {
  DesignState ds;
  ResetDesignState(ds);
  ds.PM = 45;
  ds.PMR = Store(Div(ds.PM, ds.DegPerRad));
  ds.BW = 1000;
  ds.BWT = ds.BW;
  ds.FO = ds.BW;
  ds.WC = Store(Real{ds.BW} * ds.PI * 2);
  ds.KV = Store(Real{1.0E6f} * 2 * ds.PI);
  ds.KD = 0.796f;
  ds.DetectorType = 1;
  ds.KA = 1;
  ds.N = 100;
  ds.BV = 1.0E6f;
  ds.KO = 100000;
  ds.BO = 1500;
  ds.FR = 1.0E5f;
  return ds;
}

// The synthesis example carried on as a new design: synthesised, R2 = 1000 chosen,
// components accepted (AnalyzeDesign) and a sweep that found FO = 1000 Hz.
inline DesignState SynthesisExampleDesign() {
  DesignState ds = SynthesisExampleInputs();
  SynthesizeLoop(ds);
  ds.PMFO = ds.PMBW;
  ds.R2 = 1000;
  ComponentsFromTimeConstants(ds);
  AnalyzeDesign(ds);
  ds.FO = 1000;
  return ds;
}

// The analysis example: R1 100 kOhm, C1 10 nF, R2 10 kOhm, C2 1 nF (T1 1 ms, T2 0.1 ms,
// T3 0.01 ms), K = 100000 1/s, KO 10000, detector type 1.
inline DesignState AnalysisExample() {
  DesignState ds;
  ResetDesignState(ds);
  ds.R1 = 100000;
  ds.C1 = 10.0E-9f;
  ds.R2 = 10000;
  ds.C2 = 1.0E-9f;
  ds.KV = 100000;
  ds.KD = 1;
  ds.KA = 1;
  ds.N = 1;
  ds.KO = 10000;
  ds.BO = 1000;
  ds.BV = 1.0E6f;
  ds.FR = 1.0E6f;
  ds.DetectorType = 1;
  return ds;
}

// The synthesis example (PM 45 deg at BW 1000 Hz, KV 1E6 Hz/V, KD 0.796, N 100, BV 1 MHz,
// FR 100 kHz, KO 100000, BO 1500 Hz) with R2 = 1000 and its calculated components, after
// a sweep that found FO = 1000 Hz at the synthesised phase margin: every figure set.
inline DesignState WorkedExampleDesign() {
  DesignState ds = SynthesisExampleDesign();
  if (ComputePerformanceFigures(ds) != PerformanceOutcome::kCompleted) ds.FO = -1;
  ComputeFixedFrequencyFigures(ds);
  ComputeHighGainMargin(ds);
  return ds;
}

// A design made from the sample values of the entry screens, with the standard-value
// components R1 12 kOhm, C1 390 nF, R2 1 kOhm, C2 64 nF.
inline DesignState SampleValueDesign() {
  DesignState ds;
  ResetDesignState(ds);
  ds.R1 = 12000;
  ds.C1 = 3.9E-07f;
  ds.R2 = 1000;
  ds.C2 = 6.4E-08f;
  ds.KD = 0.2f;
  ds.KO = 100000;
  ds.KV = Store(Real{5000000.0f} * 2 * ds.PI);
  ds.FR = 50000;
  ds.N = 100;
  ds.BV = 1000000;
  ds.BO = 1500;
  ds.DetectorType = 1;
  ds.KA = 1;
  return ds;
}

}  // namespace lokr::testing
