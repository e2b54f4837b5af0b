#pragma once
// The wait for keys, which never spins: one poll() on the keyboard, the pipe the signal
// handlers wake it through and, while a picture is on its way, the terminal's readiness
// to take more of it. Bytes read go to the key decoder, which is given the time of each
// read, so a lone Esc is told from the start of a sequence.

#include <chrono>

#include "platform/key_buffer.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_picture.h"

namespace lokr {

class InputWait {
 public:
  using Millis = std::chrono::milliseconds;

  // For keys typed before the first wait (during the start-up questions).
  KeyDecoder& decoder() { return decoder_; }
  // Whether keyboard input has ended for good (end of file, or the terminal went away).
  bool ended() const { return ended_; }

  // Lets the decoder's time pass to `now` and appends the keys decoded so far; whether
  // any came.
  bool TakeKeys(KeyBuffer& keys, Millis now);
  // When a wait meant to end at `until` ends, seen at `now`: at once once keys came, but
  // the rest of an unfinished sequence is waited for even past `until`, as it comes
  // within moments.
  Millis WaitEnd(Millis now, Millis until, bool got_keys) const;
  // Waits up to `limit` for keyboard bytes or a wake on `wake_fd`, and reads them. While
  // `picture` (null when there is none) is on its way, the wait also ends when the
  // terminal can take its next piece, which is then written unless a key came: keys go
  // first.
  void Wait(Millis limit, int wake_fd, TerminalPicture* picture);

 private:
  KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace lokr
