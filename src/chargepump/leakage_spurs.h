#pragma once
// Reference spurs of a leaking pump: each period the pump replaces the charge the leakage
// took, a pulse train whose harmonic at k fpfd reaches the VCO through |Z(k fpfd)|.
// Double precision.

namespace lokr::chargepump {

// 20 log10(Kvco Ileak |Z| / f) dBc: Kvco in Hz/V, Ileak in A, |Z| in ohms at f_hz.
double LeakageSpurDbc(double Kvco, double Ileak, double z_ohm, double f_hz);

}  // namespace lokr::chargepump
