#include "app/help.h"

#include <string>
#include <vector>

#include "app/editing_screen.h"
#include "platform/draw_layer.h"
#include "screen/font.h"

namespace tessoly {

namespace {

struct HelpLine {
  std::int16_t x;
  std::int16_t y;
  const char* text;
};

// The pages' lines in the order they are drawn. The palette lines read the other way round from
// the keys ("O" loads, "P" saves); the pages are kept as they have always read.
const std::vector<HelpLine> kPageOne = {
    {5, 20, "S: Save Current Tileset"},
    {5, 30, "L: Load a Tileset"},
    {5, 40, "+: Next Tile"},
    {5, 50, "-: Previous Tile"},
    {5, 60, "G: Toggle Grid on/off"},
    {5, 70, "T: Toggle tiling on/off"},
    {5, 80, "1-9: Goto tile x"},
    {5, 90, "F: Fill screen with left color"},
    {5, 100, "C: Change grid color"},
    {5, 110, "Pg Up: Increment red"},
    {5, 120, "Home:  Decrement red"},
    {5, 130, "Right arrow: Increment green"},
    {5, 140, "Left  arrow: Decrement green"},
    {5, 150, "Pg Down: Increment blue"},
    {5, 160, "End:     Decrement blue"},
    {5, 170, "Q: Quit"},
    {5, 190, "Esc: Draw a sprite :)"},
    {150, 190, "F1: Next Page (page 1/2)"},
};

const std::vector<HelpLine> kPageTwo = {
    {5, 20, "D: Delete Current Tileset"},
    {5, 30, "ALT + D: Darken Tile"},
    {5, 40, "ALT + L: Lighten Tile"},
    {5, 50, "F1: save current tile as PCX file"},
    {5, 60, "[: Rotate tile left 90 degrees"},
    {5, 70, "]: Rotate tile right 90 degrees"},
    {5, 80, ";: Flip tile horizantal"},
    {5, 90, "': Flip tile vertical"},
    {5, 100, "P: Load Palette"},
    {5, 110, "O: Save Palette"},
    {5, 120, "M: Toggle wacky text"},
    {5, 130, "I: Inverse Palette (looks cool sometimes)"},
    {5, 140, "R: Toggle random text colors"},
    {5, 150, "ALT + M: Toggle Mouse Cursor"},
    {5, 190, "Esc: Draw a sprite :)"},
    {150, 180, "F1: Next Page (page 2/2)"},
    {150, 190, "F2: Previous Page"},
};


void drawPage(Editor& editor, int page) {
  editor.pc.kit.fillScreen(5);
  drawText(editor, "Tessoly ver 1.0 key help - tile editing", 14, kCentredX, 5, 1, TextBackground::Transparent);
  for (const HelpLine& line : page == 1 ? kPageOne : kPageTwo)
    drawText(editor, line.text, 106, line.x, line.y, 1, TextBackground::Transparent);
}

}  // namespace

void showHelp(Editor& editor) {
  Pc& pc = editor.pc;
  // The pages cover the true-size tile, the only copy of the tile being edited.
  const Block16 savedTile = storeBlock(pc.screen, kTileX, kTileY);

  int page = 1;
  drawPage(editor, page);
  for (;;) {
    KeyString key;
    try {
      key = pc.waitKey();
    } catch (...) {
      // The program ends from the help screen: the tile goes back where the end of the program
      // stores it from.
      putBlock(pc.screen, savedTile, kTileX, kTileY);
      throw;
    }
    if (key == extendedKey(59)) {  // F1
      page = page == 2 ? 1 : page + 1;
      drawPage(editor, page);
    } else if (key == extendedKey(60)) {  // F2
      page = page == 1 ? 2 : page - 1;
      drawPage(editor, page);
    } else if (key == "\x1b") {
      break;
    }
  }

  rebuildEditingScreen(editor, savedTile);
}

}  // namespace tessoly
