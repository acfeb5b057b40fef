#pragma once
// Every key the program names, and the scan codes the PC keyboard gives its extended keys. A key
// string is one character for an ordinary key, or NUL followed by the scan code for an extended
// key; this is the one file that knows a scan code, so everything else says F1, PageUp or AltD.
#include <array>
#include <string>

namespace tessoly::keys {

// The scan codes, as the keyboard delivers them.
namespace codes {
// F1 to F10, then F11 and F12, each plain, with Shift, with Ctrl and with Alt.
struct FunctionCodes {
  unsigned char f1, f11;
};
constexpr FunctionCodes kFunctionPlain{59, 133}, kFunctionShift{84, 135}, kFunctionCtrl{94, 137},
    kFunctionAlt{104, 139};

// The cursor keys, in this order: Home, Up, Page Up, Left, Right, End, Down, Page Down, Insert,
// Delete. Shift gives the plain code.
struct MovementCodes {
  unsigned char plain, ctrl, alt;
};
constexpr std::array<MovementCodes, 10> kMovement = {{
    {71, 119, 151}, {72, 141, 152}, {73, 132, 153}, {75, 115, 155}, {77, 116, 157},
    {79, 117, 159}, {80, 145, 160}, {81, 118, 161}, {82, 146, 162}, {83, 147, 163},
}};
enum Movement { kHome, kUp, kPageUp, kLeft, kRight, kEnd, kDown, kPageDown, kInsert, kDelete };

// Alt with the letters a to z.
constexpr std::array<unsigned char, 26> kAltLetters = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a to m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n to z
};
// Alt with the digit row: 1 to 9, 0, - and =.
constexpr unsigned char kAltOne = 120, kAltZero = 129, kAltMinus = 130, kAltEqual = 131;
constexpr unsigned char kAltBackspace = 14, kShiftTab = 15, kCtrlTab = 148;
}  // namespace codes

// The key string of an extended key: NUL followed by its scan code.
inline std::string extended(unsigned char scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

enum class Modifier { None, Shift, Ctrl, Alt };

// F1 to F12 with a modifier.
inline std::string functionKey(int n, Modifier modifier = Modifier::None) {
  const codes::FunctionCodes& base = modifier == Modifier::Alt    ? codes::kFunctionAlt
                                     : modifier == Modifier::Ctrl  ? codes::kFunctionCtrl
                                     : modifier == Modifier::Shift ? codes::kFunctionShift
                                                                   : codes::kFunctionPlain;
  return extended(static_cast<unsigned char>(n <= 10 ? base.f1 + n - 1 : base.f11 + n - 11));
}

// A cursor key with a modifier.
inline std::string movementKey(codes::Movement key, Modifier modifier = Modifier::None) {
  const codes::MovementCodes& c = codes::kMovement[key];
  return extended(modifier == Modifier::Alt ? c.alt : modifier == Modifier::Ctrl ? c.ctrl : c.plain);
}

// Alt with a letter 'a' to 'z'.
inline std::string altLetter(char letter) { return extended(codes::kAltLetters[letter - 'a']); }

// Alt with a key of the digit row, '1' to '9', '0', '-' or '='; an empty string for any other.
inline std::string altDigitRow(char key) {
  if (key >= '1' && key <= '9') return extended(static_cast<unsigned char>(codes::kAltOne + (key - '1')));
  if (key == '0') return extended(codes::kAltZero);
  if (key == '-') return extended(codes::kAltMinus);
  if (key == '=') return extended(codes::kAltEqual);
  return {};
}

// Ctrl with a letter 'a' to 'z' is the letter's place in the alphabet.
inline std::string ctrlLetter(char letter) { return std::string(1, static_cast<char>(letter - 'a' + 1)); }

inline const std::string Enter = "\r";
inline const std::string Backspace = "\b";
inline const std::string Tab = "\t";
inline const std::string Escape = "\x1B";

inline const std::string F1 = functionKey(1);
inline const std::string F2 = functionKey(2);
inline const std::string F3 = functionKey(3);

inline const std::string Home = movementKey(codes::kHome);
inline const std::string Up = movementKey(codes::kUp);
inline const std::string PageUp = movementKey(codes::kPageUp);
inline const std::string Left = movementKey(codes::kLeft);
inline const std::string Right = movementKey(codes::kRight);
inline const std::string End = movementKey(codes::kEnd);
inline const std::string PageDown = movementKey(codes::kPageDown);
inline const std::string Down = movementKey(codes::kDown);

inline const std::string AltD = altLetter('d');
inline const std::string AltL = altLetter('l');
inline const std::string AltM = altLetter('m');

inline const std::string CtrlZ = ctrlLetter('z');
inline const std::string CtrlY = ctrlLetter('y');

}  // namespace tessoly::keys
