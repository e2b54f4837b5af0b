// The start-up questions' answer reader on arbitrary terminal output. The first byte
// says how the rest is cut into reads; what is taken as answers and what is kept as
// typed bytes must not depend on the cut, and every byte is either kept or part of an
// answer, in order.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/graphics_probe.h"

namespace {

using Millis = lokr::GraphicsProbe::Millis;

struct Result {
  lokr::ProbeAnswers answers;
  std::string typed;
};

Result Read(std::string_view bytes, size_t piece) {
  lokr::GraphicsProbe probe(true, true, Millis{0});
  for (size_t at = 0; at < bytes.size(); at += piece) probe.Feed(bytes.substr(at, piece));
  return {probe.answers(), probe.TakeTyped()};
}

bool Same(const lokr::ProbeAnswers& a, const lokr::ProbeAnswers& b) {
  return a.attributes == b.attributes && a.sixel == b.sixel && a.kitty == b.kitty &&
         a.area_width_px == b.area_width_px && a.area_height_px == b.area_height_px &&
         a.sixel_max_width_px == b.sixel_max_width_px &&
         a.sixel_max_height_px == b.sixel_max_height_px;
}

// Whether `part` is `whole` with some bytes left out.
bool Subsequence(const std::string& part, std::string_view whole) {
  size_t at = 0;
  for (char c : whole)
    if (at < part.size() && part[at] == c) ++at;
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] % 16 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const Result whole = Read(bytes, bytes.size() + 1);
  const Result cut = Read(bytes, piece);
  if (!Same(whole.answers, cut.answers) || whole.typed != cut.typed) __builtin_trap();
  if (!Subsequence(whole.typed, bytes)) __builtin_trap();
  return 0;
}
