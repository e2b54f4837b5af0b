/*
 * Sends bytes through the printers MakeSystemPrinters builds to real files, devices and commands,
 * and checks what arrives and which failure number comes back. With chooses the destination of
 * printer 1 and the time limit, and Print goes through open, write and close and turns a Failure
 * into its number. Further tests end a wait by a stop request from outside, which raises
 * InputEnded instead. The last two plug such printers into a session and follow a failed report
 * through the screen chain.
 */
#include "platform/system_printers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/key_code.h"
#include "platform/stop_request.h"
#include "results/report.h"
#include "results/results_fixtures.h"
#include "screens/screens.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A file that cannot be opened reads as an empty string, so comparing with expected bytes also
// shows that the file exists.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class SystemPrintersTest : public ::testing::Test {
 protected:
  // Printers whose first printer goes to `lpt1` (empty: the default file).
  std::unique_ptr<Printers> With(std::string lpt1, std::chrono::milliseconds limit = 10s) {
    PrinterSettings settings;
    // The name is captured by value because the function can be called after With has returned.
    // Other printers get an empty name and so their default file.
    settings.destination = [lpt1](int lpt) { return lpt == 1 ? lpt1 : std::string(); };
    settings.block_limit = limit;
    return MakeSystemPrinters(s_.folder(), settings);
  }
  // Opens printer 1, writes the bytes and closes it; returns the failure number or 0.
  int Print(Printers& printers, std::string_view bytes, int lpt = 1) {
    // Close is inside the try as well, because some failures appear only there, such as a command
    // that does not end in time. InputEnded is not turned into a number.
    try {
      auto port = printers.Open(lpt);
      port->Write({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
      port->Close();
    } catch (const Failure& f) {
      return f.number();
    }
    return 0;
  }
  ScriptedSession s_;
};

TEST_F(SystemPrintersTest, DefaultFilesAreAppendedInTheFolder) {
  auto printers = With("");
  EXPECT_EQ(Print(*printers, "one\r\n"), 0);
  // Opening the printer a second time must add to the file, not replace what the first printing
  // left.
  EXPECT_EQ(Print(*printers, "two\r\n"), 0);
  EXPECT_EQ(Print(*printers, "\x1b\x45\f", 2), 0);
  EXPECT_EQ(ReadBytes(s_.folder() / "LPT1.PRN"), "one\r\ntwo\r\n");
  EXPECT_EQ(ReadBytes(s_.folder() / "LPT2.PRN"), "\x1b\x45\f");
}

TEST_F(SystemPrintersTest, DefaultFileMustBeARegularFile) {
  s_.WriteFile("elsewhere.txt", "keep");
  // A link is refused even though it leads to a regular file, and the file behind it must stay as
  // it was.
  fs::create_symlink(s_.folder() / "elsewhere.txt", s_.folder() / "LPT1.PRN");
  fs::create_directory(s_.folder() / "LPT2.PRN");
  auto printers = With("");
  EXPECT_EQ(Print(*printers, "x"), error::kDeviceUnavailable);
  EXPECT_EQ(Print(*printers, "x", 2), error::kDeviceUnavailable);
  EXPECT_EQ(ReadBytes(s_.folder() / "elsewhere.txt"), "keep");
}

TEST_F(SystemPrintersTest, DefaultFileThatIsAPipeIsRefusedWithoutWaiting) {
  // Opening a pipe for writing normally waits until someone reads from it. Nobody does here, so an
  // ordinary open would hang the test.
  ASSERT_EQ(::mkfifo((s_.folder() / "LPT1.PRN").c_str(), 0600), 0);
  EXPECT_EQ(Print(*With(""), "x"), error::kDeviceUnavailable);
}

TEST_F(SystemPrintersTest, NamedFilesAndDevices) {
  // A relative name is taken from the session's folder, not from the directory the tests run in.
  // Unlike the default file, a named destination may be a device.
  EXPECT_EQ(Print(*With("report.txt"), "relative"), 0);
  EXPECT_EQ(ReadBytes(s_.folder() / "report.txt"), "relative");
  const fs::path absolute = s_.folder() / "abs.txt";
  EXPECT_EQ(Print(*With(absolute.string()), "absolute"), 0);
  EXPECT_EQ(ReadBytes(absolute), "absolute");
  EXPECT_EQ(Print(*With("/dev/null"), "a character device"), 0);
}

// A command that starts and ends with a failure status is a printer fault, whereas one that cannot
// be started, or is missing after the bar, counts as an unavailable device.
TEST_F(SystemPrintersTest, FailuresCarryTheirNumbers) {
  const struct {
    std::string destination;
    int number;
  } cases[] = {
      {"missing-folder/report.txt", error::kDeviceUnavailable},
      {"|false", error::kPrinterFault},
      {"|no-such-print-command-here", error::kDeviceUnavailable},
      {"|./relative-command", error::kDeviceUnavailable},
      {"|", error::kDeviceUnavailable},
      {"|   ", error::kDeviceUnavailable},
      // A printer device says "no space" when it is out of paper.
      {"/dev/full", error::kOutOfPaper},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Print(*With(c.destination), "bytes"), c.number) << c.destination;
}

TEST_F(SystemPrintersTest, CommandGetsTheBytesOnItsInput) {
  const fs::path out = s_.folder() / "piped.txt";
  // The two blanks after tee must act as one separator. The tab and the CR LF have to arrive
  // unchanged.
  EXPECT_EQ(Print(*With("|tee  " + out.string()), "through a\tcommand\r\n"), 0);
  EXPECT_EQ(ReadBytes(out), "through a\tcommand\r\n");
}

TEST_F(SystemPrintersTest, CommandThatStopsReadingIsAPrinterFault) {
  // Far more than a pipe holds, to a command that reads nothing and ends at once.
  const std::string lots(1 << 20, 'x');
  // The command itself ends with success, so the fault can only come from the bytes it did not
  // take.
  EXPECT_EQ(Print(*With("|true"), lots), error::kPrinterFault);
}

TEST_F(SystemPrintersTest, BlockedDestinationTimesOut) {
  const std::string lots(1 << 20, 'x');
  // The 1048576 bytes do not fit into the pipe and sleep reads none of them, so the limit of 200
  // ms runs out.
  EXPECT_EQ(Print(*With("|sleep 30", 200ms), lots), error::kPrinterTimeout);
  // A command that never ends also times out when the printing is finished.
  EXPECT_EQ(Print(*With("|sleep 30", 200ms), "x"), error::kPrinterTimeout);
}

// Whether a process is still there; a zombie left to an init that never reaps counts as
// gone.
bool ProcessRuns(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  // The command name stands in parentheses and may itself contain blanks or a closing one, so the
  // last one is searched for. The state letter follows two places later: in "42 (sleep) S" the
  // parenthesis is at index 9 and the S at 11.
  const auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

TEST_F(SystemPrintersTest, TimedOutCommandIsStoppedWithWhatItStarted) {
  // The command starts a child of its own, writes its number, then outlives the limit.
  const fs::path pid_file = s_.folder() / "child.pid";
  s_.WriteFile("slow.sh", "sleep 100 &\necho $! > '" + pid_file.string() + "'\nsleep 100\n");
  const fs::path script = s_.folder() / "slow.sh";
  EXPECT_EQ(Print(*With("|/bin/sh " + script.string(), 300ms), "x"), error::kPrinterTimeout);
  pid_t child = 0;
  std::ifstream(pid_file) >> child;
  // Makes sure the script got as far as writing the number before the limit; otherwise the check
  // below would say nothing about the child.
  ASSERT_GT(child, 0);
  // A stopped process may take a moment to disappear, so this waits up to 200 times 10 ms, about
  // two seconds.
  for (int i = 0; i < 200 && ProcessRuns(child); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(ProcessRuns(child));
}

TEST_F(SystemPrintersTest, AStopFromOutsideEndsTheWaitForACommand) {
  auto printers = With("|sleep 30", 10s);
  // Nothing is written; the wait to be interrupted is the one in Close, for a command that would
  // run for 30 seconds.
  auto port = printers->Open(1);
  std::thread stopper([] {
    std::this_thread::sleep_for(100ms);
    RequestStop();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(port->Close(), InputEnded);
  // Joined before the request is cleared, so that the request cannot arrive after the clearing.
  // Left set, it would end waits in later tests of the same process.
  stopper.join();
  ClearStopRequest();
  // Well below both the limit of 10 seconds and the command's 30, so neither of them can have
  // ended the wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(ConsolePause, AStopFromOutsideEndsThePause) {
  ScriptedSession s;
  // The request is already there when the pause begins. Once it is cleared, the same pause must
  // last its full two seconds on the session clock.
  RequestStop();
  EXPECT_THROW(s.app().con.Pause(2), InputEnded);
  ClearStopRequest();
  const double before = s.clock().Seconds();
  s.app().con.Pause(2);
  EXPECT_GE(s.clock().Seconds() - before, 2);
}

TEST(PrinterReport, FailingCommandShowsItsErrorThenTheResults) {
  ScriptedSession s;
  auto printers = [&] {
    PrinterSettings settings;
    settings.destination = [](int) { return std::string("|false"); };
    return MakeSystemPrinters(s.folder(), settings);
  }();
  // The platform gets a plain pointer, so the local owner has to live until the chain has
  // finished.
  s.platform().printers = printers.get();
  s.app().ds = testing::WorkedExampleDesign();
  s.script()
      .Key(key::kShiftF1)
      .Then([&](const Display& d) { EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  25 "); })
      .Key(key::kEnter)
      .Then([&](const Display& d) {
        EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option ");
        EXPECT_EQ(d.text.Text(4, 14, 20), "Loop BW  (T2,T3)  = ");
      });
  testing::RunChainFrom(s.app(), ScreenId::kResults);
  EXPECT_TRUE(s.script().finished());
}

TEST(PrinterReport, MissingFolderShowsDeviceUnavailable) {
  ScriptedSession s;
  PrinterSettings settings;
  settings.destination = [&](int) { return (s.folder() / "gone" / "lpt.txt").string(); };
  auto printers = MakeSystemPrinters(s.folder(), settings);
  s.platform().printers = printers.get();
  s.app().ds = testing::WorkedExampleDesign();
  s.script().Key(key::kShiftF1).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 33, 12), "Error #  68 ");
    EXPECT_EQ(d.text.Text(14, 28, 23), "<CR> to Restart Program");
  });
  // No Enter is scripted, so the run ends on the error screen. The folder must still be missing
  // afterwards: printing does not create it.
  testing::RunChainFrom(s.app(), ScreenId::kResults);
  EXPECT_FALSE(fs::exists(s.folder() / "gone"));
}

}  // namespace
}  // namespace lokr
