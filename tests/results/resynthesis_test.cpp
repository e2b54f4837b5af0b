// Re-synthesis after change values: which of the screen's letters change a loop value,
// and what the engine then derives again.

#include <gtest/gtest.h>

#include "core/checked_math.h"
#include "engine/engine_fixtures.h"
#include "engine/synthesis.h"
#include "results/change_values.h"

namespace lokr {
namespace {

class Resynthesis : public ::testing::Test {
 protected:
  void SetUp() override {
    ds = testing::SynthesisExampleDesign();
    ds.WarningsAcknowledged = true;
  }
  DesignState ds;
};

TEST_F(Resynthesis, ComponentChangesAndOpeningOnlyClearAcknowledgement) {
  for (int key : {0, int{'A'}, int{'B'}, int{'C'}, int{'D'}, int{'O'}, int{'P'}, int{'e'}}) {
    DesignState before = ds;
    ResynthesizeAfterChange(ds, ChangesLoopValue(key));
    EXPECT_FALSE(ds.WarningsAcknowledged) << key;
    EXPECT_EQ(ds.T1, before.T1) << key;
    EXPECT_EQ(ds.R1, before.R1) << key;
    EXPECT_EQ(ds.FO, before.FO) << key;
    EXPECT_EQ(ds.BW, before.BW) << key;
    ds.WarningsAcknowledged = true;
  }
}

TEST_F(Resynthesis, LoopValueChangeSynthesisesForMeasuredBandwidthAndMargin) {
  // The last sweep found its unity-gain point at 980 Hz with 43 degrees; KD changed.
  ds.FO = 980;
  ds.PMFO = 43;
  ds.KD = 0.5f;
  const float r2 = ds.R2;
  ResynthesizeAfterChange(ds, ChangesLoopValue('F'));

  DesignState direct = ds;
  direct.BW = 980;
  direct.WC = Store(Real{direct.BW} * direct.PI * 2);
  direct.PM = 43;
  SynthesizeLoop(direct);
  EXPECT_EQ(ds.PM, 43);
  EXPECT_EQ(ds.WC, direct.WC);
  EXPECT_EQ(ds.R2, r2);
  EXPECT_EQ(ds.C1, Store(Div(direct.T2, r2)));
  EXPECT_EQ(ds.C2, Store(Div(direct.T3, r2)));
  EXPECT_EQ(ds.PMFO, direct.PMBW);
  // The time constants come back from the components; FO is the bandwidth they imply.
  EXPECT_EQ(ds.T2, Store(Real{r2} * ds.C1));
  EXPECT_EQ(ds.FO, ds.BW);
  EXPECT_EQ(ds.BWT, ds.BW);
  EXPECT_NEAR(ds.BW, 980, 0.5);
  EXPECT_FALSE(ds.WarningsAcknowledged);
}

TEST_F(Resynthesis, EveryLoopLetterResynthesises) {
  for (int key = 'E'; key <= 'N'; ++key) {
    DesignState d = ds;
    d.FO = 1100;
    ResynthesizeAfterChange(d, ChangesLoopValue(key));
    EXPECT_NEAR(d.FO, 1100, 0.5) << static_cast<char>(key);
    EXPECT_NE(d.R1, ds.R1) << static_cast<char>(key);
  }
}

}  // namespace
}  // namespace lokr
