#pragma once
// Whole-tile transforms: rotations, flips, darken and lighten.
#include <cstdint>

#include "state/editor.h"

namespace tessoly {

// 1 rotate right, 2 rotate left, 3 flip horizontally, 4 flip vertically.
void rotateOrFlip(Editor& editor, std::int16_t kind);
// direction 0 subtracts n from every colour index (darken), 1 adds it (lighten), modulo 256.
void shiftColours(Editor& editor, std::int16_t n, std::int16_t direction);

}  // namespace tessoly
