#include "app/screen_page.h"

#include <filesystem>

#include "core/failure.h"
#include "files/config_files.h"
#include "platform/clock.h"
#include "platform/graphics_png.h"
#include "plots/bode_plot.h"
#include "screens/app.h"

namespace lokr {

namespace {

// A display nobody looks at and a keyboard that has nothing to say.
class NoInput : public FrontEnd {
 public:
  void Present(const Display&) override {}
  InputStatus Pump(KeyBuffer&, std::chrono::milliseconds) override { return InputStatus::kEnded; }
  void Beep() override {}
};

}  // namespace

std::string ScreenPagePng(const DesignState& ds, float start_decade, bool step_response) {
  NoInput front_end;
  SystemClock clock;
  Platform platform;
  platform.folder = std::filesystem::current_path();
  platform.front_end = &front_end;
  platform.clock = &clock;
  App app(platform);
  try {
    ReadPlotConfig(platform.folder, app.plot_config);
  } catch (const Failure& f) {
    if (f.number() != error::kFileNotFound) throw;
  }
  app.ds = ds;
  // The design's warnings were answered already; the page is the one shown after them.
  app.ds.WarningsAcknowledged = true;
  app.start_decade = start_decade;
  try {
    if (DrawBodePlot(app) != BodeOutcome::kShown) Fail(error::kIllegalFunctionCall);
    if (step_response) DrawStepResponse(app);
  } catch (const InputEnded&) {
    Fail(error::kIllegalFunctionCall);  // a box would wait for a key: no page to write
  }
  std::string png = GraphicsPng(app.con.graphics());
  if (png.empty()) Fail(error::kOutOfMemory);
  return png;
}

}  // namespace lokr
