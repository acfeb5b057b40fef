#include "screen/font.h"

#include <cmath>
#include <cstddef>

#include "platform/draw_layer.h"
#include "platform/errors.h"
#include "screen/prompt.h"

namespace tessoly {

namespace {

constexpr char kFontFileName[] = ".\\fontdata.dat";
constexpr int kFontValues = 126 * 8 * 6;

// Reads the values of a font file one after another, with the separators of the DOS runtime's
// number input: a value ends at a comma, a blank, a carriage return (with its line feed) or the
// end of the file; tabs and lone line feeds are no separators and vanish inside a value.
class FontReader {
 public:
  explicit FontReader(const std::vector<std::uint8_t>& content) : content_(content) {}

  std::int16_t next() {
    while (pos_ < content_.size() && content_[pos_] == ' ') ++pos_;
    if (pos_ >= content_.size()) throw DosError("Input past end of file");

    std::string text;
    bool afterLoneLineFeed = false;
    while (pos_ < content_.size()) {
      const std::uint8_t c = content_[pos_];
      if (c == '\t') {
        ++pos_;
        afterLoneLineFeed = false;
        continue;
      }
      if (c == '\n' || (c == '\r' && afterLoneLineFeed)) {
        // A line feed that no carriage return announced, and the one carriage return right
        // after it, do not end the value; a second carriage return does.
        afterLoneLineFeed = c == '\n';
        ++pos_;
        continue;
      }
      afterLoneLineFeed = false;
      if (c == ',') {
        ++pos_;
        break;
      }
      if (c == '\r') {
        ++pos_;
        skipLineFeed();
        break;
      }
      if (c == ' ') {
        while (pos_ < content_.size() && content_[pos_] == ' ') ++pos_;
        if (pos_ < content_.size() && content_[pos_] == ',') {
          ++pos_;
        } else if (pos_ < content_.size() && content_[pos_] == '\r') {
          ++pos_;
          skipLineFeed();
        }
        break;
      }
      text.push_back(static_cast<char>(c));
      ++pos_;
    }
    return toValue(text);
  }

 private:
  void skipLineFeed() {
    if (pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
  }

  // The value text as a number taken to the nearest integer; one that does not fit in 16 bits
  // is an overflow, as the runtime's integer input made it.
  static std::int16_t toValue(const std::string& text) {
    const double value = answerValue(text);
    if (std::isnan(value) || value < -32768.5 || value >= 32767.5) throw DosError("Overflow");
    return answerNumber(text);
  }

  const std::vector<std::uint8_t>& content_;
  std::size_t pos_ = 0;
};

// The next colour of a wacky run: one up, and back to 0 after 168.
std::int16_t nextWackyColour(std::int16_t colour) {
  const int next = colour + 1;
  return static_cast<std::int16_t>(next > 168 ? 0 : next);
}

// Rounds towards minus infinity, unlike C++'s division.
int floorDivide(int a, int b) {
  const int quotient = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

}  // namespace

void parseFont(const std::vector<std::uint8_t>& content, FontTable& font) {
  FontReader reader(content);
  FontTable loaded;
  int count = 0;
  for (int c = 1; c <= 126; ++c)
    for (int r = 1; r <= 8; ++r)
      for (int q = 1; q <= 6; ++q) {
        loaded.cells[c][r][q] = reader.next();
        ++count;
      }
  static_assert(kFontValues == 6048);
  font = loaded;
}

void loadFont(Editor& editor) {
  try {
    parseFont(editor.pc.files.readWholeFile(kFontFileName), editor.font);
  } catch (const DosError& error) {
    if (!error.fileName().empty()) throw;
    throw DosError(error.what(), kFontFileName);
  }
}

void drawTextRun(Editor& editor, const std::string& text, std::int16_t& colour, std::int16_t x, std::int16_t y,
                 std::int16_t size, TextBackground background) {
  const int cellSize = size > 10 ? 10 : (size < 1 ? 1 : size);
  const int top = floorDivide(y, cellSize);
  // Wide enough for any text length: a centred long text starts far off the left edge.
  const long long left = x == kCentredX ? kScreenCentreX - 3LL * cellSize * static_cast<long long>(text.size()) : x;
  const bool wacky = editor.state.wackyText;

  std::int16_t cellColour = 0;
  long long pen = 0;
  for (const char ch : text) {
    const unsigned char code = static_cast<unsigned char>(ch);
    for (int r = 1; r <= 8; ++r) {
      for (int q = 1; q <= 6; ++q) {
        // Codes beyond the table draw as blanks.
        const std::int16_t v = code <= 128 ? editor.font.cells[code][r][q] : 0;
        if (v == 0) {
          cellColour = 0;
        } else if (v == 1) {
          cellColour = colour;
          if (wacky) colour = nextWackyColour(colour);
        }
        const bool fill = background == TextBackground::Opaque || cellColour != 0;
        if (!fill) continue;
        const long long cellX = left + pen + static_cast<long long>(q - 1) * cellSize;
        const int cellY = (top + r) * cellSize;
        if (cellX + cellSize <= 0 || cellX >= kScreenWidth) continue;
        fillRectangle(editor.pc.screen, static_cast<int>(cellX), cellY, static_cast<int>(cellX) + cellSize - 1,
                      cellY + cellSize - 1, static_cast<std::uint8_t>(cellColour & 0xFF));
      }
    }
    pen += 6LL * cellSize;
  }
}

std::int16_t pickTextColour(Editor& editor, std::int16_t fixedColour, std::int16_t range) {
  if (!editor.state.randomTextColours) return fixedColour;
  const double f = editor.pc.random.next();
  return static_cast<std::int16_t>(std::floor(f * range));
}

}  // namespace tessoly
