// The terminal key decoder on arbitrary byte streams that arrive in pieces, with time
// gaps between them. The input is a list of pieces: a length byte, a gap byte (the time
// since the last piece in milliseconds, times 2), the piece's bytes. Keys must not
// depend on how a burst is cut into pieces: the keys of each burst (pieces closer than
// the sequence timeout) must be those of the burst fed at once, and every key must be
// one the program knows the shape of. Once the timeout has passed nothing waits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

using Millis = lokr::KeyDecoder::Millis;

struct Piece {
  std::string bytes;
  Millis gap;
};

std::vector<Piece> Pieces(const uint8_t* data, size_t size) {
  std::vector<Piece> pieces;
  size_t at = 0;
  while (at + 2 <= size) {
    const size_t length = data[at];
    const Millis gap{2 * data[at + 1]};
    at += 2;
    const size_t n = std::min(length, size - at);
    pieces.push_back({std::string(reinterpret_cast<const char*>(data + at), n), gap});
    at += n;
  }
  return pieces;
}

// A key text is one character, or character 0 and a scan code.
bool WellFormed(const std::string& key) {
  if (key.size() == 1) return key[0] != 0;
  return key.size() == 2 && key[0] == 0 && key[1] != 0;
}

std::vector<std::string> AtOnce(const std::string& burst, Millis now) {
  lokr::KeyDecoder d;
  d.Feed(burst, now);
  d.Advance(now + lokr::KeyDecoder::kSequenceTimeout);
  if (d.waiting()) __builtin_trap();
  return d.TakeKeys();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<Piece> pieces = Pieces(data, size);
  lokr::KeyDecoder decoder;
  std::vector<std::string> keys, expected;
  std::string burst;
  Millis now{1000}, burst_start = now, last = now;
  for (const Piece& p : pieces) {
    now += p.gap;
    // The front-end lets time pass before it reads again; halfway is a wait that ends
    // early.
    decoder.Advance(last + p.gap / 2);
    if (!burst.empty() && now - last >= lokr::KeyDecoder::kSequenceTimeout) {
      const auto b = AtOnce(burst, burst_start);
      expected.insert(expected.end(), b.begin(), b.end());
      burst.clear();
    }
    if (p.bytes.empty()) continue;
    if (burst.empty()) burst_start = now;
    burst += p.bytes;
    decoder.Feed(p.bytes, now);
    last = now;
    if (decoder.waiting() && decoder.deadline() != now + lokr::KeyDecoder::kSequenceTimeout)
      __builtin_trap();
    for (std::string& k : decoder.TakeKeys()) keys.push_back(std::move(k));
  }
  decoder.Advance(now + lokr::KeyDecoder::kSequenceTimeout);
  if (decoder.waiting()) __builtin_trap();
  for (std::string& k : decoder.TakeKeys()) keys.push_back(std::move(k));
  if (!burst.empty()) {
    const auto b = AtOnce(burst, burst_start);
    expected.insert(expected.end(), b.begin(), b.end());
  }
  for (const std::string& k : keys)
    if (!WellFormed(k)) __builtin_trap();
  if (keys != expected) __builtin_trap();
  return 0;
}
