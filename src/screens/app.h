#pragma once
// The program-wide state: the design record, the line editor's parameters, the settings,
// the plot view and the flags the screens share. One App lives for the whole run;
// RestartProgram resets it.

#include <string>

#include "engine/design_state.h"
#include "files/config_files.h"
#include "platform/console.h"

namespace lokr {

// The line editor's parameters, set by the calling screen before each call.
struct EntryParams {
  float row = 0, column = 0;
  float background = 0;
  float field = 0;       // 1..17: help page and sample value
  float mode = 0;        // 0 new design, 1 old design, 2 component screens
  float esc_target = 0;  // 2: Esc goes back to change values; else to the main menu
  float value = 0;       // the result; 0 while nothing acceptable was typed
  int last_char = 0;     // code of the last non-empty key read; kept between calls
};

struct App {
  explicit App(Platform& p) : platform(p), con(p) { Reset(); }

  // Every variable back to zero or empty, the start-up values set.
  void Reset() {
    ResetDesignState(ds);
    entry = EntryParams{};
    display_config = DisplayConfig{};
    plot_config = PlotConfig{};
    start_decade = 0;
    plot_showing = 0;
    plot_request = 0;
    detector_heading.clear();
    detector_heading_column = 0;
    main_menu_key = 0;
    design_name.clear();
  }

  Platform& platform;
  Console con;
  DesignState ds;
  EntryParams entry;
  DisplayConfig display_config;
  PlotConfig plot_config;

  float start_decade = 0;  // Bode plot D; recomputed on every entry to the plot
  int plot_showing = 0;    // 0 Bode plot shown, 1 step response shown
  int plot_request = 0;    // set by change values: the option menu goes to the plot
  std::string detector_heading;
  int detector_heading_column = 0;
  int main_menu_key = 0;
  // The design file's name without its extension, once the design is saved or loaded;
  // empty for a design typed in. The picture files are named after it.
  std::string design_name;

  const std::string design_extension = ".LKR";
  const std::string design_pattern = "*.LKR";
};

}  // namespace lokr
