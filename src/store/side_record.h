#pragma once
// The side record: a small file beside the work file that holds the tile on the screen with its
// number, and the palette when it differs from the palette last loaded or saved. It is kept up to
// date after every change, so that a kill or a power cut loses neither. Only start-up's recovery
// reads it; the keys never do.
#include <cstdint>
#include <optional>
#include <string>

#include "formats/palette_table.h"
#include "store/store_files.h"
#include "formats/tileset_record.h"
#include "state/editor.h"

namespace tessoly {

struct SideRecord {
  std::int16_t tileNumber = 0;          // from 0
  std::int16_t tileCount = 0;           // the set's count as the status line showed it
  std::optional<TileBuffer> tile;       // as the screen shows it; none once its set moved away
  std::optional<PaletteTable> palette;  // only when the user changed it since it was in a file
};

// Writes the side record when the tile on the screen, its number or the palette differ from what
// it holds. Not while a button is held: a stroke is recorded when it ends.
void keepSideRecord(Editor& editor);
// Before anything moves the work file away (a load, the end of the program): the record keeps
// only the palette, or goes when there is none, so that a tile of one set is never taken for
// another's. A failure to write is raised: the move must not go on.
void forgetSideRecordTile(Editor& editor);
// The record a run left behind, or nothing when there is none or it is not whole.
std::optional<SideRecord> readSideRecord(FileSystem& files);

}  // namespace tessoly
