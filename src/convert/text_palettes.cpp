/*
 * Reads and writes text palettes in three formats and turns their 8-bit colours into the 6-bit
 * Palette. Each parser splits the text with linesOf and reads one colour a line. A bad line throws
 * through failAt, naming its line counted from 1. The colours read go to toSixBitPalette, which
 * fills the entries and may add a rounding note. Notes build up in one string through addNote. The
 * GIMP and JASC sniffers look only at the first 64 bytes, and the writers emit every entry widened
 * back to 8 bits.
 */
#include "convert/text_palettes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "convert/convert_errors.h"

namespace tessoly::convert {

namespace {

constexpr char kGimpMagic[] = "GIMP Palette";
constexpr char kJascMagic[] = "JASC-PAL";

// Lines without their ends ("\n" or "\r\n"), a UTF-8 byte order mark dropped.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  // rfind at position 0 tests for a prefix, so the three order-mark bytes are skipped only at the
  // very start.
  std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  // Text ending in "\n" gives no empty last line, since start then reaches the size; "a\n\nb"
  // gives "a", "" and "b".
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Dropping the "\r" makes CRLF files read the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  // " 12 34\t" gives "12 34". A line of blanks only gives an empty string.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

[[noreturn]] void failAt(std::size_t index, const std::string& what) {
  throw ConvertError("line " + std::to_string(index + 1) + ": " + what);
}

// One whole number of 0 to 255, followed by a blank or the end of the line.
bool readValue(std::istringstream& stream, long& value) {
  value = -1;
  // Values below 0 or above 255, such as "256" or "-1", are refused.
  if (!(stream >> value) || value < 0 || value > 255) return false;
  const int next = stream.peek();
  // For "12.5", 12 is read and the peek sees '.', so the value is refused.
  return next == EOF || next == ' ' || next == '\t';  // not "12.5" or "12abc"
}

// Red, green and blue (and an alpha value when `withAlpha`, which is read and dropped) at the
// start of the line; `rest` receives what follows.
bool readColour(const std::string& line, bool withAlpha, Colour8& colour, std::string& rest) {
  std::istringstream stream(line);
  long value = 0;
  // Components are read in order and reading stops at the first bad one, which can leave colour
  // partly written; callers then fail the line.
  for (std::uint8_t* component : {&colour.red, &colour.green, &colour.blue}) {
    if (!readValue(stream, value)) return false;
    *component = static_cast<std::uint8_t>(value);
  }
  if (withAlpha && !readValue(stream, value)) return false;
  // rest receives what follows the colour, such as a GIMP colour's name; the JASC parser checks it
  // for an alpha value.
  std::getline(stream, rest);
  return true;
}

constexpr char kAlphaNote[] = "its alpha values are left out: Tessoly's colours have no transparency";

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "RRGGBB" or "#RRGGBB".
bool readHexColour(const std::string& line, Colour8& colour) {
  // "#ff8000" and "ff8000" both give the digits "ff8000".
  const std::string digits = line.rfind('#', 0) == 0 ? line.substr(1) : line;
  if (digits.size() != 6) return false;
  std::uint8_t values[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(digits[2 * i]);
    const int low = hexDigit(digits[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // The pair "ff" gives 15 * 16 + 15 = 255.
    values[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  colour = {values[0], values[1], values[2]};
  return true;
}

// The value the 6-bit palette shows for an 8-bit one, and whether that counts as the same: a
// value widened by times 4 is the same colour too.
int roundingOf(std::uint8_t value) {
  const std::uint8_t six = eightToSixBits(value);
  // A value equal to its 6-bit value times 4 counts as exact. Any other value's rounding is its
  // distance from what sixToEightBits gives back.
  if (value == six * 4) return 0;
  return std::abs(int{value} - int{sixToEightBits(six)});
}

}  // namespace

void addNote(std::string* note, const std::string& part) {
  // A null note means the caller wants no note, and an empty part adds nothing.
  if (note == nullptr || part.empty()) return;
  *note += (note->empty() ? "" : "; ") + part;
}

Palette toSixBitPalette(const std::vector<Colour8>& colours, std::string* note) {
  // Value-initialised, so entries past the colours given stay zero, which is black.
  Palette palette{};
  int rounded = 0;
  int most = 0;
  // Colours beyond the palette's size are dropped; the parsers refuse them before this point.
  for (std::size_t n = 0; n < colours.size() && n < palette.size(); ++n) {
    const Colour8& colour = colours[n];
    palette[n] = {eightToSixBits(colour.red), eightToSixBits(colour.green), eightToSixBits(colour.blue)};
    // A colour's rounding is its worst component. rounded counts the colours that moved, and most
    // keeps the largest move over all of them.
    const int moved = std::max({roundingOf(colour.red), roundingOf(colour.green), roundingOf(colour.blue)});
    if (moved > 0) ++rounded;
    most = std::max(most, moved);
  }
  // Nothing is added when every colour was exact, so the note stays as it was.
  if (rounded > 0) {
    addNote(note, std::to_string(rounded) + (rounded == 1 ? " colour was" : " colours were") +
                      " rounded to the 6-bit palette, by at most " + std::to_string(most) + " in a value of 0 to 255");
  }
  return palette;
}

bool looksLikeGimpPalette(const std::string& text) {
  // Only the first 64 bytes are split into lines; substr copes with shorter text.
  const auto lines = linesOf(text.substr(0, 64));
  return !lines.empty() && trimmed(lines[0]) == kGimpMagic;
}

bool looksLikeJascPalette(const std::string& text) {
  const auto lines = linesOf(text.substr(0, 64));
  return !lines.empty() && trimmed(lines[0]) == kJascMagic;
}

Palette parseGimpPalette(const std::string& text, std::string* note) {
  const auto lines = linesOf(text);
  if (lines.empty() || trimmed(lines[0]) != kGimpMagic) failAt(0, "not a GIMP palette (it must begin \"GIMP Palette\")");
  std::vector<Colour8> colours;
  bool withAlpha = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string line = trimmed(lines[i]);
    // A Channels line sets the alpha mode for the colour lines after it. Only RGB and RGBA are
    // accepted.
    if (startsWith(line, "Channels:")) {
      // 9 is the length of "Channels:".
      const std::string channels = trimmed(line.substr(9));
      if (channels != "RGB" && channels != "RGBA") failAt(i, "channels " + channels + ": RGB or RGBA expected");
      withAlpha = channels == "RGBA";
      continue;
    }
    // Blank lines, comments and the Name and Columns header lines carry no colour.
    if (line.empty() || line[0] == '#' || startsWith(line, "Name:") || startsWith(line, "Columns:")) continue;
    Colour8 colour;
    std::string name;
    // name receives the rest of the line after the colour and is not used.
    if (!readColour(line, withAlpha, colour, name)) {
      failAt(i, withAlpha ? "expected red, green, blue and alpha, each 0 to 255"
                          : "expected red, green and blue, each 0 to 255");
    }
    // Checked before the push, so the error names the line of the 257th colour.
    if (colours.size() == 256) failAt(i, "more than 256 colours");
    colours.push_back(colour);
  }
  if (withAlpha) addNote(note, kAlphaNote);
  return toSixBitPalette(colours, note);
}

Palette parseJascPalette(const std::string& text, std::string* note) {
  const auto lines = linesOf(text);
  if (lines.empty() || trimmed(lines[0]) != kJascMagic) failAt(0, "not a JASC palette (it must begin \"JASC-PAL\")");
  if (lines.size() < 2 || trimmed(lines[1]) != "0100") failAt(1, "unknown JASC palette version (0100 expected)");
  if (lines.size() < 3) failAt(2, "the number of colours is missing");
  const std::string countText = trimmed(lines[2]);
  std::size_t count = 0;
  for (char c : countText) {
    // Testing count before each digit stops long digit strings early: "99999" fails at its fourth
    // digit, where count is already 999. Empty text leaves count at 0 and is refused below.
    if (c < '0' || c > '9' || count > 256) failAt(2, "the number of colours must be 1 to 256");
    count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  if (count < 1 || count > 256) failAt(2, "the number of colours must be 1 to 256");
  std::vector<Colour8> colours(count);
  bool withAlpha = false;
  for (std::size_t n = 0; n < count; ++n) {
    // Colour lines start on the fourth line, index 3.
    const std::size_t i = 3 + n;
    if (i >= lines.size()) failAt(i, "the file ends after " + std::to_string(n) + " of its " + countText + " colours");
    std::string rest;
    if (!readColour(trimmed(lines[i]), false, colours[n], rest)) failAt(i, "expected red, green and blue, each 0 to 255");
    // Some programs write an alpha value after the colour.
    if (!trimmed(rest).empty()) {
      long alpha = 0;
      std::string after;
      std::istringstream stream(trimmed(rest));
      // Exactly one value may follow the colour. "10 20 30 255" passes, while "10 20 30 255 x"
      // fails because reading `after` succeeds.
      if (!readValue(stream, alpha) || !(stream >> after).fail()) {
        failAt(i, "expected red, green and blue (and perhaps alpha), each 0 to 255");
      }
      withAlpha = true;
    }
  }
  // Lines after the announced colours must be blank.
  for (std::size_t i = 3 + count; i < lines.size(); ++i) {
    if (!trimmed(lines[i]).empty()) failAt(i, "more colours than the " + countText + " the file announces");
  }
  if (withAlpha) addNote(note, kAlphaNote);
  return toSixBitPalette(colours, note);
}

bool looksLikeHexPalette(const std::string& text) {
  bool any = false;
  // any becomes true only on a readable colour line, so a blank or empty text is not taken for a
  // hex palette.
  for (const std::string& line : linesOf(text)) {
    const std::string colour = trimmed(line);
    Colour8 ignored;
    if (colour.empty()) continue;
    if (!readHexColour(colour, ignored)) return false;
    any = true;
  }
  return any;
}

Palette parseHexPalette(const std::string& text, std::string* note) {
  const auto lines = linesOf(text);
  std::vector<Colour8> colours;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = trimmed(lines[i]);
    if (line.empty()) continue;
    Colour8 colour;
    if (!readHexColour(line, colour)) failAt(i, "expected a colour of six hex digits, RRGGBB");
    if (colours.size() == 256) failAt(i, "more than 256 colours");
    colours.push_back(colour);
  }
  // A text with no colour line at all is refused rather than read as an all-black palette.
  if (colours.empty()) throw ConvertError("no colours: a .hex palette holds one RRGGBB a line");
  return toSixBitPalette(colours, note);
}

std::string formatGimpPalette(const Palette& palette, const std::string& name) {
  std::string text = std::string(kGimpMagic) + "\nName: " + name + "\nColumns: 16\n#\n";
  char line[64];
  for (std::size_t n = 0; n < palette.size(); ++n) {
    // Each line reads like "  0   0   0\tIndex 0". Values below 100 are padded to three columns,
    // and 64 bytes is well beyond the longest line.
    std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %zu\n", sixToEightBits(palette[n][0]),
                  sixToEightBits(palette[n][1]), sixToEightBits(palette[n][2]), n);
    text += line;
  }
  return text;
}

std::string formatHexPalette(const Palette& palette) {
  std::string text;
  // "rrggbb\n" and its terminating NUL take 8 of the 16 bytes.
  char line[16];
  for (const auto& entry : palette) {
    std::snprintf(line, sizeof line, "%02x%02x%02x\n", sixToEightBits(entry[0]), sixToEightBits(entry[1]),
                  sixToEightBits(entry[2]));
    text += line;
  }
  return text;
}

std::string formatJascPalette(const Palette& palette) {
  // JASC is written with CRLF line ends and always announces 256 colours.
  std::string text = std::string(kJascMagic) + "\r\n0100\r\n256\r\n";
  for (const auto& entry : palette) {
    text += std::to_string(sixToEightBits(entry[0])) + " " + std::to_string(sixToEightBits(entry[1])) + " " +
            std::to_string(sixToEightBits(entry[2])) + "\r\n";
  }
  return text;
}

}  // namespace tessoly::convert
