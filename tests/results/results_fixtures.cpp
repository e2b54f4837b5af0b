#include "results/results_fixtures.h"

#include "app/screen_chain.h"
#include "core/checked_math.h"
#include "engine/engine_fixtures.h"
#include "engine/performance.h"
#include "engine/synthesis.h"
#include "screens/screens.h"

namespace lokr::testing {

ScreenRecorder::ScreenRecorder(ScriptedSession& s) : next_(s.script()) {
  s.platform().front_end = this;
}

void ScreenRecorder::Present(const Display& display) {
  if (!display.graphics_mode() &&
      (screens_.empty() || screens_.back().version() != display.text.version()))
    screens_.push_back(display.text);
  next_.Present(display);
}

InputStatus ScreenRecorder::Pump(KeyBuffer& keys, std::chrono::milliseconds wait) {
  return next_.Pump(keys, wait);
}

bool ScreenRecorder::Showed(int row, int column, std::string_view text) const {
  for (const TextScreen& t : screens_)
    if (t.Text(row, column, static_cast<int>(text.size())) == text) return true;
  return false;
}

void RunChainFrom(App& app, ScreenId start) { RunScreenChain(app, start); }

ScreenId RunResultsScreens(App& app) {
  ScreenId next = ScreenId::kResults;
  do {
    next = RunScreen(app, next);
  } while (next == ScreenId::kOptionMenu || next == ScreenId::kOptionMenuKeys);
  return next;
}

}  // namespace lokr::testing
