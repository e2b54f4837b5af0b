#include "platform/sdl/sdl_beeper.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lokr::sdl {

namespace {

constexpr int kToneHz = 800;
constexpr int kToneMs = 150;
constexpr int kGapMs = 50;         // silence after a tone, so beeps in a row stay apart
constexpr int kMaxQueuedMs = 600;  // beeps beyond this backlog are dropped
constexpr int kFadeMs = 4;         // soft edges, so the tone starts and stops without a click
constexpr double kVolume = 0.2;

// The sound libraries write their complaints about a missing sound card to the standard
// error stream; a beep without sound is no error, so they are kept quiet while the
// device is looked for.
class QuietStderr {
 public:
#if defined(__unix__) || defined(__APPLE__)
  QuietStderr() {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_ = -1;
#endif
};

}  // namespace

Beeper::~Beeper() {
  if (state_ == State::kOpen) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Beeper::Open() {
  if (state_ == State::kOpen) return true;
  if (state_ == State::kUnavailable) return false;
  state_ = State::kUnavailable;
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts the queued samples to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_hz_ = have.freq;
  state_ = State::kOpen;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Beeper::Beep() {
  if (!Open()) return;
  const uint32_t bytes_per_ms = static_cast<uint32_t>(rate_hz_) * sizeof(int16_t) / 1000;
  if (SDL_GetQueuedAudioSize(device_) > kMaxQueuedMs * bytes_per_ms) return;

  const int tone = rate_hz_ * kToneMs / 1000;
  const int fade = rate_hz_ * kFadeMs / 1000;
  std::vector<int16_t> samples(tone + rate_hz_ * kGapMs / 1000, 0);
  for (int i = 0; i < tone; ++i) {
    // A square wave: high for the first half of each period.
    const bool high = (2L * i * kToneHz / rate_hz_) % 2 == 0;
    const double edge =
        std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(tone - i) / fade});
    samples[i] = static_cast<int16_t>((high ? 1 : -1) * kVolume * edge * 32767);
  }
  SDL_QueueAudio(device_, samples.data(), static_cast<uint32_t>(samples.size() * sizeof(int16_t)));
}

}  // namespace lokr::sdl
