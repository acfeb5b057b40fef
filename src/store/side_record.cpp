#include "store/side_record.h"

#include <vector>

#include "formats/values16.h"
#include "palette/palette_files.h"
#include "tiles/editing_area.h"

namespace tessoly {

namespace {

// A byte saying what follows (kWithTile, kWithPalette), the tile's number, the tile count and the
// tile's 256 values, then the palette as a palette file holds it.
constexpr std::uint8_t kWithTile = 1;
constexpr std::uint8_t kWithPalette = 2;
constexpr std::size_t kTileBytes = 2 + 2 + 2 * 256;
constexpr std::size_t kPaletteBytes = 2 * 3 * 256;

// The record of what the user sees now; without the tile when `withTile` is false. Empty when it
// would hold nothing.
std::vector<std::uint8_t> recordOf(Editor& editor, bool withTile) {
  const PaletteTable palette = readHardwarePalette(editor.pc);
  const bool ownPalette = palette != editor.store.paletteInFile;
  std::vector<std::uint8_t> bytes;
  if (!withTile && !ownPalette) return bytes;
  bytes.reserve(1 + kTileBytes + kPaletteBytes);
  bytes.push_back(static_cast<std::uint8_t>((withTile ? kWithTile : 0) | (ownPalette ? kWithPalette : 0)));
  if (withTile) {
    const TileBuffer tile = tileBeingEdited(editor);
    appendValue(bytes, editor.state.currentTile);
    appendValue(bytes, editor.state.tileCount);
    const std::vector<std::uint8_t> values = recordBytes(tile);
    bytes.insert(bytes.end(), values.begin(), values.end());
  }
  if (ownPalette) {
    const std::vector<std::uint8_t> values = paletteBytes(palette);
    bytes.insert(bytes.end(), values.begin(), values.end());
  }
  return bytes;
}

void writeRecord(Editor& editor, std::vector<std::uint8_t> record) {
  FileSystem& files = editor.pc.files;
  if (record.empty()) {
    if (files.exists(kSideRecordName)) files.remove(kSideRecordName);
  } else {
    files.writeFileAtomically(kSideRecordName, record, FileSystem::Reserved::Allow);
  }
  editor.store.sideRecord = std::move(record);
}

}  // namespace

void keepSideRecord(Editor& editor) {
  if (!editor.pc.files.holdsFolder()) return;
  std::vector<std::uint8_t> record = recordOf(editor, true);
  if (record == editor.store.sideRecord) return;
  try {
    writeRecord(editor, std::move(record));
  } catch (const DosError&) {
    // The work is still on the screen; the next change tries again.
  }
}

void forgetSideRecordTile(Editor& editor) {
  if (!editor.pc.files.holdsFolder()) return;
  std::vector<std::uint8_t> record = recordOf(editor, false);
  if (record == editor.store.sideRecord && !record.empty()) return;
  writeRecord(editor, std::move(record));
}

std::optional<SideRecord> readSideRecord(FileSystem& files) {
  if (!files.exists(kSideRecordName)) return std::nullopt;
  const std::vector<std::uint8_t> bytes = files.readWholeFile(kSideRecordName);
  if (bytes.empty()) return std::nullopt;
  const bool withTile = bytes[0] & kWithTile, withPalette = bytes[0] & kWithPalette;
  if (bytes.size() != 1 + (withTile ? kTileBytes : 0) + (withPalette ? kPaletteBytes : 0)) return std::nullopt;
  SideRecord record;
  std::int64_t at = 1;
  if (withTile) {
    record.tileNumber = valueAt(bytes, at);
    // A damaged record: no tile has a negative number, and its record could not be found.
    if (record.tileNumber < 0) return std::nullopt;
    record.tileCount = valueAt(bytes, at + 2);
    record.tile = recordAt(bytes, at + 4);
    at += kTileBytes;
  }
  if (withPalette) record.palette = paletteAt(bytes, at);
  return record;
}

}  // namespace tessoly
