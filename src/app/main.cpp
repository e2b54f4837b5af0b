// LOKR: design of type II, third-order phase-locked loops with an active-integrator
// loop filter. Chooses a front-end, then runs the screen chain in the current folder.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/data_folder.h"
#include "app/screen_chain.h"
#include "cli/command_line.h"
#include "cli/commands/command_table.h"
#include "core/version.h"
#include "platform/system_printers.h"
#include "platform/terminal/terminal_front_end.h"
#include "screens/app.h"
#ifdef LOKR_HAVE_SDL
#include "platform/window_loader.h"
#endif

namespace {

constexpr size_t kHelpWidth = 80;
constexpr size_t kSummaryColumn = 12;

// A line a sub-command from the command table, its summary wrapped under itself.
std::string SubCommandLines() {
  std::string out = "Sub-commands (lokr COMMAND --help for each one's options):\n";
  for (const lokr::cli::SubCommand& c : lokr::cli::SubCommands()) {
    std::string line = "  " + std::string(c.name);
    line.resize(kSummaryColumn - 1, ' ');
    std::string_view words = c.summary;
    while (!words.empty()) {
      const size_t space = words.find(' ');
      const std::string_view word = words.substr(0, space);
      if (line.size() + 1 + word.size() > kHelpWidth) {
        out += line + "\n";
        line.assign(kSummaryColumn - 1, ' ');
      }
      line += " " + std::string(word);
      words = space == std::string_view::npos ? "" : words.substr(space + 1);
    }
    out += line + "\n";
  }
  return out;
}

void PrintHelp() {
  std::printf(
      "%s - design of type II, third-order phase-locked loops\n"
      "\n"
      "Usage: lokr [--help | --version]\n"
      "       lokr COMMAND [OPTIONS]\n"
      "\n"
      "LOKR reads DISPLAY.CFG, LOKR.CFG and tmSrb.fon from the current folder, or from\n"
      "its installed data folder when the current folder has none; design files (*.LKR)\n"
      "are read and written in the current folder. The keys are shown on every screen.\n"
      "\n"
      "Environment:\n"
      "  LOKR_DISPLAY=terminal|window  force the terminal or the window front-end\n"
      "  LOKR_GRAPHICS=KIND            force kitty, sixel or braille terminal graphics\n"
      "  LOKR_LPT1, LOKR_LPT2          the printers: a file, a device or |command\n"
      "                                (default: LPT1.PRN, LPT2.PRN in the folder)\n"
      "  LOKR_DATA=FOLDER              the data folder (default: the installed one)\n"
      "\n"
      "%s",
      lokr::kVersionText, SubCommandLines().c_str());
}

bool HasGraphicalDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
  // A sub-command runs the engine alone: no window or terminal is opened.
  if (argc > 1 && lokr::cli::IsSubCommand(argv[1])) return lokr::cli::RunCommandLine(argc, argv);
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      PrintHelp();
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::printf("%s\n", lokr::kVersionText);
      return 0;
    }
    std::fprintf(stderr, "lokr: unknown argument '%s' (try lokr --help)\n", argv[1]);
    return 2;
  }

  const char* forced = std::getenv("LOKR_DISPLAY");
  const std::string choice = forced ? forced : "";
  if (!choice.empty() && choice != "terminal" && choice != "window") {
    std::fprintf(stderr, "lokr: LOKR_DISPLAY must be 'terminal' or 'window'\n");
    return 2;
  }

  std::unique_ptr<lokr::FrontEnd> front_end;
  std::string error;
#ifdef LOKR_HAVE_SDL
  if (choice == "window" || (choice.empty() && HasGraphicalDisplay())) {
    front_end = lokr::LoadWindowFrontEnd(&error);
    if (!front_end && choice == "window") {
      std::fprintf(stderr, "lokr: cannot open a window: %s\n", error.c_str());
      return 1;
    }
  }
#else
  (void)HasGraphicalDisplay;
  if (choice == "window") {
    std::fprintf(stderr, "lokr: cannot open a window: built without SDL2\n");
    return 1;
  }
#endif
  if (!front_end) {
    front_end = lokr::MakeTerminalFrontEnd(&error);
    if (!front_end) {
      std::fprintf(stderr, "lokr: %s\n", error.c_str());
      return 1;
    }
  }

  lokr::SystemClock clock;
  lokr::Platform platform;
  platform.folder = std::filesystem::current_path();
  platform.data_folder =
      lokr::DataFolder(std::getenv("LOKR_DATA"), lokr::ProgramFile(), LOKR_DATA_FROM_BIN);
  auto printers = lokr::MakeSystemPrinters(platform.folder);
  platform.front_end = front_end.get();
  platform.clock = &clock;
  platform.printers = printers.get();
  lokr::App app(platform);
  const int status = lokr::RunProgram(app);
  front_end.reset();  // restores the terminal or closes the window
  return status;
}
