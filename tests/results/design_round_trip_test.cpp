// A design kept in a file and read back, driven through the whole program: the results
// page of the loaded design is the page of the design that was saved, and saving the
// loaded design again writes the same bytes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/performance.h"
#include "platform/key_code.h"
#include "results/results_fixtures.h"
#include "screens/screens.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Rows(const TextScreen& t) {
  std::vector<std::string> rows;
  for (int r = 1; r <= kTextRows; ++r) rows.push_back(t.RowText(r));
  return rows;
}

// Keys that load `name` from the main menu and leave the Bode plot for the results page.
void LoadFromMainMenu(ScriptedFrontEnd& script, const char* name) {
  script.Key(key::kF2).Key('S').Text(name).Key(key::kEnter);
}

TEST(DesignRoundTrip, LoadedDesignShowsTheSavedResultsAndSavesTheSameBytes) {
  // The design in memory, analysed and plotted as an old design is; its loop-gain
  // warnings acknowledged, as they are for every loaded design.
  std::vector<std::string> saved_page;
  std::string saved_file;
  {
    ScriptedSession s;
    s.app().ds = testing::SampleValueDesign();
    AnalyzeDesign(s.app().ds);
    s.app().ds.WarningsAcknowledged = true;
    s.script()
        .Key(key::kEnter)
        .Then([&](const Display& d) { saved_page = Rows(d.text); })
        .Key(key::kF5)
        .Text("round")
        .Key('q');
    testing::RunChainFrom(s.app(), ScreenId::kBodePlot);
    ASSERT_TRUE(s.script().finished());
    saved_file = ReadBytes(s.folder() / "ROUND.LKR");
  }
  ASSERT_EQ(saved_page.size(), static_cast<size_t>(kTextRows));
  ASSERT_NE(saved_page[3].find("Loop BW  (T2,T3)"), std::string::npos);

  ScriptedSession s;
  s.WriteFile("ROUND.LKR", saved_file);
  std::vector<std::string> loaded_page, reloaded_page;
  LoadFromMainMenu(s.script(), "round");
  s.script()
      .Then([&](const Display& d) { loaded_page = Rows(d.text); })
      .Key(key::kF5)
      .Text("again")
      // F2 starts the program afresh; the design read back once more shows the same.
      .Key(key::kF2);
  LoadFromMainMenu(s.script(), "again");
  s.script().Then([&](const Display& d) { reloaded_page = Rows(d.text); }).Key('Q');
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(s.script().finished());

  EXPECT_EQ(loaded_page, saved_page);
  EXPECT_EQ(reloaded_page, saved_page);
  EXPECT_EQ(ReadBytes(s.folder() / "AGAIN.LKR"), saved_file);
  // Q leaves the text screen cleared white on black.
  const TextScreen& t = s.platform().display.text;
  EXPECT_FALSE(s.platform().display.graphics_mode());
  for (int r = 1; r <= kTextRows; ++r) EXPECT_EQ(t.RowText(r), std::string(kTextColumns, ' '));
  EXPECT_EQ(t.At(12, 40), (Cell{' ', 15, 0}));
}

}  // namespace
}  // namespace lokr
