#pragma once
// The web page's keys: a browser key press in the PC keyboard's terms (host/common/pc_keys.h), and
// what the page does with it. The page takes only what the editor reads; every other key keeps its
// meaning in the browser (Tab moves the focus, Ctrl+F finds, Alt+Left goes back).
#include <string>

#include "host/common/pc_keys.h"

namespace tessoly::web {

// A keydown as the page sees it.
struct BrowserKeyPress {
  std::string key;   // KeyboardEvent.key: what the layout types ("a", "é") or the key's name ("ArrowUp")
  std::string code;  // KeyboardEvent.code: the key's place ("KeyA", "Digit1")
  bool shift = false, ctrl = false, alt = false;
  bool altGraph = false;  // AltGr, which some systems report as Ctrl and Alt together
};

KeyPress keyPressOf(const BrowserKeyPress& press);

struct PageKey {
  enum class Action { LeaveToBrowser, ToggleFullscreen, SendToEditor } action = Action::LeaveToBrowser;
  std::string keyString;  // for SendToEditor
};

// Reload, full screen and the developer tools stay the browser's; Alt+Enter switches full screen;
// a key string the editor reads goes to the editor.
PageKey pageKeyFor(const BrowserKeyPress& press);

}  // namespace tessoly::web
