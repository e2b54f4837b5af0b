// The wait for keys; see terminal_input_wait.h.

#include "platform/terminal/terminal_input_wait.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_clock.h"

namespace lokr {

bool InputWait::TakeKeys(KeyBuffer& keys, Millis now) {
  decoder_.Advance(now);
  std::vector<std::string> decoded = decoder_.TakeKeys();
  for (std::string& k : decoded) keys.Push(std::move(k));
  return !decoded.empty();
}

InputWait::Millis InputWait::WaitEnd(Millis now, Millis until, bool got_keys) const {
  return decoder_.waiting() ? decoder_.deadline() : got_keys ? now : until;
}

void InputWait::Wait(Millis limit, int wake_fd, TerminalPicture* picture) {
  const bool sending = picture != nullptr && picture->sending();
  pollfd fds[3] = {
      {wake_fd, POLLIN, 0}, {ended_ ? -1 : STDIN_FILENO, POLLIN, 0}, {STDOUT_FILENO, POLLOUT, 0}};
  const nfds_t count = sending ? 3 : ended_ ? 1 : 2;
  const int wait_ms =
      static_cast<int>(std::clamp<Millis::rep>(limit.count(), 0, std::numeric_limits<int>::max()));
  if (poll(fds, count, wait_ms) <= 0) return;  // nothing, or a signal (its flag is read next)
  const bool typed = !ended_ && (fds[1].revents & (POLLIN | POLLHUP | POLLERR));
  if (sending && !typed && (fds[2].revents & (POLLOUT | POLLHUP | POLLERR))) picture->SendPiece();
  if (fds[0].revents & POLLIN) {
    char drain[64];
    while (read(wake_fd, drain, sizeof drain) > 0) {
    }
  }
  if (typed) {
    char bytes[512];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)), SteadyNow());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // End of keyboard input (or the terminal went away): what was typed still counts.
      ended_ = true;
      decoder_.Advance(decoder_.deadline());
    }
  }
}

}  // namespace lokr
