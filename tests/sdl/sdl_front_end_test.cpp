// The window front-end, driven through SDL. Input and picture tests run on SDL's dummy
// video driver (no window needed); the window tests need an X server (Xvfb in CI) and
// are skipped without one.

#include "platform/sdl_front_end.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/font_8x14.h"
#include "platform/key_code.h"
#include "platform/sdl/sdl_test_hooks.h"

namespace lokr::sdl {
namespace {

using std::chrono::milliseconds;

// The PC palette, written out here so the test does not lean on the front-end's table.
constexpr uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Sets an environment variable for the length of a scope and puts the old value back at its end; a
// null value unsets it. Only the name's pointer is kept, so the name must outlive the object, as
// the string literals used here do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv or unsetenv may invalidate the
    // pointer getenv gave. A variable that was not set leaves old_ empty, and the destructor then
    // unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// SDL reads the driver's name while its video starts, so the variable need only be set until
// MakeSdlFrontEnd returns.
std::unique_ptr<FrontEnd> OpenDummy(std::string* error) {
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  return MakeSdlFrontEnd(error);
}

// A variable that is set but empty counts as no display.
bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// Unsets the driver, so a value from the surroundings (such as "dummy") cannot keep SDL from
// opening a real window.
std::unique_ptr<FrontEnd> OpenWindow(std::string* error) {
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  return MakeSdlFrontEnd(error);
}

// A macro, because GTEST_SKIP returns from the function it stands in, which must be the test
// itself. It expands to several statements and declares two names: OPEN_DUMMY_OR_SKIP(fe) gives fe
// and fe_error.
#define OPEN_DUMMY_OR_SKIP(name)        \
  std::string name##_error;             \
  auto name = OpenDummy(&name##_error); \
  if (!name) GTEST_SKIP() << "no SDL video: " << name##_error;

#define OPEN_WINDOW_OR_SKIP(name)                                        \
  if (!HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)"; \
  std::string name##_error;                                              \
  auto name = OpenWindow(&name##_error);                                 \
  if (!name) GTEST_SKIP() << "no SDL window: " << name##_error;

// Puts the event in SDL's own queue, which all front-ends share, so a test opens its front-end
// first and then pushes. No key-up follows.
void PushKeyDown(SDL_Keycode key, uint16_t mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// The event is zeroed and one byte is left uncopied, so the text stays terminated even if it fills
// the field.
void PushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

// The window id stays 0, so these tests need a front-end that takes window events without matching
// the id to its own window.
void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<uint8_t>(id);
  SDL_PushEvent(&e);
}

// Empties the buffer as it reads, so a buffer used again afterwards holds only what later pumps
// add.
std::vector<int> Codes(KeyBuffer& keys) {
  std::vector<int> codes;
  while (!keys.Empty()) codes.push_back(KeyCode(keys.Pop()));
  return codes;
}

// Everything pending, without waiting.
std::vector<int> PumpCodes(FrontEnd& fe, InputStatus expected = InputStatus::kOk) {
  KeyBuffer keys;
  EXPECT_EQ(fe.Pump(keys, milliseconds{0}), expected);
  return Codes(keys);
}

TEST(SdlInput, KeysArriveAsKeyCodes) {
  OPEN_DUMMY_OR_SKIP(fe);
  PushKeyDown(SDLK_F1);
  PushKeyDown(SDLK_F1, KMOD_LSHIFT);
  PushKeyDown(SDLK_F10);
  PushKeyDown(SDLK_PAGEDOWN);
  PushKeyDown(SDLK_UP);
  PushKeyDown(SDLK_RETURN);
  PushKeyDown(SDLK_KP_ENTER);
  PushKeyDown(SDLK_ESCAPE);
  PushKeyDown(SDLK_BACKSPACE);
  PushKeyDown(SDLK_TAB);
  // A printable key comes as its key event and its text; only the text counts.
  PushKeyDown(SDLK_h);
  PushText("h");
  PushKeyDown(SDLK_h, KMOD_LSHIFT);
  PushText("H");
  PushText("\xC3\xA9\xCF\x80");  // two characters in one text event
  // Ctrl-C has no text event: the key alone gives 3, C being the third letter.
  PushKeyDown(SDLK_c, KMOD_LCTRL);
  EXPECT_EQ(PumpCodes(*fe),
            (std::vector<int>{key::kF1, key::kShiftF1, key::kF10, key::kPgDn, key::kUp, key::kEnter,
                              key::kEnter, key::kEsc, key::kBackspace, key::kTab, 'h', 'H', 0x82,
                              0xE3, 3}));
  // A second pump finds nothing, so no key was held back or delivered twice.
  EXPECT_TRUE(PumpCodes(*fe).empty());
}

TEST(SdlInput, PumpReturnsOnceAKeyCame) {
  OPEN_DUMMY_OR_SKIP(fe);
  PushText("7");
  KeyBuffer keys;
  // The key is there before the wait would end, so the wait is cut short.
  EXPECT_EQ(fe->Pump(keys, milliseconds{60000}), InputStatus::kOk);
  EXPECT_EQ(Codes(keys), std::vector<int>{'7'});
  // A wait that runs out with no key still reports kOk; only the end of input gives another
  // status.
  EXPECT_EQ(fe->Pump(keys, milliseconds{20}), InputStatus::kOk);
  EXPECT_TRUE(keys.Empty());
}

TEST(SdlInput, AltEnterIsNoKey) {
  OPEN_DUMMY_OR_SKIP(fe);
  // Pressed twice, so the window is back in its first state, and neither press may arrive as
  // Enter.
  PushKeyDown(SDLK_RETURN, KMOD_LALT);
  PushKeyDown(SDLK_RETURN, KMOD_LALT);  // and back
  EXPECT_TRUE(PumpCodes(*fe).empty());
}

TEST(SdlInput, ClosingTheWindowEndsInput) {
  // Both ways of ending are tried, the quit event and the window's close event, each on a
  // front-end of its own that is destroyed before the next one opens.
  for (const bool quit : {true, false}) {
    OPEN_DUMMY_OR_SKIP(fe);
    PushText("A");
    if (quit) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    } else {
      PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    }
    PushText("B");  // after the end: never delivered
    // Keys typed before the end are still handed over, then input stays ended.
    EXPECT_EQ(PumpCodes(*fe, InputStatus::kEnded), std::vector<int>{'A'});
    // The end is lasting: "B" stays undelivered in later pumps too, with or without a wait.
    EXPECT_TRUE(PumpCodes(*fe, InputStatus::kEnded).empty());
    KeyBuffer keys;
    EXPECT_EQ(fe->Pump(keys, milliseconds{50}), InputStatus::kEnded);
  }
}

TEST(SdlInput, BeepNeverFails) {
  OPEN_DUMMY_OR_SKIP(fe);
  for (int i = 0; i < 20; ++i) fe->Beep();  // with or without a sound device
  PushText("x");
  EXPECT_EQ(PumpCodes(*fe), std::vector<int>{'x'});
}

TEST(SdlFrontEnd, ReportsWhyItCannotOpen) {
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
  std::string error;
  EXPECT_EQ(MakeSdlFrontEnd(&error), nullptr);
  EXPECT_FALSE(error.empty());
  // The reason must be a single line.
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// The frame as it should look: every cell through the font and the palette.
std::vector<uint32_t> ExpectedText(const TextScreen& t) {
  // 80 columns of 8 pixels by 25 rows of 14 make 640x350.
  std::vector<uint32_t> out(640 * 350);
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const Cell& c = t.At(row, col);
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x) {
          // The top bit of a font byte is the leftmost pixel.
          const bool lit = kFont8x14[c.ch][y] & (0x80 >> x);
          // Rows and columns count from 1: row 2, column 3, y 5, x 1 is pixel (14 + 5) * 640 + 16
          // + 1 = 12177. Backgrounds 8..15 show as 0..7, so 12 is drawn as 4, while the foreground
          // has all 16 colours.
          out[((row - 1) * 14 + y) * 640 + (col - 1) * 8 + x] = kColours[lit ? c.fg : c.bg % 8];
        }
    }
  return out;
}

// Counts differing pixels, which keeps a failure message short. Pictures of different sizes give
// -1, so they can't pass as equal to 0.
int Mismatches(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want) {
  if (got.size() != want.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < got.size(); ++i) n += got[i] != want[i];
  return n;
}

TEST(SdlPicture, TextScreenIsDrawnThroughTheFontAndPalette) {
  OPEN_DUMMY_OR_SKIP(fe);
  Display d;
  for (int row = 1; row <= 25; ++row) {
    d.text.MoveCursor(row, 1);
    for (int col = 1; col <= 80; ++col) {
      d.text.SetColour(col % 16, (row + col / 16) % 16);  // backgrounds 8..15 too
      // The codes run on from cell to cell, so the 2000 cells show all 256 characters.
      d.text.PutChar(static_cast<uint8_t>((row * 80 + col) % 256));
    }
  }
  // ExpectedText draws no cursor, so it must be hidden for the comparison.
  d.text.SetCursorVisible(false);
  fe->Present(d);
  const std::vector<uint32_t> picture = ReadPicture(*fe);
  if (picture.empty()) GTEST_SKIP() << "renderer cannot read back";
  const std::vector<uint32_t> want = ExpectedText(d.text);
  EXPECT_EQ(Mismatches(picture, want), 0);

  // The cursor underlines its cell in the cell's foreground colour.
  d.text.SetCursorVisible(true);
  d.text.MoveCursor(3, 5);
  fe->Present(d);
  std::vector<uint32_t> with_cursor = want;
  const uint32_t fg = kColours[d.text.At(3, 5).fg];
  // Row 3, column 5 begins at pixel row 28 and column 32, so the cursor covers rows 39 and 40,
  // columns 32 to 39.
  for (int y = 2 * 14 + 11; y <= 2 * 14 + 12; ++y)
    for (int x = 4 * 8; x < 5 * 8; ++x) with_cursor[y * 640 + x] = fg;
  EXPECT_EQ(Mismatches(ReadPicture(*fe), with_cursor), 0);

  // Hiding the cursor must bring back the pixels it covered.
  d.text.SetCursorVisible(false);
  fe->Present(d);
  EXPECT_EQ(Mismatches(ReadPicture(*fe), want), 0);
}

TEST(SdlPicture, GraphicsScreenIsShownPixelForPixel) {
  OPEN_DUMMY_OR_SKIP(fe);
  Display d;
  d.SetGraphicsMode();
  std::vector<uint32_t> want(640 * 350);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      // x and y weigh differently, so a shifted picture or swapped axes would show as mismatches:
      // (1, 0) has colour 8, (0, 1) colour 4.
      const int colour = (x * 7 + y * 3 + (x ^ y)) % 16;
      d.graphics.SetPixel(x, y, colour);
      want[y * 640 + x] = kColours[colour];
    }
  fe->Present(d);
  const std::vector<uint32_t> picture = ReadPicture(*fe);
  if (picture.empty()) GTEST_SKIP() << "renderer cannot read back";
  EXPECT_EQ(Mismatches(picture, want), 0);

  // Back to the text screen, which switching cleared.
  d.SetTextMode();
  fe->Present(d);
  EXPECT_EQ(Mismatches(ReadPicture(*fe), ExpectedText(d.text)), 0);
}

TEST(SdlPicture, DrawsOnlyWhenSomethingChanged) {
  OPEN_DUMMY_OR_SKIP(fe);
  Display d;
  d.text.Write("LOKR");
  fe->Present(d);
  KeyBuffer keys;
  // Events from opening the window may cause a redraw, so they are handled before the count is
  // taken.
  fe->Pump(keys, milliseconds{0});  // the window's own events of opening
  const uint64_t drawn = FramesDrawn(*fe);
  fe->Present(d);
  fe->Present(d);
  fe->Pump(keys, milliseconds{0});
  EXPECT_EQ(FramesDrawn(*fe), drawn);

  d.text.Write("!");
  fe->Present(d);
  EXPECT_EQ(FramesDrawn(*fe), drawn + 1);
  d.SetGraphicsMode();
  fe->Present(d);
  EXPECT_EQ(FramesDrawn(*fe), drawn + 2);
  d.graphics.SetPixel(1, 1, 14);
  fe->Present(d);
  fe->Present(d);
  EXPECT_EQ(FramesDrawn(*fe), drawn + 3);

  // After a size change Pump itself must redraw, without waiting for Present; the Present that
  // follows then has nothing new to draw.
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  fe->Pump(keys, milliseconds{0});
  EXPECT_EQ(FramesDrawn(*fe), drawn + 4);
  fe->Present(d);
  EXPECT_EQ(FramesDrawn(*fe), drawn + 4);
}

TEST(SdlWindow, OpensFourToThreeWithinTheDesktop) {
  OPEN_WINDOW_OR_SKIP(fe);
  const Size size = WindowSize(*fe);
  // Multiplied crosswise, so no rounding can hide a wrong shape: 1280 * 3 = 960 * 4 = 3840.
  EXPECT_EQ(size.w * 3, size.h * 4) << size.w << "x" << size.h;
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  EXPECT_LE(size.w, usable.w);
  EXPECT_LE(size.h, usable.h);
  if (usable.w >= 1280 && usable.h >= 1024) {
    EXPECT_EQ(size, (Size{1280, 960}));
  }
}

// Waits for the window to take a new size (the X server answers asynchronously).
bool Resize(FrontEnd& fe, Size size) {
  SetWindowSize(fe, size);
  KeyBuffer keys;
  // At most 100 waits of 20 ms, about two seconds. The output size is watched, not the window's,
  // since the pictures read back are measured in output pixels.
  for (int i = 0; i < 100 && OutputSize(fe) != size; ++i) fe.Pump(keys, milliseconds{20});
  return OutputSize(fe) == size;
}

// Pumps until the window has the given size, for at most about two seconds.
bool WaitForSize(FrontEnd& fe, Size size) {
  KeyBuffer keys;
  for (int i = 0; i < 100 && WindowSize(fe) != size; ++i) fe.Pump(keys, milliseconds{20});
  // One buffer collects the keys of all the pumps, so an Alt-Enter that also arrived as a key
  // makes this false.
  return keys.Empty() && WindowSize(fe) == size;
}

TEST(SdlWindow, AltEnterSwitchesToFullScreenAndBack) {
  OPEN_WINDOW_OR_SKIP(fe);
  const Size windowed = WindowSize(*fe);
  SDL_Rect desktop;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
  PushKeyDown(SDLK_RETURN, KMOD_LALT);
  EXPECT_TRUE(WaitForSize(*fe, {desktop.w, desktop.h}));
  PushKeyDown(SDLK_RETURN, KMOD_LALT);
  EXPECT_TRUE(WaitForSize(*fe, windowed));
}

TEST(SdlWindow, PictureFillsTheWindowSharplyAndLetterboxed) {
  OPEN_WINDOW_OR_SKIP(fe);
  // Bars 4 pixels wide in white and blue, one display standing, one lying; black shows
  // only outside the picture.
  const uint32_t white = 0xFFFFFF, blue = 0x0000AA;
  Display standing, lying;
  for (Display* d : {&standing, &lying}) {
    d->SetGraphicsMode();
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        d->graphics.SetPixel(x, y, ((d == &standing ? x : y) / 4) % 2 ? 15 : 1);
  }

  // The largest 4:3 picture, centred, with fractions dropped: 1000x600 gives 600 * 4 / 3 = 800
  // wide and (1000 - 800) / 2 = 100 at each side; 900x900 gives 675 high and a top of 112.5, taken
  // as 112.
  const std::pair<Size, Rect> cases[] = {
      {{1280, 960}, {0, 0, 1280, 960}},
      {{1000, 600}, {100, 0, 800, 600}},
      {{900, 900}, {0, 112, 900, 675}},
      {{700, 400}, {83, 0, 533, 400}},
  };
  for (const auto& [size, rect] : cases) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    if (!Resize(*fe, size)) {
      ADD_FAILURE() << "the window did not take its size";
      continue;
    }
    for (const Display* d : {&standing, &lying}) {
      fe->Present(*d);
      const std::vector<uint32_t> shot = ReadWindow(*fe);
      ASSERT_EQ(shot.size(), static_cast<size_t>(size.w) * size.h);
      const int w = size.w;
      auto at = [&](int x, int y) { return shot[static_cast<size_t>(y) * w + x]; };

      // White and blue both have a strong blue part, so no blend of them is black: a black pixel
      // inside the rectangle was not drawn.
      int black_inside = 0, lit_outside = 0;
      for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x) {
          const bool inside =
              x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
          if (inside && at(x, y) == 0) ++black_inside;
          if (!inside && at(x, y) != 0) ++lit_outside;
        }
      EXPECT_EQ(black_inside, 0);
      EXPECT_EQ(lit_outside, 0);

      // Sharp: an edge between two bars blends over at most one pixel, every bar shows
      // its own colour, and no pure colour is lost to blending.
      const bool across = d == &standing;
      // One line through the middle of the picture is enough, taken across the bars: along x for
      // the standing ones, along y for the lying ones.
      const int count = across ? rect.w : rect.h;
      int longest_blend = 0, run = 0, bars = 0, pure = 0;
      uint32_t last = 0;
      for (int i = 0; i < count; ++i) {
        const uint32_t p =
            across ? at(rect.x + i, rect.y + rect.h / 2) : at(rect.x + rect.w / 2, rect.y + i);
        const bool is_pure = p == white || p == blue;
        run = is_pure ? 0 : run + 1;
        longest_blend = std::max(longest_blend, run);
        if (is_pure) {
          ++pure;
          // last keeps the latest pure colour through blended pixels, so blue, blend, white counts
          // two bars and blue, blend, blue only one. It starts at 0, neither colour, so the first
          // bar counts.
          if (p != last) ++bars;
          last = p;
        }
      }
      EXPECT_LE(longest_blend, 1) << (across ? "across" : "down");
      // 640 / 4 = 160 bars across; 350 / 4 = 87.5 gives 88 down, the last only two rows high.
      EXPECT_EQ(bars, across ? 160 : 88) << (across ? "across" : "down");
      EXPECT_GE(pure, count / 2);
    }
  }
}

}  // namespace
}  // namespace lokr::sdl
