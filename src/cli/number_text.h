#pragma once
// Numbers for scripts: the shortest decimal that reads back to the same float.

#include <string>

namespace lokr::cli {

std::string ShortestText(float v);

}  // namespace lokr::cli
