#include "platform/key_code.h"

#include <gtest/gtest.h>

namespace lokr {
namespace {

TEST(KeyCode, MatchesTheKeyTable) {
  const std::pair<std::string, int> cases[] = {
      {"", 0},
      {"\b", key::kBackspace},
      {"\t", key::kTab},
      {"\r", key::kEnter},
      {"\x1b", key::kEsc},
      {"H", 72},
      {"h", 104},
      {std::string{'\0', 59}, key::kF1},
      {std::string{'\0', 60}, key::kF2},
      {std::string{'\0', 61}, key::kF3},
      {std::string{'\0', 62}, key::kF4},
      {std::string{'\0', 63}, key::kF5},
      {std::string{'\0', 68}, key::kF10},
      {std::string{'\0', 72}, key::kUp},
      {std::string{'\0', 73}, key::kPgUp},
      {std::string{'\0', 75}, key::kLeft},
      {std::string{'\0', 77}, key::kRight},
      {std::string{'\0', 80}, key::kDown},
      {std::string{'\0', 81}, key::kPgDn},
      {std::string{'\0', 84}, key::kShiftF1},
  };
  for (const auto& [text, code] : cases) {
    EXPECT_EQ(KeyCode(text), code);
    if (code) {
      EXPECT_EQ(KeyText(code), text);
    }
  }
  EXPECT_EQ(key::kF1, 15104);
  EXPECT_EQ(key::kShiftF1, 21504);
  EXPECT_EQ(key::kPgDn, 20736);
}

TEST(KeyCode, UpperKeyIsCaseBlindForLettersOnly) {
  EXPECT_EQ(UpperKey("m"), "M");
  EXPECT_EQ(UpperKey("M"), "M");
  EXPECT_EQ(UpperKey("1"), "1");
  EXPECT_EQ(UpperKey(std::string{'\0', 59}), (std::string{'\0', 59}));
}

}  // namespace
}  // namespace lokr
