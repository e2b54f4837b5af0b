#pragma once
// What makes a run of the whole program cheap: one folder for all the runs of a fuzzer
// process, in memory where the machine has a memory file system, and one session that is
// restarted for each run instead of made anew (a new folder and new displays per run cost
// more than most runs themselves). The clock is the session's fake one: pauses cost
// nothing. A run may also start deep in the chain, with the state an earlier run of the
// process left at that screen, instead of replaying the keys that lead there.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "screens/app.h"
#include "screens/screen_id.h"
#include "support/scripted_session.h"

namespace lokr::fuzzing {

class ProcessFolder {
 public:
  // `purpose` tells apart the folders of one process.
  explicit ProcessFolder(const std::string& purpose) {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    path_ = base / ("lokr-fuzz-" + std::to_string(::getpid()) + "-" + purpose);
    std::filesystem::create_directories(path_);
  }
  ~ProcessFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The process's folder, made on first use and removed when the process exits.
inline const std::filesystem::path& RunFolder() {
  static const ProcessFolder folder("run");
  return folder.path();
}

// The process's session for one run, as a new one: on the run folder, emptied, holding the
// shipped configuration files when `with_config` is set. The session is restarted when the
// run ends rather than when the next begins, so a run frees what it allocated (printer
// output, keys not read, the script's steps, the program's state): libFuzzer runs an input
// again and looks for leaks whenever a run allocated more than it freed, and gives up
// looking after a thousand such runs.
class SessionRun {
 public:
  explicit SessionRun(bool with_config = true) : session_(Session(with_config)) {}
  ~SessionRun() { session_.Restart(); }
  SessionRun(const SessionRun&) = delete;
  SessionRun& operator=(const SessionRun&) = delete;
  ScriptedSession& session() { return session_; }

 private:
  static ScriptedSession& Session(bool with_config) {
    static std::unique_ptr<ScriptedSession> session;
    static bool session_config = false;
    if (!session || session_config != with_config) {
      session.reset();
      session = std::make_unique<ScriptedSession>(with_config, RunFolder());
      session_config = with_config;
    }
    return *session;
  }
  ScriptedSession& session_;
};

// Where a run starts, and what the program held there (nothing for start-up).
struct StartPoint {
  ScreenId screen = ScreenId::kStartUp;
  AppState state;
};

// Runs `prepare` (which writes the files and the keys) on a new session from start-up; the
// state the program held when the keys ran out makes a start at `screen`.
template <typename Prepare>
StartPoint TakeStartPoint(ScreenId screen, Prepare prepare) {
  SessionRun run;
  prepare(run.session());
  run.session().Run();
  return {screen, run.session().app()};
}

// Starts the session's program at `start`: a deep start with its state in the app (start-up
// sets its own), then the run.
inline void RunFrom(ScriptedSession& session, const StartPoint& start) {
  if (start.screen != ScreenId::kStartUp) static_cast<AppState&>(session.app()) = start.state;
  session.Run(start.screen);
}

}  // namespace lokr::fuzzing
