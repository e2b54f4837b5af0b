/*
 * Plays a queue of steps, each a key text or a check, to a program that polls for input. A Pump
 * call with a non-zero wait runs the checks at the head of the queue and hands over one key; with
 * no key left it keeps a copy of the last presented display and reports the end. The printers
 * append to byte buffers in memory.
 */
#include "platform/scripted/scripted_front_end.h"

#include "core/failure.h"
#include "platform/key_code.h"

namespace lokr {

ScriptedFrontEnd& ScriptedFrontEnd::Key(int key_code) {
  steps_.push_back({KeyText(key_code), nullptr});
  return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::Keys(std::initializer_list<int> key_codes) {
  for (int k : key_codes) Key(k);
  return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::Type(std::string_view characters) {
  for (char c : characters) steps_.push_back({std::string(1, c), nullptr});
  return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::Then(Check check) {
  steps_.push_back({{}, std::move(check)});
  return *this;
}

void ScriptedFrontEnd::Restart() {
  steps_.clear();
  last_display_ = nullptr;
  final_taken_ = false;
  beeps_ = 0;
  presents_ = 0;
  idle_polls_ = 0;
  waits_.store(0, std::memory_order_relaxed);
}

// Keeps just the address, so the display must outlive later Pump calls, and checks see its state
// at that time.
void ScriptedFrontEnd::Present(const Display& display) {
  last_display_ = &display;
  ++presents_;
}

InputStatus ScriptedFrontEnd::Pump(KeyBuffer& keys, std::chrono::milliseconds wait) {
  waits_.fetch_add(1, std::memory_order_relaxed);
  // A pause only keeps the front-end alive; keys are handed out when the program waits.
  // The end of the script is reported to it too, as a closed terminal's would be.
  if (wait.count() == 0) return steps_.empty() ? InputStatus::kEnded : InputStatus::kOk;
  while (!steps_.empty()) {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step.check) {
      // A check that comes up before the first Present is dropped without running.
      if (last_display_) step.check(*last_display_);
      continue;
    }
    keys.Push(std::move(step.key));
    return InputStatus::kOk;
  }
  if (!final_taken_ && last_display_) {
    final_ = *last_display_;
    final_taken_ = true;
  }
  ++idle_polls_;
  return InputStatus::kEnded;
}

namespace {
class MemoryPort : public PrinterPort {
 public:
  MemoryPort(std::vector<uint8_t>& out, int fail_with) : out_(out), fail_with_(fail_with) {}
  void Write(std::span<const uint8_t> bytes) override {
    if (fail_with_) Fail(fail_with_);
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  void Close() override {}

 private:
  std::vector<uint8_t>& out_;
  int fail_with_;
};
}  // namespace

// The port refers to the buffer in the map, so it must not outlive this object, and a reopened
// printer appends to its earlier bytes. The failure number is copied here, so a later FailWith
// does not reach open ports.
std::unique_ptr<PrinterPort> MemoryPrinters::Open(int lpt) {
  return std::make_unique<MemoryPort>(bytes_[lpt], fail_with_);
}

}  // namespace lokr
