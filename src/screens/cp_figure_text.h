#pragma once
// The texts of a charge-pump loop's values and figures, as `lokr cp design` writes them:
// five digits and the SI prefix before the unit ("102.61 pF"), or six significant digits
// ("54.5 deg").

#include <string>
#include <string_view>

namespace lokr {

std::string CpEngineeringText(double value, std::string_view unit);
std::string CpPlainText(double value, std::string_view unit = "");

}  // namespace lokr
