#pragma once
// Keys of the window: pressed keys that are no characters (function keys, arrows, page
// keys, Enter, Esc, Backspace, Tab, Ctrl with a letter) become their key text from the
// key event; every character comes from text input, so the keyboard layout is respected
// and no key arrives twice.

#include <cstdint>
#include <string>
#include <string_view>

namespace lokr::sdl {

// The key text for a pressed key, given SDL's key code and modifier state, or the empty
// text when the key gives its character through text input or means nothing here.
std::string KeyTextForKey(int32_t key_code, uint16_t modifiers);

// True for Alt+Enter, which switches between the window and full screen.
bool IsFullScreenToggle(int32_t key_code, uint16_t modifiers);

// The code page 437 bytes of typed UTF-8 text; characters without a code page 437 form,
// control characters and malformed bytes are dropped.
std::string Cp437FromUtf8(std::string_view utf8);

}  // namespace lokr::sdl
