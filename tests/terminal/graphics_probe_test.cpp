// The start-up questions against answers as terminals give them: which pictures each
// one gets, the timeout of a silent one, and keys typed meanwhile kept as keys.

#include "platform/terminal/graphics_probe.h"

#include <gtest/gtest.h>

#include <string>

namespace lokr {
namespace {

using Millis = GraphicsProbe::Millis;

struct Recorded {
  const char* terminal;
  std::string answer;
  bool kitty, sixel;
  int area_w, area_h;
  GraphicsKind kind;  // with the pixel size known
};

// kitty answers the graphics query and the attributes; xterm ignores the query; foot and
// mlterm list sixel (4) among their attributes; the window-size report is xterm's.
const Recorded kTerminals[] = {
    {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, 0, 0, GraphicsKind::kKitty},
    {"WezTerm", "\x1b_Gi=31;OK\x1b\\\x1b[?65;4;6;18;22c", true, true, 0, 0, GraphicsKind::kKitty},
    {"xterm -ti vt340", "\x1b[4;500;800t\x1b[?63;1;2;3;4;6;9;15;16;22;28c", false, true, 800, 500,
     GraphicsKind::kSixel},
    {"xterm", "\x1b[4;500;800t\x1b[?64;1;2;6;9;15;18;21;22c", false, false, 800, 500,
     GraphicsKind::kBraille},
    {"foot", "\x1b[?62;4;22c", false, true, 0, 0, GraphicsKind::kSixel},
    {"kitty query refused", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c", false, false, 0, 0,
     GraphicsKind::kBraille},
    {"answer for another image", "\x1b_Gi=7;OK\x1b\\\x1b[?62;c", false, false, 0, 0,
     GraphicsKind::kBraille},
    {"VT100", "\x1b[?1;2c", false, false, 0, 0, GraphicsKind::kBraille},
};

TEST(GraphicsProbe, RecordedTerminalAnswers) {
  for (const Recorded& t : kTerminals) {
    SCOPED_TRACE(t.terminal);
    // Whole, and one byte at a time: the answers come in any slices.
    for (int bytewise = 0; bytewise < 2; ++bytewise) {
      GraphicsProbe probe(true, true, Millis{1000});
      if (bytewise)
        for (char c : t.answer) probe.Feed(std::string_view(&c, 1));
      else
        probe.Feed(t.answer);
      EXPECT_TRUE(probe.Finished(Millis{1010}));  // at once, not at the timeout
      const ProbeAnswers& a = probe.answers();
      EXPECT_EQ(a.kitty, t.kitty);
      EXPECT_EQ(a.sixel, t.sixel);
      EXPECT_EQ(a.area_width_px, t.area_w);
      EXPECT_EQ(a.area_height_px, t.area_h);
      EXPECT_EQ(probe.TakeTyped(), "");
      EXPECT_EQ(ChooseGraphics(GraphicsChoice::kDetect, false, a, true), t.kind);
      EXPECT_EQ(ChooseGraphics(GraphicsChoice::kDetect, false, a, false), GraphicsKind::kBraille);
      EXPECT_EQ(ChooseGraphics(GraphicsChoice::kDetect, true, a, true), GraphicsKind::kBraille);
    }
  }
}

TEST(GraphicsProbe, ASilentTerminalCostsTheTimeoutOnce) {
  GraphicsProbe probe(true, true, Millis{5000});
  EXPECT_EQ(probe.deadline(), Millis{5000} + GraphicsProbe::kTimeout);
  EXPECT_LE(GraphicsProbe::kTimeout, Millis{100});
  EXPECT_FALSE(probe.Finished(Millis{5000}));
  EXPECT_FALSE(probe.Finished(Millis{5099}));
  EXPECT_TRUE(probe.Finished(Millis{5100}));
  EXPECT_EQ(ChooseGraphics(GraphicsChoice::kDetect, false, probe.answers(), true),
            GraphicsKind::kBraille);
}

TEST(GraphicsProbe, KeysTypedAmongTheAnswersStayKeys) {
  GraphicsProbe probe(true, false, Millis{0});
  // "q", an arrow key, Esc-less text and F1 around and between the answers.
  probe.Feed("q\x1b_Gi=31;");
  probe.Feed("OK\x1b\\\x1b[A");
  probe.Feed("hi\x1bOP\x1b[?62;4c");
  EXPECT_TRUE(probe.Finished(Millis{1}));
  EXPECT_TRUE(probe.answers().kitty);
  EXPECT_TRUE(probe.answers().sixel);
  EXPECT_EQ(probe.TakeTyped(), "q\x1b[Ahi\x1bOP");
}

TEST(GraphicsProbe, AnUnfinishedSequenceAtTheTimeoutIsTyped) {
  GraphicsProbe probe(true, false, Millis{0});
  probe.Feed("x\x1b");  // a lone Esc, or the start of an answer: only time tells
  EXPECT_FALSE(probe.Finished(Millis{50}));
  EXPECT_TRUE(probe.Finished(Millis{100}));
  EXPECT_EQ(probe.TakeTyped(), "x\x1b");
}

TEST(GraphicsProbe, QuestionsEndWithTheDeviceAttributes) {
  EXPECT_EQ(GraphicsProbe(true, true, Millis{0}).Questions(),
            "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[14t\x1b[?2;1S\x1b[c");
  EXPECT_EQ(GraphicsProbe(false, false, Millis{0}).Questions(), "\x1b[?2;1S\x1b[c");
}

TEST(GraphicsProbe, XtermTellsItsLargestSixelImage) {
  GraphicsProbe probe(true, false, Millis{0});
  probe.Feed("\x1b[?2;0;1000;1000S\x1b[?63;1;2;4c");
  EXPECT_EQ(probe.answers().sixel_max_width_px, 1000);
  EXPECT_EQ(probe.answers().sixel_max_height_px, 1000);
  EXPECT_EQ(probe.TakeTyped(), "");
  // A refusal (status 3) tells no size.
  GraphicsProbe refused(true, false, Millis{0});
  refused.Feed("\x1b[?2;3;0S\x1b[?62;4c");
  EXPECT_EQ(refused.answers().sixel_max_width_px, 0);
  EXPECT_EQ(refused.TakeTyped(), "");
}

TEST(GraphicsProbe, ChoiceAndPlace) {
  const struct {
    const char* value;
    GraphicsChoice choice;
  } choices[] = {{nullptr, GraphicsChoice::kDetect}, {"kitty", GraphicsChoice::kKitty},
                 {"sixel", GraphicsChoice::kSixel},  {"braille", GraphicsChoice::kBraille},
                 {"", GraphicsChoice::kDetect},      {"SIXEL", GraphicsChoice::kDetect}};
  for (const auto& c : choices) EXPECT_EQ(GraphicsChoiceFrom(c.value), c.choice);

  EXPECT_TRUE(InsideMultiplexer("screen-256color", nullptr, nullptr));
  EXPECT_TRUE(InsideMultiplexer("tmux-256color", nullptr, nullptr));
  EXPECT_TRUE(InsideMultiplexer("xterm-256color", "/tmp/tmux-0/default,1,0", nullptr));
  EXPECT_TRUE(InsideMultiplexer("xterm", nullptr, "1234.pts-0.host"));
  EXPECT_FALSE(InsideMultiplexer("xterm-256color", "", ""));
  EXPECT_FALSE(InsideMultiplexer(nullptr, nullptr, nullptr));
  EXPECT_TRUE(IsLinuxConsole("linux"));
  EXPECT_TRUE(IsLinuxConsole("linux-16color"));
  EXPECT_FALSE(IsLinuxConsole("xterm-256color"));
  EXPECT_FALSE(IsLinuxConsole(nullptr));

  // A forced kind holds inside a multiplexer, without answers and without a pixel size.
  const ProbeAnswers none;
  EXPECT_EQ(ChooseGraphics(GraphicsChoice::kSixel, true, none, false), GraphicsKind::kSixel);
  EXPECT_EQ(ChooseGraphics(GraphicsChoice::kKitty, true, none, false), GraphicsKind::kKitty);
  ProbeAnswers kitty;
  kitty.kitty = kitty.attributes = true;
  EXPECT_EQ(ChooseGraphics(GraphicsChoice::kBraille, false, kitty, true), GraphicsKind::kBraille);
}

}  // namespace
}  // namespace lokr
