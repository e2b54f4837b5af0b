// Placeholder until the screen dump lands: nothing is sent.
#include "dump/screen_dump.h"

namespace lokr {

void DumpScreen(App&) {}

}  // namespace lokr
