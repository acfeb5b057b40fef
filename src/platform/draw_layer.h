#pragma once
// The program's own drawing layer, beside the graphics kit: it sets the 320x200 mode, fills the
// squares of the text renderer, and copies 16x16 blocks of screen pixels. It writes screen memory
// directly and knows nothing of the mouse cursor.
#include <array>
#include <cstdint>

#include "formats/tile_grid.h"
#include "platform/screen.h"

namespace tessoly {

// Sets the 320x200 256-colour mode, which clears the screen to colour 0.
void setMode320x200(Screen& screen);
// Fills the rectangle from (x1, y1) to (x2, y2), both included, clipped to the screen.
void fillRectangle(Screen& screen, int x1, int y1, int x2, int y2, std::uint8_t colour);
// Stores the 16x16 block whose top left corner is (x, y); pixels off the screen store 0.
TilePixels storeBlock(const Screen& screen, int x, int y);
// Puts a stored block back with its top left corner at (x, y), clipped to the screen.
void putBlock(Screen& screen, const TilePixels& block, int x, int y);

}  // namespace tessoly
