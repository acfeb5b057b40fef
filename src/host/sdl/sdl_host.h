#pragma once
// The window that users see: an SDL2 window titled "Tessoly" showing the PC's screen scaled by a
// whole factor, letterboxed when resized, and its keyboard and mouse turned into the PC's input.
// The editor has no timers, so wait() blocks in SDL until input comes: an idle window costs nothing.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "host/common/frame_pixels.h"
#include "host/sdl/ending_signals.h"
#include "host/sdl/key_strings.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace tessoly::sdl {

enum class RendererKind {
  Software,     // SDL's software renderer straight onto the window: cheapest where there is no GPU
  Accelerated,  // SDL's choice of GPU renderer
};

struct SdlOptions {
  int scale = 3;  // 1 to 8: the window opens at 320*scale x 200*scale
  bool fullscreen = false;
  RendererKind renderer = RendererKind::Software;
  // Shows at most one frame per display refresh. Tests turn it off so that every present shows.
  bool limitToRefreshRate = true;
  // Milliseconds, for the refresh limit: SDL's ticks, or a clock a test moves itself.
  std::function<std::uint64_t()> clock = [] { return SDL_GetTicks64(); };
};

// SDL could not open the window or its renderer.
class SdlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// SDL's video subsystem for as long as the object lives, and the signals that end the program
// turned into its quit events.
class SdlVideo {
 public:
  SdlVideo();  // throws SdlError
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

 private:
  std::optional<EndingSignals> endingSignals_;
};

class SdlHost final : public Host {
 public:
  explicit SdlHost(const SdlOptions& options = {});  // throws SdlError
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Moves every pending event into the PC, but stops right after a button change or a move of the
  // pointer, so that the main loop's next mouse reading sees every press, release and position;
  // the rest stays queued.
  // Throws QuitRequested for SDL_QUIT (the window closed, or a signal that ends programs came).
  void pump(Pc& pc) override;
  // Blocks until an event is pending. When present() held a frame back for the refresh limit,
  // it returns instead once that frame is shown (or earlier, when an event comes).
  void wait(Pc& pc, WaitReason reason) override;
  bool waitFor(Pc& pc, WaitReason reason, std::chrono::milliseconds timeout) override;
  // Shows the frame when it differs from the one shown, or when the window needs redrawing.
  void present(const Pc& pc) override;

  // Closes the window and shuts SDL down; the host does nothing afterwards.
  void close();

  // For tests.
  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  std::size_t presents() const { return presents_; }
  bool isFullscreen() const;

 private:
  bool handle(const SDL_Event& event, Pc& pc);  // true: stop pumping
  bool pointerAt(int x, int y, Pc& pc);         // true: the pointer moved
  void toggleFullscreen();
  void show(const Pc& pc);
  void useMode(DisplayMode mode);

  SdlOptions options_;
  // Declared in the order of creation, so that they are destroyed in reverse.
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  DisplayMode textureMode_ = DisplayMode::Graphics;  // also what the mouse coordinates refer to

  KeyTranslator keys_;
  int buttons_ = 0;

  // The frame last shown, to skip presents that would show the same picture.
  std::unique_ptr<ShownFrame> shown_ = std::make_unique<ShownFrame>();
  bool redrawNeeded_ = true;  // the window was exposed or resized
  bool framePending_ = false;
  Uint64 nextPresentAt_ = 0;  // SDL ticks, ms
  Uint32 frameInterval_ = 16;
  std::size_t presents_ = 0;
};

}  // namespace tessoly::sdl
