#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/cp437.h"

namespace lokr::sdl {

namespace {

std::string Extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// Scan codes of the PC keyboard: F1..F10 alone, with Shift, Ctrl and Alt.
constexpr int kF1 = 59, kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;

struct Named {
  SDL_Keycode key;
  int scan_code;
};

// The navigation keys and their keypad twins (the keypad ones only while Num Lock is off;
// with it on they type digits through text input).
constexpr std::array<Named, 10> kNavigation = {{
    {SDLK_HOME, 71},
    {SDLK_UP, 72},
    {SDLK_PAGEUP, 73},
    {SDLK_LEFT, 75},
    {SDLK_RIGHT, 77},
    {SDLK_END, 79},
    {SDLK_DOWN, 80},
    {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82},
    {SDLK_DELETE, 83},
}};
constexpr std::array<Named, 10> kKeypadNavigation = {{
    {SDLK_KP_7, 71},
    {SDLK_KP_8, 72},
    {SDLK_KP_9, 73},
    {SDLK_KP_4, 75},
    {SDLK_KP_6, 77},
    {SDLK_KP_1, 79},
    {SDLK_KP_2, 80},
    {SDLK_KP_3, 81},
    {SDLK_KP_0, 82},
    {SDLK_KP_PERIOD, 83},
}};

}  // namespace

std::string KeyTextForKey(int32_t key_code, uint16_t modifiers) {
  const bool shift = modifiers & KMOD_SHIFT;
  const bool ctrl = modifiers & KMOD_CTRL;
  const bool alt = modifiers & KMOD_ALT;

  switch (key_code) {
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return shift ? Extended(15) : "\t";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_ESCAPE:
      return "\x1B";
    case SDLK_F11:
      return Extended(133);
    case SDLK_F12:
      return Extended(134);
    default:
      break;
  }
  if (key_code >= SDLK_F1 && key_code <= SDLK_F10) {
    const int n = key_code - SDLK_F1;
    if (alt) return Extended(kAltF1 + n);
    if (ctrl) return Extended(kCtrlF1 + n);
    if (shift) return Extended(kShiftF1 + n);
    return Extended(kF1 + n);
  }
  for (const Named& k : kNavigation)
    if (k.key == key_code) return Extended(k.scan_code);
  if (!(modifiers & KMOD_NUM))
    for (const Named& k : kKeypadNavigation)
      if (k.key == key_code) return Extended(k.scan_code);
  // Ctrl with a letter gives its control character (Ctrl-C is 3), as on a PC keyboard.
  // Ctrl with Alt is AltGr on some systems, which types characters instead.
  if (ctrl && !alt && key_code >= SDLK_a && key_code <= SDLK_z)
    return std::string(1, static_cast<char>(key_code - SDLK_a + 1));
  return {};
}

bool IsFullScreenToggle(int32_t key_code, uint16_t modifiers) {
  return (key_code == SDLK_RETURN || key_code == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) &&
         !(modifiers & (KMOD_CTRL | KMOD_SHIFT));
}

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07;
    } else {
      ++i;  // a stray continuation byte or an invalid lead byte
      continue;
    }
    if (i + length > utf8.size()) break;
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) {
        valid = false;
        length = k;  // resume at the byte that broke the sequence
        break;
      }
      c = (c << 6) | (b & 0x3F);
    }
    i += length;
    if (!valid) continue;
    const int byte = Cp437FromUnicode(c);
    if (byte >= 0) out.push_back(static_cast<char>(byte));
  }
  return out;
}

}  // namespace lokr::sdl
