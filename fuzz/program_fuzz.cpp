// The whole program in the scripted front-end, driven by an arbitrary key sequence from
// the main menu through every screen. Every run must end in a normal screen or an error
// screen: no crash, no sanitizer report, no inf or NaN on the screen, no hang (the
// session's watchdog and libFuzzer's -timeout catch those).
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/key_code.h"
#include "platform/scripted/scripted_session.h"

namespace {

constexpr int kSpecialKeys[] = {
    lokr::key::kEnter, lokr::key::kEsc,  lokr::key::kBackspace, lokr::key::kTab,
    lokr::key::kF1,    lokr::key::kF2,   lokr::key::kF3,        lokr::key::kF4,
    lokr::key::kF5,    lokr::key::kF10,  lokr::key::kUp,        lokr::key::kDown,
    lokr::key::kLeft,  lokr::key::kRight, lokr::key::kPgUp,     lokr::key::kPgDn,
    lokr::key::kShiftF1, lokr::key::kHome, 3,                    0x7f,
};
constexpr char kCharacters[] = "0123456789.-E=ABCDEFGHIJKLMNOPQRSTUVWXYZmsrhq ,/";
constexpr size_t kMaxKeys = 4000;

bool ShowsNonNumber(const lokr::TextScreen& t) {
  for (int row = 1; row <= lokr::kTextRows; ++row) {
    const std::string r = t.RowText(row);
    if (r.find("inf") != std::string::npos || r.find("nan") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lokr::ScriptedSession session;
  auto& script = session.script();
  for (size_t i = 0; i < size && i < kMaxKeys; ++i) {
    const uint8_t b = data[i];
    if (b < 2 * std::size(kSpecialKeys))
      script.Key(kSpecialKeys[b % std::size(kSpecialKeys)]);
    else
      script.Type(std::string(1, kCharacters[b % (sizeof kCharacters - 1)]));
  }
  session.Run();
  if (ShowsNonNumber(session.text())) __builtin_trap();
  return 0;
}
