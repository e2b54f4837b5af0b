// The whole program in the scripted front-end, driven by an arbitrary key sequence through
// every screen. Every run must end in a normal screen or an error screen: no crash, no
// sanitizer report, no inf or NaN on any screen shown, no hang.
//
// The first byte chooses where the run starts (its value modulo 3, kStarts): 0 at start-up;
// 1 on the results page of EXAMPLE.LKR loaded and plotted; 2 on the results page of a new
// design on the entry screens' sample values; so that a few keys reach the deep screens.
// A start deep in the chain has the state a run from start-up left there. The rest of the
// input reads as keys, so seeds can be written by hand:
//   bytes 0x20..0x7E  typed as they are (lower-case a, f, i, n as capitals, so that no
//                     typed word is mistaken for "inf" or "nan" on the screen)
//   bytes 0x01..0x1F  the control key of that code (CR is Enter, ESC is Esc, BS, Tab)
//   bytes 0x80..      kSpecialKeys[b - 0x80]: F1 0x80 ... F10 0x89, Shift-F1 0x8A, ...
//   bytes beyond      typed as the code page 437 character
// The folder holds the shipped configuration files and EXAMPLE.LKR, so "F2 S EXAMPLE"
// loads a design: printf '\0\x81SEXAMPLE\r\rQ' starts up, loads it, plots it, shows its
// results and quits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

void WriteFiles(lokr::ScriptedSession& session) { session.WriteFile("EXAMPLE.LKR", kExampleFile); }

int KeyFor(uint8_t b);

// The starts, each with the keys that lead there from start-up.
struct StartKeys {
  lokr::ScreenId screen;
  std::string_view keys;
};
constexpr StartKeys kStarts[] = {
    {lokr::ScreenId::kStartUp, ""},
    // F2 S EXAMPLE Enter: loaded and plotted; Enter: the results page.
    {lokr::ScreenId::kResults, "\x81SEXAMPLE\r\r"},
    // F1 and every field's sample value (F1 Enter), the plot, the results page.
    {lokr::ScreenId::kResults,
     "\x80\x80\r\x80\r\x80\r\x80\r\r\x80\r\x80\r\x80\r\x80\r\x80\r\x80\r\x80\r\r\r"},
};

// The start a first byte chooses, taken on first use.
const lokr::fuzzing::StartPoint& StartFor(uint8_t b) {
  static const auto starts = [] {
    std::vector<lokr::fuzzing::StartPoint> points;
    for (const StartKeys& start : kStarts) {
      if (start.screen == lokr::ScreenId::kStartUp) {
        points.emplace_back();  // start-up takes nothing from an earlier run
        continue;
      }
      points.push_back(
          lokr::fuzzing::TakeStartPoint(start.screen, [&](lokr::ScriptedSession& session) {
            WriteFiles(session);
            for (char c : start.keys) session.script().Key(KeyFor(static_cast<uint8_t>(c)));
          }));
    }
    return points;
  }();
  return starts[b % starts.size()];
}

int KeyFor(uint8_t b) {
  if (b >= 0x80 && b - 0x80u < std::size(kSpecialKeys)) return kSpecialKeys[b - 0x80];
  if (b == 'a' || b == 'f' || b == 'i' || b == 'n') return b - 'a' + 'A';
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const lokr::fuzzing::StartPoint& start = StartFor(data[0]);
  lokr::fuzzing::SessionRun run;
  lokr::ScriptedSession& session = run.session();
  WriteFiles(session);
  lokr::fuzzing::ScreenChecker checker(session);
  auto& script = session.script();
  for (size_t i = 1; i < size && i <= kMaxKeys; ++i)
    if (data[i] != 0) script.Key(KeyFor(data[i]));
  lokr::fuzzing::RunFrom(session, start);
  return 0;
}
