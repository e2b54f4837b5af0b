#include "screens/noise_sources.h"

#include "files/noise_file.h"
#include "noise/settings_inputs.h"

namespace lokr {

noise::NoiseTable ReadNoiseTable(const App& app, const std::string& name,
                                 double lone_slope_db_per_decade) {
  return noise::NoiseTable::Parse(ReadNoiseTableFile(app.platform.folder, name), name,
                                  lone_slope_db_per_decade);
}

noise::PhaseNoiseInputs PhaseNoiseInputsFor(const App& app) {
  return noise::InputsOf(
      app.noise,
      [&app](const std::string& name, double lone_slope) {
        return ReadNoiseTable(app, name, lone_slope);
      },
      app.ds.FR);
}

}  // namespace lokr
