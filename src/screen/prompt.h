#pragma once
// The one-line input prompt and the reading of numbers from a typed answer.
#include <cstdint>
#include <string>

#include "state/editor.h"

namespace tessoly {

// Reads one line from the keyboard, echoing it with the kit's 8x14 font at (x, y - 4), until Enter.
std::string promptLine(Editor& editor, std::int16_t colour, std::int16_t x, std::int16_t y);

// The number an answer begins with, as a double: blanks, tabs and line feeds skipped (also inside
// the number), sign, digits, fraction, E or D exponent, &H hexadecimal, &O or & octal; 0 when the
// answer holds no number.
double answerValue(const std::string& answer);
// answerValue taken to the nearest integer, halves to even, clamped to -32768..32767.
std::int16_t answerNumber(const std::string& answer);

}  // namespace tessoly
