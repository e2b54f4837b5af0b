#pragma once
// Any loop's response (loop/loop_response.h) sampled into a Bode chart, so a loop family
// draws its Bode picture without curves of its own: it adds the frequencies it marks and
// the caption.

#include "loop/loop_response.h"
#include "pictures/bode_chart.h"

namespace lokr::pictures {

inline constexpr int kResponsePointsPerDecade = 120;

// From from_hz to to_hz, both included, 120 points a decade equally spaced in log f: the
// error |1/(1+G)|, the closed loop |G/(1+G)| and the open loop |G| in dB, and the phase
// margin 180 + arg G in degrees, the phase followed continuously from the first point,
// where it is taken within (-360, 0] degrees (an open loop lags). A range that is not
// 0 < from < to with at most 20 decades raises failure 5.
BodeChart ResponseBodeChart(const loop::LoopResponse& loop, double from_hz, double to_hz);

}  // namespace lokr::pictures
