#pragma once
// The converter's commands, each given its checked command line. They report what they did in
// one line on `out`, notes on `err`, and fail by ConvertError (or DosError, UsageError).
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "convert/palette_io.h"
#include "files/dos_files.h"

namespace tessoly::convert {

// The name that stands for standard input or output, where one picture or palette goes.
inline constexpr char kStandardStream[] = "-";

struct ConvertContext {
  FileSystem& files;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool quiet = false;         // --quiet: no report of what was done
  bool inputTaken = false;    // standard input has been read
  bool outputTaken = false;   // standard output carries a file
};

struct ToPngOptions {
  std::string set;
  std::string sheet;
  std::optional<std::string> palette;
  std::optional<int> columns;
  bool allRecords = false;             // --tiles all
  std::optional<std::string> tsx;      // a Tiled tileset to write beside the sheet
  std::optional<int> transparent;      // the colour index marked transparent
  bool wrapValues = false;             // values past 255 as their low 8 bits
  bool anyName = false;
};

// How from-png and from-pcx take a picture's pixels to colour indices.
enum class PixelReading { ByColour, Nearest, Indices };

struct FromPngOptions {
  std::string sheet;
  std::string set;
  std::optional<std::string> palette;
  std::optional<std::int64_t> tiles;   // --tiles N
  PixelReading reading = PixelReading::ByColour;
  std::optional<int> transparent;      // --transparent N
  std::optional<std::string> tsx;      // a tileset that says the transparent index and the tiles
  bool force = false;                  // write over a set of other tiles
  bool anyName = false;
};

struct PaletteOptions {
  std::string input;
  std::string output;
  std::optional<PaletteFormat> from;
  PaletteFormat to = PaletteFormat::Tessoly;
  bool force = false;  // write over a palette of other colours
  bool anyName = false;
};

struct PcxOptions {
  std::string set;
  std::int64_t tile = 1;  // from 1
  std::string output;
  std::optional<std::string> palette;
  bool anyName = false;
};

struct FromPcxOptions {
  std::string pcx;
  std::string set;
  std::int64_t tile = 1;  // from 1
  std::optional<std::string> palette;
  PixelReading reading = PixelReading::ByColour;
  std::optional<int> transparent;  // --transparent N, for a PNG's transparent pixels
  bool anyName = false;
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

// Where a set's colours come from: a palette file, or the shipped palette built in.
struct PaletteSource {
  std::string file;  // empty for the shipped palette
  std::string label() const;  // for reports: the file's name, or "the shipped palette"
};

// The palette file named, or the default one for the set: alt.pal beside it, else the shipped
// palette; nothing is read yet.
PaletteSource paletteForSet(ConvertContext& context, const std::string& set, const std::optional<std::string>& named);
// Tells the user on `err` what reading a file left out; nothing when `note` is empty.
void tellNote(ConvertContext& context, const std::string& name, const std::string& note);
// Reads the palette, telling the user what it left out.
Palette readPaletteFor(ConvertContext& context, const PaletteSource& source);

// An input's whole content: standard input for "-" (once), else the file, which must exist.
std::vector<std::uint8_t> readInput(ConvertContext& context, const std::string& name);
// Replaces the output completely or not at all; "-" writes to standard output.
void writeOutput(ConvertContext& context, const std::string& name, const std::vector<std::uint8_t>& bytes);
// Where the report of what was done goes: nowhere under --quiet, standard error when standard
// output carries a file, else standard output.
std::ostream& report(ConvertContext& context);
// Fails, saying what `name` holds and that --force writes over it, when it is a file that holds
// something else than `bytes` (`what` describes that: "a set of 20 tiles"). An empty file or one
// that already holds `bytes` is no loss.
void refuseToLoseContent(ConvertContext& context, const std::string& name, const std::vector<std::uint8_t>& bytes,
                         const std::string& what, bool force);

}  // namespace tessoly::convert
