// The desktop window: the display drawn into one streaming 640x350 texture, enlarged by
// a whole number (nearest neighbour) into a second texture and from there brought to
// the 4:3 picture rectangle by a short linear step, as emulators of old PCs do to keep
// the pixels sharp. Keys come from key events (keys without a character) and text input
// (characters); the bell is a short tone.

#include "platform/sdl_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/sdl/sdl_beeper.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_picture.h"
#include "platform/sdl/sdl_test_hooks.h"

namespace lokr {

namespace sdl {
namespace {

constexpr uint64_t kBlinkMs = 250;  // the cursor is on, then off, this long each
// Bytes from one frame row to the next: 640 pixels of 4 bytes make 2560.
constexpr int kFramePitch = kFrameWidth * static_cast<int>(sizeof(uint32_t));

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Present brings frame_ up to date and copies it to picture_; DrawScene takes picture_ by way of
// scaled_ to the window. Whatever makes the window stale sets needs_render_, and Present and Pump
// then call Render once for the lot. Open must have succeeded before the other calls are used,
// since they rely on the window and renderer.
class SdlFrontEnd final : public FrontEnd {
 public:
  SdlFrontEnd() = default;
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;
  ~SdlFrontEnd() override;

  bool Open(std::string* error);

  void Present(const Display& display) override;
  InputStatus Pump(KeyBuffer& keys, std::chrono::milliseconds wait) override;
  void Beep() override { beeper_->Beep(); }

  Size window_size() const;
  Size output_size() const;
  void set_window_size(Size size);
  std::vector<uint32_t> ReadPicture();
  std::vector<uint32_t> ReadWindow();
  uint64_t frames_drawn() const { return frames_drawn_; }

 private:
  bool CreateTextures();
  void DestroyTextures();
  void UploadFrame();
  void UploadCursor(bool on);
  void UpdateBlink();
  uint64_t MsToBlink() const;
  void DrawScene();
  void Render();
  void Handle(const SDL_Event& event, KeyBuffer& keys);
  void ToggleFullScreen();

  bool sdl_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // Whether the renderer can draw into a texture. Without that, picture_ is stretched straight to
  // the window and ReadPicture returns nothing.
  bool render_targets_ = false;
  int max_texture_w_ = 0, max_texture_h_ = 0;  // 0: no limit known
  SDL_Texture* picture_ = nullptr;             // the 640x350 frame
  SDL_Texture* scaled_ = nullptr;              // the frame enlarged by whole numbers
  int scale_x_ = 0, scale_y_ = 0;
  Size windowed_size_;  // the window's size before it went full screen

  // The frame in main memory, kept without the cursor, so that it can wipe the cursor out of
  // picture_ and refill a lost texture.
  Frame frame_ = Frame(kFrameWidth * kFrameHeight, Opaque(0));
  bool drawn_ = false;  // whether frame_ holds a display yet
  // Compared by address, never followed.
  const Display* shown_display_ = nullptr;
  DisplayMode shown_mode_ = DisplayMode::kText;
  uint64_t shown_version_ = 0;
  CursorMark cursor_;
  // Whether the cursor's mark is in picture_ now; UploadFrame relies on it to put the mark back.
  bool cursor_on_ = false;
  uint64_t blink_start_ms_ = 0;

  bool needs_render_ = true;
  // Once set it stays set, so later calls of Pump report the end again.
  bool ended_ = false;
  uint64_t frames_drawn_ = 0;
  std::unique_ptr<Beeper> beeper_ = std::make_unique<Beeper>();
};

// Things go in the reverse order of their making: textures belong to the renderer, and the
// renderer to the window. The tests let an object whose Open stopped halfway be destroyed too.
SdlFrontEnd::~SdlFrontEnd() {
  beeper_.reset();  // its sound device closes while SDL still runs
  DestroyTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_started_) SDL_Quit();
}

bool SdlFrontEnd::Open(std::string* error) {
  // A design tool should not keep the screen saver away, nor switch off the compositor.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Hints must be set before the step that reads them: SDL_Init, or the making of the window,
  // renderer or textures.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "LOKR");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A 640x350 page needs no GPU: SDL's own renderer drawing into the window system's
  // framebuffer opens the window in a fraction of the time and memory a GL driver
  // takes, with the same pixels. SDL_RENDER_DRIVER in the environment still chooses.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = OneLine(SDL_GetError());
    // sdl_started_ is still false, so the destructor will not call SDL_Quit for this case. The
    // failures further down simply return and leave the tidying to it.
    SDL_Quit();
    return false;
  }
  sdl_started_ = true;
  // Without a window system SDL falls back to drivers that draw nowhere; a window no one
  // can see would wait for keys no one can type. Only a driver asked for by name counts.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
       std::strcmp(driver, "evdev") == 0)) {
    // With SDL_VIDEODRIVER set to dummy and that driver running, the names match and opening goes
    // on; with the variable unset, the same driver is refused.
    if (asked == nullptr || std::strcmp(asked, driver) != 0) {
      *error = "no window system to open a window on";
      return false;
    }
  }

  // A 4:3 size for when the usable area of the desktop cannot be read.
  Size size{1280, 960};
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = InitialWindowSize({usable.w, usable.h});
  window_ = SDL_CreateWindow("LOKR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    *error = OneLine(SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);

  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    *error = OneLine(SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  // If this fails, render_targets_ stays false and the limits stay 0, and DrawScene takes its
  // plain path.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    render_targets_ = info.flags & SDL_RENDERER_TARGETTEXTURE;
    max_texture_w_ = info.max_texture_width;
    max_texture_h_ = info.max_texture_height;
  }
  if (!CreateTextures()) {
    *error = OneLine(SDL_GetError());
    return false;
  }
  // Without text input SDL sends no SDL_TEXTINPUT events, and Handle would get no typed
  // characters.
  SDL_StartTextInput();
  Render();
  return true;
}

// Makes picture_ alone; scaled_ waits for DrawScene, which knows the window's size. The upload at
// the end gives the new texture its content from frame_, so the same call serves at the start and
// after a device reset.
bool SdlFrontEnd::CreateTextures() {
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kFrameWidth, kFrameHeight);
  if (!picture_) return false;
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  UploadFrame();
  return true;
}

void SdlFrontEnd::DestroyTextures() {
  if (scaled_) SDL_DestroyTexture(scaled_);
  if (picture_) SDL_DestroyTexture(picture_);
  scaled_ = picture_ = nullptr;
  scale_x_ = scale_y_ = 0;
}

void SdlFrontEnd::UploadFrame() {
  SDL_UpdateTexture(picture_, nullptr, frame_.data(), kFramePitch);
  if (cursor_on_) UploadCursor(true);
}

// Only the cursor's two pixel rows change when it blinks.
void SdlFrontEnd::UploadCursor(bool on) {
  // Works at the place held in cursor_, so an old mark must be wiped before cursor_ is changed.
  // The mark is a packed block with the cursor's own pitch. The wipe reads out of the whole frame
  // and needs the frame's pitch: at x = 8, y = 12 it starts at pixel 12 * 640 + 8 = 7688.
  const SDL_Rect r{cursor_.x, cursor_.y, kCursorWidth, kCursorHeight};
  if (on) {
    std::array<uint32_t, kCursorWidth * kCursorHeight> mark;
    mark.fill(cursor_.colour);
    SDL_UpdateTexture(picture_, &r, mark.data(), kCursorWidth * sizeof(uint32_t));
  } else {
    SDL_UpdateTexture(picture_, &r, &frame_[cursor_.y * kFrameWidth + cursor_.x], kFramePitch);
  }
}

// Time left in the current phase, from 1 to 250 ms: 600 ms after the start, 600 % 250 = 100 have
// passed and 150 remain. It is never 0, so it cannot turn the wait in Pump into a busy loop.
uint64_t SdlFrontEnd::MsToBlink() const {
  return kBlinkMs - (SDL_GetTicks64() - blink_start_ms_) % kBlinkMs;
}

void SdlFrontEnd::UpdateBlink() {
  if (!cursor_.shown) return;
  // The phase comes from the clock, not from flipping a flag, so a late call still finds the right
  // one: at 600 ms, 600 / 250 = 2 is even and the cursor is on.
  const bool on = ((SDL_GetTicks64() - blink_start_ms_) / kBlinkMs) % 2 == 0;
  if (on == cursor_on_) return;
  cursor_on_ = on;
  UploadCursor(on);
  needs_render_ = true;
}

void SdlFrontEnd::Present(const Display& display) {
  // The version is taken from the surface now on show. The address and the mode are compared as
  // well, because another display or the other surface may happen to have the same number.
  const uint64_t version =
      display.graphics_mode() ? display.graphics.version() : display.text.version();
  const bool changed = !drawn_ || &display != shown_display_ || display.mode != shown_mode_ ||
                       version != shown_version_;
  const CursorMark cursor = CursorOf(display);
  if (changed) {
    DrawDisplay(display, frame_);
    drawn_ = true;
    shown_display_ = &display;
    shown_mode_ = display.mode;
    shown_version_ = version;
    // The new frame holds no cursor. If this were still true, UploadFrame would paint the mark at
    // its old place.
    cursor_on_ = false;
    UploadFrame();
  }
  if (changed || cursor != cursor_) {
    // Reached with the mark on when the cursor alone changed; cursor_ must still hold the old
    // place here.
    if (cursor_on_) UploadCursor(false);
    // A cursor that moved shows at once and blinks from there.
    cursor_ = cursor;
    cursor_on_ = cursor.shown;
    blink_start_ms_ = SDL_GetTicks64();
    if (cursor_on_) UploadCursor(true);
    needs_render_ = true;
  } else {
    UpdateBlink();
  }
  if (needs_render_) Render();
}

InputStatus SdlFrontEnd::Pump(KeyBuffer& keys, std::chrono::milliseconds wait) {
  // Keys already in the buffer do not end the wait; it takes a new one.
  const size_t before = keys.Size();
  // A fixed deadline keeps blinks and events without keys from stretching the wait. A zero or
  // negative wait handles the events already queued and returns without blocking.
  const uint64_t deadline =
      SDL_GetTicks64() + static_cast<uint64_t>(std::max<int64_t>(wait.count(), 0));
  for (;;) {
    const uint64_t now = SDL_GetTicks64();
    uint64_t timeout = deadline > now ? deadline - now : 0;
    // Wakes in time for the next blink: with 1000 ms left and 150 to the blink it sleeps 150,
    // redraws and goes round again.
    if (cursor_.shown) timeout = std::min(timeout, MsToBlink());
    timeout = std::min<uint64_t>(timeout, std::numeric_limits<int>::max());  // SDL takes an int
    SDL_Event event;
    bool got = timeout > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(timeout)) == 1
                           : SDL_PollEvent(&event) == 1;
    // Empties the event queue before drawing, so a burst of events, as when the window is resized,
    // costs one redraw. It stops at an event that ends the input.
    while (got && !ended_) {
      Handle(event, keys);
      got = SDL_PollEvent(&event) == 1;
    }
    UpdateBlink();
    if (needs_render_) Render();
    // Tested before the keys: a key that came just ahead of the closing is in the buffer, but the
    // end is reported.
    if (ended_) return InputStatus::kEnded;
    if (keys.Size() > before || SDL_GetTicks64() >= deadline) return InputStatus::kOk;
  }
}

void SdlFrontEnd::Handle(const SDL_Event& event, KeyBuffer& keys) {
  switch (event.type) {
    case SDL_QUIT:
      ended_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          // SDL may send SDL_QUIT as well when the last window closes; either one is enough.
          ended_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          needs_render_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      // Target textures survive this event but lose their content. DrawScene fills scaled_ afresh
      // on each drawing, so a redraw is enough.
      needs_render_ = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone; the frame is still here.
      DestroyTextures();
      CreateTextures();
      needs_render_ = true;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      if (IsFullScreenToggle(k.sym, k.mod)) {
        // A held key repeats, which would flip the window to and fro. Repeats are ignored here,
        // but the break still keeps them from the program.
        if (!event.key.repeat) ToggleFullScreen();
        break;
      }
      std::string text = KeyTextForKey(k.sym, k.mod);
      // An empty text means no key from this event. A key that types a character must give none
      // here, or it would arrive twice, once more as text input.
      if (!text.empty()) keys.Push(std::move(text));
      break;
    }
    case SDL_TEXTINPUT:
      // One event may carry several characters; each byte of the converted text becomes a key of
      // its own.
      for (char c : Cp437FromUtf8(event.text.text)) keys.Push(std::string(1, c));
      break;
    default:
      break;
  }
}

void SdlFrontEnd::ToggleFullScreen() {
  // The state before the switch. The windowed size must be noted now, as afterwards the window has
  // the desktop's size.
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  if (!full) windowed_size_ = window_size();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Without a window manager the window keeps the desktop's size; give its own back.
  if (full && window_size() != windowed_size_)
    SDL_SetWindowSize(window_, windowed_size_.w, windowed_size_.h);
  needs_render_ = true;
}

void SdlFrontEnd::DrawScene() {
  const Size out = output_size();
  const Rect r = PictureRect(out);
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_Texture* source = picture_;
  if (render_targets_ && r.w > 0 && r.h > 0) {
    int fx = PrescaleFactor(r.w, kFrameWidth), fy = PrescaleFactor(r.h, kFrameHeight);
    // Keeps scaled_ within the renderer's largest texture: a limit of 2048 allows 2048 / 640 = 3
    // times the width. The factor stays at least 1, so the texture is not empty.
    if (max_texture_w_ > 0) fx = std::max(1, std::min(fx, max_texture_w_ / kFrameWidth));
    if (max_texture_h_ > 0) fy = std::max(1, std::min(fy, max_texture_h_ / kFrameHeight));
    // The texture is made again when a factor changes, not on each drawing. If it cannot be made,
    // picture_ remains the source and the next drawing tries again.
    if (!scaled_ || fx != scale_x_ || fy != scale_y_) {
      if (scaled_) SDL_DestroyTexture(scaled_);
      scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kFrameWidth * fx, kFrameHeight * fy);
      scale_x_ = fx;
      scale_y_ = fy;
      if (scaled_) SDL_SetTextureBlendMode(scaled_, SDL_BLENDMODE_NONE);
    }
    if (scaled_ && SDL_SetRenderTarget(renderer_, scaled_) == 0) {
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);  // nearest: whole pixels
      // With factors 2 and 3 scaled_ is 1280x1050; a picture rectangle of 1280x1050 is then a
      // plain copy, while 1280x960 needs the linear step in height.
      const bool exact = r.w == kFrameWidth * fx && r.h == kFrameHeight * fy;
      SDL_SetTextureScaleMode(scaled_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      source = scaled_;
    }
  }
  // The window must be the target again before the clear, which blackens the borders that the
  // picture rectangle leaves free.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, source, nullptr, &dst);
}

void SdlFrontEnd::Render() {
  // Cleared even if nothing is drawn below, because the events for a shown or restored window set
  // it again.
  needs_render_ = false;
  // A minimised window is drawn again when it comes back.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
  DrawScene();
  SDL_RenderPresent(renderer_);
  ++frames_drawn_;
}

Size SdlFrontEnd::window_size() const {
  Size s;
  SDL_GetWindowSize(window_, &s.w, &s.h);
  return s;
}

// In pixels, while window_size is in window units; on a high-density screen the two can differ.
// The window's size stands in if the renderer cannot tell.
Size SdlFrontEnd::output_size() const {
  Size s;
  if (SDL_GetRendererOutputSize(renderer_, &s.w, &s.h) != 0) SDL_GetWindowSize(window_, &s.w, &s.h);
  return s;
}

void SdlFrontEnd::set_window_size(Size size) {
  SDL_SetWindowSize(window_, size.w, size.h);
  needs_render_ = true;
}

// Draws picture_ at its own size into a temporary texture and reads that back, so the result does
// not depend on the window's size. A cursor that is on is in it. The alpha byte is masked off,
// leaving 0xRRGGBB, and a failure gives an empty vector.
std::vector<uint32_t> SdlFrontEnd::ReadPicture() {
  if (!render_targets_) return {};
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, kFrameWidth, kFrameHeight);
  if (!target) return {};
  std::vector<uint32_t> pixels(kFrameWidth * kFrameHeight);
  bool ok = SDL_SetRenderTarget(renderer_, target) == 0 &&
            SDL_RenderCopy(renderer_, picture_, nullptr, nullptr) == 0 &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 kFramePitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(target);
  if (!ok) return {};
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

std::vector<uint32_t> SdlFrontEnd::ReadWindow() {
  const Size out = output_size();
  std::vector<uint32_t> pixels(static_cast<size_t>(out.w) * out.h);
  // The scene is drawn anew and read before it is presented, since the content of the back buffer
  // is not defined after a present. This drawing does not count in frames_drawn_.
  DrawScene();
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       out.w * static_cast<int>(sizeof(uint32_t))) == 0;
  SDL_RenderPresent(renderer_);
  if (!ok) return {};
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// Throws std::bad_cast when given a front-end of another kind.
SdlFrontEnd& Of(FrontEnd& front_end) { return dynamic_cast<SdlFrontEnd&>(front_end); }

}  // namespace

Size WindowSize(FrontEnd& front_end) { return Of(front_end).window_size(); }
Size OutputSize(FrontEnd& front_end) { return Of(front_end).output_size(); }
void SetWindowSize(FrontEnd& front_end, Size size) { Of(front_end).set_window_size(size); }
std::vector<uint32_t> ReadPicture(FrontEnd& front_end) { return Of(front_end).ReadPicture(); }
std::vector<uint32_t> ReadWindow(FrontEnd& front_end) { return Of(front_end).ReadWindow(); }
uint64_t FramesDrawn(FrontEnd& front_end) { return Of(front_end).frames_drawn(); }

}  // namespace sdl

std::unique_ptr<FrontEnd> MakeSdlFrontEnd(std::string* error) {
  auto front_end = std::make_unique<sdl::SdlFrontEnd>();
  std::string why;
  // On failure the half-opened front-end is destroyed on return, which releases what Open had
  // made. The caller gets null, and the reason if it passed a place for it; on success *error is
  // left alone.
  if (!front_end->Open(&why)) {
    if (error) *error = why.empty() ? "the window cannot be opened" : why;
    return nullptr;
  }
  return front_end;
}

}  // namespace lokr
