#pragma once
// Raw byte output to the first or second parallel printer. Bytes pass unchanged. Every
// fault is thrown as a numbered Failure (68 no destination, 25 printer fault, 24 time-out,
// 61 disk full, ...).

#include <cstdint>
#include <memory>
#include <span>

namespace lokr {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void Write(std::span<const uint8_t> bytes) = 0;
  // Finishes the output; a destination that failed reports it here at the latest.
  virtual void Close() = 0;
};

class Printers {
 public:
  virtual ~Printers() = default;
  // lpt is 1 or 2.
  virtual std::unique_ptr<PrinterPort> Open(int lpt) = 0;
};

}  // namespace lokr
