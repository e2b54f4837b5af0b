#pragma once
// A charge-pump loop's Bode chart, sampled from its response on the seam
// (chargepump/charge_pump_response.h): the open loop, the closed loop, the error and the
// phase margin, fc and fpfd marked, the band from the filter's zero to its first pole
// shaded, the phase margin at fc, and the loop's parts, figures and components in the
// caption. Double precision.

#include "chargepump/analysis.h"
#include "chargepump/filter.h"
#include "chargepump/loop_parts.h"
#include "pictures/bode_chart.h"
#include "pictures/plot_picture.h"
#include "pictures/tolerance_picture.h"

namespace lokr::pictures {

// Whole decades from two below fc's decade to one above fpfd's, and at least three above
// fc's decade: fc two decades in from the left edge, fpfd inside (100 Hz to 10 MHz for fc
// 60.6 kHz at fpfd 1 MHz, the range `lokr cp sweep` takes by default); at most 19 decades,
// fc's end kept, where fpfd is farther from fc.
FrequencyRange ChargePumpBodeRange(double fc_hz, double fpfd_hz);

// The chart over `range` (0 < from < to, at most 20 decades, else failure 5). The
// components are the analysed ones; InputError for bad ones, as AnalyzeLoop raises it.
BodeChart ChargePumpBodeChart(const chargepump::LoopParts& parts, const chargepump::Filter& filter,
                              const chargepump::Analysis& analysis, const FrequencyRange& range);

// The gain axis for a chart whose open loop starts at `top_db` (its largest gain: |G|
// falls with f): 120 dB in 20 dB rows from the multiple of 20 at or above it, where that
// is 60 dB or less, else 240 dB in 40 dB rows from the multiple of 40 at or above it, at
// most 160 dB (a steeper start runs off the top edge); at least 20 dB, so 0 dB is a row.
GainScale ChargePumpGainScale(double top_db);

// The chart as a picture on that scale.
BodePicture ChargePumpBodePicture(const chargepump::LoopParts& parts,
                                  const chargepump::Filter& filter,
                                  const chargepump::Analysis& analysis, const FrequencyRange& range,
                                  PictureOptions options);

// The tolerance histograms of a charge-pump loop's trials (chargepump/loop_evaluator.h's
// five figures, one panel each): fc, the phase margin with the PM limit across, the gain
// margin (a loop without one shows its panel empty), the -3 dB bandwidth and the peaking.
ToleranceChart ChargePumpToleranceChart(const ToleranceSettings& settings);

}  // namespace lokr::pictures
