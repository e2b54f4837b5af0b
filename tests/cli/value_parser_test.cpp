// Values with engineering suffixes and units, against the float the same value typed in
// full on an entry screen would give.

#include "cli/value_parser.h"

#include <gtest/gtest.h>

#include "core/checked_math.h"
#include "text/number_reader.h"

namespace lokr::cli {
namespace {

float Typed(const char* text) { return Store(ParseNumberText(text, false)); }

TEST(ValueParser, SuffixesAndUnitsGiveTheFloatOfTheTypedNumber) {
  struct Case {
    const char* text;
    Unit unit;
    const char* typed;  // the same value as the entry screens take it
  };
  const Case cases[] = {
      {"45", Unit::kDegrees, "45"},
      {"45deg", Unit::kDegrees, "45"},
      {".796", Unit::kVoltsPerRadian, ".796"},
      {"796m", Unit::kVoltsPerRadian, "796E-3"},
      {"0.2V/rad", Unit::kVoltsPerRadian, ".2"},
      {"1k", Unit::kHertz, "1000"},
      {"1kHz", Unit::kHertz, "1000"},
      {"1khz", Unit::kHertz, "1000"},
      {"2.5MHz", Unit::kHertz, "2.5E6"},
      {"1meg", Unit::kHertz, "1E6"},
      {"1.5mHz", Unit::kHertz, "1.5E-3"},
      {"1G", Unit::kHertz, "1E9"},
      {"5MHz/V", Unit::kHertzPerVolt, "5E6"},
      {"4.7nF", Unit::kFarads, "4.7E-9"},
      {"390n", Unit::kFarads, "3.9E-7"},
      {"64E-9F", Unit::kFarads, "6.4E-8"},
      {"2.2uF", Unit::kFarads, "2.2E-6"},
      {"2.2\xC2\xB5"
       "F",
       Unit::kFarads, "2.2E-6"},
      {"10pF", Unit::kFarads, "1E-11"},
      {"1F", Unit::kFarads, "1"},
      {"10kOhm", Unit::kOhms, "10000"},
      {"10kohms", Unit::kOhms, "10000"},
      {"4.7k\xCE\xA9", Unit::kOhms, "4700"},
      {"1.2E3", Unit::kRatio, "1200"},
      {"1e5", Unit::kRatio, "1E5"},
      {"100k", Unit::kRatio, "1E5"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseValue(c.text, c.unit), Typed(c.typed)) << c.text;
}

TEST(ValueParser, RefusesWhatIsNoValueOfTheParameter) {
  struct Case {
    const char* text;
    Unit unit;
    const char* says;
  };
  const Case cases[] = {
      {"abc", Unit::kDegrees, "is not a number"},
      {"", Unit::kHertz, "is not a number"},
      {"k", Unit::kHertz, "is not a number"},
      {"1kF", Unit::kHertz, "does not fit"},
      {"45Hz", Unit::kDegrees, "does not fit"},
      {"10Ohm", Unit::kRatio, "does not fit"},
      {"1x", Unit::kHertz, "unknown suffix or unit"},
      {"1K", Unit::kHertz, "unknown suffix or unit"},  // suffixes are case-sensitive
      {"1kk", Unit::kHertz, "unknown suffix or unit"},
      {"1.2.3", Unit::kRatio, "unknown suffix or unit"},
      {"1E39", Unit::kRatio, "is too large"},
      {"1E300G", Unit::kRatio, "is too large"},
  };
  for (const Case& c : cases) {
    try {
      ParseValue(c.text, c.unit);
      ADD_FAILURE() << c.text << " was taken";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << c.text << ": " << e.what();
    }
  }
}

TEST(ValueParser, UnitsOfTheAnalyses) {
  struct Case {
    const char* text;
    Unit unit;
    const char* typed;  // empty: refused, and the message says `says`
    const char* says = "";
  };
  const Case cases[] = {
      {"5%", Unit::kPercent, "5"},
      {"0.5", Unit::kPercent, ".5"},
      {"-100dBc/Hz", Unit::kDbcPerHz, "-100"},
      {"-150dBc", Unit::kDbcPerHz, "-150"},
      {"10nV/rtHz", Unit::kVoltsPerRootHz, "1E-8"},
      {"10nV/\xE2\x88\x9AHz", Unit::kVoltsPerRootHz, "1E-8"},
      {"1pA/rtHz", Unit::kAmpsPerRootHz, "1E-12"},
      {"300K", Unit::kKelvin, "300"},
      {"5%", Unit::kOhms, "", "does not fit"},
      {"1pA/rtHz", Unit::kVoltsPerRootHz, "", "does not fit"},
      {"-100dBc", Unit::kRatio, "", "does not fit"},
      // A capital K is kelvin only where a temperature is asked for.
      {"1K", Unit::kOhms, "", "unknown suffix or unit"},
  };
  for (const Case& c : cases) {
    if (*c.typed) {
      EXPECT_EQ(ParseValue(c.text, c.unit), Typed(c.typed)) << c.text;
      continue;
    }
    try {
      ParseValue(c.text, c.unit);
      ADD_FAILURE() << c.text << " was taken";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << c.text << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace lokr::cli
