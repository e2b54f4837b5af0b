// The design-file reader on arbitrary bytes, and the whole program on whatever it
// accepts: a file reads as 13 positive values or fails with its number (2 a value not
// above 0, 6 too large, 62 too few numbers); an accepted file is loaded from the main
// menu and taken through the Bode plot, the step response, the results page, its help
// and the change-values screen, with no crash and no inf or NaN on any screen.
#include <cstdint>
#include <string_view>

#include "core/failure.h"
#include "files/design_file.h"
#include "fuzz_session.h"
#include "platform/key_code.h"
#include "screen_checker.h"
#include "support/scripted_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lokr::fuzzing::SessionRun run;
  lokr::ScriptedSession& session = run.session();
  session.WriteFile("FUZZ.LKR", bytes);
  try {
    const lokr::DesignValues v = lokr::ReadDesignFile(session.folder(), "FUZZ.LKR");
    for (int i = 0; i < lokr::kDesignFileNumbers; ++i)
      if (i != 11 && !(v[i] > 0)) __builtin_trap();
  } catch (const lokr::Failure& f) {
    if (f.number() != 2 && f.number() != 6 && f.number() != 62) __builtin_trap();
    return 0;
  }
  lokr::fuzzing::ScreenChecker checker(session);
  namespace key = lokr::key;
  session.script()
      .Key(key::kF2)
      .Text("SFUZZ")
      .Keys({key::kTab, key::kTab, key::kLeft, key::kUp, key::kPgDn, key::kEnter})
      .Text("H")
      .Keys({key::kF3, 'A'})
      .Text("1000")
      .Keys({key::kEsc, key::kEsc, key::kEnter, key::kEnter, 'Q'});
  session.Run();
  return 0;
}
