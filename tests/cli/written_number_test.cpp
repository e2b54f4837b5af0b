// The number found without text against the number a script reads from the text: the
// shortest text std::to_chars writes (the float's, for a float widened exactly) read back by
// std::from_chars, bit for bit, over the values where finding it by arithmetic could slip.

#include "cli/written_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace lokr::cli {
namespace {

double ReadBackFromText(double v) {
  char text[64];
  const bool is_float = std::fabs(v) <= FLT_MAX && double{static_cast<float>(v)} == v;
  const auto written = is_float ? std::to_chars(text, text + sizeof text, static_cast<float>(v))
                                : std::to_chars(text, text + sizeof text, v);
  double back = 0;
  std::from_chars(text, written.ptr, back);
  return back;
}

// The report names the first few values that differ.
class Comparison {
 public:
  void CheckFloatBits(std::uint32_t bits) {
    const auto f = std::bit_cast<float>(bits);
    if (std::isfinite(f)) Check(f);
  }
  const std::string& Report() const { return report_; }

  void Check(double v) {
    const double got = WrittenNumber(v);
    const double want = ReadBackFromText(v);
    if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want)) return;
    if (++differing_ > 5) return;
    char line[128];
    std::snprintf(line, sizeof line, "%a: %a, the text gives %a\n", v, got, want);
    report_ += line;
  }

 private:
  int differing_ = 0;
  std::string report_;
};

std::uint32_t BitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// Every float of a binade [2^e, 2^(e+1)).
std::string BinadeReport(int e) {
  Comparison comparison;
  const std::uint32_t first = BitsOf(std::ldexp(1.0f, e));
  for (std::uint32_t bits = first; bits < first + (1U << 23); ++bits)
    comparison.CheckFloatBits(bits);
  return comparison.Report();
}

// Around 1: the float is scaled to its digits by a product.
TEST(WrittenNumber, EveryFloatBetweenOneAndTwo) { EXPECT_EQ(BinadeReport(0), ""); }

// Quarters and halves near a million: rounded to 8 digits they fall exactly halfway, and go
// to the even one.
TEST(WrittenNumber, EveryFloatBetween2To20And2To21) { EXPECT_EQ(BinadeReport(20), ""); }

// Steps of 1024 near 10^10: the float is scaled by a quotient, digits scaled back land on
// float midpoints, and whole numbers of few zeros are written with all their digits.
TEST(WrittenNumber, EveryFloatBetween2To33And2To34) { EXPECT_EQ(BinadeReport(33), ""); }

// Every binade and the edges of every decade, of both signs, through two fixed ends of the
// bits: zero (powers of two and floats of few bits) and an arbitrary one.
TEST(WrittenNumber, FloatsOfFixedLowBitsAcrossTheRange) {
  Comparison comparison;
  for (std::uint32_t high = 0; high < (1U << 20); ++high) {
    comparison.CheckFloatBits(high << 12);
    comparison.CheckFloatBits(high << 12 | 0x9d3U);
  }
  EXPECT_EQ(comparison.Report(), "");
}

TEST(WrittenNumber, EdgesOfTheFloats) {
  Comparison comparison;
  const auto around = [&](float center, int steps) {
    for (int i = -steps; i <= steps; ++i) {
      const std::int64_t step = std::int64_t{BitsOf(center)} + i;
      if (step < 0) continue;
      const auto bits = static_cast<std::uint32_t>(step);
      comparison.CheckFloatBits(bits);
      comparison.CheckFloatBits(bits ^ 0x80000000U);
    }
  };
  for (int e = -45; e <= 38; ++e) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", e);
    float power = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), power);
    around(power, 40);
  }
  around(16777216.0f, 200);  // 2^24: the last whole floats of step 1
  around(FLT_MAX, 200);
  around(FLT_MIN, 200);       // normal and subnormal
  around(FLT_TRUE_MIN, 200);  // zero and the least subnormals
  comparison.Check(0.0);
  comparison.Check(-0.0);
  comparison.Check(std::numeric_limits<double>::max());
  comparison.Check(std::numeric_limits<double>::min());
  comparison.Check(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(comparison.Report(), "");
  EXPECT_TRUE(std::signbit(WrittenNumber(-0.0)));
}

TEST(WrittenNumber, RandomFloatsAndDoubles) {
  std::mt19937_64 random(20270103);
  Comparison comparison;
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint64_t bits = random();
    comparison.CheckFloatBits(static_cast<std::uint32_t>(bits));
    // Doubles of every size and doubles a step from a float: written in full.
    const auto d = std::bit_cast<double>(bits);
    if (std::isfinite(d)) comparison.Check(d);
    const double wide = std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32));
    if (std::isfinite(wide)) comparison.Check(std::nextafter(wide, bits & 1 ? HUGE_VAL : 0.0));
  }
  EXPECT_EQ(comparison.Report(), "");
}

}  // namespace
}  // namespace lokr::cli
