#pragma once
// The entry point of every screen of the chain. Each runs its screen and returns the
// next; none returns to the screen that called it.

#include "app/app.h"
#include "app/screen_id.h"
#include "platform/failure.h"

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

// The error screen for a failure; returns where the program continues.
ScreenId RunErrorScreen(App& app, const Failure& failure);
// The error texts alone, then Enter: used at start-up for a failing configuration file.
void ShowErrorAndWaitForEnter(App& app, int number);

// Runs the screens from `start`, each returning the next, with transfers followed and
// failures shown by the error screen, until a screen ends the program or input ends.
void RunScreenChain(App& app, ScreenId start);

// Runs the chain from start-up until the program ends, then leaves the console in text
// mode, white on black; returns the exit status.
int RunProgram(App& app);

}  // namespace lokr
