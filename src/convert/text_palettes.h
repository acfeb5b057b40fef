#pragma once
// Palettes as 256 entries of 6-bit red, green and blue (what the VGA palette holds), the 8-bit
// colours of other programs, and the text palette formats they use: GIMP's .gpl, JASC-PAL (Paint
// Shop Pro, also written by Aseprite and others) and .hex (one RRGGBB a line, as palette sites
// publish them).
#include <cstdint>
#include <string>
#include <vector>

#include "convert/sheet_layer.h"
#include "formats/colour.h"

namespace tessoly::convert {

using Palette = SixBitPalette;  // components 0 to 63

bool looksLikeGimpPalette(const std::string& text);
bool looksLikeJascPalette(const std::string& text);
// Whether every line that is not blank is one colour of six hex digits (perhaps after "#").
bool looksLikeHexPalette(const std::string& text);

// 8-bit colours as the 6-bit palette holds them: the top 6 bits of each value, so that colours
// widened either way (v * 4 + v / 16, or times 4) come back exactly. Up to 256 colours fill
// entries 0 on; the others are black. `note` (when given) says how many colours could not be
// held exactly and by how much they moved at most; it is left as it is when none moved.
Palette toSixBitPalette(const std::vector<Colour8>& colours, std::string* note = nullptr);

// Both read up to 256 colours of 0 to 255 into entries 0 on (entries not given are black) and
// throw ConvertError naming the line of anything else. An alpha value after each colour (GIMP's
// "Channels: RGBA", a fourth column in JASC) is read and dropped; `note` then says so.
Palette parseGimpPalette(const std::string& text, std::string* note = nullptr);
Palette parseJascPalette(const std::string& text, std::string* note = nullptr);
Palette parseHexPalette(const std::string& text, std::string* note = nullptr);

std::string formatGimpPalette(const Palette& palette, const std::string& name);
std::string formatJascPalette(const Palette& palette);
std::string formatHexPalette(const Palette& palette);

// Adds a part to a note for the user: "first; second".
void addNote(std::string* note, const std::string& part);

}  // namespace tessoly::convert
