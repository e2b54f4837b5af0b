// The charge-pump results page with its option menu, and the save screen of its file.

#include <string>

#include "files/charge_pump_file.h"
#include "files/design_file.h"
#include "platform/key_code.h"
#include "results/cp_report.h"
#include "results/cp_results_page.h"
#include "screens/cp_help_pages.h"
#include "screens/cp_loop.h"
#include "screens/cp_refusal.h"
#include "screens/design_file_screens.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace lokr {

namespace {

// The described menu's box and keys, two rows taller as the active loop's menu with its
// added keys: the quit legend moves down with the bottom frame to row 25, F6 on row
// 23, F7 and F8 sharing row 24.
void DrawCpOptionMenu(Console& con) {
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
                  });
  // Written without a line end: a line end on the last rows would scroll the page.
  con.WriteAt(24, 56, 11, 6, " F7");
  con.WriteAt(24, 60, 15, 6, "Noise");
  con.WriteAt(24, 66, 11, 6, "F8");
  con.WriteAt(24, 69, 15, 6, "Lock");
  con.WriteAt(25, 57, 15, 0, " Q");
  con.WriteAt(25, 59, 10, 0, "uit ");
  con.WriteAt(25, 63, 7, 0, "[No Save] ");
}

enum class CpSaveOutcome { kSaved, kNoName, kFailed };

// The save screen: the .LKP listing, the name, the atomic save. A refused name or a
// failing save shows its error for 2 seconds and leaves the design in memory as it was;
// the save screen then asks again.
CpSaveOutcome SaveCpDesign(App& app) {
  Console& con = app.con;
  const std::string name = AskSaveName(app, kChargePumpPattern, kChargePumpExtension);
  if (name.empty()) return CpSaveOutcome::kNoName;
  const std::string file_name = name + std::string(kChargePumpExtension);
  try {
    if (!IsDesignName(name)) Fail(error::kBadFileName);
    con.Clear();
    WriteChargePumpFile(app.platform.folder, file_name, *app.charge_pump);
  } catch (const Failure& f) {
    ShowFileFailure(app, f.number());
    return CpSaveOutcome::kFailed;
  }
  app.charge_pump_name = name;
  con.SetColour(14, 0);
  con.Clear();
  con.WriteLineAt(12, 35, 14, 0, file_name);
  con.WriteLineAt(14, 30, 15, 0, "Design File Created");
  con.Pause(2);
  return CpSaveOutcome::kSaved;
}

}  // namespace

ScreenId RunChargePumpResults(App& app) {
  const std::optional<CpLoopResult> made = CpLoopOfApp(app);
  if (!made) return ScreenId::kMainMenu;
  const CpLoopResult& loop = *made;
  Console& con = app.con;
  DrawCpResultsPage(app, loop);
  DrawCpOptionMenu(con);
  for (;;) {
    switch (KeyCode(con.PollKey())) {
      case key::kShiftF1:
        if (!PrintCpReport(app, loop)) return ScreenId::kChargePumpResults;
        DrawCpOptionMenu(con);
        break;
      case key::kF2:
        return ScreenId::kStartUp;
      case key::kF3:
        return ScreenId::kChargePumpChange;
      case key::kF4:
        return ScreenId::kChargePumpBode;
      case key::kF6:
        return ScreenId::kChargePumpTolerance;
      case key::kF7:
        return ScreenId::kChargePumpNoise;
      case key::kF8:
        return ScreenId::kChargePumpLock;
      case key::kF5: {
        con.SaveScreen();
        CpSaveOutcome outcome = SaveCpDesign(app);
        while (outcome == CpSaveOutcome::kFailed) outcome = SaveCpDesign(app);
        if (outcome == CpSaveOutcome::kNoName) return ScreenId::kChargePumpResults;
        con.RestoreScreen();
        break;
      }
      case 'Q':
      case 'q':
        con.SetColour(15, 0);
        con.Clear();
        return ScreenId::kEnd;
      case 'H':
      case 'h':
        CpHelpPage(app, "results");
        break;
      default:
        break;
    }
  }
}

}  // namespace lokr
