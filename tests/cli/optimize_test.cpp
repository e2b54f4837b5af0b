// lokr optimize: the active loop's bandwidth of least jitter against a brute-force scan of
// the same jitter, and through the real program the jitter `lokr noise` reports for the
// optimum's bandwidth and margin.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/active_optimize.h"
#include "cli/run_lokr.h"
#include "engine/sample_values.h"
#include "noise/jitter_search.h"
#include "support/scripted_session.h"

namespace lokr::testing {
namespace {

using Json = nlohmann::json;

// Parameter entry's sample values; a reference of -130 dBc/Hz puts the optimum inside the
// range, where the reference's share in the loop meets the VCO's outside it.
cli::ActiveJitterLoop SampleLoop() {
  cli::ActiveJitterLoop loop;
  for (int field = 1; field <= 10; ++field) loop.design.field[field] = SampleValue(field);
  loop.design.r2_ohm = SampleValue(11);
  loop.sources.reference = noise::NoiseTable::Flat(-130);
  loop.sources.vco = noise::NoiseTable::Point(10e3, -100, noise::kVcoLoneSlopeDbPerDecade);
  loop.sources.detector_floor_dbc_hz = -160;
  loop.sources.filter = {10e-9, 1e-12, 300};
  return loop;
}

double JitterAt(const noise::JitterOf& jitter_of, double bw, double pm) {
  const std::optional<double> j = jitter_of(bw, pm);
  return j ? *j : std::numeric_limits<double>::infinity();
}

TEST(Optimize, LeastJitterBandwidthBeatsABruteForceScanAndItsNeighbours) {
  const noise::JitterOf jitter_of = cli::ActiveJitterOf(SampleLoop());
  const noise::SearchRange bw{50, 5000};
  const noise::JitterSearch s = noise::MinimiseJitter(jitter_of, bw, {45, 45});
  ASSERT_TRUE(s.best.jitter_s);
  const double best = *s.best.jitter_s;
  EXPECT_GT(s.best.bandwidth_hz, bw.from * 1.05);
  EXPECT_LT(s.best.bandwidth_hz, bw.to / 1.05);
  for (const double step : {1.05, 1 / 1.05})
    EXPECT_GE(JitterAt(jitter_of, s.best.bandwidth_hz * step, 45), best) << step;
  double brute = std::numeric_limits<double>::infinity();
  for (int i = 0; i <= 400; ++i)
    brute =
        std::min(brute, JitterAt(jitter_of, bw.from * std::pow(bw.to / bw.from, i / 400.0), 45));
  EXPECT_LE(best, brute);
}

TEST(Optimize, TheOptimumsJitterIsTheOneNoiseReports) {
  ScriptedSession s;
  const LokrResult r = RunLokr(s.folder(), {"optimize", "--ref", "-130", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json best = Json::parse(r.out)["optimize"];
  const LokrResult noise =
      RunLokr(s.folder(), {"noise", "--ref", "-130", "--bw", best["bw_hz"].dump(), "--pm",
                           best["pm_deg"].dump(), "--points", "1", "--json"});
  ASSERT_EQ(noise.status, 0) << noise.err;
  EXPECT_EQ(Json::parse(noise.out)["noise"]["integrated"]["jitter_s_rms"].get<double>(),
            best["jitter_s"].get<double>());
}

}  // namespace
}  // namespace lokr::testing
