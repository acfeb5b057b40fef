#include "app/mouse_painting.h"

#include <array>

#include "palette/palette_editing.h"
#include "platform/graphics_kit.h"
#include "platform/hidden_cursor.h"
#include "screen/editor_text.h"
#include "screen/layout.h"
#include "screen/text_renderer.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

constexpr std::int16_t kPickFromX = kSwatchX;  // the swatches and everything right of them
constexpr std::int16_t kPaintEnd = kGridEnd;   // the grid without its right and bottom lines

// What each button combination picks into, and which indicator shows it.
struct ButtonRow {
  std::int16_t buttons;
  std::int16_t EditorState::*colour;
  int indicator;
};

constexpr std::array<ButtonRow, 3> kButtonRows = {{
    {1, &EditorState::leftColour, 0},
    {2, &EditorState::rightColour, 1},
    {3, &EditorState::bothButtonsColour, 2},
}};

void pickColour(Editor& editor, const ButtonRow& row, std::int16_t x, std::int16_t y) {
  auto& kit = editor.pc.kit;
  const HiddenCursor hidden(kit);  // first, so that the pixel read is the screen's and not the cursor's
  const std::int16_t picked = kit.readPoint(x, y);
  editor.state.*row.colour = picked;
  kit.drawFilledCircle(kSet, picked, static_cast<std::int16_t>(kIndicatorDiscX[row.indicator]), kIndicatorDiscY,
                       kIndicatorDiscRadius);
  // Opaque, with trailing blanks that cover a longer number drawn there before.
  EditorText(editor).draw(numberText(picked) + "   ", {.x = kIndicatorNumberX[row.indicator],
                                                       .y = kIndicatorNumberY,
                                                       .colour = 15,
                                                       .background = TextBackground::Opaque});
  if (row.buttons == 1) showColourReadout(editor);
}

}  // namespace

void handleMouse(Editor& editor, std::int16_t x, std::int16_t y, std::int16_t buttons) {
  for (const ButtonRow& row : kButtonRows) {
    if (row.buttons != buttons) continue;
    if (x >= kPickFromX) {
      pickColour(editor, row, x, y);
    } else if (x < kPaintEnd && y < kPaintEnd) {
      plotCell(editor, x, y, editor.state.*row.colour);
    }
    return;
  }
}

void plotCell(Editor& editor, std::int16_t x, std::int16_t y, std::int16_t colour) {
  auto& kit = editor.pc.kit;
  const int u = x / kGridCell, v = y / kGridCell;
  const auto at = [](int base) { return static_cast<std::int16_t>(base); };
  // With the grid shown, the cell's inside; with it hidden, its 10x10 square. The cell's right and
  // bottom edges belong to the neighbours' areas and stay as they are.
  const int inset = editor.state.gridHidden ? 0 : 1;
  const int left = kGridCell * u, top = kGridCell * v, last = kGridCell - 1;
  const HiddenCursor hidden(kit);
  // The cell of the tile being edited takes the colour as the true-size tile shows it.
  editor.store.tile[static_cast<std::size_t>(16 * v + u)] = shownColour(colour);
  kit.drawFilledBox(kSet, colour, at(left + inset), at(top + inset), at(left + last), at(top + last));
  if (editor.state.tilingOn) {
    // The same pixel in the true-size tile and its eight copies, column of blocks by column.
    for (int blockX = kTilingLeft; blockX < kTilingRight; blockX += kTileSide)
      for (int blockY = kTilingTop; blockY < kTilingBottom; blockY += kTileSide)
        kit.drawPoint(kSet, colour, at(blockX + u), at(blockY + v));
  } else {
    kit.drawPoint(kSet, colour, at(kTileX + u), at(kTileY + v));
  }
}

void toggleMouseCursor(Editor& editor) {
  if (!editor.state.customCursor) {
    editor.pc.kit.setMouseCursor(editor.crosshairCursor);
    editor.state.customCursor = true;
  } else if (editor.state.customCursor) {
    editor.pc.kit.restoreDefaultCursor();
    editor.state.customCursor = false;
  }
  showStatus(editor);
}

std::string crosshairCursorImage() {
  constexpr int kWidth = 16, kHeight = 24;
  constexpr char kClear = static_cast<char>(255);
  constexpr char kInk = static_cast<char>(95);
  // A ring with a cross through it, centred on (7, 8); rows 17 to 23 and column 15 stay clear.
  static const std::array<const char*, 17> kRows = {
      ".......#........",  // 0
      ".......#........",  // 1
      "....#######.....",  // 2
      "...#...#...#....",  // 3
      "..#....#....#...",  // 4
      "..#....#....#...",  // 5
      "..#....#....#...",  // 6
      "..#....#....#...",  // 7
      "###############.",  // 8
      "..#....#....#...",  // 9
      "..#....#....#...",  // 10
      "..#....#....#...",  // 11
      "..#....#....#...",  // 12
      "...#...#...#....",  // 13
      "....#######.....",  // 14
      ".......#........",  // 15
      ".......#........",  // 16
  };
  // The hot spot is (2, 2), up and left of the centre: the painted cell is the one under that point.
  std::string image = {2, 2};
  image.append(kWidth * kHeight, kClear);
  for (std::size_t row = 0; row < kRows.size(); ++row)
    for (int column = 0; column < kWidth; ++column)
      if (kRows[row][column] == '#') image[2 + row * kWidth + column] = kInk;
  return image;
}

}  // namespace tessoly
