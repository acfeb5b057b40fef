#pragma once
// The palette that ships with Tessoly (data/alt.pal), built into the programs so that they need no
// file of their own: the editor starts in these colours in a folder without an alt.pal, and the
// converter shows a set without an alt.pal beside it in them.
#include "formats/colour.h"

namespace tessoly {

// How reports name it.
inline constexpr char kShippedPaletteName[] = "the shipped palette";

const SixBitPalette& shippedPalette();

}  // namespace tessoly
