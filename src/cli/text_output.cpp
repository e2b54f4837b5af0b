#include "cli/text_output.h"

#include "cli/number_text.h"
#include "engine/detector_type.h"

namespace lokr::cli {

namespace {

struct Line {
  const char* label;
  float DesignState::*value;
  const char* unit;
};

constexpr Line kLines[] = {
    {"Loop BW  (T2,T3)  =", &DesignState::BWT, "Hz"},
    {"Loop BW @ 0 Gain  =", &DesignState::FO, "Hz"},
    {"Lockin  Range  FL =", &DesignState::FL, "Hz"},
    {"Lockin  Time   TL =", &DesignState::TL, "s"},
    {"Tracking Range FT =", &DesignState::FT, "Hz"},
    {"Pullin Range   FP =", &DesignState::FP, "Hz"},
    {"Pullin Time    TP =", &DesignState::TP, "s"},
    {"Ref. Suppression  =", &DesignState::RSUP, "dB"},
    {"Noise(N,BW,FR)    =", &DesignState::NNBF, "dB"},
    {"Noise Bandwidth   =", &DesignState::NBW, "Hz"},
    {"Noise VCO         =", &DesignState::NVCO, "dB"},
    {"Phase Margin @ FO =", &DesignState::PMFO, "Deg"},
    {"Gain Margin    LO =", &DesignState::GML, "dB"},
    {"Gain Margin    HI =", &DesignState::GMH, "dB"},
    {"Optional Gain  KA =", &DesignState::KA, ""},
    {"Damping Factor    =", &DesignState::DF, ""},
    {"F1 =", &DesignState::F1, "Hz"},
    {"F2 =", &DesignState::F2, "Hz"},
    {"F3 =", &DesignState::F3, "Hz"},
    {"T1 =", &DesignState::T1, "s"},
    {"T2 =", &DesignState::T2, "s"},
    {"T3 =", &DesignState::T3, "s"},
    {"R1 =", &DesignState::R1, "Ohms"},
    {"C1 =", &DesignState::C1, "F"},
    {"R2 =", &DesignState::R2, "Ohms"},
    {"C2 =", &DesignState::C2, "F"},
};

}  // namespace

std::string DesignText(const DesignRun& run) {
  std::string out;
  if (const DetectorInfo* d = FindDetector(run.ds.DetectorType))
    out += std::string(d->heading) + "\n";
  if (run.stopped_at_warning == 3) return out;
  for (const Line& l : kLines) {
    std::string label = l.label;
    label.resize(20, ' ');
    out += label + " " + ShortestText(run.ds.*l.value) + " " + l.unit + "\n";
  }
  return out;
}

}  // namespace lokr::cli
