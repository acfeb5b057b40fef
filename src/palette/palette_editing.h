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

// A step of one component by 1, wrapping from 63 to 0 and back.
enum class ColourStep { None, RedDown, RedUp, GreenDown, GreenUp, BlueDown, BlueUp };
enum class ClipboardAction { None, Copy, Paste };
// Steps one component of entry leftColour, then copies the entry to the clipboard or pastes the
// clipboard into it; the readout is redrawn.
void adjustColour(Editor& editor, ColourStep step, ClipboardAction action);
// New entry i becomes old entry 255 - i.
void invertPalette(Editor& editor);
// The bars and numbers of entry leftColour's red, green and blue, as the hardware holds them now.
void showColourReadout(Editor& editor);

}  // namespace tessoly
