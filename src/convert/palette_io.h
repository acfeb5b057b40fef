#pragma once
// Palette files of the three formats the converter knows: the editor's own 1536-byte file,
// GIMP's .gpl and JASC-PAL.
#include <optional>
#include <string>
#include <vector>

#include "convert/file_kinds.h"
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

// The kind of file a palette format is, for telling files apart.
FileKind kindOf(PaletteFormat format);

struct PaletteRead {
  Palette palette{};
  PaletteFormat format = PaletteFormat::Tessoly;  // the format read
  std::string note;                                // what was left out, for the user; empty when nothing
};

// Reads a palette file as the VGA palette would hold it: from the editor's file the low 6 bits of
// each value's low byte, from a text palette the top 6 bits of its 8-bit colours. An editor's
// file of another length than 1536 bytes is refused, and so is a file of another kind.
PaletteRead readPaletteFile(FileSystem& files, const std::string& name, std::optional<PaletteFormat> format = {});
void writePaletteFile(FileSystem& files, const std::string& name, const Palette& palette, PaletteFormat format);

}  // namespace tessoly::convert
