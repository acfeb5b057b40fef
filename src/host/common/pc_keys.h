#pragma once
// The key strings of the PC keyboard for a key press as any host describes it: one character for
// an ordinary key, NUL and the scan code for an extended key. A host names its key and modifiers in
// these terms (the window from SDL's key codes, the web page from the browser's key names); the key
// strings themselves are worked out only here.
#include <optional>

#include "platform/keyboard.h"

namespace tessoly {

// The keys the PC keyboard gives a key string of their own. Every other key is Character.
enum class PcKey : unsigned char {
  Character,
  Enter, Backspace, Tab, Escape,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
};

struct KeyPress {
  PcKey key = PcKey::Character;
  // What the user's layout types with this key, when it is printable ASCII; 0 otherwise (a letter
  // outside ASCII, a dead key, a lone modifier). With Shift where the host knows it (the browser);
  // the window takes printable characters from its text input instead.
  char character = 0;
  // Where the key sits, named as on a US keyboard: 'a' to 'z', '0' to '9', '-' or '='; 0 elsewhere.
  // Ctrl and Alt find their letter by it when the layout types no ASCII character there, and Alt
  // its digit always (Alt+1 on a French keyboard, where that key types '&').
  char place = 0;
  bool shift = false, ctrl = false, alt = false;  // AltGr, which chooses characters, is none of these
};

// The key string of a press, or nothing when it gives none (Alt+Tab, Ctrl with a digit, a key
// that types nothing). Alt wins over Ctrl, and Ctrl over Shift.
std::optional<std::string> pcKeyString(const KeyPress& press);

}  // namespace tessoly
