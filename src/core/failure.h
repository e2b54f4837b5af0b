#pragma once
// Numbered failures. Every fault the program meets (arithmetic, file, printer, memory)
// is thrown as a Failure carrying the number the error screen shows.

#include <exception>
#include <string>

namespace lokr {

namespace error {
inline constexpr int kDeviceNameMissing = 1;
inline constexpr int kIncorrectData = 2;
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kPrinterTimeout = 24;
inline constexpr int kPrinterFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kVariableRequired = 40;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace error

class Failure : public std::exception {
 public:
  explicit Failure(int number) : number_(number), what_("LOKR error " + std::to_string(number)) {}
  int number() const { return number_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int number_;
  std::string what_;
};

[[noreturn]] inline void Fail(int number) { throw Failure(number); }

}  // namespace lokr
