// The window host under SDL's dummy video driver, fed with synthetic events: keys and text,
// the mouse through the window's scaling and letterbox, button changes, quitting, presenting.
#include "host/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/keys.h"
#include "platform/pc.h"
#include "platform/program_end.h"

namespace tessoly::sdl {
namespace {

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlOptions options;
    options.limitToRefreshRate = false;
    host = std::make_unique<SdlHost>(options);
    pc = std::make_unique<Pc>(*host, ".");
    pc->setGraphicsMode();
  }

  Uint32 windowId() const { return SDL_GetWindowID(host->window()); }

  void key(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym = {scancode, sym, mod, 0};
    SDL_PushEvent(&e);
  }
  // A key pressed and let go, with the text SDL may send for it.
  void press(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, const char* text = nullptr) {
    key(sym, scancode, mod);
    if (text) this->text(text);
    key(sym, scancode, mod, false);
  }
  void text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId();
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  void motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  void button(Uint8 which, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId();
    e.button.button = which;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void windowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = what;
    SDL_PushEvent(&e);
  }

  // Pumps until SDL holds no event: each move ends a pump of its own.
  void pumpAll() {
    do host->pump(*pc);
    while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0);
  }

  std::vector<std::string> keys() {
    host->pump(*pc);
    std::vector<std::string> out;
    for (std::string k = pc->keyboard.take(); !k.empty(); k = pc->keyboard.take()) out.push_back(k);
    return out;
  }
  // The screen pixel the pointer lands on after a move to window pixel (x, y).
  std::pair<int, int> pointerAfterMotion(int x, int y) {
    motion(x, y);
    pumpAll();
    return {pc->mouse.x(), pc->mouse.y()};
  }

  std::unique_ptr<SdlHost> host;
  std::unique_ptr<Pc> pc;
};

TEST_F(SdlHostTest, KeyEventsBecomeOneKeyStringEach) {
  press(SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE);
  EXPECT_EQ(keys(), std::vector<std::string>{tessoly::keys::F1});

  key(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
  press(SDLK_m, SDL_SCANCODE_M, KMOD_LALT, "m");
  press(SDLK_F2, SDL_SCANCODE_F2, KMOD_LALT);
  key(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE, false);
  EXPECT_EQ(keys(), (std::vector<std::string>{tessoly::keys::AltM, tessoly::keys::functionKey(2, tessoly::keys::Modifier::Alt)}));

  press(SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, "a");
  press(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, "a");
  press(SDLK_e, SDL_SCANCODE_E, KMOD_NONE, "\xC3\xA9");  // é
  press(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NUM, "+");
  press(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM);
  EXPECT_EQ(keys(), (std::vector<std::string>{"\x01", "a", "+", "\r"}));
}

TEST_F(SdlHostTest, FullscreenKeysSwitchTheWindowAndReachNoOne) {
  ASSERT_FALSE(host->isFullscreen());
  press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_TRUE(keys().empty());
  EXPECT_TRUE(host->isFullscreen());
  press(SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
  EXPECT_TRUE(keys().empty());
  EXPECT_FALSE(host->isFullscreen());
}

TEST_F(SdlHostTest, MouseMapsWindowPixelsToScreenPixels) {
  // 960x600 at scale 3: each screen pixel is 3x3 window pixels.
  EXPECT_EQ(pointerAfterMotion(301, 152), std::make_pair(100, 50));
  EXPECT_EQ(pointerAfterMotion(0, 0), std::make_pair(0, 0));
  EXPECT_EQ(pointerAfterMotion(959, 599), std::make_pair(319, 199));
  EXPECT_EQ(pointerAfterMotion(2000, -5), std::make_pair(319, 0));
}

TEST_F(SdlHostTest, MouseMapsThroughTheLetterbox) {
  struct Case {
    int windowWidth, windowHeight, x, y, screenX, screenY;
  };
  const Case cases[] = {
      // 1000x600: scale 3, bars of 20 pixels left and right.
      {1000, 600, 20, 0, 0, 0},
      {1000, 600, 979, 599, 319, 199},
      {1000, 600, 10, 300, 0, 100},
      {1000, 600, 995, 300, 319, 100},
      // 700x600: scale 2, 640x400 in the middle (bars of 30 left and right, 100 above and below).
      {700, 600, 30, 100, 0, 0},
      {700, 600, 669, 499, 319, 199},
      {700, 600, 350, 50, 160, 0},
      {700, 600, 350, 550, 160, 199},
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(host->window(), c.windowWidth, c.windowHeight);
    host->pump(*pc);
    EXPECT_EQ(pointerAfterMotion(c.x, c.y), std::make_pair(c.screenX, c.screenY))
        << c.windowWidth << "x" << c.windowHeight << " at " << c.x << "," << c.y;
  }
}

TEST_F(SdlHostTest, MouseMapsOverTheTextScreen) {
  pc->setTextMode();
  host->present(*pc);  // the 640x400 text screen fills the 960x600 window
  EXPECT_EQ(pointerAfterMotion(480, 300), std::make_pair(160, 100));
  EXPECT_EQ(pointerAfterMotion(959, 599), std::make_pair(319, 199));
}

// A stroke sees every position the system reported: each move to another screen pixel, like each
// button change, ends a pump, and the rest waits for the next one.
TEST_F(SdlHostTest, EveryButtonChangeAndEveryMoveMeetsItsOwnPump) {
  pumpAll();  // the window's own events
  motion(30, 30);
  button(SDL_BUTTON_LEFT, true, 30, 30);
  motion(60, 60);
  motion(61, 61);  // the same screen pixel: no move of its own
  motion(90, 30);
  button(SDL_BUTTON_LEFT, false, 90, 30);
  button(SDL_BUTTON_RIGHT, true, 99, 30);  // the button events' own place counts
  button(SDL_BUTTON_MIDDLE, true, 99, 30);
  button(SDL_BUTTON_X1, true, 99, 30);  // not a button of the PC mouse
  button(SDL_BUTTON_RIGHT, false, 99, 30);
  button(SDL_BUTTON_MIDDLE, false, 99, 30);

  struct Seen {
    int x, y, buttons;
    bool operator==(const Seen&) const = default;
  };
  const std::vector<Seen> expected{{10, 10, 0}, {10, 10, 1}, {20, 20, 1}, {30, 10, 1}, {30, 10, 0},
                                   {33, 10, 2}, {33, 10, 6}, {33, 10, 4}, {33, 10, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    host->pump(*pc);
    const Seen seen{pc->mouse.x(), pc->mouse.y(), pc->mouse.buttons()};
    EXPECT_EQ(seen, expected[i]) << "pump " << i << ": " << seen.x << "," << seen.y << " buttons " << seen.buttons;
  }
}

TEST_F(SdlHostTest, QuitEventBecomesAQuitRequest) {
  press(SDLK_q, SDL_SCANCODE_Q, KMOD_NONE, "q");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_THROW(host->pump(*pc), QuitRequested);
  EXPECT_EQ(pc->keyboard.take(), "q");  // what came before the quit was still delivered
}

TEST_F(SdlHostTest, PresentsOnlyWhatChangedOrWasExposed) {
  host->present(*pc);
  const std::size_t first = host->presents();
  host->present(*pc);
  EXPECT_EQ(host->presents(), first);

  pc->screen.set(5, 5, 9);
  host->present(*pc);
  EXPECT_EQ(host->presents(), first + 1);

  pc->dac.setEntry(200, {1, 2, 3});
  host->present(*pc);
  EXPECT_EQ(host->presents(), first + 2);

  windowEvent(SDL_WINDOWEVENT_EXPOSED);
  host->pump(*pc);
  host->present(*pc);
  EXPECT_EQ(host->presents(), first + 3);

  pc->setTextMode();
  host->present(*pc);
  EXPECT_EQ(host->presents(), first + 4);
  host->present(*pc);
  EXPECT_EQ(host->presents(), first + 4);
}

TEST(SdlHostRefreshLimit, AFrameHeldBackIsShownByTheNextWaitOrTheNextRefresh) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::uint64_t now = 1000;
  SdlOptions options;  // limited to the display's refresh rate, on a clock that moves only when told
  options.clock = [&now] { return now; };
  SdlHost host(options);
  Pc pc(host, ".");
  pc.setGraphicsMode();
  host.pump(pc);  // the window's own events, which would end a wait at once
  host.present(pc);
  const std::size_t first = host.presents();

  pc.screen.set(1, 1, 1);
  host.present(pc);
  EXPECT_EQ(host.presents(), first) << "held back within the refresh interval";
  host.wait(pc, WaitReason::Idle);  // must show it rather than block with a stale window
  EXPECT_EQ(host.presents(), first + 1);
  host.present(pc);
  EXPECT_EQ(host.presents(), first + 1) << "nothing changed";

  pc.screen.set(2, 2, 2);
  now += 1000;  // a refresh has come
  host.present(pc);
  EXPECT_EQ(host.presents(), first + 2);
}

TEST_F(SdlHostTest, TheWindowShowsTheScreenThroughThePalette) {
  pc->dac.setEntry(1, {63, 32, 0});
  pc->screen.set(0, 0, 1);
  pc->screen.set(319, 199, 1);
  host->present(*pc);

  int width = 0, height = 0;
  ASSERT_EQ(SDL_GetRendererOutputSize(host->renderer(), &width, &height), 0);
  ASSERT_EQ(width, 960);
  ASSERT_EQ(height, 600);
  std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
  ASSERT_EQ(SDL_RenderReadPixels(host->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0);
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; };
  EXPECT_EQ(at(0, 0), 0xFF8200u);  // 6-bit 32 is 8-bit 130
  EXPECT_EQ(at(2, 2), 0xFF8200u);
  EXPECT_EQ(at(3, 0), 0x000000u);
  EXPECT_EQ(at(959, 599), 0xFF8200u);
  EXPECT_EQ(at(956, 599), 0x000000u);
}

}  // namespace
}  // namespace tessoly::sdl
