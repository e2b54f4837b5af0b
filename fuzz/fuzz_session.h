#pragma once
// What makes a run of the whole program cheap: one folder for all the runs of a fuzzer
// process, in memory where the machine has a memory file system, and one session that is
// restarted for each run instead of made anew (a new folder and new displays per run cost
// more than most runs themselves). The clock is the session's fake one: pauses cost
// nothing.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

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

// The process's session as a new one: on the run folder, emptied, holding the shipped
// configuration files when `with_config` is set.
inline ScriptedSession& NewSession(bool with_config = true) {
  static std::unique_ptr<ScriptedSession> session;
  static bool session_config = false;
  if (session && session_config == with_config) {
    session->Restart();
  } else {
    session.reset();
    session = std::make_unique<ScriptedSession>(with_config, RunFolder());
    session_config = with_config;
  }
  return *session;
}

}  // namespace lokr::fuzzing
