#pragma once
// Editing the hardware palette through the VGA ports.
#include <cstdint>
#include <string>

#include "platform/vga_dac.h"
#include "state/editor.h"

namespace tessoly {

// Reads and writes one entry through the ports: the index first, then red, green, blue.
VgaDac::Entry readPaletteEntry(Pc& pc, int index);
void writePaletteEntry(Pc& pc, int index, std::int16_t red, std::int16_t green, std::int16_t blue);

// Steps one component of entry leftColour (directions 1 to 6), then "C" copies the entry to the
// clipboard, "P" pastes the clipboard into it, "0" does nothing more; the readout is redrawn.
void adjustColour(Editor& editor, std::int16_t direction, const std::string& action);
// New entry i becomes old entry 255 - i.
void invertPalette(Editor& editor);
// The bars and numbers of entry leftColour's red, green and blue, as the hardware holds them now.
void showColourReadout(Editor& editor);

}  // namespace tessoly
