// The tolerance screen from the option menu, through the whole program.

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/key_code.h"
#include "plots/tolerance_plot.h"
#include "results/results_fixtures.h"
#include "support/golden_png.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

std::string OverlayRow(const GraphicsScreen& g, int row) {
  std::string s;
  for (int c = 1; c <= 80; ++c) {
    const TextOverlayCell& cell = g.Overlay(row, c);
    s.push_back(cell.set ? static_cast<char>(cell.ch) : ' ');
  }
  return s;
}

TEST(ToleranceScreen, Dump) {
  ScriptedSession s;
  s.app().ds = testing::WorkedExampleDesign();
  s.script().Key(key::kF6);
  for (int i = 0; i < 7; ++i) s.script().Key(key::kF1).Key(key::kEnter);
  s.script().Then([&](const Display& d) {
    testing::WriteScreenPng(d.graphics, "/tmp/tolscreen/tol.png");
    std::printf("%s\n", OverlayRow(d.graphics, 2).c_str());
  });
  testing::RunChainFrom(s.app(), ScreenId::kResults);
}

}  // namespace
}  // namespace lokr
