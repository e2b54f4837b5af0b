#include "support/scripted_session.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/screen_chain.h"
#include "platform/stop_request.h"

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

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The configuration files as they are shipped, read once.
const std::vector<std::pair<std::string, std::string>>& ShippedConfig() {
  static const std::vector<std::pair<std::string, std::string>> files = [] {
    std::vector<std::pair<std::string, std::string>> f;
    for (const char* name : {"DISPLAY.CFG", "LOKR.CFG"})
      f.emplace_back(name, ReadWhole(std::filesystem::path(LOKR_DATA_DIR) / name));
    return f;
  }();
  return files;
}
}  // namespace

ScriptedSession::ScriptedSession(bool with_config)
    : ScriptedSession(with_config, MakeTempFolder()) {
  owns_folder_ = true;
}

ScriptedSession::ScriptedSession(bool with_config, const std::filesystem::path& reused_folder)
    : folder_(reused_folder), owns_folder_(false), with_config_(with_config) {
  Prepare();
}

void ScriptedSession::Prepare() {
  ClearStopRequest();  // a new session starts with no stop asked for
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    std::filesystem::remove_all(entry.path());
  platform_.front_end = &front_end_;
  platform_.clock = &clock_;
  platform_.printers = &printers_;
  platform_.folder = folder_;
  if (with_config_)
    for (const auto& [name, bytes] : ShippedConfig()) WriteFile(name, bytes);
  app_ = std::make_unique<App>(platform_);
}

void ScriptedSession::Restart() {
  // A blank graphics screen copied over the used one reuses its pixel storage.
  static const GraphicsScreen blank;
  front_end_.Restart();
  printers_ = MemoryPrinters{};
  clock_ = FakeClock{};
  platform_.display.text = TextScreen{};
  platform_.display.graphics = blank;
  platform_.display.mode = DisplayMode::kText;
  platform_.keys.Clear();
  Prepare();
}

ScriptedSession::~ScriptedSession() {
  if (!owns_folder_) return;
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
