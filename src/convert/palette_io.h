#pragma once
// Palette files of the formats the converter knows: the editor's own 1536-byte file, GIMP's
// .gpl, JASC-PAL, .hex (one RRGGBB a line) and a palette picture (PNG).
#include <optional>
#include <string>
#include <vector>

#include "convert/file_kinds.h"
#include "convert/text_palettes.h"
#include "files/dos_files.h"

namespace tessoly::convert {

enum class PaletteFormat { Tessoly, Gimp, Jasc, Hex, Picture };

// "tessoly", "gpl", "jasc", "hex" or "png"; nothing for any other word.
std::optional<PaletteFormat> paletteFormatNamed(const std::string& word);
const char* paletteFormatName(PaletteFormat format);

// The format of a file by its content: a GIMP or JASC text by its first line, a PNG by its
// signature, lines of hex colours; else a .gpl or .hex name is taken for that format (and fails
// to read as one), anything else for the editor's binary file.
PaletteFormat detectPaletteFormat(const std::string& name, const std::vector<std::uint8_t>& bytes);
// The format an output name asks for: .gpl GIMP, .pal the editor's file, .hex, .png; nothing
// otherwise.
std::optional<PaletteFormat> paletteFormatForOutput(const std::string& name);

// The kind of file a palette format is, for telling files apart.
FileKind kindOf(PaletteFormat format);

struct PaletteRead {
  Palette palette{};
  PaletteFormat format = PaletteFormat::Tessoly;  // the format read
  std::string note;                                // what was left out, for the user; empty when nothing
};

// Reads a palette file's bytes as the VGA palette would hold them: from the editor's file the low
// 6 bits of each value's low byte, from the others the top 6 bits of their 8-bit colours. An
// editor's file of another length than 1536 bytes is refused, and so is a file of another kind.
// Failures name the file by `name`.
PaletteRead readPaletteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes,
                             std::optional<PaletteFormat> format = {});
// The file's bytes in the format; `name` gives a GIMP palette its name.
std::vector<std::uint8_t> encodePalette(const Palette& palette, PaletteFormat format, const std::string& name);

}  // namespace tessoly::convert
