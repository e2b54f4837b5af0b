// The terminal front-end showing the graphics page as a picture, on a pseudo-terminal
// that answers the start-up questions as sixel and kitty terminals do (or stays silent):
// the Bode plot arrives as one picture whose pixels are the page's, keys typed among the
// answers arrive as keys, the text screen comes back as text without the picture, and
// the terminal is left as it was.

#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <sixel.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/key_code.h"
#include "platform/terminal/terminal_cells.h"
#include "platform/terminal/terminal_front_end.h"
#include "plots/plot_fixtures.h"
#include "support/pty_program.h"
#include "terminal/pty_child.h"

namespace lokr {
namespace {

void Report(int fd, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t n = write(fd, text.data(), text.size());
}

// The child: shows `page`, reports the keys that came meanwhile, shows a text screen on
// the key "t", and ends on SIGTERM.
[[noreturn]] void RunChild(const char* slave_name, int report_fd, const char* graphics,
                           const GraphicsScreen& page) {
  testing::AttachChildToTerminal(slave_name);
  unsetenv("TMUX");
  unsetenv("STY");
  if (graphics)
    setenv("LOKR_GRAPHICS", graphics, 1);
  else
    unsetenv("LOKR_GRAPHICS");
  termios before;
  tcgetattr(STDIN_FILENO, &before);
  {
    std::string error;
    std::unique_ptr<FrontEnd> front_end = MakeTerminalFrontEnd(&error);
    if (!front_end) _exit(21);
    Display display;
    display.SetGraphicsMode();
    display.graphics = page;
    front_end->Present(display);
    KeyBuffer keys;
    std::string codes;
    for (int i = 0; i < 25; ++i) {  // the picture goes out while keys are waited for
      front_end->Pump(keys, std::chrono::milliseconds{20});
      while (!keys.Empty()) codes += std::to_string(KeyCode(keys.Pop())) + " ";
    }
    Report(report_fd, "keys " + codes);
    while (front_end->Pump(keys, std::chrono::milliseconds{1000}) != InputStatus::kEnded) {
      if (!keys.Empty() && KeyCode(keys.Pop()) == 't') {
        display.SetTextMode();
        display.text.Write("TEXT AGAIN");
        front_end->Present(display);
        Report(report_fd, "text");
      }
    }
  }
  termios after;
  tcgetattr(STDIN_FILENO, &after);
  Report(report_fd, testing::SameModes(before, after) ? "restored" : "not restored");
  _exit(0);
}

struct TerminalRun {
  std::string output;     // everything the child wrote to the terminal
  size_t resized_at = 0;  // where the output after a resize starts (when resized)
  size_t text_at = 0;     // where the output of the text screen starts
  size_t restore_at = 0;  // where the output after SIGTERM starts
  std::string reports;
};

// Runs the child on an 80x25 terminal of `pixels_w` x `pixels_h` (0: unknown) that answers
// the device attributes question with `answer`, if any; once the picture is shown, the
// terminal is made `resize_to` (when given) before "t" is typed.
TerminalRun RunOnTerminal(const char* graphics, int pixels_w, int pixels_h,
                          const std::string& answer, const GraphicsScreen& page,
                          const winsize* resize_to = nullptr) {
  TerminalRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const std::string slave_name = ptsname(master);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  size.ws_xpixel = static_cast<unsigned short>(pixels_w);
  size.ws_ypixel = static_cast<unsigned short>(pixels_h);
  ioctl(master, TIOCSWINSZ, &size);
  int report[2];
  if (pipe(report) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    close(master);
    close(report[0]);
    RunChild(slave_name.c_str(), report[1], graphics, page);
  }
  close(report[1]);
  bool answered = false, typed_t = false, terminated = false, open = true;
  for (int idle = 0; open && idle < 100;) {
    pollfd fds[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
    if (poll(fds, 2, 100) <= 0) {
      ++idle;
      continue;
    }
    char buffer[65536];
    if (fds[0].revents & POLLIN) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) run.output.append(buffer, static_cast<size_t>(n));
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = read(report[0], buffer, sizeof buffer);
      if (n <= 0) open = false;
      if (n > 0) run.reports.append(buffer, static_cast<size_t>(n));
    }
    if (!answered && !answer.empty() && run.output.find("\x1b[c") != std::string::npos) {
      [[maybe_unused]] const ssize_t n = write(master, answer.data(), answer.size());
      answered = true;
    }
    // Reads what the child writes for a while.
    auto read_on = [&] {
      while (poll(fds, 1, 300) > 0 && (fds[0].revents & POLLIN)) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        run.output.append(buffer, static_cast<size_t>(n));
      }
    };
    if (!typed_t && run.reports.find("keys ") != std::string::npos) {
      if (resize_to != nullptr) {
        read_on();
        run.resized_at = run.output.size();
        ioctl(master, TIOCSWINSZ, resize_to);
        read_on();
      }
      run.text_at = run.output.size();
      [[maybe_unused]] const ssize_t n = write(master, "t", 1);
      typed_t = true;
    }
    if (!terminated && run.reports.find("text\n") != std::string::npos) {
      read_on();  // what the text screen wrote
      run.restore_at = run.output.size();
      kill(child, SIGTERM);
      terminated = true;
    }
  }
  int status = 0;
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(master);
  close(report[0]);
  return run;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A decoded picture as PC colour numbers.
struct Picture {
  int w = 0, h = 0;
  std::vector<int> colour;
};

int NearestPc(int r, int g, int b) {
  for (int c = 0; c < 16; ++c) {
    const Rgb& pc = kPcPalette[static_cast<size_t>(c)];
    if (std::abs(pc.r - r) <= 2 && std::abs(pc.g - g) <= 2 && std::abs(pc.b - b) <= 2) return c;
  }
  return -1;
}

Picture DecodeSixel(std::string sixel) {
  Picture p;
  unsigned char *pixels = nullptr, *palette = nullptr;
  int colours = 0;
  if (sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                       static_cast<int>(sixel.size()), &pixels, &p.w, &p.h, &palette, &colours,
                       nullptr) != SIXEL_OK)
    return {};
  for (int i = 0; i < p.w * p.h; ++i) {
    const int reg = pixels[i];
    p.colour.push_back(NearestPc(palette[reg * 3], palette[reg * 3 + 1], palette[reg * 3 + 2]));
  }
  std::free(pixels);
  std::free(palette);
  return p;
}

std::string FromBase64(const std::string& text) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const size_t v = kDigits.find(c);
    if (v == std::string::npos) continue;
    bits = bits << 6 | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

// The kitty image transmitted in `output` from `from` on (the chunks after "a=T").
Picture DecodeKitty(const std::string& output, size_t from) {
  std::string data;
  size_t at = output.find("\x1b_Ga=T,", from);
  while (at != std::string::npos) {
    const size_t semicolon = output.find(';', at), end = output.find("\x1b\\", at);
    if (semicolon == std::string::npos || end == std::string::npos) return {};
    data += output.substr(semicolon + 1, end - semicolon - 1);
    if (output.compare(semicolon - 3, 3, "m=0") == 0) break;
    at = output.find("\x1b_Gm=", end);
  }
  const std::string png = FromBase64(data);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  Picture p{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    p.colour.push_back(NearestPc(rgb[i], rgb[i + 1], rgb[i + 2]));
  return p;
}

// The page pixels that the picture shows: the pixel at the centre of each page pixel's
// block. Counts those that differ.
int Mismatches(const Picture& p, const GraphicsScreen& page) {
  int wrong = 0;
  for (int y = 0; y < kGraphicsHeight; ++y)
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const int px = (2 * x + 1) * p.w / (2 * kGraphicsWidth);
      const int py = (2 * y + 1) * p.h / (2 * kGraphicsHeight);
      if (p.colour[static_cast<size_t>(py * p.w + px)] != page.GetPixel(x, y)) ++wrong;
    }
  return wrong;
}

GraphicsScreen BodePage() {
  ScriptedSession s;
  testing::SetWorkedExample(s.app().ds);
  testing::RunPlotScreen(s);
  return s.graphics();
}

// Typed before and after the answer: they reach the program as keys.
const std::string kTypedX = "x", kTypedY = "y";

TEST(TerminalPictures, SixelTerminalShowsTheBodePlotAsOnePicture) {
  winsize larger{};
  larger.ws_row = 30;
  larger.ws_col = 100;
  larger.ws_xpixel = 1000;
  larger.ws_ypixel = 600;
  const GraphicsScreen page = BodePage();
  // xterm -ti vt340 with 10x20-pixel cells, its attributes listing sixel (4).
  const TerminalRun run = RunOnTerminal(
      nullptr, 800, 500, kTypedX + "\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;22c" + kTypedY, page,
      &larger);
  EXPECT_EQ(run.reports, "keys 120 121 \ntext\nrestored\n");
  ASSERT_GT(run.resized_at, 0u);
  const std::string picture_part = run.output.substr(0, run.resized_at);
  // Asked on the full screen, which is cleared after the answers.
  const size_t question = picture_part.find("\x1b_Gi=31,");
  ASSERT_NE(question, std::string::npos);
  EXPECT_LT(picture_part.find("\x1b[?1049h"), question);
  EXPECT_NE(picture_part.find("\x1b[2J", question), std::string::npos);
  // No answer shows on the screen, and no braille cell: one sixel image.
  EXPECT_EQ(picture_part.find("62;4"), std::string::npos);
  EXPECT_EQ(picture_part.find("\xe2\xa0"), std::string::npos);
  ASSERT_EQ(Count(picture_part, "\x1bP"), 1u);
  const size_t start = picture_part.find("\x1bP"), end = picture_part.find("\x1b\\", start);
  ASSERT_NE(end, std::string::npos);
  // Kept off the last row (a sixel there would scroll): 800x480 holds 640x480, centred.
  EXPECT_NE(picture_part.find("\x1b"
                              "7\x1b[1;9H\x1bP"),
            std::string::npos);
  const Picture p = DecodeSixel(picture_part.substr(start, end + 2 - start));
  ASSERT_EQ(p.w, 640);
  ASSERT_EQ(p.h, 480);
  EXPECT_EQ(Mismatches(p, page), 0);

  // Resized to 1000x600 pixels: the screen cleared and the page drawn again at 773x580
  // (the largest 4:3 above the last row), centred 113 pixels in: in cell 12 of 10.
  const std::string resized = run.output.substr(run.resized_at, run.text_at - run.resized_at);
  EXPECT_NE(resized.find("\x1b[2J"), std::string::npos);
  ASSERT_EQ(Count(resized, "\x1bP"), 1u);
  EXPECT_NE(resized.find("\x1b"
                         "7\x1b[1;12H\x1bP"),
            std::string::npos);
  const size_t again = resized.find("\x1bP");
  const Picture q = DecodeSixel(resized.substr(again, resized.find("\x1b\\", again) + 2 - again));
  ASSERT_EQ(q.w, 773);
  ASSERT_EQ(q.h, 580);
  EXPECT_EQ(Mismatches(q, page), 0);

  // The text screen: the picture's cells cleared, the text drawn, no picture again.
  const std::string text_part = run.output.substr(run.text_at, run.restore_at - run.text_at);
  EXPECT_NE(text_part.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(text_part.find("TEXT AGAIN"), std::string::npos);
  EXPECT_EQ(text_part.find("\x1bP"), std::string::npos);
  const std::string after = run.output.substr(run.restore_at);
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos);
}

TEST(TerminalPictures, KittyTerminalGetsOneImageRemovedWithTheTextScreen) {
  const GraphicsScreen page = BodePage();
  const TerminalRun run =
      RunOnTerminal(nullptr, 1280, 1000, kTypedX + "\x1b_Gi=31;OK\x1b\\\x1b[?62;c" + kTypedY, page);
  EXPECT_EQ(run.reports, "keys 120 121 \ntext\nrestored\n");
  const std::string picture_part = run.output.substr(0, run.text_at);
  EXPECT_EQ(Count(picture_part, "\x1b_Ga=T,"), 1u);
  EXPECT_EQ(picture_part.find("\x1bP"), std::string::npos);
  // 1280x1000: the largest 4:3 is 1280x960, twice the page's width.
  const Picture p = DecodeKitty(picture_part, 0);
  ASSERT_EQ(p.w, 1280);
  ASSERT_EQ(p.h, 960);
  EXPECT_EQ(Mismatches(p, page), 0);
  const std::string text_part = run.output.substr(run.text_at, run.restore_at - run.text_at);
  EXPECT_NE(text_part.find("\x1b_Ga=d,d=I,q=2,i=1\x1b\\"), std::string::npos);
  EXPECT_NE(text_part.find("TEXT AGAIN"), std::string::npos);
}

TEST(TerminalPictures, ForcedSixelOnASilentTerminal) {
  GraphicsScreen page;
  page.Clear(1);
  page.DrawText(2, 3, 14, 1, "SILENT");
  // Neither a pixel size nor an answer: after the timeout, a picture for a usual cell.
  const TerminalRun run = RunOnTerminal("sixel", 0, 0, "", page);
  EXPECT_EQ(run.reports, "keys \ntext\nrestored\n");
  const std::string picture_part = run.output.substr(0, run.text_at);
  EXPECT_NE(picture_part.find("\x1b[14t\x1b[?2;1S\x1b[c"), std::string::npos);  // the sizes
  EXPECT_EQ(Count(picture_part, "\x1bP"), 1u);
  const size_t start = picture_part.find("\x1bP"), end = picture_part.find("\x1b\\", start);
  ASSERT_NE(end, std::string::npos);
  const Picture p = DecodeSixel(picture_part.substr(start, end + 2 - start));
  ASSERT_GT(p.w, 0);
  EXPECT_EQ(Mismatches(p, page), 0);
}

TEST(TerminalPictures, PlainTerminalKeepsBraille) {
  GraphicsScreen page;
  page.Line(0, 0, 639, 349, 15);
  // xterm without sixel: answers the attributes only.
  const TerminalRun run = RunOnTerminal(nullptr, 800, 500, "\x1b[?64;1;2;6;22c", page);
  EXPECT_EQ(run.reports, "keys \ntext\nrestored\n");
  const std::string picture_part = run.output.substr(0, run.text_at);
  EXPECT_EQ(picture_part.find("\x1bP"), std::string::npos);
  EXPECT_EQ(picture_part.find("\x1b_Ga=T"), std::string::npos);
  EXPECT_NE(picture_part.find("\xe2\xa0"), std::string::npos);  // braille dots
}

// The program itself, as a user starts it with LOKR_GRAPHICS=sixel: the title page is
// one picture, and Esc ends LOKR with the terminal back to its normal screen and cursor.
TEST(TerminalPictures, TheProgramShowsItsTitlePageAsSixelAndEndsClean) {
  ScriptedSession folder;
  testing::PtyProgram lokr({LOKR_BINARY}, folder.folder(),
                           {"LOKR_DISPLAY=terminal", "LOKR_GRAPHICS=sixel", "TMUX", "STY"});
  ASSERT_TRUE(
      lokr.WaitForOutput("\x1b\\\x1b"
                         "8"))
      << lokr.output();  // a whole sixel image
  const std::string shown = lokr.output();
  ASSERT_EQ(Count(shown, "\x1bP"), 1u);
  const size_t start = shown.find("\x1bP");
  const Picture p = DecodeSixel(shown.substr(start, shown.find("\x1b\\", start) + 2 - start));
  // The terminal tells no pixel size: 80x24 cells of 10x20 pixels hold 640x480.
  EXPECT_EQ(p.w, 640);
  EXPECT_EQ(p.h, 480);
  EXPECT_EQ(std::count(p.colour.begin(), p.colour.end(), -1), 0);

  ASSERT_TRUE(lokr.Type("\x1b"));
  const int status = lokr.StopWith(0);  // it ends by itself
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string after = lokr.output().substr(shown.size());
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos);
  EXPECT_EQ(after.find("\x1bP"), std::string::npos);
}

}  // namespace
}  // namespace lokr
