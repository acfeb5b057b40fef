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
// content() being the set's bytes as they would be under its name, or null when the file under the
// name is the set as it is. The work file is read here, outside the program's memory, and the
// hand-back's changes (tessoly_hand_back_changes) are applied to the copy.
EM_JS(void, tessoly_offer_loaded_set, (), {
  Module.tessolyPage.loadedSet = () => {
    const name = UTF8ToString(_tessoly_loaded_set_name());
    if (name === "") return null;
    const content = () => {
      const top = stackSave();
      const at = stackAlloc(24);
      const tile = _tessoly_hand_back_changes(at);
      const [found, length, hasCount, count, tileAt, hasTile] = HEAP32.slice(at >> 2, (at >> 2) + 6);
      stackRestore(top);
      if (!found) return null;
      const work = FS.readFile(UTF8ToString(_tessoly_work_file_path()));
      const bytes = new Uint8Array(length);
      bytes.set(work.subarray(0, Math.min(work.length, length)));
      // The tile's 16-bit values lie in memory low byte first, as a record holds them.
      if (hasTile) bytes.set(HEAPU8.subarray(tile, tile + 512), tileAt);
      if (hasCount) {
        bytes[0] = count & 255;
        bytes[1] = (count >> 8) & 255;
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

// What the hand-back of the loaded set would change in the work file now, as six values at
// `values`: whether there is a set out to hand back, the length the file would have, whether the
// count is written and the count, the tile's byte offset and whether the tile is stored. Returns
// the tile's 256 values, which stay good until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const std::int16_t* tessoly_hand_back_changes(int* values) {
  static tessoly::TileBuffer tile{};
  std::fill(values, values + 6, 0);
  if (!editorForPage) return tile.data();
  std::optional<tessoly::HandBackChanges> changes;
  try {
    changes = tessoly::Store(*editorForPage).handBackChanges();
  } catch (const tessoly::DosError&) {
    return tile.data();
  }
  if (!changes) return tile.data();
  values[0] = 1;
  values[1] = static_cast<int>(changes->length);
  values[2] = changes->count ? 1 : 0;
  values[3] = changes->count.value_or(0);
  values[4] = static_cast<int>(changes->tileAt);
  values[5] = changes->tile ? 1 : 0;
  if (changes->tile) tile = *changes->tile;
  return tile.data();
}

// The work file's path in the page's file system.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessoly_work_file_path() {
  static std::string path;
  path = editorForPage ? tessoly::Store(*editorForPage).workFilePath().string() : std::string();
  return path.c_str();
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

void showMessage(const std::string& text) { tessoly_show_message(text.c_str()); }

void sleepUntilStartAgain() { tessoly_sleep_until_start_again(); }

void offerKeyMeanings() { tessoly_offer_key_meanings(); }

}  // namespace tessoly::web
