#pragma once
// Palette files of the three formats the converter knows: the editor's own 1536-byte file,
// GIMP's .gpl and JASC-PAL.
#include <optional>
#include <string>
#include <vector>

#include "convert/text_palettes.h"
#include "platform/dos_files.h"

namespace tessoly::convert {

enum class PaletteFormat { Tessoly, Gimp, Jasc };

// "tessoly", "gpl" or "jasc"; nothing for any other word.
std::optional<PaletteFormat> paletteFormatNamed(const std::string& word);
const char* paletteFormatName(PaletteFormat format);

// The format of a file by its content: a GIMP or JASC text by its first line, else a .gpl name
// is taken for GIMP (and fails to read as one), anything else for the editor's binary file.
PaletteFormat detectPaletteFormat(const std::string& name, const std::vector<std::uint8_t>& bytes);
// The format an output name asks for: .gpl GIMP, .pal the editor's file; nothing otherwise.
std::optional<PaletteFormat> paletteFormatForOutput(const std::string& name);

// Reads a palette file as the VGA palette would hold it: from the editor's file the low 6 bits of
// each value's low byte, from a text palette the 8-bit colours rounded to 6 bits. An editor's file
// shorter than 1536 bytes is refused.
// `detected` receives the format read.
Palette readPaletteFile(FileSystem& files, const std::string& name, std::optional<PaletteFormat> format = {},
                        PaletteFormat* detected = nullptr);
void writePaletteFile(FileSystem& files, const std::string& name, const Palette& palette, PaletteFormat format);

}  // namespace tessoly::convert
