#pragma once
// Where everything stands on the 320x200 editing screen, each place named once; places that
// follow from others are written so.
#include <array>
#include <string_view>
#include <utility>

#include "state/font_table.h"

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

// The indicators of the colours the buttons paint with (left, right, both): a disc in the colour
// and the colour's number under it.
constexpr int kIndicatorDiscY = 90;
constexpr int kIndicatorDiscRadius = 4;
constexpr int kIndicatorNumberY = 100;
constexpr std::array<int, 3> kIndicatorDiscX = {170, 220, 270};
constexpr std::array<int, 3> kIndicatorNumberX = {161, 205, 255};

// The colour readout of the left button's entry, a row for each of red, green and blue: the
// component's letter left of the readout, a bar from the left edge with a marker at the component's
// value (0 to 63), and its number right of the bar. The rectangle holds the bars and the numbers.
constexpr int kReadoutRowPitch = 10;
constexpr int kReadoutLeft = 180;
constexpr int kReadoutTop = 111;  // the first row's text y; its text starts one pixel lower
constexpr int kReadoutRight = 263;
constexpr int kReadoutBottom = kReadoutTop + 2 * kReadoutRowPitch + kGlyphRows;  // the last number's last row
constexpr int kReadoutLetterX = 170;
constexpr int kReadoutBarRight = kReadoutLeft + 63;  // where the largest value's marker stands
constexpr int kReadoutNumberX = kReadoutBarRight + 2;
constexpr int kReadoutMarkerLength = 7;
// A redraw clears the rectangle but for its top and bottom rows.
constexpr int kReadoutClearTop = kReadoutTop + 1;
constexpr int kReadoutClearBottom = kReadoutBottom - 1;
// Row 0 is red, 1 green, 2 blue. The letter and the number stand at the row's text y, the marker
// runs down from one pixel below it, and the bar crosses the marker's middle.
constexpr int readoutTextY(int row) { return kReadoutTop + kReadoutRowPitch * row; }
constexpr int readoutMarkerTop(int row) { return readoutTextY(row) + 1; }
constexpr int readoutBarY(int row) { return readoutMarkerTop(row) + kReadoutMarkerLength / 2; }

// The rows of text at the left edge: the help hint, the message line where questions and messages
// are drawn, and the status line under it. The last two stand in the band cleared from kStatusTop
// to the bottom of the screen.
constexpr int kTextLeft = 0;
constexpr int kHintY = 165;
constexpr int kStatusTop = 175;
constexpr int kMessageY = 180;
constexpr int kStatusY = 190;
constexpr int kTileNumberX = 200;  // "Current tile =" beside "# tiles ="

// A question on the message line and the answer typed to it, which is echoed in the kit's 8x14
// font kAnswerRise pixels higher than the question's y. The answer starts where the question's
// characters at size 1 end, counted from the left edge: the darken and lighten questions stand
// kShiftQuestionX in, so that their answer starts on their closing blank. The tile set and
// palette file names start two pixels further on.
constexpr int kGlyphWidth = kGlyphColumns;  // one character at size 1
constexpr int kShiftQuestionX = kTextLeft + 5;
constexpr int kAnswerRise = 4;
constexpr int answerX(std::string_view question) {
  return kTextLeft + kGlyphWidth * static_cast<int>(question.size());
}
constexpr int fileAnswerX(std::string_view question) { return answerX(question) + 2; }

// The help pages: the title centred at the top, the lines in two columns.
constexpr int kHelpTitleY = 5;
constexpr int kHelpLeftX = 5;
constexpr int kHelpRightX = 150;

}  // namespace tessoly
