/*
 * Turns a browser keyboard event into the PC keyboard's KeyPress and decides what the page does
 * with it. keyPressOf takes the key's name from the table or its single printable character, its
 * layout-independent place from the code, and drops Ctrl and Alt under AltGraph. pageKeyFor leaves
 * the browser's own shortcuts alone, makes Alt+Enter a full-screen toggle, and otherwise passes a
 * key string on only when the editor reads it.
 */
#include "host/web/browser_keys.h"

#include <array>
#include <string_view>

#include "app/key_commands.h"

namespace tessoly::web {

namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// The browser's names of the keys that have a key string of their own.
constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", PcKey::Enter},       {"Backspace", PcKey::Backspace}, {"Tab", PcKey::Tab},
    {"Escape", PcKey::Escape},     {"F1", PcKey::F1},               {"F2", PcKey::F2},
    {"F3", PcKey::F3},             {"F4", PcKey::F4},               {"F5", PcKey::F5},
    {"F6", PcKey::F6},             {"F7", PcKey::F7},               {"F8", PcKey::F8},
    {"F9", PcKey::F9},             {"F10", PcKey::F10},             {"F11", PcKey::F11},
    {"F12", PcKey::F12},           {"Home", PcKey::Home},           {"ArrowUp", PcKey::Up},
    {"PageUp", PcKey::PageUp},     {"ArrowLeft", PcKey::Left},      {"ArrowRight", PcKey::Right},
    {"End", PcKey::End},           {"ArrowDown", PcKey::Down},      {"PageDown", PcKey::PageDown},
    {"Insert", PcKey::Insert},     {"Delete", PcKey::Delete},
}};

// The key's place from KeyboardEvent.code: "KeyA" to "KeyZ", "Digit0" to "Digit9", "Minus", "Equal".
char placeOf(std::string_view code) {
  // "KeyQ" gives 'q' whatever letter the layout puts on that key.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
  if (code == "Minus") return '-';
  if (code == "Equal") return '=';
  // Any other code, such as "Space", has no place: 0.
  return 0;
}

bool browserOwns(const BrowserKeyPress& browser, const KeyPress& press) {
  if (browser.key == "F5" || browser.key == "F11" || browser.key == "F12") return true;  // reload, full screen, tools
  // Both cases, since Shift turns the key into "R"; with Alt held it is no reload.
  if (press.ctrl && !press.alt && (browser.key == "r" || browser.key == "R")) return true;  // reload
  // The code, not the key, so the layout and Shift cannot hide these shortcuts.
  return press.ctrl && press.shift && (browser.code == "KeyI" || browser.code == "KeyJ");  // the tools
}

}  // namespace

KeyPress keyPressOf(const BrowserKeyPress& browser) {
  KeyPress press;
  // The names differ, so at most one entry matches; other keys keep KeyPress's default key.
  for (const NamedKey& named : kNamedKeys) {
    if (browser.key == named.name) press.key = named.key;
  }
  // A key the layout types one printable ASCII character with; anything else ("é", "Dead") is 0.
  if (press.key == PcKey::Character && browser.key.size() == 1 && browser.key[0] >= 32 && browser.key[0] <= 126) {
    press.character = browser.key[0];
  }
  press.place = placeOf(browser.code);
  press.shift = browser.shift;
  // AltGr typing "@" thus arrives as a character, not as a Ctrl or Alt shortcut.
  press.ctrl = browser.ctrl && !browser.altGraph;
  press.alt = browser.alt && !browser.altGraph;
  return press;
}

PageKey pageKeyFor(const BrowserKeyPress& browser) {
  const KeyPress press = keyPressOf(browser);
  PageKey page;
  // Checked first, so these keys neither toggle full screen nor reach the editor.
  if (browserOwns(browser, press)) return page;
  if (press.key == PcKey::Enter && press.alt) {
    page.action = PageKey::Action::ToggleFullscreen;
    return page;
  }
  const std::optional<std::string> keyString = pcKeyString(press);
  // A key the editor does not read leaves the PageKey as constructed, for the browser to handle.
  if (keyString && editorReadsKey(*keyString)) {
    page.action = PageKey::Action::SendToEditor;
    page.keyString = *keyString;
  }
  return page;
}

}  // namespace tessoly::web
