#pragma once
// For the targets that run the whole program: a front-end between the program and its
// script that looks at every display shown and stops the run (a crash the fuzzer keeps)
// when a text cell, or a text cell of a graphics page, shows "inf" or "nan".

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/front_end.h"
#include "support/scripted_session.h"

namespace lokr::fuzzing {

// Far above the longest legitimate stretch between two key reads (a whole Bode sweep
// with its checks), far below libFuzzer's -timeout.
inline constexpr std::chrono::milliseconds kHangLimit{3000};

inline bool HasNonNumber(std::string_view row) {
  return row.find("inf") != std::string_view::npos || row.find("nan") != std::string_view::npos;
}

class ScreenChecker : public FrontEnd {
 public:
  explicit ScreenChecker(ScriptedSession& s) : next_(s.script()) {
    s.platform().front_end = this;
    s.set_hang_limit(kHangLimit);
  }
  void Present(const Display& d) override {
    if (d.graphics_mode()) {
      for (int row = 1; row <= kTextRows; ++row) {
        std::string r;
        for (int column = 1; column <= kTextColumns; ++column)
          r += static_cast<char>(d.graphics.Overlay(row, column).ch);
        if (HasNonNumber(r)) __builtin_trap();
      }
    } else if (d.text.version() != checked_version_) {
      checked_version_ = d.text.version();
      for (int row = 1; row <= kTextRows; ++row)
        if (HasNonNumber(d.text.RowText(row))) __builtin_trap();
    }
    next_.Present(d);
  }
  InputStatus Pump(KeyBuffer& keys, std::chrono::milliseconds wait) override {
    return next_.Pump(keys, wait);
  }
  void Beep() override { next_.Beep(); }

 private:
  ScriptedFrontEnd& next_;
  uint64_t checked_version_ = ~uint64_t{0};
};

}  // namespace lokr::fuzzing
