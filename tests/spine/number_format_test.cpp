#include "text/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace lokr {
namespace {

struct PictureCase {
  const char* picture;
  float value;
  const char* expected;
};

TEST(UsingFormat, FormatsPictures) {
  const PictureCase cases[] = {
      {"#####.###", 12.25f, "   12.250"},
      {"#####.###", 0.5f, "    0.500"},
      {"#####.###", -12.25f, "  -12.250"},
      {"#####.###", 0.0f, "    0.000"},
      {"#####.###", 123456.0f, "%123456.000"},
      {"#####.###", -123456.0f, "%-123456.000"},
      {"###.### Deg", 45.0f, " 45.000 Deg"},
      {"####", 12.5f, "  13"},
      {"####", 3.25f, "   3"},
      {"#####.###", 2.0005f, "    2.000"},  // held just below the half-way point
      {"Gain Margin LO = ####.##dB", 13.979f, "Gain Margin LO =   13.98dB"},
      {"Phase Margin of ####.### Deg", 90.0f, "Phase Margin of   90.000 Deg"},
      {".#### HZ", 0.1f, ".1000 HZ"},
      {".#### HZ", 0.01f, ".0100 HZ"},
      {"#### dBV", 60.0f, "  60 dBV"},
      {"####", -60.0f, " -60"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UsingFormat(c.picture, c.value), c.expected) << c.picture << " " << c.value;
  }
}

TEST(UsingFormat, RoundingCarriesIntoTheIntegerDigits) {
  EXPECT_EQ(UsingFormat("#####.###  HZ", 999.9999f), " 1000.000  HZ");
  EXPECT_EQ(UsingFormat("###", 99.5f), "100");
}

TEST(UsingFormat, FarTooWideUsesTheExponentForm) {
  // Five or more characters too wide: sign position, p-1 integer digits, q decimals.
  EXPECT_EQ(UsingFormat("#####.###", 1.234568e12f), "% 1234.568E+09");
  EXPECT_EQ(UsingFormat("#####.###", -1.0e15f), "%-1000.000E+12");
}

// A value that is no number was once written as 0, hiding the fault that produced it.
TEST(UsingFormat, NonNumbersShowAsWhatTheyAre) {
  const float inf = std::numeric_limits<float>::infinity();
  const PictureCase cases[] = {
      {"#####.###", inf, "      inf"},
      {"#####.###", -inf, "     -inf"},
      {"#####.###", std::numeric_limits<float>::quiet_NaN(), "      nan"},
      {"Gain Margin LO = ####.##dB", inf, "Gain Margin LO =     infdB"},
      {"##", -inf, "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UsingFormat(c.picture, c.value), c.expected) << c.picture << " " << c.value;
  }
  EXPECT_EQ(UsingFormatDouble("###.##", -std::numeric_limits<double>::infinity()), "  -inf");
  EXPECT_EQ(NumberText(inf), "inf");
  EXPECT_EQ(NumberText(-inf), "-inf");
  EXPECT_EQ(NumberText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

struct NumberCase {
  float value;
  const char* expected;
};

TEST(NumberText, WritesSevenSignificantDigits) {
  const NumberCase cases[] = {
      {0, "0"},
      {45, "45"},
      {5e6f, "5000000"},
      {5e7f, "5E+07"},
      {1.2345678e7f, "1.234568E+07"},
      {3.9e-7f, "3.9E-07"},
      {6.4e-8f, "6.4E-08"},
      {12.5f, "12.5"},
      {0.2f, ".2"},
      {0.0000123f, ".0000123"},
      {1e-7f, ".0000001"},
      {100000, "100000"},
      {0.796f, ".796"},
      {-5, "-5"},
      {53, "53"},
      {1e-8f, "1E-08"},
      {3.4e38f, "3.4E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace lokr
