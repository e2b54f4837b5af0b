#pragma once
// The screen chain as a state machine: each screen returns the next one; a deep exit
// throws a Transfer that the top loop catches.

namespace lokr {

enum class ScreenId {
  kStartUp,               // RestartProgram: reset, read the configuration, then the main menu
  kMainMenu,              // BackToMainMenu
  kNewDesign,             // F1: parameter entry .. component screen, then the Bode plot
  kInputSource,           // F2: manual entry or a design file
  kOldDesign,             // typed-in components, then the Bode plot
  kLoadDesign,            // the design-file load screen, then the Bode plot
  kBodePlot,              // runBodePlot
  kResults,               // ShowResults: results page and option menu
  kOptionMenu,            // OptionMenu entered afresh (draws the menu, or plots on request)
  kOptionMenuKeys,        // the option menu's key loop over a restored results page
  kSaveDesign,            // the save screen again after a failed save
  kChangeValues,          // ChangeValuesScreen afresh
  kChangeValuesPrevious,  // Esc on change values: phase-margin and component screens
  kCircuitPages,          // F3
  kTolerances,            // option menu F6: tolerance entry, the trials, their histograms
  kPhaseNoise,            // option menu F7: the noise sources, then their plot
  kPhaseNoisePlot,        // the phase-noise plot of the sources typed
  kChargePumpSource,      // F4: new charge-pump design, typed components or a .LKP file
  kChargePumpDesign,      // the loop's parts, its filter and the targets, then the components
  kChargePumpManual,      // the loop's parts, its filter and its typed components
  kChargePumpLoad,        // the .LKP load screen
  kChargePumpComponents,  // the components a design computed, standard values typed
  kChargePumpResults,     // the charge-pump results page and its option menu
  kChargePumpChange,      // option menu F3: the values again, the loop derived anew
  kChargePumpBode,        // option menu F4: the charge-pump loop's Bode plot
  kChargePumpTolerance,   // option menu F6: the tolerance entry, the trials, their histograms
  kChargePumpNoise,       // option menu F7: the charge-pump loop's noise sources, then their plot
  kChargePumpNoisePlot,   // the charge-pump loop's phase-noise plot
  kChargePumpLock,        // option menu F8: the lock run's jump, band and duration, then its plot
  kChargePumpLockPlot,    // the charge-pump loop's lock picture
  kEnd,                   // the program ends
};

struct Transfer {
  ScreenId next;
};

[[noreturn]] inline void GoTo(ScreenId next) { throw Transfer{next}; }

}  // namespace lokr
