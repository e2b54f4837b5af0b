#include "text/engineering_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lokr {
namespace {

// A picture's style: four digits, a blank, p to G with the micro sign, held at the ends.
constexpr EngineeringStyle kHeld{4, -12, 9, "\xC2\xB5", " ", true};

TEST(EngineeringText, PartMarkingsChooseThePowerOfAThousandAtOrBelow) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {9100, "9.1k"},       {390e-9, "390n"},       {64.909e-9, "64.909n"}, {1e-6, "1u"},
      {999.9e-6, "999.9u"}, {1000, "1k"},           {-4.7e3, "-4.7k"},      {1, "1"},
      {0.5, "500m"},        {123456789, "123.46M"}, {1e-15, "1f"},          {999e12, "999T"},
      {10e-9, "10n"},       {1e-12, "1p"},          {-100, "-100"},
  };
  for (const auto& c : cases) EXPECT_EQ(EngineeringText(c.value), c.text) << c.value;
}

TEST(EngineeringText, AMantissaRoundingUpTo1000TakesTheNextPrefix) {
  EXPECT_EQ(EngineeringText(999.996), "1k");
  EXPECT_EQ(EngineeringText(-999.996e-9), "-1u");
  EXPECT_EQ(EngineeringText(999.994), "999.99");
  EXPECT_EQ(EngineeringText(999.96e3, kHeld), "1 M");
  EXPECT_EQ(EngineeringText(999.94e3, kHeld), "999.9 k");
  // The largest prefix has no next one.
  EXPECT_EQ(EngineeringText(999.9996e12), "1000T");
  EXPECT_EQ(EngineeringText(999.96e9, kHeld), "1000 G");
}

TEST(EngineeringText, BeyondThePrefixesAPlainNumberOrTheNearestPrefix) {
  EXPECT_EQ(EngineeringText(1e15), "1e+15");
  EXPECT_EQ(EngineeringText(2.5e-16), "2.5e-16");
  EXPECT_EQ(EngineeringText(1e-15, kHeld), "0.001 p");
  EXPECT_EQ(EngineeringText(5e12, kHeld), "5000 G");
}

TEST(EngineeringText, ZeroAndWhatIsNoNumberArePlain) {
  EXPECT_EQ(EngineeringText(0), "0");
  EXPECT_EQ(EngineeringText(0, kHeld), "0");
  EXPECT_EQ(EngineeringText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(EngineeringText(std::nan("")), "nan");
}

TEST(EngineeringText, PrefixesOfAStyle) {
  EXPECT_EQ(PrefixText(PrefixExponent(-5, kHeld), kHeld), "\xC2\xB5");
  EXPECT_EQ(PrefixText(PrefixExponent(-5, kPartMarking), kPartMarking), "u");
  EXPECT_EQ(PrefixExponent(-1, kHeld), -3);
  EXPECT_EQ(PrefixExponent(-14, kHeld), -12);
  EXPECT_EQ(PrefixExponent(13, kHeld), 9);
  EXPECT_EQ(PrefixText(0, kHeld), "");
}

}  // namespace
}  // namespace lokr
