// The charge-pump loop's noise through the analysis, against independent computations: the
// in-band floor's closed form, the loop's transfers from the filter's node equations, the
// MASH formula against a simulated MASH's spectrum, and the integral's grid.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "chargepump/impedance.h"
#include "chargepump/loop_noise.h"
#include "chargepump/synthesis.h"
#include "noise/phase_noise.h"

namespace lokr::noise {
namespace {

using chargepump::FilterForm;
using chargepump::FilterKind;
constexpr double kPi = std::numbers::pi;

const chargepump::LoopParts kParts{5e-3, 105e6, 5800.25, 1e6};
constexpr double kFrefHz = 10e6;

constexpr FilterKind kKinds[] = {{FilterForm::kPassive, 2},
                                 {FilterForm::kPassive, 3},
                                 {FilterForm::kPassive, 4},
                                 {FilterForm::kActive, 2},
                                 {FilterForm::kActive, 3}};

chargepump::Filter FilterOf(FilterKind kind) {
  return chargepump::Synthesize(kParts, kind, {60.6e3, 54.5, 1.136, 0.6, 0.4}).filter;
}

double Db(double l) { return 10 * std::log10(l); }

// Every source a level, the filter at 300 K with the op-amp's en and in.
NoiseSources AllSources(int mash_order) {
  NoiseSources s;
  s.reference = NoiseTable::Flat(-150);
  s.vco = NoiseTable::Point(100e3, -100, kVcoLoneSlopeDbPerDecade);
  s.figure_of_merit_dbc_hz = -223;
  s.flicker_dbc_hz = -122;
  s.filter = {10e-9, 1e-12, 300};
  s.mash_order = mash_order;
  return s;
}

TEST(ChargePumpNoise, InBandFloorIsFomPlusTenLogFpfdPlusTwentyLogN) {
  NoiseSources s;
  s.figure_of_merit_dbc_hz = -223;
  for (const FilterKind kind : kKinds) {
    const chargepump::ChargePumpNoise loop(kParts, FilterOf(kind), kFrefHz);
    const PhaseNoiseResult r = AnalyzePhaseNoise(loop, {.sources = s, .grid = {{1, 10}}});
    const double want = -223 + 10 * std::log10(kParts.fpfd) + 20 * std::log10(kParts.N);
    EXPECT_NEAR(r.ShareDbcHz(r.points.front(), "pll_floor"), want, 1e-6);
    EXPECT_NEAR(r.ShareDbcHz(r.points.front(), "total"), want, 1e-6);
  }
}

// G from the filter's node equations (not its factors), and the shares it gives.
TEST(ChargePumpNoise, ReferenceVcoAndFlickerFollowTheLoopOfTheLadder) {
  const NoiseSources s = AllSources(0);
  const double fout = kParts.N * kParts.fpfd;
  for (const FilterKind kind : kKinds) {
    const chargepump::Filter filter = FilterOf(kind);
    const chargepump::ChargePumpNoise loop(kParts, filter, kFrefHz);
    const PhaseNoiseResult r = AnalyzePhaseNoise(loop, {.sources = s});
    for (const double f : {100.0, 20e3, 60e3, 150e3, 400e3}) {
      const std::complex<double> z = chargepump::LadderImpedance(filter, f);
      const std::complex<double> g =
          kParts.Kphi * kParts.Kvco * z / (kParts.N * std::complex<double>(0, 2 * kPi * f));
      const double t2 = std::norm(g / (1.0 + g)), e2 = std::norm(1.0 / (1.0 + g));
      const std::vector<double> shares = SharesAt(loop, f, s);
      const double vco = std::pow(10.0, (-100 - 20 * std::log10(f / 100e3)) / 10);
      EXPECT_NEAR(Db(shares[r.Column("vco")]), Db(vco * e2), 1e-9) << f;
      EXPECT_NEAR(Db(shares[r.Column("reference")]), -150 + Db(std::pow(fout / kFrefHz, 2) * t2),
                  1e-9)
          << f;
      EXPECT_NEAR(Db(shares[r.Column("pll_flicker")]),
                  -122 + Db(std::pow(fout / 1e9, 2) * 10e3 / f * t2), 1e-9)
          << f;
    }
  }
}

// A radix-2 FFT in place; the size a power of two.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * kPi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// The output phase (rad) of a divider driven by a MASH 1-1-..-1 of `order` stages with a
// dithered fractional input: 2 pi times the running sum of the division's error against
// its input, in output cycles.
std::vector<double> MashPhase(int order, std::size_t samples) {
  constexpr std::int64_t kModulus = std::int64_t{1} << 24;
  constexpr std::int64_t kFraction = 5033165;  // about 0.3
  // Dither in the low bits keeps the first stage busy: its error is then the white, uniform
  // quantisation error the formula assumes, without a constant input's idle tones.
  constexpr std::uint32_t kDitherMask = (1u << 16) - 1;
  std::mt19937 random(12345);
  std::vector<std::int64_t> acc(order, 0);
  std::vector<std::vector<std::int64_t>> carries(order, std::vector<std::int64_t>(order, 0));
  std::vector<double> phase(samples);
  double sum = 0;
  for (std::size_t n = 0; n < samples; ++n) {
    const std::int64_t input = kFraction + static_cast<std::int64_t>(random() & kDitherMask);
    std::int64_t in = input;
    double y = 0;
    for (int i = 0; i < order; ++i) {
      acc[i] += in;
      const std::int64_t carry = acc[i] >= kModulus ? 1 : 0;
      acc[i] -= carry * kModulus;
      in = acc[i];
      // Stage i's carry through (1 - z^-1)^i: its last i + 1 carries, newest first.
      std::vector<std::int64_t>& c = carries[i];
      for (int k = i; k > 0; --k) c[k] = c[k - 1];
      c[0] = carry;
      double differenced = 0, binomial = 1;
      for (int k = 0; k <= i; ++k) {
        differenced += (k % 2 ? -1 : 1) * binomial * static_cast<double>(c[k]);
        binomial = binomial * (i - k) / (k + 1);
      }
      y += differenced;
    }
    sum += y - static_cast<double>(input) / kModulus;
    phase[n] = 2 * kPi * sum;
  }
  return phase;
}

TEST(ChargePumpNoise, MashFormulaHasTheShapeOfASimulatedMashSpectrum) {
  constexpr std::size_t kSegment = 4096, kSegments = 256;
  // A single accumulator's error is a sawtooth at the fraction, tones rather than the white
  // noise the formula takes: its shape is that of orders 2 and up.
  for (int order = 2; order <= kMaxMashOrder; ++order) {
    const std::vector<double> phase = MashPhase(order, kSegment * kSegments);
    // Welch: Hann-windowed segments, the two-sided density at fpfd = 1 (L itself).
    std::vector<double> density(kSegment / 2, 0);
    double window_power = 0;
    for (std::size_t i = 0; i < kSegment; ++i)
      window_power += std::pow(std::sin(kPi * static_cast<double>(i) / kSegment), 4);
    for (std::size_t s = 0; s < kSegments; ++s) {
      std::vector<std::complex<double>> x(kSegment);
      for (std::size_t i = 0; i < kSegment; ++i)
        x[i] = phase[s * kSegment + i] *
               std::pow(std::sin(kPi * static_cast<double>(i) / kSegment), 2);
      Fft(x);
      for (std::size_t k = 0; k < kSegment / 2; ++k)
        density[k] += std::norm(x[k]) / (window_power * kSegments);
    }
    // A fifth of a decade at a time over the decade below fpfd/2.
    for (int band = 0; band < 5; ++band) {
      const double lo = 0.045 * std::pow(10.0, band / 5.0), hi = lo * std::pow(10.0, 0.2);
      double simulated = 0, formula = 0;
      for (std::size_t k = 1; k < kSegment / 2; ++k) {
        const double f = static_cast<double>(k) / kSegment;
        if (f < lo || f >= hi) continue;
        simulated += density[k];
        formula += MashQuantisationNoise(order, f, 1);
      }
      EXPECT_NEAR(Db(simulated / formula), 0, 1) << "order " << order << " from " << lo;
    }
  }
}

TEST(ChargePumpNoise, DoublingTheIntegralsGridChangesTheJitterByLessThanATenthOfAPercent) {
  for (const FilterKind kind : kKinds) {
    const chargepump::ChargePumpNoise loop(kParts, FilterOf(kind), kFrefHz);
    PhaseNoiseInputs in{.sources = AllSources(3), .band = {{1e3, 5e5}}};
    const double jitter = AnalyzePhaseNoise(loop, in).integrated.jitter_s_rms;
    in.integral_points_per_decade *= 2;
    const double finer = AnalyzePhaseNoise(loop, in).integrated.jitter_s_rms;
    EXPECT_LT(std::abs(finer / jitter - 1), 1e-3) << chargepump::FilterKindName(kind);
  }
}

TEST(ChargePumpNoise, RefusesAMashOrderBeyondFour) {
  const chargepump::ChargePumpNoise loop(kParts, FilterOf({FilterForm::kPassive, 3}), kFrefHz);
  for (const int order : {-1, 5})
    EXPECT_THROW(AnalyzePhaseNoise(loop, {.sources = AllSources(order)}), NoiseInputError);
}

}  // namespace
}  // namespace lokr::noise
