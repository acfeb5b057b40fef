#include "platform/text_screen.h"

#include <algorithm>

namespace tessoly {

void TextScreen::clear() {
  cells_.fill(Cell{});
  column_ = row_ = 0;
  foreground_ = 7;
  background_ = 0;
}

void TextScreen::setColour(int foreground, int background) {
  foreground_ = static_cast<std::uint8_t>(foreground & 15);
  background_ = static_cast<std::uint8_t>(background & 7);
}

void TextScreen::writeLine(const std::string& text) {
  for (char c : text) put(c);
  // A line that ended exactly at the right edge has already moved to the next row.
  if (text.empty() || column_ != 0) newRow();
}

std::string TextScreen::rowText(int row) const {
  std::string text;
  for (int column = 0; column < kColumns; ++column) text += static_cast<char>(cell(column, row).character);
  return text;
}

void TextScreen::newRow() {
  column_ = 0;
  if (++row_ < kRows) return;
  // Past the last row: everything moves up one row and the new bottom row is blank.
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{' ', foreground_, background_});
  row_ = kRows - 1;
}

void TextScreen::put(char c) {
  cells_[row_ * kColumns + column_] = Cell{static_cast<std::uint8_t>(c), foreground_, background_};
  if (++column_ == kColumns) newRow();
}

}  // namespace tessoly
