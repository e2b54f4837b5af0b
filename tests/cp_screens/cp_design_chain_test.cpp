// The charge-pump chain from the main menu's F4 through the whole program: entry with the
// test values, refusals, the components, the results page against `lokr cp design`,
// change values, save and load.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/run_lokr.h"
#include "cp_screens/cp_screens_fixtures.h"
#include "results/results_fixtures.h"

namespace lokr::testing {
namespace {

// Binary mode keeps the files' CR LF line ends as they are, so two saves compare byte for byte. A
// file that cannot be opened reads as an empty string, so the save test asserts that its file
// exists before comparing contents.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CpDesignChain, MainMenuF4OffersTheThreeWaysIn) {
  ScriptedSession s;
  s.script().Key(key::kF4);
  s.Run();
  const TextScreen& t = s.text();
  EXPECT_FALSE(s.display().graphics_mode());
  EXPECT_EQ(t.Text(10, 27, 25), " New Design from Targets ");
  EXPECT_EQ(t.Text(12, 27, 28), " Manual Entry of Components ");
  // The capital S inside PreviouS is the letter that picks this item: the load tests press 'S'
  // after F4, as the entry tests press 'N' and the typed-components test 'M'.
  EXPECT_EQ(t.Text(14, 27, 22), " Select PreviouS File ");
  // Each item's text starts with a blank in column 27, so its highlighted N stands in column 28.
  EXPECT_EQ(t.At(10, 28), (Cell{'N', 15, 3}));
}

TEST(CpDesignChain, TestValuesGiveTheCommandLinesFigures) {
  ScriptedSession s;
  ScriptTestDesign(s);
  // Checks given to Then are queued among the keys and run inside Run(). This one has to sit
  // before the Enter below, which leaves the components screen for the results page.
  s.script().Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(5, 29, 21), " COMPUTED COMPONENTS ");
    EXPECT_EQ(d.text.Text(8, 26, 9), "102.61 pF");
  });
  s.script().Key(key::kEnter);
  s.Run();
  const TextScreen& t = s.text();
  EXPECT_NE(t.RowText(1).find(" CHARGE-PUMP LOOP, PASSIVE ORDER 3 "), std::string::npos);
  EXPECT_EQ(t.Text(17, 57, 15), " Select Option ");
  // The command is given no options, so its defaults and the F1 test values must describe the same
  // loop. Changing a default on one side alone makes this comparison fail.
  ExpectFiguresOf(ResultsPageValues(t), s.folder().string(), {"design"});
  EXPECT_EQ(t.RowText(16), std::string(80, ' '));  // no leakage, no spurs
}

TEST(CpDesignChain, LeakageShowsTheSpursAndFastLoopsAreWarned) {
  ScriptedSession s;
  s.script().Keys({key::kF4, 'N'});
  for (int i = 0; i < 5; ++i) s.script().Keys({key::kF1, key::kEnter});
  s.script().Key(key::kEnter).Type("2E5").Key(key::kEnter);  // fc above fpfd/10
  // PM, gamma and T31 take their test values here, which the command below spells out as 54.5,
  // 1.136 and 0.6. The leakage prompt comes next, and the second Enter after its value passes the
  // components screen.
  for (int i = 0; i < 3; ++i) s.script().Keys({key::kF1, key::kEnter});
  s.script().Type("1E-9").Keys({key::kEnter, key::kEnter});
  s.Run();
  const TextScreen& t = s.text();
  const auto cli = CpSection(s.folder().string(),
                             {"design", "--fc", "200k", "--pm", "54.5", "--gamma", "1.136", "--t31",
                              "0.6", "--leakage", "1n"},
                             "Figures");
  EXPECT_EQ(t.Text(16, 4, 13), "Leakage Spurs");
  // The cells read are as many as the command line's text has, so the figure must match from its
  // first character, while whatever follows it on the row is not compared.
  EXPECT_EQ(t.Text(16, 19, cli.at("leakage spurs").size()), cli.at("leakage spurs"));
  EXPECT_EQ(ResultsPageValues(t).at("fc"), cli.at("fc"));
  EXPECT_EQ(t.Text(17, 15, 21), " ***** Warning ***** ");
  EXPECT_EQ(t.At(18, 4).fg, 14);
}

// The prompts stack one to a row, Icp on row 7 and the next on row 8. A blank row 8 after the
// refusal is therefore the sign that the entry has not moved on, and the F1 and Enter that follow
// must bring the VCO prompt there.
TEST(CpDesignChain, RefusalsNameTheValueAndItIsTypedAgain) {
  ScriptedSession s;
  s.script().Keys({key::kF4, 'N'}).Type("0").Key(key::kEnter);  // nothing to take: a beep
  s.script().Type("2E20").Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(9, 34, 13), "Value Refused");
    EXPECT_EQ(d.text.At(9, 34).fg, 14);
    EXPECT_NE(d.text.RowText(11).find("Icp: "), std::string::npos) << d.text.RowText(11);
    EXPECT_EQ(d.text.At(11, 40).fg, 12);
  });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(7, 12, 39), "Enter Charge-Pump Current (Icp) in Amps");
    EXPECT_EQ(d.text.Text(8, 12, 4), std::string(4, ' '));  // Kvco not yet asked
  });
  s.script().Keys({key::kF1, key::kEnter}).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(8, 12, 10), "Enter VCO ");
  });
  s.Run();
}

TEST(CpDesignChain, ChangedValuesDeriveTheLoopAgain) {
  ScriptedSession s;
  ScriptTestDesign(s);
  // Enter passes the components screen to the results page, where F3 opens the entry again with
  // the values of the present design.
  s.script().Keys({key::kEnter, key::kF3});
  // Every Enter keeps the value shown; the phase margin is typed anew.
  for (int i = 0; i < 5; ++i) s.script().Key(key::kEnter);
  s.script().Keys({key::kEnter, key::kEnter});  // filter, fc
  s.script().Type("45").Key(key::kEnter);
  // Gamma, T31 and the leakage keep their values. With the five loop parts, the filter, fc, the
  // new phase margin and the components screen that makes twelve Enters, and one too few would
  // leave the script short of the results page.
  for (int i = 0; i < 3; ++i) s.script().Key(key::kEnter);
  s.script().Key(key::kEnter);  // the components screen
  s.Run();
  ExpectFiguresOf(ResultsPageValues(s.text()), s.folder().string(),
                  {"design", "--pm", "45", "--gamma", "1.136", "--fc", "60.6k", "--t31", "0.6"});
}

// The round trip has two halves: the file saved from the screens must equal the one the command
// line writes for the same loop, and a second session that gets nothing but that file must show
// the same results page.
TEST(CpDesignChain, SavedFileIsTheCommandLinesAndLoadsBack) {
  ScriptedSession s;
  ScriptTestDesign(s);
  s.script().Keys({key::kEnter, key::kF5}).Text("loop");
  TextScreen shown;
  // The page is copied at this point in the script, after the save, because the second session's
  // page is compared with it further down.
  s.script().Then([&](const Display& d) { shown = d.text; });
  s.Run();
  // The name is typed as "loop" and the file appears in upper case with the .LKP extension added.
  const std::filesystem::path saved = s.folder() / "LOOP.LKP";
  ASSERT_TRUE(std::filesystem::exists(saved));
  RunLokr(s.folder(), {"cp", "design", "-o", "CLI"});
  EXPECT_EQ(FileBytes(saved), FileBytes(s.folder() / "CLI.LKP"));
  EXPECT_EQ(ResultsPageValues(shown).at("fc"), "60.6 kHz");

  ScriptedSession again;
  again.WriteFile("LOOP.LKP", FileBytes(saved));
  again.script().Keys({key::kF4, 'S'}).Then([&](const Display& d) {
    std::string listing;
    // Rows 1 to 5 are joined before searching, so the test does not depend on which of them lists
    // the file. The listing pads the name to eight characters, hence the four blanks between LOOP
    // and .LKP.
    for (int row = 1; row <= 5; ++row) listing += d.text.RowText(row);
    EXPECT_NE(listing.find("LOOP    .LKP"), std::string::npos) << listing;
  });
  again.script().Text("loop");
  again.Run();
  // Whole maps are compared, so a label that is missing or added after loading fails as well as a
  // changed value.
  EXPECT_EQ(ResultsPageValues(again.text()), ResultsPageValues(shown));
  EXPECT_EQ(again.app().charge_pump_name, "LOOP");
}

TEST(CpDesignChain, ABrokenFileIsRefusedWithItsLine) {
  ScriptedSession s;
  s.WriteFile("BAD.LKP", "LOKR charge-pump design, version 1\r\nicp_a = -1\r\n");
  s.script().Keys({key::kF4, 'S'}).Text("bad").Then([&](const Display& d) {
    EXPECT_NE(d.text.RowText(11).find("line 2"), std::string::npos) << d.text.RowText(11);
  });
  // Leaving the message asks for a file name again, and the session must still hold no design at
  // the end: a file refused part way leaves nothing behind.
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(20, 16, 22), "Enter Design File Name");
  });
  s.Run();
  EXPECT_FALSE(s.app().charge_pump.has_value());
}

TEST(CpDesignChain, TypedComponentsAreAnalysedAsTyped) {
  ScriptedSession s;
  // Manual entry asks the loop parts, the filter and the leakage, then the components themselves
  // in place of the design targets. The results page follows the last component directly, with no
  // components screen to pass.
  s.script().Keys({key::kF4, 'M'});
  for (int i = 0; i < 5; ++i) s.script().Keys({key::kF1, key::kEnter});
  s.script().Key(key::kEnter);                  // passive order 3
  s.script().Keys({key::kF1, key::kEnter});     // no leakage
  s.script().Type("1E-10").Key(key::kEnter);    // C1
  s.script().Type("2E-9").Key(key::kEnter);     // C2
  s.script().Type("4.7E3").Key(key::kEnter);    // R2
  s.script().Type("6.8E-12").Key(key::kEnter);  // C3
  s.script().Type("56E3").Key(key::kEnter);     // R3
  // This has to be a copy, as F3 and the second entry replace the page before the comparisons
  // below are made.
  TextScreen typed;
  s.script().Then([&](const Display& d) { typed = d.text; });
  // F3 types them again, each Enter keeping its value; R3 is changed.
  s.script().Key(key::kF3);
  // Eleven Enters are five loop parts, the filter, the leakage, and C1, C2, R2 and C3, which
  // leaves the script at R3.
  for (int i = 0; i < 11; ++i) s.script().Key(key::kEnter);  // parts, filter, leakage, C1..C3
  s.script().Type("47E3").Key(key::kEnter);
  s.Run();
  const auto page = ResultsPageValues(typed);
  const auto cli = CpSection(
      s.folder().string(),
      {"analyze", "--c1", "100p", "--c2", "2n", "--r2", "4.7k", "--c3", "6.8p", "--r3", "56k"},
      "Figures");
  EXPECT_EQ(page.at("fc"), cli.at("fc"));
  EXPECT_EQ(page.at("PM"), cli.at("PM"));
  EXPECT_EQ(page.at("C1"), "100 pF");

  const auto changed = ResultsPageValues(s.text());
  const auto cli_changed = CpSection(
      s.folder().string(),
      {"analyze", "--c1", "100p", "--c2", "2n", "--r2", "4.7k", "--c3", "6.8p", "--r3", "47k"},
      "Figures");
  EXPECT_EQ(changed.at("R3"), "47 kOhm");
  EXPECT_EQ(changed.at("fc"), cli_changed.at("fc"));
  EXPECT_EQ(changed.at("PM"), cli_changed.at("PM"));
}

TEST(CpDesignChain, FilterMenuChoosesTheOrderAndForm) {
  const struct {
    int key;
    const char* heading;
    std::vector<std::string> args;
    int targets;  // fc, PM, gamma, and T31, T43 as the order has them
  } kCases[] = {
      {'1',
       " CHARGE-PUMP LOOP, PASSIVE ORDER 2 ",
       {"design", "--order", "2", "--gamma", "1.136", "--fc", "60.6k"},
       3},
      {'3', " CHARGE-PUMP LOOP, PASSIVE ORDER 4 ", {"design", "--order", "4"}, 5},
      {'5',
       " CHARGE-PUMP LOOP, ACTIVE ORDER 3 ",
       {"design", "--active", "--gamma", "1.136", "--fc", "60.6k"},
       4},
  };
  for (const auto& c : kCases) {
    ScriptedSession s;
    s.script().Keys({key::kF4, 'N'});
    for (int i = 0; i < 5; ++i) s.script().Keys({key::kF1, key::kEnter});
    s.script().Key(c.key);
    // The extra turn is for the leakage prompt after the targets: passive order 2 has three
    // targets and so takes four F1 and Enter pairs, order 4 takes six.
    for (int i = 0; i < c.targets + 1; ++i) s.script().Keys({key::kF1, key::kEnter});
    s.script().Key(key::kEnter);
    s.Run();
    EXPECT_NE(s.text().RowText(1).find(c.heading), std::string::npos) << s.text().RowText(1);
    const auto page = ResultsPageValues(s.text());
    const auto cli = CpSection(s.folder().string(), c.args, "Figures");
    // The page and the command line differ in the case of the peaking label, so the lookup
    // translates it. A missing label makes at() throw, which fails the test.
    for (const char* label : {"fc", "PM", "Peaking"})
      EXPECT_EQ(page.at(label), cli.at(label == std::string("Peaking") ? "peaking" : label))
          << c.heading << label;
    // Of the cases here, five targets means passive order 4, the one filter with a fourth section,
    // so C4 must appear there and be absent from the others.
    EXPECT_EQ(page.count("C4"), c.targets == 5 ? 1u : 0u) << c.heading;
  }
}

TEST(CpDesignChain, HelpRestartAndEscOnAPrompt) {
  ScriptedSession s;
  // Help is asked with a value half typed: H must open the page instead of joining the 7, and
  // closing it must bring back both the screen beneath and the 7.
  s.script().Keys({key::kF4, 'N'}).Type("7").Key('H').Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(23, 31, 19), " <CR> TO EXIT HELP ");
    EXPECT_EQ(d.text.Text(15, 16, 41), "The charge pump's output current in Amps.");
  });
  s.script().Key(key::kEnter).Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(15, 16, 5), std::string(5, ' '));  // the help page is gone
    EXPECT_EQ(d.text.Text(7, 60, 2), "7 ");
  });
  s.script().Key('R').Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(7, 60, 2), "  ");  // typed anew
    EXPECT_EQ(d.text.Text(5, 23, 35), " INPUT CHARGE-PUMP LOOP PARAMETERS ");
  });
  s.script().Key(key::kEsc).Then([&](const Display& d) { EXPECT_TRUE(d.graphics_mode()); });
  s.Run();
}

TEST(CpDesignChain, ARefusedNameSavesNothingAndKeepsTheDesign) {
  ScriptedSession s;
  ScriptTestDesign(s);
  // The error clears itself before the next queued check runs, so the recorder, set up ahead of
  // Run(), is what can tell that it was shown.
  ScreenRecorder shown(s);
  s.script().Keys({key::kEnter, key::kF5}).Text("a.b").Then([&](const Display& d) {
    // After the error's 2 seconds the save screen asks again.
    EXPECT_EQ(d.text.Text(20, 19, 42), "Enter New Design File Name  (.LKP assumed)");
  });
  s.script().Key(key::kEnter);  // no name: the results page
  s.Run();
  EXPECT_TRUE(shown.Showed(10, 33, "Error #  64 "));
  for (const auto& entry : std::filesystem::directory_iterator(s.folder()))
    EXPECT_NE(entry.path().extension(), ".LKP") << entry.path();
  EXPECT_EQ(ResultsPageValues(s.text()).at("fc"), "60.6 kHz");
}

TEST(CpDesignChain, AFileWithFpfdAloneShowsNoReference) {
  ScriptedSession s;
  // The command line puts the file into the session's folder before Run(), so the load screen
  // finds it there. Giving fpfd directly leaves the design without a reference frequency or
  // divider R.
  RunLokr(s.folder(), {"cp", "design", "--fpfd", "200k", "--fc", "10k", "-o", "FAST"});
  s.script().Keys({key::kF4, 'S'}).Text("fast");
  TextScreen loaded;
  s.script().Then([&](const Display& d) { loaded = d.text; });
  // Changed values ask for fpfd again, not a reference; every Enter keeps its value.
  s.script()
      .Key(key::kF3)
      .Then([&](const Display&) {})
      .Keys({key::kEnter, key::kEnter, key::kEnter});
  s.script().Then([&](const Display& d) {
    EXPECT_EQ(d.text.Text(10, 12, 39), "Enter Comparison Frequency (fpfd) in HZ");
    EXPECT_EQ(d.text.Text(10, 60, 6), "200000");
  });
  // Eight Enters are fpfd, the filter, fc, PM, gamma, T31, the leakage and the components screen.
  // The loop has four parts here, not five, since fpfd stands in place of Fref and R.
  for (int i = 0; i < 8; ++i) s.script().Key(key::kEnter);  // fpfd .. leakage, components
  s.script().Key(key::kF5).Text("again");
  s.Run();
  const auto page = ResultsPageValues(loaded);
  EXPECT_EQ(page.at("fpfd"), "200 kHz");
  ExpectFiguresOf(page, s.folder().string(), {"design", "FAST"});
  // Equal bytes mean that passing each value through its prompt changed nothing: a value rounded
  // for display and read back would alter the second file.
  EXPECT_EQ(FileBytes(s.folder() / "AGAIN.LKP"), FileBytes(s.folder() / "FAST.LKP"));
}

}  // namespace
}  // namespace lokr::testing
