#pragma once
// The palette that ships with Tessoly (data/alt.pal), built into the converter so that it needs no
// file of its own: a set without an alt.pal beside it is shown in these colours, as the editor
// started without one shows it.
#include "convert/text_palettes.h"

namespace tessoly::convert {

// How reports name it.
inline constexpr char kShippedPaletteName[] = "the shipped palette";

const Palette& shippedPalette();

}  // namespace tessoly::convert
