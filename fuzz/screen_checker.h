#pragma once
// For the targets that run the whole program: a front-end between the program and its
// script that looks at every display shown and stops the run (a crash the fuzzer keeps)
// when a text cell, or a text cell of a graphics page, shows "inf" or "nan".
//
// Work that keeps the front-end alive with no key read and no pause (the trials of a
// tolerance run: an input may ask for a million) is ended after kBusyLimit as a SIGTERM
// would end it, so that no input costs the campaign seconds.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/front_end.h"
#include "platform/stop_request.h"
#include "support/scripted_session.h"

namespace lokr::fuzzing {

// Far above the longest legitimate stretch between two key reads (a whole Bode sweep
// with its checks), far below libFuzzer's -timeout.
inline constexpr std::chrono::milliseconds kHangLimit{3000};
// Enough for a tolerance page of a few dozen trials under the sanitizers.
inline constexpr std::chrono::milliseconds kBusyLimit{5};

inline bool HasNonNumber(std::string_view row) {
  return row.find("inf") != std::string_view::npos || row.find("nan") != std::string_view::npos;
}

// The characters of every row, each row ended by a line break so that no word is read
// across two rows. Left out of the coverage: it runs at every key and finds nothing new.
// `cells` are the screen's 80x25 cells in row order.
template <typename CellType>
__attribute__((no_sanitize("coverage"))) bool ScreenHasNonNumber(const CellType* cells) {
  char rows[kTextRows * (kTextColumns + 1)];
  char* out = rows;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column)
      *out++ = static_cast<char>(cells[row * kTextColumns + column].ch);
    *out++ = '\n';
  }
  return HasNonNumber(std::string_view(rows, sizeof rows));
}

class ScreenChecker : public FrontEnd {
 public:
  explicit ScreenChecker(ScriptedSession& s) : next_(s.script()), clock_(s.clock()) {
    s.platform().front_end = this;
    s.set_hang_limit(kHangLimit);
  }
  void Present(const Display& d) override {
    // Only a screen that changed since it was last looked at.
    if (d.graphics_mode()) {
      if (d.graphics.version() != checked_graphics_) {
        checked_graphics_ = d.graphics.version();
        if (ScreenHasNonNumber(&d.graphics.Overlay(1, 1))) __builtin_trap();
      }
    } else if (d.text.version() != checked_version_) {
      checked_version_ = d.text.version();
      if (ScreenHasNonNumber(&d.text.At(1, 1))) __builtin_trap();
    }
    next_.Present(d);
  }
  InputStatus Pump(KeyBuffer& keys, std::chrono::milliseconds wait) override {
    const auto now = std::chrono::steady_clock::now();
    if (wait.count() == 0 && clock_.Seconds() == busy_clock_) {
      if (now - busy_since_ > kBusyLimit) RequestStop();
    } else {
      busy_clock_ = clock_.Seconds();
      busy_since_ = now;
    }
    return next_.Pump(keys, wait);
  }
  void Beep() override { next_.Beep(); }

 private:
  ScriptedFrontEnd& next_;
  Clock& clock_;
  double busy_clock_ = -1;
  std::chrono::steady_clock::time_point busy_since_;
  uint64_t checked_version_ = ~uint64_t{0};
  uint64_t checked_graphics_ = ~uint64_t{0};
};

}  // namespace lokr::fuzzing
