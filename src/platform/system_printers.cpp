// Placeholder: appends to LPTn.PRN until the full printer port lands.
#include "platform/system_printers.h"

#include <fstream>

#include "platform/failure.h"

namespace lokr {

namespace {
class FilePort : public PrinterPort {
 public:
  explicit FilePort(const std::filesystem::path& p) : out_(p, std::ios::binary | std::ios::app) {
    if (!out_) Fail(error::kDeviceUnavailable);
  }
  void Write(std::span<const uint8_t> bytes) override {
    out_.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!out_) Fail(error::kPrinterFault);
  }
  void Close() override {
    out_.close();
    if (!out_) Fail(error::kPrinterFault);
  }

 private:
  std::ofstream out_;
};

class FilePrinters : public Printers {
 public:
  explicit FilePrinters(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::unique_ptr<PrinterPort> Open(int lpt) override {
    return std::make_unique<FilePort>(folder_ / ("LPT" + std::to_string(lpt) + ".PRN"));
  }

 private:
  std::filesystem::path folder_;
};
}  // namespace

std::unique_ptr<Printers> MakeSystemPrinters(const std::filesystem::path& folder) {
  return std::make_unique<FilePrinters>(folder);
}

}  // namespace lokr
