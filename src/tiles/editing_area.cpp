#include "tiles/editing_area.h"

#include <string_view>

#include "platform/draw_layer.h"
#include "platform/hidden_cursor.h"
#include "screen/layout.h"
#include "screen/prompt.h"

namespace tessoly {

namespace {

constexpr int kCell = kGridCell;
// A 16x16 area right of the grid that nothing draws on: it always holds colour 0.
constexpr int kBlankX = kGridEnd + 1;
constexpr int kBlankY = 0;

// The tiling frame sits one pixel outside the 48x48 tiling view.
void drawTilingFrame(GraphicsKit& kit, std::int16_t colour) {
  kit.drawBox(kSet, colour, kTilingLeft - 1, kTilingTop - 1, kTilingRight + 1, kTilingBottom + 1);
}

// Copies one 16x16 block to the eight tiling places, in their fixed order.
void copyToTilingPlaces(Screen& screen, int fromX, int fromY) {
  const TilePixels block = storeBlock(screen, fromX, fromY);
  for (const auto& [x, y] : kTilingCopies) putBlock(screen, block, x, y);
}

}  // namespace

TileBuffer readTrueSizeTile(GraphicsKit& kit) {
  TileBuffer tile{};
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u)
      tile[16 * v + u] =
          kit.readPoint(static_cast<std::int16_t>(kTileX + u), static_cast<std::int16_t>(kTileY + v));
  return tile;
}

void drawTrueSizeTile(GraphicsKit& kit, const TileBuffer& values) {
  for (int v = 0; v < 16; ++v) {
    for (int u = 0; u < 16; ++u) {
      // The kit keeps the low 8 bits: 256 draws colour 0 and -1 colour 255.
      kit.drawPoint(kSet, values[16 * v + u], static_cast<std::int16_t>(kTileX + u),
                    static_cast<std::int16_t>(kTileY + v));
    }
  }
}

void showEditedTile(Editor& editor, const TileBuffer& values) {
  editor.store.tile = values;
  drawTrueSizeTile(editor.pc.kit, editor.store.tile);
}

const TileBuffer& tileBeingEdited(const Editor& editor) { return editor.store.tile; }

void refreshGrid(Editor& editor) {
  editor.tileBuffer = readTrueSizeTile(editor.pc.kit);
  // With the grid hidden each cell grows by one pixel right and down, so that the cells drawn
  // later cover the lines shared with the earlier ones.
  const int inset = editor.state.gridHidden ? 0 : 1;
  const int span = editor.state.gridHidden ? kCell : kCell - 1;
  for (int v = 0; v < 16; ++v) {
    for (int u = 0; u < 16; ++u) {
      const int x = kCell * u, y = kCell * v;
      editor.pc.kit.drawFilledBox(kSet, editor.tileBuffer[16 * v + u], static_cast<std::int16_t>(x + inset),
                                  static_cast<std::int16_t>(y + inset), static_cast<std::int16_t>(x + span),
                                  static_cast<std::int16_t>(y + span));
    }
  }
}

void drawGridCell(Editor& editor, int u, int v, std::int16_t colour) {
  // With the grid shown, the cell's inside. With it hidden, the cell's 10x10 square; the last
  // column and row also cover the grid's outer lines, as the grown cells of refreshGrid do.
  const bool hidden = editor.state.gridHidden != 0;
  const int x = kCell * u, y = kCell * v;
  const int left = hidden ? x : x + 1, top = hidden ? y : y + 1;
  const int right = x + (hidden && u == 15 ? kCell : kCell - 1);
  const int bottom = y + (hidden && v == 15 ? kCell : kCell - 1);
  editor.pc.kit.drawFilledBox(kSet, colour, static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                              static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom));
}

void redrawTiling(Pc& pc) {
  copyToTilingPlaces(pc.screen, kTileX, kTileY);
  drawTilingFrame(pc.kit, 15);
}

void drawTileFrame(GraphicsKit& kit) {
  kit.drawBox(kSet, 15, kTileX - 1, kTileY - 1, kTileX + kTileSide, kTileY + kTileSide);
}

void drawGridLines(Editor& editor) {
  const std::int16_t colour = editor.state.gridColour;
  for (int at = 0; at <= kGridEnd; at += kCell) {
    const auto a = static_cast<std::int16_t>(at);
    editor.pc.kit.drawLine(kSet, colour, a, 0, a, kGridEnd);
    editor.pc.kit.drawLine(kSet, colour, 0, a, kGridEnd, a);
  }
}

void toggleGrid(Editor& editor) {
  auto& kit = editor.pc.kit;
  if (!editor.state.gridHidden) {
    editor.state.gridHidden = true;
    const HiddenCursor hidden(kit);
    refreshGrid(editor);  // the grown cells cover the lines
    showStatus(editor);
  } else if (editor.state.gridHidden) {
    editor.state.gridHidden = false;
    const HiddenCursor hidden(kit);
    drawGridLines(editor);  // the lines cover each cell's outer ring; the interiors keep their colours
    showStatus(editor);
  }
}

void changeGridColour(Editor& editor) {
  constexpr std::string_view question = "Enter new grid color:";
  const std::string answer =
      askOnMessageLine(editor, {.text = question, .colour = 28, .answerColour = 28, .answerX = answerX(question)});
  editor.state.gridColour = answerNumber(answer);
  auto& kit = editor.pc.kit;
  const HiddenCursor hidden(kit);
  drawGridLines(editor);  // drawn even while the grid is hidden; the next grid rebuild covers them
  kit.drawFilledBox(kSet, 0, 0, kStatusTop, kScreenWidth, kScreenHeight);
  showStatus(editor);
}

void toggleTiling(Editor& editor) {
  auto& kit = editor.pc.kit;
  if (!editor.state.tilingOn) {
    const HiddenCursor hidden(kit);
    copyToTilingPlaces(editor.pc.screen, kTileX, kTileY);
    editor.state.tilingOn = true;
    drawTilingFrame(kit, 15);
  } else if (editor.state.tilingOn) {
    {
      const HiddenCursor hidden(kit);
      copyToTilingPlaces(editor.pc.screen, kBlankX, kBlankY);  // nothing ever draws there, so it clears the copies
      drawTilingFrame(kit, 0);
      drawTileFrame(editor.pc.kit);  // the copies covered it
    }
    editor.state.tilingOn = false;
  }
}

void fillTile(Editor& editor) {
  auto& kit = editor.pc.kit;
  const HiddenCursor hidden(kit);
  editor.store.tile.fill(shownColour(editor.state.leftColour));
  kit.drawFilledBox(kSet, editor.state.leftColour, kTileX, kTileY, kTileX + kTileSide - 1,
                    kTileY + kTileSide - 1);
  if (editor.state.tilingOn) redrawTiling(editor.pc);
  refreshGrid(editor);
}

}  // namespace tessoly
