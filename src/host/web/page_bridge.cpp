#include "host/web/page_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "files/errors.h"
#include "host/web/browser_keys.h"
#include "store/store.h"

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
EM_JS(int, tessoly_page_leaving, (), { return Module.tessolyPage.leaving() ? 1 : 0; });
EM_JS(void, tessoly_show_message, (const char* text), { Module.tessolyPage.showMessage(UTF8ToString(text)); });
EM_ASYNC_JS(void, tessoly_sleep_until_start_again, (), { await Module.tessolyPage.startAgain(); });
// The page's keydown handler asks tessoly_page_key (below) what a key means, as a number of
// page_key (web/bridge.js reads it). It may ask while the program sleeps for input.
EM_JS(void, tessoly_offer_key_meanings, (), {
  Module.tessolyPage.keyNumber = (event) => {
    const altGraph = typeof event.getModifierState === "function" && event.getModifierState("AltGraph");
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (altGraph ? 8 : 0);
    const top = stackSave();
    const meaning = _tessoly_page_key(allocateUTF8OnStack(event.key || ""), allocateUTF8OnStack(event.code || ""), modifiers);
    stackRestore(top);
    return meaning;
  };
});
// The file bar asks Module.tessolyPage.loadedSet() which set is loaded: null, or {name, content()},
// content() being the set's bytes as they would be under its name, or null when no set is out. The
// store hands them over a piece at a time (tessoly_hand_out_loaded_set), so that a set of megabytes
// is never whole in the program's memory.
EM_JS(void, tessoly_take_set_piece, (const unsigned char* piece, int size), {
  Module.tessolyPage.setPieces.push(HEAPU8.slice(piece, piece + size));
});
EM_JS(void, tessoly_offer_loaded_set, (), {
  Module.tessolyPage.loadedSet = () => {
    const name = UTF8ToString(_tessoly_loaded_set_name());
    if (name === "") return null;
    const content = () => {
      const pieces = [];
      Module.tessolyPage.setPieces = pieces;
      const found = _tessoly_hand_out_loaded_set();
      Module.tessolyPage.setPieces = null;
      if (!found) return null;
      const bytes = new Uint8Array(pieces.reduce((length, piece) => length + piece.length, 0));
      let at = 0;
      for (const piece of pieces) {
        bytes.set(piece, at);
        at += piece.length;
      }
      return bytes;
    };
    return { name, content };
  };
});
// clang-format on

// A key's meaning for the page: the browser's, full screen, a byte, or an extended key.
extern "C" EMSCRIPTEN_KEEPALIVE int tessoly_page_key(const char* key, const char* code, int modifiers) {
  using tessoly::web::PageKey;
  namespace page_key = tessoly::web::page_key;
  const tessoly::web::BrowserKeyPress press{key, code, (modifiers & 1) != 0, (modifiers & 2) != 0,
                                            (modifiers & 4) != 0, (modifiers & 8) != 0};
  const PageKey page = tessoly::web::pageKeyFor(press);
  if (page.action == PageKey::Action::LeaveToBrowser) return page_key::kLeftToBrowser;
  if (page.action == PageKey::Action::ToggleFullscreen) return page_key::kFullscreen;
  const auto first = static_cast<unsigned char>(page.keyString[0]);
  return page.keyString.size() == 1 ? first : page_key::kExtendedBase + static_cast<unsigned char>(page.keyString[1]);
}

namespace {

tessoly::Editor* editorForPage = nullptr;

}  // namespace

// The name of the loaded set as the user gave it, empty when none is loaded. The page may ask at
// any time, also while the program sleeps.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessoly_loaded_set_name() {
  static std::string name;
  name = editorForPage ? tessoly::Store(*editorForPage).loadedSetName().value_or(std::string()) : std::string();
  return name.c_str();
}

// Hands the loaded set's bytes, as the hand-back would leave them, to the page's
// tessoly_take_set_piece. Returns 0, handing nothing, when no set is out or the work file cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE int tessoly_hand_out_loaded_set() {
  if (!editorForPage) return 0;
  try {
    return tessoly::Store(*editorForPage)
                   .streamLoadedSetAsHandedBack([](const std::uint8_t* piece, std::size_t size) {
                     tessoly_take_set_piece(piece, static_cast<int>(size));
                   })
               ? 1
               : 0;
  } catch (const tessoly::DosError&) {
    return 0;
  }
}

namespace tessoly::web {

PageInput takeInput() {
  std::array<int, 3> values{};
  PageInput input;
  input.kind = static_cast<PageInputKind>(tessoly_take_input(values.data()));
  switch (input.kind) {
    case PageInputKind::Key:
      input.key.push_back(static_cast<char>(values[0]));
      if (values[1] >= 0) input.key.push_back(static_cast<char>(values[1]));
      break;
    case PageInputKind::Move:
      input.x = values[0];
      input.y = values[1];
      break;
    case PageInputKind::Buttons:
      input.buttons = values[0];
      break;
    case PageInputKind::Pointer:
      input.finger = values[0] != 0;
      break;
    case PageInputKind::None:
    case PageInputKind::Quit:
      break;
    default:
      input.kind = PageInputKind::None;
      break;
  }
  return input;
}

bool inputPending() { return tessoly_input_pending() != 0; }

void sleepUntilInput() { tessoly_sleep_until_input(); }

void showFrame(const std::uint32_t* pixels, int width, int height) { tessoly_show_frame(pixels, width, height); }

void answerForLoadedSet(Editor* editor) {
  static bool offered = false;
  if (!offered) tessoly_offer_loaded_set();
  offered = true;
  editorForPage = editor;
}

bool pageLeaving() { return tessoly_page_leaving() != 0; }

void showMessage(const std::string& text) { tessoly_show_message(text.c_str()); }

void sleepUntilStartAgain() { tessoly_sleep_until_start_again(); }

void offerKeyMeanings() { tessoly_offer_key_meanings(); }

}  // namespace tessoly::web
