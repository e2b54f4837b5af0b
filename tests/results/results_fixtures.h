#pragma once
// Drivers the results, report and design-file tests share (their designs are the
// engine fixtures').

#include <string_view>
#include <vector>

#include "engine/design_state.h"
#include "engine/engine_fixtures.h"
#include "screens/app.h"
#include "screens/screen_id.h"
#include "support/scripted_session.h"

namespace lokr::testing {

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
