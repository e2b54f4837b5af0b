#pragma once
// Numbers for scripts: the shortest decimal that reads back to the same float.

#include <string>

namespace lokr::cli {

std::string ShortestText(float v);
// A float widened exactly is written as that float; any other double in full.
std::string ShortestText(double v);
// Six significant digits as printf's %g writes them: times in the lock commands' notes.
std::string SixDigitText(double v);

}  // namespace lokr::cli
