#include "host/sdl/key_strings.h"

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

// The PC keyboard's name for a key, after the keypad has become its twin.
PcKey namedKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN: return PcKey::Enter;
    case SDLK_BACKSPACE: return PcKey::Backspace;
    case SDLK_TAB: return PcKey::Tab;
    case SDLK_ESCAPE: return PcKey::Escape;
    case SDLK_HOME: return PcKey::Home;
    case SDLK_UP: return PcKey::Up;
    case SDLK_PAGEUP: return PcKey::PageUp;
    case SDLK_LEFT: return PcKey::Left;
    case SDLK_RIGHT: return PcKey::Right;
    case SDLK_END: return PcKey::End;
    case SDLK_DOWN: return PcKey::Down;
    case SDLK_PAGEDOWN: return PcKey::PageDown;
    case SDLK_INSERT: return PcKey::Insert;
    case SDLK_DELETE: return PcKey::Delete;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (key - SDLK_F1));
  return PcKey::Character;
}

// Where the key sits, as on a US keyboard: the letters, the digit row, minus and equals.
char placeOf(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';
  if (scancode == SDL_SCANCODE_MINUS) return '-';
  if (scancode == SDL_SCANCODE_EQUALS) return '=';
  return 0;
}

}  // namespace

KeyPress keyPressOf(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
  const Modifiers m = modifiers(mod);
  key = keypadTwin(key, m);
  KeyPress press;
  press.key = namedKey(key);
  // A key code below 128 is the character the key types without Shift; Shift reaches the editor
  // through text input.
  if (press.key == PcKey::Character && key >= 32 && key <= 126) press.character = static_cast<char>(key);
  press.place = placeOf(scancode);
  press.shift = m.shift;
  press.ctrl = m.ctrl;
  press.alt = m.alt;
  return press;
}

std::optional<std::string> keyStringForKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
  std::optional<std::string> keyString = pcKeyString(keyPressOf(key, scancode, mod));
  // A printable character comes through text input, which knows the layout's shifted characters.
  if (keyString && keyString->size() == 1 && (*keyString)[0] >= 32 && (*keyString)[0] <= 126) return std::nullopt;
  return keyString;
}

bool isFullscreenToggle(SDL_Keycode key, Uint16 mod) {
  if (key == SDLK_F11) return true;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && modifiers(mod).alt;
}

std::vector<std::string> keyStringsForText(const char* utf8) {
  std::vector<std::string> keys;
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

std::vector<std::string> KeyTranslator::text(const char* utf8) const {
  const Modifiers m = modifiers(mod_);
  if (keyDownGaveKey_ || m.ctrl || m.alt) return {};
  return keyStringsForText(utf8);
}

}  // namespace tessoly::sdl
