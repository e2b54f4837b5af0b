#include "chargepump/loop_noise.h"

#include <algorithm>
#include <array>
#include <complex>
#include <numbers>

#include "chargepump/filter_noise.h"
#include "chargepump/input_checks.h"

namespace lokr::chargepump {
namespace {

using loop::NoiseLevel;
using Complex = std::complex<double>;

// The sources every loop has, first in every loop's table.
enum Shared { kReference, kPllFloor, kPllFlicker, kVco, kMash, kShared };
constexpr std::array<loop::NoiseSource, kShared> kSharedSources = {{
    {"reference", NoiseLevel::kReference, "", ""},
    {"pll_floor", NoiseLevel::kFigureOfMeritFloor, "", ""},
    {"pll_flicker", NoiseLevel::kFlicker, "", ""},
    {"vco", NoiseLevel::kVco, "", ""},
    {"mash", NoiseLevel::kMashQuantisation, "", ""},
}};

constexpr loop::NoiseSource kR2{"filter_r2", NoiseLevel::kOwn, "filter", "r2"};
constexpr loop::NoiseSource kR3{"filter_r3", NoiseLevel::kOwn, "filter", "r3"};
constexpr loop::NoiseSource kR4{"filter_r4", NoiseLevel::kOwn, "filter", "r4"};
constexpr loop::NoiseSource kEn{"filter_en", NoiseLevel::kOwn, "filter", "en"};
constexpr loop::NoiseSource kIn{"filter_in", NoiseLevel::kOwn, "filter", "in"};

// The shared sources and then the filter's terms, in the order of NoiseTermsOf.
template <std::size_t N>
constexpr std::array<loop::NoiseSource, kShared + N> WithFilter(
    std::array<loop::NoiseSource, N> filter) {
  std::array<loop::NoiseSource, kShared + N> all{};
  for (std::size_t i = 0; i < kShared; ++i) all[i] = kSharedSources[i];
  for (std::size_t i = 0; i < N; ++i) all[kShared + i] = filter[i];
  return all;
}

constexpr auto kPassive2 = WithFilter<1>({kR2});
constexpr auto kPassive3 = WithFilter<2>({kR2, kR3});
constexpr auto kPassive4 = WithFilter<3>({kR2, kR3, kR4});
constexpr auto kActive2 = WithFilter<3>({kR2, kEn, kIn});
constexpr auto kActive3 = WithFilter<4>({kR2, kR3, kEn, kIn});

std::span<const loop::NoiseSource> SourcesOf(FilterKind kind) {
  if (kind.form == FilterForm::kActive) {
    if (kind.order == 2) return kActive2;
    return kActive3;
  }
  if (kind.order == 2) return kPassive2;
  if (kind.order == 3) return kPassive3;
  return kPassive4;
}

// The density a term's source has: 4kTR, en^2 or in^2.
double SourceDensity(FilterNoiseTerm term, const Components& c, const loop::CircuitNoise& n) {
  const double four_kt = 4 * kBoltzmannJPerK * n.temperature_k;
  switch (term) {
    case FilterNoiseTerm::kR2:
      return four_kt * c.R2;
    case FilterNoiseTerm::kR3:
      return four_kt * c.R3;
    case FilterNoiseTerm::kR4:
      return four_kt * c.R4;
    case FilterNoiseTerm::kEn:
      return n.en_v_rt_hz * n.en_v_rt_hz;
    case FilterNoiseTerm::kIn:
      return n.in_a_rt_hz * n.in_a_rt_hz;
  }
  return 0;
}

}  // namespace

ChargePumpNoise::ChargePumpNoise(const LoopParts& parts, const Filter& filter, double fref_hz)
    : parts_(parts), filter_(filter), fref_hz_(fref_hz) {
  CheckLoopParts(parts);
  RequirePositive("fref", fref_hz);
  z_ = FactorImpedance(filter);
  sources_ = SourcesOf(filter.kind);
}

std::span<const loop::NoiseSource> ChargePumpNoise::NoiseSources() const { return sources_; }

void ChargePumpNoise::TransfersAt(double offset_hz, const loop::CircuitNoise& circuit,
                                  std::span<double> transfer,
                                  std::span<double> filter_output_v2_hz) const {
  const std::size_t count = sources_.size();
  if (transfer.size() < count || filter_output_v2_hz.size() < count) return;
  const double w = 2 * std::numbers::pi * offset_hz;
  const Complex s(0, w);
  const TimeConstants& t = z_.T;
  // G = num/den; |T|^2 and |E|^2 as |num|^2 and |den|^2 over |den + num|^2.
  const Complex num = parts_.Kphi * parts_.Kvco / (parts_.N * z_.A0) * (1.0 + s * t.T2);
  const Complex den = s * s * (1.0 + s * t.T1) * (1.0 + s * t.T3) * (1.0 + s * t.T4);
  const double sum2 = std::norm(num + den);
  const double t2 = std::norm(num) / sum2;
  const double e2 = std::norm(den) / sum2;
  const double fout_hz = parts_.N * parts_.fpfd;
  const double to_reference = fout_hz / fref_hz_;
  const double to_flicker = fout_hz / kFlickerCarrierHz;
  std::fill(filter_output_v2_hz.begin(), filter_output_v2_hz.begin() + kShared, 0.0);
  transfer[kReference] = to_reference * to_reference * t2;
  transfer[kPllFloor] = parts_.fpfd * parts_.N * parts_.N * t2;
  transfer[kPllFlicker] = to_flicker * to_flicker * (kFlickerOffsetHz / offset_hz) * t2;
  transfer[kVco] = e2;
  transfer[kMash] = t2;

  const FilterNoiseTerms terms = NoiseTermsOf(filter_.kind);
  const auto gains = FilterNoisePowerGains(filter_, offset_hz);
  const double kvco_over_f = parts_.Kvco / offset_hz;
  for (std::size_t k = 0; k < terms.count; ++k) {
    const double v2_hz = gains[k] * SourceDensity(terms.term[k], filter_.parts, circuit);
    filter_output_v2_hz[kShared + k] = v2_hz;
    transfer[kShared + k] = 0.5 * kvco_over_f * kvco_over_f * v2_hz * e2;
  }
}

}  // namespace lokr::chargepump
