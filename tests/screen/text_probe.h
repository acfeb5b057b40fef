#pragma once
// Checks that a text stands on the screen as the loaded 6x8 font draws it at size 1, whatever the
// glyphs of the shipped font look like.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "state/editor.h"

namespace tessoly::testing {

// Lit cells must hold `colour`; with `opaque` the unlit cells must hold colour 0, otherwise they
// are not looked at.
inline ::testing::AssertionResult textStands(const Editor& editor, const std::string& text, int colour, int x,
                                             int y, bool opaque) {
  int litCells = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto code = static_cast<unsigned char>(text[k]);
    for (int r = 1; r <= 8; ++r)
      for (int q = 1; q <= 6; ++q) {
        const bool lit = code <= 128 && editor.font.cells[code][r][q] == 1;
        litCells += lit ? 1 : 0;
        if (!lit && !opaque) continue;
        const int px = x + 6 * static_cast<int>(k) + q - 1;
        const int py = y + r;
        const int want = lit ? colour : 0;
        const int got = editor.pc.screen.get(px, py);
        if (got != want)
          return ::testing::AssertionFailure() << "\"" << text << "\" at (" << x << "," << y << "): pixel (" << px
                                               << "," << py << ") is " << got << ", not " << want;
      }
  }
  if (litCells == 0 && !text.empty() && text.find_first_not_of(' ') != std::string::npos)
    return ::testing::AssertionFailure() << "the font has no lit cell for \"" << text << "\"";
  return ::testing::AssertionSuccess();
}

// The number of lit cells of a text in the loaded font.
inline int litCellCount(const Editor& editor, const std::string& text) {
  int count = 0;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    for (int r = 1; r <= 8; ++r)
      for (int q = 1; q <= 6; ++q) count += code <= 128 && editor.font.cells[code][r][q] == 1 ? 1 : 0;
  }
  return count;
}

}  // namespace tessoly::testing
