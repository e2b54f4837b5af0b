// Start-up, the main menu over the title screen, and the input-source pop-up.

#include "core/case_blind_path.h"
#include "platform/key_code.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"
#include "screens/title_screen.h"

namespace lokr {

ScreenId RunStartUp(App& app) {
  app.con.SetTextMode();
  app.Reset();
  // A failing configuration file is reported once and leaves its shipped defaults. One
  // missing from the current folder is read from the installed copies, if any.
  const Platform& p = app.platform;
  try {
    DisplayConfig cfg;
    ReadDisplayConfig(FolderHolding(p.folder, p.data_folder, kDisplayConfigName), cfg);
    app.display_config = cfg;
  } catch (const Failure& f) {
    ShowErrorAndWaitForEnter(app, f.number());
  }
  try {
    PlotConfig cfg;
    ReadPlotConfig(FolderHolding(p.folder, p.data_folder, kPlotConfigName), cfg);
    app.plot_config = cfg;
  } catch (const Failure& f) {
    ShowErrorAndWaitForEnter(app, f.number());
  }
  return ScreenId::kMainMenu;
}

ScreenId RunMainMenu(App& app) {
  app.ds.T1 = app.ds.T2 = app.ds.T3 = 0;
  app.main_menu_key = 0;
  app.ds.WarningsAcknowledged = false;
  DrawTitleScreen(app);
  Console& con = app.con;
  for (;;) {
    app.main_menu_key = KeyCode(con.PollKey());
    switch (app.main_menu_key) {
      case key::kF1:
        con.SetTextMode();
        return ScreenId::kNewDesign;
      case key::kF2:
        con.SetTextMode();
        return ScreenId::kInputSource;
      case key::kF3:
        con.SetTextMode();
        con.SetColour(14, 0);
        con.Clear();
        return ScreenId::kCircuitPages;
      case key::kF4:
        con.SetTextMode();
        return ScreenId::kChargePumpSource;
      case key::kEsc:
        con.SetColour(15, 0);
        con.SetTextMode();
        return ScreenId::kEnd;
      default:
        break;
    }
  }
}

ScreenId RunInputSource(App& app) {
  Console& con = app.con;
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 12, 40, 6, 40, 0, 15, 11);
  WriteItems(con, {
                      {8, 27, 10, 0, " Select Manual or Select "},
                      {11, 29, 15, 11, " M"},
                      {11, 31, 0, 11, "anual Entry of Data "},
                      {13, 29, 15, 11, " S"},
                      {13, 31, 0, 11, "elect PreviouS File "},
                      {16, 33, 14, 0, " ESC  "},
                      {16, 38, 10, 0, "Main Menu "},
                  });
  for (;;) {
    const std::string k = UpperKey(con.PollKey());
    if (k == "M") {
      con.Clear();
      return ScreenId::kOldDesign;
    }
    if (k == "S") {
      con.Clear();
      return ScreenId::kLoadDesign;
    }
    if (KeyCode(k) == key::kEsc) return ScreenId::kStartUp;
  }
}

}  // namespace lokr
