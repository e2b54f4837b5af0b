// What goes to the terminal for the graphics page: only a changed page, one picture that
// replaces the last, a picture broken off cleanly when a newer one comes, and removal.

#include "platform/terminal/picture_sender.h"

#include <gtest/gtest.h>

#include <string>

namespace lokr {
namespace {

constexpr CellSize kCell{10, 20};  // 80x25 cells: an 800x500 terminal

std::string SendAll(PictureSender& sender) {
  std::string bytes;
  while (sender.sending()) {
    // Small pieces: a key waits for one at most.
    EXPECT_LE(sender.NextPiece().size(), PictureSender::kSixelPiece + 128);
    bytes += sender.NextPiece();
    sender.PieceSent();
  }
  return bytes;
}

// A page whose picture takes many pieces.
GraphicsScreen BusyPage() {
  GraphicsScreen page;
  for (int y = 0; y < 350; y += 2) page.Line(0, y, 639, 349 - y, y % 16);
  return page;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(PictureSender, OnlyAChangedPageIsSent) {
  for (GraphicsKind kind : {GraphicsKind::kSixel, GraphicsKind::kKitty}) {
    SCOPED_TRACE(kind == GraphicsKind::kSixel ? "sixel" : "kitty");
    PictureSender sender(kind, kCell);
    GraphicsScreen page;
    page.Line(0, 0, 639, 349, 14);
    sender.Show(page, 25, 80);
    EXPECT_TRUE(sender.sending());
    const std::string first = SendAll(sender);
    // Saved cursor, placed (640 of 800 pixels wide: 8 cells in), the picture, cursor back.
    EXPECT_NE(first.find("\x1b"
                         "7\x1b[1;9H"),
              std::string::npos);
    EXPECT_EQ(first.substr(first.size() - 2),
              "\x1b"
              "8");

    sender.Show(page, 25, 80);  // the same page drawn again
    EXPECT_FALSE(sender.sending());
    page.SetPixel(5, 5, 14);  // a new version with the same pixels
    page.SetPixel(5, 5, 0);
    sender.Show(page, 25, 80);
    EXPECT_FALSE(sender.sending());

    page.SetPixel(100, 10, 12);
    sender.Show(page, 25, 80);
    EXPECT_TRUE(sender.sending());
    const std::string second = SendAll(sender);
    if (kind == GraphicsKind::kKitty) {
      // The same image id, the old picture deleted first: replaced, never stacked.
      EXPECT_EQ(second.find("\x1b_Ga=d,d=I,q=2,i=1\x1b\\"), 0u);
      EXPECT_EQ(Count(second, "a=T,"), 1u);
      EXPECT_NE(second.find(",i=1,"), std::string::npos);
    } else {
      EXPECT_EQ(Count(second, "\x1bP"), 1u);
    }

    sender.Show(page, 30, 90);  // a resized terminal: the same page at its new place
    EXPECT_TRUE(sender.sending());
  }
}

TEST(PictureSender, ANewerPageBreaksOffTheOneOnItsWay) {
  const struct {
    GraphicsKind kind;
    std::string closing;
  } kinds[] = {{GraphicsKind::kSixel,
                "\x1b\\\x1b"
                "8"},
               {GraphicsKind::kKitty,
                "\x1b_Gm=0;\x1b\\\x1b"
                "8"}};
  for (const auto& k : kinds) {
    PictureSender sender(k.kind, kCell);
    GraphicsScreen page = BusyPage();
    sender.Show(page, 25, 80);
    sender.PieceSent();  // one piece written
    ASSERT_TRUE(sender.sending());
    page.Clear(1);
    sender.Show(page, 25, 80);
    // First what closes the broken picture, then the new one whole.
    EXPECT_EQ(sender.NextPiece(), k.closing);
    sender.PieceSent();
    const std::string rest = SendAll(sender);
    EXPECT_EQ(rest.substr(0, 2), k.kind == GraphicsKind::kKitty ? "\x1b_"
                                                                : "\x1b"
                                                                  "7");

    // Broken off before its first piece: nothing of it was written, nothing to close.
    page.Clear(2);
    sender.Show(page, 25, 80);
    page.Clear(3);
    sender.Show(page, 25, 80);
    EXPECT_FALSE(sender.NextPiece().starts_with(k.closing));
  }
}

TEST(PictureSender, RemovalTakesThePictureAway) {
  GraphicsScreen page;
  page.Clear(4);
  PictureSender kitty(GraphicsKind::kKitty, kCell);
  bool redraw = true;
  EXPECT_EQ(kitty.Remove(&redraw), "");  // nothing shown, nothing to remove
  kitty.Show(page, 25, 80);
  SendAll(kitty);
  EXPECT_EQ(kitty.Remove(&redraw), "\x1b_Ga=d,d=I,q=2,i=1\x1b\\");
  EXPECT_FALSE(redraw);
  EXPECT_FALSE(kitty.shown());
  kitty.Show(page, 25, 80);  // shown again after removal, although unchanged
  EXPECT_TRUE(kitty.sending());

  PictureSender sixel(GraphicsKind::kSixel, kCell);
  sixel.Show(BusyPage(), 25, 80);
  sixel.PieceSent();
  // Removed half-way: the stream is closed, and the cells under it must be drawn again.
  EXPECT_EQ(sixel.Remove(&redraw),
            "\x1b\\\x1b"
            "8");
  EXPECT_TRUE(redraw);
  EXPECT_FALSE(sixel.sending());

  EXPECT_EQ(sixel.ExitBytes(), "\x1b\\");
  EXPECT_EQ(kitty.ExitBytes(), "\x1b\\\x1b_Ga=d,d=I,q=2,i=1\x1b\\");
}

}  // namespace
}  // namespace lokr
