// RatioDb's double path against the long double formula written out here: every stored
// float must be the same bit for bit, and a ratio the formula refuses must raise the
// same failure.
//
// CI compares a few million ratios. Every positive float, a couple of minutes:
//   LOKR_DB_RATIOS=all ./lokr_engine_tests --gtest_filter='DecibelsExactness.*'

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "core/failure.h"
#include "engine/decibels.h"

namespace lokr {
namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// 20*LOG(ratio)/LOG(10) in long double, stored.
float ReferenceDb(float ratio) {
  const long double db = 20.0L * std::log(static_cast<long double>(ratio)) / std::log(10.0L);
  return static_cast<float>(db);
}

class Comparison {
 public:
  void Check(float ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio)) return;
    ++compared_;
    const std::uint32_t want = Bits(ReferenceDb(ratio));
    float fast;
    if (TryRatioDbFast(ratio, fast)) {
      if (Bits(fast) != want) Mismatch(ratio, "double path");
    } else {
      ++fell_back_;
    }
    if (Bits(RatioDb(ratio)) != want) Mismatch(ratio, "RatioDb");
  }

  void Report(const char* set) const {
    std::printf("%s: %ld ratios, %ld left to long double\n", set, compared_, fell_back_);
    EXPECT_GT(compared_, 0) << set;
    EXPECT_LT(fell_back_ * 2, compared_) << set;  // the double path takes most
  }

 private:
  void Mismatch(float ratio, const char* path) {
    ADD_FAILURE() << path << " at ratio " << ratio << " (bits 0x" << std::hex << Bits(ratio) << ")";
  }

  long compared_ = 0;
  long fell_back_ = 0;
};

bool EveryRatio() {
  const char* text = std::getenv("LOKR_DB_RATIOS");
  return text != nullptr && std::strcmp(text, "all") == 0;
}

// `reach` floats on either side of `center`, the center too.
void CheckAround(Comparison& c, float center, int reach) {
  float below = center, above = center;
  c.Check(center);
  for (int k = 0; k < reach; ++k) {
    below = std::nextafter(below, 0.0f);
    above = std::nextafter(above, std::numeric_limits<float>::infinity());
    c.Check(below);
    c.Check(above);
  }
}

TEST(DecibelsExactness, RandomRatiosAcrossTheWholeFloatRange) {
  Comparison c;
  if (EveryRatio()) {
    for (std::uint32_t bits = 1; bits < 0x7f800000u; ++bits) c.Check(std::bit_cast<float>(bits));
    c.Report("every positive float");
    return;
  }
  // Uniform in the bit pattern: every binade alike, subnormals included.
  std::mt19937 rng(20270103);
  std::uniform_int_distribution<std::uint32_t> pattern(1, 0x7f7fffffu);
  for (int n = 0; n < 2000000; ++n) c.Check(std::bit_cast<float>(pattern(rng)));
  c.Report("random floats");
}

// Near 1 the logarithm is tiny and its bound must shrink with it; at the ends of the
// float range and among subnormals it is largest.
TEST(DecibelsExactness, RatiosNearOnePowersOfTenAndTheEndsOfTheRange) {
  Comparison c;
  CheckAround(c, 1.0f, 1 << 19);
  for (int k = -45; k <= 38; ++k) CheckAround(c, static_cast<float>(std::pow(10.0L, k)), 64);
  CheckAround(c, std::numeric_limits<float>::denorm_min(), 256);
  CheckAround(c, std::numeric_limits<float>::min(), 256);
  CheckAround(c, std::numeric_limits<float>::max(), 256);
  c.Report("near 1, powers of ten, ends of the range");
}

// The positive floats whose decibels lie closest to a midpoint between two floats, where
// the rounding is decided: those a double path with a wider bound left to long double when
// it was compared with every positive float (the present one leaves 75 of all to it). At one of
// them, 0x5280da27 (2.767079E11), the double formula without its bound stores another float than
// long double.
constexpr std::uint32_t kClosestToABoundary[] = {
    0x07aeef1eu, 0x08aea356u, 0x0b744cb0u, 0x0d18afeeu, 0x0ffa57bbu, 0x12723a42u, 0x1458e26du,
    0x14fecd1au, 0x150ee921u, 0x15842c2cu, 0x17253737u, 0x17fa3603u, 0x1a195ebdu, 0x1ab6d26eu,
    0x1c3dcd17u, 0x1c490d9fu, 0x1e03653du, 0x1fc1b1e5u, 0x23919e14u, 0x23ad1253u, 0x25360599u,
    0x2573293fu, 0x278f251fu, 0x27b39ed1u, 0x3255f2b3u, 0x33cf9d2fu, 0x36994e57u, 0x38365818u,
    0x39e3ee1eu, 0x3a35e801u, 0x3a604c1au, 0x3b3d382bu, 0x3c865cebu, 0x3d5bbe8au, 0x3ed1bb11u,
    0x3f8b2be2u, 0x41371315u, 0x42bc153fu, 0x43579d94u, 0x498dcf4du, 0x49d3ada0u, 0x49de2175u,
    0x4d42aab6u, 0x4f134f83u, 0x50ce29d8u, 0x51033566u, 0x5280da27u, 0x52f761adu, 0x59a431fbu,
    0x59e497dau, 0x5a0f43acu, 0x5a7b2189u, 0x5a85e471u, 0x5bb31497u, 0x5bf95d1bu, 0x5cc43780u,
    0x5d9ca00eu, 0x5e754560u, 0x5e826e0cu, 0x5efb0c45u, 0x5fbe634fu, 0x60194b5cu, 0x6023098fu,
    0x6134f80eu, 0x61528f53u, 0x61bcaddcu, 0x61bf9e33u, 0x633c620du, 0x636bd953u, 0x63dcaaacu,
    0x64be647au, 0x669190eeu, 0x67b5ce11u, 0x6820830au, 0x688a137eu, 0x692ceb31u, 0x69d61818u,
    0x69f42564u, 0x6c2bdc5fu, 0x6f9566abu, 0x74b5efefu, 0x761ee033u, 0x7b9eda50u, 0x7d4690e4u,
    0x7d7a24a7u, 0x7e72b937u, 0x7e7f1bb1u, 0x7ef8351du,
};

// Those, and the nearest ratio to a random midpoint with its neighbours.
TEST(DecibelsExactness, RatiosWhoseDecibelsLieNearARoundingBoundary) {
  Comparison c;
  for (const std::uint32_t bits : kClosestToABoundary)
    CheckAround(c, std::bit_cast<float>(bits), 2);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> db(-890.0, 770.0);
  for (int n = 0; n < 150000; ++n) {
    const float low = static_cast<float>(db(rng));
    const float high = std::nextafter(low, std::numeric_limits<float>::infinity());
    const long double midpoint = (static_cast<long double>(low) + high) / 2;
    const float ratio = static_cast<float>(std::pow(10.0L, midpoint / 20));
    CheckAround(c, ratio, 4);
  }
  c.Report("near a rounding boundary");
}

// As the long double formula: failure 5 for a logarithm outside its domain, 6 for an
// infinite result.
TEST(DecibelsExactness, RatiosTheFormulaRefusesRaiseItsFailure) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float ratio;
    int failure;
  } cases[] = {{0.0f, error::kIllegalFunctionCall},
               {-0.0f, error::kIllegalFunctionCall},
               {-1.0f, error::kIllegalFunctionCall},
               {-inf, error::kIllegalFunctionCall},
               {std::numeric_limits<float>::quiet_NaN(), error::kIllegalFunctionCall},
               {inf, error::kOverflow}};
  for (const auto& c : cases) {
    try {
      RatioDb(c.ratio);
      ADD_FAILURE() << "no failure at ratio " << c.ratio;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), c.failure) << "ratio " << c.ratio;
    }
  }
}

}  // namespace
}  // namespace lokr
