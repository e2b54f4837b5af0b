#include "platform/sdl/sdl_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/key_code.h"

namespace lokr::sdl {
namespace {

struct KeyCase {
  SDL_Keycode key;
  uint16_t mod;
  int code;  // KeyCode of the delivered text, 0 for none
};

TEST(SdlKeys, KeysWithoutCharactersGiveTheirKeyCodes) {
  const KeyCase cases[] = {
      {SDLK_BACKSPACE, 0, key::kBackspace},
      {SDLK_TAB, 0, key::kTab},
      {SDLK_TAB, KMOD_LSHIFT, 15 * 256},
      {SDLK_RETURN, 0, key::kEnter},
      {SDLK_KP_ENTER, 0, key::kEnter},
      {SDLK_RETURN, KMOD_LSHIFT, key::kEnter},
      {SDLK_ESCAPE, 0, key::kEsc},
      {SDLK_F1, 0, key::kF1},
      {SDLK_F2, 0, key::kF2},
      {SDLK_F3, 0, key::kF3},
      {SDLK_F4, 0, key::kF4},
      {SDLK_F5, 0, key::kF5},
      {SDLK_F6, 0, key::kF6},
      {SDLK_F7, 0, key::kF7},
      {SDLK_F8, 0, key::kF8},
      {SDLK_F9, 0, key::kF9},
      {SDLK_F10, 0, key::kF10},
      {SDLK_F1, KMOD_LSHIFT, key::kShiftF1},
      {SDLK_F1, KMOD_RSHIFT | KMOD_NUM, key::kShiftF1},
      {SDLK_F10, KMOD_LSHIFT, 93 * 256},
      {SDLK_F1, KMOD_LCTRL, 94 * 256},
      {SDLK_F1, KMOD_LALT, 104 * 256},
      {SDLK_F11, 0, 133 * 256},
      {SDLK_F12, 0, 134 * 256},
      {SDLK_UP, 0, key::kUp},
      {SDLK_DOWN, 0, key::kDown},
      {SDLK_LEFT, 0, key::kLeft},
      {SDLK_RIGHT, 0, key::kRight},
      {SDLK_PAGEUP, 0, key::kPgUp},
      {SDLK_PAGEDOWN, 0, key::kPgDn},
      {SDLK_HOME, 0, key::kHome},
      {SDLK_END, 0, key::kEnd},
      {SDLK_INSERT, 0, key::kInsert},
      {SDLK_DELETE, 0, key::kDelete},
      {SDLK_UP, KMOD_NUM | KMOD_LSHIFT, key::kUp},
      // The keypad moves while Num Lock is off and types digits (as text) while it is on.
      {SDLK_KP_8, 0, key::kUp},
      {SDLK_KP_2, 0, key::kDown},
      {SDLK_KP_4, 0, key::kLeft},
      {SDLK_KP_6, 0, key::kRight},
      {SDLK_KP_9, 0, key::kPgUp},
      {SDLK_KP_3, 0, key::kPgDn},
      {SDLK_KP_7, 0, key::kHome},
      {SDLK_KP_1, 0, key::kEnd},
      {SDLK_KP_0, 0, key::kInsert},
      {SDLK_KP_PERIOD, 0, key::kDelete},
      {SDLK_KP_5, 0, 0},
      {SDLK_KP_8, KMOD_NUM, 0},
      // Ctrl with a letter is its control character; Ctrl-C is 3.
      {SDLK_c, KMOD_LCTRL, 3},
      {SDLK_a, KMOD_RCTRL, 1},
      {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, 26},
      {SDLK_c, KMOD_LCTRL | KMOD_RALT, 0},  // AltGr on some systems: a character follows
      // Printable keys give nothing here: their characters come as text.
      {SDLK_a, 0, 0},
      {SDLK_a, KMOD_LSHIFT, 0},
      {SDLK_1, 0, 0},
      {SDLK_SPACE, 0, 0},
      {SDLK_PERIOD, 0, 0},
      {SDLK_KP_PLUS, 0, 0},
      {SDLK_LSHIFT, KMOD_LSHIFT, 0},
      {SDLK_CAPSLOCK, 0, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(KeyCode(KeyTextForKey(c.key, c.mod)), c.code)
        << SDL_GetKeyName(c.key) << " mod " << c.mod;
  EXPECT_EQ(KeyTextForKey(SDLK_F1, 0), std::string("\0;", 2));
}

TEST(SdlKeys, AltEnterSwitchesFullScreen) {
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, 0));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT | KMOD_LCTRL));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_a, KMOD_LALT));
}

TEST(SdlKeys, TypedTextBecomesCodePage437) {
  const std::pair<const char*, std::string> cases[] = {
      {"a", "a"},
      {"Hello, 1+2=3 ~", "Hello, 1+2=3 ~"},
      {"\xC3\xA9", "\x82"},                      // e acute
      {"\xC3\xA7\xC3\xBC", "\x87\x81"},          // c cedilla, u umlaut
      {"\xCF\x80", "\xE3"},                      // pi
      {"\xE2\x89\x88", "\xF7"},                  // approximately equal
      {"\xC2\xB5", "\xE6"},                      // micro sign
      {"\xCE\xBC", "\xE6"},                      // Greek mu, typed for micro
      {"\xC2\xB0", "\xF8"},                      // degree sign
      {"\xE2\x95\x94\xE2\x95\x90", "\xC9\xCD"},  // double-line corner and line
      {"\xC2\xA0", "\xFF"},                      // no-break space
      {"\xE2\x82\xAC", ""},                      // euro sign: none in code page 437
      {"\xF0\x9F\x98\x80x", "x"},                // an emoji is dropped, the rest kept
      {"\x7F\x01\t", ""},                        // control characters are keys, not text
      {"\xC3", ""},                              // cut short
      {"\x80Z", "Z"},                            // a stray continuation byte
      {"\xC3Z", "Z"},                            // a broken sequence resumes at the next byte
  };
  for (const auto& [utf8, cp437] : cases) EXPECT_EQ(Cp437FromUtf8(utf8), cp437) << utf8;
}

}  // namespace
}  // namespace lokr::sdl
