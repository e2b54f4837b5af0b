// Raw writes to the terminal; see terminal_output.h.

#include "platform/terminal/terminal_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace lokr {

bool WriteToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace lokr
