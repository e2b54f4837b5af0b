#pragma once
// A front-end between the scripted one and the program that keeps every message line
// shown at the foot of the graphics page.

#include <string>
#include <vector>

#include "plots/plot_fixtures.h"

namespace lokr::testing {

// Keeps every message line shown at the foot of the graphics page.
class MessageRecorder : public FrontEnd {
 public:
  explicit MessageRecorder(ScriptedSession& s) : next_(s.script()) {
    s.platform().front_end = this;
  }
  void Present(const Display& d) override {
    if (d.graphics_mode()) {
      const std::string line = CellText(d.graphics, 25, 1, 80);
      if (line.find_first_not_of(' ') != std::string::npos &&
          (lines_.empty() || lines_.back() != line))
        lines_.push_back(line);
    }
    next_.Present(d);
  }
  InputStatus Pump(KeyBuffer& keys, std::chrono::milliseconds wait) override {
    return next_.Pump(keys, wait);
  }
  void Beep() override { next_.Beep(); }
  bool Showed(const std::string& text) const {
    for (const std::string& l : lines_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  ScriptedFrontEnd& next_;
  std::vector<std::string> lines_;
};

}  // namespace lokr::testing
