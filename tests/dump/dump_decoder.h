#pragma once
// Reads a screen-dump byte stream back into printer dots, the way the printer would,
// checking every command of the protocol on the way.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lokr::testing {

// Printer dots by (dot row, dot column); each is unknown until the stream sets it.
class DotMap {
 public:
  void Set(int row, int column, bool on);
  // -1 when the stream never set the dot.
  int At(int row, int column) const;
  int rows() const { return static_cast<int>(dots_.size()); }
  int columns(int row) const { return static_cast<int>(dots_[row].size()); }
  // Dots set twice to different values (the overlapping rows of the 6-dot protocol).
  int conflicts() const { return conflicts_; }

 private:
  std::vector<std::vector<int8_t>> dots_;
  int conflicts_ = 0;
};

enum class DumpFormat {
  kEightPin,       // type 5 (and type 1 below density 4)
  kEightPinEsc2,   // type 0
  kTwentyFourPin,  // type 1 from density 4
  kSixDotSteps,    // type 2
  kRaster,         // types 3 and 4
};

struct DecodedDump {
  DotMap dots;
  std::vector<int> modes;                // mode byte of every band (dot-matrix)
  std::vector<int> band_columns;         // N of every band, or bytes of every raster row
  std::vector<std::string> count_texts;  // type 2
  std::string start;                     // the raster start commands
  int raster_rows = 0;
  bool form_feed = false;
  std::string error;  // the first fault in the stream, empty when it was well formed
};

DecodedDump DecodeDump(DumpFormat format, std::span<const uint8_t> bytes);

}  // namespace lokr::testing
