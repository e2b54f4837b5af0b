#include "report/results_figures.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/engine_fixtures.h"

namespace lokr {
namespace {

// Scripts read figures by key, so the keys and their order are part of the interface.
TEST(ResultsFigures, KeysInPageOrder) {
  std::vector<std::string> keys;
  for (const ResultsFigure& f : ResultsFigures(testing::WorkedExampleDesign()))
    keys.push_back(f.key);
  const std::vector<std::string> expected = {
      "BWT", "FO", "FL", "TL", "FT", "FP", "TP", "RSUP", "NNBF", "NBW", "NVCO", "PMFO", "GML",
      "GMH", "KA", "DF", "F1", "F2", "F3", "T1", "T2",   "T3",   "R1",  "C1",   "R2",   "C2"};
  EXPECT_EQ(keys, expected);
}

TEST(ResultsFigures, WorkedExampleValuesAsThePageShowsThem) {
  std::map<std::string, ResultsFigure> by_key;
  for (const ResultsFigure& f : ResultsFigures(testing::WorkedExampleDesign()))
    by_key.emplace(f.key, f);
  EXPECT_EQ(by_key.at("TL").value_text, "  265.109 uS");
  EXPECT_EQ(by_key.at("F2").value_text, "  407.8431 HZ");
  EXPECT_EQ(by_key.at("R1").value_text, " 9007.718 Ohms");
  EXPECT_EQ(by_key.at("C2").value_text, "    0.065 uF");
  const ResultsFigure& df = by_key.at("DF");
  EXPECT_EQ(df.label, "\xF7 Damping Factor  = ");
  EXPECT_EQ(df.row, 19);
  EXPECT_EQ(df.label_column, 14);
  EXPECT_EQ(df.value_column, 34);
  EXPECT_EQ(by_key.at("BWT").label_colour, 10);
}

}  // namespace
}  // namespace lokr
