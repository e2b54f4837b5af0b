#pragma once
// The pictures `lokr cp plot` draws of a charge-pump loop, one a flag: a table of them, so
// another picture of the loop is a row and a function that makes its bytes. A picture with
// options of its own (an analysis's) registers them beside the command's and carries their
// settings, read before the loop is made, in CpPictureRequest.

#include <optional>
#include <span>
#include <string>

#include "cli/chargepump/cp_lock_options.h"
#include "cli/chargepump/cp_loop.h"
#include "cli/chargepump/cp_noise_options.h"
#include "cli/chargepump/cp_optimize.h"
#include "pictures/plot_picture.h"
#include "tolerance/tolerance_analysis.h"

namespace lokr::cli {

// What every picture of the loop is drawn with.
struct CpPictureRequest {
  pictures::PictureFormat format = pictures::PictureFormat::kSvg;
  pictures::PictureOptions options;            // size, theme and the name in the title line
  std::optional<double> from_hz, to_hz;        // as typed, for a picture on a frequency axis
  ToleranceSettings tolerance;                 // the trials of --tolerance
  CpNoiseRequest noise;                        // the sources of --noise
  CpLockTexts lock;                            // the run of --lock, checked against the loop
  std::optional<CpOptimization> optimization;  // the search of --optimize, its best loop
};

struct CpPicture {
  const char* flag;  // without the dashes
  const char* help;
  bool frequency_axis;  // takes --from and --to
  bool noise_sources;   // takes the noise sources (read only then: they may name files)
  std::string (*bytes)(const CpPictureRequest& request, const CpLoop& loop);
  bool searches = false;  // designs its loop by lokr cp optimize's search, drawn of its best
};

// The Bode plot first: the picture drawn when no flag picks one.
std::span<const CpPicture> CpPictures();

// The Bode plot: open loop, closed loop, error and phase margin over --from..--to
// (default pictures::ChargePumpBodeRange), fc and fpfd marked, the loop's figures and
// components beside it. Throws UsageError for a range that is not 0 < from < to within
// 20 decades.
std::string CpBodePictureBytes(const CpPictureRequest& request, const CpLoop& loop);

// The tolerance histograms of the loop's trials with request.tolerance: fc, PM (the PM limit
// across), the gain margin, the -3 dB bandwidth and the peaking.
std::string CpTolerancePictureBytes(const CpPictureRequest& request, const CpLoop& loop);

// The phase noise of each source at the output and the total, over the offsets `lokr cp
// noise` takes by default, the band shaded and the integrated figures beside it.
std::string CpNoisePictureBytes(const CpPictureRequest& request, const CpLoop& loop);

// A frequency jump of the loop in time, as `lokr cp lock` runs it: the frequency error with
// the lock band and the lock time, the phase error under it.
std::string CpLockPictureBytes(const CpPictureRequest& request, const CpLoop& loop);

// The jitter against the crossover over request.optimization's search, a curve a margin
// scanned, the left-out loops as gaps and the optimum (the loop) marked.
std::string CpOptimizePictureBytes(const CpPictureRequest& request, const CpLoop& loop);

}  // namespace lokr::cli
