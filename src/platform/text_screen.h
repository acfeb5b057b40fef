#pragma once
// The 80x25 colour text screen that the program ends on.
#include <array>
#include <cstdint>
#include <string>

namespace tessoly {

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;  // text colours 0 to 15
    std::uint8_t background = 0;  // text colours 0 to 7
  };

  // Clears the screen to blanks in light grey on black and puts the cursor at the top left.
  void clear();
  void setColour(int foreground, int background);
  // Writes the text at the cursor in the current colours, wrapping at the right edge, then moves
  // to the start of the next row. A line that fills all 80 columns leaves no empty row after it.
  // Past the last row the screen scrolls up.
  void writeLine(const std::string& text);

  const Cell& cell(int column, int row) const { return cells_[row * kColumns + column]; }
  // The characters of one row, trailing blanks kept.
  std::string rowText(int row) const;

 private:
  void newRow();
  void put(char c);
  std::array<Cell, kColumns * kRows> cells_{};
  int column_ = 0, row_ = 0;
  std::uint8_t foreground_ = 7, background_ = 0;
};

}  // namespace tessoly
