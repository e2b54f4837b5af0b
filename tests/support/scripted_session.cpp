#include "support/scripted_session.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "app/screen_chain.h"

namespace lokr {

namespace {
std::filesystem::path MakeTempFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto p = base / ("lokr-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (std::filesystem::create_directory(p, ec)) return p;
  }
}
}  // namespace

ScriptedSession::ScriptedSession(bool with_config) : folder_(MakeTempFolder()) {
  platform_.front_end = &front_end_;
  platform_.clock = &clock_;
  platform_.printers = &printers_;
  platform_.folder = folder_;
  if (with_config) {
    // The configuration files as they are shipped.
    for (const char* name : {"DISPLAY.CFG", "LOKR.CFG"}) {
      std::filesystem::copy_file(std::filesystem::path(LOKR_DATA_DIR) / name, folder_ / name);
    }
  }
  app_ = std::make_unique<App>(platform_);
}

ScriptedSession::~ScriptedSession() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void ScriptedSession::WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(folder_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// A program that stops reading keys for the limit (pauses count as reading) is stuck in
// a loop that never polls: the watchdog reports the hang and stops the test.
class Watchdog {
 public:
  Watchdog(const ScriptedFrontEnd& front_end, std::chrono::milliseconds limit)
      : thread_([this, &front_end, limit] {
          std::unique_lock lock(m_);
          uint64_t last = front_end.waits();
          while (!cv_.wait_for(lock, limit, [this] { return done_; })) {
            const uint64_t now = front_end.waits();
            if (now == last) {
              std::fprintf(stderr, "LOKR hang: the program read no key for %lld ms\n",
                           static_cast<long long>(limit.count()));
              std::abort();
            }
            last = now;
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(m_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

int ScriptedSession::Run() {
  Watchdog watchdog(front_end_, hang_limit_);
  return RunProgram(*app_);
}

}  // namespace lokr
