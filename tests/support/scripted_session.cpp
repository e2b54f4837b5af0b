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

// A program that stops reading keys for the limit (pauses count as reading) is stuck in
// a loop that never polls: the watchdog reports the hang and stops the test. One thread a
// session, armed for each run: a fuzzer's thousands of runs start no thread each.
class ScriptedSession::Watchdog {
 public:
  explicit Watchdog(const ScriptedFrontEnd& front_end)
      : thread_([this, &front_end] { Watch(front_end); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(m_);
      quit_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void Arm(std::chrono::milliseconds limit) { Set(true, limit); }
  void Disarm() { Set(false, limit_); }

 private:
  void Set(bool armed, std::chrono::milliseconds limit) {
    {
      std::lock_guard lock(m_);
      armed_ = armed;
      limit_ = limit;
      ++run_;
    }
    cv_.notify_all();
  }
  void Watch(const ScriptedFrontEnd& front_end) {
    std::unique_lock lock(m_);
    for (;;) {
      cv_.wait(lock, [this] { return quit_ || armed_; });
      if (quit_) return;
      const uint64_t run = run_;
      uint64_t last = front_end.waits();
      while (!cv_.wait_for(lock, limit_, [&] { return quit_ || run_ != run; })) {
        const uint64_t now = front_end.waits();
        if (now == last) {
          std::fprintf(stderr, "LOKR hang: the program read no key for %lld ms\n",
                       static_cast<long long>(limit_.count()));
          std::abort();
        }
        last = now;
      }
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  bool quit_ = false;
  bool armed_ = false;
  uint64_t run_ = 0;
  std::chrono::milliseconds limit_{0};
  std::thread thread_;  // last: it starts once the members it reads are made
};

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
  watchdog_.reset();
  if (!owns_folder_) return;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void ScriptedSession::WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(folder_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int ScriptedSession::Run(ScreenId start) {
  if (!watchdog_) watchdog_ = std::make_unique<Watchdog>(front_end_);
  watchdog_->Arm(hang_limit_);
  struct Disarm {
    Watchdog& w;
    ~Disarm() { w.Disarm(); }
  } disarm{*watchdog_};
  return RunProgram(*app_, start);
}

}  // namespace lokr
