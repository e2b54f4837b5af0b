#pragma once
// Turns the bytes a terminal sends into the program's key texts: ordinary characters as
// their code page 437 byte, function keys, arrows and page keys as character 0 and the PC
// scan code. The escape sequences of xterm and its kin, rxvt, tmux/screen and the Linux
// console fold into one key each. A lone Esc is told from the start of a sequence by time:
// the decoder is given the time of every read, so it needs no clock of its own.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lokr {

// One key decoded from the front of a byte sequence. `length` 0: the bytes are the
// beginning of a key and more must come. `code` 0: the bytes are dropped (a sequence the
// program has no key for, a character code page 437 lacks, broken UTF-8).
struct DecodedKey {
  size_t length = 0;
  int code = 0;  // a KeyCode
};
DecodedKey DecodeKey(std::string_view bytes);

class KeyDecoder {
 public:
  using Millis = std::chrono::milliseconds;
  // How long the bytes of an unfinished sequence wait for the rest. A lone Esc is
  // delivered when this has passed since the last byte came.
  static constexpr Millis kSequenceTimeout{100};

  // Bytes that came at `now` (any monotonic time). Keys complete in them are decoded.
  void Feed(std::string_view bytes, Millis now);
  // Lets time pass: an unfinished sequence whose time is up becomes a lone Esc (when it
  // is one) or is dropped.
  void Advance(Millis now);
  // Whether bytes wait for the rest of their key, and until when.
  bool waiting() const { return !pending_.empty(); }
  Millis deadline() const { return last_byte_ + kSequenceTimeout; }

  // The key texts decoded so far, in order, and forgets them.
  std::vector<std::string> TakeKeys();

 private:
  void DecodePending();

  std::string pending_;
  Millis last_byte_{0};
  std::vector<std::string> keys_;
};

}  // namespace lokr
