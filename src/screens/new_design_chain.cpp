// The two chains a typed-in design goes through before its Bode plot.

#include "engine/design_analysis.h"
#include "engine/synthesis.h"
#include "screens/component_screens.h"
#include "screens/entry_screens.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace lokr {

ScreenId RunNewDesign(App& app) {
  app.design_name.clear();  // a typed design has no file yet
  Console& con = app.con;
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 12, 40, 12, 66, 0, 15, 11);
  ParameterEntry(app);
  SynthesizeLoop(app.ds);
  app.ds.PMFO = app.ds.PMBW;
  PhaseMarginScreen(app);
  ComponentsFromTimeConstants(app.ds);
  ComponentScreen(app);
  // After Enter the analysis has derived the same values already; after standard values
  // they follow from the typed components.
  TimeConstantsFromComponents(app.ds);
  ForgetUnityGainPoint(app.ds);
  return ScreenId::kBodePlot;
}

ScreenId RunOldDesign(App& app) {
  app.design_name.clear();
  OldDesignEntry(app);
  ForgetUnityGainPoint(app.ds);
  return ScreenId::kBodePlot;
}

}  // namespace lokr
