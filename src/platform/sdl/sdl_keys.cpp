#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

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

// Code page 437 bytes 128..255 as Unicode.
constexpr std::array<char32_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

// Look-alikes that keyboards type for some of those characters.
constexpr std::array<std::pair<char32_t, uint8_t>, 3> kCp437Aliases = {{
    {0x03B2, 0xE1},  // Greek beta as the sharp s
    {0x03BC, 0xE6},  // Greek mu as the micro sign
    {0x2126, 0xEA},  // ohm sign as omega
}};

int Cp437Of(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  for (int i = 0; i < 128; ++i)
    if (kCp437High[i] == c) return 128 + i;
  for (const auto& [code_point, byte] : kCp437Aliases)
    if (code_point == c) return byte;
  return -1;
}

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
    const int byte = Cp437Of(c);
    if (byte >= 0) out.push_back(static_cast<char>(byte));
  }
  return out;
}

}  // namespace lokr::sdl
