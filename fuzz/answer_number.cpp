// The reader of numeric answers on any typed text: no undefined behaviour, a result in the
// 16-bit range that is the value taken to the nearest integer (halves to even), letters read
// in either case, and blanks, tabs and line feeds ignored wherever they are.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <string>

#include "screen/prompt.h"
#include "support/fuzz_check.h"

using namespace tessoly;

namespace {

// The expected integer for a value, computed another way: the current rounding mode is to
// nearest with ties to even.
long expectedNumber(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 32767.0) return 32767;
  if (value <= -32768.0) return -32768;
  return std::lrint(value);
}

bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string changedCase(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

std::string withoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') out.push_back(c);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string answer(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(std::fegetround() == FE_TONEAREST, "the rounding mode changed");

  const double value = answerValue(answer);
  const std::int16_t number = answerNumber(answer);
  const long expected = expectedNumber(value);
  FUZZ_CHECK(number >= -32768 && number <= 32767, "%d", number);
  FUZZ_CHECK(number == expected, "value %.17g gave %d, expected %ld", value, number, expected);
  // A finite value within the range never moves more than half a unit.
  if (std::isfinite(value) && value > -32768.0 && value < 32767.0) {
    FUZZ_CHECK(std::fabs(value - number) <= 0.5, "value %.17g gave %d", value, number);
  }

  FUZZ_CHECK(sameValue(answerValue(changedCase(answer)), value), "case changed the value %.17g", value);
  FUZZ_CHECK(sameValue(answerValue(withoutBlanks(answer)), value), "blanks changed the value %.17g", value);
  // A number then anything that is not part of it: the rest is never read.
  FUZZ_CHECK(sameValue(answerValue(answer + "\x01" + answer), value), "text after the number changed it");
  return 0;
}
