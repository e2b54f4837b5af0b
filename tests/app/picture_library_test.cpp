// cairo is loaded only when a PDF or PNG picture is drawn: the terminal program never
// loads it, nor the X libraries it brings along.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "support/pty_program.h"
#include "support/scripted_session.h"

namespace lokr {
namespace {

TEST(PictureLibrary, TheTerminalProgramNeverLoadsCairo) {
  ScriptedSession folder;
  testing::PtyProgram lokr({LOKR_BINARY}, folder.folder(), {"LOKR_DISPLAY=terminal"});
  ASSERT_TRUE(lokr.WaitForOutput("\x1b[?1049h")) << lokr.output();
  std::ifstream maps_file("/proc/" + std::to_string(lokr.pid()) + "/maps");
  std::stringstream maps;
  maps << maps_file.rdbuf();
  EXPECT_EQ(maps.str().find("libcairo"), std::string::npos);
  EXPECT_EQ(maps.str().find("libX11"), std::string::npos);
  const int status = lokr.StopWith(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace lokr
