// The results page with its option menu, as screens of the chain.

#include "engine/synthesis.h"
#include "platform/key_code.h"
#include "results/option_menu.h"
#include "results/report.h"
#include "results/results_page.h"
#include "screens/design_file_screens.h"
#include "screens/help_pages.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace lokr {

void DrawOptionMenu(Console& con) {
  // Two rows taller than the described box: the F6 and F7 lines go below F5 and the
  // quit legend moves down with the bottom frame to row 25.
  DrawBox(con, 21, 64, 6, 20, 0, 7, 6);
  WriteItems(con, {
                      {17, 57, 14, 0, " Select Option "},
                      {18, 56, 11, 6,
                       "\x18"
                       "F1"},
                      {18, 60, 15, 6, "Print"},
                      {19, 56, 11, 6, " F2"},
                      {19, 60, 15, 6, "Main Menu"},
                      {20, 56, 11, 6, " F3"},
                      {20, 60, 15, 6, "Change Values"},
                      {21, 56, 11, 6, " F4"},
                      {21, 60, 15, 6, "Bode Plot"},
                      {22, 56, 11, 6, " F5"},
                      {22, 60, 15, 6, "Save File"},
                      {23, 56, 11, 6, " F6"},
                      {23, 60, 15, 6, "Tolerances"},
                      {24, 56, 11, 6, " F7"},
                      {24, 60, 15, 6, "Phase Noise"},
                      {20, 32, 14, 0, " H"},
                      {20, 34, 10, 0, " FOR MORE HELP "},
                  });
  // Written without a line end: a line end on the last row would scroll the page.
  con.WriteAt(25, 57, 15, 0, " Q");
  con.WriteAt(25, 59, 10, 0, "uit ");
  con.WriteAt(25, 63, 7, 0, "[No Save] ");
}

// ShowResults: the page afresh, then the menu.
ScreenId RunResults(App& app) {
  app.con.SetTextMode();
  DrawResultsPage(app);
  app.plot_request = 0;
  return ScreenId::kOptionMenu;
}

ScreenId RunOptionMenu(App& app) {
  // Change values asks for the plot of the values it shows.
  if (app.plot_request != 0) {
    TimeConstantsFromComponents(app.ds);
    return ScreenId::kBodePlot;
  }
  DrawOptionMenu(app.con);
  return ScreenId::kOptionMenuKeys;
}

ScreenId RunOptionMenuKeys(App& app) {
  Console& con = app.con;
  for (;;) {
    switch (KeyCode(con.PollKey())) {
      case key::kShiftF1:
        PrintReport(app);
        DrawOptionMenu(con);
        break;
      case key::kF2:
        return ScreenId::kStartUp;
      case key::kF3:
        return ScreenId::kChangeValues;
      case key::kF4:
        return ScreenId::kBodePlot;
      case key::kF5:
        con.SaveScreen();
        con.Clear();
        if (SaveDesign(app) == SaveOutcome::kNoName) return ScreenId::kResults;
        con.RestoreScreen();
        break;
      case key::kF6:
        return ScreenId::kTolerances;
      case 'Q':
      case 'q':
        con.SetColour(15, 0);
        con.Clear();
        return ScreenId::kEnd;
      case 'H':
      case 'h':
        con.SaveScreen();
        SummaryHelpPage(app);
        con.RestoreScreen();
        break;
      default:
        break;
    }
  }
}

}  // namespace lokr
