#include "screens/screen_kit.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/scripted/scripted_front_end.h"

namespace lokr {
namespace {

class ScreenKitTest : public ::testing::Test {
 protected:
  ScreenKitTest() {
    platform_.front_end = &front_end_;
    platform_.clock = &clock_;
  }
  ScriptedFrontEnd front_end_;
  FakeClock clock_;
  Platform platform_;
  Console con_{platform_};
  TextScreen& text() { return platform_.display.text; }
};

TEST_F(ScreenKitTest, DrawBoxFramesAndFills) {
  DrawBox(con_, 12, 40, 6, 40, 0, 15, 11);
  const std::string top = text().Text(8, 18, 45);
  EXPECT_EQ(static_cast<uint8_t>(top[0]), 201);
  EXPECT_EQ(static_cast<uint8_t>(top[44]), 187);
  EXPECT_EQ(static_cast<uint8_t>(text().At(16, 18).ch), 200);
  EXPECT_EQ(static_cast<uint8_t>(text().At(16, 62).ch), 188);
  for (int col = 19; col <= 61; ++col) EXPECT_EQ(text().At(8, col).ch, 205);
  for (int row = 9; row <= 15; ++row) {
    EXPECT_EQ(text().At(row, 18).ch, 186);
    EXPECT_EQ(text().At(row, 62).ch, 186);
    EXPECT_EQ(text().At(row, 18).fg, 15);
    EXPECT_EQ(text().At(row, 19), (Cell{' ', 11, 0}));
    EXPECT_EQ(text().At(row, 61), (Cell{' ', 11, 0}));
    for (int col = 20; col <= 60; ++col) EXPECT_EQ(text().At(row, col), (Cell{' ', 11, 3}));
  }
  EXPECT_EQ(text().At(7, 40).ch, ' ');
  EXPECT_EQ(text().At(17, 40).ch, ' ');
  EXPECT_EQ(text().At(12, 17).ch, ' ');
  EXPECT_EQ(text().At(12, 63).ch, ' ');
}

TEST_F(ScreenKitTest, DrawBoxRoundsOddSizesDown) {
  DrawBox(con_, 12, 40, 6, 40, 0, 15, 11);
  const TextScreen::Page even = [&] {
    TextScreen::Page p;
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) p[(r - 1) * 80 + c - 1] = text().At(r, c);
    return p;
  }();
  con_.SetColour(7, 0);
  con_.Clear();
  DrawBox(con_, 12, 40, 7, 41, 0, 15, 11);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(text().At(r, c), even[(r - 1) * 80 + c - 1]);
}

TEST_F(ScreenKitTest, WriteNumberAddsBlanks) {
  con_.MoveCursor(1, 1);
  WriteNumber(con_, 53);
  WriteNumber(con_, -0.5f);
  EXPECT_EQ(text().Text(1, 1, 8), " 53 -.5 ");
}

TEST_F(ScreenKitTest, TextWrapsAndScrollsLikeAConsole) {
  con_.MoveCursor(25, 79);
  con_.Write("abc");
  EXPECT_EQ(text().Text(24, 79, 2), "ab");
  EXPECT_EQ(text().At(25, 1).ch, 'c');
  con_.MoveCursor(1, 1);
  con_.Write("top");
  con_.MoveCursor(25, 1);
  con_.WriteLine("x");
  EXPECT_EQ(text().Text(24, 1, 1), "x");
}

TEST_F(ScreenKitTest, SaveAndRestoreScreenBringBackTheCells) {
  con_.WriteAt(5, 5, 14, 1, "under");
  con_.SaveScreen();
  DrawBox(con_, 12, 40, 12, 66, 0, 15, 11);
  con_.RestoreScreen();
  EXPECT_EQ(text().Text(5, 5, 5), "under");
  EXPECT_EQ(text().At(12, 40), (Cell{' ', 7, 0}));
}

TEST_F(ScreenKitTest, PauseWaitsWithoutReadingKeys) {
  front_end_.Type("x");
  const double start = clock_.Seconds();
  con_.Pause(2);
  EXPECT_GE(clock_.Seconds() - start, 2.0);
  EXPECT_EQ(con_.PollKey(), "x");
}

TEST_F(ScreenKitTest, ReadLineTrimsAndHandlesBackspace) {
  front_end_.Type("  ab").Key(8).Type("c  ").Key(13);
  con_.MoveCursor(3, 10);
  EXPECT_EQ(con_.ReadLine(), "ac");
  EXPECT_EQ(text().Text(3, 10, 7), "  ac   ");
  EXPECT_FALSE(text().cursor_visible());
}

TEST_F(ScreenKitTest, ReadLineStopsAtTheRightEdge) {
  front_end_.Type(std::string(100, 'z')).Key(13);
  con_.MoveCursor(3, 70);
  EXPECT_EQ(con_.ReadLine(), std::string(11, 'z'));
  EXPECT_EQ(text().At(4, 1).ch, ' ');
}

}  // namespace
}  // namespace lokr
