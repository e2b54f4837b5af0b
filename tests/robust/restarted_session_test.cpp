// The fuzzers run thousands of programs on one session, restarted between runs: a
// restarted session must behave as a new one, whatever the run before left behind (a
// graphics page, a saved design file, printer output, keys not read, a later clock).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/key_code.h"
#include "screens/app.h"
#include "screens/screen_id.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

namespace fs = std::filesystem;

// The worked example from start-up to its plot: a new design on the entry screens' sample
// values.
void ToPlot(ScriptedSession& s) {
  s.script()
      .Keys({key::kF1, key::kF1, key::kEnter, key::kF1, key::kEnter, key::kF1, key::kEnter,
             key::kF1, key::kEnter, key::kEnter})
      .Keys({key::kF1, key::kEnter, key::kF1, key::kEnter, key::kF1, key::kEnter, key::kF1,
             key::kEnter, key::kF1, key::kEnter, key::kF1, key::kEnter, key::kF1, key::kEnter,
             key::kEnter});
}

// The worked example through the plot, a dump, the results page, a save and the report.
void ScriptRun(ScriptedSession& s) {
  ToPlot(s);
  s.script().Keys({key::kTab, key::kShiftF1, key::kEnter, key::kEnter, key::kShiftF1});
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

struct Outcome {
  std::string text;
  bool graphics = false;
  std::vector<uint8_t> pixels, lpt1;
  std::set<std::string> files;
  int beeps = 0;
};

Outcome RunScript(ScriptedSession& s) {
  ScriptRun(s);
  s.Run();
  Outcome o;
  for (int row = 1; row <= kTextRows; ++row) o.text += s.text().RowText(row) + "\n";
  o.graphics = s.display().graphics_mode();
  o.pixels.assign(s.graphics().pixels(), s.graphics().pixels() + kGraphicsWidth * kGraphicsHeight);
  o.lpt1 = s.printers().bytes(1);
  o.files = Names(s.folder());
  o.beeps = s.script().beeps();
  return o;
}

TEST(RestartedSession, RunsAsANewSessionAfterAnyEarlierRun) {
  ScriptedSession fresh;
  const Outcome want = RunScript(fresh);
  ASSERT_FALSE(want.lpt1.empty());  // the script reached the report

  const fs::path folder =
      fs::temp_directory_path() / ("lokr-restart-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    ScriptedSession reused(true, folder);
    // A run that leaves everything behind: a design saved, the plot on the screen, keys
    // left over, printer output, time gone by.
    reused.script().Keys({key::kF2, 'S'}).Text("NOPE").Keys({key::kEnter, key::kEnter, key::kF1});
    reused.WriteFile("LEFT.LKR", "1\r\n");
    reused.WriteFile("DISPLAY.CFG", "not the shipped file");
    reused.clock().Sleep(std::chrono::hours(5));
    reused.printers().Open(1)->Write(std::vector<uint8_t>{1, 2, 3});
    reused.Run();

    reused.Restart();
    const Outcome got = RunScript(reused);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.graphics, want.graphics);
    EXPECT_TRUE(got.pixels == want.pixels);
    EXPECT_EQ(got.lpt1, want.lpt1);
    EXPECT_EQ(got.files, want.files);
    EXPECT_EQ(got.beeps, want.beeps);
  }
  EXPECT_TRUE(fs::exists(folder));  // a reused folder is the caller's
  fs::remove_all(folder);
}

// The worked example from start-up to its results page: its plot, Enter.
void ToResultsPage(ScriptedSession& s) {
  ToPlot(s);
  s.script().Key(key::kEnter);
}

// On the results page: the report printed, its help, the plot again with its step
// response and a dump, the results page again, a value changed and the plot once more.
void OnResultsPage(ScriptedSession& s) {
  s.script()
      .Keys({key::kShiftF1, 'H', key::kEnter, key::kF4, key::kTab, key::kShiftF1, key::kEnter})
      .Key(key::kF3)
      .Text("E2000000")
      .Keys({key::kEsc, key::kEnter, key::kEnter});
}

// The fuzzers start runs deep in the chain with the state a run from start-up left there:
// such a run must go on as the whole way would have.
TEST(DeepStart, AStateTakenOnTheResultsPageStartsARunThere) {
  ScriptedSession whole;
  ToResultsPage(whole);
  whole.script().Then([](const Display& d) {
    EXPECT_EQ(d.text.Text(17, 57, 15), " Select Option ");  // the prefix's end
  });
  OnResultsPage(whole);
  whole.Run();

  ScriptedSession prefix;
  ToResultsPage(prefix);
  prefix.Run();
  ScriptedSession deep;
  static_cast<AppState&>(deep.app()) = prefix.app();
  OnResultsPage(deep);
  deep.Run(ScreenId::kResults);

  for (int row = 1; row <= kTextRows; ++row)
    EXPECT_EQ(deep.text().RowText(row), whole.text().RowText(row)) << row;
  EXPECT_EQ(deep.display().graphics_mode(), whole.display().graphics_mode());
  EXPECT_TRUE(std::equal(deep.graphics().pixels(),
                         deep.graphics().pixels() + kGraphicsWidth * kGraphicsHeight,
                         whole.graphics().pixels()));
  EXPECT_FALSE(whole.printers().bytes(1).empty());
  EXPECT_EQ(deep.printers().bytes(1), whole.printers().bytes(1));
  EXPECT_EQ(deep.printers().bytes(2), whole.printers().bytes(2));
}

}  // namespace
}  // namespace lokr
