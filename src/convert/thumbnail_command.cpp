// "thumbnail": what a file manager shows for a tile set. It runs on whatever file has the type,
// so it reads only the header and the tiles it shows, and refuses anything that is no sound set.
#include <system_error>

#include "convert/commands.h"
#include "convert/convert_errors.h"
#include "convert/default_palette.h"
#include "formats/shipped_palette.h"
#include "convert/file_access.h"
#include "convert/sheet_layer.h"
#include "convert/thumbnail.h"

namespace tessoly::convert {

namespace {

// The start of the set and its whole length, in one open.
struct SetStart {
  std::vector<std::uint8_t> bytes;
  std::int64_t length = 0;
};

SetStart readSetStart(FileSystem& files, const std::string& name) {
  requireExistingFile(files, name);
  SetStart start;
  withFileName(name, [&] {
    DosFile file(files, name, DosFile::Access::ReadOnly);
    start.length = file.length();
    start.bytes = file.readBytes(static_cast<std::size_t>(std::min(start.length, kThumbnailBytes)));
  });
  return start;
}

// alt.pal beside the set, else the shipped one: a palette that cannot be read is passed over, so
// that a stray alt.pal does not cost the thumbnail.
Palette thumbnailPalette(ConvertContext& context, const std::string& set) {
  if (const auto beside = findPaletteBesideSet(context.files, set)) {
    try {
      return readPaletteBytes(*beside, readInputFile(context.files, *beside), PaletteFormat::Tessoly).palette;
    } catch (const std::exception&) {
      // The shipped palette, below.
    }
  }
  return shippedPalette();
}

}  // namespace

void makeThumbnail(ConvertContext& context, const ThumbnailOptions& options) {
  const SetStart start = readSetStart(context.files, options.set);
  const std::vector<TileBuffer> tiles = thumbnailTiles(options.set, start.bytes, start.length);
  // The file manager names the output (often without .png), so its extension is not checked.
  checkOutput(context.files, options.output, FileKind::Png, true, {options.set});
  const Picture picture = thumbnailPicture(tiles, thumbnailPalette(context, options.set), options.size);
  writeOutputFile(context.files, options.output, encodeIndexedPng(picture));
}

}  // namespace tessoly::convert
