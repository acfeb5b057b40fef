#pragma once
// The text renderer: text in the 6x8 font, each cell of a glyph a filled square on the screen.
#include <cstdint>
#include <string_view>

#include "platform/screen.h"
#include "state/font_table.h"

namespace tessoly {

// Whether a text's unlit cells are filled with colour 0 or left as they are.
enum class TextBackground { Transparent, Opaque };
// An x that centres the text on the screen.
constexpr int kCentredX = 999;

// Where a text goes and how it looks. The first row of cells is drawn one cell below y rounded
// down to a whole number of cells.
struct TextStyle {
  int x = 0;
  int y = 0;
  std::int16_t colour = 0;
  // Wacky text: each lit cell takes the colour after the last one's, from 0 again after 168.
  bool wacky = false;
  TextBackground background = TextBackground::Transparent;
  int size = 1;  // a cell's side in pixels, held to 1..10
};

// Draws text on the screen in the font. Returns the colour the next lit cell would take, which is
// the style's colour unless the text is wacky, so that a second text can continue the run.
std::int16_t drawText(Screen& screen, const FontTable& font, std::string_view text, const TextStyle& style);

}  // namespace tessoly
