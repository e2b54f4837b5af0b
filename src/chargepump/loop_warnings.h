#pragma once
// What an analysis or a synthesis warns of: figures that are numbers but describe a loop
// that will not behave as they say.

#include <string>

namespace lokr::chargepump {

enum class WarningKind {
  kUnstable,                   // the phase passes -180 deg below fc: PM is negative
  kCrossoverAboveTenthOfFpfd,  // fc > fpfd/10: a sampled detector is no longer continuous
};

struct Warning {
  WarningKind kind;
  std::string text;  // one sentence, e.g. for the command line's stderr
};

Warning UnstableWarning(double pm_deg);
Warning CrossoverAboveTenthOfFpfdWarning(double fc_hz, double fpfd_hz);

// fc > fpfd/10.
bool CrossoverAboveTenthOfFpfd(double fc_hz, double fpfd_hz);

}  // namespace lokr::chargepump
