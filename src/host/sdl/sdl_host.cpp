#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/common/frame_pixels.h"
#include "host/sdl/x_errors.h"
#include "platform/program_end.h"

namespace tessoly::sdl {

namespace {

[[noreturn]] void fail(const char* what) { throw SdlError(std::string(what) + ": " + SDL_GetError()); }

int buttonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

}  // namespace

namespace {

bool displayNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

bool invisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Whether the video driver that SDL picked is one the user asked for or one that shows a window.
bool usableDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !invisibleDriver(driver) || (requested && std::strstr(requested, driver));
}

// An X server that other programs reach now and then refuses SDL's first connection; with a
// display named, a few more tries open the window.
constexpr int kVideoTries = 20;
constexpr Uint32 kRetryPause = 250;  // milliseconds: five seconds in all

}  // namespace

SdlVideo::SdlVideo() {
  handleXErrors();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // EndingSignals handles them
  const int tries = displayNamed() ? kVideoTries : 1;
  for (int attempt = 1;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      if (usableDriver()) break;
      SDL_Quit();
      // Without a display SDL falls back to drivers that show nothing; a user would see no window
      // and no error. They are only for those who ask for them (the tests ask for "dummy").
      if (attempt >= tries)
        throw SdlError("cannot open the window: no display found (is DISPLAY or WAYLAND_DISPLAY set?)");
    } else if (attempt >= tries) {
      fail("cannot open the window");
    }
    SDL_Delay(kRetryPause);
  }
  endingSignals_.emplace();
}

SdlVideo::~SdlVideo() {
  endingSignals_.reset();  // it pushes events: it stops before SDL does
  SDL_Quit();
}

SdlHost::SdlHost(const SdlOptions& options) : options_(options) {
  options_.scale = std::clamp(options_.scale, 1, 8);
  if (options_.renderer == RendererKind::Software) {
    // Without the first hint SDL 2.26 puts a GL texture behind the window surface even for the
    // software renderer; on a machine without a GPU that GL is Mesa's, with 8x the memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  } else {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // an editor is no reason to keep the screen on

  video_ = std::make_unique<SdlVideo>();
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const auto openWindow = [this](Uint32 windowFlags) {
    window_.reset(SDL_CreateWindow("Tessoly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth * options_.scale, kScreenHeight * options_.scale, windowFlags));
  };
  // An accelerated renderer wants an OpenGL window from the start; otherwise SDL maps a window,
  // destroys it and opens a second one.
  if (options_.renderer == RendererKind::Accelerated) openWindow(flags | SDL_WINDOW_OPENGL);
  if (!window_) openWindow(flags);
  if (!window_) fail("cannot open the window");
  SDL_SetWindowMinimumSize(window_.get(), kScreenWidth, kScreenHeight);

  const Uint32 rendererFlags =
      options_.renderer == RendererKind::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rendererFlags));
  if (!renderer_ && options_.renderer == RendererKind::Accelerated)
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) fail("cannot create a renderer for the window");
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);  // the letterbox bars
  useMode(DisplayMode::Graphics);

  SDL_DisplayMode display;
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_.get())), &display) == 0 &&
      display.refresh_rate > 0)
    frameInterval_ = static_cast<Uint32>(1000 / display.refresh_rate);

  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own cursor
  SDL_StartTextInput();
}

SdlHost::~SdlHost() { close(); }

void SdlHost::close() {
  texture_.reset();
  renderer_.reset();
  window_.reset();
  video_.reset();
}

bool SdlHost::isFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlHost::pump(Pc& pc) {
  if (!window_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (handle(event, pc)) break;
  }
}

bool SdlHost::handle(const SDL_Event& event, Pc& pc) {
  switch (event.type) {
    case SDL_QUIT:
      throw QuitRequested{};

    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      const KeyTranslator::KeyDown down = keys_.keyDown(k.sym, k.scancode, k.mod);
      if (down.toggleFullscreen) {
        if (!event.key.repeat) toggleFullscreen();
      } else if (down.key) {
        pc.keyboard.push(*down.key);
      }
      return false;
    }
    case SDL_KEYUP:
      keys_.keyUp(event.key.keysym.mod);
      return false;
    case SDL_TEXTINPUT:
      for (std::string& key : keys_.text(event.text.text)) pc.keyboard.push(std::move(key));
      return false;

    // Every position the system reports meets a pass of the main loop of its own, so that a fast
    // stroke paints each cell the pointer was seen in, not only the last of a burst of moves.
    case SDL_MOUSEMOTION:
      return pointerAt(event.motion.x, event.motion.y, pc);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int bit = buttonBit(event.button.button);
      const int mask = event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
      if (mask == buttons_) return false;
      pointerAt(event.button.x, event.button.y, pc);
      buttons_ = mask;
      pc.mouse.hardwareButtons(mask);
      return true;
    }

    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redrawNeeded_ = true;
          return false;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A release that happens in another window never arrives: let go of held buttons.
          if (buttons_ == 0) return false;
          buttons_ = 0;
          pc.mouse.hardwareButtons(0);
          return true;
        default:
          return false;
      }

    case SDL_RENDER_DEVICE_RESET:
      texture_.reset();  // textures are lost with the device
      [[fallthrough]];
    case SDL_RENDER_TARGETS_RESET:
      redrawNeeded_ = true;
      return false;

    default:
      return false;
  }
}

bool SdlHost::pointerAt(int x, int y, Pc& pc) {
  // SDL's logical size already maps window coordinates to the frame's pixels; the letterbox bars
  // lie outside it, and the text screen has twice the graphics screen's pixels each way.
  if (textureMode_ == DisplayMode::Text) {
    x /= 2;
    y /= 2;
  }
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  const int oldX = pc.mouse.x(), oldY = pc.mouse.y();
  pc.mouse.hardwareMove(x, y);
  return pc.mouse.x() != oldX || pc.mouse.y() != oldY;
}

void SdlHost::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_.get(), isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawNeeded_ = true;
}

void SdlHost::wait(Pc& pc, WaitReason) {
  if (!window_) return;
  if (framePending_) {
    // A frame held back by the refresh limit: wait for input until its time comes, then show
    // it and return, so that the caller's next wait blocks for good.
    const Uint64 now = options_.clock();
    if (now < nextPresentAt_ && SDL_WaitEventTimeout(nullptr, static_cast<int>(nextPresentAt_ - now)) == 1)
      return;
    show(pc);
    return;
  }
  // No timeout: the editor has no timers, so nothing can change before the next event.
  SDL_WaitEvent(nullptr);
}

bool SdlHost::waitFor(Pc& pc, WaitReason, std::chrono::milliseconds timeout) {
  if (!window_) return false;
  const Uint64 now = options_.clock();
  const Uint64 until = now + static_cast<Uint64>(std::max<std::int64_t>(timeout.count(), 0));
  // A frame held back by the refresh limit is shown when its time comes; the caller then waits
  // again for what is left of its time.
  if (framePending_ && nextPresentAt_ <= until) {
    if (now < nextPresentAt_ && SDL_WaitEventTimeout(nullptr, static_cast<int>(nextPresentAt_ - now)) == 1) return true;
    show(pc);
    return true;
  }
  if (until <= now) return false;
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(until - now)) == 1;
}

void SdlHost::present(const Pc& pc) {
  if (!window_) return;
  if (!redrawNeeded_ && !shown_->differsFrom(pc)) {
    framePending_ = false;
    return;
  }
  if (options_.limitToRefreshRate && options_.clock() < nextPresentAt_) {
    framePending_ = true;  // wait() shows it when the refresh has come
    return;
  }
  show(pc);
}

void SdlHost::useMode(DisplayMode mode) {
  if (texture_ && textureMode_ == mode) return;
  const FrameSize size = frameSize(mode);
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.width,
                                   size.height));
  if (!texture_) fail("cannot create the screen texture");
  SDL_RenderSetLogicalSize(renderer_.get(), size.width, size.height);
  // Whole-number scaling keeps the graphics screen's pixels square and even; the closing text
  // screen fills the window instead of sitting small in its middle.
  SDL_RenderSetIntegerScale(renderer_.get(), mode == DisplayMode::Graphics ? SDL_TRUE : SDL_FALSE);
  textureMode_ = mode;
}

void SdlHost::show(const Pc& pc) {
  useMode(pc.displayMode);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) fail("cannot update the screen texture");
  renderFrame(pc, static_cast<std::uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(texture_.get());
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
  ++presents_;

  shown_->remember(pc);
  redrawNeeded_ = false;
  framePending_ = false;
  nextPresentAt_ = options_.clock() + frameInterval_;
}

}  // namespace tessoly::sdl
