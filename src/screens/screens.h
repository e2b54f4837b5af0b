#pragma once
// The entry point of every screen of the chain. Each runs its screen and returns the
// next; none returns to the screen that called it.

#include "screens/app.h"
#include "screens/screen_failure.h"
#include "screens/screen_id.h"

namespace lokr {

ScreenId RunStartUp(App& app);
ScreenId RunMainMenu(App& app);
ScreenId RunInputSource(App& app);
ScreenId RunNewDesign(App& app);
ScreenId RunOldDesign(App& app);
ScreenId RunLoadDesign(App& app);
ScreenId RunBodePlot(App& app);
ScreenId RunResults(App& app);
ScreenId RunOptionMenu(App& app);
ScreenId RunOptionMenuKeys(App& app);
ScreenId RunSaveDesignAgain(App& app);
ScreenId RunChangeValues(App& app);
ScreenId RunChangeValuesPrevious(App& app);
ScreenId RunCircuitPages(App& app);
ScreenId RunTolerances(App& app);
ScreenId RunPhaseNoiseEntry(App& app);
ScreenId RunPhaseNoisePlot(App& app);
ScreenId RunChargePumpSource(App& app);
ScreenId RunChargePumpDesign(App& app);
ScreenId RunChargePumpManual(App& app);
ScreenId RunChargePumpLoad(App& app);
ScreenId RunChargePumpComponents(App& app);
ScreenId RunChargePumpResults(App& app);
ScreenId RunChargePumpChange(App& app);
ScreenId RunChargePumpBode(App& app);
ScreenId RunChargePumpTolerance(App& app);
ScreenId RunChargePumpNoise(App& app);
ScreenId RunChargePumpNoisePlot(App& app);
ScreenId RunChargePumpLock(App& app);
ScreenId RunChargePumpLockPlot(App& app);

// The error screen for a failure; returns where the program continues: where a
// ScreenFailure says, else as the number says.
ScreenId RunErrorScreen(App& app, const Failure& failure);
// The error texts alone, then Enter: used at start-up for a failing configuration file.
void ShowErrorAndWaitForEnter(App& app, int number);

}  // namespace lokr
