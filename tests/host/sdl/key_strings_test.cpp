// SDL key events in the PC keyboard's terms (the key strings themselves are tested with their
// table in tests/host/common), and the rule that one key press gives one key string even when SDL
// also sends text for it.
#include "host/sdl/key_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/key_string_cases.h"

namespace tessoly::sdl {
namespace {

using testing::chr;
using testing::ext;
using testing::describe;

// One row of a key-down table: the SDL keycode, scancode and modifier mask of a key down, and the
// key string it must give, or nullopt when the key down gives none.
struct KeyCase {
  const char* name;
  SDL_Keycode key;
  SDL_Scancode scancode;
  Uint16 mod;
  std::optional<std::string> expected;
};

// Left-hand modifiers stand for any Ctrl, Shift or Alt; kNum is the NumLock state SDL reports, not
// a held key.
constexpr Uint16 kNone = KMOD_NONE;
constexpr Uint16 kShift = KMOD_LSHIFT;
constexpr Uint16 kCtrl = KMOD_LCTRL;
constexpr Uint16 kAlt = KMOD_LALT;
constexpr Uint16 kNum = KMOD_NUM;

// Both sides go through the same describe before the comparison, and each failure is tagged with
// its case's name.
void expectTable(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    EXPECT_EQ(describe(keyStringForKey(c.key, c.scancode, c.mod)), describe(c.expected)) << c.name;
  }
}

// Every key with a name of its own reaches the PC keyboard's table under that name.
TEST(KeyStrings, NamedKeysAreMapped) {
  // Both Enter keys reach PcKey::Enter; every key here is looked up with SDL_SCANCODE_UNKNOWN, so
  // its keycode alone must name it.
  const std::pair<SDL_Keycode, PcKey> keys[] = {
      {SDLK_RETURN, PcKey::Enter},   {SDLK_KP_ENTER, PcKey::Enter}, {SDLK_BACKSPACE, PcKey::Backspace},
      {SDLK_TAB, PcKey::Tab},        {SDLK_ESCAPE, PcKey::Escape},  {SDLK_HOME, PcKey::Home},
      {SDLK_UP, PcKey::Up},          {SDLK_PAGEUP, PcKey::PageUp},  {SDLK_LEFT, PcKey::Left},
      {SDLK_RIGHT, PcKey::Right},    {SDLK_END, PcKey::End},        {SDLK_DOWN, PcKey::Down},
      {SDLK_PAGEDOWN, PcKey::PageDown}, {SDLK_INSERT, PcKey::Insert}, {SDLK_DELETE, PcKey::Delete},
  };
  for (const auto& [key, expected] : keys) {
    EXPECT_EQ(keyPressOf(key, SDL_SCANCODE_UNKNOWN, kNone).key, expected) << SDL_GetKeyName(key);
  }
  // F1 to F12 follow each other in both SDL's keycodes and PcKey, so each is checked by offset: n
  // = 3 gives SDLK_F1 + 2 and must give PcKey::F1 + 2.
  for (int n = 1; n <= 12; ++n) {
    const SDL_Keycode key = SDLK_F1 + n - 1;
    EXPECT_EQ(static_cast<int>(keyPressOf(key, SDL_SCANCODE_UNKNOWN, kNone).key),
              static_cast<int>(PcKey::F1) + n - 1) << "F" << n;
  }
}

TEST(KeyStrings, ModifiersAndPlaces) {
  // KMOD_MODE with right Alt is how SDL reports AltGr; the right Alt bit must not set alt.
  const KeyPress altGr = keyPressOf(SDLK_q, SDL_SCANCODE_Q, KMOD_MODE | KMOD_RALT);
  EXPECT_FALSE(altGr.alt) << "AltGr is no Alt";
  const KeyPress right = keyPressOf(SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL | KMOD_RALT | KMOD_RSHIFT);
  EXPECT_TRUE(right.ctrl && right.alt && right.shift) << "the right-hand modifiers count";
  // The keycode is SDLK_UNKNOWN, so the place comes from the scancode alone: letters, digits,
  // minus and equals give their character, while comma and keypad 1 give 0.
  const struct {
    SDL_Scancode scancode;
    char place;
  } places[] = {{SDL_SCANCODE_A, 'a'}, {SDL_SCANCODE_Z, 'z'}, {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_9, '9'},
                {SDL_SCANCODE_0, '0'}, {SDL_SCANCODE_MINUS, '-'}, {SDL_SCANCODE_EQUALS, '='},
                {SDL_SCANCODE_COMMA, 0}, {SDL_SCANCODE_KP_1, 0}};
  for (const auto& p : places) {
    EXPECT_EQ(keyPressOf(SDLK_UNKNOWN, p.scancode, kNone).place, p.place) << SDL_GetScancodeName(p.scancode);
  }
}

TEST(KeyStrings, KeyDownsByLayoutAndKeypad) {
  // Ctrl with a letter gives its place in the alphabet, A as 1 and C as 3, with or without Shift;
  // the Cyrillic keycode 0x0441 is no Latin letter, so the C scancode supplies the letter. Alt
  // with a digit uses the key's place too, so AZERTY's & key gives Alt+1. Keypad 5 without NumLock
  // has no move and gives nothing.
  expectTable({
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kNone, chr(13)},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNone, chr(13)},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, kNone, keys::F1},
      {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kCtrl, keys::movementKey(keys::codes::kLeft, keys::Modifier::Ctrl)},
      {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, kCtrl, chr(1)},
      {"right Ctrl+Shift+C", SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL | kShift, chr(3)},
      // The layout decides the letter (the A key of a French keyboard sits where Q is)...
      {"Ctrl+A on AZERTY", SDLK_a, SDL_SCANCODE_Q, kCtrl, chr(1)},
      // ...and a layout without Latin letters falls back to the key's place.
      {"Ctrl+C on a Cyrillic layout", 0x0441, SDL_SCANCODE_C, kCtrl, chr(3)},
      {"Alt+M", SDLK_m, SDL_SCANCODE_M, kAlt, keys::AltM},
      {"Alt+1 on AZERTY (the & key)", SDLK_AMPERSAND, SDL_SCANCODE_1, kAlt, keys::altDigitRow('1')},
      {"Alt+keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, kAlt, keys::altDigitRow('-')},
      // Printable keys without Ctrl or Alt come through text input.
      {"a", SDLK_a, SDL_SCANCODE_A, kNone, std::nullopt},
      {"Shift+a", SDLK_a, SDL_SCANCODE_A, kShift, std::nullopt},
      {"plus", SDLK_PLUS, SDL_SCANCODE_EQUALS, kShift, std::nullopt},
      {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, kNone, std::nullopt},
      {"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, kNone, std::nullopt},
      {"AltGr+q (an @ on a German keyboard)", SDLK_q, SDL_SCANCODE_Q, KMOD_MODE, std::nullopt},
      {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, kShift, std::nullopt},
      {"Alt alone", SDLK_LALT, SDL_SCANCODE_LALT, kAlt, std::nullopt},
      // The keypad moves without NumLock, and with NumLock and Shift together.
      {"keypad 8, NumLock off", SDLK_KP_8, SDL_SCANCODE_KP_8, kNone, keys::Up},
      {"keypad 0, NumLock off", SDLK_KP_0, SDL_SCANCODE_KP_0, kNone, keys::movementKey(keys::codes::kInsert)},
      {"keypad point, NumLock off", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNone, keys::movementKey(keys::codes::kDelete)},
      {"keypad 4, NumLock and Shift", SDLK_KP_4, SDL_SCANCODE_KP_4, kNum | kShift, keys::Left},
      {"Ctrl+keypad 7, NumLock off", SDLK_KP_7, SDL_SCANCODE_KP_7, kCtrl, keys::movementKey(keys::codes::kHome, keys::Modifier::Ctrl)},
      {"keypad 8, NumLock on (a digit, by text)", SDLK_KP_8, SDL_SCANCODE_KP_8, kNum, std::nullopt},
      {"Alt+keypad 1, NumLock on", SDLK_KP_1, SDL_SCANCODE_KP_1, kNum | kAlt, keys::altDigitRow('1')},
      {"keypad 5, NumLock off", SDLK_KP_5, SDL_SCANCODE_KP_5, kNone, std::nullopt},
  });
}

// Each printable ASCII character becomes a string of its own; a multibyte UTF-8 sequence is
// dropped whole while the bytes around it stay, so "x€y" gives only "x" and "y".
TEST(KeyStrings, TextInputKeepsPrintableAsciiOnly) {
  EXPECT_EQ(keyStringsForText("a"), std::vector<std::string>{"a"});
  EXPECT_EQ(keyStringsForText("A +~"), (std::vector<std::string>{"A", " ", "+", "~"}));
  EXPECT_TRUE(keyStringsForText("\xC3\xA9").empty());  // é
  EXPECT_EQ(keyStringsForText("x\xE2\x82\xACy"), (std::vector<std::string>{"x", "y"}));  // x€y
}

// A key down and the text SDL sends after it, as the translator sees them.
struct Press {
  SDL_Keycode key;
  SDL_Scancode scancode;
  Uint16 mod;
  // Text SDL sends after the key down, as UTF-8.
  const char* text;  // nullptr: no text event
};

// One translator serves the whole sequence, so what a key down records, such as a held Alt,
// carries over to the text that follows and to later presses; each press's key-down string comes
// before its text strings.
std::vector<std::string> translate(const std::vector<Press>& presses) {
  KeyTranslator translator;
  std::vector<std::string> out;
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
    std::vector<std::string> expected;
  };
  // SDL sends text even for Ctrl and Alt presses, so the translator must drop it after a key down
  // that already gave a key string. The é key's keycode 0xE9 gives no key string, and its two-byte
  // text is dropped, so nothing comes out. Repeating Alt+M shows that dropping one stray text does
  // not hold back the next press.
  const std::vector<Case> cases = {
      {"Alt+M with its stray text", {{SDLK_m, SDL_SCANCODE_M, kAlt, "m"}}, {keys::AltM}},
      {"Ctrl+A with its stray text", {{SDLK_a, SDL_SCANCODE_A, kCtrl, "a"}}, {chr(1)}},
      {"a by text", {{SDLK_a, SDL_SCANCODE_A, kNone, "a"}}, {"a"}},
      {"Shift+1 by text", {{SDLK_1, SDL_SCANCODE_1, kShift, "!"}}, {"!"}},
      {"AltGr+q by text", {{SDLK_q, SDL_SCANCODE_Q, KMOD_MODE, "@"}}, {"@"}},
      {"keypad minus by text", {{SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, kNum, "-"}}, {"-"}},
      {"keypad 7 with NumLock by text", {{SDLK_KP_7, SDL_SCANCODE_KP_7, kNum, "7"}}, {"7"}},
      {"é dropped", {{0xE9, SDL_SCANCODE_2, kNone, "\xC3\xA9"}}, {}},
      {"keypad 8 moving, with stray text", {{SDLK_KP_8, SDL_SCANCODE_KP_8, kNone, "8"}}, {keys::Up}},
      {"Alt+M, Alt let go, then n",
       {{SDLK_m, SDL_SCANCODE_M, kAlt, "m"}, {SDLK_n, SDL_SCANCODE_N, kNone, "n"}},
       {keys::AltM, "n"}},
      {"repeated Alt+M", {{SDLK_m, SDL_SCANCODE_M, kAlt, "m"}, {SDLK_m, SDL_SCANCODE_M, kAlt, "m"}}, {keys::AltM, keys::AltM}},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.presses), c.expected) << c.name;
}

TEST(KeyTranslator, TextIsIgnoredWhileCtrlOrAltIsHeld) {
  KeyTranslator translator;
  // This key down only records that Alt is held; the text after it must then be dropped.
  translator.keyDown(SDLK_LALT, SDL_SCANCODE_LALT, kAlt);  // gives nothing by itself
  EXPECT_TRUE(translator.text("x").empty());
  // A key up with no modifiers left clears the held Alt, so the same text is kept again.
  translator.keyUp(kNone);
  EXPECT_EQ(translator.text("x"), std::vector<std::string>{"x"});
}

TEST(KeyTranslator, FullscreenKeysReachNoOne) {
  KeyTranslator translator;
  // F11, Alt+Enter and right Alt+keypad Enter each switch fullscreen; none of them gives a key
  // string, and the "\r" text SDL sends after them is dropped too.
  const Press toggles[] = {{SDLK_F11, SDL_SCANCODE_F11, kNone, nullptr},
                           {SDLK_RETURN, SDL_SCANCODE_RETURN, kAlt, nullptr},
                           {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, nullptr}};
  for (const Press& p : toggles) {
    const auto down = translator.keyDown(p.key, p.scancode, p.mod);
    EXPECT_TRUE(down.toggleFullscreen);
    EXPECT_FALSE(down.key.has_value());
    EXPECT_TRUE(translator.text("\r").empty());
  }
  // After the toggles a plain Enter still gives carriage return 13, so no toggle leaves a state
  // that swallows Enter.
  const auto enter = translator.keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, kNone);
  EXPECT_FALSE(enter.toggleFullscreen);
  EXPECT_EQ(enter.key, chr(13));
}

}  // namespace
}  // namespace tessoly::sdl
