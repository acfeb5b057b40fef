#pragma once
// The converter's commands, each given its checked command line. They report what they did in
// one line on `out`, notes on `err`, and fail by ConvertError (or DosError, UsageError).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "convert/palette_io.h"
#include "platform/dos_files.h"

namespace tessoly::convert {

struct ConvertContext {
  FileSystem& files;
  std::filesystem::path programPath;  // for the shipped palette
  std::ostream& out;
  std::ostream& err;
};

struct ToPngOptions {
  std::string set;
  std::string sheet;
  std::optional<std::string> palette;
  std::optional<int> columns;
  bool allRecords = false;             // --tiles all
  std::optional<std::string> tsx;      // a Tiled tileset to write beside the sheet
  std::optional<int> transparent;      // the colour index marked transparent
  bool force = false;
};

// How from-png and from-pcx take a picture's pixels to colour indices.
enum class PixelReading { ByColour, Nearest, Indices };

struct FromPngOptions {
  std::string sheet;
  std::string set;
  std::optional<std::string> palette;
  std::optional<std::int64_t> tiles;   // --tiles N
  PixelReading reading = PixelReading::ByColour;
  bool force = false;
};

struct PaletteOptions {
  std::string input;
  std::string output;
  std::optional<PaletteFormat> from;
  PaletteFormat to = PaletteFormat::Tessoly;
  bool force = false;
};

struct PcxOptions {
  std::string set;
  std::int64_t tile = 1;  // from 1
  std::string output;
  std::optional<std::string> palette;
  bool force = false;
};

struct FromPcxOptions {
  std::string pcx;
  std::string set;
  std::int64_t tile = 1;  // from 1
  std::optional<std::string> palette;
  PixelReading reading = PixelReading::ByColour;
  bool force = false;
};

struct ThumbnailOptions {
  std::string set;
  std::string output;
  int size = 128;  // the picture's width and height
};

void convertSetToPng(ConvertContext& context, const ToPngOptions& options);
void convertPngToSet(ConvertContext& context, const FromPngOptions& options);
void convertPalette(ConvertContext& context, const PaletteOptions& options);
void exportTilePcx(ConvertContext& context, const PcxOptions& options);
void importTilePcx(ConvertContext& context, const FromPcxOptions& options);
void describeTileSet(ConvertContext& context, const std::string& set);
void makeThumbnail(ConvertContext& context, const ThumbnailOptions& options);

// The palette file named, or the default one for the set; nothing is read yet.
std::string paletteNameForSet(ConvertContext& context, const std::string& set, const std::optional<std::string>& named);
// Tells the user on `err` what reading a file left out; nothing when `note` is empty.
void tellNote(ConvertContext& context, const std::string& name, const std::string& note);
// Reads the palette file, telling the user what it left out.
Palette readPaletteFor(ConvertContext& context, const std::string& name);

}  // namespace tessoly::convert
