#pragma once
// Runs the whole program in-process in a folder of its own, from a key script.

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/scripted/scripted_front_end.h"
#include "screens/app.h"
#include "screens/screen_id.h"

namespace lokr {

class ScriptedSession {
 public:
  // A fresh temporary folder holding the shipped DISPLAY.CFG and LOKR.CFG (unless
  // `with_config` is false).
  explicit ScriptedSession(bool with_config = true);
  // The same in `reused_folder`, which must exist: it is emptied first and kept at the
  // end, so that a fuzzer running thousands of sessions makes no folder per run.
  ScriptedSession(bool with_config, const std::filesystem::path& reused_folder);
  ~ScriptedSession();
  ScriptedSession(const ScriptedSession&) = delete;
  ScriptedSession& operator=(const ScriptedSession&) = delete;

  // Back to the state of a new session on the same folder (emptied and given the
  // configuration files again), without allocating the displays anew: a fuzzer keeps one
  // session and restarts it for every run.
  void Restart();

  ScriptedFrontEnd& script() { return front_end_; }
  MemoryPrinters& printers() { return printers_; }
  FakeClock& clock() { return clock_; }
  const std::filesystem::path& folder() const { return folder_; }
  App& app() { return *app_; }
  Platform& platform() { return platform_; }

  // Writes a file into the session's folder.
  void WriteFile(const std::string& name, std::string_view bytes);
  // Runs the program (from `start`, with the state that screen expects already in app())
  // until its script ends; returns the exit status. A program that
  // reads no key (pauses count as reading) for the hang limit is reported as hung and
  // aborted, so a loop that never polls fails its test instead of stalling it.
  int Run(ScreenId start = ScreenId::kStartUp);
  static constexpr std::chrono::milliseconds kDefaultHangLimit{60000};
  void set_hang_limit(std::chrono::milliseconds limit) { hang_limit_ = limit; }

  // The display at the end of the script.
  const Display& display() const { return front_end_.final_display(); }
  const TextScreen& text() const { return front_end_.final_display().text; }
  const GraphicsScreen& graphics() const { return front_end_.final_display().graphics; }

 private:
  void Prepare();

  std::filesystem::path folder_;
  bool owns_folder_ = true;
  bool with_config_ = true;
  ScriptedFrontEnd front_end_;
  MemoryPrinters printers_;
  FakeClock clock_;
  Platform platform_;
  std::unique_ptr<App> app_;
  std::chrono::milliseconds hang_limit_ = kDefaultHangLimit;
  class Watchdog;
  std::unique_ptr<Watchdog> watchdog_;
};

}  // namespace lokr
