#pragma once
// Loading and saving the palette.
#include "formats/palette_table.h"
#include "state/editor.h"

namespace tessoly {

void loadStartupPalette(Editor& editor);  // ".\alt.pal" at start-up
void loadPalette(Editor& editor);         // "O"
void savePalette(Editor& editor);         // "P"
// The palette as the VGA holds it, as a palette file's table.
PaletteTable readHardwarePalette(Pc& pc);

}  // namespace tessoly
