#include "platform/terminal/graphics_probe.h"

#include <cstring>
#include <vector>

namespace lokr {

namespace {

constexpr char kEsc = '\x1b';
// An answer longer than this is no answer of ours. Only this many bytes are looked at, so
// what is an answer does not depend on how the bytes were cut into reads.
constexpr size_t kMaxAnswer = 512;

bool StartsWith(const char* text, std::string_view prefix) {
  return text != nullptr && std::strncmp(text, prefix.data(), prefix.size()) == 0;
}

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

// The numbers of a parameter list "62;4;22" (missing ones are 0).
std::vector<int> Numbers(std::string_view list) {
  std::vector<int> numbers{0};
  for (char c : list) {
    if (c == ';')
      numbers.push_back(0);
    else if (numbers.back() < 100000)
      numbers.back() = numbers.back() * 10 + (c - '0');
  }
  return numbers;
}

}  // namespace

GraphicsChoice GraphicsChoiceFrom(const char* value) {
  if (value == nullptr) return GraphicsChoice::kDetect;
  const std::string_view v(value);
  if (v == "kitty") return GraphicsChoice::kKitty;
  if (v == "sixel") return GraphicsChoice::kSixel;
  if (v == "braille") return GraphicsChoice::kBraille;
  return GraphicsChoice::kDetect;
}

bool InsideMultiplexer(const char* term, const char* tmux, const char* sty) {
  return Set(tmux) || Set(sty) || StartsWith(term, "screen") || StartsWith(term, "tmux");
}

bool IsLinuxConsole(const char* term) { return StartsWith(term, "linux"); }

GraphicsProbe::GraphicsProbe(bool ask_kitty, bool ask_pixel_size, Millis now)
    : ask_kitty_(ask_kitty), ask_pixel_size_(ask_pixel_size), deadline_(now + kTimeout) {}

std::string GraphicsProbe::Questions() const {
  std::string q;
  // A 1x1 RGB image, only queried (a=q): the terminal answers but keeps nothing.
  if (ask_kitty_)
    q += "\x1b_Gi=" + std::to_string(kQueryImageId) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  if (ask_pixel_size_) q += "\x1b[14t";  // the text area's size in pixels
  q += "\x1b[?2;1S";                     // the largest sixel image
  q += "\x1b[c";
  return q;
}

size_t GraphicsProbe::TakeAnswer() {
  const std::string_view b(pending_);
  constexpr size_t kNone = std::string_view::npos;
  if (b.size() < 2) return 0;
  if (b[1] == '_') {  // ESC _ G <keys> ; <message> ESC \  (the kitty answer)
    if (b.size() < 3) return 0;
    if (b[2] != 'G') return kNone;
    const size_t end = b.find("\x1b\\", 3);
    if (end == kNone || end + 2 > kMaxAnswer) return b.size() < kMaxAnswer ? 0 : kNone;
    const std::string_view body = b.substr(3, end - 3);
    const size_t semicolon = body.find(';');
    const std::string_view keys = body.substr(0, semicolon);
    const std::string id = "i=" + std::to_string(kQueryImageId);
    if (semicolon != kNone && body.substr(semicolon + 1) == "OK" &&
        (keys == id || keys.starts_with(id + ",")))
      answers_.kitty = true;
    return end + 2;
  }
  if (b[1] != '[') return kNone;
  // CSI: the device attributes "ESC [ ? 62 ; 4 c" or the size "ESC [ 4 ; h ; w t".
  size_t i = 2;
  const bool private_marker = i < b.size() && b[i] == '?';
  if (private_marker) ++i;
  const size_t first = i;
  while (i < b.size() && i < kMaxAnswer && ((b[i] >= '0' && b[i] <= '9') || b[i] == ';')) ++i;
  if (i == kMaxAnswer) return kNone;
  if (i == b.size()) return 0;
  const std::vector<int> numbers = Numbers(b.substr(first, i - first));
  if (private_marker && b[i] == 'c') {
    answers_.attributes = true;
    for (size_t n = 1; n < numbers.size(); ++n)
      if (numbers[n] == 4) answers_.sixel = true;
    return i + 1;
  }
  if (private_marker && b[i] == 'S' && numbers.size() >= 2 && numbers[0] == 2) {
    if (numbers[1] == 0 && numbers.size() == 4) {  // 0: the size follows
      answers_.sixel_max_width_px = numbers[2];
      answers_.sixel_max_height_px = numbers[3];
    }
    return i + 1;
  }
  if (!private_marker && b[i] == 't' && numbers.size() == 3 && numbers[0] == 4) {
    answers_.area_height_px = numbers[1];
    answers_.area_width_px = numbers[2];
    return i + 1;
  }
  return kNone;
}

void GraphicsProbe::Feed(std::string_view bytes) {
  pending_.append(bytes);
  size_t at = 0;
  while (at < pending_.size()) {
    const size_t next_esc = pending_.find(kEsc, at);
    if (next_esc != at) {  // ordinary typed bytes up to the next Esc
      const size_t end = next_esc == std::string::npos ? pending_.size() : next_esc;
      typed_.append(pending_, at, end - at);
      at = end;
      continue;
    }
    pending_.erase(0, at);
    at = 0;
    const size_t length = TakeAnswer();
    if (length == 0) return;  // wait for more
    if (length == std::string_view::npos) {
      typed_ += kEsc;  // a key's sequence: the decoder gets all of it
      at = 1;
    } else {
      at = length;
    }
  }
  pending_.erase(0, at);
}

std::string GraphicsProbe::TakeTyped() {
  std::string typed;
  typed.swap(typed_);
  typed += pending_;
  pending_.clear();
  return typed;
}

GraphicsKind ChooseGraphics(GraphicsChoice choice, bool in_multiplexer, const ProbeAnswers& answers,
                            bool pixel_size_known) {
  switch (choice) {
    case GraphicsChoice::kBraille:
      return GraphicsKind::kBraille;
    case GraphicsChoice::kSixel:
      return GraphicsKind::kSixel;
    case GraphicsChoice::kKitty:
      return GraphicsKind::kKitty;
    case GraphicsChoice::kDetect:
      break;
  }
  if (in_multiplexer || !pixel_size_known) return GraphicsKind::kBraille;
  if (answers.kitty) return GraphicsKind::kKitty;
  if (answers.sixel) return GraphicsKind::kSixel;
  return GraphicsKind::kBraille;
}

}  // namespace lokr
