#include "files/config_files.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "files/file_access.h"
#include "text/number_reader.h"

namespace lokr {

namespace {

// The file's numbers, or none for a folder without the file.
std::optional<std::vector<float>> ConfigNumbersIfPresent(const std::filesystem::path& folder,
                                                         const char* name, int count) {
  const auto path = FindCaseBlind(folder, name);
  if (!path) return std::nullopt;
  return ReadFileNumbers(ReadRegularFile(*path), count);
}

std::vector<float> ReadConfigNumbers(const std::filesystem::path& folder, const char* name,
                                     int count) {
  std::optional<std::vector<float>> v = ConfigNumbersIfPresent(folder, name, count);
  if (!v) Fail(error::kFileNotFound);
  return std::move(*v);
}

// A setting stored as a 16-bit integer: nearest, ties to even; out of range raises 6.
int ToInteger(float v) {
  const double r = std::nearbyint(static_cast<double>(v));
  if (r < -32768 || r > 32767) Fail(error::kOverflow);
  return static_cast<int>(r);
}

}  // namespace

void ReadDisplayConfig(const std::filesystem::path& folder, DisplayConfig& out) {
  const auto v = ReadConfigNumbers(folder, kDisplayConfigName, 10);
  DisplayConfig c;
  c.DumpPrinterType = ToInteger(v[0]);
  c.DumpPort = ToInteger(v[1]);
  c.DumpDensity = ToInteger(v[2]);
  c.DumpScaleX = v[3];
  c.DumpScaleY = v[4];
  c.DumpInvert = ToInteger(v[5]);
  c.DumpRotate = ToInteger(v[6]);
  c.FormFeedSetting = ToInteger(v[7]);
  c.DumpMaxX = ToInteger(v[8]);
  c.DumpMaxY = ToInteger(v[9]);
  out = c;
}

void ReadPlotConfig(const std::filesystem::path& folder, PlotConfig& out) {
  if (!ReadPlotConfigIfPresent(folder, out)) Fail(error::kFileNotFound);
}

bool ReadPlotConfigIfPresent(const std::filesystem::path& folder, PlotConfig& out) {
  const auto v = ConfigNumbersIfPresent(folder, kPlotConfigName, 3);
  if (!v) return false;
  out = PlotConfig{(*v)[0], (*v)[1], (*v)[2]};
  return true;
}

int ConfigColour(float setting) {
  const double r = std::nearbyint(static_cast<double>(setting));
  if (r < 0 || r > 15) Fail(error::kIllegalFunctionCall);
  return static_cast<int>(r);
}

int ClosedLoopFactorSetting(const PlotConfig& cfg) { return cfg.ClosedLoopTimesN == 1 ? 1 : 0; }

}  // namespace lokr
