#include "pictures/picture_theme.h"

namespace lokr::pictures {

namespace {

// Okabe-Ito hues.
constexpr Rgb kBlue{0x00, 0x72, 0xB2};
constexpr Rgb kSkyBlue{0x56, 0xB4, 0xE9};
constexpr Rgb kGreen{0x00, 0x9E, 0x73};
constexpr Rgb kPurple{0xCC, 0x79, 0xA7};
constexpr Rgb kVermillion{0xD5, 0x5E, 0x00};
constexpr Rgb kOrange{0xE6, 0x9F, 0x00};
constexpr Rgb kYellow{0xF0, 0xE4, 0x42};
constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

// Dash patterns: solid, long dash, dash-dot, short dash, dots.
const std::vector<double> kSolid{};
const std::vector<double> kLongDash{9, 3.5};
const std::vector<double> kDashDot{6, 2.5, 1.5, 2.5};
const std::vector<double> kShortDash{3.5, 2.5};
const std::vector<double> kDotted{1.2, 2.2};
const std::vector<double> kDashDotDot{6, 2, 1.5, 2, 1.5, 2};
const std::vector<double> kLongShort{9, 2.5, 3.5, 2.5};

const ThemeLook kLight{
    .page = {0xFF, 0xFF, 0xFF},
    .plot = {0xFF, 0xFF, 0xFF},
    .frame = {0x33, 0x33, 0x33},
    .grid = {0xC8, 0xC8, 0xC8},
    .minor_grid = {0xEA, 0xEA, 0xEA},
    .text = {0x1A, 0x1A, 0x1A},
    .muted = {0x55, 0x55, 0x55},
    .marker = {0x70, 0x70, 0x70},
    .band = {0xD9, 0xD9, 0xD9},
    .open_loop = {kBlue, 2.0, kSolid},
    .closed_loop = {kGreen, 1.6, kDashDot},
    .error = {kPurple, 1.6, kShortDash},
    .filter = {kBlack, 1.6, kDotted},
    .phase = {kVermillion, 2.0, kLongDash},
    .frequency_step = {kBlue, 2.0, kSolid},
    .phase_step = {kVermillion, 2.0, kLongDash},
    .unity_gain_bars = kSkyBlue,
    .phase_margin_bars = kGreen,
    .design_value = {kVermillion, 1.8, kSolid},
    .percentile = {kPurple, 1.4, kShortDash},
    .limit = {kBlack, 1.4, kDashDot},
    .noise_total = {kBlack, 2.2, kSolid},
    .noise_vco = {kVermillion, 1.8, kLongDash},
    .noise_reference = {kBlue, 1.8, kDashDot},
    .noise_floor = {kPurple, 1.6, kShortDash},
    .noise_filter = {kGreen, 1.8, kDotted},
    .noise_flicker = {kSkyBlue, 1.6, kDashDotDot},
    .noise_mash = {kOrange, 1.8, kLongShort},
};

const ThemeLook kDark{
    .page = {0x1B, 0x1F, 0x24},
    .plot = {0x12, 0x15, 0x19},
    .frame = {0xB0, 0xB4, 0xBA},
    .grid = {0x44, 0x4A, 0x52},
    .minor_grid = {0x2A, 0x2F, 0x35},
    .text = {0xEC, 0xEC, 0xEC},
    .muted = {0xA8, 0xAC, 0xB2},
    .marker = {0x9A, 0x9E, 0xA4},
    .band = {0x4A, 0x50, 0x58},
    .open_loop = {kSkyBlue, 2.0, kSolid},
    .closed_loop = {kGreen, 1.6, kDashDot},
    .error = {kPurple, 1.6, kShortDash},
    .filter = {kYellow, 1.6, kDotted},
    .phase = {kOrange, 2.0, kLongDash},
    .frequency_step = {kSkyBlue, 2.0, kSolid},
    .phase_step = {kOrange, 2.0, kLongDash},
    .unity_gain_bars = kSkyBlue,
    .phase_margin_bars = kGreen,
    .design_value = {kOrange, 1.8, kSolid},
    .percentile = {kPurple, 1.4, kShortDash},
    .limit = {kYellow, 1.4, kDashDot},
    .noise_total = {kWhite, 2.2, kSolid},
    .noise_vco = {kOrange, 1.8, kLongDash},
    .noise_reference = {kSkyBlue, 1.8, kDashDot},
    .noise_floor = {kPurple, 1.6, kShortDash},
    .noise_filter = {kGreen, 1.8, kDotted},
    .noise_flicker = {kYellow, 1.6, kDashDotDot},
    .noise_mash = {kVermillion, 1.8, kLongShort},
};

}  // namespace

const ThemeLook& LookOf(PictureTheme theme) {
  return theme == PictureTheme::kDark ? kDark : kLight;
}

}  // namespace lokr::pictures
