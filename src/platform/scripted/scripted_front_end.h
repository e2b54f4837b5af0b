#pragma once
// The in-process front-end of tests: keys come from a script, the display is kept in
// memory, printers write into byte buffers, and the clock moves only when the program
// pauses. When the script is used up, input ends and the program ends as Q does; the
// display as it was at that moment is kept for the test to read.

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/front_end.h"
#include "platform/printer_port.h"

namespace lokr {

class ScriptedFrontEnd : public FrontEnd {
 public:
  using Check = std::function<void(const Display&)>;

  // Script steps, in order.
  ScriptedFrontEnd& Key(int key_code);  // one key by its KeyCode
  ScriptedFrontEnd& Keys(std::initializer_list<int> key_codes);
  ScriptedFrontEnd& Type(std::string_view characters);  // one key per character
  ScriptedFrontEnd& Text(std::string_view line) { return Type(line).Key(13); }
  ScriptedFrontEnd& Then(Check check);  // runs when the program next waits

  // Back to an empty script with no display seen, as a new front-end; the final
  // display's storage is kept, so a fuzzer's thousands of runs allocate it once.
  void Restart();

  void Present(const Display& display) override;
  InputStatus Pump(KeyBuffer& keys, std::chrono::milliseconds wait) override;
  void Beep() override { ++beeps_; }

  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  bool finished() const { return steps_.empty(); }
  // The display when the script ran out (before the program's closing clear).
  const Display& final_display() const { return final_; }
  // Polls that found no key after the script ended; a program that keeps polling after
  // its input ended would show here.
  long idle_polls() const { return idle_polls_; }
  // Counts the program's waits for input; a watchdog reads it from another thread.
  uint64_t waits() const { return waits_.load(std::memory_order_relaxed); }

 private:
  struct Step {
    std::string key;
    Check check;
  };
  std::deque<Step> steps_;
  const Display* last_display_ = nullptr;
  Display final_;
  bool final_taken_ = false;
  int beeps_ = 0;
  int presents_ = 0;
  long idle_polls_ = 0;
  std::atomic<uint64_t> waits_{0};
};

// Printer output kept in memory; a test may make a printer fail with a number.
class MemoryPrinters : public Printers {
 public:
  std::unique_ptr<PrinterPort> Open(int lpt) override;
  const std::vector<uint8_t>& bytes(int lpt) { return bytes_[lpt]; }
  std::string text(int lpt) {
    const auto& b = bytes_[lpt];
    return std::string(b.begin(), b.end());
  }
  void FailWith(int number) { fail_with_ = number; }

 private:
  std::map<int, std::vector<uint8_t>> bytes_;
  int fail_with_ = 0;
};

}  // namespace lokr
