// The charge-pump loop's phase-noise plot screen: Shift-F1 dumps the page, P saves its
// picture as NAME-noise.svg and .png, Enter goes back to the results page. A fault of
// the analysis is shown and the results page follows.

#include "dump/screen_dump.h"
#include "pictures/chargepump_noise_chart.h"
#include "platform/key_code.h"
#include "plots/cp_noise_plot.h"
#include "plots/picture_key.h"
#include "screens/cp_noise_inputs.h"
#include "screens/screens.h"

namespace lokr {

ScreenId RunChargePumpNoisePlot(App& app) {
  const std::optional<CpLoopResult> made = CpLoopOfApp(app);
  if (!made) return ScreenId::kMainMenu;
  const CpLoopResult& loop = *made;
  Console& con = app.con;
  noise::PhaseNoiseResult result;
  try {
    result = AnalyzeCpNoise(loop, app.cp_noise);
    DrawCpNoisePlot(app, loop, result);
  } catch (const Failure& f) {
    ShowErrorAndWaitForEnter(app, f.number());
    return ScreenId::kChargePumpResults;
  } catch (const noise::NoiseInputError&) {
    ShowErrorAndWaitForEnter(app, error::kIncorrectData);
    return ScreenId::kChargePumpResults;
  }
  for (;;) {
    const int k = KeyCode(con.PollKey());
    if (k == key::kEnter) return ScreenId::kChargePumpResults;
    if (k == key::kShiftF1) {
      DumpScreen(app);
      con.Beep();
    }
    if (k == 'P' || k == 'p') {
      const std::string saved_name = app.design_name;
      app.design_name = app.charge_pump_name;  // the pictures are named after the .LKP file
      SavePagePicture(app, "noise", [&](const pictures::PictureOptions& options) {
        return BothFormats(pictures::NoisePicture(
            pictures::ChargePumpNoiseChart(loop.parts, loop.analysis, result), options));
      });
      app.design_name = saved_name;
    }
  }
}

}  // namespace lokr
