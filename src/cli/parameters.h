#pragma once
// The parameters of the command line as data: option, unit, the value it stands for, its
// sample value (the one F1 fills in, taken when the option is left out) and its range.

#include <string_view>

#include "cli/value_parser.h"

namespace lokr::cli {

enum class Floor { kAboveZero, kAtLeastOne };

struct Parameter {
  std::string_view option;  // without the dashes
  std::string_view json_key;
  Unit unit;
  int sample_field;  // kSampleValues index of the default
  Floor floor;
  std::string_view meaning;
};

// Parameter entry's fields 1..10, in their order, then R2 (field 11).
inline constexpr Parameter kDesignParameters[] = {
    {"pm", "pm_deg", Unit::kDegrees, 1, Floor::kAboveZero, "desired phase margin"},
    {"bw", "bw_hz", Unit::kHertz, 2, Floor::kAboveZero, "loop bandwidth BW"},
    {"kv", "kv_hz_per_v", Unit::kHertzPerVolt, 3, Floor::kAboveZero, "VCO tuning sensitivity KV"},
    {"kd", "kd_v_per_rad", Unit::kVoltsPerRadian, 4, Floor::kAboveZero, "detector constant KD"},
    {"ka", "ka", Unit::kRatio, 5, Floor::kAboveZero, "optional DC gain KA"},
    {"n", "n", Unit::kRatio, 6, Floor::kAtLeastOne, "frequency division ratio N"},
    {"bv", "bv_hz", Unit::kHertz, 7, Floor::kAboveZero, "VCO modulation bandwidth BV"},
    {"ko", "ko", Unit::kRatio, 8, Floor::kAboveZero, "op-amp DC open-loop gain KO"},
    {"bo", "bo_hz", Unit::kHertz, 9, Floor::kAboveZero, "op-amp first pole BO"},
    {"fr", "fr_hz", Unit::kHertz, 10, Floor::kAboveZero, "reference frequency FR"},
    {"r2", "r2_ohm", Unit::kOhms, 11, Floor::kAboveZero, "standard value for R2"},
};

// Old-design entry's fields, in the order they are typed (OldValue).
inline constexpr Parameter kOldDesignParameters[] = {
    {"r1", "r1_ohm", Unit::kOhms, 14, Floor::kAboveZero, "filter resistor R1"},
    {"c1", "c1_f", Unit::kFarads, 15, Floor::kAboveZero, "filter capacitor C1"},
    {"r2", "r2_ohm", Unit::kOhms, 16, Floor::kAboveZero, "filter resistor R2"},
    {"c2", "c2_f", Unit::kFarads, 17, Floor::kAboveZero, "filter capacitor C2"},
    {"kv", "kv_hz_per_v", Unit::kHertzPerVolt, 3, Floor::kAboveZero, "VCO tuning sensitivity KV"},
    {"kd", "kd_v_per_rad", Unit::kVoltsPerRadian, 4, Floor::kAboveZero, "detector constant KD"},
    {"ka", "ka", Unit::kRatio, 5, Floor::kAboveZero, "DC gain KA"},
    {"n", "n", Unit::kRatio, 6, Floor::kAboveZero, "frequency division N (below 1 taken as 1)"},
    {"bv", "bv_hz", Unit::kHertz, 7, Floor::kAboveZero, "VCO modulation bandwidth BV"},
    {"ko", "ko", Unit::kRatio, 8, Floor::kAboveZero, "op-amp DC open-loop gain KO"},
    {"bo", "bo_hz", Unit::kHertz, 9, Floor::kAboveZero, "op-amp first pole BO"},
    {"fr", "fr_hz", Unit::kHertz, 10, Floor::kAboveZero, "reference frequency FR"},
};

// The standard values' fields (R1, C1, R2, C2).
inline constexpr Unit kStandardUnits[] = {Unit::kOhms, Unit::kFarads, Unit::kOhms, Unit::kFarads};

}  // namespace lokr::cli
