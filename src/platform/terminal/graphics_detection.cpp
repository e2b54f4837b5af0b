// Which pictures the terminal shows; see graphics_detection.h.

#include "platform/terminal/graphics_detection.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/graphics_probe.h"
#include "platform/terminal/terminal_clock.h"
#include "platform/terminal/terminal_output.h"

// Last, and without its function-like macros (erase(), clear() ...), which would clash
// with the standard library's names.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace lokr {

namespace {

using Millis = std::chrono::milliseconds;

// Pictures forced on a terminal that tells no pixel size assume a common cell.
constexpr CellSize kAssumedCell{10, 20};

}  // namespace

std::unique_ptr<TerminalPicture> DetectTerminalPicture(KeyDecoder& keys) {
  const GraphicsChoice choice = GraphicsChoiceFrom(std::getenv("LOKR_GRAPHICS"));
  if (choice == GraphicsChoice::kBraille) return nullptr;
  const bool multiplexer =
      InsideMultiplexer(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"));
  if (choice == GraphicsChoice::kDetect &&
      (multiplexer || IsLinuxConsole(std::getenv("TERM")) || !isatty(STDIN_FILENO)))
    return nullptr;

  CellSize cell = KernelCellSize();
  ProbeAnswers answers;
  const bool ask_kitty = choice == GraphicsChoice::kDetect;
  if (isatty(STDIN_FILENO)) {
    // Asked on the full screen, which is cleared after: a terminal that prints a question
    // it does not know leaves no trace.
    ::wrefresh(stdscr);
    clearok(curscr, TRUE);
    GraphicsProbe probe(ask_kitty, !cell.known(), SteadyNow());
    if (WriteToTerminal(probe.Questions())) {
      for (Millis now = SteadyNow(); !probe.Finished(now); now = SteadyNow()) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>((probe.deadline() - now).count())) <= 0) continue;
        char bytes[512];
        const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n > 0)
          probe.Feed(std::string_view(bytes, static_cast<size_t>(n)));
        else if (n == 0 || errno != EINTR)
          break;
      }
    }
    keys.Feed(probe.TakeTyped(), SteadyNow());
    answers = probe.answers();
    if (!cell.known() && answers.area_width_px > 0 && answers.area_height_px > 0 && COLS > 0 &&
        LINES > 0)
      cell = {answers.area_width_px / COLS, answers.area_height_px / LINES};
  }
  const GraphicsKind kind = ChooseGraphics(choice, multiplexer, answers, cell.known());
  if (kind == GraphicsKind::kBraille) return nullptr;
  const PixelLimit limit = kind == GraphicsKind::kSixel
                               ? PixelLimit{answers.sixel_max_width_px, answers.sixel_max_height_px}
                               : PixelLimit{};
  return std::make_unique<TerminalPicture>(kind, cell.known() ? cell : kAssumedCell, limit);
}

}  // namespace lokr
