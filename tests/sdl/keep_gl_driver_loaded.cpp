// Under AddressSanitizer: SDL's renderer makes Mesa load its GL driver, which keeps a few
// allocations for the life of the process and is unloaded at exit before the leak check
// runs. Its leaks then come from a module that is gone, which no suppression can name.
// Loading the driver once more, never to be unloaded, keeps it mapped, so what it holds
// stays reachable and the leak check looks at LOKR's own memory only.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

const bool kept = [] {
  const char* custom = std::getenv("LIBGL_DRIVERS_PATH");
  const char* const dirs[] = {custom, "/usr/lib/x86_64-linux-gnu/dri",
                              "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri", "/usr/lib64/dri"};
  for (const char* dir : dirs) {
    if (!dir) continue;
    const std::string path = std::string(dir) + "/swrast_dri.so";
    if (::dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE)) return true;
  }
  return false;
}();

}  // namespace
#endif
