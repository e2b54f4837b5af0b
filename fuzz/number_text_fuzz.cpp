// The typed-number reader and the two number forms: any text reads as a number or a
// numbered failure, and every float formats without a crash, with the shapes promised.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/checked_math.h"
#include "core/failure.h"
#include "text/number_format.h"
#include "text/number_reader.h"

namespace {
const char* const kPictures[] = {"#####.###", "###.### Deg", "####",
                                 ".#### HZ",  "#### dBV",    "Gain Margin LO = ####.##dB",
                                 " ###.###",  "###KHZ  "};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool file_syntax : {false, true}) {
    try {
      const double v = lokr::ParseNumberText(text, file_syntax);
      if (std::isnan(v) || std::isinf(v)) __builtin_trap();
      (void)lokr::Store(v);
    } catch (const lokr::Failure& f) {
      if (f.number() != 6) __builtin_trap();
    }
  }
  if (size >= 4) {
    float f;
    std::memcpy(&f, data, 4);
    if (std::isfinite(f)) {
      const std::string n = lokr::NumberText(f);
      if (n.empty() || n.size() > 16) __builtin_trap();
      for (const char* p : kPictures) {
        const std::string s = lokr::UsingFormat(p, f);
        if (s.size() < std::strlen(p)) __builtin_trap();
      }
    }
  }
  return 0;
}
