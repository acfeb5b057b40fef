#pragma once
// The one-line input prompt and the reading of numbers from a typed answer.
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/text_renderer.h"
#include "state/editor.h"

namespace tessoly {

// Reads one line from the keyboard, echoing it with the kit's 8x14 font at (x, y - 4), until Enter.
std::string promptLine(Pc& pc, std::int16_t colour, std::int16_t x, std::int16_t y);

// A question on the message line, and where and how its answer is echoed.
struct Question {
  std::string_view text;
  std::int16_t colour;
  std::int16_t answerColour;
  int answerX;
  int x = kTextLeft;
  TextBackground background = TextBackground::Transparent;
};
// The question the tile set and palette files are asked by: opaque, the answer two pixels on.
Question fileNameQuestion(std::string_view text);
// Draws the question and reads the answer typed to it, until Enter.
std::string askOnMessageLine(Editor& editor, const Question& question);

// The number an answer begins with, as a double: blanks, tabs and line feeds skipped (also inside
// the number), sign, digits, fraction, E or D exponent, &H hexadecimal, &O or & octal; 0 when the
// answer holds no number.
double answerValue(const std::string& answer);
// answerValue taken to the nearest integer, halves to even, clamped to -32768..32767.
std::int16_t answerNumber(const std::string& answer);

}  // namespace tessoly
