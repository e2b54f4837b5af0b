#pragma once
// Which pictures the terminal can show, asked once at start-up: the kitty graphics query,
// the window-size report (when the kernel does not know the pixel size), the largest
// sixel image (xterm shows at most 1000x1000 pixels unless set otherwise) and the primary
// device attributes, whose answer every terminal gives and so closes the questions. The
// answers are taken out of what the terminal sends; anything else is typed keys.

#include <chrono>
#include <string>
#include <string_view>

namespace lokr {

enum class GraphicsKind { kBraille, kSixel, kKitty };

// LOKR_GRAPHICS: kitty, sixel or braille forces a kind; unset or anything else detects.
enum class GraphicsChoice { kDetect, kBraille, kSixel, kKitty };
GraphicsChoice GraphicsChoiceFrom(const char* value);

// tmux and screen pass pictures through unreliably; TERM, TMUX and STY tell them.
bool InsideMultiplexer(const char* term, const char* tmux, const char* sty);
// The Linux console shows no pictures, and would print the questions as text.
bool IsLinuxConsole(const char* term);

struct ProbeAnswers {
  bool attributes = false;  // the device attributes came
  bool sixel = false;       // ... and list attribute 4
  bool kitty = false;       // the kitty query was answered OK
  int area_width_px = 0;    // the window-size report's text area, 0 when none came
  int area_height_px = 0;
  int sixel_max_width_px = 0;  // the largest sixel image (xterm's), 0 when not told
  int sixel_max_height_px = 0;
};

class GraphicsProbe {
 public:
  using Millis = std::chrono::milliseconds;
  // A terminal that stays silent costs this once.
  static constexpr Millis kTimeout{100};
  // The id of the kitty query's image; the terminal echoes it in its answer.
  static constexpr int kQueryImageId = 31;

  GraphicsProbe(bool ask_kitty, bool ask_pixel_size, Millis now);

  // The questions, to be written to the terminal at `now` as given above.
  std::string Questions() const;

  void Feed(std::string_view bytes);
  // Whether the closing answer came or the time is up.
  bool Finished(Millis now) const { return answers_.attributes || now >= deadline_; }
  Millis deadline() const { return deadline_; }

  const ProbeAnswers& answers() const { return answers_; }
  // The bytes that were no answer, in order, including an unfinished sequence when the
  // probe is over; forgets them.
  std::string TakeTyped();

 private:
  // Decodes one answer at the front of pending_: its length, 0 when more bytes may make it
  // one, npos when the front is no answer.
  size_t TakeAnswer();

  bool ask_kitty_, ask_pixel_size_;
  Millis deadline_;
  std::string pending_;
  std::string typed_;
  ProbeAnswers answers_;
};

// The kind to use from the choice, the place and what the terminal said; pictures need
// the terminal's pixel size (`pixel_size_known`).
GraphicsKind ChooseGraphics(GraphicsChoice choice, bool in_multiplexer, const ProbeAnswers& answers,
                            bool pixel_size_known);

}  // namespace lokr
