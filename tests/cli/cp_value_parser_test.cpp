// Values for the double-precision loop family: the same suffixes and units as the floats
// of the entry screens, read as the nearest double of the whole decimal number, and amps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/value_parser.h"

namespace lokr::cli {
namespace {

TEST(DoubleValueParser, SuffixesAndUnitsGiveTheNearestDoubleOfTheDecimalNumber) {
  struct Case {
    const char* text;
    Unit unit;
    const char* decimal;  // the same value written out
  };
  const Case cases[] = {
      {"5m", Unit::kAmps, "5E-3"},
      {"5mA", Unit::kAmps, "0.005"},
      {"5ma", Unit::kAmps, "0.005"},  // units are case-blind
      {"105MHz/V", Unit::kHertzPerVolt, "105E6"},
      {"60.6k", Unit::kHertz, "60600"},
      {"60.6kHz", Unit::kHertz, "60600"},
      {"1meg", Unit::kHertz, "1E6"},
      {"54.5deg", Unit::kDegrees, "54.5"},
      {"1.136", Unit::kRatio, "1.136"},
      {"0.1", Unit::kRatio, "0.1"},  // the double 0.1, not the float's
      {".6", Unit::kRatio, "0.6"},
      {"+3", Unit::kRatio, "3"},
      {"5.E3", Unit::kRatio, "5000"},
      {"102.6pF", Unit::kFarads, "1.026E-10"},
      {"4.3789kOhm", Unit::kOhms, "4378.9"},
      {"60.39k\xCE\xA9", Unit::kOhms, "60390"},
      {"2.2\xC2\xB5", Unit::kFarads, "2.2E-6"},
      {"1.5e-3k", Unit::kHertz, "1.5"},
      {"-2", Unit::kAmps, "-2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseDoubleValue(c.text, c.unit), std::strtod(c.decimal, nullptr)) << c.text;
}

TEST(DoubleValueParser, RefusesWhatTheFloatReaderRefusesAndWhatNoDoubleHolds) {
  struct Case {
    const char* text;
    Unit unit;
    const char* says;
  };
  const Case cases[] = {
      {"abc", Unit::kAmps, "'abc' is not a number"},
      {"5x", Unit::kAmps, "'5x': unknown suffix or unit 'x'"},
      {"5mA", Unit::kHertz, "'5mA': unknown suffix or unit 'A'"},  // amps only where asked
      {"5Hz", Unit::kAmps, "'5Hz': the unit 'Hz' does not fit (in A)"},
      {"1E39", Unit::kRatio, ""},  // a float's overflow is a double's number
      {"1E309", Unit::kRatio, "'1E309' lies outside the range of double precision"},
      {"1E-320", Unit::kRatio, "'1E-320' lies outside the range of double precision"},
      {"1E300G", Unit::kRatio, "'1E300G' lies outside the range of double precision"},
  };
  for (const Case& c : cases) {
    if (!*c.says) {
      EXPECT_EQ(ParseDoubleValue(c.text, c.unit), std::strtod(c.text, nullptr)) << c.text;
      continue;
    }
    try {
      ParseDoubleValue(c.text, c.unit);
      ADD_FAILURE() << c.text << " was taken";
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.says) << c.text;
      EXPECT_TRUE(e.option().empty());
    }
  }
}

// "A" is a unit only where amps are asked for: elsewhere it stays the unknown letter it was.
TEST(DoubleValueParser, AmpsAreAUnitOnlyWhereAsked) {
  for (const Unit unit : {Unit::kRatio, Unit::kOhms}) {
    try {
      ParseValue("1A", unit);
      ADD_FAILURE() << "1A was taken";
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), "'1A': unknown suffix or unit 'A'");
    }
  }
  EXPECT_EQ(UnitName(Unit::kAmps), "A");
}

}  // namespace
}  // namespace lokr::cli
