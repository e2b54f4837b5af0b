#include "chargepump/loop_warnings.h"

#include <array>
#include <cstdio>

namespace lokr::chargepump {
namespace {

std::string FourDigits(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.4g", value);
  return text.data();
}

}  // namespace

Warning UnstableWarning(double pm_deg) {
  return {WarningKind::kUnstable,
          "unstable loop: the phase passes -180 deg below fc (PM " + FourDigits(pm_deg) + " deg)"};
}

Warning CrossoverAboveTenthOfFpfdWarning(double fc_hz, double fpfd_hz) {
  return {WarningKind::kCrossoverAboveTenthOfFpfd,
          "fc " + FourDigits(fc_hz) + " Hz is above fpfd/10 (" + FourDigits(fpfd_hz / 10) +
              " Hz): the continuous-time model no longer describes the sampled detector"};
}

bool CrossoverAboveTenthOfFpfd(double fc_hz, double fpfd_hz) { return fc_hz > fpfd_hz / 10; }

}  // namespace lokr::chargepump
