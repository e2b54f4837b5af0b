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
  kEnd,                   // the program ends
};

struct Transfer {
  ScreenId next;
};

[[noreturn]] inline void GoTo(ScreenId next) { throw Transfer{next}; }

}  // namespace lokr
