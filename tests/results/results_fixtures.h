#pragma once
// Designs and drivers the results, report and design-file tests share.

#include <string_view>
#include <vector>

#include "engine/design_state.h"
#include "screens/app.h"
#include "screens/screen_id.h"
#include "support/scripted_session.h"

namespace lokr::testing {

// The synthesis example (PM 45 deg at BW 1000 Hz, KV 1E6 Hz/V, KD 0.796, N 100, BV 1 MHz,
// FR 100 kHz, KO 100000, BO 1500 Hz) with R2 = 1000 and its calculated components, after
// a sweep that found FO = 1000 Hz at the synthesised phase margin: every figure set.
DesignState WorkedExampleDesign();

// A design made from the sample values of the entry screens, with the standard-value
// components R1 12 kOhm, C1 390 nF, R2 1 kOhm, C2 64 nF.
DesignState SampleValueDesign();

// Runs the screen chain from `start` the way the program's top loop does (error screen
// included) until the program ends or the script runs out.
void RunChainFrom(App& app, ScreenId start);

// Runs the results page and its option menu, screen by screen as the chain does, until
// they hand over to a screen outside them; returns that screen.
ScreenId RunResultsScreens(App& app);

// Keeps every text screen the program shows, also those shown only during a pause
// (messages such as "Design File Created"), which a script's checks never see. Installs
// itself as the session's front-end and passes everything on to the script.
class ScreenRecorder : public FrontEnd {
 public:
  explicit ScreenRecorder(ScriptedSession& s);
  void Present(const Display& display) override;
  InputStatus Pump(KeyBuffer& keys, std::chrono::milliseconds wait) override;
  void Beep() override { next_.Beep(); }

  // Whether some text screen shown had `text` at (row, column).
  bool Showed(int row, int column, std::string_view text) const;
  const std::vector<TextScreen>& screens() const { return screens_; }

 private:
  ScriptedFrontEnd& next_;
  std::vector<TextScreen> screens_;
};

}  // namespace lokr::testing
