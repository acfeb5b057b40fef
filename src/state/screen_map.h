#pragma once
// Where everything stands on the 320x200 editing screen, each place named once; places that
// follow from others are written so.
#include <array>
#include <utility>

namespace tessoly {

constexpr int kScreenCentreX = 160;

// The enlarged grid: 16x16 cells of 10 pixels from the top left corner, lines between them.
constexpr int kGridCell = 10;
constexpr int kGridEnd = 16 * kGridCell;  // its last line

// The true-size tile, framed one pixel outside.
constexpr int kTileSide = 16;
constexpr int kTileX = 190;
constexpr int kTileY = 50;

// The tiling view: the tile in the middle of a 3x3 block of copies, framed one pixel outside.
constexpr int kTilingLeft = kTileX - kTileSide;
constexpr int kTilingTop = kTileY - kTileSide;
constexpr int kTilingRight = kTileX + 2 * kTileSide - 1;
constexpr int kTilingBottom = kTileY + 2 * kTileSide - 1;
// Top left corners of the eight copies, in the order every copy visits them.
constexpr std::array<std::pair<int, int>, 8> kTilingCopies = {{{kTileX - kTileSide, kTileY},
                                                               {kTileX + kTileSide, kTileY},
                                                               {kTileX, kTileY + kTileSide},
                                                               {kTileX, kTileY - kTileSide},
                                                               {kTileX - kTileSide, kTileY - kTileSide},
                                                               {kTileX + kTileSide, kTileY - kTileSide},
                                                               {kTileX + kTileSide, kTileY + kTileSide},
                                                               {kTileX - kTileSide, kTileY + kTileSide}}};

// The swatch of every colour: 17 to a row from the top left one, 5x5 pixels each.
constexpr int kSwatchX = 234;
constexpr int kSwatchY = 2;
constexpr int kSwatchPitch = 5;
constexpr int kSwatchesPerRow = 17;

// The colour readout of the left button's entry: a bar for each component from the left edge, its
// number to the right of the bars; the rectangle holds all of it.
constexpr int kReadoutLeft = 180;
constexpr int kReadoutTop = 111;
constexpr int kReadoutRight = 263;
constexpr int kReadoutBottom = 139;

// The message line, where questions and messages are drawn, and the status line under it; both
// stand in the band cleared from kStatusTop down.
constexpr int kStatusTop = 175;
constexpr int kMessageY = 180;
constexpr int kStatusY = 190;
constexpr int kTileNumberX = 200;  // "Current tile =" beside "# tiles ="

}  // namespace tessoly
