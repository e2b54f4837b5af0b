#pragma once
// The program-wide state: the design record, what the entry screens leave for each other,
// the configuration, the plot view and the flags the screens share. One App lives for the
// whole run; RestartProgram resets it.

#include <optional>
#include <string>

#include "engine/design_state.h"
#include "files/charge_pump_design.h"
#include "files/config_files.h"
#include "files/design_file.h"
#include "files/noise_file.h"
#include "pages/bode_view.h"
#include "platform/console.h"
#include "screens/cp_analysis_settings.h"

namespace lokr {

// What outlives one call of the line editor. Every entry screen chooses its own row and
// column, but a screen that does not choose the field index, mode, Esc target or
// background works with those the screen before it left (the old-design entry takes
// over the field index, the change-values screen field, mode and Esc target, the
// standard values the phase-margin screen's background and Esc target); the editor's
// last key carries over to its next call.
struct EntrySettings {
  int background = 0;
  int field = 0;       // 1..17: help page and sample value
  int mode = 0;        // 0 new design, 1 old design, 2 phase-margin and component screens
  int esc_target = 0;  // 2: Esc goes back to change values; else to the main menu
  int last_char = 0;   // code of the last non-empty key the editor read
};

// What the screens keep for each other, as a value: a copy taken at one screen lets a run
// start at that screen again (the fuzzers start deep in the chain this way).
struct AppState {
  // Every variable back to zero or empty, the start-up values set.
  void Reset() {
    *this = AppState{};
    ResetDesignState(ds);
  }

  DesignState ds;
  EntrySettings entry;
  DisplayConfig display_config;
  PlotConfig plot_config;

  float start_decade = 0;  // Bode plot D; recomputed on every entry to the plot
  BodeView bode_view;
  int plot_showing = 0;       // 0 Bode plot shown, 1 step response shown
  int plot_request = 0;       // set by change values: the option menu goes to the plot
  int changed_parameter = 0;  // key code of the last key on the change-values screen
  int warning_result = 0;     // a closed warning box's result until it is acted on: 1 F10
  std::string detector_heading;
  int detector_heading_column = 0;
  int main_menu_key = 0;
  // The noise sources typed for the design (F7 on the option menu), kept with it in NAME.LKN.
  noise::NoiseSettings noise;

  // The design file's name without its extension, once the design is saved or loaded;
  // empty for a design typed in. The picture files are named after it.
  std::string design_name;

  // The charge-pump loop of the main menu's F4, once typed or loaded (with its
  // components), and the name of its NAME.LKP file without the extension.
  std::optional<ChargePumpDesign> charge_pump;
  std::string charge_pump_name;
  // Its Bode plot's view and start decade, kept between visits of the plot.
  BodeView cp_bode_view;
  int cp_start_decade = 0;
  // Its noise sources (F7) and lock run (F8) as last typed.
  CpNoiseSettings cp_noise;
  CpLockSettings cp_lock;
  // The lock picture was opened by Tab on the Bode plot, where Tab goes back.
  bool cp_lock_from_bode = false;

  static inline const std::string design_extension{kDesignExtension};
  static inline const std::string design_pattern{kDesignPattern};
};

struct App : AppState {
  explicit App(Platform& p) : platform(p), con(p) { Reset(); }

  Platform& platform;
  Console con;
};

}  // namespace lokr
