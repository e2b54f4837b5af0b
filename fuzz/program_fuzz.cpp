// The whole program in the scripted front-end, driven by an arbitrary key sequence from
// the main menu through every screen. Every run must end in a normal screen or an error
// screen: no crash, no sanitizer report, no inf or NaN on any screen shown, no hang.
//
// The input reads as keys, so seeds can be written by hand:
//   bytes 0x20..0x7E  typed as they are (lower-case a, f, i, n as capitals, so that no
//                     typed word is mistaken for "inf" or "nan" on the screen)
//   bytes 0x01..0x1F  the control key of that code (CR is Enter, ESC is Esc, BS, Tab)
//   bytes 0x80..      kSpecialKeys[b - 0x80]: F1 0x80 ... F10 0x89, Shift-F1 0x8A, ...
//   bytes beyond      typed as the code page 437 character
// The folder holds the shipped configuration files and EXAMPLE.LKR, so "F2 S EXAMPLE"
// loads a design.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_session.h"
#include "platform/key_code.h"
#include "screen_checker.h"
#include "support/scripted_session.h"

namespace {

constexpr int kSpecialKeys[] = {
    lokr::key::kF1,      lokr::key::kF2,   lokr::key::kF3,   lokr::key::kF4,   lokr::key::kF5,
    lokr::key::kF6,      lokr::key::kF7,   lokr::key::kF8,   lokr::key::kF9,   lokr::key::kF10,
    lokr::key::kShiftF1, lokr::key::kUp,   lokr::key::kDown, lokr::key::kLeft, lokr::key::kRight,
    lokr::key::kPgUp,    lokr::key::kPgDn, lokr::key::kHome, lokr::key::kEnd,  lokr::key::kInsert,
    lokr::key::kDelete,
};
constexpr size_t kMaxKeys = 1500;
// The design made from the entry screens' sample values.
constexpr std::string_view kExampleFile =
    "12000\r\n3.9E-07\r\n1000\r\n6.4E-08\r\n.2\r\n100000\r\n5000000\r\n50000\r\n100\r\n"
    "1000000\r\n1500\r\n1\r\n1\r\n";

int KeyFor(uint8_t b) {
  if (b >= 0x80 && b - 0x80u < std::size(kSpecialKeys)) return kSpecialKeys[b - 0x80];
  if (b == 'a' || b == 'f' || b == 'i' || b == 'n') return b - 'a' + 'A';
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lokr::ScriptedSession& session = lokr::fuzzing::NewSession();
  session.WriteFile("EXAMPLE.LKR", kExampleFile);
  lokr::fuzzing::ScreenChecker checker(session);
  auto& script = session.script();
  for (size_t i = 0; i < size && i < kMaxKeys; ++i)
    if (data[i] != 0) script.Key(KeyFor(data[i]));
  session.Run();
  return 0;
}
