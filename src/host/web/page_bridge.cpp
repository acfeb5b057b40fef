#include "host/web/page_bridge.h"

#include <emscripten.h>

#include <array>

#include "host/web/browser_keys.h"

// The JavaScript side lives in web/page.js as Module.tessolyPage.
// clang-format off
EM_JS(int, tessoly_take_input, (int* out), {
  const input = Module.tessolyPage.takeInput();
  if (!input) return 0;
  HEAP32[out >> 2] = input.a;
  HEAP32[(out >> 2) + 1] = input.b;
  HEAP32[(out >> 2) + 2] = input.c;
  return input.kind;
});
EM_JS(int, tessoly_input_pending, (), { return Module.tessolyPage.inputPending() ? 1 : 0; });
EM_ASYNC_JS(void, tessoly_sleep_until_input, (), { await Module.tessolyPage.nextInput(); });
EM_JS(void, tessoly_show_frame, (const void* pixels, int width, int height), {
  Module.tessolyPage.showFrame(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, tessoly_remember_loaded_set, (const char* name, int tileCount), {
  Module.tessolyPage.rememberLoadedSet(UTF8ToString(name), tileCount);
});
EM_JS(int, tessoly_loaded_set_at_last_save, (char* name, int capacity, int* tileCount), {
  const set = Module.tessolyPage.loadedSetAtLastSave();
  if (!set) return 0;
  stringToUTF8(set.name, name, capacity);
  HEAP32[tileCount >> 2] = set.tileCount;
  return 1;
});
EM_JS(void, tessoly_show_message, (const char* text), { Module.tessolyPage.showMessage(UTF8ToString(text)); });
EM_ASYNC_JS(void, tessoly_sleep_until_start_again, (), { await Module.tessolyPage.startAgain(); });
// The page's keydown handler asks tessoly_page_key (below) what a key means: null (the browser's),
// {fullscreen: true}, or {keyString: [bytes]}. It may ask while the program sleeps for input.
EM_JS(void, tessoly_offer_key_meanings, (), {
  Module.tessolyPage.keyMeaning = (event) => {
    const altGraph = typeof event.getModifierState === "function" && event.getModifierState("AltGraph");
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (altGraph ? 8 : 0);
    const top = stackSave();
    const meaning = _tessoly_page_key(allocateUTF8OnStack(event.key || ""), allocateUTF8OnStack(event.code || ""), modifiers);
    stackRestore(top);
    if (meaning === -1) return null;
    if (meaning === -2) return { fullscreen: true };
    return { keyString: meaning < 256 ? [meaning] : [0, meaning - 256] };
  };
});
// clang-format on

// A key's meaning for the page: -1 the browser's, -2 full screen, a byte, or 256 + the scan code
// of an extended key.
extern "C" EMSCRIPTEN_KEEPALIVE int tessoly_page_key(const char* key, const char* code, int modifiers) {
  using tessoly::web::PageKey;
  const tessoly::web::BrowserKeyPress press{key, code, (modifiers & 1) != 0, (modifiers & 2) != 0,
                                            (modifiers & 4) != 0, (modifiers & 8) != 0};
  const PageKey page = tessoly::web::pageKeyFor(press);
  if (page.action == PageKey::Action::LeaveToBrowser) return -1;
  if (page.action == PageKey::Action::ToggleFullscreen) return -2;
  const auto first = static_cast<unsigned char>(page.keyString[0]);
  return page.keyString.size() == 1 ? first : 256 + static_cast<unsigned char>(page.keyString[1]);
}

namespace tessoly::web {

PageInput takeInput() {
  std::array<int, 3> values{};
  PageInput input;
  switch (tessoly_take_input(values.data())) {
    case 1:
      input.kind = PageInput::Kind::Key;
      input.key.push_back(static_cast<char>(values[0]));
      if (values[1] >= 0) input.key.push_back(static_cast<char>(values[1]));
      break;
    case 2:
      input.kind = PageInput::Kind::Move;
      input.x = values[0];
      input.y = values[1];
      break;
    case 3:
      input.kind = PageInput::Kind::Buttons;
      input.buttons = values[0];
      break;
    case 4:
      input.kind = PageInput::Kind::Quit;
      break;
    default:
      break;
  }
  return input;
}

bool inputPending() { return tessoly_input_pending() != 0; }

void sleepUntilInput() { tessoly_sleep_until_input(); }

void showFrame(const std::uint32_t* pixels, int width, int height) { tessoly_show_frame(pixels, width, height); }

void rememberLoadedSet(const std::string& name, int tileCount) {
  tessoly_remember_loaded_set(name.c_str(), tileCount);
}

bool loadedSetAtLastSave(std::string& name, int& tileCount) {
  std::array<char, 1024> buffer{};
  int count = 0;
  if (!tessoly_loaded_set_at_last_save(buffer.data(), static_cast<int>(buffer.size()), &count)) return false;
  name = buffer.data();
  tileCount = count;
  return true;
}

void showMessage(const std::string& text) { tessoly_show_message(text.c_str()); }

void sleepUntilStartAgain() { tessoly_sleep_until_start_again(); }

void offerKeyMeanings() { tessoly_offer_key_meanings(); }

}  // namespace tessoly::web
