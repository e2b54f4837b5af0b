// The noise-source entry of the option menu's F7: seven values typed one after the other
// over a box, by the line editor's keys; the VCO and the reference may name a table file
// instead (F2). The values go to the design when the last one is accepted; the plot
// follows.

#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/failure_text.h"
#include "noise/noise_settings.h"
#include "noise/noise_table.h"
#include "platform/key_code.h"
#include "screens/help_pages.h"
#include "screens/noise_sources.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"
#include "text/number_reader.h"

namespace lokr {

namespace {

constexpr int kValueColumn = 60;
constexpr int kFieldCells = 14;
constexpr int kFileRow = 21;     // the table file's name is typed below the box
constexpr int kMessageRow = 22;  // and a refused table explained under it

// What a field accepts.
enum class Range { kLevel, kPositive, kNotNegative };

// A field's value: a number, or the name of a table file.
struct FieldValue {
  std::optional<double> number;
  std::string table;
  bool given() const { return number.has_value() || !table.empty(); }
};

struct NoiseField {
  int row;
  std::string_view prompt;
  Range range;
  double test_value;
  std::optional<double> noise::NoiseSettings::*number;
  std::string noise::NoiseSettings::*table;  // null: no table file for this field
  double lone_slope_db_per_decade;
};

constexpr int kVcoOffset = 1;  // the field a VCO table skips

using noise::kNoiseTestValues;
using noise::NoiseSettings;

const NoiseField kFields[] = {
    {8, "Enter VCO Phase Noise in dBc/Hz  (F2 Table)", Range::kLevel, kNoiseTestValues.vco_dbc_hz,
     &NoiseSettings::vco_dbc_hz, &NoiseSettings::vco_table, noise::kVcoLoneSlopeDbPerDecade},
    {9, "Enter Offset of that VCO Noise in HZ", Range::kPositive, kNoiseTestValues.vco_offset_hz,
     &NoiseSettings::vco_offset_hz, nullptr, 0},
    {10, "Enter Reference Noise in dBc/Hz  (F2 Table)", Range::kLevel,
     kNoiseTestValues.reference_dbc_hz, &NoiseSettings::reference_dbc_hz,
     &NoiseSettings::reference_table, noise::kReferenceLoneSlopeDbPerDecade},
    {11, "Enter Detector/Divider Floor in dBc/Hz", Range::kLevel, kNoiseTestValues.pd_floor_dbc_hz,
     &NoiseSettings::pd_floor_dbc_hz, nullptr, 0},
    {12, "Enter OP Amp Noise Voltage (en) nV/rtHz", Range::kNotNegative,
     kNoiseTestValues.en_nv_rt_hz, &NoiseSettings::en_nv_rt_hz, nullptr, 0},
    {13, "Enter OP Amp Noise Current (in) pA/rtHz", Range::kNotNegative,
     kNoiseTestValues.in_pa_rt_hz, &NoiseSettings::in_pa_rt_hz, nullptr, 0},
    {14, "Enter Resistor Temperature in Kelvin", Range::kNotNegative,
     kNoiseTestValues.temperature_k, &NoiseSettings::temperature_k, nullptr, 0},
};

bool InRange(double v, Range range) {
  if (!std::isfinite(v)) return false;
  switch (range) {
    case Range::kLevel:
      return std::abs(v) <= noise::kMaxNoiseLevelDb;
    case Range::kPositive:
      return v > 0;
    case Range::kNotNegative:
      return v >= 0;
  }
  return false;
}

std::string ShownNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", v);
  return text;
}

std::string Shown(const FieldValue& v) { return v.number ? ShownNumber(*v.number) : v.table; }

bool IsNumberChar(int c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '=' || c == 'E';
}

// The typed text's value, when it holds a digit and reads as a number in range.
std::optional<double> TypedValue(const std::string& typed, Range range) {
  if (typed.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  double v = 0;
  try {
    v = ParseNumberText(typed, false);
  } catch (const Failure&) {
    return std::nullopt;  // beyond the double range
  }
  if (!InRange(v, range)) return std::nullopt;
  return v;
}

class FieldEditor {
 public:
  FieldEditor(App& app, const NoiseField& field, FieldValue value)
      : app_(app), con_(app.con), f_(field), value_(std::move(value)) {}
  ~FieldEditor() { con_.text().SetCursorVisible(false); }
  FieldEditor(const FieldEditor&) = delete;
  FieldEditor& operator=(const FieldEditor&) = delete;

  FieldValue Run();

 private:
  void Show(const std::string& text);
  void ShowValue();
  void ReadTableName();
  void Message(const std::string& text);

  App& app_;
  Console& con_;
  const NoiseField& f_;
  FieldValue value_;
  std::string typed_;
};

FieldValue FieldEditor::Run() {
  ShowValue();
  for (;;) {
    const std::string k = UpperKey(con_.PollKey());
    if (k.empty()) continue;
    const int code = KeyCode(k);
    if (code == key::kBackspace) {
      typed_.clear();
      value_ = {};
      Show("");
    } else if (code == key::kEnter) {
      if (value_.given()) {
        Message("");
        return value_;
      }
      con_.Beep();
      typed_.clear();
      Show("");
    } else if (code == key::kEsc) {
      GoTo(ScreenId::kResults);
    } else if (code == key::kF1) {
      typed_.clear();
      value_ = {f_.test_value, ""};
      ShowValue();
    } else if (code == key::kF2 && f_.table) {
      ReadTableName();
    } else if (k == "H") {
      NoiseHelpPage(app_);
    } else if (k.size() == 1 && IsNumberChar(static_cast<unsigned char>(k[0]))) {
      if (typed_.size() < static_cast<size_t>(kFieldCells)) typed_ += k;
      value_ = {TypedValue(typed_, f_.range), ""};
      Show(typed_);
    }
  }
}

void FieldEditor::Show(const std::string& text) {
  con_.WriteAt(f_.row, kValueColumn, 3, 3, std::string(kFieldCells, ' '));
  con_.WriteAt(f_.row, kValueColumn, 15, 3, text.substr(0, kFieldCells));
  con_.text().MoveCursor(
      f_.row, kValueColumn + static_cast<int>(std::min<size_t>(text.size(), kFieldCells - 1)));
  con_.text().SetCursorVisible(true);
}

void FieldEditor::ShowValue() { Show(Shown(value_)); }

// The name is read by the console's line input below the box and the table read at once,
// so that a missing or malformed file is told here, not on the plot.
void FieldEditor::ReadTableName() {
  con_.WriteAt(kFileRow, 12, 14, 1, "Table File Name: ");
  con_.SetColour(15, 1);
  const std::string name = con_.ReadLine();
  con_.WriteLineAt(kFileRow, 1, 1, 1, std::string(kTextColumns, ' '));
  Message("");
  if (name.empty()) {
    ShowValue();
    return;
  }
  try {
    ReadNoiseTable(app_, name, f_.lone_slope_db_per_decade);
    typed_.clear();
    value_ = {std::nullopt, name};
  } catch (const Failure& failure) {
    char number[16];
    std::snprintf(number, sizeof number, "Error # %d", failure.number());
    const std::string_view message = CentredFailureText(failure.number());
    const size_t first = message.find_first_not_of(' ');
    std::string text = number;
    if (first != std::string_view::npos)
      text += " " + std::string(message.substr(first, message.find_last_not_of(' ') + 1 - first));
    Message(text + ": " + name);
    con_.Beep();
  } catch (const noise::NoiseInputError& refused) {
    Message(refused.what());
    con_.Beep();
  }
  ShowValue();
}

void FieldEditor::Message(const std::string& text) {
  con_.WriteAt(kMessageRow, 1, 1, 1, std::string(kTextColumns, ' '));
  con_.WriteAt(kMessageRow, 3, 14, 1, text.substr(0, kTextColumns - 4));
}

FieldValue Kept(const NoiseSettings& s, const NoiseField& f) {
  return {s.*f.number, f.table ? s.*f.table : std::string()};
}

void StoreField(NoiseSettings& s, const NoiseField& f, const FieldValue& v) {
  s.*f.number = v.number;
  if (f.table) s.*f.table = v.table;
}

void DrawEntryScreen(Console& con) {
  con.SetTextMode();
  con.SetColour(1, 1);
  con.Clear();
  DrawBox(con, 12, 40, 12, 66, 0, 15, 11);
  WriteItems(con, {
                      {5, 29, 14, 0, " INPUT NOISE SOURCES "},
                      {16, 12, 0, 11, "F2 names a table file: lines of offset (HZ) and"},
                      {17, 12, 0, 11, "dBc/Hz, between them blanks or a comma."},
                      {19, 8, 14, 0, " F1 "},
                      {19, 12, 9, 0, "for Test Value "},
                      {19, 30, 14, 0, " H"},
                      {19, 32, 10, 0, "ELP Screen "},
                      {19, 46, 14, 0, " Esc "},
                      {19, 51, 10, 0, "for Results Page "},
                  });
  for (const NoiseField& f : kFields) con.WriteLineAt(f.row, 12, 0, 11, f.prompt);
}

}  // namespace

ScreenId RunPhaseNoiseEntry(App& app) {
  Console& con = app.con;
  DrawEntryScreen(con);
  // Kept values show in every field from the start; Enter takes each as it is.
  NoiseSettings edited = app.noise;
  for (const NoiseField& f : kFields)
    con.WriteAt(f.row, kValueColumn, 15, 3, Shown(Kept(edited, f)).substr(0, kFieldCells));
  for (int i = 0; i < static_cast<int>(std::size(kFields)); ++i) {
    const NoiseField& f = kFields[i];
    // A VCO table brings its own offsets.
    if (i == kVcoOffset && !edited.vco_table.empty()) {
      edited.vco_offset_hz.reset();
      con.WriteAt(f.row, kValueColumn, 3, 3, std::string(kFieldCells, ' '));
      continue;
    }
    FieldEditor editor(app, f, Kept(edited, f));
    StoreField(edited, f, editor.Run());
  }
  app.noise = edited;
  return ScreenId::kPhaseNoisePlot;
}

}  // namespace lokr
