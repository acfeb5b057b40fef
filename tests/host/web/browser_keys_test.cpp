// The web page's keys: the browser's key names in the PC keyboard's terms (the key strings are
// tested with their table in tests/host/common), and which presses the page takes from the browser.
#include "host/web/browser_keys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/key_string_cases.h"

namespace tessoly::web {
namespace {

// A keydown as the page sees it; modifiers as words: "shift ctrl alt altgraph".
BrowserKeyPress press(const std::string& key, const std::string& code, const std::string& modifiers = "") {
  BrowserKeyPress p;
  p.key = key;
  p.code = code;
  // The words are split on whitespace, so an empty modifiers string gives no words and leaves
  // every flag as the default-built press has it; "ctrl alt altgraph" gives three words.
  std::istringstream words(modifiers);
  for (std::string word; words >> word;) {
    // Each word is compared with all four names and the result is or-ed in, so the order of the
    // words does not matter, a repeated word changes nothing and an unknown word sets no flag.
    p.shift |= word == "shift";
    p.ctrl |= word == "ctrl";
    p.alt |= word == "alt";
    p.altGraph |= word == "altgraph";
  }
  return p;
}

using testing::chr;
using testing::ext;

// Named keys arrive with an empty code, so each mapping here rests on the browser's key name
// alone.
TEST(BrowserKeys, NamedKeysAreMapped) {
  const std::pair<const char*, PcKey> keys[] = {
      {"Enter", PcKey::Enter},         {"Backspace", PcKey::Backspace}, {"Tab", PcKey::Tab},
      {"Escape", PcKey::Escape},       {"F1", PcKey::F1},               {"F10", PcKey::F10},
      {"F12", PcKey::F12},             {"Home", PcKey::Home},           {"ArrowUp", PcKey::Up},
      {"PageUp", PcKey::PageUp},       {"ArrowLeft", PcKey::Left},      {"ArrowRight", PcKey::Right},
      {"End", PcKey::End},             {"ArrowDown", PcKey::Down},      {"PageDown", PcKey::PageDown},
      {"Insert", PcKey::Insert},       {"Delete", PcKey::Delete},
  };
  for (const auto& [name, expected] : keys) EXPECT_EQ(keyPressOf(press(name, "")).key, expected) << name;
  // Every function key from F1 to F12 must map to consecutive values from PcKey::F1: for "F10", n
  // is 10 and the expected value is F1 + 9.
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(static_cast<int>(keyPressOf(press("F" + std::to_string(n), "")).key), static_cast<int>(PcKey::F1) + n - 1);
  }
}

// The character comes from the browser's key and the place from its code, so the two can differ.
// "z on a German layout" has key "z" and code "KeyY", and expects character 'z' with place 'y'.
TEST(BrowserKeys, CharactersPlacesAndModifiers) {
  struct Case {
    const char* name;
    BrowserKeyPress browser;
    // A zero character or place means the press has none to report: space and the keypad 7 have no
    // place, and a letter outside ASCII, a dead key, or a non-ASCII result under Alt or Ctrl has
    // no character but still keeps the place from its code.
    char character, place;
    // When AltGr is reported as Ctrl+Alt together with altgraph, ctrl and alt are both expected
    // false; Ctrl+Alt without altgraph keeps both flags.
    bool shift, ctrl, alt;
  };
  const Case cases[] = {
      {"a", press("a", "KeyA"), 'a', 'a', false, false, false},
      {"Shift+a", press("A", "KeyA", "shift"), 'A', 'a', true, false, false},
      {"z on a German layout", press("z", "KeyY"), 'z', 'y', false, false, false},
      {"space", press(" ", "Space"), ' ', 0, false, false, false},
      {"7 on the keypad with NumLock", press("7", "Numpad7"), '7', 0, false, false, false},
      {"Digit0", press("0", "Digit0"), '0', '0', false, false, false},
      {"Minus", press("-", "Minus"), '-', '-', false, false, false},
      {"Equal", press("=", "Equal"), '=', '=', false, false, false},
      {"a letter outside ASCII", press("\xC3\xA9", "Digit2"), 0, '2', false, false, false},
      {"a dead key", press("Dead", "BracketLeft"), 0, 0, false, false, false},
      {"Alt+M on a Mac (µ)", press("\xC2\xB5", "KeyM", "alt"), 0, 'm', false, false, true},
      {"Ctrl+C on a Russian layout", press("\xD1\x81", "KeyC", "ctrl"), 0, 'c', false, true, false},
      {"AltGr+q, reported as Ctrl+Alt", press("@", "KeyQ", "ctrl alt altgraph"), '@', 'q', false, false, false},
      {"Ctrl+Alt", press("x", "KeyX", "ctrl alt"), 'x', 'x', false, true, true},
  };
  // Every case, even a dead key or a key outside ASCII, is expected as PcKey::Character; the case
  // name is attached to each expectation so a failure names its row.
  for (const Case& c : cases) {
    const KeyPress p = keyPressOf(c.browser);
    EXPECT_EQ(p.key, PcKey::Character) << c.name;
    EXPECT_EQ(p.character, c.character) << c.name;
    EXPECT_EQ(p.place, c.place) << c.name;
    // The three flags are compared as one vector, so a failing case shows all of them together
    // rather than stopping at the first.
    EXPECT_EQ(std::vector<bool>({p.shift, p.ctrl, p.alt}), std::vector<bool>({c.shift, c.ctrl, c.alt})) << c.name;
  }
}

// The page takes only what the editor reads; everything else stays the browser's.
TEST(BrowserKeys, ThePageTakesWhatTheEditorReads) {
  struct Case {
    const char* name;
    BrowserKeyPress browser;
    // Besides sending to the editor and leaving to the browser, Alt+Enter, including keypad Enter,
    // expects ToggleFullscreen with an empty key string.
    PageKey::Action action;
    // This is the string the editor receives: chr(13) for Enter, chr(26) for Ctrl+Z, or a keys::
    // sequence. It stays empty for every press left to the browser.
    std::string keyString;
  };
  // These short names keep the table's rows on one line each.
  constexpr auto editor = PageKey::Action::SendToEditor;
  constexpr auto browser = PageKey::Action::LeaveToBrowser;
  const Case cases[] = {
      {"a letter", press("s", "KeyS"), editor, "s"},
      {"a digit", press("7", "Digit7"), editor, "7"},
      {"a shifted character", press("+", "Equal", "shift"), editor, "+"},
      {"AltGr+q", press("@", "KeyQ", "ctrl alt altgraph"), editor, "@"},
      {"Enter", press("Enter", "Enter"), editor, chr(13)},
      {"keypad Enter", press("Enter", "NumpadEnter"), editor, chr(13)},
      {"Backspace", press("Backspace", "Backspace"), editor, chr(8)},
      {"Esc", press("Escape", "Escape"), editor, chr(27)},
      {"F1", press("F1", "F1"), editor, keys::F1},
      {"F2", press("F2", "F2"), editor, keys::F2},
      {"Home", press("Home", "Home"), editor, keys::Home},
      {"Home on the keypad without NumLock", press("Home", "Numpad7"), editor, keys::Home},
      {"Page Up", press("PageUp", "PageUp"), editor, keys::PageUp},
      {"Left", press("ArrowLeft", "ArrowLeft"), editor, keys::Left},
      {"Right", press("ArrowRight", "ArrowRight"), editor, keys::Right},
      {"End", press("End", "End"), editor, keys::End},
      {"Page Down", press("PageDown", "PageDown"), editor, keys::PageDown},
      {"Alt+M", press("m", "KeyM", "alt"), editor, keys::AltM},
      {"Alt+Shift+M", press("M", "KeyM", "alt shift"), editor, keys::AltM},
      {"Alt+M on a Mac (µ)", press("\xC2\xB5", "KeyM", "alt"), editor, keys::AltM},
      {"Alt+M on a Russian layout", press("\xD1\x8C", "KeyM", "alt"), editor, keys::AltM},
      {"Alt+D", press("d", "KeyD", "alt"), editor, keys::AltD},
      {"Alt+L", press("l", "KeyL", "alt"), editor, keys::AltL},
      {"Ctrl+Z", press("z", "KeyZ", "ctrl"), editor, chr(26)},
      {"Ctrl+Shift+Z", press("Z", "KeyZ", "ctrl shift"), editor, chr(26)},
      {"Ctrl+Y", press("y", "KeyY", "ctrl"), editor, chr(25)},
      // Keys the editor does not read keep their meaning in the browser.
      {"Tab", press("Tab", "Tab"), browser, ""},
      {"Shift+Tab", press("Tab", "Tab", "shift"), browser, ""},
      {"Ctrl+F", press("f", "KeyF", "ctrl"), browser, ""},
      {"Ctrl+P", press("p", "KeyP", "ctrl"), browser, ""},
      {"Ctrl+L", press("l", "KeyL", "ctrl"), browser, ""},
      {"Ctrl+D", press("d", "KeyD", "ctrl"), browser, ""},
      {"Alt+Left", press("ArrowLeft", "ArrowLeft", "alt"), browser, ""},
      {"Up", press("ArrowUp", "ArrowUp"), browser, ""},
      {"F3", press("F3", "F3"), browser, ""},
      {"Ctrl+Enter", press("Enter", "Enter", "ctrl"), browser, ""},
      {"Ctrl+Backspace", press("Backspace", "Backspace", "ctrl"), browser, ""},
      {"Alt+1", press("1", "Digit1", "alt"), browser, ""},
      {"a letter outside ASCII", press("\xC3\xA9", "Digit2"), browser, ""},
      {"a dead key", press("Dead", "BracketLeft"), browser, ""},
      {"Shift alone", press("Shift", "ShiftLeft", "shift"), browser, ""},
      // Reload, full screen and the developer tools are the browser's even where the editor reads the key.
      {"F5", press("F5", "F5"), browser, ""},
      {"F11", press("F11", "F11"), browser, ""},
      {"F12", press("F12", "F12"), browser, ""},
      {"Ctrl+R", press("r", "KeyR", "ctrl"), browser, ""},
      {"Ctrl+Shift+R", press("R", "KeyR", "ctrl shift"), browser, ""},
      {"Ctrl+Shift+I", press("I", "KeyI", "ctrl shift"), browser, ""},
      {"Ctrl+Shift+J", press("J", "KeyJ", "ctrl shift"), browser, ""},
      {"Alt+Enter", press("Enter", "Enter", "alt"), PageKey::Action::ToggleFullscreen, ""},
      {"Alt+Enter on the keypad", press("Enter", "NumpadEnter", "alt"), PageKey::Action::ToggleFullscreen, ""},
  };
  for (const Case& c : cases) {
    // pageKeyFor decides the action and the key string from the whole press, so the same key, as
    // with F1 against F5 or Ctrl+Z against Ctrl+R, can go either way.
    const PageKey page = pageKeyFor(c.browser);
    EXPECT_EQ(page.action, c.action) << c.name;
    // The key string is compared even when the press goes to the browser, so a press left to the
    // browser must also carry no string.
    EXPECT_EQ(page.keyString, c.keyString) << c.name;
  }
}

}  // namespace
}  // namespace tessoly::web
