#include "platform/sdl/sdl_picture.h"

#include <gtest/gtest.h>

namespace lokr::sdl {
namespace {

TEST(SdlPicture, PictureKeepsFourToThreeLetterboxed) {
  const std::pair<Size, Rect> cases[] = {
      {{1280, 960}, {0, 0, 1280, 960}},
      {{640, 480}, {0, 0, 640, 480}},
      {{1920, 1080}, {240, 0, 1440, 1080}},
      {{1000, 600}, {100, 0, 800, 600}},
      {{800, 800}, {0, 100, 800, 600}},
      {{2560, 1600}, {213, 0, 2133, 1600}},
      {{801, 601}, {0, 0, 801, 601}},
      {{101, 100}, {0, 12, 101, 76}},
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& [output, rect] : cases)
    EXPECT_EQ(PictureRect(output), rect) << output.w << "x" << output.h;
}

TEST(SdlPicture, PrescaleIsTheNextWholeMultiple) {
  const std::tuple<int, int, int> cases[] = {
      {640, 640, 1},  {1280, 640, 2}, {1281, 640, 3}, {1440, 640, 3}, {800, 640, 2}, {960, 350, 3},
      {1050, 350, 3}, {1051, 350, 4}, {700, 350, 2},  {300, 350, 1},  {0, 350, 1},
  };
  for (const auto& [picture, frame, factor] : cases)
    EXPECT_EQ(PrescaleFactor(picture, frame), factor) << picture << " " << frame;
}

TEST(SdlPicture, FirstWindowFitsTheDesktop) {
  const std::pair<Size, Size> cases[] = {
      {{1920, 1080}, {1280, 960}}, {{1280, 1024}, {1280, 960}}, {{3840, 2160}, {1280, 960}},
      {{1366, 740}, {900, 675}},   {{1024, 768}, {936, 702}},   {{800, 1280}, {800, 600}},
      {{200, 100}, {320, 240}},  // never below the smallest size
  };
  for (const auto& [usable, size] : cases) {
    EXPECT_EQ(InitialWindowSize(usable), size) << usable.w << "x" << usable.h;
    EXPECT_EQ(size.w * 3, size.h * 4);
  }
}

}  // namespace
}  // namespace lokr::sdl
