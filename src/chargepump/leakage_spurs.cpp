#include "chargepump/leakage_spurs.h"

#include <cmath>

namespace lokr::chargepump {

double LeakageSpurDbc(double Kvco, double Ileak, double z_ohm, double f_hz) {
  return 20 * std::log10(Kvco * Ileak * z_ohm / f_hz);
}

}  // namespace lokr::chargepump
