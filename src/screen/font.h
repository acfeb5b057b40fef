#pragma once
// The font file: the 6x8 font the text renderer draws with.
#include <cstdint>
#include <string>
#include <vector>

#include "state/editor.h"

namespace tessoly {

// Reads ".\fontdata.dat" into the font table. Throws DosError: "File not found",
// "Input past end of file" (fewer than 6048 values), "Overflow" (a value outside 16 bits).
void loadFont(Editor& editor);
// Reads the 6048 values of a font file's content into `font`, with the same errors.
void parseFont(const std::vector<std::uint8_t>& content, FontTable& font);

}  // namespace tessoly
