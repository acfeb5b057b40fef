#include "live/live_files.h"

#include "sheets/png_image.h"
#include "sheets/sheet_error.h"
#include "sheets/sheet_files.h"
#include "sheets/sheet_layout.h"
#include "sheets/tiled_tileset.h"
#include "store/store_files.h"
#include "store/tileset_files.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

std::int16_t int16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  if (at + 1 >= bytes.size()) return 0;
  return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The first `count` records of a tile set file's bytes; what lies past its end reads as 0.
std::vector<TileBuffer> recordsOf(const std::vector<std::uint8_t>& bytes, std::int64_t count) {
  std::vector<TileBuffer> tiles(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    const auto at = static_cast<std::size_t>(recordOffset(static_cast<std::int64_t>(k)));
    for (std::size_t i = 0; i < tiles[k].size(); ++i) tiles[k][i] = int16At(bytes, at + 2 * i);
  }
  return tiles;
}

std::string imageSeenFromTileset(const LiveNames& names, const FileSystem& files) {
  return sheets::relativeImagePath(files.hostPath(names.sheet), files.hostPath(names.tileset));
}

}  // namespace

LiveNames liveNamesFor(const std::string& set) {
  LiveNames names;
  names.set = set;
  const std::size_t folderEnd = set.find_last_of("/\\");
  const std::size_t nameStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
  const std::size_t dot = set.rfind('.');
  const std::size_t stemEnd = dot == std::string::npos || dot < nameStart ? set.size() : dot;
  names.stem = set.empty() ? kUnnamedLiveStem : set.substr(nameStart, stemEnd - nameStart);
  const std::string base = set.empty() ? std::string(kUnnamedLiveStem) : set.substr(0, stemEnd);
  names.sheet = base + ".png";
  names.tileset = base + ".tsx";
  return names;
}

LiveNames liveNamesOf(const Editor& editor) {
  return liveNamesFor(editor.store.tilesetLoaded ? editor.store.loadedTilesetName : editor.store.savedAs);
}

namespace {

SixBitPalette paletteInUse(const Editor& editor) {
  SixBitPalette palette{};
  for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = editor.pc.dac.entry(i);
  return palette;
}

}  // namespace

SetAsShown setInFile(Editor& editor, const std::string& name) {
  const std::vector<std::uint8_t> bytes = editor.pc.files.readWholeFile(name);
  return {recordsOf(bytes, int16At(bytes, 0)), paletteInUse(editor)};
}

SetAsShown setAsShown(Editor& editor) {
  SetAsShown set;
  set.palette = paletteInUse(editor);
  if (editor.store.tilesetLoaded) {
    // Byte for byte what the hand-back would put under the set's name.
    const std::vector<std::uint8_t> bytes = loadedSetAsHandedBack(editor);
    set.tiles = recordsOf(bytes, int16At(bytes, 0));
    return set;
  }
  // The unnamed set: the work file with the tile on the screen in its place, as many tiles as the
  // status line counts.
  FileSystem& files = editor.pc.files;
  const std::vector<std::uint8_t> bytes =
      files.exists(kWorkFileName) ? files.readWholeFile(kWorkFileName) : std::vector<std::uint8_t>{};
  set.tiles = recordsOf(bytes, editor.state.tileCount);
  const auto current = static_cast<std::size_t>(editor.state.currentTile);
  if (current < set.tiles.size()) set.tiles[current] = tileOnScreen(editor.pc.kit);
  return set;
}

LiveFiles liveFiles(const SetAsShown& set, const LiveNames& names, const FileSystem& files,
                    std::optional<int> transparent) {
  const auto count = static_cast<std::int64_t>(set.tiles.size());
  const int columns = sheets::defaultColumns(count);
  const sheets::Picture sheet = sheets::makeSheet(set.tiles, set.palette, columns, transparent);
  const std::string tileset =
      sheets::makeTilesetText(sheet, count, columns, names.stem, imageSeenFromTileset(names, files), transparent);
  return {sheets::encodeIndexedPng(sheet), std::vector<std::uint8_t>(tileset.begin(), tileset.end())};
}

bool isTessolySheet(const std::vector<std::uint8_t>& sheet) {
  try {
    return sheets::encodeIndexedPng(sheets::decodePng(sheet)) == sheet;
  } catch (const sheets::SheetError&) {
    return false;
  }
}

bool isTessolyTileset(const std::vector<std::uint8_t>& tileset, const std::vector<std::uint8_t>& sheet,
                      const LiveNames& names, const FileSystem& files) {
  if (!isTessolySheet(sheet)) return false;
  const sheets::Picture picture = sheets::decodePng(sheet);
  const sheets::SheetRecord record = sheets::readSheetRecord(picture);
  if (!record.tiles) return false;
  const int columns = static_cast<int>(picture.width / sheets::kTileSide);
  const std::string text = sheets::makeTilesetText(picture, *record.tiles, columns, names.stem,
                                                   imageSeenFromTileset(names, files), record.transparent);
  return std::vector<std::uint8_t>(text.begin(), text.end()) == tileset;
}

}  // namespace tessoly
