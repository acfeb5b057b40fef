#include "convert/palette_io.h"

#include <algorithm>
#include <filesystem>

#include "convert/convert_errors.h"
#include "convert/file_access.h"
#include "convert/file_kinds.h"
#include "formats/palette_table.h"

namespace tessoly::convert {

namespace {

Palette readEditorPalette(FileSystem& files, const std::string& name, std::size_t size) {
  if (size != static_cast<std::size_t>(kPaletteFileSize)) {
    throw ConvertError(name + ": not a palette file: " + std::to_string(size) + " bytes, a palette file holds " +
                       std::to_string(kPaletteFileSize));
  }
  PaletteTable table{};
  withFileName(name, [&] {
    DosFile file(files, name, DosFile::Access::ReadOnly);
    table = readPaletteTable(file);
  });
  Palette palette{};
  for (std::size_t n = 0; n < palette.size(); ++n) {
    for (std::size_t c = 0; c < 3; ++c) palette[n][c] = static_cast<std::uint8_t>(table[n][c] & 0x3F);
  }
  return palette;
}

}  // namespace

std::optional<PaletteFormat> paletteFormatNamed(const std::string& word) {
  if (word == "tessoly") return PaletteFormat::Tessoly;
  if (word == "gpl") return PaletteFormat::Gimp;
  if (word == "jasc") return PaletteFormat::Jasc;
  return std::nullopt;
}

const char* paletteFormatName(PaletteFormat format) {
  switch (format) {
    case PaletteFormat::Gimp:
      return "gpl";
    case PaletteFormat::Jasc:
      return "jasc";
    case PaletteFormat::Tessoly:
      break;
  }
  return "tessoly";
}

PaletteFormat detectPaletteFormat(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string start(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 64)));
  if (looksLikeGimpPalette(start)) return PaletteFormat::Gimp;
  if (looksLikeJascPalette(start)) return PaletteFormat::Jasc;
  if (lowerExtension(name) == ".gpl") return PaletteFormat::Gimp;
  return PaletteFormat::Tessoly;
}

std::optional<PaletteFormat> paletteFormatForOutput(const std::string& name) {
  const std::string extension = lowerExtension(name);
  if (extension == ".gpl") return PaletteFormat::Gimp;
  if (extension == ".pal") return PaletteFormat::Tessoly;
  return std::nullopt;
}

FileKind kindOf(PaletteFormat format) {
  switch (format) {
    case PaletteFormat::Gimp:
      return FileKind::GimpPalette;
    case PaletteFormat::Jasc:
      return FileKind::JascPalette;
    case PaletteFormat::Tessoly:
      break;
  }
  return FileKind::TessolyPalette;
}

PaletteRead readPaletteFile(FileSystem& files, const std::string& name, std::optional<PaletteFormat> format) {
  const std::vector<std::uint8_t> bytes = readInputFile(files, name);
  PaletteRead read;
  read.format = format ? *format : detectPaletteFormat(name, bytes);
  requireKind(name, bytes, kindOf(read.format));
  if (read.format == PaletteFormat::Tessoly) {
    read.palette = readEditorPalette(files, name, bytes.size());
    return read;
  }
  const std::string text(bytes.begin(), bytes.end());
  try {
    read.palette = read.format == PaletteFormat::Gimp ? parseGimpPalette(text, &read.note) : parseJascPalette(text, &read.note);
  } catch (const ConvertError& error) {
    throw ConvertError(name + ": " + error.what());
  }
  return read;
}

void writePaletteFile(FileSystem& files, const std::string& name, const Palette& palette, PaletteFormat format) {
  if (format == PaletteFormat::Tessoly) {
    PaletteTable table{};
    for (std::size_t n = 0; n < palette.size(); ++n) {
      for (std::size_t c = 0; c < 3; ++c) table[n][c] = palette[n][c];
    }
    writeOutputThrough(files, name, [&](DosFile& file) { writePaletteTable(file, table); });
    return;
  }
  const std::string text = format == PaletteFormat::Gimp
                               ? formatGimpPalette(palette, std::filesystem::path(name).stem().string())
                               : formatJascPalette(palette);
  writeOutputFile(files, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace tessoly::convert
