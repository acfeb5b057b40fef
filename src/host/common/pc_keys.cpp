#include "host/common/pc_keys.h"

#include "platform/keys.h"

namespace tessoly {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool onDigitRow(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '='; }

// The letter a key stands for: from the layout when it types a Latin letter, else from the key's
// place when the layout types nothing ASCII there (a layout without Latin letters still has
// Ctrl+C and Alt+X).
char letterOf(const KeyPress& press) {
  if (isLetter(press.character)) return static_cast<char>(press.character | 0x20);
  if (press.character == 0 && press.place >= 'a' && press.place <= 'z') return press.place;
  return 0;
}

// Alt with the digit row, by the key's place, else by what it types: Alt+1 to Alt+9, Alt+0, then
// Alt+- and Alt+=.
std::optional<std::string> altDigitRow(const KeyPress& press) {
  const char key = onDigitRow(press.place) ? press.place : press.character;
  std::string keyString = keys::altDigitRow(key);
  if (keyString.empty()) return std::nullopt;
  return keyString;
}

// Alt wins over Ctrl, and Ctrl over Shift.
keys::Modifier strongestModifier(const KeyPress& press) {
  if (press.alt) return keys::Modifier::Alt;
  if (press.ctrl) return keys::Modifier::Ctrl;
  return press.shift ? keys::Modifier::Shift : keys::Modifier::None;
}

std::optional<std::string> characterKey(const KeyPress& press) {
  if (const char letter = letterOf(press); letter != 0 && (press.alt || press.ctrl)) {
    if (press.alt) return keys::altLetter(letter);
    return keys::ctrlLetter(letter);
  }
  if (press.alt) return altDigitRow(press);
  if (press.ctrl || press.character < 32 || press.character > 126) return std::nullopt;
  return std::string(1, press.character);
}

}  // namespace

std::optional<std::string> pcKeyString(const KeyPress& press) {
  const PcKey key = press.key;
  switch (key) {
    case PcKey::Character: return characterKey(press);
    case PcKey::Enter: return std::string(1, press.ctrl ? '\n' : '\r');
    case PcKey::Backspace:
      if (press.alt) return keys::extended(keys::codes::kAltBackspace);
      return std::string(1, press.ctrl ? '\x7F' : '\b');
    case PcKey::Tab:
      if (press.alt) return std::nullopt;
      if (press.ctrl) return keys::extended(keys::codes::kCtrlTab);
      if (press.shift) return keys::extended(keys::codes::kShiftTab);
      return keys::Tab;
    case PcKey::Escape: return keys::Escape;
    default: break;
  }
  if (key >= PcKey::F1 && key <= PcKey::F12) {
    return keys::functionKey(static_cast<int>(key) - static_cast<int>(PcKey::F1) + 1, strongestModifier(press));
  }
  // The cursor keys follow PcKey's order from Home; Shift leaves them as they are.
  const auto movement = static_cast<keys::codes::Movement>(static_cast<int>(key) - static_cast<int>(PcKey::Home));
  return keys::movementKey(movement, strongestModifier(press));
}

}  // namespace tessoly
