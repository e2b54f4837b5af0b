#pragma once
// Values for people: a mantissa of up to `digits` significant digits and an SI prefix
// ("9.1k", "390n", "64.909n"), as parts are marked.

#include <string>

namespace lokr::cli {

std::string EngineeringText(double value, int digits = 5);

}  // namespace lokr::cli
