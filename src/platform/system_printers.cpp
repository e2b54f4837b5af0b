#include "platform/system_printers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "core/failure.h"
#include "platform/front_end.h"
#include "platform/stop_request.h"

extern char** environ;

namespace lokr {

namespace {

using Clock = std::chrono::steady_clock;

// A full disk for a file; a printer device reports its lack of paper the same way.
int WriteErrorNumber(int err, bool device) {
  if (err == ENOSPC) return device ? error::kOutOfPaper : error::kDiskFull;
  if (err == EDQUOT || err == EFBIG) return error::kDiskFull;
  return error::kPrinterFault;
}

// Writes everything to a non-blocking descriptor, waiting while it is full; a wait
// without progress longer than the limit is a printer time-out.
void WriteAll(int fd, std::span<const uint8_t> bytes, std::chrono::milliseconds limit,
              bool device = false) {
  auto deadline = Clock::now() + limit;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes = bytes.subspan(static_cast<size_t>(n));
      deadline = Clock::now() + limit;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) Fail(WriteErrorNumber(errno, device));
    if (StopRequested()) throw InputEnded{};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) Fail(error::kPrinterTimeout);
    pollfd p{fd, POLLOUT, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left.count()) + 1);
    if (r < 0 && errno != EINTR) Fail(error::kPrinterFault);
  }
}

// A file or a device.
class FilePort : public PrinterPort {
 public:
  FilePort(int fd, bool device, std::chrono::milliseconds limit)
      : fd_(fd), device_(device), limit_(limit) {}
  ~FilePort() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void Write(std::span<const uint8_t> bytes) override {
    if (fd_ < 0) Fail(error::kPrinterFault);
    WriteAll(fd_, bytes, limit_, device_);
  }
  void Close() override {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail(WriteErrorNumber(errno, device_));
  }

 private:
  int fd_;
  bool device_;
  std::chrono::milliseconds limit_;
};

// Opens a file for appending; `default_file` refuses links and anything but a regular
// file, an explicitly named destination may also be a character device.
std::unique_ptr<PrinterPort> OpenFile(const std::filesystem::path& path, bool default_file,
                                      std::chrono::milliseconds limit) {
  int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (default_file) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) Fail(error::kDeviceUnavailable);
  struct stat st {};
  const bool usable =
      ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || (!default_file && S_ISCHR(st.st_mode)));
  if (!usable) {
    ::close(fd);
    Fail(error::kDeviceUnavailable);
  }
  return std::make_unique<FilePort>(fd, S_ISCHR(st.st_mode), limit);
}

std::vector<std::string> SplitWords(const std::string& s) {
  std::vector<std::string> words;
  std::string word;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program a command names: an absolute path as it is, a bare name from the absolute
// folders of PATH. Relative paths and relative PATH entries would run programs of the
// current folder and are never used.
std::optional<std::string> ResolveProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    if (name.front() == '/' && IsExecutableFile(name)) return name;
    return std::nullopt;
  }
  const char* env_path = std::getenv("PATH");
  const std::string path = env_path ? env_path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = path.substr(start, end - start);
    if (!dir.empty() && dir.front() == '/') {
      const std::string candidate = dir + "/" + name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

// Blocks SIGPIPE for the calling thread while it lives, and takes back a SIGPIPE raised
// meanwhile, so a command that stops reading shows as a write error, not a lost program.
class SigPipeGuard {
 public:
  SigPipeGuard() {
    sigset_t pipe_set;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old_);
  }
  ~SigPipeGuard() {
    if (!was_pending_) {
      sigset_t pipe_set;
      sigemptyset(&pipe_set);
      sigaddset(&pipe_set, SIGPIPE);
      const timespec zero{0, 0};
      while (sigtimedwait(&pipe_set, nullptr, &zero) > 0) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigPipeGuard(const SigPipeGuard&) = delete;
  SigPipeGuard& operator=(const SigPipeGuard&) = delete;

 private:
  sigset_t old_{};
  bool was_pending_ = false;
};

// A print command fed on its standard input.
class CommandPort : public PrinterPort {
 public:
  CommandPort(pid_t pid, int fd, std::chrono::milliseconds limit)
      : pid_(pid), fd_(fd), limit_(limit) {}
  ~CommandPort() override {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) Reap();
  }
  void Write(std::span<const uint8_t> bytes) override {
    if (fd_ < 0) Fail(error::kPrinterFault);
    SigPipeGuard guard;
    WriteAll(fd_, bytes, limit_);
  }
  void Close() override {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
    if (pid_ <= 0) return;
    bool stopped = false;
    const std::optional<int> status = Reap(&stopped);
    if (stopped) throw InputEnded{};
    if (!status) Fail(error::kPrinterTimeout);
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) Fail(error::kPrinterFault);
  }

 private:
  // Waits for the command to end; one that outlives the limit is stopped with every
  // process it started (they share its process group), so none runs on under init.
  // Asked from outside to end, the program stops waiting at once (`stopped` is set).
  std::optional<int> Reap(bool* stopped = nullptr) {
    const pid_t pid = pid_;
    pid_ = -1;
    const auto deadline = Clock::now() + limit_;
    int status = 0;
    for (;;) {
      const pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid) return status;
      if (r < 0 && errno != EINTR) return 0;  // already reaped elsewhere: nothing to report
      if (StopRequested()) {
        if (stopped) *stopped = true;
        break;
      }
      if (Clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(-pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return std::nullopt;
  }

  pid_t pid_;
  int fd_;
  std::chrono::milliseconds limit_;
};

std::unique_ptr<PrinterPort> StartCommand(const std::string& command,
                                          std::chrono::milliseconds limit) {
  const std::vector<std::string> words = SplitWords(command);
  if (words.empty()) Fail(error::kDeviceUnavailable);
  const std::optional<std::string> program = ResolveProgram(words.front());
  if (!program) Fail(error::kDeviceUnavailable);

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) Fail(error::kDeviceUnavailable);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // A process group of its own, so that a command that has to be stopped is stopped with
  // everything it started.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program->c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    Fail(error::kDeviceUnavailable);
  }
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  return std::make_unique<CommandPort>(pid, fds[1], limit);
}

class SystemPrinters : public Printers {
 public:
  SystemPrinters(std::filesystem::path folder, PrinterSettings settings)
      : folder_(std::move(folder)), settings_(std::move(settings)) {}

  std::unique_ptr<PrinterPort> Open(int lpt) override {
    const std::string dest = settings_.destination ? settings_.destination(lpt) : std::string();
    if (dest.empty())
      return OpenFile(folder_ / ("LPT" + std::to_string(lpt) + ".PRN"), true,
                      settings_.block_limit);
    if (dest.front() == '|') return StartCommand(dest.substr(1), settings_.block_limit);
    return OpenFile(folder_ / dest, false, settings_.block_limit);  // absolute paths stay
  }

 private:
  std::filesystem::path folder_;
  PrinterSettings settings_;
};

}  // namespace

std::unique_ptr<Printers> MakeSystemPrinters(const std::filesystem::path& folder,
                                             PrinterSettings settings) {
  return std::make_unique<SystemPrinters>(folder, std::move(settings));
}

std::unique_ptr<Printers> MakeSystemPrinters(const std::filesystem::path& folder) {
  PrinterSettings settings;
  settings.destination = [](int lpt) {
    const char* v = std::getenv(lpt == 2 ? "LOKR_LPT2" : "LOKR_LPT1");
    return std::string(v ? v : "");
  };
  return MakeSystemPrinters(folder, std::move(settings));
}

}  // namespace lokr
