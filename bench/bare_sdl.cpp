// The yardstick for the window: the least an SDL2 program can do to show what Tessoly shows. It
// opens the same 960x600 window on SDL's software renderer, converts a 320x200 screen of one byte
// a pixel through a 256-colour palette into a streaming texture, and sleeps in SDL_WaitEvent,
// presenting after each mouse motion and whenever the window needs drawing. Ends on SDL_QUIT
// (the window closed, SIGINT, SIGTERM).
#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kWidth = 320, kHeight = 200, kScale = 3;

struct Frame {
  std::array<std::uint8_t, kWidth * kHeight> screen{};
  std::array<std::uint32_t, 256> palette{};  // ARGB, from 6-bit components
};

Frame makeFrame() {
  Frame frame;
  for (int i = 0; i < 256; ++i) {
    const auto widen = [](int v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); };
    const int r = i & 63, g = (i * 3) & 63, b = (i * 7) & 63;
    frame.palette[i] = 0xFF000000u | widen(r) << 16 | widen(g) << 8 | widen(b);
  }
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) frame.screen[y * kWidth + x] = static_cast<std::uint8_t>(x ^ y);
  return frame;
}

bool present(SDL_Renderer* renderer, SDL_Texture* texture, const Frame& frame) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < kWidth; ++x) row[x] = frame.palette[frame.screen[y * kWidth + x]];
  }
  SDL_UnlockTexture(texture);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  return true;
}

}  // namespace

int main(int, char**) {
  // As Tessoly does: without the first hint SDL puts a GL texture behind the window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare SDL2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth * kScale, kHeight * kScale, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);

  Frame frame = makeFrame();
  present(renderer, texture, frame);
  SDL_Event event;
  bool running = true;
  while (running && SDL_WaitEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        running = false;
        break;
      case SDL_MOUSEMOTION:
        // Something changes where the pointer is, as a cursor drawn into the screen would.
        if (event.motion.x >= 0 && event.motion.x < kWidth && event.motion.y >= 0 && event.motion.y < kHeight)
          ++frame.screen[event.motion.y * kWidth + event.motion.x];
        present(renderer, texture, frame);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) present(renderer, texture, frame);
        break;
      default:
        break;
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
