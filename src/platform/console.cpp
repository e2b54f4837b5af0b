#include "platform/console.h"

#include <algorithm>
#include <cmath>

#include "platform/stop_request.h"

namespace lokr {

namespace {
// A screen waiting for a key sleeps in the front-end until input comes; the front-end
// itself wakes for what it must do meanwhile (a cursor blink, a lone Esc's time-out).
constexpr std::chrono::milliseconds kKeyWait = std::chrono::hours(24);
// A pause wakes this often to keep the window answering and to notice a stop.
constexpr std::chrono::milliseconds kPauseStep{100};
}  // namespace

void Console::SetTextMode() { p_.display.SetTextMode(); }

void Console::SetGraphicsMode() {
  p_.display.SetGraphicsMode();
  gfx_row_ = gfx_column_ = 1;
}

void Console::SetColour(int fg, int bg) { text().SetColour(fg, bg); }

void Console::MoveCursor(int row, int column) {
  if (graphics_mode()) {
    gfx_row_ = std::clamp(row, 1, kTextRows);
    gfx_column_ = std::clamp(column, 1, kTextColumns);
  } else {
    text().MoveCursor(row, column);
  }
}

void Console::Write(std::string_view s) {
  if (!graphics_mode()) {
    text().Write(s);
    return;
  }
  for (char c : s) {
    if (gfx_column_ > kTextColumns) {
      gfx_column_ = 1;
      gfx_row_ = std::min(gfx_row_ + 1, kTextRows);
    }
    graphics().DrawChar(gfx_row_, gfx_column_++, text().fg(), text().bg(), static_cast<uint8_t>(c));
  }
}

void Console::WriteLine(std::string_view s) {
  if (!graphics_mode()) {
    text().WriteLine(s);
    return;
  }
  Write(s);
  gfx_column_ = 1;
  gfx_row_ = std::min(gfx_row_ + 1, kTextRows);
}

void Console::Clear() {
  if (graphics_mode()) {
    graphics().Clear(text().bg());
    gfx_row_ = gfx_column_ = 1;
  } else {
    text().Clear();
  }
}

void Console::WriteAt(int row, int column, int fg, int bg, std::string_view s) {
  SetColour(fg, bg);
  MoveCursor(row, column);
  Write(s);
}

void Console::WriteLineAt(int row, int column, int fg, int bg, std::string_view s) {
  SetColour(fg, bg);
  MoveCursor(row, column);
  WriteLine(s);
}

void Console::SaveScreen() {
  if (graphics_mode())
    graphics().SavePage();
  else
    text().SaveScreen();
}

void Console::RestoreScreen() {
  if (graphics_mode())
    graphics().RestorePage();
  else
    text().RestoreScreen();
}

std::string Console::PollKey() {
  if (p_.keys.Empty()) {
    p_.front_end->Present(p_.display);
    const InputStatus status = p_.front_end->Pump(p_.keys, kKeyWait);
    if (status == InputStatus::kEnded && p_.keys.Empty()) throw InputEnded{};
  }
  return p_.keys.Pop();
}

std::string Console::WaitKey() {
  for (;;) {
    std::string k = PollKey();
    if (!k.empty()) return k;
  }
}

std::string Console::ReadLine() {
  std::string typed;
  text().SetCursorVisible(true);
  for (;;) {
    const std::string k = PollKey();
    if (k.empty()) continue;
    const auto c = static_cast<unsigned char>(k[0]);
    if (k.size() == 1 && c == 13) break;
    if (k.size() == 1 && c == 8) {
      if (!typed.empty()) {
        typed.pop_back();
        const int col = text().cursor_column() - 1;
        text().MoveCursor(text().cursor_row(), col);
        text().Write(" ");
        text().MoveCursor(text().cursor_row(), col);
      }
      continue;
    }
    if (k.size() != 1 || c < 32 || c == 127) continue;
    // The typed text stops at the right edge of the screen.
    if (text().cursor_column() > kTextColumns) continue;
    typed.push_back(static_cast<char>(c));
    text().Write(k);
  }
  text().SetCursorVisible(false);
  text().NewLine();
  const auto first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = typed.find_last_not_of(' ');
  return typed.substr(first, last - first + 1);
}

void Console::Beep() { p_.front_end->Beep(); }

void Console::Pause(double seconds) {
  p_.front_end->Present(p_.display);
  const double start = p_.clock->Seconds();
  while (p_.clock->Seconds() - start < seconds) {
    // Asked from outside to end: the program ends now, not when the pause runs out.
    if (StopRequested()) throw InputEnded{};
    const double left_ms = (seconds - (p_.clock->Seconds() - start)) * 1000;
    p_.clock->Sleep(std::min(
        kPauseStep, std::chrono::milliseconds(static_cast<long long>(std::ceil(left_ms)))));
    // Keep the front-end responsive; keys typed now are read later.
    p_.front_end->Pump(p_.keys, std::chrono::milliseconds{0});
  }
}

}  // namespace lokr
