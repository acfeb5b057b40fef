#pragma once
// SDL key events as the key strings of the PC keyboard (host/common/pc_keys.h). Printable
// characters arrive through SDL's text input, so that the user's keyboard layout and Shift are
// respected; everything else comes from key downs.
#include <SDL.h>

#include <optional>
#include <vector>

#include "host/common/pc_keys.h"
#include "platform/keyboard.h"

namespace tessoly::sdl {

// A key down in the PC keyboard's terms. Keypad keys act as their twins on the main keyboard
// (NumLock and Shift choose digit or movement); AltGr is neither Ctrl nor Alt.
KeyPress keyPressOf(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod);

// The key string of a key press, or nothing when the key gives none by itself: a printable
// character without Ctrl or Alt (text input delivers it), a lone modifier, an unknown key.
std::optional<std::string> keyStringForKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod);

// Alt+Enter and F11 switch the window between full screen and windowed.
bool isFullscreenToggle(SDL_Keycode key, Uint16 mod);

// The key strings of a text input event: each byte 32 to 126 of the UTF-8 text; others are dropped.
std::vector<std::string> keyStringsForText(const char* utf8);

// Turns the stream of key and text events into key strings, one per key press. With Ctrl or Alt
// held, SDL on X11 may still send a text event for the letter after the key down; it must not
// become a second key string (Alt+M is NUL "2" only, never also "m").
class KeyTranslator {
 public:
  struct KeyDown {
    std::optional<std::string> key;
    bool toggleFullscreen = false;
  };

  KeyDown keyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod);
  void keyUp(Uint16 mod) { mod_ = mod; }
  std::vector<std::string> text(const char* utf8) const;

 private:
  Uint16 mod_ = KMOD_NONE;       // as the latest key event reported it
  bool keyDownGaveKey_ = false;  // the latest key down already produced its key string
};

}  // namespace tessoly::sdl
