#include "results/report.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "results/scaled_value.h"
#include "text/number_format.h"

namespace lokr {

namespace {

using D = const DesignState&;

// "rule of line k" of the report: the first picture for the larger unit.
std::string Frequency(float hz, const char* mhz, const char* hz_picture) {
  if (hz >= 100000) return UsingFormat(mhz, ScaledDown(hz, 1000000));
  return UsingFormat(hz_picture, hz);
}

std::string Corner(float hz, const char* mhz, const char* hz_picture) {
  return Frequency(hz, mhz, hz_picture);
}

std::string Ratio(float v, const char* mega, const char* plain) {
  if (v >= 100000) return UsingFormat(mega, ScaledDown(v, 1000000));
  return UsingFormat(plain, v);
}

std::string TimeConstant(float s, const char* ms, const char* us) {
  if (s >= Lit(0.001f)) return UsingFormat(ms, ScaledUp(s, 1000));
  return UsingFormat(us, ScaledUp(s, 1000000));
}

std::string Resistance(float ohms, const char* mohms, const char* plain) {
  if (ohms >= 100000) return UsingFormat(mohms, ScaledDown(ohms, 1000000));
  return UsingFormat(plain, ohms);
}

std::string Capacitance(float farads, const char* uf, const char* pf_picture) {
  const float pf = Picofarads(farads);
  if (pf >= 10000) return UsingFormat(uf, ScaledDown(pf, 1000000));
  return UsingFormat(pf_picture, pf);
}

std::string LockInTime(float s) {
  if (s < Lit(0.001f))
    return UsingFormat("     Lockin  Time   TL = #####.### uS", ScaledUp(s, 1000000));
  if (s < 1) return UsingFormat("     Lockin  Time   TL = #####.### mS", ScaledUp(s, 1000));
  return UsingFormat("     Lockin  Time   TL = #####.###  S", s);
}

std::string PullInTime(float s) {
  if (s >= 1000) return UsingFormat("     Pullin Time    TP = #####.### KS", ScaledDown(s, 1000));
  if (s >= 1) return UsingFormat("     Pullin Time    TP = #####.### S", s);
  if (s >= Lit(0.001f))
    return UsingFormat("     Pullin Time    TP = #####.### mS", ScaledUp(s, 1000));
  return UsingFormat("     Pullin Time    TP = #####.### uS", ScaledUp(s, 1000000));
}

// KV is held in rad/s/V; the unit is chosen on that value and the quotients are formed
// and shown in double precision.
std::string Tuning(D d) {
  const double kv = d.KV;
  if (kv >= 100000)
    return UsingFormatDouble("     VCO Tuning     KV = #####.### MHZ/V", kv / (2 * d.PI * 1000000));
  return UsingFormatDouble("     VCO Tuning     KV = #####.###  HZ/V", kv / (2 * d.PI));
}

std::vector<std::string> ValueLines(D d) {
  return {
      Frequency(d.BWT, "     Loop BW @  (T2T3) = #####.### MHZ",
                "     Loop BW @  (T2T3) = #####.###  HZ"),
      Frequency(d.FO, "     BW   @ Unity Gain = #####.### MHZ",
                "     BW   @ Unity Gain = #####.###  HZ"),
      Frequency(d.FL, "     Lockin  Range  FL = #####.### MHZ",
                "     Lockin  Range  FL = #####.###  HZ"),
      LockInTime(d.TL),
      Frequency(d.FT, "     Tracking Range FT = #####.### MHZ",
                "     Tracking Range FT = #####.###  HZ"),
      Frequency(d.FP, "     Pullin Range   FP = #####.### MHZ",
                "     Pullin Range   FP = #####.###  HZ"),
      PullInTime(d.TP),
      Frequency(d.FR, "     Reference Freq FR = #####.### MHZ",
                "     Reference Freq FR = #####.###  HZ"),
      UsingFormat("     Ref. Suppression  = #####.### dB", d.RSUP),
      UsingFormat("     Noise(N,BW,FR)    = #####.### dB", d.NNBF),
      Frequency(d.NBW, "     Noise Bandwidth   = #####.### MHZ",
                "     Noise Bandwidth   = #####.###  HZ"),
      UsingFormat("     Noise VCO         = #####.### dB", d.NVCO),
      UsingFormat("     Phase Margin @ FO = #####.### Deg", d.PMFO),
      UsingFormat("     Gain Margin    LO = #####.### dB", d.GML),
      UsingFormat("     Gain Margin    HI = #####.### dB", d.GMH),
      Frequency(d.BV, "     VCO Modulation BW = #####.### MHZ",
                "     VCO Modulation BW = #####.###  HZ"),
      Frequency(d.BO, "     OP Amp 1st Pole   = #####.### MHZ",
                "     OP Amp 1st Pole   = #####.###  HZ"),
      Tuning(d),
      UsingFormat("     Phase Detector KD = #####.### Volt/Rad", d.KD),
      Ratio(d.KA, "     Optional Gain  KA = #####.### M", "     Optional Gain  KA = #####.###"),
      Ratio(d.KO, "     Amp O.L. Gain  KO = #####.### M", "     Amp O.L. Gain  KO = #####.###"),
      Ratio(d.N, "     Freq. Division  N = #####.### M", "     Freq. Division  N = #####.###"),
      Frequency(d.BO, "     OP Amp 1st Pole   = #####.### MHZ ",
                "     OP Amp 1st Pole   = #####.###  HZ "),
      Frequency(d.BV, "     Modulation BW     = #####.### MHZ ",
                "     Modulation BW     = #####.###  HZ "),
      UsingFormat("     Damping Factor DF = #####.###", d.DF),
      Corner(d.F1, "                    F1 = #####.### MHZ",
             "                    F1 = #####.#### HZ"),
      Corner(d.F2, "                    F2 = #####.### MHZ",
             "                    F2 = #####.#### HZ"),
      Corner(d.F3, "                    F3 = #####.### MHZ",
             "                    F3 = #####.#### HZ"),
      TimeConstant(d.T1, "                    T1 = #####.### mS ",
                   "                    T1 = #####.### uS"),
      TimeConstant(d.T2, "                    T2 = #####.### mS",
                   "                    T2 = #####.### uS"),
      TimeConstant(d.T3, "                    T3 = #####.### mS",
                   "                    T3 = #####.### uS"),
      Resistance(d.R1, "                    R1 = #####.### MOhms",
                 "                    R1 = #####.###  Ohms"),
      Capacitance(d.C1, "                    C1 = #####.### uF",
                  "                    C1 = #####.### pF"),
      Resistance(d.R2, "                    R2 = #####.### MOhms",
                 "                    R2 = #####.###  Ohms"),
      Capacitance(d.C2, "                    C2 = #####.### uF",
                  "                    C2 = #####.### pF"),
  };
}

// Blanks up to print column `column` (1-based), then the text.
void PutAt(std::string& line, int column, const std::string& text) {
  if (static_cast<int>(line.size()) < column - 1) line.resize(column - 1, ' ');
  line += text;
}

std::string TwoDigits(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02u", v % 100);
  return buf;
}

}  // namespace

ReportStamp StampOf(const WallTime& now) {
  using namespace std::chrono;
  const sys_days day{year{now.year} / month{static_cast<unsigned>(now.month)} /
                     std::chrono::day{static_cast<unsigned>(now.day)}};
  sys_seconds t = day + hours{now.hour} + minutes{now.minute} + seconds{now.second};
  if (now.millisecond >= 500) t += seconds{1};
  const sys_days rounded_day = floor<days>(t);
  const year_month_day ymd{rounded_day};
  const hh_mm_ss<seconds> clock{t - rounded_day};
  char date[16];
  std::snprintf(date, sizeof date, "%s-%s-%04d", TwoDigits(unsigned(ymd.month())).c_str(),
                TwoDigits(unsigned(ymd.day())).c_str(), int(ymd.year()));
  return {date, TwoDigits(static_cast<unsigned>(clock.hours().count())) + ":" +
                    TwoDigits(static_cast<unsigned>(clock.minutes().count())) + ":" +
                    TwoDigits(static_cast<unsigned>(clock.seconds().count()))};
}

std::string ReportText(const App& app, const WallTime& now) {
  std::vector<std::string> lines;
  lines.push_back(
      "\x1b"
      "E");
  lines.push_back("     LOKR Version 2.00");
  const ReportStamp stamp = StampOf(now);
  std::string title;
  PutAt(title, 11, "TYPE II 3RD ORDER PLL DESIGN");
  PutAt(title, 48, stamp.date);
  PutAt(title, 60, stamp.time);
  lines.push_back(title);
  std::string heading;
  if (!app.detector_heading.empty())
    PutAt(heading, app.detector_heading_column, app.detector_heading);
  lines.push_back(heading);
  lines.push_back("");
  for (std::string& l : ValueLines(app.ds)) lines.push_back(std::move(l));
  if (app.display_config.FormFeedSetting == 0) lines.push_back("\f");

  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

void PrintReport(App& app) {
  // The whole text is formed first, so nothing reaches the printer for a report that
  // cannot be formatted; the lines then go out one at a time.
  const std::string text = ReportText(app, app.platform.clock->Now());
  try {
    std::unique_ptr<PrinterPort> port = app.platform.printers->Open(1);
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start) + 1;
      port->Write({reinterpret_cast<const uint8_t*>(text.data()) + start, end - start});
      start = end;
    }
    port->Close();
  } catch (const Failure& f) {
    throw Failure(f.number(), ErrorResume::kResults);
  }
}

}  // namespace lokr
