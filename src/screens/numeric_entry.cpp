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

int Whole(float v) { return static_cast<int>(std::lround(v)); }

// The characters that make up a typed number: digits, sign, point, '=' (which ends the
// number) and the exponent letter (a typed 'e' arrives upper-cased).
bool IsNumberChar(int c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '=' || c == 'E';
}

class LineEditor {
 public:
  LineEditor(App& app, EntryFloor floor) : app_(app), con_(app.con), e_(app.entry), floor_(floor) {}
  ~LineEditor() { con_.text().SetCursorVisible(false); }
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  void Run();

 private:
  int Row() const { return Whole(e_.row); }
  int Column() const { return Whole(e_.column); }
  int Background() const { return Whole(e_.background); }
  int Field() const { return Whole(e_.field); }

  void Blank();
  void Evaluate();
  void WriteSampleValue();
  void ShowCaret();

  App& app_;
  Console& con_;
  EntryParams& e_;
  EntryFloor floor_;
  std::string typed_;
  // Where the editor's own writes left the cursor; the visible cursor waits at the end
  // of the typed text instead, and the editor's cursor is put back when it returns.
  int cursor_row_ = 1, cursor_column_ = 1;
};

void LineEditor::Run() {
  typed_.clear();
  con_.MoveCursor(Row(), Column());
  // The typed text starts empty: when the last key of the previous entry was part of a
  // number, the value the caller left is re-read from the empty text, which gives 0.
  if (IsNumberChar(e_.last_char)) Evaluate();
  ShowCaret();
  for (;;) {
    const std::string k = UpperKey(con_.PollKey());
    // Nothing changes while no key is pending.
    if (k.empty()) continue;
    const int code = KeyCode(k);
    if (code == key::kBackspace) {
      typed_.clear();
      Blank();
      e_.value = 0;
      con_.SetColour(15, Background());
      ShowCaret();
      continue;
    }
    if (code == key::kEnter) {
      if (e_.value != 0) {
        con_.MoveCursor(cursor_row_, cursor_column_);
        return;
      }
      typed_.clear();
      con_.Beep();
      Blank();
      con_.SetColour(15, Background());
      ShowCaret();
      continue;
    }
    e_.last_char = static_cast<unsigned char>(k[0]);
    if (e_.mode == 0 && k == "R") GoTo(ScreenId::kNewDesign);
    if (e_.mode != 1 && code == key::kF1) WriteSampleValue();
    if (e_.field < 12 && k == "H") HelpDispatcher(app_, Field());
    if (code == key::kEsc && e_.esc_target != 2) GoTo(ScreenId::kMainMenu);
    if (code == key::kEsc && e_.esc_target == 2 && app_.ds.R2 != 0) {
      e_.value = 0;
      GoTo(ScreenId::kChangeValues);
    }
    if (IsNumberChar(e_.last_char)) {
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
  e_.value = Store(ParseNumberText(typed_, false));
  if (floor_ == EntryFloor::kAtLeastOne && e_.value < 1) e_.value = 0;
  if (e_.value < 0) e_.value = 0;
}

void LineEditor::WriteSampleValue() {
  const float sample = TestValue(Field());
  if (sample != 0) e_.value = sample;
  con_.SetColour(15, 11);
  con_.MoveCursor(Row(), Column());
  WriteNumber(con_, e_.value);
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

void NumericEntry(App& app) { NumericEntry(app, EntryFloor::kAboveZero); }

void NumericEntry(App& app, EntryFloor floor) {
  LineEditor editor(app, floor);
  editor.Run();
}

}  // namespace lokr
