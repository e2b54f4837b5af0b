// The configuration-file reader on arbitrary bytes: settings or a numbered failure.
#include <cstdint>
#include <string_view>

#include "files/number_reader.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int count : {3, 10, 13}) {
    try {
      const auto values = lokr::ReadFileNumbers(text, count);
      if (static_cast<int>(values.size()) != count) __builtin_trap();
    } catch (const lokr::Failure& f) {
      if (f.number() != 6 && f.number() != 62) __builtin_trap();
    }
  }
  return 0;
}
