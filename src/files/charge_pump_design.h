#pragma once
// A charge-pump design as its file and the command line hold it: the filter's kind, the
// loop's parts, the targets a synthesis takes and the components, either or both, and a
// leakage current. Every value is named by its key, the unit in the name ("icp_a").
//
// Defaults are the published third-order check (passive order 3, Icp 5 mA, Kvco
// 105 MHz/V, N 5800, fref 10 MHz with R 10 so fpfd 1 MHz, fc 60.6 kHz, PM 54.5 deg,
// gamma 1.136, T31 0.6; T43 0.4 at order 4). gamma is 1.136 only while no other target
// (fc, PM, T31, T43) is given, so that the defaults are that check as a whole; a design
// that sets any target of its own places its zero by gamma 1.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "chargepump/synthesis.h"

namespace lokr {

struct ChargePumpDesign {
  chargepump::FilterKind kind;
  double icp_a = 0;          // pump current
  double kvco_hz_per_v = 0;  // VCO sensitivity
  double n = 0;              // division ratio
  // The comparison frequency given as it is, or as fref / R.
  std::optional<double> fpfd_hz;
  double fref_hz = 0;
  double r = 0;
  // What a synthesis takes; none for a filter given only by its components.
  std::optional<chargepump::SynthesisTargets> targets;
  // The filter's parts (0 for those the kind has not); none until synthesised.
  std::optional<chargepump::Components> components;
  std::optional<double> leakage_a;  // the pump's leakage current, for the reference spurs
};

// The values as given, each none where it was left out. `order` is a number so that a
// reader refuses 2.5 as it refuses 5.
struct ChargePumpInputs {
  std::optional<double> order;
  std::optional<chargepump::FilterForm> form;
  std::optional<double> icp_a, kvco_hz_per_v, n, fpfd_hz, fref_hz, r;
  std::optional<double> fc_hz, pm_deg, gamma, t31, t43;
  std::optional<double> leakage_a;
  std::optional<double> c1_f, c2_f, r2_ohm, c3_f, r3_ohm, c4_f, r4_ohm;
};

// A value that cannot make a design, named by its key ("icp_a", "t43", "c3_f").
class ChargePumpInputError : public std::invalid_argument {
 public:
  ChargePumpInputError(std::string key, std::string reason);
  const std::string& key() const { return key_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string key_;
  std::string reason_;
};

// Every current, gain, ratio, frequency, gamma and component lies in this window, in its
// unit: inside it the library's products of time constants and frequencies stay far from
// the doubles' overflow and underflow, so its figures are the loop's; beyond it they would
// be the rounding's. (PM, T31 and T43 have ranges of their own.)
inline constexpr double kSmallestChargePumpValue = 1e-18;
inline constexpr double kLargestChargePumpValue = 1e18;

// The published check's values.
inline constexpr int kDefaultChargePumpOrder = 3;
inline constexpr double kDefaultIcpA = 5e-3;
inline constexpr double kDefaultKvcoHzPerV = 105e6;
inline constexpr double kDefaultN = 5800;
inline constexpr double kDefaultFrefHz = 10e6;
inline constexpr double kDefaultR = 10;
inline constexpr double kDefaultFcHz = 60.6e3;
inline constexpr double kDefaultPmDeg = 54.5;
inline constexpr double kCheckGamma = 1.136;   // with the other targets left out
inline constexpr double kOwnTargetsGamma = 1;  // with any of them given
inline constexpr double kDefaultT31 = 0.6;     // orders 3 and 4
inline constexpr double kDefaultT43 = 0.4;     // order 4

// The design the inputs make, defaults filled in. A design has targets where any target
// is given or no component is; components where any is given, and then every part of its
// kind. Throws ChargePumpInputError for a kind that does not exist, a value out of its
// range (the library's checks, then the window above), fpfd given with fref or R, a
// target or part the kind has not, a missing part.
ChargePumpDesign BuildChargePumpDesign(const ChargePumpInputs& in);

// The targets of a kind with nothing given: the published check's.
chargepump::SynthesisTargets DefaultChargePumpTargets(chargepump::FilterKind kind);

// The loop's parts of a design (fpfd as given or fref / R).
chargepump::LoopParts LoopPartsOf(const ChargePumpDesign& design);

// The key of a value the charge-pump library names ("Kphi" -> "icp_a", "fpfd" ->
// "fref_hz" where the design has no fpfd of its own); the name itself where none fits.
std::string KeyOfLibraryName(std::string_view name, const ChargePumpDesign& design);

}  // namespace lokr
