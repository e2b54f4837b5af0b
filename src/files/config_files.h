#pragma once
// DISPLAY.CFG (the ten screen-dump settings) and LOKR.CFG (the three plot settings).

#include <filesystem>

namespace lokr {

struct DisplayConfig {
  int DumpPrinterType = 3;
  int DumpPort = 0;
  int DumpDensity = 3;
  float DumpScaleX = 1;
  float DumpScaleY = 1;
  int DumpInvert = 0;
  int DumpRotate = 0;
  int FormFeedSetting = 0;
  int DumpMaxX = 639;
  int DumpMaxY = 349;
};

struct PlotConfig {
  float PlotBackground = 0;
  float GridColour = 8;
  float ClosedLoopTimesN = 0;
};

inline constexpr const char* kDisplayConfigName = "DISPLAY.CFG";
inline constexpr const char* kPlotConfigName = "LOKR.CFG";

// Read from the folder; a failure throws its numbered Failure (53 missing, 62 short,
// 6 a value out of range) and leaves `out` unchanged.
void ReadDisplayConfig(const std::filesystem::path& folder, DisplayConfig& out);
void ReadPlotConfig(const std::filesystem::path& folder, PlotConfig& out);
// The same, but a folder without the file is no failure: false, `out` unchanged. A run
// of the command line in-process looks for LOKR.CFG each call, and a throw costs more
// than the lookup.
bool ReadPlotConfigIfPresent(const std::filesystem::path& folder, PlotConfig& out);

// A colour setting as used: rounded to the nearest integer; outside 0..15 raises 5.
int ConfigColour(float setting);
// ClosedLoopTimesN as used: 1 scales the closed loop by N, any other value acts as 0.
int ClosedLoopFactorSetting(const PlotConfig& cfg);

}  // namespace lokr
