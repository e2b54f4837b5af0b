#include "cli/number_text.h"

#include <charconv>

namespace lokr::cli {

std::string ShortestText(float v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

}  // namespace lokr::cli
