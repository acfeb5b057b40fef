#include "tiles/transforms.h"

#include <cstddef>
#include <utility>

#include "platform/hidden_cursor.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

// Where the new pixel (u, v) comes from in the old tile.
std::pair<int, int> sourceOf(TileTurn turn, int u, int v) {
  switch (turn) {
    case TileTurn::RotateRight: return {v, 15 - u};  // a quarter turn clockwise
    case TileTurn::RotateLeft: return {15 - v, u};   // a quarter turn anticlockwise
    case TileTurn::FlipLeftRight: return {15 - u, v};
    case TileTurn::FlipTopBottom: return {u, 15 - v};
  }
  return {u, v};
}

}  // namespace

void rotateOrFlip(Editor& editor, TileTurn turn) {
  const HiddenCursor hidden(editor.pc.kit);
  // Every value is taken before the first is set: each new one comes from another place. The
  // values move whole, so a colour above 255 stays as it was.
  const TileBuffer old = tileBeingEdited(editor);
  TileBuffer turned{};
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) {
      const auto [su, sv] = sourceOf(turn, u, v);
      turned[16 * v + u] = old[16 * sv + su];
    }
  showEditedTile(editor, turned);
  if (editor.state.tilingOn) redrawTiling(editor.pc);
  refreshGrid(editor);
}

void shiftColours(Editor& editor, std::int16_t n, ColourShift shift) {
  const HiddenCursor hidden(editor.pc.kit);
  // Signed 16-bit arithmetic, kept as it shows: colours wrap modulo 256.
  const TileBuffer& old = tileBeingEdited(editor);
  TileBuffer shifted{};
  for (std::size_t i = 0; i < shifted.size(); ++i) {
    shifted[i] = shownColour(static_cast<std::int16_t>(shift == ColourShift::Darken ? old[i] - n : old[i] + n));
  }
  showEditedTile(editor, shifted);
  // The tiling copies keep their old colours until the next fill, rotation or flip.
  refreshGrid(editor);
}

}  // namespace tessoly
