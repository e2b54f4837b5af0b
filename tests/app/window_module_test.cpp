// The window library is loaded only when a window opens: the terminal program and its
// messages never load SDL, a window does.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/pty_program.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

using testing::PtyProgram;

std::string LoadedObjects(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str();
}

TEST(WindowModule, TheTerminalProgramNeverLoadsTheWindowLibrary) {
  ScriptedSession folder;  // a folder with the shipped configuration files
  PtyProgram lokr({LOKR_BINARY}, folder.folder(), {"LOKR_DISPLAY=terminal"});
  ASSERT_TRUE(lokr.WaitForOutput("\x1b[?1049h")) << lokr.output();  // the full screen is up
  const std::string maps = LoadedObjects(lokr.pid());
  EXPECT_EQ(maps.find("libSDL2"), std::string::npos);
  EXPECT_EQ(maps.find("lokr-sdl"), std::string::npos);
  const int status = lokr.StopWith(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(WindowModule, AWindowLoadsItsModule) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X server (xvfb-run)";
  ScriptedSession folder;
  // The GL driver's allocations outlive its unloading at exit, where a sanitizer build
  // would report them; the window's own leaks are checked in-process (tests/sdl).
  PtyProgram lokr({LOKR_BINARY}, folder.folder(),
                  {"LOKR_DISPLAY=window", "ASAN_OPTIONS=detect_leaks=0"});
  std::string maps;
  // A window under a loaded machine and a sanitizer build may take seconds to open.
  for (int i = 0; i < 800 && maps.find("libSDL2") == std::string::npos; ++i) {
    lokr.WaitForOutput("never shown", std::chrono::milliseconds(25));
    maps = LoadedObjects(lokr.pid());
  }
  EXPECT_NE(maps.find("lokr-sdl.so"), std::string::npos);
  EXPECT_NE(maps.find("libSDL2"), std::string::npos);
  // A window that is open ends as Q does; one still opening (SDL not yet listening for
  // signals) dies of it. Either way it ends.
  const int status = lokr.StopWith(SIGTERM);
  EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
              (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM))
      << status << lokr.output();
}

TEST(WindowModule, AForcedWindowWithoutAWindowSystemSaysSo) {
  ScriptedSession folder;
  PtyProgram lokr({LOKR_BINARY}, folder.folder(),
                  {"LOKR_DISPLAY=window", "DISPLAY=:7777", "WAYLAND_DISPLAY"});
  lokr.WaitForOutput("lokr: cannot open a window");
  int status = lokr.StopWith(0);  // it ends by itself
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << lokr.output();
  EXPECT_NE(lokr.output().find("lokr: cannot open a window"), std::string::npos);
}

}  // namespace
}  // namespace lokr
