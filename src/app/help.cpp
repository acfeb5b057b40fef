#include "app/help.h"

#include <string>
#include <vector>

#include "app/editing_screen.h"
#include "platform/draw_layer.h"
#include "platform/keys.h"
#include "screen/editor_text.h"
#include "screen/text_renderer.h"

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
    {kHelpLeftX, 20, "S: Save Current Tileset"},
    {kHelpLeftX, 30, "L: Load a Tileset"},
    {kHelpLeftX, 40, "+: Next Tile"},
    {kHelpLeftX, 50, "-: Previous Tile"},
    {kHelpLeftX, 60, "G: Toggle Grid on/off"},
    {kHelpLeftX, 70, "T: Toggle tiling on/off"},
    {kHelpLeftX, 80, "1-9: Goto tile x"},
    {kHelpLeftX, 90, "F: Fill screen with left color"},
    {kHelpLeftX, 100, "C: Change grid color"},
    {kHelpLeftX, 110, "Pg Up: Increment red"},
    {kHelpLeftX, 120, "Home:  Decrement red"},
    {kHelpLeftX, 130, "Right arrow: Increment green"},
    {kHelpLeftX, 140, "Left  arrow: Decrement green"},
    {kHelpLeftX, 150, "Pg Down: Increment blue"},
    {kHelpLeftX, 160, "End:     Decrement blue"},
    {kHelpLeftX, 170, "Q: Quit"},
    {kHelpLeftX, 190, "Esc: Draw a sprite :)"},
    {kHelpRightX, 190, "F1: Next Page (page 1/2)"},
};

const std::vector<HelpLine> kPageTwo = {
    {kHelpLeftX, 20, "D: Delete Current Tileset"},
    {kHelpLeftX, 30, "ALT + D: Darken Tile"},
    {kHelpLeftX, 40, "ALT + L: Lighten Tile"},
    {kHelpLeftX, 50, "F1: save current tile as PCX file"},
    {kHelpLeftX, 60, "[: Rotate tile left 90 degrees"},
    {kHelpLeftX, 70, "]: Rotate tile right 90 degrees"},
    {kHelpLeftX, 80, ";: Flip tile horizantal"},
    {kHelpLeftX, 90, "': Flip tile vertical"},
    {kHelpLeftX, 100, "P: Load Palette"},
    {kHelpLeftX, 110, "O: Save Palette"},
    {kHelpLeftX, 120, "M: Toggle wacky text"},
    {kHelpLeftX, 130, "I: Inverse Palette (looks cool sometimes)"},
    {kHelpLeftX, 140, "R: Toggle random text colors"},
    {kHelpLeftX, 150, "ALT + M: Toggle Mouse Cursor"},
    {kHelpLeftX, 190, "Esc: Draw a sprite :)"},
    {kHelpRightX, 180, "F1: Next Page (page 2/2)"},
    {kHelpRightX, 190, "F2: Previous Page"},
};


void drawPage(Editor& editor, int page) {
  editor.pc.kit.fillScreen(5);
  const EditorText text(editor);
  text.draw("Tessoly ver 1.0 key help - tile editing", {.x = kCentredX, .y = kHelpTitleY, .colour = 14});
  for (const HelpLine& line : page == 1 ? kPageOne : kPageTwo)
    text.draw(line.text, {.x = line.x, .y = line.y, .colour = 106});
}

}  // namespace

void showHelp(Editor& editor) {
  Pc& pc = editor.pc;
  // The pages cover the true-size tile; the tile being edited stays in its record, and the
  // editing screen is drawn again from it.
  int page = 1;
  drawPage(editor, page);
  for (;;) {
    const std::string key = pc.waitKey();
    if (key == keys::F1) {
      page = page == 2 ? 1 : page + 1;
      drawPage(editor, page);
    } else if (key == keys::F2) {
      page = page == 1 ? 2 : page - 1;
      drawPage(editor, page);
    } else if (key == keys::Escape) {
      break;
    }
  }

  rebuildEditingScreen(editor);
}

}  // namespace tessoly
