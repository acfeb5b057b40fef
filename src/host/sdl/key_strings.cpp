#include "host/sdl/key_strings.h"

#include <array>

namespace tessoly::sdl {

namespace {

struct Modifiers {
  bool shift, ctrl, alt, numLock;
};

Modifiers modifiers(Uint16 mod) {
  // AltGr (KMOD_MODE) chooses characters; it is not the Alt of the PC keyboard.
  const bool altGr = (mod & KMOD_MODE) != 0;
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0 && !altGr,
          (mod & KMOD_NUM) != 0};
}

// The main-keyboard twin of a keypad key. The keypad gives digits when exactly one of NumLock and
// Shift is on, and moves the cursor otherwise, as on the PC.
SDL_Keycode keypadTwin(SDL_Keycode key, const Modifiers& m) {
  const bool digits = m.numLock != m.shift;
  switch (key) {
    case SDLK_KP_ENTER: return SDLK_RETURN;
    case SDLK_KP_PLUS: return SDLK_PLUS;
    case SDLK_KP_MINUS: return SDLK_MINUS;
    case SDLK_KP_MULTIPLY: return SDLK_ASTERISK;
    case SDLK_KP_DIVIDE: return SDLK_SLASH;
    case SDLK_KP_PERIOD: return digits ? SDLK_PERIOD : SDLK_DELETE;
    case SDLK_KP_0: return digits ? SDLK_0 : SDLK_INSERT;
    case SDLK_KP_1: return digits ? SDLK_1 : SDLK_END;
    case SDLK_KP_2: return digits ? SDLK_2 : SDLK_DOWN;
    case SDLK_KP_3: return digits ? SDLK_3 : SDLK_PAGEDOWN;
    case SDLK_KP_4: return digits ? SDLK_4 : SDLK_LEFT;
    case SDLK_KP_5: return digits ? SDLK_5 : SDLK_UNKNOWN;
    case SDLK_KP_6: return digits ? SDLK_6 : SDLK_RIGHT;
    case SDLK_KP_7: return digits ? SDLK_7 : SDLK_HOME;
    case SDLK_KP_8: return digits ? SDLK_8 : SDLK_UP;
    case SDLK_KP_9: return digits ? SDLK_9 : SDLK_PAGEUP;
    default: return key;
  }
}

// Scan codes of the cursor keys: plain, with Ctrl, with Alt.
struct MovementKey {
  SDL_Keycode key;
  unsigned char plain, ctrl, alt;
};
constexpr std::array<MovementKey, 10> kMovementKeys = {{
    {SDLK_HOME, 71, 119, 151},
    {SDLK_UP, 72, 141, 152},
    {SDLK_PAGEUP, 73, 132, 153},
    {SDLK_LEFT, 75, 115, 155},
    {SDLK_RIGHT, 77, 116, 157},
    {SDLK_END, 79, 117, 159},
    {SDLK_DOWN, 80, 145, 160},
    {SDLK_PAGEDOWN, 81, 118, 161},
    {SDLK_INSERT, 82, 146, 162},
    {SDLK_DELETE, 83, 147, 163},
}};

// Scan codes of the letter keys a to z, which Alt+letter delivers.
constexpr std::array<unsigned char, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n to z
};

// The letter a key stands for: from the layout when it gives a Latin letter, else from the key's
// place (a layout without Latin letters still has Ctrl+C and Alt+X).
char letterOf(SDL_Keycode key, SDL_Scancode scancode) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>(key);
  if (key >= 128 && key < SDLK_SCANCODE_MASK && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  return 0;
}

std::optional<KeyString> functionKey(int n, const Modifiers& m) {
  if (n <= 10) {
    const int base = m.alt ? 104 : m.ctrl ? 94 : m.shift ? 84 : 59;
    return extendedKey(static_cast<unsigned char>(base + n - 1));
  }
  const int base = m.alt ? 139 : m.ctrl ? 137 : m.shift ? 135 : 133;  // F11; F12 is one more
  return extendedKey(static_cast<unsigned char>(base + n - 11));
}

}  // namespace

std::optional<KeyString> keyStringForKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
  const Modifiers m = modifiers(mod);
  key = keypadTwin(key, m);

  switch (key) {
    case SDLK_RETURN: return KeyString(1, m.ctrl ? '\n' : '\r');
    case SDLK_BACKSPACE:
      if (m.alt) return extendedKey(14);
      return KeyString(1, m.ctrl ? '\x7F' : '\b');
    case SDLK_TAB:
      if (m.alt) return std::nullopt;
      if (m.ctrl) return extendedKey(148);
      if (m.shift) return extendedKey(15);
      return KeyString(1, '\t');
    case SDLK_ESCAPE: return KeyString(1, '\x1B');
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return functionKey(key - SDLK_F1 + 1, m);
  for (const MovementKey& k : kMovementKeys) {
    if (k.key == key) return extendedKey(m.alt ? k.alt : m.ctrl ? k.ctrl : k.plain);
  }

  if (const char letter = letterOf(key, scancode)) {
    if (m.alt) return extendedKey(kLetterScanCodes[letter - 'a']);
    if (m.ctrl) return KeyString(1, static_cast<char>(letter - 'a' + 1));
    return std::nullopt;
  }
  if (m.alt) {
    // The digit row by its place: Alt+1 to Alt+9, Alt+0, then Alt+- and Alt+=.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
      return extendedKey(static_cast<unsigned char>(120 + (scancode - SDL_SCANCODE_1)));
    if (key >= SDLK_1 && key <= SDLK_9) return extendedKey(static_cast<unsigned char>(120 + (key - SDLK_1)));
    if (key == SDLK_0) return extendedKey(129);
    if (scancode == SDL_SCANCODE_MINUS || key == SDLK_MINUS) return extendedKey(130);
    if (scancode == SDL_SCANCODE_EQUALS || key == SDLK_EQUALS) return extendedKey(131);
  }
  return std::nullopt;
}

bool isFullscreenToggle(SDL_Keycode key, Uint16 mod) {
  if (key == SDLK_F11) return true;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && modifiers(mod).alt;
}

std::vector<KeyString> keyStringsForText(const char* utf8) {
  std::vector<KeyString> keys;
  for (const char* p = utf8; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 32 && byte <= 126) keys.emplace_back(1, static_cast<char>(byte));
  }
  return keys;
}

KeyTranslator::KeyDown KeyTranslator::keyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
  mod_ = mod;
  KeyDown result;
  if (isFullscreenToggle(key, mod)) {
    result.toggleFullscreen = true;
  } else {
    result.key = keyStringForKey(key, scancode, mod);
  }
  keyDownGaveKey_ = result.toggleFullscreen || result.key.has_value();
  return result;
}

std::vector<KeyString> KeyTranslator::text(const char* utf8) const {
  const Modifiers m = modifiers(mod_);
  if (keyDownGaveKey_ || m.ctrl || m.alt) return {};
  return keyStringsForText(utf8);
}

}  // namespace tessoly::sdl
