#pragma once
// The design's values as options: parameter entry's (a new design, which may also take
// four standard values) or old-design entry's, and the detector type. A value left out
// takes its sample value.

#include <CLI/CLI.hpp>
#include <array>
#include <map>
#include <string>

#include "cli/options/option_texts.h"
#include "cli/parameters.h"

namespace lokr::cli {

// Where the design comes from when no file is named.
enum class Source { kNewDesign, kOldDesign };

struct DesignParameters {
  Source source = Source::kNewDesign;
  OptionTexts values;  // option (without the dashes) -> the text typed
  std::string detector;
  std::string standard;  // a new design's R1,C1,R2,C2
};

// The new design's parameters, --detector and --standard.
void AddNewDesignParameters(CLI::App& sub, DesignParameters& a);
// The old design's parameters and --detector; the design is an old one.
void AddOldDesignParameters(CLI::App& sub, DesignParameters& a);

// A parameter's value, typed or its sample value. Throws UsageError.
float ValueOf(const DesignParameters& a, const Parameter& p);
float DetectorOf(const DesignParameters& a);
std::array<float, 4> StandardOf(const DesignParameters& a);

}  // namespace lokr::cli
