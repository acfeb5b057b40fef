/*
 * Derives the files kept beside a set and builds them from the set's tiles and the palette the
 * PC's DAC holds. liveNamesFor turns a set path into the stem and the sheet and tileset names;
 * setAsShown and setInFile gather tiles through paletteInUse; liveFiles renders the indexed PNG
 * sheet and the Tiled tileset text, which names the sheet by a path relative to the tileset. The
 * two checks recognise Tessoly's own output by making it again and comparing bytes.
 */
#include "live/live_files.h"

#include "sheets/png_image.h"
#include "sheets/sheet_error.h"
#include "sheets/sheet_files.h"
#include "sheets/sheet_layout.h"
#include "sheets/tiled_tileset.h"
#include "store/store.h"

namespace tessoly {

namespace {

std::string imageSeenFromTileset(const LiveNames& names, const FileSystem& files) {
  return sheets::relativeImagePath(files.hostPath(names.sheet), files.hostPath(names.tileset));
}

}  // namespace

LiveNames liveNamesFor(const std::string& set) {
  LiveNames names;
  names.set = set;
  const std::size_t folderEnd = set.find_last_of("/\\");
  const std::size_t nameStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
  // A dot before nameStart lies in a folder name, so the whole name is the stem: "maps/castle.tsf"
  // gives stem "castle" and maps/castle.png, while "a.b/set" gives stem "set".
  const std::size_t dot = set.rfind('.');
  const std::size_t stemEnd = dot == std::string::npos || dot < nameStart ? set.size() : dot;
  names.stem = set.empty() ? kUnnamedLiveStem : set.substr(nameStart, stemEnd - nameStart);
  const std::string base = set.empty() ? std::string(kUnnamedLiveStem) : set.substr(0, stemEnd);
  names.sheet = base + ".png";
  names.tileset = base + ".tsx";
  return names;
}

LiveNames liveNamesOf(Editor& editor) { return liveNamesFor(Store(editor).setName()); }

namespace {

SixBitPalette paletteInUse(const Editor& editor) {
  SixBitPalette palette{};
  // All 256 DAC entries are read, so the files show the colours on the screen rather than any
  // palette held in the file.
  for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = editor.pc.dac.entry(i);
  return palette;
}

}  // namespace

SetAsShown setInFile(Editor& editor, const std::string& name) {
  const std::vector<std::uint8_t> bytes = editor.pc.files.readWholeFile(name);
  return {recordsIn(bytes, countIn(bytes)), paletteInUse(editor)};
}

SetAsShown setAsShown(Editor& editor) { return {Store(editor).tilesAsTheyStand(), paletteInUse(editor)}; }

LiveFiles liveFiles(const SetAsShown& set, const LiveNames& names, const FileSystem& files,
                    std::optional<int> transparent) {
  const auto count = static_cast<std::int64_t>(set.tiles.size());
  // The layout depends only on the tile count, which lets isTessolyTileset rebuild the same text
  // from a sheet's width.
  const int columns = sheets::defaultColumns(count);
  const sheets::Picture sheet = sheets::makeSheet(set.tiles, set.palette, columns, transparent);
  const std::string tileset =
      sheets::makeTilesetText(sheet, count, columns, names.stem, imageSeenFromTileset(names, files), transparent);
  return {sheets::encodeIndexedPng(sheet), std::vector<std::uint8_t>(tileset.begin(), tileset.end())};
}

bool isTessolySheet(const std::vector<std::uint8_t>& sheet) {
  try {
    // Decoding and encoding again must give identical bytes; a picture that cannot be decoded is
    // not a Tessoly sheet.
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
  // A sheet without a tile count in its record cannot yield the tileset text, so it is not taken
  // as Tessoly's.
  if (!record.tiles) return false;
  const int columns = static_cast<int>(picture.width / sheets::kTileSide);
  const std::string text = sheets::makeTilesetText(picture, *record.tiles, columns, names.stem,
                                                   imageSeenFromTileset(names, files), record.transparent);
  return std::vector<std::uint8_t>(text.begin(), text.end()) == tileset;
}

}  // namespace tessoly
