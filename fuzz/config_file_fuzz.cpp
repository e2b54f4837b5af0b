// The configuration-file readers on arbitrary bytes, and the program started with what
// they read. The input is DISPLAY.CFG, a byte 0xFF, then LOKR.CFG. Each file reads as
// its settings or fails with its number (6 a value out of range, 62 too few numbers);
// the program then starts on the files (a failing one shows its error screen), designs
// the sample-value loop, draws its Bode plot and step response in the configured colours,
// dumps the screen and prints the report by the configured printer, with no crash and no
// inf or NaN on any screen.
#include <cstdint>
#include <string_view>

#include "core/failure.h"
#include "files/config_files.h"
#include "fuzz_session.h"
#include "platform/key_code.h"
#include "screen_checker.h"
#include "support/scripted_session.h"

namespace {

template <typename Config>
void ExpectReadOrFailure(void (*read)(const std::filesystem::path&, Config&),
                         const std::filesystem::path& folder) {
  Config c;
  try {
    read(folder, c);
  } catch (const lokr::Failure& f) {
    if (f.number() != 6 && f.number() != 62) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\xff');
  lokr::fuzzing::SessionRun run(false);
  lokr::ScriptedSession& session = run.session();
  session.WriteFile(lokr::kDisplayConfigName, bytes.substr(0, split));
  session.WriteFile(lokr::kPlotConfigName,
                    split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1));
  ExpectReadOrFailure(lokr::ReadDisplayConfig, session.folder());
  ExpectReadOrFailure(lokr::ReadPlotConfig, session.folder());

  lokr::fuzzing::ScreenChecker checker(session);
  namespace key = lokr::key;
  auto& s = session.script();
  s.Keys({key::kEnter, key::kEnter, key::kF1, key::kF1});
  for (int i = 0; i < 4; ++i) s.Keys({key::kEnter, key::kF1});
  s.Key(key::kEnter);
  for (int i = 0; i < 7; ++i) s.Keys({key::kEnter, key::kF1});
  s.Keys({key::kEnter, key::kEnter});
  // On the plot, which needs no key after a dump: the step response and its dump, the
  // Bode plot again and its dump; then the results page and the report printed from the
  // option menu.
  s.Keys({key::kTab, key::kShiftF1, key::kTab, key::kShiftF1, key::kEnter});
  s.Keys({key::kEnter, key::kShiftF1, key::kEnter, 'Q'});
  session.Run();
  return 0;
}
