/*
 * Turns the typed options of a jitter search into the best design found. The texts of BW and PM
 * are first lifted out of a copy of the design options, since they may be ranges; the remaining
 * parameters are then read as a new design, whose own fields supply the ranges not typed. The
 * minimiser runs over both ranges, and its best point is written back into the copy as parameter
 * text. Refusals on the way become usage errors that name the option concerned.
 */
#include "cli/commands/optimize_search.h"

#include <utility>
#include <variant>

#include "cli/number_text.h"
#include "cli/usage_error.h"
#include "cli/value_parser.h"
#include "cli/value_readers.h"

namespace lokr::cli {

namespace {

// The bandwidths searched by default: three decades below FR/10.
constexpr double kDefaultHighestBwOverFr = 0.1;
constexpr double kDefaultLowestBwOverFr = 1e-4;

// The text typed for a parameter (empty where not typed), taken out of the values.
std::string TakeValue(DesignParameters& p, const std::string& option) {
  // The text is copied before clear(), because it refers to the map's own string. The entry stays
  // in the map with an empty text.
  const auto it = p.values.find(option);
  if (it == p.values.end()) return "";
  std::string text = it->second;
  it->second.clear();  // left out: parameter entry's sample value
  return text;
}

// "FROM:TO", or one value (from == to); each above 0.
noise::SearchRange RangeOf(const std::string& option, const std::string& text, Unit unit,
                           double fallback_from, double fallback_to) {
  if (text.empty()) return {fallback_from, fallback_to};
  // Without a colon, substr(0, npos) is the whole text and from serves as both ends: "1000" gives
  // 1000 to 1000, "1000:50000" gives 1000 to 50000.
  const size_t colon = text.find(':');
  const double from = ValueIn(option, text.substr(0, colon), unit);
  const double to =
      colon == std::string::npos ? from : ValueIn(option, text.substr(colon + 1), unit);
  // Written as negated comparisons so that a NaN is refused too. "0:100" fails the first test and
  // "500:100" the second.
  if (!(from > 0) || !(to >= from))
    throw UsageError(option, "'" + text + "' must be a value or FROM:TO, above 0");
  return {from, to};
}

}  // namespace

ActiveOptimization SearchActiveOptimum(const DesignOptions& design_options,
                                       const NoiseOptions& noise, const std::string& min_pm) {
  DesignOptions base = design_options;
  // Both texts must be taken before ReadDesignSource sees base, which reads the parameters as
  // single values.
  const std::string bw_text = TakeValue(base.parameters, "bw");
  const std::string pm_text = TakeValue(base.parameters, "pm");
  const NoiseRequest request = NoiseRequestOf(noise, GridTexts{});
  const DesignSource source = ReadDesignSource(base);
  if (!std::holds_alternative<NewDesignInputs>(source.design))
    throw UsageError("--optimize",
                     "searches a new design's BW and PM: give its parameters, not a design "
                     "file or an old design");
  const auto& design = std::get<NewDesignInputs>(source.design);
  // The default bandwidths are multiples of this field, so the design is read before the range is
  // settled. At 1e6 Hz an untyped --bw searches 100 Hz to 100 kHz.
  const double fr = design.field[10];
  const noise::SearchRange bw = RangeOf("--bw", bw_text, Unit::kHertz, kDefaultLowestBwOverFr * fr,
                                        kDefaultHighestBwOverFr * fr);
  // With --pm not typed both ends are the design's own phase margin, so only the bandwidth varies.
  const noise::SearchRange pm =
      RangeOf("--pm", pm_text, Unit::kDegrees, design.field[1], design.field[1]);
  ActiveJitterLoop loop{design, source.options, request.sources, request.band, std::nullopt};
  if (!min_pm.empty()) loop.min_pm_deg = ValueIn("--min-pm", min_pm, Unit::kDegrees);

  noise::JitterSearch search;
  try {
    search = noise::MinimiseJitter(ActiveJitterOf(loop), bw, pm);
  } catch (const noise::NoiseInputError& e) {
    // A refused band is reported against --band; any other refusal is put down to the bandwidth
    // range.
    if (e.range() == noise::RefusedRange::kBand) throw UsageError("--band", e.reason());
    throw UsageError("--bw", e.what());
  }
  if (!search.best.jitter_s)
    throw UsageError("--bw",
                     "no design in the range searched completes or meets --min-pm: "
                     "widen the range or ease the limit");
  // The optimum as parameter entry holds it, so that `lokr design --bw --pm` makes it again.
  const float best_bw = static_cast<float>(search.best.bandwidth_hz);
  // Rounding to float moves the point slightly: 123456.789 Hz becomes 123456.7890625 Hz. The texts
  // below are made from the rounded values, so best_bw and best_pm agree with best_design.
  const float best_pm = static_cast<float>(search.best.pm_deg);
  base.parameters.values["bw"] = ShortestText(best_bw);
  base.parameters.values["pm"] = ShortestText(best_pm);
  // The values are positional and must follow the order of ActiveOptimization's fields; bw and pm,
  // or best_bw and best_pm, could be swapped without a compile error.
  return {bw, pm, request, loop.min_pm_deg, std::move(search), best_bw, best_pm, std::move(base)};
}

}  // namespace lokr::cli
