#pragma once
// The screen chain as a state machine: the dispatcher that runs each screen and follows
// the screen it returns, transfers and failures included.

#include "screens/app.h"
#include "screens/screen_id.h"

namespace lokr {

// Runs one screen; returns the next.
ScreenId RunScreen(App& app, ScreenId id);

// Runs the screens from `start`, each returning the next, with transfers followed and
// failures shown by the error screen, until a screen ends the program or input ends.
void RunScreenChain(App& app, ScreenId start);

// Runs the chain from `start` (start-up, unless a test or fuzzer starts deeper with the
// state that screen expects) until the program ends, then leaves the console in text
// mode, white on black; returns the exit status.
int RunProgram(App& app, ScreenId start = ScreenId::kStartUp);

}  // namespace lokr
