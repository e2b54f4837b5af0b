#pragma once
// The parts of a charge-pump loop around its filter: pump, VCO, divider and comparison
// frequency. Double precision throughout the library.
//
// Open loop G(s) = Kphi Kvco Z(s) / (N s), s = j 2 pi f, Z the filter's transimpedance.

namespace lokr::chargepump {

struct LoopParts {
  double Kphi = 0;  // charge-pump current, A (the detector's gain is Kphi/(2 pi) A/rad)
  double Kvco = 0;  // VCO sensitivity, Hz/V (its gain is 2 pi Kvco rad/s/V)
  double N = 0;     // feedback division ratio, may be fractional
  double fpfd = 0;  // comparison frequency, Hz
};

// The parts with fpfd = fref / R, checked like CheckLoopParts (fref and R by name).
LoopParts LoopPartsFromReference(double Kphi, double Kvco, double N, double fref_hz, double R);

// Throws InputError naming the first value that is not finite and above 0.
void CheckLoopParts(const LoopParts& parts);

// fout = N fpfd, Hz.
double OutputFrequencyHz(const LoopParts& parts);

}  // namespace lokr::chargepump
