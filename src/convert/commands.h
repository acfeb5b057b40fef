#pragma once
// The converter's five commands, each given its checked command line. They report what they did
// in one line on `out` and fail by ConvertError (or DosError, UsageError).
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
};

struct ToPngOptions {
  std::string set;
  std::string sheet;
  std::optional<std::string> palette;
  std::optional<int> columns;
  bool allRecords = false;  // --tiles all
};

struct FromPngOptions {
  std::string sheet;
  std::string set;
};

struct PaletteOptions {
  std::string input;
  std::string output;
  std::optional<PaletteFormat> from;
  PaletteFormat to = PaletteFormat::Tessoly;
};

struct PcxOptions {
  std::string set;
  std::int64_t tile = 1;  // from 1
  std::string output;
  std::optional<std::string> palette;
};

void convertSetToPng(ConvertContext& context, const ToPngOptions& options);
void convertPngToSet(ConvertContext& context, const FromPngOptions& options);
void convertPalette(ConvertContext& context, const PaletteOptions& options);
void exportTilePcx(ConvertContext& context, const PcxOptions& options);
void describeTileSet(ConvertContext& context, const std::string& set);

// The palette named, or the default one for the set; `usedName` receives the file read.
Palette paletteForSet(ConvertContext& context, const std::string& set, const std::optional<std::string>& named,
                      std::string& usedName);

}  // namespace tessoly::convert
