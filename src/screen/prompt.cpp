#include "screen/prompt.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "screen/editor_text.h"

namespace tessoly {

namespace {

// A key string of one character; extended keys (NUL and a scan code) are passed over.
unsigned char waitForCharacter(Pc& pc) {
  for (;;) {
    const std::string key = pc.waitKey();
    if (key.size() == 1) return static_cast<unsigned char>(key[0]);
  }
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
int hexDigitValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits in base 8 or 16 from `pos` on; doubles cannot overflow into undefined behaviour, a
// very long run just becomes infinity, which the caller clamps.
double readRadixDigits(const std::string& s, std::size_t pos, int base) {
  double value = 0;
  for (; pos < s.size(); ++pos) {
    const char c = s[pos];
    const bool fits = base == 16 ? isHexDigit(c) : (c >= '0' && c <= '7');
    if (!fits) break;
    value = value * base + hexDigitValue(c);
  }
  return value;
}

// A decimal number from `pos` on: sign, digits, fraction, exponent after E or D. Built into a
// plain text for strtod, which rounds correctly.
double readDecimal(const std::string& s, std::size_t pos) {
  std::string number;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) number.push_back(s[pos++]);
  bool anyDigit = false;
  for (; pos < s.size() && isDigit(s[pos]); ++pos) {
    number.push_back(s[pos]);
    anyDigit = true;
  }
  std::string fraction;
  if (pos < s.size() && s[pos] == '.') {
    for (++pos; pos < s.size() && isDigit(s[pos]); ++pos) {
      fraction.push_back(s[pos]);
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;
  // The exponent, held within a range that already gives 0 or infinity.
  long exponent = 0;
  if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'D')) {
    ++pos;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
    for (; pos < s.size() && isDigit(s[pos]); ++pos) {
      if (exponent < 100000) exponent = exponent * 10 + (s[pos] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // strtod reads the decimal point of the current locale.
  const char* point = std::localeconv()->decimal_point;
  if (!fraction.empty()) number.append(point).append(fraction);
  number.append("e").append(std::to_string(exponent));
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

std::string promptLine(Pc& pc, std::int16_t colour, std::int16_t x, std::int16_t y) {
  GraphicsKit& kit = pc.kit;
  const auto echoRow = static_cast<std::int16_t>(y - kAnswerRise);
  std::string answer;
  for (;;) {
    kit.drawKitString(kSet, colour, 0, answer, x, echoRow);
    const unsigned char c = waitForCharacter(pc);
    if (c >= 32 && c <= 127) {
      answer.push_back(static_cast<char>(c));
    } else if (c == 8 && !answer.empty()) {
      // One blank more than the answer holds clears the echo and the cell after it.
      kit.drawKitString(kSet, colour, 0, std::string(answer.size() + 1, ' '), x, echoRow);
      answer.pop_back();
    } else if (c == 13) {
      return answer;
    }
  }
}

double answerValue(const std::string& answer) {
  // Blanks, tabs and line feeds count nowhere, not even between digits; letters count in either case.
  std::string s;
  for (const char c : answer) {
    if (c == ' ' || c == '\t' || c == '\n') continue;
    s.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  if (!s.empty() && s[0] == '&') {
    if (s.size() > 1 && s[1] == 'H') return readRadixDigits(s, 2, 16);
    if (s.size() > 1 && s[1] == 'O') return readRadixDigits(s, 2, 8);
    return readRadixDigits(s, 1, 8);
  }
  return readDecimal(s, 0);
}

std::int16_t answerNumber(const std::string& answer) {
  const double value = answerValue(answer);
  if (std::isnan(value)) return 0;
  // Out of range numbers go to the nearest end, before any conversion to an integer.
  if (value >= 32767.0) return 32767;
  if (value <= -32768.0) return -32768;
  double whole = std::floor(value);
  const double rest = value - whole;  // exact for numbers this small
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  return static_cast<std::int16_t>(whole);
}

Question fileNameQuestion(std::string_view text) {
  return {.text = text, .colour = 31, .answerColour = 31, .answerX = fileAnswerX(text),
          .background = TextBackground::Opaque};
}

std::string askOnMessageLine(Editor& editor, const Question& question) {
  EditorText(editor).draw(question.text, {.x = question.x, .y = kMessageY, .colour = question.colour,
                                          .background = question.background});
  return promptLine(editor.pc, question.answerColour, static_cast<std::int16_t>(question.answerX), kMessageY);
}

}  // namespace tessoly
