#pragma once
// The message of each numbered failure, as the error screen centres it in 36 columns.

#include <string>
#include <string_view>

#include "core/failure.h"

namespace lokr {

struct FailureText {
  int number;
  std::string_view centred;
};

inline constexpr FailureText kFailureTexts[] = {
    {error::kDeviceNameMissing, "    Device Name or Type Missing     "},
    {error::kIncorrectData, "Incorrect Data Entry or Missing Data"},
    {error::kIllegalFunctionCall, "       Illegal Function Call        "},
    {error::kOverflow, "              Overflow              "},
    {error::kOutOfMemory, "           Out of Memory            "},
    {error::kSubscriptOutOfRange, "       Subscript out of Range       "},
    {error::kDivisionByZero, "          Division by Zero          "},
    {error::kOutOfStringSpace, "        Out of String Space         "},
    {error::kVariableRequired, "         Variable Required          "},
    {error::kBadFileNameOrNumber, "         No Name Specified          "},
    {error::kFileNotFound, "          File not Found            "},
    {error::kBadFileName, "         No Name Specified          "},
    {error::kPathFileAccess, "       Path/File Access Error       "},
    {error::kPathNotFound, "          Path not Found            "},
};

// The centred text, or empty for a number without one.
constexpr std::string_view CentredFailureText(int number) {
  for (const FailureText& t : kFailureTexts)
    if (t.number == number) return t.centred;
  return {};
}

// The same text without its padding, for one line of a log.
inline std::string FailureTextLine(int number) {
  std::string_view t = CentredFailureText(number);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

}  // namespace lokr
