/*
 * Reads one number from the keyboard in a field on the screen, and turns a double into text. Each
 * accepted key is added to the typed text, which is judged as a whole and drawn again, so Enter
 * just looks at the outcome already stored. That outcome is a number, a deliberate "none", or
 * nothing yet. The last makes Enter beep and empty the field. Help comes back to the same entry,
 * while R and Esc abandon it for the screens the request names.
 */
#include "screens/cp_line_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/failure.h"
#include "platform/key_code.h"
#include "screens/cp_help_pages.h"
#include "text/number_reader.h"

namespace lokr {

namespace {

// Cells erased before each redraw, so that a shorter text leaves no tail of the one before it.
constexpr int kBlankCells = 14;

// Capital E is enough because Run passes each key through UpperKey first.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E'; }

// The letters of NONE that are not a number's.
bool IsNoneChar(char c) { return c == 'N' || c == 'O'; }

bool HasDigit(std::string_view typed) {
  return std::any_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class CpEditor {
 public:
  // A starting value of 0 counts as nothing to take, unless the request allows zero or starts at
  // none.
  CpEditor(App& app, const CpEntryRequest& r)
      : con_(app.con),
        app_(app),
        r_(r),
        value_(r.value),
        has_value_(r.value != 0 || r.zero_allowed || r.none),
        none_(r.none) {}
  // Hides the cursor that Show turned on, also when R or Esc leaves through a Transfer.
  ~CpEditor() { con_.text().SetCursorVisible(false); }
  CpEditor(const CpEditor&) = delete;
  CpEditor& operator=(const CpEditor&) = delete;

  std::optional<double> Run() {
    Show(Shown());
    for (;;) {
      const std::string k = UpperKey(con_.PollKey());
      if (k.empty()) continue;
      const int code = KeyCode(k);
      if (code == key::kEnter) {
        if (has_value_) return none_ ? std::nullopt : std::optional<double>(value_);
        con_.Beep();
        typed_.clear();
        Show("");
      } else if (code == key::kBackspace) {
        // Backspace drops the whole entry, the starting value included, not just the last
        // character.
        typed_.clear();
        has_value_ = none_ = false;
        Show("");
      } else if (code == key::kF1) {
        typed_.clear();
        // Set without Evaluate, so the request's rules on sign and zero are not applied to it.
        value_ = r_.test_value;
        has_value_ = true;
        none_ = false;
        Show(ShortestText(value_));
      } else if (k == "H") {
        CpHelpPage(app_, r_.help);
        Show(typed_.empty() ? Shown() : typed_);
      } else if (k == "R") {
        GoTo(r_.restart);
      } else if (code == key::kEsc) {
        GoTo(r_.esc);
      } else if (k.size() == 1 && (IsNumberChar(k[0]) || (r_.none_allowed && IsNoneChar(k[0])))) {
        if (r_.column + static_cast<int>(typed_.size()) <= kTextColumns) typed_ += k;
        Evaluate();
        Show(typed_);
      }
    }
  }

 private:
  std::string Shown() const {
    if (!has_value_) return "";
    return none_ ? "none" : ShortestText(value_);
  }

  void Evaluate() {
    // "N", "NO" and "NON" hold no digit and so give no value: Enter beeps until the word is
    // complete.
    none_ = r_.none_allowed && typed_ == "NONE";
    if (none_) {
      has_value_ = true;
      return;
    }
    double v = 0;
    try {
      v = ParseNumberText(typed_, false);
    } catch (const Failure&) {
      v = std::numeric_limits<double>::quiet_NaN();  // beyond the double range: refused
    }
    // With zero not allowed, typing 0.005 has no value at "0", "0." and "0.00", and gains one at
    // the 5. HasDigit keeps a lone "-" or "." from counting as a number.
    has_value_ = std::isfinite(v) && (v >= 0 || r_.negative_allowed) && HasDigit(typed_) &&
                 (v != 0 || r_.zero_allowed);
    value_ = has_value_ ? v : 0;
  }

  void Show(const std::string& text) {
    con_.SetColour(r_.background, r_.background);
    con_.MoveCursor(r_.row, r_.column);
    con_.Write(std::string(kBlankCells, ' '));
    con_.SetColour(15, r_.background);
    con_.MoveCursor(r_.row, r_.column);
    con_.Write(text);
    TextScreen& t = con_.text();
    t.MoveCursor(r_.row, std::min(r_.column + static_cast<int>(text.size()), kTextColumns));
    t.SetCursorVisible(true);
  }

  Console& con_;
  App& app_;
  // A copy, but its help is still a view, whose characters must outlive the editor.
  const CpEntryRequest r_;
  double value_;
  bool has_value_;
  bool none_;
  std::string typed_;
};

}  // namespace

std::string ShortestText(double value) {
  // Plain digits while they fit the field ("105000000", "0.005"), else the exponent form.
  constexpr long kPlainCells = 12;
  // Room for any finite double in fixed form, which takes fewer than 350 characters.
  char text[400];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  // 105000000 has 9 characters and stays plain; 1.0261e-10 would need 16 as 0.00000000010261, so
  // it takes the exponent form.
  if (result.ec == std::errc() && result.ptr - text <= kPlainCells) return {text, result.ptr};
  result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  return {text, result.ptr};
}

double CpNumberEntry(App& app, const CpEntryRequest& request) {
  CpEditor editor(app, request);
  // None becomes 0 here, so a caller that must tell the two apart needs CpOptionalEntry.
  return editor.Run().value_or(0);
}

std::optional<double> CpOptionalEntry(App& app, const CpEntryRequest& request) {
  CpEditor editor(app, request);
  return editor.Run();
}

}  // namespace lokr
