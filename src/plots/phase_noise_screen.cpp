// The phase-noise plot screen: the arrows move the band the figures are integrated over
// in 1-2-5 steps, Shift-F1 dumps the screen, P saves its picture, Enter goes on to the
// results page.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "dump/screen_dump.h"
#include "noise/noise_table.h"
#include "noise/settings_inputs.h"
#include "pictures/active_charts.h"
#include "platform/key_code.h"
#include "plots/phase_noise_plot.h"
#include "plots/picture_key.h"
#include "screens/noise_sources.h"
#include "screens/screen_failure.h"
#include "screens/screens.h"

namespace lokr {

namespace {

// The next value of the 1-2-5 series above (up) or below f.
double SeriesStep(double f, bool up) {
  const double decade = std::pow(10.0, std::floor(std::log10(f)));
  constexpr double kSteps[] = {0.2, 0.5, 1, 2, 5, 10, 20};
  if (up) {
    for (double m : kSteps)
      if (decade * m > f * (1 + 1e-9)) return decade * m;
  } else {
    for (int i = static_cast<int>(std::size(kSteps)) - 1; i >= 0; --i)
      if (decade * kSteps[i] < f * (1 - 1e-9)) return decade * kSteps[i];
  }
  return f;
}

// Moves one end of the band by a step; false when it is at its limit already.
bool MoveBand(App& app, int key_code, const noise::OffsetRange& band,
              const noise::OffsetRange& range) {
  noise::OffsetRange b = band;
  switch (key_code) {
    case key::kLeft:
      b.min_hz = std::max(SeriesStep(b.min_hz, false), range.min_hz);
      break;
    case key::kRight:
      b.min_hz = SeriesStep(b.min_hz, true);
      break;
    case key::kDown:
      b.max_hz = SeriesStep(b.max_hz, false);
      break;
    case key::kUp:
      b.max_hz = std::min(SeriesStep(b.max_hz, true), range.max_hz);
      break;
    default:
      return false;
  }
  if (!(b.min_hz < b.max_hz) || (b.min_hz == band.min_hz && b.max_hz == band.max_hz)) return false;
  app.noise.band_from_hz = b.min_hz;
  app.noise.band_to_hz = b.max_hz;
  return true;
}

// A fault of reading the tables or of the drawing is shown and the results page follows,
// as after a failed dump.
template <typename Step>
auto OrBackToResults(Step step) {
  try {
    return step();
  } catch (const Failure& f) {
    throw ScreenFailure(f.number(), ErrorResume::kResults);
  } catch (const noise::NoiseInputError&) {
    throw ScreenFailure(error::kIncorrectData, ErrorResume::kResults);
  }
}

NoisePlot Draw(App& app, const noise::PhaseNoiseInputs& inputs) {
  return OrBackToResults([&] { return DrawPhaseNoisePlot(app, inputs); });
}

}  // namespace

ScreenId RunPhaseNoisePlot(App& app) {
  Console& con = app.con;
  // The tables are read once; moving the band draws the same sources again.
  noise::PhaseNoiseInputs inputs = OrBackToResults([&] { return PhaseNoiseInputsFor(app); });
  NoisePlot shown = Draw(app, inputs);
  for (;;) {
    const int k = KeyCode(con.PollKey());
    if (k == 0) continue;
    if (k == key::kEnter) return ScreenId::kResults;
    if (k == key::kShiftF1) {
      DumpScreen(app);
      con.Beep();
    }
    if (k == 'P' || k == 'p')
      SavePagePicture(app, "noise", [&](const pictures::PictureOptions& options) {
        return BothFormats(
            pictures::NoisePicture(pictures::ActiveNoiseChart(app.ds, shown.result), options));
      });
    const noise::OffsetRange band{shown.result.integrated.min_hz, shown.result.integrated.max_hz};
    if (MoveBand(app, k, band, *inputs.grid)) {
      inputs.band = noise::BandWithin(app.noise, *inputs.grid);
      shown = Draw(app, inputs);
    }
  }
}

}  // namespace lokr
