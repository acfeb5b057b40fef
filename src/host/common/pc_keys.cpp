#include "host/common/pc_keys.h"

#include <array>

namespace tessoly {

namespace {

// Scan codes of the cursor keys (Home to Delete, in PcKey's order): plain, with Ctrl, with Alt.
struct MovementCodes {
  unsigned char plain, ctrl, alt;
};
constexpr std::array<MovementCodes, 10> kMovementKeys = {{
    {71, 119, 151},  // Home
    {72, 141, 152},  // Up
    {73, 132, 153},  // Page Up
    {75, 115, 155},  // Left
    {77, 116, 157},  // Right
    {79, 117, 159},  // End
    {80, 145, 160},  // Down
    {81, 118, 161},  // Page Down
    {82, 146, 162},  // Insert
    {83, 147, 163},  // Delete
}};

// Scan codes of the letter keys a to z, which Alt+letter delivers.
constexpr std::array<unsigned char, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n to z
};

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
std::optional<KeyString> altDigitRow(const KeyPress& press) {
  const char key = onDigitRow(press.place) ? press.place : press.character;
  if (key >= '1' && key <= '9') return extendedKey(static_cast<unsigned char>(120 + (key - '1')));
  if (key == '0') return extendedKey(129);
  if (key == '-') return extendedKey(130);
  if (key == '=') return extendedKey(131);
  return std::nullopt;
}

KeyString functionKey(int n, const KeyPress& press) {
  if (n <= 10) {
    const int base = press.alt ? 104 : press.ctrl ? 94 : press.shift ? 84 : 59;
    return extendedKey(static_cast<unsigned char>(base + n - 1));
  }
  const int base = press.alt ? 139 : press.ctrl ? 137 : press.shift ? 135 : 133;  // F11; F12 is one more
  return extendedKey(static_cast<unsigned char>(base + n - 11));
}

std::optional<KeyString> characterKey(const KeyPress& press) {
  if (const char letter = letterOf(press); letter != 0 && (press.alt || press.ctrl)) {
    if (press.alt) return extendedKey(kLetterScanCodes[letter - 'a']);
    return KeyString(1, static_cast<char>(letter - 'a' + 1));
  }
  if (press.alt) return altDigitRow(press);
  if (press.ctrl || press.character < 32 || press.character > 126) return std::nullopt;
  return KeyString(1, press.character);
}

}  // namespace

std::optional<KeyString> pcKeyString(const KeyPress& press) {
  const PcKey key = press.key;
  switch (key) {
    case PcKey::Character: return characterKey(press);
    case PcKey::Enter: return KeyString(1, press.ctrl ? '\n' : '\r');
    case PcKey::Backspace:
      if (press.alt) return extendedKey(14);
      return KeyString(1, press.ctrl ? '\x7F' : '\b');
    case PcKey::Tab:
      if (press.alt) return std::nullopt;
      if (press.ctrl) return extendedKey(148);
      if (press.shift) return extendedKey(15);
      return KeyString(1, '\t');
    case PcKey::Escape: return KeyString(1, '\x1B');
    default: break;
  }
  if (key >= PcKey::F1 && key <= PcKey::F12) {
    return functionKey(static_cast<int>(key) - static_cast<int>(PcKey::F1) + 1, press);
  }
  const MovementCodes& codes = kMovementKeys[static_cast<int>(key) - static_cast<int>(PcKey::Home)];
  return extendedKey(press.alt ? codes.alt : press.ctrl ? codes.ctrl : codes.plain);
}

}  // namespace tessoly
