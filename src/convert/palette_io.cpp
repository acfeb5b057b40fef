/*
 * Reads and writes palettes in five formats: the editor's binary file and four others. It also
 * maps between a format, its command-line word, its display name and its file kind.
 * readPaletteBytes picks the format (the one given, else the one detectPaletteFormat finds),
 * checks that the bytes are of that kind, then decodes them: the binary file here, the text
 * formats and pictures through their parsers, whose errors get the file name put in front.
 * encodePalette goes the other way, and paletteFormatForOutput chooses a format from an output
 * name.
 */
#include "convert/palette_io.h"

#include <algorithm>
#include <filesystem>

#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/file_kinds.h"
#include "convert/palette_picture.h"
#include "formats/palette_table.h"

namespace tessoly::convert {

namespace {

// 768 values of 2 bytes, low byte first; the VGA palette keeps the low 6 bits of the low byte.
Palette readEditorPalette(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // Only the exact size is accepted, so a truncated or padded file is refused rather than read in
  // part.
  if (bytes.size() != static_cast<std::size_t>(kPaletteFileSize)) {
    throw ConvertError(name + ": not a palette file: " + std::to_string(bytes.size()) +
                       " bytes, a palette file holds " + std::to_string(kPaletteFileSize));
  }
  Palette palette{};
  for (std::size_t n = 0; n < palette.size(); ++n) {
    // Value c of entry n is the low byte at 2 * (3 * n + c), so entry 1's green is byte 8. The
    // high byte is ignored, and & 0x3F keeps 0 to 63, so a byte of 0xFF reads as 63.
    for (std::size_t c = 0; c < 3; ++c) palette[n][c] = static_cast<std::uint8_t>(bytes[2 * (3 * n + c)] & 0x3F);
  }
  return palette;
}

// This is the inverse layout: each value is followed by a high byte of 0, which makes 6 bytes for
// each entry. Values are written as held, without masking.
std::vector<std::uint8_t> editorPaletteBytes(const Palette& palette) {
  std::vector<std::uint8_t> bytes;
  for (const auto& entry : palette) {
    for (const std::uint8_t value : entry) bytes.insert(bytes.end(), {value, 0});
  }
  return bytes;
}

}  // namespace

std::optional<PaletteFormat> paletteFormatNamed(const std::string& word) {
  if (word == "tessoly") return PaletteFormat::Tessoly;
  if (word == "gpl") return PaletteFormat::Gimp;
  if (word == "jasc") return PaletteFormat::Jasc;
  if (word == "hex") return PaletteFormat::Hex;
  if (word == "png") return PaletteFormat::Picture;
  return std::nullopt;
}

// Tessoly breaks out of the switch to the return after it, which also covers any value the cases
// do not list; kindOf works the same way.
const char* paletteFormatName(PaletteFormat format) {
  switch (format) {
    case PaletteFormat::Gimp:
      return "gpl";
    case PaletteFormat::Jasc:
      return "jasc";
    case PaletteFormat::Hex:
      return "hex";
    case PaletteFormat::Picture:
      return "png";
    case PaletteFormat::Tessoly:
      break;
  }
  return "tessoly";
}

// Content is tested before the name, so a JASC file named .gpl still reads as JASC. A .pal name is
// never consulted, and a file that nothing else claims is taken for the editor's binary file.
PaletteFormat detectPaletteFormat(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // At most the first 64 bytes, or the whole file when it is shorter, are used for the text
  // signatures.
  const std::string start(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 64)));
  if (looksLikeGimpPalette(start)) return PaletteFormat::Gimp;
  if (looksLikeJascPalette(start)) return PaletteFormat::Jasc;
  if (sniffFileKind(bytes) == FileKind::Png) return PaletteFormat::Picture;
  const std::string extension = lowerExtension(name);
  if (extension == ".gpl") return PaletteFormat::Gimp;
  // A palette of the editor's holds bytes 0, which no hex palette does.
  if (extension == ".hex" || looksLikeHexPalette(std::string(bytes.begin(), bytes.end()))) return PaletteFormat::Hex;
  return PaletteFormat::Tessoly;
}

std::optional<PaletteFormat> paletteFormatForOutput(const std::string& name) {
  const std::string extension = lowerExtension(name);
  if (extension == ".gpl") return PaletteFormat::Gimp;
  // A .pal name always means the editor's file, so JASC output has to be asked for by naming its
  // format.
  if (extension == ".pal") return PaletteFormat::Tessoly;
  if (extension == ".hex") return PaletteFormat::Hex;
  if (extension == ".png") return PaletteFormat::Picture;
  return std::nullopt;
}

FileKind kindOf(PaletteFormat format) {
  switch (format) {
    case PaletteFormat::Gimp:
      return FileKind::GimpPalette;
    case PaletteFormat::Jasc:
      return FileKind::JascPalette;
    case PaletteFormat::Hex:
      return FileKind::HexPalette;
    case PaletteFormat::Picture:
      return FileKind::Png;
    case PaletteFormat::Tessoly:
      break;
  }
  return FileKind::TessolyPalette;
}

PaletteRead readPaletteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes,
                             std::optional<PaletteFormat> format) {
  PaletteRead read;
  // An explicit format skips detection, but the kind check below still applies to it.
  read.format = format ? *format : detectPaletteFormat(name, bytes);
  requireKind(name, bytes, kindOf(read.format));
  // The binary format returns with an empty note, and its errors already name the file.
  if (read.format == PaletteFormat::Tessoly) {
    read.palette = readEditorPalette(name, bytes);
    return read;
  }
  // The text formats parse this copy, while the picture reader gets the raw bytes.
  const std::string text(bytes.begin(), bytes.end());
  try {
    switch (read.format) {
      case PaletteFormat::Gimp:
        read.palette = parseGimpPalette(text, &read.note);
        break;
      case PaletteFormat::Jasc:
        read.palette = parseJascPalette(text, &read.note);
        break;
      case PaletteFormat::Hex:
        read.palette = parseHexPalette(text, &read.note);
        break;
      case PaletteFormat::Picture:
        read.palette = readPalettePicture(bytes, &read.note);
        break;
      case PaletteFormat::Tessoly:
        break;
    }
  } catch (const ConvertError& error) {
    // Only ConvertError is caught, and it is rethrown with the file name in front, as in "x.gpl:
    // ...".
    throw ConvertError(name + ": " + error.what());
  }
  return read;
}

std::vector<std::uint8_t> encodePalette(const Palette& palette, PaletteFormat format, const std::string& name) {
  std::string text;
  switch (format) {
    case PaletteFormat::Tessoly:
      return editorPaletteBytes(palette);
    case PaletteFormat::Picture:
      return writePalettePicture(palette);
    case PaletteFormat::Gimp:
      // A GIMP palette is named by the output's stem: "art/forest.gpl" gives "forest".
      text = formatGimpPalette(palette, std::filesystem::path(name).stem().string());
      break;
    case PaletteFormat::Jasc:
      text = formatJascPalette(palette);
      break;
    case PaletteFormat::Hex:
      text = formatHexPalette(palette);
      break;
  }
  // Only the text formats reach this line; the other two return inside the switch.
  return {text.begin(), text.end()};
}

}  // namespace tessoly::convert
