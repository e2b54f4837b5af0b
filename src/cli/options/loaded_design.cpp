#include "cli/options/loaded_design.h"

namespace lokr::cli {

void AddLoadedDesignOptions(CLI::App& sub, LoadedDesign& a) {
  sub.add_option("file", a.file, "a design file NAME or NAME.LKR, found as the program finds it")
      ->type_name("NAME.LKR");
  sub.add_option("--json-in", a.json_in,
                 "a design as `--json` writes it, from a file or - (standard input)")
      ->type_name("FILE|-");
}

}  // namespace lokr::cli
