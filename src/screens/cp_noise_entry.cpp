// The charge-pump results page's F7: the loop's noise sources typed one after the other
// in the line editor, each with the command line's default as its test value; NONE turns a
// source off. The op-amp's noise is asked only of an active filter. The plot follows.

#include <iterator>

#include "noise/cp_noise_defaults.h"
#include "noise/noise_settings.h"
#include "screens/cp_loop.h"
#include "screens/cp_setting_entry.h"
#include "screens/screens.h"

namespace lokr {

namespace {

using noise::kCpNoiseDefaults;
using noise::kMaxMashOrder;
using noise::kMaxNoiseLevelDb;
constexpr double kHuge = 1e300;
constexpr const char* kLevelRefusal = "must lie within +-1000 dBc/Hz";

struct CpNoiseField {
  CpSettingField field;
  std::optional<double> CpNoiseSettings::*value;
  bool active_only;
};

const CpNoiseField kFields[] = {
    {{7, "FOM", "Enter PLL Floor (FOM, 1 HZ) in dBc/Hz", "fom", kCpNoiseDefaults.fom_dbc_hz, true,
      true, true, -kMaxNoiseLevelDb, kMaxNoiseLevelDb, false, kLevelRefusal},
     &CpNoiseSettings::fom_dbc_hz,
     false},
    {{8, "Flicker", "Enter PLL Flicker (1 GHZ, 10 kHZ) dBc/Hz", "flicker",
      kCpNoiseDefaults.flicker_dbc_hz, true, true, true, -kMaxNoiseLevelDb, kMaxNoiseLevelDb, false,
      kLevelRefusal},
     &CpNoiseSettings::flicker_dbc_hz,
     false},
    {{9, "Reference", "Enter Reference Noise at Fref in dBc/Hz", "ref_noise",
      kCpNoiseDefaults.reference_dbc_hz, true, true, true, -kMaxNoiseLevelDb, kMaxNoiseLevelDb,
      false, kLevelRefusal},
     &CpNoiseSettings::reference_dbc_hz,
     false},
    {{10, "VCO", "Enter VCO Phase Noise in dBc/Hz", "vco_noise", kCpNoiseDefaults.vco_dbc_hz, true,
      true, true, -kMaxNoiseLevelDb, kMaxNoiseLevelDb, false, kLevelRefusal},
     &CpNoiseSettings::vco_dbc_hz,
     false},
    {{11, "VCO offset", "Enter Offset of that VCO Noise in HZ", "vco_offset",
      kCpNoiseDefaults.vco_offset_hz, false, false, false, 0, kHuge, false,
      "must be greater than 0"},
     &CpNoiseSettings::vco_offset_hz,
     false},
    {{12, "Temperature", "Enter Resistor Temperature in Kelvin", "temperature",
      kCpNoiseDefaults.temperature_k, false, true, true, 0, kHuge, false, "must not be negative"},
     &CpNoiseSettings::temperature_k,
     false},
    {{13, "en", "Enter OP Amp Noise Voltage (en) V/rtHz", "en", kCpNoiseDefaults.en_v_rt_hz, false,
      true, true, 0, kHuge, false, "must not be negative"},
     &CpNoiseSettings::en_v_rt_hz,
     true},
    {{14, "in", "Enter OP Amp Noise Current (in) A/rtHz", "in", kCpNoiseDefaults.in_a_rt_hz, false,
      true, true, 0, kHuge, false, "must not be negative"},
     &CpNoiseSettings::in_a_rt_hz,
     true},
    {{15, "MASH", "Enter MASH Order of the Divider (0 to 4)", "mash",
      static_cast<double>(kCpNoiseDefaults.mash_order), false, true, true, 0, kMaxMashOrder, true,
      "must be a whole number from 0 to 4"},
     &CpNoiseSettings::mash_order,
     false},
};
constexpr int kVcoOffset = 4;

// The offset of a VCO that is off: the default, should it be turned on again.
void FillDefaults(CpNoiseSettings& s) {
  if (!s.vco_offset_hz) s.vco_offset_hz = kCpNoiseDefaults.vco_offset_hz;
}

}  // namespace

ScreenId RunChargePumpNoise(App& app) {
  const std::optional<CpLoopResult> loop = CpLoopOfApp(app);
  if (!loop) return ScreenId::kMainMenu;
  const bool active = loop->filter.kind.form == chargepump::FilterForm::kActive;
  DrawCpSettingScreen(app.con, " CHARGE-PUMP NOISE SOURCES ",
                      "NONE turns a source off.  Esc: the results page.");
  const CpEntryPlace place{ScreenId::kChargePumpNoise, ScreenId::kChargePumpResults, 3};
  CpNoiseSettings edited = app.cp_noise;
  for (int i = 0; i < static_cast<int>(std::size(kFields)); ++i) {
    const CpNoiseField& f = kFields[i];
    // A passive filter has no op-amp; its noise stays at the default, as the command
    // line's does, until an active filter's entry sets it.
    if (f.active_only && !active) {
      if (!edited.entered) edited.*f.value = f.field.test_value;
      continue;
    }
    // A VCO that is off has no offset to ask.
    if (i == kVcoOffset && !edited.vco_dbc_hz) continue;
    AskCpSetting(app, f.field, place, edited.entered, edited.*f.value);
  }
  FillDefaults(edited);
  edited.entered = true;
  app.cp_noise = edited;
  return ScreenId::kChargePumpNoisePlot;
}

}  // namespace lokr
