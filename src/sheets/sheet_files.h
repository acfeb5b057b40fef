#pragma once
// The tile sheet and the Tiled tileset that Tessoly writes of a set. tessoly-convert to-png and
// the editor's live link both make them here, so that the two write the same bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/colour.h"
#include "formats/tileset_record.h"
#include "sheets/picture.h"

namespace tessoly::sheets {

// The tiles in `columns` columns, in the palette's colours as a screen shows them, `transparent`
// (when given) the one entry of alpha 0, and the sheet's record of its tiles and transparency.
Picture makeSheet(const std::vector<TileBuffer>& tiles, const SixBitPalette& palette, int columns,
                  std::optional<int> transparent);

// The Tiled tileset of such a sheet: `name` is the set's name without folder or extension,
// `image` the sheet as seen from the tileset's folder, with "/" between folders.
std::string makeTilesetText(const Picture& sheet, std::int64_t tiles, int columns, const std::string& name,
                            const std::string& image, std::optional<int> transparent);

}  // namespace tessoly::sheets
