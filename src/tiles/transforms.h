#pragma once
// Whole-tile transforms: rotations, flips, darken and lighten.
#include <cstdint>

#include "state/editor.h"

namespace tessoly {

enum class TileTurn { RotateRight, RotateLeft, FlipLeftRight, FlipTopBottom };
void rotateOrFlip(Editor& editor, TileTurn turn);

// Darken subtracts n from every colour index of the tile, lighten adds it, modulo 256.
enum class ColourShift { Darken, Lighten };
void shiftColours(Editor& editor, std::int16_t n, ColourShift shift);

}  // namespace tessoly
