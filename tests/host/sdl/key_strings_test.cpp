// The PC keyboard's key strings from SDL key events: a table of every group of keys, and the rule
// that one key press gives one key string even when SDL also sends text for it.
#include "host/sdl/key_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessoly::sdl {
namespace {

KeyString ext(int scanCode) { return extendedKey(static_cast<unsigned char>(scanCode)); }
KeyString chr(int code) { return KeyString(1, static_cast<char>(code)); }

std::string describe(const std::optional<KeyString>& key) {
  if (!key) return "nothing";
  std::string out;
  for (unsigned char c : *key) out += std::to_string(c) + " ";
  return out;
}

struct KeyCase {
  const char* name;
  SDL_Keycode key;
  SDL_Scancode scancode;
  Uint16 mod;
  std::optional<KeyString> expected;
};

constexpr Uint16 kNone = KMOD_NONE;
constexpr Uint16 kShift = KMOD_LSHIFT;
constexpr Uint16 kCtrl = KMOD_LCTRL;
constexpr Uint16 kAlt = KMOD_LALT;
constexpr Uint16 kNum = KMOD_NUM;

void expectTable(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    EXPECT_EQ(describe(keyStringForKey(c.key, c.scancode, c.mod)), describe(c.expected)) << c.name;
  }
}

TEST(KeyStrings, OrdinaryKeysAndCtrlLetters) {
  expectTable({
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kNone, chr(13)},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNone, chr(13)},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, kNone, chr(8)},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, kNone, chr(9)},
      {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, kShift, ext(15)},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, kNone, chr(27)},
      {"Esc with Shift", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, kShift, chr(27)},
      {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, kCtrl, chr(1)},
      {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, kCtrl, chr(26)},
      {"right Ctrl+Shift+C", SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL | kShift, chr(3)},
      // The layout decides the letter (the A key of a French keyboard sits where Q is)...
      {"Ctrl+A on AZERTY", SDLK_a, SDL_SCANCODE_Q, kCtrl, chr(1)},
      // ...and a layout without Latin letters falls back to the key's place.
      {"Ctrl+C on a Cyrillic layout", 0x0441, SDL_SCANCODE_C, kCtrl, chr(3)},
      // Printable keys without Ctrl or Alt come through text input.
      {"a", SDLK_a, SDL_SCANCODE_A, kNone, std::nullopt},
      {"Shift+a", SDLK_a, SDL_SCANCODE_A, kShift, std::nullopt},
      {"plus", SDLK_PLUS, SDL_SCANCODE_EQUALS, kShift, std::nullopt},
      {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, kNone, std::nullopt},
      {"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, kNone, std::nullopt},
      {"AltGr+q (an @ on a German keyboard)", SDLK_q, SDL_SCANCODE_Q, KMOD_MODE, std::nullopt},
      {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, kShift, std::nullopt},
      {"Alt alone", SDLK_LALT, SDL_SCANCODE_LALT, kAlt, std::nullopt},
  });
}

TEST(KeyStrings, FunctionKeysWithTheirModifiers) {
  std::vector<KeyCase> cases;
  for (int n = 1; n <= 10; ++n) {
    const SDL_Keycode key = SDLK_F1 + n - 1;
    const auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + n - 1);
    cases.push_back({"F", key, scancode, kNone, ext(58 + n)});
    cases.push_back({"Shift+F", key, scancode, kShift, ext(83 + n)});
    cases.push_back({"Ctrl+F", key, scancode, kCtrl, ext(93 + n)});
    cases.push_back({"Alt+F", key, scancode, kAlt, ext(103 + n)});
  }
  cases.push_back({"F11", SDLK_F11, SDL_SCANCODE_F11, kNone, ext(133)});
  cases.push_back({"F12", SDLK_F12, SDL_SCANCODE_F12, kNone, ext(134)});
  cases.push_back({"Alt wins over Ctrl", SDLK_F4, SDL_SCANCODE_F4, kAlt | kCtrl, ext(107)});
  expectTable(cases);
  EXPECT_EQ(keyStringForKey(SDLK_F1, SDL_SCANCODE_F1, kNone), KeyString("\0;", 2));
  EXPECT_EQ(keyStringForKey(SDLK_F2, SDL_SCANCODE_F2, kAlt), ext(105));
}

TEST(KeyStrings, CursorKeysAndTheKeypad) {
  expectTable({
      {"Home", SDLK_HOME, SDL_SCANCODE_HOME, kNone, ext(71)},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, kNone, ext(72)},
      {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, kNone, ext(73)},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kNone, ext(75)},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, kNone, ext(77)},
      {"End", SDLK_END, SDL_SCANCODE_END, kNone, ext(79)},
      {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, kNone, ext(80)},
      {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, kNone, ext(81)},
      {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, kNone, ext(82)},
      {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, kNone, ext(83)},
      {"Shift+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kShift, ext(75)},
      {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kCtrl, ext(115)},
      {"Ctrl+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, kCtrl, ext(116)},
      {"Ctrl+End", SDLK_END, SDL_SCANCODE_END, kCtrl, ext(117)},
      {"Ctrl+PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, kCtrl, ext(118)},
      {"Ctrl+Home", SDLK_HOME, SDL_SCANCODE_HOME, kCtrl, ext(119)},
      {"Ctrl+PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, kCtrl, ext(132)},
      // The keypad moves without NumLock, and with NumLock and Shift together.
      {"keypad 8, NumLock off", SDLK_KP_8, SDL_SCANCODE_KP_8, kNone, ext(72)},
      {"keypad 0, NumLock off", SDLK_KP_0, SDL_SCANCODE_KP_0, kNone, ext(82)},
      {"keypad point, NumLock off", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNone, ext(83)},
      {"keypad 4, NumLock and Shift", SDLK_KP_4, SDL_SCANCODE_KP_4, kNum | kShift, ext(75)},
      {"Ctrl+keypad 7, NumLock off", SDLK_KP_7, SDL_SCANCODE_KP_7, kCtrl, ext(119)},
      {"keypad 8, NumLock on (a digit, by text)", SDLK_KP_8, SDL_SCANCODE_KP_8, kNum, std::nullopt},
      {"keypad 5, NumLock off", SDLK_KP_5, SDL_SCANCODE_KP_5, kNone, std::nullopt},
  });
}

TEST(KeyStrings, AltLettersAndDigits) {
  const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
  const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  std::vector<KeyCase> cases;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const SDL_Keycode key = letters[i];
    const auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letters[i] - 'a'));
    cases.push_back({"Alt+letter", key, scancode, kAlt, ext(codes[i])});
    cases.push_back({"right Alt+Shift+letter", key, scancode, KMOD_RALT | kShift, ext(codes[i])});
  }
  for (int d = 1; d <= 10; ++d) {
    const SDL_Keycode key = d == 10 ? SDLK_0 : SDLK_0 + d;
    const auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + d - 1);
    cases.push_back({"Alt+digit", key, scancode, kAlt, ext(119 + d)});
  }
  cases.push_back({"Alt+1 on AZERTY (the & key)", SDLK_AMPERSAND, SDL_SCANCODE_1, kAlt, ext(120)});
  cases.push_back({"Alt+M", SDLK_m, SDL_SCANCODE_M, kAlt, KeyString("\0" "2", 2)});
  expectTable(cases);
}

TEST(KeyStrings, TextInputKeepsPrintableAsciiOnly) {
  EXPECT_EQ(keyStringsForText("a"), std::vector<KeyString>{"a"});
  EXPECT_EQ(keyStringsForText("A +~"), (std::vector<KeyString>{"A", " ", "+", "~"}));
  EXPECT_TRUE(keyStringsForText("\xC3\xA9").empty());  // é
  EXPECT_EQ(keyStringsForText("x\xE2\x82\xACy"), (std::vector<KeyString>{"x", "y"}));  // x€y
}

// A key down and the text SDL sends after it, as the translator sees them.
struct Press {
  SDL_Keycode key;
  SDL_Scancode scancode;
  Uint16 mod;
  const char* text;  // nullptr: no text event
};

std::vector<KeyString> translate(const std::vector<Press>& presses) {
  KeyTranslator translator;
  std::vector<KeyString> out;
  for (const Press& p : presses) {
    const auto down = translator.keyDown(p.key, p.scancode, p.mod);
    if (down.key) out.push_back(*down.key);
    if (p.text) {
      for (auto& k : translator.text(p.text)) out.push_back(k);
    }
  }
  return out;
}

TEST(KeyTranslator, OneKeyPressGivesOneKeyString) {
  struct Case {
    const char* name;
    std::vector<Press> presses;
    std::vector<KeyString> expected;
  };
  const std::vector<Case> cases = {
      {"Alt+M with its stray text", {{SDLK_m, SDL_SCANCODE_M, kAlt, "m"}}, {ext(50)}},
      {"Ctrl+A with its stray text", {{SDLK_a, SDL_SCANCODE_A, kCtrl, "a"}}, {chr(1)}},
      {"a by text", {{SDLK_a, SDL_SCANCODE_A, kNone, "a"}}, {"a"}},
      {"Shift+1 by text", {{SDLK_1, SDL_SCANCODE_1, kShift, "!"}}, {"!"}},
      {"AltGr+q by text", {{SDLK_q, SDL_SCANCODE_Q, KMOD_MODE, "@"}}, {"@"}},
      {"keypad minus by text", {{SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, kNum, "-"}}, {"-"}},
      {"keypad 7 with NumLock by text", {{SDLK_KP_7, SDL_SCANCODE_KP_7, kNum, "7"}}, {"7"}},
      {"é dropped", {{0xE9, SDL_SCANCODE_2, kNone, "\xC3\xA9"}}, {}},
      {"keypad 8 moving, with stray text", {{SDLK_KP_8, SDL_SCANCODE_KP_8, kNone, "8"}}, {ext(72)}},
      {"Alt+M, Alt let go, then n",
       {{SDLK_m, SDL_SCANCODE_M, kAlt, "m"}, {SDLK_n, SDL_SCANCODE_N, kNone, "n"}},
       {ext(50), "n"}},
      {"repeated Alt+M", {{SDLK_m, SDL_SCANCODE_M, kAlt, "m"}, {SDLK_m, SDL_SCANCODE_M, kAlt, "m"}}, {ext(50), ext(50)}},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.presses), c.expected) << c.name;
}

TEST(KeyTranslator, TextIsIgnoredWhileCtrlOrAltIsHeld) {
  KeyTranslator translator;
  translator.keyDown(SDLK_LALT, SDL_SCANCODE_LALT, kAlt);  // gives nothing by itself
  EXPECT_TRUE(translator.text("x").empty());
  translator.keyUp(kNone);
  EXPECT_EQ(translator.text("x"), std::vector<KeyString>{"x"});
}

TEST(KeyTranslator, FullscreenKeysReachNoOne) {
  KeyTranslator translator;
  const Press toggles[] = {{SDLK_F11, SDL_SCANCODE_F11, kNone, nullptr},
                           {SDLK_RETURN, SDL_SCANCODE_RETURN, kAlt, nullptr},
                           {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, nullptr}};
  for (const Press& p : toggles) {
    const auto down = translator.keyDown(p.key, p.scancode, p.mod);
    EXPECT_TRUE(down.toggleFullscreen);
    EXPECT_FALSE(down.key.has_value());
    EXPECT_TRUE(translator.text("\r").empty());
  }
  const auto enter = translator.keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, kNone);
  EXPECT_FALSE(enter.toggleFullscreen);
  EXPECT_EQ(enter.key, chr(13));
}

}  // namespace
}  // namespace tessoly::sdl
