// The screen dump with an arbitrary DisplayConfig over a fixed picture: a stream of the
// announced length, or a numbered failure before any byte is built. Streams announced
// above kMaxBuiltBytes are only announced: building tens of megabytes a run would make
// the target a hundred times slower, and the repeated bands that make up such a stream
// are the same code as in a smaller one (tests/robust/large_dump_test.cpp builds them).
#include <cstdint>
#include <cstring>

#include "core/failure.h"
#include "printout/dump_stream.h"

namespace {

constexpr uint64_t kMaxBuiltBytes = uint64_t{1} << 22;

const lokr::GraphicsScreen& Picture() {
  static const lokr::GraphicsScreen screen = [] {
    lokr::GraphicsScreen g;
    g.SetClip(80, 35, 560, 287, 0, 7);
    for (int x = 80; x <= 560; ++x) g.SetPixel(x, 161 + (x % 90) - 45, 12);
    g.ClearClip();
    g.DrawText(2, 13, 11, 0, "LOKR Version 2.00");
    return g;
  }();
  return screen;
}

int16_t Int(const uint8_t*& p, const uint8_t* end) {
  int16_t v = 0;
  if (end - p >= 2) {
    std::memcpy(&v, p, 2);
    p += 2;
  }
  return v;
}

float Scale(const uint8_t*& p, const uint8_t* end) {
  // Small scales are the interesting ones; huge ones must fail with 5, not allocate.
  uint16_t raw = 0;
  if (end - p >= 2) {
    std::memcpy(&raw, p, 2);
    p += 2;
  }
  return static_cast<float>(static_cast<int16_t>(raw)) / 64.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  lokr::DisplayConfig cfg;
  cfg.DumpPrinterType = Int(p, end) % 8;
  cfg.DumpPort = Int(p, end) % 6;
  cfg.DumpDensity = Int(p, end) % 12;
  cfg.DumpScaleX = Scale(p, end);
  cfg.DumpScaleY = Scale(p, end);
  cfg.DumpInvert = Int(p, end);
  cfg.DumpRotate = Int(p, end) % 3;
  cfg.FormFeedSetting = Int(p, end) % 3;
  cfg.DumpMaxX = Int(p, end);
  cfg.DumpMaxY = Int(p, end);
  try {
    const uint64_t announced = lokr::DumpStreamSize(cfg);
    if (announced > kMaxBuiltBytes) return 0;
    const auto bytes = lokr::BuildDumpStream(cfg, Picture());
    if (bytes.size() != announced) __builtin_trap();
  } catch (const lokr::Failure& f) {
    if (f.number() != 5 && f.number() != 6 && f.number() != 11 && f.number() != 68)
      __builtin_trap();
  }
  return 0;
}
