#include "screens/numeric_entry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/checked_math.h"
#include "engine/sample_values.h"
#include "platform/key_code.h"
#include "screens/help_pages.h"
#include "screens/screen_id.h"
#include "screens/screen_kit.h"
#include "text/number_reader.h"

namespace lokr {

namespace {

constexpr int kBlankCells = 14;

// The characters that make up a typed number: digits, sign, point, '=' (which ends the
// number) and the exponent letter (a typed 'e' arrives upper-cased).
bool IsNumberChar(int c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '=' || c == 'E';
}

// A typed zero counts only as digits ("0", "-0", ".0"), not as a lone sign or point.
bool StartsWithDigit(std::string_view typed) {
  for (char c : typed) {
    if (c >= '0' && c <= '9') return true;
    if (c != '-' && c != '.') return false;
  }
  return false;
}

class LineEditor {
 public:
  LineEditor(App& app, const EntryRequest& request)
      : app_(app),
        con_(app.con),
        r_(request),
        last_char_(app.entry.last_char),
        value_(request.value),
        has_value_(request.value != 0) {}
  ~LineEditor() { con_.text().SetCursorVisible(false); }
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  float Run();

 private:
  int Row() const { return r_.row; }
  int Column() const { return r_.column; }
  int Background() const { return r_.background; }
  int Field() const { return r_.field; }

  void Blank();
  void Evaluate();
  void WriteSampleValue();
  void ShowCaret();

  App& app_;
  Console& con_;
  const EntryRequest r_;
  int& last_char_;
  float value_;  // the typed text's value; 0 while nothing acceptable was typed
  // Whether Enter takes value_: it is not 0, or a zero the floor allows was typed.
  bool has_value_;
  std::string typed_;
  // Where the editor's own writes left the cursor; the visible cursor waits at the end
  // of the typed text instead, and the editor's cursor is put back when it returns.
  int cursor_row_ = 1, cursor_column_ = 1;
};

float LineEditor::Run() {
  typed_.clear();
  con_.MoveCursor(Row(), Column());
  // The typed text starts empty: when the last key of the previous entry was part of a
  // number, the value the caller gave is re-read from the empty text, which gives 0.
  if (IsNumberChar(last_char_)) Evaluate();
  ShowCaret();
  for (;;) {
    const std::string k = UpperKey(con_.PollKey());
    // Nothing changes while no key is pending.
    if (k.empty()) continue;
    const int code = KeyCode(k);
    if (code == key::kBackspace) {
      typed_.clear();
      Blank();
      value_ = 0;
      has_value_ = false;
      con_.SetColour(15, Background());
      ShowCaret();
      continue;
    }
    if (code == key::kEnter) {
      if (has_value_) {
        con_.MoveCursor(cursor_row_, cursor_column_);
        return value_;
      }
      typed_.clear();
      con_.Beep();
      Blank();
      con_.SetColour(15, Background());
      ShowCaret();
      continue;
    }
    last_char_ = static_cast<unsigned char>(k[0]);
    if (r_.mode == 0 && k == "R") GoTo(ScreenId::kNewDesign);
    if (r_.mode != 1 && code == key::kF1) WriteSampleValue();
    // The standard-value fields (12 to 17) have no help page of their own in the editor.
    if ((r_.field < 12 || r_.field > 17) && k == "H") HelpDispatcher(app_, Field());
    if (code == key::kEsc && r_.esc_target == kEscToResults) GoTo(ScreenId::kResults);
    if (code == key::kEsc && r_.esc_target != 2) GoTo(ScreenId::kMainMenu);
    if (code == key::kEsc && r_.esc_target == 2 && app_.ds.R2 != 0) GoTo(ScreenId::kChangeValues);
    if (IsNumberChar(last_char_)) {
      // The typed text stops at the right edge of the screen.
      if (Column() + static_cast<int>(typed_.size()) <= kTextColumns) typed_ += k;
      Evaluate();
    }
    ShowCaret();
  }
}

void LineEditor::Blank() {
  con_.SetColour(Background(), Background());
  con_.MoveCursor(Row(), Column());
  con_.WriteLine(std::string(kBlankCells, ' '));
}

void LineEditor::Evaluate() {
  con_.MoveCursor(Row(), Column());
  con_.WriteLine(typed_);
  value_ = Store(ParseNumberText(typed_, false));
  if (r_.floor == EntryFloor::kAtLeastOne && value_ < 1) value_ = 0;
  const bool refused = value_ < 0 || (r_.below > 0 && value_ >= r_.below) ||
                       (r_.whole && value_ != std::floor(value_));
  if (refused) value_ = 0;
  has_value_ =
      value_ != 0 || (!refused && r_.floor == EntryFloor::kZeroOrMore && StartsWithDigit(typed_));
}

void LineEditor::WriteSampleValue() {
  const float sample = r_.sample.value_or(TestValue(Field()));
  if (sample != 0 || r_.sample) {
    value_ = sample;
    has_value_ = true;
  }
  con_.SetColour(15, 11);
  con_.MoveCursor(Row(), Column());
  WriteNumber(con_, value_);
  con_.WriteLine("");
}

void LineEditor::ShowCaret() {
  TextScreen& t = con_.text();
  cursor_row_ = t.cursor_row();
  cursor_column_ = t.cursor_column();
  t.MoveCursor(Row(), std::min(Column() + static_cast<int>(typed_.size()), kTextColumns));
  t.SetCursorVisible(true);
}

}  // namespace

float TestValue(int field) { return SampleValue(field); }

EntryRequest RequestAt(const App& app, int row, int column) {
  const EntrySettings& e = app.entry;
  return {.row = row,
          .column = column,
          .background = e.background,
          .field = e.field,
          .mode = e.mode,
          .esc_target = e.esc_target};
}

float NumericEntry(App& app, const EntryRequest& request) {
  LineEditor editor(app, request);
  return editor.Run();
}

}  // namespace lokr
