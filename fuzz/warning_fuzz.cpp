// The warning boxes and their F10 corrections on arbitrary designs: an old design typed
// in (F2, M) with each of its values kept or scaled by the input, then a key sequence
// rich in Enter and F10 through the Bode plot's warnings, the corrections, the results
// page and the change-values screen, with no crash and no inf or NaN on any screen.
//
// The input: 13 scale bytes (0 keeps the worked example's value, b scales it by
// 10^((b - 128) / 24)), then one key a byte from kKeys. The picture key P is left to
// program_fuzz: a picture costs more than the rest of a run.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_session.h"
#include "platform/key_code.h"
#include "screen_checker.h"

namespace {

namespace key = lokr::key;

// The values in the order the old-design screen asks for them; an empty one takes the
// screen's default.
constexpr const char* kExampleValues[] = {"12000",  "3.9E-07", "1000", "6.4E-08", "5000000",
                                          ".2",     "",        "1",    "100",     "1000000",
                                          "100000", "1500",    "50000"};
constexpr int kKeys[] = {
    key::kEnter, key::kEnter, key::kEnter,   key::kEnter, key::kF10,  key::kF10,
    key::kF10,   key::kF10,   key::kTab,     key::kEsc,   key::kUp,   key::kDown,
    key::kLeft,  key::kRight, key::kPgUp,    key::kPgDn,  key::kHome, key::kF1,
    key::kF2,    key::kF3,    key::kShiftF1, '0',         '1',        '5',
    '.',         'E',         '-',           'A',         'C',        'H',
    key::kEnter, 'S',         'Y',           'N',         'Q',        8,
};
constexpr size_t kMaxKeys = 400;

std::string Scaled(const char* value, uint8_t scale) {
  if (scale == 0 || *value == '\0') return value;
  const double v = std::strtod(value, nullptr) * std::pow(10.0, (scale - 128) / 24.0);
  char text[32];
  std::snprintf(text, sizeof text, "%.5G", v);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kFields = std::size(kExampleValues);
  if (size < kFields) return 0;
  lokr::fuzzing::SessionRun run;
  lokr::ScriptedSession& session = run.session();
  lokr::fuzzing::ScreenChecker checker(session);
  auto& script = session.script();
  script.Keys({key::kF2, 'M'});
  for (size_t i = 0; i < kFields; ++i) script.Text(Scaled(kExampleValues[i], data[i]));
  for (size_t i = kFields; i < size && i < kFields + kMaxKeys; ++i)
    script.Key(kKeys[data[i] % std::size(kKeys)]);
  session.Run();
  return 0;
}
