// The two chains a typed-in design goes through before its Bode plot: the design flow's
// steps (engine/design_flow.h), asked on the entry, phase-margin and component screens.

#include "engine/design_flow.h"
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
  DesignQuestions q;
  AskParametersOnScreen(app, q);
  AskComponentsOnScreen(app, q);
  // Warning 3 ends the entry: it starts again on a cleared screen.
  if (!EnterNewDesign(app.ds, q)) return ScreenId::kNewDesign;
  return ScreenId::kBodePlot;
}

ScreenId RunOldDesign(App& app) {
  app.design_name.clear();
  DesignQuestions q;
  AskOldDesignOnScreen(app, q);
  EnterOldDesign(app.ds, q);
  return ScreenId::kBodePlot;
}

}  // namespace lokr
